// The books of the ledger give one figure alike: the opening, the debit and credit turnovers
// and the closing of the till's account are the same in the statement of the account, the
// analysis of the account, the general ledger, the journal of the till's operations and the
// cash book, for one organisation and for two, over periods that start or end on the first or
// last day of a month or on the working date, with a reversal among the postings, and from the
// balances stored on 1 January or on 1 March.

#include "journal_fixture.h"
#include "ledger/account_analysis.h"
#include "ledger/analytic_movement.h"
#include "ledger/cash_book.h"
#include "ledger/cash_movement.h"
#include "ledger/glbook/glbook.h"
#include "ledger/journal.h"
#include "ledger/mask_movement.h"
#include "ledger/reconciliation_act.h"
#include "ledger/statement_account.h"
#include "ledger/statement_analytic.h"
#include "statement_fixture.h"

namespace vorn::test {
namespace {

using namespace ledger;

QDate day(int m, int d) {
    return QDate(Books::kYear, m, d);
}

// One figure of a book: the balances netted to one side and the turnovers.
struct Figure {
    Money openingDebit;
    Money openingCredit;
    Money debit;
    Money credit;
    Money closingDebit;
    Money closingCredit;

    std::string text() const {
        return QStringLiteral("open %1|%2 turn %3|%4 close %5|%6")
            .arg(openingDebit.toString(), openingCredit.toString(), debit.toString(),
                 credit.toString(), closingDebit.toString(), closingCredit.toString())
            .toStdString();
    }
};

Figure netted(Money opening, Money debit, Money credit) {
    const Money closing = opening + debit - credit;
    const Money zero;
    return {opening > zero ? opening : zero, opening < zero ? zero - opening : zero, debit, credit,
            closing > zero ? closing : zero, closing < zero ? zero - closing : zero};
}

class BooksAgreeTest : public ::testing::Test, public Books {
protected:
    static constexpr const char* kTill = "201 34 510";

