#include "shell/schema/kept_tables.h"
#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

namespace {

// The rules that keep a posting's doc_c_org and doc_datdok equal to its document's c_org and
// datdok through every write of either table: a posting written or moved to another document,
// a document written, re-dated, moved to another organisation or renumbered, and a document
// deleted before its postings (which then hold none, as they belong to no organisation).
std::vector<db::Trigger> documentKeyRules() {
    const QString ofPosting = QStringLiteral(
        "UPDATE operab SET doc_c_org = (SELECT d.c_org FROM documents d WHERE d.counter = "
        "NEW.counter), doc_datdok = (SELECT d.datdok FROM documents d WHERE d.counter = "
        "NEW.counter) WHERE id = NEW.id; END");
    const QString stale = QStringLiteral(
        " WHEN NEW.doc_c_org IS NOT (SELECT d.c_org FROM documents d WHERE d.counter = "
        "NEW.counter) OR NEW.doc_datdok IS NOT (SELECT d.datdok FROM documents d WHERE "
        "d.counter = NEW.counter) BEGIN ");
    return {
        {QStringLiteral("operab_document_insert"),
         QStringLiteral("CREATE TRIGGER \"operab_document_insert\" AFTER INSERT ON operab") +
             stale + ofPosting},
        {QStringLiteral("operab_document_update"),
         QStringLiteral("CREATE TRIGGER \"operab_document_update\" AFTER UPDATE OF counter, "
                        "doc_c_org, doc_datdok ON operab") +
             stale + ofPosting},
        {QStringLiteral("documents_postings_insert"),
         QStringLiteral(
             "CREATE TRIGGER \"documents_postings_insert\" AFTER INSERT ON documents BEGIN "
             "UPDATE operab SET doc_c_org = NEW.c_org, doc_datdok = NEW.datdok WHERE counter = "
             "NEW.counter AND (doc_c_org IS NOT NEW.c_org OR doc_datdok IS NOT NEW.datdok); "
             "END")},
        {QStringLiteral("documents_postings_update"),
         QStringLiteral(
             "CREATE TRIGGER \"documents_postings_update\" AFTER UPDATE OF counter, c_org, "
             "datdok ON documents WHEN OLD.counter IS NOT NEW.counter OR OLD.c_org IS NOT "
             "NEW.c_org OR OLD.datdok IS NOT NEW.datdok BEGIN UPDATE operab SET doc_c_org = "
             "(SELECT d.c_org FROM "
             "documents d WHERE d.counter = operab.counter), doc_datdok = (SELECT d.datdok "
             "FROM documents d WHERE d.counter = operab.counter) WHERE counter IN "
             "(OLD.counter, NEW.counter); END")},
        {QStringLiteral("documents_postings_delete"),
         QStringLiteral(
             "CREATE TRIGGER \"documents_postings_delete\" AFTER DELETE ON documents BEGIN "
             "UPDATE operab SET doc_c_org = NULL, doc_datdok = NULL WHERE counter = "
             "OLD.counter AND (doc_c_org IS NOT NULL OR doc_datdok IS NOT NULL); END")},
    };
}

// The rules that keep the journal's rows equal to what their documents, operations and
// history hold through every write of any of them. A bulk import fires them for every row it
// writes, so each writes only what its table feeds: a new operation adds its kopecks to the
// sums (a stored sum is kopecks / 100, so its kopecks are had back exactly) and gives its
// codes only when it comes first; an operation whose amount, key, document or counted accounts
// really changed, or that was deleted, has its documents' operations counted again; the codes
// of an operation reach the row only when it is its document's first; a history row writes the
// three history columns; a document keeping its key writes its own fields when one changed. A
// document given another key, or written after its operations, has its row written whole. The
// rules of the postings and documents stand aside while the program's own bulk rewrite holds
// its guard row (BulkRewrite, bulk_rewrite.h), which counts what it touched itself before it
// commits.
std::vector<db::Trigger> journalRules() {
    const QString held = kept::guardHeldOff();
    const auto rule = [](const char* name, const QString& when, const QString& body) {
        const QString n = QString::fromLatin1(name);
        return db::Trigger{
            n, QStringLiteral("CREATE TRIGGER \"%1\" %2 BEGIN %3 END").arg(n, when, body)};
    };
    const QString ofDocuments = QStringLiteral("counter IN (OLD.counter, NEW.counter)");
    const QString journalCounter = QStringLiteral("documents_journal.counter");
    const QString firstOperation = QStringLiteral(
        "(kspad, kodad, kspak, kodak) = (SELECT f.kspad, f.kodad, f.kspak, f.kodak FROM operab "
        "f WHERE f.counter = documents_journal.counter ORDER BY f.id LIMIT 1)");
    const QString counted =
        QStringLiteral("UPDATE documents_journal SET sumdok = %1, sumdok_no500 = %2, %3 WHERE %4;")
            .arg(kept::sumOf(journalCounter), kept::sumNo500Of(journalCounter), firstOperation);
    const QString firstHistory = QStringLiteral(
        "UPDATE documents_journal SET (im_comp, rec_insert, rec_update) = (SELECT h.im_comp, "
        "h.rec_insert, h.rec_update FROM documents_dop h WHERE h.counter = "
        "documents_journal.counter ORDER BY h.c_tab LIMIT 1) WHERE %1;");
    const auto added = [](const QString& sum, const QString& counts) {
        return QStringLiteral(
                   "%1 = CASE WHEN %2 THEN "
                   "(coalesce(CAST(round(%1 * 100) AS INTEGER), 0) + %3) / 100.0 ELSE "
                   "%1 END")
            .arg(sum, counts, kept::unitsOf(QStringLiteral("NEW")));
    };
    const QString isFirst = QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM operab x WHERE x.counter = NEW.counter AND x.id < NEW.id)");
    QString codes;
    QString codesChanged;
    QString codesOfNew;
    for (const char* code : kept::kFirstCodes) {
        const QString c = QString::fromLatin1(code);
        codes += QStringLiteral(", %1 = CASE WHEN %2 THEN NEW.%1 ELSE %1 END").arg(c, isFirst);
        codesChanged += (codesChanged.isEmpty() ? QString() : QStringLiteral(" OR ")) +
                        QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(c);
        codesOfNew += (codesOfNew.isEmpty() ? QString() : QStringLiteral(", ")) +
                      QStringLiteral("%1 = NEW.%1").arg(c);
    }
    QString shown;
    QString shownChanged;
    for (const char* field : kept::kShownFields) {
        const QString f = QString::fromLatin1(field);
        shown += (shown.isEmpty() ? QString() : QStringLiteral(", ")) +
                 QStringLiteral("%1 = NEW.%1").arg(f);
        shownChanged += QStringLiteral(" OR OLD.%1 IS NOT NEW.%1").arg(f);
    }
    const QString when = QStringLiteral("WHEN ") + held;
    return {
        rule("journal_document_insert", QStringLiteral("AFTER INSERT ON documents ") + when,
             QStringLiteral("DELETE FROM documents_journal WHERE counter = NEW.counter; %1;")
                 .arg(kept::journalRowsOf(QStringLiteral("d.counter = NEW.counter")))),
        rule("journal_document_update",
             QStringLiteral("AFTER UPDATE OF counter, %1 ON documents %2 AND (OLD.counter IS NOT "
                            "NEW.counter%3)")
                 .arg(kept::shownFieldList(), when, shownChanged),
             QStringLiteral("UPDATE documents_journal SET %1 WHERE OLD.counter = NEW.counter AND "
                            "counter = NEW.counter; DELETE FROM documents_journal WHERE "
                            "OLD.counter IS NOT NEW.counter AND %2; %3;")
                 .arg(shown, ofDocuments,
                      kept::journalRowsOf(QStringLiteral("OLD.counter IS NOT NEW.counter AND d.") +
                                          ofDocuments))),
        rule("journal_posting_insert", QStringLiteral("AFTER INSERT ON operab ") + when,
             QStringLiteral("UPDATE documents_journal SET %1, %2%3 WHERE counter = NEW.counter;")
                 .arg(added(QStringLiteral("sumdok"), QStringLiteral("NEW.sumop IS NOT NULL")),
                      added(QStringLiteral("sumdok_no500"),
                            QStringLiteral("NEW.sumop IS NOT NULL AND ") +
                                kept::countedOf(QStringLiteral("NEW"))),
                      codes)),
        // An amount, a key, a document or the counted accounts changed: the sums and the first
        // operation of both documents are counted again.
        rule("journal_posting_update",
             QStringLiteral("AFTER UPDATE OF id, counter, sumop, schd, schk ON operab %1 AND "
                            "(OLD.id IS NOT NEW.id OR OLD.counter IS NOT NEW.counter OR "
                            "OLD.sumop IS NOT NEW.sumop OR (%2) IS NOT (%3))")
                 .arg(when, kept::countedOf(QStringLiteral("OLD")),
                      kept::countedOf(QStringLiteral("NEW"))),
             counted.arg(ofDocuments)),
        // Codes changed in place: they show only as the first operation's.
        rule("journal_posting_codes",
             QStringLiteral("AFTER UPDATE OF kspad, kodad, kspak, kodak ON operab %1 AND (%2) AND "
                            "OLD.id IS NEW.id AND OLD.counter IS NEW.counter AND %3")
                 .arg(when, codesChanged, isFirst),
             QStringLiteral("UPDATE documents_journal SET %1 WHERE counter = NEW.counter;")
                 .arg(codesOfNew)),
        rule("journal_posting_delete", QStringLiteral("AFTER DELETE ON operab ") + when,
             counted.arg(QStringLiteral("counter = OLD.counter"))),
        rule("journal_history_insert",
             QStringLiteral("AFTER INSERT ON documents_dop WHEN NOT EXISTS (SELECT 1 FROM "
                            "documents_dop x WHERE x.counter = NEW.counter AND x.c_tab < "
                            "NEW.c_tab)"),
             QStringLiteral("UPDATE documents_journal SET im_comp = NEW.im_comp, rec_insert = "
                            "NEW.rec_insert, rec_update = NEW.rec_update WHERE counter = "
                            "NEW.counter;")),
        rule(
            "journal_history_update",
            QStringLiteral(
                "AFTER UPDATE OF c_tab, counter, im_comp, rec_insert, rec_update ON documents_dop"),
            firstHistory.arg(ofDocuments)),
        rule("journal_history_delete", QStringLiteral("AFTER DELETE ON documents_dop"),
             firstHistory.arg(QStringLiteral("counter = OLD.counter"))),
        // A deleted document leaves the journal; its operations and history, deleted after it,
        // then find no row to write.
        rule("journal_document_delete", QStringLiteral("AFTER DELETE ON documents ") + when,
             QStringLiteral("DELETE FROM documents_journal WHERE counter = OLD.counter;")),
    };
}

