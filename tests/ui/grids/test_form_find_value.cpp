/*
 * Tests the search popup's logic without a window. Without a filter column the form searches: each
 * change of the text calls the host back with the text and two 0/1 switches. With a column it
 * filters: the host reads a condition from the form after it closes. The any-part switch is kept
 * in a parameter and so passes from one popup to the next.
 */
#include "ui/grids/form_find_value.h"

#include "grids_fixture.h"

using namespace vorn;
using namespace vorn::grids;

namespace {

class FindValue : public test::GridsTest {
protected:
    // Records each call as "text|any part|next match", which lets a test compare the whole
    // sequence at once.
    FindValueArgs findMode() {
        FindValueArgs a;
        a.callback = [this](const QString& text, const QString& any, const QString& next) {
            calls << text + "|" + any + "|" + next;
        };
        return a;
    }
    // Reads the parameter from its table, past the form.
    QString stored() { return one("SELECT parameter FROM admin WHERE kod = 'chk_find_value'"); }
    QStringList calls;
};

TEST_F(FindValue, FindModeCallsTheHostWithTheTextLowerCasedAndTrimmed) {
    form_find_value form(session->oadm, findMode());
    EXPECT_FALSE(form.filterMode());
    EXPECT_EQ(form.caption(), "  Поиск значения");
    EXPECT_EQ(form.buttonCaption(), " далее");
    form.textChanged(" Бюджет ");
    EXPECT_FALSE(form.cmdNext(" Бюджет "));  // the popup stays open for the next match
    form.setAnyPart(true);
    form.textChanged("");
    // Turning the switch on makes no call of its own. It shows in the call after it, where the
    // emptied text is passed on as well.
    EXPECT_EQ(calls, QStringList({"бюджет|0|0", "бюджет|0|1", "|1|0"}));
    // True tells the window to close, whereas the false from `cmdNext` above keeps it open.
    EXPECT_TRUE(form.enter("x"));
    EXPECT_FALSE(form.m_str_filtr_for_spr());

    // A host that is not there: nothing is called, nothing fails.
    form_find_value alone(session->oadm, FindValueArgs{});
    alone.textChanged("x");
    EXPECT_FALSE(alone.cmdNext("x"));
}

TEST_F(FindValue, TheSwitchIsStoredAtOnceAndFoundByTheNextPopup) {
    {
        form_find_value first(session->oadm, findMode());
        EXPECT_FALSE(first.anyPart());
        first.setAnyPart(true);
        EXPECT_EQ(stored(), "1");
    }
    // A new form reads the parameter when it is built, so it starts with the switch on.
    form_find_value second(session->oadm, findMode());
    EXPECT_TRUE(second.anyPart());
    second.setAnyPart(false);
    EXPECT_EQ(stored(), "0");
}

TEST_F(FindValue, FilterModeHandsBackTheTypedTextAsAValueOnItsColumn) {
    FindValueArgs a;
    a.lColFiltr = "im";
    // The mask belongs to the input box. The form itself takes any text, as the next calls show.
    a.lInputMask = "999";
    form_find_value form(session->oadm, a);
    EXPECT_TRUE(form.filterMode());
    EXPECT_EQ(form.caption(), " Фильтр по значению");
    EXPECT_EQ(form.buttonCaption(), " Применить");
    // Quotes and wildcard characters come through as typed; only the case and the outer blanks
    // change.
    EXPECT_TRUE(form.cmdNext("  \"Кавычки\" И*Звёзды? "));
    ASSERT_TRUE(form.m_str_filtr_for_spr());
    EXPECT_EQ(form.m_str_filtr_for_spr()->column, "im");
    EXPECT_EQ(form.m_str_filtr_for_spr()->text, "\"кавычки\" и*звёзды?");
    EXPECT_FALSE(form.m_str_filtr_for_spr()->anyPart);
    // An empty text is no condition; the caller lifts its filter.
    EXPECT_TRUE(form.enter("   "));
    EXPECT_FALSE(form.m_str_filtr_for_spr());
    form.setAnyPart(true);
    EXPECT_TRUE(form.enter("а"));
    EXPECT_TRUE(form.m_str_filtr_for_spr()->anyPart);
}

}  // namespace
