// The registry of payment orders: its frame of one sheet per account, the sort, and the
// header, table and footer of every variant and form, over a fixture of three accounts.

#include "cashdocs/payment/prog_generate_reestrplpor.h"
#include "output/print_fixture.h"
#include "output/registry_print.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/prog_export_to_excel.h"
#include "shell/services/propis.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using cashdocs::prog_generate_reestrplpor;
using cashdocs::RegistryRow;

const QString kLast = "03234643700000009900";  // a personal account
const QString kMiddle = "03234643700000007700";
const QString kFirst = "40701810000000000001";

class Registry : public PrintDatabase {
protected:
    void SetUp() override {
        PrintDatabase::SetUp();
        desktop::setOpener([](const QUrl&) { return true; });
        session->odate.SetCurDate(QDate(2024, 3, 5));
        ASSERT_TRUE(db->insert(u"table_rsch", {{"c_org", 5}, {"rsch", kLast}, {"typesch", "L"}}));
        add(kFirst, "9", 300);
        add(kFirst, "10", 100);
        add(kFirst, "1234", 200.5);
        add(kMiddle, "7", 12);
        add(kMiddle, "45", 8);
        add(kLast, "3", 1000);
    }
    void TearDown() override {
        desktop::setOpener({});
        PrintDatabase::TearDown();
    }

    void add(const QString& account, const QString& number, double sum) {
        output::PaymentLine l;
        l.rsch = account;
        l.datdok = QDate(2024, 3, 5);
        l.datdokfull = "05.03.2024";
        l.numdok = number;
        l.sumpl = Money::fromDouble(sum);
        l.sumplfull = output::sumWithHyphen(l.sumpl);
        l.typesch = account == kLast ? "L" : "";
        l.numdokSort = shell::cls_Org::cGetNum(number);
        lines.push_back(l);
    }
    // The lines with each account's total, as the journal's registry hands them over.
    std::vector<output::PaymentLine> withTotals() {
        std::vector<output::PaymentLine> all = lines;
        std::map<QString, Money> totals;
        for (const auto& l : lines) {
            totals[l.rsch] += l.sumpl;
        }
        for (const auto& [rsch, sum] : totals) {
            output::PaymentLine t;
            t.id = 2;
            t.rsch = rsch;
            t.datdokfull = "05.03.2024";
            t.numdok = "ИТОГО";
            t.sumpl = sum;
            t.sumplfull = output::sumWithHyphen(sum);
            t.typesch = rsch == kLast ? "L" : "";
            all.push_back(t);
        }
        return all;
    }
    std::vector<RegistryRow> rows() {
        const std::vector<output::PaymentLine> all = withTotals();
        const QString cursor = session->oadm.GetNameCursor();
        EXPECT_TRUE(output::paymentCursor(*db, cursor, all));
        auto read = cashdocs::readRegistryCursor(*db, cursor);
        db->dropCursor(cursor);
        return read;
    }
    // The template of that number filled in the given form.
    std::unique_ptr<xlsx::Workbook> filled(int templateNumber, const QString& form,
                                           std::vector<RegistryRow> given = {}) {
        QString error;
        auto book = xlsx::Workbook::open(
            QStringLiteral(TEMPLATES_DIR "/t_Реестр Платежек v%1.xlsx").arg(templateNumber),
            &error);
        EXPECT_TRUE(book) << error.toStdString();
        int variant = 0;
        for (const auto& e : shell::excelFillers()) {
            if (e.templateName == QStringLiteral("t_Реестр Платежек v%1.xlt").arg(templateNumber)) {
                variant = e.variant;
            }
        }
        prog_generate_reestrplpor filler(cashdocs::registryTexts(*session));
        EXPECT_TRUE(filler.fill(*book, variant, given.empty() ? rows() : given, form));
        return book;
    }
    // The row of a sheet as its four first cells, blanks kept.
    static QString cells(const xlsx::Sheet& s, int row, int columns = 4) {
        QStringList c;
        for (int col = 1; col <= columns; ++col) {
            c << s.text(row, col);
        }
        return c.join('|');
    }
    static int firstRow(const xlsx::Workbook& book, int sheet) {
        const auto at = book.namedRange("name_1", sheet);
        return at ? at->second.first.row : 0;
    }
    QString parameter(const QString& kod) {
        const auto v = db->scalar(u"SELECT parameter FROM admin WHERE kod = ?", {kod});
        return v ? v->text() : QStringLiteral("<none>");
    }

