#include "ui/panels/m_date_panel.h"

#include "platform/db/database.h"
#include "shell/services/date_entry.h"
#include "shell/services/public_vars.h"
#include "support/testsupport.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"
#include "ui/panels/panels_test.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::panels;
using Layout = DatePanelState::Layout;

namespace {

class DatePanel : public ::testing::Test {
protected:
    void SetUp() override {
        f.today = [] { return QDate(2024, 3, 15); };
        panel.m_interactive_change = [this] { hooked.push_back(panel.m_dlastdate); };
    }
    // The user types the keys into the box, which has the focus.
    void type(const QString& keys) {
        for (QChar k : keys) {
            const shell::DateTyping t = shell::typeOverDate({panel.text(), panel.cursor()}, k);
            panel.typed(t.text, t.cursor);
        }
    }
    // Into the box, the keys typed over what it shows, and out of it.
    void enterTypeLeave(const QString& keys) {
        panel.gotFocus();
        type(keys);
        panel.lostFocus();
    }

    test::ProgramFolder prog;
    std::unique_ptr<db::Database> db = test::freshDatabase(prog.file("dat"));
    shell::PublicVars pub;
    test::FakeWindows windows;
    ad_main_functions f{*db, pub, windows};
    DatePanelState panel{f};
    std::vector<QDate> hooked;
};

TEST_F(DatePanel, StartsInWordsOrBlank) {
    EXPECT_FALSE(panel.Init());
    EXPECT_EQ(panel.m_dtoday, QDate(2024, 3, 15));
    EXPECT_EQ(panel.text(), "");
    EXPECT_TRUE(panel.showsEmpty());
    EXPECT_TRUE(hooked.empty());
    EXPECT_TRUE(panel.Init(QDate(2024, 3, 5), QDate(2023, 1, 1)));
    EXPECT_EQ(panel.text(), "05 Марта 2024");
    EXPECT_EQ(panel.maxLength(), 50);
    EXPECT_EQ(panel.m_dtoday, QDate(2023, 1, 1));
    EXPECT_EQ(hooked, std::vector<QDate>({QDate(2024, 3, 5)}));  // already during Init
}

TEST_F(DatePanel, TypedDigitsAreCommittedOnLeavingOrAtTheLastDigit) {
    const QDate before(2023, 6, 1);
    struct Case {
        const char* keys;
        QDate committed;
        const char* shown;
    } cases[] = {
        {"010224", QDate(2024, 2, 1), "01 Февраля 2024"},
        {"010250", QDate(2050, 2, 1), "01 Февраля 2050"},
        {"010251", QDate(1951, 2, 1), "01 Февраля 1951"},
        {"0102202", QDate(2020, 2, 1), "01 Февраля 2020"},
        {"3102202", before, "01 Июня 2023"},   // no 31 February 2020: the last date returns
        {"29021900", before, "01 Июня 2023"},  // nor 29 February 1900
        {"29022000", QDate(2000, 2, 29), "29 Февраля 2000"},
        {"0102", QDate(), ""},  // too short: cleared
    };
    for (const auto& c : cases) {
        panel.m_setdata(before);
        panel.gotFocus();
        EXPECT_EQ(panel.layout(), Layout::Editing);
        EXPECT_EQ(panel.maxLength(), 10);
        EXPECT_EQ(panel.text(), "01.06.2023");
        // The user selects the whole date and types over it.
        const QString keys = QString::fromUtf8(c.keys);
        const shell::DateTyping first =
            shell::typeOverDate({panel.text(), panel.cursor()}, keys[0], 0, 10);
        panel.typed(first.text, first.cursor);
        type(keys.mid(1));
        panel.lostFocus();
        EXPECT_EQ(panel.m_getdata(), c.committed) << c.keys;
        EXPECT_EQ(panel.text(), QString::fromUtf8(c.shown)) << c.keys;
    }
    // Left without a date, the box stays in the editing layout.
    EXPECT_EQ(panel.layout(), Layout::Editing);
}

TEST_F(DatePanel, TheEighthDigitCommitsWithoutLeaving) {
    panel.Init();
    panel.gotFocus();
    type("0102202");
    EXPECT_EQ(panel.m_getdata(), QDate());  // what is being typed is not the panel's yet
    EXPECT_EQ(panel.text(), "01.02.202");
    type("4");
    EXPECT_EQ(panel.m_getdata(), QDate(2024, 2, 1));
    EXPECT_EQ(panel.layout(), Layout::Display);
    EXPECT_EQ(panel.text(), "01 Февраля 2024");
}

TEST_F(DatePanel, SettingAValueInEachOfItsForms) {
    panel.Init(QDate(2024, 1, 10));
    struct Case {
        XValue a, b, c;
        bool result;
        QDate committed;
    } cases[] = {
        {QDate(2024, 5, 6), {}, {}, true, QDate(2024, 5, 6)},
        {29, 2, 2024, true, QDate(2024, 2, 29)},
        {29, 2, 2023, true, QDate()},         // past the month's end: cleared
        {1, 2, 24, true, QDate(2024, 2, 1)},  // the year completed
        {"05.03.24", {}, {}, true, QDate(2024, 3, 5)},
        {"5.3.24", {}, {}, true, QDate()},  // seven characters or fewer clear
        {"31.04.2024", {}, {}, true, QDate()},
        {QDate(), {}, {}, true, QDate()},
    };
    for (const auto& c : cases) {
        panel.m_setdata(QDate(2024, 1, 10));
        EXPECT_EQ(panel.m_setdata(c.a, c.b, c.c), c.result);
        EXPECT_EQ(panel.m_getdata(), c.committed);
    }
    // Nothing to commit: the box is emptied and the date stays, until the box is next
    // entered or left, which finds it empty.
    struct None {
        XValue a, b, c;
    } nones[] = {{5, 13, 2024}, {5, {}, {}}, {true, {}, {}}, {"15.13.2024", {}, {}}, {}};
    for (const auto& none : nones) {
        panel.m_setdata(QDate(2024, 1, 10));
        hooked.clear();
        EXPECT_FALSE(panel.m_setdata(none.a, none.b, none.c));
        EXPECT_EQ(panel.text(), "");
        EXPECT_EQ(panel.m_getdata(), QDate(2024, 1, 10));
        EXPECT_TRUE(hooked.empty());
    }
    panel.gotFocus();
    EXPECT_EQ(panel.m_getdata(), QDate());
}

TEST_F(DatePanel, EnteringAndLeavingWithoutTypingCommitsTheSameDateTwice) {
    panel.Init(QDate(2024, 3, 5));
    hooked.clear();
    panel.gotFocus();
    EXPECT_EQ(panel.text(), "05.03.2024");
    EXPECT_EQ(panel.cursor(), 0);
    panel.lostFocus();
    EXPECT_EQ(hooked, std::vector<QDate>({QDate(2024, 3, 5), QDate(2024, 3, 5)}));
    EXPECT_EQ(panel.text(), "05 Марта 2024");

    // The calendar: a date is committed, Escape (the empty text) and the close box (false)
    // change nothing.
    panel.calendarAnswer(QString());
    panel.calendarAnswer(false);
    EXPECT_EQ(panel.m_getdata(), QDate(2024, 3, 5));
    panel.calendarAnswer(QDate(2024, 4, 1));
    EXPECT_EQ(panel.text(), "01 Апреля 2024");

    panel.m_button1();
    EXPECT_EQ(panel.m_getdata(), QDate());
    EXPECT_EQ(panel.layout(), Layout::Editing);
    EXPECT_TRUE(panel.showsEmpty());
}

TEST_F(DatePanel, TheCalendarOpensBelowThePanelOrAboveItNearTheBottom) {
    const QSize main(1000, 700);
    const QSize calendar(260, 230);
    struct Case {
        QRect panel;
        int ndelta, deltay;
        QPoint placed;
    } cases[] = {
        {{100, 100, 150, 22}, 30, 0, {100, 122}},
        {{100, 100, 150, 22}, 80, 10, {110, 172}},  // a host's room for page-frame tabs
        {{100, 600, 150, 22}, 30, 0, {100, 370}},   // above: it ends where the panel starts
        {{900, 100, 150, 22}, 30, 0, {737, 122}},   // 3 pixels inside the right edge
        {{-20, 0, 150, 22}, 30, 0, {3, 22}},        // never nearer the corner than 3
        {{100, 200, 150, 22}, 30, 0, {100, 222}},
    };
    for (const auto& c : cases) {
        panel.m_ndelta = c.ndelta;
        panel.m_deltay = c.deltay;
        EXPECT_EQ(panel.calendarPlace(c.panel, calendar, main), c.placed)
            << c.panel.x() << "," << c.panel.y();
    }
}

}  // namespace

