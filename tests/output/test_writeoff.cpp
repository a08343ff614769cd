// The write-off acts and issue statements: the lines a document issues, named and grouped;
// the commission; the layouts of the table blocks; every form filled and read back.

#include "output/writeoff.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "print_fixture.h"
#include "shell/services/session.h"

using namespace vorn;
using namespace vorn::output;

namespace {

class WriteOff : public test::PrintDatabase {
protected:
    std::vector<GroupedLine> grouped(std::int64_t counter) {
        return groupedLines(namedLines(*db, 5, writeOffLines(*db, 5, counter)));
    }
    FormContent form(std::int64_t counter, const char* code) {
        return *writeOffForm(*session, doc(counter), code);
    }
    static QString slot(const FormContent& c, int n) {
        return c.texts.count(n) ? c.texts.at(n) : QString("<none>");
    }
    static QString listTag(const FormContent& c, const QString& pattern) {
        for (const ListTag& t : c.listTags) {
            if (t.pattern == pattern) {
                return t.value;
            }
        }
        return "<none>";
    }
    // A computer written off: depreciation of 30000 and residual value of 20000.
    std::int64_t computer(const char* numdok = " 12 ") {
        item("000000000101", "Компьютер", 50000, QDate(2020, 1, 15));
        const auto counter = document("41", QDate(2024, 3, 5), numdok);
        const auto am = operation(counter, {"104 34 410", "101 34 410", 30000});
        line(counter, am, "30", "000000000101", 1, 30000);
        const auto ost = operation(counter, {"401 20 271", "101 34 410", 20000});
        line(counter, ost, "30", "000000000101", 0, 20000);
        return counter;
    }
    // A chairman and a member as the window's panel holds them.
    static Commission typedPanel() {
        Commission panel;
        panel.chairPost = "Председатель";
        panel.chairName = "Петров П.П.";
        panel.post[0] = "Кладовщик";
        panel.name[0] = "Сидоров С.С.";
        return panel;
    }
    // The month's act printed and read back: saved under `saved`, showing each of `shown` and
    // no tag; nothing when LibreOffice gave no verdict.
    std::optional<std::vector<QStringList>> printedAct(int variant,
                                                       const std::vector<WriteOffLine>& lines,
                                                       const Commission& panel,
                                                       const QString& number, const char* saved,
                                                       const QStringList& shown) {
        QString name;
        auto printed = printedBy(
            [&] { return bool(printWriteOffActForm(*session, variant, lines, panel, number)); },
            QString::number(variant), &name);
        EXPECT_EQ(name, QString::fromUtf8(saved));
        if (printed) {
            for (const QString& text : shown) {
                EXPECT_TRUE(anyContains(*printed, text)) << text.toStdString();
            }
            EXPECT_FALSE(anyContains(*printed, "<TEXT")) << "a tag left in the form";
            EXPECT_FALSE(anyContains(*printed, "<KOMIS")) << "a tag left in the form";
        }
        return printed;
    }
    void commission(bool chairman, int members) {
        if (chairman) {
            session->oadm.SelectParameter("АС_ПредКомДол_", true, {}, "Директор");
            session->oadm.SelectParameter("АС_ПредКомФИО_", true, {}, "Кузнецов К.К.");
        }
        for (int i = 1; i <= members; ++i) {
            session->oadm.SelectParameter(QString("АС_ЧКДол%1_").arg(i), true, {}, "Бухгалтер");
            session->oadm.SelectParameter(QString("АС_ЧКФИО%1_").arg(i), true, {},
                                          QString("Член%1 Ч.Ч.").arg(i));
        }
    }
};

TEST_F(WriteOff, LinesAreTheIssuesOfTheWorkingOrganisationsItemsWithAttributes) {
    item("000000000201", "Стул", 900, QDate(2021, 2, 1));
    item("000000000202", "Без атрибутов", 100, {}, false);
    const auto counter = document("41");
    const auto op = operation(counter, {"401 20 272", "105 36 440", 0});
    line(counter, op, "30", "000000000201", 2, 1800);
    line(counter, op, "20", "000000000201", 2, 1800);  // a receipt is no write-off
    line(counter, op, "30", "000000000202", 1, 100);   // no attribute row: no line
    const auto lines = writeOffLines(*db, 5, counter);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].schd, "4 401 20 272");
    EXPECT_EQ(lines[0].debitSynthetic(), "401");
    EXPECT_EQ(lines[0].okof, "320.26.20.11");
    EXPECT_TRUE(writeOffLines(*db, 6, counter).empty());  // another organisation's document

    ASSERT_TRUE(db->insert(u"table_enumerate", {{"gr", "009"}, {"kod", "Кабинет 5"}}));
    const auto komu = db->scalar(u"SELECT max(c_tab) FROM table_enumerate")->integer();
    ASSERT_TRUE(db->exec(u"UPDATE dvimat SET id_komu = ? WHERE oper = '30'", {komu}));
    const auto named = namedLines(*db, 5, writeOffLines(*db, 5, counter));
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].imxr, "Склад");
    EXPECT_EQ(named[0].immol, "Иванов И.И.");
    EXPECT_EQ(named[0].im_komu, "Кабинет 5");
    EXPECT_TRUE(named[0].soder.isEmpty());
}

