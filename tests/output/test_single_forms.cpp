// The single-form prints of the journal: the correction certificate, the memorial order, the
// requisitions of the stock kinds and the values handed to the cash and payment windows.

#include "output/single_forms.h"
#include "print_fixture.h"
#include "shell/services/session.h"

using namespace vorn;
using namespace vorn::output;

namespace {

class SingleForms : public test::PrintDatabase {
protected:
    void subdivision(const char* kod, const char* name, int year = 2024) {
        ASSERT_TRUE(db->insert(u"sprpodrb",
                               {{"c_org", 5}, {"fl_year", year}, {"kod", kod}, {"org", name}}));
    }
    static QString slot(const FormContent& c, int n) {
        return c.texts.count(n) ? c.texts.at(n) : QString("<none>");
    }
    // The headings of the certificate's rows.
    QStringList headings(std::int64_t counter) {
        QStringList out;
        const FormContent c = correctionCertificate(*session, doc(counter));
        for (const db::Args& r : c.blocks[0].rows) {
            out << r[0].text();
        }
        return out;
    }
};

TEST_F(SingleForms, TheCorrectionCertificateShowsAHeadingOnTheFirstRowOfItsRun) {
    subdivision("0702000001", "Школа");
    subdivision("0702000002", "Сад");
    subdivision("0702000003", "Школа");
    subdivision("0702000009", "Прошлый год", 2023);
    const auto counter = document("61", QDate(2024, 3, 5), " 7 ");
    auto op = [&](const char* podrazd, const char* razdel, const char* schd, double sum) {
        operation(counter, {schd, "201 11 610", sum}, {{"podrazd", podrazd}, {"razdel", razdel}});
    };
    op("0702000001", "0702", "401 20 226", 100);
    op("0702000001", "0702", "401 20 225", 50);
    op("0702000002", "0702", "401 20 226", 70);
    op("0702000003", "0702", "401 20 226", 30);  // the same heading after another one
    op("0702000001", "0701", "401 20 226", 10);
    op("0702000009", "0702", "401 20 226", 99);  // a subdivision of another year
    op("", "0702", "401 20 226", 98);            // no subdivision
    EXPECT_EQ(headings(counter), (QStringList{"по Школа    код  0701", "по Школа    код  0702", "",
                                              "по Сад    код  0702", "по Школа    код  0702"}));
    // A second print starts afresh.
    EXPECT_EQ(headings(counter).value(0), "по Школа    код  0701");

    const FormContent c = correctionCertificate(*session, doc(counter));
    const db::Args& r = c.blocks[0].rows[1];
    ASSERT_EQ(r.size(), 95u);
    EXPECT_EQ(r[70].text(), "401 20 225");
    EXPECT_EQ(r[82].text(), "201 11 610");
    EXPECT_EQ(r[94].money(), Money::fromWhole(50));
    EXPECT_EQ(slot(c, 1), "март");
    EXPECT_EQ(slot(c, 2), "24");
    EXPECT_EQ(slot(c, 3), "05.03.2024");
    EXPECT_EQ(slot(c, 4), "МБОУ Школа № 1");
    EXPECT_EQ(slot(c, 7),
              "Согласно уведомления по произведенным кассовым выплатам №7 от "
              "05.03.2024г. Провести следующие проводки");
    EXPECT_EQ(slot(c, 9), "Петрова А.А.");
    EXPECT_EQ(slot(c, 10), "05");
    EXPECT_EQ(slot(c, 11), "марта");
    EXPECT_EQ(slot(c, 12), "СПРАВКА №7");
    EXPECT_TRUE(c.cellByCell);

    const auto empty = document("61");
    EXPECT_TRUE(correctionCertificate(*session, doc(empty)).blocks[0].rows.empty());
}

TEST_F(SingleForms, TheCorrectionCertificateIsReadBack) {
    subdivision("0702000001", "Школа");
    const auto counter = document("61", QDate(2024, 3, 5), " 7 ");
    operation(counter, {"401 20 226", "201 11 610", 1234.5},
              {{"podrazd", "0702000001"}, {"razdel", "0702"}});
    operation(counter, {"401 20 225", "201 11 610", 10},
              {{"podrazd", "0702000001"}, {"razdel", "0702"}});
    QString saved;
    const auto rows = printedBy(
        [&] {
            return bool(exportForm(*session, doc(counter), {}, FrameHeader{},
                                   correctionCertificate(*session, doc(counter))));
        },
        "61", &saved);
    EXPECT_EQ(saved, "240305 Исправительная справка (Ф.0504833).xlsx");
    if (!rows) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_TRUE(anyContains(*rows, "0504833"));
    EXPECT_TRUE(anyContains(*rows, "СПРАВКА №7"));
    EXPECT_TRUE(anyContains(*rows, "за март 2024 г."));
    const QStringList first = rowWith(*rows, "по Школа    код  0702");
    EXPECT_EQ(first, (QStringList{"по Школа    код  0702", "401 20 225", "201 11 610", "10.00"}));
    EXPECT_EQ(rowWith(*rows, "401 20 226"), (QStringList{"401 20 226", "201 11 610", "1,234.50"}));
    EXPECT_FALSE(anyContains(*rows, "<TEXT"));
}

TEST_F(SingleForms, TheMemorialOrderTakesTheCorrespondenceOfTheWorkingYear) {
    ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2023},
                                        {"schd", "401 20 226"},
                                        {"schk", "302 26 730"},
                                        {"im", "Прошлогоднее название"}}));
    ASSERT_TRUE(
        db->exec(u"UPDATE korschb SET im = 'Начислены услуги' WHERE fl_year = 2024 AND "
                 u"schd = '401 20 226'"));
    ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2023},
                                        {"schd", "401 20 299"},
                                        {"schk", "302 99 730"},
                                        {"im", "Только в прошлом году"}}));
    const auto counter = document("38", QDate(2023, 12, 20), " 3 ");
    operation(counter, {"401 20 226", "302 26 730", 500});
    operation(counter, {"401 20 299", "302 99 730", 300});  // not among 2024's pairs
    const auto lines = memorialLines(*db, 2024, counter);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].im, "Начислены услуги");
    const FormContent c = memorialOrder(*session, doc(counter));
    ASSERT_EQ(c.blocks[0].rows.size(), 1u);
    EXPECT_EQ(c.blocks[0].rows[0].size(), 9u);
    EXPECT_EQ(slot(c, 3), "за декабрь 2023 г.");
    EXPECT_EQ(slot(c, 5), "20 декабря 2023 г.");
    EXPECT_FALSE(c.cellByCell);

    const auto rows = printedBy(
        [&] { return bool(exportForm(*session, doc(counter), {}, FrameHeader{}, c)); }, "38");
    if (!rows) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_EQ(rowWith(*rows, "Начислены услуги"),
              (QStringList{"Начислены услуги", "4", "401 20 226", "302 26 730", "0702",
                           "0210011590", "244", "500.00"}));
    EXPECT_TRUE(anyContains(*rows, "МЕМОРИАЛЬНЫЙ ОРДЕР № 3"));
}

