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
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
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

// The whole screen, the window with the dialog over it, beside the shots.
void shootScreen(const QString& name) {
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        QApplication::processEvents();
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            screen->grabWindow(0).save(QString::fromLocal8Bit(to) + "/" + name + ".png");
        }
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

// The forms are headed and signed by the organisation at work: after another is chosen on the
// toolbar, the statement of the former one prints no form until it is computed anew.
TEST_F(InventoryFormsWindow, AStatementOfAnotherOrganisationPrintsNoForm) {
    auto w = window(3);
    ASSERT_TRUE(
        db->exec(u"INSERT OR REPLACE INTO konfigb (c_tab, organfull) VALUES (2, 'Другая')"));
    session->pub.m_kodorg = 2;
    ASSERT_TRUE(session->oorg.FillValues());
    answers.expect("Ведомость построена по другой организации: постройте ее заново.");
    EXPECT_FALSE(w->printForm(QStringLiteral("8")).handled);
    EXPECT_TRUE(QDir(prog.file("Выходные формы")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(answers.finished());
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
            shootScreen(QStringLiteral("inventory_forms_screen"));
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
    // With an account the cards and the consumption sheet are chosen from the list too.
    w->Cls_text_sch1->set_value(QStringLiteral("105 34 000"));
    ASSERT_TRUE(w->select());
    answer("4");
    answer("7");
    EXPECT_EQ(out.entryList(QDir::Files).size(), 3);
    for (const QString& f : out.entryList(QDir::Files)) {
        keep(out.filePath(f));
    }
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
    // The second variant's name at the width of the statement's names, the code after it.
    EXPECT_EQ(rows(wb8->sheet(1), 11, 9).value(0),
              QStringLiteral("1|") + QStringLiteral("Бумага").leftJustified(150, u' ') +
                  QStringLiteral("105340000001||шт|10|7|70|7|70"));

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
    EXPECT_TRUE(csv.contains(u"Итого,,,,,13.000,178.00")) << csv.toStdString();
    EXPECT_TRUE(csv.contains(u"Число порядковых номеров: Три")) << csv.toStdString();
}

// A sort by a header shows every row again; the inventory list then takes every item, not
// those of the filter by value set before the sort.
TEST_F(InventoryFormsWindow, AfterAFilterAndASortTheListTakesTheRowsShown) {
    auto w = window(3);
    w->resize(1200, 700);
    w->show();
    QApplication::processEvents();
    auto& state = w->grid->state();
    int code = -1;
    int sortBy = -1;
    for (int c = 2; c <= state.columnCount(); ++c) {
        const grids::GridColumn* d = state.described(c);
        if (d && d->field == u"kodmat") {
            code = c;
        } else if (d && sortBy < 0 && !d->order.isEmpty()) {
            sortBy = c;
        }
    }
    ASSERT_GT(code, 0);
    ASSERT_GT(sortBy, 0);
    // The names of the item rows the grid shows, and those the list prints, in name order.
    auto shown = [&] {
        QStringList out;
        for (int r = 0; r < state.model().rowCount(); ++r) {
            if (state.model().value(r, "gr3").integer() == 1) {
                out << state.model().value(r, "immat").text().trimmed();
            }
        }
        out.sort();
        return out.join(u',');
    };
    auto printed = [&] {
        const FormsOutcome out = w->printForm(QStringLiteral("2"));
        EXPECT_TRUE(out.ok);
        auto wb = out.ok ? open(out.file) : nullptr;
        QStringList names;
        if (wb) {
            for (const QString& row : rows(wb->sheet(1), 11, 7)) {
                if (!row.startsWith(u"Итого")) {
                    names << row.section(u'|', 1, 1);
                }
            }
        }
        names.sort();
        return names.join(u',');
    };
    for (int r = 0; r < state.model().rowCount(); ++r) {
        if (state.model().value(r, "kodmat").text().trimmed() == u"105340000001") {
            state.setCurrentRow(r);
            w->grid->setCurrentIndex(w->grid->gridModel().index(r, code - 1));
            break;
        }
    }
    w->func_filtr_on_value();
    ASSERT_EQ(shown(), u"Бумага");
    EXPECT_EQ(printed().toStdString(), shown().toStdString());
    ASSERT_TRUE(w->grid->set_order(grids::columnName(sortBy)));
    ASSERT_EQ(shown(), u"Бумага,Клей,Краска");
    EXPECT_EQ(printed().toStdString(), shown().toStdString());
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

// The cards of quantity-and-sum accounting over the paper and the glue of the account 105 34:
// one sheet per item by name, each group of budget kind and classification opened at the
// period's start and totalled; LibreOffice reads the grand total as the sum of the lines.
class InventoryCardsWindow : public InventoryFormsWindow {
protected:
    void SetUp() override {
        InventoryFormsWindow::SetUp();
        ASSERT_TRUE(db->exec(u"UPDATE viddokb SET imdok = 'Накладная' WHERE kod = '43'"));
        ASSERT_TRUE(db->exec(u"UPDATE viddokb SET imdok = 'Перемещение' WHERE kod = '90'"));
    }
    std::unique_ptr<InventoriesWindow> cardsWindow() {
        auto w = window(3, false);
        w->Cls_text_sch1->set_value(QStringLiteral("105 34 000"));
        EXPECT_TRUE(w->select());
        return w;
    }
    // The lines of a card's table: from row 13 to the grand total.
    static QStringList card(const xlsx::Sheet& s) {
        QStringList out;
        for (int r = 13; r < 80; ++r) {
            QStringList cells;
            for (int c = 1; c <= 13; ++c) {
                cells << s.text(r, c);
            }
            out << cells.join(u'|');
            if (s.text(r, 3) == u"ВСЕГО:") {
                break;
            }
        }
        return out;
    }
};

TEST_F(InventoryCardsWindow, TheCardsRefuseWithoutAnAccount) {
    auto w = window(3);
    answers.expect(QString::fromUtf8(kFormsAccountMessage));
    const FormsOutcome out = w->printForm(QStringLiteral("4"));
    EXPECT_EQ(out.message, QString::fromUtf8(kFormsAccountMessage));
    EXPECT_TRUE(out.file.isEmpty());
}

TEST_F(InventoryCardsWindow, ACardPerItemWithItsGroupsMovementsAndTotals) {
    // An internal move of two sheets of paper to Склад Б, a line of the paper on other
    // accounts, and a receipt before the period that moves the paper's opening.
    const auto move = operation(QDate(2024, 2, 10), "105 34 000", "105 34 000", 20, "90");
    line(move, {.oper = "20",
                .kodmat = "105340000001",
                .kolm = 2,
                .summ = 20,
                .kodxr = "02",
                .kodmol = "003"});
    line(move, {.oper = "30", .kodmat = "105340000001", .kolm = 2, .summ = 20});
    line(operation(QDate(2024, 2, 12), "401 20 272", "302 34 730", 5),
         {.oper = "30", .kodmat = "105340000001", .kolm = 1, .summ = 5});
    line(operation(QDate(2024, 1, 15), "105 34 000", "302 34 730", 50),
         {.oper = "20", .kodmat = "105340000001", .kolm = 5, .summ = 50});
    auto w = cardsWindow();
    const FormsOutcome out = w->printForm(QStringLiteral("4"));
    ASSERT_TRUE(out.ok) << out.message.toStdString() << db->lastError().message.toStdString();
    EXPECT_EQ(out.sheets, 2);
    keep(out.file);
    auto wb = open(out.file);
    ASSERT_TRUE(wb);
    ASSERT_EQ(wb->sheetCount(), 2);
    EXPECT_EQ(wb->sheet(1).name(), u"Бумага");
    EXPECT_EQ(wb->sheet(2).name(), u"Клей");
    const QString label = QStringLiteral("000.                 .1");
    // The paper: two places and persons, so each label names its place and person and slot 6
    // is empty; the opening
    // at Склад А is the stored 10 and the January receipt; the line on other accounts has
    // no amounts; the internal move is an issue at Склад А and a receipt at Склад Б.
    const xlsx::Sheet paper = wb->sheet(1);
    EXPECT_EQ(paper.text(6, 1).trimmed(), u"Структурное подразделение, место хранения:");
    EXPECT_EQ(paper.text(8, 1), u"Наименование: Бумага");
    const QString a = label + "\nСклад А (Иванов)";
    const QString b = label + "\nСклад Б (Сидоров)";
    EXPECT_EQ(
        card(paper).join(u'\n'),
        QStringList({"||||||||||||", a + "|||||||||||15|150",
                     "10.02.2024|1|Перемещение: операция|||10||||2|20||",
                     "12.02.2024|1|Накладная: операция||||||||||",
                     "20.02.2024|1|Накладная: операция|||10||||3|30||",
                     "Итого по КБК:  " + a + "|||||||||5|50|10|100", b + "||||||||||||",
                     "10.02.2024|1|Перемещение: операция|||10||2|20||||",
                     "Итого по КБК:  " + b + "|||||||2|20|||2|20", "||ВСЕГО:|||||2|20|5|50|12|120"})
            .join(u'\n'))
        << card(paper).join(u'\n').toStdString();
    // The glue: an opening without movement, its total the opening; one place in slot 6.
    const xlsx::Sheet glue = wb->sheet(2);
    EXPECT_EQ(glue.text(6, 1), u"Структурное подразделение, место хранения: Склад Б");
    EXPECT_EQ(glue.text(7, 1), u"Материально ответственное лицо: Сидоров");
    EXPECT_EQ(card(glue).join(u'\n'),
              QStringList({"||||||||||||", label + "|||||||||||2|8",
                           "Итого по КБК:  " + label + "|||||||||||2|8", "||ВСЕГО:|||||||||2|8"})
                  .join(u'\n'))
        << card(glue).join(u'\n').toStdString();

    QString why;
    const QString csv = officeCsv(out.file, why);
    if (!why.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the print: " << why.toStdString();
    }
    // The paper's grand total is the sum of its movement lines, and its balance the sum of
    // the groups' closing balances.
    EXPECT_TRUE(csv.contains(u",,ВСЕГО:,,,,,2.000,20.00,5.000,50.00,12.000,120.00"))
        << csv.toStdString();
    // The labels' line breaks stand inside quoted fields: the movement lines are those that
    // begin with a date, and each group's total closes a quoted label.
    std::array<double, 4> moved{};
    double closing = 0;
    QString previous;
    for (const QString& l : csv.split(u'\n')) {
        const QStringList f = l.split(u',');
        if (QDate::fromString(f.value(0), QStringLiteral("dd.MM.yyyy")).isValid()) {
            for (int i = 0; i < 4; ++i) {
                moved[std::size_t(i)] += f.value(7 + i).toDouble();
            }
        } else if (previous.startsWith(u"\"Итого по КБК:") && f.size() == 13) {
            closing += f.value(12).toDouble();
        }
        previous = l;
    }
    EXPECT_EQ(QStringLiteral(",,ВСЕГО:,,,,,%1,%2,%3,%4,12.000,%5")
                  .arg(moved[0], 0, 'f', 3)
                  .arg(moved[1], 0, 'f', 2)
                  .arg(moved[2], 0, 'f', 3)
                  .arg(moved[3], 0, 'f', 2)
                  .arg(closing, 0, 'f', 2),
              QStringLiteral(",,ВСЕГО:,,,,,2.000,20.00,5.000,50.00,12.000,120.00"))
        << csv.toStdString();
}

// A period that starts before the balance date: the lines from its start to the day before
// the balance date are taken from the stored opening, so that the card adds up to the stored
// balance moved by the lines after it.
TEST_F(InventoryCardsWindow, APeriodBeforeTheBalanceDateAddsUp) {
    session->oadm.SelectParameter(QStringLiteral("date_ostat_mat"), 1, 2024,
                                  QStringLiteral("01.01.2024"));
    ASSERT_TRUE(session->oadm.UpdateParameter(QStringLiteral("date_ostat_mat"),
                                              QStringLiteral("01.02.2024"), 1, 2024));
    item({.kod = "105340000008", .sch = "105 34", .immat = "Скрепки"});
    balance({.kodmat = "105340000008",
             .sch = "105 34 000",
             .kolm = 10,
             .summ = 100,
             .on = QDate(2024, 2, 1)});
    line(operation(QDate(2024, 1, 20), "105 34 000", "302 34 730", 40),
         {.oper = "20", .kodmat = "105340000008", .kolm = 4, .summ = 40});
    line(operation(QDate(2024, 2, 10), "401 20 272", "105 34 000", 20),
         {.oper = "30", .kodmat = "105340000008", .kolm = 2, .summ = 20});
    auto w = window(3, false);
    w->Cls_daterange1->set_date1(QDate(2024, 1, 15));
    w->Cls_text_sch1->set_value(QStringLiteral("105 34 000"));
    ASSERT_TRUE(w->select());
    const FormsOutcome out = w->printForm(QStringLiteral("4"));
    ASSERT_TRUE(out.ok);
    auto wb = open(out.file);
    ASSERT_TRUE(wb);
    std::optional<xlsx::Sheet> clips;
    for (int i = 1; i <= wb->sheetCount(); ++i) {
        if (wb->sheet(i).name() == u"Скрепки") {
            clips = wb->sheet(i);
        }
    }
    ASSERT_TRUE(clips);
    const QStringList lines = card(*clips);
    EXPECT_EQ(lines.value(1).section(u'|', 11), u"6|60") << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.back(), u"||ВСЕГО:|||||4|40|2|20|8|80");
}

// The progress window tells of each sheet but the last while the cards are made, and closes
// with the print.
TEST_F(InventoryCardsWindow, TheProgressWindowTellsOfTheSheets) {
    auto w = cardsWindow();
    w->show();
    QString told;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == u"tmp_progress" && top->isVisible()) {
                if (auto* label = top->findChild<QLabel*>(QStringLiteral("m_Label1"))) {
                    told = label->text();
                }
                shoot(*top, QStringLiteral("inventory_cards_progress"));
            }
        }
    });
    const FormsOutcome out = w->printForm(QStringLiteral("4"));
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(told, u"wait (1/2): Бумага");
    QApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(top->objectName() == u"tmp_progress" && top->isVisible());
    }
}

