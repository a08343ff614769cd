/*
 * Drives form_dvimat, the editor for the material movement lines of one operation, against a test
 * database seeded with items, places and persons. A test builds a DviMatCall, opens the form on
 * it, sets entry fields and runs commands as a user would, then checks the form's lines, its
 * messages or the DviMatResult it hands back. The movement kind follows the call's mode: 1 opening
 * balances, 2 receipt, 3 issue, 4 move, 5 internal move, 0 none. Balances, parameters and the
 * call's fields must be in place before the form is constructed, and an expected message must be
 * queued in answers before the command that raises it.
 */
#include "materials/movement/form_dvimat.h"
#include "shell/shelltest.h"

namespace vorn::materials {
namespace {

constexpr int kOrg = 1;
// Dates are built from this year, but the shortage messages below spell out "10.03.24", so a
// change here must be made in those texts too.
constexpr int kYear = 2024;

// q and m turn readable literals into the exact types, so that 9.99 becomes 999 kopecks and the
// comparisons are exact. Amounts near the limits use fromUnits instead.
Quantity q(double v) {
    return Quantity::fromDouble(v);
}
Money m(double v) {
    return Money::fromDouble(v);
}

// id ties the row to an operation and kodoper gives its kind: "10" opening balance, "20" receipt,
// "30" issue. Fields not set here, such as koran and id_means, keep their defaults, so an equality
// check against such a row also checks that they are empty.
DviMatRow row(std::int64_t id, const char* oper, const char* kod, double kolm, double summ,
              const char* xr = "01", const char* mol = "001") {
    DviMatRow r;
    r.id = id;
    r.kodoper = oper;
    r.kodmat = kod;
    r.kolmat = q(kolm);
    r.summat = m(summ);
    r.kodxr = xr;
    r.kodmol = mol;
    return r;
}

class Dvimat : public test::ShellDatabase {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the lines below already use session and db.
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        session->pub.m_year = kYear;
        // M1 and FIX carry the prices that the proposal tests calculate with. OS has a register
        // entry but no balance anywhere, and OTHER belongs to organisation 2, so it must not turn
        // up in any item list.
        item("M1", "2", 9.99, "105 36");
        item("FIX", "1", 10000, "101 34");
        item("OS", "2", 500, "101 34");
        item("OTHER", "2", 1, "105 36", 2);  // another organisation's
        place(1, "01", "Склад 1");
        place(2, "02", "Склад 2");
        person(1, "001", "Иванов");
        person(2, "002", "Петров");
    }
    // org 0, the default, marks an item shared by all organisations. ASSERT_TRUE inside a helper
    // leaves just that helper, so the test goes on after a failed insert, although it is reported
    // as failed.
    void item(const char* kod, const char* pruch, double cena, const char* sch, int org = 0) {
        ASSERT_TRUE(db->insert(u"materspr", {{"kod", kod},
                                             {"pruch", pruch},
                                             {"cena", cena},
                                             {"sch", sch},
                                             {"immat", QString("Имя ") + kod},
                                             {"edizm", "шт"},
                                             {"c_org", org}}));
    }
    void place(int key, const char* kod, const char* im) {
        ASSERT_TRUE(
            db->insert(u"mestxr", {{"c_tab", key}, {"c_org", kOrg}, {"kod", kod}, {"im", im}}));
    }
    // placeKey is the c_tab given to place(), not the place code: person 001 hangs on key 1, which
    // is place "01", and person 002 on key 2, place "02".
    void person(int placeKey, const char* kod, const char* im) {
        ASSERT_TRUE(db->insert(u"mol", {{"c_xr", placeKey}, {"kodmol", kod}, {"im", im}}));
    }
    // The balance is dated 1 January, so movements stored by post() later in the year add to it or
    // take from it. The defaults put it on account 105 36 with place 01 and person 001.
    void opening(const char* kod, double kolm, double summ, const char* sch = "105 36",
                 const char* xr = "01", const char* mol = "001", const char* vidb = "2") {
        ASSERT_TRUE(db->insert(u"ostatmat", {{"c_org", kOrg},
                                             {"datoper", QDate(kYear, 1, 1)},
                                             {"kodmat", kod},
                                             {"kodxr", xr},
                                             {"kodmol", mol},
                                             {"vidb", vidb},
                                             {"sch", sch},
                                             {"kolm", kolm},
                                             {"summ", summ}}));
    }
    // A stored operation with one line.
    void post(QDate date, const char* kod, const char* oper, double kolm, double summ,
              const char* schd, const char* schk, const char* xr = "01", const char* mol = "001") {
        ASSERT_TRUE(
            db->insert(u"documents", {{"c_org", kOrg}, {"datdok", date}, {"koddok", "01"}}));
        // lastInsertId must be read before the next insert replaces it. counter links the document
        // with its operation and line, and the id read after the second insert links that
        // operation with its line.
        const auto counter = static_cast<long long>(db->lastInsertId());
        ASSERT_TRUE(db->insert(
            u"operab", {{"counter", counter}, {"schd", schd}, {"schk", schk}, {"vidb", "2"}}));
        const auto id = static_cast<long long>(db->lastInsertId());
        ASSERT_TRUE(db->insert(u"dvimat", {{"counter", counter},
                                           {"id", id},
                                           {"oper", oper},
                                           {"kodmat", kod},
                                           {"kolm", kolm},
                                           {"summ", summ},
                                           {"kodxr", xr},
                                           {"kodmol", mol}}));
    }
    // Callers set the parameter before they construct the form that is to work under it.
    void parameter(const char* name, const char* value) {
        session->oadm.SelectParameter(name, {}, {}, value);
        session->oadm.UpdateParameter(name, QString(value));
    }
    // The default id 7 is the one the tests give to rows belonging to the operation; rows with 8
    // or 9 stand for other operations. The date, 10 March, is the day up to which the form counts
    // balances, and koran "A1" lets a test tell the operation's analytics from a line's.
    shell::cls_Document operation(const char* schd, const char* schk, std::int64_t id = 7,
                                  double sumop = 0) {
        shell::cls_Document d(*db);
        d.SetCounter(3);
        d.SetId(id);
        d.Set_d_datdok(QDate(kYear, 3, 10));
        d.Set_d_numdok("12");
        d.Set_o_schd(schd);
        d.Set_o_schk(schk);
        d.Set_o_vidb("2");
        d.Set_o_sumop(m(sumop));
        d.Set_o_koran("A1");
        return d;
    }
    // Passing std::nullopt leaves oDocument empty, which is how opening balances are called and
    // how the case without an operation is made.
    DviMatCall call(int mode, std::optional<shell::cls_Document> d,
                    std::vector<DviMatRow> rows = {}) {
        DviMatCall c;
        c.m_what_run_of_dvimat = mode;
        if (d) {
            c.oDocument.emplace(*d);
        }
        c.tmpEditMat = std::move(rows);
        return c;
    }
    // A new line entered and saved with the given boxes.
    static bool enter(form_dvimat& f, const char* kod, double kolm, double summ,
                      const char* xrD = "01", const char* molD = "001", const char* xrK = "",
                      const char* molK = "") {
        // cmdAddMat opens the entry and resets its fields, so it must precede the assignments
        // below.
        if (!f.cmdAddMat()) {
            return false;
        }
        f.entry.kodmat = kod;
        // Quantity and sum are assigned straight to the entry without the leave... handlers, so no
        // price is proposed and the sum stays as given, even where it does not match the register
        // price.
        f.entry.kolmat = q(kolm);
        f.entry.summat = m(summ);
        // The place goes in before its person, on both sides: setting a different place clears the
        // person, so the other order would lose kodmolD or kodmolK.
        f.setPlaceD(xrD);
        f.entry.kodmolD = molD;
        f.setPlaceK(xrK);
        f.entry.kodmolK = molK;
        // A refused save returns false and leaves the entry open; the caller has to cancel it
        // before the next enter().
        return f.saveLine();
    }
    // Holds the replies to the form's questions and messages. finished() tells whether all that
    // was queued has been raised, which also catches a warning that failed to appear.
    test::ScriptedAnswers answers;
};

// --- the call contract ---------------------------------------------------------------------

TEST_F(Dvimat, AMoveShowsPairedRowsAndSavesExactlyThePairOfEachLine) {
    // Two receipts and one issue of the operation, and a row of another operation.
    form_dvimat f(*session, call(4, operation("105 36 340", "105 34 440"),
                                 {row(7, "20", "M1", 2, 20, "01", "001"),
                                  row(7, "20", "M1", 5, 50, "01", "001"), row(9, "20", "M1", 1, 1),
                                  row(7, "30", "M1", 2, 20, "02", "002")}));
    // The receipt of 2 for 20.00 pairs with the issue of the same quantity and sum. The receipt of
    // 5 for 50.00 has no issue to match, so it gives no line, and row 9 belongs to another
    // operation.
    ASSERT_EQ(f.lines().size(), 1u);
    const DviMatLine& l = f.lines()[0];
    EXPECT_EQ(l.kodoper, "40");
    EXPECT_EQ(l.imoper, "Перемещение");
    EXPECT_EQ(l.immat, "Имя M1");
    EXPECT_EQ(l.kodxrd + l.imxrd + l.immold, "01Склад 1Иванов");
    EXPECT_EQ(l.kodxrk + l.imxrk + l.immolk, "02Склад 2Петров");
    // The pair counts once: 20.00, not 40.00, and the unpaired 50.00 is left out.
    EXPECT_EQ(f.sum2(), m(20));

    answers.expect("Записать данные ?", ui::kAnswerYes);
    ASSERT_TRUE(f.cmdSaveDok());
    const DviMatResult r = f.result();
    EXPECT_TRUE(r.saved);
    // A saved operation comes back as 88 with its id, 7, as the return value; saved opening
    // balances come back as 99, and a save without an operation outside mode 1 keeps its mode.
    EXPECT_EQ(r.m_what_run_of_dvimat, 88);
    EXPECT_EQ(r.m_return_value, 7);
    // Saving removes all rows with id 7, including the unpaired receipt of 5, and appends one
    // receipt and one issue for the line. Row 9 stays and therefore comes first.
    EXPECT_EQ(r.tmpEditMat, (std::vector<DviMatRow>{row(9, "20", "M1", 1, 1),
                                                    row(7, "20", "M1", 2, 20, "01", "001"),
                                                    row(7, "30", "M1", 2, 20, "02", "002")}));
    // Without an operation key only the analytics of the move go back.
    EXPECT_FALSE(r.handedBack.classification);
    EXPECT_FALSE(r.handedBack.sumop);
    ASSERT_TRUE(r.handedBack.analytics);
    EXPECT_EQ(r.handedBack.analytics->koran, "A1");
}

TEST_F(Dvimat, AnInternalMoveEmptiesEveryRowBeforeWritingItsLines) {
    form_dvimat f(*session, call(5, operation("105 36 340", "105 36 440"),
                                 {row(9, "20", "M1", 1, 1), row(7, "20", "M1", 3, 30),
                                  row(7, "30", "M1", 3, 30, "02", "002")}));
    ASSERT_EQ(f.lines().size(), 1u);
    EXPECT_EQ(f.lines()[0].imoper, "вн. перемещение");
    // The debit side is place 02 and the credit side place 01, the reverse of the line that came
    // in, so a mix-up of the sides would show in the last two rows.
    ASSERT_TRUE(enter(f, "M1", 1, 10, "02", "002", "01", "001"));
    answers.expect("Записать данные ?", ui::kAnswerYes);
    ASSERT_TRUE(f.cmdSaveDok());
    const auto rows = f.result().tmpEditMat;
    // Two lines make two pairs, hence four rows. Row 9, which a mode 4 save would have kept, is
    // gone.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], row(7, "20", "M1", 3, 30));
    EXPECT_EQ(rows[1], row(7, "30", "M1", 3, 30, "02", "002"));
    // The receipt row takes the debit place and person, and the issue row after it takes the
    // credit ones.
    EXPECT_EQ(rows[2], row(7, "20", "M1", 1, 10, "02", "002"));
    EXPECT_EQ(rows[3], row(7, "30", "M1", 1, 10, "01", "001"));
}

TEST_F(Dvimat, CloseWithoutSavingAndANoChangeSaveKeepWhatCameIn) {
    // Row 8 is not part of operation 7; both rows must come back unchanged when the save is
    // declined.
    const std::vector<DviMatRow> in{row(7, "20", "M1", 2, 20), row(8, "30", "M1", 1, 10)};
    {
        form_dvimat f(*session, call(2, operation("105 36 340", "201 11 510"), in));
        ASSERT_TRUE(enter(f, "M1", 1, 9.99));
        answers.expect("Записать данные ?", ui::kAnswerNo);
        EXPECT_FALSE(f.cmdSaveDok());
        const DviMatResult r = f.result();
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.m_what_run_of_dvimat, 2);
        // The line entered above lives in the form alone until a save is confirmed, so the rows
        // equal the input and the mode is still 2.
        EXPECT_EQ(r.tmpEditMat, in);
        EXPECT_EQ(r.m_return_value, 0);
    }
    // Without an operation object outside mode 1: nothing deleted, the mode kept, lines with 0.
    form_dvimat f(*session, call(3, std::nullopt, in));
    EXPECT_EQ(f.lines().size(), 2u);  // every row, each of its own kind
    EXPECT_EQ(f.lines()[0].imoper, "Приход");
    // An issue row shows its place on the credit side, a receipt row on the debit side, whatever
    // the mode of the call.
    EXPECT_EQ(f.lines()[1].kodxrk, "01");
    EXPECT_TRUE(f.header().date.isEmpty());
    answers.expect("Записать данные ?", ui::kAnswerYes);
    ASSERT_TRUE(f.cmdSaveDok());
    const DviMatResult r = f.result();
    EXPECT_EQ(r.m_what_run_of_dvimat, 3);
    EXPECT_EQ(r.m_return_value, 0);
    // With no operation id to delete by, the two incoming rows stay and the two lines are appended
    // after them with id 0: 2 + 2 = 4.
    ASSERT_EQ(r.tmpEditMat.size(), 4u);
    EXPECT_EQ(r.tmpEditMat[2], row(0, "20", "M1", 2, 20));
    EXPECT_EQ(r.tmpEditMat[3], row(0, "30", "M1", 1, 10));
}

