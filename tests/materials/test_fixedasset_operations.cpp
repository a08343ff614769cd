// The operations of the fixed-asset statement: the menu, the checks they share, the numbering
// and the all-or-nothing write of a generated document, and the rows that write-off,
// transfer, low-value write-off, internal move, lease and return leave in the ledger.

#include "material_fixture.h"

#include "materials/fixedassets/operations/asset_operations.h"
#include "materials/fixedassets/operations/operations_menu.h"
#include "materials/generated_documents.h"
#include "support/write_faults.h"
#include "ui/controls/call_dop_functions.h"

#include <QMap>

namespace vorn::materials::fixedassets {
namespace {

const QString kSubdivision = QStringLiteral("0701000001");

// Builds a statement row by hand, so the tests decide what an operation sees without computing a
// statement. The cena argument is the value of the whole row, not of one unit, and equals summ
// plus am: 50,000 = 30,000 + 20,000. Two units worth 6,000 each are therefore passed as 12,000.
SourceRow asset(const char* kodmat, double kolm, double cena, double summ, double am,
                const char* kodxr = "01", const char* kodmol = "001", bool marked = true) {
    SourceRow r;
    // 1 stands for an item row. The low-value test sets 0 to make a total row.
    r.gr3 = 1;
    r.kodmat = QString::fromUtf8(kodmat);
    r.kodxr = QString::fromUtf8(kodxr);
    r.kodmol = QString::fromUtf8(kodmol);
    r.kolm_ok = Quantity::fromDouble(kolm);
    r.cena_ok = Money::fromDouble(cena);
    r.summ_ok = Money::fromDouble(summ);
    r.am_nach = Money::fromDouble(am);
    r.fl_sel = marked;
    return r;
}

// Fixture for the operations. Source rows are handed over in an OperationScope instead of being
// read from a statement, and the outcome is read from the ledger as whatever was written after
// baseline. The cards, persons and account pairs seeded here are what the checks of a run look up,
// so an unrelated refusal does not hide the one under test.
class Operations : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        // The working date is then 15 March 2024, the date that the refusals and disposal dates
        // below show.
        operationsDay();
        // A fatal failure inside a helper ends the helper alone. The wrapper makes it end SetUp
        // too.
        ASSERT_NO_FATAL_FAILURE(subdivision(kSubdivision));
        ASSERT_NO_FATAL_FAILURE(stores({"01", "02", "03"}, kSubdivision));
        // Persons 001 to 003 at each of them.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO mol (c_xr, kodmol, im) SELECT x.c_tab, p.kod, 'МОЛ ' || p.kod "
                     u"FROM mestxr x, (SELECT '001' AS kod UNION SELECT '002' UNION SELECT "
                     u"'003') p WHERE x.c_org = 1"));
        // Another organisation's place of the same code as none of ours.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO mestxr (c_org, kod, im, podrazd) VALUES "
                     u"(2, '09', 'Чужой', ?)",
                     {kSubdivision}));
        for (const char* kod : {"A1", "A2", "B1", "C1", "L1", "L2", "L3", "L4", "L5", "L6"}) {
            item({.kod = kod, .sch = "101 34", .immat = QStringLiteral("ОС ") + kod});
        }
        // The pairs the delivered chart does not bring.
        for (const auto& [d, k] :
             std::vector<std::pair<const char*, const char*>>{{"401 20 241", "101 34 410"},
                                                              {"401 20 242", "101 34 410"},
                                                              {"401 20 271", "101 34 410"},
                                                              {"104 34 411", "101 34 410"},
                                                              {"104 34 411", "401 20 241"},
                                                              {"101 34 310", "101 34 410"},
                                                              {"101 34 310", "101 34 310"},
                                                              {"106 31 310", "106 31 310"}}) {
            // A checked run refuses a posting whose pair is not among the year's correspondences,
            // so the pairs are added for 2024, the year of the working date.
            ASSERT_TRUE(test::ensurePair(*db, 2024, d, k));
        }
        // Taken last, after everything the fixture seeds. Keys grow, so counter > baseline selects
        // what a test wrote; coalesce gives 0 when there are no documents yet.
        baseline = db->scalar(u"SELECT coalesce(max(counter), 0) FROM documents")->integer();
    }

    // A selection that passes the common checks: one budget kind, an account that is not a total,
    // and a period ending on 31 March. Tests then spoil a single part of it.
    OperationScope scope(std::vector<SourceRow> rows, const char* account = "101 34 000") {
        OperationScope s;
        s.vidb = QStringLiteral("2");
        s.account = QString::fromUtf8(account);
        s.upper = QDate(2024, 3, 31);
        s.rows = std::move(rows);
        return s;
    }

    // The rows written since the fixture: documents, operations, material lines, off-balance
    // rows and the items' attributes, keys numbered from the first written.
    QString listing() {
        // The steps depend on one another: the first loop numbers the documents, operationLines
        // uses those numbers and gets ops to fill, and the material and off-balance lines then
        // refer to operations by them. Running numbers in place of database keys keep the golden
        // files stable when seeded rows change.
        QString out;
        QMap<std::int64_t, int> docs, ops;
        auto rows = db->query(
            u"SELECT counter, koddok, numdok, datdok, soder, c_org FROM "
            u"documents WHERE counter > ? ORDER BY counter",
            {baseline});
        for (const auto& r : *rows) {
            // The right side of an assignment is evaluated first, so size() is read before
            // operator[] adds the entry: the first document gets 0 + 1 = 1.
            docs[r[0].integer()] = docs.size() + 1;
            out += QStringLiteral("documents #%1 %2 | %3 | %4 | %5 | org %6\n")
                       .arg(docs[r[0].integer()])
                       .arg(r[1].text(), r[2].text(), r[3].date().toString("dd.MM.yyyy"),
                            r[4].text(), r[5].text());
        }
        out += operationLines(
            u"SELECT id, counter, schd, kspad, kodad, andopd, kodandopd, schk, kspak, kodak, "
            u"andopk, kodandopk, sumop, stat, vidb, podrazd, razdel, cstat, vrash, statadm, "
            u"statan2 FROM operab WHERE counter > ? ORDER BY id",
            baseline, docs, ops, QStringLiteral("operab #%1 doc #%2 %3\n"));
        out += materialLines(baseline, ops, QStringLiteral("dvimat op #%1 %2 %3 %4/%5 %6 %7\n"));
        // Rows that a test plants with counter 0 fall below baseline and stay out of the listing.
        rows = db->query(
            u"SELECT id, kodmat, kolm, summ, kodxr, kodmol, kodxr2, kodmol2, vidb, "
            u"sch, data, c_org FROM table_mater_zabal WHERE counter > ? ORDER BY "
            u"c_tab",
            {baseline});
        for (const auto& r : *rows) {
            // The multi-argument arg() fills the lowest markers left in one pass: %1 is the
            // operation, the eight texts take %2 to %9, and the last call takes %10 to %12.
            out +=
                QStringLiteral(
                    "zabal op #%1 %2 %3 %4 in %5/%6 out %7/%8 vidb %9 sch %10 %11 org %12\n")
                    .arg(ops.value(r[0].integer()))
                    .arg(r[1].text().trimmed(), r[2].quantity().toString(), r[3].money().toString(),
                         r[4].text().trimmed(), r[5].text().trimmed(), r[6].text().trimmed(),
                         r[7].text().trimmed(), r[8].text().trimmed())
                    .arg(r[9].text().trimmed(), r[10].date().toString("dd.MM.yyyy"), r[11].text());
        }
        // Not bound to baseline, because cards carry no document key: a card is listed once it has
        // a lease flag, a lease note or a disposal date. AND binds tighter than OR, so the two
        // date_out conditions belong together.
        rows = db->query(
            u"SELECT trim(m.kod), d.fl_arenda, d.km_arenda, d2.date_out FROM "
            u"materspr m JOIN materspr_dop d ON d.c_mat = m.c_tab JOIN materspr_dop2 "
            u"d2 ON d2.c_mat = m.c_tab WHERE d.fl_arenda OR trim(d.km_arenda) <> '' "
            u"OR d2.date_out IS NOT NULL AND d2.date_out <> '' ORDER BY m.kod");
        for (const auto& r : *rows) {
            QString note = r[2].text().trimmed();
            // A lease note may hold several lines; folding them keeps one card on one line of the
            // listing.
            note.replace("\r\n", " / ");
            out += QStringLiteral("item %1 fl_arenda %2 km_arenda [%3] date_out %4\n")
                       .arg(r[0].text(), r[1].logical() ? "1" : "0", note,
                            r[3].date().toString("dd.MM.yyyy"));
        }
        return out;
    }

    // Compares the whole listing, so a surplus row fails the test as much as a missing or changed
    // one.
    void golden(const char* name) {
        EXPECT_EQ(test::goldenDiff(QStringLiteral("materials/fixedasset_operations/%1.txt")
                                       .arg(QString::fromLatin1(name)),
                                   listing().toUtf8()),
                  "");
    }

    std::int64_t count(const char* table) {
        // A table name cannot be a bound parameter, so it goes into the text; the tests pass
        // literals.
        return db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table))->integer();
    }

    // Runs an operation answering Yes to its question and taking its success message.
    bool run(const char* code, const OperationScope& s, const char* question) {
        // The script has to exist before the operation starts, since the questions come up inside
        // run(). The expectations are in the order of the dialogs.
        test::ScriptedAnswers answers;
        answers.expect(QString::fromUtf8(question), ui::kAnswerYes);
        // Only the beginning of the message: the document's number follows it.
        answers.expect("Акт проведен в документе № ");
        AssetOperations ops(*session);
        const bool ran = ops.run(QString::fromLatin1(code), s);
        // Copied out because ops ends with this method; the tests read the number and date from
        // it.
        written = ops.written;
        return ran;
    }

    std::int64_t baseline = 0;
    std::optional<WrittenDocument> written;
};

