#include "materials/form_komissiya_ui.h"
#include "materials/form_materspr_edit_ui.h"
#include "materials/form_materspr_ui.h"
#include "materials/materials_forms_ui.h"
#include "platform/ui/ui.h"
#include "shell/app/forms.h"
#include "shell/shelltest.h"
#include "ui/controls/marking_dialogs.h"
#include "ui/grids/record_edit_forms.h"

#include "platform/shell/desktop.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace vorn::materials {
namespace {

// With VORN_SHOT, the window as it is shown, saved under its name.
void shoot(QWidget& w, const QString& name) {
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        w.show();
        QTest::qWaitForWindowExposed(&w);
        w.grab().save(QString::fromLocal8Bit(to) + "/" + name + ".png");
    }
}

class Windows : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 1;
        session->pub.m_year = 2024;
    }
    test::ScriptedAnswers answers;

    // The directory with its list template, and the items of the list tests.
    void seedList() {
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO materspr (kod, sch, c_org, immat, numinv, edizm, cena, pruch) VALUES
                ('101340000001', '101 34', 1, 'Станок токарный', '0001', 'шт', 125000.5, '1'),
                ('101340000002', '101 34', 0, 'Верстак слесарный', '0002', 'шт', 8000, '1'),
                ('105360000001', '105 36', 0, 'Бумага', '', 'пачка', 300, '2'),
                ('101340000003', '101 34', 1, 'Компьютер', '0003', 'шт', 45000, '1');
            INSERT INTO materspr_dop (c_mat, datvvod) VALUES (1, '2020-05-06');
        )"));
        QDir(prog.path()).mkpath("templates");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/t_Список выбранных материалов.xlsx"),
                                prog.file("templates/t_Список выбранных материалов.xlsx")));
    }

    // The grid's column of the price.
    static int priceColumn(grids::GridFormState& state) {
        for (int c = 1; c <= state.columnCount(); ++c) {
            if (const auto* d = state.described(c); d && d->field == "cena") {
                return c;
            }
        }
        return 0;
    }

    // The code, number and name of every item the printed list holds, as another program
    // reads the workbook; nothing when that program gives no verdict.
    std::optional<QStringList> printedItems(form_materspr& form, MaterialsWindow& window,
                                            grids::GridFormState& state) {
        desktop::clearShown();
        EXPECT_TRUE(form.cmdPrint(window.currentKey(), state));
        if (desktop::shown().isEmpty()) {
            ADD_FAILURE() << "nothing was shown";
            return QStringList();
        }
        const QString saved = desktop::shown().back();
        const QString office = prog.file("office");
        QDir().mkpath(office);
        const auto lo = test::convertWithOffice(saved, "csv:Text - txt - csv (StarCalc):44,34,76",
                                                office, prog.file("profile"));
        if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
            return std::nullopt;
        }
        EXPECT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        const auto rows = test::officeCsvRows(QString::fromUtf8(
            test::readFile(QDir(office).filePath(QFileInfo(saved).completeBaseName() + ".csv"))));
        QStringList items;
        for (const QStringList& r : rows) {
            if (!r.isEmpty() && r[0].size() == 12 && r[0].startsWith("10")) {
                items << r.mid(0, 3).join("|");
            }
        }
        return items;
    }
};

TEST_F(Windows, TheCommissionRefusesALongFieldAndEscStoresNothing) {
    form_komissiya form(*session);
    KomissiyaDialog dialog(form);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.field(18)->text(), output::blankOrder());
    dialog.field(0)->setText("Заведующий хозяйством");
    dialog.field(1)->setText("Иванова А. А.");
    // Typed past what a key holds: refused, not cut.
    dialog.field(4)->setText(QString(260, QChar(u'я')));
    shoot(dialog, "form_komissiya");
    answers.expect("Член комиссии 2 (должность)");
    QTest::keyClick(dialog.field(4), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.field(4)->text().size(), 260);
    EXPECT_EQ(session->oorg.cGetParamAdmins("АС_ПредКомДол", "нет"), "нет");
    // Esc closes without storing.
    QTest::keyClick(dialog.field(4), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(session->oorg.cGetParamAdmins("АС_ПредКомДол", "нет"), "нет");

    form_komissiya again(*session);
    KomissiyaDialog second(again);
    second.field(0)->setText("Завхоз");
    second.findChild<QPushButton*>("cmdSave")->click();
    EXPECT_EQ(second.result(), QDialog::Accepted);
    EXPECT_EQ(session->oorg.cGetParamAdmins("АС_ПредКомДол", "нет"), "Завхоз");
}

