// The three editions of the exchange as one pipeline: the listing of their switches, the
// layouts of their tables, the dispatch of the run button, and one fixture run through each
// edition into a table kept byte for byte (the header's date aside) and read back by another
// reader of tables.

#include "reporting/exchange_table.h"
#include "reporting/form_call_vesko.h"
#include "reporting/variant.h"
#include "reporting_test.h"

#include <QDir>
#include <QFile>

namespace vorn::test {
namespace {

using reporting::ExchangeVariant;
using Variant = reporting::form_call_vesko::Variant;

struct Started {
    QString program;
    QStringList arguments;
};

class ExchangeVariantsTest : public ReportingTest {
protected:
    void SetUp() override {
        ReportingTest::SetUp();
        programFolder = QDir(prog.path()).filePath(QStringLiteral("VornPlus"));
        session->pub.m_pathdat = prog.file(QStringLiteral("dat"));
    }

    // The working year with its chart, a database folder of the reporting program and the
    // program itself; the working date in June.
    void year(int y) {
        if (y != 2024) {
            openYear(y);
        }
        session->pub.m_year = y;
        session->odate.SetCurDate(QDate(y, 6, 15));
        folder = QDir(prog.path()).filePath(QStringLiteral("REP/Rk%1/").arg(y));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(writeFile(folder + QLatin1String(reporting::kContainerName), ""));
        ASSERT_TRUE(
            writeFile(QDir(programFolder).filePath(reporting::reportingProgramName(y)), "MZ"));
        ASSERT_TRUE(db->exec(u"DELETE FROM vidbudb WHERE fl_year = ?", {y}));
        ASSERT_TRUE(db->insert(u"vidbudb",
                               {{"fl_year", y}, {"vidb", "1"}, {"vbrefer", "1"}, {"prik", "191"}}));
    }

    // One fixture of the year: a settlement posting against 401 30 with a long additional
    // code, a posting on the off-balance account 17, an off-balance item of 019 with its year
    // of receipt, a changed institution type, and a plan row with one of the next year.
    void fixture(int y) {
        year(y);
        session->oadm.InsertParameter("change_type_org", "1", true, true);
        pair("304 06 831", "401 30 000", "1", y);
        post({.schd = "304 06 831",
              .schk = "401 30 000",
              .sum = 12.5,
              .year = y,
              .statdop = "123456789012"});
        pair("017 00 000", "000", "1", y);
        post({.schd = "017 00 000", .schk = "000", .sum = 7, .month = 2, .year = y});
        ASSERT_TRUE(db->insert(u"table_mater_zabal", {{"sch", "019"},
                                                      {"kodmat", "M1"},
                                                      {"data", QDate(y - 1, 5, 1)},
                                                      {"kodxr", "01"},
                                                      {"summ", 100.0},
                                                      {"vidb", "1"},
                                                      {"c_org", 5}}));
        ASSERT_TRUE(db->insert(u"materspr", {{"kod", "M1"}, {"sch", "105"}, {"c_org", 5}}));
        ASSERT_TRUE(db->insert(u"materspr_dop",
                               {{"c_mat", db->lastInsertId()}, {"datpost", QDate(y - 3, 4, 1)}}));
        for (int offset : {0, 1}) {
            ASSERT_TRUE(db->insert(u"budb", {{"c_org", 5},
                                             {"data", QDate(y + offset, 1, 1)},
                                             {"fl_what", "R"},
                                             {"vidb", "1"},
                                             {"razdel", "0702"},
                                             {"cstat", "0110000590"},
                                             {"vrash", "111"},
                                             {"stat", "211"},
                                             {"statadm", "074"},
                                             {"statdop", "12"},
                                             {"sum1", offset ? 1100 : 100},
                                             {"sum2", offset ? 0 : 200},
                                             {"sum3", offset ? 0 : 300},
                                             {"sum4", offset ? 0 : 400},
                                             {"year2", offset ? 0 : 40},
                                             {"id_means", 0}}));
        }
    }

