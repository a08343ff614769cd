/*
 * Drives the settings window through its own widgets, with keys, clicks and focus changes, and
 * checks what it shows against what reaches the admin table. Each test builds form_parameters on
 * the fixture's session and lock, calls Init on it, and only then puts a ParametersDialog over it.
 * Many values are stored at the click or when the focus leaves a box, so the order of focus,
 * typing and leaving is part of what is tested; the look is checked after cmdSave. Pages are
 * counted from 1 in control() and find(), but from 0 in setCurrentIndex(), so page 4 is index 3.
 */
#include "settings/form_parameters_ui.h"
#include "settings_test.h"
#include "shell/services/cls_date.h"
#include "shell/services/menu_lock.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/control_look.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace vorn::settings {
namespace {

using test::SettingsTest;

// Typed as keys, also the letters that QTest's ASCII keys cannot name.
void type(QWidget* w, const QString& text) {
    // A line edit inserts the text carried by a key press, so key code 0 is enough for a Cyrillic
    // letter. sendEvent delivers straight to the widget before it returns, so the caller can check
    // the result at once and a selection is replaced by the first character.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Gives every test three organisations, with 3 as the working one. Their codes differ from their
// rows in the list (code 3 is row 1, code 7 is row 2), so code that mixes up a row and a code
// fails here.
class ParametersWindow : public SettingsTest {
protected:
    // The base set-up runs first because the steps below use the inherited db and session. A
    // failed ASSERT here keeps the test body from running on a half-filled table.
    void SetUp() override {
        SettingsTest::SetUp();
        // Only the first element names std::pair: the loop takes its element type from it, and the
        // other braces are converted to that type.
        for (auto [code, name] : {std::pair{1, "Управление"}, {3, "Школа"}, {7, "Сад"}}) {
            ASSERT_TRUE(
                db->insert(u"konfigb", {{QStringLiteral("c_tab"), code},
                                        {QStringLiteral("organ"), QString::fromUtf8(name)}}));
        }
        // Set before a test builds its form, so that the list opens on row 1 and the keys kept per
        // organisation end in _3.
        session->pub.m_kodorg = 3;
    }
    QString stored(const QString& key) {
        auto v = db->scalar(u"SELECT parameter FROM admin WHERE kod = ? ORDER BY id", {key});
        return v ? v->text() : QStringLiteral("<none>");
    }
    // The page is needed because one name can stand on several pages, as lstOrg does on 1 and 3.
    // The cast gives null both for a missing control and for one of another class. The check is an
    // EXPECT because ASSERT cannot be used in a function that returns a value; the test therefore
    // runs on, and a failed lookup ends in a null pointer at its first use.
    template <class T>
    T* find(ParametersDialog& dialog, int page, const char* name) {
        auto* w = qobject_cast<T*>(dialog.control(page, QString::fromUtf8(name)));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Shared by the test and the form it opens: a test can set it to 1 as if the menu were locked,
    // then read from it whether closing the window released it.
    shell::Blokirovka lock;
};

// The page "Разное" shows the program's own pictures, delivered beside it.
TEST_F(ParametersWindow, TheMiscellaneousPageButtonsShowTheirPictures) {
    // Comes before the window is built, so that the picture files are in place when the buttons
    // get their icons.
    ASSERT_TRUE(prog.deliverPictures());
    lock.set(1);
    form_parameters form(*session, lock);
    form.Init();
    ParametersDialog dialog(form, *session);
    // Inside this loop the name stored means the picture's path and hides the fixture's method.
    // The paths keep their backslashes; pictureFile turns them into a file that can be opened.
    for (auto [name, stored] : {std::pair{"cmdLogPass", "grafic\\wizbmps\\wzedit.bmp"},
                                {"cmdSave", "grafic\\wizbmps\\wzsave.bmp"},
                                {"cmdCancel", "grafic\\wizbmps\\wzclose.bmp"}}) {
        auto* button = dialog.findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        const QString file = controls::pictureFile(QString::fromUtf8(stored));
        ASSERT_FALSE(file.isEmpty()) << stored;
        // Icons have no comparison of their own, so both are drawn at 16 pixels and the images
        // compared.
        EXPECT_EQ(button->icon().pixmap(16).toImage(), QIcon(file).pixmap(16).toImage()) << name;
    }
    // With VORN_SHOT set to a directory, a picture of page 4 is saved there for a person to look
    // at. Unset or empty, the block is skipped, and it decides nothing about the test's result.
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        dialog.pages()->setCurrentIndex(3);
        dialog.show();
        QTest::qWaitForWindowExposed(&dialog);
        dialog.grab().save(QString::fromLocal8Bit(to) + "/form_parameters.misc.png");
    }
}

TEST_F(ParametersWindow, OpensOnTheWorkingOrganisationAndCannotBeResized) {
    lock.set(1);
    form_parameters form(*session, lock);
    form.Init();
    ParametersDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Equal smallest and largest sizes are what makes the window fixed.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    // Every page fits a screen of 1280 by 1024 with the window's frame and the task bar.
    EXPECT_LE(dialog.width(), 1260);
    // Leaves 1280 - 1260 = 20 pixels across and 1024 - 960 = 64 down for the frame and the task
    // bar.
    EXPECT_LE(dialog.height(), 960);

    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(dialog.pages()->count(), 5);
    auto* list = find<QListWidget>(dialog, 1, "lstOrg");
    ASSERT_EQ(list->count(), 3);
    // Row 1 is the second organisation, code 3. The list puts two spaces before the name, and they
    // belong to the item's text.
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("  Школа"));
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(find<QListWidget>(dialog, 3, "lstOrg")->currentRow(), 1);
    EXPECT_EQ(find<QLineEdit>(dialog, 1, "txtRukNameForReestrPlP")->text(),
              QStringLiteral("Руководитель"));
    // An example is the prefix with a 9 after it: the prefix "з" gives "з9".
    EXPECT_EQ(find<QLabel>(dialog, 2, "m_Label_Primer")->text(), QStringLiteral("Пример: \"з9\""));
    EXPECT_EQ(find<QLabel>(dialog, 3, "m_Label_Primer")->text(), QStringLiteral("Пример: \"Ф9\""));
    EXPECT_EQ(find<QLabel>(dialog, 3, "m_Label_Primer1")->text(), QStringLiteral("Пример: \"з9\""));
    // The boxes take no more than their keys keep, as the page gives it.
    EXPECT_EQ(find<QLineEdit>(dialog, 1, "txtOtvIspFIO")->maxLength(), 100);
    EXPECT_EQ(find<QLineEdit>(dialog, 1, "txtGlRaspor")->maxLength(), 250);
    // Escape must go through the same closing as the other ways out, since that is where the lock
    // goes from 1 back to 0.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(lock.get(), 0);
}

// On a screen smaller than the design (the offscreen screen is 800 by 800) the window still
// fits it, and the rows at the foot of its pages, page 4's buttons among them, can be scrolled
// to rather than lying below the screen's edge.
TEST_F(ParametersWindow, OnASmallScreenTheWindowFitsAndItsPagesScroll) {
    lock.set(1);
    form_parameters form(*session, lock);
    form.Init();
    ParametersDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect area = dialog.screen()->availableGeometry();
    ASSERT_LE(area.height(), 800) << "the test needs a screen smaller than the window's design";
    // The frame's geometry is checked, not the window's own, so the title bar has to fit as well.
    EXPECT_TRUE(area.contains(dialog.frameGeometry())) << dialog.frameGeometry().height();
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    auto* scroll = dialog.findChild<QScrollArea*>(QStringLiteral("scrSettings"));
    ASSERT_NE(scroll, nullptr);
    for (auto [page, name] :
         {std::pair{4, "cmdSave"}, {4, "cmdCancel"}, {1, "txtPathToAutoSave"}}) {
        // The page must be the current one before scrolling, as a widget on a hidden page cannot
        // be brought into view.
        dialog.pages()->setCurrentIndex(page - 1);
        QWidget* w = page == 1 ? dialog.control(1, QString::fromUtf8(name))
                               : dialog.findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_NE(w, nullptr) << name;
        scroll->ensureWidgetVisible(w);
        // A box wider than the shrunk window shows at least its beginning, whole in height.
        const QRect at(w->mapTo(scroll->viewport(), QPoint()),
                       QSize(std::min(w->width(), 40), w->height()));
        EXPECT_TRUE(scroll->viewport()->rect().contains(at)) << name;
    }
}

TEST_F(ParametersWindow, ATitleTypedThenAnotherOrganisationClickedIsStoredForTheFirst) {
    form_parameters form(*session, lock);
    form.Init();
    ParametersDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* title = find<QLineEdit>(dialog, 1, "txtRukNameForReestrPlP");
    title->setFocus();
    title->selectAll();
    // The old title is selected, so the first letter replaces it. Nothing has left the box yet, so
    // the new title still waits to be stored.
    type(title, QStringLiteral("Директор школы"));
    auto* list = find<QListWidget>(dialog, 1, "lstOrg");
    // The item's rectangle is in the viewport's coordinates, so the click has to go to the
    // viewport and not to the list.
    const QRect third = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(list->currentRow(), 2);
    // The click both takes the focus from the title and changes the organisation. The title has to
    // be stored before the change: the other way round it would land under rukname_plp_7.
    EXPECT_EQ(stored(QStringLiteral("rukname_plp_3")), QStringLiteral("Директор школы"));
    EXPECT_EQ(title->text(), QStringLiteral("Руководитель"));
    // Choosing organisation 7 is enough to give it a row of its own here; the test never touches
    // this setting.
    EXPECT_EQ(stored(QStringLiteral("order_plp_7")), QStringLiteral("1"));

    // Page 3 follows the organisation chosen on page 1.
    dialog.pages()->setCurrentIndex(2);
    EXPECT_EQ(find<QListWidget>(dialog, 3, "lstOrg")->currentRow(), 2);
    // The session's organisation is still 3, yet the key below ends in 7: page 3 stores for the
    // organisation chosen in the list.
    find<QCheckBox>(dialog, 3, "m_RF_Raspred")->click();
    EXPECT_EQ(stored(QStringLiteral("РФ_Рас.ГРБС_7")), QStringLiteral("1"));
    dialog.close();
}

TEST_F(ParametersWindow, TheOffsetPanelAndThePassportEditorThroughTheirControls) {
    form_parameters form(*session, lock);
    form.Init();
    ParametersDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // isVisible is false for anything on a page that is not current, so the editor's checks below
    // need page 2 in front.
    dialog.pages()->setCurrentIndex(1);
    auto* d2 = find<QSpinBox>(dialog, 2, "m_D2");
    auto* d3 = find<QSpinBox>(dialog, 2, "m_D3");
    EXPECT_FALSE(find<QSpinBox>(dialog, 2, "m_D1")->isEnabled());
    d2->setValue(2);
    d3->setValue(5);
    // Making the third date the main one shifts all the offsets so that its own becomes 0. From 0,
    // 2 and 5, taking away 5 gives -5, -3 and 0. The main date's box is disabled, as the first one
    // was before the click.
    dialog.findChild<QRadioButton*>(QStringLiteral("m_RFMainDate_3"))->click();
    EXPECT_EQ(find<QSpinBox>(dialog, 2, "m_D1")->value(), -5);
    EXPECT_EQ(d2->value(), -3);
    EXPECT_EQ(d3->value(), 0);
    EXPECT_FALSE(d3->isEnabled());

    auto* editor = dialog.findChild<QWidget*>(QStringLiteral("m_TemplateDateDocum_Contener"));
    EXPECT_FALSE(editor->isVisible());
    dialog.findChild<QToolButton*>(QStringLiteral("Command1"))->click();
    EXPECT_TRUE(editor->isVisible());
    auto* layout = find<QLineEdit>(dialog, 2, "m_TemplateDateDocum2");
    auto* example = find<QLineEdit>(dialog, 2, "m_Primer");
    layout->setFocus();
    layout->selectAll();
    // The example is rebuilt at each key: dd stands for the day without a leading zero, and the
    // typed space is kept.
    QTest::keyClicks(layout, QStringLiteral("dd "));
    EXPECT_EQ(example->text(), QStringLiteral("1 "));
    dialog.findChild<QPushButton*>(QStringLiteral("Tag6"))->click();  // MM2
    EXPECT_EQ(layout->text(), QStringLiteral("dd MM2"));
    EXPECT_EQ(example->text(), QStringLiteral("1 января"));
    // Closing the editor puts the finished layout into the list as "example = layout", and this
    // whole text is what gets stored.
    dialog.findChild<QPushButton*>(QStringLiteral("Command9"))->click();
    EXPECT_FALSE(editor->isVisible());
    auto* list = find<QComboBox>(dialog, 2, "m_TemplateDateDocum");
    EXPECT_EQ(list->currentText(), QStringLiteral("1 января = dd MM2"));
    dialog.close();
    // The list and the panel stored what they showed.
    EXPECT_EQ(session->oorg.GetParamAdmins(QStringLiteral("ЗФ_Дат_Пас"), {}, 0),
              QStringLiteral("1 января = dd MM2"));
    EXPECT_EQ(stored(QStringLiteral("РФ_Дельта1_3")), QStringLiteral("-5"));
    EXPECT_EQ(stored(QStringLiteral("РФ_Дельта3_3")), QStringLiteral("0"));
}

TEST_F(ParametersWindow, TypingANumberPrefixRebuildsItsExampleAndLeavingStoresIt) {
    form_parameters form(*session, lock);
    form.Init();
    ParametersDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.pages()->setCurrentIndex(2);
    auto* prefix = find<QLineEdit>(dialog, 3, "m_Num_St1");
    prefix->setFocus();
    // The box selects its text only after it has the focus, so pending events are run before the
    // selection is checked. The typing that follows then replaces "з" instead of adding to it.
    QApplication::processEvents();
    EXPECT_EQ(prefix->selectedText(), QStringLiteral("з"));
    type(prefix, QStringLiteral(" РР-"));
    // While typing, the example shows the prefix as it stands, with its leading space. Leaving the
    // box trims it, so " РР-" is stored and shown again as "РР-".
    EXPECT_EQ(find<QLabel>(dialog, 3, "m_Label_Primer1")->text(),
              QStringLiteral("Пример: \" РР-9\""));
    QTest::keyClick(prefix, Qt::Key_Tab);
    EXPECT_EQ(session->oorg.GetParamAdmins(QStringLiteral("РФ_Р_Ном_Ст"), {}, 0),
              QStringLiteral("РР-"));
    EXPECT_EQ(prefix->text(), QStringLiteral("РР-"));
    dialog.close();
}

TEST_F(ParametersWindow, SaveWritesTheLookAndLaterBoxesTakeItWhileOpenOnesKeepTheirs) {
    // Must be built before the save: it proves that a box keeps the colours it read when it was
    // made.
    controls::base_text before(session->oadm);
    form_parameters form(*session, lock);
    form.Init();
    ParametersDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.pages()->setCurrentIndex(3);
    // Only sets the colour in the window; the click on cmdSave writes it and closes the window.
    dialog.findChild<QToolButton*>(QStringLiteral("cmdGetDefaultColorA"))->click();
    dialog.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(stored(QStringLiteral("txt_backcolor_a")), QStringLiteral("16448150"));
    controls::base_text after(session->oadm);
    EXPECT_EQ(after.colours().save_backcolor_a.value, 16448150);
    EXPECT_NE(before.colours().save_backcolor_a.value, 16448150);
}

TEST_F(ParametersWindow, TheSecondMiscellaneousPageFollowsItsSwitches) {
    form_parameters form(*session, lock);
    form.Init();
    ParametersDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.pages()->setCurrentIndex(4);
    auto* combo = find<QComboBox>(dialog, 5, "combo_org_to_031_402");
    EXPECT_FALSE(combo->isEnabled());
    find<QCheckBox>(dialog, 5, "Check7")->click();
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_EQ(stored(QStringLiteral("auto_prov_0313")), QStringLiteral("1"));
    // A double click on the transition date's caption stores the empty date.
    form.change(5, QStringLiteral("Cls_dateChangePlan"), QDate(2024, 5, 6));
    auto* caption = dialog.findChild<QLabel*>(QStringLiteral("lblDateChangePlan"));
    QTest::mouseDClick(caption, Qt::LeftButton);
    const QString cleared = stored(QStringLiteral("date_change_plan24_3"));
    EXPECT_EQ(cleared.trimmed(), QStringLiteral("/  /"));  // the empty date's text
    EXPECT_FALSE(shell::shortDateFromText(cleared).isValid());
    EXPECT_TRUE(
        find<QLineEdit>(dialog, 5, "Cls_dateChangePlan")->text().trimmed().remove('/').isEmpty());
    dialog.close();
}

// " Настроить" follows the password switch in the window too, for every user; only the
// administrator's click is stored.
TEST_F(ParametersWindow, TheUsersButtonFollowsThePasswordSwitch) {
    for (int login : {1, 2}) {
        SCOPED_TRACE(login);
        session->pub.m_kodlogin = login;
        form_parameters form(*session, lock);
        form.Init();
        ParametersDialog dialog(form, *session);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.pages()->setCurrentIndex(3);
        auto* box = find<QCheckBox>(dialog, 4, "chkLogPass");
        auto* button = find<QPushButton>(dialog, 4, "cmdLogPass");
        ASSERT_FALSE(box->isChecked());
        // On opening, the button is enabled although the box is not checked. It follows the box
        // only from the first click on.
        EXPECT_TRUE(button->isEnabled());  // as the window opens
        box->click();
        EXPECT_TRUE(button->isEnabled());
        box->click();
        EXPECT_FALSE(button->isEnabled());
        box->click();
        EXPECT_TRUE(button->isEnabled());
        // Three clicks leave the box checked for both users. User 1 has stored that, while for
        // user 2 the row still says 0, though the button obeyed the clicks.
        EXPECT_EQ(stored(QStringLiteral("flag_logpass")), login == 1 ? "1" : "0");
        dialog.close();
        // Without this, the second user would open the window with the box already checked by the
        // first, and the check at the top of the loop would stop the test.
        db->exec(u"DELETE FROM admin WHERE kod = 'flag_logpass'");
    }
}

// A date typed into a box the focus left without the user (its page hidden, another window
// shown) is still read by the save: a date is stored, a date that does not exist is refused
// with its message and the box given the focus again.
TEST_F(ParametersWindow, SaveReadsADateTheFocusLeftWithoutTheUser) {
    form_parameters form(*session, lock);
    form.Init();
    ParametersDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* save = dialog.findChild<QPushButton*>(QStringLiteral("cmdSave"));
    auto* date = find<QLineEdit>(dialog, 5, "Cls_dateChangePlan");
    dialog.pages()->setCurrentIndex(4);
    // The refused date has to come first, because the good one closes the window.
    for (const char* typed : {"31.02.2024", "05.06.2024"}) {
        date->setFocus();
        date->setText(QString::fromUtf8(typed));
        date->clearFocus();
        if (QString::fromUtf8(typed).startsWith("31")) {
            // Announced before the click, since the message comes up while the click is still
            // being handled.
            answers.expect("Дата введена неверно: 31.02.2024");
            save->click();
            EXPECT_TRUE(answers.finished());
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(date->text(), QStringLiteral("31.02.2024"));
            EXPECT_TRUE(date->hasFocus());
        } else {
            save->click();
            EXPECT_FALSE(dialog.isVisible());
        }
    }
    // Typed as day, month, year: 05.06.2024 must come back as 5 June, not 6 May.
    EXPECT_EQ(shell::shortDateFromText(stored(QStringLiteral("date_change_plan24_3"))),
              QDate(2024, 6, 5));
}

// A date of a year the stored text cannot tell apart is refused as the box is left: the
// box keeps the typing and the focus.
TEST_F(ParametersWindow, ADateOfAnotherCenturyIsRefusedAsTheBoxIsLeft) {
    form_parameters form(*session, lock);
    form.Init();
    ParametersDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.pages()->setCurrentIndex(3);
    auto* date = find<QLineEdit>(dialog, 4, "txtDateOstatMat");
    date->setFocus();
    date->setText(QStringLiteral("01.01.1995"));
    answers.expect(QStringLiteral("Дата 01.01.1995 не может быть сохранена"));
    QTest::keyClick(date, Qt::Key_Tab);
    // Tab moves the focus on and the refusal brings it back, so pending events are run before
    // asking where it is.
    QApplication::processEvents();
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(date->text(), QStringLiteral("01.01.1995"));
    // The row still holds 1 January 2024; nothing of the refused date was written.
    EXPECT_EQ(stored(QStringLiteral("date_ostat_mat24_3")), QStringLiteral("01/01/24"));
    dialog.close();
}

// The days of a power of attorney are stored as typed when the box is left, an emptied box
// too, instead of the box showing what the store no longer agrees with.
TEST_F(ParametersWindow, ThePowerOfAttorneyDaysAreStoredAsTypedAlsoEmptied) {
    form_parameters form(*session, lock);
    form.Init();
    ParametersDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.pages()->setCurrentIndex(3);
    auto* days = find<QLineEdit>(dialog, 4, "Text1");
    // The empty text follows a stored 45, so a box that failed to store it would leave 45 behind
    // and be noticed. The last value, 30, is the start for the check after the loop.
    for (const char* typed : {"45", "", "30"}) {
        SCOPED_TRACE(typed);
        days->setFocus();
        days->selectAll();
        // Typing an empty text sends no keys at all, so the old value has to be deleted
        // explicitly.
        QTest::keyClick(days, Qt::Key_Delete);
        QTest::keyClicks(days, QString::fromLatin1(typed));
        QTest::keyClick(days, Qt::Key_Tab);
        EXPECT_EQ(stored(QStringLiteral("dov_date_range")), QString::fromLatin1(typed));
        EXPECT_EQ(days->text(), QString::fromLatin1(typed));
    }
    // Letters and signs are not typed in.
    days->setFocus();
    // Of these four keys only the 5 is accepted, and it goes in after the 30 already there: 305.
    QTest::keyClicks(days, QStringLiteral("-x,5"));
    EXPECT_EQ(days->text(), QStringLiteral("305"));
    dialog.close();
}

// The import's codes and the default codes take what is typed within their masks: a code
// shorter than its mask and an emptied box are stored as they stand, and the places left
// unfilled are stored as nothing, not as the characters that show them.
TEST_F(ParametersWindow, TheImportAndDefaultCodeBoxesStoreWhatIsTypedShortOfTheirMasks) {
    form_parameters form(*session, lock);
    form.Init();
    ParametersDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.pages()->setCurrentIndex(4);
    // Does what a user would: clears the box, types and leaves with Tab, which is when the value
    // is stored. A name with a dot picks one part of a control made of several boxes.
    const auto enter = [&](const char* name, const QString& typed) {
        auto* box = find<QLineEdit>(dialog, 5, name);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Tab);
    };
    struct Case {
        const char* box;
        const char* typed;
        const char* key;
        const char* stored;
    };
    // The cases run in order in one window, so the second empties the box that the first has
    // filled.
    const Case cases[] = {
        {"txtAdmImpPlpAuto", "12", "imp_ras_urm_adm3", "12"},
        {"txtAdmImpPlpAuto", "", "imp_ras_urm_adm3", ""},
        {"txtStatImpDohAuto", "5", "imp_doh_urm_stat3", "5"},
        {"txtAdmImpDohAuto", "", "imp_doh_urm_adm3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.typed);
        enter(c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(stored(QString::fromUtf8(c.key)), QString::fromUtf8(c.stored));
    }
    // A whole default income code, then the code box emptied: no blank character is stored.
    enter("Cls_text_doh130.adm", QStringLiteral("075"));
    // The 17 digits are stored in groups of 1, 2, 5, 2, 4 and 3, with the 3 digits of the other
    // box before them and a space between the groups.
    enter("Cls_text_doh130.code", QStringLiteral("11301995050000130"));
    EXPECT_EQ(stored(QStringLiteral("default_doh_130_24_3")),
              QStringLiteral("075 1 13 01995 05 0000 130"));
    enter("Cls_text_doh130.code", QString());
    // Trimmed because the emptied code may leave spaces after 075; what matters is that no other
    // character remains.
    EXPECT_EQ(stored(QStringLiteral("default_doh_130_24_3")).trimmed(), QStringLiteral("075"));
    enter("Cls_text_doh130.code", QStringLiteral("113"));
    // A code of 3 digits out of 17 leaves places open, which the box shows as underscores; those
    // must not reach the table.
    EXPECT_FALSE(stored(QStringLiteral("default_doh_130_24_3")).contains(QLatin1Char('_')));
    dialog.close();
}

}  // namespace
}  // namespace vorn::settings
