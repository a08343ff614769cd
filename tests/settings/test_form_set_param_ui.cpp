/*
 * Drives the real settings dialog with mouse, keys and clipboard and checks that its widgets, the
 * form object behind it and the store agree. Typically a test builds a request, then the form,
 * then the dialog over that form, shows it and closes it by OK, Enter or Esc. The form is created
 * before the dialog and so outlives it, which lets a test read the result after closing. Kept
 * values are read straight from the admin table.
 */
#include "settings/form_call_dop_functions.h"
#include "settings/form_set_param_ui.h"
#include "settings_test.h"

#include "shell/forms/form_changedate.h"
#include "shell/services/session.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/control_look.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/controls/record_pickers_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include "ui/controls/base_text_ui.h"
#include "ui/controls/filter_controls_ui.h"

namespace vorn::settings {
namespace {

using F = ParamField;
using test::SettingsTest;

// Sets the year to 2022, in which the expense kind is shown, and adds one account for that year.
// Its kind 02 enables the item picker and its "Д" the income picker.
class SetParamWindow : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        session->pub.m_kodorg = 3;
        session->pub.m_year = 2022;
        // The colours and pictures the program stores at its first start.
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            // Called for its effect on the store, so the returned value is dropped.
            session->oadm.SelectParameter(key, {}, {}, value);
        }
        ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2022},
                                            {"sch", QStringLiteral("401 20 273")},
                                            {"imsch", QStringLiteral("Расходы")},
                                            {"an", QStringLiteral("02")},
                                            {"andop_def", QStringLiteral("Д")},
                                            {"is_k", true},
                                            {"is_b", true},
                                            {"is_a", true}}));
    }

    QString stored(const QString& key) {
        auto v = db->scalar(u"SELECT parameter FROM admin WHERE trim(kod) = ?", {key});
        return v ? v->text() : QStringLiteral("<none>");
    }

    // Types into a code box and leaves it, as a user does.
    void type(controls::CodeBox* box, const QString& text) {
        box->setFocus();
        box->setText(text);
        box->Valid(false);
    }

    // Leaves a picture for a person to look at. The result of save is ignored, so a folder that
    // cannot be written to does not fail the test.
    void look(QWidget& w, const char* name) {
        w.grab().save(QStringLiteral("/tmp/set_param_%1.png").arg(QString::fromLatin1(name)));
    }
};

// Walks through variant 1 in the order its fields open up: the off-balance box enables the
// same-person box, unchecking that one enables the place, and a place enables the person.
TEST_F(SetParamWindow, TheWriteOffGroupFollowsItsBoxes) {
    SetParamRequest r;
    r.lVar = 1;
    r.lDopPar1 = true;
    r.lCaptionForm = QStringLiteral("Списание / Передача МЗ");
    r.lCaptionLabel = QStringLiteral("Выберите параметры операции:");
    r.l_p_kosgu = QStringLiteral("347");
    form_set_param form(*session, r);
    SetParamDialog dialog(form, *session);
    dialog.show();
    // An ASSERT, because the checks of visibility and focus below mean nothing for a window that
    // has not appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const auto& g = dialog.group(1);
    EXPECT_EQ(dialog.windowTitle(), "Списание / Передача МЗ");
    EXPECT_EQ(dialog.heading()->text(), "Выберите параметры операции:");
    EXPECT_TRUE(g.container->isVisible());
    EXPECT_FALSE(dialog.group(2).container->isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.okButton());
    EXPECT_TRUE(g.kosgu->isVisible());
    EXPECT_EQ(g.kosgu->get_value().trimmed(), "347");
    EXPECT_EQ(g.account->get_value(), "401 20 272");
    EXPECT_FALSE(g.offBalanceAccount->isEnabled());
    EXPECT_FALSE(g.samePersonLabel->isEnabled());

    // The label flips its box; with the same person unchecked the place is offered, and the
    // person only once a place is set.
    QTest::mouseClick(g.offBalanceLabel, Qt::LeftButton);
    EXPECT_TRUE(g.offBalance->isChecked());
    EXPECT_TRUE(g.offBalanceAccount->isEnabled());
    // Still off, because the same-person box starts out checked.
    EXPECT_FALSE(g.place->isEnabled());
    QTest::mouseClick(g.samePersonLabel, Qt::LeftButton);
    EXPECT_FALSE(g.samePerson->isChecked());
    EXPECT_TRUE(g.place->isEnabled());
    EXPECT_FALSE(g.person->isEnabled());
    type(g.place->Cls_text1->Base_text1, QStringLiteral("01"));
    EXPECT_TRUE(g.person->isEnabled());
    type(g.person->Cls_text1->Base_text1, QStringLiteral("11"));
    // The account with an income extra code enables the income picker.
    type(g.account->Cls_text1->Base_text1, QStringLiteral("401 20 273"));
    EXPECT_TRUE(g.income->Cls_text1->Base_text1->isEnabled());
    EXPECT_TRUE(g.item->Cls_text1->Base_text1->isEnabled());
    EXPECT_EQ(g.person->get_kod(), "11") << "another account keeps the person";
    look(dialog, "variant1");

    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(form.m_return_value());
    EXPECT_EQ(stored(QStringLiteral("set_par1_chkzab")), "1");
    EXPECT_EQ(stored(QStringLiteral("set_par1_chkmol")), "0");
    EXPECT_EQ(stored(QStringLiteral("set_par1_kodxr3")), "01");
    EXPECT_EQ(stored(QStringLiteral("set_par1_kodmol3")), "11");
    EXPECT_EQ(stored(QStringLiteral("set_par1_schk")), "401 20 273");
    // The "Д" of account 401 20 273 left the income picker enabled, and that state is stored as 1.
    EXPECT_EQ(stored(QStringLiteral("set_par1_doh_ena")), "1");
    EXPECT_EQ(form.l_p_kosgu(), "347");
}

