// The journal of inter-budget transfers over one small month: the postings that carry a
// transfer's income code on either side, grouped by the code, its administrator or the
// organisation, each group's total equal to a plain sum over the postings, and the postings
// behind a line.

#include "ledger/transfer_journal.h"
#include "statement_fixture.h"

namespace vorn::test {
namespace {

using namespace ledger;

// Positions 5 to 8 of a code decide whether it is a transfer's: "2 02" in the grant and the
// subsidy, "2 19" in the return, against "1 17" in the lease and "1 01" in the tax. The first
// three digits are the administrator, so the grant and the return share 802 while the subsidy
// falls under 803. The spacing is significant, since these fields are cut out by position.
constexpr const char* kGrant = "802 2 02 15001 05 0000 150";
constexpr const char* kSubsidy = "803 2 02 29999 05 0000 150";
constexpr const char* kReturn = "802 2 19 60010 05 0000 150";
constexpr const char* kLease = "802 1 17 05050 05 0000 180";
constexpr const char* kTax = "182 1 01 02010 01 0000 110";

// Ties the postings to the year of the books. The plain-sum query below spells its March dates
// with 2024, so the two agree only while Books::kYear is 2024.
QDate day(int m, int d) {
    return QDate(Books::kYear, m, d);
}

class TransferJournalTest : public ::testing::Test, public Books {
protected:
    // Enters a document and one posting under it, and returns the posting's id, not the document's
    // counter. The defaults, organisation 5 and kind "1", are what the March choice takes in, so a
    // caller names them only to make a posting fall outside it.
    std::int64_t coded(const QDate& date, const char* numdok, const char* schd, const char* andopd,
                       const char* kodandopd, const char* schk, const char* andopk,
                       const char* kodandopk, double sum, int org = 5, const char* vidb = "1") {
        const auto counter = doc(date, "38", numdok, org, "Трансферт");
        // A failed insert is reported with EXPECT because GoogleTest's ASSERT macros need a
        // function returning void.
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", schd},
                                           {"andopd", andopd},
                                           {"kodandopd", kodandopd},
                                           {"schk", schk},
                                           {"andopk", andopk},
                                           {"kodandopk", kodandopk},
                                           {"sumop", sum},
                                           {"vidb", vidb}}));
        // Has to be read straight after the operab insert, as any later insert would replace the
        // id.
        return db->lastInsertId();
    }

    // In March: the grant accrued (the code on both sides) and received, a subsidy of another
    // administrator received, the return of a remain (the code on the debit side alone), an
    // accrual whose credit carries a lease income. Left out: a tax income, a transfer's code of
    // the kind of a source, a February receipt, one of organisation 6 (taken when it is
    // consolidated) and one of a budget kind not chosen.
    void SetUp() override {
        for (auto [org, name] : {std::pair{5, "Школа № 5"}, {6, "Гимназия № 6"}}) {
            EXPECT_TRUE(db->insert(u"konfigb", {{"c_tab", org}, {"organ", name}}));
        }
        // The classifier rows carry administrator 000 while the postings carry 802 or 803, so a
        // name is found only when the first three digits are disregarded. Last year's row has the
        // same code under another name and would show up in a heading if the year were ignored. No
        // row exists for the 2 19 code, which gives a group whose caption is the bare code.
        for (auto [year, code, name] :
             {std::tuple{kYear, "000 2 02 15001 05 0000 150", "Дотации на выравнивание"},
              {kYear, "000 2 02 29999 05 0000 150", "Прочие субсидии"},
              {kYear - 1, "000 2 02 15001 05 0000 150", "Прошлогоднее имя"}}) {
            EXPECT_TRUE(db->insert(u"tsp2n", {{"fl_year", year}, {"razdel", code}, {"im", name}}));
        }
        // The code stands on both sides here, yet the posting must count once: 1000, not 2000.
        accrual = coded(day(3, 2), "1", "205 51 560", "Д", kGrant, "401 10 151", "Д", kGrant, 1000);
        receipt = coded(day(3, 5), "2", "201 11 510", "", "", "205 51 660", "Д", kGrant, 600);
        subsidy = coded(day(3, 6), "3", "201 11 510", "", "", "205 51 660", "Д", kSubsidy, 250);
        // A return is entered as a positive 40 and adds to the totals; it is not netted against
        // the receipts.
        back = coded(day(3, 7), "4", "401 10 151", "Д", kReturn, "201 11 610", "", "", 40);
        // Entered after the others but dated first, so it leads its group in the journal, which
        // runs by date, and comes last in lists ordered by id.
        lease = coded(day(3, 1), "5", "205 51 560", "Д", kGrant, "401 10 180", "Д", kLease, 70);
        // The postings to be left out have amounts of their own, so a wrongly admitted one can be
        // told from the total: the February receipt would turn 1960 into 1969.
        coded(day(3, 8), "6", "201 11 510", "", "", "205 11 660", "Д", kTax, 500);
        coded(day(3, 9), "7", "201 11 510", "", "", "205 51 660", "И", kGrant, 11);
        coded(day(2, 20), "8", "201 11 510", "", "", "205 51 660", "Д", kGrant, 9);
        other = coded(day(3, 10), "9", "201 11 510", "", "", "205 51 660", "Д", kGrant, 99, 6);
        coded(day(3, 11), "10", "201 11 510", "", "", "205 51 660", "Д", kGrant, 77, 5, "3");
    }

    // Flattens the journal into text so that one comparison covers the order of lines, the
    // captions and the sums. Groups start with "#", postings are indented, and the total has
    // neither mark.
    static QString listing(const std::vector<TransferLine>& lines) {
        QString out;
        for (const TransferLine& l : lines) {
            switch (l.kind) {
                case TransferLine::Kind::Group:
                    out += QStringLiteral("# %1 = %2\n").arg(l.caption, l.sum.toString());
                    break;
                case TransferLine::Kind::Posting:
                    out += QStringLiteral("  %1 %2 %3 %4 %5 %6\n")
                               .arg(l.date.toString(QStringLiteral("dd.MM")), l.numdok, l.schd,
                                    l.schk, l.code, l.sum.toString());
                    break;
                case TransferLine::Kind::Total:
                    out += QStringLiteral("%1 = %2\n").arg(l.caption, l.sum.toString());
                    break;
            }
        }
        return out;
    }

    // Runs a condition from transferPostings and returns the matching posting ids in order of
    // entry. The query joins the tables without a condition of its own, so the link between a
    // posting and its document must come from w; otherwise a posting would be repeated for every
    // document.
    std::vector<std::int64_t> ids(const db::SqlCondition& w) {
        const auto rows = db->query(
            QStringLiteral("SELECT o.id FROM operab o CROSS JOIN documents d WHERE ") + w.sql +
                QStringLiteral(" ORDER BY o.id"),
            w.args);
        EXPECT_TRUE(rows);
        std::vector<std::int64_t> out;
        // EXPECT does not stop the function, so a failed query has to leave here before rows is
        // dereferenced.
        if (!rows) {
            return out;
        }
        for (const db::Row& r : *rows) {
            out.push_back(r["id"].integer());
        }
        return out;
    }

    std::int64_t accrual = 0, receipt = 0, subsidy = 0, back = 0, lease = 0, other = 0;
};

