// The global code replacement: one code by another in the postings of the organisation and
// range of the chosen budget kinds, and from 1 January in the year's balances and plans; the
// administrator and the type of means under the selection parameters.

#include "admin/corrections/form_changekods.h"
#include "admin_test.h"
#include "support/write_faults.h"

namespace vorn::admin::corrections {
namespace {

using F = form_changekods;

class ChangeKods : public test::AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        session->pub.m_kodorg = 5;
        fill();
        form = std::make_unique<F>(*session);
        form->Init();
        form->date1 = QDate(2024, 1, 1);
        form->date2 = QDate(2024, 12, 31);
        form->budgetKinds = {"1"};
    }

    // P1 and P2 in range, P3 of another organisation, P4 of another budget kind; a balance,
    // the plan rows and two material balances.
    void fill() {
        for (const char* t : {"documents", "operab", "ostatb", "budb", "limb", "ostatmat"}) {
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1").arg(t)));
        }
        posting(5, QDate(2024, 1, 10), "1");
        posting(5, QDate(2024, 3, 10), "1");
        posting(7, QDate(2024, 1, 10), "1");
        posting(5, QDate(2024, 1, 10), "2");
        ASSERT_TRUE(db->insert(u"ostatb", codes({{"c_org", 5},
                                                 {"data", QDate(2024, 1, 1)},
                                                 {"vidb", "1"},
                                                 {"sch", "201 11 510"},
                                                 {"andop", "Д"},
                                                 {"kodandop", kIncome}})));
        for (const char* table : {"budb", "limb"}) {
            ASSERT_TRUE(db->insert(QString::fromLatin1(table), codes({{"c_org", 5},
                                                                      {"data", QDate(2024, 1, 1)},
                                                                      {"vidb", "1"},
                                                                      {"fl_what", "R"},
                                                                      {"id_means", 0}})));
        }
        ASSERT_TRUE(db->insert(u"budb", {{"c_org", 5},
                                         {"data", QDate(2024, 1, 1)},
                                         {"vidb", "1"},
                                         {"fl_what", "D"},
                                         {"razdel", kIncome}}));
        for (const char* vidb : {"1", "2"}) {
            ASSERT_TRUE(db->insert(u"ostatmat", {{"c_org", 5},
                                                 {"datoper", QDate(2024, 1, 1)},
                                                 {"kodmat", "105010000001"},
                                                 {"vidb", vidb}}));
        }
    }

    static inline const QString kIncome = "182 1 01 02010 01 1000 110";
    static std::vector<std::pair<QString, db::Value>> codes(
        std::vector<std::pair<QString, db::Value>> more) {
        std::vector<std::pair<QString, db::Value>> v = {
            {"podrazd", "0000000001"}, {"razdel", "0701"}, {"stat", "211"},
            {"cstat", "0100000000"},   {"vrash", "111"},   {"statadm", "075"}};
        v.insert(v.end(), more.begin(), more.end());
        return v;
    }
    void posting(int org, const QDate& date, const QString& vidb) {
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", org}, {"datdok", date}, {"numdok", "1"}}));
        ASSERT_TRUE(db->insert(u"operab", codes({{"counter", db->lastInsertId()},
                                                 {"sumop", 1.0},
                                                 {"vidb", vidb},
                                                 {"schd", "201 11 510"},
                                                 {"schk", "401 10 110"},
                                                 {"andopd", "Д"},
                                                 {"kodandopd", kIncome},
                                                 {"andopk", "И"},
                                                 {"kodandopk", kIncome}})));
    }
    // A column of P1..P4, the balance, the plan rows R (budb), D (budb), R (limb) and the two
    // material balances, in that order; "-" where a table lacks it.
    QString snap(const QString& column) {
        QStringList out;
        auto of = [&](const QString& sql) {
            auto rows = db->query(sql);
            for (const auto& r : rows->data) {
                out << r[0].text();
            }
        };
        of(QStringLiteral("SELECT coalesce(%1, '') FROM operab ORDER BY rowid").arg(column));
        const QString plain = column.startsWith("kodandop") ? QStringLiteral("kodandop") : column;
        of(QStringLiteral("SELECT coalesce(%1, '') FROM ostatb").arg(plain));
        const QString plan = column.startsWith("kodandop") ? QStringLiteral("razdel") : column;
        of(QStringLiteral("SELECT coalesce(%1, '') FROM budb ORDER BY fl_what DESC").arg(plan));
        of(QStringLiteral("SELECT coalesce(%1, '') FROM limb").arg(plan));
        if (column == "vidb") {
            of(QStringLiteral("SELECT vidb FROM ostatmat ORDER BY c_tab"));
        }
        return out.join(' ');
    }
    bool yes(bool (F::*command)()) {
        answers.expect(kReplaceQuestion1, ui::kAnswerYes)
            .expect(kReplaceQuestion2, ui::kAnswerYes)
            .expect(kReplaced);
        const bool done = ((*form).*command)();
        EXPECT_TRUE(answers.finished());
        return done;
    }
    std::unique_ptr<F> form;
};

