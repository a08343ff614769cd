// The drill-down of the inventories statement: which lines each cell of each view lists, and
// the row it finds again after the statement is computed anew.

#include "material_fixture.h"
#include "materials/inventories/form_card_simpleobor_new.h"
#include "support/testsupport.h"

#include <algorithm>

namespace vorn::materials::inventories {
namespace {

class Drilling : public test::MaterialDatabase {
protected:
    // Склад А (01) with Иванов (001) and О'Брайен (002), Склад Б (02) with another Иванов
    // (003). Each line has its own amount, by which the lists are told:
    // paper 50 received 10.01 and 30 issued 20.02 by 001, 22 received 16.02 by О'Брайен;
    // paint 100 received 15.02 at Склад Б; paper moved on 18.02 from 105 34 at 001 (11 out)
    // onto 105 36 at 003 (12 in).
    void SetUp() override {
        test::MaterialDatabase::SetUp();
        const auto a = place(1, "01", "Склад А");
        person(a, "001", "Иванов");
        person(a, "002", "О'Брайен");
        const auto b = place(1, "02", "Склад Б");
        person(b, "003", "Иванов");
        item({.kod = "105340000001", .sch = "105 34", .immat = "Бумага"});
        item({.kod = "105360000002", .sch = "105 36", .immat = "Краска"});
        balance({.kodmat = "105340000001", .sch = "105 34 000", .kolm = 10, .summ = 100});
        line(operation(QDate(2024, 1, 10), "105 34 000", "302 34 730", 50),
             {.oper = "20", .kodmat = "105340000001", .kolm = 5, .summ = 50});
        line(operation(QDate(2024, 2, 20), "401 20 272", "105 34 000", 30),
             {.oper = "30", .kodmat = "105340000001", .kolm = 3, .summ = 30});
        line(operation(QDate(2024, 2, 15), "105 36 000", "302 34 730", 100),
             {.oper = "20",
              .kodmat = "105360000002",
              .kolm = 4,
              .summ = 100,
              .kodxr = "02",
              .kodmol = "003"});
        receipt22 = operation(QDate(2024, 2, 16), "105 34 000", "302 34 730", 22);
        line(receipt22,
             {.oper = "20", .kodmat = "105340000001", .kolm = 2, .summ = 22, .kodmol = "002"});
        const auto shift = operation(QDate(2024, 2, 18), "105 36 000", "105 34 000", 12);
        line(shift, {.oper = "30", .kodmat = "105340000001", .kolm = 1, .summ = 11});
        line(shift, {.oper = "20",
                     .kodmat = "105340000001",
                     .kolm = 1,
                     .summ = 12,
                     .kodxr = "02",
                     .kodmol = "003"});
    }
    InventoryFilters filters(int view, const char* account = "") const {
        InventoryFilters f;
        f.view = view;
        f.from = QDate(2024, 2, 1);
        f.to = QDate(2024, 2, 29);
        f.kind = QStringLiteral("1");
        f.kinds = {QStringLiteral("1")};
        f.account = QString::fromUtf8(account);
        return f;
    }
    // The first row of the grid's copy that `where` picks, as a field reader.
    std::function<db::Value(const QString&)> row(const form_card_simpleobor_new& form,
                                                 const QString& where, const db::Args& args) {
        rows_ = db->query(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY c_tab LIMIT 1")
                              .arg(form.cNameCursor(), where),
                          args);
        EXPECT_TRUE(rows_ && rows_->size() == 1) << where.toStdString();
        return [this](const QString& name) {
            if (!rows_ || rows_->size() == 0) {
                return db::Value();
            }
            const int at = int(rows_->columns.indexOf(name));
            return at < 0 ? db::Value() : (*rows_)[0][at];
        };
    }
    // The amounts of the lines listed, in order, or "none" when the cell lists nothing.
    std::string list(const std::optional<form_card_simpleobor_new::Drill>& d) {
        if (!d) {
            return "none";
        }
        const auto lines = db->query(d->list.sql, d->list.args);
        EXPECT_TRUE(lines);
        if (!lines) {
            return "failed";
        }
        EXPECT_EQ(lines->columns.join(u','),
                  QStringLiteral("fl_def,id,datdok,koddok,numdok,kodmat,immat,kolm,summ,imop,"
                                 "kodxr,imxr,kodmol,immol,sumop,vidb,schd,schk,soder,podrazd,"
                                 "koran,koran2,koran3,meanstype"));
        std::vector<int> amounts;
        for (int i = 0; i < lines->size(); ++i) {
            amounts.push_back(int((*lines)[i][8].money().toString().toDouble()));
        }
        std::sort(amounts.begin(), amounts.end());
        QStringList out;
        for (int a : amounts) {
            out << QString::number(a);
        }
        return out.join(u',').toStdString();
    }
    // The c_tab of the first row that the drill's conditions find in the grid's copy.
    int refound(const form_card_simpleobor_new& form, const grids::GridCondition& c) {
        db::Args args;
        const QString where = c.sql(args);
        const auto r = db->query(QStringLiteral("SELECT c_tab FROM %1 WHERE %2 ORDER BY c_tab")
                                     .arg(form.cNameCursor(), where),
                                 args);
        return r && r->size() > 0 ? int((*r)[0][0].integer()) : -1;
    }

