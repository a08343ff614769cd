// The statement windows' plain halves: the menu lock, the checks before a build, the fields
// and their lookups, and what each build hands to the display.

#include "ledger/form_vedoper.h"
#include "ledger_test.h"

namespace vorn::test {
namespace {

using namespace ledger;

class Vedoper : public LedgerTest {
protected:
    StatementContext context() {
        return {*db, ui::installedOne(), menu, session->oadm, session->pub};
    }
    StatementFilters filters(const char* consolidate = "5") {
        StatementFilters f;
        f.from = QDate(2024, 3, 1);
        f.to = QDate(2024, 3, 31);
        f.kinds = {QStringLiteral("1")};
        f.kindsText = QStringLiteral("\"1\"");
        f.singleKind = QStringLiteral("1");
        f.consolidate = QString::fromUtf8(consolidate);
        return f;
    }
    std::int64_t post(int org, const QDate& date, const char* schd, const char* schk, double sum,
                      const char* kspad = "", const char* kodad = "") {
        EXPECT_TRUE(db->insert(
            u"documents", {{"c_org", org}, {"datdok", date}, {"koddok", "38"}, {"numdok", "1"}}));
        const auto counter = db->lastInsertId();
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", schd},
                                           {"schk", schk},
                                           {"sumop", sum},
                                           {"kspad", kspad},
                                           {"kodad", kodad},
                                           {"vidb", "1"}}));
        return counter;
    }
    QString value(const StatementDisplay& d, const char* name) {
        for (const auto& [n, v] : d.values) {
            if (n == QString::fromUtf8(name)) {
                return v;
            }
        }
        return QStringLiteral("<none>");
    }
    std::vector<StatementDisplay> shown;
    void record(form_vedoper& f) {
        f.display = [this](const StatementDisplay& d) { shown.push_back(d); };
    }
};

TEST_F(Vedoper, TheWindowLocksTheMenuWhileItIsOpen) {
    {
        form_vedoper_dat f(context());
        f.Init();
        EXPECT_EQ(menu.get(), 1);
        f.Destroy();
        EXPECT_EQ(menu.get(), 0);
        f.Init();
    }
    // Destroyed with the window.
    EXPECT_EQ(menu.get(), 0);
}

TEST_F(Vedoper, AnEmptyListIsToldAndNothingIsBuilt) {
    form_vedoper_dat f(context());
    record(f);
    StatementFilters noKinds = filters();
    noKinds.kinds.clear();
    answers.expect("Список видов бюджета пуст");
    EXPECT_FALSE(f.cmdGo(noKinds));
    answers.expect("Список организаций пуст");
    EXPECT_FALSE(f.cmdGo(filters("")));
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(f.cmdGo(filters()));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].report.layout.name, QStringLiteral("report_vedoper_dat"));
    EXPECT_EQ(value(shown[0], "m_vedoper_zagnaim"),
              QStringLiteral("Ведомость операций за период с  01.03.2024  по  31.03.2024"));
}

TEST_F(Vedoper, TheAccountStatementWantsAnAccount) {
    form_vedoper_sch f(context());
    record(f);
    answers.expect("Выберите счет.");
    EXPECT_FALSE(f.cmdGo(filters()));
    EXPECT_TRUE(f.focusAccount);
    EXPECT_TRUE(shown.empty());
}

TEST_F(Vedoper, TheAccountFieldNamesTheAccountOrSaysItIsWrong) {
    AccountField field(*db, session->pub);
    field.txtSch = QStringLiteral("209 99 560 ");
    EXPECT_TRUE(field.valid());
    EXPECT_NE(field.lblSch, QString::fromUtf8(AccountField::kWrong));
    field.txtSch = QStringLiteral("209 00 000");
    EXPECT_FALSE(field.valid());
    EXPECT_EQ(field.lblSch, QStringLiteral("  НЕВЕРНЫЙ СЧЕТ !!!"));
}

