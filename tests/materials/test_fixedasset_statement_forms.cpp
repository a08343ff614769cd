// The statutory forms of the fixed-asset statement by places: each form's slots and tables over
// the statement computed for March 2024 (golden listings), the edge cases of each form over
// statements written by hand, the refusals the dispatch shows, and every workbook read back by
// LibreOffice with its totals.

#include "fixedasset_print_fixture.h"
#include "materials/fixedassets/printforms/print_forms.h"
#include "materials/fixedassets/printforms/statement_forms.h"
#include "platform/xlsx/workbook.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// Texts shown as texts when a comparison fails.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace vorn::materials::fixedassets {
namespace {

// A value as a listing shows it: numbers without trailing noughts, null as nothing.
QString shown(const db::Value& v) {
    // Nine decimals are written first, then the trailing noughts go, and the point with them: 1.5
    // becomes 1.500000000 and then 1.5, while 100 becomes 100.000000000 and then 100. The loop
    // stops once the point is gone, which is what keeps the two noughts of 100 itself.
    if (v.isReal()) {
        QString s = QString::number(v.real(), 'f', 9);
        while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.'))) {
            s.chop(1);
        }
        return s;
    }
    // A line break inside a cell is written as a backslash and an n, so one table row stays one
    // line of the listing. A test that takes such a cell apart has to split it at those two
    // characters, not at a real break.
    return v.text().replace(u'\n', QStringLiteral("\\n"));
}

// Cells are joined with |, and the tests cut them out again with section(u'|', n), counting from
// nought. A | inside a value is not escaped, so test data must not hold one.
QStringList tableRows(const FormTable& t) {
    QStringList out;
    for (const db::Args& r : t.rows) {
        QStringList cells;
        for (const db::Value& v : r) {
            cells << shown(v);
        }
        out << cells.join(u'|');
    }
    return out;
}

// A plan as text: its refusal, and per sheet its slots and tables with their columns.
QByteArray listing(const FormPlan& plan) {
    // Sheets are numbered from 1 in the listing, while table() and text() count them from 0. Slots
    // that are not set do not appear, so a slot that turns up or vanishes changes the golden text
    // just as a changed value does.
    QStringList out;
    if (!plan.refusal.isEmpty()) {
        out << QStringLiteral("refusal: ") + plan.refusal;
    }
    for (std::size_t s = 0; s < plan.sheets.size(); ++s) {
        out << QStringLiteral("sheet %1").arg(s + 1);
        for (const auto& [n, text] : plan.sheets[s].texts) {
            out << QStringLiteral("  %1: %2")
                       .arg(n)
                       .arg(QString(text).replace(u'\n', QStringLiteral("\\n")));
        }
        for (const FormTable& t : plan.sheets[s].tables) {
            QStringList names;
            for (const db::Column& c : t.columns) {
                names << c.name;
            }
            out << QStringLiteral("  table ") + names.join(u',');
            for (const QString& r : tableRows(t)) {
                out << QStringLiteral("    ") + r;
            }
        }
    }
    return out.join(u'\n').toUtf8() + '\n';
}

// Gives a reference into the plan, so the plan must outlive its use: table(plan(...)) is good only
// within one full expression, for instance as the argument of tableRows. A missing sheet or table
// is recorded as a failure without stopping the test, and the static empty table leaves the caller
// something valid to read.
const FormTable& table(const FormPlan& plan, std::size_t sheet = 0, std::size_t t = 0) {
    static const FormTable none;
    if (plan.sheets.size() <= sheet || plan.sheets[sheet].tables.size() <= t) {
        ADD_FAILURE() << "no table " << t << " on sheet " << sheet;
        return none;
    }
    return plan.sheets[sheet].tables[t];
}

// An absent slot reads as <unset>, which keeps it apart from a slot set to an empty text. A
// missing sheet gives a text as well, so the comparison fails and shows the reason instead of
// reading past the end of the list.
QString text(const FormPlan& plan, int n, std::size_t sheet = 0) {
    if (plan.sheets.size() <= sheet) {
        return QStringLiteral("<no sheet>");
    }
    const auto& t = plan.sheets[sheet].texts;
    const auto it = t.find(n);
    return it == t.end() ? QStringLiteral("<unset>") : it->second;
}

