// The lists of requisites and banks that the payment order, the cash orders and the invoice open,
// with the edit forms as the program registers them: add and edit open the counterparty card
// and the bank editor, and the row added is the one the list gives back.

#include "cashdocs/cash/form_viddok_cash_ui.h"
#include "cashdocs/cashdocs_forms_ui.h"
#include "cashdocs/invoice/form_viddok_sfak_ui.h"
#include "cashdocs/payment/form_viddok_platpor_ui.h"
#include "documents/editor_fixture.h"
#include "reference/counterparty_forms_ui.h"
#include "reference/form_bank_edit_ui.h"
#include "reference/form_bankrek_ui.h"
#include "support/testsupport.h"
#include "ui/controls/base_button_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_txt_spr_ui.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/grids/form_spr_grid_any_ui.h"
#include "ui/grids/record_edit_forms.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace vorn::test {
namespace {

using Step = std::function<int(QDialog&)>;

// With VORN_SHOT, the window as it is shown, saved under its name.
void shoot(QDialog& d, const QString& name) {
    // An unset variable and an empty one read alike here, so an ordinary run passes by without
    // showing the dialog.
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        d.show();
        QTest::qWaitForWindowExposed(&d);
        d.grab().save(QString::fromLocal8Bit(to) + "/" + name + ".png");
    }
}

