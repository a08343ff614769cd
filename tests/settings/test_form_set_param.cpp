/*
 * Checks the settings dialog's logic without a window: a form is built from a request, driven by
 * the calls a user's actions would cause, and closed by Destroy. What it kept is read straight
 * from the admin table. Building the form already loads its groups and may create keys, so some
 * tests delete keys first. Both fixtures start with organisation 3, and that number ends the keys
 * kept per organisation, as in set_par3_kodxr3. Blocks inside one test share the session and
 * database, so a later block can depend on what an earlier one stored.
 */
#include "settings/form_set_param.h"
#include "settings_test.h"

#include "shell/services/session.h"

namespace vorn::settings {
namespace {

using F = ParamField;
using test::SettingsTest;

// Adds accounts of three different kinds to the base fixture's chart, because the account decides
// which other fields of a group can be used. The helpers read the admin table directly and so
// bypass any state the form holds.
class SetParam : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        session->pub.m_kodorg = 3;
        // An expense account with an analytic kind and an income extra code, one whose kind
        // is "00", and a treasury one: the rules read them from the working year's chart.
        for (int year : {2021, 2022, 2024}) {
            // The last argument, kept in andop_def, is what the income picker depends on: "Д"
            // enables it and "Р" does not, as WriteOffGroups shows.
            chart(year, "401 20 273", "02", "Д");
            chart(year, "401 20 274", "00", "Р");
            chart(year, "401 20 241", "03", "Р");
        }
    }

    // Replaces the account's row for one year, so it works whether or not the chart already has
    // the account, and repeated calls leave a single row.
    void chart(int year, const char* sch, const char* an, const char* andopDef) {
        db->exec(u"DELETE FROM schetab WHERE fl_year = ? AND sch = ?",
                 {year, QString::fromLatin1(sch)});
        // A failed ASSERT leaves this helper but not the function that called it, which would run
        // on without the account.
        ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", year},
                                            {"sch", QString::fromLatin1(sch)},
                                            {"imsch", QStringLiteral("счет")},
                                            {"an", QString::fromLatin1(an)},
                                            {"andop_def", QString::fromUtf8(andopDef)},
                                            {"is_k", true},
                                            {"is_b", true},
                                            {"is_a", true}}));
    }

    // The second argument is the flag that changes what a variant shows: variant 1 shows the KOSGU
    // with true and hides it with false. Left out, it is an empty value.
    SetParamRequest request(int variant, shell::XValue dop1 = {}) {
        SetParamRequest r;
        r.lVar = variant;
        r.lDopPar1 = dop1;
        return r;
    }

    // Every key of the dialog's variants as the store holds it, sorted.
    QByteArray keyListing() {
        // The backslash makes each underscore literal; unescaped, LIKE would take it for any one
        // character. Keys are trimmed but values are not, so stray blanks in a value show up in
        // the comparison.
        QByteArray out;
        auto rows = db->query(
            u"SELECT kod, parameter FROM admin WHERE kod LIKE 'set\\_par%' "
            u"ESCAPE '\\' OR kod LIKE 'par\\_kass%' ESCAPE '\\' ORDER BY kod");
        for (std::size_t i = 0; rows && i < rows->size(); ++i) {
            out += (*rows)[i][0].text().trimmed().toUtf8() + " = \"" +
                   (*rows)[i][1].text().toUtf8() + "\"\n";
        }
        return out;
    }

    QString stored(const QString& key) {
        auto v = db->scalar(u"SELECT parameter FROM admin WHERE trim(kod) = ?", {key});
        return v ? v->text() : QStringLiteral("<none>");
    }
};

// Opens variant 9 alone and expects keys of other groups as well, such as those of group 7:
// loading is not limited to the shown group.
TEST_F(SetParam, TheFirstOpeningCreatesEveryGroupsDefaults) {
    for (int year : {2021, 2022}) {
        SCOPED_TRACE(year);
        db->exec(u"DELETE FROM admin WHERE kod LIKE 'set\\_par%' ESCAPE '\\'");
        session->pub.m_year = year;
        form_set_param form(*session, request(9));
        form.Destroy();
        const QByteArray listing = keyListing();
        EXPECT_EQ(
            test::goldenDiff(QStringLiteral("settings/set_param_keys_%1.txt").arg(year), listing),
            "");
        // Group 4 makes its keys for the budget kinds and personal accounts named in the request.
        // This request names none, so no such key may appear.
        EXPECT_FALSE(listing.contains("set_par4_"));
        EXPECT_EQ(listing.contains("kvr_per"), year >= 2022);
        EXPECT_TRUE(listing.contains("set_par7_chksel = \"0\""));
    }
}

