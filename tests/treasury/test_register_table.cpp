/*
 * Checks how a day's payment orders become a dBASE register table, from database rows to the bytes
 * on disk. The fixture seeds the same orders for each test, and composeRegisterTable turns them
 * into rows plus a report without writing anything, so values are checked there.
 * writeRegisterTable goes on to the file, the optional log and a message to the user. Those
 * messages are scripted: a test registers the expected text in the fixture's answers before the
 * write that shows it. Failure tests first write a good table for one day, then make a second
 * write fail and count the records left in the first.
 */
#include "treasury/payfiles/register_table.h"

#include "platform/codepage/codepage.h"
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"
#include "treasury/payfiles/register_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vorn::treasury {
namespace {

// The SQL of SetUp repeats this value as the literal 5 in c_org, so both must change together.
constexpr int kOrg = 5;
const QDate kDay(2024, 3, 11);

// Two orders of the account 03123456789 on the day: number 7 with every requisite of its own
// (its payer's link names a requisites row, which the table does not read) and a posting;
// number 12 urgent, priority 12, a purpose in two pieces, no posting.
class RegisterTableTest : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        // Order 3 falls on the next day, so the 11th has two orders, the 12th has one and the 13th
        // none; later tests tell tables apart by these counts. The bankrekb row 11 that order 1
        // links to holds nines, which would show up in the table if the link were followed. The
        // payer's name of order 1 carries outer spaces, a line break and a double space to
        // exercise the clean-up. SQLite's printf('%.254c', 'а') repeats the letter 254 times, so
        // the purpose of order 2 has 254 + 10 = 264 characters.
        ASSERT_TRUE(db->execScript(uR"(
            INSERT INTO bankrekb (c_tab, inn, kpp, org) VALUES (11, '9999999999', '999999999', 'Не та');
            INSERT INTO documents (counter, c_org, koddok, datdok, numdok, rsch) VALUES
                (1, 5, '21', '2024-03-11', '7', '03123456789'),
                (2, 5, '21', '2024-03-11', '12', '03123456789'),
                (3, 5, '21', '2024-03-12', '13', '03123456789');
            INSERT INTO tplat (counter, ddp, vpl, sumpl, opl, inn, kpp, org, nrs, mfo, imbank, knrs,
                               innp, kppp, orgp, nrsp, lschp, mfop, imbankp, knrsp, naznplat1,
                               naznplat2, n101, n104, n105, n106, n107, n108, n109, n110,
                               c_tab_org, c_tab_orgp) VALUES
                (1, '2024-03-11', 'Электронно', 1234.56, '5', '4824000001', '482401001',
                 '  МБДОУ' || char(13, 10) || '№  5 ', '40102810945370000039', '044206001',
                 'Отделение Липецк', '30101810000000000601', '7700000001', '770001001',
                 'ООО Ромашка', '40702810000000000001', '20466000001', '044525225',
                 'ПАО Сбербанк', '30101810400000000225', 'Оплата по счёту № 12', '', '08',
                 '07410807010011000110', '42701000001', 'ТП', 'МС.03.2024', '12', '01.03.2024',
                 'НС', 11, 0),
                (2, '2024-03-11', 'Срочно', 0.29, '12', '4824000001', '482401001', 'МБДОУ № 5',
                 '40102810945370000039', '044206001', 'Отделение Липецк', '30101810000000000601',
                 '', '', 'ООО Лютик', '', '', '', '', '', printf('%.254c', 'а'),
                 printf('%.10c', 'б'), '', '', '', '', '', '', '', '', 0, 0),
                (3, '2024-03-12', '', 1, '', '1', '', '', '', '', '', '', '', '', '', '', '', '',
                 '', '', 'x', '', '', '', '', '', '', '', '', '', 0, 0);
            INSERT INTO operab (id, counter, statadm, razdel, cstat, vrash, stat, statdop, vidb)
                VALUES (100, 1, '000', '0701', '0120059', '244', '225', '', '4');
        )")) << db->lastError().message.toStdString();
    }

    RegisterSettings settings() const {
        RegisterSettings s;
        s.format = QStringLiteral("2005.12");
        s.account = QStringLiteral("03123456789");
        // Shorter than the five characters of KodBpP, where it is expected as "00123".
        s.organisationCode = QStringLiteral("123");
        // Differs on purpose from the folder the tests pass to writeRegisterTable. The table must
        // land in the passed folder, and the message must then name its path.
        s.folder = QStringLiteral("/somewhere/else");
        s.treasuryCode = QStringLiteral("4600");
        s.treasuryInn = QStringLiteral("4826000001");
        s.treasuryName = QStringLiteral("УФК по Липецкой области");
        s.budgetName = QStringLiteral("Бюджет города Липецка");
        s.chapter = QStringLiteral("074");
        s.writeLog = true;
        return s;
    }

