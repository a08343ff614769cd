#include "parentalfees/master/form_rod_plata_edit_grup.h"

#include "group_month_fixture.h"

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

using Chooser = form_rod_plata_edit_grup;

// The chooser over a stored choice: children of group 1 from the database on the left, a
// working set on the right; every write run is logged.
class TwoLists : public test::GroupMonthFixture {
protected:
    Chooser::Call call() {
        Chooser::Call c;
        c.iID = 1;
        c.source = [this]() -> std::optional<Chooser::Entries> {
            auto all = Chooser::query(*db,
                                      "SELECT trim(NameF) || ' ' || trim(NameN) AS Name, ID "
                                      "FROM RP_Deti WHERE ID_Org = ? ORDER BY ID",
                                      {5})();
            Chooser::Entries out;
            for (auto& e : *all) {
                if (!stored.contains(*e.key())) {
                    out.push_back(e);
                }
            }
            return out;
        };
        c.chosen = [this]() -> std::optional<Chooser::Entries> {
            Chooser::Entries out;
            for (auto key : stored) {
                out.push_back({names.value(key), {names.value(key), key}});
            }
            return out;
        };
        c.add = [this](const Chooser::Entry& e) {
            log << "add " + QString::number(*e.key());
            stored << *e.key();
            return true;
        };
        c.remove = [this](const Chooser::Entry& e) {
            log << "remove " + QString::number(*e.key());
            stored.removeAll(*e.key());
            return true;
        };
        c.removeAll = [this] {
            log << "removeAll";
            stored.clear();
            return true;
        };
        return c;
    }

    QList<std::int64_t> stored{1, 2};
    QMap<std::int64_t, QString> names{{1, "Иванов Пётр"},
                                      {2, "Петрова Анна"},
                                      {3, "Иванов Пётр"},
                                      {4, "Сидоров Олег"},
                                      {5, "Яковлев Ян"}};
    QStringList log;
};

TEST_F(TwoLists, WhatTheStoredChoiceDoesNotNeedIsNeverRun) {
    Chooser w;
    ASSERT_TRUE(w.Init(call()));
    // Sorted by name; the two children of one name are two entries.
    EXPECT_EQ(texts(w.left()), QStringList({"Иванов Пётр#3", "Сидоров Олег#4", "Яковлев Ян#5"}));
    EXPECT_EQ(texts(w.right()), QStringList({"Иванов Пётр#1", "Петрова Анна#2"}));
    EXPECT_TRUE(w.commit());
    EXPECT_TRUE(log.isEmpty());

    // Out and back in: neither deleted nor inserted.
    Chooser again;
    ASSERT_TRUE(again.Init(call()));
    again.remove(0);
    again.remove(0);
    EXPECT_TRUE(again.right().empty());
    again.add(0);  // the stored Иванов (#1), first of the two of that name
    again.add(1);  // Петрова
    EXPECT_EQ(texts(again.right()), QStringList({"Иванов Пётр#1", "Петрова Анна#2"}));
    EXPECT_TRUE(again.commit());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(TwoLists, TheDifferenceBecomesDeletesAndInserts) {
    Chooser w;
    ASSERT_TRUE(w.Init(call()));
    w.remove(1);  // Петрова
    w.add(0);     // the other Иванов Пётр
    w.add(7);     // nothing there: nothing moves
    w.remove(-1);
    EXPECT_EQ(texts(w.right()), QStringList({"Иванов Пётр#1", "Иванов Пётр#3"}));
    EXPECT_TRUE(w.commit());
    EXPECT_EQ(log, QStringList({"remove 2", "add 3"}));
    EXPECT_EQ(stored, QList<std::int64_t>({1, 3}));

    // Remove all: the delete-all once, no single delete.
    log.clear();
    Chooser all;
    ASSERT_TRUE(all.Init(call()));
    all.removeAll();
    EXPECT_TRUE(all.commit());
    EXPECT_EQ(log, QStringList({"removeAll"}));

    // Nothing stored: add all inserts each source row once; the delete-all is not run.
    log.clear();
    Chooser fresh;
    ASSERT_TRUE(fresh.Init(call()));
    fresh.addAll();
    EXPECT_TRUE(fresh.left().empty());
    EXPECT_TRUE(fresh.commit());
    EXPECT_EQ(log, QStringList({"add 1", "add 3", "add 2", "add 4", "add 5"}));
}

TEST_F(TwoLists, TheStoredStateIsReadAgainOnCommit) {
    Chooser w;
    ASSERT_TRUE(w.Init(call()));
    w.add(2);  // Яковлев
    // Meanwhile child 4 was stored and Яковлев left the kindergarten.
    stored << 4;
    ASSERT_TRUE(db->exec(u"UPDATE RP_Deti SET ID_Org = 6 WHERE ID = 5"));
    EXPECT_TRUE(w.commit());
    EXPECT_EQ(log, QStringList({"remove 4"}));
}

TEST_F(TwoLists, AMissingArgumentRunsNothing) {
    for (int missing = 0; missing < 6; ++missing) {
        auto c = call();
        switch (missing) {
            case 0:
                c.iID = 0;
                break;
            case 1:
                c.source = {};
                break;
            case 2:
                c.chosen = {};
                break;
            case 3:
                c.add = {};
                break;
            case 4:
                c.remove = {};
                break;
            default:
                c.removeAll = {};
                break;
        }
        Chooser w;
        EXPECT_FALSE(w.Init(c)) << missing;
    }
    // A source that cannot be read does not open either.
    auto c = call();
    c.source = Chooser::query(*db, "SELECT Name, ID FROM NoSuchTable", {});
    Chooser w;
    EXPECT_FALSE(w.Init(c));
    EXPECT_TRUE(log.isEmpty());
}

}  // namespace
