// The general ledger's computation: its golden listings in both layouts and the three
// variants, the edge cases of its sources and netting as one table, the drill-down's
// conditions, its refusals and the indexes its statements read.

#include "glbook_fixture.h"

#include <algorithm>
#include <functional>
#include <map>

using namespace vorn;
using namespace vorn::ledger;

namespace {

// Returns the first row of kind gr whose account matches, or null when there is none. The row's
// sch is trimmed on the right before the comparison, so pass the wanted account without trailing
// blanks. An empty zur accepts whichever journal comes first, so name the journal where an account
// has several lines, as 401 20 211 has on journals 6 and 4. The pointer goes into rows and must
// not outlive them.
const GlbookRow* lineOf(const std::vector<GlbookRow>& rows, int gr, const QString& sch,
                        const QString& zur = {}) {
    for (const GlbookRow& r : rows) {
        if (r.gr == gr && rtrim(r.sch) == sch && (zur.isEmpty() || r.zur == zur)) {
            return &r;
        }
    }
    return nullptr;
}

// Relies on the computation putting the grand total last. The rows must not be empty, since back()
// on an empty vector is undefined.
const GlbookRow& grandTotal(const std::vector<GlbookRow>& rows) {
    return rows.back();
}

// Two years by three variants make six listings. The year picks the layout: 2015 is compared with
// the old one and 2023 with the new one, the border being 2016.
TEST(Glbook, LinesOfEachLayoutAndVariantAsTheirListings) {
    for (int year : {2015, 2023}) {
        for (int variant : {1, 2, 3}) {
            SCOPED_TRACE(QStringLiteral("%1, variant %2").arg(year).arg(variant).toStdString());
            test::GlbookFixture f(year);
            ASSERT_TRUE(f.SetUp());
            GlbookChoice c = f.choice();
            c.variant = variant;
            const auto result = f.run(c);
            ASSERT_TRUE(result);
            // For 2023 and variant 2 the expected text is ledger/glbook/new_variant2.txt. An empty
            // difference means that the listing matches, and a mismatch does not stop the
            // remaining combinations.
            EXPECT_EQ(test::goldenDiff(QStringLiteral("ledger/glbook/%1_variant%2.txt")
                                           .arg(year >= 2016 ? "new" : "old")
                                           .arg(variant),
                                       test::glbookListing(result->rows)),
                      "");
        }
    }
}

// Each case changes the fixture or the choice and looks at the lines it is about.
TEST(Glbook, EdgeCasesOfSourcesAndNetting) {
    using Rows = std::vector<GlbookRow>;
    // A case is its trace text, a change made before the run and a check of the resulting rows. An
    // ASSERT inside check leaves that lambda alone, so the loop goes on to the next case; this
    // also requires the lambda to return void.
    struct Case {
        const char* what;
        std::function<void(test::GlbookFixture&, GlbookChoice&)> prepare;
        std::function<void(const Rows&)> check;
    } cases[] = {
        {"a period in the opening month from the opening date: no turnover before it",
         [](auto& f, auto& c) {
             c.from = QDate(f.year, 1, 1);
             c.to = QDate(f.year, 1, 31);
         },
         [](const Rows& rows) {
             const GlbookRow* l = lineOf(rows, kDetail, "201 11 510", "2");
             ASSERT_TRUE(l);
             // With the period starting on the opening date, nothing can lie between the two, so
             // the balance at the period's start must equal the stored 500.
             EXPECT_EQ(l->ost1d, Money::fromWhole(500));
             EXPECT_EQ(l->ostnd, l->ost1d);
             EXPECT_TRUE(l->obngd.isZero());
         }},
        {"a period before the opening date: its early postings leave the opening, enter the "
         "turnovers, and the closing and the year's turnover count them once",
         [](auto& f, auto& c) {
             // Moves the opening date to March 1, while the period will start on February 1.
             f.parameters.values["begin_month"] = "3";
             // Balances are read by an exact date, as the plan in StatementsReadTheirIndexes
             // shows, so the stored rows have to move together with begin_month or they would not
             // be found.
             f.db->exec(u"UPDATE ostatb SET data = ?", {QDate(f.year, 3, 1)});
             // Gives the balance the same stat as the postings of 172, so that one detail line
             // carries the balance and the turnovers that the check reads.
             f.db->exec(u"UPDATE ostatb SET stat = '172' WHERE sch = '201 11 510'");
             c.from = QDate(f.year, 2, 1);
         },
         [](const Rows& rows) {
             // 500 stored at March 1 hold February's 20.
             const GlbookRow* l = lineOf(rows, kDetail, "201 11 510", "2");
             ASSERT_TRUE(l);
             EXPECT_EQ(l->ost1d, Money::fromWhole(500));
             // The stored 500 is taken back to February 1 by removing February's debit: 500 - 20 =
             // 480.
             EXPECT_EQ(l->ostnd, Money::fromWhole(480));
             EXPECT_EQ(l->obord, Money::fromWhole(30));
             // The period's debit is 20 + 5 + 5 = 30, but the year's turnover counts from the
             // opening date and so holds just March's 10.
             EXPECT_EQ(l->obngd, Money::fromWhole(10));
             EXPECT_EQ(l->obork, Money::fromWhole(3));
             // Both ways lead to the same closing balance: 480 + 30 - 3 from the period's start,
             // or 500 + 10 - 3 from the opening date. Counting February twice would give 527.
             EXPECT_EQ(l->ostkd, Money::fromWhole(507));
         }},
        {"pairs missing, without a journal or with one of \"з\" count nowhere, their balance "
         "does",
         [](auto&, auto&) {},
         [](const Rows& rows) {
             const GlbookRow* l = lineOf(rows, kDetail, "302 34 730");
             ASSERT_TRUE(l);
             // The balance does not depend on the journal of a pair, so the account keeps its line
             // with 30 credit even though its posting is not counted.
             EXPECT_EQ(l->ost1k, Money::fromWhole(30));
             EXPECT_TRUE(l->obork.isZero());
             // These accounts have no balance to hold a line open, so leaving out their postings
             // leaves out the lines as well.
             EXPECT_FALSE(lineOf(rows, kDetail, "105 34 340"));
             EXPECT_FALSE(lineOf(rows, kDetail, "109 61 272"));
             EXPECT_FALSE(lineOf(rows, kDetail, "106 31 310"));
         }},
        {"a side of \"000\" is left out, the other side stays", [](auto&, auto&) {},
         [](const Rows& rows) {
             EXPECT_FALSE(lineOf(rows, kDetail, "000 00 000"));
             const GlbookRow* l = lineOf(rows, kDetail, "201 11 510", "2");
             ASSERT_TRUE(l);
             // The 3 credit comes from the posting whose other side is "000". Dropping the whole
             // posting instead of the one side would make this zero.
             EXPECT_EQ(l->obork, Money::fromWhole(3));
         }},
        {"kind 90 is never counted; two identical postings count twice", [](auto&, auto&) {},
         [](const Rows& rows) {
             const GlbookRow* l = lineOf(rows, kDetail, "401 10 172", "2");
             ASSERT_TRUE(l);
             // Two postings of 5 that agree in all their columns give 10. Merging duplicates would
             // show 5, and counting kind 90 would show more than 10.
             EXPECT_EQ(l->obork, Money::fromWhole(10));
         }},
        {"401 20 against 302 with an item of \"зп\" is on journal 6 on both sides; another item "
         "keeps the pair's journal",
         [](auto&, auto&) {},
         [](const Rows& rows) {
             // The same pair of accounts splits by the item: 70 goes to journal 6 on the debit and
             // on the credit side, and 40 stays on journal 4. Together they are the 110 that the
             // drill-down test finds behind the 401 20 subtotal.
             const GlbookRow* d6 = lineOf(rows, kDetail, "401 20 211", "6");
             const GlbookRow* k6 = lineOf(rows, kDetail, "302 11 730", "6");
             const GlbookRow* d4 = lineOf(rows, kDetail, "401 20 211", "4");
             ASSERT_TRUE(d6 && k6 && d4);
             EXPECT_EQ(d6->obord, Money::fromWhole(70));
             EXPECT_EQ(k6->obork, Money::fromWhole(70));
             EXPECT_EQ(d4->obord, Money::fromWhole(40));
         }},
        {"100.00 debit at the year's start and 150.00 credit before the period",
         [](auto& f, auto&) {
             // Puts the account on journal 4, so that its balance shares a line with its journal 4
             // postings and the two can net there.
             f.db->exec(u"UPDATE schetab SET zur = '4' WHERE sch = '302 11 730'");
         },
         [](const Rows& rows) {
             const GlbookRow* l = lineOf(rows, kDetail, "302 11 730", "4");
             ASSERT_TRUE(l);
             EXPECT_EQ(l->ost1d, Money::fromWhole(100));
             // A balance stands on one side only: 100 debit less 150 credit is 50 credit, and the
             // debit side is empty.
             EXPECT_EQ(l->ostnk, Money::fromWhole(50));
             EXPECT_TRUE(l->ostnd.isZero());
             // The year's credit is the 150 before the period plus 40 within it. The closing
             // balance follows as 190 - 100 = 90 credit.
             EXPECT_EQ(l->obngk, Money::fromWhole(190));
             EXPECT_EQ(l->ostkk, Money::fromWhole(90));
         }},
        {"list (a): the account total nets, the grand total adds both codes",
         [](auto& f, auto& c) {
             // Only the 205 21 account and its pair.
             f.db->exec(u"DELETE FROM ostatb");
             // With the balances gone too, the closing figures come from these postings alone and
             // can be added up by hand.
             f.db->exec(u"DELETE FROM operab WHERE schd NOT LIKE '205%' AND schk NOT LIKE '205%'");
             c.subtotals = false;
         },
         [](const Rows& rows) {
             const GlbookRow* total = lineOf(rows, kAccountTotal, "205 21 000");
             ASSERT_TRUE(total);
             // One code closes at 10 debit and the other at 4 credit. The account total nets them
             // to 6 debit, so its credit side is zero.
             EXPECT_EQ(total->ostkd, Money::fromWhole(6));
             EXPECT_TRUE(total->ostkk.isZero());
             const GlbookRow& g = grandTotal(rows);
             // 205 21 by its codes (10 and 4), 401 10 by its total (6 credit).
             EXPECT_EQ(g.ostkd, Money::fromWhole(10));
             // The grand total therefore cannot be had by adding the account totals, which would
             // give 6 on both sides instead of 10. The two sides still agree.
             EXPECT_EQ(g.ostkk, Money::fromWhole(4 + 6));
         }},
        {"only the plan: lines of class 5 on journal 9, no balances",
         [](auto&, auto& c) {
             c.withPlan = true;
             c.onlyPlan = true;
         },
         [](const Rows& rows) {
             // The class and the journal are checked on detail lines alone, as totals carry no
             // such promise here; the absence of opening balances is checked on the totals too.
             for (const GlbookRow& r : rows) {
                 if (r.gr == kDetail) {
                     EXPECT_TRUE(r.sch.startsWith(u'5')) << r.sch.toStdString();
                     EXPECT_EQ(r.zur, "9");
                 }
                 EXPECT_TRUE(r.ost1d.isZero() && r.ost1k.isZero());
             }
             EXPECT_EQ(grandTotal(rows).obord, Money::fromWhole(1000));
         }},
        {"with the plan the class 5 lines join the postings",
         [](auto&, auto& c) { c.withPlan = true; },
         [](const Rows& rows) {
             EXPECT_TRUE(lineOf(rows, kDetail, "507 10 000", "9"));
             EXPECT_TRUE(lineOf(rows, kDetail, "201 11 510", "2"));
         }},
        {"by aliases, two budget kinds of one alias fall into one line",
         [](auto& f, auto&) {
             // The alias has to be switched on before the run. The added posting of 1 is of kind 3
             // and falls in March, beside the fixture's 10 on the same accounts.
             f.parameters.values["glbook_alias_vb"] = "1";
             const auto d = f.doc(QDate(f.year, 3, 7), "38", "9");
             f.op(d, {"201 11 510", "401 10 172", 1, "172", "3"});
         },
         [](const Rows& rows) {
             const GlbookRow* l = lineOf(rows, kDetail, "201 11 510", "2");
             ASSERT_TRUE(l);
             // The line shows the alias, 4, and not the added posting's own kind 3; its debit is
             // 10 + 1.
             EXPECT_EQ(l->vidb, "4");
             EXPECT_EQ(l->obord, Money::fromWhole(11));
         }},
        {"without the alias, the kinds stay apart",
         [](auto& f, auto&) {
             const auto d = f.doc(QDate(f.year, 3, 7), "38", "9");
             f.op(d, {"201 11 510", "401 10 172", 1, "172", "3"});
         },
         [](const Rows& rows) {
             int lines = 0;
             for (const GlbookRow& r : rows) {
                 // The comparison yields 0 or 1, so this counts the matching detail lines: one for
                 // the fixture's kind and one for kind 3.
                 lines += r.gr == kDetail && r.sch == "201 11 510" && r.stat == "172";
             }
             EXPECT_EQ(lines, 2);
         }},
        {"subtotals off: no subtotal, numbers without gaps, the grand total unchanged",
         [](auto&, auto& c) { c.subtotals = false; },
         [](const Rows& rows) {
             for (std::size_t i = 0; i < rows.size(); ++i) {
                 EXPECT_NE(rows[i].gr, kSubtotal);
                 // c_tab counts from 1 without gaps, so the row at index 0 has number 1. Subtotals
                 // must therefore be left out before numbering, not removed after it.
                 EXPECT_EQ(rows[i].c_tab, int(i) + 1);
             }
         }},
        {"the correspondent analytics chosen narrow the postings and the balances",
         [](auto& f, auto& c) {
             // Marks the one posting of 40, on 401 20 against 302 11. Balances without this
             // analytic drop out too, or their accounts would add rows to the seven.
             f.db->exec(u"UPDATE operab SET koran = '01' WHERE sumop = 40");
             c.koran = {"01"};
         },
         [](const Rows& rows) {
             ASSERT_EQ(rows.size(), 7u);  // 401 20 and 302 11: detail, subtotal, total; grand
             EXPECT_EQ(grandTotal(rows).obord, Money::fromWhole(40));
         }},
    };
    for (int year : {2015, 2023}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(year).arg(k.what).toStdString());
            // A new fixture for each year and case, because prepare rewrites tables and parameters
            // that would otherwise leak into the next case.
            test::GlbookFixture f(year);
            ASSERT_TRUE(f.SetUp());
            GlbookChoice c = f.choice();
            // Must follow SetUp, since it changes the filled database, and precede the run, which
            // reads both the database and the choice.
            k.prepare(f, c);
            const auto result = f.run(c);
            ASSERT_TRUE(result);
            k.check(result->rows);
        }
    }
}

