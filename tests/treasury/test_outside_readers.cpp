#include "platform/codepage/codepage.h"
#include "platform/ui/scriptedui.h"
#include "platform/xlsx/workbook.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"
#include "treasury/readers/import_txt.h"
#include "treasury/readers/import_xls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vorn::treasury {
namespace {

// The rows of a result cursor, each column as text.
std::vector<QStringList> rowsOf(db::Database& db, const QString& cursor) {
    std::vector<QStringList> rows;
    const auto result = db.query(QStringLiteral("SELECT * FROM ") + db::Database::quoteName(cursor));
    if (!result) {
        return rows;
    }
    for (const db::Row r : *result) {
        QStringList values;
        for (int c = 0; c < result->columns.size(); ++c) {
            values << r[c].text();
        }
        rows.push_back(values);
    }
    return rows;
}

class Readers : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        answers.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    }

    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = folder.path() + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // A column of a cursor row by the column's name.
    QString value(const QString& cursor, int row, const char* column) {
        const auto r = db->query(QStringLiteral("SELECT %1 FROM %2 LIMIT 1 OFFSET ?")
                                     .arg(QString::fromLatin1(column),
                                          db::Database::quoteName(cursor)),
                                 {row});
        return r && !r->empty() ? (*r)[0][0].text() : QStringLiteral("<no row>");
    }

    QTemporaryDir folder;
    ui::ScriptedUi answers;
};

TEST(ReaderTemplate, LookupsAndConversions) {
    auto row = [](const char* key, const char* field, Conversion c = Conversion::None,
                  Condition skip = Condition::None, Condition end = Condition::None) {
        TemplateRow r;
        r.key = QString::fromUtf8(key);
        r.field = QString::fromUtf8(field);
        r.conversion = c;
        r.skip = skip;
        r.end = end;
        return r;
    };
    const OutsideTemplate t({
        row("Дата", "first", Conversion::Date),
        row("Сумма", "comma", Conversion::Number),
        row("Сумма2", "either", Conversion::NumberPointOrComma),
        row("Дата", "second", Conversion::DateTwoDigitYear, Condition::Blank,
            Condition::BlankOrTotal),
        row("5", "column5"),
    });
    // The later of two rows of one key decides all four lookups.
    EXPECT_EQ(t.get_field_name("Дата"), "second");
    EXPECT_EQ(t.get_field_value("Дата", "05.03.21").date(), QDate(2021, 3, 5));
    EXPECT_TRUE(t.get_flag_ignore("Дата", " "));
    EXPECT_TRUE(t.get_flag_end("Дата", "итого:"));
    // Keys compare whole and exactly.
    for (const char* key : {"дата", "ДатаПоступило", "Дата ", "05", "Unknown"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(t.get_field_name(QString::fromUtf8(key)), "");
        EXPECT_EQ(t.get_field_value(QString::fromUtf8(key), "12,5").text(), "12,5");
        EXPECT_FALSE(t.get_flag_ignore(QString::fromUtf8(key), ""));
        EXPECT_FALSE(t.get_flag_end(QString::fromUtf8(key), ""));
    }
    EXPECT_EQ(t.get_field_name("5"), "column5");

    struct Case {
        Conversion conversion;
        const char* text;
        double number;
    };
    const Case numbers[] = {
        {Conversion::Number, "12.5", 12},
        {Conversion::Number, "12,5", 12.5},
        {Conversion::NumberPointOrComma, "12.5", 12.5},
        {Conversion::NumberPointOrComma, "12,5", 12.5},
        {Conversion::Number, "  -7,25 руб", -7.25},
        {Conversion::Number, "руб", 0},
        // Blanks between groups of three digits, plain or no-break, belong to the amount.
        {Conversion::Number, "1 500,00", 1500},
        {Conversion::Number, "-1 234 567,5 руб", -1234567.5},
        {Conversion::NumberPointOrComma, "1\u00A0500.25", 1500.25},
        {Conversion::Number, "2\u202F000", 2000},
        // Anything else ends the number as before.
        {Conversion::Number, "12 5", 12},
        {Conversion::Number, "1 5000", 1},
        {Conversion::Number, "1,500 000", 1.5},
        {Conversion::Number, "1  500", 1},
    };
    for (const Case& c : numbers) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(convert(c.conversion, QString::fromUtf8(c.text)).real(), c.number);
    }
    EXPECT_EQ(convert(Conversion::Date, "05.03.2021").date(), QDate(2021, 3, 5));
    EXPECT_FALSE(convert(Conversion::Date, "2021-03-05").date().isValid());
    EXPECT_FALSE(convert(Conversion::Date, "05.13.2021").date().isValid());
    // Two year digits are the year 2000 and them; a text that gives four is read by the four.
    for (const auto& [text, date] :
         {std::pair{"05.03.21", QDate(2021, 3, 5)}, std::pair{"05.03.21 10:15", QDate(2021, 3, 5)},
          std::pair{"05.03.2021", QDate(2021, 3, 5)}, std::pair{"31.12.1999", QDate(1999, 12, 31)},
          std::pair{"05.03.2021 10:15", QDate(2021, 3, 5)}}) {
        EXPECT_EQ(convert(Conversion::DateTwoDigitYear, QString::fromLatin1(text)).date(), date)
            << text;
    }
    for (const char* text : {"ВСЕГО", "Итого:", "итого по счёту", "", "  \t"}) {
        EXPECT_TRUE(holds(Condition::BlankOrTotal, QString::fromUtf8(text))) << text;
    }
    EXPECT_FALSE(holds(Condition::BlankOrTotal, " Итого"));
    EXPECT_FALSE(holds(Condition::Blank, "Итого"));
}

