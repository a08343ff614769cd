// Every date box of the document windows as the program opens them: its "..." opens the
// calendar and the day chosen there arrives in the box; the date panels' clear button empties
// them. A window that gains a date box must list it here, with its button or without one.

#include "cashdocs/cashdocs_forms_ui.h"
#include "documents/editor_fixture.h"
#include "documents/form_enteroper_ui.h"
#include "ledger/form_dvi_on_an_ui.h"
#include "ledger/form_dvi_on_sch_ui.h"
#include "support/testsupport.h"
#include "treasury/cashrequests/form_rf_add_platp_ui.h"
#include "treasury/contracts/form_dogovor_edit_ui.h"
#include "treasury/docfiles/form_rf_filesave_ui.h"
#include "treasury/notices/form_uf_docum_ui.h"
#include "treasury/notices/form_uv_findlist_ui.h"
#include "treasury/requests/form_print_24_zr_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/panels/m_date_panel_ui.h"
#include "ui/panels/tmp_date_dialog_ui.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::test {
namespace {

const QDate kShown(2024, 3, 15);
const QDate kPicked(2024, 3, 20);

// Clicks `button` and, in the calendar it opens, the cell of the 20th; what opened (the
// calendar's class, empty when nothing did). With VORN_SHOT the screen is saved as `shot`
// while the calendar is open.
QString pickTwentieth(QToolButton* button, const QString& shot = {}) {
    QString opened;
    QTimer::singleShot(0, [&opened, shot] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            return;
        }
        opened = modal->metaObject()->className();
        if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty() && !shot.isEmpty()) {
            QTest::qWait(200);
            modal->screen()->grabWindow(0).save(QString::fromLocal8Bit(to) + "/" + shot);
        }
        for (auto* cell : modal->findChildren<QToolButton*>()) {
            if (cell->objectName().startsWith("cell") && cell->isVisible() &&
                cell->text() == "20") {
                cell->click();
                return;
            }
        }
        modal->close();
    });
    button->click();
    // A dead button leaves the timer waiting: it finds no calendar here, not in a later test.
    QCoreApplication::processEvents();
    return opened;
}

// The date boxes of a window: each box's name and what became of it.
std::map<QString, QString> tryDateBoxes(QWidget& window) {
    std::map<QString, QString> seen;
    for (auto* box : window.findChildren<controls::cls_date*>()) {
        QString& said = seen[box->objectName()];
        if (box->Command1->isHidden()) {
            said = "no button";
            continue;
        }
        if (!box->Command1->isEnabled()) {
            said = "disabled";  // as the window stands now
            continue;
        }
        box->set_value(kShown);
        const QString opened = pickTwentieth(
            box->Command1, window.objectName() + "." + box->objectName() + ".calendar.png");
        said = opened.isEmpty() ? "dead button"
                                : opened + " " + box->get_value().toString(Qt::ISODate);
    }
    for (auto* panel : window.findChildren<panels::m_date_panel*>()) {
        QString& said = seen[panel->objectName()];
        if (panel->m_Button->isHidden() || panel->m_Button1->isHidden()) {
            said = "a button hidden";
            continue;
        }
        if (!panel->m_Button->isEnabled()) {
            said = "disabled";  // as the window stands now
            continue;
        }
        panel->m_setdata(kShown);
        const QString opened = pickTwentieth(
            panel->m_Button, window.objectName() + "." + panel->objectName() + ".calendar.png");
        said = opened.isEmpty() ? "dead button"
                                : opened + " " + panel->m_getdata().toString(Qt::ISODate);
        panel->m_Button1->click();
        if (panel->m_getdata().isValid()) {
            said += ", not cleared";
        }
    }
    return seen;
}

