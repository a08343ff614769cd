/*
 * Tests the form for one bank account, which takes a set of values, lets the type and the sign be
 * chosen by row, and hands a new set back from cmdSave. The constructor turns codes into rows and
 * cmdSave turns rows back into codes, so a code without a row is lost on the way.
 */
#include "settings/form_enter_rsch.h"

#include <gtest/gtest.h>

namespace vorn::settings {
namespace {

// The number has a blank on each side so that the trimming in cmdSave can be seen.
RschValues given(const QString& type, const QString& sign) {
    return {QStringLiteral(" 40701810 "), QStringLiteral("Бюджетный"), QStringLiteral("Школа № 1"),
            type, sign};
}

TEST(FormEnterRsch, ChoosesTheRowsOfTheGivenCodesAndShowsTheirDescriptions) {
    // " L " with blanks still finds row 1, so a code is trimmed before it is compared. No choice
    // is an empty optional, distinct from row 0.
    struct Case {
        QString type, sign;
        std::optional<int> typeRow, signRow;
        QString typeLabel, signLabel;
    } cases[] = {
        {"R", "Б", 0, 0, "расчетный счет", "бюджетный счет"},
        {" L ", "П", 1, 1, "лицевой счет", "счет предпринимательской"},
        // A code that is neither row leaves its list without a choice and the label empty.
        {"X", "", std::nullopt, std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        form_enter_rsch form(given(c.type, c.sign));
        EXPECT_EQ(form.typeRow(), c.typeRow) << c.type.toStdString();
        EXPECT_EQ(form.signRow(), c.signRow) << c.sign.toStdString();
        EXPECT_EQ(form.lblTypesch(), c.typeLabel);
        EXPECT_EQ(form.lblFlSch(), c.signLabel);
    }
}

TEST(FormEnterRsch, SaveHandsBackTrimmedTextsAndTheChosenCodesWithoutBlanks) {
    form_enter_rsch form(given(QStringLiteral("R"), QStringLiteral("Б")));
    EXPECT_EQ(form.txtImOrg, QStringLiteral("Школа № 1"));
    form.chooseType(1);
    form.chooseSign(1);
    EXPECT_EQ(form.lblTypesch(), QStringLiteral("лицевой счет"));
    const RschValues back = form.cmdSave();
    EXPECT_EQ(back.m_call_form_enter_rsch_rsch, QStringLiteral("40701810"));
    EXPECT_EQ(back.m_call_form_enter_rsch_typesch, QStringLiteral("L"));
    EXPECT_EQ(back.m_call_form_enter_rsch_flsch, QStringLiteral("П"));

    // Nothing is tested: an empty number and an unknown code go back as they are.
    form_enter_rsch odd(given(QStringLiteral("Z"), QStringLiteral("Б")));
    odd.txtRsch = QStringLiteral("   ");
    EXPECT_EQ(odd.cmdSave().m_call_form_enter_rsch_rsch, QString());
    // "Z" matched no row at the start, so there is no choice to turn into a code, and the type
    // comes back empty.
    EXPECT_EQ(odd.cmdSave().m_call_form_enter_rsch_typesch, QString());
    // A row number beyond the two rows leaves the list without a choice.
    odd.chooseType(7);
    EXPECT_FALSE(odd.typeRow());
}

}  // namespace
}  // namespace vorn::settings
