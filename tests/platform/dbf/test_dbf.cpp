/*
 * Checks the DBF table reader and writer from both sides. Tables made by `dbf::Table::create` are
 * read back, compared with a stored golden file or handed to independent readers, while `rawTable`
 * assembles byte by byte the layouts that the writer refuses or does not choose. Every test works
 * in the temporary directory of the `Dbf` fixture, whose helpers turn an outcome into rows or into
 * an error message. Where a test changes rows through an open table, the checks that follow read
 * the file again, so they judge what reached the disk.
 */
#include "platform/codepage/codepage.h"
#include "platform/dbf/dbf.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <optional>

using namespace vorn;
using db::Value;
using dbf::Field;
using dbf::Record;

namespace {

// Raw tables need text in its stored form: "Склад " is 6 bytes here, while its UTF-8 form has 11
// and would upset the record length that `rawTable` checks.
QByteArray cp(const QString& s) {
    return codepage::toCp1251(s).bytes;
}

// WriteOnly truncates, so a test can replace a table under the same name. A failed ASSERT leaves
// only this helper, and the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Integers in the table are stored low byte first, whatever the order of the machine: le32(0x0102)
// gives 02 01 00 00.
QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) {
        b[i] = char((v >> (8 * i)) & 0xFF);
    }
    return b;
}
// The .fpt memo files keep their numbers high byte first: be32(9) gives 00 00 00 09.
QByteArray be32(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) {
        b[3 - i] = char((v >> (8 * i)) & 0xFF);
    }
    return b;
}
// The low half goes first, so the eight bytes form one little-endian number. Doubles are passed in
// as their bit pattern.
QByteArray le64(quint64 v) {
    return le32(quint32(v)) + le32(quint32(v >> 32));
}

// A table as another program would have written it, byte by byte.
struct RawField {
    // Has to fit the 11 bytes in front of the type byte; `_NullFlags`, the longest one used here,
    // takes 10.
    const char* name;
    char type;
    int length;
    int decimals = 0;
    // 0x02 marks a column that may hold null; `_NullFlags` carries 0x05, a system column with
    // binary content.
    int flags = 0;
};

// Derives both lengths from the field list, so the result is consistent unless a test spoils it on
// purpose. Records come complete, with their deletion flag in front. A single field of 10 gives a
// record length of 11 and a header of 32 + 32 + 1 = 65 bytes.
QByteArray rawTable(int version, const std::vector<RawField>& fields,
                    const std::vector<QByteArray>& records, bool backlink = false) {
    // Starts at 1 for the deletion flag, a space or `*`, that precedes the fields.
    int recordLength = 1;
    for (const auto& f : fields) {
        recordLength += f.length;
    }
    // Visual FoxPro keeps 263 bytes between the field terminator and the first record. They belong
    // to the header length; without them the records would be looked for too early.
    int headerLength = 32 + 32 * int(fields.size()) + 1 + (backlink ? 263 : 0);
    QByteArray h(32, '\0');
    h[0] = char(version);
    // Date of the last change as year less 1900, month and day: 5 March 2024.
    h[1] = char(124);
    h[2] = 3;
    h[3] = 5;
    h.replace(4, 4, le32(quint32(records.size())));
    // Both lengths are 16 bits, low byte first. Seven fields with the backlink give 32 + 224 + 1 +
    // 263 = 520, stored as 08 02.
    h[8] = char(headerLength & 0xFF);
    h[9] = char(headerLength >> 8);
    h[10] = char(recordLength & 0xFF);
    h[11] = char(recordLength >> 8);
    // The same language driver that a table from `create` reports.
    h[29] = char(0xC9);
    for (const auto& f : fields) {
        QByteArray d(32, '\0');
        // The descriptor starts as zeros, so a shorter name comes out terminated and padded.
        std::memcpy(d.data(), f.name, std::strlen(f.name));
        d[11] = f.type;
        d[16] = char(f.length);
        d[17] = char(f.decimals);
        d[18] = char(f.flags);
        h += d;
    }
    h += char(0x0D);
    if (backlink) {
        h += QByteArray(263, '\0');
    }
    for (const auto& r : records) {
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(r.size(), recordLength) << "fixture record length";
        h += r;
    }
    h += char(0x1A);
    return h;
}

// GoogleTest builds a new fixture for each test, so names such as s.dbf or w.dbf can be used again
// without one test seeing another's file.
class Dbf : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.filePath(name); }
    // Returns the records that are not marked deleted. A failure is recorded against the test and
    // yields an empty vector, so callers assert the size before they index into it.
    std::vector<Record> readAll(const QString& path) {
        dbf::Error e;
        auto t = dbf::Table::open(path, &e);
        EXPECT_TRUE(t) << e.text().toStdString();
        if (!t) {
            return {};
        }
        auto rows = t->readAll(&e);
        EXPECT_TRUE(rows) << e.text().toStdString();
        return rows ? *rows : std::vector<Record>{};
    }
    // Opening or reading fails, with a message that names the file.
    QString failure(const QString& path) {
        // One error object serves both stages: a bad header is refused by `open`, while a bad
        // value or memo reference may show only in `readAll`. Either way the checks below find the
        // message here.
        dbf::Error e;
        auto t = dbf::Table::open(path, &e);
        if (t) {
            auto rows = t->readAll(&e);
            EXPECT_FALSE(rows) << "read without an error";
        }
        // The file name is checked here for all callers, which are then left to compare only the
        // message.
        EXPECT_EQ(e.file, path);
        EXPECT_TRUE(e.text().contains(path));
        return e.message;
    }
    // Has to be declared before `dir`: members are initialized in the order of declaration, and
    // `dir` takes its path from this one.
    QTemporaryDir tmp;
    QDir dir{tmp.path()};
};

