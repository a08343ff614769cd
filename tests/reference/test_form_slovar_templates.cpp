/*
 * Drives the template picker through its grid panel, with no real window, on rows each test
 * inserts itself. The fixture's `open` builds a picker for one table, replaces its name prompt
 * with prepared entries, lets it describe the panel and then loads the rows. The tests press panel
 * buttons or call the picker's commands, then read `closed()` and `G_Return()`. Picker and panel
 * are fixture members that a successful `open` replaces, so one test can open several times on the
 * same data, while the recorded prompts carry over.
 */
#include "reference/form_slovar_templates.h"

#include "reference_fixture.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"
#include "ui/panels/m_grid_panel.h"

using namespace vorn;
using reference::form_slovar_templates;
using shell::XValue;

namespace {

// The expected lists rest on organisation 5 being the current one: templates of organisation 5 and
// the common ones, stored with -1, are listed, and those of organisation 6 are not.
class TemplatePicker : public test::ReferenceBooks {
protected:
    void SetUp() override {
        ReferenceBooks::SetUp();
        // Stored with trailing spaces, which the names expected in the tests do not have.
        ASSERT_TRUE(db->insert(u"bankrekb", {{"org", "УФК по области  "}}));
        // Read straight after its insert, since the next insert replaces the value.
        treasury = db->lastInsertId();
        ASSERT_TRUE(db->insert(u"bankrekb", {{"org", "Школа № 1"}}));
        school = db->lastInsertId();
    }

    // Uses EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. The same holds for the two helpers below. A `client` of 0 leaves
    // the template without a client name.
    std::int64_t withdrawal(const char* name, int org, int rang, std::int64_t client = 0) {
        EXPECT_TRUE(db->insert(u"RF_ZayvkaTemplate", {{"cNameTemplate", name},
                                                      {"ID_Org", org},
                                                      {"iRang", rang},
                                                      {"LS_PAY", "03123"},
                                                      {"Name_Dov", "Иванов"},
                                                      {"ID_Org_RCP", client}}));
        return db->lastInsertId();
    }
    // `recipient` and `payer` are keys of `bankrekb` rows, which the list shows as names; 0 gives
    // an empty name.
    std::int64_t expense(const char* name, const char* kbk, int org, int rang = 0,
                         std::int64_t recipient = 0, std::int64_t payer = 0) {
        EXPECT_TRUE(db->insert(u"ZR_Template_Docum", {{"NAME", name},
                                                      {"KBK", kbk},
                                                      {"ID_Org", org},
                                                      {"Rang", rang},
                                                      {"ID_RCP", recipient},
                                                      {"UBP_PAY", payer}}));
        return db->lastInsertId();
    }
    // The column names differ between the three tables: the organisation is `C_Org` here and
    // `ID_Org` in the others, and the rank is `iRang` here but `Rang` in `ZR_Template_Docum`.
    std::int64_t card(const char* name, int org, int rang = 0) {
        EXPECT_TRUE(
            db->insert(u"ZN_Docum_Template",
                       {{"Name", name}, {"C_Org", org}, {"iRang", rang}, {"CARD_NUM", "2200"}}));
        return db->lastInsertId();
    }

