/*
 * Checks the fee reports from database to printed page: SQL rows go into the test database, a
 * print function turns them into an OrderPrint, and that is written into a workbook template,
 * converted to CSV by LibreOffice and compared cell by cell. values() supplies the period, group
 * and signatures, read() does the export and conversion, and the row helpers pick out the lines to
 * compare. When the converter gives no verdict, read() returns no rows and sets skipped, so a test
 * has to look at skipped after its first read. Where exact sums, name order or computed texts
 * matter, tests look at the OrderPrint itself.
 */
#include "parentalfees/reports/balance_lists.h"
#include "parentalfees/reports/report_print.h"
#include "parentalfees/reports/statements.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "report_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using namespace parentalfees::reports;

// The memorial orders written into their templates and read back by LibreOffice.
class ReportPrint : public ReportFixture {
protected:
    // The order counts: the base SetUp comes first because the insert needs its database, and
    // FillValues comes after the insert so that oorg is filled with organisation 5 already stored.
    // A test that changes konfigb later has to call FillValues again.
    void SetUp() override {
        ReportFixture::SetUp();
        // Switched off before a test can export anything, so that a written workbook is not opened
        // on the desktop, and the record of shown files starts empty.
        desktop::setShowingEnabled(false);
        desktop::clearShown();
        ASSERT_TRUE(
            db->exec(u"INSERT INTO konfigb (c_tab, organfull, dolg, rukfio, glavfio) VALUES "
                     u"(5, 'Детский сад', 'Заведующая', 'Орлова А.А.', 'Синицына В.В.')"));
        ASSERT_TRUE(oorg.FillValues());
        // path() drops the last component, so with no trailing slash in TEMPLATES_DIR the
        // templates root is its parent directory.
        place.templates = QFileInfo(QStringLiteral(TEMPLATES_DIR)).path();
        place.output = program.file("out");
        // The export needs an existing directory, and mkpath also succeeds when it is already
        // there.
        QDir().mkpath(place.output);
    }

    // The chooser's values for March with the signatures, zeros empty unless asked.
    PrintValues values(long long group = 1, bool zerosEmpty = true) {
        // Both ends of the period belong to it: the first and the last day of March. Tests that
        // need another month, child or organisation list overwrite single fields of the returned
        // copy.
        PrintValues v;
        v.dDate = march;
        v.dDateFn = marchEnd;
        v.group = group;
        // The flag works by leaving out: true leaves zero amounts blank, false prints them as
        // 0.00.
        v.bEnableNull = zerosEmpty;
        v.cNameRuk = QStringLiteral("Заведующая Орлова А.А.");
        v.cNameGlBuh = QStringLiteral("гл.бухгалтер Синицына В.В.");
        return v;
    }

    // Reports are numbered from 1 here while feeReports() is indexed from 0, so number 1 takes
    // element 0. The number has to name one of the memorial orders, since the report goes to
    // memorialPrint for organisation 5.
    std::vector<QStringList> printed(int number, const PrintValues& v) {
        const FeeReport& r = feeReports()[number - 1];
        return read(memorialPrint(*db, oorg, 5, r, v), v);
    }
    // Exports the print and returns the rows of its first sheet as LibreOffice displays them, so
    // amounts arrive as formatted text such as "1,000.00". Pass the same values the print was
    // built from: the date and the zero flag are applied only at export.
    std::vector<QStringList> read(const OrderPrint& p, const PrintValues& v) {
        QString file;
        // EXPECT is used because a gtest ASSERT returns without a value and so cannot stand in a
        // function that returns rows.
        EXPECT_TRUE(exportPrint(*db, p, v.dDate, v.bEnableNull, place, &file))
            << p.templateName.toStdString();
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        const QString office = program.file("office");
        QDir().mkpath(office);
        // The filter options ask for a comma (44) between fields, a double quote (34) around text
        // and UTF-8 (76), which the fromUtf8 call below relies on. The office program gets a
        // profile of its own under the test's directory, apart from the user's settings.
        const auto lo = convertWithOffice(file, "csv:Text - txt - csv (StarCalc):44,34,76", office,
                                          program.file("profile"));
        // No verdict means the conversion could not be judged, which is different from a workbook
        // that was refused. The reason is kept for GTEST_SKIP, and the empty result must not be
        // compared with anything.
        if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
            skipped = lo.text;
            return {};
        }
        EXPECT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        // The converter names the CSV after the workbook. completeBaseName cuts only the last
        // suffix, so a file name with further dots in it is still found.
        return officeCsvRows(QString::fromUtf8(
            readFile(QDir(office).filePath(QFileInfo(file).completeBaseName() + ".csv"))));
    }

    // Returns the first row whose first cell equals the text exactly, or an empty list. Calling
    // mid() or value() on that empty list is harmless and gives empty results, so a missing row
    // shows up as a failed comparison and not as a crash.
    static QStringList rowWith(const std::vector<QStringList>& rows, const QString& first) {
        for (const QStringList& r : rows) {
            if (!r.isEmpty() && r[0] == first) {
                return r;
            }
        }
        return {};
    }
    // For prints where the name is not in the first column, such as those that open with a row
    // number or an organisation. The cell has to match in full, and the first such row wins.
    static QStringList rowHolding(const std::vector<QStringList>& rows, const QString& cell) {
        for (const QStringList& r : rows) {
            if (r.contains(cell)) {
                return r;
            }
        }
        return {};
    }
    // Unlike the two row helpers this matches part of a cell, which suits headings and signatures
    // where the template adds text around the value.
    static bool anyCell(const std::vector<QStringList>& rows, const QString& text) {
        for (const QStringList& r : rows) {
            for (const QString& c : r) {
                if (c.contains(text)) {
                    return true;
                }
            }
        }
        return false;
    }
    // Joins the rows into one text for failure messages, with a bar between cells so that empty
    // ones remain visible.
    static std::string dump(const std::vector<QStringList>& rows) {
        QStringList lines;
        for (const QStringList& r : rows) {
            lines << r.join(u'|');
        }
        return lines.join(u'\n').toStdString();
    }

    OutputPlace place;
    // Set by read() and empty otherwise. gtest builds a new fixture for each test, so one test's
    // reason does not carry over into the next.
    QString skipped;
};

