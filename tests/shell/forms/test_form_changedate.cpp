#include "shell/forms/form_changedate.h"

#include "platform/archive/archive.h"
#include "shell/maintenance/autosave.h"
#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_adm.h"
#include "shell/services/cls_date.h"
#include "shell/services/cls_error.h"
#include "shell/services/menu_lock.h"
#include "shell/services/public_vars.h"
#include "shell/services/session.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::shell;

namespace {

TEST(Autosave, TheArchiveRootFollowsItsThreeRules) {
    test::ProgramFolder prog;
    struct Case {
        QString setting, pathdat, root;
    } cases[] = {
        {"", "dat\\", prog.file("save/days")},
        {"", "DAT", prog.file("save/days")},
        {"", "/srv/buh/baz/", "/srv/buh/save/days"},
        {"", "/srv/buh/data2024/", "/srv/buh/save/days"},  // not only three-letter names
        {"/srv/arch", "/srv/buh/baz/", "/srv/arch/days"},
        {"/srv/arch/", "dat\\", "/srv/arch/days"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(autosaveRoot(c.setting, c.pathdat), c.root) << c.pathdat.toStdString();
    }
    EXPECT_EQ(autosavePath("", "dat\\", QDate(2024, 7, 20)),
              prog.file("save/days/2024/day 2024.07.20.zip"));
}

class ChangeDate : public ::testing::Test {
protected:
    void SetUp() override {
        auto fresh = test::freshDatabase(prog.file("dat"));
        ASSERT_TRUE(fresh);
        fresh->setCatalog(&schema::catalog());
        PublicVars vars;
        vars.m_pathdat = "dat\\";
        vars.m_computername = "PC01";
        db = fresh.get();
        session = std::make_unique<Session>(std::move(fresh), vars, ui::installedOne(),
                                            QDate(2024, 3, 15));
        session->odate.setCaptionSink([this](const QString& c) { caption = c; });
    }

    form_changedate dialog() {
        form_changedate f(*session, lock);
        f.today = [] { return QDate(2024, 7, 20); };
        f.headBarDate = [this](const QDate& d) { headBar = d; };
        return f;
    }
    QString archive() const { return prog.file("save/days/2024/day 2024.07.20.zip"); }

    test::ProgramFolder prog;
    test::ScriptedAnswers answers;
    std::unique_ptr<Session> session;
    db::Database* db = nullptr;  // the session's
    Blokirovka lock;
    QString caption;
    QDate headBar;
};

TEST_F(ChangeDate, FirstRunUpgradesRegistersSeedsAndArchives) {
    ASSERT_TRUE(start_check(*db, session->oerror));
    session->oadm.InsertParameter("pic_sprtext", "1");  // a value stored before is kept
    session->pub.m_for_first_click_dateform = true;
    session->oadm.setClock([] { return QDateTime(QDate(2024, 7, 20), QTime(8, 30)); });
    auto f = dialog();
    f.Init();
    EXPECT_TRUE(lock.locked());
    EXPECT_FALSE(f.cancelEnabled());
    EXPECT_FALSE(session->pub.m_for_first_click_dateform);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM table_network WHERE im_comp = 'PC01'")->integer(),
              1);
    // The row is the given service's, stamped by its clock.
    EXPECT_EQ(db->scalar(u"SELECT sys_date FROM table_network")->text(), "2024-07-20 08:30:00");
    EXPECT_EQ(session->oadm.SelectParameter("pic_sprtext"), "1");
    EXPECT_EQ(session->oadm.SelectParameter("nalog_stavka"), "2,20");
    EXPECT_EQ(session->oadm.SelectParameter("param_dvi_on_an"), "0,0,0,0,0,0,0,0,0,0,0");
    // and no more, besides the digest of the delivered data the database took
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM admin WHERE kod <> 'delivered_data'")->integer(),
              qsizetype(form_changedate::defaultParameters().size()) + 1);

    EXPECT_TRUE(f.btnOk());
    f.Destroy();
    EXPECT_FALSE(lock.locked());
    EXPECT_EQ(headBar, QDate(2024, 3, 15));
    EXPECT_TRUE(caption.startsWith(kMainCaption)) << caption.toStdString();
    EXPECT_TRUE(caption.contains("2024 г."));
    EXPECT_TRUE(caption.contains("dat\\"));
    ASSERT_TRUE(QFile::exists(archive()));
    EXPECT_FALSE(QFile::exists(archive() + ".part"));

    // The archive holds a database that opens, with the rows of the moment.
    ASSERT_TRUE(archive::extract(archive(), prog.file("check")).ok);
    auto copy = test::freshDatabase(prog.file("check/dat"));
    EXPECT_EQ(copy->scalar(u"SELECT parameter FROM admin WHERE kod = 'pic_sprtext'")->text(), "1");

    auto again = dialog();  // through the menu: no first-run work, Cancel available
    again.Init();
    EXPECT_TRUE(again.cancelEnabled());
    {
        QFile mark(archive());  // the day's archive is not made again
        ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
        mark.write("made this morning");
    }
    EXPECT_EQ(makeDailyAutosave(*db, session->pub, session->oadm, QDate(2024, 7, 20)),
              AutosaveResult::AlreadyMade);
    EXPECT_TRUE(again.btnOk());
    EXPECT_EQ(test::readFile(archive()), QByteArray("made this morning"));
}

TEST_F(ChangeDate, NoArchiveWhileAnotherProgramHasTheDatabase) {
    ASSERT_TRUE(start_check(*db, session->oerror));
    auto other = test::freshDatabase(prog.file("dat"));
    auto f = dialog();
    f.Init();
    EXPECT_TRUE(f.btnOk());  // no message either
    EXPECT_FALSE(QFile::exists(archive()));
    other.reset();
    EXPECT_TRUE(f.btnOk());
    EXPECT_TRUE(QFile::exists(archive()));
}

TEST_F(ChangeDate, DatesBefore2011AndEmptyDatesAreRefused) {
    auto f = dialog();
    f.Init();
    EXPECT_FALSE(f.leaveDateBox(QDate()));
    answers.expect("Программа работает начиная с 2011-го года !");
    EXPECT_FALSE(f.btnOk());
    EXPECT_TRUE(f.leaveDateBox(QDate(2010, 12, 31)));
    answers.expect("Программа работает начиная с 2011-го года !");
    EXPECT_FALSE(f.btnOk());
    EXPECT_EQ(session->pub.m_year, 2024);  // nothing applied
    EXPECT_FALSE(QFile::exists(archive()));
}

TEST_F(ChangeDate, AnotherYearIsAskedForAndCancelBringsTheOldDateBack) {
    ASSERT_TRUE(start_check(*db, session->oerror));
    auto f = dialog();
    f.Init();
    ASSERT_TRUE(f.leaveDateBox(QDate(2023, 1, 10)));
    answers.expect("Переходим в другой год ???", ui::kAnswerNo);
    EXPECT_FALSE(f.btnOk());
    EXPECT_EQ(headBar, QDate(2023, 1, 10));
    EXPECT_EQ(session->pub.m_year, 2023);
    EXPECT_FALSE(QFile::exists(archive()));
    f.btnCancel();
    f.Destroy();
    EXPECT_EQ(session->odate.GetDate(), QDate(2024, 3, 15));
    EXPECT_EQ(headBar, QDate(2024, 3, 15));
    EXPECT_EQ(session->pub.m_year, 2024);
    EXPECT_FALSE(lock.locked());
}

}  // namespace