// --- the menu ------------------------------------------------------------------------------

TEST(OperationsMenu, ListingsByYearLayoutAndDepreciationShown) {
    QString out;
    // The cases sit on both sides of the 2017/2018 change and then vary the two flags for 2018, so
    // a difference between sections of the golden file can be traced to one parameter.
    const std::vector<std::tuple<int, bool, bool>> cases = {
        {2017, false, false}, {2018, false, false}, {2018, true, false}, {2018, true, true}};
    for (const auto& [year, inventory, shown] : cases) {
        const auto rows = operationsMenu({year, inventory, shown, QStringLiteral("Март")});
        out += QStringLiteral("== %1 ob_var3_ved %2 %3: %4 rows\n")
                   .arg(year)
                   .arg(inventory ? "1" : "0", shown ? "shown" : "hidden")
                   .arg(rows.size());
        for (const MenuRow& r : rows) {
            // An empty code marks a separator: 135 dashes, no dialog and nothing to choose.
            if (r.code.isEmpty()) {
                EXPECT_EQ(r.caption, QString(135, '-'));
                EXPECT_FALSE(r.dialog);
                out += QStringLiteral("---\n");
                continue;
            }
            QString note = r.note;
            note.replace('\n', " // ");
            out += QStringLiteral("%1 [%2] dialog %3 note [%4]\n")
                       .arg(r.code, r.caption,
                            r.dialog ? QStringLiteral("%1 \"%2\"%3")
                                           .arg(r.dialog->variant)
                                           .arg(r.dialog->title, r.dialog->extra1 ? " extra" : "")
                                     : QStringLiteral("none"),
                            note);
        }
    }
    EXPECT_EQ(test::goldenDiff("materials/fixedasset_operations/menu.txt", out.toUtf8()), "");
}

TEST(OperationsMenu, ASeparatorConfirmsNothingAndADialogClosedWithEscReturnsNothing) {
    const auto rows = operationsMenu({2024, true, false, QStringLiteral("Март")});
    // The first row of this menu is a separator. Confirming it must leave the menu open and return
    // nothing.
    const controls::DopChoice separator = controls::confirmDopRow({rows[0].code, rows[0].caption});
    EXPECT_FALSE(separator.closes);
    EXPECT_TRUE(separator.m_return_value.isEmpty());
    // The action stands for the row's dialog, and false for leaving it with Esc. The menu closes
    // all the same, with an empty value, and that emptiness is how the caller learns that no
    // operation was chosen.
    controls::DopFunctionRow dialogRow{rows[1].code, rows[1].caption,
                                       [](int, int) { return shell::XValue(false); }};
    const controls::DopChoice esc = controls::confirmDopRow(dialogRow);
    EXPECT_TRUE(esc.closes);
    EXPECT_TRUE(esc.m_return_value.isEmpty());
    dialogRow.action = [](int, int) { return shell::XValue(true); };
    // Once the dialog is accepted, the same row returns its code.
    EXPECT_EQ(controls::confirmDopRow(dialogRow).m_return_value.text(), "2");
}

TEST(OperationsMenu, RecomputationAndTheRememberedRow) {
    for (const char* code : {"5", "9", "12", "13"}) {
        EXPECT_FALSE(recomputesAfter(code)) << code;
    }
    for (const char* code : {"2", "7", "8", "15", "16", "4", "3"}) {
        EXPECT_TRUE(recomputesAfter(code)) << code;
    }
    // Field values come padded from the table, and remember() trims them, so "01   " is kept as
    // "01" and can be compared with an unpadded row.
    QMap<QString, QString> current{{"kodxr", "01   "}, {"kodmol", ""}, {"kodmat", "A1  "}};
    const RememberedRow kept = remember([&](const QString& n) { return db::Value(current[n]); });
    EXPECT_EQ(kept.kodxr, "01");
    EXPECT_TRUE(kept.kodmol.isEmpty());
    QMap<QString, QString> other{{"kodxr", "01"}, {"kodmol", "002"}, {"kodmat", "A1"}};
    // The remembered person is empty, and the row with person 002 still matches: an empty part is
    // not compared.
    EXPECT_TRUE(kept.matches([&](const QString& n) { return db::Value(other[n]); }));
    other["kodmat"] = "A2";
    EXPECT_FALSE(kept.matches([&](const QString& n) { return db::Value(other[n]); }));
    // With nothing remembered no row matches. Otherwise the rule for empty parts would make a
    // blank memory fit the first row it met.
    EXPECT_FALSE(RememberedRow{}.matches([&](const QString& n) { return db::Value(other[n]); }));
}

