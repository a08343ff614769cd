// The print of a cash-withdrawal request from its registry: the rows each form removes, the
// settings and their panel, the texts, tags and tables of the form, the remembered choice, and
// the workbooks of the four forms read back by LibreOffice.

#include "treasury/registries/cash_request_print.h"

#include "platform/shell/desktop.h"
#include "request_files_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorn::treasury {
namespace {

using shell::RowCut;
using Cuts = std::map<int, std::vector<RowCut>>;

// Checks cashRequestCuts alone, with no database or workbook. A table has three reserved rows:
// fewer entries cut the spare ones and more entries put rows in, so the signature lines below it
// move and their cuts must follow.
TEST(CashRequestCuts, TablesAndSignatureLinesMoveWithTheRowsAboveThem) {
    struct Case {
        const char* what;
        // The counts of rows in the two tables. With form 7, five cheques are two over the
        // reserved three, so the head's line at rows 26 to 28 of sheet 1 is found at 28 to 30.
        int form, cheques, lines;
        // Whether the line of the head or of the chief accountant is dropped; each takes three
        // rows, the chief's straight after the head's, on every sheet that has them.
        bool head, chief;
        // Keyed by the sheet number, from one, with the first and last row of each cut, both
        // included. Rows are counted after the extra ones are put in but before a cut is made: 26
        // to 28 stays written so even when row 23 goes first.
        Cuts cuts;
    };
    // The case of form 10 shows the sheets moving apart: sheet 1 has no table and cuts the chief's
    // line at 19 to 21, one cheque frees rows 11 and 12 of sheet 2, and five lines push the
    // chief's line of sheet 3 two rows down, from 26 to 28.
    const Case cases[] = {
        {"no lines: every reserved row goes",
         7,
         0,
         0,
         false,
         false,
         {{1, {{21, 23}}}, {2, {{10, 12}}}}},
        {"full tables keep all", 8, 3, 3, false, false, {}},
        // Two cheques: row 23 goes and the head's line, cut after it, is taken from row 25.
        {"two cheques, head dropped",
         7,
         2,
         3,
         true,
         false,
         {{1, {{23, 23}, {26, 28}}}, {2, {{23, 25}}}}},
        // Five cheques: two rows put in above the head's line, which starts at row 28.
        {"five cheques, head dropped", 7, 5, 4, true, false, {{1, {{28, 30}}}, {2, {{24, 26}}}}},
        // One sheet, both lines dropped: cutRows deletes at 26, 26, 49 and 49.
        {"form 9 full, both dropped",
         9,
         3,
         3,
         true,
         true,
         {{1, {{26, 28}, {29, 31}, {55, 57}, {58, 60}}}}},
        {"form 9, one cheque, six lines",
         9,
         1,
         6,
         false,
         true,
         {{1, {{22, 23}, {29, 31}, {61, 63}}}}},
        {"form 10 over three sheets",
         10,
         1,
         5,
         false,
         true,
         {{1, {{19, 21}}}, {2, {{11, 12}, {18, 20}}}, {3, {{28, 30}}}}},
        {"no such form", 11, 0, 0, true, true, {}},
    };
    for (const Case& c : cases) {
        // The map is compared whole, so a sheet without cuts must be absent from it, not present
        // with an empty list; an unknown form gives an empty map even with both lines dropped.
        EXPECT_EQ(cashRequestCuts(c.form, c.cheques, c.lines, c.head, c.chief), c.cuts) << c.what;
    }
}

// The order of the entries matters: the chooser answers with the place of an entry, and that place
// is turned into a form.
TEST(CashFormEntries, FiveEntriesTheLastOpensTheSettings) {
    const auto& e = cashFormEntries();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].form, 7);
    EXPECT_EQ(e[2].file, QString::fromUtf8("ZS_Заявка на получение наличных1.xlsx"));
    EXPECT_EQ(e[3].file, QString::fromUtf8("ZS_Заявка на получение наличных_3.xlsx"));
    EXPECT_EQ(e[4].title, QString::fromUtf8("--- Настройка печати ---"));
    // The settings entry has no workbook, which is why it must be told apart before a print is
    // tried.
    EXPECT_TRUE(e[4].file.isEmpty());
    // An unknown form number gives a null pointer, so a caller has to check the result before
    // using it.
    EXPECT_EQ(cashFormOf(11), nullptr);
    // Form 8 has a column for the cheque symbol before the note, so its budget line runs to cell
    // 145; without that column the note itself stands in cell 137.
    EXPECT_EQ(budgetCells(8), 145);
    EXPECT_EQ(budgetCells(10), 137);
}

// Fixture of the tests that compute and print a form. A test sets up its parameters and the
// settings, calls compute(), checks the values, then gives the same form to print() and looks for
// those values in the sheets read back.
class CashPrint : public test::RequestFiles {
protected:
    // The base goes first, because the output path is taken from the folder it provides. The list
    // of shown files is shared by the whole process, so it is cleared here lest a workbook of an
    // earlier test be counted.
    void SetUp() override {
        RequestFiles::SetUp();
        // With showing off, a printed workbook is not opened on the screen, but its path is still
        // recorded in shown(), where the tests find it.
        desktop::setShowingEnabled(false);
        desktop::clearShown();
        folders.templates = QStringLiteral(TEMPLATES_DIR);
        folders.output = folder.path();
    }