// Runs chains of nested dialogs without a user. A test queues one step per dialog in the order
// they will open, and `exec`, handed to the program in place of a real modal loop, plays them. A
// step may press a button that opens another dialog, so `exec` is entered again before the first
// step returns.
class RecordLists : public EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        storeFirstStartParameters();
        // The card goes in first because the requisites row below points to it through id_list.
        // Each key is read straight after its insert, since the next insert replaces the value
        // lastInsertId() gives.
        ASSERT_TRUE(
            db->insert(u"bankreklist", {{"name", "Поставщик"}, {"name_full", "ООО Поставщик"}}));
        const auto card = db->lastInsertId();
        ASSERT_TRUE(db->insert(
            u"bankrekb",
            {{"id_list", card}, {"tip", 1}, {"org", "ООО Поставщик"}, {"inn", "7701000001"}}));
        supplier = db->lastInsertId();
        ASSERT_TRUE(db->insert(
            u"documents",
            {{"c_org", 5}, {"datdok", QDate(2024, 3, 5)}, {"koddok", "31"}, {"numdok", "7"}}));
        invoice = db->lastInsertId();
        // The edit forms of the record windows, as the program registers them.
        reference::registerRecordEditForms(editForms, *session, parent, exec);
    }

    // Each dialog that opens takes the next step; one more than the steps fails the test.
    Step exec = [this](QDialog& d) {
        // EXPECT-style failures do not stop a test, so the extra dialog is also turned down at
        // once; taking the front of an empty deque would be undefined.
        if (steps.empty()) {
            ADD_FAILURE() << "unexpected " << d.metaObject()->className();
            return int(QDialog::Rejected);
        }
        // The step leaves the queue before it runs. While it runs, a nested dialog calls `exec`
        // again, and the front must by then be that dialog's step and not this one.
        Step step = std::move(steps.front());
        steps.pop_front();
        return step(d);
    };

    // The list: add and edit are offered; `button` ("cmdNew" or "cmdEdit") opens its form,
    // whose step follows, and the row the list stands on then is chosen.
    Step list(const char* button, QString* caption = nullptr) {
        // The two pointers are copied into the step, so what they point to must live until the
        // step has run: a string literal for `button`, a variable of the test for `caption`.
        return [this, button, caption](QDialog& d) {
            auto* window = qobject_cast<grids::SprGridAnyDialog*>(&d);
            EXPECT_TRUE(window) << d.metaObject()->className();
            // The EXPECT above only records the failure; leaving here keeps the code below from
            // using a null window.
            if (!window) {
                return int(QDialog::Rejected);
            }
            if (caption) {
                *caption = window->windowTitle().trimmed();
            }
            for (const char* name : {"cmdNew", "cmdEdit"}) {
                EXPECT_TRUE(d.findChild<QToolButton*>(name)->isEnabled())
                    << name << " in " << window->windowTitle().toStdString();
            }
            shoot(d, "list." + window->windowTitle().trimmed());
            // The edit form opens and closes inside this click, taking the next step of the queue.
            // Only then is cmdOk pressed, so it confirms the row as the form left it.
            d.findChild<QToolButton*>(button)->click();
            d.findChild<QPushButton*>("cmdOk")->click();
            return int(QDialog::Accepted);
        };
    }
    // The counterparty card alone: a new one or the row given, named `org` with `inn`.
    Step card(QString org, QString inn) {
        return [org, inn](QDialog& d) {
            EXPECT_TRUE(qobject_cast<reference::BankrekDialog*>(&d)) << d.metaObject()->className();
            d.findChild<QPlainTextEdit*>("txtOrg")->setPlainText(org);
            d.findChild<QLineEdit*>("txtInn")->setText(inn);
            shoot(d, "card." + org);
            d.findChild<QPushButton*>("cmdAdd")->click();  // " Сохранить" while editing
            // The card's own result is passed on. If the save does not close the card, this is
            // still Rejected, the value a QDialog starts with.
            return d.result();
        };
    }
    Step bank(QString name, QString bik) {
        return [name, bik](QDialog& d) {
            auto* w = qobject_cast<reference::BankEditDialog*>(&d);
            EXPECT_TRUE(w) << d.metaObject()->className();
            if (w) {
                w->txtIm->setText(name);
                w->txtBik->setText(bik);
                w->cmdSave->click();
            }
            return d.result();
        };
    }
    // ASSERT_TRUE needs a function returning void, and it leaves only this helper: the calling
    // step goes on. The click returns after the list and its edit form have closed, so the caller
    // can read the window's fields at once.
    static void openList(QWidget& window, const char* picker) {
        auto* box = window.findChild<controls::RecordPicker*>(picker);
        ASSERT_TRUE(box) << picker;
        box->Cls_txt_spr1->Base_button1->click();
    }
    static QString text(QWidget& window, const char* name) {
        return window.findChild<QLineEdit*>(name)->text();
    }
    // The result is dereferenced unchecked, so the query must yield a row, as count(*) does even
    // on an empty table.
    std::int64_t count(const char* sql) { return db->scalar(QString::fromUtf8(sql))->integer(); }

    QWidget parent;
    grids::RecordEditForms editForms;
    std::deque<Step> steps;
    std::int64_t supplier = 0, invoice = 0;
    ScriptedAnswers answers;
};