TEST_F(SetParam, OpeningTakesVariantCaptionsAndPlace) {
    struct Case {
        int var;
        shell::XValue caption;
        shell::XValue heading;
        int shownVar;
        const char* shownCaption;
        const char* shownHeading;
    };
    // Variant 0 is shown as 1. An absent caption, an empty string and a number where text is
    // expected give the default texts, while variant 8's own texts are taken as they come.
    const Case cases[] = {
        {0, {}, {}, 1, "  Настройка параметров", "Настройка:"},
        {8, QStringLiteral("Внутреннее перемещение ОС"),
         QStringLiteral("Выберите параметры операции:"), 8, "Внутреннее перемещение ОС",
         "Выберите параметры операции:"},
        {3, QString(), 5, 3, "  Настройка параметров", "Настройка:"},
    };
    for (const Case& c : cases) {
        SetParamRequest r = request(c.var);
        r.lCaptionForm = c.caption;
        r.lCaptionLabel = c.heading;
        form_set_param form(*session, r);
        EXPECT_EQ(form.variant(), c.shownVar);
        EXPECT_EQ(form.caption(), QString::fromUtf8(c.shownCaption));
        EXPECT_EQ(form.heading(), QString::fromUtf8(c.shownHeading));
    }

    // The pointer's position plus the offsets, pulled inside the main window 7 pixels from the
    // right and 26 from the bottom; a top of 0 keeps the designed place.
    SetParamRequest r = request(1);
    // lTop is added to the pointer's y and lLeft to its x: the first check gives 100 - 20 = 80 and
    // 100 + 10 = 110.
    r.lTop = 10;
    r.lLeft = -20;
    form_set_param form(*session, r);
    const QSize dialog(400, 300), main(1000, 800);
    EXPECT_EQ(form.place({100, 100}, dialog, main), QPoint(80, 110));
    // The wanted corner is 880, 710, too far right and down for a dialog of 400 by 300, so it is
    // pulled back to 593, 474.
    EXPECT_EQ(form.place({900, 700}, dialog, main), QPoint(1000 - 400 - 7, 800 - 300 - 26));
    EXPECT_EQ(form.place({10, -10}, dialog, main), std::nullopt);
    // The sums are -15 and -40, both raised to 0. A top that becomes 0 this way is still a
    // position, unlike the -10 + 10 above, so the test for 0 has to use the sum before it is
    // limited.
    EXPECT_EQ(form.place({5, -50}, dialog, main), QPoint(0, 0));
}

// Storing does not depend on confirm: Destroy stores the shown group either way, and confirm
// decides what m_return_value gives. The box differs between the passes, so the second "0" cannot
// be left over from the first.
TEST_F(SetParam, EscapeKeepsTheShownGroupAsOkDoesAndOnlyTheResultDiffers) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        form_set_param form(*session, request(7));
        form.setCheck(F::OnlyMarked, ok);
        form.setAccount(QStringLiteral("401 20 273"));
        if (ok) {
            form.confirm();
        }
        form.Destroy();
        EXPECT_EQ(form.m_return_value(), ok);
        EXPECT_EQ(stored(QStringLiteral("set_par7_chksel")), ok ? "1" : "0");
        EXPECT_EQ(stored(QStringLiteral("set_par7_schkor")), "401 20 273");
    }
    // A hidden group stores nothing.
    form_set_param form(*session, request(3));
    EXPECT_EQ(form.group(7).value(F::Account), "401 20 273");
    form.Destroy();
    EXPECT_EQ(stored(QStringLiteral("set_par7_schkor")), "401 20 273");
}

