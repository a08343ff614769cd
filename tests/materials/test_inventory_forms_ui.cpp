// The print forms from the statement's window: the gate of the grid's menu entry, the refusals
// while the budget-kind column is hidden, and each form's workbook from a small statement,
// read back by this program and by LibreOffice.

#include "material_fixture.h"
#include "materials/inventories/form_card_simpleobor_new_ui.h"
#include "materials/inventories/inventory_forms.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"
#include "support/testsupport.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace vorn::materials::inventories {
namespace {

void shoot(QWidget& w, const QString& name) {
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        QTest::qWaitForWindowExposed(&w);
        QApplication::processEvents();
        w.grab().save(QString::fromLocal8Bit(to) + "/" + name + ".png");
    }
}

// A printed workbook kept beside the shots, to be looked at.
void keep(const QString& file) {
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        QFile::copy(file, QString::fromLocal8Bit(to) + "/" + QFileInfo(file).fileName());
    }
}

class InventoryFormsWindow : public test::MaterialDatabase {
protected:
    void SetUp() override {
        test::MaterialDatabase::SetUp();
        for (const char* key : {"txt_backcolor_p", "txt_backcolor_a"}) {
            session->oadm.InsertParameter(QString::fromLatin1(key), QStringLiteral("16777215"));
        }
        for (const char* key : {"txt_forecolor_p", "txt_forecolor_a"}) {
            session->oadm.InsertParameter(QString::fromLatin1(key), QStringLiteral("0"));
        }
        // Paper held by Иванов, paint by Петров at Склад А, glue by Сидоров at Склад Б.
        const auto a = place(1, "01", "Склад А");
        person(a, "001", "Иванов");
        person(a, "002", "Петров");
        const auto b = place(1, "02", "Склад Б");
        person(b, "003", "Сидоров");
        ASSERT_TRUE(db->exec(u"UPDATE mol SET dolgnost = 'Кладовщик' WHERE kodmol = '001'"));
        ASSERT_TRUE(
            db->insert(u"edizm", {{"kod", QStringLiteral("796")}, {"im", QStringLiteral("шт")}}));
        item({.kod = "105340000001", .sch = "105 34", .immat = "Бумага"});
        item({.kod = "105360000002", .sch = "105 36", .immat = "Краска"});
        item({.kod = "105340000003", .sch = "105 34", .immat = "Клей"});
        ASSERT_TRUE(db->exec(u"UPDATE materspr SET edizm = 'шт'"));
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
        // The ledger: the balances of the year's first day and the two pairs in a journal.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO ostatb (c_org, data, sch, vidb, sumd, sumk) VALUES "
                     u"(1, '2024-01-01', '105 34 000', '1', 108, 0)"));
        for (const auto& [d, k] :
             {std::pair{"401 20 272", "105 34 000"}, std::pair{"105 36 000", "302 34 730"}}) {
            ASSERT_TRUE(test::ensurePair(*db, 2024, QString::fromUtf8(d), QString::fromUtf8(k)));
        }
        ASSERT_TRUE(db->exec(u"UPDATE korschb SET zur = '4' WHERE fl_year = 2024"));
        // The administrator code the organisation gives its labels.
        ASSERT_TRUE(db->exec(u"UPDATE operab SET statadm = ?",
                             {session->oorg.Get_statadm(1, QStringLiteral("1"))}));
        ASSERT_TRUE(db->exec(u"UPDATE ostatb SET statadm = ?",
                             {session->oorg.Get_statadm(1, QStringLiteral("1"))}));
        QDir().mkpath(prog.file("templates"));
        QDir().mkpath(prog.file("Выходные формы"));
        for (const InventoryForm& f : inventoryForms()) {
            const QString packed = QFileInfo(f.templ).completeBaseName() + QStringLiteral(".xlsx");
            QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + packed,
                        prog.file("templates/" + packed));
        }
        ASSERT_TRUE(session->oorg.FillValues());
        desktop::clearShown();
    }
    std::unique_ptr<InventoriesWindow> window(int view, bool compute = true) {
        auto w =
            std::make_unique<InventoriesWindow>(*session, nullptr, lock, nullptr, nullptr, nullptr);
        w->cboVar->setCurrentIndex(view - 1);
        w->Cls_daterange1->set_date1(QDate(2024, 2, 1));
        w->Cls_daterange1->set_date2(QDate(2024, 2, 29));
        w->Cls_vidb1->set_vidb(QStringLiteral("1"));
        if (compute) {
            EXPECT_TRUE(w->select());
        }
        return w;
    }
    static std::unique_ptr<xlsx::Workbook> open(const QString& file) {
        QString error;
        auto wb = xlsx::Workbook::open(file, &error);
        EXPECT_TRUE(wb) << file.toStdString() << ": " << error.toStdString();
        return wb;
    }
    // The texts of a sheet's rows from `first`, cells joined by "|", to the first empty row;
    // with `gaps`, empty rows (a header of zeros) are passed over up to the first two together.
    static QStringList rows(const xlsx::Sheet& s, int first, int columns, bool gaps = false) {
        QStringList out;
        int empty = 0;
        for (int r = first;; ++r) {
            QStringList cells;
            bool any = false;
            for (int c = 1; c <= columns; ++c) {
                cells << s.text(r, c);
                any = any || !cells.back().isEmpty();
            }
            if (!any) {
                if (gaps && ++empty < 2) {
                    continue;
                }
                break;
            }
            empty = 0;
            out << cells.join(u'|');
        }
        return out;
    }
    // The first sheet of a workbook as LibreOffice reads it, as CSV; empty with `why` set when
    // LibreOffice gave no verdict.
    QString officeCsv(const QString& file, QString& why) {
        const QString office = prog.file("office");
        QDir().mkpath(office);
        const auto lo = test::convertWithOffice(file, "csv:Text - txt - csv (StarCalc):44,34,76",
                                                office, prog.file("profile"));
        if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
            why = lo.text.isEmpty() ? QStringLiteral("no verdict") : lo.text;
            return {};
        }
        EXPECT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        return QString::fromUtf8(
            test::readFile(QDir(office).filePath(QFileInfo(file).completeBaseName() + ".csv")));
    }
    shell::Blokirovka lock;
    test::ScriptedAnswers answers;
};

