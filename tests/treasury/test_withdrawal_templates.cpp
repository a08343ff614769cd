// The saved headers of cash-withdrawal requests: created, overwritten and applied.

#include "cash_withdrawal_fixture.h"
#include "treasury/cashrequests/withdrawal_templates.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using treasury::WithdrawalTemplates;

class Templates : public CashWithdrawalDatabase {
protected:
    void SetUp() override {
        // The base comes first: the session the templates are built on and the client used below
        // are its work.
        CashWithdrawalDatabase::SetUp();
        templates.emplace(*session);
        f = editor();
        f->header.Date_ZVK = QDate(2024, 4, 1);
        f->header.Vid_PL = "2";
        f->header.ID_Org_RCP = client;
        f->header.LS_PAY = "03123456789";
        f->header.Name_Dov = "Иванов И.И.";
        f->header.Name_Isp = "Петрова";
        f->header.Comm = "Выдать до обеда";
        f->header.GLAVA_GRBS = "075";
    }
    // The picker answers `answer` and notes what it was offered.
    WithdrawalTemplates::Picker picker(shell::XValue answer) {
        // The arguments are kept in the fixture so that a test can see what the user would have
        // been offered. The answer decides the action: a positive key applies that template, a
        // negative one overwrites it, a text creates one under that name, and zero or a blank text
        // picks none.
        return [this, answer](std::int64_t standOn, const QString& proposed) {
            offeredKey = standOn;
            proposedName = proposed;
            return answer;
        };
    }
    std::int64_t created(const QString& name = "Мой") {
        const auto id = templates->create(*f, name);
        EXPECT_TRUE(id);
        return id.value_or(-1);
    }
    std::int64_t rank(std::int64_t id) {
        return count("SELECT iRang FROM RF_ZayvkaTemplate WHERE ID = ?", {id});
    }

    std::unique_ptr<treasury::form_rf_add_platp> f;
    std::optional<WithdrawalTemplates> templates;
    std::int64_t offeredKey = 0;
    QString proposedName;
};

TEST_F(Templates, TheDatesAreKeptAsDaysFromTheRequestsDate) {
    // With the request dated 1 April, a cheque date of 4 April is kept as 3 days and becomes 14
    // April in a request of 11 April. 30 March is kept as -2 and gives 29 April from 1 May. The
    // same day is 0, which must stay apart from an empty date.
    struct Case {
        QDate limit, cheque;
        QDate appliedOn;
        QDate limitAfter, chequeAfter;
    } cases[] = {
        {{}, QDate(2024, 4, 4), QDate(2024, 4, 11), {}, QDate(2024, 4, 14)},
        {QDate(2024, 3, 30), {}, QDate(2024, 5, 1), QDate(2024, 4, 29), {}},
        {QDate(2024, 4, 1), QDate(2024, 4, 1), QDate(2025, 1, 1), QDate(2025, 1, 1),
         QDate(2025, 1, 1)},
    };
    for (const Case& c : cases) {
        f->header.DATE_LIM = c.limit;
        f->header.Check_Date = c.cheque;
        const std::int64_t id = created();
        auto later = editor();
        later->header.Date_ZVK = c.appliedOn;
        // Filled beforehand, so that an empty date in the template must clear the field and not
        // just leave it.
        later->header.DATE_LIM = QDate(2030, 1, 1);
        later->header.Check_Date = QDate(2030, 1, 1);
        ASSERT_TRUE(templates->apply(*later, id));
        EXPECT_EQ(later->header.DATE_LIM, c.limitAfter);
        EXPECT_EQ(later->header.Check_Date, c.chequeAfter);
    }
    // An empty date is stored as -1000 days. Of the three templates only the first had no limit.
    EXPECT_EQ(count("SELECT count(*) FROM RF_ZayvkaTemplate WHERE Delta_DATE_LIM = -1000"), 1);
}

