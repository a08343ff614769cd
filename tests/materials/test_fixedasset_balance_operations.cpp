// The operations of the fixed-asset statement over every row of its last computation: the
// posting of the month's depreciation, the carry-forward of the closing balances into the next
// year and the property-tax base of the month; each writes all of its rows or none.

#include "material_fixture.h"

#include "materials/fixedassets/operations/balance_operations.h"
#include "support/peer.h"
#include "support/write_faults.h"

#include <QMap>

namespace vorn::materials::fixedassets {
namespace {

const QString kSubdivision = QStringLiteral("0701000001");

struct R {
    const char* kodmat;
    const char* sch = "101 34";
    const char* vidb = "2";
    const char* kodxr = "01";
    double am_mes = 0;
    double kolm_ok = 1, summ_ok = 0, cena_ok = 0;
    double kolm_o1 = 1, summ_o1 = 0, cena_o1 = 0;
    QDate datvvod = QDate(2015, 1, 1);
    const char* koran = "";
};

BalanceRow row(const R& r) {
    BalanceRow b;
    b.gr3 = 1;
    b.kodmat = QString::fromUtf8(r.kodmat);
    b.sch = QString::fromUtf8(r.sch);
    b.vidb = QString::fromUtf8(r.vidb);
    b.kodxr = QString::fromUtf8(r.kodxr);
    b.kodmol = QStringLiteral("001");
    b.koran = QString::fromUtf8(r.koran);
    b.immat = QStringLiteral("ОС ") + b.kodmat;
    b.imxr = QStringLiteral("Склад ") + b.kodxr;
    b.immol = QStringLiteral("Иванов");
    b.datvvod = r.datvvod;
    b.am_mes = Money::fromDouble(r.am_mes);
    b.kolm_ok = Quantity::fromDouble(r.kolm_ok);
    b.summ_ok = Money::fromDouble(r.summ_ok);
    b.cena_ok = Money::fromDouble(r.cena_ok);
    b.kolm_o1 = Quantity::fromDouble(r.kolm_o1);
    b.summ_o1 = Money::fromDouble(r.summ_o1);
    b.cena_o1 = Money::fromDouble(r.cena_o1);
    return b;
}

// A total row, which every operation passes over.
BalanceRow total() {
    BalanceRow b;
    b.gr3 = 3;
    b.kodxr = QStringLiteral("01");
    b.sch = QStringLiteral("101 34");
    b.am_mes = Money::fromWhole(999);
    b.kolm_ok = Quantity::fromWhole(9);
    b.summ_ok = Money::fromWhole(999);
    return b;
}

class BalanceOps : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        operationsDay();
        ASSERT_NO_FATAL_FAILURE(subdivision(kSubdivision));
        ASSERT_NO_FATAL_FAILURE(stores({"01", "02", "03"}, kSubdivision));
        ASSERT_TRUE(db->exec(u"INSERT INTO mestxr (c_org, kod, im) VALUES (1, '07', 'Без')"));
        ASSERT_TRUE(test::ensurePair(*db, 2024, "401 20 226", "104 61 452"));
        ASSERT_TRUE(test::ensurePair(*db, 2024, "401 20 271", "104 34 411"));
        baseline = db->scalar(u"SELECT coalesce(max(counter), 0) FROM documents")->integer();
    }

    void local(const char* key, const char* value) {
        session->oadm.SelectParameterLocSet(QString::fromLatin1(key), 0, 0,
                                            QString::fromLatin1(value));
        session->oadm.UpdateParameterLocSet(QString::fromLatin1(key), QString::fromLatin1(value),
                                            0, 0);
    }

    BalanceScope scope(std::vector<BalanceRow> rows, const char* account = "",
                       const char* vidb = "", QDate upper = QDate(2024, 3, 31)) {
        BalanceScope s;
        s.vidb = QString::fromUtf8(vidb);
        s.kinds = s.vidb.isEmpty() ? QStringList{"1", "2", "3", "4", "5"} : QStringList{s.vidb};
        s.account = QString::fromUtf8(account);
        s.upper = upper;
        s.rows = std::move(rows);
        return s;
    }

    // The documents, operations and material lines written since the fixture.
    QString ledger() {
        QString out;
        QMap<std::int64_t, int> docs, ops;
        auto rows = db->query(
            u"SELECT counter, koddok, numdok, datdok, datecreate, soder, c_org FROM documents "
            u"WHERE counter > ? ORDER BY counter",
            {baseline});
        for (const auto& r : *rows) {
            docs[r[0].integer()] = docs.size() + 1;
            out += QStringLiteral("documents #%1 %2 | %3 | %4 %5 | %6 | org %7\n")
                       .arg(docs[r[0].integer()])
                       .arg(r[1].text(), r[2].text(), r[3].date().toString("dd.MM.yyyy"),
                            r[4].date().toString("dd.MM.yyyy"), r[5].text(), r[6].text());
        }
        out += operationLines(
            u"SELECT id, counter, schd, kspad, kodad, schk, kspak, kodak, sumop, stat, vidb, "
            u"podrazd, razdel, cstat, vrash, statadm, koran, koran2, koran3 FROM operab WHERE "
            u"counter > ? ORDER BY id",
            baseline, docs, ops, QStringLiteral("operab #%1 doc #%2 %3\n"));
        out += materialLines(baseline, ops, QStringLiteral("dvimat op #%1 %2 %3 %4/%5 %6 %7\n"));
        return out;
    }