// Marked rows narrow the cards to theirs; without a mark among the filtered rows every
// filtered item has a sheet, in the order of the names; names alike in their first 25
// characters are told apart.
TEST_F(InventoryCardsWindow, TheMarkedItemsAndTheSheetsNames) {
    const QString a = QStringLiteral("Бумага офисная белая формат А4 плотная");
    const QString b = QStringLiteral("Бумага офисная белая формат А4 тонкая");
    item({.kod = "105340000005", .sch = "105 34", .immat = a});
    item({.kod = "105340000006", .sch = "105 34", .immat = b});
    item({.kod = "105340000007", .sch = "105 34", .immat = "Ручки: синие/черные"});
    for (const char* kod : {"105340000005", "105340000006", "105340000007"}) {
        balance({.kodmat = kod, .sch = "105 34 000", .kolm = 1, .summ = 2});
    }
    auto w = cardsWindow();
    struct Case {
        QStringList marked;  // marked before the print, in addition to the earlier cases'
        QStringList sheets;
        bool filtered = false;  // the grid leaves out the two marked items
    };
    const QString cut = a.left(25);
    for (const Case& c :
         {Case{{}, {"Бумага", cut, cut + " (1)", "Клей", "Ручки синиечерные"}},
          Case{{"105340000006", "105340000003"}, {"Бумага офисная белая форм", "Клей"}},
          Case{{}, {"Бумага", cut, "Ручки синиечерные"}, true}}) {
        if (c.filtered) {
            using grids::GridCondition;
            w->grid->state().filter_outer =
                GridCondition::compare(QStringLiteral("kodmat"), GridCondition::Op::NotEqual,
                                       QStringLiteral("105340000006")) &&
                GridCondition::compare(QStringLiteral("kodmat"), GridCondition::Op::NotEqual,
                                       QStringLiteral("105340000003"));
            w->grid->set_filter();
        }
        for (const QString& kod : c.marked) {
            auto& model = w->grid->state().model();
            for (int r = 0; r < model.rowCount(); ++r) {
                if (model.value(r, "gr3").integer() == 1 &&
                    model.value(r, "kodmat").text().trimmed() == kod) {
                    w->grid->state().setCurrentRow(r);
                    w->grid->setCurrentIndex(w->grid->gridModel().index(r, 3));
                    w->grid_string_selection();
                }
            }
        }
        const FormsOutcome out = w->printForm(QStringLiteral("4"));
        ASSERT_TRUE(out.ok);
        auto wb = open(out.file);
        ASSERT_TRUE(wb);
        QStringList names;
        for (int i = 1; i <= wb->sheetCount(); ++i) {
            names << wb->sheet(i).name();
        }
        EXPECT_EQ(names, c.sheets) << names.join(u',').toStdString();
    }
}

