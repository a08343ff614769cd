/*
 * Tests the card of one organisation: its fields, its bank accounts, its own requisites row and
 * the default source codes of the working year. The card works on copies, and cmdSave writes them
 * together, so a failure anywhere has to leave the tables as they were. A new organisation also
 * gets its reference rows on that save. The account dialog, the requisites window and the source
 * lookup are callbacks that the tests replace, and the stored result is read back with SQL or
 * through the session's objects.
 */
#include "settings/form_konfigb_edit.h"
#include "settings_test.h"

#include <deque>

namespace vorn::settings {
namespace {

using test::SettingsTest;

class KonfigbEdit : public SettingsTest {
protected:
    // The account dialog as a script: each call takes the next answer and keeps what it got.
    void script(form_konfigb_edit& card) {
        card.enterRsch = [this](const RschValues& v) -> std::optional<RschValues> {
            given.push_back(v);
            auto next = dialogAnswers.front();
            dialogAnswers.pop_front();
            return next;
        };
    }
    // The order is number, name, heading, type and sign. The defaults are the codes R and Б, the
    // same that a new account starts with.
    static RschValues account(const QString& rsch, const QString& type = QStringLiteral("R"),
                              const QString& sign = QStringLiteral("Б")) {
        return {rsch, QStringLiteral("Счет ") + rsch, QStringLiteral("Школа"), type, sign};
    }
    // Adds a requisites row and gives its code. With orgDef 0 the row is nobody's own, otherwise
    // it is the own row of that organisation. The code is asked for directly after the insert,
    // before another row can follow.
    std::int64_t requisitesRow(const QString& name, int orgDef = 0) {
        db->insert(u"bankrekb", {{QStringLiteral("tip"), 1},
                                 {QStringLiteral("org"), name},
                                 {QStringLiteral("org_def"), orgDef}});
        return session->oorg.iGetIdNew(QStringLiteral("bankrekb"), QStringLiteral("c_tab"));
    }
    // A new organisation with two accounts, the second the default one.
    int makeSchool() {
        form_konfigb_edit card(*session);
        script(card);
        card.fields.organ = QStringLiteral("Школа");
        card.fields.organfull = QStringLiteral("МБОУ Школа № 1");
        card.fields.glavdolg = QStringLiteral("Главный бухгалтер");
        card.txtIstD = QStringLiteral("000 01 05 02 01 05 0000 610");
        dialogAnswers = {account(QStringLiteral("40701810000000000001")),
                         account(QStringLiteral("03234643"), QStringLiteral("L"))};
        card.cmdNewAccount();
        card.cmdNewAccount();
        card.markDefaultAccount(1);
        auto code = card.cmdSave();
        return code.value_or(0);
    }

