#include "treasury/registries/form_rf_slovar.h"

#include "shell/app/forms.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace vorn;
using treasury::form_rf_slovar;

namespace {

constexpr int kOrg = 5;

// A database of organisation 5 working on 15 March 2024, with editors that remember how they
// were opened and answer what the test tells them.
class Registry : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        session->pub.m_year = 2024;
        session->odate.SetCurDate(QDate(2024, 3, 15));
        // Stored before FillValues reads the organisation's values. The operations test relies on
        // it: a line with no chapter of its own, in a subdivision without one, comes out as
        // 902-0701-...
        ASSERT_TRUE(db->upsert(u"konfigb", {{"c_tab", kOrg}}, {{"glava", "902"}}));
        session->oorg.FillValues();
        for (const char* name :
             {"form_rf_add_platp", "form_ap_reestr", "form_uf_docum", "form_zv_docum",
              "form_sm_docum", "form_zn_edit", "form_rf_filesave", "form_ap_document",
              "form_uf_docum_table", "form_zn_table_edit"}) {
            const QString n = QString::fromUtf8(name);
            forms.add(n, [this, n](const QVariantList& args) {
                // The order matters: the call is recorded, then onOpen plays the user's work in
                // the editor, and answer is handed back last, so a hook can insert a row and put
                // its key into answer in time for this same call.
                opened.push_back({n, args});
                if (onOpen) {
                    onOpen(n, args);
                }
                session->pub.G_Return = answer;
            });
        }
    }

    // The form lives as long as the returned pointer. Tests that look at what closing stores end
    // its scope or reset it before reading the parameters.
    std::unique_ptr<form_rf_slovar> open(int kind) {
        auto f = std::make_unique<form_rf_slovar>(*session, forms);
        EXPECT_TRUE(f->Init(kind));
        return f;
    }

    std::int64_t bank(const QString& org, const QString& mnOk = {}) {
        EXPECT_TRUE(db->insert(u"bankrekb", {{"org", org}, {"mn_ok", mnOk}}));
        return db->lastInsertId();
    }
    // The defaults describe a bare request: 0 as client, treasury body or posting means that none
    // is chosen, and the list then shows its substitute texts.
    std::int64_t request(const QString& number, const QDate& date, std::int64_t client = 0,
                         std::int64_t tofk = 0, std::int64_t idDoc = 0, int org = kOrg) {
        EXPECT_TRUE(db->insert(u"RF_Zayvka", {{"ID_Org", org},
                                              {"Num_ZVK", number},
                                              {"Date_ZVK", date},
                                              {"ID_Org_RCP", client},
                                              {"ID_Org_PAY", tofk},
                                              {"ID_Doc", idDoc}}));
        return db->lastInsertId();
    }
    // A document of one of the six kinds with its number and list date.
    std::int64_t document(int kind, const QString& number, const QDate& date) {
        // Table and field names for the kinds with one plain insert. The third field is the
        // organisation, which kind 9 calls C_Org while the others use ID_Org. A kind that is not
        // in the map makes at() throw, which fails the test.
        static const std::map<int, std::pair<const char*, const char*>> where{
            {5, {"AP_Reestr", "NOM_R_RR|DATE_R_RR|ID_Org"}},
            {6, {"UF_Docum", "NOM_UF|DATE_UF|ID_Org"}},
            {7, {"ZV_Docum", "NOM_ZV|DATE_ZV|ID_Org"}},
            {8, {"MS_Docum", "NOM_SM|DATE_SM|ID_Org"}},
            {9, {"ZN_Docum", "NOM_ZN|DATE_ZN|C_Org"}}};
        if (kind == 2) {
            return request(number, date);
        }
        const auto& [table, fields] = where.at(kind);
        const QStringList f = QString::fromUtf8(fields).split('|');
        EXPECT_TRUE(
            db->insert(QString::fromUtf8(table), {{f[0], number}, {f[1], date}, {f[2], kOrg}}));
        return db->lastInsertId();
    }
    // Reads one column from top to bottom, so a single comparison checks both which rows are
    // listed and their order.
    QStringList column(const form_rf_slovar& f, int c) const {
        QStringList out;
        for (int r = 0; r < int(f.master().size()); ++r) {
            out << f.masterText(r, c);
        }
        return out;
    }
    QStringList detailColumn(const form_rf_slovar& f, int c) const {
        QStringList out;
        for (int r = 0; r < int(f.detail().size()); ++r) {
            out << f.detailText(r, c);
        }
        return out;
    }
    // Returns the posting's key, which serves as ID_Doc of a request and as counter of its
    // operations.
    std::int64_t posting(const QString& number, const QDate& date) {
        EXPECT_TRUE(
            db->insert(u"documents",
                       {{"c_org", kOrg}, {"koddok", "22"}, {"numdok", number}, {"datdok", date}}));
        return db->lastInsertId();
    }
    void operation(std::int64_t counter, const QString& podrazd, const QString& statadm,
                   const QString& razdel, double sum) {
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"bvisible", true},
                                           {"podrazd", podrazd},
                                           {"statadm", statadm},
                                           {"razdel", razdel},
                                           {"cstat", "0110012345"},
                                           {"vrash", "244"},
                                           {"stat", "226"},
                                           {"sumop", sum}}));
        // The row's own id is known just after the insert, so id_2 is filled by a second
        // statement.
        EXPECT_TRUE(db->exec(u"UPDATE operab SET id_2 = id WHERE id = ?", {db->lastInsertId()}));
    }

    test::ScriptedAnswers answers;
    shell::FormRegistry forms;
    struct Opened {
        QString form;
        QVariantList args;
    };
    // The editor calls in order of opening. Tests clear it when they count the calls of one step,
    // since it grows over the whole test.
    std::vector<Opened> opened;
    // Runs while the editor is "open". A test that sets it must empty it again before further
    // commands, or the next editor repeats the same change.
    std::function<void(const QString&, const QVariantList&)> onOpen;
    // The key the next editor hands back. With -1 the editor counts as closed without saving; a
    // positive value is the key of the saved row, and the form then tries to stand on it.
    int answer = -1;
};

TEST_F(Registry, KindsFourAndEmptyDoNotOpenAndAnUnknownKindClosesWithItsMessage) {
    // Refused by Init itself, with no message. A null value, 0 and an empty string are treated
    // like kind 4, which differs from the numbers below: those pass Init and fail later.
    for (const QVariant& kind : {QVariant(4), QVariant(), QVariant(0), QVariant(QString())}) {
        form_rf_slovar f(*session, forms);
        EXPECT_FALSE(f.Init(kind)) << kind.toString().toStdString();
    }
    for (int kind : {12, 1, -3}) {
        form_rf_slovar f(*session, forms);
        // Init succeeds here, so the window exists long enough to give its message. The kind is
        // replaced by -1, the list stays empty, and Activate answers true after the message, where
        // a known kind answers false.
        ASSERT_TRUE(f.Init(kind));
        EXPECT_EQ(f.caption(), "Ошибка:");
        EXPECT_EQ(f.m_iSlovar, -1);
        EXPECT_TRUE(f.master().empty());
        answers.expect("Вызван неизвестный словарь.\nОбратитесь к разработчику.");
        EXPECT_TRUE(f.Activate());
        EXPECT_EQ(answers.shown().back().caption, "Ошибка: Activate");
    }
    EXPECT_TRUE(answers.finished());
    auto known = open(7);
    EXPECT_FALSE(known->Activate());
}

