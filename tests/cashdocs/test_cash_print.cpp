// The print of the cash orders: the derived values, the menu and its INN check, the layout's
// rows, the workbooks of the orders, the statement, the requests and the announcements, and
// what another spreadsheet program reads in the saved files.

#include "cashdocs/cash/cash_print.h"
#include "output/print_fixture.h"
#include "platform/xlsx/workbook.h"
#include "shell/services/session.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using cashdocs::cash_print;
using cashdocs::CashKind;
using cashdocs::form_viddok_cash;

TEST(CashPrintValues, InnOfNineDigitsIsRefusedAndTheOthersPass) {
    const struct {
        const char* inn;
        bool passes;
    } cases[] = {{"", true},           {"   ", true},         {"123456789", false},  {"1", false},
                 {"1234567890", true}, {"12345678901", true}, {"123456789012", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(cashdocs::innAcceptable(c.inn), c.passes) << c.inn;
    }
}

TEST(CashPrintValues, AmountsTheirWordsAndTheirFigures) {
    const struct {
        double amount;
        const char* kopecks;
        const char* hyphen;
        const char* orderWordsEnd;
        const char* cut;
    } cases[] = {
        {1234, "00", "1234-00", "рубля 00 копеек", "Одна тысяча двести тридцать четыре"},
        {0.45, "45", "0-45", "45 копеек", "Ноль"},
        {0, "00", "0-00", "рублей 00 копеек", "Ноль"},
        {10.5, "50", "10-50", "рублей 50 копеек", "Десять"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const Money m = Money::fromDouble(c.amount);
        EXPECT_EQ(cashdocs::amountParts(m).kopecks, c.kopecks);
        EXPECT_EQ(cashdocs::hyphenAmount(m), c.hyphen);
        const QString words = cashdocs::orderWords(form_viddok_cash::amountWords(m) + "  ", m);
        EXPECT_TRUE(words.endsWith(QString::fromUtf8(c.orderWordsEnd))) << words.toStdString();
        EXPECT_EQ(cashdocs::cutWords(words), c.cut);
    }
    EXPECT_EQ(cashdocs::hyphenAmount(Money::fromDouble(-3.07)), "-3-07");
    // Words edited to name no roubles stay whole.
    EXPECT_EQ(cashdocs::cutWords("десять"), "десять");
    EXPECT_EQ(cashdocs::padRight("Десять ", 10, "="), "Десять ===");
    EXPECT_EQ(cashdocs::padRight("ab ", 8, "= "), "ab = = =");
}

TEST(CashPrintValues, TheMenusCompareCodesWhole) {
    const auto out = cashdocs::printMenu(CashKind::Disbursement);
    ASSERT_EQ(out.size(), 10u);
    QStringList codes;
    for (const auto& e : out) {
        codes << e.code;
        EXPECT_TRUE(e.caption.startsWith("   ")) << e.caption.toStdString();
    }
    EXPECT_EQ(codes, (QStringList{"1", "6", "2", "8", "9", "10", "3", "4", "5", "7"}));
    EXPECT_EQ(out[5].caption, "   Заявка на выдачу денег. вар.4 (MS Excel)");
    EXPECT_EQ(cashdocs::printMenu(CashKind::Receipt).size(), 2u);
}

TEST(CashPrintValues, BankNamesAreCutAtTheLastBlankOfTheirFirstFortyCharacters) {
    const QString forty = QString("Отделение Тула Банка России г. Тула 0000").left(40);
    ASSERT_EQ(forty.size(), 40);
    EXPECT_EQ(cash_print::bankLines(forty), std::make_pair(forty, QString()));
    const QString longer = QString("Отделение Тула Банка России//УФК по Тульской области");
    const auto [first, second] = cash_print::bankLines(longer);
    // The word that holds the 40th character moves whole to the second line.
    EXPECT_EQ(first, "Отделение Тула Банка России//УФК по");
    EXPECT_EQ(second, "Тульской области");
    const QString fortyOne = forty + "1";
    EXPECT_EQ(cash_print::bankLines(fortyOne).first, "Отделение Тула Банка России г. Тула");
    EXPECT_EQ(cash_print::bankLines(fortyOne).second, "00001");
    EXPECT_EQ(cash_print::bankLines(""), std::make_pair(QString(), QString()));
}

class CashPrint : public PrintDatabase {
protected:
    void SetUp() override {
        PrintDatabase::SetUp();
        ASSERT_TRUE(
            db->exec(u"UPDATE konfigb SET organ = 'Школа № 1', kassirfio = 'Кассирова К.К.', "
                     u"dolg = 'Директор' WHERE c_tab = 5"));
        ASSERT_TRUE(session->oorg.FillValues());
        // The start makes the output folder in this spelling; the forms name it in the other.
        ASSERT_TRUE(QDir(prog.path()).mkpath("Выходные Формы"));
    }

    std::unique_ptr<form_viddok_cash> window(CashKind kind, std::int64_t counter, double sum,
                                             QDate date = QDate(2024, 3, 5)) {
        auto f = std::make_unique<form_viddok_cash>(*session, kind);
        documents::PlatPor v;
        v.m_PlatPor_ndp = "15";
        v.m_PlatPor_ddp = date;
        v.m_PlatPor_sumpl = Money::fromDouble(sum);
        v.m_PlatPor_give = "Иванов Иван Иванович";
        f->Init(counter, v);
        f->shown.osnov = "Командировочные расходы по приказу № 12 от 01.03.2024";
        return f;
    }
    // The cash operations of a document, n of them on 201 34 and one more on 201 35 for a fund.
    std::int64_t cashDocument(int n, bool fund = false, const char* kind = "02") {
        const auto counter = document(kind);
        for (int i = 0; i < n; ++i) {
            operation(counter, {"208 12 560", "201 34 610", 100.0 * (i + 1), "", "", "", "", "5"},
                      {{"stat", "212"}, {"kspad", "03"}, {"kodad", "0007"}});
        }
        if (fund) {
            operation(counter, {"208 12 560", "201 35 610", 5});
        }
        operation(counter, {"401 20 226", "302 26 730", 7});  // no cash
        return counter;
    }
    // A copy of a saved form beside the test's other images, for review.
    void keepForReview(const QString& saved, const QString& code) {
        const QString dir = QStringLiteral(GOLDEN_ACTUAL_DIR) + "/cashdocs";
        QDir().mkpath(dir);
        const QString copy = dir + "/" + code + " " + saved;
        QFile::remove(copy);
        QFile::copy(prog.file("Выходные Формы/" + saved), copy);
    }
    static QString slot(const cashdocs::CashWorkbook& b, int n) {
        return b.texts.count(n) ? b.texts.at(n) : QString("<none>");
    }
    // The workbook of a code written into the output folder and opened again.
    std::unique_ptr<xlsx::Workbook> written(const cashdocs::CashWorkbook& b) {
        templates();
        const auto r = cashdocs::exportCashWorkbook(*session, b);
        EXPECT_TRUE(r.ok);
        // A form without a table block is saved by the export itself, under its own name.
        QString path = r.path;
        if (path.isEmpty()) {
            path = prog.file("Выходные Формы/" + QString(b.outputName).replace(".xls", ".xlsx"));
        } else if (!path.endsWith(".xlsx")) {
            path += ".xlsx";
        }
        QString error;
        auto wb = xlsx::Workbook::open(path, &error);
        EXPECT_TRUE(wb) << error.toStdString() << " " << path.toStdString();
        return wb;
    }
};

TEST_F(CashPrint, TheLayoutTakesNoneOneOrSeveralCashOperations) {
    for (int n : {0, 1, 2}) {
        SCOPED_TRACE(n);
        auto f = window(CashKind::Receipt, cashDocument(n, false, "01"), 300);
        f->shown.debet = "201 34 510";
        f->shown.kredit = "205 81 660";
        f->shown.kodnaz = "ЦН";
        const cashdocs::LayoutPrint p = cash_print(*session, *f).layout();
        ASSERT_EQ(p.rows.size(), std::size_t(n));
        EXPECT_EQ(p.several, n > 1);
        const auto v = [&](const char* k) { return p.named.at(k); };
        if (n == 0) {
            EXPECT_EQ(v("m_PlatPor_debet"), "201 34 510");
            EXPECT_EQ(v("m_PlatPor_kodnaz"), "ЦН");
        } else if (n == 1) {
            EXPECT_EQ(v("m_PlatPor_debet"), "5 208 12 560");
            EXPECT_EQ(v("m_PlatPor_kredit"), "5 201 34 610");
            EXPECT_EQ(v("m_PlatPor_kodnaz"), "07020210011590244212");
        } else {
            EXPECT_EQ(v("m_PlatPor_debet"), "5 208 12 560");
            EXPECT_EQ(v("m_PlatPor_kredit"), "");
            EXPECT_EQ(v("m_PlatPor_kodnaz"), "");
        }
        // The kopecks go apart from the cut words unless the amount is printed whole.
        EXPECT_EQ(v("m_PlatPor_sumprop"), "Триста");
        EXPECT_EQ(v("m_PlatPor_sumpl_k_dop"), "00");
        f->chkWithNul = true;
        const auto whole = cash_print(*session, *f).layout().named;
        EXPECT_EQ(whole.at("m_PlatPor_sumprop"), "Триста рублей 00 копеек");
        EXPECT_EQ(whole.at("m_PlatPor_sumpl_k_dop"), "");
    }
    // The disbursement order keeps the credit of the first of several lines.
    auto out = window(CashKind::Disbursement, cashDocument(2), 300);
    const auto p = cash_print(*session, *out).layout();
    EXPECT_EQ(p.named.at("m_PlatPor_debet"), "");
    EXPECT_EQ(p.named.at("m_PlatPor_kredit"), "5 201 34 610");
    EXPECT_EQ(p.named.at("m_PlatPor_sumpl_k"), "00");
    EXPECT_EQ(p.named.count("m_PlatPor_sumpl_r"), 0u);
}

TEST_F(CashPrint, TheFundAccountChoosesTheFundTemplates) {
    auto plain = window(CashKind::Disbursement, cashDocument(2), 300);
    EXPECT_EQ(cash_print(*session, *plain).disbursementOrder().templateName, "РКО v1.xlt");
    EXPECT_EQ(cash_print(*session, *plain).disbursementOrder().outputName, "РКО № 15.xls");
    auto fund = window(CashKind::Disbursement, cashDocument(2, true), 300);
    EXPECT_EQ(cash_print(*session, *fund).disbursementOrder().templateName, "РКО(Ф) v1.xlt");
    EXPECT_EQ(cash_print(*session, *fund).disbursementOrder().outputName, "РКО(Ф) № 15.xls");
    auto receipt = window(CashKind::Receipt, cashDocument(1, true, "01"), 300);
    EXPECT_EQ(cash_print(*session, *receipt).receiptOrder().templateName, "ПКО(Ф) v1.xlt");
    auto unsaved = window(CashKind::Receipt, 0, 300);
    EXPECT_EQ(cash_print(*session, *unsaved).receiptOrder().templateName, "ПКО v1.xlt");
    EXPECT_TRUE(cash_print(*session, *unsaved).receiptOrder().rows.empty());
}

TEST_F(CashPrint, ARequestForTenRoublesFiftyKopecks) {
    auto f = window(CashKind::Disbursement, cashDocument(1), 10.5);
    const auto b = cash_print(*session, *f).request("10");
    EXPECT_EQ(b.templateName, "Заявка на выдачу денег v4.xlt");
    EXPECT_EQ(b.outputName, "Заявка на выдачу денег № 15.xls");
    EXPECT_EQ(slot(b, 11), "11");
    EXPECT_EQ(slot(b, 31), "10");
    EXPECT_EQ(slot(b, 32), "50");
    EXPECT_EQ(slot(b, 30), "Десять " + QString(150 - 7, '='));
    EXPECT_EQ(slot(b, 1), "Десять рублей 50 копеек");
    EXPECT_EQ(slot(b, 4), "Школа № 1");
    EXPECT_EQ(slot(b, 6), "05 марта 2024 г.");
    EXPECT_EQ(slot(b, 7), "Главный бухгалтер");
    EXPECT_EQ(slot(b, 9), "Руководитель");
    EXPECT_EQ(slot(b, 16), "2024");
    EXPECT_EQ(slot(b, 33), "‹‹ 15 ›› марта 2024 г.");  // the working date
    // 10.49 rounds down, and every variant shares the output name.
    f->shown.sumpl = Money::fromDouble(10.49);
    EXPECT_EQ(slot(cash_print(*session, *f).request("2"), 11), "10");
    EXPECT_EQ(cash_print(*session, *f).request("2").templateName, "Заявка на выдачу денег.xlt");
    EXPECT_EQ(cash_print(*session, *f).request("8").outputName, b.outputName);
}

TEST_F(CashPrint, AnnouncementsNameTheSourceOfTheDepositAndTheBank) {
    ASSERT_TRUE(db->exec(u"UPDATE table_bank SET im = ?",
                         {"Отделение Тула Банка России//УФК по Тульской области"}));
    ASSERT_TRUE(
        db->exec(u"UPDATE bankrekb SET lnrs = '20666Ц12340', mn_ok = 'УФК по Тульской "
                 u"области', no_okato = '70401000000' WHERE org_def = 5"));
    ASSERT_TRUE(db->insert(u"tsp2n", {{"razdel", "000 1 13 02995 05 0000 130"},
                                      {"im", "Прочие доходы от компенсации затрат"},
                                      {"fl_year", 2024}}));
    const auto counter = document("02", QDate(2024, 1, 20));
    operation(counter, {"201 34 510", "205 81 660", 10.5});  // no income code
    operation(counter, {"201 34 510", "205 81 660", 10.5},
              {{"andopk", "Д"}, {"kodandopk", "075 1 13 02995 05 1000 130"}});
    operation(counter, {"201 34 510", "205 81 660", 1},
              {{"andopd", "Д"}, {"kodandopd", "075 2 02 15001 05 0000 150"}});
    auto f = window(CashKind::Disbursement, counter, 10.5, QDate(2024, 1, 20));
    ASSERT_NE(f->orgRequisites, 0);
    const cash_print print(*session, *f);
    EXPECT_EQ(print.sourceText(),
              "ист 01 код дох 07511302995051000130 Прочие доходы от компенсации затрат за "
              "декабрь 2023 г.");
    const auto v1 = print.announcement("3");
    EXPECT_EQ(slot(v1, 2), "От кого: МБОУ Школа № 1");
    EXPECT_EQ(slot(v1, 3), "Банк получателя: Отделение Тула Банка России//УФК по Тульской области");
    EXPECT_EQ(slot(v1, 5), "03234643700000006600");
    EXPECT_EQ(slot(v1, 7), "10-50");
    EXPECT_EQ(slot(v1, 9), "<none>");
    const auto v2 = print.announcement("4");
    EXPECT_EQ(slot(v2, 2),
              "От кого 7100000001 УФК по Тульской области (МБОУ Школа № 1 л/с 20666Ц12340)");
    EXPECT_TRUE(slot(v2, 9).startsWith("Источник взноса ист 01 код дох 0751130299505"));
    const auto v3 = print.announcement("5");
    EXPECT_EQ(v3.templateName, "Объявление на взнос наличными v3.xlt");
    EXPECT_EQ(v3.outputName, "Объявление на взнос наличными № 15.xls");
    EXPECT_EQ(slot(v3, 1), "20");
    EXPECT_EQ(slot(v3, 2), "января");
    EXPECT_EQ(slot(v3, 3), "24");
    EXPECT_EQ(slot(v3, 4), "От кого УФК по Тульской области (МБОУ Школа № 1 л/с 20666Ц12340)");
    EXPECT_EQ(slot(v3, 6), "7100000001");
    EXPECT_EQ(slot(v3, 9), "70401000000");
    EXPECT_EQ(slot(v3, 10), "Отделение Тула Банка России//УФК по");
    EXPECT_EQ(slot(v3, 11), "Тульской области");
    EXPECT_EQ(slot(v3, 13), slot(v3, 10));
    EXPECT_EQ(slot(v3, 12), "047003001");
    EXPECT_EQ(slot(v3, 16).size(), 200);
    EXPECT_TRUE(slot(v3, 16).startsWith("Сумма прописью Десять = = "));
    EXPECT_EQ(slot(v3, 20), "10-50");

    // Without requisites only the shown name is left, and no income code gives the dots.
    f->orgRequisites = 0;
    f->orgShown = "Школа без реквизитов";
    const auto bare = cash_print(*session, *window(CashKind::Disbursement, 0, 1)).sourceText();
    EXPECT_TRUE(bare.startsWith("ист 01 код дох  .........   за февраль 2024 г."))
        << bare.toStdString();
    const auto none = cash_print(*session, *f).announcement("4");
    EXPECT_EQ(slot(none, 2), "От кого Школа без реквизитов");
    EXPECT_EQ(slot(none, 5), "");
    // Requisites chosen and deleted since are none either.
    f->orgRequisites = 999;
    EXPECT_EQ(slot(cash_print(*session, *f).announcement("5"), 4), "От кого Школа без реквизитов");
}

TEST_F(CashPrint, TheStatementListsTheOperationsCreditingItsCashAccounts) {
    ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", 5},
                                         {"fl_year", 2024},
                                         {"kod", "01"},
                                         {"org", "Бухгалтерия"},
                                         {"pnorg", "Бухгалтерия школы"}}));
    const auto counter = document("02");
    operation(counter, {"208 12 560", "201 34 610", 100, "03", "0007"},
              {{"podrazd", "01"}, {"stat", "212"}});
    operation(counter, {"208 12 560", "201 34 610", 50.25, "03", "9999"},  // no such item
              {{"podrazd", "01"}, {"stat", "212"}});
    operation(counter, {"401 20 226", "302 26 730", 7});
    auto f = window(CashKind::Disbursement, counter, 150.25);
    auto b = cash_print(*session, *f).statement();
    EXPECT_EQ(b.outputName, "Ведомость на выдачу денег из кассы № 15.xls");
    ASSERT_EQ(b.rows.size(), 2u);
    EXPECT_EQ(b.rows[0][0], "");  // no item sorts first
    EXPECT_EQ(b.rows[1][0], "Лицей № 2");
    EXPECT_EQ(b.rows[1][9], "Бухгалтерия");
    EXPECT_EQ(b.rows[1][20], "4 208 12 560");
    // The amounts are numbers, which the form's total and any spreadsheet add.
    EXPECT_EQ(b.rows[1][26], "100.00");
    EXPECT_EQ(b.amountColumns, std::set<int>{26});
    EXPECT_EQ(b.rows[1][33], "Сто рублей 00 копеек");
    EXPECT_EQ(slot(b, 5), "Бухгалтерия");
    EXPECT_EQ(slot(b, 6), "Бухгалтерия школы");
    EXPECT_EQ(slot(b, 7), "4 201 34 610");
    EXPECT_EQ(slot(b, 8), "4 208 12 560");
    EXPECT_EQ(slot(b, 9), "Наименование учреждения, структурного подразделения");
    EXPECT_EQ(slot(b, 10), "за 05 марта 2024 г.");
    EXPECT_EQ(slot(b, 11), "150.25");
    f->chkVedKBK = true;
    b = cash_print(*session, *f).statement();
    EXPECT_EQ(b.rows[1][9], "0702 0210011590 244 212");
    EXPECT_EQ(slot(b, 9), "Бюджетный код");
    // Rows of several subdivisions and accounts leave those header slots empty.
    operation(counter, {"302 26 830", "201 11 610", 1}, {{"podrazd", "02"}});
    b = cash_print(*session, *f).statement();
    EXPECT_EQ(b.rows.size(), 3u);
    EXPECT_EQ(slot(b, 5), "<none>");
    EXPECT_EQ(slot(b, 7), "<none>");
    EXPECT_EQ(slot(b, 8), "<none>");
}