    // Finds a cell by column name, relying on the cells of a row standing in the order of
    // registerTableFields. The 10 must be the one given to composeRegisterTable, or positions
    // could refer to another layout. Names are matched with case. An unknown name records a
    // failure as well as returning an empty string, so a mistyped column cannot pass where "" is
    // expected.
    QString column(const RegisterTable& t, std::size_t row, const char* name) const {
        const auto fields = registerTableFields(10);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].name == QLatin1String(name)) {
                return t.rows.at(row).at(i).text();
            }
        }
        ADD_FAILURE() << "no column " << name;
        return {};
    }

    // A new fixture object is made for each test, so no expectation carries over from one test to
    // the next.
    ui::ScriptedUi answers;
};

TEST_F(RegisterTableTest, TheTableByteForByteReadBackAndItsReport) {
    const QString folder = prog.file("home");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The report opens with order 12, not 7, because rows go by number as text and "12" sorts
    // before "7".
    answers.expect(QStringLiteral("Номер =12:"));
    const auto out =
        writeRegisterTable(*db, answers, kOrg, kDay, settings(), 10, folder);
    ASSERT_EQ(out.kind, RegisterTableOutcome::Written);
    // Fatal on purpose: the next checks index the first shown message, which has to exist.
    ASSERT_TRUE(answers.finished());
    EXPECT_EQ(answers.shown()[0].caption,
              QStringLiteral("Следующие данные не соответствуют формату файла:"));
    // The message names where the table went, as it is not the dialog's folder.
    EXPECT_TRUE(answers.shown()[0].text.contains(QDir::toNativeSeparators(out.path)));
    EXPECT_EQ(QFileInfo(out.path).fileName(), QStringLiteral("ImportPlat.DBF"));
    EXPECT_EQ(QFileInfo(out.path).absolutePath(), QFileInfo(folder).absoluteFilePath());

    QFile file(out.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // Guards the writes to bytes 1 to 3 below. The golden table has to hold zeros in the same
    // three places.
    ASSERT_GT(bytes.size(), 4);
    // The header's date of the last change is the day of the write.
    bytes[1] = bytes[2] = bytes[3] = 0;
    EXPECT_EQ(test::goldenDiff(QStringLiteral("treasury/register/ImportPlat.DBF"), bytes), "");
    QFile log(QDir(folder).filePath(QStringLiteral("ImportPlat.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(test::goldenDiff(QStringLiteral("treasury/register/ImportPlat.log"), log.readAll()),
              "");

    dbf::Error error;
    auto table = dbf::Table::open(out.path, &error);
    ASSERT_TRUE(table) << error.text().toStdString();
    // The sum is stored twice, in float column 4 and in double column 55, and both are read back
    // below.
    ASSERT_EQ(table->fields().size(), 57u);
    EXPECT_EQ(table->fields()[4].type, 'F');
    EXPECT_EQ(table->fields()[45].length, 10);
    auto rows = table->readAll(&error);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0][1].text(), "12");  // by number as text
    EXPECT_EQ((*rows)[1][8].text(), "МБДОУ № 5");
    EXPECT_EQ((*rows)[1][5].text(), "4824000001");  // the order's own, not the linked row's
    EXPECT_DOUBLE_EQ((*rows)[1][4].real(), 1234.56);
    EXPECT_DOUBLE_EQ((*rows)[1][55].real(), 1234.56);

    // An outside reader of the format (dbview reads no Visual FoxPro table, which the integer
    // and double columns make this one; dbfread takes a double column for a memo unless told
    // there is no memo file).
    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess probe;
    // A missing interpreter makes the wait return false, and a missing module gives a non-zero
    // exit code; either leads to the skip. It comes after the checks with our own reader, so these
    // have run by then, and a failure among them still fails the test.
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import dbfread")});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0) {
        GTEST_SKIP() << "python3-dbfread is not installed: the table is read by our reader alone";
    }
    // The path travels as an argument, not inside the script text, so it needs no quoting for
    // Python. The first line printed covers the structure, the following ones a few cells of each
    // row.
    const char* script =
        "import sys, dbfread\n"
        "t = dbfread.DBF(sys.argv[1], encoding='cp1251', ignore_missing_memofile=True)\n"
        "print(len(t.fields), t.fields[4].type, t.fields[55].type)\n"
        "for r in t:\n"
        "    print('|'.join(str(r[k]).strip() for k in ('NUMPP', 'DATEPP', 'SUMPP', 'NAMEBPP', "
        "'GLAVA', 'KODFIN', 'SUMSTR')))\n";
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), out.path});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The gap in "||" is the chapter of order 12, which has no posting to take it from.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()),
              "57 F B\n"
              "12|2024-03-11|0.29|МБДОУ № 5||2|0.29\n"
              "7|2024-03-11|1234.56|МБДОУ № 5|074|2|1234.56\n");
}