    // The run button of the year; nothing is asked or shown.
    Variant run(bool oldRun, bool speedUp = false) {
        auto f = form();
        f->setSpeedUp(speedUp);
        f->txtPath = programFolder;
        f->txtPathDB = folder;
        f->kinds().set_vidb("*");
        f->chkOldRun = oldRun;
        f->startProgram = [this](const QString& p, const QStringList& a, const QString&) {
            started.push_back({p, a});
            return true;
        };
        const Variant v = f->cmdRun_Click();
        setsWereCursors = f->sources.cursors;
        EXPECT_TRUE(answers.finished()) << answers.pending().join(u',').toStdString();
        EXPECT_TRUE(answers.shown().empty())
            << (answers.shown().empty() ? "" : answers.shown()[0].text.toStdString());
        f->Destroy();
        return v;
    }

    QString working() const {
        return QDir(session->pub.m_pathdat).filePath(QStringLiteral("tmp/tmp_ginn.dbf"));
    }

    // The table as written, its header's date cleared.
    QByteArray table() {
        QByteArray raw = readFile(working());
        if (raw.size() > 4) {
            raw[1] = raw[2] = raw[3] = 0;
        }
        return raw;
    }

    // Another reader's listing of the table: its fields, then each record's filled fields.
    QByteArray readByOther() {
        const QString script = QStringLiteral(
            "import sys\n"
            "from dbfread import DBF\n"
            "t = DBF(sys.argv[1], encoding='cp1251', char_decode_errors='strict')\n"
            "print(','.join('%s:%s:%d' % (f.name.lower(), f.type, f.length) for f in t.fields))\n"
            "for r in t:\n"
            "    print('|'.join('%s=%s' % (k.lower(), str(v).strip()) for k, v in r.items()\n"
            "                   if v is not None and str(v).strip() != ''))\n");
        const OtherProgram other = runOtherProgram(
            QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, working()}, 30000);
        if (other.verdict != OtherProgram::Verdict::Accepted) {
            return QByteArray("no reading: ") + other.text.toUtf8();
        }
        return other.text.toUtf8();
    }

    static QString layout(ExchangeVariant v) {
        QStringList out;
        for (const dbf::Field& f : reporting::exchangeFields(v)) {
            out << QStringLiteral("%1:%2:%3").arg(f.name, QChar::fromLatin1(f.type)).arg(f.length);
        }
        return out.join(u',');
    }

    QString programFolder;
    QString folder;
    bool setsWereCursors = false;
    std::vector<Started> started;
};

TEST_F(ExchangeVariantsTest, TheSwitchesAndTheLayoutsOfTheEditions) {
    EXPECT_EQ(goldenDiff("reporting/variant_switches.txt", reporting::variantListing()), "");
    QByteArray out;
    for (ExchangeVariant v :
         {ExchangeVariant::Current, ExchangeVariant::On2018, ExchangeVariant::On2015}) {
        out += QByteArray(reporting::variantName(v)) + ": " + layout(v).toUtf8() + '\n';
    }
    EXPECT_EQ(goldenDiff("reporting/exchange_fields_variants.txt", out), "");
    EXPECT_EQ(reporting::exchangeFields(ExchangeVariant::On2018).size(), 49u);
    EXPECT_EQ(reporting::exchangeFields(ExchangeVariant::On2015).size(), 46u);
}

TEST_F(ExchangeVariantsTest, TheVariantOfAYear) {
    struct Case {
        int year;
        bool oldRun;
        ExchangeVariant want;
    };
    const Case cases[] = {
        {2015, true, ExchangeVariant::On2015},  {2015, false, ExchangeVariant::On2015},
        {2011, true, ExchangeVariant::On2015},  {2016, false, ExchangeVariant::On2018},
        {2017, false, ExchangeVariant::On2018}, {2018, false, ExchangeVariant::Current},
        {2023, true, ExchangeVariant::On2018},  {2024, false, ExchangeVariant::Current},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reporting::variantOfYear(c.year, c.oldRun), c.want) << c.year << c.oldRun;
    }
}

