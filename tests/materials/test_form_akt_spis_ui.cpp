// The window of the write-off acts: the controls each way enables, the persons of a place,
// the commission panel stored by "Вывести" even when no variant is chosen.

#include "materials/materials_forms_ui.h"
#include "materials/movement/form_akt_spis_ui.h"
#include "output/print_fixture.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"
#include "ui/grids/form_select_any_arr_ui.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace vorn::materials {
namespace {

void shoot(QWidget& w, const QString& name) {
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        QTest::qWaitForWindowExposed(&w);
        QApplication::processEvents();
        w.grab().save(QString::fromLocal8Bit(to) + "/" + name + ".png");
    }
}

class AktSpisWindowTest : public test::PrintDatabase {
protected:
    shell::Blokirovka lock;
};

TEST_F(AktSpisWindowTest, TheWaysThePlacesAndTheCommission) {
    if (!db->scalar(u"SELECT 1 FROM schetab WHERE fl_year = 2024 AND sch = '101 34 000'")) {
        ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2024}, {"sch", "101 34 000"},
                                            {"imsch", "Машины и оборудование"}}));
    }
    const auto d = document("41", QDate(2024, 3, 5), " 7 ");
    ASSERT_TRUE(db->exec(u"UPDATE documents SET soder = 'Списание мебели'"));
    {
        AktSpisWindow w(std::make_unique<form_akt_spis>(*session, lock), *session);
        EXPECT_TRUE(lock.locked());
        EXPECT_EQ(w.windowTitle(), " Акты списаний");
        EXPECT_TRUE(w.optByAccount->isChecked());
        EXPECT_TRUE(w.cboSch->isEnabled());
        EXPECT_FALSE(w.cboNumDok->isEnabled());
        EXPECT_EQ(w.cboMonth->currentIndex(), 2);
        ASSERT_EQ(w.cboNumDok->count(), 1);
        EXPECT_EQ(w.form().documents()[0].counter, d);
        EXPECT_EQ(w.lblKodNaim->text(), "Списание мебели");
        EXPECT_FALSE(w.cboMol->isEnabled());
        w.optByDocument->setChecked(true);
        EXPECT_FALSE(w.cboSch->isEnabled());
        EXPECT_TRUE(w.cboNumDok->isEnabled());
        EXPECT_FALSE(w.form().byAccount);
        w.cboXr->setCurrentIndex(1);
        EXPECT_TRUE(w.cboMol->isEnabled());
        EXPECT_EQ(w.cboMol->count(), 3);
        EXPECT_EQ(w.lblXr->text(), "Склад");
        w.cboMol->setCurrentIndex(2);
        EXPECT_EQ(w.lblMol->text(), "Орлова О.О.");
        w.cboXr->setCurrentIndex(0);
        EXPECT_FALSE(w.cboMol->isEnabled());
        EXPECT_EQ(w.form().person, 0);
        w.cboMonth->setCurrentIndex(5);
        EXPECT_EQ(w.cboNumDok->count(), 0);
        EXPECT_EQ(w.lblKodNaim->text(), "");
        w.cboMonth->setCurrentIndex(2);

        w.commission[0]->setText("Директор");
        w.commission[1]->setText("Кузнецов К.К.");
        w.show();
        shoot(w, "form_akt_spis");
        // The variants offered, then cancelled: the commission is stored all the same.
        QTimer::singleShot(0, [] {
            if (QWidget* menu = QApplication::activeModalWidget()) {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        w.go();
        EXPECT_EQ(output::commissionOf(*session).chairName, "Кузнецов К.К.");
    }
    EXPECT_FALSE(lock.locked());
}

// Every variant offered in its order; one chosen from the list prints the month's lines; a
// month without documents prints an act without lines; a name longer than its field is not
// taken past the field's 250 characters.
TEST_F(AktSpisWindowTest, TheVariantsOfferedAndOneChosen) {
    templates();
    item("000000000901", "Комбикорм", 25, QDate(2024, 1, 1), true, "кг");
    const auto d = document("41", QDate(2024, 3, 5), " 7 ");
    line(d, operation(d, {"401 20 272", "105 36 340", 250}), "30", "000000000901", 10, 250);
    desktop::clearShown();
    AktSpisWindow w(std::make_unique<form_akt_spis>(*session, lock), *session);
    w.optByDocument->setChecked(true);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    const QString tooLong(260, QChar(u'x'));
    w.commission[3]->setFocus();
    QTest::keyClicks(w.commission[3], tooLong);
    // Taken whole, then refused by name when the acts are asked for: no variant is offered.
    EXPECT_EQ(w.commission[3]->text(), tooLong);
    {
        test::ScriptedAnswers answers;
        answers.expect("длиннее 250 символов");
        w.go();
    }
    w.commission[3]->setText("Сидоров С.С.");

    // Choosing the row of a code from the list the window offers.
    QStringList offered;
    auto choose = [&](const QString& code) {
        QTimer::singleShot(0, [&, code] {
            auto* d = qobject_cast<grids::SelectAnyArrDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            QAbstractItemModel* m = d->lstSelectAny->model();
            offered.clear();
            int row = -1;
            for (int r = 0; r < m->rowCount(); ++r) {
                offered << m->index(r, 0).data().toString().trimmed();
                if (offered.back() == code) {
                    row = r;
                }
            }
            shoot(*d, "form_akt_spis_variants");
            ASSERT_GE(row, 0);
            d->lstSelectAny->setCurrentIndex(m->index(row, 1));
            d->cmdOk->click();
        });
        w.go();
    };
    const QDir out(prog.file("Выходные Формы"));

    // April has no documents: the act has no lines.
    w.cboMonth->setCurrentIndex(3);
    EXPECT_EQ(w.cboNumDok->count(), 0);
    choose("5");
    EXPECT_EQ(offered.join(','), "1,2,3,4,11,5,6,7,8,9,10");
    EXPECT_TRUE(out.exists("Акт о списании ОС-4 .xlsx")) << out.entryList().join(", ").toStdString();

    w.cboMonth->setCurrentIndex(2);
    ASSERT_EQ(w.cboNumDok->count(), 1);
    shoot(w, "form_akt_spis_by_document");
    choose("10");
    const QString sheet = out.filePath("Ведомость на выдачу кормов №  7.xlsx");
    ASSERT_TRUE(QFile::exists(sheet)) << out.entryList().join(", ").toStdString();
    EXPECT_EQ(desktop::shown().back(), sheet);
    QString error;
    const auto wb = xlsx::Workbook::open(sheet, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    EXPECT_FALSE(wb->sheet(1).contentsContaining("Комбикорм").empty());
    EXPECT_FALSE(wb->sheet(1).contentsContaining("Сидоров С.С.").empty());
    EXPECT_EQ(output::commissionOf(*session).name[0], "Сидоров С.С.");  // stored by "Вывести"
}

// The window stays open while the toolbar chooses another organisation or working date: the
// panel and the lists follow, and "Вывести" stores no commission of one organisation as the
// other's.
TEST_F(AktSpisWindowTest, AnotherOrganisationOrYearChosenUnderTheWindow) {
    for (const auto& [year, sch] : {std::pair{2024, "101 34 000"}, std::pair{2025, "199 98 000"}}) {
        ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", year}, {"sch", sch}}));
    }
    ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", 6}, {"organfull", "МБДОУ Детский сад № 2"}}));
    ASSERT_TRUE(db->insert(u"mestxr", {{"c_org", 6}, {"kod", "02"}, {"im", "Гараж"}}));
    document("41", QDate(2024, 3, 5), " 7 ");
    ASSERT_TRUE(db->insert(
        u"documents",
        {{"c_org", 6}, {"datdok", QDate(2024, 3, 11)}, {"koddok", "41"}, {"numdok", " 3 "}}));
    const auto kindergarten = db->scalar(u"SELECT max(counter) FROM documents")->integer();
    const auto chairOf = [this](int org) {
        session->pub.m_kodorg = org;
        EXPECT_TRUE(session->oorg.FillValues());
        return output::commissionOf(*session).chairName;
    };
    session->pub.m_kodorg = 6;
    ASSERT_TRUE(session->oorg.FillValues());
    ASSERT_TRUE(session->oorg.SetParamAdmins(output::commissionKeys()[1].key, "Смирнова С.С."));
    session->pub.m_kodorg = 5;
    ASSERT_TRUE(session->oorg.FillValues());
    ASSERT_TRUE(session->oorg.SetParamAdmins(output::commissionKeys()[1].key, "Кузнецов К.К."));

    shell::FormRegistry registry;
    QWidget main;
    registerWriteOffActForms(registry, *session, main, lock);
    ASSERT_TRUE(registry.open(QStringLiteral("form_akt_spis")));
    auto* w = main.findChild<AktSpisWindow*>(QStringLiteral("form_akt_spis"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->commission[1]->text(), "Кузнецов К.К.");
    EXPECT_EQ(w->cboSch->findText("199 98 000", Qt::MatchStartsWith), -1);
    // Another working date of the same organisation keeps what the user typed.
    w->commission[1]->setText("Кузнецов К.К., и.о.");
    shell::prog_orgrefresh({w}, w);
    EXPECT_EQ(w->commission[1]->text(), "Кузнецов К.К., и.о.");

    session->pub.m_kodorg = 6;
    ASSERT_TRUE(session->oorg.FillValues());
    shell::prog_orgrefresh({w}, w);
    EXPECT_EQ(w->commission[1]->text(), "Смирнова С.С.");
    ASSERT_EQ(w->cboXr->count(), 2);
    EXPECT_EQ(w->cboXr->itemText(1), "02  Гараж");
    ASSERT_EQ(w->form().documents().size(), 1u);
    EXPECT_EQ(w->form().documents()[0].counter, kindergarten);
    QTimer::singleShot(0, [] {
        if (QWidget* menu = QApplication::activeModalWidget()) {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    w->go();
    EXPECT_EQ(chairOf(6), "Смирнова С.С.");
    EXPECT_EQ(chairOf(5), "Кузнецов К.К.");

    session->pub.m_kodorg = 5;
    ASSERT_TRUE(session->oorg.FillValues());
    // Back to the school, and into the next year: its accounts, none of its documents yet.
    ASSERT_TRUE(session->odate.SetCurDate(QDate(2025, 3, 3)));
    session->odate.SetDate();
    shell::prog_orgrefresh({w}, w);
    EXPECT_EQ(w->commission[1]->text(), "Кузнецов К.К.");
    EXPECT_GE(w->cboSch->findText("199 98 000", Qt::MatchStartsWith), 0);
    EXPECT_TRUE(w->form().documents().empty());
    w->close();
    QApplication::processEvents();
}

}  // namespace
}  // namespace vorn::materials