    QString balances() {
        QString out;
        auto rows = db->query(
            u"SELECT datoper, c_org, kodmat, kodxr, kodmol, vidb, sch, kolm, summ, koran, "
            u"koran2, koran3 FROM ostatmat ORDER BY c_tab");
        for (const auto& r : *rows) {
            out += QStringLiteral("%1 org %2 %3 %4/%5 vidb %6 [%7] %8 %9 [%10|%11|%12]\n")
                       .arg(r[0].date().toString("dd.MM.yyyy"), r[1].text(),
                            r[2].text().trimmed(), r[3].text().trimmed(), r[4].text().trimmed(),
                            r[5].text(), r[6].text(), r[7].quantity().toString(),
                            r[8].money().toString())
                       .arg(r[9].text(), r[10].text(), r[11].text());
        }
        return out;
    }

    QString taxes() {
        QString out;
        auto rows = db->query(
            u"SELECT c_org, i_month, i_year, kodmat, immat, datvvod, cenapost, cenaost, kolm, "
            u"oststoim, imxr, immol, vidb, sch, cenaostl, oststoiml, cenaost3, oststoim3, "
            u"cenaostd, oststoimd FROM table_nalog2 ORDER BY rowid");
        for (const auto& r : *rows) {
            QStringList f;
            for (int i = 0; i < 20; ++i) {
                const bool money = i == 6 || i == 7 || i == 9 || i >= 14;
                f << (i == 5    ? r[i].date().toString("dd.MM.yyyy")
                      : money ? r[i].money().toString()
                              : r[i].text().trimmed());
            }
            out += f.join(" | ") + QLatin1Char('\n');
        }
        return out;
    }

    void golden(const char* name, const QString& listing) {
        EXPECT_EQ(test::goldenDiff(QStringLiteral("materials/fixedasset_balance_operations/%1.txt")
                                       .arg(QString::fromLatin1(name)),
                                   listing.toUtf8()),
                  "");
    }

    std::int64_t count(const char* table) {
        return db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table))->integer();
    }

    // An item with its category and depreciation group.
    void taxItem(const char* kod, const char* sch, int katnal, int group) {
        const std::int64_t key = item({.kod = kod, .sch = sch});
        ASSERT_TRUE(db->exec(u"UPDATE materspr_dop SET katnal = ? WHERE c_mat = ?", {katnal, key}));
        ASSERT_TRUE(
            db->exec(u"UPDATE materspr_dop2 SET id_gr_amort = ? WHERE c_mat = ?", {group, key}));
    }

    std::int64_t baseline = 0;
};

// --- the month's depreciation --------------------------------------------------------------

const char* kQuestion = "Провести амортизацию в операциях ?";

std::vector<BalanceRow> twoPlacesTwoKinds() {
    return {row({.kodmat = "A1", .vidb = "2", .kodxr = "02", .am_mes = 100.10}),
            row({.kodmat = "A2", .vidb = "2", .kodxr = "01", .am_mes = 200.20}),
            row({.kodmat = "A3", .vidb = "4", .kodxr = "01", .am_mes = 50.05}),
            row({.kodmat = "A4", .vidb = "2", .kodxr = "01", .am_mes = 0.01}),
            // No depreciation: no line, and the place of its own no operation.
            row({.kodmat = "A5", .vidb = "2", .kodxr = "01", .am_mes = 0}),
            row({.kodmat = "A6", .vidb = "2", .kodxr = "03", .am_mes = 0}),
            row({.kodmat = "N1", .sch = "111 61", .vidb = "2", .kodxr = "02", .am_mes = 33.33}),
            // A place without a subdivision holds only an intangible's row: not tested.
            row({.kodmat = "N2", .sch = "111 61", .vidb = "2", .kodxr = "07", .am_mes = 1}),
            total()};
}

