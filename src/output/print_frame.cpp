/*
 * Gathers what the printed forms share and writes a filled form through the template engine.
 * frameHeader reads the document's operations, lets direction() decide which party sends, and uses
 * that answer to choose the text numbers for both parties and for the heads. exportForm takes this
 * header and the form's own content as values, loads each block into a cursor of its own, hands
 * texts and tags to the engine, exports, and drops the cursors. The cursors belong to one
 * exportForm call, so every return after the first is created has to drop them.
 */
#include "output/print_frame.h"

#include "output/document_lines.h"

#include "platform/db/database.h"
#include "platform/db/sql_condition.h"
#include "platform/paths.h"
#include "shell/services/session.h"

#include <QDir>

namespace vorn::output {

bool startsWithAny(const QString& account, const QStringList& prefixes) {
    for (const QString& p : prefixes) {
        if (account.startsWith(p)) {
            return true;
        }
    }
    return false;
}

// An unknown counter and a failed query both give nothing, since rowsOf turns a failure into zero
// rows.
std::optional<JournalDocument> readDocument(db::Database& db, std::int64_t counter) {
    const db::Rows rows = rowsOf(db.query(
        u"SELECT counter, datdok, koddok, numdok FROM documents WHERE counter = ?", {counter}));
    if (rows.empty()) {
        return std::nullopt;
    }
    JournalDocument d;
    d.counter = rows[0]["counter"].integer();
    d.datdok = rows[0]["datdok"].date();
    d.koddok = rows[0]["koddok"].text().trimmed();
    d.numdok = rows[0]["numdok"].text().trimmed();
    return d;
}

// Two passes over the operations: the first one that touches an asset account decides, and
// settlement accounts are looked at only when no operation in the whole list does. The order of
// the operations therefore matters. When neither pass finds one, the default stands: incoming,
// with no counterparty.
Direction direction(const std::vector<OperationSides>& operations, const AssetAccounts& accounts) {
    Direction d;
    // The counterparty stands on the side opposite the asset. An asset that leaves is on the
    // credit side, so the debit analytics are taken, and the other way round for one that arrives.
    auto takeSide = [&d](const OperationSides& op, bool debit) {
        d.l_an = (debit ? op.kspad : op.kspak).trimmed();
        d.l_kodan = (debit ? op.kodad : op.kodak).trimmed();
    };
    for (const OperationSides& op : operations) {
        if (startsWithAny(op.schd, accounts.debit) || startsWithAny(op.schk, accounts.credit)) {
            // A credit of 106 alone does not mean that something leaves. Debit 101 with credit 106
            // gives fl_out false, while debit 401 20 with credit 106 gives true because the debit
            // is outside the accounts that begin with 1. Debit 101 with credit 101 also counts as
            // sent, since 101 stays in the list.
            QStringList leaving = accounts.credit;
            leaving.removeAll(QStringLiteral("106"));
            d.fl_out = startsWithAny(op.schk, leaving) ||
                       (op.schk.startsWith(u"106") && !op.schd.startsWith(u"1"));
            takeSide(op, d.fl_out);
            return d;
        }
    }
    // These prefixes contain the blank of the stored account, so an account packed by
    // withoutBlanks would not match "304 04".
    const QStringList settlements{QStringLiteral("302"), QStringLiteral("206"),
                                  QStringLiteral("304 04")};
    for (const OperationSides& op : operations) {
        if (startsWithAny(op.schd, settlements) || startsWithAny(op.schk, settlements)) {
            d.fl_302 = true;
            // For example, debit 206 with credit 304 05 is outgoing and takes the debit analytics,
            // while debit 302 with credit 304 05 is incoming and takes the credit ones.
            d.fl_out = op.schk.startsWith(u"302") || op.schd.startsWith(u"206") ||
                       op.schd.startsWith(u"304 04") ||
                       (op.schd.startsWith(u"401 20") && op.schk.startsWith(u"206"));
            takeSide(op, d.fl_out);
            return d;
        }
    }
    return d;
}

// The bank is joined from the left, so a row without a bank still gives its name, address and
// codes. The bank line keeps its fixed labels even when the values between them are blank.
std::optional<Requisites> requisitesOf(db::Database& db, std::int64_t bankrekb) {
    if (bankrekb <= 0) {
        return std::nullopt;
    }
    const db::Rows rows = rowsOf(db.query(
        u"SELECT r.nrs, r.adress, r.okpo, r.org, r.inn, r.kpp, coalesce(b.im, '') AS bank, "
        u"coalesce(b.bik, '') AS bik, coalesce(b.korsch, '') AS korsch FROM bankrekb r "
        u"LEFT JOIN table_bank b ON b.c_tab = r.c_bank WHERE r.c_tab = ?",
        {bankrekb}));
    if (rows.empty()) {
        return std::nullopt;
    }
    auto t = [&rows](const char* c) { return rows[0][c].text().trimmed(); };
    Requisites r;
    r.name = t("org");
    r.address = t("adress");
    r.okpo = t("okpo");
    r.inn = t("inn");
    r.kpp = t("kpp");
    r.bank = QStringLiteral("р/с ") + t("nrs") + QStringLiteral(" в ") + t("bank") +
             QStringLiteral(", БИК ") + t("bik") + QStringLiteral(", кор/с ") + t("korsch");
    return r;
}

namespace {

std::vector<OperationSides> sidesOf(db::Database& db, std::int64_t counter) {
    std::vector<OperationSides> ops;
    for (const OperationRow& o : operationsOf(db, counter)) {
        ops.push_back({o.schd, o.schk, o.kspad, o.kodad, o.kspak, o.kodak});
    }
    return ops;
}

// The counterparty's requisites behind its analytic item of kind "03".
std::optional<Requisites> counterparty(db::Database& db, int org, const Direction& d) {
    if (d.l_an != u"03" || d.l_kodan.isEmpty()) {
        return std::nullopt;
    }
    const auto link = db.scalar(
        u"SELECT a.c_brek FROM analb a JOIN spanalb s ON s.c_tab = a.c_an WHERE s.c_org = ? AND "
        u"s.kod = '03' AND a.kodan = ? AND a.c_brek > 0 ORDER BY a.c_tab LIMIT 1",
        {org, d.l_kodan});
    if (!link) {
        return std::nullopt;
    }
    return requisitesOf(db, link->integer());
}

// The numbers for sender and receiver do not overlap, so two calls with opposite flags fill both
// blocks without overwriting each other. A party that is absent leaves its numbers out of the map
// altogether, not set to blank.
void putParty(std::map<int, QString>& texts, const std::optional<Requisites>& r, bool sender) {
    if (!r) {
        return;
    }
    texts[sender ? 5 : 1] = r->name;
    texts[sender ? 6 : 2] = r->address;
    texts[sender ? 7 : 3] = r->bank;
    texts[sender ? 15 : 14] = r->okpo;
    texts[sender ? 41 : 42] = r->inn;
    texts[sender ? 43 : 44] = r->kpp;
}

}  // namespace

FrameHeader frameHeader(shell::Session& session, const JournalDocument& doc, const QString& code,
                        const AssetAccounts& accounts) {
    db::Database& db = session.database();
    FrameHeader h;
    h.dir = direction(sidesOf(db, doc.counter), accounts);
    const int org = session.pub.m_kodorg;
    const std::optional<Requisites> own = requisitesOf(db, session.oorg.Get_org_def(org));
    const std::optional<Requisites> other = counterparty(db, org, h.dir);
    if (h.dir.fl_out && other) {
        h.l_save_poluchat = other->name;
    }
    putParty(h.texts, own, h.dir.fl_out);
    putParty(h.texts, other, !h.dir.fl_out);
    shell::CExportTableToExcel dates(db);
    const bool act = code == u"1" || code == u"30" || code == u"32";
    h.texts[8] = doc.numdok;
    h.texts[9] = dates.GetDateStr(act ? QStringLiteral("d0.mm.YY") : QStringLiteral("d0 | mm | yy"),
                                  doc.datdok);
    // The heads are those of the own organisation, so their numbers follow its role: 39 and 34
    // when it sends, 22 and 25 when it receives.
    h.texts[h.dir.fl_out ? 39 : 22] = session.oorg.GetCur_glavfio();
    h.texts[h.dir.fl_out ? 34 : 25] = session.oorg.GetCur_rukfio();
    return h;
}

QString templateOf(const QString& code) {
    static const std::map<QString, const char*> kTemplates = {
        {QStringLiteral("1"), "Акт о приеме-передачи нефинансовых активов (Ф-0504101).xlt"},
        {QStringLiteral("30"), "Акт о приеме-передачи нефинансовых активов (Ф-0504101) v2.xlt"},
        {QStringLiteral("32"),
         "Акт о приеме-передачи нефинансовых активов (Ф-0504101) v2 с кол.xlt"},
        {QStringLiteral("3"), "Извещение (Ф-0504805).xlt"},
        {QStringLiteral("7"), "Извещение (Ф-0504805).xlt"},
        {QStringLiteral("4"), "Акт о приеме-передачи ТМЦ (ф свободная).xlt"},
        {QStringLiteral("6"), "Накладная-требование (Ф-0504204).xlt"},
        {QStringLiteral("19"), "Накладная-требование (Ф-0504234).xlt"},
        {QStringLiteral("20"), "Накладная на отпуск материалов на сторону (Ф-0504205).xlt"},
        {QStringLiteral("21"), "Арм. карточка (книга)(Ф-0504206).xlt"},
    };
    const auto it = kTemplates.find(code);
    return it == kTemplates.end() ? QString() : QString::fromUtf8(it->second);
}

db::TableDef Block::layout(const QString& name) const {
    using namespace db::col;
    db::TableDef def;
    def.name = name;
    // Kinds "CMQ" without names give c1 as text, c2 with two decimals and c3 with three. A names
    // list shorter than kinds covers the first columns and the rest fall back to their numbers.
    for (int i = 0; i < kinds.size(); ++i) {
        const QString c = i < names.size() ? names[i] : QStringLiteral("c%1").arg(i + 1);
        switch (kinds[i].unicode()) {
            case 'M':
                def.columns.push_back(B(c, 2));
                break;
            case 'Q':
                def.columns.push_back(B(c, 3));
                break;
            case 'I':
                def.columns.push_back(I(c));
                break;
            case 'D':
                def.columns.push_back(D(c));
                break;
            default:
                def.columns.push_back(C(c, 254));
        }
    }
    // The format line is the last column, so a row must carry its value after all the others.
    if (formatLine) {
        def.columns.push_back(I(QStringLiteral("formatline")));
    }
    return def;
}

shell::ExcelResult exportForm(shell::Session& session, const JournalDocument& doc,
                              const QString& code, const FrameHeader& header,
                              const FormContent& content) {
    db::Database& db = session.database();
    QStringList cursors;
    // Cursors are listed here only once they have been created, so a failure halfway drops exactly
    // those that exist.
    auto dropAll = [&db, &cursors] {
        for (const QString& c : cursors) {
            db.dropCursor(c);
        }
    };
    for (const Block& b : content.blocks) {
        const QString name = session.oadm.GetNameCursor(QStringLiteral("cur_print_"));
        const db::TableDef layout = b.layout(name);
        if (!db.createCursor(name, layout)) {
            dropAll();
            return {};
        }
        cursors << name;
        // The number of placeholders comes from the layout, with formatline counted in, and each
        // row must hold that many values in column order.
        const QString insert =
            QStringLiteral("INSERT INTO %1 VALUES (%2)")
                .arg(db::Database::quoteName(name), db::placeholders(int(layout.columns.size())));
        for (const db::Args& row : b.rows) {
            if (!db.exec(insert, row)) {
                dropAll();
                return {};
            }
        }
    }
    const QString templateName =
        content.templateName.isEmpty() ? templateOf(code) : content.templateName;
    shell::CExportTableToExcel excel(db, templateName,
                                     content.date.isValid() ? content.date : doc.datdok);
    excel.SetEnebleNull(false);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные Формы")));
    excel.SetMaxTEXT(content.textSlots);
    if (!content.outputName.isEmpty()) {
        excel.SetName(templateName, content.outputName);
    }
    for (const auto& [tag, value] : content.tags) {
        excel.Set_Teg_Param(tag, value);
    }
    for (const ListTag& t : content.listTags) {
        excel.Set_Teg_List_Param(t.pattern, t.settings, t.value);
    }
    // The two maps are merged before anything reaches the engine, so each number is set once and
    // the form's own value wins: a form that gives text 8 replaces the document number there.
    std::map<int, QString> texts = header.texts;
    for (const auto& [n, v] : content.texts) {
        texts[n] = v;
    }
    for (const auto& [n, v] : texts) {
        excel.SetText(n, v);
    }
    // The flag is raised only after the texts are set, so they go in with it off and the table
    // export runs with it on.
    if (content.zerosBlank) {
        excel.SetEnebleNull(true);
    }
    shell::ExcelResult result;
    if (cursors.size() == 1) {
        excel.SelectCursor(cursors[0]);
        result = excel.ExportToExel(content.cellByCell, content.keepHidden);
    } else {
        result =
            excel.ExportTablesToExel(cursors.join(u','), content.cellByCell, content.keepHidden);
    }
    // The cursors go before finish is called, so finish has to work from the workbook alone. If it
    // returns false, the whole export counts as having made no form.
    dropAll();
    if (result && content.keepHidden && content.finish && result.workbook &&
        !content.finish(*result.workbook, excel.templateFile())) {
        return {};
    }
    return result;
}

}  // namespace vorn::output