// The pictures are the program's own, delivered beside it.
TEST_F(SetParamWindow, TheOkAndTheMappingsSaveButtonsShowTheirPictures) {
    // The files have to be in place first: pictureFile must find them for the comparison below to
    // succeed.
    ASSERT_TRUE(prog.deliverPictures());
    SetParamRequest r;
    r.lVar = 4;
    r.budgetKinds = {QStringLiteral("1")};
    r.personalAccounts = {QStringLiteral("02123000450")};
    form_set_param form(*session, r);
    SetParamDialog dialog(form, *session);
    // Compares what the button draws at 16 pixels with the picture in the file. The check for an
    // empty name is needed because two missing pictures are both null images and would compare
    // equal.
    const auto shows = [](QAbstractButton* b, const char* stored) {
        const QString file = controls::pictureFile(QString::fromUtf8(stored));
        return !file.isEmpty() &&
               b->icon().pixmap(16).toImage() == QIcon(file).pixmap(16).toImage();
    };
    EXPECT_TRUE(shows(dialog.okButton(), "grafic\\rxm\\save_new.bmp"));
    const auto& g = dialog.group(4);
    for (QPushButton* save : {g.cmdSavePar1, g.cmdSavePar2, g.command3}) {
        EXPECT_TRUE(shows(save, "grafic\\wizbmps\\wzsave.bmp")) << save->objectName().toStdString();
    }
    // The window is shown and its picture saved when VORN_SHOT names a folder; without it the test
    // runs with the dialog hidden.
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        dialog.show();
        QTest::qWaitForWindowExposed(&dialog);
        dialog.grab().save(QString::fromLocal8Bit(to) + "/form_set_param.variant4.png");
    }
}

TEST_F(SetParamWindow, TheOtherGroupsAsShown) {
    {
        SetParamRequest r;
        r.lVar = 2;
        form_set_param form(*session, r);
        SetParamDialog dialog(form, *session);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const auto& g = dialog.group(2);
        EXPECT_TRUE(g.writeOff->isChecked());
        EXPECT_TRUE(g.offBalance->isEnabled());
        // click sends the signals of a real press, so the choice reaches the form and the store
        // while the dialog is still open.
        g.transfer->click();
        EXPECT_EQ(stored(QStringLiteral("set_par2_var_prov")), "2") << "kept at once";
        EXPECT_FALSE(g.offBalance->isEnabled());
        EXPECT_TRUE(g.expenseKind->isVisible());
        look(dialog, "variant2");
        dialog.okButton()->click();
        EXPECT_TRUE(form.m_return_value());
    }
    {
        SetParamRequest r;
        r.lVar = 8;
        r.lDopPar1 = false;
        form_set_param form(*session, r);
        SetParamDialog dialog(form, *session);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_FALSE(dialog.group(8).kosgu->isVisible());
        EXPECT_TRUE(dialog.group(8).place->isEnabled());
        look(dialog, "variant8");
        dialog.okButton()->click();
    }
    {
        SetParamRequest r;
        r.lVar = 14;
        r.lDopPar1 = true;
        form_set_param form(*session, r);
        SetParamDialog dialog(form, *session);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The field and its label have to go together, or the caption would stand there alone.
        EXPECT_FALSE(dialog.group(14).offBalanceAccount->isVisible());
        EXPECT_FALSE(dialog.group(14).offBalanceAccountLabel->isVisible());
        look(dialog, "variant14");
        dialog.okButton()->click();
        // OK must not overwrite the key of the hidden account, which still holds 025.
        EXPECT_EQ(stored(QStringLiteral("set_par14_schzab")), "025");
    }
}