TEST_F(TransferJournalTest, TheTransfersGroupedEachWay) {
    StatementChoice both = march();
    both.organisations = {5, 6};
    struct Case {
        const char* name;
        TransferGrouping grouping;
        StatementChoice choice;
        const char* expected;
    };
    // The sums can be checked by hand. The grant's group is 70 + 1000 + 600 = 1670; administrator
    // 802 adds the return, 1670 + 40 = 1710; with 250 under 803 the total is 1960. Consolidation
    // adds organisation 6's 99, making 2059. Organisation groups do not go alphabetically: "Школа
    // № 5" precedes "Гимназия № 6".
    const Case cases[] = {
        {"by code, the classifier's name of the year", TransferGrouping::ByCode, march(),
         "# 802 2 02 15001 05 0000 150  Дотации на выравнивание = 1670.00\n"
         "  01.03 5 205 51 560 401 10 180 802 2 02 15001 05 0000 150 70.00\n"
         "  02.03 1 205 51 560 401 10 151 802 2 02 15001 05 0000 150 1000.00\n"
         "  05.03 2 201 11 510 205 51 660 802 2 02 15001 05 0000 150 600.00\n"
         "# 802 2 19 60010 05 0000 150 = 40.00\n"
         "  07.03 4 401 10 151 201 11 610 802 2 19 60010 05 0000 150 40.00\n"
         "# 803 2 02 29999 05 0000 150  Прочие субсидии = 250.00\n"
         "  06.03 3 201 11 510 205 51 660 803 2 02 29999 05 0000 150 250.00\n"
         "Всего = 1960.00\n"},
        {"by administrator", TransferGrouping::ByAdministrator, march(),
         "# 802 = 1710.00\n"
         "  01.03 5 205 51 560 401 10 180 802 2 02 15001 05 0000 150 70.00\n"
         "  02.03 1 205 51 560 401 10 151 802 2 02 15001 05 0000 150 1000.00\n"
         "  05.03 2 201 11 510 205 51 660 802 2 02 15001 05 0000 150 600.00\n"
         "  07.03 4 401 10 151 201 11 610 802 2 19 60010 05 0000 150 40.00\n"
         "# 803 = 250.00\n"
         "  06.03 3 201 11 510 205 51 660 803 2 02 29999 05 0000 150 250.00\n"
         "Всего = 1960.00\n"},
        {"by organisation, consolidated", TransferGrouping::ByOrganisation, both,
         "# Школа № 5 = 1960.00\n"
         "  01.03 5 205 51 560 401 10 180 802 2 02 15001 05 0000 150 70.00\n"
         "  02.03 1 205 51 560 401 10 151 802 2 02 15001 05 0000 150 1000.00\n"
         "  05.03 2 201 11 510 205 51 660 802 2 02 15001 05 0000 150 600.00\n"
         "  06.03 3 201 11 510 205 51 660 803 2 02 29999 05 0000 150 250.00\n"
         "  07.03 4 401 10 151 201 11 610 802 2 19 60010 05 0000 150 40.00\n"
         "# Гимназия № 6 = 99.00\n"
         "  10.03 9 201 11 510 205 51 660 802 2 02 15001 05 0000 150 99.00\n"
         "Всего = 2059.00\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = transferJournal(*db, c.choice, c.grouping, kYear);
        ASSERT_TRUE(lines);
        EXPECT_EQ(listing(*lines).toStdString(), c.expected);
    }
}

TEST_F(TransferJournalTest, EachCodesTotalIsThePlainSumOfItsPostings) {
    // Written apart from the journal: the credit side's code when it is a transfer's, else
    // the debit side's, over the month's postings of the chosen kinds.
    const auto rows = db->query(
        u"SELECT code, sum(sumop) AS s FROM ("
        u" SELECT CASE WHEN o.andopk = 'Д' AND substr(o.kodandopk, 5, 4) IN ('2 02', '2 18', "
        u"'2 19') THEN o.kodandopk ELSE o.kodandopd END AS code, o.sumop AS sumop "
        u" FROM operab o JOIN documents d ON d.counter = o.counter"
        u" WHERE d.c_org = 5 AND d.datdok BETWEEN '2024-03-01' AND '2024-03-31'"
        u" AND o.vidb IN ('1', '2') AND ("
        u" (o.andopk = 'Д' AND substr(o.kodandopk, 5, 4) IN ('2 02', '2 18', '2 19')) OR"
        u" (o.andopd = 'Д' AND substr(o.kodandopd, 5, 4) IN ('2 02', '2 18', '2 19'))))"
        u" GROUP BY code ORDER BY code");
    ASSERT_TRUE(rows);
    const auto lines = transferJournal(*db, march(), TransferGrouping::ByCode, kYear);
    ASSERT_TRUE(lines);
    // Both lists hold "code sum" strings, such as "802 2 02 15001 05 0000 150 1670.00". Comparing
    // them whole also catches a missing group, an extra one or a different order.
    QStringList plain, journal;
    for (const db::Row& r : *rows) {
        plain << r["code"].text().trimmed() + QLatin1Char(' ') + r["s"].money().toString();
    }
    for (const TransferLine& l : *lines) {
        if (l.kind == TransferLine::Kind::Group) {
            // The key is the code alone; the caption may have the classifier's name appended and
            // would not match the query.
            journal << l.key + QLatin1Char(' ') + l.sum.toString();
        }
    }
    EXPECT_EQ(journal, plain);
}

// Each line is turned back into a condition with the same choice and grouping that produced it. A
// group line yields its whole group, a posting line itself, and the total every posting in the
// journal.
TEST_F(TransferJournalTest, ThePostingsBehindALine) {
    StatementChoice both = march();
    both.organisations = {5, 6};
    const auto byCode = transferJournal(*db, march(), TransferGrouping::ByCode, kYear);
    const auto byAdm = transferJournal(*db, march(), TransferGrouping::ByAdministrator, kYear);
    const auto byOrg = transferJournal(*db, both, TransferGrouping::ByOrganisation, kYear);
    ASSERT_TRUE(byCode && byAdm && byOrg);
    using Ids = std::vector<std::int64_t>;
    EXPECT_EQ(ids(transferPostings(march(), TransferGrouping::ByCode, byCode->front())),
              (Ids{accrual, receipt, lease}));
    EXPECT_EQ(ids(transferPostings(march(), TransferGrouping::ByCode, (*byCode)[1])),
              (Ids{lease}));
    // Index 6 counts the headings too: 802 at 0, its four postings at 1 to 4, 803 at 5, then the
    // subsidy. In the consolidated journal below, index 7 is likewise the one posting under the
    // second organisation's heading at 6.
    EXPECT_EQ(ids(transferPostings(march(), TransferGrouping::ByAdministrator, (*byAdm)[6])),
              (Ids{subsidy}));
    EXPECT_EQ(ids(transferPostings(both, TransferGrouping::ByOrganisation, (*byOrg)[7])),
              (Ids{other}));
    EXPECT_EQ(ids(transferPostings(march(), TransferGrouping::ByCode, byCode->back())),
              (Ids{accrual, receipt, subsidy, back, lease}));
}

// Both parts must fit: the kind "Д" and a section of 2 02, 2 18 or 2 19. The grant's code is
// refused under any other kind, and an empty kind or code gives false.
TEST_F(TransferJournalTest, WhichCodesAreTransfers) {
    struct Case {
        const char* kind;
        const char* code;
        bool transfer;
    };
    for (const Case& c : {Case{"Д", kGrant, true},
                          {"Д", kReturn, true},
                          {"Д", "802 2 18 60010 05 0000 150", true},
                          {"Д", kLease, false},
                          {"Д", "802 2 07 05030 05 0000 150", false},  // other gratuitous
                          {"И", kGrant, false},
                          {"Р", kGrant, false},
                          {"", kGrant, false},
                          {"Д", "", false}}) {
        EXPECT_EQ(transferCode(QString::fromUtf8(c.kind), QString::fromUtf8(c.code)), c.transfer)
            << c.kind << " " << c.code;
    }
}

// The debit's subsidy belongs to 803 and the credit's grant to 802, so grouping by administrator
// shows which side won: one group, 802, with 15 counted once and no 803 heading. The condition
// behind the line must choose the same side, or the posting would not be found again.
TEST_F(TransferJournalTest, TheCreditSidesCodeIsThePostingsWhenBothAreTransfers) {
    // A subsidy set against the grant: both sides carry a transfer's code.
    const auto both = coded(day(5, 3), "11", "205 51 560", "Д", kSubsidy, "205 51 660", "Д",
                            kGrant, 15);
    StatementChoice may = march();
    may.from = day(5, 1);
    may.to = day(5, 31);
    const auto lines = transferJournal(*db, may, TransferGrouping::ByAdministrator, kYear);
    ASSERT_TRUE(lines);
    EXPECT_EQ(listing(*lines).toStdString(),
              "# 802 = 15.00\n"
              "  03.05 11 205 51 560 205 51 660 802 2 02 15001 05 0000 150 15.00\n"
              "Всего = 15.00\n");
    EXPECT_EQ(ids(transferPostings(may, TransferGrouping::ByAdministrator, lines->front())),
              (std::vector<std::int64_t>{both}));
}

// An empty period is still a successful result: no group headings, just the closing line with a
// zero sum. The fixture's postings all lie in February and March, so April has none.
TEST_F(TransferJournalTest, AMonthWithoutTransfersHasTheTotalAlone) {
    StatementChoice april = march();
    april.from = day(4, 1);
    april.to = day(4, 30);
    const auto lines = transferJournal(*db, april, TransferGrouping::ByCode, kYear);
    ASSERT_TRUE(lines);
    EXPECT_EQ(listing(*lines).toStdString(), "Всего = 0.00\n");
}

}  // namespace
}  // namespace vorn::test