// The card with the off-balance accounts: a placement, a move between two places and a
// removal before the period, each with its kind and text.
TEST_F(InventoryCardsWindow, TheOffBalanceRowsOfTheSecondCard) {
    auto zabal = [&](const QDate& on, const char* xr, const char* mol, const char* xr2,
                     const char* mol2, double kolm, double summ) {
        ASSERT_TRUE(db->insert(u"table_mater_zabal", {{"c_org", 1},
                                                      {"data", on},
                                                      {"kodmat", QStringLiteral("105340000003")},
                                                      {"kodxr", QString::fromLatin1(xr)},
                                                      {"kodmol", QString::fromLatin1(mol)},
                                                      {"kodxr2", QString::fromLatin1(xr2)},
                                                      {"kodmol2", QString::fromLatin1(mol2)},
                                                      {"kolm", kolm},
                                                      {"summ", summ},
                                                      {"vidb", QStringLiteral("1")},
                                                      {"sch", QStringLiteral("021")}}));
    };
    zabal(QDate(2024, 2, 5), "02", "003", "", "", 1, 4);
    zabal(QDate(2024, 2, 6), "01", "001", "02", "003", 1, 4);
    zabal(QDate(2024, 1, 20), "", "", "02", "003", 1, 3);
    auto w = cardsWindow();
    const FormsOutcome out = w->printForm(QStringLiteral("12"));
    ASSERT_TRUE(out.ok);
    auto wb = open(out.file);
    ASSERT_TRUE(wb);
    const xlsx::Sheet glue = wb->sheet(2);
    const QStringList lines = card(glue);
    QStringList contents;
    for (const QString& l : lines) {
        if (l.section(u'|', 0, 0).endsWith(u".2024")) {
            contents << l.section(u'|', 2, 2);
        }
    }
    // The move's receipt at Склад А, then Склад Б's placement and the move's issue.
    EXPECT_EQ(contents.join(u'\n'),
              u"перемещение: по забалансовому сч. 21\n"
              u"поступление: на забалансовый сч. 21\n"
              u"перемещение: по забалансовому сч. 21")
        << lines.join(u'\n').toStdString();
    // The removal of January takes one off the glue's opening at Склад Б: 2 - 1.
    EXPECT_TRUE(lines.contains(u"000.                 .1\nСклад Б (Сидоров)|||||||||||1|5"))
        << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.back(), u"||ВСЕГО:|||||2|8|1|4|2|9");
}

