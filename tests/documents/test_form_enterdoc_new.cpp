#include "documents/form_enterdoc_new.h"

#include "journal_fixture.h"

#include <functional>

namespace vorn::test {
namespace {

using documents::form_enterdoc_new;

// The March documents of organisation 5 that every loading case starts from.
class Journal : public JournalDatabase {
protected:
    void SetUp() override {
        JournalDatabase::SetUp();
        ASSERT_TRUE(db->insert(u"spanalb", {{"c_tab", 1}, {"kod", "03"}, {"c_org", 5}}));
        ASSERT_TRUE(db->insert(u"spanalb", {{"c_tab", 2}, {"kod", "04"}, {"c_org", 5}}));
        ASSERT_TRUE(db->insert(u"spanalb", {{"c_tab", 3}, {"kod", "03"}, {"c_org", 6}}));
        ASSERT_TRUE(db->insert(u"analb", {{"c_an", 1}, {"kodan", "A1"}, {"im", "Ромашка"}}));
        ASSERT_TRUE(db->insert(u"analb", {{"c_an", 1}, {"kodan", "зп"}, {"im", "Зарплата"}}));
        ASSERT_TRUE(db->insert(u"analb", {{"c_an", 2}, {"kodan", "B1"}, {"im", "Лютик"}}));
        ASSERT_TRUE(db->insert(u"analb", {{"c_an", 3}, {"kodan", "A1"}, {"im", "Чужой"}}));

        paid = doc(QDate(2024, 3, 5), "21", "1", QStringLiteral("Оплата \"Ромашки\""));
        op(paid, {"401 20 226", "201 11 610", 100, "03", "A1", "04", "B1"});
        op(paid, {"502 11 226", "201 11 610", 40, "04", "B1", "", "", "2"});
        empty = doc(QDate(2024, 3, 10), "01", "2");
        wages = doc(QDate(2024, 3, 20), "21", "3");
        op(wages, {"401 20 211", "302 11 730", 30, "03", "зп", "04", "B1", "2"});
        op(wages, {"201 11 510", "506 10 000", 70});
        excluded = doc(QDate(2024, 3, 31), "24", "4");
        op(excluded, {"502 11 000", "201 11 610", 10});
        op(excluded, {"201 11 510", "018 00 000", 20});
        doc(QDate(2024, 4, 1), "21", "5");
        doc(QDate(2024, 3, 12), "21", "6", {}, 6);
        ASSERT_TRUE(db->insert(u"documents_dop", {{"counter", paid}, {"im_comp", "WS-1"}}));
        ASSERT_TRUE(db->insert(u"table_dogovors",
                               {{"c_tab", 3}, {"c_org", 5}, {"ob_name", "Аренда зала"}}));
        ASSERT_TRUE(db->exec(u"UPDATE documents SET c_dogovor = 3 WHERE counter = ?", {paid}));
        // A contract deleted since the document was written.
        ASSERT_TRUE(db->exec(u"UPDATE documents SET c_dogovor = 9 WHERE counter = ?", {wages}));
        ASSERT_TRUE(db->insert(u"documents_dop",
                               {{"counter", wages}, {"im_comp", QString(40, QLatin1Char('W'))}}));
    }

