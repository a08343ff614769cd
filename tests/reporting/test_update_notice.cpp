// The notice of a newer reporting program: the switch and the compared name, the descriptor
// read and compared with the local executable, and the check at the form's opening against a
// stand-in for the network.

#include "platform/net/download.h"
#include "reporting/form_call_vesko.h"
#include "reporting/update_notice.h"
#include "reporting_test.h"

#include <QDir>
#include <QFile>

namespace vorn::test {
namespace {

QByteArray descriptorXml(const char* program, const char* date, const char* time,
                         bool description = true, const char* prolog = "") {
    QByteArray x = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + prolog +
                   "<Settings><Sections><Section name=\"Other\"><Files><File name=\"" + program +
                   "\"><Date>01.01.2030</Date><Time>00:00:00</Time></File></Files>"
                   "<Description>other</Description></Section>"
                   "<Section name=\"VornPlusOtchet\"><Files><File name=\"" +
                   program + "\"><Version>5</Version><Size>1</Size><Date>" + date +
                   "</Date><Time>" + time +
                   "</Time></File><File name=\"VornNew.zip\"><Size>12345678</Size></File>"
                   "</Files>";
    if (description) {
        x += "<Description>Новые формы</Description>";
    }
    return x + "</Section></Sections></Settings>";
}

TEST(UpdateNotice, TheSwitchNameAndGroups) {
    for (qint64 on : {1, 21, 91}) {
        EXPECT_TRUE(reporting::otuvRunsCheck(on)) << on;
    }
    for (qint64 off : {0, 10, 100, 101, 2}) {
        EXPECT_FALSE(reporting::otuvRunsCheck(off)) << off;
    }
    EXPECT_EQ(reporting::comparedProgramName(QDate(2025, 1, 15)), "rkch241.exe");
    EXPECT_EQ(reporting::comparedProgramName(QDate(2025, 2, 1)), "rkch251.exe");
    EXPECT_EQ(reporting::comparedProgramName(QDate(2011, 6, 1)), "rkch111.exe");
    EXPECT_EQ(reporting::digitGroups("12345678"), "12 345 678");
    EXPECT_EQ(reporting::digitGroups("123"), "123");
    EXPECT_EQ(reporting::digitGroups("1234"), "1 234");
}

TEST(UpdateNotice, TheDescriptorAgainstTheLocalFile) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("update_ver.xml");
    struct Case {
        const char* entry;
        QDateTime local;
        bool notice;
    };
    const QDate day(2025, 3, 10);
    const Case cases[] = {
        {"rkch251.exe", QDateTime(day, QTime(12, 0, 0)), false},           // 30 seconds older
        {"rkch251.exe", QDateTime(day, QTime(11, 58, 0)), true},           // 2.5 minutes older
        {"rkch251.exe", QDateTime(day.addDays(-1), QTime(12, 0)), true},   // a day older
        {"rkch251.exe", QDateTime(day, QTime(13, 0)), false},              // newer
        {"rkch251.exe", QDateTime(), true},                                // no local file
        {"rkch241.exe", QDateTime(day.addDays(-1), QTime(12, 0)), false},  // no entry
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writeFile(path, descriptorXml(c.entry, "10.03.2025", "12:00:30")));
        QString error;
        const auto d = reporting::readDescriptor(path, "rkch251.exe", &error);
        ASSERT_TRUE(d) << error.toStdString();
        const auto notice = reporting::updateNotice(*d, c.local, &error);
        EXPECT_EQ(notice.has_value(), c.notice) << c.entry << c.local.toString().toStdString();
        EXPECT_TRUE(error.isEmpty());
        if (notice) {
            EXPECT_EQ(*notice,
                      "Доступно обновление от 10.03.2025  12:00:30\rРазмер архива VornNew.zip  "
                      "12 345 678 байт.\rНовые формы");
        }
    }
    // A due update without its description, and a descriptor that declares a document type.
    ASSERT_TRUE(writeFile(path, descriptorXml("rkch251.exe", "10.03.2025", "12:00:30", false)));
    QString error;
    auto d = reporting::readDescriptor(path, "rkch251.exe", &error);
    ASSERT_TRUE(d);
    EXPECT_FALSE(reporting::updateNotice(*d, QDateTime(), &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(writeFile(path, descriptorXml("rkch251.exe", "10.03.2025", "12:00:30", true,
                                              "<!DOCTYPE Settings [<!ENTITY a \"b\">]>")));
    error.clear();
    EXPECT_FALSE(reporting::readDescriptor(path, "rkch251.exe", &error));
    EXPECT_FALSE(error.isEmpty());
}

class UpdateCheckTest : public ReportingTest {
protected:
    void SetUp() override {
        ReportingTest::SetUp();
        folder = prog.file(QStringLiteral("VornPlus"));
        otad = prog.file(QStringLiteral("upd"));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QDir().mkpath(otad));
        net::setDownloader(
            [this](const QUrl& url, const QString& into, const QString& name, QString*) {
                asked.push_back(url.toString());
                EXPECT_EQ(into, otad);
                EXPECT_EQ(name, "update_ver.xml");
                return writeFile(QDir(into).filePath(name), served);
            });
    }
    void TearDown() override {
        net::setDownloader({});
        ReportingTest::TearDown();
    }

    void settings(int otuv) { settings(otuv, otad); }
    void settings(int otuv, const QString& otad) {
        dbf::Error error;
        ASSERT_TRUE(dbf::Table::create(
            QDir(folder).filePath("RKMEM.DBF"),
            {dbf::Field::N("otuv", 3), dbf::Field::C("otad", 100)},
            {{db::Value(std::int64_t(otuv)), otad}, {db::Value(std::int64_t(1)), "/elsewhere"}},
            &error))
            << error.text().toStdString();
    }

    std::unique_ptr<reporting::form_call_vesko> opened() {
        auto f = std::make_unique<reporting::form_call_vesko>(*session, menu);
        f->clock = [] { return QDateTime(QDate(2025, 3, 15), QTime(9, 0)); };
        f->txtPath = folder;
        f->check_new_version();
        return f;
    }

    QString folder;
    QString otad;
    QByteArray served = descriptorXml("rkch251.exe", "10.03.2025", "12:00:30");
    QStringList asked;
};

TEST_F(UpdateCheckTest, TheCheckAtOpening) {
    struct Case {
        const char* address;
        const char* localSetting;
        int otuv;
        bool marker;
        bool asked;
    };
    const Case cases[] = {
        {"http://updates.example/rk", "0", 21, false, true},
        {"http://updates.example/rk", "0", 1, false, true},
        {"", "0", 21, false, false},  // no address: no check
        {"http://updates.example/rk", "1", 21, false, false},
        {"http://updates.example/rk", "0", 10, false, false},
        {"http://updates.example/rk", "0", 100, false, false},
        {"http://updates.example/rk", "0", 0, false, false},
        {"http://updates.example/rk", "0", 21, true, false},
    };
    for (const Case& c : cases) {
        asked.clear();
        session->oorg.SetLocalSettings(QStringLiteral("otch_update_address"), c.address);
        session->oorg.SetLocalSettings(QStringLiteral("check_new_ver_otch"), c.localSetting);
        settings(c.otuv);
        QFile::remove(QDir(folder).filePath("mdkst.prg"));
        if (c.marker) {
            ASSERT_TRUE(writeFile(QDir(folder).filePath("mdkst.prg"), ""));
        }
        // An old descriptor goes before the download.
        ASSERT_TRUE(writeFile(QDir(otad).filePath("update_ver.xml"), "old"));
        auto f = opened();
        EXPECT_EQ(!asked.isEmpty(), c.asked) << c.otuv << c.address << c.marker;
        EXPECT_EQ(f->fl_otch, c.asked) << c.otuv;
        EXPECT_EQ(f->lblObnovl, c.asked);
        if (c.asked) {
            EXPECT_EQ(asked, QStringList{"http://updates.example/rk/get_file.php?name=1"});
            EXPECT_TRUE(f->txtObnovl.startsWith("Доступно обновление от 10.03.2025  12:00:30"));
        }
    }
    EXPECT_TRUE(answers.shown().empty());
}

// Both folders in the Windows form, relative to the program folder, as the reporting program
// and the stored setting may keep them: the descriptor goes into the program's upd and is read.
TEST_F(UpdateCheckTest, FoldersKeptInTheWindowsForm) {
    session->oorg.SetLocalSettings(QStringLiteral("otch_update_address"), "http://u.example/");
    settings(1, QStringLiteral("upd\\"));
    auto f = std::make_unique<reporting::form_call_vesko>(*session, menu);
    f->clock = [] { return QDateTime(QDate(2025, 3, 15), QTime(9, 0)); };
    f->txtPath = QStringLiteral("VornPlus\\");
    f->check_new_version();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(f->fl_otch);
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(UpdateCheckTest, AnUnreadableDescriptorIsReported) {
    session->oorg.SetLocalSettings(QStringLiteral("otch_update_address"), "http://u.example/");
    settings(1);
    served = "<Settings><Sections>";
    answers.expect("error №: ");
    auto f = opened();
    EXPECT_TRUE(answers.finished());
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].caption, " Error !");
    EXPECT_EQ(answers.shown()[0].flags, ui::kOk);
    EXPECT_TRUE(answers.shown()[0].text.endsWith(" !!!"));
    EXPECT_FALSE(f->fl_otch);
    EXPECT_TRUE(f->txtObnovl.isEmpty());
}

}  // namespace
}  // namespace vorn::test