// The cumulative sheets of food: milk and bread of the account 105 32, received from
// suppliers of the analytic kind "03" and consumed with the persons fed on the operations.
class FoodSheetsWindow : public InventoryFormsWindow {
protected:
    void SetUp() override {
        InventoryFormsWindow::SetUp();
        item({.kod = "105320000011", .sch = "105 32", .immat = "Молоко"});
        item({.kod = "105320000012", .sch = "105 32", .immat = "Хлеб"});
        ASSERT_TRUE(db->exec(u"UPDATE materspr SET edizm = 'кг' WHERE kod LIKE '10532%'"));
        ASSERT_TRUE(db->insert(
            u"spanalb",
            {{"c_org", 1}, {"kod", QStringLiteral("03")}, {"im", QStringLiteral("Контрагенты")}}));
        const auto kind = db->scalar(u"SELECT max(c_tab) FROM spanalb")->integer();
        for (int i = 1; i <= 6; ++i) {
            ASSERT_TRUE(db->insert(u"analb", {{"c_an", kind},
                                              {"kodan", QStringLiteral("000%1").arg(i)},
                                              {"im", QStringLiteral("Поставщик %1").arg(i)}}));
        }
    }
    // A receipt of `kolm` of an item from supplier `n` on a document of the day; the document
    // is made on its first receipt.
    void receipt(int day, int n, const char* kodmat, double kolm, double summ) {
        auto counter = db->scalar(u"SELECT counter FROM documents WHERE datdok = ? LIMIT 1",
                                  {QDate(2024, 2, day)});
        std::int64_t id = 0;
        if (counter && !counter->isNull()) {
            ASSERT_TRUE(db->insert(u"operab", {{"counter", counter->integer()},
                                               {"schd", QStringLiteral("105 32 000")},
                                               {"schk", QStringLiteral("302 34 730")},
                                               {"sumop", summ},
                                               {"vidb", QStringLiteral("1")}}));
            id = db->scalar(u"SELECT max(id) FROM operab")->integer();
        } else {
            id = operation(QDate(2024, 2, day), "105 32 000", "302 34 730", summ);
            ASSERT_TRUE(
                db->exec(u"UPDATE documents SET numdok = ? WHERE counter = (SELECT "
                         u"counter FROM operab WHERE id = ?)",
                         {QStringLiteral("Н-%1").arg(day), id}));
        }
        ASSERT_TRUE(db->exec(u"UPDATE operab SET kspak = '03', kodak = ? WHERE id = ?",
                             {QStringLiteral("000%1").arg(n), id}));
        line(id, {.oper = "20", .kodmat = kodmat, .kolm = kolm, .summ = summ});
    }
    std::unique_ptr<InventoriesWindow> foodWindow(const QDate& from = QDate(2024, 2, 1)) {
        auto w = window(3, false);
        w->Cls_daterange1->set_date1(from);
        w->Cls_text_sch1->set_value(QStringLiteral("105 32 000"));
        EXPECT_TRUE(w->select());
        return w;
    }
};

