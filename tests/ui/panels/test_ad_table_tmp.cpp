#include "ui/panels/ad_table_tmp.h"

#include "shell/shell_fixture.h"

#include <gtest/gtest.h>

#include <deque>

using namespace vorn;
using namespace vorn::panels;

namespace {

// The lines of two parents (7 and 8); the key is spelt in lower case, as some tables have it.
class EditingCopy : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            CREATE TABLE lines (id INTEGER PRIMARY KEY AUTOINCREMENT, ID_Root INTEGER, name TEXT,
                                qty INTEGER);
            INSERT INTO lines (ID_Root, name, qty) VALUES (7, 'болт', 2), (7, 'гайка', 3),
                                                         (8, 'шайба', 5);
        )"));
    }
    // The rows of a root as "name qty", in key order.
    QStringList rows(double root) {
        QStringList out;
        const auto found =
            db->query(u"SELECT name, qty FROM lines WHERE ID_Root = ? ORDER BY id", {root});
        for (const auto& r : *found) {
            out << r[0].text() + " " + r[1].text();
        }
        return out;
    }
    std::int64_t count() { return db->scalar(u"SELECT count(*) FROM lines")->integer(); }
    // Draws that the test decides.
    void drawing(std::initializer_list<int> draws) {
        queue.assign(draws);
        copy.draw = [this] {
            const int d = queue.front();
            queue.pop_front();
            return d;
        };
    }

    void TearDown() override { EXPECT_TRUE(errors.empty()); }

    ad_table_tmp copy{*db};
    std::deque<int> queue;
};

TEST_F(EditingCopy, CopiesTheParentsRowsUnderARootBelowEveryRootPresent) {
    drawing({7, 4});
    const double root = copy.load("lines", 7);
    EXPECT_EQ(root, -11);  // the smallest root is positive: two lowerings from 0
    EXPECT_EQ(rows(root), (QStringList{"болт 2", "гайка 3"}));
    EXPECT_EQ(rows(7), (QStringList{"болт 2", "гайка 3"}));
    EXPECT_EQ(copy._table_pole_list, "name,qty");  // the key "id" is not copied
    EXPECT_EQ(copy._table_pole_count, 2);
    EXPECT_EQ(copy.get_id_root_old(), 7);

    // Loaded again: the same copy, nothing inserted.
    EXPECT_EQ(copy.load("lines", 7), root);
    EXPECT_EQ(count(), 5);

    // Another editing object, with the same draws, goes below this copy.
    ad_table_tmp other(*db);
    std::deque<int> same{7, 4};
    other.draw = [&] {
        const int d = same.front();
        same.pop_front();
        return d;
    };
    EXPECT_EQ(other.load("lines", 8), -18);
}

TEST_F(EditingCopy, SavingReplacesTheParentsRowsAndDiscardingLeavesThem) {
    const double root = copy.load("lines", 7);
    db->exec(u"UPDATE lines SET qty = 20 WHERE ID_Root = ? AND name = 'болт'", {root});
    db->exec(u"INSERT INTO lines (ID_Root, name, qty) VALUES (?, 'шплинт', 1)", {root});
    EXPECT_TRUE(copy.save());
    EXPECT_EQ(rows(7), (QStringList{"болт 20", "гайка 3", "шплинт 1"}));
    EXPECT_EQ(rows(root), QStringList());
    EXPECT_FALSE(copy.save());  // no copy held any more

    const double second = copy.load("lines", 7);
    db->exec(u"DELETE FROM lines WHERE ID_Root = ?", {second});
    EXPECT_TRUE(copy.delete_());
    EXPECT_FALSE(copy.delete_());
    EXPECT_EQ(rows(7), (QStringList{"болт 20", "гайка 3", "шплинт 1"}));
}

TEST_F(EditingCopy, SavingUnderAnotherParentCopiesTheRows) {
    copy.load("lines", 7);
    EXPECT_TRUE(copy.save(8));
    EXPECT_EQ(rows(7), (QStringList{"болт 2", "гайка 3"}));
    EXPECT_EQ(rows(8), (QStringList{"болт 2", "гайка 3"}));
}

