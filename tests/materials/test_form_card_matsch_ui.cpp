// The card's window: the stored variant, the person following the place, the group out of
// the tab order, the empty account refused with the focus back on it, a print from the
// controls as they stand, and Esc.

#include "material_fixture.h"
#include "materials/cards/form_card_matsch_ui.h"
#include "platform/shell/desktop.h"
#include "shell/services/session.h"
#include "support/testsupport.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/cls_text_koran_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/cls_text_ui.h"
#include "ui/controls/place_pickers_ui.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vorn::materials {
namespace {

void shoot(QWidget& w, const QString& name) {
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        w.show();
        QTest::qWaitForWindowExposed(&w);
        QApplication::processEvents();
        w.grab().save(QString::fromLocal8Bit(to) + "/" + name + ".png");
    }
}

class CardWindow : public test::MaterialDatabase {
protected:
    void SetUp() override {
        test::MaterialDatabase::SetUp();
        for (const char* key : {"txt_backcolor_p", "txt_backcolor_a"}) {
            session->oadm.InsertParameter(QString::fromLatin1(key), QStringLiteral("16777215"));
        }
        for (const char* key : {"txt_forecolor_p", "txt_forecolor_a"}) {
            session->oadm.InsertParameter(QString::fromLatin1(key), QStringLiteral("0"));
        }
        const auto a = place(1, "01", "Склад А");
        person(a, "001", "Иванов");
        item({.kod = "M1", .sch = "105 36", .immat = "Мука"});
        balance({.kodmat = "M1", .sch = "105 36 000", .kolm = 10, .summ = 100});
        line(operation(QDate(2024, 2, 5), "401 20 272", "105 36 440", 30),
             {.oper = "30", .kodmat = "M1", .kolm = 3, .summ = 30});
    }
    test::ScriptedAnswers answers;
};

TEST_F(CardWindow, TheStoredVariantThePlaceAndPersonAndTheGroupOutOfTheTabOrder) {
    session->oadm.InsertParameter(QStringLiteral("varview_on_card_schmat"), QStringLiteral("2"));
    CardMatSchWindow w(*session, nullptr);
    EXPECT_EQ(w.windowTitle(), " Карточка по счету / материалу");
    EXPECT_EQ(w.lblHeading->text(), "Карточка");
    EXPECT_EQ(w.minimumSize(), w.maximumSize());  // a fixed size
    EXPECT_EQ(w.cboVarView->currentIndex(), 1);
    w.cboVarView->setCurrentIndex(0);
    EXPECT_EQ(session->oadm.SelectParameter("varview_on_card_schmat").trimmed(), "1");
    EXPECT_FALSE(w.Cls_text_mol1->isEnabled());
    w.Cls_text_xr1->set_kod("01");
    w.Cls_text_xr1->check();
    EXPECT_TRUE(w.Cls_text_mol1->isEnabled());
    w.Cls_text_mol1->set_kod("001");
    w.Cls_text_mol1->check();
    EXPECT_EQ(w.request().personName, "Иванов");
    // Another place clears the person; none disables it.
    w.Cls_text_xr1->set_kod("02");
    w.Cls_text_xr1->check();
    EXPECT_TRUE(w.Cls_text_mol1->get_kod().isEmpty());
    w.Cls_text_xr1->set_kod("");
    w.Cls_text_xr1->check();
    EXPECT_FALSE(w.Cls_text_mol1->isEnabled());
    EXPECT_EQ(w.request().group, CardFilter::Group::All);
    for (QWidget* child : w.Cls_text_koran1->findChildren<QWidget*>()) {
        EXPECT_FALSE(child->focusPolicy() & Qt::TabFocus) << child->metaObject()->className();
    }
}

TEST_F(CardWindow, TheAccountLookupListsTheAssetAccountsOfTheYear) {
    struct Row {
        int year;
        const char* sch;
    };
    for (const Row& r : {Row{2024, "105 36 000"}, Row{2024, "105 36 340"}, Row{2024, "201 11 000"},
                         Row{2023, "101 34 000"}, Row{2024, "101 00 000"}}) {
        ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", r.year},
                                            {"sch", r.sch},
                                            {"imsch", "проба"},
                                            {"is_k", 1},
                                            {"is_b", 1},
                                            {"is_a", 1}}));
    }
    CardMatSchWindow w(*session, nullptr);
    const controls::CodeBook& book = *w.Cls_text_sch1->Cls_text1;
    EXPECT_EQ(book.save_caption, " Счета по ОС/Материалам");
    const auto rows = db->query("SELECT sch FROM schetab WHERE imsch = 'проба' AND " +
                                    book.save_where.sql + " ORDER BY sch",
                                book.save_where.args);
    ASSERT_TRUE(rows);
    QStringList found;
    for (const auto& r : *rows) {
        found << r[0].text();
    }
    EXPECT_EQ(found, (QStringList{"101 00 000", "105 36 000"}));
}