TEST_F(Vedoper, TheLookupOpensOnTheFirstCodeBeginningWithTheField) {
    const std::vector<LookupEntry> entries{
        {"101 11 310", ""}, {"201 11 510", ""}, {"201 34 510", ""}, {"302 11 730", ""}};
    const std::pair<const char*, int> cases[] = {{"", 0},       {"   ", 0},        {"201", 1},
                                                 {" 201 3", 2}, {"302 11 730", 3}, {"999", 0}};
    for (const auto& [text, row] : cases) {
        EXPECT_EQ(lookupStart(entries, QString::fromUtf8(text)), row) << text;
    }
}

TEST_F(Vedoper, AMissingCodeStillBuildsAndTheFirstBuildStoresTheBalanceMonth) {
    ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'begin_month%'"));
    post(5, QDate(2024, 3, 2), "209 11 560", "401 10 172", 25);
    form_vedoper_sch f(context());
    record(f);
    f.sch.txtSch = QStringLiteral("209 00 000");
    EXPECT_FALSE(f.sch.valid());
    ASSERT_TRUE(f.cmdGo(filters()));
    ASSERT_EQ(shown.size(), 1u);
    const StatementDisplay& d = shown[0];
    EXPECT_EQ(d.report.layout.name, QStringLiteral("report_vedoper_sch"));
    EXPECT_EQ(value(d, "m_vedoper_zagnaim"),
              QStringLiteral("Ведомость операций по счету  209 00 000"));
    EXPECT_EQ(value(d, "m_obord"), QStringLiteral("25,00"));
    EXPECT_EQ(value(d, "m_ostnd"), QStringLiteral("0,00"));
    EXPECT_EQ(d.report.rows.size(), 6u);  // five summary rows and the posting
    EXPECT_EQ(count("SELECT count(*) FROM admin WHERE kod = 'begin_month' AND parameter = '1'"), 1);
}

TEST_F(Vedoper, AWrongBalanceMonthStopsTheBuild) {
    ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'begin_month%'"));
    session->oadm.InsertParameter("begin_month", "13");
    form_vedoper_sch f(context());
    record(f);
    f.sch.txtSch = QStringLiteral("209 99 560");
    answers.expect("Месяц начальных остатков");
    EXPECT_FALSE(f.cmdGo(filters()));
    EXPECT_TRUE(shown.empty());
}

class VedoperAn : public Vedoper {
protected:
    void SetUp() override {
        Vedoper::SetUp();
        ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", 5}, {"kod", "03"}, {"im", "Контрагенты"}}));
        const auto kind = db->lastInsertId();
        ASSERT_TRUE(db->insert(u"analb", {{"c_an", kind}, {"kodan", "0002"}, {"im", "Яблоко"}}));
        ASSERT_TRUE(db->insert(u"analb", {{"c_an", kind}, {"kodan", "0001"}, {"im", "Груша"}}));
    }
};

TEST_F(VedoperAn, LeavingTheAccountFieldTakesItsKindAndEmptiesTheItem) {
    form_vedoper_an f(context());
    f.sch.txtSch = QStringLiteral("209 99 560");
    f.txtKodan = QStringLiteral("0001");
    f.lblKodan = QStringLiteral("Груша");
    f.txtSchValid();
    EXPECT_EQ(f.txtAn, QStringLiteral("03"));
    EXPECT_EQ(f.lblAn, QStringLiteral("Контрагенты"));
    EXPECT_TRUE(f.txtKodan.isEmpty());
    EXPECT_TRUE(f.lblKodan.isEmpty());
    // The same code again still empties the item.
    f.txtKodan = QStringLiteral("0001");
    f.txtSchValid();
    EXPECT_TRUE(f.txtKodan.isEmpty());
    f.sch.txtSch = QStringLiteral("999 99 999");
    f.txtSchValid();
    EXPECT_EQ(f.sch.lblSch, QStringLiteral("  НЕВЕРНЫЙ СЧЕТ !!!"));
    EXPECT_TRUE(f.txtAn.isEmpty());
    EXPECT_TRUE(f.lblAn.isEmpty());
}

