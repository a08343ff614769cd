/*
 * Tests the fee editor's dialog as the form registry opens it. registerWith wraps each test's
 * steps in a callback that checks the window's type, counts it and runs the steps on it. What the
 * form returned is then read from session->pub.G_Return and from the tables. The fixture holds one
 * coefficient and one monthly tariff.
 */
#include "parentalfees/master/fee_editor_ui.h"

#include "parentalfees/parentalfees_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/shelltest.h"
#include "ui/panels/paneldate_ui.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;
using vorn::shell::XValue;

namespace {

class FeeEditorWindows : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->odate.SetCurDate(QDate(2024, 3, 15));
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная', 1);
            INSERT INTO RP_Tarif (ID, ID_Grup, Date, Summa, Tip) VALUES (1, 1, '2024-09-01', 2000, 'м');
        )"));
    }

    // Registers the forms; each shown window is handed to `drive`.
    void registerWith(std::function<int(FeeEditorDialog&)> drive) {
        // `drive` is captured by value because the callback runs later, from forms.open(), when
        // the parameter of registerWith is gone.
        registerForms(forms, *session, main, [this, drive](QDialog& d) {
            auto* w = qobject_cast<FeeEditorDialog*>(&d);
            EXPECT_TRUE(w);
            // Counted before the cast is judged, so a window of the wrong type counts too. Tests
            // compare the count to show that no further window appeared.
            ++shown;
            if (!w) {
                return int(QDialog::Rejected);
            }
            if (qEnvironmentVariableIsSet("VORN_GRAB")) {
                // The running number keeps the pictures of several windows in one test from
                // overwriting each other.
                w->grab().save(qEnvironmentVariable("VORN_GRAB") + "/" + w->objectName() +
                               QString::number(shown) + ".png");
            }
            return drive(*w);
        });
    }

    std::int64_t count(const QString& sql) { return db->scalar(sql)->integer(); }

    test::ScriptedAnswers answers;
    shell::FormRegistry forms;
    QWidget main;
    int shown = 0;
};

TEST_F(FeeEditorWindows, ACoefficientSavedTwiceThenCancelledAnswersTheLastKey) {
    registerWith([](FeeEditorDialog& w) {
        EXPECT_EQ(w.windowTitle(), "Добавление коэффициента оплаты...");
        EXPECT_TRUE(w.Command1);
        // This yellow marks a field whose value would be refused: here the empty name, further
        // down the negative coefficient.
        EXPECT_EQ(w.m_Name->palette().color(QPalette::Base), QColor(255, 255, 128));
        w.m_Name->setText("Льготная");
        w.m_Kof->setValue(0.5);
        // Command1 saves and leaves the window open with its values. The coefficient is not set
        // again for the second name, yet both rows are found with 0.5.
        w.Command1->click();
        w.m_Name->setText("Вторая");
        w.Command1->click();
        w.m_Kof->setValue(-0.5);
        EXPECT_EQ(w.m_Kof->palette().color(QPalette::Base), QColor(255, 255, 128));
        // Command7 cancels, so -0.5 is not written, and the form still answers with the key of the
        // last row saved.
        w.Command7->click();
        return w.result();
    });
    EXPECT_TRUE(forms.open("form_rod_plata_lgot", {}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Lgot WHERE Name IN ('Льготная', 'Вторая') AND "
                    "Kof = 0.5"),
              2);
    EXPECT_EQ(session->pub.G_Return, count("SELECT ID FROM RP_Lgot WHERE Name = 'Вторая'"));
}

// A name takes what its column holds: typing stops there, and what was typed is stored whole.
TEST_F(FeeEditorWindows, ANameTakesWhatItsColumnHolds) {
    const QString full(254, u'z');
    registerWith([&full](FeeEditorDialog& w) {
        w.m_Name->clear();
        w.m_Name->setFocus();
        // 255 keys are typed and the field stops at 254, so the last one is dropped.
        QTest::keyClicks(w.m_Name, full + u'z');
        EXPECT_EQ(w.m_Name->text(), full);
        w.m_Kof->setValue(0.5);
        w.Command1->click();
        w.Command7->click();
        return w.result();
    });
    EXPECT_TRUE(forms.open("form_rod_plata_lgot", {}));
    // The seeded coefficient is 1, so 0.5 picks out the new row.
    EXPECT_EQ(db->scalar(u"SELECT Name FROM RP_Lgot WHERE Kof = 0.5")->text(), full);
}