TEST_F(FoodSheetsWindow, TheReceiptsSheetRefusesWithoutAnAccount) {
    auto w = window(3);
    answers.expect(QString::fromUtf8("Выберите счёт !"));
    const FormsOutcome out = w->printForm(QStringLiteral("6"));
    EXPECT_EQ(out.message, QString::fromUtf8("Выберите счёт !"));
    EXPECT_TRUE(out.file.isEmpty());
    EXPECT_TRUE(desktop::shown().isEmpty());
}

// The suppliers' block grows from the fifth supplier and loses its spare row from the third;
// the documents' pairs grow from the second document and lose one spare pair from the
// second, two from the third; each sum stands in its supplier's and its product's row.
TEST_F(FoodSheetsWindow, TheReceiptsSheetsBlocksGrowAndShrink) {
    struct Case {
        int suppliers;
        int documents;
        int productsLabelRow;  // where the products' caption lands
        int pairs;             // column pairs left after the totals
    };
    for (const Case& c : {Case{1, 1, 18, 3}, Case{3, 2, 17, 3}, Case{6, 3, 19, 3}}) {
        SCOPED_TRACE(testing::Message()
                     << c.suppliers << " suppliers, " << c.documents << " documents");
        ASSERT_TRUE(db->exec(u"DELETE FROM dvimat WHERE kodmat LIKE '10532%'"));
        ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE datdok < '2024-02-10'"));
        for (int n = 1; n <= c.suppliers; ++n) {
            receipt(1 + (n - 1) % c.documents, n, "105320000011", 2, 20);
        }
        receipt(1, 1, "105320000012", 1, 5);
        receipt(1, 1, "105320000012", 2, 10);  // two lines of one item in one document
        auto w = foodWindow();
        const FormsOutcome out = w->printForm(QStringLiteral("6"));
        ASSERT_TRUE(out.ok) << out.message.toStdString();
        keep(out.file);
        auto wb = open(out.file);
        ASSERT_TRUE(wb);
        const xlsx::Sheet s = wb->sheet(1);
        EXPECT_EQ(s.text(2, 1), u"за  февраль");  // the slot trimmed
        EXPECT_EQ(s.text(c.productsLabelRow, 2), u"Наименование продуктов:");
        for (int n = 1; n <= c.suppliers; ++n) {
            EXPECT_EQ(s.text(11 + n, 2), QStringLiteral("Поставщик %1").arg(n));
        }
        const int milk = c.productsLabelRow + 1;
        EXPECT_EQ(s.text(milk, 2), u"Молоко");
        EXPECT_EQ(s.number(milk, 4), 2.0 * c.suppliers);
        EXPECT_EQ(s.text(milk + 1, 2), u"Хлеб");
        EXPECT_EQ(s.number(milk + 1, 4), 3);
        EXPECT_EQ(s.number(milk + 1, 5), 15);
        QStringList dates;
        double milkSum = 0;
        double supplierOne = 0;
        for (int p = 0; p < c.pairs; ++p) {
            const int col = 6 + 2 * p;
            EXPECT_EQ(s.text(10, col), u"количество") << col;
            dates << s.text(8, col);
            milkSum += s.number(milk, col + 1);
            supplierOne += s.number(12, col);
        }
        EXPECT_TRUE(s.text(10, 6 + 2 * c.pairs).isEmpty());  // no pair beyond
        QStringList want;
        for (int d = 1; d <= c.documents; ++d) {
            want << QDate(2024, 2, d).toString(QStringLiteral("dd.MM.yyyy"));
        }
        while (want.size() < c.pairs) {
            want << QString();
        }
        EXPECT_EQ(dates, want);
        EXPECT_EQ(s.text(9, 6), u"№ Н-1");
        EXPECT_EQ(s.number(milk + 1, 6), 3);  // the bread's two lines of the first document
        EXPECT_EQ(milkSum, 20.0 * c.suppliers);
        EXPECT_EQ(supplierOne, s.number(12, 4));  // the first supplier's total
    }
}