// I, B and T are stored in binary, and a table with them gets version 0x30. Rows in the tests that
// use this list give their values in the same order.
const std::vector<Field> kEveryWrittenType = {
    Field::C("NAME", 20), Field::N("SUMMA", 12, 2), Field::N("KOL", 5),  Field::D("DATDOK"),
    Field::L("FLAG"),     Field::I("ID"),           Field::B("RATE", 4), Field::T("STAMP"),
};

// The first row has ordinary values, the second empties and the largest 32-bit integer, the third
// values that must be cut or rounded to fit.
TEST_F(Dbf, EveryWrittenTypeRoundTripsWithCyrillicText) {
    std::vector<Record> records = {
        {"Ёлка и ёж — №5", 1234.5, 42, QDate(2024, 3, 5), true, -7, 0.125,
         QDateTime(QDate(2024, 3, 5), QTime(9, 5, 3))},
        {"", -0.01, 0, QDate(), false, 2147483647, -1e10, QDateTime()},
        {"Длинный текст, который не помещается в поле", 2.675, -99, QDate(1999, 12, 31), Value(), 0,
         3.0, QDateTime(QDate(2000, 1, 1), QTime(23, 59, 59))},
    };
    dbf::Error e;
    ASSERT_TRUE(dbf::Table::create(file("all.dbf"), kEveryWrittenType, records, &e))
        << e.text().toStdString();
    auto rows = readAll(file("all.dbf"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0].text(), "Ёлка и ёж — №5");
    // Units are hundredths, so 1234.5 is 123450 of them.
    EXPECT_EQ(rows[0][1].money(), Money::fromUnits(123450));
    EXPECT_EQ(rows[0][2], Value(42));
    EXPECT_EQ(rows[0][3].date(), QDate(2024, 3, 5));
    EXPECT_EQ(rows[0][4], Value(true));
    EXPECT_EQ(rows[0][5], Value(-7));
    EXPECT_EQ(rows[0][6].real(), 0.125);
    EXPECT_EQ(rows[0][7].dateTime(), QDateTime(QDate(2024, 3, 5), QTime(9, 5, 3)));

    EXPECT_EQ(rows[1][0].text(), "");
    EXPECT_EQ(rows[1][1].money(), Money::fromUnits(-1));
    EXPECT_EQ(rows[1][3].text(), "");  // the empty date
    EXPECT_EQ(rows[1][4], Value(false));
    EXPECT_EQ(rows[1][5], Value(2147483647));
    EXPECT_EQ(rows[1][6].real(), -1e10);
    EXPECT_EQ(rows[1][7].text(), "");

    EXPECT_EQ(rows[2][0].text(), "Длинный текст, котор");  // cut to the field, as tables do
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value as it
    // stands would give the lower result.
    EXPECT_EQ(rows[2][1].money(), Money::fromUnits(268));  // rounded half away, not 2.67
    EXPECT_EQ(rows[2][2], Value(-99));
    // A missing logical value stays apart from false: `Value()` comes back null here, while the
    // second row gave false.
    EXPECT_TRUE(rows[2][4].isNull());

    dbf::Error again;
    auto t = dbf::Table::open(file("all.dbf"), &again);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->version(), 0x30);  // binary types need the Visual FoxPro layout
    EXPECT_EQ(t->languageDriver(), 0xC9);
    ASSERT_EQ(t->fields().size(), kEveryWrittenType.size());
    EXPECT_EQ(t->fields()[1].decimals, 2);
}

// Changes of each kind go through one open table, then the file is read by a new one. Indexes
// count from 0 and include deleted records.
TEST_F(Dbf, UpdatesAppendsAndDeletedMarksGoToTheFile) {
    std::vector<Field> fields = {Field::C("VARNAME", 60), Field::C("VARVALUE", 254),
                                 Field::L("VARDEFAULT"), Field::C("VAROTHER", 100)};
    dbf::Error e;
    ASSERT_TRUE(dbf::Table::create(file("s.dbf"), fields, {{"path_to_db", "dat\\", true, ""}}, &e));
    {
        // The third argument opens the table for writing. The enclosing block closes it before the
        // file is read back.
        auto t = dbf::Table::open(file("s.dbf"), &e, true);
        ASSERT_TRUE(t) << e.text().toStdString();
        EXPECT_EQ(t->version(), 0x03);
        ASSERT_TRUE(t->append({"cache_tables", "0", false, ""}, &e)) << e.text().toStdString();
        ASSERT_TRUE(t->append({"третья", "x", false, "другое"}, &e));
        // The lookup ignores case: `varother` finds VAROTHER, column 3.
        ASSERT_TRUE(t->update(0, t->fieldIndex(u"varother"), "1", &e));
        ASSERT_TRUE(t->update(1, 1, "Значение", &e));
        // Only marks the record. It keeps its place in the file, which is why `recordCount` gives
        // 3 below while `readAll` returns 2 rows.
        ASSERT_TRUE(t->setDeleted(2, true, &e));
        // The refused value must not disturb the old one, which is still `dat\` when the file is
        // read again.
        EXPECT_FALSE(t->update(0, 1, "ℤ", &e));  // not in code page 1251: refused, named
        EXPECT_TRUE(e.message.contains("VARVALUE"));
    }
    auto rows = readAll(file("s.dbf"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].text(), "path_to_db");
    EXPECT_EQ(rows[0][1].text(), "dat\\");
    EXPECT_EQ(rows[0][3].text(), "1");
    EXPECT_EQ(rows[1][1].text(), "Значение");
    auto t = dbf::Table::open(file("s.dbf"), &e);
    EXPECT_EQ(t->recordCount(), 3u);
    // The file ends with its end mark right after the last record.
    QByteArray bytes = test::readFile(file("s.dbf"));
    // A header of 161 bytes, three records of 416 and one mark: 161 + 1248 + 1 = 1410. A mark left
    // behind by an earlier append would make the file longer.
    EXPECT_EQ(bytes.size(), 32 + 4 * 32 + 1 + 3 * (1 + 60 + 254 + 1 + 100) + 1);
    EXPECT_EQ(bytes.back(), char(0x1A));
}