// The client-bank text: one row per payment-order section, its values as the file gives them.
TEST_F(Readers, ClientBankText) {
    cls_import_txt reader(*db, session->oadm, answers);
    reader.set_struct_template();
    const QString longPurpose = QString(400, u'ж');
    auto read = [&](const QString& text) {
        const QString cursor = reader.read_file(file(QStringLiteral("kl_to_1c.txt"),
                                                     codepage::toCp1251Replacing(text)));
        EXPECT_FALSE(cursor.isEmpty());
        return cursor;
    };
    const QString head = QStringLiteral(
        "1CClientBankExchange\r\nВерсияФормата=1.02\r\nКодировка=Windows\r\n"
        "СекцияРасчСчет\r\nРасчСчет=40102810945370000039\r\nКонецРасчСчет\r\n");
    const QString cursor = read(
        head +
        QStringLiteral(
            "СекцияДокумент=Платежное поручение\r\nНомер= 17\r\nДата=05.03.2021\r\n"
            "Сумма=15.5\r\nПлательщикИНН=4824000001\r\nНазначениеПлатежа=Оплата по счёту "
            "№ 5 = аванс\r\nНеизвестныйКлюч=что-то\r\nДатаПоступило=2021-03-05\r\n"
            "КонецДокумента\r\n"
            // Another kind of document: passed over though its keys are the template's.
            "СекцияДокумент=Платежное требование\r\nНомер=99\r\nСумма=1\r\nКонецДокумента\r\n"
            "СекцияДокумент=Платежное поручение\r\nНомер=18\r\nСумма=15,5\r\n"
            "НазначениеПлатежа=") +
        longPurpose +
        QStringLiteral("\r\nКонецДокумента \r\nПолучательИНН=7700000001\r\n"
                       // The end line above has a blank: the order goes on, and the next
                       // section line ends it without its end line.
                       "СекцияДокумент=Платежное поручение\r\nНомер=19\r\nСумма=1\r\n"
                       "Сумма=2,25\r\n"
                       "КонецФайла\r\n"
                       "СекцияДокумент=Платежное поручение\r\nНомер=20\r\nКонецДокумента\r\n"));
    const auto rows = rowsOf(*db, cursor);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(value(cursor, 0, "numdok"), " 17");
    EXPECT_EQ(value(cursor, 0, "datecreate"), "2021-03-05");
    EXPECT_EQ(value(cursor, 0, "datdok"), "");
    EXPECT_EQ(value(cursor, 0, "d_sum").toDouble(), 15.5);
    EXPECT_EQ(value(cursor, 0, "naznplat"), "Оплата по счёту № 5 = аванс");
    EXPECT_EQ(value(cursor, 1, "numdok"), "18");
    EXPECT_EQ(value(cursor, 1, "d_sum").toDouble(), 15.5);
    EXPECT_EQ(value(cursor, 1, "naznplat"), longPurpose.left(254));
    EXPECT_EQ(value(cursor, 1, "pol_inn"), "7700000001");
    // A later line of a key replaces the earlier; the order before the stop line is kept.
    EXPECT_EQ(value(cursor, 2, "numdok"), "19");
    EXPECT_EQ(value(cursor, 2, "d_sum").toDouble(), 2.25);

    // No section line, and orders only after the stop line: no rows.
    EXPECT_TRUE(rowsOf(*db, read(head + QStringLiteral("Номер=1\r\nСумма=5\r\n"))).empty());
    EXPECT_TRUE(rowsOf(*db, read(head + QStringLiteral(
                                            "КонецФайла\r\nСекцияДокумент=Платежное поручение\r\n"
                                            "Номер=1\r\nКонецДокумента\r\n")))
                    .empty());
    // The last order without its end line, at the end of the file without its end line: the
    // file was cut short, and is refused (see ClientBankFilesThatCannotBeRead).
    answers.expect(QStringLiteral("файл обрезан: документ, начатый в строке 7, не закончен"));
    EXPECT_EQ(reader.read_file(file(QStringLiteral("kl_to_1c.txt"),
                                    codepage::toCp1251Replacing(
                                        head + QStringLiteral("СекцияДокумент=Платежное "
                                                              "поручение\nНомер=7\nСумма=3")))),
              "");
    EXPECT_TRUE(answers.finished());
    // Lines ended with CR alone, as older programs write them: read as lines, where the file
    // was once one line and gave no order.
    const QString orders =
        read(QString(head + QStringLiteral("СекцияДокумент=Платежное поручение\r\nНомер=7\r\n"
                                           "Сумма=3\r\nКонецДокумента\r\nКонецФайла\r\n"))
                 .replace(QStringLiteral("\r\n"), QStringLiteral("\r")));
    ASSERT_EQ(rowsOf(*db, orders).size(), 1u);
    EXPECT_EQ(value(orders, 0, "numdok"), "7");
    EXPECT_EQ(value(orders, 0, "d_sum").toDouble(), 3.0);
}

