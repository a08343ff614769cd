// The print of the fixed-asset statement: the template by view and switches, the heading's
// slots, the print cursors of each view and layout over the grid's rows (its filter, its
// sort, the totals under their groups), the headings adjusted in the workbook, and the
// workbooks read back by LibreOffice with their amounts exact.

#include "fixedasset_print_fixture.h"
#include "platform/xlsx/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vorn::materials::fixedassets {
namespace {

StatementPrintSwitches switches(bool turnover, bool quantities, bool january) {
    StatementPrintSwitches s;
    s.columns.turnoverLayout = turnover;
    s.columns.quantities = quantities;
    s.columns.januaryColumns = january;
    return s;
}

TEST(StatementTemplate, ByViewLayoutQuantitiesAndBalance) {
    struct Case {
        int view;
        bool turnover, quantities, january;
        const char* file;
    };
    const Case cases[] = {
        {1, false, false, false, "n_Оборотка по материалам v1.xlt"},
        {3, true, true, true, "n_Гр Оборотка по ОС v2.xlt"},
        {3, true, true, false, "n_Гр Оборотка по ОС v1.xlt"},
        {6, true, false, true, "n_Гр Оборотка по ОС v4.xlt"},
        {3, true, false, false, "n_Гр Оборотка по ОС v3.xlt"},
        {3, false, true, true, "n_Гр Оборотка по ОС Инв v2.xlt"},
        {6, false, true, false, "n_Гр Оборотка по ОС Инв v1.xlt"},
        {3, false, false, true, "n_Гр Оборотка по ОС Инв v4.xlt"},
        {3, false, false, false, "n_Гр Оборотка по ОС Инв v3.xlt"},
        {4, true, true, true, "n_Оборотка по Балансовой.xlt"},
        {2, false, false, false, ""},
        {5, false, false, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statementTemplate(c.view, switches(c.turnover, c.quantities, c.january)),
                  QString::fromUtf8(c.file))
            << c.view << c.turnover << c.quantities << c.january;
    }
}

class StatementPrint : public test::FixedAssetPrintDatabase {
protected:
    void SetUp() override {
        FixedAssetPrintDatabase::SetUp();
        const auto a = place(1, "01", "Склад А");
        person(a, "001", "Иванов");
        person(a, "002", "Петров");
        const auto b = place(1, "02", "Склад Б");
        person(b, "003", "Сидоров");
        item({.kod = "101340000001", .sch = "101 04", .immat = "Станок", .cena = 100000,
              .numinv = "ОС-1"});
        balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 60000});
        item({.kod = "101340000004", .sch = "101 04", .immat = "Верстак", .cena = 30000,
              .numinv = "ОС-4"});
        balance({.kodmat = "101340000004", .sch = "101 34 000", .kolm = 2, .summ = 20000});
        item({.kod = "101360000002", .sch = "101 06", .immat = "Компьютер", .cena = 50000,
              .numinv = "ОС-2"});
        balance({.kodmat = "101360000002", .sch = "101 36 000", .kolm = 1, .summ = 40000,
                 .kodxr = "02", .kodmol = "003"});
        // Land: its card keeps the cadastral number.
        item({.kod = "103110000003", .sch = "103 01", .immat = "Участок", .cena = 120000000.66,
              .numinv = "ЗУ-3", .zavNum = "66:01:0001:3"});
        balance({.kodmat = "103110000003", .sch = "103 11 000", .kolm = 1,
                 .summ = 120000000.66, .kodmol = "002"});
    }

    StatementPrintSource source() const {
        return {form_->save_kodvar(), grid_->cNameCursor(), grid_->model().filter(),
                grid_->shownOrderSql()};
    }
    // The item codes of the grid's rows as it shows them.
    QStringList shown() {
        QStringList out;
        for (int r = 0; r < grid_->model().rowCount(); ++r) {
            out << grid_->model().value(r, "kodmat").text().trimmed();
        }
        return out;
    }
    StatementPrintFolders folders() {
        QDir(prog.path()).mkpath(QStringLiteral("templates"));
        for (const QString& f : QDir(QStringLiteral(TEMPLATES_DIR)).entryList({"n_*"})) {
            QFile::remove(prog.file("templates/" + f));
            EXPECT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + f,
                                    prog.file("templates/" + f)));
        }
        return {prog.file("templates"), prog.file("Выходные формы")};
    }
    StatementPrintHeading heading() const {
        StatementPrintHeading h;
        h.vidbCode = QStringLiteral("1");
        h.vidbShown = QStringLiteral("1");
        h.vidbSign = QStringLiteral("Б");
        h.vidbName = QStringLiteral("Бюджет");
        h.organfull = QStringLiteral("Организация 1");
        h.from = QDate(2024, 3, 1);
        h.to = QDate(2024, 3, 31);
        h.workingDate = QDate(2024, 3, 20);
        return h;
    }
};