TEST_F(InventoryFormsWindow, TheMenuEntryBeforeAComputationAndOutsideView3) {
    auto none = window(3, false);
    none->show_print_forms();
    EXPECT_TRUE(answers.shown().empty());
    EXPECT_FALSE(none->printForm(QStringLiteral("2")).handled);
    auto simple = window(1);
    answers.expect(QString::fromUtf8(kFormsViewMessage));
    simple->show_print_forms();
    ASSERT_EQ(answers.shown().size(), 1u);
}

// The list opens on the inventory sheet; Esc prints nothing, a row chosen prints its form.
TEST_F(InventoryFormsWindow, TheListOfFormsAndItsChoice) {
    auto w = window(3);
    w->show();
    QStringList offered;
    QString current;
    auto answer = [&](const char* code) {
        QTimer::singleShot(0, [&, code] {
            auto* d = qobject_cast<grids::SelectAnyArrDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            QAbstractItemModel* m = d->lstSelectAny->model();
            offered.clear();
            int row = -1;
            for (int r = 0; r < m->rowCount(); ++r) {
                offered << m->index(r, 0).data().toString().trimmed();
                if (offered.back() == QString::fromLatin1(code)) {
                    row = r;
                }
            }
            current = m->index(d->lstSelectAny->currentIndex().row(), 1).data().toString();
            shoot(*d, QStringLiteral("inventory_forms_list"));
            if (row < 0) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(d, &esc);
                return;
            }
            d->lstSelectAny->setCurrentIndex(m->index(row, 1));
            d->cmdOk->click();
        });
        w->show_print_forms();
    };
    const QDir out(prog.file("Выходные формы"));
    answer("");
    EXPECT_EQ(offered.join(u','), u"11,1,2,8,3,4,12,5,6,7,9,10");
    EXPECT_EQ(current.trimmed(), u"Инвентарная ведомость по ОС (вариант ПАРУС-а)");
    EXPECT_TRUE(out.entryList(QDir::Files).isEmpty());
    answer("8");
    EXPECT_EQ(out.entryList(QDir::Files).size(), 1);
}

