// The acts window over its form: the account list and the counterparty picker kept in line,
// what the counterparty's boxes take, the options and their labels, the signatory, the side
// panel driven tick by tick, the act printed through the variant menu, and the refresh after a
// change of organisation or date.

#include "aktsverki_session.h"
#include "ledger/form_aktsverki_ui.h"
#include "ledger/glbook/form_glbook_new_ui.h"
#include "ledger/ledger_forms_ui.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "ui/controls/cls_text_sch_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>

namespace vorn::test {
namespace {

using namespace ledger;

class AktsverkiWindows : public AktsverkiSession {
protected:
    std::unique_ptr<AktsverkiWindow> window() {
        auto w = std::make_unique<AktsverkiWindow>(opened(), *session, nullptr);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // As the user picks an item of a list.
    static void choose(QComboBox* list, int row) {
        list->setCurrentIndex(row);
        emit list->activated(row);
    }
    // As the user types a code and leaves the box.
    static void typeCode(AktsverkiWindow& w, const char* code) {
        auto* box = w.Cls_text_an1->Cls_text1->Base_text1;
        box->setText(QString::fromUtf8(code));
        box->check();
    }
    static QString code(AktsverkiWindow& w) { return w.Cls_text_an1->get_kodan(); }
};

TEST_F(AktsverkiWindows, OpensOnTheFirstAccountWithTheWorkingYearsPeriodAndNoCounterparty) {
    bool before = false;
    const db::ErrorHandler saved = db->setErrorHandler(
        [&](const db::DbError&, const std::source_location&) { before = true; });
    ASSERT_TRUE(prog.deliverPictures());
    auto w = window();
    EXPECT_EQ(w->windowTitle(), " АКТ СВЕРКИ РАСЧЕТОВ");
    EXPECT_FALSE(w->windowIcon().isNull()) << "the delivered grafic\\Transfrm.ico";
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        w->windowIcon().pixmap(32).save(QString::fromLocal8Bit(to) + "/form_aktsverki.icon.png");
    }
    EXPECT_EQ(w->width(), 390);
    EXPECT_EQ(w->minimumWidth(), 390);
    EXPECT_EQ(w->minimumHeight(), w->maximumHeight());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    ASSERT_EQ(w->cboSch->count(), 7);
    EXPECT_EQ(w->cboSch->itemText(0), " 206 и 302   ");
    EXPECT_EQ(w->cboSch->itemText(6), " Неденежные  ");
    EXPECT_EQ(w->cboSch->currentIndex(), 0);
    EXPECT_EQ(w->cboAn->count(), 1);
    EXPECT_EQ(w->cboAn->currentText(), "03");
    EXPECT_EQ(w->Cls_text_an1->get_an(), "03");
    EXPECT_EQ(w->Cls_daterange1->get_date1(), QDate(2024, 1, 1));
    EXPECT_EQ(w->Cls_daterange1->get_date2(), QDate(2024, 3, 31));
    EXPECT_TRUE(w->optYes->isChecked());
    EXPECT_TRUE(w->optGlBuh->isChecked());
    EXPECT_EQ(w->txtNaimSovet->text(), "МБОУ Школа № 1");
    EXPECT_EQ(w->txtGlBuhSovet->text(), "Иванова И.И.");
    // The picker's text for an empty code stands for the counterparty.
    EXPECT_EQ(w->txtNaimOrg->text(), "Все коды аналитики.");
    EXPECT_EQ(w->txtGlBuhOrgDol->text(), "Главный бухгалтер");
    EXPECT_EQ(w->txtGlBuhOrg->text(), "");
    EXPECT_FALSE(w->chk[On40141]->isVisible());
    EXPECT_TRUE(w->chk[FillKontr]->isChecked());
    EXPECT_EQ(w->cmdPrint->toolTip(), " Акт сверки ");
    EXPECT_EQ(w->Command3->toolTip(), " Карточка расчетов ");
    EXPECT_TRUE(menu.locked());
    // Another window's assignment of Ctrl+P does not answer while this one is active.
    QWidget other;
    QShortcut elsewhere(QKeySequence(Qt::CTRL | Qt::Key_P), &other);
    elsewhere.setContext(Qt::ApplicationShortcut);
    int fired = 0;
    QObject::connect(&elsewhere, &QShortcut::activated, [&fired] { ++fired; });
    other.show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w->cboSch, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(fired, 0);
    // Esc closes it: the menu is free and the handler before it answers again.
    QTest::keyClick(w->cboSch, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(menu.locked());
    db->query(u"SELECT no_such_column FROM documents");
    EXPECT_TRUE(before);
    db->setErrorHandler(saved);
}

TEST_F(AktsverkiWindows, TheAccountsKeepOrClearTheCounterpartyByTheirKind) {
    ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2024}, {"sch", "209 30 560"}, {"an", "12"}}));
    auto w = window();
    choose(w->cboSch, 1);  // 206
    typeCode(*w, "77");
    EXPECT_EQ(w->txtNaimOrg->text(), "ООО Ромашка");
    struct Case {
        int account;
        QStringList kinds;
        const char* kind;  // the picker's
        const char* code;  // kept or cleared
        bool shows40141;
    } cases[] = {
        {2, {"03"}, "03", "77", false},  // 302: the same kind keeps the counterparty
        {3, {}, "08", "", true},         // 205 without kinds in the chart: "08", cleared
        {5, {"12"}, "12", "", false},    // 209 by the chart's kind
        {6, {"03"}, "03", "", false},    // the non-monetary
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        choose(w->cboSch, c.account);
        QStringList kinds;
        for (int i = 0; i < w->cboAn->count(); ++i) {
            kinds << w->cboAn->itemText(i);
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(w->Cls_text_an1->get_an(), c.kind);
        EXPECT_EQ(code(*w), c.code);
        EXPECT_EQ(w->chk[On40141]->isVisible(), c.shows40141);
        if (QString(c.code).isEmpty()) {
            EXPECT_EQ(w->txtNaimOrg->text(), "Все коды аналитики.");
        }
    }
    // Hidden, the 401 41 option keeps its value.
    choose(w->cboSch, 3);
    QTest::mouseClick(w->lbl[On40141], Qt::LeftButton);
    EXPECT_EQ(stored("aktsv_205on40141"), "1");
    choose(w->cboSch, 0);
    EXPECT_FALSE(w->chk[On40141]->isVisible());
    EXPECT_TRUE(w->chk[On40141]->isChecked());
    EXPECT_EQ(stored("aktsv_205on40141"), "1");
}

