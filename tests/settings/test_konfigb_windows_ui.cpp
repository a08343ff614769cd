#include "reference/form_bankrek_ui.h"
#include "reference/requisite_tables.h"
#include "settings/form_konfigb_edit_ui.h"
#include "settings/form_konfigb_ui.h"
#include "settings/settings_forms_ui.h"
#include "settings_test.h"
#include "shell/schema/schema.h"
#include "ui/controls/base_text_ui.h"
#include "ui/grids/form_spr_grid_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

namespace vorn::settings {
namespace {

using test::SettingsTest;

class KonfigbWindows : public SettingsTest {
protected:
    int addOrganisation(const QString& full) {
        form_konfigb_edit card(*session);
        card.fields.organfull = full;
        return card.cmdSave().value_or(0);
    }
};

TEST_F(KonfigbWindows, OnlySelectLeavesTheListAndItHandsTheCurrentOrganisationOn) {
    addOrganisation(QStringLiteral("Управление"));
    addOrganisation(QStringLiteral("Школа"));
    form_konfigb form(*session, 2);
    int handed = -1;
    form.refreshOrg = [&](int code) { handed = code; };
    KonfigbDialog dialog(form);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.lstOrg()->topLevelItem(1)->text(2), QStringLiteral(" Школа"));
    EXPECT_EQ(dialog.lstOrg()->currentItem(), dialog.lstOrg()->topLevelItem(1));
    QTest::keyClick(dialog.lstOrg(), Qt::Key_Escape);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(handed, -1);
    dialog.findChild<QPushButton*>(QStringLiteral("cmdMarkDefault"))->click();
    EXPECT_EQ(dialog.lstOrg()->topLevelItem(1)->text(1), QStringLiteral("  v"));
    dialog.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(handed, 2);
}

// Added through the window with only its short name typed, the new organisation's row shows
// that name as soon as the card closes, and again when the list is opened anew.
TEST_F(KonfigbWindows, ANewOrganisationWithOnlyItsShortNameShowsItsRow) {
    addOrganisation(QStringLiteral("Управление"));
    form_konfigb form(*session, 1);
    form.openCard = [this](int) -> std::optional<int> {
        form_konfigb_edit card(*session);
        card.fields.organ = QStringLiteral("Детсад 7");
        return card.cmdSave();
    };
    KonfigbDialog dialog(form);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QPushButton*>(QStringLiteral("cmdNew"))->click();
    ASSERT_EQ(dialog.lstOrg()->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.lstOrg()->currentItem(), dialog.lstOrg()->topLevelItem(1));
    EXPECT_EQ(dialog.lstOrg()->topLevelItem(1)->text(2), QStringLiteral(" Детсад 7"));
    dialog.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();

    form_konfigb again(*session);
    KonfigbDialog reopened(again);
    reopened.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reopened));
    EXPECT_EQ(reopened.lstOrg()->topLevelItem(1)->text(2), QStringLiteral(" Детсад 7"));
    reopened.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
}

// "Наша Орг-ция" ticked in the requisites window opened from the card of an organisation
// other than the working one marks the card's organisation: the working organisation keeps its
// own requisites after the card is saved.
TEST_F(KonfigbWindows, OurOrganisationTickedFromAnotherCardMarksThatCardsOrganisation) {
    const int working = addOrganisation(QStringLiteral("Управление"));
    const int other = addOrganisation(QStringLiteral("Школа"));
    session->pub.m_kodorg = working;
    reference::RequisiteTables tables(*db, session->oorg);
    auto card = [&](const QString& name) {
        reference::Requisite r;
        r.smallorg = name;
        r.org = name;
        return tables.createCard(r).value_or(0);
    };
    const std::int64_t school = card(QStringLiteral("А Школа"));  // first by name
    const std::int64_t own = card(QStringLiteral("Я Управление"));
    ASSERT_TRUE(tables.setOwnMark(own, working));

    bool ticked = false;
    const auto saved = openKonfigbEdit(*session, other, nullptr, [&](QDialog& d) {
        d.show();
        if (auto* picker = qobject_cast<reference::BankrekDialog*>(&d)) {
            QTest::mouseClick(picker->button("cmdChange"), Qt::LeftButton);
            auto* box = picker->findChild<QCheckBox*>(QStringLiteral("chkOrgDef"));
            EXPECT_TRUE(box->isEnabled());
            box->setChecked(true);
            QTest::mouseClick(picker->button("cmdAdd"), Qt::LeftButton);  // " Сохранить"
            ticked = true;
            QTest::mouseClick(picker->button("Command1"), Qt::LeftButton);
            return d.result();
        }
        d.findChild<QPushButton*>(QStringLiteral("cmdBankrek"))->click();
        d.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        return d.result();
    });
    ASSERT_TRUE(ticked);
    EXPECT_EQ(saved, other);
    EXPECT_EQ(tables.read(school)->org_def, other);
    EXPECT_EQ(tables.read(own)->org_def, working);
}