    std::int64_t paid = 0, empty = 0, wages = 0, excluded = 0;
};

struct LoadCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> settings;
    std::function<void(form_enterdoc_new&)> filter;  // before the load that is checked
    const char* field;                               // compared in document order
    QStringList expected;
};

TEST_F(Journal, LoadsThePeriodWithItsOptionalColumns) {
    const std::vector<LoadCase> cases = {
        {"the period's documents of the organisation, in date order",
         {},
         {},
         "numdok",
         {"1", "2", "3", "4"}},
        {"the sum of every operation; blank without any",
         {},
         {},
         "sumdok",
         {"140", "<null>", "100", "30"}},
        {"without the 500s a credit-only 5 still counts, all left out is blank",
         {{"doc_col_s_no500", "1"}},
         {},
         "sumdok",
         {"100", "<null>", "100", "<null>"}},
        {"debit counterparty of the first operation; never a wage item",
         {},
         {},
         "kontrd",
         {"Ромашка", "", "", ""}},
        {"credit counterparty of the first operation",
         {},
         {},
         "kontrk",
         {"Лютик", "", "Лютик", ""}},
        {"one column: the debit name wins, else the credit one",
         {{"doc_col_k_1col", "1"}},
         {},
         "kontr",
         {"Ромашка", "", "Лютик", ""}},
        {"the contract's name; blank without one or when it is gone",
         {},
         {},
         "ob_name",
         {"Аренда зала", "", "", ""}},
        {"the content filtered on itself without its quotes",
         {},
         {},
         "soder_str",
         {"Оплата  Ромашки", "", "", ""}},
        {"dates as the filter by value compares them",
         {},
         {},
         "datdok_str",
         {"2024.03.05", "2024.03.10", "2024.03.20", "2024.03.31"}},
        {"the computer column, empty without a history row",
         {{"doc_col_comp", "1"}},
         {},
         "im_comp",
         {"WS-1", "", QString(40, QLatin1Char('W')), ""}},
        {"budget kind 2: documents with an operation of that kind",
         {},
         [](form_enterdoc_new& j) { j.budgetKinds = {QStringLiteral("2")}; },
         "numdok",
         {"1", "3"}},
        {"one kind",
         {},
         [](form_enterdoc_new& j) {
             for (int i = 0; i < int(j.kinds.size()); ++i) {
                 if (j.kinds[i].kod == " 21") {
                     j.kindRow = i;
                 }
             }
         },
         "numdok",
         {"1", "3"}},
        {"a start after the end lists nothing",
         {},
         [](form_enterdoc_new& j) {
             j.periodFrom = QDate(2024, 3, 31);
             j.periodTo = QDate(2024, 3, 1);
         },
         "numdok",
         {}},
        {"a computer lists only its documents",
         {{"doc_col_comp", "1"}},
         [](form_enterdoc_new& j) { j.computerRow = int(j.computers.indexOf("WS-1")); },
         "numdok",
         {"1"}},
        {"a name cut in the list still finds its documents",
         {},
         [](form_enterdoc_new& j) {
             j.computerRow = int(j.computers.indexOf(QString(35, QLatin1Char('W'))));
         },
         "numdok",
         {"3"}},
    };
    session->oadm.InsertParameter(QStringLiteral("history_log"), QStringLiteral("1"));
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : {"doc_col_s_no500", "doc_col_k_1col", "doc_col_comp"}) {
            setting(key, "0");
        }
        for (const auto& [key, value] : c.settings) {
            setting(key, value);
        }
        auto j = journal();
        ASSERT_EQ(j->computers.size(), 3);  // all, and the two names cut at 35
        if (c.filter) {
            c.filter(*j);
            ASSERT_TRUE(j->load_table());
        }
        EXPECT_EQ(column(j->cNameCursor, c.field), c.expected);
    }
}

TEST_F(Journal, ColumnsFollowTheSettingsTheLoadRead) {
    auto j = journal();
    auto fields = [&] {
        QStringList f;
        for (const auto& c : j->array_cursor) {
            f << (c.hidden ? "-" + c.field : c.field);
        }
        return f;
    };
    ASSERT_EQ(j->array_cursor.size(), 14u);
    EXPECT_EQ(fields().join(','),
              "-rsch,datdok,numdok,koddok,soder,rsch,-rsch,sumdok,kontrd,kontrk,ob_name,-numdok,"
              "-numdok,-numdok");
    // Changed behind the journal's back, as a dialog left with Esc does: the next load
    // binds no column to the field it no longer produces.
    setting("doc_col_kontr", "0");
    setting("doc_col_sum", "0");
    ASSERT_TRUE(j->load_table());
    EXPECT_FALSE(fields().contains("kontrd"));
    EXPECT_FALSE(fields().contains("sumdok"));
    auto cols = db->query(QStringLiteral("SELECT * FROM %1 LIMIT 0")
                              .arg(db::Database::quoteName(j->cNameCursor)))
                    ->columns;
    for (const auto& c : j->array_cursor) {
        EXPECT_TRUE(cols.contains(c.field, Qt::CaseInsensitive)) << c.field.toStdString();
    }
    // The hidden columns have no heading: their field names are no words for the user.
    EXPECT_EQ(j->excelHeadings()[0], "");
    EXPECT_EQ(j->excelHeadings()[7], "");
}