TEST(AssetOperationRules, OperationCodesAndTheLowValueLimit) {
    struct Code {
        const char* account;
        const char* code;
        // Of the accounts listed, 111 61 is the one where the second argument matters: it gives
        // 352 by default and 310 with false.
        const char* lease;  // 111 6 keeps 310 in the lease
    };
    for (const Code& c : std::vector<Code>{{"101 34 000", "310", "310"},
                                           {"102 11 000", "320", "320"},
                                           {"108 54 000", "320", "320"},
                                           {"103 11 000", "330", "330"},
                                           {"108 55 000", "330", "330"},
                                           {"108 51 000", "310", "310"},
                                           {"111 61 000", "352", "310"},
                                           {"111 41 000", "310", "310"}}) {
        EXPECT_EQ(assetOperationCode(c.account), c.code) << c.account;
        EXPECT_EQ(assetOperationCode(c.account, false), c.lease) << c.account;
    }
    // The limit changes between these two years, from 3,000 to 10,000.
    EXPECT_EQ(lowerLimit(2017), Money::fromWhole(3000));
    EXPECT_EQ(lowerLimit(2018), Money::fromWhole(10000));
    struct Unit {
        double balance, quantity, limit;
        bool within;
    };
    // The limit applies to one unit, so 12,000 for two units is within 10,000 at 6,000 each. In
    // the case of three, 30,000.01 / 3 is 10,000.0033...; rounded to kopecks it would equal the
    // limit and wrongly pass, so the comparison must not round the quotient.
    for (const Unit& u : std::vector<Unit>{{10000, 1, 10000, true},
                                           {10000.01, 1, 10000, false},
                                           {12000, 2, 10000, true},
                                           {20000.01, 2, 10000, false},
                                           // A third of a kopeck above the limit per unit.
                                           {30000.01, 3, 10000, false},
                                           {3000, 1, 3000, true}}) {
        EXPECT_EQ(unitWithin(Money::fromDouble(u.balance), Quantity::fromDouble(u.quantity),
                             Money::fromDouble(u.limit)),
                  u.within)
            << u.balance << " / " << u.quantity;
    }
}

TEST_F(Operations, TheMenuOpensOnlyForTheCurrentOrganisationByPlaces) {
    test::ScriptedAnswers answers;
    // View 3 with the organisation's initial consolidation mode is the one combination here that
    // opens the menu.
    EXPECT_TRUE(menuOpens(session->oorg, ui::installedOne(), 3));
    // Other views: silently.
    for (int view : {1, 4, 6}) {
        EXPECT_FALSE(menuOpens(session->oorg, ui::installedOne(), view));
    }
    for (int mode : {2, 3}) {
        // The mode stays set on the session, so the next pass replaces it, and the message is
        // scripted afresh for each.
        session->oorg.SetConsolidate(mode);
        answers.expect(
            "Операции можно проводить только если отбор стоит по текущей "
            "Организации.\nПримечание: \"собираем по ...\"");
        EXPECT_FALSE(menuOpens(session->oorg, ui::installedOne(), 3));
    }
}

// --- the checks, the numbering and the write -----------------------------------------------

TEST_F(Operations, CommonChecksRefuseWithTheirTextsWritingNothing) {
    struct Case {
        // The name goes into the trace of a failure; state spoils one thing in a scope that would
        // otherwise pass.
        const char* name;
        std::function<void(OperationScope&)> state;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no budget kind", [](OperationScope& s) { s.vidb.clear(); },
         "Данную операцию можно проводить только по определенному виду бюджета !!!"},
        {"no account", [](OperationScope& s) { s.account.clear(); },
         "Данную операцию можно проводить только по определенному счету !!!"},
        {"total account", [](OperationScope& s) { s.account = "101 30 000"; },
         "По итоговому счету операцию проводить нельзя !!!"},
        {"closed working date",
         [this](OperationScope&) { set("date_close_period", "31.03.24", true); },
         "Дата 15.03.2024 находится в заблокированном периоде"},
    };
    // Five operations by four cases give twenty refusals. The closing date is set back before
    // each, because the last case closes March and would otherwise make the next operation fail
    // for the wrong reason.
    for (const char* code : {"2", "7", "8", "15", "16"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(code) + ": " + c.name);
            set("date_close_period", "31.12.23", true);
            OperationScope s = scope({asset("A1", 1, 5000, 5000, 0)});
            c.state(s);
            test::ScriptedAnswers answers;
            // No question is scripted: these checks come before the user is asked to confirm.
            answers.expect(QString::fromUtf8(c.message));
            EXPECT_FALSE(AssetOperations(*session).run(code, s));
        }
    }
    // One look at the end covers all the refusals, as a row left by any of them would still be
    // here.
    EXPECT_EQ(listing(), "");
}

TEST_F(Operations, PlaceGroupsByPlaceSubdivisionAndTheAnalyticsOfTheBand) {
    // Quantity and value are the same in all these rows, so grouping can depend on the place and
    // on koran alone.
    auto row = [](const char* kod, const char* place, const char* koran) {
        SourceRow r = asset(kod, 1, 100, 100, 0, place);
        r.koran = QString::fromUtf8(koran);
        return r;
    };
    OperationScope s = scope({row("A1", "02", "К2"), row("A2", "01", "К1"), row("B1", "02", "К1"),
                              row("C1", "09", "К1"), row("L1", "01", "К1")});
    // The predicate accepts all rows, so whatever is missing from the groups was dropped by
    // placeGroups itself. A group prints as place/subdivision/koran:items.
    const auto listed = [&](const OperationScope& sc) {
        QStringList out;
        for (const PlaceGroup& g :
             AssetOperations(*session).placeGroups(sc, [](const SourceRow&) { return true; })) {
            QStringList items;
            for (const SourceRow& r : g.items) {
                items << r.kodmat;
            }
            out << g.kodxr + "/" + g.podrazd + "/" + g.koran + ":" + items.join(",");
        }
        return out.join(" ");
    };
    // Another organisation's place is left out; the items keep the order of the rows.
    EXPECT_EQ(listed(s), "01/0701000001/:A2,L1 02/0701000001/:A1,B1");
    // Place 02 now splits in two, and the groups come sorted: К1 with B1 precedes К2 with A1,
    // although A1 is first among the rows. Without the flag the koran part of a group stays empty.
    s.filterOnKoran = true;
    EXPECT_EQ(listed(s), "01/0701000001/К1:A2,L1 02/0701000001/К1:B1 02/0701000001/К2:A1");
}

