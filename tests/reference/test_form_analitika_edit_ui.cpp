// The item editor's window over its form, in both of its calls: the fields each caller
// shows, the code made four characters when it is left, a refusal that keeps what was typed,
// the bank requisites cleared by a double click on their label, and the item list's call
// answering with the saved values. With VORN_SHOT the window is saved there as a picture.

#include "reference/analytics_forms_ui.h"
#include "reference/form_analitika_edit_ui.h"
#include "reference/form_analitika_new_ui.h"
#include "reference/list_view_ui.h"
#include "reference_test.h"
#include "shell/app/forms.h"
#include "shell/forms/form_changedate.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/form_spr_grid.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vorn;
using reference::AnalitikaEditCall;
using reference::AnalitikaEditDialog;
using reference::form_analitika_edit;

namespace {

class AnalitikaEditWindow : public test::ReferenceTest {
protected:
    void SetUp() override {
        ReferenceTest::SetUp();
        // The colours that the first start of a program stores.
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
        for (const char* kod : {"03", "04"}) {
            ASSERT_TRUE(db->insert(u"spanalb", {{"kod", kod}, {"im", kod}, {"c_org", 5}}));
        }
        kind03 = db->scalar(u"SELECT c_tab FROM spanalb WHERE kod = '03'")->integer();
    }

    // The dictionary's call.
    AnalitikaEditCall byKey(const char* an, std::int64_t id = 0) {
        return AnalitikaEditCall::ofDictionary(an, id);
    }

    void leave(controls::base_text* box, const QString& text) {
        box->setText(text);
        emit box->editingFinished();
    }

