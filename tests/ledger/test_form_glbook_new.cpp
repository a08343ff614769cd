// The general ledger window's plain half: the settings it keeps, the computation into its
// cursor, the totals-only view, the drill-down's statement and the two prints as the program
// writes them and as LibreOffice reads them.

#include "glbook_session.h"
#include "ledger/glbook/form_glbook_new.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace vorn;
using namespace vorn::ledger;

namespace {

using GlbookForm = test::GlbookSession;

TEST_F(GlbookForm, OpeningLocksTheMenuAndClosingStoresTheSwitchesAndTheVariant) {
    {
        auto f = opened();
        EXPECT_TRUE(menu.locked());
        EXPECT_EQ(f->variants.size(), 3);
        EXPECT_EQ(f->variantCaption, "Вариант формирования");
        EXPECT_EQ(stored("glbook_alias_vb"), "0") << "written once at opening";
        // The text follows the order of the switches: false, true, true, true is stored as
        // 0,1,1,1.
        f->switches = {false, true, true, true};
        f->variant = 3;
        // Destroy ends the form's work: after it the menu is free again, and the switches and the
        // variant are found in the stored parameters.
        f->Destroy();
        EXPECT_FALSE(menu.locked());
    }
    EXPECT_EQ(stored("param_glbook_new"), "0,1,1,1");
    EXPECT_EQ(stored("param_glbook_variant"), "3");
    // The journals of operations window wrote another position since: it is the one shown.
    session->oadm.UpdateParameter("param_glbook_variant", "2");
    // The second form takes the switches as the first one left them, but variant 2 and not its 3:
    // it reads the parameter anew at opening.
    auto f = opened();
    EXPECT_EQ(f->switches, (ColumnSwitches{false, true, true, true}));
    EXPECT_EQ(f->variant, 2);
    EXPECT_TRUE(f->subtotals) << "on at every opening";
    EXPECT_FALSE(f->withPlan);
}

TEST_F(GlbookForm, SwitchesAreReadByTheirCharactersAndTheAliasIsStoredAtOnce) {
    EXPECT_EQ(form_glbook_new::parseSwitches("1,0,1,0"),
              (ColumnSwitches{true, false, true, false}));
    // Switches are taken by their place in the text, and one that the text is too short for counts
    // as on: "0" turns off the first and leaves the other three.
    EXPECT_EQ(form_glbook_new::parseSwitches("0"), (ColumnSwitches{false, true, true, true}));
    EXPECT_EQ(form_glbook_new::switchesText({true, false, false, true}), "1,0,0,1");
    auto f = opened();
    // Unlike a setting that waits for the form to close, the alias is in the parameters as soon as
    // setAlias returns, with neither lblSelect nor Destroy called.
    f->setAlias(true);
    EXPECT_EQ(stored("glbook_alias_vb"), "1") << "without computing";
    f->setAlias(false);
    EXPECT_EQ(stored("glbook_alias_vb"), "0");
}

TEST_F(GlbookForm, AYearWithoutItsChartDoesNotOpen) {
    session->pub.m_year = 2030;
    // Two messages are expected, and the offer to fill the chart is answered with No. The year
    // then stays without a chart, so Init returns false and leaves the menu unlocked.
    answers.expect("Заполните справочники КБК на текущий год.");
    answers.expect("Заполнить план счетов", ui::kAnswerNo);
    // The form is built by hand here because its Init is meant to fail, and the test needs the
    // returned value.
    form_glbook_new f(*session, menu);
    EXPECT_FALSE(f.Init());
    EXPECT_FALSE(menu.locked());
}

TEST_F(GlbookForm, ComputationFillsTheCursorAndReleasesTheTotalsView) {
    auto f = opened();
    EXPECT_FALSE(f->toggleTotalsOnly()) << "nothing before the first computation";
    ASSERT_TRUE(f->lblSelect());
    // The cursor is a table in the database holding one record for each row of the result, so the
    // two counts must agree.
    const auto rows = count(QStringLiteral("SELECT count(*) FROM %1").arg(f->cursorName()));
    EXPECT_EQ(rows, qint64(f->result()->rows.size()));
    EXPECT_TRUE(f->toggleTotalsOnly());
    EXPECT_TRUE(f->totalsOnly);
    // The tip names what the next click will do: while only the totals are shown, it offers all
    // the lines.
    EXPECT_STREQ(f->totalsTip(), form_glbook_new::kShowAllTip);
    ASSERT_TRUE(f->lblSelect());
    EXPECT_FALSE(f->totalsOnly) << "a computation shows all lines again";
    // The drill-down of a subtotal's period debit and of a detail's closing balance.
    const GlbookRow* sub = nullptr;
    const GlbookRow* detail = nullptr;
    // The pointers lead into the rows of the current result and hold until the next computation.
    // The loop does not stop at the first match, so the last fitting row of each sort is used.
    for (const GlbookRow& r : f->result()->rows) {
        if (r.gr == kSubtotal && r.sch.startsWith("401 20")) {
            sub = &r;
        }
        if (r.gr == kDetail && r.sch == "302 11 730") {
            detail = &r;
        }
    }
    ASSERT_TRUE(sub && detail);
    // One posting of 70 stands behind both cells: it is the period debit of 401 20 and, as 302 11
    // opened with nothing, also that account's closing balance. Each statement therefore lists one
    // record of 70.00.
    for (auto [line, position] : {std::pair{sub, 7}, std::pair{detail, 12}}) {
        const auto q = f->drillDown(line->c_tab, position);
        ASSERT_TRUE(q);
        const auto listed = db->query(q->sql, q->args);
        ASSERT_TRUE(listed);
        ASSERT_EQ(listed->size(), 1u);
        EXPECT_EQ((*listed)[0]["sumop"].money(), Money::fromWhole(70));
    }
    // The grand total is the last row of the result. It belongs to no single account, and asking
    // for its drill-down gives nothing to run.
    EXPECT_FALSE(f->drillDown(f->result()->rows.back().c_tab, 7)) << "the grand total";
    // Destroy also removes the cursor table from the database; the form still knows the name,
    // which the check needs.
    f->Destroy();
    EXPECT_FALSE(db->cursorExists(f->cursorName()));
}

TEST_F(GlbookForm, PeriodTextOfAMonthOrOfAPeriod) {
    // The month is named only when the dates cover the whole of it within the year given last.
    // March to April of 2024 is written by its dates, and so is a full March of 2023 beside the
    // year 2024.
    EXPECT_EQ(glbookPeriodText(QDate(2024, 3, 1), QDate(2024, 3, 31), 2024), "  за  март 2024 г.");
    EXPECT_EQ(glbookPeriodText(QDate(2024, 3, 1), QDate(2024, 4, 30), 2024),
              "с  01.03.2024 по 30.04.2024");
    EXPECT_EQ(glbookPeriodText(QDate(2023, 3, 1), QDate(2023, 3, 31), 2024),
              "с  01.03.2023 по 31.03.2023")
        << "a whole month of another year";
}

TEST_F(GlbookForm, TurnoverSheetNetsGroupsAndAddsTheTotalAsItStands) {
    auto f = opened();
    ASSERT_TRUE(f->lblSelect());
    const auto sheet = turnoverSheet(f->result()->rows);
    QStringList lines;
    for (const TurnoverLine& l : sheet) {
        // Each line becomes one text: its name, the opening, period and closing pairs of debit and
        // credit, and the format code. A difference then shows the whole line with its figures.
        lines << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                     .arg(l.text)
                     .arg(l.ostnd.toString(), l.ostnk.toString(), l.obord.toString(),
                          l.obork.toString(), l.ostkd.toString(), l.ostkk.toString())
                     .arg(l.formatline);
    }
    // Group lines are netted, the last line is not. Account 201 11 opens with 10.00 debit under
    // kind 1 and 4.00 credit under kind 2, so its group shows 6.00 debit while the total keeps
    // 10.00 and 4.00. At the close the kinds add up to 10 + 12 + 70 = 92.00 debit and 4 + 70 + 12
    // = 86.00 credit, again 6.00 apart.
    EXPECT_EQ(lines, (QStringList{
                         "0 201 00|6.00|0.00|0.00|0.00|6.00|0.00|2",
                         "0 201 11|6.00|0.00|0.00|0.00|6.00|0.00|1",
                         "1 201 11|10.00|0.00|0.00|0.00|10.00|0.00|0",
                         "2 201 11|0.00|4.00|0.00|0.00|0.00|4.00|0",
                         "0 205 00|0.00|0.00|12.00|0.00|12.00|0.00|2",
                         "0 205 21|0.00|0.00|12.00|0.00|12.00|0.00|1",
                         "1 205 21|0.00|0.00|12.00|0.00|12.00|0.00|0",
                         "0 302 00|0.00|0.00|0.00|70.00|0.00|70.00|2",
                         "0 302 11|0.00|0.00|0.00|70.00|0.00|70.00|1",
                         "1 302 11|0.00|0.00|0.00|70.00|0.00|70.00|0",
                         "0 401 00|0.00|0.00|70.00|12.00|58.00|0.00|2",
                         "0 401 10|0.00|0.00|0.00|12.00|0.00|12.00|1",
                         "1 401 10|0.00|0.00|0.00|12.00|0.00|12.00|0",
                         "0 401 20|0.00|0.00|70.00|0.00|70.00|0.00|1",
                         "1 401 20|0.00|0.00|70.00|0.00|70.00|0.00|0",
                         "        |10.00|4.00|82.00|82.00|92.00|86.00|3",
                     }));
    // The sheet is the same whatever the grid shows and with the subtotals off.
    f->subtotals = false;
    // The changed setting needs a new computation to reach the rows. The sheet builds its own
    // group lines, so it still has its 16 lines when the ledger has no subtotals.
    ASSERT_TRUE(f->lblSelect());
    EXPECT_EQ(turnoverSheet(f->result()->rows).size(), sheet.size());
}

// The prints as LibreOffice reads them.
class GlbookPrint : public test::GlbookSession {
protected:
    // Both templates are copied into the program's folder, where a print looks for them, and the
    // list of shown files is emptied, so that a test finds only its own print there.
    void SetUp() override {
        GlbookSession::SetUp();
        QDir(prog.path()).mkpath("templates");
        for (const char* name :
             {"Журнал Книга-Главная.xlsx", "Оборотно-сальдовая ведомость.xlsx"}) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR) + "/" + QString::fromUtf8(name),
                                    prog.file(QStringLiteral("templates/") + name)));
        }
        desktop::clearShown();
    }
    // The rows of a workbook as LibreOffice reads them; empty (and the test skipped) when it
    // gives no verdict.
    std::vector<QStringList> office(const QString& file) {
        const QString out = prog.file("office");
        QDir().mkpath(out);
        // LibreOffice gets a profile inside the test's folder, which keeps the run apart from the
        // settings of whoever runs the tests.
        const auto lo = test::convertWithOffice(file, "csv:Text - txt - csv (StarCalc):44,34,76",
                                                out, prog.file("profile"));
        if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
            return {};
        }
        EXPECT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        // The converted file carries the workbook's name with another extension, so it is found by
        // the base name.
        return test::officeCsvRows(QString::fromUtf8(
            test::readFile(QDir(out).filePath(QFileInfo(file).completeBaseName() + ".csv"))));
    }
    // Columns count from 0 here, so 1 is the second column of the sheet. Rows too short for the
    // column are passed over, and nullptr means none matched. The result points into the given
    // vector and lives no longer than it does.
    static const QStringList* rowStarting(const std::vector<QStringList>& rows, int column,
                                          const QString& text) {
        for (const QStringList& r : rows) {
            if (r.size() > column && r[column].startsWith(text)) {
                return &r;
            }
        }
        return nullptr;
    }
};

