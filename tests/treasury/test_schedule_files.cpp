/*
 * Exports registers of schedules from a test database to exchange files and checks the files, the
 * remarks and the messages shown. The fixture stores one register with known values, builds an
 * import object with the AP writers registered, and reads the written file back, either as raw
 * bytes or parsed into tagged lines. Most tests change a stored value or a switch, export by the
 * register's key and compare single fields. The order matters: stored values first, then the
 * export, and only then the file, since its name is taken from the object that wrote it.
 */
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/exchange_reader.h"
#include "support/testsupport.h"
#include "treasury/engine/fk_import.h"
#include "treasury/schedules/schedule_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vorn::treasury {
namespace {

using shell::XValue;

// The object gets this date instead of the real one, so that output which depends on the day stays
// equal to the stored golden files.
const QDate kToday(2024, 3, 5);
// The register rows carry this number as their ID_Org, and the session is set to the same
// organisation.
constexpr int kOrg = 5;

// A register of two schedules: the first with all three tables, its lines stored out of the
// order of the file and one code of 23 characters; the second with its LBO table off, whose
// line is disabled with it.
class ScheduleFiles : public test::ShellDatabase {
protected:
    // The base class goes first because the lines after it already use the session it prepares.
    // The folder path ends in a slash since file names are appended to it directly.
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        session->pub.m_year = 2024;
        session->pub.m_caption_date = QDate(2024, 1, 15);
        out = folder.path() + QLatin1Char('/');
    }

    // These are the organisation's values for the header lines of the file. They live in the admin
    // table, so a test can remove them all by emptying it. The number sign in the name comes out
    // as a plain N in the file.
    void headerValues() {
        auto& org = session->oorg;
        org.SetParamAdmins("KOD_UBP", "03123");
        org.SetParamAdmins("NAME_UBP", "МБДОУ Детский сад № 5");
        org.SetParamAdmins("BUDG_LEVEL", "3");
        org.SetParamAdmins("KOD_TOFK", "4800");
        org.SetParamAdmins("NAME_TOFK", "УФК по области");
    }

    // Adds one row of requisites and returns its key for the register or schedule to refer to. The
    // key is read right after the insert, as a later insert would replace it.
    std::int64_t requisites(const char* code, const char* name, const char* office = "",
                            const char* officeName = "") {
        EXPECT_TRUE(db->insert(u"bankrekb", {{"org", name},
                                             {"kod_bp", code},
                                             {"kod_tofk", office},
                                             {"mn_ok", officeName},
                                             {"tip", 6}}));
        return db->lastInsertId();
    }