TEST_F(CashPrint, TheSavedOrdersKeepExactlyTheFilledRowsOfTheirBlock) {
    for (int n : {0, 1, 2, 3}) {
        SCOPED_TRACE(n);
        auto f = window(CashKind::Receipt, cashDocument(n, false, "01"), 600);
        const auto b = cash_print(*session, *f).receiptOrder();
        auto wb = written(b);
        ASSERT_TRUE(wb);
        const xlsx::Sheet s = wb->sheet(1);
        std::optional<xlsx::CellRef> given;
        for (int r = 14; r < 40 && !given; ++r) {
            if (s.text(r, 1) == u"Принято от") {
                given = xlsx::CellRef{r, 1};
            }
        }
        ASSERT_TRUE(given);
        // The block of three rows grows beyond three and shrinks to what was filled, one row
        // at least.
        EXPECT_EQ(given->row, 15 + std::max(n, 1));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(s.text(14 + i, 1), "5 208 12 560");
            EXPECT_EQ(s.text(14 + i, 6), cashdocs::hyphenAmount(Money::fromWhole(100 * (i + 1))));
            EXPECT_EQ(s.text(14 + i, 8), "07020210011590244  212");
        }
        EXPECT_TRUE(s.cellsContaining("<TEXT").empty());
        EXPECT_TRUE(s.cellsContaining("<NAME").empty());
    }
}

