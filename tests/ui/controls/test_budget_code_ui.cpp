#include "ui/controls/budget_code_ui.h"

#include "shell/services/org_requisites.h"
#include "shell/shell_fixture.h"
#include "ui/controls/control_palette_ui.h"

#include <QTest>

using namespace vorn;
using namespace vorn::controls;
using shell::XValue;

namespace {

class FakeLookup : public CodeLookup {
public:
    std::optional<QString> choose(const LookupRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::vector<LookupRequest> requests;
    std::optional<QString> answer;
};

// The organisation 5 with its head code, a section and target articles of 2024 and two
// subdivisions, one with classification codes and one without.
class BudgetCodeEntry : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO konfigb (c_tab, glava) VALUES (5, '075');
            INSERT INTO tsp1n (razdel, im, fl_itog, fl_year) VALUES
                ('0100', 'Общегосударственные вопросы', 1, 2024),
                ('0104', 'Функционирование правительства', 0, 2024);
            INSERT INTO tsp12 (cstat, im, fl_itog, fl_year) VALUES
                ('0110020590', 'Обеспечение деятельности', 0, 2024);
            INSERT INTO tsp13 (vrash, im, fl_itog, fl_year) VALUES ('244', 'Закупка', 0, 2024);
            INSERT INTO tsp14 (stat, im, fl_itog, fl_year) VALUES ('226', 'Услуги', 0, 2024);
            INSERT INTO sprpodrb (c_org, fl_year, kod, org, cPPP, cstat, vrash) VALUES
                (5, 2024, '0104000001', 'Аппарат', '812', '0110020590', '244'),
                (5, 2024, '0709000000', 'Без кодов', '', '', '');
        )"));
        ASSERT_TRUE(org.FillValues());
        window.resize(700, 120);
    }

    m_kod_bk* make() {
        auto* kbk = new m_kod_bk(context, &window);
        kbk->setGeometry(5, 5, 690, 70);
        kbk->m_event = [this](const QString& name, const XValue& value) {
            events << name + "=" + (value.isText() ? value.text() : QStringLiteral("-"));
            return true;
        };
        return kbk;
    }

    FakeLookup lookup;
    shell::OrgRequisites org{*db, vars, admParameters, date, ui};
    PickerContext context{*db, vars, admParameters, lookup, org, ui};
    QWidget window;
    QStringList events;
};

TEST_F(BudgetCodeEntry, EveryTypeGivesBackTheCodeInItsOwnWidth) {
    const QString income = "18210102010011000110";
    const QString source = "07501050201100000510";
    const struct {
        int s;
        XValue type;
        QString set;
        QString got;
    } cases[] = {
        {7, "10", "0750104", "07501040000000000000"},
        {10, "10", "0750104", "07501040000000000000000"},
        {10, "10", "075 0104 0110020590 244 226", "07501040110020590244226"},
        {7, "10", "075 0104 0110020 244 226 999", "07501040110020244226"},
        {7, "20", income, income},
        {10, "20", income, income},
        {7, "31", source, source},
        {10, "32", source, source},
        {10, "32", source + "999", source},
        {7, "", income, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.s) + " " + c.type.text().toStdString() + " " +
                     c.set.toStdString());
        vars.m_size_cstat = c.s;
        m_kod_bk* kbk = make();
        kbk->m_set_tip_kbk(c.type);
        ASSERT_TRUE(kbk->m_set_kbk({c.set}));
        EXPECT_EQ(kbk->m_get_kbk(), c.got);
        EXPECT_EQ(kbk->m_get_kbk(2), c.got);  // every mode gives the same
        EXPECT_EQ(events.last(), "Обновился КБК=" + normaliseKbk(c.set, c.s));
        delete kbk;
        events.clear();
    }
}