    // Stores the whole register and returns its key; participant and office are kept in members
    // for tests that restore them. It may be called more than once in a test: each call adds
    // another register, and the export picks one by the returned key.
    std::int64_t fixture() {
        headerValues();
        // Three offices differ on purpose: 4801 belongs to the participant, 4800 to the register's
        // own office row and 4802 to the school of the first schedule. The code found in the file
        // therefore tells which row it was taken from.
        participant = requisites("03123", "МБДОУ Детский сад № 5", "4801", "ОФК по району");
        const auto chief = requisites("", "Управление образования");
        office = requisites("4800", "УФК по области");
        const auto finance = requisites("", "Финансовое управление");
        const auto school = requisites("03124", "МБОУ Школа № 7", "4802", "ОФК № 2");
        EXPECT_TRUE(db->insert(u"AP_Reestr", {{"ID_Org", kOrg},
                                              {"NOM_R_RR", "12"},
                                              {"DATE_R_RR", QDate(2024, 3, 1)},
                                              {"ID_UBP", participant},
                                              {"ID_GRS", chief},
                                              {"ID_TOFK", office},
                                              {"ID_FO", finance},
                                              {"LS_UBP", "03123000011"},
                                              {"KOD_PPP", "075"},
                                              {"NAME_BUD", "Бюджет города"},
                                              {"DOL_RUK", "Заведующий"},
                                              {"NAME_RUK", "Петрова О.И."},
                                              {"DOL_ISP", "Бухгалтер"},
                                              {"NAME_ISP", "Иванова А.А."},
                                              {"TEL_ISP", "22-33-44"},
                                              {"DATE_POD_RR", QDate(2024, 3, 2)},
                                              {"DATE_UTV_R_R", QDate(2024, 3, 4)},
                                              {"DATE_POD_RR_ISP", QDate(2024, 3, 3)}}));
        const auto reg = db->lastInsertId();
        // The totals agree with the lines stored below: 1000 + 0.5 for BA, 900.5 for LBO and 300
        // for POF. The schedule belongs to the school, not to the register's participant.
        EXPECT_TRUE(db->insert(u"AP_Docum", {{"ID_Reestr", reg},
                                             {"NOM_RR", "1"},
                                             {"DATE_FORM_RR", QDate(2024, 3, 1)},
                                             {"DATE_UTV", QDate(2024, 3, 5)},
                                             {"VID_RR", "0"},
                                             {"ID_UBP", school},
                                             {"LS_UBP", "03124000022"},
                                             {"NOTE_RR", "Особые указания"},
                                             {"NOTE_CODE", "01"},
                                             {"TYPE_KBK", "10"},
                                             {"SUM_BA_1Y", 1000.5},
                                             {"SUM_BA_2Y", 2000},
                                             {"SUM_BA_3Y", 3000},
                                             {"SUM_LBO_1Y", 900.5},
                                             {"SUM_POF_1Y", 300},
                                             {"Enable_BA", true},
                                             {"Enable_LBO", true},
                                             {"Enable_POF", true},
                                             {"DATE_UTV_BA", QDate(2024, 3, 6)},
                                             {"DATE_UTV_LBO", QDate(2024, 3, 7)},
                                             {"DATE_UTV_POF", QDate(2024, 3, 8)}}));
        const auto first = db->lastInsertId();
        // The LBO table is off but still has a total of 40 and a date of 10 March, which lets the
        // tests see what a disabled table keeps in the file and what it loses. It names the
        // participant itself, unlike the first schedule.
        EXPECT_TRUE(db->insert(u"AP_Docum", {{"ID_Reestr", reg},
                                             {"NOM_RR", "2"},
                                             {"DATE_FORM_RR", QDate(2024, 3, 2)},
                                             {"VID_RR", "1"},
                                             {"ID_UBP", participant},
                                             {"LS_UBP", "03123000011"},
                                             {"TYPE_KBK", "10"},
                                             {"SUM_BA_1Y", 50},
                                             {"SUM_LBO_1Y", 40},
                                             {"NOM_PP", "17"},
                                             {"DATE_PP", QDate(2024, 2, 28)},
                                             {"Enable_BA", true},
                                             {"Enable_LBO", false},
                                             {"Enable_POF", false},
                                             {"DATE_UTV_BA", QDate(2024, 3, 9)},
                                             {"DATE_UTV_LBO", QDate(2024, 3, 10)}}));
        const auto second = db->lastInsertId();
        // Stored LBO first, POF, then BA: the file gives BA, LBO, POF.
        line(first, 2, true, "07507010210100590611241", 900.5, 0, 0, "Лимиты");
        line(first, 3, true, "07507010210100590611", 300, 0, 0, "");
        // Two BA lines of one schedule: this one, of 1000, is expected ahead of the one of 0.5.
        // Its code has 23 characters, the other 20, so both lengths pass through the same table.
        line(first, 1, true, "07507010210100590611241", 1000, 2000, 3000, "Оплата труда");
        line(first, 1, true, "07507020220100590612", 0.5, 0, 0, "");
        // Carries the same code as the BA line after it; only the table number and the disabled
        // mark tell them apart.
        line(second, 2, false, "07507010210100590611", 40, 0, 0, "Выключена");
        line(second, 1, true, "07507010210100590611", 50, 0, 0, "");
        return reg;
    }

