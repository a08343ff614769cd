// The payment order on paper: the print values, the menu, the bank's forms and the notice
// 0504805, each read back by LibreOffice.

#include "cashdocs/payment/form_viddok_platpor.h"
#include "cashdocs/payment/payment_print.h"
#include "output/print_fixture.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "shell/services/propis.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using cashdocs::form_viddok_platpor;
using cashdocs::PlatporPrint;
using cashdocs::PrintValues;

TEST(PaymentPrintValues, AmountFigureAndWordsWithAndWithoutKopecks) {
    const struct {
        double amount;
        bool withNul;
        const char* figure;
        const char* words;
    } cases[] = {
        {12.50, true, "12-50", "Двенадцать рублей 50 копеек"},
        {12.50, false, "12=", "Двенадцать рублей"},
        {12.00, true, "12-00", "Двенадцать рублей 00 копеек"},
        {12.00, false, "12=", "Двенадцать рублей"},
        {0.07, true, "0-07", "Ноль рублей 07 копеек"},
        {0.07, false, "0=", "Ноль рублей"},
        {1234567.01, true, "1234567-01",
         "Один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь рублей 01 копейка"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.figure);
        const Money m = Money::fromDouble(c.amount);
        EXPECT_EQ(shell::amountFigure(m, c.withNul), c.figure);
        const QString words = shell::propis(m, true);
        EXPECT_EQ(c.withNul ? words : shell::wordsWithoutKopecks(words), c.words);
    }
    // Words not ending in kopecks are kept whole even without them.
    EXPECT_EQ(shell::wordsWithoutKopecks("Двенадцать рублей ровно"), "Двенадцать рублей ровно");
    EXPECT_EQ(shell::wordsWithoutKopecks(""), "");
    EXPECT_EQ(shell::amountFigure(Money::fromDouble(-5.3)), "-5-30");
}

TEST(PaymentPrintValues, Field104AndTheTerm) {
    EXPECT_EQ(cashdocs::n104Digits("182 1 01 02010 01 1000 110"), "18210102010011000110");
    EXPECT_EQ(cashdocs::n104Digits("182 1 01 02"), "18210102");
    EXPECT_EQ(cashdocs::n104Digits(""), "");
    EXPECT_EQ(cashdocs::termText(".."), "");
    EXPECT_EQ(cashdocs::termText("  .  .    "), "");
    EXPECT_EQ(cashdocs::termText("05.03.2024"), "05.03.2024");
}

TEST(PaymentPrintMenu, SixRowsTheFirstPreselected) {
    const grids::SelectArray menu = cashdocs::paymentPrintMenu();
    ASSERT_EQ(menu.size(), 6u);
    QStringList codes;
    for (const QStringList& r : menu) {
        codes << r[0];
        EXPECT_TRUE(r[1].startsWith("   ") && !r[1].startsWith("    ")) << r[1].toStdString();
    }
    EXPECT_EQ(codes.join(','), "1,2,3,4,5,6");
    EXPECT_EQ(menu[0][1], "   ПлП (" + cashdocs::kLayoutPrinterName + ")");
    EXPECT_EQ(menu[2][1], "   ПлП (MS Excel) Плательщик: <Наименование ФК> (<Наименование орг>)");
    EXPECT_EQ(menu[5][1], "   Извещение (Ф-0504805)");
    grids::form_select_any_arr dialog = cashdocs::printMenuDialog();
    EXPECT_EQ(dialog.selected(), 0);
    EXPECT_EQ(dialog.widths(), (std::vector<int>{0, 500}));
}

class PaymentPrint : public PrintDatabase {
protected:
    void SetUp() override {
        PrintDatabase::SetUp();
        desktop::setOpener([](const QUrl&) { return true; });
        payer = db->scalar(u"SELECT min(c_tab) FROM bankrekb")->integer();
    }
    void TearDown() override {
        desktop::setOpener({});
        PrintDatabase::TearDown();
    }

