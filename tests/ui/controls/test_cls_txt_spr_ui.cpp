#include "ui/controls/cls_txt_spr_ui.h"

#include "shell/shell_fixture.h"

#include <QLineEdit>
#include <QTest>

using namespace vorn;
using namespace vorn::controls;

namespace {

// The record window as a record lookup sees it: it records each opening and answers with the
// key a test gives (nothing: closed without a choice).
class FakeRecordWindow : public RecordLookup {
public:
    std::optional<db::Value> choose(const RecordLookupRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::vector<RecordLookupRequest> requests;
    std::optional<db::Value> answer;
};

// A wrapper as the standard record lookup makes one: the member's settings, its columns
// handed over, and a Valid that shows the bank's name for the key.
class RecordLookup : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO table_bank (c_tab, kod, im, bik) VALUES
                (3, '01', 'Отделение Банка России', '040000001'),
                (4, '02', 'Сбербанк', '040000002');
        )"));
        window.resize(400, 200);
        spr = new cls_txt_spr(admParameters, lookup, &window);
        spr->move(30, 40);
        spr->fit(250, 22);
        spr->save_caption = " Банки";
        spr->save_value = 0;
        spr->save_fieldim = "im";
        spr->save_table = "table_bank";
        spr->save_array({{"c_tab", "", "0"}, {"bik", "БИК", "80", "bik", "1"}, {"im", "Банк"}});
        spr->valid = [this](bool) {
            auto v = db->scalar(u"SELECT im FROM table_bank WHERE c_tab = ?", {spr->save_value});
            spr->Base_text1->setText(v ? v->text() : QString());
        };
    }

    FakeRecordWindow lookup;
    QWidget window;
    cls_txt_spr* spr = nullptr;
};

TEST_F(RecordLookup, AChoiceKeepsTheKeyAndShowsItsName) {
    lookup.answer = db::Value(4);
    ASSERT_TRUE(spr->RightClick());
    EXPECT_EQ(spr->get_value().integer(), 4);
    EXPECT_EQ(spr->get_im(), "Сбербанк");
    ASSERT_EQ(lookup.requests.size(), 1u);
    const RecordBook& b = lookup.requests[0].book;
    EXPECT_EQ(b.save_caption, " Банки");
    EXPECT_EQ(b.save_keyfield, "c_tab") << "the container's default";
    EXPECT_EQ(b.save_table, "table_bank");
    EXPECT_EQ(b.save_value.integer(), 0) << "the window stands on the key held before";
}

TEST_F(RecordLookup, CancelKeepsKeyAndTextAndASecondOpeningHasTheSameColumns) {
    spr->set_value(3);
    lookup.answer.reset();
    EXPECT_FALSE(spr->RightClick());
    EXPECT_FALSE(spr->RightClick());
    EXPECT_EQ(spr->get_value().integer(), 3);
    EXPECT_EQ(spr->get_im(), "Отделение Банка России");
    ASSERT_EQ(lookup.requests.size(), 2u);
    EXPECT_EQ(lookup.requests[1].book.array_cursor, lookup.requests[0].book.array_cursor);
    EXPECT_EQ(lookup.requests[1].book.array_cursor.size(), 3u);
}

TEST_F(RecordLookup, AKeyThatIsSetIsKeptWhetherOrNotTheTableHasIt) {
    for (const db::Value& key : {db::Value(99), db::Value(3), db::Value("A-1")}) {
        spr->set_value(key);
        EXPECT_EQ(spr->get_value().text(), key.text());
    }
}

TEST_F(RecordLookup, F1HandsTheWindowTheBoxPlaceMovedTenPixels) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    spr->Base_text1->setFocus();
    QTest::keyClick(spr->Base_text1, Qt::Key_F1);
    ASSERT_EQ(lookup.requests.size(), 1u);
    EXPECT_EQ(lookup.requests[0].top, 40 + 10);
    EXPECT_EQ(lookup.requests[0].left, 30 + 10);
}

TEST_F(RecordLookup, WhatIsTypedIsReplacedByTheKeysTextWhenTheBoxIsLeft) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    spr->set_value(3);
    spr->Base_text1->setFocus();
    spr->Base_text1->setText("что-то своё");
    auto* next = new QLineEdit(&window);
    next->show();
    next->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(spr->get_im(), "Отделение Банка России");
    EXPECT_EQ(spr->get_value().integer(), 3);
}

TEST_F(RecordLookup, DisablingTakesTheBoxAndTheButton) {
    spr->set_enabled(false);
    EXPECT_FALSE(spr->Base_text1->isEnabled());
    EXPECT_FALSE(spr->Base_button1->isEnabled());
    spr->set_enabled(true);
    EXPECT_TRUE(spr->Base_button1->isEnabled());
}

}  // namespace