TEST_F(ReportPrint, TheOrderOfTheGroups) {
    const auto rows = printed(1, values());
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    const QStringList b = rowWith(rows, "Берёзка");
    ASSERT_FALSE(b.isEmpty()) << dump(rows);
    // The last three cells are the opening debit, credit and net: 200.00 owed by one side and
    // 200.00 by the other leave 0, which is blank because values() leaves zeros empty.
    EXPECT_EQ(b.mid(0, 7), QStringList({"Берёзка", "Пятидневка", "2140 (Месячная)", "2", "200.00",
                                        "200.00", ""}))
        << dump(rows) << "a zero net prints empty";
    const QStringList r = rowWith(rows, "Ромашка");
    // After the count of 4 come opening debit, credit and net, then accrued, paid and the closing
    // three: 950.00 + 1,000.00 - 400.00 = 1,550.00. The credits are zero and therefore blank.
    EXPECT_EQ(r.mid(3, 9), QStringList({"4", "950.00", "", "950.00", "1,000.00", "400.00",
                                        "1,550.00", "", "1,550.00"}))
        << dump(rows);
    const QStringList total = rowWith(rows, "Итого");
    // Debits and credits are added separately and not netted between groups: 950.00 + 200.00 =
    // 1,150.00 debit, against the 200.00 credit of the other group.
    EXPECT_EQ(total.mid(4, 2), QStringList({"1,150.00", "200.00"})) << dump(rows);
    EXPECT_TRUE(anyCell(rows, "март 2024")) << dump(rows);
    EXPECT_TRUE(anyCell(rows, "Детский сад")) << dump(rows);
    EXPECT_TRUE(anyCell(rows, "Руководитель: Заведующая Орлова А.А.")) << dump(rows);
    EXPECT_TRUE(anyCell(rows, "гл.бухгалтер Синицына В.В.")) << dump(rows);
    // A "<TEXT" left in a cell would mean that a slot of the template was not replaced.
    EXPECT_FALSE(anyCell(rows, "<TEXT")) << dump(rows);
}

TEST_F(ReportPrint, TheChildrenOfTheGroupWithZerosShown) {
    // Passing false for zerosEmpty makes the same kind of order print 0.00 where the previous test
    // expects blanks.
    const auto rows = printed(2, values(2, false));
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    EXPECT_TRUE(anyCell(rows, "Группа: Берёзка")) << dump(rows);
    // A credit has its own column as a positive amount and makes the net negative: 0.00 - 200.00 =
    // -200.00. With nothing accrued or paid in March the closing three repeat the opening three.
    EXPECT_EQ(
        rowWith(rows, "Васильев Олег").mid(1),
        QStringList({"0.00", "200.00", "-200.00", "0.00", "0.00", "0.00", "200.00", "-200.00"}))
        << dump(rows);
}