    // The window of a new order, filled as a user would.
    form_viddok_platpor filled(std::optional<std::int64_t> counter = std::nullopt) {
        form_viddok_platpor f(*session);
        f.Init(counter, {"1/2", QDate(2024, 3, 5), Money::fromDouble(1500.25)});
        f.counterpartyChosen(cashdocs::Side::Payer, payer);
        f.shown.orgp = "ООО Поставщик";
        f.shown.innp = "7100000009";
        f.shown.kppp = "710009009";
        f.shown.nrsp = "40702810000000000001";
        f.shown.imbankp = "ПАО Банк";
        f.shown.mfop = "044525225";
        f.shown.knrsp = "30101810400000000225";
        f.shown.n101 = "08";
        f.shown.n104 = "182 1 01 02010 01 1000 110";
        f.shown.n105 = "70701000";
        f.shown.opl = "5";
        f.shown.uin = "0";
        f.shown.purpose = "Оплата по счету № 7\r\nНДС не облагается";
        f.vplIndex = 3;
        f.txtSrok = "  .  .    ";
        return f;
    }

    PlatporPrint printer(std::optional<QString> code, std::vector<PrintValues>* layouts = nullptr) {
        return PlatporPrint(
            *session, [code](grids::form_select_any_arr&) { return code; },
            [layouts](const PrintValues& v) {
                if (layouts) {
                    layouts->push_back(v);
                }
            });
    }

    // A printed workbook kept beside the windows' pictures, to be looked at.
    void keepForReview(const QString& name) {
        const QString shots = QStringLiteral(GOLDEN_ACTUAL_DIR) + "/cashdocs";
        QDir().mkpath(shots);
        QFile::remove(shots + "/" + name);
        QFile::copy(prog.file("Выходные Формы/" + name), shots + "/" + name);
    }

    QStringList outputFiles() {
        return QDir(prog.file("Выходные Формы")).entryList(QDir::Files, QDir::Name);
    }

    std::int64_t payer = 0;
    ScriptedAnswers answers;
};

TEST_F(PaymentPrint, TheValuesAreWhatTheWindowShows) {
    form_viddok_platpor f = filled();
    PrintValues v = cashdocs::printValues(f);
    EXPECT_EQ(v["m_PlatPor_ndp"], "1/2");
    EXPECT_EQ(v["m_PlatPor_ddp"], "05.03.2024");
    EXPECT_EQ(v["m_PlatPor_sumpl"], "1500-25");
    EXPECT_EQ(v["m_PlatPor_sumprop"], "Одна тысяча пятьсот рублей 25 копеек");
    EXPECT_EQ(v["m_PlatPor_org"], "МБОУ Школа № 1");
    EXPECT_EQ(v["m_PlatPor_inn"], "7100000001");
    EXPECT_EQ(v["m_PlatPor_mfo"], "047003001");
    EXPECT_EQ(v["m_PlatPor_vpl"], form_viddok_platpor::kVplEntries[3]);
    EXPECT_EQ(v["m_PlatPor_vidpl"], "01");
    EXPECT_EQ(v["m_PlatPor_n104"], "18210102010011000110");
    EXPECT_EQ(v["m_PlatPor_memprim"], "Оплата по счету № 7\r\nНДС не облагается");
    f.chkWithNul = false;
    v = cashdocs::printValues(f);
    EXPECT_EQ(v["m_PlatPor_sumpl"], "1500=");
    EXPECT_EQ(v["m_PlatPor_sumprop"], "Одна тысяча пятьсот рублей");

    // The slots: the term of the mask's points alone empty, the purpose without its carriage
    // return, the payer under its Treasury office only when it has one.
    auto s = cashdocs::bankFormSlots(v);
    EXPECT_EQ(s.size(), 32u);
    EXPECT_EQ(s[6], "ИНН 7100000001");
    EXPECT_EQ(s[18], "КПП 710009009");
    EXPECT_EQ(s[22], "");
    EXPECT_EQ(s[24], "18210102010011000110");
    EXPECT_EQ(s[31], "Оплата по счету № 7\nНДС не облагается");
    EXPECT_EQ(s[9], "МБОУ Школа № 1");
    EXPECT_EQ(cashdocs::bankFormSlots(v, "УФК по Тульской области")[9],
              "УФК по Тульской области (МБОУ Школа № 1)");
    f.txtSrok = "10.03.2024";
    EXPECT_EQ(cashdocs::bankFormSlots(cashdocs::printValues(f))[22], "10.03.2024");
}