TEST_F(StatementPrint, SlotOneNamesTheAccountAndSlotEightTheMonthOfTheWorkingYear) {
    shell::CExportTableToExcel masks(*db);
    struct Account {
        const char* account;
        const char* kind;
        const char* slot1;
    };
    for (const Account& c : std::initializer_list<Account>{
             {"", "1", "всем счетам основных средств"},
             {"101 34 000", "1", "счету  1 101 34 000"},
             {"101 34 000", "", "счету  101 34 000"}}) {
        StatementPrintHeading h = heading();
        h.account = QString::fromUtf8(c.account);
        h.vidbCode = QString::fromUtf8(c.kind);
        EXPECT_EQ(statementSlots(3, h, masks).at(1), QString::fromUtf8(c.slot1)) << c.account;
    }
    struct Period {
        QDate from, to;
        const char* slot8;
    };
    for (const Period& c : std::initializer_list<Period>{
             {QDate(2024, 3, 1), QDate(2024, 3, 31), "за  март"},
             {QDate(2024, 2, 1), QDate(2024, 2, 29), "за  февраль"},
             {QDate(2023, 3, 1), QDate(2023, 3, 31), "с 01.03.2023 по 31.03.2023"},
             {QDate(2024, 3, 2), QDate(2024, 3, 31), "с 02.03.2024 по 31.03.2024"},
             {QDate(2024, 2, 1), QDate(2024, 3, 31), "с 01.02.2024 по 31.03.2024"}}) {
        StatementPrintHeading h = heading();
        h.from = c.from;
        h.to = c.to;
        EXPECT_EQ(statementSlots(3, h, masks).at(8), QString::fromUtf8(c.slot8))
            << c.from.toString().toStdString();
    }
    const auto t = statementSlots(4, heading(), masks);
    EXPECT_EQ(t.at(2), u"на 1-е апреля 2024 г.");
    EXPECT_EQ(t.at(4), u"1  (Б)  Бюджет");
    EXPECT_EQ(t.at(7), u"01.03.2024");
    EXPECT_EQ(t.at(9), u"01.04.2024");
    EXPECT_EQ(t.at(10), u"01.01.2024");
    EXPECT_EQ(t.at(11), u"31.03.2024");
    EXPECT_EQ(t.at(17), u"31.12.2024");
    EXPECT_EQ(statementSlots(3, heading(), masks).count(11), 0u);
}

