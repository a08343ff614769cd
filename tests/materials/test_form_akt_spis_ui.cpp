// The window of the write-off acts: the controls each way enables, the persons of a place,
// the commission panel stored by "Вывести" even when no variant is chosen.

#include "materials/movement/form_akt_spis_ui.h"
#include "output/print_fixture.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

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
        EXPECT_EQ(w.commission[1]->maxLength(), 250);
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

}  // namespace
}  // namespace vorn::materials