TEST_F(Dvimat, OpeningBalancesStartInEntryAndComeBackUnder99) {
    DviMatCall c = call(1, std::nullopt);
    c.lSch = "105 36 000";
    c.lVidb = "2";
    form_dvimat f(*session, c);
    // A mode 1 call without rows opens with a new line already begun, so the fields are filled
    // without calling cmdAddMat.
    EXPECT_TRUE(f.m_edit);
    EXPECT_TRUE(f.m_addnew);
    EXPECT_EQ(f.focus, form_dvimat::Focus::Item);
    EXPECT_EQ(f.header().content, "Остатки инвентаризации");
    f.entry.kodmat = "M1";
    f.entry.kolmat = q(4);
    f.entry.summat = m(40);
    f.entry.kodxrD = "01";
    f.entry.kodmolD = "001";
    // In mode 1 koran and id_means are set on the form and go into the line when it is saved, so
    // they must be set before saveLine.
    f.koran = "K";
    f.id_means = 5;
    ASSERT_TRUE(f.saveLine());
    answers.expect("Записать данные ?", ui::kAnswerYes);
    ASSERT_TRUE(f.cmdSaveDok());
    const DviMatResult r = f.result();
    EXPECT_EQ(r.m_what_run_of_dvimat, 99);
    // An opening balance has one side, so its line becomes one row of kind "10" and not a pair.
    ASSERT_EQ(r.tmpEditMat.size(), 1u);
    EXPECT_EQ(r.tmpEditMat[0].kodoper, "10");
    EXPECT_EQ(r.tmpEditMat[0].koran, "K");
    EXPECT_EQ(r.tmpEditMat[0].id_means, 5);
}