    // 1000 in organisation 5's till and 50 in organisation 6's on 1 January, stored again as
    // they stand on 1 March. A receipt on the
    // first day of February and a disbursement on its last; in March a receipt on its first
    // day, a disbursement on the working date (15 March), a reversal of part of the receipt on
    // its last day; a receipt of April. Organisation 6: a receipt on 29 February and a
    // disbursement on 31 March. Every pair belongs to the cash journal.
    void SetUp() override {
        ASSERT_TRUE(db->insert(
            u"schetab",
            {{"fl_year", kYear}, {"sch", kTill}, {"imsch", "Касса"}, {"an", "00"}, {"zur", "1"}}));
        ASSERT_TRUE(db->insert(u"viddokb", {{"kod", "02"}, {"viddok", "РКО"}}));
        for (auto [schd, schk] : {std::pair{kTill, "205 31 560"}, {"302 11 730", kTill}}) {
            ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", kYear},
                                                {"schd", schd},
                                                {"schk", schk},
                                                {"zur", "1"},
                                                {"listzur", "1"}}));
        }
        balance(kTill, 1000, 0);
        balance(kTill, 50, 0, 1, "", "", 6);
        // The same till as stored on 1 March, for books that start from there.
        balance(kTill, 1200, 0, 3);
        balance(kTill, 57, 0, 3, "", "", 6);
        order(day(2, 1), "01", "1", {kTill, "205 31 560", 300});
        order(day(2, 29), "02", "1", {"302 11 730", kTill, 100});
        order(day(3, 1), "01", "2", {kTill, "205 31 560", 200});
        order(day(3, 15), "02", "2", {"302 11 730", kTill, 350});
        order(day(3, 31), "01", "3", {kTill, "205 31 560", -50});
        order(day(4, 1), "01", "4", {kTill, "205 31 560", 40});
        order(day(2, 29), "01", "1", {kTill, "205 31 560", 7}, 6);
        order(day(3, 31), "02", "1", {"302 11 730", kTill, 5}, 6);
    }

    void order(const QDate& date, const char* koddok, const char* numdok, const Post& p,
               int org = 5) {
        const auto counter = doc(date, koddok, numdok, org, "Текст");
        op(counter, p);
        const char* table = QByteArray(koddok) == "01" ? "table_viddok_pko" : "table_viddok_rko";
        EXPECT_TRUE(db->insert(QString::fromUtf8(table), {{"counter", counter}, {"give", "Лицо"}}));
    }

    StatementChoice choice(const QDate& from, const QDate& to, std::vector<int> orgs) const {
        StatementChoice c = march();
        c.from = from;
        c.to = to;
        c.organisations = std::move(orgs);
        return c;
    }

    std::optional<Figure> ofStatement(const StatementChoice& c) {
        const auto s = accountStatement(*db, c, QString::fromUtf8(kTill), balanceDate());
        if (!s) {
            return std::nullopt;
        }
        return netted(s->ostnd - s->ostnk, s->obord, s->obork);
    }

    std::optional<Figure> ofAnalysis(const StatementChoice& c) {
        const auto a = accountAnalysis(*db, c, QString::fromUtf8(kTill), balanceDate(), kYear);
        if (!a) {
            return std::nullopt;
        }
        return Figure{a->openingDebit,   a->openingCredit, a->debitTurnover,
                      a->creditTurnover, a->closingDebit,  a->closingCredit};
    }

    std::optional<Figure> ofLedger(const StatementChoice& c) {
        GlbookChoice g;
        g.from = c.from;
        g.to = c.to;
        g.organisations = c.organisations;
        g.kinds = c.kinds;
        GlbookComputation computation(*db, answers, parameters, kYear, 10);
        const auto result = computation.run(g);
        if (!result) {
            return std::nullopt;
        }
        for (const GlbookRow& r : result->rows) {
            // The ledger totals an account at its synthetic code.
            if (r.gr == kAccountTotal && r.sch.trimmed() == QStringLiteral("201 34 000")) {
                return Figure{r.ostnd, r.ostnk, r.obord, r.obork, r.ostkd, r.ostkk};
            }
        }
        return std::nullopt;
    }

    // The journal of the till's operations: its balances at the total, its turnovers from the
    // lines it hands the general ledger.
    std::optional<Figure> ofJournal(const StatementChoice& c) {
        JournalChoice j;
        j.zur = QStringLiteral("1");
        j.kod = QStringLiteral("001");
        j.from = c.from;
        j.to = c.to;
        j.organisations = c.organisations;
        j.kinds = c.kinds;
        JournalComputation journal(*db, answers, parameters, 5, kYear, 10);
        const auto rows = journal.run(j);
        if (!rows) {
            return std::nullopt;
        }
        Figure f;
        bool total = false;
        for (const JournalRow& r : *rows) {
            if (r.gr == 3) {
                total = true;
                f.openingDebit = r.ostnd;
                f.openingCredit = r.ostnk;
                f.closingDebit = r.ostkd;
                f.closingCredit = r.ostkk;
            } else if (r.gr == 4 && r.sumop) {
                (r.schd.startsWith(QStringLiteral("201 34")) ? f.debit : f.credit) += *r.sumop;
            }
        }
        return total ? std::optional<Figure>(f) : std::nullopt;
    }

    std::optional<Figure> ofCashBook(const StatementChoice& c) {
        CashBookChoice b;
        b.statement = c;
        b.balanceDate = balanceDate();
        const auto book = cashBook(*db, b);
        if (!book) {
            return std::nullopt;
        }
        return netted(book->opening, book->receipts, book->disbursements);
    }

    QDate balanceDate() const {
        return day(parameters.values.count(QStringLiteral("begin_month")) != 0 ? 3 : 1, 1);
    }

    Parameters parameters;
    ScriptedAnswers answers;
};