TEST_F(Journal, OperationsOfTheCurrentDocumentKeepTheirChosenOrder) {
    auto j = journal();
    ASSERT_TRUE(j->load_table_op(paid));
    EXPECT_EQ(column(j->cNameCursorOp, "schd"), (QStringList{"401 20 226", "502 11 226"}));
    ASSERT_TRUE(j->set_order_op(8));  // Сумма
    ASSERT_TRUE(j->load_table());
    ASSERT_TRUE(j->load_table_op(paid));
    EXPECT_EQ(column(j->cNameCursorOp, "sumop"), (QStringList{"40", "100"}));
    ASSERT_TRUE(j->load_table_op(0));
    EXPECT_TRUE(column(j->cNameCursorOp, "id").isEmpty());
}

TEST_F(Journal, AHeaderClickSortsTheOperationsAndFindsTheCurrentOneAgain) {
    auto j = journal();
    ASSERT_TRUE(j->load_table_op(paid));
    ASSERT_EQ(column(j->cNameCursorOp, "sumop"), (QStringList{"100", "40"}));
    const std::int64_t first = j->operationAt(0);
    EXPECT_EQ(j->operationAt(1), column(j->cNameCursorOp, "id")[1].toLongLong());
    EXPECT_EQ(j->operationAt(2), 0);  // past the last line
    // The sum's column (the eighth): the line that stood first stands second.
    EXPECT_EQ(j->sortOperations(7, 0, paid), 1);
    EXPECT_EQ(column(j->cNameCursorOp, "sumop"), (QStringList{"40", "100"}));
    EXPECT_EQ(j->operationAt(1), first);
    // With none current the lines are sorted all the same.
    EXPECT_EQ(j->sortOperations(7, -1, paid), -1);
    // A column without an order changes nothing.
    j->array_cursor_op[0].order.clear();
    EXPECT_FALSE(j->sortOperations(0, 0, paid));
    EXPECT_EQ(column(j->cNameCursorOp, "sumop"), (QStringList{"40", "100"}));
    // The material grid the same way, over the lines of an operation.
    EXPECT_FALSE(j->sortMaterial(-1, 0, first));
}

TEST_F(Journal, ADayListsItsKindsAndNumbersInOrderAndADocumentItsOperationsAsWritten) {
    const auto second = doc(QDate(2024, 3, 1), "21", "2");
    doc(QDate(2024, 3, 1), "01", "7");
    const auto tenth = doc(QDate(2024, 3, 1), "21", "10");
    doc(QDate(2024, 2, 29), "01", "0");
    // Written in turns, so that no document's operations lie side by side, and alike, so
    // that the chosen order leaves them as they were written.
    const auto first = op(second, {"101 11 310", "101 12 310", 1, "03", "A1"});
    op(tenth, {"101 11 310", "101 12 310", 2, "04", "B1"});
    const auto last = op(second, {"101 11 310", "101 12 310", 3, "04", "B1"});
    auto j = journal();
    EXPECT_EQ(column(j->cNameCursor, "numdok").mid(0, 4), (QStringList{"7", "10", "2", "1"}));
    EXPECT_EQ(column(j->cNameCursor, "kontrd").mid(0, 3), (QStringList{"", "Лютик", "Ромашка"}));
    EXPECT_EQ(column(j->cNameCursor, "sumdok").mid(0, 3), (QStringList{"<null>", "2", "4"}));
    ASSERT_TRUE(j->load_table_op(second));
    EXPECT_EQ(column(j->cNameCursorOp, "id"),
              (QStringList{QString::number(first), QString::number(last)}));
}

