/*
 * Runs the add, edit, delete and mark commands of a code book window against a real database and
 * checks the rows, the messages and the row left current. A test queues the edit dialog's results
 * with typed() or cancelled() and the message boxes' replies with answers.expect(), and then calls
 * the command, which uses up both queues. What the window asked of the dialog is kept in
 * `requests`. Since nothing waits for a user, a reply has to be queued before the command that
 * needs it.
 */
#include "ui/grids/form_spr_grid.h"
#include "ui/grids/prog_browtable.h"

#include "grids_fixture.h"
#include "shell/schema/schema.h"
#include "support/peer.h"

#include <deque>

using namespace vorn;
using namespace vorn::grids;

namespace {

// The window with an edit dialog that a test answers: each opening is noted, and answered
// with the next result given (nothing: the dialog was closed with Esc).
class Editing : public test::GridsTest {
protected:
    void open(SprGridParams p) {
        form = std::make_unique<form_spr_grid>(*session, std::move(p));
        // The hook is set before Init(), and it captures the fixture, which owns the form and so
        // outlives it.
        form->editDialog = [this](const SprEditRequest& r) -> std::optional<SprEditResult> {
            // Noted before the queue is looked at, so that an unexpected opening is recorded too.
            requests.push_back(r);
            // front() on an empty deque is undefined behaviour, so an opening without a queued
            // result fails the test and is answered as if the dialog had been closed.
            if (results.empty()) {
                ADD_FAILURE() << "an edit dialog that the test did not expect";
                return std::nullopt;
            }
            auto next = results.front();
            results.pop_front();
            return next;
        };
        form->Init();
    }
    void typed(const QString& code, const QString& name) {
        results.push_back(SprEditResult{{code, name}, {}, {}, {}});
    }
    // An empty result in the queue is an expected Esc; an empty queue is a failure.
    void cancelled() { results.push_back(std::nullopt); }

    // With the default empty `flag` the book has no column for marks, and cmdMark() then changes
    // nothing.
    static SprGridParams book(const QString& table, const QString& code = "kod",
                              const QString& flag = {}) {
        SprGridParams p;
        p.lField1 = code;
        p.lField2 = "im";
        p.lField3 = flag;
        p.lTable = table;
        return p;
    }
    void cursor(const QString& name) {
        // The name has to be one of the known cursor layouts, as the lookup is dereferenced
        // unchecked. A failed assertion leaves this helper but not the calling test.
        ASSERT_TRUE(db->createCursor(name, *shell::schema::cursorLayouts().find(name)));
    }
    int count(const QString& sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        // A query without a value gives -1, so it cannot pass for a count of 0.
        return v ? int(v->integer()) : -1;
    }

    std::unique_ptr<form_spr_grid> form;
    // Grows over several open() calls in one test; a test that counts openings per case clears it
    // first.
    std::vector<SprEditRequest> requests;
    std::deque<std::optional<SprEditResult>> results;
};

TEST_F(Editing, ANewCodeIsProposedForTheBooksThatNumberTheirCodes) {
    add("spanalb", {{"kod", "03"}, {"im", "Контрагенты"}, {"c_org", 5}});
    // The analytic rows point to their kind by its key in c_tab, while the window is given the
    // kind's code "03" in m_tmp_an. The key is therefore read back here and not assumed.
    const auto kind = db->scalar(u"SELECT c_tab FROM spanalb")->integer();
    add("analb", {{"c_an", kind}, {"kodan", "0001"}, {"im", "Поставщик"}});
    add("analb", {{"c_an", kind}, {"kodan", "0002"}, {"im", "Подрядчик"}});
    for (const char* place : {"00001", "00002", "00003"}) {
        add("mestxr", {{"c_org", 5}, {"kod", place}, {"im", "Склад"}});
    }
    // The working organisation is 5. Were the rows of organisation 6 counted too, the proposal
    // would be 00010 and not 00004.
    add("mestxr", {{"c_org", 6}, {"kod", "00009"}, {"im", "Склад другой организации"}});
    // The proposal is the highest number plus one, padded to the width of the book's codes. "А1"
    // counts as no number, so 001, 007 and А1 give 008. With section "2" the codes of section 1
    // are passed over: 1001 alone gives 2001, and 2001 with 2005 gives 2006, the gap between them
    // staying unused. tsp14 gets no proposal.
    const struct {
        const char* book;
        const char* code;
        std::vector<std::pair<const char*, const char*>> rows;  // the prepared cursor's
        const char* section;
        const char* editForm;
        const char* proposed;
    } cases[] = {
        {"tmp_cursor_an", "kodan", {}, "", "", "0003"},
        {"tmp_cursor_an", "kodan", {}, "", "form_analitika_edit", ""},  // proposes its own
        {"tmp_cursor_mol", "kodmol", {}, "", "", "001"},
        {"tmp_cursor_mol",
         "kodmol",
         {{"001", "Иванов"}, {"007", "Петров"}, {"А1", "Сидоров"}},
         "",
         "",
         "008"},
        {"mestxr", "kod", {}, "", "", "00004"},
        {"tmp_cursor_operations", "kod", {{"1001", "Поступления"}}, "2", "", "2001"},
        {"tmp_cursor_operations",
         "kod",
         {{"1001", "Поступления"}, {"2001", "А"}, {"2005", "Б"}},
         "2",
         "",
         "2006"},
        {"tmp_cursor_operations", "kod", {}, "", "", "0001"},
        {"tsp14", "stat", {}, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.book) + " " + c.editForm);
        if (QString(c.book).startsWith("tmp_")) {
            // Some books come up several times, and each case needs an empty cursor: the
            // operations case without rows expects 0001 although the case before it stored 2005.
            cursor(c.book);
            for (const auto& [code, name] : c.rows) {
                add(c.book, {{c.code, code}, {"im", name}});
            }
        }
        SprGridParams p = book(c.book, c.code);
        // Of these books mestxr alone is limited to the working organisation.
        p.lC_Org = QString(c.book) == "mestxr";
        p.lEditFormName = c.editForm;
        p.m_tmp_an = "03";
        p.m_tmp_op = c.section;
        requests.clear();
        open(p);
        // Closing the dialog is enough, as the proposal is read from the request; nothing is
        // stored that could change a later case.
        cancelled();
        form->cmdNew();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].shown.m_String_Kod, c.proposed);
        EXPECT_EQ(requests[0].editForm, c.editForm);
        EXPECT_TRUE(requests[0].adding);
    }
}

