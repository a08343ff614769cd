/*
 * Tests the header values of the exchange files by saving them through the settings form and
 * reading them back through the import object that uses them. Values can be kept for the
 * organisation, for one account, or for an account marked as the main one in the parameter m_Osn,
 * and the tests settle which of these a file gets. Typed values reach the store only through
 * save(), while the two options on blanks and the number sign are written as soon as they are set.
 */
#include "treasury/settings/form_file_settings.h"

#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "treasury/engine/fk_import.h"

#include <ostream>

// GoogleTest finds this function through the namespace of its argument, so it stands in the global
// one, as QString does. Failed comparisons then print the text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

using F = form_file_settings::Field;
using shell::XValue;

constexpr int kOrg = 5;

class FileSettings : public test::ShellDatabase {
protected:
    void SetUp() override {
        // The base runs first, since the session is used straight after it.
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
    }

    void addAccount(const char* rsch) {
        ASSERT_TRUE(db->insert(u"table_rsch", {{"c_org", kOrg}, {"rsch", rsch}}));
    }

    // An empty account leaves the choice to the form, which opens on the main account if there is
    // one. The default list offers two accounts, so one can be saved and the other checked for
    // side effects.
    std::unique_ptr<form_file_settings> window(const QString& account = {},
                                               QStringList accounts = {"A", "B"}) {
        auto f = std::make_unique<form_file_settings>(session->oorg, *db, answers, kOrg,
                                                      std::move(accounts));
        f->open(account);
        return f;
    }

    // The header values as the exchange object loads them for a file of the account (empty:
    // the organisation as a whole).
    std::unique_ptr<m_class_fk_import> loaded(const QString& account = {}) {
        // A new object for each call reads the parameters as they are stored at that moment, with
        // nothing kept from an earlier load.
        auto o = std::make_unique<m_class_fk_import>(&session->oorg, session->pub, answers);
        if (account.isEmpty()) {
            o->param_file_load();
        } else {
            o->param_file_load(XValue(account));
        }
        return o;
    }

    // These are the organisation's own names, such as KOD_UBP; the form saves under other ones,
    // which begin with shorter prefixes such as KOD_U.
    void storeOrgValues() {
        auto& o = session->oorg;
        ASSERT_TRUE(o.SetParamAdmins("BUDG_LEVEL", "2", kOrg));
        ASSERT_TRUE(o.SetParamAdmins("KOD_UBP", "ORG00001", kOrg));
        ASSERT_TRUE(o.SetParamAdmins("NAME_UBP", "Организация", kOrg));
        ASSERT_TRUE(o.SetParamAdmins("KOD_TOFK", "ORG1", kOrg));
        ASSERT_TRUE(o.SetParamAdmins("NAME_TOFK", "Казначейство", kOrg));
        ASSERT_TRUE(o.SetParamAdmins("NAME_ISP", "Исполнитель организации", kOrg));
    }

    // Each value differs from the one in storeOrgValues(), so a loaded value shows where it came
    // from. The main box is left as it is, for the test to set.
    void typeValues(form_file_settings& f) {
        ASSERT_TRUE(f.setBudgetLevel(5));
        ASSERT_TRUE(f.setValue(F::KodUbp, "ACC00001"));
        ASSERT_TRUE(f.setValue(F::NameUbp, "Учреждение А"));
        ASSERT_TRUE(f.setValue(F::KodTofk, "ACC1"));
        // The blanks at both ends must be gone when the name is loaded.
        ASSERT_TRUE(f.setValue(F::NameTofk, "  УФК счёта А  "));
        ASSERT_TRUE(f.setValue(F::NameIsp, "Петров"));
    }

    ui::ScriptedUi answers;
};