    std::deque<std::optional<RschValues>> dialogAnswers;
    std::vector<RschValues> given;
};

TEST_F(KonfigbEdit, ANewCardShowsTheAdministratorCodesAsZerosAndLeavesTheChapterEmpty) {
    form_konfigb_edit card(*session);
    // A counter of 0 stands for a card that is not stored yet. It also has to stay 0 after a
    // failed save.
    EXPECT_EQ(card.table_counter(), 0);
    EXPECT_EQ(card.fields.kodadm, QStringLiteral("000"));
    EXPECT_EQ(card.fields.statadm, QStringLiteral("000"));
    EXPECT_EQ(card.fields.istadm, QStringLiteral("000"));
    EXPECT_EQ(card.fields.glava, QString());
    EXPECT_TRUE(card.accounts().empty());
    EXPECT_EQ(card.requisites(), 0);
    // Leaving a code box blank puts the zeros back, while a code that was typed stays as it is.
    EXPECT_EQ(form_konfigb_edit::leaveAdmCode(QStringLiteral("  ")), QStringLiteral("000"));
    EXPECT_EQ(form_konfigb_edit::leaveAdmCode(QStringLiteral("075")), QStringLiteral("075"));
}

TEST_F(KonfigbEdit, ANewAccountTakesTheCardsFullNameAsItsHeadingAndIsNeverTheDefault) {
    form_konfigb_edit card(*session);
    script(card);
    card.fields.organfull = QStringLiteral("МБОУ Школа № 1");
    // One answer for each of the three calls below: an account that is taken, one with an empty
    // number, and a cancel.
    dialogAnswers = {account(QStringLiteral("111")), account(QString()), std::nullopt};
    card.cmdNewAccount();
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].m_call_form_enter_rsch_rsch, QString());
    EXPECT_EQ(given[0].m_call_form_enter_rsch_imorg, QStringLiteral("МБОУ Школа № 1"));
    EXPECT_EQ(given[0].m_call_form_enter_rsch_typesch, QStringLiteral("R"));
    EXPECT_EQ(given[0].m_call_form_enter_rsch_flsch, QStringLiteral("Б"));
    ASSERT_EQ(card.accounts().size(), 1u);
    EXPECT_FALSE(card.accounts()[0].fl_def);
    EXPECT_EQ(card.currentAccount, 0);
    // An empty number, or Cancel, adds nothing and changes nothing.
    card.cmdNewAccount();
    // Takes the last answer, the cancel, so the stored account has to keep its number.
    card.cmdChangeAccount();
    EXPECT_EQ(card.accounts().size(), 1u);
    EXPECT_EQ(card.accounts()[0].rsch, QStringLiteral("111"));
}

TEST_F(KonfigbEdit, SavingANewOrganisationWritesItsAccountsSourcesAndSeededReferenceRows) {
    const int code = makeSchool();
    ASSERT_GT(code, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM konfigb WHERE c_tab = ? AND "
                                   "organfull = 'МБОУ Школа № 1' AND kodadm = '000'"),
                    {code}),
              1);
    // The order of rowid is the order of writing, so the rows must come in the order of the card's
    // list: first the R account, then the default L account.
    auto rows = db->query(
        u"SELECT rsch, typesch, fl_def, fl_sch, im_org FROM table_rsch "
        u"WHERE c_org = ? ORDER BY rowid",
        {code});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0][0].text(), QStringLiteral("40701810000000000001"));
    EXPECT_FALSE((*rows)[0][2].logical());
    EXPECT_EQ((*rows)[1][1].text(), QStringLiteral("L"));
    EXPECT_TRUE((*rows)[1][2].logical());
    EXPECT_EQ((*rows)[1][4].text(), QStringLiteral("Школа"));
    // The source code is no column of konfigb. It is a parameter kept under its name, the
    // organisation and the year, here 2024.
    EXPECT_EQ(session->oadm.SelectParameter(QStringLiteral("default_istd_"), code, 2024),
              QStringLiteral("000 01 05 02 01 05 0000 610"));

    // Exactly the seeding: eight kinds (the "04" without items), the total subdivision of the
    // working year alone, two places with one person each.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM spanalb WHERE c_org = ?"), {code}), 8);
    // The number of items expected under each seeded kind. Kind "04" is there with none, so the
    // join finds no row for it although the kind itself counts among the eight.
    const std::pair<const char*, int> items[] = {{"00", 1}, {"03", 1}, {"04", 0}, {"05", 1},
                                                 {"06", 4}, {"07", 3}, {"08", 2}, {"09", 6}};
    for (const auto& [kind, n] : items) {
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM analb a JOIN spanalb k ON "
                                       "a.c_an = k.c_tab WHERE k.c_org = ? AND k.kod = ?"),
                        {code, QString::fromLatin1(kind)}),
                  n)
            << kind;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sprpodrb WHERE c_org = ? AND "
                                   "kod = '0000000000' AND fl_year = 2024"),
                    {code}),
              1);
    // The same count without the code and the year. Together the two show that the one row is the
    // total row of 2024 and that no other year got one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sprpodrb WHERE c_org = ?"), {code}), 1);
    // The total row is no subdivision of an operation: never its default.
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM sprpodrb WHERE c_org = ? AND fl_def"), {code}),
        0);
    // The join gives one row per person, so two rows with different place codes mean two places
    // with one person each.
    auto places = db->query(
        u"SELECT x.kod, x.podrazd, m.kodmol FROM mestxr x JOIN mol m ON "
        u"m.c_xr = x.c_tab WHERE x.c_org = ? ORDER BY x.kod",
        {code});
    ASSERT_TRUE(places);
    ASSERT_EQ(places->size(), 2u);
    EXPECT_EQ((*places)[0][1].text(), QStringLiteral("0000000000"));
    EXPECT_EQ((*places)[1][0].text(), QStringLiteral("00099"));
    // The second place, 00099, belongs to no subdivision, while the first is tied to the total
    // one.
    EXPECT_EQ((*places)[1][1].text().trimmed(), QString());
    EXPECT_EQ((*places)[1][2].text(), QStringLiteral("001"));
}