    std::int64_t receipt22 = 0;
    std::optional<db::Rows> rows_;
    test::ScriptedAnswers answers;
};

TEST_F(Drilling, ByViewRowAndColumn) {
    struct Case {
        int view;
        const char* account;
        const char* row;  // over the grid's copy
        int position;     // the grid column of the cell's description row
        const char* lines;
    } cases[] = {
        // The simple view: the balance at the period begin, receipts, issues, the end.
        {1, "", "kodmat = '105340000001'", 20, "50"},
        {1, "", "kodmat = '105340000001'", 22, "50"},
        {1, "", "kodmat = '105340000001'", 24, "12,22"},
        {1, "", "kodmat = '105340000001'", 27, "11,30"},
        {1, "", "kodmat = '105340000001'", 31, "11,12,22,30,50"},
        {1, "", "kodmat = '105340000001'", 18, "none"},  // the block at the balance date
        {1, "", "kodmat = '105340000001'", 2, "none"},
        {1, "", "kodmat = '105340000001'", 32, "none"},
        {1, "", "gr = 3", 31, "none"},  // the grand total
        // One analytic account narrows receipts to its debits and issues to its credits; a
        // group of accounts does not.
        {1, "105 34 000", "kodmat = '105340000001'", 24, "22"},
        {1, "105 34 000", "kodmat = '105340000001'", 27, "11,30"},
        {1, "105 30 000", "kodmat = '105340000001'", 24, "12,22"},
        // By documents: only the six turnover columns, into the row's operation.
        {2, "", "kodmol = '002'", 26, "22"},
        {2, "", "kodmol = '002'", 31, "22"},
        {2, "", "kodmol = '002'", 25, "none"},
        {2, "", "kodmol = '002'", 32, "none"},
        // By place, person and item: a person's and a place's subtotal, an item row.
        {3, "", "gr3 = 3 AND gr2 <> 3 AND kodxr = '01' AND kodmol = '001'", 31, "11,30,50"},
        {3, "", "gr3 = 3 AND gr2 = 3 AND kodxr = '01'", 31, "11,22,30,50"},
        {3, "", "gr3 = 1 AND kodxr = '02' AND kodmat = '105340000001'", 24, "12"},
        {3, "", "gr3 = 1 AND kodxr = '02' AND kodmat = '105340000001'", 1, "none"},
        {3, "", "gr = 3", 24, "none"},
        // By person: a name across two places, and a name with a quote.
        {4, "", "gr3 = 3 AND immol = 'Иванов'", 31, "11,12,30,50,100"},
        {4, "", "gr3 = 3 AND immol = 'О''Брайен'", 24, "22"},
        {4, "", "gr3 = 1 AND immol = 'Иванов' AND kodmat = '105360000002'", 24, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " " << c.account << " " << c.row
                                        << " @" << c.position);
        form_card_simpleobor_new form(*session);
        ASSERT_TRUE(form.lblSelect(filters(c.view, c.account)));
        const auto field = row(form, QString::fromUtf8(c.row), {});
        EXPECT_EQ(list(form.drillDown(field, c.position)), c.lines);
    }
}

TEST_F(Drilling, TheChessboardBySlot) {
    form_card_simpleobor_new form(*session);
    ASSERT_TRUE(form.lblSelect(filters(5)));
    const auto& pairs = form.arr_for_shahmatka();
    ASSERT_EQ(pairs.size(), 4u);  // three pairs and the total
    int first = -1;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].kodxr == u"01" && pairs[i].kodmol == u"001") {
            first = int(i);
        }
    }
    ASSERT_GE(first, 0);
    const auto paper = row(form, QStringLiteral("kodmat = '105340000001'"), {});
    // Slots 1 to 5 have three columns each: the pair's, then the total's.
    EXPECT_EQ(list(form.drillDown(paper, 17 + 3 * first + 1)), "11,30,50");
    EXPECT_EQ(list(form.drillDown(paper, 17 + 3 * 3)), "11,12,22,30,50");
    EXPECT_EQ(list(form.drillDown(paper, 17 + 3 * 4)), "none");  // no fifth slot
    EXPECT_EQ(list(form.drillDown(paper, 2)), "none");
    // The total row is the grand total: it drills into nothing.
    const auto total = row(form, QStringLiteral("formatline = 2"), {});
    EXPECT_EQ(total(QStringLiteral("gr")).integer(), 3);
    EXPECT_EQ(list(form.drillDown(total, 17 + 3 * 3)), "none");
}

