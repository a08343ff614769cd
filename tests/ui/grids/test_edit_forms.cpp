/*
 * Checks two small edit forms without showing them: one enters or renames a single value, the
 * other edits a code and a name with a default flag or a fuel norm. Each test builds a form, calls
 * cmdOk with the typed texts and then compares the form's return value with what the database
 * holds. In both, the return value tells the caller what was entered or which row was saved, so
 * refused input must leave neither a stored change nor a usable result.
 */
#include "ui/grids/form_edit_simple2.h"
#include "ui/grids/form_enter_string4.h"

#include "shell/shell_fixture.h"
#include "ui/panels/panels_test.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::grids;
using shell::sameValue;

namespace {

class SingleValue : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(db->exec(u"CREATE TABLE tpl_opera (id INTEGER PRIMARY KEY, name TEXT)"));
        ASSERT_TRUE(db->exec(u"INSERT INTO tpl_opera VALUES (4, 'Зарплата')"));
    }
    // Opens the form in edit mode on the template table. The optional text is offered in place of
    // the stored name.
    form_enter_string4 edit(const XValue& id, const XValue& text = {}) {
        return form_enter_string4(*db, id, "E", 300, 200, "tpl_opera", "id", "name", text);
    }
    QString stored() { return db->scalar(u"SELECT name FROM tpl_opera WHERE id = 4")->text(); }
};

TEST_F(SingleValue, EntryModeGivesBackTheTextAndNRefusesToOpen) {
    // Mode "N" is not served by this form: it reports refused() and the caller has to look at that
    // before using it.
    form_enter_string4 refused(*db, {}, "N", 100, 100);
    EXPECT_TRUE(refused.refused());
    form_enter_string4 entry(*db, {}, "", 100, 0);
    EXPECT_FALSE(entry.refused());
    EXPECT_EQ(entry.caption(), " Введите Значение  (Enter - подтверждение; ESC - отмена;)");
    EXPECT_EQ(entry.initialText(), "");
    EXPECT_EQ(entry.place({300, 80}, {1000, 700}), std::nullopt);  // a top of 0: centred
    entry.cmdOk("");
    // An empty entry still sets the optional, with an empty text in it, so it differs from a form
    // that gave nothing back.
    ASSERT_TRUE(entry.m_return_value);
    EXPECT_TRUE(sameValue(*entry.m_return_value, QString()));  // empty: no template
    form_enter_string4 proposed(*db, {}, "", {}, {}, {}, {}, {}, " Оплата услуг ");
    EXPECT_EQ(proposed.initialText(), " Оплата услуг ");
    proposed.cmdOk(" Оплата услуг связи ");
    EXPECT_TRUE(sameValue(*proposed.m_return_value, " Оплата услуг связи "));  // untrimmed
}

TEST_F(SingleValue, EditModeRenamesTheRowAndGivesBackItsKey) {
    form_enter_string4 form = edit(4);
    EXPECT_EQ(form.caption(), " Измените Значение  (Enter - подтверждение; ESC - отмена;)");
    EXPECT_EQ(form.initialText(), "Зарплата");
    // Placed a little up and left of the point given: 300 - 10 = 290 and 200 - 8 = 192.
    EXPECT_EQ(form.place({300, 80}, {1000, 700}), QPoint(290, 192));
    // In an area 400 wide, 290 + 300 would run over the right edge, so x becomes 93 and the form
    // ends at 393, leaving 7 free.
    EXPECT_EQ(form.place({300, 80}, {400, 700}), QPoint(93, 192));
    form.cmdOk("Зарплата за март");
    EXPECT_EQ(stored(), "Зарплата за март");
    // The key comes back, not the new name, so the caller can find the row again after a rename.
    EXPECT_TRUE(sameValue(*form.m_return_value, 4));

    // A name is stored trimmed, as a saved one is; a blank one is refused as a save refuses
    // it: nothing written, nothing given back, so the list is not reloaded on a change.
    form_enter_string4 padded = edit(4);
    padded.cmdOk("  Зарплата за апрель ");
    EXPECT_EQ(stored(), "Зарплата за апрель");
    EXPECT_TRUE(sameValue(*padded.m_return_value, 4));
    for (const char* blank : {"", "   "}) {
        form_enter_string4 emptied = edit(4);
        emptied.cmdOk(QString::fromUtf8(blank));
        EXPECT_EQ(stored(), "Зарплата за апрель") << '"' << blank << '"';
        EXPECT_FALSE(emptied.m_return_value) << '"' << blank << '"';
    }

    form_enter_string4 nowhere = edit(9);  // no such row: an empty box, nothing written
    EXPECT_EQ(nowhere.initialText(), "");
    nowhere.cmdOk("Другое");
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM tpl_opera")->integer(), 1);
    // The key is given back even though no row has it; the count above shows that the rename did
    // not add one.
    EXPECT_TRUE(sameValue(*nowhere.m_return_value, 9));

    EXPECT_EQ(edit(4, "Премия").initialText(), "Премия");
}