    // Computes with the settings as they stand at the call, so a test may change them and compute
    // again. A missing form fails the test but returns an empty one, since an ASSERT cannot be
    // used in a function that returns a value; tests therefore check the table sizes before
    // indexing.
    CashRequestForm compute(std::int64_t id, int form = 7) {
        auto f = computeCashRequest(*session, id, form, settings);
        EXPECT_TRUE(f);
        return f.value_or(CashRequestForm{});
    }
    // The number is counted from one and is the same as the column on the printed sheet: cell 137
    // of a cheque is read back from column 137.
    static QString cell(const db::Args& row, int n) { return CashRequestForm::cell(row, n); }

    // The form printed and its sheets as LibreOffice reads them (none when it gave no verdict).
    std::vector<std::vector<QStringList>> print(const CashRequestForm& f) {
        // Leaves only the workbook of this print in the list, so that the count of one and
        // value(0) below refer to it even when a test prints several forms in a loop.
        desktop::clearShown();
        EXPECT_TRUE(printCashRequestForm(*session, f, folders));
        EXPECT_EQ(desktop::shown().size(), 1);
        const QString saved = desktop::shown().value(0);
        test::expectOtherReaderAccepts(saved);
        // Kept for looking at when VORN_SCREENSHOTS names a folder.
        if (const QString keep = qEnvironmentVariable("VORN_SCREENSHOTS"); !keep.isEmpty()) {
            const QString copy = keep + QStringLiteral("/cash_form_%1.xlsx").arg(f.form);
            // QFile::copy does not overwrite, so without this the copy of an earlier run would
            // stay.
            QFile::remove(copy);
            QFile::copy(saved, copy);
        }
        std::vector<std::vector<QStringList>> sheets;
        // The number of sheets to read back: three for form 10, one for form 9, two for forms 7
        // and 8.
        const int count = f.form == 10 ? 3 : f.form == 9 ? 1 : 2;
        for (int sheet = 1; sheet <= count; ++sheet) {
            // A new folder for each conversion, numbered across all prints of the test: the csv is
            // found by listing the folder and must be the only one there.
            const QString office = QDir(folder.path()).filePath(QStringLiteral("lo%1").arg(++runs));
            QDir().mkpath(office);
            // The last field of the filter options picks the sheet, counted from one, so the
            // workbook is converted once for each sheet.
            const auto lo = test::convertWithOffice(
                saved,
                QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,"
                               "false,false,false,%1")
                    .arg(sheet),
                office, QDir(folder.path()).filePath("profile"));
            // A refusal by LibreOffice is a failure of the test, while the lack of a verdict is
            // not. Either way no sheets are returned, including those already read, and the
            // callers take the empty result as a reason to skip.
            if (lo.verdict != test::OtherProgram::Verdict::Accepted) {
                EXPECT_NE(lo.verdict, test::OtherProgram::Verdict::Refused)
                    << lo.text.toStdString();
                return {};
            }
            QStringList csv = QDir(office).entryList({QStringLiteral("*.csv")});
            EXPECT_EQ(csv.size(), 1);
            sheets.push_back(test::officeCsvRows(
                QString::fromUtf8(test::readFile(QDir(office).filePath(csv.value(0))))));
        }
        return sheets;
    }
    // Row and column are counted from one, and the column must be at least one. A place past the
    // end of the sheet or of its row gives a null string, which compares equal to "", so a check
    // for an empty cell also passes where the csv row is shorter.
    static QString at(const std::vector<QStringList>& rows, int row, int col) {
        return row >= 1 && row <= int(rows.size()) && col <= rows[std::size_t(row - 1)].size()
                   ? rows[std::size_t(row - 1)][col - 1]
                   : QString();
    }
    // Finds the first row whose first cell is exactly this text and returns its number from one,
    // or -1. Where a text occurs twice, as the signature lines of form 9 do, only the upper one is
    // found.
    static int rowOf(const std::vector<QStringList>& rows, const QString& first) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (!rows[r].isEmpty() && rows[r][0] == first) {
                return int(r) + 1;
            }
        }
        return -1;
    }
    // Collects the cells that hold both angle brackets, as a template tag such as <NAME_BUD> does
    // when nothing has replaced it. The cells are returned rather than counted, so a failure shows
    // which ones.
    static QStringList tagsLeft(const std::vector<QStringList>& rows) {
        QStringList left;
        for (const QStringList& r : rows) {
            for (const QString& c : r) {
                if (c.contains(u'<') && c.contains(u'>')) {
                    left << c;
                }
            }
        }
        return left;
    }

    // Passed by compute() on each call; the fixture is made anew for each test, so changes do not
    // reach the next one.
    CashPrintSettings settings;
    SchedulePrintFolders folders;
    int runs = 0;
};

