// The print of the movement on the accounts under two masks, read back from the workbook shown:
// the organisation, the 22 columns of each row in the statement's order, the summary rows left
// out when the grid hides them, and an empty table before anything was computed.

#include "ledger/mask_movement_print.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "statement_fixture.h"

#include <QDir>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::test {
namespace {

using namespace ledger;

QDate day(int m, int d) {
    return QDate(Books::kYear, m, d);
}

class MovementPrintTest : public ::testing::Test, public Books {
protected:
    void SetUp() override {
        desktop::setShowingEnabled(false);
        desktop::clearShown();
        balance("201 11 510", 1000, 0);
        posting(day(3, 5), {"201 11 510", "304 06 730", 200, "", "", "", "", "1", "К7"}, "12");
        posting(day(3, 10), {"304 06 730", "201 11 510", 150}, "13");
    }

    MovementStatement statement(MovementScheme scheme) {
        MovementChoice c;
        c.debitMask = c.creditMask = QStringLiteral("201 11 000");
        c.from = day(3, 1);
        c.to = day(3, 31);
        c.balanceDate = day(1, 1);
        c.kinds = {QStringLiteral("1")};
        c.scheme = scheme;
        auto s = maskMovement(*db, c);
        EXPECT_TRUE(s);
        return s ? *s : MovementStatement{};
    }

    std::unique_ptr<xlsx::Workbook> print(const MovementStatement& s, bool detailOnly) {
        MovementPrint p;
        p.organfull = QStringLiteral("Школа № 5");
        p.workingDate = day(3, 31);
        p.detailOnly = detailOnly;
        p.templatesFolder = QStringLiteral(TEMPLATES_DIR);
        p.outputFolder = out.path();
        p.cursorName = QStringLiteral("tmp_movement_print");
        EXPECT_TRUE(printMaskMovement(*db, s, p));
        EXPECT_EQ(desktop::shown().size(), 1);
        QString error;
        auto wb = xlsx::Workbook::open(desktop::shown().value(0), &error);
        EXPECT_TRUE(wb) << error.toStdString();
        // The print's table does not outlive it.
        EXPECT_FALSE(db->scalar(u"SELECT 1 FROM tmp_movement_print"));
        return wb;
    }

    static QStringList row(const xlsx::Sheet& s, int r) {
        QStringList out;
        for (int c = 1; c <= 22; ++c) {
            out << s.text(r, c);
        }
        return out;
    }

    QTemporaryDir out;
};

TEST_F(MovementPrintTest, EveryRowWithItsTwentyTwoColumnsUnderTheOrganisation) {
    const MovementStatement s = statement(MovementScheme::ByDocuments);
    const auto wb = print(s, false);
    ASSERT_TRUE(wb);
    const xlsx::Sheet sheet = wb->sheet(1);
    EXPECT_EQ(sheet.text(1, 1), "Школа № 5");
    EXPECT_EQ(sheet.text(4, 6), "Сумма Д");
    int posted = -1;
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        const MovementRow& r = s.rows[i];
        const int at = 5 + int(i);
        EXPECT_EQ(sheet.text(at, 15), r.soder()) << i;
        if (r.grPos == 3 && r.grItog == 0 && r.sumd != Money{}) {
            posted = at;
        }
    }
    ASSERT_GT(posted, 0);
    // Zero amounts stay empty; the date is a date (5 March 2024); the analytics the grid may hide
    // are there.
    // clang-format off
    EXPECT_EQ(row(sheet, posted),
              (QStringList{"0702", "", "211", "0210070590", "111", "200", "", "200", "201 11 510",
                           "304 06 730", "1", "45356", "БС", "12", "", "", "К7", "", "", "", "",
                           ""}));
    // clang-format on
    EXPECT_EQ(sheet.number(posted, 6), 200);
    EXPECT_TRUE(sheet.text(5 + int(s.rows.size()), 15).isEmpty());
    expectOtherReaderAccepts(desktop::shown()[0]);
}

TEST_F(MovementPrintTest, HiddenSummaryRowsAreLeftOutAndNothingComputedPrintsNoRows) {
    const MovementStatement s = statement(MovementScheme::BySections);
    int details = 0;
    for (const MovementRow& r : s.rows) {
        details += r.grItog == 0 ? 1 : 0;
    }
    ASSERT_LT(details, int(s.rows.size()));
    auto wb = print(s, true);
    ASSERT_TRUE(wb);
    int printed = 0;
    for (int r = 5; r < 5 + int(s.rows.size()); ++r) {
        printed += row(wb->sheet(1), r).join(QString()).isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(printed, details);

    desktop::clearShown();
    wb = print(MovementStatement{}, false);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->sheet(1).text(1, 1), "Школа № 5");
    EXPECT_TRUE(row(wb->sheet(1), 5).join(QString()).isEmpty());
}

}  // namespace
}  // namespace vorn::test
