// The proposals of the three numbering rules on a fixture of stored documents of
// organisation 5 in 2024 (working date 15.03.2024).

#include "documents/numbering.h"
#include "editor_fixture.h"

#include <functional>

using namespace vorn;
using namespace vorn::documents;

namespace {

// Stores documents and settings directly in the tables and asks the rules for the next number.
// Nothing here writes a proposal back, so asking twice gives the same number.
class Numbering : public test::EditorDatabase {
protected:
    // One numbering object serves all rows of a table. Settings that a row changes after this
    // point must still take effect.
    void SetUp() override {
        EditorDatabase::SetUp();
        numbering = std::make_unique<DocumentNumbering>(*db, session->pub, session->oadm);
    }

public:  // the cases' lambdas arrange and ask through these
    // A stored document; its counter.
    std::int64_t doc(const char* kind, const QString& number, QDate created = {2024, 3, 1},
                     QDate posted = {}, const char* rsch = "", int org = 5) {
        // Without a posting date the document is posted on the day it was created, so only rows
        // about the difference between the two dates pass both.
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", org},
                                              {"koddok", kind},
                                              {"numdok", number},
                                              {"datecreate", created},
                                              {"datdok", posted.isValid() ? posted : created},
                                              {"rsch", rsch}}));
        // The highest counter is taken to be the row just inserted, which relies on counters
        // rising with each insert.
        return db->scalar(u"SELECT max(counter) FROM documents")->integer();
    }
    // Stores just the link to the document and the budget kind, which is what the budget kind rule
    // looks at.
    void op(std::int64_t counter, const char* vidb) {
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter}, {"vidb", vidb}}));
    }
    // A setting as the administrator leaves it: reading a missing one stores its default.
    void set(const char* key, const char* value) {
        // The old row goes first so that the key does not end up with two values. Keys are
        // compared trimmed, as they may be stored padded.
        EXPECT_TRUE(db->exec(u"DELETE FROM admin WHERE trim(kod) = ?", {QString::fromLatin1(key)}));
        session->oadm.InsertParameter(QString::fromLatin1(key), QString::fromLatin1(value));
    }

    // The defaults describe a new document with an empty number field and continuous numbering.
    // Each row overrides only what it is about, and the working date is 15.03.2024 throughout.
    std::optional<QString> kind(const char* koddok, const QString& prefix = {},
                                const char* rsch = "", bool perAccount = false,
                                const QString& numdok = {}, std::int64_t counter = 0) {
        DocumentNumbering::KindAsk a;
        a.doc_counter = counter;
        a.koddok = koddok;
        a.prefix = prefix;
        a.numdok = numdok;
        a.par_plpnum = perAccount;
        // An empty account stands for a disabled combo, any other text for an enabled one.
        a.rschEnabled = *rsch != 0;
        a.rsch = rsch;
        a.workingDate = QDate(2024, 3, 15);
        return numbering->kindRule(a);
    }

    std::unique_ptr<DocumentNumbering> numbering;
};

// One row of the table: stored arranges the data, ask then calls the rule. An expected nullopt
// means that the rule leaves the number field as it is, which differs from proposing an empty
// text.
struct KindCase {
    const char* name;
    std::function<void(Numbering&)> stored;
    std::function<std::optional<QString>(Numbering&)> ask;
    std::optional<QString> expected;
};

