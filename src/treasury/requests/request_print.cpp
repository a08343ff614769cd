/*
 * Turns a saved cash expense request into a filled Excel form. printRequest asks for a layout,
 * computeRequestPrint gathers every value into a RequestPrintForm, and printRequestForm passes
 * that form to the export engine and cuts the spare rows. The number, date, account, sums and the
 * user's own purpose come from the editor through RequestPrintInput; the other header fields are
 * read back from ZR_Docum, so the request has to be written first. RequestPrintOptions, kept
 * through cls_Org, decides which texts appear and which empty sections go.
 */
#include "treasury/requests/request_print.h"

#include "platform/db/database.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/excel/print_cursor.h"
#include "shell/services/session.h"
#include "treasury/requests/form_print_24_zr.h"

#include <algorithm>

namespace vorn::treasury {

namespace {

// load() compares the stored text with kOn exactly, so store() has to write these same two texts.
const QString kOn = QStringLiteral("T");
const QString kOff = QStringLiteral("F");
constexpr int kAll = 0;  // the options are one for every organisation

// Underscores become spaces before the trim, so one at either end vanishes too: "A_B_" gives "A
// B".
QString blanked(const QString& name) {
    return QString(name).replace(u'_', u' ').trimmed();
}

// A row found by its key, held with its result; empty when there is none.
using Found = std::optional<db::Rows>;

// A key of zero or less means no reference and costs no query. A failed query and an empty result
// both come back as nullopt, so callers have one case to test.
Found byKey(db::Database& db, const QString& sql, std::int64_t key) {
    if (key <= 0) {
        return std::nullopt;
    }
    Found rows = db.query(sql, {key});
    return rows && !rows->empty() ? rows : std::nullopt;
}

// Reads the first row; a row not found gives an empty string, which lets the tags of a missing
// payer, recipient or bank print blank without a check at each one.
QString text(const Found& r, const char* field) {
    return r ? (*r)[0][field].text().trimmed() : QString();
}

// The name of a tax payment code of its group, empty when the group does not know it.
QString codeName(db::Database& db, const char* group, const QString& code) {
    if (code.trimmed().isEmpty()) {
        return {};
    }
    const auto name =
        db.scalar(u"SELECT im FROM table_plp_kods WHERE gr_var = ? AND kod = ? LIMIT 1",
                  {QString::fromLatin1(group), code.trimmed()});
    return name ? name->text().trimmed() : QString();
}

// One posting of section 5 with its codes already formatted, because the sort works on the printed
// payer code.
struct Line {
    QString payer;  // as printed
    QString recipient;
    Money sum;
    QString purpose;
    QString note;
};

// A budget code as section 5 prints it.
QString printedCode(shell::OrgRequisites& oorg, const QString& code, const QString& target,
                    const QString& type, const RequestPrintOptions& o) {
    // ZR_Not_Kod_C drops the target code from both forms below, with separators and without.
    const QString t = o.ZR_Not_Kod_C ? QString() : target.trimmed();
    if (o.ZR_KBK) {
        // The target code follows after the separator of the code's kind.
        return oorg.ViewKBK(code.trimmed(), t, type.trimmed()).trimmed();
    }
    // Without separators the two codes are simply joined, with nothing between them.
    return code.trimmed() + t;
}

// Puts the target code in front of the note when ZR_Not_Kod_C_5 is on. With note "abc", target
// "123", ZR_KBK off and both ZR_Not_Kod_C6 and ZR_Not_Kod_C5 on, the result is "(КЦ 123) abc".
QString printedNote(const QString& note, const QString& target, const RequestPrintOptions& o) {
    const QString n = note.trimmed();
    const QString t = target.trimmed();
    if (!o.ZR_Not_Kod_C_5 || t.isEmpty()) {
        return n;
    }
    // The "КЦ" mark needs ZR_KBK off as well as its own box on; the brackets below depend on their
    // box alone.
    QString code = (!o.ZR_KBK && o.ZR_Not_Kod_C6 ? QStringLiteral("КЦ ") : QString()) + t;
    if (o.ZR_Not_Kod_C5) {
        code = u'(' + code + u')';
    }
    // The note is printed whole: a cell holds more than the stored note's width, and a cut
    // would lose the end of what the user wrote.
    return code + u' ' + n;
}

}  // namespace

// One row per check box: the key it is stored under, its caption, its default and the member it
// sets. load() and store() both walk this table, so a new box needs a member and a row here and no
// change in either of them.
const std::vector<RequestPrintOptions::Box>& RequestPrintOptions::boxes() {
    using O = RequestPrintOptions;
    static const std::vector<Box> all = {
        {"ZR_KBK", "КБК с разделителями 000-000...", false, &O::ZR_KBK},
        {"ZR_Table_Del", "Удалять 2 или 4 раздел", true, &O::ZR_Table_Del},
        {"ZR_4_Raz_Full", "Выводить в 4 раздел полные названия", true, &O::ZR_4_Raz_Full},
        {"ZR_Copy_Purpose", "Копировать назначение платежа", true, &O::ZR_Copy_Purpose},
        {"ZR_Copy_Purpose_Not_KBK", "Без КБК", false, &O::ZR_Copy_Purpose_Not_KBK},
        {"ZR_Ruk_Dol", "Должность руководителя", true, &O::ZR_Ruk_Dol},
        {"ZR_Ruk_FIO", "ФИО руководителя", true, &O::ZR_Ruk_FIO},
        {"ZR_Buch_Dol", "Должность гл. бухгалтера", true, &O::ZR_Buch_Dol},
        {"ZR_Buch_FIO", "ФИО гл. бухгалтера", false, &O::ZR_Buch_FIO},
        {"ZR_Summ_Null", "Занулять сумму в рублях", true, &O::ZR_Summ_Null},
        {"ZR_KOD_IST_1", "Источник средств: 1 - Средства МЕСТНОГО бюджета", false,
         &O::ZR_KOD_IST_1},
        {"ZR_Pl_Kod_SR", "Не выводить \"Код по сводному реестру\" у Плательщика", false,
         &O::ZR_Pl_Kod_SR},
        {"ZR_Not_Kod_C", "не выводить в КБК 'Код цели'", false, &O::ZR_Not_Kod_C},
        {"ZR_Not_Kod_C_5", "Выводить 'Код цели' в Примечание в 5 разделе", false,
         &O::ZR_Not_Kod_C_5},
        {"ZR_Not_Kod_C5", "в скобках (код цели)", false, &O::ZR_Not_Kod_C5},
        {"ZR_Not_Kod_C6", "писать 'КЦ' перед Кодом цели", false, &O::ZR_Not_Kod_C6},
        {"Check2", "для каждого компьютера свои настройки", false, &O::Check2},
    };
    return all;
}

// "2" selects a point and "3" a hyphen; any other text, an empty one included, gives the comma.
QString RequestPrintOptions::decimalSign() const {
    const QString s = ZR_SumRazdel.trimmed();
    return s == u"2" ? QStringLiteral(".") : s == u"3" ? QStringLiteral("-") : QStringLiteral(",");
}

// "2" prints a bare 0 and "3" nothing. Otherwise the zero follows the decimal sign chosen: 0,00 by
// default, or 0-00 when ZR_SumRazdel is "3".
QString RequestPrintOptions::zeroText() const {
    const QString z = ZR_SumNull.trimmed();
    if (z == u"2") {
        return QStringLiteral("0");
    }
    if (z == u"3") {
        return {};
    }
    return QStringLiteral("0") + decimalSign() + QStringLiteral("00");
}

RequestPrintOptions RequestPrintOptions::load(shell::cls_Org& oorg) {
    RequestPrintOptions o;
    for (const Box& b : boxes()) {
        // A box is on only when the trimmed text is exactly "T"; anything else stored there reads
        // as off.
        o.*b.value = oorg.GetParamAdmins(QString::fromLatin1(b.key), b.byDefault ? kOn : kOff, kAll)
                         .trimmed() == kOn;
    }
    o.ZR_SumRazdel = oorg.GetParamAdmins(kSignKey, QStringLiteral("1"), kAll).trimmed();
    o.ZR_SumNull = oorg.GetParamAdmins(kZeroKey, QStringLiteral("1"), kAll).trimmed();
    return o;
}

// Writes every box, including those that equal their default, under the same keys and the same
// kAll scope that load() reads.
void RequestPrintOptions::store(shell::cls_Org& oorg) const {
    for (const Box& b : boxes()) {
        oorg.SetParamAdmins(QString::fromLatin1(b.key), this->*b.value ? kOn : kOff, kAll);
    }
    oorg.SetParamAdmins(kSignKey, ZR_SumRazdel, kAll);
    oorg.SetParamAdmins(kZeroKey, ZR_SumNull, kAll);
}

// The first column is the code the list returns, which requestTemplate() matches as text. The last
// row is no layout: requestTemplate() has no template for "5".
const std::vector<QStringList>& requestFormEntries() {
    static const std::vector<QStringList> rows = {
        {QStringLiteral("1"), QStringLiteral("Заявка на кассовый расход")},
        {QStringLiteral("2"), QStringLiteral("Заявка на кассовый расход (на 2х страницах)")},
        {QStringLiteral("3"), QStringLiteral("Заявка на кассовый расход (на 1 странице)")},
        {QStringLiteral("4"), QStringLiteral("Заявка на кассовый расход (сокращённая)")},
        {QStringLiteral("5"), QStringLiteral("---Настройки печати---")}};
    return rows;
}

// The entry code and the template number are different things: entry 2 leads to template 2 or 4,
// and entry 4 to template 5. The number returned picks the row of the layout table in
// requestCuts(), so file and number must change together.
std::optional<RequestTemplate> requestTemplate(const QString& entry, bool tableDel,
                                               bool headerBasisEmpty) {
    const QString stem = QStringLiteral("ZR_Заявка на кассовый расход");
    const QString e = entry.trimmed();
    if (e == u"1") {
        return RequestTemplate{1, stem + QStringLiteral("1.xlsx")};
    }
    if (e == u"2") {
        // Template 4 has no section 2 and no basis rows in the layout table, so it serves when
        // that section would be cut anyway.
        return tableDel && headerBasisEmpty ? RequestTemplate{4, stem + QStringLiteral("-4.xlsx")}
                                            : RequestTemplate{2, stem + QStringLiteral("-2.xlsx")};
    }
    if (e == u"3") {
        return RequestTemplate{3, stem + QStringLiteral(".xlsx")};
    }
    if (e == u"4") {
        return RequestTemplate{5, stem + QStringLiteral("-5.xlsx")};
    }
    return std::nullopt;
}

// Lists the row ranges to remove, both ends included. Rows are numbered as in the uncut template,
// and the ranges run from top to bottom without overlapping.
std::vector<shell::RowCut> requestCuts(int templateNumber, bool tableDel, bool section2Empty,
                                       bool section4Empty, int basisCount, int lines) {
    // Where each template keeps its sections: the section 2 block (0 without one), its first
    // basis row, the section 4 block and its height, the first of the three table rows (0
    // for a table that is never cut).
    struct Layout {
        int section2First, section2Last, basisFirst, section4, section4Rows, table;
    };
    // Row i describes template i + 1. A zero in section2First, basisFirst or table switches off
    // the matching cut below.
    static const Layout layouts[] = {{41, 49, 44, 55, 7, 79},
                                     {0, 0, 30, 53, 7, 63},
                                     {27, 35, 30, 41, 6, 50},
                                     {0, 0, 0, 45, 6, 54},
                                     {0, 0, 0, 55, 10, 0}};
    if (templateNumber < 1 || templateNumber > 5) {
        return {};
    }
    const Layout& l = layouts[templateNumber - 1];
    // At least one basis row and one table row stay, even when there is nothing to put in them.
    const int k = std::max(1, basisCount);
    const int m = lines > 0 ? lines : 1;
    std::vector<shell::RowCut> cuts;
    // Either the whole of section 2 goes or just its unused basis rows, never both, since the
    // second range lies inside the first. Template 1 with two documents keeps rows 44 and 45 and
    // cuts 46 to 48; with five or more nothing is cut. Template 2 has no section 2 block, so its
    // spare basis rows go even when the section is empty.
    if (l.basisFirst > 0) {
        if (l.section2First > 0 && tableDel && section2Empty) {
            cuts.push_back({l.section2First, l.section2Last});
        } else if (k < 5) {
            cuts.push_back({l.basisFirst + k, l.basisFirst + 4});
        }
    }
    // The last row is inclusive, hence the minus one: template 1 cuts 55 to 61, seven rows.
    if (tableDel && section4Empty) {
        cuts.push_back({l.section4, l.section4 + l.section4Rows - 1});
    }
    // In template 1, two lines cut row 81 alone, while one line or none cuts 80 and 81. From three
    // lines on the table rows all stay.
    if (l.table > 0 && lines < 3) {
        cuts.push_back({l.table + m, l.table + 2});
    }
    return cuts;
}

// Takes the values as the editor holds them, so the print shows these and not what the ZR_Docum
// row has for them.
RequestPrintInput RequestPrintInput::fromEditor(const form_print_24_zr& form,
                                                const QString& sourceShown) {
    RequestPrintInput in;
    in.request = form.m_n_ID();
    in.number = form.m_cNom_ZR().trimmed();
    in.date = form.m_dDate_ZR();
    in.account = form.m_cLS_UBP_PAY().trimmed();
    in.documentKey = form.m_n_id_docum();
    in.tmpMode = form.m_lModeTmp();
    // The user's own words, kept apart from the saved PURPOSE so that ZR_Copy_Purpose_Not_KBK can
    // choose between the two.
    in.ownPurpose = form.m_purpose;
    // The whole caption is passed on; computeRequestPrint() cuts the first three characters and
    // trims, so "6 - средства юридических лиц" prints as "средства юридических лиц".
    in.sourceShown = sourceShown;
    in.sum = form.m_SUM_DOC;
    in.vat = form.header.SUM_V_NDS;
    return in;
}

// The first tag of that name wins. An unknown tag and one with an empty value look the same to the
// caller.
QString RequestPrintForm::tag(const QString& name) const {
    for (const auto& [t, v] : tags) {
        if (t == name) {
            return v;
        }
    }
    return {};
}

// Gives nullopt when the request's row is not found, the entry has no template or the lines cannot
// be read. A request without lines is no failure and yields a form with an empty table.
std::optional<RequestPrintForm> computeRequestPrint(shell::Session& session,
                                                    const RequestPrintInput& in,
                                                    const QString& entry,
                                                    const RequestPrintOptions& o) {
    db::Database& db = session.database();
    const auto found = db.query(u"SELECT * FROM ZR_Docum WHERE ID = ?", {in.request});
    if (!found || found->empty()) {
        return std::nullopt;
    }
    const db::Row zr = (*found)[0];
    const auto field = [&zr](const char* name) { return zr[name].text().trimmed(); };
    // Used twice: to choose between templates 2 and 4, and to tell whether section 2 is empty when
    // the request has no list of basis documents.
    const bool headerBasisEmpty = field("VID_OSN").isEmpty() && field("NOM_OSN").isEmpty() &&
                                  field("OSN").isEmpty() && !zr["DATE_OSN"].date().isValid();
    const std::optional<RequestTemplate> layout =
        requestTemplate(entry, o.ZR_Table_Del, headerBasisEmpty);
    if (!layout) {
        return std::nullopt;
    }
    RequestPrintForm f;
    f.layout = *layout;
    // The texts of numbers and dates are the engine's.
    const shell::CExportTableToExcel texts(db);
    const QString zero = o.zeroText();
    // A zero sum takes the text set by the options; other sums are written with two decimals and
    // the chosen sign.
    const auto amount = [&](const Money& m) {
        return m.isZero()
                   ? zero
                   : texts.cSetNumToStr(shell::XValue(m), 2, o.decimalSign(), QStringLiteral(" "))
                         .trimmed();
    };
    const auto dateText = [&](const QDate& d) {
        return texts.GetDateStr(QStringLiteral("d0.mm.YY"), shell::XValue(d));
    };
    const auto set = [&f](const char* tag, const QString& value) {
        f.tags.emplace_back(QString::fromLatin1(tag), value);
    };

    // --- the lines of section 5 -----------------------------------------------------------
    const QString source = in.sourceShown.mid(3).trimmed();
    std::optional<db::Rows> rows;
    // Both branches append to this text, so it must end with a space after a complete condition.
    // The inner join leaves out postings that have no row in ZR_DocumTable.
    const QString lines = QStringLiteral(
        "SELECT o.sumop, z.KBK_PAY, z.ADD_Klass_PAY, z.TYPE_KBK_PAY, z.KBK_RCP, z.ADD_Klass_RCP, "
        "z.TYPE_KBK_RCP, z.PURPOSE_KBK, z.NOTE_KBK FROM %1 o JOIN ZR_DocumTable z "
        "ON z.ID = o.ID_ZR_Doc WHERE o.ID_ZR_Doc > 0 ");
    // The lines are those the editor lists: the document editor's working postings while it
    // has the document open, else the written postings.
    if (in.tmpMode) {
        // No document key is applied here: every row of tmpEdit that is joined to a request line
        // is taken.
        rows = db.query(lines.arg(QStringLiteral("tmpEdit")) +
                        QStringLiteral("ORDER BY o.tmpEdit_id"));
    } else {
        rows = db.query(
            lines.arg(QStringLiteral("operab")) + QStringLiteral("AND o.counter = ? ORDER BY o.id"),
            {in.documentKey});
    }
    if (!rows) {
        return std::nullopt;
    }
    std::vector<Line> printed;
    for (const db::Row& r : *rows) {
        Line l;
        l.payer = printedCode(session.oorg, r["KBK_PAY"].text(), r["ADD_Klass_PAY"].text(),
                              r["TYPE_KBK_PAY"].text(), o);
        l.recipient = printedCode(session.oorg, r["KBK_RCP"].text(), r["ADD_Klass_RCP"].text(),
                                  r["TYPE_KBK_RCP"].text(), o);
        l.sum = r["sumop"].money();
        l.purpose = r["PURPOSE_KBK"].text().trimmed();
        // A line's own purpose wins. A blank one is filled from the header when ZR_Copy_Purpose is
        // on, with the user's own words or with the saved PURPOSE.
        if (l.purpose.isEmpty() && o.ZR_Copy_Purpose) {
            l.purpose = o.ZR_Copy_Purpose_Not_KBK ? in.ownPurpose.trimmed() : field("PURPOSE");
        }
        // The note gets the payer's target code, whether or not ZR_Not_Kod_C has removed it from
        // the printed code.
        l.note = printedNote(r["NOTE_KBK"].text(), r["ADD_Klass_PAY"].text(), o);
        printed.push_back(l);
    }
    // Sorting before the numbering makes the numbers run 1, 2, 3 down the page. Being stable, it
    // keeps lines with equal payer codes in the order of the query. The first line after it also
    // supplies <KBK_PAY>.
    std::stable_sort(printed.begin(), printed.end(),
                     [](const Line& a, const Line& b) { return a.payer < b.payer; });
    int n = 0;
    for (const Line& l : printed) {
        // Eleven cells, as many as the text columns printRequestForm() creates; the fourth, sixth
        // and tenth stay blank. ZR_Summ_Null zeroes the eighth, while the seventh keeps the sum.
        f.lines.push_back({QString::number(++n), source, l.payer, QString(), l.recipient, QString(),
                           amount(l.sum), o.ZR_Summ_Null ? zero : amount(l.sum), l.purpose,
                           QString(), l.note});
    }

    // --- the header -----------------------------------------------------------------------
    set("<NOM_ZR>", in.number);
    set("<DATE_ZR_DD>", texts.GetDateStr(QStringLiteral("d0"), shell::XValue(in.date)).trimmed());
    set("<DATE_ZR_MM>", texts.GetDateStr(QStringLiteral("MM2"), shell::XValue(in.date)).trimmed());
    set("<DATE_ZR_YY>", texts.GetDateStr(QStringLiteral("yy"), shell::XValue(in.date)).trimmed());
    set("<DATE_ZR>", dateText(in.date));
    set("<LS_UBP_PAY>", in.account);
    set("<KOD_V>", QStringLiteral("643"));
    set("<SUM_V>", amount(in.sum));
    set("<SUM_V_NDS>", amount(in.vat));
    set("<SUM_V_KBK_R>", zero);
    set("<SUM_DOC>", o.ZR_Summ_Null ? zero : amount(in.sum));
    set("<DATE_ISP>", dateText(zr["DATE_ISP"].date()));
    set("<TYPE_AP>", field("TYPE_AP") == u"1" ? QStringLiteral("Да") : QStringLiteral("Нет"));
    set("<ORDER_PL>", field("ORDER_PL"));
    set("<NOM_BO>", field("NOM_BO"));
    static const QStringList kinds = {"пустой", "почтой", "телеграфом", "электронно", "срочно"};
    bool isKind = false;
    // The saved digit is the index into kinds, so "3" prints "электронно". The length test refuses
    // forms such as "03" that toInt would accept, and "7" or an empty field prints nothing.
    const int kind = field("VID_PL").toInt(&isKind);
    set("<VID_PL>", isKind && field("VID_PL").size() == 1 && kind >= 0 && kind < kinds.size()
                        ? kinds[kind]
                        : QString());
    set("<PURPOSE>", field("PURPOSE"));
    set("<KOD_IST_KBK>", source);
    set("<KBK_PAY>", printed.empty() ? QString() : printed.front().payer);

    // --- the budget, the finance body and the signatures ------------------------------------
    const QString& acc = in.account;
    // With an account the parameter's name is the prefix joined to the account number, and the
    // general name goes along as the second argument. Without an account the general name is asked
    // for directly.
    const auto setting = [&](const char* byAccount, const char* own) {
        const QString key = QString::fromUtf8(own);
        return acc.isEmpty() ? session.oorg.GetFileParam(key)
                             : session.oorg.GetFileParam(QString::fromUtf8(byAccount) + acc, key);
    };
    set("<NAME_BUD>", setting("Н_бюд", "Наим_бюджета"));
    set("<NAME_FO>", blanked(setting("N_FO", "NAME_FO")));
    set("<NAME_UBP_GRS>", blanked(setting("NU_GR", "NAME_UBP_GRS")));
    // The chapter is looked up by account within the current organisation; with no account, no row
    // or a blank code, the "КодППП" parameter stands in.
    QString chapter;
    if (!acc.isEmpty()) {
        if (const auto ppp =
                db.scalar(u"SELECT KodPPP FROM FL_TOFK_RSCH WHERE Rsch = ? AND ID_Org = ? LIMIT 1",
                          {acc, session.pub.m_kodorg})) {
            chapter = ppp->text().trimmed();
        }
    }
    set("<GLAVA_GRS>",
        chapter.isEmpty() ? session.oorg.GetFileParam(QStringLiteral("КодППП")) : chapter);
    // The option comes first, then the text saved in the request, then the setting for the
    // account. A box switched off blanks the tag even when the request has its own text.
    const auto signature = [&](bool on, const char* own, const char* byAccount,
                               const char* setting_) {
        if (!on) {
            return QString();
        }
        const QString mine = field(own);
        return mine.isEmpty() ? setting(byAccount, setting_) : mine;
    };
    set("<DOL_RUK_UBP_New>", signature(o.ZR_Ruk_Dol, "DOL_RUK", "D_RUK", "DOL_RUK_UBP"));
    set("<NAME_RUK_UBP_New>", signature(o.ZR_Ruk_FIO, "NAME_RUK", "N_RUK", "NAME_RUK_UBP"));
    set("<DOL_BUH_UBP>", signature(o.ZR_Buch_Dol, "DOL_BUH", "D_BUH", "DOL_BUH_UBP"));
    set("<NAME_BUH_UBP>", signature(o.ZR_Buch_FIO, "NAME_BUH", "N_BUH", "NAME_BUH_UBP"));

    // --- the payer and the recipient --------------------------------------------------------
    const Found payer =
        byKey(db,
              QStringLiteral(
                  "SELECT org, mn_ok, inn, kpp, kod_bp, kod_tofk FROM bankrekb WHERE c_tab = ?"),
              zr["UBP_PAY"].integer());
    set("<NAME_UBP_PAY>", blanked(text(payer, "org")));
    set("<NAME_TOFK>", blanked(text(payer, "mn_ok")));
    set("<INN_UBP>", text(payer, "inn"));
    set("<KPP_UBP>", text(payer, "kpp"));
    set("<KOD_UBP_PAY>", o.ZR_Pl_Kod_SR ? QString() : text(payer, "kod_bp"));
    set("<KOD_TOFK>", text(payer, "kod_tofk"));
    const Found rcp = byKey(
        db, QStringLiteral("SELECT org, inn, kpp, lnrs, nrs, c_bank FROM bankrekb WHERE c_tab = ?"),
        zr["ID_RCP"].integer());
    // The bank hangs on the recipient's row, so no recipient means no bank and no query. The
    // settlement account <BS_RCP> is printed only when the bank is found, while <LS_UBP_RCP> does
    // not depend on it.
    const Found bank =
        rcp ? byKey(db, QStringLiteral("SELECT korsch, bik, im FROM table_bank WHERE c_tab = ?"),
                    (*rcp)[0]["c_bank"].integer())
            : std::nullopt;
    set("<NAME_RCP>", blanked(text(rcp, "org")));
    set("<INN_RCP>", text(rcp, "inn"));
    set("<KPP_RCP>", text(rcp, "kpp"));
    set("<LS_UBP_RCP>", text(rcp, "lnrs"));
    set("<KS_BIC_RCP>", text(bank, "korsch"));
    set("<BS_RCP>", bank ? text(rcp, "nrs") : QString());
    set("<BIC_RCP>", text(bank, "bik"));
    set("<NAME_BIC_RCP>", blanked(text(bank, "im")));

    // --- section 2: the basis documents ----------------------------------------------------
    const auto basis = db.query(
        u"SELECT VID_OSN, NOM_OSN, DATE_OSN, OSN FROM ZR_DocumTableDokumOsn WHERE ID_ZR_Docum = ? "
        u"ORDER BY Num_Sort, VID_OSN, NOM_OSN, DATE_OSN, OSN",
        {in.request});
    // The first document uses tags without a number and the next ones count from 1, so three
    // documents fill <OSN>, <OSN1> and <OSN2>.
    const auto basisTags = [&](int k, const QString& vid, const QString& nom, const QDate& date,
                               const QString& osn) {
        const QString n = k == 0 ? QString() : QString::number(k);
        f.tags.emplace_back(QStringLiteral("<VID_OSN%1>").arg(n), vid);
        f.tags.emplace_back(QStringLiteral("<NOM_OSN%1>").arg(n), nom);
        f.tags.emplace_back(QStringLiteral("<DATE_OSN%1>").arg(n), dateText(date));
        f.tags.emplace_back(QStringLiteral("<OSN%1>").arg(n), osn);
    };
    // The list of basis documents takes precedence over the basis fields of the header, which are
    // used when the list gives no rows.
    if (basis && !basis->empty()) {
        int k = 0;
        for (const db::Row& r : *basis) {
            basisTags(k++, r["VID_OSN"].text().trimmed(), r["NOM_OSN"].text().trimmed(),
                      r["DATE_OSN"].date(), r["OSN"].text().trimmed());
        }
        f.basisCount = k;
        f.section2Empty = false;
    } else {
        basisTags(0, field("VID_OSN"), field("NOM_OSN"), zr["DATE_OSN"].date(), field("OSN"));
        f.tags.emplace_back(QStringLiteral("<VID_OSN1>"), QString());
        f.tags.emplace_back(QStringLiteral("<NOM_OSN1>"), QString());
        f.tags.emplace_back(QStringLiteral("<DATE_OSN1>"), QString());
        f.tags.emplace_back(QStringLiteral("<OSN1>"), QString());
        // The header's basis counts as one document even when blank, so its row stays unless the
        // whole section is cut.
        f.basisCount = 1;
        f.section2Empty = headerBasisEmpty;
    }

    // --- section 4: the tax requisites ------------------------------------------------------
    const QString status = codeName(db, "101", field("PAYSTATUS"));
    const QString ground = codeName(db, "106", field("OSN_PL"));
    const QString type = codeName(db, "110", field("TYPE_PL"));
    f.section4Empty = status.isEmpty() && field("KDOH").isEmpty() && ground.isEmpty() &&
                      field("OKATO").isEmpty() && field("NAL_PER").isEmpty() &&
                      field("DATE_DOK").isEmpty() && type.isEmpty();
    set("<PAYSTATUS>", o.ZR_4_Raz_Full ? status : field("PAYSTATUS"));
    set("<OSN_PL>", o.ZR_4_Raz_Full ? ground : field("OSN_PL"));
    set("<TYPE_PL>", o.ZR_4_Raz_Full ? type : field("TYPE_PL"));
    set("<KDOH>", field("KDOH"));
    set("<OKATO>", field("OKATO"));
    set("<NAL_PER>", field("NAL_PER"));
    set("<NOM_DOK>", field("NOM_DOK"));
    set("<DATE_DOK>", field("DATE_DOK"));

    // Comes last because it depends on the template, both section flags, the basis count and the
    // number of lines.
    f.cuts = requestCuts(f.layout.number, o.ZR_Table_Del, f.section2Empty, f.section4Empty,
                         f.basisCount, int(f.lines.size()));
    return f;
}

// The order matters: folders and tags are set and the table is filled before the export, and the
// rows are cut between the export and the save. False tells the caller that the print failed; an
// export that yields no workbook returns true, as its message has already been shown.
bool printRequestForm(shell::Session& session, const RequestPrintForm& form,
                      const SchedulePrintFolders& folders) {
    db::Database& db = session.database();
    shell::CExportTableToExcel excel(db, form.layout.file, shell::XValue(session.odate.GetDate()));
    setFolders(excel, folders);
    for (const auto& [tag, value] : form.tags) {
        excel.Set_Teg_Param(tag, value);
    }
    // The column count must equal the number of cells computeRequestPrint() puts in each line.
    shell::PrintCursor table(db, QStringLiteral("zr_print_"), shell::PrintCursor::textColumns(11));
    for (const QStringList& l : form.lines) {
        db::Args values;
        for (const QString& v : l) {
            values.push_back(db::Value(v));
        }
        if (!table.add(values)) {
            return false;  // a line left out would print a wrong request
        }
    }
    // The zero text stands in the cells as the options made it.
    excel.SetEnableNull(false);
    const shell::ExcelResult r = excel.ExportTablesToExel(table.name(), true, true);
    if (!r || !r.workbook) {
        return true;  // the engine has told why
    }
    // The ranges are numbered for the template with all its sections in place, so they are applied
    // in one go to the filled first sheet.
    shell::cutRows(excel, 1, form.cuts);
    return bool(excel.SaveAndShow());
}

// The options are the caller's and are not loaded here. Settings asks the caller to show the print
// options instead of printing, and Cancelled covers both a closed list and a missing chooser.
RequestPrintResult printRequest(shell::Session& session, const RequestPrintInput& input,
                                const RequestPrintOptions& options, const ChooseRequestForm& choose,
                                const SchedulePrintFolders& folders) {
    const QString current = session.oorg.GetParamAdmins(kRequestFormKey, QStringLiteral("1"));
    const std::optional<QString> chosen =
        choose ? choose(requestFormEntries(), current) : std::nullopt;
    if (!chosen) {
        return RequestPrintResult::Cancelled;
    }
    const QString entry = chosen->trimmed();
    // Checked before anything is computed, since this entry stands for no template and would
    // otherwise end as Failed.
    if (entry == kRequestSettingsEntry) {
        return RequestPrintResult::Settings;
    }
    const std::optional<RequestPrintForm> form =
        computeRequestPrint(session, input, entry, options);
    if (!form) {
        return RequestPrintResult::Failed;
    }
    // The choice is remembered once the form has been computed, so a cancelled list, the settings
    // entry or a failed computation leaves the previous one preselected. A print that fails
    // afterwards does not undo it.
    session.oorg.SetParamAdmins(kRequestFormKey, entry);
    return printRequestForm(session, *form, folders) ? RequestPrintResult::Printed
                                                     : RequestPrintResult::Failed;
}

}  // namespace vorn::treasury