TEST_F(Operations, SourceRowsTheOperationCannotTakeRefuseWritingNothing) {
    set("set_par8_kodxr", "03", true);
    set("set_par8_kodmol", "003", true);
    set("set_par14_kodxr", "03", true);
    set("set_par14_kodmol", "003", true);
    // The settings above give the move and the lease a valid target, as a missing one would be
    // refused before the question and the rows would never be looked at.
    const char* none =
        "Нет помеченных ОС для данной операции !!!\n\nПометка производится \"Пробелом\"";
    struct Case {
        const char* code;
        std::vector<SourceRow> rows;
        const char* question;
        const char* message;
    };
    // Each row set fails in its own way: not marked, marked on place 09 of the other organisation,
    // empty, and one kopeck above the low-value limit.
    const std::vector<Case> cases = {
        {"2",
         {asset("A1", 1, 5000, 5000, 0, "01", "001", false)},
         "Действительно списать помеченные ОС ?",
         none},
        // Marked, but on another organisation's place.
        {"8",
         {asset("A1", 1, 5000, 5000, 0, "09", "001")},
         "Действительно переместить помеченные ОС ?",
         none},
        {"15", {}, "Действительно Передать помеченное ОС в Аренду ?", none},
        {"7",
         {asset("A1", 1, 10000.01, 10000.01, 0)},
         "Действительно списать все ОС стоимостью до 10 т.р. из выборки ?",
         "В текущей выборке нет ОС стоимостью до 10 т.р. !!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        test::ScriptedAnswers answers;
        // The question comes first here, so the source rows are examined after the user's Yes.
        answers.expect(QString::fromUtf8(c.question), ui::kAnswerYes);
        answers.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(AssetOperations(*session).run(c.code, scope(c.rows)));
    }
    // Before 2018 the limit is 3 000,00, and so say the texts.
    session->odate.SetCurDate(QDate(2017, 3, 15));
    // The year is kept apart from the working date, so both are changed together and both are put
    // back below.
    session->pub.m_year = 2017;
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно списать все ОС стоимостью до 3 т.р. из выборки ?",
                       ui::kAnswerYes);
        answers.expect("В текущей выборке нет ОС стоимостью до 3 т.р. !!!");
        // One kopeck above the earlier limit, the counterpart of 10,000.01 in the table above.
        EXPECT_FALSE(
            AssetOperations(*session).run("7", scope({asset("A1", 1, 3000.01, 3000.01, 0)})));
    }
    session->odate.SetCurDate(QDate(2024, 3, 15));
    session->pub.m_year = 2024;
    // A No to the question stops before the rows are looked at.
    {
        test::ScriptedAnswers answers;
        // No second message is scripted, so nothing may be shown after the No.
        answers.expect("Действительно переместить помеченные ОС ?", ui::kAnswerNo);
        EXPECT_FALSE(AssetOperations(*session).run("8", scope({asset("A1", 1, 5000, 5000, 0)})));
    }
    // A place without a subdivision among the marked places: nothing for any place.
    ASSERT_TRUE(db->exec(u"UPDATE mestxr SET podrazd = '' WHERE kod = '02'"));
    {
        test::ScriptedAnswers answers;
        // A1's place 01 has its subdivision, yet A1 is not moved either: one unusable place stops
        // the whole run instead of leaving half of the marked items behind.
        answers.expect("Действительно переместить помеченные ОС ?", ui::kAnswerYes);
        answers.expect("не привязано подразделение");
        EXPECT_FALSE(AssetOperations(*session).run(
            "8",
            scope({asset("A1", 1, 5000, 5000, 0, "01"), asset("A2", 1, 5000, 5000, 0, "02")})));
    }
    EXPECT_EQ(listing(), "");
}

TEST_F(Operations, SettingsRefuseWithTheWarningCaption) {
    struct Case {
        const char* code;
        // Settings applied on top of the reset made in the loop, given as key and value.
        std::vector<std::pair<const char*, const char*>> settings;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"2", {{"set_par2_chkzab", "1"}, {"set_par2_schzab", ""}}, "Выберите счет Забаланса !!!"},
        {"2",
         {{"set_par2_chkzab", "1"}, {"set_par2_schzab", ""}, {"set_par2_var_prov", "2"}},
         "Выберите счет Забаланса !!!"},
        {"7", {{"set_par7_chkzab", "1"}, {"set_par7_schzab", ""}}, "Выберите счет Забаланса !!!"},
        // Typed short or wrong in the dialog, or an account that is not an off-balance one:
        // no account to put the items on.
        {"2", {{"set_par2_chkzab", "1"}, {"set_par2_schzab", "02"}}, "Выберите счет Забаланса !!!"},
        {"2",
         {{"set_par2_chkzab", "1"}, {"set_par2_schzab", "021 9"}},
         "Выберите счет Забаланса !!!"},
        {"7",
         {{"set_par7_chkzab", "1"}, {"set_par7_schzab", "401 20 271"}},
         "Выберите счет Забаланса !!!"},
        {"7",
         {{"set_par7_chkzab", "1"}, {"set_par7_schzab", "999"}},
         "Выберите счет Забаланса !!!"},
        {"7",
         {{"set_par7_chkzab", "1"}, {"set_par7_schzab", "021"}, {"set_par7_chkmol", "0"}},
         "Выберите МОЛ при передаче на Забаланс !!!"},
        {"8", {}, "Выберите МОЛ, на которого переносим ОС !!!"},
        {"15", {}, "Выберите МОЛ, на которого переносим ОС !!!"},
        {"16", {}, "Выберите МОЛ, на которого переносим ОС !!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The flags keep their values from case to case, so they return to a known state first:
        // both off-balance switches off, and posting variant 1.
        for (const char* key : {"set_par2_chkzab", "set_par7_chkzab", "set_par2_var_prov"}) {
            set(key, key == std::string("set_par2_var_prov") ? "1" : "0");
        }
        // Must follow the reset, since a case may set one of the same keys.
        for (const auto& [k, v] : c.settings) {
            set(k, v);
        }
        test::ScriptedAnswers answers;
        // Settings are checked before the question, hence no Yes is scripted here.
        answers.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(AssetOperations(*session).run(c.code, scope({asset("A1", 1, 5000, 5000, 0)})));
        // The caption begins with a space, and the comparison is exact.
        EXPECT_EQ(answers.shown().back().caption, " Предупреждение");
    }
    // The lease goes onto a lease account alone.
    set("set_par14_kodxr", "03", true);
    set("set_par14_kodmol", "003", true);
    // The target person is set first, so the account is what is left to refuse. Off-balance
    // account 021 is refused for a lease, although the low-value write-off gets past its account
    // check with it; "02" is an incomplete number.
    for (const char* account : {"021", "02"}) {
        SCOPED_TRACE(account);
        set("set_par14_schzab", account);
        test::ScriptedAnswers answers;
        answers.expect("Выберите счет Забаланса !!!");
        EXPECT_FALSE(AssetOperations(*session).run("15", scope({asset("A1", 1, 5000, 5000, 0)})));
    }
    EXPECT_EQ(listing(), "");
}