TEST_F(InventoryFormsWindow, TheInventorySheetGivesAPagePerPersonInNameOrder) {
    auto w = window(3);
    const FormsOutcome out = w->printForm(QStringLiteral("1"));
    ASSERT_TRUE(out.ok) << db->lastError().message.toStdString() << " / "
                        << db->lastError().statement.toStdString();
    EXPECT_EQ(out.sheets, 3);
    keep(out.file);
    auto wb = open(out.file);
    ASSERT_TRUE(wb);
    ASSERT_EQ(wb->sheetCount(), 3);
    QStringList persons;
    for (int i = 1; i <= 3; ++i) {
        const xlsx::Sheet s = wb->sheet(i);
        persons << s.text(6, 1).section(u':', 1).trimmed();
        EXPECT_EQ(s.text(7, 1).trimmed(), u"Счет:");  // several persons: no slot 24
    }
    EXPECT_EQ(persons.join(u','), u"Иванов,Петров,Сидоров");
    // Иванов's page: the kind, the label with its place, the paper, the label's total, the
    // grand total, each total the sum of its items.
    const QStringList first = rows(wb->sheet(1), 10, 10);
    ASSERT_EQ(first.size(), 5) << first.join(u'\n').toStdString();
    EXPECT_TRUE(first[0].startsWith(u"1|")) << first[0].toStdString();
    EXPECT_TRUE(first[1].contains(u"Склад А")) << first[1].toStdString();
    EXPECT_TRUE(first[2].startsWith(u"|Бумага|105340000001||шт|10|7|70|7|70"))
        << first[2].toStdString();
    EXPECT_TRUE(first[3].startsWith(u"|Итого по счету")) << first[3].toStdString();
    EXPECT_TRUE(first[3].endsWith(u"70||70")) << first[3].toStdString();
    EXPECT_EQ(first[4], u"|ВСЕГО:||||||70||70");
}

TEST_F(InventoryFormsWindow, TheInventoryListsAndTheDiscrepancies) {
    auto w = window(3);
    const FormsOutcome two = w->printForm(QStringLiteral("2"));
    ASSERT_TRUE(two.ok);
    keep(two.file);
    auto wb = open(two.file);
    ASSERT_TRUE(wb);
    const xlsx::Sheet s = wb->sheet(1);
    const QStringList items = rows(s, 11, 7);
    ASSERT_EQ(items.size(), 4) << items.join(u'\n').toStdString();  // three items and the total
    EXPECT_EQ(items[0], u"1|Бумага||шт|10|7|70");
    EXPECT_EQ(items[1], u"2|Клей||шт|4|2|8");
    EXPECT_EQ(items[2], u"3|Краска||шт|25|4|100");
    EXPECT_TRUE(items[3].startsWith(u"Итого")) << items[3].toStdString();

    const FormsOutcome eight = w->printForm(QStringLiteral("8"));
    ASSERT_TRUE(eight.ok);
    auto wb8 = open(eight.file);
    ASSERT_TRUE(wb8);
    EXPECT_EQ(rows(wb8->sheet(1), 11, 9).value(0), u"1|Бумага105340000001||шт|10|7|70|7|70");

    const FormsOutcome five = w->printForm(QStringLiteral("5"));
    ASSERT_TRUE(five.ok);
    auto wb5 = open(five.file);
    ASSERT_TRUE(wb5);
    const QStringList lines = rows(wb5->sheet(1), 8, 6);
    ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0], u"1|Бумага|105340000001|шт|105 34|10");

    // LibreOffice reads the list and its totals are the sums of its tables.
    QString why;
    const QString csv = officeCsv(two.file, why);
    if (!why.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the print: " << why.toStdString();
    }
    EXPECT_TRUE(csv.contains(u"Итого,,,,,13.00,178.00")) << csv.toStdString();
    EXPECT_TRUE(csv.contains(u"Число порядковых номеров: Три")) << csv.toStdString();
}