TEST_F(Windows, TheDirectoryAsksForARowAndMarksWithSpace) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO table_enumerate2 (gr, kod, im) VALUES ('002', '101 34', 'Машины и оборудование');
        INSERT INTO materspr (kod, sch, c_org, immat, imma, numinv, edizm, cena, pruch) VALUES
            ('101340000001', '101 34', 1, 'Станок токарный', 'Станок', '0001', 'шт', 125000.5, '1'),
            ('101340000002', '101 34', 0, 'Верстак слесарный', 'Верстак', '0002', 'шт', 8000, '1'),
            ('101340000003', '101 34', 1, 'Компьютер', 'ПК', '0003', 'шт', -5, '1');
        INSERT INTO ostatmat (c_org, datoper, kodmat, kolm, summ) VALUES
            (1, '2024-01-01', '101340000001', 1, 100000.25);
        INSERT INTO dvimat (kodmat) VALUES ('101340000001');
    )"));
    form_materspr form(*session);
    MaterialsWindow window(form, *session, nullptr);
    auto* grid = window.gridForm();
    ASSERT_EQ(grid->state().model().rowCount(), 3);
    // Space marks the current row, Ctrl+A every row.
    grid->standOn(0);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(window.shownKeys(true).size(), 1u);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_TRUE(window.shownKeys(true).empty());
    // Ordered by full name: the lathe, which is in use, is the last row.
    grid->standOn(2);
    QTest::keyClick(grid, Qt::Key_Space);
    shoot(window, "form_materspr");

    // The whole selection on "     Все" is refused.
    answers.expect("Удалять информацию по всем счетам нельзя !!!");
    window.deleteAll();
    // One marked row: its own questions; the item in use stays with its reason.
    answers.expect("Удалить материал  \"101340000001\"  ?", ui::kAnswerYes)
        .expect("Подтвердите своё решение", ui::kAnswerYes)
        .expect("разнесен в движении");
    window.cmdDelete();
    EXPECT_EQ(grid->state().model().rowCount(), 3);
    // Ctrl+A and the delete button: both questions, then the free items go silently.
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    answers.expect("Удалить все выбранные записи", ui::kAnswerYes)
        .expect("Подтвердите свое решение еще раз !", ui::kAnswerYes);
    window.cmdDelete();
    EXPECT_EQ(grid->state().model().rowCount(), 1);
    EXPECT_EQ(db->scalar(u"SELECT group_concat(kod) FROM materspr")->text(), "101340000001");

    // A copy from the window stands on the copy.
    answers.expect("Создать копию материала ?", ui::kAnswerYes);
    window.cmdCopy();
    EXPECT_EQ(grid->state().model().rowCount(), 2);
    EXPECT_EQ(grid->state().model().value(grid->state().currentRow(), "kod").text(),
              "101340000002");
}

// On a main window of 1024 pixels the directory takes 998 of them: its commands go below the
// filters rather than past the window's right edge; on a wide window they share one row.
TEST_F(Windows, TheDirectorysCommandsStayWithinANarrowWindow) {
    form_materspr form(*session);
    MaterialsWindow window(form, *session, nullptr);
    const auto exit = [&window] {
        for (auto* b : window.findChildren<QToolButton*>()) {
            if (b->text() == QStringLiteral("Выход")) {
                return b;
            }
        }
        return static_cast<QToolButton*>(nullptr);
    }();
    ASSERT_NE(exit, nullptr);
    auto* accounts = window.findChild<QComboBox*>(QStringLiteral("cboFiltrSch"));
    ASSERT_NE(accounts, nullptr);
    for (const int width : {998, 1700}) {
        window.resize(width, 660);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        EXPECT_EQ(window.width(), width);
        const QRect at(exit->mapTo(&window, QPoint()), exit->size());
        EXPECT_TRUE(window.rect().contains(at)) << width << " " << at.right();
        const int filterRow = accounts->mapTo(&window, QPoint()).y();
        if (width < 1200) {
            EXPECT_GT(at.top(), filterRow) << width;
        } else {
            EXPECT_LE(at.top(), filterRow + accounts->height()) << width;
        }
    }
}

