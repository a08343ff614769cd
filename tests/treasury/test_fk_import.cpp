/*
 * Runs the exchange-file class m_class_fk_import against a test database and a temporary output
 * folder, and checks the files, fields and messages it leaves behind. A test stores organisation
 * parameters in the session, builds an object with a fixed date, and then asks it for a file, a
 * version, header values or a dispatch to a writer. The object carries state between calls: the
 * error flag, the current file name and the output folder. For that reason several tests clear the
 * flag with _set_error before going on. Names depend on what already lies in the folder, so the
 * order in which files are made, closed and removed matters.
 */
#include "treasury/engine/fk_import.h"

#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the global namespace
// beside QString. Inside vorn::treasury it would not be found, and a failed comparison would print
// the string in a less readable form.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

using shell::XValue;

// Holds what the tests share: a fresh folder for each test, its path, and the scripted answers
// given to the object under test. QTemporaryDir deletes the folder with its contents when the
// fixture goes, so nothing carries over to the next test.
class Exchange : public test::ShellDatabase {
protected:
    // The base has to run first, because the session used below is ready only after it.
    // Organisation 5 is the one the stored parameters belong to; a later test asks for
    // organisation 6 and finds none of them. The slash at the end of out lets tests write out +
    // name.
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2023;
        out = folder.path() + QLatin1Char('/');
    }

    // Builds an object that is ready to make files. The date comes from the lambda and not from
    // the clock, so expected names stay fixed: with the default, 15 December gives the F and the
    // final C in 00012345F00.ZRC. Init runs before the output folder is set. Parameters and the
    // year should be put into the session before this call, as the tests here do.
    std::unique_ptr<m_class_fk_import> object(QDate today = QDate(2023, 12, 15)) {
        auto o = std::make_unique<m_class_fk_import>(&session->oorg, session->pub, answers,
                                                     [today] { return today; });
        o->Init();
        o->set_patch_out(XValue(out));
        return o;
    }

    // Makes an empty file that occupies a name; closing is left to the destructor of QFile.
    // ASSERT_TRUE in a helper leaves just the helper, so after a failure the calling test still
    // runs on.
    void touch(const QString& name) {
        QFile f(out + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir folder;
    QString out;
    ui::ScriptedUi answers;
};

// Builds one file per case and compares its whole name. The year is set in the session as well as
// in the date, because the padding of the code changes with the year.
TEST_F(Exchange, NamesFollowTheTreasurysRule) {
    struct Case {
        int year;
        const char* code;
        QDate date;
        const char* name;
    };
    // A name is the code, one character for the day, a two-digit number, then a dot, the kind and
    // one character for the month. Days go on from 9 into letters: 10 is A, 15 is F, 30 is U and
    // 31 is V; months do the same, so December is C. For 15 December 2023 the code 12345 is filled
    // to eight characters, which gives 00012345 F 00 .ZR C. In the last two rows a slash or
    // backslash in the code becomes an underscore, so the code cannot lead into another folder.
    const Case cases[] = {
        {2023, "12345", {2023, 12, 15}, "00012345F00.ZRC"},  // December, the fifteenth
        {2023,
         "12345",
         {2023, 9, 9},
         "000123459"
         "00.ZR9"},
        {2023, "12345", {2023, 10, 10}, "00012345A00.ZRA"},
        {2023, "12345", {2023, 11, 31 - 1}, "00012345U00.ZRB"},
        {2023, "12345", {2023, 12, 31}, "00012345V00.ZRC"},
        {2016, "12345", {2016, 3, 1}, "12345100.ZR3"},        // no zeros before 2017
        {2017, "1234", {2017, 3, 1}, "1234100.ZR3"},          // four characters as they are
        {2017, "12345678", {2017, 3, 1}, "12345678100.ZR3"},  // eight as they are
        {2017, "..\\x", {2017, 3, 1}, ".._x100.ZR3"},         // stays in its folder
        {2017, "../y", {2017, 3, 1}, ".._y100.ZR3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session->pub.m_year = c.year;
        session->oorg.SetParamAdmins(QStringLiteral("KOD_UBP"), QString::fromLatin1(c.code));
        auto o = object(c.date);
        // Reads the code stored just above into the object; the name is built from it.
        o->param_file_load();
        ASSERT_TRUE(o->set_create_file_date(XValue(c.date)));
        ASSERT_TRUE(o->file_create(XValue("ZR"), XValue("33.0")));
        EXPECT_EQ(o->file_name, QString::fromLatin1(c.name));
        EXPECT_TRUE(QFile::exists(out + o->file_name)) << "made in the output folder";
        // Closed before it is removed, since Windows does not delete a file that is still open.
        // Removing it keeps the folder empty, so each case starts again from number 00.
        o->file_close();
        QFile::remove(out + o->file_name);
    }
}

// Checks the running number, first through file_create and then directly through file_get_name_num
// with patterns of its own.
TEST_F(Exchange, TheFirstFreeNumberIsTaken) {
    session->oorg.SetParamAdmins(QStringLiteral("KOD_UBP"), QStringLiteral("12345"));
    auto o = object();
    ASSERT_TRUE(o->file_create(XValue("ZR"), XValue("12.0")));
    EXPECT_EQ(o->file_name, "00012345F00.ZRC");
    // Asking for version 12.0 fills two more fields: a label that ends in the version, and the
    // format code that goes with it. The second request, for 6.0, has to replace the label of the
    // first.
    EXPECT_EQ(o->file_tip, "ZR_2014.01_12.0");
    EXPECT_EQ(o->file_ver_dop, "TXZR140101");
    // Number 00 is on disk by now, so the same kind and day move on to 01. The version plays no
    // part in the name, and a different one does not start the count afresh.
    ASSERT_TRUE(o->file_create(XValue("ZR"), XValue("6.0")));
    EXPECT_EQ(o->file_name, "00012345F01.ZRC") << "the second of the day";
    EXPECT_EQ(o->file_tip, "ZR_2010.07_6.0");

    // Occupies P00 to P19. With size and mask left out, the pattern is searched for <номер> and
    // filled with two digits, so the first free name is P20.
    for (int n = 0; n < 20; ++n) {
        touch(QStringLiteral("P%1.x").arg(n, 2, 10, QLatin1Char('0')));
    }
    EXPECT_EQ(o->file_get_name_num(XValue("P<номер>.x")), "P20.x");
    touch(QStringLiteral("Q0.x"));
    touch(QStringLiteral("Q1.x"));
    // The second argument is the number of digits and the third the mask to replace. Q0 and Q1
    // exist, so one digit gives Q2.
    EXPECT_EQ(o->file_get_name_num(XValue("Q<#>.x"), XValue(1), XValue("<#>")), "Q2.x");
    for (int n = 2; n < 10; ++n) {
        touch(QStringLiteral("Q%1.x").arg(n));
    }
    EXPECT_EQ(o->file_get_name_num(XValue("Q<#>.x"), XValue(1), XValue("<#>")), "")
        << "size 1 tries 0 to 9 and never names a file that exists";
    // Running out of numbers is told by the empty name alone and leaves the flag down. A pattern
    // without its mask is the opposite case: it comes back unchanged, but the flag goes up and the
    // text names both the mask and the pattern.
    EXPECT_FALSE(o->error_flag);
    EXPECT_EQ(o->file_get_name_num(XValue("nomask.x")), "nomask.x");
    EXPECT_TRUE(o->error_flag);
    EXPECT_TRUE(o->error_text.contains(
        "File_Get_Name_Num - В файле нет маски номера: _cNum_Mask=<номер>   _cFile_Mask=nomask.x"));
}

// A name that turns out taken when the file is made (another workstation's file of the day,
// or a link leading elsewhere, which the folder's look does not see as a file) is passed over
// for the next number; nothing is written through the link.
TEST_F(Exchange, ANameTakenWhenTheFileIsMadeIsPassedOver) {
    session->oorg.SetParamAdmins(QStringLiteral("KOD_UBP"), QStringLiteral("12345"));
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("outside.txt"));
    // The link points to a file that does not exist. QFile::exists follows links and answers false
    // here, so the search still takes 00 for free and the clash shows only when the file is made.
    // An open that followed the link would create outside.txt in the other folder, which is what
    // the check on target looks for.
    ASSERT_TRUE(QFile::link(target, out + QStringLiteral("00012345F00.ZRC")));
    auto o = object();
    ASSERT_TRUE(o->file_create(XValue("ZR"), XValue("12.0")));
    EXPECT_EQ(o->file_name, "00012345F01.ZRC");
    o->file_close();
    EXPECT_FALSE(QFile::exists(target)) << "written through the link";
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("00012345F01.ZRC")).isFile());
    // The next file of the day comes after both.
    ASSERT_TRUE(o->file_create(XValue("ZR"), XValue("12.0")));
    EXPECT_EQ(o->file_name, "00012345F02.ZRC");
    o->file_close();
    // A forced name keeps its file as before.
    ASSERT_TRUE(o->file_create(XValue(), XValue(), XValue(), XValue("DC01.txt")));
    EXPECT_EQ(o->file_name, "DC01.txt");
    o->file_close();
}