// Seeds one organisation with two places, three persons and two items, then offers two ways to a
// statement: compute() followed by computed() for the real calculation, or handMade() for rows a
// test chooses itself. Both end in a PrintFormsPreparation, which plan() hands to the builder of a
// form code; the tests then look at the FormPlan and no workbook is written.
class StatementForms : public test::FixedAssetPrintDatabase {
protected:
    void SetUp() override {
        FixedAssetPrintDatabase::SetUp();
        ASSERT_TRUE(
            db->exec(u"UPDATE konfigb SET okpo = '12345678', rukfio = 'Орлов', "
                     u"glavfio = 'Кузнецова' WHERE c_tab = 1"));
        ASSERT_TRUE(session->oorg.FillValues());
        // Склад А belongs to the subdivision 0701 with its article and expense kind.
        const auto a = place(1, "01", "Склад А");
        // The place is tied to its row in sprpodrb by the code 0701. The article and the expense
        // kind inserted there come back inside slot 24 of the inventory lists, so changing either
        // changes the expected texts below.
        ASSERT_TRUE(db->exec(u"UPDATE mestxr SET podrazd = '0701' WHERE c_tab = ?", {a}));
        ASSERT_TRUE(
            db->exec(u"INSERT INTO sprpodrb (c_org, fl_year, kod, cstat, vrash) VALUES "
                     u"(1, 2024, '0701', '02 1 01 0001', '244')"));
        person(a, "001", "Иванов");
        person(a, "002", "Петров");
        ASSERT_TRUE(db->exec(u"UPDATE mol SET dolgnost = 'Кладовщик' WHERE kodmol = '001'"));
        const auto b = place(1, "02", "Склад Б");
        person(b, "003", "Сидоров");
        // The one unit entered here. A unit such as комплект, which a later test gives an item, is
        // therefore unknown to the list.
        ASSERT_TRUE(db->insert(u"edizm", {{"kod", "796"}, {"im", "шт"}}));
        auto commission = [&](const char* key, const char* value) {
            session->oadm.SelectParameter(QString::fromUtf8(key), true, {}, QString());
            session->oadm.UpdateParameter(QString::fromUtf8(key), QString::fromUtf8(value), true);
        };
        commission("АС_ПредКомДол_", "Директор");
        commission("АС_ПредКомФИО_", "Орлов");
        commission("АС_ЧКФИО1_", "Кузнецова");
        // The fifth member is named while the second to the fourth are not, so slot 31 has to
        // follow the member's number and not the count of members given.
        commission("АС_ЧКФИО5_", "Пятый");
        // Станок held by two persons of one place, and under a second budget kind; its card
        // says a gram of gold and two of silver in a unit.
        const auto machine = item({.kod = "101340000001",
                                   .sch = "101 34",
                                   .immat = "Станок",
                                   .cena = 100000,
                                   .numinv = "ОС-1",
                                   .zavNum = "З-17",
                                   .datvvod = QDate(2020, 5, 6)});
        ASSERT_TRUE(db->exec(u"UPDATE materspr SET edizm = 'шт' WHERE c_tab = ?", {machine}));
        ASSERT_TRUE(
            db->exec(u"UPDATE materspr_dop2 SET okof = '330.28', num_card = 7, "
                     u"metod_amort = 1, nizn = 12, mes_isp = 100 WHERE c_mat = ?",
                     {machine}));
        // The metals hang on the item's key, and the amounts are for one unit: form 9 multiplies
        // them by the quantity held.
        ASSERT_TRUE(
            db->insert(u"materspr_drag", {{"c_mat", machine}, {"zoloto", 1.0}, {"serebro", 2.5}}));
        // Станок gets three balances that differ by person or by budget kind, each at 60000 a
        // unit, and Компьютер gets one. They come out as four item rows of the computed statement,
        // and the counts of 4 in the grid filter test rest on that.
        balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 60000});
        balance({.kodmat = "101340000001",
                 .sch = "101 34 000",
                 .kolm = 2,
                 .summ = 120000,
                 .kodmol = "002"});
        balance(
            {.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 60000, .vidb = "2"});
        // Its price is a kopeck below the 100000 of Станок, which puts the two items on either
        // side of the limit that form 25 applies.
        const auto computer = item({.kod = "101360000002",
                                    .sch = "101 36",
                                    .immat = "Компьютер",
                                    .cena = 99999.99,
                                    .numinv = "ОС-2"});
        ASSERT_TRUE(db->exec(u"UPDATE materspr_dop2 SET num_card = 3 WHERE c_mat = ?", {computer}));
        balance({.kodmat = "101360000002",
                 .sch = "101 36 000",
                 .kolm = 1,
                 .summ = 40000,
                 .kodxr = "02",
                 .kodmol = "003"});
        // The date given here is the printing date, apart from the period of the statement: slot 9
        // of form 16 shows it as the 20th of March whatever period the preparation holds.
        engine_ = std::make_unique<shell::CExportTableToExcel>(*db, QStringLiteral("t.xlt"),
                                                               QDate(2024, 3, 20));
    }
    void compute() {
        // The name is qualified because this method hides the one it calls; without the qualifier
        // the call would look for these arguments in the method itself. March is computed for the
        // budget kinds 1 and 2 together.
        FixedAssetPrintDatabase::compute(3, {QStringLiteral("1"), QStringLiteral("2")});
    }
    // Needs compute() to have run, as it reads the grid's cursor. The filter is taken as it stands
    // at this moment, so a test that changes the grid's filter has to call this again to see the
    // change.
    PrintFormsPreparation computed() const {
        PrintFormsPreparation p;
        p.statement = grid_->cNameCursor();
        p.gridFilter = grid_->model().filter();
        p.from = QDate(2024, 3, 1);
        p.to = QDate(2024, 3, 31);
        p.kindCaption = QStringLiteral("*  ()  Все бюджеты");
        return p;
    }
    // The code goes to the builder along with the preparation, because one builder can serve
    // several codes. An unknown code is reported by the non-fatal check and gives an empty plan,
    // so the null builder is not called.
    FormPlan plan(const QString& code, const PrintFormsPreparation& p) {
        const FormBuilder build = formBuilder(code);
        EXPECT_TRUE(build) << code.toStdString();
        if (!build) {
            return {};
        }
        return build({*session, p, code, *engine_});
    }

    // A statement written by hand: its item rows (gr3 1) and a grand total.
    struct Row {
        // The fields ending in _ok hold the closing figures and those ending in _on the opening
        // ones, which stay at nought unless a test sets them. With the defaults a row needs little
        // more than its code and name: one unit held by Иванов at place 01 under budget kind 1.
        QString kodmat;
        QString immat;
        double kolm_ok = 1;
        // The cost of the whole quantity, not of a unit: 3 units with 100 here print a unit value
        // of 33.33. The residual value in summ_ok is for the whole quantity too.
        double cena_ok = 0;
        double summ_ok = 0;
        QString kodxr = QStringLiteral("01");
        QString immol = QStringLiteral("Иванов");
        QString vidb = QStringLiteral("1");
        QString sch = QStringLiteral("101 34");
        double cena_on = 0;
        double summ_on = 0;
        double kolm_on = 0;
    };
    // Writes the rows, then a grand total, into a table and returns a preparation for March 2024
    // over it. The table's name is fixed, so a second call in the same test puts its own rows
    // under that name, and a preparation from the first call must not be used after it. No kind,
    // account, place or person is chosen; a test sets those on the result.
    PrintFormsPreparation handMade(const std::vector<Row>& rows, bool vidbColumn = true) {
        std::vector<StatementRow> st;
        int n = 0;
        Value5 total;
        for (const Row& r : rows) {
            StatementRow s;
            s.c_tab = ++n;
            s.kodxr = r.kodxr;
            // Any place code other than 01 is given the name of the second place, so a row for a
            // third place would carry a wrong name.
            s.imxr = r.kodxr == u"01" ? QStringLiteral("Склад А") : QStringLiteral("Склад Б");
            s.immol = r.immol;
            s.kodmat = r.kodmat;
            s.vidb = r.vidb;
            s.sch = r.sch;
            // The inventory number is made from the last two characters of the code: 101340000011
            // gives И-11. Codes that end alike would share a number.
            s.numinv = QStringLiteral("И-") + r.kodmat.right(2);
            s.immat = r.immat;
            s.kolm_on = Quantity::fromDouble(r.kolm_on);
            s.cena_on = Value5::fromDouble(r.cena_on);
            s.summ_on = Money::fromDouble(r.summ_on);
            s.kolm_ok = Quantity::fromDouble(r.kolm_ok);
            s.cena_ok = Value5::fromDouble(r.cena_ok);
            s.summ_ok = Money::fromDouble(r.summ_ok);
            // Depreciation is what the residual value leaves of the cost: 120 less 20 gives 100.
            s.am_nach = Money::fromDouble(r.cena_ok - r.summ_ok);
            total += s.cena_ok;
            st.push_back(s);
        }
        // The grand total takes the next number after the items and is told from them by gr and
        // gr3. Of the amounts it carries the closing cost only, and it is written even when there
        // are no rows, so handMade({}) gives a statement of this one line, enough for tests that
        // look at slots.
        StatementRow g;
        g.c_tab = ++n;
        g.gr = 3;
        g.gr3 = 2;
        g.cena_ok = total;
        st.push_back(g);
        StatementShape shape;
        shape.view = 3;
        // The same flag shapes the table here and goes into the preparation below. The two have to
        // agree, since the builders learn from the preparation whether the statement has a budget
        // kind column.
        shape.vidbColumn = vidbColumn;
        shape.monthlyDepreciation = true;
        // A fatal check cannot stand here, because it returns without a value and this function
        // has one to give.
        EXPECT_TRUE(writeStatement(*db, QStringLiteral("st_hand"), shape, st));
        PrintFormsPreparation p;
        p.statement = QStringLiteral("st_hand");
        p.from = QDate(2024, 3, 1);
        p.to = QDate(2024, 3, 31);
        p.vidbColumn = vidbColumn;
        return p;
    }
    // The price is the directory's own and has nothing to do with the cost in a statement row.
    // Left at nought, it keeps the item off form 25.
    std::int64_t directoryItem(const char* kod, const char* name, double price = 0) {
        return item(
            {.kod = QString::fromLatin1(kod), .immat = QString::fromUtf8(name), .cena = price});
    }

    // Made last in SetUp and passed by reference to every plan of a test, so whatever a builder
    // changes in it stays for the next plan.
    std::unique_ptr<shell::CExportTableToExcel> engine_;
};

