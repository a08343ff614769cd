#include "ui/panels/tmp_date_dialog.h"

#include "ui/panels/ad_main_functions.h"

namespace vorn::panels {
namespace {

bool aDate(const XValue& v) {
    return v.isDate() && v.date().isValid();
}

}  // namespace

const QStringList& DateDialogState::months() {
    static const QStringList m = {
        QStringLiteral("01 Январь"),  QStringLiteral("02 Февраль"), QStringLiteral("03 Март"),
        QStringLiteral("04 Апрель"),  QStringLiteral("05 Май"),     QStringLiteral("06 Июнь"),
        QStringLiteral("07 Июль"),    QStringLiteral("08 Август"),  QStringLiteral("09 Сентябрь"),
        QStringLiteral("10 Октябрь"), QStringLiteral("11 Ноябрь"),  QStringLiteral("12 Декабрь"),
    };
    return m;
}

const QStringList& DateDialogState::weekDays() {
    static const QStringList d = {
        QStringLiteral("ПН"), QStringLiteral("ВТ"), QStringLiteral("СР"), QStringLiteral("ЧТ"),
        QStringLiteral("ПТ"), QStringLiteral("СБ"), QStringLiteral("ВС"),
    };
    return d;
}

DateDialogState::DateDialogState(ad_main_functions& ad_main_functions1, const XValue& _dDate,
                                 const XValue& _dToDay) {
    m_dtoday = aDate(_dToDay) ? _dToDay.date() : ad_main_functions1.get_date();
    grid.m_ddate = aDate(_dDate) ? _dDate.date() : m_dtoday;
    grid.m_update(true);
    todayCaption_ = ad_main_functions1.convert_date_to_str(
        m_dtoday, QStringLiteral("Сегодня - <dd>.<mm>.<yyyy>"));
}

void DateDialogState::m_close(const XValue& _lSetDate) {
    if (_lSetDate.isLogical()) {
        if (_lSetDate.logical()) {
            grid.m_update();
            G_Interface_Date_Dialog_Return = grid.m_ddate;
        } else {
            G_Interface_Date_Dialog_Return = QString();
        }
    }
    closed_ = true;
}

void DateDialogState::clickCell(int cell) {
    grid.press(cell);
    m_close(true);
}

void DateDialogState::clickToday() {
    grid.m_ddate = m_dtoday;
    grid.m_update(true);
    m_close(true);
}

}  // namespace vorn::panels
