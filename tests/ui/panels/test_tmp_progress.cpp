/*
 * Checks the progress logic without any widgets, from the text formatter up to the window state.
 * percentText turns a mask and a percent into text; a bar state holds one percent and one mask and
 * uses them for its label and strip width; the window state owns two bars and a caption mask of
 * its own. Setting a percent passes through the bar's hook, which can refuse it, and then reaches
 * the changed callback. The window's caption is refreshed along that same path, so the order in
 * which the bars are set matters.
 */
#include "ui/panels/tmp_progress.h"

#include "ui/panels/panels_test.h"

#include <gtest/gtest.h>

using namespace vorn::panels;
using vorn::shell::XValue;

namespace {

TEST(PercentText, EveryTagAtTheFiguresOfItsTable) {
    struct Case {
        const char* tag;
        const char* at725;
        const char* at455;
        const char* at100;
    };
    // Zeros before P give the least number of whole digits, zeros after the dot the number of
    // decimals, and the decimal sign is a comma. For 7.25, <00P.0> rounds to 7,3 and then pads to
    // 007,3.
    const Case cases[] = {
        {"<P>", "7", "46", "100"},
        {"<0P>", "07", "46", "100"},
        {"<00P>", "007", "046", "100"},
        {"<P.0>", "7,3", "45,5", "100,0"},
        {"<P.00>", "7,25", "45,50", "100,00"},
        {"<P.000>", "7,250", "45,500", "100,000"},
        {"<0P.0>", "07,3", "45,5", "100,0"},
        {"<0P.00>", "07,25", "45,50", "100,00"},
        {"<0P.000>", "07,250", "45,500", "100,000"},
        {"<00P.0>", "007,3", "045,5", "100,0"},
        {"<00P.00>", "007,25", "045,50", "100,00"},
        {"<00P.000>", "007,250", "045,500", "100,000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(percentText(c.tag, 7.25), QString(c.at725)) << c.tag;
        EXPECT_EQ(percentText(c.tag, 45.5), QString(c.at455)) << c.tag;
        EXPECT_EQ(percentText(c.tag, 100), QString(c.at100)) << c.tag;
    }
}

TEST(PercentText, RoundingPaddingAndThePieceRule) {
    struct Case {
        const char* mask;
        double percent;
        const char* result;
        const char* why;
    };
    // A piece runs up to and including the next >, and the tag found in it is replaced throughout
    // the mask. In "<P x <0P> <0P>" the first piece yields no usable tag, but the second yields
    // <0P>, which also fills the earlier one. Rounding comes before padding: 9.96 under <0P>
    // becomes 10 and needs no zero, whereas padding by the unrounded 9 would give 010. The double
    // nearest 2.675 lies slightly below it, so rounding the binary value would give 2,67.
    const Case cases[] = {
        {"<0P>", 9.96, "10", "the rounded value is padded"},
        {"<00P>", 9.96, "010", "the rounded value is padded"},
        {"<00P.0>", 5, "005,0", ""},
        {"<P>", 0.5, "1", "half away from zero"},
        {"<P.00>", 2.675, "2,68", "as the figure reads, not as the double holds it"},
        {"<P.0>", 0.05, "0,1", "half away from zero"},
        {"Выполнено <P>%...", 45.5, "Выполнено 46%...", "the text around stays"},
        {"Выгрузка справочника", 45.5, "Выгрузка справочника", "no tag"},
        {"<P.5> и <P>", 7.25, "<P.5> и 7", "no tag's end: the piece stays as typed"},
        {"<P> из <P>", 7.25, "7 из 7", "every occurrence of the tag"},
        {"a<0P>b<P.00>c", 7.25, "a07b7,25c", "each piece its own tag"},
        {"<P.000> <P.00>", 7.25, "7,250 7,25", "a longer tag is not taken for a shorter"},
        {"<P x <0P>", 7.25, "<P x <0P>", "the piece pairs <P with P>: a tag that is not there"},
        {"<P x <0P> <0P>", 7.25, "<P x 07 07", "the next piece's tag, wherever it stands"},
        {"<P>%>", 7.25, "7%>", "a piece without a tag stays"},
        {"<P", 7.25, "<P", "text after the last > is no piece"},
        {"", 7.25, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(percentText(c.mask, c.percent), QString(c.result)) << c.mask << ": " << c.why;
    }
}

TEST(ProgressBarState, ThePercentIsHeldToTheBarAndTheStripCutToWholePixels) {
    ProgressBarState bar;
    EXPECT_EQ(bar.text(), "0 %");
    bar.m_set_procent(120);
    EXPECT_EQ(bar.m_get_procent(), 100);
    EXPECT_EQ(bar.text(), "100 %");
    EXPECT_EQ(bar.stripWidth(250), 250);
    bar.m_set_procent(-5);
    EXPECT_EQ(bar.text(), "0 %");
    EXPECT_EQ(bar.stripWidth(250), 0);
    bar.m_set_procent(33.3);
    EXPECT_EQ(bar.stripWidth(100), 33);
    bar.m_set_procent(99.9);
    // 99.9 percent of 10 pixels is 9.99, cut to 9; rounding would show a full strip before the
    // work is done.
    EXPECT_EQ(bar.stripWidth(10), 9);
    bar.m_set_procent("50");  // not a number: the stored percent again
    EXPECT_EQ(bar.m_get_procent(), 99.9);

    // A number is not converted to a mask: the call returns false and the default stays.
    EXPECT_FALSE(bar.m_set_text_maska(5));
    EXPECT_EQ(bar.m_get_text_maska(), "<P> %");
    EXPECT_TRUE(bar.m_set_text_maska("<P.0> из 100"));
    EXPECT_EQ(bar.text(), "99,9 из 100");
}

TEST(ProgressBarState, TheHookSeesTheOldPercentAndMayKeepTheBar) {
    ProgressBarState bar;
    int shown = 0;
    bar.changed = [&] { ++shown; };
    bar.m_set_procent(40);
    EXPECT_EQ(shown, 1);

    double before = -1;
    double offered = -1;
    // Returning true from the hook keeps the bar as it was: percent, text and the changed count
    // all stay put. The hook runs before the new value is stored, so reading the percent inside it
    // still gives 40.
    bar.m_procent_update = [&](double p) {
        before = bar.m_get_procent();
        offered = p;
        return true;
    };
    bar.m_set_procent(150);
    EXPECT_EQ(before, 40);
    EXPECT_EQ(offered, 100);  // held to the bar before the hook is asked
    EXPECT_EQ(bar.m_get_procent(), 40);
    EXPECT_EQ(bar.text(), "40 %");
    EXPECT_EQ(shown, 1);

    // Returning false lets the new percent through, and changed fires once more.
    bar.m_procent_update = [](double) { return false; };
    bar.m_set_procent(60);
    EXPECT_EQ(bar.m_get_procent(), 60);
    EXPECT_EQ(shown, 2);
}

TEST(ProgressWindowState, CreationSetsWhatIsGivenAsATextAndKeepsTheRest) {
    ProgressWindowState plain;
    EXPECT_EQ(plain.caption(), "Выполнено 0%...");
    EXPECT_EQ(plain.text1(), "");
    EXPECT_EQ(plain.m_Progress.m_get_text_maska(), "<P> %");
    EXPECT_FALSE(plain.secondBarVisible());

    // The caption and the bar have separate masks, so the same starting zero reads 00 in one and
    // 0,0 in the other.
    ProgressWindowState given("Выгрузка <0P>%", "Справочник", "<P.0>");
    EXPECT_EQ(given.caption(), "Выгрузка 00%");
    EXPECT_EQ(given.text1(), "Справочник");
    EXPECT_EQ(given.m_Progress.text(), "0,0");

    // Arguments that are not texts are passed over without conversion, leaving the defaults in
    // place.
    ProgressWindowState wrong(5, 6, 7);
    EXPECT_EQ(wrong.captionMask(), "Выполнено <P>%...");
    EXPECT_EQ(wrong.text1(), "");
    EXPECT_EQ(wrong.m_Progress.m_get_text_maska(), "<P> %");
}

TEST(ProgressWindowState, TheCaptionFollowsTheBarSetLast) {
    ProgressWindowState w;
    int changes = 0;
    w.changed = [&] { ++changes; };
    EXPECT_TRUE(w.m_set_procent(30));
    EXPECT_EQ(w.caption(), "Выполнено 30%...");
    EXPECT_FALSE(w.secondBarVisible());
    // Only the fact of a notification is checked, not how many one call produces.
    EXPECT_GT(changes, 0);

    EXPECT_TRUE(w.m_set_procent(35, 80));  // the second bar is set first
    EXPECT_TRUE(w.secondBarVisible());
    EXPECT_EQ(w.m_Progress_2.m_get_procent(), 80);
    // Each bar writes the caption as it is set, so 80 is overwritten by 35; with the order
    // reversed the caption would end at 80.
    EXPECT_EQ(w.caption(), "Выполнено 35%...");

    // An empty first value skips the first bar, which keeps its 35, and the caption takes the
    // second bar's 90.
    EXPECT_TRUE(w.m_set_procent(XValue(), 90));
    EXPECT_EQ(w.caption(), "Выполнено 90%...");
    EXPECT_EQ(w.m_Progress.m_get_procent(), 35);

    EXPECT_TRUE(w.m_set_procent(40));
    EXPECT_FALSE(w.secondBarVisible());
    w.m_set_form_captions("Шаг <P> из 100");  // shown at once with the first bar's percent
    EXPECT_EQ(w.caption(), "Шаг 40 из 100");
    w.m_set_form_captions("Выгрузка справочника");
    w.m_set_procent(70);
    EXPECT_EQ(w.caption(), "Выгрузка справочника");
    // Called without a mask, this restores the default one and fills it with the current 70.
    w.m_set_form_captions();
    EXPECT_EQ(w.caption(), "Выполнено 70%...");

    // A host that takes a bar's hook over takes the caption with it.
    w.m_Progress.m_procent_update = [](double) { return false; };
    // The window refreshes its caption from the hook just replaced, so the caption stays at 70
    // after this call.
    w.m_set_procent(10);
    EXPECT_EQ(w.caption(), "Выполнено 70%...");
}

TEST(ProgressWindowState, TextsAndMasksAcceptOnlyTexts) {
    ProgressWindowState w;
    EXPECT_TRUE(w.m_set_text_1("Первый"));
    EXPECT_FALSE(w.m_set_text_1(5));
    EXPECT_EQ(w.text1(), "Первый");
    // An empty string still counts as a text and is accepted; an empty XValue does not.
    EXPECT_TRUE(w.m_set_text_2(""));
    EXPECT_FALSE(w.m_set_text_2(XValue()));
    EXPECT_TRUE(w.m_set_procenttext_2("<00P>"));
    EXPECT_FALSE(w.m_set_procenttext(true));
    // The refused mask left the first bar on its default, so 1 reads "1 %" while 2 under <00P>
    // reads 002.
    w.m_set_procent(1, 2);
    EXPECT_EQ(w.m_Progress_2.text(), "002");
    EXPECT_EQ(w.m_Progress.text(), "1 %");
}

}  // namespace