// Runs one choice twice on the same data with subtotals as the sole difference, so a grand total
// that added subtotal rows to the details would show up here.
TEST(Glbook, GrandTotalWithOrWithoutSubtotalsIsOne) {
    test::GlbookFixture f(2023);
    ASSERT_TRUE(f.SetUp());
    GlbookChoice c = f.choice();
    const auto with = f.run(c);
    c.subtotals = false;
    const auto without = f.run(c);
    ASSERT_TRUE(with && without);
    const GlbookRow& a = grandTotal(with->rows);
    const GlbookRow& b = grandTotal(without->rows);
    // Lists the ten amounts in column order, so that a single comparison covers them all.
    auto amounts = [](const GlbookRow& r) {
        return std::vector<Money>{r.ost1d, r.ost1k, r.ostnd, r.ostnk, r.obord,
                                  r.obork, r.obngd, r.obngk, r.ostkd, r.ostkk};
    };
    EXPECT_EQ(amounts(a), amounts(b));
    EXPECT_EQ(a.sch1, b.sch1);
}

// Organisation 6 beside the fixture's 5: balances on both sides of the first's, postings
// before and in the period on the same lines and on lines of its own. The consolidated
// ledger holds on every line what the organisations alone hold between them, the opening
// balances once; an organisation without any figure and the order of the list change nothing.
TEST(Glbook, AConsolidatedLedgerIsWhatItsOrganisationsHoldBetweenThem) {
    using Figures = std::map<QString, std::vector<Money>>;
    // Turns rows into sums keyed by the columns that identify a line, so ledgers can be compared
    // whatever their row order. The row number c_tab is left out, as it shifts when another
    // organisation adds lines. Balances are taken as debit less credit: on 302 11 730, 100 debit
    // in one organisation and 25 credit in the other are 75 debit together, which adding the sides
    // separately would miss.
    const auto figures = [](const std::vector<GlbookRow>& rows) {
        Figures out;
        for (const GlbookRow& r : rows) {
            const QString key = QStringList{QString::number(r.gr),
                                            r.sch1,
                                            r.sch,
                                            r.zur,
                                            r.gr1,
                                            r.gr2,
                                            r.stat,
                                            r.vidb,
                                            r.razdel,
                                            r.statadm,
                                            r.cstat,
                                            r.vrash,
                                            r.kodandop}
                                    .join(u'|');
            // The balances by their balance: the sides of one line net between organisations.
            const std::vector<Money> line{r.ost1d - r.ost1k, r.ostnd - r.ostnk, r.obord,
                                          r.obork,           r.obngd,           r.obngk,
                                          r.ostkd - r.ostkk};
            auto& sums = out[key];
            // A key met for the first time has an empty vector, which becomes seven zero sums; for
            // a known key this changes nothing.
            sums.resize(line.size());
            for (std::size_t i = 0; i < line.size(); ++i) {
                sums[i] += line[i];
            }
        }
        return out;
    };
    for (int year : {2015, 2023}) {
        SCOPED_TRACE(year);
        test::GlbookFixture f(year);
        ASSERT_TRUE(f.SetUp());
        // From here on the fixture writes its balances, documents and postings for organisation 6;
        // SetUp has already filled in the first one.
        f.org = 6;
        f.balance("201 11 510", 40, 0);
        f.balance("302 11 730", 0, 25);
        f.balance("105 34 340", 60, 0);
        // Dated before the period, so it must reach the opening balance and the year's turnover
        // but not the period's.
        f.op(f.doc(QDate(year, 2, 12), "38", "7"), {"401 20 211", "302 11 730", 9});
        const auto mar = f.doc(QDate(year, 3, 7), "38", "8");
        f.op(mar, {"201 11 510", "401 10 172", 6, "172"});
        // The item of "зп" sends this posting to journal 6, so that rule is exercised across
        // organisations as well.
        f.op(mar, {"401 20 211", "302 11 730", 11, "211", "2", " зп01"});
        f.op(mar, {"205 21 560", "401 10 120", 2, "120", "2", "", "075 1 13 02995 02 0000 130"});
        f.op(mar, {"302 11 830", "201 11 510", 8, "211"});
        GlbookChoice c = f.choice();
        const auto alone5 = f.run(c);
        c.organisations = {6};
        const auto alone6 = f.run(c);
        c.organisations = {5, 6};
        const auto both = f.run(c);
        ASSERT_TRUE(alone5 && alone6 && both);
        // Makes sure that organisation 6 changes the ledger at all; otherwise the comparison below
        // would prove little.
        EXPECT_NE(test::glbookListing(both->rows), test::glbookListing(alone5->rows));
        Figures expected = figures(alone5->rows);
        // Adds the second organisation's figures to the first's. A line that only organisation 6
        // has is created here and sized before the sums.
        for (const auto& [key, line] : figures(alone6->rows)) {
            auto& sums = expected[key];
            sums.resize(line.size());
            for (std::size_t i = 0; i < line.size(); ++i) {
                sums[i] += line[i];
            }
        }
        const Figures got = figures(both->rows);
        for (const auto& [key, sums] : expected) {
            const auto it = got.find(key);
            // Such a line may be present or absent in the consolidated ledger, so neither is
            // demanded. The iterator is not used before this test, as it may be the end.
            if (std::all_of(sums.begin(), sums.end(), [](Money m) { return m.isZero(); })) {
                continue;  // a line whose figures cancel between the organisations
            }
            ASSERT_NE(it, got.end()) << key.toStdString();
            EXPECT_EQ(it->second, sums) << key.toStdString();
        }
        // The other direction: the consolidated ledger may not contain a line that neither
        // organisation has.
        for (const auto& [key, sums] : got) {
            EXPECT_TRUE(expected.count(key)) << key.toStdString();
        }
        // Organisation 7 has no figures. Here the full listings are compared, so row order and
        // numbering have to stay the same too, not just the sums.
        for (const std::vector<int>& orgs : {std::vector<int>{6, 5}, std::vector<int>{5, 7, 6}}) {
            c.organisations = orgs;
            const auto again = f.run(c);
            ASSERT_TRUE(again);
            EXPECT_EQ(test::glbookListing(again->rows), test::glbookListing(both->rows));
        }
    }
}

