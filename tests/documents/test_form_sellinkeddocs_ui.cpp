// The linked-documents picker's window: the preset ticks shown, the ticks given back, and Esc
// giving nothing. With VORN_SHOT the window is saved there as a picture, to be looked at.

#include "documents/form_sellinkeddocs_ui.h"
#include "shell/shelltest.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace vorn;
using namespace vorn::documents;

namespace {

// Adds to the March 2024 session three documents of kind 97, numbered 101 to 103, with one
// operation of 1250.5 each.
class SelLinkedDocsWindow : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->odate.SetCurDate(QDate(2024, 3, 15));
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
        ASSERT_TRUE(db->insert(u"viddokb",
                               {{"kod", "97"}, {"viddok", "ПКО"}, {"imdok", "Приходный ордер"}}));
        // The dates 1, 2 and 3 March follow the numbers, so the tests can rely on row 0 being 101
        // and row 2 being 103.
        int day = 1;
        for (const char* n : {"101", "102", "103"}) {
            ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                                  {"datdok", QDate(2024, 3, day++)},
                                                  {"koddok", "97"},
                                                  {"numdok", n},
                                                  {"soder", QString("Взнос %1").arg(n)}}));
            const auto counter = db->scalar(u"SELECT max(counter) FROM documents")->integer();
            ASSERT_TRUE(db->insert(
                u"operab", {{"counter", counter}, {"schd", "201 34 510"}, {"sumop", 1250.5}}));
        }
    }
};

TEST_F(SelLinkedDocsWindow, ShowsThePresetTicksAndGivesBackTheTickedOrNothingAfterEsc) {
    // The callback stands in for the user: it gets the dialog, works its widgets and returns the
    // dialog's result code, which decides whether the ticks are given back.
    const auto ticked = runSelLinkedDocs(*session, "97", "103", 40, 30, nullptr, [](QDialog& d) {
        auto& w = static_cast<SelLinkedDocsDialog&>(d);
        EXPECT_EQ(w.windowTitle(), " Выбор связ. документов   (ПКО - Приходный ордер)");
        EXPECT_EQ(w.lstSelDocs->topLevelItemCount(), 3);
        EXPECT_EQ(w.lstSelDocs->topLevelItem(2)->checkState(0), Qt::Checked);
        EXPECT_EQ(w.lstSelDocs->topLevelItem(0)->checkState(0), Qt::Unchecked);
        EXPECT_EQ(w.lstSelDocs->topLevelItem(0)->text(2), "     1250.50");
        w.lstSelDocs->topLevelItem(0)->setCheckState(0, Qt::Checked);
        // The window is shown only when a picture is wanted; the checks themselves work on a
        // dialog that was never shown.
        if (const QByteArray shot = qgetenv("VORN_SHOT"); !shot.isEmpty()) {
            w.show();
            if (QTest::qWaitForWindowExposed(&w)) {
                QApplication::processEvents();
                w.grab().save(QString::fromLocal8Bit(shot) + "-sellinkeddocs.png");
                // xwd dumps the whole X11 root window. Its exit code is ignored, so a machine
                // without it still passes.
                QProcess::execute("xwd", {"-root", "-silent", "-out",
                                          QString::fromLocal8Bit(shot) + "-sellinkeddocs.xwd"});
            }
        }
        w.cmdOk->click();
        return w.result();
    });
    // The preset 103 and the 101 ticked by hand, joined in row order.
    EXPECT_EQ(ticked, QString(" 101, 103"));

    const auto none = runSelLinkedDocs(*session, "97", "101", 0, 0, nullptr, [](QDialog& d) {
        d.show();
        auto& w = static_cast<SelLinkedDocsDialog&>(d);
        // The key goes to the list and not to the dialog, so Esc must also work while the list has
        // the focus. The dialog is shown first, or the check that it is no longer visible would
        // prove nothing.
        w.lstSelDocs->setFocus();
        QTest::keyClick(w.lstSelDocs, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    // Esc gives back nothing at all, not even the preset 101.
    EXPECT_FALSE(none);
}

}  // namespace
