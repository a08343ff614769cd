/*
 * Tests the commands of form_spr_grid_any that change data, namely delete, mark, add and edit, and
 * then its print. A test inserts rows, opens a window over them with book() and open(), gives the
 * command, and checks both the grid and the table behind it. The user's part is scripted: saves
 * holds what the edit forms return and test::ScriptedAnswers replies to the message boxes, so both
 * have to be filled before the command that needs them. The print is read back from the saved
 * workbook and then through LibreOffice.
 */
#include "ui/grids/form_spr_grid_any.h"

#include "grids_fixture.h"

#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <deque>

using namespace vorn;
using namespace vorn::grids;

namespace {

// The record window over the system's books, with an edit form that a test answers: each
// opening is noted with its arguments and answered with the next value given.
class RecordEditing : public test::GridsTest {
protected:
    void open(SprGridAnyParams p) {
        form = std::make_unique<form_spr_grid_any>(*session, std::move(p));
        form->editForm = [this](const QString& name, const std::vector<XValue>& args) {
            opened.push_back({name, args});
            // An opening with no answer left fails the test but still returns false, the same as a
            // cancelled form. The command can finish, and front() is not called on an empty queue.
            if (saves.empty()) {
                ADD_FAILURE() << "an edit form that the test did not expect";
                return XValue(false);
            }
            XValue next = saves.front();
            saves.pop_front();
            return next;
        };
        form->Init();
    }

    // Without a condition the window shows the whole table. The key column comes first with width
    // 0, and only kod is given an ordering and a search.
    static SprGridAnyParams book(const QString& table, const QString& where = {},
                                 const db::Args& args = {}) {
        SprGridAnyParams p;
        p.lNameArray = {{"c_tab", "", "0"}, {"kod", "Код", "60", "kod", "1"}, {"im", "Имя"}};
        p.lKeyField = "c_tab";
        p.lFieldIm = "im";
        p.lTable = table;
        p.lWhere = {where, args};
        return p;
    }

    std::int64_t insert(const QString& table, const Values& values) {
        add(table, values);
        // The highest c_tab is taken for the new row's key, so this holds only while keys grow
        // with each insert.
        return db->scalar(QStringLiteral("SELECT max(c_tab) FROM %1").arg(table))->integer();
    }
    int count(const QString& sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        // -1 marks a query that gave no value, which keeps it apart from a true count of 0.
        return v ? int(v->integer()) : -1;
    }
    std::vector<std::int64_t> keys() const {
        std::vector<std::int64_t> out;
        for (int r = 0; r < form->rowCount(); ++r) {
            out.push_back(form->model().value(r, "c_tab").integer());
        }
        return out;
    }
    std::int64_t currentKey() const {
        // Reads whatever field the window uses as its key; 0 means that no row is current.
        return form->current() < 0 ? 0 : form->currentKey().integer();
    }

