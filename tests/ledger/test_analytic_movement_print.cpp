// The prints of the movement by analytics read back from the workbooks they show: the
// statement both ways of the income switch and with the subtotals hidden, the turnover sheet
// of one item and of two, and the inventory's closing total on the credit side.

#include "ledger/analytic_movement_print.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "statement_fixture.h"

#include <QFileInfo>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::test {
namespace {

using namespace ledger;
using F = AnalyticField;

QDate day(int m, int d) {
    return QDate(Books::kYear, m, d);
}

class ItemMovementPrintTest : public ::testing::Test, public Books {
protected:
    void SetUp() override {
        desktop::setShowingEnabled(false);
        desktop::clearShown();
        item(5, "03", "001", "Альфа");
        item(5, "03", "002", "Бета");
        balance("205 21 561", 100, 0, 1, "03", "001");
        posting(day(3, 10), {"201 11 510", "205 21 561", 30, "", "", "03", "001"});
        posting(day(3, 12), {"205 21 561", "401 10 130", 1234.56, "03", "002"});
    }

    ItemMovement statement(const QString& itemCode = {}) {
        ItemMovementChoice c;
        c.account = QStringLiteral("205 21 000");
        c.itemKind = QStringLiteral("03");
        c.itemCode = itemCode;
        c.from = day(3, 1);
        c.to = day(3, 31);
        c.balanceDate = day(1, 1);
        c.organisation = 5;
        c.kinds = {QStringLiteral("1")};
        c.switches[int(F::Vidb)] = true;
        c.switches[int(F::Razdel)] = true;
        c.switches[int(F::Dohod)] = true;
        auto s = analyticMovement(*db, c);
        EXPECT_TRUE(s);
        return s ? *s : ItemMovement{};
    }

    ItemMovementPrint values() const {
        ItemMovementPrint p;
        p.organfull = QStringLiteral("Школа № 5");
        p.glavfio = QStringLiteral("Иванова И. И.");
        p.okpo = QStringLiteral("12345678");
        p.organisation = 5;
        p.workingDate = day(3, 31);
        p.templatesFolder = QStringLiteral(TEMPLATES_DIR);
        p.outputFolder = out.path();
        p.cursorName = QStringLiteral("tmp_onan_print");
        p.budgetText = QStringLiteral("1 (Б) Бюджетная деятельность ");
        p.account = QStringLiteral("205 21 000");
        p.accountName = QStringLiteral("Расчеты по доходам   ");
        p.itemText = QStringLiteral("Все коды аналитики.");
        p.from = day(3, 1);
        p.to = day(3, 31);
        p.commission = {QStringLiteral("Директор"), QStringLiteral("Петров П. П.")};
        return p;
    }

    std::unique_ptr<xlsx::Workbook> print(ItemMovementForm form, const ItemMovement& s,
                                          const ItemMovementPrint& p) {
        desktop::clearShown();
        const ItemMovementPrinted printed = printItemMovement(*db, form, s, p);
        EXPECT_TRUE(printed.ok);
        EXPECT_EQ(desktop::shown().size(), 1)
            << desktop::shown().join(QLatin1Char(';')).toStdString();
        QString error;
        auto wb = xlsx::Workbook::open(desktop::shown().value(0), &error);
        EXPECT_TRUE(wb) << error.toStdString();
        // The statement and the turnover sheet are shown unsaved, the others kept in the output
        // folder.
        EXPECT_EQ(printed.saved.isEmpty(),
                  form == ItemMovementForm::Statement || form == ItemMovementForm::TurnoverSheet);
        if (!printed.saved.isEmpty()) {
            EXPECT_EQ(QFileInfo(printed.saved).absolutePath(),
                      QFileInfo(out.path()).absoluteFilePath());
        }
        return wb;
    }

