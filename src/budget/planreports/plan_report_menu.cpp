/*
 * Offers the reports of a plan kind and turns the user's choice back into a report entry. One
 * constant table feeds both directions: the list filters it by kind and fills the captions, and
 * the lookup searches a caption-free copy of it. The link between them is the code, which goes out
 * with a leading blank, returns in the dialog's result and is trimmed before it is compared. The
 * same kind must be given when the dialog is made and when its result is read, because the kinds
 * share codes.
 */
#include "budget/planreports/plan_report_menu.h"

namespace vorn::budget {

namespace {

using B = PlanReportBuilder;

// A caption names the working year as {Y}, the working date as {D}, the export's subject as
// {L} and the publishing site as {S}.
struct Declared {
    // Compared exactly and with case, so "r" finds no report.
    const char* kind;
    const char* code;
    // UTF-8 text, unlike kind and code, which are plain Latin characters and are read as Latin-1.
    // A caption without placeholders passes through unchanged.
    const char* caption;
    B builder;
    // Only copied into the entry here; nothing in the menu divides an amount.
    bool thousands;
};

// clang-format off
const Declared kDeclared[] = {
    {"D", "1", "Бюджетная роспись по доходам местного бюджета", B::CommonIncome, false},
    {"D", "2", "Бюджетная роспись по доходам местного бюджета с уточнениями", B::CommonIncome, false},
    {"D", "3", "Кассовый план по доходам местного бюджета", B::CommonIncome, true},
    {"D", "4", "Кассовый план по доходам v2", B::ForPrint, true},
    {"D", "5", "Кассовый план по доходам (помесячный)", B::ForPrint, true},
    {"D", "6", "Электронный Бюджет. Справочник используемых доходов", B::ForPrint, false},
    {"D", "7", "Электронный Бюджет. Реестр доходов на {D} ", B::ForPrint, true},
    {"D", "8", "Реестр доходов (расширенный) на {D} ", B::ForPrint, true},

    {"I", "1", "Бюджетная роспись по источникам финансирования дефицита местного бюджета", B::Own, false},
    {"I", "2", "Бюджетная роспись по источникам финансирования дефицита местного бюджета с уточнениями", B::CommonIncome, false},
    {"I", "3", "Кассовый план по источникам финансирования дефицита местного бюджета", B::Own, true},
    {"I", "4", "Сводная бюджетная роспись источников финансирования дефицита бюджета на текущий финансовый год и плановый период", B::Own, true},
    {"I", "5", "Роспись источников финансирования дефицита бюджета на текущий финансовый год и плановый период", B::ForPrint, true},
    {"I", "6", "Кассовый план по источникам финансирования дефицита местного бюджета (помесячный)", B::ForPrint, true},

    {"R", "1", "Бюджетная роспись по расходам за год по разделам", B::Own, false},
    {"R", "12", "Бюджетная роспись по расходам за год по разделам с типами средств", B::Own, false},
    {"R", "2", "Бюджетная роспись по расходам за год по КОСГУ", B::Own, false},
    {"R", "10", "Бюджетная роспись по расходам с уточнениями по разделам", B::Own, false},
    {"R", "3", "Бюджетная роспись по расходам с уточнениями по КОСГУ", B::Own, false},
    {"R", "18", "Бюджетная роспись по группам и подгруппам видов расходов", B::ForPrint, true},
    {"R", "4", "Карточка учета лимитов бюджетных обязательств (Ф-0504062)", B::Own, false},
    {"R", "5", "Кассовый план по расходам поквартально в разрезе КОСГУ", B::Own, true},
    {"R", "39", "Кассовый план по расходам (помесячный)", B::ForPrint2, true},
    {"R", "21", "Сводный кассовый план по расходам (поквартально)", B::ForPrint, false},
    {"R", "6", "Лимиты бюджетных обязательств на год", B::Own, true},
    {"R", "15", "Лимиты бюджетных обязательств на год (под новые целевые статьи)", B::Own, true},
    {"R", "41", "Лимиты бюджетных обязательств на текущий год и плановый период (по организациям)", B::ForPrint2, true},
    {"R", "7", "Роспись расходов бюджета на текущий год и плановый период по разделам и КОСГУ вар.1", B::Own, true},
    {"R", "13", "Роспись расходов бюджета на текущий год и плановый период по разделам и КОСГУ вар.2", B::Own, true},
    {"R", "11", "Роспись расходов бюджета по кварталам в разрезе разделов и КОСГУ", B::Own, true},
    {"R", "8", "Сводная бюджетная роспись расходов бюджета на текущий год и плановый период вар.1", B::Own, false},
    {"R", "22", "Сводная бюджетная роспись расходов бюджета на текущий год и плановый период вар.2", B::ForPrint, true},
    {"R", "23", "Сводная бюджетная роспись расходов по группам и подгруппам видов расходов вар.3", B::ForPrint, true},
    {"R", "9", "Сводное УВЕДОМЛЕНИЕ о бюджетных ассигнованиях", B::Own, false},
    {"R", "14", "Бюджетная смета на {Y} год", B::Own, true},
    {"R", "16", "Бюджетная смета на {Y} год (Ф-0501012) по КОСГУ", B::ForPrint, true},
    {"R", "24", "Бюджетная смета на {Y} год (Ф-0501012) по видам расходов", B::ForPrint, true},
    {"R", "26", "Бюджетная смета на {Y} год (Ф-0501012) в ред. МФ РФ от 30.09.2016", B::ForPrint, true},
    {"R", "31", "Бюджетная смета на {Y} год и плановый период (Ф-0501012) от 14.02.2018", B::ForPrint2, true},
    {"R", "36", "Бюджетная смета на {Y} год и плановый период (Ф-0501012) от 14.02.2018 на {D} ", B::ForPrint2, true},
    {"R", "44", "Бюджетная смета на {Y} год и плановый период (Ф-0501012) от 14.02.2018 на {D} (ЛЮРД)", B::ForPrint2, true},
    {"R", "29", "Бюджетная смета на {Y} год (Ф-0501012) в ред. МФ РФ от 30.09.2016 на {D} ", B::ForPrint, true},
    {"R", "30", "Выгрузка {L}{Y} год на {D} на {S}", B::ForPrint, false},
    {"R", "17", "Бюджетная смета на {Y} год. Изменение (Ф-0501013)", B::ForPrint, true},
    {"R", "25", "Бюджетная смета на {Y} год. Изменение (Ф-0501013) с типом средств", B::ForPrint, true},
    {"R", "27", "Бюджетная смета на {Y} год. Изменение (Ф-0501013) в ред. МФ РФ от 30.09.2016", B::ForPrint, true},
    {"R", "32", "Бюджетная смета на {Y} год. Изменение (Ф-0501013) в ред. МФ РФ от 14.02.2018", B::ForPrint2, true},
    {"R", "28", "Бюджетная смета на {Y} год. Изменение (Ф-произвольная) v1", B::ForPrint, true},
    {"R", "19", "Бюджетная смета на {D} ", B::ForPrint, true},
    {"R", "20", "Уточненная бюджетная смета на {Y} год (Ф-0501012)", B::Own, true},
    {"R", "33", "Ведомственная структура расходов на {Y} год. и плановый период", B::ForPrint2, true},
    {"R", "34", "Распределение бюджетных ассигнований на {Y} год. и плановый период", B::ForPrint2, true},
    {"R", "35", "Распределение бюджетных ассигнований по целевым статьям на {Y} год. и плановый период", B::ForPrint2, true},
    {"R", "37", "Электронный Бюджет. Сводная Бюджетная роспись по расходам", B::ForPrint2, false},
    {"R", "38", "Электронный Бюджет. Кассовое исполнение по расходам", B::ForPrint2, false},
    {"R", "40", "Электронный Бюджет. Бюджетные обязательства на отчетную дату", B::ForPrint2, false},
    {"R", "42", "Электронный Бюджет. Межбюджетные трансферты", B::ForPrint2, false},
    {"R", "43", "Электронный Бюджет. Распределение БА", B::ForPrint2, true},
};
// clang-format on

QString captionOf(const Declared& d, const PlanMenuContext& c) {
    // Reading the caption as Latin-1, as is done for the code, would break its Cyrillic letters.
    QString text = QString::fromUtf8(d.caption);
    // The year is padded to four digits, so 2024 stays as it is and an unset year 0 prints as
    // "0000".
    text.replace(QStringLiteral("{Y}"),
                 QString::number(c.year).rightJustified(4, QLatin1Char('0')));
    // An invalid date gives an empty string, which leaves the caption's words around it in place.
    text.replace(QStringLiteral("{D}"), c.date.toString(QStringLiteral("dd.MM.yyyy")));
    // Both wordings end with a blank, and the caption has {L}{Y} with nothing between. With limits
    // on and the year 2024 it therefore begins "Выгрузка лимитов за 2024 год"; a wording without
    // that blank would run into the year.
    text.replace(QStringLiteral("{L}"),
                 c.limits ? QStringLiteral("лимитов за ") : QStringLiteral("бюджетной сметы за "));
    // Replaced last, so braces that happen to occur in the site name are not taken for another
    // placeholder.
    text.replace(QStringLiteral("{S}"), c.siteName);
    return text;
}

}  // namespace

// Gives each builder a fixed text. The switch has no default branch, so a compiler can warn when a
// new builder is added without its name.
QString builderName(PlanReportBuilder b) {
    switch (b) {
        case B::Own:
            return QStringLiteral("own");
        case B::CommonIncome:
            return QStringLiteral("common income and sources");
        case B::ForPrint:
            return QStringLiteral("for_print");
        case B::ForPrint2:
            return QStringLiteral("for_print2");
    }
    // Reached only by a value outside the four enumerators, which gets an empty string.
    return {};
}

// Hands out a reference to a list that lives until the program ends, so callers may keep it.
// Captions are left out because they depend on the year, date and window of the moment.
const std::vector<PlanReportEntry>& planReports() {
    // Built on the first call only; the language makes this initialisation happen once even when
    // several threads arrive together.
    static const std::vector<PlanReportEntry> all = [] {
        std::vector<PlanReportEntry> v;
        for (const Declared& d : kDeclared) {
            v.push_back(
                {QString::fromLatin1(d.kind), QString::fromLatin1(d.code), d.builder, d.thousands});
        }
        return v;
    }();
    return all;
}

// Walks the whole table on every call, because the captions must carry the year and date of the
// given context. Rows keep the table's order, which need not be that of the codes: for expenditure
// "12" stands between "1" and "2".
std::vector<PlanMenuRow> planReportMenu(const QString& kind, const PlanMenuContext& context) {
    std::vector<PlanMenuRow> rows;
    for (const Declared& d : kDeclared) {
        if (kind == QLatin1String(d.kind)) {
            // The blanks belong to the stored row: code "12" becomes " 12". Whoever compares such
            // a code with the table must trim it first, as planReport does.
            rows.push_back({QLatin1Char(' ') + QString::fromLatin1(d.code),
                            QStringLiteral("     ") + captionOf(d, context)});
        }
    }
    return rows;
}

// Trims the code but not the kind: "R" with " 12" finds report 12, while "R " finds nothing. The
// entry is returned as a copy.
std::optional<PlanReportEntry> planReport(const QString& kind, const QString& code) {
    const QString c = code.trimmed();
    for (const PlanReportEntry& e : planReports()) {
        if (e.kind == kind && e.code == c) {
            return e;
        }
    }
    return std::nullopt;
}

// Puts the rows of planReportMenu into the two-column array the dialog takes, code first and
// caption second. An unknown kind gives a dialog with no rows.
grids::form_select_any_arr planReportChooser(const QString& kind, const PlanMenuContext& context,
                                             std::optional<QPoint> at) {
    grids::SelectArray rows;
    for (const PlanMenuRow& r : planReportMenu(kind, context)) {
        rows.push_back({r.code, r.caption});
    }
    // The window holds the caption column whole and the 44 rows of expenditure in one view.
    const grids::XValue top = at ? grids::XValue(at->y()) : grids::XValue();
    // Without a given place both coordinates stay default values, not zero, since zero would be a
    // real position.
    const grids::XValue left = at ? grids::XValue(at->x()) : grids::XValue();
    // The vertical coordinate goes before the horizontal one, the reverse of the usual x, y order.
    // The rows are moved into the dialog and must not be used afterwards.
    return grids::form_select_any_arr(top, left, std::move(rows), 2, QStringLiteral("0,700"),
                                      QStringLiteral("1"), 640, 740);
}

// Needs the kind the dialog was made for. With another kind the same code could name a different
// report: "4" is an income cash plan under D and a limits card under R.
std::optional<PlanReportEntry> chosenReport(const QString& kind,
                                            const grids::SelectAnyArrResult& result) {
    // The flag is tested before the code is read, so a text left in the result of a cancelled
    // dialog cannot start a report.
    if (!result.m_Flag_SelectAny) {
        return std::nullopt;
    }
    // The code comes back with the blank it was listed with, and planReport takes it off. A text
    // that names no report gives nothing, as a cancel does.
    return planReport(kind, result.m_String_SelectAny);
}

}  // namespace vorn::budget