TEST_F(KonfigbWindows, AnEmptiedAdministratorCodePutsZerosBackAndTheCardSavesWhatIsShown) {
    form_konfigb_edit form(*session);
    KonfigbEditDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* kodadm = dialog.box(QStringLiteral("txtKodAdm"));
    kodadm->setFocus();
    kodadm->clear();
    QTest::keyClick(kodadm, Qt::Key_Tab);
    EXPECT_EQ(kodadm->text(), QStringLiteral("000"));
    dialog.box(QStringLiteral("txtOrganfull"))->setText(QStringLiteral("МБОУ Школа"));
    dialog.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    ASSERT_TRUE(dialog.saved());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM konfigb WHERE organfull = 'МБОУ Школа' "
                                   "AND kodadm = '000' AND glava = ''")),
              1);
}

// The source-code lookup of the card heads its code column by what the codes are, and
// shows each code whole: two sources that differ in their last digits are told apart.
TEST_F(KonfigbWindows, TheSourceLookupShowsItsSectionsWhole) {
    const QString code = QStringLiteral("000 01 05 02 01 05 0000 510");
    ASSERT_TRUE(db->insert(u"tsp15", {{QStringLiteral("razdel"), code},
                                      {QStringLiteral("im"), QStringLiteral("Увеличение")},
                                      {QStringLiteral("fl_year"), session->pub.m_year}}));
    form_konfigb_edit card(*session);
    QStringList headings;
    int width = 0;
    int needed = 0;
    card.sprGrid = [&](const grids::SprGridParams& p) -> std::optional<QString> {
        grids::form_spr_grid grid(*session, p);
        grids::SprGridDialog window(grid, *session);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (int c : {1, 2}) {
            headings << window.model()->headerData(c, Qt::Horizontal).toString();
        }
        width = window.grid()->columnWidth(1);
        needed = window.grid()->fontMetrics().horizontalAdvance(code);
        return std::nullopt;
    };
    QString box;
    card.lookupSource(box);
    EXPECT_EQ(headings, (QStringList{"Раздел", "Наименование"}));
    EXPECT_GT(width, needed) << "the code is not cut";
}

TEST_F(KonfigbWindows, TheCardsListShowsAnAccountOfTwentyDigitsWhole) {
    const int code = addOrganisation(QStringLiteral("МБОУ Школа"));
    ASSERT_GT(code, 0);
    ASSERT_TRUE(db->insert(u"table_rsch", {{QStringLiteral("c_org"), code},
                                           {QStringLiteral("rsch"), "40701810000000000001"},
                                           {QStringLiteral("typesch"), "R"}}));
    form_konfigb_edit form(*session, code);
    KonfigbEditDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lstRsch"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    const QString shown = list->topLevelItem(0)->text(0);
    EXPECT_EQ(shown.trimmed(), QStringLiteral("40701810000000000001"));
    EXPECT_GE(list->columnWidth(0), list->fontMetrics().horizontalAdvance(shown))
        << "the account's digits are not cut";
}