// The turnover statement lists every item of the statement whatever the grid's filter, by
// name, and numbers its total line last; LibreOffice reads its totals as the sums of the rows.
TEST_F(InventoryFormsWindow, TheTurnoverStatementIgnoresTheGridsFilter) {
    auto w = window(3);
    auto& state = w->grid->state();
    state.filter_outer =
        grids::GridCondition::equal(QStringLiteral("kodmat"), QStringLiteral("105360000002"));
    w->grid->set_filter();
    w->Cls_text_sch1->set_value(QStringLiteral("105 34 000"));
    const FormsOutcome out = w->printForm(QStringLiteral("11"));
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    keep(out.file);
    auto wb = open(out.file);
    ASSERT_TRUE(wb);
    const xlsx::Sheet s = wb->sheet(1);
    const QStringList lines = rows(s, 11, 12);
    EXPECT_EQ(lines.join(u'\n'),
              u"1||Бумага|шт|10|100|||3|30|7|70\n"
              u"2||Клей|шт|2|8|||||2|8\n"
              u"3||Краска|шт|||4|100|||4|100\n"
              u"4||ИТОГО:||12|108|4|100|3|30|13|178")
        << lines.join(u'\n').toStdString();
    EXPECT_EQ(s.text(2, 1), u"за февраль 2024 г.");
    EXPECT_EQ(s.text(7, 1), u"Счет: 1 105 34 000");
    EXPECT_EQ(s.text(7, 10), u"Оборот за февраль");
    EXPECT_TRUE(s.text(9, 5).startsWith(u"Остаток на 1 ")) << s.text(9, 5).toStdString();
    EXPECT_TRUE(s.text(9, 5).endsWith(u" 2024 г. (дебет)")) << s.text(9, 5).toStdString();
    EXPECT_EQ(s.text(9, 7), u"Оборот (дебет)");
    EXPECT_EQ(s.text(9, 9), u"Оборот (кредит)");
    EXPECT_TRUE(s.text(9, 11).endsWith(u" 2024 г. (дебет)")) << s.text(9, 11).toStdString();
    EXPECT_NE(s.text(9, 5), s.text(9, 11));

    QString why;
    const QString csv = officeCsv(out.file, why);
    if (!why.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the print: " << why.toStdString();
    }
    // The sums of the three item rows, column by column.
    EXPECT_TRUE(csv.contains(u"4,,ИТОГО:,,12.000,108.00,4.000,100.00,3.000,30.00,13.000,178.00"))
        << csv.toStdString();
}

// The receipts and write-offs by documents: lines of the period's documents but internal
// moves, two items of one name under one number, each table with its totals; LibreOffice reads
// the grand totals as the sums of the lines.
TEST_F(InventoryFormsWindow, TheReceiptsAndWriteOffsByDocuments) {
    ASSERT_TRUE(db->exec(u"UPDATE viddokb SET imdok = 'Накладная' WHERE kod = '43'"));
    item({.kod = "105340000004", .sch = "105 34", .immat = "Краска"});
    line(operation(QDate(2024, 2, 10), "105 34 000", "302 34 730", 5),
         {.oper = "20", .kodmat = "105340000004", .kolm = 1, .summ = 5});
    line(operation(QDate(2024, 2, 12), "105 34 000", "105 34 000", 7, QStringLiteral("90")),
         {.oper = "20", .kodmat = "105340000001", .kolm = 1, .summ = 7});
    auto w = window(3);
    const FormsOutcome out = w->printForm(QStringLiteral("3"));
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    keep(out.file);
    auto wb = open(out.file);
    ASSERT_TRUE(wb);
    const xlsx::Sheet s = wb->sheet(1);
    EXPECT_EQ(s.text(2, 1), u"за период с 01.02.2024 г. по 29.02.2024 г.");
    int issued = 0;
    for (int r = 8; r < 40 && !issued; ++r) {
        issued = s.text(r, 1) == u"Списано" ? r : 0;
    }
    ASSERT_GT(issued, 0);
    EXPECT_EQ(rows(s, 7, 6).join(u'\n'),
              u"1|Краска|1|5|5|Накладная № 1 от 10.02.2024 г.\n"
              u"||4|25|100|Накладная № 1 от 15.02.2024 г.\n"
              u"|Итого:|5||105|\n"
              u"|ВСЕГО:|||105|")
        << rows(s, 7, 6).join(u'\n').toStdString();
    EXPECT_EQ(rows(s, issued + 2, 6).join(u'\n'),
              u"1|Бумага|3|10|30|Накладная № 1 от 20.02.2024 г.\n"
              u"|Итого:|3||30|\n"
              u"|ВСЕГО:|||30|")
        << rows(s, issued + 2, 6).join(u'\n').toStdString();

    QString why;
    const QString csv = officeCsv(out.file, why);
    if (!why.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the print: " << why.toStdString();
    }
    EXPECT_TRUE(csv.contains(u",ВСЕГО:,,,105.00,")) << csv.toStdString();
    EXPECT_TRUE(csv.contains(u",ВСЕГО:,,,30.00,")) << csv.toStdString();
}

