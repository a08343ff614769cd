#include "admin/codesearch/form_findkod_ui.h"
#include "admin_test.h"
#include "platform/password/password.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vorn::admin {
namespace {

class FindKodWindowTest : public test::AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        session->pub.m_kodorg = 5;
        session->odate.SetCurDate(QDate(2024, 3, 15));
        answers.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                                  {"datdok", "2024-03-0" + QString::number(i)},
                                                  {"numdok", QString::number(i)},
                                                  {"soder", "Документ"}}));
            const auto counter = db->lastInsertId();
            ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                               {"sumop", i == 3 ? 1234530.0 : 10.0 * i},
                                               {"vidb", "1"},
                                               {"schd", i == 2 ? "101 11 310" : "401 20 211"}}));
        }
        auto form = std::make_unique<form_findkod>(*session);
        ASSERT_TRUE(form->Init());
        window = std::make_unique<FindKodWindow>(std::move(form), *session);
        window->show();
    }

    void search() {
        FindCriteria c = window->criteria();
        c.kinds = {"1"};  // whatever kind the organisation's settings name
        ASSERT_TRUE(window->form().cmdFind(c));
        window->refresh();
    }

    std::unique_ptr<FindKodWindow> window;
};

TEST_F(FindKodWindowTest, HeaderClicksMarkAllAndSort) {
    search();
    ASSERT_EQ(window->grdFind->model()->rowCount(), 3);
    EXPECT_EQ(window->txtSumColumn->text(), "0,00");
    window->headerLeftClick(0);
    EXPECT_EQ(window->txtSumColumn->text(), "1 234 560,00");
    EXPECT_EQ(window->grdFind->model()->index(1, 0).data(Qt::CheckStateRole).toInt(),
              int(Qt::Checked));
    window->headerLeftClick(0);
    EXPECT_EQ(window->txtSumColumn->text(), "0,00");
    // A right click on "Дебет" sorts by the debit account: 101 first.
    window->headerRightClick(form_findkod::fieldIndex("schd"));
    EXPECT_EQ(
        window->grdFind->model()->index(0, form_findkod::fieldIndex("schd")).data().toString(),
        "101 11 310");
    // A replaceable header with nothing marked says so.
    answers.expect("нет помеченных записей на замену");
    window->headerLeftClick(form_findkod::fieldIndex("vidb"));
    // The date and the content stay read-only; marks can always be set.
    const auto* model = window->grdFind->model();
    EXPECT_FALSE(model->flags(model->index(0, form_findkod::fieldIndex("sumop"))) &
                 Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(0, 0)) & Qt::ItemIsUserCheckable);

    // Scrolled sideways, the first six columns stay where they were.
    auto* fixed = window->findChild<QTableView*>("grdFindFixed");
    ASSERT_TRUE(fixed);
    EXPECT_FALSE(fixed->isColumnHidden(5));
    EXPECT_TRUE(fixed->isColumnHidden(6));
    window->grdFind->horizontalScrollBar()->setValue(
        window->grdFind->horizontalScrollBar()->maximum());
    EXPECT_EQ(fixed->horizontalHeader()->sectionViewportPosition(0), 0);
    if (qEnvironmentVariableIsSet("VORN_GRAB")) {
        window->resize(1200, 600);
        window->grab().save(qEnvironmentVariable("VORN_GRAB"));
    }
}

TEST_F(FindKodWindowTest, ThePasswordBoxOpensOnADoubleClickAndUnlocksOnEnter) {
    session->oadm.SelectParameter(form_findkod::kPasswordKey, {}, {}, {});
    ASSERT_TRUE(
        session->oadm.UpdateParameter(form_findkod::kPasswordKey, password::hash("пароль")));
    search();
    QLineEdit* box = window->txtAdminPassword;
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(window->cmdSaveChanges->isEnabled());
    EXPECT_FALSE(window->cmdDeleteSelected->isEnabled());
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->isReadOnly());
    // The open box alone refuses the drill-down.
    window->form().current = 0;
    answers.expect("не работает при активированном пароле !");
    EXPECT_FALSE(window->form().call_documents());
    QTest::keyClicks(box, "wrong");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(window->cmdSaveChanges->isEnabled());
    QTest::keyClicks(box, "GFHJKM");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(window->cmdSaveChanges->isEnabled());
    EXPECT_TRUE(window->cmdDeleteSelected->isEnabled());
    const auto* model = window->grdFind->model();
    EXPECT_TRUE(model->flags(model->index(0, form_findkod::fieldIndex("sumop"))) &
                Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(0, form_findkod::fieldIndex("rasdd"))) &
                Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, form_findkod::fieldIndex("datdok"))) &
                 Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, form_findkod::fieldIndex("soder"))) &
                 Qt::ItemIsEditable);
    // A typed cell takes its column's mask or its width.
    QStyleOptionViewItem option;
    std::unique_ptr<QWidget> schd(window->grdFind->itemDelegate()->createEditor(
        window->grdFind, option, model->index(0, form_findkod::fieldIndex("schd"))));
    EXPECT_FALSE(qobject_cast<QLineEdit*>(schd.get())->inputMask().isEmpty());
    std::unique_ptr<QWidget> stat(window->grdFind->itemDelegate()->createEditor(
        window->grdFind, option, model->index(0, form_findkod::fieldIndex("koran"))));
    EXPECT_EQ(qobject_cast<QLineEdit*>(stat.get())->maxLength(), 30);
    EXPECT_TRUE(answers.finished());
}