TEST_F(VedoperAn, AKindTheOrganisationLacksIsSaid) {
    ASSERT_TRUE(db->exec(u"DELETE FROM spanalb"));
    form_vedoper_an f(context());
    f.sch.txtSch = QStringLiteral("209 99 560");
    f.txtSchValid();
    EXPECT_EQ(f.txtAn, QStringLiteral("03"));
    EXPECT_EQ(f.lblAn, QStringLiteral("  НЕВЕРНАЯ АНАЛИТИКА !!!"));
}

TEST_F(VedoperAn, TheItemFieldTakesAnItemOfTheKindOrNone) {
    form_vedoper_an f(context());
    f.sch.txtSch = QStringLiteral("209 99 560");
    f.txtSchValid();
    EXPECT_TRUE(f.txtKodanValid());
    EXPECT_EQ(f.lblKodan, QStringLiteral("Все коды аналитики."));
    f.txtKodan = QStringLiteral(" 0002 ");
    EXPECT_TRUE(f.txtKodanValid());
    EXPECT_EQ(f.lblKodan, QStringLiteral("Яблоко"));
    f.txtKodan = QStringLiteral("0009");
    answers.expect("Код введен неверно.\nнажмите F1 для выбора из справочника");
    EXPECT_FALSE(f.txtKodanValid());
    // The lookup lists the kind's items by name.
    const auto items = f.items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].code, QStringLiteral("0001"));
    f.takeItem(items[1]);
    EXPECT_EQ(f.txtKodan, QStringLiteral("0002"));
    EXPECT_EQ(f.lblKodan, QStringLiteral("Яблоко"));
}

TEST_F(VedoperAn, TheConsolidationDoesNotWidenTheStatement) {
    post(5, QDate(2024, 3, 2), "209 99 560", "401 10 172", 10, "03", "0001");
    post(6, QDate(2024, 3, 2), "209 99 560", "401 10 172", 90, "03", "0001");
    form_vedoper_an f(context());
    record(f);
    f.sch.txtSch = QStringLiteral("209 99 560");
    f.txtSchValid();
    f.collapsed = true;
    ASSERT_TRUE(f.cmdGo(filters("5,6")));
    ASSERT_EQ(shown.size(), 1u);
    const StatementDisplay& d = shown[0];
    EXPECT_EQ(d.report.layout.name, QStringLiteral("report_vedoper_an2"));
    EXPECT_EQ(value(d, "m_vedoper_zagnaim"),
              QStringLiteral("Аналитическая справка по счету   1 209 99 560"));
    EXPECT_EQ(value(d, "m_vedoper_caption"), f.sch.lblSch.trimmed());
    EXPECT_EQ(value(d, "m_vedoper_period"), QStringLiteral("за период с: 01.03.24 по: 31.03.24"));
    EXPECT_EQ(d.paneColumns, 2);
    ASSERT_EQ(d.report.rows.size(), 2u);
    EXPECT_EQ(d.report.rows[0].cells[1], QStringLiteral("Груша"));
    EXPECT_EQ(d.report.rows[1].cells.last(), QStringLiteral("0,00"));
    EXPECT_EQ(d.report.rows[1].cells[7], QStringLiteral("10,00"));  // ostkd of the total
    EXPECT_TRUE(f.focusAccount);
}

TEST_F(VedoperAn, TheOrganisationAtWorkIsTheOneOfTheBuild) {
    post(5, QDate(2024, 3, 2), "209 99 560", "401 10 172", 10, "03", "0001");
    post(6, QDate(2024, 3, 2), "209 99 560", "401 10 172", 90, "03", "0001");
    form_vedoper_an f(context());
    record(f);
    f.sch.txtSch = QStringLiteral("209 99 560");
    f.collapsed = true;
    // The head bar changed the organisation while the window stayed open.
    session->pub.m_kodorg = 6;
    ASSERT_TRUE(f.cmdGo(filters("5,6")));
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].report.rows.size(), 2u);
    EXPECT_EQ(shown[0].report.rows[1].cells[7], QStringLiteral("90,00"));
}

}  // namespace
}  // namespace vorn::test
