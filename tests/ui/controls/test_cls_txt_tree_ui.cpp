// The product-classifier picker on a form, with a tree window that notes its openings and
// answers as the test says.

#include "ui/controls/cls_txt_tree_ui.h"

#include "platform/dbf/dbf.h"
#include "platform/paths.h"
#include "shell/shell_fixture.h"

#include <QDir>
#include <QTest>

using namespace vorn;
using namespace vorn::controls;

namespace {

class FakeTree : public TreeLookup {
public:
    std::optional<QString> choose(const TreeLookupRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::vector<TreeLookupRequest> requests;
    std::optional<QString> answer;
};

class OkpPicker : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        const QString file = paths::local(OkpBook::kStoredPath);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        dbf::Error e;
        ASSERT_TRUE(dbf::Table::create(
            file,
            {dbf::Field::C("kod", 6), dbf::Field::C("kod_parent", 6), dbf::Field::C("im", 100),
             dbf::Field::N("num_pic", 2), dbf::Field::L("fl_return")},
            {{"150000", "", "Продукция машиностроения", 1, false},
             {"151000", "150000", "Оборудование энергетическое", 2, true}},
            &e));
        window.resize(600, 200);
    }

    void show() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    FakeTree tree;
};

TEST_F(OkpPicker, F1OpensTheTreeOnTheStoredCodeAndTakesTheChoice) {
    auto* okp = new cls_txt_tree_okp(*db, vars, admParameters, tree, &window);
    okp->setGeometry(20, 30, 500, 22);
    show();
    EXPECT_EQ(okp->Cls_txt_tree1->Label1->text(), "код ОКП:");
    okp->set_value("150000");
    QLineEdit* box = okp->Cls_txt_tree1->Base_text1;
    box->setFocus();
    tree.answer = "151000";
    QTest::keyClick(box, Qt::Key_F1);
    ASSERT_EQ(tree.requests.size(), 1u);
    const auto& r = tree.requests.front();
    EXPECT_EQ(r.book.save_value, "150000") << "the window opens on the stored code";
    EXPECT_EQ(r.book.save_field_fl_return, "fl_return");
    const QPoint corner = box->mapTo(&window, QPoint(0, 0));
    EXPECT_EQ(r.top, corner.y() + 10);
    EXPECT_EQ(r.left, corner.x() + 10);
    EXPECT_EQ(okp->get_value(), "151000");
    EXPECT_EQ(box->text(), "151000");
    EXPECT_EQ(okp->Cls_txt_tree1->Label2->text(), "Оборудование энергетическое");

    // Cancelled: the code and what is shown stay.
    tree.answer.reset();
    okp->Cls_txt_tree1->Base_button1->click();
    EXPECT_EQ(tree.requests.size(), 2u);
    EXPECT_EQ(okp->get_value(), "151000");
    EXPECT_EQ(okp->Cls_txt_tree1->Label2->text(), "Оборудование энергетическое");
}

TEST_F(OkpPicker, ATypedCodeIsCheckedWhenTheBoxIsLeft) {
    auto* okp = new cls_txt_tree_okp(*db, vars, admParameters, tree, &window);
    okp->setGeometry(20, 30, 500, 22);
    auto* next = new QLineEdit(&window);
    next->move(20, 80);
    show();
    QLineEdit* box = okp->Cls_txt_tree1->Base_text1;
    box->setFocus();
    QTest::keyClicks(box, "999999");
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(okp->get_value(), "999999");
    EXPECT_EQ(okp->get_im(), kWrongCode);
    EXPECT_TRUE(tree.requests.empty());
}

}  // namespace