TEST_F(BalanceOps, DepreciationOverTwoPlacesTwoKindsAndAnIntangibleAccount) {
    set("2011_sch_amortiz", "401 20 271", true, true);
    const std::int64_t logs = count("log_documents");
    {
        test::ScriptedAnswers answers;
        answers.expect(kQuestion, ui::kAnswerYes);
        answers.expect(
            "Амортизация проведена в документах № \"01 (10134)\", \"01 (11161)\" датой "
            "31.03.24.");
        BalanceOperations ops(*session);
        EXPECT_TRUE(ops.run("4", scope(twoPlacesTwoKinds())));
        EXPECT_EQ(ops.written.size(), 3u);
    }
    EXPECT_EQ(count("log_documents"), logs + 3);
    const QString first = ledger();
    golden("depreciation", first);
    // Again: every pair is told and skipped, nothing is written.
    {
        test::ScriptedAnswers answers;
        answers.expect(kQuestion, ui::kAnswerYes);
        answers.expect("По счету \"2 101 34\" уже проведена амортизация !!!");
        answers.expect("По счету \"2 111 61\" уже проведена амортизация !!!");
        answers.expect("По счету \"4 101 34\" уже проведена амортизация !!!");
        answers.expect("Ни одного документа амортизации не проведено.");
        EXPECT_FALSE(BalanceOperations(*session).run("4", scope(twoPlacesTwoKinds())));
    }
    EXPECT_EQ(ledger(), first);
}

TEST_F(BalanceOps, DebitAndCreditByTheAssetAccount) {
    set("2011_sch_amortiz", "401 20 272", true, true);
    for (const auto& [d, k] : std::vector<std::pair<const char*, const char*>>{
             {"401 20 272", "104 11 421"}, {"401 20 272", "104 41 451"}}) {
        ASSERT_TRUE(test::ensurePair(*db, 2024, d, k));
    }
    test::ScriptedAnswers answers;
    answers.expect(kQuestion, ui::kAnswerYes);
    answers.expect("Амортизация проведена в документах № \"01 (10211)\", \"01 (11141)\"");
    EXPECT_TRUE(BalanceOperations(*session).run(
        "4", scope({row({.kodmat = "B1", .sch = "102 11", .am_mes = 7}),
                    row({.kodmat = "N1", .sch = "111 41", .am_mes = 8})})));
    auto rows = db->query(u"SELECT schd, schk, sumop FROM operab WHERE counter > ? ORDER BY id",
                          {baseline});
    QStringList out;
    for (const auto& r : *rows) {
        out << r[0].text() + " / " + r[1].text() + " " + r[2].money().toString();
    }
    EXPECT_EQ(out, (QStringList{"401 20 272 / 104 11 421 7.00", "401 20 272 / 104 41 451 8.00"}));
}

TEST_F(BalanceOps, DepreciationWithoutTheKindColumnTakesTheFilterKind) {
    local("ob_var3_vidb", "0");
    {
        test::ScriptedAnswers answers;
        answers.expect(
            "Амортизацию можно проводить только по предопределенным видам бюджетов !!!\nВыберите "
            "Бюджет в фильтре отбора, либо в \"Настройках\" отобразите колонку бюджета !");
        EXPECT_FALSE(BalanceOperations(*session).run("4", scope(twoPlacesTwoKinds())));
    }
    EXPECT_EQ(ledger(), "");
    test::ScriptedAnswers answers;
    answers.expect(kQuestion, ui::kAnswerYes);
    answers.expect("Амортизация проведена в документах № \"01 (10134)\", \"01 (11161)\"");
    EXPECT_TRUE(BalanceOperations(*session).run("4", scope(twoPlacesTwoKinds(), "", "3")));
    golden("depreciation_one_kind", ledger());
}

