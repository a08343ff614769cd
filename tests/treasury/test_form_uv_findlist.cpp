/*
 * Checks how the source document list is filtered, ordered and displayed, and what a choice hands
 * back. The fixture's open() builds the form on the session and on a FindListMemory that lasts for
 * the whole test, has it describe itself to a grid panel, then loads the rows. Fixture tests
 * insert documents, open the form and read the result from the panel's model or from choose(). A
 * test that opens twice calls the fixture's close() in between, and the memory carries the kind
 * and month across.
 */
#include "treasury/notices/form_uv_findlist.h"

#include "notice_fixture.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"

namespace vorn::treasury {
namespace {

class SourceChoice : public test::NoticeDatabase {
protected:
    // A key of -1 asks for no particular row, and an empty month leaves the choice to the memory
    // or the working date. describe() must precede load(), because it is the call that gives the
    // form the panel its rows are read from.
    std::unique_ptr<form_uv_findlist> open(std::int64_t key = -1, QDate month = {}) {
        form_uv_findlist::Arguments a;
        a.key = key;
        a.select = true;
        a.month = month;
        auto f = std::make_unique<form_uv_findlist>(*session, memory, a);
        functions = std::make_unique<panels::ad_main_functions>(*db, session->pub, windows);
        panel = std::make_unique<panels::GridPanelState>(*db, session->pub, *functions, answers);
        f->describe(*panel);
        f->load();
        return f;
    }
    QStringList shown(const char* column) {
        QStringList out;
        for (int r = 0; r < panel->model().rowCount(); ++r) {
            out << panel->model().value(r, column).text().trimmed();
        }
        return out;
    }
    std::vector<std::int64_t> keys() {
        std::vector<std::int64_t> out;
        for (int r = 0; r < panel->model().rowCount(); ++r) {
            out.push_back(panel->model().value(r, "ID").integer());
        }
        return out;
    }
    // The form goes before the panel it was described to, and the panel goes before the next
    // open() replaces the functions object it was built with.
    void close(std::unique_ptr<form_uv_findlist>& f) {
        f.reset();
        panel.reset();
    }

