// The operations of the fixed-asset statement that move assets between accounts and budget
// kinds: the accounts they post by year and account, their refusals, the document pairs they
// write whole or not at all, and the concession document.

#include "material_fixture.h"

#include "materials/fixedassets/operations/account_transfers.h"

#include <QMap>

namespace vorn::materials::fixedassets {
namespace {

const QString kSubdivision = QStringLiteral("0701000001");
const QString kOther = QStringLiteral("0702000002");

SourceRow asset(const char* kodmat, double cena, double am, const char* kodxr = "01",
                const char* kodmol = "001") {
    SourceRow r;
    r.gr3 = 1;
    r.kodmat = QString::fromUtf8(kodmat);
    r.kodxr = QString::fromUtf8(kodxr);
    r.kodmol = QString::fromUtf8(kodmol);
    r.kolm_ok = Quantity::fromDouble(1);
    r.cena_ok = Money::fromDouble(cena);
    r.summ_ok = Money::fromDouble(cena - am);
    r.am_nach = Money::fromDouble(am);
    r.fl_sel = true;
    return r;
}

using Pairs = std::vector<std::pair<const char*, const char*>>;

class Transfers : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        operationsDay();
        ASSERT_NO_FATAL_FAILURE(subdivision(kSubdivision));
        ASSERT_NO_FATAL_FAILURE(subdivision(kOther, "0220000000", "243"));
        // Place 03 stands on a subdivision with no codes for the year.
        for (const auto& [kod, sub] : std::vector<std::pair<const char*, QString>>{
                 {"01", kSubdivision}, {"02", kOther}, {"03", QStringLiteral("0799000009")}}) {
            ASSERT_TRUE(
                db->exec(u"INSERT INTO mestxr (c_org, kod, im, podrazd) VALUES (1, ?, ?, ?)",
                         {kod, QStringLiteral("Склад ") + kod, sub}));
        }
        // Persons 001 to 003 at each of them.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO mol (c_xr, kodmol, im) SELECT x.c_tab, p.kod, 'МОЛ ' || p.kod "
                     u"FROM mestxr x, (SELECT '001' AS kod UNION SELECT '002' UNION SELECT "
                     u"'003') p WHERE x.c_org = 1"));
        for (const auto& [kod, sch] :
             std::vector<std::pair<const char*, const char*>>{{"A1", "101 04"},
                                                              {"A2", "101 04"},
                                                              {"B1", "101 01"},
                                                              {"C1", "102 00"},
                                                              {"L1", "103 01"},
                                                              {"L2", "103 01"}}) {
            item({.kod = kod, .sch = sch, .immat = QStringLiteral("ОС ") + kod});
        }
        // The counterparties' analytic kind, where the organisation's own item is made.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO spanalb (kod, im, c_org) VALUES ('03', 'Контрагенты', 1)"));
        baseline = db->scalar(u"SELECT coalesce(max(counter), 0) FROM documents")->integer();
    }

    void allow(const Pairs& pairs, int year = 2024) {
        for (const auto& [d, k] : pairs) {
            ASSERT_TRUE(test::ensurePair(*db, year, d, k)) << d << " " << k;
        }
    }

    void setYearly(const char* key, const QString& value) {
        session->oadm.SelectParameter(QString::fromLatin1(key), true, true, value);
        session->oadm.UpdateParameter(QString::fromLatin1(key), value, true, true);
    }

    OperationScope scope(std::vector<SourceRow> rows, const char* account, const char* vidb = "2") {
        OperationScope s;
        s.vidb = QString::fromUtf8(vidb);
        s.account = QString::fromUtf8(account);
        s.upper = QDate(2024, 3, 31);
        s.rows = std::move(rows);
        return s;
    }

    // The rows written since the fixture, keys numbered from the first written.
    QString listing() {
        QString out;
        QMap<std::int64_t, int> docs, ops;
        auto rows = db->query(
            u"SELECT counter, koddok, numdok, datdok, soder FROM documents WHERE counter > ? "
            u"ORDER BY counter",
            {baseline});
        for (const auto& r : *rows) {
            docs[r[0].integer()] = docs.size() + 1;
            out +=
                QStringLiteral("documents #%1 %2 | %3 | %4 | %5\n")
                    .arg(docs[r[0].integer()])
                    .arg(r[1].text(), r[2].text(), r[3].date().toString("dd.MM.yyyy"), r[4].text());
        }
        out += operationLines(
            u"SELECT id, counter, schd, kspad, kodad, andopd, kodandopd, schk, kspak, kodak, "
            u"andopk, kodandopk, sumop, stat, vidb, podrazd, razdel, cstat, vrash, statadm, "
            u"koran, koran2, koran3 FROM operab WHERE counter > ? ORDER BY id",
            baseline, docs, ops, QStringLiteral("operab #%1 doc #%2 %3\n"));
        out += materialLines(baseline, ops, QStringLiteral("dvimat op #%1 %2 %3 %4/%5 %6 %7\n"));
        rows = db->query(
            u"SELECT id, kodmat, kolm, summ, kodxr, kodmol, vidb, sch, data FROM "
            u"table_mater_zabal WHERE counter > ? ORDER BY c_tab",
            {baseline});
        for (const auto& r : *rows) {
            out +=
                QStringLiteral("zabal op #%1 %2 %3 %4 at %5/%6 vidb %7 sch %8 %9\n")
                    .arg(ops.value(r[0].integer()))
                    .arg(r[1].text().trimmed(), r[2].quantity().toString(), r[3].money().toString(),
                         r[4].text().trimmed(), r[5].text().trimmed(), r[6].text().trimmed(),
                         r[7].text().trimmed(), r[8].date().toString("dd.MM.yyyy"));
        }
        return out;
    }

    void golden(const char* name) {
        EXPECT_EQ(
            test::goldenDiff(
                QStringLiteral("materials/account_transfers/%1.txt").arg(QString::fromLatin1(name)),
                listing().toUtf8()),
            "");
    }

    std::int64_t count(const char* table) {
        return db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table))->integer();
    }

    // Runs an operation answering Yes to each question and taking the messages that follow.
    bool run(const char* code, const OperationScope& s, const QStringList& questions,
             const QStringList& messages) {
        test::ScriptedAnswers answers;
        for (const QString& q : questions) {
            answers.expect(q, ui::kAnswerYes);
        }
        for (const QString& m : messages) {
            answers.expect(m);
        }
        AccountTransfers ops(*session);
        const bool ran = ops.run(QString::fromLatin1(code), s);
        written = ops.written;
        return ran;
    }

    std::int64_t baseline = 0;
    std::vector<WrittenDocument> written;
};

