/*
 * Drives the contract editor window through openDogovorEdit with a lambda playing the user, then
 * checks both what the window shows and what reaches the database. The fixture's open() shows the
 * dialog, waits until it is active, runs the lambda and hands back the editor's answer, which the
 * tests read as the contract's key after a save. The financing and goods editors are replaced by
 * small functions, so the grid buttons work without further windows. Messages the window should
 * raise are queued in answers before the click that raises them. Database checks follow open(),
 * when the window has finished.
 */
#include "treasury/contracts/form_dogovor_edit_ui.h"

#include "contract_fixture.h"
#include "platform/shell/desktop.h"
#include "treasury/contracts/contract_print.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the global namespace,
// where QString is declared. Inside vorn::treasury it would not be found, and a failed comparison
// would not print readable text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

// GoogleTest builds a new fixture object for each test, so the caption, the recorded variants and
// the queued answers never carry over from one test to the next.
class ContractWindow : public test::ContractDatabase {
protected:
    // Runs the editor as the contract list does; `act` plays the user.
    shell::XValue open(const shell::XValue& key, std::function<void(DogovorEditDialog&)> act,
                       ContractLineEditors editors = {}) {
        // The tests pass false as the key for a new contract and a number for a stored one. The
        // callback takes the place of the modal run, so its return value is the dialog's result.
        return openDogovorEdit(
            *session, {key, shell::XValue("E"), 100, 100}, nullptr,
            [&](QDialog& d) {
                // The cast is unchecked: it relies on openDogovorEdit handing its own editor
                // window to the callback.
                auto& dialog = static_cast<DogovorEditDialog&>(d);
                // Copied out while the dialog exists, so that a test can compare it after open()
                // has returned.
                caption = dialog.windowTitle();
                dialog.show();
                dialog.activateWindow();
                // Key presses and focus changes in the tests need an active window, so the wait
                // comes before act. A failed wait is recorded, but act still runs.
                EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
                act(dialog);
                return dialog.result();
            },
            nullptr, editors);
    }
    static void confirm(QLineEdit* box, const QString& text) {
        // Selecting all first makes insert() replace the old text. insert() does not emit
        // editingFinished, which normally comes with Enter or loss of focus, so the signal is sent
        // by hand to run the window's reaction.
        box->setFocus();
        box->selectAll();
        box->insert(text);
        emit box->editingFinished();
    }
    // A financing line editor that writes one line of the year.
    ContractLineEditors editors() {
        ContractLineEditors e;
        // The returned key tells the window which line was written, and the grid then stands on
        // it. The lambda captures the fixture, which outlives each open() call.
        e.financing = [this](WorkingLines& lines, std::int64_t key,
                             QPoint) -> std::optional<std::int64_t> {
            ++opened;
            // Key 0 asks for a new line; any other key is an existing line, whose cena is changed
            // and whose key is returned unchanged.
            if (key != 0) {
                lines.update(key, {{"cena", 7.0}});
                return key;
            }
            const std::int64_t k = lines.nextKey();
            // The values come back in the save test: type_kbk 31 with cena 1250.5 is counted in
            // the table, and after reopening the grid shows kbk as 07501050201, without the space
            // that kbk_ist has.
            lines.insert({{"c_tab", k},
                          {"i_year", 2024},
                          {"vidb", "1"},
                          {"type_kbk", "31"},
                          {"kbk_ist", "075 01050201"},
                          {"kbk", "07501050201"},
                          {"cena", 1250.5}});
            return k;
        };
        e.goods = [this](WorkingLines&, std::int64_t, QPoint,
                         int variant) -> std::optional<std::int64_t> {
            // Only the variant is recorded. Returning nullopt says that no line was written, so
            // the goods grids stay as they are.
            variants.push_back(variant);
            return std::nullopt;
        };
        return e;
    }

    QString caption;
    int opened = 0;
    std::vector<int> variants;
    test::ScriptedAnswers answers;
};

