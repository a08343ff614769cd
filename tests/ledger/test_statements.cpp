// The three statements of operations over small fixtures, each case's rows listed beside the
// exact expected rows in tests/golden/ledger/statements/.

#include "ledger/statement_account.h"
#include "ledger/statement_analytic.h"
#include "ledger/statement_period.h"
#include "statement_fixture.h"

#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace vorn::test {
namespace {

using namespace ledger;

// Runs the period, account and analytic statements over books that each case fills in, and turns
// their rows into lines of cells parted by bars. Most cases go through expectGolden, which gives
// each its own books and compares all the texts of a test with one golden file. The later tests
// need no golden file: they compute the same rows or sums in two ways and compare the results, or
// compare the query plans with the index steps they must contain. The money and listing helpers
// feed the golden texts, so a change in their format changes those files.
constexpr int Y = Books::kYear;
QDate day(int m, int d) {
    return QDate(Y, m, d);
}

// A zero goes through toString like any other amount. A cell is left empty only where a listing
// decides so, as the analytic one does for blank rows.
QString money(Money m) {
    return m.toString(QLatin1Char(','));
}

// Rows are written in the order the statement returned them, so the golden text fixes the order as
// well as the contents. The columns razdel, stat, cstat and vrash are left out here; everyColumn()
// below covers them.
QString listing(const std::vector<PeriodStatementRow>& rows) {
    QString out;
    for (const PeriodStatementRow& r : rows) {
        out += QStringList{r.datdok.toString(QStringLiteral("dd.MM.yyyy")),
                           r.viddok,
                           r.numdok,
                           r.vidb,
                           r.schd,
                           r.schk,
                           money(r.sumop),
                           r.podrazd,
                           r.soder}
                   .join(QLatin1Char('|')) +
               QLatin1Char('\n');
    }
    return out;
}

QString listing(const AccountStatement& s) {
    QString out;
    for (const AccountStatementRow& r : s.rows) {
        out += QStringList{QString::number(r.id),
                           QString::number(r.counter),
                           r.datdok.toString(QStringLiteral("dd.MM.yyyy")),
                           r.viddok,
                           r.numdok,
                           r.vidb,
                           r.schd,
                           r.schk,
                           money(r.sumd),
                           money(r.sumk)}
                   .join(QLatin1Char('|')) +
               QLatin1Char('\n');
    }
    // The opening and turnover sums are members of the statement beside its rows. They are written
    // after the rows so that a sum disagreeing with its rows shows up in the golden text.
    out += QStringLiteral("m_ostnd %1 m_ostnk %2 m_obord %3 m_obork %4\n")
               .arg(money(s.ostnd), money(s.ostnk), money(s.obord), money(s.obork));
    return out;
}

QString listing(const std::vector<AnalyticRow>& rows) {
    QString out;
    for (const AnalyticRow& r : rows) {
        QStringList cells{QString::number(r.it),
                          QString::number(r.id),
                          QString::number(r.pos),
                          r.datdok.toString(QStringLiteral("dd.MM.yyyy")),
                          r.viddok,
                          r.numdok,
                          r.vidb,
                          r.an1,
                          r.an,
                          r.im,
                          r.vidr};
        for (Money m : {r.ostnd, r.ostnk, r.sumd, r.sumk, r.ostkd, r.ostkk}) {
            // A row marked blank prints empty amounts, whatever its Money fields hold. This keeps
            // a line without amounts apart from a line whose amounts are zero.
            cells << (r.blank ? QString() : money(m));
        }
        out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
    }
    return out;
}

struct Case {
    const char* name;
    std::function<QString(Books&)> run;
};

// The texts of the cases are joined in their order under "== " headings and compared in one go.
// Renaming, moving or adding a case therefore changes the golden file, even when no statement
// behaves differently.
void expectGolden(const char* file, const std::vector<Case>& cases) {
    QString all;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The books are made anew for each case, so postings and balances of one case cannot reach
        // the next, and the cases may reuse document numbers and item codes.
        Books b;
        all += QStringLiteral("== ") + QString::fromUtf8(c.name) + QLatin1Char('\n') + c.run(b);
    }
    const std::string diff =
        goldenDiff(QStringLiteral("ledger/statements/") + QString::fromUtf8(file), all.toUtf8());
    EXPECT_TRUE(diff.empty()) << diff;
}

QString period(Books& b, const StatementChoice& c) {
    const auto rows = periodStatement(*b.db, c);
    // A statement that fails puts a word into the text and does not stop the run. The golden
    // comparison then reports it under the name of its case, and the remaining cases still run.
    return rows ? listing(*rows) : QStringLiteral("failed\n");
}

