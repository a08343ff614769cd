// The sources tree and the common income and sources report, from one fixture with amendments:
// their rows as the templates receive them (a golden listing), the sign of the operations that
// reduce the sources, the names of the classifiers, and the sources schedule read back by
// another spreadsheet program.

#include "budget/planreports/plan_income_sources.h"
#include "plan_print_fixture.h"
#include "platform/shell/desktop.h"
#include "support/testsupport.h"

#include <QFileInfo>

namespace vorn::test {
namespace {

using namespace vorn::budget;

class PlanIncomeSources : public PlanPrintFixture {
protected:
    void SetUp() override {
        PlanPrintFixture::SetUp();
        const char* sources[][2] = {
            {"000 01 00 00 00 00 0000 000", "Источники внутреннего финансирования"},
            {"000 01 05 00 00 00 0000 500", "Увеличение остатков средств бюджетов"},
            {"000 01 05 00 00 00 0000 600", "Уменьшение остатков средств бюджетов"},
            {"000 01 05 02 01 10 0000 610", "Уменьшение прочих остатков"},
            // A second row for the code of the fixture's 510: the first in code order names it.
            {"999 01 05 02 01 10 0000 510", "Второе имя того же кода"},
        };
        for (auto& s : sources) {
            ASSERT_TRUE(db->insert(u"tsp15", {{"fl_year", kYear}, {"razdel", s[0]}, {"im", s[1]}}));
        }
        ASSERT_TRUE(db->insert(u"table_enumerate", {{"gr", "010"}, {"kod", "ВНБ"}, {"im", "в"}}));
        const int other = int(db->scalar(u"SELECT max(c_tab) FROM table_enumerate")->integer());

        increase = plan({.kind = "I", .razdel = "075 01 05 02 01 10 0000 510", .sum1 = 100});
        plan({.kind = "I", .razdel = "075 01 05 02 01 10 0000 610", .sum1 = 30, .sum2 = 40});
        // A code the classifier of the year does not know.
        plan({.kind = "I", .razdel = "075 01 02 00 00 10 0000 710", .sum1 = 7});
        amend(increase, QDate(kYear, 3, 1), "sum1", 20);

        income = plan({.kind = "D",
                       .razdel = "075 1 01 02010 01 1000 110",
                       .sum1 = 1000,
                       .id_means = int(means)});
        plan({.kind = "D", .razdel = "075 1 01 02010 01 1000 110", .sum1 = 200, .id_means = other});
        // The same name by the subkind's last two digits.
        plan({.kind = "D", .razdel = "075 1 01 02010 01 2100 110", .sum2 = 50});
        plan({.kind = "D", .razdel = "075 1 17 01040 04 0000 180", .sum1 = 5});
        ASSERT_TRUE(
            db->exec(u"UPDATE budb SET year2 = 900, year3 = 800 WHERE c_tab = ?", {income}));
        amend(income, QDate(kYear, 2, 1), "sum1", 100);
    }

    std::optional<PlanReportResult> build(const QString& kind, const char* code, double divisor = 1,
                                          const QDate& date = {}) {
        PlanReportScope s = scope(1, divisor);
        s.kind = kind;
        if (date.isValid()) {
            s.date = date;
        }
        const PlanReportDefinition* d = planReportDefinition(kind, code);
        EXPECT_TRUE(d) << kind.toStdString() << code;
        if (!d) {
            return std::nullopt;
        }
        const auto totals = amendmentTotals(*db, s.tables);
        EXPECT_TRUE(totals);
        auto parameter = [](const QString& key, const QString& fallback) {
            return key == "set_par9_svodreestr" ? QStringLiteral("12345678") : fallback;
        };
        PlanReportInput in{*db, s, *totals, session->oorg.GetCur_organfull(), &session->oadm};
        in.orgParameter = parameter;
        return d->build(in);
    }

    // The line of a report whose column `column` is `text`.
    static const std::vector<db::Value>* line(const ReportTable& t, int column,
                                              const QString& text) {
        for (const auto& r : t.rows) {
            if (r[std::size_t(column)].text() == text) {
                return &r;
            }
        }
        return nullptr;
    }

