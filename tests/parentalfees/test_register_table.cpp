#include "parentalfees/hub/register_table.h"

#include "shell/shell_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

RegisterStart normal() {
    RegisterStart s;
    s.workDate = QDate(2024, 3, 15);
    return s;
}

// Every register as the window starts it from the menu, then the variants that its
// arguments and the payment-form parameter make.
TEST(RegisterTable, TheListingOfTheRegisters) {
    QString listing;
    for (int n : registerNumbers()) {
        listing += registerListing(*registerDefinition(n, normal())) + u'\n';
    }
    struct Variant {
        const char* title;
        int number;
        RegisterStart start;
    };
    RegisterStart picker = normal();
    picker.picker = true;
    RegisterStart pickerOfGroup = picker;
    pickerOfGroup.par1 = 12;
    RegisterStart secondForm = normal();
    secondForm.formaOplaty = QStringLiteral("1");
    RegisterStart ofGroup = normal();
    ofGroup.par1 = 12;
    RegisterStart ofChild = ofGroup;
    ofChild.par2 = 7;
    const Variant variants[] = {
        {"register 1 as a picker", 1, picker},
        {"register 1 as a picker of a group", 1, pickerOfGroup},
        {"register 8 with \"РодПлатаФормаОплаты\" 1", 8, secondForm},
        {"register 40 of a group", 40, ofGroup},
        {"register 40 of a child, the group given too", 40, ofChild},
    };
    for (const auto& v : variants) {
        listing += QStringLiteral("--- ") + QString::fromUtf8(v.title) + u'\n' +
                   registerListing(*registerDefinition(v.number, v.start)) + u'\n';
    }
    EXPECT_EQ(test::goldenDiff(QStringLiteral("parentalfees/registers.txt"), listing.toUtf8()), "");
}

TEST(RegisterTable, NumbersOutsideTheTableHaveNoDefinition) {
    for (int n : {0, 13, 39, 41, -1}) {
        EXPECT_FALSE(registerDefinition(n, normal())) << n;
    }
}

TEST(RegisterTable, TheCaptionsNameTheMonthOfTheWorkingDate) {
    RegisterStart s = normal();
    s.workDate = QDate(2024, 12, 31);
    EXPECT_EQ(registerDefinition(6, s)->caption, "Табель посещаемости за декабрь :");
    s.workDate = QDate(2025, 1, 1);
    EXPECT_EQ(registerDefinition(7, s)->caption, "Начисления за январь :");
    EXPECT_EQ(registerDefinition(8, s)->caption, "Выплаты за январь :");
    EXPECT_EQ(registerDefinition(12, s)->caption, "Корректировки за январь :");
}

TEST(RegisterTable, TheTextOfAPaymentKindIsPaddedToThirtyCharacters) {
    struct Case {
        QVariant code;
        const char* text;
    } cases[] = {
        {QStringLiteral("в"), "Возврат родительской платы"},
        {QStringLiteral("с"), "Списание по бюджету"},
        {QStringLiteral("б"), "Из системы клиент-банк"},
        {QStringLiteral(""), ""},
        {QStringLiteral("x"), ""},
        {QVariant(3), ""},
        {QVariant(), ""},
    };
    for (const auto& c : cases) {
        const QString t = rp_viplata_tip(c.code);
        EXPECT_EQ(t.size(), 30) << c.code.toString().toStdString();
        EXPECT_EQ(t.trimmed(), QString::fromUtf8(c.text));
    }
}

TEST(RegisterTable, TheChooserHasTheTwelveRegisters) {
    ASSERT_EQ(chooserEntries().size(), 12);
    EXPECT_EQ(chooserEntries()[0], "  1 Личные карточки детей:");
    EXPECT_EQ(chooserEntries()[8], "  9 Расчёты по родительской плате:");
    EXPECT_EQ(chooserEntries()[9], "10 История переводов детей:");
    EXPECT_EQ(chooserEntries()[11], "12 Корректировки начислений:");
}

// Every query and guard of the table runs on the catalog's tables, whatever its values.
class RegisterQueries : public test::ShellFixture {};

TEST_F(RegisterQueries, EveryQueryAndGuardRunsOnTheCatalog) {
    auto runs = [this](const Statement& s, const QString& what) {
        if (s.isEmpty()) {
            return;
        }
        db::Args args;
        for (const auto& a : s.args) {
            args.push_back(a.kind == Arg::Kind::Constant ? db::Value(a.value.toString())
                                                         : db::Value(1));
        }
        EXPECT_TRUE(db->query(QStringLiteral("SELECT ") + s.sql, args)) << what.toStdString();
    };
    auto panel = [&](const PanelDefinition& p, const QString& what) {
        runs(p.m_cTableSelect, what + " select");
        runs(p.m_cTableDeletIF.query, what + " guard");
        for (const auto* d : {&p.m_cTableDelet, &p.m_cTableDelet1}) {
            if (!d->isEmpty() && !d->ownRoutine) {
                db::Transaction t(*db);
                EXPECT_TRUE(db->exec(QStringLiteral("DELETE FROM ") + d->table +
                                         QStringLiteral(" WHERE ") + d->where.sql,
                                     db::Args(d->where.args.size(), db::Value(1))))
                    << what.toStdString();
            }
        }
    };
    RegisterStart picker = normal();
    picker.picker = true;
    picker.par1 = 3;
    for (int n : registerNumbers()) {
        const auto r = registerDefinition(n, normal());
        const QString what = QStringLiteral("register %1").arg(n);
        panel(r->panel1, what + " panel 1");
        panel(r->panel2, what + " panel 2");
        for (const auto& e : r->lowerChooser) {
            panel(e.panel, what + " " + e.text);
        }
    }
    panel(registerDefinition(1, picker)->panel1, "register 1 as a picker");
    EXPECT_TRUE(errors.empty());
}

}  // namespace
