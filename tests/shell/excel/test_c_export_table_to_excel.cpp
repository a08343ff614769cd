#include "shell/excel/c_export_table_to_excel.h"

#include "excel_fixture.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"

#include <QFile>
#include <QFileInfo>

using namespace vorn;
using namespace vorn::shell;
using vorn::test::ExcelTest;

namespace {

const QDate kDate(2024, 3, 5);
const QString kTemplate = QStringLiteral("t_Проверка шаблона.xlt");

std::unique_ptr<CExportTableToExcel> engine(db::Database* db, const QString& out,
                                            const QString& name = kTemplate) {
    auto e = std::make_unique<CExportTableToExcel>(*db, name, kDate);
    e->SetPath(test::kTemplates + "/", out);
    return e;
}

// The text services read no table; the engine is given a database all the same.
struct NoTables {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db = test::freshDatabase(dir.path());
};

}  // namespace

TEST(ExcelTextServices, DateMasks) {
    test::ProgramFolder folder;  // the engine makes its output folder there
    NoTables none;
    CExportTableToExcel e(*none.db, "none", kDate);
    struct Case {
        const char* mask;
        XValue date;
        const char* expected;
    } cases[] = {
        {"d0.mm.YY", {}, "05.03.2024"},
        {"d0 MM2 YY г.", {}, "05 марта 2024 г."},
        {"d0 | mm | yy", {}, "05 | 03 | 24"},
        {"yymmd0 ", {}, "240305 "},
        {"DD, dd MM1", QDate(2024, 3, 10), "воскресенье, 10 март"},
        {"<DATE>=d0.mm.YY", {}, "05.03.2024"},
        {"d0.mm.YY", QDate(), " . . "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(e.GetDateStr(c.mask, c.date), c.expected) << c.mask;
    }
    EXPECT_EQ(e.outputName(), "240305 ");  // "none" has no template name
    CExportTableToExcel named(*none.db, "templates\\RF_Заявка.XLT", kDate);
    EXPECT_EQ(named.outputName(), "240305 RF_Заявка");
}

TEST(ExcelTextServices, NumbersWithDigitGroups) {
    test::ProgramFolder folder;
    NoTables none;
    CExportTableToExcel e(*none.db, "none", kDate);
    struct Case {
        XValue number, decimals, sign, separator;
        const char* expected;
    } cases[] = {
        {0, {}, {}, {}, "0,00"},
        {5.999, 2, {}, {}, "6,00"},
        {5.999, 0, {}, {}, "6,00"},  // decimals 0 mean two
        {1234567.891, {}, {}, {}, "1 234 567,89"},
        {-1234.5, 1, ".", "", "-1234.5"},
        {2.675, 2, "-", {}, "2-68"},  // half away from zero on the decimal value
        {XValue(), {}, {}, {}, "0,00"},
    };
    for (const Case& c : cases) {
        QString s = e.cSetNumToStr(c.number, c.decimals, c.sign, c.separator);
        EXPECT_EQ(s.trimmed(), c.expected);
        EXPECT_EQ(s.size(), 20);
    }
}

TEST(ExcelTextServices, SlotsRenderEachKind) {
    test::ProgramFolder folder;
    NoTables none;
    CExportTableToExcel e(*none.db, "none", kDate);
    EXPECT_TRUE(e.SetText(1, true));
    EXPECT_EQ(e.text(1), "Да");
    e.SetText(2, QDate(2024, 3, 5));
    EXPECT_EQ(e.text(2), "05/03/24");
    e.SetText(3, QDate());
    EXPECT_EQ(e.text(3), "/  /");
    e.SetText(4, 1234.5678, 10, 2);
    EXPECT_EQ(e.text(4), "1234.57");
    e.SetText(5, "  a <TEXT5> b  ");
    EXPECT_EQ(e.text(5), "a  b");
    e.SetText(6, 2.5);
    EXPECT_EQ(e.text(6), "3");
    e.SetText(7, Money::fromUnits(100));
    EXPECT_EQ(e.text(7), "Ошибка, тип данных Y");
    e.SetText(8, 123456.789, 6, 2);  // too narrow: the decimals go first
    EXPECT_EQ(e.text(8), "123457");
    EXPECT_FALSE(e.SetText(0, "x"));
    EXPECT_FALSE(e.SetText(41, "x"));
    EXPECT_TRUE(e.SetMaxTEXT(60));
    EXPECT_FALSE(e.SetMaxTEXT(50));
    EXPECT_TRUE(e.SetText(41, "x"));
    // A list width is kept for later slots, even from a refused call.
    EXPECT_FALSE(e.SetList(99, "0405", 2));
    EXPECT_TRUE(e.SetList(1, 405));
    EXPECT_EQ(e.list(1), "405");
}

TEST(ExcelTextServices, CounterAndTagLists) {
    test::ProgramFolder folder;
    NoTables none;
    CExportTableToExcel e(*none.db, "none", kDate);
    e.iGetCount(0);
    EXPECT_EQ(e.iGetCount(), 0);
    EXPECT_EQ(e.iGetCount(), 1);
    EXPECT_EQ(e.iGetCount(), 2);
    EXPECT_EQ(e.iGetCount(10), 3);
    EXPECT_EQ(e.iGetCount({}, 4), 10);
    EXPECT_EQ(e.iGetCount(), 15);

    EXPECT_TRUE(e.Set_Teg_List_Param("<NAME_UBP#>", "nStart=1,nFinish=2,nStep=1,nStrLeng=12",
                                     "Муниципальное бюджетное учреждение культуры города"));
    EXPECT_EQ(e.GetListTegIndex(), 3);
    EXPECT_FALSE(e.Set_Teg_Param(5, "x"));
    EXPECT_FALSE(e.Set_Teg_Param("<T>", XValue::object()));
    EXPECT_TRUE(e.Set_Teg_List_Param("<ONE#>", "", "слово"));
    EXPECT_EQ(e.GetDateStr("d0"), "05");
    EXPECT_EQ(e.GetPropis(1001.02), "Одна тысяча один рубль 02 копейки");
    EXPECT_EQ(e.GetPropis(5, 0), "Пять рублей");
}

TEST_F(ExcelTest, FillsSlotsTagsAndATableBlock) {
    auto e = engine(db.get(), out());
    e->SetText(1, "первый");
    e->SetText(2, "<Ж>второй</Ж>");
    e->Set_Teg_Param("<NOM_RR>", "17");
    e->Set_Teg_Param("<NOM_RR>", "не этот");
    e->SetList(1, "0405", 2);
    e->SelectCursor("tmpTable");
    auto r = e->ExportToExel(false);
    ASSERT_TRUE(r);
    QString path = out() + "/240305 t_Проверка шаблона.xlsx";
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(desktop::shown().value(desktop::shown().size() - 1), path);
    auto wb = reopen(path);
    xlsx::Sheet s = wb->sheet(1);
    EXPECT_EQ(s.text(2, 1), "Дата: 05 марта 2024 г.");
    EXPECT_EQ(s.text(3, 1), "первый и второй");
    auto runs = s.richText(3, 1);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FALSE(runs[0].font.bold);
    EXPECT_EQ(runs[1].text, "второй");
    EXPECT_TRUE(runs[1].font.bold);
    EXPECT_EQ(s.text(4, 1), "Номер 17");
    EXPECT_EQ(s.text(5, 1), "04");
    EXPECT_EQ(s.text(5, 2), "05");
    // Five rows in a three-row block: two inserted; the format line rows went away.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.text(7 + i, 1), QStringLiteral("Строка %1").arg(i + 1));
        EXPECT_DOUBLE_EQ(s.number(7 + i, 2), (i + 1) * 100.25);
        if (i != 2) {  // the row of format line 1 has its format
            EXPECT_EQ(s.border(7 + i, 2).left, "thin") << i;
        }
    }
    EXPECT_EQ(s.date(7, 3), QDate(2024, 3, 1));
    EXPECT_EQ(s.type(8, 3), xlsx::CellType::Empty);  // an empty date, fast way
    EXPECT_TRUE(s.cellFont(9, 1).bold);              // FormatLine 1
    EXPECT_FALSE(s.cellFont(10, 1).bold);
    EXPECT_EQ(s.text(12, 1), "Итого");
    EXPECT_EQ(s.formula(12, 3), "SUM(B7:B11)");
    EXPECT_EQ(s.merges(), (std::vector<xlsx::Range>{{{12, 1}, {12, 2}}}));
    EXPECT_EQ(wb->namedRange("name_total")->second, (xlsx::Range{{12, 3}, {12, 3}}));
    // The block's rows are fitted to one line of the font; the header keeps its height.
    for (int r = 7; r <= 11; ++r) {
        EXPECT_EQ(s.rowHeight(r), 14.5) << r;
    }
    EXPECT_EQ(s.rowHeight(2), 0);
    // The numbered tag of sheet 2 and its <COPY>= cell stay for ExportToExel.
    EXPECT_EQ(wb->sheet(2).text(4, 1), "<TableName1>=");
    EXPECT_EQ(wb->sheet(2).text(1, 1), "<COPY>=0");
    test::expectOtherReaderAccepts(path);
}

