// The header of the editor's window: a wrong kind is refused in its field, a right one shows
// its names and the proposed number; the lookups of the kind, the budget kind and the type of
// means put their choice in. With VORN_SHOT the window is saved there as a picture.

#include "documents/form_enteroper_ui.h"
#include "editor_fixture.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/cls_text_ui.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/controls/record_pickers_ui.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace vorn;
using namespace vorn::documents;

namespace {

class HeaderWindow : public test::EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        storeFirstStartParameters();
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                              {"koddok", "40"},
                                              {"numdok", "17"},
                                              {"datecreate", QDate(2024, 2, 1)},
                                              {"datdok", QDate(2024, 2, 1)}}));
    }

    void leave(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->setText(text);
        emit field->editingFinished();
        QApplication::processEvents();
    }
};

TEST_F(HeaderWindow, AWrongKindKeepsTheFocusAndARightOneShowsItsNamesAndNumber) {
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    answers.expect("Тип документа введен неверно.", ui::kAnswerOk);
    leave(w.txtKodDok, "77");
    EXPECT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(w.lblKodNaim->text(), " НЕВЕРНЫЙ ТИП ДОКУМЕНТА !!!");
    EXPECT_EQ(QApplication::focusWidget(), w.txtKodDok);
    EXPECT_EQ(w.txtNumDok->text(), "");

    leave(w.txtKodDok, "40");
    EXPECT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(w.lblKodVid->text(), "АО");
    EXPECT_EQ(w.lblKodNaim->text(), "Авансовый отчет (ф. 0504505)");
    EXPECT_EQ(w.txtNumDok->text(), "18");

    if (const QByteArray shot = qgetenv("VORN_SHOT"); !shot.isEmpty()) {
        w.resize(1200, 720);
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QString::fromLocal8Bit(shot)));
    }
}

TEST_F(HeaderWindow, TheDatesButtonsOpenTheCalendar) {
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (controls::cls_date* box : {w.txtDateCreate, w.txtDatDok}) {
        ASSERT_TRUE(box->Command1->isVisible());
        QString opened;
        QTimer::singleShot(0, [&] {
            if (QWidget* calendar = QApplication::activeModalWidget()) {
                opened = calendar->metaObject()->className();
                calendar->close();
            }
        });
        box->Command1->click();
        EXPECT_EQ(opened, "vorn::panels::tmp_date_dialog");
    }
}

// A date of another year taken from the calendar is refused as a typed one is: after the
// year's message the box holds the working date again, and a save cannot store the document
// in the year the message said could not be taken.
TEST_F(HeaderWindow, ACalendarDateOfAnotherYearIsRefusedAndTheBoxKeepsItsDate) {
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The calendar's today is the computer's, never in the fixture's working year.
    const QDate today = QDate::currentDate();
    ASSERT_NE(today.year(), 2024);
    for (controls::cls_date* box : {w.txtDateCreate, w.txtDatDok}) {
        ASSERT_EQ(box->get_value(), QDate(2024, 3, 15));
        if (today.month() != 3) {
            answers.expect("Подтвердите изменение месяца", ui::kAnswerYes);
        }
        answers.expect("Год   2024   изменять нельзя", ui::kAnswerOk);
        QTimer::singleShot(0, [] {
            if (QWidget* calendar = QApplication::activeModalWidget()) {
                if (auto* todayButton = calendar->findChild<QPushButton*>("m_ToDay")) {
                    todayButton->click();
                }
            }
        });
        box->Command1->click();
        EXPECT_EQ(box->get_value(), QDate(2024, 3, 15));
    }
}