// Every form over the computed statement, as golden listings.
TEST_F(StatementForms, EachFormsSlotsAndTablesOverTheComputedStatement) {
    compute();
    QByteArray all;
    // The order of the codes is the order of the golden listing, so moving a code here means a new
    // golden file. No budget kind is chosen in these preparations, while the statement holds two.
    for (const char* code :
         {"22", "25", "27", "17", "16", "1", "2", "18", "3", "11", "9", "14", "15"}) {
        all +=
            QByteArray("=== ") + code + '\n' + listing(plan(QString::fromLatin1(code), computed()));
    }
    EXPECT_EQ(test::goldenDiff(QStringLiteral("materials/fixedasset_statement_forms.txt"), all),
              "");
}

TEST_F(StatementForms, TheTurnoverStatementsLinesVariantsAndTotal) {
    directoryItem("101340000011", "Пресс", 100000);
    directoryItem("101340000012", "Дрель", 99999.99);
    // Пресс and Дрель have prices on the two sides of the 100000 limit; this item and the next
    // have none.
    directoryItem("101340000013", "Токарный");
    // The directory knows Ящик under a code ending in 14, but the statement's row bears one ending
    // in 99. Items are matched by code, so the like name does not help and the row stays out of
    // every listing below.
    directoryItem("101340000014", "Ящик");
    // Дрель is at two places; Ящик is not in the directory.
    const auto p = handMade({
        {.kodmat = "101340000011",
         .immat = "Пресс",
         .kolm_ok = 1,
         .cena_ok = 100,
         .summ_ok = 50,
         .cena_on = 100,
         .summ_on = 60,
         .kolm_on = 1},
        {.kodmat = "101340000012",
         .immat = "Дрель",
         .kolm_ok = 2,
         .cena_ok = 300,
         .summ_ok = 300,
         .cena_on = 300,
         .summ_on = 300,
         .kolm_on = 2},
        {.kodmat = "101340000012",
         .immat = "Дрель",
         .kolm_ok = 1,
         .cena_ok = 150,
         .summ_ok = 150,
         .kodxr = "02",
         .immol = "Сидоров"},
        {.kodmat = "101340000013",
         .immat = "Токарный",
         .kolm_ok = 0,
         .cena_ok = 0,
         .summ_ok = 0,
         .cena_on = 100,
         .summ_on = 60,
         .kolm_on = 1},
        {.kodmat = "101340000099", .immat = "Ящик", .kolm_ok = 5, .cena_ok = 1000, .summ_ok = 1000},
    });
    // After the cut a line holds the name, a cell that is empty here, then quantity and amount for
    // the opening balance, the debit turnover, the credit turnover and the closing balance, and
    // last the kind of line: 0 for an item, 1 for the total.
    auto lines = [&](const char* code) {
        const QStringList r = tableRows(table(plan(QString::fromLatin1(code), p)));
        QStringList cut;
        for (const QString& l : r) {
            cut << l.section(u'|', 2);  // the name onwards
        }
        return cut.join(u'\n').toStdString();
    };
    // By name, the total last and numbered too; the total sums the printed lines only.
    EXPECT_EQ(lines("22"),
              "Дрель||2|300|0|0|0|0|2|300|0\n"
              "Дрель||0|0|0|0|0|0|1|150|0\n"
              "Пресс||1|100|0|0|0|0|1|100|0\n"
              "Токарный||1|100|0|0|0|0|0|0|0\n"
              "ИТОГО: ||4|500|0|0|0|0|4|550|1");
    // 100 000,00 is on the costly statement, 99 999,99 is not.
    EXPECT_EQ(lines("25"),
              "Пресс||1|100|0|0|0|0|1|100|0\n"
              "ИТОГО: ||1|100|0|0|0|0|1|100|1");
    // Depreciation: 40 grown to 50 is a credit turnover of 10; a disposal turns its 40 into
    // debit; the total carries no quantities.
    EXPECT_EQ(lines("27"),
              "Дрель||2|0|0|0|0|0|2|0|0\n"
              "Дрель||0|0|0|0|0|0|1|0|0\n"
              "Пресс||1|40|0|0|0|10|1|50|0\n"
              "Токарный||1|40|0|40|0|0|0|0|0\n"
              "ИТОГО: ||0|80|0|40|0|10|0|50|1");
    // The fifth line of form 22 is its total, after four items. Asking with value() gives an empty
    // text when the line is missing, so the check fails without reading out of range.
    EXPECT_EQ(tableRows(table(plan("22", p))).value(4).section(u'|', 0, 0), u"5");
}