// The posted request has a Treasury body row and the unposted one has none, so the two together
// cover both sources of the office, its code and the account.
TEST_F(CashPrint, TheHeaderTextsAndTagsComeFromTheRequestAndItsRequisites) {
    const CashRequestForm f = compute(posted);
    const auto& t = f.texts;
    EXPECT_EQ(t[1], "12");
    EXPECT_EQ(t[2], QString::fromUtf8("МБОУ Школа № 5"));
    // With a Treasury body row its org, unless the setting asks for its mn_ok.
    EXPECT_EQ(t[3], QString::fromUtf8("Отдел № 12 УФК по Липецкой области"));
    EXPECT_EQ(t[4], "03123");
    EXPECT_EQ(t[6], "03234643210");
    EXPECT_EQ(t[7], "4612");
    // The total holds the operation of subdivision 99 and leaves out the hidden one.
    EXPECT_EQ(t[8], "1 800,25");
    EXPECT_EQ(t[11], "04.03.2024");
    EXPECT_EQ(t[12], QString::fromUtf8("Кассир, Иванова И.И."));
    EXPECT_EQ(t[13], QString::fromUtf8("Паспорт гражданина РФ 4204 123456"));
    EXPECT_EQ(t[15], QString::fromUtf8("\"20\" мая 2010 г."));
    // The first 22 characters are the three words with their spaces; the kopecks are checked
    // apart, leaving the words between them open.
    EXPECT_EQ(t[18].left(22), QString::fromUtf8("Одна тысяча восемьсот "));
    EXPECT_TRUE(t[18].contains(QString::fromUtf8("25 копеек"))) << t[18].toStdString();
    EXPECT_EQ(t[22], QString::fromUtf8("\"04\" марта 2024 г."));
    EXPECT_EQ(t[23], QString::fromUtf8("Директор"));
    EXPECT_EQ(t[25], QString::fromUtf8("по ОКПО"));
    EXPECT_EQ(t[26], "4204 123456");
    EXPECT_EQ(f.tag("<NAME_BUD>"), QString::fromUtf8("Бюджет города Липецка"));
    EXPECT_EQ(f.tag("<DATE_LIM>"), "11.03.2024");
    EXPECT_EQ(f.tag("<NAME_FO>"), QString::fromUtf8("Финансовое управление"));
    EXPECT_EQ(f.tag("<NAME_UBP_GRS>"), QString::fromUtf8("Управление образования"));
    EXPECT_EQ(f.tag("<GLAVA_GRBS>"), "075");
    EXPECT_EQ(f.tag("<DOCUM_VID>"), QString::fromUtf8("Паспорт гражданина РФ"));

    // Without the Treasury body row: the client's office; the settings of page 2.
    ASSERT_TRUE(session->oorg.SetParamAdmins(QString::fromUtf8("ЗФ_ПечОКПО"), "T", 0));
    // The mask is the part after "= ", so the passport date of 20 May 2010 comes out as 20.05.2010
    // instead of the default with the month in words.
    ASSERT_TRUE(session->oorg.SetParamAdmins(QString::fromUtf8("ЗФ_Дат_Пас"),
                                             QString::fromUtf8("01.01.2008 = d0.mm.YY"), 0));
    // These two switches empty texts 23 and 17 only; text 16, a name with a switch of its own,
    // must stay.
    settings.ZS_Ruk_Dol = false;
    settings.ZS_Buch_FIO = false;
    const CashRequestForm u = compute(unposted);
    EXPECT_EQ(u.texts[3], QString::fromUtf8("УФК по Липецкой области"));
    EXPECT_EQ(u.texts[4], "");
    EXPECT_EQ(u.texts[25], "");
    EXPECT_EQ(u.texts[6], "03234643210") << "the client's account stands for an empty one";
    EXPECT_EQ(u.texts[7], "4600");
    EXPECT_EQ(u.texts[15], "20.05.2010");
    EXPECT_EQ(u.texts[23], "");
    EXPECT_EQ(u.texts[16], QString::fromUtf8("Петров П.П."));
    EXPECT_EQ(u.texts[17], "");
    // The parameter is read when the form is computed: the posted request, which gave its
    // department's name at the start of the test, now gives the client's office.
    ASSERT_TRUE(session->oorg.SetParamAdmins(QString::fromUtf8("ЗФ_НаимФК"), "T", 0));
    EXPECT_EQ(compute(posted).texts[3], QString::fromUtf8("УФК по Липецкой области"));
}

// Covers the fallbacks for blank fields: none of them may stop the form or borrow a value from
// another field.
TEST_F(CashPrint, EmptyPersonDatesAndTheDefaultPassportMask) {
    ASSERT_TRUE(
        db->exec(u"UPDATE RF_Zayvka SET Dol_Dov = '', Name_Dov = '', Time_PAY = ?, Dol_Ruk = 'и.о. "
                 u"директора' WHERE ID = ?",
                 {db::Value(QDate()), unposted}));
    // A mask whose text after "= " is empty takes the default.
    ASSERT_TRUE(session->oorg.SetParamAdmins(QString::fromUtf8("ЗФ_Дат_Пас"), "x =", 0));
    const CashRequestForm f = compute(unposted);
    // The post and the name are joined by a comma even when both are empty, and the space after it
    // is gone.
    EXPECT_EQ(f.texts[12], ",");
    // Blanks for the day, the month and the year, not the request's date.
    EXPECT_EQ(f.texts[22], QString::fromUtf8("\" \"     г."));
    EXPECT_EQ(f.texts[15], QString::fromUtf8("\"20\" мая 2010 г."));
    // Only the first letter is raised; the rest of the post stays as it was entered.
    EXPECT_EQ(f.texts[23], QString::fromUtf8("И.о. директора"));
}

