/*
 * Exports directories of budget codes from a small plan and its classifier tables, and checks the
 * written files, the code lists behind them, the remarks in the log and the progress shown. A test
 * fills the tables with fixture(), plan() and name(), takes an exporter from object() and reads
 * back what it wrote with written(). The lists of directoryItems are checked against literal
 * values in one test and serve as the expected item lines in another. The rows have to be in place
 * before the export runs, and fixture() has to come before a test's own name() calls, because it
 * empties the classifiers first.
 */
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/exchange_reader.h"
#include "support/testsupport.h"
#include "treasury/engine/directory_files.h"
#include "treasury/engine/fk_import.h"
#include "ui/panels/panel_windows.h"
#include "ui/panels/tmp_progress.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>

namespace vorn::treasury {
namespace {

using shell::XValue;

// The day given to the exporter as today. It is fixed because it goes into the files, as
// 05.03.2024 in DATE_FORM and, with the time 10:20:30, in DATE_CHANGE; a real clock would make the
// golden files differ from day to day.
const QDate kToday(2024, 3, 5);

}  // namespace

// The test library finds this printer by argument-dependent lookup, which does not look into an
// unnamed namespace. That is why the unnamed namespace closes before it and opens again after it;
// inside, failures would print the items without their texts.
void PrintTo(const DirectoryItem& i, std::ostream* os) {
    *os << (i.type + u'|' + i.code + u'|' + i.shortName + u'|' + i.fullName).toStdString();
}

namespace {

// Each test gets its own instance, so the folder, the scripted answers and the progress list start
// empty every time. Exporters made by object() hold on to members of the instance and must not
// outlive it.
class Directories : public test::ShellDatabase {
protected:
    // The base class comes first because the parameters below are set on its session. Some of them
    // return in the files: KOD_TOFK as KOD_TOFK_C, the name of the budget as NAME_BUD, and KOD_UBP
    // inside the file name.
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
        session->pub.m_caption_date = QDate(2024, 1, 15);
        // The slash at the end is needed: written() joins this path and the file name with nothing
        // between them.
        out = folder.path() + QLatin1Char('/');
        auto& org = session->oorg;
        org.SetParamAdmins(QStringLiteral("KOD_UBP"), QStringLiteral("03123"));
        org.SetParamAdmins(QStringLiteral("NAME_UBP"), QStringLiteral("МБДОУ Детский сад № 5"));
        org.SetParamAdmins(QStringLiteral("BUDG_LEVEL"), QStringLiteral("3"));
        org.SetParamAdmins(QStringLiteral("KOD_TOFK"), QStringLiteral("4800"));
        org.SetParamAdmins(QStringLiteral("NAME_TOFK"), QStringLiteral("УФК по области"));
        org.SetParamAdmins(QStringLiteral("Наим_бюджета"), QStringLiteral("Бюджет города"));
        org.SetParamAdmins(QStringLiteral("DOL_ISP"), QStringLiteral("Бухгалтер"));
        org.SetParamAdmins(QStringLiteral("NAME_ISP"), QStringLiteral("Иванова А.А."));
        org.SetParamAdmins(QStringLiteral("TEL_ISP"), QStringLiteral("22-33-44"));
    }

    // Adds one row to the plan; parts left out go in as empty strings. A failed assertion here
    // leaves this helper alone, so the test is marked failed but carries on with the next call.
    void plan(const char* what, int org, QDate date, const char* statadm, const char* razdel,
              const char* cstat = "", const char* vrash = "", const char* stat = "") {
        // The values follow the column list, the date first, and not the order of the helper's own
        // parameters.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO budb (data, fl_what, c_org, statadm, razdel, cstat, "
                     u"vrash, stat) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {date, what, org, statadm, razdel, cstat, vrash, stat}));
    }
    // Adds one name to a classifier. Table and column are spliced into the statement, since
    // identifiers cannot be bound as values. A null imdop leaves that column out of the insert,
    // while an empty string is stored as given.
    void name(const char* table, const char* column, const char* code, const char* im,
              const char* imdop = nullptr, int year = 2024) {
        const QString sql =
            imdop ? QStringLiteral("INSERT INTO %1 (%2, im, imdop, fl_year) VALUES (?, ?, ?, ?)")
                  : QStringLiteral("INSERT INTO %1 (%2, im, fl_year) VALUES (?, ?, ?)");
        // The values are pushed in the order of the placeholders: the optional second part of the
        // name has to go between im and the year.
        db::Args args{code, im};
        if (imdop) {
            args.push_back(imdop);
        }
        args.push_back(year);
        ASSERT_TRUE(
            db->exec(sql.arg(QString::fromLatin1(table), QString::fromLatin1(column)), args));
    }