TEST(Statements, OfAPeriod) {
    // Two postings sit on the edges of March and two just outside it. Their amounts and document
    // numbers all differ, so the text shows which of them a changed bound let in or lost. 29
    // February exists because the year of the books is a leap year.
    auto common = [](Books& b) {
        b.posting(day(3, 1), {"201 11 510", "401 10 172", 10}, "1");
        b.posting(day(3, 31), {"302 11 730", "201 11 510", 20}, "2");
        b.posting(day(2, 29), {"201 11 510", "401 10 172", 99}, "0");
        b.posting(day(4, 1), {"201 11 510", "401 10 172", 98}, "9");
    };
    expectGolden(
        "period.txt",
        {
            {"the first and the last day of the period are in it, the days around are not",
             [&](Books& b) {
                 common(b);
                 return period(b, Books::march());
             }},
            {"an internal move of kind 90 is listed like any other; two equal postings of one "
             "document give two rows",
             [](Books& b) {
                 b.posting(day(3, 5), {"105 36 340", "105 36 340", 5}, "7", 5, "90");
                 const auto d = b.doc(day(3, 6), "38", "8");
                 // Both postings hang on one document and agree in all their fields. A listing
                 // that joined equal rows would show one line of 3,00 where two are expected.
                 b.op(d, {"201 11 510", "401 10 172", 3});
                 b.op(d, {"201 11 510", "401 10 172", 3});
                 return period(b, Books::march());
             }},
            {"a kind missing from the kinds has an empty type and comes before the named kinds "
             "of its day",
             [](Books& b) {
                 b.posting(day(3, 5), {"201 11 510", "401 10 172", 1}, "1", 5, "01");
                 b.posting(day(3, 5), {"201 11 510", "401 10 172", 2}, "2", 5, "77");
                 return period(b, Books::march());
             }},
            {"the organisations of the consolidation alone, all of them in one order",
             [](Books& b) {
                 b.posting(day(3, 2), {"201 11 510", "401 10 172", 1}, "1", 5);
                 // The posting of organisation 6 is dated a day before that of organisation 5,
                 // though written after it. Rows ordered by organisation first would come out as
                 // 1, 2, while the order by date gives 2, 1. Organisation 7 is there to be left
                 // out.
                 b.posting(day(3, 1), {"201 11 510", "401 10 172", 2}, "2", 6);
                 b.posting(day(3, 3), {"201 11 510", "401 10 172", 3}, "3", 7);
                 StatementChoice c = Books::march();
                 c.organisations = {5, 6};
                 return period(b, c);
             }},
            {"the budget kinds and the correspondent analytics of the choice",
             [](Books& b) {
                 b.posting(day(3, 2), {"201 11 510", "401 10 172", 1, "", "", "", "", "1", "A"});
                 // The second posting differs from the first in its amount and correspondent
                 // analytics, the third in its amount and budget kind. Each filter can thus be
                 // seen to work by the row it alone affects.
                 b.posting(day(3, 2), {"201 11 510", "401 10 172", 2, "", "", "", "", "1", "B"});
                 b.posting(day(3, 2), {"201 11 510", "401 10 172", 3, "", "", "", "", "3", "A"});
                 StatementChoice c = Books::march();
                 c.koran = {QStringLiteral("A")};
                 return period(b, c);
             }},
            {"an emptied first date leaves no lower bound",
             [&](Books& b) {
                 common(b);
                 StatementChoice c = Books::march();
                 // With no first date the posting of 29 February joins the two of March, while
                 // that of 1 April stays out, since the last date still holds.
                 c.from = QDate();
                 return period(b, c);
             }},
            {"an emptied last date leaves the statement empty",
             [&](Books& b) {
                 common(b);
                 StatementChoice c = Books::march();
                 // An empty last date is not the mirror of an empty first one: it takes no rows,
                 // where the other opens the range.
                 c.to = QDate();
                 return period(b, c);
             }},
        });
}

TEST(Statements, PeriodTitleWritesAnEmptyDateAsFiftyBlanks) {
    EXPECT_EQ(periodStatementTitle(day(3, 1), day(3, 31)),
              QStringLiteral("Ведомость операций за период с  01.03.2024  по  31.03.2024"));
    // The fifty blanks stand in place of the date, between the two blanks that already surround it
    // on each side, so the title holds a run of 54 blanks. The text is compared unsimplified for
    // that reason.
    EXPECT_EQ(periodStatementTitle(QDate(), day(3, 31)),
              QStringLiteral("Ведомость операций за период с  ") + QString(50, QLatin1Char(' ')) +
                  QStringLiteral("  по  31.03.2024"));
}

// beginMonth names the month whose first day is the balance date. It has to match the month given
// to balance(), because stored balances are looked up by their exact date; a case that stores them
// for April passes 4.
QString account(Books& b, const char* code, const StatementChoice& c = Books::march(),
                int beginMonth = 1) {
    const auto s = accountStatement(*b.db, c, QString::fromUtf8(code), QDate(Y, beginMonth, 1));
    return s ? listing(*s) : QStringLiteral("failed\n");
}

TEST(Statements, OfAnAccount) {
    expectGolden(
        "account.txt",
        {
            {"201 00 000 takes the synthetic account; a posting between two of its accounts is a "
             "debit and a credit and shows both",
             [](Books& b) {
                 b.posting(day(3, 2), {"201 11 510", "401 10 172", 10}, "1");
                 b.posting(day(3, 3), {"302 11 730", "201 34 610", 20}, "2");
                 // This posting has both its accounts under 201, so it adds 30 to each turnover:
                 // 10 + 30 = 40 on the debit side and 20 + 30 = 50 on the credit side. The posting
                 // on 202 after it must add nothing.
                 b.posting(day(3, 4), {"201 11 510", "201 34 610", 30}, "3");
                 b.posting(day(3, 5), {"202 11 510", "401 10 172", 40}, "4");
                 return account(b, "201 00 000");
             }},
            {"201 11 000 takes the group: 201 34 510 is not in it",
             [](Books& b) {
                 b.posting(day(3, 2), {"201 11 510", "401 10 172", 10}, "1");
                 b.posting(day(3, 3), {"201 34 510", "401 10 172", 20}, "2");
                 // The balances follow the same scope as the postings: 7 is in the opening and 8,
                 // stored on 201 34, is not.
                 b.balance("201 11 510", 7, 0);
                 b.balance("201 34 510", 8, 0);
                 return account(b, "201 11 000");
             }},
            {"an exact code leaves its own side blank; a posting on it on both sides counts in "
             "both turnovers",
             [](Books& b) {
                 b.posting(day(3, 2), {"201 11 510", "401 10 172", 10}, "1");
                 b.posting(day(3, 3), {"302 11 730", "201 11 510", 4}, "2");
                 // One posting with the same account on both sides counts twice in the sums: the
                 // debit turnover is 10 + 6 = 16 and the credit turnover 4 + 6 = 10.
                 b.posting(day(3, 4), {"201 11 510", "201 11 510", 6}, "3");
                 return account(b, "201 11 510");
             }},
            {"balance date 1 January and a March period: the stored balance and the postings of "
             "January and February",
             [](Books& b) {
                 // The opening on 1 March is built forward from 1 January: 100 + 10 on the debit
                 // side and 3 on the credit side, a net debit of 107. The posting of 10 March
                 // belongs to the turnover and must not be in it.
                 b.balance("201 11 510", 100, 0);
                 b.posting(day(1, 10), {"201 11 510", "401 10 172", 10}, "1");
                 b.posting(day(2, 10), {"302 11 730", "201 11 510", 3}, "2");
                 b.posting(day(3, 10), {"201 11 510", "401 10 172", 1}, "3");
                 return account(b, "201 11 510");
             }},
            {"balance date 1 April and a period from 1 February: the postings of February and "
             "March are taken from the stored balance, so the closing holds them once",
             [](Books& b) {
                 // The stored 100 already contains the postings of February and March. The opening
                 // on 1 February is 100 - 10 - 5 = 85, and the period then adds 10 + 5 and takes
                 // 1, which closes at 99. Without the subtraction the 15 would be counted twice
                 // and the closing would be 114.
                 b.balance("201 11 510", 100, 0, 4);
                 b.posting(day(2, 10), {"201 11 510", "401 10 172", 10}, "1");
                 b.posting(day(3, 10), {"201 11 510", "401 10 172", 5}, "2");
                 b.posting(day(4, 10), {"302 11 730", "201 11 510", 1}, "3");
                 StatementChoice c = Books::march();
                 c.from = day(2, 1);
                 c.to = day(4, 30);
                 return account(b, "201 11 510", c, 4);
             }},
            {"no balance and one debit of 100,00: the six summary rows",
             [](Books& b) {
                 b.posting(day(3, 2), {"201 11 510", "401 10 172", 100}, "1");
                 return account(b, "201 11 510");
             }},
            {"an opening debit of 300,00 and credit of 500,00 nets to a credit of 200,00",
             [](Books& b) {
                 b.balance("201 11 510", 300, 500);
                 return account(b, "201 11 510");
             }},
            {"an exact code that nothing touches: the summary rows with zeros",
             [](Books& b) {
                 // The books are not empty here, so the zeros show that the account's scope kept
                 // the posting out.
                 b.posting(day(3, 2), {"201 11 510", "401 10 172", 100}, "1");
                 return account(b, "209 99 999");
             }},
            {"organisations, budget kinds and analytics narrow the balances and postings alike",
             [](Books& b) {
                 // The amounts are powers of two, so any sum tells which entries went into it.
                 // Only the balance of 1 and the February posting of 16 pass all three filters,
                 // giving an opening of 17, and only 128 is left for the March turnover. An
                 // opening of 19, for example, would mean that the balance of organisation 6 got
                 // in.
                 b.balance("201 11 510", 1, 0, 1, "", "", 5, "1", "A");
                 b.balance("201 11 510", 2, 0, 1, "", "", 6, "1", "A");
                 b.balance("201 11 510", 4, 0, 1, "", "", 5, "3", "A");
                 b.balance("201 11 510", 8, 0, 1, "", "", 5, "1", "B");
                 b.posting(day(2, 2), {"201 11 510", "401", 16, "", "", "", "", "1", "A"}, "1");
                 b.posting(day(2, 2), {"201 11 510", "401", 32, "", "", "", "", "1", "B"}, "2");
                 b.posting(day(3, 2), {"201 11 510", "401", 64, "", "", "", "", "1", "A"}, "3", 6);
                 b.posting(day(3, 2), {"201 11 510", "401", 128, "", "", "", "", "1", "A"}, "4");
                 StatementChoice c = Books::march();
                 c.kinds = {QStringLiteral("1")};
                 c.koran = {QStringLiteral("A")};
                 return account(b, "201 11 510", c);
             }},
        });
}