TEST_F(StatementPrint, TheColumnsOfEachViewAndLayout) {
    struct Case {
        int view;
        StatementPrintSwitches s;
        const char* columns;
    };
    StatementPrintSwitches residual = switches(true, false, false);
    residual.columns.view3ResidualValues = true;
    residual.columns.view3ByInventoryNumber = true;
    StatementPrintSwitches extra = switches(false, true, true);
    extra.extraColumns = true;
    StatementPrintSwitches v4 = switches(false, false, false);
    v4.columns.view4ResidualValues = true;
    const Case cases[] = {
        {1, {}, "kodmat,immat,edizm,kolm_on,summ_on,kolm_d,summ_d,kolm_k,summ_k,kolm_ok,summ_ok"},
        {3, switches(true, true, true),
         "imxr,immol,kodmat,vidb,immat,kolm_o1,cena_o1,kolm_on,cena_on,kolm_d,cena_d,kolm_k,"
         "cena_k,kolm_ok,cena_ok,formatline"},
        {3, switches(true, true, false),
         "imxr,immol,kodmat,vidb,immat,kolm_on,cena_on,kolm_d,cena_d,kolm_k,cena_k,kolm_ok,"
         "cena_ok,formatline"},
        {6, switches(true, false, true),
         "imxr,immol,kodmat,vidb,immat,cena_o1,cena_on,cena_d,cena_k,cena_ok,formatline"},
        {3, residual, "imxr,immol,kodmat,vidb,immat,summ_on,summ_d,summ_k,summ_ok,formatline"},
        {3, extra,
         "imxr,immol,vidb,sch,kodmat,numinv,immat,datvvod,date_out,kolm_o1,cena_o1,summ_o1,"
         "kolm_ok,cena_ok,am_nach,summ_ok,pr_izn,prim1,mesto,formatline"},
        {3, switches(false, true, false),
         "imxr,immol,vidb,sch,kodmat,numinv,immat,datvvod,date_out,kolm_ok,cena_ok,am_nach,"
         "summ_ok,pr_izn,formatline"},
        {6, switches(false, false, true),
         "imxr,immol,vidb,sch,kodmat,numinv,immat,datvvod,date_out,cena_o1,summ_o1,cena_ok,"
         "am_nach,summ_ok,pr_izn,formatline"},
        {3, switches(false, false, false),
         "imxr,immol,vidb,sch,kodmat,numinv,immat,datvvod,date_out,cena_ok,am_nach,summ_ok,"
         "pr_izn,formatline"},
    };
    for (const Case& c : cases) {
        const auto got = statementPrintColumns(c.view, c.s);
        ASSERT_EQ(got.size(), 1u) << c.view;
        EXPECT_EQ(got[0].join(u','), QString::fromUtf8(c.columns)) << c.view;
    }
    const auto quarters = statementPrintColumns(4, switches(false, false, false));
    ASSERT_EQ(quarters.size(), 4u);
    EXPECT_EQ(quarters[0].join(u','),
              u"kodmat,immat,kolm_o1,bal_o1,kolm_1kv_d,bal_1kv_d,kolm_1kv_k,bal_1kv_k,kolm_1kv_o,"
              "bal_1kv_o,formatline");
    EXPECT_EQ(quarters[3].join(u','),
              u"kodmat,immat,kolm_3kv_o,bal_3kv_o,kolm_4kv_d,bal_4kv_d,kolm_4kv_k,bal_4kv_k,"
              "kolm_4kv_o,bal_4kv_o,formatline");
    EXPECT_EQ(statementPrintColumns(4, v4)[1][3], u"summ_1kv_o");
    EXPECT_TRUE(statementPrintColumns(2, {}).empty());
}

TEST_F(StatementPrint, ViewThreeFollowsTheGridWithEveryTotalUnderItsGroup) {
    // The statement keeps the inventory numbers: the print itself takes the cadastral one.
    session->oadm.SelectParameter(QStringLiteral("obor_zem_kadastr"), {}, {}, QStringLiteral("0"));
    session->oadm.UpdateParameter(QStringLiteral("obor_zem_kadastr"), QStringLiteral("0"));
    compute(3);
    const QStringList names{QStringLiteral("tmpTable_t")};
    const QStringList fields{"imxr", "immol", "kodmat", "numinv", "vidb", "formatline"};
    StatementPrintSwitches s = switches(false, true, false);
    s.columns.namesOnEveryRow = true;
    ASSERT_TRUE(buildStatementPrintCursors(*db, source(), s, names));
    // Land prints its cadastral number; person totals take format 1, place totals 2, the
    // grand total 3.
    EXPECT_EQ(rows(names[0], fields).join(u'\n'),
              QStringLiteral("Склад А|Иванов|101340000004|ОС-4|1|0\n"
                             "Склад А|Иванов|101340000001|ОС-1|1|0\n"
                             "Склад А|Иванов||||1\n"
                             "Склад А|Петров|103110000003|66:01:0001:3|1|0\n"
                             "Склад А|Петров||||1\n"
                             "Склад А|||||2\n"
                             "Склад Б|Сидоров|101360000002|ОС-2|1|0\n"
                             "Склад Б|Сидоров||||1\n"
                             "Склад Б|||||2\n"
                             "|||||3"))
        << rows(names[0], fields).join(u'\n').toStdString();
    // Without the cadastral switch the statement's number; without the budget-kind column 0.
    s.cadastralNumber = false;
    s.columns.vidbColumn = false;
    ASSERT_TRUE(buildStatementPrintCursors(*db, source(), s, names));
    EXPECT_EQ(rows(names[0], {"numinv", "vidb"})[3], u"ЗУ-3|0");

    // Sorted by the code: the item rows change places within their person, the totals stay.
    ASSERT_TRUE(grid_->set_order(4));
    const QStringList sorted = shown();
    ASSERT_EQ(sorted.front(), u"101340000001");
    ASSERT_TRUE(buildStatementPrintCursors(*db, source(), s, names));
    EXPECT_EQ(rows(names[0], {"kodmat"}), sorted);
    EXPECT_EQ(rows(names[0], {"formatline"}).join(u','), u"0,0,1,0,1,2,0,1,2,3");
    // The totals-only filter prints the person and place totals only.
    const auto totals = form_card_simpleobor_osn::totalsFilter(3, true);
    ASSERT_TRUE(totals);
    grid_->filter_outer = *totals;
    grid_->set_filter();
    ASSERT_TRUE(buildStatementPrintCursors(*db, source(), s, names));
    EXPECT_EQ(rows(names[0], {"formatline"}).join(u','), u"1,1,2,1,2");
    // A filter by value on one person prints that person's rows alone.
    grid_->filter_outer = grids::GridCondition::equal("immol", QStringLiteral("Петров"));
    grid_->set_filter();
    ASSERT_TRUE(buildStatementPrintCursors(*db, source(), s, names));
    EXPECT_EQ(rows(names[0], {"kodmat", "immol"}),
              (QStringList{"103110000003|Петров", "|Петров"}));
}