TEST_F(AktsverkiWindows, TheCounterpartysBoxesFromItsRequisitesRowOrFromTheItem) {
    auto w = window();
    struct Case {
        const char* code;
        const char* naim;
        const char* dolg;
        const char* fio;
    } cases[] = {
        {"77", "ООО Ромашка", "Главный бухгалтер ООО", "Сидорова С.С."},
        {"78", "ИП Клюев", "Главный бухгалтер", ""},
        {"99", "НЕВЕРНЫЙ КОД !!!", "Главный бухгалтер", ""},
        {"", "Все коды аналитики.", "Главный бухгалтер", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        typeCode(*w, c.code);
        EXPECT_EQ(w->txtNaimOrg->text(), c.naim);
        EXPECT_EQ(w->txtGlBuhOrgDol->text(), c.dolg);
        EXPECT_EQ(w->txtGlBuhOrg->text(), c.fio);
    }
}

TEST_F(AktsverkiWindows, OptionsAndTheirLabelsAreStoredAndTheHeadSignsTheNextOpening) {
    {
        auto w = window();
        QTest::mouseClick(w->lbl[Dogovor], Qt::LeftButton);
        EXPECT_TRUE(w->chk[Dogovor]->isChecked());
        EXPECT_EQ(stored("aktsv_dogovor"), "1");
        w->chk[FillKontr]->click();
        EXPECT_EQ(stored("aktsv_fillkontr"), "0");
        w->optRuk->click();
        EXPECT_EQ(stored("akt_sverki_rukbuh"), "1");
        EXPECT_EQ(w->txtGlBuhSovetDol->text(), "Директор");
        EXPECT_EQ(w->txtGlBuhSovet->text(), "Петров П.П.");
        w->close();
    }
    auto w = window();
    EXPECT_TRUE(w->chk[Dogovor]->isChecked());
    EXPECT_FALSE(w->chk[FillKontr]->isChecked());
    EXPECT_TRUE(w->optRuk->isChecked());
    EXPECT_EQ(w->txtGlBuhSovet->text(), "Петров П.П.");
}

TEST_F(AktsverkiWindows, ThePanelWidensTheWindowAboutItsCentreAndComesBackTo390) {
    auto w = window();
    const int left = w->x();
    w->Command1->click();
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 20);
    w->Timer1->stop();  // the test drives the ticks
    for (int i = 0; i < 50; ++i) {
        w->timerTick();
    }
    EXPECT_EQ(w->width(), 590);
    EXPECT_EQ(w->x(), left - 100);
    w->Command2->click();  // while it runs: nothing
    for (int i = 0; i < 50; ++i) {
        w->timerTick();
    }
    EXPECT_EQ(w->width(), 790);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_TRUE(w->txtNaimOrg->isVisibleTo(w.get()));
    w->Command2->click();
    w->Timer1->stop();
    for (int i = 0; i < 100; ++i) {
        w->timerTick();
    }
    EXPECT_EQ(w->width(), 390);
    EXPECT_FALSE(w->form().panel.formtimerposition);
}