    // The number in tip chooses the table: 1 for BA, 2 for LBO, 3 for POF. The year and the
    // additional class are the same for all lines, so tests tell lines apart by code, sums or
    // note.
    void line(std::int64_t schedule, int tip, bool enable, const char* kbk, double y1, double y2,
              double y3, const char* note) {
        EXPECT_TRUE(db->insert(u"AP_Docum_Table", {{"ID_Docum", schedule},
                                                   {"Tip", tip},
                                                   {"Year", 2024},
                                                   {"Enable", enable},
                                                   {"KBK", kbk},
                                                   {"ADD_KLASS", "22-001"},
                                                   {"SUM_1Y", y1},
                                                   {"SUM_2Y", y2},
                                                   {"SUM_3Y", y3},
                                                   {"NOTE", note}}));
    }

    // Makes a ready object for one export. Messages go to the scripted answers instead of a real
    // window, and the view of the report is off, so that a test which wants the report has to turn
    // it on and script the reply. Tests that compare several exports take a new object for each,
    // which keeps the file name and remarks of every run at hand.
    std::unique_ptr<m_class_fk_import> object() {
        auto o = std::make_unique<m_class_fk_import>(
            &session->oorg, session->pub, answers, [] { return kToday; }, WriterSources{.db = db});
        o->Init();
        o->set_patch_out(XValue(out));
        o->set_log_view(false);
        // Import by the name AP relies on this registration, so it has to come before the first
        // export.
        registerScheduleFileWriters(*o, *db, session->oorg);
        return o;
    }