TEST(Statements, AccountScopeTakesEveryCharacterAsItStands) {
    // Each case pairs a code as entered with the code of one posting. The percent sign and
    // underscore are wildcards of SQL LIKE and must match only themselves. A middle part of blanks
    // is not the same as 00, so it does not widen the scope to the whole of 201.
    struct ScopeCase {
        const char* entered;
        const char* sch;
        bool in;
    } cases[] = {
        {"201 00 000", "201 34 610", true},  {"201 00 000", "202 11 510", false},
        {"201 11 000", "201 11 999", true},  {"201 11 000", "201 34 510", false},
        {"201 11 510", "201 11 510", true},  {"201 11 510", "201 11 511", false},
        {"201 %_ 000", "201 11 510", false}, {"201 %_ 000", "201 %_ 510", true},
        {"201    000", "201 11 510", false},
    };
    for (const ScopeCase& c : cases) {
        SCOPED_TRACE(std::string(c.entered) + " / " + c.sch);
        Books b;
        b.posting(day(3, 2), {c.sch, "401 10 172", 10});
        const AccountScope scope{QString::fromUtf8(c.entered)};
        // The scope answers the same question twice, once in memory and once as an SQL condition.
        // Both are held to the same expected value, since a difference between them would let code
        // that filters rows itself disagree with code that leaves it to the database.
        EXPECT_EQ(scope.contains(QString::fromUtf8(c.sch)), c.in);
        const db::SqlCondition w = scope.condition(QStringLiteral("schd"));
        const auto n =
            b.db->scalar(QStringLiteral("SELECT count(*) FROM operab WHERE ") + w.sql, w.args);
        ASSERT_TRUE(n);
        // The books hold just one posting, so the count is 1 or 0 and can be read as the answer of
        // the condition.
        EXPECT_EQ(n->integer(), c.in ? 1 : 0);
    }
}

QString analytic(Books& b, AnalyticChoice c, int beginMonth = 1) {
    // A choice without organisations counts as one whose base was not set, and the whole base is
    // replaced, dates and filters included. A case that wants its own period must therefore name
    // its organisations too.
    if (c.base.organisations.empty()) {
        c.base = Books::march();
    }
    const auto rows = analyticStatement(*b.db, c, QDate(Y, beginMonth, 1));
    return rows ? listing(*rows) : QStringLiteral("failed\n");
}

AnalyticChoice on(const char* code, bool collapsed = false, bool byGroup = false) {
    // The base is left empty for analytic() to fill. A test that passes the choice straight to the
    // statement has to set the base itself, as the tests on openings and query plans do.
    AnalyticChoice c;
    c.entered = QString::fromUtf8(code);
    c.collapsed = collapsed;
    c.byGroup = byGroup;
    return c;
}

// Items of kinds 03 and 04 on 205 31 560 and 205 32 560, with balances, movements before the
// period and documents in it.
void items(Books& b) {
    b.kind(5, "03", "Контрагенты");
    b.item(5, "03", "0001", "Альфа");
    b.item(5, "03", "0005", "Бета");
    b.item(5, "04", "0007", "Гамма");
    // Item 0001 is spread over two groups that end on opposite sides. On 205 31 it opens at 50 + 5
    // = 55 and closes at 65 in debit; on 205 32 it opens at 20 in credit and closes at 19. Netted
    // over both groups it goes from 35 to 46 in debit, so a total by groups and a total by item
    // can be told apart.
    b.balance("205 31 560", 50, 0, 1, "03", "0001");
    b.balance("205 32 560", 0, 20, 1, "03", "0001");
    b.posting(day(2, 3), {"205 31 560", "401 10 130", 5, "03", "0001"}, "1");
    b.posting(day(3, 3), {"205 31 560", "401 10 130", 10, "03", "0001"}, "2");
    b.posting(day(3, 3), {"205 32 560", "401 10 130", 1, "03", "0001"}, "2");
    // Here the account is on the credit side, so its item is given in the second pair of analytics
    // and the first pair is empty. Item 0005 gets its only movement this way, a credit of 7.
    b.posting(day(3, 4), {"201 11 510", "205 31 560", 7, "", "", "03", "0005"}, "3");
    b.posting(day(3, 5), {"205 31 560", "401 10 130", 2, "04", "0007"}, "4");
}

