// The depreciation statements and the registers of municipal property printed from the
// fixed-asset statement by places: the tables each form hands to the engine, their edge
// cases, and a workbook read back by LibreOffice.

#include "fixedasset_forms_fixture.h"
#include "materials/fixedassets/printforms/register_forms.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace vorn::materials::fixedassets {
namespace {

class Registers : public test::FixedAssetFormsDatabase {
protected:
    void SetUp() override {
        FixedAssetFormsDatabase::SetUp();
        const auto a = place(1, "01", "Склад А");
        person(a, "001", "Иванов");
        person(a, "002", "Петров");
    }
    // An item with a balance of `qty` pieces worth `residual` at Склад А, Иванов.
    std::int64_t asset(const QString& kod, const QString& sch, const QString& name, double cena,
                       double qty, double residual, const QString& kodmol = "001") {
        const auto key = item({.kod = kod,
                               .sch = sch.left(6),
                               .immat = name,
                               .cena = cena,
                               .numinv = "ИН-" + kod.right(2),
                               .datvvod = QDate(2020, 5, 6)});
        balance({.kodmat = kod, .sch = sch, .kolm = qty, .summ = residual, .kodmol = kodmol});
        return key;
    }
    void card(std::int64_t key, const QString& assignments) {
        ASSERT_TRUE(db->exec(
            QStringLiteral("UPDATE materspr_dop2 SET %1 WHERE c_mat = ?").arg(assignments), {key}));
    }
    RegisterScope scope(bool treasury = false) const {
        RegisterScope s;
        s.kodOrg = 1;
        s.year = 2024;
        s.treasury = treasury;
        return s;
    }
    // A month's depreciation posting of an item at Склад А.
    void depreciation(const QString& kod, double sum, const QDate& on, int org = 1,
                      const QString& schd = "401 20 271", const QString& schk = "104 34 411") {
        const auto op = operation(on, schd, schk, sum, "43", org);
        line(op, {.oper = "30", .kodmat = kod, .summ = sum});
    }
};

TEST_F(Registers, DepreciationStatementsTakeTheMonthsPostingsOfTheConsolidation) {
    asset("101340000001", "101 34 000", "Станок", 10000, 1, 6000);
    asset("101340000002", "101 34 000", "Пресс", 5000, 1, 1000);
    asset("101340000003", "101 34 000", "Стол", 3000, 1, 0);
    depreciation("101340000001", 100, QDate(2024, 3, 31));
    depreciation("101340000001", 50, QDate(2024, 3, 15), 2,
                 "109 34 271");                              // the second organisation
    depreciation("101340000001", 7, QDate(2024, 3, 15), 3);  // outside the consolidation
    depreciation("101340000001", 9, QDate(2024, 2, 29));     // another month
    depreciation("101340000002", 1000, QDate(2024, 3, 31));  // depreciated to nothing
    compute(3);
    const auto four = depreciationStatement(*db, preparation(), scope(), false);
    ASSERT_TRUE(four);
    EXPECT_EQ(listing(*four),
              QStringLiteral(
                  "101340000001|1|ИН-01|Станок|2020-05-06|10000|1|150|5891|41.09|Иванов|Склад А\n"
                  "101340000002|1|ИН-02|Пресс|2020-05-06|5000|1|1000|0|100|Иванов|Склад А\n"
                  "101340000003|1|ИН-03|Стол|2020-05-06|3000|1|0|0|100|Иванов|Склад А"))
        << listing(*four).toStdString();
    // Code 5 keeps the line depreciated this month to nothing and leaves out the one with
    // neither a posting nor a residual value.
    const auto five = depreciationStatement(*db, preparation(), scope(), true);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->rows.size(), 2u);
    EXPECT_FALSE(listing(*five).contains(u"Стол"));
    EXPECT_TRUE(listing(*five).contains(u"Пресс"));
}