// A load in two steps gives the rows of a load at once, in the same order: first a beginning
// of it (every document up to the standing one's day, then a screen more), then the rest.
TEST_F(Journal, ALoadInTwoStepsEndsWithTheWholeLoadInItsOrder) {
    // Alike keys on one day, so that the day's order is not given by the counter alone.
    const auto tied = doc(QDate(2024, 3, 20), "21", "3");
    doc(QDate(2024, 3, 20), "01", "9");
    doc(QDate(2024, 3, 5), "21", "1");
    auto j = journal();
    const QStringList whole = column(j->cNameCursor, "counter");
    ASSERT_EQ(whole.size(), 7);
    struct Case {
        const char* name;
        int screen;
        std::int64_t standing;
        int first;  // rows after the first step
        bool rest;  // something left for the second
    };
    const std::vector<Case> cases = {
        {"a screen from the top", 2, 0, 2, true},
        {"the standing document's days, then a screen", 2, empty, 5, true},
        {"the standing document's whole day of alike keys, less than a screen left", 3, tied, 7,
         false},
        {"a screen larger than the period", 10, 0, 7, false},
        {"a screen exactly the period: the rest finds nothing", 7, 0, 7, true},
        {"a document that is gone: from the top", 2, tied + 100, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        j->firstScreen = c.screen;
        j->standingOn = [&] { return c.standing; };
        ASSERT_TRUE(j->load_table());
        const QStringList first = column(j->cNameCursor, "counter");
        EXPECT_EQ(first, whole.mid(0, c.first));
        EXPECT_EQ(j->restPending(), c.rest);
        ASSERT_TRUE(j->load_rest());
        EXPECT_FALSE(j->restPending());
        EXPECT_EQ(column(j->cNameCursor, "counter"), whole);
        // Every column of the rest is read as the whole load reads it.
        EXPECT_EQ(column(j->cNameCursor, "kontrd").size(), whole.size());
    }
    // A second step run again reads nothing twice.
    ASSERT_TRUE(j->load_rest());
    EXPECT_EQ(column(j->cNameCursor, "counter"), whole);
}

// Each load names the counterparties anew: a name changed here or on another workstation
// shows at the next load.
TEST_F(Journal, ACounterpartyRenamedAnywhereShowsAtTheNextLoad) {
    auto j = journal();
    EXPECT_EQ(column(j->cNameCursor, "kontrd").mid(0, 1), (QStringList{"Ромашка"}));
    ASSERT_TRUE(
        db->exec(u"UPDATE analb SET im = 'Роза \"Ветер\"' WHERE c_an = 1 AND kodan = 'A1'"));
    ASSERT_TRUE(j->load_table());
    EXPECT_EQ(column(j->cNameCursor, "kontrd").mid(0, 1), (QStringList{"Роза \"Ветер\""}));
    EXPECT_EQ(column(j->cNameCursor, "kontrd_str").mid(0, 1), (QStringList{"Роза  Ветер"}));
    auto other = db::Database::open(prog.file("dat"));
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->exec(u"UPDATE analb SET im = 'Лилия' WHERE c_an = 2 AND kodan = 'B1'"));
    ASSERT_TRUE(j->load_table());
    EXPECT_EQ(column(j->cNameCursor, "kontrk").mid(0, 3), (QStringList{"Лилия", "", "Лилия"}));
}

