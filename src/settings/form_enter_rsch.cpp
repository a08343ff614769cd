/*
 * Holds the values of one account while they are edited: three free texts and two choices kept as
 * row numbers of fixed lists. Codes are turned into rows on construction and back into codes by
 * cmdSave, with blanks ignored both ways, while the labels are worked out from the chosen row on
 * each call.
 */
#include "settings/form_enter_rsch.h"

namespace vorn::settings {

namespace {

// Blanks are dropped on both sides, so a given "R" finds the listed " R" and yields row 0. The
// case must match, and an empty or unknown code yields nothing.
std::optional<int> rowOf(const std::vector<form_enter_rsch::Choice>& rows, const QString& code) {
    const QString wanted = QString(code).remove(QLatin1Char(' '));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (QString(rows[i].code).remove(QLatin1Char(' ')) == wanted) {
            return int(i);
        }
    }
    return std::nullopt;
}

// Strips the leading blanks that indent the text in the list; no row gives an empty label.
QString descriptionOf(const std::vector<form_enter_rsch::Choice>& rows, std::optional<int> row) {
    if (!row) {
        return {};
    }
    QString text = rows[std::size_t(*row)].description;
    while (text.startsWith(QLatin1Char(' '))) {
        text.remove(0, 1);
    }
    return text;
}

QString codeOf(const std::vector<form_enter_rsch::Choice>& rows, std::optional<int> row) {
    return row ? QString(rows[std::size_t(*row)].code).remove(QLatin1Char(' ')) : QString();
}

// Turns any number outside the list, such as the -1 of a combo box without a choice, into no row.
// The two functions above index without a test and rely on this.
std::optional<int> checkedRow(const std::vector<form_enter_rsch::Choice>& rows, int row) {
    if (row < 0 || row >= int(rows.size())) {
        return std::nullopt;
    }
    return row;
}

}  // namespace

const std::vector<form_enter_rsch::Choice>& form_enter_rsch::typeRows() {
    // The row order is part of the contract: chooseType takes a position in this list, so 1 means
    // " L".
    static const std::vector<Choice> rows = {
        {QStringLiteral(" R"), QStringLiteral("  расчетный счет")},
        {QStringLiteral(" L"), QStringLiteral("  лицевой счет")},
    };
    return rows;
}

const std::vector<form_enter_rsch::Choice>& form_enter_rsch::signRows() {
    static const std::vector<Choice> rows = {
        {QStringLiteral(" Б"), QStringLiteral("  бюджетный счет")},
        {QStringLiteral(" П"), QStringLiteral("  счет предпринимательской")},
    };
    return rows;
}

// An unknown code leaves its list without a chosen row, and cmdSave then returns an empty code
// unless a row is chosen.
form_enter_rsch::form_enter_rsch(const RschValues& values)
    : txtRsch(values.m_call_form_enter_rsch_rsch),
      txtIm(values.m_call_form_enter_rsch_im),
      txtImOrg(values.m_call_form_enter_rsch_imorg),
      typeRow_(rowOf(typeRows(), values.m_call_form_enter_rsch_typesch)),
      signRow_(rowOf(signRows(), values.m_call_form_enter_rsch_flsch)) {}

void form_enter_rsch::chooseType(int row) {
    typeRow_ = checkedRow(typeRows(), row);
}

void form_enter_rsch::chooseSign(int row) {
    signRow_ = checkedRow(signRows(), row);
}

QString form_enter_rsch::lblTypesch() const {
    return descriptionOf(typeRows(), typeRow_);
}

QString form_enter_rsch::lblFlSch() const {
    return descriptionOf(signRows(), signRow_);
}

RschValues form_enter_rsch::cmdSave() const {
    return {txtRsch.trimmed(), txtIm.trimmed(), txtImOrg.trimmed(), codeOf(typeRows(), typeRow_),
            codeOf(signRows(), signRow_)};
}

}  // namespace vorn::settings