    // One opening of the edit form. args keeps the order in which the window passed them, which
    // the tests check by index.
    struct Opened {
        QString name;
        std::vector<XValue> args;
    };
    std::unique_ptr<form_spr_grid_any> form;
    std::vector<Opened> opened;
    std::deque<XValue> saves;  // what each edit form leaves in m_return_value
};

TEST_F(RecordEditing, EachUserOfARowRefusesItsDelete) {
    // Both rows are inserted once and serve every case, which works because each delete is refused
    // and leaves them in place.
    const auto service =
        insert("table_spr_uslugi", {{"gr", "00"}, {"kod", "000007"}, {"im", "Вывоз"}});
    // The code is stored with blanks around it while the messages expect "02", so the window has
    // to trim it before showing it.
    const auto means =
        insert("table_enumerate", {{"gr", "010"}, {"kod", " 02 "}, {"im", "Субсидия"}});
    const struct {
        const char* what;
        SprGridAnyParams params;
        std::int64_t key;
        // Adds the one row that refers to the key. The contract case refers to the service by its
        // code; the other cases store the key.
        std::function<void()> use;
        const char* message;
    } cases[] = {
        {"a service in an invoice line", book("table_spr_uslugi"), service,
         [&] {
             add("table_viddok_sfak_mat", {{"c_usl", service}, {"kod", "000007"}});
         },
         "Параметр  \"000007\"  задействован в разноске."},
        {"a service of group 00 in a contract", book("table_spr_uslugi"), service,
         [&] {
             add("table_dogovors_mat", {{"gr", "3"}, {"kod", "000007"}});
         },
         "Параметр  \"000007\"  задействован в Договорах."},
        {"a type of means in the opening balances", book("table_enumerate", "gr = ?", {"010"}),
         means,
         [&] {
             add("ostatb", {{"id_means", means}});
         },
         "Тип Средств  \"02\"  разнесен в Остатках."},
        {"in the postings", book("table_enumerate", "gr = ?", {"010"}), means,
         [&] {
             add("operab", {{"id_means", means}});
         },
         "Тип Средств  \"02\"  разнесен в Операциях."},
        {"in the plan", book("table_enumerate", "gr = ?", {"010"}), means,
         [&] {
             add("budb", {{"id_means", means}});
         },
         "Тип Средств  \"02\"  разнесен в Плане."},
        {"in the subdivisions", book("table_enumerate", "gr = ?", {"010"}), means,
         [&] {
             add("sprpodrb", {{"id_means", means}});
         },
         "Тип Средств  \"02\"  разнесен в Справочнике подразделений."},
        {"in the limits", book("table_enumerate", "gr = ?", {"010"}), means,
         [&] {
             add("limb", {{"id_means", means}});
         },
         "Тип Средств  \"02\"  разнесен в Лимитах."},
        {"in the balances of materials", book("table_enumerate", "gr = ?", {"010"}), means,
         [&] {
             add("ostatmat", {{"id_means", means}});
         },
         "Тип Средств  \"02\"  разнесен в Остатках материалов."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties all eight tables first. A reference left by an earlier case would also refuse
        // the delete and could bring up its own message instead of the expected one.
        for (const char* t : {"table_viddok_sfak_mat", "table_dogovors_mat", "ostatb", "operab",
                              "budb", "sprpodrb", "limb", "ostatmat"}) {
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
        }
        c.use();
        SprGridAnyParams p = c.params;
        p.lValue = c.key;
        p.lVar2 = "010";
        open(p);
        test::ScriptedAnswers ui;
        // The question comes first even for a row in use; the checks run only after Yes.
        ui.expect("Удалить текущую позицию ?", ui::kAnswerYes).expect(c.message);
        form->cmdDelete();
        EXPECT_TRUE(ui.finished()) << ui.pending().join("; ").toStdString();
        // Stops the test here if a box is missing, since the next lines read the second one by
        // index.
        ASSERT_EQ(ui.shown().size(), 2u);
        EXPECT_EQ(ui.shown()[1].text, c.message);
        EXPECT_EQ(ui.shown()[1].caption, " Ошибка");
        EXPECT_EQ(ui.shown()[1].flags, ui::kOk + ui::kIconStop);
        EXPECT_EQ(count("SELECT count(*) FROM " + p.lTable + " WHERE c_tab = ?", {c.key}), 1);
    }
}

TEST_F(RecordEditing, AServiceOfAnotherGroupIsNotLookedForInContracts) {
    const auto service =
        insert("table_spr_uslugi", {{"gr", "01"}, {"kod", "000007"}, {"im", "Вывоз"}});
    // The same contract row that refused the delete of a service of group 00. This service is in
    // group 01, so the contract does not hold it.
    add("table_dogovors_mat", {{"gr", "3"}, {"kod", "000007"}});
    SprGridAnyParams p = book("table_spr_uslugi");
    p.lValue = service;
    open(p);
    test::ScriptedAnswers ui;
    ui.expect("Удалить текущую позицию ?", ui::kAnswerYes);
    form->cmdDelete();
    EXPECT_EQ(count("SELECT count(*) FROM table_spr_uslugi"), 0);
    EXPECT_EQ(form->rowCount(), 0) << "the only row is gone and the grid is empty";
}

TEST_F(RecordEditing, DeletingABankClearsTheRequisitesThatNamedIt) {
    const auto a = insert("table_bank", {{"kod", "01"}, {"im", "Первый"}});
    const auto b = insert("table_bank", {{"kod", "02"}, {"im", "Второй"}});
    const auto c = insert("table_bank", {{"kod", "03"}, {"im", "Третий"}});
    // One requisite names the bank to be deleted and one names another bank, so the counts below
    // show that only the first is cleared to 0.
    add("bankrekb", {{"c_bank", b}, {"org", "Поставщик"}});
    add("bankrekb", {{"c_bank", a}, {"org", "Подрядчик"}});
    SprGridAnyParams p = book("table_bank");
    p.lValue = b;
    open(p);
    test::ScriptedAnswers ui;
    ui.expect("Удалить текущую позицию ?", ui::kAnswerYes);
    form->cmdDelete();
    EXPECT_EQ(keys(), (std::vector<std::int64_t>{a, c}));
    EXPECT_EQ(currentKey(), c) << "the row that followed";
    EXPECT_EQ(count("SELECT count(*) FROM bankrekb WHERE c_bank = 0"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM bankrekb WHERE c_bank = ?", {a}), 1);
    // The current row is now the third bank, the last in the grid. Deleting it leaves no row after
    // it, so the first bank becomes current.
    ui.expect("Удалить текущую позицию ?", ui::kAnswerYes);
    form->cmdDelete();
    EXPECT_EQ(currentKey(), a) << "after the last row, the one before it";
    ui.expect("Удалить текущую позицию ?", ui::kAnswerNo);
    form->cmdDelete();
    EXPECT_EQ(keys(), std::vector<std::int64_t>{a});
}

TEST_F(RecordEditing, ABankWhoseRequisitesCannotBeClearedIsNotDeleted) {
    const auto a = insert("table_bank", {{"kod", "01"}, {"im", "Первый"}});
    add("bankrekb", {{"c_bank", a}, {"org", "Поставщик"}});
    // Makes every update of the requisites fail, so the delete breaks at the step that clears the
    // link.
    ASSERT_TRUE(
        db->exec(u"CREATE TRIGGER bankrekb_locked BEFORE UPDATE ON bankrekb "
                 u"BEGIN SELECT RAISE(ABORT, 'requisites locked'); END"));
    open(book("table_bank"));
    test::ScriptedAnswers ui;
    ui.expect("Удалить текущую позицию ?", ui::kAnswerYes);
    ui.expect("");  // the engine's refusal, shown by the window's error handler
    form->cmdDelete();
    // Both or neither: a bank gone while requisites still name it would leave them a link
    // to nothing.
    EXPECT_EQ(count("SELECT count(*) FROM table_bank"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM bankrekb WHERE c_bank = ?", {a}), 1);
    // The grid has to agree with the table: the bank is still shown and still current.
    EXPECT_EQ(keys(), std::vector<std::int64_t>{a});
    EXPECT_EQ(currentKey(), a);
}

TEST_F(RecordEditing, ATableWithoutChecksOrWithoutATableIsNotDeletedFrom) {
    const auto other = insert("table_enumerate", {{"gr", "002"}, {"kod", "01"}, {"im", "Группа"}});
    SprGridAnyParams p = book("table_enumerate");
    p.lVar2 = "002";
    open(p);
    test::ScriptedAnswers ui;
    // The user is asked first, and only after Yes does the window say that group 002 of this table
    // has no checks set up. The window over a query, below, refuses without asking.
    ui.expect("Удалить текущую позицию ?", ui::kAnswerYes)
        .expect(
            "Удаление не реализовано. Не настроены проверки.\n\nна таблицу  -  table_enumerate");
    form->cmdDelete();
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("SELECT count(*) FROM table_enumerate WHERE c_tab = ?", {other}), 1);

    p = book({});
    // With no table named, the rows come from the query alone and there is nothing the window
    // could delete from.
    p.lSQL = {"SELECT 0 AS fl_def, c_tab, kod, im FROM table_enumerate", {}};
    open(p);
    ui.expect("Удаление на данный справочник не реализовано.");
    form->cmdDelete();
    EXPECT_TRUE(ui.finished());
}

TEST_F(RecordEditing, MarkingTheMarkedRowLeavesTheGroupWithoutADefault) {
    const auto a = insert("table_enumerate", {{"gr", "002"}, {"kod", "01"}, {"fl_def", true}});
    const auto b = insert("table_enumerate", {{"gr", "002"}, {"kod", "02"}});
    // The default of another group has to survive every step below, so it appears in each expected
    // list.
    const auto other = insert("table_enumerate", {{"gr", "003"}, {"kod", "01"}, {"fl_def", true}});
    SprGridAnyParams p = book("table_enumerate", "gr = ?", {"002"});
    p.lFieldDef = "fl_def";
    p.lVar2 = "002";
    p.lValue = b;
    open(p);
    ASSERT_TRUE(form->cmdMarkEnabled());
    // Reads the marks from the table and not from the grid, across all groups.
    const auto marked = [this] {
        std::vector<std::int64_t> out;
        auto rows = db->query(u"SELECT c_tab FROM table_enumerate WHERE fl_def = 1 ORDER BY c_tab");
        for (auto r : *rows) {
            out.push_back(r[0].integer());
        }
        return out;
    };
    form->cmdMark();
    // The mark moved from the first row to the second: the group's old default is cleared together
    // with setting the new one.
    EXPECT_EQ(marked(), (std::vector<std::int64_t>{b, other}));
    EXPECT_EQ(currentKey(), b);
    EXPECT_TRUE(form->currentField("fl_def").logical()) << "the grid was read again";
    // The row is already the default, so the same command now clears it and sets nothing.
    form->cmdMark();
    EXPECT_EQ(marked(), std::vector<std::int64_t>{other});

    // A mark that cannot be set takes nothing away: the group keeps the default it had.
    form->cmdMark();
    // The trigger fires only when a mark is being set. Clearing the old default would still
    // succeed, so the group keeps it only if both updates are undone together. It is created after
    // the mark above, which it would have blocked.
    ASSERT_TRUE(
        db->exec(u"CREATE TRIGGER enumerate_locked BEFORE UPDATE ON table_enumerate "
                 u"WHEN NEW.fl_def = 1 BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    test::ScriptedAnswers ui;
    ui.expect("");  // the engine's refusal, shown by the window's error handler
    // The window has to stand on an unmarked row, otherwise cmdMark would only clear the mark and
    // the trigger would not fire.
    ASSERT_TRUE(form->standOnKey(a));
    form->cmdMark();
    EXPECT_EQ(marked(), (std::vector<std::int64_t>{b, other}));
}

TEST_F(RecordEditing, TheEditFormGetsTheProtocolsArgumentsAndItsSavedRowIsCurrent) {
    const auto a = insert("table_bank", {{"kod", "01"}, {"im", "Первый"}});
    SprGridAnyParams p = book("table_bank");
    p.lEditFormName = "form_bank_edit";
    // The first extra value stays unset, so this one follows straight after the two numbers, at
    // index 4.
    p.lVar2 = "второе";
    p.lVar3 = 3;
    open(p);
    saves.push_back(false);  // cancelled
    form->addchange("E", 100, 200);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "form_bank_edit");
    ASSERT_EQ(opened[0].args.size(), 6u) << "an empty first extra value leaves no gap";
    EXPECT_EQ(opened[0].args[0].number(), double(a));
    EXPECT_EQ(opened[0].args[1].text(), "E");
    EXPECT_EQ(opened[0].args[2].number(), 100);
    EXPECT_EQ(opened[0].args[3].number(), 200);
    EXPECT_EQ(opened[0].args[4].text(), "второе");
    EXPECT_EQ(opened[0].args[5].number(), 3);
    EXPECT_EQ(currentKey(), a);

    // The form saves a new row and gives its key back.
    saves.push_back(XValue(qlonglong(insert("table_bank", {{"kod", "02"}, {"im", "Второй"}}))));
    form->addchange("N", 0, 0);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[1].args[0].isLogical()) << "a new row has no key";
    EXPECT_FALSE(opened[1].args[0].logical());
    EXPECT_EQ(form->rowCount(), 2);
    EXPECT_EQ(form->edtIm(), "Второй");
}

TEST_F(RecordEditing, WithoutAFormAddSaysSoAndACachedCopyDoesNothingAtAll) {
    insert("table_bank", {{"kod", "01"}, {"im", "Первый"}});
    open(book("table_bank"));
    test::ScriptedAnswers ui;
    ui.expect("Неопределена форма для редактирования.");
    form->addchange("N", 0, 0);
    EXPECT_TRUE(ui.finished());

    ASSERT_TRUE(db->exec(u"CREATE TEMP TABLE tmp_m_bank AS SELECT * FROM table_bank"));
    SprGridAnyParams p = book("tmp_m_bank");
    // Names the mark field, so that cmdMark stays silent because the window is read-only and not
    // for want of a field.
    p.lFieldDef = "fl_def";
    open(p);
    EXPECT_TRUE(form->EnableNoModify());
    EXPECT_EQ(form->rowCount(), 1) << "the rows show";
    form->addchange("N", 0, 0);
    form->addchange("E", 0, 0);
    form->cmdDelete();
    form->cmdMark();
    // The one box is the message from the window before; the four commands on the cached copy
    // added none.
    EXPECT_EQ(ui.shown().size(), 1u) << "nothing more was said";
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(count("SELECT count(*) FROM tmp_m_bank"), 1);
}

}  // namespace

namespace {

// The print of a window into its template: the rows the filter lets through, in the print's
// order, as the program writes them and as another spreadsheet program reads them.
TEST_F(RecordEditing, PrintsTheRowsShownInThePrintOrder) {
    // The template has to be in the program's folder before cmdPrint. No report type is set, so it
    // is the one numbered 00.
    QDir(prog.path()).mkpath("templates");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR) + "/spr_template_00.xlsx",
                            prog.file("templates/spr_template_00.xlsx")));
    // The three orders differ, so a mix-up shows. Among the three banks the filter keeps, it is
    // 01, 02, 03 by code, 02, 03, 01 by name and 03, 01, 02 by BIK.
    const struct {
        const char* kod;
        const char* im;
        const char* bik;
    } banks[] = {{"01", "Сбербанк", "040000003"},
                 {"02", "Альфа-Банк", "040000009"},
                 {"03", "Банк \"Возрождение\"", "040000001"},
                 {"04", "Промсвязь", "040000005"}};
    for (const auto& b : banks) {
        add("table_bank", {{"kod", b.kod}, {"im", b.im}, {"bik", b.bik}});
    }
    SprGridAnyParams p = book("table_bank");
    p.lCaption = " Банки ";
    p.lNameArray = {{"kod", "Код", "40", "kod", "1"},
                    {"im", "", "", "im", "1", "", "bik"},
                    {"bik", "БИК", "80", "bik", "1", "999999999"}};
    open(p);
    form->set_order(2);  // the grid by name, the print by BIK
    // "банк" anywhere in the name, in any letter case, keeps three banks and drops "Промсвязь".
    form->findValueDialog = [](const FindValueArgs& args, int) {
        return std::optional<ValueFilter>(ValueFilter{args.lColFiltr, true, "банк"});
    };
    form->setOptFiltr(true);
    form->optFiltrClick(false, 2);
    ASSERT_EQ(form->rowCount(), 3);
    EXPECT_EQ(form->currentField("kod").text(), "02") << "the grid's first row";
    // Forgets earlier documents, so that the last one shown below comes from this print.
    desktop::clearShown();
    form->cmdPrint();
    ASSERT_FALSE(desktop::shown().isEmpty()) << "the workbook is saved and shown";
    const QString saved = desktop::shown().back();
    EXPECT_TRUE(saved.startsWith(prog.file("Выходные формы"))) << saved.toStdString();
    EXPECT_FALSE(db->cursorExists("tmpTable")) << "the print's rows are let go";

    QString error;
    auto wb = xlsx::Workbook::open(saved, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const auto sheet = wb->sheet(1);
    EXPECT_EQ(sheet.text(1, 2), "Банки");
    // Headings are in row 4 and the banks follow. The last entry expects an empty row 8, which
    // shows that the filtered-out bank was not printed. The BIK numbers keep their leading zero.
    const QStringList expected = {"Код|im|БИК", "03|Банк \"Возрождение\"|040000001",
                                  "01|Сбербанк|040000003", "02|Альфа-Банк|040000009", "||"};
    for (int i = 0; i < expected.size(); ++i) {
        QStringList cells;
        for (int col = 2; col <= 4; ++col) {
            cells << sheet.text(4 + i, col);
        }
        EXPECT_EQ(cells.join("|"), expected[i]) << "row " << 4 + i;
    }

    // Another spreadsheet program reads the same rows in the same order.
    const QString office = prog.file("office");
    QDir().mkpath(office);
    const auto lo = test::convertWithOffice(saved, "csv:Text - txt - csv (StarCalc):44,34,76",
                                            office, prog.file("profile"));
    // Without a verdict only this second reading is skipped; the checks of the workbook above have
    // already run.
    if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << "LibreOffice did not read the print: " << lo.text.toStdString();
    }
    ASSERT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
    const QString csv = QString::fromUtf8(
        test::readFile(QDir(office).filePath(QFileInfo(saved).completeBaseName() + ".csv")));
    const QStringList lines = csv.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList rows;
    for (const QString& line : lines) {
        // Only the bank rows contain this run of digits, so the caption and the headings fall
        // away. The print starts in the sheet's second column, so the code is field 1 counted from
        // 0.
        if (line.contains("0400000")) {
            rows << line.section(',', 1, 1);
        }
    }
    EXPECT_EQ(rows, (QStringList{"03", "01", "02"}));
}

}  // namespace
