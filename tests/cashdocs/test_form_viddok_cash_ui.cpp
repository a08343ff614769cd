// The windows of the cash orders: their boxes under the names the print reads, the keys,
// the account check as the focus leaves a box, the INN refused before the menu, and the
// layout of one operation shown, the account list, and the layout's preview.

#include "cashdocs/cash/form_viddok_cash_ui.h"
#include "cashdocs/cashdocs_forms_ui.h"
#include "documents/editor_fixture.h"
#include "shell/services/session.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using cashdocs::CashKind;
using cashdocs::CashOrderDialog;
using cashdocs::form_viddok_cash;

// These tests run the cash order's dialog with real focus changes, mouse clicks and keys. Each one
// fills a form_viddok_cash through Init, builds a CashOrderDialog on it, finds the boxes by object
// name and checks the table or the values handed to the print. The dialog's choosePrint and
// showLayout can be replaced, so most print tests open no menu and no preview. Modal windows that
// do open are handled by a timer set beforehand.
class CashDialog : public EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        storeFirstStartParameters();
        ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", 5},
                                            {"organfull", "МБОУ Школа № 1"},
                                            {"okpo", "12345678"},
                                            {"inn", "7100000001"},
                                            {"rukfio", "Сидоров С.С."},
                                            {"glavfio", "Петрова А.А."},
                                            {"kassirfio", "Кассирова К.К."}}));
        // The organisation's boxes are filled from what the session reads here, so its row must
        // already be stored.
        ASSERT_TRUE(session->oorg.FillValues());
    }
    static documents::PlatPor values() {
        documents::PlatPor v;
        v.m_PlatPor_ndp = "15";
        v.m_PlatPor_ddp = QDate(2024, 3, 5);
        // This amount reads "Одна тысяча пятьсот рублей 25 копеек" in the words box. The tests
        // return to it when a refused amount must leave the old one.
        v.m_PlatPor_sumpl = Money::fromDouble(1500.25);
        v.m_PlatPor_schd = "208 12 560";
        v.m_PlatPor_schk = "201 34 610";
        v.m_PlatPor_give = "Иванов Иван Иванович";
        return v;
    }
    QString shots() const {
        const QString dir = QStringLiteral(GOLDEN_ACTUAL_DIR) + "/cashdocs";
        QDir().mkpath(dir);
        return dir;
    }
    ScriptedAnswers answers;
};

// Six document kinds lead to two windows: 01, 22 and 26 to the receipt, 02, 23 and 27 to the
// disbursement. The opener notes the class, the object name and the number of the window it is
// given, and returns without showing it.
TEST_F(CashDialog, ThePrintOfTheEditorAndTheJournalOpensTheOrderOfTheKind) {
    QStringList opened;
    const documents::PrintWindows windows =
        cashdocs::printWindows(*session, nullptr, [&](QDialog& d) {
            if (qobject_cast<CashOrderDialog*>(&d)) {
                // The class name comes from the meta object, so it is that of the window actually
                // built, not of the CashOrderDialog it was cast to.
                opened << d.metaObject()->className() + QString(" ") + d.objectName() + " " +
                              d.findChild<QLineEdit*>("txtNdp")->text();
            }
            return 0;
        });
    for (const char* kind : {"01", "22", "26", "02", "23", "27"}) {
        windows.cash(documents::EditorPrint::cashForm(kind), 77, values());
    }
    const QString in = "vorn::cashdocs::ReceiptOrderDialog form_viddok_pko 15";
    const QString out = "vorn::cashdocs::DisbursementOrderDialog form_viddok_rko 15";
    EXPECT_EQ(opened, (QStringList{in, in, in, out, out, out}));
}