TEST_F(Registry, EachKindHasItsCaptionLabelAndButtons) {
    // One row for each kind that opens. The month in the labels comes from the session date, and
    // shown is the number of master columns with a header. Kind 8 is the one without a report,
    // kind 9 the one with a copy button, and kinds 7 and 8 have no detail list.
    const struct {
        int kind;
        const char* caption;
        const char* label;
        bool report;
        bool copy;
        bool detail;
        int shown;
    } cases[] = {
        {2, "Заявки на получение наличных средств...", "Заявки за март:", true, false, true, 6},
        {5, "Реестр расходных расписаний...", "Реестр расходных расписаний за март:", true, false,
         true, 4},
        {6, "Уведомление об уточнении вида и принадлежности платежа...",
         "Уведомления за март:", true, false, true, 4},
        {7, "Заявка на возврат...", "Заявки за март:", true, false, false, 3},
        {8, "Сведений о сметных назначениях...", "Назначения за март:", false, false, false, 3},
        {9, "Заявка на наличку через карточку...", "Заявки за март:", true, true, true, 4},
    };
    for (const auto& c : cases) {
        auto f = open(c.kind);
        EXPECT_EQ(f->m_iSlovar, c.kind);
        EXPECT_EQ(f->caption(), c.caption);
        EXPECT_EQ(f->masterLabel(), c.label);
        EXPECT_EQ(f->isEnabled(form_rf_slovar::Report), c.report) << c.kind;
        EXPECT_EQ(f->isShown(form_rf_slovar::CopyItem), c.copy) << c.kind;
        EXPECT_EQ(f->hasDetail(), c.detail) << c.kind;
        EXPECT_EQ(f->masterHeaders().size(), c.shown);
        for (auto b : {form_rf_slovar::Add, form_rf_slovar::Edit, form_rf_slovar::Save,
                       form_rf_slovar::Delete}) {
            EXPECT_TRUE(f->isEnabled(b)) << c.kind << " " << b;
        }
    }
}

TEST_F(Registry, AnEditorNotBuiltYetLeavesItsButtonsDisabledWithTheReason) {
    // Taken out before the form is opened. Add and Edit depend on this editor and name it in their
    // tool tip, while Delete works on the database and needs no editor.
    forms.remove("form_rf_add_platp");
    auto f = open(2);
    EXPECT_FALSE(f->isEnabled(form_rf_slovar::Add));
    EXPECT_FALSE(f->isEnabled(form_rf_slovar::Edit));
    EXPECT_EQ(f->toolTip(form_rf_slovar::Add), "Эта форма ещё не построена (form_rf_add_platp)");
    EXPECT_TRUE(f->isEnabled(form_rf_slovar::Delete));
    // The cash-withdrawal request prints its forms itself.
    EXPECT_TRUE(f->isEnabled(form_rf_slovar::Report));
    // Gives Edit a row to work on; with an empty list it would open nothing for another reason,
    // and the check below would show little.
    request("1", QDate(2024, 3, 1));
    f->m_updategrild1();
    f->cmdAdd();
    f->cmdEdit();
    EXPECT_TRUE(opened.empty());
}