// An item held by one person under two budget kinds: the month's posting of a kind stands on
// that kind's line only, and without the kind column on the chosen kind's.
TEST_F(Registers, TheMonthsDepreciationStandsOnTheLineOfItsBudgetKind) {
    asset("101340000001", "101 34 000", "Станок", 10000, 1, 6000);
    balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 6000, .vidb = "2"});
    depreciation("101340000001", 100, QDate(2024, 3, 31));
    compute(3, {QStringLiteral("1"), QStringLiteral("2")});
    PrintFormsPreparation p = preparation();
    p.vidb.clear();
    p.kinds = {QStringLiteral("1"), QStringLiteral("2")};
    const auto both = depreciationStatement(*db, p, scope(), false);
    ASSERT_TRUE(both);
    EXPECT_EQ(
        listing(*both),
        QStringLiteral("101340000001|1|ИН-01|Станок|2020-05-06|10000|1|100|5900|41|Иванов|Склад А\n"
                       "101340000001|2|ИН-01|Станок|2020-05-06|10000|1|0|6000|40|Иванов|Склад А"))
        << listing(*both).toStdString();
    // Code 5 then leaves out neither: the second kind's line keeps its residual value.
    const auto five = depreciationStatement(*db, p, scope(), true);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->rows.size(), 2u);

    // Without the kind column the statement is of the one kind chosen: a posting of the
    // other kind is not its month's depreciation.
    session->oadm.SelectParameterLocSet(QStringLiteral("ob_var3_vidb"), 0, 0, QStringLiteral("0"));
    session->oadm.UpdateParameterLocSet(QStringLiteral("ob_var3_vidb"), QStringLiteral("0"), 0, 0);
    compute(3, {QStringLiteral("2")});
    p = preparation();
    p.vidb = QStringLiteral("2");
    p.kinds = {QStringLiteral("2")};
    p.vidbColumn = false;
    const auto second = depreciationStatement(*db, p, scope(), false);
    ASSERT_TRUE(second);
    EXPECT_EQ(
        listing(*second),
        QStringLiteral("101340000001|2|ИН-01|Станок|2020-05-06|10000|1|0|6000|40|Иванов|Склад А"))
        << listing(*second).toStdString();

    // Without the kind column and with both kinds chosen, the one line takes the month's
    // postings of both kinds, and stays one line.
    const auto op = operation(QDate(2024, 3, 20), "401 20 271", "104 34 411", 30, "43", 1);
    line(op, {.oper = "30", .kodmat = "101340000001", .summ = 30});
    ASSERT_TRUE(db->exec(u"UPDATE operab SET vidb = '2' WHERE id = ?", {op}));
    compute(3, {QStringLiteral("1"), QStringLiteral("2")});
    p = preparation();
    p.vidb.clear();
    p.kinds = {QStringLiteral("1"), QStringLiteral("2")};
    p.vidbColumn = false;
    const auto whole = depreciationStatement(*db, p, scope(), false);
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->rows.size(), 1u) << listing(*whole).toStdString();
    EXPECT_TRUE(listing(*whole).contains(u"|2|130|")) << listing(*whole).toStdString();
}

TEST_F(Registers, APropertyRegisterToldItsItemsDisposalByTheLastDocument) {
    const auto gone = asset("101340000001", "101 34 000", "Станок", 10000, 1, 6000);
    const auto kept = asset("101340000002", "101 34 000", "Пресс", 5000, 1, 1000);
    card(gone,
         "date_out = '2024-03-12', mesto = 'Цех 1', okof = '330.28', okof3 = '', num_all = "
         "'7', ch_name = 'Р-77', num_sch = '2', mes_isp = 60");
    card(kept, "mesto = 'Цех 2', okof = '330.1', okof3 = '320.26', num_all = '8', num_sch = '1'");
    for (auto [kod, numdok, on] : {std::tuple{"101340000001", "9", QDate(2024, 2, 1)},
                                   {"101340000001", "15", QDate(2024, 3, 12)},
                                   {"101340000002", "16", QDate(2024, 3, 13)}}) {
        const auto op = operation(on, "401 10 172", "101 34 410", 10, "30");
        ASSERT_TRUE(
            db->exec(u"UPDATE documents SET numdok = ? WHERE counter = (SELECT counter "
                     "FROM operab WHERE id = ?)",
                     {QString::fromUtf8(numdok), op}));
        line(op, {.oper = "30", .kodmat = kod, .kolm = 0.5, .summ = 10});
    }
    compute(3);
    const auto six = propertyRegister(*db, preparation(), scope(), false);
    ASSERT_TRUE(six);
    // By the directory's account, num_sch, name: the kept item (num_sch 1) first; it has no
    // disposal date, so keeps its location although a disposal document names it.
    const QStringList rows = listing(*six).split(u'\n');
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith(u"101 34|8|1|ИН-02|Пресс|2020-05-06|320.26|0|"))
        << rows[0].toStdString();
    EXPECT_TRUE(rows[0].endsWith(u"|Цех 2")) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].endsWith(u"|Выбыл по док. №15 от 12.03.24")) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].contains(u"|330.28|60|")) << rows[1].toStdString();
    // Code 19 adds the quantity after the useful life; obor_reestr_num takes ch_name.
    RegisterScope own = scope();
    own.ownRegisterNumber = true;
    const auto nineteen = propertyRegister(*db, preparation(), own, true);
    ASSERT_TRUE(nineteen);
    EXPECT_EQ(nineteen->columns.size(), six->columns.size() + 1);
    EXPECT_EQ(nineteen->columns[8].name, u"kolm_ok");
    EXPECT_TRUE(listing(*nineteen).split(u'\n')[1].startsWith(u"101 34|Р-77|2|"));
}

