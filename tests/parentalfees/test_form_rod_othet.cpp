#include "parentalfees/reports/form_rod_othet.h"
#include "report_fixture.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using namespace parentalfees::reports;

TEST(FeeReportList, TheDeclarationMatchesItsListing) {
    EXPECT_EQ(goldenDiff(QStringLiteral("parentalfees/reports.txt"), reportListing().toUtf8()),
              "");
}

TEST(FeeReportList, NamesAreComparedWholeInOneForm) {
    ASSERT_TRUE(feeReport(QStringLiteral("Платёжки (на группу) Тальмир")));
    EXPECT_EQ(feeReport(QStringLiteral("Платёжки (на группу) Тальмир"))->number, 15);
    EXPECT_EQ(feeReport(QStringLiteral("Платёжки (на группу)"))->number, 14);
    EXPECT_FALSE(feeReport(QStringLiteral("Платёжки (на группу) ")));
    // "ё" written as "е" with its combining mark.
    const QString decomposed = QStringLiteral("Платёжка (на 1 человека)")
                                   .normalized(QString::NormalizationForm_D);
    ASSERT_NE(decomposed, QStringLiteral("Платёжка (на 1 человека)"));
    ASSERT_TRUE(feeReport(decomposed));
    EXPECT_EQ(feeReport(decomposed)->number, 18);
    EXPECT_EQ(workbookFile(QStringLiteral("РП_Квартальный отчёт.XLT")
                               .normalized(QString::NormalizationForm_D)),
              QStringLiteral("РП_Квартальный отчёт.xlsx"));
    EXPECT_EQ(workbookFile(QStringLiteral("РП_Квитанция_упрощённая.xlt")),
              QStringLiteral("РП_Квитанция_упрощённая.xlsx"));
}

class FormRodOthet : public ReportFixture {
protected:
    form_rod_othet make() {
        return form_rod_othet(*db, ui, oorg, vars.m_kodorg,
                              [this](const FeeReport& r, PrintValues& v) {
                                  printed.push_back({r.number, v});
                                  return bodyEnds;
                              });
    }
    form_rod_othet::Call call(long long group = 1, long long child = 1) {
        return {QDate(2024, 2, 15), kSettlementsKind, group, child};
    }
    int row(const char* name) {
        return int(feeReport(QString::fromUtf8(name))->number - 1);
    }
    std::vector<std::pair<int, PrintValues>> printed;
    bool bodyEnds = true;
};

TEST_F(FormRodOthet, FirstOpeningShowsTheDefaults) {
    auto f = make();
    f.Init(call());
    EXPECT_EQ(f.names().size(), 31);
    EXPECT_EQ(f.current(), 0);
    EXPECT_FALSE(f.mergeChildren);
    EXPECT_EQ(f.prepaymentSum().toString(), "2140.00");
    EXPECT_FALSE(f.quarterlyShown());
    EXPECT_FALSE(f.prepaymentShown());
    f.select(row("Квартальный отчёт (по выбранной группе)"));
    EXPECT_TRUE(f.quarterlyShown());
    EXPECT_FALSE(f.prepaymentShown());
    EXPECT_EQ(f.sortOrders(), QStringList({"ФИО заявителя", "ФИО ребёнка", "Процент компенсации",
                                           "Процент компенсации (с итогами)"}));
    EXPECT_EQ(f.sortOrder(), 1);
    f.select(row("Платёжки (на группу) Тальмир с учетом предоплаты"));
    EXPECT_FALSE(f.quarterlyShown());
    EXPECT_TRUE(f.prepaymentShown());
    f.select(row("Платёжки (на группу) Тальмир"));
    EXPECT_FALSE(f.prepaymentShown());
}

TEST_F(FormRodOthet, TheStoredOptionsComeBackAtTheNextOpening) {
    ASSERT_TRUE(oorg.SetParamAdmins(QString::fromUtf8(form_rod_othet::kSortOption), "3"));
    {
        auto f = make();
        f.Init(call());
        f.mergeChildren = true;
        f.setPrepaymentSum(Money::fromUnits(-100));
        EXPECT_EQ(f.prepaymentSum().toString(), "0.00") << "zero or less is 0.00 at once";
        f.Destroy();
    }
    EXPECT_EQ(form_rod_othet::storedPrepayment(Money::fromWhole(2140)), "   2140.00");
    auto f = make();
    f.Init(call());
    EXPECT_TRUE(f.mergeChildren);
    EXPECT_EQ(f.prepaymentSum().toString(), "0.00");
    f.select(row("Квартальный отчёт (все группы)"));
    EXPECT_EQ(f.sortOrder(), 3);
}