TEST_F(InventoryFormsWindow, TheReconciliationsSetTheStatementAgainstTheLedger) {
    auto w = window(3);
    const FormsOutcome nine = w->printForm(QStringLiteral("9"));
    ASSERT_TRUE(nine.ok) << nine.message.toStdString();
    keep(nine.file);
    auto wb = open(nine.file);
    ASSERT_TRUE(wb);
    const QStringList lines = rows(wb->sheet(1), 9, 10, true);
    // The account 105 34: the statement's balance of the balance date, issues and closing
    // beside the ledger's.
    EXPECT_TRUE(lines.contains(u"|105 34 000|108|108|||30|30|78|78"))
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"|105 36 000|||100|100|||100|100"))
        << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.value(lines.size() - 1), u"|ВСЕГО:|108|108|100|100|30|30|178|178");

    const FormsOutcome ten = w->printForm(QStringLiteral("10"));
    ASSERT_TRUE(ten.ok) << ten.message.toStdString();
    EXPECT_EQ(ten.sheets, 1);
    auto wb10 = open(ten.file);
    ASSERT_TRUE(wb10);
    ASSERT_EQ(wb10->sheetCount(), 1);
    EXPECT_EQ(wb10->sheet(1).name(), u"Сверка по ВБ 1");
    const QStringList items = rows(wb10->sheet(1), 9, 6, true);
    const QString label = QStringLiteral("000.                 .1.");
    EXPECT_EQ(items.join(u'\n'),
              QStringList({"1|||||", "|105 34 000|||78|78", "|" + label + "105 34||||",
                           "|Бумага|105340000001|7|70|", "|Клей|105340000003|2|8|",
                           "|Итого по счету\n" + label + "105 34|||78|78", "|105 36 000|||100|100",
                           "|" + label + "105 36||||", "|Краска|105360000002|4|100|",
                           "|Итого по счету\n" + label + "105 36|||100|100", "|ВСЕГО:|||178|178"})
                  .join(u'\n'));
}

// With a place and a person chosen the list names the person's post and the place's codes in
// its account line; without them the codes are zeros.
TEST_F(InventoryFormsWindow, TheListsAccountLineAndPost) {
    auto w = window(3, false);
    w->Cls_text_xr1->set_kod(QStringLiteral("01"));
    w->Cls_text_mol1->save_xr = QStringLiteral("01");
    w->Cls_text_mol1->set_kod(QStringLiteral("001"));
    ASSERT_TRUE(w->select());
    const FormsOutcome out = w->printForm(QStringLiteral("2"));
    ASSERT_TRUE(out.ok);
    auto wb = open(out.file);
    ASSERT_TRUE(wb);
    const xlsx::Sheet s = wb->sheet(1);
    EXPECT_EQ(s.text(6, 1), u"Материально ответственное лицо: Кладовщик Иванов");
    EXPECT_EQ(s.text(5, 1), u"Место хранения: Склад А");
    EXPECT_EQ(rows(s, 11, 7).join(u'/'), u"1|Бумага||шт|10|7|70");  // Иванов's paper alone
    EXPECT_TRUE(s.text(7, 5).startsWith(u"КБК: 000")) << s.text(7, 5).toStdString();
}