const QStringList kToTreasury = {
    QStringLiteral("Действительно переместить все помеченные ОС на 108-й счет \"проводками\" ?"
                   "\n\nОткатить назад будет невозможно !!!, только из сохраненной копии."),
    QStringLiteral("Подтвердите свое решение еще раз !\n\nВыполнить перемещение всех помеченных "
                   "объектов ОС на 108-й счет ?")};
const QStringList kFromTreasury = {
    QStringLiteral("Действительно вернуть все помеченные ОС со счета казны \"проводками\" ?"),
    QStringLiteral("Выполнить перемещение всех помеченных объектов ОС со счета казны ?")};
const QStringList kValuable = {
    QStringLiteral("Действительно перенести все помеченные ОС в разряд особо ценных ?"),
    QStringLiteral("Подтвердите свое решение еще раз !\n\nВыполнить перенос всех помеченных "
                   "объектов ОС в разряд особо ценных ?")};
const QStringList kKind = {
    QStringLiteral("Действительно перенести все помеченные ОС на другой Вид Бюджета ?"),
    QStringLiteral("Выполнить перенос всех помеченных объектов ОС на другой Вид Бюджета ?")};
// The common write asks for the transfer kind that these documents leave empty.
const QString kKvr =
    QStringLiteral("при безвозмездной передаче - КВР передачи должен быть заполнен !!!");
const QString kConcession =
    QStringLiteral("Действительно Передать помеченное ОС казны в Концессию ?");

// --- the accounts --------------------------------------------------------------------------