TEST_F(BudgetCodeEntry, EmptyPartsJoinAsTheHeadCodeAndZeros) {
    vars.m_size_cstat = 10;
    m_kod_bk* kbk = make();
    EXPECT_EQ(kbk->m_PPP->text(), "075");  // the head code at start-up
    EXPECT_EQ(kbk->m_get_tip_kbk().text(), "10");
    kbk->m_PPP->clear();
    EXPECT_EQ(kbk->m_get_kbk(), "07500000000000000000000");
    kbk->m_C_Stat->setText("0110");  // a short part is joined as it is
    EXPECT_EQ(kbk->m_get_kbk(), "07500000110000000");
}

TEST_F(BudgetCodeEntry, AnUnusableArgumentListChangesNothing) {
    vars.m_size_cstat = 7;
    m_kod_bk* kbk = make();
    ASSERT_TRUE(kbk->m_set_kbk({"07501040110020244226"}));
    events.clear();
    const XValue none;
    for (const std::vector<XValue>& args :
         std::vector<std::vector<XValue>>{{""}, {5}, {"075", "0104", "1"}, {"1", "2", "3", "4"}}) {
        EXPECT_FALSE(kbk->m_set_kbk(args));
    }
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(kbk->m_get_kbk(), "07501040110020244226");
    ASSERT_TRUE(kbk->m_set_kbk({"812", none}));
    EXPECT_EQ(kbk->m_get_kbk(), "81200000000000000000");
}

TEST_F(BudgetCodeEntry, TheTypeAndItsEvents) {
    // The start-up chooses the expenditure type and tells a hook given with the control.
    QStringList atStart;
    m_kod_bk early(context, &window, [&](const QString& name, const XValue& value) {
        atStart << name + "=" + (value.isText() ? value.text() : QStringLiteral("-"));
        return true;
    });
    EXPECT_EQ(atStart, (QStringList{"Обновился Тип КБК=10", "Обновился КБК=-"}));

    m_kod_bk* kbk = make();
    EXPECT_TRUE(kbk->m_set_tip_kbk("10 - расходы"));
    EXPECT_EQ(events, (QStringList{"Обновился Тип КБК=10", "Обновился КБК=-"}));
    events.clear();
    EXPECT_FALSE(kbk->m_set_tip_kbk(5));
    EXPECT_EQ(kbk->m_get_tip_kbk().text(), "10");
    EXPECT_EQ(events, (QStringList{"Обновился Тип КБК=10", "Обновился КБК=-"}));
    EXPECT_TRUE(kbk->m_set_tip_kbk(4));
    EXPECT_EQ(kbk->m_get_tip_kbk().text(), "32");
    EXPECT_TRUE(kbk->m_KBK_I->isVisibleTo(&window));
    EXPECT_FALSE(kbk->m_Razdel->isVisibleTo(&window));
    EXPECT_FALSE(kbk->m_set_tip_kbk("1"));
    EXPECT_EQ(kbk->m_get_tip_kbk().text(), "  ");
    EXPECT_EQ(kbk->m_get_tip_kbk("N").number(), 1);
    EXPECT_EQ(kbk->m_get_kbk(), "");
    EXPECT_TRUE(kbk->m_Not_KBK_L->isVisibleTo(&window));
}

TEST_F(BudgetCodeEntry, SwitchingTheTypeKeepsTheTypedParts) {
    vars.m_size_cstat = 10;
    m_kod_bk* kbk = make();
    ASSERT_TRUE(kbk->m_set_kbk({"075", "0104", "0110020590", "244", "226"}));
    kbk->m_set_tip_kbk("20");
    EXPECT_EQ(kbk->m_get_kbk().size(), 20);
    kbk->m_set_tip_kbk("10");
    EXPECT_EQ(kbk->m_get_kbk(), "07501040110020590244226");
}

