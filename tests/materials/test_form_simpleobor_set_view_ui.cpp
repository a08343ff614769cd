// The column settings dialog: the container of the variant, the labels that toggle their
// boxes, the enabling rule of variant 3, and OK against Esc.

#include "materials/fixedassets/statement/form_card_simpleobor_osn_ui.h"
#include "materials/inventories/form_card_simpleobor_new_ui.h"
#include "materials/inventories/form_simpleobor_set_view_ui.h"
#include "shell/app/forms.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace vorn::materials::inventories {
namespace {

class SetViewWindow : public test::ShellDatabase {
protected:
    QString read(const char* key) {
        return session->oadm.SelectParameterLocSet(QString::fromLatin1(key)).trimmed();
    }
    void shoot(QWidget& w, const char* name) {
        if (const QByteArray to = qgetenv("VORN_SHOT_DIR"); !to.isEmpty()) {
            w.show();
            QTest::qWaitForWindowExposed(&w);
            QApplication::processEvents();
            w.grab().save(QString::fromLocal8Bit(to) + QLatin1Char('/') + QLatin1String(name) +
                          ".png");
        }
    }
};

TEST_F(SetViewWindow, OnlyTheVariantsContainerIsShown) {
    form_simpleobor_set_view form(session->oadm);
    form.Init();
    for (int variant = 1; variant <= 7; ++variant) {
        SetViewDialog d(form, variant);
        d.show();
        QApplication::processEvents();
        for (int v = 1; v <= 7; ++v) {
            EXPECT_EQ(d.container(v)->isVisible(), v == variant) << variant << " " << v;
        }
        EXPECT_EQ(d.windowTitle(), u"  Настройка колонок таблицы");
        EXPECT_EQ(d.cmdOk->text(), u"  ОК");
        EXPECT_TRUE(d.cmdOk->hasFocus());
        const std::string shot = "set_view_" + std::to_string(variant);
        shoot(d, shot.c_str());
    }
}

TEST_F(SetViewWindow, ControlsStoreAtOnceAndLabelsToggle) {
    form_simpleobor_set_view form(session->oadm);
    form.Init();
    SetViewDialog d(form, 5);
    d.show();
    QApplication::processEvents();
    QCheckBox* grmat = d.checkBox(QStringLiteral("ob_var5_grmat"));
    ASSERT_NE(grmat, nullptr);
    EXPECT_FALSE(grmat->isChecked());
    QTest::mouseClick(d.label(QStringLiteral("ob_var5_grmat")), Qt::LeftButton);
    EXPECT_TRUE(grmat->isChecked());
    EXPECT_EQ(read("ob_var5_grmat"), "1");
    grmat->click();
    EXPECT_EQ(read("ob_var5_grmat"), "0");
    EXPECT_TRUE(d.checkBox(QStringLiteral("ob_var5_vidb"))->isChecked());  // its default
    // An option stores its value; the three-way one its number.
    SetViewDialog seven(form, 7);
    seven.options(QStringLiteral("5mm_var7_ved"))->button(2)->click();
    EXPECT_EQ(read("5mm_var7_ved"), "3");
    // Variant 2's boxes keep nothing.
    SetViewDialog two(form, 2);
    auto* first = two.findChild<QCheckBox*>(QStringLiteral("chkVar2_1"));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isChecked());
    EXPECT_EQ(first->text(), u"Документы \"этого\" компьютера");
    first->click();
    SetViewDialog again(form, 2);
    EXPECT_FALSE(again.findChild<QCheckBox*>(QStringLiteral("chkVar2_1"))->isChecked());
}

TEST_F(SetViewWindow, TheTurnoverLayoutEnablesItsChoices) {
    form_simpleobor_set_view form(session->oadm);
    form.Init();
    SetViewDialog d(form, 3);
    d.show();
    QApplication::processEvents();
    QButtonGroup* layout = d.options(QStringLiteral("ob_var3_ved"));
    QButtonGroup* code = d.options(QStringLiteral("ob_var3_kod"));
    QButtonGroup* sum = d.options(QStringLiteral("ob_var3_sum"));
    EXPECT_TRUE(layout->button(1)->isChecked());
    for (QButtonGroup* g : {code, sum}) {
        for (QAbstractButton* b : g->buttons()) {
            EXPECT_FALSE(b->isEnabled());
        }
    }
    layout->button(0)->click();
    EXPECT_EQ(read("ob_var3_ved"), "0");
    for (QButtonGroup* g : {code, sum}) {
        for (QAbstractButton* b : g->buttons()) {
            EXPECT_TRUE(b->isEnabled());
        }
    }
    // Depreciation is always on, and cannot be changed.
    auto* amort = d.findChild<QCheckBox*>(QStringLiteral("chkVar3_amort"));
    ASSERT_NE(amort, nullptr);
    EXPECT_TRUE(amort->isChecked());
    EXPECT_FALSE(amort->isEnabled());
    shoot(d, "set_view_3_turnover");
}