// Which section an account goes to, with and without the treasury accounts.
TEST(RegisterSections, AccountsBySectionAndSubsection) {
    struct Case {
        const char* account;
        bool treasury;
        int s424, s163;
        const char* sub;
    } cases[] = {
        {"101 12 000", false, 1, 1, "1.2"}, {"101 24 000", false, 2, 2, "2.3"},
        {"103 11 000", false, 1, 1, "1.1"}, {"102 00 000", false, 2, 2, "2.3"},
        {"102 31 000", false, 0, 2, "2.3"}, {"108 51 000", false, 0, 0, "2.3"},
        {"108 51 000", true, 1, 1, "2.3"},  {"108 55 000", true, 1, 1, "1.1"},
        {"108 54 000", true, 2, 2, "2.3"},  {"108 91 000", true, 0, 1, "1.2"},
        {"108 9I 000", true, 0, 2, "2.3"},  {"001", false, 1, 1, "1.2"},
        {"106 11 000", false, 0, 0, "2.3"},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.account);
        EXPECT_EQ(section424(a, c.treasury), c.s424) << c.account << c.treasury;
        EXPECT_EQ(section163(a, c.treasury), c.s163) << c.account << c.treasury;
        EXPECT_EQ(subsection163(a, a == u"001"), QString::fromUtf8(c.sub)) << c.account;
    }
}

class MunicipalRegisters : public Registers {
protected:
    void SetUp() override {
        Registers::SetUp();
        const auto house = asset("101120000001", "101 12 000", "Здание", 900000, 1, 800000);
        card(house,
             "mesto = 'ул. Ленина, 1', naznach = 'Школа', kadastrcena = 1200000.5, "
             "svedpost = 'Акт 1', date_out = '', pravoobl = 'Учреждение'");
        ASSERT_TRUE(
            db->exec(u"UPDATE materspr_dop SET datpost = '2019-01-15', zav_num = "
                     "'66:01:01', prim1 = 'кирпич' WHERE c_mat = ?",
                     {house}));
        asset("101240000002", "101 24 000", "Автомобиль", 500000, 1, 100000);
        asset("108510000003", "108 51 000", "Казённое", 1000, 2, 2000);
        // Received for use: two chairs in, one out, and one more on the period's last day.
        item({.kod = "001000000004", .sch = "001", .immat = "Стул", .cena = 300});
        item({.kod = "001000000005", .sch = "001", .immat = "Шкаф", .cena = 900, .sumOnly = true});
        auto zabal = [&](const char* kod, const QDate& on, double kolm, double summ, bool in) {
            ASSERT_TRUE(db->insert(u"table_mater_zabal", {{"c_org", 1},
                                                          {"sch", "001"},
                                                          {"vidb", "1"},
                                                          {"data", on},
                                                          {"kodmat", kod},
                                                          {"kolm", kolm},
                                                          {"summ", summ},
                                                          {"kodxr", in ? "01" : ""},
                                                          {"kodxr2", in ? "" : "01"}}));
        };
        zabal("001000000004", QDate(2024, 1, 10), 2, 500, true);
        zabal("001000000004", QDate(2024, 2, 10), 1, 250, false);
        zabal("001000000004", QDate(2024, 3, 31), 5, 1500, true);  // on the end: not counted
        zabal("001000000005", QDate(2024, 1, 10), 3, 800, true);
        // A row that names both places adds and takes away the same.
        ASSERT_TRUE(db->insert(u"table_mater_zabal", {{"c_org", 1},
                                                      {"sch", "001"},
                                                      {"vidb", "1"},
                                                      {"data", QDate(2024, 2, 1)},
                                                      {"kodmat", "001000000004"},
                                                      {"kolm", 4},
                                                      {"summ", 999},
                                                      {"kodxr", "01"},
                                                      {"kodxr2", "01"}}));
        // Section 3: two institutions of one legal form and one without.
        ASSERT_TRUE(db->insert(u"table_enumerate",
                               {{"gr", "011"}, {"kod", "1"}, {"im", "Казённое учреждение"}}));
        const auto form = db->scalar(u"SELECT max(c_tab) FROM table_enumerate")->integer();
        for (auto [org, name, forma] : {std::tuple{1, "Школа №2", form},
                                        {2, "Школа №1", form},
                                        {1, "Гараж", std::int64_t(0)},
                                        {3, "Чужая", form}}) {
            ASSERT_TRUE(db->insert(u"table_razdel3mui", {{"c_org", org},
                                                         {"im", name},
                                                         {"c_forma", forma},
                                                         {"regdate", QDate(2010, 2, 3)},
                                                         {"balcena", 100},
                                                         {"chisl", 12}}));
        }
    }
};