TEST_F(BudgetCodeEntry, ASubdivisionFillsThePartsItHas) {
    vars.m_size_cstat = 10;
    m_kod_bk* kbk = make();
    ASSERT_TRUE(kbk->m_set_kbk({"075 0100 0000000000 111 226"}));
    events.clear();
    EXPECT_TRUE(kbk->m_set_podrazdel("0104000001"));
    EXPECT_EQ(kbk->m_get_kbk(), "81201040110020590244226");  // the article stays
    EXPECT_EQ(kbk->m_get_podrazdel(), "0104000001");
    EXPECT_EQ(events.filter("подразделение"), (QStringList{"Обновилось подразделение=0104000001",
                                                           "Обновилось подразделение=0104000001"}));
    // Without codes of its own the subdivision still gives its section.
    EXPECT_TRUE(kbk->m_set_podrazdel("0709"));
    EXPECT_EQ(kbk->m_get_kbk(), "81207090110020590244226");
    EXPECT_EQ(kbk->m_get_podrazdel(), "0709000000");

    events.clear();
    EXPECT_FALSE(kbk->m_set_podrazdel(709));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(BudgetCodeEntry, APartIsCutToTheArticlesWidthWhileTyping) {
    vars.m_size_cstat = 7;
    m_kod_bk* kbk = make();
    window.show();
    QTest::keyClicks(kbk->m_C_Stat, "0110020590");
    EXPECT_EQ(kbk->m_C_Stat->text(), "0110020");
    EXPECT_EQ(kbk->m_C_Stat->back(), kPartComplete);
    // F1 opens the list of the marked rows, F2 of all of them.
    QTest::keyClick(kbk->m_C_Stat, Qt::Key_F1);
    QTest::keyClick(kbk->m_C_Stat, Qt::Key_F2);
    ASSERT_EQ(lookup.requests.size(), 2u);
    EXPECT_EQ(lookup.requests[0].book.save_table, "tsp12");
    EXPECT_EQ(lookup.requests[0].code, "0110020");
    ASSERT_TRUE(db->exec(u"ALTER TABLE tsp12 ADD COLUMN fl_user INTEGER NOT NULL DEFAULT 0"));
    kbk->openList(KbkPart::TargetArticle);
    kbk->openList(KbkPart::TargetArticle, true);
    EXPECT_EQ(lookup.requests[2].book.save_where.sql, "fl_user <> 0");
    EXPECT_TRUE(lookup.requests[3].book.save_where.isEmpty());
    kbk->m_Vid_R->clear();
    QTest::keyClicks(kbk->m_Vid_R, "24");
    EXPECT_EQ(kbk->m_Vid_R->back(), kPartIncomplete);
    EXPECT_EQ(kbk->m_Vid_R->palette().color(QPalette::Base), toColor(kPartIncomplete));
}

TEST_F(BudgetCodeEntry, MessagesComeOnlyAfterTheSectionList) {
    test::ScriptedAnswers answers;
    vars.m_size_cstat = 10;
    m_kod_bk* kbk = make();
    const std::vector<XValue> wrongSection{"075 0999 0110020590 244 226"};
    ASSERT_TRUE(kbk->m_set_kbk(wrongSection));
    EXPECT_TRUE(answers.shown().empty());
    EXPECT_EQ(kbk->m_Razdel->back(), kPartWrong);

    kbk->openList(KbkPart::Section);
    ASSERT_EQ(lookup.requests.size(), 1u);
    EXPECT_EQ(lookup.requests[0].book.save_table, "tsp1n");
    EXPECT_EQ(lookup.requests[0].code, "0999");
    answers.expect("Раздел введен неверно.\rнажмите F1 или F2 для выбора из справочника");
    ASSERT_TRUE(kbk->m_set_kbk(wrongSection));
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].caption, " Ошибка");

    lookup.answer = "244";
    kbk->openList(KbkPart::ExpenseKind);
    EXPECT_EQ(kbk->m_Vid_R->text(), "244");
    ASSERT_TRUE(kbk->m_set_kbk(wrongSection));
    EXPECT_EQ(answers.shown().size(), 1u);
}

}  // namespace