// Each edition of one fixture, kept whole; the other reader finds the edition's layout.
TEST_F(ExchangeVariantsTest, OneFixtureThroughEachEdition) {
    struct Case {
        int year;
        bool oldRun;
        Variant variant;
        ExchangeVariant layout;
        const char* golden;
        const char* dopkod;  // of the posting with the long additional code
    };
    const Case cases[] = {
        {2024, false, Variant::Current, ExchangeVariant::Current, "tmp_ginn_current",
         "123456789012"},
        {2017, false, Variant::On2018, ExchangeVariant::On2018, "tmp_ginn_2017", "12345678"},
        {2023, true, Variant::On2018, ExchangeVariant::On2018, "tmp_ginn_2023", "12345678"},
        {2015, true, Variant::On2015, ExchangeVariant::On2015, "tmp_ginn_2015", "1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        fixture(c.year);
        started.clear();
        EXPECT_EQ(run(c.oldRun), c.variant);
        ASSERT_TRUE(QFile::exists(working()));
        EXPECT_EQ(
            goldenDiff(QStringLiteral("reporting/%1.dbf").arg(QLatin1String(c.golden)), table()),
            "");
        const QByteArray read = readByOther();
        if (read.startsWith("no reading")) {
            ADD_FAILURE() << read.toStdString();
            continue;
        }
        EXPECT_TRUE(read.startsWith(layout(c.layout).toUtf8() + '\n')) << read.toStdString();
        EXPECT_EQ(goldenDiff(QStringLiteral("reporting/%1.txt").arg(QLatin1String(c.golden)), read),
                  "");
        // The lines of account 17 from postings, the year of receipt and the "-" of the
        // changed type are the current edition's alone.
        const bool current = c.variant == Variant::Current;
        EXPECT_EQ(read.contains("|nd=11700000|"), current);
        EXPECT_EQ(read.contains("|pri=2021"), current);
        EXPECT_EQ(read.contains("|im=-|"), current);
        EXPECT_TRUE(read.contains("|dopkod=" + QByteArray(c.dopkod) + "|"));
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(QFileInfo(started[0].program).fileName(),
                  reporting::reportingProgramName(c.year));
        EXPECT_EQ(started[0].arguments,
                  (QStringList{QStringLiteral("7701234567*") + folder, QStringLiteral("6")}));
        if (c.variant == Variant::On2015) {
            // Before 2016 the speed-up changes nothing.
            const QByteArray without = table();
            EXPECT_EQ(run(c.oldRun, true), c.variant);
            EXPECT_FALSE(setsWereCursors);
            EXPECT_EQ(table(), without);
        }
    }
}

// With the speed-up the edition of 2016 and 2017, run in 2024, drops its source sets once the plan
// entries are made: the steps after the plan union find none, where the current edition's find
// them.
TEST_F(ExchangeVariantsTest, TheSourceSetsOfTheEditionOf2017) {
    for (const bool oldRun : {true, false}) {
        auto f = form();
        f->txtPathDB = dbFolder;
        f->kinds().set_vidb("*");
        f->setSpeedUp(true);
        f->chkOldRun = oldRun;
        std::optional<bool> open;
        f->afterJoin = [&](const reporting::RunValues&, const reporting::SourceSets& s) {
            EXPECT_TRUE(s.cursors);
            open = db->cursorExists(s.s_operab);
            return true;
        };
        EXPECT_EQ(f->cmdRun_Click(), oldRun ? Variant::On2018 : Variant::Current);
        ASSERT_TRUE(open) << oldRun;
        EXPECT_EQ(*open, !oldRun);
        f->Destroy();
    }
}

}  // namespace
}  // namespace vorn::test
