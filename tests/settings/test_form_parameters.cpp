/*
 * Drives form_parameters through its calls and checks what it leaves in the admin table, in the
 * workstation's own table and in the live session. The fixture adds three organisations and makes
 * code 1 the working one; a test then builds a form, calls Init, acts on controls by page and
 * name, and reads the database past the form, so that what is shown and what is stored are checked
 * apart. A second form on the same session stands for a later opening. Session fields such as the
 * working organisation, the login and the year are set before the form is built, and answers to
 * dialogs are queued before the call that asks for them.
 */
#include "settings/form_parameters.h"
#include "settings_test.h"
#include "shell/services/adm_parameters.h"
#include "shell/services/local_settings.h"
#include "shell/services/menu_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace vorn::settings {
namespace {

using test::SettingsTest;

// googletest builds a new object of this class for each test, so firstId and lock start afresh.
// Several forms within one test share the session and the lock, which is what lets a test close
// one form and open another on the same data.
class Parameters : public SettingsTest {
protected:
    // The base SetUp comes first because db and session, which it shares with this class, are used
    // straight after. A failed ASSERT in here ends SetUp and keeps the test's body from running on
    // half-filled tables.
    void SetUp() override {
        // The codes have gaps so that a list row and a code cannot be mistaken for one another:
        // code 3 stands on row 2 and code 7 on row 3. Only code 1 is the same as its row.
        SettingsTest::SetUp();
        // Three organisations, the working one first by code.
        for (auto [code, name] : {std::pair{1, "Управление"}, {3, "Школа"}, {7, "Сад"}}) {
            // The three blanks after the name imitate a padded column; the test of the lists'
            // names expects them gone.
            ASSERT_TRUE(db->insert(
                u"konfigb",
                {{QStringLiteral("c_tab"), code},
                 {QStringLiteral("organ"), QString::fromUtf8(name) + QStringLiteral("   ")}}));
        }
        session->pub.m_kodorg = 1;
        // The mark is taken before a form exists. max(id) over an empty table is NULL, hence the
        // coalesce to 0. A row that was there already and is merely updated later keeps its id and
        // so stays out of listing().
        firstId = count(QStringLiteral("SELECT coalesce(max(id), 0) FROM admin"));
    }

    // A row of admin by its exact key; "<none>" when there is none.
    QString stored(const QString& key) {
        // The marker keeps a key that was never stored apart from one stored as an empty text,
        // which comes back as "". The sort puts the lowest id first should a key stand twice.
        auto v = db->scalar(u"SELECT parameter FROM admin WHERE kod = ? ORDER BY id", {key});
        return v ? v->text() : QStringLiteral("<none>");
    }
    QString workstation(const QString& key) {
        shell::local_settings::Access table({}, {}, false);
        if (table.ok()) {
            if (auto rows = table.rows()) {
                for (const auto& [name, value] : *rows) {
                    if (name.trimmed() == key) {
                        return value.trimmed();
                    }
                }
            }
        }
        return QStringLiteral("<none>");
    }
    // The rows that the form added to admin since the test began, and the workstation's.
    QByteArray listing() {
        // Builds the text that is compared with the golden file. The admin rows go in order of id,
        // so the order in which the form inserted them is part of what is checked. Their values
        // are printed untrimmed between quotes, which makes stray blanks visible; the
        // workstation's are trimmed.
        QByteArray out = "admin\n";
        if (auto rows = db->query(u"SELECT kod, num, parameter FROM admin WHERE id > ? ORDER BY id",
                                  {firstId})) {
            for (auto r : *rows) {
                out += "    " + r["kod"].text().toUtf8() + " [" +
                       QByteArray::number(r["num"].integer()) + "] = \"" +
                       r["parameter"].text().toUtf8() + "\"\n";
            }
        }
        out += "workstation\n";
        // If the table does not open, the heading stands alone and the comparison with the golden
        // file shows the difference.
        shell::local_settings::Access table({}, {}, false);
        if (table.ok()) {
            if (auto rows = table.rows()) {
                for (const auto& [name, value] : *rows) {
                    out += "    " + name.trimmed().toUtf8() + " = \"" + value.trimmed().toUtf8() +
                           "\"\n";
                }
            }
        }
        return out;
    }
    // Turns an organisation's code into the row number that chooseOrg takes, counted from 1: code
    // 7 gives 3 with the fixture's data. 0 means that the form does not list the code. The form
    // must have been through Init.
    int rowOf(const form_parameters& form, int code) {
        for (std::size_t i = 0; i < form.orgs().size(); ++i) {
            if (form.orgs()[i].c_tab == code) {
                return int(i) + 1;
            }
        }
        return 0;
    }

