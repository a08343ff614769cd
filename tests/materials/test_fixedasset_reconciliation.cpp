// The fixed-asset statement set against the general ledger: the ledger side (the asset and
// depreciation accounts paired, what does not count, the balance date of another month), the
// sheets of both forms, the workbooks with their named sheets, and the plan of the ledger's
// statements.

#include "fixedasset_forms_fixture.h"
#include "materials/fixedassets/printforms/ledger_reconciliation.h"
#include "platform/xlsx/workbook.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFile>

namespace vorn::materials::fixedassets {
namespace {

// Builds a small database of two assets held at two places and checks three results drawn from it:
// balances computed from ledger rows, the tables that set them beside the statement, and the
// finished workbooks. Tests write ledger rows through stored() and posting(), which both tag them
// with adm_. The ledger balances need just those rows and a scope, while the sheets and workbooks
// also need compute() to have run first. scope() and preparation() have to name the same
// organisation and kinds, because the sheets match the two sides by kind, label and account.
class Reconciliation : public test::FixedAssetFormsDatabase {
protected:
    void SetUp() override {
        FixedAssetFormsDatabase::SetUp();
        // Read before any test body runs, since stored(), posting() and label() all use it. Ledger
        // rows and expected labels share this three-character prefix, so a mismatch would split
        // one account into two lines.
        adm_ = session->oorg.Get_statadm(1, QStringLiteral("1")).left(3);
        const auto a = place(1, "01", "Склад А");
        person(a, "001", "Иванов");
        // Склад Б belongs to a subdivision of its own target article.
        const auto b = place(1, "02", "Склад Б");
        person(b, "003", "Сидоров");
        ASSERT_TRUE(db->exec(u"UPDATE mestxr SET podrazd = '0701' WHERE c_tab = ?", {b}));
        // These codes join into the middle part of the label: 0701, 0000000001 and 244 give
        // 07010000000001244, which the sheet test expects for the second asset. The cstat here has
        // ten characters, the cstatSize set in scope().
        ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", 1},
                                             {"fl_year", 2024},
                                             {"kod", "0701"},
                                             {"cstat", "0000000001"},
                                             {"vrash", "244"}}));
        // The statement shows cost and depreciation, the latter being cost less the stored
        // residual: 500 - 400 = 100 for this item and 300 - 300 = 0 for the next.
        item({.kod = "101340000001", .sch = "101 34", .immat = "Станок", .cena = 500});
        balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 400});
        item({.kod = "101360000002", .sch = "101 36", .immat = "Стол", .cena = 300});
        balance({.kodmat = "101360000002",
                 .sch = "101 36 000",
                 .kolm = 1,
                 .summ = 300,
                 .kodxr = "02",
                 .kodmol = "003"});
    }
    // A stored balance of the ledger on a day, with the organisation's empty codes.
    void stored(const QDate& on, const char* sch, double sumd, double sumk,
                const char* vidb = "1") {
        // A failed assertion here leaves just this helper; the calling test carries on with the
        // row missing, so read the first reported failure before the later ones.
        ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", 1},
                                           {"data", on},
                                           {"sch", sch},
                                           {"vidb", vidb},
                                           {"sumd", sumd},
                                           {"sumk", sumk},
                                           {"statadm", adm_}}));
    }
    // A posting in a journal (`zur`, "" none), of a document kind.
    void posting(const QDate& on, const char* schd, const char* schk, double sum,
                 const char* koddok = "01", const char* zur = "4", const char* vidb = "1") {
        const auto id = operation(on, schd, schk, sum, koddok, 1, vidb);
        ASSERT_TRUE(db->exec(u"UPDATE operab SET statadm = ? WHERE id = ?", {adm_, id}));
        // The pair has to exist before its journal is set, as an UPDATE that matches no row still
        // succeeds. The journal belongs to the pair and not to the posting: a second call with the
        // same accounts changes it for both, which is why the tests give each journal its own
        // credit account (302 34 730, 731, 732).
        ASSERT_TRUE(test::ensurePair(*db, 2024, schd, schk));
        ASSERT_TRUE(
            db->exec(u"UPDATE korschb SET zur = ? WHERE fl_year = 2024 AND schd = ? AND "
                     "schk = ?",
                     {QString::fromUtf8(zur), schd, schk}));
    }
    // The balance date says on which day the stored balances stand; the year and the period's end
    // stay the same whatever it is. The pairing function captures the fixture, so a scope must not
    // outlive its test.
    ReconciliationScope scope(const QDate& balanceDate = QDate(2024, 1, 1)) {
        ReconciliationScope s;
        s.kodOrg = 1;
        s.year = 2024;
        s.balanceDate = balanceDate;
        s.periodEnd = QDate(2024, 3, 31);
        s.kinds = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        s.cstatSize = 10;
        s.pairOf = [this](const QString& a) { return session->oerror.get_sch_os_amort(a); };
        return s;
    }
    static QString balances(const std::vector<LedgerAssetBalance>& all) {
        QStringList out;
        for (const LedgerAssetBalance& b : all) {
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                       .arg(b.vidb, b.label, b.sch, b.opening.toString(),
                            b.openingDepreciation.toString(), b.closing.toString(),
                            b.closingDepreciation.toString());
        }
        return out.join(u'\n');
    }
    // Hides the base version to cover all three kinds: an empty vidb means that no single kind is
    // chosen. The last printing test relies on this and then sets vidb itself.
    PrintFormsPreparation preparation() const {
        PrintFormsPreparation p = FixedAssetFormsDatabase::preparation();
        p.vidb.clear();
        p.kinds = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        p.organisations = {1};
        p.kindCaption = QStringLiteral(" *    Все бюджеты");
        return p;
    }
    // The label of a ledger row stored without subdivision, article or cost codes: their place is
    // kept as blanks between the dots, so the spaces are significant.
    QString label(const char* vidb = "1") const {
        return adm_ + QStringLiteral(".                 .") + QString::fromUtf8(vidb);
    }
    QString adm_;
};