TEST_F(Transfers, AccountsOntoTheTreasuryByAccountAndYear) {
    QString out;
    for (int year : {2017, 2018, 2021}) {
        session->pub.m_year = year;
        for (const char* account : {"101 12 000", "101 34 000", "102 34 000", "103 11 000"}) {
            const TransferAccounts t = toTreasury(session->oerror, account);
            out += QStringLiteral("%1 %2: %3 | %4 -> %5 | %6 | income %7\n")
                       .arg(year)
                       .arg(account, t.disposal, t.disposalDepreciation, t.receiving,
                            t.receivingDepreciation, treasuryIncome(year));
        }
    }
    EXPECT_EQ(out,
              "2017 101 12 000: 101 12 410 | 104 12 410 -> 108 51 310 | 104 51 410 | income "
              "401 10 180\n"
              "2017 101 34 000: 101 34 410 | 104 34 410 -> 108 52 310 | 104 58 410 | income "
              "401 10 180\n"
              "2017 102 34 000: 102 34 420 | 104 39 420 -> 108 54 320 | 104 59 420 | income "
              "401 10 180\n"
              "2017 103 11 000: 103 11 430 | 104 11 410 -> 108 55 330 | 000 | income 401 10 180\n"
              "2018 101 12 000: 101 12 410 | 104 12 411 -> 108 51 310 | 104 51 411 | income "
              "401 10 199\n"
              "2018 101 34 000: 101 34 410 | 104 34 411 -> 108 52 310 | 104 52 411 | income "
              "401 10 199\n"
              "2018 102 34 000: 102 34 420 | 104 39 421 -> 108 54 320 | 104 54 421 | income "
              "401 10 199\n"
              "2018 103 11 000: 103 11 430 | 104 11 411 -> 108 55 330 | 000 | income 401 10 199\n"
              "2021 101 12 000: 101 12 410 | 104 12 411 -> 108 51 310 | 104 51 411 | income "
              "401 10 199\n"
              "2021 101 34 000: 101 34 410 | 104 34 411 -> 108 52 310 | 104 52 411 | income "
              "401 10 199\n"
              "2021 102 34 000: 102 34 420 | 104 34 421 -> 108 54 320 | 104 54 421 | income "
              "401 10 199\n"
              "2021 103 11 000: 103 11 430 | 104 11 411 -> 108 55 330 | 000 | income "
              "401 10 199\n");
}

TEST_F(Transfers, AccountsBackFromTheTreasuryByTreasuryAndDirectoryAccount) {
    QString out;
    for (const char* account : {"108 51 000", "108 52 000", "108 54 000", "108 55 000",
                                "108 91 000", "108 92 000", "108 95 000", "108 58 000"}) {
        for (const char* dir : {"101 01", "101 04", "102 00", "103 01"}) {
            const TransferAccounts t = fromTreasury(session->oerror, account, dir);
            out += QStringLiteral("%1 %2: %3 | %4 | %5 -> %6 | %7\n")
                       .arg(account, dir, t.stat, t.disposal, t.disposalDepreciation, t.receiving,
                            t.receivingDepreciation);
        }
    }
    session->pub.m_year = 2019;
    out += QStringLiteral("2019 102 00: %1\n")
               .arg(fromTreasury(session->oerror, "108 54 000", "102 00").receivingDepreciation);
    session->pub.m_year = 2017;
    const TransferAccounts old = fromTreasury(session->oerror, "108 52 000", "102 00");
    out += QStringLiteral("2017 108 52 / 102 00: %1 -> %2\n")
               .arg(old.disposalDepreciation, old.receivingDepreciation);
    EXPECT_EQ(test::goldenDiff(QStringLiteral("materials/account_transfers/from_treasury.txt"),
                               out.toUtf8()),
              "");
}

TEST(TransferRules, ConcessionAccountsAndTheSettlementDigits) {
    QString out;
    for (const char* account : {"108 51 000", "108 52 000", "108 55 000", "108 54 000",
                                "108 91 000", "108 92 000", "108 95 000"}) {
        const auto c = concessionAccounts(account);
        out += QString::fromLatin1(account) + QStringLiteral(": ") +
               (c ? QStringLiteral("%1 | %2 | %3 | %4")
                        .arg(c->stat, c->concession, c->treasury, c->depreciation)
                  : QStringLiteral("none")) +
               QLatin1Char('\n');
    }
    EXPECT_EQ(out,
              "108 51 000: 310 | 108 91 310 | 108 51 410 | 104 51 411\n"
              "108 52 000: 310 | 108 92 310 | 108 52 410 | 104 52 411\n"
              "108 55 000: 330 | 108 95 330 | 108 55 430 | 104 55 411\n"
              "108 54 000: none\n108 91 000: none\n108 92 000: none\n108 95 000: none\n");
    const QDate working(2024, 3, 15);
    struct Case {
        QDate changed;
        bool within;
    };
    for (const Case& c : {Case{QDate(), false}, Case{shell::cls_Date::GetEmptyDate(), false},
                          Case{QDate(2024, 3, 5), true}, Case{QDate(2024, 3, 4), false},
                          Case{QDate(2024, 4, 1), true}}) {
        EXPECT_EQ(withinTypeChange(working, c.changed), c.within)
            << c.changed.toString().toStdString();
    }
    EXPECT_EQ(settlementDigit("1", false), u'1');
    EXPECT_EQ(settlementDigit("2", false), u'2');
    EXPECT_EQ(settlementDigit("4", false), u'2');
    EXPECT_EQ(settlementDigit("1", true), u'2');
    EXPECT_EQ(settlementDigit("2", true), u'1');
}

