#include "documents/form_enterdoc_signature.h"

#include "shell/services/cls_document.h"
#include "shell/services/session.h"

#include <QStringList>

namespace vorn::documents {
namespace {

const QString kError = QStringLiteral(" Ошибка");

// The fields of an operation that its copy carries unchanged.
// The visibility mark goes along: a copy hidden from the journal and the Treasury files would
// be an operation the user cannot see, and a hidden financing operation stays hidden.
const char* const kOperationFields =
    "schd, kspad, kodad, podrazd, schk, kspak, kodak, stat, razdel, cstat, vrash, vidb, andopd, "
    "kodandopd, andopk, kodandopk, backkass, statan, statdop, statan2, statan3, koran, "
    "statadm, statdop2, koran2, koran3, id_means, bvisible";

const char* const kRequestLineFields =
    "TYPE_KBK_PAY, KBK_PAY, ADD_Klass_PAY, TYPE_KBK_RCP, KBK_RCP, ADD_Klass_RCP, PURPOSE_KBK, "
    "NOTE_KBK";

const char* const kRequestFields =
    "UBP_PAY, NOM_BO, TYPE_AP, TYPE, Stavka_NDS, ORDER_PL, VID_PL, PURPOSE, PURPOSE_2, VID_OSN, "
    "NOM_OSN, DATE_OSN, OSN, ID_RCP, PAYSTATUS, KDOH, OKATO, OSN_PL, NAL_PER, NOM_DOK, DATE_DOK, "
    "TYPE_PL, KOD_IST_KBK, Mode_Doc, KOD_INCOME";

const char* const kRequestBasisFields = "VID_OSN, NOM_OSN, DATE_OSN, OSN, Num_Sort";

// The print-form rows that a kind's copy takes along: a header row from the source's first
// one, or every line. A cash or payment header also takes the copy's number, date,
// organisation and amount.
struct RowCopy {
    QStringList kinds;
    const char* table;
    const char* carried;
    bool everyLine;
    bool cashHeader;
};

const RowCopy kRowCopies[] = {
    {{"21"},
     "tplat",
     "org, nrs, knrs, inn, kpp, imbank, mfo, orgp, nrsp, knrsp, innp, kppp, imbankp, mfop, opl, "
     "naznplat1, naznplat2, n101, n104, n105, n106, n107, n108, n109, n110, vpl, lsch, lschp, "
     "c_tab_org, c_tab_orgp, uin",
     false,
     true},
    {{"31", "32"},
     "table_viddok_sfak",
     "txt06, txt06_2, rukdol, rukfio, glavdol, glavfio, c_tab_org, c_tab_orgp, c_tab_gr, "
     "c_tab_grp, nazplat, prim1, c_tab_dog, c_tab_orgplat, c_tab_orgzak, c_tab_orgpol, n104, "
     "n105, n106, n107, n108, n109, n110",
     false,
     false},
    // The line's sum goes along with its price and quantity, as the invoice's editor keeps it.
    {{"31", "32", "40"},
     "table_viddok_sfak_mat",
     "kod, im, edizm, kolm, cena, nal, c_usl, summ",
     true,
     false},
    {{"40"}, "table_viddok_avans", "c_tab_org, im_org2, adr_org2, s_prim", false, false},
    {{"01", "22"},
     "table_viddok_pko",
     "kodstrpodr, debet, kodan, kredit, kodnaz, give, osnov, pril, vtomchisle",
     false,
     true},
    {{"02", "23"},
     "table_viddok_rko",
     "kodstrpodr, debet, kodan, kredit, kodnaz, give, osnov, pril, po",
     false,
     true},
};

}  // namespace

form_enterdoc_signature::form_enterdoc_signature(shell::Session& session) : session_(session) {}

void form_enterdoc_signature::Init(const shell::cls_Document& oDocument) {
    db::Database& db = session_.database();
    source_ = oDocument.GetCounter();
    koddok_ = oDocument.Get_d_koddok();
    rsch_ = oDocument.Get_d_rsch();
    txtDatDok = oDocument.Get_d_datdok();
    txtNumDok = oDocument.Get_d_numdok();
    txtSoder = oDocument.Get_d_soder();
    txtVidDok.clear();
    txtImVidDok.clear();
    if (auto kind = db.query(u"SELECT viddok, imdok FROM viddokb WHERE trim(kod) = ? LIMIT 1",
                             {koddok_.trimmed()});
        kind && !kind->empty()) {
        txtVidDok = (*kind)[0][0].text();
        txtImVidDok = (*kind)[0][1].text();
    }
    operations_ = 0;
    txtSumop = Money();
    if (auto ops =
            db.query(u"SELECT count(*), vsum(sumop) FROM operab WHERE counter = ?", {source_});
        ops && !ops->empty()) {
        operations_ = int((*ops)[0][0].integer());
        if (operations_ == 1) {
            txtSumop = (*ops)[0][1].money();
        }
    }
    txtSumopEnabled = operations_ == 1;
    txtImSumop = txtSumopEnabled ? QString() : QString::fromUtf8(kSeveralNote);
}

bool form_enterdoc_signature::numberTaken(const QString& number) {
    db::Database& db = session_.database();
    auto repeat =
        db.query(u"SELECT repeatnum FROM viddokb WHERE trim(kod) = ? LIMIT 1", {koddok_.trimmed()});
    if (!repeat || repeat->empty() || (*repeat)[0][0].logical()) {
        return false;
    }
    // By the month of the posting date, the source among the others.
    return db
        .scalar(
            u"SELECT counter FROM documents WHERE c_org = ? AND trim(koddok) = ? AND "
            u"trim(numdok) = ? AND substr(datdok, 1, 7) = ? LIMIT 1",
            {session_.pub.m_kodorg, koddok_.trimmed(), number,
             txtDatDok.toString(QStringLiteral("yyyy-MM"))})
        .has_value();
}

bool form_enterdoc_signature::copyOperations(std::int64_t counter) {
    db::Database& db = session_.database();
    auto ops =
        db.query(u"SELECT id, id_zr_doc FROM operab WHERE counter = ? ORDER BY id", {source_});
    if (!ops) {
        return false;
    }
    const bool request = koddok_.trimmed() == u"24";
    for (const auto& op : *ops) {
        const std::int64_t id = op[0].integer();
        std::int64_t line = op[1].integer();
        if (request && line > 0) {
            if (!db.exec(QStringLiteral("INSERT INTO ZR_DocumTable (%1) SELECT %1 FROM "
                                        "ZR_DocumTable WHERE ID = ?")
                             .arg(QLatin1String(kRequestLineFields)),
                         {line})) {
                return false;
            }
            // A line deleted since leaves nothing to copy, and no key to read back: the last
            // line this connection inserted belongs to another operation or document. The
            // copy names the same missing line as its source.
            if (db.changes() > 0) {
                // The line this connection has just inserted, not the largest key of the
                // table, which another workstation's line may hold by now.
                line =
                    session_.oorg.iGetIdNew(QStringLiteral("ZR_DocumTable"), QStringLiteral("ID"));
                if (line <= 0) {
                    return false;
                }
                newRequestLines_.push_back(line);
            }
        }
        const QString sum = txtSumop != Money() ? QStringLiteral("?") : QStringLiteral("sumop");
        db::Args args{counter, line};
        if (txtSumop != Money()) {
            args.push_back(txtSumop);
        }
        args.push_back(id);
        if (!db.exec(QStringLiteral("INSERT INTO operab (counter, id_zr_doc, sumop, %1) "
                                    "SELECT ?, ?, %2, %1 FROM operab WHERE id = ?")
                         .arg(QLatin1String(kOperationFields), sum),
                     args)) {
            return false;
        }
        const std::int64_t newId =
            session_.oorg.iGetIdNew(QStringLiteral("operab"), QStringLiteral("id"));
        if (newId <= 0) {
            return false;
        }
        // The operation's subsidy code, paired income code and VAT, when it has them.
        if (!db.exec(u"INSERT INTO operab_dop (counter, id, dkd, rasdd, nds) SELECT ?, ?, dkd, "
                     u"rasdd, nds FROM operab_dop WHERE counter = ? AND id = ? ORDER BY rowid "
                     u"LIMIT 1",
                     {counter, newId, source_, id})) {
            return false;
        }
        if (!db.exec(u"INSERT INTO dvimat (counter, id, kodmat, kodxr, kodmol, oper, kolm, summ) "
                     u"SELECT ?, ?, kodmat, kodxr, kodmol, oper, kolm, summ FROM dvimat "
                     u"WHERE counter = ? AND id = ? ORDER BY c_tab",
                     {counter, newId, source_, id})) {
            return false;
        }
    }
    return true;
}

bool form_enterdoc_signature::copyRequest(std::int64_t counter) {
    db::Database& db = session_.database();
    auto source = db.query(
        u"SELECT ID, DATE_ISP FROM ZR_Docum WHERE ID_Docum = ? ORDER BY ID "
        u"LIMIT 1",
        {source_});
    if (!source) {
        return false;
    }
    if (source->empty()) {
        return true;
    }
    const std::int64_t request = (*source)[0][0].integer();
    const QDate executed = (*source)[0][1].date();
    QDate shifted;
    if (executed.isValid()) {
        auto posted = db.scalar(u"SELECT datdok FROM documents WHERE counter = ?", {source_});
        const QDate from = posted ? posted->date() : QDate();
        shifted = txtDatDok.addDays(from.isValid() ? from.daysTo(executed) : 0);
    }
    if (!db.exec(QStringLiteral("INSERT INTO ZR_Docum (ID_Docum, DATE_ISP, %1) SELECT ?, ?, %1 "
                                "FROM ZR_Docum WHERE ID = ?")
                     .arg(QLatin1String(kRequestFields)),
                 {counter, shifted, request})) {
        return false;
    }
    const std::int64_t copy =
        session_.oorg.iGetIdNew(QStringLiteral("ZR_Docum"), QStringLiteral("ID"));
    if (copy <= 0) {
        return false;
    }
    if (!db.exec(QStringLiteral("INSERT INTO ZR_DocumTableDokumOsn (ID_ZR_Docum, %1) SELECT ?, "
                                "%1 FROM ZR_DocumTableDokumOsn WHERE ID_ZR_Docum = ? ORDER BY ID")
                     .arg(QLatin1String(kRequestBasisFields)),
                 {copy, request})) {
        return false;
    }
    // The copied lines belong to the copied request, as the source's lines to the source's.
    for (std::int64_t line : newRequestLines_) {
        if (!db.exec(u"UPDATE ZR_DocumTable SET ID_ZR_Docum = ? WHERE ID = ?", {copy, line})) {
            return false;
        }
    }
    return true;
}

bool form_enterdoc_signature::copyPrintRows(std::int64_t counter, const QString& number) {
    db::Database& db = session_.database();
    const QString kind = koddok_.trimmed();
    if (kind == u"24" && !copyRequest(counter)) {
        return false;
    }
    for (const RowCopy& c : kRowCopies) {
        const QString table = QString::fromLatin1(c.table);
        // The advance report's table comes with its window; until then there is nothing to copy.
        if (!c.kinds.contains(kind) || !db.tableExists(table)) {
            continue;
        }
        const QString carried = QString::fromLatin1(c.carried);
        QString set = QStringLiteral("counter");
        QString values = QStringLiteral("?");
        db::Args args{counter};
        if (c.cashHeader) {
            set += QStringLiteral(", c_org, ndp, ddp, sumpl");
            values += QStringLiteral(", ?, ?, ?, ");
            args.push_back(session_.pub.m_kodorg);
            args.push_back(number);
            args.push_back(txtDatDok);
            if (txtSumop != Money()) {
                values += QStringLiteral("?");
                args.push_back(txtSumop);
            } else {
                values += QStringLiteral("sumpl");
            }
        }
        args.push_back(source_);
        const QString sql = QStringLiteral(
                                "INSERT INTO %1 (%2, %3) SELECT %4, %3 FROM %1 WHERE "
                                "counter = ? ORDER BY rowid%5")
                                .arg(db::Database::quoteName(table), set, carried, values,
                                     c.everyLine ? QString() : QStringLiteral(" LIMIT 1"));
        if (!db.exec(sql, args)) {
            return false;
        }
    }
    return true;
}

std::optional<std::int64_t> form_enterdoc_signature::writeCopy(const QString& number) {
    db::Database& db = session_.database();
    newRequestLines_.clear();
    if (!db.insert(u"documents", {{"datdok", txtDatDok},
                                  {"datecreate", txtDatDok},
                                  {"koddok", koddok_},
                                  {"numdok", number},
                                  {"soder", txtSoder},
                                  {"c_org", session_.pub.m_kodorg},
                                  {"rsch", rsch_}})) {
        return std::nullopt;
    }
    const std::int64_t counter =
        session_.oorg.iGetIdNew(QStringLiteral("documents"), QStringLiteral("counter"));
    if (counter <= 0) {
        return std::nullopt;
    }
    session_.oadm.InsertDocumentsHistory(counter);
    if (!copyOperations(counter) || !copyPrintRows(counter, number)) {
        return std::nullopt;
    }
    return counter;
}

bool form_enterdoc_signature::cmdNext() {
    ui::Ui& ui = session_.ui();
    focusNumber = false;
    const QString number = txtNumDok.trimmed();
    if (number.isEmpty()) {
        ui.messageBox(QStringLiteral("Номер документа введен неверно."),
                      ui::kOk + ui::kIconExclamation, kError);
        focusNumber = true;
        return false;
    }
    if (!txtDatDok.isValid()) {
        ui.messageBox(QStringLiteral("Дата должна быть заполнена."), ui::kOk + ui::kIconExclamation,
                      kError);
        return false;
    }
    if (!session_.oadm.CheckDateClosePeriod(txtDatDok)) {
        return false;
    }
    db::Database& db = session_.database();
    std::int64_t counter = 0;
    bool taken = false;
    // What another workstation did to the source since the dialog read it.
    enum class Source { Same, Deleted, Changed } source = Source::Same;
    {
        // Any failed statement is only noted here; the copy as a whole is then undone and
        // told once.
        bool failed = false;
        shell::ErrorHandlerScope trap(
            db, [&failed](const db::DbError&, const std::source_location&) { failed = true; });
        db::Transaction t(db);
        bool ok = t.isActive();
        // Tested once no other workstation can write before this one ends, so that two
        // copies to one number cannot both pass.
        if (ok && numberTaken(number)) {
            taken = true;
            ok = false;
        }
        // The source again: a copy of a document deleted meanwhile would be an empty one,
        // and the amount typed for its one operation would go into every operation it has
        // now.
        if (ok) {
            const auto ops = db.query(
                u"SELECT (SELECT count(*) FROM documents WHERE counter = ?), "
                u"(SELECT count(*) FROM operab WHERE counter = ?)",
                {source_, source_});
            if (ops && !ops->empty() && (*ops)[0][0].integer() == 0) {
                source = Source::Deleted;
            } else if (ops && !ops->empty() && txtSumop != Money() &&
                       (*ops)[0][1].integer() != operations_) {
                source = Source::Changed;
            }
            ok = ops && !ops->empty() && source == Source::Same;
        }
        if (ok) {
            counter = writeCopy(number).value_or(0);
            ok = counter > 0;
        }
        ok = ok && !failed && (!beforeCommit || beforeCommit());
        ok = ok && t.commit();
        if (!ok) {
            t.rollback();
            counter = 0;
        }
    }
    if (source != Source::Same) {
        ui.messageBox(source == Source::Deleted
                          ? QStringLiteral("Документ удален с другого рабочего места. Копия не "
                                           "создана.")
                          : QStringLiteral("Документ изменен с другого рабочего места после "
                                           "того, как окно копирования было открыто. Копия не "
                                           "создана: закройте окно и откройте его снова."),
                      ui::kOk + ui::kIconExclamation, kError);
        return false;
    }
    if (taken) {
        ui.messageBox(QStringLiteral("Номер документа  ") + number +
                          QStringLiteral("  уже имеется в базе !!!"),
                      ui::kOk + ui::kIconExclamation, kError);
        focusNumber = true;
        return false;
    }
    if (counter == 0) {
        ui.messageBox(QStringLiteral("Произошла ошибка - запись не произведена. Попробуйте "
                                     "сохранить еще раз."),
                      ui::kOk + ui::kIconExclamation, kError);
        return false;
    }
    m_tmp_copy_doc_newcounter = counter;
    session_.oadm.SaveOperation(counter, QStringLiteral("ADD"));
    return true;
}

}  // namespace vorn::documents
