/*
 * Tests the list of organisations: where it stands, how it marks the default one, and how it adds,
 * changes, deletes and selects. The list reaches the outside through two callbacks, openCard for
 * the card of an organisation and refreshOrg for the toolbar, and the tests put their own
 * functions there. Messages and questions are scripted through answers before the action that
 * shows them. Organisations are made through the real card, because its save also seeds the
 * reference rows that a delete has to take away.
 */
#include "settings/form_konfigb.h"
#include "settings/form_konfigb_edit.h"
#include "settings_test.h"
#include "shell/app/head_bar.h"
#include "support/write_faults.h"

namespace vorn::settings {
namespace {

using test::SettingsTest;

class Konfigb : public SettingsTest {
protected:
    // Saves through the card instead of a plain insert, so the organisation gets its seeded rows
    // too. A refused save gives 0, which is no organisation's code here.
    int addOrganisation(const QString& organ, const QString& full) {
        form_konfigb_edit card(*session);
        card.fields.organ = organ;
        card.fields.organfull = full;
        return card.cmdSave().value_or(0);
    }
    // Makes codes 1, 2 and 3 in this order, so code n stands in row n - 1. A failed assertion
    // leaves only this helper, not the test that called it.
    void threeOrganisations() {
        for (const char* name : {"Управление", "Школа", "Сад"}) {
            const QString n = QString::fromUtf8(name);
            ASSERT_GT(addOrganisation(n, QStringLiteral("МБУ ") + n), 0);
        }
    }
    std::vector<int> codes(const form_konfigb& list) {
        std::vector<int> out;
        for (const auto& r : list.rows()) {
            out.push_back(r.c_tab);
        }
        return out;
    }
    // The two questions of a delete, both answered Yes.
    void confirmDelete() {
        answers.expect(QStringLiteral("Действительно удалить организацию ?"), ui::kAnswerYes)
            .expect(QStringLiteral("восстановить будет НЕВОЗМОЖНО"), ui::kAnswerYes);
    }
};

TEST_F(Konfigb, AnEmptyListDoesNothingAndSelectsNoOrganisation) {
    form_konfigb list(*session, 7);
    // Starts at a value that the list does not hand out here, so the 0 at the end proves that
    // refreshOrg was called even without a row.
    int handed = -1;
    list.refreshOrg = [&](int c) { handed = c; };
    list.openCard = [](int) -> std::optional<int> {
        ADD_FAILURE() << "no card opens on an empty list";
        return std::nullopt;
    };
    EXPECT_EQ(list.current, -1);
    list.cmdChange();
    list.cmdDelete();
    list.cmdMarkDefault();
    EXPECT_EQ(list.cmdSelect(), 0);
    EXPECT_EQ(handed, 0);
}

TEST_F(Konfigb, TheListStandsOnTheGivenCodeOrOnTheFirstRow) {
    threeOrganisations();
    // The constructor takes a code while current is a row index: code 2 is row 1. Code 99 does not
    // exist, so the list falls back to the first row.
    EXPECT_EQ(form_konfigb(*session, 2).current, 1);
    EXPECT_EQ(form_konfigb(*session, 99).current, 0);
    form_konfigb list(*session);
    EXPECT_EQ(list.current, 0);
    EXPECT_EQ(list.rows()[1].nameText(), QStringLiteral(" МБУ Школа"));
    EXPECT_EQ(codes(list), (std::vector<int>{1, 2, 3}));
}

TEST_F(Konfigb, MarkingLeavesExactlyOneDefault) {
    threeOrganisations();
    // Starts with all three marked, so the test sees the other marks cleared and not only the new
    // one set. The list was opened on code 3, and after the mark it still stands there, in row 2.
    db->exec(u"UPDATE konfigb SET fl_def = ?", {true});
    form_konfigb list(*session, 3);
    list.cmdMarkDefault();
    EXPECT_EQ(list.current, 2);
    std::vector<QString> marks;
    for (const auto& r : list.rows()) {
        marks.push_back(r.markText());
    }
    EXPECT_EQ(marks, (std::vector<QString>{QString(), QString(), QStringLiteral("  v")}));
}

// Refused its transaction by a busy database, under the list's silent handler, the mark moves
// nothing and says so; the next mark moves it.
TEST_F(Konfigb, AMarkRefusedItsTransactionMovesNothingAndSaysSo) {
    threeOrganisations();
    form_konfigb list(*session, 2);
    // Gives code 2 the mark first, so the refused attempt on code 3 has a former default to keep.
    list.cmdMarkDefault();
    list.current = 2;
    {
        shell::ErrorHandlerScope quiet(*db, session->oerror, [] { return false; });
        test::BeginRefused busy(*db, QStringLiteral(DB_PEER_PATH));
        ASSERT_TRUE(busy.ready());
        answers.expect(QStringLiteral("Организация не помечена: ни одно изменение не записано."));
        list.cmdMarkDefault();
        EXPECT_TRUE(answers.finished());
    }
    // group_concat gives the code of the marked row, so this checks which organisation is the
    // default, where a plain count would give 1 in either case.
    EXPECT_EQ(count(QStringLiteral("SELECT group_concat(c_tab) FROM konfigb WHERE fl_def")), 2);
    // Set again so that the second attempt aims at code 3 wherever the refused one left the list.
    list.current = 2;
    list.cmdMarkDefault();
    EXPECT_EQ(count(QStringLiteral("SELECT group_concat(c_tab) FROM konfigb WHERE fl_def")), 3);
}

TEST_F(Konfigb, NewStandsOnTheSavedOrganisationAndACancelledChangeRefillsTheList) {
    threeOrganisations();
    form_konfigb list(*session, 1);
    // Stands in for the card: 0 asks for a new organisation, and another code for a change. An
    // empty result means that nothing was saved. The row is altered before the cancel, so the new
    // text can appear in the list only if it is read again from the table.
    list.openCard = [this](int code) -> std::optional<int> {
        if (code != 0) {
            db->exec(u"UPDATE konfigb SET organfull = 'changed elsewhere' WHERE c_tab = 1");
            return std::nullopt;  // cancelled
        }
        return addOrganisation(QStringLiteral("Лицей"), QStringLiteral("МБОУ Лицей"));
    };
    list.cmdNew();
    // The saved organisation got the next code, 4, and the list moved to it from row 0.
    EXPECT_EQ(list.currentCode(), 4);
    list.current = 0;
    list.cmdChange();
    EXPECT_EQ(list.current, 0);
    EXPECT_EQ(list.rows()[0].organfull, QStringLiteral("changed elsewhere"));
}

// The card saves an organisation with its short name alone as readily as with both names;
// its row is named either way, by the full name where there is one.
TEST_F(Konfigb, AnOrganisationAddedWithItsShortNameAloneIsListedByIt) {
    // A full name of nothing but blanks counts as missing, so the last case falls back to the
    // short name. The name is trimmed and then shown with one leading blank: "  Лицей  " becomes "
    // Лицей".
    const struct {
        const char* organ;
        const char* full;
        const char* shown;
    } cases[] = {
        {"Школа", "МБОУ Школа", " МБОУ Школа"},
        {"Детсад", "", " Детсад"},
        {"", "МДОУ Ясли", " МДОУ Ясли"},
        {"  Лицей  ", "   ", " Лицей"},
    };
    form_konfigb list(*session);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.organ);
        list.openCard = [&](int) -> std::optional<int> {
            return addOrganisation(QString::fromUtf8(c.organ), QString::fromUtf8(c.full));
        };
        list.cmdNew();
        // The new organisation has the highest code and so stands last, and the list has to stand
        // on it.
        ASSERT_EQ(list.current, int(list.rows().size()) - 1);
        EXPECT_EQ(list.rows()[std::size_t(list.current)].nameText(), QString::fromUtf8(c.shown));
        // A list built from scratch shows the same name, so the name comes from the stored row and
        // not from what the first list was told.
        EXPECT_EQ(form_konfigb(*session, list.currentCode()).rows().back().nameText(),
                  QString::fromUtf8(c.shown));
    }
}