TEST_F(PaymentPrint, ACancelledMenuPrintsNothingAndTheLayoutGetsTheValues) {
    templates();
    const form_viddok_platpor f = filled();
    EXPECT_TRUE(printer(std::nullopt).cmdPrint(f).isEmpty());
    std::vector<PrintValues> layouts;
    EXPECT_TRUE(printer("1", &layouts).cmdPrint(f).isEmpty());
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0].at("m_PlatPor_sumpl"), "1500-25");
    // An unsaved document has no notice, and says nothing.
    EXPECT_TRUE(printer("6").cmdPrint(f).isEmpty());
    EXPECT_TRUE(outputFiles().isEmpty());
    EXPECT_TRUE(answers.shown().empty());
    // Nothing is stored by printing.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM tplat")->integer(), 0);
}

TEST_F(PaymentPrint, TheBanksFormsReadBackWithTheirSlots) {
    const struct {
        const char* code;
        const char* file;
        const char* title;
        const char* okud;
    } cases[] = {
        {"2", "Платежное поручение № 1_2.xlsx", "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ № 1/2", "0401060"},
        {"4", "Инкассовое поручение № 1_2.xlsx", "ИНКАССОВОЕ ПОРУЧЕНИЕ № 1/2", "0401071"},
        {"5", "Платежное требование № 1_2.xlsx", "ПЛАТЕЖНОЕ ТРЕБОВАНИЕ № 1/2", "0401061"},
    };
    const form_viddok_platpor f = filled();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        QString name;
        const auto rows =
            printedBy([&] { return !printer(c.code).cmdPrint(f).isEmpty(); }, c.code, &name);
        // A number with a slash stays a file inside the output folder.
        EXPECT_EQ(name, c.file);
        keepForReview(name);
        if (!rows) {
            continue;
        }
        EXPECT_TRUE(anyContains(*rows, c.title));
        EXPECT_TRUE(anyContains(*rows, c.okud));
        EXPECT_EQ(rowWith(*rows, "ИНН 7100000001").value(1), "КПП 710001001");
        EXPECT_TRUE(anyContains(*rows, "1500-25"));
        EXPECT_TRUE(anyContains(*rows, "Одна тысяча пятьсот рублей 25 копеек"));
        EXPECT_TRUE(anyContains(*rows, "18210102010011000110"));
        EXPECT_TRUE(anyContains(*rows, "ООО Поставщик"));
        EXPECT_TRUE(anyContains(*rows, "044525225"));
        EXPECT_TRUE(anyContains(*rows, "Оплата по счету № 7\nНДС не облагается"));
        EXPECT_FALSE(anyContains(*rows, "<TEXT"));
    }
}

// A payee's name and a purpose are printed as they were typed, even where they hold a text
// that the bank's form takes for one of its own slots or a date.
TEST_F(PaymentPrint, APayeeAndAPurposeThatHoldTagsArePrintedAsTyped) {
    form_viddok_platpor f = filled();
    f.shown.orgp = "ООО <TEXT9>";
    f.shown.purpose = "Оплата по счету <TEXT20> от <DATE>=d0.mm.YY";
    const auto rows = printedBy([&] { return !printer("2").cmdPrint(f).isEmpty(); }, "2");
    ASSERT_TRUE(rows);
    EXPECT_TRUE(anyContains(*rows, "ООО <TEXT9>"));
    EXPECT_TRUE(anyContains(*rows, "Оплата по счету <TEXT20> от <DATE>=d0.mm.YY"));
    EXPECT_FALSE(anyContains(*rows, "ООО МБОУ"));
}