    QTemporaryDir out;
};

// The sheet's rows from the table's first row, as "code|name|..." of the given columns.
QString rowsOf(const xlsx::Sheet& sheet, int first, int count, const std::vector<int>& cols) {
    QString out;
    for (int r = first; r < first + count; ++r) {
        QStringList cells;
        for (int c : cols) {
            cells << sheet.text(r, c);
        }
        out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
    }
    return out;
}

TEST(ItemMovementPrintTexts, TheChoosersAsTheFormsHeadThem) {
    EXPECT_EQ(budgetKindText(QStringLiteral("1 "), QStringLiteral("Б"),
                             QStringLiteral("Бюджетная деятельность ")),
              QStringLiteral("1 (Б) Бюджетная деятельность"));
    EXPECT_EQ(budgetKindText(QStringLiteral("*"), QString(), QStringLiteral("Все бюджеты")),
              QStringLiteral("* () Все бюджеты"));
    const std::vector<std::tuple<const char*, const char*, const char*>> items{
        {"03", "001", "Альфа"}, {"03", "", "Все коды аналитики."}, {"00", "", ""}, {"", "", ""}};
    for (const auto& [kind, code, expected] : items) {
        EXPECT_EQ(itemPickerText(QString::fromUtf8(kind), QString::fromUtf8(code),
                                 QStringLiteral("Альфа")),
                  QString::fromUtf8(expected))
            << kind << "/" << code;
    }
    // A begin_month that named no month leaves the balance date invalid: January's is taken.
    ItemMovementChoice now;
    now.account = QStringLiteral("205 21 000");
    now.organisation = 5;
    EXPECT_EQ(ownFiguresChoice(now, 2024, 10, {}).balanceDate, QDate(2024, 1, 1));
    now.balanceDate = QDate(2024, 4, 1);
    const ItemFormsChoice own = ownFiguresChoice(now, 2024, 10, {});
    EXPECT_EQ(own.balanceDate, QDate(2024, 4, 1));
    EXPECT_EQ(own.account, now.account);
    EXPECT_EQ(own.organisation, 5);
}

TEST_F(ItemMovementPrintTest, StatementLosesTheIncomeCodeOrTheExpenseClassification) {
    const ItemMovement s = statement();
    ItemMovementPrint p = values();
    auto wb = print(ItemMovementForm::Statement, s, p);
    ASSERT_TRUE(wb);
    xlsx::Sheet sheet = wb->sheet(1);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("Школа № 5"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Счет: 205 21 000  -  Расчеты по доходам"));
    EXPECT_EQ(sheet.text(4, 1), QStringLiteral("Все коды аналитики."));
    EXPECT_EQ(sheet.text(5, 1),
              QStringLiteral("1 (Б) Бюджетная деятельность   c  01.03.24  по  31.03.24"));
    // The income code's column gone: the opening debit stands in the tenth column.
    EXPECT_EQ(sheet.text(7, 5), QStringLiteral("Раздел"));
    EXPECT_EQ(sheet.text(7, 10), QStringLiteral("Ост.Н. Д."));
    EXPECT_EQ(rowsOf(sheet, 8, 6, {1, 2, 3, 5, 10, 13, 14}),
              QStringLiteral("001|Альфа|1||100||100\n"
                             "001||1|0702||30|\n"
                             "001||||100|30|70\n"
                             "002|Бета|1|0702|||1234.56\n"
                             "002||||||1234.56\n"
                             "|ИТОГО:|||100|30|1304.56\n"));

    p.incomeNow = true;
    p.subtotalsHidden = true;
    wb = print(ItemMovementForm::Statement, s, p);
    ASSERT_TRUE(wb);
    sheet = wb->sheet(1);
    EXPECT_EQ(sheet.text(7, 5), QStringLiteral("код Дохода"));
    EXPECT_EQ(sheet.text(7, 6), QStringLiteral("Ост.Н. Д."));
    EXPECT_EQ(sheet.text(10, 2), QStringLiteral("Бета"));
    EXPECT_EQ(sheet.text(11, 2), QStringLiteral("ИТОГО:"));
}

TEST_F(ItemMovementPrintTest, TurnoverSheetNamesItsItemsAndDropsRowTwelveForOneItem) {
    ItemMovementPrint p = values();
    auto wb = print(ItemMovementForm::TurnoverSheet, statement(), p);
    ASSERT_TRUE(wb);
    xlsx::Sheet sheet = wb->sheet(1);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("по счету  205 21 000"));
    EXPECT_EQ(sheet.text(5, 1), QStringLiteral("за период   c  01.03.24  по  31.03.24"));
    const QString two = rowsOf(sheet, 10, 3, {2, 3, 6, 7});
    EXPECT_EQ(two, QStringLiteral("Альфа|100|30|70\nБета|||1234.56\nИТОГО:|100|30|1304.56\n"));
    const int signatureTwo = [&] {
        for (int r = 9; r < 30; ++r) {
            if (sheet.text(r, 2) == QStringLiteral("Главный бухгалтер")) {
                return r;
            }
        }
        return 0;
    }();

    wb = print(ItemMovementForm::TurnoverSheet, statement(QStringLiteral("001")), p);
    ASSERT_TRUE(wb);
    sheet = wb->sheet(1);
    EXPECT_EQ(rowsOf(sheet, 10, 3, {2, 3, 6, 7}),
              QStringLiteral("Альфа|100|30|70\nИТОГО:|100|30|70\n|||\n"));
    int signatureOne = 0;
    for (int r = 9; r < 30; ++r) {
        if (sheet.text(r, 2) == QStringLiteral("Главный бухгалтер")) {
            signatureOne = r;
        }
    }
    // The block's third row, left empty, taken out.
    EXPECT_EQ(signatureOne, signatureTwo - 1);
}

TEST_F(ItemMovementPrintTest, InventoryTotalOnTheCreditSideAndBeforeAnyRows) {
    posting(day(3, 20), {"401 10 130", "205 21 561", 3000, "", "", "03", "001"});
    ItemMovementPrint p = values();
    auto wb = print(ItemMovementForm::Inventory, statement(), p);
    ASSERT_TRUE(wb);
    xlsx::Sheet sheet = wb->sheet(1);
    EXPECT_EQ(sheet.text(13, 1), QStringLiteral("Итого по описи: -1 695,44"));
    EXPECT_EQ(sheet.text(4, 1), QStringLiteral("на \" 31 \" марта 2024 г."));
    EXPECT_EQ(sheet.text(3, 6), QStringLiteral("31.03.2024"));
    EXPECT_EQ(sheet.text(15, 2), QStringLiteral("Директор"));
    wb = print(ItemMovementForm::Inventory, ItemMovement{}, p);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->sheet(1).text(13, 1), QStringLiteral("Итого по описи: 0,00"));
}