TEST_F(ReportPrint, TheOrdersWithDays) {
    const auto groups = printed(3, values());
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    EXPECT_EQ(rowWith(groups, "Ромашка").mid(3, 4), QStringList({"2", "950.00", "", "20"}))
        << dump(groups);
    const auto children = printed(4, values(1));
    // The columns are opening debit and credit, days, accrued, paid, then closing debit and
    // credit: 700.00 + 1,000.00 - 400.00 = 1,300.00.
    EXPECT_EQ(rowWith(children, "Андреев Иван Петрович").mid(1),
              QStringList({"700.00", "", "20", "1,000.00", "400.00", "1,300.00", ""}))
        << dump(children);
    // An unknown group: the slot stays empty and so does the table.
    const auto none = printed(4, values(99));
    // Looks for a child of group 1, who would appear here if an unknown group were treated as no
    // filter.
    EXPECT_FALSE(anyCell(none, "Андреев")) << dump(none);
}

TEST_F(ReportPrint, TheTownOrder) {
    // The town order has its own print function and does not go through printed(), so it is handed
    // to read() directly.
    const auto rows = read(townPrint(*db, oorg, 5, values()), values());
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    EXPECT_TRUE(anyCell(rows, "Группа Ромашка, График: Пятидневка, Норма: 95,50 (Дневная)"))
        << dump(rows);
    // Without this flag the test would pass when the child's row is missing, because the
    // comparison in the loop would not run at all.
    bool found = false;
    for (const QStringList& r : rows) {
        // The name is in the second column here. value() copes with shorter rows, such as
        // headings, where indexing would run out of range.
        if (r.value(1) == "Андреев Иван Петрович") {
            found = true;
            // The row spells its sides out in words: a debit of 700.00, then 1,000.00 accrued for
            // 20 days of month 3, then 400.00 received, which leaves a debit of 1,300.00.
            EXPECT_EQ(r.mid(3, 13), QStringList({"100 %", "Дебет", "700.00", "20 /", "3", "2024",
                                                 "Расход", "1,000.00", "10.03.2024", "Приход",
                                                 "400.00", "Дебет", "1,300.00"}))
                << dump(rows);
        }
    }
    EXPECT_TRUE(found) << dump(rows);
    EXPECT_TRUE(anyCell(rows, "ВСЕГО")) << dump(rows);
    EXPECT_TRUE(anyCell(rows, "Руководитель: Заведующая Орлова А.А.")) << dump(rows);
}

TEST_F(ReportPrint, TheQuarterlyCompensation) {
    // Made in January of the next working year, for a month of the quarter before.
    date.SetCurDate(QDate(2025, 1, 20));
    // Follows SetCurDate, so that the working date passed to the print is the one just chosen.
    date.SetDate();
    PrintValues v = values();
    v.dDate = QDate(2024, 2, 1);
    // February lies in the middle of its quarter, yet the table has to run from January to March:
    // the date only selects the quarter, it does not start it.
    const auto rows = read(compensationPrint(*db, oorg, date, 5, v), v);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    const QStringList head = rowWith(rows, "Фамилия, имя, отчество ребёнка");
    EXPECT_EQ(head.mid(1), QStringList({"Январь", "Февраль", "Март", "Итого"})) << dump(rows);
    // A month without an amount is blank in a child's row, and 100.00 + 400.00 = 500.00.
    EXPECT_EQ(rowWith(rows, "Андреев Иван Петрович").mid(1),
              QStringList({"", "100.00", "400.00", "500.00"}))
        << dump(rows);
    // The totals are formulas of the template: their zero prints.
    EXPECT_EQ(rowWith(rows, "Итого").mid(1), QStringList({"0.00", "300.00", "400.00", "700.00"}))
        << dump(rows);
}

// The SQL gives child 1 a second benefit with a coefficient of 0.8, a parent whose name carries a
// trailing remark, and an insurance number, so that the columns depending on them have something
// to show.
TEST_F(ReportPrint, TheQuarterlyReportInBothLayouts) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (11, 'Восемьдесят', 0.8);
        UPDATE RP_Uchet SET ID_Lgota2 = 11 WHERE ID = 1;
        UPDATE RP_Deti SET NameRod = 'Андреева Ольга род.пл.', Num_Strah = '123-456' WHERE ID = 1;
    )"));
    PrintValues v = values();
    v.dDate = QDate(2024, 3, 1);
    v.sortOrder = 1;
    const FeeReport& all = feeReports()[6];
    // The last argument picks the layout: true for the new one, false for the old one read further
    // down. Everything else passed is the same, apart from dayPrice.
    const auto fresh = read(quarterlyPrint(*db, oorg, 5, all, v, true), v);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    // The latest tariff of all, dated after the quarter, as a month of 20 days.
    EXPECT_TRUE(anyCell(fresh, "- 31.03.2024г.")) << dump(fresh);
    EXPECT_TRUE(anyCell(fresh, "Установленная родительская плата в месяц")) << dump(fresh);
    // 0.2 is what remains of 1 after the coefficient 0.8, and 500.00 * 0.2 gives the 100.00 at the
    // end. The price is 20 days at 120.00 = 2,400.00. The remark after the parent's name is not
    // printed.
    EXPECT_EQ(rowHolding(fresh, "Андреев Иван Петрович"),
              QStringList({"1", "Андреева Ольга", "123-456", "Андреев Иван Петрович", "2,400.00",
                           "0.2", "35", "1,300.00", "500.00", "100.00"}))
        << dump(fresh);
    // The totals of the amounts read as the amounts of the rows do, kopecks and all.
    EXPECT_EQ(rowWith(fresh, "Итого").mid(6), QStringList({"35", "1,300.00", "500.00", "100.00"}))
        << dump(fresh);
    // Makes the price column show the daily 120.00 in place of the monthly 2,400.00.
    v.dayPrice = true;
    const auto old = read(quarterlyPrint(*db, oorg, 5, all, v, false), v);
    EXPECT_EQ(rowHolding(old, "Андреев Иван Петрович").mid(0, 4),
              QStringList({"1", "Андреева Ольга", "Андреев Иван Петрович", "120.00"}))
        << dump(old);
    // The old layout has no insurance number column, so the totals begin one cell earlier than in
    // the new one, while the amounts must be the same.
    EXPECT_EQ(rowWith(old, "Итого").mid(5), QStringList({"35", "1,300.00", "500.00", "100.00"}))
        << dump(old);
}