TEST_F(ExcelTest, FastAndCellByCellGiveTheSameWorkbook) {
    auto fast = engine(db.get(), out());
    fast->SelectCursor("tmpTable");
    fast->SetName(kTemplate, "fast.xls");
    ASSERT_TRUE(fast->ExportToExel(false));
    auto slow = engine(db.get(), out());
    slow->SelectCursor("tmpTable");
    slow->SetName(kTemplate, "slow.xls");
    slow->SetEnableNull(true, "-");
    ASSERT_TRUE(slow->ExportToExel(true));
    auto a = reopen(out() + "/fast.xlsx");
    auto b = reopen(out() + "/slow.xlsx");
    xlsx::Sheet sa = a->sheet(1), sb = b->sheet(1);
    for (int r = 1; r <= 14; ++r) {
        for (int c = 1; c <= 4; ++c) {
            if (r == 8 && c == 3) {
                // The empty date: the zero text cell by cell, nothing the fast way.
                EXPECT_EQ(sb.text(r, c), "-");
                EXPECT_EQ(sa.type(r, c), xlsx::CellType::Empty);
                continue;
            }
            EXPECT_EQ(sa.content(r, c), sb.content(r, c)) << r << "," << c;
            EXPECT_EQ(sa.border(r, c), sb.border(r, c)) << r << "," << c;
            EXPECT_EQ(sa.cellFont(r, c), sb.cellFont(r, c)) << r << "," << c;
        }
    }
    test::expectOtherReaderAccepts(out() + "/slow.xlsx");
}

TEST_F(ExcelTest, SmallResultsKeepTheTemplateRows) {
    fillRows(2);
    auto e = engine(db.get(), out());
    e->SelectCursor("tmpTable");
    ASSERT_TRUE(e->ExportToExel(true));
    auto wb = reopen(out() + "/240305 t_Проверка шаблона.xlsx");
    xlsx::Sheet s = wb->sheet(1);
    EXPECT_EQ(s.text(8, 1), "Строка 2");
    EXPECT_EQ(s.type(9, 1), xlsx::CellType::Empty);
    EXPECT_EQ(s.border(9, 1).left, "thin");  // the third template row stays as it was
    EXPECT_EQ(s.text(10, 1), "Итого");
    fillRows(0);
    auto empty = engine(db.get(), out());
    empty->SelectCursor("tmpTable");
    ASSERT_TRUE(empty->ExportToExel(false));
    auto wb2 = reopen(out() + "/240305-1 t_Проверка шаблона.xlsx");
    EXPECT_EQ(wb2->sheet(1).type(7, 1), xlsx::CellType::Empty);  // the tag cell emptied
}

