#include "settings/form_call_dop_functions.h"
#include "settings/form_call_dop_functions_ui.h"
#include "settings_test.h"
#include "ui/controls/placement_ui.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace vorn::settings {
namespace {

using shell::XValue;
using test::SettingsTest;

QString shown(const XValue& v) {
    if (v.isText()) {
        return v.text();
    }
    if (v.isNumber()) {
        return QString::number(v.number());
    }
    return v.isEmpty() ? QStringLiteral("<false>") : QStringLiteral("<true>");
}

class Chooser : public SettingsTest {
protected:
    // The hosts' shape: a separator first, then function rows.
    controls::DopFunctionRows hostRows() {
        const auto action = [this](XValue left) {
            return [this, left](int top, int leftOfWindow) {
                actionAt = QPoint(leftOfWindow, top);
                ++actions;
                return left;
            };
        };
        auto row = [](const char* value, const char* name, auto act, const char* keep,
                      const char* stay, const char* note) {
            controls::DopFunctionRow r;
            r.value = QString::fromLatin1(value);
            r.name = QString::fromUtf8(name);
            r.action = act;
            r.keepResult = QString::fromLatin1(keep);
            r.stay = QString::fromLatin1(stay);
            r.note = QString::fromUtf8(note);
            return r;
        };
        using Act = std::function<XValue(int, int)>;
        return {
            row("", "------", Act{}, "", "", ""),
            row("1", "   Списание", Act{}, "", "", "  Списание материалов со склада  "),
            row("2", "   Передача", action(XValue(QStringLiteral("42"))), "1", "", ""),
            row("8", "   Перемещение", action(true), "", "", ""),
            row("9", "   Отменённое", action(false), "", "", ""),
            row("12", "   Остаться", Act{}, "", "1", ""),
        };
    }
    QPoint actionAt;
    int actions = 0;
};

TEST_F(Chooser, EachKindOfRowThroughTheWindow) {
    struct Case {
        int row;
        const char* result;
        bool closes;
        int actions;
    } const cases[] = {
        {0, "<false>", false, 0},  // the separator: nothing, the window stays
        {1, "1", true, 0},         // no command: the row's value
        {2, "42", true, 1},        // kept: what the command left
        {3, "8", true, 1},         // the dialog confirmed: the row's value
        {4, "<false>", true, 1},   // the dialog cancelled: false, and the chooser closes
        {5, "<false>", false, 0},  // stays open, false
    };
    const controls::DopFunctionRows rows = hostRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        actions = 0;
        form_call_dop_functions form(*session, {QStringLiteral(" Дополнительные функции"),
                                                &rows,
                                                0,
                                                0,
                                                QStringLiteral("0,600,0,0,0,1000"),
                                                {}});
        DopFunctionsDialog dialog(form);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.list()->setCurrentItem(dialog.list()->topLevelItem(c.row));
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        EXPECT_EQ(shown(form.m_return_value()), QString::fromLatin1(c.result));
        EXPECT_EQ(!dialog.isVisible(), c.closes);
        EXPECT_EQ(actions, c.actions);
        if (c.actions) {
            // The command opens its dialog where the chooser stands.
            EXPECT_EQ(actionAt, controls::inMainArea(&dialog));
        }
        dialog.close();
    }
}

TEST_F(Chooser, TheRowAskedForIsCurrentAndEscapeChoosesNothing) {
    const controls::DopFunctionRows rows = hostRows();
    {
        form_call_dop_functions form(*session,
                                     {{}, &rows, 0, 0, {}, XValue(QStringLiteral(" 8 "))});
        EXPECT_EQ(form.current(), 3);
        form_call_dop_functions none(*session, {{}, &rows, 0, 0, {}, XValue(QStringLiteral("77"))});
        EXPECT_EQ(none.current(), 0);
    }
    form_call_dop_functions form(
        *session, {{}, &rows, 0, 0, QStringLiteral("0,600,0,0,0,1000"), XValue(1.0)});
    EXPECT_EQ(form.current(), 1);
    EXPECT_EQ(form.note(), QStringLiteral("Списание материалов со склада"));
    DopFunctionsDialog dialog(form);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.list()->topLevelItem(1)->text(1), QStringLiteral("    Списание"));
    EXPECT_TRUE(dialog.list()->isColumnHidden(0));
    EXPECT_FALSE(dialog.list()->isColumnHidden(5));
    QTest::keyClick(dialog.list(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(shown(form.m_return_value()), QStringLiteral("<false>"));
}

TEST_F(Chooser, TheViewIsSharedAndTheListMakesRoomForTheNote) {
    const controls::DopFunctionRows rows = hostRows();
    {
        form_call_dop_functions form(*session, {{}, &rows, 0, 0, {}, {}});
        EXPECT_FALSE(form.noteShown());
        EXPECT_EQ(form.listHeight(330), 282);
        DopFunctionsDialog dialog(form);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.findChild<QToolButton*>(QStringLiteral("optView"))->click();
        EXPECT_TRUE(form.noteShown());
        EXPECT_EQ(dialog.list()->height(), dialog.height() - 98);
        dialog.close();
    }
    auto v = db->scalar(u"SELECT parameter FROM admin WHERE kod = 'spr_grid_view'");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->text().trimmed(), QStringLiteral("2"));
    form_call_dop_functions next(*session, {{}, &rows, 0, 0, {}, {}});
    EXPECT_TRUE(next.noteShown());
}

TEST_F(Chooser, ItOpensNearItsPointInsideTheMainWindow) {
    const controls::DopFunctionRows rows = hostRows();
    const QSize window(560, 330);
    const QSize main(1200, 800);
    struct Case {
        int top, left;
        QPoint at;
    } const cases[] = {
        {200, 300, {210, 130}},                         // 90 to the left, 70 above
        {30, 40, {0, 0}},                               // raised to 0
        {700, 1100, {1200 - 560 - 7, 800 - 330 - 26}},  // pulled in by the margins
    };
    for (const Case& c : cases) {
        form_call_dop_functions form(*session, {{}, &rows, c.top, c.left, {}, {}});
        EXPECT_EQ(form.place(window, main), c.at);
    }
    form_call_dop_functions centred(*session, {{}, &rows, 0, 0, {}, {}});
    EXPECT_FALSE(centred.place(window, main));
}

}  // namespace
}  // namespace vorn::settings