TEST_F(ChangeKods, TheCodePartReplacesPostingsAndFromNewYearBalancesAndExpenditurePlans) {
    struct Case {
        F::CodeKind kind;
        QString from, to;
        QDate start;
        const char* column;
        QString expected;
    };
    const QString k = kIncome;
    const QString k2 = "182 1 01 02010 01 1000 120";
    const Case cases[] = {
        {F::Podrazd, "0000000001", "0000000002", QDate(2024, 1, 1), "podrazd",
         "0000000002 0000000002 0000000001 0000000001 0000000002 0000000002  0000000002"},
        // Not from 1 January: the postings only.
        {F::Podrazd, "0000000001", "0000000003", QDate(2024, 2, 1), "podrazd",
         "0000000001 0000000003 0000000001 0000000001 0000000001 0000000001  0000000001"},
        {F::Stat, "211", "212", QDate(2024, 1, 1), "stat", "212 212 211 211 212 212  212"},
        // The chosen kinds only, the material balances too; the income plan keeps its kind.
        {F::Vidb, "1", "3", QDate(2024, 1, 1), "vidb", "3 3 1 2 3 3 1 3 3 2"},
        {F::Vidb, "2", "3", QDate(2024, 1, 1), "vidb", "1 1 1 2 1 1 1 1 1 2"},
        // Income codes: both sides by their kind letter, the balances; never the plans.
        {F::Income, k, k2, QDate(2024, 1, 1), "kodandopd",
         QStringList({k2, k2, k, k, k2, "0701", k, "0701"}).join(' ')},
        {F::Income, k, k2, QDate(2024, 1, 1), "kodandopk",
         QStringList({k, k, k, k, k2, "0701", k, "0701"}).join(' ')},
        // A code replaced by itself runs and changes nothing.
        {F::Cstat, "0100000000", "0100000000", QDate(2024, 1, 1), "cstat",
         "0100000000 0100000000 0100000000 0100000000 0100000000 0100000000  0100000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.column + QString(" ") + c.from + ">" + c.to).toStdString());
        fill();
        form->clickCodeKind(c.kind);
        form->txtKod1 = " " + c.from + " ";
        form->txtKod2 = c.to;
        form->date1 = c.start;
        ASSERT_TRUE(yes(&F::Command2));
        EXPECT_EQ(snap(c.column), c.expected);
    }
}

TEST_F(ChangeKods, RefusedInputsChangeNothing) {
    const QString before = snap("podrazd");
    answers.expect(kNoCode);
    EXPECT_FALSE(form->Command2());
    EXPECT_EQ(form->focus, F::Focus::Kod1);
    form->txtKod1 = "0000000001";
    answers.expect(kNoCode);
    EXPECT_FALSE(form->Command2());
    EXPECT_EQ(form->focus, F::Focus::Kod2);
    // A new code that does not fill its mask: once written into every posting found.
    for (const char* partial : {"00000002", "0000 0000 2"}) {
        form->txtKod2 = partial;
        answers.expect(kCodeIncomplete);
        EXPECT_FALSE(form->Command2());
        EXPECT_EQ(form->focus, F::Focus::Kod2);
    }
    form->clickCodeKind(F::Income);
    form->txtKod1 = kIncome;
    form->txtKod2 = "182 1 01 02010 01";
    answers.expect(kCodeIncomplete);
    EXPECT_FALSE(form->Command2());
    form->clickCodeKind(F::Podrazd);
    form->txtKod1 = "0000000001";
    form->txtKod2 = "0000000002";
    form->budgetKinds.clear();
    answers.expect(kNoBudgetKinds);
    EXPECT_FALSE(form->Command2());
    form->budgetKinds = {"1"};
    answers.expect(kReplaceQuestion1, ui::kAnswerYes).expect(kReplaceQuestion2, ui::kAnswerNo);
    EXPECT_FALSE(form->Command2());
    // The type of means with nothing to narrow it: refused after the two questions.
    form->clickAdminKind(F::MeansType);
    form->meansNew = 7;
    answers.expect(kReplaceQuestion1, ui::kAnswerYes)
        .expect(kReplaceQuestion2, ui::kAnswerYes)
        .expect(kNoSelection);
    EXPECT_FALSE(form->Command1());
    EXPECT_EQ(form->focus, F::Focus::MeansOld);
    form->clickAdminKind(F::AdmIncome);
    form->txtKodAdmNew = "12";
    answers.expect(kAdminThreeDigits);
    EXPECT_FALSE(form->leaveAdmNew());
    // The button pressed with the short code still in the box: put at the head of every income
    // code found, it would shift the rest of the code by a place.
    for (F::AdminKind kind : {F::AdmIncome, F::AdmSource, F::AdmExpense}) {
        form->clickAdminKind(kind);
        form->txtKodAdmOld = kind == F::AdmExpense ? "075" : "182";
        form->txtKodAdmNew = "12 ";
        answers.expect(kAdminThreeDigits);
        EXPECT_FALSE(form->Command1());
        EXPECT_EQ(form->focus, F::Focus::AdmNew);
    }
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(snap("podrazd"), before);
    EXPECT_EQ(snap("id_means"), "     0  0");
    EXPECT_EQ(snap("kodandopd"),
              QStringList({kIncome, kIncome, kIncome, kIncome, kIncome, "0701", kIncome, "0701"})
                  .join(' '));
}

TEST_F(ChangeKods, TheAdministratorPartReplacesUnderTheSelectionAndThePlansOnlyWhenAsked) {
    struct Case {
        F::AdminKind kind;
        QString from, to;
        QString stat, sch, tail;
        bool plan;
        QDate start;
        const char* column;
        QString expected;
    };
    const QString k = kIncome;
    const QString n = "000 1 01 02010 01 1000 110";
    const Case cases[] = {
        // The head of the income codes: postings by kind letter, the balance, the income plan.
        {F::AdmIncome, "182", "000", "", "", "", true, QDate(2024, 1, 1), "kodandopd",
         QStringList({n, n, k, k, n, "0701", n, "0701"}).join(' ')},
        {F::AdmIncome, "182", "000", "", "", "110", false, QDate(2024, 1, 1), "kodandopd",
         QStringList({n, n, k, k, n, "0701", k, "0701"}).join(' ')},
        {F::AdmIncome, "182", "000", "", "", "120", true, QDate(2024, 1, 1), "kodandopd",
         QStringList({k, k, k, k, k, "0701", k, "0701"}).join(' ')},
        {F::AdmIncome, "18", "000", "", "", "", true, QDate(2024, 1, 1), "kodandopd",
         QStringList({k, k, k, k, k, "0701", k, "0701"}).join(' ')},
        // The article 200 stands for every article beginning 2; 210 for 21; 212 for itself.
        {F::AdmExpense, "075", "076", "200", "", "", false, QDate(2024, 1, 1), "statadm",
         "076 076 075 075 076 075  075"},
        {F::AdmExpense, "075", "076", "210", "", "", true, QDate(2024, 1, 1), "statadm",
         "076 076 075 075 076 076  076"},
        {F::AdmExpense, "075", "076", "212", "", "", true, QDate(2024, 1, 1), "statadm",
         "075 075 075 075 075 075  075"},
        // An account matches on either side: 401 00 000 any 401, 201 12 000 nothing here.
        {F::AdmExpense, "075", "076", "", "401 00 000", "", false, QDate(2024, 2, 1), "statadm",
         "075 076 075 075 075 075  075"},
        {F::AdmExpense, "075", "076", "", "201 12 000", "", false, QDate(2024, 1, 1), "statadm",
         "075 075 075 075 075 075  075"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.column + QString(" ") + c.from + ">" + c.to + " " + c.stat + c.sch + c.tail)
                         .toStdString());
        fill();
        form->clickAdminKind(c.kind);
        form->txtKodAdmOld = c.from;
        form->txtKodAdmNew = c.to;
        form->txtStat = c.stat;
        form->txtSch = c.sch;
        form->txtKodEnd = c.tail;
        form->chkPlan = c.plan;
        form->date1 = c.start;
        ASSERT_TRUE(yes(&F::Command1));
        EXPECT_EQ(snap(c.column), c.expected);
    }
}