    // The picker on its panel, as the window opens it.
    bool open(const XValue& kind, const XValue& id = {}, bool select = true,
              const XValue& dop1 = {}) {
        form = std::make_unique<form_slovar_templates>(*session, kind, id, XValue(select), XValue(),
                                                       dop1);
        // A refused kind stops here, before the panel is built, so `panel` must not be used after
        // a false result.
        if (!form->isOpen()) {
            return false;
        }
        // Notes each prompt as `caption|offered text`, then answers from the queue while it has
        // entries and from `typed` after that.
        form->enterName = [this](const QString& caption, const grids::EnterStringResult& start) {
            asked << caption + "|" + start.m_NewString;
            return typedInTurn.isEmpty() ? typed : typedInTurn.takeFirst();
        };
        functions = std::make_unique<panels::ad_main_functions>(*db, session->pub, windows);
        panel = std::make_unique<panels::GridPanelState>(*db, session->pub, *functions,
                                                         ui::installedOne());
        // The picker describes the panel before `Init` loads the rows. `Init` gets the start key,
        // which decides the row that is current after opening.
        form->describe(*panel);
        panel->m_button_visible(QStringLiteral("init добавить редактировать удалить"));
        return panel->Init(XValue(qlonglong(form->startKey())));
    }
    // Reads one column by name from top to bottom. Values are trimmed, so padding kept in the
    // database does not matter to the comparisons.
    QStringList shown(const char* column) {
        QStringList out;
        for (int r = 0; r < panel->model().rowCount(); ++r) {
            out << panel->model().value(r, column).text().trimmed();
        }
        return out;
    }
    void standOn(int row) { panel->rowChanged(row); }

