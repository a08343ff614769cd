/*
 * Prints one notice into an Excel template and keeps the print switches. m_print checks that the
 * notice exists and asks for a form, then print gathers the header texts, the clarified documents
 * and their new details, loads the two lists into temporary tables, hands these to the Excel
 * exporter, removes template rows left empty and saves. Both lists start from clarifiedLines, and
 * that shared order is what lets a details row carry the number of its document. The switches are
 * read once in the constructor and reach the parameters again only through storeSettings.
 */
#include "treasury/notices/notice_print.h"

#include "platform/db/database.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/session.h"

#include <algorithm>

namespace vorn::treasury {

namespace {

// Anything but "F" counts as on, an empty value included. writeNoticeFile tests UF_UFPP_Full the
// other way round, for exactly "T", so a stored value that is neither is on for the print and off
// for the file.
bool on(const QString& stored) {
    return stored.trimmed() != QLatin1String("F");
}

// The columns named e and a number are fillers that print gives no value. The number is the
// column's own position, e7 being the seventh, so adding or removing a column shifts the positions
// and puts these names out of step.
db::TableDef firstLayout(const QString& name) {
    using namespace db::col;
    std::vector<db::Column> c = {
        I("nrow"),       C("NAME_PP", 160), C("NOM_PP", 15), D("DATE_PP"),      C("CNAME_PP", 160),
        C("INN_PP", 12), C("e7", 1),        C("KPP_PP", 9),  C("OKATO", 11),    C("e10", 1),
        C("e11", 1),     C("e12", 1),       C("KBK", 23),    C("e14", 1),       C("ADD_KLASS", 22),
        C("e16", 1),     B("SUM_PP", 2),    C("e18", 1),     C("PURPOSE", 210), C("e20", 1),
        C("NOTE", 254)};
    db::TableDef def;
    def.name = name;
    def.columns = std::move(c);
    return def;
}

// Fillers are named by position as in firstLayout, but they stand in other places: KBK is column
// 14 here and 13 there, so the two lists cannot be shared.
db::TableDef secondLayout(const QString& name) {
    using namespace db::col;
    std::vector<db::Column> c = {
        I("nrow"),   C("recipient", 160), C("e3", 1),     C("INN_PP", 12),
        C("e5", 1),  C("e6", 1),          C("KPP_PP", 9), C("e8", 1),
        C("e9", 1),  C("OKATO", 11),      C("e11", 1),    C("e12", 1),
        C("e13", 1), C("KBK", 23),        C("e15", 1),    C("ADD_KLASS", 22),
        C("e17", 1), B("SUM_PP", 2),      C("e19", 1),    C("PURPOSE", 210)};
    db::TableDef def;
    def.name = name;
    def.columns = std::move(c);
    return def;
}

}  // namespace

// m_print takes "1" and "2" as forms to print and "3" as the settings entry. An item inserted or
// moved here needs those comparisons, and the form numbers in templateName, changed with it.
const QStringList& NoticePrint::formItems() {
    static const QStringList items = {
        QStringLiteral("Уведомление об уточнении вида и принадлежности платежа (стандартный)"),
        QStringLiteral("Уведомление об уточнении вида и принадлежности платежа"),
        QStringLiteral("---Настройки отчёта---"),
    };
    return items;
}

// Any form other than 1 gets the second template; m_print lets only 1 and 2 through.
QString NoticePrint::templateName(int form) {
    return form == 1
               ? QStringLiteral(
                     "templates\\UF_Уведомление об уточнении вида и принадлежности платежа.xlt")
               : QStringLiteral(
                     "templates\\UF_Уведомление об уточнении вида и принадлежности платежа1.xlt");
}

// The values are a snapshot: a parameter changed elsewhere later is not seen by this object, while
// a change made to settings directly takes effect at the next detailsRows.
NoticePrint::NoticePrint(shell::Session& session) : session_(session) {
    auto& o = session_.oorg;
    settings.UF_UFPP_Full =
        on(o.GetParamAdmins(NoticePrintSettings::kFull, QStringLiteral("T"), 0));
    settings.UF_Purpose_2 =
        on(o.GetParamAdmins(NoticePrintSettings::kPurpose2, QStringLiteral("T"), 0));
    settings.UF_Summa_2 =
        on(o.GetParamAdmins(NoticePrintSettings::kSumma2, QStringLiteral("T"), 0));
}

// No other method here calls this, so edited switches outlive the object only if its owner does.
// The "T" and "F" written are the forms that on() reads back unchanged.
void NoticePrint::storeSettings() {
    auto& o = session_.oorg;
    const auto tf = [](bool b) { return b ? QStringLiteral("T") : QStringLiteral("F"); };
    o.SetParamAdmins(NoticePrintSettings::kFull, tf(settings.UF_UFPP_Full), 0);
    o.SetParamAdmins(NoticePrintSettings::kPurpose2, tf(settings.UF_Purpose_2), 0);
    o.SetParamAdmins(NoticePrintSettings::kSumma2, tf(settings.UF_Summa_2), 0);
}

// The column name is put into the statement text because a placeholder can bind a value but not a
// name. Pass only literals from the code, as textSlots does with "org" and "kod_bp". A key of 0 or
// below stands for no organisation and costs no query; a row not found gives the same empty text.
QString NoticePrint::requisite(std::int64_t key, const char* column) const {
    if (key <= 0) {
        return {};
    }
    auto v = session_.database().scalar(
        QStringLiteral("SELECT %1 FROM bankrekb WHERE c_tab = ?").arg(QString::fromLatin1(column)),
        {key});
    return v ? v->text().trimmed() : QString();
}

// The vector has 26 entries so that an index equals its slot number in the template. A notice that
// cannot be read gives 26 empty texts, not a shorter vector, so print can index up to 25 without a
// check.
std::vector<QString> NoticePrint::textSlots(std::int64_t id) const {
    std::vector<QString> t(26);
    auto rows = session_.database().query(
        u"SELECT NOM_UF, ID_UBP, ID_GRS, GLAVA_GRS, LS_FO, LS_UBP, NAME_BUD, ID_UBP_FO, ID_TOFK, "
        u"ID_PL, INN_PL, KPP_PL, BS_PL, PASP, PASP2, PASP3, NOM_ZF, DATE_ZF, DOL_RUK, NAME_RUK, "
        u"DOL_ISP, NAME_ISP, TEL_ISP, DATE_POD, DATE_UF FROM UF_Docum WHERE ID = ?",
        {id});
    if (!rows || rows->empty()) {
        return t;
    }
    const auto& r = (*rows)[0];
    const auto s = [&r](int i) { return r[i].text().trimmed(); };
    // Underscores in organisation names are turned into spaces; codes are fetched through
    // requisite directly and stay as stored.
    const auto name = [this, &r](int i) {
        return requisite(r[i].integer(), "org").replace(QLatin1Char('_'), QLatin1Char(' '));
    };
    // This exporter has no template and exports nothing; it is built for its GetDateStr, with the
    // notice's own date.
    const shell::CExportTableToExcel dates(session_.database(), {}, r[24].date());
    t[1] = s(0);
    t[2] = name(1);
    t[3] = requisite(r[1].integer(), "kod_bp");
    t[4] = name(2);
    t[5] = s(3);
    // The finance-body account comes first, and the LS_UBP account fills the slot when that one is
    // blank.
    t[6] = s(4).isEmpty() ? s(5) : s(4);
    t[7] = s(6);
    t[8] = name(7);
    t[9] = name(8);
    t[10] = requisite(r[8].integer(), "kod_bp");
    t[11] = name(9);
    // Slots 12 to 17 take columns 10 to 15 in order, INN_PL through PASP3. This loop and the one
    // for slots 20 to 24 rely on the SELECT order, so a new column belongs at the end of that
    // list.
    for (int i = 0; i < 6; ++i) {
        t[12 + i] = s(10 + i);
    }
    t[18] = s(16);
    t[19] = dates.GetDateStr(QStringLiteral("d0.mm.YY"), r[17].date());
    for (int i = 0; i < 5; ++i) {
        t[20 + i] = s(18 + i);
    }
    t[25] = dates.GetDateStr(QStringLiteral("\"d0\" MM2 YY г."), r[23].date());
    return t;
}

// A row is a clarified document when its ID_Docum_Table is 0 or below; above 0 it holds the key of
// the document it gives new details for. A row with NULL there fails the comparison and is left
// out. Keys whose line cannot be read are skipped, which closes up the numbering.
std::vector<NoticeLine> NoticePrint::clarifiedLines(std::int64_t id) const {
    std::vector<NoticeLine> out;
    auto keys = session_.database().query(
        u"SELECT ID FROM UF_Docum_Table WHERE ID_Docum = ? AND ID_Docum_Table <= 0 ORDER BY ID",
        {id});
    if (keys) {
        for (const auto& k : *keys) {
            if (auto l = readNoticeLine(session_.database(), k[0].integer())) {
                out.push_back(*l);
            }
        }
    }
    return out;
}

std::vector<NoticeDetailsRow> NoticePrint::detailsRows(std::int64_t id) const {
    db::Database& db = session_.database();
    std::vector<NoticeDetailsRow> out;
    const auto fund = db.scalar(u"SELECT FUND_SOURCE FROM UF_Docum WHERE ID = ?", {id});
    int nrow = 0;
    for (const NoticeLine& before : clarifiedLines(id)) {
        // Counted before the details are looked up, so a document without any still uses its
        // number: with three documents and none for the second, the rows are numbered 1 and 3.
        // This matches the count print makes over the same list.
        ++nrow;
        auto keys = db.query(
            u"SELECT ID FROM UF_Docum_Table WHERE ID_Docum_Table = ? AND ID_Docum_Table > 0 "
            u"ORDER BY ID",
            {before.ID});
        if (!keys) {
            continue;
        }
        for (const auto& k : *keys) {
            const auto own = readNoticeLine(db, k[0].integer());
            if (!own) {
                continue;
            }
            NoticeDetailsRow row;
            row.nrow = nrow;
            if (settings.UF_UFPP_Full) {
                // The stored row holds only what changes; effectiveLine completes it from the
                // clarified document. The notice's fund source is passed along, though no field of
                // the printed row takes it.
                const NoticeLine e = effectiveLine(*own, before, fund ? fund->text() : QString());
                row.recipient = e.CNAME_PP;
                row.inn = e.INN_PP;
                row.kpp = e.KPP_PP;
                row.okato = e.OKATO;
                row.kbk = e.KBK;
                row.addKlass = e.ADD_KLASS;
                row.sum = e.SUM_PP;
                // With UF_Purpose_2 on, the completed purpose is left blank. The switch has no
                // effect in the branch for stored differences.
                row.purpose = settings.UF_Purpose_2 ? QString() : e.PURPOSE;
            } else {
                row.recipient = own->CNAME_PP;
                row.inn = own->INN_PP;
                row.kpp = own->KPP_PP;
                row.okato = own->OKATO;
                row.kbk = own->KBK;
                row.addKlass = own->ADD_KLASS;
                // A zero sum means the document's whole sum: 0 beside a document of 1500.00 prints
                // 1500.00, while 200.00 stays 200.00.
                row.sum = own->SUM_PP.units() != 0 ? own->SUM_PP : before.SUM_PP;
                row.purpose = own->PURPOSE;
            }
            out.push_back(row);
        }
    }
    // The document number leads, so rows of one document stay together. The sort is stable, so
    // rows equal in recipient, INN and KPP keep their key order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return std::tie(a.nrow, a.recipient, a.inn, a.kpp) <
               std::tie(b.nrow, b.recipient, b.inn, b.kpp);
    });
    return out;
}