TEST_F(Registry, TheCashRequestNamesFallBackAndThePostingIsShown) {
    const auto client = bank("Школа 1", "УФК по области");
    const auto bare = bank("Школа 2");
    const auto tofk = bank("ОФК 12");
    const auto doc = posting(" 17 ", QDate(2024, 3, 12));
    // The four requests cover the fallbacks. Request 1 names its treasury body itself; request 2
    // names none and takes the one written on its client, "УФК по области"; request 3 has no
    // client, so both names read "не выбран"; request 4's client has no treasury body written, so
    // that cell is empty.
    request("1", QDate(2024, 3, 1), client, tofk, doc);
    request("2", QDate(2024, 3, 2), client, 0, 0);
    request("3", QDate(2024, 3, 3), 0, 0, 99999);
    request("4", QDate(2024, 3, 4), bare, 0, 0);
    auto f = open(2);
    EXPECT_EQ(column(*f, 0), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(column(*f, 1), (QStringList{"01.03.2024", "02.03.2024", "03.03.2024", "04.03.2024"}));
    EXPECT_EQ(column(*f, 3), (QStringList{"Школа 1", "Школа 1", "не выбран", "Школа 2"}));
    EXPECT_EQ(column(*f, 4), (QStringList{"ОФК 12", "УФК по области", "не выбран", ""}));
    // Three states of the posting: a key that exists gives its number, without the blanks of " 17
    // ", and its date; 0 means not posted; 99999 names a posting that is not in the journal and is
    // reported as deleted.
    EXPECT_EQ(column(*f, 5), (QStringList{"17 от 12.03.2024", "не проведён",
                                          "!!! ДОКУМЕНТ УДАЛЁН !!!", "не проведён"}));
    // The deleted posting's lines are gone: its detail list is empty.
    f->setMasterRow(2);
    EXPECT_TRUE(f->detail().empty());
}

TEST_F(Registry, RequestsOfADayComeWithoutTreasuryBodyFirstThenByClient) {
    // The names run against the keys: the client inserted first has the later name. An order by
    // key would therefore put request 2 before request 3 and fail the test.
    const auto a = bank("Б клиент");
    const auto b = bank("А клиент");
    const auto tofk = bank("ОФК");
    request("1", QDate(2024, 3, 5), a, tofk);
    request("2", QDate(2024, 3, 5), a);
    request("3", QDate(2024, 3, 5), b);
    request("4", QDate(2024, 3, 4), a, tofk);
    auto f = open(2);
    // The date comes first, so 4 of 4 March leads. Of the three from 5 March, 2 and 3 have no
    // treasury body and come before 1, and between them "А клиент" (3) precedes "Б клиент" (2).
    EXPECT_EQ(column(*f, 0), (QStringList{"4", "3", "2", "1"}));
}

TEST_F(Registry, NumbersOfOneDateComeByTheirKeyAndInKindSixAsText) {
    for (int kind : {5, 6, 7, 8, 9}) {
        // Inserted as 100, 9, 10, which matches neither expected order. Compared as numbers they
        // give 9, 10, 100; compared as text, as in kind 6, they give 10, 100, 9.
        for (const char* n : {"100", "9", "10"}) {
            document(kind, QString::fromUtf8(n), QDate(2024, 3, 7));
        }
        auto f = open(kind);
        const QStringList expected =
            kind == 6 ? QStringList{"10", "100", "9"} : QStringList{"9", "10", "100"};
        EXPECT_EQ(column(*f, 0), expected) << kind;
    }
}

TEST_F(Registry, TheSigningDateStandsInForAnEmptyDocumentDate) {
    const struct {
        int kind;
        const char* table;
        const char* date;
        const char* fallback;
        const char* number;
    } cases[] = {{5, "AP_Reestr", "DATE_R_RR", "DATE_POD_RR", "NOM_R_RR"},
                 {7, "ZV_Docum", "DATE_ZV", "DATE_POD", "NOM_ZV"},
                 {8, "MS_Docum", "DATE_SM", "DATE_POD", "NOM_SM"}};
    for (const auto& c : cases) {
        // The previous round switched the end date off, and that switch is kept between openings.
        // Without this line the next kind would open with C already listed.
        session->oorg.SetParamAdmins("m_Finish", "T", 0);
        const QString t = QString::fromUtf8(c.table);
        ASSERT_TRUE(
            db->insert(t, {{"ID_Org", kOrg}, {c.number, "A"}, {c.fallback, QDate(2024, 3, 20)}}));
        // B has both dates and must use its own: by the 10th it stands before A, whose signing
        // date is the 20th. Were the signing date of the 30th used, B would come second.
        ASSERT_TRUE(db->insert(t, {{"ID_Org", kOrg},
                                   {c.number, "B"},
                                   {c.date, QDate(2024, 3, 10)},
                                   {c.fallback, QDate(2024, 3, 30)}}));
        // The signing date also decides the bounds: 2 April is past 31 March, so C is listed once
        // the end date is switched off.
        ASSERT_TRUE(
            db->insert(t, {{"ID_Org", kOrg}, {c.number, "C"}, {c.fallback, QDate(2024, 4, 2)}}));
        auto f = open(c.kind);
        EXPECT_EQ(column(*f, 0), (QStringList{"B", "A"})) << c.kind;
        EXPECT_EQ(column(*f, 1), (QStringList{"10.03.2024", "20.03.2024"}));
        f->setFinish(false);
        EXPECT_EQ(column(*f, 0), (QStringList{"B", "A", "C"})) << c.kind;
    }
}

TEST_F(Registry, BothSwitchesOffListEveryYearOfTheOrganisationOnly) {
    request("1", QDate(2019, 1, 5));
    request("2", QDate(2024, 3, 5));
    request("3", QDate(2026, 12, 31));
    // Dated inside the bounds but owned by another organisation, so it must stay out at each
    // setting of the switches.
    request("4", QDate(2024, 3, 6), 0, 0, 0, kOrg + 1);
    auto f = open(2);
    EXPECT_EQ(column(*f, 0), (QStringList{"2"}));
    f->setStart(false);
    EXPECT_EQ(column(*f, 0), (QStringList{"1", "2"}));
    f->setFinish(false);
    EXPECT_EQ(column(*f, 0), (QStringList{"1", "2", "3"}));
    // The start date changed while its switch is off reads nothing again.
    f->setStart(true);
    // Set as a plain field, which reads nothing, so the list still shows what setStart(true) left:
    // requests 2 and 3.
    f->m_Start = false;
    f->m_DateSt = QDate(2024, 3, 6);
    request("5", QDate(2020, 1, 1));
    // With the switch off the list stays 2, 3. Had it been read again, requests 1 and 5 of 2019
    // and 2020 would have appeared, since no start date would hold them back.
    f->dateStLeft();
    EXPECT_EQ(column(*f, 0), (QStringList{"2", "3"}));
    f->m_Start = true;
    // Now the bound counts: from 6 March on, request 2 of 5 March drops out and 3 remains.
    f->dateStLeft();
    EXPECT_EQ(column(*f, 0), (QStringList{"3"}));
}

TEST_F(Registry, TheSwitchesAreKeptForAllOrganisationsBetweenOpenings) {
    {
        auto f = open(5);
        EXPECT_TRUE(f->m_Start);
        EXPECT_TRUE(f->m_Finish);
        EXPECT_EQ(f->m_DateSt, QDate(2024, 3, 1));
        EXPECT_EQ(f->m_DateFn, QDate(2024, 3, 31));
        f->setStart(false);
    }
    EXPECT_EQ(session->oorg.GetParamAdmins("m_Start", {}, 0), "F");
    EXPECT_EQ(session->oorg.GetParamAdmins("m_Finish", {}, 0), "T");
    session->pub.m_kodorg = kOrg + 1;
    auto f = open(7);
    EXPECT_FALSE(f->m_Start);
    EXPECT_TRUE(f->m_Finish);
}

TEST_F(Registry, APostedRequestListsTheOperationsOfTheYearsSubdivisionsWithTheirChapter) {
    // A subdivision with its own chapter, one without, and one that belongs to 2023. The session's
    // year is 2024, so operations of "03" are left out even though they carry a chapter of their
    // own.
    ASSERT_TRUE(db->insert(u"sprpodrb",
                           {{"c_org", kOrg}, {"fl_year", 2024}, {"kod", "01"}, {"cPPP", "075"}}));
    ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", kOrg}, {"fl_year", 2024}, {"kod", "02"}}));
    ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", kOrg}, {"fl_year", 2023}, {"kod", "03"}}));
    const auto doc = posting("5", QDate(2024, 3, 3));
    operation(doc, "01", "", "0702", 10);     // the subdivision's chapter
    operation(doc, "02", "", "0701", 20);     // the organisation's chapter
    operation(doc, "03", "074", "0700", 30);  // a subdivision of another year: not listed
    // The operation's own chapter 073 wins over the 075 of its subdivision. The chapter is thus
    // looked for in the operation, then in the subdivision, then in the organisation.
    operation(doc, "01", "073", "0703", 40);
    request("1", QDate(2024, 3, 3), 0, 0, doc);
    auto f = open(2);
    EXPECT_EQ(f->detailHeaders(), (QStringList{"Номер", "Код бюд. классификации", "Сумма"}));
    // Numbers are given to the listed lines, so the operation that was left out makes no gap.
    EXPECT_EQ(detailColumn(*f, 0), (QStringList{"1", "2", "3"}));
    // The lines follow the section 0701, 0702, 0703 and not the whole code, which would put
    // chapter 073 first. The sums 20, 10, 40 below confirm which operation landed where.
    EXPECT_EQ(detailColumn(*f, 1),
              (QStringList{"902-0701-0110012345-244-226", "075-0702-0110012345-244-226",
                           "073-0703-0110012345-244-226"}));
    EXPECT_EQ(detailColumn(*f, 2), (QStringList{"20.00", "10.00", "40.00"}));
    // The numbers start again at every reading.
    f->m_updategrild2();
    EXPECT_EQ(detailColumn(*f, 0), (QStringList{"1", "2", "3"}));
}

TEST_F(Registry, ARequestNotPostedListsItsOwnLinesBySectionAndArticles) {
    const auto id = request("1", QDate(2024, 3, 3));
    const struct {
        const char* razdel;
        const char* statia;
        const char* add;
        double sum;
    } lines[] = {{"0702", "02", "", 1}, {"0701", "05", "77", 2}, {"0701", "01", "", 3}};
    // Inserted out of order: 0701 comes before 0702, and within 0701 article 01 before 05, so the
    // sums 1, 2, 3 are listed as 3, 2, 1. The additional class 77 is appended as a sixth part, and
    // an empty one adds no hyphen.
    for (const auto& l : lines) {
        ASSERT_TRUE(db->insert(u"RF_ZayvkaTable", {{"ID_Zayvka", id},
                                                   {"Glava", ""},
                                                   {"Razdel", l.razdel},
                                                   {"Statia", l.statia},
                                                   {"Vid", "244"},
                                                   {"EClass", "226"},
                                                   {"AddClass", l.add},
                                                   {"Sum", l.sum}}));
    }
    auto f = open(2);
    // An unposted line's chapter has no fallback.
    EXPECT_EQ(detailColumn(*f, 1),
              (QStringList{"-0701-01-244-226", "-0701-05-244-226-77", "-0702-02-244-226"}));
    EXPECT_EQ(detailColumn(*f, 2), (QStringList{"3.00", "2.00", "1.00"}));
}

TEST_F(Registry, CardRequestLinesMarkedMinus999AreNotListed) {
    const auto id = document(9, "1", QDate(2024, 3, 3));
    const auto note = session->oorg.Set_Text("Примечание к строке");
    // The sums tell the lines apart. A real note key shows its text, 0 shows an empty note, and
    // -999 takes the whole line out of the list.
    for (const auto& [sum, noteId] : {std::pair{5.0, qlonglong(note)}, {6.0, -999LL}, {7.0, 0LL}}) {
        ASSERT_TRUE(db->insert(u"ZN_D_Table", {{"ID_Docum", id},
                                               {"KBK", "90207010110012345244226"},
                                               {"TYPE_KBK", "10"},
                                               {"SUMMA", sum},
                                               {"NOTE_ID", noteId}}));
    }
    auto f = open(9);
    EXPECT_EQ(detailColumn(*f, 1), (QStringList{"5.00", "7.00"}));
    EXPECT_EQ(detailColumn(*f, 3), (QStringList{"Примечание к строке", ""}));
}

TEST_F(Registry, SourcesOfFundsByTheirCode) {
    auto f = open(2);
    const QString blanks(100, ' ');
    // The name is followed by 100 blanks, and they are part of the result: a comparison with the
    // bare name would fail.
    EXPECT_EQ(f->m_get_kod_ist(1), "средства бюджета" + blanks);
    // Read at the time of the call: the same open form gives the other wording straight away.
    session->oorg.SetParamAdmins("ZS_KOD_IST_1", "T", 0);
    EXPECT_EQ(f->m_get_kod_ist(1), "средства местного бюджета" + blanks);
    EXPECT_EQ(f->m_get_kod_ist(6), "средства юридических лиц" + blanks);
    // A number without a name comes back as its digits. The text "1" and a null value give just
    // the blanks, so the type of the argument matters and not its content alone.
    EXPECT_EQ(f->m_get_kod_ist(7), "7" + blanks);
    EXPECT_EQ(f->m_get_kod_ist(QString("1")), blanks);
    EXPECT_EQ(f->m_get_kod_ist(QVariant()), blanks);
}

TEST_F(Registry, TheTemplateChoiceOfKindTwoDecidesHowTheEditorOpens) {
    const auto doc = posting("3", QDate(2024, 3, 2));
    const auto id = request("1", QDate(2024, 3, 2), 0, 0, doc);
    ASSERT_TRUE(
        db->insert(u"RF_ZayvkaTemplate",
                   {{"ID_Org", -1}, {"cNameTemplate", " Скопировать запись "}, {"iRang", 9}}));
    ASSERT_TRUE(db->insert(u"RF_ZayvkaTemplate", {{"ID_Org", kOrg}, {"cNameTemplate", "Касса"}}));
    const auto kassa = db->lastInsertId();
    ASSERT_TRUE(
        db->insert(u"RF_ZayvkaTemplate", {{"ID_Org", kOrg + 1}, {"cNameTemplate", "Чужой"}}));
    auto f = open(2);
    QStringList listed;
    int pick = -1;  // the row to choose; -1 closes the choice
    // Stands in for the choice window. The result is filled by cmdOk, so returning it without that
    // call is a closed choice. The variables are captured by reference, which lets one function
    // serve the three Adds with a different pick.
    f->chooseTemplate = [&](grids::form_select_any2& list) {
        listed.clear();
        for (int r = 0; r < list.list().rowCount(); ++r) {
            listed << list.list().text(r, 1).trimmed();
        }
        if (pick >= 0) {
            list.list().select(pick);
            list.cmdOk();
        }
        return list.result;
    };
    f->cmdAdd();
    EXPECT_EQ(listed, (QStringList{"Скопировать запись", "Касса"}));
    pick = 0;
    f->cmdAdd();
    pick = 1;
    f->cmdAdd();
    // Closing the choice does not stop Add: the editor opens with no arguments. The copy entry
    // passes the current request and its posting, and a template passes two false values and the
    // template's key.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_TRUE(opened[0].args.isEmpty());
    EXPECT_EQ(opened[1].args, (QVariantList{qlonglong(id), qlonglong(doc), -1}));
    EXPECT_EQ(opened[2].args, (QVariantList{false, false, qlonglong(kassa)}));
}

TEST_F(Registry, TheVariantChoiceOfKindFive) {
    auto f = open(5);
    QString pick;  // empty closes the choice
    f->chooseVariant = [&](grids::form_select_any_arr& list) {
        // Rows and columns count from zero here, so this is the text of the second entry. pick
        // counts from one, hence the minus one: "2" chooses the copy.
        EXPECT_EQ(list.rows().cell(1, 1).trimmed(), "Скопировать...");
        if (!pick.isEmpty()) {
            list.select(pick.toInt() - 1);
            list.cmdOk();
        }
        return list.result;
    };
    // Inserted after the form was opened, so the list is still empty. That lets the test show that
    // a closed choice neither opens an editor nor reads the list.
    document(5, "1", QDate(2024, 3, 4));
    f->cmdAdd();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(f->master().empty()) << "a closed choice reads nothing again";
    pick = "2";
    f->cmdAdd();  // no row: a new register
    ASSERT_EQ(opened.size(), 1u);
    // Copying with no current row passes the key 0. The first entry, a new register, passes no
    // arguments.
    EXPECT_EQ(opened[0].args, (QVariantList{0LL, false, true}));
    pick = "1";
    f->cmdAdd();
    EXPECT_TRUE(opened[1].args.isEmpty());
}

TEST_F(Registry, NoEditorOpensForANewDocumentWhileNoOrganisationIsChosen) {
    session->pub.m_kodorg = 0;
    for (int kind : {2, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE(kind);
        auto f = open(kind);
        // A closed template choice would otherwise go on to open the kind 2 editor, so it is the
        // lack of an organisation that stops Add here.
        f->chooseTemplate = [](grids::form_select_any2&) { return grids::SelectAny2Result{}; };
        answers.expect("Не выбрана рабочая организация");
        f->cmdAdd();
        EXPECT_TRUE(answers.finished());
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(Registry, ACancelledAddStandsOnTheRowOfTheEarlierEditOrInKindEightOnTheRowItStartedOn) {
    for (int kind : {2, 5, 6, 7, 8}) {
        opened.clear();
        const auto first = document(kind, "1", QDate(2024, 3, 1));
        const auto second = document(kind, "2", QDate(2024, 3, 2));
        auto f = open(kind);
        f->chooseTemplate = [](grids::form_select_any2&) { return grids::SelectAny2Result{}; };
        // Kind 5 opens no editor when its choice is closed, so the first entry is taken to let Add
        // get as far as the editor.
        f->chooseVariant = [](grids::form_select_any_arr& l) {
            l.select(0);
            l.cmdOk();
            return l.result;
        };
        f->setMasterRow(1);
        answer = -1;
        // A cancelled edit on the second row leaves that row's key in G_iIDActivTable. This
        // leftover is what the cancelled Add below returns to.
        f->cmdEdit();
        EXPECT_EQ(opened.back().args.value(0).toLongLong(), second);
        f->setMasterRow(0);
        f->cmdAdd();
        // Add was started on the first row. Kinds 2, 5, 6 and 7 go to the key left by the edit,
        // the second row; kind 8 stays on the first and leaves -1 in the field.
        EXPECT_EQ(f->currentKey(), kind == 8 ? first : second) << kind;
        EXPECT_EQ(f->G_iIDActivTable, kind == 8 ? -1 : second) << kind;
        EXPECT_EQ(f->focus(), form_rf_slovar::Focus::Add);
        // A saved add stands on what it saved.
        const auto third = document(kind, "3", QDate(2024, 3, 3));
        // The row already exists in the table, so handing back its key makes Add end as a saved
        // one. The list is read again, as the third row was not in it before.
        answer = int(third);
        f->setMasterRow(0);
        f->cmdAdd();
        EXPECT_EQ(f->currentKey(), third);
        answer = -1;
        db->exec(u"DELETE FROM RF_Zayvka");
        db->exec(u"DELETE FROM AP_Reestr");
        db->exec(u"DELETE FROM UF_Docum");
        db->exec(u"DELETE FROM ZV_Docum");
        db->exec(u"DELETE FROM MS_Docum");
    }
}

TEST_F(Registry, AnEditThatLeavesTheBoundsLeavesNoRowAndNoDetail) {
    const auto id = document(6, "1", QDate(2024, 3, 4));
    ASSERT_TRUE(db->insert(u"UF_Docum_Table", {{"ID_Docum", id}, {"NOM_PP", "8"}}));
    auto f = open(6);
    ASSERT_EQ(f->detail().size(), 1u);
    onOpen = [&](const QString&, const QVariantList&) {
        // Plays a user who changes the date to 1 April, one day past the end bound of 31 March,
        // and saves.
        db->exec(u"UPDATE UF_Docum SET DATE_UF = ? WHERE ID = ?", {QDate(2024, 4, 1), id});
    };
    answer = int(id);
    f->cmdEdit();
    // The saved key is not in the list read afterwards, so there is no current row. The detail
    // list must be emptied as well, or it would show lines of a document that is no longer listed.
    EXPECT_EQ(f->masterRow(), -1);
    EXPECT_TRUE(f->master().empty());
    EXPECT_TRUE(f->detail().empty());
}

TEST_F(Registry, DeleteMovesToTheNextRowOrTheFirstAfterTheLast) {
    const auto a = document(7, "1", QDate(2024, 3, 1));
    const auto b = document(7, "2", QDate(2024, 3, 2));
    const auto c = document(7, "3", QDate(2024, 3, 3));
    auto f = open(7);
    // The answer No leaves the three rows as they were. The full run is then: 2 is deleted and 3
    // becomes current; 3 is the last, so 1 becomes current; after 1 the list is empty and the row
    // is -1.
    answers.expect("Вы уверены, что хотите удалить выделенную запись ?", ui::kAnswerNo);
    f->cmdDelete();
    EXPECT_EQ(f->master().size(), 3u);
    f->setMasterRow(1);
    answers.expect("Вы уверены", ui::kAnswerYes);
    f->cmdDelete();
    EXPECT_EQ(f->currentKey(), c);
    answers.expect("Вы уверены", ui::kAnswerYes);
    f->cmdDelete();  // the last row: the first becomes current
    EXPECT_EQ(f->currentKey(), a);
    answers.expect("Вы уверены", ui::kAnswerYes);
    f->cmdDelete();  // the only row
    EXPECT_TRUE(f->master().empty());
    EXPECT_EQ(f->masterRow(), -1);
    EXPECT_EQ(f->focus(), form_rf_slovar::Focus::Delete);
    // Nothing is scripted for this call, since without a current row the question is not asked.
    f->cmdDelete();  // no row: no question
    EXPECT_TRUE(answers.finished());
    (void)b;
}

TEST_F(Registry, DeleteRemovesWhatEachKindOwns) {
    const auto reg = document(5, "1", QDate(2024, 3, 1));
    // A register owns schedules and each schedule owns lines, so deleting the register has to
    // reach two levels down. The counts at the end check both tables.
    ASSERT_TRUE(db->insert(u"AP_Docum", {{"ID_Reestr", reg}}));
    const auto sched = db->lastInsertId();
    ASSERT_TRUE(db->insert(u"AP_Docum_Table", {{"ID_Docum", sched}}));
    const auto doc = posting("9", QDate(2024, 3, 1));
    request("1", QDate(2024, 3, 1), 0, 0, doc);
    const auto card = document(9, "1", QDate(2024, 3, 1));
    ASSERT_TRUE(db->insert(u"ZN_D_Table", {{"ID_Docum", card}}));
    for (int kind : {5, 2, 9}) {
        auto f = open(kind);
        answers.expect("Вы уверены", ui::kAnswerYes);
        f->cmdDelete();
        EXPECT_TRUE(f->master().empty()) << kind;
    }
    const auto count = [this](const char* sql) {
        return db->scalar(QString::fromUtf8(sql))->integer();
    };
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Table"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM ZN_D_Table"), 0);
    // The request's posting stays in the journal.
    EXPECT_EQ(
        count(
            "SELECT count(*) FROM documents WHERE counter = (SELECT max(counter) FROM documents)"),
        1);
}

TEST_F(Registry, ADeleteThatFailsFourTimesIsRolledBackWithTheMessage) {
    const auto a = document(8, "1", QDate(2024, 3, 1));
    const auto b = document(8, "2", QDate(2024, 3, 2));
    ASSERT_TRUE(db->insert(u"MS_Docum_Table", {{"ID_Docum", a}}));
    ASSERT_TRUE(
        db->exec(u"CREATE TEMP TRIGGER refuse BEFORE DELETE ON MS_Docum "
                 u"BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    auto f = open(8);
    // The message comes after the rollback: it does not hold the other workstations' writes.
    test::TransactionWatchingAnswers watching(*db);
    watching.expect("Вы уверены", ui::kAnswerYes);
    watching.expect(
        "Во время удаления произошла ошибка,\nпопробуйте перезапустить программу и "
        "повторить операцию");
    f->cmdDelete();
    EXPECT_TRUE(watching.finished());
    EXPECT_EQ(watching.shown().back().caption, "Ошибка: Delete");
    EXPECT_EQ(watching.heldAtMessage, (std::vector<bool>{false, false}));
    // The statement's line is still there, which shows that the whole delete was undone and not
    // just its refused part.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM MS_Docum_Table")->integer(), 1);
    EXPECT_EQ(f->master().size(), 2u);
    // The delete began on the first row, a. After the failure both rows are listed again, but the
    // current one is the next row, b.
    EXPECT_EQ(f->currentKey(), b);
}

// The end of the delete that cannot be written (here a row still naming the statement when
// the transaction ends) is told, and the statement stays, listed.
TEST_F(Registry, ADeleteThatCannotBeCommittedIsToldAndLeavesTheRow) {
    const auto a = document(8, "1", QDate(2024, 3, 1));
    ASSERT_TRUE(db->execScript(
        QStringLiteral("PRAGMA foreign_keys = ON;"
                       "CREATE TABLE keepers (id_docum INTEGER REFERENCES MS_Docum (ID) "
                       "DEFERRABLE INITIALLY DEFERRED);"
                       "INSERT INTO keepers VALUES (%1);")
            .arg(a)));
    auto f = open(8);
    answers.expect("Вы уверены", ui::kAnswerYes);
    answers.expect(
        "Во время удаления произошла ошибка,\nпопробуйте перезапустить программу и "
        "повторить операцию");
    f->cmdDelete();
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(answers.shown().back().caption, "Ошибка: Delete");
    // SQLite keeps the transaction open when a commit fails on a deferred reference, so the form
    // has to roll back itself. A transaction left open would hold the later writes.
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM MS_Docum")->integer(), 1);
    EXPECT_EQ(f->master().size(), 1u);
    EXPECT_EQ(f->currentKey(), a);
}

TEST_F(Registry, SaveHandsTheKeyAndTheFileKindToTheSaveDialog) {
    // The kind of the list and the kind of the file are separate numberings: the same for 2, one
    // lower for 5 to 8, and 14 for 9.
    const std::pair<int, int> kinds[] = {{2, 2}, {5, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 14}};
    for (const auto& [kind, file] : kinds) {
        opened.clear();
        auto f = open(kind);
        f->cmdSave();  // no row: nothing
        EXPECT_TRUE(opened.empty());
        const auto id = document(kind, "1", QDate(2024, 3, 1));
        // The document was written past the form, so without this reading cmdSave would still find
        // no row.
        f->m_updategrild1();
        f->cmdSave();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].form, "form_rf_filesave");
        EXPECT_EQ(opened[0].args, (QVariantList{qlonglong(id), file}));
    }
}

TEST_F(Registry, KindNineCopiesAndOpensItsEditorWithItsModes) {
    const auto id = document(9, "1", QDate(2024, 3, 1));
    auto f = open(9);
    // The three commands share one editor and differ in the word they pass. Add passes the current
    // key too. answer is -1 throughout, so the current row stays the same for the next command.
    f->cmdCopy();
    f->cmdEdit();
    f->cmdAdd();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].args, (QVariantList{qlonglong(id), "копия"}));
    EXPECT_EQ(opened[1].args, (QVariantList{qlonglong(id), "редактировать"}));
    EXPECT_EQ(opened[2].args, (QVariantList{qlonglong(id), "новый"}));
    const auto copy = document(9, "2", QDate(2024, 3, 2));
    answer = int(copy);
    f->cmdCopy();
    // The copy is not in the list the form had, so standing on it takes a new reading.
    EXPECT_EQ(f->currentKey(), copy);
}