// --- refusals ------------------------------------------------------------------------------

TEST_F(Transfers, RefusalsWriteNothing) {
    set("set_par3_kodxr", "02", true);
    set("set_par3_kodmol", "002", true);
    set("set_par8_kodxr", "02", true);
    set("set_par8_kodmol", "002", true);
    setYearly("2011_plan_sch_", "2");
    const std::vector<SourceRow> rows = {asset("A1", 50000, 20000)};
    struct Case {
        const char* what;
        const char* code;
        OperationScope scope;
        QStringList answers;  // Yes to all but the last question when `no` is set
        bool no = false;
        const char* message;
        std::function<void()> before = {};
    };
    std::vector<Case> cases = {
        {"no kind",
         "3",
         scope(rows, "101 34 000", ""),
         {},
         false,
         "Операцию можно проводить только по определенному виду бюджета !!!"},
        {"no account",
         "17",
         scope(rows, ""),
         {},
         false,
         "Операцию можно проводить только по определенному счету !!!"},
        {"not 108, before the total test",
         "17",
         scope(rows, "101 30 000"),
         {},
         false,
         "Операцию можно проводить только по счету казны !!!"},
        {"a group total",
         "3",
         scope(rows, "101 30 000"),
         {},
         false,
         "По итоговому счету операцию проводить нельзя !!!"},
        {"No to the first question", "3", scope(rows, "101 34 000"), {kToTreasury[0]}, true, ""},
        {"No to the second question", "17", scope(rows, "108 52 000"), kFromTreasury, true, ""},
        {"concession from 108 91",
         "18",
         scope(rows, "108 91 000"),
         {},
         false,
         "Передача в Концессию возможна только со счетов 108 51, 108 52, 108 55 !!!"},
        {"concession not from 108",
         "18",
         scope(rows, "101 34 000"),
         {},
         false,
         "Данную операцию можно проводить только по счетам казны !!!"},
        {"No to the valuable question", "11", scope(rows, "101 34 000"), kValuable, true, ""},
        {"No to the kind question", "14", scope(rows, "101 34 000"), {kKind[0]}, true, ""},
        {"no target person",
         "3",
         scope(rows, "101 34 000"),
         {},
         false,
         "В \"Настройках\" не определен МОЛ, которому поставить на учет !!!",
         [&] { set("set_par3_kodmol", "", true); }},
        {"no concession person",
         "18",
         scope(rows, "108 52 000"),
         {},
         false,
         "Выберите МОЛ, на которого переносим ОС !!!",
         [&] { set("set_par8_kodxr", "", true); }},
        {"no valuable target person",
         "11",
         scope(rows, "101 34 000"),
         {},
         false,
         "не определен МОЛ/Склад, которому поставить на учет !!!",
         [&] {
             set("set_par11_retam", "1", true);
             set("set_par11_kodxr", "02", true);
         }},
        {"a target person the place does not have",
         "3",
         scope(rows, "101 34 000"),
         {},
         false,
         "В \"Настройках\" не определен МОЛ, которому поставить на учет !!!",
         [&] {
             set("set_par3_kodxr", "02", true);
             set("set_par3_kodmol", "777", true);
         }},
        {"a concession place the organisation does not have",
         "18",
         scope(rows, "108 52 000"),
         {},
         false,
         "Выберите МОЛ, на которого переносим ОС !!!",
         [&] {
             set("set_par8_kodxr", "99", true);
             set("set_par8_kodmol", "002", true);
         }},
        {"a valuable target person the place does not have",
         "11",
         scope(rows, "101 34 000"),
         {},
         false,
         "не определен МОЛ/Склад, которому поставить на учет !!!",
         [&] {
             set("set_par11_retam", "1", true);
             set("set_par11_kodxr", "02", true);
             set("set_par11_kodmol", "777", true);
         }},
        {"a government institution, before the kind",
         "11",
         scope(rows, "", ""),
         {},
         false,
         "Операцию можно проводить только в \"Автономных\" или \"Бюджетных (нового типа)\" "
         "учреждениях !!!",
         [&] { setYearly("2011_plan_sch_", "1"); }},
        {"the closed period, first",
         "11",
         scope(rows, "", ""),
         {},
         false,
         "находится в заблокированном периоде",
         [&] { set("date_close_period", "31.03.24", true); }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before) {
            c.before();
        }
        test::ScriptedAnswers answers;
        for (int i = 0; i < c.answers.size(); ++i) {
            answers.expect(c.answers[i],
                           c.no && i + 1 == c.answers.size() ? ui::kAnswerNo : ui::kAnswerYes);
        }
        if (*c.message) {
            answers.expect(QString::fromUtf8(c.message));
        }
        EXPECT_FALSE(AccountTransfers(*session).run(c.code, c.scope));
        EXPECT_TRUE(answers.finished()) << answers.pending().join("; ").toStdString();
    }
    EXPECT_EQ(listing(), "");
}