TEST_F(KonfigbEdit, TheCardEditsACopyAndItsSaveMakesTheAccountsExactlyTheList) {
    const int code = makeSchool();
    form_konfigb_edit card(*session, code);
    EXPECT_EQ(card.fields.organfull, QStringLiteral("МБОУ Школа № 1"));
    EXPECT_EQ(card.txtIstD, QStringLiteral("000 01 05 02 01 05 0000 610"));
    ASSERT_EQ(card.accounts().size(), 2u);
    EXPECT_TRUE(card.accounts()[1].fl_def);

    // Deleting the default account asks first; No keeps it, Yes leaves no default.
    card.currentAccount = 1;
    // The question names the account number, so the user sees which row is meant. Index 1 is the
    // default account.
    answers.expect(QStringLiteral("Удалить расчетный счет  \" 03234643 \"  ???"), ui::kAnswerNo);
    card.cmdDeleteAccount();
    EXPECT_EQ(card.accounts().size(), 2u);
    answers.expect(QStringLiteral("03234643"), ui::kAnswerYes);
    card.cmdDeleteAccount();
    ASSERT_EQ(card.accounts().size(), 1u);
    // The card's list is one shorter, but the table still has both rows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_rsch WHERE c_org = ?"), {code}), 2)
        << "the table changes on Save only";
    card.fields.organfull = QStringLiteral("МБОУ СОШ № 1");
    ASSERT_EQ(card.cmdSave(), code);
    // Counts only accounts without the default mark. One is left, and it was not made the default
    // in place of the deleted one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_rsch WHERE c_org = ? AND "
                                   "NOT fl_def"),
                    {code}),
              1);
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM konfigb WHERE organfull = 'МБОУ СОШ № 1'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM spanalb WHERE c_org = ?"), {code}), 8)
        << "a change seeds nothing";

    // Clears the list directly, without the questions. An empty list is a valid state to save and
    // removes all accounts of the organisation.
    form_konfigb_edit emptied(*session, code);
    emptied.accounts().clear();
    ASSERT_EQ(emptied.cmdSave(), code);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_rsch WHERE c_org = ?"), {code}), 0);
}

TEST_F(KonfigbEdit, TheOwnRequisitesMarkMovesOnlyWhenAnotherRowIsChosen) {
    const int code = makeSchool();
    const auto bank = requisitesRow(QStringLiteral("Отделение Тула"), code);
    const auto other = requisitesRow(QStringLiteral("УФК по Тульской области"));
    {
        form_konfigb_edit card(*session, code);
        EXPECT_EQ(card.requisites(), bank);
        EXPECT_EQ(card.requisitesName(), QStringLiteral("Отделение Тула"));
        card.chooseRequisites = [](std::int64_t) { return std::nullopt; };
        // Saved without another choice, so the mark must stay on the row that had it.
        ASSERT_EQ(card.cmdSave(), code);
        EXPECT_EQ(session->oorg.Get_org_def(code), bank);
    }
    form_konfigb_edit card(*session, code);
    card.setRequisites(other);
    ASSERT_EQ(card.cmdSave(), code);
    // Exactly one row has the mark, so it was taken from the former row and not only given to the
    // new one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM bankrekb WHERE org_def = ?"), {code}), 1);
    EXPECT_EQ(session->oorg.Get_org_def(code), other);
}