std::vector<std::pair<int, int>> NoticePrint::emptyRows(int form, int firstRows, int secondRows) {
    // A table without rows is treated as having one, so 2 - 1 = 1 is the largest count a pair can
    // hold.
    const int k = std::max(1, firstRows);
    const int m = std::max(1, secondRows);
    std::vector<std::pair<int, int>> out;
    if (k < 3) {
        out.push_back({kFirstArea + k, 2 - k});
    }
    // Where the second area stands once the first area's empty rows are gone.
    const int second = (form == 1 ? 51 : 60) + k;
    if (m < 3) {
        out.push_back({second + m, 2 - m});
    }
    return out;
}

bool NoticePrint::m_print(std::int64_t id, const std::function<void()>& showSettings) {
    // A failed count is taken as 0, the same as a missing notice. Either way the user is not asked
    // for a form.
    if (!session_.database()
             .scalar(u"SELECT count(*) FROM UF_Docum WHERE ID = ?", {id})
             .value_or(db::Value(0))
             .integer()) {
        return true;
    }
    const QString chosen = session_.oorg.GetListSelect(kListName, formItems());
    if (chosen == QLatin1String("3")) {
        if (showSettings) {
            showSettings();
        }
        return false;
    }
    if (chosen != QLatin1String("1") && chosen != QLatin1String("2")) {
        return false;
    }
    // The result of print is not passed on: true from here says that a form was chosen, not that a
    // workbook exists.
    print(id, chosen.toInt());
    return true;
}