// The grouping and the layouts over the cases that decide them.
TEST_F(WriteOff, GroupingAndLayoutsOfTheEdgeCases) {
    // One item by two entries: two grouped lines, one object row, both entries.
    const auto two = computer();
    const auto g = grouped(two);
    ASSERT_EQ(g.size(), 2u);
    const FormContent act = form(two, "13");
    ASSERT_EQ(act.blocks.size(), 2u);
    ASSERT_EQ(act.blocks[0].rows.size(), 1u);
    const db::Args& object = act.blocks[0].rows[0];
    EXPECT_EQ(object[0].text(), "Компьютер");
    EXPECT_EQ(object[9].money(), Money::fromWhole(30000));   // depreciation
    EXPECT_EQ(object[14].money(), Money::fromWhole(20000));  // residual value
    EXPECT_EQ(object[10].text(), "410434410");
    EXPECT_EQ(object[16].text(), "440120271");
    EXPECT_EQ(object[7].text(), "49");  // months of use from 15.01.2020 to 05.03.2024
    ASSERT_EQ(act.blocks[1].rows.size(), 2u);
    EXPECT_EQ(act.blocks[1].rows[0][0].text(), "4 104 34 410");
    EXPECT_EQ(act.blocks[1].rows[0][4].money(), Money::fromWhole(30000));
    EXPECT_EQ(act.blocks[1].rows[1][0].text(), "4 401 20 271");
    EXPECT_EQ(slot(act, 40), " ''05''   марта   2024 г.");

    // A "109" line is depreciation, and its accounts stand on both sides of the line.
    item("000000000301", "Ремонт", 5000, QDate(2023, 1, 1));
    const auto c109 = document("41");
    line(c109, operation(c109, {"109 61 225", "101 34 410", 5000}), "30", "000000000301", 1, 5000);
    const auto g109 = grouped(c109);
    ASSERT_EQ(g109.size(), 1u);
    EXPECT_EQ(g109[0].sumam, Money::fromWhole(5000));
    EXPECT_TRUE(g109[0].oststoim.isZero());
    EXPECT_EQ(g109[0].schd_ost, "4 109 61 225");
    EXPECT_EQ(g109[0].schd_am, "4 109 61 225");

    // Equal entries of two objects are summed into one row of their pair.
    item("000000000401", "Шкаф", 3000, QDate(2015, 1, 1));
    item("000000000402", "Полка", 3000, QDate(2015, 1, 1));
    const auto equal = document("41");
    const auto e = operation(equal, {"401 20 271", "101 36 410", 6000});
    line(equal, e, "30", "000000000401", 1, 3000);
    line(equal, e, "30", "000000000402", 1, 3000);
    const FormContent eq = form(equal, "13");
    EXPECT_EQ(eq.blocks[0].rows.size(), 2u);
    ASSERT_EQ(eq.blocks[1].rows.size(), 1u);
    EXPECT_EQ(eq.blocks[1].rows[0][4].money(), Money::fromWhole(6000));

    // Quantity zero: the price is the amount.
    const FormContent nine = form(two, "9");
    ASSERT_EQ(nine.blocks[0].rows.size(), 2u);
    EXPECT_EQ(nine.blocks[0].rows[0][0].integer(), 1);
    EXPECT_EQ(nine.blocks[0].rows[1][0].integer(), 2);
    const db::Args& zero = nine.blocks[0].rows[0][1].text() == "Компьютер" &&
                                   nine.blocks[0].rows[0][3].quantity().isZero()
                               ? nine.blocks[0].rows[0]
                               : nine.blocks[0].rows[1];
    EXPECT_TRUE(zero[3].quantity().isZero());
    EXPECT_EQ(zero[4].money(), Money::fromWhole(20000));
}

// The month's acts group by the item, its dates, place, person and article: the residual value
// from the "401" lines priced above the year's threshold, the depreciation from the others.
TEST(ActGrouping, ResidualValueDepreciationAndAccountsByCase) {
    const auto lineOf = [](const char* kod, double price, const char* schd, double qty,
                           double sum, const char* stat = "310") {
        NamedLine l;
        l.immat = QString("Предмет ") + kod;
        l.kodmat = kod;
        l.edizm = "шт";
        l.cena = Money::fromDouble(price);
        l.schd = QString("4 ") + schd;
        l.schk = "4 101 34 410";
        l.kolmat = Quantity::fromDouble(qty);
        l.summat = Money::fromDouble(sum);
        l.stat = stat;
        l.datdok = QDate(2024, 3, 5);
        l.kodxr = "01";
        l.imxr = "Склад";
        return l;
    };
    struct Case {
        const char* what;
        std::vector<NamedLine> lines;
        int year;
        std::size_t rows;
        double oststoim, sumam, kolmat, summat;
        const char *schdOst, *schkOst, *schdAm, *schkAm;
    };
    const Case cases[] = {
        {"an asset above 3000 by two lines",
         {lineOf("1", 50000, "401 20 271", 0, 20000), lineOf("1", 50000, "104 34 410", 1, 30000)},
         2024, 1, 20000, 30000, 1, 50000,
         "4 401 20 271", "4 101 34 410", "4 104 34 410", "4 101 34 410"},
        {"3000 from 2009 keeps no residual value",
         {lineOf("2", 3000, "401 20 272", 1, 3000)}, 2009, 1, 0, 0, 1, 3000,
         "4 401 20 272", "4 101 34 410", "", ""},
        {"above 1000 before 2009",
         {lineOf("3", 1000.01, "401 20 272", 1, 1000.01)}, 2008, 1, 1000.01, 0, 1, 1000.01,
         "4 401 20 272", "4 101 34 410", "", ""},
        {"1000 before 2009",
         {lineOf("4", 1000, "401 20 272", 2, 2000)}, 2008, 1, 0, 0, 2, 2000,
         "4 401 20 272", "4 101 34 410", "", ""},
        {"the greatest accounts of a part",
         {lineOf("5", 500, "104 36 410", 1, 500), lineOf("5", 500, "105 36 440", 2, 1000)},
         2024, 1, 0, 1500, 3, 1500, "", "", "4 105 36 440", "4 101 34 410"},
    };
    for (const Case& c : cases) {
        const auto g = actGroupedLines(c.lines, c.year);
        ASSERT_EQ(g.size(), c.rows) << c.what;
        EXPECT_EQ(g[0].oststoim, Money::fromDouble(c.oststoim)) << c.what;
        EXPECT_EQ(g[0].sumam, Money::fromDouble(c.sumam)) << c.what;
        EXPECT_EQ(g[0].kolmat, Quantity::fromDouble(c.kolmat)) << c.what;
        EXPECT_EQ(g[0].summat, Money::fromDouble(c.summat)) << c.what;
        EXPECT_EQ(g[0].schd_ost, QString::fromUtf8(c.schdOst)) << c.what;
        EXPECT_EQ(g[0].schk_ost, QString::fromUtf8(c.schkOst)) << c.what;
        EXPECT_EQ(g[0].schd_am, QString::fromUtf8(c.schdAm)) << c.what;
        EXPECT_EQ(g[0].schk_am, QString::fromUtf8(c.schkAm)) << c.what;
        EXPECT_EQ(g[0].imxr, "Склад") << c.what;
    }

    // Another article or another place parts the rows; the order is the grouping columns'.
    const auto apart = actGroupedLines({lineOf("7", 100, "105 36 440", 1, 100, "340"),
                                        lineOf("6", 100, "105 36 440", 1, 100, "340"),
                                        lineOf("6", 100, "105 36 440", 1, 100, "310")},
                                       2024);
    ASSERT_EQ(apart.size(), 3u);
    EXPECT_EQ(apart[0].kodmat, "6");
    EXPECT_EQ(apart[0].stat, "310");
    EXPECT_EQ(apart[1].stat, "340");
    EXPECT_EQ(apart[2].kodmat, "7");
    EXPECT_TRUE(actGroupedLines({}, 2024).empty());
}