// A stored file catches a change of layout that our own reader would accept just as well. The
// second row covers a null number and an empty date.
TEST_F(Dbf, TheWriterKeepsItsLayoutByteForByte) {
    std::vector<Field> fields = {Field::C("VARNAME", 10), Field::N("N", 6, 2), Field::D("D"),
                                 Field::L("L")};
    dbf::Error e;
    ASSERT_TRUE(dbf::Table::create(
        file("g.dbf"), fields,
        {{"Имя", 1.5, QDate(2024, 3, 5), true}, {"b", Value(), QDate(), false}}, &e));
    QByteArray got = test::readFile(file("g.dbf"));
    QByteArray want = test::readFile(QStringLiteral(GOLDEN_DIR "/platform/dbf/small.dbf"));
    ASSERT_EQ(got.size(), want.size());
    // Bytes 1 to 3 hold the date of the last change.
    got.replace(1, 3, QByteArray(3, '\0'));
    want.replace(1, 3, QByteArray(3, '\0'));
    // As hex text a mismatch shows the differing bytes, which raw binary would not do readably.
    EXPECT_EQ(got.toHex(' '), want.toHex(' '));
}

// An independent reader notices a mistake that our writer and reader share and that a round trip
// would hide.
TEST_F(Dbf, AnotherReaderOpensAWrittenFile) {
    QString dbview = QStandardPaths::findExecutable(QStringLiteral("dbview"));
    if (dbview.isEmpty()) {
        GTEST_SKIP() << "dbview is not installed";
    }
    std::vector<Field> fields = {Field::C("VARNAME", 12), Field::N("SUMMA", 8, 2), Field::D("DAT"),
                                 Field::L("FLAG")};
    dbf::Error e;
    ASSERT_TRUE(dbf::Table::create(
        file("o.dbf"), fields,
        {{"path_to_db", 12.5, QDate(2024, 3, 5), true}, {"Касса", -3, QDate(), false}}, &e));
    QProcess p;
    // `-b` prints one record per line, `-t` trims the padding and `-d` sets the separator, so the
    // whole output can be compared as one string. The empty date leaves nothing between two
    // separators.
    p.start(dbview, {QStringLiteral("-b"), QStringLiteral("-t"), QStringLiteral("-d"),
                     QStringLiteral("|"), file("o.dbf")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    // dbview passes the stored bytes through, so its output is still in code page 1251.
    QString out = codepage::fromCp1251(p.readAllStandardOutput());
    EXPECT_EQ(out, "path_to_db|12.50|20240305|T|\nКасса|-3.00||F|\n") << out.toStdString();
}

TEST_F(Dbf, AnotherReaderOpensTheVisualFoxProLayout) {
    // Debian's python3-dbfread reads the binary types; the system's python has it.
    const QString python = QStringLiteral("/usr/bin/python3");
    // The import is tried in a process of its own first: a missing interpreter, a missing module
    // or a hang skips the test, and only a real reading error can fail it.
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import dbfread")});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0) {
        GTEST_SKIP() << "python3-dbfread is not installed";
    }
    dbf::Error e;
    ASSERT_TRUE(dbf::Table::create(file("v.dbf"), kEveryWrittenType,
                                   {{"Тест", 12.5, 7, QDate(2024, 3, 5), true, -5, 1.25,
                                     QDateTime(QDate(2024, 3, 5), QTime(9, 5, 3))}},
                                   &e));
    // It takes a B field for a possible memo and would ask for a memo file.
    const char* script =
        "import sys, dbfread\n"
        "t = dbfread.DBF(sys.argv[1], encoding='cp1251', ignore_missing_memofile=True)\n"
        "for r in t:\n"
        "    print('|'.join(str(v) for v in r.values()))\n";
    QProcess p;
    // The path travels as an argument and not inside the script, so it needs no quoting for
    // Python.
    p.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), file("v.dbf")});
    ASSERT_TRUE(p.waitForFinished(30000));
    // Standard error goes into the failure text, so a Python traceback can be seen in the test
    // log.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()),
              "Тест|12.5|7|2024-03-05|True|-5|1.25|2024-03-05 09:05:03\n");
}

