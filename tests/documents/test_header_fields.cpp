// The header fields of the editor on a fixture: the kind and its number, the account combo,
// the two dates and the budget kind (organisation 5, 2024, working date 15.03.2024).

#include "editor_fixture.h"
#include "ui/grids/form_spr_grid_any.h"

using namespace vorn;
using namespace vorn::documents;

namespace {

// Drives the header's checks directly on the form, without a window: a test sets a header field as
// if it had been typed, calls the check and looks at the labels, the proposed number and the
// messages.
class Header : public test::EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        // The 2024 budget kinds are replaced by just 1 and 2, signed Ф1 and Ф2, so the tests know
        // which codes exist and that 8 does not.
        ASSERT_TRUE(db->exec(u"DELETE FROM vidbudb WHERE fl_year = 2024"));
        for (const char* k : {"1", "2"}) {
            ASSERT_TRUE(db->insert(u"vidbudb", {{"vidb", k},
                                                {"sign", QStringLiteral("Ф%1").arg(k)},
                                                {"im", "бюджет"},
                                                {"fl_year", 2024}}));
        }
    }

    // Stores a document of organisation 5 and returns its counter. With vidb it also gets one
    // operation of that budget kind, which is how a stored number comes to count in that kind's
    // sequence. The checks are EXPECT because ASSERT can't be used in a function that returns a
    // value.
    std::int64_t doc(const char* kind, const char* number, const char* rsch = "",
                     const char* vidb = nullptr) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                              {"koddok", kind},
                                              {"numdok", number},
                                              {"datecreate", QDate(2024, 2, 1)},
                                              {"datdok", QDate(2024, 2, 1)},
                                              {"rsch", rsch}}));
        const auto counter = db->scalar(u"SELECT max(counter) FROM documents")->integer();
        if (vidb) {
            EXPECT_TRUE(db->insert(u"operab", {{"counter", counter}, {"vidb", vidb}}));
        }
        return counter;
    }
    // Switches payment orders to a number sequence per account. The old parameter row goes first,
    // so only the new value remains. Call it before open(): the tests read the setting from a form
    // opened afterwards.
    void perAccount() {
        ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE trim(kod) = 'par_plpnum'"));
        session->oadm.InsertParameter("par_plpnum", QStringLiteral("2"));
    }
    // Puts the kind in the header as typing would and runs its check; false means the kind was
    // refused.
    bool typeKind(form_enteroper& form, const char* kind) {
        form.header.koddok = kind;
        return form.headerFields.validKind();
    }

    test::ScriptedAnswers answers;
};

TEST_F(Header, AKindOutsideTheUsersListIsRefusedAndKeepsTheFocus) {
    // User 2 may use only 01 and 02. Kind 21 exists, since user 1 is allowed it, so its refusal
    // for user 2 comes from this list.
    ASSERT_TRUE(db->insert(u"table_logins", {{"c_tab", 2}, {"kod", "u2"}, {"Field1", "01,02"}}));
    const struct {
        int login;
        const char* kind;
        bool accepted;
    } cases[] = {
        {2, "01", true}, {2, "02", true},  {2, "21", false},
        {1, "21", true}, {1, "99", false},  // no such kind for anyone
        {1, "", true},                      // an empty kind is left for the write to refuse
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " for " + std::to_string(c.login));
        session->pub.m_kodlogin = c.login;
        auto form = open();
        // The message is scripted only for the refused cases; the accepted ones, the empty kind
        // included, are to pass without one.
        if (!c.accepted) {
            answers.expect("Тип документа введен неверно.\rнажмите F1 для выбора из справочника");
        }
        EXPECT_EQ(typeKind(*form, c.kind), c.accepted);
        HeaderFields& h = form->headerFields;
        EXPECT_EQ(h.lblKodNaim == u" НЕВЕРНЫЙ ТИП ДОКУМЕНТА !!!", !c.accepted);
        // For user 1 the list of kinds is empty and yet 21 is accepted: in this check an empty
        // list does not restrict that user.
        EXPECT_EQ(h.userKinds().isEmpty(), c.login == 1);
    }
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");
}

TEST_F(Header, AGoodKindShowsItsNamesOpensTheAccountAndProposesTheNumber) {
    // The stored 7 makes the next proposed number 8.
    doc("21", "7", "40101");
    auto form = open();
    ASSERT_TRUE(typeKind(*form, "21"));
    EXPECT_EQ(form->headerFields.lblKodVid, "ПП");
    EXPECT_EQ(form->headerFields.lblKodNaim, "Платежное поручение (ф. 0401060)");
    EXPECT_TRUE(form->rschEnabled);
    EXPECT_EQ(form->header.numdok, "8");
    // A number typed by hand is kept when the kind is typed again.
    form->header.numdok = "100";
    ASSERT_TRUE(typeKind(*form, "21"));
    EXPECT_EQ(form->header.numdok, "100");
    // A kind without an account closes the combo.
    ASSERT_TRUE(typeKind(*form, "01"));
    // Only the account combo follows the change of kind; the number typed by hand survives that
    // too.
    EXPECT_FALSE(form->rschEnabled);
    EXPECT_EQ(form->header.numdok, "100");
}