// On paper the column's heading stands whole in its row, its last line not drawn over a balance
// of millions below it.
TEST_F(ItemMovementPrintTest, TheInventoryHeadingStandsWholeAboveABalanceOfMillions) {
    posting(day(3, 20), {"205 21 561", "401 10 130", 1'303'325.44, "03", "001"});
    desktop::clearShown();
    ASSERT_TRUE(printItemMovement(*db, ItemMovementForm::Inventory, statement(), values()).ok);
    ASSERT_EQ(desktop::shown().size(), 1);
    const QString dir = out.filePath(QStringLiteral("pages"));
    QDir().mkpath(dir);
    const PrintedPages p = printedPages(desktop::shown().value(0), dir, out.filePath("profile"));
    if (p.run.verdict == OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << p.run.text.toStdString();
    }
    ASSERT_EQ(p.run.verdict, OtherProgram::Verdict::Accepted) << p.run.text.toStdString();
    keepForReview(p.pdf, QStringLiteral("ledger/inventory of balances.pdf"));
    const QString all = p.pages.join(u'\n');
    EXPECT_TRUE(all.contains(u"1,304,630.00")) << all.toStdString();
    EXPECT_TRUE(all.simplified().contains(u"Остаток по данным бухгалтерского учета, руб."))
        << all.toStdString();
    EXPECT_EQ(p.misplacedWords().join('\n').toStdString(), "");
}

// The first row at or below `from` whose cell in `col` holds `text`; 0 when none.
int rowWith(const xlsx::Sheet& sheet, int col, const QString& text, int from = 1) {
    for (int r = from; r < from + 60; ++r) {
        if (sheet.text(r, col) == text) {
            return r;
        }
    }
    return 0;
}

