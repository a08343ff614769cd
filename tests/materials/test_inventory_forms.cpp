// The print forms of the inventories statement: the list and its gate, the refusals, the rows
// each form takes from the grid's copy, the shared words, the inventory sheet's and the
// inventory lists' lines.

#include "materials/inventories/inventory_cards.h"
#include "materials/inventories/inventory_food.h"
#include "materials/inventories/inventory_forms.h"
#include "output/writeoff.h"
#include "platform/xlsx/workbook.h"
#include "shell/services/propis.h"
#include "shell/shelltest.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorn::materials::inventories {
namespace {

// Expected amounts go through the same fromDouble conversion as the inputs, so the tests compare
// two Quantity or Money values and not a decimal against a double.
Quantity q(double v) {
    return Quantity::fromDouble(v);
}
Money m(double v) {
    return Money::fromDouble(v);
}

TEST(InventoryFormsList, TwelveFormsInOrderWithTheirTemplates) {
    QStringList codes;
    for (const InventoryForm& f : inventoryForms()) {
        codes << f.code;
        EXPECT_TRUE(f.templ.endsWith(u".xlt")) << f.code.toStdString();
    }
    // The order is the list's own and not numeric. Joined into one string, it fails alike for a
    // form added, dropped, repeated or moved.
    EXPECT_EQ(codes.join(u','), u"11,1,2,8,3,4,12,5,6,7,9,10");
    // The lookup ignores a blank before the code, so a padded " 12" still finds form 12.
    ASSERT_TRUE(inventoryForm(QStringLiteral(" 12")));
    // Forms 4 and 12 share one template, so a change to its cells or names touches both.
    EXPECT_EQ(inventoryForm(QStringLiteral("12"))->templ,
              inventoryForm(QStringLiteral("4"))->templ);
    // Captions are compared to the letter, with their leading and double blanks, so tidying the
    // spaces breaks this.
    EXPECT_EQ(inventoryForm(QStringLiteral("8"))->caption,
              u"  Инвентаризационная опись (Ф-0504087)(2ой-вариант)");
    EXPECT_TRUE(
        inventoryForm(QStringLiteral("5"))->caption.contains(u"инвентаризации  (Ф-0504092)"));
    // An unknown code gives a null pointer, which callers have to test before they read the form.
    EXPECT_EQ(inventoryForm(QStringLiteral("13")), nullptr);
    EXPECT_TRUE(inventoryForm(QString::fromLatin1(kFormsPreselected)));
}

// The gate and the refusals as one table: before a computation, the other views, and the
// budget kind that forms 1, 4, 12, 9 and 10 need while its column is hidden.
TEST(InventoryFormsDispatch, GateAndRefusals) {
    // The missing computation outranks the view: even view 3, which would open the list, gives
    // Nothing.
    EXPECT_EQ(formsGate(false, 3), FormsGate::Nothing);
    // The list opens in view 3 alone; the other four views are refused although a computation
    // exists.
    for (int view : {1, 2, 4, 5}) {
        EXPECT_EQ(formsGate(true, view), FormsGate::WrongView) << view;
    }
    EXPECT_EQ(formsGate(true, 3), FormsGate::List);

    const QString kindMsg = QString::fromUtf8(kFormsKindMessage);
    const QString accMsg = QString::fromUtf8(kFormsAccountMessage);
    const QString acc = QStringLiteral("105 34 000");
    for (const InventoryForm& f : inventoryForms()) {
        const bool needsKind = QStringList{"1", "4", "12", "9", "10"}.contains(f.code);
        // Printed without an account, form 6 is refused too, but formRefusal returns an empty
        // string for it, so that refusal has to come from another step.
        const bool needsAcc = f.code == u"4" || f.code == u"12";
        SCOPED_TRACE(f.code.toStdString());
        // hidden column, all kinds
        EXPECT_EQ(formRefusal(f.code, false, {}, acc), needsKind ? kindMsg : QString());
        // hidden column, one kind chosen; shown column, no kind
        EXPECT_EQ(formRefusal(f.code, false, QStringLiteral("2"), acc), QString());
        // With the column shown an empty kind refuses nothing: the kind is asked for only while
        // its column is hidden and none is chosen.
        EXPECT_EQ(formRefusal(f.code, true, {}, acc), QString());
        // no account
        EXPECT_EQ(formRefusal(f.code, true, {}, {}), needsAcc ? accMsg : QString());
        // neither: the cards ask for the account first
        EXPECT_EQ(formRefusal(f.code, false, {}, {}),
                  needsAcc ? accMsg : (needsKind ? kindMsg : QString()));
    }
}

// The rows a form takes, read from a copy with the grid's condition: a typed filter narrows
// 1, 2, 8, 3, 9 and 10 but not 11 and 5; the totals-only toggle leaves no item rows; the
// marks narrow 4 and 12 only while one filtered item row is marked.
class InventoryFormsRows : public test::ShellDatabase {
protected:
    // The base SetUp runs first because the next statement already uses db. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override {
        ShellDatabase::SetUp();
        // Rows 1 to 4 are items (gr3 = 1), rows 5 and 6 totals. Row 2 closes at zero in both
        // quantity and sum, row 3 in quantity only, and rows 2 and 4 are marked, so each rule of
        // the selection has a row that tells it apart.
        ASSERT_TRUE(db->execScript(
            u"CREATE TEMP TABLE copy (c_tab INTEGER, gr3 INTEGER, immat TEXT, kolm_ok REAL, "
            u"summ_ok REAL, fl_sel INTEGER);"
            u"INSERT INTO copy VALUES (1, 1, 'Бумага', 2, 10, 0), (2, 1, 'Бумага цветная', 0, 0, "
            u"1),"
            u"(3, 1, 'Мел', 0, 5, 0), (4, 1, 'Мыло', 1, 3, 1), (5, 3, 'Итого', 3, 18, 0),"
            u"(6, 2, 'Всего', 3, 18, 0);"));
    }
    // Works in two passes: the first counts the marked rows among the item rows the grid's
    // condition leaves, the second selects with that answer. The mark flag must be known before
    // the final condition is built, because it changes which rows forms 4 and 12 take.
    QString keys(const QString& code, const grids::GridCondition& grid) {
        const FormRows rows = formRows(code);
        db::Args args;
        const grids::GridCondition items = formRowCondition(FormRows::Items, grid, false);
        const auto anyMarked = db->query(
            QStringLiteral("SELECT count(*) FROM copy WHERE fl_sel = 1 AND ") + items.sql(args),
            args);
        // A failed count is treated as no marks, so the form then falls back to the filtered rows.
        const bool marked = anyMarked && (*anyMarked)[0][0].integer() > 0;
        // The bind values belong to one statement: those of the count are dropped before the
        // second condition adds its own.
        args.clear();
        const grids::GridCondition c = formRowCondition(rows, grid, marked);
        // The explicit order makes the joined keys comparable, as SQL promises no row order
        // without it.
        auto got = db->query(QStringLiteral("SELECT c_tab FROM copy WHERE ") + c.sql(args) +
                                 QStringLiteral(" ORDER BY c_tab"),
                             args);
        QStringList out;
        for (auto r : *got) {
            out << r[0].text();
        }
        return out.join(u',');
    }
};