TEST_F(ReportPrint, TheQuarterlyBodyAsksForTheLayoutAndStoresTheSortOrder) {
    PrintValues v = values();
    v.sortOrder = 3;
    // The answer has to be queued before the body runs, since the question is asked in the middle
    // of it. finished() below then proves that the question really came up.
    answers.expect("Вывести новую версию отчёта ?", ui::kAnswerNo);
    EXPECT_TRUE(reportBodies(*db, ui, oorg, date, 5, place)(feeReports()[8], v));
    EXPECT_TRUE(answers.finished());
    // The sort order is kept as text in the parameter, hence "3" and not the number.
    EXPECT_EQ(oorg.GetParamAdmins(QStringLiteral("Квар_от")), "3");
    // The old layout's workbook was written.
    EXPECT_FALSE(QDir(place.output)
                     .entryList({QStringLiteral("*РП_Квартальный отчёт.xlsx")}, QDir::Files)
                     .isEmpty());
}

TEST_F(ReportPrint, TheStatementOfDebts) {
    ASSERT_TRUE(
        db->execScript(uR"(
        -- Credit 50 carried in, 300 accrued in March: 250 to pay on format line 1.
        INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES (30, 'Ахматова', 'Ада', '', 5);
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
            (30, '2024-01-10', '', 30, 1, 1);
        INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
            (1, 30, -1, 50, '2024-02-10');
        INSERT INTO RP_NachislList (ID, ID_Nachisl, ID_Dety, Kof, Summa, Day, Clock) VALUES
            (30, 3, 30, 1, 300, 10, 80);
    )"));
    const PrintValues v = values();
    const OrderPrint p = debtStatementPrint(*db, v);
    // The heading shows the tariff in whole units: 95.50, as the town order prints it for this
    // group, becomes 96.
    EXPECT_EQ(p.texts.at(1), "Ромашка 96 (Дневная)");
    // Days and hours over the whole group: 20 + 10 days, and 0 + 80 hours, from the two children
    // with an accrual in March.
    EXPECT_EQ(p.texts.at(2), "30 / 80");
    const auto rows = read(p, v);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    // After the name come the coefficient, the debit and credit carried in, days and hours, the
    // accrual and the sum to pay: 300.00 - 50.00 = 250.00.
    EXPECT_EQ(rowWith(rows, "Ахматова Ада").mid(1),
              QStringList({"1", "", "50.00", "10 / 80", "300.00", "250.00"}))
        << dump(rows);
    // 500 brought forward (a negative opening row), 300 accrued and 100 paid before March, 400
    // paid in March: 300 carried in.
    EXPECT_EQ(rowWith(rows, "Андреев Иван Петрович").mid(2, 5),
              QStringList({"300.00", "", "20 / 0", "1,000.00", "1,300.00"}))
        << dump(rows);
    // Gone in February: listed while owing, not when nothing is left.
    EXPECT_EQ(rowWith(rows, "Дмитриева Ольга").value(6), "150.00") << dump(rows);
    EXPECT_TRUE(rowWith(rows, "Григорьев Лев").isEmpty()) << dump(rows);
    // The transfer out dated the end takes the debt of 100 with it.
    EXPECT_EQ(rowWith(rows, "Егоров Пётр").mid(2, 5), QStringList({"", "", "0 / 0", "", ""}))
        << dump(rows);
}

// The children of the statement come in the order of names the whole program keeps, whatever
// the workstation's language: "Ё" before "А", a small letter after the capitals.
TEST_F(ReportPrint, TheStatementOfDebtsListsTheChildrenInTheProgramsOrderOfNames) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));  // as the program sets it
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES
            (30, 'Ёлкина', 'Ева', '', 5), (31, 'де Бур', 'Ян', '', 5);
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
            (30, '2024-01-10', '', 30, 1, 1), (31, '2024-01-10', '', 31, 1, 1);
        INSERT INTO RP_NachislList (ID, ID_Nachisl, ID_Dety, Kof, Summa, Day, Clock) VALUES
            (30, 3, 30, 1, 300, 10, 80), (31, 3, 31, 1, 300, 10, 80);
    )"));
    const OrderPrint p = debtStatementPrint(*db, values());
    QStringList names;
    for (const OrderRow& r : p.rows) {
        names << r.cells.at(0).text();
    }
    // This is the order of the character codes: "Ё" (U+0401) comes before "А" (U+0410), and the
    // small "д" (U+0434) after all the capitals used here. Sorting by the rules of the Russian
    // locale set above would place "де Бур" before "Дмитриева" and "Ёлкина" last.
    EXPECT_EQ(names, QStringList({"Ёлкина Ева", "Андреев Иван Петрович", "Дмитриева Ольга",
                                  "Егоров Пётр", "де Бур Ян"}));
}