// An order whose end line is missing ends where the next section begins, of whatever kind: read
// on, the number and the sum of a payment request standing after it were stored as the order's.
TEST_F(Readers, AnOrderWithoutItsEndLineEndsAtTheNextSection) {
    cls_import_txt reader(*db, session->oadm, answers);
    reader.set_struct_template();
    const QString cursor = reader.read_file(file(
        QStringLiteral("open.txt"),
        codepage::toCp1251Replacing(
            QStringLiteral("1CClientBankExchange\r\n"
                           "СекцияДокумент=Платежное поручение\r\nНомер=1\r\nСумма=10\r\n"
                           "СекцияДокумент=Платежное требование\r\nНомер=99\r\nСумма=1\r\n"
                           "ДатаПоступило=05.03.2021\r\nКонецДокумента\r\n"
                           "СекцияДокумент=Платежное поручение\r\nНомер=2\r\nСумма=20\r\n"
                           "СекцияДокумент=Платежное требование\r\nНомер=98\r\nКонецФайла\r\n"))));
    ASSERT_FALSE(cursor.isEmpty());
    const auto rows = rowsOf(*db, cursor);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(value(cursor, 0, "numdok"), "1");
    EXPECT_EQ(value(cursor, 0, "d_sum").toDouble(), 10.0);
    EXPECT_EQ(value(cursor, 0, "datdok"), "");
    EXPECT_EQ(value(cursor, 1, "numdok"), "2");
    EXPECT_EQ(value(cursor, 1, "d_sum").toDouble(), 20.0);
}