TEST_F(InventoryFormsRows, EachFormTakesItsRows) {
    using grids::GridCondition;
    const GridCondition none;
    // The typed filter ignores case and accepts a longer name: "бумага" finds both "Бумага" and
    // "Бумага цветная", rows 1 and 2.
    const GridCondition typed =
        GridCondition::typed(QStringLiteral("immat"), QStringLiteral("бумага"), false);
    // This condition leaves only row 5, a total, so a form that takes items and also obeys the
    // grid ends up with nothing.
    const GridCondition totalsOnly = GridCondition::equal(QStringLiteral("gr3"), 3);
    // Leaves only row 3, which has no mark. The marks on rows 2 and 4 lie outside the filter and
    // must not count, so form 4 takes row 3.
    const GridCondition unmarked =
        GridCondition::typed(QStringLiteral("immat"), QStringLiteral("мел"), false);
    // Forms 1 and 2 drop row 2, whose closing quantity and sum are both zero, but row 3 stays in
    // form 1 for its sum of 5. Forms 3 and 9 keep row 2. Form 4 without a filter takes the marked
    // rows 2 and 4, and form 12 under the typed filter takes row 2, since row 1 has no mark.
    struct Case {
        const char* code;
        GridCondition grid;
        const char* keys;
    } cases[] = {
        {"1", none, "1,3,4"},
        {"2", typed, "1"},
        {"8", totalsOnly, ""},
        {"9", typed, "1,2"},
        {"10", totalsOnly, ""},
        {"3", none, "1,2,3,4"},
        {"4", none, "2,4"},
        {"12", typed, "2"},
        {"4", unmarked, "3"},
        {"11", typed, "1,2,3,4,5,6"},
        {"5", totalsOnly, "1,2,3,4,5,6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keys(QString::fromLatin1(c.code), c.grid), QString::fromUtf8(c.keys)) << c.code;
    }
    // Form 6 takes no rows from the copy. Form 11 has its own value, AllInCatalog, and the table
    // above shows it taking all six rows, totals included.
    EXPECT_EQ(formRows(QStringLiteral("6")), FormRows::None);
    EXPECT_EQ(formRows(QStringLiteral("11")), FormRows::AllInCatalog);
}

TEST(InventoryFormsWords, LabelCaptionCommission) {
    // The label sets a dot after the first part, runs the next three together and sets the kind
    // after another dot. An account given as second argument is appended after one more dot.
    const KbkParts p{"075", "0702", "0000000000", "244", "2"};
    EXPECT_EQ(kbkLabel(p), u"075.07020000000000244.2");
    EXPECT_EQ(kbkLabel(p, QStringLiteral("105 34")), u"075.07020000000000244.2.105 34");
    // Each part is trimmed before it is joined; the double blanks around the brackets belong to
    // the caption itself.
    EXPECT_EQ(budgetKindCaption(QStringLiteral(" 2 "), QStringLiteral("ВБ "),
                                QStringLiteral(" Внебюджет")),
              u"2  (ВБ)  Внебюджет");
    // An empty short name keeps its brackets, so the caption has the same shape for "*".
    EXPECT_EQ(budgetKindCaption(QStringLiteral("*"), {}, QStringLiteral("Все бюджеты")),
              u"*  ()  Все бюджеты");

    output::Commission c;
    c.chairPost = QStringLiteral("Директор");
    c.chairName = QStringLiteral("Иванов");
    // Index i holds member i + 1, so "П5" in a slot shows that the fifth member was read from
    // index 4.
    for (int i = 0; i < 8; ++i) {
        c.post[std::size_t(i)] = QStringLiteral("П%1").arg(i + 1);
        c.name[std::size_t(i)] = QStringLiteral("Ф%1").arg(i + 1);
    }
    const auto four = commissionSlots(c, false);
    // Post and name take a slot each: the chair has 10 and 11, four members have 12 to 19, ten
    // pairs in all.
    ASSERT_EQ(four.size(), 10u);
    EXPECT_EQ(four.front(), std::make_pair(10, QStringLiteral("Директор")));
    EXPECT_EQ(four.back(), std::make_pair(19, QStringLiteral("Ф4")));
    const auto eight = commissionSlots(c, true);
    // Members five to eight add eight pairs, but their slots jump from 19 to 30 and end at 37. The
    // size is asserted first because the next line reads index 10.
    ASSERT_EQ(eight.size(), 18u);
    EXPECT_EQ(eight[10], std::make_pair(30, QStringLiteral("П5")));
    EXPECT_EQ(eight.back(), std::make_pair(37, QStringLiteral("Ф8")));
}

// Builds an item with kind "2" and account "105 34" fixed; only the directory account has a
// parameter of its own. Tests that need another account change the field afterwards.
HeldItem held(const char* person, const char* place, const char* podrazd, const char* vrash,
              const char* kod, const char* name, double kol, double sum,
              const char* dirSch = "105 34") {
    HeldItem h;
    h.immol = QString::fromUtf8(person);
    h.imxr = QString::fromUtf8(place);
    h.podrazd = QString::fromUtf8(podrazd);
    h.vidb = QStringLiteral("2");
    // Reads podrazd and vidb, so both must be set before this line. The first four characters of
    // podrazd become the second part of the label, as 0702 in 075.0702.
    h.kbk = {QStringLiteral("075"), h.podrazd.left(4), QStringLiteral("0000000000"),
             QString::fromUtf8(vrash), h.vidb};
    h.kodmat = QString::fromUtf8(kod);
    h.immat = QString::fromUtf8(name);
    h.sch = QStringLiteral("105 34");
    h.dirSch = QString::fromUtf8(dirSch);
    h.kolm_ok = q(kol);
    h.summ_ok = m(sum);
    return h;
}

// Flattens the sheet to one text line per sheet line: format number, then the kind or the text,
// then the sum if there is one. Breaks inside a label become "|", so that a newline in the result
// separates sheet lines only.
QString shape(const std::vector<SheetLine>& lines) {
    QStringList out;
    for (const SheetLine& l : lines) {
        QString s = QString::number(l.formatline) + u':' + (l.vidb.isEmpty() ? l.text : l.vidb);
        if (l.sum) {
            s += u'=' + l.sum->toString();
        }
        out << s.replace(u'\n', u'|');
    }
    return out.join(u'\n');
}

TEST(InventorySheet, PersonsLabelsAndPlaces) {
    const std::vector<HeldItem> items{
        held("Петров", "Склад Б", "0702", "244", "10534000002", "Мыло", 1, 3),
        held("Иванов", "Склад А", "0702", "244", "10534000001", "Бумага", 2, 10),
        held("Сидоров", "Склад А", "0702", "244", "10534000003", "Мел", 0, 5),
    };
    // Each person appears once and in name order, although Петров stands first in the input.
    EXPECT_EQ(inventorySheetPersons(items).join(u','), u"Иванов,Петров,Сидоров");

    // Two places sharing a subdivision and a label: two headers, then all items, one total.
    const std::vector<HeldItem> one{
        held("Иванов", "Склад Б", "0702", "244", "10534000002", "Мыло", 1, 3),
        held("Иванов", "Склад А", "0702", "244", "10534000001", "Бумага", 2, 10),
    };
    // Format 1 is the kind, 2 a label with its place, 0 an item, 4 the total of a label and 3 the
    // grand total. The input comes in reverse, so the order of places and items is the function's
    // work; 10 + 3 gives 13.00 in both totals.
    EXPECT_EQ(shape(inventorySheetLines(one)),
              "1:2\n"
              "2:075.07020000000000244.2.105 34|Склад А\n"
              "2:075.07020000000000244.2.105 34|Склад Б\n"
              "0:Бумага=10.00\n"
              "0:Мыло=3.00\n"
              "4:Итого по счету|075.07020000000000244.2.105 34=13.00\n"
              "3:ВСЕГО:=13.00");
    // With a single label among the items the full label is returned, and the account line passed
    // in is not used.
    EXPECT_EQ(inventorySheetAccount(one, QStringLiteral("105 34 000")),
              u"075.07020000000000244.2.105 34");

    // One person under two labels, one kind and one directory account.
    const std::vector<HeldItem> two{
        held("Иванов", "Склад А", "0702", "244", "10534000001", "Бумага", 2, 10),
        held("Иванов", "Склад А", "0702", "346", "10534000002", "Мыло", 1, 3),
    };
    const auto lines = inventorySheetLines(two);
    // The labels differ only in 244 against 346, which is enough to give each its own total line.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.formatline == 4; }),
              2);
    // Two labels rule out a full label, but the kind and the directory account still agree, so the
    // line is made from those two.
    EXPECT_EQ(inventorySheetAccount(two, QStringLiteral("105 34 000")), u"2 105 34");
    // Two directory accounts: the filter's account line.
    auto mixed = two;
    // Only the copy is changed. With two directory accounts nothing common is left to name, and
    // the function returns the line it was given.
    mixed[1].dirSch = QStringLiteral("105 36");
    EXPECT_EQ(inventorySheetAccount(
                  mixed, filterAccountLine(QStringLiteral("2"), QStringLiteral("105 34 000"))),
              u"2 105 34 000");
    EXPECT_EQ(filterAccountLine({}, QStringLiteral("105 34 000")), u"105 34 000");
    // Item lines carry price, quantity and sum; headers none.
    EXPECT_FALSE(lines[1].sum);
    EXPECT_TRUE(lines[2].kol && lines[2].cena);
}