TEST_F(RegisterTableTest, TheValuesOfTheOrders) {
    const RegisterTable t = composeRegisterTable(*db, kOrg, kDay, settings(), 10);
    ASSERT_EQ(t.rows.size(), 2u);
    // Number 12: urgent has no code of its own here, priority 12 is 1, the purpose whole
    // across its pieces and then cut, no posting.
    EXPECT_EQ(column(t, 0, "VidPL"), "0");
    EXPECT_EQ(column(t, 0, "OrderP"), "1");
    // The joined purpose has 264 characters and the column takes 210, so only letters of the first
    // piece remain. That the second piece was joined before the cut shows in the report below,
    // which quotes all 264.
    EXPECT_EQ(column(t, 0, "Purpose"), QString(210, u'а'));
    EXPECT_EQ(column(t, 0, "KodFin"), "2");
    EXPECT_EQ(column(t, 0, "Glava"), "");
    EXPECT_EQ(column(t, 0, "SumPP"), "0.29");
    // Both orders have the payer's KPP. The recipient's is empty here and filled in order 7, where
    // the flag is "1".
    EXPECT_EQ(column(t, 0, "PrintKpp"), "0");
    // Number 7: the posting's "000" gives the dialog's chapter, budget kind 4 is 2.
    EXPECT_EQ(column(t, 1, "Glava"), "074");
    EXPECT_EQ(column(t, 1, "KodFin"), "2");
    // Seven characters where the report asks for ten: the code is remarked on but still goes into
    // the table unchanged.
    EXPECT_EQ(column(t, 1, "Statia"), "0120059");
    EXPECT_EQ(column(t, 1, "NameBpP"), "МБДОУ № 5");
    EXPECT_EQ(column(t, 1, "KodBpP"), "00123");
    EXPECT_EQ(column(t, 1, "OrderP"), "5");
    EXPECT_EQ(column(t, 1, "PrintKpp"), "1");
    EXPECT_TRUE(t.remarks);
    const QStringList expected = {
        "Номер =12:",
        "!    Неизвестный вид платежа.( срочно )",
        "     КПП получателя не равен 9 символам(  )",
    };
    // The order's heading comes first, then its remarks. The kind of payment is quoted in lower
    // case although the order holds "Срочно", and the empty KPP leaves just the two spaces between
    // the brackets.
    EXPECT_EQ(t.report.mid(0, 3), expected);
    EXPECT_TRUE(t.report.contains("!    Очерёдность платежа больше 1 символа.( 12 )"));
    EXPECT_TRUE(t.report.contains("!    Назначение платежа больше 210 символов( " +
                                  QString(254, u'а') + QString(10, u'б') + " )"));
    EXPECT_TRUE(t.report.contains("     Код по КЦСР не равен 10 символам( 0120059 )"));

    // The kinds of funds of the posting, and the empty priority.
    struct KindCase {
        const char* vidb;
        const char* kodFin;
    };
    // Each pass rewrites the single posting, which belongs to order 7, hence row 1. With the "4"
    // checked above, the mapping is 0, 1, 2 and 3 to themselves, and 4 and empty to 2.
    for (const KindCase c : {KindCase{"3", "3"}, KindCase{"0", "0"}, KindCase{"1", "1"},
                             KindCase{"2", "2"}, KindCase{"", "2"}}) {
        ASSERT_TRUE(db->update(u"operab", {{"vidb", c.vidb}}, u"id = 100"));
        EXPECT_EQ(column(composeRegisterTable(*db, kOrg, kDay, settings(), 10), 1, "KodFin"),
                  QString::fromUtf8(c.kodFin))
            << c.vidb;
    }
    // An empty priority becomes "0" in the table, and that zero must not draw the remark about
    // length.
    ASSERT_TRUE(db->update(u"tplat", {{"opl", ""}}, u"counter = 2"));
    const RegisterTable empty = composeRegisterTable(*db, kOrg, kDay, settings(), 10);
    EXPECT_EQ(column(empty, 0, "OrderP"), "0");
    EXPECT_FALSE(empty.report.contains("!    Очерёдность платежа больше 1 символа.( 0 )"));
}