TEST_F(GlbookPrint, LedgerKeepsEveryColumnSavedAndHidesTheSwitchedOffInTheShownCopy) {
    auto f = opened();
    ASSERT_TRUE(f->lblSelect());
    // The switches are changed after the computation: they govern which columns the shown copy
    // displays, not which figures are computed.
    f->switches = {false, false, false, false};
    // The totals-only view: account totals and the grand total with their own numbers.
    std::vector<GlbookRow> shown;
    for (const GlbookRow& r : f->result()->rows) {
        // The caller passes the rows to be printed, as the grid would with only the totals in
        // view; the ledger prints these and no others.
        if (totalsOnly(r)) {
            shown.push_back(r);
        }
    }
    const GlbookPrinted printed = f->cmdPrint(GlbookPrintKind::Ledger, shown);
    ASSERT_TRUE(printed.ok);
    EXPECT_NE(printed.saved, printed.shown);
    EXPECT_TRUE(printed.saved.startsWith(prog.file(""))) << printed.saved.toStdString();
    EXPECT_EQ(desktop::shown(), QStringList{printed.shown});
    EXPECT_TRUE(printed.shown.startsWith(prog.file("dat"))) << "a temporary copy of the program's";
    QString error;
    const auto saved = xlsx::Workbook::open(printed.saved, &error);
    const auto copy = xlsx::Workbook::open(printed.shown, &error);
    ASSERT_TRUE(saved && copy) << error.toStdString();
    // With the four switches off, columns 3 to 6 and 9 to 12 are hidden in the copy alone. The
    // period's turnover in 7 and 8 and columns 1, 2 and 13 do not depend on the switches.
    for (int col : {3, 4, 5, 6, 9, 10, 11, 12}) {
        EXPECT_FALSE(saved->sheet(1).columnHidden(col)) << col;
        EXPECT_TRUE(copy->sheet(1).columnHidden(col)) << col;
    }
    for (int col : {1, 2, 7, 8, 13}) {
        EXPECT_FALSE(copy->sheet(1).columnHidden(col)) << col;
    }
    const auto rows = office(printed.saved);
    // The checks on the two files have already run by now, so a missing verdict skips just those
    // that need the workbook read by LibreOffice.
    if (rows.empty()) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_TRUE(
        rowStarting(rows, 1, ("Учреждение  " + session->oorg.GetCur_organfull()).trimmed()));
    EXPECT_TRUE(rowStarting(rows, 0, "за  март 2024 г."));
    // Numbered with the computation's numbers: the gaps of the lines left out stay.
    QStringList numbers;
    for (const QStringList& r : rows) {
        // The lines of the ledger are told from the title and headings by their second cell, an
        // account beginning with 000 or the word of the grand total.
        if (r.size() > 2 && (r[1].startsWith("000") || r[1].trimmed() == "ИТОГО")) {
            numbers << r[0];
        }
    }
    QStringList expected;
    for (const GlbookRow& r : shown) {
        expected << QString::number(r.c_tab);
    }
    EXPECT_EQ(numbers, expected);
    // This guards the test itself: were the totals numbered 1 to 6 without gaps, a print that
    // counted its lines afresh would pass the comparison above as well.
    EXPECT_NE(expected.join(','), "1,2,3,4,5,6");
    const QStringList* total = nullptr;
    for (const QStringList& r : rows) {
        if (r.size() > 3 && r[1].trimmed() == "ИТОГО") {
            total = &r;
        }
    }
    ASSERT_TRUE(total);
    // The account group 201 11 nets per kind: 10 and 4 stay apart in the grand total.
    EXPECT_EQ(total->mid(2, 2), (QStringList{"10.00", "4.00"}));
}