TEST_F(Reconciliation, TheLedgerPairsEachAssetAccountWithItsDepreciation) {
    stored(QDate(2024, 1, 1), "101 34 000", 500, 0);
    stored(QDate(2024, 1, 1), "104 34 000", 0, 100);
    // What counts: a purchase and a month's depreciation; what does not: an internal move
    // (in a whole month, February, and in the days of March), a journal beginning "з", a
    // pair in no journal, and the inventories', costs' and 108 56 sides.
    posting(QDate(2024, 2, 10), "101 34 310", "302 34 730", 70);
    // Dated on the period's last day and still counted: 100 + 20 gives the expected 120.00.
    posting(QDate(2024, 3, 31), "401 20 271", "104 34 411", 20, "43");
    posting(QDate(2024, 2, 12), "101 34 310", "101 34 310", 1000, "90");
    // This sum and the next two differ so that a wrong closing balance names its cause: 2552.00
    // would mean the internal move was counted, 3552.00 the "з" journal, 4552.00 the pair without
    // a journal.
    posting(QDate(2024, 3, 12), "101 34 310", "304 06 730", 2000, "90");
    posting(QDate(2024, 3, 13), "101 34 310", "302 34 731", 3000, "01", "з1");
    posting(QDate(2024, 3, 14), "101 34 310", "302 34 732", 4000, "01", "");
    // The credit of 101 34 counts here and in the next two postings, though their debit accounts
    // get no line of their own: 500 + 70 - 5 - 6 - 7 = 552.
    posting(QDate(2024, 3, 15), "105 34 340", "101 34 410", 5, "01");
    posting(QDate(2024, 3, 16), "109 61 272", "101 34 410", 6, "01");
    posting(QDate(2024, 3, 17), "108 56 000", "101 34 410", 7, "01");
    const auto lg = ledgerAssetBalances(*db, scope());
    ASSERT_TRUE(lg);
    // One line: 500.00 and 100.00 at the opening; 570.00 less the 18.00 the three sides of
    // class 1 that do not count took away, and 120.00 at the end.
    EXPECT_EQ(balances(*lg), QStringLiteral("1|") + label() +
                                 QStringLiteral("|101 34|500.00|100.00|552.00|120.00"))
        << balances(*lg).toStdString();
}

TEST_F(Reconciliation, BalancesStoredInAprilReconcileAsThoseOfJanuary) {
    posting(QDate(2024, 2, 10), "101 34 310", "302 34 730", 70);
    posting(QDate(2024, 3, 31), "401 20 271", "104 34 411", 20, "43");
    // An internal move has to be left out in both directions. Counted forwards from January it
    // would close at 1570; taken back from April it would open at 570 - 70 - 1000 = -500.
    posting(QDate(2024, 2, 12), "101 34 310", "304 06 730", 1000, "90");
    stored(QDate(2024, 1, 1), "101 34 000", 500, 0);
    stored(QDate(2024, 1, 1), "104 34 000", 0, 100);
    const auto january = ledgerAssetBalances(*db, scope());
    ASSERT_TRUE(january);
    // The same year with its balances stored on 1 April: January's moved by the postings of
    // the first quarter, which the opening takes back out.
    ASSERT_TRUE(db->exec(u"DELETE FROM ostatb"));
    stored(QDate(2024, 4, 1), "101 34 000", 570, 0);
    stored(QDate(2024, 4, 1), "104 34 000", 0, 120);
    // The opening is now worked backwards, 570 - 70 = 500 and 120 - 20 = 100, and the closing is
    // the stored balance itself.
    const auto april = ledgerAssetBalances(*db, scope(QDate(2024, 4, 1)));
    ASSERT_TRUE(april);
    EXPECT_EQ(balances(*april), balances(*january));
    // The fixed figures are needed beside the comparison above, which two equally wrong or empty
    // lists would also pass.
    EXPECT_EQ(balances(*january), QStringLiteral("1|") + label() +
                                      QStringLiteral("|101 34|500.00|100.00|570.00|120.00"));
}