TEST_F(RegisterTableTest, ASumTooWideForItsColumnIsToldAndKeptWhole) {
    // With two decimals this is 12345678.90, eleven characters, more than SumPP can hold. The cell
    // is left empty rather than cut to a wrong amount, while SumStr keeps the full value.
    ASSERT_TRUE(db->update(u"tplat", {{"sumpl", 12345678.9}}, u"counter = 1"));
    const RegisterTable t = composeRegisterTable(*db, kOrg, kDay, settings(), 10);
    EXPECT_EQ(column(t, 1, "SumPP"), "");
    EXPECT_EQ(column(t, 1, "SumStr"), "12345678.9");
    EXPECT_TRUE(t.report.contains(
        "!    Сумма платёжного поручения не помещается в поле SumPP( 12345678.90 )"));
    const QString folder = prog.file("wide");
    ASSERT_TRUE(QDir().mkpath(folder));
    // A remark does not stop the write: the user is told about the column and the outcome is still
    // Written.
    answers.expect(QStringLiteral("SumPP"));
    EXPECT_EQ(writeRegisterTable(*db, answers, kOrg, kDay, settings(), 10, folder).kind,
              RegisterTableOutcome::Written);
}

TEST_F(RegisterTableTest, ARecipientNameCutToItsColumnIsTold) {
    // The name has 100 + 2 + 69 = 171 characters. The double space shrinks to one, leaving 170,
    // and the column keeps the first 160: 100 of the first letter, the space and 59 of the second.
    ASSERT_TRUE(db->exec(u"UPDATE tplat SET orgp = ? WHERE counter = 1",
                         {QString(100, u'Р') + QStringLiteral("  ") + QString(69, u'С')}));
    const RegisterTable t = composeRegisterTable(*db, kOrg, kDay, settings(), 10);
    const QString whole = QString(100, u'Р') + u' ' + QString(69, u'С');
    EXPECT_EQ(column(t, 1, "NameRcp"), whole.left(160));
    EXPECT_TRUE(t.remarks);
    // Order 12 is reported first, so everything from this heading on belongs to order 7, and a
    // remark on the other order cannot satisfy the check.
    const qsizetype at = t.report.indexOf("Номер =7:");
    ASSERT_GE(at, 0);
    EXPECT_TRUE(t.report.mid(at).contains("     Наименование получателя больше 160 символов( " +
                                          whole + " )"))
        << t.report.join(u'\n').toStdString();
}

TEST_F(RegisterTableTest, ADayWithoutOrdersLeavesTheEarlierTableAndASecondReplacesIt) {
    const QString folder = prog.file("home");
    ASSERT_TRUE(QDir().mkpath(folder));
    RegisterSettings s = settings();
    s.writeLog = false;
    answers.expect(QStringLiteral("Номер ="));
    const auto first = writeRegisterTable(*db, answers, kOrg, kDay, s, 10, folder);
    ASSERT_EQ(first.kind, RegisterTableOutcome::Written);
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("ImportPlat.log")));

    // The 13th has no orders, so the only message is this one, and the two records of the first
    // write must still be there.
    answers.expect(QStringLiteral("на дату 13/03/24 нет платежек."));
    EXPECT_EQ(writeRegisterTable(*db, answers, kOrg, kDay.addDays(2), s, 10, folder).kind,
              RegisterTableOutcome::NoOrders);
    dbf::Error error;
    EXPECT_EQ(dbf::Table::open(first.path, &error)->recordCount(), 2u);

    // The next day's one order replaces the two.
    answers.expect(QStringLiteral("Номер =13:"));
    EXPECT_EQ(writeRegisterTable(*db, answers, kOrg, kDay.addDays(1), s, 10, folder).kind,
              RegisterTableOutcome::Written);
    // One record, not three: the new table replaces the old one and does not append to it.
    EXPECT_EQ(dbf::Table::open(first.path, &error)->recordCount(), 1u);

    // A folder that cannot be written: told with the table's name.
    answers.expect(QStringLiteral("Немогу создать файл"));
    // Neither level of this folder was created, and the writer is expected to report that instead
    // of making it.
    EXPECT_EQ(writeRegisterTable(*db, answers, kOrg, kDay, s, 10, prog.file("нет/такой")).kind,
              RegisterTableOutcome::CannotCreate);
    EXPECT_TRUE(answers.finished());
}

