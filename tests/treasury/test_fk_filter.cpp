/*
 * Exercises what the importer does with an exported file after writing it: blanking marked fields,
 * dropping marked line kinds, reporting the result and remembering the marks per account. Marks
 * live in the tag tables, set_filter_text applies them to a text, and save_settings_file and
 * load_settings_file carry them through numbered slots in the organisation's parameters.
 * get_error_log joins these steps: it reports the count, removes a file that is empty or
 * incomplete, and by the user's answer opens the file or applies the stored marks to it. The slot
 * counter is shared between workstations, which the last test checks against a second peer.
 */
#include "platform/codepage/codepage.h"
#include "platform/shell/desktop.h"
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/peer.h"
#include "support/testsupport.h"
#include "treasury/engine/fk_import.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

using shell::XValue;

// Built to provoke wrong matches: "ZRST" also occurs as a field of a ZR line and as the end of
// "xZRST", ZR is a prefix of ZRST, and the last line has neither a closing separator nor a line
// end.
const QString kFile = QStringLiteral(
    "FK|TX00000|kestro||\r\n"
    "FROM|3|00012345|Школа|\r\n"
    "TO|1234|УФК по области|\r\n"
    "ZR|1|100.00|ZRST|\r\n"
    "ZRST|0312|200|\r\n"
    "ZRST|0313|300|\r\n"
    "ZR|2|50.00|xZRST|\r\n"
    "ZRST|0314|400");

class Filter : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        // The last argument supplies the current date, fixed here so that the tests do not depend
        // on the day they run.
        o = std::make_unique<m_class_fk_import>(&session->oorg, session->pub, answers,
                                                [] { return QDate(2024, 3, 5); });
        o->Init(XValue(dir.path()));
        answers.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        o->file_name = QStringLiteral("00012345500.ZR3");
        o->file_tip = QStringLiteral("ZR_2022.04_33.0");
        tables({"FK", "FROM", "TO", "ZR", "ZRST"});
        // Files to be opened are only recorded, not shown. The record is emptied as well, since
        // tests count its entries.
        desktop::setShowingEnabled(false);
        desktop::clearShown();
    }
    // The tag tables as the line writer leaves them for a file with these line kinds.
    void tables(std::initializer_list<const char*> tags) {
        o->teg_tables.clear();
        for (const char* t : tags) {
            // Three words to a tag: the tag itself and two fields. Marks start empty, so
            // rebuilding the tables also forgets what was marked before.
            o->teg_tables.tags.push_back({QString::fromLatin1(t), 3, {"Код", "(0)Имя"}, {}});
        }
    }
    QString path() const { return dir.path() + QLatin1Char('/') + o->file_name; }
    // An ASSERT in a helper leaves only the helper; the calling test goes on.
    void writeFile(const QString& text) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(codepage::toCp1251(text).bytes);
    }
    QString onDisk() const { return codepage::fromCp1251(test::readFile(path())); }

    QTemporaryDir dir;
    ui::ScriptedUi answers;
    std::unique_ptr<m_class_fk_import> o;
};