TEST_F(WriteOff, Layout17TellsTheReasonByDepreciationAndPrice) {
    struct Case {
        const char* kod;
        double price, amount;
        const char* debit;
        const char* reason;
    };
    const Case cases[] = {
        {"000000000501", 800, 800, "104 36 410", "списание по ветхости, износу"},  // worn out
        {"000000000502", 800, 500, "104 36 410", "до 1000"},
        {"000000000503", 5000, 3000, "104 36 410", ""},
        {"000000000504", 5000, 5000, "104 36 410", "списание по ветхости, износу"},
        {"000000000505", 900, 900, "401 20 271", "до 1000"},  // residual value, no depreciation
    };
    for (const Case& c : cases) {
        item(c.kod, c.kod, c.price, QDate(2020, 3, 1));
        const auto counter = document("41");
        line(counter, operation(counter, {c.debit, "101 36 410", c.amount}), "30", c.kod, 1,
             c.amount);
        const FormContent f = form(counter, "17");
        ASSERT_EQ(f.blocks[0].rows.size(), 1u) << c.kod;
        const db::Args& r = f.blocks[0].rows[0];
        ASSERT_EQ(r.size(), 32u);
        EXPECT_EQ(r[31].text(), QString::fromUtf8(c.reason)) << c.kod;
        EXPECT_EQ(r[16].money(), Money::fromDouble(c.price)) << c.kod;
        EXPECT_EQ(r[13].text(), "4 года ") << c.kod;
    }
}

TEST_F(WriteOff, TheCommissionOfTheOrganisation) {
    const auto counter = computer();
    // Without members: the list is the caption alone, the chairman line stays empty.
    commission(true, 0);
    FormContent c = form(counter, "31");
    EXPECT_EQ(listTag(c, "<KOMISS_CHLENI#>"), "Члены комиссии:");
    EXPECT_EQ(listTag(c, "<KOMISS_NEW#>"), "");
    EXPECT_EQ(slot(c, 11), "Директор");
    EXPECT_EQ(slot(c, 36), "от \" ____ \" ______________________   20 ____ г.   № ________");
    // Every key the forms read is stored, empty where nothing was there.
    for (const char* key : {"АС_ЧКДол7_5", "АС_ЧКФИО7_5", "АС_ЧКФИО5_5"}) {
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM admin WHERE kod = ?", {key})->integer(), 1)
            << key;
    }
    EXPECT_EQ(
        db->scalar(u"SELECT count(*) FROM admin WHERE kod = 'АС_ЧКФИО7_5' AND parameter <> ''")
            ->integer(),
        0);

    // With members 1 and 6: the list of five, and the chairman line with the seven.
    session->oadm.SelectParameter("АС_ЧКДол1_", true, {}, "");
    session->oadm.UpdateParameter("АС_ЧКДол1_", "Завхоз", true);
    session->oadm.UpdateParameter("АС_ЧКФИО1_", "Орлова О.О.", true);
    session->oadm.UpdateParameter("АС_ЧКДол6_", "Кассир", true);
    session->oadm.UpdateParameter("АС_ЧКФИО6_", "Белова Б.Б.", true);
    c = form(counter, "31");
    EXPECT_EQ(listTag(c, "<KOMISS_CHLENI#>"), "Члены комиссии: Завхоз - Орлова О.О.");
    EXPECT_EQ(listTag(c, "<KOMISS_NEW#>"),
              "Директор - Кузнецов К.К. ,  Завхоз - Орлова О.О., Кассир - Белова Б.Б.");
    EXPECT_EQ(slot(c, 39), "Кассир");
    EXPECT_EQ(slot(c, 40), "Белова Б.Б.");
    EXPECT_EQ(slot(form(counter, "13"), 39), "<none>");  // the act 0504104 has five members
    EXPECT_EQ(listTag(form(counter, "29"), "<KOMISS_NEW#>"),
              "Члены комиссии: Завхоз - Орлова О.О., Кассир - Белова Б.Б.");
    EXPECT_EQ(listTag(form(counter, "12"), "<KOMISS_CHLENI#>"), "<none>");

    // Without a chairman the line still says who presides.
    session->oadm.UpdateParameter("АС_ПредКомДол_", "", true);
    session->oadm.UpdateParameter("АС_ПредКомФИО_", "", true);
    c = form(counter, "13");
    ASSERT_FALSE(c.tags.empty());
    EXPECT_EQ(c.tags[0].first, "<KOMIS_PREDS>");
    EXPECT_EQ(c.tags[0].second, "  - председатель");
}