TEST_F(FileSettings, NothingStoredShowsEmptyYellowFieldsAndTheFileTakesTheDefaults) {
    auto f = window();
    EXPECT_EQ(f->account(), QString());
    // Fields are numbered from 0, so the cast reaches each of them up to kFieldCount - 1.
    for (int i = 0; i < form_file_settings::kFieldCount; ++i) {
        EXPECT_EQ(f->value(F(i)), QString()) << i;
        EXPECT_TRUE(f->isYellow(F(i))) << i;
    }
    EXPECT_EQ(f->budgetLevel(), 3);
    // Levels count from 1 and the names from 0, so level 3 is found at index 2.
    EXPECT_EQ(form_file_settings::levelNames()[f->budgetLevel() - 1], "3 - местный бюджет");
    EXPECT_TRUE(f->mainParameters);
    // The form showed empty fields, but loading fills in defaults, for the organisation as well as
    // for an account with nothing of its own.
    for (const QString& account : {QString(), QStringLiteral("A")}) {
        auto o = loaded(account);
        EXPECT_EQ(o->budg_level, "3");
        EXPECT_EQ(o->kod_ubp, "00000");
        EXPECT_EQ(o->kod_tofk, "0000");
    }
}

TEST_F(FileSettings, SavedForAnAccountAloneOnlyThatAccountsFilesUseTheValues) {
    storeOrgValues();
    auto f = window("A");
    ASSERT_EQ(f->account(), "A");
    EXPECT_TRUE(f->mainParameters);  // no main account yet
    EXPECT_EQ(f->value(F::KodUbp),
              "ORG00001");  // the organisation's, until the account has its own
    // Cleared before the save; left ticked, it would make A the main account and give its values
    // to every file.
    f->mainParameters = false;
    typeValues(*f);
    ASSERT_TRUE(f->save());

    auto a = loaded("A");
    EXPECT_EQ(a->budg_level, "5");
    EXPECT_EQ(a->kod_ubp, "ACC00001");
    EXPECT_EQ(a->name_ubp, "Учреждение А");
    EXPECT_EQ(a->kod_tofk, "ACC1");
    EXPECT_EQ(a->name_tofk, "УФК счёта А");
    EXPECT_EQ(a->name_isp, "Петров");
    // B has no values of its own and no account is the main one, so both cases fall back to the
    // organisation's values.
    for (const QString& other : {QStringLiteral("B"), QString()}) {
        auto o = loaded(other);
        EXPECT_EQ(o->budg_level, "2") << other.toStdString();
        EXPECT_EQ(o->kod_ubp, "ORG00001");
        EXPECT_EQ(o->name_tofk, "Казначейство");
        EXPECT_EQ(o->name_isp, "Исполнитель организации");
    }
    // "-" is the default passed in for a parameter that is not there, so getting it back shows
    // that none was stored.
    EXPECT_EQ(session->oorg.GetParamAdmins("m_Osn", "-", kOrg), "-");
    // The window opens on no account next time: none is the main one.
    EXPECT_EQ(window()->account(), QString());
}

TEST_F(FileSettings, SavedAsTheMainParametersTheAccountBecomesTheMainOneForEveryAccount) {
    storeOrgValues();
    auto f = window("A");
    // The main box is not touched here: it comes up ticked while there is no main account, and the
    // save takes it as it stands.
    typeValues(*f);
    ASSERT_TRUE(f->save());

    EXPECT_EQ(session->oorg.GetParamAdmins("m_Osn", {}, kOrg), "A");
    auto next = window();
    EXPECT_EQ(next->account(), "A");
    EXPECT_TRUE(next->mainParameters);
    EXPECT_EQ(next->value(F::KodUbp), "ACC00001");
    EXPECT_EQ(next->budgetLevel(), 5);
    // The main account's values win over the organisation's, which are still stored, for B and for
    // the organisation as a whole alike.
    for (const QString& account : {QStringLiteral("A"), QStringLiteral("B"), QString()}) {
        auto o = loaded(account);
        EXPECT_EQ(o->budg_level, "5") << account.toStdString();
        EXPECT_EQ(o->kod_ubp, "ACC00001");
        EXPECT_EQ(o->name_tofk, "УФК счёта А");
        EXPECT_EQ(o->name_isp, "Петров");
    }
    // Another account is not the main one: its box comes up cleared.
    next->setAccount("B");
    EXPECT_FALSE(next->mainParameters);
}