// Follows two chains in group 3: the place governs the person, and the account's kind governs the
// item. A changed place or kind clears the dependent code, and the same one given again leaves it.
TEST_F(SetParam, PlaceAndPersonAndAccountWithItem) {
    form_set_param form(*session, request(3));
    auto& g = form.shown();
    // No place: the person waits for one.
    EXPECT_FALSE(g.at(F::Person).enabled);
    // Blanks around a code are dropped, so the "01" given later counts as the same place.
    form.setPlace(QStringLiteral(" 01 "));
    EXPECT_TRUE(g.at(F::Person).enabled);
    form.setPerson(QStringLiteral("007"));
    form.setPlace(QStringLiteral("01"));
    EXPECT_EQ(g.value(F::Person), "007") << "the same place keeps the person";
    form.setPlace(QStringLiteral("02"));
    EXPECT_EQ(g.value(F::Person), "") << "another place clears the person";

    // The account's kind gives the item; another kind clears it; an account not in the chart
    // disables the item and leaves kind and item as they were; kind "00" has no items.
    form.setAccount(QStringLiteral("401 20 273"));
    EXPECT_EQ(g.itemKind, "02");
    EXPECT_TRUE(g.at(F::Item).enabled);
    form.setItem(QStringLiteral(" 15 "));
    // itemKind stays "02" here, which is what lets the next choice of 401 20 273 recognise its own
    // kind and keep item 15.
    form.setAccount(QStringLiteral("999 99 999"));
    EXPECT_FALSE(g.at(F::Item).enabled);
    EXPECT_EQ(g.itemKind, "02");
    EXPECT_EQ(g.value(F::Item), "15");
    form.setAccount(QStringLiteral("401 20 273"));
    EXPECT_EQ(g.value(F::Item), "15") << "the same kind keeps the item";
    // This account is in the chart, unlike 999 99 999, so its kind "00" clears the item as well as
    // disabling it.
    form.setAccount(QStringLiteral("401 20 274"));
    EXPECT_FALSE(g.at(F::Item).enabled);
    EXPECT_EQ(g.value(F::Item), "");
    form.setAccount(QStringLiteral("401 20 273"));
    form.setItem(QStringLiteral("16"));
    form.setCheck(F::Retam, true);
    form.Destroy();
    // The place, person and item keys end in the organisation's 3. The keys of the account and the
    // box have no such ending here, though in group 11 the box's key does.
    EXPECT_EQ(stored(QStringLiteral("set_par3_kodxr3")), "02");
    EXPECT_EQ(stored(QStringLiteral("set_par3_kodmol3")), "");
    EXPECT_EQ(stored(QStringLiteral("set_par3_schkor")), "401 20 273");
    EXPECT_EQ(stored(QStringLiteral("set_par3_schan3")), "16");
    EXPECT_EQ(stored(QStringLiteral("set_par3_retam")), "1");
}

// Both organisations store through variant 11 before either is read back, so that the first is
// loaded with whatever the second left in the shared keys.
TEST_F(SetParam, ScopedKeysBelongToTheOrganisationSharedOnesToAll) {
    struct Org {
        int code;
        const char* place;
        const char* person;
        const char* item;
    };
    const Org orgs[] = {{3, "01", "11", "21"}, {4, "02", "12", "22"}};
    for (const Org& o : orgs) {
        session->pub.m_kodorg = o.code;
        form_set_param form(*session, request(11));
        // The box comes first because it enables the place and person. The place comes before the
        // person because a change of place clears the person.
        form.setCheck(F::Retam, true);
        form.setPlace(QString::fromLatin1(o.place));
        form.setPerson(QString::fromLatin1(o.person));
        form.setAccount(QStringLiteral("401 20 273"));
        form.setItem(QString::fromLatin1(o.item));
        if (o.code == 4) {
            form.setAccount(QStringLiteral("401 20 241"));
        }
        form.Destroy();
    }
    for (const Org& o : orgs) {
        SCOPED_TRACE(o.code);
        session->pub.m_kodorg = o.code;
        form_set_param form(*session, request(11));
        const auto& g = form.shown();
        EXPECT_EQ(g.value(F::Place), o.place);
        EXPECT_EQ(g.value(F::Person), o.person);
        EXPECT_EQ(g.value(F::Retam), "1");
        // The account is shared: the second organisation's choice is both's.
        EXPECT_EQ(g.value(F::Account), "401 20 241");
        // Organisation 3 stored item 21 under kind 02, while the shared account now has kind 03.
        // Loading takes the item as stored; it is choosing an account in the form that cleared
        // item 22 for organisation 4.
        EXPECT_EQ(g.value(F::Item), o.code == 3 ? "21" : "") << "item under another kind";
    }
}