// Walks through the life of the error flag: raised by a failed lookup, it blocks files named by
// the register, lets forced names through, and goes down on a call of _set_error without
// arguments.
TEST_F(Exchange, TheErrorFlagRefusesRegisterNamedFilesUntilCleared) {
    auto o = object();
    ASSERT_TRUE(o->file_create(XValue("ZR"), XValue("33.0")));
    ASSERT_TRUE(o->file()->write("FK|TXZR220401|\r\n") > 0);
    // Leftovers planted by hand. The refused call below has to reset them, or a report made
    // afterwards would describe the earlier file.
    o->count_lines = 3;
    o->file_log_error = QStringLiteral("remark");
    const QString first = o->file_name;
    o->file_close();
    const QByteArray before = test::readFile(out + first);

    // RF is not a kind the register knows, so even asking for its number of versions raises the
    // flag and prints the error.
    o->get_ver_file(XValue("RF"), XValue(0));
    EXPECT_TRUE(o->error_flag);
    EXPECT_TRUE(answers.printed().contains("!!! ОШИБКА:"));
    EXPECT_FALSE(o->file_create(XValue("ZR"), XValue("33.0")));
    EXPECT_EQ(o->file_name, "") << "nothing of the earlier file is left to report";
    EXPECT_EQ(o->count_lines, 0);
    EXPECT_EQ(o->file_log_error, "");
    EXPECT_EQ(test::readFile(out + first), before) << "the earlier file is untouched";
    // Still the one file from the start: the refused call did not leave an empty second one
    // behind.
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 1);

    // A forced name is still made, even without a kind.
    EXPECT_TRUE(o->file_create(XValue(), XValue(), XValue(), XValue("DC01.txt")));
    EXPECT_EQ(o->file_name, "DC01.txt");
    // A forced name without a kind has no format code, so the code of the earlier file must not
    // linger here.
    EXPECT_EQ(o->file_ver_dop, "");
    o->_set_error();
    EXPECT_FALSE(o->error_flag);
    EXPECT_TRUE(o->file_create(XValue("ZR"), XValue("33.0")));

    // Arguments refused: a kind that is not two letters, a folder that is not given, a date
    // that is not one.
    EXPECT_FALSE(o->file_create(XValue("Z")));
    EXPECT_TRUE(o->error_text.contains("_cTipFile"));
    o->_set_error();
    // An empty path is refused and the folder set before stays in force, as the check on
    // file_patch_out shows.
    EXPECT_FALSE(o->set_patch_out(XValue(QString())));
    EXPECT_TRUE(o->error_text.contains("не задан путь, куда выгрузить файл"));
    EXPECT_EQ(o->file_patch_out, out);
    // Text is refused even when it reads like a date; the value itself has to be a date.
    EXPECT_FALSE(o->set_create_file_date(XValue("15.12.2023")));
    EXPECT_TRUE(o->set_patch_out(XValue(folder.path() + QStringLiteral("/ "))));
    EXPECT_EQ(o->file_patch_out, out) << "trimmed, one separator kept";
    EXPECT_TRUE(o->set_patch_out(XValue(folder.path())));
    EXPECT_EQ(o->file_patch_out, out) << "a separator added";
}

