#include "material_fixture.h"
#include "materials/cards/card_matsch.h"
#include "materials/inventories/form_card_simpleobor_new.h"
#include "materials/inventories/inventory_operations.h"
#include "materials/inventories/inventory_statement.h"
#include "shell/services/cls_material.h"
#include "support/testsupport.h"

#include <map>
#include <set>

namespace vorn::materials::inventories {
namespace {

class InventoryTest : public test::MaterialDatabase {
protected:
    InventoryFilters filters(int view) const {
        InventoryFilters f;
        f.view = view;
        f.from = QDate(2024, 2, 1);
        f.to = QDate(2024, 2, 29);
        f.kind = QStringLiteral("1");
        f.kinds = {QStringLiteral("1")};
        return f;
    }
    std::optional<InventoryStatement> compute(const InventoryFilters& f,
                                              const InventorySettings& settings = {},
                                              QDate balanceDate = QDate(2024, 1, 1)) {
        const auto s = selectInventories(*db, f, 1, 2024, balanceDate);
        EXPECT_TRUE(s);
        if (!s) {
            return std::nullopt;
        }
        return computeInventoryStatement(*db, 1, *s, f, settings);
    }
    static QString fig(const InventoryRow& r) {
        QStringList out;
        const std::tuple<Quantity, Money, Price> f[] = {{r.kolm_o1, r.summ_o1, r.cena_o1},
                                                        {r.kolm_on, r.summ_on, r.cena_on},
                                                        {r.kolm_d, r.summ_d, r.cena_d},
                                                        {r.kolm_k, r.summ_k, r.cena_k},
                                                        {r.kolm_ok, r.summ_ok, r.cena_ok}};
        for (const auto& [k, s, c] : f) {
            out << k.toString() + QLatin1Char('/') + s.toString() + QLatin1Char('/') + c.toString();
        }
        return out.join(QLatin1Char(' '));
    }
    // The statement, a line per row: the row kinds, the view's texts and the figures.
    static std::string listing(const InventoryStatement& st) {
        QString out;
        for (const InventoryRow& r : st.rows) {
            QStringList c{QString::number(r.c_tab),
                          QStringLiteral("%1%2%3").arg(r.gr).arg(r.gr2).arg(r.gr3)};
            switch (st.view) {
                case 1:
                    c << r.kodmat << r.immat << r.edizm << fig(r);
                    break;
                case 2:
                    c << QString::number(r.id) << r.kodmat << r.datdok.toString(Qt::ISODate)
                      << r.koddok << r.schd << r.schk << r.kodxr + r.kodmol << fig(r);
                    break;
                case 3:
                    c << r.imxr_str << r.immol_str << r.kodmat << r.immat << r.sch << r.vidb
                      << fig(r);
                    break;
                case 4:
                    c << r.immol_str << r.kodmat << r.immat << r.vidb << fig(r);
                    break;
                default: {
                    c << r.kodmat << r.immat;
                    for (std::size_t p = 0; p < r.chess_k.size(); ++p) {
                        c << r.chess_k[p].toString() + QLatin1Char('/') + r.chess_s[p].toString();
                    }
                    c << r.total_k.toString() + QLatin1Char('/') + r.total_s.toString()
                      << QString::number(r.formatline);
                }
            }
            out += c.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
        return out.toStdString();
    }
    // The figures of a statement in short: per row its item (or "=" for a total), its account
    // with `withSch`, the start, receipts, issues and end as quantity/amount.
    static std::string summary(const InventoryStatement& st, bool withSch = false) {
        auto n = [](const QString& v) {
            QString t = v;
            if (t.contains(QLatin1Char('.'))) {
                while (t.endsWith(QLatin1Char('0'))) {
                    t.chop(1);
                }
                if (t.endsWith(QLatin1Char('.'))) {
                    t.chop(1);
                }
            }
            return t;
        };
        QStringList out;
        for (const InventoryRow& r : st.rows) {
            if (r.isTotal() && st.view != 1) {
                continue;
            }
            QStringList c{r.isTotal() ? QStringLiteral("=") : r.immat};
            if (withSch) {
                c << r.sch;
            }
            for (const auto& [k, m] :
                 {std::pair{r.kolm_on, r.summ_on}, std::pair{r.kolm_d, r.summ_d},
                  std::pair{r.kolm_k, r.summ_k}, std::pair{r.kolm_ok, r.summ_ok}}) {
                c << n(k.toString()) + QLatin1Char('/') + n(m.toString());
            }
            out << c.join(QLatin1Char(' '));
        }
        return out.join(QStringLiteral("; ")).toStdString();
    }
    // What the edge cases add: a stored row of bags on 105 37; nails on 105 35 with their
    // stored row dated 1 February and a receipt of 15 January; a "20" line of an issue; an
    // amount without a quantity; paint moved from 105 34 onto 105 36.
    void edges() {
        fixture();
        balance({.kodmat = "105370000003", .sch = "105 37 000", .kolm = 1, .summ = 10});
        item({.kod = "105350000004", .sch = "105 35", .immat = "Гвозди"});
        balance({.kodmat = "105350000004",
                 .sch = "105 35 000",
                 .kolm = 10,
                 .summ = 50,
                 .on = QDate(2024, 2, 1)});
        line(operation(QDate(2024, 1, 15), "105 35 000", "302 34 730", 5),
             {.oper = "20", .kodmat = "105350000004", .kolm = 1, .summ = 5});
        line(operation(QDate(2024, 2, 12), "401 20 272", "105 34 000", 10),
             {.oper = "20", .kodmat = "105340000001", .kolm = 1, .summ = 10});
        line(operation(QDate(2024, 2, 14), "105 34 000", "302 34 730", 7),
             {.oper = "20", .kodmat = "105340000001", .kolm = 0, .summ = 7});
        const auto shift = operation(QDate(2024, 2, 18), "105 36 000", "105 34 000", 25);
        for (const char* oper : {"30", "20"}) {
            line(shift, {.oper = oper,
                         .kodmat = "105360000002",
                         .kolm = 1,
                         .summ = 25,
                         .kodxr = "02",
                         .kodmol = "003"});
        }
    }
    void named(const QString& kod, const QString& edizm) {
        ASSERT_TRUE(db->exec(u"UPDATE materspr SET edizm = ? WHERE kod = ?", {edizm, kod}));
    }

    // Two places: "01" Склад А with Иванов (001) and Петров (002), "02" Склад Б with another
    // Иванов (003). Paper: 10 for 100.00 at 1 January, +5 on 10 January, -3 on 20 February,
    // 2 moved from Иванов to Петров on 25 February. Paint: 4 kg for 100.00 received on
    // 15 February at Склад Б. Bags of own making on 105 37: 6 made (left out: with an account
    // outside 105), 2 moved onto 105 36 as paint's kind (only the 105 36 side counts).
    void fixture() {
        const auto a = place(1, "01", "Склад А");
        person(a, "001", "Иванов");
        person(a, "002", "Петров");
        const auto b = place(1, "02", "Склад Б");
        person(b, "003", "Иванов");
        item({.kod = "105340000001", .sch = "105 34", .immat = "Бумага"});
        named("105340000001", "пач");
        item({.kod = "105360000002", .sch = "105 36", .immat = "Краска"});
        named("105360000002", "кг");
        item({.kod = "105370000003", .sch = "105 37", .immat = "Мешки"});
        balance({.kodmat = "105340000001", .sch = "105 34 000", .kolm = 10, .summ = 100});
        line(operation(QDate(2024, 1, 10), "105 34 000", "302 34 730", 50),
             {.oper = "20", .kodmat = "105340000001", .kolm = 5, .summ = 50});
        line(operation(QDate(2024, 2, 20), "401 20 272", "105 34 000", 30),
             {.oper = "30", .kodmat = "105340000001", .kolm = 3, .summ = 30});
        const auto move = operation(QDate(2024, 2, 25), "105 34 000", "105 34 000", 20, "90");
        line(move, {.oper = "30", .kodmat = "105340000001", .kolm = 2, .summ = 20});
        line(move,
             {.oper = "20", .kodmat = "105340000001", .kolm = 2, .summ = 20, .kodmol = "002"});
        line(operation(QDate(2024, 2, 15), "105 36 000", "302 34 730", 100),
             {.oper = "20",
              .kodmat = "105360000002",
              .kolm = 4,
              .summ = 100,
              .kodxr = "02",
              .kodmol = "003"});
        line(operation(QDate(2024, 2, 5), "105 37 000", "401 10 130", 60),
             {.oper = "20", .kodmat = "105370000003", .kolm = 6, .summ = 60});
        const auto own = operation(QDate(2024, 2, 7), "105 36 000", "105 37 000", 20);
        line(own, {.oper = "30", .kodmat = "105370000003", .kolm = 2, .summ = 20});
        line(own, {.oper = "20", .kodmat = "105370000003", .kolm = 2, .summ = 20});
    }
};

TEST_F(InventoryTest, TheWorkedExampleAddsUp) {
    const auto a = place(1, "01", "Склад А");
    person(a, "001", "Иванов");
    item({.kod = "105340000001", .sch = "105 34", .immat = "Бумага"});
    balance({.kodmat = "105340000001", .sch = "105 34 000", .kolm = 10, .summ = 100});
    line(operation(QDate(2024, 1, 10), "105 34 000", "302 34 730", 50),
         {.oper = "20", .kodmat = "105340000001", .kolm = 5, .summ = 50});
    line(operation(QDate(2024, 2, 20), "401 20 272", "105 34 000", 30),
         {.oper = "30", .kodmat = "105340000001", .kolm = 3, .summ = 30});
    const auto st = compute(filters(1));
    ASSERT_TRUE(st);
    EXPECT_EQ(listing(*st),
              "1|111|105340000001|Бумага||10.000/100.00/10.000000 15.000/150.00/10.000000 "
              "0.000/0.00/0.000000 3.000/30.00/10.000000 12.000/120.00/10.000000\n"
              "2|311||||0.000/100.00/0.000000 0.000/150.00/0.000000 0.000/0.00/0.000000 "
              "0.000/30.00/0.000000 0.000/120.00/0.000000\n");
}

// A month of paper at one place: receipts at prices of four decimals for quantities of three,
// issues at the average price, a move to another person and a return. The balances the line
// editor reads, the statement by persons and the card of the account give the same figures,
// and the issue of all that each person holds, at the average price, leaves no kopeck.
TEST_F(InventoryTest, BalancesStatementAndCardAgreeAndAFullIssueLeavesNothing) {
    const auto a = place(1, "01", "Склад А");
    person(a, "001", "Иванов");
    person(a, "002", "Петров");
    const QString kod = QStringLiteral("105340000001");
    item({.kod = kod, .sch = "105 34", .immat = "Бумага"});
    ASSERT_TRUE(db->exec(u"UPDATE materspr SET pruch = '2'"));
    balance({.kodmat = kod, .sch = "105 34 000", .kolm = 10, .summ = 100});
    shell::cls_Material material(*db, session->pub, session->oadm);
    const QString vidb = QStringLiteral("1");
    const QString place = QStringLiteral("01");
    auto onHand = [&](const QString& mol) {
        return material.GetPrihRashOnDate(QDate(2024, 2, 1), kod, place, mol, "105 34", vidb);
    };
    auto atAverage = [&](QDate on, const QString& mol, Quantity q) {
        return material.CalcCenaSr("30", false, on, kod, vidb, place, mol).times(q);
    };
    auto receive = [&](QDate on, Quantity q, Money s, const char* schk) {
        line(operation(on, "105 34 340", schk, s.toStored()),
             {.oper = "20", .kodmat = kod, .kolm = q.toStored(), .summ = s.toStored()});
    };
    auto issue = [&](QDate on, const QString& mol, Quantity q) {
        const Money s = atAverage(on, mol, q);
        line(operation(on, "401 20 272", "105 34 440", s.toStored()), {.oper = "30",
                                                                       .kodmat = kod,
                                                                       .kolm = q.toStored(),
                                                                       .summ = s.toStored(),
                                                                       .kodmol = mol});
    };
    // 1.250 at 12.3456 and 2.333 at 7.1234.
    receive(QDate(2024, 1, 10), Quantity::fromUnits(1250), Money::fromUnits(1543), "302 34 730");
    receive(QDate(2024, 1, 12), Quantity::fromUnits(2333), Money::fromUnits(1662), "302 34 730");
    issue(QDate(2024, 1, 15), "001", Quantity::fromUnits(3500));
    const Quantity moved = Quantity::fromWhole(4);
    const Money movedSum = atAverage(QDate(2024, 1, 20), "001", moved);
    const auto move = operation(QDate(2024, 1, 20), "105 34 340", "105 34 440", 0, "90");
    line(move,
         {.oper = "20", .kodmat = kod, .kolm = 4, .summ = movedSum.toStored(), .kodmol = "002"});
    line(move, {.oper = "30", .kodmat = kod, .kolm = 4, .summ = movedSum.toStored()});
    receive(QDate(2024, 1, 22), Quantity::fromUnits(500), Money::fromWhole(5), "401 20 272");

    const shell::cls_Material::Balance first = onHand("001"), second = onHand("002");
    EXPECT_EQ(first.kolm, Quantity::fromUnits(6583));
    EXPECT_EQ(second, (shell::cls_Material::Balance{moved, movedSum}));
    InventoryFilters f = filters(3);
    f.from = QDate(2024, 1, 1);
    f.to = QDate(2024, 1, 31);
    auto st = compute(f);
    ASSERT_TRUE(st);
    std::map<QString, shell::cls_Material::Balance> byPerson;
    for (const InventoryRow& r : st->rows) {
        if (!r.isTotal()) {
            byPerson[r.kodmol.trimmed()] = {r.kolm_ok, r.summ_ok};
        }
    }
    EXPECT_EQ(byPerson["001"], first);
    EXPECT_EQ(byPerson["002"], second);
    CardFilter cf;
    cf.from = f.from;
    cf.to = f.to;
    cf.sch = QStringLiteral("105 34 000");
    cf.vidbs = {vidb};
    auto card = computeCardMatSch(*db, 1, 2024, QDate(2024, 1, 1), QDate(2024, 1, 1), cf);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Q1, first.kolm + second.kolm);
    EXPECT_EQ(card->M1, first.summ + second.summ);

