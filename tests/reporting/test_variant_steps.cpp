// The steps of the entries, the lists, the lines and the launch under the earlier editions:
// each case beside the current edition's answer, so that a switch read in the wrong place
// shows.

#include "reporting/analytics_join.h"
#include "reporting/consistency_lists.h"
#include "reporting/entry_set.h"
#include "reporting/exchange_assembly.h"
#include "reporting/exchange_table.h"
#include "reporting/exchange_union.h"
#include "reporting/offbalance_lines.h"
#include "reporting_test.h"

#include <QDir>
#include <QFile>

#include <set>

namespace vorn::test {
namespace {

using reporting::ExchangeVariant;

constexpr ExchangeVariant kAll[] = {ExchangeVariant::Current, ExchangeVariant::On2018,
                                    ExchangeVariant::On2015};

class VariantStepsTest : public ReportingTest {
protected:
    reporting::RunValues values(ExchangeVariant v, const QStringList& kinds = {"1"}) {
        const auto check = reporting::checksBeforeRun(*session, {dbFolder, kinds, false, v});
        EXPECT_TRUE(check.values) << check.refusal.toStdString();
        return check.values.value_or(reporting::RunValues{});
    }

    std::int64_t posting(const Post& p) {
        pair(p.schd, p.schk);
        return post(p);
    }
};

TEST_F(VariantStepsTest, TheRefusalsAndTheRunValues) {
    session->oadm.InsertParameter("change_type_org", "1", true, true);
    const QString empty = QDir(prog.path()).filePath(QStringLiteral("EMPTY/Rk2024/"));
    ASSERT_TRUE(QDir().mkpath(empty));
    for (ExchangeVariant v : kAll) {
        const bool current = v == ExchangeVariant::Current;
        const auto refused = reporting::checksBeforeRun(*session, {empty, {"1"}, false, v});
        EXPECT_EQ(refused.refusal, current ? reporting::refusalContainer()
                                           : QStringLiteral("по выбранному пути Базы Данных "
                                                            "Отчетности не найдено !!!"));
        const auto run = values(v);
        EXPECT_EQ(run.variant, v);
        // The type change is read by the current edition alone; the run's own counter is the
        // earliest edition's, from 0.
        EXPECT_EQ(run.typeChange, current) << reporting::variantName(v);
        EXPECT_EQ(bool(run.counter), v == ExchangeVariant::On2015);
        if (run.counter) {
            EXPECT_EQ(reporting::nextCount(*session, run), 1);
            EXPECT_EQ(reporting::nextCount(*session, run), 2);
        }
    }
}

// The lists of a fixture that each list of the current edition would show, and the transfer's
// expense kind that only the current edition puts in.
TEST_F(VariantStepsTest, TheListsAndTheTransfers) {
    posting({.schd = "402 20 211", .schk = "302 11 730"});  // list 5
    posting({.schd = "206 00 120", .schk = "201 11 510"});  // list 6
    posting({.schd = "401 20 241", .schk = "101 34 310"});  // list 8
    const auto fits = posting({.schd = "401 20 241", .schk = "101 34 310", .statan2 = "804"});
    struct Case {
        ExchangeVariant variant;
        std::set<int> lists;
        const char* cstv;  // of the transfer whose kind fits
    };
    const Case cases[] = {
        {ExchangeVariant::Current, {5, 6, 8}, "804"},
        {ExchangeVariant::On2018, {5}, "11112"},
        {ExchangeVariant::On2015, {}, "11112"},
    };
    for (const Case& c : cases) {
        const auto run = values(c.variant);
        const reporting::SourceSets sets;
        ASSERT_TRUE(reporting::buildEntrySet(*session, run, sets));
        bool failed = true;
        std::set<int> got;
        for (const auto& l : reporting::consistencyLists(*session, run, sets, &failed)) {
            got.insert(l.number);
        }
        EXPECT_FALSE(failed);
        EXPECT_EQ(got, c.lists) << reporting::variantName(c.variant);
        ASSERT_TRUE(reporting::buildAnalyticsJoin(*session, run));
        const auto cstv = db->scalar(u"SELECT cstv FROM tmp_cursor_gl10 WHERE id = ?", {fits});
        ASSERT_TRUE(cstv);
        EXPECT_EQ(cstv->text(), c.cstv) << reporting::variantName(c.variant);
    }
}

TEST_F(VariantStepsTest, TheSettlementAccountAgainst40130) {
    const auto id = posting({.schd = "304 06 831", .schk = "401 30 000"});
    for (ExchangeVariant v : kAll) {
        const auto run = values(v);
        ASSERT_TRUE(reporting::buildEntrySet(*session, run, {}));
        ASSERT_TRUE(reporting::buildAnalyticsJoin(*session, run));
        const auto rows =
            db->query(u"SELECT rasdr, st, rasdr1 FROM tmp_cursor_gl10 WHERE id = ?", {id});
        ASSERT_TRUE(rows && rows->size() == 1);
        // Before 2016 the debit side loses its classification; the credit keeps its own.
        const bool lost = v == ExchangeVariant::On2015;
        EXPECT_EQ((*rows)[0][0].text(), lost ? "" : "0702") << reporting::variantName(v);
        EXPECT_EQ((*rows)[0][1].text(), lost ? "" : "211") << reporting::variantName(v);
        EXPECT_EQ((*rows)[0][2].text(), "0702");
    }
}

TEST_F(VariantStepsTest, TheTransferCodesByTheEditionsLength) {
    const int lengths[] = {24, 25, 37, 38};
    for (int i = 0; i < 4; ++i) {
        const QString code(lengths[i], QChar(u'1' + i));
        ASSERT_TRUE(
            db->insert(u"tsp17", {{"dkd", code}, {"im", QString::number(i)}, {"fl_year", 2024}}));
        ASSERT_TRUE(db->insert(u"operab_dop",
                               {{"counter", 1}, {"id", lengths[i]}, {"dkd", code}, {"rasdd", ""}}));
    }
    struct Case {
        ExchangeVariant variant;
        QList<int> matched;  // the operations' ids, their code's length
    };
    const Case cases[] = {
        {ExchangeVariant::Current, {24, 25, 37, 38}},  // 50 from 2021
        {ExchangeVariant::On2018, {24, 25, 37}},
        {ExchangeVariant::On2015, {24}},
    };
    for (const Case& c : cases) {
        reporting::RunValues v;
        v.year = 2024;
        v.variant = c.variant;
        ASSERT_TRUE(reporting::buildTransferCodes(*session, v));
        QList<int> got;
        const auto rows = db->query(u"SELECT id FROM tmp_cursor_dop ORDER BY id");
        ASSERT_TRUE(rows);
        for (const db::Row r : *rows) {
            got << int(r[0].integer());
        }
        EXPECT_EQ(got, c.matched) << reporting::variantName(c.variant);
    }
}

TEST_F(VariantStepsTest, TheOffBalanceItemsWithoutTheDirectory) {
    session->oadm.InsertParameter("change_type_org", "1", true, true);
    ASSERT_TRUE(db->insert(u"table_mater_zabal", {{"sch", "019"},
                                                  {"kodmat", "M1"},
                                                  {"data", QDate(2023, 5, 1)},
                                                  {"kodxr", "01"},
                                                  {"summ", 100.0},
                                                  {"vidb", "1"},
                                                  {"c_org", 5}}));
    ASSERT_TRUE(db->insert(u"materspr", {{"kod", "M1"}, {"sch", "105"}, {"c_org", 5}}));
    ASSERT_TRUE(db->insert(u"materspr_dop",
                           {{"c_mat", db->lastInsertId()}, {"datpost", QDate(2021, 4, 1)}}));
    for (ExchangeVariant v : kAll) {
        ASSERT_TRUE(reporting::buildOffBalanceTotals(*session, values(v)));
        const auto row = db->query(u"SELECT pri, bo_next, for_30406, sum_ost FROM tmp_cursor_zab");
        ASSERT_TRUE(row && row->size() == 1);
        const bool current = v == ExchangeVariant::Current;
        EXPECT_EQ((*row)[0][0].text().trimmed(), current ? "2021" : "")
            << reporting::variantName(v);
        EXPECT_EQ((*row)[0][2].text().trimmed(), current ? "-" : "") << reporting::variantName(v);
        EXPECT_EQ((*row)[0][3].money().toString(), "100.00");
    }
}

class VariantAssemblyTest : public VariantStepsTest {
protected:
    void SetUp() override {
        VariantStepsTest::SetUp();
        ASSERT_TRUE(db->exec(u"DELETE FROM vidbudb WHERE fl_year = 2024"));
        ASSERT_TRUE(db->insert(
            u"vidbudb", {{"fl_year", 2024}, {"vidb", "1"}, {"vbrefer", "3"}, {"prik", "33"}}));
    }