class Stock : public SingleForms {
protected:
    // A receipt of paper and a pen bought, and an investment moved into assets.
    std::int64_t receipt() {
        item("000000000301", "Ручка", 0, {}, false, "шт");
        item("000000000302", "Бумага", 0, {}, false, "пач");
        const auto counter = document("34");
        const auto a = operation(counter, {"105 36 340", "302 34 730", 350});
        line(counter, a, "20", "000000000301", 10, 100);
        line(counter, a, "20", "000000000302", 5, 250);
        const auto b = operation(counter, {"101 34 310", "106 31 310", 0});
        line(counter, b, "20", "000000000301", 1, 50);
        line(counter, b, "30", "000000000301", 1, 50);  // the investment's issue half
        return counter;
    }
};

TEST_F(Stock, TheLinesOfTheDocument) {
    const auto lines = stockLines(*session, receipt());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].immat, "Ручка");
    EXPECT_EQ(lines[0].schd, "075.07020210011590244  4.10536  340");
    EXPECT_EQ(lines[0].schk, "075.07020210011590244  4.30234  730");
    EXPECT_EQ(lines[0].sumed, Money::fromWhole(10));
    EXPECT_EQ(lines[0].immol, "Иванов И.И.");
    EXPECT_EQ(lines[0].schk_part, "4 302 34");
    EXPECT_EQ(lines[2].schd_part, "4 101 34");  // the receipt half stays

    // An operation without a material line is a line with empty item columns.
    const auto bare = document("33");
    operation(bare, {"105 36 340", "302 34 730", 10});
    const auto only = stockLines(*session, bare);
    ASSERT_EQ(only.size(), 1u);
    EXPECT_TRUE(only[0].immat.isEmpty());
    EXPECT_TRUE(only[0].summ.isZero());
}

