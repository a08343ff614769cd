// The journals window without its widget: opening and closing with the stored options, the
// computation into the result cursor, the drill-down, the totals-only condition, the period's
// move on a date change, and the print of what the grid shows as LibreOffice reads it.

#include "zurnals_fixture.h"

#include "platform/paths.h"
#include "platform/xlsx/workbook.h"
#include "support/testsupport.h"
#include "ui/grids/cls_grid_form.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace vorn;
using namespace vorn::ledger;

namespace {

using test::Zurnals;

TEST_F(Zurnals, OpeningAndClosing) {
    {
        auto f = open();
        EXPECT_TRUE(menu.locked());
        EXPECT_TRUE(f->cNameCursor().startsWith("tmpTable_zur_"));
        // The journals by code, then number; the display text as the list shows it.
        ASSERT_FALSE(f->journals.empty());
        for (std::size_t i = 1; i < f->journals.size(); ++i) {
            const auto& a = f->journals[i - 1];
            const auto& b = f->journals[i];
            EXPECT_TRUE(a.kod < b.kod || (a.kod == b.kod && a.zur <= b.zur));
        }
        const auto& j21 = f->journals[std::size_t(journalRow(*f, "2/1"))];
        EXPECT_EQ(j21.display, " 2/1   " + j21.im);
        const auto& j1 = f->journals[std::size_t(journalRow(*f, "1"))];
        EXPECT_EQ(j1.display, " 1      " + j1.im);
        EXPECT_EQ(f->journal, 0);
        // The working date's month.
        EXPECT_EQ(f->from, QDate(2024, 3, 1));
        EXPECT_EQ(f->to, QDate(2024, 3, 31));
        EXPECT_EQ(f->collapseEntries().value(1), " ГРБС      ");
        EXPECT_FALSE(f->computed());
        // Nothing to print before a computation.
        EXPECT_FALSE(f->cmdPrint(f->cNameCursor(), {}, {}));
        f->chooseJournal(journalRow(*f, "2/1"));
        EXPECT_TRUE(f->noSch210Shown());
        f->setNoSch210(true);
        f->chooseJournal(journalRow(*f, "6"));
        EXPECT_FALSE(f->noSch210Shown());
        EXPECT_TRUE(f->noSch210);
        f->setWithEmpty(true);
        f->collapse = 3;
        f->Destroy();
        EXPECT_FALSE(menu.locked());
    }
    EXPECT_EQ(session->oadm.SelectParameter("param_glbook_variant"), "3");
    EXPECT_EQ(session->oadm.SelectParameter("fl_with0_zurnals"), "1");
    EXPECT_EQ(session->oadm.SelectParameter("fl_nosch210_zurnals"), "1");
    // The general ledger's window stores the same level.
    ASSERT_TRUE(session->oadm.UpdateParameter("param_glbook_variant", "2"));
    auto again = open();
    EXPECT_EQ(again->collapse, 2);
    EXPECT_TRUE(again->withEmpty);
    EXPECT_TRUE(again->noSch210);
    // The years up to 2015 name their levels otherwise.
    session->pub.m_year = 2015;
    EXPECT_EQ(again->collapseEntries(), (QStringList{" 1-й ур-нь ", " 2-й ур-нь ", " 3-й ур-нь "}));
}

TEST_F(Zurnals, ComputationFillsTheResultCursor) {
    auto f = open();
    answers.expect("Выберите Журнал !!!", ui::kAnswerOk);
    f->chooseJournal(-1);
    EXPECT_FALSE(f->lblSelect(kinds()));
    EXPECT_FALSE(f->computed());
    f->chooseJournal(journalRow(*f, "2/1"));
    ASSERT_TRUE(f->lblSelect(kinds()));
    EXPECT_TRUE(f->computed());
    EXPECT_EQ(rowsOf(f->cNameCursor()), qint64(f->rows().size()));
    EXPECT_EQ(rowsOf(f->cNameCursor(), "gr = 1"), 6);
    // A sum of no row is empty, not 0.
    EXPECT_EQ(rowsOf(f->cNameCursor(), "gr = 3 AND sumop IS NULL"), 0);
    // Two settlement accounts: the choice is asked; a cancel leaves the rows as they were.
    ASSERT_TRUE(db->insert(u"table_rsch", {{"c_org", 5}, {"rsch", "40101"}, {"im", "Первый"}}));
    ASSERT_TRUE(db->insert(u"table_rsch", {{"c_org", 5}, {"rsch", "40102"}, {"im", "Второй"}}));
    int asked = 0;
    f->pickAccount = [&](const SettlementAccounts& a) -> std::optional<int> {
        ++asked;
        EXPECT_EQ(a.entries.size(), 3u);
        return std::nullopt;
    };
    const auto before = rowsOf(f->cNameCursor());
    EXPECT_FALSE(f->lblSelect(kinds()));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(rowsOf(f->cNameCursor()), before);
    EXPECT_TRUE(f->computed());
}

TEST_F(Zurnals, TheTotalsOnlyViewKeepsTheTotalRows) {
    auto f = open();
    f->chooseJournal(journalRow(*f, "4"));
    ASSERT_TRUE(f->lblSelect(kinds()));
    auto gridOwner = gridOver(*f);
    ASSERT_TRUE(gridOwner);
    grids::GridFormState& grid = *gridOwner;
    const int all = grid.model().rowCount();
    grid.filter_outer = form_zurnals_new::totalsOnly();
    grid.set_filter();
    std::vector<std::pair<int, int>> kinds;
    for (int r = 0; r < grid.model().rowCount(); ++r) {
        kinds.emplace_back(int(grid.model().value(r, "gr").integer()),
                           int(grid.model().value(r, "gr2").integer()));
    }
    // Postings and the balances by account go; the item subtotals and the totals stay.
    EXPECT_LT(int(kinds.size()), all);
    for (auto [gr, gr2] : kinds) {
        EXPECT_TRUE(gr != 1 || gr2 == 3) << gr << " " << gr2;
    }
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), std::pair{1, 3}), 2);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), std::pair{3, 0}), 1);
}