TEST_F(Registry, FindTakesTheFirstTextColumnThatSomeRowBeginsWith) {
    // The client's name begins with "1" and stands in an earlier row, but in a later column than
    // the number. Typing "1" must find request 10 by its number, because a whole column is
    // searched before the next one.
    const auto client = bank("1-я школа");
    request("5", QDate(2024, 3, 1), client);
    const auto ten = request("10", QDate(2024, 3, 2));
    auto f = open(2);
    EXPECT_TRUE(f->gridKey(Qt::Key_1, "1", Qt::NoModifier));
    EXPECT_EQ(f->currentKey(), ten);
    EXPECT_EQ(f->findText(), "1");
    // Nothing begins with "1ж": the character goes, the row stays.
    EXPECT_TRUE(f->gridKey(0, "ж", Qt::ShiftModifier));
    EXPECT_EQ(f->findText(), "1");
    EXPECT_EQ(f->currentKey(), ten);
    // Case aside, in a later column.
    f->findTextEdited(" не ПРО");
    EXPECT_EQ(f->masterRow(), 0);
    EXPECT_TRUE(f->gridKey(Qt::Key_Backspace, {}, Qt::NoModifier));
    EXPECT_EQ(f->findText(), " не ПР");
    // The space and keys with Ctrl stay with the grid.
    EXPECT_FALSE(f->gridKey(Qt::Key_Space, " ", Qt::NoModifier));
    EXPECT_FALSE(f->gridKey(Qt::Key_A, "a", Qt::ControlModifier));
}

}  // namespace