class Enumeration : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Stored in this order, the rows get the keys 1 to 3, which the tests use as ids; the next
        // new item is 4.
        for (auto [gr, kod, im, def] : {std::tuple{"010", "01", "Бюджет", true},
                                        {"010", "02", "Внебюджет", false},
                                        {"013", "01", "Реестр соглашений", true}}) {
            ASSERT_TRUE(db->insert(u"table_enumerate",
                                   {{"gr", gr}, {"kod", kod}, {"im", im}, {"fl_def", def}}));
        }
    }
    // An id of false counts as empty and opens a new item, mode "N"; a key such as 2 opens that
    // row for editing.
    form_edit_simple2 item(const XValue& id, const char* group = "010") {
        return form_edit_simple2(*db, ui, id, id.isEmpty() ? "N" : "E", 200, 100, "table_enumerate",
                                 group);
    }
    // The items as "gr kod im" with a "*" on the default ones, in stored order.
    QStringList items() {
        QStringList out;
        auto rows = db->query(u"SELECT gr, kod, im, fl_def FROM table_enumerate ORDER BY c_tab");
        for (auto r : *rows) {
            out << r[0].text() + " " + r[1].text() + " " + r[2].text() +
                       (r[3].logical() ? "*" : "");
        }
        return out;
    }

    test::ScriptedAnswers answers;
};

TEST_F(Enumeration, OneDefaultPerGroup) {
    form_edit_simple2 added = item(false);
    EXPECT_TRUE(added.showsDefault());
    EXPECT_EQ(added.kodLabel(), "Мнемокод:");
    // Code and name are stored trimmed. The new default takes the flag from "01" of its own group,
    // while the default of group 013 keeps it.
    EXPECT_TRUE(added.cmdOk(" 03 ", " Кредит ", true).saved);
    EXPECT_TRUE(sameValue(added.m_return_value, 4));
    EXPECT_EQ(items(), QStringList({"010 01 Бюджет", "010 02 Внебюджет",
                                    "013 01 Реестр соглашений*", "010 03 Кредит*"}));

    form_edit_simple2 changed = item(4);
    EXPECT_EQ(changed.txtKod, "03");
    EXPECT_TRUE(changed.chkFlag);
    // Clearing the flag does not hand it to another item, so a group may be left with no default.
    // Saving with its own code and name changes the row in place: still 4 rows.
    EXPECT_TRUE(changed.cmdOk("03", "Кредит", false).saved);  // no default in the group now
    EXPECT_EQ(items().filter("*"), QStringList({"013 01 Реестр соглашений*"}));
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM table_enumerate")->integer(), 4);
}

TEST_F(Enumeration, CodesAndNamesAreUniqueWithinTheGroup) {
    struct Case {
        XValue id;
        const char* group;
        const char* kod;
        const char* im;
        const char* message;
        form_edit_simple2::Field focus;
    } cases[] = {
        {false, "010", "", "Имя", "Мнемокод должен быть заполнен !!!",
         form_edit_simple2::Field::Kod},
        {false, "010", "05", "  ", "Наименование должно быть заполнено !!!",
         form_edit_simple2::Field::Im},
        {false, "010", "02", "Новое", "Такой код уже существует !!!",
         form_edit_simple2::Field::Kod},
        {false, "010", "05", "Бюджет", "Такое наименование уже существует !!!",
         form_edit_simple2::Field::Im},
        {2, "010", "01", "Внебюджет", "Такой код уже существует !!!",
         form_edit_simple2::Field::Kod},
    };
    for (const auto& c : cases) {
        // The expected message has to be announced before cmdOk, which shows it.
        answers.expect(QString::fromUtf8(c.message));
        form_edit_simple2 form = item(c.id, c.group);
        const auto outcome = form.cmdOk(c.kod, c.im, false);
        EXPECT_FALSE(outcome.saved) << c.message;
        // The outcome names the field at fault, so the window can put the cursor there.
        EXPECT_EQ(outcome.focus, c.focus) << c.message;
        EXPECT_TRUE(sameValue(form.m_return_value, false));
    }
    // Messages are kept in the order of the cases: an empty field (0) shows the stop icon, a
    // duplicate (2) the exclamation mark.
    EXPECT_EQ(answers.shown()[0].flags, ui::kOk + ui::kIconStop);
    EXPECT_EQ(answers.shown()[2].flags, ui::kOk + ui::kIconExclamation);
    EXPECT_EQ(answers.shown()[2].caption, " Ошибка");
    // The same code in another group, a case that differs, and an item keeping its own code.
    EXPECT_TRUE(item(false, "013").cmdOk("02", "Бюджет", false).saved);
    EXPECT_TRUE(item(false, "010").cmdOk("05", "бюджет", false).saved);
    // Item 2 keeps code "02", so the search for duplicates must leave out the row being edited.
    EXPECT_TRUE(item(2).cmdOk("02", "Внебюджетные средства", false).saved);
    // A code changed in a group that other tables hold by code is changed here alone.
    EXPECT_TRUE(item(3, "013").cmdOk("09", "Реестр соглашений", true).saved);
    // Three rows from SetUp and two new ones; the two edits add none.
    EXPECT_EQ(items().size(), 5);

    form_edit_simple2 cancelled = item(1);
    // Set beforehand to show that closing overwrites an earlier result with false.
    cancelled.m_return_value = 77;
    cancelled.cmdClose();
    EXPECT_TRUE(sameValue(cancelled.m_return_value, false));
}

