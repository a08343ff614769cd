// The waybills' windows opened from their bar: the register, a new waybill carried on from the
// last one, a number typed wrong refused, the fuel used shown as it is typed, and the posting
// of the fuel made and undone from the register.

#include "material_fixture.h"
#include "materials/materials_forms_ui.h"
#include "materials/waybills/form_roadsheets_ui.h"
#include "shell/app/forms.h"
#include "shell/app/mainmenu.h"
#include "shell/forms/typed_date_ui.h"
#include "shell/services/menu_lock.h"
#include "ui/controls/cls_date_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace vorn::materials {
namespace {

void shoot(QWidget& w, const QString& name) {
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        w.show();
        QTest::qWaitForWindowExposed(&w);
        w.grab().save(QString::fromLocal8Bit(to) + "/" + name + ".png");
    }
}

// A date box emptied and typed over digit by digit, as the user does.
void typeDate(QLineEdit* box, const char* digits) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, QString::fromLatin1(digits));
}

void showActive(QWidget& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QApplication::setActiveWindow(&w);
}

class WaybillWindows : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        session->odate.SetCurDate(QDate(2024, 6, 3));
        session->odate.SetDate();
        session->pub.m_kodorg = 1;
        item({.kod = "A001", .sch = "101 35", .immat = "ГАЗель NEXT А123ВС"});
        item({.kod = "T001", .sch = "105 33", .immat = "Бензин АИ-92"});
        ASSERT_TRUE(db->insert(u"roadsheets_norm", {{"im", "ГАЗель, лето"}, {"norm", 12.5}}));
        // Where the fuel is written off from: the garage with its subdivision and keeper.
        garage({2024});
        answers.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        registerForms(registry, *session, main,
                      [this](QDialog& d) {
                          if (onDialog) {
                              onDialog(d);
                          }
                          return int(QDialog::Rejected);
                      },
                      nullptr);
    }

    // A waybill of the vehicle and fuel of the directory, dated `date`, stored.
    std::int64_t stored(form_roadsheets& form, const QDate& date) {
        Waybill w = form.fresh();
        w.data = date;
        w.kod_auto = QStringLiteral("A001");
        w.kod_fuel = QStringLiteral("T001");
        w.driver = QStringLiteral("Петров П. П.");
        const auto key = form.save(w);
        EXPECT_TRUE(key);
        return key.value_or(0);
    }
    std::int64_t count(const char* sql) { return db->scalar(QString::fromUtf8(sql))->integer(); }

    shell::FormRegistry registry;
    shell::Blokirovka lock;
    QWidget main;
    std::function<void(QDialog&)> onDialog;
    test::ScriptedAnswers answers;
};