TEST_F(ContractWindow, ShowsTheFourPagesAndTheGridsAsDescribed) {
    open(false, [](DogovorEditDialog& d) {
        ASSERT_EQ(d.pgfMain->count(), 4);
        EXPECT_EQ(d.pgfMain->tabText(0), "Общие");
        // Qt reads a single ampersand in a tab's text as the mark of a shortcut key, so a literal
        // one has to be doubled.
        EXPECT_EQ(d.pgfMain->tabText(1), "График финансирования && Предмет контракта")
            << "shown with one ampersand";
        EXPECT_EQ(d.pgfMain->tabText(2), "Дополнительные хар-ки");
        EXPECT_EQ(d.pgfMain->tabText(3), "Материалы");
        EXPECT_EQ(d.cboObVid->count(), 3);
        EXPECT_EQ(d.cboObVid->currentText(), " Договор");
        EXPECT_EQ(d.txtObNum->text(), "000000001");
        // The proposed name joins the kind, the date and the number. The kind's entry in the list
        // begins with a space, which the name does not take over.
        EXPECT_EQ(d.txtObName->text(), "Договор от 10.03.2024 № 000000001");
        EXPECT_EQ(d.Cls_text_an1->get_an(), "03");
        EXPECT_FALSE(d.chkIspolDoc->isChecked());
        // isHidden() reads the label's own hidden flag. isVisible() would also be false for a
        // label that merely lies on a tab page not in front.
        EXPECT_TRUE(d.lblPostIspDoc->isHidden());
        // Asserted rather than expected, because the header checks below reach up to column 28,
        // the last of the 29.
        ASSERT_EQ(d.grdCena->model()->columnCount(), 29);
        EXPECT_TRUE(d.grdCena->isColumnHidden(0)) << "the key";
        EXPECT_EQ(d.grdCena->model()->headerData(4, Qt::Horizontal).toString(), "КБК");
        EXPECT_GE(d.grdCena->columnWidth(4), 124);
        EXPECT_EQ(d.grdCena->model()->headerData(28, Qt::Horizontal).toString(), "Примечание");
        EXPECT_EQ(d.grdMat->model()->columnCount(), 6);
        EXPECT_EQ(d.grdMat->model()->headerData(1, Qt::Horizontal).toString(), "Код мат.");
        EXPECT_EQ(d.grdUsl->model()->headerData(1, Qt::Horizontal).toString(), "Код усл.");
        EXPECT_GE(d.grdUsl->columnWidth(1), 50);
        EXPECT_FALSE(d.cmdCenaNew->isEnabled()) << "no line editor is given";
        d.cmdCancel->click();
    });
    EXPECT_EQ(caption, " редактирование Договора");
    // The window had already proposed number 000000001, yet cancelling leaves no contract row
    // behind.
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors"), 0);
}

// The contract's texts refuse a paste longer than the contract keeps whole: the box kept its
// start and the subject, purpose or comment was saved cut without a word.
TEST_F(ContractWindow, ATextPastedLongerThanItsBoxIsRefusedWhole) {
    open(false, [](DogovorEditDialog& d) {
        for (QLineEdit* box : {d.txtObSoder, d.txtObNaznPlat, d.txtKomment}) {
            SCOPED_TRACE(box->objectName().toStdString());
            // Text already in the box would count towards its limit, so each box starts empty. The
            // limit lies between the two pastes: 255 characters leave the box empty, 254 go in
            // whole.
            box->clear();
            QApplication::clipboard()->setText(QString(255, u'ж'));
            // The shortcut takes the box's own paste path, which setText() would bypass.
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), "");
            QApplication::clipboard()->setText(QString(254, u'ж'));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), QString(254, u'ж'));
        }
    });
}