// A subsidy code longer than the 35 characters the cell takes in typing stays whole when its
// cell is opened and left: the save would write what the box kept of it.
TEST_F(FindKodWindowTest, OpeningACellDoesNotCutALongerStoredCode) {
    const QString longCode = QString(40, u'7') + "ABC";
    const auto op = db->scalar(u"SELECT id, counter FROM operab WHERE sumop = 10");
    ASSERT_TRUE(db->insert(u"operab_dop", {{"counter", db->scalar(u"SELECT counter FROM operab "
                                                                  u"WHERE sumop = 10")
                                                           ->integer()},
                                           {"id", op->integer()},
                                           {"dkd", longCode},
                                           {"nds", 0.0}}));
    session->oadm.SelectParameter(form_findkod::kPasswordKey, {}, {}, {});
    ASSERT_TRUE(session->oadm.UpdateParameter(form_findkod::kPasswordKey, password::hash("п")));
    search();
    window->form().openPassword();
    ASSERT_TRUE(window->form().enterPassword("п"));
    auto* model = window->grdFind->model();
    const QModelIndex cell = model->index(0, form_findkod::fieldIndex("dkd"));
    ASSERT_EQ(cell.data().toString(), longCode);
    QStyleOptionViewItem option;
    auto* delegate = window->grdFind->itemDelegate();
    std::unique_ptr<QWidget> editor(delegate->createEditor(window->grdFind, option, cell));
    delegate->setEditorData(editor.get(), cell);
    delegate->setModelData(editor.get(), model, cell);
    EXPECT_EQ(cell.data().toString(), longCode);
    // A longer code typed anew is still refused whole.
    qobject_cast<QLineEdit*>(editor.get())->setText(QString(40, u'1'));
    answers.expect("длиннее поля: в нём не более 35 знаков");
    delegate->setModelData(editor.get(), model, cell);
    EXPECT_EQ(cell.data().toString(), longCode);
    EXPECT_TRUE(answers.finished());
}

// Enter in the grid is no click of "Поиск": a search would reload the result and lose its marks
// and every replacement not yet saved.
TEST_F(FindKodWindowTest, EnterInTheGridKeepsTheResultAsItIs) {
    session->oadm.SelectParameter(form_findkod::kPasswordKey, {}, {}, {});
    ASSERT_TRUE(session->oadm.UpdateParameter(form_findkod::kPasswordKey, password::hash("п")));
    search();
    window->form().openPassword();
    ASSERT_TRUE(window->form().enterPassword("п"));
    window->headerLeftClick(0);
    auto* model = window->grdFind->model();
    window->form().enterCode = [](const QString&) -> std::optional<QString> { return "2"; };
    answers.expect("Заменить \"Вид бюджета\" в  3  операциях ?", ui::kAnswerYes);
    window->headerLeftClick(form_findkod::fieldIndex("vidb"));
    window->activateWindow();
    window->grdFind->setFocus();
    window->grdFind->setCurrentIndex(model->index(1, 3));
    QTest::keyClick(window->grdFind, Qt::Key_Return);
    QTest::keyClick(window->grdFind, Qt::Key_Enter);
    // A cell typed and ended with Enter, as a cell is typed all day.
    const QModelIndex kodad = model->index(0, form_findkod::fieldIndex("kodad"));
    window->grdFind->setCurrentIndex(kodad);
    window->grdFind->edit(kodad);
    auto* editor = qobject_cast<QLineEdit*>(window->grdFind->indexWidget(kodad));
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "Z9");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(kodad.data().toString(), "Z9");
    EXPECT_EQ(window->txtSumColumn->text(), "1 234 560,00");
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(model->index(row, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        EXPECT_EQ(model->index(row, form_findkod::fieldIndex("vidb")).data().toString(), "2");
    }
    EXPECT_TRUE(answers.finished());
}

// Opened over the main window at its smallest, the window shows every box, button and mark of
// its criteria whole: none cut off by the control it belongs to, none lying under another.
TEST_F(FindKodWindowTest, EveryCriterionBoxShowsWholeOverTheSmallestMainWindow) {
    QWidget main;
    main.resize(1024, 700);
    auto form = std::make_unique<form_findkod>(*session);
    ASSERT_TRUE(form->Init());
    FindKodWindow opened(std::move(form), *session, &main);
    opened.show();
    QApplication::processEvents();
    ASSERT_EQ(opened.width(), 1024 - 26);
    const int gridTop = opened.grdFind->mapTo(&opened, QPoint(0, 0)).y();
    std::vector<std::pair<QString, QRect>> boxes;
    for (QWidget* w : opened.findChildren<QWidget*>()) {
        const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                         qobject_cast<QAbstractButton*>(w);
        // The edit line of a list box is the list box's.
        if (!box || !w->isVisible() || w->window() != &opened ||
            qobject_cast<QComboBox*>(w->parentWidget())) {
            continue;
        }
        const QRect at(w->mapTo(&opened, QPoint(0, 0)), w->size());
        if (at.top() >= gridTop) {
            continue;
        }
        QString name = w->objectName();
        for (QWidget* p = w->parentWidget(); p && p != &opened; p = p->parentWidget()) {
            name = p->metaObject()->className() + QStringLiteral("/") + name;
        }
        EXPECT_EQ(w->visibleRegion(), QRegion(w->rect())) << name.toStdString();
        EXPECT_TRUE(opened.rect().contains(at)) << name.toStdString();
        for (const auto& [other, its] : boxes) {
            EXPECT_FALSE(at.intersects(its))
                << name.toStdString() << " over " << other.toStdString();
        }
        boxes.emplace_back(name, at);
    }
    EXPECT_GT(boxes.size(), 30u);
}

}  // namespace
}  // namespace vorn::admin
