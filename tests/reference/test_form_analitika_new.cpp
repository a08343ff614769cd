// The analytics dictionary: the lists of both modes, the right list's layout per kind, the
// editors' protocol and the deletes refused while a row is referred to, in their order.

#include "reference/form_analitika_new.h"
#include "shell/shelltest.h"

using namespace vorn;
using namespace vorn::reference;

namespace {

using Pairs = std::vector<std::pair<QString, db::Value>>;

// Organisation 5 is the current one and owns two kinds, a place with two persons and a document.
// Rows of organisation 6 lie beside them, so a query that forgets the organisation shows up as a
// wrong count or a wrong refusal.
class Dictionary : public test::ShellDatabase {
public:  // the cases' lambdas fill the fixture's tables
    void SetUp() override {
        ShellDatabase::SetUp();
        // A message that no test has queued becomes a test failure, so a form cannot show an extra
        // question unnoticed.
        answers.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        session->pub.m_kodorg = 5;
        // The left list comes in code order, which puts kind 01 at row 0 and kind 04 at row 1.
        // Tests that move by row number rely on this.
        kind01 = add("spanalb", {{"c_org", 5}, {"kod", "01"}, {"im", "Прочие"}});
        kind04 = add("spanalb", {{"c_org", 5}, {"kod", "04"}, {"im", "Подотчетники"}});
        add("spanalb", {{"c_org", 6}, {"kod", "02"}, {"im", "Чужие"}});
        add("bankrekb", {{"org", "Банк Петрова"}});
        const auto brek = key("bankrekb");
        // The three items are inserted one after another, so their keys are consecutive. Later
        // tests count back from the highest key: 0003 has key("analb"), 0002 has one less, 0001
        // two less. Only this first item has bank requisites.
        add("analb", {{"c_an", kind04}, {"kodan", "0001"}, {"im", "Петров"}, {"c_brek", brek}});
        add("analb", {{"c_an", kind04}, {"kodan", "0002"}, {"im", "Сидоров"}});
        add("analb", {{"c_an", kind04}, {"kodan", "0003"}, {"im", "Иванов"}});
        place = add("mestxr", {{"c_org", 5}, {"kod", "00001"}, {"im", "Склад"}});
        add("mol", {{"c_xr", place}, {"kodmol", "001"}, {"im", "Кладовщик"}});
        add("mol", {{"c_xr", place}, {"kodmol", "002"}, {"im", "Завхоз"}});
        add("documents", {{"c_org", 5}, {"numdok", "1"}});
        ownDoc = key("documents");
        add("documents", {{"c_org", 6}, {"numdok", "2"}});
        otherDoc = key("documents");
    }

    // Returns the new row's rowid, which the tests also use as its c_tab. It is found as the
    // highest rowid, so it is right only straight after the insert.
    std::int64_t add(const char* table, const Pairs& values) {
        EXPECT_TRUE(db->insert(QString::fromLatin1(table), values)) << table;
        return key(table);
    }
    std::int64_t key(const char* table) {
        return db->scalar(QStringLiteral("SELECT max(rowid) FROM %1").arg(table))->integer();
    }
    // The right list's codes in order.
    QString rightCodes(form_analitika_new& form) {
        // Reads the table behind the right list, not the form's rows. The inner query fixes the
        // order before group_concat joins the codes, and a table name cannot be bound as a
        // parameter, so it is put into the text. An empty list gives an empty string.
        auto rows = db->query(QStringLiteral("SELECT group_concat(kod) FROM (SELECT kod FROM %1 "
                                             "ORDER BY rowid)")
                                  .arg(form.right().name()));
        return rows && !rows->empty() ? (*rows)[0][0].text() : QString();
    }
    // The dictionary on kind 04 with `code` current on the right.
    std::unique_ptr<form_analitika_new> onItem(const char* code) {
        auto form = std::make_unique<form_analitika_new>(*session, 1);
        EXPECT_TRUE(form->load_left_table(kind04));
        // Steps through the rows until the code matches. If no row has it, the last row stays
        // current and nothing is reported here, so the caller must ask for a code that exists.
        for (int row = 0; row < form->right().count(); ++row) {
            form->right().setCurrent(row);
            if (form->right().value("kod").text() == code) {
                break;
            }
        }
        return form;
    }