    std::vector<output::PaymentLine> lines;
    ScriptedAnswers answers;
};

TEST_F(Registry, ASheetPerAccountTheHighestFirstAndNoTemplateSheet) {
    const auto book = filled(8, "12");
    ASSERT_EQ(book->sheetCount(), 3);
    EXPECT_EQ(book->sheet(1).name(), "Реестр ПлП " + kFirst);
    EXPECT_EQ(book->sheet(2).name(), "Реестр ПлП " + kLast);
    EXPECT_EQ(book->sheet(3).name(), "Реестр ПлП " + kMiddle);
    EXPECT_EQ(book->sheet(1).name().size(), 31);
    EXPECT_TRUE(book->sheetSelected(1));
    EXPECT_EQ(book->sheet(2).text(3, 1), "Номер лицевого счета     " + kLast);
    // An account missing from the accounts' table is a settlement account.
    EXPECT_EQ(book->sheet(3).text(3, 1), "Номер расчетного счета     " + kMiddle);
    // The sort setting was stored as "1" at its first reading.
    EXPECT_EQ(parameter("order_plp_5"), "1");

    lines.erase(lines.begin() + 3, lines.end());
    const auto one = filled(8, "12");
    ASSERT_EQ(one->sheetCount(), 1);
    EXPECT_EQ(one->sheet(1).name(), "Реестр ПлП " + kFirst);
}

TEST_F(Registry, TheSortByNumberOrByAmount) {
    auto numbers = [this](const char* order) {
        ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'order_plp_%'"));
        ASSERT_TRUE(db->insert(u"admin", {{"kod", "order_plp_5"}, {"parameter", order}}));
        const auto book = filled(8, "12");
        const xlsx::Sheet s = book->sheet(1);
        const int r = firstRow(*book, 1);
        EXPECT_EQ(QStringList({s.text(r, 4), s.text(r + 1, 4), s.text(r + 2, 4)}).join(' '),
                  QString(order) == "1" ? "300 100 200.5" : "100 200.5 300");
        EXPECT_EQ(QStringList({s.text(r, 2), s.text(r + 1, 2), s.text(r + 2, 2)}).join(' '),
                  QString(order) == "1" ? "009 010 1234" : "010 1234 009");
    };
    numbers("1");
    numbers("2");
}

TEST_F(Registry, FormTwelveNumbersPaddedRunningPerSheetAndTheCountedTotal) {
    const auto book = filled(8, "12");
    const xlsx::Sheet s = book->sheet(3);  // 7 and 45
    const int r = firstRow(*book, 3);
    EXPECT_EQ(r, 8);  // rows 4, 5, 9 and 10 are gone
    EXPECT_EQ(cells(s, r), "1|007|05.03.2024|12");
    EXPECT_EQ(cells(s, r + 1), "2|045|05.03.2024|8");
    EXPECT_EQ(cells(s, r + 2), "||Итого платёжных поручений 2 на сумму |20");
    const xlsx::Alignment a = s.alignment(r + 2, 3);
    EXPECT_EQ(a.horizontal, "right");
    EXPECT_EQ(a.vertical, "center");
    EXPECT_FALSE(a.wrap);
    EXPECT_EQ(cells(book->sheet(1), firstRow(*book, 1) + 2), "3|1234|05.03.2024|200.5");
    // The amounts are numbers that a spreadsheet adds, shown with their kopecks.
    for (int row : {r, r + 1, r + 2}) {
        EXPECT_EQ(s.type(row, 4), xlsx::CellType::Number) << row;
        EXPECT_EQ(s.numberFormat(row, 4), 4) << row;
    }
    // The spare row and the empty row are gone: the signatures follow after one empty row.
    EXPECT_EQ(s.text(r + 4, 1), "Руководитель:");
    EXPECT_EQ(s.text(r + 4, 2), QString(24, ' ') + "Сидоров С.С.");
    EXPECT_EQ(s.text(r + 6, 2), QString(24, ' ') + "Петрова А.А.");
    EXPECT_EQ(s.text(4, 1), "За 5 Марта 2024 г.");
    // The head's post printed stores its setting.
    EXPECT_EQ(parameter("rukname_plp_5"), "Руководитель");
}