// The requisites window opened from the card can mark the organisation's own row itself
// ("Наша Орг-ция"). That is the user's own doing: the card saves over it, and keeps to it
// unless another row is chosen afterwards.
TEST_F(KonfigbEdit, AnOwnMarkSetInTheRequisitesWindowIsNoChangeFromElsewhere) {
    const int code = makeSchool();
    const auto bank = requisitesRow(QStringLiteral("Отделение Тула"), code);
    const auto other = requisitesRow(QStringLiteral("УФК по Тульской области"));
    // Builds the function that plays the requisites window: it moves the own mark to the other row
    // in the table and returns the given choice. chosen is captured by value because it is a
    // parameter of the outer lambda and is gone when the returned function runs.
    auto markInWindow = [&](std::optional<std::int64_t> chosen) {
        return [&, chosen](std::int64_t) {
            EXPECT_TRUE(db->exec(u"UPDATE bankrekb SET org_def = 0 WHERE org_def = ?", {code}));
            EXPECT_TRUE(
                db->exec(u"UPDATE bankrekb SET org_def = ? WHERE c_tab = ?", {code, other}));
            return chosen;
        };
    };
    // own is the row that must have the mark after the save. In the third case the window moved it
    // to the other row, and choosing the former one has to bring it back.
    const struct {
        const char* what;
        std::optional<std::int64_t> chosen;
        std::int64_t own;
    } cases[] = {{"the window closed without a choice", std::nullopt, other},
                 {"the row marked there chosen", other, other},
                 {"the former row chosen again", bank, bank}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the mark back on the first row and clears all others, so each case starts from the
        // same state.
        ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET org_def = CASE WHEN c_tab = ? THEN ? ELSE 0 END",
                             {bank, code}));
        form_konfigb_edit card(*session, code);
        card.chooseRequisites = markInWindow(c.chosen);
        card.cmdChooseRequisites();
        // The first 12 characters differ in the three cases, so finding them in konfigb proves
        // that this case's save was written.
        card.fields.inn = QString::fromUtf8(c.what).left(12);
        ASSERT_EQ(card.cmdSave(), code);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM konfigb WHERE inn = ?"),
                        {QString::fromUtf8(c.what).left(12)}),
                  1);
        EXPECT_EQ(session->oorg.Get_org_def(code), c.own);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM bankrekb WHERE org_def = ?"), {code}),
                  1);
    }
}

TEST_F(KonfigbEdit, TheSourceCodesBelongToTheWorkingYear) {
    const int code = makeSchool();
    // Only the working year changes, the organisation stays the same. The code saved for 2024 must
    // not appear in the card for 2025.
    session->pub.m_year = 2025;
    form_konfigb_edit card(*session, code);
    EXPECT_EQ(card.txtIstD, QString());
    card.txtIstK = QStringLiteral("000 01 05 02 01 05 0000 510");
    ASSERT_EQ(card.cmdSave(), code);
    EXPECT_EQ(session->oadm.SelectParameter(QStringLiteral("default_istk_"), code, 2025),
              QStringLiteral("000 01 05 02 01 05 0000 510"));
    // Saving in 2025 left the 2024 value alone, although the debit box of this card was empty.
    EXPECT_EQ(session->oadm.SelectParameter(QStringLiteral("default_istd_"), code, 2024),
              QStringLiteral("000 01 05 02 01 05 0000 610"));
}

