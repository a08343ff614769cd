#include "shell/maintenance/folder_swap.h"

#include "support/peer.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace vorn;
using namespace vorn::shell;

namespace {

using Recovery = DataFolderSwap::Recovery;

const QString kStamp = QStringLiteral("20240720_093015");

// A data folder and the restored folder prepared beside it, as a restore has them before its
// swap; each case stops where a kill would have stopped the restore.
class SwapCutShort : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::writeFile(folder() + "/kestro-2011.db", "former"));
        ASSERT_TRUE(test::writeFile(restored() + "/kestro-2011.db", "restored"));
    }
    QString folder() const { return dir.filePath("dat"); }
    QString restored() const { return swap.staging() + "/dat"; }
    QByteArray container() const { return test::readFile(folder() + "/kestro-2011.db"); }
    // Everything beside the data folder that the swap made: its other folders and its mark.
    QStringList leftovers() const {
        return QDir(dir.path()).entryList({"dat.*"}, QDir::Dirs | QDir::Files);
    }

    QTemporaryDir dir;
    DataFolderSwap swap{dir.filePath("dat"), kStamp};
};

class TheNextStart;

struct Cut {
    const char* where;
    std::function<bool(TheNextStart&)> steps;
    Recovery recovery;
    const char* container;
};

void PrintTo(const Cut& cut, std::ostream* os) {
    *os << cut.where;
}

class TheNextStart : public SwapCutShort, public ::testing::WithParamInterface<Cut> {
public:
    bool begin() { return swap.begin(); }
    bool stepAside() { return swap.begin() && swap.stepAside(); }
    bool moveIn() { return stepAside() && swap.moveIn(restored()); }
    // The rollback of a restore whose last opening failed: the restored folder has stepped
    // aside in its turn, the former one is not yet back.
    bool rollBack() { return moveIn() && QDir().rename(folder(), folder() + ".failed_" + kStamp); }
};

TEST_P(TheNextStart, UndoesOrFinishesASwapByWhereItWasCut) {
    ASSERT_TRUE(GetParam().steps(*this));
    ASSERT_TRUE(DataFolderSwap::pending(folder()));
    EXPECT_EQ(DataFolderSwap::recover(folder()), GetParam().recovery);
    EXPECT_EQ(container(), QByteArray(GetParam().container));
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_FALSE(DataFolderSwap::pending(folder()));
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, TheNextStart,
    ::testing::Values(
        Cut{"WhileUnpacking", &TheNextStart::begin, Recovery::None, "former"},
        Cut{"BetweenTheRenames", &TheNextStart::stepAside, Recovery::Undone, "former"},
        Cut{"AfterTheSecondRename", &TheNextStart::moveIn, Recovery::Finished, "restored"},
        Cut{"InTheRollback", &TheNextStart::rollBack, Recovery::Undone, "former"}),
    [](const auto& info) { return std::string(info.param.where); });

TEST_F(SwapCutShort, AFolderThatIsGoneWithNothingToPutBackKeepsTheMark) {
    ASSERT_TRUE(swap.begin());
    ASSERT_TRUE(swap.stepAside());
    ASSERT_TRUE(QDir(swap.aside()).removeRecursively());
    EXPECT_EQ(DataFolderSwap::recover(folder()), Recovery::Pending);
    EXPECT_TRUE(DataFolderSwap::pending(folder()));
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

TEST_F(SwapCutShort, AMarkThatNamesNoSwapGoesWhenTheFolderIsThere) {
    ASSERT_TRUE(test::writeFile(folder() + ".swap", "../../elsewhere"));
    EXPECT_EQ(DataFolderSwap::recover(folder()), Recovery::None);
    EXPECT_FALSE(DataFolderSwap::pending(folder()));
    EXPECT_EQ(container(), QByteArray("former"));
    EXPECT_TRUE(QFileInfo::exists(swap.staging()));  // nothing is removed on its word
}

TEST_F(SwapCutShort, TheFirstRenameNeedsTheMark) {
    EXPECT_FALSE(swap.stepAside());
    EXPECT_EQ(container(), QByteArray("former"));
}

// A swap that another program is still making is left to it: that program holds the folder
// that stepped aside.
TEST_F(SwapCutShort, NothingIsTouchedWhileAnotherProgramHoldsTheFolderAside) {
    ASSERT_TRUE(swap.begin());
    ASSERT_TRUE(swap.stepAside());
    ASSERT_TRUE(QFile::remove(swap.aside() + "/kestro-2011.db"));
    auto db = test::freshDatabase(swap.aside());
    ASSERT_TRUE(db);
    db.reset();
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + swap.aside()), "ok");
    ASSERT_EQ(peer.ask("exclusive"), "ok");
    EXPECT_EQ(DataFolderSwap::recover(folder()), Recovery::Pending);
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_TRUE(QFileInfo::exists(swap.aside()));
    EXPECT_TRUE(DataFolderSwap::pending(folder()));

    ASSERT_EQ(peer.ask("close"), "ok");
    EXPECT_EQ(DataFolderSwap::recover(folder()), Recovery::Undone);
    EXPECT_TRUE(QFileInfo::exists(folder() + "/kestro-2011.db"));
    EXPECT_EQ(leftovers(), QStringList());
}

}  // namespace
