/*
 * Writes cash request files in several format versions, reads them back and checks their records,
 * and tests the request lines, layouts and budget codes behind them. The file tests go through a
 * helper that builds a fresh importer, runs the import, and returns the bytes of the file after
 * removing it from the output folder. The importer shares the session, database and scripted
 * answers with the test, so a parameter or row changed beforehand shows up in the next file.
 * Expected messages have to be queued before the write that shows them. Later tests call the line
 * reader directly and compare its totals with those the files carry.
 */
#include "request_files_fixture.h"

#include "support/exchange_reader.h"
#include "treasury/docfiles/request_files.h"
#include "treasury/docfiles/request_lines.h"
#include "treasury/engine/fk_import.h"
#include "treasury/engine/record_layouts.h"
#include "treasury/registries/cash_print_settings.h"

#include <QDir>
#include <QFile>

namespace vorn::treasury {
namespace {

using shell::XValue;

// Adds to the shared request fixture the steps from a request key to the bytes of its file, so a
// test states just the version and flags it varies.
class ZsFiles : public test::RequestFiles {
protected:
    // A new importer for each call, owned by the caller, so no state of one file reaches the next.
    // The clock is a lambda that returns a fixed day, which keeps files comparable with stored
    // ones whatever day the tests run.
    std::unique_ptr<m_class_fk_import> object() {
        auto o = std::make_unique<m_class_fk_import>(
            &session->oorg, session->pub, answers, [] { return kToday; }, WriterSources{.db = db});
        o->Init();
        o->set_patch_out(XValue(out));
        o->set_log_view(false);
        return o;
    }

    // The file of one request in one version, the dispatcher's answer in `count`.
    QByteArray write(std::int64_t key, const char* version, bool layoutFlag = true,
                     double* count = nullptr, bool byAccount = false) {
        auto o = object();
        // The three values go by position: request key, per-account flag, layout flag. The key
        // travels as a double, like the other numbers handed to the importer.
        const double n =
            o->import_file(QStringLiteral("ZS"), QString::fromLatin1(version),
                           {XValue(double(key)), XValue(byAccount), XValue(layoutFlag)});
        if (count) {
            *count = n;
        }
        // The folder and the name are joined without a separator, so the output folder has to end
        // with one.
        QFile f(out + o->file_name);
        // A file that does not open gives empty bytes instead of a failure; the tests of refused
        // requests rely on that to mean that nothing was written.
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        f.close();
        // Removed after reading, so the next write finds the folder as it was and a later check
        // for an empty folder is not spoiled by this file.
        f.remove();
        return bytes;
    }