TEST_F(PaymentPrint, TheThirdEntryNamesTheTreasuryOfficeWhenThePayerHasOne) {
    templates();
    const form_viddok_platpor f = filled();
    auto payerCell = [&] {
        const QString saved = printer("3").cmdPrint(f);
        EXPECT_FALSE(saved.isEmpty());
        QString error;
        const auto book = xlsx::Workbook::open(saved, &error);
        return (book ? book->sheet(1).text(8, 1) : error).toStdString();
    };
    EXPECT_EQ(payerCell(), "МБОУ Школа № 1");
    ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET mn_ok = 'УФК по Тульской области' WHERE c_tab = ?",
                         {payer}));
    EXPECT_EQ(payerCell(), "УФК по Тульской области (МБОУ Школа № 1)");
}

// A payee's name as long as its column holds stands whole on the bank's forms: its cell over
// several rows grows to the lines it takes instead of hiding the end of it.
TEST_F(PaymentPrint, APayeeOfTheWholeColumnIsShownWholeOnTheBanksForms) {
    templates();
    form_viddok_platpor f = filled();
    QString longName;
    for (int i = 0; longName.size() < 254; ++i) {
        longName += QStringLiteral("Слово%1 ").arg(i);
    }
    longName = longName.left(254).trimmed();
    for (const char* code : {"2", "4", "5"}) {
        SCOPED_TRACE(code);
        // The height of the payee's rows together, and the text of its cell.
        auto payee = [&](const QString& name) -> std::pair<double, QString> {
            f.shown.orgp = name;
            const QString saved = printer(code).cmdPrint(f);
            QString error;
            const auto book = xlsx::Workbook::open(saved, &error);
            if (!book) {
                ADD_FAILURE() << error.toStdString();
                return {};
            }
            const xlsx::Sheet s = book->sheet(1);
            const auto at = s.find(name, true);
            if (!at) {
                ADD_FAILURE() << "no payee";
                return {};
            }
            xlsx::Range cell{*at, *at};
            for (const xlsx::Range& m : s.merges()) {
                if (m.contains(at->row, at->col)) {
                    cell = m;
                }
            }
            double height = 0;
            for (int r = cell.first.row; r <= cell.last.row; ++r) {
                height += s.rowHeight(r) > 0 ? s.rowHeight(r) : 15;
            }
            return {height, s.text(at->row, at->col)};
        };
        const auto [shortHeight, shortText] = payee("ООО Поставщик");
        const auto [longHeight, longText] = payee(longName);
        EXPECT_EQ(longText, longName);
        EXPECT_GT(longHeight, shortHeight);
    }
}

class PaymentNotice : public PaymentPrint {
protected:
    void SetUp() override {
        PaymentPrint::SetUp();
        ASSERT_TRUE(db->insert(u"tsp2n", {{"razdel", "075 1 13 02995 05 0000 130"},
                                          {"im", "Прочие доходы от компенсации затрат"},
                                          {"fl_year", 2024}}));
        counter = document("21", QDate(2024, 3, 5), "77");
        // Two postings of one pair of code strings, the lyceum (kind 03) as debit analytic.
        const Fields income = {{"kodandopd", "000 1 13 02995 05 0100 130"}};
        operation(counter, {"205 31 560", "401 10 131", 100, "03", "0007", "03", "9999"}, income);
        operation(counter, {"205 31 560", "401 10 131", 50.5}, income);
        operation(counter, {"201 11 510", "205 31 660", 30},
                  {{"kodandopk", "000 1 13 02995 05 0000 130"}});
        // Not the notice's: no 205 or 401, and a debit of 202.
        operation(counter, {"201 11 510", "302 26 830", 70});
        operation(counter, {"202 11 510", "401 10 131", 80});
    }
    std::int64_t counter = 0;
};