TEST_F(ReportPrint, TheStatementOfDebtsAddsTheCoefficientsExactly) {
    // Two accruals of March at 0.1 and 0.2: added as doubles the cell would hold
    // 0.30000000000000004.
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES (30, 'Ахматова', 'Ада', '', 5);
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
            (30, '2024-01-10', '', 30, 1, 1);
        INSERT INTO RP_NachislList (ID, ID_Nachisl, ID_Dety, Kof, Summa, Day, Clock) VALUES
            (30, 3, 30, 0.1, 10, 1, 8), (31, 3, 30, 0.2, 20, 2, 16);
    )"));
    // The cell is taken from the print itself, because the display format of a workbook could
    // round the difference away.
    const OrderPrint p = debtStatementPrint(*db, values());
    const auto row = std::find_if(p.rows.begin(), p.rows.end(), [](const OrderRow& r) {
        return r.cells.at(0).text() == u"Ахматова Ада";
    });
    // An ASSERT, since the iterator is dereferenced next and must not be the end.
    ASSERT_NE(row, p.rows.end());
    const double kof = row->cells.at(1).real();
    // EXPECT_EQ on doubles allows no tolerance, which is the point of the test. The message prints
    // 17 digits because fewer would show 0.3 on both sides.
    EXPECT_EQ(kof, 0.3) << QString::number(kof, 'g', 17).toStdString();
    // Money counts in hundredths here: 10 + 20 = 30.00 is 3000 units.
    EXPECT_EQ(row->cells.at(5).money(), Money::fromUnits(3000));
}

TEST_F(ReportPrint, TheRosterAndThePaymentsAccepted) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная плата', 1);
        INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES (31, 'Новенький', 'Нил', '', 5);
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
            (31, '2024-03-10', '', 31, 1, 1);
        INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (4, 1, '2024-03-01');
        INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip) VALUES
            (4, 1, -1, 30, '2024-03-05', 'в'), (4, 6, -1, 20, '2024-03-06', 'с'),
            (4, 31, -1, 10, '2024-03-12', 'б');
    )"));
    const PrintValues v = values();
    // The roster takes children who are in the group for the whole period, which the joined and
    // gone children below check from both ends.
    const auto roster = read(rosterPrint(*db, v), v);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    EXPECT_TRUE(anyCell(roster, "Группа: Ромашка")) << dump(roster);
    EXPECT_EQ(rowWith(roster, "Андреев Иван Петрович").mid(1, 2),
              QStringList({"Полная плата", "1"}))
        << dump(roster);
    EXPECT_TRUE(rowWith(roster, "Новенький Нил").isEmpty()) << "joined on the 10th";
    EXPECT_FALSE(rowWith(roster, "Егоров Пётр").isEmpty()) << "leaves on the last day";
    EXPECT_TRUE(rowWith(roster, "Дмитриева Ольга").isEmpty()) << "gone in February";
    const auto paid = read(paymentsAcceptedPrint(*db, v), v);
    EXPECT_EQ(rowHolding(paid, "Андреев Иван Петрович"),
              QStringList({"1", "Андреев Иван Петрович", "05.03.2024", "30.00",
                           "Возврат родительской платы"}))
        << dump(paid);
    // The text in the last column follows from the type of the payment: "в" gives the refund, "с"
    // the write-off, and "б" leaves it blank.
    EXPECT_EQ(rowHolding(paid, "Егоров Пётр").value(4), "Списание по бюджету.") << dump(paid);
    EXPECT_EQ(rowHolding(paid, "Новенький Нил").value(4), "") << dump(paid);
    // Needed beside the check above, because a missing row would also give an empty fifth cell.
    // The number 3 shows that the row exists.
    EXPECT_EQ(rowHolding(paid, "Новенький Нил").value(0), "3") << dump(paid);
}

