// The item picker on a form, with a record window that notes its openings and answers as
// the test says.

#include "ui/controls/cls_txt_spr_sprmat_ui.h"

#include "shell/shell_fixture.h"

#include <QTest>

using namespace vorn;
using namespace vorn::controls;

namespace {

class FakeRecords : public RecordLookup {
public:
    std::optional<db::Value> choose(const RecordLookupRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::vector<RecordLookupRequest> requests;
    std::optional<db::Value> answer;
};

class ItemPicker : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(db->insert(u"materspr", {{"kod", "000000000101"}, {"immat", "Бумага"}}));
        ASSERT_TRUE(db->insert(u"materspr", {{"kod", "000000000202"}, {"immat", "Стол"}}));
        window.resize(600, 200);
        picker = new cls_txt_spr_sprmat(*db, vars, admParameters, oorg, records, &window);
        picker->setGeometry(20, 30, 500, 22);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    shell::OrgRequisites oorg{*db, vars, admParameters, date, ui};
    FakeRecords records;
    QWidget window;
    cls_txt_spr_sprmat* picker = nullptr;
};

TEST_F(ItemPicker, TheWindowOpensOnTheStoredCodeAndAChoiceIsShownWithItsName) {
    picker->set_value("000000000101");
    EXPECT_EQ(picker->Label2->text(), "Бумага");
    records.answer = db::Value(QStringLiteral("000000000202"));
    picker->Cls_txt_spr1->Base_button1->click();
    ASSERT_EQ(records.requests.size(), 1u);
    EXPECT_EQ(records.requests.front().book.save_value.text(), "000000000101");
    EXPECT_EQ(records.requests.front().book.save_table, "materspr");
    EXPECT_EQ(picker->get_value(), "000000000202");
    EXPECT_EQ(picker->Cls_txt_spr1->Base_text1->text(), "000000000202");
    EXPECT_EQ(picker->get_im(), "Стол");
}

TEST_F(ItemPicker, TypingOverTheCodeChangesNothing) {
    picker->set_value("000000000101");
    QLineEdit* box = picker->Cls_txt_spr1->Base_text1;
    auto* next = new QLineEdit(&window);
    next->move(20, 80);
    next->show();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "000000000202");
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(box->text(), "000000000101");
    EXPECT_EQ(picker->get_value(), "000000000101");
    EXPECT_EQ(picker->get_im(), "Бумага");
    EXPECT_TRUE(records.requests.empty());
}

}  // namespace