TEST_F(CardWindow, TheEmptyAccountIsRefusedAndAPrintTakesTheControls) {
    QDir(prog.path()).mkpath("templates");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/Карточка счета.xlsx"),
                            prog.file("templates/Карточка счета.xlsx")));
    auto* w = new CardMatSchWindow(*session, nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<CardMatSchWindow> alive(w);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(w->Cls_text_sch1->Cls_text1->Base_text1->hasFocus());
    w->cmdGo->setFocus();
    answers.expect("       Выберите счет !!!       ");
    QTest::mouseClick(w->cmdGo, Qt::LeftButton);
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(w->Cls_text_sch1->Cls_text1->Base_text1->hasFocus());

    w->Cls_text_sch1->set_value("105 36 000");
    w->Cls_daterange1->set_date1(QDate(2024, 2, 1));
    w->Cls_daterange1->set_date2(QDate(2024, 2, 29));
    w->Cls_vidb1->set_vidb("1");
    w->Cls_text_xr1->set_kod("01");
    w->Cls_text_xr1->check();
    desktop::clearShown();
    QTest::mouseClick(w->cmdGo, Qt::LeftButton);
    ASSERT_TRUE(w->form().card());
    const CardMatSch& c = *w->form().card();
    EXPECT_EQ(c.part, "105 36");
    EXPECT_EQ(c.QK, Quantity::fromDouble(3));
    EXPECT_EQ(c.Q0, Quantity::fromDouble(10));
    EXPECT_EQ(w->request().placeName, "Склад А");
    EXPECT_EQ(w->request().vidbs, QStringList{"1"});
    EXPECT_FALSE(desktop::shown().isEmpty());
    shoot(*w, "form_card_matsch");

    // Esc closes; closing asks for the tables to be let go (terminal_server read).
    EXPECT_FALSE(session->oadm.storedParameter("terminal_server", std::nullopt, std::nullopt));
    QTest::keyClick(w, Qt::Key_Escape);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(session->oadm.storedParameter("terminal_server", std::nullopt, std::nullopt));
}

// Typed as a user types: letters in the account are not taken by its mask, an account the
// chart lacks is computed as typed, a wrong date in the period is refused by its box.
TEST_F(CardWindow, TypedInputAsAUserTypesIt) {
    QDir(prog.path()).mkpath("templates");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/Карточка счета.xlsx"),
                            prog.file("templates/Карточка счета.xlsx")));
    CardMatSchWindow w(*session, nullptr);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit* account = w.Cls_text_sch1->Cls_text1->Base_text1;
    QTest::keyClicks(account, "abc");
    shoot(w, "form_card_matsch_letters");
    account->selectAll();
    QTest::keyClicks(account, "10536999");
    EXPECT_EQ(account->text(), "105 36 999");
    shoot(w, "form_card_matsch_unknown_account");
    QLineEdit* begin = w.Cls_daterange1->txtDateBegin->BASE_TEXT1;
    begin->setFocus();
    begin->selectAll();
    QTest::keyClicks(begin, "31022024");
    answers.expect("Такой даты нет: 31.02.2024");
    QTest::keyClick(begin, Qt::Key_Tab);
    shoot(w, "form_card_matsch_wrong_date");
    EXPECT_TRUE(answers.finished());
    // Refused, not read as another day.
    EXPECT_NE(w.Cls_daterange1->get_date1(), QDate(2024, 3, 2));
    begin->setFocus();
    begin->selectAll();
    QTest::keyClicks(begin, "01022024");
    QTest::keyClick(begin, Qt::Key_Tab);
    EXPECT_EQ(w.Cls_daterange1->get_date1(), QDate(2024, 2, 1));
    w.Cls_daterange1->set_date2(QDate(2024, 2, 29));
    desktop::clearShown();
    QTest::mouseClick(w.cmdGo, Qt::LeftButton);
    shoot(w, "form_card_matsch_after_go");
    EXPECT_TRUE(answers.finished());
    // The account the chart lacks is taken as typed.
    ASSERT_TRUE(w.form().card());
    EXPECT_EQ(w.form().card()->part, "105 36");
    EXPECT_FALSE(desktop::shown().isEmpty());
}

}  // namespace
}  // namespace vorn::materials