// A place or person the organisation does not have, kept by the settings or typed wrong in
// the dialog, is refused as none: the items would stand where no one can find them.
TEST_F(Operations, ATargetTheOrganisationDoesNotHaveIsRefusedAsNone) {
    struct Case {
        const char* code;
        // The place and person keys of an operation differ by this prefix alone; the loop appends
        // kodxr and kodmol to it.
        const char* prefix;
        const char* place;
        const char* person;
        const char* message;
    };
    set("set_par7_chkzab", "1");
    set("set_par7_schzab", "021");
    set("set_par7_chkmol", "0");
    const char* toPerson = "Выберите МОЛ, на которого переносим ОС !!!";
    // Either half may be wrong: an unknown place with a real person, or a real place with person
    // 777. The return, 16, uses the lease's settings. The low-value write-off checks its target
    // because the off-balance account is switched on above.
    for (const Case& c : std::vector<Case>{
             {"8", "set_par8_", "99", "001", toPerson},
             {"8", "set_par8_", "03", "777", toPerson},
             // Another organisation's place.
             {"8", "set_par8_", "09", "001", toPerson},
             {"15", "set_par14_", "03", "777", toPerson},
             {"16", "set_par14_", "99", "003", toPerson},
             {"7", "set_par7_", "01", "777", "Выберите МОЛ при передаче на Забаланс !!!"}}) {
        SCOPED_TRACE(std::string(c.code) + " " + c.place + "/" + c.person);
        set((std::string(c.prefix) + "kodxr").c_str(), c.place, true);
        set((std::string(c.prefix) + "kodmol").c_str(), c.person, true);
        test::ScriptedAnswers answers;
        answers.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(AssetOperations(*session).run(c.code, scope({asset("A1", 1, 5000, 5000, 0)})));
        // Shows that the refusal was in fact displayed, and the operation did not just return
        // false in silence.
        EXPECT_TRUE(answers.finished()) << answers.pending().join("; ").toStdString();
    }
    EXPECT_EQ(listing(), "");
}

TEST_F(Operations, NumbersAreTheGreatestOfTheKindInTheYearPlusOne) {
    // With no document of the kind in the year, numbering starts at 1.
    EXPECT_EQ(GeneratedRun::nextNumber(*db, 1, 2024, "43"), "1");
    const auto doc = [&](const char* kind, const char* number, const QDate& on, int org) {
        ASSERT_TRUE(db->insert(
            u"documents", {{"c_org", org}, {"koddok", kind}, {"numdok", number}, {"datdok", on}}));
    };
    // Only the leading digits count, so "12а" is 12. Compared as text, "7" would be the greater
    // and the next number would come out as 8.
    doc("43", "12а", QDate(2024, 2, 1), 1);
    doc("43", "7", QDate(2024, 3, 1), 1);
    // Not counted: another kind, another year, another organisation, no leading digits.
    doc("41", "40", QDate(2024, 3, 1), 1);
    doc("43", "99", QDate(2023, 12, 31), 1);
    doc("43", "50", QDate(2024, 3, 1), 2);
    doc("43", "б/н", QDate(2024, 3, 1), 1);
    // 12 + 1. Any of the four documents above that was counted by mistake would give another
    // number: 41, 100 or 51, or a failure on the one without digits.
    EXPECT_EQ(GeneratedRun::nextNumber(*db, 1, 2024, "43"), "13");
}

TEST_F(Operations, ARunOfDocumentsIsNumberedInsideItsTransactionAndWrittenWhole) {
    // Makes a document with one complete operation, which passes the checks of a run. An empty
    // number asks the run to assign one; any other text is kept as it is.
    const auto document = [&](const char* number) {
        GeneratedDocument d;
        d.koddok = QStringLiteral("43");
        d.date = QDate(2024, 3, 15);
        d.soder = QStringLiteral("Акт");
        d.fixedNumber = QString::fromUtf8(number);
        documents::OperationValue o;
        o.row.op.schd = QStringLiteral("401 20 271");
        o.row.op.schk = QStringLiteral("101 34 410");
        o.row.op.kspad = o.row.op.kspak = QStringLiteral("00");
        o.row.op.sumop = Money::fromWhole(10);
        o.row.op.vidb = QStringLiteral("2");
        o.row.op.stat = QStringLiteral("310");
        o.row.op.podrazd = kSubdivision;
        o.row.op.razdel = QStringLiteral("0701");
        o.row.op.cstat = QStringLiteral("0110000000");
        o.row.op.vrash = QStringLiteral("244");
        d.operations.push_back(o);
        return d;
    };
    // In the order written, so the text shows both the numbers and their sequence.
    const auto numbers = [&] {
        QStringList out;
        auto rows = db->query(u"SELECT numdok FROM documents WHERE counter > ? ORDER BY counter",
                              {baseline});
        for (const auto& r : *rows) {
            out << r[0].text();
        }
        return out.join(",");
    };
    {
        // The second document fails: the first goes with it, with the run's own message.
        test::ScriptedAnswers answers;
        answers.expect("Пара документов не записана.");
        GeneratedRun run(*session);
        run.failureMessage = QStringLiteral("Пара документов не записана.");
        GeneratedDocument broken = document("");
        // The document's own rows are added by this callback, after its operations have keys.
        // Returning false makes the second document fail when the first is already written inside
        // the transaction.
        broken.rows = [](db::Database&, std::int64_t, const std::vector<std::int64_t>&) {
            return false;
        };
        EXPECT_FALSE(run.write({document(""), broken}));
    }
    // Neither document remains, and no number is used up: the next run begins at 1 again.
    EXPECT_EQ(numbers(), "");
    test::ScriptedAnswers answers;
    GeneratedRun run(*session);
    // The second document can be numbered 2 only if its number is looked up after the first was
    // inserted, within the same transaction.
    const auto written = run.write({document(""), document(""), document("01 (ОС)")});
    ASSERT_TRUE(written);
    ASSERT_EQ(written->size(), 3u);
    EXPECT_EQ(numbers(), "1,2,01 (ОС)");
    // A fixed number may repeat in a month.
    EXPECT_TRUE(run.write({document("01 (ОС)")}));
    // The fixed number is not checked for uniqueness, and it stands twice.
    EXPECT_EQ(numbers(), "1,2,01 (ОС),01 (ОС)");
}

TEST_F(Operations, FailuresOfTheWriteLeaveNoRowAndNoLogEntry) {
    set("set_par2_schk", "401 20 271");
    // Counted beforehand, as the fixture may have logged entries of its own.
    const std::int64_t logs = count("log_documents");
    // One item at each of three places gives three place groups, so a failure at the last has two
    // finished ones to undo.
    const std::vector<SourceRow> three = {asset("A1", 1, 5000, 4000, 1000, "01"),
                                          asset("A2", 1, 6000, 5000, 1000, "02"),
                                          asset("B1", 1, 7000, 6000, 1000, "03")};
    // The run written, then broken before its commit.
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно списать помеченные ОС ?", ui::kAnswerYes);
        answers.expect("Запись не произведена, повторите попытку еще раз.");
        AssetOperations ops(*session);
        // Runs when the rows are written but not yet committed; false has to roll all of them
        // back.
        ops.beforeCommit = [] { return false; };
        EXPECT_FALSE(ops.run("2", scope(three)));
    }
    // A fault while the third place group's rows are written.
    set("set_par2_chkzab", "1");
    // The trigger fires for place 03, the last of the groups, and needs the off-balance switch
    // above, as otherwise nothing is inserted into this table. A temporary trigger lives in this
    // connection alone.
    ASSERT_TRUE(
        db->exec(u"CREATE TEMP TRIGGER fault BEFORE INSERT ON table_mater_zabal WHEN "
                 u"trim(NEW.kodxr) = '03' BEGIN SELECT RAISE(ABORT, 'fault'); END"));
    {
        test::ScriptedAnswers answers;
        answers.onUnexpected = [](const QString&) {};  // the database's handler tells the fault
        answers.expect("Действительно списать помеченные ОС ?", ui::kAnswerYes);
        EXPECT_FALSE(AssetOperations(*session).run("2", scope(three)));
    }
    // Dropped before the ledger is examined, so the check sees an ordinary database.
    ASSERT_TRUE(db->exec(u"DROP TRIGGER fault"));
    EXPECT_EQ(listing(), "");
    // The log entries belong to the same transaction and must disappear with the documents they
    // describe.
    EXPECT_EQ(count("log_documents"), logs);
}