    // The small plan of every golden file.
    void fixture() {
        // The classification delivered with the program is put aside for the plan's own.
        for (const char* table : {"tsp1n", "tsp2n", "tsp11", "tsp12", "tsp13", "tsp14", "tsp15"}) {
            // A delivered row would otherwise mix with the names below, for example giving 612 a
            // name when the tests need it to have none.
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)));
        }
        // Two equal rows of two organisations give one line.
        plan("R", 5, {2024, 2, 1}, "075", "0701", "0210100590", "611", "241");
        // The date differs as well as the organisation, so neither of them sets two lines of a
        // directory apart within the year.
        plan("R", 6, {2024, 7, 1}, "075", "0701", "0210100590", "611", "241");
        plan("R", 5, {2024, 4, 1}, "075", "0702", "0220100590", "612", "241");
        plan("R", 5, {2023, 4, 1}, "076", "0801", "0810100590", "244", "226");  // last year
        plan("D", 5, {2024, 1, 1}, "", "07511302995050000130");
        plan("I", 5, {2024, 1, 1}, "", "07501050201050000510");
        name("tsp14", "stat", "241", "Безвозмездные перечисления бюджетным учреждениям");
        name("tsp14", "stat", "226", "Прочие работы, услуги", nullptr, 2023);
        name("tsp11", "ved", "075", "Управление образования");
        name("tsp1n", "razdel", "0701", "Дошкольное образование");
        name("tsp1n", "razdel", "0702", "Общее образование");
        name("tsp12", "cstat", "0210100590", "Обеспечение деятельности", " детских садов");
        name("tsp12", "cstat", "0220100590", "Обеспечение деятельности", " школ");
        // One kind of expenditure with two names; 612 has none.
        name("tsp13", "vrash", "611", "Субсидии на задание", "");
        // Stored second but expected first in the FN list, which shows that lines of one code do
        // not come in the order of insertion.
        name("tsp13", "vrash", "611", "Субсидии бюджетным учреждениям", " на задание");
        // The classifier keeps the code with 000 in front where the plan has 075: the plan's
        // 07511302995050000130 takes its name from 00011302995050000130.
        name("tsp2n", "razdel", "00011302995050000130", "Прочие доходы", " от компенсации");
        name("tsp15", "razdel", "00001050201050000510", "Увеличение остатков", " средств");
    }

    // Makes an exporter with both clocks fixed, writing to the temporary folder and reporting its
    // progress to the list below. The progress function captures the test instance, so the
    // exporter has to go before it.
    std::unique_ptr<m_class_fk_import> object() {
        auto o = std::make_unique<m_class_fk_import>(
            &session->oorg, session->pub, answers, [] { return kToday; },
            WriterSources{.db = db, .now = [] { return QDateTime(kToday, QTime(10, 20, 30)); }});
        o->Init();
        o->set_patch_out(XValue(out));
        o->set_log_view(false);
        o->setProgress(
            [this](const XValue& a, const XValue& b, const XValue&, const XValue&, const XValue&) {
                // A call with a text opens the progress and is noted as caption/text, one with a
                // number is a percentage, and one with neither is noted as close.
                progress << (a.isText()     ? a.text() + u'/' + b.text()
                             : a.isNumber() ? QString::number(a.number())
                                            : QStringLiteral("close"));
                return true;
            });
        return o;
    }

    // A file that cannot be opened gives empty bytes, so a missing file shows up as a difference
    // from the golden one and not as a failure here.
    QByteArray written(const m_class_fk_import& o) {
        QFile f(out + o.file_name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Deletes the folder with its files when the test ends. Tests that expect an empty folder rely
    // on its being new for each of them.
    QTemporaryDir folder;
    QString out;
    ui::ScriptedUi answers;
    QStringList progress;
};

// Each file is checked twice: byte by byte against its golden copy, then field by field through a
// reader, with directoryItems giving the lines to expect.
TEST_F(Directories, GoldenFilesAndTheirReading) {
    fixture();
    struct Case {
        const char* kind;
        const char* type;
        const char* golden;
    };
    const Case cases[] = {{"DK", "", "DK.txt"}, {"DK", "20", "DK_20.txt"}, {"FD", "", "FD.txt"},
                          {"FF", "", "FF.txt"}, {"FC", "", "FC.txt"},      {"FN", "", "FN.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const QString kind = QString::fromLatin1(c.kind);
        auto o = object();
        // DK takes a first date, a last date and a code type; the empty dates lead to 01.01.2024
        // and an empty DATE_END below. The version passed is "any", yet the file names 090925 in
        // NUM_VER. The result is the number of item lines.
        const double n =
            o->import_file(kind, QStringLiteral("any"),
                           kind == u"DK" ? std::vector<XValue>{{}, {}, QString::fromLatin1(c.type)}
                                         : std::vector<XValue>{});
        const QByteArray bytes = written(*o);
        EXPECT_EQ(
            test::goldenDiff(
                QStringLiteral("treasury/directories/") + QString::fromLatin1(c.golden), bytes),
            "");
        const test::ReadFile read = test::readDirectoryFile(bytes, kind);
        EXPECT_EQ(read.error, QString());
        ASSERT_GE(read.lines.size(), 4u);
        EXPECT_EQ(read.lines[0].fields.value("NUM_VER"), QStringLiteral("TX") + kind + "090925");
        EXPECT_EQ(read.lines[3].fields.value("NAME_BUD"), QStringLiteral("Бюджет города"));
        EXPECT_EQ(read.lines[3].fields.value("DATE_FORM"), QStringLiteral("05.03.2024"));
        // The item lines are the fixture's codes, each once, with the dates of the file.
        const auto items = directoryItems(*db, 2024, kind, QString::fromLatin1(c.type)).value();
        ASSERT_EQ(read.lines.size(), 4 + items.size());
        EXPECT_EQ(n, double(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& f = read.lines[4 + i].fields;
            EXPECT_EQ(f.value("CNAME"), items[i].shortName);
            EXPECT_EQ(f.value("NAME"), items[i].fullName);
            EXPECT_EQ(f.value("KOD_TOFK_C"), QStringLiteral("4800"));
            EXPECT_EQ(f.value("DATE_BEGIN"), QStringLiteral("01.01.2024"));
            EXPECT_EQ(f.value("DATE_END"), QString());
            EXPECT_EQ(f.value("STATUS"), QStringLiteral("1"));
            EXPECT_EQ(f.value("DATE_CHANGE"), QStringLiteral("05.03.2024 10:20:30"));
            EXPECT_EQ(f.value("GUID"), QString());
        }
        // Compares the end alone, because remarks may stand in front of it: FN has one and FF two
        // with this plan.
        EXPECT_TRUE(o->file_log_error.endsWith(QStringLiteral("\rВыгружено")));
    }
}

TEST_F(Directories, CodesNamesAndTypes) {
    fixture();
    using I = DirectoryItem;
    const auto dk = directoryItems(*db, 2024, QStringLiteral("DK"));
    // Ordered by type, then by code. An expenditure code is 075 + 0701 + 0210100590 + 611, which
    // makes 20 characters, so the economic article 241 is not in it although the name is that of
    // 241.
    const std::vector<I> expected = {
        {"10", "07507010210100590611", "Безвозмездные перечисления бюджетным учреждениям",
         "Безвозмездные перечисления бюджетным учреждениям"},
        {"10", "07507020220100590612", "Безвозмездные перечисления бюджетным учреждениям",
         "Безвозмездные перечисления бюджетным учреждениям"},
        {"20", "07511302995050000130", "Прочие доходы", "Прочие доходыот компенсации"},
        {"31", "07501050201050000510", "Увеличение остатков", "Увеличение остатковсредств"},
    };
    // The list comes as an optional. A failed read would be nullopt, which equals no list, not
    // even an empty one.
    EXPECT_EQ(dk, expected);
    EXPECT_EQ(directoryItems(*db, 2024, QStringLiteral("DK"), QStringLiteral("31")),
              std::vector<I>{expected[3]});
    // A type that no code has does not empty the list: the result is the same as with no type
    // given.
    EXPECT_EQ(directoryItems(*db, 2024, QStringLiteral("DK"), QStringLiteral("99")), expected);
    // The two parts of a name join without a blank between them. One code with two names
    // gives two lines; a code without a classifier row, empty names.
    EXPECT_EQ(directoryItems(*db, 2024, QStringLiteral("FN")),
              (std::vector<I>{{"", "611", "Субсидии бюджетным учреждениям",
                               "Субсидии бюджетным учреждениямна задание"},
                              {"", "611", "Субсидии на задание", "Субсидии на задание"},
                              {"", "612", "", ""}}));
    // A seven-character target article leaves room for the economic article.
    plan("R", 5, {2024, 5, 1}, "075", "0709", "4520099", "244", "226");
    // The fixture names 226 for 2023 alone, and the row just added is of 2024.
    name("tsp14", "stat", "226", "Прочие работы, услуги");
    const auto withShort =
        directoryItems(*db, 2024, QStringLiteral("DK"), QStringLiteral("10")).value();
    ASSERT_EQ(withShort.size(), 3u);
    // 075 + 0709 + 4520099 + 244 + 226 is 3 + 4 + 7 + 3 + 3 = 20 characters. As text it sorts
    // after the codes of 0701 and 0702, hence the last place.
    EXPECT_EQ(withShort[2].code, QStringLiteral("07507094520099244226"));
    EXPECT_EQ(withShort[2].shortName, QStringLiteral("Прочие работы, услуги"));
    // The full name stops at 254 characters, the short one does not.
    const std::string longer(300, 'x');
    name("tsp12", "cstat", "4520099", "  Ф  ", longer.c_str());
    const auto fc = directoryItems(*db, 2024, QStringLiteral("FC")).value();
    ASSERT_EQ(fc.size(), 3u);
    EXPECT_EQ(fc[2].code, QStringLiteral("4520099"));
    EXPECT_EQ(fc[2].shortName, QStringLiteral("Ф"));
    // One letter and 253 of the 300 x make 254. The limit counts characters and not bytes, as the
    // Cyrillic letter takes two bytes in UTF-8.
    EXPECT_EQ(fc[2].fullName, QStringLiteral("Ф") + QString(253, u'x'));
}

TEST_F(Directories, RemarksOfEmptyRequiredFields) {
    fixture();
    auto fn = object();
    // Remarks do not fail an export: the call returns true and the missing value is noted in the
    // log.
    ASSERT_TRUE(fn->import_fn_090925());
    // The line of 612 has no full name.
    EXPECT_EQ(fn->file_log_error.count(QStringLiteral("Не содержит значения")), 1);
    auto ff = object();
    ASSERT_TRUE(ff->import_ff_090925());
    // Every section's GUID is required and always empty.
    EXPECT_EQ(ff->count_lines, 2);
    // One remark for each of the sections 0701 and 0702; 0801 belongs to last year's plan and has
    // no line.
    EXPECT_EQ(ff->file_log_error.count(QStringLiteral("Не содержит значения")), 2);
    auto dk = object();
    ASSERT_TRUE(dk->import_dk_090925());
    EXPECT_EQ(dk->file_log_error, QStringLiteral("\rВыгружено"));
    // The list gathers the progress of all three exporters, so its first five entries are those of
    // FN, the first to run. The 3 in brackets matches its three lines.
    EXPECT_EQ(progress.first(), QStringLiteral("Выгрузка справочника/Справочник кодов по КВР [3]"));
    // QString::number keeps six significant digits, so 100 / 3 reads 33.3333.
    EXPECT_EQ(progress.mid(1, 4), (QStringList{"33.3333", "66.6667", "100", "close"}));
}

// The host's windows: each showing of the progress window as its caption and first text
// with the first bar's percent, and its end.
class ShownProgress : public panels::PanelWindows {
public:
    // Writes into the list of the object that opened it, so that object has to outlive the window.
    class Window : public panels::ProgressWindow {
    public:
        explicit Window(QStringList& seen) : seen_(seen) {}
        ~Window() override { seen_ << QStringLiteral("gone"); }
        panels::ProgressWindowState& state() override { return state_; }
        void showModeless() override {
            seen_ << state_.caption() + u'|' + state_.text1() + u'|' +
                         QString::number(qRound(state_.m_Progress.m_get_procent()));
        }
        // Closing sets a flag and leaves no entry in the list; "gone" is noted when the window is
        // destroyed.
        void closeWindow() override { closed_ = true; }
        bool isClosed() const override { return closed_; }

    private:
        QStringList& seen_;
        panels::ProgressWindowState state_;
        bool closed_ = false;
    };
    std::unique_ptr<panels::ProgressWindow> openProgress(const XValue&, const XValue&,
                                                         const XValue&) override {
        ++opened;
        return std::make_unique<Window>(seen);
    }
    int chooseFromList(const panels::ListArray&, const XValue&, const XValue&,
                       const XValue&) override {
        return -1;
    }
    QStringList seen;
    int opened = 0;
};

TEST_F(Directories, TheProgressWindowOfTheHostFollowsTheLines) {
    fixture();
    // Declared before the exporter and so destroyed after it. The exporter is built by hand here
    // because object() would set a progress function of its own, and this test is about the host's
    // windows.
    ShownProgress windows;
    m_class_fk_import o(
        &session->oorg, session->pub, answers, [] { return kToday; },
        WriterSources{.db = db,
                      .now = [] { return QDateTime(kToday, QTime(10, 20, 30)); },
                      .windows = &windows});
    o.Init();
    o.set_patch_out(XValue(out));
    o.set_log_view(false);
    ASSERT_TRUE(o.import_fn_090925());
    EXPECT_EQ(windows.opened, 1);
    // The percentages are rounded, 66.67 to 67. The closing "gone" is already there while the
    // exporter still lives, so the window does not last beyond the export.
    EXPECT_EQ(windows.seen,
              (QStringList{"Выгрузка справочника|Справочник кодов по КВР [3]|33",
                           "Выгрузка справочника|Справочник кодов по КВР [3]|67",
                           "Выгрузка справочника|Справочник кодов по КВР [3]|100", "gone"}));
}

TEST_F(Directories, NoRowsWarnsAndLeavesNoFile) {
    answers.expect(QStringLiteral("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!"));
    auto o = object();
    // Without fixture() there are no plan rows to write. The 1 returned is no count of lines, as
    // the next test shows with the same result and count_lines at 0.
    EXPECT_EQ(o->import_file(QStringLiteral("FD"), QStringLiteral("090925"), {}), 1);
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(QDir(out).isEmpty());
}

// A plan or a classifier that cannot be read whole makes no directory short of its codes:
// nothing is written, and the file goes.
TEST_F(Directories, CodesThatCannotBeReadWriteNoDirectory) {
    const struct {
        const char* kind;
        const char* table;
        const char* column;
    } cases[] = {
        {"FN", "tsp13", "imdop"},
        {"DK", "tsp15", "im"},
        {"FF", "budb", "razdel"},
    };
    // With the plan in place these directories would have lines, so the empty outcome below comes
    // from the failed read and not from a lack of rows.
    fixture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Filling in the table takes the lowest marker, %1, and leaves %2 and %3 for the old and
        // new column names. The same text thus serves to rename the column and, with the names
        // swapped, to put it back.
        const QString rename = QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3;")
                                   .arg(QString::fromLatin1(c.table));
        const QString column = QString::fromLatin1(c.column);
        ASSERT_TRUE(db->execScript(rename.arg(column, column + QStringLiteral("_gone"))));
        EXPECT_EQ(directoryItems(*db, 2024, QString::fromLatin1(c.kind)), std::nullopt);
        answers.expect(QStringLiteral("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!"));
        auto o = object();
        EXPECT_EQ(o->import_file(QString::fromLatin1(c.kind), QStringLiteral("090925"), {}), 1);
        EXPECT_EQ(o->count_lines, 0);
        EXPECT_TRUE(answers.finished());
        EXPECT_TRUE(QDir(out).isEmpty());
        // Restores the column so that the next case fails on its own table and not on this one.
        ASSERT_TRUE(db->execScript(rename.arg(column + QStringLiteral("_gone"), column)));
    }
}

// A single exporter writes all three files, since the numbers in their names are expected to run
// on from one export to the next.
TEST_F(Directories, OneFilePerCodeTypeTakesTheNextNumbers) {
    fixture();
    auto o = object();
    QStringList names;
    for (const char* type : {"10", "20", "31"}) {
        ASSERT_TRUE(o->import_dk_090925(XValue(QDate(2024, 2, 1)), XValue(QDate(2024, 12, 31)),
                                        QString::fromLatin1(type)));
        names << o->file_name;
        const auto read = test::readDirectoryFile(written(*o), QStringLiteral("DK"));
        EXPECT_EQ(read.error, QString());
        // Two items after the four leading lines for type 10, one for the others. The string_view
        // makes this a comparison of text; two plain pointers would be compared by address.
        ASSERT_EQ(read.lines.size(), type == std::string_view("10") ? 6u : 5u);
        for (std::size_t i = 4; i < read.lines.size(); ++i) {
            EXPECT_EQ(read.lines[i].fields.value("TYPE_KBK"), QString::fromLatin1(type));
            EXPECT_EQ(read.lines[i].fields.value("DATE_BEGIN"), QStringLiteral("01.02.2024"));
            EXPECT_EQ(read.lines[i].fields.value("DATE_END"), QStringLiteral("31.12.2024"));
        }
    }
    // KOD_UBP 03123 appears filled with zeros to eight characters, 00003123, followed by the
    // running number 500, 501 and 502.
    EXPECT_EQ(names, (QStringList{"00003123500.DK3", "00003123501.DK3", "00003123502.DK3"}));
}

}  // namespace
}  // namespace vorn::treasury
