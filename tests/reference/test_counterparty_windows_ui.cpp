/*
 * Operates the counterparty, subdivision and simple-editor windows as a user would, on three cards
 * the fixture writes. A test builds the call arguments into a form, runs Init, wraps the form in
 * its dialog and sends clicks and keys; form, dialog and session share one database, so a result
 * can be checked on the screen, in the form's flags and in the tables. Message boxes are scripted:
 * the expected text and its answer are queued before the action that raises the box. A second
 * connection to the same folder plays another workstation.
 */
#include "platform/xlsx/workbook.h"
#include "reference/form_bankrek_ui.h"
#include "reference/form_edit_simple_ui.h"
#include "reference/form_sprpodrb_ui.h"
#include "reference/list_view_ui.h"
#include "reference_test.h"
#include "shell/forms/form_changedate.h"
#include "shell/schema/schema.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/list_refresh_ui.h"
#include "ui/grids/cursor_model.h"
#include "ui/panels/m_grid_panel_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QToolTip>

using namespace vorn;
using namespace vorn::reference;

namespace {

// Where a look at a window is kept when the run asks for one (VORN_SHOT_DIR).
void keepLook(QWidget& w, const char* name) {
    // An unset variable and an empty one both mean no pictures. Callers give the name without its
    // extension, which is added below and sets the format.
    const QByteArray dir = qgetenv("VORN_SHOT_DIR");
    if (dir.isEmpty()) {
        return;
    }
    w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

class WindowsTest : public test::ReferenceTest {
protected:
    // Lays out three cards, of which the school's has two requisite rows and the others one; the
    // row counts and the report lines in the tests follow from this.
    void SetUp() override {
        ReferenceTest::SetUp();
        // The controls' colours, as the first working date of a database stores them.
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
        RequisiteTables tables(*db, session->oorg);
        const char* names[][2] = {{"Ромашка", "ООО \"Ромашка\""},
                                  {"УФК", "Управление Федерального казначейства"},
                                  {"Школа 5", "МБОУ Средняя общеобразовательная школа № 5"}};
        for (auto& n : names) {
            Requisite r;
            r.smallorg = QString::fromUtf8(n[0]);
            r.org = QString::fromUtf8(n[1]);
            // The three cards share one INN and KPP: createCard takes a repeat as it is, and the
            // question about it comes from the window.
            r.inn = "7701234567";
            r.kpp = "770101001";
            r.nrs = "40102810445370000059";
            r.adress = "г. Москва, ул. Лесная, 1";
            // Overwritten on each pass, so after the loop it holds the key of the last card, the
            // school's.
            first = tables.createCard(r).value_or(0);
        }
        // A copy of the school's row with another tip. It keeps the id_list it was read with, so
        // it falls under the same card and makes no fourth one.
        Requisite four = *tables.read(first);
        four.tip = 4;
        four.id_org = 0;
        tables.insertRow(four);
    }

    // The c_tab key in bankrekb of the school's original row; it is not the key of the card, which
    // is id_list.
    std::int64_t first = 0;
};

// The arguments choose the layout: {1, key} shows both lists, {4, key, 4} hides the card list and
// offers a button to pick, and {key, "E"} shows the editor alone.
TEST_F(WindowsTest, TheCounterpartiesWindowShowsItsPartsByMode) {
    form_bankrek list(*session, *BankrekCall::fromArgs({1, qint64(first)}));
    list.Init();
    BankrekDialog d(list, *session);
    d.show();
    EXPECT_TRUE(d.cardList()->isVisible());
    EXPECT_TRUE(d.requisitesList()->isVisible());
    EXPECT_FALSE(d.editor()->isVisible());
    EXPECT_EQ(d.cardList()->state().model().rowCount(), 3);
    EXPECT_EQ(d.requisitesList()->state().model().rowCount(), 2);
    EXPECT_EQ(d.requisitesList()->state().model().value(0, "tipname").text(), "Основной");
    EXPECT_TRUE(d.cardList()->m_BAdd->isVisible());
    EXPECT_FALSE(d.requisitesList()->m_Find->isVisible());
    // A click on another card shows its requisites.
    const int other = d.cardList()->state().currentRow() == 0 ? 1 : 0;
    d.cardList()->m_Grild->setCurrentIndex(d.cardList()->m_Grild->model()->index(other, 1));
    EXPECT_EQ(d.requisitesList()->state().model().rowCount(), 1);
    EXPECT_EQ(list.m_id_org(), d.cardList()->state().current().key());
    // rowOf looks for a card key, while `first` is the key of a requisite row, so the row is read
    // to get its id_list.
    const int back = list.cards().rowOf(RequisiteTables(*db, session->oorg).read(first)->id_list);
    d.cardList()->m_Grild->setCurrentIndex(d.cardList()->m_Grild->model()->index(back, 1));
    EXPECT_EQ(d.requisitesList()->state().model().rowCount(), 2);
    auto* razdel = d.findChild<QPushButton*>("m_Razdel");
    ASSERT_TRUE(razdel);
    QTest::mouseClick(razdel, Qt::LeftButton);
    EXPECT_TRUE(d.editor()->isVisible());
    EXPECT_EQ(razdel->text(), "Убрать реквизиты");
    EXPECT_EQ(d.field("txtInn")->text(), "7701234567");
    EXPECT_TRUE(d.field("txtInn")->isReadOnly());
    keepLook(d, "form_bankrek");
    // From here the buttons change their roles: cmdAdd saves and cmdDelete cancels, so the later
    // click on cmdDelete removes nothing. The card list is locked so that the card being edited
    // cannot be changed underneath.
    QTest::mouseClick(d.button("cmdChange"), Qt::LeftButton);
    EXPECT_FALSE(d.field("txtInn")->isReadOnly());
    EXPECT_FALSE(d.cardList()->isEnabled());
    EXPECT_EQ(d.button("cmdAdd")->text(), " Сохранить");
    keepLook(d, "form_bankrek_editing");
    // Esc is the editor's exit, which waits for the edit to end.
    answers.expect("Завершите процесс редактирования");
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(list.closed());
    QTest::mouseClick(d.button("cmdDelete"), Qt::LeftButton);  // " Отменить"
    EXPECT_TRUE(d.cardList()->isEnabled());

    form_bankrek picker(*session, *BankrekCall::fromArgs({4, qint64(first), 4}));
    picker.Init();
    BankrekDialog p(picker, *session);
    p.show();
    EXPECT_FALSE(p.cardList()->isVisible());
    EXPECT_TRUE(p.button("Command1")->isVisible());
    EXPECT_EQ(p.requisitesList()->button(panels::GridPanelState::Report)->text(),
              "Показать реквизиты");
    keepLook(p, "form_bankrek_picker");
    // Picking closes the dialog as Accepted and sets m_return_value, from which the caller learns
    // that a choice was made.
    QTest::mouseClick(p.button("Command1"), Qt::LeftButton);
    EXPECT_EQ(p.result(), QDialog::Accepted);
    EXPECT_TRUE(picker.m_return_value);

    form_bankrek alone(*session, *BankrekCall::fromArgs({qint64(first), "E"}));
    alone.Init();
    BankrekDialog a(alone, *session);
    a.show();
    EXPECT_FALSE(a.cardList()->isVisible());
    EXPECT_TRUE(a.editor()->isVisible());
    // With the editor alone Esc leaves at once, unlike in the list window during an edit; G_Return
    // of -1 tells the caller that nothing was saved.
    QTest::keyClick(&a, Qt::Key_Escape);
    EXPECT_EQ(a.result(), QDialog::Rejected);
    EXPECT_EQ(session->pub.G_Return, -1);
}

// A card another workstation adds shows in the open window on F5 or within seconds by itself,
// but not while an edit is open there, which keeps what is typed; a new card of an INN and
// KPP already kept is asked about, not doubled without a word.
TEST_F(WindowsTest, OpenedBesideAFieldTheWindowStaysInsideALowMainWindow) {
    // The main window of a 1366x768 screen, below it the taskbar.
    QMainWindow main;
    // The window reaches down to 30 + 698 = 728, which leaves 40 of the 768 pixels for the
    // taskbar.
    main.setGeometry(0, 30, 1366, 698);
    main.show();
    form_bankrek list(*session, *BankrekCall::fromArgs({1, qint64(first), 1, 400, 300}));
    list.Init();
    BankrekDialog d(list, *session, &main);
    d.show();
    // Lets the pending move and resize events through before the place is measured.
    QApplication::processEvents();
    // frameGeometry counts the dialog's title bar and borders, geometry of the main window leaves
    // its own out, so the whole dialog has to fit inside the inner area.
    EXPECT_TRUE(main.geometry().contains(d.frameGeometry()))
        << d.frameGeometry().x() << "," << d.frameGeometry().y() << " " << d.frameGeometry().width()
        << "x" << d.frameGeometry().height();
}

TEST_F(WindowsTest, TheCounterpartiesWindowShowsAnotherWorkstationsCardAndAsksAboutARepeat) {
    form_bankrek list(*session, *BankrekCall::fromArgs({3, qint64(first)}));
    list.Init();
    BankrekDialog d(list, *session);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    // Counts the rows of the grid's model anew at each call, so it can be polled while the window
    // refreshes itself.
    auto cards = [&] { return d.cardList()->state().model().rowCount(); };
    ASSERT_EQ(cards(), 3);
    // A separate connection to the same folder: what it writes reaches the window only when the
    // window reads the table again.
    auto elsewhere = db::Database::open(db->folder());
    ASSERT_TRUE(elsewhere);
    elsewhere->setCatalog(&shell::schema::catalog());
    // The cards added here share one KPP and differ by INN, so none of them repeats another. A
    // failed ASSERT leaves just this lambda, not the test.
    auto added = [&](const char* name, const char* inn) {
        RequisiteTables theirs(*elsewhere, session->oorg);
        Requisite r;
        r.smallorg = QString::fromUtf8(name);
        r.org = QString::fromUtf8(name);
        r.inn = QString::fromUtf8(inn);
        r.kpp = "710101001";
        ASSERT_TRUE(theirs.createCard(r));
    };
    added("Берёзка", "7100000001");
    QTest::keyClick(d.cardList()->m_Grild, Qt::Key_F5);
    EXPECT_EQ(cards(), 4);
    added("Ива", "7100000002");
    // No key is sent this time; the window's own timer has to bring the fifth card.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cards() == 5; }, 10000));
    keepLook(d, "form_bankrek_refreshed");

    // While an edit is open nothing is read again: the typed address stays.
    QTest::mouseClick(d.button("cmdChange"), Qt::LeftButton);
    ASSERT_TRUE(list.flag_edit);
    d.field("txtAdress")->setText("г. Тула");
    added("Клён", "7100000003");
    QTest::keyClick(d.field("txtAdress"), Qt::Key_F5);
    // Longer than one whole refresh period, so the timer has had its turn as well as F5.
    QTest::qWait(controls::ListRefresh::kEveryMs + 500);
    EXPECT_EQ(d.field("txtAdress")->text(), "г. Тула");
    // The table holds six cards by now; the grid still shows five because neither refresh ran
    // during the edit.
    EXPECT_EQ(cards(), 5);
    QTest::mouseClick(d.button("cmdDelete"), Qt::LeftButton);  // " Отменить"
    // With the edit cancelled F5 reads again and the sixth card appears.
    QTest::keyClick(d.cardList()->m_Grild, Qt::Key_F5);
    EXPECT_EQ(cards(), 6);

    // A new card of the INN and KPP another workstation's card has.
    QTest::mouseClick(d.button("cmdAdd"), Qt::LeftButton);  // " Новая"
    ASSERT_TRUE(list.flag_addnew);
    d.field("txtInn")->setText("7100000001");
    d.field("txtKpp")->setText("710101001");
    // The question names the card already kept. Answering No must bring the user back to the open
    // entry with the typed values, and write nothing.
    answers.expect(
        "Контрагент с ИНН 7100000001 и КПП 710101001 уже есть в справочнике:\r"
        "\"Берёзка\"",
        ui::kAnswerNo);
    QTest::mouseClick(d.button("cmdAdd"), Qt::LeftButton);  // " Сохранить"
    keepLook(d, "form_bankrek_repeat_refused");
    EXPECT_TRUE(list.flag_addnew);
    EXPECT_EQ(cards(), 6);
    EXPECT_EQ(d.field("txtInn")->text(), "7100000001");
    // Only the beginning of the message is given here. The same entry is saved once more, and Yes
    // lets the repeat in as the seventh card.
    answers.expect("Контрагент с ИНН 7100000001 и КПП 710101001", ui::kAnswerYes);
    QTest::mouseClick(d.button("cmdAdd"), Qt::LeftButton);
    EXPECT_FALSE(list.flag_edit);
    EXPECT_EQ(cards(), 7);
    // Another KPP of the same INN is another subdivision: no question.
    QTest::mouseClick(d.button("cmdAdd"), Qt::LeftButton);
    d.field("txtInn")->setText("7100000001");
    d.field("txtKpp")->setText("710201001");
    QTest::mouseClick(d.button("cmdAdd"), Qt::LeftButton);
    EXPECT_EQ(cards(), 8);
    // True once the queued questions have been asked, so a window that saved the repeat without
    // asking fails here.
    EXPECT_TRUE(answers.finished());
}

// The card the list's find box hides is never the one the commands act on: after a delete
// under the filter the window works on the card the grid stands on, and its requisites are
// the ones shown below.
TEST_F(WindowsTest, AfterADeleteUnderTheFindFilterTheCommandsActOnTheCardShown) {
    form_bankrek list(*session, *BankrekCall::fromArgs({1, qint64(first)}));
    list.Init();
    BankrekDialog d(list, *session);
    d.show();
    // A reference to the panel's live state: it follows the filter and the delete below without
    // being fetched again.
    auto& cards = d.cardList()->state();
    const auto fullName = [&cards] {
        return cards.current().isValid() ? cards.current()["name_full"].text() : QString();
    };
    // Ordered by full name; "ш" is in the school's and the camomile's names, not in the
    // Treasury's, which follows them.
    QTest::sendKeyEvent(QTest::Click, d.cardList()->m_Find, Qt::Key_unknown, QStringLiteral("Ш"),
                        Qt::ShiftModifier);
    ASSERT_EQ(cards.model().rowCount(), 2);
    // Under the filter the school is row 0 and the camomile row 1, the last one shown; deleting it
    // leaves no shown row after it.
    d.cardList()->m_Grild->setCurrentIndex(d.cardList()->m_Grild->model()->index(1, 1));
    ASSERT_EQ(fullName(), "ООО \"Ромашка\"");
    ASSERT_EQ(list.m_id_org(), cards.current().key());

    answers.expect("Вы действительно хотите удалить запись ?", ui::kAnswerYes);
    QTest::mouseClick(d.cardList()->m_BDel, Qt::LeftButton);
    // Two cards remain in the table but one in the grid: the Treasury's is still hidden by the
    // filter and must not become the current card.
    ASSERT_EQ(db->scalar(u"SELECT count(*) FROM bankreklist")->integer(), 2);
    ASSERT_EQ(cards.model().rowCount(), 1);
    EXPECT_EQ(fullName(), "МБОУ Средняя общеобразовательная школа № 5");
    // The form and the grid keep a current card of their own. If they parted, the next command
    // would act on a card the user does not see.
    EXPECT_EQ(list.cards().currentKey(), std::optional<std::int64_t>(cards.current().key()));
    EXPECT_EQ(list.m_id_org(), cards.current().key());
    EXPECT_EQ(d.requisitesList()->state().model().value(0, "fullname").text(),
              "МБОУ Средняя общеобразовательная школа № 5");
    EXPECT_TRUE(answers.finished());
}

// The report of the card list holds the cards its find box leaves, with all their rows, in the
// list's order.
TEST_F(WindowsTest, TheReportHoldsTheCardsTheFindBoxLeaves) {
    // The report is filled from a template looked for under the program's folder, which is a
    // temporary one here, so the template is copied in first.
    QDir(prog.path()).mkpath("templates");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/spr_template_bankrek.xlsx"),
                            prog.file("templates/spr_template_bankrek.xlsx")));
    form_bankrek list(*session, *BankrekCall::fromArgs({1, qint64(first)}));
    list.Init();
    BankrekDialog d(list, *session);
    d.show();
    // Returns the names printed in the newest report, or an empty list when no report was made.
    const auto printed = [this] {
        QDir out(prog.file("Выходные Формы"));
        // QDir::Time puts the newest file first, so front() is the latest report.
        const QStringList made =
            out.entryList({"*spr_template_bankrek*.xlsx"}, QDir::Files, QDir::Time);
        QStringList names;
        if (made.isEmpty()) {
            return names;
        }
        QString error;
        auto wb = xlsx::Workbook::open(out.filePath(made.front()), &error);
        EXPECT_TRUE(wb) << error.toStdString();
        if (wb) {
            // The names stand in the second column from row 5 down; the first empty cell ends the
            // list.
            for (int row = 5; !wb->sheet(1).text(row, 2).isEmpty(); ++row) {
                names << wb->sheet(1).text(row, 2);
            }
        }
        return names;
    };
    // "ш" is in the school's and the camomile's names, not in the Treasury's.
    QTest::sendKeyEvent(QTest::Click, d.cardList()->m_Find, Qt::Key_unknown, QStringLiteral("Ш"),
                        Qt::ShiftModifier);
    ASSERT_EQ(d.cardList()->state().model().rowCount(), 2);
    ASSERT_TRUE(d.cardList()->m_BCopy->isEnabled());
    QTest::mouseClick(d.cardList()->m_BCopy, Qt::LeftButton);
    // Two cards give three lines, since the school is printed once for each of its two requisite
    // rows.
    EXPECT_EQ(printed(),
              QStringList({"МБОУ Средняя общеобразовательная школа № 5",
                           "МБОУ Средняя общеобразовательная школа № 5", "ООО \"Ромашка\""}));
    // The find box emptied: every card again.
    QTest::keyClick(d.cardList()->m_Find, Qt::Key_Backspace);
    ASSERT_EQ(d.cardList()->state().model().rowCount(), 3);
    // Clears the first report away, so that the one read next can only come from the second click.
    QDir(prog.file("Выходные Формы")).removeRecursively();
    QTest::mouseClick(d.cardList()->m_BCopy, Qt::LeftButton);
    // One line each for the Treasury and the camomile and two for the school.
    EXPECT_EQ(printed().size(), 4);
    EXPECT_TRUE(answers.finished());
}