    issue(QDate(2024, 1, 25), "001", first.kolm);
    issue(QDate(2024, 1, 25), "002", second.kolm);
    for (const char* mol : {"001", "002"}) {
        EXPECT_EQ(onHand(mol), shell::cls_Material::Balance{}) << mol;
    }
    st = compute(f);
    ASSERT_TRUE(st);
    ASSERT_FALSE(st->rows.empty());
    EXPECT_TRUE(st->rows.back().summ_ok.isZero());
    card = computeCardMatSch(*db, 1, 2024, QDate(2024, 1, 1), QDate(2024, 1, 1), cf);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->Q1.isZero());
    EXPECT_TRUE(card->M1.isZero());
}

TEST_F(InventoryTest, GoldenViews) {
    fixture();
    const auto v1 = compute(filters(1));
    ASSERT_TRUE(v1);
    EXPECT_EQ(
        listing(*v1),
        R"(1|111|105340000001|Бумага|пач|10.000/100.00/10.000000 15.000/150.00/10.000000 0.000/0.00/0.000000 3.000/30.00/10.000000 12.000/120.00/10.000000
2|111|105360000002|Краска|кг|0.000/0.00/0.000000 0.000/0.00/0.000000 4.000/100.00/25.000000 0.000/0.00/0.000000 4.000/100.00/25.000000
3|111|105370000003|Мешки||0.000/0.00/0.000000 0.000/0.00/0.000000 2.000/20.00/10.000000 0.000/0.00/0.000000 2.000/20.00/10.000000
4|311||||0.000/100.00/0.000000 0.000/150.00/0.000000 0.000/120.00/0.000000 0.000/30.00/0.000000 0.000/240.00/0.000000
)");
    const auto v2 = compute(filters(2));
    ASSERT_TRUE(v2);
    EXPECT_EQ(
        listing(*v2),
        "1|111|2|105340000001|2024-02-20|43|401 20 272|105 34 000|01001|0.000/0.00/0.000000 "
        "0.000/0.00/0.000000 0.000/0.00/0.000000 3.000/30.00/10.000000 "
        "0.000/0.00/0.000000\n2|111|3|105340000001|2024-02-25|90|105 34 000|105 34 "
        "000|01001|0.000/0.00/0.000000 0.000/0.00/0.000000 0.000/0.00/0.000000 "
        "2.000/20.00/10.000000 0.000/0.00/0.000000\n3|111|3|105340000001|2024-02-25|90|105 34 "
        "000|105 34 000|01002|0.000/0.00/0.000000 0.000/0.00/0.000000 2.000/20.00/10.000000 "
        "0.000/0.00/0.000000 0.000/0.00/0.000000\n4|111|4|105360000002|2024-02-15|43|105 36 "
        "000|302 34 730|02003|0.000/0.00/0.000000 0.000/0.00/0.000000 4.000/100.00/25.000000 "
        "0.000/0.00/0.000000 0.000/0.00/0.000000\n5|111|6|105370000003|2024-02-07|43|105 36 "
        "000|105 37 000|01001|0.000/0.00/0.000000 0.000/0.00/0.000000 2.000/20.00/10.000000 "
        "0.000/0.00/0.000000 0.000/0.00/0.000000\n6|311|0|||||||0.000/0.00/0.000000 "
        "0.000/0.00/0.000000 0.000/140.00/0.000000 0.000/50.00/0.000000 0.000/0.00/0.000000\n");
    const auto v3 = compute(filters(3));
    ASSERT_TRUE(v3);
    EXPECT_EQ(
        listing(*v3),
        R"(1|111|Склад А|Иванов|105340000001|Бумага|105 34|1|10.000/100.00/10.000000 15.000/150.00/10.000000 0.000/0.00/0.000000 5.000/50.00/10.000000 10.000/100.00/10.000000
2|111|||105370000003|Мешки|105 36|1|0.000/0.00/0.000000 0.000/0.00/0.000000 2.000/20.00/10.000000 0.000/0.00/0.000000 2.000/20.00/10.000000
3|113||      Итого по Иванов|||||0.000/100.00/0.000000 0.000/150.00/0.000000 0.000/20.00/0.000000 0.000/50.00/0.000000 0.000/120.00/0.000000
4|111||Петров|105340000001|Бумага|105 34|1|0.000/0.00/0.000000 0.000/0.00/0.000000 2.000/20.00/10.000000 0.000/0.00/0.000000 2.000/20.00/10.000000
5|113||      Итого по Петров|||||0.000/0.00/0.000000 0.000/0.00/0.000000 0.000/20.00/0.000000 0.000/0.00/0.000000 0.000/20.00/0.000000
6|133|      Итого по Склад А||||||0.000/100.00/0.000000 0.000/150.00/0.000000 0.000/40.00/0.000000 0.000/50.00/0.000000 0.000/140.00/0.000000
7|111|Склад Б|Иванов|105360000002|Краска|105 36|1|0.000/0.00/0.000000 0.000/0.00/0.000000 4.000/100.00/25.000000 0.000/0.00/0.000000 4.000/100.00/25.000000
8|113||      Итого по Иванов|||||0.000/0.00/0.000000 0.000/0.00/0.000000 0.000/100.00/0.000000 0.000/0.00/0.000000 0.000/100.00/0.000000
9|133|      Итого по Склад Б||||||0.000/0.00/0.000000 0.000/0.00/0.000000 0.000/100.00/0.000000 0.000/0.00/0.000000 0.000/100.00/0.000000
10|312|||||||0.000/100.00/0.000000 0.000/150.00/0.000000 0.000/140.00/0.000000 0.000/50.00/0.000000 0.000/240.00/0.000000
)");
    const auto v4 = compute(filters(4));
    ASSERT_TRUE(v4);
    EXPECT_EQ(
        listing(*v4),
        R"(1|111|Иванов|105340000001|Бумага|1|10.000/100.00/10.000000 15.000/150.00/10.000000 0.000/0.00/0.000000 5.000/50.00/10.000000 10.000/100.00/10.000000
2|111||105360000002|Краска|1|0.000/0.00/0.000000 0.000/0.00/0.000000 4.000/100.00/25.000000 0.000/0.00/0.000000 4.000/100.00/25.000000
3|111||105370000003|Мешки|1|0.000/0.00/0.000000 0.000/0.00/0.000000 2.000/20.00/10.000000 0.000/0.00/0.000000 2.000/20.00/10.000000
4|113|      Итого по Иванов||||0.000/100.00/0.000000 0.000/150.00/0.000000 0.000/120.00/0.000000 0.000/50.00/0.000000 0.000/220.00/0.000000
5|111|Петров|105340000001|Бумага|1|0.000/0.00/0.000000 0.000/0.00/0.000000 2.000/20.00/10.000000 0.000/0.00/0.000000 2.000/20.00/10.000000
6|113|      Итого по Петров||||0.000/0.00/0.000000 0.000/0.00/0.000000 0.000/20.00/0.000000 0.000/0.00/0.000000 0.000/20.00/0.000000
7|312|||||0.000/100.00/0.000000 0.000/150.00/0.000000 0.000/140.00/0.000000 0.000/50.00/0.000000 0.000/240.00/0.000000
)");
    const auto v5 = compute(filters(5));
    ASSERT_TRUE(v5);
    EXPECT_EQ(listing(*v5),
              R"(1|111|105340000001|Бумага|10.000/100.00|2.000/20.00|0.000/0.00|12.000/120.00|0
2|111|105360000002|Краска|0.000/0.00|0.000/0.00|4.000/100.00|4.000/100.00|0
3|111|105370000003|Мешки|2.000/20.00|0.000/0.00|0.000/0.00|2.000/20.00|0
4|322||ИТОГО:   |0.000/120.00|0.000/20.00|0.000/100.00|0.000/240.00|2
)");
    QStringList columns;
    for (const ChessColumn& c : v5->arr_for_shahmatka) {
        columns << QStringList{c.stem, c.kodxr, c.imxr, c.kodmol, c.immol}.join(QLatin1Char(','));
    }
    EXPECT_EQ(columns.join(QLatin1Char(';')).toStdString(),
              "F_001,01,Склад А,001,Иванов;F_002,01,Склад А,002,Петров;F_003,02,Склад "
              "Б,003,Иванов;Total,,Итого,,");
}

TEST_F(InventoryTest, EdgeCases) {
    edges();
    struct Case {
        const char* name;
        std::function<void(InventoryFilters&)> set;
        std::string expected;
        bool withSch = false;
        QDate from = QDate(2024, 2, 1);
    };
    const Case cases[] = {
        {"no account: 105 37 outside 105 and its stored rows left out, only the other side of "
         "105 36/105 37; a 20 line of an issue counts nothing; an amount alone",
         [](InventoryFilters&) {},
         "Бумага 15/150 0/7 3/30 12/127; Гвозди 1/5 0/0 0/0 1/5; Краска 0/0 5/125 1/25 4/100; "
         "Мешки 0/0 2/20 0/0 2/20; = 0/155 0/152 0/55 0/252"},
        {"105 37 chosen: its sides alone, with accounts outside 105",
         [](InventoryFilters& f) { f.account = QStringLiteral("105 37 000"); },
         "Мешки 1/10 6/60 2/20 5/50; = 0/10 0/60 0/20 0/50"},
        {"a sub-account with its stored row on 1 February starts there",
         [](InventoryFilters& f) { f.account = QStringLiteral("105 35 000"); },
         "Гвозди 10/50 0/0 0/0 10/50; = 0/50 0/0 0/0 0/50"},
        {"a group keeps the parameter's balance date",
         [](InventoryFilters& f) { f.account = QStringLiteral("105 30 000"); },
         "Бумага 15/150 0/7 3/30 12/127; Гвозди 1/5 0/0 0/0 1/5; Краска 0/0 5/125 1/25 4/100; "
         "Мешки 0/0 2/20 0/0 2/20; = 0/155 0/152 0/55 0/252"},
        {"two sub-accounts in one operation: both lines, each on its account",
         [](InventoryFilters& f) {
             f.view = 3;
             f.account = QStringLiteral("105 36 000");
         },
         "Мешки 105 36 0/0 2/20 0/0 2/20; Краска 105 34 0/0 0/0 1/25 -1/-25; "
         "Краска 105 36 0/0 5/125 0/0 5/125",
         true},
        {"an unknown place leaves no line",
         [](InventoryFilters& f) { f.place = QStringLiteral("99"); }, ""},
        {"a period before the balance date adds up",
         [](InventoryFilters& f) { f.account = QStringLiteral("105 35 000"); },
         "Гвозди 9/45 1/5 0/0 10/50; = 0/45 0/5 0/0 0/50", false, QDate(2024, 1, 10)},
        {"a place without a person takes the internal moves",
         [](InventoryFilters& f) { f.place = QStringLiteral("01"); },
         "Бумага 15/150 2/27 5/50 12/127; Гвозди 1/5 0/0 0/0 1/5; Мешки 0/0 2/20 0/0 2/20; "
         "= 0/155 0/47 0/50 0/152"},
        {"a place without a person and the box leaves them out",
         [](InventoryFilters& f) {
             f.place = QStringLiteral("01");
             f.noInternalMoves = true;
         },
         "Бумага 15/150 0/7 3/30 12/127; Гвозди 1/5 0/0 0/0 1/5; Мешки 0/0 2/20 0/0 2/20; "
         "= 0/155 0/27 0/30 0/152"},
        {"a person takes them whatever the box",
         [](InventoryFilters& f) {
             f.place = QStringLiteral("01");
             f.person = QStringLiteral("001");
             f.noInternalMoves = true;
         },
         "Бумага 15/150 0/7 5/50 10/107; Гвозди 1/5 0/0 0/0 1/5; Мешки 0/0 2/20 0/0 2/20; "
         "= 0/155 0/27 0/50 0/132"},
        {"all items: an empty statement keeps its zero total",
         [](InventoryFilters& f) {
             f.place = QStringLiteral("99");
             f.allMat = true;
         },
         "= 0/0 0/0 0/0 0/0"},
        {"a value holding a quote is bound",
         [](InventoryFilters& f) { f.item = QStringLiteral("105'34 OR 1=1"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InventoryFilters f = filters(1);
        f.from = c.from;
        c.set(f);
        const auto st = compute(f);
        ASSERT_TRUE(st);
        EXPECT_EQ(summary(*st, c.withSch), c.expected);
    }
}

TEST_F(InventoryTest, PricesAndTheLinesKinds) {
    edges();
    const auto st = compute(filters(1));
    ASSERT_TRUE(st);
    const InventoryRow& paper = st->rows.front();
    ASSERT_EQ(paper.immat, QStringLiteral("Бумага"));
    // An amount at quantity 0 is its own price; a price is the quotient, unrounded.
    EXPECT_EQ(paper.cena_d, Price::fromWhole(7));
    EXPECT_EQ(paper.cena_ok.toString(), QStringLiteral("10.583333"));
    EXPECT_TRUE(st->rows.back().cena_ok.isZero());
    // The line set holds each line of kinds 1 to 3 and each stored row once per kind it
    // belongs to, numbered apart.
    const auto s = selectInventories(*db, filters(1), 1, 2024, QDate(2024, 1, 1));
    ASSERT_TRUE(s);
    std::map<int, int> kinds;
    std::set<std::int64_t> ids;
    ASSERT_TRUE(readInventoryLines(*db, 1, *s, [&](const InventoryLine& l) {
        ++kinds[l.gr];
        ids.insert(l.tmp_id);
        if (l.gr == 4) {
            EXPECT_EQ(l.soder, QStringLiteral("остатки"));
            EXPECT_EQ(l.id, 0);
        }
    }));
    EXPECT_EQ(kinds, (std::map<int, int>{{1, 2}, {2, 8}, {3, 10}, {4, 1}}));
    int all = 0;
    for (const auto& [k, n] : kinds) {
        all += n;
    }
    EXPECT_EQ(int(ids.size()), all);
}

TEST_F(InventoryTest, TheChessboardWantsAPair) {
    fixture();
    InventoryFilters f = filters(5);
    f.place = QStringLiteral("99");
    EXPECT_FALSE(compute(f));
}

class InventoryFormTest : public InventoryTest {
protected:
    test::ScriptedAnswers answers;
};

TEST_F(InventoryFormTest, TheApplyStep) {
    fixture();
    form_card_simpleobor_new form(*session);
    // The chessboard wants one budget kind; an empty list of kinds is refused; nothing shown.
    InventoryFilters chess = filters(5);
    chess.kind.clear();
    answers.expect(QStringLiteral("Шахматная ведомость считается только по определенному бюджету"));
    EXPECT_FALSE(form.lblSelect(chess));
    InventoryFilters none = filters(1);
    none.kinds.clear();
    answers.expect(QStringLiteral("Список видов бюджета пуст"));
    EXPECT_FALSE(form.lblSelect(none));
    EXPECT_EQ(form.save_kodvar(), 0);
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[0].caption, QStringLiteral(" Информация"));
    EXPECT_EQ(answers.shown()[0].flags & 0xF0, ui::kIconInformation);

    // The totals-only toggle in view 3 holds across a recomputation.
    form.setTotalsOnly(true);
    ASSERT_TRUE(form.lblSelect(filters(3)));
    ASSERT_TRUE(form.lblSelect(filters(3)));
    EXPECT_TRUE(form.gridReset());
    const auto cursor = db->query(
        QStringLiteral("SELECT immol_str, summ_ok, cena_ok, fl_sel FROM %1 WHERE c_tab = 1")
            .arg(form.cNameCursor()));
    ASSERT_TRUE(cursor);
    ASSERT_EQ(cursor->size(), 1);
    EXPECT_EQ((*cursor)[0][0].text(), QStringLiteral("Иванов"));
    EXPECT_EQ((*cursor)[0][1].money(), Money::fromWhole(100));
    EXPECT_EQ((*cursor)[0][2].fixed<6>(), Price::fromWhole(10));
    std::vector<int> kinds;
    for (const InventoryRow* r : form.shownRows()) {
        kinds.push_back(r->gr2 * 10 + r->gr3);
    }
    EXPECT_EQ(kinds, (std::vector<int>{13, 13, 33, 13, 33}));
    ASSERT_TRUE(form.totalsFilter());
    EXPECT_FALSE(form.totalsFilter()->isEmpty());
    // The conditions kept are bound, the dates among their values.
    EXPECT_TRUE(form.save_where2().sql.contains(QStringLiteral("d.datdok >= ?")));
    EXPECT_FALSE(form.save_where2().sql.contains(QStringLiteral("2024")));

    // A chessboard with pairs keeps its list; one without leaves the last statement shown.
    ASSERT_TRUE(form.lblSelect(filters(5)));
    EXPECT_EQ(form.arr_for_shahmatka().size(), 4u);
    // The cursor holds the chessboard's columns in the list's order.
    const auto board =
        db->query(QStringLiteral("SELECT * FROM %1 ORDER BY c_tab").arg(form.cNameCursor()));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->columns.join(QLatin1Char(',')),
              QStringLiteral("c_tab,gr,gr2,gr3,kodmat,immat,kolm_d,summ_d,F_001_k,F_001_s,F_002_k,"
                             "F_002_s,F_003_k,F_003_s,Total_k,Total_s,fl_sel,formatline"));
    ASSERT_EQ(board->size(), 4);
    EXPECT_EQ((*board)[3][15].money(), Money::fromWhole(240));
    EXPECT_EQ(form.columns()->headerHeight, 60);
    InventoryFilters empty = filters(5);
    empty.place = QStringLiteral("99");
    EXPECT_FALSE(form.lblSelect(empty));
    EXPECT_EQ(form.save_kodvar(), 5);
    EXPECT_EQ(form.statement()->rows.size(), 4u);
    for (const db::Value& v : form.save_where2().args) {
        EXPECT_NE(v.text(), QStringLiteral("99"));  // the conditions of the statement shown
    }
    ASSERT_TRUE(form.lblSelect(filters(1), true));
    EXPECT_FALSE(form.gridReset());
    EXPECT_TRUE(form.totalsFilter() && form.totalsFilter()->isEmpty());
}

// The turn of the year as the accountant meets it: the year computed to 31 December in
// view 3, its balances carried to 1 January, the new year opened. Every place, person, item,
// kind and account opens the new year on what it closed the old one with, documents of
// 31 December and of 1 January fall into their own years, December asked for from January
// gives the old year's figures, and the line editor of the new year finds the same balance.
TEST_F(InventoryFormTest, TheNewYearOpensOnWhatTheOldOneClosedWith) {
    fixture();
    line(operation(QDate(2024, 12, 31), "105 34 000", "302 34 730", 40),
         {.oper = "20", .kodmat = "105340000001", .kolm = 4, .summ = 40, .kodmol = "002"});
    line(operation(QDate(2024, 12, 31), "401 20 272", "105 36 000", 25), {.oper = "30",
                                                                          .kodmat = "105360000002",
                                                                          .kolm = 1,
                                                                          .summ = 25,
                                                                          .kodxr = "02",
                                                                          .kodmol = "003"});
    const auto january = operation(QDate(2025, 1, 1), "401 20 272", "105 34 000", 10);
    line(january, {.oper = "30", .kodmat = "105340000001", .kolm = 1, .summ = 10});

    using Key = std::tuple<QString, QString, QString, QString, QString>;
    using Figure = std::pair<Quantity, Money>;
    const auto keyOf = [](const InventoryRow& r) {
        return Key{r.kodxr.trimmed(), r.kodmol.trimmed(), r.kodmat.trimmed(), r.vidb.trimmed(),
                   r.sch.trimmed().left(6)};
    };
    const auto figures = [&](const InventoryStatement& st, bool closing) {
        std::map<Key, Figure> out;
        for (const InventoryRow& r : st.rows) {
            if (!r.isTotal() && !r.kodmat.trimmed().isEmpty()) {
                out[keyOf(r)] =
                    closing ? Figure{r.kolm_ok, r.summ_ok} : Figure{r.kolm_on, r.summ_on};
            }
        }
        return out;
    };
    InventoryFilters year = filters(3);
    year.from = QDate(2024, 1, 1);
    year.to = QDate(2024, 12, 31);
    InventoryFilters december = year;
    december.from = QDate(2024, 12, 1);

    session->odate.SetCurDate(QDate(2024, 12, 31));
    session->odate.SetDate();
    form_card_simpleobor_new form(*session);
    ASSERT_TRUE(form.lblSelect(december));
    const std::map<Key, Figure> decemberOpens = figures(*form.statement(), false);
    ASSERT_TRUE(form.lblSelect(year));
    const std::map<Key, Figure> closed = figures(*form.statement(), true);
    ASSERT_FALSE(closed.empty());
    StatementScope scope;
    scope.kinds = year.kinds;
    scope.from = year.from;
    scope.to = year.to;
    for (const InventoryRow& r : form.statement()->rows) {
        StatementRow row;
        row.gr3 = r.gr3;
        row.kodxr = r.kodxr.trimmed();
        row.kodmol = r.kodmol.trimmed();
        row.kodmat = r.kodmat.trimmed();
        row.vidb = r.vidb.trimmed();
        row.sch = r.sch.trimmed();
        row.kolm_ok = r.kolm_ok;
        row.summ_ok = r.summ_ok;
        scope.rows.push_back(row);
    }
    answers.expect(
        QStringLiteral("Остатки по выбранным параметрам перенесены на 01.01 "
                       "следующего года."));
    ASSERT_TRUE(InventoryOperations(*session).run(QStringLiteral("12"), scope));
    // A second run doubles nothing.
    answers.expect(QStringLiteral("по выбранным параметрам на 01.01.25 уже присутствуют"));
    EXPECT_FALSE(InventoryOperations(*session).run(QStringLiteral("12"), scope));

    // The old year, computed again, is as it was.
    ASSERT_TRUE(form.lblSelect(year));
    EXPECT_EQ(figures(*form.statement(), true), closed);

    session->odate.SetCurDate(QDate(2025, 1, 1));
    session->odate.SetDate();
    ASSERT_EQ(session->pub.m_year, 2025);
    form_card_simpleobor_new next(*session);
    InventoryFilters opening = filters(3);
    opening.from = QDate(2025, 1, 1);
    opening.to = QDate(2025, 1, 31);
    ASSERT_TRUE(next.lblSelect(opening));
    std::map<Key, Figure> opened = figures(*next.statement(), false);
    for (auto it = opened.begin(); it != opened.end();) {
        it = it->second == Figure{} ? opened.erase(it) : std::next(it);
    }
    std::map<Key, Figure> expected;
    for (const auto& [key, figure] : closed) {
        if (figure != Figure{}) {
            expected[key] = figure;
        }
    }
    EXPECT_EQ(opened, expected);
    // The issue of 1 January is the new year's, after its opening.
    const Key paper{"01", "001", "105340000001", "1", "105 34"};
    for (const InventoryRow& r : next.statement()->rows) {
        if (!r.isTotal() && keyOf(r) == paper) {
            EXPECT_EQ(r.kolm_k, Quantity::fromWhole(1));
            EXPECT_EQ(r.kolm_ok, closed.at(paper).first - Quantity::fromWhole(1));
        }
    }
    const std::map<Key, Figure> januaryCloses = figures(*next.statement(), true);
    // December from January: the old year's closing and December's opening.
    ASSERT_TRUE(next.lblSelect(december));
    EXPECT_EQ(figures(*next.statement(), true), closed);
    EXPECT_EQ(figures(*next.statement(), false), decemberOpens);
    // A period over the turn opens on December's opening and closes on January's closing.
    InventoryFilters turn = december;
    turn.to = opening.to;
    ASSERT_TRUE(next.lblSelect(turn));
    EXPECT_EQ(figures(*next.statement(), false), decemberOpens);
    EXPECT_EQ(figures(*next.statement(), true), januaryCloses);
    // What the line editor of the new year finds on hand.
    shell::cls_Material material(*db, session->pub, session->oadm);
    for (const auto& [key, figure] : expected) {
        const auto& [kodxr, kodmol, kodmat, vidb, sch] = key;
        const shell::cls_Material::Balance onHand =
            material.GetPrihRashOnDate(QDate(2025, 1, 1), kodmat, kodxr, kodmol, sch, vidb);
        EXPECT_EQ(onHand, (shell::cls_Material::Balance{figure.first, figure.second}))
            << kodxr.toStdString() << "/" << kodmol.toStdString() << " " << kodmat.toStdString();
    }
}

TEST_F(InventoryFormTest, TheWindowsRules) {
    fixture();
    form_card_simpleobor_new form(*session);
    // The view list and a stored view of 5.
    EXPECT_EQ(form_card_simpleobor_new::viewList().size(), 5);
    EXPECT_EQ(form_card_simpleobor_new::viewList()[4], QStringLiteral(" Шахматка"));
    EXPECT_EQ(form_card_simpleobor_new::storedView(QStringLiteral("5")), 5);
    EXPECT_EQ(form_card_simpleobor_new::storedView(QStringLiteral("9")), 3);
    // The person box and the internal-moves box.
    EXPECT_FALSE(form_card_simpleobor_new::personEnabled(QString()));
    EXPECT_TRUE(form_card_simpleobor_new::personEnabled(QStringLiteral("01")));
    EXPECT_TRUE(form_card_simpleobor_new::view_fl_no_per(1, true, false));
    EXPECT_FALSE(form_card_simpleobor_new::view_fl_no_per(1, true, true));
    EXPECT_FALSE(form_card_simpleobor_new::view_fl_no_per(2, true, false));
    EXPECT_FALSE(form_card_simpleobor_new::view_fl_no_per(1, false, false));
    // The item picker: 105 for no account and a synthetic one, bound.
    const db::SqlCondition all = form.itemPickerCondition(QString());
    EXPECT_EQ(all.args.back().text(), QStringLiteral("105"));
    EXPECT_EQ(form.itemPickerCondition(QStringLiteral("105 00 000")).args.back().text(),
              QStringLiteral("105"));

    // The period's month bounds move to the working month; other dates stay.
    const QDate today = session->odate.GetDate();
    const QDate first(today.year(), today.month(), 1);
    const int year = session->pub.m_year;
    session->pub.m_year = today.year();
    // Months other than the working one (January, or December when it is January).
    const int other = today.month() == 1 ? 12 : 1;
    QDate from(today.year(), other, 1);
    QDate to = from.addMonths(1).addDays(-1);
    form.orgrefresh(from, to);
    EXPECT_EQ(from, first);
    EXPECT_EQ(to, first.addMonths(1).addDays(-1));
    QDate lastYear(today.year() - 1, 1, 1);
    QDate lastYearTo(today.year() - 1, 1, 31);
    form.orgrefresh(lastYear, lastYearTo);
    EXPECT_EQ(lastYear, QDate(today.year() - 1, 1, 1));
    QDate inner(today.year(), 1, 5);
    QDate innerTo(today.year(), 3, 20);
    form.orgrefresh(inner, innerTo);
    EXPECT_EQ(inner, QDate(today.year(), 1, 5));
    EXPECT_EQ(innerTo, QDate(today.year(), 3, 20));
    session->pub.m_year = year;

    // The item card: nothing on a total row; the row found again by item, place and person in
    // view 3, by item alone in view 4.
    ASSERT_TRUE(form.lblSelect(filters(3)));
    const InventoryStatement v3 = *form.statement();
    EXPECT_FALSE(form_card_simpleobor_new::cardRow(v3, v3.rows[2]));
    EXPECT_EQ(form_card_simpleobor_new::cardRow(v3, v3.rows[3]), 3);  // paper of Петров
    ASSERT_TRUE(form.lblSelect(filters(4)));
    const InventoryStatement v4 = *form.statement();
    InventoryRow petrov = v4.rows[4];
    ASSERT_EQ(petrov.immol_str, QStringLiteral("Петров"));
    EXPECT_EQ(form_card_simpleobor_new::cardRow(v4, petrov), 0);  // the first paper row
}

}  // namespace
}  // namespace vorn::materials::inventories