TEST_F(Windows, AfterTheMarkedRowsAreDeletedTheCurrentRowStaysCurrent) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO materspr (kod, sch, c_org, immat, numinv, edizm, cena, pruch) VALUES
            ('101340000001', '101 34', 1, 'Верстак', '0001', 'шт', 100, '1'),
            ('101340000002', '101 34', 1, 'Гайковёрт', '0002', 'шт', 200, '1'),
            ('101340000003', '101 34', 1, 'Дрель', '0003', 'шт', 300, '1'),
            ('101340000004', '101 34', 1, 'Ель', '0004', 'шт', 400, '1');
    )"));
    form_materspr form(*session);
    MaterialsWindow window(form, *session, nullptr);
    auto* grid = window.gridForm();
    auto& state = grid->state();
    ASSERT_EQ(state.model().rowCount(), 4);
    const auto nameAt = [&state](int row) { return state.model().value(row, "immat").text(); };
    // The first and the third rows marked, the second current: rows above it go, so it moves
    // up, and the one now in its old place is another item.
    grid->standOn(0);
    QTest::keyClick(grid, Qt::Key_Space);
    grid->standOn(2);
    QTest::keyClick(grid, Qt::Key_Space);
    grid->standOn(1);
    ASSERT_EQ(nameAt(1), "Гайковёрт");
    answers.expect("Удалить все выбранные записи", ui::kAnswerYes)
        .expect("Подтвердите свое решение еще раз !", ui::kAnswerYes);
    window.cmdDelete();
    ASSERT_EQ(state.model().rowCount(), 2);
    EXPECT_EQ(nameAt(state.currentRow()), "Гайковёрт");
    // A change now opens the card of that item, not of its neighbour.
    EXPECT_EQ(window.currentKey(), std::optional<std::int64_t>(2));
}

TEST_F(Windows, ThePrintedListHasTheFilteredRowsInTheGridsOrder) {
    seedList();
    form_materspr form(*session);
    MaterialsWindow window(form, *session, nullptr);
    auto& state = window.gridForm()->state();
    // Only the pieces, by price.
    const int cena = priceColumn(state);
    ASSERT_TRUE(state.set_order(cena));
    state.filter_outer = grids::GridCondition::equal("edizm", "шт");
    state.set_filter();
    ASSERT_EQ(state.model().rowCount(), 3);
    state.setCurrentRow(0);
    const auto items = printedItems(form, window, state);
    if (!items) {
        GTEST_SKIP() << "LibreOffice did not read the print";
    }
    EXPECT_EQ(*items,
              QStringList({"101340000002|0002|Верстак слесарный", "101340000003|0003|Компьютер",
                           "101340000001|0001|Станок токарный"}));
    // No row: the message, nothing printed.
    answers.expect("Выберите позицию для печати !");
    EXPECT_FALSE(form.cmdPrint(std::nullopt, state));
}

// A sort shows every row again while the filter set before it stays stored: the list prints
// what the grid shows, not the rows of that earlier filter.
TEST_F(Windows, AfterAFilterAndASortThePrintedListTakesTheRowsShown) {
    seedList();
    form_materspr form(*session);
    MaterialsWindow window(form, *session, nullptr);
    auto& state = window.gridForm()->state();
    const int cena = priceColumn(state);
    state.filter_outer = grids::GridCondition::equal("edizm", "пачка");
    state.set_filter();
    ASSERT_EQ(state.model().rowCount(), 1);
    ASSERT_TRUE(state.set_order(cena));
    ASSERT_EQ(state.model().rowCount(), 4);
    state.setCurrentRow(0);
    const auto items = printedItems(form, window, state);
    if (!items) {
        GTEST_SKIP() << "LibreOffice did not read the print";
    }
    EXPECT_EQ(*items,
              QStringList({"105360000001||Бумага", "101340000002|0002|Верстак слесарный",
                           "101340000003|0003|Компьютер", "101340000001|0001|Станок токарный"}));
}