TEST_F(FeeEditorWindows, ATariffCopyLeftByItsFrameAndATariffWithoutAGroup) {
    registerWith([](FeeEditorDialog& w) {
        EXPECT_EQ(w.windowTitle(), "Добавление копии записи тарифа...");
        // A copy has no button for saving and going on, so the pointer is null and must be tested
        // before use.
        EXPECT_FALSE(w.Command1);
        EXPECT_EQ(w.m_BAdd->text(), "Сохранить");
        EXPECT_EQ(w.m_Tip->currentText(), "месячная");
        EXPECT_EQ(w.m_DateSt->m_getdata(), QDate(2024, 9, 2));
        // Closing a QDialog by its frame ends in reject() as well, so this stands for that way
        // out. The copy's row must be gone afterwards.
        w.reject();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(forms.open("form_rod_plata_tarif2", {1, 1, true}));
    EXPECT_EQ(count("SELECT count(*) FROM RP_Tarif"), 1);
    EXPECT_EQ(session->pub.G_Return, -1);
    // Without a group no window is shown.
    EXPECT_TRUE(forms.open("form_rod_plata_tarif2", {}));
    // The count is still 1 from the copy above. open() returned true all the same, so its result
    // does not tell whether a window was shown.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(session->pub.G_Return, -1);
}

TEST_F(FeeEditorWindows, AHolidayIsShownInTheYear2000OnceSaved) {
    registerWith([](FeeEditorDialog& w) {
        EXPECT_EQ(w.windowTitle(), "Добавление праздничного дня...");
        EXPECT_EQ(w.m_DateSt->m_getdata(), QDate(2024, 3, 15));
        w.m_Name->setText("Женский день");
        w.m_DateSt->m_setdata(XValue(QDate(2027, 3, 8)));
        w.m_BAdd->click();
        // The field shows the date as stored: 2027-03-08 was typed, and the save turned it into
        // 2000-03-08.
        EXPECT_EQ(w.m_DateSt->m_getdata(), QDate(2000, 3, 8));
        return w.result();
    });
    EXPECT_TRUE(forms.open("form_rod_plata_prazd", {}));
    EXPECT_EQ(count("SELECT count(*) FROM RP_Prazd WHERE Date = '2000-03-08'"), 1);
    EXPECT_GT(session->pub.G_Return, 0);
}

TEST_F(FeeEditorWindows, ADayPastItsMonthIsPutRightAndTheUserIsTold) {
    registerWith([this](FeeEditorDialog& w) {
        // The text is set without any check. The date is judged when m_getdata() reads it, so the
        // message is queued between the two.
        w.m_DateSt->m_Edit->m_Date->setText("31.02.2024");
        answers.expect(
            "Такой даты нет: 31.02.2024\rВ поле поставлена дата 29.02.2024: проверьте её.");
        // February 2024 has 29 days, so day 31 is brought back to the 29th. For 15.13.2024 below,
        // the month becomes 12 and the day stays 15.
        EXPECT_EQ(w.m_DateSt->m_getdata(), QDate(2024, 2, 29));
        EXPECT_TRUE(answers.finished());
        // Reading also writes the corrected date back into the field, so the user sees the value
        // that will be used.
        EXPECT_EQ(w.m_DateSt->m_Edit->m_Date->text(), "29.02.2024");
        // A month past the year's end is put right the same way.
        w.m_DateSt->m_Edit->m_Date->setText("15.13.2024");
        answers.expect("Такой даты нет: 15.13.2024\rВ поле поставлена дата 15.12.2024");
        EXPECT_EQ(w.m_DateSt->m_getdata(), QDate(2024, 12, 15));
        EXPECT_TRUE(answers.finished());
        w.reject();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(forms.open("form_rod_plata_prazd", {}));
    EXPECT_EQ(shown, 1);
}

}  // namespace