TEST_F(BooksAgreeTest, EveryBookGivesTheTillsFigureAlike) {
    struct Case {
        const char* what;
        QDate from;
        QDate to;
        std::vector<int> organisations;
        const char* figure;
    };
    const Case cases[] = {
        {"March: first and last day, the working date and a reversal",
         day(3, 1),
         day(3, 31),
         {5},
         "open 1200.00|0.00 turn 150.00|350.00 close 1000.00|0.00"},
        {"March of both organisations",
         day(3, 1),
         day(3, 31),
         {5, 6},
         "open 1257.00|0.00 turn 150.00|355.00 close 1052.00|0.00"},
        {"February, the month of the stored balances' next",
         day(2, 1),
         day(2, 29),
         {5},
         "open 1000.00|0.00 turn 300.00|100.00 close 1200.00|0.00"},
        {"the last day of February alone",
         day(2, 29),
         day(2, 29),
         {5, 6},
         "open 1350.00|0.00 turn 7.00|100.00 close 1257.00|0.00"},
        {"the working date alone",
         day(3, 15),
         day(3, 15),
         {5},
         "open 1400.00|0.00 turn 0.00|350.00 close 1050.00|0.00"},
        {"the last day of March alone: the reversal",
         day(3, 31),
         day(3, 31),
         {5, 6},
         "open 1107.00|0.00 turn -50.00|5.00 close 1052.00|0.00"},
        {"from the year's first day to the working date",
         day(1, 1),
         day(3, 15),
         {5},
         "open 1000.00|0.00 turn 500.00|450.00 close 1050.00|0.00"},
    };
    // The books start from the balances of January, then from those of March: a period before
    // the balance date takes its postings back.
    for (const char* month : {"", "3"}) {
        if (*month) {
            parameters.values[QStringLiteral("begin_month")] = QString::fromUtf8(month);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (*month ? ", from March" : ", from January"));
            const StatementChoice choice = this->choice(c.from, c.to, c.organisations);
            const auto statement = ofStatement(choice);
            ASSERT_TRUE(statement);
            EXPECT_EQ(statement->text(), c.figure) << "the statement of the account";
            const auto analysis = ofAnalysis(choice);
            ASSERT_TRUE(analysis);
            EXPECT_EQ(analysis->text(), c.figure) << "the analysis of the account";
            const auto ledger = ofLedger(choice);
            ASSERT_TRUE(ledger);
            EXPECT_EQ(ledger->text(), c.figure) << "the general ledger";
            const auto journal = ofJournal(choice);
            ASSERT_TRUE(journal);
            EXPECT_EQ(journal->text(), c.figure) << "the journal of operations";
            const auto cash = ofCashBook(choice);
            ASSERT_TRUE(cash);
            EXPECT_EQ(cash->text(), c.figure) << "the cash book";
        }
    }
}

// The statement of cash movements opens the year where the general ledger does: on the
// balances stored on the first day of the opening month, 1 January or 1 March, whichever
// begin_month names, for one organisation and for two.
TEST_F(BooksAgreeTest, TheCashMovementsYearOpeningIsTheLedgers) {
    CashMovementSwitches switches;
    switches.yearOpening = true;
    for (const char* month : {"", "3"}) {
        if (*month) {
            parameters.values[QStringLiteral("begin_month")] = QString::fromUtf8(month);
        }
        for (const std::vector<int>& orgs : {std::vector<int>{5}, std::vector<int>{5, 6}}) {
            SCOPED_TRACE(std::string(*month ? "from March, " : "from January, ") +
                         std::to_string(orgs.size()) + " organisation(s)");
            const StatementChoice c = choice(day(3, 1), day(3, 31), orgs);
            GlbookChoice g;
            g.from = c.from;
            g.to = c.to;
            g.organisations = c.organisations;
            g.kinds = c.kinds;
            GlbookComputation computation(*db, answers, parameters, kYear, 10);
            const auto ledger = computation.run(g);
            ASSERT_TRUE(ledger);
            std::optional<Money> ledgerOpening;
            for (const GlbookRow& r : ledger->rows) {
                if (r.gr == kAccountTotal && r.sch.trimmed() == QStringLiteral("201 34 000")) {
                    ledgerOpening = r.ost1d - r.ost1k;
                }
            }
            ASSERT_TRUE(ledgerOpening);
            const auto lines = cashMovement(*db, c, kYear, balanceDate(), switches);
            ASSERT_TRUE(lines);
            ASSERT_FALSE(lines->empty());
            EXPECT_EQ(lines->back().yearOpening.toString().toStdString(),
                      ledgerOpening->toString().toStdString());
        }
    }
}

// A settlement with one counterparty gives one figure alike in the statement of the account,
// the analytic statement of its item, the general ledger, the movement by masks, the movement
// by analytics and the act of reconciliation: a debit in December of the year before, a stored
// balance on 1 January, a debit and a credit before March, in March a debit on its first day, a
// credit on the working date and a reversal on its last day, and an April debit; organisation 6's
// posting is in none of them.
class SettlementsAgreeTest : public ::testing::Test, public Books {
protected:
    static constexpr const char* kAccount = "206 21 560";