class DateBoxes : public EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        storeFirstStartParameters();
        ASSERT_TRUE(db->insert(
            u"documents",
            {{"c_org", 5}, {"datdok", QDate(2024, 3, 5)}, {"koddok", "31"}, {"numdok", "7"}}));
        invoice = db->lastInsertId();
        ASSERT_TRUE(db->insert(
            u"documents",
            {{"c_org", 5}, {"datdok", QDate(2024, 3, 12)}, {"koddok", "24"}, {"numdok", "17"}}));
        request = db->lastInsertId();
        ASSERT_TRUE(db->insert(u"UF_Docum",
                               {{"ID_Org", 5}, {"NOM_UF", "1"}, {"DATE_UF", QDate(2024, 3, 10)}}));
        notice = db->lastInsertId();
    }

    // Opens a window through `open`, whose dialogs go to the returned runner: the date boxes
    // of the first dialog of class `name`, every other dialog cancelled.
    std::map<QString, QString> boxesOf(
        const char* name, const std::function<void(const std::function<int(QDialog&)>&)>& open) {
        std::map<QString, QString> seen;
        bool tried = false;
        open([&](QDialog& d) {
            if (!tried && d.inherits(name)) {
                tried = true;
                const QByteArray to = qgetenv("VORN_SHOT");
                if (!to.isEmpty()) {
                    QDir().mkpath(QString::fromLocal8Bit(to));
                    d.show();
                    QTest::qWaitForWindowExposed(&d);
                }
                seen = tryDateBoxes(d);
                if (!to.isEmpty()) {
                    d.grab().save(QString::fromLocal8Bit(to) + "/" + d.objectName() + ".png");
                }
            }
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(tried) << name << " did not open";
        return seen;
    }

    std::int64_t invoice = 0, request = 0, notice = 0;
    ScriptedAnswers answers;
};

TEST_F(DateBoxes, EveryButtonOpensTheCalendarAndItsDayArrivesInTheBox) {
    const QString calendar = "vorn::panels::tmp_date_dialog 2024-03-20";
    const QString panel = calendar;  // and its clear button empties it
    const documents::PlatPor values{"15", QDate(2024, 3, 5), Money::fromDouble(10), {}, {}, {}};
    struct Row {
        const char* window;
        std::function<void(const std::function<int(QDialog&)>&)> open;
        std::map<QString, QString> boxes;
    };
    const std::vector<Row> rows = {
        {"vorn::documents::EnterOperDialog",
         [&](const auto& exec) { documents::runEnterOper(*session, {0}, nullptr, exec); },
         {{"txtDateCreate", calendar}, {"txtDatDok", calendar}}},
        {"vorn::cashdocs::PlatporDialog",
         [&](const auto& exec) {
             cashdocs::printWindows(*session, nullptr, exec)
                 .cash("form_viddok_platpor", -1, values);
         },
         {{"txtDdp", calendar}}},
        {"vorn::cashdocs::ReceiptOrderDialog",
         [&](const auto& exec) {
             cashdocs::printWindows(*session, nullptr, exec).cash("form_viddok_pko", -1, values);
         },
         {{"txtDdp", calendar}}},
        {"vorn::cashdocs::DisbursementOrderDialog",
         [&](const auto& exec) {
             cashdocs::printWindows(*session, nullptr, exec).cash("form_viddok_rko", -1, values);
         },
         {{"txtDdp", calendar}}},
        {"vorn::cashdocs::SfakDialog",
         [&](const auto& exec) {
             cashdocs::printWindows(*session, nullptr, exec).form_viddok_sfak(invoice);
         },
         {{"txtDatDok", calendar},
          {"txtDatDokS", calendar},
          {"txtDatDokA", calendar},
          {"txt06_2", calendar}}},
        {"vorn::treasury::DogovorEditDialog",
         [&](const auto& exec) {
             treasury::openDogovorEdit(*session, {false, "N", 100, 100}, nullptr, exec, nullptr,
                                       {});
         },
         {{"Cls_date_Ob", calendar},
          {"Cls_date_BeginOb", calendar},
          {"Cls_date_EndOb", calendar},
          {"Cls_date_Break", calendar},
          {"Cls_date_Auk", calendar},
          {"Cls_date_DocOsnDate", calendar},
          // The obligation's date waits for its switch.
          {"Cls_date_SvedBODate", "disabled"}}},
        {"vorn::treasury::CashRequestDialog",
         [&](const auto& exec) {
             treasury::openCashRequest(*session, request, false, {}, {}, {}, nullptr, exec);
         },
         {{"m_DATE_ISP", calendar}, {"m_DATE_OSN", calendar}}},
        {"vorn::treasury::WithdrawalDialog",
         [&](const auto& exec) {
             treasury::openWithdrawalRequest(*session, {}, nullptr, exec, {});
         },
         {{"m_Date", panel},
          {"m_DATE_LIM", panel},
          {"m_DATE_CHECH_LIM", panel},
          {"m_Date_Doc", panel}}},
        {"vorn::treasury::NoticeDialog",
         [&](const auto& exec) {
             treasury::openNotice(*session, {qlonglong(notice), false}, nullptr, exec);
         },
         {{"DATE_UF", panel}, {"DATE_ZF", panel}, {"DATE_POD", panel}}},
        {"vorn::treasury::NoticeLineDialog",
         [&](const auto& exec) {
             treasury::openNoticeLine(*session, {qlonglong(notice)}, nullptr, exec);
         },
         {{"DATE_PP", panel}, {"DATE_ZR", panel}}},
        {"vorn::treasury::FindListDialog",
         [&](const auto& exec) {
             treasury::FindListMemory memory;
             treasury::openFindList(*session, memory, {3, qlonglong(-1), true}, nullptr, exec);
         },
         {{"month", panel}}},
        {"vorn::treasury::FileSaveDialog",
         [&](const auto& exec) {
             treasury::openFileSave(*session, {1, 9}, nullptr, exec);
         },
         {{"m_Date_St", panel}, {"m_Date_Fn", panel}}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(boxesOf(row.window, row.open), row.boxes) << row.window;
    }
    // The period of the movement windows is two plain date boxes, which have no calendar.
    const std::map<QString, QString> period = {{"txtDateBegin", "no button"},
                                               {"txtDateEnd", "no button"}};
    {
        ledger::DviOnSchWindow window(*session, nullptr);
        EXPECT_EQ(tryDateBoxes(window), period) << "form_dvi_on_sch";
    }
    {
        ledger::DviOnAnWindow window(*session, nullptr);
        EXPECT_EQ(tryDateBoxes(window), period) << "form_dvi_on_an";
    }
}

}  // namespace
}  // namespace vorn::test

namespace vorn::test {
namespace {

// The date panels of the notices take a typed date whole, or say why they put the last one
// back.
TEST_F(DateBoxes, ADateTypedThatDoesNotExistIsRefusedWithAWord) {
    std::optional<QDate> kept;
    boxesOf("vorn::treasury::NoticeDialog", [&](const auto& exec) {
        treasury::openNotice(*session, {qlonglong(notice), false}, nullptr, [&](QDialog& d) {
            auto* panel = d.findChild<panels::m_date_panel*>("DATE_UF");
            if (panel) {
                d.show();
                QTest::qWaitForWindowExposed(&d);
                panel->m_Date->setFocus();
                answers.expect("Такой даты нет: 31.02.2024");
                QTest::keyClicks(panel->m_Date, "31022024");
                kept = panel->m_getdata();
            }
            return exec(d);
        });
    });
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(kept, QDate(2024, 3, 10));
}

}  // namespace
}  // namespace vorn::test
