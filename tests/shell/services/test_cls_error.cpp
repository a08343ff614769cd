/*
 * Checks how cls_Error turns an error number into a recorded state, a message box and a log
 * record, and how ErrorHandlerScope routes database failures into a handler. ErrorGenerate sets
 * the flag, number and message that ClearFlag resets, and its last argument decides whether a box
 * and a log record may follow. The fixture answers the boxes by script and reads errlog.log from a
 * program folder. The later tests add a table with a unique key, where repeating an insert
 * supplies a real failure on demand.
 */
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

#include <memory>

using namespace vorn;
using namespace vorn::shell;

namespace {

class ErrorHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Records are written only while this switch is on; with it off, log() stays empty even
        // for an error raised with true as the last argument.
        vars.m_errlogenabled = true;
        // A fixed time gives the record the same bytes on each run, which the comparison with the
        // stored log depends on.
        error.setClock([] { return QDateTime(QDate(2024, 7, 20), QTime(9, 5, 3)); });
    }
    // Reads the file anew at each call, so a test can compare the log before and after an error.
    QByteArray log() { return test::readFile(program.file("errlog.log")); }

    test::ProgramFolder program;
    QTemporaryDir dataDir;
    std::unique_ptr<db::Database> db = test::freshDatabase(dataDir.path());
    PublicVars vars;
    // Has to stay below db and vars, which its initializer uses: members are constructed in the
    // order of their declaration.
    cls_Error error{*db, vars, ui::installedOne()};
    test::ScriptedAnswers answers;
};

TEST_F(ErrorHandlerTest, EachKnownNumberShowsItsTextUnderTheErrorCaption) {
    struct Case {
        int number;
        QString text;
    } cases[] = {
        {108, "Файл используется другим пользователем ! (from oError)"},
        {202, "Неопределен путь или имя файла !"},
        {1884, "Повторяющееся значение уникального индекса !!!"},
        {130, "Запись блокирована другим пользователем !"},
        {109, "Запись используется другим пользователем !"},
        {1705, "Нет доступа к файлу !!!"},
        {1, "Файл Базы данных не найден !!!"},
        {2091,
         "таблица порушена\r\rпробуем восстановить в проверках.\r   (Сервис / Администрирование / "
         "Проверки)."},
        {1806,
         "структура базы данных не соответствует версии программы !\r\r\rпопробуйте:\rвыйти из "
         "программы на "
         "всех рабочих станциях, и зайти с головной, затем - (Сервис / Администрирование / "
         "Проверки)."},
        {1104,
         "возможно были разрывы в сети,\rесли данное сообщение будет выходить часто - нужно "
         "смотреть сеть !!!"},
    };
    for (const auto& c : cases) {
        // The answer is queued first because ErrorGenerate shows its box during the call.
        answers.expect(c.text);
        EXPECT_TRUE(error.ErrorGenerate(c.number, "m", "s", "p", 1, true));
        ASSERT_FALSE(answers.shown().empty());
        const auto& shown = answers.shown().back();
        EXPECT_EQ(shown.text, c.text) << c.number;
        EXPECT_EQ(shown.caption, " Ошибка");
        EXPECT_EQ(shown.flags, ui::kOk | ui::kIconInformation);
    }
    // Printing is reserved for numbers without a text of their own, such as 1012 in a later test.
    EXPECT_TRUE(answers.printed().isEmpty());
}

TEST_F(ErrorHandlerTest, TheLogRecordIsByteExact) {
    answers.expect("Повторяющееся значение");
    error.ErrorGenerate(1884, "UNIQUE constraint failed: t.k", "INSERT INTO t VALUES (?)",
                        "form_enteroper.save", 42, true);
    EXPECT_EQ(log(), test::readFile(QStringLiteral(GOLDEN_DIR "/shell/errlog_record.log")));
}