// In the first record the currency is an integer of ten-thousandths, 123456 for 12.3456. The
// datetime is a Julian day and the milliseconds since midnight, 32430000 for 9:00:30. The memo
// field holds block number 8, and no null bit is set. Flag and fields make 1 + 4 + 8 + 8 + 8 + 5 +
// 4 + 1 = 39 bytes.
TEST_F(Dbf, ReadsTheVariantsThatOtherProgramsWrite) {
    // Visual FoxPro: integer, double, currency, datetime, a nullable field and a memo.
    QByteArray rec1 = QByteArray(" ") + le32(quint32(-5)) + le64(0x400C000000000000ull)  // 3.5
                      + le64(quint64(123456)) + le32(2460375) + le32(9 * 3600000 + 30000) +
                      QByteArray("7    ") + le32(8) + QByteArray(1, '\0');
    // `*` marks the record deleted, and memo number 0 means there is no memo. Bit 0 of the last
    // byte belongs to KOL, the first nullable column.
    QByteArray rec2 = QByteArray("*") + QByteArray(4, '\0') + QByteArray(8, '\0') +
                      QByteArray(8, '\0') + QByteArray(8, '\0') + QByteArray("     ") + le32(0) +
                      QByteArray(1, '\x01');
    writeFile(file("vfp.dbf"), rawTable(0x30,
                                        {{"ID", 'I', 4},
                                         {"RATE", 'B', 8, 2},
                                         {"CASH", 'Y', 8, 4},
                                         {"AT", 'T', 8},
                                         {"KOL", 'N', 5, 0, 0x02},
                                         {"NOTE", 'M', 4},
                                         {"_NullFlags", '0', 1, 0, 0x05}},
                                        {rec1, rec2}, true));
    QByteArray memoText = cp("Примечание в memo");
    // The memo header names 9 as the next free block and gives a block size of 64 at byte 6. Block
    // 8 therefore starts at 8 × 64 = 512, right behind this padded header. The explicit length 2
    // is needed because the literal begins with a zero byte.
    QByteArray fpt =
        be32(9) + QByteArray(2, '\0') + QByteArray("\x00\x40", 2) + QByteArray(512 - 8, '\0');
    // A memo block opens with type 1 for text and the length in bytes. That length alone ends the
    // text, as no mark follows it.
    fpt += be32(1) + be32(quint32(memoText.size())) + memoText;
    writeFile(file("VFP.FPT"), fpt);  // the memo file in the other case
    dbf::Error e;
    auto t = dbf::Table::open(file("vfp.dbf"), &e);
    ASSERT_TRUE(t) << e.text().toStdString();
    ASSERT_EQ(t->fields().size(), 6u);  // _NullFlags stays hidden
    EXPECT_TRUE(t->fields()[4].nullable);
    Record r;
    // Starts as true, so the check after the read proves that `read` sets it.
    bool deleted = true;
    ASSERT_TRUE(t->read(0, r, &deleted, &e)) << e.text().toStdString();
    EXPECT_FALSE(deleted);
    EXPECT_EQ(r[0], Value(-5));
    EXPECT_EQ(r[1].real(), 3.5);
    EXPECT_EQ(r[2].real(), 12.3456);
    EXPECT_EQ(r[3].dateTime(), QDateTime(QDate::fromJulianDay(2460375), QTime(9, 0, 30)));
    EXPECT_EQ(r[4], Value(7));
    EXPECT_EQ(r[5].text(), "Примечание в memo");
    // Unlike `readAll`, `read` also delivers a deleted record and leaves the decision to the
    // caller.
    ASSERT_TRUE(t->read(1, r, &deleted, &e));
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(r[4].isNull());             // marked null in _NullFlags
    EXPECT_EQ(t->readAll(&e)->size(), 1u);  // the deleted record is left out

    // dBASE III with a float and a memo in a .dbt ending at its end mark; dBASE IV memo
    // blocks carry their length instead.
    writeFile(file("d3.dbf"), rawTable(0x83, {{"NAME", 'C', 6}, {"K", 'F', 8, 3}, {"M", 'M', 10}},
                                       {QByteArray(" ") + cp("Склад ") + "  -1.250" + "         1",
                                        QByteArray(" ") + "x     " + "        " + "          "}));
    // Blocks have 512 bytes, so block 1 follows directly after the empty header block. Reading
    // stops at the first 0x1A, which keeps the hundred spaces out of the text.
    writeFile(file("d3.dbt"),
              QByteArray(512, '\0') + cp("Текст памятки") + "\x1A\x1A" + QByteArray(100, ' '));
    auto rows = readAll(file("d3.dbf"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].text(), "Склад");
    EXPECT_EQ(rows[0][1].real(), -1.25);
    EXPECT_EQ(rows[0][2].text(), "Текст памятки");
    // A blank number is null and not 0, while a blank memo reference gives an empty text.
    EXPECT_TRUE(rows[1][1].isNull());
    EXPECT_EQ(rows[1][2].text(), "");

    writeFile(file("d4.dbf"), rawTable(0x8B, {{"M", 'M', 10}}, {QByteArray(" ") + "         1"}));
    // Bytes 20 and 21 hold the block size, low byte first: 00 02 is 512, so block 1 again begins
    // at byte 512.
    QByteArray d4 = QByteArray(20, '\0') + QByteArray("\x00\x02", 2) + QByteArray(512 - 22, '\0');
    // The length of 11 includes the 8 bytes of the block's own head, which leaves 3 for `abc`.
    // What follows must not show up in the text.
    d4 += QByteArray("\xFF\xFF\x08\x00", 4) + le32(8 + 3) + "abc" + "\x1A garbage";
    writeFile(file("d4.dbt"), d4);
    rows = readAll(file("d4.dbf"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].text(), "abc");
}