    // The cells of the report's workbook as LibreOffice reads them; empty, with `skipped` set,
    // when it gave no verdict.
    std::vector<QStringList> officeRows(const PlanReportResult& result, const QString& kind,
                                        const char* code) {
        desktop::setShowingEnabled(false);
        PlanOutputPlace place;
        place.templatesFolder = QStringLiteral(TEMPLATES_DIR);
        place.outputFolder = prog.file("out");
        QDir().mkpath(place.outputFolder);
        const PlanTextValues v = planTextValues(*session, kind, code, " Все бюджеты", "");
        const PlanOutput out = runPlanOutput(*db, result, v, place);
        EXPECT_TRUE(out.printed);
        const QString office = prog.file("office");
        QDir().mkpath(office);
        const auto lo = convertWithOffice(out.file, "csv:Text - txt - csv (StarCalc):44,34,76",
                                          office, prog.file("profile"));
        if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
            skipped = lo.text;
            return {};
        }
        EXPECT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        expectOtherReaderAccepts(out.file);
        return officeCsvRows(QString::fromUtf8(
            readFile(QDir(office).filePath(QFileInfo(out.file).completeBaseName() + ".csv"))));
    }

    std::int64_t increase = 0, income = 0;
    QString skipped;
};

TEST_F(PlanIncomeSources, RowsOfEveryReportFromOneFixture) {
    struct Run {
        const char* kind;
        const char* code;
        double divisor;
    };
    const Run runs[] = {{"I", "1", 1},    {"I", "3", 1},   {"I", "4", 1}, {"I", "2", 1},
                        {"D", "1", 1},    {"D", "2", 1},   {"D", "3", 1}, {"I", "3", 1000},
                        {"I", "4", 1000}, {"D", "3", 1000}};
    QByteArray all;
    for (const Run& r : runs) {
        const auto result = build(r.kind, r.code, r.divisor);
        ASSERT_TRUE(result) << r.kind << r.code;
        ASSERT_EQ(result->tables.size(), 1u);
        all += QByteArray("== ") + r.kind + " " + r.code + " divisor " +
               QByteArray::number(r.divisor) + " " + result->templateName.toUtf8() + "\n" +
               listing(result->tables[0]);
    }
    EXPECT_EQ(goldenDiff("budget/planreports/income_sources.txt", all), "");
}

TEST_F(PlanIncomeSources, TheReducingOperationsCountAgainstTheSourcesAndNeverAgainstIncome) {
    const QString reduced = QStringLiteral("075 01 05 02 01 10 0000 510");
    // -100 on the detail line, and -100 + 30 + 7 (the unknown code too) in both totals.
    struct Case {
        const char* code;
        int codeColumn, nameColumn, sum1Column;
    };
    for (const Case& c : {Case{"1", 0, 1, 2}, Case{"3", 1, 2, 4}, Case{"4", 1, 0, 2}}) {
        const auto r = build(kSourcesPlan, c.code);
        ASSERT_TRUE(r);
        const ReportTable& t = r->tables[0];
        const auto* detail = line(t, c.codeColumn, reduced);
        ASSERT_TRUE(detail) << c.code;
        // I 4 prints the year, which here is the first quarter alone.
        EXPECT_EQ((*detail)[std::size_t(c.sum1Column)].money().toString(), "-100.00") << c.code;
        const QString firstTotal = t.rows.front()[std::size_t(c.nameColumn)].text();
        EXPECT_EQ(firstTotal, "Источники финансирования дефицита бюджета - всего") << c.code;
        EXPECT_EQ(t.rows.back()[std::size_t(c.nameColumn)].text(), "Изменение остатков средств:");
        const QString year = c.code == QByteArray("4") ? "-23.00" : "-63.00";
        EXPECT_EQ(t.rows.front()[std::size_t(c.sum1Column)].money().toString(), year) << c.code;
        EXPECT_EQ(t.rows.back()[std::size_t(c.sum1Column)].money().toString(), year) << c.code;
        // The unknown code prints no line of its own, nor does its group or subgroup.
        EXPECT_FALSE(line(t, c.codeColumn, "075 01 02 00 00 10 0000 710")) << c.code;
        EXPECT_FALSE(line(t, c.codeColumn, "075 01 02 00 00 00 0000 700")) << c.code;
        if (c.code == QByteArray("4")) {
            EXPECT_EQ((*detail)[3].money(), (*detail)[2].money());
            EXPECT_EQ((*detail)[4].money(), (*detail)[2].money());
        }
    }
    // With +20 amended to its first quarter: -80 before, -20 amended, -100 now.
    const auto amended = build(kSourcesPlan, "2");
    ASSERT_TRUE(amended);
    const auto* a = line(amended->tables[0], 0, reduced);
    ASSERT_TRUE(a);
    EXPECT_EQ((*a)[2].money().toString(), "-80.00");
    EXPECT_EQ((*a)[3].money().toString(), "-20.00");
    EXPECT_EQ((*a)[4].money().toString(), "-100.00");
    EXPECT_EQ(amended->tables[0].rows.back()[3].money().toString(), "-20.00");
    // The common report keeps the unknown code with an empty name.
    const auto* unknown = line(amended->tables[0], 0, "075 01 02 00 00 10 0000 710");
    ASSERT_TRUE(unknown);
    EXPECT_EQ((*unknown)[1].text(), "");
    // Income is taken as stored, its amendments too.
    const auto d2 = build(kIncomePlan, "2");
    ASSERT_TRUE(d2);
    EXPECT_EQ(d2->tables[0].rows.back()[1].text(), "ВСЕГО:  ");
    EXPECT_EQ(d2->tables[0].rows.back()[3].money().toString(), "100.00");
    EXPECT_EQ(d2->tables[0].rows.back()[4].money().toString(), "1205.00");
}

TEST_F(PlanIncomeSources, NamesAndMeansTypesSeparateOrJoinLinesAsTheirCodesSay) {
    const auto d1 = build(kIncomePlan, "1");
    ASSERT_TRUE(d1);
    const ReportTable& t = d1->tables[0];
    // One code under two means types: two lines, each with its type, in the order of types.
    std::vector<QString> means;
    for (const auto& r : t.rows) {
        if (r[0].text() == "075 1 01 02010 01 1000 110") {
            means.push_back(r[1].text());
            EXPECT_EQ(r[2].text(), "НДФЛ");
        }
    }
    EXPECT_EQ(means, (std::vector<QString>{"БЮДЖ", "ВНБ"}));
    // Subkinds 1000 and 2100 share the name; the unknown code keeps its line with no name.
    ASSERT_TRUE(line(t, 0, "075 1 01 02010 01 2100 110"));
    EXPECT_EQ((*line(t, 0, "075 1 01 02010 01 2100 110"))[2].text(), "НДФЛ");
    ASSERT_TRUE(line(t, 0, "075 1 17 01040 04 0000 180"));
    EXPECT_EQ((*line(t, 0, "075 1 17 01040 04 0000 180"))[2].text(), "");
    // D 3 does not print the means type and still gives the two lines.
    const auto d3 = build(kIncomePlan, "3");
    ASSERT_TRUE(d3);
    int twice = 0;
    for (const auto& r : d3->tables[0].rows) {
        twice += r[1].text() == "075 1 01 02010 01 1000 110";
    }
    EXPECT_EQ(twice, 2);
    // A code two classifier rows name takes the first in code order, once.
    const auto i1 = build(kSourcesPlan, "1");
    ASSERT_TRUE(i1);
    int lines = 0;
    for (const auto& r : i1->tables[0].rows) {
        if (r[0].text() == "075 01 05 02 01 10 0000 510") {
            ++lines;
            EXPECT_EQ(r[1].text(), "Увеличение остатков");
        }
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(PlanIncomeSources, CashPlansByAdministratorsAndByMonths) {
    ASSERT_TRUE(
        db->insert(u"tsp11", {{"fl_year", kYear}, {"ved", "075"}, {"im", "Администрация"}}));
    for (auto [code, name] : {std::pair{"000 01 05 02 01 04 0000 610", "Элемент четыре"},
                              std::pair{"000 01 05 02 01 05 0000 610", "Элемент пять"}}) {
        ASSERT_TRUE(db->insert(u"tsp15", {{"fl_year", kYear}, {"razdel", code}, {"im", name}}));
    }
    // One code under a second administrator, which the classifier of administrators lacks.
    const auto second =
        plan({.kind = "D", .razdel = "076 1 01 02010 01 1000 110", .sum1 = 60, .sum2 = 4});
    plan({.kind = "I", .razdel = "076 01 05 02 01 10 0000 510", .sum1 = 11});
    plan({.kind = "I", .razdel = "075 01 05 02 01 04 0000 610", .sum1 = 4});
    plan({.kind = "I", .razdel = "075 01 05 02 01 05 0000 610", .sum1 = 5});
    // Months printed as stored, though they do not add up to their quarter.
    ASSERT_TRUE(
        db->exec(u"UPDATE budb SET month1 = 10, month2 = 20, month4 = 1, month12 = 3 "
                 u"WHERE c_tab IN (?, ?)",
                 {second, increase}));
    QByteArray all;
    for (auto [kind, code] : {std::pair{"D", "4"}, {"D", "5"}, {"I", "6"}}) {
        const auto result = build(kind, code);
        ASSERT_TRUE(result) << kind << code;
        all += QByteArray("== ") + kind + " " + code + " " + result->templateName.toUtf8() + "\n" +
               listing(result->tables[0]);
    }
    const auto thousands = build(kIncomePlan, "4", 1000);
    ASSERT_TRUE(thousands);
    all += "== D 4 divisor 1000\n" + listing(thousands->tables[0]);
    EXPECT_EQ(goldenDiff("budget/planreports/income_cash_plans.txt", all), "");

    // The sources by months keep the stored sign and join a code over its administrators.
    const auto i6 = build(kSourcesPlan, "6");
    ASSERT_TRUE(i6);
    const auto* joined = line(i6->tables[0], 0, "01 05 02 01 10 0000 510");
    ASSERT_TRUE(joined);
    EXPECT_EQ((*joined)[2].money().toString(), "111.00");
    EXPECT_EQ((*joined)[3].money().toString(), "10.00");
    // The amendment of the fixture is part of the stored plan, whatever its date.
    EXPECT_EQ((*joined)[6].money().toString(), "111.00");
}

TEST_F(PlanIncomeSources, TheDirectoryAndTheRegisterOfIncomesOnTheWorkingDate) {
    // The same code under a second administrator and in a second budget kind.
    plan({.kind = "D", .razdel = "076 1 01 02010 01 1000 110", .sum1 = 60});
    const auto other =
        plan({.kind = "D", .razdel = "075 1 17 01040 04 0000 180", .sum1 = 8, .vidb = "2"});
    ASSERT_TRUE(db->exec(u"UPDATE budb SET year2 = 30, year3 = 40 WHERE c_tab = ?", {other}));
    amend(income, QDate(kYear, 3, 10), "sum2", 7);
    amend(income, QDate(kYear, 3, 11), "sum3", 11);
    amend(income, QDate(kYear, 12, 31), "sum4", 13);
    amend(other, QDate(kYear, 6, 1), "y_2", 3);
    amend(other, QDate(kYear, 6, 1), "y_4", 100);
    QByteArray all;
    const auto d6 = build(kIncomePlan, "6");
    ASSERT_TRUE(d6);
    all += "== D 6 " + d6->templateName.toUtf8() + "\n" + listing(d6->tables[0]);
    for (const QDate& date : {QDate(kYear, 3, 10), QDate(kYear, 12, 30), QDate(kYear, 12, 31)}) {
        const auto d7 = build(kIncomePlan, "7", 1, date);
        ASSERT_TRUE(d7);
        all += "== D 7 on " + date.toString(Qt::ISODate).toUtf8() + " " +
               d7->templateName.toUtf8() + "\n" + listing(d7->tables[0]);
    }
    EXPECT_EQ(goldenDiff("budget/planreports/income_registers.txt", all), "");

    // On 10 March the amendment of that day stays, those after it are taken off.
    const auto march = build(kIncomePlan, "7", 1, QDate(kYear, 3, 10));
    ASSERT_TRUE(march);
    const auto* row = line(march->tables[0], 3, "10102010011000110");
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[1].text(), "075");
    EXPECT_EQ((*row)[2].text(), "12345678");
    // 1000 stored with 100 of February and 7 of 10 March; 11 of 11 March and 13 of 31
    // December, which the stored sums do not hold, taken off.
    EXPECT_EQ((*row)[4].money().toString(), "976.00");
    EXPECT_EQ((*row)[5].money().toString(), "976.00");
    // A plan year lowered by its own amendment only; the third plan year is not printed.
    const auto* second = line(march->tables[0], 3, "11701040040000180");
    ASSERT_TRUE(second);
    int twice = 0;
    for (const auto& r : march->tables[0].rows) {
        twice += r[3].text() == "11701040040000180";
    }
    EXPECT_EQ(twice, 2);
    // The directory lists a code of two administrators once, numbered, valid to 2099.
    int listed = 0;
    for (const auto& r : d6->tables[0].rows) {
        listed += r[1].text() == "1010201001" && r[2].text() == "1000";
        EXPECT_EQ(r[5].date(), QDate(2099, 1, 1));
    }
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(d6->tables[0].rows.back()[0].integer(), qint64(d6->tables[0].rows.size()));
}

TEST_F(PlanIncomeSources, TheExtendedRegisterSetsThePlanOnTheDateBesideTheReceipts) {
    ASSERT_TRUE(
        db->insert(u"tsp11", {{"fl_year", kYear}, {"ved", "075"}, {"im", "Администрация"}}));
    const char* classifier[][2] = {
        {"000 1 00 00000 00 0000 000", "НАЛОГОВЫЕ И НЕНАЛОГОВЫЕ ДОХОДЫ"},
        {"000 1 01 00000 00 0000 000", "НАЛОГИ НА ПРИБЫЛЬ"},
        {"000 1 01 02000 00 0000 110", "Налог на доходы физических лиц"},
        {"000 1 01 02000 01 0000 110", "НДФЛ, элемент 01"},
        {"000 1 05 00000 00 0000 000", "НАЛОГИ НА СОВОКУПНЫЙ ДОХОД"},
        {"000 2 00 00000 00 0000 000", "БЕЗВОЗМЕЗДНЫЕ ПОСТУПЛЕНИЯ"},
    };
    for (auto& c : classifier) {
        ASSERT_TRUE(db->insert(u"tsp2n", {{"fl_year", kYear}, {"razdel", c[0]}, {"im", c[1]}}));
    }
    // Subgroup 05 is tax, 13 (which the classifier lacks) non-tax, group 2 neither.
    plan({.kind = "D", .razdel = "075 1 05 01011 01 1000 110", .sum1 = 3});
    plan({.kind = "D", .razdel = "075 1 13 02995 04 0000 130", .sum1 = 4});
    const auto gift = plan({.kind = "D", .razdel = "075 2 02 15001 04 0000 150", .sum1 = 9});
    ASSERT_TRUE(db->exec(u"UPDATE budb SET year4 = 70 WHERE c_tab = ?", {gift}));
    amend(gift, QDate(kYear, 3, 11), "y_4", 6);
    amend(income, QDate(kYear, 3, 11), "sum3", 11);

    auto receipt = [&](const QDate& day, const char* code, double sum, const char* vidb = "1") {
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5}, {"datdok", day}}));
        const auto doc = db->scalar(u"SELECT max(counter) FROM documents")->integer();
        ASSERT_TRUE(db->insert(u"operab", {{"counter", doc},
                                           {"vidb", vidb},
                                           {"schd", "202 11 000"},
                                           {"schk", "402 10 110"},
                                           {"kodandopk", code},
                                           {"sumop", sum}}));
    };
    const char* ndfl = "075 1 01 02010 01 1000 110";
    receipt(QDate(kYear, 3, 10), ndfl, 25);                        // on the working date
    receipt(QDate(kYear, 3, 10), ndfl, 25);                        // and one alike
    receipt(QDate(kYear, 3, 11), ndfl, 1000);                      // the day after
    receipt(QDate(kYear - 1, 12, 31), ndfl, 1000);                 // the year before
    receipt(QDate(kYear, 2, 1), ndfl, 1000, "3");                  // another budget kind
    receipt(QDate(kYear, 2, 1), "", 2);                            // no code
    receipt(QDate(kYear, 2, 1), "075 1 17 05040 04 0000 180", 6);  // receipts only

    const auto d8 = build(kIncomePlan, "8", 1, QDate(kYear, 3, 10));
    ASSERT_TRUE(d8);
    EXPECT_EQ(goldenDiff("budget/planreports/income_register_extended.txt",
                         "== D 8 on 2030-03-10 " + d8->templateName.toUtf8() + "\n" +
                             listing(d8->tables[0])),
              "");
    const ReportTable& t = d8->tables[0];
    ASSERT_FALSE(t.rows.empty());
    EXPECT_EQ(t.rows.front()[0].text(), "ДОХОДЫ БЮДЖЕТА, ВСЕГО");
    // Receipts: 25 twice, 2 without a code and 6 of a code with no plan.
    EXPECT_EQ(t.rows.front()[12].money().toString(), "58.00");
    const auto* tax = line(t, 0, "НАЛОГОВЫЕ ДОХОДЫ");
    const auto* nontax = line(t, 0, "НЕНАЛОГОВЫЕ ДОХОДЫ");
    ASSERT_TRUE(tax && nontax);
    // 1000 + 200 + 50 of the income tax less the 11 after the date, 3 of subgroup 05.
    EXPECT_EQ((*tax)[11].money().toString(), "1242.00");
    EXPECT_EQ((*nontax)[11].money().toString(), "9.00");  // 13 and 17: 4 and 5
    // The third plan year lowered by its own amendment after the date.
    const auto* group2 = line(t, 0, "БЕЗВОЗМЕЗДНЫЕ ПОСТУПЛЕНИЯ");
    ASSERT_TRUE(group2);
    EXPECT_EQ((*group2)[16].money().toString(), "64.00");

    const auto rows = officeRows(*d8, kIncomePlan, "8");
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the register: " << skipped.toStdString();
    }
    QStringList seen;
    for (const QStringList& r : rows) {
        if (r.value(0) == "ДОХОДЫ БЮДЖЕТА, ВСЕГО" || r.value(0) == "НАЛОГОВЫЕ ДОХОДЫ" ||
            r.value(8) == "НДФЛ") {
            seen << r.mid(11).join("|");
        }
    }
    EXPECT_EQ(seen, (QStringList{"1,260.00|58.00|1,260.00|900.00|800.00|64.00",
                                 "1,242.00|50.00|1,242.00|900.00|800.00|",
                                 "1,189.00|50.00|1,189.00|900.00|800.00|", "50.00||50.00|||"}))
        << seen.join("\n").toStdString();
}

