// The act written into its three templates: the parties' texts, the requisites line, the
// closing statement and the table with and without the sheets per contract, read back from
// the saved workbook and by LibreOffice.

#include "ledger/reconciliation_print.h"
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

constexpr int Y = Books::kYear;
QDate day(int m, int d) {
    return QDate(Y, m, d);
}

// Fields that are empty drop out together with their labels, and no field at all gives an empty
// line. The comma before the name comes with the КПП: ИНН 77 A without it, ИНН 77 КПП 7701, A with
// it.
TEST(ActTexts, RequisitesLineJoinsThePresentFields) {
    Requisites r;
    r.inn = QStringLiteral("77 ");
    r.org = QStringLiteral("A");
    r.nrs = QStringLiteral("40");
    r.bank = QStringLiteral("B");
    r.bik = QStringLiteral("5");
    r.adress = QStringLiteral("C");
    EXPECT_EQ(requisitesLine(r), "ИНН 77 A, р/с 40 в банке B , БИК 5 , адрес: C");
    r.kpp = QStringLiteral("7701");
    r.korsch = QStringLiteral("30101");
    EXPECT_EQ(requisitesLine(r),
              "ИНН 77 КПП 7701, A, р/с 40 в банке B , БИК 5 , к/с 30101 , адрес: C");
    EXPECT_EQ(requisitesLine({}), "");
}

// Missing values get defaults: an underscored line for a name, Главный бухгалтер for an office.
// Given ones are trimmed. In the sentence that names both parties the offices start with a small
// letter, and a missing name leaves two spaces in its place.
TEST(ActTexts, PartiesWithDefaultsAndRequisites) {
    ActParties p;
    p.naimSovet = QStringLiteral("Школа ");
    p.naimOrg = QStringLiteral("ООО Ромашка");
    p.glBuhOrg = QStringLiteral("Петров П.П.");
    p.glBuhOrgDol = QStringLiteral(" Директор ");
    auto t = actPartyTexts(p);
    EXPECT_EQ(t[1], "Школа");
    EXPECT_EQ(t[2], "__________________");
    EXPECT_EQ(t[4], "Петров П.П.");
    EXPECT_EQ(t[15], "Главный бухгалтер");
    EXPECT_EQ(t[16], "Директор");
    EXPECT_EQ(t[5],
              "Мы, нижеподписавшиеся, главный бухгалтер  Школа  \n с одной стороны и "
              "директор  ООО Ромашка  Петров П.П.");
    // A side without a requisites row keeps its name.
    p.fullRequisites = true;
    p.counterpartyRequisites = QStringLiteral("ИНН 77 ООО Ромашка");
    t = actPartyTexts(p);
    EXPECT_EQ(t[5],
              "Мы, нижеподписавшиеся, главный бухгалтер  Школа  \n с одной стороны и "
              "директор  ИНН 77 ООО Ромашка  Петров П.П.");
}

class ActPrintTest : public ::testing::Test, public Books {
protected:
    void SetUp() override {
        desktop::setShowingEnabled(false);
        // The tests find the printed workbook through this list. It is shared by the tests of a
        // process, so it has to be emptied first, or saved would count the files of an earlier
        // test.
        desktop::clearShown();
        QDir().mkpath(out.path());
        ASSERT_TRUE(
            db->exec(u"UPDATE viddokb SET imdok = 'Бухгалтерская справка' WHERE kod = '38'"));
        ASSERT_TRUE(db->insert(u"table_dogovors", {{"c_org", 5},
                                                   {"ob_num", "7"},
                                                   {"ob_date", day(1, 10)},
                                                   {"ob_sum", 5000.0},
                                                   {"ob_name", "Поставка бумаги"}}));
        const auto k = db->lastInsertId();
        balance("206 21 560", 3000, 0, 1, "03", "77");
        posting(day(3, 5), {"206 21 560", "201 11 510", 1000, "03", "77"}, "12");
        // The 400 is under the contract, the 1000 above under none, so a split act has two sheets.
        const auto id = doc(day(3, 10), "38", "3", 5, "Возврат");
        ASSERT_TRUE(db->exec(u"UPDATE documents SET c_dogovor = ? WHERE counter = ?", {k, id}));
        op(id, {"201 11 510", "302 11 730", 400, "", "", "03", "77"});
    }

    ActChoice choice(int variant) const {
        ActChoice c;
        c.variant = variant;
        c.from = day(3, 1);
        c.to = day(3, 31);
        c.balanceDate = day(1, 1);
        c.org = 5;
        c.kinds = {QStringLiteral("1")};
        c.an = QStringLiteral("03");
        c.code = QStringLiteral("77");
        return c;
    }
    ActParties parties() const {
        ActParties p;
        p.naimSovet = QStringLiteral("Школа № 1");
        p.naimOrg = QStringLiteral("ООО Ромашка");
        return p;
    }
    ActPrint print() const {
        ActPrint p;
        p.templatesFolder = QStringLiteral(TEMPLATES_DIR);
        p.outputFolder = out.path();
        p.workDate = day(3, 31);
        return p;
    }
    // Takes the path from the list of shown files and expects exactly one, so a test can print
    // once. For an empty list value(0) gives an empty path where an index would be out of range;
    // the open then fails with its message, and the caller has to check for null.
    std::unique_ptr<xlsx::Workbook> saved(const shell::ExcelResult& r) {
        EXPECT_TRUE(r);
        EXPECT_EQ(desktop::shown().size(), 1);
        QString error;
        auto wb = xlsx::Workbook::open(desktop::shown().value(0), &error);
        EXPECT_TRUE(wb) << error.toStdString();
        return wb;
    }
    // The values of a sheet's row, without its empty cells.
    static QStringList row(const xlsx::Sheet& s, int r, int columns) {
        // The column of a value is lost here, so the tests check the deciding cells by position as
        // well; columns count from 1.
        QStringList out;
        for (int c = 1; c <= columns; ++c) {
            if (!s.text(r, c).isEmpty()) {
                out << s.text(r, c);
            }
        }
        return out;
    }