// The saved ledger stands, but the copy with the columns switched off could not be written
// (its folder is a file here): that is said, and nothing is shown as if it were the print.
TEST_F(GlbookPrint, ALedgerCopyThatCannotBeWrittenIsSaid) {
    auto f = opened();
    ASSERT_TRUE(f->lblSelect());
    // With a column switched off, the ledger shows a copy apart from the saved file, and the
    // failure of that copy is what this test needs.
    f->switches = {false, true, true, true};
    // A plain file stands where the temporary folder should be, so nothing can be written under
    // it, while the saved ledger goes elsewhere and succeeds.
    ASSERT_TRUE(test::writeFile(prog.file("dat/tmp"), "not a folder"));
    answers.expect("Невозможно сохранить книгу");
    const GlbookPrinted printed = f->cmdPrint(GlbookPrintKind::Ledger, f->result()->rows);
    // The result is not ok although the saved file exists, so a caller has to look at ok and not
    // at whether saved has a path.
    EXPECT_FALSE(printed.ok);
    EXPECT_TRUE(QFileInfo::exists(printed.saved)) << printed.saved.toStdString();
    EXPECT_TRUE(desktop::shown().isEmpty());
}

// Both prints on A4 as LibreOffice lays them out: every column on every page, the headings
// of the table repeated above each page's lines, and the box of codes on the first page
// with the title, not alone on a page of its own.
TEST_F(GlbookPrint, EachPageHoldsEveryColumnUnderTheTablesHeadings) {
    auto f = opened();
    ASSERT_TRUE(f->lblSelect());
    const std::vector<GlbookRow>& computed = f->result()->rows;
    // The ledger's lines many times over: a ledger of a year runs over several pages.
    std::vector<GlbookRow> many;
    // Whole rounds of the computed rows are added until there are at least 150, so the last round
    // may go beyond that number.
    while (many.size() < 150) {
        many.insert(many.end(), computed.begin(), computed.end());
    }
    const struct {
        GlbookPrintKind kind;
        std::vector<GlbookRow> rows;
        QStringList title;
        QStringList headings;  // those of the first and of the last columns (a word broken
                               // at its hyphen reads whole)
    } prints[] = {
        {GlbookPrintKind::Ledger,
         many,
         {"ГЛАВНАЯ КНИГА", "КОДЫ", "0504072"},
         {"Номер счета", "Остаток на конец периода", "Журнал"}},
        {GlbookPrintKind::TurnoverSheet,
         computed,
         {"ОБОРОТНАЯ ВЕДОМОСТЬ", "КОДЫ", "0504036"},
         {"Номер счета", "Обороты за период", "Остаток на конец периода"}},
    };
    for (const auto& p : prints) {
        SCOPED_TRACE(int(p.kind));
        const GlbookPrinted printed = f->cmdPrint(p.kind, p.rows);
        ASSERT_TRUE(printed.ok);
        // Each kind gets a folder of its own, so the pages of one print cannot be taken for those
        // of the other.
        const QString out = prog.file(QStringLiteral("pages-%1").arg(int(p.kind)));
        QDir().mkpath(out);
        const test::PrintedPages pages =
            test::printedPages(printed.saved, out, prog.file("profile"));
        if (pages.run.verdict == test::OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << pages.run.text.toStdString();
        }
        ASSERT_EQ(pages.run.verdict, test::OtherProgram::Verdict::Accepted)
            << pages.run.text.toStdString();
        test::keepForReview(pages.pdf,
                            QStringLiteral("ledger/glbook pages %1.pdf").arg(int(p.kind)));
        // The title is looked for in the first page below, so an empty list has to stop the test
        // here.
        ASSERT_FALSE(pages.pages.isEmpty());
        // The words are joined into one text, so that a failure prints the misplaced words and not
        // just their number.
        EXPECT_EQ(pages.misplacedWords().join('\n').toStdString(), "");
        if (p.kind == GlbookPrintKind::Ledger) {
            // With a single page, the loop over the pages would say nothing about the headings
            // being repeated.
            EXPECT_GT(pages.pages.size(), 1) << "the lines are enough for more than one page";
        } else {
            EXPECT_EQ(pages.pages.size(), 1);
        }
        for (const QString& t : p.title) {
            EXPECT_TRUE(pages.pages[0].contains(t)) << t.toStdString();
        }
        for (int i = 0; i < pages.pages.size(); ++i) {
            for (const QString& h : p.headings) {
                EXPECT_TRUE(pages.pages[i].contains(h))
                    << "page " << i + 1 << ": " << h.toStdString() << "\n"
                    << pages.pages[i].toStdString();
            }
        }
    }
}