namespace {

// The host's refusal hears of what the user typed and nothing else: not the date in words
// that the panel shows, nor the calendar's or the clear button's dates.
TEST_F(DatePanel, TheRefusalHookHearsOnlyTypedTextsThatGiveNoDate) {
    QStringList refused;
    panel.m_refused = [&refused](const QString& typed) { refused << typed; };
    panel.Init(QDate(2024, 3, 5));
    panel.gotFocus();
    panel.lostFocus();
    panel.calendarAnswer(QDate(2024, 3, 20));
    panel.m_button1();
    panel.m_setdata(QDate(2024, 3, 5));
    EXPECT_TRUE(refused.isEmpty()) << refused.join('|').toStdString();
    enterTypeLeave("31022024");
    EXPECT_EQ(refused, QStringList{"31.02.2024"});
    EXPECT_EQ(panel.m_getdata(), QDate(2024, 3, 5));
    enterTypeLeave("29022024");
    EXPECT_EQ(refused.size(), 1);
    EXPECT_EQ(panel.m_getdata(), QDate(2024, 2, 29));
}

// A year typed in full that the panel does not use as typed (before 1760, or three digits) is
// committed as the year it uses, and the host hears of it to tell the user; a year typed
// short, a year used as typed and the panel's own texts are no such case.
TEST_F(DatePanel, TheCorrectionHookHearsOfAYearNotUsedAsTyped) {
    std::vector<std::pair<QString, QDate>> told;
    panel.m_corrected = [&told](const QString& typed, const QDate& put) {
        told.push_back({typed, put});
    };
    panel.Init(QDate(2024, 3, 5));
    panel.gotFocus();
    panel.lostFocus();
    enterTypeLeave("150324");
    enterTypeLeave("15032024");
    EXPECT_TRUE(told.empty());
    enterTypeLeave("01031500");
    EXPECT_EQ(panel.m_getdata(), QDate(1760, 3, 1));
    panel.m_setdata(QDate());  // typed into an empty box, the year keeps three digits
    enterTypeLeave("0102202");
    EXPECT_EQ(panel.m_getdata(), QDate(2020, 2, 1));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].first, "01.03.1500");
    EXPECT_EQ(told[0].second, QDate(1760, 3, 1));
    EXPECT_EQ(told[1].first, "01.02.202");
    EXPECT_EQ(told[1].second, QDate(2020, 2, 1));
}

}  // namespace