TEST_F(ErrorHandlerTest, SilentErrorsAreRecordedButNeitherShownNorLogged) {
    EXPECT_TRUE(error.ErrorGenerate(1884, "dup", "s", "p", 7, false));
    // A caller that suppresses the box can still learn what happened, since flag, number and
    // message are set as for a shown error.
    EXPECT_TRUE(error.GetFlag());
    EXPECT_EQ(error.GetNo(), 1884);
    EXPECT_EQ(error.GetMess(), "dup");
    EXPECT_TRUE(answers.shown().empty());
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(ErrorHandlerTest, Error1148ShowsNothingButIsLogged) {
    // No answer is queued, because 1148 has no box even with true as the last argument. That makes
    // it the handy number for the log tests below, which need records but no dialogue.
    error.ErrorGenerate(1148, "m", "s", "p", 3, true);
    EXPECT_TRUE(answers.shown().empty());
    EXPECT_TRUE(log().contains("  Error number: 1148\r\n"));
}

TEST_F(ErrorHandlerTest, AnUnknownNumberPrintsItsDetailsAndShowsTheGeneralText) {
    answers.expect("Произошла ошибка");
    error.ErrorGenerate(1012, "bad thing", "SELECT 1", "prog_x", 12, true);
    EXPECT_EQ(answers.shown().back().text, "Произошла ошибка");
    // Each argument of the call lands in one printed line: 12 as the line number, prog_x as the
    // program.
    EXPECT_EQ(answers.printed(),
              QStringList({"Error number: 1012", "Error message: bad thing",
                           "Line of code with error: SELECT 1", "Line number of error: 12",
                           "Program with error: prog_x"}));
    EXPECT_TRUE(log().contains("  Error number: 1012\r\n"));
}

TEST_F(ErrorHandlerTest, TwoErrorsInOneBracketKeepTheSecond) {
    error.ClearFlag();
    error.ErrorGenerate(130, "first", "", "", 1, false);
    // Overwrites the state left by 130. Only the latest error is kept, so code that cares about an
    // earlier one must read it before the next statement fails.
    error.ErrorGenerate(109, "second", "", "", 2, false);
    EXPECT_TRUE(error.GetFlag());
    EXPECT_EQ(error.GetNo(), 109);
    EXPECT_EQ(error.GetMess(), "second");
    error.ClearFlag();
    EXPECT_FALSE(error.GetFlag());
    EXPECT_EQ(error.GetNo(), 0);
    EXPECT_EQ(error.GetMess(), QString());
}

TEST_F(ErrorHandlerTest, TheLogSwitchTakesEffectAtTheNextErrorAndTheLogOnlyGrows) {
    vars.m_errlogenabled = false;
    // The switch is read at the moment of the error, so changing vars after error was constructed
    // is enough.
    error.ErrorGenerate(1148, "a", "", "", 1, true);
    EXPECT_TRUE(log().isEmpty());
    vars.m_errlogenabled = true;
    error.ErrorGenerate(1148, "b", "", "", 1, true);
    QByteArray once = log();
    EXPECT_FALSE(once.isEmpty());
    cls_Error nextRun(*db, vars, ui::installedOne());  // a later run appends to the same file
    nextRun.setClock([] { return QDateTime(QDate(2024, 7, 21), QTime(8, 0)); });
    nextRun.ErrorGenerate(1148, "c", "", "", 1, true);
    // The earlier record must survive byte for byte at the start of the file, which shows that a
    // new handler appends and does not truncate.
    EXPECT_TRUE(log().startsWith(once));
    // Counts one separator per record: b and c were logged, a was not. QByteArray::count includes
    // overlapping matches, so a longer row of dashes would raise the number.
    EXPECT_EQ(log().count("------------------------------"), 2);
    vars.m_errlogenabled = false;
    error.ErrorGenerate(1148, "d", "", "", 1, true);
    EXPECT_EQ(log().count("------------------------------"), 2);
}

TEST_F(ErrorHandlerTest, ALogThatCannotBeWrittenIsPassedOverSilently) {
    QDir(program.path()).mkdir("errlog.log");  // a folder where the file should be
    error.ErrorGenerate(1148, "m", "", "", 1, true);
    // The failed write must not disturb the recorded state, nor raise a box, for which no answer
    // is queued.
    EXPECT_TRUE(error.GetFlag());
}

class ErrorHandlerOnDatabase : public ErrorHandlerTest {
protected:
    void SetUp() override {
        ErrorHandlerTest::SetUp();
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec(u"CREATE TABLE t (k TEXT UNIQUE)"));
        // Occupies the unique key, so that each later insert of 'a' fails.
        ASSERT_TRUE(db->exec(u"INSERT INTO t VALUES ('a')"));
    }
};