    // Highest id in admin before the test's first form; rows above it came later.
    qint64 firstId = 0;
    // The forms work on this very object: Destroy changes the value that the test then reads from
    // it.
    shell::Blokirovka lock;
};

// Each of the three listings is a full one, not a difference from the one before, so a row that
// appears only at closing is seen by comparing the last two. goldenDiff gives an empty text when
// the output agrees with the file.
TEST_F(Parameters, TheFirstOpeningStoresItsDefaultsAndAnOrganisationChosenStoresItsOwn) {
    form_parameters form(*session, lock);
    form.Init();
    QByteArray out = "after the opening\n" + listing();
    form.chooseOrg(1, rowOf(form, 7));
    out += "after choosing organisation 7\n" + listing();
    form.Destroy();
    out += "after closing\n" + listing();
    EXPECT_EQ(test::goldenDiff(QStringLiteral("settings/form_parameters_opening.txt"), out), "");
}

// The suffix of a key tells its scope. With organisation 1 on page 1 and organisation 3 on page 3,
// a key ending in _3 can only come from page 3's list, _0 is shared by the organisations, and a
// key without a suffix has no organisation in it.
TEST_F(Parameters, EachControlStoresInItsOwnStoreScopeAndForm) {
    session->pub.m_kodorg = 1;
    form_parameters form(*session, lock);
    form.Init();
    // Page 3 is set first and page 1 after it. The keys ending in _3 below show that the second
    // choice leaves page 3 on organisation 3.
    form.chooseOrg(3, rowOf(form, 3));
    form.chooseOrg(1, rowOf(form, 1));
    struct Case {
        int page;
        const char* control;
        QVariant value;
        const char* key;  // as admin holds it
        const char* text;
    };
    // The texts differ in trimming: txtRukNameForReestrPlP loses its trailing blanks,
    // txtNaimBudget loses those but keeps its leading two, and m_Num_St and m_Num_Fn1 lose both.
    // Ticks differ too: some are stored as T or F, others as 1 or 0, and Check5 is turned round, a
    // tick giving "0".
    const Case cases[] = {
        {1, "cboPlPNum", 2, "par_plpnum", "2"},
        {1, "cboOrderPlP", 2, "order_plp_1", "2"},
        {1, "txtRukNameForReestrPlP", QStringLiteral("Директор   "), "rukname_plp_1", "Директор"},
        {1, "txtNaimBudget", QStringLiteral("  Бюджет города  "), "naimbudget_1",
         "  Бюджет города"},
        {1, "Check1", true, "РПлП_Банк160_0", "T"},
        {1, "Check4", false, "ФЛ_Удал_Проб_0", "F"},
        {1, "Check7", true, "РодПлатаФормаОплаты", "1"},
        {1, "Check10", false, "obor_zem_kadastr", "0"},
        {1, "chkChangeTypeOrg", true, "change_type_org24_1", "1"},
        {1, "Check5", true, "RP_Round_1", "0"},
        {2, "Check3", true, "ЗФ_ПечПрим_0", "T"},
        {2, "m_Num_St", QStringLiteral("  ж "), "ЗФ_Ном_Ст_0", "ж"},
        {3, "m_RF_Raspred", true, "РФ_Рас.ГРБС_3", "1"},
        {3, "m_RF_FinFile", false, "РФ_Фин.ГРБС.Фл_3", "0"},
        {3, "m_NumReestrPP", 2, "НомерацияРПП_3", "2"},
        {3, "Check6", true, "РФ_Ф_DATE_BU_0", "T"},
        {3, "m_Num_Fn1", QStringLiteral(" /р "), "РФ_Р_Ном_Фн_0", "/р"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        form.change(c.page, QString::fromUtf8(c.control), c.value);
        // Reading admin directly, not through form.value, proves that the value has left the form.
        EXPECT_EQ(stored(QString::fromUtf8(c.key)), QString::fromUtf8(c.text));
    }
    // The rounding of parental fees takes it at once.
    EXPECT_EQ(session->oorg.RP_Get_Round(), 0);
    // Unticked, the same box means rounding to 2. Both states are tried because the session must
    // follow the control without the form being opened again.
    form.change(1, QStringLiteral("Check5"), false);
    EXPECT_EQ(session->oorg.RP_Get_Round(), 2);
    // The other organisations keep theirs.
    EXPECT_EQ(stored(QStringLiteral("РФ_Рас.ГРБС_1")), QStringLiteral("<none>"));
    form.Destroy();

    // Opened again, every control shows what was stored.
    form_parameters again(*session, lock);
    // This form has nothing from the first one but the database and the session, so the values
    // below have been through the store and back.
    again.Init();
    EXPECT_EQ(again.value(1, QStringLiteral("cboPlPNum")).toInt(), 2);
    EXPECT_EQ(again.value(1, QStringLiteral("txtRukNameForReestrPlP")).toString(),
              QStringLiteral("Директор"));
    EXPECT_TRUE(again.value(1, QStringLiteral("chkChangeTypeOrg")).toBool());
    EXPECT_FALSE(again.value(1, QStringLiteral("Check4")).toBool());
    EXPECT_EQ(again.value(2, QStringLiteral("m_Num_St")).toString(), QStringLiteral("ж"));
    // At opening page 3 stands on the working organisation, which is 1 here, so what was stored
    // for organisation 3 appears after its row is chosen.
    again.chooseOrg(3, rowOf(again, 3));
    EXPECT_TRUE(again.value(3, QStringLiteral("m_RF_Raspred")).toBool());
    EXPECT_EQ(again.value(3, QStringLiteral("m_NumReestrPP")).toInt(), 2);
    // Organisation 1 has nothing of its own here and shows the defaults, which are the opposite of
    // what organisation 3 holds: false against true, true against false, 1 against 2. A value left
    // over from the previous row would fail at least one of these.
    again.chooseOrg(3, rowOf(again, 1));
    EXPECT_FALSE(again.value(3, QStringLiteral("m_RF_Raspred")).toBool());
    EXPECT_TRUE(again.value(3, QStringLiteral("m_RF_FinFile")).toBool());
    EXPECT_EQ(again.value(3, QStringLiteral("m_NumReestrPP")).toInt(), 1);
}

// Page 1 lists organisation 3 while the working one is still 1. A key built from the list would
// end in _3, so both keys are read: the one that must be there and the one that must not.
TEST_F(Parameters, TheInstitutionTypeSwitchBelongsToTheWorkingOrganisationWhateverTheList) {
    form_parameters form(*session, lock);
    form.Init();
    EXPECT_EQ(form.changeTypeOrgLabel(),
              QStringLiteral("на 2024 год произведена смена типа учреждения в межотчетный период"));
    form.chooseOrg(1, rowOf(form, 3));
    form.change(1, QStringLiteral("chkChangeTypeOrg"), true);
    EXPECT_EQ(stored(QStringLiteral("change_type_org24_1")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("change_type_org24_3")), QStringLiteral("<none>"));
}

TEST_F(Parameters, TheListsFollowOneAnotherAndPageOneLoadsOnlyAnotherRow) {
    // Set ahead of Init, which puts the lists on the working organisation. Code 7 is on row 3, so
    // a list that merely starts on row 1 would be noticed.
    session->pub.m_kodorg = 7;
    form_parameters form(*session, lock);
    form.Init();
    // The working organisation is the third by code: every list stands on it.
    for (int page : {1, 3, 4}) {
        EXPECT_EQ(form.chosenRow(page), 3) << page;
    }
    EXPECT_EQ(form.page1Loads(), 1);
    form.activatePage(3);
    form.activatePage(1);
    EXPECT_EQ(form.page1Loads(), 1);  // the same row: nothing reloaded
    // Row 2 is chosen on page 3 and carried over when page 1 is activated. There it differs from
    // the row loaded before, 3, so the count of loads goes from 1 to 2.
    form.chooseOrg(3, 2);
    form.activatePage(1);
    EXPECT_EQ(form.chosenRow(1), 2);
    EXPECT_EQ(form.listedCode(1), 3);
    EXPECT_EQ(form.page1Loads(), 2);
    form.activatePage(4);
    EXPECT_EQ(form.chosenRow(4), 2);
    form.chooseOrg(3, 2);  // page 3 reloads even the same row; page 1 is not touched
    EXPECT_EQ(form.page1Loads(), 2);
}

// The card saves an organisation without its short name: the lists name it by its full name,
// so that its row can be told from the others.
TEST_F(Parameters, AnOrganisationWithoutItsShortNameIsListedByItsFullName) {
    // Blanks alone count as no short name. The row is added before the form is built, and its code
    // 9 puts it last, since the lists go by code.
    ASSERT_TRUE(db->insert(u"konfigb",
                           {{QStringLiteral("c_tab"), 9},
                            {QStringLiteral("organ"), QStringLiteral("   ")},
                            {QStringLiteral("organfull"), QStringLiteral("Детский сад № 2   ")}}));
    form_parameters form(*session, lock);
    form.Init();
    QStringList shown;
    for (const auto& o : form.orgs()) {
        shown << o.shown;
    }
    // Names are shown with two blanks in front and none behind, whether they come from the short
    // or the full name.
    EXPECT_EQ(shown, (QStringList{"  Управление", "  Школа", "  Сад", "  Детский сад № 2"}));
}

// The title typed for organisation 1 must be stored under _1 even though the list has moved to 7
// by the time it is read. Organisation 7 gets its defaults on being chosen, and the control must
// show those and not the text just typed.
TEST_F(Parameters, ATitleTypedBeforeAnotherOrganisationIsChosenBelongsToTheFirst) {
    form_parameters form(*session, lock);
    form.Init();
    form.change(1, QStringLiteral("txtRukNameForReestrPlP"), QStringLiteral("Заведующий"));
    form.chooseOrg(1, rowOf(form, 7));
    EXPECT_EQ(stored(QStringLiteral("rukname_plp_1")), QStringLiteral("Заведующий"));
    EXPECT_EQ(stored(QStringLiteral("rukname_plp_7")), QStringLiteral("Руководитель"));
    EXPECT_EQ(stored(QStringLiteral("order_plp_7")), QStringLiteral("1"));
    EXPECT_EQ(form.value(1, QStringLiteral("txtRukNameForReestrPlP")).toString(),
              QStringLiteral("Руководитель"));
    EXPECT_EQ(form.value(1, QStringLiteral("cboOrderPlP")).toInt(), 1);
}

// Three dates are kept as offsets from a main one, whose own offset is 0. Picking another main
// date subtracts its offset from all three: with 0, 2, 5 and date 3 picked, 5 is taken off each,
// which gives -5, -3, 0.
TEST_F(Parameters, TheDateOffsetsKeepTheirDistanceToTheMainDate) {
    // SetParamAdmins adds the organisation to the key: РФ_Дельта2 for organisation 1 is read back
    // below as РФ_Дельта2_1.
    auto setOffsets = [&](int org, const char* d1, const char* d2, const char* d3) {
        session->oorg.SetParamAdmins(QStringLiteral("РФ_Дельта1"), QString::fromUtf8(d1), org);
        session->oorg.SetParamAdmins(QStringLiteral("РФ_Дельта2"), QString::fromUtf8(d2), org);
        session->oorg.SetParamAdmins(QStringLiteral("РФ_Дельта3"), QString::fromUtf8(d3), org);
    };
    // With 3, 0, 0 two dates stand at 0 and the lower number, 2, is the main one. With 4, 1, x
    // none is stored as "0", so date 1 is taken and its 4 comes off each; x counts as 0 in the
    // sum, which gives 0, -3, -4.
    struct Case {
        const char* stored[3];  // nullptr: nothing stored
        int pick;               // 0: no other main date picked
        int main;
        int offsets[3];
    } const cases[] = {
        {{nullptr, nullptr, nullptr}, 0, 1, {0, 0, 0}}, {{"0", "2", "5"}, 3, 3, {-5, -3, 0}},
        {{"-5", "-3", "0"}, 0, 3, {-5, -3, 0}},         {{"3", "0", "0"}, 0, 2, {3, 0, 0}},
        {{"4", "1", "x"}, 0, 1, {0, -3, -4}},  // no date at "0": the document's is the main one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.main << " " << c.pick);
        // The cases share one database, so the offsets of the case before have to go, or the case
        // with nothing stored would find them.
        db->exec(u"DELETE FROM admin WHERE kod LIKE 'РФ_Дельта%'");
        if (c.stored[0]) {
            setOffsets(1, c.stored[0], c.stored[1], c.stored[2]);
        }
        form_parameters form(*session, lock);
        form.Init();
        if (c.pick) {
            form.pickMainDate(c.pick);
        }
        EXPECT_EQ(form.mainDate(), c.main);
        for (int d = 1; d <= 3; ++d) {
            EXPECT_EQ(form.offset(d), c.offsets[d - 1]) << d;
            // The main date's own offset cannot be edited; the other two can.
            EXPECT_EQ(form.offsetEnabled(d), d != c.main) << d;
        }
    }

    // 0 typed for the cheque while the document's date is the main one: still the document's
    // date at the next opening, the lowest one at 0.
    db->exec(u"DELETE FROM admin WHERE kod LIKE 'РФ_Дельта%'");
    setOffsets(1, "0", "2", "5");
    {
        // The form lives in its own block and is closed before the next is opened, so the reopened
        // one sees nothing but what was stored.
        form_parameters form(*session, lock);
        form.Init();
        form.setOffset(2, 0);
        form.Destroy();
    }
    EXPECT_EQ(stored(QStringLiteral("РФ_Дельта2_1")), QStringLiteral("0"));
    form_parameters reopened(*session, lock);
    reopened.Init();
    EXPECT_EQ(reopened.mainDate(), 1);
    // The distance of date 3 is still 5: zeroing date 2 has moved nothing else.
    EXPECT_EQ(reopened.offset(3), 5);

    // Another working organisation has its own, from 0 when it has none.
    session->pub.m_kodorg = 3;
    form_parameters other(*session, lock);
    other.Init();
    EXPECT_EQ(other.mainDate(), 1);
    EXPECT_EQ(other.offset(3), 0);
    other.setOffset(3, 9);
    // The offset typed is looked for in admin after the panel is left. Organisation 1 keeps its 5,
    // since the two have separate keys.
    EXPECT_TRUE(other.panelLeft());
    EXPECT_EQ(stored(QStringLiteral("РФ_Дельта3_3")), QStringLiteral("9"));
    EXPECT_EQ(stored(QStringLiteral("РФ_Дельта3_1")), QStringLiteral("5"));
}

// An entry of the list is an example and its layout joined by " = ". The example shows 1 January
// 2008 written by that layout, and the editor works on the part to the right.
TEST_F(Parameters, ThePassportLayoutsAndTheirEditor) {
    const QString second = QStringLiteral("01.01.2008 г. = d0.mm.YY г.");
    // Stored for organisation 0 before the form opens, as the list is filled from it. The entry is
    // the same as one of the two fixed ones, so three are expected.
    session->oorg.SetParamAdmins(QStringLiteral("ЗФ_Дат_Пас"), second, 0);
    form_parameters form(*session, lock);
    form.Init();
    // A stored fixed entry stands twice, first as the chosen one.
    EXPECT_EQ(
        form.passportEntries(),
        (QStringList{second, QStringLiteral("\"01\" января 2008 г. = \"d0\" MM2 YY г."), second}));
    EXPECT_EQ(form.passportChosen(), 0);

    // Entries are counted from 0, unlike the rows of organisations, so 1 is the first of the fixed
    // entries.
    form.choosePassport(1);
    form.editorOpen();
    EXPECT_TRUE(form.editor().shown);
    EXPECT_EQ(form.editor().layout, QStringLiteral("\"d0\" MM2 YY г."));
    EXPECT_EQ(form.editor().example, QStringLiteral("\"01\" января 2008 г."));
    // A tag goes in at the cursor, which then stands after it.
    form.editorSetLayout(QStringLiteral("d0  YY"), 3);
    form.editorInsertTag(QStringLiteral("MM1"));
    EXPECT_EQ(form.editor().layout, QStringLiteral("d0 MM1 YY"));
    EXPECT_EQ(form.editor().cursor, 6);
    EXPECT_EQ(form.editor().example, QStringLiteral("01 январь 2008"));
    // The cursor stands right after MM1, so DD joins it without a blank and the example runs the
    // month and the weekday together. MM1 gives the month in its dictionary form, MM2 above in the
    // genitive.
    form.editorInsertTag(QStringLiteral("DD"));
    EXPECT_EQ(form.editor().example, QStringLiteral("01 январьвторник 2008"));
    // After a cancel the list must still have its three entries, so that the entry saved next is
    // the fourth and has index 3.
    form.editorCancel();
    EXPECT_EQ(form.passportEntries().size(), 3);

    // An empty layout saved is " = ", chosen, and stored when the list is left.
    form.editorOpen();
    form.editorClear();
    form.editorSave();
    EXPECT_FALSE(form.editor().shown);
    EXPECT_EQ(form.passportEntries().last(), QStringLiteral(" = "));
    EXPECT_EQ(form.passportChosen(), 3);
    // The choice reaches the store on leaving the list. Read back, " = " is a bare "=", its outer
    // blanks lost on the way.
    EXPECT_TRUE(form.passportListLeft());
    EXPECT_EQ(session->oorg.GetParamAdmins(QStringLiteral("ЗФ_Дат_Пас"), {}, 0),
              QStringLiteral("="));
}

// The flag in the third call turns page 3's letter into the one page 2 uses.
TEST_F(Parameters, ThePostingNumberExamples) {
    form_parameters form(*session, lock);
    form.Init();
    EXPECT_EQ(form.numberExample(2), QStringLiteral("Пример: \"з9\""));
    EXPECT_EQ(form.numberExample(3), QStringLiteral("Пример: \"Ф9\""));
    EXPECT_EQ(form.numberExample(3, true), QStringLiteral("Пример: \"з9\""));
    // The text goes in through edit and not change, and the example follows it: "/24" is placed
    // after the 9.
    form.edit(3, QStringLiteral("m_Num_Fn"), QStringLiteral("/24"));
    EXPECT_EQ(form.numberExample(3), QStringLiteral("Пример: \"Ф9/24\""));
}

TEST_F(Parameters, TheChosenFolderAndProgramAreStoredAsTheyAreReadAndACancelKeepsThem) {
    // Outer blanks and one closing separator are dropped, with either kind of slash. A root keeps
    // its separator, "/" and "C:\", because without it the path would be empty or would no longer
    // mean the root.
    const std::pair<const char*, const char*> folders[] = {
        {"/home/buh/saves/", "/home/buh/saves"},
        {"  /srv/arc  ", "/srv/arc"},
        {"/", "/"},
        {"C:\\", "C:\\"},
        {"D:\\arc\\", "D:\\arc"},
    };
    for (const auto& [chosen, setting] : folders) {
        EXPECT_EQ(form_parameters::folderSetting(QString::fromUtf8(chosen)),
                  QString::fromUtf8(setting));
    }
    form_parameters form(*session, lock);
    form.Init();
    answers.answerDialog(QStringLiteral("/home/buh/saves/"));
    EXPECT_TRUE(form.chooseAutosaveFolder());
    EXPECT_EQ(stored(QStringLiteral("path_to_autosave")), QStringLiteral("/home/buh/saves"));
    // An empty answer is a cancelled dialog: the call returns false and the folder chosen before
    // stays in the control.
    answers.answerDialog({});
    EXPECT_FALSE(form.chooseAutosaveFolder());
    EXPECT_EQ(form.value(1, QStringLiteral("txtPathToAutoSave")).toString(),
              QStringLiteral("/home/buh/saves"));

    // Unlike the folder, the program is kept in the workstation's table and not in admin. It loses
    // its trailing blanks.
    answers.answerDialog(QStringLiteral("/opt/edo/vorn-edo  "));
    EXPECT_TRUE(form.chooseEdoProgram());
    EXPECT_EQ(workstation(QStringLiteral("path_to_vorn_edo")), QStringLiteral("/opt/edo/vorn-edo"));
    answers.answerDialog({});
    EXPECT_FALSE(form.chooseEdoProgram());
    EXPECT_EQ(form.value(2, QStringLiteral("txtPathToVornEDO")).toString(),
              QStringLiteral("/opt/edo/vorn-edo"));

    // A path the column cannot hold is refused whole, with a word.
    const QString deep = QStringLiteral("/") + QString(300, QLatin1Char('a'));
    answers.answerDialog(deep).expect(QStringLiteral("Путь длиннее 254 символов"));
    EXPECT_FALSE(form.chooseAutosaveFolder());
    EXPECT_EQ(stored(QStringLiteral("path_to_autosave")), QStringLiteral("/home/buh/saves"));
    // Holds when the queued answers and the expected message have been used up, so a dialog that
    // did not appear is caught here.
    EXPECT_TRUE(answers.finished());
}

TEST_F(Parameters, ARefusedWriteShowsItsErrorAndTheStoredValueAgain) {
    form_parameters form(*session, lock);
    form.Init();
    // Two triggers are needed because a control's key may already have a row, which is updated, or
    // none yet, which is inserted. They are created after Init, as the opening stores defaults of
    // its own and would be refused too.
    ASSERT_TRUE(
        db->exec(u"CREATE TRIGGER refuse_admin BEFORE UPDATE ON admin "
                 u"BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ASSERT_TRUE(
        db->exec(u"CREATE TRIGGER refuse_admin_insert BEFORE INSERT ON admin "
                 u"BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    int told = 0;
    // Named so that it lasts to the end of the test; an unnamed object would be gone at the end of
    // this statement. The handler counts the errors through a reference to told, which is declared
    // before it and so outlives it.
    shell::ErrorHandlerScope quiet(*db, session->oerror, [&] {
        ++told;
        return false;
    });
    // The last field is what the control showed at opening, which a refused change has to bring
    // back.
    const struct {
        int page;
        const char* control;
        QVariant value;
        QVariant before;
    } cases[] = {
        {1, "txtRukNameForReestrPlP", QStringLiteral("Директор"), QStringLiteral("Руководитель")},
        {1, "Check7", true, false},
        {1, "Check1", true, false},
        {1, "cboPlPNum", 2, 1},
        {1, "Check5", true, false},
        {3, "m_RF_Fin", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        const int before = told;
        // change returns the value that the control shows afterwards, so a refusal is seen both in
        // its result and in value().
        EXPECT_EQ(form.change(c.page, QString::fromUtf8(c.control), c.value), c.before);
        EXPECT_EQ(form.value(c.page, QString::fromUtf8(c.control)), c.before);
        // Compared with greater-than because one change may attempt more than one write and so
        // report more than one error.
        EXPECT_GT(told, before);
    }
    // The rounding in use stays at 2: Check5 must not reach the session when its write is refused.
    EXPECT_EQ(session->oorg.RP_Get_Round(), 2);
}

TEST_F(Parameters, ClosingReleasesTheMenu) {
    // The test raises the lock itself, and Init must leave it alone. The drop to 0 is therefore
    // the work of Destroy.
    lock.set(1);
    form_parameters form(*session, lock);
    form.Init();
    EXPECT_EQ(lock.get(), 1);
    form.Destroy();
    EXPECT_EQ(lock.get(), 0);
}

TEST_F(Parameters, WithoutOrganisationsNothingIsStoredForNobody) {
    // Takes away the fixture's organisations before the form is built. A change then returns an
    // empty QVariant and has no key to write to.
    db->exec(u"DELETE FROM konfigb");
    form_parameters form(*session, lock);
    form.Init();
    EXPECT_TRUE(form.orgs().empty());
    EXPECT_EQ(form.listedCode(1), 0);
    EXPECT_EQ(form.change(1, QStringLiteral("txtIspFIO"), QStringLiteral("Иванова")), QVariant());
    // The patterns match any suffix, so a row stored for organisation 0 would be found as well.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM admin WHERE kod LIKE 'isp_fio_%' OR kod "
                                   "LIKE 'order_plp_%'")),
              0);
}

// --- "Разное" and "Разное 2" ---------------------------------------------------------------

TEST_F(Parameters, TheAppearanceGroupIsWrittenOnlyBySave) {
    // The order matters: the list of saved values further down is matched to these keys by index.
    const QStringList keys = {"txt_backcolor_p", "txt_forecolor_p",   "txt_backcolor_a",
                              "txt_forecolor_a", "lbl_forecolor_nor", "lbl_forecolor_err",
                              "pic_sprtext",     "spr_entervarious"};
    QStringList before;
    {
        form_parameters form(*session, lock);
        form.Init();
        // Taken after Init, so that defaults stored by the opening belong to the state before and
        // are not blamed on the changes that follow.
        for (const QString& k : keys) {
            before << stored(k);
        }
        // A colour chosen and a switch ticked, then Cancel: the switch stays, the colours not.
        answers.answerColor(ui::Rgb{1, 2, 3});
        form.chooseColour(form_parameters::PassiveBack);
        // Red is the lowest byte, then green, then blue: 1 + 512 + 196608 = 197121.
        EXPECT_EQ(form.appearance().colours[form_parameters::PassiveBack].value,
                  1 + 2 * 256 + 3 * 65536);
        // nullopt stands for a colour dialog that was cancelled.
        answers.answerColor(std::nullopt);
        form.chooseColour(form_parameters::ActiveText);
        form.setPicture(1);
        // This switch is outside the appearance group and is stored at once, so it outlives a
        // closing without Save.
        form.change(4, QStringLiteral("chkHistoryLog"), true);
        form.Destroy();
    }
    for (int i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(stored(keys[i]), before[i]) << keys[i].toStdString();
    }
    EXPECT_EQ(stored(QStringLiteral("history_log")), QStringLiteral("1"));

    // The defaults, then Save.
    form_parameters form(*session, lock);
    form.Init();
    // The four colour samples take their defaults one at a time, by number from 0 to 3.
    for (int sample = 0; sample < 4; ++sample) {
        form.defaultColours(sample);
    }
    form.setPicture(1);
    form.setEnterBehaviour(2);
    EXPECT_TRUE(form.saveAppearance());
    // Lined up with keys: the last two are the picture 1 and the Enter behaviour 2 set above, the
    // others come from the defaults.
    const char* saved[] = {"15263425", "5177344", "16448150", "5177344",
                           "5177344",  "128",     "1",        "2"};
    for (int i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(stored(keys[i]), QString::fromLatin1(saved[i])) << keys[i].toStdString();
    }
}

TEST_F(Parameters, TheAdministratorsKeysAreWrittenForLoginOneOnly) {
    for (int login : {1, 2}) {
        SCOPED_TRACE(login);
        // Both logins run on one database. Without this the second would find the values written
        // by the first, and the opening could not put the defaults back.
        db->exec(
            u"DELETE FROM admin WHERE kod IN ('flag_logpass', 'date_close_period1', "
            u"'log_operation')");
        session->pub.m_kodlogin = login;
        form_parameters form(*session, lock);
        form.Init();
        EXPECT_EQ(form.isEnabled(5, QStringLiteral("Cls_date1")), login == 1);
        EXPECT_EQ(form.isEnabled(5, QStringLiteral("chkLogOperation")), login == 1);
        // The class refuses, whatever the controls' state.
        form.change(4, QStringLiteral("chkLogPass"), true);
        form.change(5, QStringLiteral("Cls_date1"), QDate(2024, 3, 31));
        form.change(5, QStringLiteral("chkLogOperation"), false);
        EXPECT_TRUE(form.isEnabled(4, QStringLiteral("cmdLogPass")));  // it follows the box
        EXPECT_EQ(stored(QStringLiteral("flag_logpass")), login == 1 ? "1" : "0");
        EXPECT_EQ(stored(QStringLiteral("date_close_period1")),
                  login == 1 ? "31/03/24" : "01/01/01");
        EXPECT_EQ(stored(QStringLiteral("log_operation")), login == 1 ? "0" : "1");
        form.change(4, QStringLiteral("chkLogPass"), false);
        EXPECT_FALSE(form.isEnabled(4, QStringLiteral("cmdLogPass")));
    }
}

// The stored text of a date keeps two digits of its year: a date it would read back in
// another century is refused with a message, and the key keeps what it held.
TEST_F(Parameters, ADateOutsideTheYearsTheStoreTellsApartIsRefusedWithAMessage) {
    session->pub.m_kodlogin = 1;
    form_parameters form(*session, lock);
    form.Init();
    struct Case {
        int page;
        const char* control;
        QDate typed;
        const char* key;
        const char* kept;  // what the key holds afterwards
        const char* message;
    };
    // The limits are 1 January 2000 and 31 December 2099, both accepted. A year of 1999 would be
    // stored as 99 and come back as 2099. The cases share one form, so the order counts: the
    // refused dates come before the accepted ones for the same key, while it still holds its
    // default.
    const Case cases[] = {
        {5, "Cls_date1", QDate(1999, 12, 31), "date_close_period1", "01/01/01",
         "Дата 31.12.1999 не может быть сохранена"},
        {4, "txtDateOstatMat", QDate(2100, 1, 1), "date_ostat_mat24_1", "01/01/24",
         "Дата 01.01.2100 не может быть сохранена"},
        {5, "Cls_dateChangePlan", QDate(1995, 7, 1), "date_change_plan24_1", "",
         "Дата 01.07.1995 не может быть сохранена"},
        {4, "txtDateOstatMat", QDate(2099, 12, 31), "date_ostat_mat24_1", "31/12/99", nullptr},
        {5, "Cls_date1", QDate(2000, 1, 1), "date_close_period1", "01/01/00", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const QDate before = form.value(c.page, QString::fromLatin1(c.control)).toDate();
        // The message has to be expected before the change that shows it; finished() afterwards
        // tells that it did come.
        if (c.message) {
            answers.expect(QString::fromUtf8(c.message));
        }
        const QDate shown = form.change(c.page, QString::fromLatin1(c.control), c.typed).toDate();
        EXPECT_TRUE(answers.finished());
        // A refused date gives way to the one shown before; an accepted one is returned as typed.
        EXPECT_EQ(shown, c.message ? before : c.typed);
        EXPECT_EQ(stored(QString::fromLatin1(c.key)), QString::fromUtf8(c.kept));
    }
}

TEST_F(Parameters, TheUsersAddOnStartsWithoutArgumentsForTheAdministratorOnly) {
    const QString program = form_parameters::usersAddOn();
    const QString witness = prog.file("addon-started.txt");
    session->pub.m_kodlogin = 1;
    {
        form_parameters form(*session, lock);
        form.Init();
        // Nothing stands at the program's path yet, so the first start must fail with a message
        // that names the file.
        answers.expect(QStringLiteral("app-09.app"));
        EXPECT_FALSE(form.runUsersAddOn());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(program).absolutePath()));
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            QStringLiteral("#!/bin/sh\necho \"$#\" > \"%1.part\" && mv \"%1.part\" \"%1\"\n")
                .arg(witness)
                .toUtf8());
        // Closed before it is run: closing flushes the text to the disk, and Linux refuses to
        // execute a file that is still open for writing.
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        EXPECT_TRUE(form.runUsersAddOn());
        // The stand-in writes its argument count once, whole, by a rename.
        for (int i = 0; i < 500 && !QFileInfo::exists(witness); ++i) {
            QThread::msleep(20);
        }
        QFile seen(witness);
        ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
        EXPECT_EQ(seen.readAll().trimmed(), "0");
    }
    // Removed so that the file, if found after login 2's attempt, can only be a new one.
    QFile::remove(witness);
    session->pub.m_kodlogin = 2;
    form_parameters other(*session, lock);
    other.Init();
    EXPECT_FALSE(other.runUsersAddOn());
    EXPECT_FALSE(QFileInfo::exists(witness));
    EXPECT_TRUE(answers.finished());
}

TEST_F(Parameters, TheChartKindSetsTheBudgetKindsOrderFrom2014) {
    // Resets the four kinds of a year to prik 0, so that a case does not start from the result of
    // the one before.
    auto kinds = [&](int year) {
        db->exec(u"DELETE FROM vidbudb WHERE fl_year = ?", {year});
        for (const char* vidb : {"1", "2", "3", "4"}) {
            db->insert(u"vidbudb", {{QStringLiteral("vidb"), QString::fromLatin1(vidb)},
                                    {QStringLiteral("fl_year"), year},
                                    {QStringLiteral("prik"), QStringLiteral("0")}});
        }
    };
    // Joins the values in order of vidb, so the place in the text is the kind: in "191 33 191 33"
    // kinds 2 and 4 have 33.
    auto priks = [&](int year) {
        QString out;
        if (auto rows =
                db->query(u"SELECT prik FROM vidbudb WHERE fl_year = ? ORDER BY vidb", {year})) {
            for (auto r : *rows) {
                out += r[0].text().trimmed() + QLatin1Char(' ');
            }
        }
        return out.trimmed();
    };
    // Item 1 gives all four kinds 191 and sets the key to 0; items 2 and 3 give kinds 2 and 4 the
    // value 33. The key is rewritten only where it exists: in the last case it is absent and must
    // stay so. In 2013 the kinds and the key are left as they were.
    struct Case {
        int year;
        int item;
        bool autonomousKey;
        const char* prik;
        const char* autonomous;  // the key afterwards
    } const cases[] = {
        {2013, 2, true, "0 0 0 0", "5"},
        {2024, 1, true, "191 191 191 191", "0"},
        {2024, 2, true, "191 33 191 33", "1"},
        {2024, 3, false, "191 33 191 33", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " " << c.item);
        session->pub.m_year = c.year;
        kinds(c.year);
        const QString key =
            shell::AdmParameters::composeKey(QStringLiteral("autonomnoe_org"), 1, c.year);
        db->exec(u"DELETE FROM admin WHERE kod = ?", {key});
        // The starting value 5 is neither of the two that the form writes, so an untouched key
        // cannot pass for a written one.
        if (c.autonomousKey) {
            db->insert(u"admin", {{QStringLiteral("kod"), key},
                                  {QStringLiteral("parameter"), QStringLiteral("5")}});
        }
        form_parameters form(*session, lock);
        form.Init();
        EXPECT_EQ(form.change(5, QStringLiteral("Base_combo1"), c.item).toInt(), c.item);
        // The choice itself is stored in each case, 2013 included; only its effect on the kinds
        // depends on the year.
        EXPECT_EQ(
            stored(shell::AdmParameters::composeKey(QStringLiteral("2011_plan_sch_"), 1, c.year)),
            QString::number(c.item));
        EXPECT_EQ(priks(c.year), QString::fromLatin1(c.prik));
        EXPECT_EQ(stored(key), QString::fromLatin1(c.autonomous));
    }
}

TEST_F(Parameters, DefaultCodesDatesAndTheDecimals) {
    db->exec(u"UPDATE konfigb SET kodadm = '975' WHERE c_tab = 1");
    // The code was changed in the table behind the session's back. FillValues brings it into the
    // session, and the assertion on "975" makes sure that the checks below do not compare two
    // empty texts.
    ASSERT_TRUE(session->oorg.FillValues());
    form_parameters form(*session, lock);
    form.Init();
    const QString admin = session->oorg.GetCur_kodadm();
    ASSERT_EQ(admin, QStringLiteral("975"));
    // A blank administrator part is filled with the working organisation's code, here 975. In the
    // next call it is given and is kept.
    EXPECT_TRUE(form.validateDefaultCode(QStringLiteral("Cls_text_doh130"), QStringLiteral("   "),
                                         QStringLiteral("1 13 02994 04 0000 130")));
    EXPECT_EQ(stored(QStringLiteral("default_doh_130_24_1")),
              admin + QStringLiteral(" 1 13 02994 04 0000 130"));
    EXPECT_EQ(form.defaultCode(QStringLiteral("Cls_text_doh130")).adm, admin);
    EXPECT_TRUE(form.validateDefaultCode(QStringLiteral("Cls_text_ist810"), QStringLiteral("975"),
                                         QStringLiteral("01 03 01 00 04 0000 810")));
    EXPECT_EQ(stored(QStringLiteral("default_ist_810_24_1")),
              QStringLiteral("975 01 03 01 00 04 0000 810"));
    // 3 characters for the administrator, 1 blank and 23 for the code make 27, so nothing has been
    // cut or padded.
    EXPECT_EQ(stored(QStringLiteral("default_ist_810_24_1")).size(), 27);

    form.change(5, QStringLiteral("Cls_dateChangePlan"), QDate(2024, 7, 1));
    EXPECT_EQ(stored(QStringLiteral("date_change_plan24_1")), QStringLiteral("01/07/24"));
    // A null QDate clears the date; the form opened later must show it as invalid and not as a
    // default.
    form.change(5, QStringLiteral("Cls_dateChangePlan"), QDate());
    EXPECT_EQ(form.value(4, QStringLiteral("txtDateOstatMat")).toDate(), QDate(2024, 1, 1));
    // The number is held between 0 and 2: 5 becomes 2, -1 becomes 0 and 1 stays. The control shows
    // the corrected value, the same as is stored.
    for (auto [typed, kept] : {std::pair{5, "2"}, {-1, "0"}, {1, "1"}}) {
        EXPECT_EQ(form.change(4, QStringLiteral("spnDecimals"), typed).toInt(),
                  QString::fromLatin1(kept).toInt());
        EXPECT_EQ(stored(QStringLiteral("amort_decimals")), QString::fromLatin1(kept));
    }
    // An emptied text is a value of its own and has to come back empty at the next opening.
    form.change(5, QStringLiteral("txtImpPlpAddTextToNum"), QString());
    form.Destroy();
    form_parameters again(*session, lock);
    again.Init();
    EXPECT_FALSE(again.value(5, QStringLiteral("Cls_dateChangePlan")).toDate().isValid());
    EXPECT_EQ(again.value(5, QStringLiteral("txtImpPlpAddTextToNum")).toString(), QString());
    // The stored text is one string; at opening it is split again into the administrator, 975, and
    // the rest of the code.
    EXPECT_EQ(again.defaultCode(QStringLiteral("Cls_text_ist810")).adm, QStringLiteral("975"));
    EXPECT_EQ(again.defaultCode(QStringLiteral("Cls_text_ist810")).code,
              QStringLiteral("01 03 01 00 04 0000 810"));
}

TEST_F(Parameters, TheWorkstationSwitchesActAtOnce) {
    form_parameters form(*session, lock);
    form.Init();
    // The opening writes the cache switch back and applies it.
    EXPECT_FALSE(session->oadm.GetCacheSpr());
    // The session is checked right after each change, with no closing in between. The cache switch
    // is also turned back, to show that it works in both directions.
    form.change(4, QStringLiteral("Check10"), true);
    EXPECT_TRUE(session->oadm.GetCacheSpr());
    form.change(4, QStringLiteral("chkHelpEnabled"), false);
    EXPECT_FALSE(session->pub.m_helpenabled);
    form.change(4, QStringLiteral("chkErrLogEnabled"), true);
    EXPECT_TRUE(session->pub.m_errlogenabled);
    EXPECT_EQ(workstation(QStringLiteral("cache_tables")), QStringLiteral("1"));
    EXPECT_EQ(workstation(QStringLiteral("help_enabled")), QStringLiteral("0"));
    form.change(4, QStringLiteral("Check10"), false);
    EXPECT_FALSE(session->oadm.GetCacheSpr());
}

TEST_F(Parameters, TheReceiptKeysBelongToTheListedOrganisation) {
    form_parameters form(*session, lock);
    form.Init();
    EXPECT_EQ(form.value(4, QStringLiteral("m_KodBudjetKlaf")).toString(),
              QStringLiteral("410-0701-4200000-327-340"));
    form.chooseOrg(4, rowOf(form, 7));
    // Stored without its outer blanks and for organisation 7, the one listed on page 4, although
    // the working one is still 1.
    form.change(4, QStringLiteral("m_KorSch"), QStringLiteral(" 40102810 "));
    EXPECT_EQ(session->oorg.GetParamAdmins(QStringLiteral("РодПлатаКорСчет"), {}, 7),
              QStringLiteral("40102810"));
    // The second argument is what comes back when the key is absent, so the marker shows that
    // organisation 1 has no row of its own.
    EXPECT_EQ(session->oorg.GetParamAdmins(QStringLiteral("РодПлатаКорСчет"),
                                           QStringLiteral("<none>"), 1),
              QStringLiteral("<none>"));
    // Page 1 follows the row chosen on page 4.
    form.activatePage(1);
    EXPECT_EQ(form.listedCode(1), 7);
}

TEST_F(Parameters, TheEnablingRulesOfThePostings) {
    form_parameters form(*session, lock);
    form.Init();
    struct Case {
        const char* ticked;  // nullptr: none
        bool combo031, analytic, comboUfns;
    } const cases[] = {
        {nullptr, false, false, false},         {"Check7", true, false, false},
        {"Check6", true, false, false},         {"chkProv_205", false, true, false},
        {"chk21002_40110", false, true, false}, {"Check28", false, false, true},
    };
    const QStringList switches = {"Check6", "Check7", "chkProv_205", "chk21002_40110", "Check28"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticked ? c.ticked : "none");
        // Sets all five switches in every case, the unticked ones too, so nothing carries over
        // from the case before.
        for (const QString& sw : switches) {
            form.change(5, sw, c.ticked && sw == QLatin1String(c.ticked));
        }
        EXPECT_EQ(form.isEnabled(5, QStringLiteral("combo_org_to_031_402")), c.combo031);
        EXPECT_EQ(form.isEnabled(5, QStringLiteral("Cls_text_anOrgAdm")), c.analytic);
        EXPECT_EQ(form.isEnabled(5, QStringLiteral("combo_org_nalog_to_ufns")), c.comboUfns);
        EXPECT_EQ(form.isEnabled(5, QStringLiteral("Cls_text_anOrgAdm_ufns")), c.comboUfns);
    }
    // The tax postings' item is shown only while they go by the working organisation.
    EXPECT_TRUE(form.isVisible(5, QStringLiteral("Cls_text_anOrgAdm_ufns")));
    // Check28 is still ticked from the last case, so the combo is enabled. The key ends in the
    // working organisation's code, 1, without an underscore; the value is the chosen
    // organisation's code, 3, and not its row, which is 2.
    EXPECT_TRUE(form.chooseComboOrg(QStringLiteral("combo_org_nalog_to_ufns"), rowOf(form, 3)));
    EXPECT_EQ(stored(QStringLiteral("org_nalog_to_ufns1")), QStringLiteral("3"));
    EXPECT_FALSE(form.isVisible(5, QStringLiteral("Cls_text_anOrgAdm_ufns")));
}

TEST_F(Parameters, AnOrganisationComboOnACodeNoRowHasShowsTheFirst) {
    // 99 is a code that no organisation has. Both keys end in the working organisation's 1 and are
    // inserted before the form opens, as the combos are set from them.
    db->insert(u"admin", {{QStringLiteral("kod"), QStringLiteral("org_nalog_to_ufns1")},
                          {QStringLiteral("parameter"), QStringLiteral("99")}});
    db->insert(u"admin", {{QStringLiteral("kod"), QStringLiteral("org_to_031_4021")},
                          {QStringLiteral("parameter"), QStringLiteral("99")}});
    form_parameters form(*session, lock);
    form.Init();
    EXPECT_EQ(form.comboRow(QStringLiteral("combo_org_nalog_to_ufns")), 1);
    EXPECT_EQ(form.comboRow(QStringLiteral("combo_org_to_031_402")), 1);
    // The tax combo stores its row at once; the other waits for the user.
    EXPECT_EQ(stored(QStringLiteral("org_nalog_to_ufns1")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("org_to_031_4021")), QStringLiteral("99"));
}

}  // namespace
}  // namespace vorn::settings