TEST_F(StatementForms, TheTurnoverStatementsSlots) {
    // The slots do not depend on the items, so a statement with nothing but its grand total will
    // do.
    const auto p0 = handMade({});
    struct Case {
        QString vidb, account;
        QDate to;
        const char* slot9;
        const char* slot13;
    } cases[] = {
        {{}, {}, QDate(2024, 3, 31), "<unset>", "1 апреля 2024 г."},
        {{}, "101 34 000", QDate(2024, 3, 31), "101 34 000", "1 апреля 2024 г."},
        {"2", "101 34 000", QDate(2024, 3, 31), "2 101 34 000", "1 апреля 2024 г."},
        {"2", {}, QDate(2024, 12, 31), "<unset>", "1 января 2025 г."},
    };
    // Slot 9 is led by the account: a kind goes in front of it when both are chosen, and a kind
    // alone leaves the slot unset. Slot 13 is the day after the period's end, so 31 December 2024
    // gives 1 January of 2025.
    for (const Case& c : cases) {
        PrintFormsPreparation p = p0;
        p.vidb = c.vidb;
        p.account = c.account;
        // The period starts on the 15th on purpose: slot 11 must still say the 1st of the month.
        p.from = QDate(c.to.year(), c.to.month(), 15);
        p.to = c.to;
        for (const char* code : {"22", "27"}) {
            const FormPlan f = plan(QString::fromLatin1(code), p);
            SCOPED_TRACE(code);
            EXPECT_EQ(text(f, 9), QString::fromUtf8(c.slot9));
            EXPECT_EQ(text(f, 13), QString::fromUtf8(c.slot13));
            EXPECT_EQ(text(f, 11), QStringLiteral("1 ") +
                                       engine_->GetDateStr(QStringLiteral("MM2 YY г."), c.to));
        }
    }
    // Slots 24 and 27 name the side of the opening and the closing balance, 25 and 26 the sides of
    // the turnovers. Depreciation is a credit balance, so form 27 changes the outer two and keeps
    // the inner two.
    QStringList sides;
    for (const char* code : {"22", "25", "27"}) {
        const FormPlan f = plan(QString::fromLatin1(code), p0);
        sides << QStringList{text(f, 24), text(f, 25), text(f, 26), text(f, 27)}.join(u',');
    }
    EXPECT_EQ(sides.join(u';'),
              u"дебет,дебет,кредит,дебет;дебет,дебет,кредит,дебет;кредит,дебет,кредит,кредит");
}

// Code 17 takes every row whatever the grid shows; the others only what it shows.
TEST_F(StatementForms, TheGridFilterAppliesToEveryFormButTheDiscrepancies) {
    compute();
    // The condition takes effect with set_filter(), and computed() copies the filter after that.
    // Of the four item rows only Компьютер is held by Сидоров.
    grid_->filter_outer = grids::GridCondition::equal("immol", QStringLiteral("Сидоров"));
    grid_->set_filter();
    PrintFormsPreparation p = computed();
    p.vidb = QStringLiteral("1");
    // Counts the item rows of one table over all sheets. Where the last column is formatline, a
    // value other than 0 marks a heading or a total and is left out; a table without that column
    // has nothing but items.
    auto count = [&](const char* code, std::size_t t = 0) {
        const FormPlan f = plan(QString::fromLatin1(code), p);
        int items = 0;
        for (const FormSheet& s : f.sheets) {
            for (const db::Args& r : s.tables.at(t).rows) {
                const bool kind =
                    r.back().integer() != 0 && s.tables.at(t).columns.back().name == u"formatline";
                items += kind ? 0 : 1;
            }
        }
        return items;
    };
    EXPECT_EQ(count("17"), 4);
    EXPECT_EQ(count("22"), 4);  // the turnover statement takes no grid filter either
    for (const char* code : {"16", "1", "2", "18", "3", "11", "15"}) {
        EXPECT_EQ(count(code), 1) << code;
    }
    // The second table of form 2 sums by account, and the one row let through gives one account.
    EXPECT_EQ(count("2", 1), 1);
    // Only totals shown: nothing for the forms that take item rows; 16 and 1 write nothing.
    grid_->filter_outer = *form_card_simpleobor_osn::totalsFilter(3, true);
    grid_->set_filter();
    // The preparation is taken anew because the earlier one still holds the filter for Сидоров.
    // The chosen kind is dropped with it.
    p = computed();
    EXPECT_TRUE(plan("16", p).sheets.empty());
    EXPECT_TRUE(plan("1", p).sheets.empty());
    EXPECT_EQ(count("2"), 0);
    EXPECT_EQ(count("17"), 4);
}

TEST_F(StatementForms, TheBudgetKindMessageOfTheGroupedStatements) {
    directoryItem("101340000011", "Пресс");
    // The false leaves the budget kind column out, and no kind is chosen either. The two grouped
    // forms refuse only when both are missing, and the cases further down supply one of them at a
    // time.
    PrintFormsPreparation p = handMade(
        {{.kodmat = "101340000011", .immat = "Пресс", .kolm_ok = 1, .cena_ok = 100}}, false);
    for (const char* code : {"16", "1"}) {
        const FormPlan f = plan(QString::fromLatin1(code), p);
        EXPECT_EQ(f.refusal.toStdString(), kKindMessage) << code;
        EXPECT_TRUE(f.sheets.empty());
    }
    // The inventory lists print the kind "0" instead.
    for (const char* code : {"2", "18", "3", "11"}) {
        // With no place chosen, noughts stand for its classification; then come the kind 0 and,
        // after the last point, the account, which is empty.
        EXPECT_EQ(text(plan(QString::fromLatin1(code), p), 24), u"00000000000000000000.0.") << code;
    }
    // A kind chosen: every line takes it.
    p.vidb = QStringLiteral("2");
    const FormPlan f = plan("1", p);
    EXPECT_TRUE(f.refusal.isEmpty());
    // The first cell of a line is its budget kind. The row was written with the default kind 1, so
    // the 2 can only come from the choice.
    EXPECT_EQ(shown(table(f).rows.front()[0]), u"2");
    // The kind column shown but the kind not chosen: no message.
    p = handMade({{.kodmat = "101340000011", .immat = "Пресс", .kolm_ok = 1, .cena_ok = 100}});
    EXPECT_TRUE(plan("16", p).refusal.isEmpty());
}