TEST_F(WriteOff, SlotsOfTheFormsAndTheClassificationOfTheIssueStatement) {
    ASSERT_TRUE(db->exec(u"UPDATE mestxr SET podrazd = '0702000001'"));
    ASSERT_TRUE(db->insert(
        u"sprpodrb", {{"c_org", 5}, {"fl_year", 2024}, {"kod", "0702000001"}, {"org", "Школа"}}));
    ASSERT_TRUE(
        db->insert(u"tsp1n", {{"razdel", "0702"}, {"im", "Общее образование"}, {"fl_year", 2024}}));
    const auto counter = computer(" 5/1 ");
    FormContent c = form(counter, "31");
    EXPECT_EQ(slot(c, 1), "МБОУ Школа № 1");
    EXPECT_EQ(slot(c, 2), "Иванов И.И.");
    EXPECT_EQ(slot(c, 3), "5/1");
    EXPECT_EQ(slot(c, 4), "05.03.2024");
    EXPECT_EQ(slot(c, 21), "Школа");
    EXPECT_EQ(slot(c, 22), " \"05\"   марта   2024 г.");
    EXPECT_EQ(slot(c, 30), "12345678");
    EXPECT_EQ(slot(c, 31), "7100000001");
    EXPECT_EQ(slot(c, 32), "710001001");
    EXPECT_EQ(slot(c, 33), "Пятьдесят тысяч рублей 00 копеек");
    EXPECT_EQ(slot(c, 34).trimmed(), "50 000,00");
    EXPECT_EQ(slot(c, 35), "март 2024 г.");
    EXPECT_EQ(c.outputName, "Акт о списании материальных запасов (Ф-0504230) № 5/1.xls");
    EXPECT_EQ(c.textSlots, 50);
    ASSERT_EQ(c.blocks[0].rows.size(), 2u);
    EXPECT_EQ(c.blocks[0].rows[0][8].text(), "07020210011590244\n            ");  // depreciation
    EXPECT_EQ(c.blocks[0].rows[1][8].text(), "07020210011590244\n4 401 20 271");

    c = form(counter, "9");
    EXPECT_EQ(slot(c, 34), "Один");
    EXPECT_EQ(slot(c, 32), "710001001");

    c = form(counter, "12");
    EXPECT_EQ(slot(c, 11), "0702");
    EXPECT_EQ(slot(c, 12), "Общее образование");
    EXPECT_EQ(slot(c, 17), "4 101 34 410");
    EXPECT_EQ(slot(c, 20), "№ 5/1 от 05.03.2024");
    EXPECT_FALSE(c.cellByCell);

    const FormContent os4 = form(counter, "15");
    EXPECT_FALSE(os4.cellByCell);
    EXPECT_EQ(os4.blocks[0].names.value(16), "oststoim");
    EXPECT_EQ(os4.blocks[0].layout("x").columns.size(), 29u);

    // The issue statement 0504210: one row per pair of codes.
    c = form(counter, "11");
    ASSERT_EQ(c.blocks[0].rows.size(), 2u);
    EXPECT_EQ(c.blocks[0].rows[0][0].text(), "075.07020210011590244.4.10434410  ");
    EXPECT_EQ(c.blocks[0].rows[0][10].text(), "075.07020210011590244.4.10134410  ");
    EXPECT_TRUE(c.keepHidden);

    // A document without write-off lines keeps the organisation's slots, the rest empty.
    const auto none = document("41");
    c = form(none, "31");
    EXPECT_EQ(slot(c, 1), "МБОУ Школа № 1");
    EXPECT_EQ(slot(c, 2), "<none>");
    EXPECT_TRUE(c.blocks[0].rows.empty());
    EXPECT_EQ(slot(c, 33), "Ноль рублей 00 копеек");
}