TEST_F(ReportPrint, TheTimesheet) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_GrafRab (ID, Name, Prazd, D_PN, D_VT, D_SR, D_CHT, D_PT) VALUES
            (2, 'Будни', 1, 10, 10, 10, 10, 10), (3, 'Будни без праздников', 0, 10, 10, 10, 10, 10);
        INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab, vospit) VALUES
            (10, 'Солнышко', 5, 2, 'Петрова Е.И.'), (11, 'Радуга', 5, 3, '');
        INSERT INTO RP_Tarif (ID, ID_Grup, Date, Summa, Tip) VALUES
            (10, 10, '2024-01-01', 100, 'д'), (11, 11, '2024-01-01', 100, 'д');
        -- Wednesday the 6th and Sunday the 10th of March; a working holiday on the 8th.
        INSERT INTO RP_Prazd (ID, Name, Date, Work) VALUES (1, 'Среда', '2023-03-06', 0),
            (2, 'Воскресенье', '2024-03-10', 0), (3, 'Рабочий', '2024-03-08', 1);
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
            (20, '2024-01-10', '', 2, 10, 1), (21, '2024-03-10', '', 3, 10, 1);
    )"));
    // One period of one group with the expected print: the number of days in the template's file
    // name, the weekday of the first day, the count of working days, the shaded columns and the
    // group's name. A mark is the day plus 3, so Saturday 2 March gives 5. Weekends come first and
    // holidays on working days after them, as the 9 for 6 March does. That holiday is stored under
    // 2023, so it is matched by day and month and not by year.
    struct Case {
        long long group;
        QDate start, end;
        const char* file;
        const char* weekday;
        const char* days;
        const char* marks;
        const char* group_name;
    } cases[] = {
        // Mon-Fri keeping holidays: the Wednesday holiday shaded and off the count, the Sunday
        // one nothing more.
        {10, march, marchEnd, "31", "Пт", "20", "5 6 12 13 19 20 26 27 33 34 9", "Солнышко"},
        {11, march, marchEnd, "31", "Пт", "21", "5 6 12 13 19 20 26 27 33 34", "Радуга"},
        {10, QDate(2024, 2, 1), QDate(2024, 2, 29), "29", "Чт", "21", "6 7 13 14 20 21 27 28",
         "Солнышко"},
        {10, QDate(2024, 6, 1), QDate(2024, 6, 30), "30", "Сб", "20", "4 5 11 12 18 19 25 26 32 33",
         "Солнышко"},
        // A period end on the 28th takes the template of 28 days.
        {10, march, QDate(2024, 3, 28), "28", "Пт", "19", "5 6 12 13 19 20 26 27 9", "Солнышко"},
        // No tariff in force: no group texts, every day a working day.
        {10, QDate(2023, 3, 1), QDate(2023, 3, 31), "31", "Ср", "31", "", ""},
    };
    // March 2024 has 21 days from Monday to Friday. Group 10 keeps holidays and loses the 6th,
    // which gives 20; ending on the 28th also drops Friday the 29th, which gives 19.
    for (const Case& c : cases) {
        PrintValues v = values(c.group);
        v.dDate = c.start;
        v.dDateFn = c.end;
        const auto p = timesheetPrint(*db, oorg, v);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->templateName.endsWith(QStringLiteral("посещаемости%1.xlsx").arg(c.file)))
            << p->templateName.toStdString();
        EXPECT_EQ(p->texts.at(5), c.weekday) << c.file;
        EXPECT_EQ(p->texts.at(4), c.days) << c.start.toString().toStdString();
        EXPECT_EQ(p->marks, c.marks) << c.start.toString().toStdString();
        // Text 2 is absent when no tariff is in force, and at() would throw then, so absence is
        // compared as an empty string.
        EXPECT_EQ(p->texts.count(2) ? p->texts.at(2) : QString(), c.group_name);
    }
    PrintValues odd = values(10);
    // 1 to 27 March is 27 days. The print comes back empty in that case, so callers have to test
    // it before use.
    odd.dDateFn = QDate(2024, 3, 27);
    EXPECT_FALSE(timesheetPrint(*db, oorg, odd)) << "no template of 27 days";

    // The workbook: the children of the whole period, day columns shaded.
    const PrintValues v = values(10);
    const auto p = timesheetPrint(*db, oorg, v);
    QString file;
    // Exported here as well because read() keeps its file name to itself, and the shading checked
    // below does not survive in a CSV.
    ASSERT_TRUE(exportPrint(*db, *p, v.dDate, v.bEnableNull, place, &file));
    const auto rows = read(*p, v);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    EXPECT_TRUE(anyCell(rows, "Рабочих дней: 20")) << dump(rows);
    EXPECT_TRUE(anyCell(rows, "Воспитатель: Петрова Е.И.")) << dump(rows);
    EXPECT_EQ(rowWith(rows, "1").value(1), "Борисова Анна") << dump(rows);
    EXPECT_TRUE(rowHolding(rows, "Васильев Олег").isEmpty()) << "joined on the 10th";
    QString error;
    const auto book = xlsx::Workbook::open(file, &error);
    ASSERT_TRUE(book) << error.toStdString();
    const xlsx::Sheet s = book->sheet(1);
    int row = 0;
    // Sheet rows count from 1, so 0 can stand for not found. The loop ends as soon as row is set,
    // and the search covers only the first 40 rows.
    for (int r = 1; r <= 40 && !row; ++r) {
        row = s.content(r, 2) == "Борисова Анна" ? r : 0;
    }
    ASSERT_GT(row, 0);
    // Day d stands in column d + 4: the 4th (Monday) plain, the 6th (the holiday) and the
    // 9th (Saturday) shaded.
    EXPECT_EQ(s.fillColor(row, 4 + 4), "");
    // Marks are one lower than sheet columns: the mark 9 for the 6th is column 10 here.
    EXPECT_EQ(s.fillColor(row, 6 + 4), "indexed:15");
    EXPECT_EQ(s.fillColor(row, 9 + 4), "indexed:15");
    EXPECT_EQ(s.fillColor(row, 8 + 4), "") << "a working holiday is not one";
}

