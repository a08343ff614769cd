/*
 * Drives form_select_list through its public methods and then reads the organisation,
 * administrator and database stores to see what it left there. Each test seeds accounts and
 * parameters, builds a form over the fixture's shared services, changes its fields, and ends with
 * close, save or saveTable, or just drops the form. A form built later in the same test sees
 * earlier input only through those stores, which is how persistence is checked. Messages to the
 * user go to a scripted answerer, so an expected text has to be queued before the call that shows
 * it. File writers are replaced by lambdas that record their parameters.
 */
#include "treasury/payfiles/form_select_list.h"

#include "platform/shell/desktop.h"
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/peer.h"

#include <QDir>

namespace vorn::treasury {
namespace {

using F = form_file_settings::Field;
using O = form_select_list::Option;
using shell::XValue;

constexpr int kOrg = 5;
// The form gets its day from a callback that returns this date, so no result depends on the system
// clock; the writer test finds the same date in its second parameter.
const QDate kDay(2024, 3, 11);

// Owns what a form needs for one test: the scripted answers and the output folder, on top of the
// database and session of the base fixture. The forms refer to these services, so they are kept as
// locals of the test body and end before the fixture does.
class SelectList : public test::ShellDatabase {
protected:
    // The base setup has to run first, because the lines after it already use the session and the
    // program folder.
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        desktop::setShowingEnabled(false);
        home = prog.file("home");
        ASSERT_TRUE(QDir().mkpath(home));
    }

    // Seeds one account row for the test organisation. Call it before dialog(), as the form under
    // test is expected to find its accounts when it opens. The tests add the numbers in ascending
    // order, so index 0 is 03123456789 and index 1 is 03123456790.
    void addAccount(const char* rsch, const char* im = "") {
        ASSERT_TRUE(db->insert(u"table_rsch", {{"c_org", kOrg}, {"rsch", rsch}, {"im", im}}));
    }

    // Builds a fresh form over the same stores on each call. Two forms may be alive at once, and
    // neither sees the other's fields, only what has been stored.
    std::unique_ptr<form_select_list> dialog() {
        return std::make_unique<form_select_list>(form_select_list::Services{
            *db, session->oorg, session->oadm, session->pub, answers, [] { return kDay; }, home});
    }

    QString org(const char* key, int organisation = kOrg) {
        return session->oorg.GetParamAdmins(QString::fromUtf8(key), "<none>", organisation);
    }