TEST_F(MunicipalRegisters, TheRegistersAfterOrder424) {
    compute(3);
    const auto seven = register424(*db, preparation(), scope(), false);
    ASSERT_TRUE(seven);
    ASSERT_EQ(seven->size(), 3u);
    // Section 1: the buildings' account with its name, then the off-balance lines: the chair
    // at one piece (300.00, its sum 250.00 short of that), the cupboard by its sum alone.
    EXPECT_EQ(listing((*seven)[0]),
              QStringLiteral(
                  "0|101 12 000 Нежилые помещения (здания и сооружения) - недвижимое имущество "
                  "учреждения||||0|0|0|||||||1\n"
                  "1|Здание|ул. Ленина, 1|66:01:01|кирпич|900000|100000|1200000.5|15.01.2019|Акт "
                  "1|||Учреждение||0\n"
                  "0|001 Имущество, полученное в пользование||||0|0|0|||||||1\n"
                  "2|Стул||||300|50|0|||||||0\n"
                  "3|Шкаф||||900|100|0|||||||0"))
        << listing((*seven)[0]).toStdString();
    // Section 2: the car of 101 24; the treasury item is in neither section.
    EXPECT_EQ(listing((*seven)[1]),
              QStringLiteral("0|101 24 000 Машины и оборудование - особо ценное движимое имущество "
                             "учреждения|0|0|||||||2\n"
                             "1|Автомобиль|500000|400000|||||||0"))
        << listing((*seven)[1]).toStdString();
    // Section 3: per legal form, by its name (none: 100 blanks first), the consolidation's.
    EXPECT_EQ(listing((*seven)[2]),
              QStringLiteral("0|||||||0|0|0|0|0|3\n"
                             "1|Гараж||||03.02.2010||0|0|100|0|12|0\n"
                             "0|Казённое учреждение||||||0|0|0|0|0|3\n"
                             "2|Школа №1|Казённое учреждение|||03.02.2010||0|0|100|0|12|0\n"
                             "3|Школа №2|Казённое учреждение|||03.02.2010||0|0|100|0|12|0"))
        << listing((*seven)[2]).toStdString();
    // Code 10: the purpose in section 1, the quantity in section 2; the treasury accounts in
    // section 1 with kazna_in_reestr_munim.
    const auto ten = register424(*db, preparation(), scope(true), true);
    ASSERT_TRUE(ten);
    EXPECT_TRUE(listing((*ten)[0]).contains(u"|Учреждение||Школа|0"));
    EXPECT_TRUE(listing((*ten)[0]).contains(u"Казённое||||2000|0|"));
    EXPECT_TRUE(listing((*ten)[1]).contains(u"1|Автомобиль|1|500000|"));
}