    void SetUp() override {
        ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", kYear},
                                            {"sch", kAccount},
                                            {"imsch", "Расчеты по авансам"},
                                            {"an", "03"},
                                            {"zur", "4"}}));
        // The general ledger reads the postings of the journals their correspondence is in.
        for (auto [schd, schk, zur] :
             {std::tuple{kAccount, "201 11 510", "2"}, {"302 21 730", kAccount, "4"}}) {
            ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", kYear},
                                                {"schd", schd},
                                                {"schk", schk},
                                                {"zur", zur},
                                                {"listzur", zur}}));
        }
        item(5, "03", "77", "Поставщик");
        balance(kAccount, 500, 0, 1, "03", "77");
        posting(QDate(kYear - 1, 12, 20), {kAccount, "201 11 510", 999, "03", "77"}, "9");
        posting(day(2, 10), {kAccount, "201 11 510", 300, "03", "77"}, "1");
        posting(day(2, 20), {"302 21 730", kAccount, 200, "", "", "03", "77"}, "2");
        posting(day(3, 1), {kAccount, "201 11 510", 1000, "03", "77"}, "3");
        posting(day(3, 15), {"302 21 730", kAccount, 400, "", "", "03", "77"}, "4");
        posting(day(3, 31), {kAccount, "201 11 510", -50, "03", "77"}, "5");
        posting(day(4, 1), {kAccount, "201 11 510", 40, "03", "77"}, "6");
        posting(day(3, 10), {kAccount, "201 11 510", 7, "03", "77"}, "1", 6);
    }

    StatementChoice choice(const QDate& from, const QDate& to) const {
        StatementChoice c = march();
        c.from = from;
        c.to = to;
        return c;
    }

    std::optional<Figure> ofStatement(const StatementChoice& c) {
        const auto s = accountStatement(*db, c, QString::fromUtf8(kAccount), day(1, 1));
        if (!s) {
            return std::nullopt;
        }
        return netted(s->ostnd - s->ostnk, s->obord, s->obork);
    }

    std::optional<Figure> ofAnalyticStatement(const StatementChoice& c) {
        AnalyticChoice a;
        a.base = c;
        a.entered = QString::fromUtf8(kAccount);
        a.kind = QStringLiteral("03");
        a.item = QStringLiteral("77");
        const auto rows = analyticStatement(*db, a, day(1, 1));
        if (!rows) {
            return std::nullopt;
        }
        for (const AnalyticRow& r : *rows) {
            if (r.it == 2) {
                return Figure{r.ostnd, r.ostnk, r.sumd, r.sumk, r.ostkd, r.ostkk};
            }
        }
        return std::nullopt;
    }

    std::optional<Figure> ofLedger(const StatementChoice& c) {
        GlbookChoice g;
        g.from = c.from;
        g.to = c.to;
        g.organisations = c.organisations;
        g.kinds = c.kinds;
        GlbookComputation computation(*db, answers, parameters, kYear, 10);
        const auto result = computation.run(g);
        if (!result) {
            return std::nullopt;
        }
        for (const GlbookRow& r : result->rows) {
            if (r.gr == kAccountTotal && r.sch.trimmed() == QStringLiteral("206 21 000")) {
                return Figure{r.ostnd, r.ostnk, r.obord, r.obork, r.ostkd, r.ostkk};
            }
        }
        return std::nullopt;
    }

    // The movement by masks keeps each side apart: the opening is the stored balances and the
    // turnover up to the period, the closing its netted difference.
    std::optional<Figure> ofMasks(const StatementChoice& c) {
        MovementChoice m;
        m.debitMask = m.creditMask = QString::fromUtf8(kAccount);
        m.from = c.from;
        m.to = c.to;
        m.balanceDate = day(1, 1);
        m.organisation = [](const QString& column) {
            return db::SqlCondition{column + QStringLiteral(" = ?"), {5}};
        };
        m.kinds = c.kinds;
        m.scheme = MovementScheme::Free;
        const auto s = maskMovement(*db, m);
        if (!s) {
            return std::nullopt;
        }
        Money openingDebit, openingCredit, debit, credit, closing;
        for (const MovementRow& r : s->rows) {
            if (r.grItog != 2) {
                continue;
            }
            if (r.grPos == 1 || r.grPos == 2) {
                openingDebit += r.sumd;
                openingCredit += r.sumk;
            } else if (r.grPos == 4) {
                debit = r.sumd;
                credit = r.sumk;
            } else if (r.grPos == 5) {
                closing = r.razn;
            }
        }
        Figure f = netted(openingDebit - openingCredit, debit, credit);
        const Money zero;
        f.closingDebit = closing > zero ? closing : zero;
        f.closingCredit = closing < zero ? zero - closing : zero;
        return f;
    }

    std::optional<Figure> ofAnalyticMovement(const StatementChoice& c) {
        ItemMovementChoice m;
        m.account = QString::fromUtf8(kAccount);
        m.itemKind = QStringLiteral("03");
        m.itemCode = QStringLiteral("77");
        m.from = c.from;
        m.to = c.to;
        m.balanceDate = day(1, 1);
        m.organisation = 5;
        m.kinds = c.kinds;
        const auto s = analyticMovement(*db, m);
        if (!s) {
            return std::nullopt;
        }
        for (const ItemMovementRow& r : s->rows) {
            if (r.grItog == 3) {
                return Figure{r.sumNd, r.sumNk, r.sumOd, r.sumOk, r.sumKd, r.sumKk};
            }
        }
        return std::nullopt;
    }

    std::optional<Figure> ofAct(const StatementChoice& c) {
        ActChoice a;
        a.from = c.from;
        a.to = c.to;
        a.balanceDate = day(1, 1);
        a.org = 5;
        a.kinds = c.kinds;
        a.account = ActAccount::A206;
        a.an = QStringLiteral("03");
        a.code = QStringLiteral("77");
        const auto act = reconciliationAct(*db, a);
        if (!act) {
            return std::nullopt;
        }
        Figure f;
        for (const ActRow& r : act->rows) {
            if (r.group == ActRow::Opening) {
                f.openingDebit += r.debit;
                f.openingCredit += r.credit;
            } else if (r.group == ActRow::Turnover) {
                f.debit += r.debit;
                f.credit += r.credit;
            } else if (r.group == ActRow::Closing) {
                f.closingDebit += r.debit;
                f.closingCredit += r.credit;
            }
        }
        return f;
    }

    Parameters parameters;
    ScriptedAnswers answers;
};