// Slot 24 of the inventory lists: the place's classification with the chosen kind and account,
// and the person's post when a place and a person are chosen.
TEST_F(StatementForms, TheInventoryListsAccountCodeAndPost) {
    auto p = handMade({});
    p.vidb = QStringLiteral("1");
    p.account = QStringLiteral("101 34 000");
    p.placeCode = QStringLiteral("01");
    p.placeName = QStringLiteral("Склад А");
    // Taken from the session in the same way the form would need it, so the expectation holds
    // whatever code the test database gives the organisation.
    const QString adm = session->oorg.Get_statadm(1, QStringLiteral("1")).trimmed();
    for (const char* code : {"2", "18", "3", "11"}) {
        const FormPlan f = plan(QString::fromLatin1(code), p);
        // After the administrator's code come the subdivision 0701, the first ten characters of
        // the article, which are 02 1 01 00 out of 02 1 01 0001, and the expense kind 244. The
        // kind 1 and the account follow, each after a point.
        EXPECT_EQ(text(f, 24), adm + QStringLiteral("070102 1 01 00244.1.101 34 000")) << code;
        EXPECT_EQ(text(f, 7), u"по счету:  101 34 000");
        EXPECT_EQ(text(f, 6), u"Склад А");
        EXPECT_EQ(text(f, 22), u"<unset>") << "no person chosen";
    }
    p.personCode = QStringLiteral("001");
    p.personName = QStringLiteral("Иванов");
    const FormPlan f = plan("2", p);
    // The preparation holds the person's code and name but no post, so the post is looked up by
    // the code 001.
    EXPECT_EQ(text(f, 22), u"Кладовщик");
    EXPECT_EQ(text(f, 23), u"Иванов");
    EXPECT_EQ(text(f, 20), u"Орлов");
    EXPECT_EQ(text(f, 21), u"Кузнецова");
    EXPECT_EQ(text(f, 31), u"Пятый");
    EXPECT_TRUE(f.cellByCell) << "the two tables are written cell by cell";
}

// An item at two places: one line of the inventory list, two item lines of 16 and 1.
TEST_F(StatementForms, AnItemAtTwoPlaces) {
    const auto key = directoryItem("101340000011", "Пресс");
    // The account that forms 16 and 1 group by is the directory's and not the row's. The tests
    // that leave the directory alone see 101 04 in those forms although their rows say 101 34, so
    // without this update the last total below would name another account.
    ASSERT_TRUE(db->exec(u"UPDATE materspr SET sch = '101 34' WHERE c_tab = ?", {key}));
    // Both places get the same subdivision and with it the same classification, which keeps them
    // under a single account heading in form 1.
    ASSERT_TRUE(db->exec(u"UPDATE mestxr SET podrazd = '0701'"));
    const auto p = handMade({
        {.kodmat = "101340000011", .immat = "Пресс", .kolm_ok = 1, .cena_ok = 100, .summ_ok = 40},
        {.kodmat = "101340000011",
         .immat = "Пресс",
         .kolm_ok = 2,
         .cena_ok = 200,
         .summ_ok = 80,
         .kodxr = "02"},
    });
    // The two rows fold into one line: 1 and 2 make a quantity of 3, 100 and 200 make 300, and the
    // unit value stays 100.
    EXPECT_EQ(tableRows(table(plan("2", p))).join(u'\n'), u"1|Пресс|И-11||100|3|300");
    EXPECT_EQ(tableRows(table(plan("2", p), 0, 1)).join(u'\n'), u"1|101 34|3|300");
    // Held in a variable because the loop below runs over a reference into the plan; a temporary
    // plan could be gone before the first row is read.
    const FormPlan sixteen = plan("16", p);
    int items = 0;
    for (const db::Args& r : table(sixteen).rows) {
        items += r.back().integer() == 0 ? 1 : 0;
    }
    EXPECT_EQ(items, 2);
    // Code 1: the places' headings of one account, each with its place; the items; the total.
    QStringList kinds;
    // Each row is cut to its kind and the tail of its second cell, after the last line break and
    // the last point. The kinds are 1 for the account's heading, 2 for a place's heading, 0 for an
    // item, 4 for the account's total and 3 for the grand total.
    for (const QString& r : tableRows(table(plan("1", p)))) {
        kinds << r.section(u'|', -1) + u':' +
                     r.section(u'|', 1, 1).section(QStringLiteral("\\n"), -1).section(u'.', -1);
    }
    EXPECT_EQ(kinds.join(u',').toStdString(),
              "1:,2:Склад А,2:Склад Б,0:Пресс,0:Пресс,4:101 34,3:ВСЕГО:");
}

TEST_F(StatementForms, TheInventoryStatementBySheetsOfPersons) {
    directoryItem("101340000011", "Пресс");
    directoryItem("101340000012", "Дрель");
    auto p = handMade({
        {.kodmat = "101340000011", .immat = "Пресс", .kolm_ok = 1, .cena_ok = 100},
        {.kodmat = "101340000012",
         .immat = "Дрель",
         .kolm_ok = 3,
         .cena_ok = 100,
         .immol = "Петров"},
    });
    p.account = QStringLiteral("101 34 000");
    // Both persons are at the same place and under the same account, so it is the person alone
    // that splits the form into sheets.
    FormPlan two = plan("1", p);
    ASSERT_EQ(two.sheets.size(), 2u);
    EXPECT_EQ(two.write, FormPlan::Write::Sheets);
    EXPECT_EQ(text(two, 27, 0), u"Иванов");
    EXPECT_EQ(text(two, 27, 1), u"Петров");
    // With several persons the single person's post, name and label have no one value, so these
    // slots stay unset on both sheets and the name goes to slot 27.
    for (int n : {22, 23, 24}) {
        EXPECT_EQ(text(two, n, 0), u"<unset>") << n;
        EXPECT_EQ(text(two, n, 1), u"<unset>") << n;
    }
    // The unit value rounded half away: 100 / 3 = 33,33.
    EXPECT_EQ(tableRows(table(two, 1)).value(2), u"|Дрель|101340000012|И-12||33.33|3|100|3|100|0");
    // One person: the name, the post, the one label of the items.
    p = handMade({{.kodmat = "101340000011", .immat = "Пресс", .kolm_ok = 1, .cena_ok = 100}});
    const FormPlan one = plan("1", p);
    ASSERT_EQ(one.sheets.size(), 1u);
    // No person or place was chosen in the preparation. The name, the post and the place in slot 6
    // come from the rows, which have one of each.
    EXPECT_EQ(text(one, 23), u"Иванов");
    EXPECT_EQ(text(one, 22), u"Кладовщик");
    // This label sets a point after the first three characters of the code, unlike slot 24 of the
    // inventory lists, where the subdivision follows at once.
    const QString adm = session->oorg.Get_statadm(1, QStringLiteral("1")).left(3);
    EXPECT_EQ(text(one, 24), adm + QStringLiteral(".070102 1 01 00244.1.101 04"));
    EXPECT_EQ(text(one, 6), u"Склад А");
}