// Grouping changes the number of cheque rows but must not change their total, so both ways are
// computed from the same lines.
TEST_F(CashPrint, TheChequeTableGroupsBySymbolOrListsEachLine) {
    // Symbols 40, 40, 50 in the fixture; a line of 50 before them makes it 50, 40, 40, 50.
    ASSERT_TRUE(
        db->exec(u"UPDATE RF_ZayvkaTable SET CHECK_KAS = '50' WHERE ID_Zayvka = ? AND "
                 u"EClass = '241'",
                 {unposted}));
    CashRequestForm f = compute(unposted);
    // The update moves the 300,00 from symbol 40 to 50. That leaves 200,00 under 40, and 300,00
    // with 100,50 makes 400,50 under 50; left as they were, the groups would be 500,00 and 100,50.
    ASSERT_EQ(f.cheques.size(), 2u);
    EXPECT_EQ(cell(f.cheques[0], 1), "1");
    EXPECT_EQ(cell(f.cheques[0], 137), "40");
    EXPECT_EQ(cell(f.cheques[0], 15), "200,00");
    EXPECT_EQ(cell(f.cheques[1], 1), "2");
    EXPECT_EQ(cell(f.cheques[1], 137), "50");
    EXPECT_EQ(cell(f.cheques[1], 15), "400,50");
    EXPECT_EQ(cell(f.cheques[1], 35), "7654321");
    EXPECT_EQ(cell(f.cheques[1], 65), QString::fromUtf8("НЧ"));
    EXPECT_EQ(cell(f.cheques[1], 88), "04.03.2024");
    EXPECT_EQ(cell(f.cheques[1], 119), "14.03.2024");
    EXPECT_EQ(f.cheques[0].size(), 137u);
    EXPECT_EQ(f.tag("<Sum_CHECK_KASS>"), "600,50");

    // Group setting "2" gives each line a cheque row of its own, and sign setting "3" divides the
    // kopecks with a dash.
    settings.ZS_SumGroup1 = "2";
    settings.ZS_SumRazdel = "3";
    f = compute(unposted);
    ASSERT_EQ(f.cheques.size(), 3u);
    // Symbol and amount are joined into one text, so that a single comparison checks both the
    // order of the rows and what is in them.
    const QStringList order{cell(f.cheques[0], 137) + cell(f.cheques[0], 15),
                            cell(f.cheques[1], 137) + cell(f.cheques[1], 15),
                            cell(f.cheques[2], 137) + cell(f.cheques[2], 15)};
    EXPECT_EQ(order, (QStringList{"40200-00", "50300-00", "50100-50"}));
    EXPECT_EQ(cell(f.cheques[2], 1), "3");
    EXPECT_EQ(f.tag("<Sum_CHECK_KASS>"), "600-50");
    EXPECT_EQ(f.texts[8], "600,50") << "the total keeps its comma";
}

// The amount stands in cell 71 and the budget code in cell 30 on each form; what differs is the
// end of the row, where form 8 has the symbol in 137 and the note in 145.
TEST_F(CashPrint, TheBudgetLinesAreSortedAndTheirCodesLaidOut) {
    // Not posted: by symbol, amount, source text and code.
    CashRequestForm f = compute(unposted, 8);
    ASSERT_EQ(f.lines.size(), 3u);
    EXPECT_EQ(f.lines[0].size(), 145u);
    EXPECT_EQ(cell(f.lines[0], 71), "200,00");
    EXPECT_EQ(cell(f.lines[0], 10), QString::fromUtf8("средства бюджета"));
    // An empty chapter takes the organisation's.
    EXPECT_EQ(cell(f.lines[0], 30), "07507020220100590611266");
    EXPECT_EQ(cell(f.lines[0], 137), "40");
    EXPECT_EQ(cell(f.lines[0], 145), QString::fromUtf8("май"));
    EXPECT_EQ(cell(f.lines[1], 71), "300,00");
    EXPECT_EQ(cell(f.lines[2], 71), "100,50");
    EXPECT_EQ(cell(f.lines[2], 102), QString::fromUtf8("Командировки"));

    // Posted: only the subdivisions of the working year.
    settings.ZS_SumRazdel = "2";
    settings.ZS_KOD_IST_1 = true;
    f = compute(posted, 7);
    // The two lines make 1 500.25, which is 300 less than the 1 800,25 of the header for the same
    // request: the header total also holds the operation of subdivision 99, while this table
    // leaves it out.
    ASSERT_EQ(f.lines.size(), 2u);
    EXPECT_EQ(f.lines[0].size(), 137u);
    EXPECT_EQ(cell(f.lines[0], 71), "500.25");
    EXPECT_EQ(cell(f.lines[1], 71), "1 000.00");
    EXPECT_EQ(cell(f.lines[0], 10), QString::fromUtf8("средства местного бюджета"));
    ASSERT_EQ(f.cheques.size(), 1u) << "both lines have the blank symbol";
    EXPECT_EQ(cell(f.cheques[0], 15), "1 500.25");
}

