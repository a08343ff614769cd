/*
 * Checks which postings enter the limit journal, in what order, and how a contract is attached to
 * the document behind a row. The helpers insert documents, postings and contracts, and the journal
 * is then read for March 2024 through limitJournalRows or through the form. A contract is linked
 * to the document, not to the posting, so several rows can share one link. The last test looks at
 * the query plan instead of the rows, to keep the statement on its indexes.
 */
#include "contract_fixture.h"
#include "treasury/contracts/limit_journal.h"

#include <QRegularExpression>

namespace vorn::treasury {
namespace {

class LimitJournal : public test::ContractDatabase {
protected:
    // The base set-up runs first, because the session and the database used here come from it.
    // Login 1 may attach contracts; a later test switches to 2 to be refused.
    void SetUp() override {
        ContractDatabase::SetUp();
        session->pub.m_kodlogin = 1;
        who = item("100", "ООО Ромашка");
        // Whichever kind of the group comes first will do; the tests only need an id that exists.
        auto kind = db->scalar(u"SELECT id FROM table_enumerate2 WHERE gr = '001' LIMIT 1");
        ASSERT_TRUE(kind);
        contractKind = kind->integer();
    }
    // A dogovor of 0 means that no contract is assigned.
    std::int64_t document(const QDate& date, const char* kind, const char* num,
                          std::int64_t dogovor = 0, int org = kOrg) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", org},
                                              {"datdok", date},
                                              {"koddok", kind},
                                              {"numdok", num},
                                              {"soder", QStringLiteral("Документ %1").arg(num)},
                                              {"c_dogovor", dogovor}}));
        return db->lastInsertId();
    }
    std::int64_t posting(std::int64_t counter, const char* schd, const char* schk,
                         const char* vidb = "1", bool backOld = false, const char* sum = "10.00") {
        // Accounts are written exactly as passed, trailing blanks included, since the conditions
        // compare them that way.
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", schd},
                                           {"schk", schk},
                                           {"vidb", vidb},
                                           {"sumop", sum},
                                           {"back_old_y", backOld}}));
        return db->lastInsertId();
    }
    std::int64_t kindedContract(const char* num, std::int64_t analb, std::int64_t kind) {
        // The contract is created first and then given its kind and subject, the two things the
        // base helper does not take.
        const auto key = contract(num, analb);
        EXPECT_TRUE(
            db->update(u"table_dogovors",
                       {{"ob_vid", kind}, {"ob_soder", QStringLiteral("Поставка %1").arg(num)}},
                       u"c_tab = ?", {key}));
        return key;
    }
    std::vector<LimitJournalRow> journal(ObligationSource source = ObligationSource::Accepted,
                                         const QStringList& kinds = {"1", "2", "3"}) {
        auto rows =
            limitJournalRows(*db, kOrg, QDate(2024, 3, 1), QDate(2024, 3, 31), kinds, source);
        // ASSERT cannot be used in a function that returns a value, so a failed query is recorded
        // here and an empty list goes back. An empty result therefore counts as a real one only if
        // this check held.
        EXPECT_TRUE(rows);
        return rows ? *rows : std::vector<LimitJournalRow>{};
    }

    test::ScriptedAnswers answers;
    std::int64_t who = 0;
    std::int64_t contractKind = 0;
};