TEST_F(Readers, ClientBankFilesThatCannotBeRead) {
    cls_import_txt reader(*db, session->oadm, answers);
    reader.set_struct_template();
    // Missing: named in the message, the cursor without rows.
    answers.expect(QStringLiteral("нет_такого.txt"));
    const QString missing = reader.read_file(folder.path() + QStringLiteral("/нет_такого.txt"));
    ASSERT_FALSE(missing.isEmpty());
    EXPECT_TRUE(rowsOf(*db, missing).empty());
    // A file that may only be read is read.
    const QString path = file(QStringLiteral("ro.txt"),
                              codepage::toCp1251Replacing(QStringLiteral(
                                  "СекцияДокумент=Платежное поручение\r\nНомер=1\r\n"
                                  "КонецДокумента\r\n")));
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    EXPECT_EQ(rowsOf(*db, reader.read_file(path)).size(), 1u);
    EXPECT_TRUE(answers.finished());
    // Cut short inside an order, with or without the end of its last line: refused, naming
    // the file and where the order began, rather than the order kept with half its purpose.
    // An order left open at the file's end line is one order, as ever.
    const QString orders = QStringLiteral(
        "1CClientBankExchange\r\nСекцияДокумент=Платежное поручение\r\nНомер=1\r\n"
        "КонецДокумента\r\nСекцияДокумент=Платежное поручение\r\nНомер=2\r\nСумма=20\r\n"
        "НазначениеПлатежа=Опла");
    for (const QString& cut : {orders, orders + QStringLiteral("\r\n")}) {
        const QString at = file(QStringLiteral("cut.txt"), codepage::toCp1251(cut).bytes);
        answers.expect(QStringLiteral("Не удалось прочитать файл \"%1\": файл обрезан: документ, "
                                      "начатый в строке 5, не закончен")
                           .arg(at));
        EXPECT_EQ(reader.read_file(at), "");
        EXPECT_TRUE(answers.finished());
    }
    const QString ended =
        file(QStringLiteral("ended.txt"),
             codepage::toCp1251(orders + QStringLiteral("\r\nКонецФайла\r\n")).bytes);
    EXPECT_EQ(rowsOf(*db, reader.read_file(ended)).size(), 2u);
    // No template editor: it says so.
    answers.expect(QStringLiteral("iBank2"));
    reader.open_edit_struct_form();
    EXPECT_TRUE(answers.finished());
}

// An amount past what the reading keeps to the kopeck stops it with its error: read on, one of
// twenty digits would wrap round to a negative amount of some hundred thousand billions. The
// amounts just below the bound, and digits followed by letters, read as their conversion says.
TEST_F(Readers, AnAmountPastWhatItsColumnKeepsIsAnErrorNotAnotherAmount) {
    cls_import_txt reader(*db, session->oadm, answers);
    reader.set_struct_template();
    struct Case {
        const char* sum;
        const char* stored;  // empty: refused
    };
    const Case cases[] = {
        {"99999999999999999999", ""},
        {"92233720368547758,08", ""},
        {"-10000000000000", ""},
        {"9999999999999,99", "9999999999999.99"},
        {"-9999999999999.99", "-9999999999999.99"},
        {"12abc", "12"},
        // Leading zeros, however many, read as none: they once filled the digits read, and the
        // amount came out as 0.
        {"000000000000000000000000000000000000000000000000000000000000000000000015,5", "15.5"},
        {"-0000000000000000000000000000000000000000000000000000000000000000000000,5", "-0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        const QString path = file(
            QStringLiteral("sum.txt"),
            codepage::toCp1251Replacing(QStringLiteral("СекцияДокумент=Платежное поручение\r\n"
                                                       "Номер=1\r\nСумма=%1\r\nКонецДокумента\r\n")
                                            .arg(QString::fromLatin1(c.sum))));
        if (*c.stored == 0) {
            answers.expect(QStringLiteral("поле d_sum: число"));
            EXPECT_EQ(reader.read_file(path), "");
            ASSERT_TRUE(answers.finished());
            EXPECT_TRUE(answers.shown().back().text.contains("вне допустимых пределов"))
                << answers.shown().back().text.toStdString();
        } else {
            const QString cursor = reader.read_file(path);
            ASSERT_FALSE(cursor.isEmpty());
            EXPECT_EQ(value(cursor, 0, "d_sum"), QString::fromLatin1(c.stored));
        }
    }
}