TEST_F(ReportPrint, TheTurnoverOfAChild) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES (40, 'Зайцев', 'Яков', '', 5);
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
            (40, '2024-01-10', '', 40, 1, 1);
        INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
            (0, 40, 1, -300, ''), (3, 40, -1, 500, '2024-03-10'), (3, 40, -1, 500, '2024-03-10');
        INSERT INTO RP_NachislList (ID, ID_Nachisl, ID_Dety, Kof, Summa, Day) VALUES
            (40, 3, 40, 1, 1000, 20);
        -- A line dated the 31st in a batch of April counts in April, past the period.
        INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (5, 1, '2024-04-01');
        INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
            (5, 40, -1, 70, '2024-03-31');
    )"));
    // The period stays March and only the child changes, so the April batch in the SQL lies
    // outside it.
    PrintValues v = values();
    v.child = 40;
    const OrderPrint p = childTurnoverPrint(*db, v);
    EXPECT_EQ(p.texts.at(2), "ФИО ребёнка: Зайцев Яков\nГруппа: Ромашка");
    // One row for the balance before the period and one for March. The negative opening line of
    // -300 is a debt of 300.00.
    ASSERT_EQ(p.rows.size(), 2u);
    const auto rows = read(p, v);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    EXPECT_TRUE(anyCell(rows, "c 01 марта 2024   до 31 марта 2024")) << dump(rows);
    // Two equal payments of one batch both count.
    EXPECT_EQ(rowWith(rows, "1").mid(1),
              QStringList({"", "", "", "300.00", "Остаток на начало периода"}))
        << dump(rows);
    // 300.00 + 1,000.00 - 500.00 - 500.00 = 300.00. Had the line of the April batch counted by its
    // own date, the payments would be 1,070.00 and the debt 230.00.
    EXPECT_EQ(rowWith(rows, "2").mid(1, 4),
              QStringList({"01.03.2024", "1,000.00", "1,000.00", "300.00"}))
        << dump(rows);
    // Nothing before the period: no opening row.
    v.dDate = QDate(2024, 1, 1);
    // The end of the period is still 31 March, so the single row also shows that months without
    // movement get no row of their own.
    v.child = 5;
    const OrderPrint q = childTurnoverPrint(*db, v);
    ASSERT_EQ(q.rows.size(), 1u);
    EXPECT_EQ(q.rows[0].cells[1].text(), "01.02.2024");
    EXPECT_EQ(q.rows[0].cells[4].money().toString(), "150.00");
}