// One posting's row (OLD or NEW) counted into its month with the sign, in two statements: the
// sum moved, then the month's row dropped once no posting is left in it. Each change only adds
// to what is kept, so the rules give the same sums in whatever order the engine runs them.
QString countTurnover(const QString& row, int sign) {
    QString same;
    for (const char* k : kept::kTurnoverKeys) {
        same +=
            QStringLiteral(" AND %1 = %2").arg(QString::fromUtf8(k), kept::turnoverValue(k, row));
    }
    const QString month = QStringLiteral("substr(%1.doc_datdok, 1, 7) || '-01'").arg(row);
    const QString units = QStringLiteral("CAST(round(%1.sumop * 100) AS INTEGER)").arg(row);
    return QStringLiteral(
               "INSERT INTO operab_months (doc_c_org, month, %1, kop, n) SELECT %2.doc_c_org, "
               "%3, %4, %5, %6 WHERE %2.doc_c_org IS NOT NULL AND %2.doc_datdok IS NOT NULL ON "
               "CONFLICT (doc_c_org, month, %1) DO UPDATE SET kop = kop + excluded.kop, n = n + "
               "excluded.n; DELETE FROM operab_months WHERE n = 0 AND doc_c_org = %2.doc_c_org "
               "AND month = %3%7; ")
        .arg(kept::turnoverKeys({}), row, month, kept::turnoverKeys(row),
             sign < 0 ? QStringLiteral("-") + units : units,
             sign < 0 ? QStringLiteral("-1") : QStringLiteral("1"), same);
}