TEST_F(Reconciliation, TheSheetWithoutTheItems) {
    stored(QDate(2024, 1, 1), "101 34 000", 500, 0);
    stored(QDate(2024, 1, 1), "104 34 000", 0, 100);
    stored(QDate(2024, 1, 1), "101 36 000", 300, 0);
    stored(QDate(2024, 1, 1), "101 38 000", 50, 0);
    compute(3);
    const auto st = statementAssetRows(*session, preparation());
    const auto lg = ledgerAssetBalances(*db, scope());
    ASSERT_TRUE(st && lg);
    const FormTable t = reconciliationSheet(*st, *lg);
    // In the listing below the amounts run statement then ledger, first for the opening and then
    // for the closing, and the last number is the row's type: 5 an account, 0 a line, 4 a kind's
    // total, 3 the grand total. The ledger's 850 exceeds the statement's 800 by the 50 of 101 38.
    const QString other = adm_ + QStringLiteral(".07010000000001244.1");
    // 101 34: one line; 101 36 by another target article: two lines; 101 38, in the ledger
    // alone, with empty statement columns.
    EXPECT_EQ(listing(t), QStringLiteral("1||0|0|0|0|0|0|0|0|1\n"
                                         "||0|0|0|0|0|0|0|0|6\n"
                                         "|101 34 000|500|100|500|100|500|100|500|100|5\n"
                                         "|%1.101 34|500|100|500|100|500|100|500|100|0\n"
                                         "||0|0|0|0|0|0|0|0|6\n"
                                         "|101 36 000|300|0|300|0|300|0|300|0|5\n"
                                         "|%1.101 36|0|0|300|0|0|0|300|0|0\n"
                                         "|%2.101 36|300|0|0|0|300|0|0|0|0\n"
                                         "||0|0|0|0|0|0|0|0|6\n"
                                         "|101 38 000|0|0|50|0|0|0|50|0|5\n"
                                         "|%1.101 38|0|0|50|0|0|0|50|0|0\n"
                                         "|Итого по ВБ 1|800|100|850|100|800|100|850|100|4\n"
                                         "|ВСЕГО:|800|100|850|100|800|100|850|100|3")
                              .arg(label(), other))
        << listing(t).toStdString();
    // Form 13: the statement's lines alone, the ledger's balances on the totals.
    const FormTable items = reconciliationItemSheet(QStringLiteral("1"), *st, *lg);
    // The ledger columns stay empty on the total of 101 36, because the ledger holds that account
    // under the blank label, yet the account's heading shows its 300. Account 101 38 has no items
    // and so no rows, but its 50 is still in the 850 of the grand total.
    EXPECT_EQ(listing(items), QStringLiteral("1|||||||||1\n"
                                             "|||||||||6\n"
                                             "|101 34 000||||500|100|500|100|5\n"
                                             "|%1.101 34||||||||2\n"
                                             "|Станок|101340000001||1|500|100|||0\n"
                                             "|Итого по счету\n%1.101 34||||500|100|500|100|4\n"
                                             "|||||||||6\n"
                                             "|101 36 000||||300|0|300|0|5\n"
                                             "|%2.101 36||||||||2\n"
                                             "|Стол|101360000002||1|300|0|||0\n"
                                             "|Итого по счету\n%2.101 36||||300|0|||4\n"
                                             "|ВСЕГО:||||800|100|850|100|3")
                                  .arg(label(), other))
        << listing(items).toStdString();
}