// Each account condition of both sources, with a near miss beside it.
TEST_F(LimitJournal, AccountConditionsOfBothSources) {
    struct Case {
        const char* schd;
        const char* schk;
        // Decides alone in some cases: "302 21" against "304 05" is accepted when marked and left
        // out when not.
        bool backOld;
        bool accepted;
        // No case expects both sources to take the posting, so each one also checks that the other
        // source ignores it.
        bool limits;
    } cases[] = {
        {"208 31 ", "201 11 ", false, true, false},   // advance issued
        {"401 20 ", "302 21 ", false, true, false},   // payable accrued
        {"401 20 ", "303 01 ", false, true, false},   // tax accrued
        {"401 2  ", "303 01 ", false, false, false},  // "401 20" compared blanks included
        {"109 60 ", "303 01 ", false, false, false},
        {"302 21 ", "304 05 ", true, true, false},  // previous years' payables paid
        {"303 01 ", "304 05 ", true, true, false},
        {"302 21 ", "304 05 ", false, false, false},  // not marked
        {"502 11 ", "502 12 ", false, false, true},
        {"502 11 ", "502 19 ", false, false, false},
        {"502 21 ", "502 12 ", false, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(c.schd, c.schk).toStdString());
        // Both tables are emptied for each case, so a size of 1 or 0 speaks of this posting alone.
        db->exec(u"DELETE FROM operab");
        db->exec(u"DELETE FROM documents");
        posting(document(QDate(2024, 3, 5), "06", QByteArray::number(++n).constData()), c.schd,
                c.schk, "1", c.backOld);
        EXPECT_EQ(journal(ObligationSource::Accepted).size(), c.accepted ? 1u : 0u);
        EXPECT_EQ(journal(ObligationSource::Limits).size(), c.limits ? 1u : 0u);
    }
}

TEST_F(LimitJournal, PeriodBoundsKindsOrganisationAndOrder) {
    // Inserted out of date order, so the order of insertion cannot pass for the sorting.
    const auto last = document(QDate(2024, 3, 31), "06", "2");
    const auto first = document(QDate(2024, 3, 1), "06", "1");
    const auto before = document(QDate(2024, 2, 29), "06", "3");
    const auto after = document(QDate(2024, 4, 1), "06", "4");
    const auto other = document(QDate(2024, 3, 10), "06", "5", 0, kOrg + 1);
    const auto twice = document(QDate(2024, 3, 10), "02", "10");
    const auto kindOrder = document(QDate(2024, 3, 10), "01", "9");
    // These six get a posting that is accepted by its accounts, so only the period or the
    // organisation can keep one out. The document with two kinds gets its postings below.
    for (auto d : {last, first, before, after, other, kindOrder}) {
        posting(d, "208 31 ", "201 11 ");
    }
    const auto p1 = posting(twice, "401 20 ", "302 21 ", "1", false, "-5.50");
    const auto p2 = posting(twice, "401 20 ", "302 21 ", "2");
    posting(twice, "401 20 ", "302 21 ", "4");  // a kind not chosen

    const auto rows = journal();
    // Nine postings less four: one before the period, one after it, one of another organisation
    // and one of kind 4. Both bounds, 1 and 31 March, belong to the period.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].counter, first);
    // On 10 March the document with koddok "01" stands before the one with "02" although it was
    // inserted later. Comparing the numbers as text would turn them round, since "10" sorts before
    // "9". Postings of one document follow in the order of their ids.
    EXPECT_EQ(rows[1].counter, kindOrder);
    EXPECT_EQ(rows[2].id, p1);
    EXPECT_EQ(rows[2].sumop, *Money::parse(u"-5.50"));  // as posted, sign kept
    EXPECT_EQ(rows[3].id, p2);
    EXPECT_EQ(rows[4].counter, last);

    // No kind chosen: an empty journal, not every kind.
    EXPECT_TRUE(journal(ObligationSource::Accepted, {}).empty());
    // Only the second posting of the shared document has kind 2.
    EXPECT_EQ(journal(ObligationSource::Accepted, {"2"}).size(), 1u);
}