TEST_F(PaymentNotice, TheRowsOfItsKindsTheirOrderAndTheParties) {
    const auto c = cashdocs::noticeContent(*session, counter);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->texts.at(8), "77");
    EXPECT_EQ(c->texts.at(9), "05 | 03 | 24");
    EXPECT_EQ(c->texts.at(12), "от 05 марта 2024 г.");
    EXPECT_EQ(c->texts.at(1), "МБОУ Школа № 1");
    EXPECT_EQ(c->texts.at(42), "7100000001");
    EXPECT_EQ(c->texts.at(44), "710001001");
    EXPECT_EQ(c->texts.at(22), "Петрова А.А.");
    EXPECT_EQ(c->texts.at(25), "Сидоров С.С.");
    // The sender from the debit's kind 03 item, though the credit has one too.
    EXPECT_EQ(c->texts.at(5), "МБОУ Лицей № 2");
    EXPECT_EQ(c->texts.at(15), "87654321");
    EXPECT_EQ(c->texts.at(41), "7100000002");
    EXPECT_EQ(c->texts.at(43), "710002002");

    // The extra code from its 5th to its 23rd character, without blanks.
    const QString d1 = "000.11302995050100 4.20531.560";
    const QString k1 = "075.0702.0210011590.244 4.40110.131";
    QStringList seen;
    for (const db::Args& r : c->rows) {
        ASSERT_EQ(r.size(), 22u);
        EXPECT_EQ(r[3].text(), r[21].integer() == 1 ? "X"
                               : r[21].integer() == 2 ? "Обороты в журнал операций"
                                                      : "");
        EXPECT_EQ(r[11].money(), Money());  // the sender's part stays empty
        seen << QString::number(r[21].integer()) + "|" + r[0].text() + "|" + r[12].text() + "|" +
                    r[16].text() + "|" + r[20].money().toString();
    }
    const QString d2 = "075.0702.0210011590.244 4.20111.510";
    const QString k2 = "000.11302995050000 4.20531.660";
    EXPECT_EQ(seen.join('\n').toStdString(),
              (QStringList{
                   "0|Прочие доходы от компенсации затрат|" + d2 + "|" + k2 + "|30.00",
                   "0|Прочие доходы от компенсации затрат|" + d1 + "|" + k1 + "|100.00",
                   "0|Прочие доходы от компенсации затрат|" + d1 + "|" + k1 + "|50.50",
                   "1|Итого|X|X|180.50",
                   "2||||0.00",
                   "3||" + d2 + "|" + k2 + "|30.00",
                   "3||" + d1 + "|" + k1 + "|150.50",
               })
                  .join('\n')
                  .toStdString());
    // An unsaved document and one without a posting the notice takes give none.
    EXPECT_FALSE(cashdocs::noticeContent(*session, -3));
    EXPECT_FALSE(cashdocs::noticeContent(*session, document("21")));
}

TEST_F(PaymentNotice, TheWorkbookReadBackByLibreOffice) {
    form_viddok_platpor f = filled(counter);
    QString name;
    const auto rows = printedBy([&] { return !printer("6").cmdPrint(f).isEmpty(); }, "6", &name);
    EXPECT_EQ(name, "240305 Извещение (Ф-0504805).xlsx");
    keepForReview(name);
    if (!rows) {
        return;
    }
    EXPECT_TRUE(anyContains(*rows, "ИЗВЕЩЕНИЕ № 77"));
    EXPECT_TRUE(anyContains(*rows, "МБОУ Лицей № 2"));
    const QStringList total = rowWith(*rows, "Итого");
    EXPECT_EQ(total.count("X"), 4);
    EXPECT_EQ(total.value(total.size() - 1), "180.50") << total.join('|').toStdString();
    EXPECT_TRUE(anyContains(*rows, "Обороты в журнал операций"));
    EXPECT_FALSE(anyContains(*rows, "<TEXT"));
}

}  // namespace
}  // namespace vorn::test
