// The journals of operations computed over a small year: the rows of each journal against
// its golden listing, the rules' edge cases as one table, the run's refusals and the indexes
// its statements read.

#include "journal_fixture.h"

#include "ledger/journal.h"
#include "platform/db/functions.h"

#include <algorithm>
#include <tuple>

using namespace vorn;
using namespace vorn::ledger;

namespace {

// Helpers shared by the tests on the fixture's standard data. A test usually sets parameters and a
// choice, calls run, then looks in the returned rows by gr: 1 for postings, 2 for balances, 3 for
// the grand total, 4 for account pairs and 5 for the journal's sum.
class Journal : public test::JournalFixture {
protected:
    // The rows of kind `gr` that carry the posting `id` (kind 1) or the pair (kind 4).
    int listed(const std::vector<JournalRow>& rows, std::int64_t id) {
        // Only gr 1 rows count, so one posting can give 0 (not listed), 1, or more when its lines
        // are split by person, as the 300 move in journal 7, which gives 2.
        return int(std::count_if(rows.begin(), rows.end(),
                                 [&](const JournalRow& r) { return r.gr == 1 && r.id == id; }));
    }
    // Finds the first balance row of an account by its debit account text. The pointer leads into
    // the caller's vector, so that vector must outlive it; nullptr means the account has no gr 2
    // row, and callers that expect one assert on it before reading.
    const JournalRow* balanceOf(const std::vector<JournalRow>& rows, const char* sch) {
        for (const JournalRow& r : rows) {
            if (r.gr == 2 && r.schd == QString::fromUtf8(sch)) {
                return &r;
            }
        }
        return nullptr;
    }
    // Looks a posting up by its accounts and sum, since ids are assigned on insertion and are not
    // known to the tests. The three values together must pick out one posting: 401 20 211 / 302 21
    // 730 exists with both 120 and 5, so the accounts alone would not do.
    std::int64_t opId(const char* schd, const char* schk, double sum) {
        return db
            ->scalar(u"SELECT id FROM operab WHERE schd = ? AND schk = ? AND sumop = ?",
                     {schd, schk, sum})
            ->integer();
    }
};

// Compares whole listings, so a change in any listed row, its order or its text shows up here,
// while the tests below pin down single rules. The same journal appears several times with other
// options or another collapse, each against its own golden file.
TEST_F(Journal, RowsOfEachJournalAsTheirListings) {
    // The defaults let a case name only what departs from a full collapse with account 210
    // included; the first two cases run the same journal and differ in noSch210 alone.
    struct Case {
        const char* golden;
        const char* zur;
        const char* kod;
        std::map<QString, QString> options;
        Collapse collapse = Collapse::Full;
        bool noSch210 = false;
    } cases[] = {
        {"2_1.txt", "2/1", "002", {}},
        {"2_1_without_210.txt", "2/1", "002", {}, Collapse::Full, true},
        {"6.txt", "6", "006", {}},
        {"6_by_pairs.txt", "6", "006", {{"zur_6_new_view_", "0"}}},
        {"7.txt", "7", "007", {}},
        {"8_2.txt", "8/2", "082", {}},
        {"6_grbs.txt", "6", "006", {}, Collapse::Grbs},
        {"6_fkfo.txt", "6", "006", {}, Collapse::FkFo},
        {"003.txt", "3", "003", {}},
        {"004.txt", "4", "004", {}},
        {"009.txt", "5", "009", {}},
        {"009_20521.txt", "5", "009", {{"zur_5_20521_", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // The whole map is replaced for each case, so an option set for one listing cannot reach
        // the next: "7" runs without the zur_6_new_view_ of the case before it.
        parameters.values = c.options;
        JournalChoice j = choice(c.zur, c.kod);
        j.collapse = c.collapse;
        j.noSch210 = c.noSch210;
        // A run that is refused yields no rows, and the assertion then ends the whole test, so the
        // remaining listings are not compared.
        const auto rows = run(j);
        ASSERT_TRUE(rows);
        // goldenDiff reports the differences as text, so an empty result is a match and a failure
        // prints what differs.
        EXPECT_EQ(test::goldenDiff(QStringLiteral("ledger/journals/") + c.golden,
                                   test::journalListing(*rows)),
                  "");
    }
}

}  // namespace

namespace {

// The rules' edge cases over the fixture: where a posting is listed, whether the journal hands
// it to the ledger.
TEST_F(Journal, EdgeCasesOfTheRules) {
    // sum finds the posting, while ledgerSum is the total of its account pair, so the two may
    // differ. The 120 posting is listed in 6 but expects 5, because only the salary item of that
    // pair goes to the ledger from there. The 20 posting on 303 14 is not listed yet expects 21,
    // the amount of its listed neighbour on the same pair. For journal 6, zur_6_new_view_ set to 0
    // selects rule C and no option leaves rule B.
    struct Case {
        const char* what;
        const char* zur;
        std::map<QString, QString> options;
        const char* schd;
        const char* schk;
        double sum;
        int listed;        // kind-1 rows of the posting
        double ledgerSum;  // of the pair's kind-4 row (0: none)
    } cases[] = {
        {"rule C, 401 20 / 302 21 of a pair owned by 8: listed in 6",
         "6",
         {{"zur_6_new_view_", "0"}},
         "401 20 211",
         "302 21 730",
         120,
         1,
         5},
        {"rule C, 401 20 / 302 64 of a pair owned by 6: owned by none",
         "6",
         {{"zur_6_new_view_", "0"}},
         "401 20 211",
         "302 64 730",
         64,
         0,
         0},
        {"rule C, a salary item on 302 21: owned by 6",
         "6",
         {{"zur_6_new_view_", "0"}},
         "401 20 211",
         "302 21 730",
         5,
         1,
         5},
        {"rule C, 303 14 with article 290 left out of 6",
         "6",
         {{"zur_6_new_view_", "0"}},
         "302 11 830",
         "303 14 730",
         21,
         0,
         0},
        {"rule B, group 64 of a pair listed for 6 alone",
         "6",
         {},
         "401 20 211",
         "302 64 730",
         64,
         1,
         64},
        {"rule B, group 64 of a pair listed for 6 and 8",
         "6",
         {},
         "401 20 226",
         "302 64 730",
         65,
         0,
         0},
        {"rule B, 303 14 / 290 that enters through the list alone",
         "6",
         {},
         "302 11 830",
         "303 14 730",
         20,
         0,
         21},
        {"rule B, 303 14 / 290 beside a salary item",
         "6",
         {},
         "302 11 830",
         "303 14 730",
         21,
         1,
         21},
        {"rule B, a salary item of a pair owned by 2/1",
         "6",
         {},
         "302 11 830",
         "201 11 610",
         500,
         1,
         500},
        {"rule C, the same posting in its pair's journal",
         "2/1",
         {},
         "302 11 830",
         "201 11 610",
         500,
         1,
         500},
        {"rule C, 106 / 302 owned by the pair's journal",
         "7",
         {{"zur_7_mol_view_", "0"}},
         "106 31 310",
         "302 34 730",
         12,
         1,
         12},
        {"journal 7, a move's lines of two persons",
         "7",
         {},
         "101 34 310",
         "106 31 310",
         300,
         2,
         180},
        {"journal 7, a move with the other side's line alone",
         "7",
         {},
         "105 36 340",
         "106 31 310",
         44,
         0,
         0},
        {"journal 7 without persons: one row a posting",
         "7",
         {{"zur_7_mol_view_", "0"}},
         "105 36 340",
         "106 31 310",
         44,
         1,
         44},
        {"rule A, 8/2", "8/2", {}, "502 11 226", "501 13 226", 77, 1, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        parameters.values = c.options;
        // Every case computes its journal afresh under its own options; the data stay the same, so
        // cases do not depend on their order.
        const auto rows = run(choice(c.zur));
        ASSERT_TRUE(rows);
        const std::int64_t id = opId(c.schd, c.schk, c.sum);
        EXPECT_EQ(listed(*rows, id), c.listed);
        // Starts at zero, so a pair without a gr 4 row compares equal to a ledgerSum of 0. Summing
        // instead of taking one row also covers a pair that is spread over several gr 4 rows.
        Money ledger;
        for (const JournalRow& r : *rows) {
            if (r.gr == 4 && r.schd == QString::fromUtf8(c.schd) &&
                r.schk == QString::fromUtf8(c.schk)) {
                ledger += *r.sumop;
            }
        }
        EXPECT_EQ(ledger, Money::fromDouble(c.ledgerSum));
    }
}

// The posting itself is for 300, but journal 7 lists it by the persons of the move's lines: 150
// and 30. Their sum, 180, is the figure the edge-case table expects in the ledger row of the same
// pair.
TEST_F(Journal, PersonsOfAMoveAreSummedPerPosting) {
    const auto rows = run(choice("7"));
    ASSERT_TRUE(rows);
    const std::int64_t id = opId("101 34 310", "106 31 310", 300);
    std::map<QString, Money> byPerson;
    for (const JournalRow& r : *rows) {
        if (r.gr == 1 && r.id == id) {
            // Stores rather than adds, so the row of each person must already hold that person's
            // full sum; lines left unsummed would leave just the last one here. Comparing the
            // whole map also rules out a third person.
            byPerson[r.iman] = *r.sumop;
        }
    }
    EXPECT_EQ(byPerson,
              (std::map<QString, Money>{{QStringLiteral("Сидоров"), Money::fromWhole(150)},
                                        {QStringLiteral("Козлов"), Money::fromWhole(30)}}));
}

TEST_F(Journal, AConsolidatedRunNamesOnlyTheWorkingOrganisationsItems) {
    JournalChoice c = choice("2/1");
    // Organisation 5 is the working one here, so the posting of organisation 6 must still be
    // listed, but with an empty name.
    c.organisations = {5, 6};
    const auto rows = run(c);
    ASSERT_TRUE(rows);
    // Reaches the posting through its document, where the organisation is stored. The id stays
    // valid after the accounts are changed below, which is why the later search can use it again.
    const std::int64_t other = db->scalar(
                                     u"SELECT o.id FROM operab o JOIN documents d ON "
                                     u"d.counter = o.counter WHERE d.c_org = 6")
                                   ->integer();
    const auto it = std::find_if(rows->begin(), rows->end(),
                                 [&](const JournalRow& r) { return r.gr == 1 && r.id == other; });
    ASSERT_NE(it, rows->end());
    EXPECT_EQ(it->iman, QString());
    // The settlement journals name every organisation's items.
    c = choice("4", "004");
    c.organisations = {5, 6};
    // Moves the same posting to a settlement account after the first run has finished with it, and
    // the next line registers the new pair for journal 4. Without that pair the journal would have
    // no ground to take the posting up. Done earlier, this would take the posting away from
    // journal 2/1.
    ASSERT_TRUE(db->exec(u"UPDATE operab SET schd = '206 26 560' WHERE id = ?", {other}));
    pair("206 26 560", "401 10 172", "4", "4");
    const auto settlements = run(c);
    ASSERT_TRUE(settlements);
    EXPECT_TRUE(std::any_of(settlements->begin(), settlements->end(), [&](const JournalRow& r) {
        return r.id == other && r.gr1 == QStringLiteral("ООО Другой");
    }));
}

// Organisation 6 with balances and postings of its own beside 5's: every line of a
// consolidated journal holds what the lines of the organisations alone hold between them,
// the opening balances once, each posting listed once; an organisation without any figure
// and the order of the list change nothing.
TEST_F(Journal, AConsolidatedJournalIsWhatItsOrganisationsHoldBetweenThem) {
    // The balances of organisation 6 sit on accounts of several of the journals tested, on both
    // sides: 45 and 5 in credit, 70 in debit. The two arguments after the sums are the item, then
    // come the month and the organisation.
    balance("302 11 730", 0, 45, "03", "зп01", 1, 6);
    balance("206 26 560", 70, 0, "03", "A1", 1, 6);
    balance("210 02 510", 0, 5, "", "", 1, 6);
    // The February postings of organisation 6 fall before the period and the March ones inside it,
    // so both the carried-forward opening and the turnover of the consolidated journal get a share
    // from each side.
    auto d = doc(QDate(kYear, 2, 7), "38", "3", "Начислена зарплата", 6);
    op(d, {"401 20 211", "302 11 730", 80, "", "", "03", "зп01", "211"});
    op(d, {"206 26 560", "201 11 610", 9, "03", "A1"});
    d = doc(QDate(kYear, 3, 4), "38", "5", "Зарплата за март", 6);
    op(d, {"401 20 211", "302 11 730", 90, "", "", "03", "зп01", "211"});
    op(d, {"302 11 830", "201 11 610", 70, "03", "зп01"});
    op(d, {"206 26 560", "201 11 610", 6, "03", "A1"});
    op(d, {"210 02 510", "201 11 610", 4});
    using Figures = std::map<QString, std::vector<Money>>;
    // Turns a listing into sums by line, so that two listings can be added and compared whatever
    // their row order. A posting is keyed by its id, because its texts may differ between runs: a
    // consolidated journal leaves out the item names of other organisations. Other lines have no
    // id of their own and are keyed by kind, texts and accounts.
    const auto figures = [](const std::vector<JournalRow>& rows) {
        Figures out;
        for (const JournalRow& r : rows) {
            const QString key = r.gr == 1 && r.id != 0 ? QStringLiteral("posting %1").arg(r.id)
                                                       : QStringList{QString::number(r.gr),
                                                                     QString::number(r.formatline),
                                                                     r.iman,
                                                                     r.soder,
                                                                     r.schd1,
                                                                     r.schk1,
                                                                     r.schd,
                                                                     r.schk,
                                                                     r.gr1}
                                                             .join(u'|');
            // The balances by their balance: the sides of one line net between organisations.
            const std::vector<Money> line{r.ostnd - r.ostnk, r.sumop.value_or(Money()),
                                          r.ostkd - r.ostkk};
            // Rows that share a key are added together. A new key starts as an empty vector, and
            // the resize fills it with zero sums before the first addition.
            auto& sums = out[key];
            sums.resize(line.size());
            for (std::size_t i = 0; i < line.size(); ++i) {
                sums[i] += line[i];
            }
        }
        return out;
    };
    // The last: whether organisation 6 has figures in the journal.
    const std::tuple<const char*, const char*, bool> journals[] = {{"2/1", "002", true},
                                                                   {"6", "006", true},
                                                                   {"3", "003", false},
                                                                   {"4", "004", true},
                                                                   {"5", "009", false}};
    // Each journal is run for 5 alone, 6 alone and both, and the sum of the first two must equal
    // the third.
    for (const auto& [zur, kod, otherShown] : journals) {
        SCOPED_TRACE(zur);
        JournalChoice c = choice(zur, kod);
        // The fixture's own choice stands for organisation 5 alone; the same object is then reused
        // with other organisation lists, so period, kinds and filters stay equal across the runs.
        const auto alone5 = run(c);
        c.organisations = {6};
        const auto alone6 = run(c);
        c.organisations = {5, 6};
        const auto both = run(c);
        ASSERT_TRUE(alone5 && alone6 && both);
        // Guards against a comparison that proves nothing: where organisation 6 has figures,
        // adding it must change the listing, and where it has none, the listing must stay exactly
        // as it was for 5.
        EXPECT_EQ(test::journalListing(*both) != test::journalListing(*alone5), otherShown);
        Figures expected = figures(*alone5);
        for (const auto& [key, line] : figures(*alone6)) {
            // Lines known to organisation 5 get the figures of 6 added; lines that only 6 has are
            // created at zero first. An opening of 10 in debit and one of 4 in credit on the same
            // line thus become 6.
            auto& sums = expected[key];
            sums.resize(line.size());
            for (std::size_t i = 0; i < line.size(); ++i) {
                sums[i] += line[i];
            }
        }
        const Figures got = figures(*both);
        for (const auto& [key, sums] : expected) {
            // Such a line may be shown or dropped by the consolidated run, so its absence is
            // accepted.
            if (std::all_of(sums.begin(), sums.end(), [](Money m) { return m.isZero(); })) {
                continue;  // a line whose figures cancel between the organisations
            }
            const auto it = got.find(key);
            ASSERT_NE(it, got.end()) << key.toStdString();
            EXPECT_EQ(it->second, sums) << key.toStdString();
        }
        // The reverse check: a line the consolidated journal holds must come from one of the
        // single runs. Cancelled lines are still in expected, so showing one is accepted here.
        for (const auto& [key, sums] : got) {
            EXPECT_TRUE(expected.count(key)) << key.toStdString();
        }
        // First the same organisations in the other order, then with 7 added, which has no
        // figures. The listings are compared as a whole, so row order and texts must agree too,
        // not just the sums.
        for (const std::vector<int>& orgs : {std::vector<int>{6, 5}, std::vector<int>{5, 7, 6}}) {
            c.organisations = orgs;
            const auto again = run(c);
            ASSERT_TRUE(again);
            EXPECT_EQ(test::journalListing(*again), test::journalListing(*both));
        }
    }
}

TEST_F(Journal, PaymentPurposeAsTheContent) {
    const std::int64_t counter =
        db->scalar(u"SELECT counter FROM documents WHERE numdok = '7'")->integer();
    // Document 7 gets a real payment purpose and document 10 one of blanks. The blank one must not
    // replace the content: with the option on, the expected texts hold no empty entry.
    ASSERT_TRUE(db->insert(u"tplat", {{"counter", counter}, {"naznplat1", "Оплата по счету 5"}}));
    const std::int64_t blank =
        db->scalar(u"SELECT counter FROM documents WHERE numdok = '10'")->integer();
    ASSERT_TRUE(db->insert(u"tplat", {{"counter", blank}, {"naznplat1", "   "}}));
    // Runs the same data with the option off and on, so the difference in the expected list is due
    // to the option alone.
    for (const char* option : {"0", "1"}) {
        SCOPED_TRACE(option);
        parameters.values = {{"naznplat_to_soder", option}};
        const auto rows = run(choice("2/1"));
        ASSERT_TRUE(rows);
        QStringList contents;
        for (const JournalRow& r : *rows) {
            if (r.gr == 1) {
                contents << r.soder;
            }
        }
        // Several postings can share a text. Duplicates go while the order of first appearance
        // stays, so the comparison also checks which content comes first.
        contents.removeDuplicates();
        EXPECT_EQ(contents, (QStringList{QString::fromUtf8(*option == '1' ? "Оплата по счету 5"
                                                                          : "Поступление в кассу"),
                                         QStringLiteral("Расчеты")}));
    }
}

// Two accounts with balances on opposite sides, 100 in debit and 30 in credit, must give one net
// total of 70 in debit with nothing in credit, not 100 against 30.
TEST_F(Journal, GrandTotalNetsTheGroups) {
    ASSERT_TRUE(db->exec(u"DELETE FROM ostatb"));
    // Assigns the second account to the same journal; without it the 30 would not take part and
    // the total would be 100.
    account("501 13 226", "8/2");
    balance("502 11 226", 100, 0);
    balance("501 13 226", 0, 30);
    JournalChoice c = choice("8/2");
    // January has no postings for this journal, so the closing equals the opening and the turnover
    // in the total is zero.
    c.from = QDate(kYear, 1, 1);
    c.to = QDate(kYear, 1, 31);
    const auto rows = run(c);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 4u);  // two balances, the total, the journal's sum
    const JournalRow& total = (*rows)[2];
    EXPECT_EQ(total.gr, 3);
    EXPECT_EQ(total.ostnd, Money::fromWhole(70));
    EXPECT_EQ(total.ostnk, Money());
    EXPECT_EQ(total.ostkd, Money::fromWhole(70));
    // The total holds a sum of zero here, whereas the journal's own sum in the next row holds no
    // value at all; the two states are distinct.
    EXPECT_EQ(*total.sumop, Money());
    EXPECT_FALSE((*rows)[3].sumop);  // no posting owned: no sum
}

TEST_F(Journal, AnEmptyPeriodGivesTheTotalAndTheSumAlone) {
    // Without stored balances and with a period of one day that has no postings, no balance or
    // posting row can arise, and the two closing rows are left for both kinds of journal.
    ASSERT_TRUE(db->exec(u"DELETE FROM ostatb"));
    for (const char* zur : {"8/2", "3"}) {
        SCOPED_TRACE(zur);
        JournalChoice c = choice(zur, *zur == '3' ? "003" : "082");
        c.from = c.to = QDate(kYear, 1, 2);
        const auto rows = run(c);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), 2u);
        EXPECT_EQ((*rows)[0].gr, 3);
        EXPECT_EQ((*rows)[0].ostnd, Money());
        // Unlike the total over balances that did not move, which has a zero sum, a total with no
        // lines beneath it has no sum.
        EXPECT_FALSE((*rows)[0].sumop);
        EXPECT_EQ((*rows)[1].gr, 5);
        EXPECT_FALSE((*rows)[1].sumop);
    }
}

TEST_F(Journal, ABalanceOfZeroIsShown) {
    // Debit and credit of 5 each net to nothing. The row must stay, and with zero on both sides
    // instead of 5 and 5. The run is limited to kind 2, the kind this balance is stored under.
    balance("502 11 226", 5, 5, "", "", 1, 5, "2");
    JournalChoice c = choice("8/2");
    c.kinds = {"2"};
    const auto rows = run(c);
    ASSERT_TRUE(rows);
    const JournalRow* zero = balanceOf(*rows, "502 11 226");
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->ostnd, Money());
    EXPECT_EQ(zero->ostkk, Money());
}

TEST_F(Journal, APostingOfRulesAAndCCountsOnce) {
    // Gives the pair to journal 8 while the option below also brings it in, so the posting of 77
    // qualifies twice and must still be listed and summed once: 120 + 65 + 77 = 262, and not 339.
    pair("502 11 226", "501 13 226", "8", "8");
    parameters.values = {{"zur_8_500-e", "1"}};
    const auto rows = run(choice("8"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(listed(*rows, opId("502 11 226", "501 13 226", 77)), 1);
    // 120 and 65 of the salary pairs owned by 8, and the 500 posting once.
    EXPECT_EQ(*rows->back().sumop, Money::fromWhole(120 + 65 + 77));
}

// The item's figures cancel out, so its account line depends on withEmpty, while its subtotal line
// shows in both runs.
TEST_F(Journal, SettlementJournalsZeroSwitch) {
    for (bool withEmpty : {false, true}) {
        SCOPED_TRACE(withEmpty);
        JournalChoice c = choice("3", "003");
        c.withEmpty = withEmpty;
        const auto rows = run(c);
        ASSERT_TRUE(rows);
        int accounts = 0;
        int subtotals = 0;
        for (const JournalRow& r : *rows) {
            if (r.gr1 == QStringLiteral("Петрова А.А.")) {
                // Adding the comparison counts the row as 1 or 0. Within an item, gr2 2 marks an
                // account line and 3 the item's subtotal.
                accounts += r.gr2 == 2;
                subtotals += r.gr2 == 3;
            }
        }
        EXPECT_EQ(accounts, withEmpty ? 1 : 0);  // the account's figures net to zero
        EXPECT_EQ(subtotals, 1);                 // kept: the item moved in the period
    }
}

// An advance to one supplier set off against the debt to another: each item's balance moves
// on its own account, before the period and in it, and an item's balances add up to its own.
TEST_F(Journal, ASetOffBetweenTwoSuppliersMovesEachItsOwnBalance) {
    // Both suppliers and the pair between their accounts are registered before the postings that
    // use them. The set-off of 30 on 20 February precedes the period and that of 20 on 20 March
    // lies in it.
    item(5, "03", "D4", "ИП Дубов");
    item(5, "03", "E5", "ООО Ель");
    balance("206 26 560", 100, 0, "03", "D4");
    balance("302 26 730", 0, 80, "03", "E5");
    pair("302 26 730", "206 26 560", "4", "4");
    auto d = doc(QDate(kYear, 2, 20), "38", "21", "Зачёт аванса");
    op(d, {"302 26 730", "206 26 560", 30, "03", "E5", "03", "D4"});
    d = doc(QDate(kYear, 3, 20), "38", "22", "Зачёт аванса");
    op(d, {"302 26 730", "206 26 560", 20, "03", "E5", "03", "D4"});
    const auto rows = run(choice("4", "004"));
    ASSERT_TRUE(rows);
    // Item, account: the opening, the period's turnover and the closing, each signed.
    using Figures = std::vector<Money>;
    std::map<std::pair<QString, QString>, Figures> accounts;
    std::map<QString, Figures> items;
    // Adds one row as signed figures, debit positive and credit negative. The resize makes three
    // zeros on first use and changes nothing later.
    auto add = [](Figures& to, const JournalRow& r) {
        to.resize(3);
        to[0] += r.ostnd - r.ostnk;
        to[1] += r.sumop.value_or(Money());
        to[2] += r.ostkd - r.ostkk;
    };
    for (const JournalRow& r : *rows) {
        if (r.gr == 1 && r.gr2 == 2) {
            add(accounts[{r.gr1, r.schd}], r);
        } else if (r.gr == 1 && r.gr2 == 3) {
            add(items[r.gr1], r);
        }
    }
    const QString d4 = QStringLiteral("ИП Дубов");
    const QString e5 = QStringLiteral("ООО Ель");
    // The advance opens at 100 - 30 = 70, is credited with 20 and closes at 50. The debt opens at
    // -80 + 30 = -50, is debited with 20 and closes at -30.
    const Figures advance{Money::fromWhole(70), Money::fromWhole(-20), Money::fromWhole(50)};
    const Figures debt{Money::fromWhole(-50), Money::fromWhole(20), Money::fromWhole(-30)};
    EXPECT_EQ(accounts[std::make_pair(d4, QStringLiteral("206 26 560"))], advance);
    EXPECT_EQ(accounts[std::make_pair(e5, QStringLiteral("302 26 730"))], debt);
    // Uses count, since indexing would create the missing entry. The debtor's account must not
    // appear under the other supplier, which would happen if the posting's item were taken from
    // the wrong side.
    EXPECT_FALSE(accounts.count(std::make_pair(e5, QStringLiteral("206 26 560"))));
    EXPECT_EQ(items[d4], advance);
    EXPECT_EQ(items[e5], debt);
}

// The balance at the period's start when the balances are stored for April.
TEST_F(Journal, PeriodsAroundTheBalanceDate) {
    // Stored for month 4, to match begin_month below. The cases then need the balance carried
    // forward or backward: 10000 on 1 April plus 4000 in April gives 14000 for May, and 10000 less
    // the 1000 before April gives 9000 for February.
    balance("201 11 510", 10000, 0, "", "", 4);
    parameters.values = {{"begin_month", "4"}};
    struct Case {
        const char* what;
        QDate from;
        QDate to;
        double opening;
        double closing;
    } cases[] = {
        {"on the balance date", QDate(kYear, 4, 1), QDate(kYear, 4, 30), 10000, 14000},
        {"after it", QDate(kYear, 5, 1), QDate(kYear, 5, 31), 14000, 14000},
        {"before it: February and March taken away", QDate(kYear, 2, 1), QDate(kYear, 2, 28), 9000,
         9000},
        {"before it and past it: the postings from April once", QDate(kYear, 2, 1),
         QDate(kYear, 4, 30), 9000, 14000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JournalChoice j = choice("2/1");
        j.from = c.from;
        j.to = c.to;
        const auto rows = run(j);
        ASSERT_TRUE(rows);
        const JournalRow* row = balanceOf(*rows, "201 11 510");
        ASSERT_TRUE(row);
        // Debit less credit gives one signed figure, so the check does not depend on the side the
        // row puts it on.
        EXPECT_EQ(row->ostnd - row->ostnk, Money::fromDouble(c.opening));
        EXPECT_EQ(row->ostkd - row->ostkk, Money::fromDouble(c.closing));
    }
}

// Each case starts from a valid choice and spoils one thing, so the message can have no other
// cause. For a wrong balance month the expected text is the rejected value in quotes.
TEST_F(Journal, RunsThatStopWithAMessage) {
    struct Case {
        const char* what;
        const char* message;
        std::function<void(JournalChoice&, test::Parameters&)> change;
    } cases[] = {
        {"no journal", "Выберите Журнал !!!", [](JournalChoice& c, auto&) { c.zur.clear(); }},
        {"no organisation", "Список организаций пуст",
         [](JournalChoice& c, auto&) { c.organisations.clear(); }},
        {"no budget kind", "Список видов бюджета пуст",
         [](JournalChoice& c, auto&) { c.kinds.clear(); }},
        {"a balance month of 13", "\"13\"",
         [](JournalChoice&, test::Parameters& p) {
             p.values = {{"begin_month", "13"}};
         }},
        {"a balance month of x", "\"x\"",
         [](JournalChoice&, test::Parameters& p) {
             p.values = {{"begin_month", "x"}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The month cases write to the shared parameters, so these are emptied before each change;
        // otherwise a bad month would still be there for the case that follows.
        parameters.values.clear();
        JournalChoice j = choice("2/1");
        c.change(j, parameters);
        // The expected message is announced before the run, as the message comes up during it. The
        // run must then give no rows.
        answers.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(run(j));
    }
    // An empty month is not an error, in contrast to 13 or x: the run goes through.
    parameters.values = {{"begin_month", ""}};
    EXPECT_TRUE(run(choice("2/1")));
}

TEST_F(Journal, SettlementAccountChoice) {
    JournalChoice c = choice("2/1", "002");
    int asked = 0;
    // The picker's reply: an index into the offered entries, or no value when the user cancels.
    // The lambda reads it by reference, so setting it before a run decides that run.
    std::optional<int> answer;
    auto picker = [&](const SettlementAccounts& a) {
        // Counts the calls, which is how the test proves that no question is asked while there are
        // fewer than two accounts. The first entry offered must be the one for all accounts, with
        // an empty number.
        ++asked;
        EXPECT_EQ(a.entries.front().im, QString::fromUtf8(JournalComputation::kAllAccounts));
        EXPECT_EQ(a.entries.front().rsch, QString());
        return answer;
    };
    auto postings = [](const std::vector<JournalRow>& rows) {
        return std::count_if(rows.begin(), rows.end(),
                             [](const JournalRow& r) { return r.gr == 1; });
    };
    const auto all = run(c, picker);
    ASSERT_TRUE(all);
    EXPECT_EQ(asked, 0);  // no account of the organisation: nothing to choose
    ASSERT_TRUE(db->insert(u"table_rsch", {{"c_org", 5}, {"rsch", "40102"}, {"im", "Бюджетный"}}));
    EXPECT_TRUE(run(c, picker));
    EXPECT_EQ(asked, 0);  // one account: no choice and no restriction
    ASSERT_TRUE(db->insert(
        u"table_rsch", {{"c_org", 5}, {"rsch", "40101'\""}, {"im", "Второй"}, {"fl_def", true}}));
    SettlementAccounts offered = settlementAccounts(*db, 5);
    // Two stored accounts and the entry for all of them make three. The account marked fl_def
    // stands at index 1 and is the preselected one.
    ASSERT_EQ(offered.entries.size(), 3u);
    EXPECT_EQ(offered.entries[1].rsch, QStringLiteral("40101'\""));
    EXPECT_EQ(offered.preselected, 1);
    // Index 0 is the entry for all accounts, so the number of postings must equal that of the
    // first run, made before any account was stored.
    answer = 0;
    const auto unrestricted = run(c, picker);
    ASSERT_TRUE(unrestricted);
    EXPECT_EQ(postings(*unrestricted), postings(*all));
    // An account that holds quotes restricts by itself.
    ASSERT_TRUE(db->exec(u"UPDATE documents SET rsch = ? WHERE numdok = '7'", {"40101'\""}));
    // The sum of 1 serves as a mark: the update below finds this balance by it and ties it to the
    // chosen account.
    balance("201 11 510", 1, 0);
    ASSERT_TRUE(db->exec(u"UPDATE ostatb SET rsch = ? WHERE sumd = 1 AND c_org = 5", {"40101'\""}));
    answer = 1;
    const auto restricted = run(c, picker);
    ASSERT_TRUE(restricted);
    EXPECT_EQ(postings(*restricted), 1);
    // The restriction applies to balances as well as postings: the opening of 1 and the single
    // posting's 1000 close at 1001, and the balances of other accounts stay out.
    EXPECT_EQ(balanceOf(*restricted, "201 11 510")->ostkd, Money::fromWhole(1001));
    // Cancelled: no rows.
    answer.reset();
    EXPECT_FALSE(run(c, picker));
    // Three questions in all: the unrestricted run, the restricted one and the cancelled one. The
    // runs with no account or one account added none.
    EXPECT_EQ(asked, 3);
}

TEST_F(Journal, CodesAreBoundAsThemselves) {
    // Quotes and SQL words inside a code must be compared as plain text. No journal or code has
    // these names, so nothing matches and just the two closing rows come out; were the text part
    // of the statement, the condition would be true for other rows.
    JournalChoice c = choice("2/1' OR '1'='1");
    c.koran = {CodeFilter::Mode::One, {"x' OR 1=1 --"}};
    const auto rows = run(c);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 2u);  // the total and the sum
    c = choice("2/1");
    // A quote in a list of unmarked codes must leave the statement valid and must not empty the
    // journal: more than the two closing rows are expected.
    c.koran = {CodeFilter::Mode::Unmarked, {"a\"b"}};
    const auto all = run(c);
    ASSERT_TRUE(all);
    EXPECT_GT(all->size(), 2u);
}

// Documents whose postings come apart, numbers that differ by blanks or by letters of either
// case or outside the alphabet's run (ё before А, я past the single bytes), a document
// without postings, another organisation's document of the same number.
class JournalOrder : public test::JournalFixture {
protected:
    // Takes the place of the standard data: the chart, pairs and items are kept, while documents
    // and postings are the ones below, so the count in the test depends on this list alone.
    void fill() override {
        chart();
        pairs();
        items();
        const QDate day(kYear, 3, 3);
        const auto a = doc(day, "01", "7", "Первый");
        const auto b = doc(day, "01", "7  ", "Второй");
        // Differs from document a just in trailing blanks and content. Their postings are entered
        // by turns, so a row that took its texts from the neighbouring document would show the
        // wrong one.
        const auto c = doc(day, "01", "Б2", "Третий");
        const auto d = doc(day, "01", "а1", "Четвертый");
        const auto e = doc(day, "01", "А3", "Пятый");
        const auto yo = doc(day, "01", "ё4", "Шестой");
        const auto ya = doc(day, "01", "я1", "Седьмой");
        doc(day, "01", "5", "Без проводок");
        const auto other = doc(day, "01", "7", "Другой организации", 6);
        const auto earlier = doc(QDate(kYear, 3, 2), "38", "7", "Раньше");
        // One day after the end of the period; its posting of 20 must be missing from the listing.
        const auto later = doc(QDate(kYear, 4, 1), "01", "1", "Позже");
        op(a, {"201 11 510", "401 10 172", 10});
        op(b, {"201 11 510", "401 10 172", 10});
        op(a, {"201 11 510", "401 10 172", 11});
        op(other, {"201 11 510", "401 10 172", 12});
        op(c, {"201 11 510", "401 10 172", 13});
        op(e, {"201 11 510", "401 10 172", 14});
        op(d, {"201 11 510", "401 10 172", 15});
        op(b, {"302 11 830", "201 11 610", 16, "03", "зп01"});
        op(earlier, {"201 11 510", "401 10 172", 17});
        op(a, {"210 02 510", "201 11 610", 18});
        op(a, {"201 11 510", "401 10 172", 19});
        op(later, {"201 11 510", "401 10 172", 20});
        op(ya, {"201 11 510", "401 10 172", 21});
        op(yo, {"201 11 510", "401 10 172", 22});
    }
};

// The listed postings come in the order of the keys of their date, document and accounts, as
// the table's own order compares texts, equal keys in the order of the postings; each with the
// texts of its own document.
TEST_F(JournalOrder, ListedPostingsInTheKeysOrderWithTheirDocuments) {
    JournalChoice c = choice("2/1");
    c.organisations = {5, 6};
    const auto rows = run(c);
    ASSERT_TRUE(rows);
    std::map<std::int64_t, const JournalRow*> listed;
    for (const JournalRow& r : *rows) {
        if (r.gr == 1) {
            // Keyed by id, so the size check below also requires that the listed postings have 13
            // distinct ids.
            listed[r.id] = &r;
        }
    }
    // Fetches the same postings by a separate, plainer query, so the expectation does not rest on
    // the journal's own statements. The upper bound is the day after the period, exclusive, which
    // takes in the whole last day.
    const auto postings = db->query(
        u"SELECT o.id, d.datdok, d.koddok, d.numdok, d.soder, o.schd, o.schk FROM documents d "
        u"JOIN operab o ON o.counter = d.counter WHERE d.c_org IN (5, 6) AND d.datdok >= ? AND "
        u"d.datdok < ? AND o.schd || '/' || o.schk IN ('201 11 510/401 10 172', "
        u"'302 11 830/201 11 610', '210 02 510/201 11 610') ORDER BY o.id",
        {c.from, c.to.addDays(1)});
    ASSERT_TRUE(postings);
    // Fourteen postings are entered and the one of 1 April is outside the period, which leaves 13.
    ASSERT_EQ(postings->size(), 13u);
    ASSERT_EQ(listed.size(), postings->size());
    // Joins the sort keys of the parts into one byte string, so comparing two strings compares the
    // date first, then the document code, the number and the accounts. The order of the parts is
    // therefore the order under test.
    auto key = [](const QStringList& parts) {
        std::string k;
        for (const QString& part : parts) {
            db::appendSortKey(part.toStdString(), k);
        }
        return k;
    };
    std::vector<std::pair<std::string, std::int64_t>> expected;
    for (const db::Row& p : *postings) {
        const std::int64_t id = p["id"].integer();
        ASSERT_TRUE(listed.count(id)) << id;
        const JournalRow& r = *listed[id];
        // The listing shows numbers without trailing blanks, while the sort key below is built
        // from the number as stored.
        EXPECT_EQ(r.numdok, rtrim(p["numdok"].text())) << id;
        EXPECT_EQ(r.soder, p["soder"].text()) << id;
        EXPECT_EQ(r.imdok, p["koddok"].text() == "38"
                               ? QStringLiteral("БС (Бухгалтерская справка)")
                               : QStringLiteral("ПКО (Приходный кассовый ордер)"))
            << id;
        EXPECT_EQ(r.datdok, p["datdok"].date()) << id;
        // The date goes in as ISO text, whose text order is the order of dates. The last two parts
        // come from the listed row, as the query does not return them. The id beside the key
        // settles equal keys by the order of the postings.
        expected.emplace_back(
            key({p["datdok"].date().toString(Qt::ISODate), p["koddok"].text(), p["numdok"].text(),
                 p["schd"].text(), p["schk"].text(), r.schd1, r.schk1}),
            id);
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::int64_t> order;
    for (const JournalRow& r : *rows) {
        if (r.gr == 1) {
            order.push_back(r.id);
        }
    }
    std::vector<std::int64_t> want;
    for (const auto& [k, id] : expected) {
        want.push_back(id);
    }
    // Compares the sequence of ids, so a posting in the wrong place fails even when every row has
    // the right texts.
    EXPECT_EQ(order, want);
}

// Pins how the database reaches the rows, which results alone cannot show: a lost index gives the
// same journal, just more slowly. Two organisations and two kinds are chosen, so the plans must
// hold for lists as well as for single values.
TEST_F(Journal, StatementsReadTheirIndexes) {
    JournalChoice c = choice("2/1");
    c.organisations = {5, 6};
    c.kinds = {"1", "2"};
    const auto statements = journalStatements(c, kYear, QDate(kYear, 1, 1));
    // Steps are in the wording of SQLite's query plan and include the table aliases, so renaming
    // an alias or changing an index or its columns means changing them here. A covering index is
    // one that answers without reading the table.
    const std::map<QString, std::vector<const char*>> steps{
        {"postings",
         {"SEARCH d USING INDEX documents_org_date (c_org=? AND datdok>? AND datdok<?)",
          "SEARCH o USING INDEX operab_counter (counter=?)",
          "SEARCH k2 USING COVERING INDEX korschb_year_pair (fl_year=? AND schd=? AND schk=?)",
          "SEARCH v USING INDEX viddokb_kod (kod=?)",
          "SEARCH t USING INDEX tplat_counter (counter=?)"}},
        // The journal's pairs first, then the keys of their postings of the period from the
        // account index alone, then those postings by their keys in order, each with its
        // document by its key.
        {"pair postings",
         {"SCAN p",
          "SEARCH o USING COVERING INDEX operab_schk (schk=? AND vidb=? AND doc_c_org=? AND "
          "doc_datdok>? AND doc_datdok<?)",
          "SEARCH o USING INTEGER PRIMARY KEY (rowid=?)",
          "SEARCH d USING INTEGER PRIMARY KEY (rowid=?)",
          "SEARCH v USING INDEX viddokb_kod (kod=?)",
          "SEARCH t USING INDEX tplat_counter (counter=?)"}},
        {"balances", {"SEARCH b USING INDEX ostatb_org_date (c_org=? AND data=?)"}},
        // The journal's pairs first, then their postings by the account index, which holds the
        // organisation and date: no document is read.
        {"earlier",
         {"SCAN p",
          "SEARCH o USING INDEX operab_schk (schk=? AND vidb=? AND doc_c_org=? AND "
          "doc_datdok>? AND doc_datdok<?)",
          "SEARCH k2 USING COVERING INDEX korschb_year_pair (fl_year=? AND schd=? AND schk=?)"}},
        // The whole months before the period from the turnovers the database keeps, by the
        // journal's pairs.
        {"earlier months",
         {"SCAN p",
          "SEARCH o USING INDEX operab_months_key (schd=? AND schk=? AND vidb=? AND "
          "doc_c_org=? AND month>? AND month<?)"}},
    };
    // Together with the lookup by name below, this keeps both lists in step: a statement added,
    // removed or renamed must be matched here, as at throws for an unknown name.
    ASSERT_EQ(statements.size(), steps.size());
    for (const auto& [name, statement] : statements) {
        SCOPED_TRACE(name.toStdString());
        const QStringList plan = test::queryPlan(*db, statement.sql, statement.args);
        ASSERT_FALSE(plan.isEmpty());
        for (const char* step : steps.at(name)) {
            // A step must equal a whole line of the plan, not a part of one. Further lines in the
            // plan and their order are not checked.
            EXPECT_TRUE(plan.contains(QString::fromUtf8(step)))
                << "missing: " << step << "\nplan: " << plan.join(" | ").toStdString();
        }
        // The postings come in the order of their keys as they are read, not sorted afterwards.
        if (name == "pair postings") {
            // This plan line would mean that SQLite collects and sorts the rows before handing out
            // the first one.
            EXPECT_FALSE(plan.contains(QStringLiteral("USE TEMP B-TREE FOR ORDER BY")))
                << plan.join(" | ").toStdString();
        }
    }
}

}  // namespace