// --- the print of "Отчёт..." -------------------------------------------------------------

TEST_F(Registry, ThePrintOpensTheEditorOfTheKindInItsPrintMode) {
    // Kinds 6, 7 and 9 print through the same editor that edits them, and the arguments after the
    // key select printing. Their places differ: kind 7 passes a null value before the true, and
    // kind 9 passes a word.
    struct Case {
        int kind;
        const char* form;
        QVariantList args;  // after the document's key
    };
    const Case cases[] = {
        {6, "form_uf_docum", {true}},
        {7, "form_zv_docum", {QVariant(), true}},
        {9, "form_zn_edit", {QString::fromUtf8("печать")}},
    };
    for (const Case& c : cases) {
        const auto id = document(c.kind, "1", QDate(2024, 3, 2));
        auto f = open(c.kind);
        opened.clear();
        f->cmdReport();
        ASSERT_EQ(opened.size(), 1u) << c.kind;
        EXPECT_EQ(opened[0].form, QString::fromUtf8(c.form));
        EXPECT_EQ(opened[0].args, QVariantList{qlonglong(id)} + c.args) << c.kind;
    }
    // Kind 9's editor not built: the print stays disabled, naming it.
    forms.remove("form_zn_edit");
    auto f = open(9);
    EXPECT_FALSE(f->isEnabled(form_rf_slovar::Report));
    EXPECT_EQ(f->toolTip(form_rf_slovar::Report), "Эта форма ещё не построена (form_zn_edit)");
    // Kind 8 has no report at all, so its button is disabled while its editor is registered.
    EXPECT_FALSE(open(8)->isEnabled(form_rf_slovar::Report));
}

