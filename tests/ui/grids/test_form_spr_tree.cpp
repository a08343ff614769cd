// The tree window over a book of three levels and a fourth below one of its codes: two
// top-level groups, their subgroups, the items of one subgroup and one item's variants.

#include "ui/grids/form_spr_tree.h"

#include "grids_fixture.h"

using namespace vorn;
using namespace vorn::grids;

namespace {

// One row of the test table; an empty parent puts the code at the top level, and ret says whether
// the code may be returned.
struct BookRow {
    const char* kod;
    const char* parent;
    const char* im;
    int pic;
    bool ret;
};

// The order matters: rows are inserted and queried in it, the full build needs a parent before its
// children, and find takes its matches in it. The blanks after "Молоко" are there for the check
// that names are trimmed.
const BookRow kBook[] = {
    {"1", "", "Материалы", 5, false},          {"2", "", "Услуги", 6, false},
    {"11", "1", "Продукты питания", 7, false}, {"12", "1", "Топливо", 7, true},
    {"111", "11", "Молоко   ", 8, true},       {"112", "11", "Хлеб", 8, true},
    {"1111", "111", "Молоко 3,2%", 9, true},   {"21", "2", "Услуги связи", 7, true},
};

// Works on form_spr_tree directly, without a window: select() and mouseUp() stand for the user's
// click, and the node data stands for what would be drawn.
class SprTree : public test::GridsTest {
protected:
    void SetUp() override {
        // The base goes first because the statements below use its db. A failed ASSERT in SetUp
        // keeps the test body from running on a half-filled book.
        GridsTest::SetUp();
        ASSERT_TRUE(
            db->exec(u"CREATE TEMP TABLE book (kod TEXT, kod_parent TEXT, im TEXT, "
                     u"num_pic INTEGER, fl_return INTEGER)"));
        for (const auto& r : kBook) {
            ASSERT_TRUE(db->exec(u"INSERT INTO book VALUES (?, ?, ?, ?, ?)",
                                 {r.kod, r.parent, r.im, r.pic, r.ret}));
        }
    }

    // Names only the code, parent, name and find columns. The query also delivers num_pic and
    // fl_return, but they count only in tests that name them in the parameters.
    static SprTreeParams book(const QString& value = {}) {
        SprTreeParams p;
        p.lCaption = " Справочник";
        p.lFieldKod = "kod";
        p.lFieldKodParent = "kod_parent";
        p.lValue = value;
        p.lFieldIm = "im";
        p.lSQL = "SELECT kod, kod_parent, im, num_pic, fl_return FROM book ORDER BY rowid";
        p.lFieldForFind = "im";
        return p;
    }

    form_spr_tree& open(SprTreeParams p) {
        // The new form is constructed before the assignment drops the old one, so a test that has
        // to end the earlier window first calls Destroy() itself.
        form = std::make_unique<form_spr_tree>(*session, std::move(p));
        form->Init();
        return *form;
    }
    void click(const QString& key, form_spr_tree::Button b = form_spr_tree::Button::Left) {
        // The ASSERT leaves only this helper, not the test: a missing key is reported and the test
        // goes on without the click.
        ASSERT_TRUE(form->select(key)) << key.toStdString();
        form->mouseUp(b);
    }
    QStringList children(const QString& key) const {
        QStringList out;
        // An empty key means the top level; any other key must already be in the tree, as its node
        // is used without a check.
        const auto& keys = key.isEmpty() ? form->topLevel() : form->node(key)->children;
        for (const auto& k : keys) {
            out << k;
        }
        return out;
    }
    // Picture, expanded picture and whether it is open, as "3/4+".
    QString look(const QString& key) const {
        const TreeNode* n = form->node(key);
        // A key that is not loaded gets its own text, so a comparison fails with a readable value.
        if (!n) {
            return "<none>";
        }
        return QString("%1/%2%3")
            .arg(n->picture)
            .arg(n->expandedPicture)
            .arg(n->expanded ? "+" : "");
    }