// On the page: the prices as amounts up to tens of billions, the dates of the items that have
// them as dates also when other items have no attributes, and every column on one page.
TEST_F(Windows, ThePrintedListShowsItsPricesAndDatesOnOnePage) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO materspr (kod, sch, c_org, immat, numinv, edizm, cena, pruch) VALUES
            ('101340000001', '101 34', 1, 'Здание', '0001', 'шт', 98765432109.87, '1'),
            ('101340000002', '101 34', 0, 'Верстак', '0002', 'шт', 8000, '1'),
            ('101340000003', '101 34', 1, 'Станок', '0003', 'шт', 45000.5, '1');
        INSERT INTO materspr_dop (c_mat, datpost, datvvod) VALUES (1, '2020-04-01', '2020-05-06');
    )"));
    QDir(prog.path()).mkpath("templates");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/t_Список выбранных материалов.xlsx"),
                            prog.file("templates/t_Список выбранных материалов.xlsx")));
    form_materspr form(*session);
    MaterialsWindow window(form, *session, nullptr);
    auto& state = window.gridForm()->state();
    state.setCurrentRow(0);
    desktop::clearShown();
    ASSERT_TRUE(form.cmdPrint(window.currentKey(), state));
    ASSERT_FALSE(desktop::shown().isEmpty());
    ASSERT_TRUE(QDir().mkpath(prog.file("pages")));
    const test::PrintedPages p =
        test::printedPages(desktop::shown().back(), prog.file("pages"), prog.file("profile"));
    if (p.run.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << "LibreOffice did not lay out the list: " << p.run.text.toStdString();
    }
    ASSERT_EQ(p.run.verdict, test::OtherProgram::Verdict::Accepted) << p.run.text.toStdString();
    ASSERT_EQ(p.pages.size(), 1) << p.pages.join(u'\n').toStdString();
    const QString page = p.pages.front();
    EXPECT_FALSE(page.contains(u"###")) << page.toStdString();
    for (const char* shown :
         {"98,765,432,109.87", "8,000.00", "45,000.50", "4/1/2020", "5/6/2020", "Дата ввода"}) {
        EXPECT_TRUE(page.contains(QString::fromUtf8(shown))) << shown << "\n" << page.toStdString();
    }
    EXPECT_FALSE(page.contains(u"2020-04-01")) << page.toStdString();
}

