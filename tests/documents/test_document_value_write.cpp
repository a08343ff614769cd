// The write of a document handed in as a value: the same checks and transaction as the
// editor's, every operation through the operation check, the rows the document owns beside
// its operations, and the delete shared with the journal.

#include "documents/document_write.h"
#include "editor_fixture.h"

using namespace vorn;
using namespace vorn::documents;

namespace {

class ValueWrite : public test::EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        ASSERT_TRUE(db->insert(u"viddokb", {{"kod", "01"}, {"repeatnum", false}}));
        ASSERT_TRUE(db->insert(u"viddokb", {{"kod", "90"}, {"repeatnum", false}}));
        ASSERT_TRUE(db->insert(u"admin", {{"kod", "history_log"}, {"parameter", "1"}}));
    }

    DocumentWrite writer() {
        return DocumentWrite(*db, session->pub, session->oerror, session->oadm, session->oorg,
                             session->ui());
    }

    static WriteRequest request(const char* kind, const char* number,
                                std::int64_t counter = 0) {
        WriteRequest r;
        r.doc_counter = counter;
        r.header.koddok = kind;
        r.header.numdok = number;
        r.header.soder = "Перемещение";
        r.header.datdok = QDate(2024, 3, 15);
        r.header.datecreate = QDate(2024, 3, 15);
        return r;
    }

    // An internal move of one item between two persons on two accounts of one group, which
    // the correspondences do not pair.
    static OperationValue move(const char* item, double sum) {
        OperationValue o;
        o.row.op = test::posting("101 34 310", "101 36 410", 0);
        o.row.op.sumop = Money();
        o.lines = {{.kodoper = "10",
                    .kodmat = item,
                    .kolmat = Quantity::fromWhole(1),
                    .summat = Money::fromDouble(sum),
                    .kodmol = "002",
                    .kodxr = "00002"},
                   {.kodoper = "20",
                    .kodmat = item,
                    .kolmat = Quantity::fromWhole(1),
                    .summat = Money::fromDouble(sum),
                    .kodmol = "001",
                    .kodxr = "00001"}};
        return o;
    }

    QStringList lines(std::int64_t counter) {
        QStringList out;
        const auto rows = db->query(u"SELECT o.id, d.oper, d.kodmat, d.kodmol FROM dvimat d "
                                    u"JOIN operab o ON o.id = d.id AND o.counter = d.counter "
                                    u"WHERE d.counter = ? ORDER BY d.c_tab",
                                    {counter});
        for (const auto& r : *rows) {
            out << r[1].text() + " " + r[2].text() + " " + r[3].text();
        }
        return out;
    }

    QStringList logTypes() {
        QStringList out;
        const auto rows = db->query(u"SELECT type_oper FROM log_main_file ORDER BY log_id");
        for (const auto& r : *rows) {
            out << r[0].text();
        }
        return out;
    }
};

TEST_F(ValueWrite, AnInternalMoveIsWrittenWithVisibleOperationsLinesInOrderAndItsRows) {
    test::ScriptedAnswers answers;
    DocumentValue doc;
    doc.operations = {move("M1", 10), move("M2", 20)};
    std::vector<std::int64_t> seen;
    std::int64_t seenCounter = 0;
    doc.rows = [&](db::Database& d, std::int64_t counter, const std::vector<std::int64_t>& keys) {
        seenCounter = counter;
        seen = keys;
        return d.insert(u"table_mater_zabal", {{"counter", counter}});
    };
    DocumentWrite w = writer();
    const WriteOutcome out = w.write(request("90", "3"), doc);
    ASSERT_EQ(out.result, WriteOutcome::Result::Written);
    EXPECT_TRUE(answers.shown().empty());
    EXPECT_EQ(seenCounter, out.counter);
    EXPECT_EQ(*db->queryIntegers(u"SELECT id FROM operab WHERE counter = ? ORDER BY id",
                                 {out.counter}),
              seen);
    EXPECT_EQ(count("operab", out.counter), 2);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM operab WHERE counter = ? AND bvisible",
                         {out.counter})
                  ->integer(),
              2);
    EXPECT_EQ(lines(out.counter), (QStringList{"10 M1 002", "20 M1 001", "10 M2 002", "20 M2 001"}));
    EXPECT_EQ(count("table_mater_zabal", out.counter), 1);
    EXPECT_EQ(count("documents_dop", out.counter), 1);  // the history
    EXPECT_EQ(logTypes(), QStringList{"ADD"});
    EXPECT_EQ(w.stamp(out.counter), out.stamp);
}