TEST_F(SetParam, WriteOffGroups) {
    session->pub.m_year = 2022;
    {
        // Off the balance: the off-balance account and the same-person box follow it; with the
        // same person the place and person stay disabled but keep their codes.
        form_set_param form(*session, request(1, true));
        const auto& g = form.shown();
        EXPECT_FALSE(g.at(F::OffBalanceAccount).enabled);
        EXPECT_FALSE(g.at(F::Place).enabled);
        form.clickLabel(F::SamePerson);
        EXPECT_EQ(g.value(F::SamePerson), "1") << "the label is disabled with its box";
        form.clickLabel(F::OffBalance);
        EXPECT_EQ(g.value(F::OffBalance), "1");
        EXPECT_TRUE(g.at(F::OffBalanceAccount).enabled);
        EXPECT_FALSE(g.at(F::Place).enabled) << "same person";
        form.clickLabel(F::SamePerson);
        EXPECT_TRUE(g.at(F::Place).enabled);
        // The codes are entered while the fields are enabled; checking the box again afterwards
        // shows that disabling the fields does not wipe them.
        form.setPlace(QStringLiteral("05"));
        form.setPerson(QStringLiteral("50"));
        form.setCheck(F::SamePerson, true);
        EXPECT_FALSE(g.at(F::Person).enabled);
        // An account with an income extra code enables the income picker; one without
        // disables it and the shown code is kept.
        form.setAccount(QStringLiteral("401 20 273"));
        EXPECT_TRUE(g.at(F::Income).enabled);
        form.setIncome(QStringLiteral("000 2 07 05000 10 0000 189"));
        // This account has "Р" in andop_def, so the picker goes off, yet the income code entered
        // before it stays and is stored on closing.
        form.setAccount(QStringLiteral("401 20 274"));
        EXPECT_FALSE(g.at(F::Income).enabled);
        // The expense kind of a gratuitous transfer, from 2022, where the account transfers.
        EXPECT_TRUE(g.at(F::ExpenseKind).visible);
        // The last account chosen also decides set_par1_doh_ena: its "Р" gives the "0" expected
        // below.
        form.setAccount(QStringLiteral("401 20 241"));
        EXPECT_TRUE(g.at(F::ExpenseKind).enabled);
        form.setExpenseKind(QStringLiteral(" 806 "));
        EXPECT_TRUE(g.at(F::Kosgu).visible);
        form.setKosgu(QStringLiteral(" 346 "));
        form.Destroy();
        EXPECT_EQ(form.l_p_kosgu(), "346");
        EXPECT_EQ(stored(QStringLiteral("set_par1_chkzab")), "1");
        EXPECT_EQ(stored(QStringLiteral("set_par1_chkmol")), "1");
        EXPECT_EQ(stored(QStringLiteral("set_par1_kodxr3")), "05");
        EXPECT_EQ(stored(QStringLiteral("set_par1_kodmol3")), "50");
        EXPECT_EQ(stored(QStringLiteral("set_par1_doh_ena")), "0");
        EXPECT_EQ(stored(QStringLiteral("set_par1_doh_val")), "000 2 07 05000 10 0000 189");
        EXPECT_EQ(stored(QStringLiteral("set_par1_kvr_per3")), "806");
    }
    {
        // The stored income state wins over the loaded account's; the price correction shows
        // no KOSGU and gives back an empty one; the double click clears the expense kind.
        db->exec(u"UPDATE admin SET parameter = '1' WHERE trim(kod) = 'set_par1_doh_ena'");
        // The stored account is 401 20 241, whose "Р" would give a disabled picker. The 1 written
        // by hand makes the store and the account disagree, so the check shows which of them
        // loading follows.
        SetParamRequest r = request(1, false);
        r.l_p_kosgu = QStringLiteral("349");
        form_set_param form(*session, r);
        EXPECT_TRUE(form.shown().at(F::Income).enabled);
        EXPECT_FALSE(form.shown().at(F::Kosgu).visible);
        form.clearExpenseKind();
        form.Destroy();
        EXPECT_EQ(form.l_p_kosgu(), "");
        EXPECT_EQ(stored(QStringLiteral("set_par1_kvr_per3")), "");
        EXPECT_EQ(stored(QStringLiteral("set_par1_doh_ena")), "1");
    }
    {
        // Variant 2: the posting variant is kept at once; the transfer disables the
        // off-balance box, whose state is stored unchanged.
        form_set_param form(*session, request(2));
        // The box is checked first because the transfer chosen next disables it; after that
        // neither a click on its label nor closing changes the 1.
        form.setCheck(F::OffBalance, true);
        form.setPostingVariant(2);
        EXPECT_EQ(stored(QStringLiteral("set_par2_var_prov")), "2");
        const auto& g = form.shown();
        EXPECT_FALSE(g.at(F::OffBalance).enabled);
        EXPECT_FALSE(g.at(F::OffBalanceAccount).enabled);
        form.clickLabel(F::OffBalance);
        EXPECT_EQ(g.value(F::OffBalance), "1");
        form.Destroy();
        EXPECT_EQ(stored(QStringLiteral("set_par2_chkzab")), "1");
    }
    {
        // Before 2022 there is no expense kind, and its key keeps what it holds.
        session->pub.m_year = 2021;
        form_set_param form(*session, request(2));
        EXPECT_FALSE(form.shown().at(F::ExpenseKind).visible);
        form.Destroy();
        EXPECT_EQ(stored(QStringLiteral("set_par2_kvr_per3")), "");
    }
}