TEST_F(StatementPrint, ViewOneLeavesItsTotalOutAndViewFourNumbersItsQuarters) {
    compute(1);
    const QStringList one{QStringLiteral("tmpTable_1")};
    ASSERT_TRUE(buildStatementPrintCursors(*db, source(), {}, one));
    const QStringList codes = rows(one[0], {"kodmat"});
    EXPECT_EQ(codes.size(), 4);
    EXPECT_FALSE(codes.contains(QString()));
    compute(4);
    const QStringList four{"q1", "q2", "q3", "q4"};
    ASSERT_TRUE(buildStatementPrintCursors(*db, source(), {}, four));
    for (int q = 0; q < 4; ++q) {
        const QStringList r = rows(four[q], {"kodmat", "formatline"});
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(r.back(), QStringLiteral("|%1").arg(q + 1)) << q;
        EXPECT_EQ(r.front().section(u'|', 1), u"0");
    }
}

TEST_F(StatementPrint, TheWorkbooksReadBackWithTheirTotalsAndExactAmounts) {
    const StatementPrintFolders f = folders();
    const QStringList marks{"Станок", "Верстак", "Участок", "Компьютер", "Итого", "120,"};
    // The inventory layout both ways: 120 000 000,66 arrives exact.
    for (bool cellByCell : {false, true}) {
        compute(3);
        StatementPrintSwitches s = switches(false, false, false);
        s.cellByCell = cellByCell;
        desktop::clearShown();
        const auto out = printStatement(*db, source(), s, heading(), f);
        ASSERT_TRUE(out) << cellByCell;
        ASSERT_EQ(desktop::shown().size(), 1);
        EXPECT_FALSE(QFileInfo::exists(f.output) && !QDir(f.output).isEmpty())
            << "views 1, 3 and 6 write nothing to the output folder";
        const auto read = readBack(desktop::shown().front(), marks);
        if (!read) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        const QStringList& got = *read;
        EXPECT_TRUE(got.contains(u"|Петров|1|103 11|103110000003|66:01:0001:3|Участок|||"
                                 "120,000,000.66||120,000,000.66"))
            << got.join(u'\n').toStdString();
        EXPECT_TRUE(got.contains(u"|||||||||120,210,000.66|90,000.00|120,120,000.66"))
            << got.join(u'\n').toStdString();
    }
    // View 6 loses its columns D and A: the person's column comes first.
    compute(6);
    desktop::clearShown();
    ASSERT_TRUE(printStatement(*db, source(), switches(false, false, false), heading(), f));
    ASSERT_EQ(desktop::shown().size(), 1);
    QString error;
    auto wb = xlsx::Workbook::open(desktop::shown().front(), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    EXPECT_EQ(wb->sheet(1).text(7, 1), u"М О Л");
    EXPECT_EQ(wb->sheet(1).text(7, 2), u"ВБ");
    EXPECT_EQ(wb->sheet(1).text(7, 3), u"Код");
    // The turnover layout relabels its headings by the switches.
    compute(3);
    StatementPrintSwitches t = switches(true, true, true);
    t.columns.view3ByInventoryNumber = true;
    desktop::clearShown();
    ASSERT_TRUE(printStatement(*db, source(), t, heading(), f));
    keep(desktop::shown().front(), QStringLiteral("statement_turnover.xlsx"));
    wb = xlsx::Workbook::open(desktop::shown().front(), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    for (const char* n : {"name_col3", "name_col6", "name_col8", "name_col14"}) {
        const auto at = wb->namedRange(QString::fromLatin1(n));
        ASSERT_TRUE(at) << n;
        EXPECT_EQ(wb->sheet(at->first).text(at->second.first.row, at->second.first.col),
                  QString::fromUtf8(std::string_view(n) == "name_col3" ? "Инвент. номер"
                                                                      : "Бал. Ст-ть"))
            << n;
    }
    // The inventory layout opens its note and location columns for their values.
    StatementPrintSwitches extra = switches(false, false, false);
    extra.extraColumns = true;
    desktop::clearShown();
    ASSERT_TRUE(printStatement(*db, source(), extra, heading(), f));
    wb = xlsx::Workbook::open(desktop::shown().front(), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    for (const char* n : {"name_col_prim", "name_col_mesto"}) {
        const auto at = wb->namedRange(QString::fromLatin1(n));
        ASSERT_TRUE(at) << n;
        EXPECT_FALSE(wb->sheet(1).columnHidden(at->second.first.col)) << n;
        EXPECT_EQ(wb->sheet(1).columnWidth(at->second.first.col), 11) << n;
    }
    // View 1 by inventory number relabels its code column.
    compute(1);
    StatementPrintSwitches byNumber;
    byNumber.columns.view1ByInventoryNumber = true;
    desktop::clearShown();
    ASSERT_TRUE(printStatement(*db, source(), byNumber, heading(), f));
    wb = xlsx::Workbook::open(desktop::shown().front(), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    EXPECT_EQ(wb->sheet(1).text(6, 1), u"Инвент. номер");
    EXPECT_EQ(wb->sheet(1).text(8, 1), u"ОС-1");
    // View 1 prints its items alone; view 4 is saved into the output folder.
    compute(1);
    desktop::clearShown();
    ASSERT_TRUE(printStatement(*db, source(), {}, heading(), f));
    QStringList got = readBack(desktop::shown().front(), marks).value_or(QStringList());
    // Its item rows only, the land to the kopeck; no total row of the statement.
    EXPECT_EQ(got.size(), 4) << got.join(u'\n').toStdString();
    EXPECT_TRUE(got.contains(u"103110000003|Участок||1.000|120,000,000.66|||||1.000|120,000,000.66"))
        << got.join(u'\n').toStdString();
    // On the page too: the land's value is printed in its columns, not as ###.
    {
        QTemporaryDir pagesDir;
        const test::PrintedPages p = test::printedPages(desktop::shown().front(), pagesDir.path(),
                                            pagesDir.filePath(QStringLiteral("profile")));
        if (p.run.verdict != test::OtherProgram::Verdict::NoVerdict) {
            EXPECT_EQ(p.run.verdict, test::OtherProgram::Verdict::Accepted) << p.run.text.toStdString();
            const QString all = p.pages.join(u'\n');
            EXPECT_EQ(all.count(u"120,000,000.66"), 2) << all.toStdString();
            EXPECT_FALSE(all.contains(u"###")) << all.toStdString();
        }
    }
    compute(4);
    desktop::clearShown();
    const auto quarters = printStatement(*db, source(), {}, heading(), f);
    ASSERT_TRUE(quarters);
    ASSERT_EQ(desktop::shown().size(), 1);
    keep(desktop::shown().front(), QStringLiteral("statement_quarters.xlsx"));
    EXPECT_TRUE(desktop::shown().front().startsWith(f.output)) << desktop::shown().front().toStdString();
    got = readBack(desktop::shown().front(), {"Участок", "120,2", "квартал"}).value_or(QStringList());
    EXPECT_EQ(got.filter(u"Участок").size(), 4) << got.join(u'\n').toStdString();
    // Each quarter's total under its own items, cell by cell to the kopeck.
    EXPECT_EQ(got.filter(u"|||120,210,000.66||||||120,210,000.66").size(), 4)
        << got.join(u'\n').toStdString();
    EXPECT_EQ(got.indexOf(u"II квартал"), 3) << got.join(u'\n').toStdString();
}

}  // namespace
}  // namespace vorn::materials::fixedassets