TEST_F(ErrorHandlerOnDatabase, AFailedStatementReachesTheHandlerAndTheCodeGoesOn) {
    // Declared outside the block because the scope's lambda refers to it and must not outlive it.
    bool show = false;
    {
        // The third argument is a function, asked at each failure whether to show it. Flipping
        // show between two statements therefore changes the second without a new scope.
        ErrorHandlerScope scope(*db, error, [&] { return show; });
        error.ClearFlag();
        // Control returns here after the handler has run; the failure is reported by the false
        // result, and UNIQUE violations arrive as number 1884.
        EXPECT_FALSE(db->exec(u"INSERT INTO t VALUES ('a')"));
        EXPECT_TRUE(error.GetFlag());
        EXPECT_EQ(error.GetNo(), 1884);
        EXPECT_TRUE(answers.shown().empty());  // the variable was false at that moment
        show = true;
        answers.expect("Повторяющееся значение уникального индекса");
        EXPECT_FALSE(db->exec(u"INSERT INTO t VALUES ('a')"));
        EXPECT_TRUE(log().contains("  Line of code with error: INSERT INTO t VALUES ('a')\r\n"));
        EXPECT_TRUE(log().contains("  Program with error: "));
    }
    // The scope ended: flag cleared, no handler installed any more.
    EXPECT_FALSE(error.GetFlag());
    EXPECT_FALSE(db->errorHandler());
}

// Windows that install a handler for their lifetime need not close in the order they opened:
// one closed under another leaves the other's handler in force, and after both the handler
// from before them.
TEST_F(ErrorHandlerOnDatabase, AWindowClosedUnderAnotherLeavesTheOthersHandlerInForce) {
    QStringList heard;
    // Builds a handler that only notes its name, so the list heard tells which scope was in force
    // at each failure.
    auto handler = [&heard](const char* who) {
        return [&heard, who](const db::DbError&, const std::source_location&) {
            heard << QString::fromLatin1(who);
        };
    };
    auto fail = [&] { EXPECT_FALSE(db->exec(u"INSERT INTO t VALUES ('a')")); };
    struct Case {
        const char* name;
        // Selects which of the two windows is reset first; the other one is reset after the first
        // failure.
        bool firstClosesFirst;
        const char* heard;  // a failure while only the other is open, then after both
    } cases[] = {
        {"the first opened closes first", true, "second,program"},
        {"the last opened closes first", false, "first,program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // The outermost scope stands for the handler that was there before both windows. In the
        // first case "first" goes while "second" is on top, so the failure is heard by "second";
        // once that is gone too, "program" hears the next, giving "second,program".
        ErrorHandlerScope program(*db, handler("program"));
        auto first = std::make_unique<ErrorHandlerScope>(*db, handler("first"));
        auto second = std::make_unique<ErrorHandlerScope>(*db, handler("second"));
        (c.firstClosesFirst ? first : second).reset();
        fail();
        (c.firstClosesFirst ? second : first).reset();
        fail();
        EXPECT_EQ(heard.join(u','), QString::fromLatin1(c.heard));
    }
    // The program scope ends with each pass of the loop, so nothing may remain installed here,
    // whatever the closing order was.
    EXPECT_FALSE(db->errorHandler());
}

TEST_F(ErrorHandlerOnDatabase, ANetworkReadErrorReopensTheDatabaseOnlyWhenShown) {
    // The cursor serves as a probe: it belongs to the connection and disappears when the database
    // is reopened.
    ASSERT_TRUE(db->createCursor("cur_probe", u"SELECT k FROM t"));
    error.ErrorGenerate(1104, "read", "", "", 1, false);
    EXPECT_TRUE(db->cursorExists("cur_probe"));
    answers.expect("возможно были разрывы в сети");
    error.ErrorGenerate(1104, "read", "", "", 1, true);
    EXPECT_FALSE(db->cursorExists("cur_probe"));  // the connection is a new one
    // The row is still there and can be queried through the same db object, so holders of that
    // reference can go on after the reopening.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM t")->integer(), 1);
}

}  // namespace