TEST_F(CashPrint, AnotherProgramFindsOnlyTheFilledRowsOfTheStatement) {
    for (int n : {0, 1, 2, 3}) {
        SCOPED_TRACE(n);
        auto f = window(CashKind::Disbursement, cashDocument(n), 100);
        const auto book = cash_print(*session, *f).statement();
        ASSERT_TRUE(written(book));
        const QString saved =
            prog.file("Выходные Формы/" + QString(book.outputName).replace(".xls", ".xlsx"));
        const QString office = prog.file(QStringLiteral("office-rows-%1").arg(n));
        QDir().mkpath(office);
        const auto lo = convertWithOffice(saved, "csv:Text - txt - csv (StarCalc):44,34,76", office,
                                          prog.file("profile"));
        if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        ASSERT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        // Every row as LibreOffice reads it, the empty ones kept: the rows between the
        // heading and the total are the block's and the template's one blank row above the
        // total.
        const auto rows = officeCsvRows(QString::fromUtf8(
            readFile(QDir(office).filePath(QFileInfo(saved).completeBaseName() + ".csv"))));
        auto at = [&](const QString& first) {
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (!rows[i].isEmpty() && rows[i][0] == first) {
                    return int(i);
                }
            }
            return -1;
        };
        const int heading = at("Фамилия, имя, отчество");
        const int total = at("Итого");
        ASSERT_GE(heading, 0);
        ASSERT_GT(total, heading);
        EXPECT_EQ(total - heading - 2, std::max(n, 1));
        if (n > 0) {
            EXPECT_EQ(rows[std::size_t(heading + 1)].value(0), "Лицей № 2");
        }
        EXPECT_TRUE(
            rows[std::size_t(total)].contains(QStringLiteral("%1.00").arg(50 * n * (n + 1))))
            << rows[std::size_t(total)].join('|').toStdString();
        if (n > 0) {
            EXPECT_EQ(rows[std::size_t(heading + 1)].value(26), "100.00")
                << "the amount as a number in its format";
        }
    }
}