// Covers fields that are switched off by a box, by the variant itself or by the request's flag,
// and what this means for the store: a disabled place is still written, a hidden off-balance
// account is not.
TEST_F(SetParam, MoveGroups) {
    {
        // Variant 11: with the box unchecked the place and person are disabled and stored all
        // the same.
        db->exec(u"DELETE FROM admin WHERE kod LIKE 'set\\_par%' ESCAPE '\\'");
        form_set_param first(*session, request(11));
        first.setCheck(F::Retam, true);
        first.setPlace(QStringLiteral("07"));
        first.setPerson(QStringLiteral("70"));
        first.setCheck(F::Retam, false);
        EXPECT_FALSE(first.shown().at(F::Place).enabled);
        EXPECT_FALSE(first.shown().at(F::Person).enabled);
        first.Destroy();
        EXPECT_EQ(stored(QStringLiteral("set_par11_kodxr3")), "07");
        EXPECT_EQ(stored(QStringLiteral("set_par11_retam3")), "0");
    }
    {
        // Variant 12: the account stays disabled; a choice of several kinds keeps the key.
        form_set_param form(*session, request(12));
        EXPECT_FALSE(form.shown().at(F::Account).enabled);
        form.setAccount(QStringLiteral("401 20 273"));
        // The second argument says whether one single kind was chosen. With true the "2" is taken;
        // with false the text stands for several kinds and the key stays "2".
        form.setBudgetKind(QStringLiteral("2"), true);
        form.setBudgetKind(QStringLiteral("все"), false);
        form.Destroy();
        EXPECT_EQ(stored(QStringLiteral("set_par12_vidb3")), "2");
        EXPECT_EQ(stored(QStringLiteral("set_par12_schkor")), "304 06 000");
    }
    {
        // Variant 14 for the return hides the off-balance account and keeps what it held.
        db->exec(u"UPDATE admin SET parameter = '026' WHERE trim(kod) = 'set_par14_schzab'");
        // The UPDATE above works because forms opened earlier in this test have already created
        // the key; on a missing key it would change nothing.
        form_set_param form(*session, request(14, true));
        EXPECT_FALSE(form.shown().at(F::OffBalanceAccount).visible);
        form.setOffBalanceAccount(QStringLiteral("025"));
        form.Destroy();
        EXPECT_EQ(stored(QStringLiteral("set_par14_schzab")), "026");
    }
    {
        // Variant 8 from the fixed-asset statement shows no KOSGU.
        form_set_param form(*session, request(8, false));
        EXPECT_FALSE(form.shown().at(F::Kosgu).visible);
        EXPECT_TRUE(form.shown().at(F::Place).enabled);
    }
}

// Runs each picker's own condition against the chart of 2024. Accounts 021 and 025 are not added
// here, so they must already be in the base chart.
TEST_F(SetParam, TheOwnListsOfThePickers) {
    for (int year : {2024}) {
        chart(year, "105 32 000", "00", "");
        chart(year, "105 37 000", "00", "");
        chart(year, "105 34 001", "00", "");
        chart(year, "026", "00", "");
        chart(year, "031", "00", "");
        chart(year, "001", "00", "");
        chart(year, "000", "00", "");
    }
    // Turns a condition into the sorted account codes it selects. The brackets keep an OR inside
    // the condition from stepping outside the year's filter.
    auto codes = [this](const db::SqlCondition& c) {
        QStringList out;
        const QString sql = QStringLiteral("SELECT sch FROM schetab WHERE fl_year = 2024 AND (") +
                            c.sql + QStringLiteral(") ORDER BY sch");
        auto rows = db->query(sql, c.args);
        for (std::size_t i = 0; rows && i < rows->size(); ++i) {
            out << (*rows)[i][0].text().trimmed();
        }
        return out;
    };
    const QStringList offBalance = codes(form_set_param::offBalanceAccounts());
    EXPECT_TRUE(offBalance.contains("021"));
    EXPECT_TRUE(offBalance.contains("026"));
    EXPECT_FALSE(offBalance.contains("031"));
    EXPECT_TRUE(offBalance.contains("001"));
    EXPECT_FALSE(offBalance.contains("000"));
    const QStringList products = codes(form_set_param::productAccounts());
    // 105 37 000 and 105 34 001 show that matching on the leading 105 alone would let in too much.
    EXPECT_TRUE(products.contains("105 32 000"));
    EXPECT_FALSE(products.contains("105 37 000"));
    EXPECT_FALSE(products.contains("105 34 001"));
    EXPECT_EQ(codes(form_set_param::leaseAccounts()), (QStringList{"025", "026"}));
}

}  // namespace
}  // namespace vorn::settings