// Shows when a choice takes effect: the unit, the columns and the subdivision at once, the
// mappings on their save buttons, the organisation's name on closing.
TEST_F(SetParamWindow, TheSettingsGroups) {
    session->pub.m_rub = 1;
    {
        SetParamRequest r;
        r.lVar = 9;
        form_set_param form(*session, r);
        SetParamDialog dialog(form, *session);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const auto& g = dialog.group(9);
        EXPECT_EQ(g.unit->cboRub->currentText(), " в рублях");
        EXPECT_EQ(session->pub.m_rub, 1) << "loading is no choice";
        EXPECT_EQ(g.registerCode->text(), "00000000");
        g.orgName->setText(QStringLiteral("МКОУ Школа"));
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the next
        // line emits it by hand. Position 2 stands for unit 3.
        g.unit->cboRub->setCurrentIndex(2);
        emit g.unit->cboRub->activated(2);
        EXPECT_EQ(session->pub.m_rub, 3);
        look(dialog, "variant9");
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(stored(QStringLiteral("set_par9_rub3")), "3");
        EXPECT_EQ(stored(QStringLiteral("set_par9_org3")), "МКОУ Школа");
    }
    {
        SetParamRequest r;
        r.lVar = 6;
        form_set_param form(*session, r);
        SetParamDialog dialog(form, *session);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const auto& columns = dialog.group(6).columns;
        // An ASSERT, because the lines below index into the list.
        ASSERT_EQ(columns.size(), 11u);
        EXPECT_TRUE(columns[0]->isChecked());
        EXPECT_FALSE(columns[1]->isChecked());
        EXPECT_TRUE(columns[6]->isChecked());
        columns[1]->click();
        EXPECT_EQ(session->oadm.SelectParameterLocSet(QStringLiteral("dog_ved_field02")), "1");
        look(dialog, "variant6");
        dialog.okButton()->click();
    }
    {
        SetParamRequest r;
        r.lVar = 10;
        form_set_param form(*session, r);
        SetParamDialog dialog(form, *session);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The store is checked before the dialog closes: leaving the box is enough to fill the
        // code to ten characters and keep it.
        type(dialog.group(10).subdivision->Cls_text1->Base_text1, QStringLiteral("0701"));
        EXPECT_EQ(stored(QStringLiteral("set_par10_podr_3")), "0701000000");
        look(dialog, "variant10");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
    {
        // The account has to exist before the form is built. It is then the one cmdSavePar2 saves,
        // although the test chooses none.
        ASSERT_TRUE(db->insert(u"table_rsch", {{"c_org", 3},
                                               {"rsch", QStringLiteral("03100643000000011000")},
                                               {"im", QStringLiteral("Казначейский счет")}}));
        SetParamRequest r;
        r.lVar = 4;
        r.budgetKinds = {QStringLiteral("1"), QStringLiteral("2")};
        r.personalAccounts = {QStringLiteral("02123000450")};
        form_set_param form(*session, r);
        SetParamDialog dialog(form, *session);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const auto& g = dialog.group(4);
        EXPECT_EQ(g.cboVidB->count(), 2);
        EXPECT_EQ(g.cboVidB->itemText(0), "      1");
        type(g.account->Cls_text1->Base_text1, QStringLiteral("304 05 000"));
        g.cmdSavePar1->click();
        EXPECT_EQ(stored(QStringLiteral("set_par4_vb_13")), "304 05 000");
        g.cmdSavePar2->click();
        // The key is the prefix, the personal account 02123000450 and the organisation's 3 run
        // together.
        EXPECT_EQ(stored(QStringLiteral("set_par4_ls_021230004503")), "03100643000000011000");
        look(dialog, "variant4");
        dialog.okButton()->click();
    }
}

// The plan print texts hold 250 characters: a longer paste is refused whole, not cut.
TEST_F(SetParamWindow, ThePlanPrintTextsRefuseALongerPasteWhole) {
    SetParamRequest r;
    r.lVar = 9;
    form_set_param form(*session, r);
    SetParamDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const auto& g = dialog.group(9);
    for (controls::base_text* box : {g.orgName, g.registerCode}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        box->setText(QStringLiteral("Школа"));
        // Puts the cursor behind the text with nothing selected, so that the paste adds to the
        // word instead of replacing it.
        box->end(false);
        QApplication::clipboard()->setText(QString(246, QChar(u'я')));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("Школа"));
        QApplication::clipboard()->setText(QString(245, QChar(u'я')));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("Школа") + QString(245, QChar(u'я')));
    }
    dialog.okButton()->click();
    EXPECT_EQ(stored(QStringLiteral("set_par9_org3")).size(), 250);
}