TEST_F(ReportPrint, TheClosingBalancesAndThePersonalAccounts) {
    ASSERT_TRUE(
        db->execScript(uR"(
        UPDATE konfigb SET inn = '7701000001', kpp = '770101001' WHERE c_tab = 5;
        INSERT INTO konfigb (c_tab, organfull, inn, kpp) VALUES (6, 'Другой сад', '7702', '7702');
        UPDATE RP_Deti SET Sch = '0001', NameRod = 'Андреева О.' WHERE ID = 1;
        UPDATE RP_Deti SET Sch = '0007' WHERE ID = 7;
        UPDATE RP_Deti SET Sch = '0002', Ignore_KB = 1 WHERE ID = 2;
    )"));
    // Repeated because the tax numbers were changed after SetUp had filled oorg, and the group
    // print takes them from there.
    ASSERT_TRUE(oorg.FillValues());
    PrintValues v = values(1);
    // A list of organisation numbers separated by commas, which decides whose children the wider
    // prints cover.
    v.str_org = QStringLiteral("5");
    const auto group = read(groupBalancesPrint(*db, oorg, v), v);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    EXPECT_EQ(rowHolding(group, "Андреев Иван Петрович").mid(2),
              QStringList({"1,300.00", "Ромашка", "Детский сад", "7701000001"}))
        << dump(group);
    EXPECT_EQ(rowHolding(group, "Дмитриева Ольга").value(2), "150.00") << "gone with a debt";
    EXPECT_TRUE(rowHolding(group, "Григорьев Лев").isEmpty()) << "gone with nothing left";
    // A transfer dated the last day of the month still counts in the old group at its end.
    EXPECT_EQ(rowHolding(group, "Егоров Пётр").value(2), "100.00") << dump(group);

    v.str_org = QStringLiteral("5,6");
    // In this print a credit is a negative balance, as with the -200.00 below. The result is
    // optional and can be dereferenced here because the listed organisations have groups.
    const auto all = read(*allGroupsBalancesPrint(*db, v), v);
    EXPECT_EQ(rowHolding(all, "Васильев Олег"),
              QStringList(
                  {"Детский сад", "7701000001 / 770101001", "Берёзка", "Васильев Олег", "-200.00"}))
        << dump(all);
    EXPECT_EQ(rowHolding(all, "Чужой Сын").value(0), "Другой сад") << dump(all);
    v.str_org = QStringLiteral("8");
    EXPECT_FALSE(allGroupsBalancesPrint(*db, v)) << "no group: nothing printed";

    // Personal accounts of the consolidation's organisations only.
    v.str_org = QStringLiteral("5");
    const auto accounts = read(personalAccountsPrint(*db, oorg, v), v);
    EXPECT_EQ(rowWith(accounts, "0001"),
              QStringList({"0001", "Андреев Иван Петрович", "Андреева О."}))
        << dump(accounts);
    EXPECT_TRUE(rowWith(accounts, "0007").isEmpty()) << "another organisation's child";
    EXPECT_TRUE(rowWith(accounts, "0002").isEmpty()) << "kept out of the bank file";
    v.str_org = QStringLiteral("5,6");
    // With both organisations listed, accounts 0001 and 0007 are printed. 0002 stays out because
    // of its own flag, whatever the list says.
    EXPECT_EQ(personalAccountsPrint(*db, oorg, v).rows.size(), 2u);
}

TEST_F(ReportPrint, TheSiteExport) {
    ASSERT_TRUE(db->exec(u"UPDATE RP_Deti SET INN = '770100000001' WHERE ID = 1"));
    PrintValues v = values(1);
    const OrderPrint p = siteExportPrint(*db, v);
    ASSERT_EQ(p.rows.size(), 1u);
    const auto& c = p.rows[0].cells;
    // The count comes first as an ASSERT, since the receiving side depends on the position of each
    // cell, including the many empty ones.
    ASSERT_EQ(c.size(), 27u);
    QStringList texts;
    for (const db::Value& x : c) {
        texts << x.text();
    }
    // The amount is text padded on the left to 20 characters: 13 spaces and the 7 of "1000.00",
    // with a point and no thousands separator. The full name is split over three cells.
    EXPECT_EQ(texts, QStringList({"1",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "0",
                                  "0",
                                  QString(13, u' ') + "1000.00",
                                  "",
                                  "",
                                  "Родительская плата за март 2024 г.",
                                  "1",
                                  "Андреев",
                                  "Иван",
                                  "Петрович",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "21",
                                  "770100000001",
                                  "",
                                  "643",
                                  "",
                                  "",
                                  "",
                                  "00"}));
    v.bEnableNull = false;  // the export always prints its zeros
    const auto rows = read(p, v);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    const QStringList row = rowWith(rows, "1");
    EXPECT_EQ(row.value(5), "0") << dump(rows);
    // The leading zero survives only if the cell is written as text, as a number would come back
    // as a single 0.
    EXPECT_EQ(row.value(26), "00") << dump(rows);
}

}  // namespace
}  // namespace vorn::test