TEST(Statements, AnalyticOfAnAccount) {
    expectGolden(
        "analytic.txt",
        {
            {"expanded: without an item code every item of the account, of any kind",
             [](Books& b) {
                 items(b);
                 return analytic(b, on("205 00 000"));
             }},
            {"expanded by groups: each item's groups, the documents netted alone, the item "
             "total over its groups",
             [](Books& b) {
                 items(b);
                 return analytic(b, on("205 00 000", false, true));
             }},
            {"collapsed by groups: the item totals marked Ит, the total over them",
             [](Books& b) {
                 items(b);
                 return analytic(b, on("205 00 000", true, true));
             }},
            {"item 0001 of kind 03: a posting whose credit side holds it passes and counts on its "
             "debit item",
             [](Books& b) {
                 b.item(5, "03", "0001", "Альфа");
                 b.item(5, "03", "0005", "Бета");
                 // The choice names item 0001, which this posting holds on its credit side only.
                 // It passes the filter, yet its 10 is shown under item 0005, the item of the
                 // debit side, whose account is the one in scope. The next posting has 0001 on
                 // neither side and is left out.
                 b.posting(day(3, 3), {"205 31 560", "401 10 130", 10, "03", "0005", "03", "0001"});
                 b.posting(day(3, 4), {"205 31 560", "401 10 130", 4, "03", "0005", "03", "0002"});
                 AnalyticChoice c = on("205 31 560", true);
                 c.kind = QStringLiteral("03");
                 c.item = QStringLiteral("0001");
                 return analytic(b, c);
             }},
            {"both accounts in the scope: a debit and a credit of the debit side's item",
             [](Books& b) {
                 // The 9 counts both as a debit and as a credit, and both go to item 0001 of the
                 // debit side. Item 0002 gets no line, although the credit account is in the scope
                 // as well.
                 b.posting(day(3, 3), {"304 06 730", "304 06 730", 9, "03", "0001", "03", "0002"});
                 return analytic(b, on("304 06 000", true));
             }},
            {"300,00 against 500,00 nets to a credit of 200,00 at both ends",
             [](Books& b) {
                 b.balance("205 31 560", 300, 500, 1, "03", "0001");
                 return analytic(b, on("205 31 560", true));
             }},
            {"an item that nets to nothing is dropped, and kept when empty lines are asked for",
             [](Books& b) {
                 b.balance("205 31 560", 40, 40, 1, "03", "0001");
                 b.balance("205 31 560", 1, 0, 1, "03", "0002");
                 AnalyticChoice c = on("205 31 560", true);
                 // The first text has to be made before withEmpty is set, since both runs share
                 // one choice and one set of books. Item 0001, 40 against 40, is then missing from
                 // the first part and present in the second.
                 const QString dropped = analytic(b, c);
                 c.withEmpty = true;
                 return dropped + QStringLiteral("-- with empty lines\n") + analytic(b, c);
             }},
            {"the total sums the netted columns as they stand: debit balances beside credit ones",
             [](Books& b) {
                 // The total is expected to show 100 in debit beside 40 in credit, and not a
                 // single net debit of 60. Netting happens within an item and not across items.
                 b.balance("205 31 560", 100, 0, 1, "03", "0001");
                 b.balance("205 31 560", 0, 40, 1, "03", "0002");
                 return analytic(b, on("205 31 560"));
             }},
            {"the item зп is named after its kind",
             [](Books& b) {
                 b.kind(5, "04", "Подотчетные лица");
                 b.item(5, "04", "зп", "своё имя");
                 // The posting carries the code with a leading blank while the item is stored
                 // without one, and the item has a name of its own. The line must still show the
                 // name of the kind.
                 b.posting(day(3, 3), {"302 11 730", "201 11 510", 9, "04", " зп"});
                 return analytic(b, on("302 11 730", true));
             }},
            {"the current organisation alone: another's postings, balances and names stay out",
             [](Books& b) {
                 // Both organisations use the same kind and item code, so the code alone cannot
                 // separate them. Only the posting of 1 and the first name belong to the result; a
                 // 3, a 9 or the second name in it would show a query that forgot the
                 // organisation.
                 b.item(5, "03", "0001", "Своя");
                 b.item(6, "03", "0001", "Чужая");
                 b.balance("205 31 560", 3, 0, 1, "03", "0001", 6);
                 b.posting(day(3, 3), {"205 31 560", "401 10 130", 9, "03", "0001"}, "1", 6);
                 b.posting(day(3, 3), {"205 31 560", "401 10 130", 1, "03", "0001"}, "2", 5);
                 return analytic(b, on("205 31 560", true));
             }},
            {"collapsed, nothing moved or stored: the total line alone, its amounts empty",
             [](Books& b) { return analytic(b, on("205 31 560", true)); }},
            {"expanded, nothing moved or stored: no line at all",
             [](Books& b) { return analytic(b, on("205 31 560")); }},
            {"a period before the balance date takes its postings from the stored balance",
             [](Books& b) {
                 // The balance of 1 April already holds the posting of 3 March. The period must
                 // open at 100 - 10 = 90 and close at the stored 100.
                 b.balance("205 31 560", 100, 0, 4, "03", "0001");
                 b.posting(day(3, 3), {"205 31 560", "401 10 130", 10, "03", "0001"});
                 return analytic(b, on("205 31 560", true), 4);
             }},
        });
}