TEST_F(MunicipalRegisters, TheRegisterAfterOrder163BySubsections) {
    compute(3);
    const auto t = register163(*db, preparation(), scope());
    ASSERT_TRUE(t);
    ASSERT_EQ(t->size(), 2u);
    QStringList first;
    for (const db::Args& r : (*t)[0].rows) {
        first << r[1].text() + u'/' + r.back().text();
    }
    // The off-balance lines stand in 1.2 under its heading, before its balance account.
    EXPECT_EQ(first.join(u','),
              u"1.2 Подраздел/1,001 Имущество, полученное в пользование/2,Стул/0,Шкаф/0,"
              u"101 12 000 Нежилые помещения (здания и сооружения) - недвижимое имущество "
              u"учреждения/2,Здание/0")
        << first.join(u',').toStdString();
    QStringList second;
    for (const db::Args& r : (*t)[1].rows) {
        second << r[1].text() + u'/' + r.back().text();
    }
    EXPECT_EQ(second.join(u','),
              u"2.3 Подраздел/3,101 24 000 Машины и оборудование - особо ценное движимое "
              u"имущество учреждения/4,Автомобиль/0")
        << second.join(u',').toStdString();
    EXPECT_TRUE(listing((*t)[1]).contains(u"1|Автомобиль||1|500000|400000|"));
}

TEST_F(MunicipalRegisters, OutsideTheInventoryLayoutNothingIsWritten) {
    compute(3);
    PrintFormsPreparation p = preparation();
    p.inventoryColumns = false;
    test::ScriptedAnswers answers;
    answers.expect("В \"Настройках\" укажите \"Инвентарная ведомость\"");
    shell::CExportTableToExcel excel(*db, QStringLiteral("x.xlt"), QDate(2024, 3, 20));
    EXPECT_FALSE(printRegisterForm(*session, QStringLiteral("7"), excel, p));
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(desktop::shown().empty());
}

TEST_F(MunicipalRegisters, TheWorkbooksReadBack) {
    compute(3);
    for (const char* code : {"7", "4"}) {
        desktop::clearShown();
        const auto excel = engine(code);
        ASSERT_TRUE(printRegisterForm(*session, QString::fromUtf8(code), *excel, preparation()));
        ASSERT_EQ(desktop::shown().size(), 1);
        keep(desktop::shown().front(), QStringLiteral("register_%1.xlsx").arg(code));
        const auto read =
            readBack(desktop::shown().front(), {"Здание", "Стул", "Автомобиль", "на 31"}, true);
        if (!read) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        const QString all = read->join(u'\n');
        if (QLatin1String(code) == "7") {
            EXPECT_TRUE(all.contains(u"на 31 марта 2024 г.")) << all.toStdString();
            EXPECT_TRUE(
                all.contains(u"1|Здание|ул. Ленина, 1|66:01:01|кирпич|900,000.00|100,000.00"))
                << all.toStdString();
            EXPECT_TRUE(all.contains(u"2|Стул|300.00|50.00")) << all.toStdString();
        } else {
            EXPECT_TRUE(all.contains(u"Автомобиль")) << all.toStdString();
            EXPECT_TRUE(
                all.contains(u"Автомобиль|5/6/2020|500,000.00|1.000|100,000.00|80.00|Иванов"))
                << all.toStdString();
        }
    }
}

// The result set of every code over one statement, column names first, as a listing.
TEST_F(MunicipalRegisters, TheResultSetsOfEveryCode) {
    depreciation("101120000001", 2500, QDate(2024, 3, 31), 1, "401 20 271", "104 12 411");
    compute(3);
    const PrintFormsPreparation p = preparation();
    QByteArray all;
    auto add = [&](const char* code, const std::optional<std::vector<FormTable>>& tables) {
        ASSERT_TRUE(tables) << code;
        for (std::size_t i = 0; i < tables->size(); ++i) {
            QStringList names;
            for (const db::Column& c : (*tables)[i].columns) {
                names << c.name;
            }
            all += "== " + QByteArray(code) + " table " + QByteArray::number(int(i) + 1) + "\n" +
                   names.join(u'|').toUtf8() + "\n" + listing((*tables)[i]).toUtf8() + "\n";
        }
    };
    auto one = [](const std::optional<FormTable>& t) {
        return t ? std::optional(std::vector<FormTable>{*t}) : std::nullopt;
    };
    add("4", one(depreciationStatement(*db, p, scope(), false)));
    add("5", one(depreciationStatement(*db, p, scope(), true)));
    add("6", one(propertyRegister(*db, p, scope(), false)));
    add("19", one(propertyRegister(*db, p, scope(), true)));
    add("7", register424(*db, p, scope(), false));
    add("10", register424(*db, p, scope(true), true));
    add("29", register163(*db, p, scope(true)));
    EXPECT_EQ(test::goldenDiff(QStringLiteral("materials/fixedasset_registers.txt"), all), "");
}