TEST_F(CashDialog, BothWindowsShowTheirBoxesAndEscWritesNothing) {
    for (CashKind kind : {CashKind::Receipt, CashKind::Disbursement}) {
        const bool out = kind == CashKind::Disbursement;
        form_viddok_cash form(*session, kind);
        form.Init(77, values());
        // The texts are put into the form before the dialog is built on it.
        form.shown.osnov = "Командировка по приказу № 12";
        form.shown.own = out ? "паспорт 7001 123456" : "НДС не облагается";
        CashOrderDialog dialog(form, *session);
        EXPECT_EQ(dialog.windowTitle(), form.traits.caption);
        QStringList names{"txtNdp",    "txtDdp",      "txtKodStrPodr", "txtDebet",  "txtKodAn",
                          "txtKredit", "txtSumpl",    "txtSumProp",    "txtKodNaz", "txtGive",
                          "txtOsnov",  "txtPril",     "txtStrPodr",    "txtOkpo",   "txtINN",
                          "txtGlBuh",  "txtGiveKass", "chkWithNul",    "cmdSave",   "cmdCancel",
                          "cmdPrint"};
        // The two orders share the boxes above; these are the ones that only one of them has.
        names << (out ? QStringList{"txtPo", "Cls_txt_spr_bankrek1", "txtRukOrg", "chkVedKBK",
                                    "cmdDescSh1"}
                      : QStringList{"txtVTomChisle", "txtNaimOrg"});
        for (const QString& name : names) {
            // The name goes into the failure message, as the loop alone would not tell which box
            // is missing.
            EXPECT_TRUE(dialog.findChild<QWidget*>(name)) << name.toStdString();
        }
        EXPECT_EQ(dialog.findChild<QLineEdit*>("txtDebet")->text(), "208 12 560");
        EXPECT_EQ(dialog.findChild<QLineEdit*>("txtSumProp")->text(),
                  "Одна тысяча пятьсот рублей 25 копеек");
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The cursor starts in the recipient's box, not in the first one of the window.
        EXPECT_TRUE(dialog.findChild<QLineEdit*>("txtGive")->hasFocus());
        dialog.grab().save(shots() + "/" + form.traits.form + ".png");
        // Esc closes whatever an account box holds.
        auto* debit = dialog.findChild<QLineEdit*>("txtDebet");
        debit->setFocus();
        // "999" is no account, and the focus is still in the box when Esc is pressed. The window
        // must close without the account message, since none was announced.
        debit->setText("999");
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(count(out ? "table_viddok_rko" : "table_viddok_pko"), 0);
        EXPECT_TRUE(answers.finished());
    }
}

// The account check hangs on the focus leaving the box. A mouse click on the save moves the focus
// and so meets the check, while Ctrl+S leaves the focus in place and stores the account as typed.
TEST_F(CashDialog, LeavingAWrongAccountSaysSoAndCtrlSSavesWithoutTheCheck) {
    ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2024}, {"sch", "208 12 560"}}));
    form_viddok_cash form(*session, CashKind::Receipt);
    form.Init(77, values());
    CashOrderDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* credit = dialog.findChild<QLineEdit*>("txtKredit");
    credit->setFocus();
    credit->setText("201 34 999");
    answers.expect("Счет введен неверно.");
    // Moving the focus to another box sets off the check of the one being left.
    dialog.findChild<QLineEdit*>("txtGive")->setFocus();
    EXPECT_TRUE(answers.finished());
    // The focus comes back to the wrong box only after pending events have run, so they are
    // processed before looking at it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(credit->hasFocus());
    // A click on the save first checks the box that has the focus, and stays.
    answers.expect("Счет введен неверно.");
    // The message has sent the cursor back, so the click tries to leave the same box again and is
    // refused the same way.
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(count("table_viddok_pko"), 0);
    QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(dialog.isVisible());
    const auto stored = cashdocs::readCashOrder(*db, cashdocs::traitsOf(CashKind::Receipt), 77);
    ASSERT_TRUE(stored);
    // The save by key has stored an account that the check refused twice.
    EXPECT_EQ(stored->kredit, "201 34 999");
    EXPECT_EQ(stored->sumpl, Money::fromDouble(1500.25));
}