TEST_F(BalanceOps, DepreciationRefusalsWriteNothing) {
    struct Case {
        const char* name;
        std::function<void()> state;
        std::vector<BalanceRow> rows;
        std::vector<std::pair<const char*, int>> answers;
    };
    const std::vector<BalanceRow> rows = {row({.kodmat = "A1", .am_mes = 10})};
    const std::vector<Case> cases = {
        {"no", [] {}, rows, {{kQuestion, ui::kAnswerNo}}},
        {"closed last day",
         [this] { set("date_close_period", "31.03.24", true); },
         rows,
         {{kQuestion, ui::kAnswerYes},
          {"Дата 31.03.2024 находится в заблокированном периоде", ui::kAnswerOk}}},
        {"place without a subdivision",
         [] {},
         {row({.kodmat = "A1", .kodxr = "07", .am_mes = 10})},
         {{kQuestion, ui::kAnswerYes}, {"", ui::kAnswerOk}}},
        {"no depreciation",
         [] {},
         {row({.kodmat = "A1", .am_mes = 0}),
          row({.kodmat = "L1", .sch = "103 11", .am_mes = 10}), total()},
         {{kQuestion, ui::kAnswerYes},
          {"Нет ни одной амортизационной суммы для ее проведения !!!", ui::kAnswerOk}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("date_close_period", "31.12.23", true);
        c.state();
        test::ScriptedAnswers answers;
        for (const auto& [text, answer] : c.answers) {
            answers.expect(QString::fromUtf8(text), answer);
        }
        EXPECT_FALSE(BalanceOperations(*session).run("4", scope(c.rows)));
        EXPECT_TRUE(answers.finished());
    }
    EXPECT_EQ(ledger(), "");
}

TEST_F(BalanceOps, OnlyTheSameDateAndContentBlockAPair) {
    const auto posted = [&](const QDate& on, const char* soder) {
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", 1},
                                              {"datdok", on},
                                              {"koddok", "43"},
                                              {"numdok", "01 (10134)"},
                                              {"soder", QString::fromUtf8(soder)}}));
    };
    posted(QDate(2024, 2, 29), "Амортизация по счету (2 101 34) (из оборотки)");
    posted(QDate(2024, 3, 31), "Амортизация по счету (2 101 34) (из оборотки) испр.");
    // Another organisation's document of that date and content.
    ASSERT_TRUE(db->insert(u"documents", {{"c_org", 2},
                                          {"datdok", QDate(2024, 3, 31)},
                                          {"koddok", "43"},
                                          {"numdok", "01 (10134)"},
                                          {"soder", "Амортизация по счету (2 101 34) (из оборотки)"}}));
    baseline = db->scalar(u"SELECT max(counter) FROM documents")->integer();
    test::ScriptedAnswers answers;
    answers.expect(kQuestion, ui::kAnswerYes);
    answers.expect("Амортизация проведена в документах № \"01 (10134)\" датой 31.03.24.");
    EXPECT_TRUE(BalanceOperations(*session).run("4", scope({row({.kodmat = "A1", .am_mes = 5})})));
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM documents WHERE counter > ?", {baseline})->integer(),
              1);
}

TEST_F(BalanceOps, AFaultInTheSecondPairLeavesNoDocument) {
    const std::int64_t logs = count("log_documents");
    test::ScriptedAnswers answers;
    answers.expect(kQuestion, ui::kAnswerYes);
    answers.expect("Запись не произведена, повторите попытку еще раз.");
    BalanceOperations ops(*session);
    ops.afterEach = [](std::size_t pair) { return pair != 1; };
    EXPECT_FALSE(ops.run("4", scope(twoPlacesTwoKinds())));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(ledger(), "");
    EXPECT_EQ(count("log_documents"), logs);
    // The second pair posted by another workstation while the run writes: none is written.
    answers.expect(kQuestion, ui::kAnswerYes);
    answers.expect("Запись не произведена, повторите попытку еще раз.");
    ops.afterEach = [this](std::size_t pair) {
        return pair != 0 ||
               db->insert(u"documents", {{"c_org", 1},
                                         {"datdok", QDate(2024, 3, 31)},
                                         {"koddok", "43"},
                                         {"numdok", "01 (11161)"},
                                         {"soder", "Амортизация по счету (2 111 61) (из оборотки)"}});
    };
    EXPECT_FALSE(ops.run("4", scope(twoPlacesTwoKinds())));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(ledger(), "");
}

// --- the carry-forward ---------------------------------------------------------------------

const QDate kYearEnd(2024, 12, 31);

TEST_F(BalanceOps, CarryForwardRefusals) {
    balance({.kodmat = "X1", .sch = "101 34 000", .kolm = 1, .summ = 5, .vidb = "2",
             .on = QDate(2025, 1, 1)});
    // Another organisation's and another kind's rows block nothing.
    balance({.kodmat = "X2", .sch = "101 36 000", .kolm = 1, .summ = 5, .vidb = "2",
             .on = QDate(2025, 1, 1), .org = 2});
    balance({.kodmat = "X3", .sch = "101 36 000", .kolm = 1, .summ = 5, .vidb = "4",
             .on = QDate(2025, 1, 1)});
    const std::vector<BalanceRow> rows = {row({.kodmat = "A1", .sch = "101 36", .summ_ok = 10})};
    const char* existing =
        "по выбранным параметрам на 01.01.25 уже присутствуют остатки по данной организации "
        "!!!\n\nчтобы пересчитать их - удалите сначала существующие !!!";
    struct Case {
        const char* name;
        BalanceScope s;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"30 December", scope(rows, "", "2", QDate(2024, 12, 30)),
         "Переносить остатки можно только просчитав их на 31.12 текущего года."},
        {"another year", scope(rows, "", "2", QDate(2023, 12, 31)),
         "Переносить остатки можно только просчитав их на 31.12 текущего года."},
        {"synthetic total", scope(rows, "101 00 000", "2", kYearEnd),
         "По итоговому счету операцию проводить нельзя !!!"},
        {"existing rows of all accounts", scope(rows, "", "2", kYearEnd), existing},
        {"existing rows of the account", scope(rows, "101 34 000", "2", kYearEnd), existing},
        // The group's sub-accounts are its rows.
        {"existing rows of the group", scope(rows, "101 30 000", "2", kYearEnd), existing},
        {"nothing to carry",
         scope({row({.kodmat = "A1", .sch = "101 36", .kolm_ok = 0, .summ_ok = 0}), total()},
               "101 36 000", "2", kYearEnd),
         "Ничего не получилось выбрать для переноса."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedAnswers answers;
        answers.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(BalanceOperations(*session).run("12", c.s));
        EXPECT_TRUE(answers.finished());
    }
    local("ob_var3_vidb", "0");
    {
        test::ScriptedAnswers answers;
        answers.expect(
            "Операция доступна только при выбранных параметрах \"Колонка вида Бюджета\" в "
            "настройках отображения.");
        EXPECT_FALSE(BalanceOperations(*session).run("12", scope(rows, "101 36 000", "2", kYearEnd)));
    }
    EXPECT_EQ(count("ostatmat"), 3);
    test::ScriptedAnswers answers;
    answers.expect("Операция отключена.");
    EXPECT_FALSE(BalanceOperations(*session).run("13", scope(rows, "", "2", kYearEnd)));
}

