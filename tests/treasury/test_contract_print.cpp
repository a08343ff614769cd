/*
 * Checks the printed forms of a contract at two levels: the texts, tables and row deletions that
 * compute() prepares, and the workbook that print() saves. The fixture lays out the templates and
 * the requisites of both parties, a test fills an editor and its schedule, and printed() returns
 * the saved file both through the workbook reader and as LibreOffice recalculates it. The
 * LibreOffice checks come last and are left out when it gives no rows, so the others still run
 * without it. Row numbers in the assertions depend on how many lines were inserted into the
 * template and how many spare rows were deleted.
 */
#include "treasury/contracts/contract_print.h"

#include "contract_fixture.h"
#include "platform/db/cross_table.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "treasury/contracts/form_dogovor_edit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

// Prepares a program folder with templates, a customer with treasury details and a supplier with a
// bank account; the forms print from these.
class ContractPrintTest : public test::ContractDatabase {
protected:
    void SetUp() override {
        ContractDatabase::SetUp();
        QDir(prog.path()).mkpath("templates");
        for (const ContractPrintChoice& c : ContractPrint::choices()) {
            // Only the base name is taken from the choice, whatever its extension, because the
            // templates are kept as .xlsx files.
            const QString name = QFileInfo(c.templateName).completeBaseName() + ".xlsx";
            // A failed copy ends SetUp, and GoogleTest then does not run the test body, so a
            // missing template is not mistaken for a printing error.
            ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR) + "/" + name,
                                    prog.file("templates/" + name)))
                << name.toStdString();
        }
        customer = requisites("МБОУ Школа № 1");
        ASSERT_TRUE(
            db->exec(u"UPDATE bankrekb SET kod_tofk = '7300', inn = '7300000001', "
                     u"kpp = '730001001', mn_ok = 'УФК по области', kod_bp = '00AB12', "
                     u"lnrs = '03123000010' WHERE c_tab = ?",
                     {customer}));
        ASSERT_TRUE(db->insert(
            u"table_bank",
            {{"im", "Отделение Банка"}, {"bik", "047308001"}, {"korsch", "30101810000000000001"}}));
        // Must be read before the supplier's row is inserted, because the next insert replaces the
        // last id.
        const auto bank = db->lastInsertId();
        supplier = requisites("ООО Поставщик");
        ASSERT_TRUE(
            db->exec(u"UPDATE bankrekb SET inn = '7300000099', kpp = '730001099', "
                     u"adress = 'г. Город, ул. Новая, 1', nrs = '40702810000000000001', "
                     u"c_bank = ? WHERE c_tab = ?",
                     {bank, supplier}));
    }

    // A new contract that is not saved: number, date, both parties and a sum of 120.00. The
    // advance shares checked below are percentages of that sum.
    std::unique_ptr<form_dogovor_edit> editor() {
        auto f = std::make_unique<form_dogovor_edit>(*session);
        f->open(0);
        f->c_our_org = customer;
        f->c_brek = supplier;
        f->ob_num = "000000007";
        f->ob_date = QDate(2024, 2, 1);
        f->ob_sum = Money::fromUnits(12000);
        return f;
    }
    // Adds a type 10 schedule line whose sum is split between January and December, so that the
    // months add up to cena: 120 with 20 in January leaves 100 for December. Name and unit are
    // filled only together with an ОКП code, which keeps lines without one free of a subject.
    static void line(form_dogovor_edit& f, int year, const char* vidb, const char* kbk, double cena,
                     const char* okp = "", double kolm = 0, double jan = 0) {
        WorkingLines& lines = f.cena();
        const std::int64_t k = lines.nextKey();
        ASSERT_TRUE(lines.insert({{"c_tab", k},
                                  {"i_year", year},
                                  {"vidb", vidb},
                                  {"type_kbk", "10"},
                                  {"kbk", kbk},
                                  {"cena", cena},
                                  {"kod_okp", okp},
                                  {"immat", *okp ? "Бумага" : ""},
                                  {"edizm", *okp ? "пач" : ""},
                                  {"kolm", kolm},
                                  {"sum_jan", jan},
                                  {"sum_dec", cena - jan},
                                  {"note", "к оплате"}}));
        lines.taken(k);
    }
    // The print's workbook as saved, and its first sheet as LibreOffice reads it (empty when
    // LibreOffice is missing, which the caller skips on).
    std::vector<QStringList> printed(ContractPrint& p, const QString& code,
                                     std::unique_ptr<xlsx::Workbook>* wb) {
        // Forgets documents shown by earlier prints, so the check after print() can be met only by
        // this one.
        desktop::clearShown();
        EXPECT_TRUE(p.print(code));
        EXPECT_FALSE(desktop::shown().isEmpty());
        const QString saved = p.savedFile();
        EXPECT_TRUE(saved.contains("Выходные формы")) << saved.toStdString();
        QString error;
        *wb = xlsx::Workbook::open(saved, &error);
        // The function returns a value, and GoogleTest's ASSERT macros work only in void
        // functions. A workbook that failed to open is therefore reported here, and the caller
        // stops on it with its own ASSERT.
        EXPECT_TRUE(*wb) << error.toStdString();
        return officeRows(saved, "office" + code);
    }
    // Row and column count from 1, as in the sheet. Cells past the end of a short row or of the
    // sheet read as empty text; there is no check for values below 1.
    static QString cell(const std::vector<QStringList>& rows, int row, int col) {
        return row <= int(rows.size()) && col <= rows[std::size_t(row - 1)].size()
                   ? rows[std::size_t(row - 1)][col - 1]
                   : QString();
    }

    test::ScriptedAnswers answers;
    std::int64_t customer = 0;
    std::int64_t supplier = 0;
};