// The expected message is registered before the run that raises it, and the run must then return
// no result.
TEST(Glbook, EmptyListsAndAWrongMonthAreToldAndNothingIsComputed) {
    test::GlbookFixture f(2023);
    ASSERT_TRUE(f.SetUp());
    GlbookChoice c = f.choice();
    c.organisations.clear();
    f.answers.expect("Список организаций пуст");
    EXPECT_FALSE(f.run(c));
    // Starts from a full choice again, so that the list of kinds is the only empty one.
    c = f.choice();
    c.kinds.clear();
    f.answers.expect("Список видов бюджета пуст");
    EXPECT_FALSE(f.run(c));
    // Months end at 12. The choice is valid this time, so the refusal comes from the parameter.
    f.parameters.values["begin_month"] = "13";
    f.answers.expect("begin_month");
    EXPECT_FALSE(f.run(f.choice()));
}

// The operations the drill-down lists, by the counters' sums.
Money drilled(test::GlbookFixture& f, const GlbookResult& r, const GlbookRow& line, int position) {
    // Position is the column of the figure: 7 is the period's debit, 8 its credit and 11 the
    // closing balance.
    const auto q = glbookDrillDown(r, line, position, QStringLiteral("table_enumerate"));
    if (!q) {
        // No drill-down is told apart from one that finds no operations: the first gives -1, the
        // second zero.
        return Money::fromWhole(-1);
    }
    const auto rows = f.db->query(q->sql, q->args);
    EXPECT_TRUE(rows);
    Money sum;
    for (const db::Row& row : rows.value_or(db::Rows{})) {
        // Amounts are added whichever side the line is on, so this is not a balance: 20 + 5 + 5
        // debit and 3 credit give 33, not 27.
        sum += row["sumop"].money();
    }
    return sum;
}

