// The window of the advance report as the print of the journal and of the editor opens it:
// what it shows of the document, the header typed and saved, a requisites row chosen, the
// print written, Esc writing nothing, and no window for a document of another kind.

#include "cashdocs/advance/form_viddok_avans_ui.h"
#include "cashdocs/cashdocs_forms_ui.h"
#include "documents/editor_print.h"
#include "output/journal_print_ui.h"
#include "output/print_fixture.h"
#include "shell/services/session.h"
#include "ui/controls/record_pickers_ui.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using cashdocs::AdvanceReportDialog;

// These tests drive the real window of one advance report against a test database. SetUp stores
// the accountable person, the report itself and the cash order that issued him the money, so the
// totals on the window's labels can be worked out by hand. openWindow asks cashdocs::printWindows
// for the same window function that the print uses, but replaces the modal run with a callback
// that shows the window, lets the test act on it and returns its result. What was stored is then
// read back with readAdvanceHeader, and messages are matched against the scripted answers.
class AdvanceDialog : public PrintDatabase {
protected:
    void SetUp() override {
        PrintDatabase::SetUp();
        storeFirstStartParameters();
        ASSERT_TRUE(
            db->insert(u"spanalb", {{"kod", "08"}, {"im", "Подотчетные лица"}, {"c_org", 5}}));
        // The key of the row just inserted is the highest one. The person below is tied to his
        // analytic kind by this key, not by the code "08".
        const auto kind = db->scalar(u"SELECT max(c_tab) FROM spanalb")->integer();
        ASSERT_TRUE(db->insert(
            u"analb", {{"c_an", kind}, {"kodan", "0001"}, {"im", "Иванов Иван Иванович"}}));
        // The number is stored with blanks around it on purpose: the window's heading must show it
        // as "№ 12".
        counter = document("40", QDate(2024, 3, 5), " 12 ");
        // The two credits of account 208 make up what the person spent: 1000 + 250.50 = 1250.50.
        operation(counter, {"401 20 226", "208 26 667", 1000, "", "", "08", "0001"});
        operation(counter, {"105 34 340", "208 34 667", 250.50, "", "", "08", "0001"});
        const auto issued = document("02", QDate(2024, 3, 5), " 3 ");
        // The debit of 208 to the same person is what he received, 1300. Against the 1250.50 spent
        // it leaves a remainder of 49.50 and no overspend.
        operation(issued, {"208 26 567", "201 34 610", 1300, "08", "0001"});
    }
    // The window as the print opens it, handed to `act` while it is open; what the window
    // returned.
    int openWindow(std::int64_t on, const std::function<void(AdvanceReportDialog&)>& act) {
        int result = -1;
        bool opened = false;
        const documents::PrintWindows windows =
            cashdocs::printWindows(*session, nullptr, [&](QDialog& d) {
                // The callback gets a plain QDialog, so the cast also proves that the print built
                // the advance report's window and not another one.
                auto* w = qobject_cast<AdvanceReportDialog*>(&d);
                EXPECT_NE(w, nullptr);
                if (!w) {
                    return 0;
                }
                opened = true;
                w->show();
                act(*w);
                // The window is shown, not executed, so `act` runs straight through. Accepting or
                // rejecting only hides the window and sets its result, which is read here.
                result = w->result();
                w->hide();
                return result;
            });
        EXPECT_TRUE(windows.form_viddok_avans);
        windows.form_viddok_avans(on);
        // -2 means that no window was offered at all. It differs from both results a dialog can
        // end with, Rejected (0) and Accepted (1).
        return opened ? result : -2;
    }
    static QString label(QWidget& w, const char* name) {
        return w.findChild<QLabel*>(name)->text();
    }
    static QLineEdit* box(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name); }
    QString shots() const {
        const QString dir = QStringLiteral(GOLDEN_ACTUAL_DIR) + "/cashdocs";
        QDir().mkpath(dir);
        return dir;
    }

    ScriptedAnswers answers;
    std::int64_t counter = 0;
};