TEST_F(FormRodOthet, ThePeriodAndTheSharedValues) {
    ASSERT_TRUE(db->exec(u"INSERT INTO konfigb (c_tab, dolg, rukfio, glavfio) VALUES "
                         u"(5, ' Заведующая ', ' Орлова А.А. ', ' Синицына В.В. ')"));
    struct Case {
        QDate month;
        std::optional<QDate> end;
        QDate start, shownEnd;
    };
    const Case cases[] = {
        {{2024, 2, 15}, std::nullopt, {2024, 2, 1}, {2024, 2, 29}},
        {{2023, 2, 28}, std::nullopt, {2023, 2, 1}, {2023, 2, 28}},
        {{2024, 4, 30}, std::nullopt, {2024, 4, 1}, {2024, 4, 30}},
        // A given end is taken as it is, even one before the start.
        {{2024, 3, 15}, QDate(2025, 1, 10), {2024, 3, 1}, {2025, 1, 10}},
        {{2024, 3, 15}, QDate(2024, 2, 10), {2024, 3, 1}, {2024, 2, 10}},
    };
    for (const Case& c : cases) {
        auto f = make();
        f.Init(call());
        f.m_dDateEnd = c.month;
        f.m_dDateEndFn = c.end;
        EXPECT_TRUE(f.print());
        EXPECT_EQ(f.lastValues().dDate, c.start);
        EXPECT_EQ(f.lastValues().dDateFn, c.shownEnd);
    }
    const PrintValues& v = printed.back().second;
    EXPECT_EQ(v.cOtchetName, "Мемориальный ордер №15 (по группам)");
    EXPECT_EQ(v.cNameRuk, "Заведующая Орлова А.А.");
    EXPECT_EQ(v.cNameGlBuh, "гл.бухгалтер Синицына В.В.");
    EXPECT_TRUE(v.bEnableNull);
    EXPECT_EQ(v.group, 1);
}

TEST_F(FormRodOthet, ADatabaseWithoutOrganisationsPrintsWithEmptySignatures) {
    auto f = make();
    f.Init(call());
    f.showZeros = true;
    EXPECT_TRUE(f.print());
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].second.cNameRuk, "");
    EXPECT_EQ(printed[0].second.cNameGlBuh, "");
    EXPECT_FALSE(printed[0].second.bEnableNull);
    // The consolidation's list is what the service gives: the current organisation's code
    // alone, though no organisation is stored.
    EXPECT_EQ(printed[0].second.str_org, oorg.GetConsolidateString());
}

TEST_F(FormRodOthet, AnEmptyMonthIsAskedFor) {
    auto f = make();
    f.Init(call());
    f.m_dDateEnd.reset();
    answers.expect("Введите дату");
    EXPECT_FALSE(f.print());
    EXPECT_TRUE(f.dateFocusAsked());
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(answers.finished());
}

TEST_F(FormRodOthet, TheGuardsOfGroupAndChild) {
    struct Case {
        long long group, child;
        const char* report;
        const char* message;  // nullptr: printed
    };
    const Case cases[] = {
        {0, 1, "Списочный состав группы", "Произошла ошибка при выборе группы"},
        {0, 0, "Платёжка (на 1 человека)", "Произошла ошибка при выборе группы"},
        {1, 0, "Платёжка (на 1 человека)", "Произошла ошибка при выборе человека"},
        {1, 0, "Платёжки (на группу)", nullptr},
        {0, 0, "Мемориальный ордер №15 (по выбранной группе)", nullptr},
    };
    for (const Case& c : cases) {
        printed.clear();
        auto f = make();
        f.Init(call(c.group, c.child));
        f.select(row(c.report));
        if (c.message) {
            answers.expect(QString::fromUtf8(c.message) + "\nОбратитесь к разработчику.");
        }
        EXPECT_EQ(f.print(), !c.message) << c.report;
        EXPECT_EQ(printed.size(), c.message ? 0u : 1u) << c.report;
        EXPECT_TRUE(answers.finished()) << c.report;
    }
    // A body that stopped at its own message leaves the window open.
    bodyEnds = false;
    printed.clear();
    auto f = make();
    f.Init(call());
    EXPECT_FALSE(f.print());
    EXPECT_EQ(printed.size(), 1u);
}

TEST_F(FormRodOthet, OnlyTheSettlementsHaveReports) {
    auto f = make();
    answers.expect("Данная функция недоступна ?\nОбратитесь к разработчику.");
    f.Init({QDate(2024, 2, 15), 3, 1, 1});
    EXPECT_TRUE(f.names().isEmpty());
    EXPECT_FALSE(f.closesAtOnce());
    answers.expect("Данная функция недоступна ?");
    EXPECT_FALSE(f.print());
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(answers.finished());
    auto never = make();
    EXPECT_TRUE(never.closesAtOnce());
}

TEST_F(FormRodOthet, TheHubsArgumentsAreRead) {
    const auto c =
        form_rod_othet::Call::fromArgs({QDate(2024, 3, 15), 9, qlonglong(7), qlonglong(0)});
    EXPECT_EQ(c.date, QDate(2024, 3, 15));
    EXPECT_EQ(c.kind, 9);
    EXPECT_EQ(c.group, 7);
    EXPECT_EQ(c.child, 0);
    EXPECT_EQ(form_rod_othet::Call::fromArgs({}).kind, -1);
}

}  // namespace
}  // namespace vorn::test