// An amount written with more decimals than kopecks is rounded once, half away from zero, as
// its digits are written: read through its double, 0,145 came out as 0.14 and 1,005 as 1.00.
TEST_F(Readers, AnAmountOfHalfAKopeckRoundsAwayFromZero) {
    cls_import_txt reader(*db, session->oadm, answers);
    reader.set_struct_template();
    const std::pair<const char*, const char*> cases[] = {
        {"0,145", "0.15"}, {"0.285", "0.29"}, {"1,005", "1.01"},         {"-1,005", "-1.01"},
        {"2,135", "2.14"}, {"2,675", "2.68"}, {"1 234,5649", "1234.56"},
    };
    for (const auto& [sum, stored] : cases) {
        SCOPED_TRACE(sum);
        const QString path = file(
            QStringLiteral("sum.txt"),
            codepage::toCp1251Replacing(QStringLiteral("СекцияДокумент=Платежное поручение\r\n"
                                                       "Номер=1\r\nСумма=%1\r\nКонецДокумента\r\n")
                                            .arg(QString::fromUtf8(sum))));
        const QString cursor = reader.read_file(path);
        ASSERT_FALSE(cursor.isEmpty());
        EXPECT_EQ(value(cursor, 0, "d_sum"), QString::fromLatin1(stored));
    }
}

// A workbook of ours with the cells given as (row, column, value).
QString workbook(const QString& path, const std::vector<std::tuple<int, int, xlsx::CellValue>>& cells) {
    auto book = xlsx::Workbook::create();
    xlsx::Sheet sheet = book->sheet(1);
    for (const auto& [r, c, v] : cells) {
        sheet.setValue(r, c, v);
    }
    QString error;
    EXPECT_TRUE(book->save(path, &error)) << error.toStdString();
    return path;
}