TEST_F(StatementForms, TheIntangibleAssetsPeriodAndLabel) {
    directoryItem("101340000011", "Пресс");
    auto p = handMade({{.kodmat = "101340000011",
                        .immat = "Пресс",
                        .kolm_ok = 1,
                        .cena_ok = 120,
                        .summ_ok = 20}});
    // A period that covers the whole month is named by the month. Ending it on the 15th below
    // turns the same slot into two dates.
    EXPECT_EQ(text(plan("16", p), 3), u"за  март 2024 г.");
    p.to = QDate(2024, 3, 15);
    EXPECT_EQ(text(plan("16", p), 3), u"с  01.03.2024 по 15.03.2024");
    EXPECT_EQ(text(plan("16", p), 9), u"''20'' марта 2024г.");
    // The article without blanks, cut to seven characters.
    const QStringList rows = tableRows(table(plan("16", p)));
    ASSERT_EQ(rows.size(), 5) << rows.join(u'\n').toStdString();
    EXPECT_EQ(rows[1].section(u'|', 1, 1), u"101 04");
    EXPECT_EQ(rows[2].section(u'|', 1, 9),
              u"Пресс|И-11||0|            ||Введено в эксплуатацию|0|0");
    // The account's total carries the cost alone. The grand total after it adds the depreciation,
    // 100 out of 120 less 20, and the residual value of 20.
    EXPECT_EQ(rows[3], u"|Итого по счету\\n101 04||||||||||120||||4");
    EXPECT_EQ(rows[4], u"|ВСЕГО:||||||||||120|1|100|20|3");
}

TEST_F(StatementForms, TheSecondVariantsWords) {
    directoryItem("101340000011", "Пресс");
    directoryItem("101340000012", "Дрель");
    directoryItem("101340000013", "Ящик");
    const auto p = handMade({
        {.kodmat = "101340000011", .immat = "Пресс", .kolm_ok = 1, .cena_ok = 100.5},
        {.kodmat = "101340000012", .immat = "Дрель", .kolm_ok = 2, .cena_ok = 200},
        {.kodmat = "101340000013", .immat = "Ящик", .kolm_ok = 0.5, .cena_ok = 0.25},
    });
    const FormPlan f = plan("18", p);
    // Three counts in words: 3 lines, a quantity of 1 + 2 + 0.5 = 3.5, and a cost of 100.50 + 200
    // + 0.25 = 300.75. The roubles are spelled out while the kopecks stay in figures.
    EXPECT_EQ(text(f, 26), u"Три");
    EXPECT_EQ(text(f, 27), u"Три целых Пять десятых");
    EXPECT_EQ(text(f, 28), u"Триста рублей 75 копеек");
    const QStringList rows = tableRows(table(f));
    ASSERT_EQ(rows.size(), 3);
    // The name at the whole width of its field, the code right after it.
    EXPECT_EQ(rows[0].section(u'|', 1, 1),
              QStringLiteral("Дрель").leftJustified(150) + "101340000012");
    // Ящик is last because the lines go by name. Half a unit that costs 0.25 has a unit value of
    // 0.25 / 0.5 = 0.5, followed by the quantity and the cost, each given twice.
    EXPECT_EQ(rows[2].section(u'|', 4), u"0.5|0.5|0.25|0.5|0.25");
}

TEST_F(StatementForms, TheDiscrepanciesTakeAPieceForAnUnknownUnit) {
    const auto key = directoryItem("101340000011", "Пресс");
    ASSERT_TRUE(db->exec(u"UPDATE materspr SET edizm = 'комплект' WHERE c_tab = ?", {key}));
    directoryItem("101340000012", "Дрель");
    ASSERT_TRUE(db->exec(u"UPDATE materspr SET edizm = 'шт' WHERE kod = '101340000012'"));
    const auto p = handMade({
        {.kodmat = "101340000011", .immat = "Пресс", .cena_ok = 100},
        {.kodmat = "101340000012", .immat = "Дрель", .cena_ok = 50},
        {.kodmat = "101340000077", .immat = "Не в справочнике", .cena_ok = 50},
    });
    // The item that is not in the directory gets neither a line nor a number. The unit that was
    // replaced carries trailing blanks and the one found does not, and the lines keep the order of
    // the statement, Пресс before Дрель.
    EXPECT_EQ(tableRows(table(plan("17", p))).join(u'\n'),
              QStringLiteral("1|Пресс|И-11|шт            |101 34|100\n2|Дрель|И-12|шт|101 34|50"));
}