// The code is the chapter, four zeros, seven or ten zeros for the article, three zeros and the
// class. So 075 and 226 give 20 digits with the short article and 23 with the long one.
TEST_F(CashPrint, AnOffBudgetCodeTakesZerosForItsArticlesOfEitherLength) {
    ASSERT_TRUE(
        db->exec(u"UPDATE RF_ZayvkaTable SET AddClass = '12345' WHERE ID_Zayvka = ?", {offBudget}));
    struct Case {
        int sizeCStat;
        bool dash;
        // The expected beginning of the code only. The undashed cases go on to the additional
        // class, which is joined by a dash even there; the dashed ones stop at 226.
        const char* code;
    };
    const Case cases[] = {
        {7, false, "07500000000000000226-12345"},
        {7, true, "075-0000-0000000-000-226"},
        {10, false, "07500000000000000000226-12345"},
        {10, true, "075-0000-0000000000-000-226"},
    };
    for (const Case& c : cases) {
        // The article length belongs to the session, not to the print settings, so it is set
        // before each compute.
        session->pub.m_size_cstat = c.sizeCStat;
        settings.ZS_KBK = c.dash;
        const CashRequestForm f = compute(offBudget);
        ASSERT_EQ(f.lines.size(), 1u);
        const QString code = cell(f.lines[0], 30);
        EXPECT_TRUE(code.startsWith(QString::fromLatin1(c.code)))
            << c.sizeCStat << c.dash << " " << code.toStdString();
        // Whatever follows the compared beginning, the code may not pass 50 characters.
        EXPECT_LE(code.size(), 50);
    }
}

// One chooser is asked in turn to cancel, to open the settings and to print. Only the print may
// leave a remembered form.
TEST_F(CashPrint, TheChoiceIsRememberedOnlyForAForm) {
    QString offered;
    std::optional<QString> answer;
    // Stands in for the dialog. It holds the variables by reference, so setting the answer before
    // a call scripts the next choice, and offered tells afterwards which entry was preselected. No
    // answer means a cancel.
    const ChooseCashForm choose = [&](const std::vector<QStringList>& rows,
                                      const QString& current) {
        EXPECT_EQ(rows.size(), 5u);
        offered = current;
        return answer;
    };
    const QString key = QString::fromUtf8("ЗФ_ПечФорма");
    answer = std::nullopt;
    EXPECT_EQ(printCashRequest(*session, unposted, settings, choose, folders),
              CashPrintResult::Cancelled);
    // With nothing remembered the first entry is offered. Entries are numbered from one and passed
    // as text.
    EXPECT_EQ(offered, "1");
    answer = "5";
    EXPECT_EQ(printCashRequest(*session, unposted, settings, choose, folders),
              CashPrintResult::Settings);
    // The default "none" comes back, which shows that neither the cancel nor the settings entry
    // wrote the parameter.
    EXPECT_EQ(session->oorg.GetParamAdmins(key, "none"), "none");
    EXPECT_TRUE(desktop::shown().isEmpty());
    answer = "3";
    EXPECT_EQ(printCashRequest(*session, unposted, settings, choose, folders),
              CashPrintResult::Printed);
    // The form number is stored, not the entry chosen: answer "3" is kept as "9" and must be
    // turned back into entry 3 for the next offer.
    EXPECT_EQ(session->oorg.GetParamAdmins(key), "9");
    EXPECT_EQ(desktop::shown().size(), 1);
    // The next print opens on form 9, the third entry.
    answer = std::nullopt;
    printCashRequest(*session, unposted, settings, choose, folders);
    EXPECT_EQ(offered, "3");
    // A request removed since the list was read prints nothing.
    desktop::clearShown();
    answer = "1";
    // The choice is a valid form here, so the result comes from the missing request and not from
    // the answer.
    EXPECT_EQ(printCashRequest(*session, 9999, settings, choose, folders), CashPrintResult::Gone);
    EXPECT_TRUE(desktop::shown().isEmpty());
}