    std::unique_ptr<form_spr_tree> form;
};

TEST_F(SprTree, OpensOnTheTopLevelAndLoadsALevelAtItsFirstClickOnly) {
    open(book());
    EXPECT_EQ(children({}), QStringList({"1", "2"}));
    EXPECT_EQ(form->added().size(), 2u) << "nothing below the top level is read at opening";
    // The top level starts with picture 1, and the node shows no sign of children until its level
    // is read.
    EXPECT_EQ(look("1"), "1/1");
    EXPECT_TRUE(form->node("1")->children.empty());
    EXPECT_FALSE(form->focusOnTree()) << "without a value the focus goes to Отмена";

    click("1");
    EXPECT_EQ(children("1"), QStringList({"11", "12"}));
    EXPECT_EQ(look("1"), "3/4+");
    EXPECT_EQ(look("11"), "2/2") << "a level loaded later takes the default 2";
    EXPECT_EQ(form->edtIm(), "1 - Материалы");

    // Loads 111 and 112; the second click on 1 must add nothing, so added() ends with six keys in
    // the order they were read.
    click("11");
    click("1");
    EXPECT_EQ(form->added(), (std::vector<QString>{"1", "2", "11", "12", "111", "112"}))
        << "a loaded level is not loaded again";

    click("12");
    EXPECT_TRUE(form->node("12")->children.empty());
    EXPECT_EQ(look("12"), "2/4") << "a node without rows below keeps its picture, closed";

    // Only the left button loads: after the right one the count is still six.
    EXPECT_TRUE(form->mouseUp(form_spr_tree::Button::Right)) << "the right button shows the menu";
    EXPECT_EQ(form->added().size(), 6u);
}

TEST_F(SprTree, AnInitialValueThreeLevelsDownOpensAlongItsPath) {
    // The path is 1, 11, 111. Each level on it is read whole and the last node's children too,
    // which gives seven nodes; only 21 stays out, since 2 is not on the path.
    open(book("111"));
    EXPECT_EQ(form->selected(), "111");
    EXPECT_EQ(children("1"), QStringList({"11", "12"})) << "the whole level, not only the path";
    EXPECT_EQ(children("11"), QStringList({"111", "112"}));
    EXPECT_EQ(children("111"), QStringList({"1111"})) << "its own children are loaded";
    EXPECT_TRUE(form->node("2")->children.empty());
    EXPECT_EQ(look("1"), "3/4+");
    EXPECT_EQ(look("11"), "3/4+");
    EXPECT_EQ(look("111"), "3/4+");
    EXPECT_EQ(form->edtIm(), "111 - Молоко") << "the name without its trailing blanks";
    EXPECT_TRUE(form->focusOnTree());
}

TEST_F(SprTree, InitialValuesAtTheTopAndOutsideTheBook) {
    open(book("2"));
    EXPECT_EQ(form->selected(), "2");
    EXPECT_EQ(children("2"), QStringList({"21"}));
    EXPECT_EQ(look("2"), "3/4+");
    form->Destroy();

    // No row has the code: the walk stops at once and nothing is said.
    open(book("999"));
    EXPECT_EQ(form->selected(), "");
    // Only the two top-level rows are there: an unknown code opens no branch.
    EXPECT_EQ(form->added().size(), 2u);
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(SprTree, ACodeThatMayNotBeReturnedIsRefusedAndTheWindowStays) {
    auto p = book("11");
    p.lFieldFlReturn = "fl_return";
    open(p);
    // Scripted before cmdOk() because the message is shown inside that call. A false result means
    // the window stays open.
    answers.expect(form_spr_tree::kNotReturnable);
    EXPECT_FALSE(form->cmdOk());
    EXPECT_EQ(answers.shown().back().caption, "Информация");
    EXPECT_EQ(answers.shown().back().flags, ui::kIconInformation);
    EXPECT_FALSE(form->m_return_value());
    // Code 2 has fl_return false and gets picture 1, code 12 has it true and gets 2. Neither has
    // been clicked, so both pictures are still the ones from loading.
    EXPECT_EQ(look("2"), "1/1") << "the returnable flag gives the pictures: 1 refused";
    EXPECT_EQ(look("12"), "2/2");

    click("12");
    EXPECT_TRUE(form->cmdOk());
    EXPECT_EQ(form->m_return_value(), "12");
}

TEST_F(SprTree, WithoutAReturnableColumnAnyNodeIsChosen) {
    // Both codes have fl_return false in the book; as the column is not named in the parameters,
    // the flag is not looked at.
    for (const char* key : {"1", "11"}) {
        open(book("11"));
        click(key);
        EXPECT_TRUE(form->cmdOk());
        EXPECT_EQ(form->m_return_value(), key);
    }
}

TEST_F(SprTree, APictureColumnGivesEachNodeItsPicture) {
    auto p = book();
    p.lFieldFlPic = "num_pic";
    p.lFieldFlReturn = "fl_return";
    open(p);
    click("1");
    EXPECT_EQ(look("2"), "6/6");
    // Code 11 may not be returned, which alone would give picture 1; the picture column comes
    // before the flag. An opened node takes 3/4 all the same, as code 1 shows although its column
    // holds 5.
    EXPECT_EQ(look("11"), "7/7");
    EXPECT_EQ(look("1"), "3/4+");
}

TEST_F(SprTree, NodeTextsWithoutTheCode) {
    auto p = book("111");
    // Drops the code from the node text and from the name panel alike: "111 - Молоко" becomes
    // "Молоко".
    p.lFlNoKodToText = true;
    open(p);
    EXPECT_EQ(form->node("1")->text, "Материалы");
    EXPECT_EQ(form->edtIm(), "Молоко");
}

TEST_F(SprTree, TheFullBuildLoadsEveryRowAndKeepsTheSelection) {
    open(book("11"));
    form->cmdFill();
    EXPECT_TRUE(form->click_fill());
    EXPECT_EQ(form->added().size(), std::size(kBook));
    EXPECT_EQ(form->selected(), "11");
    // A node with children gets the 3/4 pair in the full build but is left closed, hence no "+".
    EXPECT_EQ(look("111"), "3/4");
    EXPECT_EQ(look("112"), "2/2") << "the full build takes 2 for every level";
    EXPECT_EQ(look("2"), "3/4");
    // The number of nodes is the same after a rebuild, so the generation counter is what tells a
    // new build from a press that did nothing.
    const int before = form->generation();
    click("12");
    EXPECT_EQ(form->added().size(), std::size(kBook)) << "built mode loads nothing on a click";
    form->cmdFill();
    EXPECT_EQ(form->generation(), before + 1) << "pressed again it builds the tree anew";
    EXPECT_EQ(form->selected(), "12");
}

TEST_F(SprTree, FindNeedsTheFullBuildAndIsOffWithoutItsColumn) {
    open(book());
    answers.expect(form_spr_tree::kFindNeedsBuild);
    EXPECT_EQ(form->cmdFind(), form_spr_tree::FindStep::Refused);
    EXPECT_EQ(answers.shown().back().caption, " Информация");
    form->cmdFill();
    EXPECT_EQ(form->cmdFind(), form_spr_tree::FindStep::OpenPopup);
    form->Destroy();

    auto noFind = book();
    noFind.lFlNoFind = true;
    // lFlNoFind switches off the full build as well: cmdFill() leaves the two top-level nodes, so
    // find goes on being refused.
    open(noFind);
    form->cmdFill();
    EXPECT_FALSE(form->click_fill());
    EXPECT_EQ(form->added().size(), 2u);
    answers.expect(form_spr_tree::kFindNeedsBuild);
    EXPECT_EQ(form->cmdFind(), form_spr_tree::FindStep::Refused);
    form->Destroy();

    auto noColumn = book();
    noColumn.lFieldForFind.clear();
    open(noColumn);
    // The missing column is decided before the missing build: this tree was not built either, yet
    // no message is scripted.
    EXPECT_EQ(form->cmdFind(), form_spr_tree::FindStep::Nothing);
}

TEST_F(SprTree, FindWalksTheRowsInQueryOrder) {
    open(book());
    form->cmdFill();
    struct Step {
        const char* text;
        const char* anyPart;
        const char* next;
        const char* selected;
        const char* why;
    };
    // The steps form a chain, each starting from the selection the one before left. "мол" finds
    // 111, then 1111, then wraps to 111; "связ" as a beginning matches nothing, so 111 stays.
    // "м*л" takes "Материалы" in row 1, the first row in query order. The last step starts from
    // 21, so ending on 1 shows that the selection moved.
    const Step steps[] = {
        {"мол", "0", "0", "111", "the first row that begins with the text"},
        {"мол", "0", "1", "1111", "далее: the next match"},
        {"мол", "0", "1", "111", "далее after the last match wraps to the first"},
        {"связ", "0", "0", "111", "begins with: no match leaves the selection"},
        {"связ", "1", "0", "21", "any part"},
        {"м*л", "1", "0", "1", "a star stands for any run"},
        {"хл?б", "1", "0", "112", "a question mark for one character"},
        {"", "0", "0", "1", "an empty text: the first row"},
        {"связ", "1", "0", "21", "any part again"},
        {"нет такого", "1", "1", "1", "далее with no match anywhere: the first row"},
    };
    for (const auto& s : steps) {
        form->func_find_callback(s.text, s.anyPart, s.next);
        EXPECT_EQ(form->selected(), s.selected) << s.why;
        EXPECT_TRUE(form->focusOnTree());
    }
}

TEST_F(SprTree, AnEmptyBookGivesAnEmptyTreeThatStaysEmpty) {
    auto p = book();
    p.lSQL = "SELECT kod, kod_parent, im FROM book WHERE kod = 'нет'";
    open(p);
    EXPECT_TRUE(form->topLevel().empty());
    form->cmdFill();
    EXPECT_TRUE(form->topLevel().empty());
    // With no rows the build mode is not entered, and OK without a selected node returns false and
    // shows no message.
    EXPECT_FALSE(form->click_fill());
    EXPECT_FALSE(form->focusOnTree());
    EXPECT_FALSE(form->cmdOk());
    EXPECT_FALSE(form->m_return_value());
}

TEST_F(SprTree, RowsTheTreeCannotHoldAreReportedAndTheLoadingGoesOn) {
    // A code twice, and in the full build a child before its parent.
    ASSERT_TRUE(db->exec(u"INSERT INTO book VALUES ('2', '', 'Услуги ещё раз', 0, 0)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO book VALUES ('31', '3', 'Раньше родителя', 0, 0)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO book VALUES ('3', '', 'Прочее', 0, 0)"));
    // Opening reads only the top level, so it meets the second "2" and reports once; 31 lies below
    // 3 and is not read yet.
    answers.expect("Произошла ошибка");
    open(book());
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");
    EXPECT_EQ(children({}), QStringList({"1", "2", "3"}));
    EXPECT_EQ(form->node("2")->text, "2 - Услуги");

    // The full build reads everything and reports twice: the repeated 2, and 31, whose parent 3
    // comes after it.
    answers.expect("Произошла ошибка").expect("Произошла ошибка");
    form->cmdFill();
    EXPECT_EQ(form->node("31"), nullptr);
    // Eleven rows less the two refused make nine nodes, one more than kBook: the added 3. Row 31
    // is not tried again once its parent is there.
    EXPECT_EQ(form->added().size(), std::size(kBook) + 1);
}

TEST_F(SprTree, TheNamePanelToggleIsKeptForTheNextWindow) {
    open(book());
    EXPECT_FALSE(form->optView()) << "spr_grid_view \"1\": the panel hidden";
    form->setOptView(true);
    form->Destroy();
    EXPECT_EQ(session->oadm.SelectParameter("spr_grid_view", {}, {}, "1"), "2");
    // Destroy() also has to remove the tree's temporary cursors, or they would pile up from window
    // to window.
    EXPECT_TRUE(db->cursorNames().filter("tmpTree_spr_").isEmpty());

    open(book());
    EXPECT_TRUE(form->optView());
    form->setOptView(false);
    form->Destroy();
    // The form alone is enough here: Init() reads the parameter without a dialog.
    grids::form_spr_grid grid(*session, economicArticlesWindow());
    grid.Init();
    EXPECT_FALSE(grid.optView()) << "the code reference window reads the same parameter";
}

}  // namespace