TEST(InventoryLists, GroupedNamedAndPriced) {
    std::vector<HeldItem> items{
        held("Иванов", "Склад А", "0702", "244", "10534000001", "Бумага", 2, 10),
        held("Петров", "Склад А", "0702", "244", "10534000001", "Бумага", 3, 15),
        held("Иванов", "Склад А", "0702", "244", "10534000003", "Мел", 0, 5),
        held("Иванов", "Склад А", "0702", "244", "10134000004", "Ящик", 1, 7),
    };
    items.push_back(held("Иванов", "Склад А", "0702", "244", "10534000005", "", 1, 1));
    // The name is one letter over the limit and ends in blanks: it is cut to 200 letters before
    // the code is added, so the code stays whole after a long name.
    items.back().immat = QString(201, u'Я') + QStringLiteral("   ");
    const auto rows = inventoryListRows(items, true);
    ASSERT_EQ(rows.size(), 4u);
    // Ящик would be last by name but leads here, because its code begins with 10134 and the others
    // with 10534.
    EXPECT_EQ(rows[0].kodmat, u"10134000004");  // prefix first
    EXPECT_EQ(rows[1].display, u"Бумага (10534000001)");
    // The paper of Иванов and Петров is one row: 2 + 3 gives 5, 10 + 15 gives 25, and the price is
    // 25 / 5 = 5.
    EXPECT_EQ(rows[1].kol, q(5));
    EXPECT_EQ(rows[1].sum, m(25));
    EXPECT_EQ(rows[1].price(), Price::fromDouble(5));
    EXPECT_EQ(rows[2].display, u"Мел (10534000003)");
    EXPECT_EQ(rows[2].price(), Price::fromDouble(5));  // zero quantity: its sum
    EXPECT_EQ(rows[3].display, QString(200, u'Я') + QStringLiteral(" (10534000005)"));
    // The same item under two accounts stays two rows of the first list, one of the second.
    items[1].sch = QStringLiteral("105 36");
    EXPECT_EQ(inventoryListRows(items, true).size(), 5u);
    EXPECT_EQ(inventoryListRows(items, false).size(), 4u);
    EXPECT_TRUE(inventoryListRows({}, true).empty());
    EXPECT_EQ(shell::propis_1c(Quantity()), u"Ноль");  // slot 26 of a list without items

    // Without classification parts the code is 075 filled with zeros to twenty digits, and an
    // empty kind is written as 0.
    EXPECT_EQ(inventoryListAccount(QStringLiteral("075"), std::nullopt, {},
                                   QStringLiteral("105 34 000"), 10),
              u"07500000000000000000.0.105 34 000");
    // The parts' own first and last fields are empty: 075 and the kind come from the arguments.
    // Unlike kbkLabel, no dot follows 075: 3 + 4 + 10 + 3 digits run together to twenty.
    EXPECT_EQ(
        inventoryListAccount(QStringLiteral("075"), KbkParts{{}, "0702", "0110000590", "244", {}},
                             QStringLiteral("2"), QStringLiteral("105 34 000"), 10),
        u"07507020110000590244.2.105 34 000");
}