TEST_F(Editing, ANextCodePastItsFieldIsNotProposedCut) {
    // After a code of all nines the next has a place more than the book keeps: shown in the
    // code box it would be cut, to a code that may be given already.
    add("mestxr", {{"c_org", 5}, {"kod", "10000"}, {"im", "Склад"}});
    // 99999 + 1 = 100000 has six places, and the column keeps five; cut to five it would read
    // 10000, which the row above already has.
    add("mestxr", {{"c_org", 5}, {"kod", "99999"}, {"im", "Последний склад"}});
    cursor("tmp_cursor_mol");
    add("tmp_cursor_mol", {{"kodmol", "999"}, {"im", "Иванов"}});
    cursor("tmp_cursor_operations");
    add("tmp_cursor_operations", {{"kod", "9999"}, {"im", "Последняя"}});
    const struct {
        const char* book;
        const char* code;
        const char* message;
    } cases[] = {
        {"mestxr", "kod",
         "Следующий код 100000 не помещается в поле кода: в нём не больше 5 знаков."},
        {"tmp_cursor_mol", "kodmol", "Следующий код 1000 не помещается в поле кода"},
        {"tmp_cursor_operations", "kod", "Следующий код 10000 не помещается в поле кода"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.book);
        SprGridParams p = book(c.book, c.code);
        p.lC_Org = QString(c.book) == "mestxr";
        // Puts 9999 into the chosen section, so that it is the code counted on from; the other two
        // books are unaffected.
        p.m_tmp_op = "9";
        requests.clear();
        open(p);
        cancelled();
        answers.expect(c.message);
        form->cmdNew();
        // The dialog opens all the same after the message, with an empty code box, so a code can
        // still be typed by hand.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].shown.m_String_Kod, "");
        EXPECT_TRUE(answers.finished());
    }
}

TEST_F(Editing, IncomeCodesLoseTheirAdministratorAndADuplicateIsRefused) {
    SprGridParams p = book("tsp2n", "razdel", "fl_itog");
    p.lYear = true;
    open(p);
    // 182 becomes 000 and 1000 becomes 0000 before the row is stored. The duplicate check has to
    // work on this changed code: the second one typed below differs from the first as text and is
    // equal to it only afterwards.
    typed("182 1 01 02010 01 1000 110", "Налог на доходы");
    form->cmdNew();
    // In SQL a NULL operand makes the whole || chain NULL, so this also shows that ret_urn was
    // stored as an empty text.
    EXPECT_EQ(one("SELECT razdel || '|' || fl_year || '|' || fl_itog || '|' || ret_urn FROM tsp2n"),
              "000 1 01 02010 01 0000 110|2024|0|");
    EXPECT_EQ(currentCode(*form), "000 1 01 02010 01 0000 110");
    // The same code once the administrator and the programme group are zeros.
    typed("100 1 01 02010 01 2000 110", "Другое имя");
    answers.expect("Код \"000 1 01 02010 01 0000 110\" уже существует.");
    form->cmdNew();
    EXPECT_EQ(count("SELECT count(*) FROM tsp2n"), 1);
    EXPECT_EQ(answers.shown().back().caption, " Информация");
    EXPECT_EQ(answers.shown().back().flags, ui::kIconInformation);

    // The same two places are zeroed for tsp15: 092 to 000 and 1000 to 0000. A book without such
    // places gets its code back unchanged.
    EXPECT_EQ(form_spr_grid::normalizedCode("tsp15", "092 01 05 02 01 05 1000 510"),
              "000 01 05 02 01 05 0000 510");
    EXPECT_EQ(form_spr_grid::normalizedCode("tsp14", "211"), "211");
    // Nothing typed, or the dialog closed: nothing written.
    typed("", "Имя");
    form->cmdNew();
    cancelled();
    form->cmdNew();
    EXPECT_EQ(count("SELECT count(*) FROM tsp2n"), 1);
}

