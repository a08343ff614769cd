// The registry of a month's material lines: what it lists, the delete of one line and the
// edit of an operation's lines in the line editor.

#include "material_fixture.h"
#include "materials/movement/form_opermat.h"
#include "platform/report/report_ui.h"
#include "shell/services/menu_lock.h"
#include "support/write_faults.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <set>

namespace vorn::materials {
namespace {

// Seeds one database per test and opens the form over it. Four operations belong to the March
// listing (receipt, bare, move, issue) and four more differ from them in one respect that must
// keep them out. The helpers lines and sumop read the tables themselves, so a test can compare
// what is stored with what the form shows through listed and rowOf.
class OperMat : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        session->pub.m_kodlogin = 1;
        // The form takes its first month from the working date: 15 March 2024 gives filter.month 3
        // without the test setting it.
        session->odate.SetCurDate(QDate(2024, 3, 15));
        item({.kod = "M1", .sch = "105 36", .immat = "Мука"});
        item({.kod = "M2", .sch = "105 36", .immat = "Соль"});
        const auto p1 = place(1, "01", "Склад 1");
        const auto p2 = place(1, "02", "Склад 2");
        person(p1, "001", "Иванов");
        person(p2, "002", "Петров");
        // The amount 30 is the sum of three lines of 10. The first two lines are equal in every
        // field given here, so nothing tells them apart when one of them is deleted.
        receipt = operation(QDate(2024, 3, 5), "105 36 340", "302 34 000", 30);
        line(receipt, {.oper = "20", .kodmat = "M1", .kolm = 1, .summ = 10});
        line(receipt, {.oper = "20", .kodmat = "M1", .kolm = 1, .summ = 10});
        line(receipt, {.oper = "20", .kodmat = "M2", .kolm = 1, .summ = 10});
        // No line follows for this operation. It must still show as a row of its own, and its
        // amount 7 later proves that an edit of lines leaves the amount alone.
        bare = operation(QDate(2024, 3, 6), "105 36 340", "201 11 000", 7);
        move = operation(QDate(2024, 3, 7), "105 36 340", "105 36 440", 5);
        // The receiving side names its place and person, while the issuing line below relies on
        // the fixture's defaults. That is why the listing shows two different persons for one
        // operation.
        line(move,
             {.oper = "20", .kodmat = "M1", .kolm = 1, .summ = 5, .kodxr = "02", .kodmol = "002"});
        line(move, {.oper = "30", .kodmat = "M1", .kolm = 1, .summ = 5});
        // Only the second account belongs to class 1, so this operation is listed only if both
        // accounts are looked at.
        issue = operation(QDate(2024, 3, 8), "401 20 272", "101 34 440", 9);
        line(issue, {.oper = "30", .kodmat = "M2", .kolm = 1, .summ = 9});
        // Never listed: an internal move, another month, another year, no account of class 1.
        const auto internal = operation(QDate(2024, 3, 9), "105 36 340", "105 36 440", 1, "90");
        // It has a line and the same two accounts as the listed move. Only the document kind "90"
        // separates them, so the test fails if the selection judges by accounts alone.
        line(internal, {.oper = "20", .kodmat = "M1", .kolm = 1, .summ = 1});
        // Hidden in March, this becomes the single row once the month filter is set to 4.
        operation(QDate(2024, 4, 1), "105 36 340", "302 34 000", 1);
        operation(QDate(2023, 3, 5), "105 36 340", "302 34 000", 1);
        operation(QDate(2024, 3, 5), "302 34 000", "201 11 000", 1);
    }

    // One text per row: id, kind, item code and person, joined by single spaces. A row without a
    // line leaves the last three blank, which gives the id followed by three spaces.
    QStringList listed(const form_opermat& f) {
        QStringList out;
        for (const OperMatRow& r : f.rows()) {
            out << QString::number(r.id) + " " + r.oper + " " + r.kodmat.trimmed() + " " + r.immol;
        }
        return out;
    }
    // Counts in the table rather than in f.rows(), so it shows what a command really stored even
    // if the form's rows are stale.
    std::int64_t lines(std::int64_t id) {
        return db->scalar(u"SELECT count(*) FROM dvimat WHERE id = ?", {id})->integer();
    }
    Money sumop(std::int64_t id) {
        return db->scalar(u"SELECT sumop FROM operab WHERE id = ?", {id})->money();
    }
    // Returns the first match, so for the receipt and "20" it is the first of the two identical
    // lines. With no match it returns -1, which must not be used as an index.
    int rowOf(const form_opermat& f, std::int64_t id, const char* oper) {
        for (size_t i = 0; i < f.rows().size(); ++i) {
            if (f.rows()[i].id == id && f.rows()[i].oper == oper) {
                return int(i);
            }
        }
        return -1;
    }