// The main menu's bars open the forms registered under their names.
TEST_F(Windows, TheMenuBarsFindTheirForms) {
    shell::FormRegistry forms;
    QWidget parent;
    QStringList opened;
    struct Marking : controls::MarkingDialogs {
        void consolidateAny(int, int, const QString& table, const QString&, const QString&,
                            const controls::BookCondition&) override {
            tables << table;
        }
        void consolidateVidb(int, int) override { tables << "vidb"; }
        QStringList tables;
    } marking;
    materials::registerForms(
        forms, *session, parent,
        [&](QDialog& d) {
            opened << d.objectName();
            return int(QDialog::Rejected);
        },
        &marking);
    EXPECT_TRUE(forms.open("form_komissiya"));
    EXPECT_EQ(opened, QStringList({"form_komissiya"}));
    EXPECT_TRUE(forms.open("form_materspr"));
    auto* window = parent.findChild<MaterialsWindow*>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), " Справочник материалов");
    // The material-group filter marks its groups in the settings' dialog.
    auto* groups = window->findChild<QWidget*>("Cls_groupmat1");
    ASSERT_TRUE(groups);
    auto* dots = groups->findChild<QToolButton*>("cmdSel");
    auto* choice = groups->findChild<QComboBox*>("cboSel");
    ASSERT_TRUE(dots && choice);
    EXPECT_FALSE(dots->isEnabled());  // "all groups" marks nothing
    choice->setCurrentIndex(1);
    emit choice->activated(1);
    ASSERT_TRUE(dots->isEnabled());
    dots->click();
    EXPECT_EQ(marking.tables, QStringList({"table_mater_group"}));
    window->close();
    // The opening balances come with the record windows' edit forms.
    grids::RecordEditForms editForms;
    materials::registerOpeningForms(forms, editForms, *session, parent, [&](QDialog& d) {
        opened << d.objectName();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(forms.open("form_ostatmat"));
    EXPECT_EQ(opened.back(), "form_ostatmat");
}

TEST_F(Windows, AnEmptyDirectoryAsksForARow) {
    form_materspr form(*session);
    MaterialsWindow window(form, *session, nullptr);
    answers.expect("Выберите строку для изменения !");
    window.cmdEdit();
    answers.expect("Выберите строку для копирования !");
    window.cmdCopy();
    answers.expect("Выберите строку для удаления !");
    window.cmdDelete();
}

TEST_F(Windows, TheCardRefusesADayThatDoesNotExist) {
    form_materspr_edit form(*session, shell::XValue(0), {}, "101 34");
    MaterialCardDialog card(form);
    card.box(form_materspr_edit::immat)->setText("Станок токарный");
    card.box(form_materspr_edit::datvvod)->setText("30.02.2024");
    card.box(form_materspr_edit::cena)->setText("125 000.505");
    shoot(card, "form_materspr_edit");
    answers.expect("не является суммой");
    card.save();
    EXPECT_EQ(card.result(), QDialog::Rejected);
    card.box(form_materspr_edit::cena)->setText("125 000.50");
    answers.expect("дата \"30.02.2024\" не существует");
    card.save();
    card.box(form_materspr_edit::datvvod)->setText("28.02.2024");
    card.save();
    EXPECT_EQ(card.result(), QDialog::Accepted);
    EXPECT_EQ(db->scalar(u"SELECT kod || '/' || cena FROM materspr")->text(),
              "101340000001/125000.5");
    // Inventories have no fixed-asset fields.
    form_materspr_edit paper(*session, shell::XValue(0), {}, "105 36");
    MaterialCardDialog second(paper);
    EXPECT_FALSE(second.box(form_materspr_edit::nizn)->isEnabled());
}

// The card offers the units, the depreciation groups and the OKOF names from their books, and
// keeps whatever is typed as it stands.
TEST_F(Windows, TheCardLooksUpUnitsGroupsAndOkofCodes) {
    ASSERT_TRUE(
        db->execScript(uR"(
        DELETE FROM edizm;
        INSERT INTO edizm (kod, im) VALUES ('796', 'шт'), ('166', 'Кг'), ('112', 'л'),
            ('999', '   ');
        INSERT INTO table_spr_okof3 (kod, im, id_gr_amort) VALUES
            ('320.26.20.11', 'Машины вычислительные электронные цифровые портативные', 2),
            ('330.28.22', 'Оборудование подъемно-транспортное', 0);
    )"));
    form_materspr_edit form(*session, shell::XValue(0), {}, "101 34");
    EXPECT_EQ(form.units(), (std::vector<QString>{"Кг", "л", "шт"}));
    ASSERT_EQ(form.depreciationGroups().size(), 10u);
    MaterialCardDialog card(form);
    using F = form_materspr_edit;
    auto* units = card.findChild<QComboBox*>(QStringLiteral("choice%1").arg(int(F::edizm)));
    ASSERT_TRUE(units);
    EXPECT_EQ(units->count(), 3);
    units->setCurrentIndex(0);
    EXPECT_EQ(card.box(F::edizm)->text(), "Кг");
    card.box(F::edizm)->setText("упак. по 10 шт");  // not in the book: kept as typed
    // A code of the classifier names itself and proposes its group while none is given.
    card.box(F::okof)->setText("320.26.20.11");
    EXPECT_EQ(card.okofLabel()->text(), "Машины вычислительные электронные цифровые портативные");
    EXPECT_EQ(card.box(F::id_gr_amort)->text(), "2");
    EXPECT_TRUE(card.groupLabel()->text().startsWith("Вторая группа"));
    // A given group stays; a code without a group proposes none.
    card.box(F::id_gr_amort)->setText("5");
    card.box(F::okof)->setText("330.28.22");
    EXPECT_EQ(card.box(F::id_gr_amort)->text(), "5");
    card.box(F::okof)->setText("999.99");
    EXPECT_EQ(card.okofLabel()->text(), "Кода нет в классификаторе ОКОФ");
    card.box(F::id_gr_amort)->setText("11");
    EXPECT_EQ(card.groupLabel()->text(), "Нет такой группы амортизации");
    card.box(F::immat)->setText("Ноутбук");
    shoot(card, "form_materspr_edit_lookups");
    answers.expect("Группы амортизации 11 нет в классификации основных средств !");
    card.save();
    EXPECT_EQ(card.result(), QDialog::Rejected);
    card.box(F::id_gr_amort)->setText("3");
    card.box(F::okof)->setText("320.26.20.11");
    card.save();
    EXPECT_EQ(card.result(), QDialog::Accepted);
    EXPECT_EQ(db->scalar(u"SELECT m.edizm || '/' || d2.okof || '/' || d2.id_gr_amort FROM materspr "
                         u"m JOIN materspr_dop2 d2 ON d2.c_mat = m.c_tab")
                  ->text(),
              "упак. по 10 шт/320.26.20.11/3");
}

}  // namespace
}  // namespace vorn::materials