TEST_F(Dvimat, TheAnalyticsBelongToTheLineInMode1AndToTheOperationElsewhere) {
    DviMatRow a = row(0, "10", "M1", 1, 1), b = row(0, "10", "OS", 1, 1);
    a.koran = "KA";
    b.koran = "KB";
    b.id_means = 3;
    form_dvimat balances(*session, call(1, std::nullopt, {a, b}));
    EXPECT_FALSE(balances.m_edit);  // lines came: no entry at opening
    // The first line is current on opening, and its analytics are loaded into the form; setCurrent
    // then swaps in those of the other line.
    EXPECT_EQ(balances.koran, "KA");
    balances.setCurrent(1);
    EXPECT_EQ(balances.koran, "KB");
    EXPECT_EQ(balances.id_means, 3);

    // The same two rows now serve as receipts of operation 7, still carrying KA and KB, to show
    // that the form takes its analytics from the operation instead.
    a.id = b.id = 7;
    a.kodoper = b.kodoper = "20";
    form_dvimat receipt(*session, call(2, operation("105 36 340", "201 11 510"), {a, b}));
    receipt.setCurrent(1);
    EXPECT_EQ(receipt.koran, "A1");
    EXPECT_EQ(receipt.id_means, 0);
    EXPECT_EQ(receipt.lines()[1].koran, "KB");  // shown, but not handed back on "20" rows
    answers.expect("Записать данные ?", ui::kAnswerYes);
    ASSERT_TRUE(receipt.cmdSaveDok());
    EXPECT_TRUE(receipt.result().tmpEditMat[1].koran.isEmpty());
}

TEST_F(Dvimat, TheHandBackFollowsTheOperationKeyAndTheInternalMoveRule) {
    // key is the lId_FromCallDvimat of the call. With a key, classification and analytics go back,
    // and so does the sum unless the move is internal; the two cases with key 0 hand back nothing.
    // std::nullopt means that no sum is handed back at all, which differs from handing back zero.
    struct Case {
        const char* schd;
        const char* schk;
        int mode;
        std::int64_t key;
        bool classification, analytics;
        std::optional<Money> sum;
    } cases[] = {
        {"105 36 341", "105 36 441", 5, 7, true, true, std::nullopt},  // an internal move
        {"401 20 272", "105 36 441", 3, 7, true, true, m(10.01)},
        {"105 36 340", "105 37 440", 4, 7, true, true, m(10.01)},  // 105 37 to another group
        {"105 36 340", "201 11 510", 2, 0, false, false, std::nullopt},
        {"401 20 272", "105 36 441", 3, 0, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.schd) + " / " + c.schk);
        DviMatCall in = call(c.mode, operation(c.schd, c.schk));
        in.lId_FromCallDvimat = c.key;
        form_dvimat f(*session, in);
        f.setPodrazd("0701");
        // Both sides are filled so that the same two lines pass the person checks of modes 2 to 5.
        // The first sum, 5.333, is held as 5.33, and 5.33 + 4.68 gives the expected 10.01.
        ASSERT_TRUE(enter(f, "M1", 1, 3.333 + 2, "01", "001", "01", "001"));
        ASSERT_TRUE(enter(f, "M1", 1, 4.68, "01", "001", "01", "001"));
        answers.expect("Записать данные ?", ui::kAnswerYes);
        ASSERT_TRUE(f.cmdSaveDok());
        const DviMatHandBack back = f.result().handedBack;
        EXPECT_EQ(bool(back.classification), c.classification);
        EXPECT_EQ(bool(back.analytics), c.analytics);
        EXPECT_EQ(back.sumop, c.sum);
        if (back.classification) {
            // The short code is padded with zeros to ten digits, here without any matching row in
            // sprpodrb.
            EXPECT_EQ(back.classification->podrazd, "0701000000");
        }
        shell::cls_Document d = operation(c.schd, c.schk);
        back.applyTo(d);
        // operation() starts with a sum of 0, so an absent sum leaves Money() in the document
        // after applyTo.
        EXPECT_EQ(d.Get_o_sumop(), c.sum.value_or(Money()));
    }
}