// A folder kept in the Windows form (a setting typed so, or brought from an older program)
// is the folder it names, not part of a file name in the process's current folder.
TEST_F(Exchange, AFolderInTheWindowsFormIsTheFolderItNames) {
    session->oorg.SetParamAdmins(QStringLiteral("KOD_UBP"), QStringLiteral("12345"));
    // The folder exists below out, while the setting is given as a relative path with backslashes,
    // a closing separator and a blank. All of that has to be brought into order before the path is
    // used.
    ASSERT_TRUE(QDir(out).mkpath(QStringLiteral("Казначейство/Выгрузка")));
    const QString current = QDir::currentPath();
    // The path in the setting is relative, so it resolves against the current folder of the
    // process, which is moved to out for the length of the call.
    ASSERT_TRUE(QDir::setCurrent(out));
    auto o = object();
    EXPECT_TRUE(o->set_patch_out(XValue(QStringLiteral("Казначейство\\Выгрузка\\ "))));
    // The result is kept and checked only after the current folder is put back. An ASSERT here
    // would leave the test at once, and later tests would run with a current folder that has been
    // deleted.
    const bool made = o->file_create(XValue("ZR"), XValue("33.0"));
    o->file_close();
    QDir::setCurrent(current);
    ASSERT_TRUE(made);
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("Казначейство/Выгрузка/") + o->file_name).isFile());
    // Where a backslash is an ordinary character, an unconverted path would make one file directly
    // in out, with the folder names inside its own name. The empty list rules that out.
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(o->file_patch_out.endsWith(QStringLiteral("Казначейство/Выгрузка/")));
}

