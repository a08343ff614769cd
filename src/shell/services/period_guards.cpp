/*
 * Checks the conditions under which records may be changed: a working organisation is chosen, the
 * date lies after the closed period, and the year's code tables are filled. The date checks all
 * end in CheckDateAgainst, whether they start from a date or from a document's counter. A check
 * that fails tells the user why and returns false, except that the year check can be asked to stay
 * quiet. The organisation and the default year come from the shared public variables, so the
 * answers follow the user's current choice.
 */
#include "shell/services/period_guards.h"

#include "platform/ui/ui.h"
#include "shell/services/checked_names.h"
#include "shell/services/cls_date.h"
#include "shell/services/public_vars.h"
#include "shell/services/year_fill.h"

#include <array>

namespace vorn::shell {
namespace {

const QString kClosedPeriod = QStringLiteral("date_close_period");

// 1 January 2001, the closed-period date of an organisation that never set one.
QDate firstOpenYearStart() {
    return QDate(2001, 1, 1);
}

}  // namespace

bool PeriodGuards::organisationChosen(int organisation, ui::Ui& ui) {
    if (organisation > 0) {
        return true;
    }
    ui.messageBox(
        QStringLiteral("Не выбрана рабочая организация. Выберите организацию, в которой "
                       "ведется учет (поле \"Организация:\" над окнами или \"Сервис - Настройка "
                       "организаций\"), и повторите."),
        ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
    return false;
}

bool PeriodGuards::CheckOrganisationChosen() {
    return organisationChosen(vars_.m_kodorg, ui_);
}

QDate PeriodGuards::closedDateOf(const QString& text) {
    // Stored as the program's short date text (31/03/24); older rows hold day.month.year
    // with points and two or four digits of the year, and are read as they were meant.
    return shortDateFromText(text);
}

// Asking may write: when the organisation has no closed date yet, the store keeps the default
// given here.
QDate PeriodGuards::ClosedPeriodDate() {
    return closedDateOf(parameters_.parameter(kClosedPeriod, shortDateText(firstOpenYearStart()),
                                              vars_.m_kodorg, std::nullopt));
}

// Gives the same default as ClosedPeriodDate but leaves the store untouched.
QDate PeriodGuards::StoredClosedPeriodDate() {
    const auto stored = parameters_.storedParameter(kClosedPeriod, vars_.m_kodorg, std::nullopt);
    return stored ? closedDateOf(*stored) : firstOpenYearStart();
}

bool PeriodGuards::CheckDateClosePeriod(const QDate& date) {
    return CheckDateAgainst(date, ClosedPeriodDate());
}

// The closed date itself is still closed: with 31 March, 31 March is refused and 1 April passes.
// When the closed date is unreadable, any valid date passes.
bool PeriodGuards::CheckDateAgainst(const QDate& date, const QDate& closed) {
    // The empty date comes before every date.
    bool inClosed = !date.isValid() || (closed.isValid() && date <= closed);
    if (!inClosed) {
        return true;
    }
    ui_.messageBox(QStringLiteral("Дата ") + date.toString(QStringLiteral("dd.MM.yyyy")) +
                       QStringLiteral(" находится в заблокированном периоде.\r\r"
                                      "Для изменения информации обратитесь к Администратору "
                                      "Системы."),
                   ui::kOk | ui::kIconInformation, QStringLiteral(" Информация"));
    return false;
}

// A counter with no document leaves the date empty, which counts as closed, so an unknown document
// is refused.
bool PeriodGuards::CheckDateClosePeriod(std::int64_t counter) {
    QDate date;
    {
        if (auto v =
                db_.scalar(u"SELECT datdok FROM documents WHERE counter = ? LIMIT 1", {counter})) {
            date = v->date();
        }
    }
    return CheckDateClosePeriod(date);
}

bool PeriodGuards::CheckOpenYear(std::optional<int> year, bool quiet) {
    int y = year.value_or(vars_.m_year);
    auto countOf = [&](QStringView sql) {
        auto v = db_.scalar(sql, {y});
        return v ? v->integer() : 0;
    };
    // The limit stops the count early, since just the threshold of 50 matters: 49 rows fail, and
    // 60 rows are counted as 55 and pass. Both tables must reach it, and the second is not read
    // when the first falls short.
    bool open = countOf(
                    u"SELECT count(*) FROM (SELECT 1 FROM schetab WHERE fl_year = ? "
                    u"ORDER BY c_tab LIMIT 55)") >= 50 &&
                countOf(
                    u"SELECT count(*) FROM (SELECT 1 FROM korschb WHERE fl_year = ? "
                    u"ORDER BY c_tab LIMIT 55)") >= 50;
    if (!open && !quiet) {
        ui_.messageBox(QStringLiteral("Заполните справочники КБК на текущий год.\r\r"
                                      "Отчеты / Дополнительные формы / !!! Заполнение КБК на "
                                      "текущий год ..."),
                       ui::kOk | ui::kIconInformation, QStringLiteral(" Ошибка"));
        // The outcome of the offer replaces the failed check, so the caller may go on at once if
        // it succeeds.
        open = YearFill(db_).offer(y, ui_);
    }
    return open;
}

// The value read is not used and the answer is always true; the call matters because the store
// keeps the default "0" when it has no value.
bool PeriodGuards::UseInTables() {
    parameters_.parameter(QStringLiteral("terminal_server"), QStringLiteral("0"), std::nullopt,
                          std::nullopt);
    return true;
}

}  // namespace vorn::shell