TEST_F(SettlementsAgreeTest, EveryBookGivesTheCounterpartysFigureAlike) {
    struct Case {
        const char* what;
        QDate from;
        QDate to;
        const char* figure;
    };
    const Case cases[] = {
        {"March: first and last day, the working date and a reversal", day(3, 1), day(3, 31),
         "open 600.00|0.00 turn 950.00|400.00 close 1150.00|0.00"},
        {"January and February, from the stored balances", day(1, 1), day(2, 29),
         "open 500.00|0.00 turn 300.00|200.00 close 600.00|0.00"},
        {"the working date alone", day(3, 15), day(3, 15),
         "open 1600.00|0.00 turn 0.00|400.00 close 1200.00|0.00"},
        {"the last day of March alone: the reversal", day(3, 31), day(3, 31),
         "open 1200.00|0.00 turn -50.00|0.00 close 1150.00|0.00"},
        {"over the year's start", QDate(kYear - 1, 12, 1), day(3, 31),
         "open 0.00|499.00 turn 2249.00|600.00 close 1150.00|0.00"},
        {"reversed dates", day(3, 31), day(3, 1),
         "open 1200.00|0.00 turn 0.00|0.00 close 1200.00|0.00"},
        {"a month without postings", day(5, 1), day(5, 31),
         "open 1190.00|0.00 turn 0.00|0.00 close 1190.00|0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StatementChoice choice = this->choice(c.from, c.to);
        const std::pair<const char*, std::optional<Figure>> books[] = {
            {"the statement of the account", ofStatement(choice)},
            {"the analytic statement", ofAnalyticStatement(choice)},
            {"the general ledger", ofLedger(choice)},
            {"the movement by masks", ofMasks(choice)},
            {"the movement by analytics", ofAnalyticMovement(choice)},
            {"the act of reconciliation", ofAct(choice)},
        };
        for (const auto& [name, figure] : books) {
            ASSERT_TRUE(figure) << name;
            EXPECT_EQ(figure->text(), c.figure) << name;
        }
    }
}

}  // namespace
}  // namespace vorn::test