TEST_F(Operations, RefusalsOfTheCheckedRunWriteNothing) {
    // A pair missing from the correspondences.
    ASSERT_TRUE(
        db->exec(u"DELETE FROM korschb WHERE fl_year = 2024 AND schd = '401 20 242' AND "
                 u"schk = '101 34 410'"));
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно списать помеченные ОС ?", ui::kAnswerYes);
        answers.expect("корреспонденц");
        // The refusal comes after the Yes, because the correspondences can be checked only on the
        // operations that were built from the rows.
        EXPECT_FALSE(AssetOperations(*session).run("2", scope({asset("A1", 1, 5000, 5000, 0)})));
    }
    // A kind the login may not edit.
    set("set_par2_schk", "401 20 271");
    // The write-off now uses 401 20 271, whose pair is still in place, so the missing pair cannot
    // be the cause and the login's rights decide.
    session->pub.m_kodlogin = 5;
    ASSERT_TRUE(db->exec(u"INSERT INTO table_logins (kod, Field1) VALUES (5, '41,90')"));
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно списать помеченные ОС ?", ui::kAnswerYes);
        answers.expect("Не хватает прав на редактирование данного типа документа !");
        EXPECT_FALSE(AssetOperations(*session).run("2", scope({asset("A1", 1, 5000, 5000, 0)})));
    }
    // Back to the first login, or the next block would fail on rights and not on the date.
    session->pub.m_kodlogin = 1;
    // The low-value write-off dated in February, which is closed, while the working date in
    // March is open.
    set("date_close_period", "29.02.24", true);
    {
        OperationScope s = scope({asset("A1", 1, 5000, 5000, 0)});
        // The low-value write-off is dated by the end of the period and not by the working date:
        // one day before 29 February, the 28th. The common check passes for March, so this later
        // check of the document's own date is the one that refuses.
        s.upper = QDate(2024, 2, 29);
        test::ScriptedAnswers answers;
        answers.expect("Действительно списать все ОС стоимостью до 10 т.р. из выборки ?",
                       ui::kAnswerYes);
        answers.expect("Дата 28.02.2024 находится в заблокированном периоде");
        EXPECT_FALSE(AssetOperations(*session).run("7", s));
    }
    EXPECT_EQ(listing(), "");
}

// --- what the operations write -------------------------------------------------------------

TEST_F(Operations, WriteOffOfFiftyThousandWithTwentyThousandDepreciation) {
    set("set_par2_schk", "401 20 271");
    set("set_par2_chkzab", "1");
    set("save_date_out_in_obor", "1");
    // The baseline for the log: one document written must add exactly one entry.
    const std::int64_t logs = count("log_documents");
    // A value of 50,000 made up of 30,000 residual and 20,000 depreciation, so both the expense
    // posting and the one that clears the depreciation have an amount.
    EXPECT_TRUE(run("2", scope({asset("A1", 1, 50000, 30000, 20000)}),
                    "Действительно списать помеченные ОС ?"));
    ASSERT_TRUE(written);
    // The year has no earlier document of this kind.
    EXPECT_EQ(written->numdok, "1");
    // The log has the written document.
    EXPECT_EQ(count("log_documents"), logs + 1);
    golden("write_off");
}

// Ctrl+A marks every item row of the selection, also those of assets written off or passed on
// within the period, which hold nothing at its end. They are not written off, moved or leased
// again: a second act would give such an asset a new disposal date, or a lease flag and a lease
// row of nothing.
TEST_F(Operations, RowsThatHoldNothingAtTheEndAreLeftOut) {
    // A2 was disposed of in February. The date differs from the working date, so an overwrite by
    // the run in March would be visible.
    ASSERT_TRUE(db->exec(
        u"UPDATE materspr_dop2 SET date_out = '2024-02-10' WHERE c_mat IN (SELECT c_tab FROM "
        u"materspr WHERE kod = 'A2')"));
    const auto dateOut = [&](const char* kod) {
        return db
            ->scalar(
                u"SELECT d2.date_out FROM materspr m JOIN materspr_dop2 d2 ON d2.c_mat = "
                u"m.c_tab WHERE m.kod = ?",
                {kod})
            ->date();
    };
    // Counts lines since the fixture, over all runs of this test, so an item that was skipped
    // stays at zero.
    const auto linesOf = [&](const char* kod) {
        return db
            ->scalar(u"SELECT count(*) FROM dvimat WHERE counter > ? AND trim(kodmat) = ?",
                     {baseline, kod})
            ->integer();
    };
    set("set_par2_schk", "401 20 271");
    set("save_date_out_in_obor", "1");
    // A1 is there so that the run has something to write; with A2 alone it would be refused, as
    // the loop below shows.
    EXPECT_TRUE(run("2", scope({asset("A1", 1, 5000, 5000, 0), asset("A2", 0, 0, 0, 0)}),
                    "Действительно списать помеченные ОС ?"));
    // A1 gets the working date as its disposal date and A2 keeps its own.
    EXPECT_EQ(dateOut("A1"), QDate(2024, 3, 15));
    EXPECT_EQ(dateOut("A2"), QDate(2024, 2, 10));
    EXPECT_EQ(linesOf("A2"), 0);
    // Still held: a fully depreciated asset, and a value without a count.
    EXPECT_TRUE(run("2", scope({asset("B1", 1, 8000, 0, 8000), asset("C1", 0, 300, 300, 0)}),
                    "Действительно списать помеченные ОС ?"));
    EXPECT_EQ(linesOf("B1"), 3);
    EXPECT_EQ(linesOf("C1"), 1);

    set("set_par8_kodxr", "03", true);
    set("set_par8_kodmol", "003", true);
    set("set_par14_kodxr", "03", true);
    set("set_par14_kodmol", "003", true);
    // Taken after the two write-offs, so the comparison below concerns the move and the lease
    // alone.
    const std::int64_t documents = count("documents");
    for (const auto& [code, question] : std::vector<std::pair<const char*, const char*>>{
             {"8", "Действительно переместить помеченные ОС ?"},
             {"15", "Действительно Передать помеченное ОС в Аренду ?"}}) {
        SCOPED_TRACE(code);
        test::ScriptedAnswers answers;
        answers.expect(QString::fromUtf8(question), ui::kAnswerYes);
        answers.expect("Нет помеченных ОС для данной операции !!!");
        // A2 is marked and stands on one of our places, so its emptiness is the sole reason for
        // the refusal.
        EXPECT_FALSE(AssetOperations(*session).run(code, scope({asset("A2", 0, 0, 0, 0)})));
    }
    EXPECT_EQ(count("documents"), documents);
    // A lease that was refused must not have flagged the card first.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM materspr_dop WHERE fl_arenda")->integer(), 0);
}