TEST_F(Templates, ApplyingFillsTheHeaderAndCountsTheUse) {
    const std::int64_t id = created();
    EXPECT_EQ(rank(id), 0);
    EXPECT_EQ(count("SELECT ID_Org FROM RF_ZayvkaTemplate WHERE ID = ?", {id}), kOrg);
    auto other = editor();
    templates->m_setdocumtemplate(*other, id);
    // The call before this one got the key directly; without a key the picker is asked, and it
    // stands on the template applied just before. Each application raises the rank by one.
    templates->m_setdocumtemplate(*other, std::nullopt, picker(qlonglong(id)));
    EXPECT_EQ(rank(id), 2);
    EXPECT_EQ(other->_id_template, id);
    EXPECT_EQ(offeredKey, id);
    EXPECT_EQ(other->header.Vid_PL, "2");
    EXPECT_EQ(other->header.ID_Org_RCP, client);
    EXPECT_EQ(other->header.Name_Dov, "Иванов И.И.");
    EXPECT_EQ(other->header.Comm, "Выдать до обеда");
    EXPECT_EQ(other->header.LS_PAY, "03123456789");
    EXPECT_EQ(other->header.GLAVA_GRBS, "075");
    // A template that is gone changes nothing.
    other->header.Comm = "Своё";
    EXPECT_FALSE(templates->apply(*other, 999));
    EXPECT_EQ(other->header.Comm, "Своё");
}

TEST_F(Templates, TheTemplatesAccountReplacesTheClientsAndNoClientClearsIt) {
    f->header.LS_PAY.clear();
    const std::int64_t empty = created("Без счёта");
    f->header.ID_Org_RCP = -1;
    f->header.LS_PAY = "03000000001";
    const std::int64_t none = created("Без клиента");

    auto other = editor();
    // The client is set, and yet the account ends empty: the template's own value is taken even
    // when it is blank.
    ASSERT_TRUE(templates->apply(*other, empty));
    EXPECT_EQ(other->header.ID_Org_RCP, client);
    EXPECT_EQ(other->header.LS_PAY, "");
    // Applied over the previous result, so the client already there must give way to -1, the value
    // for no client.
    ASSERT_TRUE(templates->apply(*other, none));
    EXPECT_EQ(other->header.ID_Org_RCP, -1);
    EXPECT_EQ(other->header.LS_PAY, "03000000001");
}

TEST_F(Templates, OverwritingKeepsNameRankAndOwnerAndRefusesACommonTemplate) {
    const std::int64_t id = created("Первый");
    // Applying raises the rank to 1 and makes this the request's template; the overwrite below
    // must leave both as they are.
    templates->apply(*f, id);
    f->header.Comm = "Новое";
    f->header.ID_Org_RCP = -1;
    templates->m_setdocumtemplate(*f, std::nullopt, picker(qlonglong(-id)));
    EXPECT_EQ(f->_id_template, id);
    EXPECT_EQ(text("SELECT Comm FROM RF_ZayvkaTemplate WHERE ID = ?", {id}), "Новое");
    EXPECT_EQ(count("SELECT ID_Org_RCP FROM RF_ZayvkaTemplate WHERE ID = ?", {id}), -1);
    EXPECT_EQ(text("SELECT cNameTemplate FROM RF_ZayvkaTemplate WHERE ID = ?", {id}), "Первый");
    EXPECT_EQ(rank(id), 1);
    EXPECT_EQ(count("SELECT ID_Org FROM RF_ZayvkaTemplate WHERE ID = ?", {id}), kOrg);
    // Not applied to the request.
    EXPECT_EQ(f->header.ID_Org_RCP, -1);

    // An owner of -1 makes the template common to all organisations, and such a one is not
    // overwritten; the stored text stays the earlier one.
    ASSERT_TRUE(db->exec(u"UPDATE RF_ZayvkaTemplate SET ID_Org = -1 WHERE ID = ?", {id}));
    f->header.Comm = "Ещё новее";
    answers.expect("Данная запись не может быть обновлена");
    EXPECT_FALSE(templates->overwrite(*f, id));
    EXPECT_EQ(text("SELECT Comm FROM RF_ZayvkaTemplate WHERE ID = ?", {id}), "Новое");
    EXPECT_TRUE(answers.finished());

    // Deleted on another workstation while its picker was open: the user is told.
    ASSERT_TRUE(db->exec(u"DELETE FROM RF_ZayvkaTemplate WHERE ID = ?", {id}));
    answers.expect("Шаблон не найден: он удалён на другом рабочем месте.");
    EXPECT_FALSE(templates->overwrite(*f, id));
    EXPECT_EQ(count("SELECT count(*) FROM RF_ZayvkaTemplate"), 0);
}