TEST_F(WaybillWindows, TheRegisterAndTheEditorFromTheBar) {
    form_roadsheets form(*session);
    Waybill first = form.fresh();
    first.kod_auto = QStringLiteral("A001");
    first.kod_fuel = QStringLiteral("T001");
    first.driver = QStringLiteral("Петров П. П.");
    first.id_norm = db->scalar(u"SELECT max(c_tab) FROM roadsheets_norm")->integer();
    first.sp_begin = Kilometres::fromWhole(10000);
    first.sp_end = Kilometres::fromWhole(10100);
    first.fuel_begin = Quantity::fromWhole(40);
    first.fuel_end = Quantity::fromWhole(28);
    ASSERT_TRUE(form.save(first));

    shell::MainMenu menu(registry, lock);
    const shell::MenuBar* bar = nullptr;
    for (const auto& pad : shell::MainMenu::pads()) {
        for (const auto& b : pad.bars) {
            if (b.action.program == QLatin1String("form_roadsheets")) {
                bar = &b;
            }
        }
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(menu.isAvailable(*bar));
    bool editorShown = false;
    std::function<void(QDialog&)> editor = [&](QDialog& e) {
        auto* ed = qobject_cast<WaybillDialog*>(&e);
        ASSERT_NE(ed, nullptr);
        editorShown = true;
        EXPECT_EQ(ed->txtNumber->text(), "2");
        EXPECT_EQ(ed->lblAuto->text(), "ГАЗель NEXT А123ВС");
        EXPECT_EQ(ed->txtValues[0]->text(), "10100,0");
        EXPECT_EQ(ed->txtValues[2]->text(), "28,000");
        ed->txtValues[1]->setText(QStringLiteral("10 180"));
        ed->txtValues[3]->setText(QStringLiteral("10"));
        ed->txtValues[4]->setText(QStringLiteral("27,5"));
        EXPECT_EQ(ed->lblUsed->text(),
                  "Пробег: 80,0 км; расход фактический: 10,500 л, по норме: 10,000 л");
        shoot(*ed, "form_roadsheets_edit");
        // Four decimals of a litre: refused, nothing written.
        ed->txtValues[4]->setText(QStringLiteral("27,5001"));
        answers.expect(QStringLiteral("Топливо при возвращении: "));
        QTest::mouseClick(ed->cmdSave, Qt::LeftButton);
        EXPECT_EQ(ed->savedKey(), 0);
        ed->txtValues[4]->setText(QStringLiteral("27,5"));
        ed->txtPlace->setText(QStringLiteral("01"));
        ed->txtPerson->setText(QStringLiteral("001"));
        ed->txtBudget->setText(QStringLiteral("1"));
        QTest::mouseClick(ed->cmdSave, Qt::LeftButton);
        EXPECT_GT(ed->savedKey(), 0);
    };
    onDialog = [&](QDialog& d) {
        if (qobject_cast<WaybillDialog*>(&d)) {
            editor(d);
            return;
        }
        auto* list = qobject_cast<grids::PeriodRegisterWindow*>(&d);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), "Путевые листы");
        ASSERT_EQ(list->grid->rowCount(), 1);
        EXPECT_EQ(list->grid->item(0, 5)->text(), "12,000");
        EXPECT_EQ(list->grid->item(0, 6)->text(), "12,500");
        QTest::mouseClick(list->cmdAdd, Qt::LeftButton);
        ASSERT_EQ(list->grid->rowCount(), 2);
        EXPECT_EQ(list->grid->item(1, 4)->text(), "80,0");
        // The first has no place to write its fuel off from; the new one posts.
        ASSERT_NE(list->cmdPost, nullptr);
        list->grid->setCurrentCell(0, 0);
        answers.expect(QStringLiteral("Выберите склад, с которого списывается топливо."));
        QTest::mouseClick(list->cmdPost, Qt::LeftButton);
        EXPECT_EQ(list->grid->item(0, 7)->text(), "нет");
        list->grid->setCurrentCell(1, 0);
        EXPECT_EQ(list->cmdPost->text(), "Провести");
        QTest::mouseClick(list->cmdPost, Qt::LeftButton);
        EXPECT_EQ(list->grid->item(1, 7)->text(), "да");
        EXPECT_EQ(list->cmdPost->text(), "Отменить проведение");
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM dvimat WHERE kodmat = 'T001' AND kolm = 10.5")
                      ->integer(),
                  1);
        shoot(*list, "form_roadsheets");
        answers.expect(QStringLiteral("Отменить проведение путевого листа № 2 ?"), ui::kAnswerYes);
        QTest::mouseClick(list->cmdPost, Qt::LeftButton);
        EXPECT_EQ(list->grid->item(1, 7)->text(), "нет");
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM documents")->integer(), 0);
    };
    ASSERT_TRUE(menu.choose(*bar));
    EXPECT_TRUE(editorShown);
    EXPECT_TRUE(answers.finished());
}