// A folder that is gone, or a file where the folder should be, is told with the file and the
// reason, and leaves no name for the report of the write to count or remove; once the folder
// is there, the same call makes the file.
TEST_F(Exchange, AFolderThatRefusesTheFileIsToldWithTheFileAndTheReason) {
    session->oorg.SetParamAdmins(QStringLiteral("KOD_UBP"), QStringLiteral("12345"));
    {
        // The inner block closes the file before the cases use its name as a folder.
        QFile plain(out + QStringLiteral("plain"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    // Two reasons for failure, and for the missing folder both ways of naming, since a forced name
    // does not go through the number search.
    const struct {
        const char* what;
        QString folder;
        XValue forced;
    } cases[] = {
        {"numbered name, folder gone", out + QStringLiteral("gone/"), XValue()},
        {"forced name, folder gone", out + QStringLiteral("gone/"), XValue("DC01.txt")},
        {"numbered name, a file for a folder", out + QStringLiteral("plain/"), XValue()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = object();
        ASSERT_TRUE(o->set_patch_out(XValue(c.folder)));
        // The expected message has to be announced before the call that shows it. Only its
        // beginning is given here, up to the folder in the platform's own separators; the reason
        // at its end is checked separately below.
        answers.expect(QStringLiteral("Немогу создать файл ") + QDir::toNativeSeparators(c.folder));
        EXPECT_FALSE(o->file_create(XValue("ZR"), XValue("33.0"), XValue(), c.forced));
        // An ASSERT and not an EXPECT, because back() on an empty list is undefined behaviour.
        ASSERT_FALSE(answers.shown().empty());
        EXPECT_TRUE(answers.shown().back().text.endsWith(QStringLiteral("\nпапка не найдена")))
            << answers.shown().back().text.toStdString();
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(o->file_name, "");
        EXPECT_FALSE(o->error_flag) << "a later file is not refused for it";
    }
    ASSERT_TRUE(QDir(out).mkpath(QStringLiteral("gone")));
    auto o = object();
    ASSERT_TRUE(o->set_patch_out(XValue(out + QStringLiteral("gone/"))));
    ASSERT_TRUE(o->file_create(XValue("ZR"), XValue("33.0")));
    o->file_close();
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("gone/") + o->file_name).isFile());
}

// get_ver_file has two uses. Number 0 asks how many versions a kind has and returns a number; from
// 1 on it returns the text of that version and leaves its format code in return_. Failures come
// back as text too, with the flag raised, except that an unknown kind asked with 0 gives the
// number 0.
TEST_F(Exchange, TheRegisterLooksVersionsUp) {
    auto o = object();
    struct Case {
        XValue kind;
        XValue n;
        XValue width;
        XValue result;
        const char* code;
        bool flagged;
    };
    // ZR has 15 versions: 15 gives 33.0 followed by 46 blanks, because the width is 50 when left
    // out, and 16 is out of range. Width 0 turns the filling off, and width 6 makes 12.2 into four
    // characters and two blanks. The kind is trimmed and its case ignored, as "zs " shows. The (1)
    // and (2) in the messages mark which argument had the wrong type: a number for the kind, or
    // text for the version number.
    const Case cases[] = {
        {XValue("ZR"), XValue(0), {}, XValue(15), "", false},
        {XValue("PP"), XValue(0), {}, XValue(13), "", false},
        {XValue("PF"), XValue(0), {}, XValue(13), "", false},
        {XValue("zs "), XValue(0), {}, XValue(9), "", false},
        {XValue("RF"), XValue(0), {}, XValue(0), "", true},
        {XValue("ZR"),
         XValue(15),
         {},
         XValue(QStringLiteral("33.0").leftJustified(50)),
         "TXZR220401",
         false},
        {XValue("ZR"), XValue(15), XValue(0), XValue("33.0"), "TXZR220401", false},
        {XValue("PF"), XValue(6), XValue(6), XValue("12.2  "), "TXPP140331", false},
        {XValue("ZR"),
         XValue(16),
         {},
         XValue(QStringLiteral("ОШИБКА: вышел за границы значений").leftJustified(50)),
         "",
         true},
        {XValue("RF"),
         XValue(1),
         {},
         XValue("ОШИБКА: неизвестный тип файла _cTipFile=RF"),
         "",
         true},
        {XValue(3), XValue(0), {}, XValue("ОШИБКА: недопустимое значение _cTipFile (1)"), "", true},
        {XValue("ZR"),
         XValue("1"),
         {},
         XValue("ОШИБКА: недопустимое значение _nNum (2)"),
         "",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.kind.isText() ? c.kind.text() : QStringLiteral("<number>")).toStdString());
        // The flag stays up after an error, so it is cleared before each case; otherwise a failure
        // in one row would show in the next. The stale value proves that return_ is rewritten even
        // when there is no code to give.
        o->_set_error();
        o->return_ = QStringLiteral("stale");
        const XValue r = o->get_ver_file(c.kind, c.n, c.width);
        // The type is checked before the value, so a count returned as text would not pass.
        if (c.result.isNumber()) {
            ASSERT_TRUE(r.isNumber());
            EXPECT_EQ(r.number(), c.result.number());
        } else {
            ASSERT_TRUE(r.isText());
            EXPECT_EQ(r.text(), c.result.text());
        }
        EXPECT_EQ(o->return_, QString::fromLatin1(c.code));
        EXPECT_EQ(o->error_flag, c.flagged);
    }
}

// Writes the whole register out as text, one line per version, and compares it with a stored
// listing. Adding, changing or reordering a version therefore shows up as a difference, and the
// listing has to be updated along with the register.
TEST_F(Exchange, TheRegisterWithItsWriters) {
    QByteArray listing;
    for (const char* kind : registerKinds()) {
        const auto versions = versionsOf(QString::fromLatin1(kind));
        int n = 0;
        for (const FileVersion& v : versions) {
            // The number is set right in two places and the version left in six, so the columns
            // line up. A version with an empty writer name gets a dash, which keeps formats that
            // cannot be written visible. The writer pointer is dereferenced, so it must not be
            // null.
            listing +=
                QStringLiteral("%1 %2 %3 %4 %5 %6%7\n")
                    .arg(QString::fromLatin1(kind))
                    .arg(++n, 2)
                    .arg(QString::fromUtf8(v.version), -6)
                    .arg(QString::fromLatin1(v.fullCode), QString::fromLatin1(v.label),
                         *v.writer ? QString::fromLatin1(v.writer) : QStringLiteral("-"),
                         QStringLiteral(" (") + QString::fromLatin1(paramSetName(v.set)) +
                             (v.withVersion ? QStringLiteral(" + version)") : QStringLiteral(")")))
                    .toUtf8();
        }
    }
    EXPECT_EQ(test::goldenDiff(QStringLiteral("treasury/file_register.txt"), listing), "");
}

// Checks where each header value comes from: the account's own parameter, then the organisation's,
// then a default. The executor does not follow this chain, and an account without one leaves it
// empty.
TEST_F(Exchange, HeaderValuesByAccountAndOrganisation) {
    auto o = object();
    // Nothing stored: the defaults.
    o->param_file_load();
    EXPECT_EQ(o->budg_level, "3");
    EXPECT_EQ(o->kod_ubp, "00000");
    EXPECT_EQ(o->kod_tofk, "0000");
    EXPECT_EQ(o->former, "kestro НП");
    EXPECT_EQ(o->form_ver, session->pub.m_caption_date.toString("dd.MM.yyyy"));
    EXPECT_EQ(o->file_date_create, QDate(2023, 12, 15));
    EXPECT_FALSE(o->fl_word_del);

    session->oorg.SetParamAdmins(QStringLiteral("KOD_UBP"), QStringLiteral("11111"));
    session->oorg.SetParamAdmins(QStringLiteral("NAME_UBP"), QStringLiteral("Школа"));
    // Keys for an account are a prefix with the account joined on: KOD_U and A-1 make KOD_UA-1.
    session->oorg.SetParamAdmins(QStringLiteral("KOD_UA-1"), QStringLiteral("22222"));
    session->oorg.SetParamAdmins(QStringLiteral("NAMEA-1"), QString());  // present, empty
    // With no account the joined key would shrink to just this prefix. The value 99999 must
    // therefore turn up in no case; the organisation's code is read from KOD_UBP.
    session->oorg.SetParamAdmins(QStringLiteral("KOD_U"), QStringLiteral("99999"));  // bare
    session->oorg.SetParamAdmins(QStringLiteral("N_ISP"), QStringLiteral("Иванова"));
    session->oorg.SetParamAdmins(QStringLiteral("ZR_GRA-1"), QStringLiteral("T"));
    struct Case {
        XValue first;
        XValue second;
        const char* kod;
        const char* name;
        const char* executor;
        bool cutTown;
    };
    // A-1 has a code of its own, and its name is stored but empty, which counts as an answer, so
    // the organisation's Школа does not step in. B-2 has nothing stored and falls back to 11111
    // and Школа. Organisation 6 has no parameters at all and gets the default code 00000 with an
    // empty name.
    const Case cases[] = {
        {XValue("A-1"), {}, "22222", "", "", true},
        {XValue(5), XValue(" A-1 "), "22222", "", "", true},  // either order, trimmed
        {XValue("B-2"), {}, "11111", "Школа", "", false},
        {{}, {}, "11111", "Школа", "Иванова", false},  // bare prefixes for records only
        {XValue(6), {}, "00000", "", "", false},       // another organisation
    };
    // One object serves all the rows, so each load has to replace what the row before left,
    // including a flag that was true.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kod);
        o->param_file_load(c.first, c.second);
        EXPECT_EQ(o->kod_ubp, c.kod);
        EXPECT_EQ(o->name_ubp, QString::fromUtf8(c.name));
        EXPECT_EQ(o->name_isp, QString::fromUtf8(c.executor));
        EXPECT_EQ(o->fl_word_del, c.cutTown);
    }
    EXPECT_EQ(o->rsch, "") << "the last load was for the organisation";

    // Without the parameter service every value is its default.
    m_class_fk_import bare(nullptr, session->pub, answers, [] { return QDate(2023, 1, 2); });
    bare.param_file_load(XValue("A-1"));
    EXPECT_EQ(bare.kod_ubp, "00000");
    EXPECT_EQ(bare.rsch, "A-1");
}