TEST_F(StatementForms, ThePreciousMetals) {
    const auto a = directoryItem("101340000011", "Пресс");
    const auto b = directoryItem("101340000012", "Дрель");
    directoryItem("101340000013", "Ящик");
    ASSERT_TRUE(db->insert(u"materspr_drag", {{"c_mat", a}, {"zoloto", 0.5}}));
    ASSERT_TRUE(db->insert(u"materspr_drag", {{"c_mat", b}, {"zoloto", 0.0}, {"med", 0.000001}}));
    // Four rows give two lines: Дрель at the second place has a quantity of nought and adds
    // nothing, and Ящик has no metals entered. The lines keep the order of the statement here too.
    auto p = handMade({
        {.kodmat = "101340000011", .immat = "Пресс", .kolm_ok = 3, .cena_ok = 100},
        {.kodmat = "101340000012", .immat = "Дрель", .kolm_ok = 2, .cena_ok = 100},
        {.kodmat = "101340000012", .immat = "Дрель", .kolm_ok = 0, .cena_ok = 0, .kodxr = "02"},
        {.kodmat = "101340000013", .immat = "Ящик", .kolm_ok = 4, .cena_ok = 100},
    });
    const FormPlan f = plan("9", p);
    const QStringList rows = tableRows(table(f));
    ASSERT_EQ(rows.size(), 2) << rows.join(u'\n').toStdString();
    // Gold 3 × 0,5; copper 2 × 0,000001 kept exact; a nil column between two metals.
    EXPECT_EQ(rows[0].section(u'|', 9), u"0|0|1.5|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(rows[1].section(u'|', 9), u"0|0|0|0|0|0|0|0|0|0|0|0|0|0|0.000002|0|0");
    EXPECT_EQ(rows[0].section(u'|', 0, 4), u"1|Пресс|101340000011|   |");
    EXPECT_EQ(text(f, 5), u"Два");
    EXPECT_EQ(text(f, 6), u"Два");
    // The total over all metals, 1.5 of gold and 0.000002 of copper. It is the copper that shows
    // whether small amounts survive the summing.
    EXPECT_EQ(text(f, 7), u"Один г. .500002");
    EXPECT_EQ(text(f, 21), u"Один г. .500000");
    EXPECT_EQ(text(f, 27), u"Ноль г. .000002");
    // A metal with a total of nought leaves its slot unset instead of saying Ноль. The gold of
    // Дрель, entered as 0, likewise adds nothing to slot 21.
    for (int n : {20, 22, 23, 24, 25, 26, 28}) {
        EXPECT_EQ(text(f, n), u"<unset>") << n;
    }
    EXPECT_EQ(text(f, 18), u"<unset>");
    // Whole grams leave the part out.
    EXPECT_EQ(gramsInWords(Fixed<9>::fromWhole(2), true), u"Два");
    EXPECT_EQ(gramsInWords(Fixed<9>::fromWhole(2), false), u"Два г. .000000");
    // Units are billionths of a gram, so this is 12.345678912, and its part rounds to .345679.
    EXPECT_EQ(gramsInWords(Fixed<9>::fromUnits(12345678912), false), u"Двенадцать г. .345679");
    // The six decimals are rounded before the whole grams are taken: a part that rounds up to a
    // gram makes the next whole gram, one that rounds to nothing leaves none.
    EXPECT_EQ(gramsInWords(Fixed<9>::fromUnits(4999999500), false), u"Пять г. .000000");
    EXPECT_EQ(gramsInWords(Fixed<9>::fromUnits(4999999500), true), u"Пять");
    EXPECT_EQ(gramsInWords(Fixed<9>::fromUnits(999999600), false), u"Один г. .000000");
    EXPECT_EQ(gramsInWords(Fixed<9>::fromUnits(2000000400), true), u"Два");
    // Nothing listed: a count of nought, the total left empty.
    p = handMade({{.kodmat = "101340000013", .immat = "Ящик", .kolm_ok = 4, .cena_ok = 100}});
    const FormPlan none = plan("9", p);
    EXPECT_TRUE(table(none).rows.empty());
    EXPECT_EQ(text(none, 5), u"Ноль");
    EXPECT_EQ(text(none, 6), u"Ноль");
    EXPECT_EQ(text(none, 7), u"<unset>");
}

TEST_F(StatementForms, TheBalancesOfFixedAssets) {
    // No item is entered in the directory here: the form takes the names, the accounts and the
    // amounts from the statement alone.
    auto p = handMade({
        {.kodmat = "101340000011", .immat = "Пресс", .kolm_ok = 1, .cena_ok = 100, .summ_ok = 60},
        {.kodmat = "101340000012", .immat = "Дрель", .kolm_ok = 2, .cena_ok = 200, .summ_ok = 150},
        {.kodmat = "101360000013",
         .immat = "Ноутбук",
         .kolm_ok = 1,
         .cena_ok = 50,
         .summ_ok = 10,
         .sch = "101 36"},
    });
    p.to = QDate(2024, 12, 31);
    const FormPlan f = plan("15", p);
    EXPECT_EQ(text(f, 2), u"01.01.2025 г.");
    // The accounts follow one another, each with a heading of kind 1, its items by name and a
    // total of kind 2. The totals add up the items, 100 + 200 = 300 and 60 + 150 = 210, and the
    // last line adds the accounts: 300 + 50 = 350 and 210 + 10 = 220.
    EXPECT_EQ(tableRows(table(f)).join(u'\n').toStdString(),
              "101 34||0||0|0|0|1\n"
              "|Дрель|2||0|200|150|0\n"
              "|Пресс|1||0|100|60|0\n"
              "Итого по 101 34:||0||0|300|210|2\n"
              "101 36||0||0|0|0|1\n"
              "|Ноутбук|1||0|50|10|0\n"
              "Итого по 101 36:||0||0|50|10|2\n"
              "ВСЕГО:||0||0|350|220|3");
    // The form needs the inventory columns in the statement; without them it gives its message and
    // no sheet.
    p.inventoryColumns = false;
    const FormPlan refused = plan("15", p);
    EXPECT_EQ(refused.refusal.toStdString(), kBalancesMessage);
    EXPECT_TRUE(refused.sheets.empty());
}

// The refusals go through the dispatch as information messages, and nothing is written.
TEST_F(StatementForms, TheDispatchShowsARefusalAndWritesNothing) {
    directoryItem("101340000011", "Пресс");
    auto p = handMade({{.kodmat = "101340000011", .immat = "Пресс", .kolm_ok = 1, .cena_ok = 100}},
                      false);
    test::ScriptedAnswers answers;
    StatementPrintForms forms(*session);
    // An answer is put in line before the dispatch that asks for it, since the message comes up
    // during the call.
    answers.expect(QString::fromUtf8(kKindMessage));
    forms.dispatch(QStringLiteral("1"), p);
    p.inventoryColumns = false;
    answers.expect(QString::fromUtf8(kBalancesMessage));
    forms.dispatch(QStringLiteral("15"), p);
    // Both messages have to be used up, so a form that stayed silent fails here even though
    // nothing was written.
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(desktop::shown().isEmpty());
    // A register's code is not this family's.
    EXPECT_EQ(formBuilder(QStringLiteral("4")), nullptr);
    // Blanks around the code are ignored. The comparison is with the function itself, so wrapping
    // the builder in something else would break this check.
    EXPECT_EQ(formBuilder(QStringLiteral(" 22 ")), &turnoverStatement);
}

// Each workbook as LibreOffice reads it: the lines and the totals its template sums.
class StatementFormsWorkbooks : public StatementForms {
protected:
    void SetUp() override {
        StatementForms::SetUp();
        QDir().mkpath(prog.file("templates"));
        // The catalogue's file names are followed with their extension changed to .xlsx.
        // QFile::copy does not overwrite, so an entry that names a file already copied changes
        // nothing.
        for (const PrintFormEntry& f : printForms()) {
            const QString packed =
                QFileInfo(QString::fromUtf8(f.file)).completeBaseName() + QStringLiteral(".xlsx");
            QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + packed,
                        prog.file("templates/" + packed));
        }
    }
    // Each form of the statement as a printer lays it out: every amount stands in its cell, not
    // as ###, and no word is drawn over another.
    void expectEveryFormOnThePage(const PrintFormsPreparation& p) {
        for (const char* code :
             {"22", "25", "27", "17", "16", "1", "2", "18", "3", "11", "9", "14", "15"}) {
            SCOPED_TRACE(code);
            const QString file = write(QString::fromLatin1(code), p);
            ASSERT_FALSE(file.isEmpty());
            // Each form gets a directory of its own, with the pages and LibreOffice's profile in
            // it, and it goes away at the end of the round, so one run leaves nothing to the next.
            QTemporaryDir pagesDir;
            const test::PrintedPages pages = test::printedPages(
                file, pagesDir.path(), pagesDir.filePath(QStringLiteral("profile")));
            if (pages.run.verdict == test::OtherProgram::Verdict::NoVerdict) {
                GTEST_SKIP() << "LibreOffice gave no verdict";
            }
            ASSERT_EQ(pages.run.verdict, test::OtherProgram::Verdict::Accepted)
                << pages.run.text.toStdString();
            const QString all = pages.pages.join(u'\n');
            // A spreadsheet draws ### for a number that is too wide for its column, so this finds
            // the columns that are too narrow for their amounts.
            EXPECT_FALSE(all.contains(u"###")) << all.toStdString();
            EXPECT_EQ(pages.misplacedWords().join(u'\n').toStdString(), "");
        }
    }
    // The form written through its template; the file shown.
    QString write(const QString& code, const PrintFormsPreparation& p) {
        shell::CExportTableToExcel excel(*db, QString::fromUtf8(printForm(code)->file),
                                         QDate(2024, 3, 20));
        excel.SetEnableNull(true);
        excel.SetPath(prog.file("templates"), prog.file("Выходные формы"));
        excel.SetText(1, session->oorg.GetCur_organfull());
        const FormPlan f = formBuilder(code)({*session, p, code, excel});
        // The list of shown files is emptied first, so the one file expected below is this form's
        // own and not an earlier one's.
        desktop::clearShown();
        EXPECT_TRUE(writePlan(*session, excel, f))
            << code.toStdString() << ": " << db->lastError().message.toStdString();
        EXPECT_EQ(desktop::shown().size(), 1) << code.toStdString();
        if (desktop::shown().isEmpty()) {
            return {};
        }
        keep(desktop::shown().front(), QStringLiteral("fixedasset_form_%1.xlsx").arg(code));
        return desktop::shown().front();
    }
};