TEST_F(Konfigb, DeleteRefusesTheMainOrganisationBeforeAnyQuestion) {
    threeOrganisations();
    form_konfigb list(*session, 1);
    // Code 1 is the main organisation. Only the refusal is scripted, with neither of the two
    // questions before it.
    answers.expect(QStringLiteral("Основную организацию удалить - невозможно"));
    list.cmdDelete();
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(list.rows().size(), 3u);
}

TEST_F(Konfigb, DeleteStopsAtEitherNo) {
    threeOrganisations();
    form_konfigb list(*session, 2);
    // The first delete ends at the first question. The second one gets past it and ends at the
    // next, so both answers are needed before anything is deleted.
    answers.expect(QStringLiteral("Действительно удалить"), ui::kAnswerNo);
    list.cmdDelete();
    answers.expect(QStringLiteral("Действительно удалить"), ui::kAnswerYes)
        .expect(QStringLiteral("   продолжить ... ?"), ui::kAnswerNo);
    list.cmdDelete();
    EXPECT_EQ(list.rows().size(), 3u);
    // The second button is the default one, so Enter alone answers No.
    EXPECT_EQ(answers.shown()[1].flags, ui::kYesNo + ui::kIconQuestion + ui::kDefault2);
}

TEST_F(Konfigb, DeleteIsRefusedWhileTheOrganisationsAccountingIsKept) {
    threeOrganisations();
    // Each table gets one row of organisation 2 while the others have none, so each case shows
    // that this table alone is enough to stop the delete.
    struct Case {
        const char16_t* table;
        std::vector<std::pair<QString, db::Value>> row;
    } cases[] = {
        {u"documents", {{QStringLiteral("c_org"), 2}, {QStringLiteral("numdok"), "1"}}},
        {u"ostatb", {{QStringLiteral("c_org"), 2}}},
        {u"budb", {{QStringLiteral("c_org"), 2}}},
        {u"limb", {{QStringLiteral("c_org"), 2}}},
        // Opening balances of materials, held in the storage places that a delete takes away.
        {u"ostatmat", {{QStringLiteral("c_org"), 2}, {QStringLiteral("kodxr"), "00001"}}},
    };
    for (const auto& c : cases) {
        const QString table = QString::fromUtf16(c.table);
        ASSERT_TRUE(db->insert(table, c.row)) << table.toStdString();
        form_konfigb list(*session, 2);
        // This refusal comes after both questions have been answered Yes, unlike the one for the
        // main organisation.
        confirmDelete();
        answers.expect(QStringLiteral("Организацию удалить - невозможно"));
        list.cmdDelete();
        EXPECT_TRUE(answers.finished()) << table.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM konfigb WHERE c_tab = 2")), 1)
            << table.toStdString();
        // Removes the row again. Left in place, it would stop the following deletes and hide a
        // table that is not looked at.
        db->exec(QStringLiteral("DELETE FROM %1").arg(table));
    }
}