// Every form of these families prints its workbook through the list's dispatch, and those that
// read the inventory layout's columns refuse outside it.
TEST_F(MunicipalRegisters, TheDispatchPrintsEachFormAndGuardsTheInventoryLayout) {
    compute(3);
    struct Case {
        const char* code;
        bool needsLayout;
    } cases[] = {{"4", true},   {"5", true},   {"6", true},   {"19", true}, {"7", true},
                 {"10", true},  {"29", true},  {"26", true},  {"24", true}, {"8", false},
                 {"20", false}, {"23", false}, {"12", false}, {"13", false}};
    StatementPrintForms forms(*session);
    for (const Case& c : cases) {
        engine(c.code);
        PrintFormsPreparation p = preparation();
        for (bool layout : {true, false}) {
            p.inventoryColumns = layout;
            desktop::clearShown();
            test::ScriptedAnswers answers;
            const bool refused = !layout && c.needsLayout;
            if (refused) {
                answers.expect(kBalancesMessage);
            }
            forms.dispatch(QString::fromUtf8(c.code), p);
            EXPECT_TRUE(answers.finished()) << c.code;
            EXPECT_EQ(answers.shown().size(), refused ? 1u : 0u) << c.code;
            EXPECT_EQ(desktop::shown().size(), refused ? 0 : 1) << c.code << " " << layout;
            if (layout && !desktop::shown().empty()) {
                keep(desktop::shown().front(), QStringLiteral("form_%1.xlsx").arg(c.code));
            }
        }
    }
}

// A hospital's building of ten figures and a long name received in March and depreciated by
// nine: every form of these families prints its amounts and totals as figures on paper, never
// as ###, and no word over another.
TEST_F(MunicipalRegisters, ABuildingOfTenFiguresPrintsAsFigures) {
    const auto building = asset("101120000009", "101 12 000",
                                "Корпус больницы с пищеблоком, прачечной и котельной на территории "
                                "по улице Ленина дом три строение два",
                                1864197532.97, 1, 0);
    card(building, "mesto = 'ул. Ленина, 3', kadastrcena = 1864197532.97");
    const auto in = operation(QDate(2024, 3, 5), "101 12 310", "401 10 195", 1864197532.97, "41");
    line(in, {.oper = "20", .kodmat = "101120000009", .kolm = 1, .summ = 1864197532.97});
    depreciation("101120000009", 123456789.01, QDate(2024, 3, 31), 1, "401 20 271", "104 12 411");
    compute(3);
    StatementPrintForms forms(*session);
    // The lease register lists the leased objects alone: the building is not among them.
    const struct {
        const char* code;
        bool lists;
    } cases[] = {{"4", true},  {"5", true},  {"6", true},  {"19", true},  {"7", true},
                 {"10", true}, {"29", true}, {"26", true}, {"24", false}, {"8", true},
                 {"20", true}, {"23", true}, {"12", true}, {"13", true}};
    const QRegularExpression tenFigures(QStringLiteral("\\d,\\d{3},\\d{3},\\d{3}\\.\\d\\d"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        engine(c.code);
        desktop::clearShown();
        forms.dispatch(QString::fromUtf8(c.code), preparation());
        ASSERT_EQ(desktop::shown().size(), 1);
        QTemporaryDir pagesDir;
        const test::PrintedPages pages =
            test::printedPages(desktop::shown().front(), pagesDir.path(),
                               pagesDir.filePath(QStringLiteral("profile")));
        if (pages.run.verdict == test::OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        ASSERT_EQ(pages.run.verdict, test::OtherProgram::Verdict::Accepted)
            << pages.run.text.toStdString();
        const QString all = pages.pages.join(u'\n');
        EXPECT_FALSE(all.contains(u"###")) << all.toStdString();
        EXPECT_EQ(all.contains(tenFigures), c.lists) << all.toStdString();
        EXPECT_EQ(pages.misplacedWords().join(u'\n').toStdString(), "");
    }
}

}  // namespace
}  // namespace vorn::materials::fixedassets