TEST_F(ExcelTest, MarkedColumnsAndAFormatLineMissingFromTheTemplate) {
    ASSERT_TRUE(db->exec(u"UPDATE tmpTable SET FormatLine = 2"));
    auto e = engine(db.get(), out());
    e->SelectCursor("tmpTable");
    e->SetMarkTable("1");
    ASSERT_TRUE(e->ExportToExel(false));
    auto wb = reopen(out() + "/240305 t_Проверка шаблона.xlsx");
    xlsx::Sheet s = wb->sheet(1);
    EXPECT_FALSE(s.cellFont(9, 1).bold);  // no format line 2: the block's format
    // Marked before the rows are inserted: the inserted rows take the tag row's fill.
    for (int r = 7; r <= 11; ++r) {
        EXPECT_EQ(s.fillColor(r, 2), "indexed:15") << r;
        EXPECT_EQ(s.fillColor(r, 1), "") << r;
    }
    EXPECT_EQ(s.fillColor(12, 2), "");
}

TEST_F(ExcelTest, NumberedTablesAcrossSheets) {
    ASSERT_TRUE(db->exec(u"CREATE TABLE tmpTable1 (a TEXT, b REAL)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO tmpTable1 VALUES ('x', 0), ('y', 2)"));
    auto e = engine(db.get(), out());
    e->SetEnableNull(true, "нуль");
    e->SetName(kTemplate, "tables.xls");
    ASSERT_TRUE(e->ExportTablesToExel("tmpTable,tmpTable1"));
    auto wb = reopen(out() + "/tables.xlsx");
    EXPECT_EQ(wb->sheet(1).text(11, 1), "Строка 5");
    xlsx::Sheet s2 = wb->sheet(2);
    EXPECT_EQ(s2.text(4, 1), "x");
    EXPECT_EQ(s2.text(4, 2), "нуль");
    EXPECT_EQ(s2.number(5, 2), 2);
    EXPECT_EQ(s2.text(1, 1), "<COPY>=0");  // only lAddList reads it
}

TEST_F(ExcelTest, SelectBlocksRunReadOnlyQueries) {
    // A template derived from the packed one, its block written as a query.
    auto base = reopen(test::kTemplates + "/t_Проверка шаблона.xlsx");
    base->sheet(1).setText(7, 1,
                           "<TableSelect>=SELECT name, summa FROM tmptable "
                           "WHERE name = 'СТРОКА 3' or vlower(name) = 'СТРОКА 1'");
    QString error;
    QDir(folder.path()).mkpath("tpl");
    ASSERT_TRUE(base->save(folder.file("tpl/t_select.xlsx"), &error));

    auto e = std::make_unique<CExportTableToExcel>(*db, "t_select.xlt", kDate);
    e->SetPath(folder.file("tpl"), out());
    ASSERT_TRUE(e->ExportToExel(false));
    auto wb = reopen(out() + "/240305 t_select.xlsx");
    // The query was made lower case as a whole: the capitalised constant matches nothing.
    EXPECT_EQ(wb->sheet(1).text(7, 1), "Строка 1");
    EXPECT_EQ(wb->sheet(1).type(8, 1), xlsx::CellType::Empty);
}

TEST_F(ExcelTest, AnOutputFolderNamedInAnotherCaseIsTheOneThatExists) {
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Выходные Формы")));
    auto e = engine(db.get(), folder.file(QStringLiteral("Выходные формы")));
    e->SelectCursor("tmpTable");
    ASSERT_TRUE(e->ExportToExel(false));
    EXPECT_TRUE(QFileInfo::exists(
        folder.file(QStringLiteral("Выходные Формы/240305 t_Проверка шаблона.xlsx"))));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Выходные формы"))));
}

TEST_F(ExcelTest, TableNamesFromTheTemplateAreChecked) {
    auto base = reopen(test::kTemplates + "/t_Проверка шаблона.xlsx");
    base->sheet(1).setText(7, 1, "<TableName>=tmpTable");
    base->sheet(1).setText(20, 1, "<TablePole>=summa, name");
    base->sheet(1).setText(21, 1, "<TableSort>=summa desc");
    QDir(folder.path()).mkpath("tpl");
    QString error;
    ASSERT_TRUE(base->save(folder.file("tpl/t_pole.xlsx"), &error));

    auto e = std::make_unique<CExportTableToExcel>(*db, "t_pole.xlsx", kDate);
    e->SetPath(folder.file("tpl"), out());
    ASSERT_TRUE(e->ExportToExel(false));
    auto wb = reopen(out() + "/240305 t_pole.xlsx");
    xlsx::Sheet s = wb->sheet(1);
    EXPECT_DOUBLE_EQ(s.number(7, 1), 501.25);
    EXPECT_EQ(s.text(7, 2), "Строка 5");
    EXPECT_EQ(s.type(18, 1), xlsx::CellType::Empty);  // the <TablePole>= cell emptied
}