TEST_F(Stock, TheFormsOfTheMenu) {
    const auto counter = receipt();
    grids::form_select_any_arr menu = stockMenuDialog();
    EXPECT_EQ(menu.widths(), (std::vector<int>{0, 800}));
    EXPECT_EQ(menu.selected(), 0);
    ASSERT_EQ(menu.rows().rowCount(), 4);

    FormContent one = *stockForm(*session, doc(counter), "1");
    EXPECT_EQ(one.templateName, "Накладная-требование (Ф-0504234).xlt");
    EXPECT_EQ(one.date, QDate(2024, 3, 15));  // the working date names the file
    EXPECT_TRUE(one.zerosBlank);
    EXPECT_EQ(slot(one, 5), "Иванов И.И.");
    EXPECT_EQ(slot(one, 9), "075.07020210011590244  4.10536  340");
    EXPECT_EQ(one.blocks[0].rows.size(), 3u);
    EXPECT_FALSE(stockForm(*session, doc(counter), "3"));

    // Code 2: the lines by name, the total row last.
    const FormContent two = *stockForm(*session, doc(counter), "2");
    const auto& rows = two.blocks[0].rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][2].text(), "Бумага");
    EXPECT_EQ(rows[0][1].text(), "...");
    EXPECT_EQ(rows[3][5].text(), "Итого:  ");
    EXPECT_EQ(rows[3][6].quantity(), Quantity::fromWhole(16));
    EXPECT_EQ(rows[3][7].quantity(), Quantity::fromWhole(16));
    EXPECT_EQ(rows[3][9].money(), Money::fromWhole(400));
    EXPECT_EQ(rows[3][11].integer(), 1);

    // Code 4: three lines, two with an item.
    const auto three = document("35");
    item("000000000303", "Скрепки", 0, {}, false, "шт");
    const auto op = operation(three, {"302 34 830", "105 36 440", 0});
    line(three, op, "30", "000000000303", 2, 30);
    line(three, op, "30", "000000000303", 1, 15);
    operation(three, {"302 34 830", "105 36 440", 5});  // no material line
    const FormContent four = *stockForm(*session, doc(three), "4");
    EXPECT_EQ(slot(four, 18), "Два наименования");
    EXPECT_EQ(slot(four, 17), "Сорок пять рублей 00 копеек");
    EXPECT_EQ(slot(four, 15), "Петрова А.А.");
    ASSERT_EQ(four.blocks[0].rows.size(), 3u);
    EXPECT_EQ(four.blocks[0].rows[0][3].text(), "");  // the line without an item sorts first
    EXPECT_EQ(four.blocks[0].rows[0][9].text(), "   ");
    EXPECT_EQ(four.blocks[0].rows[1][9].text(), "796");
    EXPECT_EQ(four.blocks[0].rows[1][0].text(), "4 105 36");
    EXPECT_TRUE(four.cellByCell);
}

TEST_F(Stock, TheMenuOpensTheInvoiceOrPrintsTheForm) {
    templates();
    const auto counter = receipt();
    QStringList calls;
    documents::PrintWindows windows;
    windows.form_viddok_sfak = [&calls](std::int64_t c) {
        calls << QString("sfak %1").arg(c);
        return std::optional<documents::InvoiceTotals>();
    };
    auto click = [&](std::optional<QString> answer) {
        JournalPrint(*session, windows, [answer](grids::form_select_any_arr&) {
            return answer;
        }).cmdPrint(counter);
    };
    const QDir out(prog.file("Выходные Формы"));
    click(std::nullopt);
    click(QString("3"));
    EXPECT_EQ(calls, QStringList{QString("sfak %1").arg(counter)});
    EXPECT_TRUE(out.entryList(QDir::Files).isEmpty());

    QString saved;
    const auto rows = printedBy(
        [&] {
            click(QString("2"));
            return true;
        },
        "2", &saved);
    EXPECT_EQ(saved, "240315 Накладная-требование (Ф-0315006).xlsx");
    if (!rows) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    // The total row is the last of the table, its zero price blank, its quantity shown as the
    // lines show theirs.
    const QStringList total = rowWith(*rows, "Итого:");
    EXPECT_EQ(total, (QStringList{"Итого:", "16", "16", "400.00"}));
    EXPECT_TRUE(anyContains(*rows, "0315006"));
    EXPECT_TRUE(anyContains(*rows, "Бумага"));
    // The one person of the document sent and received, released and took.
    EXPECT_EQ(rowWith(*rows, "Отправитель"), (QStringList{"Отправитель", "Иванов И.И."}));
    EXPECT_EQ(rowWith(*rows, "Получатель"), (QStringList{"Получатель", "Иванов И.И."}));
    EXPECT_EQ(rowWith(*rows, "Отпустил"), (QStringList{"Отпустил", "Иванов И.И."}));
    EXPECT_EQ(rowWith(*rows, "Получил"), (QStringList{"Получил", "Иванов И.И."}));
    EXPECT_FALSE(anyContains(*rows, "<TEXT"));
}