    // Holds the queue of expected messages and the list of those shown; finished() tells whether
    // the queue has been used up.
    ui::ScriptedUi answers;
    QString home;
};

// With no account rows there is nothing to select: the index is -1, the account box is coloured,
// and save stops at the account check before storing the format.
TEST_F(SelectList, AnOrganisationWithoutAccounts) {
    auto d = dialog();
    EXPECT_TRUE(d->accounts().empty());
    EXPECT_EQ(d->accountIndex(), -1);
    EXPECT_TRUE(d->isYellow(form_select_list::Colored::Account));
    answers.expect(QStringLiteral("Выберите расчётный счёт"));
    const auto out = d->save();
    EXPECT_EQ(out.refusal, form_select_list::Refusal::Account);
    EXPECT_FALSE(out.close);
    EXPECT_EQ(answers.shown().at(0).caption, QStringLiteral("Предупреждение:"));
    EXPECT_EQ(answers.shown().at(0).flags, ui::kIconExclamation);
    // Nothing was stored by the refusal.
    EXPECT_EQ(org("ФорматВыгрузки"), "<none>");
}

// Shows how stored parameters become the opening state. The account is matched by number, giving
// -1 when it is empty or no longer in the table, and the format falls back to the first entry when
// the list lacks it.
TEST_F(SelectList, WhatItOpensOn) {
    addAccount("03123456789", "Основной");
    addAccount("03123456790");
    struct Case {
        const char* name;
        const char* account;  // stored РасчётныйСчёт
        const char* format;   // stored ФорматВыгрузки
        int index;
        const char* shown;
    };
    // The order matters: the first case needs a store without a format, and the later ones write
    // one that is not removed between iterations.
    const Case cases[] = {
        {"nothing stored", "", "", -1, "2005.12"},
        {"a stored account", "03123456790", "2007.07", 1, "2007.07"},
        {"a stored account gone", "03000000000", "2008.03", -1, "2008.03"},
        {"a version with its year", "03123456789", "2009 v1.0", 0, "1.0"},
        // A version only the payment orders have, on the requests' list: its first entry.
        {"a version the kind lacks", "03123456789", "34.0", 0, "2005.12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session->oorg.SetParamAdmins("РасчётныйСчёт", c.account, kOrg));
        // An empty format means the key is left alone rather than stored empty, so the first case
        // runs with no such parameter at all.
        if (*c.format) {
            ASSERT_TRUE(session->oorg.SetParamAdmins("ФорматВыгрузки", c.format, kOrg));
        }
        auto d = dialog();
        EXPECT_EQ(d->accountIndex(), c.index);
        EXPECT_EQ(d->format(), QString::fromUtf8(c.shown));
        EXPECT_FALSE(d->kindPP());
        EXPECT_EQ(d->extension(), "PF");
        EXPECT_EQ(d->organisationCode, "00000");
        EXPECT_EQ(d->folder, home);  // in place of the diskette drive
        EXPECT_EQ(d->header().budgetLevel(), 3);
        EXPECT_TRUE(d->header().mainParameters);
    }
}

// Follows the format list as the kind is switched back and forth. A selected format survives the
// switch when the other list has it too, and otherwise gives way to the first entry.
TEST_F(SelectList, TheKindsAndTheirFormats) {
    auto d = dialog();
    EXPECT_EQ(d->formats().mid(0, 6),
              (QStringList{"2005.12", "2006.01", "2007.03", "2007.07", "2008.03", "1.0"}));
    // Five register formats come first and fifteen versions follow, starting with "1.0", so the
    // requests have 20 entries.
    EXPECT_EQ(d->formats().size(), 5 + 15);
    EXPECT_FALSE(d->formats().contains(form_select_list::clientBankEntry()));
    d->setKindPP(true);
    // The payment orders share the five register formats but have thirteen versions, and the
    // client-bank entry closes their list: 19 in all.
    EXPECT_EQ(d->formats().size(), 5 + 13 + 1);
    EXPECT_EQ(d->formats().last(), form_select_list::clientBankEntry());
    // "29.0" is in both lists, so going back to the requests keeps it. It is not a register
    // format, hence registerMode() is false.
    d->selectFormat("29.0");
    d->setKindPP(false);
    EXPECT_EQ(d->format(), "29.0");
    EXPECT_FALSE(d->registerMode());
    d->setKindPP(true);
    d->selectFormat(form_select_list::clientBankEntry());
    d->setKindPP(false);
    EXPECT_EQ(d->format(), "2005.12");  // the requests have no client-bank entry
    EXPECT_TRUE(d->registerMode());
    // The sources, the first one named by the requests' switch.
    EXPECT_EQ(d->sources().size(), 6);
    EXPECT_EQ(d->sources().front(), "1 - средства бюджета");
    // The switch is stored for organisation 0 while the form is open, and the next sources() call
    // already shows the other wording, so the list must not be cached from the opening.
    ASSERT_TRUE(session->oorg.SetParamAdmins("ZR_KOD_IST_1", "T", 0));
    EXPECT_EQ(d->sources().front(), "1 - средства местного бюджета");
}

// Traces the main-parameters flag through two closings. The first account closes with the flag
// set, so its number goes to m_Osn and its head's name to the shared NAME_RUK_UBP. The second
// opens on those shared values with the flag off, and its edit goes only to the key ending in its
// own number.
TEST_F(SelectList, TheMainParametersOfTwoAccounts) {
    addAccount("03123456789");
    addAccount("03123456790");
    {
        auto d = dialog();
        d->selectAccount(0);
        ASSERT_TRUE(d->header().setValue(F::NameRuk, "Иванов И.И."));
        ASSERT_TRUE(d->header().setValue(F::KodUbp, "12345678"));
        d->okpoFo = "12345678";
        ASSERT_TRUE(d->header().mainParameters);
        // close() is what stores the header here; the checks below the block read the parameters
        // it wrote.
        d->close();
    }
    EXPECT_EQ(org("m_Osn"), "03123456789");
    EXPECT_EQ(org("NAME_RUK_UBP"), "Иванов И.И.");
    {
        auto d = dialog();
        d->selectAccount(1);
        // The second account has nothing of its own: the first's values, and it is not main.
        EXPECT_EQ(d->header().value(F::NameRuk), "Иванов И.И.");
        EXPECT_EQ(d->header().value(F::KodUbp), "12345678");
        EXPECT_EQ(d->okpoFo, "12345678");
        EXPECT_FALSE(d->header().mainParameters);
        ASSERT_TRUE(d->header().setValue(F::NameRuk, "Петров П.П."));
        d->okpoFo = "87654321";
        d->close();
    }
    EXPECT_EQ(org("N_RUK03123456790"), "Петров П.П.");
    // The shared name still belongs to the first account: closing the second with the flag off
    // must not overwrite it or m_Osn.
    EXPECT_EQ(org("NAME_RUK_UBP"), "Иванов И.И.");
    EXPECT_EQ(org("m_Osn"), "03123456789");
    // The organisation's OKPO code is stored whatever the flag.
    EXPECT_EQ(org("OKPO_FO"), "87654321");
}

// Contrasts two ways of leaving an account: closing the form stores what was typed, while
// selecting another account drops it.
TEST_F(SelectList, CancelAfterEditingKeepsTheEditsAndAnotherAccountReplacesThem) {
    addAccount("03123456789");
    addAccount("03123456790");
    ASSERT_TRUE(session->oorg.SetParamAdmins("РасчётныйСчёт", "03123456789", kOrg));
    {
        auto d = dialog();
        ASSERT_TRUE(d->header().setValue(F::NameTofk, "УФК"));
        ASSERT_TRUE(d->header().setBudgetLevel(2));
        d->close();  // Cancel, Esc and the close box all close so
    }
    auto d = dialog();
    EXPECT_EQ(d->header().value(F::NameTofk), "УФК");
    EXPECT_EQ(d->header().budgetLevel(), 2);
    ASSERT_TRUE(d->header().setValue(F::NameUbp, "Набрано"));
    // Going to the other account and back reloads the header from the store. The text typed just
    // above was never stored, so the field is empty again.
    d->selectAccount(1);
    d->selectAccount(0);
    EXPECT_EQ(d->header().value(F::NameUbp), "");
    // Too long a value is refused whole.
    EXPECT_FALSE(d->header().setValue(F::KodUbp, "123456789"));
    // The field takes eight characters, as the eight-digit code in the test above shows. With
    // nine, setValue returns false and the previous value, here empty, stays instead of the first
    // eight.
    EXPECT_EQ(d->header().value(F::KodUbp), "");
}

// Options differ in where they live: under a key with the account's number, for the whole
// organisation, for organisation 0, or in the administrator's parameters. A change that mixes
// these scopes would leak a setting between accounts or hide it from the code that reads it.
TEST_F(SelectList, TheOptionsOfPageFourByTheirScopes) {
    addAccount("03123456789");
    addAccount("03123456790");
    {
        auto d = dialog();
        d->selectAccount(0);
        // No close() or save() follows in this block, yet the values are found in the stores after
        // it; the options do not wait for either call.
        d->setOption(O::ZR_GR, true);
        d->setOption(O::Get_vid_pl, true);
        d->setOption(O::Fl_Replace_N, false);
        d->setOption(O::pp_rezerv_stat, true);
        d->setZeroKbk(true);
    }
    // The key is the option's name followed by the account number, so the second account's key
    // stays absent.
    EXPECT_EQ(org("ZR_GR03123456789"), "T");
    EXPECT_EQ(org("ZR_GR03123456790"), "<none>");
    EXPECT_EQ(org("Get_vid_pl"), "T");
    EXPECT_EQ(org("ФЛ_Заменять_№-N", 0), "F");
    // The administrator's store keeps a set switch as "1", whereas the organisation's parameters
    // use "T" and "F".
    EXPECT_EQ(session->oadm.SelectParameter("pp_rezerv_stat", kOrg, false, "?"), "1");
    EXPECT_EQ(session->oadm.SelectParameter("занулить_кбк_при_выгрузке", false, false, "?"), "1");
    auto d = dialog();
    d->selectAccount(0);
    EXPECT_TRUE(d->option(O::ZR_GR));
    EXPECT_FALSE(d->option(O::Fl_Replace_N));
    EXPECT_TRUE(d->option(O::pp_rezerv_stat));
    EXPECT_TRUE(d->zeroKbk());
    // The writers the dialog runs read the reserve switch as the dialog stored it, not the
    // default they fall back on without the store.
    ASSERT_NE(d->exchange().parameterStore(), nullptr);
    // The default passed here is "0", so getting "1" proves that the value came from the store and
    // not from the fallback.
    EXPECT_EQ(d->exchange().parameterStore()->parameter("pp_rezerv_stat", "0", kOrg, std::nullopt),
              "1");
    // The other account opened first keeps its own box.
    auto other = dialog();
    other->selectAccount(1);
    EXPECT_FALSE(other->option(O::ZR_GR));
    EXPECT_TRUE(other->option(O::Get_vid_pl));
    // ZR_5 of an account without its own falls back to ZR_FL_5.
    ASSERT_TRUE(session->oorg.SetParamAdmins("ZR_FL_5", "T", kOrg));
    // Selecting the account again, although it is already the current one, is enough for this open
    // form to pick up the fallback stored a moment ago.
    d->selectAccount(0);
    EXPECT_TRUE(d->option(O::ZR_5));
}

// Covers the lookup of an office by its code, the saving of an office not yet in the table, and
// the reloading of the account's own values. A failed search for orders comes after the storing,
// so the values stay even though no file is made.
TEST_F(SelectList, AnOfficeCodeKnownAndUnknown) {
    addAccount("03123456789");
    ASSERT_TRUE(db->insert(u"FL_TOFK", {{"KOD_TOFK_PAY", "4600"},
                                        {"INN_OK_PAY", "4826000001"},
                                        {"NM_OK_PAY", "УФК по Липецкой области"},
                                        {"NAME_BUDG", "Бюджет города"}}));
    auto d = dialog();
    d->selectAccount(0);
    // Three digits are an incomplete code: the box stays coloured and the office's fields are not
    // filled.
    d->setTreasuryCode("460");
    EXPECT_TRUE(d->isYellow(form_select_list::Colored::TreasuryCode));
    EXPECT_EQ(d->treasuryInn, "");
    d->setTreasuryCode("4600");
    EXPECT_FALSE(d->isYellow(form_select_list::Colored::TreasuryCode));
    EXPECT_EQ(d->treasuryInn, "4826000001");
    EXPECT_EQ(d->treasuryName, "УФК по Липецкой области");
    EXPECT_EQ(d->header().value(F::NameBug), "Бюджет города");
    d->setTreasuryCode("4700");
    EXPECT_EQ(d->treasuryInn, "4826000001");  // unknown: nothing else changes
    // The office's other details are still those found for 4600. Saving now adds a row for 4700
    // that carries the budget name typed here.
    ASSERT_TRUE(d->header().setValue(F::NameBug, "Бюджет области"));
    d->chapter = "074";
    d->offBudget = true;
    // No orders on the day: told, the dialog stays, the values stay stored.
    answers.expect(QStringLiteral("нет платежек"));
    const auto out = d->save();
    EXPECT_FALSE(out.close);
    EXPECT_TRUE(answers.finished());
    const auto office = db->query(
        u"SELECT INN_OK_PAY, NM_OK_PAY, NAME_BUDG FROM FL_TOFK WHERE KOD_TOFK_PAY = '4700'");
    ASSERT_TRUE(office);
    ASSERT_EQ(office->size(), 1u);
    EXPECT_EQ((*office)[0]["NAME_BUDG"].text(), "Бюджет области");
    const auto values =
        db->query(u"SELECT KOD_TOFK_PAY, VneBud, NameBud, KodPPP FROM FL_TOFK_RSCH");
    ASSERT_TRUE(values);
    ASSERT_EQ(values->size(), 1u);
    EXPECT_EQ((*values)[0]["KOD_TOFK_PAY"].text(), "4700");
    EXPECT_TRUE((*values)[0]["VneBud"].logical());
    EXPECT_EQ((*values)[0]["KodPPP"].text(), "074");
    EXPECT_EQ(org("Код_ТОФК"), "4700");
    EXPECT_EQ(org("ФорматВыгрузки"), "2005.12");

    // The next opening takes the account's values back.
    auto again = dialog();
    // The office code, the off-budget mark and the chapter come back through the account's row, so
    // the account has to be selected before they are read.
    again->selectAccount(0);
    EXPECT_EQ(again->treasuryCode(), "4700");
    EXPECT_TRUE(again->offBudget);
    EXPECT_EQ(again->chapter, "074");
}

// Corrects one field at a time, so each call gets past the check it failed before and stops at the
// next. Reordering the steps would make an earlier check answer in place of the expected one.
TEST_F(SelectList, TheRefusalsOfSaveAndOfTheTable) {
    addAccount("03123456789");
    ASSERT_TRUE(session->oorg.SetParamAdmins("РасчётныйСчёт", "03123456789", kOrg));
    auto d = dialog();
    // The office code and the budget name are still empty as well, so this also shows that save
    // looks at the folder before them.
    d->folder.clear();
    answers.expect(QStringLiteral("Введите названия файла"));
    EXPECT_EQ(d->save().refusal, form_select_list::Refusal::Folder);
    d->folder = home;
    d->setTreasuryCode("46");
    answers.expect(QStringLiteral("Код ТОФК должен состоять из 4 цифр"));
    EXPECT_EQ(d->saveTable().refusal, form_select_list::Refusal::TreasuryCode);
    d->setTreasuryCode("4600");
    answers.expect(QStringLiteral("Введите наименование бюджета"));
    EXPECT_EQ(d->save().refusal, form_select_list::Refusal::BudgetName);
    ASSERT_TRUE(d->header().setValue(F::NameBug, "Бюджет"));
    // The chapter is left at two digits for saveTable, which insists on three; by this point the
    // office code and the budget name are already acceptable.
    d->chapter = "74";
    answers.expect(QStringLiteral("Код по ППП должен состоять из 3 цифр"));
    EXPECT_EQ(d->saveTable().refusal, form_select_list::Refusal::Chapter);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(org("Код_ТОФК"), "<none>");  // the refusals stored nothing
    // The table stores the office code alone for the account.
    d->chapter = "074";
    // Both values are set on purpose: the row checked below must still have a false VneBud and an
    // empty KodPPP, because saveTable does not store them.
    d->offBudget = true;
    answers.expect(QStringLiteral("нет платежек"));
    EXPECT_FALSE(d->saveTable().close);
    const auto values = db->query(u"SELECT KOD_TOFK_PAY, VneBud, KodPPP FROM FL_TOFK_RSCH");
    ASSERT_EQ(values->size(), 1u);
    EXPECT_EQ((*values)[0]["KOD_TOFK_PAY"].text(), "4600");
    EXPECT_FALSE((*values)[0]["VneBud"].logical());
    EXPECT_EQ((*values)[0]["KodPPP"].text(), "");
}

// The names the boxes take whole but the register's fields cannot hold are refused, not cut:
// the budget's past 210 after its blanks are squeezed (group A and the table), the Treasury
// body's past 120 (all but 2007.07, and the table).
TEST_F(SelectList, NamesLongerThanTheRegisterHoldsAreRefused) {
    addAccount("03123456789");
    ASSERT_TRUE(session->oorg.SetParamAdmins("РасчётныйСчёт", "03123456789", kOrg));
    auto d = dialog();
    d->folder = home;
    d->setTreasuryCode("4600");
    d->chapter = "074";
    // One character over the limit of 210, with no blanks that squeezing could remove.
    const QString budget211 = QString(211, u'Б');
    // Typed length is 100 + 11 + 109 = 220, but the run of eleven blanks counts as one, giving 100
    // + 1 + 109 = 210, exactly the limit. Measuring the raw text would refuse it wrongly.
    const QString squeezed210 = QString(100, u'Б') + QString(11, u' ') + QString(109, u'Б');
    struct Case {
        const char* format;
        bool table;
        QString budget;
        QString treasury;
        form_select_list::Refusal refusal;
    };
    using R = form_select_list::Refusal;
    // The limits are tested from both sides: 120 characters pass and 121 do not. The 2007.07 pair
    // shows that the same format may accept a long Treasury name as text and refuse it as a table.
    const Case cases[] = {
        {"2005.12", false, budget211, "УФК", R::BudgetName},
        {"2008.03", false, budget211, "УФК", R::BudgetName},
        {"2005.12", true, budget211, "УФК", R::BudgetName},
        // Group B does not write the budget's name.
        {"2006.01", false, budget211, "УФК", R::None},
        {"2005.12", false, squeezed210, "УФК", R::None},
        {"2005.12", false, "Бюджет", QString(121, u'У'), R::TreasuryName},
        {"2006.01", false, "Бюджет", QString(121, u'У'), R::TreasuryName},
        {"2007.07", false, "Бюджет", QString(250, u'У'), R::None},
        {"2007.07", true, "Бюджет", QString(121, u'У'), R::TreasuryName},
        {"2005.12", true, "Бюджет", QString(120, u'У'), R::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + (c.table ? " table " : " text ") +
                     std::to_string(c.budget.size()) + " " + std::to_string(c.treasury.size()));
        d->selectFormat(QString::fromLatin1(c.format));
        // Guards the case itself: if the selection fell back to another format, the limits checked
        // would be those of the wrong group.
        ASSERT_EQ(d->format(), QString::fromLatin1(c.format));
        ASSERT_TRUE(d->header().setValue(F::NameBug, c.budget));
        d->treasuryName = c.treasury;
        if (c.refusal == R::BudgetName) {
            answers.expect(QStringLiteral("Наименование бюджета больше 210 символов"));
        } else if (c.refusal == R::TreasuryName) {
            answers.expect(QStringLiteral("Наименование органа ФК больше 120 символов"));
        } else {
            // A case that passes the length checks goes on to look for orders and finds none, so
            // it also shows a message and leaves the dialog open. Only the refusal value tells it
            // from a rejected name.
            answers.expect(QStringLiteral("нет платежек"));
        }
        const auto out = c.table ? d->saveTable() : d->save();
        EXPECT_EQ(out.refusal, c.refusal);
        EXPECT_FALSE(out.close);
        EXPECT_TRUE(answers.finished());
    }
}

// Checks the hand-over to a writer: which name is looked up for a format, which values are passed,
// and that the header typed just before is already stored when the writer runs.
TEST_F(SelectList, ACurrentFormatGoesToItsWriterWithTheValuesTypedJustBefore) {
    addAccount("03123456789");
    ASSERT_TRUE(session->oorg.SetParamAdmins("РасчётныйСчёт", "03123456789", kOrg));
    auto d = dialog();
    std::vector<XValue> given;
    QString head;
    d->exchange().registerWriter(
        "import_zr_190513", [&](m_class_fk_import& o, const std::vector<XValue>& params) {
            given = params;
            // Reads the head's name from the store inside the writer, not after save returns. If
            // the settings were stored after the writer, this would miss the name just typed.
            head = session->oorg.GetFileParam("N_RUK" + params[0].text(), "NAME_RUK_UBP");
            EXPECT_TRUE(o.file_patch_out.startsWith(home));
            return WriterResult(true);
        });
    d->selectFormat("29.0");
    ASSERT_TRUE(d->header().setValue(F::NameRuk, "Сидоров С.С."));
    ASSERT_TRUE(d->header().setValue(F::NameBug, "Бюджет"));
    d->chapter = "074";
    d->sourceFilter = true;
    d->source = 2;
    const auto out = d->save();
    EXPECT_TRUE(out.close);
    ASSERT_EQ(given.size(), 8u);  // seven values and the version
    EXPECT_EQ(given[0].text(), "03123456789");
    EXPECT_EQ(given[1].date(), kDay);
    EXPECT_EQ(given[3].text(), "074");
    EXPECT_EQ(given[4].text(), "Бюджет");
    EXPECT_EQ(given[5].number(), 2);
    EXPECT_EQ(given[7].text(), "29.0");
    EXPECT_EQ(head, "Сидоров С.С.");

    // The client-bank entry of the payment orders goes to its writer by name, with the seven
    // values alone.
    std::vector<XValue> bank;
    d->exchange().registerWriter("import_1c_pp",
                                 [&](m_class_fk_import&, const std::vector<XValue>& params) {
                                     bank = params;
                                     return WriterResult(true);
                                 });
    d->setKindPP(true);
    d->selectFormat(form_select_list::clientBankEntry());
    // The source chosen earlier is still 2, but with the filter off the writer must receive -1 in
    // its place.
    d->sourceFilter = false;
    EXPECT_TRUE(d->save().close);
    ASSERT_EQ(bank.size(), 7u);
    EXPECT_EQ(bank[5].number(), -1);  // no source filter
    d->setKindPP(false);

    // A writer that answers with a negative number: the dialog's message, and it closes all
    // the same.
    d->exchange().registerWriter("import_zr_200601",
                                 [](m_class_fk_import&, const std::vector<XValue>&) {
                                     return WriterResult(-1.0);
                                 });
    d->selectFormat("31.0");
    d->sourceFilter = false;
    answers.expect("Данный формат не поддерживается :(\ncTipFile=ZR\ncFormatFile=31.0");
    EXPECT_TRUE(d->save().close);
    EXPECT_TRUE(answers.finished());
}

// The writers read the settings back from the store: when storing them fails (the handler
// says why), nothing is written, nothing of the save is kept and the dialog stays open.
TEST_F(SelectList, SettingsThatCannotBeStoredWriteNoFile) {
    addAccount("03123456789");
    ASSERT_TRUE(session->oorg.SetParamAdmins("РасчётныйСчёт", "03123456789", kOrg));
    auto d = dialog();
    // Set by the replacement writer, so it shows whether a failed save ever got as far as
    // producing a file.
    bool written = false;
    d->exchange().registerWriter("import_zr_190513",
                                 [&](m_class_fk_import&, const std::vector<XValue>&) {
                                     written = true;
                                     return WriterResult(true);
                                 });
    d->folder = home;
    d->setTreasuryCode("4600");
    d->chapter = "074";
    ASSERT_TRUE(d->header().setValue(F::NameBug, "Бюджет"));
    struct Case {
        const char* format;
        bool table;
        const char* failing;  // the trigger's table and condition
        bool keysKept;        // the page values are stored after the keys' transaction
    };
    // The last case has to stay last: it keeps the office code and one account row, and the cases
    // before it expect neither to exist.
    const Case cases[] = {
        {"2005.12", false, "FL_TOFK_RSCH", false},
        {"2005.12", true, "FL_TOFK", false},
        {"2005.12", false, "admin WHEN NEW.kod LIKE 'Наим_ФК%'", false},
        {"29.0", false, "FL_TOFK", false},
        {"29.0", false, "admin WHEN NEW.kod LIKE 'OKPO_FO%'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + (c.table ? " table " : " ") + c.failing);
        d->selectFormat(QString::fromLatin1(c.format));
        ASSERT_EQ(d->format(), QString::fromLatin1(c.format));
        // The text in %1 continues the statement after ON, so a case may name just a table or add
        // a WHEN condition on the key. The trigger fires on inserts only, which suffices because
        // the rows concerned do not exist yet. Its name is reused, hence the drop at the end of
        // each iteration.
        ASSERT_TRUE(
            db->execScript(QStringLiteral("CREATE TRIGGER fail_store BEFORE INSERT ON %1 BEGIN "
                                          "SELECT RAISE(ABORT, 'x'); END;")
                               .arg(QString::fromUtf8(c.failing))));
        // The session's error handler tells the user; the dialog says nothing more (no
        // "нет платежек": the day's orders are not even looked for).
        const auto out = c.table ? d->saveTable() : d->save();
        EXPECT_EQ(out.refusal, form_select_list::Refusal::NotStored);
        EXPECT_FALSE(out.close);
        EXPECT_TRUE(answers.finished());
        EXPECT_FALSE(written);
        EXPECT_EQ(org("Код_ТОФК"), c.keysKept ? "4600" : "<none>");
        // Counts the account rows to show that the work done before the failure was rolled back
        // too, not just the statement that failed.
        const auto rows = db->query(u"SELECT count(*) AS n FROM FL_TOFK_RSCH");
        ASSERT_TRUE(rows);
        EXPECT_EQ((*rows)[0]["n"].integer(), c.keysKept ? 1 : 0);
        ASSERT_TRUE(db->execScript(u"DROP TRIGGER fail_store;"));
    }
    // Stored once the store takes it.
    EXPECT_TRUE(d->save().close);
    // The format is still "29.0" from the last case, so with the trigger gone the same form
    // reaches the replacement writer without being reopened.
    EXPECT_TRUE(written);
    EXPECT_EQ(org("Код_ТОФК"), "4600");
}

// Two workstations open the dialog on the same account before either has saved, and both
// save: one row for the account and one for the office, the later save's values in them.
TEST_F(SelectList, TwoWorkstationsSavingOneAccountLeaveOneRow) {
    addAccount("03123456789");
    ASSERT_TRUE(session->oorg.SetParamAdmins("РасчётныйСчёт", "03123456789", kOrg));
    // Both processes write to one database, so a lock held by the other side should be waited for,
    // up to 30 seconds, instead of failing the save at once.
    db->setBusyTimeout(30000);
    test::Peer peer(QStringLiteral(SELECT_LIST_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    // The peer's dialog and ours are both opened before the first save. Ours therefore starts
    // without any stored row for the account or the office, which is the situation under test.
    ASSERT_EQ(peer.ask("dialog"), "ok");
    auto ours = dialog();
    // The peer's save creates the rows after our form has loaded. Our save must find them at the
    // moment of writing and replace their values; relying on what was seen at opening would add a
    // second row.
    ASSERT_EQ(peer.ask("save 4600 Их"), "ok");
    ours->setTreasuryCode("4600");
    ASSERT_TRUE(ours->header().setValue(F::NameBug, "Наш"));
    ours->chapter = "074";
    answers.expect("нет платежек");
    ours->save();
    const auto values = db->query(u"SELECT KodPPP, NameBud FROM FL_TOFK_RSCH");
    ASSERT_TRUE(values);
    ASSERT_EQ(values->size(), 1u);
    EXPECT_EQ((*values)[0]["KodPPP"].text(), "074");
    EXPECT_EQ((*values)[0]["NameBud"].text(), "Наш");
    const auto offices = db->query(u"SELECT NAME_BUDG FROM FL_TOFK");
    ASSERT_EQ(offices->size(), 1u);
    EXPECT_EQ((*offices)[0]["NAME_BUDG"].text(), "Наш");
}

}  // namespace
}  // namespace vorn::treasury
