/*
 * Writes cash requests in the three older formats and checks the files, their names, the remarks
 * shown to the user, the logs and the refusals. A helper covers the ordinary case, in which a file
 * is saved with remarks; tests of a refusal, an unusual folder or a failing log call the writer
 * directly, because they expect other messages. Files stay in the output folder between writes of
 * one test, and the number in the next name depends on them. Expected messages are queued before
 * the call and checked as used up after it.
 */
#include "request_files_fixture.h"

#include "platform/codepage/codepage.h"
#include "support/exchange_reader.h"
#include "support/testsupport.h"
#include "treasury/docfiles/request_old_files.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace vorn::treasury {
namespace {

// Helpers for writing a request and looking into the result. The reading ones take the result of a
// write, since the name of the file is known just from there.
class OldFormats : public test::RequestFiles {
protected:
    OldRequestResult write(std::int64_t key, const char* format, int variant = 1,
                           bool log = false) {
        // Queued on each call, so this helper suits just files that are saved with remarks. Even a
        // request without lines qualifies, as the order of payment is never filled in.
        answers.expect(QStringLiteral("Файл сохранён, но есть замечания:"));
        OldRequestFile file{key, QString::fromLatin1(format), variant, log, out};
        // The dates and the year are passed as constants, so neither the content nor the names
        // depend on the day of the run.
        const OldRequestResult r = writeOldRequestFile(
            file, {*db, session->oorg, answers, QDate(2024, 7, 20), QDate(2024, 1, 15), 2024, 10});
        EXPECT_TRUE(answers.finished());
        return r;
    }
    QByteArray bytes(const OldRequestResult& r) { return test::readFile(out + r.fileName); }
    test::ReadFile read(const OldRequestResult& r) {
        // A parse error is a non-fatal failure here: the fatal form returns without a value and
        // cannot be used in a function that returns one.
        const test::ReadFile f = test::readOldWithdrawalFile(bytes(r));
        EXPECT_EQ(f.error, QString());
        return f;
    }
    QString pp(const OldRequestResult& r, const char* field) {
        const auto f = read(r);
        return f.lines.size() > 1 ? f.lines[1].fields.value(field) : QStringLiteral("<none>");
    }
    // The column name is pasted into the statement because a placeholder can stand for a value but
    // not for an identifier; the value itself is bound.
    void setOffice(const char* column, const QString& value) {
        ASSERT_TRUE(db->exec(QStringLiteral("UPDATE bankrekb SET %1 = ? WHERE c_tab = ?")
                                 .arg(QString::fromLatin1(column)),
                             {value, office}));
    }
};

// Stored files are compared for both content and log, and the fields are then read back so that a
// failure points at the rule that changed.
TEST_F(OldFormats, GoldenFilesAndRemarks) {
    const struct {
        const char* format;
        int variant;
        const char* golden;
    } cases[] = {
        {"2005.12", 1, "2005.12"},
        {"2007.07", 1, "2007.07"},
        {"2008.03", 1, "2008.03"},
        {"2008.03", 2, "2008.03_variant2"},
    };
    // Empty in the request, so that 2008.03 asks for it.
    ASSERT_TRUE(db->exec(u"UPDATE RF_Zayvka SET Dol_Dov = '', ID_Org_PAY = ? WHERE ID = ?",
                         {office, unposted}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        // The log is switched on, and the name is taken from the result, since the earlier files
        // are still in the folder and the number moves on.
        const OldRequestResult r = write(unposted, c.format, c.variant, true);
        ASSERT_TRUE(r.written);
        const QString name = QString::fromLatin1(c.golden);
        EXPECT_EQ(test::goldenDiff("treasury/request_old_files/" + name + ".txt", bytes(r)), "");
        // The log holds the end message, its line breaks CR LF.
        EXPECT_EQ(test::goldenDiff("treasury/request_old_files/" + name + ".log",
                                   test::readFile(out + r.fileName + ".log")),
                  "");
        const auto f = read(r);
        // A header, the request and its three lines.
        ASSERT_EQ(f.lines.size(), 5u);
        EXPECT_EQ(f.lines[0].fields.value("FORMAT"), QString::fromLatin1(c.format));
        EXPECT_EQ(f.lines[1].fields.value("SUM_ZVK"), QStringLiteral("600.50"));
        // Lines in entry order, a kind whose vbrefer is above "3" written as "2".
        EXPECT_EQ(f.lines[2].fields.value("E_KLASS"), QStringLiteral("241"));
        // An empty chapter is left empty and brings a remark, where the newer versions put in the
        // organisation's.
        EXPECT_EQ(f.lines[3].fields.value("KOD_FIN"), QStringLiteral("2"));
        EXPECT_EQ(f.lines[3].fields.value("GLAVA"), QString());
        EXPECT_TRUE(
            r.remarks.contains(QStringLiteral("     Код по ППП не равен 3 символам(  )\r")));
        // The payer's name for the bank falls back to its full name.
        EXPECT_EQ(f.lines[1].fields.value("NAME_PAY"),
                  c.variant == 1 ? QStringLiteral("ОФК Липецк") : QStringLiteral("МБОУ Школа № 5"));
        EXPECT_EQ(f.lines[1].fields.value("COMM"), QStringLiteral("Выдать до 15 часов"));
    }
}

// A name is a five-character participant code, a letter, a two-digit number and the extension. The
// number goes up while files of that code are in the folder.
TEST_F(OldFormats, TheFileNameAndTwoSavesOfOneDay) {
    const OldRequestResult first = write(unposted, "2007.07");
    const OldRequestResult second = write(unposted, "2007.07");
    EXPECT_EQ(first.fileName, QStringLiteral("03123K01.ZS7"));
    EXPECT_EQ(second.fileName, QStringLiteral("03123K02.ZS7"));
    // No log was asked for, so there must be none beside the file.
    EXPECT_FALSE(QFile::exists(out + first.fileName + ".log"));
    // A short code is padded with zeros, 12 to 00012, and a long one cut to its first five digits,
    // 1234567 to 12345. Each new code starts at 01 again, so the files of 03123 do not count for
    // it.
    session->oorg.SetParamAdmins(QStringLiteral("KOD_UBP"), QStringLiteral("12"));
    EXPECT_EQ(write(unposted, "2007.07").fileName, QStringLiteral("00012K01.ZS7"));
    session->oorg.SetParamAdmins(QStringLiteral("KOD_UBP"), QStringLiteral("1234567"));
    EXPECT_EQ(write(unposted, "2007.07").fileName, QStringLiteral("12345K01.ZS7"));
}

TEST_F(OldFormats, ARequestWithoutLines) {
    const auto empty = request({{"Num_ZVK", "15"}});
    const OldRequestResult r = write(empty, "2005.12");
    const auto f = read(r);
    // The header and the request are written even when no line follows them.
    ASSERT_EQ(f.lines.size(), 2u);
    // The sum of no lines is written as zero, not left blank.
    EXPECT_EQ(f.lines[1].fields.value("SUM_ZVK"), QStringLiteral("0.00"));
    // The heading with the line number belongs to remarks on a line, so it must be missing here.
    EXPECT_FALSE(r.remarks.contains(QStringLiteral("Номер строки")));
    // The order of payment is never given, so its remark is always there.
    EXPECT_TRUE(
        r.remarks.contains(QStringLiteral("     Очередность платежа не равен 1 символу.(  )\r")));
}

// The sum is 1800.25, without the hidden operation, where the newer versions give the whole
// posting, 1850.25. The operation of the subdivision outside the year is included, which makes
// three lines.
TEST_F(OldFormats, APostedRequestsVisibleOperations) {
    const OldRequestResult r = write(posted, "2008.03");
    const auto f = read(r);
    ASSERT_EQ(f.lines.size(), 5u);
    EXPECT_EQ(f.lines[1].fields.value("SUM_ZVK"), QStringLiteral("1800.25"));
    EXPECT_EQ(f.lines[2].fields.value("E_KLASS"), QStringLiteral("226"));
    EXPECT_EQ(f.lines[3].fields.value("E_KLASS"), QStringLiteral("241"));
    EXPECT_EQ(f.lines[4].fields.value("RAZDEL"), QStringLiteral("0702"));
    EXPECT_EQ(f.lines[4].fields.value("SUM"), QStringLiteral("500.25"));
    EXPECT_TRUE(r.remarks.startsWith(QStringLiteral("!    Номер")) == false);
    // Remarks are grouped by line, numbered from 1, and end in a bare carriage return; the line
    // feed is added just in the log.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(r.remarks.contains(QStringLiteral("Номер строки= %1:\r").arg(n)));
    }
}

// Chapter and article are kept, while section, target article and kind become zeros over their
// full widths of 4, 10 and 3. The fields are not left empty, so the record keeps its shape.
TEST_F(OldFormats, ExtraBudgetaryZerosTheMiddle) {
    const auto f = read(write(offBudget, "2007.07"));
    ASSERT_EQ(f.lines.size(), 3u);
    const auto& l = f.lines[2].fields;
    EXPECT_EQ(l.value("GLAVA"), QStringLiteral("075"));
    EXPECT_EQ(l.value("RAZDEL"), QStringLiteral("0000"));
    EXPECT_EQ(l.value("STATIA"), QStringLiteral("0000000000"));
    EXPECT_EQ(l.value("VID"), QStringLiteral("000"));
    EXPECT_EQ(l.value("E_KLASS"), QStringLiteral("226"));
    EXPECT_EQ(l.value("SUM"), QStringLiteral("75.00"));
}

TEST_F(OldFormats, LimitsOfTheFormats) {
    // 200 characters exceed the limit of 2005.12 but fit the two later formats.
    setOffice("mn_ok", QString(200, u'Ж'));
    const struct {
        const char* format;
        int length;
        bool remark;
    } cases[] = {{"2005.12", 120, true}, {"2007.07", 200, false}, {"2008.03", 200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const OldRequestResult r = write(posted, c.format);
        // 2005.12 cuts the name to 120 characters and says so; the others carry all 200 without a
        // remark.
        EXPECT_EQ(pp(r, "NM_OK_PAY").size(), c.length);
        EXPECT_EQ(r.remarks.contains(QStringLiteral(
                      "!    Наименование органа ФК - Плательщика больше 120 символов.( ЖЖ")),
                  c.remark);
        // Eight characters of KPP: the field empty, the remark quoting them.
        EXPECT_EQ(pp(r, "KPP_PAY"), QString());
        EXPECT_TRUE(r.remarks.contains(
            QStringLiteral("     КПП Плательцика не равен 9 символам.( 48260100 )\r")));
    }
    // In the second variant the same row is the recipient's, with the blank mark.
    const OldRequestResult r = write(posted, "2005.12", 2);
    EXPECT_EQ(pp(r, "NM_OK_RCP").size(), 120);
    EXPECT_TRUE(r.remarks.contains(
        QStringLiteral("     Наименование органа ФК - Получателя больше 120 символов.( ЖЖ")));
}

// The three formats write the same empty field, but 2008.03 alone asks the user to fill it in.
TEST_F(OldFormats, AnEmptyTrustedPersonsPost) {
    ASSERT_TRUE(db->exec(u"UPDATE RF_Zayvka SET Dol_Dov = '' WHERE ID = ?", {posted}));
    for (const char* format : {"2005.12", "2007.07", "2008.03"}) {
        const OldRequestResult r = write(posted, format);
        EXPECT_EQ(pp(r, "DOL_DOV"), QString());
        EXPECT_EQ(
            r.remarks.contains(QStringLiteral("!     Введите должность доверительного.(  )\r")),
            QLatin1String(format) == "2008.03")
            << format;
    }
    ASSERT_TRUE(
        db->exec(u"UPDATE RF_Zayvka SET Dol_Dov = ? WHERE ID = ?", {QString(60, u'Д'), posted}));
    // A value that is too long is cut, 60 characters to 50, and reported; the file is still
    // written.
    const OldRequestResult r = write(posted, "2008.03");
    EXPECT_EQ(pp(r, "DOL_DOV").size(), 50);
    EXPECT_TRUE(
        r.remarks.contains(QStringLiteral("!     Должность доверительного лица больше 50")));
}

// The file says what was typed: the signs of the code page go in as they are; a character it
// lacks, a "|" or a line break in a field that is not cleaned refuses the file, naming the
// field, instead of a "?" or a record whose fields shift.
TEST_F(OldFormats, WhatTheCodePageHoldsIsWrittenAndWhatItLacksRefusesTheFile) {
    // Includes a no-break space, which looks like a plain one and would be lost unnoticed if the
    // text were normalised on the way.
    const QString kept = QStringLiteral("Пётр «Ёлкин» — № 5 \u00A0“€”; ё");
    ASSERT_TRUE(db->exec(u"UPDATE RF_Zayvka SET Name_Dov = ? WHERE ID = ?", {kept, posted}));
    const OldRequestResult r = write(posted, "2008.03");
    ASSERT_TRUE(r.written);
    EXPECT_EQ(pp(r, "NAME_DOV"), kept);
    // Checks the raw bytes as well, because a writer and a reader that share one mistake would
    // still agree on the text.
    EXPECT_TRUE(bytes(r).contains(codepage::toCp1251(kept).bytes));

    // One row for each ground of refusal: a letter outside the code page, the field separator, a
    // line break, and a character that takes two UTF-16 units and has to be named whole.
    const struct {
        const char* column;
        const char* tag;
        QString value;
        const char* reason;
    } refused[] = {
        {"Name_Dov", "NAME_DOV", QStringLiteral("Renée Иванова"), "\"é\""},
        {"Name_Doc", "NAME_DOC", QStringLiteral("Паспорт|РФ"), "\"|\""},
        {"ORG_Doc", "ORG_DOC", QStringLiteral("ОВД\r\nЛипецка"), "перевод строки"},
        {"Name_Ruk", "NAME_RUK", QStringLiteral("Иванов 🙂"), "🙂"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.tag);
        // A folder of its own for each case, because the output folder already holds the file
        // written above and could not be checked for being empty.
        QTemporaryDir folder;
        ASSERT_TRUE(db->exec(QStringLiteral("UPDATE RF_Zayvka SET %1 = ? WHERE ID = ?")
                                 .arg(QString::fromLatin1(c.column)),
                             {c.value, posted}));
        answers.expect(QStringLiteral("Поле ") + QString::fromLatin1(c.tag));
        // Called directly, since the helper would wait for the message of a saved file. The log is
        // asked for too, and the empty folder below shows that a refusal leaves neither.
        const OldRequestResult no = writeOldRequestFile(
            {posted, QStringLiteral("2008.03"), 1, true, folder.path() + "/"},
            {*db, session->oorg, answers, QDate(2024, 7, 20), QDate(2024, 1, 15), 2024, 10});
        EXPECT_FALSE(no.written);
        EXPECT_TRUE(answers.finished());
        EXPECT_TRUE(answers.shown().back().text.contains(QString::fromUtf8(c.reason)));
        EXPECT_EQ(answers.shown().back().caption, QStringLiteral("Ошибка:"));
        EXPECT_TRUE(QDir(folder.path()).isEmpty());
        // Replaced by a plain value, so that the next case is refused for its own column and not
        // for this one.
        ASSERT_TRUE(db->exec(QStringLiteral("UPDATE RF_Zayvka SET %1 = 'Иванов' WHERE ID = ?")
                                 .arg(QString::fromLatin1(c.column)),
                             {posted}));
    }
}

// Two lines are added behind the fixture's three, one with a kind that is not found and one with
// none.
TEST_F(OldFormats, BudgetKindsTheYearLacks) {
    line(unposted, {{"Glava", "075"},
                    {"Razdel", "0701"},
                    {"Statia", "0210100590"},
                    {"Vid", "611"},
                    {"EClass", "226"},
                    {"Sum", 1.0},
                    {"KodFin", "3"}});
    line(unposted, {{"Glava", "075"},
                    {"Razdel", "0701"},
                    {"Statia", "0210100590"},
                    {"Vid", "611"},
                    {"EClass", "226"},
                    {"Sum", 1.0},
                    {"KodFin", ""}});
    const OldRequestResult r = write(unposted, "2007.07");
    const auto f = read(r);
    ASSERT_EQ(f.lines.size(), 7u);
    // A kind that is not found is written as "0" and one left blank stays blank. The remark for
    // the first quotes what was entered, 3, and not the 0 in the file.
    EXPECT_EQ(f.lines[5].fields.value("KOD_FIN"), QStringLiteral("0"));
    EXPECT_EQ(f.lines[6].fields.value("KOD_FIN"), QString());
    EXPECT_TRUE(r.remarks.contains(QStringLiteral(
        "Номер строки= 4:\r     Код источника финансирования больше 1 символа( 3 )\r")));
    EXPECT_TRUE(r.remarks.contains(QStringLiteral(
        "Номер строки= 5:\r     Код источника финансирования не равен 1 символа(  )\r")));
}

TEST_F(OldFormats, Refusals) {
    answers.expect(QStringLiteral("Документ ненайден"));
    // Each refusal is reached with the same sources and a changed file description, and each
    // returns written as false after a message of its own.
    OldRequestFile file{9999, QStringLiteral("2005.12"), 1, false, out};
    const OldRequestSources in{
        *db, session->oorg, answers, QDate(2024, 7, 20), QDate(2024, 1, 15), 2024, 10};
    EXPECT_FALSE(writeOldRequestFile(file, in).written);
    EXPECT_TRUE(QDir(out).isEmpty());
    file = {unposted, QStringLiteral("2005.12"), 1, false, out + "missing/"};
    // Two messages in this order: the question about the folder, answered No to end the asking,
    // and then the report that the file cannot be created.
    answers.expect(QStringLiteral("Пожалуйста вставте дискету"), ui::kAnswerNo);
    answers.expect(QStringLiteral("Немогу создать файл"));
    EXPECT_FALSE(writeOldRequestFile(file, in).written);
    EXPECT_EQ(answers.shown().back().caption, QStringLiteral("Ошибка:"));
    // Lines that cannot be read make no file short of them.
    ASSERT_TRUE(db->execScript(u"ALTER TABLE RF_ZayvkaTable RENAME COLUMN NOTE TO NOTE_gone;"));
    file = {unposted, QStringLiteral("2005.12"), 1, false, out};
    answers.expect(QStringLiteral("Строки заявки не прочитаны.\rФайл не создан."));
    EXPECT_FALSE(writeOldRequestFile(file, in).written);
    EXPECT_TRUE(answers.finished());
    // Covers the unreadable lines as well as the unknown request, as both were pointed at this
    // folder.
    EXPECT_TRUE(QDir(out).isEmpty());
}

// A folder kept in the Windows form, as the dialog stores it, is the folder it names: the
// request and its log go there, counted on from the folder's files.
TEST_F(OldFormats, AWindowsFormFolderIsTheFolderItNames) {
    ASSERT_TRUE(QDir(prog.path()).mkpath(QStringLiteral("Казначейство/Заявки")));
    // Puts the current folder back when the test ends, also when a fatal check or the exception
    // below leaves it early. The old path is read when the object is made, so it has to exist
    // before the folder is changed.
    struct InFolder {
        QString before = QDir::currentPath();
        ~InFolder() { QDir::setCurrent(before); }
    } inProgramFolder;
    // The folder given below is relative, so it is resolved against this one.
    ASSERT_TRUE(QDir::setCurrent(prog.path()));
    // A folder not found asks again for as long as it is answered Yes: fail at once instead.
    answers.onUnexpected = [](const QString& what) {
        throw std::runtime_error(what.toStdString());
    };
    const OldRequestSources in{
        *db, session->oorg, answers, QDate(2024, 7, 20), QDate(2024, 1, 15), 2024, 10};
    // Twice, to show that the numbering looks into the folder that was meant: if it looked
    // elsewhere, the second file would not become 02.
    for (int n = 0; n < 2; ++n) {
        answers.expect(QStringLiteral("Файл сохранён, но есть замечания:"));
        EXPECT_TRUE(writeOldRequestFile({unposted, QStringLiteral("2007.07"), 1, true,
                                         QStringLiteral(" Казначейство\\Заявки\\ ")},
                                        in)
                        .written);
    }
    // Taken off before the checks, so the throwing handler does not outlive the loop it was set
    // for.
    answers.onUnexpected = nullptr;
    EXPECT_EQ(
        QDir(prog.file("Казначейство/Заявки")).entryList(QDir::Files),
        QStringList({"03123K01.ZS7", "03123K01.ZS7.log", "03123K02.ZS7", "03123K02.ZS7.log"}));
    // Where a backslash is an ordinary character, an unconverted path would become part of a file
    // name in the program folder; the pattern would find such a file.
    EXPECT_EQ(QDir(prog.path()).entryList({"*ZS7*"}, QDir::Files), QStringList());
}

TEST_F(OldFormats, ALogThatCannotBeMadeIsSaidByName) {
    // A folder of the log's name keeps the log from being made; the file itself is written.
    ASSERT_TRUE(QDir(out).mkdir("03123K01.ZS7.log"));
    answers.expect(QStringLiteral("Файл сохранён, но есть замечания:"));
    // Comes second: the remarks on the saved file are shown first, then the failure of the log.
    answers.expect(QStringLiteral("Не удалось создать файл отчёта"));
    const OldRequestResult r = writeOldRequestFile(
        {unposted, QStringLiteral("2005.12"), 1, true, out},
        {*db, session->oorg, answers, QDate(2024, 7, 20), QDate(2024, 1, 15), 2024, 10});
    // A missing log does not turn the save into a failure, so the result still reports the file as
    // written.
    EXPECT_TRUE(r.written);
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(answers.shown().back().text.contains(QStringLiteral("03123K01.ZS7.log")));
}

// A disk that fills while the request is written (the limit of the process stands for it
// here): no file cut short is left for the request, and the user is told it was not made.
TEST_F(OldFormats, AFileThatCannotBeWrittenWholeIsNotLeftCut) {
    // A limit of 8 lets the file be created but stops it within its first record, so the failure
    // comes while writing and not while opening.
    test::FileSizeLimit full(8);
    answers.expect(QStringLiteral("Немогу создать файл"));
    const OldRequestResult r = writeOldRequestFile(
        {unposted, QStringLiteral("2008.03"), 1, false, out},
        {*db, session->oorg, answers, QDate(2024, 7, 20), QDate(2024, 1, 15), 2024, 10});
    // Lifted before the checks, since the limit holds for the whole process and would also hit
    // whatever the test run writes next.
    full.lift();
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(answers.finished());
    // The part already written has to be removed, or the next save would count it and a cut
    // request could be taken for a whole one.
    EXPECT_TRUE(QDir(out).isEmpty());
}

}  // namespace
}  // namespace vorn::treasury