namespace vorn::settings {
namespace {

using F = ParamField;

class SetParamSettings : public test::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        session->pub.m_kodorg = 3;
    }
    QString stored(const QString& key) {
        auto v = db->scalar(u"SELECT parameter FROM admin WHERE trim(kod) = ?", {key});
        return v ? v->text() : QStringLiteral("<none>");
    }
    SetParamRequest request(int variant) {
        SetParamRequest r;
        r.lVar = variant;
        return r;
    }
};

// Two organisations fill in the plan print page in turn, then planPrintSettings reads the keys for
// each. Name, unit and register code are kept per organisation, while the KOSGU box is common to
// both.
TEST_F(SetParamSettings, PlanPrintSettingsPerOrganisation) {
    // Differs from the default unit 2, so a load that counted as a choice would show in m_rub.
    session->pub.m_rub = 1;
    {
        form_set_param form(*session, request(9));
        const auto& g = form.shown();
        EXPECT_EQ(g.value(F::OrgName), "");
        EXPECT_EQ(g.value(F::Unit), "2");
        EXPECT_EQ(g.value(F::KosguCode), "0");
        EXPECT_EQ(g.value(F::RegisterCode), "00000000");
        EXPECT_EQ(session->pub.m_rub, 1) << "loading the unit is no choice";
        form.setText(F::OrgName, QStringLiteral("МБОУ СОШ № 1"));
        // The 251 characters are refused whole, so the code stays 00000000, as the case for
        // organisation 3 expects below.
        form.setText(F::RegisterCode, QString(251, u'1'));  // longer than the box takes
        form.setUnit(3);
        form.setCheck(F::KosguCode, true);
        EXPECT_EQ(session->pub.m_rub, 3);
        form.Destroy();  // Esc: kept as by OK
    }
    session->pub.m_kodorg = 4;
    {
        form_set_param form(*session, request(9));
        EXPECT_EQ(form.shown().value(F::OrgName), "");
        EXPECT_EQ(form.shown().value(F::Unit), "2");
        EXPECT_EQ(form.shown().value(F::KosguCode), "1") << "shared by all organisations";
        form.setText(F::RegisterCode, QStringLiteral("12345678"));
        form.Destroy();
    }
    struct Case {
        int org;
        const char* name;
        double divisor;
        const char* unitText;
        const char* unitCode;
        const char* code;
    };
    // Unit 3 gives thousands, with divisor 1000 and code 384. Organisation 4 keeps the default
    // unit 2, which gives roubles, with divisor 1 and code 383.
    const Case cases[] = {{3, "МБОУ СОШ № 1", 1000, "тыс.руб", "384", "00000000"},
                          {4, "", 1, "руб", "383", "12345678"}};
    for (const Case& c : cases) {
        session->pub.m_kodorg = c.org;
        // The call has no organisation argument: its result follows the session's m_kodorg, which
        // therefore has to be set first.
        const PlanPrintSettings s = planPrintSettings(session->oadm);
        EXPECT_EQ(s.organisation, QString::fromUtf8(c.name));
        EXPECT_EQ(s.divisor, c.divisor);
        EXPECT_EQ(s.unitText, QString::fromUtf8(c.unitText));
        EXPECT_EQ(s.unitCode, c.unitCode);
        EXPECT_TRUE(s.kosguAsIndicator);
        EXPECT_EQ(s.registerCode, c.code);
    }
    db->exec(u"UPDATE admin SET parameter = '1' WHERE trim(kod) = 'set_par9_rub3'");
    session->pub.m_kodorg = 3;
    EXPECT_EQ(planPrintSettings(session->oadm).unitCode, "383") << "kopecks print roubles";
}

