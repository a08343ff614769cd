#include "admin/admin_parameters.h"
#include "admin/form_admin.h"
#include "admin_test.h"
#include "support/peer.h"

#include <QDir>

namespace vorn::admin {
namespace {

class FormAdmin : public test::AdminTest {
protected:
    QString saveFolder() const {
        return QDir::toNativeSeparators(prog.file("save") + QLatin1Char('/'));
    }
};

TEST_F(FormAdmin, TheOpeningRepairsItsParametersAndHoldsTheMenuLockUntilItCloses) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> stored;
        const char* save;  // nullptr: the program's save folder
        const char* read;  // nullptr: what the save field shows
        bool ticked;
        const char* clear;  // clear_folder_docs as written back
    };
    const std::vector<Case> cases = {
        {"no rows", {}, nullptr, nullptr, true, "1"},
        {"the save row only", {{"path_for_save_db", "/arch/"}}, "/arch/", nullptr, true, "1"},
        {"blank rows",
         {{"path_for_save_db", "  "}, {" path_for_read_db ", ""}, {"clear_folder_docs", "0"}},
         nullptr,
         nullptr,
         false,
         "0"},
        {"a key only beginning with the name is not the row",
         {{"path_for_save_db_old", "/old/"}, {"path_for_read_db", "/in/"}},
         nullptr,
         "/in/",
         true,
         "1"},
        {"a number other than 1", {{"clear_folder_docs", "2"}}, nullptr, nullptr, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db->exec(u"DELETE FROM admin"));
        for (const auto& [k, v] : c.stored) {
            ASSERT_TRUE(db->insert(
                u"admin", {{"kod", QString::fromUtf8(k)}, {"parameter", QString::fromUtf8(v)}}));
        }
        const QString save = c.save ? QString::fromUtf8(c.save) : saveFolder();
        const QString read = c.read ? QString::fromUtf8(c.read) : save;
        {
            form_admin f(*session, menuLock);
            f.Init();
            EXPECT_TRUE(menuLock.locked());
            EXPECT_EQ(f.txtSavePath(), save);
            EXPECT_EQ(f.txtReadPath(), read);
            EXPECT_EQ(f.chkClearFolderDocs(), c.ticked);
            EXPECT_FALSE(f.chkOnlyCurrentOrg());
            EXPECT_EQ(exactParameter(*db, kPathForSaveDb), save);
            EXPECT_EQ(exactParameter(*db, kPathForReadDb), read);
            EXPECT_EQ(rowsOf("clear_folder_docs"),
                      QStringList{"clear_folder_docs=" + QString::fromUtf8(c.clear)});
            f.setChkClearFolderDocs(!c.ticked);
            EXPECT_EQ(rowsOf("clear_folder_docs"),
                      QStringList{QStringLiteral("clear_folder_docs=") + (c.ticked ? "0" : "1")});
            f.Destroy();
            EXPECT_FALSE(menuLock.locked());
        }
        // The close box ends the same way, through the destructor.
        {
            form_admin f(*session, menuLock);
            f.Init();
            EXPECT_TRUE(menuLock.locked());
        }
        EXPECT_FALSE(menuLock.locked());
    }
}

TEST_F(FormAdmin, TheProposedBackupIsNamedByMonthDayAndYear) {
    EXPECT_EQ(form_admin::proposedBackupName(QDate(2025, 3, 5)), "dat030525.zip");
    EXPECT_EQ(form_admin::proposedBackupName(QDate(2024, 12, 20)), "dat122024.zip");
}

TEST_F(FormAdmin, TheBackupPickerAsksBeforeProposingANameThatExists) {
    form_admin f(*session, menuLock);
    f.today = [] { return QDate(2025, 3, 5); };
    f.Init();
    const QString start = f.txtSavePath();
    ASSERT_TRUE(test::writeFile(prog.file("save/dat030525.zip"), "earlier"));
    answers.expect("Такой файл уже существует.\rЗаменить его на новый ?", ui::kAnswerNo);
    f.cmdGetSavePath();
    EXPECT_EQ(f.txtSavePath(), start);
    EXPECT_TRUE(answers.finished());

    answers.expect("Заменить его на новый ?", ui::kAnswerYes).answerDialog({});
    f.cmdGetSavePath();
    EXPECT_EQ(f.txtSavePath(), start);  // the dialog was cancelled

    // A name without an extension is the zip archive that the backup writes.
    answers.expect("Заменить его на новый ?", ui::kAnswerYes)
        .answerDialog(prog.file("save/monday"));
    f.cmdGetSavePath();
    EXPECT_EQ(f.txtSavePath(), QDir::toNativeSeparators(prog.file("save/monday.zip")));
}