// A receipts sheet whose template lost a cell its blocks grow from is told with the template and
// the cell, and nothing is shown: the print did nothing and said nothing.
TEST_F(FoodSheetsWindow, TheReceiptsSheetWithoutItsNamedCellsIsTold) {
    receipt(1, 1, "105320000011", 2, 20);
    const QString path =
        prog.file(QString::fromUtf8("templates/Накопительная ведомость по приходу продуктов "
                                    "питания (Ф-0504037).xlsx"));
    {
        QString error;
        auto wb = xlsx::Workbook::open(path, &error);
        ASSERT_TRUE(wb) << error.toStdString();
        wb->setDefinedName({QStringLiteral("col_date"), QStringLiteral("#REF!")});
        ASSERT_TRUE(wb->save(path, &error)) << error.toStdString();
    }
    auto w = foodWindow();
    answers.expect(
        QString::fromUtf8("(Ф-0504037).xlsx\"  нет того, что заполняет форма: имя "
                          "\"col_date\"."));
    EXPECT_FALSE(w->printForm(QStringLiteral("6")).ok);
    EXPECT_TRUE(desktop::shown().isEmpty());
    EXPECT_TRUE(answers.finished());
}

// From the second day of the month the period reads its dates; another organisation's
// receipt stays out even while organisations are consolidated.
TEST_F(FoodSheetsWindow, TheReceiptsPeriodFromTheSecondDay) {
    receipt(5, 1, "105320000011", 2, 20);
    const auto other =
        operation(QDate(2024, 2, 6), "105 32 000", "302 34 730", 30, QStringLiteral("43"), 2);
    ASSERT_TRUE(db->exec(u"UPDATE operab SET kspak = '03', kodak = '0001' WHERE id = ?", {other}));
    line(other, {.oper = "20", .kodmat = "105320000011", .kolm = 3, .summ = 30});
    session->oorg.SetConsolidate(2);
    auto w = foodWindow(QDate(2024, 2, 2));
    const FormsOutcome out = w->printForm(QStringLiteral("6"));
    ASSERT_TRUE(out.ok);
    auto wb = open(out.file);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->sheet(1).text(2, 1), u"с 02.02.2024 по 29.02.2024");
    EXPECT_EQ(wb->sheet(1).number(12, 4), 20);
    EXPECT_TRUE(wb->sheet(1).text(8, 8).isEmpty());  // one document's pair
    session->oorg.SetConsolidate(1);

    QString why;
    const QString csv = officeCsv(out.file, why);
    if (!why.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the print: " << why.toStdString();
    }
    // The supplier's total is the sum of its documents' column; the product's likewise.
    EXPECT_TRUE(csv.contains(u",Поставщик 1,,20.00,,20.00,")) << csv.toStdString();
    EXPECT_TRUE(csv.contains(u"105320000011,Молоко,кг,2.000,20.00,2.000,20.00,"))
        << csv.toStdString();
}