// Each name is looked up as the books hold it: the organisation's kinds of counterparties
// only, the first item of a code in the books' order, the code compared without its trailing
// blanks and with its case.
TEST_F(Journal, ACounterpartyIsTheFirstItemOfItsKindAndCodeInTheBooks) {
    // A second kind "03" of the organisation, a bank kind and a kind that names nobody.
    ASSERT_TRUE(db->insert(u"spanalb", {{"c_tab", 4}, {"kod", "03"}, {"c_org", 5}}));
    ASSERT_TRUE(db->insert(u"spanalb", {{"c_tab", 5}, {"kod", "08"}, {"c_org", 5}}));
    ASSERT_TRUE(db->insert(u"spanalb", {{"c_tab", 6}, {"kod", "10"}, {"c_org", 5}}));
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", 1}, {"kodan", "A1"}, {"im", "Дубль"}}));
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", 1}, {"kodan", "ЗП"}, {"im", "Премия"}}));
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", 4}, {"kodan", "A1"}, {"im", "Тень"}}));
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", 4}, {"kodan", "C1"}, {"im", "Второй вид"}}));
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", 5}, {"kodan", "D1"}, {"im", "Банк"}}));
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", 6}, {"kodan", "E1"}, {"im", "Не контрагент"}}));
    struct Case {
        const char* kind;
        const char* code;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"03", "A1", "Ромашка"},                       // the first kind's first item of the code
        {"03", "C1", "Второй вид"},                    // only the second kind of the code has it
        {"08", "D1", "Банк"},       {"10", "E1", ""},  // not a kind of counterparties
        {"03", "ЗП", "Премия"},                        // the wage code is small letters only
        {"03", "A1 ", "Ромашка"},                      // a code written with a trailing blank
        {"03 ", "A1", "Ромашка"},   {"04", "A1", ""},  // no such item of that kind
    };
    QStringList expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto counter = doc(QDate(2024, 3, 2), "01", QByteArray::number(qlonglong(i)));
        const auto id = op(counter, {"401 20 226", "201 11 610", 1});
        // Straight into the book, so the blanks stay as written.
        ASSERT_TRUE(
            db->exec(u"UPDATE operab SET kspad = ?, kodad = ?, kspak = ?, kodak = ? "
                     u"WHERE id = ?",
                     {QString::fromUtf8(cases[i].kind), QString::fromUtf8(cases[i].code),
                      QString::fromUtf8(cases[i].kind), QString::fromUtf8(cases[i].code), id}));
        expected << QString::fromUtf8(cases[i].expected);
    }
    auto j = journal();
    const int n = int(cases.size());
    EXPECT_EQ(column(j->cNameCursor, "kontrd").mid(0, n), expected);
    EXPECT_EQ(column(j->cNameCursor, "kontrk").mid(0, n), expected);
    setting("doc_col_k_1col", "1");
    ASSERT_TRUE(j->load_table());
    EXPECT_EQ(column(j->cNameCursor, "kontr").mid(0, n), expected);
}

TEST_F(Journal, EachComputerOfTheHistoryIsListedOnceAsTheListCutsIt) {
    session->oadm.InsertParameter(QStringLiteral("history_log"), QStringLiteral("1"));
    // Beside the fixture's "WS-1" and forty W: the same names again, one with blanks after
    // it, one in small letters, one that shares the forty W's first 35 characters, and none.
    for (const QString& name :
         {QStringLiteral("WS-2 "), QStringLiteral("WS-1"), QStringLiteral("ws-1"),
          QStringLiteral("WS-2"), QString(35, QLatin1Char('W')) + "XYZ", QString()}) {
        ASSERT_TRUE(db->insert(u"documents_dop", {{"counter", empty}, {"im_comp", name}}));
    }
    auto j = journal();
    EXPECT_EQ(j->computers, (QStringList{"  * все *", "", "WS-1", "WS-2",
                                         QString(35, QLatin1Char('W')), "ws-1"}));
}