// The amount box reads what was typed when it is left; the save's button and Ctrl+S leave
// it where it is, so they read it first: the amount typed is stored, a wrong one refused.
TEST_F(CashDialog, TheAmountTypedLastIsReadBeforeTheSave) {
    // Both ways of saving are tried in turn, as either could miss an amount that was not yet read.
    for (const bool byKey : {false, true}) {
        form_viddok_cash form(*session, CashKind::Receipt);
        form.Init(77, values());
        CashOrderDialog dialog(form, *session);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* sum = dialog.findChild<QLineEdit*>("txtSumpl");
        sum->setFocus();
        // Three digits after the comma are too many for an amount.
        sum->setText("12,345");
        answers.expect("после запятой больше 2 цифр");
        if (byKey) {
            QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
        } else {
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
        }
        EXPECT_TRUE(answers.finished());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(count("table_viddok_pko"), 0);
        sum->setFocus();
        // A blank between the thousands is allowed: "2 000,50" is 2000.50, or 200050 units of a
        // hundredth.
        sum->setText("2 000,50");
        if (byKey) {
            QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
        } else {
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
        }
        EXPECT_FALSE(dialog.isVisible());
        const auto stored = cashdocs::readCashOrder(*db, cashdocs::traitsOf(CashKind::Receipt), 77);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->sumpl, Money::fromUnits(200050)) << byKey;
        // Clears the table for the second pass. A row left here would make the next form open as a
        // stored order, and its save would ask about overwriting.
        ASSERT_TRUE(db->exec(u"DELETE FROM table_viddok_pko", {}));
    }
}

// The free texts that the order stores take what their columns hold: typing stops at the
// column's width, and what is typed is stored whole, not cut by the save.
TEST_F(CashDialog, TheStoredTextsTakeWhatTheirColumnsHold) {
    for (const CashKind kind : {CashKind::Receipt, CashKind::Disbursement}) {
        SCOPED_TRACE(int(kind));
        form_viddok_cash form(*session, kind);
        form.Init(77, values());
        CashOrderDialog dialog(form, *session);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // 254 characters is the width these four boxes must allow.
        const QString full(254, u'z');
        for (const char* name : {"txtKodStrPodr", "txtKodAn", "txtKodNaz", "txtGive"}) {
            SCOPED_TRACE(name);
            auto* box = dialog.findChild<QLineEdit*>(name);
            ASSERT_TRUE(box);
            box->clear();
            box->setFocus();
            // One character too many is typed, 255 in all. It goes in by key strokes, and the last
            // one must be dropped by the box itself.
            QTest::keyClicks(box, full + u'z');
            EXPECT_EQ(box->text(), full);
        }
        QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
        // The stored texts are compared in full, so a column or a save that cut them would show
        // here.
        const auto stored = cashdocs::readCashOrder(*db, cashdocs::traitsOf(kind), 77);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->kodstrpodr, full);
        EXPECT_EQ(stored->kodan, full);
        EXPECT_EQ(stored->kodnaz, full);
        EXPECT_EQ(stored->give, full);
    }
}

// The amount's words follow the amount as Tab leaves its box, however its thousands were
// typed; a refused amount leaves the words of the number the box keeps.
TEST_F(CashDialog, TheWordsFollowTheAmountLeftByTab) {
    struct Case {
        const char* typed;
        const char* words;
        // An empty refusal means that the amount is accepted and no message is expected.
        const char* refusal = "";
    };
    const Case cases[] = {
        {"1 234,56", "Одна тысяча двести тридцать четыре рубля 56 копеек"},
        {"1.234,56", "Одна тысяча двести тридцать четыре рубля 56 копеек"},
        {"777", "Семьсот семьдесят семь рублей"},
        {"12,345", "Одна тысяча пятьсот рублей 25 копеек", "после запятой больше 2 цифр"},
    };
    for (CashKind kind : {CashKind::Receipt, CashKind::Disbursement}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (kind == CashKind::Receipt ? " ПрО" : " РаО"));
            // A new form for each case brings the amount back to 1500.25, which the refused case
            // relies on.
            form_viddok_cash form(*session, kind);
            form.Init(77, values());
            CashOrderDialog dialog(form, *session);
            dialog.show();
            // Tab moves the focus only in an active window, so being visible is not enough here.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            auto* sum = dialog.findChild<QLineEdit*>("txtSumpl");
            sum->setFocus();
            // Lets the box finish taking the focus before its text is selected and typed over.
            QCoreApplication::processEvents();
            if (*c.refusal) {
                answers.expect(QString::fromUtf8(c.refusal));
            }
            // The keys add to what is in the box, so the old amount is selected first and replaced
            // by the first of them.
            sum->selectAll();
            QTest::keyClicks(sum, c.typed);
            QTest::keyClick(sum, Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_TRUE(answers.finished());
            // A blank and a dot both separate thousands, so "1 234,56" and "1.234,56" give the
            // same words. "12,345" is refused, and the words stay those of 1500.25.
            EXPECT_EQ(dialog.findChild<QLineEdit*>("txtSumProp")->text(),
                      QString::fromUtf8(c.words));
            QTest::keyClick(&dialog, Qt::Key_Escape);
        }
    }
}