TEST_F(Dvimat, ASaveDuringAnEntryDropsTheLineInProgress) {
    form_dvimat f(*session, call(2, operation("105 36 340", "201 11 510")));
    ASSERT_TRUE(enter(f, "M1", 1, 9.99));
    // The second entry is begun but not saved. cmdSaveDok still succeeds, and the quantity of 8
    // must not reach the rows.
    ASSERT_TRUE(f.cmdAddMat());
    f.entry.kodmat = "M1";
    f.entry.kolmat = q(8);
    answers.expect("Записать данные ?", ui::kAnswerYes);
    ASSERT_TRUE(f.cmdSaveDok());
    EXPECT_EQ(f.result().tmpEditMat, (std::vector<DviMatRow>{row(7, "20", "M1", 1, 9.99)}));
}

TEST_F(Dvimat, AModeWithoutAKindRefusesANewLine) {
    form_dvimat f(*session,
                  call(0, operation("109 00 000", "201 11 510"), {row(7, "20", "M1", 1, 1)}));
    // Mode 0 has no movement kind to offer, which is why both adding and changing are refused,
    // even though a line is present to change.
    EXPECT_TRUE(form_dvimat::kindEntry(0).isEmpty());
    answers.expect("строку ввести нельзя");
    EXPECT_FALSE(f.cmdAddMat());
    EXPECT_FALSE(f.m_edit);
    answers.expect("строку изменить нельзя");
    EXPECT_FALSE(f.cmdChangeMat());
    EXPECT_TRUE(answers.finished());
}

// --- prices, sums and balances ---------------------------------------------------------------

TEST_F(Dvimat, QuantityPriceAndSumAreCoupledExactly) {
    // This receipt gives M1 a balance of 3 for 100.00, from which the average price further down
    // is taken.
    post(QDate(kYear, 2, 1), "M1", "20", 3, 100, "105 36 340", "201 11 510");
    form_dvimat f(*session, call(3, operation("401 20 272", "105 36 440")));

    // 100.00 for 3 units: the price 33.33 gives back 100.00 at 3 and 33.33 at 1.
    ASSERT_TRUE(f.cmdAddMat());
    f.entry.kodmat = "M1";
    f.entry.kolmat = q(3);
    f.entry.summat = m(100);
    f.leaveSum();
    EXPECT_EQ(f.entry.price.shown(), m(33.33));
    // Leaving the price box with the value it shows keeps the exact ratio 100/3 behind it, so 3
    // units give 100.00. Taking 33.33 literally would give 99.99.
    f.leavePrice(m(33.33));
    EXPECT_EQ(f.entry.summat, m(100));
    f.entry.kolmat = q(1);
    f.leavePrice(f.entry.price.shown());
    EXPECT_EQ(f.entry.summat, m(33.33));
    // A typed price is taken as typed.
    f.entry.kolmat = q(3);
    // 33.34 differs from the price shown, so it replaces the ratio: 3 x 33.34 = 100.02.
    f.leavePrice(m(33.34));
    EXPECT_EQ(f.entry.summat, m(100.02));

    // Quantity 0 with 150.00.
    f.entry.kolmat = Quantity();
    f.entry.summat = m(150);
    f.leaveSum();
    EXPECT_EQ(f.entry.price.shown(), m(150));
    f.leavePrice(m(150));
    EXPECT_EQ(f.entry.summat, m(150));

    // A new line's quantity proposes the average price of the balance: 100 / 3 per unit.
    f.entry.kolmat = q(6);
    f.leaveQuantity();
    // Compares the whole ratio and not the rounded price: 6 x 100/3 is 200.00, while 6 x 33.33
    // would be 199.98.
    EXPECT_EQ(f.entry.price, UnitPrice::ratio(m(100), q(3)));
    EXPECT_EQ(f.entry.summat, m(200));
    f.entry.kolmat = q(3);
    f.entry.summat = m(100);
    // An issue needs its credit person before it can be saved. The fields are assigned directly,
    // without setPlaceK, so their order does not matter here.
    f.entry.kodmolK = "001";
    f.entry.kodxrK = "01";
    ASSERT_TRUE(f.saveLine());

    // A change keeps price and sum when the quantity is left.
    ASSERT_TRUE(f.cmdChangeMat());
    // For a changed line, leaving the quantity proposes nothing: 2 units still show 100.00 and
    // 33.33. The price moves when the sum is left, to 100.00 / 2 = 50.00.
    f.entry.kolmat = q(2);
    f.leaveQuantity();
    EXPECT_EQ(f.entry.summat, m(100));
    EXPECT_EQ(f.entry.price.shown(), m(33.33));
    f.leaveSum();
    EXPECT_EQ(f.entry.price.shown(), m(50));
}