TEST_F(Journal, MaterialLinesOfAMoveArePaired) {
    struct Case {
        const char* schd;
        const char* schk;
        QStringList expected;  // kodmat / debit place / credit place
    };
    const std::vector<Case> cases = {
        {"101 11 310", "101 12 310", {"M1/X1/Y1", "M2/X2/Y2"}},
        {"105 38 340", "105 39 340", {"M1/X1/", "N1//Y1", "M2/X2/", "N2//Y2", "M3/X3/"}},
        {"109 61 340", "105 36 340", {"M1/X1/", "N1//Y1", "M2/X2/", "N2//Y2", "M3/X3/"}},
        {"401 20 272", "105 36 440", {"M1/X1/", "N1//Y1", "M2/X2/", "N2//Y2", "M3/X3/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schd);
        const auto counter = doc(QDate(2024, 3, 7), "10", "M");
        const auto id = op(counter, {c.schd, c.schk, 30});
        // Three arrivals and two departures, written interleaved.
        line(counter, id, "20", "M1", "X1");
        line(counter, id, "30", "N1", "Y1");
        line(counter, id, "20", "M2", "X2");
        line(counter, id, "30", "N2", "Y2");
        line(counter, id, "20", "M3", "X3");
        auto j = journal();
        j->Save_order_mat = QStringLiteral("c_tab");
        ASSERT_TRUE(j->load_table_mat(id));
        QStringList rows;
        auto got = db->query(QStringLiteral("SELECT kodmat, kodxrd, kodxrk FROM %1 ORDER BY rowid")
                                 .arg(db::Database::quoteName(j->cNameCursorMat)));
        for (const auto& r : *got) {
            rows << QStringList{r[0].text(), r[1].text(), r[2].text()}.join('/');
        }
        EXPECT_EQ(rows, c.expected);
        ASSERT_TRUE(db->exec(u"DELETE FROM dvimat"));
    }
}

TEST_F(Journal, PeriodFollowsTheWorkingDateOnlyFromWholeMonths) {
    struct Case {
        QDate from, to, workingDate, expectFrom, expectTo;
    };
    const std::vector<Case> cases = {
        {{2024, 1, 1}, {2024, 3, 31}, {2024, 5, 10}, {2024, 5, 1}, {2024, 5, 31}},
        {{2024, 1, 1}, {2024, 3, 31}, {2024, 3, 10}, {2024, 3, 1}, {2024, 3, 31}},
        {{2024, 3, 15}, {2024, 3, 20}, {2024, 5, 10}, {2024, 3, 15}, {2024, 3, 20}},
        {{2024, 2, 1}, {2024, 2, 29}, {2024, 2, 3}, {2024, 2, 1}, {2024, 2, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workingDate.toString().toStdString());
        auto j = journal();
        j->periodFrom = c.from;
        j->periodTo = c.to;
        session->odate.SetCurDate(c.workingDate);
        j->orgrefresh();
        EXPECT_EQ(j->periodFrom, c.expectFrom);
        EXPECT_EQ(j->periodTo, c.expectTo);
        session->odate.SetCurDate(QDate(2024, 3, 15));
    }
    // Another working year: the bounds are no month edges of it, so they stay.
    auto j = journal();
    session->pub.m_year = 2025;
    session->odate.SetCurDate(QDate(2025, 6, 1));
    j->orgrefresh();
    EXPECT_EQ(j->periodFrom, QDate(2024, 3, 1));
    EXPECT_EQ(j->periodTo, QDate(2024, 3, 31));
}

TEST_F(Journal, ADateOfAnotherYearIsRefusedAndNothingReloads) {
    auto j = journal();
    const auto deleted = paid;
    ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {deleted}));
    ScriptedAnswers answers;
    answers.expect("Менять год нельзя !!!");
    EXPECT_FALSE(j->setPeriodFrom(QDate(2023, 12, 1)));
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");
    EXPECT_EQ(j->periodFrom, QDate(2024, 3, 1));
    // The snapshot still holds the document deleted since the last load.
    EXPECT_EQ(column(j->cNameCursor, "numdok").first(), "1");
    EXPECT_TRUE(j->setPeriodTo(QDate(2024, 3, 30)));
    EXPECT_EQ(column(j->cNameCursor, "numdok"), (QStringList{"2", "3"}));
}

TEST_F(Journal, AClosedYearDoesNotOpen) {
    ASSERT_TRUE(db->exec(u"DELETE FROM korschb"));
    ScriptedAnswers answers;
    answers.expect("Заполните справочники КБК на текущий год.");
    documents::form_enterdoc_new j(*session);
    EXPECT_FALSE(j.Init());
}

TEST_F(Journal, RightsLimitTheKindsOfALogin) {
    ASSERT_TRUE(db->insert(u"table_logins", {{"c_tab", 7}, {"Field1", "01,24"}}));
    session->pub.m_kodlogin = 7;
    auto j = journal();
    ASSERT_EQ(j->kinds.size(), 3u);  // all, and the two of the rights
    EXPECT_EQ(j->kinds[1].kod, " 01");
    EXPECT_EQ(j->kinds[2].kod, " 24");
    EXPECT_EQ(column(j->cNameCursor, "numdok"), (QStringList{"2", "4"}));
}

}  // namespace
}  // namespace vorn::test