// On paper, as LibreOffice lays the forms out: each order and the statement on the one page of
// its unified form, with a long name of the organisation, the basis and every operation's
// budget code whole, never cut at the border of their cells.
TEST_F(CashPrint, EachFormPrintsWholeOnItsOnePage) {
    const QString name = QStringLiteral(
        "Муниципальное бюджетное общеобразовательное учреждение \"Средняя общеобразовательная "
        "школа № 1 с углублённым изучением отдельных предметов имени Л. Н. Толстого\"");
    ASSERT_TRUE(db->update(u"konfigb", {{"organfull", name}}, u"c_tab = 5"));
    ASSERT_TRUE(session->oorg.FillValues());
    const auto counter = document("02");
    for (const char* stat : {"211", "212", "226"}) {
        operation(counter, {"208 12 560", "201 34 610", 100, "03", "0007"}, {{"stat", stat}});
    }
    auto out = window(CashKind::Disbursement, counter, 300);
    out->shown.osnov = QStringLiteral(
        "Выдача под отчёт на командировочные расходы по приказу директора № 12 от 01.03.2024 о "
        "направлении в командировку в город Тулу на областной семинар");
    const cash_print print(*session, *out);
    auto in = window(CashKind::Receipt, cashDocument(1, false, "01"), 100);
    const struct {
        const char* tag;
        cashdocs::CashWorkbook book;
        QStringList whole;
    } forms[] = {
        {"receipt", cash_print(*session, *in).receiptOrder(), {"Толстого\""}},
        {"disbursement",
         *print.workbook("6"),
         {"Толстого\"", "на областной семинар", "Руководитель организации", "07020210011590244 211",
          "07020210011590244 212", "07020210011590244 226"}},
        {"statement", *print.workbook("7"), {"Толстого\""}},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.tag);
        QString saved;
        const auto read =
            printedBy([&] { return bool(cashdocs::exportCashWorkbook(*session, f.book)); },
                      QStringLiteral("pages-") + f.tag, &saved);
        if (!read) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        const QString pdf = prog.file(QStringLiteral("pdf-") + f.tag);
        QDir().mkpath(pdf);
        const PrintedPages pages =
            printedPages(prog.file("Выходные Формы/" + saved), pdf, prog.file("profile"));
        if (pages.run.verdict == OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << pages.run.text.toStdString();
        }
        ASSERT_EQ(pages.run.verdict, OtherProgram::Verdict::Accepted)
            << pages.run.text.toStdString();
        test::keepForReview(pages.pdf, QStringLiteral("cashdocs/pages %1.pdf").arg(f.tag));
        ASSERT_EQ(pages.pages.size(), 1);
        // Words of one cell on two lines read as one line.
        const QString page = pages.pages[0].simplified();
        for (const QString& w : f.whole) {
            EXPECT_TRUE(page.contains(w)) << w.toStdString() << "\n" << page.toStdString();
        }
        EXPECT_EQ(pages.misplacedWords().join('\n').toStdString(), "");
    }
}