TEST_F(AdvanceDialog, ThePrintOpensTheReportAndItsHeaderIsTypedAndSaved) {
    const int result = openWindow(counter, [&](AdvanceReportDialog& w) {
        EXPECT_EQ(w.objectName(), "form_viddok_avans");
        EXPECT_EQ(label(w, "lblDocument"), "Авансовый отчет № 12 от 05.03.2024");
        EXPECT_EQ(label(w, "lblPerson"), "Иванов Иван Иванович");
        EXPECT_EQ(label(w, "lblReceived"), "1300,00");
        EXPECT_EQ(label(w, "lblSpent"), "1250,50");
        EXPECT_EQ(label(w, "lblRemainder"), "49,50");
        EXPECT_EQ(label(w, "lblOverspend"), "0,00");
        // The boxes take at most what their columns store.
        EXPECT_EQ(box(w, "txtPrim")->maxLength(), 254);
        box(w, "txtPrim")->setFocus();
        box(w, "txtPrim")->insert("Командировка на семинар");
        // A requisites row chosen in the lookup gives its name and address.
        auto* org = w.findChild<controls::cls_txt_spr_bankrek*>("Cls_txt_spr_bankrek1");
        ASSERT_NE(org, nullptr);
        const auto lyceum =
            db->scalar(u"SELECT c_tab FROM bankrekb WHERE org = 'МБОУ Лицей № 2'")->integer();
        // Putting the key in the box and validating it stands for a choice made in the lookup's
        // list, which the test never opens. The key has to be set first, as the validation works
        // on it.
        org->Cls_txt_spr1->save_value = qlonglong(lyceum);
        org->Cls_txt_spr1->valid(true);
        EXPECT_EQ(box(w, "txtImOrg2")->text(), "МБОУ Лицей № 2");
        EXPECT_EQ(box(w, "txtAdrOrg2")->text(), "г. Тула, ул. Мира, 2");
        EXPECT_EQ(org->get_im(), "МБОУ Лицей № 2");
        // Filling in the organisation must not disturb the note typed before it.
        EXPECT_EQ(box(w, "txtPrim")->text(), "Командировка на семинар");
        w.grab().save(shots() + "/form_viddok_avans.png");
        w.findChild<QPushButton*>("cmdSave")->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // The header is read from the database, not from the window, which has already been hidden.
    const auto h = cashdocs::readAdvanceHeader(*db, counter);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->s_prim, "Командировка на семинар");
    EXPECT_EQ(h->im_org2, "МБОУ Лицей № 2");

    // Opened again: the stored header shows; Esc writes nothing of what was typed since.
    openWindow(counter, [&](AdvanceReportDialog& w) {
        EXPECT_EQ(box(w, "txtPrim")->text(), "Командировка на семинар");
        EXPECT_EQ(box(w, "txtAdrOrg2")->text(), "г. Тула, ул. Мира, 2");
        // This text is typed but not saved, so after Esc the stored note must still be the one
        // from the first opening.
        box(w, "txtPrim")->setText("другое");
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_EQ(cashdocs::readAdvanceHeader(*db, counter)->s_prim, "Командировка на семинар");
    // Neither the save nor the Esc with unsaved typing brings up a message.
    EXPECT_TRUE(answers.shown().empty());
}

// The requisites row is chosen while it exists and deleted afterwards, so the window holds the key
// of a row that is gone. The save has to notice this, while the print works from what the window
// shows and needs no stored header.
TEST_F(AdvanceDialog, ARefusedSaveKeepsTheWindowOpenAndThePrintWritesTheForm) {
    templates();
    openWindow(counter, [&](AdvanceReportDialog& w) {
        auto* org = w.findChild<controls::cls_txt_spr_bankrek*>("Cls_txt_spr_bankrek1");
        const auto lyceum =
            db->scalar(u"SELECT c_tab FROM bankrekb WHERE org = 'МБОУ Лицей № 2'")->integer();
        org->Cls_txt_spr1->save_value = qlonglong(lyceum);
        org->Cls_txt_spr1->valid(true);
        // Another workstation deletes the row before the save.
        ASSERT_TRUE(db->exec(u"DELETE FROM bankrekb WHERE c_tab = ?", {lyceum}));
        // The message comes up inside the click itself, so it must be announced before the click.
        answers.expect("удалена из справочника реквизитов");
        w.findChild<QPushButton*>("cmdSave")->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.findChild<QPushButton*>("cmdPrint")->text(), "   Печать");
        w.findChild<QPushButton*>("cmdPrint")->click();
        w.reject();
    });
    EXPECT_TRUE(answers.finished());
    // Neither the refused save nor the print has left a header behind.
    EXPECT_FALSE(cashdocs::readAdvanceHeader(*db, counter));
    // The file name starts with the report's date as year, month and day: 05.03.2024 gives 240305.
    EXPECT_TRUE(QFile::exists(prog.file("Выходные Формы/240305 Авансовый отчет (Ф-0504505).xlsx")));
}

// Enter ends the typing of a box: it neither prints nor saves the report half typed.
TEST_F(AdvanceDialog, EnterInABoxRunsNoCommandOfTheWindow) {
    openWindow(counter, [&](AdvanceReportDialog& w) {
        const QStringList opened = pressEnterInBoxes(w, {"txtImOrg2", "txtAdrOrg2"});
        EXPECT_TRUE(w.isVisible());
        // The names are joined into one string so that a failure shows which window was opened.
        EXPECT_EQ(opened.join(u',').toStdString(), "");
        w.reject();
    });
    EXPECT_TRUE(answers.finished());
    EXPECT_FALSE(cashdocs::readAdvanceHeader(*db, counter));
}

// The same set of windows is given first to the journal's print and then to the editor's. The
// opener returns 0 without showing anything, so the heading it collects is the one the window has
// as soon as it is built.
TEST_F(AdvanceDialog, TheJournalAndTheEditorOpenItThroughTheProgramsWindows) {
    QStringList opened;
    const auto windows = cashdocs::printWindows(*session, nullptr, [&](QDialog& d) {
        if (auto* w = qobject_cast<AdvanceReportDialog*>(&d)) {
            opened << label(*w, "lblDocument");
        }
        return 0;
    });
    QWidget journal;
    output::journalPrintCommand(*session, windows)(journal, counter);
    EXPECT_EQ(opened, QStringList{"Авансовый отчет № 12 от 05.03.2024"});

    // The editor writes a new report first, and the window opens on the written document.
    opened.clear();
    session->oadm.SelectParameterLocSet(QStringLiteral("printop_enabled"), 0, 0, "0");
    // The parameter is selected with its default "0" and then set to "1" before the editor is
    // opened, so the editor starts with the new value in place.
    session->oadm.UpdateParameterLocSet(QStringLiteral("printop_enabled"), "1");
    auto editor = open();
    editor->header.koddok = "40";
    editor->header.numdok = "7";
    editor->header.datecreate = QDate(2024, 3, 6);
    editor->header.datdok = QDate(2024, 3, 6);
    ASSERT_TRUE(editor->lists().insert(posting("401 20 226", "302 26 730", 70)));
    editor->refresh_list();
    // The report has no key yet, so the print asks to write it. The yes gives it a positive
    // doc_counter, and the window then opens by that key.
    answers.expect("Записать документ ?", ui::kAnswerYes);
    documents::EditorPrint(*editor, *session, windows).cmdPrint();
    EXPECT_GT(editor->doc_counter, 0);
    EXPECT_EQ(opened, QStringList{"Авансовый отчет № 7 от 06.03.2024"});
    EXPECT_TRUE(answers.finished());
}

TEST_F(AdvanceDialog, NoWindowOpensForADocumentOfAnotherKind) {
    answers.expect("по записанному документу вида \"40\"");
    // The document is stored but is of kind 41. The message names the kind required, and -2 shows
    // that the opener was never called.
    EXPECT_EQ(openWindow(document("41"), [](AdvanceReportDialog&) {}), -2);
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::test