    // The form holds this lock from its construction until close().
    shell::Blokirovka lock;
    test::ScriptedAnswers answers;
    std::int64_t receipt = 0, bare = 0, move = 0, issue = 0;
};

TEST_F(OperMat, TheMonthOfTheWorkingYearWithoutInternalMovesAndOneRowForABareOperation) {
    // The empty third argument is the line editor's callback; tests that never call cmdChange do
    // without it.
    form_opermat f(*session, lock, {});
    EXPECT_TRUE(lock.locked());
    EXPECT_EQ(f.filter.month, 3);
    const QString r = QString::number(receipt), b = QString::number(bare),
                  m = QString::number(move), i = QString::number(issue);
    // Seven rows: three of the receipt, one bare, two of the move and one issue, in date order.
    // The identical lines appear twice, since the listing does not merge them.
    EXPECT_EQ(listed(f),
              (QStringList{r + " 20 M1 Иванов", r + " 20 M1 Иванов", r + " 20 M2 Иванов", b + "   ",
                           m + " 20 M1 Петров", m + " 30 M1 Иванов", i + " 30 M2 Иванов"}));
    // Index 3 follows the receipt's three lines. hasLine is what separates a row without material
    // from a line, so its cells stay blank instead of showing a kind.
    const OperMatRow& none = f.rows()[3];
    EXPECT_FALSE(none.hasLine);
    EXPECT_EQ(form_opermat::cell(none, 10), "");
    EXPECT_EQ(form_opermat::cell(none, 9), "");
    // Column 9 turns the line's kind into a word: "20" gives приход, "30" gives расход.
    EXPECT_EQ(form_opermat::cell(f.rows()[0], 9), "приход");
    EXPECT_EQ(form_opermat::cell(f.rows()[6], 9), "расход");
    EXPECT_EQ(form_opermat::cell(f.rows()[0], 8), "Мука");
    EXPECT_EQ(form_opermat::columnHeaders().size(), 15);
    // Either account in the group lists the operation.
    f.filter.account = "101 34 000";
    // Changing the filter does nothing to the rows until apply() runs. The account ends in 000 and
    // stands for its group, so 101 34 000 finds the issue's 101 34 440.
    f.apply();
    EXPECT_EQ(listed(f), (QStringList{i + " 30 M2 Иванов"}));
    // The heading texts of the print follow the filter as well: with an account they name it,
    // without one they speak of all accounts.
    EXPECT_EQ(f.repLabel(), "по счету");
    EXPECT_EQ(f.repSch(), "101 34 000");
    f.filter.account.clear();
    f.filter.month = 4;
    f.apply();
    EXPECT_EQ(f.rows().size(), 1u);
    EXPECT_EQ(f.repMonth(), "Апрель");
    EXPECT_EQ(f.repLabel(), "по");
    EXPECT_EQ(f.repSch(), "всем счетам");
    f.close();
    EXPECT_FALSE(lock.locked());
}