    QTemporaryDir out;
};

TEST_F(ActPrintTest, VariantTwoStatesTheDebtAndMirrorsTheColumns) {
    const ActChoice c = choice(2);
    const auto act = reconciliationAct(*db, c);
    ASSERT_TRUE(act);
    const auto wb = saved(printReconciliationAct(*db, *act, c, parties(), print()));
    ASSERT_TRUE(wb);
    const xlsx::Sheet s = wb->sheet(1);
    EXPECT_EQ(s.text(2, 1), "взаимных расчетов за период с 01.03.2024 по 31.03.2024");
    // Columns 1 to 4 are our side and 5 to 8 the counterparty's, each with debit before credit. A
    // sum stands in the opposite column on the other side: 3000 in 3 and in 8, 400 in 4 and in 7.
    EXPECT_EQ(row(s, 10, 8), (QStringList{"Сальдо начальное", "3000", "Сальдо начальное", "3000"}));
    EXPECT_EQ(s.number(10, 3), 3000);
    EXPECT_EQ(s.number(10, 8), 3000);  // owed to us is owed by them
    EXPECT_EQ(row(s, 11, 8),
              (QStringList{"05.03.24", "Бухгалтерская справка (12 от 05.03.2024)", "1000",
                           "05.03.24", "Бухгалтерская справка (12 от 05.03.2024)", "1000"}));
    EXPECT_EQ(s.number(12, 4), 400);
    EXPECT_EQ(s.number(12, 7), 400);  // their debit is our credit
    EXPECT_EQ(row(s, 13, 8), (QStringList{"Обороты за период", "1000", "400", "Обороты за период",
                                          "400", "1000"}));
    // 3000 + 1000 - 400 = 3600, to our debit.
    EXPECT_EQ(row(s, 14, 8), (QStringList{"Сальдо конечное", "3600", "Сальдо конечное", "3600"}));
    EXPECT_EQ(s.text(17, 1),
              "задолженность в пользу Школа № 1 3 600,00 руб. (Три тысячи шестьсот рублей 00 "
              "копеек)");
    expectOtherReaderAccepts(desktop::shown()[0]);
}

TEST_F(ActPrintTest, WithoutTheCounterpartyItsColumnsStayEmpty) {
    const ActChoice c = choice(3);
    ActPrint p = print();
    p.counterpartyColumns = false;
    const auto wb = saved(printReconciliationAct(*db, *reconciliationAct(*db, c), c, parties(), p));
    ASSERT_TRUE(wb);
    const xlsx::Sheet s = wb->sheet(1);
    // Variant 3 has an account column on both sides, hence ten columns to look through; the four
    // values found belong to our side, and the mirrored ones are missing.
    EXPECT_EQ(row(s, 11, 10), (QStringList{"05.03.24", "Бухгалтерская справка (12 от 05.03.2024)",
                                           "206 21", "1000"}));
}

TEST_F(ActPrintTest, VariantOneSplitGivesASheetPerContract) {
    ActChoice c = choice(1);
    // Gives one sheet per contract, the postings without one first. On these sheets column 2 is
    // our debit and 5 the counterparty's credit, 3 our credit and 4 its debit.
    c.byContracts = true;
    ActPrint p = print();
    // Adds the price line, taken from ob_sum of the contract: 5000 is written as 5 000,00.
    p.contractPrice = true;
    const auto wb = saved(printReconciliationAct(*db, *reconciliationAct(*db, c), c, parties(), p));
    ASSERT_TRUE(wb);
    ASSERT_EQ(wb->sheetCount(), 2);
    const xlsx::Sheet first = wb->sheet(1);
    EXPECT_EQ(first.text(2, 1), "");  // postings without a contract: no contract texts
    EXPECT_EQ(row(first, 9, 5), (QStringList{"Сальдо на  01.03.24", "3000", "3000"}));
    EXPECT_EQ(first.number(9, 5), 3000);
    const xlsx::Sheet second = wb->sheet(2);
    EXPECT_EQ(second.text(2, 1), "по Договору № 7 от 10.01.2024");
    EXPECT_EQ(second.text(3, 1), "общая цена контракта:  5 000,00 рублей");
    // The stored 3000 has no contract, so this sheet opens at zero and the row has just its text.
    EXPECT_EQ(row(second, 9, 5), (QStringList{"Сальдо на  01.03.24"}));
    EXPECT_EQ(row(second, 10, 5), (QStringList{"10.03.24 БС 3 - Возврат", "400", "400"}));
    EXPECT_EQ(second.number(10, 3), 400);
    EXPECT_EQ(second.number(10, 4), 400);
    expectOtherReaderAccepts(desktop::shown()[0]);
}

}  // namespace
}  // namespace vorn::test