    // tmp_cursor_gl1 of one line.
    void line(const std::map<QString, db::Value>& row) {
        QStringList cells;
        db::Args args;
        for (const QString& c : reporting::exchangeUnionColumns()) {
            cells << QStringLiteral("? AS ") + c;
            const auto it = row.find(c);
            args.push_back(c == QLatin1String("tmp_count") ? db::Value(1)
                           : it == row.end()               ? db::Value(QString())
                                                           : it->second);
        }
        ASSERT_TRUE(db->createCursor(QLatin1String(reporting::kExchangeUnion),
                                     QStringLiteral("SELECT ") + cells.join(u','), args));
    }
};

// A line whose account, converted, begins with "3", dated before a change date within the
// year, with a long additional code.
TEST_F(VariantAssemblyTest, TheOrderCodeAndTheAdditionalCode) {
    struct Case {
        ExchangeVariant variant;
        const char* prik;
        const char* dopkod;
    };
    const Case cases[] = {
        {ExchangeVariant::Current, "33", "123456789012"},
        {ExchangeVariant::On2018, "191", "12345678"},
        {ExchangeVariant::On2015, "191", "1234"},
    };
    for (const Case& c : cases) {
        line({{"nd", "302 11 730"},
              {"vidb", "1"},
              {"gsum", 1.0},
              {"dv", QDate(2024, 3, 10)},
              {"statdop", "123456789012"},
              {"pri", "2021"}});
        ASSERT_TRUE(reporting::buildAssembly(*session, values(c.variant),
                                             {false, true, QDate(2024, 4, 1)}));
        const auto row = db->query(u"SELECT prik, dopkod, pri FROM tmp_cursor_gl4");
        ASSERT_TRUE(row && row->size() == 1);
        EXPECT_EQ((*row)[0][0].text().trimmed(), c.prik) << reporting::variantName(c.variant);
        EXPECT_EQ((*row)[0][1].text(), c.dopkod) << reporting::variantName(c.variant);
        EXPECT_EQ((*row)[0][2].text(), c.variant == ExchangeVariant::Current ? "2021" : "");
        ASSERT_TRUE(db->dropCursor(QLatin1String(reporting::kAssembly)));
    }
}

class VariantLaunchTest : public VariantStepsTest {
protected:
    QString folder() const { return QDir(prog.path()).filePath(QStringLiteral("P")); }
};

// The program of the editions before 2016: the newest of the year that is there, unannounced.
TEST_F(VariantLaunchTest, TheProgramByYear) {
    struct Case {
        int year;
        std::vector<const char*> programs;
        const char* started;  // empty: none, and the one message of a wrong path
    };
    const Case cases[] = {
        {2013, {"rkch11.exe"}, "rkch11.exe"},
        {2013, {"rkch11.exe", "RKCH12.EXE"}, "RKCH12.EXE"},
        {2013, {"rkch13.exe", "rkch12.exe"}, "rkch13.exe"},
        {2012, {"rkch13.exe", "rkch11.exe"}, "rkch11.exe"},
        {2011, {"rkch12.exe", "rkch11.exe"}, "rkch11.exe"},
        {2009, {"rkch09.exe", "rkch11.exe"}, "rkch11.exe"},
        {2013, {"rkch14.exe"}, ""},
        {2014, {"rkch14.exe", "rkch13.exe"}, "rkch14.exe"},
    };
    for (const Case& c : cases) {
        QDir(folder()).removeRecursively();
        for (const char* p : c.programs) {
            ASSERT_TRUE(writeFile(QDir(folder()).filePath(QLatin1String(p)), "MZ"));
        }
        QString started;
        const reporting::LaunchInput input{folder(), dbFolder, "7701234567", c.year,
                                           6,        false,    true};
        if (!*c.started) {
            answers.expect("Неправильно указан путь к программе");
        }
        const auto result = reporting::launchReporting(
            session->ui(), input, [&](const QString& p, const QStringList&, const QString&) {
                started = QFileInfo(p).fileName();
                return true;
            });
        EXPECT_TRUE(answers.finished()) << c.year;
        EXPECT_EQ(started, QLatin1String(c.started)) << c.year;
        EXPECT_EQ(result.started, *c.started != 0);
    }
}

TEST_F(VariantLaunchTest, TheUpdateQuestionFrom2014) {
    for (int year : {2013, 2015}) {
        QDir(folder()).removeRecursively();
        ASSERT_TRUE(
            writeFile(QDir(folder()).filePath(reporting::reportingProgramName(year)), "MZ"));
        ASSERT_TRUE(writeFile(QDir(folder()).filePath(QStringLiteral("Vorn_Plus.exe")), "MZ"));
        const std::size_t before = answers.shown().size();
        if (year == 2015) {
            answers.expect("Доступно обновление программы Отчетности", ui::kAnswerNo);
        }
        QString started;
        const reporting::LaunchInput input{folder(), dbFolder, "7701234567", year, 6, true, true};
        const auto result = reporting::launchReporting(
            session->ui(), input, [&](const QString& p, const QStringList&, const QString&) {
                started = QFileInfo(p).fileName();
                return true;
            });
        EXPECT_TRUE(answers.finished()) << year;
        EXPECT_EQ(answers.shown().size() - before, year == 2015 ? 1u : 0u);
        EXPECT_EQ(result.updater, year == 2015);
        EXPECT_EQ(started, year == 2015 ? QStringLiteral("Vorn_Plus.exe")
                                        : reporting::reportingProgramName(year));
    }
}

}  // namespace
}  // namespace vorn::test