TEST_F(Editing, APreparedBookWritesItsRowsBackIntoItsTable) {
    add("mestxr", {{"c_org", 5}, {"kod", "00001"}, {"im", "Склад"}});
    // The window is given the place's code, but mol.c_xr has to receive the place's key, so the
    // key is read for the comparison.
    const auto place = db->scalar(u"SELECT c_tab FROM mestxr")->integer();
    cursor("tmp_cursor_mol");
    SprGridParams persons = book("tmp_cursor_mol", "kodmol");
    persons.m_tmp_xr = "00001";
    open(persons);
    typed("001", "Иванов И.И.");
    form->cmdNew();
    EXPECT_EQ(one("SELECT kodmol || '|' || im || '|' || c_xr FROM mol"),
              QString("001|Иванов И.И.|%1").arg(place));
    EXPECT_EQ(codes(*form), QStringList({"001"}));
    // The same code with another name is a plain rename. It has to reach both mol and the row on
    // show, which comes from the prepared cursor.
    typed("001", "Иванов Иван Иванович");
    form->cmdEdit();
    EXPECT_EQ(one("SELECT im FROM mol"), "Иванов Иван Иванович");
    EXPECT_EQ(form->currentRow()->im, "Иванов Иван Иванович");
    // A person's code does not change.
    typed("002", "Иванов");
    answers.expect(
        "Изменение не реализовано. Не настроены проверки.\r\rна таблицу  -  "
        "tmp_cursor_mol");
    form->cmdEdit();
    EXPECT_EQ(one("SELECT kodmol FROM mol"), "001");

    cursor("tmp_cursor_programma");
    add("table_programma", {{"kod", "0100"}, {"im", "Доходов"}, {"fl_group", true}});
    // Both rows have code 0100 and differ in fl_group alone. m_tmp_gr = true has to steer the
    // write to the first; a write by code alone would change both.
    add("table_programma", {{"kod", "0100"}, {"im", "Источников"}, {"fl_group", false}});
    add("tmp_cursor_programma", {{"kod", "0100"}, {"im", "Доходов"}});
    SprGridParams programmes = book("tmp_cursor_programma", "kod", "fl_def");
    programmes.m_tmp_gr = true;
    open(programmes);
    // Unlike a person's code, a programme's code may change: 0100 becomes 0200 in the group's own
    // row.
    typed("0200", "Доходов новая");
    form->cmdEdit();
    EXPECT_EQ(one("SELECT group_concat(kod || ' ' || im || ' ' || fl_group, '; ') FROM "
                  "(SELECT * FROM table_programma ORDER BY fl_group)"),
              "0100 Источников 0; 0200 Доходов новая 1");
    form->cmdMark();
    // Each item is the code followed by its flag: "02001" is 0200 marked, "01000" is 0100 left
    // unmarked.
    EXPECT_EQ(one("SELECT group_concat(kod || fl_def, ' ') FROM table_programma"), "02001 01000");
}

// A use of a code that refuses its delete, with the place that the message names.
struct Use {
    // Becomes the suffix of the test's name, so it has to be unique and made of characters that
    // GoogleTest allows there.
    const char* name;
    const char* book;
    const char* code;
    // Stores the row that refers to the code; it runs after the book's own row is in place.
    std::function<void(db::Database&)> use;
    const char* place;
};

// GoogleTest finds this overload through the namespace of Use and prints the name when a case
// fails, in place of the object's raw bytes.
void PrintTo(const Use& use, std::ostream* os) {
    *os << use.name;
}

// Editing already derives from the test base class, so the parameter comes in through the
// interface class and not through TestWithParam, which would add a second base.
class Deleting : public Editing, public ::testing::WithParamInterface<Use> {};

TEST_P(Deleting, AUsedCodeIsRefusedWithThePlaceOfItsUse) {
    const Use& u = GetParam();
    const QString table = u.book;
    QString field = "kod";
    if (table == "tsp17") {
        field = "dkd";
    } else if (table == "tsp2n") {
        field = "razdel";
    }
    // An operation group is stored twice, in the prepared cursor that the window shows and in
    // table_imoperations.
    if (table.startsWith("tmp_")) {
        cursor(table);
        add("table_imoperations", {{"kod", u.code}, {"im", "Группа"}});
    }
    add(table, {{field, u.code}, {"im", "Код"}});
    // The window shows the working year alone in these books, so without the year the row would
    // not be listed and there would be nothing to delete.
    if (table.startsWith("tsp")) {
        ASSERT_TRUE(db->exec(QString("UPDATE %1 SET fl_year = 2024").arg(table)));
    }
    u.use(*db);
    SprGridParams p = book(table, field);
    p.lYear = table.startsWith("tsp");
    open(p);
    // The question comes before the check of uses: even a Yes must not delete a used code. The two
    // messages are expected in that order.
    answers.expect(QString("Удалить текущую позицию \"%1\" ?").arg(u.code), ui::kAnswerYes);
    answers.expect(QString("Параметр  \"%1\"  задействован в %2").arg(u.code, u.place));
    form->cmdDelete();
    EXPECT_EQ(count(QString("SELECT count(*) FROM %1").arg(table)), 1);
    const auto& refusal = answers.shown().back();
    EXPECT_EQ(refusal.caption, " Ошибка");
    EXPECT_EQ(refusal.flags, ui::kIconStop);
    // The first message is the question, with No as its default button; the last is the refusal.
    EXPECT_EQ(answers.shown().front().flags, ui::kYesNo + ui::kIconQuestion + ui::kDefault2);
    // From the list of unused rows: skipped without a word.
    form->cmdDelete(u.code);
    EXPECT_EQ(count(QString("SELECT count(*) FROM %1").arg(table)), 1);
}