TEST_F(ChangeKods, TheTypeOfMeansIsGivenToThePostingsOfASubdivisionThatHaveNone) {
    // P2 is of another subdivision.
    ASSERT_TRUE(
        db->exec(u"UPDATE operab SET podrazd = '0000000009' WHERE rowid = (SELECT rowid "
                 u"FROM operab ORDER BY rowid LIMIT 1 OFFSET 1)"));
    form->clickAdminKind(F::MeansType);
    form->meansOld = 0;
    form->meansNew = 7;
    form->txtPodrazd = "0000000001";
    form->chkPlan = true;
    ASSERT_TRUE(yes(&F::Command1));
    EXPECT_EQ(snap("id_means"), "7    7 7  7");
}

// A replacement stopped at any row it writes (postings, balances, plans) changes nothing, and
// the same replacement then runs whole.
TEST_F(ChangeKods, AClosedPeriodOrAKindOutsideTheUsersRightsRefusesBothParts) {
    // P1 and P4 (10 January) are of kind "01", P2 (10 March) of kind "02"; P3 is another
    // organisation's.
    auto kinds = [&] {
        ASSERT_TRUE(db->exec(u"UPDATE documents SET koddok = '01'"));
        ASSERT_TRUE(
            db->exec(u"UPDATE documents SET koddok = '02' WHERE datdok = ?", {QDate(2024, 3, 10)}));
    };
    kinds();
    const QString closed =
        "Дата %1 находится в заблокированном периоде.\r\rДля изменения "
        "информации обратитесь к Администратору Системы.";
    const QString noRight = "Не хватает прав на редактирование данного типа документа !";
    ASSERT_TRUE(db->insert(u"table_logins", {{"c_tab", 7}, {"kod", "u7"}, {"Field1", "01"}}));
    struct Case {
        const char* why;
        const char* closedUntil;  // empty: no closed period
        int login;
        QDate start, end;
        QString message;  // empty: the replacement runs
    };
    const Case cases[] = {
        {"the range starts in the closed period", "31.01.2024", 1, QDate(2024, 1, 1),
         QDate(2024, 12, 31), closed.arg("01.01.2024")},
        {"the range starts after it", "31.01.2024", 1, QDate(2024, 2, 1), QDate(2024, 12, 31), {}},
        // From 1 January of the next year the balances of the working year change too.
        {"the working year's balances are closed", "31.01.2024", 1, QDate(2025, 1, 1),
         QDate(2025, 12, 31), closed.arg("01.01.2024")},
        {"a kind of the range is not the user's", "", 7, QDate(2024, 1, 1), QDate(2024, 12, 31),
         noRight},
        // January holds none of "02".
        {"every kind of the range is the user's", "", 7, QDate(2024, 1, 1), QDate(2024, 1, 31), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        fill();
        kinds();
        ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'date_close_period%'"));
        if (*c.closedUntil) {
            session->oadm.InsertParameter("date_close_period", c.closedUntil, true);
        }
        session->pub.m_kodlogin = c.login;
        form->date1 = c.start;
        form->date2 = c.end;
        for (bool administrator : {false, true}) {
            const QString before = snap("podrazd") + snap("statadm");
            if (administrator) {
                form->clickAdminKind(F::AdmExpense);
                form->txtKodAdmOld = "075";
                form->txtKodAdmNew = "076";
            } else {
                form->clickCodeKind(F::Podrazd);
                form->txtKod1 = "0000000001";
                form->txtKod2 = "0000000002";
            }
            bool (F::*command)() = administrator ? &F::Command1 : &F::Command2;
            if (c.message.isEmpty()) {
                EXPECT_TRUE(yes(command));
                continue;
            }
            // Refused before either question, with nothing changed.
            answers.expect(c.message);
            EXPECT_FALSE(((*form).*command)());
            EXPECT_TRUE(answers.finished());
            EXPECT_EQ(snap("podrazd") + snap("statadm"), before);
        }
    }
    session->pub.m_kodlogin = 1;
}

TEST_F(ChangeKods, AReplacementStoppedAtAnyWriteChangesNothing) {
    fill();
    bool finished = false;
    for (auto kind : {F::Vidb, F::Podrazd}) {
        auto faults = test::stopAtEachWrite(
            *db, answers,
            [&] {
                form->clickCodeKind(kind);
                form->txtKod1 = kind == F::Vidb ? "1" : "0000000001";
                form->txtKod2 = kind == F::Vidb ? "3" : "0000000002";
                form->date1 = QDate(2024, 1, 1);
                answers.expect(kReplaceQuestion1, ui::kAnswerYes)
                    .expect(kReplaceQuestion2, ui::kAnswerYes);
            },
            [&] { return form->Command2(); }, &finished, test::kLogTables + QStringList{"admin"});
        EXPECT_TRUE(finished);
        EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
    }
}

}  // namespace
}  // namespace vorn::admin::corrections