TEST_F(ContractWindow, KindNumberAndExecutiveDocumentReactInTheWindow) {
    open(false, [this](DogovorEditDialog& d) {
        // setText() does not emit editingFinished, so the typed name stands until a reaction
        // rebuilds it. Confirming the subject leaves it alone; confirming the number replaces it
        // with the composed name.
        d.txtObName->setText("вручную");
        confirm(d.txtObSoder, "Поставка");
        EXPECT_EQ(d.txtObName->text(), "вручную");
        confirm(d.txtObNum, "42");
        EXPECT_EQ(d.txtObName->text(), "Договор от 10.03.2024 № 42");

        d.pgfMain->setCurrentIndex(2);
        d.chkIspolDoc->click();
        EXPECT_TRUE(d.chkIspolDoc->isChecked());
        // The list type is spelled out because the pointers have different classes, and the
        // compiler could not deduce a common one.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 d.Cls_txt_spr_enum_TipSved, d.Cls_txt_spr_enum_IstFin, d.Cls_txt_spr_enum_NaimB,
                 d.Cls_txt_spr_enum_VidVneb, d.Cls_txt_spr_enum_SposRazm, d.Cls_txt_spr_enum_TipIzm,
                 d.Cls_txt_spr_enum_VidReestr, d.txtNumReestr, d.txtNumTorg, d.Cls_date_Auk}) {
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        }
        EXPECT_TRUE(d.txtDocOsnK->isEnabled());
        EXPECT_FALSE(d.lblPostIspDoc->isHidden());
        EXPECT_EQ(d.lblDocOsnK1->text(), "Наименование судебного органа,");
        EXPECT_EQ(d.lblDocOsnNum->text(), "№ уведомления:");

        d.cboObVid->setCurrentIndex(1);
        // QComboBox emits activated when the user picks an entry, not on setCurrentIndex(), so the
        // signal is sent by hand after the index is set.
        emit d.cboObVid->activated(1);
        EXPECT_EQ(d.txtObName->text(), "Государственный контракт от 10.03.2024 № 42");
        // The second kind both clears and locks the executive document box, and with it the
        // dependent fields and label return to their usual state.
        EXPECT_FALSE(d.chkIspolDoc->isChecked());
        EXPECT_FALSE(d.chkIspolDoc->isEnabled());
        EXPECT_TRUE(d.txtNumTorg->isEnabled());
        EXPECT_EQ(d.lblDocOsnNum->text(), "№:");
        d.cboObVid->setCurrentIndex(2);
        emit d.cboObVid->activated(2);
        EXPECT_TRUE(d.chkIspolDoc->isEnabled());
        // Choosing the third kind unlocks the box but does not bring back the earlier tick.
        EXPECT_FALSE(d.chkIspolDoc->isChecked());
        d.cmdCancel->click();
    });
}

TEST_F(ContractWindow, ACounterpartyConfirmedFillsTheRequisitesAndTheContractIsSaved) {
    const auto bank = requisites("ООО Ромашка, р/с");
    // Item 100 is linked to bank requisites and item 200 is not, so switching from one to the
    // other shows that the old requisites are emptied.
    item("100", "ООО Ромашка", bank);
    item("200", "ИП Сидоров");
    const auto saved = open(
        false,
        [this, bank](DogovorEditDialog& d) {
            answers.expect("Нужно обязательно выбрать Контрагента !");
            QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
            EXPECT_TRUE(d.isVisible() || d.result() == 0) << "the window stays";
            d.Cls_text_an1->Cls_text1->Base_text1->setText("100");
            d.Cls_text_an1->Cls_text1->Base_text1->check();
            EXPECT_EQ(d.Cls_txt_spr_bankrek1->key(), bank);
            d.Cls_text_an1->Cls_text1->Base_text1->setText("200");
            d.Cls_text_an1->Cls_text1->Base_text1->check();
            EXPECT_EQ(d.Cls_txt_spr_bankrek1->key(), 0) << "no linked requisites: emptied";

            d.pgfMain->setCurrentIndex(1);
            answers.expect("Выберите запись для редактировния.");
            d.cmdCenaEdit->click();
            d.cmdCenaNew->click();
            d.cmdCenaNew->click();
            EXPECT_EQ(d.grdCena->model()->rowCount(), 2);
            EXPECT_EQ(DogovorEditDialog::currentKey(*d.grdCena), 2) << "stands on the new line";
            // Two lines were added, with keys 1 and 2, and the grid stands on 2, so that is the
            // one deleted. The next new line gets key 3: a deleted key is not given out again.
            answers.expect("Удалить параметр  ???", ui::kAnswerYes);
            d.cmdCenaDelete->click();
            EXPECT_EQ(d.grdCena->model()->rowCount(), 1);
            d.cmdCenaNew->click();
            EXPECT_EQ(DogovorEditDialog::currentKey(*d.grdCena), 3);
            d.pgfMain->setCurrentIndex(3);
            d.cmdNewMat->click();
            d.cmdNewUsl->click();
            // The materials button passes variant 2 and the services button variant 3, in the
            // order of the clicks.
            EXPECT_EQ(variants, (std::vector<int>{2, 3}));
            d.cmdSave->click();
        },
        editors());
    ASSERT_TRUE(saved.isNumber());
    const auto key = qlonglong(saved.number());
    // Three lines were created and one deleted, so the two left, keys 1 and 3 in the window, are
    // stored under the new contract's key.
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors_cena WHERE c_dogovor = ? AND "
                    "type_kbk = '31' AND cena = 1250.5",
                    {key}),
              2);
    // The query returns c_brek itself, not a number of rows: 0, because counterparty 200 has no
    // linked requisites.
    EXPECT_EQ(count("SELECT c_brek FROM table_dogovors WHERE c_tab = ?", {key}), 0);
    EXPECT_TRUE(answers.finished());

    // Opened again, the grid shows the stored lines with their display code.
    open(saved, [](DogovorEditDialog& d) {
        ASSERT_EQ(d.grdCena->model()->rowCount(), 2);
        EXPECT_EQ(d.grdCena->model()->index(0, 4).data().toString(), "07501050201");
        EXPECT_EQ(d.grdCena->model()->index(0, 6).data().toString(), "1 250,50");
        EXPECT_EQ(d.Cls_text_an1->get_value(), "200");
        d.cmdCancel->click();
    });
}