// A writer that builds its number from parts (a prefix, the number and a suffix typed in
// boxes of no width) can hand in more than the document keeps: the number is refused whole,
// not stored by its first thirty characters.
TEST_F(ValueWrite, ANumberLongerThanTheDocumentKeepsIsRefusedNotCut) {
    const QString thirty =
        QStringLiteral("р") + QString(28, QLatin1Char('7')) + QStringLiteral("ф");
    {
        test::ScriptedAnswers answers;
        answers.expect("Номер документа длиннее 30 символов: документ его не вместит.");
        const WriteOutcome out =
            writer().write(request("90", (thirty + QStringLiteral("1")).toUtf8().constData()), {});
        EXPECT_EQ(out.result, WriteOutcome::Result::Refused);
        EXPECT_EQ(out.focus, WriteFocus::Number);
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM documents")->integer(), 0);
    }
    test::ScriptedAnswers answers;
    const WriteOutcome out = writer().write(request("90", thirty.toUtf8().constData()), {});
    ASSERT_EQ(out.result, WriteOutcome::Result::Written);
    EXPECT_EQ(db->scalar(u"SELECT numdok FROM documents WHERE counter = ?", {out.counter})->text(),
              thirty);
}

TEST_F(ValueWrite, EveryOperationPassesTheCheckAndTheCorrespondenceHoldsForOtherKinds) {
    // The same pair on a kind other than the internal move is not in the correspondences.
    {
        test::ScriptedAnswers answers;
        answers.expect("Такой проводки нет в корреспонденции счетов !");
        DocumentValue doc;
        doc.operations = {move("M1", 10)};
        EXPECT_EQ(writer().write(request("01", "1"), doc).result, WriteOutcome::Result::Refused);
        EXPECT_TRUE(answers.finished());
    }
    // A second operation without a credit account stops the whole document.
    {
        test::ScriptedAnswers answers;
        answers.expect("Введите Кредит");
        DocumentValue doc;
        doc.operations = {move("M1", 10), move("M2", 20)};
        doc.operations[1].row.op.schk.clear();
        EXPECT_EQ(writer().write(request("90", "1"), doc).result, WriteOutcome::Result::Refused);
        EXPECT_TRUE(answers.finished());
    }
    // A warning answered No refuses too.
    {
        test::ScriptedAnswers answers;
        answers.expect("303-й счет и 211-я статья", ui::kAnswerNo);
        ASSERT_TRUE(test::ensurePair(*db, 2024, "401 20 211", "303 02 730"));
        DocumentValue doc;
        OperationValue o;
        o.row.op = test::posting("401 20 211", "303 02 730", 5, "211");
        doc.operations = {o};
        EXPECT_EQ(writer().write(request("01", "1"), doc).result, WriteOutcome::Result::Refused);
        EXPECT_TRUE(answers.finished());
    }
    EXPECT_EQ(count("documents"), 0);
    EXPECT_EQ(count("operab"), 0);
    // A writer whose pairs follow fixed rules of its own asks for no operation check.
    test::ScriptedAnswers answers;
    DocumentValue doc;
    doc.operations = {move("M1", 10)};
    WriteRequest r = request("01", "1");
    r.checkOperations = false;
    EXPECT_EQ(writer().write(r, doc).result, WriteOutcome::Result::Written);
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(ValueWrite, TheKindTheNumberAndTheClosedPeriodAreCheckedAsForTheEditor) {
    DocumentValue doc;
    doc.operations = {move("M1", 10)};
    {
        ASSERT_TRUE(db->insert(u"table_logins", {{"c_tab", 7}, {"Field1", "01"}}));
        session->pub.m_kodlogin = 7;
        test::ScriptedAnswers answers;
        answers.expect("Не хватает прав на редактирование данного типа документа !");
        const WriteOutcome out = writer().write(request("90", "1"), doc);
        EXPECT_EQ(out.result, WriteOutcome::Result::Refused);
        EXPECT_EQ(out.focus, WriteFocus::Kind);
        EXPECT_TRUE(answers.finished());
        session->pub.m_kodlogin = 1;
    }
    ASSERT_TRUE(writer().write(request("90", "7"), doc).ok());
    {
        test::ScriptedAnswers answers;
        answers.expect("Номер документа  7  уже имеется в базе !!!");
        const WriteOutcome out = writer().write(request("90", " 7 "), doc);
        EXPECT_EQ(out.focus, WriteFocus::Number);
        EXPECT_TRUE(answers.finished());
    }
    {
        // A caller whose numbers may repeat asks for no number test.
        test::ScriptedAnswers answers;
        WriteRequest r = request("90", "7");
        r.numberTest = false;
        EXPECT_EQ(writer().write(r, doc).result, WriteOutcome::Result::Written);
        EXPECT_TRUE(answers.shown().empty());
    }
    EXPECT_EQ(count("documents"), 2);
}

TEST_F(ValueWrite, NoDocumentIsWrittenIntoTheClosedPeriod) {
    session->oadm.InsertParameter("date_close_period", "31.03.2024", 5);
    test::ScriptedAnswers answers;
    answers.expect("Дата 15.03.2024 находится в заблокированном периоде.");
    DocumentValue doc;
    doc.operations = {move("M1", 10)};
    EXPECT_EQ(writer().write(request("90", "8"), doc).result, WriteOutcome::Result::Refused);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("documents"), 0);
}