TEST_F(Readers, BankClientRegistryAndStatementSheets) {
    cls_import_xls reader(*db, session->oadm, answers);
    reader.set_struct_template();
    std::vector<std::tuple<int, int, xlsx::CellValue>> cells = {
        {5, 1, QStringLiteral("Дата")},
        {6, 1, QStringLiteral("05.03.2021")}, {6, 2, QStringLiteral("12")},
        {6, 3, QStringLiteral("1500,50")},   {6, 6, QStringLiteral("ООО Ромашка")},
        {6, 14, QStringLiteral("03456Ц78901")}, {6, 19, QStringLiteral("Оплата")},
        {7, 1, QDate(2021, 3, 6)},           {7, 2, 13.0}, {7, 3, 200.25},
        {8, 1, QStringLiteral(" Итого")},    {8, 3, 1.0},
        {9, 1, QStringLiteral("Итого:")},    {9, 3, 1700.75},
        {10, 1, QStringLiteral("05.03.2021")}, {10, 3, 5.0},
    };
    const QString path = workbook(folder.path() + QStringLiteral("/ibank.xlsx"), cells);
    const QString cursor = reader.read_file(path);
    ASSERT_EQ(rowsOf(*db, cursor).size(), 3u);
    EXPECT_EQ(value(cursor, 0, "datdok"), "2021-03-05");
    EXPECT_EQ(value(cursor, 0, "d_sum").toDouble(), 1500.5);
    EXPECT_EQ(value(cursor, 0, "ls_xls"), "03456Ц78901");
    EXPECT_EQ(value(cursor, 1, "datdok"), "2021-03-06");  // a date cell
    EXPECT_EQ(value(cursor, 1, "numdok"), "13");
    EXPECT_EQ(value(cursor, 1, "d_sum").toDouble(), 200.25);
    // " Итого" with its blank is no total: a row with no date.
    EXPECT_EQ(value(cursor, 2, "datdok"), "");
    // ВСЕГО ends it too; an empty A6 gives no rows at all.
    std::get<2>(cells[9]) = QStringLiteral("ВСЕГО");
    EXPECT_EQ(rowsOf(*db, reader.read_file(workbook(folder.path() + "/b.xlsx", cells))).size(), 3u);
    cells.erase(cells.begin() + 1);
    EXPECT_TRUE(rowsOf(*db, reader.read_file(workbook(folder.path() + "/c.xlsx", cells))).empty());

    // The statement from AM2: a blank date passed over, the rows after it read.
    reader.set_struct_template(QStringLiteral("Сбербанк"), 5, 5);
    const int b = 38;  // block column n is sheet column 38 + n
    const QString statement = workbook(
        folder.path() + QStringLiteral("/sber.xlsx"),
        {{2, b + 5, QStringLiteral("05.03.21")}, {2, b + 21, QStringLiteral("1")},
         {2, b + 38, QStringLiteral("10,5")},   {2, b + 12, QStringLiteral("07511302995050000130")},
         {3, b + 21, QStringLiteral("2")},
         {4, b + 5, QDate(2021, 3, 7)},         {4, b + 39, 3.0}});
    const QString s = reader.read_file(statement);
    ASSERT_EQ(rowsOf(*db, s).size(), 2u);
    EXPECT_EQ(value(s, 0, "datdok"), "2021-03-05");
    EXPECT_EQ(value(s, 0, "sum_d").toDouble(), 10.5);
    EXPECT_EQ(value(s, 0, "kbk"), "07511302995050000130");
    EXPECT_EQ(value(s, 1, "datdok"), "2021-03-07");
    EXPECT_EQ(value(s, 1, "sum_k").toDouble(), 3.0);

    // The same registry as LibreOffice saves it in the older format.
    const QString out = folder.path() + QStringLiteral("/xls");
    ASSERT_TRUE(QDir().mkpath(out));
    const test::OtherProgram run = test::convertWithOffice(
        path, QStringLiteral("xls"), out, folder.path() + QStringLiteral("/profile"));
    if (run.verdict != test::OtherProgram::Verdict::Accepted) {
        GTEST_SKIP() << "LibreOffice did not convert the workbook: " << run.text.toStdString();
    }
    reader.set_struct_template();
    const QString again = reader.read_file(out + QStringLiteral("/ibank.xls"));
    ASSERT_EQ(rowsOf(*db, again).size(), 3u);
    EXPECT_EQ(value(again, 1, "datdok"), "2021-03-06");
    EXPECT_EQ(value(again, 1, "d_sum").toDouble(), 200.25);
    // And as it saves it in the newer format, which says of each number cell that it is one:
    // its date cell once read as no date, and the registry ended there.
    const QString saved = folder.path() + QStringLiteral("/xlsx");
    ASSERT_TRUE(QDir().mkpath(saved));
    const test::OtherProgram resaved =
        test::convertWithOffice(path, QStringLiteral("xlsx:Calc MS Excel 2007 XML"), saved,
                                folder.path() + QStringLiteral("/profile"));
    if (resaved.verdict != test::OtherProgram::Verdict::Accepted) {
        GTEST_SKIP() << "LibreOffice did not convert the workbook: " << resaved.text.toStdString();
    }
    const QString newer = reader.read_file(saved + QStringLiteral("/ibank.xlsx"));
    ASSERT_EQ(rowsOf(*db, newer).size(), 3u);
    EXPECT_EQ(value(newer, 0, "datdok"), "2021-03-05");
    EXPECT_EQ(value(newer, 1, "datdok"), "2021-03-06");
    EXPECT_EQ(value(newer, 1, "d_sum").toDouble(), 200.25);
}

// A number cell is the amount the spreadsheet shows: a formula's product held as
// 0.22499999999999998 shows as 0,23, and was read as 0.22; its text cell alike.
TEST_F(Readers, ASheetsAmountIsTheOneItShows) {
    cls_import_xls reader(*db, session->oadm, answers);
    reader.set_struct_template();
    const double product = 0.75 * 0.3;
    ASSERT_LT(product, 0.225);              // the fault needs the double below the half
    const double large = 1234567.15 * 0.3;  // 370370.14499999996
    const QString path = workbook(folder.path() + QStringLiteral("/halves.xlsx"),
                                  {{5, 1, QStringLiteral("Дата")},
                                   {6, 1, QStringLiteral("05.03.2021")},
                                   {6, 3, product},
                                   {7, 1, QStringLiteral("05.03.2021")},
                                   {7, 3, QStringLiteral("0,225")},
                                   {8, 1, QStringLiteral("05.03.2021")},
                                   {8, 3, large},
                                   {9, 1, QStringLiteral("05.03.2021")},
                                   {9, 3, -product},
                                   {10, 1, QStringLiteral("05.03.2021")},
                                   {10, 3, 200.25}});
    const QString cursor = reader.read_file(path);
    ASSERT_EQ(rowsOf(*db, cursor).size(), 5u);
    EXPECT_EQ(value(cursor, 0, "d_sum"), "0.23");
    EXPECT_EQ(value(cursor, 1, "d_sum"), "0.23");
    EXPECT_EQ(value(cursor, 2, "d_sum"), "370370.15");
    EXPECT_EQ(value(cursor, 3, "d_sum"), "-0.23");
    EXPECT_EQ(value(cursor, 4, "d_sum"), "200.25");
}