TEST_F(Registry, AnEmptyListHasNothingToPrint) {
    // Kind 8 is left out because it has no report. No variant choice is set up here: the message
    // about the empty list takes its place.
    for (int kind : {2, 5, 6, 7, 9}) {
        auto f = open(kind);
        answers.expect("Создайте реестр финансирования");
        f->cmdReport();
        EXPECT_EQ(answers.shown().back().caption, "Ошибка:");
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(answers.finished());
}

TEST_F(Registry, TheRegisterPrintsItselfOrItsCurrentScheduleAndRemembersTheChoice) {
    const auto reg = document(5, "7", QDate(2024, 3, 3));
    ASSERT_TRUE(db->insert(u"AP_Docum", {{"ID_Reestr", reg}, {"NOM_RR", "1"}}));
    const auto schedule = db->lastInsertId();
    auto f = open(5);
    ASSERT_EQ(f->detail().size(), 1u);
    // offered is the code of the entry the list stood on when it opened. An empty answerCode means
    // a cancelled choice, for which the result keeps its flag unset.
    QString offered;
    std::optional<QString> answerCode;
    f->chooseVariant = [&](grids::form_select_any_arr& list) {
        offered = list.rows().cell(list.selected(), 0).trimmed();
        grids::SelectAnyArrResult r;
        if (answerCode) {
            r.m_Flag_SelectAny = true;
            r.m_String_SelectAny = *answerCode;
        }
        return r;
    };
    f->cmdReport();  // cancelled
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(offered, "1");
    // The fallback "none" comes back, so a cancelled choice has stored nothing.
    EXPECT_EQ(session->oorg.GetParamAdmins("AP_ПечФорма", "none"), "none");
    answerCode = "3";
    f->cmdReport();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].form, "form_ap_document");
    // Form 3 goes to the schedule editor with the register, its current schedule, the print flag
    // and the chosen code. Form 1 below prints the register itself and needs just its key and the
    // flag.
    EXPECT_EQ(opened[0].args,
              (QVariantList{qlonglong(reg), qlonglong(schedule), true, QStringLiteral("3")}));
    EXPECT_EQ(session->oorg.GetParamAdmins("AP_ПечФорма"), "3");
    answerCode = "1";
    f->cmdReport();
    EXPECT_EQ(offered, "3") << "the list opens on the choice last made";
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].form, "form_ap_reestr");
    EXPECT_EQ(opened[1].args, (QVariantList{qlonglong(reg), true}));
    // A register without schedules: the schedule editor is given none and prints nothing.
    document(5, "8", QDate(2024, 3, 4));
    f->m_updategrild1();
    // The register of 4 March stands after that of 3 March, hence row 1. It has no schedules, so
    // the key passed is 0.
    f->setMasterRow(1);
    ASSERT_TRUE(f->detail().empty());
    answerCode = "2";
    f->cmdReport();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2].args.value(1), QVariant(qlonglong(0)));
}