TEST_F(Zurnals, DrillDownOpensThePostingsDocumentAndComputesAgain) {
    auto f = open();
    f->chooseJournal(journalRow(*f, "2/1"));
    ASSERT_TRUE(f->lblSelect(kinds()));
    std::vector<std::int64_t> opened;
    std::optional<std::int64_t> answer = docA;
    f->openDocument = [&](std::int64_t counter) {
        opened.push_back(counter);
        return answer;
    };
    // A total row has no document.
    EXPECT_FALSE(f->call_documents(0));
    EXPECT_TRUE(opened.empty());
    // The editor changed the document: the journal shows the change.
    ASSERT_TRUE(
        db->exec(u"UPDATE operab SET sumop = 1100 WHERE counter = ? AND sumop = 1000", {docA}));
    EXPECT_TRUE(f->call_documents(docA));
    EXPECT_EQ(opened, std::vector<std::int64_t>{docA});
    EXPECT_EQ(rowsOf(f->cNameCursor(), "gr = 1 AND sumop = 1100"), 1);
    // An editor that did not open (or gave nothing back) computes nothing.
    ASSERT_TRUE(
        db->exec(u"UPDATE operab SET sumop = 1000 WHERE counter = ? AND sumop = 1100", {docA}));
    answer.reset();
    EXPECT_FALSE(f->call_documents(docA));
    EXPECT_EQ(rowsOf(f->cNameCursor(), "gr = 1 AND sumop = 1100"), 1);
}

TEST_F(Zurnals, ADateChangeMovesAWholeMonthPeriod) {
    struct Case {
        QDate from, to;
        QDate wantFrom, wantTo;
    } cases[] = {
        {{2024, 3, 1}, {2024, 3, 31}, {2024, 5, 1}, {2024, 5, 31}},
        {{2024, 3, 5}, {2024, 3, 31}, {2024, 3, 5}, {2024, 5, 31}},
        {{2024, 1, 1}, {2024, 3, 20}, {2024, 5, 1}, {2024, 3, 20}},
        // A bound of another year is not the working year's month.
        {{2023, 12, 1}, {2024, 2, 29}, {2023, 12, 1}, {2024, 5, 31}},
    };
    auto f = open();
    session->odate.SetCurDate(QDate(2024, 5, 15));
    for (const Case& c : cases) {
        f->from = c.from;
        f->to = c.to;
        f->orgrefresh();
        EXPECT_EQ(f->from, c.wantFrom);
        EXPECT_EQ(f->to, c.wantTo);
    }
}

TEST(JournalTitles, ByJournalNumber) {
    EXPECT_EQ(journalTitle(" 2/1 ", "x"), "Журнал операций с безналичными денежными средствами");
    EXPECT_EQ(journalTitle("2", "x"), "Журнал операций с безналичными денежными средствами");
    EXPECT_EQ(journalTitle("6", "x"),
              "Журнал операций расчетов по оплате труда, денежному довольствию и стипендиям");
    EXPECT_EQ(journalTitle("4", " Поставщики "), "Поставщики");
    EXPECT_EQ(periodText(QDate(2024, 3, 1), QDate(2024, 3, 31)), "c  01.03.2024  по  31.03.2024");
}