TEST_F(Konfigb, DeleteTakesTheOrganisationWithItsRowsAndStandsOnTheNextOne) {
    threeOrganisations();
    db->insert(u"table_rsch", {{QStringLiteral("c_org"), 2}, {QStringLiteral("rsch"), "1"}});
    db->insert(u"bankrekb", {{QStringLiteral("tip"), 1}, {QStringLiteral("org_def"), 2}});
    // An employee's passport data go with the employee, another organisation's stay.
    for (const int org : {2, 3}) {
        ASSERT_TRUE(
            db->exec(u"INSERT INTO doveren_passport3 (id_sotr, nomer) SELECT min(a.c_tab), "
                     u"? FROM analb a JOIN spanalb s ON s.c_tab = a.c_an WHERE s.c_org = ?",
                     {QString::number(org), org}));
    }
    form_konfigb list(*session, 2);
    confirmDelete();
    list.cmdDelete();
    EXPECT_EQ(codes(list), (std::vector<int>{1, 3}));
    // Code 2 was in row 1 and code 3 has moved up into it, so the list stands on the next
    // organisation.
    EXPECT_EQ(list.currentCode(), 3);
    for (const char* table : {"table_rsch", "spanalb", "sprpodrb", "mestxr"}) {
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE c_org = 2")
                            .arg(QString::fromLatin1(table))),
                  0)
            << table;
    }
    // Eight is the full set of kinds seeded for one organisation: the delete did not reach into
    // those of code 3.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM spanalb WHERE c_org = 3")), 8);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM bankrekb WHERE org_def = 0")), 1)
        << "the requisites stay, as a counterparty's";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM doveren_passport3")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM doveren_passport3 WHERE nomer = '3'")), 1);
    // The last row deleted: the new last one is current.
    confirmDelete();
    list.cmdDelete();
    EXPECT_EQ(list.currentCode(), 1);
}