TEST_F(Dbf, DamagedFilesGiveAnErrorNamingTheFileAndNothingIsReadPastTheEnd) {
    std::vector<Field> fields = {Field::C("A", 4), Field::N("N", 4)};
    dbf::Error e;
    ASSERT_TRUE(dbf::Table::create(file("ok.dbf"), fields, {{"x", 1}, {"y", 2}}, &e));
    // The layout that the edits below aim at: a header of 32 + 2 × 32 + 1 = 97 bytes, two records
    // of 9 and the end mark, 116 in all. In the first record the flag is at byte 97, A at 98 and N
    // at 102.
    QByteArray good = test::readFile(file("ok.dbf"));

    // `says` is the part of the message that tells one check from another, so a file refused for
    // the wrong reason fails its case too.
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* says;
    };
    // Nine records would need 97 + 81 = 178 bytes, more than the 116 there are.
    QByteArray lyingCount = good;
    lyingCount[4] = 9;
    // Claims a header of 0x7FFF = 32767 bytes, far beyond the end of the file.
    QByteArray lyingHeader = good;
    lyingHeader[8] = char(0xFF);
    lyingHeader[9] = 0x7F;
    // The fields and the flag add up to 9, not to 20.
    QByteArray lyingRecord = good;
    lyingRecord[10] = 20;
    QByteArray unknownType = good;
    unknownType[32 + 11] = 'Q';
    QByteArray unknownVersion = good;
    unknownVersion[0] = 0x04;
    // Byte 96, where 0x0D has to close the list of two descriptors.
    QByteArray noTerminator = good;
    noTerminator[32 + 64] = 'Z';
    QByteArray badNumber = good;
    badNumber[32 + 64 + 1 + 1 + 4] = 'x';
    // The engine would keep these as no value at all.
    QByteArray notANumber = good;
    notANumber.replace(32 + 64 + 1 + 1 + 4, 4, " nan");
    QByteArray infinite = good;
    infinite.replace(32 + 64 + 1 + 1 + 4, 4, "-inf");
    // The second record is still in the file but not in the count. It has to be reported, since
    // reading just the counted one would lose a row without a word.
    QByteArray uncounted = good;
    uncounted[4] = 1;
    QByteArray bytesAfterTheEnd = good + "tail";
    // A header length gone wrong in a file long enough to hold it: read as counted, the
    // records would start in the middle of one.
    std::vector<Record> forty(40, Record{"z", 0});
    ASSERT_TRUE(dbf::Table::create(file("forty.dbf"), fields, forty, &e));
    QByteArray farRecords = test::readFile(file("forty.dbf"));
    // The file has 97 + 40 × 9 + 1 = 458 bytes, so a header of 397 still ends inside it. The extra
    // 300 bytes are 33 records and 3 bytes, which puts every later read out of step.
    farRecords[8] = char((97 + 300) & 0xFF);
    farRecords[9] = char((97 + 300) >> 8);
    // The bits 0x7FF8000000000000 are a NaN, refused in binary just as `nan` is in text. Four
    // decimals cannot fit a length of 4, because the point needs a place as well. The file
    // mark.dbf has the right size of 116 but ends in a space.
    Case cases[] = {
        {"empty.dbf", QByteArray(), "короче заголовка"},
        {"short.dbf", good.left(20), "короче заголовка"},
        {"cut.dbf", good.left(good.size() - 4), "обрезан"},
        {"count.dbf", lyingCount, "обрезан"},
        {"header.dbf", lyingHeader, "длина заголовка"},
        {"record.dbf", lyingRecord, "длина записи"},
        {"type.dbf", unknownType, "неизвестного типа \"Q\""},
        {"version.dbf", unknownVersion, "неизвестный формат"},
        {"terminator.dbf", noTerminator, "не завершено"},
        {"number.dbf", badNumber, "не число"},
        {"nan.dbf", notANumber, "запись 1, поле N: \"nan\" не число"},
        {"inf.dbf", infinite, "\"-inf\" не число"},
        {"double.dbf", rawTable(0x30, {{"B", 'B', 8}}, {" " + le64(0x7FF8000000000000ull)}),
         "поле B: не число"},
        {"uncounted.dbf", uncounted, "в файле 2 записей, а в заголовке учтены только 1"},
        {"after.dbf", bytesAfterTheEnd, "длина файла 120 байт не соответствует заголовку"},
        {"mark.dbf", good.chopped(1) + " ", "длина файла"},  // not the end mark
        {"far.dbf", farRecords, "длина заголовка 397 байт, а описание полей кончается на 97"},
        {"decimals.dbf", rawTable(0x03, {{"SUMMA", 'N', 4, 4}}, {" 0000"}),
         "поле SUMMA: знаков после запятой 4 при длине поля 4"},
        {"float.dbf", rawTable(0x03, {{"K", 'F', 5, 7}}, {"   1.5"}),
         "поле K: знаков после запятой 7 при длине поля 5"},
        // A day its month lacks is no date, not the 2nd of March.
        {"date.dbf", rawTable(0x03, {{"D", 'D', 8}}, {" 20240231"}),
         "запись 1, поле D: \"20240231\" не дата"},
        {"letters.dbf", rawTable(0x03, {{"D", 'D', 8}}, {" 2024O1O5"}), "\"2024O1O5\" не дата"},
    };
    for (const auto& c : cases) {
        writeFile(file(c.name), c.bytes);
        QString message = failure(file(c.name));
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says)))
            << c.name << ": " << message.toStdString();
    }
    EXPECT_TRUE(failure(file("absent.dbf")).contains("не найден"));
    // The end mark is optional: a file that stops right after its last record is whole.
    writeFile(file("nomark.dbf"), good.chopped(1));
    EXPECT_EQ(readAll(file("nomark.dbf")).size(), 2u);

    // Memo references that lead outside the memo file, or a memo file that is missing.
    writeFile(file("m.dbf"), rawTable(0x83, {{"M", 'M', 10}}, {QByteArray(" ") + "        99"}));
    // Runs before the memo file exists; the next call, with the file in place, has to fail for a
    // different reason.
    EXPECT_TRUE(failure(file("m.dbf")).contains("нет файла memo"));
    // Block 99 would begin at 99 × 512 = 50688, far beyond these 600 bytes.
    writeFile(file("m.dbt"), QByteArray(600, '\0'));
    EXPECT_TRUE(failure(file("m.dbf")).contains("за концом файла"));
    writeFile(file("f.dbf"), rawTable(0xF5, {{"M", 'M', 10}}, {QByteArray(" ") + "         1"}));
    // A block size of 64 puts block 1 right after this 64-byte header. The block begins inside the
    // file but promises 1000 bytes of text where only 5 follow.
    writeFile(file("f.fpt"), QByteArray(6, '\0') + QByteArray("\x00\x40", 2) +
                                 QByteArray(56, '\0') + be32(1) + be32(1000) + "short");
    EXPECT_TRUE(failure(file("f.dbf")).contains("выходит за конец файла"));
}