// An impossible date left in a box is refused at the save, the print and the posting, not
// read as no date: the contract would be stored without its date while the box still shows
// what was typed.
TEST_F(ContractWindow, AnImpossibleDateLeftInItsBoxStopsTheSavePrintAndPosting) {
    item("100", "ООО Ромашка");
    const auto saved = open(false, [&](DogovorEditDialog& d) {
        d.Cls_text_an1->Cls_text1->Base_text1->setText("100");
        d.Cls_text_an1->Cls_text1->Base_text1->check();
        d.Cls_date_Ob->BASE_TEXT1->setText("31.02.2024");
        // The save is tried with the focus in the date box and again from another box. Both times
        // it must be refused and the focus must end in the date box.
        for (QWidget* focus : {static_cast<QWidget*>(d.Cls_date_Ob->BASE_TEXT1),
                               static_cast<QWidget*>(d.txtObSoder)}) {
            focus->setFocus();
            answers.expect("Такой даты нет: 31.02.2024");
            d.cmdSave->click();
            EXPECT_TRUE(d.isVisible()) << "the window stays";
            EXPECT_EQ(d.focusWidget(), d.Cls_date_Ob->BASE_TEXT1);
        }
        answers.expect("Такой даты нет: 31.02.2024");
        d.cmdPrint->click();
        // The posting button is disabled while this flag is off, and click() does nothing on a
        // disabled button, so the tick comes first.
        d.chkSvedBOFlag->setChecked(true);
        answers.expect("Такой даты нет: 31.02.2024");
        d.cmdProvBOEdit->click();
        // 2024 is a leap year, so 29 February exists and the save goes through. The single row
        // counted below shows that the refused attempts stored nothing.
        d.Cls_date_Ob->BASE_TEXT1->setText("29.02.2024");
        d.cmdSave->click();
    });
    ASSERT_TRUE(saved.isNumber());
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors"), 1);
    auto stored = db->scalar(u"SELECT ob_date FROM table_dogovors WHERE c_tab = ?",
                             {qlonglong(saved.number())});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->date(), QDate(2024, 2, 29));
    EXPECT_TRUE(answers.finished());
}