TEST_F(Konfigb, ADeleteThatFailsPartWayLeavesEverythingAsItWasAndSaysSo) {
    threeOrganisations();
    // Storage places cannot be deleted now. Whatever the delete removed before it came to them
    // must come back with the rollback.
    ASSERT_TRUE(
        db->exec(u"CREATE TRIGGER refuse_place BEFORE DELETE ON mestxr "
                 u"BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    shell::ErrorHandlerScope quiet(*db, session->oerror, [] { return false; });
    // Adds up the rows of five tables into one number. A delete can only lower it, so the same sum
    // afterwards means that no row of these tables is gone.
    const qint64 before = count(
        QStringLiteral("SELECT (SELECT count(*) FROM konfigb) + (SELECT count(*) FROM spanalb) + "
                       "(SELECT count(*) FROM analb) + (SELECT count(*) FROM sprpodrb) + "
                       "(SELECT count(*) FROM mol)"));
    form_konfigb list(*session, 3);
    confirmDelete();
    // The list's handler records the failed statement without a word: the user hears it here.
    answers.expect(QStringLiteral("Организация не удалена: ни одно изменение не записано."));
    list.cmdDelete();
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(codes(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT (SELECT count(*) FROM konfigb) + (SELECT count(*) FROM spanalb) + "
                  "(SELECT count(*) FROM analb) + (SELECT count(*) FROM sprpodrb) + "
                  "(SELECT count(*) FROM mol)")),
              before);
}

TEST_F(Konfigb, AnOrganisationMadeMarkedAndChosenReachesTheToolbarAndTheRequisites) {
    shell::head_bar bar(*db, session->pub, ui::installedOne());
    bar.fillValues = [this] { session->oorg.FillValues(); };
    bar.load();
    EXPECT_TRUE(bar.organisations().empty());
    form_konfigb list(*session);
    list.refreshOrg = [&bar](int code) { bar.refresh_org(code); };
    // One function serves both cmdNew and cmdChange. A changed organisation gets another short
    // name, so the toolbar shows whether the change reached it.
    list.openCard = [this](int code) -> std::optional<int> {
        form_konfigb_edit card(*session, code);
        card.fields.organ = code == 0 ? QStringLiteral("Школа") : QStringLiteral("Школа 2");
        card.fields.organfull = QStringLiteral("МБОУ Школа");
        card.fields.inn = QStringLiteral("7100000001");
        return card.cmdSave();
    };
    list.cmdNew();
    list.cmdNew();
    // The two new organisations have the codes 1 and 2 and the list stands on the second, so the
    // change, the mark and the choice all go to code 2.
    list.cmdChange();
    list.cmdMarkDefault();
    ASSERT_EQ(list.cmdSelect(), 2);
    ASSERT_EQ(bar.organisations().size(), 2u);
    EXPECT_EQ(bar.current(), 2);
    EXPECT_EQ(bar.organisations()[1].organ, QStringLiteral("Школа 2"));
    EXPECT_EQ(session->pub.m_kodorg, 2);
    // The path from the choice to the requisites runs through both callbacks: the list calls
    // refreshOrg, the toolbar makes code 2 current, and fillValues reads its requisites.
    EXPECT_EQ(session->oorg.GetCur_inn(), QStringLiteral("7100000001"));
    EXPECT_TRUE(list.rows()[1].fl_def);
}

// The card of the organisation at work saved and the list left without a choice: the prints
// take the new chief accountant and the toolbar the new name at once. A cancelled card or the
// card of another organisation leaves the requisites of the one at work as they were.
TEST_F(Konfigb, TheWorkingOrganisationsSavedCardReachesTheRequisitesWithoutAChoice) {
    threeOrganisations();
    shell::head_bar bar(*db, session->pub, ui::installedOne());
    bar.fillValues = [this] { session->oorg.FillValues(); };
    int orgrefreshes = 0;
    bar.orgrefresh = [&orgrefreshes] { ++orgrefreshes; };
    bar.load();
    ASSERT_TRUE(bar.chooseOrganisation(2));
    // Choosing the organisation may itself have raised the counter. From here on it counts only
    // what the list causes.
    orgrefreshes = 0;
    form_konfigb list(*session, 2);
    list.refreshOrg = [&bar](int code) { bar.refresh_org(code); };
    bool cancel = false;
    // The name and the accountant both carry the code, so a value read later tells which card it
    // came from. In the cancelled case the table is changed behind the card's back, and requisites
    // read again by mistake would show 'written elsewhere'.
    list.openCard = [&](int code) -> std::optional<int> {
        form_konfigb_edit card(*session, code);
        card.fields.organ = QStringLiteral("Школа №") + QString::number(code);
        card.fields.glavfio = QStringLiteral("Петрова А.А. ") + QString::number(code);
        if (cancel) {
            db->exec(u"UPDATE konfigb SET glavfio = 'written elsewhere' WHERE c_tab = ?", {code});
            return std::nullopt;
        }
        return card.cmdSave();
    };
    list.cmdChange();
    EXPECT_EQ(session->oorg.GetCur_glavfio().trimmed(), QStringLiteral("Петрова А.А. 2"));
    EXPECT_EQ(bar.organisations()[1].organ, QStringLiteral("Школа №2"));
    EXPECT_EQ(bar.current(), 2);
    // The requisites and the toolbar have the new values, yet the organisation at work is the
    // same, so no change of organisation is announced.
    EXPECT_EQ(orgrefreshes, 0);

    list.current = 2;  // another organisation's card
    list.cmdChange();
    cancel = true;
    // Row 1 is the organisation at work again, now with a cancelled card. Its accountant must stay
    // the one from the saved card.
    list.current = 1;
    list.cmdChange();
    EXPECT_EQ(session->oorg.GetCur_glavfio().trimmed(), QStringLiteral("Петрова А.А. 2"));
    EXPECT_EQ(session->pub.m_kodorg, 2);
    EXPECT_EQ(orgrefreshes, 0);
}

}  // namespace
}  // namespace vorn::settings