TEST_F(FileSettings, AnEmptyValueSavedForAnAccountHidesTheOrganisations) {
    storeOrgValues();
    auto f = window("A");
    f->mainParameters = false;
    // An empty text is stored as a value of its own. Treated as missing, it would bring the
    // organisation's name back on loading.
    ASSERT_TRUE(f->setValue(F::NameUbp, ""));
    ASSERT_TRUE(f->setValue(F::NameIsp, ""));
    ASSERT_TRUE(f->save());
    auto a = loaded("A");
    EXPECT_EQ(a->name_ubp, "");
    EXPECT_EQ(a->name_isp, "");
    EXPECT_EQ(a->kod_ubp, "ORG00001");  // saved as shown, which was the organisation's
    EXPECT_EQ(loaded("B")->name_ubp, "Организация");
    EXPECT_EQ(window("A")->value(F::NameUbp), "");
}

TEST_F(FileSettings, WithoutAccountsTheValuesGoUnderTheBarePrefixes) {
    storeOrgValues();
    // Account A is asked for, but the list of accounts is empty, so the form stays on no account.
    auto f = window("A", {});
    EXPECT_EQ(f->account(), QString());
    f->mainParameters = false;
    typeValues(*f);
    ASSERT_TRUE(f->save());
    // With no account to add, the prefix itself is the name of the parameter.
    EXPECT_EQ(session->oorg.GetParamAdmins("KOD_U", {}, kOrg), "ACC00001");
    EXPECT_EQ(session->oorg.GetParamAdmins("BUDG", {}, kOrg), "5");
    // The organisation as a whole reads its FROM and TO values from the organisation's names.
    auto o = loaded();
    EXPECT_EQ(o->budg_level, "2");
    EXPECT_EQ(o->kod_ubp, "ORG00001");
    EXPECT_EQ(o->kod_tofk, "ORG1");
    EXPECT_EQ(o->name_isp, "Петров");  // a record value, read through the bare prefix

    auto main = window({}, {});
    // Nothing is typed: the form has read back the values saved under the bare prefixes. Saved as
    // the main ones, they now replace ORG00001 for the organisation as a whole.
    main->mainParameters = true;
    ASSERT_TRUE(main->save());
    EXPECT_EQ(loaded()->kod_ubp, "ACC00001");
}

TEST_F(FileSettings, TheTwoFileOptionsAreStoredAtEachChangeEvenWithoutSaving) {
    {
        // The form goes out of scope without a save, so what is read after the block can come only
        // from the setter.
        auto f = window("A");
        EXPECT_TRUE(f->deleteDoubleBlanks());
        EXPECT_TRUE(f->replaceNumberSign());
        ASSERT_TRUE(f->setDeleteDoubleBlanks(false));
    }  // closed with "Отмена"
    // Stored under 0 and not under kOrg, so the option is not tied to this organisation.
    EXPECT_EQ(session->oorg.GetParamAdmins("ФЛ_Удал_Проб", {}, 0), "F");
    EXPECT_FALSE(loaded()->fl_str_del_space);
    EXPECT_TRUE(loaded()->fl_str_replace_n);
    auto f = window();
    EXPECT_FALSE(f->deleteDoubleBlanks());
    ASSERT_TRUE(f->setReplaceNumberSign(false));
    EXPECT_EQ(session->oorg.GetParamAdmins("ФЛ_Заменять_№-N", {}, 0), "F");
}

TEST_F(FileSettings, ChoosingAnotherAccountDiscardsWhatWasTyped) {
    auto f = window("A");
    ASSERT_TRUE(f->setValue(F::NameFo, "Финансовый орган"));
    // Going to B and back reads A's fields from the store again, where the typed text never
    // arrived.
    f->setAccount("B");
    f->setAccount("A");
    EXPECT_EQ(f->value(F::NameFo), "");
    EXPECT_EQ(session->oorg.GetParamAdmins("N_FOA", "-", kOrg), "-");
}