class ZurnalsPrint : public Zurnals {
protected:
    void SetUp() override {
        Zurnals::SetUp();
        ASSERT_TRUE(
            db->exec(u"INSERT OR REPLACE INTO konfigb (c_tab, organfull, okpo) "
                     u"VALUES (5, 'Школа № 5', '12345678')"));
        session->oorg.FillValues();
        QDir(prog.path()).mkpath("templates");
        const QString name = QStringLiteral("Журнал операций.xlsx");
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + name, prog.file("templates/" + name)));
    }

    // The workbook's rows as LibreOffice reads them; empty, with the reason, when it cannot.
    std::vector<QStringList> printed(form_zurnals_new& f, grids::GridFormState& grid,
                                     std::string* skip) {
        QDir out(prog.file("Выходные Формы"));
        out.removeRecursively();
        EXPECT_TRUE(f.cmdPrint(grid.cNameCursor(), grid.filter_outer, grid.shownOrderSql()));
        const QStringList made = out.entryList(QDir::Files);
        EXPECT_EQ(made.size(), 1);
        if (made.isEmpty()) {
            return {};
        }
        const QString saved = out.filePath(made[0]);
        test::expectOtherReaderAccepts(saved);
        const QString office = prog.file("office");
        QDir(office).removeRecursively();
        QDir().mkpath(office);
        const auto lo = test::convertWithOffice(saved, "csv:Text - txt - csv (StarCalc):44,34,76",
                                                office, prog.file("profile"));
        if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
            *skip = lo.text.toStdString();
            return {};
        }
        EXPECT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        return test::officeCsvRows(QString::fromUtf8(
            test::readFile(QDir(office).filePath(QFileInfo(saved).completeBaseName() + ".csv"))));
    }
    // The table's rows: those below the heading's column numbers and above the signatures.
    static std::vector<QStringList> table(const std::vector<QStringList>& rows) {
        std::vector<QStringList> out;
        bool inside = false;
        for (const QStringList& r : rows) {
            if (!inside) {
                inside = r.value(0) == "1" && r.value(12) == "13";
                continue;
            }
            if (r.value(0).startsWith("Главный бухгалтер")) {
                break;
            }
            if (!r.join("").trimmed().isEmpty()) {
                out.push_back(r);
            }
        }
        return out;
    }
};

TEST_F(ZurnalsPrint, AnAnalyticJournalNamesEachItemOncePerSection) {
    auto f = open();
    f->chooseJournal(journalRow(*f, "4"));
    ASSERT_TRUE(f->lblSelect(kinds()));
    auto gridOwner = gridOver(*f);
    ASSERT_TRUE(gridOwner);
    grids::GridFormState& grid = *gridOwner;
    std::string skip;
    const auto rows = printed(*f, grid, &skip);
    if (!skip.empty()) {
        GTEST_SKIP() << skip;
    }
    const QString all = [&] {
        QStringList lines;
        for (const auto& r : rows) {
            lines << r.join('|');
        }
        return lines.join('\n');
    }();
    EXPECT_TRUE(all.contains("Школа № 5"));
    EXPECT_TRUE(all.contains("Журнал операций  №  4"));
    EXPECT_TRUE(all.contains("c  01.03.2024  по  31.03.2024"));
    EXPECT_TRUE(all.contains("Остаток на 01.03.2024"));
    EXPECT_TRUE(all.contains("Остаток на 01.04.2024"));
    EXPECT_TRUE(all.contains("12345678"));
    const auto body = table(rows);
    // The posting of B2, its balance and subtotal; the postings of A1 (2), its balances (206 26
    // and 206 31) and subtotal; the grand total, the turnovers of the two pairs, the sum.
    ASSERT_EQ(body.size(), 12u) << all.toStdString();
    QStringList names;
    for (const auto& r : body) {
        names << r.value(4);
    }
    EXPECT_EQ(names, (QStringList{"АО Василек", "АО Василек", "", "ООО Ромашка", "ООО Ромашка",
                                  "ООО Ромашка", "", "", "", "", "", ""}))
        << all.toStdString();
    EXPECT_EQ(body[0].value(0), "01.03.2024");  // the document's creation date
    EXPECT_EQ(body[0].value(1), "12.03.2024");
    int turnovers = 0;
    for (const auto& r : body) {
        turnovers += r.value(5) == "Обороты для главной книги";
    }
    EXPECT_EQ(turnovers, 1);
}