// Every form printed into its template and read back.
TEST_F(WriteOff, EveryFormIsFilledAndReadBack) {
    commission(true, 2);
    const auto counter = computer();
    struct Case {
        const char* code;
        const char* saved;
        QStringList shown;
    };
    const Case cases[] = {
        {"31",
         "Акт о списании материальных запасов (Ф-0504230) № 12.xlsx",
         {"0504230", "Компьютер", "20,000.00", "50 000,00", "Пятьдесят тысяч рублей 00 копеек",
          "Директор - Кузнецов К.К. , Бухгалтер - Член1 Ч.Ч., Бухгалтер - Член2 Ч.Ч."}},
        {"9",
         "Акт о списании мягкого и хоз.инвентаря (Ф-0504143) № 12.xlsx",
         {"0504143", "Компьютер", "Один", "Пятьдесят тысяч рублей 00 копеек"}},
        {"12",
         "Ведомость выдачи материалов № 12.xlsx",
         {"05.03.24", "Компьютер", "№ 12 от 05.03.2024"}},
        {"13",
         "Акт о списани кроме транспортных средств (Ф-0504104) № 12.xlsx",
         {"0504104", "Компьютер", "410434410", "4 401 20 271",
          "Директор Кузнецов К.К. - председатель"}},
        {"14",
         "Акт о списании транспортного средства (Ф-0504105) № 12.xlsx",
         {"0504105", "от 05 марта 2024 г.", "И-000000000101", "З-000000000101"}},
        {"15",
         "Акт о списании ОС-4(Б) № 12.xlsx",
         {"0306003", "Компьютер", "30,000.00", "4 401 20 271", "Код по ОКОФ: 320.26.20.11"}},
        {"16",
         "Акт о списании ОС-4а(Б) № 12.xlsx",
         {"0306004", "Компьютер", "01.06.2019", "Код по ОКОФ: 320.26.20.11"}},
        {"17",
         "Акт о списании групп объектов ОС-4б (Ф-0306033) № 12.xlsx",
         {"0306033", "Компьютер", "4 года 1 мес.",
          "Члены комиссии: Бухгалтер - Член1 Ч.Ч., Бухгалтер - Член2 Ч.Ч."}},
        {"29",
         "Акт о списании библиотечного фонда (Ф-0504144) № 12.xlsx",
         {"0504144", "от 05 марта 2024 г.", "Компьютер", "-", "Пятьдесят тысяч рублей 00 копеек"}},
    };
    templates();
    const QDir out(prog.file("Выходные Формы"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QString saved;
        const auto printed = printedBy(
            [&] { return bool(printWriteOff(*session, doc(counter), c.code)); }, c.code, &saved);
        EXPECT_EQ(saved, QString::fromUtf8(c.saved));
        if (!printed) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        for (const QString& text : c.shown) {
            EXPECT_TRUE(anyContains(*printed, text)) << text.toStdString();
        }
        EXPECT_FALSE(anyContains(*printed, "<TEXT")) << "a tag left in the form";
        EXPECT_FALSE(anyContains(*printed, "<KOMIS")) << "a tag left in the form";
    }
    // A second print replaces its file.
    const int files = int(out.entryList(QDir::Files).size());
    EXPECT_TRUE(printWriteOff(*session, doc(counter), "31"));
    EXPECT_EQ(int(out.entryList(QDir::Files).size()), files);
}

// The words of a total of hundreds of millions are long: the acts that state them print them
// whole on their page, wrapped in the width of the form, and the figures of the line whole in
// their columns.
TEST_F(WriteOff, TheWordsOfALargeTotalPrintWhole) {
    commission(true, 2);
    item("000000000101", "Компьютер", 987654321.99, QDate(2020, 1, 15));
    const auto counter = document("41", QDate(2024, 3, 5), " 12 ");
    const auto ost = operation(counter, {"401 20 271", "101 34 410", 987654321.99});
    line(counter, ost, "30", "000000000101", 1, 987654321.99);
    const QString words = QStringLiteral(
        "Девятьсот восемьдесят семь миллионов шестьсот пятьдесят четыре тысячи триста "
        "двадцать один рубль 99 копеек");
    templates();
    const QDir out(prog.file("Выходные Формы"));
    for (const char* code : {"9", "29", "31"}) {
        SCOPED_TRACE(code);
        const QStringList before = out.entryList(QDir::Files);
        ASSERT_TRUE(printWriteOff(*session, doc(counter), code));
        QStringList made = out.entryList(QDir::Files);
        for (const QString& b : before) {
            made.removeAll(b);
        }
        ASSERT_EQ(made.size(), 1);
        const QString folder = prog.file(QStringLiteral("words-%1").arg(code));
        QDir().mkpath(folder);
        const test::PrintedPages pages =
            test::printedPages(out.filePath(made[0]), folder, prog.file("profile"));
        if (pages.run.verdict == test::OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << pages.run.text.toStdString();
        }
        ASSERT_EQ(pages.run.verdict, test::OtherProgram::Verdict::Accepted)
            << pages.run.text.toStdString();
        test::keepForReview(pages.pdf, QStringLiteral("output/writeoff words %1.pdf").arg(code));
        const QString all = pages.pages.join(u' ').simplified();
        EXPECT_TRUE(all.contains(words)) << all.toStdString();
        // The figures beside them too: the price and the sum, never as "###".
        EXPECT_FALSE(all.contains(u"###")) << all.toStdString();
        EXPECT_EQ(pages.misplacedWords().join('\n').toStdString(), "");
    }
}

// The heads of the acts on paper: each caption whole beside its value, the codes box's caption
// whole, and the commission's line wrapped inside the form rather than cut at its edge.
TEST_F(WriteOff, TheActsHeadsAndCommissionPrintWhole) {
    commission(true, 2);
    const auto counter = computer();
    templates();
    const QDir out(prog.file("Выходные Формы"));
    const struct {
        const char* code;
        QStringList shown;
    } cases[] = {
        {"9",
         {"Учреждение МБОУ Школа № 1", "Структурное подразделение",
          "Материально ответственное лицо Иванов И.И.", "Форма по ОКУД", "Бухгалтер - Член2 Ч.Ч."}},
        {"29",
         {"Учреждение МБОУ Школа № 1", "Материально ответственное лицо Иванов И.И.",
          "Форма по ОКУД"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QStringList before = out.entryList(QDir::Files);
        ASSERT_TRUE(printWriteOff(*session, doc(counter), c.code));
        QStringList made = out.entryList(QDir::Files);
        for (const QString& b : before) {
            made.removeAll(b);
        }
        ASSERT_EQ(made.size(), 1);
        const QString folder = prog.file(QStringLiteral("head-%1").arg(c.code));
        QDir().mkpath(folder);
        const test::PrintedPages pages =
            test::printedPages(out.filePath(made[0]), folder, prog.file("profile"));
        if (pages.run.verdict == test::OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << pages.run.text.toStdString();
        }
        ASSERT_EQ(pages.run.verdict, test::OtherProgram::Verdict::Accepted)
            << pages.run.text.toStdString();
        test::keepForReview(pages.pdf, QStringLiteral("output/writeoff head %1.pdf").arg(c.code));
        EXPECT_EQ(pages.misplacedWords().join('\n').toStdString(), "");
        const QString head = pages.pages.value(0).simplified();
        for (const QString& text : c.shown) {
            EXPECT_TRUE(head.contains(text)) << text.toStdString() << "\n" << head.toStdString();
        }
    }
}

// The month's acts take the lines and the panel's commission, group them by their own keys
// and print into the journal's forms.
TEST_F(WriteOff, TheMonthsActsPrintIntoTheJournalsForms) {
    const auto counter = computer();
    // A worn-out chair, a shelf under 1000 not written off in full, soap of quantity 0.
    item("000000000701", "Стул", 800, QDate(2020, 3, 1));
    item("000000000702", "Полка", 800, QDate(2020, 3, 1));
    item("000000000703", "Мыло", 40, QDate(2024, 1, 1));
    const auto am = operation(counter, {"104 36 410", "101 36 410", 1300});
    line(counter, am, "30", "000000000701", 1, 800);
    line(counter, am, "30", "000000000702", 1, 500);
    line(counter, operation(counter, {"401 20 272", "105 36 440", 700}), "30", "000000000703", 0,
         700);
    const auto lines = writeOffLines(*db, 5, counter);
    const Commission panel = typedPanel();
    const QString number = "по счету (101 34 000)";

    EXPECT_FALSE(writeOffActForm(*session, 3, lines, panel, number));  // filled by its program
    EXPECT_FALSE(writeOffActForm(*session, 12, lines, panel, number));

    // ОС-4б: the computer's two lines one row; the reasons by depreciation and price.
    const FormContent nine = *writeOffActForm(*session, 9, lines, panel, number);
    EXPECT_EQ(nine.outputName, "Акт о списании групп объектов ОС-4б (Ф-0306033) " + number + ".xls");
    EXPECT_EQ(slot(nine, 11), "Председатель");
    EXPECT_EQ(slot(nine, 14), "Сидоров С.С.");
    std::map<QString, db::Args> byName;
    for (const db::Args& r : nine.blocks[0].rows) {
        byName[r[2].text()] = r;
    }
    ASSERT_EQ(byName.size(), 4u);
    ASSERT_EQ(nine.blocks[0].rows.size(), 4u);
    EXPECT_EQ(byName["Компьютер"][23].money(), Money::fromWhole(30000));
    EXPECT_EQ(byName["Компьютер"][27].money(), Money::fromWhole(20000));
    EXPECT_EQ(byName["Компьютер"][31].text(), "");
    EXPECT_EQ(byName["Стул"][31].text(), "списание по ветхости, износу");
    EXPECT_EQ(byName["Полка"][31].text(), "до 1000");
    EXPECT_EQ(slot(nine, 22), "4 401 20 271");  // the first row's accounts of both parts
    EXPECT_EQ(slot(nine, 24), "4 104 34 410");

    // The issue sheet v3: the classification in the commission's place, quantity 0 priced by
    // its amount.
    const FormContent eleven = *writeOffActForm(*session, 11, lines, panel, number);
    EXPECT_EQ(slot(eleven, 20), number + " от 05.03.2024");
    EXPECT_NE(slot(eleven, 11), "Председатель");
    bool soap = false;
    for (const db::Args& r : eleven.blocks[0].rows) {
        if (r[1].text() == "Мыло") {
            soap = true;
            EXPECT_TRUE(r[5].quantity().isZero());
            EXPECT_EQ(r[4].money(), Money::fromWhole(700));
        }
    }
    EXPECT_TRUE(soap);

    struct Case {
        int variant;
        const char* saved;
        QStringList shown;
    };
    const Case cases[] = {
        {9,
         "Акт о списании групп объектов ОС-4б (Ф-0306033) по счету (101 34 000).xlsx",
         {"0306033", "Компьютер", "списание по ветхости, износу", "до 1000"}},
        {11,
         "Ведомость выдачи материалов по счету (101 34 000).xlsx",
         {"05.03.24", "Мыло", "по счету (101 34 000) от 05.03.2024"}},
        {7, "Акт о списании ОС-4(Б) по счету (101 34 000).xlsx", {"0306003", "Компьютер", "4 401 20 271"}},
        {8, "Акт о списании ОС-4а(Б) по счету (101 34 000).xlsx", {"0306004", "Компьютер"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        if (!printedAct(c.variant, lines, panel, number, c.saved, c.shown)) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
    }

    // A month without lines: the tables have no rows, the first row's texts stay empty.
    for (int variant : {4, 7, 8, 9, 11}) {
        const FormContent empty = *writeOffActForm(*session, variant, {}, panel, number);
        ASSERT_EQ(empty.blocks.size(), 1u) << variant;
        EXPECT_TRUE(empty.blocks[0].rows.empty()) << variant;
        EXPECT_EQ(slot(empty, 2), "<none>") << variant;
    }
    EXPECT_EQ(slot(*writeOffActForm(*session, 11, {}, panel, number), 20), number + " от ");

    // The statement 0504210 is shown unsaved.
    desktop::clearShown();
    EXPECT_TRUE(printWriteOffActForm(*session, 4, lines, panel, number));
    EXPECT_EQ(desktop::shown().size(), 1);
    for (const QString& f : desktop::shown()) {
        QFile::remove(f);
    }
}

// The month's acts ОС-4 and ОС-4а and the feed issue sheet print into templates of their own:
// the act ОС-4 its objects' nine columns, the other two the grouped lines whole, by name.
TEST_F(WriteOff, TheMonthsActsOfTheirOwnTemplates) {
    const auto counter = computer();
    // Feed: two lines of one feed summed into one row, one on a cost account.
    item("000000000901", "Комбикорм", 25, QDate(2024, 1, 1), true, "кг");
    item("000000000902", "Сено", 4, QDate(2024, 1, 1), true, "кг");
    const auto feed = operation(counter, {"401 20 272", "105 36 340", 1262.5});
    line(counter, feed, "30", "000000000901", 40.5, 1012.5);
    line(counter, feed, "30", "000000000901", 10, 250);
    line(counter, operation(counter, {"109 61 272", "105 36 340", 400}), "30", "000000000902",
         100, 400);
    const auto lines = writeOffLines(*db, 5, counter);
    const Commission panel = typedPanel();
    const QString number = "по счету (101 34 000)";

    // ОС-4: the computer's depreciation and residual value in one row of nine columns.
    const FormContent five = *writeOffActForm(*session, 5, lines, panel, number);
    EXPECT_EQ(five.templateName, "Акт о списании ОС-4.xlt");
    EXPECT_EQ(five.outputName, "Акт о списании ОС-4 " + number + ".xls");
    EXPECT_EQ(slot(five, 11), "Председатель");
    EXPECT_EQ(slot(five, 14), "Сидоров С.С.");
    EXPECT_FALSE(five.cellByCell);
    ASSERT_EQ(five.blocks.size(), 1u);
    ASSERT_EQ(five.blocks[0].kinds.size(), 9);
    const db::Args* computerRow = nullptr;
    for (const db::Args& r : five.blocks[0].rows) {
        if (r[0].text() == "Компьютер") {
            computerRow = &r;
        }
    }
    ASSERT_TRUE(computerRow);
    const db::Args& pc = *computerRow;
    EXPECT_EQ(pc[1].text(), "И-000000000101");
    EXPECT_EQ(pc[2].text(), "З-000000000101");
    EXPECT_EQ(pc[3].text(), "01.06.2019");
    EXPECT_EQ(pc[4].text(), "15.01.2020");
    EXPECT_EQ(pc[5].text(), "4 года 1 мес.");  // to the row's own document
    EXPECT_EQ(pc[6].money(), Money::fromWhole(50000));
    EXPECT_EQ(pc[7].money(), Money::fromWhole(30000));
    EXPECT_EQ(pc[8].money(), Money::fromWhole(20000));

    // ОС-4а and the feed sheet: every column of the grouping, named, in its order.
    const QStringList columns{"immat",   "kodmat",   "edizm",    "datdok",   "numdok",  "numinv",
                              "datvvod", "datpost",  "datizg",   "zav_num",  "cena",    "kodxr",
                              "imxr",    "kodmol",   "immol",    "sumam",    "oststoim", "schd_ost",
                              "schk_ost", "schd_am", "schk_am",  "kolmat",   "stat",    "summat"};
    for (int variant : {6, 10}) {
        SCOPED_TRACE(variant);
        const FormContent c = *writeOffActForm(*session, variant, lines, panel, number);
        ASSERT_EQ(c.blocks.size(), 1u);
        EXPECT_EQ(c.blocks[0].names, columns);
        EXPECT_EQ(c.blocks[0].kinds.size(), columns.size());
        EXPECT_EQ(slot(c, 12), "Петров П.П.");
        std::map<QString, db::Args> byName;
        for (const db::Args& r : c.blocks[0].rows) {
            ASSERT_EQ(r.size(), std::size_t(columns.size()));
            byName[r[0].text()] = r;
        }
        ASSERT_EQ(byName.size(), 3u);
        ASSERT_EQ(c.blocks[0].rows.size(), 3u);
        const db::Args& corn = byName["Комбикорм"];
        EXPECT_EQ(corn[21].quantity(), Quantity::parse(u"50.5").value());
        EXPECT_EQ(corn[23].money(), Money::parse(u"1262.50").value());
        EXPECT_EQ(corn[17].text(), "4 401 20 272");
        EXPECT_EQ(corn[20].text(), "");
        EXPECT_TRUE(corn[16].money().isZero());  // 25 roubles a kilogram is no residual value
        EXPECT_EQ(byName["Сено"][19].text(), "4 109 61 272");
        EXPECT_EQ(byName["Компьютер"][15].money(), Money::fromWhole(30000));
        EXPECT_EQ(byName["Компьютер"][16].money(), Money::fromWhole(20000));
        EXPECT_EQ(byName["Компьютер"][12].text(), "Склад");
        EXPECT_EQ(byName["Компьютер"][14].text(), "Иванов И.И.");
    }
    EXPECT_EQ(writeOffActForm(*session, 6, lines, panel, number)->outputName,
              "Акт о списании ОС-4а " + number + ".xls");
    EXPECT_EQ(writeOffActForm(*session, 10, lines, panel, number)->templateName,
              "t_Ведомость на выдачу кормов.xlt");

    // Each printed and read back, the columns and their totals.
    struct Case {
        int variant;
        const char* saved;
        QStringList shown;
        QStringList total;  // the fields of the totals row after "Итого"
    };
    const Case cases[] = {
        {5,
         "Акт о списании ОС-4 по счету (101 34 000).xlsx",
         {"0306003", "Компьютер", "З-000000000101", "01.06.2019", "15.01.2020", "4 года 1 мес.",
          "Председатель Петров П.П. - председатель", "Сидоров С.С."},
         {"50,029.00", "30,400.00", "20,000.00"}},
        {6,
         "Акт о списании ОС-4а по счету (101 34 000).xlsx",
         {"0306004", "Компьютер", "З-000000000101", "4 104 34 410", "4 401 20 271", "Сено"},
         {"50,029.00", "30,400.00", "20,000.00"}},
        {10,
         "Ведомость на выдачу кормов по счету (101 34 000).xlsx",
         {"0504210", "на выдачу кормов", "Комбикорм", "кг", "Склад", "Иванов И.И.", "4 401 20 272",
          "4 109 61 272", "05.03.2024"},
         {"151.5", "51,662.50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        const auto printed = printedAct(c.variant, lines, panel, number, c.saved, c.shown);
        if (!printed) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        QStringList total = rowWith(*printed, "Итого");
        ASSERT_FALSE(total.isEmpty());
        total.removeFirst();
        EXPECT_EQ(total, c.total);
    }

    // No lines: no rows, zero totals.
    for (int variant : {5, 6, 10}) {
        const FormContent empty = *writeOffActForm(*session, variant, {}, panel, number);
        ASSERT_EQ(empty.blocks.size(), 1u) << variant;
        EXPECT_TRUE(empty.blocks[0].rows.empty()) << variant;
        EXPECT_EQ(slot(empty, 2), "<none>") << variant;
    }
}

// The month's statement 0504210: lines of one item and recipient summed into one cell, an
// item a recipient did not take left empty, lines without a recipient one recipient unnamed.
TEST_F(WriteOff, TheMonthsStatementV2ByItemAndRecipient) {
    templates();
    ASSERT_TRUE(db->insert(u"table_enumerate", {{"gr", "009"}, {"kod", "Кабинет 5"}}));
    const auto komu = db->scalar(u"SELECT max(c_tab) FROM table_enumerate")->integer();
    item("000000000801", "Мыло", 40, QDate(2024, 1, 1), true, "шт");
    item("000000000802", "Бумага", 300, QDate(2024, 1, 1), true, "пач");
    const auto counter = document("41");
    const auto op = operation(counter, {"401 20 272", "105 36 440", 0});
    line(counter, op, "30", "000000000801", 3, 120);
    line(counter, op, "30", "000000000801", 2, 80);
    line(counter, op, "30", "000000000802", 1, 300);
    ASSERT_TRUE(db->exec(u"UPDATE dvimat SET id_komu = ? WHERE kodmat = '000000000801'", {komu}));
    const auto lines = writeOffLines(*db, 5, counter);
    ASSERT_EQ(lines.size(), 3u);
    const FormContent c = *writeOffActForm(*session, 4, lines, Commission{}, "№ 1");
    ASSERT_EQ(c.blocks[0].rows.size(), 1u);  // one pair of codes
    desktop::clearShown();
    ASSERT_TRUE(printWriteOffActForm(*session, 4, lines, Commission{}, "№ 1"));
    EXPECT_TRUE(QDir(prog.file("Выходные Формы")).entryList(QDir::Files).isEmpty());
    ASSERT_EQ(desktop::shown().size(), 1);
    QString error;
    auto wb = xlsx::Workbook::open(desktop::shown()[0], &error);
    ASSERT_TRUE(wb) << error.toStdString();
    QFile::remove(desktop::shown()[0]);
    const xlsx::Sheet s = wb->sheet(2);
    // Recipients in order of their key: the unnamed first, items in order of their code.
    EXPECT_EQ(s.text(10, 2).trimmed(), "");
    EXPECT_EQ(s.text(11, 2), "Кабинет 5");
    EXPECT_EQ(s.text(3, 3), "Мыло");
    EXPECT_EQ(s.text(3, 4), "Бумага");
    EXPECT_EQ(s.text(10, 3), "");                  // soap went to no one unnamed
    EXPECT_EQ(s.text(11, 3), "5,00 /\n200,00");    // both lines in one cell
    EXPECT_EQ(s.text(10, 4), "1,00 /\n300,00");
    EXPECT_EQ(s.text(11, 4), "");
    EXPECT_EQ(s.text(13, 3), "5,00 /\n200,00");    // the totals two rows below the last
}

TEST_F(WriteOff, ANumberWithASlashGivesOneFileInTheOutputFolder) {
    templates();
    const auto counter = computer(" 5/1 ");
    ASSERT_TRUE(printWriteOff(*session, doc(counter), "31"));
    const QDir out(prog.file("Выходные Формы"));
    EXPECT_EQ(out.entryList(QDir::Files),
              QStringList{"Акт о списании материальных запасов (Ф-0504230) № 5_1.xlsx"});
}

TEST_F(WriteOff, TheIssueStatementV2IsShownUnsavedWithItsRecipientTable) {
    templates();
    ASSERT_TRUE(db->insert(u"table_enumerate", {{"gr", "009"}, {"kod", "Кабинет 5"}}));
    const auto komu = db->scalar(u"SELECT max(c_tab) FROM table_enumerate")->integer();
    item("000000000601", "Мыло", 40, QDate(2024, 1, 1), true, "шт");
    const auto counter = document("41");
    const auto op = operation(counter, {"401 20 272", "105 36 440", 0});
    line(counter, op, "30", "000000000601", 3, 120);
    line(counter, op, "30", "000000000601", 2, 80);
    ASSERT_TRUE(db->exec(u"UPDATE dvimat SET id_komu = ?", {komu}));
    desktop::clearShown();
    ASSERT_TRUE(printWriteOff(*session, doc(counter), "11"));
    EXPECT_TRUE(QDir(prog.file("Выходные Формы")).entryList(QDir::Files).isEmpty());
    ASSERT_EQ(desktop::shown().size(), 1);
    const QString shown = desktop::shown()[0];
    EXPECT_FALSE(shown.startsWith(prog.path()));
    QString error;
    auto wb = xlsx::Workbook::open(shown, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    QFile::remove(shown);
    const xlsx::Sheet s = wb->sheet(2);
    // The recipient in the row above the pattern row, which went with its copy.
    EXPECT_EQ(s.text(10, 2), "Кабинет 5");
    EXPECT_EQ(s.text(11, 2), "");
    EXPECT_EQ(s.text(3, 3), "Мыло");
    EXPECT_EQ(s.text(5, 3), "шт");
    EXPECT_EQ(s.text(9, 3), "2");
    EXPECT_EQ(s.text(10, 3), "5,00 /\n200,00");
    EXPECT_EQ(s.text(12, 3), "5,00 /\n200,00");  // the totals, two rows below the last
    EXPECT_EQ(s.text(14, 3), "40,00");           // the average price
    EXPECT_EQ(s.text(15, 3), "200,00");
    // The column that followed the pattern's copy takes its own number.
    EXPECT_EQ(s.text(9, 4), "3");
    EXPECT_EQ(s.text(3, 4), "Подпись в получении");
}

TEST_F(WriteOff, TheIssueStatementV1IsFilledByItsProgram) {
    templates();
    registerWriteOffActFiller();
    const auto counter = computer();
    ASSERT_TRUE(db->exec(u"UPDATE documents SET soder = 'Списание компьютера'"));
    const QString saved = printIssueStatement(*session, doc(counter));
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_TRUE(saved.endsWith("Ведомость выдачи материалов № 12.xlsx"));
    QString error;
    auto wb = xlsx::Workbook::open(saved, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const xlsx::Sheet s = wb->sheet(1);
    EXPECT_EQ(s.text(3, 2), "МБОУ Школа № 1");
    EXPECT_EQ(s.text(4, 2), "Иванов И.И.");
    EXPECT_EQ(s.text(5, 2), "за 05.03.2024 г.");
    EXPECT_EQ(s.date(9, 1), QDate(2024, 3, 5));
    EXPECT_EQ(s.text(9, 2), "Компьютер");
    EXPECT_EQ(s.number(9, 3), 1);
    EXPECT_EQ(s.number(9, 4), 30000);
    EXPECT_EQ(s.text(9, 5), "Списание компьютера");
    EXPECT_EQ(s.text(9, 8), "000000000101");
    EXPECT_EQ(s.content(10, 3), "");  // quantity zero is left out
    EXPECT_EQ(s.number(10, 4), 20000);
    EXPECT_EQ(s.text(11, 1), "");  // the spare rows went
    EXPECT_NE(s.text(12, 1) + s.text(13, 1), "");
}

// Templates that lost what their statements fill are told with their file and what is missing,
// and no statement is saved or shown: one without its lines or its recipients would pass for a
// statement of a document that issued nothing.
TEST_F(WriteOff, StatementsWhoseTemplatesLackTheirCellsAreToldAndNotMade) {
    templates();
    registerWriteOffActFiller();
    const auto counter = computer();
    test::ScriptedAnswers answers;
    desktop::clearShown();

    editTemplate("t_Ведомость выдачи материалов v1.xlsx", {"name_1"});
    answers.expect(
        "В шаблоне  \"t_Ведомость выдачи материалов v1.xlsx\"  нет того, что "
        "заполняет форма: имя \"name_1\".");
    EXPECT_TRUE(printIssueStatement(*session, doc(counter)).isEmpty());
    EXPECT_TRUE(QDir(prog.file("Выходные Формы")).entryList(QDir::Files).isEmpty());

    // The statement v2: its recipients' name gone, then its second sheet.
    const QString v2 = "t_Ведомость выдачи материалов v2.xlsx";
    editTemplate(v2, {"col_komu"});
    answers.expect("имя \"col_komu\" на листе 2.");
    EXPECT_FALSE(printWriteOff(*session, doc(counter), "11"));
    editTemplate(v2, {}, [](xlsx::Workbook& wb) { wb.deleteSheet(2); });
    answers.expect("нет того, что заполняет форма: лист 2.");
    EXPECT_FALSE(printWriteOff(*session, doc(counter), "11"));
    EXPECT_TRUE(desktop::shown().empty());
    EXPECT_TRUE(answers.finished());
}

}  // namespace