TEST_F(Registry, PerAccountTextsFallBackToTheOrganisationsAndTheDefaults) {
    const QString account = "03234643700";  // an 11-character personal account
    lines.clear();
    add(account, "1", 5);
    ASSERT_TRUE(db->insert(u"admin", {{"kod", "NAME" + account + "_5"}, {"parameter", "Лицей"}}));
    ASSERT_TRUE(
        db->insert(u"admin", {{"kod", "D_RUK" + account + "_5"}, {"parameter", "Директор"}}));
    ASSERT_TRUE(db->insert(u"admin", {{"kod", "NAME_BUH_UBP_5"}, {"parameter", "Бух Б.Б."}}));
    const auto book = filled(10, "");
    const xlsx::Sheet s = book->sheet(1);
    EXPECT_EQ(s.text(2, 1), "Лицей");
    // The order and its total take the name row and the spare row; the two empty rows before
    // the total move the signatures down by two.
    EXPECT_EQ(s.text(13, 1), " Директор");
    EXPECT_EQ(s.text(15, 1), " Главный бухгалтер");
    EXPECT_EQ(s.text(15, 2), "Бух Б.Б." + QString(10, ' '));
    // Both missing post settings are stored though a per-account post exists for the head.
    EXPECT_EQ(parameter("rukname_plp_5"), "Руководитель");
    EXPECT_EQ(parameter("glbuhname_plp_5"), "Главный бухгалтер");
    const QString path = prog.file("v5.xlsx");
    QString error;
    ASSERT_TRUE(book->save(path, &error)) << error.toStdString();
    expectOtherReaderAccepts(path);
}

// The total in words of the ninth template's first form turns only the kopecks' hyphen into a
// point: the minus of a total below zero stays a minus.
TEST_F(Registry, ATotalBelowZeroKeepsItsMinusBeforeThePoint) {
    lines.clear();
    add(kMiddle, "7", 40);
    add(kMiddle, "8", -52.5);
    const auto book = filled(9, "1");
    const xlsx::Sheet s = book->sheet(1);
    const int r = firstRow(*book, 1);
    EXPECT_EQ(cells(s, r + 2).toStdString(), " Итого платёжных поручений 2 на сумму -12.50|||");
}