// A disk that fills while the table is written (the limit of the process stands for it here):
// the table of the earlier write stays whole, and the user is told that this one was not
// made, rather than left with a table cut short.
TEST_F(RegisterTableTest, ATableThatCannotBeWrittenWholeLeavesTheEarlierOne) {
    const QString folder = prog.file("home");
    ASSERT_TRUE(QDir().mkpath(folder));
    RegisterSettings s = settings();
    s.writeLog = false;
    answers.expect(QStringLiteral("Номер ="));
    const auto first = writeRegisterTable(*db, answers, kOrg, kDay, s, 10, folder);
    ASSERT_EQ(first.kind, RegisterTableOutcome::Written);
    const qint64 size = QFileInfo(first.path).size();

    // 64 bytes cannot hold even the header: a dBASE header takes 32 bytes plus 32 per column, so
    // 57 columns need over 1,800.
    test::FileSizeLimit full(64);
    answers.expect(QStringLiteral("Немогу создать файл"));
    const auto cut = writeRegisterTable(*db, answers, kOrg, kDay.addDays(1), s, 10, folder);
    // The limit covers the whole process, so it is lifted before the checks, which may write
    // output of their own.
    full.lift();
    EXPECT_EQ(cut.kind, RegisterTableOutcome::CannotCreate);
    EXPECT_TRUE(answers.finished());
    // The failed write was for a day with one order. An unchanged size and two records below show
    // that the table is still the first one.
    EXPECT_EQ(QFileInfo(first.path).size(), size);
    dbf::Error error;
    const auto table = dbf::Table::open(first.path, &error);
    ASSERT_TRUE(table) << error.text().toStdString();
    EXPECT_EQ(table->recordCount(), 2u);
}

// Orders or postings that cannot be read make no table short of them or of their codes: the
// table of the earlier write stays, and the user is told that this one was not made.
TEST_F(RegisterTableTest, OrdersThatCannotBeReadLeaveTheEarlierTable) {
    const QString folder = prog.file("home");
    ASSERT_TRUE(QDir().mkpath(folder));
    RegisterSettings s = settings();
    s.writeLog = false;
    answers.expect(QStringLiteral("Номер ="));
    // The next day is written first because it has one order while kDay has two. A count of 1
    // after the failed writes therefore proves the earlier table was kept.
    const auto first = writeRegisterTable(*db, answers, kOrg, kDay.addDays(1), s, 10, folder);
    ASSERT_EQ(first.kind, RegisterTableOutcome::Written);
    const struct {
        const char* table;
        const char* column;
    } cases[] = {{"tplat", "n110"}, {"operab", "statdop"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // The first arg call fills %1 with the table and leaves %2 and %3 open. The same template
        // then renames the column away and, with the arguments swapped, back again.
        const QString rename = QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3;")
                                   .arg(QString::fromLatin1(c.table));
        const QString column = QString::fromLatin1(c.column);
        ASSERT_TRUE(db->execScript(rename.arg(column, column + QStringLiteral("_gone"))));
        // Composing does not fail outright when a query does; it clears complete, and the writer
        // must then refuse to make the table.
        EXPECT_FALSE(composeRegisterTable(*db, kOrg, kDay, s, 10).complete);
        answers.expect(QStringLiteral("Немогу создать файл"));
        EXPECT_EQ(writeRegisterTable(*db, answers, kOrg, kDay, s, 10, folder).kind,
                  RegisterTableOutcome::CannotCreate);
        EXPECT_TRUE(answers.finished());
        // Messages of earlier writes stay in the list, so the last one is the one to look at.
        EXPECT_TRUE(answers.shown().back().text.contains(QStringLiteral("не прочитаны")));
        dbf::Error error;
        EXPECT_EQ(dbf::Table::open(first.path, &error)->recordCount(), 1u);
        // Restored before the next pass, so that each case fails through its own table alone.
        ASSERT_TRUE(db->execScript(rename.arg(column + QStringLiteral("_gone"), column)));
    }
    // With both columns back the same call succeeds, so the failures above came from the renames.
    EXPECT_TRUE(composeRegisterTable(*db, kOrg, kDay, s, 10).complete);
}

}  // namespace
}  // namespace vorn::treasury