TEST_F(Reconciliation, ThreeKindsGiveThreeNamedSheets) {
    balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 400, .vidb = "2"});
    balance({.kodmat = "101360000002", .sch = "101 36 000", .kolm = 1, .summ = 300, .vidb = "3"});
    ASSERT_TRUE(db->insert(u"vidbudb", {{"fl_year", 2024}, {"vidb", "3"}}));
    // Kind 2 alone gets a ledger balance, and without depreciation. In the read-back rows zero
    // amounts leave no cell, so kinds 1 and 3 show statement figures alone.
    stored(QDate(2024, 1, 1), "101 34 000", 500, 0, "2");
    compute(3, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Form 13 goes first because it is checked without LibreOffice; the skip further down ends the
    // whole test.
    for (const char* code : {"13", "12"}) {
        // Workbooks shown in the previous pass would otherwise break the count of one below.
        desktop::clearShown();
        const auto excel = engine(code);
        ASSERT_TRUE(printReconciliation(*session, QString::fromUtf8(code), *excel, preparation()));
        ASSERT_EQ(desktop::shown().size(), 1);
        keep(desktop::shown().front(), QStringLiteral("reconciliation_%1.xlsx").arg(code));
        QString error;
        const auto wb = xlsx::Workbook::open(desktop::shown().front(), &error);
        ASSERT_TRUE(wb) << error.toStdString();
        if (QLatin1String(code) == "13") {
            ASSERT_EQ(wb->sheetCount(), 3);
            for (int i = 1; i <= 3; ++i) {
                EXPECT_EQ(wb->sheet(i).name(), QStringLiteral("Сверка по ВБ %1").arg(i));
            }
            continue;
        }
        EXPECT_EQ(wb->sheetCount(), 1);
        const auto read = readBack(desktop::shown().front(), {"ВСЕГО", "Итого", "по 31"}, true);
        if (!read) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        // The grand total adds the kinds: cost 800 + 500 + 300 = 1,600, depreciation 100 + 100 =
        // 200, ledger 500.
        EXPECT_EQ(read->join(u'\n'),
                  QStringLiteral("Оборотная ведомость с 01.01.2024 по 31.03.2024\n"
                                 "Итого по ВБ 1|800.00|100.00|800.00|100.00\n"
                                 "Итого по ВБ 2|500.00|100.00|500.00|500.00|100.00|500.00\n"
                                 "Итого по ВБ 3|300.00|300.00\n"
                                 "ВСЕГО:|1,600.00|200.00|500.00|1,600.00|200.00|500.00"))
            << read->join(u'\n').toStdString();
    }
}

TEST_F(Reconciliation, WithoutTheKindColumnAKindMustBeChosen) {
    compute(3);
    PrintFormsPreparation p = preparation();
    ASSERT_TRUE(db->exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN vidb")
                             .arg(db::Database::quoteName(p.statement))));
    test::ScriptedAnswers answers;
    // Registered before the call, so that finished() proves the message was really raised and the
    // refusal had this cause.
    answers.expect(kKindMessage);
    shell::CExportTableToExcel excel(*db, QStringLiteral("x.xlt"), QDate(2024, 3, 20));
    EXPECT_FALSE(printReconciliation(*session, QStringLiteral("12"), excel, p));
    EXPECT_TRUE(answers.finished());
    // With one kind chosen, that kind alone.
    p.vidb = QStringLiteral("2");
    const auto st = statementAssetRows(*session, p);
    ASSERT_TRUE(st);
    ASSERT_EQ(st->size(), 2u);
    // With the column gone the kind can come only from the preparation, and each row has to carry
    // it to be matched with the ledger.
    EXPECT_EQ((*st)[0].vidb, u"2");
}

// Each side of the postings reads its account index, and the whole months their turnovers.
TEST_F(Reconciliation, TheLedgerReadsTheAccountIndexesAndTheMonths) {
    std::vector<db::Args> args;
    const QStringList statements = ledgerStatements(scope(), &args);
    // Guards the loop, which indexes expected[] and args by statement number: a statement added or
    // moved in ledgerStatements() needs the same change in expected[].
    ASSERT_EQ(statements.size(), 5);
    const char* expected[] = {"operab_schd", "operab_schk", "operab_months", "operab_months",
                              "documents"};
    for (int i = 0; i < statements.size(); ++i) {
        const QString plan = test::queryPlan(*db, statements[i], args[std::size_t(i)]).join(u'\n');
        EXPECT_TRUE(plan.contains(QLatin1String(expected[i]))) << plan.toStdString();
        // Naming the index is not enough: a plan reading "SCAN o USING INDEX" names it too and
        // still walks every entry. The trailing space keeps other aliases that begin with "o" from
        // matching.
        EXPECT_FALSE(plan.contains(u"SCAN o ")) << plan.toStdString();
    }
}

}  // namespace
}  // namespace vorn::materials::fixedassets