TEST_F(ExcelTest, FaultsOfATemplateNameItsFileSheetAndTag) {
    // The session's handler is on the connection, as in the program: a fault of the
    // template that reached it would show its text about the database's structure, which
    // the scripted answers do not expect.
    shell::PublicVars vars;
    cls_Error oerror(*db, vars, ui::installedOne());
    ErrorHandlerScope session(*db, oerror);
    struct Case {
        const char* file;
        std::vector<std::pair<int, const char*>> cells;  // rows of column A on sheet 1
        const char* tag;
        const char* cause;
        db::ReadBounds bounds = {};
    };
    // Queries that never give a row, stopped by their time or by the temporary files of
    // their sort, each with its own small bound in place of the minutes and the GB.
    db::ReadBounds shortTime;
    shortTime.milliseconds = 300;
    db::ReadBounds smallDisk;
    smallDisk.temporaryBytes = 4 << 20;
    smallDisk.milliseconds = 600000;
    // A sort spills to disk what passes the page cache: a small one spills a few MB at a time.
    ASSERT_TRUE(db->exec(u"PRAGMA cache_size = -2048"));
    const char* const recursion =
        "(WITH RECURSIVE r(x) AS (SELselectECT 1 UNION ALL SELselectECT x + 1 FROM r) "
        "SELselectECT x FROM r)";
    auto select = [&](const char* what, const char* rest = "") {
        return QStringLiteral("<TableSelect>=%1 FROM %2%3")
            .arg(QString::fromUtf8(what), QString::fromUtf8(recursion), QString::fromUtf8(rest))
            .toStdString();
    };
    const std::string noRow = select("x", " WHERE x < 0"), count = select("count(*) AS n"),
                      sorted = select("x", " ORDER BY x");
    const char* const inTime =
        "Запрос не выполнен:\nЗапрос выполнялся дольше 0.3 с: выполнение остановлено";
    const Case cases[] = {
        {"t_two.xlsx",
         {{7, "<TableSelect>=1; DELETE FROM tmpTable"}},
         "<TableSelect>=",
         "Запрос не выполнен:\nВ запросе больше одной команды"},
        {"t_missing.xlsx",
         {{7, "<TableSelect>=name FROM nosuch"}},
         "<TableSelect>=",
         "Запрос не выполнен:\nno such table: nosuch"},
        // "select" is taken out of the query, but not out of the letters left around it.
        {"t_endless.xlsx",
         {{7,
           "<TableSelect>=x FROM (WITH RECURSIVE r(x) AS (SELselectECT 1 UNION ALL "
           "SELselectECT x + 1 FROM r) SELselectECT x FROM r)"}},
         "<TableSelect>=",
         "Запрос не выполнен:\nЗапрос вернул больше 1048576 строк: выполнение остановлено"},
        {"t_norow.xlsx", {{7, noRow.c_str()}}, "<TableSelect>=", inTime, shortTime},
        {"t_count.xlsx", {{7, count.c_str()}}, "<TableSelect>=", inTime, shortTime},
        {"t_sorted.xlsx",
         {{7, sorted.c_str()}},
         "<TableSelect>=",
         "Запрос не выполнен:\nЗапрос занял больше 4 МБ на диске под временные файлы: "
         "выполнение остановлено",
         smallDisk},
        {"t_notable.xlsx", {{7, "<TableName>=nosuch"}}, "<TableName>=", "Нет таблицы \"nosuch\""},
        {"t_sort.xlsx",
         {{7, "<TableName>=tmpTable"}, {21, "<TableSort>=summa; drop table tmpTable"}},
         "<TableName>=",
         "Неверные поля или порядок: \"\" \"summa; drop table tmpTable\""},
    };
    QDir(folder.path()).mkpath("tpl");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto base = reopen(test::kTemplates + "/t_Проверка шаблона.xlsx");
        for (const auto& [row, text] : c.cells) {
            base->sheet(1).setText(row, 1, text);
        }
        QString error;
        ASSERT_TRUE(base->save(folder.file("tpl/") + c.file, &error));
        answers.expect(QStringLiteral("Ошибка в шаблоне  \"%1\"  !!!\nЛист \"%2\", тег %3\n%4")
                           .arg(c.file, base->sheet(1).name(), c.tag, c.cause));
        CExportTableToExcel e(*db, c.file, kDate, c.bounds);
        e.SetPath(folder.file("tpl"), out());
        // The export goes on without the block's rows.
        EXPECT_TRUE(e.ExportToExel(false));
        EXPECT_TRUE(answers.finished());
        EXPECT_FALSE(oerror.GetFlag());
    }
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM tmpTable")->integer(), 5);
}

TEST_F(ExcelTest, ABusyDatabaseDuringATemplatesQueryIsTheSessionsToTell) {
    auto base = reopen(test::kTemplates + "/t_Проверка шаблона.xlsx");
    base->sheet(1).setText(7, 1, "<TableSelect>=name FROM tmpTable");
    QDir(folder.path()).mkpath("tpl");
    QString error;
    ASSERT_TRUE(base->save(folder.file("tpl/t_busy.xlsx"), &error));
    auto other = db::Database::open(folder.file("dat"));
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->exec(u"BEGIN EXCLUSIVE"));
    db->setBusyTimeout(0);
    shell::PublicVars vars;
    cls_Error oerror(*db, vars, ui::installedOne());
    ErrorHandlerScope session(*db, oerror);
    answers.expect(cls_Error::textFor(108));
    CExportTableToExcel e(*db, "t_busy.xlsx", kDate);
    e.SetPath(folder.file("tpl"), out());
    EXPECT_TRUE(e.ExportToExel(false));
    EXPECT_EQ(oerror.GetNo(), 108);
    ASSERT_TRUE(other->exec(u"ROLLBACK"));
}

TEST_F(ExcelTest, RepeatedSheetsOnePerPage) {
    auto e = engine(db.get(), out(), "t_Проверка страниц.xlt");
    for (int page = 1; page <= 3; ++page) {
        fillRows(page + 2);
        e->SetText(1, QString::number(page));
        ASSERT_TRUE(e->lAddList("tmpTable", false, page < 3)) << page;
    }
    auto wb = reopen(out() + "/240305 t_Проверка страниц.xlsx");
    ASSERT_EQ(wb->sheetCount(), 3);
    EXPECT_EQ(wb->sheet(1).name(), "Страница");
    EXPECT_EQ(wb->sheet(2).name(), "Страница (2)");
    EXPECT_EQ(wb->sheet(3).name(), "Страница (3)");
    for (int page = 1; page <= 3; ++page) {
        xlsx::Sheet s = wb->sheet(page);
        EXPECT_EQ(s.text(2, 1), QStringLiteral("Страница %1").arg(page));
        EXPECT_EQ(s.type(1, 1), xlsx::CellType::Empty);
        int rows = page + 2;
        EXPECT_EQ(s.text(3 + rows, 1), QStringLiteral("Строка %1").arg(rows));
        int end = 4 + std::max(rows, 3) + 1;
        EXPECT_EQ(s.text(end, 1), "Конец страницы") << page;
        EXPECT_EQ(s.merges(), (std::vector<xlsx::Range>{{{end, 1}, {end, 3}}})) << page;
    }
    test::expectOtherReaderAccepts(out() + "/240305 t_Проверка страниц.xlsx");
    // A page after the last one finds no pattern left, and saves what it has.
    EXPECT_TRUE(e->lAddList("tmpTable"));
    EXPECT_EQ(reopen(out() + "/240305-1 t_Проверка страниц.xlsx")->sheetCount(), 3);
}