    std::int64_t kind03 = 0;
};

TEST_F(AnalitikaEditWindow, TheDictionaryShowsTheTerritoryForKind03AndThePostFor04) {
    form_analitika_edit f03(*session, byKey("03"));
    AnalitikaEditDialog w03(f03, *session);
    w03.show();
    EXPECT_EQ(w03.windowTitle(), "  Введите/измените параметры");
    EXPECT_EQ(w03.txtKod()->text(), "0001");
    EXPECT_TRUE(w03.txtOkato()->isVisible());
    EXPECT_TRUE(w03.txtVed()->isVisible());
    EXPECT_FALSE(w03.txtDolgnost()->isVisible());
    EXPECT_EQ(w03.lblOkatoDolgnost()->text(), "ОКТМО:");
    EXPECT_TRUE(w03.bankRequisites()->isVisible());

    if (const QByteArray shot = qgetenv("VORN_SHOT"); !shot.isEmpty()) {
        w03.txtIm()->setText("Центральный район");
        w03.txtOkato()->setText("45380000");
        w03.txtVed()->setText("0701");
        if (QTest::qWaitForWindowExposed(&w03)) {
            QApplication::processEvents();
            w03.grab().save(QString::fromLocal8Bit(shot) + "_analitika_edit.png");
        }
    }

    form_analitika_edit f04(*session, byKey("04"));
    AnalitikaEditDialog w04(f04, *session);
    w04.show();
    EXPECT_FALSE(w04.txtOkato()->isVisible());
    EXPECT_FALSE(w04.txtVed()->isVisible());
    EXPECT_TRUE(w04.txtDolgnost()->isVisible());
    EXPECT_EQ(w04.lblOkatoDolgnost()->text(), "Долж-ть");

    form_analitika_edit other(*session, byKey("07"));
    AnalitikaEditDialog w07(other, *session);
    w07.show();
    EXPECT_FALSE(w07.lblOkatoDolgnost()->isVisible());
    EXPECT_FALSE(w07.txtOkato()->isVisible());
    EXPECT_FALSE(w07.txtDolgnost()->isVisible());
}

TEST_F(AnalitikaEditWindow, ARefusalKeepsWhatWasTypedAndASaveGivesTheKey) {
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", kind03}, {"kodan", "0012"}, {"im", "Старый"}}));
    form_analitika_edit form(*session, byKey("03"));
    AnalitikaEditDialog w(form, *session);
    w.show();
    leave(w.txtKod(), "12");
    EXPECT_EQ(w.txtKod()->text(), "0012");
    w.txtIm()->setText("Новый");
    w.txtOkato()->setText("45");
    answers.expect("Такой код уже существует !!!");
    w.findChild<QPushButton*>("cmdOk")->click();
    EXPECT_FALSE(w.isHidden());
    EXPECT_EQ(w.txtKod()->text(), "0012");
    EXPECT_EQ(w.txtIm()->text(), "Новый");
    EXPECT_EQ(w.txtOkato()->text(), "45");

    leave(w.txtKod(), "0013");
    w.findChild<QPushButton*>("cmdOk")->click();
    EXPECT_TRUE(w.isHidden());
    ASSERT_TRUE(form.m_return_value);
    EXPECT_EQ(db->scalar(u"SELECT kodan FROM analb WHERE c_tab = ?", {*form.m_return_value})
                  ->text()
                  .trimmed(),
              "0013");
}

// A new item's code is four characters: the box takes no more than that, so a longer code is
// never cut behind the user's back; an existing item's code, however long, shows whole.
TEST_F(AnalitikaEditWindow, ANewCodeTakesFourCharactersAndAStoredOneShowsWhole) {
    form_analitika_edit added(*session, byKey("03"));
    AnalitikaEditDialog w(added, *session);
    w.show();
    w.txtKod()->setFocus();
    w.txtKod()->selectAll();
    QTest::keyClicks(w.txtKod(), "123456");
    EXPECT_EQ(w.txtKod()->text(), "1234");
    emit w.txtKod()->editingFinished();
    EXPECT_EQ(w.txtKod()->text(), "1234");

    ASSERT_TRUE(
        db->insert(u"analb", {{"c_an", kind03}, {"kodan", "0000012345"}, {"im", "Долгий"}}));
    const std::int64_t id = db->scalar(u"SELECT max(c_tab) FROM analb")->integer();
    form_analitika_edit changed(*session, byKey("03", id));
    AnalitikaEditDialog e(changed, *session);
    e.show();
    EXPECT_EQ(e.txtKod()->text(), "0000012345");
}

// Each box takes at most what its column keeps: the exchange archive and the files written
// for other systems carry a value in its column's width, and would cut a longer one.
TEST_F(AnalitikaEditWindow, TheBoxesTakeNoMoreThanTheirColumnsKeep) {
    form_analitika_edit form(*session, byKey("03"));
    AnalitikaEditDialog w(form, *session);
    w.show();
    const struct {
        controls::base_text* box;
        QString typed;
        int kept;
    } cases[] = {
        {w.txtOkato(), QString(15, QLatin1Char('4')), 11},
        {w.txtVed(), QStringLiteral("0701"), 3},
        {w.txtIm(), QString(300, QLatin1Char('x')), 254},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        c.box->setFocus();
        c.box->clear();
        QTest::keyClicks(c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.typed.left(c.kept));
    }
}

TEST_F(AnalitikaEditWindow, ADoubleClickOnTheBankLabelClearsTheRequisites) {
    ASSERT_TRUE(db->insert(u"analb",
                           {{"c_an", kind03}, {"kodan", "0001"}, {"im", "Район"}, {"c_brek", 7}}));
    const std::int64_t id = db->scalar(u"SELECT max(c_tab) FROM analb")->integer();
    form_analitika_edit form(*session, byKey("03", id));
    AnalitikaEditDialog w(form, *session);
    w.show();
    EXPECT_FALSE(w.txtKod()->isEnabled());
    EXPECT_EQ(w.bankRequisites()->key(), 7);
    QTest::mouseDClick(w.Label5(), Qt::LeftButton);
    EXPECT_EQ(w.bankRequisites()->key(), 0);
    w.findChild<QPushButton*>("cmdOk")->click();
    EXPECT_EQ(db->scalar(u"SELECT c_brek FROM analb WHERE c_tab = ?", {id})->integer(), 0);
}

TEST_F(AnalitikaEditWindow, TheItemListsCallRequiresTheTerritoryAndAnswersWithTheSavedValues) {
    grids::SprEditRequest request;
    request.adding = true;
    request.editForm = "form_analitika_edit";
    request.m_tmp_an = "03";
    int opened = 0;
    auto saved = reference::openAnalitikaEditForList(*session, request, nullptr, [&](QDialog& d) {
        ++opened;
        auto* w = static_cast<AnalitikaEditDialog*>(&d);
        EXPECT_TRUE(w->txtOkato()->isVisibleTo(w));
        w->txtIm()->setText("Заречный");
        answers.expect("ОКАТО должно быть заполнено !!!");
        w->findChild<QPushButton*>("cmdOk")->click();
        w->txtOkato()->setText("46");
        w->findChild<QPushButton*>("cmdOk")->click();
        return d.result();
    });
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->saved.m_String_Kod, "0001");
    EXPECT_EQ(saved->saved.m_String_Im, "Заречный");
    EXPECT_EQ(saved->m_String_Okato, "46");

    // A change keeps the code, shows the stored values; a cancel answers nothing.
    request.adding = false;
    request.shown = {"0001", "Заречный"};
    saved = reference::openAnalitikaEditForList(*session, request, nullptr, [&](QDialog& d) {
        auto* w = static_cast<AnalitikaEditDialog*>(&d);
        EXPECT_FALSE(w->txtKod()->isEnabled());
        EXPECT_EQ(w->txtOkato()->text(), "46");
        w->findChild<QPushButton*>("cmdClose")->click();
        return d.result();
    });
    EXPECT_FALSE(saved);
}

}  // namespace