// The toolbar chooses another organisation and working date while the window stays open: the
// period moves to the new month but the figures stay the computation's, and the print is
// headed by the organisation, period and chief accountant they were computed for.
TEST_F(ZurnalsPrint, IsHeadedByTheOrganisationAndPeriodItWasComputedFor) {
    ASSERT_TRUE(db->exec(u"UPDATE konfigb SET glavfio = 'Петрова А.А.' WHERE c_tab = 5"));
    ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", 6},
                                        {"organfull", "Школа № 6"},
                                        {"okpo", "66666666"},
                                        {"glavfio", "Сидорова В.В."}}));
    session->oorg.FillValues();
    auto f = open();
    f->chooseJournal(journalRow(*f, "4"));
    ASSERT_TRUE(f->lblSelect(kinds()));
    auto gridOwner = gridOver(*f);
    ASSERT_TRUE(gridOwner);
    session->pub.m_kodorg = 6;
    ASSERT_TRUE(session->oorg.FillValues());
    session->odate.SetCurDate(QDate(2024, 5, 15));
    f->orgrefresh();
    ASSERT_EQ(f->from, QDate(2024, 5, 1));

    QDir out(prog.file("Выходные Формы"));
    out.removeRecursively();
    ASSERT_TRUE(
        f->cmdPrint(gridOwner->cNameCursor(), gridOwner->filter_outer, gridOwner->shownOrderSql()));
    const QStringList made = out.entryList(QDir::Files);
    ASSERT_EQ(made.size(), 1);
    QString error;
    const auto wb = xlsx::Workbook::open(out.filePath(made[0]), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const xlsx::Sheet s = wb->sheet(1);
    for (const char* computed : {"Школа № 5", "12345678", "Петрова А.А.",
                                 "c  01.03.2024  по  31.03.2024", "Остаток на 01.04.2024"}) {
        EXPECT_FALSE(s.cellsContaining(QString::fromUtf8(computed)).empty()) << computed;
    }
    for (const char* chosen : {"Школа № 6", "66666666", "Сидорова В.В.", "01.05.2024"}) {
        EXPECT_TRUE(s.cellsContaining(QString::fromUtf8(chosen)).empty()) << chosen;
    }
}

TEST_F(ZurnalsPrint, TheGridsSortAndFilterAreWhatIsPrinted) {
    auto f = open();
    f->chooseJournal(journalRow(*f, "2/1"));
    ASSERT_TRUE(f->lblSelect(kinds()));
    auto gridOwner = gridOver(*f);
    ASSERT_TRUE(gridOwner);
    grids::GridFormState& grid = *gridOwner;
    // By the amount (column 11 of the grid: its check box column first), then only the rows
    // of document 7.
    ASSERT_TRUE(grid.set_order(11));
    int row = grid.model().firstRowWhere(grids::GridCondition::equal("numdok", "7"));
    ASSERT_GE(row, 0);
    grid.setCurrentRow(row);
    ASSERT_TRUE(grid.func_filtr_on_value(3));
    std::vector<QString> shown;
    for (int r = 0; r < grid.model().rowCount(); ++r) {
        shown.push_back(grid.model().value(r, "sumop").text());
    }
    ASSERT_EQ(shown.size(), 2u);
    std::string skip;
    const auto rows = printed(*f, grid, &skip);
    if (!skip.empty()) {
        GTEST_SKIP() << skip;
    }
    const auto body = table(rows);
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[0].value(2), "7");
    EXPECT_EQ(body[1].value(2), "7");
    EXPECT_TRUE(body[0].value(10).startsWith("200"));
    EXPECT_TRUE(body[1].value(10).startsWith("1"));
}

}  // namespace

namespace {

TEST_F(ZurnalsPrint, BothWaysOfWritingGiveOneWorkbook) {
    auto f = open();
    f->chooseJournal(journalRow(*f, "4"));
    ASSERT_TRUE(f->lblSelect(kinds()));
    auto gridOwner = gridOver(*f);
    ASSERT_TRUE(gridOwner);
    grids::GridFormState& grid = *gridOwner;
    std::string skip;
    const auto fast = printed(*f, grid, &skip);
    if (!skip.empty()) {
        GTEST_SKIP() << skip;
    }
    ASSERT_EQ(session->oadm.SelectParameter("excel_fast"), "0");
    ASSERT_TRUE(session->oadm.UpdateParameter("excel_fast", "1"));
    const auto cells = printed(*f, grid, &skip);
    ASSERT_FALSE(table(fast).empty());
    EXPECT_EQ(table(cells), table(fast));
}

}  // namespace