TEST_F(Registry, EveryVariantAndFormItsRowsAndTotal) {
    // The middle account (7 for 12.00, 45 for 8.00): its first row, second row, and the rows
    // after them up to the total, read from name_1 on.
    const struct {
        int templateNumber;
        const char* form;
        int sheetRowOfFirst;
        const char* first;
        const char* total;
        int totalOffset;  // rows after the first order
        const char* head;
    } cases[] = {
        {4, "12", 8, "1|007|05.03.2024|12", "||Итого платёжных поручений 2 на сумму |20", 2,
         "Реестр платежных поручений"},
        {4, "4", 8, "007|05.03.2024|12|", "ИТОГО|05.03.2024|20|", 2, "Реестр платежных поручений"},
        {4, "3", 8, "7|05.03.2024|12|", "ИТОГО||20|", 2, "Реестр платежных поручений"},
        {4, "5", 8, "7|05.03.2024|12|", "ИТОГО||20|", 2, "Реестр платежных поручений"},
        {4, "1", 8, "7|05.03.2024|12|", "ИТОГО|05.03.2024|20|", 2, "Реестр платежных поручений"},
        {4, "", 12, "7|05.03.2024|12|", "ИТОГО|05.03.2024|20|", 2, "РЕЕСТР ПЛАТЕЖНЫХ ПОРУЧЕНИЙ"},
        {6, "", 8, "  7| 05.03.2024|12|", "  ИТОГО||20|", 2, "Реестр платежных поручений"},
        {7, "", 8, "  7| 05.03.2024|12|", "  Итого:||20|", 2, "РЕЕСТР ПЛАТЕЖНЫХ ПОРУЧЕНИЙ"},
        {9, "", 8, " 7|05.03.2024|12|", " Итого||20|", 2, "Реестр платежных поручений"},
        {9, "1", 8, " 7|05.03.2024|12|", " Итого платёжных поручений 2 на сумму 20.00|||", 2,
         "Реестр платежных поручений"},
        {10, "", 8, " 7|05.03.2024|12|", " Итого||20|", 4, "Реестр платежных поручений"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("v%1 \"%2\"").arg(c.templateNumber).arg(c.form).toStdString());
        const auto book = filled(c.templateNumber, c.form);
        const xlsx::Sheet s = book->sheet(3);
        const int r = firstRow(*book, 3);
        EXPECT_EQ(r, c.sheetRowOfFirst);
        EXPECT_EQ(cells(s, r).toStdString(), c.first);
        EXPECT_EQ(cells(s, r + c.totalOffset).toStdString(), c.total);
        if (c.totalOffset == 4) {
            // Two empty rows between the last order and the total.
            EXPECT_EQ(cells(s, r + 2), "|||");
            EXPECT_EQ(cells(s, r + 3), "|||");
        }
        EXPECT_EQ(s.text(1, 1).toStdString(), c.head);
        // No template text and nothing of the spare row is left.
        for (int row = 1; row <= 30; ++row) {
            EXPECT_FALSE(cells(s, row).contains("не заполняется")) << row;
        }
        // And another reader takes the workbook.
        const QString path =
            prog.file(QStringLiteral("v%1-%2.xlsx").arg(c.templateNumber).arg(c.form));
        QString error;
        ASSERT_TRUE(book->save(path, &error)) << error.toStdString();
        expectOtherReaderAccepts(path);
    }
    // The date lines: the day without a leading zero, with it, and in small letters.
    EXPECT_EQ(filled(4, "5")->sheet(1).text(4, 1), "за 5 марта 2024 г.");
    EXPECT_EQ(filled(6, "")->sheet(1).text(4, 1), "За 5 Марта 2024 г.");
    EXPECT_EQ(filled(9, "")->sheet(1).text(4, 1), "За 05 Марта 2024 г.");
    EXPECT_EQ(filled(10, "")->sheet(1).text(4, 1), "за 05 Марта 2024 г.");
    // The organisation's own head and chief accountant, whatever is stored per account; the
    // two orders and the total take the name row and the spare row, and one more.
    EXPECT_EQ(filled(7, "")->sheet(3).text(12, 2), QString(22, ' ') + "Сидоров С.С.");
    EXPECT_EQ(filled(6, "")->sheet(3).text(14, 2), QString(19, ' ') + "Петрова А.А.");
}