TEST_F(RecordLists, ThePaymentOrderAddsAPayerAndItsBankAndChangesThePayee) {
    QStringList seen;
    // Capturing by reference is sound because this step runs inside the cash() call below, while
    // `seen` still exists. The six steps queued after it are all used up within its three openList
    // calls, two for each.
    steps.push_back([&](QDialog& d) {
        EXPECT_TRUE(qobject_cast<cashdocs::PlatporDialog*>(&d));
        openList(d, "Cls_txt_spr_bankrek1");
        seen << text(d, "txtInn");
        openList(d, "Cls_txt_spr_bank1");
        seen << text(d, "txtMfo");
        // The payee holds the supplier, on whom its list stands.
        d.findChild<controls::RecordPicker*>("Cls_txt_spr_bankrek2")
            ->set_value(qlonglong(supplier));
        openList(d, "Cls_txt_spr_bankrek2");
        seen << text(d, "txtInnp");
        return int(QDialog::Rejected);
    });
    steps.push_back(list("cmdNew"));
    steps.push_back(card("МБОУ Школа № 3", "7102000003"));
    steps.push_back(list("cmdNew"));
    steps.push_back(bank("ПАО БАНК", "044525225"));
    steps.push_back(list("cmdEdit"));
    steps.push_back(card("ООО Поставщик и К", "7701000009"));
    const documents::PlatPor values{"15", QDate(2024, 3, 5), Money::fromDouble(10), {}, {}, {}};
    cashdocs::printWindows(*session, &parent, exec, &editForms)
        .cash("form_viddok_platpor", -1, values);
    // `exec` catches a dialog too many; this catches one too few, a step left over because its
    // window never opened.
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(seen, (QStringList{"7102000003", "044525225", "7701000009"}));
    EXPECT_EQ(count("SELECT count(*) FROM bankrekb WHERE org = 'МБОУ Школа № 3' AND tip = 1"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM table_bank WHERE bik = '044525225'"), 1);
    // Looking the row up by the supplier's key shows that the edit changed the stored row, from
    // 7701000001 to 7701000009, and did not add another.
    EXPECT_EQ(db->scalar(u"SELECT inn FROM bankrekb WHERE c_tab = ?", {supplier})->text(),
              "7701000009");
}

TEST_F(RecordLists, BothCashOrdersOfferTheirRequisitesListTheSameWay) {
    // The receipt order shows the organisation as text; the disbursement order chooses its
    // requisites.
    QStringList seen;
    steps.push_back([&](QDialog& d) {
        EXPECT_TRUE(qobject_cast<cashdocs::DisbursementOrderDialog*>(&d));
        openList(d, "Cls_txt_spr_bankrek1");
        auto* org = d.findChild<controls::cls_txt_spr_bankrek*>("Cls_txt_spr_bankrek1");
        seen << org->get_im().trimmed();
        return int(QDialog::Rejected);
    });
    steps.push_back(list("cmdNew"));
    steps.push_back(card("МБОУ Школа № 4", "7102000004"));
    const documents::PlatPor values{"15", QDate(2024, 3, 5), Money::fromDouble(10), {}, {}, {}};
    cashdocs::printWindows(*session, &parent, exec, &editForms).cash("form_viddok_rko", -1, values);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(seen, QStringList{"МБОУ Школа № 4"});
}

TEST_F(RecordLists, EverySevenPartiesOfTheInvoiceAddAndEdit) {
    const char* parties[] = {"Cls_txt_spr_bankrek1", "Cls_txt_spr_bankrek2", "Cls_txt_spr_bankrek3",
                             "Cls_txt_spr_bankrek4", "Cls_txt_spr_bankrek5", "Cls_txt_spr_bankrek6",
                             "Cls_txt_spr_bankrek7"};
    QStringList seen;
    steps.push_back([&](QDialog& d) {
        EXPECT_TRUE(qobject_cast<cashdocs::SfakDialog*>(&d));
        // The pickers are opened in array order, which must match the order of the pairs queued
        // below: the seventh party meets the one pair that edits.
        for (const char* party : parties) {
            openList(d, party);
            seen << d.findChild<controls::cls_txt_spr_bankrek*>(party)->get_im().trimmed();
        }
        return int(QDialog::Rejected);
    });
    // Pass 1 queues cmdNew with "Сторона 1" and 7702000001, pass 6 ends at 7702000006, and pass 7
    // queues cmdEdit with a name of its own. What pass i enters is expected in seen[i - 1].
    for (int i = 1; i <= 7; ++i) {
        steps.push_back(list(i == 7 ? "cmdEdit" : "cmdNew"));
        steps.push_back(i == 7 ? card("ООО Получатель", "7701000007")
                               : card(QString("Сторона %1").arg(i), QString("770200000%1").arg(i)));
    }
    cashdocs::printWindows(*session, &parent, exec, &editForms).form_viddok_sfak(invoice);
    EXPECT_TRUE(steps.empty());
    // An ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(seen.size(), 7);
    EXPECT_EQ(seen[0], "Сторона 1");
    EXPECT_EQ(seen[5], "Сторона 6");
    EXPECT_EQ(seen[6], "ООО Получатель");
}

}  // namespace
}  // namespace vorn::test