TEST_F(ValueWrite, AFailureMidWriteLeavesNoDocumentAndShowsTheCallersMessage) {
    test::ScriptedAnswers answers;
    answers.expect("Перемещение не записано.");
    DocumentValue doc;
    doc.operations = {move("M1", 10), move("M2", 20)};
    doc.rows = [](db::Database&, std::int64_t, const std::vector<std::int64_t>&) {
        return false;
    };
    WriteRequest r = request("90", "1");
    r.failureMessage = "Перемещение не записано.";
    EXPECT_EQ(writer().write(r, doc).result, WriteOutcome::Result::Refused);
    EXPECT_TRUE(answers.finished());
    for (const char* table : {"documents", "operab", "dvimat", "documents_dop", "log_main_file"}) {
        EXPECT_EQ(count(table), 0) << table;
    }
}

TEST_F(ValueWrite, ARewriteKeepsTheKeysOfTheOperationsGivenAndReplacesTheLines) {
    test::ScriptedAnswers answers;
    DocumentValue doc;
    doc.operations = {move("M1", 10), move("M2", 20)};
    const WriteOutcome first = writer().write(request("90", "1"), doc);
    ASSERT_TRUE(first.ok());
    auto ids = *db->queryIntegers(u"SELECT id FROM operab WHERE counter = ? ORDER BY id",
                                  {first.counter});
    ASSERT_EQ(ids.size(), 2u);

    DocumentValue again;
    again.operations = {move("M3", 30)};
    again.operations[0].row.tmpEdit_id = ids[1];
    again.operations[0].row.op.vidb = "2";
    const WriteOutcome second = writer().write(request("90", "1", first.counter), again);
    ASSERT_EQ(second.result, WriteOutcome::Result::Written);
    EXPECT_EQ(second.counter, first.counter);
    EXPECT_EQ(*db->queryIntegers(u"SELECT id FROM operab WHERE counter = ?", {first.counter}),
              std::vector<std::int64_t>{ids[1]});
    EXPECT_EQ(db->scalar(u"SELECT vidb FROM operab WHERE id = ?", {ids[1]})->text(), "2");
    EXPECT_EQ(lines(first.counter), (QStringList{"10 M3 002", "20 M3 001"}));
    EXPECT_EQ(logTypes(), (QStringList{"ADD", "UPD"}));
}

TEST_F(ValueWrite, TheDeleteLogsInsideItsTransactionAndARollbackKeepsEverything) {
    test::ScriptedAnswers answers;
    DocumentValue doc;
    doc.operations = {move("M1", 10)};
    doc.rows = [](db::Database& d, std::int64_t counter, const std::vector<std::int64_t>&) {
        return d.insert(u"table_mater_zabal", {{"counter", counter}});
    };
    const std::int64_t counter = writer().write(request("90", "1"), doc).counter;
    ASSERT_GT(counter, 0);
    {
        answers.expect("Запись не произведена, повторите попытку еще раз.");
        DocumentWrite w = writer();
        w.beforeCommit = [] { return false; };
        EXPECT_FALSE(w.remove(counter));
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(count("documents", counter), 1);
        EXPECT_EQ(count("dvimat", counter), 2);
        EXPECT_EQ(count("table_mater_zabal", counter), 1);
        EXPECT_EQ(logTypes(), QStringList{"ADD"});
    }
    EXPECT_TRUE(writer().remove(counter));
    for (const char* table :
         {"documents", "operab", "dvimat", "documents_dop", "table_mater_zabal"}) {
        EXPECT_EQ(count(table, counter), 0) << table;
    }
    EXPECT_EQ(logTypes(), (QStringList{"ADD", "DEL"}));
}

}  // namespace