// The same for the date: a date that does not exist is refused with the box's message before
// the save, not stored as no date; a date typed is stored.
TEST_F(CashDialog, TheDateTypedLastIsReadBeforeTheSave) {
    for (const bool byKey : {false, true}) {
        form_viddok_cash form(*session, CashKind::Receipt);
        form.Init(77, values());
        CashOrderDialog dialog(form, *session);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // txtDdp is a compound box, and the line that is typed in is its child BASE_TEXT1.
        auto* date = dialog.findChild<QWidget*>("txtDdp")->findChild<QLineEdit*>("BASE_TEXT1");
        const auto save = [&] {
            if (byKey) {
                QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
            } else {
                QTest::mouseClick(dialog.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
            }
        };
        date->setFocus();
        // February has no 31st day. If the box were not read before the save, the order could be
        // stored without a date.
        date->setText("31.02.2024");
        // The message repeats the date as it was typed.
        answers.expect("31.02.2024");
        save();
        EXPECT_TRUE(answers.finished());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(count("table_viddok_pko"), 0);
        date->setFocus();
        // 2024 is a leap year, so this date exists and must be stored as typed.
        date->setText("29.02.2024");
        save();
        EXPECT_FALSE(dialog.isVisible());
        const auto stored = cashdocs::readCashOrder(*db, cashdocs::traitsOf(CashKind::Receipt), 77);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->ddp, QDate(2024, 2, 29)) << byKey;
        ASSERT_TRUE(db->exec(u"DELETE FROM table_viddok_pko", {}));
    }
}