namespace {

// The item list that an analytic picker opens adds an item through the editor it is given:
// the editor writes analb, the list shows the item and is left standing on it.
TEST_F(AnalitikaEditWindow, ALookupsItemListAddsAnItemThroughTheEditor) {
    ASSERT_TRUE(db->createCursor(
        QStringLiteral("tmp_cursor_an"),
        u"SELECT kodan, im, ved, okato, dolgnost FROM analb WHERE c_an = ?", {kind03}));
    session->pub.m_tmp_an = "03";
    std::function<int(QDialog&)> exec = [&](QDialog& d) {
        if (auto* editor = qobject_cast<AnalitikaEditDialog*>(&d)) {
            EXPECT_EQ(editor->txtKod()->text(), "0001");
            editor->txtIm()->setText("Заречный");
            editor->txtOkato()->setText("46");
            editor->findChild<QPushButton*>("cmdOk")->click();
        } else {
            d.findChild<QToolButton*>("cmdNew")->click();
            d.findChild<QPushButton*>("cmdOk")->click();
        }
        return d.result();
    };
    grids::CodeLookupWindow lookup(*session, nullptr, exec);
    lookup.namedEditDialog = [&](const grids::SprEditRequest& r) {
        return reference::openAnalitikaEditForList(*session, r, nullptr, exec);
    };
    controls::LookupRequest request;
    request.book.save_field1 = "kodan";
    request.book.save_field2 = "im";
    request.book.save_table = "tmp_cursor_an";
    request.book.save_nomodify = false;
    request.book.save_editformname = "form_analitika_edit";
    const auto chosen = lookup.choose(request);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->trimmed(), "0001");
    EXPECT_EQ(
        db->scalar(u"SELECT okato FROM analb WHERE c_an = ? AND kodan = '0001'", {kind03})->text(),
        "46");
}

}  // namespace

namespace {

// The dictionary of the menu changes an item of kind 04 through the editor, which shows the
// post and not the territory code, and keeps the item's code.
TEST_F(AnalitikaEditWindow, TheDictionaryOfTheMenuChangesAnItemThroughTheEditor) {
    const std::int64_t kind04 =
        db->scalar(u"SELECT c_tab FROM spanalb WHERE kod = '04'")->integer();
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", kind04},
                                      {"kodan", "0007"},
                                      {"im", "Петров"},
                                      {"okato", "11"},
                                      {"dolgnost", "Кассир"}}));
    int edited = 0;
    std::function<int(QDialog&)> exec = [&](QDialog& d) {
        if (auto* editor = qobject_cast<AnalitikaEditDialog*>(&d)) {
            ++edited;
            EXPECT_FALSE(editor->txtKod()->isEnabled());
            EXPECT_EQ(editor->txtKod()->text(), "0007");
            EXPECT_TRUE(editor->txtDolgnost()->isVisibleTo(editor));
            EXPECT_FALSE(editor->txtOkato()->isVisibleTo(editor));
            editor->txtDolgnost()->setText("Старший кассир");
            editor->findChild<QPushButton*>("cmdOk")->click();
            return d.result();
        }
        auto& dictionary = static_cast<reference::AnalitikaDialog&>(d);
        dictionary.show();
        dictionary.leftList()->setCurrentIndex(dictionary.leftList()->model()->index(1, 2));
        QList<QToolButton*> changes;
        for (auto* b : dictionary.findChildren<QToolButton*>()) {
            if (b->text() == "Изменить") {
                changes << b;
            }
        }
        EXPECT_EQ(changes.size(), 2);  // the kinds' and the items'
        if (changes.size() == 2) {
            changes[1]->click();
        }
        return int(QDialog::Accepted);
    };
    // The dictionary's lists are read once before it has filled them; that failure is the
    // dictionary's and not the editor's, so here it is only kept.
    QStringList failed;
    const auto previous = db->setErrorHandler(
        [&failed](const db::DbError& e, const std::source_location&) { failed << e.statement; });
    shell::FormRegistry forms;
    QWidget parent;
    reference::registerAnalyticsForms(forms, *session, parent, exec);
    ASSERT_TRUE(forms.open("form_analitika_new", {1}));
    db->setErrorHandler(previous);
    EXPECT_EQ(edited, 1);
    const auto row =
        db->query(u"SELECT kodan, dolgnost, okato FROM analb WHERE c_an = ?", {kind04});
    ASSERT_TRUE(row && row->size() == 1);
    EXPECT_EQ((*row)[0][0].text().trimmed(), "0007");
    EXPECT_EQ((*row)[0][1].text().trimmed(), "Старший кассир");
    EXPECT_EQ((*row)[0][2].text().trimmed(), "11");  // hidden, and kept
}

}  // namespace