TEST_F(FileSettings, TheCodesStayYellowUntilTheyHoldTheirFullLength) {
    auto f = window();
    // The full length is 8 for KodUbp and 4 for KodTofk, and blanks at the ends do not count: "
    // 123456 " has eight characters but only six that matter, so it stays yellow. A name needs
    // just one character that is not a blank.
    const struct {
        F field;
        const char* text;
        bool yellow;
    } cases[] = {
        {F::KodUbp, "1234567", true}, {F::KodUbp, "12345678", false}, {F::KodUbp, " 123456 ", true},
        {F::KodTofk, "123", true},    {F::KodTofk, "1234", false},    {F::NameUbp, " ", true},
        {F::NameUbp, "x", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(f->setValue(c.field, c.text));
        EXPECT_EQ(f->isYellow(c.field), c.yellow) << c.text;
    }
    // A text longer than the field takes is refused whole.
    EXPECT_FALSE(f->setValue(F::KodTofk, "12345"));
    // The value left by the last KodTofk case of the table still stands; the longer text is not
    // cut to four characters.
    EXPECT_EQ(f->value(F::KodTofk), "1234");
    EXPECT_FALSE(f->setValue(F::NameRuk, QString(51, 'x')));
    EXPECT_FALSE(f->setBudgetLevel(7));
    // Levels start at 1; a level of 0 would point before the first of the level names.
    EXPECT_FALSE(f->setBudgetLevel(0));
}

TEST_F(FileSettings, APickFillsTheButtonsFields) {
    // Uses EXPECT because ASSERT returns without a value and cannot stand in a function that gives
    // one back.
    const auto row = [this](const char* code, const char* org) {
        EXPECT_TRUE(db->insert(u"bankrekb", {{"tip", 1}, {"kod_bp", code}, {"org", org}}));
        // Keys are taken to rise with each insert, so the highest one belongs to the entry just
        // added.
        return (*db->query(u"SELECT max(c_tab) FROM bankrekb"))[0][0].integer();
    };
    auto f = window("A");
    const auto full = row("ABCDEFGH", "  Получатель  ");
    // The code has exactly the eight characters the field needs, so it fits and the yellow goes;
    // the name loses its outer blanks.
    ASSERT_TRUE(f->pick(form_file_settings::Pick::Sender, full));
    EXPECT_EQ(f->value(F::KodUbp), "ABCDEFGH");
    EXPECT_EQ(f->value(F::NameUbp), "Получатель");
    EXPECT_FALSE(f->isYellow(F::KodUbp));

    // An entry with an empty code empties the code field and turns it yellow.
    const auto empty = row("", "Без кода");
    ASSERT_TRUE(f->pick(form_file_settings::Pick::Sender, empty));
    EXPECT_EQ(f->value(F::KodUbp), "");
    EXPECT_TRUE(f->isYellow(F::KodUbp));
    EXPECT_EQ(f->value(F::NameUbp), "Без кода");

    // This button takes only the name: the entry has a code too, but the receiver's code field
    // stays empty.
    ASSERT_TRUE(f->pick(form_file_settings::Pick::NameFo, full));
    EXPECT_EQ(f->value(F::NameFo), "Получатель");
    EXPECT_EQ(f->value(F::KodTofk), "");

    // A code longer than the receiver's four characters is refused with a message.
    answers.expect("ABCDEFGH");
    // The pick is refused as a whole. The name would have fitted, but it stays empty too, so the
    // fields do not end up half filled.
    EXPECT_FALSE(f->pick(form_file_settings::Pick::Receiver, full));
    EXPECT_EQ(f->value(F::KodTofk), "");
    EXPECT_EQ(f->value(F::NameTofk), "");
    // Four characters are just what the receiver's code takes, so the same button now fills both
    // fields.
    const auto four = row("1234", "УФК");
    ASSERT_TRUE(f->pick(form_file_settings::Pick::Receiver, four));
    EXPECT_EQ(f->value(F::KodTofk), "1234");
    EXPECT_EQ(f->value(F::NameTofk), "УФК");
}

}  // namespace
}  // namespace vorn::treasury