// The lines of the tables of receipts and write-offs: items of one name share their number and
// total, a zero quantity prices at the sum, an empty table has no grand total.
TEST(DocumentTables, ItemsByNameWithTheirTotals) {
    // The two lines of paper have different codes, which shows that grouping goes by name. The
    // glue has no quantity but a sum, and a document number of 300 digits.
    const std::vector<DocumentLine> lines{
        {"105340000001", "Бумага", QDate(2024, 2, 3), "Приходная накладная ", "5 ", q(2), m(20)},
        {"105340000004", "Бумага", QDate(2024, 2, 5), "Акт", "7", q(3), m(45)},
        {"105340000003", "Клей", QDate(2024, 2, 1), "Акт", QString(300, u'9'), q(0), m(5)},
    };
    auto text = [](const DocumentTableLine& l) {
        // An absent value becomes an empty text, so the expected lines tell a missing quantity
        // from one of 0.000.
        auto f = [](const auto& v) { return v ? v->toString() : QString(); };
        return QStringList{l.npp ? QString::number(*l.npp) : QString(), l.name, f(l.kol), f(l.cena),
                           f(l.sum), l.document.left(40), QString::number(l.formatline)}
            .join(u'|');
    };
    QStringList got;
    for (const DocumentTableLine& l : documentTableLines(lines)) {
        got << text(l);
    }
    // Format 1 is the first line of a name and carries its number, 0 a further line of it, 2 its
    // total and 3 the grand total. The prices are 20 / 2 and 45 / 3, the sums 20 + 45 = 65 and 65
    // + 5 = 70; the grand total has no quantity.
    EXPECT_EQ(got.join(u'\n'),
              u"1|Бумага|2.000|10.000000|20.00|Приходная накладная № 5 от 03.02.2024 г.|1\n"
              u"||3.000|15.000000|45.00|Акт № 7 от 05.02.2024 г.|0\n"
              u"|Итого:|5.000||65.00||2\n"
              u"2|Клей|0.000|5.000000|5.00|Акт № 9999999999999999999999999999999999|1\n"
              u"|Итого:|0.000||5.00||2\n"
              u"|ВСЕГО:|||70.00||3")
        << got.join(u'\n').toStdString();
    // Index 3 is the glue, after two lines of paper and their total. Its document text is cut to
    // 250 characters, which the 40 shown above cannot reveal.
    EXPECT_EQ(documentTableLines(lines)[3].document.size(), 250);
    EXPECT_TRUE(documentTableLines({}).empty());
}