    std::int64_t treasury = 0;
    std::int64_t school = 0;
    test::FakeWindows windows;
    // Members are destroyed in reverse order, so the panel goes before the picker and the
    // functions object it was built with.
    std::unique_ptr<panels::ad_main_functions> functions;
    std::unique_ptr<form_slovar_templates> form;
    std::unique_ptr<panels::GridPanelState> panel;
    // Grows over all openings in a test; clear it before comparing the prompts of a single step.
    QStringList asked;
    grids::EnterStringResult typed;
    QList<grids::EnterStringResult> typedInTurn;  // the entries given in turn, before `typed`
};

TEST_F(TemplatePicker, AKindItDoesNotKnowKeepsItClosed) {
    EXPECT_FALSE(open(XValue("ZR_Docum")));
    EXPECT_FALSE(open(XValue(5)));
    EXPECT_FALSE(open(XValue()));
    // The table name is accepted in lower case too, while a number or an empty value is refused as
    // a kind.
    EXPECT_TRUE(open(XValue("zn_docum_template")));
    EXPECT_EQ(form->G_Return().number(), 0);
}

// The order is by rank downwards, then by name: Аванс and Зарплата both have 4, Общий has 2 and
// Прочие 0. Чужой has the highest rank, 9, but belongs to organisation 6 and is left out.
TEST_F(TemplatePicker, WithdrawalTemplatesOfTheOrganisationAndTheCommonOnesByUse) {
    withdrawal("Прочие", 5, 0, school);
    const auto salary = withdrawal("Зарплата", 5, 4, treasury);
    // No `bankrekb` row has the key 9999. The template must stay in the list with an empty client
    // name.
    withdrawal("Общий", -1, 2, 9999);  // its client's row is gone
    withdrawal("Чужой", 6, 9);
    const auto advance = withdrawal("Аванс", 5, 4);
    // A key that none of the templates has.
    ASSERT_TRUE(open(XValue("RF_ZayvkaTemplate"), XValue(qlonglong(advance + 100))));
    EXPECT_EQ(panel->headers(), QStringList({"№", "Наименование", "Лицевой счёт", "Получатель",
                                             "Наименование клиента"}));
    EXPECT_EQ(shown("cNameTemplate"), QStringList({"Аванс", "Зарплата", "Общий", "Прочие"}));
    EXPECT_EQ(shown("name_rcp"), QStringList({"", "УФК по области", "", "Школа № 1"}));
    EXPECT_EQ(panel->currentRow(), 0);  // a template that is gone: the first row
    EXPECT_FALSE(form->showAllShown());

    ASSERT_TRUE(open(XValue("RF_ZayvkaTemplate"), XValue(qlonglong(salary))));
    EXPECT_EQ(panel->currentRow(), 1);
}

// What the caller reads after each command of the picker, in selection mode and not.
TEST_F(TemplatePicker, EachCommandHandsBackItsResult) {
    withdrawal("Аванс", 5, 4);
    const auto second = withdrawal("Зарплата", 5, 1);
    struct Case {
        const char* what;
        bool select;
        // Without a value, adding does not even prompt and the picker stays open. That differs
        // from an empty string, which is a value.
        std::optional<QString> suggested;
        grids::EnterStringResult typed;
        // Gets both the picker and the panel, as some commands belong to the one and some to the
        // other.
        std::function<void(form_slovar_templates&, panels::GridPanelState&)> act;
        bool closes;
        // The caller tells the outcomes apart by kind and sign. For a template with key 2,
        // choosing gives 2, editing gives -2, a new name comes back as text, and 0 means nothing
        // was chosen.
        XValue result;
    };
    using Panel = panels::GridPanelState;
    const Case cases[] = {
        {"Выбрать",
         true,
         {},
         {},
         [](auto& f, auto&) { f.cmdSelect(); },
         true,
         XValue(qlonglong(second))},
        {"Отмена", true, {}, {}, [](auto& f, auto&) { f.cmdCancel(); }, true, XValue(0)},
        {"double click",
         true,
         {},
         {},
         [](auto&, auto& p) { p.gridDoubleClicked(); },
         true,
         XValue(qlonglong(second))},
        {"Редактировать...",
         true,
         {},
         {},
         [](auto&, auto& p) { p.clicked(Panel::Edit); },
         true,
         XValue(qlonglong(-second))},
        {"Добавить... confirmed",
         true,
         "03123 Иванов",
         {true, "Новый"},
         [](auto&, auto& p) { p.clicked(Panel::Add); },
         true,
         XValue("Новый")},
        {"Добавить... an empty name",
         true,
         "03123 Иванов",
         {true, ""},
         [](auto&, auto& p) { p.clicked(Panel::Add); },
         true,
         XValue("")},
        {"Добавить... Esc",
         true,
         "03123 Иванов",
         {false, "Новый"},
         [](auto&, auto& p) { p.clicked(Panel::Add); },
         false,
         XValue(0)},
        {"Добавить... without a suggestion",
         true,
         {},
         {true, "Новый"},
         [](auto&, auto& p) { p.clicked(Panel::Add); },
         false,
         XValue(0)},
        {"browse: double click",
         false,
         {},
         {},
         [](auto&, auto& p) { p.gridDoubleClicked(); },
         false,
         XValue(0)},
        {"browse: Редактировать...",
         false,
         {},
         {},
         [](auto&, auto& p) { p.clicked(Panel::Edit); },
         false,
         XValue(0)},
        {"browse: Добавить...",
         false,
         "x",
         {true, "Новый"},
         [](auto&, auto& p) { p.clicked(Panel::Add); },
         false,
         XValue(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(open(XValue("RF_ZayvkaTemplate"), XValue(qlonglong(second)), c.select));
        // Set after `open`, which makes a new picker each time.
        form->m_NewString = c.suggested;
        typed = c.typed;
        bool closedByCommand = false;
        // The callback is checked beside `closed()`, so that a command cannot set the one without
        // the other.
        form->onClose = [&closedByCommand] { closedByCommand = true; };
        c.act(*form, *panel);
        EXPECT_EQ(form->closed(), c.closes);
        EXPECT_EQ(closedByCommand, c.closes);
        // The kind is compared first because a confirmed empty name must come back as empty text,
        // not as the number 0 of a cancel.
        EXPECT_EQ(form->G_Return().kind(), c.result.kind());
        EXPECT_EQ(form->G_Return().number(), c.result.number());
        EXPECT_EQ(form->G_Return().text(), c.result.text());
        EXPECT_EQ(panel->model().rowCount(), 2);  // nothing was written
    }
    // Three prompts for all ten cases: confirmed, empty name and Esc. Adding without a suggestion
    // and adding in browse mode never ask.
    EXPECT_EQ(asked,
              QStringList({"Введите имя шаблона|03123 Иванов", "Введите имя шаблона|03123 Иванов",
                           "Введите имя шаблона|03123 Иванов"}));
}

// A name longer than the kind's table keeps is refused with a word and asked again on the text
// typed, not handed back to be stored cut; Esc then hands back nothing.
TEST_F(TemplatePicker, ANameLongerThanTheKindKeepsIsAskedAgain) {
    for (auto [kind, width] :
         {std::pair{"RF_ZayvkaTemplate", 50}, std::pair{"ZR_Template_Docum", 210},
          std::pair{"ZN_Docum_Template", 50}}) {
        SCOPED_TRACE(kind);
        // Exactly as long as allowed. With a width of 50, 50 letters pass and 51 are refused; the
        // count is in characters, as each of these letters takes two bytes in UTF-8.
        const QString full(width, u'я');
        const QString expected =
            QStringLiteral("Имя шаблона не может быть длиннее %1 знаков.").arg(width);
        ASSERT_TRUE(open(XValue(kind)));
        form->m_NewString = QStringLiteral("Новый");
        asked.clear();
        // The first entry is one letter too long and the second just fits, so exactly one refusal
        // and two prompts are expected.
        typedInTurn = {{true, full + u'ю'}, {true, full}};
        // The message has to be announced before the call that brings it up.
        answers.expect(expected);
        EXPECT_TRUE(form->m_buton_add());
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(asked,
                  QStringList({"Введите имя шаблона|Новый", "Введите имя шаблона|" + full + u'ю'}));
        EXPECT_EQ(form->G_Return().text(), full);

        ASSERT_TRUE(open(XValue(kind)));
        form->m_NewString = QStringLiteral("Новый");
        typedInTurn = {{true, full + u'ю'}, {false, full + u'ю'}};
        answers.expect(expected);
        // True here as well, although the user gave up, so the return value does not say whether a
        // name was taken; `closed()` does.
        EXPECT_TRUE(form->m_buton_add());
        EXPECT_FALSE(form->closed());
    }
}

TEST_F(TemplatePicker, OnAnEmptyListChoosingAndOverwritingGiveNothing) {
    // The table is not empty, but its only row belongs to organisation 6, so the list is.
    withdrawal("Чужой", 6, 0);
    ASSERT_TRUE(open(XValue("RF_ZayvkaTemplate")));
    ASSERT_EQ(panel->model().rowCount(), 0);
    form->cmdSelect();
    EXPECT_EQ(form->G_Return().number(), 0);
    ASSERT_TRUE(open(XValue("RF_ZayvkaTemplate")));
    panel->clicked(panels::GridPanelState::Edit);
    EXPECT_TRUE(form->closed());
    // The kind is checked as well as the value, since a typed name would come back as text.
    EXPECT_TRUE(form->G_Return().isNumber());
    EXPECT_EQ(form->G_Return().number(), 0);
}

TEST_F(TemplatePicker, ExpenseTemplatesOfTheCodeComeFirstAndTheOthersOnlyWhenAsked) {
    const QString code = "000-0102-0000000000-121-211";
    // The stored code has two trailing spaces and must still match the code passed to `open`.
    expense("Б зарплата", "000-0102-0000000000-121-211  ", 5, 1, school, treasury);
    expense("А другой код", "000-0103-0000000000-244-226", 5, 7);
    expense("В общий", "000-0102-0000000000-121-211", -1, 0, 9999);
    // Has the right code but another organisation, so it stays out even when all templates are
    // shown.
    expense("Чужой", "000-0102-0000000000-121-211", 6);
    expense("А без кода", "", 5);
    ASSERT_TRUE(open(XValue("ZR_Template_Docum"), {}, true, XValue(code)));
    EXPECT_TRUE(form->showAllShown());
    EXPECT_EQ(panel->headers(), QStringList({"№", "Наименование", "Получатель", "Плательщик"}));
    EXPECT_EQ(shown("NAME"), QStringList({"Б зарплата", "В общий"}));
    EXPECT_EQ(shown("name_rcp"), QStringList({"Школа № 1", ""}));
    EXPECT_EQ(shown("name_pay"), QStringList({"УФК по области", ""}));
    form->setShowAll(true);
    // The templates of the code keep their place at the top. Among the others rank does not lift a
    // row: А другой код with rank 7 stands below А без кода with rank 0.
    EXPECT_EQ(shown("NAME"), QStringList({"Б зарплата", "В общий", "А без кода", "А другой код"}));

    // A code no template has lists nothing until the box is ticked; a code that is not text
    // counts as empty.
    ASSERT_TRUE(open(XValue("ZR_Template_Docum"), {}, true, XValue("999")));
    EXPECT_EQ(panel->model().rowCount(), 0);
    form->setShowAll(true);
    // Five templates were inserted; the one of organisation 6 is missing even now.
    EXPECT_EQ(panel->model().rowCount(), 4);
    ASSERT_TRUE(open(XValue("ZR_Template_Docum"), {}, true, XValue(42)));
    EXPECT_EQ(form->_dop1(), "");
    EXPECT_EQ(shown("NAME"), QStringList({"А без кода"}));
    // Browse mode has no check box.
    ASSERT_TRUE(open(XValue("ZR_Template_Docum"), {}, false, XValue(code)));
    EXPECT_FALSE(form->showAllShown());
}

TEST_F(TemplatePicker, ADeleteTakesTheRowOfItsOwnTableCommonOnesIncluded) {
    card("Карта", 5, 3);
    const auto common = card("Общая", -1, 1);
    card("Последняя", 5, 0);
    withdrawal("Шаблон заявки", 5, 0);
    // Gives the withdrawal template the same key as the common card, so that a delete by key in
    // the wrong table would be noticed at the end. `lastInsertId()` still refers to the withdrawal
    // template, because the arguments are worked out before the UPDATE runs.
    ASSERT_TRUE(db->exec(u"UPDATE RF_ZayvkaTemplate SET ID = ? WHERE ID = ?",
                         {common, db->lastInsertId()}));
    // Ranks 3, 1 and 0 put the common card in row 1, and its key as the start key makes that row
    // current.
    ASSERT_TRUE(open(XValue("ZN_Docum_Template"), XValue(qlonglong(common))));
    EXPECT_EQ(panel->headers(), QStringList({"№", "Наименование", "Лицевой счёт", "Номер карты",
                                             "На кого оформлена"}));
    // The first answer is no, and all three cards must still be there; only the second round
    // deletes.
    answers.expect("Вы уверены, что хотите удалить выделенную запись ?", ui::kAnswerNo);
    panel->clicked(panels::GridPanelState::Delete);
    EXPECT_EQ(count(u"SELECT count(*) FROM ZN_Docum_Template"), 3);
    answers.expect("Вы уверены, что хотите удалить выделенную запись ?", ui::kAnswerYes);
    panel->clicked(panels::GridPanelState::Delete);
    EXPECT_EQ(shown("Name"), QStringList({"Карта", "Последняя"}));
    EXPECT_EQ(panel->currentRow(), 1);  // the row that followed
    EXPECT_EQ(count(u"SELECT count(*) FROM RF_ZayvkaTemplate WHERE ID = ?", {common}), 1);
    // The last row deleted: the first becomes current.
    answers.expect("Вы уверены, что хотите удалить выделенную запись ?", ui::kAnswerYes);
    panel->clicked(panels::GridPanelState::Delete);
    EXPECT_EQ(shown("Name"), QStringList({"Карта"}));
    EXPECT_EQ(panel->currentRow(), 0);
    // Deleting does not end the picker, unlike choosing or editing in selection mode.
    EXPECT_FALSE(form->closed());
}

}  // namespace