TEST_F(BalanceOps, CarryForwardOfTheYearsClosingBalances) {
    item({.kod = "S1", .sch = "101 36", .cena = 100, .sumOnly = true});
    item({.kod = "S2", .sch = "101 36", .cena = 70, .sumOnly = true});
    item({.kod = "P1", .sch = "101 36", .cena = 100});
    // A 105 account's rows never block the run on all accounts.
    balance({.kodmat = "M1", .sch = "105 36 000", .kolm = 3, .summ = 30, .vidb = "2",
             .on = QDate(2025, 1, 1)});
    std::vector<BalanceRow> rows = {
        row({.kodmat = "A1", .sch = "101 34", .kodxr = "01", .kolm_ok = 2, .summ_ok = 1500.5,
             .cena_ok = 3000, .koran = "К1"}),
        // Disposed during the year: not carried.
        row({.kodmat = "A2", .sch = "101 34", .kolm_ok = 0, .summ_ok = 0}),
        // Fully depreciated: carried with nothing.
        row({.kodmat = "A3", .sch = "101 34", .vidb = "4", .kolm_ok = 1, .summ_ok = 0,
             .cena_ok = 900}),
        // No quantity left but a residual value.
        row({.kodmat = "A4", .sch = "101 36", .kolm_ok = 0, .summ_ok = 12.34}),
        // A sum-only item on two places: the last row's balance value stays on the card.
        row({.kodmat = "S1", .sch = "101 36", .kodxr = "01", .kolm_ok = 1, .summ_ok = 50,
             .cena_ok = 120}),
        row({.kodmat = "S1", .sch = "101 36", .kodxr = "02", .kolm_ok = 1, .summ_ok = 60,
             .cena_ok = 130}),
        row({.kodmat = "S2", .sch = "101 36", .kolm_ok = 1, .summ_ok = 70, .cena_ok = 70}),
        // Not kept by sum: the card keeps its price.
        row({.kodmat = "P1", .sch = "101 36", .kolm_ok = 1, .summ_ok = 10, .cena_ok = 150}),
        total()};
    {
        test::ScriptedAnswers answers;
        answers.expect("Остатки по выбранным параметрам перенесены на 01.01 следующего года.");
        EXPECT_TRUE(BalanceOperations(*session).run("12", scope(rows, "", "", kYearEnd)));
    }
    QString listing = balances();
    for (const char* kod : {"S1", "S2", "P1"}) {
        listing += QStringLiteral("cena %1 %2\n")
                       .arg(kod, db->scalar(u"SELECT cena FROM materspr WHERE kod = ?", {kod})
                                     ->money()
                                     .toString());
    }
    golden("carry_forward", listing);
    // With the analytics band the rows keep their analytics; another account of the year is
    // allowed.
    BalanceScope band = scope({row({.kodmat = "B1", .sch = "101 38", .kolm_ok = 1, .summ_ok = 5,
                                    .koran = "К1"})},
                              "101 38 000", "", kYearEnd);
    band.filterOnKoran = true;
    band.rows.front().koran2 = QStringLiteral("К2");
    test::ScriptedAnswers answers;
    answers.expect("Остатки по выбранным параметрам перенесены");
    EXPECT_TRUE(BalanceOperations(*session).run("12", band));
    EXPECT_EQ(balances().section('\n', -2, -2),
              "01.01.2025 org 1 B1 01/001 vidb 2 [101 38 000] 1.000 5.00 [К1|К2|]");
}