// The cards' words: the sheets' names, the group labels and the price of a line.
TEST(InventoryCards, SheetNamesLabelsAndPrices) {
    struct Names {
        QStringList items;
        QStringList sheets;
    };
    // The first case drops signs such as brackets and the colon and closes up the blanks. The
    // second numbers names that differ only in case, which Excel takes for equal. The third cuts
    // to 25 characters before comparing, so two long names collide and the second gets " (1)",
    // within Excel's limit of 31.
    for (const Names& c : {
             Names{{"  Мыло [жидкое]: 5% #1 ", "Мыло"}, {"Мыло жидкое 5 1", "Мыло"}},
             Names{{"Краска белая", "КРАСКА БЕЛАЯ", "краска белая", "Лак"},
                   {"Краска белая", "КРАСКА БЕЛАЯ (1)", "краска белая (2)", "Лак"}},
             Names{
                 {"Папка-регистратор картонная А4 синяя", "Папка-регистратор картонная А4 синяя!"},
                 {"Папка-регистратор картонн", "Папка-регистратор картонн (1)"}},
         }) {
        EXPECT_EQ(cardSheetNames(c.items), c.sheets)
            << cardSheetNames(c.items).join(u',').toStdString();
    }
    // One movement is changed step by step below, so each expectation rests on the assignments
    // before it.
    CardMovement r;
    r.kbk = {"075", "0701", "0210000000", "611", "2"};
    r.imxr = "Склад А";
    r.immol = "Иванов";
    EXPECT_EQ(cardGroupLabel(r, false, false), u"075.07010210000000611.2");
    EXPECT_EQ(cardGroupLabel(r, true, false), u"075.07010210000000611.2\nСклад А");
    EXPECT_EQ(cardGroupLabel(r, false, true), u"075.07010210000000611.2\n(Иванов)");
    EXPECT_EQ(cardGroupLabel(r, true, true), u"075.07010210000000611.2\nСклад А (Иванов)");
    // A receipt's price before an issue's; an opening has none.
    r.kolD = q(4);
    r.sumD = m(10);
    r.kolK = q(2);
    r.sumK = m(9);
    EXPECT_EQ(r.price(), Price::fromDouble(2.5));
    // The receipt's sum is still 10: the quantity alone decides which side gives the price, here 9
    // / 2 = 4.5.
    r.kolD = q(0);
    EXPECT_EQ(r.price(), Price::fromDouble(4.5));
    r.kolK = q(0);
    // Both sums are still set, yet without a quantity the price is zero. The lists and document
    // tables differ here: they price a zero quantity at its sum.
    EXPECT_TRUE(r.price().isZero());
    // This quantity alone would bring back the price of 2.5, so the zero below comes from the row
    // class.
    r.kolD = q(4);
    r.rowClass = CardRowClass::Opening;
    EXPECT_TRUE(r.price().isZero());
    EXPECT_EQ(cardProgressNote(3, 500, " Бумага "), u"wait (3/500): Бумага");
}