// The consumption sheet: a column per day consumed, the persons of the day's operations
// summed, the day's cost over them; organisations consolidated add theirs.
TEST_F(FoodSheetsWindow, TheConsumptionSheetDayByDay) {
    auto consume = [&](int day, const char* persons, double sumop, const char* kodmat, double kolm,
                       int org = 1) {
        const auto id = operation(QDate(2024, 2, day), "401 20 272", "105 32 000", sumop,
                                  QStringLiteral("43"), org);
        ASSERT_TRUE(db->exec(u"UPDATE operab SET freeparam1 = ? WHERE id = ?",
                             {QString::fromLatin1(persons), id}));
        line(id, {.oper = "30", .kodmat = kodmat, .kolm = kolm, .summ = sumop});
    };
    consume(3, "40", 400, "105320000011", 10);
    consume(3, "35", 350, "105320000012", 5);
    consume(17, "abc", 100, "105320000011", 2);
    consume(3, "5", 50, "105320000011", 1, 2);  // another organisation's
    // The directory lists the items of 105 32 under the group 105 02: with " Все" those and
    // only those are lines.
    item({.kod = "105320000013", .sch = "105 02", .immat = "Масло"});
    ASSERT_TRUE(db->exec(u"UPDATE materspr SET edizm = 'кг' WHERE kod = '105320000013'"));
    struct Case {
        int consolidate;
        QString account;
        QStringList lines;
        bool all = false;
    };
    // The engine writes the texts without their trailing blanks: a zero day is an empty cell.
    const QString blank;
    for (const Case& c : {
             Case{1,
                  "105 32 000",
                  {"Продукты питания||Едини- ца|Числа месяца||||3|17",
                   "Наименование|код|измере-|Число довольствующихся||||75|" + blank,
                   "||ния|израс- ходо- вано|цена за еди- ницу|сумма руб.|Количество "
                   "израсходованных продуктов питания||",
                   "Молоко||кг|12.00|41.67|500.00||10.00|2.00",
                   "Хлеб||кг|5.00|70.00|350.00||5.00|" + blank,
                   "|||Детодень (руб.):||11.33||10.00|100.00", "|||Всего:||850.00|||"}},
             Case{2,
                  "105 32 000",
                  {"Продукты питания||Едини- ца|Числа месяца||||3|17",
                   "Наименование|код|измере-|Число довольствующихся||||80|" + blank,
                   "||ния|израс- ходо- вано|цена за еди- ницу|сумма руб.|Количество "
                   "израсходованных продуктов питания||",
                   "Молоко||кг|13.00|42.31|550.00||11.00|2.00",
                   "Хлеб||кг|5.00|70.00|350.00||5.00|" + blank,
                   "|||Детодень (руб.):||11.25||10.00|100.00", "|||Всего:||900.00|||"}},
             Case{1,
                  "105 32 000",
                  {"Продукты питания||Едини- ца|Числа месяца||||3|17",
                   "Наименование|код|измере-|Число довольствующихся||||75|" + blank,
                   "||ния|израс- ходо- вано|цена за еди- ницу|сумма руб.|Количество "
                   "израсходованных продуктов питания||",
                   "Масло||кг|0.00|0.00|0.00||" + blank + "|" + blank,
                   "|||Детодень (руб.):||11.33||10.00|100.00", "|||Всего:||850.00|||"},
                  true},
             Case{1,
                  "",
                  {"Продукты питания||Едини- ца|Числа месяца||||1",
                   "Наименование|код|измере-|Число довольствующихся||||" + blank,
                   "||ния|израс- ходо- вано|цена за еди- ницу|сумма руб.|Количество "
                   "израсходованных продуктов питания|",
                   "|||Детодень (руб.):||0.00||" + blank, "|||Всего:||0.00||"}},
         }) {
        SCOPED_TRACE(c.account.toStdString() + " " + std::to_string(c.consolidate));
        session->oorg.SetConsolidate(c.consolidate);
        auto w = window(3, false);
        w->Cls_text_sch1->set_value(c.account);
        w->chkAll->setChecked(c.all);
        ASSERT_TRUE(w->select());
        const FormsOutcome out = w->printForm(QStringLiteral("7"));
        ASSERT_TRUE(out.ok);
        keep(out.file);
        auto wb = open(out.file);
        ASSERT_TRUE(wb);
        const xlsx::Sheet s = wb->sheet(1);
        EXPECT_EQ(s.text(3, 1), u"за февраль 2024 г.");
        const int columns = c.lines[0].count(u'|') + 1;
        EXPECT_EQ(rows(s, 8, columns).join(u'\n'), c.lines.join(u'\n'))
            << rows(s, 8, columns).join(u'\n').toStdString();
        if (c.consolidate != 2 || c.all) {
            continue;
        }
        // LibreOffice reads the total as the sum of the products' sums, and each product's
        // quantity as the sum of its days.
        QString why;
        const QString csv = officeCsv(out.file, why);
        if (why.isEmpty()) {
            double sums = 0;
            double total = -1;
            for (const QString& l : csv.split(u'\n')) {
                const QStringList f = l.split(u',');
                if (f.value(0) == u"Молоко" || f.value(0) == u"Хлеб") {
                    sums += f.value(5).toDouble();
                    EXPECT_DOUBLE_EQ(f.value(3).toDouble(),
                                     f.value(7).toDouble() + f.value(8).toDouble())
                        << l.toStdString();
                }
                if (f.value(3) == u"Всего:") {
                    total = f.value(5).toDouble();
                }
            }
            EXPECT_DOUBLE_EQ(total, sums) << csv.toStdString();
            EXPECT_DOUBLE_EQ(total, 900);
        }
    }
    session->oorg.SetConsolidate(1);
}