// The inventories carried first, with their 105 and 108 56 balances, leave the fixed assets'
// run on all accounts free; the assets' own rows then refuse a second run.
TEST_F(BalanceOps, TheInventoriesCarriedFirstDoNotBlockTheAssets) {
    for (const char* sch : {"105 34 000", "108 56 000"}) {
        balance({.kodmat = "M1",
                 .sch = sch,
                 .kolm = 1,
                 .summ = 5,
                 .vidb = "2",
                 .on = QDate(2025, 1, 1)});
    }
    const BalanceScope s =
        scope({row({.kodmat = "A1", .sch = "101 36", .summ_ok = 10})}, "", "2", kYearEnd);
    {
        test::ScriptedAnswers answers;
        answers.expect("Остатки по выбранным параметрам перенесены на 01.01 следующего года.");
        EXPECT_TRUE(BalanceOperations(*session).run("12", s));
    }
    EXPECT_EQ(count("ostatmat"), 3);
    test::ScriptedAnswers answers;
    answers.expect("уже присутствуют остатки по данной организации");
    EXPECT_FALSE(BalanceOperations(*session).run("12", s));
    EXPECT_EQ(count("ostatmat"), 3);
}

// Another workstation carries the same balances at the same moment: it has written them and
// not committed when this run looks, and commits while this run waits to write. The run looks
// again once it writes and is refused: the balances are carried once.
TEST_F(BalanceOps, TwoRunsAtOnceCarryTheBalancesOnce) {
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    ASSERT_EQ(peer.ask("begin"), "ok");
    ASSERT_EQ(peer.ask("balance 1 2025-01-01 2 101 36 000"), "ok");
    int waits = 0;
    db->setBusyObserver([&] {
        if (waits++ == 0) {
            peer.send("commit");
        }
    });
    test::ScriptedAnswers answers;
    answers.expect("по выбранным параметрам на 01.01.25 уже присутствуют остатки");
    EXPECT_FALSE(BalanceOperations(*session).run(
        "12", scope({row({.kodmat = "A1", .sch = "101 36", .summ_ok = 10})}, "", "2", kYearEnd)));
    EXPECT_EQ(peer.reply(), "ok");
    EXPECT_GE(waits, 1);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(db->scalar(u"SELECT group_concat(kodmat) FROM ostatmat")->text(), "M0");
}

TEST_F(BalanceOps, AFaultHalfWayThroughTheCarryForwardLeavesNoRow) {
    item({.kod = "S1", .sch = "101 36", .cena = 100, .sumOnly = true});
    test::ScriptedAnswers answers;
    answers.expect("Запись не произведена, повторите попытку еще раз.");
    BalanceOperations ops(*session);
    ops.afterEach = [](std::size_t i) { return i != 1; };
    EXPECT_FALSE(ops.run("12", scope({row({.kodmat = "S1", .sch = "101 36", .summ_ok = 5,
                                            .cena_ok = 200}),
                                       row({.kodmat = "A1", .summ_ok = 5}),
                                       row({.kodmat = "A2", .summ_ok = 5})},
                                      "", "", kYearEnd)));
    EXPECT_EQ(count("ostatmat"), 0);
    EXPECT_EQ(db->scalar(u"SELECT cena FROM materspr WHERE kod = 'S1'")->money(),
              Money::fromWhole(100));
}