TEST_F(Templates, ThePickerOffersANameAndItsOtherAnswers) {
    f->_id_template = 7;
    templates->m_setdocumtemplate(*f, std::nullopt, picker(shell::XValue("Для кассы")));
    EXPECT_EQ(proposedName, "03123456789 Иванов И.И.");
    EXPECT_EQ(offeredKey, 7);
    // Creating a template from the request does not count as applying it: the request's key goes
    // from 7 to 0 and the new template's rank is 0.
    EXPECT_EQ(f->_id_template, 0);
    EXPECT_EQ(text("SELECT cNameTemplate FROM RF_ZayvkaTemplate"), "Для кассы");
    EXPECT_EQ(count("SELECT iRang FROM RF_ZayvkaTemplate"), 0);

    // Both stand for picking nothing. The request loses its link to a template but keeps its
    // header.
    for (const shell::XValue& nothing : {shell::XValue(0), shell::XValue("  ")}) {
        f->_id_template = 7;
        f->header.Comm = "Не трогать";
        templates->m_setdocumtemplate(*f, std::nullopt, picker(nothing));
        EXPECT_EQ(f->_id_template, 0);
        EXPECT_EQ(f->header.Comm, "Не трогать");
    }
    EXPECT_EQ(count("SELECT count(*) FROM RF_ZayvkaTemplate"), 1);
}

TEST_F(Templates, ANameLongerThanItsColumnIsRefusedNotCut) {
    f->header.LS_PAY = "03123456789012345678";
    f->header.Name_Dov = QString(40, QChar(u'Ж'));
    // 20 digits, a blank and 40 letters make 61 characters, over the limit of 50. The proposal is
    // passed on uncut, so the refusal falls at creation.
    const QString proposed = WithdrawalTemplates::proposedName(f->header);
    ASSERT_GT(proposed.size(), WithdrawalTemplates::kNameWidth);
    answers.expect("Имя шаблона не может быть длиннее 50 знаков.");
    templates->m_setdocumtemplate(*f, std::nullopt, picker(shell::XValue(proposed)));
    EXPECT_EQ(count("SELECT count(*) FROM RF_ZayvkaTemplate"), 0);
    // A name of exactly the full width passes. Its letters are Cyrillic, two bytes each in UTF-8,
    // so the limit counts characters, not bytes.
    const QString whole(WithdrawalTemplates::kNameWidth, QChar(u'Ш'));
    templates->m_setdocumtemplate(*f, std::nullopt, picker(shell::XValue(whole)));
    EXPECT_EQ(text("SELECT cNameTemplate FROM RF_ZayvkaTemplate"), whole);
}

TEST_F(Templates, TheEditorAppliesTheTemplateItIsOpenedWith) {
    const std::int64_t id = created();
    // The editor reaches the templates through the second function, which gets the key given as
    // the last value to open. It is applied once, as the rank of 1 shows.
    auto opened = std::make_unique<treasury::form_rf_add_platp>(
        *session, [](const auto&, const QString&) { return std::optional<QString>(); },
        [this](treasury::form_rf_add_platp& form, std::int64_t key) {
            return templates->apply(form, key);
        });
    ASSERT_TRUE(opened->open({false, false, qlonglong(id)}));
    EXPECT_EQ(opened->_id_template, id);
    EXPECT_EQ(opened->header.Comm, "Выдать до обеда");
    EXPECT_EQ(rank(id), 1);
}

}  // namespace
TEST_F(Templates, NoTemplateIsCreatedWhileNoOrganisationIsChosen) {
    // One kept for none would be neither common to all nor any organisation's own, and could
    // be neither overwritten nor deleted.
    session->pub.m_kodorg = 0;
    answers.expect("Не выбрана рабочая организация");
    // The templates were built in SetUp, before the organisation was set to 0, so creation has to
    // look at the session's present value. create is called directly because the helper created
    // expects success.
    EXPECT_FALSE(templates->create(*f, "Мой"));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM RF_ZayvkaTemplate"), 0);
}

}  // namespace vorn::test