TEST_F(Transfers, NothingMarkedWritesNothingAndAsksForTheStatementAgain) {
    set("set_par3_kodxr", "02", true);
    set("set_par3_kodmol", "002", true);
    set("set_par8_kodxr", "02", true);
    set("set_par8_kodmol", "002", true);
    setYearly("2011_plan_sch_", "2");
    SourceRow unmarked = asset("A1", 50000, 20000);
    unmarked.fl_sel = false;
    const struct {
        const char* code;
        const char* account;
        QStringList questions;
    } cases[] = {{"3", "101 34 000", kToTreasury},
                 {"17", "108 52 000", kFromTreasury},
                 {"11", "101 34 000", kValuable},
                 {"14", "101 34 000", kKind}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_TRUE(run(c.code, scope({unmarked}, c.account), c.questions, {}));
    }
    // Concession says so and leaves the statement as it is.
    EXPECT_FALSE(run("18", scope({unmarked}, "108 52 000"), {kConcession},
                     {"Нет помеченных ОС для данной операции !!!"}));
    EXPECT_EQ(listing(), "");
}

// --- what they write -----------------------------------------------------------------------

TEST_F(Transfers, OntoTheTreasuryTwoPlacesAndAPlaceWithoutSubdivisionCodes) {
    allow({{"401 20 241", "101 34 410"},
           {"104 34 411", "401 20 241"},
           {"108 52 310", "401 10 199"},
           {"401 10 199", "104 52 411"}});
    set("set_par3_kodxr", "02", true);
    set("set_par3_kodmol", "002", true);
    set("set_par3_schan", "0001", true);
    // Place 02 holds one asset without depreciation; place 03 has no codes for the year.
    const OperationScope s = scope({asset("A1", 50000, 20000, "01"), asset("A2", 30000, 0, "02"),
                                    asset("B1", 10000, 1000, "03")},
                                   "101 34 000");
    EXPECT_TRUE(run("3", s, kToTreasury + QStringList{kKvr},
                    {"Переброска ОС на 108-й счет по помеченным ОС выполнена.",
                     "Помеченные ОС мест хранения 03 не перенесены"}));
    ASSERT_EQ(written.size(), 2u);
    golden("onto_treasury");
    // A second run on the account writes a second pair with the same numbers.
    EXPECT_TRUE(run("3", scope({asset("A1", 50000, 20000, "01")}, "101 34 000"),
                    kToTreasury + QStringList{kKvr},
                    {"Переброска ОС на 108-й счет по помеченным ОС выполнена."}));
    auto numbers =
        db->query(u"SELECT numdok FROM documents WHERE counter > ? ORDER BY counter", {baseline});
    QStringList n;
    for (const auto& r : *numbers) {
        n << r[0].text();
    }
    EXPECT_EQ(n.join(","), "1 - 10134,2 - 10134,1 - 10134,2 - 10134");
}