TEST(Glbook, DrillDownSelectsTheOperationsBehindAFigure) {
    test::GlbookFixture f(2023);
    ASSERT_TRUE(f.SetUp());
    const auto r = f.run(f.choice());
    ASSERT_TRUE(r);
    const GlbookRow* sub = lineOf(r->rows, kSubtotal, "401 20 000");
    const GlbookRow* detail = lineOf(r->rows, kDetail, "201 11 510", "2");
    const GlbookRow* total = lineOf(r->rows, kAccountTotal, "205 21 000");
    // The income account has subtotals for two codes, so this one is found by a part of its code
    // and not by lineOf.
    const GlbookRow* income = nullptr;
    for (const GlbookRow& row : r->rows) {
        if (row.gr == kSubtotal && row.kodandop.contains(QStringLiteral("02995"))) {
            income = &row;
        }
    }
    ASSERT_TRUE(sub && detail && total && income);
    // A subtotal's period debit: both journals of 401 20.
    EXPECT_EQ(drilled(f, *r, *sub, 7), Money::fromWhole(110));
    // Zero and not -1: the column does have a drill-down, but no credit operations stand behind
    // it.
    EXPECT_EQ(drilled(f, *r, *sub, 8), Money());
    // The closing balance: from the opening date, either side (February 20, March 5 + 5
    // debit, 3 credit; the move of kind 90 is not among them).
    EXPECT_EQ(drilled(f, *r, *detail, 11), Money::fromWhole(33));
    // The balance at the period's start takes the operations before the period, here February's 20
    // alone. The stored 500 has no operation behind it.
    EXPECT_EQ(drilled(f, *r, *detail, 5), Money::fromWhole(20));
    EXPECT_EQ(drilled(f, *r, *detail, 10), Money::fromWhole(3));
    // An account total of two codes; a subtotal of one code.
    EXPECT_EQ(drilled(f, *r, *total, 11), Money::fromWhole(14));
    // Of the 14 behind the account total, this code has 10; the other code's 4 must stay out.
    EXPECT_EQ(drilled(f, *r, *income, 9), Money::fromWhole(10));
    // No documents behind the flag, the text, the year's opening or the journal; nor behind
    // the grand total.
    for (int position : {1, 2, 3, 4, 13}) {
        EXPECT_FALSE(glbookDrillDown(*r, *detail, position, "table_enumerate"));
    }
    // Position 7 works on other lines, so it is the kind of row that rules the drill-down out
    // here.
    EXPECT_FALSE(glbookDrillDown(*r, grandTotal(r->rows), 7, "table_enumerate"));
}