// The list's action, the default mark, is run by the double click and by Ctrl+W alike.
TEST_F(KonfigbWindows, CtrlWInTheAccountsListMarksTheCurrentAccountAsTheDefault) {
    const int code = addOrganisation(QStringLiteral("МБОУ Школа"));
    ASSERT_GT(code, 0);
    for (const char* rsch : {"40701810000000000001", "03234643000000001234"}) {
        ASSERT_TRUE(db->insert(u"table_rsch", {{QStringLiteral("c_org"), code},
                                               {QStringLiteral("rsch"), rsch},
                                               {QStringLiteral("typesch"), "R"}}));
    }
    form_konfigb_edit form(*session, code);
    KonfigbEditDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lstRsch"));
    ASSERT_TRUE(list);
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(1));
    QTest::keyClick(list, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(form.accounts()[0].fl_def);
    EXPECT_TRUE(form.accounts()[1].fl_def);
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral(" v"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QString());
}

// The list comes back to the front reading the organisations again: one another workstation
// added meanwhile is listed; the first activation, right after the opening, reads nothing.
TEST_F(KonfigbWindows, BackInFrontTheListShowsAnOrganisationAddedElsewhere) {
    addOrganisation(QStringLiteral("Управление"));
    form_konfigb form(*session, 1);
    KonfigbDialog dialog(form);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto front = [](QWidget& window) {
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        QApplication::processEvents();
    };
    front(dialog);
    ASSERT_EQ(dialog.lstOrg()->topLevelItemCount(), 1);
    addOrganisation(QStringLiteral("Школа"));
    EXPECT_EQ(dialog.lstOrg()->topLevelItemCount(), 1);
    QWidget elsewhere;
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    front(elsewhere);
    front(dialog);
    ASSERT_EQ(dialog.lstOrg()->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.lstOrg()->topLevelItem(1)->text(2), QStringLiteral(" Школа"));
    EXPECT_EQ(dialog.lstOrg()->currentItem(), dialog.lstOrg()->topLevelItem(0));
}

TEST_F(KonfigbWindows, EveryBoxOfTheCardTakesWhatItsColumnStoresAndNoMore) {
    form_konfigb_edit form(*session);
    KonfigbEditDialog dialog(form, *session);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QString long2000(2000, QLatin1Char('7'));
    std::map<QString, QString> typed;
    for (const auto& c : KonfigbFields::columns()) {
        const QString column = QString::fromUtf16(c.name);
        SCOPED_TRACE(column.toStdString());
        controls::base_text* box = nullptr;
        for (auto* b : dialog.findChildren<controls::base_text*>()) {
            if (b->objectName().compare(QStringLiteral("txt") + column, Qt::CaseInsensitive) == 0) {
                box = b;
            }
        }
        ASSERT_TRUE(box);
        const int width = shell::schema::textWidth(u"konfigb", column);
        ASSERT_GT(width, 0);
        EXPECT_EQ(box->maxLength(), width);
        box->setFocus();
        box->selectAll();
        QGuiApplication::clipboard()->setText(long2000);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString(width, QLatin1Char('7')))
            << "a paste longer than the column goes in as far as it fits";
        EXPECT_EQ(QToolTip::text(), controls::pastedTooShort(2000, width)) << "and the box says so";
        box->selectAll();
        QTest::keyClicks(box, QString(width + 3, QLatin1Char('7')));
        EXPECT_EQ(box->text(), QString(width, QLatin1Char('7')));
        typed[column] = box->text();
    }
    dialog.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    ASSERT_TRUE(dialog.saved());
    for (const auto& [column, text] : typed) {
        auto stored =
            db->scalar(QStringLiteral("SELECT %1 FROM konfigb WHERE c_tab = ?").arg(column),
                       {*dialog.saved()});
        ASSERT_TRUE(stored) << column.toStdString();
        EXPECT_EQ(stored->text(), text) << column.toStdString();
    }
}

}  // namespace
}  // namespace vorn::settings
