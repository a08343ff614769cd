// Every box with an input mask of the windows that have one, as the program opens them: a
// click into the empty box, wherever it lands, and the digits typed go in from the first place
// of the mask, as they would after Home. A window that gains a masked box is tried with it; the
// boxes each window must have are listed.

#include "cashdocs/cashdocs_forms_ui.h"
#include "documents/editor_fixture.h"
#include "settings/form_parameters_ui.h"
#include "settings/settings_forms_ui.h"
#include "shell/services/menu_lock.h"
#include "support/testsupport.h"
#include "treasury/contracts/contract_line_editors.h"
#include "treasury/contracts/contract_line_editors_ui.h"
#include "treasury/contracts/contract_lines.h"
#include "treasury/requests/form_print_24_zr_ui.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace vorn::test {
namespace {

const QString kDigits = QStringLiteral("1234567890123456789012345678901234567890");

// Brings the page that holds the box to the front, in every tab or stack above it.
void showPageOf(QWidget* box) {
    for (QWidget* w = box; w; w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
            stack->setCurrentWidget(w);
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
                tabs->setCurrentIndex(stack->indexOf(w));
            }
        }
    }
    QApplication::processEvents();
}

// What the digits typed after a click into the empty box gave, set against what they give
// typed from the first place: the names of the masked boxes that took them so, and those that
// did not with what they show. A box hidden or disabled as the window stands is left out.
struct Tried {
    std::set<QString> right;
    std::map<QString, QString> wrong;
};

Tried tryMaskedBoxes(QWidget& window) {
    Tried tried;
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (box->inputMask().isEmpty() || box->isReadOnly()) {
            continue;
        }
        showPageOf(box);
        if (!box->isVisible() || !box->isEnabled()) {
            continue;
        }
        QLineEdit home;
        home.setInputMask(box->inputMask());
        home.setCursorPosition(0);
        QTest::keyClicks(&home, kDigits);

        const int middle = box->height() / 2;
        for (const QPoint at :
             {QPoint(box->width() - 3, middle), QPoint(box->width() / 2, middle)}) {
            box->clear();
            QTest::mouseClick(box, Qt::LeftButton, {}, at);
            QTest::keyClicks(box, kDigits);
            if (box->text() != home.text()) {
                tried.wrong[box->objectName()] = box->text();
            }
        }
        if (!tried.wrong.count(box->objectName())) {
            tried.right.insert(box->objectName());
        }
        box->clear();
    }
    return tried;
}

class MaskedBoxes : public EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        storeFirstStartParameters();
        // The checks that leaving a box runs say what they say; this test looks at the typing.
        answers.onUnexpected = [](const QString&) {};
        ASSERT_TRUE(db->insert(
            u"documents",
            {{"c_org", 5}, {"datdok", QDate(2024, 3, 12)}, {"koddok", "24"}, {"numdok", "17"}}));
        request = db->lastInsertId();
    }

    // The masked boxes of the first dialog of class `name` that `open` shows; every other
    // dialog is cancelled.
    Tried boxesOf(const char* name,
                  const std::function<void(const std::function<int(QDialog&)>&)>& open) {
        Tried tried;
        bool seen = false;
        open([&](QDialog& d) {
            if (!seen && d.inherits(name)) {
                seen = true;
                d.show();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
                tried = tryMaskedBoxes(d);
            }
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(seen) << name << " did not open";
        return tried;
    }
    // The same over a dialog the test makes itself.
    static Tried boxesOf(QDialog& d) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        return tryMaskedBoxes(d);
    }

    std::int64_t request = 0;
    ScriptedAnswers answers;
};

TEST_F(MaskedBoxes, TypingGoesInFromTheFirstPlaceOfTheMaskWhereverTheClickLands) {
    const documents::PlatPor values{"15", QDate(2024, 3, 5), Money(), {}, {}, {}};
    struct Row {
        const char* window;
        std::function<Tried()> tried;
        std::set<QString> boxes;  // the boxes the window must have among those tried
    };
    shell::Blokirovka lock;
    lock.set(1);
    settings::form_parameters parameters(*session, lock);
    parameters.Init();
    treasury::WorkingLines lines(*db, QStringLiteral("tmp_masked_lines"),
                                 treasury::WorkingLines::Kind::Goods);
    ASSERT_TRUE(lines.create());
    treasury::form_dogovor_mat services(*session, lines, treasury::form_dogovor_mat::kServices);

    const std::vector<Row> rows = {
        {"form_viddok_pko",
         [&] {
             return boxesOf("vorn::cashdocs::ReceiptOrderDialog", [&](const auto& exec) {
                 cashdocs::printWindows(*session, nullptr, exec)
                     .cash("form_viddok_pko", -1, values);
             });
         },
         {"txtDebet", "txtKredit"}},
        {"form_viddok_rko",
         [&] {
             return boxesOf("vorn::cashdocs::DisbursementOrderDialog", [&](const auto& exec) {
                 cashdocs::printWindows(*session, nullptr, exec)
                     .cash("form_viddok_rko", -1, values);
             });
         },
         {"txtDebet", "txtKredit"}},
        {"form_viddok_platpor",
         [&] {
             return boxesOf("vorn::cashdocs::PlatporDialog", [&](const auto& exec) {
                 cashdocs::printWindows(*session, nullptr, exec)
                     .cash("form_viddok_platpor", -1, values);
             });
         },
         {"txtN104", "txtSrok"}},
        {"form_print_24_zr",
         [&] {
             return boxesOf("vorn::treasury::CashRequestDialog", [&](const auto& exec) {
                 treasury::openCashRequest(*session, request, false, {}, {}, {}, nullptr, exec);
             });
         },
         {"m_KDOH"}},
        {"form_konfigb_edit",
         [&] {
             return boxesOf("QDialog", [&](const auto& exec) {
                 settings::openKonfigbEdit(*session, 0, nullptr, exec);
             });
         },
         {"txtIstD", "txtIstK"}},
        {"form_parameters",
         [&] {
             settings::ParametersDialog dialog(parameters, *session);
             return boxesOf(dialog);
         },
         {"Cls_text_doh130.adm", "Cls_text_doh130.code", "txtAdmImpPlpAuto", "Cls_text_sch1"}},
        {"form_dogovor_mat",
         [&] {
             treasury::DogovorMatDialog dialog(services, *session, nullptr,
                                               [](QDialog&) { return int(QDialog::Rejected); });
             return boxesOf(dialog);
         },
         {}},
    };
    for (const Row& row : rows) {
        const Tried tried = row.tried();
        EXPECT_TRUE(tried.wrong.empty())
            << row.window << ": " << tried.wrong.begin()->first.toStdString() << " shows "
            << tried.wrong.begin()->second.toStdString();
        EXPECT_FALSE(tried.right.empty()) << row.window << ": no masked box tried";
        for (const QString& name : row.boxes) {
            EXPECT_TRUE(tried.right.count(name)) << row.window << ": " << name.toStdString();
        }
    }
}

}  // namespace
}  // namespace vorn::test