TEST_F(ExcelTest, NullTagsAreBoldAndFontTagsEndEvenInOtherCase) {
    auto e = engine(db.get(), out());
    e->Set_Teg_Param("<NOM_RR>", nullptr);
    e->SetText(1, "<ШрРазмер=14>крупно</ШрРазмер=14> <ЖКур>оба");
    e->SetText(2, "<ж>не тег</ж>");
    e->SelectCursor("tmpTable");
    ASSERT_TRUE(e->ExportToExel(false));
    auto wb = reopen(out() + "/240305 t_Проверка шаблона.xlsx");
    xlsx::Sheet s = wb->sheet(1);
    EXPECT_EQ(s.text(4, 1), "Номер    __NULL__   ");
    bool boldNull = false;
    for (const auto& run : s.richText(4, 1)) {
        boldNull = boldNull || (run.text == "__NULL__" && run.font.bold);
    }
    EXPECT_TRUE(boldNull);
    auto runs = s.richText(3, 1);
    EXPECT_EQ(s.text(3, 1), "крупно оба и <ж>не тег</ж>");
    EXPECT_EQ(runs[0].text, "крупно");
    EXPECT_EQ(runs[0].font.size, 14);
    EXPECT_FALSE(runs[0].font.bold);
    EXPECT_EQ(runs[2].text, "оба и <ж>не тег</ж>");
    EXPECT_TRUE(runs[2].font.bold);
    EXPECT_TRUE(runs[2].font.italic);
}

TEST_F(ExcelTest, OutputNamesNeverReplaceAnOlderDefault) {
    for (int i = 0; i < 3; ++i) {
        auto e = engine(db.get(), out());
        e->SelectCursor("tmpTable");
        ASSERT_TRUE(e->ExportToExel(false));
    }
    QStringList files = QDir(out()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    EXPECT_EQ(files,
              (QStringList{"240305 t_Проверка шаблона.xlsx", "240305-1 t_Проверка шаблона.xlsx",
                           "240305-2 t_Проверка шаблона.xlsx"}));
    // A given name replaces its older file.
    auto given = engine(db.get(), out());
    given->SetName(kTemplate, "Форма.xls");
    given->SetText(1, "старый");
    given->SelectCursor("tmpTable");
    ASSERT_TRUE(given->ExportToExel(false));
    auto again = engine(db.get(), out());
    again->SetName(kTemplate, "Форма.xls");
    again->SetText(1, "новый");
    again->SelectCursor("tmpTable");
    auto r = again->ExportToExel(false, false, true);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.path, out() + "/Форма.xlsx");
    EXPECT_TRUE(reopen(out() + "/Форма.xlsx")->sheet(1).text(3, 1).startsWith("новый"));
}

TEST_F(ExcelTest, ALockedOutputAsksForATemporaryName) {
    auto first = engine(db.get(), out());
    first->SetName(kTemplate, "Акт.xls");
    first->SelectCursor("tmpTable");
    ASSERT_TRUE(first->ExportToExel(false));
    // The spreadsheet program that has it open leaves its lock file beside it.
    QFile lock(out() + "/.~lock.Акт.xlsx#");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    answers.expect("существует и заблокирован на удаление", ui::kAnswerYes);
    auto second = engine(db.get(), out());
    second->SetName(kTemplate, "Акт.xls");
    second->SelectCursor("tmpTable");
    auto r = second->ExportToExel(false, false, true);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.path, out() + "/tmp_01__Акт.xlsx");
    EXPECT_TRUE(QFileInfo::exists(out() + "/tmp_01__Акт.xlsx"));
    EXPECT_EQ(answers.shown().back().caption, " Информация");
    EXPECT_EQ(answers.shown().back().flags, ui::kYesNo + ui::kIconExclamation + ui::kDefault2);

    answers.expect("существует и заблокирован на удаление", ui::kAnswerNo);
    auto third = engine(db.get(), out());
    third->SetName(kTemplate, "Акт.xls");
    third->SelectCursor("tmpTable");
    EXPECT_FALSE(third->ExportToExel(false));
    EXPECT_EQ(third->workbook(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(out() + "/tmp_02__Акт.xlsx"));
}