TEST_F(Header, PaymentOrdersNumberedPerAccountFollowTheCombo) {
    doc("21", "4", "40101");
    doc("21", "9", "40202");
    // The continuous case must run first, because perAccount() changes the database and is not
    // undone between the passes.
    for (bool split : {false, true}) {
        SCOPED_TRACE(split ? "per account" : "continuous");
        if (split) {
            perAccount();
        }
        auto form = open();
        EXPECT_EQ(form->par_plpnum, split);
        // The account is set before the kind is checked, since with a sequence per account the
        // proposal depends on it.
        form->header.rsch = "40101";
        ASSERT_TRUE(typeKind(*form, "21"));
        // The highest numbers are 4 on 40101 and 9 on 40202. Per account 40101 continues with 5; a
        // continuous sequence goes on from the 9, whatever the account, to 10.
        EXPECT_EQ(form->header.numdok, split ? "5" : "10");
        form->headerFields.rschChanged("40202");
        EXPECT_EQ(form->header.numdok, "10");
        form->header.numdok = "77";
        form->headerFields.rschChanged("40101");
        // With a sequence per account a change of account proposes again and overwrites even the
        // typed 77 with 5. With a continuous one the account has no bearing on the number, so 77
        // stays.
        EXPECT_EQ(form->header.numdok, split ? "5" : "77");
    }
}

TEST_F(Header, AStoredDocumentKeepsItsNumber) {
    const auto counter = doc("21", "3", "40101");
    // A second document with a higher number on the same account: if the stored one were numbered
    // anew, the result would show as 10.
    doc("21", "9", "40101");
    auto form = open(counter);
    EXPECT_EQ(form->headerFields.lblKodVid, "ПП");  // shown as it opens
    form->header.numdok.clear();
    ASSERT_TRUE(typeKind(*form, "21"));
    // The number stays empty even though it was cleared, because the document already has a
    // counter.
    EXPECT_EQ(form->header.numdok, "");
}

TEST_F(Header, ADateOfAnotherMonthIsAskedAboutAndOfAnotherYearRefused) {
    const struct {
        const char* name;
        QDate date;
        int answer;  // to the month question; 0 when none is asked
        bool yearMessage;
        bool accepted;
    } cases[] = {
        {"same month", {2024, 3, 1}, 0, false, true},
        {"next month, confirmed", {2024, 4, 2}, ui::kAnswerYes, false, true},
        {"next month, declined", {2024, 4, 2}, ui::kAnswerNo, false, false},
        {"next year, confirmed month", {2025, 1, 5}, ui::kAnswerYes, true, false},
        {"next year, declined month", {2025, 1, 5}, ui::kAnswerNo, false, false},
        {"same month of another year", {2023, 3, 5}, 0, true, false},
    };
    // One form serves all the cases. Every question still names Март as the old month, so
    // confirming April in the second case does not move the working date.
    auto form = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = answers.shown().size();
        if (c.answer) {
            answers.expect(QStringLiteral("Месяц   Март   изменяем на   ") +
                               session->odate.GetMonthStringWithParam(c.date.month()) +
                               QStringLiteral("\r\rПодтвердите изменение месяца"),
                           c.answer);
        }
        if (c.yearMessage) {
            answers.expect("Год   2024   изменять нельзя");
        }
        EXPECT_EQ(form->headerFields.validDate(c.date), c.accepted);
        // A nonzero answer counts as one message and the year message as another: for 05.01.2025
        // confirmed that makes 1 + 1 = 2.
        EXPECT_EQ(answers.shown().size() - before, std::size_t(!!c.answer + c.yearMessage));
    }
    answers.expect("Дата должна быть заполнена.");
    EXPECT_FALSE(form->headerFields.validDate(QDate()));
}