    test::ScriptedAnswers answers;
    std::int64_t kind01 = 0, kind04 = 0, place = 0, ownDoc = 0, otherDoc = 0;
};

TEST_F(Dictionary, BothModesListTheOrganisationsGroupsAndTheCurrentGroupsEntries) {
    form_analitika_new kinds(*session, 0);
    ASSERT_TRUE(kinds.load_left_table());
    EXPECT_EQ(kinds.caption(), " Группы аналитики");
    EXPECT_EQ(kinds.left().count(), 2);
    EXPECT_EQ(kinds.right().count(), 0);  // kind 01 has no items
    EXPECT_EQ(kinds.Save_variant_columns(), 1);
    // Moving on the left refills the right list and changes its layout: kind 01 had no items and
    // layout 1, kind 04 has three items and layout 4.
    kinds.setLeftCurrent(1);
    EXPECT_EQ(rightCodes(kinds), "0001,0002,0003");
    EXPECT_EQ(kinds.Save_variant_columns(), 4);
    EXPECT_EQ(kinds.right().value("im_brek").text(), "Банк Петрова");

    // Sorting by name keeps the current row.
    kinds.set_order_left_table("im");
    // By name, "Подотчетники" comes before "Прочие", so kind 04 moves from row 1 to row 0. The
    // current row has to be followed by its key, since keeping the row number would leave kind 01
    // current.
    EXPECT_EQ(kinds.Save_order_table(), "im,kod");
    EXPECT_EQ(kinds.left().currentKey(), kind04);
    EXPECT_EQ(kinds.left().current(), 0);

    form_analitika_new places(*session, 2);
    ASSERT_TRUE(places.load_left_table());
    EXPECT_EQ(places.caption(), " Места хранения (Склады)");
    EXPECT_EQ(rightCodes(places), "001,002");
    EXPECT_EQ(places.Save_variant_columns(), 3);
}

TEST_F(Dictionary, TheLayoutFollowsTheKind) {
    // The code is compared as text: "03" gives layout 2, but "3" without its zero falls to the
    // general layout 1.
    const std::pair<const char*, int> kinds[] = {{"03", 2}, {"04", 4}, {"01", 1}, {"3", 1}};
    for (const auto& [code, layout] : kinds) {
        // One row is given each code in turn, and a new form is built after the update so that it
        // reads the changed code.
        db->exec(u"UPDATE spanalb SET kod = ? WHERE c_tab = ?", {code, kind01});
        form_analitika_new form(*session, 1);
        ASSERT_TRUE(form.load_left_table(kind01));
        EXPECT_EQ(form.Save_variant_columns(), layout) << code;
        EXPECT_EQ(form_analitika_new::gridColumns(layout).size(), 5u);
    }
    EXPECT_EQ(form_analitika_new::gridColumns(2)[2].caption, "ОКТМО");
    // A layout hides a column it does not use and keeps its place, so all three layouts tried
    // above have five columns. An unknown layout such as 5 gives none.
    EXPECT_TRUE(form_analitika_new::gridColumns(1)[2].hidden());
    EXPECT_TRUE(form_analitika_new::gridColumns(5).empty());
}

TEST_F(Dictionary, AnItemInUseIsNotDeletedAndTheFirstUseFoundIsNamed) {
    struct Case {
        const char* what;
        std::function<void(Dictionary&)> refer;
        const char* message;  // empty: the delete goes
    };
    // Two cases refer to the item in two tables at once and so fix the order of the checks:
    // operations before balances, balances before powers of attorney. Two others must not block
    // the delete: an operation of another organisation's document, and the same item code under
    // kind 01.
    const Case cases[] = {
        {"a debit analytic of an own document",
         [](Dictionary& d) {
             d.add("operab", {{"counter", d.ownDoc}, {"kspad", "04"}, {"kodad", "0002"}});
             d.add("ostatb", {{"c_org", 5}, {"an", "04"}, {"kodan", "0002"}});
         },
         "Данный код разнесен в операциях !!!"},
        {"a credit analytic",
         [](Dictionary& d) {
             d.add("operab", {{"counter", d.ownDoc}, {"kspak", "04"}, {"kodak", "0002"}});
         },
         "Данный код разнесен в операциях !!!"},
        {"only another organisation's document",
         [](Dictionary& d) {
             d.add("operab", {{"counter", d.otherDoc}, {"kspad", "04"}, {"kodad", "0002"}});
         },
         ""},
        {"the same code of another kind",
         [](Dictionary& d) {
             d.add("operab", {{"counter", d.ownDoc}, {"kspad", "01"}, {"kodad", "0002"}});
         },
         ""},
        {"a balance, before a power of attorney",
         [](Dictionary& d) {
             d.add("ostatb", {{"c_org", 5}, {"an", "04"}, {"kodan", "0002"}});
             // The highest key is that of 0003, so one less is 0002, the item about to be deleted.
             // Powers of attorney and contracts refer to it by key, operations and balances by
             // kind and code.
             d.add("doveren3", {{"id_sotr", d.key("analb") - 1}});
         },
         "Данный код разнесен в остатках по счетам !!!"},
        {"a power of attorney",
         [](Dictionary& d) {
             d.add("doveren3", {{"id_sotr", d.key("analb") - 1}});
         },
         "Данный код разнесен в Доверенностях !!!"},
        {"a contract",
         [](Dictionary& d) {
             d.add("table_dogovors", {{"c_analb", d.key("analb") - 1}});
         },
         "Данный код разнесен в Договорах !!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The references of the case before are removed, so each case is refused only for its own.
        db->exec(u"DELETE FROM operab");
        db->exec(u"DELETE FROM ostatb");
        db->exec(u"DELETE FROM doveren3");
        db->exec(u"DELETE FROM table_dogovors");
        // A case whose delete went through leaves 0002 missing. All three items are then inserted
        // anew: adding back 0002 alone would give it the highest key, and key("analb") - 1 would
        // point at 0003.
        if (db->scalar(u"SELECT count(*) FROM analb WHERE kodan = '0002'")->integer() == 0) {
            db->exec(u"DELETE FROM analb");
            add("analb", {{"c_an", kind04}, {"kodan", "0001"}, {"im", "Петров"}});
            add("analb", {{"c_an", kind04}, {"kodan", "0002"}, {"im", "Сидоров"}});
            add("analb", {{"c_an", kind04}, {"kodan", "0003"}, {"im", "Иванов"}});
        }
        c.refer(*this);
        auto form = onItem("0002");
        // The question comes first and is answered with yes; only then is the item's use looked up
        // and the refusal shown.
        answers.expect("Удалить текущую позицию ?", ui::kAnswerYes);
        if (*c.message) {
            answers.expect(c.message);
        }
        // The first character of an empty message is the terminating zero, so !*c.message is true
        // exactly for the cases where the delete must succeed.
        EXPECT_EQ(form->delete_grid_line(), !*c.message);
        EXPECT_EQ(rightCodes(*form), *c.message ? "0001,0002,0003" : "0001,0003");
        if (!*c.message) {
            EXPECT_EQ(form->right().value("kod").text(), "0003");  // the row that followed
        }
    }
}

// The passport data an employee was given for the powers of attorney go with the employee,
// and only with that one.
TEST_F(Dictionary, AnItemDeletedTakesItsPassportDataAlong) {
    // SetUp inserted Петров, Сидоров and Иванов in this order, so counting back from the highest
    // key gives Сидоров at one less and Петров at two less.
    const std::int64_t petrov = key("analb") - 2;
    const std::int64_t sidorov = key("analb") - 1;
    add("doveren_passport3", {{"id_sotr", petrov}, {"nomer", "111111"}});
    add("doveren_passport3", {{"id_sotr", sidorov}, {"nomer", "222222"}});
    auto form = onItem("0002");
    answers.expect("Удалить текущую позицию ?", ui::kAnswerYes);
    ASSERT_TRUE(form->delete_grid_line());
    // group_concat joins all that is left into one text. Had the deleted employee's row stayed,
    // the other number would stand in it too.
    auto left = db->query(u"SELECT group_concat(nomer) FROM doveren_passport3");
    ASSERT_TRUE(left && !left->empty());
    EXPECT_EQ((*left)[0][0].text(), "111111");
}

TEST_F(Dictionary, APersonInUseIsNotDeleted) {
    struct Case {
        const char* what;
        const char* table;
        Pairs row;
        const char* message;
    };
    // The off-balance case fills only kodxr2 and kodmol2, so the second pair of columns has to be
    // searched as well. The two rows of organisation 6 expect no message: the same codes there do
    // not hold the person back.
    const Case cases[] = {
        {"a line of an own document",
         "dvimat",
         {{"counter", 0}, {"kodxr", "00001"}, {"kodmol", "002"}},
         "Данный код разнесен в движении материалов !!!"},
        {"a balance",
         "ostatmat",
         {{"c_org", 5}, {"kodxr", "00001"}, {"kodmol", "002"}},
         "Данный код разнесен в остатках материалов !!!"},
        {"the giving side off balance",
         "table_mater_zabal",
         {{"c_org", 5}, {"kodxr2", "00001"}, {"kodmol2", "002"}},
         "Данный код разнесен на забалансе !!!"},
        {"another organisation's balance",
         "ostatmat",
         {{"c_org", 6}, {"kodxr", "00001"}, {"kodmol", "002"}},
         ""},
        {"a waybill not posted yet",
         "roadsheets",
         {{"c_org", 5}, {"kodxr", "00001"}, {"kodmol", "002"}},
         "Данный код разнесен в Путевых листах !!!"},
        {"another organisation's waybill",
         "roadsheets",
         {{"c_org", 6}, {"kodxr", "00001"}, {"kodmol", "002"}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The person is taken out and added again whether or not the last case deleted him, so he
        // is always there once and stands last, at row 1 after 001.
        db->exec(u"DELETE FROM mol WHERE kodmol = '002'");
        add("mol", {{"c_xr", place}, {"kodmol", "002"}, {"im", "Завхоз"}});
        Pairs row = c.row;
        if (row[0].first == "counter") {
            // This case names no c_org. The line belongs to organisation 5 only through its
            // document, so the 0 is replaced by that document's key.
            row[0].second = ownDoc;
        }
        add(c.table, row);
        form_analitika_new form(*session, 2);
        ASSERT_TRUE(form.load_left_table());
        form.right().setCurrent(1);
        answers.expect("Удалить текущую позицию ?", ui::kAnswerYes);
        if (*c.message) {
            answers.expect(c.message);
        }
        EXPECT_EQ(form.delete_grid_line(), !*c.message);
        // The last row went: the one before it is current.
        EXPECT_EQ(form.right().value("kod").text(), *c.message ? "002" : "001");
        // Takes away this case's reference, so that the next delete is judged by its own row
        // alone.
        db->exec(QStringLiteral("DELETE FROM %1").arg(c.table));
    }
}

TEST_F(Dictionary, AGroupWithEntriesIsNotDeletedAndAnEmptyOneIs) {
    form_analitika_new form(*session, 1);
    ASSERT_TRUE(form.load_left_table(kind04));
    answers.expect("Удалить текущую позицию ?", ui::kAnswerYes);
    answers.expect("По данной группе есть аналитика !!!");
    EXPECT_FALSE(form.cmdDeleteSpr());

    // No keeps the row; an empty kind goes even while operations name its code.
    add("operab", {{"counter", ownDoc}, {"kspad", "01"}, {"kodad", "0001"}});
    // Row 0 is kind 01, which has no items. The operation added above names it by code, and that
    // does not stop the delete.
    form.setLeftCurrent(0);
    // After a no, nothing more is asked and the row stays, so the same delete can be asked for
    // again below.
    answers.expect("Удалить текущую позицию ?", ui::kAnswerNo);
    EXPECT_FALSE(form.cmdDeleteSpr());
    answers.expect("Удалить текущую позицию ?", ui::kAnswerYes);
    EXPECT_TRUE(form.cmdDeleteSpr());
    EXPECT_EQ(form.left().count(), 1);
    // The kind that followed the deleted one becomes current.
    EXPECT_EQ(form.left().currentKey(), kind04);

    form_analitika_new places(*session, 2);
    ASSERT_TRUE(places.load_left_table());
    answers.expect("Удалить текущую позицию ?", ui::kAnswerYes);
    answers.expect("По данному складу есть заполненные МОЛ !!!");
    EXPECT_FALSE(places.cmdDeleteSpr());
}

TEST_F(Dictionary, EditorsReloadAndStandOnTheSavedRowOnlyAfterASave) {
    form_analitika_new form(*session, 1);
    ASSERT_TRUE(form.load_left_table(kind04));
    std::optional<std::int64_t> editedKey;
    QString group;
    int layout = 0;
    // Stands in for the item editor. It is given the key of the row to change, or none for a new
    // one, with the group's code and the layout, and returns the saved row's key, or nothing when
    // cancelled.
    form.editRight = [&](std::optional<std::int64_t> key, const QString& g, std::int64_t,
                         int l) -> std::optional<std::int64_t> {
        editedKey = key;
        group = g;
        layout = l;
        return std::nullopt;  // cancelled
    };
    form.right().setCurrent(2);
    form.add_edit_grid_line(false);
    EXPECT_EQ(editedKey, form.right().currentKey());
    EXPECT_EQ(group, "04");
    EXPECT_EQ(layout, 4);
    // A cancelled edit leaves the list standing where it was, on row 2.
    EXPECT_EQ(form.right().current(), 2);

    form.editRight = [&](std::optional<std::int64_t> key, const QString&, std::int64_t,
                         int) -> std::optional<std::int64_t> {
        EXPECT_FALSE(key);
        // Writes the row as an editor would and returns its key. The form must reload to have this
        // row at all and then find it by the key: it stands on 0004 although row 0 was current
        // before.
        return add("analb", {{"c_an", kind04}, {"kodan", "0004"}, {"im", "Новый"}});
    };
    form.right().setCurrent(0);
    form.add_edit_grid_line(true);
    EXPECT_EQ(form.right().value("kod").text(), "0004");
    EXPECT_EQ(form.focus(), form_analitika_new::Focus::Right);

    form.editLeft = [&](std::optional<std::int64_t> key,
                        const QString& table) -> std::optional<std::int64_t> {
        EXPECT_EQ(table, "spanalb");
        EXPECT_FALSE(key);
        return add("spanalb", {{"c_org", 5}, {"kod", "00"}, {"im", "Первый"}});
    };
    // Code 00 sorts before 01, so the new kind lands at row 0. The form has to leave kind 04,
    // which was current, and go to the key it was given.
    form.add_edit_spr_line(true);
    EXPECT_EQ(form.left().current(), 0);
    EXPECT_EQ(form.left().value("kod").text(), "00");
}

}  // namespace

namespace {

// With no group on the left (a new organisation's first day) an entry has nowhere to go: the
// user is told to add the group first, and no editor opens to take typing that would be lost.
TEST_F(Dictionary, AnEntryIsNotAddedBeforeItsGroup) {
    session->pub.m_kodorg = 7;  // an organisation with no kinds and no places yet
    for (const auto& [mode, message] :
         {std::pair{1, "Не выбрана группа аналитики"}, std::pair{2, "Не выбрано место хранения"}}) {
        SCOPED_TRACE(mode);
        form_analitika_new form(*session, mode);
        // Loading succeeds even when the organisation has no groups; the empty left list is a
        // valid state, not an error.
        ASSERT_TRUE(form.load_left_table());
        ASSERT_EQ(form.left().count(), 0);
        // The callback only records that it was called, which separates a refusal before the
        // editor from an editor that opened and was cancelled.
        bool opened = false;
        form.editRight = [&](std::optional<std::int64_t>, const QString&, std::int64_t,
                             int) -> std::optional<std::int64_t> {
            opened = true;
            return std::nullopt;
        };
        answers.expect(message);
        EXPECT_FALSE(form.add_edit_grid_line(true));
        EXPECT_FALSE(opened);
        // Proves that the message was really shown. A form that just returned false in silence
        // would pass the two checks above.
        EXPECT_TRUE(answers.finished());
    }
}

}  // namespace