TEST_F(AktsverkiWindows, PrintsTheChosenVariantOfTheCounterpartyAndNothingWhenCancelled) {
    templates();
    desktop::setShowingEnabled(false);
    desktop::clearShown();
    auto w = window();
    w->Cls_vidb1->set_vidb(QStringLiteral("*"));
    w->Cls_daterange1->set_date1(QDate(2024, 3, 1));
    choose(w->cboSch, 1);
    std::vector<QStringList> offered;
    QString answer;
    w->choosePrint = [&](grids::form_select_any_arr& menu) {
        QStringList rows;
        for (int r = 0; r < menu.rows().rowCount(); ++r) {
            rows << menu.rows().cell(r, 0) + QLatin1Char('|') + menu.rows().cell(r, 1);
        }
        offered.push_back(rows);
        menu.result.m_Flag_SelectAny = !answer.isEmpty();
        menu.result.m_String_SelectAny = answer;
        return menu.result;
    };
    // No counterparty: the menu opens, nothing is printed and nothing said.
    answer = QStringLiteral("2");
    w->cmdPrint->click();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].value(1).trimmed(), "2|    Акт сверки взаиморасчетов вар.2");
    EXPECT_TRUE(desktop::shown().isEmpty());
    typeCode(*w, "77");
    answer.clear();
    w->cmdPrint->click();
    EXPECT_TRUE(desktop::shown().isEmpty());
    // Variant 2 of 206 for March, its own boxes typed over.
    w->txtGlBuhSovet->setText(QStringLiteral("Кузнецова К.К."));
    answer = QStringLiteral("2");
    w->cmdPrint->click();
    ASSERT_EQ(desktop::shown().size(), 1);
    QString error;
    const auto wb = xlsx::Workbook::open(desktop::shown()[0], &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const xlsx::Sheet s = wb->sheet(1);
    QStringList texts;
    for (int r = 1; r <= 40; ++r) {
        for (int c = 1; c <= 10; ++c) {
            if (!s.text(r, c).isEmpty()) {
                texts << s.text(r, c);
            }
        }
    }
    EXPECT_TRUE(
        texts.contains("задолженность в пользу МБОУ Школа № 1 4 000,00 руб. (Четыре "
                       "тысячи рублей 00 копеек)"))
        << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Кузнецова К.К.")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Мемориальный ордер (12 от 05.03.2024)"))
        << texts.join('|').toStdString();
    // The card of the same choice.
    desktop::clearShown();
    w->Command3->click();
    EXPECT_EQ(desktop::shown().size(), 1);
}