TEST_F(KonfigbEdit, ASaveThatFailsPartWayWritesNothing) {
    // The second place's person cannot be stored: the organisation, its accounts and every
    // seeded row before it must go too.
    ASSERT_TRUE(
        db->exec(u"CREATE TRIGGER refuse_mol BEFORE INSERT ON mol WHEN "
                 u"(SELECT count(*) FROM mol) > 0 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    shell::ErrorHandlerScope quiet(*db, session->oerror, [] { return false; });
    form_konfigb_edit card(*session);
    script(card);
    card.fields.organ = QStringLiteral("Школа");
    dialogAnswers = {account(QStringLiteral("40701810000000000001"))};
    card.cmdNewAccount();
    answers.expect(QStringLiteral("Организация не сохранена"));
    EXPECT_FALSE(card.cmdSave());
    // The card still counts as new.
    EXPECT_EQ(card.table_counter(), 0);
    // The last entry has a condition after the table name. This works because the name is put at
    // the very end of the statement.
    for (const char* table : {"konfigb", "table_rsch", "spanalb", "analb", "sprpodrb", "mestxr",
                              "mol", "admin WHERE kod LIKE 'default_ist%'"}) {
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))),
                  0)
            << table;
    }
}

// The default source codes are part of the save: when one cannot be stored, the card says so
// and keeps nothing, whether the code is new or changed on a stored organisation.
TEST_F(KonfigbEdit, ASourceCodeThatCannotBeStoredFailsTheSave) {
    // The stored organisation has to be made before the triggers: its own save writes a source
    // code.
    const int code = makeSchool();
    const QString before = QStringLiteral("000 01 05 02 01 05 0000 610");
    // The two triggers cover the two ways in which a code is stored. A code that is not there yet
    // is inserted, one that exists is updated.
    ASSERT_TRUE(
        db->exec(u"CREATE TRIGGER refuse_istk_insert BEFORE INSERT ON admin WHEN new.kod LIKE "
                 u"'default_istk%' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ASSERT_TRUE(
        db->exec(u"CREATE TRIGGER refuse_istd_update BEFORE UPDATE ON admin WHEN new.kod LIKE "
                 u"'default_istd%' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    shell::ErrorHandlerScope quiet(*db, session->oerror, [] { return false; });
    {
        form_konfigb_edit card(*session);
        card.fields.organ = QStringLiteral("Сад");
        card.txtIstK = QStringLiteral("000 01 05 02 01 05 0000 510");
        answers.expect(QStringLiteral("Организация не сохранена"));
        EXPECT_FALSE(card.cmdSave());
        EXPECT_EQ(card.table_counter(), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM konfigb WHERE organ = 'Сад'")), 0);
    }
    form_konfigb_edit card(*session, code);
    card.fields.inn = QStringLiteral("7100000001");
    card.txtIstD = QStringLiteral("000 01 05 02 01 05 0000 620");
    answers.expect(QStringLiteral("Организация не сохранена"));
    EXPECT_FALSE(card.cmdSave());
    // The field changed together with the source code must be gone as well: the card's row and its
    // parameters stand or fall together.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM konfigb WHERE inn = '7100000001'")), 0);
    EXPECT_EQ(session->oadm.SelectParameter(QStringLiteral("default_istd_"), code, 2024), before);
}

// The save writes the accounts that the card changed, and only those: the others keep their
// rows untouched, so that what another workstation wrote into them is not written over.
TEST_F(KonfigbEdit, TheSaveWritesOnlyTheAccountsThatTheCardChanged) {
    const int code = makeSchool();
    // Created after the organisation was made, so the log does not contain its first two accounts.
    // The triggers add one line for each row touched, such as "UPDATE" followed by the number.
    ASSERT_TRUE(db->exec(u"CREATE TEMP TABLE written (what TEXT)"));
    for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
        // A delete has no new row, so its trigger logs the old number, and the other two log the
        // new one.
        ASSERT_TRUE(db->exec(
            QStringLiteral("CREATE TEMP TRIGGER rsch_%1 AFTER %1 ON table_rsch "
                           "BEGIN INSERT INTO written VALUES ('%1 ' || %2); END")
                .arg(QString::fromLatin1(event),
                     QLatin1String(QLatin1String(event) == QLatin1String("DELETE") ? "old.rsch"
                                                                                   : "new.rsch"))));
    }
    // Reads the log and empties it, so each call gives only what was written since the one before.
    auto written = [this] {
        QStringList out;
        const auto rows = db->query(u"SELECT what FROM written ORDER BY rowid");
        for (const auto& r : rows.value_or(db::Rows{})) {
            out << r[0].text();
        }
        EXPECT_TRUE(db->exec(u"DELETE FROM written"));
        return out;
    };
    {
        form_konfigb_edit card(*session, code);
        card.fields.inn = QStringLiteral("7100000001");
        ASSERT_EQ(card.cmdSave(), code);
        // Only a field of the organisation was changed, so not a single account row was written,
        // not even with its old values.
        EXPECT_EQ(written(), QStringList());
    }
    form_konfigb_edit card(*session, code);
    script(card);
    // The first answer goes to the changed account, the second to the new one, so the calls below
    // must stay in this order.
    dialogAnswers = {account(QStringLiteral("40701810000000000009")),
                     account(QStringLiteral("40701810000000000002"))};
    card.currentAccount = 0;
    card.cmdChangeAccount();
    card.cmdNewAccount();
    card.currentAccount = 1;
    answers.expect(QStringLiteral("03234643"), ui::kAnswerYes);
    card.cmdDeleteAccount();
    ASSERT_EQ(card.cmdSave(), code);
    // The first account is updated in place, the second is deleted, and the third, new in the
    // list, is inserted. One line for each shows that the table is not cleared and refilled.
    EXPECT_EQ(written(), QStringList({"UPDATE 40701810000000000009", "DELETE 03234643",
                                      "INSERT 40701810000000000002"}));
    // A second save of the same card, with nothing changed since, writes nothing again.
    ASSERT_EQ(card.cmdSave(), code);
    EXPECT_EQ(written(), QStringList());
}

}  // namespace
}  // namespace vorn::settings

namespace vorn::settings {
namespace {

TEST_F(KonfigbEdit, TheSourceLookupOpensTheWorkingYearsSourcesOnTheTypedCode) {
    form_konfigb_edit card(*session);
    std::optional<grids::SprGridParams> asked;
    // Captured by reference below, so a later change of it decides what the next lookup returns.
    std::optional<QString> answer = QStringLiteral(" 000 01 05 02 01 05 0000 510 ");
    card.sprGrid = [&](const grids::SprGridParams& p) {
        asked = p;
        return answer;
    };
    // The box is passed by reference and changed in place. Its text goes to the lookup trimmed, as
    // "000 01", and the answer is trimmed as well before it replaces the text.
    QString box = QStringLiteral(" 000 01 ");
    card.lookupSource(box);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->lTable, QStringLiteral("tsp15"));
    EXPECT_EQ(asked->lField1, QStringLiteral("razdel"));
    EXPECT_EQ(asked->lValue, QStringLiteral("000 01"));
    // The sources are those of the working year, and the grid is opened for choosing only, without
    // changes to its rows.
    EXPECT_TRUE(asked->lYear);
    EXPECT_TRUE(asked->lNoModify);
    EXPECT_EQ(box, QStringLiteral("000 01 05 02 01 05 0000 510"));
    answer.reset();  // Esc: the box keeps its text
    card.lookupSource(box);
    EXPECT_EQ(box, QStringLiteral("000 01 05 02 01 05 0000 510"));
}

}  // namespace
}  // namespace vorn::settings