// The window stays open while the toolbar chooses another organisation, and its figures stay
// the computation's: both prints are headed and signed by the organisation they were computed
// for, until the ledger is computed again.
TEST_F(GlbookPrint, IsHeadedAndSignedByTheOrganisationItWasComputedFor) {
    // The two organisations differ in each of these values, so any one of them found in a print
    // tells which organisation it came from.
    for (const auto& [org, name, chief, okpo, clerk] :
         {std::tuple{5, "МБОУ Школа № 5", "Петрова А.А.", "11111111", "Исполнитель Пятый"},
          std::tuple{6, "МБОУ Школа № 6", "Сидорова В.В.", "66666666", "Исполнитель Шестой"}}) {
        ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", org},
                                            {"organfull", QString::fromUtf8(name)},
                                            {"glavfio", QString::fromUtf8(chief)},
                                            {"okpo", okpo}}));
        // The clerk is kept in the parameters under a key ending in the organisation's number,
        // such as isp_fio_5, and not in the organisation's own record.
        ASSERT_TRUE(db->insert(u"admin", {{"kod", QStringLiteral("isp_fio_%1").arg(org)},
                                          {"parameter", QString::fromUtf8(clerk)}}));
    }
    ASSERT_TRUE(session->oorg.FillValues());
    auto f = opened();
    ASSERT_TRUE(f->lblSelect());
    // The choice changes after the computation and lblSelect is not called again, so the figures
    // are still those of organisation 5.
    session->pub.m_kodorg = 6;
    ASSERT_TRUE(session->oorg.FillValues());
    // Makes sure the other organisation really is the current one; without that the prints would
    // show the first one whatever they read it from.
    ASSERT_EQ(session->oorg.GetCur_organfull(), "МБОУ Школа № 6");
    for (const GlbookPrintKind kind : {GlbookPrintKind::Ledger, GlbookPrintKind::TurnoverSheet}) {
        const GlbookPrinted printed = f->cmdPrint(kind, f->result()->rows);
        ASSERT_TRUE(printed.ok);
        QString error;
        const auto wb = xlsx::Workbook::open(printed.saved, &error);
        ASSERT_TRUE(wb) << error.toStdString();
        const xlsx::Sheet s = wb->sheet(1);
        for (const char* computed : {"Школа № 5", "Петрова А.А.", "11111111"}) {
            // The texts are looked for as parts of cells, since a name may stand in a longer line
            // together with other words.
            EXPECT_FALSE(s.cellsContaining(QString::fromUtf8(computed)).empty()) << computed;
        }
        for (const char* chosen :
             {"Школа № 6", "Сидорова В.В.", "66666666", "Исполнитель Шестой"}) {
            EXPECT_TRUE(s.cellsContaining(QString::fromUtf8(chosen)).empty()) << chosen;
        }
    }
}