TEST_F(Registry, TheSettingsEntryShowsThePanelAndStoresNothing) {
    request("1", QDate(2024, 3, 1));
    auto f = open(2);
    ASSERT_NE(f->m_Setting_Print_ZS(), nullptr);
    EXPECT_FALSE(f->m_Setting_Print_ZS()->visible());
    // Choosing "5" takes the settings entry, which shows the panel in place of printing. It must
    // not be remembered as the last print form, or the next choice would open on the settings.
    f->chooseVariant = [](grids::form_select_any_arr&) {
        return grids::SelectAnyArrResult{true, QStringLiteral("5")};
    };
    f->cmdReport();
    EXPECT_TRUE(f->m_Setting_Print_ZS()->visible());
    EXPECT_EQ(session->oorg.GetParamAdmins("ЗФ_ПечФорма", "none"), "none");
    f->m_Setting_Print_ZS()->setSign("2");
    // Closes the form before the parameter is read, since until then the new sign lives in the
    // panel. It is kept under organisation 0.
    f.reset();
    // The form's closing stores the panel.
    EXPECT_EQ(session->oorg.GetParamAdmins("ZS_SumRazdel", "", 0), "2");
}

// --- the detail list's commands ----------------------------------------------------------

TEST_F(Registry, TheCashRequestLinesHaveNoCommands) {
    request("1", QDate(2024, 3, 1));
    auto f = open(2);
    for (auto b : {form_rf_slovar::LineAdd, form_rf_slovar::LineEdit, form_rf_slovar::LineCopy,
                   form_rf_slovar::LineDelete}) {
        EXPECT_FALSE(f->isEnabled(b)) << b;
    }
    // Shown but disabled, unlike the notices of kind 6, where the button is hidden too.
    EXPECT_TRUE(f->isShown(form_rf_slovar::LineCopy));
    f->cmdLineEdit();  // the double click
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(f->detailLabel(), "Проводки:");
}

TEST_F(Registry, ScheduleCommandsOpenTheEditorAndStandOnWhatItSaved) {
    const auto reg = document(5, "7", QDate(2024, 3, 3));
    std::vector<std::int64_t> s;
    for (const char* n : {"1", "2", "3"}) {
        ASSERT_TRUE(db->insert(u"AP_Docum", {{"ID_Reestr", reg}, {"NOM_RR", n}}));
        s.push_back(db->lastInsertId());
        ASSERT_TRUE(db->insert(u"AP_Docum_Table", {{"ID_Docum", s.back()}}));
    }
    auto f = open(5);
    ASSERT_EQ(f->detail().size(), 3u);
    for (auto b : {form_rf_slovar::LineAdd, form_rf_slovar::LineEdit, form_rf_slovar::LineCopy,
                   form_rf_slovar::LineDelete}) {
        EXPECT_TRUE(f->isEnabled(b)) << b;
    }
    // Starts on the middle row, so that standing on schedule 4 after Add is a real move.
    f->setDetailRow(1);
    // Add: a new schedule saved is made current.
    onOpen = [&](const QString&, const QVariantList&) {
        ASSERT_TRUE(db->insert(u"AP_Docum", {{"ID_Reestr", reg}, {"NOM_RR", "4"}}));
        answer = int(db->lastInsertId());
    };
    f->cmdLineAdd();
    EXPECT_EQ(opened.back().form, "form_ap_document");
    EXPECT_EQ(opened.back().args, QVariantList{qlonglong(reg)});
    EXPECT_EQ(f->detailText(f->detailRow(), 1), "4");
    EXPECT_EQ(f->focus(), form_rf_slovar::Focus::LineAdd);
    // Copy: the edit command with true; a cancelled copy stays on the row copied.
    onOpen = nullptr;
    answer = -1;
    f->setDetailRow(0);
    const QString first = f->detailText(0, 1);
    f->cmdLineCopy();
    // Copy passes the arguments of Edit with one more true at the end. The false before it stands
    // where the report passes true to print.
    EXPECT_EQ(opened.back().args, (QVariantList{qlonglong(reg), qlonglong(s[0]), false, true}));
    EXPECT_EQ(f->detailText(f->detailRow(), 1), first);
    f->cmdLineEdit();
    EXPECT_EQ(opened.back().args, (QVariantList{qlonglong(reg), qlonglong(s[0]), false}));

    // Delete the last row: its lines go with it and the first row becomes current.
    const int last = int(f->detail().size()) - 1;
    f->setDetailRow(last);
    const QString lastNumber = f->detailText(last, 1);
    answers.expect("Вы уверены", ui::kAnswerYes);
    f->cmdLineDelete();
    EXPECT_EQ(f->detail().size(), 3u);
    EXPECT_EQ(f->detailRow(), 0);
    EXPECT_FALSE(detailColumn(*f, 1).contains(lastNumber));
    // A schedule deleted in the middle takes its lines along.
    f->setDetailRow(1);
    // Looked up before the delete, since afterwards the number no longer leads to the key under
    // which the schedule's lines are counted.
    const auto middle = db->scalar(u"SELECT ID FROM AP_Docum WHERE NOM_RR = ?",
                                   {f->detailText(1, 1)});
    ASSERT_TRUE(middle);
    answers.expect("Вы уверены", ui::kAnswerYes);
    f->cmdLineDelete();
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM AP_Docum_Table WHERE ID_Docum = ?",
                         {middle->integer()})
                  ->integer(),
              0);
    EXPECT_EQ(f->detail().size(), 2u);
    EXPECT_TRUE(answers.finished());
}