TEST_F(ContractWindow, TheObligationBlockFollowsItsFlagAndItsPosting) {
    session->pub.m_kodlogin = 1;
    const auto who = item("100", "ООО Ромашка");
    const auto key = contract("7", who);
    // The date differs from 10.03.2024, the date a new contract gets here, so the 5 March proposed
    // for the obligation must come from the contract.
    ASSERT_TRUE(
        db->update(u"table_dogovors", {{"ob_date", QDate(2024, 3, 5)}}, u"c_tab = ?", {key}));
    ASSERT_TRUE(db->insert(u"table_dogovors_cena", {{"c_dogovor", key},
                                                    {"i_year", 2024},
                                                    {"vidb", "4"},
                                                    {"type_kbk", "10"},
                                                    {"stat", "226"},
                                                    {"cena", 40.0}}));
    open(qlonglong(key), [](DogovorEditDialog& d) {
        EXPECT_FALSE(d.chkSvedBOFlag->isChecked());
        EXPECT_FALSE(d.cmdProvBOEdit->isEnabled());
        EXPECT_TRUE(d.lblProvBOEdit->isHidden());
        d.chkSvedBOFlag->click();
        EXPECT_TRUE(d.cmdProvBOEdit->isEnabled());
        EXPECT_EQ(d.txtSvedBONum->text(), "000000001");
        EXPECT_EQ(d.Cls_date_SvedBODate->get_value(), QDate(2024, 3, 5));
        EXPECT_EQ(d.cmdProvBOEdit->text(), "Создать");
        // The posting is written at this click, not at the save. Its schd, checked after the
        // cancel, carries the line's type_kbk 10 and stat 226.
        d.cmdProvBOEdit->click();
        EXPECT_EQ(d.cmdProvBOEdit->text(), "Изменить");
        EXPECT_FALSE(d.lblProvBOEdit->isHidden());
        d.cmdCancel->click();
    });
    EXPECT_EQ(count("SELECT count(*) FROM operab WHERE schd = '506 10 226'"), 1);
    open(qlonglong(key), [](DogovorEditDialog& d) {
        EXPECT_EQ(d.cmdProvBOEdit->text(), "Изменить") << "the posting outlives the cancel";
        EXPECT_FALSE(d.lblProvBOEdit->isHidden());
        d.cmdCancel->click();
    });
}

// The print button offers the three forms with the first chosen; a cancel prints nothing,
// a choice prints what the window shows, unsaved.
TEST_F(ContractWindow, ThePrintButtonOffersTheFormsAndACancelPrintsNothing) {
    // QFile::copy() does not create directories, so the folder has to exist first. Only the second
    // form's template is copied, as that is the one chosen below.
    QDir(prog.path()).mkpath("templates");
    const QString name =
        QFileInfo(ContractPrint::choices()[1].templateName).completeBaseName() + ".xlsx";
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TEMPLATES_DIR) + "/" + name, prog.file("templates/" + name)));
    desktop::clearShown();
    QStringList offered;
    int standing = -1;
    open(false, [&](DogovorEditDialog& d) {
        for (const bool choose : {false, true}) {
            // cmdPrint->click() does not return until the modal list closes, so the code that
            // answers the list is queued beforehand and runs inside the list's event loop.
            QTimer::singleShot(0, [&, choose] {
                auto* list =
                    qobject_cast<grids::SelectAnyArrDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(list, nullptr);
                // The list opens twice; without clearing, the names from the cancelled pass would
                // stay and the final comparison would see six.
                offered.clear();
                const auto* model = list->lstSelectAny->model();
                for (int r = 0; r < model->rowCount(); ++r) {
                    offered << model->index(r, 1).data().toString().trimmed();
                }
                standing = list->lstSelectAny->currentIndex().row();
                if (choose) {
                    list->lstSelectAny->setCurrentIndex(model->index(1, 0));
                    list->cmdOk->click();
                } else {
                    list->cmdCancel->click();
                }
            });
            d.cmdPrint->click();
            EXPECT_EQ(desktop::shown().size(), choose ? 1 : 0);
        }
        d.reject();
    });
    EXPECT_EQ(offered, (QStringList{"Сведения о государственном или муниципальном контракте",
                                    "Сведения об исполнении (прекращении действия) контракта",
                                    "Сведения о принятом бюджетном обязательстве (Ф-0531702)"}));
    EXPECT_EQ(standing, 0);
    ASSERT_EQ(desktop::shown().size(), 1);
    EXPECT_TRUE(desktop::shown().back().contains("Сведения об исполнении"));
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors"), 0);
}

}  // namespace
}  // namespace vorn::treasury