TEST_F(Operations, TransferOn241IsOfKind41AtBalanceValue) {
    set("set_par2_schk", "401 20 241");
    set("set_par2_var_prov", "2");
    set("set_par2_chkzab", "1");  // no off-balance row in a transfer
    // Two places make two groups, whose operations both lack the transfer's expense kind.
    const OperationScope s =
        scope({asset("A1", 1, 50000, 30000, 20000, "01"), asset("A2", 1, 4000, 4000, 0, "02")});
    // Without the transfer's expense kind both places' operations warn alike: asked once.
    {
        test::ScriptedAnswers answers;
        answers.expect("Действительно передать помеченные ОС ?", ui::kAnswerYes);
        // The No abandons the run. Were the warning raised per place, a second one would come
        // unscripted.
        answers.expect("при безвозмездной передаче - КВР передачи должен быть заполнен !!!",
                       ui::kAnswerNo);
        EXPECT_FALSE(AssetOperations(*session).run("2", s));
    }
    EXPECT_EQ(listing(), "");
    // A comma-separated list of the kinds allowed for the pair. The first is taken below, which
    // would be blank for an empty list, hence the fatal check.
    const QString kinds = session->oerror.Get_KVR_Peredacha("401 20 241", "101 34 410");
    ASSERT_FALSE(kinds.isEmpty());
    set("set_par2_kvr_per", kinds.section(',', 0, 0).trimmed(), true);
    // With the kind filled in the warning no longer appears: run() scripts the question and the
    // success message only.
    EXPECT_TRUE(run("2", s, "Действительно передать помеченные ОС ?"));
    golden("transfer_241");
}

TEST_F(Operations, TransferThroughTheSettlementAccountWithItsAnalyticAndIncomeCode) {
    // The setting holds the account as 304 06 000, while the postings carry 830 on the debit side
    // and 730 on the credit side, so these are the pairs the correspondences must have.
    for (const auto& [d, k] : std::vector<std::pair<const char*, const char*>>{
             {"304 06 830", "101 34 410"}, {"104 34 411", "304 06 730"}}) {
        ASSERT_TRUE(test::ensurePair(*db, 2024, d, k));
    }
    set("set_par2_schk", "304 06 000");
    set("set_par2_var_prov", "2");
    set("set_par2_schan", "0001", true);
    set("set_par2_doh_ena", "1");
    EXPECT_TRUE(run("2", scope({asset("A1", 1, 50000, 30000, 20000)}),
                    "Действительно передать помеченные ОС ?"));
    // The golden file holds the analytic and the income code too, which the listing prints with
    // the operations.
    golden("transfer_settlement");
}

TEST_F(Operations, FullyDepreciatedAndUndepreciatedPlaceGroups) {
    set("set_par2_schk", "401 20 271");
    // The two ends of the range: B1 has 8,000 of depreciation and no residual, C1 has 5,000 of
    // residual and no depreciation. Each group therefore has an amount of nil for one of the two
    // postings.
    EXPECT_TRUE(run("2",
                    scope({asset("B1", 1, 8000, 0, 8000, "01"), asset("C1", 1, 5000, 5000, 0, "02"),
                           // Not marked: stays.
                           asset("A2", 1, 5000, 5000, 0, "02", "001", false)}),
                    "Действительно списать помеченные ОС ?"));
    golden("fully_depreciated");
}

TEST_F(Operations, LowValueWriteOffInDecember) {
    ASSERT_TRUE(
        db->exec(u"UPDATE materspr_dop SET bib_fond = 1 WHERE c_mat IN (SELECT c_tab "
                 u"FROM materspr WHERE kod = 'L4')"));
    // L3 is worth 12,000 in all, above the limit, yet 6,000 a unit is below it. L1 is unmarked
    // while set_par7_chksel is not set by this test; the February test repeats an unmarked L1 with
    // the setting on.
    OperationScope s = scope({
        asset("L1", 1, 10000, 10000, 0, "01", "001", false),  // exactly the limit
        asset("L2", 1, 10000.01, 10000.01, 0),                // a kopeck above
        asset("L3", 2, 12000, 12000, 0, "02"),                // two units of 6 000,00
        asset("L4", 1, 500, 500, 0),                          // library fund
        asset("L5", 0, 0, 0, 0),                              // nothing left
    });
    // By value this row would be within the limit, 100 / 10 = 10 a unit, so gr3 is what tells it
    // from an item.
    SourceRow total = asset("", 10, 100, 100, 0);
    total.gr3 = 0;
    s.rows.push_back(total);
    s.upper = QDate(2024, 12, 31);
    // The working date is the last day of the year as well, so the date expected below cannot have
    // come from it.
    session->odate.SetCurDate(QDate(2024, 12, 31));
    EXPECT_TRUE(run("7", s, "Действительно списать все ОС стоимостью до 10 т.р. из выборки ?"));
    // One day before the end of the period: 31 December gives the 30th.
    EXPECT_EQ(written->date, QDate(2024, 12, 30));
    golden("low_value_december");
}

TEST_F(Operations, LowValueWriteOffOfMarkedRowsInALeapFebruary) {
    // L4 is the marked row in this test, and it belongs to the library fund.
    ASSERT_TRUE(
        db->exec(u"UPDATE materspr_dop SET bib_fond = 1 WHERE c_mat IN (SELECT c_tab "
                 u"FROM materspr WHERE kod = 'L4')"));
    set("set_par7_chksel", "1");
    set("set_par7_chkzab", "1");
    set("set_par7_chkmol", "0");
    set("set_par7_kodxr", "03", true);
    set("set_par7_kodmol", "003", true);
    // Both rows are within the limit, 9,000 and 500, so the value does not separate them and the
    // mark does. They also stand at different places and with different persons, neither of them
    // the target 03/003.
    OperationScope s = scope({asset("L1", 1, 9000, 4000, 5000, "01", "001", false),
                              asset("L4", 1, 500, 500, 0, "02", "002")});
    s.upper = QDate(2024, 2, 29);
    EXPECT_TRUE(run("7", s, "Действительно списать все ОС стоимостью до 10 т.р. из выборки ?"));
    // 29 - 1 = 28 in a leap year. The working date is still 15 March, which shows that the
    // document follows the period.
    EXPECT_EQ(written->date, QDate(2024, 2, 28));
    golden("low_value_february");
}