TEST_F(Enumeration, FuelNormsAndTablesTheEditorDoesNotKnow) {
    form_edit_simple2 norm(*db, ui, {}, "N", {}, {}, "roadsheets_norm");
    EXPECT_EQ(norm.kodLabel(), "Норма, л/100км:");
    EXPECT_FALSE(norm.showsDefault());
    // For this table the first field is a number. A decimal comma, a decimal point and a space
    // between thousands are all read: "1 250,75" is stored as 1250.75.
    EXPECT_TRUE(norm.cmdOk("8,5", "ГАЗ-3110", false).saved);
    form_edit_simple2 second(*db, ui, {}, "N", {}, {}, "roadsheets_norm");
    EXPECT_TRUE(second.cmdOk("1 250,75", "КамАЗ", false).saved);
    auto rows = db->query(u"SELECT c_tab, im, norm FROM roadsheets_norm ORDER BY c_tab");
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0]["norm"].real(), 8.5);
    EXPECT_EQ((*rows)[1]["norm"].real(), 1250.75);
    EXPECT_TRUE(sameValue(second.m_return_value, 2));
    form_edit_simple2 changed(*db, ui, 1, "E", {}, {}, "roadsheets_norm");
    // The stored 8.5 is shown with two decimals and a point, and text in that form can be saved
    // again.
    EXPECT_EQ(changed.txtKod, "8.50");
    EXPECT_EQ(changed.txtIm, "ГАЗ-3110");
    EXPECT_TRUE(changed.cmdOk("9.1", "ГАЗ-31105", false).saved);
    EXPECT_EQ(db->scalar(u"SELECT norm FROM roadsheets_norm WHERE c_tab = 1")->real(), 9.1);

    form_edit_simple2 other(*db, ui, {}, "N", {}, {}, "table_spr_koran");
    // For a table the form has no rules for, it reports saved and gives back the trimmed code but
    // writes no row, as the count of 0 shows.
    EXPECT_TRUE(other.cmdOk(" К1 ", "Имя", false).saved);
    EXPECT_TRUE(sameValue(other.m_return_value, "К1"));
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM table_spr_koran")->integer(), 0);
    EXPECT_EQ(fuelNorm(" 12.25 "), 12.25);
}

// A norm is taken as typed or refused with the reason: never stored as 0 for a word, nor
// rounded to the two decimals that the column keeps.
TEST_F(Enumeration, AFuelNormThatIsNoNumberOfTheColumnIsRefused) {
    struct Case {
        const char* typed;
        const char* says;
    } cases[] = {
        {"восемь", "не число"},
        {"8,5 л", "не число"},
        {"12,345", "после запятой больше 2 цифр"},
        {"12345678901234", "не помещается в поле"},
    };
    for (const auto& c : cases) {
        // Just a part of the message is given here, since the full text also quotes what was
        // typed, as checked below.
        answers.expect(QString::fromUtf8(c.says));
        form_edit_simple2 norm(*db, ui, {}, "N", {}, {}, "roadsheets_norm");
        const auto outcome = norm.cmdOk(c.typed, "УАЗ", false);
        EXPECT_FALSE(outcome.saved) << c.typed;
        EXPECT_EQ(outcome.focus, form_edit_simple2::Field::Kod) << c.typed;
        EXPECT_TRUE(sameValue(norm.m_return_value, false)) << c.typed;
        EXPECT_TRUE(answers.shown().back().text.contains(QString::fromUtf8(c.typed).trimmed()))
            << c.typed;
    }
    EXPECT_EQ(answers.shown().front().caption, " Ошибка");
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM roadsheets_norm")->integer(), 0);

    // A change refused leaves the stored norm as it was; a large norm is shown in full.
    ASSERT_TRUE(db->insert(u"roadsheets_norm", {{"im", "Тягач"}, {"norm", 1234567.5}}));
    form_edit_simple2 changed(*db, ui, 1, "E", {}, {}, "roadsheets_norm");
    // Shown without an exponent or thousands spaces, so that saving the text unchanged gives back
    // the same number.
    EXPECT_EQ(changed.txtKod, "1234567.50");
    answers.expect("не число");
    EXPECT_FALSE(changed.cmdOk("много", "Тягач", false).saved);
    // A refusal does not close off the form: the same object can save once the text is valid.
    EXPECT_TRUE(changed.cmdOk(changed.txtKod, "Тягач", false).saved);
    EXPECT_EQ(db->scalar(u"SELECT norm FROM roadsheets_norm WHERE c_tab = 1")->real(), 1234567.5);
}

}  // namespace