TEST_F(SingleForms, TheValuesOfTheCashAndPaymentWindows) {
    ASSERT_TRUE(db->insert(u"spanalb", {{"kod", "01"}, {"im", "Сотрудники"}, {"c_org", 5}}));
    const auto staff = db->scalar(u"SELECT max(c_tab) FROM spanalb")->integer();
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", staff}, {"kodan", "0001"}, {"im", "Попов П.П."}}));
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", staff}, {"kodan", "0002"}, {"im", "Зуев З.З."}}));
    struct Case {
        const char* kind;
        std::vector<Op> ops;
        const char* sum;
        const char* schd;  // "-" unset
        const char* schk;
        const char* give;
    };
    const Case cases[] = {
        // Two cash operations: their sum; the first group by accounts and analytics.
        {"01",
         {{"201 34 510", "208 11 660", 300, "", "", "01", "0002"},
          {"201 34 510", "208 11 660", 200, "", "", "01", "0001"},
          {"401 20 226", "302 26 730", 999}},
         "500.00",
         "201 34 510",
         "208 11 660",
         "Попов П.П."},
        {"02",
         {{"208 11 560", "201 34 610", 150, "01", "0002"}, {"302 11 830", "201 35 610", 50}},
         "200.00",
         "208 11 560",
         "201 34 610",
         "Зуев З.З."},
        {"21",
         {{"302 26 830", "210 03 610", 70, "01", "0001"}},
         "70.00",
         "302 26 830",
         "210 03 610",
         ""},
        // A transfer touches no cash account.
        {"21", {{"302 26 830", "201 11 610", 70}}, "0.00", "-", "-", "-"},
        {"01",
         {{"201 34 510", "208 11 660", 10, "", "", "01", "0099"}},
         "10.00",
         "201 34 510",
         "208 11 660",
         ""},
    };
    for (const Case& c : cases) {
        const auto counter = document(c.kind, QDate(2024, 3, 7), " 15 ");
        for (const Op& o : c.ops) {
            operation(counter, o);
        }
        const documents::PlatPor p = platPor(*session, doc(counter));
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(p.m_PlatPor_ndp, "15");
        EXPECT_EQ(p.m_PlatPor_ddp, QDate(2024, 3, 7));
        EXPECT_EQ(p.m_PlatPor_sumpl.toString(), c.sum);
        EXPECT_EQ(p.m_PlatPor_schd.value_or("-"), c.schd);
        EXPECT_EQ(p.m_PlatPor_schk.value_or("-"), c.schk);
        EXPECT_EQ(p.m_PlatPor_give.value_or("-"), c.give);
    }
}

}  // namespace

namespace {

TEST_F(Stock, TheConsignmentNoteAndTheRequisitionAreReadBack) {
    const auto counter = receipt();
    const auto four = printedBy(
        [&] {
            const auto c = stockForm(*session, doc(counter), "4");
            return bool(exportForm(*session, doc(counter), {}, FrameHeader{}, *c));
        },
        "4");
    if (!four) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_TRUE(anyContains(*four, "0315007"));
    EXPECT_TRUE(
        anyContains(*four, "Всего отпущено Три наименования на сумму Четыреста рублей 00 копеек"));
    const QStringList paper = rowWith(*four, "Бумага");
    EXPECT_EQ(paper, (QStringList{"4 302 34", "000000000302", "Бумага", "И-000000000302", "пач",
                                  "5", "5", "50.00", "250.00", "250.00"}));
    EXPECT_FALSE(anyContains(*four, "<TEXT"));

    const auto one = printedBy(
        [&] {
            const auto c = stockForm(*session, doc(counter), "1");
            return bool(exportForm(*session, doc(counter), {}, FrameHeader{}, *c));
        },
        "1");
    ASSERT_TRUE(one);
    EXPECT_TRUE(anyContains(*one, "0504234"));
    EXPECT_EQ(rowWith(*one, "Ручка").value(1), "шт");
}

}  // namespace