TEST_F(ItemMovementPrintTest, FormsOfTheirOwnFigures) {
    ItemMovementPrint p = values();
    p.organ = QStringLiteral("Школа");
    p.kindsNames = QStringLiteral("Бюджетная деятельность");
    p.singleKind = QStringLiteral("1");
    p.itemText = QStringLiteral("Бета");
    ItemFormsChoice& own = p.own;
    own.account = QStringLiteral("205 21 000");
    own.from = day(3, 1);
    own.to = day(3, 31);
    own.balanceDate = day(1, 1);
    own.organisation = 5;
    own.year = Books::kYear;
    own.kinds = {QStringLiteral("1")};

    // 0504089: every group of 205 is a debtor; the creditors' table stays empty.
    auto wb = print(ItemMovementForm::Settlements, ItemMovement{}, p);
    ASSERT_TRUE(wb);
    xlsx::Sheet sheet = wb->sheet(1);
    EXPECT_EQ(sheet.text(5, 2), QStringLiteral("Школа"));
    EXPECT_EQ(sheet.text(4, 1), QStringLiteral("на 31 марта 2024 г."));
    const int beta = rowWith(sheet, 1, QStringLiteral("Бета"));
    ASSERT_GT(beta, 0);
    EXPECT_EQ(sheet.text(beta, 3), QStringLiteral("1234.56"));
    EXPECT_EQ(sheet.text(beta, 4), QStringLiteral("1234.56"));
    // The engine writes texts trimmed: the empty administrator code leaves no blanks.
    EXPECT_EQ(sheet.text(beta, 2), QStringLiteral(".07020210070590111.1.205.21"));
    EXPECT_GT(rowWith(sheet, 1, QStringLiteral("2. Кредиторы")), beta);

    // ИНВ-17: numbered by name, the debtors' amounts in the debit column.
    wb = print(ItemMovementForm::Appendix, ItemMovement{}, p);
    ASSERT_TRUE(wb);
    sheet = wb->sheet(1);
    const int first = rowWith(sheet, 1, QStringLiteral("1"));
    ASSERT_GT(first, 0);
    EXPECT_EQ(rowsOf(sheet, first, 3, {1, 2, 5, 6}),
              QStringLiteral("1|Альфа|100|\n2|Альфа|-30|\n3|Бета|1234.56|\n"));

    // 0504051 of the one item.
    own.itemKind = QStringLiteral("03");
    own.itemCode = QStringLiteral("002");
    wb = print(ItemMovementForm::Card, ItemMovement{}, p);
    ASSERT_TRUE(wb);
    sheet = wb->sheet(1);
    EXPECT_EQ(sheet.text(6, 2), QStringLiteral("1 205 21 000"));
    EXPECT_EQ(sheet.text(7, 1), QStringLiteral("Наименование дебитора (кредитора)  Бета"));
    const int opening = rowWith(sheet, 3, QStringLiteral("на дату 01.03.2024"));
    ASSERT_GT(opening, 0);
    EXPECT_EQ(rowsOf(sheet, opening, 3, {1, 3, 4, 6}),
              QStringLiteral("|на дату 01.03.2024||\n"
                             "12.03.2024|1 205 21 561 - 1 401 10 130|1234.56|\n"
                             "|на дату 31.03.2024|1234.56|1234.56\n"));

    // The receivables: the day after the period's end.
    own.itemCode.clear();
    wb = print(ItemMovementForm::Receivables, ItemMovement{}, p);
    ASSERT_TRUE(wb);
    sheet = wb->sheet(1);
    EXPECT_EQ(sheet.text(4, 1), QStringLiteral("с 01.03.2024 по состоянию на 01.04.2024"));
    const int code = rowWith(sheet, 1, QStringLiteral("1 205 21 000"));
    ASSERT_GT(code, 0);
    EXPECT_EQ(rowsOf(sheet, code, 1, {2, 3, 4, 5, 6}), QStringLiteral("100||1304.56||-1204.56\n"));
}

}  // namespace
}  // namespace vorn::test
