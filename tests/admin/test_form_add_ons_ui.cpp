// The add-ons' window: Enter and a double click run the current row, Esc closes the window
// and gives back the menu lock, and the lists are read-only.

#include "admin/addons/form_add_ons_ui.h"
#include "admin_test.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace vorn::admin::addons {
namespace {

class AddOnsWindowTest : public test::AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        const QByteArray mark =
            "db.exec(\"INSERT INTO admin (kod, parameter) VALUES (?, ?)\", [\"addon_mark\", 'x']);";
        ASSERT_TRUE(test::writeFile(
            prog.file("add-ons/fn.xml"),
            "<Data><Function><A a='' b='' c=''/><B a='' b='' c='01.01.2024'/><C a='' b='' c='1'/>"
            "<D a='' b='' c='Отметка'/><E a='' b='' c='true'/></Function><Code>" +
                mark + "</Code></Data>"));
        ASSERT_TRUE(test::writeFile(prog.file("add-ons/mods.xml"),
                                    "<Data><Module f='m.js'><A a='' b='' c='add-ons\\'/><B a='' "
                                    "b='' c='d'/><C a='' b='' c='v'/><D a='' b='' c='m'/></Module>"
                                    "</Data>"));
        ASSERT_TRUE(test::writeFile(prog.file("add-ons/m.js"), mark));
    }
    qint64 marks() {
        return count(QStringLiteral("SELECT count(*) FROM admin WHERE kod = 'addon_mark'"));
    }
};

TEST_F(AddOnsWindowTest, KeysAndClicksRunTheRowsAndEscCloses) {
    AddOnsWindow window(std::make_unique<form_add_ons>(*session, menuLock));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        window.grab().save(QString::fromLocal8Bit(to) + "/form_add_ons.png");
    }
    EXPECT_TRUE(menuLock.locked());
    EXPECT_EQ(window.windowTitle(), " Дополнительные модули");
    QTableView* functions = window.functions();
    ASSERT_EQ(functions->model()->rowCount(), 1);
    EXPECT_EQ(functions->model()->index(0, 1).data().toString(), "fn.xml");
    EXPECT_EQ(functions->model()->headerData(4, Qt::Horizontal).toString(), "Описание");
    EXPECT_EQ(functions->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(functions->horizontalHeader()->sectionResizeMode(4), QHeaderView::Stretch);

    functions->setFocus();
    QTest::keyClick(functions, Qt::Key_Return);
    EXPECT_EQ(marks(), 1);
    QTableView* moduls = window.moduls();
    const QRect cell = moduls->visualRect(moduls->model()->index(0, 2));
    QTest::mouseClick(moduls->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(moduls->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(marks(), 2);
    window.findChild<QPushButton*>("cmdRun1")->click();
    EXPECT_EQ(marks(), 3);

    // An odd height is lowered by one pixel.
    window.resize(window.width() + 10, window.minimumHeight() + 41);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.height() % 2, 0);

    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(menuLock.locked());
    EXPECT_TRUE(window.form().tmp_listfunctions().empty());
}

}  // namespace
}  // namespace vorn::admin::addons