// Group 4 maps the request's budget kinds and personal accounts onto the organisation's accounts
// and kinds. A key is a prefix, the code and the organisation run together: set_par4_vb_, 1 and 3
// give set_par4_vb_13. The mappings are written by their own save calls and not by closing the
// form.
TEST_F(SetParamSettings, WorkplaceCodesMappedOntoTheOrganisation) {
    for (int org : {3, 4}) {
        for (const char* rsch : {"03100643000000011000", "03234643000000012000"}) {
            ASSERT_TRUE(db->insert(u"table_rsch", {{"c_org", org},
                                                   {"rsch", QString::fromLatin1(rsch)},
                                                   {"im", QStringLiteral("счет")}}));
        }
    }
    // Clearing the year's kinds first makes the positions certain: kind "3" stands at position 2,
    // the one passed to chooseKind below.
    db->exec(u"DELETE FROM vidbudb WHERE fl_year = 2024");
    for (const char* kind : {"1", "2", "3"}) {
        ASSERT_TRUE(db->insert(u"vidbudb", {{"vidb", QString::fromLatin1(kind)},
                                            {"im", QStringLiteral("бюджет")},
                                            {"fl_year", 2024}}));
    }
    // Codes with blanks, quotes and a percent sign are keys like any other.
    SetParamRequest r = request(4);
    r.budgetKinds = {QStringLiteral(" 1"), QStringLiteral("2")};
    r.personalAccounts = {QStringLiteral("02 'A%'"), QStringLiteral("03\"Б")};
    {
        form_set_param form(*session, r);
        const ImportMapping& m = form.mapping();
        EXPECT_EQ(m.budgetKinds, (QStringList{"1", "2"}));
        EXPECT_EQ(stored(QStringLiteral("set_par4_vb_13")), "") << "read, so made, empty";
        EXPECT_EQ(stored(QStringLiteral("set_par4_ls_02 'A%'3")), "");
        EXPECT_EQ(stored(QStringLiteral("set_par4_lsvb_03\"Б3")), "");
        EXPECT_EQ(m.account, 0);
        EXPECT_EQ(m.kind, 0);
        form.setSettlementAccount(QStringLiteral("304 05 000"));
        form.saveBudgetKindAccount();
        // Another kind without a mapping keeps the account shown; saving maps it too.
        form.chooseBudgetKind(1);
        EXPECT_EQ(m.settlementAccount, "304 05 000");
        form.saveBudgetKindAccount();
        // Position 1 is account 03234643000000012000. It is saved for the first personal account,
        // whose code is 02 'A%'.
        form.chooseAccount(1);
        form.savePersonalAccount();
        // Position 1 is the second personal account and position 2 is kind 3, which gives the "3"
        // read from the lsvb key below.
        form.choosePersonalForKind(1);
        form.chooseKind(2);
        form.savePersonalKind();
        // A change without its button stores nothing, by OK or Esc.
        form.choosePersonal(1);
        form.chooseAccount(0);
        form.confirm();
        form.Destroy();
    }
    EXPECT_EQ(stored(QStringLiteral("set_par4_vb_13")), "304 05 000");
    EXPECT_EQ(stored(QStringLiteral("set_par4_vb_23")), "304 05 000");
    EXPECT_EQ(stored(QStringLiteral("set_par4_ls_02 'A%'3")), "03234643000000012000");
    EXPECT_EQ(stored(QStringLiteral("set_par4_ls_03\"Б3")), "");
    EXPECT_EQ(stored(QStringLiteral("set_par4_lsvb_03\"Б3")), "3");
    {
        // Reopened: each choice shows its stored mapping; a mapped account the organisation no
        // longer has leaves the list where it stands.
        form_set_param form(*session, r);
        // The store holds the account's number, not its position. Loading looks the number up in
        // the list and arrives at position 1.
        EXPECT_EQ(form.mapping().account, 1);
        EXPECT_EQ(form.mapping().settlementAccount, "304 05 000");
        form.choosePersonalForKind(1);
        EXPECT_EQ(form.mapping().kind, 2);
        db->exec(u"DELETE FROM table_rsch WHERE c_org = 3 AND rsch = '03234643000000012000'");
    }
    {
        form_set_param form(*session, r);
        EXPECT_EQ(form.mapping().account, 0);
    }
    // Another organisation maps the same personal account on its own.
    session->pub.m_kodorg = 4;
    // Organisation 4 has the same two accounts but no mapping yet, so it starts at position 0 and
    // saves to a key ending in 4.
    form_set_param other(*session, r);
    EXPECT_EQ(other.mapping().account, 0);
    other.chooseAccount(0);
    other.savePersonalAccount();
    EXPECT_EQ(stored(QStringLiteral("set_par4_ls_02 'A%'4")), "03100643000000011000");
    EXPECT_EQ(stored(QStringLiteral("set_par4_ls_02 'A%'3")), "03234643000000012000");
}