// A posting has no date in these tests; its year comes from the document with the same counter.
void document(db::Database& db, int counter, const char* date) {
    ASSERT_TRUE(db.insert(u"documents", {{"counter", counter}, {"c_org", 5}, {"datdok", date}}));
}

// Each analytics book is checked against its own column: koran, koran2 or koran3. A balance of
// organisation 9 refuses the delete although 5 is the working one, and a correspondence of 2019
// does so outside the working year. The tsp books are given uses dated in 2024, because there the
// year matters.
INSTANTIATE_TEST_SUITE_P(
    EachCheck, Deleting,
    ::testing::Values(
        Use{"AnalyticsInBalances", "table_spr_koran", "A1",
            [](db::Database& db) {
                db.insert(u"ostatb", {{"koran", "A1"}, {"c_org", 9}});
            },
            "остатках."},
        Use{"AnalyticsInPlans", "table_spr_koran", "A1",
            [](db::Database& db) {
                db.insert(u"budb", {{"koran", "A1"}});
            },
            "плановых назначениях."},
        Use{"AnalyticsInPostings", "table_spr_koran3", "A1",
            [](db::Database& db) {
                db.insert(u"operab", {{"koran3", "A1"}});
            },
            "операциях."},
        Use{"AnalyticsInTemplatesOnly", "table_spr_koran2", "A1",
            [](db::Database& db) {
                db.insert(u"table_template_opera", {{"koran2", "A1"}, {"koran", "A1"}});
            },
            "шаблонах операций."},
        Use{"GroupOfItems", "table_mater_group", "05",
            [](db::Database& db) {
                db.insert(u"materspr_dop", {{"groupmat", "05"}});
            },
            "Справочнике материалов."},
        Use{"GroupOfCorrespondences", "tmp_cursor_operations", "2001",
            [](db::Database& db) {
                db.insert(u"korschb", {{"kor_gruppa", "2001"}, {"fl_year", 2019}});
            },
            "корреспонденциях."},
        Use{"SubsidyCodeInBalances", "tsp17", "0001",
            [](db::Database& db) {
                db.insert(u"ostatb_dop", {{"dkd", "0001"}, {"fl_year", 2024}});
            },
            "остатках."},
        Use{"SubsidyCodeInPostings", "tsp17", "0001",
            [](db::Database& db) {
                document(db, 7, "2024-02-01");
                db.insert(u"operab_dop", {{"counter", 7}, {"dkd", "0001"}});
            },
            "операциях."},
        // Postings carry the administrator and programme group of the organisation.
        Use{"IncomeCodeInBalances", "tsp2n", "000 1 01 02010 01 0000 110",
            [](db::Database& db) {
                db.insert(u"ostatb", {{"kodandop", "182 1 01 02010 01 1000 110"},
                                      {"data", QDate(2024, 1, 1)}});
            },
            "остатках."},
        Use{"IncomeCodeInPostings", "tsp2n", "000 1 01 02010 01 0000 110",
            [](db::Database& db) {
                document(db, 8, "2024-05-05");
                db.insert(u"operab", {{"counter", 8}, {"kodandopk", "182 1 01 02010 01 1000 110"}});
            },
            "операциях."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Editing, ACodeUsedOnlyInAnEarlierYearIsDeletedFromTheWorkingYear) {
    for (int year : {2023, 2024}) {
        // The same code exists in both years, so a delete that left out the year would remove two
        // rows.
        add("tsp17", {{"dkd", "0001"}, {"im", "Субсидия"}, {"fl_year", year}});
    }
    add("tsp17", {{"dkd", "0002"}, {"im", "Следующая"}, {"fl_year", 2024}});
    add("tsp17", {{"dkd", "0003"}, {"im", "Последняя"}, {"fl_year", 2024}});
    add("ostatb_dop", {{"dkd", "0001"}, {"fl_year", 2023}});
    // The last day before the working year: this posting must not count as a use in 2024.
    ASSERT_TRUE(db->insert(u"documents", {{"counter", 3}, {"c_org", 5}, {"datdok", "2023-12-31"}}));
    add("operab_dop", {{"counter", 3}, {"dkd", "0001"}});
    SprGridParams p = book("tsp17", "dkd", "fl_itog");
    p.lYear = true;
    open(p);
    answers.expect("Удалить текущую позицию \"0001\" ?", ui::kAnswerYes);
    form->cmdDelete();
    EXPECT_EQ(one("SELECT group_concat(dkd || ' ' || fl_year, '; ') FROM tsp17"),
              "0001 2023; 0002 2024; 0003 2024");
    EXPECT_EQ(currentCode(*form), "0002");  // the row after the deleted one
    form->standOn("0003");
    answers.expect("Удалить текущую позицию \"0003\" ?", ui::kAnswerYes);
    form->cmdDelete();
    EXPECT_EQ(currentCode(*form), "0002");  // the last one deleted: the row before it

    // A No keeps the row; a book without delete rules says so.
    answers.expect("Удалить текущую позицию \"0002\" ?", ui::kAnswerNo);
    form->cmdDelete();
    EXPECT_EQ(count("SELECT count(*) FROM tsp17 WHERE fl_year = 2024"), 1);
    add("tsp14", {{"stat", "211"}, {"im", "Заработная плата"}});
    open(book("tsp14", "stat"));
    // The question is asked here as well; that the book has no delete rules comes out only after
    // the Yes.
    answers.expect("Удалить текущую позицию \"211\" ?", ui::kAnswerYes);
    answers.expect("Удаление не реализовано. Не настроены проверки.\r\rна таблицу  -  tsp14");
    form->cmdDelete();
    EXPECT_EQ(count("SELECT count(*) FROM tsp14"), 1);
}

TEST_F(Editing, ARecodeIsCarriedIntoEveryTableThatUsesTheCode) {
    add("table_spr_koran", {{"kod", "A1"}, {"im", "Первая"}});
    add("table_spr_koran", {{"kod", "B1"}, {"im", "Вторая"}});
    // koran2 holds the same text but belongs to another book, so the recode must leave it: the
    // result is "A2/A1".
    add("operab", {{"counter", 1}, {"koran", "A1"}, {"koran2", "A1"}});
    add("operab", {{"counter", 2}, {"koran", "B1"}});
    // Balances of another year and another organisation are carried along as well, since the book
    // is common to them.
    add("ostatb", {{"c_org", 5}, {"data", QDate(2023, 1, 1)}, {"koran", "A1"}});
    add("ostatb", {{"c_org", 6}, {"data", QDate(2024, 1, 1)}, {"koran", "A1"}});
    add("budb", {{"c_org", 6}, {"koran", "A1"}});
    add("table_template_opera", {{"c_org", 5}, {"koran", "A1"}});
    open(book("table_spr_koran"));
    ASSERT_EQ(currentCode(*form), "A1");
    typed("A2", "Первая новая");
    form->cmdEdit();
    EXPECT_EQ(one("SELECT group_concat(koran || '/' || koran2, ' ') FROM operab"), "A2/A1 B1/");
    EXPECT_EQ(one("SELECT group_concat(koran, ' ') FROM ostatb"), "A2 A2");
    EXPECT_EQ(one("SELECT koran FROM budb"), "A2");
    EXPECT_EQ(one("SELECT koran FROM table_template_opera"), "A2");
    EXPECT_EQ(one("SELECT group_concat(kod || ' ' || im, '; ') FROM table_spr_koran"),
              "A2 Первая новая; B1 Вторая");
    EXPECT_EQ(currentCode(*form), "A2");

    // A code that the book holds already.
    typed("B1", "Первая");
    answers.expect("Код \"B1\" уже существует.");
    form->cmdEdit();
    EXPECT_EQ(one("SELECT koran FROM budb"), "A2");
    EXPECT_EQ(currentCode(*form), "B1");  // on the row that holds it
}

TEST_F(Editing, ARecodeIsRolledBackWholeWhenOneOfItsWritesFails) {
    add("table_spr_koran", {{"kod", "A1"}, {"im", "Первая"}});
    add("operab", {{"counter", 1}, {"koran", "A1"}});
    add("ostatb", {{"c_org", 5}, {"koran", "A1"}});
    add("budb", {{"c_org", 5}, {"koran", "A1"}});
    add("table_template_opera", {{"c_org", 5}, {"koran", "A1"}});
    // The operation templates refuse the write, after the postings, balances and plans.
    ASSERT_TRUE(
        db->exec(u"CREATE TEMP TRIGGER refuse BEFORE UPDATE ON table_template_opera "
                 u"BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    open(book("table_spr_koran"));
    typed("A2", "Первая");
    answers.expect("Произошла ошибка");
    form->cmdEdit();
    for (const char* table : {"operab", "ostatb", "budb", "table_template_opera"}) {
        EXPECT_EQ(one(QString("SELECT group_concat(koran) FROM %1").arg(table)), "A1") << table;
    }
    EXPECT_EQ(one("SELECT group_concat(kod) FROM table_spr_koran"), "A1");
    EXPECT_EQ(currentCode(*form), "A1");
    // A transaction left open would hold the lock and take in whatever the next command writes.
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(Editing, ANameChangesAloneAndTheBooksWithoutCarryRulesKeepTheirCodes) {
    add("tsp14", {{"stat", "211"}, {"im", "Заработная плата"}, {"fl_year", 2024}});
    add("operab", {{"counter", 1}, {"stat", "211"}});
    SprGridParams articles = book("tsp14", "stat", "fl_itog");
    articles.lYear = true;
    open(articles);
    // The code is unchanged, so the row is saved without the carry rules that this book lacks; the
    // same edit with code 214 is stopped.
    typed("211", "Оплата труда");
    form->cmdEdit();
    EXPECT_EQ(one("SELECT im FROM tsp14"), "Оплата труда");
    EXPECT_EQ(one("SELECT stat FROM operab"), "211");
    typed("214", "Оплата труда");
    answers.expect("Изменение не реализовано. Не настроены проверки.\r\rна таблицу  -  tsp14");
    form->cmdEdit();
    EXPECT_EQ(one("SELECT stat FROM tsp14"), "211");

    // Target articles change only their own row, in the working year.
    add("tsp12", {{"cstat", "0100000000"}, {"im", "Программа"}, {"fl_year", 2024}});
    // The row of 2023 has the same code and must keep it, so the update has to name the year as
    // well.
    add("tsp12", {{"cstat", "0100000000"}, {"im", "Программа"}, {"fl_year", 2023}});
    add("operab", {{"counter", 2}, {"cstat", "0100000000"}});
    SprGridParams targets = book("tsp12", "cstat", "fl_itog");
    targets.lYear = true;
    open(targets);
    typed("0200000000", "Программа вторая");
    form->cmdEdit();
    EXPECT_EQ(one("SELECT group_concat(cstat || ' ' || fl_year, '; ') FROM tsp12"),
              "0200000000 2024; 0100000000 2023");
    // For this book the postings do not follow the new code, unlike those of the analytics book.
    EXPECT_EQ(one("SELECT cstat FROM operab WHERE counter = 2"), "0100000000");
}

TEST_F(Editing, ADefaultMarkMovesAndSummaryMarksAreMany) {
    for (const char* code : {"A1", "A2", "A3"}) {
        add("table_spr_koran", {{"kod", code}, {"im", "Аналитика"}});
    }
    open(book("table_spr_koran", "kod", "fl_def"));
    auto marked = [&] {
        // group_concat over no rows is NULL; coalesce turns that into an empty text, which can be
        // compared when no mark is left.
        return one("SELECT coalesce(group_concat(kod), '') FROM table_spr_koran WHERE fl_def = 1");
    };
    // A mark in fl_def is exclusive: marking A3 clears A1, and marking A3 again clears it too, so
    // the book may end with no default.
    form->cmdMark();
    EXPECT_EQ(marked(), "A1");
    EXPECT_EQ(currentCode(*form), "A1");
    form->standOn("A3");
    form->cmdMark();
    EXPECT_EQ(marked(), "A3");
    form->cmdMark();
    EXPECT_EQ(marked(), "");

    add("tsp14", {{"stat", "211"}, {"im", "А"}, {"fl_year", 2024}});
    add("tsp14", {{"stat", "212"}, {"im", "Б"}, {"fl_year", 2024}});
    SprGridParams p = book("tsp14", "stat", "fl_itog");
    p.lYear = true;
    open(p);
    // Marked rows are hidden while this option is off, so 211 would leave the list as soon as it
    // is marked.
    form->setOptItog(true);
    form->cmdMark();
    form->standOn("212");
    form->cmdMark();
    EXPECT_EQ(one("SELECT group_concat(stat) FROM tsp14 WHERE fl_itog = 1"), "211,212");
    // Without a flag field there is nothing to mark.
    open(book("tsp14", "stat"));
    form->cmdMark();
    EXPECT_EQ(one("SELECT group_concat(stat) FROM tsp14 WHERE fl_itog = 1"), "211,212");
}

TEST_F(Editing, TheUnusedRowsShownAreDeletedAfterTwoQuestions) {
    for (const char* code : {"0001", "0002", "0003", "1001"}) {
        add("tsp17", {{"dkd", code}, {"im", "Код"}, {"fl_year", 2024}});
    }
    // A summary row: it is unused and fits the filter, but it is hidden and so has to survive.
    ASSERT_TRUE(db->exec(u"UPDATE tsp17 SET fl_itog = 1 WHERE dkd = '0003'"));
    add("ostatb_dop", {{"dkd", "0002"}, {"fl_year", 2024}});
    SprGridParams p = book("tsp17", "dkd", "fl_itog");
    p.lYear = true;
    open(p);
    // Stands in for the search dialog. "000" is found in 0001, 0002 and 0003 but not in 1001,
    // which has two zeros in a row.
    form->findValueDialog = [](const FindValueArgs& args, SprColumn) {
        return std::optional<ValueFilter>(ValueFilter{args.lColFiltr, false, "000"});
    };
    form->setOptFiltr(true);
    form->optFiltrClick(false, SprColumn::Code);
    ASSERT_EQ(codes(*form), QStringList({"0001", "0002"}));
    // Two questions guard the delete, and a No to the second has to leave all four rows.
    answers.expect("Удалить не используемые позиции  ?", ui::kAnswerYes);
    answers.expect(
        "Действительно выполнить это действие  ?\r\rСправочник восстановить будет "
        "НЕВОЗМОЖНО !!!",
        ui::kAnswerNo);
    form->deleteallan();
    EXPECT_EQ(count("SELECT count(*) FROM tsp17"), 4);
    answers.expect("Удалить не используемые позиции  ?", ui::kAnswerYes);
    // The beginning of the message is enough for expect(); the full text is given above.
    answers.expect("Действительно выполнить", ui::kAnswerYes);
    // Of the rows shown, 0001 and 0002, the second has a balance in 2024. It is skipped without a
    // message, and 0001 is the one row deleted.
    form->deleteallan();
    // The summary row was hidden and 1001 filtered out; 0002 is used.
    EXPECT_EQ(one("SELECT group_concat(dkd) FROM tsp17"), "0002,0003,1001");
    EXPECT_EQ(currentCode(*form), "0002");
}

TEST_F(Editing, AReadOnlyWindowChangesNothingAndSaysNothing) {
    add("table_spr_koran", {{"kod", "A1"}, {"im", "Первая"}});
    SprGridParams p = book("table_spr_koran", "kod", "fl_def");
    p.lNoModify = true;
    open(p);
    // No result and no reply is queued: a command that opened the edit dialog would fail the test
    // in the hook.
    form->cmdNew();
    form->cmdEdit();
    form->cmdDelete();
    form->cmdDelete("A1");
    form->cmdMark();
    form->deleteallan();
    EXPECT_TRUE(requests.empty());
    // "A10" is code A1 followed by the flag 0, so neither the row nor its mark has changed.
    EXPECT_EQ(one("SELECT kod || fl_def FROM table_spr_koran"), "A10");
}

// A code typed through its mask is refused while a place of its fixed head is blank; the free
// tail of an additional code ("... 244  S1") and the places that take blanks ("#") may stay
// short, as the classifier's own codes have them.
TEST_F(Editing, AnAdditionalCodeWithAShortTailIsTakenAndOneWithABlankInItsHeadIsNot) {
    // The cases cover three layouts of the code, chosen by year. "100 0000 12345      000  S1" is
    // refused because five places of its ten-digit part are blank, while "S1" may leave the rest
    // of the tail empty. "... 0" is refused too, as the head ends two digits early.
    const struct {
        int year;
        const char* code;
        bool taken;
    } cases[] = {
        {2024, "100 0000 1234567890 000  S1", true},
        {2024, "100 0000 1234567890 000  12345678901234567890", true},
        {2024, "100 0000 1234567890 000", true},
        {2024, "100 0000 12345      000  S1", false},
        {2024, "100 0000 1234567890 0", false},
        {2016, "075 0702 0110000590 244  1234", true},
        {2016, "075 0702 01100      244  1234", false},
        {2015, "075 0104 0110020 244 226 999", true},
        {2015, "075 0104 0110020 244 226", true},
        {2015, "075 0104 011     244 226 999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Empties the book, so that a code taken in an earlier case cannot affect this one.
        ASSERT_TRUE(db->exec(u"DELETE FROM tsp17"));
        SprGridParams p = book("tsp17", "dkd", "fl_itog");
        p.lMaskKod = tsp17Mask(c.year);
        // The longest code here has 45 characters, more than the window's own limit of 30.
        p.lLenghtKod = 50;
        open(p);
        typed(c.code, "Субсидия");
        if (!c.taken) {
            answers.expect(QStringLiteral("Код \"%1\" введен не полностью.").arg(c.code));
        }
        form->cmdNew();
        // The code is compared as typed, so the blanks inside it have to be stored as they are.
        EXPECT_EQ(count("SELECT count(*) FROM tsp17 WHERE dkd = ?", {c.code}), c.taken ? 1 : 0);
    }
    // A code of digits only is still refused short of its last digit.
    SprGridParams p = book("tsp1n", "razdel", "fl_itog");
    // Four digits are required, and "070" has three.
    p.lMaskKod = "9999";
    open(p);
    typed("070", "Образование");
    answers.expect("Код \"070\" введен не полностью.");
    form->cmdNew();
    EXPECT_EQ(count("SELECT count(*) FROM tsp1n"), 0);
}

// The edit dialog's name box takes no more than the book's name column stores, however long a
// name the caller allows; a shorter length of the caller's stays.
TEST_F(Editing, TheNameBoxTakesNoMoreThanTheBooksColumn) {
    // `given` = 0 means that the caller sets no length. The result is the smaller of the caller's
    // length and the column's: 200 against 150 gives 150, and 60 stays 60. Where the dialog's own
    // length fits the column, 0 is passed on as it is.
    const struct {
        const char* table;
        const char* code;
        const char* name;
        int given;
        int expected;
    } cases[] = {
        {"sprpodrb", "kod", "org", 0, 150},  // the dialog's own 254 is longer than the column
        {"sprpodrb", "kod", "org", 200, 150},
        {"sprpodrb", "kod", "org", 60, 60},
        {"edizm", "kod", "im", 10, 10},
        {"table_spr_koran", "kod", "im", 0, 0},  // the column holds the dialog's 254
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        SprGridParams p = book(c.table, c.code);
        p.lField2 = c.name;
        p.lLenghtIm = c.given;
        open(p);
        cancelled();
        form->cmdNew();
        ASSERT_FALSE(requests.empty());
        // `requests` is not cleared between the cases, so the last entry is the one that belongs
        // to this case.
        EXPECT_EQ(requests.back().settings.nLenghtIm, c.expected);
    }
}

// The code box likewise takes no more than the code column stores: the table would keep only
// the start of a longer code, and two codes alike in their start would become one.
TEST_F(Editing, TheCodeBoxTakesNoMoreThanTheBooksColumn) {
    // An unset length is replaced here by the window's 30 before it is compared with the column:
    // 20 for table_stat_dop, 30 for table_spr_koran. The name length, by contrast, may stay 0.
    const struct {
        const char* table;
        int given;
        int expected;
    } cases[] = {
        {"table_stat_dop", 0, 20},  // the window's own 30 is longer than the column
        {"table_stat_dop", 25, 20},
        {"table_stat_dop", 8, 8},
        {"table_spr_koran", 0, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        SprGridParams p = book(c.table);
        p.lLenghtKod = c.given;
        open(p);
        cancelled();
        form->cmdNew();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().settings.nLenghtKod, c.expected);
    }
}

// Leading blanks are skipped, a sign is accepted and reading stops at the first character that is
// not a digit: "12ab" is 12. A code that starts with a letter gives 0, which keeps it from raising
// the next proposal.
TEST_F(Editing, ProposalsReadTheLeadingNumberOfACode) {
    const struct {
        const char* code;
        std::int64_t number;
    } cases[] = {{"0012", 12}, {"  7", 7}, {"12ab", 12}, {"A1", 0}, {"", 0}, {"-3", -3}};
    for (const auto& c : cases) {
        EXPECT_EQ(form_spr_grid::wholeNumber(c.code), c.number) << c.code;
    }
}

// Another workstation adds a place of the proposed code and commits while ours waits for its
// turn to write: ours is refused, and the code stays with one place.
TEST_F(Editing, ACodeStoredOnAnotherWorkstationMeanwhileIsRefused) {
    SprGridParams places = book("mestxr");
    places.lC_Org = true;
    open(places);
    // A second process with its own connection to the same database file; a second write on our
    // own connection would not meet a lock.
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + prog.file("dat")), "ok");
    ASSERT_EQ(peer.ask("begin"), "ok");
    // The row is written but not committed, so our window cannot see it yet and still proposes
    // 00001.
    ASSERT_EQ(peer.ask("sql INSERT INTO mestxr (c_org, kod, im) VALUES (5, '00001', 'Кладовая')"),
              "ok");
    int waits = 0;
    // Called while our write waits for the lock. The first call lets the other side commit, so its
    // row appears between our proposal and our write; the check for duplicates has to be made once
    // the lock is held.
    db->setBusyObserver([&] {
        if (waits++ == 0) {
            // send() does not wait for the answer; it is fetched by reply() after the command.
            peer.send("commit");
        }
    });
    typed("00001", "Склад");
    answers.expect("Код \"00001\" уже существует.");
    form->cmdNew();
    // The observer refers to the local `waits` and `peer`, which end with this test, so it is
    // removed first.
    db->setBusyObserver({});
    EXPECT_EQ(peer.reply(), "ok");
    // Without at least one wait the two writes did not overlap, and the refusal would prove
    // nothing about the race.
    EXPECT_GE(waits, 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].shown.m_String_Kod, "00001");
    EXPECT_EQ(count("SELECT count(*) FROM mestxr WHERE kod = '00001'"), 1);
    EXPECT_TRUE(answers.finished());
}

TEST_F(Editing, AnOrganisationsBookTakesNoNewRowWhileNoOrganisationIsChosen) {
    // Zero stands for no organisation chosen. A row stored now would belong to none, so the
    // command stops with a message.
    session->pub.m_kodorg = 0;
    SprGridParams places = book("mestxr");
    places.lC_Org = true;
    open(places);
    answers.expect("Не выбрана рабочая организация");
    form->cmdNew();  // refused before the dialog opens
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(count("SELECT count(*) FROM mestxr"), 0);
    // A book common to every organisation takes its rows all the same.
    open(book("tsp14", "stat"));
    typed("211", "Заработная плата");
    form->cmdNew();
    EXPECT_EQ(count("SELECT count(*) FROM tsp14"), 1);
    EXPECT_TRUE(answers.finished());
}

}  // namespace