TEST_F(Registry, VariantFiveTheWordsWithKopecksAndItsFooters) {
    const auto four = filled(5, "4");
    const xlsx::Sheet f = four->sheet(3);
    const int r4 = firstRow(*four, 3);
    EXPECT_EQ(r4, 8);  // row 5 deleted
    EXPECT_EQ(f.text(4, 1), " МБОУ Школа № 1");
    EXPECT_EQ(f.alignment(4, 1).horizontal, "left");
    EXPECT_EQ(f.text(5, 1), "Реестр платежных поручений подлежащих оплате с текущего счета № " +
                                kMiddle + " от 05.03.2024 г.");
    EXPECT_EQ(cells(f, r4 + 3), " Итого:|||20");
    EXPECT_EQ(f.border(r4 + 3, 1).bottom, "thin");
    EXPECT_EQ(f.border(r4 + 3, 4).left, "thin");
    EXPECT_EQ(f.text(r4 + 4, 1), " Двадцать рублей 00 копеек");
    EXPECT_EQ(f.text(r4 + 6, 1), " М.П.  Подписи клиента");
    EXPECT_EQ(f.text(r4 + 12, 1), " \"05\" Марта 2024 г.");
    EXPECT_EQ(f.text(r4 + 12, 3), "\"05\" Марта 2024 г.");
    // The form "4" prints no post: its settings are not stored by it.
    EXPECT_EQ(parameter("glbuhname_plp_5"), "<none>");

    const auto book = filled(5, "5");
    const xlsx::Sheet s = book->sheet(3);
    const int r = firstRow(*book, 3);
    EXPECT_EQ(s.text(1, 1), " ИНН  7100000001");
    EXPECT_EQ(s.text(2, 1), "КПП  710001001");
    EXPECT_EQ(s.text(4, 1), " МБОУ Школа № 1");
    EXPECT_EQ(s.text(5, 1), "РЕЕСТР");
    EXPECT_EQ(s.text(6, 1), "Платежных поручений подлежащих оплате с текущего счета № " + kMiddle +
                                " от 05 Марта 2024 года");
    EXPECT_EQ(cells(s, r), " 1| 7| 05.03.2024|12");
    EXPECT_EQ(cells(s, r + 1), " 2| 45| 05.03.2024|8");
    // The total row itself stays empty; its sum and words follow it.
    EXPECT_EQ(cells(s, r + 2), "|||");
    EXPECT_EQ(cells(s, r + 3), " Итого по реестру:|||20");
    EXPECT_EQ(s.text(r + 4, 1), " Итого по реестру: Двадцать рублей 00 копеек");
    EXPECT_EQ(s.text(r + 6, 1), " М.П.  Подпись клиента");
    EXPECT_EQ(s.text(r + 8, 1), QString(11, ' ') + "Руководитель");
    EXPECT_EQ(s.text(r + 10, 1), QString(11, ' ') + "Главный бухгалтер");
    EXPECT_EQ(s.text(r + 10, 3), "Петрова А.А.");
    EXPECT_EQ(s.text(r + 12, 1), QString(11, ' ') + "05 Марта 2024 года.");
    EXPECT_EQ(s.text(r + 12, 3), "\"   \" " + QString(13, '_') + " 2024 года.");
    EXPECT_EQ(parameter("glbuhname_plp_5"), "Главный бухгалтер");
    const QString path = prog.file("v5.xlsx");
    QString error;
    ASSERT_TRUE(book->save(path, &error)) << error.toStdString();
    expectOtherReaderAccepts(path);
}

// The words of a total of hundreds of millions are long: the registry prints them whole under its
// total, and its heading with the account and the date whole above the table, each wrapped in the
// width of the form, in both forms of the variant.
TEST_F(Registry, VariantFivePrintsItsHeadingAndTheWordsOfALargeTotalWhole) {
    lines.clear();
    add(kFirst, "1", 987654320);
    add(kFirst, "2", 1.99);
    const QString words = QStringLiteral(
        "Девятьсот восемьдесят семь миллионов шестьсот пятьдесят четыре тысячи триста "
        "двадцать один рубль 99 копеек");
    for (const char* form : {"4", "5"}) {
        SCOPED_TRACE(form);
        const auto book = filled(5, form);
        const QString path = prog.file(QStringLiteral("large-%1.xlsx").arg(form));
        QString error;
        ASSERT_TRUE(book->save(path, &error)) << error.toStdString();
        const QString pdf = prog.file(QStringLiteral("large-%1").arg(form));
        QDir().mkpath(pdf);
        const PrintedPages pages = printedPages(path, pdf, prog.file("profile"));
        if (pages.run.verdict == OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << pages.run.text.toStdString();
        }
        ASSERT_EQ(pages.run.verdict, OtherProgram::Verdict::Accepted)
            << pages.run.text.toStdString();
        test::keepForReview(pages.pdf, QStringLiteral("cashdocs/registry words %1.pdf").arg(form));
        const QString all = pages.pages.join(u' ').simplified();
        EXPECT_TRUE(all.contains(words)) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("подлежащих оплате с текущего счета № ") + kFirst))
            << all.toStdString();
        EXPECT_EQ(pages.misplacedWords().join('\n').toStdString(), "");
    }
}