TEST_F(Registry, NoticeLinesHaveNoCopyAndTheirDeleteTakesTheNewDetails) {
    const auto notice = document(6, "3", QDate(2024, 3, 3));
    ASSERT_TRUE(db->insert(u"UF_Docum_Table", {{"ID_Docum", notice}, {"NOM_PP", "11"}}));
    const auto line = db->lastInsertId();
    // This row points to the first one through ID_Docum_Table. It is not listed as a line of its
    // own, so the detail list has one row for two records, and deleting that row must remove both.
    ASSERT_TRUE(db->insert(u"UF_Docum_Table",
                           {{"ID_Docum", notice}, {"ID_Docum_Table", line}, {"NOM_PP", "11"}}));
    auto f = open(6);
    ASSERT_EQ(f->detail().size(), 1u);
    EXPECT_FALSE(f->isShown(form_rf_slovar::LineCopy));
    EXPECT_FALSE(f->isEnabled(form_rf_slovar::LineCopy));
    // The button is hidden and disabled, but the command can still be called directly, and then it
    // answers with a message and opens nothing.
    answers.expect("Данная функция недоступна ?\nОбратитесь к разработчику.");
    f->cmdLineCopy();
    EXPECT_EQ(answers.shown().back().caption, "Ошибка: Copy");
    f->cmdLineEdit();
    EXPECT_EQ(opened.back().form, "form_uf_docum_table");
    EXPECT_EQ(opened.back().args, (QVariantList{qlonglong(notice), qlonglong(line)}));
    answers.expect("Вы уверены", ui::kAnswerYes);
    f->cmdLineDelete();
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM UF_Docum_Table")->integer(), 0);
    EXPECT_TRUE(f->detail().empty());
    // An empty list: edit, copy and delete do nothing.
    opened.clear();
    // Nothing is scripted for these calls: with no current line, Delete does not ask and Edit
    // opens no editor.
    f->cmdLineEdit();
    f->cmdLineDelete();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(answers.finished());
}

// A line is added to the document that is current: with no document current (an empty list,
// or an edit that moved the document out of the bounds) there is none to hold the line, and
// what the user typed would be saved where no list shows it.
TEST_F(Registry, NoLineIsAddedWithoutACurrentDocument) {
    for (int kind : {5, 6, 9}) {
        SCOPED_TRACE(kind);
        // The documents of the round before are dated 2023 by now, but clearing the three tables
        // makes the first half start from lists that are truly empty.
        db->exec(u"DELETE FROM AP_Reestr");
        db->exec(u"DELETE FROM UF_Docum");
        db->exec(u"DELETE FROM ZN_Docum");
        opened.clear();
        auto empty = open(kind);
        EXPECT_FALSE(empty->isEnabled(form_rf_slovar::LineAdd));
        empty->cmdLineAdd();
        EXPECT_TRUE(opened.empty());

        document(kind, "1", QDate(2024, 3, 3));
        auto f = open(kind);
        EXPECT_TRUE(f->isEnabled(form_rf_slovar::LineAdd));
        onOpen = [&](const QString&, const QVariantList&) {
            // Moves the document before the start bound of 1 March 2024. The three tables are
            // updated whatever the kind is, so one hook serves the whole loop.
            ASSERT_TRUE(db->exec(u"UPDATE AP_Reestr SET DATE_R_RR = '2023-01-10'"));
            ASSERT_TRUE(db->exec(u"UPDATE UF_Docum SET DATE_UF = '2023-01-10'"));
            ASSERT_TRUE(db->exec(u"UPDATE ZN_Docum SET DATE_ZN = '2023-01-10'"));
        };
        // The editor answers -1 here, yet the list is read again, and the document that has moved
        // out of it leaves no current row.
        f->cmdEdit();
        onOpen = nullptr;
        ASSERT_EQ(f->masterRow(), -1);
        EXPECT_FALSE(f->isEnabled(form_rf_slovar::LineAdd));
        // The edit itself was recorded as an opening and would hide whether LineAdd opened
        // anything.
        opened.clear();
        f->cmdLineAdd();
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(Registry, CardRequestLinesCopyWithTheFlag) {
    const auto card = document(9, "4", QDate(2024, 3, 3));
    ASSERT_TRUE(db->insert(u"ZN_D_Table", {{"ID_Docum", card}, {"KBK", "90201"}, {"NOTE_ID", 0}}));
    const auto line = db->lastInsertId();
    auto f = open(9);
    ASSERT_EQ(f->detail().size(), 1u);
    EXPECT_TRUE(f->isShown(form_rf_slovar::LineCopy));
    // No line has the key 77, so the field shows plainly that the editor's answer was taken over
    // as the active line.
    answer = 77;
    f->cmdLineCopy();
    EXPECT_EQ(opened.back().form, "form_zn_table_edit");
    EXPECT_EQ(opened.back().args, (QVariantList{qlonglong(card), qlonglong(line), true}));
    EXPECT_EQ(f->G_iIDActivTable, 77);
    // Without the line editor the buttons are disabled; the add, if reached, says so.
    forms.remove("form_zn_table_edit");
    // A second form, opened after the line editor was removed. The first one stays open beside it
    // and is not used any more.
    auto g = open(9);
    EXPECT_FALSE(g->isEnabled(form_rf_slovar::LineAdd));
    answers.expect("Данная функция недоступна ?");
    // Called past the disabled button. The current document is there, so it is the lack of the
    // editor that is reported.
    g->cmdLineAdd();
    EXPECT_EQ(answers.shown().back().caption, "Ошибка: Add");
    EXPECT_TRUE(answers.finished());
}