TEST_F(LimitJournal, ContractColumnsOnlyForAContractThatStands) {
    const auto good = kindedContract("7", who, contractKind);
    // Each of the next three contracts breaks one condition: no counterparty, a kind that is not
    // in the list, another organisation.
    const auto noCounterparty = kindedContract("8", 0, contractKind);
    const auto noKind = kindedContract("9", who, 999);
    const auto foreign = kindedContract("10", who, contractKind);
    ASSERT_TRUE(db->update(u"table_dogovors", {{"c_org", kOrg + 1}}, u"c_tab = ?", {foreign}));
    int n = 0;
    // The running number keeps the rows in the order of this list, so row 0 is the good contract
    // and rows 1 to 3 are the broken ones.
    for (auto c : {good, noCounterparty, noKind, foreign}) {
        posting(document(QDate(2024, 3, 5), "06", QByteArray::number(++n).constData(), c),
                "208 31 ", "201 11 ");
    }
    const auto rows = journal();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].ob_num, "7");
    EXPECT_EQ(rows[0].ob_soder, "Поставка 7");
    EXPECT_EQ(rows[0].ob_date, QDate(2024, 1, 15));
    EXPECT_EQ(rows[0].im_kontr, "ООО Ромашка");
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The posting stays in the journal with its link; only the columns read from the contract
        // are blank. Dropping the row would lose an obligation.
        EXPECT_NE(rows[std::size_t(i)].c_dogovor, 0);  // still assigned
        EXPECT_TRUE(rows[std::size_t(i)].ob_num.isEmpty());
        EXPECT_TRUE(rows[std::size_t(i)].ob_soder.isEmpty());
        EXPECT_TRUE(rows[std::size_t(i)].im_kontr.isEmpty());
        EXPECT_FALSE(rows[std::size_t(i)].ob_date.isValid());
    }
}

// A form over two rows of the same document, so a change made through one row can be compared with
// what the other shows.
class LimitJournalForm : public LimitJournal {
protected:
    void SetUp() override {
        LimitJournal::SetUp();
        doc = document(QDate(2024, 3, 5), "06", "1");
        posting(doc, "208 31 ", "201 11 ");
        posting(doc, "401 20 ", "302 21 ");
        key = kindedContract("7", who, contractKind);
        form = std::make_unique<form_limiti>(*session);
        // Both postings have kind 1, the helper's default. The period is not set here, so the
        // form's own has to cover 5 March.
        form->kinds = {"1"};
        ASSERT_TRUE(form->recompute());
        ASSERT_EQ(form->rowCount(), 2);
    }
    std::int64_t stored() {
        // Reads the link from the database and not from the form's rows, which may lag behind it.
        return count("SELECT c_dogovor FROM documents WHERE counter = ?", {doc});
    }
    std::int64_t doc = 0;
    std::int64_t key = 0;
    std::unique_ptr<form_limiti> form;
};

TEST_F(LimitJournalForm, AttachChangesTheRowAtOnceAndTheOtherAfterRecompute) {
    EXPECT_EQ(form->date1, QDate(2024, 3, 1));
    EXPECT_EQ(form->date2, QDate(2024, 3, 31));
    // Writes the link to the document and refills the contract columns of this row alone. Row 1
    // belongs to the same document but stays blank until the journal is read again.
    ASSERT_TRUE(form->attach(0, key));
    EXPECT_EQ(stored(), key);
    EXPECT_EQ(form->row(0).ob_num, "7");
    EXPECT_EQ(form->row(0).im_kontr, "ООО Ромашка");
    EXPECT_TRUE(form->row(1).ob_num.isEmpty());
    ASSERT_TRUE(form->recompute());
    EXPECT_EQ(form->row(1).ob_num, "7");

    // A cancelled picker changes nothing; choosing none clears the link.
    EXPECT_FALSE(form->attach(1, std::nullopt));
    EXPECT_EQ(stored(), key);
    // 0 is a choice and clears the link, whereas nullopt above means that nothing was chosen and
    // leaves it alone.
    ASSERT_TRUE(form->attach(1, 0));
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(form->row(1).c_dogovor, 0);
    EXPECT_TRUE(form->row(1).ob_soder.isEmpty());
    EXPECT_FALSE(form->row(1).ob_date.isValid());
    EXPECT_EQ(form->rowOfDocument(doc), 0);
    // An unknown document gives 0 as well, so a result of 0 does not tell whether the document was
    // found.
    EXPECT_EQ(form->rowOfDocument(doc + 100), 0);
}