TEST_F(Header, TheBudgetKindNumbersCashOrdersByItsSequence) {
    ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE trim(kod) = 'par_kassnum'"));
    // The value 2 gives cash orders a number sequence for each budget kind. It is stored before
    // the form opens.
    session->oadm.InsertParameter("par_kassnum", QStringLiteral("2"));
    doc("01", "3", "", "2");
    doc("01", "12", "", "1");
    auto form = open();
    ASSERT_TRUE(typeKind(*form, "01"));
    // 12 is the highest number of kind 1, so the proposal is 13.
    EXPECT_EQ(form->header.numdok, "13");
    // The new operation's default budget kind decides first, each later one again.
    form->save_vidb_enteroper = "2";
    // The new document starts from default kind 2, whose highest number is 3, and so gets 4.
    ASSERT_TRUE(form->cmdDokNew());
    EXPECT_EQ(form->header.numdok, "4");
    auto out = form->headerFields.validVidb("1");
    EXPECT_TRUE(out.accepted && out.found);
    EXPECT_EQ(form->headerFields.lblVidb, "Ф1  бюджет");
    EXPECT_EQ(form->header.numdok, "13");
    answers.expect("Вид бюджета введен неверно.\rнажмите F1 для выбора из справочника");
    out = form->headerFields.validVidb("8");
    EXPECT_FALSE(out.accepted);
    EXPECT_EQ(form->headerFields.lblVidb, "");
    // A refused kind clears its label but leaves the number proposed for the last good kind.
    EXPECT_EQ(form->header.numdok, "13");
}

TEST_F(Header, AStoredDocumentTakesAnyBudgetKindSilently) {
    const auto counter = doc("01", "3", "", "2");
    auto form = open(counter);
    const auto out = form->headerFields.validVidb("8");
    // accepted and found differ here: the unknown kind 8 is let through for a stored document, its
    // label stays empty and number 3 is not proposed anew.
    EXPECT_TRUE(out.accepted);
    EXPECT_FALSE(out.found);
    EXPECT_EQ(form->headerFields.lblVidb, "");
    EXPECT_EQ(form->header.numdok, "3");
}

// What a lookup's window lists, as codes in its order, and the code it stands on.
struct Listed {
    QStringList codes;
    QString current;
};
// Opens the lookup's grid from the request and reads one field, trimmed, from each of its rows.
// The same window then tells where the cursor lands for the request's key.
Listed listed(shell::Session& session, const controls::RecordLookupRequest& request,
              const char* field) {
    grids::form_spr_grid_any window(session, grids::SprGridAnyParams::fromRequest(request));
    window.Init();
    Listed out;
    for (int row = 0; row < window.rowCount(); ++row) {
        window.setCurrent(row);
        out.codes << window.currentField(field).text().trimmed();
    }
    // This has to follow the loop, which leaves the last row current; asked earlier, the position
    // would be lost.
    window.standOnKey(request.book.save_value);
    out.current = window.currentField(field).text().trimmed();
    return out;
}

TEST_F(Header, TheKindLookupListsOnlyTheUsersKindsAndStandsOnTheTypedOne) {
    ASSERT_TRUE(db->insert(u"table_logins", {{"c_tab", 2}, {"kod", "u2"}, {"Field1", "02,01"}}));
    ASSERT_TRUE(db->insert(u"table_logins", {{"c_tab", 3}, {"kod", "u3"}, {"Field1", ""}}));
    session->pub.m_kodlogin = 2;
    auto form = open();
    // The typed code has a leading blank and still finds 02. The numbers 30 and 40 are the
    // window's place, the first of them its top.
    const auto r = form->headerFields.kindLookup(" 02", 30, 40);
    EXPECT_EQ(r.book.save_keyfield, "kod");
    EXPECT_EQ(r.top, 30);
    const Listed two = listed(*session, r, "kod");
    // The rows come in the order of the codes, not in the order 02,01 of the user's list.
    EXPECT_EQ(two.codes, QStringList({"01", "02"}));
    EXPECT_EQ(two.current, "02");

    session->pub.m_kodlogin = 3;  // a user without a list has no kind to choose
    EXPECT_TRUE(listed(*session, form->headerFields.kindLookup("", 0, 0), "kod").codes.isEmpty());

    session->pub.m_kodlogin = 1;
    const Listed all = listed(*session, form->headerFields.kindLookup("40", 0, 0), "kod");
    EXPECT_GT(all.codes.size(), 2);
    EXPECT_TRUE(all.codes.contains("21"));
    EXPECT_EQ(all.current, "40");
}

TEST_F(Header, TheBudgetKindLookupListsTheWorkingYearsKinds) {
    // Kind 7 belongs to 2023 only, so it must not appear among the kinds of the working year 2024.
    ASSERT_TRUE(db->insert(u"vidbudb", {{"vidb", "7"}, {"sign", "Ф7"}, {"fl_year", 2023}}));
    auto form = open();
    const Listed kinds = listed(*session, form->headerFields.vidbLookup("2", 0, 0), "vidb");
    EXPECT_EQ(kinds.codes, QStringList({"1", "2"}));
    EXPECT_EQ(kinds.current, "2");
}

}  // namespace