// The first two blocks check the store without calling Destroy, because these groups write a
// choice as soon as it is made.
TEST_F(SetParamSettings, CashBookColumnsAndDefaultsAreKeptAtOnce) {
    {
        db->exec(u"DELETE FROM admin WHERE trim(kod) = 'par_kassnum'");
        form_set_param form(*session, request(5));
        EXPECT_EQ(stored(QStringLiteral("par_kassnum")), "1") << "written back while loading";
        form.setCashBook(F::CashNumbering, 2);
        EXPECT_EQ(stored(QStringLiteral("par_kassnum")), "2") << "at once";
        // The settings window's cash page reads the same key.
        EXPECT_EQ(session->oadm.SelectParameter(QStringLiteral("par_kassnum")), "2");
    }
    {
        form_set_param form(*session, request(6));
        QList<bool> shown;
        for (int i = 0; i < 11; ++i) {
            shown << form.column(i);
        }
        // Of the eleven columns, positions 0 and 6 are on by default.
        EXPECT_EQ(shown, (QList<bool>{true, false, false, false, false, false, true, false, false,
                                      false, false}));
        // Positions count from 0 but keys from 01, so position 3 is dog_ved_field04.
        form.setColumn(3, true);
        EXPECT_EQ(session->oadm.SelectParameterLocSet(QStringLiteral("dog_ved_field04")), "1");
    }
    {
        form_set_param form(*session, request(10));
        // A short code is filled with zeros to ten characters before it is stored: 0701 becomes
        // 0701000000.
        form.setDefaultSubdivision(QStringLiteral("0701"));
        EXPECT_EQ(stored(QStringLiteral("set_par10_podr_3")), "0701000000");
        form.setDefaultSubdivision(QString());
        EXPECT_EQ(stored(QStringLiteral("set_par10_podr_3")), "") << "cleared at once";
        form.setDefaultBudgetKind(QStringLiteral("2"), true);
        form.setDefaultBudgetKind(QString(), false);  // the row of all kinds
        form.Destroy();                               // Esc
        EXPECT_EQ(stored(QStringLiteral("set_par10_vidb_3")), "2");
        EXPECT_EQ(stored(QStringLiteral("set_par10_podr_3")), "");
    }
}

// Reading the default budget kind stores nothing: until the user chooses one here, the
// organisation's kind of the budget-kinds window is what the dialog shows and what the
// choosers of the reports start on.
TEST_F(SetParamSettings, TheDefaultBudgetKindIsReadWithoutBeingStored) {
    db->exec(u"DELETE FROM admin WHERE trim(kod) = 'set_par10_vidb_3'");
    // Variant 10 shows the group and variant 5 does not; in neither case may loading or closing
    // create the key.
    for (int variant : {10, 5}) {
        form_set_param form(*session, request(variant));
        EXPECT_EQ(form.group(10).value(F::BudgetKind), "1") << variant;
        form.Destroy();
        EXPECT_EQ(stored(QStringLiteral("set_par10_vidb_3")), "<none>") << variant;
    }
    // The budget-kinds window's default of the organisation and year.
    session->oadm.InsertParameter(QStringLiteral("def_vidb_with_org"), QStringLiteral("4"),
                                  shell::KeyPart(true), shell::KeyPart(true));
    {
        form_set_param form(*session, request(10));
        // With no key of its own the group takes def_vidb_with_org, now 4. Without that row the
        // loop above got 1.
        EXPECT_EQ(form.group(10).value(F::BudgetKind), "4");
        form.Destroy();
        EXPECT_EQ(stored(QStringLiteral("set_par10_vidb_3")), "<none>");
    }
    // A kind chosen here is stored and read back.
    {
        // Destroy is not called in this block, yet the next form reads the 2 back, so the choice
        // must be in the store by the end of the scope.
        form_set_param form(*session, request(10));
        form.setDefaultBudgetKind(QStringLiteral("2"), true);
    }
    form_set_param again(*session, request(10));
    EXPECT_EQ(again.group(10).value(F::BudgetKind), "2");
}

}  // namespace
}  // namespace vorn::settings
