/*
 * Drives the basis document window through openBasisDocument, the call its users make, with a
 * callback in place of a person at the screen. The callback fills boxes and clicks buttons, and
 * the dialog's result decides whether an id comes back. What was stored is then read with SQL,
 * while the fixture keeps the window count and last caption for checks after the window has
 * closed.
 */
#include "treasury/requests/form_print_24_zr_documosn_ui.h"

#include "impossible_dates.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"
#include "ui/panels/m_date_panel_ui.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <ostream>

// Global and inline for the same reasons as the identical function in the form's own test.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

using Basis = form_print_24_zr_documosn::Basis;

class BasisDocumentWindow : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        ASSERT_TRUE(db->insert(u"ZR_Docum", {{"ID", 7}}));
    }
    // Runs the window as its callers do; `act` plays the user.
    std::optional<std::int64_t> open(const QVariantList& args,
                                     std::function<void(BasisDocumentDialog&)> act) {
        // Typed text goes in as the box's insert: the test keyboard has no Cyrillic keys.
        return openBasisDocument(*session, args, nullptr, [&](QDialog& d) {
            // Counts the windows really shown. A refused call must leave it at 0, and a 1 proves
            // that the expectations inside a callback were run at all.
            ++shown;
            auto& dialog = static_cast<BasisDocumentDialog&>(d);
            caption = dialog.windowTitle();
            act(dialog);
            // The clicks in `act` set the result through the dialog's accept or reject. A callback
            // that clicks nothing leaves it at QDialog's initial value, Rejected.
            return dialog.result();
        });
    }

    int shown = 0;
    QString caption;
};

TEST_F(BasisDocumentWindow, RefusedForARequestNotSavedOrNotANumber) {
    // Covers a missing argument, zero, a negative id and a string. "7" is refused although request
    // 7 exists: the argument must be a number, and text is not converted.
    const QVariantList refused[] = {{}, {0}, {-2}, {QStringLiteral("7")}};
    for (const auto& args : refused) {
        EXPECT_FALSE(open(args, [](BasisDocumentDialog&) {}));
    }
    EXPECT_EQ(shown, 0);
}

TEST_F(BasisDocumentWindow, ItsDatePanelSaysADateDoesNotExist) {
    test::ScriptedAnswers answers;
    open({7}, [&answers](BasisDocumentDialog& d) {
        EXPECT_EQ(test::silentOnImpossibleDates(d, answers), QStringList());
    });
    EXPECT_EQ(shown, 1);
}

TEST_F(BasisDocumentWindow, TypedRowIsSavedAndShownAgain) {
    const auto id = open({7}, [](BasisDocumentDialog& d) {
        d.kindBox()->insert(QStringLiteral("Договор"));
        d.numberBox()->insert(QStringLiteral("12/А"));
        // The date goes in through the panel as a typed value rather than as text; it is expected
        // in the table as "2024-03-05".
        d.datePanel()->m_setdata(shell::XValue(QDate(2024, 3, 5)));
        d.subjectBox()->insert(QStringLiteral("Поставка бумаги"));
        d.option(Basis::BasisDocument)->setChecked(true);
        d.saveButton()->click();
    });
    EXPECT_EQ(caption, "Создание: Документа основания...");
    ASSERT_TRUE(id);
    const auto rows = db->query(
        u"SELECT VID_OSN, NOM_OSN, DATE_OSN, OSN, OSN_PLAT, Num_Sort "
        u"FROM ZR_DocumTableDokumOsn WHERE ID = ?",
        {qlonglong(*id)});
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_EQ((*rows)[0]["VID_OSN"].text(), "Договор");
    EXPECT_EQ((*rows)[0]["NOM_OSN"].text(), "12/А");
    EXPECT_EQ((*rows)[0]["DATE_OSN"].text(), "2024-03-05");
    EXPECT_EQ((*rows)[0]["OSN"].text(), "Поставка бумаги");
    EXPECT_EQ((*rows)[0]["OSN_PLAT"].text(), "2");
    EXPECT_EQ((*rows)[0]["Num_Sort"].integer(), *id);

    // Reopened for editing, the boxes show the row and "Отмена" changes nothing.
    const auto cancelled = open({7, qlonglong(*id)}, [](BasisDocumentDialog& d) {
        EXPECT_EQ(d.kindBox()->text(), "Договор");
        EXPECT_EQ(d.datePanel()->m_getdata(), QDate(2024, 3, 5));
        EXPECT_TRUE(d.option(Basis::BasisDocument)->isChecked());
        // The box is changed before cancelling, so the last check can tell a discarded edit from
        // one that was never made.
        d.kindBox()->setText(QStringLiteral("Счёт"));
        d.cancelButton()->click();
    });
    EXPECT_EQ(caption, "Редактирование: Документа основания...");
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(db->scalar(u"SELECT VID_OSN FROM ZR_DocumTableDokumOsn")->text(), "Договор");
}

// The limits stop the user while typing, at 50, 45 and 254 characters. A new row also starts with
// no basis chosen, and Enter triggers the save button because it is the default one.
TEST_F(BasisDocumentWindow, BoxesTakeNoMoreThanTheirColumns) {
    open({7}, [](BasisDocumentDialog& d) {
        EXPECT_EQ(d.kindBox()->maxLength(), 50);
        EXPECT_EQ(d.numberBox()->maxLength(), 45);
        EXPECT_EQ(d.subjectBox()->maxLength(), 254);
        EXPECT_TRUE(d.option(Basis::None)->isChecked());
        EXPECT_TRUE(d.saveButton()->isDefault());
        d.cancelButton()->click();
    });
}

}  // namespace
}  // namespace vorn::treasury
