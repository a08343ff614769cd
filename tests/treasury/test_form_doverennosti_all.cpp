#include "treasury/attorney/form_doverennosti_all.h"

#include "attorney_fixture.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"
#include "ui/panels/m_grid_panel.h"

#include <QFileInfo>

namespace vorn::treasury {
namespace {

// Members are destroyed in reverse order, so the panel goes before the form, the functions and the
// answers it was built with.
class AttorneyList : public test::AttorneyDatabase {
protected:
    // An ASSERT that fails here ends only this function, and the test body goes on after the call.
    void open() {
        form = std::make_unique<form_doverennosti_all>(
            *session, [this](std::int64_t id, int mode, bool copy) -> std::optional<int> {
                // Stands in for the editor and notes its arguments as "id mode copy", with the
                // flag written as 0 or 1.
                opened << QStringLiteral("%1 %2 %3").arg(id).arg(mode).arg(copy);
                return editorResult;
            });
        functions = std::make_unique<panels::ad_main_functions>(*db, session->pub, windows);
        panel = std::make_unique<panels::GridPanelState>(*db, session->pub, *functions, answers);
        // The form describes its grid and the buttons are chosen before Init; the tests read
        // headers and rows right after it.
        form->describe(*panel);
        panel->m_button_visible(
            QStringLiteral("init добавить редактировать копировать отчёт удалить"));
        ASSERT_TRUE(panel->Init());
    }
    // Reads one column from top to bottom, so a comparison checks the order of the rows as well as
    // their contents.
    QStringList shown(const char* column) {
        QStringList out;
        for (int r = 0; r < panel->model().rowCount(); ++r) {
            out << panel->model().value(r, column).text().trimmed();
        }
        return out;
    }
    // Looks the row up by its ID, so a test need not know the order of the list; -1 means the list
    // does not show it.
    int rowOf(std::int64_t id) {
        for (int r = 0; r < panel->model().rowCount(); ++r) {
            if (panel->model().value(r, "ID").integer() == id) {
                return r;
            }
        }
        return -1;
    }