TEST(CrossTable, RowsAndColumnsAscendWithNullWhereNoLine) {
    db::Rows r;
    r.columns = {"kbk", "year", "sum"};
    // Given out of order on purpose: the keys must come back as A, B and 2024, 2025. No line
    // exists for A in 2025, so that cell is null, whereas B in 2024 has a line with the sum 0.
    r.data = {{db::Value("B"), db::Value(2025), db::Value(2.0)},
              {db::Value("A"), db::Value(2024), db::Value(1.0)},
              {db::Value("B"), db::Value(2024), db::Value(0.0)}};
    const db::CrossTable t = db::crossTab(r);
    ASSERT_EQ(t.rowKeys.size(), 2u);
    ASSERT_EQ(t.columnKeys.size(), 2u);
    EXPECT_EQ(t.rowKeys[0].text(), "A");
    EXPECT_EQ(t.columnKeys[0].integer(), 2024);
    EXPECT_EQ(t.cells[0][0].real(), 1.0);
    EXPECT_TRUE(t.cells[0][1].isNull());
    EXPECT_FALSE(t.cells[1][0].isNull());  // a sum of zero is a sum
    EXPECT_EQ(t.cells[1][1].real(), 2.0);
}

// The budget table takes kinds 1 and 3, so a year of kind 3 alone is both a column and a year
// text; kind 2 goes to the second table; the subjects group by their ОКП name, code and unit.
TEST_F(ContractPrintTest, TheRegisterFormCrossTabulatesTheScheduleByCodeAndYear) {
    auto f = editor();
    // Same code, year and subject as the next line, so the two merge: 100.25 + 0.25 = 100.50 and 2
    // + 2 = 4 packs.
    line(*f, 2024, "1", "07507020210000590244226", 100.25, "17.12.14", 2);
    line(*f, 2024, "1", "07507020210000590244226", 0.25, "17.12.14", 2);
    line(*f, 2025, "3", "07507020210000590244310", 200);
    line(*f, 2024, "2", "07507020210000590244340", 50);
    ContractPrint p(*session, *f);
    ContractPrintForm form;
    ASSERT_TRUE(p.compute("1", &form));
    EXPECT_EQ(form.texts[25], "2024");
    EXPECT_EQ(form.texts[26], "2025");
    // A year text with no year of its own keeps the blank form "на 20__ год". Texts 25 and on
    // serve the budget table; those from 31 serve the extra-budgetary one, which has only 2024
    // here.
    EXPECT_EQ(form.texts[27], "на 20__ год");
    EXPECT_EQ(form.texts[31], "2024");
    EXPECT_EQ(form.texts[32], "на 20__ год");
    // The form's own date, which differs from the contract's date of 1 February in text 19.
    EXPECT_EQ(form.texts[1], "от 10 марта 2024 г.");
    EXPECT_EQ(form.texts[19], "01.02.2024");
    EXPECT_EQ(form.texts[20], "120.00");
    EXPECT_EQ(form.texts[21], " . ");  // no end date: the mask with its parts blank
    ASSERT_EQ(form.tables.size(), 4u);
    EXPECT_EQ(form.tables[0].size(), 3);
    // One entry for each table row: 0 for an ordinary line and a non-zero number for the total,
    // which is 1, 2 or 3 depending on the table.
    EXPECT_EQ(form.tables[0].formatline, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(form.tables[1].formatline, (std::vector<int>{0, 2}));
    EXPECT_EQ(form.tables[2].formatline, (std::vector<int>{0, 3}));
    // The extra-budgetary and the subjects tables lose their spare rows, moved up by the
    // budget table's third row taking the place of its own spare one.
    EXPECT_EQ(form.deletions, (std::vector<std::pair<int, int>>{{43, 1}, {50, 1}}));

    std::unique_ptr<xlsx::Workbook> wb;
    const auto rows = printed(p, "1", &wb);
    ASSERT_TRUE(wb);
    const auto s = wb->sheet(1);
    // The year columns of the budget table are sheet columns 3 and 6, and the codes follow in
    // ascending order from row 32.
    EXPECT_EQ(s.text(31, 3), "2024");
    EXPECT_EQ(s.text(31, 6), "2025");
    EXPECT_EQ(s.text(32, 1), "07507020210000590244226");
    EXPECT_EQ(s.text(32, 3), "100.50");
    // This code has no line for 2025, so the cell stays empty instead of showing a zero.
    EXPECT_EQ(s.text(32, 6), "");
    EXPECT_EQ(s.text(33, 1), "07507020210000590244310");
    EXPECT_EQ(s.text(33, 6), "200.00");
    EXPECT_EQ(s.text(34, 1).trimmed(), "Итого");
    // Totals are kept by year: 100.50 comes from the first code only and 200.00 from the second
    // only.
    EXPECT_EQ(s.text(34, 3), "100.50");
    EXPECT_EQ(s.text(34, 6), "200.00");
    EXPECT_EQ(s.text(41, 1), "07507020210000590244340");
    EXPECT_EQ(s.text(41, 5), "50.00");
    EXPECT_EQ(s.text(42, 1).trimmed(), "Итого");
    EXPECT_EQ(s.text(46, 1), "Предмет контракта");
    // 100.50 for 4 packs: 25.125 a pack, rounded half away.
    EXPECT_EQ(s.text(48, 2), "Бумага");
    EXPECT_EQ(s.text(48, 9), "17.12.14");
    EXPECT_EQ(s.text(48, 12), "пач");
    EXPECT_EQ(s.text(48, 15), "25.13");
    EXPECT_EQ(s.text(48, 18), "4.000");
    EXPECT_EQ(s.text(48, 20), "100.50");
    // The total is right under the single subject, because the spare row between them has been
    // deleted.
    EXPECT_EQ(s.text(49, 18), "Итого");
    EXPECT_EQ(s.text(49, 20), "100.50");
    EXPECT_EQ(s.text(55, 2), "ООО Поставщик");
    EXPECT_EQ(s.text(55, 5), "Российская Федерация");
    EXPECT_EQ(s.text(55, 7), "643");
    EXPECT_EQ(s.text(55, 14), "7300000099");
    // The skip comes after the workbook checks, so these have already counted when LibreOffice is
    // not available.
    if (rows.empty()) {
        GTEST_SKIP() << "LibreOffice did not read the print";
    }
    EXPECT_EQ(cell(rows, 3, 1), "Заказчик: МБОУ Школа № 1");
    EXPECT_EQ(cell(rows, 33, 6), "200.00");
    // These cells are read from the LibreOffice copy: the subject line shows 1 in the first column
    // and the total row shows 0.
    EXPECT_EQ(cell(rows, 48, 1), "1");
    EXPECT_EQ(cell(rows, 49, 1), "0");
    EXPECT_EQ(cell(rows, 55, 1), "1");
    EXPECT_TRUE(cell(rows, 59, 1).startsWith("Руководитель заказчика"));
    EXPECT_EQ(cell(rows, 60, 1), "10 марта 2024 г.");
}

// Without a schedule each of the first three tables is its empty row and its total, and each
// loses its spare row.
TEST_F(ContractPrintTest, TheRegisterFormOfAnEmptySchedule) {
    auto f = editor();
    f->nameruk = "Петров П.П.";
    ContractPrint p(*session, *f);
    ContractPrintForm form;
    ASSERT_TRUE(p.compute("1", &form));
    // Texts 25 to 36 are the year texts of the tables; with no schedule lines all twelve keep the
    // blank form.
    for (int n = 25; n <= 36; ++n) {
        EXPECT_EQ(form.texts[std::size_t(n)], "на 20__ год") << n;
    }
    EXPECT_EQ(form.deletions, (std::vector<std::pair<int, int>>{{34, 1}, {42, 1}, {49, 1}}));
    std::unique_ptr<xlsx::Workbook> wb;
    const auto rows = printed(p, "1", &wb);
    ASSERT_TRUE(wb);
    const auto s = wb->sheet(1);
    EXPECT_EQ(s.text(32, 1), "");
    // Row 32 is the table's empty line, and the total follows at once on row 33.
    EXPECT_EQ(s.text(33, 1).trimmed(), "Итого");
    EXPECT_EQ(s.text(38, 1), "Финансирование за счет внебюджетных средств");
    EXPECT_EQ(s.text(41, 1).trimmed(), "Итого");
    EXPECT_EQ(s.text(45, 1), "Предмет контракта");
    EXPECT_EQ(s.text(48, 18), "Итого");
    EXPECT_EQ(s.text(52, 1), "Сведения о поставщике (исполнителе, подрядчике)");
    // One row higher than in the filled form, whose budget table had two codes instead of one
    // empty line.
    EXPECT_EQ(s.text(58, 1), "Руководитель заказчика  ____________  Петров П.П.");
    if (rows.empty()) {
        GTEST_SKIP() << "LibreOffice did not read the print";
    }
    // Zeros are printed, not left blank.
    EXPECT_EQ(cell(rows, 47, 1), "0");
    EXPECT_EQ(cell(rows, 48, 1), "0");
    EXPECT_EQ(cell(rows, 59, 1), "10 марта 2024 г.");
}

// The execution form lists each date and basis of the contract's payment documents once;
// closing entries (class 5) and depreciation (101 against 106) are not execution.
TEST_F(ContractPrintTest, TheExecutionFormListsTheContractsDocuments) {
    // The blanks around the name are there to be trimmed. Only kind 31 is described, so a document
    // of kind 32 is printed without a kind name.
    ASSERT_TRUE(db->insert(u"viddokb", {{"kod", "31"}, {"imdok", " Платежное поручение "}}));
    const auto stored = contract("000000007");
    // Stores a payment document of the contract with a single operation of 10.00 on the given pair
    // of accounts, which is what decides whether it counts as execution.
    const auto document = [&](const char* kind, const char* num, QDate date, const char* schd,
                              const char* schk) {
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", kOrg},
                                              {"koddok", kind},
                                              {"numdok", num},
                                              {"datdok", date},
                                              {"c_dogovor", stored}}));
        // Taken before the operation is inserted, since that insert changes the last id.
        const auto counter = db->lastInsertId();
        ASSERT_TRUE(db->insert(
            u"operab", {{"counter", counter}, {"schd", schd}, {"schk", schk}, {"sumop", 10.0}}));
    };
    // The blanks around the number must not make this a different document from the next one: both
    // give № 12 of 01.03.2024 and appear once.
    document("31", " 12 ", QDate(2024, 3, 1), "302260730", "201110610");
    document("31", "12", QDate(2024, 3, 1), "302260730", "201110610");  // the same pair
    document("32", "13", QDate(2024, 3, 5), "302260730", "201110610");
    // Debit and credit are both of class 5, so this document is left out.
    document("31", "14", QDate(2024, 3, 6), "501130000", "502110000");
    // An entry of 101 against 106, left out as well.
    document("31", "15", QDate(2024, 3, 7), "101340000", "106340000");
    // The accounts are the same as in the listed payments, yet the document does not appear, so
    // its kind 24 excludes it.
    document("24", "16", QDate(2024, 3, 8), "302260730", "201110610");

    auto f = std::make_unique<form_dogovor_edit>(*session);
    f->open(stored);
    f->c_our_org = customer;
    f->numr_br = "R-9";
    f->osn_br = "исполнен";
    f->date_br = QDate(2024, 3, 9);
    ContractPrint p(*session, *f);
    ContractPrintForm form;
    ASSERT_TRUE(p.compute("2", &form));
    ASSERT_EQ(form.tables.size(), 1u);
    // Six documents leave two rows: № 12 once and № 13.
    ASSERT_EQ(form.tables[0].size(), 2);
    EXPECT_EQ(form.tables[0].rows[0][1].text(), "Платежное поручение № 12 от 01.03.2024");
    EXPECT_EQ(form.tables[0].rows[1][1].text(), " № 13 от 05.03.2024");
    // The editor was given no sum_br, and an empty sum prints as nothing here, unlike the advance
    // in the obligation form, which prints 0.
    EXPECT_EQ(form.texts[8], "");  // nothing paid up to the termination
    EXPECT_EQ(form.texts[9], "09.03.2024");
    EXPECT_EQ(form.deletions, (std::vector<std::pair<int, int>>{{20, 1}}));
    std::unique_ptr<xlsx::Workbook> wb;
    const auto rows = printed(p, "2", &wb);
    ASSERT_TRUE(wb);
    const auto s = wb->sheet(1);
    EXPECT_EQ(s.text(18, 1), "01.03.2024");
    // The computed text starts with a blank where the kind name would be; the cell holds it
    // without that blank.
    EXPECT_EQ(s.text(19, 2), "№ 13 от 05.03.2024");
    EXPECT_EQ(s.text(21, 1).left(12), "Руководитель");
    EXPECT_EQ(s.text(11, 1), "Основание и причина прекращения: исполнен");
    if (rows.empty()) {
        GTEST_SKIP() << "LibreOffice did not read the print";
    }
    EXPECT_EQ(cell(rows, 9, 1), "Реестровый номер записи: R-9");
    EXPECT_EQ(cell(rows, 18, 2), "Платежное поручение № 12 от 01.03.2024");
}