TEST(Glbook, DrillDownBindsTheCodeOfTheLine) {
    test::GlbookFixture f(2023);
    ASSERT_TRUE(f.SetUp());
    // Puts an apostrophe into the code of the posting of 10. Pasted into the statement's text it
    // would end the literal early; passed as an argument it is plain data.
    f.db->exec(u"UPDATE operab SET kodandopd = ? WHERE sumop = 10",
               {QStringLiteral("075 1 13 0'995 02 0000 130")});
    const auto r = f.run(f.choice());
    ASSERT_TRUE(r);
    const GlbookRow* l = nullptr;
    for (const GlbookRow& row : r->rows) {
        if (row.gr == kDetail && row.kodandop.contains(u'\'')) {
            l = &row;
        }
    }
    ASSERT_TRUE(l);
    // Getting 10 back shows both that the statement ran and that the code still matched the stored
    // one.
    EXPECT_EQ(drilled(f, *r, *l, 7), Money::fromWhole(10));
}

TEST(Glbook, DrillDownByAliasTakesEveryKindOfIt) {
    test::GlbookFixture f(2023);
    ASSERT_TRUE(f.SetUp());
    f.parameters.values["glbook_alias_vb"] = "1";
    const auto d = f.doc(QDate(2023, 3, 7), "38", "9");
    f.op(d, {"201 11 510", "401 10 172", 1, "172", "3"});
    const auto r = f.run(f.choice());
    ASSERT_TRUE(r);
    const GlbookRow* l = lineOf(r->rows, kDetail, "201 11 510", "2");
    ASSERT_TRUE(l);
    // The line's vidb holds the alias, so a plain comparison with a posting's kind would miss the
    // added posting of kind 3. The drill-down receives just the result and the line, so what it
    // needs to know about aliases has to come with them.
    EXPECT_EQ(drilled(f, *r, *l, 7), Money::fromWhole(11));
}