TEST_F(Drilling, APeriodFromTheBalanceDateHasNoLinesBeforeIt) {
    form_card_simpleobor_new form(*session);
    InventoryFilters f = filters(1);
    f.from = QDate(2024, 1, 1);
    f.to = QDate(2024, 1, 31);
    ASSERT_TRUE(form.lblSelect(f));
    const auto paper = row(form, QStringLiteral("kodmat = '105340000001'"), {});
    EXPECT_EQ(list(form.drillDown(paper, 21)), "");
    EXPECT_EQ(list(form.drillDown(paper, 24)), "50");
}

TEST_F(Drilling, TheRowIsFoundAgainAfterTheLinesChanged) {
    form_card_simpleobor_new form(*session);
    ASSERT_TRUE(form.lblSelect(filters(3)));
    const auto person =
        row(form, QStringLiteral("gr3 = 3 AND gr2 <> 3 AND kodxr = '02' AND kodmol = '003'"), {});
    const auto d = form.drillDown(person, 31);
    ASSERT_TRUE(d);
    // The lines of 003 edited: paint's receipt moves to 16.02 and grows; computed again, the
    // grid stands on the first row of that place and person.
    ASSERT_TRUE(db->exec(u"UPDATE dvimat SET summ = 150 WHERE summ = 100"));
    ASSERT_TRUE(form.lblSelect(filters(3)));
    const auto first =
        db->query(QStringLiteral("SELECT min(c_tab) FROM %1 WHERE kodxr = '02' AND kodmol = '003'")
                      .arg(form.cNameCursor()));
    ASSERT_TRUE(first);
    EXPECT_EQ(refound(form, d->refind), int((*first)[0][0].integer()));
    // An item row in view 2 by its operation, item, place and person.
    ASSERT_TRUE(form.lblSelect(filters(2)));
    const auto doc = row(form, QStringLiteral("id = ?"), {receipt22});
    const auto d2 = form.drillDown(doc, 28);
    ASSERT_TRUE(d2);
    ASSERT_TRUE(form.lblSelect(filters(2)));
    const auto again = db->query(
        QStringLiteral("SELECT c_tab FROM %1 WHERE id = ?").arg(form.cNameCursor()), {receipt22});
    ASSERT_TRUE(again && again->size() == 1);
    EXPECT_EQ(refound(form, d2->refind), int((*again)[0][0].integer()));
}

TEST_F(Drilling, TheBudgetKindColumnNarrowsViewThree) {
    // With the column the row's kind is a condition; without it, none.
    session->oadm.InsertParameterLocSet(QStringLiteral("ob_var5_vidb"), QStringLiteral("1"));
    form_card_simpleobor_new form(*session);
    ASSERT_TRUE(form.lblSelect(filters(3)));
    auto item =
        row(form, QStringLiteral("gr3 = 1 AND kodxr = '02' AND kodmat = '105360000002'"), {});
    auto d = form.drillDown(item, 24);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->list.sql.contains(QStringLiteral("o.vidb")));
    session->oadm.UpdateParameterLocSet(QStringLiteral("ob_var5_vidb"), QStringLiteral("0"));
    ASSERT_TRUE(form.lblSelect(filters(3)));
    item = row(form, QStringLiteral("gr3 = 1 AND kodxr = '02' AND kodmat = '105360000002'"), {});
    d = form.drillDown(item, 24);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->list.sql.contains(QStringLiteral("rtrim(coalesce(o.vidb")));
    EXPECT_EQ(list(d), "100");
}

}  // namespace
}  // namespace vorn::materials::inventories