TEST_F(Numbering, TheKindRuleCountsItsSequence) {
    // December lies outside the working year; January lies inside the year but outside the working
    // month.
    const QDate lastYear(2023, 12, 20), january(2024, 1, 10);
    const KindCase cases[] = {
        {"the first of a kind in a year is 1", [](Numbering&) {},
         [](Numbering& t) { return t.kind("01"); }, "1"},
        {"the first with a prefix is the prefix and 1", [](Numbering&) {},
         [](Numbering& t) { return t.kind("07", "ПП-"); }, "ПП-1"},
        {"a number that does not begin with digits is 0",
         [](Numbering& t) {
             // These read as 5, 7 and 0, so the next number is 8.
             t.doc("01", "5");
             t.doc("01", "7а");
             t.doc("01", "Б-9");
         },
         [](Numbering& t) { return t.kind("01"); }, "8"},
        {"12/1 and leading blanks read as their number",
         [](Numbering& t) {
             // 12/1 reads as 12 and the padded 13 as 13, which gives 14.
             t.doc("07", "12/1");
             t.doc("07", "  13");
         },
         [](Numbering& t) { return t.kind("07"); }, "14"},
        {"receipt orders 01 and 22 share a sequence",
         [](Numbering& t) {
             // The largest number belongs to kind 22 and still decides the next one for kind 01:
             // 20 + 1.
             t.doc("01", "14");
             t.doc("22", "20");
         },
         [](Numbering& t) { return t.kind("01"); }, "21"},
        {"expense orders 02 and 23 share theirs, apart from the receipts",
         [](Numbering& t) {
             // The 40 is a receipt order and is passed over. Only the 6 counts, giving 7.
             t.doc("01", "40");
             t.doc("23", "6");
         },
         [](Numbering& t) { return t.kind("02"); }, "7"},
        {"a number without the prefix does not count",
         [](Numbering& t) {
             // What follows the prefix is compared as a number, so 10 is above 3 although it sorts
             // before it as text. The plain 12 lacks the prefix and is ignored.
             t.doc("07", "ПП-3");
             t.doc("07", "ПП-10");
             t.doc("07", "12");
         },
         [](Numbering& t) { return t.kind("07", "ПП-"); }, "ПП-11"},
        {"other organisations and other years do not count",
         [=](Numbering& t) {
             // Only the 3 is of organisation 5 and of 2024; 50 and 60 each fail one of these
             // conditions.
             t.doc("07", "3");
             t.doc("07", "50", january, {}, "", 6);
             t.doc("07", "60", lastYear);
         },
         [](Numbering& t) { return t.kind("07"); }, "4"},
        {"the creation date decides the year, not the posting date",
         [=](Numbering& t) { t.doc("07", "9", january, lastYear); },
         [](Numbering& t) { return t.kind("07"); }, "10"},
        {"per account: the first account",
         [](Numbering& t) {
             // Asked for with a leading blank, " 40101" still finds the stored 40101: 4 + 1 = 5,
             // and the 9 of the other account is ignored.
             t.doc("21", "4", {2024, 2, 1}, {}, "40101");
             t.doc("21", "9", {2024, 2, 1}, {}, "40202");
         },
         [](Numbering& t) { return t.kind("21", {}, " 40101", true); }, "5"},
        {"per account: the second account",
         [](Numbering& t) {
             t.doc("21", "4", {2024, 2, 1}, {}, "40101");
             t.doc("21", "9", {2024, 2, 1}, {}, "40202");
         },
         [](Numbering& t) { return t.kind("21", {}, "40202", true); }, "10"},
        {"per account with the combo disabled counts documents without an account",
         [](Numbering& t) {
             // With no account given, the 4 of account 40101 is left out and the 2 without an
             // account leads to 3.
             t.doc("24", "4", {2024, 2, 1}, {}, "40101");
             t.doc("24", "2", {2024, 2, 1}, {}, "");
         },
         [](Numbering& t) { return t.kind("24", {}, "", true); }, "3"},
        {"continuous numbering ignores the accounts",
         [](Numbering& t) {
             // Both accounts are one sequence here, so the 9 wins and the next is 10.
             t.doc("21", "4", {2024, 2, 1}, {}, "40101");
             t.doc("21", "9", {2024, 2, 1}, {}, "40202");
         },
         [](Numbering& t) { return t.kind("21", {}, "40101", false); }, "10"},
        {"advance reports over the year", [=](Numbering& t) { t.doc("40", "30", january); },
         [](Numbering& t) { return t.kind("40"); }, "31"},
        {"advance reports within the month start again at 1",
         [=](Numbering& t) {
             // With this setting at 2 only the working month counts, so January's 30 no longer
             // matters in March.
             t.set("num_avans_to_null", "2");
             t.doc("40", "30", january);
         },
         [](Numbering& t) { return t.kind("40"); }, "1"},
        {"invoices switched off: the field is not touched",
         [](Numbering& t) { t.set("auto_num_31", "0"); }, [](Numbering& t) { return t.kind("31"); },
         std::nullopt},
        {"acts still numbered while only invoices are switched off",
         [](Numbering& t) { t.set("auto_num_31", "0"); }, [](Numbering& t) { return t.kind("32"); },
         "1"},
        {"a number present is kept", [](Numbering& t) { t.doc("07", "3"); },
         [](Numbering& t) { return t.kind("07", {}, "", false, "100"); }, std::nullopt},
        {"a number present is proposed again for payment orders per account",
         [](Numbering& t) {
             // The 100 already in the field is neither kept nor counted: the proposal is the
             // stored 3 plus 1.
             t.doc("21", "3", {2024, 2, 1}, {}, "40101");
         },
         [](Numbering& t) { return t.kind("21", {}, "40101", true, "100"); }, "4"},
        {"a written document keeps its number", [](Numbering& t) { t.doc("07", "3"); },
         [](Numbering& t) { return t.kind("07", {}, "", false, {}, 12); }, std::nullopt},
        {"a number too long to read gives 1 without the prefix",
         [](Numbering& t) { t.doc("07", "ПП-1234567890123456789012"); },
         [](Numbering& t) { return t.kind("07", "ПП-"); }, "1"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one database, so each starts without documents and without the numbering
        // settings of the row before. A deleted setting falls back to its default when it is read.
        ASSERT_TRUE(db->exec(u"DELETE FROM documents"));
        ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'auto_num%' OR kod LIKE 'num_%'"));
        c.stored(*this);
        EXPECT_EQ(c.ask(*this), c.expected);
    }
}

// The value is the run of digits after leading blanks, and 0 where there is none; a minus sign is
// not a digit, so "-5" is 0. Leading zeros do not count towards the length, but
// 1000000000000000000 is refused although it would fit into 64 bits: the largest value accepted is
// eighteen nines.
TEST_F(Numbering, TheValueOfANumber) {
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"12", 12},
        {"12а", 12},
        {"12/1", 12},
        {"  7", 7},
        {"Б-9", 0},
        {"", 0},
        {"-5", 0},
        {"007", 7},
        {"0000000000000000000000042", 42},
        {"999999999999999999", 999999999999999999},
        {"1000000000000000000", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DocumentNumbering::valueOf(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

TEST_F(Numbering, CashOrdersByBudgetKindCountOnlyDocumentsWithAnOperationOfIt) {
    set("par_kassnum", "2");
    // Receipts with budget kind 2 are numbered 3 and 7 and those with kind 1 are 7 and 10, since
    // the document "both" belongs to each. That gives 8 and 11 below; kind 3 has none and starts
    // at 1.
    op(doc("01", "3"), "2");
    const auto both = doc("22", "7");
    op(both, "1");
    op(both, "2");
    op(doc("01", "10"), "1");
    op(doc("02", "50"), "2");                // another sequence
    op(doc("01", "90", {2023, 5, 5}), "2");  // another year
    EXPECT_EQ(numbering->budgetKindRule(0, "01", "2"), "8");
    EXPECT_EQ(numbering->budgetKindRule(0, "22", "1"), "11");
    EXPECT_EQ(numbering->budgetKindRule(0, "01", "3"), "1");
    // Kind 23 continues the expense orders, so the 50 stored under kind 02 leads to 51.
    EXPECT_EQ(numbering->budgetKindRule(0, "23", "2"), "51");
    // A written document, or another kind, is not numbered by budget kind.
    EXPECT_EQ(numbering->budgetKindRule(5, "01", "2"), std::nullopt);
    EXPECT_EQ(numbering->budgetKindRule(0, "21", "2"), std::nullopt);
}

TEST_F(Numbering, TheBudgetKindRuleRunsOnlyWhileItsSettingIsOn) {
    op(doc("01", "3"), "2");
    op(doc("40", "ПП-9", {2024, 1, 10}), "2");
    op(doc("40", "4", {2024, 1, 10}), "2");
    // With no setting stored both answers are nullopt, although documents with a matching
    // operation exist.
    EXPECT_EQ(numbering->budgetKindRule(0, "01", "2"), std::nullopt);
    EXPECT_EQ(numbering->budgetKindRule(0, "40", "2"), std::nullopt);
    set("num_avans_on_vidb", "1");
    set("num_avans_to_null", "2");
    // Neither the month nor a prefix counts: ПП-9 is 0, January's 4 is the largest.
    EXPECT_EQ(numbering->budgetKindRule(0, "40", "2"), "5");
    // Cash orders have a switch of their own, which the one for advance reports does not turn on.
    EXPECT_EQ(numbering->budgetKindRule(0, "01", "2"), std::nullopt);
}

// Each row: what is stored, then what the editor's kind rule and the journal's copy rule
// propose for it, where the two rules count differently.
TEST_F(Numbering, TheKindRuleAndTheCopyRuleDiffer) {
    // The copy rule is given no prefix and has to take it from this row, while the kind rule gets
    // it as an argument. The two must agree for the rows of kind 77.
    ASSERT_TRUE(
        db->insert(u"viddokb", {{"kod", "77"}, {"imdok", "с префиксом"}, {"prefix", "ПП-"}}));
    const QDate lastYear(2023, 12, 20), january(2024, 1, 10), march(2024, 3, 2);
    // The types of the last two fields differ on purpose: the kind rule can answer that the field
    // is not touched, the copy rule answers with a text, which may be empty.
    struct Case {
        const char* name;
        std::function<void(Numbering&)> stored;
        const char* kind;
        const char* prefix;
        const char* rsch;
        bool editorPerAccount;
        std::optional<QString> byKind;
        QString byCopy;
    };
    // In the first row number 9 was created in January 2024 but posted in December 2023. The kind
    // rule counts it and proposes 10; the copy rule finds nothing in 2024 and proposes 1.
    const Case cases[] = {
        {"without a prefix: creation date against posting date",
         [=](Numbering& t) { t.doc("07", "9", january, lastYear); }, "07", "", "", false, "10",
         "1"},
        {"with a prefix both count by the creation date",
         [=](Numbering& t) { t.doc("77", "ПП-9", january, lastYear); }, "77", "ПП-", "", false,
         "ПП-10", "ПП-10"},
        {"the month of an advance report: creation against posting",
         [=](Numbering& t) {
             // Each document is in March by one date only. By creation the 3 counts and gives 4,
             // by posting the 6 counts and gives 7.
             t.set("num_avans_to_null", "2");
             t.doc("40", "6", january, march);
             t.doc("40", "3", march, january);
         },
         "40", "", "", false, "4", "7"},
        {"payment orders per account: the editor's account against the copied one",
         [](Numbering& t) {
             t.set("par_plpnum", "2");
             t.doc("21", "4", {2024, 2, 1}, {}, "40101");
             t.doc("21", "9", {2024, 2, 1}, {}, "40202");
         },
         "21", "", "40101", true, "5", "5"},
        {"a switch other than 1 and 2 is per account for the editor only",
         [](Numbering& t) {
             // The editor's choice comes from the row's flag, so it stays with account 40101 and
             // proposes 5. The copy rule reads the setting itself, treats 3 as continuous and goes
             // on from 9 to 10.
             t.set("par_plpnum", "3");
             t.doc("21", "4", {2024, 2, 1}, {}, "40101");
             t.doc("21", "9", {2024, 2, 1}, {}, "40202");
         },
         "21", "", "40101", true, "5", "10"},
        {"invoices switched off: the field untouched against an empty proposal",
         [](Numbering& t) {
             t.set("auto_num_31", "0");
             t.doc("31", "4");
         },
         "31", "", "", false, std::nullopt, ""},
        {"by budget kind: never for the copy",
         [](Numbering& t) {
             // The 8 has an operation of another budget kind but is counted by both rules, so each
             // proposes 9.
             t.set("par_kassnum", "2");
             t.op(t.doc("01", "4"), "2");
             t.op(t.doc("01", "8"), "1");
         },
         "01", "", "", false, "9", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db->exec(u"DELETE FROM documents"));
        ASSERT_TRUE(db->exec(u"DELETE FROM operab"));
        // The par_ settings are cleared as well, because rows of this table set par_plpnum and
        // par_kassnum. Left behind, they would change the proposals of later rows.
        ASSERT_TRUE(
            db->exec(u"DELETE FROM admin WHERE kod LIKE 'auto_num%' OR kod LIKE 'num_%' "
                     u"OR kod LIKE 'par_%'"));
        c.stored(*this);
        EXPECT_EQ(kind(c.kind, QString::fromUtf8(c.prefix), c.rsch, c.editorPerAccount), c.byKind);
        // The date is the one that kind() uses, so any difference between the two answers comes
        // from the rules.
        EXPECT_EQ(numbering->copyRule(c.kind, c.rsch, QDate(2024, 3, 15)), c.byCopy);
    }
}

// Without a prefix ПП-4 does not begin with digits and reads as 0, so the 6 decides and the next
// is 7.
TEST_F(Numbering, TheCopyRuleReadsAKindWithoutARowAsUnprefixed) {
    doc("88", "ПП-4");
    doc("88", "6");
    EXPECT_EQ(numbering->copyRule("88", "", QDate(2024, 3, 15)), "7");
}

}  // namespace