// The chooser's list of kinds: a list that names no kind (none marked, or every one marked and
// excluded) lists no operation, not those of every kind.
TEST_F(OperMat, TheBudgetKindsOfTheChooserAndAListOfNone) {
    // The last argument is the budget kind, and the two before it are written out only to reach
    // it. Month and accounts equal those of the receipt, so the kind alone decides in the cases
    // below.
    const auto other = operation(QDate(2024, 3, 10), "105 36 340", "302 34 000", 4, "43", 1, "2");
    line(other, {.oper = "20", .kodmat = "M2", .kolm = 1, .summ = 4});
    form_opermat f(*session, lock, {});
    // Several rows share a kind, and the set reduces them to the distinct ones. The kind is
    // trimmed so that padding in the column cannot spoil the comparison.
    auto kinds = [&] {
        std::set<QString> out;
        for (const OperMatRow& r : f.rows()) {
            out.insert(r.vidb.trimmed());
        }
        return out;
    };
    struct Case {
        const char* name;
        // Two different states: no value means that the kind is not filtered, while a list with no
        // entries means that nothing was chosen.
        std::optional<QStringList> vidbs;
        std::set<QString> expected;
    };
    const std::vector<Case> cases = {
        {"no list", std::nullopt, {"1", "2"}},
        {"one kind", QStringList{"2"}, {"2"}},
        {"two kinds", QStringList{"1", "2"}, {"1", "2"}},
        {"a list of none", QStringList{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One form serves all cases, so apply() must replace the rows of the case before. The last
        // case would otherwise still show kinds 1 and 2.
        f.filter.vidbs = c.vidbs;
        f.apply();
        EXPECT_EQ(kinds(), c.expected);
    }
}

TEST_F(OperMat, AHeaderClickKeepsTheRow) {
    form_opermat f(*session, lock, {});
    // current is a plain index, 6 here. Sorting by item moves the rows under it, so the form has
    // to find the same operation again and set a new index.
    f.current = rowOf(f, issue, "30");
    f.sortBy(form_opermat::Order::Item);
    // Stops the test before the cast below, where -1 would turn into a huge index.
    ASSERT_GE(f.current, 0);
    EXPECT_EQ(f.rows()[size_t(f.current)].id, issue);
    EXPECT_EQ(f.rows().front().kodmat, "");  // the bare operation's empty code first
}

TEST_F(OperMat, TheDeleteTakesTheRowsKindAndIdenticalLinesTogetherAndKeepsTheAmount) {
    form_opermat f(*session, lock, {});
    // A move: only the chosen row's kind.
    f.current = rowOf(f, move, "30");
    answers.expect("Удалить запись о материале ?", ui::kAnswerYes);
    ASSERT_TRUE(f.cmdDelete());
    // Both lines of the move have the same id and item M1 and differ in kind. A delete that
    // matched id and item only would leave 0 here.
    EXPECT_EQ(lines(move), 1);
    EXPECT_EQ(db->scalar(u"SELECT oper FROM dvimat WHERE id = ?", {move})->text(), "20");
    // Identical lines go together, the other line and the amount stay.
    f.current = rowOf(f, receipt, "20");
    answers.expect("Удалить запись о материале ?", ui::kAnswerYes);
    ASSERT_TRUE(f.cmdDelete());
    // Three lines become one: both M1 lines go with a single command and the M2 line stays.
    EXPECT_EQ(lines(receipt), 1);
    // The remaining line is worth 10, yet the operation keeps 30. The delete does not recompute
    // the amount from the lines.
    EXPECT_EQ(sumop(receipt), Money::fromDouble(30));
    // No: nothing.
    f.current = rowOf(f, receipt, "20");
    answers.expect("Удалить запись о материале ?", ui::kAnswerNo);
    EXPECT_FALSE(f.cmdDelete());
    EXPECT_EQ(lines(receipt), 1);
    // The row of an operation without lines is refused.
    f.current = rowOf(f, bare, "");
    answers.expect("Не выбрана запись о материале для удаления", ui::kOk);
    EXPECT_FALSE(f.cmdDelete());
    // A user whose kinds leave out the document's kind deletes none of its lines.
    session->pub.m_kodlogin = 5;
    // Field1 lists the document kinds this user may edit. The issue's kind is not among them, so
    // the refusal comes in place of the question.
    ASSERT_TRUE(db->exec(u"INSERT INTO table_logins (kod, Field1) VALUES (5, '41,90')"));
    f.current = rowOf(f, issue, "30");
    answers.expect("Не хватает прав на редактирование данного типа документа !");
    EXPECT_FALSE(f.cmdDelete());
    EXPECT_EQ(lines(issue), 1);
    // Goes back to the user who may delete, so that the refusal that follows can only come from
    // the closed period.
    session->pub.m_kodlogin = 1;
    // A closed month.
    ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'date_close_period%'"));
    // The stored closing dates are cleared beforehand, so this one decides. It closes everything
    // up to 31 March, and the issue of 8 March falls inside.
    session->oadm.InsertParameter("date_close_period", "31.03.2024", true);
    f.current = rowOf(f, issue, "30");
    answers.expect(
        "Дата 08.03.2024 находится в заблокированном периоде.\r\rДля изменения "
        "информации обратитесь к Администратору Системы.",
        ui::kOk);
    EXPECT_FALSE(f.cmdDelete());
    EXPECT_EQ(lines(issue), 1);
    // May has no operations, so the form has no row to stand on, and the command gives the same
    // refusal as for a row without a line.
    f.filter.month = 5;
    f.apply();
    answers.expect("Не выбрана запись о материале для удаления", ui::kOk);
    EXPECT_FALSE(f.cmdDelete());
}

TEST_F(OperMat, TheChangeGivesABareOperationItsLinesAndAFailureKeepsTheStoredOnes) {
    std::vector<DviMatCall> calls;
    std::optional<DviMatResult> answer;
    form_opermat f(*session, lock, [&](DviMatCall call) {
        calls.push_back(call);
        DviMatResult r;
        r.tmpEditMat = call.tmpEditMat;
        if (answer) {
            r = *answer;
        }
        return r;
    });
    DviMatRow added;
    added.id = bare;
    added.kodoper = "20";
    added.kodmat = "M2";
    added.kolmat = Quantity::fromWhole(2);
    added.summat = Money::fromDouble(4);
    added.kodxr = "01";
    added.kodmol = "001";
    answer = DviMatResult{.saved = true, .m_what_run_of_dvimat = 88, .tmpEditMat = {added}};
    answer->handedBack.sumop = Money::fromDouble(4);  // the registry writes the lines alone
    f.current = rowOf(f, bare, "");
    ASSERT_TRUE(f.cmdChange());
    ASSERT_EQ(calls.size(), 1u);
    // The bare operation hands the editor an empty list together with run mode 2. The move further
    // down hands over its two lines with mode 4.
    EXPECT_TRUE(calls[0].tmpEditMat.empty());
    EXPECT_EQ(calls[0].m_what_run_of_dvimat, 2);
    EXPECT_EQ(calls[0].lId_FromCallDvimat, 0);
    EXPECT_EQ(lines(bare), 1);
    // The editor handed back 4, but the stored amount is still 7.
    EXPECT_EQ(sumop(bare), Money::fromDouble(7));
    // The row's item changed from blank to M2 during the command, so the cursor must be found
    // again by the operation.
    ASSERT_GE(f.current, 0);
    EXPECT_EQ(f.rows()[size_t(f.current)].id, bare);
    EXPECT_EQ(f.rows()[size_t(f.current)].kodmat, "M2");
    // The editor receives the operation's lines; a failed write leaves them.
    f.current = rowOf(f, move, "20");
    added.id = move;
    answer->tmpEditMat = {added};
    // Returning false here makes the command fail after its writes and before the commit, so the
    // stored lines survive only through a rollback.
    f.beforeCommit = [] { return false; };
    answers.expect("Запись не произведена, повторите попытку еще раз.", ui::kOk);
    EXPECT_FALSE(f.cmdChange());
    EXPECT_EQ(calls.back().tmpEditMat.size(), 2u);
    EXPECT_EQ(calls.back().m_what_run_of_dvimat, 4);
    // The editor returned one line and the table still has two, so the old lines are the ones that
    // remain.
    EXPECT_EQ(lines(move), 2);
    // A close without a save writes nothing.
    answer.reset();
    // Without the failing hook, a false result can only mean that the editor closed without
    // saving.
    f.beforeCommit = {};
    EXPECT_FALSE(f.cmdChange());
    EXPECT_EQ(lines(move), 2);
}

// The delete of identical lines with the amount kept, and a change of an operation's lines,
// stopped at any row they write: the operation keeps its lines and amount, and the command
// then goes through.
TEST_F(OperMat, ADeleteOrChangeOfLinesStoppedAtAnyWriteKeepsTheOperationWhole) {
    bool finished = false;
    auto faults = test::stopAtEachWrite(
        *db, answers, [&] { answers.expect("Удалить запись о материале ?", ui::kAnswerYes); },
        [&] {
            // The form is built anew inside the command, so each run takes its rows and cursor
            // from the database and not from a run that was stopped.
            form_opermat f(*session, lock, {});
            f.current = rowOf(f, receipt, "20");
            return f.cmdDelete();
        },
        &finished, test::kLogTables + QStringList{"admin"});
    // Checked apart from the faults, because the command must also get through to its end once
    // nothing stops it.
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
    DviMatRow added;
    added.id = move;
    added.kodoper = "20";
    added.kodmat = "M2";
    added.kolmat = Quantity::fromWhole(2);
    added.summat = Money::fromDouble(4);
    added.kodxr = "01";
    added.kodmol = "001";
    // A second line that differs in kind and item makes the change write more than one row, so a
    // stop can fall between them.
    DviMatRow other = added;
    other.kodoper = "30";
    other.kodmat = "M1";
    faults = test::stopAtEachWrite(
        *db, answers, {},
        [&] {
            form_opermat f(*session, lock, [&](DviMatCall) {
                DviMatResult r{
                    .saved = true, .m_what_run_of_dvimat = 88, .tmpEditMat = {added, other}};
                r.handedBack.sumop = Money::fromDouble(4);
                return r;
            });
            f.current = rowOf(f, move, "20");
            return f.cmdChange();
        },
        &finished, test::kLogTables + QStringList{"admin"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
}

TEST_F(OperMat, ThePrintHasTheRowsInTheGridsOrderAndTheThreeTexts) {
    form_opermat f(*session, lock, {});
    f.sortBy(form_opermat::Order::Item);
    const report::Report r = f.printReport();
    ASSERT_EQ(r.rows.size(), f.rows().size());
    for (size_t i = 0; i < r.rows.size(); ++i) {
        // The print must follow the grid's current sorting, row by row. Cell 7 is the item code,
        // printed without its padding.
        EXPECT_EQ(r.rows[i].cells[7], f.rows()[i].kodmat.trimmed());
    }
    EXPECT_EQ(r.layout.columns.size(), 15u);
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // The comparisons above need no external program, so they still run where the tool is absent.
    // The skip leaves the test at this point.
    if (pdftotext.isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    // With an account chosen, the page carries all three texts: the month, the label for one
    // account and the account itself.
    f.filter.account = "105 36 000";
    f.apply();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("opermat.pdf");
    QString error;
    ASSERT_TRUE(report::writePdf(f.printReport(), pdf, &error)) << error.toStdString();
    QProcess p;
    // The dash as output name sends the text to standard output, which is read after the process
    // has ended.
    p.start(pdftotext, {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Март")) << text.toStdString();
    EXPECT_TRUE(text.contains("по счету")) << text.toStdString();
    EXPECT_TRUE(text.contains("105 36 000")) << text.toStdString();
    EXPECT_TRUE(text.contains("Мука")) << text.toStdString();
}

// On the page every date, amount, quantity, account and item code stands on one line of its
// column, the widest of them too, and so do the short headings.
TEST_F(OperMat, ThePrintKeepsEachFigureAndCodeWhole) {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    item({.kod = "105360000123", .sch = "105 36", .immat = "Бумага для офисной техники"});
    // Thirteen digits with two decimals, still within what a double holds exactly enough to print
    // the same kopecks back.
    const auto big = operation(QDate(2024, 3, 10), "105 36 340", "302 34 000", 98765432109.87);
    line(big,
         {.oper = "20", .kodmat = "105360000123", .kolm = 1234567.125, .summ = 98765432109.87});
    form_opermat f(*session, lock, {});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("opermat.pdf");
    QString error;
    ASSERT_TRUE(report::writePdf(f.printReport(), pdf, &error)) << error.toStdString();
    QProcess p;
    // With -layout the text keeps the page's arrangement. A figure broken over two lines of its
    // cell would then not be found as one piece, which is what the loop below looks for.
    p.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* whole : {"10.03.2024", "98765432109.87", "1234567.125", "105360000123",
                              "105 36 340", "302 34 000", "Тип", "ВБ"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(whole))) << whole << "\n" << text.toStdString();
    }
}

}  // namespace
}  // namespace vorn::materials