// The food sheets' words: the period of the receipts, the day keys, the persons of a free text.
TEST(FoodSheets, PeriodDayKeysAndPersons) {
    struct Period {
        QDate from, to;
        int year;
        const char* text;
    };
    // The month is named only for a whole month of the given year. 2024 is a leap year, so the
    // 28th does not end February; December 2023 is whole but of another year, and the last case
    // spans two months.
    for (const Period& p : {Period{{2024, 2, 1}, {2024, 2, 29}, 2024, "  за  февраль"},
                            Period{{2024, 2, 2}, {2024, 2, 29}, 2024, "с 02 по 29"},
                            Period{{2024, 2, 1}, {2024, 2, 28}, 2024, "с 01 по 28"},
                            Period{{2023, 12, 1}, {2023, 12, 31}, 2024, "с 01 по 31"},
                            Period{{2024, 1, 1}, {2024, 2, 29}, 2024, "с 01 по 29"}}) {
        EXPECT_EQ(foodReceiptsPeriod(p.from, p.to, p.year, QStringLiteral("февраль"),
                                     p.from.toString("dd"), p.to.toString("dd")),
                  QString::fromUtf8(p.text))
            << p.text;
    }
    // Nothing consumed and no one fed: the headers, one placeholder day and zero totals.
    const FoodSheet none = foodConsumptionSheet({}, {}, {{"105320000011", "Молоко", "кг"}}, false);
    EXPECT_EQ(none.days, std::vector<int>{1});
    // Three header lines, the cost of a person-day and the total. The milk passed in gets no line
    // while the last argument is false.
    ASSERT_EQ(none.lines.size(), 5u);
    EXPECT_EQ(none.lines[3].cells.join(u'|'),
              QStringLiteral("|||Детодень (руб.):||0.00||") + QString(15, u' '));
    EXPECT_EQ(none.lines[4].formatline, 6);
    // The key holds only the day, in two digits after "n5", so the same day of two months gives
    // the same key.
    EXPECT_EQ(foodDayKey({2024, 2, 1}), u"n501");
    EXPECT_EQ(foodDayKey({2024, 1, 31}), u"n531");
    // The whole text must be a number once its outer blanks are gone: "4a" counts as 0 and not as
    // 4.
    for (const auto& [text, persons] : std::vector<std::pair<const char*, double>>{
             {"40", 40}, {" 35 ", 35}, {"abc", 0}, {"", 0}, {"4a", 0}}) {
        EXPECT_EQ(foodPersons(QString::fromUtf8(text)), q(persons)) << text;
    }
}

