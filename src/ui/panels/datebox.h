#pragma once

// The older date field datebox (of the panel paneldate) as its logic: three parts, day,
// month and year, read from a text with a fixed mask dd.mm.yyyy each time the date is asked
// for. A day or month out of its range is corrected to the nearest valid one instead of
// being refused, and a day past the end of its month becomes the month's last day. The
// date exists only while all three parts are there.

#include "ui/panels/panel_values.h"

#include <QDate>
#include <QString>

#include <functional>

namespace vorn::panels {

class DateBoxState {
public:
    int m_idd = 0;  // day; 0 is missing
    int m_imm = 0;  // month
    int m_iyy = 0;  // year

    // The box's text, as the user has typed it or the field has written it.
    QString text;
    // The host's hook, given a typed text that named no existing date and the date the box
    // put in its place, to tell the user so; without it the correction goes without a word.
    std::function<void(const QString& typed, const QDate& put)> m_corrected;

    // Reads the parts from the text (unless bNotUpdate) and corrects them; a corrected part
    // writes the text anew, and so does a year typed with more than two digits that is not used
    // as typed; a year typed short and completed does not. True.
    bool m_updatedate(bool bNotUpdate = false);
    // The date of the parts once read and corrected; the empty date while one is missing.
    QDate m_dgetdate();
    // Sets the parts from a date, or from day, month and year numbers (each out of its range
    // is missing; a year below 100 too), and writes the text; nothing or a logical rewrites
    // the text from the parts as they are. False for anything else, which changes nothing.
    bool m_settext(const XValue& oText = {}, const XValue& iMM = {}, const XValue& iYY = {});
    // The days of a month: of the box's month and year without arguments, of a date's, or of
    // a month 1 to 12 of a year from 100; 0 for anything else.
    int m_igetmaxday(const XValue& _iMM = {}, const XValue& _iYY = {}) const;
    // A part is missing: the box takes its colour for an incomplete date.
    bool incomplete() const { return m_idd == 0 || m_imm == 0 || m_iyy == 0; }
    // Some part is typed and another missing: a date begun, not an empty box.
    bool typedInPart() const { return incomplete() && (m_idd != 0 || m_imm != 0 || m_iyy != 0); }
};

}  // namespace vorn::panels