// Ctrl+P leaves the focus where it is, as Ctrl+S does: the amount and the date typed last are
// what prints, the words following the amount; a wrong amount is refused with its message and
// prints nothing.
TEST_F(CashDialog, CtrlPPrintsTheAmountAndDateTypedLast) {
    for (CashKind kind : {CashKind::Receipt, CashKind::Disbursement}) {
        SCOPED_TRACE(kind == CashKind::Receipt ? "ПрО" : "РаО");
        form_viddok_cash form(*session, kind);
        form.Init(77, values());
        CashOrderDialog dialog(form, *session);
        int menus = 0;
        std::optional<cashdocs::LayoutPrint> shown;
        // Stands for the menu of layouts: it counts how often the menu would have come up and
        // picks the entry "1".
        dialog.choosePrint = [&](const std::vector<cashdocs::PrintEntry>&) {
            ++menus;
            return std::optional<QString>("1");
        };
        // Keeps the values prepared for the layout instead of opening the preview.
        dialog.showLayout = [&](const cashdocs::LayoutPrint& p) { shown = p; };
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* date = dialog.findChild<QWidget*>("txtDdp")->findChild<QLineEdit*>("BASE_TEXT1");
        date->setFocus();
        date->setText("29.02.2024");
        QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(shown);
        // The date reaches the layout in ISO form, whatever form it was typed in.
        EXPECT_EQ(shown->named.at("m_PlatPor_ddp"), "2024-02-29");
        auto* sum = dialog.findChild<QLineEdit*>("txtSumpl");
        sum->setFocus();
        sum->setText("1.234,56");
        QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(shown->named.at("m_PlatPor_sumpl"), "1234.56");
        // The layout gets the kopecks apart from the amount: 1234.56 gives "56" here.
        EXPECT_EQ(shown->named.at("m_PlatPor_sumpl_k"), "56");
        // The printed words stop at the number, while the window's box goes on with the roubles
        // and kopecks.
        EXPECT_EQ(shown->named.at("m_PlatPor_sumprop"), "Одна тысяча двести тридцать четыре");
        EXPECT_EQ(dialog.findChild<QLineEdit*>("txtSumProp")->text(),
                  "Одна тысяча двести тридцать четыре рубля 56 копеек");
        // Emptied so that the values of the previous print cannot pass for those of the refused
        // one.
        shown.reset();
        sum->setFocus();
        sum->setText("1.234,567");
        answers.expect("после запятой больше 2 цифр");
        QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(answers.finished());
        EXPECT_FALSE(shown);
        // There are three presses of Ctrl+P but two menus: the wrong amount was refused before the
        // menu came up.
        EXPECT_EQ(menus, 2);
        sum->setText("5");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
}

// A print runs in a fixed order: the INN is checked, the menu is offered, and then the chosen
// layout is shown. A refused INN stops it before the menu and puts the cursor in that box.
TEST_F(CashDialog, TheInnIsCheckedBeforeTheMenuAndTheLayoutIsShown) {
    form_viddok_cash form(*session, CashKind::Disbursement);
    form.Init(77, values());
    CashOrderDialog dialog(form, *session);
    int menus = 0;
    std::optional<cashdocs::LayoutPrint> shown;
    dialog.choosePrint = [&](const std::vector<cashdocs::PrintEntry>& entries) {
        ++menus;
        EXPECT_EQ(entries.size(), 10u);
        return std::optional<QString>("1");
    };
    dialog.showLayout = [&](const cashdocs::LayoutPrint& p) { shown = p; };
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Nine digits are not accepted as an INN.
    dialog.findChild<QLineEdit*>("txtINN")->setText("123456789");
    answers.expect("Введите правильный ИНН !");
    QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(dialog.findChild<QLineEdit*>("txtINN")->hasFocus());
    dialog.findChild<QLineEdit*>("txtINN")->setText("71000000012");
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    EXPECT_EQ(menus, 1);
    ASSERT_TRUE(shown);
    // The print takes the INN now in the box, not the organisation's one that the window opened
    // with.
    EXPECT_EQ(shown->named.at("m_PlatPor_inn"), "71000000012");
    // No requisites row was added for the organisation, so the name printed is its full name.
    EXPECT_EQ(shown->named.at("m_PlatPor_naimorg"), "МБОУ Школа № 1");
    EXPECT_EQ(shown->named.at("m_PlatPor_sumprop"), "Одна тысяча пятьсот");
    EXPECT_EQ(shown->named.at("m_PlatPor_sumpl_k"), "25");
    EXPECT_TRUE(dialog.isVisible());  // the print leaves the window open
    // Printing does not save the order.
    EXPECT_EQ(count("table_viddok_rko"), 0);
    // The statement switch is written as it changes.
    dialog.findChild<QCheckBox*>("chkVedKBK")->setChecked(true);
    // The switch is already stored although the order itself has not been saved.
    EXPECT_EQ(session->oadm.SelectParameter("viddok_rko_vedkbk"), "1");
}

// The list is opened by a right click in an account box, and a right click on a row chooses that
// row. The test opens it twice: once to choose another account, once to close it without choosing.
TEST_F(CashDialog, TheAccountListFloatsWithACloseBoxAndTheRightButtonConfirms) {
    ASSERT_TRUE(
        db->insert(u"schetab", {{"fl_year", 2024}, {"sch", "302 99 730"}, {"imsch", "Счет"}}));
    form_viddok_cash form(*session, CashKind::Disbursement);
    form.Init(77, values());
    CashOrderDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* debit = dialog.findChild<QLineEdit*>("txtDebet");
    // The list as it opens, and what the user does in it.
    auto inList = [&](const std::function<void(QDialog&, QTreeView&)>& act) {
        bool seen = false;
        // The list is modal, so the click below does not return until it is closed. The timer is
        // set first and fires inside the list's own event loop, where the test can reach it.
        QTimer::singleShot(0, [&] {
            auto* list = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(list);
            EXPECT_EQ(list->windowTitle(), " Выберите счет; Выбор: ПрКнМыш, Enter");
            EXPECT_TRUE(list->windowFlags().testFlag(Qt::WindowCloseButtonHint));
            EXPECT_EQ(list->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
            auto* rows = list->findChild<QTreeView*>("lstSelectAny");
            ASSERT_TRUE(rows);
            // It stands on the box's account, under the columns' headings.
            EXPECT_EQ(rows->currentIndex().data().toString().trimmed(), "208 12 560");
            EXPECT_FALSE(rows->isHeaderHidden());
            QStringList headings;
            for (int c = 0; c < rows->model()->columnCount(); ++c) {
                headings << rows->model()->headerData(c, Qt::Horizontal).toString();
            }
            EXPECT_EQ(headings, (QStringList{"Счет", "Наименование", "Ан-ка"}));
            seen = true;
            act(*list, *rows);
        });
        QTest::mouseClick(debit, Qt::RightButton);
        // A failed check inside the timer leaves only the timer's function. `seen` is what tells
        // the test that the list opened and passed the checks.
        EXPECT_TRUE(seen);
    };
    // A right click on a row confirms that row, and the box takes it checked.
    inList([this](QDialog& list, QTreeView& rows) {
        list.grab().save(shots() + "/account_list.png");
        // The search is for an exact text, so the blank in front of the account is part of it.
        const QModelIndexList found = rows.model()->match(
            rows.model()->index(0, 0), Qt::DisplayRole, " 302 99 730", 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // The row must be scrolled into view, as the click goes to its place on the screen.
        rows.scrollTo(found[0]);
        // The click is sent to the viewport, the part of an item view that receives the mouse.
        QTest::mouseClick(rows.viewport(), Qt::RightButton, {}, rows.visualRect(found[0]).center());
    });
    // The box gets the account without its leading blank, and taking it raises no message.
    EXPECT_EQ(debit->text(), "302 99 730");
    EXPECT_TRUE(answers.finished());
    // The close box leaves the box as it was.
    debit->setText("208 12 560");
    // Closing the list this way chooses nothing, so neither the account nor the order's window
    // changes.
    inList([](QDialog& list, QTreeView&) { list.close(); });
    EXPECT_EQ(debit->text(), "208 12 560");
    EXPECT_TRUE(dialog.isVisible());
}

// Here showLayout is left as it is, so Ctrl+P opens the real preview. The menu alone is replaced,
// as nobody is there to choose from it.
TEST_F(CashDialog, TheLayoutOpensInThePrintersPreviewOverTheOrder) {
    form_viddok_cash form(*session, CashKind::Receipt);
    form.Init(77, values());
    CashOrderDialog dialog(form, *session);
    dialog.choosePrint = [](const std::vector<cashdocs::PrintEntry>&) {
        return std::optional<QString>("1");
    };
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    bool seen = false;
    // The preview is modal too: this function runs while the key press below is still waiting, and
    // closes the preview so that the test can go on.
    QTimer::singleShot(0, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        ASSERT_TRUE(preview);
        auto* page = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_TRUE(page);
        // The pages are laid out again before they are counted, so the count does not depend on
        // whether the preview was already painted.
        page->updatePreview();
        EXPECT_EQ(page->pageCount(), 1);
        EXPECT_EQ(preview->windowTitle(), "Приходный кассовый ордер");
        seen = true;
        preview->close();
    });
    QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(seen);
    // Closing the preview returns to the order, which stays open.
    EXPECT_TRUE(dialog.isVisible());
}

// Enter ends the typing of a box and nothing more: it is none of the window's commands, so it
// neither opens the print nor saves nor closes the order half typed.
TEST_F(CashDialog, EnterInABoxRunsNoCommandOfTheWindow) {
    for (CashKind kind : {CashKind::Receipt, CashKind::Disbursement}) {
        form_viddok_cash form(*session, kind);
        form.Init(77, values());
        CashOrderDialog dialog(form, *session);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The boxes cover plain texts, the number and the amount, since each kind of box could
        // handle Enter in its own way.
        const QStringList opened =
            pressEnterInBoxes(dialog, {"txtGive", "txtNdp", "txtSumpl", "txtOsnov", "txtPril"});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(opened.join(u',').toStdString(), "") << int(kind);
        // Each kind is looked up in its own table, as an order saved by mistake would land there.
        EXPECT_EQ(count(kind == CashKind::Disbursement ? "table_viddok_rko" : "table_viddok_pko"),
                  0);
        EXPECT_TRUE(answers.finished());
    }
}
}  // namespace
}  // namespace vorn::test