TEST_F(EditingCopy, AParentNotSavedYetGetsItsRowsWhenItsIdIsGiven) {
    const double root = copy.load("lines");  // parent 0: no rows
    EXPECT_LT(root, 0);
    EXPECT_EQ(count(), 3);
    db->exec(u"INSERT INTO lines (ID_Root, name, qty) VALUES (?, 'винт', 4)", {root});
    EXPECT_TRUE(copy.save(9));
    EXPECT_EQ(rows(9), QStringList{"винт 4"});

    copy.load("lines");
    db->exec(u"INSERT INTO lines (ID_Root, name, qty) VALUES (?, 'скоба', 1)", {copy._id_root});
    EXPECT_TRUE(copy.save());  // without an id they take the root 0
    EXPECT_EQ(rows(0), QStringList{"скоба 1"});
}

TEST_F(EditingCopy, TheRootOfACopyWithoutRowsIsNotChosenAgain) {
    drawing({5, 5});
    EXPECT_EQ(copy.load("lines", 9), -10);  // nothing copied: the table holds no -10
    ad_table_tmp other(*db);
    other.draw = [] { return 5; };
    EXPECT_EQ(other.load("lines", 8), -20);
}

TEST_F(EditingCopy, LeftOverCopiesPushLaterRootsFurtherDown) {
    db->exec(u"INSERT INTO lines (ID_Root, name, qty) VALUES (-40, 'брошенная', 1)");
    drawing({5});
    EXPECT_EQ(copy.load("lines", 8), -45);
}

TEST_F(EditingCopy, ReleasingTheObjectDeletesItsCopy) {
    {
        ad_table_tmp held(*db, "lines", 7);
        EXPECT_EQ(count(), 5);
    }
    EXPECT_EQ(count(), 3);
}

// A copy that could not be made is no copy: the object holds none, so that a save cannot
// put nothing in the place of the parent's rows.
TEST_F(EditingCopy, ACopyThatFailsIsNotHeldAndASaveKeepsTheParentsRows) {
    ASSERT_TRUE(
        db->execScript(uR"(
        CREATE TRIGGER no_copies BEFORE INSERT ON lines WHEN NEW.ID_Root < 0
        BEGIN SELECT RAISE(ABORT, 'refused'); END;
    )"));
    EXPECT_EQ(copy.load("lines", 7), -1);
    EXPECT_FALSE(errors.empty());  // the engine's error reached the host's handling
    errors.clear();
    EXPECT_EQ(copy._id_root, 0);
    EXPECT_FALSE(copy.save());
    EXPECT_FALSE(copy.save(8));
    EXPECT_EQ(rows(7), (QStringList{"болт 2", "гайка 3"}));
    EXPECT_EQ(rows(8), (QStringList{"шайба 5"}));
    EXPECT_EQ(count(), 3);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(EditingCopy, ArgumentsOfOtherKinds) {
    EXPECT_EQ(copy.load(12), -1);
    EXPECT_EQ(count(), 3);
    db->execScript(
        uR"(
        CREATE TABLE notes (Key INTEGER PRIMARY KEY, Owner INTEGER, txt TEXT);
        INSERT INTO notes (Owner, txt) VALUES (0, 'черновик');
    )");
    // A text second argument names the root field, the third the key; the parent is 0.
    const double root = copy.load("notes", "Owner", "Key");
    EXPECT_EQ(copy.get_pole_id_root(), "Owner");
    EXPECT_EQ(copy.get_pole_id(), "Key");
    EXPECT_EQ(copy._table_pole_list, "txt");
    EXPECT_EQ(db->scalar(u"SELECT txt FROM notes WHERE Owner = ?", {root})->text(), "черновик");
    EXPECT_TRUE(copy.set_table_name("lines"));
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM notes")->integer(), 1);
    EXPECT_FALSE(copy.set_table_name(5));

    EXPECT_TRUE(ad_table_tmp::_type_or_emty(12, 'C'));
    EXPECT_FALSE(ad_table_tmp::_type_or_emty("x", 'C', true));
    EXPECT_TRUE(ad_table_tmp::_type_or_emty("", 'C', true));
    EXPECT_FALSE(ad_table_tmp::_type_or_emty(0, 'N'));
    EXPECT_TRUE(ad_table_tmp::_type_or_emty(0, 'N', true));
}

}  // namespace
