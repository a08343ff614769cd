// The linked-documents picker: the rows of the working month, the caption, the preset ticks
// and the numbers it gives back.

#include "documents/form_sellinkeddocs.h"
#include "shell/shelltest.h"

using namespace vorn;
using namespace vorn::documents;

namespace {

// Holds the session at organisation 5, year 2024 and working date 15.03.2024, so a document with
// the defaults of document() and a March 2024 date falls inside the picker's list.
class SelLinkedDocs : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->odate.SetCurDate(QDate(2024, 3, 15));
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
    }

    // Adds one document and an operab row for each pair of debit account and amount; an empty ops
    // leaves the document without operations. A failed ASSERT here returns only from this helper,
    // and the calling test goes on.
    void document(const char* number, QDate date, std::vector<std::pair<const char*, double>> ops,
                  int org = 5, const char* kind = "97", const char* soder = "Оплата") {
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", org},
                                              {"datdok", date},
                                              {"koddok", kind},
                                              {"numdok", number},
                                              {"soder", soder}}));
        // The highest counter belongs to the row just inserted as long as counters grow; it ties
        // the operations to their document.
        const auto counter = db->scalar(u"SELECT max(counter) FROM documents")->integer();
        for (const auto& [schd, sum] : ops) {
            ASSERT_TRUE(
                db->insert(u"operab", {{"counter", counter}, {"schd", schd}, {"sumop", sum}}));
        }
    }

    form_sellinkeddocs picker(const char* kind, const QString& chosen = {}) {
        return form_sellinkeddocs(*db, session->pub, session->odate, kind, chosen);
    }
};

TEST_F(SelLinkedDocs, ListsTheMonthsDocumentsOfTheKindOneRowPerDateNumberAndContent) {
    const QDate day(2024, 3, 4);
    // The 50 without a debit account stays out of the amount: the row reads 100.00, not 150.00.
    document("15", day, {{"101 12 310", 100}, {"", 50}});
    document("12", day, {{"201 11 510", 10}});
    document("12", day, {{"201 11 510", 5.5}});  // alike in all three: one row
    document("13", day, {});                     // no operations: no amount
    document("14", day, {{"", 7}});              // no debit account at all: not listed
    // Each of these three misses the list by one thing: the month, the organisation, the kind.
    document("16", QDate(2024, 4, 1), {{"201 11 510", 1}});
    document("17", day, {{"201 11 510", 1}}, 6);
    document("18", day, {{"201 11 510", 1}}, 5, "98");
    auto form = picker("97");
    EXPECT_EQ(form.caption, "  Выбор связанных документов");
    // The rows are 12 (two documents merged, 10 + 5.5 = 15.50), 13 and 15: ordered by number,
    // although 15 was inserted first.
    ASSERT_EQ(form.rows.size(), 3u);
    EXPECT_EQ(form.rows[0].column(0), " 04.03.24 ");
    EXPECT_EQ(form.rows[0].column(1), " 12");
    EXPECT_EQ(form.rows[0].column(2), "       15.50");
    EXPECT_EQ(form.rows[0].column(3), " Оплата");
    EXPECT_EQ(form.rows[1].column(1), " 13");
    EXPECT_EQ(form.rows[1].column(2), "");
    EXPECT_EQ(form.rows[2].column(2), "      100.00");

    // The caption above is the general one, with no viddokb row for the kind. Once there is one,
    // its two names are trimmed and put in brackets.
    ASSERT_TRUE(
        db->insert(u"viddokb", {{"kod", "98"}, {"viddok", "ПП "}, {"imdok", " Платежка "}}));
    EXPECT_EQ(picker("98").caption, " Выбор связ. документов   (ПП - Платежка)");
}

TEST_F(SelLinkedDocs, PresetNumbersTickTheirRowsWhereverTheyStandAndTheTickedComeBackJoined) {
    const QDate day(2024, 3, 4);
    for (const char* n : {"12", "15", "20"}) {
        document(n, day, {{"201 11 510", 1}});
    }
    struct Case {
        const char* preset;
        const char* result;
    };
    const Case cases[] = {
        {"", ""},
        {"12, 15", " 12, 15"},
        {"20,12", " 12, 20"},       // out of the rows' order
        {"99, 15, 12", " 12, 15"},  // a number without a row does not stop the rest
    };
    // A new picker for each preset, so no tick is carried from one case to the next.
    for (const Case& c : cases) {
        auto form = picker("97", c.preset);
        EXPECT_FALSE(form.m_Flag_sld);
        form.cmdOk();
        EXPECT_TRUE(form.m_Flag_sld);
        EXPECT_EQ(form.m_stringLinkedDocs, c.result) << c.preset;
    }
    // An empty month gives an empty text, confirmed.
    session->odate.SetCurDate(QDate(2024, 5, 15));
    // Number 12 has a row in March but none in May, so the preset leaves nothing behind.
    auto empty = picker("97", "12");
    EXPECT_TRUE(empty.rows.empty());
    empty.cmdOk();
    EXPECT_TRUE(empty.m_Flag_sld);
    EXPECT_EQ(empty.m_stringLinkedDocs, "");
}

}  // namespace