    test::ScriptedAnswers answers;
    test::FakeWindows windows;
    std::unique_ptr<panels::ad_main_functions> functions;
    std::unique_ptr<form_doverennosti_all> form;
    std::unique_ptr<panels::GridPanelState> panel;
    QStringList opened;
    // Empty until a test sets it, as from an editor that saved nothing; a value is the id the list
    // must move to.
    std::optional<int> editorResult;
};

TEST_F(AttorneyList, ThePeriodOfTheWorkingMonthInStoredOrderWithBothBoundsIncluded) {
    const auto ivanov = employee("1", "Иванов Иван Иванович");
    const auto supplier = counterparty("ООО \"Ромашка\"");
    // Stored first, but with the higher number and the later date: an ascending sort by either
    // would put 000001 in front and fail the check below.
    attorney("000007", QDate(2024, 3, 31), ivanov, supplier);
    // Has no employee and no supplier. The row must still be listed with empty names, which a join
    // that drops unmatched rows would lose.
    attorney("000001", QDate(2024, 3, 1));
    attorney("000009", QDate(2024, 4, 1), ivanov);   // the day after the period
    attorney("000003", QDate(2024, 2, 29), ivanov);  // the day before
    // Its date is inside the period, so only the organisation can keep it out.
    attorney("000005", QDate(2024, 3, 15), 0, 0, kOrg + 1);
    open();
    EXPECT_EQ(form->date1(), QDate(2024, 3, 1));
    EXPECT_EQ(form->date2(), QDate(2024, 3, 31));
    EXPECT_EQ(panel->headers(), QStringList({"№", "Дата", "Номер", "Сотрудник", "Поставщик"}));
    EXPECT_EQ(shown("Nomer_dover"), QStringList({"000007", "000001"}));
    EXPECT_EQ(shown("sotr"), QStringList({"Иванов Иван Иванович", ""}));
    EXPECT_EQ(shown("postav"), QStringList({"ООО \"Ромашка\"", ""}));

    // The range now crosses the end of the month: one row lies on each bound, and the list must
    // show both without another Init.
    form->setRange(QDate(2024, 3, 31), QDate(2024, 4, 1));
    EXPECT_EQ(shown("Nomer_dover"), QStringList({"000007", "000009"}));
}

TEST_F(AttorneyList, TheButtonsOpenTheEditorWithItsArgumentsAndStandOnWhatItSaved) {
    const auto first = attorney("000001", QDate(2024, 3, 2));
    const auto second = attorney("000002", QDate(2024, 3, 3));
    open();
    // Edit and Copy work on the row the panel stands on, so it is moved there first. Add passes -1
    // whatever the row.
    panel->rowChanged(rowOf(second));
    panel->clicked(panels::GridPanelState::Add);
    panel->clicked(panels::GridPanelState::Edit);
    panel->clicked(panels::GridPanelState::Copy);
    // Add goes out as mode 0. Edit and Copy both go out as mode 1 with the id of the row, and only
    // the last flag tells them apart.
    EXPECT_EQ(opened, QStringList({"-1 0 0", QString("%1 1 0").arg(second),
                                   QString("%1 1 1").arg(second)}));
    // A copy saved by the editor: the list stands on it.
    const auto third = attorney("000003", QDate(2024, 3, 4));
    // The third row was stored after the list had been read, so the panel can stand on it only if
    // the list is read again once the editor returns.
    editorResult = int(third);
    panel->clicked(panels::GridPanelState::Copy);
    EXPECT_EQ(panel->current().key(), third);
    Q_UNUSED(first);
}

TEST_F(AttorneyList, DeleteTakesTheGoodsLinesAndKeepsThePassportData) {
    const auto ivanov = employee("1", "Иванов");
    // Both powers of attorney name the same employee, and the passport row is keyed by employee:
    // deleting it with one would take it from the other.
    const auto gone = attorney("000001", QDate(2024, 3, 2), ivanov);
    const auto kept = attorney("000002", QDate(2024, 3, 3), ivanov);
    line(gone, "Бумага", 2);
    line(gone, "Тонер", 1);
    line(kept, "Папки", 5);
    ASSERT_TRUE(db->insert(u"doveren_passport3", {{"id_sotr", ivanov}, {"seria", "4500"}}));
    open();
    panel->rowChanged(rowOf(gone));

    // The answer is queued before the click, because the question is asked while clicked() is
    // still running.
    answers.expect("Вы уверены, что хотите удалить выделенную запись ?", ui::kAnswerNo);
    panel->clicked(panels::GridPanelState::Delete);
    EXPECT_EQ(count("SELECT count(*) FROM doveren3"), 2) << "No leaves everything";
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3"), 3);

    answers.expect("Вы уверены, что хотите удалить выделенную запись ?", ui::kAnswerYes);
    panel->clicked(panels::GridPanelState::Delete);
    EXPECT_EQ(count("SELECT count(*) FROM doveren3 WHERE id = ?", {gone}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3 WHERE id_dov = ?", {gone}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3 WHERE id_dov = ?", {kept}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM doveren_passport3 WHERE id_sotr = ?", {ivanov}), 1);
    EXPECT_EQ(shown("Nomer_dover"), QStringList({"000002"}));
    // The panel must not keep the key of the deleted row; it stands on the one that is left.
    EXPECT_EQ(panel->current().key(), kept);
}

// The print takes the words of the find box in either mode, in any case of letters, from the
// employee's or the supplier's name, and sorts by number whatever the list shows.
TEST_F(AttorneyList, ThePrintKeepsTheRowsWithEveryWordSortedByNumber) {
    const auto petrov = employee("1", "Петров Пётр");
    const auto sidorov = employee("2", "Сидоров Семён");
    const auto romashka = counterparty("ООО \"Ромашка\"");
    const auto lutik = counterparty("АО Лютик");
    // Only 000012 has both words within the period: 000003 has the supplier alone, 000010 the
    // employee alone, 000001 neither, and 000002 has both but falls in April.
    attorney("000012", QDate(2024, 3, 20), petrov, romashka);
    attorney("000003", QDate(2024, 3, 5), sidorov, romashka);
    attorney("000010", QDate(2024, 3, 7), petrov, lutik);
    attorney("000001", QDate(2024, 3, 8), sidorov, lutik);
    attorney("000002", QDate(2024, 4, 8), petrov, romashka);  // outside the period
    open();
    panel->modeClicked();  // the search mode: the print still filters
    panel->findTextEdited(QStringLiteral("ромашка"));
    // The words are split at any run of blanks, and each may be found in a different name: the
    // first matches the employee, the second the supplier.
    ASSERT_TRUE(form->printRows("tmp_print", QStringLiteral("  петров   РОМАШКА ")));
    auto rows = db->query(u"SELECT Nomer_dover, sotr, postav FROM tmp_print");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0][0].text(), "000012");
    // Dropped after each check, since the next call fills a cursor of the same name.
    db->dropCursor("tmp_print");
    ASSERT_TRUE(form->printRows("tmp_print", QStringLiteral("ромашка")));
    rows = db->query(u"SELECT Nomer_dover FROM tmp_print");
    ASSERT_EQ(rows->size(), 2u);
    // 000012 was stored before 000003, so this order comes from the sort and not from the table.
    EXPECT_EQ((*rows)[0][0].text(), "000003");
    EXPECT_EQ((*rows)[1][0].text(), "000012");
    db->dropCursor("tmp_print");
    // A % typed is a character, not a pattern.
    ASSERT_TRUE(form->printRows("tmp_print", QStringLiteral("%")));
    // No name holds a percent sign, so nothing is left; as a wildcard it would have matched all
    // four rows of the period.
    EXPECT_EQ(count("SELECT count(*) FROM tmp_print"), 0);
    db->dropCursor("tmp_print");

    // print() takes no words of its own but reads them from the find box, so the text is set
    // first.
    panel->findTextEdited(QStringLiteral("Ромашка Петров"));
    desktop::clearShown();
    ASSERT_TRUE(form->print());
    ASSERT_FALSE(desktop::shown().isEmpty());
    const QString saved = desktop::shown().back();
    EXPECT_TRUE(saved.startsWith(prog.file("Выходные формы"))) << saved.toStdString();
    QString error;
    auto wb = xlsx::Workbook::open(saved, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    // Cells are addressed by row and column from 1: the title is in row 1 and the data starts in
    // row 5. An empty row 6 shows that just one row was printed.
    const auto sheet = wb->sheet(1);
    EXPECT_EQ(sheet.text(1, 1), "Доверенности");
    EXPECT_EQ(sheet.text(5, 1), "Петров Пётр");
    EXPECT_EQ(sheet.text(5, 3), "000012");
    EXPECT_EQ(sheet.text(5, 4), "ООО \"Ромашка\"");
    EXPECT_EQ(sheet.text(6, 1), "");

    // Another spreadsheet program reads the same row and its date.
    const QString office = prog.file("office");
    QDir().mkpath(office);
    const auto lo = test::convertWithOffice(saved, "csv:Text - txt - csv (StarCalc):44,34,76",
                                            office, prog.file("profile"));
    // No verdict means the program could not be asked, so the rest is skipped. A refusal is a
    // verdict and fails the test below.
    if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << "LibreOffice did not read the print: " << lo.text.toStdString();
    }
    ASSERT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
    const auto csv = test::officeCsvRows(QString::fromUtf8(
        test::readFile(QDir(office).filePath(QFileInfo(saved).completeBaseName() + ".csv"))));
    // The CSV rows count from 0, so csv[4] is row 5 of the sheet.
    ASSERT_GE(csv.size(), 5u);
    EXPECT_EQ(csv[0].value(0), "Доверенности");
    ASSERT_GE(csv[4].size(), 4);
    EXPECT_EQ(csv[4][0], "Петров Пётр");
    // A date cell: the reader writes it in its own locale's short form.
    const QDate read = QDate::fromString(csv[4][1], "M/d/yyyy");
    // Either 3/20/2024 or 20.03.2024 will do. As 20 cannot be a month, a date with day and month
    // swapped would not pass.
    EXPECT_TRUE(read == QDate(2024, 3, 20) || csv[4][1] == "20.03.2024") << csv[4][1].toStdString();
    EXPECT_EQ(csv[4][2], "000012");
    EXPECT_EQ(csv[4][3], "ООО \"Ромашка\"");
}

}  // namespace
}  // namespace vorn::treasury