TEST_F(Operations, LowValueWriteOffOntoA106AccountArrivesAtTheItemsPlace) {
    // The debit account for this run is 106 31 310 instead of an expense account, so the checked
    // run needs this pair; the second clears the 5,000 of depreciation.
    ASSERT_TRUE(test::ensurePair(*db, 2024, "106 31 310", "101 34 410"));
    ASSERT_TRUE(test::ensurePair(*db, 2024, "104 34 411", "101 34 410"));
    set("set_par7_schkor", "106 31 310");
    // The item stands at 02 with person 002, not the defaults of asset(), so the listing shows
    // whether the debit side took its place and person from the item.
    EXPECT_TRUE(run("7", scope({asset("L1", 1, 9000, 4000, 5000, "02", "002")}),
                    "Действительно списать все ОС стоимостью до 10 т.р. из выборки ?"));
    golden("low_value_onto_106");
}

TEST_F(Operations, InternalMoveOverTwoPlacesAndOnA106Account) {
    set("set_par8_kodxr", "03", true);
    set("set_par8_kodmol", "003", true);
    // A1 brings depreciation along and A2 has two units and another person, so the lines must keep
    // depreciation, quantity and the giving person apart for each item.
    EXPECT_TRUE(run(
        "8",
        scope({asset("A1", 1, 5000, 4000, 1000, "01"), asset("A2", 2, 6000, 6000, 0, "02", "002")}),
        "Действительно переместить помеченные ОС ?"));
    EXPECT_TRUE(run("8", scope({asset("B1", 1, 700, 700, 0)}, "106 31 000"),
                    "Действительно переместить помеченные ОС ?"));
    // Numbering continues from the first run, 1 + 1 = 2, although that run moved items from two
    // places.
    EXPECT_EQ(written->numdok, "2");
    golden("internal_move");
}

TEST_F(Operations, LeaseOfTwoAssetsAndTheirReturn) {
    set("set_par14_kodxr", "03", true);
    set("set_par14_kodmol", "003", true);
    // L1 already has a note, padded with spaces, while L2 has none, so the golden file covers both
    // adding to a note and starting one.
    ASSERT_TRUE(
        db->exec(u"UPDATE materspr_dop SET km_arenda = '  старая запись  ' WHERE c_mat IN "
                 u"(SELECT c_tab FROM materspr WHERE kod = 'L1')"));
    EXPECT_TRUE(run("15",
                    scope({asset("L1", 1, 50000, 30000, 20000), asset("L2", 1, 7000, 7000, 0)}),
                    "Действительно Передать помеченное ОС в Аренду ?"));
    // The return needs no off-balance account; L1 comes back from the lease place.
    set("set_par14_schzab", "");
    set("set_par14_kodxr", "01", true);
    set("set_par14_kodmol", "001", true);
    // The return is dated five days after the lease, so their rows can be told apart by date and
    // the lease lies before the return.
    session->odate.SetCurDate(QDate(2024, 3, 20));
    // The row has the place and person that the lease moved L1 to, 03/003. L2 is not in the scope
    // and stays leased.
    EXPECT_TRUE(run("16", scope({asset("L1", 1, 50000, 30000, 20000, "03", "003")}),
                    "Действительно Вернуть помеченное арендованное ОС ?"));
    golden("lease_and_return");
}

TEST_F(Operations, ReturnCountsOnlyLeaseRowsUpToItsDateAndNetsEarlierPairs) {
    set("set_par14_kodxr", "01", true);
    set("set_par14_kodmol", "001", true);
    // Plants an off-balance row with counter 0, below baseline, so the listing shows what the
    // return writes and not these seeds. An arrival fills the first place and person, a departure
    // the second pair.
    const auto zabal = [&](const char* kod, const char* sch, double kolm, double summ,
                           const char* in, const char* out, const QDate& on) {
        ASSERT_TRUE(db->insert(u"table_mater_zabal", {{"counter", 0},
                                                      {"kodmat", kod},
                                                      {"kolm", kolm},
                                                      {"summ", summ},
                                                      {"kodxr", in},
                                                      {"kodmol", in[0] ? "003" : ""},
                                                      {"kodxr2", out},
                                                      {"kodmol2", out[0] ? "003" : ""},
                                                      {"vidb", "2"},
                                                      {"sch", sch},
                                                      {"data", on},
                                                      {"c_org", 1}}));
    };
    // L5: leased after the return's date. L6: leased and returned on 025, leased again on 026;
    // an off-balance row of another account is not a lease.
    zabal("L5", "025", 1, 900, "03", "", QDate(2024, 3, 20));
    // For L6 the pair on 025 cancels out, 1 - 1 = 0, and the row on 026 leaves one unit leased at
    // place 02. That is what remains to be returned on 15 March; L5's row is dated the 20th and
    // lies after it.
    zabal("L6", "025", 1, 800, "03", "", QDate(2024, 1, 10));
    zabal("L6", "025", 1, 800, "", "03", QDate(2024, 2, 10));
    zabal("L6", "026", 1, 800, "02", "", QDate(2024, 3, 1));
    zabal("L6", "021", 1, 800, "01", "", QDate(2024, 3, 1));
    // Both items go in one run, so L5 without a countable lease row must not prevent L6 from being
    // returned.
    EXPECT_TRUE(run(
        "16",
        scope({asset("L5", 1, 900, 900, 0, "03", "003"), asset("L6", 1, 800, 800, 0, "02", "003")}),
        "Действительно Вернуть помеченное арендованное ОС ?"));
    golden("return_dated_rows");
}

// A write-off and a lease, stopped at any row they write (documents, postings, lines, the
// cards): nothing is kept, and the operation then goes through.
TEST_F(Operations, AWriteOffOrLeaseStoppedAtAnyWriteLeavesNothing) {
    set("set_par2_schk", "401 20 271");
    set("set_par2_chkzab", "1");
    set("save_date_out_in_obor", "1");
    set("set_par14_kodxr", "03", true);
    set("set_par14_kodmol", "003", true);
    // One script serves all the attempts; the preparing callback adds the question again before
    // each.
    test::ScriptedAnswers answers;
    bool finished = false;
    struct Op {
        const char* code;
        const char* question;
    };
    // The operations run in this order on one database. The lease can still take A1 after its
    // write-off because the scope is built by hand and not read from the ledger.
    for (const Op& o : {Op{"2", "Действительно списать помеченные ОС ?"},
                        Op{"15", "Действительно Передать помеченное ОС в Аренду ?"}}) {
        auto faults = test::stopAtEachWrite(
            *db, answers, [&] { answers.expect(QString::fromUtf8(o.question), ui::kAnswerYes); },
            [&] {
                // A new object for each attempt, so nothing carries over from the one that was
                // stopped.
                AssetOperations ops(*session);
                return ops.run(
                    QString::fromLatin1(o.code),
                    scope({asset("A1", 1, 50000, 30000, 20000), asset("L2", 1, 7000, 7000, 0)}));
            },
            &finished, test::kLogTables + QStringList{"admin"});
        // True means the attempts ended with one that went through. Without this check, an
        // operation that kept failing for another reason would look as if it left nothing behind.
        EXPECT_TRUE(finished) << o.code;
        EXPECT_TRUE(faults.empty()) << o.code << test::describeRuns(faults);
    }
}

}  // namespace
}  // namespace vorn::materials::fixedassets