TEST_F(PlanIncomeSources, TheReceiptsAreReadThroughIndexesAndScanNoTable) {
    PlanReportScope s = scope();
    s.kind = kIncomePlan;
    const RowCondition q = incomeReceiptsQuery(s);
    const QString plan = queryPlan(*db, q.sql, q.args).join(QLatin1Char('\n'));
    // Either the documents of the organisations by date with their postings, or the postings
    // of the debit account with their documents; never a whole table.
    EXPECT_TRUE(plan.contains("documents_org_date") || plan.contains("operab_schd"))
        << plan.toStdString();
    EXPECT_FALSE(plan.contains("SCAN")) << plan.toStdString();
}

TEST_F(PlanIncomeSources, TheSourcesScheduleReadBackByAnotherProgram) {
    const auto result = build(kSourcesPlan, "1");
    ASSERT_TRUE(result);
    const auto rows = officeRows(*result, kSourcesPlan, "1");
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the schedule: " << skipped.toStdString();
    }
    QStringList seen;
    for (const QStringList& r : rows) {
        if (r.value(0).startsWith("075") || r.value(1).startsWith("Источники финансирования") ||
            r.value(1).startsWith("Изменение остатков средств")) {
            seen << r.mid(0, 4).join("|");
        }
    }
    EXPECT_EQ(seen,
              (QStringList{
                  "|Источники финансирования дефицита бюджета - всего|-63.00|40.00",
                  "075 01 00 00 00 00 0000 000|Источники внутреннего финансирования|-63.00|40.00",
                  "075 01 05 00 00 00 0000 500|Увеличение остатков средств бюджетов|-100.00|",
                  "075 01 05 02 01 10 0000 510|Увеличение остатков|-100.00|",
                  "075 01 05 00 00 00 0000 600|Уменьшение остатков средств бюджетов|30.00|40.00",
                  "075 01 05 02 01 10 0000 610|Уменьшение прочих остатков|30.00|40.00",
                  "|Изменение остатков средств:|-63.00|40.00",
              }))
        << seen.join("\n").toStdString();
}

}  // namespace
}  // namespace vorn::test