TEST_F(ContractPrintTest, TheExecutionFormOfAnUnsavedContractHasOneEmptyRow) {
    auto f = editor();
    f->sum_br = Money::fromUnits(123456);
    ContractPrint p(*session, *f);
    ContractPrintForm form;
    ASSERT_TRUE(p.compute("2", &form));
    // There is no stored contract to look documents up for, yet the table still has one row, so
    // the form keeps a blank line to print.
    ASSERT_EQ(form.tables[0].size(), 1);
    // 123456 units are 1 234.56, with the thousands set apart.
    EXPECT_EQ(form.texts[8], "1 234.56");
    EXPECT_TRUE(form.deletions.empty());
    std::unique_ptr<xlsx::Workbook> wb;
    const auto rows = printed(p, "2", &wb);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->sheet(1).text(18, 1), "");
    // With one row and no deletion the signature is on row 22; the form with two documents had it
    // on row 21.
    EXPECT_EQ(wb->sheet(1).text(22, 1).left(12), "Руководитель");
    if (rows.empty()) {
        GTEST_SKIP() << "LibreOffice did not read the print";
    }
    EXPECT_EQ(cell(rows, 12, 1), "Фактически оплачено до прекращения: 1 234.56");
}

// Form 0531702: an agreement without executive document loses sections 4 and 3; a state
// contract with one keeps both. An empty advance prints 0 as the share and the amount.
TEST_F(ContractPrintTest, TheObligationFormKeepsTheSectionsItsContractHas) {
    // One contract for each layout. row26 and row32 are the texts expected at these rows, which
    // tell whether sections 3 and 4 were kept or the rows below moved up.
    struct Case {
        int kind;
        bool executive;
        std::int64_t advance;
        const char* share;
        const char* amount;
        const char* row26;
        const char* row32;
    };
    const Case cases[] = {
        {3, false, 0, "0", "0", "5. Расшифровка обязательства", "№"},
        {2, true, 3000, "25,00", "30,00", "3. Реквизиты исполнительного документа",
         "4. Дополнительные реквизиты государственного контракта"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto f = editor();
        f->chooseKind(c.kind);
        f->setIspolDoc(c.executive);
        f->ob_avans = Money::fromUnits(c.advance);
        f->sved_bo_num = "000000003";
        f->sved_bo_date = QDate(2024, 2, 2);
        f->docosnnum = "ИЛ-1";
        // 20 in January and the remaining 100 in December, which the month cells below are checked
        // against.
        line(*f, 2024, "2", "07507020210000590244226", 120, "", 0, 20);
        ContractPrint p(*session, *f);
        ContractPrintForm form;
        ASSERT_TRUE(p.compute("3", &form));
        EXPECT_EQ(form.texts[6], "Федеральный бюджет");
        EXPECT_EQ(form.texts[13], f->kindText(c.kind).trimmed());
        EXPECT_EQ(form.texts[18], "120,00");
        EXPECT_EQ(form.texts[19], c.share);
        EXPECT_EQ(form.texts[20], c.amount);
        // The bank code comes from the bank linked to the supplier in SetUp.
        EXPECT_EQ(form.texts[27], "047308001");
        std::unique_ptr<xlsx::Workbook> wb;
        const auto rows = printed(p, "3", &wb);
        ASSERT_TRUE(wb);
        const auto s = wb->sheet(1);
        EXPECT_EQ(s.text(26, 1), c.row26);
        EXPECT_EQ(s.text(32, 1), c.row32);
        // Keeping sections 3 and 4 puts the breakdown table eleven rows lower, at 39 instead of
        // 28.
        const int table = c.kind == 2 ? 39 : 28;
        EXPECT_EQ(s.text(table, 2), "Средства бюджета");
        EXPECT_EQ(s.number(table, 10), 20.0);
        // The months take two blocks of rows: January is on the table's first row, December and
        // the year's total five rows below it.
        EXPECT_EQ(s.number(table + 5, 4), 100.0);  // December
        EXPECT_EQ(s.number(table + 5, 6), 120.0);  // the year's total
        if (!rows.empty()) {
            EXPECT_EQ(cell(rows, table, 12), "0");  // a zero month printed
            EXPECT_EQ(cell(rows, 15, 1),
                      QString("Авансовый платеж, %: ") + c.share + "   сумма: " + c.amount);
        }
    }
}

// The share of the advance and a subject's unit price are rounded half away from zero from
// their exact quotient, also where it lies on the half kopeck; a subject without a quantity is
// priced at its total.
TEST_F(ContractPrintTest, TheAdvanceShareAndTheUnitPriceOnTheHalfKopeck) {
    const struct {
        std::int64_t advance;
        const char* share;
    } advances[] = {{201, "1,68"}, {57, "0,48"}, {3000, "25,00"}, {1, "0,01"}};
    for (const auto& c : advances) {
        SCOPED_TRACE(c.advance);
        auto f = editor();
        f->chooseKind(2);
        f->ob_avans = Money::fromUnits(c.advance);
        line(*f, 2024, "2", "07507020210000590244226", 120, "", 0, 20);
        ContractPrint p(*session, *f);
        ContractPrintForm form;
        ASSERT_TRUE(p.compute("3", &form));
        EXPECT_EQ(form.texts[19], QString::fromUtf8(c.share));
    }
    const struct {
        double total;
        double quantity;
        const char* price;
    } subjects[] = {{999.30, 12, "83.28"},
                    {0.85, 10, "0.09"},
                    {100.50, 4, "25.13"},
                    {7.00, 0, "7.00"},
                    {10.00, 3, "3.33"}};
    for (const auto& c : subjects) {
        SCOPED_TRACE(c.total);
        auto f = editor();
        line(*f, 2024, "1", "07507020210000590244226", c.total, "17.12.14", c.quantity);
        ContractPrint p(*session, *f);
        ContractPrintForm form;
        ASSERT_TRUE(p.compute("1", &form));
        // Stops before the first row is indexed if the subjects table came out empty.
        ASSERT_FALSE(form.tables[2].rows.empty());
        EXPECT_EQ(form.tables[2].rows[0][14].text(), QString::fromUtf8(c.price));
    }
}

// A template that is missing is told by the engine, and nothing is saved or shown.
TEST_F(ContractPrintTest, AMissingTemplateSavesNothing) {
    // Only the template of form 3 is removed; the others stay in place.
    ASSERT_TRUE(
        QFile::remove(prog.file("templates/Д_Сведения о принятом бюджетном обязательстве.xlsx")));
    answers.expect("Нет файла шаблона").expect("Не открываеться файл шаблона");
    auto f = editor();
    ContractPrint p(*session, *f);
    // Cleared first, so an empty list afterwards means that this print showed nothing.
    desktop::clearShown();
    EXPECT_FALSE(p.print("3"));
    EXPECT_TRUE(desktop::shown().isEmpty());
    // No files are left in the output folder, so the failed print has not written a partial form
    // there.
    EXPECT_TRUE(QDir(prog.file("Выходные формы")).entryList(QDir::Files).isEmpty());
    ContractPrintForm form;
    // A code that belongs to no form is refused by compute() itself, with no further message
    // announced for it.
    EXPECT_FALSE(p.compute("4", &form));
}

}  // namespace
}  // namespace vorn::treasury