// The rules that keep each month's turnovers equal to the sums of its postings through every
// write of a posting. A change of a document reaches its postings' copies of its organisation
// and date, and so these rules too.
std::vector<db::Trigger> turnoverRules() {
    const QString held = kept::guardHeldOff();
    QString changed = QStringLiteral(
        "OLD.sumop IS NOT NEW.sumop OR OLD.doc_c_org IS NOT "
        "NEW.doc_c_org OR OLD.doc_datdok IS NOT NEW.doc_datdok");
    for (const char* k : kept::kTurnoverKeys) {
        changed += QStringLiteral(" OR OLD.%1 IS NOT NEW.%1").arg(QString::fromUtf8(k));
    }
    return {
        {QStringLiteral("operab_months_insert"),
         QStringLiteral("CREATE TRIGGER \"operab_months_insert\" AFTER INSERT ON operab WHEN %1 "
                        "BEGIN ")
                 .arg(held) +
             countTurnover(QStringLiteral("NEW"), 1) + QStringLiteral("END")},
        {QStringLiteral("operab_months_update"),
         QStringLiteral("CREATE TRIGGER \"operab_months_update\" AFTER UPDATE OF sumop, "
                        "doc_c_org, doc_datdok, %1 ON operab WHEN %2 AND (%3) BEGIN ")
                 .arg(kept::turnoverKeys({}), held, changed) +
             countTurnover(QStringLiteral("OLD"), -1) + countTurnover(QStringLiteral("NEW"), 1) +
             QStringLiteral("END")},
        {QStringLiteral("operab_months_delete"),
         QStringLiteral("CREATE TRIGGER \"operab_months_delete\" AFTER DELETE ON operab WHEN %1 "
                        "BEGIN ")
                 .arg(held) +
             countTurnover(QStringLiteral("OLD"), -1) + QStringLiteral("END")},
    };
}

}  // namespace