TEST_F(HeaderWindow, TheKindsLookupPutsTheChosenKindInAndValidatesIt) {
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    std::optional<controls::RecordLookupRequest> asked;
    std::optional<db::Value> answer = db::Value(QStringLiteral("40"));
    w.chooseRecord = [&](const controls::RecordLookupRequest& r) {
        asked = r;
        return answer;
    };
    w.txtKodDok->setText("4");
    QTest::keyClick(w.txtKodDok, Qt::Key_F1);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->book.save_caption, "Выберите Тип Документа");
    EXPECT_EQ(asked->book.save_value.text(), "4");
    EXPECT_EQ(w.txtKodDok->text(), "40");
    EXPECT_EQ(w.lblKodNaim->text(), "Авансовый отчет (ф. 0504505)");
    EXPECT_EQ(w.txtNumDok->text(), "18");

    answer.reset();  // cancelled: nothing changes
    QTest::keyClick(w.txtKodDok, Qt::Key_F1);
    EXPECT_EQ(w.txtKodDok->text(), "40");
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(HeaderWindow, TheBudgetKindsLookupRestsTheChecksWhileOpenAndValidatesTheChoice) {
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    w.cmdDokNew->click();
    ASSERT_TRUE(form.panelOpen());
    const QString kind = db->scalar(
                               u"SELECT vidb FROM vidbudb WHERE fl_year = 2024 "
                               u"ORDER BY vidb DESC LIMIT 1")
                             ->text()
                             .trimmed();
    bool validWhileOpen = true;
    w.chooseRecord = [&](const controls::RecordLookupRequest& r) -> std::optional<db::Value> {
        validWhileOpen = form.fl_Valid;
        EXPECT_EQ(r.book.save_caption, "Выберите Вид Бюджета");
        return db::Value(kind);
    };
    QTest::keyClick(w.txtVidb, Qt::Key_F1);
    EXPECT_FALSE(validWhileOpen);
    EXPECT_TRUE(form.fl_Valid);
    EXPECT_EQ(w.txtVidb->text(), kind);
    EXPECT_FALSE(w.lblVidb->text().isEmpty());
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(HeaderWindow, TheTypeOfMeansIsChosenStoredAndClearedByItsCaption) {
    test::ScriptedAnswers answers;
    ASSERT_TRUE(db->insert(u"table_enumerate", {{"gr", "010"}, {"kod", "4"}, {"im", "субсидии"}}));
    const auto key = db->scalar(u"SELECT max(c_tab) FROM table_enumerate")->integer();
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    w.cmdDokNew->click();
    std::optional<controls::RecordLookupRequest> asked;
    w.chooseRecord = [&](const controls::RecordLookupRequest& r) -> std::optional<db::Value> {
        asked = r;
        return db::Value(key);
    };
    QTest::keyClick(w.Cls_txt_spr_enum1->Cls_txt_spr1->Base_text1, Qt::Key_F1);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->book.save_where.args, db::Args({QStringLiteral("010")}));
    EXPECT_EQ(w.Cls_txt_spr_enum1->get_im(), "4");
    // The panel takes the key and the code.
    w.txtPodr->setText("");
    emit w.txtPodr->editingFinished();
    EXPECT_EQ(form.panel.id_means, key);
    EXPECT_EQ(form.panel.meanstype, "4");

    QLabel* caption = nullptr;
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (l->text() == u"ТипСр.:") {
            caption = l;
        }
    }
    ASSERT_NE(caption, nullptr);
    QTest::mouseDClick(caption, Qt::LeftButton);
    EXPECT_EQ(w.Cls_txt_spr_enum1->key(), 0);
    EXPECT_EQ(w.Cls_txt_spr_enum1->get_im(), "");
    emit w.txtPodr->editingFinished();
    EXPECT_EQ(form.panel.id_means, 0);
    EXPECT_EQ(form.panel.meanstype, "");
}

TEST_F(HeaderWindow, TheCaptionsAreTheShortOnesAndTheSubdivisionHasItsLookup) {
    test::ScriptedAnswers answers;
    form_enteroper form(*session);
    ASSERT_TRUE(form.Init());
    EnterOperDialog w(form, *session);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QStringList captions;
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (l->isVisible()) {
            captions << l->text();
        }
    }
    for (const char* expected : {"Д.созд:", "Д.пров:", "р/с:", "Д:", "К:", "Подр:"}) {
        EXPECT_TRUE(captions.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_FALSE(captions.contains("Счет:"));
    EXPECT_EQ(w.Cls_text_anD->Cls_text1->Label1->text(), "Ан:");
    EXPECT_EQ(w.Cls_text_anK->Cls_text1->Label1->text(), "Ан:");

    w.cmdDokNew->click();
    w.Cls_text_podr1->setEnabled(true);  // as the pair of an expense opens it
    QString opened;
    QTimer::singleShot(0, [&] {
        if (QWidget* lookup = QApplication::activeModalWidget(); lookup && lookup != &w) {
            opened = lookup->windowTitle();
            lookup->close();
        }
    });
    w.txtPodr->setFocus();
    QTest::keyClick(w.txtPodr, Qt::Key_F1);
    EXPECT_FALSE(opened.isEmpty()) << "F1 in the subdivision opens its lookup";
}

}  // namespace