bool NoticePrint::print(std::int64_t id, int form) {
    db::Database& db = session_.database();
    const auto date = db.scalar(u"SELECT DATE_UF FROM UF_Docum WHERE ID = ?", {id});
    if (!date) {
        return false;
    }
    const std::vector<QString> t = textSlots(id);
    const QString first = session_.oadm.GetNameCursor(QStringLiteral("uf_print_1_"));
    const QString second = session_.oadm.GetNameCursor(QStringLiteral("uf_print_2_"));
    if (!db.createCursor(first, firstLayout(first)) ||
        !db.createCursor(second, secondLayout(second))) {
        return false;
    }
    const std::vector<NoticeLine> lines = clarifiedLines(id);
    const std::vector<NoticeDetailsRow> details = detailsRows(id);
    {
        // Both tables are filled in one transaction, and the block ends it before the exporter
        // reads them.
        db::Transaction tx(db);
        int n = 0;
        for (const NoticeLine& l : lines) {
            // The running number has to agree with the nrow that detailsRows assigned, since it is
            // the only link between a printed document and its details.
            db.insert(first, {{"nrow", ++n},
                              {"NAME_PP", l.NAME_PP},
                              {"NOM_PP", l.NOM_PP},
                              {"DATE_PP", l.DATE_PP},
                              {"CNAME_PP", l.CNAME_PP},
                              {"INN_PP", l.INN_PP},
                              {"KPP_PP", l.KPP_PP},
                              {"OKATO", l.OKATO},
                              {"KBK", l.KBK},
                              {"ADD_KLASS", l.ADD_KLASS},
                              {"SUM_PP", l.SUM_PP},
                              {"PURPOSE", l.PURPOSE},
                              {"NOTE", l.NOTE}});
        }
        for (const NoticeDetailsRow& d : details) {
            db.insert(second, {{"nrow", d.nrow},
                               {"recipient", d.recipient},
                               {"INN_PP", d.inn},
                               {"KPP_PP", d.kpp},
                               {"OKATO", d.okato},
                               {"KBK", d.kbk},
                               {"ADD_KLASS", d.addKlass},
                               {"SUM_PP", d.sum},
                               {"PURPOSE", d.purpose}});
        }
        tx.commit();
    }
    shell::CExportTableToExcel excel(db, templateName(form), date->date());
    excel.SetEnableNull(true);
    for (int i = 1; i <= 25; ++i) {
        if (!t[i].isEmpty()) {
            excel.SetText(i, t[i]);
        }
    }
    // The empty rows go before the workbook is saved, so that the file saved is the one shown.
    const shell::ExcelResult result =
        excel.ExportTablesToExel(first + QLatin1Char(',') + second, false, true);
    bool ok = bool(result);
    // Rows are removed only after a successful export, because their positions are worked out from
    // the tables already laid out in the sheet.
    if (ok) {
        for (auto [row, count] : emptyRows(form, int(lines.size()), int(details.size()))) {
            excel.DelLine(1, row, count);
        }
        ok = bool(excel.SaveAndShow());
        // Set only once the export has succeeded; a print that stops earlier leaves the name of
        // the workbook saved before.
        saved_ = excel.savedFile();
    }
    // Reached whether or not the export succeeded, so the temporary tables do not outlast it.
    db.dropCursor(first);
    db.dropCursor(second);
    return ok;
}

}  // namespace vorn::treasury