// The words of an amount of hundreds of millions are long: each form prints them whole, on its
// one page, where they are cut nowhere at a cell's border.
TEST_F(CashPrint, TheWordsOfALongAmountPrintWholeOnEachForm) {
    const double sum = 987'654'321.99;
    const auto counter = document("02");
    operation(counter, {"208 12 560", "201 34 610", sum, "03", "0007"}, {{"stat", "212"}});
    auto out = window(CashKind::Disbursement, counter, sum);
    const QString words = QStringLiteral(
        "Девятьсот восемьдесят семь миллионов шестьсот пятьдесят четыре тысячи триста "
        "двадцать один рубль 99 копеек");
    ASSERT_EQ(out->txtSumProp, words);
    const QString cut = words.left(words.indexOf(QStringLiteral(" рубль")));
    const cash_print print(*session, *out);
    auto in = window(CashKind::Receipt, cashDocument(1, false, "01"), sum);
    struct Case {
        QString tag;
        cashdocs::CashWorkbook book;
        QString whole;
        bool request = false;
    } cases[] = {
        {"receipt", cash_print(*session, *in).receiptOrder(), words},
        {"6", *print.workbook("6"), words},
        {"7", *print.workbook("7"), words},
        {"2", *print.workbook("2"), words, true},
        {"8", *print.workbook("8"), cut, true},
        {"9", *print.workbook("9"), words, true},
        {"10", *print.workbook("10"), cut, true},
        {"3", *print.workbook("3"), cut},
        {"4", *print.workbook("4"), cut},
        {"5", *print.workbook("5"), cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        QDir dir(prog.file("Выходные Формы"));
        const QString earlier = QString(c.book.outputName).replace(".xls", ".xlsx");
        if (dir.exists(earlier)) {
            EXPECT_TRUE(dir.remove(earlier));
        }
        QString saved;
        const auto read =
            printedBy([&] { return bool(cashdocs::exportCashWorkbook(*session, c.book)); },
                      QStringLiteral("long-") + c.tag, &saved);
        if (!read) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        const QString pdf = prog.file(QStringLiteral("pdf-long-") + c.tag);
        QDir().mkpath(pdf);
        const PrintedPages pages =
            printedPages(prog.file("Выходные Формы/" + saved), pdf, prog.file("profile"));
        if (pages.run.verdict == OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << pages.run.text.toStdString();
        }
        ASSERT_EQ(pages.run.verdict, OtherProgram::Verdict::Accepted)
            << pages.run.text.toStdString();
        test::keepForReview(pages.pdf, QStringLiteral("cashdocs/long %1.pdf").arg(c.tag));
        ASSERT_EQ(pages.pages.size(), 1);
        QString page = pages.pages[0].simplified();
        // The requests' caption beside the words stands whole, at the foot of their lines.
        const QString caption = QStringLiteral("Прошу выдать наличными");
        EXPECT_EQ(page.contains(caption), c.request) << page.toStdString();
        page.remove(caption + u' ');
        EXPECT_TRUE(page.contains(c.whole)) << page.toStdString();
        EXPECT_EQ(pages.misplacedWords().join('\n').toStdString(), "");
    }
}

// A payroll's advances of tens of millions are printed in the statement's amount column as
// figures, the lines and their total, not as ###.
TEST_F(CashPrint, TheStatementPrintsAmountsOfTensOfMillions) {
    const auto counter = document("02");
    for (const char* stat : {"211", "212"}) {
        operation(counter, {"208 12 560", "201 34 610", 12'345'678.90, "03", "0007"},
                  {{"stat", stat}});
    }
    auto out = window(CashKind::Disbursement, counter, 24'691'357.80);
    const auto statement = cash_print(*session, *out).workbook("7");
    ASSERT_TRUE(statement);
    QString saved;
    if (!printedBy([&] { return bool(cashdocs::exportCashWorkbook(*session, *statement)); },
                   QStringLiteral("statement"), &saved)) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    const QString pdf = prog.file(QStringLiteral("pdf-statement"));
    QDir().mkpath(pdf);
    const PrintedPages pages =
        printedPages(prog.file("Выходные Формы/" + saved), pdf, prog.file("profile"));
    if (pages.run.verdict == OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << pages.run.text.toStdString();
    }
    ASSERT_EQ(pages.run.verdict, OtherProgram::Verdict::Accepted) << pages.run.text.toStdString();
    const QString all = pages.pages.join(u'\n');
    EXPECT_EQ(all.count(u"12,345,678.90"), 2) << all.toStdString();
    EXPECT_TRUE(all.contains(u"24,691,357.80")) << all.toStdString();
    EXPECT_FALSE(all.contains(u"###")) << all.toStdString();
    EXPECT_EQ(pages.misplacedWords().join('\n').toStdString(), "");
}

TEST_F(CashPrint, ASecondRequestOfOneNumberReplacesTheFirstWhicheverVariantMadeIt) {
    auto f = window(CashKind::Disbursement, cashDocument(1), 10.5);
    const cash_print print(*session, *f);
    ASSERT_TRUE(written(print.request("2")));
    auto second = written(print.request("10"));
    ASSERT_TRUE(second);
    const QStringList files = QDir(prog.file("Выходные Формы")).entryList(QDir::Files);
    EXPECT_EQ(files, QStringList{"Заявка на выдачу денег № 15.xlsx"});
    // The fourth variant's own line of the words in full.
    EXPECT_FALSE(second->sheet(1).cellsContaining("Сумма прописью").empty());
}

TEST_F(CashPrint, EachFormIsReadBackByAnotherProgram) {
    const auto counter = cashDocument(2);
    auto out = window(CashKind::Disbursement, counter, 300);
    out->shown.own = "паспорт 7001 123456 выдан 01.02.2010";
    const cash_print print(*session, *out);
    struct Case {
        QString code;
        QStringList expected;
    } cases[] = {
        {"6",
         {"РАСХОДНЫЙ КАССОВЫЙ ОРДЕР", "5 201 34 610", "200-00", "Триста рублей 00 копеек",
          "паспорт 7001 123456 выдан 01.02.2010", "Директор"}},
        {"7",
         {"на выдачу денег из кассы подотчетным лицам", "Лицей № 2", "300.00",
          "Двести рублей 00 копеек"}},
        {"2", {"ЗАЯВКА НА ВЫДАЧУ НАЛИЧНЫХ ДЕНЕГ", "Триста рублей", "300"}},
        {"9", {"Иванов Иван Иванович", "Командировочные расходы"}},
        {"3", {"ОБЪЯВЛЕНИЕ НА ВЗНОС НАЛИЧНЫМИ", "От кого: МБОУ Школа № 1", "300-00"}},
        {"5", {"Отделение Тула", "047003001", "ист 01 код дох"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const auto book = print.workbook(c.code);
        ASSERT_TRUE(book);
        // The requests share one output name, and so do the announcements: each print
        // replaces the file of the one before.
        QDir out(prog.file("Выходные Формы"));
        const QString earlier = QString(book->outputName).replace(".xls", ".xlsx");
        if (out.exists(earlier)) {
            EXPECT_TRUE(out.remove(earlier));
        }
        QString saved;
        const auto rows =
            printedBy([&] { return bool(cashdocs::exportCashWorkbook(*session, *book)); },
                      "cash" + c.code, &saved);
        EXPECT_EQ(saved, QString(book->outputName).replace(".xls", ".xlsx"));
        keepForReview(saved, c.code);
        if (!rows) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        for (const QString& e : c.expected) {
            EXPECT_TRUE(anyContains(*rows, e)) << e.toStdString();
        }
        EXPECT_FALSE(anyContains(*rows, "<TEXT"));
        EXPECT_FALSE(anyContains(*rows, "<TableName"));
    }
    // The receipt order takes the engine's name of the working date.
    auto in = window(CashKind::Receipt, cashDocument(1, false, "01"), 100);
    QString saved;
    const auto rows = printedBy(
        [&] {
            return bool(
                cashdocs::exportCashWorkbook(*session, cash_print(*session, *in).receiptOrder()));
        },
        "cash-pko", &saved);
    EXPECT_EQ(saved, "240315 ПКО v1.xlsx");
    keepForReview(saved, "pko");
    if (!rows) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_TRUE(anyContains(*rows, "КВИТАНЦИЯ"));
    EXPECT_TRUE(anyContains(*rows, "Иванов Иван Иванович"));
    EXPECT_TRUE(anyContains(*rows, "Сто рублей 00 копеек"));
}

}  // namespace
}  // namespace vorn::test