// The receipts sheet of a supplier and a product of long names: each row grows to hold its
// name whole, printed over no other row.
TEST(FoodSheets, LongNamesOfTheReceiptsGrowTheirRows) {
    QTemporaryDir dir;
    QString error;
    // The template is only read; the filled copy is saved into the temporary directory.
    auto wb = xlsx::Workbook::open(
        QStringLiteral(TEMPLATES_DIR
                       "/Накопительная ведомость по приходу продуктов питания (Ф-0504037).xlsx"),
        &error);
    ASSERT_TRUE(wb) << error.toStdString();
    std::vector<FoodReceipt> lines;
    // Only the first receipt has long names. The two short ones follow it, so a row that failed to
    // grow would show as text over its neighbours.
    for (int i = 0; i < 3; ++i) {
        FoodReceipt r;
        r.kodmat = QStringLiteral("10502000000%1").arg(i);
        r.immat = i == 0 ? QStringLiteral("Масло сливочное несоленое высшего сорта массовая доля "
                                          "жира 82,5% в брикетах ГОСТ 32261-2013")
                         : QStringLiteral("Мука %1").arg(i);
        r.edizm = "кг";
        r.date = QDate(2024, 3, 1 + i);
        r.number = QString::number(i + 1);
        r.supplier = i == 0 ? QStringLiteral("Общество с ограниченной ответственностью Торговый "
                                             "дом Продовольственные товары Северо-Запада")
                            : QStringLiteral("ИП Петров %1").arg(i);
        r.kol = Quantity::fromDouble(10.5);
        r.sum = Money::fromDouble(1234.5);
        lines.push_back(r);
    }
    ASSERT_TRUE(fillFoodReceipts(*wb, lines));
    const QString path = dir.filePath("receipts.xlsx");
    ASSERT_TRUE(wb->save(path, &error)) << error.toStdString();
    const test::PrintedPages p = test::printedPages(path, dir.path(), dir.filePath("profile"));
    // Without a verdict from LibreOffice there are no pages to judge, so the test is skipped and
    // not failed.
    if (p.run.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_EQ(p.misplacedWords().join('\n').toStdString(), "");
    // A grown row wraps its name over several lines; closing up the white space lets the name be
    // found as one text.
    const QString text = p.pages.join('\n').simplified();
    // The ends of the names are looked for, because a cell that is too small loses the end first.
    for (const char* tail : {"Продовольственные товары Северо-Запада", "82,5% в брикетах ГОСТ 32261-2013"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(tail))) << tail << "\n" << text.toStdString();
    }
}

}  // namespace
}  // namespace vorn::materials::inventories