// A date cell of a statement is its own date, whichever century: read back through its text of
// two year digits, a date of 1999 came out as one of 2099.
TEST_F(Readers, AStatementsDateCellKeepsItsCentury) {
    cls_import_xls reader(*db, session->oadm, answers);
    reader.set_struct_template(QStringLiteral("Сбербанк"));
    const int b = 38;  // block column n is sheet column 38 + n
    const QString cursor =
        reader.read_file(workbook(folder.path() + QStringLiteral("/sber.xlsx"),
                                  {{2, b + 5, QDate(1999, 12, 31)},
                                   {2, b + 21, QStringLiteral("1")},
                                   {3, b + 5, QDate(2101, 1, 2)},
                                   {3, b + 21, QStringLiteral("2")},
                                   {4, b + 5, QStringLiteral("05.03.21")},
                                   {4, b + 21, QStringLiteral("3")},
                                   // A date with its time.
                                   {5, b + 5, QDateTime(QDate(1998, 7, 1), QTime(10, 30))},
                                   {5, b + 21, QStringLiteral("4")}}));
    ASSERT_EQ(rowsOf(*db, cursor).size(), 4u);
    EXPECT_EQ(value(cursor, 0, "datdok"), "1999-12-31");
    EXPECT_EQ(value(cursor, 1, "datdok"), "2101-01-02");
    EXPECT_EQ(value(cursor, 2, "datdok"), "2021-03-05");
    EXPECT_EQ(value(cursor, 3, "datdok"), "1998-07-01");
}

// The sheet read is the one shown when the workbook was saved, not always its first.
TEST_F(Readers, TheActiveSheetIsRead) {
    cls_import_xls reader(*db, session->oadm, answers);
    reader.set_struct_template();
    auto book = xlsx::Workbook::create();
    book->sheet(1).setValue(6, 1, QStringLiteral("01.01.2021"));
    book->sheet(1).setValue(6, 2, QStringLiteral("первый"));
    const int second = book->copySheet(1, 1);
    book->sheet(second).setValue(6, 2, QStringLiteral("второй"));
    book->sheet(second).setValue(7, 1, QStringLiteral("02.01.2021"));
    QString error;
    const QString both = folder.path() + QStringLiteral("/two.xlsx");
    book->selectSheet(second);
    ASSERT_TRUE(book->save(both, &error)) << error.toStdString();
    const QString cursor = reader.read_file(both);
    ASSERT_EQ(rowsOf(*db, cursor).size(), 2u);
    EXPECT_EQ(value(cursor, 0, "numdok"), "второй");
    // Saved with the first shown, the first.
    book->selectSheet(1);
    ASSERT_TRUE(book->save(both, &error)) << error.toStdString();
    const QString first = reader.read_file(both);
    ASSERT_EQ(rowsOf(*db, first).size(), 1u);
    EXPECT_EQ(value(first, 0, "numdok"), "первый");
}