TEST_F(FormAdmin, TheRestorePickerTakesOnlyAnExistingFile) {
    form_admin f(*session, menuLock);
    f.Init();
    const QString start = f.txtReadPath();
    ASSERT_TRUE(test::writeFile(prog.file("in/a.zip"), "x"));
    answers.answerDialog(prog.file("in/missing.zip"))
        .expect("Файл не выбран !!!")
        .answerDialog(prog.file("in"))
        .expect("Файл не выбран !!!")
        .answerDialog(prog.file("in/a.zip"));
    f.cmdGetReadPath();
    EXPECT_EQ(f.txtReadPath(), QDir::toNativeSeparators(prog.file("in/a.zip")));
    EXPECT_FALSE(db->isExclusive());  // the test's hold is given back at once
    answers.answerDialog({});
    f.cmdGetReadPath();
    EXPECT_EQ(f.txtReadPath(), QDir::toNativeSeparators(prog.file("in/a.zip")));
    EXPECT_NE(start, f.txtReadPath());
}

// The other workstation is a second process on dat\: the picker tells at once, before any
// dialog, and leaves the database shared.
TEST_F(FormAdmin, TheRestorePickerIsRefusedWhileAnotherWorkstationHasTheDatabaseOpen) {
    form_admin f(*session, menuLock);
    f.Init();
    const QString start = f.txtReadPath();
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + dat()), "ok");
    answers.expect(
        "База занята !!!\r\rчтобы выполнить данную операцию - нужно выйти из "
        "программы на всех клиентских машинах.");
    f.cmdGetReadPath();
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(f.txtReadPath(), start);
    EXPECT_FALSE(db->isExclusive());
    ASSERT_EQ(peer.ask("close"), "ok");
}

// The fields show at most 250 characters and the folder is kept in a parameter of the
// database: a longer path picked in either dialog is refused, not shown or kept cut.
TEST_F(FormAdmin, APathLongerThanTheFieldsIsRefusedByBothPickers) {
    form_admin f(*session, menuLock);
    f.Init();
    const QString deep = prog.file(QString(120, u'a') + "/" + QString(120, u'b'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString archive = deep + "/dat.zip";
    ASSERT_GT(QDir::toNativeSeparators(archive).size(), 250);
    ASSERT_TRUE(test::writeFile(archive, "x"));
    const QString save = f.txtSavePath();
    const QString read = f.txtReadPath();
    answers.answerDialog(archive).expect("длиннее 250 знаков");
    f.cmdGetSavePath();
    EXPECT_EQ(f.txtSavePath(), save);
    answers.answerDialog(archive).expect("длиннее 250 знаков");
    f.cmdGetReadPath();
    EXPECT_EQ(f.txtReadPath(), read);
    EXPECT_TRUE(answers.finished()) << answers.pending().join(", ").toStdString();
    // A path of 250 characters is taken whole.
    const QString fits = prog.file("c");
    const QString name = QString(250 - QDir::toNativeSeparators(fits).size() - 5, u'n') + ".zip";
    ASSERT_TRUE(QDir().mkpath(fits));
    ASSERT_TRUE(test::writeFile(fits + "/" + name, "x"));
    answers.answerDialog(fits + "/" + name);
    f.cmdGetReadPath();
    EXPECT_EQ(f.txtReadPath().size(), 250);
}

TEST_F(FormAdmin, TheWorkstationsJournalListsTheTableReadOnly) {
    form_admin f(*session, menuLock);
    f.Init();
    std::optional<grids::SprGridAnyParams> opened;
    f.sprGridAny = [&](const grids::SprGridAnyParams& p) { opened = p; };
    f.Command13(QPoint(300, 200));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->lCaption, "Активные подключения");
    EXPECT_EQ(opened->lNameArray, (controls::ColumnCells{{"im_comp", "компьютер", "200"},
                                                         {"kod_login", "Логин", "20"},
                                                         {"sys_date", "дата", "200"}}));
    EXPECT_EQ(opened->lKeyField, "im_comp");
    // Every row of the table, by computer name, and none of them deleted from the window.
    EXPECT_TRUE(opened->lTable.isEmpty());
    EXPECT_EQ(
        opened->lSQL.sql,
        "SELECT 0 AS fl_def, im_comp, kod_login, sys_date FROM table_network ORDER BY im_comp");
    EXPECT_TRUE(opened->lEditFormName.isEmpty());
    EXPECT_TRUE(opened->lOrder.isEmpty());
    EXPECT_FALSE(opened->lC_Org);
    EXPECT_EQ(opened->lTop, 200);
    EXPECT_EQ(opened->lLeft, 300);
}

TEST_F(FormAdmin, TheLogViewerOpensAfterTheWindowHasClosed) {
    form_admin f(*session, menuLock);
    f.Init();
    QStringList order;
    f.closeWindow = [&] { order << "closed"; };
    f.openLogsView = [&] { order << (menuLock.locked() ? "opened locked" : "opened"); };
    f.Command4();
    EXPECT_EQ(order, QStringList({"closed", "opened"}));
}

}  // namespace
}  // namespace vorn::admin