TEST_F(GlbookPrint, TurnoverSheetHasItsGroupAndTotalLines) {
    auto f = opened();
    ASSERT_TRUE(f->lblSelect());
    // No rows are passed and the sheet still has its lines: this print takes them from the form's
    // last computation, unlike the ledger, which prints what it is given.
    const GlbookPrinted printed = f->cmdPrint(GlbookPrintKind::TurnoverSheet, {});
    ASSERT_TRUE(printed.ok);
    // The turnover sheet has no copy of its own for showing: the saved file is the one that is
    // opened.
    EXPECT_EQ(printed.saved, printed.shown);
    const auto rows = office(printed.saved);
    if (rows.empty()) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    const QStringList* group = rowStarting(rows, 1, "0 201 11");
    const QStringList* synthetic = rowStarting(rows, 1, "0 201 00");
    ASSERT_TRUE(group && synthetic);
    // A zero amount leaves its cell empty: the group's 6.00 debit and 0.00 credit are read back as
    // 6.00 and an empty text.
    EXPECT_EQ(group->mid(2, 2), (QStringList{"6.00", ""}));
    EXPECT_EQ(synthetic->mid(2, 2), (QStringList{"6.00", ""}));
    const QStringList* kind2 = rowStarting(rows, 1, "2 201 11");
    ASSERT_TRUE(kind2);
    EXPECT_EQ(kind2->mid(2, 2), (QStringList{"", "4.00"}));
    // The total: an empty text, the account totals as they stand.
    const QStringList* total = nullptr;
    // The total line has no name to search by, so it is recognised by an empty second cell
    // together with the opening sums 10.00 and 4.00.
    for (const QStringList& r : rows) {
        if (r.size() > 3 && r[1].trimmed().isEmpty() && r[2] == "10.00" && r[3] == "4.00") {
            total = &r;
        }
    }
    EXPECT_TRUE(total);
}

}  // namespace