TEST_F(Registry, AnAccountWithSlashAndColonMakesAValidSheetAndTheWorkbookOpens) {
    lines.clear();
    add("40701/810:0000[1]", "1", 5);
    add("40701_810_0000_1_", "2", 6);
    const auto book = filled(8, "12");
    ASSERT_EQ(book->sheetCount(), 2);
    QStringList names{book->sheet(1).name(), book->sheet(2).name()};
    names.sort();
    EXPECT_EQ(names.join('|').toStdString(),
              "Реестр ПлП 40701_810_0000_1 (2)|Реестр ПлП 40701_810_0000_1_");
    EXPECT_EQ(cashdocs::registrySheetName(QString(40, '1'), {}).size(), 31);
    const QString path = prog.file("registry.xlsx");
    QString error;
    ASSERT_TRUE(book->save(path, &error)) << error.toStdString();
    expectOtherReaderAccepts(path);
}

TEST_F(Registry, TheJournalsRegistryEndToEndAndAnEmptyCursorIsTold) {
    templates();
    cashdocs::registerRegistryFiller(*session);
    answers.expect("Нет платежных поручений для реестра.");
    EXPECT_TRUE(
        shell::prog_export_to_excel("t_Реестр Платежек v8.xlt", "Пусто.xls", {"", "12"}).isEmpty());
    EXPECT_FALSE(QFile::exists(prog.file("Выходные Формы/Пусто.xlsx")));
    const QString cursor = session->oadm.GetNameCursor();
    ASSERT_TRUE(output::paymentCursor(*db, cursor, withTotals()));
    const auto saved = printedBy(
        [&] {
            return !shell::prog_export_to_excel("t_Реестр Платежек v8.xlt", "Реестр.xls",
                                                {cursor, "12"})
                        .isEmpty();
        },
        "registry");
    shell::unregisterExcelFiller("prog_generate_reestrplpor");
    const QString shots = QStringLiteral(GOLDEN_ACTUAL_DIR) + "/cashdocs";
    QDir().mkpath(shots);
    QFile::remove(shots + "/Реестр.xlsx");
    QFile::copy(prog.file("Выходные Формы/Реестр.xlsx"), shots + "/Реестр.xlsx");
    if (saved) {
        EXPECT_EQ(rowWith(*saved, "Реестр платежных поручений").size(), 1);
        EXPECT_EQ(rowWith(*saved, "009").value(3), "300.00");
        EXPECT_EQ(rowWith(*saved, "Итого платёжных поручений 3 на сумму ").value(1), "600.50");
    }
}

// A template that lost named cells the registry fills is told with its file and the names, and
// no registry is saved: one without its table would pass for a registry of no payments.
TEST_F(Registry, ATemplateWithoutTheCellsItFillsIsToldAndNothingIsSaved) {
    templates();
    editTemplate("t_Реестр Платежек v8.xlsx", {"name_1", "name_org"});
    cashdocs::registerRegistryFiller(*session);
    const QString cursor = session->oadm.GetNameCursor();
    ASSERT_TRUE(output::paymentCursor(*db, cursor, withTotals()));
    answers.expect(
        "В шаблоне  \"t_Реестр Платежек v8.xlsx\"  нет того, что заполняет форма: "
        "имя \"name_1\", имя \"name_org\".");
    EXPECT_TRUE(
        shell::prog_export_to_excel("t_Реестр Платежек v8.xlt", "Реестр.xls", {cursor, "12"})
            .isEmpty());
    shell::unregisterExcelFiller("prog_generate_reestrplpor");
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");
    EXPECT_TRUE(QDir(prog.file("Выходные Формы")).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace vorn::test