// The waybill's date is typed whole or refused: 31.02 is not put right into another day, the
// save is refused with the message and nothing is written; a date that exists is the one stored.
// The driver's name takes what the waybill keeps: a longer one, typed or pasted, was saved cut
// to its column without a word. The codes refuse a paste longer than their boxes whole.
TEST_F(WaybillWindows, TheDriverAndTheCodesTakeWhatTheWaybillKeeps) {
    form_roadsheets form(*session);
    Waybill w = form.fresh();
    w.kod_auto = QStringLiteral("A001");
    w.kod_fuel = QStringLiteral("T001");
    WaybillDialog d(form, *session, w);
    const auto pasted = [](QLineEdit* box, const QString& text) {
        box->clear();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return box->text();
    };
    EXPECT_EQ(pasted(d.txtDriver, QString(101, u'ж')), "");
    for (QLineEdit* code : {d.txtAuto, d.txtPlace}) {
        const QString before = code->text();
        EXPECT_EQ(pasted(code, QString(code->maxLength() + 1, u'1')), "");
        code->setText(before);
    }
    d.txtDriver->clear();
    QTest::keyClicks(d.txtDriver, QString(101, u'x'));
    EXPECT_EQ(d.txtDriver->text(), QString(100, u'x'));
    d.cmdSave->click();
    ASSERT_GT(d.savedKey(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM roadsheets WHERE length(driver) = 100"), 1);
}

TEST_F(WaybillWindows, TheWaybillDateIsTypedWholeOrRefused) {
    form_roadsheets form(*session);
    Waybill w = form.fresh();
    w.kod_auto = QStringLiteral("A001");
    w.kod_fuel = QStringLiteral("T001");
    w.driver = QStringLiteral("Петров П. П.");
    WaybillDialog d(form, *session, w);
    showActive(d);
    EXPECT_EQ(d.txtDate->BASE_TEXT1->text(), "03.06.2024");
    typeDate(d.txtDate->BASE_TEXT1, "31022024");
    answers.expect(QStringLiteral("Такой даты нет: 31.02.2024"));
    d.cmdSave->click();
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(d.savedKey(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM roadsheets"), 0);

    typeDate(d.txtDate->BASE_TEXT1, "15032024");
    d.cmdSave->click();
    EXPECT_GT(d.savedKey(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM roadsheets WHERE data = '2024-03-15'"), 1);
}

// The register's period is typed whole: a day past its month (in either box) is refused with
// the message and the period read last stays, its rows as they were; a date that exists,
// taken by Enter or chosen in the calendar, reads the rows of the new period.
TEST_F(WaybillWindows, TheRegisterPeriodIsTypedWholeOrRefused) {
    form_roadsheets form(*session);
    stored(form, QDate(2024, 2, 10));
    stored(form, QDate(2024, 3, 15));
    QDate calendarShown;
    const auto window = waybillsWindow(
        form, session->ui(), [](Waybill) { return 0; }, nullptr,
        [&](const QDate& initial, const QDate&, const std::function<QPoint(QSize)>&) {
            calendarShown = initial;
            return std::optional<QDate>(QDate(2024, 3, 31));
        });
    showActive(*window);
    ASSERT_EQ(window->grid->rowCount(), 2);
    struct Case {
        shell::TypedDateBox* box;
        const char* digits;
        const char* refusal;  // none: taken
        QDate from, to;
        int rows;
    };
    const Case cases[] = {
        {window->txtTo, "30022024", "Такой даты нет: 30.02.2024", {2024, 1, 1}, {2024, 12, 31}, 2},
        {window->txtTo, "29022024", nullptr, {2024, 1, 1}, {2024, 2, 29}, 1},
        {window->txtFrom, "31042024", "Такой даты нет: 31.04.2024", {2024, 1, 1}, {2024, 2, 29}, 1},
        {window->txtFrom, "", "Введите дату", {2024, 1, 1}, {2024, 2, 29}, 1},
        {window->txtFrom, "11022024", nullptr, {2024, 2, 11}, {2024, 2, 29}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        typeDate(c.box, c.digits);
        if (c.refusal) {
            answers.expect(QString::fromUtf8(c.refusal));
        }
        QTest::keyClick(c.box, Qt::Key_Return);
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(window->txtFrom->shownDate(), c.from);
        EXPECT_EQ(window->txtTo->shownDate(), c.to);
        EXPECT_EQ(window->grid->rowCount(), c.rows);
    }
    // The calendar opens on the period's date and its choice reads the rows again.
    ASSERT_NE(window->cmdToCalendar, nullptr);
    window->cmdToCalendar->click();
    EXPECT_EQ(calendarShown, QDate(2024, 2, 29));
    EXPECT_EQ(window->txtTo->shownDate(), QDate(2024, 3, 31));
    EXPECT_EQ(window->grid->rowCount(), 1);
}

// Enter in the period or the list of the register opens no waybill: the add button is not
// the key's.
TEST_F(WaybillWindows, EnterInTheRegisterOpensNoWaybill) {
    form_roadsheets form(*session);
    stored(form, QDate(2024, 2, 10));
    int editors = 0;
    const auto window = waybillsWindow(
        form, session->ui(), [&](Waybill) { return ++editors, 0; }, nullptr,
        [](const QDate&, const QDate&, const std::function<QPoint(QSize)>&) {
            return std::optional<QDate>();
        });
    showActive(*window);
    const QStringList opened = test::pressEnterInWidgets(
        *window, std::vector<QWidget*>{window->txtFrom, window->txtTo, window->grid});
    EXPECT_EQ(opened.join(u',').toStdString(), "");
    EXPECT_EQ(editors, 0);
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::materials