TEST_F(Transfers, LandOntoTheTreasuryTakesNoDepreciationRows) {
    allow({{"401 20 241", "103 11 430"}, {"108 55 330", "401 10 199"}});
    set("set_par3_kodxr", "02", true);
    set("set_par3_kodmol", "002", true);
    set("set_par3_schan", "0001", true);
    {
        // Depreciation stored against land has no account to go to.
        test::ScriptedAnswers answers;
        answers.expect(kToTreasury[0], ui::kAnswerYes);
        answers.expect(kToTreasury[1], ui::kAnswerYes);
        answers.expect("Для счета 108 55 330 не определен счет амортизации !!!");
        EXPECT_FALSE(AccountTransfers(*session).run(
            "3", scope({asset("L1", 90000, 0), asset("L2", 10000, 500)}, "103 11 000")));
    }
    {
        // Nor can it come back from 108 55, which has none either.
        test::ScriptedAnswers answers;
        answers.expect(kFromTreasury[0], ui::kAnswerYes);
        answers.expect(kFromTreasury[1], ui::kAnswerYes);
        answers.expect("Для счета 108 55 430 не определен счет амортизации !!!");
        EXPECT_FALSE(
            AccountTransfers(*session).run("17", scope({asset("L2", 10000, 500)}, "108 55 000")));
    }
    EXPECT_EQ(listing(), "");
    EXPECT_TRUE(run("3", scope({asset("L1", 90000, 0), asset("L2", 10000, 0)}, "103 11 000"),
                    kToTreasury + QStringList{kKvr}, {"Переброска ОС на 108-й счет"}));
    golden("land_onto_treasury");
}

TEST_F(Transfers, BackFromTheTreasuryByDirectoryAccountWithTheAnalyticsBand) {
    allow({{"401 20 241", "108 52 410"},
           {"104 52 411", "401 20 241"},
           {"101 34 310", "401 10 199"},
           {"401 10 199", "104 34 411"},
           {"101 11 310", "401 10 199"},
           {"401 10 199", "104 11 411"}});
    set("set_par3_kodxr", "02", true);
    set("set_par3_kodmol", "002", true);
    set("set_par3_schan", "0001", true);
    OperationScope s =
        scope({asset("A1", 50000, 20000), asset("B1", 40000, 4000), asset("A2", 30000, 3000)},
              "108 52 000");
    s.filterOnKoran = true;
    s.rows[0].koran = s.rows[1].koran = QStringLiteral("K1");
    s.rows[2].koran = QStringLiteral("K2");
    EXPECT_TRUE(run("17", s, kFromTreasury + QStringList{kKvr},
                    {"Переброска ОС со счета казны по помеченным ОС выполнена."}));
    golden("from_treasury_band");
}

TEST_F(Transfers, ConcessionOfTwoPlacesOneWithoutDepreciation) {
    allow({{"108 92 310", "108 52 410"}, {"104 52 411", "104 59 411"}});
    set("set_par8_kodxr", "02", true);
    set("set_par8_kodmol", "002", true);
    EXPECT_TRUE(run("18",
                    scope({asset("A1", 50000, 20000, "01"), asset("A2", 30000, 0, "01"),
                           asset("B1", 10000, 0, "02")},
                          "108 52 000"),
                    {kConcession}, {"Акт проведен в документе № \"1\""}));
    golden("concession");
}

TEST_F(Transfers, ValuableToATargetPersonFromKindOne) {
    allow({{"304 04 310", "101 34 410"},
           {"104 34 411", "304 04 310"},
           {"101 24 310", "304 04 310"},
           {"304 04 310", "104 24 411"}});
    set("set_par11_retam", "1", true);
    set("set_par11_kodxr", "02", true);
    set("set_par11_kodmol", "002", true);
    setYearly("2011_plan_sch_", "2");
    EXPECT_TRUE(run("11",
                    scope({asset("A1", 50000, 20000, "01"), asset("A2", 30000, 0, "01", "003")},
                          "101 34 000", "1"),
                    kValuable + QStringList{kKvr},
                    {"Перенос ОС в разряд особоценных, по помеченным ОС выполнен."}));
    golden("valuable_target");
}