TEST_F(SetViewWindow, OkTellsTheCallerEscDoesNot) {
    QWidget main;
    main.resize(1000, 700);
    main.show();
    QPoint placed;
    QSize size;
    auto closeWith = [&](bool ok) {
        return [&placed, &size, ok, &main](QDialog& d) {
            placed = main.mapFromGlobal(d.pos());
            size = d.size();
            auto* box = d.findChild<QCheckBox*>(QStringLiteral("chkVar5_cena"));
            if (box->isVisibleTo(&d)) {
                box->click();
            }
            if (ok) {
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            } else {
                QTest::keyClick(&d, Qt::Key_Escape);
            }
            return d.result();
        };
    };
    EXPECT_FALSE(
        form_simpleobor_set_view_open(*session, main, closeWith(false), 5, QPoint(-10, 40)));
    EXPECT_EQ(read("ob_var5_cena"), "1");  // stored all the same
    EXPECT_EQ(placed, QPoint(0, 40));
    EXPECT_TRUE(form_simpleobor_set_view_open(*session, main, closeWith(true), std::nullopt,
                                              QPoint(990, 690)));
    // Variant 7 has no such box: the price stays as the first dialog left it.
    EXPECT_EQ(read("ob_var5_cena"), "1");
    EXPECT_EQ(placed.x() + size.width(), 1000 - 7);
    EXPECT_EQ(placed.y() + size.height(), 700 - 26);
}

TEST_F(SetViewWindow, BothStatementsOpenTheDialogWithTheirVariant) {
    for (const char* key : {"txt_backcolor_p", "txt_backcolor_a"}) {
        session->oadm.InsertParameter(QString::fromLatin1(key), QStringLiteral("16777215"));
    }
    for (const char* key : {"txt_forecolor_p", "txt_forecolor_a"}) {
        session->oadm.InsertParameter(QString::fromLatin1(key), QStringLiteral("0"));
    }
    QWidget main;
    main.resize(1000, 700);
    shell::FormRegistry forms;
    shell::Blokirovka lock;
    std::vector<QString> shown;
    // The dialog closed at once with Esc; which container it showed is kept.
    auto exec = [&shown](QDialog& d) {
        if (auto* set = qobject_cast<SetViewDialog*>(&d)) {
            for (int v = 1; v <= 7; ++v) {
                if (set->container(v)->isVisibleTo(set)) {
                    shown.push_back(
                        QStringLiteral("%1 %2").arg(d.parentWidget()->objectName()).arg(v));
                }
            }
        }
        d.reject();
        return 0;
    };
    main.setObjectName(QStringLiteral("main"));
    registerInventoryForms(forms, *session, main, exec, nullptr, lock);
    fixedassets::registerStatementForms(forms, *session, main, exec, lock, nullptr, nullptr);
    ASSERT_TRUE(forms.open(QStringLiteral("form_card_simpleobor_new")));
    auto* inventories = main.findChild<InventoriesWindow*>();
    ASSERT_NE(inventories, nullptr);
    inventories->cmdSettings->click();
    inventories->close();
    QApplication::processEvents();
    ASSERT_TRUE(forms.open(QStringLiteral("form_card_simpleobor_osn")));
    auto* assets = main.findChild<fixedassets::SimpleOborOsnWindow*>();
    ASSERT_NE(assets, nullptr);
    assets->cboVarView->setCurrentIndex(5);  // view 6 takes variant 3
    assets->cmdSetView->click();
    assets->close();
    QApplication::processEvents();
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("main 5"), QStringLiteral("main 3")}));
    // The reports of other folders open it by its name, with a place and their variant, or
    // with nothing at all.
    shown.clear();
    ASSERT_TRUE(forms.open(QStringLiteral("form_simpleobor_set_view"), {40, 30, 6}));
    ASSERT_TRUE(forms.open(QStringLiteral("form_simpleobor_set_view")));
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("main 6"), QStringLiteral("main 7")}));
}

}  // namespace
}  // namespace vorn::materials::inventories