TEST_F(AktsverkiWindows, TheRefreshRebuildsTheKindsAndKeepsTheCounterpartyOfTheSameKind) {
    auto w = window();
    choose(w->cboSch, 3);  // 205: "08" while the chart has no kind of its own
    typeCode(*w, "77");
    w->txtNaimSovet->setText(QStringLiteral("typed"));
    w->initfirmlist();
    EXPECT_EQ(code(*w), "77");
    EXPECT_EQ(w->txtNaimSovet->text(), "typed");
    // The chart of the new date gives 205 a kind: the counterparty goes.
    ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2024}, {"sch", "205 31 560"}, {"an", "03"}}));
    w->initfirmlist();
    EXPECT_EQ(w->cboAn->currentText(), "03");
    EXPECT_EQ(w->Cls_text_an1->get_an(), "03");
    EXPECT_EQ(code(*w), "");
}

TEST_F(AktsverkiWindows, TheMenuOpensItAndTheShellsRefreshReachesIt) {
    shell::FormRegistry registry;
    QWidget main;
    registerForms(
        registry, *session, main, [](QDialog&) { return int(QDialog::Rejected); }, menu);
    ASSERT_TRUE(registry.has(QStringLiteral("form_aktsverki")));
    ASSERT_TRUE(registry.open(QStringLiteral("form_aktsverki")));
    auto* w = main.findChild<AktsverkiWindow*>(QStringLiteral("form_aktsverki"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(menu.locked());
    choose(w->cboSch, 3);
    EXPECT_EQ(w->Cls_text_an1->get_an(), "08");
    ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2024}, {"sch", "205 31 560"}, {"an", "03"}}));
    shell::prog_orgrefresh({w}, w);
    EXPECT_EQ(w->Cls_text_an1->get_an(), "03");
    w->close();
    QApplication::processEvents();
    EXPECT_FALSE(menu.locked());
}

TEST_F(AktsverkiWindows, AnotherOrganisationChosenUnderTheWindowSignsItsOwnActs) {
    ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", 6},
                                        {"organfull", "МБДОУ Детский сад № 2"},
                                        {"glavfio", "Кузнецова К.К."},
                                        {"glavdolg", "Гл. бухгалтер"},
                                        {"rukfio", "Смирнова С.С."},
                                        {"dolg", "Заведующая"}}));
    shell::FormRegistry registry;
    QWidget main;
    registerForms(
        registry, *session, main, [](QDialog&) { return int(QDialog::Rejected); }, menu);
    ASSERT_TRUE(registry.open(QStringLiteral("form_aktsverki")));
    auto* w = main.findChild<AktsverkiWindow*>(QStringLiteral("form_aktsverki"));
    ASSERT_TRUE(w);
    // A change of the working date alone keeps what the user typed.
    w->txtGlBuhSovet->setText(QStringLiteral("Иванова И.И., и.о."));
    shell::prog_orgrefresh({w}, w);
    EXPECT_EQ(w->txtGlBuhSovet->text(), "Иванова И.И., и.о.");
    EXPECT_EQ(w->txtNaimSovet->text(), "МБОУ Школа № 1");

    session->pub.m_kodorg = 6;
    ASSERT_TRUE(session->oorg.FillValues());
    shell::prog_orgrefresh({w}, w);
    EXPECT_EQ(w->txtNaimSovet->text(), "МБДОУ Детский сад № 2");
    EXPECT_EQ(w->txtGlBuhSovetDol->text(), "Гл. бухгалтер");
    EXPECT_EQ(w->txtGlBuhSovet->text(), "Кузнецова К.К.");
    // The head signs after the choice is switched, and follows the organisation too.
    w->optRuk->click();
    EXPECT_EQ(w->txtGlBuhSovet->text(), "Смирнова С.С.");
    session->pub.m_kodorg = 5;
    ASSERT_TRUE(session->oorg.FillValues());
    shell::prog_orgrefresh({w}, w);
    EXPECT_EQ(w->txtNaimSovet->text(), "МБОУ Школа № 1");
    EXPECT_EQ(w->txtGlBuhSovetDol->text(), "Директор");
    EXPECT_EQ(w->txtGlBuhSovet->text(), "Петров П.П.");
    w->close();
    QApplication::processEvents();
}

}  // namespace
}  // namespace vorn::test