// Walks the same 5000 records first one by one with `forEach` and then as a whole under different
// memory bounds.
TEST_F(Dbf, ALargeTableIsStreamedAndRefusedWholeBeforeItFillsMemory) {
    std::vector<Record> rows;
    for (int i = 0; i < 5000; ++i) {
        rows.push_back({QStringLiteral("строка %1").arg(i), i});
    }
    // Keeps its number 7, so the sum below shows whether this record was left out.
    rows[7] = {"удалена", 7};
    dbf::Error e;
    ASSERT_TRUE(
        dbf::Table::create(file("big.dbf"), {Field::C("T", 40), Field::N("N", 6)}, rows, &e));
    {
        auto t = dbf::Table::open(file("big.dbf"), &e, true);
        ASSERT_TRUE(t && t->setDeleted(7, true, &e));
    }
    // Every record once, in order, without the deleted one; the reader may stop early.
    auto t = dbf::Table::open(file("big.dbf"), &e);
    ASSERT_TRUE(t);
    std::vector<quint32> seen;
    long long sum = 0;
    // The index is the record's place in the file with deleted ones counted, so the eighth record
    // delivered has index 8 and not 7.
    ASSERT_TRUE(t->forEach(
        [&](quint32 index, Record& r) {
            seen.push_back(index);
            sum += r[1].integer();
            return true;
        },
        &e));
    EXPECT_EQ(seen.size(), 4999u);
    EXPECT_EQ(seen[7], 8u);
    // 0 to 4999 add up to 12497500; without record 7 that leaves 12497493.
    EXPECT_EQ(sum, 4999LL * 5000 / 2 - 7);
    int taken = 0;
    // A callback that returns false ends the walk at once and makes `forEach` return false as
    // well; the third call is the last.
    EXPECT_FALSE(t->forEach([&](quint32, Record&) { return ++taken < 3; }, &e));
    EXPECT_EQ(taken, 3);

    // Held whole, the same table passes a bound of what its values take, or is refused
    // with a message naming the file: by its count alone, or by its texts as they are read.
    struct Case {
        qint64 bound;
        bool read;
    };
    // 64 MiB is ample. 100000 bytes leave about 20 for each row, and the last bound leaves 100 for
    // each of the 4999 rows.
    for (const Case& c :
         {Case{qint64(64) << 20, true}, Case{100'000, false}, Case{qint64(4999) * 100, false}}) {
        SCOPED_TRACE(c.bound);
        dbf::Limits limits;
        limits.maxHeldBytes = c.bound;
        auto bounded = dbf::Table::open(file("big.dbf"), &e, false, limits);
        // The bound concerns holding the rows, so `open` succeeds even where `readAll` will
        // refuse.
        ASSERT_TRUE(bounded);
        auto all = bounded->readAll(&e);
        EXPECT_EQ(bool(all), c.read);
        if (all) {
            EXPECT_EQ(all->size(), 4999u);
        } else {
            EXPECT_EQ(e.file, file("big.dbf"));
            EXPECT_TRUE(e.message.contains("слишком велика")) << e.message.toStdString();
        }
    }
}

// Covers a count that is already wrong when the table is opened, and one that goes wrong between
// opening and appending.
TEST_F(Dbf, RowsTheHeaderDoesNotCountAreNeverWrittenOver) {
    std::vector<Field> fields = {Field::C("A", 4), Field::N("N", 4)};
    dbf::Error e;
    ASSERT_TRUE(dbf::Table::create(file("t.dbf"), fields, {{"x", 1}, {"y", 2}, {"z", 3}}, &e));
    QByteArray uncounted = test::readFile(file("t.dbf"));
    // By this count the next row belongs at 97 + 2 × 9 = 115, exactly where `z` starts.
    uncounted[4] = 2;  // the header forgets the last row
    writeFile(file("t.dbf"), uncounted);
    {
        auto t = dbf::Table::open(file("t.dbf"), &e, true);
        // Reached only if the table opens after all; the comparison of bytes below would then show
        // what the append did to the file.
        if (t) {
            t->append({"new", 9}, &e);  // would go where "z" is
        }
        EXPECT_FALSE(t);
        EXPECT_TRUE(e.message.contains("учтены только 2")) << e.message.toStdString();
    }
    EXPECT_EQ(test::readFile(file("t.dbf")), uncounted);

    // A table that another program damages while it is open: the append looks again.
    ASSERT_TRUE(dbf::Table::create(file("o.dbf"), fields, {{"x", 1}, {"y", 2}, {"z", 3}}, &e));
    auto t = dbf::Table::open(file("o.dbf"), &e, true);
    ASSERT_TRUE(t) << e.text().toStdString();
    // Both tables have the same fields and rows, so the bytes saved from t.dbf fit here. The open
    // table was told of 3 records, and the append has to notice that the file now says 2.
    writeFile(file("o.dbf"), uncounted);
    EXPECT_FALSE(t->append({"new", 9}, &e));
    EXPECT_TRUE(e.message.contains("учтены только 2")) << e.message.toStdString();
    EXPECT_EQ(test::readFile(file("o.dbf")), uncounted);
}

// The first refusals all aim at the same name, so one check for the file afterwards covers them
// together.
TEST_F(Dbf, TheWriterRefusesWhatItCannotWriteFaithfully) {
    dbf::Error e;
    // 12345.0 takes 7 characters and the field has 4. Cutting digits would store another number,
    // so a number is refused where a text would be shortened.
    EXPECT_FALSE(dbf::Table::create(file("w.dbf"), {Field::N("N", 4, 1)}, {{12345.0}}, &e));
    EXPECT_TRUE(e.message.contains("не помещается")) << e.message.toStdString();
    EXPECT_FALSE(dbf::Table::create(file("w.dbf"), {Field::C("C", 4)}, {{"ℤ"}}, &e));
    EXPECT_FALSE(dbf::Table::create(file("w.dbf"), {{"M", 'M', 10, 0}}, {}, &e));
    EXPECT_FALSE(dbf::Table::create(file("w.dbf"), {Field::C("TOO_LONG_NAME", 4)}, {}, &e));
    EXPECT_FALSE(dbf::Table::create(file("w.dbf"), {Field::I("I")}, {{5000000000LL}}, &e));
    EXPECT_FALSE(QFile::exists(file("w.dbf")));  // nothing half-written is left behind

    // A refusal names the record and the field that stopped it, however it was written.
    const std::vector<Field> named = {Field::C("NAME", 10), Field::N("SUMMA", 6, 2),
                                      Field::D("DAT")};
    struct Refused {
        std::vector<Record> records;
        const char* message;
    };
    // Messages count records from 1. The bad value is never in the first record, which proves that
    // the number follows the real position. 12345.50 needs 8 characters in a field of 6.
    const std::vector<Refused> refused = {
        {{{"а", 1, QDate(2024, 2, 29)}, {"б", 2, QDate()}, {"в 😀", 3, QDate()}},
         "запись 3, поле NAME: Символ \"😀\""},
        {{{"а", 1, QDate()}, {"б", 12345.5, QDate()}}, "запись 2, поле SUMMA: число 12345.50"},
        {{{"а", 1, QDate(2024, 12, 31)}, {"б", 1, "31/12"}},
         "запись 2, поле DAT: \"31/12\" не дата"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.message);
        EXPECT_FALSE(dbf::Table::create(file("w.dbf"), named, r.records, &e));
        EXPECT_TRUE(e.message.startsWith(QString::fromUtf8(r.message))) << e.message.toStdString();
    }
    ASSERT_TRUE(
        dbf::Table::create(file("w.dbf"), named, {{"а", 1, QDate()}, {"б", 2, QDate()}}, &e));
    {
        auto t = dbf::Table::open(file("w.dbf"), &e, true);
        ASSERT_TRUE(t) << e.text().toStdString();
        EXPECT_FALSE(t->append({"«—№» ℤ", 3, QDate()}, &e));
        // Two rows exist, so the refused one would have become record 3. The quotes, the dash and
        // № are in code page 1251; only ℤ is not.
        EXPECT_TRUE(e.message.startsWith(u"запись 3, поле NAME:")) << e.message.toStdString();
        // Index 1 is record 2 in the message; -99999.00 takes 9 characters where 6 fit.
        EXPECT_FALSE(t->update(1, 1, -99999, &e));
        EXPECT_TRUE(e.message.startsWith(u"запись 2, поле SUMMA:")) << e.message.toStdString();
    }
    EXPECT_EQ(readAll(file("w.dbf")).size(), 2u);
    QFile::remove(file("w.dbf"));

    // Numbers whose scaled value passes what 64 bits hold: refused, not wrapped round.
    EXPECT_FALSE(dbf::Table::create(file("w.dbf"), {Field::N("N", 20, 9)}, {{99999999999LL}}, &e));
    // With 9 decimals the value is scaled to about 10^20, while a signed 64-bit number ends near
    // 9.2 × 10^18.
    EXPECT_TRUE(e.message.contains("не помещается")) << e.message.toStdString();
    writeFile(file("wide.dbf"),
              rawTable(0x03, {{"N", 'N', 30, 19}}, {QByteArray(" ") + QByteArray(30, ' ')}));
    const QByteArray wide = test::readFile(file("wide.dbf"));
    auto t = dbf::Table::open(file("wide.dbf"), &e, true);
    ASSERT_TRUE(t) << e.text().toStdString();
    // With 19 decimals even 1 becomes 10^19 and is too large. Opening such a table is allowed;
    // only writing a number into it is refused.
    EXPECT_FALSE(t->update(0, 0, 1, &e));
    EXPECT_TRUE(e.message.contains("поле N: слишком много знаков")) << e.message.toStdString();
    EXPECT_EQ(test::readFile(file("wide.dbf")), wide);
}

}  // namespace

// A record that the disk takes only in part is not left behind it: the table stays as it was,
// readable by us and by the other programs, and takes the record once there is room again.
TEST_F(Dbf, AnAppendTheDiskRefusesLeavesTheTableAsItWas) {
    // A record takes 1 + 60 + 254 = 315 bytes, which makes the table 97 + 315 + 1 = 413 bytes with
    // one row.
    std::vector<Field> fields = {Field::C("VARNAME", 60), Field::C("VARVALUE", 254)};
    dbf::Error e;
    ASSERT_TRUE(dbf::Table::create(file("s.dbf"), fields, {{"path_to_db", "dat\\"}}, &e));
    const QByteArray before = test::readFile(file("s.dbf"));
    {
        auto t = dbf::Table::open(file("s.dbf"), &e, true);
        ASSERT_TRUE(t) << e.text().toStdString();
        {
            // Allows 513 bytes. The new record starts at byte 412, where the end mark was, and
            // would end at 727, so only a part of it finds room.
            test::FileSizeLimit disk(before.size() + 100);
            dbf::Error full;
            EXPECT_FALSE(t->append({"cache_tables", "0"}, &full));
            EXPECT_FALSE(full.message.isEmpty());
            EXPECT_EQ(full.file, file("s.dbf"));
        }
        // Asked of the table that is still open: its count must not have moved, because the next
        // append goes through the same object.
        EXPECT_EQ(t->recordCount(), 1u);
        EXPECT_EQ(test::readFile(file("s.dbf")), before);
        ASSERT_TRUE(t->append({"cache_tables", "1"}, &e)) << e.text().toStdString();
    }
    auto rows = readAll(file("s.dbf"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][1].text(), "1");
}

// A table the disk will not take is told with the file and the disk's reason, and nothing of
// it stays under its name for another program to read as whole; once the disk takes it, the
// same call writes it.
TEST_F(Dbf, ATableTheDiskRefusesIsToldWithItsReasonAndLeavesNothing) {
    // Forty records make a file of 97 + 40 × 315 + 1 = 12698 bytes, well past the limit of 4096
    // below.
    const std::vector<Field> fields = {Field::C("VARNAME", 60), Field::C("VARVALUE", 254)};
    const std::vector<dbf::Record> records(40, dbf::Record{"path_to_db", "dat\\"});
    // A plain file that one case then uses as if it were a folder.
    writeFile(file("plain"), "x");
    // The long name has 300 Cyrillic letters, 600 bytes in UTF-8, where common Linux file systems
    // stop at 255.
    const struct {
        const char* what;
        QString path;
        rlim_t limit;  // 0: no limit
        const char* reason;
    } cases[] = {
        {"full disk", file("full.dbf"), 4096, "файл больше, чем может принять диск"},
        {"missing folder", file("gone/t.dbf"), 0, "папка не найдена"},
        {"folder that is a file", file("plain/t.dbf"), 0, "папка не найдена"},
        {"name too long", file(QString(300, u'т') + ".dbf"), 0,
         "имя файла длиннее, чем допускает файловая система"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dbf::Error e;
        {
            // Optional, so that the limit is set only where a case asks for it. It ends with this
            // block, before the checks run.
            std::optional<test::FileSizeLimit> disk;
            if (c.limit) {
                disk.emplace(c.limit);
            }
            EXPECT_FALSE(dbf::Table::create(c.path, fields, records, &e));
        }
        EXPECT_EQ(e.file, c.path);
        EXPECT_TRUE(e.message.contains(QString::fromUtf8(c.reason))) << e.message.toStdString();
        EXPECT_FALSE(QFileInfo::exists(c.path));
    }
    // Hidden entries are listed too, so a temporary file left under another name would show up
    // beside `plain`.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"plain"});
    dbf::Error e;
    ASSERT_TRUE(dbf::Table::create(file("full.dbf"), fields, records, &e))
        << e.text().toStdString();
    EXPECT_EQ(readAll(file("full.dbf")).size(), records.size());
}