// Runs the whole way for the four forms: compute, fill the template, cut rows, read back. Places
// are found from the total rows rather than fixed, because the forms put their tables at different
// heights.
TEST_F(CashPrint, EachFormFillsItsWorkbookAndRemovesItsRows) {
    settings.ZS_Ruk_Del = true;
    for (int form : {7, 8, 9, 10}) {
        SCOPED_TRACE(form);
        const CashRequestForm f = compute(unposted, form);
        const auto sheets = print(f);
        if (sheets.empty()) {
            // This ends the whole test, so the forms after this one are not tried either.
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        for (const auto& s : sheets) {
            EXPECT_EQ(tagsLeft(s), QStringList());
            EXPECT_EQ(rowOf(s, QString::fromUtf8("Руководитель")), -1);
            EXPECT_EQ(rowOf(s, "<TableName>="), -1);
        }
        // The sheets of the cheques and of the budget lines: the first and second for forms 7 and
        // 8, the second and third for form 10, whose first sheet has no table, and the same single
        // sheet for form 9.
        const auto& first = sheets[form == 10 ? 1 : 0];
        const auto& second = sheets[form == 10 ? 2 : form == 9 ? 0 : 1];
        // Two cheques stand right above their total, so the first is two rows up. If the total is
        // not found, -1 less 2 is negative and the check below stops the test.
        const int cheque = rowOf(first, QString::fromUtf8("Итого по чекам")) - 2;
        ASSERT_GT(cheque, 0);
        EXPECT_EQ(at(first, cheque, 1), "1");
        // Two grouped cheques and three lines: one reserved row gone, the total below.
        EXPECT_EQ(at(first, cheque, 137), "40");
        EXPECT_EQ(at(first, cheque + 1, 137), "50");
        EXPECT_EQ(at(first, cheque + 2, 1), QString::fromUtf8("Итого по чекам"));
        EXPECT_EQ(at(first, cheque + 2, 15), "600,50");
        // Three budget lines stand above this total, hence three rows up to the first.
        const int line = rowOf(second, QString::fromUtf8("Итого по заявке")) - 3;
        EXPECT_EQ(at(second, line, 1), "1");
        EXPECT_EQ(at(second, line + 2, 71), "100,50");
        EXPECT_EQ(at(second, line + 2, 137), form == 8 ? "50" : "") << "the symbol, else the note";
        EXPECT_EQ(at(sheets[0], 1, 1),
                  QString::fromUtf8("ЗАЯВКА НА ПОЛУЧЕНИЕ НАЛИЧНЫХ ДЕНЕГ № 13"));
        EXPECT_EQ(at(sheets[0], 3, 125), "04.03.2024");
        EXPECT_EQ(at(sheets[0], 9, 20), "600,50");
        if (form == 7) {
            // The head's line from row 25 (26 less the reserved row): the chief's, from 29,
            // now at 25.
            EXPECT_EQ(rowOf(first, QString::fromUtf8("Главный бухгалтер")), 25);
            // With its three reserved rows, 21 to 23, kept, the table has its total in row 24; two
            // cheques leave one row spare, and its removal brings the total to 23.
            EXPECT_EQ(rowOf(first, QString::fromUtf8("Итого по чекам")), 23);
        }
    }
}

// The total of the cheques is a text of two decimals whatever sign divides them: with a point
// it must not be read back as the number 600.5.
TEST_F(CashPrint, TheChequeTotalKeepsItsTwoDecimalsWithAPoint) {
    settings.ZS_SumRazdel = "2";
    for (int form : {7, 8, 9, 10}) {
        SCOPED_TRACE(form);
        const CashRequestForm f = compute(unposted, form);
        // Checked before printing, so that a failure tells whether the text was computed wrongly
        // or changed on its way through the workbook.
        ASSERT_EQ(f.tag("<Sum_CHECK_KASS>"), "600.50");
        const auto sheets = print(f);
        if (sheets.empty()) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        const auto& first = sheets[form == 10 ? 1 : 0];
        const int total = rowOf(first, QString::fromUtf8("Итого по чекам"));
        ASSERT_GT(total, 0);
        EXPECT_EQ(at(first, total, 15), "600.50");
        // The row just above the total is the last cheque; an amount that ends in a zero shows the
        // loss of a decimal as well.
        EXPECT_EQ(at(first, total - 1, 15), "100.50") << "the cheque of symbol 50";
    }
}

// The two totals differ for an empty request: the header prints a zero in figures and words, while
// the total under the cheques stays blank.
TEST_F(CashPrint, ARequestWithoutLinesPrintsZeroAndEmptyTables) {
    ASSERT_TRUE(db->exec(u"DELETE FROM RF_ZayvkaTable WHERE ID_Zayvka = ?", {unposted}));
    const CashRequestForm f = compute(unposted, 7);
    EXPECT_EQ(f.texts[8], "0,00");
    EXPECT_TRUE(f.texts[18].startsWith(QString::fromUtf8("Ноль"))) << f.texts[18].toStdString();
    EXPECT_EQ(f.tag("<Sum_CHECK_KASS>"), "");
    const auto sheets = print(f);
    if (sheets.empty()) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    // The heading numbers stand right above the total: all three reserved rows are gone.
    EXPECT_EQ(rowOf(sheets[0], QString::fromUtf8("Итого по чекам")), 21);
    EXPECT_EQ(at(sheets[0], 21, 15), "");
    // The reserved rows of this table are 10 to 12, so with all three gone the total moves up to
    // row 10.
    EXPECT_EQ(rowOf(sheets[1], QString::fromUtf8("Итого по заявке")), 10);
    // The head's line is kept, as no setting drops it, and moves from row 26 to 23 with the three
    // rows cut above it.
    EXPECT_EQ(rowOf(sheets[0], QString::fromUtf8("Руководитель")), 23);
}

// Lines that cannot be read make no form with a part of them and a total of that part.
TEST_F(CashPrint, LinesThatCannotBeReadMakeNoForm) {
    // Renaming the column makes a query that names it fail, while the request's own row can still
    // be read.
    ASSERT_TRUE(db->execScript(u"ALTER TABLE RF_ZayvkaTable RENAME COLUMN NOTE TO NOTE_gone;"));
    // Called directly and not through compute(), which would count the missing form as a failure.
    EXPECT_FALSE(computeCashRequest(*session, unposted, 7, settings));
}

// A long purpose and a long note stand whole on the printed page of every form, wrapped in
// their cells, not cut where the next cell begins; no heading runs into the row below it. (The
// note's column is narrow: its words are short, so that none is broken across lines.)
TEST_F(CashPrint, ALongPurposeAndNoteArePrintedWhole) {
    const QString purpose = QString::fromUtf8(
        "Оплата труда работников учреждения за апрель месяц текущего года согласно табелю учета "
        "рабочего времени и расчетным ведомостям по всем подразделениям учреждения");
    const QString note = QString::fromUtf8("для выдачи в кассе по чеку на три дня до обеда");
    // Each line of the request gets the same long texts, so every row of the table has to grow,
    // not just one.
    ASSERT_TRUE(db->exec(u"UPDATE RF_ZayvkaTable SET PURPOSE = ?, NOTE = ? WHERE ID_Zayvka = ?",
                         {purpose, note, unposted}));
    ASSERT_TRUE(db->exec(u"UPDATE RF_Zayvka SET Comm = 'до 15 часов' WHERE ID = ?", {unposted}));
    for (int form : {7, 8, 9, 10}) {
        SCOPED_TRACE(form);
        desktop::clearShown();
        ASSERT_TRUE(printCashRequestForm(*session, compute(unposted, form), folders));
        // A folder for each form keeps the pages of one print apart from those of the next.
        const QString out = QDir(folder.path()).filePath(QStringLiteral("pages%1").arg(form));
        QDir().mkpath(out);
        const test::PrintedPages p = test::printedPages(desktop::shown().value(0), out,
                                                        QDir(folder.path()).filePath("profile"));
        if (p.pages.isEmpty()) {
            GTEST_SKIP() << "no printed pages: " << p.run.text.toStdString();
        }
        const QString printed = p.pages.join(u' ').simplified();
        // Words are looked for one by one, since a wrapped text is broken by line ends and may
        // have text of the neighbouring cells between its lines. Their order is not checked.
        for (const QString& text : {purpose, note}) {
            for (const QString& word : text.split(u' ')) {
                EXPECT_TRUE(printed.contains(word)) << word.toStdString();
            }
        }
        EXPECT_EQ(p.misplacedWords(), QStringList());
    }
}

// Both tables are exactly full, so no table row is cut or put in and each shift below comes from
// the signature lines alone: two lines of three rows, once under each table.
TEST_F(CashPrint, FormNineWithFullTablesLosesBothSignatureLinesTwice) {
    // Three cheques (no grouping) and three lines; both lines dropped.
    settings.ZS_SumGroup1 = "2";
    settings.ZS_Ruk_Del = true;
    settings.ZS_Buch_Del = true;
    const CashRequestForm f = compute(unposted, 9);
    ASSERT_EQ(f.cheques.size(), 3u);
    ASSERT_EQ(f.lines.size(), 3u);
    const auto sheets = print(f);
    if (sheets.empty()) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    const auto& s = sheets[0];
    EXPECT_EQ(rowOf(s, QString::fromUtf8("Руководитель")), -1);
    EXPECT_EQ(rowOf(s, QString::fromUtf8("Главный бухгалтер")), -1);
    // The third cheque fills the last reserved row, 23, so the table has lost nothing.
    EXPECT_EQ(at(s, 23, 137), "50");
    // 32 less the six rows above it, 61 less twelve.
    EXPECT_EQ(rowOf(s, QString::fromUtf8("Ответственный исполнитель")), 26);
    // The lines' table of row 42 moved up by the six rows of the two lines above it.
    EXPECT_EQ(at(s, 36, 1), "1");
    EXPECT_EQ(at(s, 38, 1), "3");
    // Row 48 of the template less six: it stands above the second pair of signature lines, which
    // starts at 55, so only the first pair moves it.
    EXPECT_EQ(rowOf(s, QString::fromUtf8("Отметка органа Федерального казначейства")), 42);
    // rowOf() stops at the first match, so the line that appears under both tables is counted over
    // the whole sheet.
    int executors = 0;
    for (const QStringList& r : s) {
        executors += !r.isEmpty() && r[0] == QString::fromUtf8("Ответственный исполнитель");
    }
    EXPECT_EQ(executors, 2);
    EXPECT_EQ(at(s, 49, 1), QString::fromUtf8("Ответственный исполнитель"));
}

// Works on plain settings without a database. A stored value that is empty or unknown, such as
// "4", falls back to the comma.
TEST(CashPrintSettingsRules, SignAndSeparator) {
    struct Case {
        const char* stored;
        const char* sign;
    };
    for (const Case& c :
         {Case{"1", ","}, Case{"2", "."}, Case{"3", "-"}, Case{"4", ","}, Case{"", ","}}) {
        CashPrintSettings s;
        s.ZS_SumRazdel = QString::fromLatin1(c.stored);
        EXPECT_EQ(s.decimalSign(), QString::fromLatin1(c.sign)) << c.stored;
    }
    CashPrintSettings s;
    EXPECT_EQ(s.separator(), "");
    s.ZS_KBK = true;
    EXPECT_EQ(s.separator(), "-");
    // With both boxes set the point wins over the dash. The panel does not let both be ticked, but
    // the structure itself can hold them so.
    s.ZS_KBK2 = true;
    EXPECT_EQ(s.separator(), ".");
}

// Needs only the session's parameters from its base; nothing is printed here, so the folders of
// the print fixture are left out.
class CashSettingsPanel : public test::RequestFiles {};

// The first panel starts with no print parameters set by the test and writes its state back; the
// second is made later, to show what a new panel takes from the stored values.
TEST_F(CashSettingsPanel, DefaultsExclusiveBoxesAndDisabledPairs) {
    auto& org = session->oorg;
    {
        CashPrintSettingsPanel p(org);
        EXPECT_FALSE(p.visible());
        EXPECT_TRUE(p.box("ZS_Ruk_Dol"));
        EXPECT_TRUE(p.box("ZS_Buch_FIO"));
        EXPECT_FALSE(p.box("ZS_KBK"));
        EXPECT_EQ(p.values().ZS_SumRazdel, "1");
        p.setBox("ZS_KBK", true);
        // Ticking one separator box clears the other, as a code has one separator.
        p.setBox("ZS_KBK2", true);
        EXPECT_FALSE(p.box("ZS_KBK"));
        EXPECT_TRUE(p.box("ZS_KBK2"));
        p.setBox("ZS_KBK2", false);
        EXPECT_FALSE(p.box("ZS_KBK")) << "unticking leaves the other as it is";
        // Dropping the chief's line makes its post and name boxes pointless, so they are disabled,
        // while those of the head, which depend on a box of their own, stay enabled.
        p.setBox("ZS_Buch_Del", true);
        EXPECT_FALSE(p.enabled("ZS_Buch_Dol"));
        EXPECT_FALSE(p.enabled("ZS_Buch_FIO"));
        EXPECT_TRUE(p.box("ZS_Buch_Dol")) << "disabling keeps the value";
        EXPECT_TRUE(p.enabled("ZS_Ruk_Dol"));
        p.show();
        EXPECT_TRUE(p.visible());
        p.focusLeft();
        EXPECT_FALSE(p.visible());
        // Writes the boxes to the parameters. The chief's box ticked above is kept this way, and
        // the second panel finds the pair disabled because of it.
        p.store();
    }
    // Set between the two panels, because a panel reads the parameters when it is made.
    ASSERT_TRUE(org.SetParamAdmins("ZS_Ruk_Del", "T", 0));
    ASSERT_TRUE(org.SetParamAdmins("ZS_SumRazdel", "4", 0));
    CashPrintSettingsPanel p(org);
    EXPECT_FALSE(p.enabled("ZS_Ruk_Dol"));
    EXPECT_FALSE(p.enabled("ZS_Ruk_FIO"));
    EXPECT_FALSE(p.enabled("ZS_Buch_FIO"));
    // An unknown sign is kept as it was stored; only decimalSign() treats it as a comma.
    EXPECT_EQ(p.values().ZS_SumRazdel, "4");
    EXPECT_EQ(p.values().decimalSign(), ",");
    // The default asked for is empty, so "F" must come from the store: an unticked box is written
    // too.
    EXPECT_EQ(org.GetParamAdmins("ZS_KBK2", "", 0), "F");
}

TEST_F(CashSettingsPanel, GroupingAndSourceAreStoredAtOnceTheSignAtClosing) {
    auto& org = session->oorg;
    CashPrintSettingsPanel p(org);
    // Saved by the call itself, with no store() needed, as is the source box on the next line; the
    // sign set after them waits.
    p.setGroup("2");
    p.setBox("ZS_KOD_IST_1", true);
    p.setSign("3");
    // The request files and the line editor read the parameters while the registry is open.
    EXPECT_EQ(org.GetParamAdmins("ZS_SumGroup1", "", 0), "2");
    EXPECT_EQ(org.GetParamAdmins("ZS_KOD_IST_1", "", 0), "T");
    // The default comes back, so the sign has not been written yet, though the panel already holds
    // it.
    EXPECT_EQ(org.GetParamAdmins("ZS_SumRazdel", "none", 0), "none");
    p.store();
    EXPECT_EQ(org.GetParamAdmins("ZS_SumRazdel", "none", 0), "3");
}

// The names of the head of the form stand whole on the printed page, wrapped in their cells,
// not cut where the codes column begins; special instructions of two lines do not run over
// the row above them.
TEST_F(CashPrint, LongNamesOfTheHeadArePrintedWhole) {
    const QString client = QString::fromUtf8(
        "Муниципальное бюджетное общеобразовательное учреждение средняя общеобразовательная "
        "школа с углублённым изучением отдельных предметов имени героя Советского Союза "
        "Ивана Петровича Сидорова городского округа город Липецк Липецкой области");
    const QString office = QString::fromUtf8(
        "Управление Федерального казначейства по Липецкой области межрайонное отделение номер "
        "двенадцать");
    const QString budget = QString::fromUtf8(
        "Бюджет муниципального образования городской округ город Липецк Липецкой области "
        "Российской Федерации на текущий финансовый год и на плановый период двух лет");
    const QString issuer = QString::fromUtf8(
        "Отделом Управления Федеральной миграционной службы России по Липецкой области в "
        "Советском округе города Липецка");
    // The local name hides the fixture's member, hence this->client for the key of the row. The
    // office goes into mn_ok, because the unposted request has no Treasury body row and takes its
    // office from the client.
    ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET org = ?, mn_ok = ? WHERE c_tab = ?",
                         {client, office, this->client}));
    ASSERT_TRUE(db->exec(u"UPDATE RF_Zayvka SET ORG_Doc = ?, NAME_BUD = ? WHERE ID = ?",
                         {issuer, budget, unposted}));
    for (int form : {7, 8, 9, 10}) {
        SCOPED_TRACE(form);
        desktop::clearShown();
        ASSERT_TRUE(printCashRequestForm(*session, compute(unposted, form), folders));
        const QString out = QDir(folder.path()).filePath(QStringLiteral("head%1").arg(form));
        QDir().mkpath(out);
        const test::PrintedPages p = test::printedPages(desktop::shown().value(0), out,
                                                        QDir(folder.path()).filePath("profile"));
        if (p.pages.isEmpty()) {
            GTEST_SKIP() << "no printed pages: " << p.run.text.toStdString();
        }
        const QString printed = p.pages.join(u' ').simplified();
        // As with the purpose and the note, single words are sought, because the names are
        // wrapped; one cut off at the edge of its cell would lose its last words from the page.
        for (const QString& text : {client, office, budget, issuer}) {
            for (const QString& word : text.split(u' ')) {
                EXPECT_TRUE(printed.contains(word)) << word.toStdString();
            }
        }
        EXPECT_EQ(p.misplacedWords(), QStringList());
    }
}

}  // namespace
}  // namespace vorn::treasury