TEST_F(WindowsTest, TheSubdivisionsWindowNarrowsItsListWhileEditing) {
    // The rows carry organisation 5 and year 2024, the ones the session works for.
    for (auto [kod, org] :
         {std::pair{"0000000000", "Итого по организации"}, std::pair{"0701000001", "Средняя школа"},
          std::pair{"0702000001", "Детский сад № 3"}}) {
        ASSERT_TRUE(db->insert(
            u"sprpodrb",
            {{"kod", kod}, {"org", QString::fromUtf8(org)}, {"c_org", 5}, {"fl_year", 2024}}));
    }
    form_sprpodrb form(*session);
    form.Init();
    SprpodrbDialog d(form, *session);
    d.show();
    EXPECT_EQ(d.list()->width(), form_sprpodrb::kWideList);
    EXPECT_FALSE(d.field("org")->isEnabled());
    keepLook(d, "form_sprpodrb");
    // Ctrl+N begins a new subdivision: the list shrinks and is locked, the boxes open, and the
    // button that began it becomes the one that saves.
    QTest::keyClick(&d, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(form.adding());
    EXPECT_EQ(d.list()->width(), form_sprpodrb::kNarrowList);
    EXPECT_FALSE(d.list()->isEnabled());
    EXPECT_TRUE(d.field("org")->isEnabled());
    EXPECT_EQ(d.cmdNew()->text(), "Сохранить");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The focus check below holds only in an active window, so activation is forced and its events
    // are handled first.
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    ASSERT_TRUE(d.field("kod")->hasFocus());
    QTest::keyClicks(d.field("kod"), "12");
    // Leaving the box fills the code with zeros on the right up to six digits: "12" becomes
    // "120000", and "3" below becomes "300000".
    QTest::keyClick(d.field("kod"), Qt::Key_Return);  // leaving "Код:" pads it
    EXPECT_EQ(d.field("kod")->text(), "120000");
    // Tab goes on to the name, and what is typed there stays in it.
    d.field("kod")->selectAll();
    QTest::keyClicks(d.field("kod"), "3");
    QTest::keyClick(d.field("kod"), Qt::Key_Tab);
    EXPECT_EQ(d.field("kod")->text(), "300000");
    ASSERT_TRUE(d.field("org")->hasFocus());
    QTest::keyClicks(d.field("org"), "School 1");
    EXPECT_EQ(d.field("org")->text(), "School 1");
    keepLook(d, "form_sprpodrb_editing");
    d.field("kod")->setFocus();
    // Esc during the edit drops the entry without closing the window: the boxes are emptied and
    // the list is open again.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(form.editing());
    EXPECT_EQ(d.field("kod")->text(), "");
    EXPECT_EQ(d.field("org")->text(), "");
    EXPECT_EQ(d.cmdNew()->text(), "Новая.");
    EXPECT_TRUE(d.list()->isEnabled());
}

TEST_F(WindowsTest, TheSimpleEditorShowsItsThirdRowForPlacesAndPersonsOnly) {
    // `third` tells whether the extra box is expected, `code` is the code offered for a new row;
    // its length differs by table, five digits for mestxr and two for spanalb.
    struct Case {
        const char* table;
        bool third;
        const char* code;
    } cases[] = {{"mestxr", true, "00001"}, {"spanalb", false, "01"}};
    for (const Case& c : cases) {
        form_edit_simple form(*session, EditSimpleCall::fromArgs({100, 100, false, c.table}));
        form.Init();
        EditSimpleDialog d(form, *session);
        d.show();
        EXPECT_EQ(d.txtText1()->isVisible(), c.third) << c.table;
        EXPECT_EQ(d.txtKod()->text(), c.code);
        if (c.third) {
            keepLook(d, "form_edit_simple");
        }
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(form.m_return_value);
    }
}

// The name and the position take no more than their columns store: the table would keep only
// their start. A paste that does not fit is refused whole.
TEST_F(WindowsTest, TheSimpleEditorsBoxesTakeNoMoreThanTheirColumns) {
    // Exactly the width of the columns. The tests add one "m" after the 254 letters "n", so a box
    // that dropped any other character would show a different text.
    const QString longest(254, QLatin1Char('n'));
    for (const char* table : {"mestxr", "mol", "spanalb"}) {
        SCOPED_TRACE(table);
        form_edit_simple form(*session, EditSimpleCall::fromArgs({100, 100, false, table}));
        form.Init();
        EditSimpleDialog d(form, *session);
        d.show();
        std::vector<QLineEdit*> boxes{d.txtIm()};
        // The second box is measured for this table alone, where it is the position.
        if (QLatin1String(table) == QLatin1String("mol")) {
            boxes.push_back(d.txtText1());
        }
        for (QLineEdit* box : boxes) {
            box->setFocus();
            QTest::keyClicks(box, longest + QStringLiteral("m"));
            EXPECT_EQ(box->text(), longest);
            // Emptied before the paste, so that a refused paste leaves nothing, while one cut to
            // the width would leave 254 letters.
            box->clear();
            QApplication::clipboard()->setText(longest + QStringLiteral("m"));
            QTest::keySequence(box, QKeySequence::Paste);
            EXPECT_EQ(box->text(), "");
        }
        QTest::keyClick(&d, Qt::Key_Escape);
    }
}

TEST_F(WindowsTest, InTheHelpOnAnElementTheButtonsExplainThemselves) {
    QDir(prog.path()).mkpath("HELP");
    // A one-line page is enough: what matters is the anchor, whose name is compared with the
    // fragment the pane goes to.
    ASSERT_TRUE(test::writeFile(prog.file("HELP/spravka_bankrek.html"),
                                "<html><body><a name=\"sil2\">Изменить</a></body></html>"));
    session->pub.m_helpenabled = true;
    form_bankrek form(*session, *BankrekCall::fromArgs({3, qint64(first)}));
    form.Init();
    BankrekDialog d(form, *session);
    // Makes the help pane, which stays hidden until an element is asked about.
    d.dim_viewhelp();
    ASSERT_TRUE(d.helpPane());
    d.show();
    EXPECT_FALSE(d.helpPane()->isVisible());
    // Switches the window to explaining its elements: a click on a button then shows its help and
    // does not carry out its command.
    d.flag_spravka = true;
    d.help_on_element(false);
    QTest::mouseClick(d.button("cmdChange"), Qt::LeftButton);
    EXPECT_FALSE(form.flag_edit);
    EXPECT_TRUE(d.helpPane()->isVisible());
    EXPECT_EQ(d.helpPane()->source().fragment(), "sil2");
    keepLook(d, "form_bankrek_help");
    // cmdAdd would begin a new card in normal use; here the edit flag has to stay off for it as
    // well.
    QTest::mouseClick(d.button("cmdAdd"), Qt::LeftButton);
    EXPECT_FALSE(form.flag_edit);
    // The exit keeps working in this mode, so the user can still leave the window.
    QTest::mouseClick(d.button("cmdExit"), Qt::LeftButton);
    EXPECT_TRUE(form.closed());
}

TEST_F(WindowsTest, EveryBoxOfTheRequisitesTakesWhatItsColumnStoresAndNoMore) {
    form_bankrek alone(*session, *BankrekCall::fromArgs({qint64(first), "E"}));
    alone.Init();
    BankrekDialog d(alone, *session);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Pairs of a box and the bankrekb column it is stored in. The names do not always match:
    // m_INN_OK goes to rs.
    const char* boxes[][2] = {
        {"txtInn", "inn"},          {"txtKpp", "kpp"},         {"txtNrs", "nrs"},
        {"m_Kod_BP", "kod_bp"},     {"txtLnrs", "lnrs"},       {"txtOkpo", "okpo"},
        {"txtOkato", "okato"},      {"txtAdress", "adress"},   {"m_MN_OK", "mn_ok"},
        {"m_KOD_TOFK", "kod_tofk"}, {"m_NO_Name", "no_name"},  {"m_NO_INN", "no_inn"},
        {"m_NO_OKATO", "no_okato"}, {"txtprim", "prim1"},      {"txtRuk_dolg", "ruk_dolg"},
        {"txtRuk_fio", "ruk_fio"},  {"txtGb_dolg", "gb_dolg"}, {"txtGb_fio", "gb_fio"},
        {"m_INN_OK", "rs"}};
    // Digits, so that boxes which take numbers only can be filled in the same way as the text
    // ones.
    const QString long2000(2000, QLatin1Char('7'));
    std::map<QString, QString> typed;
    for (const auto& [name, column] : boxes) {
        SCOPED_TRACE(name);
        auto* box = d.field(name);
        ASSERT_TRUE(box);
        // The width comes from the schema, so the expectation follows the column when its
        // definition changes.
        const int width = shell::schema::textWidth(u"bankrekb", QString::fromLatin1(column));
        ASSERT_GT(width, 0);
        EXPECT_EQ(box->maxLength(), width);
        box->setFocus();
        box->selectAll();
        // A paste of 2,000 characters goes in as far as the width, and the box says so.
        QGuiApplication::clipboard()->setText(long2000);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // A paste too long is cut to the width here, unlike in the simple editor, where it is
        // refused whole.
        EXPECT_EQ(box->text(), QString(width, QLatin1Char('7')));
        EXPECT_EQ(QToolTip::text(), controls::pastedTooShort(2000, width));
        // Typed past the width, the keys beyond it are not taken.
        box->selectAll();
        // Three keys more than fit; with the text selected first they replace the pasted one.
        QTest::keyClicks(box, QString(width + 3, QLatin1Char('7')));
        EXPECT_EQ(box->text(), QString(width, QLatin1Char('7')));
        typed[QString::fromLatin1(column)] = box->text();
    }
    // No click on cmdChange is needed before this: the editor called alone opens with the edit
    // already begun.
    QTest::mouseClick(d.button("cmdAdd"), Qt::LeftButton);  // " Сохранить"
    // Reading the columns back shows that full boxes are stored without loss, and that no two
    // boxes write to each other's column with a different width.
    for (const auto& [column, text] : typed) {
        auto stored = db->scalar(
            QStringLiteral("SELECT %1 FROM bankrekb WHERE c_tab = ?").arg(column), {first});
        ASSERT_TRUE(stored) << column.toStdString();
        EXPECT_EQ(stored->text(), text) << column.toStdString();
    }
}

}  // namespace