TEST_F(Filter, FieldAndLineMarks) {
    struct Case {
        const char* what;
        // Row 1 holds the line kinds and a tag's own row is its place plus one, so {4, 2} is the
        // second field of TO and {1, 5} the line kind ZRST.
        std::vector<std::pair<int, int>> marks;  // row, number
        QString expected;
    };
    const Case cases[] = {
        {"no marks", {}, kFile},
        {"the name of the Treasury office",
         {{4, 2}},
         QString(kFile).replace("TO|1234|УФК по области|", "TO|1234||")},
        // The tag's letters at the end of another line's field leave that line alone.
        {"every line of the fifth tag",
         {{1, 5}},
         "FK|TX00000|kestro||\r\nFROM|3|00012345|Школа|\r\nTO|1234|УФК по области|\r\n"
         "ZR|1|100.00|ZRST|\r\nZR|2|50.00|xZRST|\r\n"},
        {"a number above the count of line kinds", {{1, 9}, {1, 0}}, kFile},
        // The last line has no separator behind its last field: that field stays.
        {"the second field of ZRST",
         {{6, 2}},
         QString(kFile)
             .replace("ZRST|0312|200|", "ZRST|0312||")
             .replace("ZRST|0313|300|", "ZRST|0313||")},
        {"the first field of ZRST and the line kind ZR",
         {{6, 1}, {1, 4}},
         "FK|TX00000|kestro||\r\nFROM|3|00012345|Школа|\r\nTO|1234|УФК по области|\r\n"
         "ZRST||200|\r\nZRST||300|\r\nZRST||400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Marks pile up in the tables, so each case needs fresh ones.
        tables({"FK", "FROM", "TO", "ZR", "ZRST"});
        for (auto [row, k] : c.marks) {
            // Numbers are not checked against the table: 9 and 0 are accepted as marks and then
            // match no line kind.
            ASSERT_TRUE(o->set_teg_check(XValue(row), XValue(k), XValue(true)));
        }
        EXPECT_EQ(o->set_filter_text(XValue(kFile)), c.expected);
    }
    EXPECT_EQ(o->set_filter_text(XValue("")), "");
    // An argument that is not text gives an empty result rather than "5".
    EXPECT_EQ(o->set_filter_text(XValue(5)), "");
}

TEST_F(Filter, UnmarkingRemovesEveryCopyAndTheTextComesBack) {
    ASSERT_TRUE(o->set_teg_check(XValue("TO"), XValue(2), XValue(true)));
    ASSERT_TRUE(o->set_teg_check(XValue("TO"), XValue(1), XValue(true)));
    ASSERT_TRUE(o->set_teg_check(XValue("TO"), XValue(2), XValue(true)));
    // Each marking appends its number between underscores, in the order of the calls and without
    // looking for an earlier copy. Unmarking therefore has to remove every copy, or field 2 would
    // stay blank after being unticked once.
    EXPECT_EQ(o->get_teg_check(XValue("TO")).text(), "_2__1__2_");
    EXPECT_TRUE(o->set_filter_text(XValue(kFile)).contains("TO|||\r\n"));
    ASSERT_TRUE(o->set_teg_check(XValue("TO"), XValue(2), XValue(false)));
    EXPECT_EQ(o->get_teg_check(XValue("TO")).text(), "_1_");
    EXPECT_TRUE(o->set_filter_text(XValue(kFile)).contains("TO||УФК по области|\r\n"));
}

TEST_F(Filter, TableReadersAndTheirRefusals) {
    // Row 1 has six words for five tags, its first word being no tag; that is why FROM, the second
    // tag, is found at 3.
    EXPECT_EQ(o->get_teg_list(XValue(1), XValue(1)).number(), 6);
    EXPECT_EQ(o->get_teg_list(XValue(1), XValue(3)).text(), "FROM");
    EXPECT_EQ(o->get_teg_list(XValue("ZRST"), XValue(-1)).number(), 6);
    EXPECT_EQ(o->get_teg_list(XValue("ZRST"), XValue(3)).text(), "(0)Имя");
    EXPECT_EQ(o->get_teg_list(XValue(6), XValue(4)).number(), 0);  // past the row's words
    // An unknown tag comes back as it was given, without raising the error flag.
    EXPECT_EQ(o->get_teg_list(XValue("NONE"), XValue(1)).text(), "NONE");
    EXPECT_FALSE(o->error_flag);
    EXPECT_FALSE(o->get_teg_list(XValue(2), XValue("x")).logical());
    EXPECT_TRUE(o->error_text.contains("Неправильные входные параметры"));

    // Called without arguments, this clears the error state, so that the checks below see only
    // errors of their own.
    o->_set_error();
    EXPECT_EQ(o->get_teg_check(XValue("ZR"), XValue(1)).text(), "ZR");
    EXPECT_EQ(o->get_teg_check(XValue("ZR"), XValue(7)).number(), 5);
    EXPECT_EQ(o->get_teg_check(XValue(1), XValue(1)).number(), 6);
    // Five tags make six rows, so row 7 is out of range, and unlike an unknown tag it is an error.
    EXPECT_FALSE(o->get_teg_check(XValue(7), XValue(1)).logical());
    EXPECT_TRUE(o->error_flag);

    o->_set_error();
    EXPECT_FALSE(o->set_teg_check(XValue("NONE"), XValue(1), XValue(true)));
    EXPECT_FALSE(o->error_flag) << "an unknown tag is no error";
    EXPECT_FALSE(o->set_teg_check(XValue(0), XValue(1), XValue(true)));
    EXPECT_TRUE(o->error_flag);
}

TEST_F(Filter, ReadAndRewriteKeepTheBytes) {
    const QByteArray bytes = codepage::toCp1251(kFile).bytes;
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const QString text = o->file_read();
    EXPECT_EQ(text, kFile);
    ASSERT_TRUE(o->file_save(XValue(text)));
    EXPECT_EQ(test::readFile(path()), bytes);

    // A character the code page lacks: refused by name, the file as it was.
    EXPECT_FALSE(o->file_save(XValue(text + QStringLiteral("€ 日"))));
    EXPECT_TRUE(o->error_text.contains("日"));
    EXPECT_EQ(test::readFile(path()), bytes);
    EXPECT_FALSE(o->file_save(XValue(3)));

    o->_set_error();
    EXPECT_EQ(o->file_read(XValue(dir.path() + "/none.txt")), "");
    EXPECT_TRUE(o->error_text.contains("Файл не найден :("));
    EXPECT_FALSE(o->file_save(XValue("x"), XValue(dir.path() + "/no/such/folder/f.txt")));
    EXPECT_TRUE(o->error_text.contains("Файл не был открыт"));
    // Paths passed as arguments serve for that one call and do not replace the importer's current
    // file.
    EXPECT_EQ(o->get_file_name(), o->file_name);
}

TEST_F(Filter, ReportMessagesByCount) {
    struct Case {
        int count;
        QString remarks;
        QString message;
    };
    const QChar cr(13);
    // The count picks the word form, as 1, 3 and 5 show. Remarks change the opening too: "Файл
    // сохранён" is left out and the remarks follow the count.
    const Case cases[] = {
        {1, {}, QStringLiteral("Файл сохранён, ") + cr + "   выгружена: 1 запись"},
        {3, {}, QStringLiteral("Файл сохранён, ") + cr + "   выгружено: 3 записи"},
        {5, {}, QStringLiteral("Файл сохранён, ") + cr + "   выгружено: 5 записей"},
        {11, {}, QStringLiteral("Файл сохранён, ") + cr + "   выгружено: 11 записей"},
        {21, {}, QStringLiteral("Файл сохранён, ") + cr + "   выгружено: 21 записей"},
        {1, "поле длиннее\r", QStringLiteral("Выгружена: 1 запись") + cr + "поле длиннее\r"},
        {2, "поле длиннее\r", QStringLiteral("Выгружено: 2 записи") + cr + "поле длиннее\r"},
    };
    writeFile(kFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        o->count_lines = c.count;
        o->file_log_error = c.remarks;
        // The flag chooses between a question with buttons and a passing wait text; both carry the
        // same message, but only the question adds the offer to open the file.
        o->fl_view = true;
        answers.expect(c.message + cr + cr + "Открыть текстовый файл ?", ui::kAnswerYes);
        EXPECT_EQ(o->get_error_log(XValue(1)), c.remarks);
        EXPECT_EQ(answers.shown().back().caption, "Файл сохранён, но есть следующие замечания:");
        EXPECT_EQ(answers.shown().back().flags, ui::kYesNo | ui::kIconExclamation | ui::kDefault2);

        o->fl_view = false;
        o->get_error_log(XValue(1));
        EXPECT_EQ(answers.waitTexts().back(), c.message);
    }
    // Each case ran twice but opened the file once, since without the question there is no Yes.
    EXPECT_EQ(desktop::shown().size(), std::size(cases));
    EXPECT_EQ(desktop::shown().front(), path());

    o->count_lines = 2;
    o->file_log_error = QString(400, u'x');
    o->get_error_log();
    // Remarks of 400 characters have to be cut: a wait text ends at 254 characters, message
    // included.
    EXPECT_EQ(answers.waitTexts().back().size(), 254);
    EXPECT_EQ(onDisk(), kFile) << "no dialog, no filter";
}

TEST_F(Filter, NothingWrittenDeletesTheFileWhateverTheDialogSays) {
    // A count of zero removes the file with the question enabled or not, and the warning is a stop
    // box either way.
    for (bool view : {true, false}) {
        writeFile(kFile);
        o->count_lines = 0;
        o->file_log_error = "замечание\r";
        o->fl_view = view;
        answers.expect("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!");
        EXPECT_EQ(o->get_error_log(), "замечание\r");
        EXPECT_EQ(answers.shown().back().caption, "Предупреждение:");
        EXPECT_EQ(answers.shown().back().flags, ui::kOk | ui::kIconStop);
        EXPECT_FALSE(QFile::exists(path()));
    }
    // A refused create leaves the file of the write before it alone.
    o->count_lines = 4;
    writeFile(kFile);
    const QString earlier = path();
    // The refused create also voids the count of 4 set above: the report says nothing was written,
    // yet must not delete a file this create never made.
    EXPECT_FALSE(o->file_create(XValue("Z")));
    answers.expect("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!");
    o->get_error_log();
    EXPECT_TRUE(QFile::exists(earlier));
    EXPECT_TRUE(answers.finished());
}

// A disk that takes only part of the file: the report says the file was not written and
// removes what reached the disk, instead of saying it was saved.
TEST_F(Filter, AFileNotWrittenWholeIsReportedAndRemoved) {
    ASSERT_TRUE(o->file_create({}, {}, {}, XValue("реестр.txt")));
    // Taken after file_create, which has set the file name that path() uses.
    const QString written = path();
    // The process may make files of a few bytes only, as a full disk would allow.
    test::FileSizeLimit full(8);
    // Fills ar_return, from which the next call takes the values for KOD_TOFK and NAME_TOFK. The
    // line is far longer than the 8 bytes allowed.
    o->_get_array({XValue("0001"), XValue("Управление Федерального казначейства")});
    o->_str_to_file(1, o->ar_return, QStringLiteral("TO|KOD_TOFK|NAME_TOFK|"));
    // Not zero, so that the report below comes from the failed write and not from an empty export.
    o->count_lines = 1;
    const bool closed = o->file_close();
    full.lift();
    EXPECT_FALSE(closed);
    answers.expect("не записан");
    o->get_error_log();
    EXPECT_EQ(answers.shown().back().flags, ui::kOk | ui::kIconStop);
    EXPECT_FALSE(QFile::exists(written));
    EXPECT_TRUE(answers.finished());

    // The next file starts afresh.
    ASSERT_TRUE(o->file_create({}, {}, {}, XValue("реестр.txt")));
    o->_str_to_file(1, o->ar_return, QStringLiteral("TO|KOD_TOFK|NAME_TOFK|"));
    o->count_lines = 1;
    // The failure of the file before must not stick: were it kept, this complete file would be
    // reported as unwritten and removed.
    EXPECT_TRUE(o->file_close());
    answers.expect("Файл сохранён");
    o->fl_view = true;
    o->get_error_log(XValue(1));
    EXPECT_TRUE(QFile::exists(written));
}

TEST_F(Filter, NoAppliesStoredMarksAndYesOpensTheViewer) {
    writeFile(kFile);
    o->count_lines = 2;
    // Nothing stored: loading finds no slot, the file stays as written.
    answers.expect("Открыть текстовый файл ?", ui::kAnswerNo);
    o->get_error_log();
    EXPECT_EQ(onDisk(), kFile);

    ASSERT_TRUE(o->set_teg_check(XValue("TO"), XValue(2), XValue(true)));
    ASSERT_TRUE(o->save_settings_file());
    // Emptied in memory, so that the marks the viewer sees can only have come from the store.
    o->teg_tables.tags[2].marks.clear();
    int viewed = 0;
    o->setViewer([&](m_class_fk_import& self) {
        ++viewed;
        // Loading puts an underscore around the stored "_2_" once more. The doubled ones do no
        // harm, as the number still stands between two.
        EXPECT_EQ(self.get_teg_check(XValue("TO")).text(), "__2__");
    });
    answers.expect("Открыть текстовый файл ?", ui::kAnswerYes);
    o->get_error_log();
    EXPECT_EQ(viewed, 1);
    EXPECT_EQ(onDisk(), kFile) << "the viewer writes only when the user saves";

    // No means leaving the file unopened, and it is this answer that applies the stored marks to
    // the file on disk.
    answers.expect("Открыть текстовый файл ?", ui::kAnswerNo);
    o->get_error_log();
    EXPECT_EQ(onDisk(), QString(kFile).replace("TO|1234|УФК по области|", "TO|1234||"));
    EXPECT_TRUE(answers.finished());
}

// Blanking the marked fields rewrites a file already written: a rewrite that cannot be
// written whole (a disk full, as the limit of the process stands for here) leaves the file as
// it was written, and the user is told that the fields were not blanked.
TEST_F(Filter, ARewriteThatFailsLeavesTheFileAsWritten) {
    writeFile(kFile);
    const QByteArray bytes = test::readFile(path());
    ASSERT_TRUE(o->set_teg_check(XValue("TO"), XValue(2), XValue(true)));
    ASSERT_TRUE(o->save_settings_file());
    o->count_lines = 2;
    test::FileSizeLimit full(8);
    // The changed letters keep the length but not the content, so a partial or completed write
    // would show in the byte comparison.
    const bool saved = o->file_save(XValue(QString(kFile).replace("ZRST", "zrst")));
    // Two messages are expected in this order: the question, answered No, and then the notice that
    // the blanking failed. The limit stays in force until both have been shown.
    answers.expect("Открыть текстовый файл ?", ui::kAnswerNo);
    answers.expect("не очищены");
    o->get_error_log();
    full.lift();
    EXPECT_FALSE(saved);
    EXPECT_EQ(test::readFile(path()), bytes);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(answers.shown().back().flags, ui::kOk | ui::kIconStop);
}

TEST_F(Filter, StoredMarksAndSlots) {
    auto& org = session->oorg;
    const QString label = o->file_tip;
    // No slot anywhere: false, every mark emptied.
    o->teg_tables.tags[1].marks = "_1_";
    EXPECT_FALSE(o->load_settings_file());
    // Marks in memory do not survive a failed load; otherwise those of another account would be
    // applied under this one.
    EXPECT_EQ(o->teg_tables.tags[1].marks, "");

    // Stored values as another version may have left them.
    org.SetParamAdmins("Счёт_Мак", "2.7");
    org.SetParamAdmins("Счёт_03123", "2");
    org.SetParamAdmins(label + "_2_Строка", "4");
    org.SetParamAdmins(label + "_2_TO", "2 5");
    org.SetParamAdmins(label + "_2_FROM", "-");
    org.SetParamAdmins(label + "_2_FK", "");
    org.SetParamAdmins(label + "_2_ZR", "_3__7_");
    // The blanks around the account are trimmed before the lookup, so this finds the slot stored
    // for 03123.
    o->rsch = " 03123 ";
    ASSERT_TRUE(o->load_settings_file());
    EXPECT_EQ(o->teg_tables.droppedTags, "_4_");
    // Spaces become double underscores and the whole is wrapped once: "2 5" turns into "_2__5_",
    // and "_3__7_" into "__3__7__". A bare "-" stands for no marks and stays as it is.
    EXPECT_EQ(o->get_teg_check(XValue("TO")).text(), "_2__5_");
    EXPECT_EQ(o->get_teg_check(XValue("FROM")).text(), "-");
    EXPECT_EQ(o->get_teg_check(XValue("ZR")).text(), "__3__7__");
    EXPECT_EQ(o->get_teg_check(XValue("ZRST")).text(), "-") << "nothing stored";
    const QString filtered = o->set_filter_text(XValue(kFile));
    EXPECT_FALSE(filtered.contains("ZR|")) << "the stored place 4 is ZR here";
    EXPECT_TRUE(filtered.contains("TO|1234||\r\n"));
    EXPECT_TRUE(filtered.contains("FROM|3|00012345|Школа|\r\n"));

    // Saving keeps the account's slot and stores the line kind by its tag.
    ASSERT_TRUE(o->save_settings_file());
    // Read as place 4, written back as the tag: a place shifts with the line kinds a file happens
    // to have, a tag does not.
    EXPECT_EQ(org.GetParamAdmins(label + "_2_Строка"), "_ZR_");
    EXPECT_EQ(org.GetParamAdmins("Счёт_Мак"), "2.7");

    // In a file without FROM the stored tag still names ZR, not the fourth line kind.
    tables({"FK", "TO", "ZR", "ZRST"});
    ASSERT_TRUE(o->load_settings_file());
    EXPECT_EQ(o->teg_tables.droppedTags, "_3_");
    tables({"FK", "TO", "ZRST"});
    ASSERT_TRUE(o->load_settings_file());
    // ZRST now has place 3, where ZR stood in the tables before. It must not be dropped in place
    // of the absent ZR.
    EXPECT_TRUE(o->set_filter_text(XValue(kFile)).contains("ZRST|0312|200|"));
    ASSERT_TRUE(o->save_settings_file());
    EXPECT_EQ(org.GetParamAdmins(label + "_2_Строка"), "_ZR_") << "kept while absent";

    // A new account: the slot above the highest, which becomes the label's last slot; a
    // second account without one borrows it.
    tables({"FK", "FROM", "TO", "ZR", "ZRST"});
    o->rsch = "04555";
    ASSERT_TRUE(o->set_teg_check(XValue("ZRST"), XValue(1), XValue(true)));
    ASSERT_TRUE(o->save_settings_file());
    // The next whole number above the stored 2.7.
    EXPECT_EQ(org.GetParamAdmins("Счёт_Мак"), "3");
    EXPECT_EQ(org.GetParamAdmins("Счёт_04555"), "3");
    EXPECT_EQ(org.GetParamAdmins(label + "_Посл_Счёт"), "3");
    o->rsch = "07777";
    tables({"FK", "FROM", "TO", "ZR", "ZRST"});
    // Account 07777 has no slot, so the label's last slot, 3, is read instead, and with it the
    // mark set for 04555.
    ASSERT_TRUE(o->load_settings_file());
    EXPECT_EQ(o->get_teg_check(XValue("ZRST")).text(), "__1__");
    EXPECT_EQ(org.GetParamAdmins("Счёт_07777", "-"), "-") << "borrowing gives no slot";

    // The organisation as a whole is the account "".
    o->rsch.clear();
    ASSERT_TRUE(o->save_settings_file());
    // An empty account gets a slot like any other, under the bare prefix; slot 3 was taken, so it
    // is 4.
    EXPECT_EQ(org.GetParamAdmins("Счёт_"), "4");
}

TEST_F(Filter, TwoWorkstationsNeverShareASlot) {
    test::Peer peer(QStringLiteral(SLOTS_PEER_PATH), {prog.file("dat"), prog.path()});
    // Theirs has given out its slot and not yet committed when ours begins: ours waits, and
    // the moment it does the peer is told to commit.
    ASSERT_EQ(peer.ask("begin"), "ok");
    ASSERT_EQ(peer.ask("save theirs 1"), "ok");
    int waits = 0;
    // Called while our save waits for the peer's transaction. Only the first call sends the
    // commit, since one reply is read for it later.
    db->setBusyObserver([&] {
        if (waits++ == 0) {
            peer.send("commit");
        }
    });
    o->rsch = QStringLiteral("ours");
    EXPECT_TRUE(o->save_settings_file());
    // The observer refers to local variables of this test, so it is detached before they go out of
    // scope.
    db->setBusyObserver({});
    EXPECT_EQ(peer.reply(), "ok");
    // Without a single wait the two saves would not have overlapped, and the slots below would
    // prove nothing.
    EXPECT_GE(waits, 1);
    EXPECT_EQ(session->oorg.GetParamAdmins("Счёт_theirs1"), "1");
    EXPECT_EQ(session->oorg.GetParamAdmins("Счёт_ours"), "2");
    EXPECT_EQ(session->oorg.GetParamAdmins("Счёт_Мак"), "2");

    // And saving side by side, many accounts each.
    const int each = 20;
    // Sent without waiting for the reply, so that both sides save at the same time; the reply is
    // collected after our own loop.
    peer.send(QStringLiteral("save many %1").arg(each));
    for (int n = 1; n <= each; ++n) {
        o->rsch = QStringLiteral("more") + QString::number(n);
        EXPECT_TRUE(o->save_settings_file());
    }
    ASSERT_EQ(peer.reply(), "ok");
    // Two slots existed and each side adds 20, so the counter must end at 2 + 2 * 20 = 42. Any
    // slot given out twice would leave it lower.
    EXPECT_EQ(session->oorg.GetParamAdmins("Счёт_Мак"), QString::number(2 + 2 * each));
}

}  // namespace
}  // namespace vorn::treasury
