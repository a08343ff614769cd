// Operation templates: saved per organisation and document kind, listed only there, loaded
// onto the panel through the fields' own validations.

#include "documents/operation_templates.h"
#include "shortcut_fixture.h"

using namespace vorn;
using namespace vorn::documents;

namespace {

class Templates : public test::ShortcutDatabase {
protected:
    // The name window: what it is shown, and what the user types (nothing: Esc).
    std::optional<QString> typed;
    QStringList offered;
    OperationTemplates::NameEntry name = [this](const QString& initial) {
        offered << initial;
        return typed;
    };

    std::int64_t templates() { return count("table_template_opera"); }

    // The keys that the list's condition lets through.
    std::vector<std::int64_t> listed(const controls::RecordLookupRequest& r) {
        std::vector<std::int64_t> keys;
        auto rs = db->query(QString("SELECT c_tab FROM %1 WHERE %2 ORDER BY %3")
                                .arg(r.book.save_table, r.book.save_where.sql, r.book.save_order),
                            r.book.save_where.args);
        for (auto row : *rs) {
            keys.push_back(row[0].integer());
        }
        return keys;
    }
};

TEST_F(Templates, AreSavedUnderATypedNameOnlyAndWithoutAnAmount) {
    test::ScriptedAnswers answers;
    auto form = open();
    OperationTemplates t(*session, *form, window, name);
    typed = "Поступление";
    EXPECT_FALSE(t.cmdSaveTemplate());  // no kind: not even the name is asked
    EXPECT_TRUE(offered.isEmpty());

    form->header.koddok = "21";
    form->header.soder = "  Счет 15  ";
    ASSERT_TRUE(form->cmdDokNew());
    Operation& o = form->panel;
    o = test::posting("101 12 310", "302 26 730", 800, "310");
    o.kodad = "0007 ";
    o.kodandopk = "100 2 02 15001 05 0000 150";
    o.koran = "A1";
    o.dkd = "D-17";
    for (const std::optional<QString>& answer :
         {std::optional<QString>(), std::optional<QString>("  ")}) {
        typed = answer;
        EXPECT_FALSE(t.cmdSaveTemplate());
    }
    EXPECT_EQ(templates(), 0);
    typed = " Поступление ";
    ASSERT_TRUE(t.cmdSaveTemplate());
    ASSERT_TRUE(t.cmdSaveTemplate());
    EXPECT_EQ(offered.back(), "Счет 15");
    EXPECT_EQ(templates(), 2);
    const auto rs = db->query(u"SELECT * FROM table_template_opera ORDER BY c_tab");
    const auto r = (*rs)[0];
    EXPECT_EQ(r["im"].text(), "Поступление");
    EXPECT_EQ(r["c_org"].integer(), 5);
    EXPECT_EQ(r["koddok"].text(), "21");
    EXPECT_EQ(r["schd"].text(), "101 12 310");
    EXPECT_EQ(r["kodad"].text(), "0007");
    EXPECT_EQ(r["stat"].text(), "310");
    EXPECT_EQ(r["kodandopk"].text(), "100 2 02 15001 05 0000 150");
    EXPECT_EQ(r["koran"].text(), "A1");
    EXPECT_EQ(r["dkd"].text(), "D-17");
    // The document is not written, and its panel is as it was.
    EXPECT_EQ(count("documents"), 0);
    EXPECT_TRUE(form->panelOpen());
}

TEST_F(Templates, AreListedOnlyInTheirKindAndOrganisationByNameAndAccounts) {
    auto add = [this](const char* im, int org, const char* kind, const char* schd) {
        EXPECT_TRUE(db->insert(u"table_template_opera",
                               {{"im", im}, {"c_org", org}, {"koddok", kind}, {"schd", schd}}));
        return db->scalar(u"SELECT max(c_tab) FROM table_template_opera")->integer();
    };
    const std::int64_t b = add("Б", 5, "21", "201 11 510");
    const std::int64_t a2 = add("А", 5, "21", "302 26 730");
    const std::int64_t a1 = add("А", 5, "21", "101 12 310");
    add("А", 5, "24", "101 12 310");
    add("А", 6, "21", "101 12 310");
    test::ScriptedAnswers answers;
    auto form = open();
    OperationTemplates t(*session, *form, window, name);
    EXPECT_FALSE(t.cmdOpenTemplate());  // no kind: no list
    EXPECT_TRUE(window.asked.empty());

    form->header.koddok = "21";
    EXPECT_FALSE(t.cmdOpenTemplate());  // closed without a choice
    ASSERT_EQ(window.asked.size(), 1u);
    const controls::RecordBook& book = window.asked[0].book;
    EXPECT_EQ(book.save_caption, "Выберите Шаблон Операции");
    EXPECT_EQ(listed(window.asked[0]), (std::vector<std::int64_t>{a1, a2, b}));
    EXPECT_EQ(book.save_editformname, "form_enter_string4");
    EXPECT_EQ(book.save_var1.text(), "table_template_opera");
    EXPECT_EQ(book.save_var3.text(), "im");
    EXPECT_TRUE(book.save_value.isNull());
    EXPECT_FALSE(form->panelOpen());
}

TEST_F(Templates, LoadWithEachFieldsOwnMessageAndKeepTheContent) {
    ASSERT_TRUE(db->insert(u"table_spr_koran2", {{"kod", "K2"}, {"im", "Есть"}}));
    ASSERT_TRUE(db->insert(u"table_template_opera", {{"im", "Оплата"},
                                                     {"c_org", 5},
                                                     {"koddok", "21"},
                                                     {"schd", "101 12 310"},
                                                     {"schk", "302 26 730"},
                                                     {"kodad", "0007"},
                                                     {"kodak", "0100"},
                                                     {"vidb", "1"},
                                                     {"koran", "GONE"},
                                                     {"koran2", "K2"},
                                                     {"kodandopd", " "},
                                                     {"statan3", "0701"},
                                                     {"podrazd", "0701"},
                                                     {"stat", "226"}}));
    const std::int64_t key = db->scalar(u"SELECT max(c_tab) FROM table_template_opera")->integer();
    test::ScriptedAnswers answers;
    auto form = open();
    form->header.koddok = "21";
    OperationTemplates t(*session, *form, window, name);
    window.answer = db::Value(static_cast<long long>(key));

    // No operation open: a new one is started, and the empty content takes the name.
    answers.expect("нет такой позиции \"Кор.Ан.1\" в справочнике !");
    ASSERT_TRUE(t.cmdOpenTemplate());
    EXPECT_TRUE(form->panelOpen());
    EXPECT_TRUE(form->fl_NewProv);
    const Operation& o = form->panel;
    EXPECT_EQ(o.schd, "101 12 310");
    EXPECT_EQ(o.kspad, "01");
    EXPECT_EQ(o.kodad, "0007");
    EXPECT_EQ(o.kspak, "02");
    EXPECT_EQ(o.kodak, "0100");
    EXPECT_EQ(o.koran, "GONE");
    EXPECT_EQ(o.koran2, "K2");
    EXPECT_EQ(o.stat, "226");
    EXPECT_EQ(o.statan3, "0701");
    // The subdivision's own validation pads it and brings its classification.
    EXPECT_EQ(o.podrazd, "0701000000");
    EXPECT_EQ(o.razdel, "0701");
    EXPECT_EQ(o.vrash, "244");
    EXPECT_TRUE(o.kodandopd.isEmpty());
    EXPECT_EQ(o.sumop, Money());
    EXPECT_EQ(form->header.soder, "Оплата");
    EXPECT_EQ(t.focusAfter, ShortcutFocus::Sum);

    // Over an operation being changed: its codes are overwritten and its amount is 0.00.
    form->panel.koran = {};
    ASSERT_TRUE(form->cmdProvSave());
    ASSERT_TRUE(form->cmdDokChange());
    form->panel.sumop = Money::fromWhole(5);
    form->panel.nds = Money::fromWhole(1);
    form->panel.statdop = "X";
    form->header.soder = "Своё";
    answers.expect("Кор.Ан.1");
    ASSERT_TRUE(t.cmdOpenTemplate());
    EXPECT_FALSE(form->fl_NewProv);
    EXPECT_EQ(form->panel.sumop, Money());
    EXPECT_EQ(form->panel.nds, Money());
    EXPECT_TRUE(form->panel.statdop.isEmpty());  // saved empty, loaded empty
    EXPECT_EQ(form->header.soder, "Своё");

    // A template deleted meanwhile fills nothing.
    ASSERT_TRUE(db->exec(u"DELETE FROM table_template_opera"));
    form->panel.schd = "201 11 510";
    EXPECT_FALSE(t.cmdOpenTemplate());
    EXPECT_EQ(form->panel.schd, "201 11 510");
}

}  // namespace