TEST_F(LimitJournalForm, AttachRefusedInAClosedMonthOrWithoutRights) {
    // The document is dated 5 March and the period is closed up to 31 March, so the date alone
    // refuses the change.
    session->oadm.InsertParameter("date_close_period", "31.03.2024", true);
    answers.expect("находится в заблокированном периоде");
    EXPECT_FALSE(form->attach(0, key));
    EXPECT_EQ(stored(), 0);
    EXPECT_TRUE(form->row(0).ob_num.isEmpty());

    // Closing only up to 29 February opens March again; the second refusal can then come from the
    // login alone.
    session->oadm.UpdateParameter("date_close_period", "29.02.2024", true);
    session->pub.m_kodlogin = 2;
    answers.expect("Не хватает прав");
    EXPECT_FALSE(form->attach(0, key));
    EXPECT_EQ(stored(), 0);
    // Both refusals must have shown their message, not just returned false.
    EXPECT_TRUE(answers.finished());
}

// Both sources read the postings through the account indexes, one range of an account per
// alternative, and the contracts by their keys: a year of a million postings is never read
// whole for the few that record obligations.
TEST_F(LimitJournal, ReadsThePostingsThroughTheAccountIndexes) {
    for (ObligationSource source : {ObligationSource::Accepted, ObligationSource::Limits}) {
        SCOPED_TRACE(int(source));
        // Takes the statement and its arguments without running it, so the plan can be checked on
        // a small database.
        const LimitJournalQuery q =
            limitJournalQuery(kOrg, QDate(2024, 1, 1), QDate(2024, 12, 31), {"1", "2"}, source);
        const QString plan = test::queryPlan(*db, q.sql, q.args).join(u'\n');
        // A refused statement gives an empty plan, in which the checks for missing scans would
        // pass without proving anything.
        ASSERT_FALSE(plan.isEmpty()) << "the statement was refused";
        // The word boundary limits the match to the alias itself; a table whose name merely starts
        // with the same letter does not count.
        EXPECT_FALSE(plan.contains(QRegularExpression("SCAN o\\b"))) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QRegularExpression("SCAN d\\b"))) << plan.toStdString();
        EXPECT_TRUE(plan.contains("SEARCH d USING INTEGER PRIMARY KEY")) << plan.toStdString();
        // The organisation's contracts are read once, each posting's looked up by its key.
        EXPECT_TRUE(plan.contains("SEARCH c USING AUTOMATIC COVERING INDEX (c_tab=?)"))
            << plan.toStdString();
        EXPECT_TRUE(plan.contains("SEARCH a USING INTEGER PRIMARY KEY")) << plan.toStdString();
        // Either account's index serves an alternative of two accounts.
        const QRegularExpression range("INDEX operab_sch([dk]) \\(sch\\1>\\? AND sch\\1<\\?\\)");
        // The backreference repeats the captured letter, so index and column must agree:
        // operab_schd with schd or operab_schk with schk. Both bounds have to be there, as a
        // search open at one end would read far more.
        EXPECT_TRUE(plan.contains(range)) << plan.toStdString();
        // This source has several alternatives, which SQLite answers with one index search each
        // and then merges, using both account indexes. The other source accepts a single pair of
        // accounts, so one range is enough for it.
        if (source == ObligationSource::Accepted) {
            EXPECT_TRUE(plan.contains("MULTI-INDEX OR")) << plan.toStdString();
            EXPECT_TRUE(plan.contains("INDEX operab_schd (schd>? AND schd<?)"))
                << plan.toStdString();
            EXPECT_TRUE(plan.contains("INDEX operab_schk (schk>? AND schk<?)"))
                << plan.toStdString();
        }
    }
}

}  // namespace
}  // namespace vorn::treasury