TEST_F(StatementFormsWorkbooks, EveryTemplateReadsBackWithItsTotals) {
    compute();
    PrintFormsPreparation p = computed();
    p.vidb = QStringLiteral("1");
    // The lines of each workbook that hold one of its marks: its table, its totals (summed by
    // the template's formulas where it has them) and the slots that carry words.
    const std::pair<const char*, QStringList> cases[] = {
        {"22", {"Станок", "Компьютер", "ИТОГО", "Остаток"}},
        {"25", {"Станок", "Компьютер", "ИТОГО"}},
        {"27", {"Станок", "Компьютер", "ИТОГО", "Остаток"}},
        {"17", {"Станок", "Компьютер", "Номенклатурный"}},
        {"16", {"Станок", "Компьютер", "ВСЕГО", "Итого", "за "}},
        {"1", {"Станок", "Компьютер", "ВСЕГО", "Итого", "Склад"}},
        {"2", {"Станок", "Компьютер", "Итого", "101 3"}},
        {"18", {"Станок", "Компьютер", "Итого", "прописью", "Два", "фактически"}},
        {"3", {"Станок", "Компьютер", "Всего"}},
        {"11", {"Станок", "Компьютер", "Всего"}},
        {"9", {"Станок", "Итого", "масса", "серебро", "золото"}},
        {"14", {"Инвентаризация", "Председатель", "Итого"}},
        {"15", {"Станок", "Компьютер", "101 3", "ВСЕГО", "состоянию"}},
    };
    QByteArray all;
    for (const auto& [code, marks] : cases) {
        SCOPED_TRACE(code);
        const QString file = write(QString::fromLatin1(code), p);
        ASSERT_FALSE(file.isEmpty());
        const auto read = readBack(file, marks, true);
        // Without LibreOffice's verdict the test stops here, before the golden comparison, which
        // would fail on a text that lacks some of the forms.
        if (!read) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        all += QByteArray("=== ") + code + '\n' + read->join(u'\n').toUtf8() + '\n';
    }
    EXPECT_EQ(
        test::goldenDiff(QStringLiteral("materials/fixedasset_statement_forms_read.txt"), all), "");
}

// Each workbook as a printer lays it out: every amount stands in its cell, not as ###, and no
// word is drawn over another.
TEST_F(StatementFormsWorkbooks, EveryFormPrintsItsAmountsOnThePage) {
    compute();
    PrintFormsPreparation p = computed();
    p.vidb = QStringLiteral("1");
    expectEveryFormOnThePage(p);
}

// Code 1 as a workbook of one sheet a person, each named in its slot 27.
TEST_F(StatementFormsWorkbooks, TheInventoryStatementGivesASheetAPerson) {
    compute();
    PrintFormsPreparation p = computed();
    const QString file = write(QStringLiteral("1"), p);
    ASSERT_FALSE(file.isEmpty());
    QString error;
    auto wb = xlsx::Workbook::open(file, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    // Иванов holds Станок under two budget kinds and still has one sheet: the sheets go by person,
    // not by person and kind.
    ASSERT_EQ(wb->sheetCount(), 3);
    QStringList persons;
    for (int i = 1; i <= 3; ++i) {
        // The cell holds a caption, a colon and the name; what follows the first colon is kept.
        // The sheets are counted from 1 in the workbook, unlike those of a plan.
        persons << wb->sheet(i).text(6, 1).section(u':', 1).trimmed();
    }
    EXPECT_EQ(persons.join(u',').toStdString(), "Иванов,Петров,Сидоров");
}

// A building of ten figures, a quantity of five whole places and a name of three lines: every
// amount and total of each form prints as figures, and the item code that follows a name in its
// cell has a line of its own instead of being drawn over the next line's name.
TEST_F(StatementFormsWorkbooks, LargeValuesAndLongNamesPrintOnThePage) {
    const char* building =
        "Здание административного корпуса с пристройкой и гаражом на двенадцать машин по улице "
        "Первомайской дом сорок семь корпус два строение один";
    directoryItem("101340000011", building);
    directoryItem("101340000012", "Дрель");
    // The two closing costs add up to 1864197532.97, a figure longer than either line's, so the
    // total's cell is put to a harder test than the lines. Дрель has a residual value equal to its
    // cost, so its depreciation is nought.
    PrintFormsPreparation p = handMade({{.kodmat = "101340000011",
                                         .immat = QString::fromUtf8(building),
                                         .kolm_ok = 12345.678,
                                         .cena_ok = 987654321.99,
                                         .summ_ok = 123456789.01,
                                         .cena_on = 987654321.99,
                                         .summ_on = 123456789.01,
                                         .kolm_on = 12345.678},
                                        {.kodmat = "101340000012",
                                         .immat = QStringLiteral("Дрель"),
                                         .cena_ok = 876543210.98,
                                         .summ_ok = 876543210.98}});
    // handMade() leaves the chosen kind and the list of kinds unset, so both are given here before
    // the forms are printed.
    p.vidb = QStringLiteral("1");
    p.kinds = {QStringLiteral("1")};
    expectEveryFormOnThePage(p);
}

}  // namespace
}  // namespace vorn::materials::fixedassets