TEST_F(Transfers, SettlementDigitsOfTheValuablePairByKindAndChangeDate) {
    setYearly("2011_plan_sch_", "2");
    set("set_par11_schkor", "304 06 000");
    struct Case {
        const char* vidb;
        QString changed;
        const char* accounts;  // rows 1 to 4: debit / credit
    };
    const QString none = shell::shortDateText(shell::cls_Date::GetEmptyDate());
    const std::vector<Case> cases = {
        {"1", none,
         "304 06 831/101 34 410 104 34 411/304 06 731 101 24 310/304 06 732 "
         "304 06 832/104 24 411"},
        {"1", "05.03.24",
         "304 06 832/101 34 410 104 34 411/304 06 732 101 24 310/304 06 731 "
         "304 06 831/104 24 411"},
        {"1", "04.03.24",
         "304 06 831/101 34 410 104 34 411/304 06 731 101 24 310/304 06 732 "
         "304 06 832/104 24 411"},
        {"2", none,
         "304 06 832/101 34 410 104 34 411/304 06 732 101 24 310/304 06 732 "
         "304 06 832/104 24 411"},
        {"2", "05.03.24",
         "304 06 831/101 34 410 104 34 411/304 06 731 101 24 310/304 06 731 "
         "304 06 831/104 24 411"},
        {"2", "04.03.24",
         "304 06 832/101 34 410 104 34 411/304 06 732 101 24 310/304 06 732 "
         "304 06 832/104 24 411"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1 changed %2").arg(c.vidb, c.changed).toStdString());
        setYearly("date_change_plan", c.changed);
        const std::int64_t before =
            db->scalar(u"SELECT coalesce(max(counter), 0) FROM documents")->integer();
        ASSERT_TRUE(run("11", scope({asset("A1", 50000, 20000)}, "101 34 000", c.vidb), kValuable,
                        {"Перенос ОС в разряд особоценных"}));
        auto rows = db->query(
            u"SELECT schd, schk, kspad, kodad FROM operab WHERE counter > ? ORDER BY id", {before});
        QStringList out;
        for (const auto& r : *rows) {
            out << r[0].text().trimmed() + "/" + r[1].text().trimmed();
        }
        EXPECT_EQ(out.join(" "), c.accounts);
    }
}

TEST_F(Transfers, AFaultBeforeTheCommitLeavesNeitherDocumentNorTheOwnCounterparty) {
    set("set_par12_schkor", "304 06 000");
    set("set_par12_vidb", "4", true);
    // Each document carries the administrator code of its own kind.
    for (const auto& [vidb, ppp] : {std::pair{"1", "901"}, std::pair{"4", "904"}}) {
        ASSERT_TRUE(db->exec(u"DELETE FROM vidbudb WHERE vidb = ? AND fl_year = 2024", {vidb}));
        ASSERT_TRUE(db->insert(u"vidbudb", {{"vidb", vidb}, {"fl_year", 2024}, {"ppp", ppp}}));
    }
    ASSERT_EQ(session->oorg.Get_statadm(1, "4"), "904");
    const std::int64_t counterparties = count("bankrekb");
    const std::int64_t items = count("analb");
    const OperationScope s =
        scope({asset("A1", 50000, 20000, "01"), asset("A2", 30000, 0, "02")}, "101 34 000", "1");
    {
        test::ScriptedAnswers answers;
        answers.expect(kKind[0], ui::kAnswerYes);
        answers.expect(kKind[1], ui::kAnswerYes);
        answers.expect("При выполнении операции возникли ошибки. Операция не выполнена.");
        AccountTransfers ops(*session);
        ops.beforeCommit = [&] {
            // Both documents and the organisation's own item stand until the commit.
            EXPECT_EQ(count("analb"), items + 1);
            return false;
        };
        EXPECT_FALSE(ops.run("14", s));
    }
    EXPECT_EQ(listing(), "");
    EXPECT_EQ(count("bankrekb"), counterparties);
    EXPECT_EQ(count("analb"), items);
    // The run again, whole: kind 1 to kind 4 on the same account, each asset where it stands.
    EXPECT_TRUE(run("14", s, kKind, {"Изменение Бюджета у помеченных ОС выполнено."}));
    EXPECT_EQ(count("analb"), items + 1);
    golden("kind_one_to_four");
}

}  // namespace
}  // namespace vorn::materials::fixedassets