// Accounting documents, their operations and the opening balances of accounts.
void addDocumentTables(db::Catalog& c) {
    // One accounting document. `counter` is unique over the whole database.
    c.add({"documents",
           {
               Auto("counter"),
               I("c_org"),
               I("tmp_counter"),  // a working key of the administration tools
               D("datdok"),
               D("datecreate"),
               C("koddok", 2),
               C("numdok", 30),
               openText("soder"),
               C("rsch", 20),
               I("c_dogovor"),
               openText("dopdocs"),
               I("id_means").null(),
           },
           // The kind rides along for the statements that leave out internal moves ("90"); the
           // number completes the journal's order, which the index then gives without a sort.
           {{"documents_org_date", {"c_org", "datdok", "koddok", "numdok"}},
            {"documents_kind", {"c_org", "koddok"}}}});
    // One double-entry operation of a document (parent `counter`). The totals of an account
    // read its side's index alone: the budget kind, the organisation and date that every
    // statement chooses by, the document and the amount. The organisation and date are the
    // document's own, repeated here by the database itself (the rules below) so that a period
    // of an organisation is a range of the index rather than a document looked up a posting;
    // a posting without its document holds none.
    c.add({"operab",
           {
               Auto("id"),
               I("counter"),
               B("sumop", 2),
               C("schd", 10),
               C("kspad", 2),
               C("kodad", 10),
               C("podrazd", 10),
               C("schk", 10),
               C("kspak", 2),
               C("kodak", 10),
               C("stat", 3),
               C("razdel", 4),
               C("cstat", 10),
               C("vrash", 3),
               C("vidb", 1),
               C("andopd", 1),
               C("kodandopd", 27),
               C("andopk", 1),
               C("kodandopk", 27),
               L("backkass"),
               C("statan", 10),
               C("statdop", 20),
               L("bvisible"),
               C("statan2", 10),
               C("statan3", 10),
               C("koran", 30),
               C("statadm", 3),
               C("statdop2", 20),  // width open; taken as statdop's
               C("freeparam1", 30),
               C("freeparam2", 30),  // width open; taken as freeparam1's
               C("koran2", 30),
               C("koran3", 30),
               I("id_link_op"),
               I("id_zr_doc"),
               I("id_2"),
               L("back_old_y"),
               I("id_means").null(),
               L("not_kassop"),
               L("back_old_d"),
               L("bo_next"),
               I("doc_c_org").null(),
               D("doc_datdok").null(),
           },
           // A document's sum, with or without the 500 accounts, reads the index alone, and so
           // does the request file, which finds there the request line of each posting. An
           // account's side index also holds the other account and the classification, so
           // that the postings listed in a statement of the account and the movement grouped
           // by sections come from the index without a posting row read at random.
           {{"operab_counter", {"counter", "sumop", "schd", "schk", "id_zr_doc"}},
            {"operab_schd",
             {"schd", "vidb", "doc_c_org", "doc_datdok", "counter", "sumop", "schk", "statadm",
              "razdel", "podrazd", "stat", "cstat", "vrash"}},
            {"operab_schk",
             {"schk", "vidb", "doc_c_org", "doc_datdok", "counter", "sumop", "schd", "statadm",
              "razdel", "podrazd", "stat", "cstat", "vrash"}},
            // The join key of the operations' extras: the posting of a cash-withdrawal request
            // finds the operations still without one, and the comments whose operation is gone,
            // from the index alone.
            {"operab_id_2", {"id_2"}}},
           documentKeyRules(),
           {QStringLiteral(
               "UPDATE operab SET doc_c_org = (SELECT d.c_org FROM documents d WHERE d.counter = "
               "operab.counter), doc_datdok = (SELECT d.datdok FROM documents d WHERE d.counter "
               "= operab.counter) WHERE doc_c_org IS NOT (SELECT d.c_org FROM documents d WHERE "
               "d.counter = operab.counter) OR doc_datdok IS NOT (SELECT d.datdok FROM documents "
               "d WHERE d.counter = operab.counter)")}});
    // The document journal's list, one row a document, kept by the database itself (the rules
    // above): what the journal shows of a document, its operations and its history, held in
    // the journal's order by one index, so that a period of an organisation is one range of
    // it read in order, where reading each document's operations and history cost more than
    // the list itself.
    c.add({"documents_journal",
           {
               I("counter"),
               I("c_org"),
               D("datdok"),
               C("koddok", 2),
               C("numdok", 30),
               D("datecreate"),
               openText("soder"),
               C("rsch", 20),
               I("c_dogovor"),
               B("sumdok", 2).null(),
               B("sumdok_no500", 2).null(),
               C("kspad", 2).null(),
               C("kodad", 10).null(),
               C("kspak", 2).null(),
               C("kodak", 10).null(),
               C("im_comp", 60).null(),
               openText("rec_insert").null(),
               openText("rec_update").null(),
           },
           {{"documents_journal_counter", {"counter"}, true},
            {"documents_journal_list",
             {"c_org", "datdok", "koddok", "numdok", "counter", "datecreate", "soder", "rsch",
              "c_dogovor", "sumdok", "sumdok_no500", "kspad", "kodad", "kspak", "kodak", "im_comp",
              "rec_insert", "rec_update"}}},
           journalRules(),
           {QStringLiteral("DELETE FROM documents_journal"),
            kept::journalRowsOf(QStringLiteral("1"))}});
    // The postings' turnovers by organisation and month (the first day of the month), summed
    // over every column the books group them by, in kopecks, with the number of postings
    // counted: the months before a period are read as a few sums rather than as every posting.
    // The database keeps them itself (the rules above), whoever writes the postings; a posting
    // without its document counts nowhere, as it belongs to no organisation.
    {
        std::vector<db::Column> columns{I("doc_c_org"), D("month")};
        for (const char* k : kept::kTurnoverKeys) {
            db::Column of = *c.find(u"operab")->column(QString::fromUtf8(k));
            of.nullable = false;
            columns.push_back(of);
        }
        columns.push_back(I("kop"));
        columns.push_back(I("n"));
        QStringList key{QStringLiteral("schd"), QStringLiteral("schk"), QStringLiteral("vidb"),
                        QStringLiteral("doc_c_org"), QStringLiteral("month")};
        for (const char* k : kept::kTurnoverKeys) {
            if (!key.contains(QString::fromUtf8(k))) {
                key << QString::fromUtf8(k);
            }
        }
        c.add({"operab_months",
               columns,
               {{"operab_months_key", key, true}, {"operab_months_org", {"doc_c_org", "month"}}},
               turnoverRules(),
               {QStringLiteral("DELETE FROM operab_months"),
                QStringLiteral("INSERT INTO operab_months (doc_c_org, month, %1, kop, n) SELECT "
                               "doc_c_org, substr(doc_datdok, 1, 7) || '-01', %2, "
                               "sum(CAST(round(sumop * 100) AS INTEGER)), count(*) FROM operab "
                               "WHERE doc_c_org IS NOT NULL AND doc_datdok IS NOT NULL GROUP BY "
                               "doc_c_org, substr(doc_datdok, 1, 7), %2")
                    .arg(kept::turnoverKeys({}), kept::turnoverKeys(QStringLiteral("operab")))}});
    }
    // The guard of the program's own bulk rewrites of the postings and documents: a row here,
    // written and removed inside the rewrite's one transaction, holds the per-row rules of the
    // two tables above off while the rewrite counts what it touched itself, set-based. No
    // other moment sees a row, since the transaction never commits with it.
    c.add({kept::kGuardTable, {I("mark")}, {}});
    // Subsidy code and VAT of an operation (key `id` = the operation's `id`).
    c.add({"operab_dop",
           {I("counter"), I("id"), C("dkd", 50), C("rasdd", 27), B("nds", 2)},
           {{"operab_dop_id", {"id"}}}});
    // Who created and last changed a document.
    c.add({"documents_dop",
           {
               Auto("c_tab"),
               I("counter"),
               C("im_comp", 60),        // as table_network's computer name
               openText("rec_insert"),  // the user stamp: computer, time, login and user name
               openText("rec_update"),
           },
           // The journal lists the computers by their names' index.
           {{"documents_dop_counter", {"counter"}}, {"documents_dop_comp", {"im_comp"}}}});
    // Opening balances of accounts: the first day of the opening month, per organisation and
    // budget kind, with the classification columns of a posting.
    c.add({"ostatb",
           {
               Auto("c_tab"),    I("c_org"),           D("data"),
               C("vidb", 1),     C("sch", 10),         B("sumd", 2),
               B("sumk", 2),     C("an", 2),           C("kodan", 10),
               C("andop", 1),    C("kodandop", 27),    C("statadm", 3),
               C("razdel", 4),   C("podrazd", 10),     C("cstat", 10),
               C("vrash", 3),    C("stat", 3),         C("statan", 10),
               C("statan2", 10), C("statan3", 10),     C("statdop", 20),
               C("koran", 30),   C("koran2", 30),      C("koran3", 30),
               C("rsch", 20),    I("id_means").null(), I("c_dogovor").null(),
           },
           // The balances of the opening date by account are read from the index alone.
           {{"ostatb_org_date", {"c_org", "data", "sch", "vidb", "sumd", "sumk"}}}});
    c.add({"ostatb_dop",
           {
               Auto("c_tab"),
               I("id"),
               C("sch", 10),
               B("sumo", 2),
               C("vidb", 1),
               I("fl_year"),
               I("c_org"),
               C("dkd", 50),
               C("rasdd", 27),
               C("statdop", 10),
           },
           {}});
    // Receipts of an organisation, linked to their accounting document, and their lines.
    c.add({"tickets",
           {Auto("Id"), I("C_org"), I("Number"), D("Date"), I("Komu"), C("Tip", 100), B("Summ", 2),
            I("doc_counter")},
           {}});
    c.add({"tickets_spec",
           {Auto("Id"), I("Id_ticket"), C("Name", 254), B("Kolm", 3), C("Edizm", 12), B("Cena", 2),
            C("Kod", 6)},
           {}});
    // Operation templates of an organisation and document kind; a template carries no sum.
    c.add({"table_template_opera",
           {
               Auto("c_tab"),      openText("im"),     I("c_org"),       C("koddok", 2),
               C("schd", 10),      C("kodad", 10),     C("schk", 10),    C("kodak", 10),
               C("podrazd", 10),   C("stat", 3),       C("statadm", 3),  C("vidb", 1),
               C("kodandopd", 27), C("kodandopk", 27), C("statdop", 20), C("statan", 10),
               C("statan2", 10),   C("statan3", 10),   C("koran", 30),   C("koran2", 30),
               C("koran3", 30),    C("dkd", 50),       C("rasdd", 27),
           },
           {}});
}

}  // namespace vorn::shell::schema