TEST(Statements, AnalyticReportValues) {
    EXPECT_EQ(analyticStatementTitle("1", "205 31 560", "\"1\""),
              QStringLiteral("Аналитическая справка по счету   1 205 31 560"));
    // With no single budget kind given, the code is printed with 0 in front and the kinds are
    // listed after it. With one kind, that kind is the prefix and the third argument is not
    // printed.
    EXPECT_EQ(
        analyticStatementTitle("", "205 31 560", "\"1\",\"2\""),
        QStringLiteral("Аналитическая справка по счету   0 205 31 560 (Бюджеты: \"1\",\"2\")"));
    EXPECT_EQ(analyticStatementPeriod(day(3, 1), day(3, 31)),
              QStringLiteral("за период с: 01.03.24 по: 31.03.24"));
}

// Every column of a listed posting, so that two listings compare whole.
QString everyColumn(const std::vector<PeriodStatementRow>& rows) {
    QString out;
    for (const PeriodStatementRow& r : rows) {
        out += QStringList{r.datdok.toString(Qt::ISODate),
                           r.viddok,
                           r.numdok,
                           r.vidb,
                           r.schd,
                           r.schk,
                           money(r.sumop),
                           r.podrazd,
                           r.razdel,
                           r.stat,
                           r.cstat,
                           r.vrash,
                           r.soder}
                   .join(QLatin1Char('|')) +
               QLatin1Char('\n');
    }
    return out;
}