// The depreciation documents of several places and kinds, and the carry-forward of the year's
// balances, stopped at any row they write: nothing is kept, and the run then goes through.
TEST_F(BalanceOps, DepreciationAndCarryForwardStoppedAtAnyWriteLeaveNothing) {
    set("2011_sch_amortiz", "401 20 271", true, true);
    item({.kod = "S1", .sch = "101 36", .cena = 100, .sumOnly = true});
    test::ScriptedAnswers answers;
    bool finished = false;
    auto faults = test::stopAtEachWrite(
        *db, answers, [&] { answers.expect(kQuestion, ui::kAnswerYes); },
        [&] {
            BalanceOperations ops(*session);
            return ops.run("4", scope(twoPlacesTwoKinds()));
        },
        &finished, test::kLogTables + QStringList{"admin"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
    faults = test::stopAtEachWrite(
        *db, answers, {},
        [&] {
            return BalanceOperations(*session).run(
                "12",
                scope({row({.kodmat = "S1", .sch = "101 36", .summ_ok = 5, .cena_ok = 200}),
                       row({.kodmat = "A1", .summ_ok = 5}), row({.kodmat = "A2", .summ_ok = 5})},
                      "", "", kYearEnd));
        },
        &finished, test::kLogTables + QStringList{"admin"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
}

// --- the property-tax base -----------------------------------------------------------------

TEST(PropertyTaxRules, TheExemptionIsComparedExactly) {
    struct Case {
        QDate datvvod;
        double balance, quantity;
        bool exempt;
    };
    for (const Case& c : std::vector<Case>{{QDate(2019, 5, 1), 100000, 1, true},
                                           {QDate(2019, 5, 1), 100000.01, 1, false},
                                           {QDate(2018, 1, 1), 200000, 2, true},
                                           {QDate(2018, 1, 1), 200000.01, 2, false},
                                           // No quantity: the value itself.
                                           {QDate(2018, 1, 1), 100000, 0, true},
                                           {QDate(2018, 1, 1), 100000.01, 0, false},
                                           {QDate(2017, 12, 31), 100, 1, false},
                                           {QDate(), 100, 1, false}}) {
        EXPECT_EQ(taxExempt(c.datvvod, Money::fromDouble(c.balance),
                            Quantity::fromDouble(c.quantity)),
                  c.exempt)
            << c.datvvod.toString("dd.MM.yyyy").toStdString() << " " << c.balance << " / "
            << c.quantity;
    }
}

std::vector<BalanceRow> taxStatement() {
    return {
        // Immovable before 2019 (101 and 102) and from 2019 (101 1x, 101 91).
        row({.kodmat = "T1", .sch = "101 12", .kolm_ok = 1, .summ_ok = 800, .cena_ok = 1000,
             .summ_o1 = 900, .cena_o1 = 1000}),
        row({.kodmat = "T2", .sch = "101 91", .kolm_ok = 2, .summ_ok = 150000, .cena_ok = 200000,
             .kolm_o1 = 2, .summ_o1 = 160000, .cena_o1 = 200000, .datvvod = QDate(2019, 5, 1)}),
        row({.kodmat = "T3", .sch = "101 12", .kolm_ok = 1, .summ_ok = 90000,
             .cena_ok = 100000.01, .kolm_o1 = 1, .summ_o1 = 95000, .cena_o1 = 100000.01,
             .datvvod = QDate(2019, 5, 1)}),
        row({.kodmat = "T4", .sch = "102 11", .kolm_ok = 1, .summ_ok = 40, .cena_ok = 50,
             .summ_o1 = 45, .cena_o1 = 50}),
        // Movable from 2020; one fully depreciated left out.
        row({.kodmat = "T5", .sch = "101 34", .kolm_ok = 3, .summ_ok = 300, .cena_ok = 600,
             .kolm_o1 = 3, .summ_o1 = 0, .cena_o1 = 600}),
        row({.kodmat = "T6", .sch = "101 34", .kolm_ok = 1, .summ_ok = 0, .cena_ok = 70,
             .summ_o1 = 0, .cena_o1 = 70}),
        row({.kodmat = "T7", .sch = "101 96", .kolm_ok = 1, .summ_ok = 5, .cena_ok = 10,
             .summ_o1 = 6, .cena_o1 = 10}),
        // Land and a 106 row (left to the run on a 106 account), and an item without its
        // extra records.
        row({.kodmat = "T8", .sch = "103 11", .kolm_ok = 1, .summ_ok = 10, .cena_ok = 10}),
        row({.kodmat = "C1", .sch = "106 11", .kolm_ok = 1, .summ_ok = 10, .cena_ok = 10}),
        row({.kodmat = "T9", .sch = "101 12", .kolm_ok = 1, .summ_ok = 10, .cena_ok = 10}),
        total()};
}

class PropertyTax : public BalanceOps {
protected:
    void SetUp() override {
        BalanceOps::SetUp();
        taxItem("T1", "101 12", 1, 3);
        taxItem("T2", "101 91", 1, 5);
        taxItem("T3", "101 12", 0, 1);
        taxItem("T4", "102 11", 1, 2);
        taxItem("T5", "101 34", 0, 3);
        taxItem("T6", "101 34", 0, 3);
        taxItem("T7", "101 96", 1, 4);
        taxItem("T8", "103 11", 0, 0);
        taxItem("C1", "106 11", 4, 0);
        taxItem("C2", "106 11", 0, 0);
        ASSERT_TRUE(db->insert(u"materspr", {{"kod", "T9"}, {"sch", "101 12"}}));
    }
    bool run(const BalanceScope& s) {
        test::ScriptedAnswers answers;
        answers.expect(QStringLiteral("Данные для Налога на имущество за \"") +
                       session->odate.GetMonthStringWithParam(s.upper.month()) +
                       QStringLiteral("\" записаны."));
        return BalanceOperations(*session).run("9", s);
    }
};

TEST_F(PropertyTax, TheSameStatementIn2018And2019And2020) {
    for (int year : {2018, 2019, 2020}) {
        session->pub.m_year = year;
        EXPECT_TRUE(run(scope(taxStatement(), "", "", QDate(year, 3, 31))));
    }
    golden("property_tax_years", taxes());
}

TEST_F(PropertyTax, RunsReplaceTheirOwnRowsAndNoOthers) {
    // Rows of another kind, another month and a 106 row of an earlier run.
    ASSERT_TRUE(db->exec(
        u"INSERT INTO table_nalog2 (c_org, i_month, i_year, kodmat, vidb, sch, kolm) VALUES "
        u"(1, 3, 2024, 'K5', '5', '101 12', 1), (1, 2, 2024, 'F2', '2', '101 12', 1), "
        u"(1, 3, 2024, 'OLD', '2', '106 12', 1), (2, 3, 2024, 'ORG', '2', '101 12', 1)"));
    const BalanceScope all = [&] {
        BalanceScope s = scope(taxStatement());
        s.kinds = {"2", "4"};
        return s;
    }();
    EXPECT_TRUE(run(all));
    const QString once = taxes();
    EXPECT_TRUE(run(all));
    EXPECT_EQ(taxes(), once);
    // A 106 run replaces the 106 rows of every group by its category 4 rows.
    std::vector<BalanceRow> capital = {
        row({.kodmat = "C1", .sch = "106 11", .kolm_ok = 1, .summ_ok = 500, .cena_ok = 500}),
        row({.kodmat = "C2", .sch = "106 11", .kolm_ok = 1, .summ_ok = 70, .cena_ok = 70})};
    BalanceScope s = scope(capital, "106 11 000");
    s.kinds = {"2", "4"};
    EXPECT_TRUE(run(s));
    golden("property_tax_runs", taxes());
    // Before 2019 a 106 run deletes and writes nothing.
    session->pub.m_year = 2018;
    ASSERT_TRUE(db->exec(u"UPDATE table_nalog2 SET i_year = 2018"));
    EXPECT_TRUE(run(s));
    EXPECT_EQ(count("table_nalog2 WHERE substr(sch, 1, 3) = '106'"), 0);
}

TEST_F(PropertyTax, JanuaryReportsTheOpeningQuantityAndValue) {
    const std::vector<BalanceRow> rows = {
        row({.kodmat = "T1", .sch = "101 12", .kolm_ok = 0, .summ_ok = 0, .cena_ok = 0,
             .kolm_o1 = 2, .summ_o1 = 900, .cena_o1 = 1000})};
    EXPECT_TRUE(run(scope(rows, "", "", QDate(2024, 1, 31))));
    EXPECT_EQ(taxes(), "1 | 1 | 2024 | T1 | ОС T1 | 01.01.2015 | 1000.00 | 900.00 | 2 | 0.00 | "
                       "Склад 01 | Иванов | 2 | 101 12 | 900.00 | 0.00 | 900.00 | 0.00 | 0.00 | "
                       "0.00\n");
    // In February the closing figures stand.
    EXPECT_TRUE(run(scope(rows, "", "", QDate(2024, 2, 29))));
    EXPECT_TRUE(taxes().endsWith(
        "1 | 2 | 2024 | T1 | ОС T1 | 01.01.2015 | 0.00 | 900.00 | 0 | 0.00 | Склад 01 | Иванов | "
        "2 | 101 12 | 900.00 | 0.00 | 900.00 | 0.00 | 0.00 | 0.00\n"));
}

TEST_F(PropertyTax, RefusalsAndAFaultKeepTheOldRows) {
    EXPECT_TRUE(run(scope(taxStatement())));
    const QString before = taxes();
    ASSERT_FALSE(before.isEmpty());
    {
        // Both preconditions tell.
        local("ob_var3_vidb", "0");
        test::ScriptedAnswers answers;
        answers.expect("Данные нужно выбирать по всем счетам.");
        answers.expect("Проверьте отображение колонки Бюджета в \"Настройках\".");
        EXPECT_FALSE(BalanceOperations(*session).run("9", scope(taxStatement(), "101 12 000")));
        EXPECT_TRUE(answers.finished());
        local("ob_var3_vidb", "1");
    }
    {
        BalanceScope s = scope(taxStatement());
        s.narrowed = true;
        test::ScriptedAnswers answers;
        answers.expect("Данные нужно выбирать по ВСЕМ Складам, МОЛ, материалам и группам !!!");
        EXPECT_FALSE(BalanceOperations(*session).run("9", s));
    }
    {
        test::ScriptedAnswers answers;
        answers.expect("Запись не произведена, повторите попытку еще раз.");
        BalanceOperations ops(*session);
        ops.afterEach = [](std::size_t i) { return i != 2; };
        EXPECT_FALSE(ops.run("9", scope({row({.kodmat = "T1", .sch = "101 12", .summ_ok = 1}),
                                         row({.kodmat = "T4", .sch = "101 12", .summ_ok = 1}),
                                         row({.kodmat = "T7", .sch = "101 12", .summ_ok = 1})})));
    }
    EXPECT_EQ(taxes(), before);
}

}  // namespace
}  // namespace vorn::materials::fixedassets
