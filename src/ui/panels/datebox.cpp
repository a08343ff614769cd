/*
 * Keeps a typed date as three numbers and a masked text, and brings the two into step.
 * m_updatedate goes from text to parts, corrects them and, where needed, calls m_settext to write
 * the text back; m_dgetdate runs it before building the date. Asking for the date can therefore
 * change the text and call the m_corrected hook.
 */
#include "ui/panels/datebox.h"

#include "shell/services/date_entry.h"

#include <algorithm>

namespace vorn::panels {
namespace {

int daysOf(int month, int year) {
    return month >= 1 && month <= 12 && year >= 100 ? shell::daysInMonth(month, year) : 0;
}

// Two blanks stand for a missing part, so the dots keep their places in the mask.
QString partText(int part) {
    return part > 0 ? QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'))
                    : QStringLiteral("  ");
}

}  // namespace

bool DateBoxState::m_updatedate(bool bNotUpdate) {
    int yearDigits = 0;
    if (!bNotUpdate) {
        if (text.trimmed().isEmpty()) {
            m_idd = m_imm = m_iyy = 0;
        } else {
            const shell::TypedParts p = shell::readTypedParts(text);
            m_idd = p.day;
            m_imm = p.month;
            m_iyy = p.year;
            yearDigits = p.yearDigits;
        }
    }
    // An unfinished date is left as typed, even if a part that is there is out of range.
    if (incomplete()) {
        return true;
    }
    bool rewrite = false;
    // Kept for the hook, because m_settext overwrites the text.
    const QString typed = text;
    if (m_idd > 31) {
        m_idd = 31;
        rewrite = true;
    }
    if (m_imm > 12) {
        m_imm = 12;
        rewrite = true;
    }
    // A year typed short stands for its century and may stay so in the text; one typed with
    // more digits that is not used as it stands (before 1760, or three digits) would leave
    // the text showing another year than the date, so it is written as the year used.
    const int typedYear = m_iyy;
    m_iyy = shell::completeYear(m_iyy);
    if (yearDigits > 2 && m_iyy != typedYear) {
        rewrite = true;
    }
    // The year has to be completed first: daysOf gives 0 for a year below 100, and the length of
    // February depends on it. 45.13.2023 becomes 31.12.2023, and 31.02.2023 becomes 28.02.2023.
    const int last = daysOf(m_imm, m_iyy);
    if (m_idd > 28 && m_idd > last) {
        m_idd = last;
        rewrite = true;
    }
    if (rewrite) {
        m_settext();
        if (m_corrected && !bNotUpdate) {
            m_corrected(typed, QDate(m_iyy, m_imm, m_idd));
        }
    }
    return true;
}

QDate DateBoxState::m_dgetdate() {
    m_updatedate();
    return incomplete() ? QDate() : QDate(m_iyy, m_imm, m_idd);
}

bool DateBoxState::m_settext(const XValue& oText, const XValue& iMM, const XValue& iYY) {
    if (oText.isDate()) {
        const QDate d = oText.date();
        m_idd = d.isValid() ? d.day() : 0;
        m_imm = d.isValid() ? d.month() : 0;
        m_iyy = d.isValid() ? d.year() : 0;
    } else if (isNumeric(oText) && isNumeric(iMM) && isNumeric(iYY)) {
        const int day = int(oText.number());
        const int month = int(iMM.number());
        const int year = int(iYY.number());
        m_idd = day >= 1 && day <= 31 ? day : 0;
        m_imm = month >= 1 && month <= 12 ? month : 0;
        m_iyy = year >= 100 ? year : 0;
        // 31, 2, 2023 gives day 28. When the month or year is missing daysOf gives 0, so the day
        // becomes missing with it.
        m_idd = std::min(m_idd, daysOf(m_imm, m_iyy));
    } else if (!oText.isMissing() && !oText.isLogical()) {
        return false;
    }
    text = partText(m_idd) + QLatin1Char('.') + partText(m_imm) + QLatin1Char('.') +
           (m_iyy >= 100 ? QString::number(m_iyy) : QStringLiteral("    "));
    return true;
}

int DateBoxState::m_igetmaxday(const XValue& _iMM, const XValue& _iYY) const {
    if (_iMM.isMissing()) {
        return daysOf(m_imm, m_iyy);
    }
    if (_iMM.isDate()) {
        return _iMM.date().isValid() ? daysOf(_iMM.date().month(), _iMM.date().year()) : 0;
    }
    if (!isNumeric(_iMM) || !isNumeric(_iYY)) {
        return 0;
    }
    return daysOf(int(_iMM.number()), int(_iYY.number()));
}

}  // namespace vorn::panels