TEST_F(ExcelTest, BadTemplatesAreNamedInTheMessage) {
    QFile text(folder.file("notzip.xlsx"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("не книга");
    text.close();
    struct Case {
        const char* name;
        const char* first;
    } cases[] = {
        {"нет такого.xlt", "Нет файла шаблона  \""},
        {"notzip.xlsx", "Невозможно открыть шаблон  \""},
    };
    for (const Case& c : cases) {
        answers.expect(c.first).expect("Не открываеться файл шаблона :( ");
        CExportTableToExcel e(*db, c.name, kDate);
        e.SetPath(folder.path(), out());
        EXPECT_FALSE(e.ExportToExel(false));
        EXPECT_TRUE(answers.shown()[answers.shown().size() - 2].text.contains(
            QString::fromUtf8(c.name).left(8)));
    }
    EXPECT_TRUE(QDir(out()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ExcelTest, DelLineAndSelectingAllSheets) {
    auto e = engine(db.get(), out());
    e->SelectCursor("tmpTable");
    auto r = e->ExportToExel(false, true);  // kept hidden for the caller's own changes
    ASSERT_TRUE(r);
    EXPECT_TRUE(QDir(out()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(e->DelLine("1", 7));
    EXPECT_TRUE(e->DelLine(1, 7, 1));  // rows 7 and 8
    EXPECT_TRUE(e->Set_RightFooter());
    EXPECT_TRUE(e->workbook()->sheetSelected(1));
    EXPECT_TRUE(e->workbook()->sheetSelected(2));
    ASSERT_TRUE(e->SaveAndShow());
    auto wb = reopen(out() + "/240305 t_Проверка шаблона.xlsx");
    EXPECT_EQ(wb->sheet(1).text(7, 1), "Строка 3");
    // Sheets selected together stay so in the saved file, which is the one shown.
    EXPECT_TRUE(wb->sheetSelected(1));
    EXPECT_TRUE(wb->sheetSelected(2));
}

TEST_F(ExcelTest, TheWaysDifferOnlyWhereTheyAreMeantTo) {
    // A FormatLine column in the middle, a text "0" and a number 0.
    ASSERT_TRUE(db->exec(u"CREATE TABLE mid (a TEXT, FormatLine INTEGER, b REAL, c TEXT)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO mid VALUES ('0', 0, 0, 'x'), ('y', 0, 5, '0')"));
    std::unique_ptr<xlsx::Workbook> books[2];
    for (int slow = 0; slow < 2; ++slow) {
        auto e = engine(db.get(), out());
        e->SetName(kTemplate, slow ? "slow.xls" : "fast.xls");
        e->SetEnableNull(true, "нуль");
        e->SelectCursor("mid");
        ASSERT_TRUE(e->ExportToExel(slow == 1));
        books[slow] = reopen(out() + (slow ? "/slow.xlsx" : "/fast.xlsx"));
    }
    xlsx::Sheet fast = books[0]->sheet(1), slow = books[1]->sheet(1);
    // The fast way drops the column; cell by cell leaves a gap.
    EXPECT_EQ(fast.text(7, 1), "нуль");  // a text "0" is a zero the fast way
    EXPECT_EQ(fast.text(7, 2), "нуль");
    EXPECT_EQ(fast.text(7, 3), "x");
    EXPECT_EQ(fast.number(8, 2), 5);
    EXPECT_EQ(slow.text(7, 1), "0");
    EXPECT_EQ(slow.type(7, 2), xlsx::CellType::Empty);
    EXPECT_EQ(slow.text(7, 3), "нуль");
    EXPECT_EQ(slow.text(7, 4), "x");
    EXPECT_EQ(slow.text(8, 4), "0");
}

TEST_F(ExcelTest, OutputNamesStayInTheOutputFolder) {
    auto e = engine(db.get(), out());
    e->SetName(kTemplate, "Акт № 5/2024 ../../x.xls");
    e->SelectCursor("tmpTable");
    auto r = e->ExportToExel(false, false, true);
    ASSERT_TRUE(r);
    EXPECT_EQ(QFileInfo(r.path).absolutePath(), QFileInfo(out()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(r.path).fileName(), "Акт № 5_2024 .._.._x.xlsx");
}

TEST_F(ExcelTest, TablesAreNumberedAcrossTheWorkbook) {
    // Table 1 stands on sheet 1 and table 0 on sheet 2.
    auto base = reopen(test::kTemplates + "/t_Проверка шаблона.xlsx");
    base->sheet(1).setText(7, 1, "<TableName1>=");
    base->sheet(2).setText(4, 1, "<TableName>=");
    QDir(folder.path()).mkpath("tpl");
    QString error;
    ASSERT_TRUE(base->save(folder.file("tpl/t_order.xlsx"), &error));
    ASSERT_TRUE(db->exec(u"CREATE TABLE tmpTable1 (a TEXT)"));
    ASSERT_TRUE(db->exec(u"INSERT INTO tmpTable1 VALUES ('первая')"));
    auto e = std::make_unique<CExportTableToExcel>(*db, "t_order.xlsx", kDate);
    e->SetPath(folder.file("tpl"), out());
    ASSERT_TRUE(e->ExportTablesToExel("tmpTable,tmpTable1"));
    auto wb = reopen(out() + "/240305 t_order.xlsx");
    EXPECT_EQ(wb->sheet(2).text(4, 1), "Строка 1");
    EXPECT_EQ(wb->sheet(1).text(7, 1), "первая");
}

TEST_F(ExcelTest, UserTagsNeedNoAngleBrackets) {
    auto e = engine(db.get(), out());
    e->Set_Teg_Param("Итого", "Всего <Ж>за день</Ж>");
    e->Set_Teg_Param("Строка 5", "Последняя");  // a text of the block's rows is no tag
    // A word longer than the piece goes whole into the first tag, the rest to the last.
    e->Set_Teg_List_Param("<NOM_RR#>", "nstart=1, NFINISH=2,nStep=1,nStrLeng=12",
                          "Муниципальное  бюджетное учреждение культуры");
    e->Set_Teg_Param("<NOM_RR1>", "не этот");
    e->Set_Teg_Param("<LIST1>", "=== не формула ===");
    e->SelectCursor("tmpTable");
    ASSERT_TRUE(e->ExportToExel(false));
    auto wb = reopen(out() + "/240305 t_Проверка шаблона.xlsx");
    xlsx::Sheet s = wb->sheet(1);
    EXPECT_EQ(s.text(12, 1), "Всего за день");
    EXPECT_EQ(s.text(11, 1), "Строка 5");
    EXPECT_EQ(s.text(4, 1), "Номер Муниципальное ");
    EXPECT_EQ(s.type(5, 1), xlsx::CellType::Text);
    EXPECT_EQ(s.text(5, 1), "=== не формула ===");
}

TEST_F(ExcelTest, AFailedOpeningAfterAnExportGivesTheHeldWorkbookOnlyToExportToExel) {
    auto e = engine(db.get(), out());
    e->SelectCursor("tmpTable");
    ASSERT_TRUE(e->ExportToExel(false, true));  // kept: the object holds a workbook
    xlsx::Workbook* held = e->workbook();
    ASSERT_NE(held, nullptr);
    e->SetName("нет такого.xlt");
    answers.expect("Нет файла шаблона").expect("Не открываеться файл шаблона :( ");
    auto r = e->ExportToExel(false);
    EXPECT_TRUE(r);
    EXPECT_EQ(r.workbook, held);
    answers.expect("Нет файла шаблона").expect("Не открываеться файл шаблона :( ");
    EXPECT_FALSE(e->ExportTablesToExel("tmpTable"));
}

TEST_F(ExcelTest, TagsInAPlainTagsValueAreWrittenAsTheyStand) {
    // Sheet 2 holds no "<" once its tags are set up: the list tag and the user tag that a
    // plain tag's value holds are the value's text, not tags for the later steps.
    auto base = reopen(test::kTemplates + "/t_Проверка шаблона.xlsx");
    xlsx::Sheet s2 = base->sheet(2);
    for (const auto& c : s2.cells()) {
        s2.clear(c.row, c.col);
    }
    s2.setText(2, 1, "ИНН");
    s2.setText(3, 1, "Учреждение");
    QDir(folder.path()).mkpath("tpl");
    QString error;
    ASSERT_TRUE(base->save(folder.file("tpl/t_plain.xlsx"), &error));
    auto e = std::make_unique<CExportTableToExcel>(*db, "t_plain.xlsx", kDate);
    e->SetPath(folder.file("tpl"), out());
    e->Set_Teg_Param("ИНН", "<LIST2>");
    e->Set_Teg_Param("Учреждение", "<NAME_UBP>");
    e->Set_Teg_Param("<NAME_UBP>", "Школа");
    e->SetList(2, "123", 1);
    e->SelectCursor("tmpTable");
    ASSERT_TRUE(e->ExportTablesToExel("tmpTable"));
    auto wb = reopen(out() + "/240305 t_plain.xlsx");
    xlsx::Sheet s = wb->sheet(2);
    EXPECT_EQ(s.text(2, 1), "<LIST2>");
    EXPECT_EQ(s.text(2, 3), "");
    EXPECT_EQ(s.text(3, 1), "<NAME_UBP>");
}

TEST_F(ExcelTest, AGroupOfRepeatedSheetsRepeatsInItsOrder) {
    // Two sheets, each marked with 1: the pair repeats as a pair, page after page.
    auto base = reopen(test::kTemplates + "/t_Проверка страниц.xlsx");
    base->copySheet(1, 1);
    base->sheet(1).setName("Лицо");
    base->sheet(2).setName("Оборот");
    base->sheet(1).setText(1, 1, "<COPY>=1");
    base->sheet(2).setText(1, 1, "<COPY>=1");
    base->sheet(2).setText(2, 1, "Оборот <TEXT1>");
    QDir(folder.path()).mkpath("tpl");
    QString error;
    ASSERT_TRUE(base->save(folder.file("tpl/t_pair.xlsx"), &error));
    auto e = std::make_unique<CExportTableToExcel>(*db, "t_pair.xlsx", kDate);
    e->SetPath(folder.file("tpl"), out());
    for (int page = 1; page <= 3; ++page) {
        e->SetText(1, QString::number(page));
        ASSERT_TRUE(e->lAddList("tmpTable", false, page < 3)) << page;
    }
    auto wb = reopen(out() + "/240305 t_pair.xlsx");
    QStringList texts;
    for (int sh = 1; sh <= wb->sheetCount(); ++sh) {
        texts << wb->sheet(sh).text(2, 1);
    }
    EXPECT_EQ(texts, (QStringList{"Страница 1", "Оборот 1", "Страница 2", "Оборот 2", "Страница 3",
                                  "Оборот 3"}));
    test::expectOtherReaderAccepts(out() + "/240305 t_pair.xlsx");
}

TEST_F(ExcelTest, TwoLongBlocksOnOneSheetEachInItsRows) {
    ASSERT_TRUE(db->exec(u"CREATE TABLE tmpTable1 (a TEXT, b REAL)"));
    for (int i = 1; i <= 7; ++i) {
        ASSERT_TRUE(db->exec(u"INSERT INTO tmpTable1 VALUES (?, ?)",
                             {QStringLiteral("второй %1").arg(i), i}));
    }
    // The second block below the first one's total, and above the first block.
    for (int tagRow : {16, 3}) {
        auto base = reopen(test::kTemplates + "/t_Проверка шаблона.xlsx");
        base->sheet(1).setText(tagRow, 1, "<TableName1>=");
        QDir(folder.path()).mkpath("tpl");
        QString error;
        ASSERT_TRUE(base->save(folder.file("tpl/t_two.xlsx"), &error));
        auto e = std::make_unique<CExportTableToExcel>(*db, "t_two.xlsx", kDate);
        e->SetPath(folder.file("tpl"), out());
        e->SetName("t_two.xlsx", QStringLiteral("two%1.xls").arg(tagRow));
        ASSERT_TRUE(e->ExportTablesToExel("tmpTable,tmpTable1"));
        auto wb = reopen(out() + QStringLiteral("/two%1.xlsx").arg(tagRow));
        xlsx::Sheet s = wb->sheet(1);
        auto first = s.find("Строка 1", true);
        auto second = s.find("второй 1", true);
        ASSERT_TRUE(first && second) << tagRow;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(s.text(first->row + i, 1), QStringLiteral("Строка %1").arg(i + 1)) << tagRow;
        }
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(s.text(second->row + i, 1), QStringLiteral("второй %1").arg(i + 1)) << tagRow;
            EXPECT_EQ(s.number(second->row + i, 2), i + 1) << tagRow;
        }
        EXPECT_EQ(s.formula(first->row + 5, 3),
                  QStringLiteral("SUM(B%1:B%2)").arg(first->row).arg(first->row + 4))
            << tagRow;
        EXPECT_TRUE(s.cellFont(first->row + 2, 1).bold) << tagRow;  // its format line
        EXPECT_EQ(first->row, tagRow < 7 ? 11 : 7);
    }
}

// What a user typed into a name or a purpose may look like a tag of the template: it is
// written as typed, by either export and either way, whichever step put it in.
TEST_F(ExcelTest, ValuesThatLookLikeTagsAreWrittenAsTyped) {
    for (const bool cellByCell : {false, true}) {
        for (const bool tables : {false, true}) {
            SCOPED_TRACE(std::string(cellByCell ? "cell by cell" : "fast") +
                         (tables ? ", ExportTablesToExel" : ", ExportToExel"));
            auto e = engine(db.get(), out());
            e->SetName(kTemplate, "typed.xls");
            e->SetText(1, "<NOM_RR>");
            e->SetText(2, "<DATE>=d0");
            e->Set_Teg_Param("<NOM_RR>", "<TEXT1> <LIST1> <FormatLine1>");
            e->SetList(1, "<TEXT2>", 10);
            e->SelectCursor("tmpTable");
            ASSERT_TRUE(tables ? e->ExportTablesToExel("tmpTable", cellByCell)
                               : e->ExportToExel(cellByCell));
            auto wb = reopen(out() + "/typed.xlsx");
            xlsx::Sheet s = wb->sheet(1);
            EXPECT_EQ(s.text(2, 1), "Дата: 05 марта 2024 г.");
            EXPECT_EQ(s.text(3, 1), "<NOM_RR> и <DATE>=d0");
            EXPECT_EQ(s.text(4, 1), "Номер <TEXT1> <LIST1> <FormatLine1>");
            EXPECT_EQ(s.text(5, 1), "<TEXT2>");
            EXPECT_EQ(s.text(7, 1), "Строка 1");
            EXPECT_TRUE(s.cellFont(9, 1).bold);  // the template's own format line still holds
        }
    }
}

TEST_F(ExcelTest, TagsInTheValuesOfALongBlockAreWrittenAsTheyStand) {
    fillRows(8);
    ASSERT_TRUE(db->exec(u"UPDATE tmpTable SET name = 'слот <TEXT1>' WHERE name = 'Строка 3'"));
    ASSERT_TRUE(db->exec(u"UPDATE tmpTable SET name = 'номер НОМ' WHERE name = 'Строка 5'"));
    auto e = engine(db.get(), out());
    e->SetText(1, "первый");
    e->Set_Teg_Param("НОМ", "17");
    e->SelectCursor("tmpTable");
    ASSERT_TRUE(e->ExportToExel(false));
    auto wb = reopen(out() + "/240305 t_Проверка шаблона.xlsx");
    xlsx::Sheet s = wb->sheet(1);
    EXPECT_EQ(s.text(9, 1), "слот <TEXT1>");
    EXPECT_EQ(s.text(11, 1), "номер НОМ");
    EXPECT_EQ(s.text(14, 1), "Строка 8");
    EXPECT_EQ(s.text(3, 1), "первый и ");
}

// A value that reads like a number becomes one, as typed into a spreadsheet; typed into a cell
// formatted as text it stays the text it is, its trailing zeros with it.
TEST_F(ExcelTest, ACellFormattedAsTextKeepsANumberLikeValueAsText) {
    const QString templates = folder.file("own");
    ASSERT_TRUE(QDir().mkpath(templates));
    auto book = xlsx::Workbook::create();
    xlsx::Sheet t = book->sheet(1);
    for (int row : {1, 2}) {
        t.setText(row, 1, "<TEXT1>");
        t.setText(row, 2, "<SUM>");
    }
    t.setNumberFormat(2, 1, 49);
    t.setNumberFormat(2, 2, 49);
    QString error;
    ASSERT_TRUE(book->save(templates + "/typed.xlsx", &error)) << error.toStdString();
    for (const bool cellByCell : {false, true}) {
        SCOPED_TRACE(cellByCell ? "cell by cell" : "fast");
        CExportTableToExcel e(*db, "typed.xlsx", kDate);
        e.SetPath(templates + "/", out());
        e.SetName("typed.xlsx", cellByCell ? "slow.xls" : "fast.xls");
        e.SetText(1, "600.50");
        e.Set_Teg_Param("<SUM>", "100.00");
        ASSERT_TRUE(e.ExportToExel(cellByCell));
        auto wb = reopen(out() + (cellByCell ? "/slow.xlsx" : "/fast.xlsx"));
        xlsx::Sheet s = wb->sheet(1);
        EXPECT_EQ(s.type(1, 1), xlsx::CellType::Number);
        EXPECT_DOUBLE_EQ(s.number(1, 1), 600.5);
        EXPECT_EQ(s.type(1, 2), xlsx::CellType::Number);
        EXPECT_EQ(s.type(2, 1), xlsx::CellType::Text);
        EXPECT_EQ(s.text(2, 1), "600.50");
        EXPECT_EQ(s.text(2, 2), "100.00");
    }
}

// A cell of the general format shows a number in its shortest form: a value is made a number
// there only where that form does not look cut.
TEST_F(ExcelTest, ANumberInACellOfTheGeneralFormatShowsAsWritten) {
    const QString templates = folder.file("own");
    ASSERT_TRUE(QDir().mkpath(templates));
    struct Case {
        const char* value;
        xlsx::CellType type;
        int format;  // the cell's number format after the export
    } cases[] = {
        {"600.50", xlsx::CellType::Number, 2},  // an amount keeps its kopecks shown
        {"-0.10", xlsx::CellType::Number, 2},
        {"35.00", xlsx::CellType::Number, 0},  // shows as 35
        {"-7.05", xlsx::CellType::Number, 0},
        {"12.5", xlsx::CellType::Number, 0},
        {"1.500", xlsx::CellType::Number, 0},  // a quantity the template's sums add up
        {"17", xlsx::CellType::Number, 0},
        {"77012345678", xlsx::CellType::Number, 0},
        {"770123456789", xlsx::CellType::Text, 0},  // a person's taxpayer number
        {"1027700132195", xlsx::CellType::Text, 0},
        {"0123", xlsx::CellType::Text, 0},
    };
    auto book = xlsx::Workbook::create();
    xlsx::Sheet t = book->sheet(1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        t.setText(i + 1, 1, QStringLiteral("<V%1>").arg(i));
    }
    QString error;
    ASSERT_TRUE(book->save(templates + "/general.xlsx", &error)) << error.toStdString();
    CExportTableToExcel e(*db, "general.xlsx", kDate);
    e.SetPath(templates + "/", out());
    e.SetName("general.xlsx", "general.xls");
    for (int i = 0; i < int(std::size(cases)); ++i) {
        e.Set_Teg_Param(QStringLiteral("<V%1>").arg(i), cases[i].value);
    }
    ASSERT_TRUE(e.ExportToExel(false));
    auto wb = reopen(out() + "/general.xlsx");
    xlsx::Sheet s = wb->sheet(1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.value);
        EXPECT_EQ(s.type(i + 1, 1), c.type);
        EXPECT_EQ(s.numberFormat(i + 1, 1), c.format);
        if (c.type == xlsx::CellType::Number) {
            EXPECT_DOUBLE_EQ(s.number(i + 1, 1), QString(c.value).toDouble());
        } else {
            EXPECT_EQ(s.text(i + 1, 1), c.value);
        }
    }
}