// The reconciliation with the items gives a sheet per kind of the statement's rows, each named
// by its kind; while the kind column is hidden, one sheet of all rows under the chosen kind.
TEST_F(InventoryFormsWindow, TheItemsReconciliationBySheetsOfKinds) {
    balance({.kodmat = "105340000003", .sch = "105 34 000", .kolm = 1, .summ = 5, .vidb = "2"});
    {
        auto w = window(3, false);
        w->Cls_vidb1->set_vidb(QStringLiteral("*"));
        ASSERT_TRUE(w->select());
        const FormsOutcome out = w->printForm(QStringLiteral("10"));
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(out.sheets, 2);
        auto wb = open(out.file);
        ASSERT_TRUE(wb);
        ASSERT_EQ(wb->sheetCount(), 2);
        EXPECT_EQ(wb->sheet(1).name(), u"Сверка по ВБ 1");
        EXPECT_EQ(wb->sheet(2).name(), u"Сверка по ВБ 2");
        EXPECT_EQ(rows(wb->sheet(2), 9, 6, true).value(0), u"2|||||");
    }
    session->oadm.SelectParameterLocSet(QStringLiteral("ob_var5_vidb"), 0, 0, QStringLiteral("1"));
    session->oadm.UpdateParameterLocSet(QStringLiteral("ob_var5_vidb"), QStringLiteral("0"));
    auto w = window(3);
    const FormsOutcome out = w->printForm(QStringLiteral("10"));
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.sheets, 1);
    auto wb = open(out.file);
    ASSERT_TRUE(wb);
    ASSERT_EQ(wb->sheetCount(), 1);
    EXPECT_EQ(wb->sheet(1).name(), u"Сверка по ВБ 1");
}

// Every workbook carries the organisation's full name in slot 1.
TEST_F(InventoryFormsWindow, EveryWorkbookNamesTheOrganisation) {
    auto w = window(3);
    for (const char* code : {"1", "2", "8", "5", "9", "10", "11", "3"}) {
        const FormsOutcome out = w->printForm(QString::fromLatin1(code));
        ASSERT_TRUE(out.ok && !out.file.isEmpty()) << code;
        auto wb = open(out.file);
        ASSERT_TRUE(wb) << code;
        bool named = false;
        for (int r = 1; r <= 6 && !named; ++r) {
            named = wb->sheet(1).text(r, 1).contains(u"Организация 1");
        }
        EXPECT_TRUE(named) << code;
    }
}

// With the budget-kind column hidden and all kinds chosen, the forms that need one kind refuse
// and the others print.
TEST_F(InventoryFormsWindow, AHiddenKindColumnRefusesTheFormsThatNeedOne) {
    session->oadm.SelectParameterLocSet(QStringLiteral("ob_var5_vidb"), 0, 0, QStringLiteral("1"));
    session->oadm.UpdateParameterLocSet(QStringLiteral("ob_var5_vidb"), QStringLiteral("0"));
    auto w = window(3, false);
    w->Cls_vidb1->set_vidb(QStringLiteral("*"));
    ASSERT_TRUE(w->select());
    for (const char* code : {"1", "9", "10"}) {
        answers.expect(QString::fromUtf8(kFormsKindMessage));
        const FormsOutcome out = w->printForm(QString::fromLatin1(code));
        EXPECT_EQ(out.message, QString::fromUtf8(kFormsKindMessage)) << code;
        EXPECT_TRUE(out.file.isEmpty()) << code;
    }
    for (const char* code : {"2", "8", "5"}) {
        const FormsOutcome out = w->printForm(QString::fromLatin1(code));
        EXPECT_TRUE(out.ok && !out.file.isEmpty()) << code;
    }
}

}  // namespace
}  // namespace vorn::materials::inventories