TEST_F(Readers, WebPlanAndACallersTemplate) {
    cls_import_xls reader(*db, session->oadm, answers);
    reader.set_struct_template(QStringLiteral("ВебИсполнениеПлан"));
    ASSERT_EQ(reader.structure().rows().size(), 50u);
    std::vector<std::tuple<int, int, xlsx::CellValue>> cells;
    for (int c = 1; c <= 51; ++c) {
        cells.emplace_back(14, c + 1, QStringLiteral("%1").arg(c));
    }
    std::get<2>(cells[17]) = QStringLiteral("12,5");  // block column 18, the year's increase
    std::get<2>(cells[18]) = QStringLiteral("12.5");
    cells.emplace_back(15, 2, QStringLiteral("Итого"));
    const QString plan = reader.read_file(workbook(folder.path() + "/plan.xlsx", cells));
    ASSERT_EQ(rowsOf(*db, plan).size(), 1u);
    EXPECT_EQ(value(plan, 0, "kodsubsidy"), "10");
    EXPECT_EQ(value(plan, 0, "typebd"), "16");
    EXPECT_EQ(value(plan, 0, "uv_year1").toDouble(), 12.5);
    EXPECT_EQ(value(plan, 0, "uv_sum1").toDouble(), 12.5);
    EXPECT_EQ(value(plan, 0, "um_month12").toDouble(), 51);
    EXPECT_EQ(reader.structure().rows()[16].field, "uv_year1");
    EXPECT_EQ(reader.structure().rows()[16].key, "18");  // column 17 is not read

    // A caller's template from A1 (start column 0, no row); a text of 300 characters in a
    // column of 254.
    TemplateRow name;
    name.key = QStringLiteral("1");
    name.field = QStringLiteral("name");
    name.type = FieldType::text(254);
    reader.set_struct_template({name}, 0);
    const QString text = reader.read_file(
        workbook(folder.path() + "/own.xlsx", {{1, 1, QString(300, u'я')}, {2, 1, QStringLiteral("б")}}));
    ASSERT_EQ(rowsOf(*db, text).size(), 2u);
    EXPECT_EQ(value(text, 0, "name"), QString(254, u'я'));
    EXPECT_TRUE(reader.read_file_webispol(QStringLiteral("any")));
}

TEST_F(Readers, CashPlanTables) {
    cls_import_xls reader(*db, session->oadm, answers);
    auto col = [](int n, const char* field, FieldType type, Conversion c = Conversion::None) {
        TemplateRow r;
        r.key = n > 0 ? QString::number(n) : QString();
        r.field = QString::fromLatin1(field);
        r.type = type;
        r.conversion = c;
        return r;
    };
    std::vector<TemplateRow> rows = {
        col(1, "kod", FieldType::text(20)),
        col(3, "summa", FieldType::number(), Conversion::NumberPointOrComma),
        col(0, "prim1", FieldType::text(254)),
        col(0, "data", FieldType::date()),
        col(0, "dok", FieldType::text(5)),
    };
    rows[0].end = Condition::BlankOrTotal;
    reader.set_struct_template(rows);
    const QString path = workbook(
        folder.path() + QStringLiteral("/kassplan.xlsx"),
        {{3, 2, QStringLiteral("Кассовый план № 12 от")},
         {4, 2, QStringLiteral(" на март ")},
         {5, 2, QStringLiteral("Бюджетная классификация")},
         // The first table three rows below its heading, before any date.
         {8, 1, QStringLiteral("0701")}, {8, 3, QStringLiteral("100,5")},
         {9, 1, QStringLiteral("0702")}, {9, 3, 200.0},
         {12, 32, QStringLiteral(" Дата ")}, {12, 34, QStringLiteral("01.03.2024")},
         {14, 2, QStringLiteral("бюджетная классификация")},
         {17, 1, QStringLiteral("0801")}, {17, 3, QStringLiteral("5")},
         {18, 1, QStringLiteral("Итого")}});
    const QString cursor = reader.read_file_kassplan(path);
    ASSERT_EQ(rowsOf(*db, cursor).size(), 3u);
    EXPECT_EQ(value(cursor, 0, "prim1"), " № 12 от на март");
    EXPECT_EQ(value(cursor, 0, "data"), "");
    EXPECT_EQ(value(cursor, 0, "dok"), "1");
    EXPECT_EQ(value(cursor, 1, "summa").toDouble(), 200.0);
    EXPECT_EQ(value(cursor, 2, "kod"), "0801");
    EXPECT_EQ(value(cursor, 2, "data"), "2024-03-01");
    EXPECT_EQ(value(cursor, 2, "dok"), "2");

    // No heading within rows 2 to 51: no rows.
    EXPECT_TRUE(rowsOf(*db, reader.read_file_kassplan(workbook(
                                folder.path() + "/none.xlsx",
                                {{60, 2, QStringLiteral("бюджетная")}, {63, 1, QStringLiteral("1")}})))
                    .empty());
    // A template without the three columns: the error's message, no cursor.
    reader.set_struct_template({rows[0], rows[1]});
    answers.expect(QStringLiteral("error №"));
    EXPECT_EQ(reader.read_file_kassplan(path), "");
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::treasury