// Milk received for tens of billions in thousandths of a kilogram and partly consumed: the
// forms that lay out the movements and the reconciliations print every amount and total as
// figures on paper, never as ###.
TEST_F(FoodSheetsWindow, AmountsOfTensOfBillionsPrintAsFigures) {
    receipt(3, 1, "105320000011", 1234.567, 45678901234.56);
    receipt(5, 2, "105320000012", 0.125, 98765432109.87);
    line(operation(QDate(2024, 2, 7), "401 20 272", "105 32 000", 12345678901.23),
         {.oper = "30", .kodmat = "105320000011", .kolm = 234.567, .summ = 12345678901.23});
    auto w = foodWindow();
    const QRegularExpression elevenFigures(QStringLiteral("\\d\\d,\\d{3},\\d{3},\\d{3}\\.\\d\\d"));
    for (const char* code : {"3", "4", "12", "6", "9", "10"}) {
        SCOPED_TRACE(code);
        const FormsOutcome out = w->printForm(QString::fromLatin1(code));
        ASSERT_TRUE(out.ok && !out.file.isEmpty()) << out.message.toStdString();
        keep(out.file);
        QTemporaryDir pagesDir;
        const test::PrintedPages pages = test::printedPages(
            out.file, pagesDir.path(), pagesDir.filePath(QStringLiteral("profile")));
        if (pages.run.verdict == test::OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        ASSERT_EQ(pages.run.verdict, test::OtherProgram::Verdict::Accepted)
            << pages.run.text.toStdString();
        const QString all = pages.pages.join(u'\n');
        EXPECT_FALSE(all.contains(u"###")) << all.toStdString();
        EXPECT_TRUE(all.contains(elevenFigures)) << all.toStdString();
    }
}

// An organisation's name of a hundred and fifty letters and an item's of a hundred and twenty:
// the turnover statement, the inventory lists, the discrepancy statement and the card print
// the organisation whole in their headings and the card its item, each word in its place
// beside the form's codes and the tables' headings.
TEST_F(InventoryFormsWindow, LongNamesPrintWholeInTheHeadings) {
    const QString org = QStringLiteral(
        "Муниципальное бюджетное дошкольное образовательное учреждение детский сад "
        "общеразвивающего вида номер сто двадцать три с приоритетным осуществлением "
        "деятельности");
    const QString paper = QStringLiteral(
        "Бумага офисная для лазерных принтеров формата А4 плотностью восемьдесят граммов "
        "белизной сто сорок шесть процентов в пачках");
    ASSERT_TRUE(db->exec(u"UPDATE konfigb SET organfull = ? WHERE c_tab = 1", {org}));
    ASSERT_TRUE(db->exec(u"UPDATE materspr SET immat = ? WHERE kod = '105340000001'", {paper}));
    ASSERT_TRUE(session->oorg.FillValues());
    auto w = window(3, false);
    w->Cls_text_sch1->set_value(QStringLiteral("105 34 000"));
    ASSERT_TRUE(w->select());
    auto flat = [](const QString& t) { return t.simplified().remove(u' '); };
    for (const char* code : {"11", "2", "8", "5", "4"}) {
        SCOPED_TRACE(code);
        const FormsOutcome out = w->printForm(QString::fromLatin1(code));
        ASSERT_TRUE(out.ok && !out.file.isEmpty()) << out.message.toStdString();
        keep(out.file);
        QTemporaryDir pagesDir;
        const test::PrintedPages pages = test::printedPages(
            out.file, pagesDir.path(), pagesDir.filePath(QStringLiteral("profile")));
        if (pages.run.verdict == test::OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        ASSERT_EQ(pages.run.verdict, test::OtherProgram::Verdict::Accepted)
            << pages.run.text.toStdString();
        const QString all = pages.pages.join(u'\n');
        EXPECT_TRUE(flat(all).contains(flat(QStringLiteral("Учреждение: ") + org)))
            << all.toStdString();
        if (QByteArray(code) == "4") {
            EXPECT_TRUE(flat(all).contains(flat(QStringLiteral("Наименование: ") + paper)))
                << all.toStdString();
        }
        EXPECT_EQ(pages.misplacedWords().join(u'\n').toStdString(), "");
    }
}

// Milk of tens of billions consumed by forty persons in a day: the consumption sheet's figures,
// written as texts, stand whole in their cells, the sum and the cost of a person-day unbroken.
TEST_F(FoodSheetsWindow, TheConsumptionSheetsFiguresStandWhole) {
    const auto id = operation(QDate(2024, 2, 7), "401 20 272", "105 32 000", 45678901234.56);
    ASSERT_TRUE(db->exec(u"UPDATE operab SET freeparam1 = '40' WHERE id = ?", {id}));
    line(id, {.oper = "30", .kodmat = "105320000011", .kolm = 1234.567, .summ = 45678901234.56});
    auto w = foodWindow();
    const FormsOutcome out = w->printForm(QStringLiteral("7"));
    ASSERT_TRUE(out.ok && !out.file.isEmpty()) << out.message.toStdString();
    keep(out.file);
    QTemporaryDir pagesDir;
    const test::PrintedPages pages =
        test::printedPages(out.file, pagesDir.path(), pagesDir.filePath(QStringLiteral("profile")));
    if (pages.run.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    ASSERT_EQ(pages.run.verdict, test::OtherProgram::Verdict::Accepted)
        << pages.run.text.toStdString();
    const QStringList words =
        pages.pages.join(u'\n').split(QRegularExpression(QStringLiteral("\\s+")));
    // The product's quantity and sum, and the person-day's cost over the period and the day.
    for (const char* figure : {"1234.57", "45678901234.56", "1141972530.86"}) {
        EXPECT_GE(words.count(QString::fromLatin1(figure)), 2) << figure << "\n"
                                                               << words.join(u' ').toStdString();
    }
    EXPECT_EQ(pages.misplacedWords().join(u'\n').toStdString(), "");
}

// Every workbook carries the organisation's full name in slot 1.
TEST_F(InventoryFormsWindow, EveryWorkbookNamesTheOrganisation) {
    auto w = window(3, false);
    w->Cls_text_sch1->set_value(QStringLiteral("105 34 000"));
    ASSERT_TRUE(w->select());
    for (const char* code : {"1", "2", "8", "5", "9", "10", "11", "3", "4", "12", "6", "7"}) {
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
    w->Cls_text_sch1->set_value(QStringLiteral("105 34 000"));
    ASSERT_TRUE(w->select());
    for (const char* code : {"1", "9", "10", "4", "12"}) {
        answers.expect(QString::fromUtf8(kFormsKindMessage));
        const FormsOutcome out = w->printForm(QString::fromLatin1(code));
        EXPECT_EQ(out.message, QString::fromUtf8(kFormsKindMessage)) << code;
        EXPECT_TRUE(out.file.isEmpty()) << code;
    }
    for (const char* code : {"2", "8", "5", "11", "3", "6", "7"}) {
        const FormsOutcome out = w->printForm(QString::fromLatin1(code));
        EXPECT_TRUE(out.ok && !out.file.isEmpty()) << code;
    }
}

}  // namespace
}  // namespace vorn::materials::inventories