TEST_F(Exchange, TheDispatchCallsTheWriterOfThePair) {
    auto o = object();
    std::vector<std::pair<QString, std::vector<XValue>>> calls;
    auto recording = [&calls](const QString& name, WriterResult result) {
        // The name and the result are captured by value because the returned writer outlives this
        // call; calls is shared by reference so that all writers log to one list.
        return [&calls, name, result](m_class_fk_import& x, const std::vector<XValue>& args) {
            calls.emplace_back(name, args);
            // This writer makes its file as version 12.0, which lets the test see further down
            // that a request for UF 22.0 ends with the code of 12.0.
            if (name == u"import_uf_140101") {
                x.file_create(XValue("UF"), XValue("12.0"));
            }
            return result;
        };
    };
    o->registerWriter(QStringLiteral("import_zr_1_0"), recording("import_zr_1_0", true));
    o->registerWriter(QStringLiteral("import_zr_220401"), recording("import_zr_220401", false));
    o->registerWriter(QStringLiteral("import_uf_140101"), recording("import_uf_140101", true));
    o->registerWriter(QStringLiteral("import_zs_140101"), recording("import_zs_140101", 7.0));
    o->registerWriter(QStringLiteral("import_ap_120701"), recording("import_ap_120701", true));
    o->registerWriter(QStringLiteral("import_dk_090925"), recording("import_dk_090925", 0.0));
    o->registerWriter(QStringLiteral("import_zv_140101"), recording("import_zv_140101", true));
    const std::vector<XValue> seven = {XValue("03"),  XValue(QDate(2023, 5, 1)), XValue(5),
                                       XValue("075"), XValue("Бюджет"),          XValue(-1),
                                       XValue(false)};
    struct Case {
        const char* kind;
        const char* version;
        double result;
        const char* writer;
        std::size_t args;
    };
    // Each call passes the same seven values, and the dispatch cuts them to what the writer takes:
    // UF gets two, ZV three, ZS four. ZR 33.0 gets all seven and the version as an eighth, while
    // ZR 1.0 gets no version.
    const Case cases[] = {
        {"ZR", "1.0", 1, "import_zr_1_0", 7},            // true without records: 1
        {"ZR", "33.0      ", 0, "import_zr_220401", 8},  // padded version; false: 0
        {"UF", "25.0", 1, "import_uf_140101", 2},        // no version handed on
        {"ZS", "25.0", 7, "import_zs_140101", 4},        // a number stays
        {"AP", "12.0", 1, "import_ap_120701", 4},
        {"DK", "whatever", 0, "import_dk_090925", 4},  // directories take any version
        {"ZV", "29.0", 1, "import_zv_140101", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer);
        // Emptied for each case, so that a size of one means this call reached exactly one writer.
        calls.clear();
        const double r =
            o->import_file(QString::fromLatin1(c.kind), QString::fromLatin1(c.version), seven);
        EXPECT_EQ(r, c.result);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].first, QString::fromLatin1(c.writer));
        EXPECT_EQ(calls[0].second.size(), c.args);
    }
    // The payment set whole, then the version; UF 25.0 carries the 12.0 code.
    o->import_file(QStringLiteral("ZR"), QStringLiteral("33.0"), seven);
    EXPECT_EQ(calls.back().second[6].logical(), false);
    // Handed on trimmed or not, the version follows the payment values, at index 7 after the seven
    // of them.
    EXPECT_EQ(calls.back().second[7].text(), "33.0");
    o->import_file(QStringLiteral("UF"), QStringLiteral("22.0"), {XValue(12), XValue(true)});
    EXPECT_EQ(o->file_ver_dop, "TXUF140101");

    // No writer: ZV 28.0, a lower-case kind, a version not listed.
    for (auto [kind, version] : {std::pair{"ZV", "28.0"}, std::pair{"zr", "33.0"},
                                 std::pair{"ZR", "99.0"}}) {
        // Finding no writer shows a message with the kind and version as given and returns -1,
        // which stays apart from the 0 of a writer that answered false. The kind is case-sensitive
        // here, although get_ver_file accepts lower case.
        answers.expect(QStringLiteral("нет такого формата\n_cTipFile=") + kind +
                       QStringLiteral("\n_cVerFile=") + version);
        EXPECT_EQ(o->import_file(QString::fromLatin1(kind), QString::fromLatin1(version), seven),
                  -1);
    }
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::treasury