// A code typed into a box and confirmed by Enter, or kept by Esc, without leaving the box is
// the code the group keeps, checked as leaving the box checks it.
TEST_F(SetParamWindow, TheBoxStillBeingTypedInIsKeptOnClosing) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        {
            SetParamRequest r;
            r.lVar = 7;
            form_set_param form(*session, r);
            SetParamDialog dialog(form, *session);
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            auto* box = dialog.group(7).account->Cls_text1->Base_text1;
            box->setFocus();
            box->setCursorPosition(0);
            // Eight digits are typed from the front, and the box itself puts in the blanks of the
            // account's shape.
            QTest::keyClicks(box, QStringLiteral("40120273"));
            ASSERT_EQ(box->text(), "401 20 273");
            QTest::keyClick(box, key);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(form.m_return_value(), key == Qt::Key_Return);
            EXPECT_EQ(stored(QStringLiteral("set_par7_schkor")), "401 20 273");
        }
        {
            SetParamRequest r;
            r.lVar = 8;
            form_set_param form(*session, r);
            SetParamDialog dialog(form, *session);
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            auto* box = dialog.group(8).place->Cls_text1->Base_text1;
            box->setFocus();
            box->selectAll();
            // The passes type different places, so the 02 expected after Esc cannot be what Enter
            // stored before.
            QTest::keyClicks(box,
                             key == Qt::Key_Return ? QStringLiteral("01") : QStringLiteral("02"));
            QTest::keyClick(box, key);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(stored(QStringLiteral("set_par8_kodxr3")),
                      key == Qt::Key_Return ? "01" : "02");
        }
        // Puts another account back, because both passes expect 401 20 273 and the second would
        // otherwise find it already stored.
        db->exec(u"UPDATE admin SET parameter = '401 20 271' WHERE trim(kod) = 'set_par7_schkor'");
    }
}

// Runs variant 8 as a row of the function chooser, where the way the dialog is closed decides what
// the chooser returns.
TEST_F(SetParamWindow, AChooserRowOpensItAndEscapeCancelsTheFunction) {
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape);
        controls::DopFunctionRows rows(1);
        rows[0].value = QStringLiteral("8");
        rows[0].name = QStringLiteral("   Внутреннее перемещение ОС");
        rows[0].action = [this, escape](int top, int left) -> shell::XValue {
            SetParamRequest r;
            r.lTop = top;
            r.lLeft = left;
            r.lVar = 8;
            r.lCaptionForm = QStringLiteral("Внутреннее перемещение ОС");
            r.lCaptionLabel = QStringLiteral("Выберите параметры операции:");
            // Takes the place of a modal loop, which would wait for a user: it shows the dialog,
            // presses Esc or OK and returns the dialog's result.
            auto exec = [escape](QDialog& d) {
                d.show();
                if (escape) {
                    QTest::keyClick(&d, Qt::Key_Escape);
                } else {
                    // The button is found by its object name, so renaming cmdOk would give a null
                    // pointer here.
                    d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                }
                return d.result();
            };
            return openSetParam(*session, r, nullptr, exec).confirmed;
        };
        // The chooser gets a pointer to rows, so rows has to outlive it.
        form_call_dop_functions chooser(*session, {{}, &rows, 0, 0, {}, {}});
        // confirm gives true in both passes, so a cancelled function has to be recognised by the
        // return value: text or a number after OK, neither after Esc.
        EXPECT_TRUE(chooser.confirm(40, 60));
        EXPECT_EQ(chooser.m_return_value().isText() || chooser.m_return_value().isNumber(),
                  !escape);
    }
}

}  // namespace
}  // namespace vorn::settings
