// The plain print of the inventories statement: the template and the columns of each view and
// switch, the heading texts, and the workbooks of the rows the grid shows.

#include "material_fixture.h"
#include "materials/inventories/form_card_simpleobor_new_ui.h"
#include "materials/inventories/inventory_print.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"
#include "support/testsupport.h"
#include "ui/controls/place_pickers_ui.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorn::materials::inventories {
namespace {

TEST(InventoryPrintPlan, TemplateAndColumnsByViewAndSwitches) {
    const std::vector<ChessColumn> chess{{"F_001", "01", "Склад А", "001", "Иванов"},
                                         {"F_002", "01", "Склад А", "002", "Петров"},
                                         {"Total", "", "Итого", "", ""}};
    struct Case {
        int view;
        bool ost, cena, vidb, allstr;
        const char* file;
        const char* columns;
    } cases[] = {
        {1, false, false, true, false, "n_Оборотка по материалам v1.xlt",
         "kodmat,immat,edizm,kolm_on,summ_on,kolm_d,summ_d,kolm_k,summ_k,kolm_ok,summ_ok"},
        {1, true, false, true, false, "n_Оборотка по материалам v2.xlt",
         "kodmat,immat,edizm,kolm_o1,summ_o1,kolm_on,summ_on,kolm_d,summ_d,kolm_k,summ_k,kolm_ok,"
         "summ_ok"},
        {1, false, true, true, false, "n_Оборотка по материалам v3.xlt",
         "kodmat,immat,edizm,kolm_on,cena_on,summ_on,kolm_d,cena_d,summ_d,kolm_k,cena_k,summ_k,"
         "kolm_ok,cena_ok,summ_ok"},
        {1, true, true, true, false, "n_Оборотка по материалам v4.xlt",
         "kodmat,immat,edizm,kolm_o1,cena_o1,summ_o1,kolm_on,cena_on,summ_on,kolm_d,cena_d,"
         "summ_d,kolm_k,cena_k,summ_k,kolm_ok,cena_ok,summ_ok"},
        {2, true, true, true, false, "n_Оборотка по материалам (по документам).xlt",
         "kodmat,edizm,immat,groupmat,datdok,koddok,numdok,soder,vidb,schd,schk,imxr,immol,kolm_d,"
         "cena_d,summ_d,kolm_k,cena_k,summ_k"},
        {3, false, false, true, false, "n_Гр Оборотка по материалам v1.xlt",
         "imxr_str AS imxr,immol_str AS immol,vidb,kodmat,immat,kolm_on,summ_on,kolm_d,summ_d,"
         "kolm_k,summ_k,kolm_ok,summ_ok,F"},
        {3, false, true, false, true, "n_Гр Оборотка по материалам v3.xlt",
         "imxr,immol,0 AS vidb,kodmat,immat,kolm_on,cena_on,summ_on,kolm_d,cena_d,summ_d,kolm_k,"
         "cena_k,summ_k,kolm_ok,cena_ok,summ_ok,F"},
        {4, true, false, true, false, "n_Гр Оборотка по материалам v2.xlt",
         "'' AS imxr,immol_str AS immol,vidb,kodmat,immat,kolm_o1,summ_o1,kolm_on,summ_on,kolm_d,"
         "summ_d,kolm_k,summ_k,kolm_ok,summ_ok,F"},
        {5, true, true, true, true, "n_Шахматная ведомость по материалам.xlt",
         "kodmat,immat,F_001_k,F_001_s,F_002_k,F_002_s,Total_k,Total_s,formatline"},
        {6, false, false, true, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        const PrintSwitches sw{c.ost, c.cena, c.vidb, c.allstr};
        EXPECT_EQ(inventoryPrintTemplate(c.view, sw), QString::fromUtf8(c.file));
        QStringList cols = inventoryPrintColumns(c.view, sw, chess);
        if (!cols.isEmpty() && cols.back().startsWith(u"CASE")) {
            cols.back() = QStringLiteral("F");
        }
        EXPECT_EQ(cols.join(u','), QString::fromUtf8(c.columns));
    }
}

class InventoryPrint : public test::MaterialDatabase {
protected:
    void SetUp() override {
        test::MaterialDatabase::SetUp();
        for (const char* key : {"txt_backcolor_p", "txt_backcolor_a"}) {
            session->oadm.InsertParameter(QString::fromLatin1(key), QStringLiteral("16777215"));
        }
        for (const char* key : {"txt_forecolor_p", "txt_forecolor_a"}) {
            session->oadm.InsertParameter(QString::fromLatin1(key), QStringLiteral("0"));
        }
        // Paper with a balance and an issue at Иванов, paint received by Петров at Склад А,
        // glue at Склад Б with nothing but its balance.
        const auto a = place(1, "01", "Склад А");
        person(a, "001", "Иванов");
        person(a, "002", "Петров");
        const auto b = place(1, "02", "Склад Б");
        person(b, "003", "Сидоров");
        item({.kod = "105340000001", .sch = "105 34", .immat = "Бумага"});
        item({.kod = "105360000002", .sch = "105 36", .immat = "Краска"});
        item({.kod = "105340000003", .sch = "105 34", .immat = "Клей"});
        balance({.kodmat = "105340000001", .sch = "105 34 000", .kolm = 10, .summ = 100});
        balance({.kodmat = "105340000003",
                 .sch = "105 34 000",
                 .kolm = 2,
                 .summ = 8,
                 .kodxr = "02",
                 .kodmol = "003"});
        line(operation(QDate(2024, 2, 20), "401 20 272", "105 34 000", 30),
             {.oper = "30", .kodmat = "105340000001", .kolm = 3, .summ = 30});
        line(operation(QDate(2024, 2, 15), "105 36 000", "302 34 730", 100),
             {.oper = "20", .kodmat = "105360000002", .kolm = 4, .summ = 100, .kodmol = "002"});
        QDir().mkpath(prog.file("templates"));
        QDir().mkpath(prog.file("Выходные формы"));
        for (const QString& f :
             QDir(QStringLiteral(TEMPLATES_DIR)).entryList({QStringLiteral("n_*")}, QDir::Files)) {
            QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + f, prog.file("templates/" + f));
        }
        desktop::clearShown();
    }
    std::unique_ptr<InventoriesWindow> window(int view) {
        auto w =
            std::make_unique<InventoriesWindow>(*session, nullptr, lock, nullptr, nullptr, nullptr);
        w->cboVar->setCurrentIndex(view - 1);
        w->Cls_daterange1->set_date1(QDate(2024, 2, 1));
        w->Cls_daterange1->set_date2(QDate(2024, 2, 29));
        w->Cls_vidb1->set_vidb(QStringLiteral("1"));
        EXPECT_TRUE(w->select());
        return w;
    }
    // The printed sheet's rows from `first`, cells joined by "|", to the first empty row.
    static QStringList rows(const QString& file, int first, int columns) {
        QString error;
        auto wb = xlsx::Workbook::open(file, &error);
        EXPECT_TRUE(wb) << error.toStdString();
        QStringList out;
        if (!wb) {
            return out;
        }
        const xlsx::Sheet s = wb->sheet(1);
        for (int r = first;; ++r) {
            QStringList cells;
            bool any = false;
            for (int c = 1; c <= columns; ++c) {
                cells << s.text(r, c);
                any = any || !cells.back().isEmpty();
            }
            if (!any) {
                break;
            }
            out << cells.join(u'|');
        }
        return out;
    }
    shell::Blokirovka lock;
    test::ScriptedAnswers answers;
};

TEST_F(InventoryPrint, TheHeadingTexts) {
    shell::CExportTableToExcel engine(*db, QStringLiteral("none"), QDate(2024, 3, 1));
    PrintHeading h;
    h.from = QDate(2024, 1, 1);
    h.to = QDate(2024, 1, 31);
    h.year = 2024;
    h.organfull = QStringLiteral("  Школа № 1  ");
    h.kindCode = QStringLiteral("2");
    h.kindSign = QStringLiteral("ФБ ");
    h.kindName = QStringLiteral("Федеральный бюджет");
    auto t = inventoryPrintTexts(h, engine);
    EXPECT_EQ(t[0], u" всем материальным счетам");
    EXPECT_EQ(t[1], u"на 1-е февраля 2024 г.");
    EXPECT_EQ(t[2], u"Школа № 1");
    EXPECT_EQ(t[3], u"2  (ФБ)  Федеральный бюджет");
    EXPECT_EQ(t[4], u"Все склады.");
    EXPECT_EQ(t[5], u"Все коды МОЛ.");
    EXPECT_EQ(t[6], u"01.01.2024");
    EXPECT_EQ(t[7], u"  за  январь");
    EXPECT_EQ(t[8], u"01.02.2024");
    EXPECT_EQ(t[9], u"01.01.2024");
    h.account = QStringLiteral("105 36 000");
    h.kind = QStringLiteral("2");
    h.to = QDate(2024, 1, 15);
    h.place = QStringLiteral("Склад А");
    t = inventoryPrintTexts(h, engine);
    EXPECT_EQ(t[0], u"счету  2 105 36 000");
    EXPECT_EQ(t[4], u"Склад А");
    EXPECT_EQ(t[7], u"с 01.01.2024 по 15.01.2024");
    h.kind.clear();
    // A whole month of another year is a period like any other.
    h.from = QDate(2023, 12, 1);
    h.to = QDate(2023, 12, 31);
    t = inventoryPrintTexts(h, engine);
    EXPECT_EQ(t[0], u"счету  105 36 000");
    EXPECT_EQ(t[7], u"с 01.12.2023 по 31.12.2023");
}

TEST_F(InventoryPrint, TheSimpleViewPrintsWhatTheGridShows) {
    auto w = window(1);
    auto& state = w->grid->state();
    // Sorted by name descending is not offered; by name it is: Бумага, Клей, Краска.
    state.OrderTable = QStringLiteral("gr,immat");
    state.model().arrange(state.OrderTable, {});
    QString file = w->print();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(file.contains(u"Выходные формы"));
    test::keepForReview(file, QStringLiteral("materials/inventory_print_view1.xlsx"));
    // No grand total; zero figures empty.
    EXPECT_EQ(rows(file, 8, 11).join(u'\n'),
              u"105340000001|Бумага||10|100|||3|30|7|70\n"
              u"105340000003|Клей||2|8|||||2|8\n"
              u"105360000002|Краска||||4|100|||4|100");
    // A filter of the grid: only its rows.
    state.filter_outer =
        grids::GridCondition::equal(QStringLiteral("kodmat"), QStringLiteral("105360000002"));
    w->grid->set_filter();
    file = w->print();
    EXPECT_EQ(rows(file, 8, 11).join(u'\n'), u"105360000002|Краска||||4|100|||4|100");
}

// The toolbar chooses another organisation and working date while the window stays open and
// its grid still holds the computation's rows: the print is headed by the organisation and
// period they were computed for, not by the boxes the date change moved.
TEST_F(InventoryPrint, IsHeadedByTheOrganisationAndPeriodItWasComputedFor) {
    ASSERT_TRUE(session->oorg.FillValues());
    auto w = window(1);
    session->pub.m_kodorg = 2;
    ASSERT_TRUE(session->oorg.FillValues());
    session->odate.SetCurDate(QDate(2024, 5, 15));
    w->orgrefresh();
    ASSERT_EQ(w->Cls_daterange1->get_date1(), QDate(2024, 5, 1));
    const QString file = w->print();
    ASSERT_FALSE(file.isEmpty());
    QString error;
    const auto wb = xlsx::Workbook::open(file, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const xlsx::Sheet s = wb->sheet(1);
    EXPECT_FALSE(s.cellsContaining(QStringLiteral("Организация 1")).empty());
    EXPECT_FALSE(s.cellsContaining(QStringLiteral("01.02.2024")).empty());
    EXPECT_TRUE(s.cellsContaining(QStringLiteral("Организация 2")).empty());
    EXPECT_TRUE(s.cellsContaining(QStringLiteral("01.05.2024")).empty());
    EXPECT_TRUE(s.cellsContaining(QStringLiteral("май")).empty());
}

// A sort by a header shows every row again; the print then takes every row, not those of the
// filter by value set before the sort.
TEST_F(InventoryPrint, AfterAFilterAndASortThePrintTakesTheRowsShown) {
    auto w = window(1);
    w->resize(1200, 700);
    w->show();
    QApplication::processEvents();
    auto& state = w->grid->state();
    auto field = [&](int c) {
        const grids::GridColumn* d = state.described(c);
        return d ? d->field : QString();
    };
    int code = -1;
    int sortBy = -1;
    for (int c = 2; c <= state.columnCount(); ++c) {
        if (field(c) == u"kodmat") {
            code = c;
        } else if (sortBy < 0 && !state.described(c)->order.isEmpty()) {
            sortBy = c;
        }
    }
    ASSERT_GT(code, 0);
    ASSERT_GT(sortBy, 0);
    // The item codes of the item rows the grid shows, in its order.
    auto shown = [&] {
        QStringList out;
        for (int r = 0; r < state.model().rowCount(); ++r) {
            if (state.model().value(r, "gr").integer() == 1) {
                out << state.model().value(r, "kodmat").text().trimmed();
            }
        }
        return out.join(u',');
    };
    auto printed = [&] {
        const QString file = w->print();
        EXPECT_FALSE(file.isEmpty());
        QStringList out;
        for (const QString& row : rows(file, 8, 11)) {
            out << row.section(u'|', 0, 0);
        }
        return out.join(u',');
    };
    for (int r = 0; r < state.model().rowCount(); ++r) {
        if (state.model().value(r, "kodmat").text().trimmed() == u"105360000002") {
            state.setCurrentRow(r);
            w->grid->setCurrentIndex(w->grid->gridModel().index(r, code - 1));
        }
    }
    w->func_filtr_on_value();
    ASSERT_EQ(shown(), u"105360000002");
    EXPECT_EQ(printed().toStdString(), shown().toStdString());
    ASSERT_TRUE(w->grid->set_order(grids::columnName(sortBy)));
    EXPECT_EQ(state.model().rowCount(), 4);  // the three items and the grand total
    EXPECT_EQ(printed().toStdString(), shown().toStdString());
}

TEST_F(InventoryPrint, ByPersonHasNoPlaceColumnAndTheChessboardItsPairs) {
    auto w = window(4);
    const QString byPerson = w->print();
    ASSERT_FALSE(byPerson.isEmpty());
    EXPECT_TRUE(byPerson.startsWith(QDir::tempPath()));  // a temporary copy, nothing saved
    EXPECT_TRUE(QDir(prog.file("Выходные формы")).isEmpty());
    const QStringList lines = rows(byPerson, 8, 4);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.front().startsWith(u"Иванов|1|105340000001|Бумага"))
        << lines.front().toStdString();
    {
        QString error;
        auto wb = xlsx::Workbook::open(byPerson, &error);
        ASSERT_TRUE(wb);
        EXPECT_EQ(wb->sheet(1).text(6, 1), u"МОЛ");
    }

    w->cboVar->setCurrentIndex(4);
    w->Cls_text_xr1->set_kod(QString());
    ASSERT_TRUE(w->select());
    ASSERT_EQ(w->form().arr_for_shahmatka().size(), 4u);  // three pairs and the total
    const QString board = w->print();
    ASSERT_FALSE(board.isEmpty());
    test::keepForReview(byPerson, QStringLiteral("materials/inventory_print_view4.xlsx"));
    test::keepForReview(board, QStringLiteral("materials/inventory_print_view5.xlsx"));
    QString error;
    auto wb = xlsx::Workbook::open(board, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const xlsx::Sheet s = wb->sheet(1);
    QStringList heads;
    for (int c = 3; c <= 10; ++c) {
        heads << s.text(6, c) + u'/' + s.text(7, c) + u'/' + s.text(8, c);
    }
    EXPECT_EQ(heads.join(u' '),
              u"Склад А/Иванов/Кол-во //Сумма Склад А/Петров/Кол-во //Сумма Склад Б/Сидоров/Кол-во "
              u"//Сумма Итого//Кол-во //Сумма");
    // Nothing of the template's spare pairs after the total.
    for (int c = 11; c <= 50; ++c) {
        EXPECT_TRUE(s.text(8, c).isEmpty()) << c;
    }
    // LibreOffice reads both.
    const QString office = prog.file("office");
    QDir().mkpath(office);
    for (const QString& f : {byPerson, board}) {
        const auto lo = test::convertWithOffice(f, "csv:Text - txt - csv (StarCalc):44,34,76",
                                                office, prog.file("profile"));
        if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << "LibreOffice did not read the print: " << lo.text.toStdString();
        }
        ASSERT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        const QString csv = QString::fromUtf8(
            test::readFile(QDir(office).filePath(QFileInfo(f).completeBaseName() + ".csv")));
        EXPECT_TRUE(csv.contains(u"Бумага")) << csv.toStdString();
        QFile::remove(f);
    }
}

// A chessboard whose template lost the cell its places head is told, and nothing is shown: the
// statement came out with the template's spare columns and no place over its figures.
TEST_F(InventoryPrint, AChessboardWithoutItsFirstColumnsCellIsTold) {
    const QString path = prog.file("templates/n_Шахматная ведомость по материалам.xlsx");
    {
        QString error;
        auto wb = xlsx::Workbook::open(path, &error);
        ASSERT_TRUE(wb) << error.toStdString();
        wb->setDefinedName({QStringLiteral("first_col"), QStringLiteral("#REF!")});
        ASSERT_TRUE(wb->save(path, &error)) << error.toStdString();
    }
    auto w = window(5);
    answers.expect(
        QString::fromUtf8("В шаблоне  \"n_Шахматная ведомость по материалам.xlsx\"  нет того, что "
                          "заполняет форма: имя \"first_col\"."));
    EXPECT_TRUE(w->print().isEmpty());
    EXPECT_TRUE(desktop::shown().empty());
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::materials::inventories