// A price times a quantity the boxes take can make a sum past the sum box or past any amount
// (it wrapped round to another number), and a sum over a few thousandths a price past its
// box: refused with the message, the line kept as it was.
TEST_F(Dvimat, APriceOrSumPastItsBoxIsRefused) {
    form_dvimat f(*session, call(3, operation("401 20 272", "105 36 440")));
    ASSERT_TRUE(f.cmdAddMat());
    constexpr std::int64_t kMost = 99'999'999'999'999;  // 999 999 999 999,99
    enum Left { Sum, Price };
    // The limits are met exactly. 3 units at 333 333 333 333.33 give kMost and pass. A sum of
    // 100'000'000'000 kopecks over 0.001 gives 100'000'000'000'000, one kopeck past kMost, and is
    // refused, while one kopeck less in the sum gives 99'999'999'999'000 and passes.
    struct Case {
        Left left;
        std::int64_t quantity;  // thousandths
        std::int64_t amount;    // kopecks: the sum or the typed price
        std::int64_t result;    // the price shown or the sum, or -1 when refused
    } cases[] = {
        {Price, 999'999'999'999, kMost, -1},  // past any amount
        {Price, 1'000'000'000, 10'000'000'000, -1},
        {Price, -1'000'000'000, 10'000'000'000, -1},
        {Price, 1'000, kMost, kMost},
        {Price, 3'000, 33'333'333'333'333, kMost},
        {Sum, 1, 100'000'000'000, -1},  // a thousandfold past the price box
        {Sum, 1, 99'999'999'999, 99'999'999'999'000},
        {Sum, 3'000, kMost, 33'333'333'333'333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quantity) + " " + std::to_string(c.amount));
        f.entry.kolmat = Quantity::fromUnits(c.quantity);
        // Sum 7 and price 9 are markers set anew for each case. After a refusal the one that would
        // have been recalculated must still hold its marker, which proves that the entry was left
        // alone.
        f.entry.summat = Money::fromUnits(7);
        f.entry.price = UnitPrice::of(Money::fromUnits(9));
        if (c.left == Sum) {
            f.entry.summat = Money::fromUnits(c.amount);
        }
        if (c.result < 0) {
            answers.expect(c.left == Sum ? form_dvimat::kPriceTooLong : form_dvimat::kSumTooLong);
        }
        // Both handlers return false when they refuse, in step with the message queued above.
        const bool taken = c.left == Sum ? f.leaveSum() : f.leavePrice(Money::fromUnits(c.amount));
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(taken, c.result >= 0);
        if (c.left == Sum) {
            EXPECT_EQ(f.entry.price.shown(), Money::fromUnits(c.result >= 0 ? c.result : 9));
        } else {
            EXPECT_EQ(f.entry.summat, Money::fromUnits(c.result >= 0 ? c.result : 7));
        }
    }
}

TEST_F(Dvimat, TheProposalOfAReceiptIsTheRegisterPriceAndOfADisposalTheResidualValue) {
    // The average of M1 is 20.00, its register price 9.99.
    opening("M1", 5, 100);
    {
        // A receipt ignores the average of 20.00 and proposes the register price: 2 x 9.99 =
        // 19.98.
        form_dvimat f(*session, call(2, operation("105 36 340", "201 11 510")));
        ASSERT_TRUE(f.cmdAddMat());
        f.setItem("M1");
        f.entry.kolmat = q(2);
        f.leaveQuantity();
        EXPECT_EQ(f.entry.price, UnitPrice::of(m(9.99)));
        EXPECT_EQ(f.entry.summat, m(19.98));
    }
    // A fixed asset of 10 000.00, 2 on the asset account, opening wear -4 000.00 (balance value
    // 16 000.00 for 2), current wear -2 000.00 on its depreciation account.
    opening("FIX", 2, 16000, "101 34");
    // The accrual of depreciation issues from the depreciation account.
    post(QDate(kYear, 2, 1), "FIX", "30", 0, 2000, "401 20 271", "104 34 410");
    // Checks the premise of the next part: the wear posted above counts for FIX because its asset
    // account leads to 104 34.
    ASSERT_EQ(session->oerror.get_sch_os_amort("101 34 000", {}, "FIX"), "104 34 000");
    form_dvimat f(*session, call(3, operation("401 20 272", "101 34 410")));
    ASSERT_TRUE(f.cmdAddMat());
    f.setItem("FIX");
    f.entry.kolmat = q(1);
    f.leaveQuantity();
    // The residual value is 16 000.00 less 2 000.00 of current wear, 14 000.00 for 2 assets, so 7
    // 000.00 each.
    EXPECT_EQ(f.entry.price, UnitPrice::of(m(7000)));
    EXPECT_EQ(f.entry.summat, m(7000));

    // No asset on the account: the price alone.
    form_dvimat none(*session, call(3, operation("401 20 272", "101 34 410")));
    ASSERT_TRUE(none.cmdAddMat());
    none.entry.kolmat = q(1);
    none.setItem("OS");
    EXPECT_EQ(none.entry.price.shown(), Money());  // OS has no balance: its average is 0
}

// Three assets of 10 000.00 with 2 999.99 of wear between them: one unit is worth 9 000.0033,
// shown as 9 000.00, and the three together their whole residual value, so that a write-off of
// them all leaves no kopeck on the account.
TEST_F(Dvimat, TheResidualValueOfAllTheAssetsIsProposedToTheKopeck) {
    opening("FIX", 3, 27000.01, "101 34");
    // The sum is calculated from the ratio 27 000.01 / 3 and rounded once at the end: 1 unit gives
    // 9 000.00, 2 units 18 000.0067 and so 18 000.01, 3 units the whole 27 000.01. Multiplying the
    // shown 9 000.00 would lose the kopeck.
    struct Case {
        double kolm;
        Money sum;
    } cases[] = {{3, m(27000.01)}, {1, m(9000)}, {2, m(18000.01)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kolm);
        form_dvimat f(*session, call(3, operation("401 20 272", "101 34 410")));
        ASSERT_TRUE(f.cmdAddMat());
        f.setItem("FIX");
        f.entry.kolmat = q(c.kolm);
        f.leaveQuantity();
        EXPECT_EQ(f.entry.price.shown(), m(9000));
        EXPECT_EQ(f.entry.summat, c.sum);
    }
}

TEST_F(Dvimat, BalancesTakeTheirAccountDateAndPlaceByTheRules) {
    opening("M1", 10, 100, "105 36");
    opening("M1", 4, 40, "102 00", "02", "002");
    post(QDate(kYear, 3, 10), "M1", "30", 1, 10, "401 20 272", "105 36 440");  // same day: counts
    post(QDate(kYear, 3, 11), "M1", "30", 2, 20, "401 20 272", "105 36 440");  // after: does not
    // For an operation of 10 March the account 105 36 holds 10 - 1 = 9. Place 02 has nothing on
    // that account, since its 4 units lie on 102 00. Without an operation all accounts and dates
    // count: 10 + 4 - 1 - 2 = 11.
    struct Case {
        const char* schd;
        const char* schk;
        const char* xrK;
        const char* molK;
        bool document;
        Quantity account, place;
    } cases[] = {
        {"401 20 272", "105 36 440", "01", "001", true, q(9), q(9)},
        {"401 20 272", "105 36 440", "02", "002", true, q(9), Quantity()},
        {"105 36 340", "201 11 510", "", "", true, q(9), q(9)},  // a receipt: all places
        // Credit 102: on the debit account.
        {"105 36 340", "102 00 440", "", "", true, q(9), q(9)},
        // Opening balances: from the balance date without an end, no account.
        {"", "", "", "", false, q(11), q(11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.schd) + " / " + c.schk + " " + c.xrK);
        DviMatCall in = c.document ? call(3, operation(c.schd, c.schk)) : call(1, std::nullopt);
        form_dvimat f(*session, in);
        // The mode 1 form is already in entry when it opens; the others need a line begun first.
        if (!f.m_edit) {
            ASSERT_TRUE(f.cmdAddMat());
        }
        f.entry.kodmat = "M1";
        f.entry.kodxrK = c.xrK;
        f.entry.kodmolK = c.molK;
        f.entry.kolmat = q(3);
        const auto b = f.cmdRefresh();
        EXPECT_EQ(b.byAccount.kolm, c.account);
        EXPECT_EQ(b.byPlace.kolm, c.place);
        // The shortage warning follows the balance of the place, not of the account: in the second
        // case the account has 9 units, yet the warning shows because place 02 has none.
        EXPECT_EQ(f.shortageShown(), c.place < q(3));
    }
}

TEST_F(Dvimat, TheBalanceControlWarnsOrRefusesByItsLevel) {
    opening("M1", 1, 10);
    // The line asks for 5 units for 50.00 where 1 for 10.00 is in stock. Level 1 stays silent,
    // level 2 warns and saves, level 3 warns and refuses.
    struct Case {
        const char* level;
        const char* schk;
        bool warned, saved;
    } cases[] = {
        {"1", "105 36 440", false, true},
        {"2", "105 36 440", true, true},
        {"3", "105 36 440", true, false},
        {"3", "101 34 440", false, true},  // not an issue from 105
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + c.schk);
        parameter("check_mat_spis_", c.level);
        form_dvimat f(*session, call(3, operation("401 20 272", c.schk)));
        if (c.warned) {
            answers.expect(
                "Указанное в операции количество и сумма не соответствуют количеству и "
                "сумме имеющимся в наличии на 10.03.24");
        }
        EXPECT_EQ(enter(f, "M1", 5, 50, "", "", "01", "001"), c.saved);
        // A refused line stays in entry, so the user can correct it; a saved one closes the entry.
        EXPECT_EQ(f.m_edit, !c.saved);
        EXPECT_TRUE(answers.finished());
    }
}

// Lines of one operation that issue one item from one place share its balance: before, each
// was measured against the whole of it, and two of them together issued more than there was.
TEST_F(Dvimat, TheBalanceControlCountsTheOperationsOtherIssuesOfTheItem) {
    opening("M1", 10, 100);
    opening("M1", 3, 30, "105 36", "02", "002");
    parameter("check_mat_spis_", "3");
    form_dvimat f(*session, call(3, operation("401 20 272", "105 36 440")));
    const char* const shortage =
        "Указанное в операции количество и сумма не соответствуют количеству и сумме "
        "имеющимся в наличии на 10.03.24";
    ASSERT_TRUE(enter(f, "M1", 6, 60, "", "", "01", "001"));
    // The cases share one form and build on each other, so their order matters: a saved line takes
    // its share of the balance before the next case runs. Using up the balance exactly, 6 + 4 of
    // 10 and 60 + 40 of 100, is allowed.
    struct Case {
        double kolm, summ;
        const char* xr;
        const char* mol;
        bool saved;
    } cases[] = {
        {5, 50, "01", "001", false},  // 6 + 5 of 10
        {4, 41, "01", "001", false},  // the sum: 60 + 41 of 100
        {3, 30, "02", "002", true},   // another place's balance
        {4, 40, "01", "001", true},   // 6 + 4 of 10
        {1, 10, "01", "001", false},  // the balance taken whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kolm) + " " + c.xr);
        if (!c.saved) {
            answers.expect(shortage);
        }
        EXPECT_EQ(enter(f, "M1", c.kolm, c.summ, "", "", c.xr, c.mol), c.saved);
        if (!c.saved) {
            // During an entry this command cancels it without a question and removes no stored
            // line. Without it the refused entry would still be open at the next enter().
            ASSERT_TRUE(f.cmdDeleteMat());  // the entry cancelled
        }
        EXPECT_TRUE(answers.finished());
    }
    // The lines saved are 6 at place 01, 3 at place 02 and 4 at place 01.
    ASSERT_EQ(f.lines().size(), 3u);
    // A changed line is measured without its own old quantity.
    f.setCurrent(0);
    ASSERT_TRUE(f.cmdChangeMat());
    // The other line at place 01 holds 4, so 6 + 4 = 10 passes; counting the line's old 6 as well
    // would make 16. The 7 tried next gives 11 and is refused.
    f.entry.kolmat = q(6);
    EXPECT_TRUE(f.saveLine());
    f.setCurrent(0);
    ASSERT_TRUE(f.cmdChangeMat());
    f.entry.kolmat = q(7);
    answers.expect(shortage);
    EXPECT_FALSE(f.saveLine());
    EXPECT_TRUE(answers.finished());
}

// --- the entry of a line ---------------------------------------------------------------------

TEST_F(Dvimat, TheLineChecksRefuseInOrderWithTheirFocus) {
    using F = form_dvimat::Focus;
    // The checks run in the order item, quantity, person, and the first failure sets the focus. "
    // M1 " gets past the item check in spite of its spaces, and a quantity of 1 is enough without
    // a sum. A receipt asks for the debit person and an issue for the credit one; the other side
    // is not demanded.
    struct Case {
        int mode;
        const char* kod;
        double kolm;
        const char* molD;
        const char* molK;
        const char* message;
        F focus;
    } cases[] = {
        {2, "", 1, "001", "", "Выберите материал.", F::Item},
        {2, "NONE", 1, "001", "", "Код материала введен неверно.\nнажмите F1", F::Item},
        {2, " M1 ", 0, "001", "", "Введите количественно-суммовой показатель.", F::Quantity},
        {2, "M1", 1, "", "001", "Выберите МОЛ (Материально Ответственное Лицо).", F::PersonD},
        {3, "M1", 1, "001", "", "Выберите МОЛ (Материально Ответственное Лицо).", F::PersonK},
        // A move wants the debit person first, even when both are missing.
        {4, "M1", 1, "", "", "Выберите МОЛ (Материально Ответственное Лицо).", F::PersonD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        form_dvimat f(*session, call(c.mode, operation("105 36 340", "105 36 440")));
        ASSERT_TRUE(f.cmdAddMat());
        f.entry.kodmat = c.kod;
        f.entry.kolmat = q(c.kolm);
        // Both places are filled in all cases, so that a missing person is the reason for the
        // refusal and not a missing place.
        f.entry.kodxrD = "01";
        f.entry.kodmolD = c.molD;
        f.entry.kodxrK = "01";
        f.entry.kodmolK = c.molK;
        answers.expect(c.message);
        EXPECT_FALSE(f.saveLine());
        EXPECT_EQ(f.focus, c.focus);
        EXPECT_TRUE(f.m_edit);
        EXPECT_TRUE(answers.finished());
    }
}

TEST_F(Dvimat, ADuplicateOpeningBalanceIsRefusedUnlessHandedIn) {
    opening("M1", 1, 10, "105 36", "01", "001", "2");
    DviMatCall in = call(1, std::nullopt);
    in.lVidb = "2";
    {
        form_dvimat f(*session, in);
        f.entry.kodmat = "M1";
        f.entry.kolmat = q(1);
        f.entry.kodxrD = "01";
        f.entry.kodmolD = "001";
        answers.expect("Остатки на данный материал уже занесены в Базу !!!");
        EXPECT_FALSE(f.saveLine());
        EXPECT_EQ(f.focus, form_dvimat::Focus::Item);
    }
    // Handed in by the caller: the stored one is the one being edited.
    in.tmpEditMat = {row(0, "10", "M1", 1, 10)};
    form_dvimat f(*session, in);
    ASSERT_EQ(f.lines().size(), 1u);
    EXPECT_EQ(f.lines()[0].imoper, "Остатки Инвентаризации");
    // Rows came with the call, so the form did not open in entry, and enter() can begin a new
    // line. This one, at place 02, is what the changed line collides with below.
    ASSERT_TRUE(enter(f, "M1", 2, 20, "02", "002"));
    // Changing a line without changing its item, place and person passes.
    f.setCurrent(0);
    ASSERT_TRUE(f.cmdChangeMat());
    f.entry.kolmat = q(3);
    EXPECT_TRUE(f.saveLine());
    // Turning it into the other line's item, place and person does not; nor does a new one.
    ASSERT_TRUE(f.cmdChangeMat());
    f.setPlaceD("02");
    f.entry.kodmolD = "002";
    // A clash with another line of the form has its own message, different from the one for a
    // balance already stored in the database.
    answers.expect("Остатки на данный материал только-что были занесены !!!");
    EXPECT_FALSE(f.saveLine());
    // The refused change is still open and has to be cancelled. The first line is then back at
    // place 01 with person 001, so the new line below duplicates it.
    f.cancel();
    answers.expect("Остатки на данный материал только-что были занесены !!!");
    EXPECT_FALSE(enter(f, "M1", 1, 1, "01", "001"));
}

TEST_F(Dvimat, ChangeCopyCancelAndDeleteKeepTheirStates) {
    form_dvimat f(*session, call(2, operation("105 36 340", "201 11 510")));
    // With no line there is no current record, and the three commands refuse with their own
    // messages.
    answers.expect("Не выбрана запись для изменения");
    EXPECT_FALSE(f.cmdChangeMat());
    answers.expect("Не выбрана запись для копирования");
    EXPECT_FALSE(f.cmdCopyMat());
    answers.expect("Не выбрана запись для удаления");
    EXPECT_FALSE(f.cmdDeleteMat());

    ASSERT_TRUE(enter(f, "M1", 2, 20));
    // A new line keeps the places and empties the persons.
    ASSERT_TRUE(f.cmdAddMat());
    EXPECT_EQ(f.entry.kodxrD, "01");
    EXPECT_TRUE(f.entry.kodmolD.isEmpty());
    EXPECT_EQ(f.focus, form_dvimat::Focus::KindList);
    // No answer is queued, because cancelling an entry asks nothing; the line saved before stays.
    ASSERT_TRUE(f.cmdDeleteMat());  // the cancel
    EXPECT_FALSE(f.m_edit);
    EXPECT_EQ(f.lines().size(), 1u);

    // A copy shows the shortage warning at once and is appended.
    f.setCurrent(0);
    ASSERT_TRUE(f.cmdCopyMat());
    // No balance of M1 is stored, so 2 units exceed it at once. On a receipt this is shown but
    // does not stop the save.
    EXPECT_TRUE(f.shortageShown());
    EXPECT_EQ(f.focus, form_dvimat::Focus::Quantity);
    ASSERT_TRUE(f.saveLine());
    EXPECT_FALSE(f.shortageShown());
    ASSERT_EQ(f.lines().size(), 2u);
    EXPECT_EQ(f.sum2(), m(40));

    // Deleting a stored line asks first, and No keeps it. The two confirmed deletions then empty
    // the list, after which no record is current again.
    answers.expect("Удалить запись движения материала ?", ui::kAnswerNo);
    EXPECT_FALSE(f.cmdDeleteMat());
    answers.expect("Удалить запись движения материала ?", ui::kAnswerYes);
    EXPECT_TRUE(f.cmdDeleteMat());
    answers.expect("Удалить запись движения материала ?", ui::kAnswerYes);
    EXPECT_TRUE(f.cmdDeleteMat());
    EXPECT_TRUE(f.lines().empty());
    EXPECT_EQ(f.sum2(), Money());
    answers.expect("Не выбрана запись для изменения");
    EXPECT_FALSE(f.cmdChangeMat());
}

TEST_F(Dvimat, ASavedLineNamesItsCodesAndAPlaceChangeClearsItsPerson) {
    ASSERT_TRUE(db->insert(u"table_enumerate", {{"c_tab", 40}, {"gr", "009"}, {"kod", "ШК"}}));
    form_dvimat f(*session, call(3, operation("401 20 272", "201 11 510")));
    ASSERT_TRUE(f.cmdAddMat());
    f.entry.kodmat = "M1";
    f.entry.kolmat = q(1);
    f.setPlaceK("01");
    f.entry.kodmolK = "001";
    f.setPlaceK("01");  // the same place keeps its person
    EXPECT_EQ(f.entry.kodmolK, "001");
    // Place 09 does not exist, yet it is accepted as a code. The person is cleared because the
    // place differs from the one before, not because the code is unknown.
    f.setPlaceK("09");
    EXPECT_TRUE(f.entry.kodmolK.isEmpty());
    f.entry.kodmolK = "777";
    f.entry.id_komu = 40;
    // Unknown place and person codes do not stop the save, unlike an unknown item; the line shows
    // the wrong-code text in place of their names.
    ASSERT_TRUE(f.saveLine());
    const DviMatLine& l = f.lines()[0];
    EXPECT_EQ(l.imoper, "Расход");
    EXPECT_EQ(l.imxrk, "НЕВЕРНЫЙ КОД !!!");
    EXPECT_EQ(l.immolk, "НЕВЕРНЫЙ КОД !!!");
    // An issue leaves the debit side of the line empty.
    EXPECT_TRUE(l.imxrd.isEmpty());
    EXPECT_EQ(l.im_komu, "ШК");
    EXPECT_EQ(f.itemUnit("M1"), "(шт)");
}

TEST_F(Dvimat, TheItemFilterFollowsTheDebitAndCreditParts) {
    // Runs the filter's condition on the item table itself, so the test checks which items it lets
    // through and not how its SQL is worded. Sorting by kod makes the joined string comparable.
    auto offered = [&](const form_dvimat::ItemFilter& filter) {
        QStringList kods;
        auto rows = db->query(
            QString("SELECT kod FROM materspr WHERE %1 ORDER BY kod").arg(filter.where.sql),
            filter.where.args);
        for (auto r : *rows) {
            kods << r["kod"].text();
        }
        return kods.join(",");
    };
    item("B103", "2", 1, "103 11");
    item("B102", "2", 1, "102 00");
    item("B105", "2", 1, "105 06");
    {
        form_dvimat f(*session, call(2, operation("108 51 310", "401 10 172")));
        const auto filter = f.itemFilter();
        EXPECT_EQ(offered(filter), "B103,FIX,OS");  // "101" of 108 51, or "103"
        EXPECT_EQ(filter.prefix, "101");
    }
    {
        form_dvimat f(*session, call(3, operation("401 20 272", "111 60 000")));
        const auto filter = f.itemFilter();
        EXPECT_EQ(offered(filter), "B102");
        EXPECT_EQ(filter.prefix, "102 00");
    }
    {
        DviMatCall in = call(1, std::nullopt);
        in.lSch = "105 36 000";
        form_dvimat f(*session, in);
        // Confirms the mapping that the next check rests on: 105 36 becomes 105 06 for the item
        // list, which is why B105 is offered and M1, registered on 105 36, is not.
        ASSERT_EQ(session->oerror.get_sch_materspr("105 36 000"), "105 06");
        EXPECT_EQ(offered(f.itemFilter()), "B105");  // of the shared and own ones
    }
    form_dvimat f(*session, call(0, operation("109 00 000", "201 11 510")));
    // Without a rule for these accounts the list is limited by organisation alone: all items
    // appear except OTHER.
    EXPECT_EQ(offered(f.itemFilter()), "B102,B103,B105,FIX,M1,OS");
    EXPECT_TRUE(f.itemFilter().prefix.isEmpty());
}

TEST_F(Dvimat, TheSubdivisionFillsItsClassification) {
    ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", kOrg},
                                         {"fl_year", kYear},
                                         {"kod", "0701000000"},
                                         {"cstat", "0210000590"},
                                         {"vrash", "611"}}));
    DviMatCall in = call(2, operation("105 36 340", "201 11 510"));
    // The key has to be in the call before the form is built; classificationEditable is checked
    // with it set.
    in.lId_FromCallDvimat = 7;
    form_dvimat f(*session, in);
    EXPECT_TRUE(f.classificationEditable());
    f.setPodrazd("0701");
    // The code is padded to ten digits and its first four become razdel; cstat and vrash come from
    // the sprpodrb row found by the padded code.
    EXPECT_EQ(f.podrazd + "/" + f.razdel + "/" + f.cstat + "/" + f.vrash,
              "0701000000/0701/0210000590/611");
    // A code without a row must not keep the values of the one before, so the three dependent
    // fields are emptied.
    f.setPodrazd("0999");
    EXPECT_EQ(f.razdel + f.cstat + f.vrash, "");
    // Fills the fields again, so that the empty code that follows has something to clear.
    f.setPodrazd("0701");
    f.setPodrazd("");
    EXPECT_EQ(f.podrazd + f.razdel + f.cstat + f.vrash, "");
}

TEST_F(Dvimat, TheLightModeReadsPrivateCopiesAndDropsThem) {
    parameter("work_dvimat", "1");
    opening("M1", 1, 10);
    // Counted after the parameter and balance are stored and before the form exists, so the
    // difference is what the form itself opens.
    const int before = int(db->cursorNames().size());
    {
        form_dvimat f(*session, call(3, operation("401 20 272", "105 36 440")));
        EXPECT_TRUE(f.light());
        // The light mode takes five copies when the form is constructed.
        EXPECT_EQ(int(db->cursorNames().size()), before + 5);
        // An item made after the copies were taken is still accepted.
        item("NEW", "2", 1, "105 36");
        ASSERT_TRUE(enter(f, "NEW", 1, 1, "", "", "01", "001"));
        ASSERT_TRUE(f.cmdAddMat());
        f.entry.kodmat = "M1";
        f.entry.kodxrK = "01";
        f.entry.kodmolK = "001";
        // The opening balance was stored before the form took its copies, and the NEW line just
        // saved does not touch the balance of M1.
        EXPECT_EQ(f.cmdRefresh().byPlace.kolm, q(1));
    }
    // The inner block has ended and destroyed the form, which must have dropped all five copies; a
    // count taken inside the block would still include them.
    EXPECT_EQ(int(db->cursorNames().size()), before);
}

}  // namespace
}  // namespace vorn::materials