// The postings read first from the account indexes, then their documents, come out in the
// order and with the texts of the listing that reads the documents first: documents equal on
// date, kind and number, a kind without a name, equal postings, codes that differ only in
// trailing blanks (a blank, a tab, a no-break space), Cyrillic and characters outside the code
// page, an empty date, and a posting whose document is gone.
TEST(Statements, TheAccountListingKeepsTheOrderOfTheDocumentListing) {
    Books b;
    // The four lists below mix plain values with ones that are easily sorted or joined wrongly:
    // "1" beside "1 ", "10" before "2" as text, codes differing in their trailing blank alone, and
    // letters differing in case.
    const char* const kinds[] = {"38", "01", "77", "90"};
    const char* const numbers[] = {"1", "1 ", "10", "2", "Б-1", "☃"};
    const char* const accounts[] = {"201 11 510", "201 34 610", "401 10 172", "201 11 510 "};
    const char* const texts[] = {"",      " ",     "0702", "0702 ", "0702\t", "0702\u00a0",
                                 "Отдел", "отдел", "☃",    "а☃",    "0701"};
    // The fixed seed gives the same documents and postings on each run, so a failure can be
    // repeated. The unsigned arithmetic wraps without undefined behaviour, and the braced lists
    // below evaluate their elements from left to right, which keeps the sequence of draws the same
    // for any compiler.
    std::uint32_t seed = 12345;
    const auto pick = [&](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    std::vector<std::int64_t> documents;
    for (int d = 0; d < 40; ++d) {
        // The first document has no date and is stored with an empty text in its place. The others
        // fall on four days, 1 to 4 March, so that many of the 40 agree on the date and the later
        // sort keys have to decide.
        const QDate date = d == 0 ? QDate() : day(3, 1 + int(pick(4)));
        ASSERT_TRUE(b.db->exec(
            u"INSERT INTO documents (c_org, datdok, koddok, numdok, soder) VALUES (5, ?, ?, ?, ?)",
            {date.isValid() ? db::Value(date) : db::Value(QString()), kinds[pick(4)],
             numbers[pick(6)], QStringLiteral("док %1").arg(d)}));
        documents.push_back(b.db->lastInsertId());
    }
    for (int p = 0; p < 400; ++p) {
        // Every other posting is like many others but for its amount and the blanks after its
        // codes: only the order they were written in tells them apart.
        const bool alike = p % 2 == 0;
        // For an alike posting the argument is ignored and the text comes from entries 2 to 5 of
        // the list, the four forms of 0702. For the others n limits the draw to the first n
        // entries: 11 allows the whole list, 3 only its beginning.
        const auto text = [&](std::uint32_t n) {
            return alike ? texts[2 + pick(4)] : texts[pick(n)];
        };
        ASSERT_TRUE(b.db->exec(
            u"INSERT INTO operab (counter, schd, schk, sumop, vidb, podrazd, razdel, stat, cstat, "
            u"vrash) VALUES (?, ?, ?, ?, '1', ?, ?, ?, ?, ?)",
            {documents[pick(40)], alike ? accounts[0] : accounts[pick(4)],
             alike ? accounts[2] : accounts[pick(4)], double(pick(50)), text(11), text(11),
             text(11), text(3), text(11)}));
    }
    // The empty date is outside every period; this one is taken from the start of time.
    ASSERT_TRUE(b.db->exec(u"DELETE FROM documents WHERE counter = ?", {documents[7]}));
    StatementChoice c = Books::march();
    c.from = QDate();
    const auto compare = [&](const char* code) {
        SCOPED_TRACE(code);
        const AccountScope scope(QString::fromUtf8(code));
        db::SqlCondition where = postingChoice(c);
        where.append(postingPeriod(c));
        // The filter on choice and period is kept apart from the one narrowed to the account,
        // because the reading by sides further down combines the plain filter with each side's own
        // condition.
        db::SqlCondition touched = where;
        touched.append(scope.touchedBy());
        const auto byDocuments = listPostings(*b.db, touched, ListingReads::Documents);
        const auto byPostings = listPostings(*b.db, touched, ListingReads::Postings);
        ASSERT_TRUE(byDocuments && byPostings);
        // Two empty listings would also be equal, so the comparison counts only once it is known
        // to cover enough rows.
        EXPECT_GT(byDocuments->size(), 100u);
        EXPECT_EQ(everyColumn(*byPostings).toStdString(), everyColumn(*byDocuments).toStdString());
        // Each side from its own index, a posting on both sides once.
        std::vector<db::SqlCondition> sides = scope.sides();
        for (db::SqlCondition& side : sides) {
            side.append(where);
        }
        // The documents by their keys, and from the journal's range.
        for (const db::SqlCondition& range : {db::SqlCondition{}, journalRange(c)}) {
            std::vector<PeriodStatementRow> bySides;
            // This form hands over one row at a time and does not return a vector. The rows are
            // moved out of the call and collected in the order they arrive, which is the order
            // being tested.
            ASSERT_TRUE(listPostings(
                *b.db, sides, range, [](std::size_t) {},
                [&](PeriodStatementRow& r) { bySides.push_back(std::move(r)); }));
            EXPECT_EQ(everyColumn(bySides).toStdString(), everyColumn(*byDocuments).toStdString());
        }
    };
    // An exact code is searched by equality and a synthetic one by a range of codes, so the two
    // take different paths through the same indexes.
    for (const char* code : {"201 11 510", "201 00 000"}) {
        compare(code);
    }
    // A document the range does not hold is read by its key.
    ASSERT_TRUE(b.db->exec(u"DELETE FROM documents_journal WHERE counter IN (?, ?)",
                           {documents[3], documents[9]}));
    compare("201 11 510");
    // So many different codes that their places no longer fit in one number.
    for (int p = 0; p < 600; ++p) {
        // 7919 is a prime that does not divide into 600, so p * 7919 % 600 takes each value from 0
        // to 599 once, in scattered order: 0, 119, 238 and so on. Each posting thus brings new
        // text to several columns, and the order of writing cannot pass for the sorted order.
        const QString t = QString::number(p * 7919 % 600);
        ASSERT_TRUE(b.db->exec(
            u"INSERT INTO operab (counter, schd, schk, sumop, vidb, podrazd, razdel, stat, cstat, "
            u"vrash) VALUES (?, '201 11 510', ?, 1, '1', ?, ?, ?, ?, ?)",
            {documents[pick(40)], QStringLiteral("401 ") + t, t, t + u'a', t + u'b', t + u'c',
             t + u'd'}));
    }
    compare("201 11 510");
}

// A year of postings of two organisations and two budget kinds over accounts of 201 and 205
// and their analytic items, on the first, middle and last days of each month, some with
// correspondent analytics; the balances stored for 1 July.
void yearOfPostings(Books& b) {
    const char* const debits[] = {"201 11 510", "201 11 610", "201 34 510",
                                  "205 31 560", "401 10 172", "205 32 560"};
    const char* const credits[] = {"401 10 172", "201 11 510", "205 31 560", "201 34 510",
                                   "201 11 610"};
    const char* const codes[] = {"0001", "0002", "0005"};
    // The counter runs from 1 to 96: twelve months, four days, two organisations. Organisation 5
    // gets the odd numbers and organisation 6 the even ones. Each field is derived from it with a
    // different divisor, so accounts, items, budget kinds and analytics meet in many combinations.
    // Number 5, for instance, has the amount 6.25 + 0.05 = 6.30 and a correspondent analytic.
    int n = 0;
    for (int m = 1; m <= 12; ++m) {
        for (int d : {1, 14, 15, QDate(Y, m, 1).daysInMonth()}) {
            for (int org : {5, 6}) {
                ++n;
                const Post p{debits[(n / 2) % 6],
                             credits[(n / 12 + n) % 5],
                             1.25 * n + 0.01 * (n % 7),
                             "03",
                             codes[n % 3],
                             "03",
                             codes[(n / 3) % 3],
                             n % 7 == 0 ? "2" : "1",
                             n % 5 == 0 ? "К1" : ""};
                b.posting(day(m, d), p, std::to_string(n).c_str(), org);
            }
        }
    }
    // The balances are stored for July only, with both organisations given the same amounts. None
    // is stored on 205 32 560, so an opening on that account comes from postings or months alone,
    // which the last part of the next test makes use of.
    for (int org : {5, 6}) {
        b.balance("201 11 510", 100, 30, 7, "", "", org);
        b.balance("201 11 510", 7, 0, 7, "", "", org, "2");
        b.balance("201 34 510", 0, 12, 7, "", "", org);
        b.balance("205 31 560", 50, 5, 7, "03", "0001", org);
        b.balance("205 31 560", 0, 9, 7, "03", "0005", org, "2");
    }
}

// The opening at a day is the closing of the day before it, whichever way each is computed:
// at a day after the balance date the whole months come from the turnovers the database keeps
// by month, while the statement from the balance date lists its postings one by one; before
// the balance date, and with the correspondent analytics chosen, the postings are read as they
// stand. A changed month then shows in the first and in neither of the others.
TEST(Statements, TheOpeningFromTheMonthsIsTheOpeningFromThePostings) {
    Books b;
    yearOfPostings(b);
    const QDate balanceDate = day(7, 1);
    // The starts lie on both sides of the balance date. After it, 1 August and 1 December begin on
    // a month's edge, while 20 July, 15 October and 31 December leave part of a month to be added
    // to the whole ones.
    const QDate starts[] = {day(3, 10),  day(7, 1),  day(7, 20), day(8, 1),
                            day(10, 15), day(12, 1), day(12, 31)};
    auto choice = [&](const QDate& from, const QDate& to, std::vector<int> orgs, QStringList kinds,
                      QStringList koran) {
        StatementChoice c;
        c.from = from;
        c.to = to;
        c.organisations = std::move(orgs);
        c.kinds = std::move(kinds);
        c.koran = std::move(koran);
        return c;
    };
    struct Filter {
        std::vector<int> orgs;
        QStringList kinds;
        QStringList koran;
    };
    const Filter filters[] = {
        {{5}, {"1"}, {}}, {{5, 6}, {"1", "2"}, {}}, {{6}, {"2"}, {}}, {{5, 6}, {"1", "2"}, {"К1"}}};
    // The opening at `start`, and the opening at the later of it and the balance date beside
    // the closing of the day before that.
    struct Around {
        QString start;
        QString opening;
        QString closing;
    };
    auto accountAround = [&](const char* code, const QDate& start, const Filter& f) {
        // The two periods meet without a gap at the later date. For a start of 20 July they are 1
        // to 19 July and 20 July to the end of the year; for 10 March they are 10 March to 30 June
        // and 1 July onwards.
        const QDate a = std::min(start, balanceDate);
        const QDate z = std::max(start, balanceDate);
        const auto later = accountStatement(*b.db, choice(z, day(12, 31), f.orgs, f.kinds, f.koran),
                                            code, balanceDate);
        const auto earlier = accountStatement(
            *b.db, choice(a, z.addDays(-1), f.orgs, f.kinds, f.koran), code, balanceDate);
        EXPECT_TRUE(later && earlier);
        // The lambda returns a value, so it cannot use ASSERT. The empty result compares equal to
        // itself in the caller, but the failure has already been recorded by the line above.
        if (!later || !earlier) {
            return Around{};
        }
        // Picks the statement that begins at the start itself: the later one when the start
        // follows the balance date, the earlier one when it comes before.
        const auto& at = start == z ? *later : *earlier;
        return Around{
            money(at.ostnd) + u' ' + money(at.ostnk),
            money(later->ostnd) + u' ' + money(later->ostnk),
            money(earlier->ostnd + earlier->obord) + u' ' + money(earlier->ostnk + earlier->obork)};
    };
    for (const char* code : {"201 11 510", "201 11 000", "201 00 000", "205 31 560"}) {
        for (const QDate& start : starts) {
            // With both dates equal the earlier period would end the day before it begins, so
            // there is no closing to compare with.
            if (start == balanceDate) {
                continue;
            }
            for (const Filter& f : filters) {
                SCOPED_TRACE(std::string(code) + " from " + start.toString().toStdString() +
                             " koran " + f.koran.join(u',').toStdString() + " orgs " +
                             std::to_string(f.orgs.size()) + " kinds " +
                             f.kinds.join(u',').toStdString());
                const Around around = accountAround(code, start, f);
                EXPECT_EQ(around.opening.toStdString(), around.closing.toStdString());
            }
        }
    }

    // The analytic statement's item lines: their opening beside the closing of the day before.
    auto items = [&](AnalyticChoice c, const QDate& from, const QDate& to, bool opening) {
        c.base.from = from;
        c.base.to = to;
        std::map<std::string, std::string> out;
        const auto rows = analyticStatement(*b.db, c, balanceDate);
        EXPECT_TRUE(rows);
        for (const AnalyticRow& r : rows.value_or(std::vector<AnalyticRow>{})) {
            const Money d = opening ? r.ostnd : r.ostkd;
            const Money k = opening ? r.ostnk : r.ostkk;
            // Lines with nothing on either side are passed over. The two statements cover
            // different periods, so one may list an item that the other has only as an empty line,
            // and that alone is no difference in balances.
            if (d != Money{} || k != Money{}) {
                // The key joins the line's level, kind, item and group, so the comparison does not
                // depend on the order of the lines, and a failure shows which line differs.
                out[QStringList{QString::number(r.it), r.an1, r.an, r.vidr}
                        .join(u'|')
                        .toStdString()] = (money(d) + u' ' + money(k)).toStdString();
            }
        }
        return out;
    };
    for (const char* code : {"205 31 560", "205 00 000", "201 11 510"}) {
        for (const char* item : {"", "0001"}) {
            for (bool byGroup : {false, true}) {
                for (const QDate& start : starts) {
                    if (start == balanceDate) {
                        continue;
                    }
                    for (const Filter& f : filters) {
                        // Leaves the first and third filters, each with a single organisation. The
                        // correspondent analytics are tried on the analytic statement further
                        // down, with a filter of one organisation.
                        if (f.orgs.size() > 1) {
                            continue;
                        }
                        SCOPED_TRACE(std::string(code) + " item " + item + " from " +
                                     start.toString().toStdString() + " koran " +
                                     f.koran.join(u',').toStdString());
                        AnalyticChoice c = on(code, true, byGroup);
                        c.kind = QStringLiteral("03");
                        c.item = QString::fromUtf8(item);
                        // Keeps the items that net to nothing in the rows, and the lambda then
                        // drops them by their amounts. Both statements are filtered by the same
                        // rule this way.
                        c.withEmpty = true;
                        c.base = choice({}, {}, f.orgs, f.kinds, f.koran);
                        const QDate a = std::min(start, balanceDate);
                        const QDate z = std::max(start, balanceDate);
                        EXPECT_EQ(items(c, z, day(12, 31), true),
                                  items(c, a, z.addDays(-1), false));
                    }
                }
            }
        }
    }

    // A month changed behind the postings' back is read by the opening after the balance date,
    // and by neither fallback.
    const Filter own{{5}, {"1"}, {}};
    const Filter withKoran{{5}, {"1"}, {"", "К1"}};
    // The values are taken before the months are changed below, and compared by position: after
    // the balance date from the months, the same day from the postings, and a day before the
    // balance date.
    const auto before = std::tuple{accountAround("201 11 510", day(10, 15), own).start,
                                   accountAround("201 11 510", day(10, 15), withKoran).start,
                                   accountAround("201 11 510", day(3, 10), own).start};
    auto analyticOpening = [&](const Filter& f) {
        AnalyticChoice c = on("205 32 560", true);
        c.base = choice(day(10, 15), day(12, 31), f.orgs, f.kinds, f.koran);
        return items(c, c.base.from, c.base.to, true);
    };
    const auto analyticBefore = std::pair{analyticOpening(own), analyticOpening(withKoran)};
    // Makes sure that the change below has something to act on. On 205 32 560, for example,
    // posting 59 of 14 August belongs to organisation 5 and budget kind 1. Without such rows the
    // UPDATE would touch nothing that the openings read.
    for (const char* code : {"201 11 510", "205 32 560"}) {
        ASSERT_GT(b.db->scalar(u"SELECT count(*) FROM operab_months WHERE doc_c_org = 5 AND "
                               u"month = ? AND vidb = '1' AND (schd = ? OR schk = ?)",
                               {day(8, 1), code, code})
                      ->integer(),
                  0)
            << code;
    }
    // August lies wholly between the balance date of 1 July and the start of 15 October, so its
    // stored turnover goes into the opening as a whole month. The postings themselves are not
    // changed, so from here on the months and the postings disagree; checks that need them to
    // agree have to come before this.
    ASSERT_TRUE(
        b.db->exec(u"UPDATE operab_months SET kop = kop + 100000 WHERE doc_c_org = 5 AND month = ?",
                   {day(8, 1)}));
    EXPECT_NE(accountAround("201 11 510", day(10, 15), own).start, std::get<0>(before));
    EXPECT_EQ(accountAround("201 11 510", day(10, 15), withKoran).start, std::get<1>(before));
    EXPECT_EQ(accountAround("201 11 510", day(3, 10), own).start, std::get<2>(before));
    // The analytic statement has its own opening queries, so the same pair of checks is repeated
    // for it.
    EXPECT_NE(analyticOpening(own), analyticBefore.first);
    EXPECT_EQ(analyticOpening(withKoran), analyticBefore.second);
}

TEST(Statements, TheirStatementsReadTheirIndexes) {
    Books b;
    StatementChoice c = Books::march();
    c.organisations = {5, 6};
    AnalyticChoice a = on("205 31 560");
    a.base = Books::march();
    std::vector<std::pair<QString, db::SqlCondition>> statements{
        {QStringLiteral("period"), periodStatementQuery(c)},
        {QStringLiteral("analytic period"), analyticPeriodQuery(a)}};
    for (const char* code : {"201 11 510", "201 00 000"}) {
        for (auto& s : accountStatementQueries(c, QString::fromUtf8(code), QDate(Y, 1, 1))) {
            // The account's code is put in front of the query's name because both codes yield
            // queries of the same names, while the table of expected steps needs a separate entry
            // for each.
            statements.push_back({QString::fromUtf8(code) + QLatin1Char(' ') + s.first, s.second});
        }
    }
    // These texts are matched word for word against SQLite's description of the plan. Renaming an
    // index, a table alias or a column, or changing the order of an index's columns, means
    // changing them here too.
    const char* const byDate =
        "SEARCH d USING INDEX documents_org_date (c_org=? AND datdok>? AND datdok<?)";
    const char* const byCounter = "SEARCH o USING INDEX operab_counter (counter=?)";
    const char* const byKey = "SEARCH d USING INTEGER PRIMARY KEY (rowid=?)";
    // An account's postings of the period come from its two indexes, which hold the
    // organisation and date; only those listed look their document up.
    const char* const debitsOf =
        "SEARCH o USING INDEX operab_schd (schd=? AND vidb=? AND doc_c_org=? AND doc_datdok>? "
        "AND doc_datdok<?)";
    const char* const creditsOf =
        "SEARCH o USING INDEX operab_schk (schk=? AND vidb=? AND doc_c_org=? AND doc_datdok>? "
        "AND doc_datdok<?)";
    // The listed postings' columns are all in the indexes: no posting row is read.
    const char* const listedDebitsOf =
        "SEARCH o USING COVERING INDEX operab_schd (schd=? AND vidb=? AND doc_c_org=? AND "
        "doc_datdok>? AND doc_datdok<?)";
    const char* const listedCreditsOf =
        "SEARCH o USING COVERING INDEX operab_schk (schk=? AND vidb=? AND doc_c_org=? AND "
        "doc_datdok>? AND doc_datdok<?)";
    // A synthetic account is a range over the first column of the index, and SQLite cannot narrow
    // a search by the columns that follow a range. The budget kind, organisation and date are
    // therefore missing from the step, though they are still read from the covering index.
    const char* const debitsUnder = "SEARCH o USING COVERING INDEX operab_schd (schd>? AND schd<?)";
    const char* const creditsUnder =
        "SEARCH o USING COVERING INDEX operab_schk (schk>? AND schk<?)";
    for (auto& s : analyticOpeningQueries(a, QDate(Y, 1, 1))) {
        statements.push_back({QStringLiteral("analytic ") + s.first, s.second});
    }
    const char* const inRange =
        "SEARCH j USING COVERING INDEX documents_journal_list (c_org=? AND datdok>? AND "
        "datdok<?)";
    const char* const monthsOf =
        "SEARCH o USING INDEX operab_months_org (doc_c_org=? AND month>? AND month<?)";
    const std::map<QString, std::vector<const char*>> steps{
        {"period", {byDate, byCounter}},
        {"analytic period", {"MULTI-INDEX OR", debitsOf, creditsOf, byKey}},
        {"201 11 510 period debits", {listedDebitsOf}},
        {"201 11 510 period credits", {listedCreditsOf}},
        {"201 11 510 period documents", {byKey}},
        {"201 00 000 period debits", {debitsUnder}},
        {"201 00 000 period credits", {creditsUnder}},
        {"201 00 000 period documents", {byKey}},
        // Or the documents of the period, in the order of the journal's index, which holds them.
        {"201 11 510 period documents counted", {inRange}},
        {"201 11 510 period documents in range", {inRange}},
        {"201 00 000 period documents counted", {inRange}},
        {"201 00 000 period documents in range", {inRange}},
        // The openings read nothing but the index.
        {"201 11 510 opening debits",
         {"SEARCH o USING COVERING INDEX operab_schd (schd=? AND vidb=? AND doc_c_org=? AND "
          "doc_datdok>? AND doc_datdok<?)"}},
        {"201 11 510 opening credits",
         {"SEARCH o USING COVERING INDEX operab_schk (schk=? AND vidb=? AND doc_c_org=? AND "
          "doc_datdok>? AND doc_datdok<?)"}},
        {"201 00 000 opening debits",
         {"SEARCH o USING COVERING INDEX operab_schd (schd>? AND schd<?)"}},
        {"201 00 000 opening credits",
         {"SEARCH o USING COVERING INDEX operab_schk (schk>? AND schk<?)"}},
        {"201 11 510 opening balances",
         {"SEARCH b USING COVERING INDEX ostatb_org_date (c_org=? AND data=? AND sch=? AND "
          "vidb=?)"}},
        {"201 00 000 opening balances",
         {"SEARCH b USING COVERING INDEX ostatb_org_date (c_org=? AND data=? AND sch>? AND "
          "sch<?)"}},
        // The whole months of the opening from the organisation's months.
        {"201 11 510 opening debit months", {monthsOf}},
        {"201 11 510 opening credit months", {monthsOf}},
        {"201 00 000 opening debit months", {monthsOf}},
        {"201 00 000 opening credit months", {monthsOf}},
        {"analytic opening postings", {"MULTI-INDEX OR", debitsOf, creditsOf}},
        {"analytic opening months", {monthsOf}},
    };
    // A query added without expected steps, or steps left behind by a removed query, changes one
    // count and fails here. In the loop below, at() throws for a name that has no entry.
    ASSERT_EQ(statements.size(), steps.size());
    for (const auto& [name, statement] : statements) {
        SCOPED_TRACE(name.toStdString());
        const QStringList plan = queryPlan(*b.db, statement.sql, statement.args);
        ASSERT_FALSE(plan.isEmpty());
        for (const char* step : steps.at(name)) {
            // The step has to equal a whole line of the plan, so a search that lost its COVERING
            // or one of its columns does not pass. Further lines in the plan, such as sorting
            // steps, are allowed.
            EXPECT_TRUE(plan.contains(QString::fromUtf8(step)))
                << "missing: " << step << "\nplan: " << plan.join(" | ").toStdString();
        }
    }
}

}  // namespace
}  // namespace vorn::test