    // Call it after the export, when file_name is known. A file that cannot be opened gives an
    // empty array, so a missing file shows up as a difference in content.
    QByteArray written(const m_class_fk_import& o) {
        QFile f(out + o.file_name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The lines of the tag in a file read back.
    static std::vector<test::ReadLine> tagged(const test::ReadFile& f, const char* tag) {
        // Lines keep the order of the file, so an index in a test is a position among the lines of
        // that tag.
        std::vector<test::ReadLine> lines;
        for (const auto& l : f.lines) {
            if (l.tag == QLatin1String(tag)) {
                lines.push_back(l);
            }
        }
        return lines;
    }

    // Each test has its own folder, removed together with the fixture. That is why a test may
    // demand that the folder be empty at its end.
    QTemporaryDir folder;
    QString out;
    ui::ScriptedUi answers;
    // Until fixture() runs there are no rows to point to. The tests below also write -1 into a
    // register to make a reference that finds no row.
    std::int64_t participant = -1;
    std::int64_t office = -1;
};

// Asks for the names of fields the writer has no value for and expects none. The nine versions are
// those whose files are compared below: six with golden files, and 12.0, 22.0 and 25.0 with the
// file of 9.0.
TEST_F(ScheduleFiles, TheWriterKnowsEveryFieldOfEveryVersion) {
    for (const char* v : {"1.0", "3.0", "4.0", "6.0", "9.0", "12.0", "22.0", "25.0", "28.0"}) {
        EXPECT_EQ(scheduleFieldsUnknown(QString::fromLatin1(v)), QStringList()) << v;
    }
}

// Every version is checked twice: byte for byte against its golden file, then field by field after
// being read back. The second pass says what the bytes mean, so a golden file renewed by mistake
// would still fail here on the fields named.
TEST_F(ScheduleFiles, GoldenFilesAndTheirReading) {
    const auto reg = fixture();
    for (const char* v : {"1.0", "3.0", "4.0", "6.0", "9.0", "28.0"}) {
        SCOPED_TRACE(v);
        const QString version = QString::fromLatin1(v);
        auto o = object();
        // The three values are the register's key, the box for full FROM and TO lines and the box
        // for values by account. The answer 2 means a file saved with remarks; 1 is given when
        // there was nothing to write.
        EXPECT_EQ(o->import_file("AP", version, {XValue(double(reg)), false, false}), 2.0);
        const QByteArray bytes = written(*o);
        EXPECT_EQ(
            test::goldenDiff(QStringLiteral("treasury/schedules/AP_") + version + ".txt", bytes),
            "");
        // The reader takes the file apart by the format of the same version, so a field too many
        // or out of place is caught as an error or a wrong value.
        const test::ReadFile read = test::readDocumentFile(bytes, "AP", version);
        EXPECT_EQ(read.error, QString());
        // The limits below are compared as numbers: DATE_BU exists from 6, the code is cut from 9,
        // and FAIP_CODE exists from 28.
        const double n = version.toDouble();

        // Two registers' lines alike, each ahead of its schedule's.
        const auto ap = tagged(read, "AP");
        ASSERT_EQ(ap.size(), 2u);
        EXPECT_EQ(ap[0].fields, ap[1].fields);
        EXPECT_EQ(ap[0].fields.value("KOD_TOFK"), "4800");
        EXPECT_EQ(ap[0].fields.value("GLAVA_GRS"), "075");
        EXPECT_EQ(ap[0].fields.value("NAME_FO"), "Финансовое управление");
        // Reading an absent field also gives an empty text, so presence is asked separately; the
        // value alone would pass in every version.
        EXPECT_EQ(ap[0].fields.contains("DATE_BU"), n >= 6);
        EXPECT_EQ(ap[0].fields.value("DATE_BU"), "");
        const auto aprc = tagged(read, "APRC");
        ASSERT_EQ(aprc.size(), 2u);
        // The office in a schedule's line is that of the school, 4802, while the register's line
        // above has 4800.
        EXPECT_EQ(aprc[0].fields.value("KOD_TOFK"), "4802");
        EXPECT_EQ(aprc[0].fields.value("SUM_BA_1Y"), "1000.50");
        EXPECT_EQ(aprc[0].fields.value("DATE_UTV_LBO"), "07.03.2024");
        // The disabled table blanks its date only; its totals go as stored.
        EXPECT_EQ(aprc[1].fields.value("DATE_UTV_LBO"), "");
        EXPECT_EQ(aprc[1].fields.value("SUM_LBO_1Y"), "40.00");
        EXPECT_EQ(aprc[1].fields.value("DATE_UTV_BA"), "09.03.2024");

        const auto ba = tagged(read, "APBASTR");
        // Two lines of the first schedule and one of the second, counted over the whole file.
        ASSERT_EQ(ba.size(), 3u);
        // From 9.0 the code is cut to its first 20 characters: the final 241 is gone, and the rest
        // stays as stored.
        EXPECT_EQ(ba[0].fields.value("KBK"),
                  n >= 9 ? "07507010210100590611" : "07507010210100590611241");
        EXPECT_EQ(ba[0].fields.value("NOTE_BASTR"), "Оплата труда");
        EXPECT_EQ(ba[1].fields.value("SUM_BA_Y1"), "0.50");
        const auto lbo = tagged(read, "APLBOSTR");
        ASSERT_EQ(lbo.size(), 1u);  // the second schedule's is disabled
        EXPECT_EQ(lbo[0].fields.contains("FAIP_CODE"), n >= 28);
        EXPECT_EQ(lbo[0].fields.value("FAIP_CODE"), "");
        EXPECT_EQ(lbo[0].fields.value("SUM_LBO_Y1"), "900.50");
        EXPECT_EQ(tagged(read, "APPOFSTR").size(), 1u);
        // A code of 23 characters breaks the rule of 20 until the cut; the remarks end the
        // same way whatever they hold.
        EXPECT_EQ(o->file_log_error.contains("07507010210100590611241"), n < 9);
        EXPECT_TRUE(o->file_log_error.endsWith(QStringLiteral("\rВыгружено")));
    }
}

// Avoids golden files for three more versions: each file has to equal that of 9.0 once the format
// code in it is put back. Both exports use the same register and the same fixed date, so nothing
// else may differ.
TEST_F(ScheduleFiles, LaterVersionsOfTheSameWriterDifferInTheirCodeAlone) {
    const auto reg = fixture();
    auto nine = object();
    ASSERT_EQ(nine->import_file("AP", "9.0", {XValue(double(reg)), false, false}), 2.0);
    const QByteArray base = written(*nine);
    const QString remarks = nine->file_log_error;
    const struct {
        const char* version;
        const char* code;
    } cases[] = {{"12.0", "TXAP140101"}, {"22.0", "TXAP170101"}, {"25.0", "TXAP180101"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        auto o = object();
        ASSERT_EQ(o->import_file("AP", c.version, {XValue(double(reg)), false, false}), 2.0);
        QByteArray bytes = written(*o);
        // Checked before the replacement, which would otherwise hide a wrong code by leaving it in
        // place or hide a wrong position.
        ASSERT_TRUE(bytes.startsWith(QByteArray("FK|") + c.code + '|'));
        // The codes have equal lengths, and the replacement touches every occurrence in the file,
        // not only the first line.
        bytes.replace(QByteArray(c.code), QByteArray("TXAP120701"));
        EXPECT_EQ(bytes, base);
        EXPECT_NE(o->file_name, nine->file_name);
        EXPECT_TRUE(o->file_name.endsWith(".AP3"));
        EXPECT_EQ(test::readDocumentFile(written(*o), "AP", c.version).error, QString());
        EXPECT_EQ(o->file_log_error, remarks);
    }
    // From 12.0 the finance body's name may be empty; before, it draws a remark.
    ASSERT_TRUE(db->exec(u"UPDATE AP_Reestr SET ID_FO = -1"));
    // No row has the key -1, so the name of the finance body comes out empty in both exports and
    // only the version decides whether that is remarked on.
    auto before = object();
    before->import_file("AP", "9.0", {XValue(double(reg)), false, false});
    auto after = object();
    after->import_file("AP", "12.0", {XValue(double(reg)), false, false});
    EXPECT_TRUE(before->file_log_error.contains("Наименование финансового органа"));
    EXPECT_FALSE(after->file_log_error.contains("Наименование финансового органа"));
}

// Shows how the box of the dialog and three stored switches fill the FROM and TO lines. The box
// makes both lines full whatever the switches say. Without it each line follows its own switch,
// and a TO line that is not full still names the office, with the budget level added when
// AP_To_VidB is T.
TEST_F(ScheduleFiles, HeaderLinesByTheSwitches) {
    struct Case {
        const char* name;
        bool values;  // header values stored for the organisation
        bool fullFromTo;
        // A null pointer leaves the switch unset, which is a different case from storing F.
        const char* fullFrom;
        const char* fullTo;
        const char* levelTo;
        QStringList from;
        QStringList to;
    };
    const QStringList all = {"4800", "УФК по области", "3", "03123", "МБДОУ Детский сад N 5"};
    // With nothing stored some fields still get a filler: level 3 and participant code 00000 in
    // FROM, office 0000 in TO. The others stay empty.
    const Case cases[] = {
        {"nothing stored",
         false,
         false,
         nullptr,
         nullptr,
         nullptr,
         {"", "", "3", "00000", ""},
         {"0000", "", "", "", ""}},
        {"both full by the dialog", true, true, "F", "F", "F", all, all},
        {"the dialog's box overrides the switches", true, true, "F", "F", "T", all, all},
        {"TO not full with its level",
         true,
         false,
         "F",
         "F",
         "T",
         {"", "", "3", "03123", "МБДОУ Детский сад N 5"},
         {"4800", "УФК по области", "3", "", ""}},
        {"each full by its switch", true, false, "T", "T", "F", all, all},
    };
    const QStringList names = {"KOD_TOFK", "NAME_TOFK", "BUDG_LEVEL", "KOD_UBP", "NAME_UBP"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the switches left by the previous case. The fixture then stores the header values
        // again, so the case without them has to empty the table a second time, and the switches
        // can be set only after that.
        ASSERT_TRUE(db->exec(u"DELETE FROM admin"));
        const auto reg = fixture();
        if (!c.values) {
            ASSERT_TRUE(db->exec(u"DELETE FROM admin"));
        }
        for (const auto& [key, value] :
             {std::pair{"AP_FullFrom", c.fullFrom}, std::pair{"AP_FullTo", c.fullTo},
              std::pair{"AP_To_VidB", c.levelTo}}) {
            if (value) {
                session->oorg.SetParamAdmins(key, value);
            }
        }
        auto o = object();
        ASSERT_EQ(o->import_file("AP", "4.0", {XValue(double(reg)), c.fullFromTo, false}), 2.0);
        const auto read = test::readDocumentFile(written(*o), "AP", "4.0");
        ASSERT_EQ(read.error, QString());
        QStringList from, to;
        // The first line of the file holds the format, so FROM is at index 1 and TO at index 2.
        // Both are read by the same five names, which keeps them in the order of the expected
        // lists.
        for (const QString& n : names) {
            from << read.lines[1].fields.value(n);
            to << read.lines[2].fields.value(n);
        }
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
}

TEST_F(ScheduleFiles, HeaderValuesOfTheRegistersAccount) {
    const auto reg = fixture();
    // The key ends in the account number of the register. Its value 03999 differs from the
    // organisation's 03123, so the file shows which of the two was taken.
    session->oorg.SetParamAdmins("KOD_U03123000011", "03999");
    session->oorg.SetParamAdmins("AP_FullFrom", "T");
    struct Case {
        const char* name;
        const char* account;  // the register's
        bool perAccount;
        const char* code;
        // The code is padded with zeros on the left to eight characters, so 03999 begins the name
        // as 00003999. A change of the code thus changes the file's name as well.
        const char* file;  // the start of the file's name
    } cases[] = {
        {"the account's values", "03123000011", true, "03999", "00003999"},
        {"the organisation's without the box", "03123000011", false, "03123", "00003123"},
        {"the organisation's for an empty account", "", true, "03123", "00003123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty account has no values of its own, so the organisation's are expected even with
        // the box on.
        ASSERT_TRUE(db->exec(u"UPDATE AP_Reestr SET LS_UBP = ?", {c.account}));
        auto o = object();
        ASSERT_EQ(o->import_file("AP", "6.0", {XValue(double(reg)), false, c.perAccount}), 2.0);
        const auto read = test::readDocumentFile(written(*o), "AP", "6.0");
        EXPECT_EQ(read.lines[1].fields.value("KOD_UBP"), c.code);
        EXPECT_TRUE(o->file_name.startsWith(c.file)) << o->file_name.toStdString();
        // The report's account is the register's once it has schedules.
        EXPECT_EQ(o->rsch, c.account);
    }
}

// The office is looked for in two steps: the register's own office row, then the office noted in
// the participant's row, and with neither both its code and name are empty. An empty chapter has
// no substitute; it draws a remark in 3.0, where it is required, and none in 6.0.
TEST_F(ScheduleFiles, RegisterValuesAndTheirFallbacks) {
    const auto reg = fixture();
    struct Case {
        const char* name;
        const char* sql;  // applied to the register of the fixture
        const char* version;
        const char* kodTofk;
        const char* nameTofk;
        const char* glava;
        bool glavaRemark;
    } cases[] = {
        {"the office's row", "", "6.0", "4800", "УФК по области", "075", false},
        {"no office row: the participant's office", "UPDATE AP_Reestr SET ID_TOFK = -1", "6.0",
         "4801", "ОФК по району", "075", false},
        {"no participant row either", "UPDATE AP_Reestr SET ID_TOFK = -1, ID_UBP = -1", "6.0", "",
         "", "075", false},
        {"no chapter", "UPDATE AP_Reestr SET KOD_PPP = ''", "6.0", "4800", "УФК по области", "",
         false},
        {"no chapter where it is required", "UPDATE AP_Reestr SET KOD_PPP = ''", "3.0", "4800",
         "УФК по области", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the values of the fixture, because each case changes the same register and
        // would otherwise inherit the change before it.
        ASSERT_TRUE(db->exec(u"UPDATE AP_Reestr SET ID_TOFK = ?, ID_UBP = ?, KOD_PPP = '075'",
                             {office, participant}));
        if (*c.sql) {
            ASSERT_TRUE(db->exec(QString::fromUtf8(c.sql)));
        }
        auto o = object();
        ASSERT_EQ(o->import_file("AP", c.version, {XValue(double(reg)), false, false}), 2.0);
        const auto read = test::readDocumentFile(written(*o), "AP", c.version);
        ASSERT_EQ(read.error, QString());
        const auto& ap = tagged(read, "AP").at(0).fields;
        EXPECT_EQ(ap.value("KOD_TOFK"), c.kodTofk);
        EXPECT_EQ(ap.value("NAME_TOFK"), c.nameTofk);
        EXPECT_EQ(ap.value("GLAVA_GRS"), c.glava);
        EXPECT_EQ(o->file_log_error.contains("Глава по БК"), c.glavaRemark);
    }
}

TEST_F(ScheduleFiles, TheRegistersDateOfTakingEffect) {
    const auto reg = fixture();
    // With the switch on, the date is the register's DATE_POD_RR, 2 March. With it off the field
    // stays but is empty, and in 4.0 there is no such field, whatever the switch.
    struct Case {
        const char* version;
        const char* flag;
        bool field;
        const char* value;
    } cases[] = {{"6.0", "T", true, "02.03.2024"},
                 {"6.0", "F", true, ""},
                 {"28.0", "T", true, "02.03.2024"},
                 {"4.0", "T", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + c.flag);
        // The switch is kept for all organisations.
        session->oorg.SetParamAdmins("РФ_Ф_DATE_BU", c.flag, 0);
        auto o = object();
        ASSERT_EQ(o->import_file("AP", c.version, {XValue(double(reg)), false, false}), 2.0);
        const auto read = test::readDocumentFile(written(*o), "AP", c.version);
        const auto& ap = tagged(read, "AP").at(0).fields;
        EXPECT_EQ(ap.contains("DATE_BU"), c.field);
        EXPECT_EQ(ap.value("DATE_BU"), c.value);
        EXPECT_EQ(ap.value("DATA_POD_RR"), "02.03.2024");
    }
}

TEST_F(ScheduleFiles, NothingToWriteGivesNoFile) {
    const auto reg = fixture();
    // A register that exists but has no schedules, to tell that case from a key which finds
    // nothing.
    ASSERT_TRUE(db->exec(u"INSERT INTO AP_Reestr (ID_Org, NOM_R_RR) VALUES (?, '13')", {kOrg}));
    const auto empty = db->lastInsertId();
    struct Case {
        const char* name;
        XValue key;
    } cases[] = {{"a register without schedules", XValue(double(empty))},
                 {"no register with the key", XValue(double(reg + 100))},
                 {"a key that is no number", XValue("1")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = object();
        // Shown although nothing was kept.
        answers.expect("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!");
        // The answer 1 marks an export without records.
        EXPECT_EQ(o->import_file("AP", "9.0", {c.key, false, false}), 1.0);
        EXPECT_EQ(o->count_lines, 0);
        EXPECT_FALSE(QFile::exists(out + o->file_name));
        EXPECT_TRUE(o->file_log_error.endsWith(QStringLiteral("Выгружено")));
    }
    // Nothing pending means that the message was really shown in every case, not merely allowed.
    EXPECT_TRUE(answers.pending().isEmpty());
    EXPECT_TRUE(QDir(out).isEmpty());
}

// A line goes to the table its number names, 1 BA, 2 LBO, 3 POF, a fraction as its whole
// part; a line of any other number is of no table and is left out.
TEST_F(ScheduleFiles, ALineGoesToTheTableItsNumberNames) {
    const auto reg = fixture();
    // The new lines need a schedule to belong to; the first has all three of its tables enabled,
    // so a line can be left out only because of its number.
    const auto first = db->query(u"SELECT ID FROM AP_Docum WHERE NOM_RR = '1'");
    ASSERT_TRUE(first && first->size() == 1);
    struct Case {
        double tip;
        const char* note;
        // The cases mark the edges: 0, -1 and 4 lie outside, 1.5 and 2.5 go to BA and LBO, 3 is
        // still POF, and 3.5 finds no table.
        const char* tag;  // nullptr: left out
    } cases[] = {{0, "ноль", nullptr},
                 {4, "четыре", nullptr},
                 {-1, "минус", nullptr},
                 {1.5, "полтора", "APBASTR"},
                 {2.5, "два с половиной", "APLBOSTR"},
                 {3, "три", "APPOFSTR"},
                 {3.5, "три с половиной", nullptr}};
    // All lines are stored before a single export, so they are also checked for not disturbing one
    // another. Each has its own note, which is how it is found again in the file.
    for (const Case& c : cases) {
        // Stored as given: a fraction as another program may leave it.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO AP_Docum_Table (ID_Docum, Tip, Enable, KBK, SUM_1Y, NOTE) "
                     u"VALUES (?, ?, 1, '07507010210100590611', 1, ?)",
                     {(*first)[0][0], c.tip, c.note}));
    }
    auto o = object();
    ASSERT_EQ(o->import_file("AP", "9.0", {XValue(double(reg)), false, false}), 2.0);
    const test::ReadFile read = test::readDocumentFile(written(*o), "AP", "9.0");
    ASSERT_EQ(read.error, QString());
    // The note has a different field name in each table, so the tag and its field travel in pairs.
    const std::pair<const char*, const char*> notes[] = {
        {"APBASTR", "NOTE_BASTR"}, {"APLBOSTR", "NOTE_LBOSTR"}, {"APPOFSTR", "NOTE_POFSTR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        for (const auto& [tag, field] : notes) {
            int found = 0;
            for (const auto& l : tagged(read, tag)) {
                found += l.fields.value(field) == QString::fromUtf8(c.note);
            }
            // Counts in all three tables, so a line written twice or to a second table fails as
            // surely as a missing one.
            EXPECT_EQ(found, c.tag && qstrcmp(c.tag, tag) == 0 ? 1 : 0) << tag;
        }
    }
}

TEST_F(ScheduleFiles, TheReportAlwaysHasRemarks) {
    const auto reg = fixture();
    auto o = object();
    // Undoes the setting made in object(), so the report is shown. The scripted answer is No,
    // which leaves the text file unopened.
    o->set_log_view(true);
    answers.expect("Открыть текстовый файл ?", ui::kAnswerNo);
    ASSERT_EQ(o->import_file("AP", "28.0", {XValue(double(reg)), false, false}), 2.0);
    ASSERT_FALSE(answers.shown().empty());
    // The report is the last message of the export; earlier ones, if there are any, do not matter
    // here.
    const auto& report = answers.shown().back();
    EXPECT_EQ(report.caption, "Файл сохранён, но есть следующие замечания:");
    // The count is of schedules, two here, not of the lines in their tables.
    EXPECT_TRUE(report.text.startsWith("Выгружено: 2 записи\r")) << report.text.toStdString();
    EXPECT_TRUE(report.text.endsWith("Выгружено\r\rОткрыть текстовый файл ?"));
}

TEST_F(ScheduleFiles, AFileThatCannotBeCreated) {
    const auto reg = fixture();
    auto o = object();
    // The folder is the usual one; the only difference from an ordinary export is this error, set
    // before it starts. The answer is then 0, not the 1 of an export without records, and no file
    // is left behind.
    o->_set_error(XValue("раньше"));
    answers.expect("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!");
    EXPECT_EQ(o->import_file("AP", "1.0", {XValue(double(reg)), false, false}), 0.0);
    EXPECT_TRUE(QDir(out).isEmpty());
}

// Schedules or lines that cannot be read leave no register written with what was read
// before: the register counts as one without records, and its file goes.
TEST_F(ScheduleFiles, WhatCannotBeReadWritesNoRegister) {
    const auto reg = fixture();
    // Renaming a column makes the reading of that table fail: first the lines, then the schedules.
    // The changes add up, so on the second pass the lines' column is still renamed.
    for (const char* change : {"ALTER TABLE AP_Docum_Table RENAME COLUMN SUM_1Y TO SUM_GONE;",
                               "ALTER TABLE AP_Docum RENAME COLUMN NOTE_RR TO NOTE_GONE;"}) {
        SCOPED_TRACE(change);
        ASSERT_TRUE(db->execScript(QString::fromLatin1(change)));
        answers.expect("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!");
        auto o = object();
        o->import_file("AP", "9.0", {XValue(double(reg)), false, false});
        // The count must be zero even though the register's row itself can still be read.
        EXPECT_EQ(o->count_lines, 0);
        EXPECT_FALSE(QFile::exists(out + o->file_name));
        EXPECT_TRUE(answers.pending().isEmpty());
    }
    EXPECT_TRUE(QDir(out).isEmpty());
}

}  // namespace
}  // namespace vorn::treasury