    // The record tags in file order, so that one comparison covers which records are there, how
    // many, and in what sequence.
    static QStringList tags(const test::ReadFile& file) {
        QStringList t;
        for (const auto& l : file.lines) {
            t << l.tag;
        }
        return t;
    }
};

// Two checks on the same bytes: against the stored file, which catches any change, and through the
// reader, which shows that the result still parses as its version.
TEST_F(ZsFiles, GoldenFilesReadBack) {
    const struct {
        const char* version;
        bool layoutFlag;
        char which;  // p posted, u not posted, o extra-budgetary
        const char* golden;
    } cases[] = {
        {"1.0", true, 'p', "posted_1.0.txt"},
        {"1.0", true, 'u', "unposted_1.0.txt"},
        {"1.0", false, 'u', "unposted_1.0_by_cheque.txt"},
        {"3.0", false, 'p', "posted_3.0.txt"},
        {"3.0", false, 'u', "unposted_3.0.txt"},
        {"6.0", true, 'p', "posted_6.0.txt"},
        {"6.0", true, 'o', "offbudget_6.0.txt"},
        {"8.0", true, 'u', "unposted_8.0.txt"},
        {"12.0", true, 'p', "posted_12.0.txt"},
        {"12.0", true, 'u', "unposted_12.0.txt"},
        {"12.0", true, 'o', "offbudget_12.0.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        double count = 0;
        // The letter picks the key of a fixture request; anything other than p or u falls to the
        // extra-budgetary one.
        const QByteArray bytes = write(c.which == 'p'   ? posted
                                       : c.which == 'u' ? unposted
                                                        : offBudget,
                                       c.version, c.layoutFlag, &count);
        EXPECT_EQ(count, 1);
        // The comparison returns a description of the difference, so an empty string means equal.
        EXPECT_EQ(
            test::goldenDiff(
                QStringLiteral("treasury/request_files/") + QString::fromLatin1(c.golden), bytes),
            "");
        const test::ReadFile read = test::readWithdrawalFile(bytes, QString::fromLatin1(c.version));
        EXPECT_EQ(read.error, QString());
        // Fatal, because the checks below index up to the fourth record and a shorter file would
        // be read out of bounds.
        ASSERT_GE(read.lines.size(), 4u);
        // The last branch takes whatever the others do not, here the 12.0 rows. A row with a new
        // version would silently be held to the 12.0 code unless a branch is added for it.
        const QString code = QString::fromLatin1(c.version) == u"1.0"   ? "TXZS090101"
                             : QString::fromLatin1(c.version) == u"3.0" ? "TXZS090810"
                             : QString::fromLatin1(c.version) == u"6.0" ? "TXZS100701"
                             : QString::fromLatin1(c.version) == u"8.0" ? "TXZS120101"
                                                                        : "TXZS140101";
        EXPECT_EQ(read.lines[0].fields.value("NUM_VER"), code);
        // "№" becomes "N" in the exchange files.
        EXPECT_EQ(read.lines[3].fields.value("NAME_UBP_PAY"), QStringLiteral("МБОУ Школа N 5"));
    }
}

TEST_F(ZsFiles, ThePostingsLinesTotalAndSubdivisions) {
    // 1.0 and 3.0 leave out the operation of a subdivision outside the year, and every
    // version leaves out the hidden one; the total counts every operation of the posting.
    for (const char* version : {"1.0", "3.0", "6.0", "12.0"}) {
        SCOPED_TRACE(version);
        const auto read = test::readWithdrawalFile(write(posted, version), version);
        // Compared as a number: as text "12.0" would sort before "6.0" and be counted among the
        // old versions.
        const bool own = QString::fromLatin1(version).toDouble() < 6;
        // The whole posting is 1850.25. The hidden operation accounts for 50.00 of it and the one
        // outside the year for 300.00, so the lines add up to 1800.25 in 6.0 and 12.0, and to
        // 1500.25 in 1.0 and 3.0.
        EXPECT_EQ(read.lines[3].fields.value("SUM_ITOG"), QStringLiteral("1850.25"));
        EXPECT_EQ(
            tags(read),
            own ? QStringList({"FK", "FROM", "TO", "ZS", "ZSCH1", "ZSCH2", "ZSCH2"})
                : QStringList({"FK", "FROM", "TO", "ZS", "ZSCH1", "ZSCH2", "ZSCH2", "ZSCH2"}));
        // No extras: one cheque of the blank symbol, source 1 and no purpose on every line.
        EXPECT_EQ(read.lines[4].fields.value("CHECK_KAS"), QString());
        // The cheque sums just the lines that are written, so it can be lower than the total in
        // the request record.
        EXPECT_EQ(read.lines[4].fields.value("SUMR_ZVK"), own ? "1500.25" : "1800.25");
        // Four head records and one cheque come first, so index 5 is the first budget line.
        for (std::size_t i = 5; i < read.lines.size(); ++i) {
            EXPECT_EQ(read.lines[i].fields.value("KOD_IST"), QStringLiteral("1"));
            EXPECT_EQ(read.lines[i].fields.value("PURPOSE"), QString());
        }
        // By section, target article, kind of expenditure and economic article.
        EXPECT_TRUE(read.lines[5].fields.value("KBK").startsWith(QStringLiteral("0750701")));
        // A code opens with the three-digit chapter and the four-digit section, so 0750701 has to
        // come before 0750702.
        EXPECT_TRUE(read.lines.back().fields.value("KBK").startsWith(QStringLiteral("0750702")));
        // The Treasury body of the request, its own personal account.
        EXPECT_EQ(read.lines[3].fields.value("KOD_TOFK_PAY"), QStringLiteral("4612"));
        EXPECT_EQ(read.lines[3].fields.value("LS_PAY"), QStringLiteral("03234643210"));
    }
}

// The request has three lines under two symbols, which is enough to tell the groupings apart: two
// cheques under "1", three under "2".
TEST_F(ZsFiles, ChequesBySymbolOrByLine) {
    // Grouping "1": one cheque per symbol; any other value: one per line. 1.0 without the
    // layout flag follows each cheque with its own lines; later versions never do.
    struct Case {
        const char* grouping;
        const char* version;
        bool layoutFlag;
        QStringList tags;
    };
    // The four records that open the file do not depend on the grouping, so each case spells out
    // just what follows them.
    const QStringList head = {"FK", "FROM", "TO", "ZS"};
    const Case cases[] = {
        {"1", "1.0", true, head + QStringList{"ZSCH1", "ZSCH1", "ZSCH2", "ZSCH2", "ZSCH2"}},
        {"1", "1.0", false, head + QStringList{"ZSCH1", "ZSCH2", "ZSCH2", "ZSCH1", "ZSCH2"}},
        {"2", "1.0", false,
         head + QStringList{"ZSCH1", "ZSCH2", "ZSCH1", "ZSCH2", "ZSCH1", "ZSCH2"}},
        {"1", "3.0", false, head + QStringList{"ZSCH1", "ZSCH1", "ZSCH2", "ZSCH2", "ZSCH2"}},
        {"2", "12.0", false,
         head + QStringList{"ZSCH1", "ZSCH1", "ZSCH1", "ZSCH2", "ZSCH2", "ZSCH2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grouping) + " " + c.version + (c.layoutFlag ? " on" : " off"));
        // Set anew in each case, because the parameter stays in the session and the next importer
        // would otherwise work with the value of the case before.
        session->oorg.SetParamAdmins(QStringLiteral("ZS_SumGroup1"),
                                     QString::fromLatin1(c.grouping), 0);
        const auto read =
            test::readWithdrawalFile(write(unposted, c.version, c.layoutFlag), c.version);
        EXPECT_EQ(read.error, QString());
        EXPECT_EQ(tags(read), c.tags);
        // Symbol 40 gathers two lines worth 500.00, which leaves 100.50 of the request's 600.50 to
        // symbol 50. With one cheque per line the first cheque holds a single line, so these
        // values are not checked there.
        if (QLatin1String(c.grouping) == "1") {
            EXPECT_EQ(read.lines[4].fields.value("CHECK_KAS"), QStringLiteral("40"));
            EXPECT_EQ(read.lines[4].fields.value("SUMR_ZVK"), QStringLiteral("500.00"));
        }
    }
}

TEST_F(ZsFiles, TheGroupingChosenInTheOpenRegistryIsTheFilesAtOnce) {
    // The registry's print settings, open: the choice of the grouping reaches the file before
    // the registry closes.
    CashPrintSettingsPanel panel(session->oorg);
    // The panel stays in scope until the test ends, so its destructor cannot be what stores the
    // choice: the write below already has to see it.
    panel.setGroup(QStringLiteral("2"));
    // Version 1.0 without the layout flag makes the grouping visible in the tags, since each
    // cheque is followed by its own line.
    const auto read = test::readWithdrawalFile(write(unposted, "1.0", false), "1.0");
    EXPECT_EQ(tags(read), (QStringList{"FK", "FROM", "TO", "ZS", "ZSCH1", "ZSCH2", "ZSCH1", "ZSCH2",
                                       "ZSCH1", "ZSCH2"}));
}

TEST_F(ZsFiles, TheRequestsOwnLinesBySourceThenCode) {
    // Source 1 before source 2; within source 1 the line without chapter takes the
    // organisation's, and codes sort as text.
    const auto read = test::readWithdrawalFile(write(unposted, "6.0"), "6.0");
    // Four head records, two cheques and three lines, which puts the lines at indexes 6 to 8.
    ASSERT_EQ(read.lines.size(), 9u);
    // The code joins 075, 0701, 0210100590, 611 and 226. It precedes 0750702... by its section,
    // before the articles are ever compared.
    EXPECT_EQ(read.lines[6].fields.value("KBK"), QStringLiteral("07507010210100590611226"));
    EXPECT_EQ(read.lines[7].fields.value("KBK"), QStringLiteral("07507020220100590611266"));
    EXPECT_EQ(read.lines[7].fields.value("NOTE"), QStringLiteral("май"));
    // This is the line entered first, with article 241: its source 2 moves it behind both lines of
    // source 1.
    EXPECT_EQ(read.lines[8].fields.value("KOD_IST"), QStringLiteral("2"));
    // Without a Treasury body row the client's; without an account, the client's.
    EXPECT_EQ(read.lines[3].fields.value("NAME_TOFK_PAY"),
              QStringLiteral("УФК по Липецкой области"));
    // The posted request has a body row of its own and shows 4612 in this field, so 4600 here
    // proves the fallback.
    EXPECT_EQ(read.lines[3].fields.value("KOD_TOFK_PAY"), QStringLiteral("4600"));
    EXPECT_EQ(read.lines[3].fields.value("LS_PAY"), QStringLiteral("03234643210"));
}

// The optional marks that differ between the versions, as the format gives them: "R"
// required, "O" optional, "-" absent.
TEST(ZsLayouts, MarksOfEachVersion) {
    // The order matters: each character of the expected marks stands for the field at the same
    // position.
    const QStringList fields = {"NAME_BUD",   "NAME_UBP_FO", "OKPO_FO", "NAME_GRBS",
                                "GLAVA_GRBS", "DATE_LIM",    "DOL_RUK", "ID_CONTR"};
    // Read by position, "RR-RROO-" of 3.0 says that OKPO_FO and ID_CONTR are absent, DATE_LIM and
    // DOL_RUK optional, and the other four required.
    const struct {
        const char* version;
        const char* zs;
        const char* purpose;
    } cases[] = {
        {"1.0", "RR-RRRR-", "R"},  {"3.0", "RR-RROO-", "R"},  {"6.0", "OO-OOOO-", "R"},
        {"8.0", "OO-OOOO-", "O"},  {"11.0", "OO-OOOO-", "O"}, {"12.0", "OOOOOOOO", "O"},
        {"25.0", "OOOOOOOO", "O"},
    };
    // Splits the mask at "|" and compares whole words, so a field whose name is part of a longer
    // one is not found by mistake. A trailing "(0)" marks the field as optional.
    auto mark = [](const QString& mask, const QString& field) {
        const QStringList words = mask.split(u'|');
        return words.contains(field + QStringLiteral("(0)")) ? u'O'
               : words.contains(field)                       ? u'R'
                                                             : u'-';
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const RecordLayout* layout = recordLayout(QStringLiteral("ZS"), c.version);
        // Fatal, since the layout is dereferenced right after and a version that is not known
        // would give a null pointer.
        ASSERT_TRUE(layout);
        const QString zs = maskOf(*layoutLine(*layout, QStringLiteral("ZS")));
        QString marks;
        for (const QString& f : fields) {
            marks += mark(zs, f);
        }
        EXPECT_EQ(marks, QString::fromLatin1(c.zs));
        // The purpose belongs to the budget line record, not to the request record, so it is
        // looked up in a mask of its own.
        EXPECT_EQ(QString(mark(maskOf(*layoutLine(*layout, QStringLiteral("ZSCH2"))),
                               QStringLiteral("PURPOSE"))),
                  QString::fromLatin1(c.purpose));
    }
}

// Parts are trimmed and joined, and an empty chapter takes the fallback 077. Off budget, zeros
// replace everything between chapter and article: 075, 14 zeros and 226 make 20 characters. With
// 17 zeros, a cut at 20 drops the 226. A cut of 0 leaves the code whole, and the zeros have no
// effect on an ordinary code.
TEST_F(ZsFiles, BudgetCodes) {
    const struct {
        const char* chapter;
        bool offBudget;
        int zeros;
        int cut;
        const char* code;
    } cases[] = {
        {"075", false, 14, 0, "07507010210100590611226"},
        {"", false, 14, 0, "07707010210100590611226"},
        {" 076 ", false, 17, 20, "07607010210100590611"},
        {"075", true, 14, 0, "07500000000000000226"},
        {"075", true, 17, 20, "07500000000000000000"},
        {"075", true, 14, 20, "07500000000000000226"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(requestBudgetCode(QString::fromLatin1(c.chapter), QStringLiteral("077"),
                                    QStringLiteral(" 0701"), QStringLiteral("0210100590"),
                                    QStringLiteral("611"), QStringLiteral("226 "), c.offBudget,
                                    c.zeros, c.cut),
                  QString::fromLatin1(c.code))
            << c.chapter << " " << c.zeros;
    }
}

TEST_F(ZsFiles, NoRequestWarnsLeavesNoFileAndCountsOne) {
    // Queued before the write, because the message is shown while the import runs.
    answers.expect(QStringLiteral("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!"));
    double count = 0;
    EXPECT_TRUE(write(9999, "12.0", true, &count).isEmpty());
    // The answer is 1 although nothing was written, so a caller cannot tell from the count whether
    // a file exists.
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(QDir(out).isEmpty());
}

// A request whose lines or posting cannot be read whole is sent with no part of them: nothing
// is written, and the file goes.
TEST_F(ZsFiles, LinesThatCannotBeReadWriteNoFile) {
    // Each row breaks a different read: the request's own lines, the extras of a posting, and the
    // request row itself.
    const struct {
        const char* table;
        const char* column;
        std::int64_t request;
    } cases[] = {
        {"RF_ZayvkaTable", "NOTE", unposted},
        {"RF_ZayvkaComm", "NOTE", posted},
        {"RF_Zayvka", "ID_Doc", posted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Filling in the table leaves %2 and %3 open, so the same template serves to rename the
        // column and, with the arguments swapped, to rename it back.
        const QString rename = QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3;")
                                   .arg(QString::fromLatin1(c.table));
        const QString column = QString::fromLatin1(c.column);
        // Renaming makes the query fail while the rows stay, so the data is intact once the name
        // is restored.
        ASSERT_TRUE(db->execScript(rename.arg(column, column + QStringLiteral("_gone"))));
        EXPECT_FALSE(requestLines(*db, c.request).complete);
        answers.expect(QStringLiteral("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!"));
        EXPECT_TRUE(write(c.request, "12.0").isEmpty());
        EXPECT_TRUE(answers.finished());
        EXPECT_TRUE(QDir(out).isEmpty());
        // Restored before the next case, which shares this database and has to fail through its
        // own column alone.
        ASSERT_TRUE(db->execScript(rename.arg(column + QStringLiteral("_gone"), column)));
        EXPECT_TRUE(requestLines(*db, c.request).complete);
    }
    // A request that does not exist counts as read completely: complete reports failed reads, and
    // whether the request was there is told by found.
    EXPECT_TRUE(requestLines(*db, 9999).complete);
}

TEST_F(ZsFiles, TheAccountsHeaderValuesNameTheFile) {
    // With the per-account flag the request's account chooses the header values, and with
    // them the participant code of the file's name.
    session->oorg.SetParamAdmins(QStringLiteral("KOD_U03234643210"), QStringLiteral("03999"));
    // Uses the importer directly, because the test looks at its fields after the import and
    // write() hands back bytes alone.
    auto o = object();
    o->import_file(QStringLiteral("ZS"), QStringLiteral("12.0"),
                   {XValue(double(posted)), XValue(true), XValue(true)});
    // The code 03999, stored under the prefix KOD_U plus the account number, is padded with zeros
    // to eight digits in the name.
    EXPECT_TRUE(o->file_name.startsWith(QStringLiteral("00003999"))) << o->file_name.toStdString();
    EXPECT_EQ(o->rsch, QStringLiteral("03234643210"));
}

// A name of its own for the tests that read request lines straight from the database without
// writing a file.
class RequestLinesOf : public test::RequestFiles {};

TEST_F(RequestLinesOf, PostingsExtrasThroughTheSecondId) {
    // The journal wrote the operation anew: a new id, the same id_2, which the extras keep.
    const auto id = operation("0801", "0210100590", "611", "310", "01", 10, true, "1");
    ASSERT_TRUE(db->exec(u"UPDATE operab SET id_2 = ? WHERE id = ?", {id + 100, id}));
    ASSERT_TRUE(db->insert(u"RF_ZayvkaComm", {{"ID_Operab", id + 100},
                                              {"KOD_IST", 3},
                                              {"PURPOSE", "Прочее"},
                                              {"NOTE", "н"},
                                              {"CHECK_KAS", "42"}}));
    // A decoy under the operation's plain id: if extras were matched by id instead of id_2, the
    // source below would be 9 and not 3.
    ASSERT_TRUE(db->insert(u"RF_ZayvkaComm", {{"ID_Operab", id}, {"KOD_IST", 9}}));
    const RequestLines all = requestLines(*db, posted);
    ASSERT_TRUE(all.found && all.posted);
    ASSERT_EQ(all.lines.size(), 4u);
    // The total leaves out the hidden operation, worth 50.00, while the document total includes
    // it.
    EXPECT_EQ(all.total.toString(), QStringLiteral("1810.25"));
    EXPECT_EQ(all.documentTotal.toString(), QStringLiteral("1860.25"));
    const RequestLine& last = all.lines.back();
    EXPECT_EQ(last.id, id);
    EXPECT_EQ(last.kodIst, 3);
    EXPECT_EQ(last.purpose, QStringLiteral("Прочее"));
    EXPECT_EQ(last.checkKas, QStringLiteral("42"));
    // Without extras: source 1, everything else blank.
    EXPECT_EQ(all.lines[0].kodIst, 1);
    EXPECT_EQ(all.lines[0].checkKas, QString());

    const RequestLines own =
        requestLines(*db, posted, {RequestLineScope::Subdivisions{kOrg, 2024}});
    // The scope drops the operation outside the year, four lines becoming three, yet the total
    // stays at 1810.25. The sum of the returned lines can therefore be less than total.
    EXPECT_EQ(own.lines.size(), 3u);
    EXPECT_EQ(own.total, all.total);
    EXPECT_FALSE(requestLines(*db, 9999).found);
}

// Lines come back unsorted and unfilled: an empty chapter stays empty here, and it is the building
// of the file that puts in the organisation's and orders the lines.
TEST_F(RequestLinesOf, OwnLinesInEntryOrder) {
    const RequestLines l = requestLines(*db, unposted);
    ASSERT_TRUE(l.found);
    EXPECT_FALSE(l.posted);
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_EQ(l.lines[0].eclass, QStringLiteral("241"));
    EXPECT_EQ(l.lines[1].glava, QString());
    EXPECT_EQ(l.lines[1].kodFin, QStringLiteral("2"));
    EXPECT_EQ(l.lines[2].checkKas, QStringLiteral("50"));
    EXPECT_EQ(l.total.toString(), QStringLiteral("600.50"));
    // Without a posting there are no hidden operations, so both totals agree.
    EXPECT_EQ(l.documentTotal, l.total);
}

}  // namespace
}  // namespace vorn::treasury