TEST(Glbook, StatementsReadTheirIndexes) {
    test::GlbookFixture f(2023);
    ASSERT_TRUE(f.SetUp());
    GlbookChoice c = f.choice();
    c.withPlan = true;
    // Choosing the plan and an analytic adds their conditions to the statements, so the indexes
    // are checked with those in place.
    c.koran = {"01"};
    ledger::GlbookComputation computation(*f.db, ui::installedOne(), f.parameters, 2023, 10);
    // The texts are steps as SQLite's query plan words them, compared whole. SEARCH means that an
    // index narrows the rows, where SCAN would read them all; COVERING means that the index alone
    // answers without the table. A change to an index or to the order of a join shows up here.
    const std::map<QString, std::vector<const char*>> steps{
        {"postings",
         {"SEARCH d USING COVERING INDEX documents_org_date (c_org=? AND datdok>? AND datdok<?)",
          "SEARCH o USING INDEX operab_counter (counter=?)",
          "SEARCH k USING INDEX korschb_year_pair (fl_year=? AND schd=? AND schk=?) LEFT-JOIN"}},
        {"balances", {"SEARCH b USING INDEX ostatb_org_date (c_org=? AND data=?)"}},
    };
    const auto statements = computation.statements(c, QDate(2023, 1, 1));
    // A statement added to the computation needs an entry in steps: the sizes must agree, and
    // steps.at throws for an unknown name.
    ASSERT_EQ(statements.size(), steps.size());
    for (const auto& [name, statement] : statements) {
        SCOPED_TRACE(name.toStdString());
        const QStringList plan = test::queryPlan(*f.db, statement.sql, statement.args);
        ASSERT_FALSE(plan.isEmpty());
        for (const char* step : steps.at(name)) {
            // The plan may hold further steps; the ones listed must be among them, in whatever
            // order.
            EXPECT_TRUE(plan.contains(QString::fromUtf8(step)))
                << "missing: " << step << "\nplan: " << plan.join(" | ").toStdString();
        }
    }
}

}  // namespace
