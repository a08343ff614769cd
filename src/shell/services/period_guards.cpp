#include "shell/services/period_guards.h"

#include "platform/ui/ui.h"
#include "shell/services/checked_names.h"
#include "shell/services/public_vars.h"
#include "shell/services/year_fill.h"

#include <array>

namespace vorn::shell {
namespace {

// The closed-period date as the settings keep it: day.month.year with four or two digits.
QDate closedDateOf(const QString& text) {
    QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid()) {
        d = QDate::fromString(t, QStringLiteral("dd.MM.yy"));
        if (d.isValid() && d.year() < 2000) {
            d = d.addYears(100);
        }
    }
    return d;
}

}  // namespace

bool PeriodGuards::CheckDateClosePeriod(const QDate& date) {
    QDate closed = closedDateOf(parameters_.parameter(QStringLiteral("date_close_period"),
                                                      QStringLiteral("01.01.2001"), vars_.m_kodorg,
                                                      std::nullopt));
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
        open = YearFill(db_).offer(y, ui_);
    }
    return open;
}

bool PeriodGuards::UseInTables() {
    parameters_.parameter(QStringLiteral("terminal_server"), QStringLiteral("0"), std::nullopt,
                          std::nullopt);
    return true;
}

}  // namespace vorn::shell