    FindListMemory memory;
    test::FakeWindows windows;
    // Declared before the panel, so at the end of a test the panel built from it is destroyed
    // first.
    std::unique_ptr<panels::ad_main_functions> functions;
    std::unique_ptr<panels::GridPanelState> panel;
};

TEST(SourceChoiceArguments, AKindThatIsNoNumberDoesNotOpen) {
    // The first argument must arrive as a number: the text "3" is refused just as an empty list
    // is. Key, select and month may be left out, and then the key is -1 and select is false.
    EXPECT_FALSE(form_uv_findlist::arguments({}));
    EXPECT_FALSE(form_uv_findlist::arguments({QStringLiteral("3")}));
    const auto one = *form_uv_findlist::arguments({3});
    EXPECT_EQ(one.key, -1);
    EXPECT_FALSE(one.select);
    const auto four = *form_uv_findlist::arguments({3, qlonglong(17), true, QDate(2024, 2, 5)});
    EXPECT_EQ(four.key, 17);
    EXPECT_TRUE(four.select);
    EXPECT_EQ(four.month, QDate(2024, 2, 5));
}

TEST_F(SourceChoice, AMonthWithoutDocumentsChoosesZero) {
    // Dated one day past the end of March, this document tests the upper limit of the month.
    operation("21", "1", QDate(2024, 4, 1), {{"sumop", 5.0}});
    auto f = open();
    EXPECT_EQ(f->m_date_st, QDate(2024, 3, 1));
    EXPECT_EQ(f->m_date_fn, QDate(2024, 3, 31));
    EXPECT_EQ(panel->model().rowCount(), 0);
    // With no row to stand on, choose() gives key 0 and still names the kind, while close() gives
    // -1, so a caller can tell the two apart.
    EXPECT_EQ(f->choose().G_Return, 0);
    EXPECT_EQ(f->choose().G_Return_Tip_Doc, 1);
    EXPECT_EQ(f->close().G_Return, -1);
}

TEST_F(SourceChoice, APaymentOrderListsEachOperationWithItsCode) {
    std::int64_t doc = 0;
    const auto a = operation("21", "7", QDate(2024, 3, 5),
                             {{"sumop", 10.0},
                              {"statadm", "075"},
                              {"razdel", "0701"},
                              {"cstat", "1234567890"},
                              {"vrash", "244"},
                              {"stat", "225"}},
                             &doc);
    ASSERT_TRUE(db->insert(u"operab", {{"counter", doc}, {"sumop", 20.0}}));
    const auto b = db->lastInsertId();
    ASSERT_TRUE(db->insert(u"operab", {{"counter", doc}, {"sumop", 30.0}, {"razdel", "0702"}}));
    const auto c = db->lastInsertId();
    // Two documents that must stay out of the list: one of type 24, and one of type 21 that the
    // UPDATE moves to another organisation.
    operation("24", "8", QDate(2024, 3, 6), {{"sumop", 1.0}});
    operation("21", "9", QDate(2024, 3, 7), {{"sumop", 1.0}});
    ASSERT_TRUE(db->exec(u"UPDATE documents SET c_org = ? WHERE numdok = '9'", {kOrg + 1}));
    auto f = open();
    EXPECT_EQ(keys(), (std::vector<std::int64_t>{a, b, c}));
    EXPECT_EQ(shown("numdok"), QStringList({"7", "7", "7"}));
    // The parts are joined in the order statadm, razdel, cstat, vrash, stat. A missing part is
    // drawn as underscores of its width (3, 4, 10, 3, 3), so an operation with razdel alone shows
    // ___-0702-__________-___-___.
    EXPECT_EQ(shown("kbk"),
              QStringList({"075-0701-1234567890-244-225", "___-____-__________-___-___",
                           "___-0702-__________-___-___"}));
    EXPECT_EQ(shown("sumop"), QStringList({"10", "20", "30"}));
    EXPECT_EQ(panel->headers(),
              QStringList({"№", "Дата", "Номер", "Код БК", "Сумма", "Примечание"}));
    panel->rowChanged(1);
    EXPECT_EQ(f->choose().G_Return, b);
}

// Unicode blanks such as U+00A0 and U+3000 are stripped from the ends like a space or tab. A part
// made of blanks alone counts as missing and becomes ten underscores, but a short part is not
// padded: 225 stays three characters in the ten-character place.
TEST_F(SourceChoice, ACodePartLosesEveryKindOfBlankAroundItButNoneWithin) {
    const QString nbsp(QChar(0x00A0));
    const struct {
        QString cstat;
        QString shown;
    } cases[] = {
        {QStringLiteral(" \t225\r\n"), QStringLiteral("225")},
        {nbsp + QStringLiteral("22") + nbsp, QStringLiteral("22")},
        {QStringLiteral("2") + nbsp + QStringLiteral("Ж "), QStringLiteral("2") + nbsp + "Ж"},
        {QStringLiteral(" ") + QChar(0x3000) + QChar(0x2009), QStringLiteral("__________")},
        {QStringLiteral("2 5"), QStringLiteral("2 5")},
    };
    for (const auto& c : cases) {
        std::int64_t doc = 0;
        operation("21", "1", QDate(2024, 3, 5), {{"sumop", 1.0}, {"cstat", c.cstat}}, &doc);
        auto f = open();
        ASSERT_EQ(shown("kbk").size(), 1);
        EXPECT_EQ(panel->model().value(0, "kbk").text(),
                  QStringLiteral("___-____-") + c.shown + QStringLiteral("-___-___"))
            << c.cstat.toStdString();
        // Without emptying both tables, the next case would list the earlier operations too and
        // fail the check for one row.
        close(f);
        ASSERT_TRUE(db->exec(u"DELETE FROM operab"));
        ASSERT_TRUE(db->exec(u"DELETE FROM documents"));
    }
}

// The rows are inserted out of order on purpose. The date decides first, so number 3 of 6 March
// comes last; then the number; then the sum, which puts 2.0 before 9.0 within document 10.
TEST_F(SourceChoice, DocumentsOfOneDayComeByNumberAndTheirOperationsBySum) {
    const auto late = operation("21", "20", QDate(2024, 3, 5), {{"sumop", 1.0}});
    const auto next = operation("21", "3", QDate(2024, 3, 6), {{"sumop", 1.0}});
    std::int64_t doc = 0;
    const auto big = operation("21", "10", QDate(2024, 3, 5), {{"sumop", 9.0}}, &doc);
    ASSERT_TRUE(db->insert(u"operab", {{"counter", doc}, {"sumop", 2.0}}));
    const auto small = db->lastInsertId();
    auto f = open();
    // Numbers are texts: "10" comes before "20".
    EXPECT_EQ(keys(), (std::vector<std::int64_t>{small, big, late, next}));
}

TEST_F(SourceChoice, EachKindListsItsOwnDocuments) {
    std::int64_t cash = 0;
    const auto pp = operation("21", "1", QDate(2024, 3, 2), {{"sumop", 1.0}}, &cash);
    const auto zr = operation("24", "2", QDate(2024, 3, 3), {{"sumop", 2.0}});
    std::int64_t other = 0;
    // Kind 3 goes by a RF_Zayvka row whose ID_Doc names the document, not by the document's type.
    // So pp, of type 21, appears under options 1 and 3, and zs, of type 22, under 3 alone.
    const auto zs = operation("22", "3", QDate(2024, 3, 4), {{"sumop", 3.0}}, &other);
    ASSERT_TRUE(db->insert(u"RF_Zayvka", {{"ID_Doc", other}}));
    ASSERT_TRUE(db->insert(u"RF_Zayvka", {{"ID_Doc", cash}}));
    const struct {
        int option;
        std::vector<std::int64_t> keys;
    } cases[] = {{1, {pp}}, {2, {zr}}, {3, {pp, zs}}};
    auto f = open();
    for (const auto& c : cases) {
        f->setOption(c.option);
        EXPECT_EQ(keys(), c.keys) << c.option;
        EXPECT_EQ(f->choose().G_Return_Tip_Doc, c.option);
    }
    f->setOption(5);
    EXPECT_EQ(f->option(), 3) << "options 5 and 6 list nothing and cannot be chosen";
}

TEST_F(SourceChoice, NewDetailsFallBackOnTheirClarifiedDocumentFieldByField) {
    const auto march = notice("4", QDate(2024, 3, 20));
    const auto before = line(march, -1,
                             {{"KOD_DOC", "PP"},
                              {"NOM_PP", "15"},
                              {"DATE_PP", QDate(2024, 2, 10)},
                              {"SUM_PP", 100.0},
                              {"PURPOSE", "Оплата"},
                              {"KBK", "07507010000000000244225"},
                              {"TYPE_KBK", "10"}});
    // The second argument is the ID of the clarified line, -1 for none. This line has its own sum,
    // so 40 is shown and not 100, while the number, date, kind and purpose come from the line it
    // clarifies.
    const auto details = line(march, before, {{"SUM_PP", 40.0}, {"ADD_KLASS", "Ц"}});
    const auto orphan = notice("5", QDate(2024, 3, 21));
    // Three pairs follow that each miss one condition: a clarified line since deleted, a notice
    // dated in April, and a notice of another organisation.
    const auto gone = line(orphan, -1);
    line(orphan, gone);
    ASSERT_TRUE(db->exec(u"DELETE FROM UF_Docum_Table WHERE ID = ?", {gone}));
    const auto april = notice("6", QDate(2024, 4, 1));
    line(april, line(april, -1));
    const auto foreign = notice("7", QDate(2024, 3, 5), kOrg + 1);
    line(foreign, line(foreign, -1));

    auto f = open();
    f->setOption(4);
    EXPECT_EQ(keys(), std::vector<std::int64_t>{details})
        << "only the organisation's March notices whose clarified document exists";
    EXPECT_EQ(shown("nom_pp"), QStringList({"15"}));
    EXPECT_EQ(shown("date_pp"), QStringList({"2024-02-10"}))
        << "a February document on a March notice is listed in March";
    EXPECT_EQ(shown("kod_doc"), QStringList({"PP"}));
    EXPECT_EQ(shown("sum_pp"), QStringList({"40"}));
    EXPECT_EQ(shown("purpose"), QStringList({"Оплата"}));
    // The 23 stored characters are cut 3-4-10-3-3 and ADD_KLASS is added as a sixth part, so this
    // one code combines fields of two lines.
    EXPECT_EQ(shown("kbk"), QStringList({"075-0701-0000000000-244-225-Ц"}));
    EXPECT_EQ(panel->headers().size(), 9);
}

TEST_F(SourceChoice, TheKeyArgumentStandsOnAnyRowOfTheShownKindWithThatKey) {
    const auto first = operation("21", "1", QDate(2024, 3, 2), {{"sumop", 1.0}});
    const auto second = operation("21", "2", QDate(2024, 3, 3), {{"sumop", 2.0}});
    auto f = open(second);
    EXPECT_EQ(f->choose().G_Return, second);
    close(f);
    f = open(999);
    EXPECT_EQ(f->choose().G_Return, first);
}

TEST_F(SourceChoice, TheKindAndMonthComeBackAtTheNextOpeningOfTheRun) {
    const auto feb = operation("24", "1", QDate(2024, 2, 12), {{"sumop", 1.0}});
    auto f = open();
    EXPECT_EQ(f->monthBox(), kWorking) << "the first opening's month box holds today";
    f->setOption(2);
    f->setMonthBox(QDate(2024, 2, 28));
    EXPECT_EQ(keys(), std::vector<std::int64_t>{feb});
    close(f);
    f = open();
    EXPECT_EQ(f->option(), 2);
    EXPECT_EQ(f->m_date_st, QDate(2024, 2, 1));
    EXPECT_EQ(keys(), std::vector<std::int64_t>{feb});
    // A cleared box keeps the list; the next opening takes the month argument, else the
    // working date's.
    f->setMonthBox(QDate());
    EXPECT_EQ(keys(), std::vector<std::int64_t>{feb});
    close(f);
    EXPECT_EQ(memory.date, QDate());
    // The month argument counts here because the remembered date is empty. It is not remembered in
    // turn: the opening after it is back in March.
    f = open(-1, QDate(2024, 2, 1));
    EXPECT_EQ(f->m_date_st, QDate(2024, 2, 1));
    close(f);
    f = open();
    EXPECT_EQ(f->m_date_st, QDate(2024, 3, 1));
    EXPECT_EQ(keys().size(), 0u);
}

}  // namespace
}  // namespace vorn::treasury

namespace vorn::treasury {
namespace {

TEST_F(SourceChoice, TheOperationsAreReachedThroughTheirDocumentsByIndex) {
    auto f = open();
    for (const int option : {1, 2, 3}) {
        const panels::BoundSql sql = f->listSql(option);
        const QStringList plan =
            test::queryPlan(*db, QStringLiteral("SELECT ") + sql.sql, sql.args);
        const QString text = plan.join('\n');
        // The match is on the wording of SQLite's query plan. A covering index is reported as
        // USING COVERING INDEX, so widening either index until it covers the query would fail this
        // check although the search still uses it.
        EXPECT_TRUE(text.contains("USING INDEX documents_org_date"))
            << option << text.toStdString();
        EXPECT_TRUE(text.contains("USING INDEX operab_counter")) << option << text.toStdString();
        // The cash requests are read once for the month, not once for each operation.
        EXPECT_FALSE(text.contains("CORRELATED")) << option << text.toStdString();
    }
}

}  // namespace
}  // namespace vorn::treasury
