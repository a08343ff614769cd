/*
 * Runs the real dialogs for a notice, its lines and the choice of a source document, and checks
 * both the widgets and the rows they write. The opening functions take a callback that is given
 * each dialog in place of a user: it sets boxes and clicks buttons, after which the test checks
 * the returned id and the database. One callback may see several dialogs, since a template list or
 * a source choice opens through it as well. The id that comes back is that of the saved row, or -1
 * after a cancel, and session->pub.G_Return carries it too for lines and the source choice.
 */
#include "treasury/notices/form_uf_docum_ui.h"

#include "notice_fixture.h"
#include "platform/paths.h"
#include "platform/shell/desktop.h"
#include "treasury/notices/form_uv_findlist_ui.h"
#include "ui/controls/requisites_lookups_ui.h"
#include "ui/grids/form_select_any2_ui.h"
#include "ui/panels/m_date_panel_ui.h"
#include "ui/panels/m_grid_panel_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace vorn::treasury {
namespace {

// The marks of the boxes are visible only as a background colour, so the tests read it from the
// palette of the widget.
QColor base(QWidget* w) {
    return w->palette().color(QPalette::Base);
}
const QColor kGrey(192, 192, 192);
const QColor kLightYellow(255, 255, 128);
const QColor kYellow(255, 255, 0);

// Starts each test with one notice and one clarified document in it. As the document's row is
// already there, a test that counts the lines of the notice starts from one, not from zero.
class NoticeWindows : public test::NoticeDatabase {
protected:
    void SetUp() override {
        NoticeDatabase::SetUp();
        n = notice("1", kWorking, kOrg, "2");
        clarified = line(n, -1,
                         {{"KOD_DOC", "PP"},
                          {"NAME_PP", "Платежное поручение"},
                          {"NOM_PP", "15"},
                          {"INN_PP", "7701000001"},
                          {"KPP_PP", "770101001"},
                          {"SUM_PP", 1500.0},
                          {"PURPOSE", "Оплата"},
                          {"NOTE", "прим"}});
    }
    // Opens a line and hands the dialog to act, keeping the window title for checks made after it
    // has closed. The cast is unchecked, so act must not open a source choice: that dialog would
    // arrive at this same callback. Tests that do so call openNoticeLine themselves and tell the
    // dialogs apart with qobject_cast.
    int openLine(const QVariantList& args, std::function<void(NoticeLineDialog&)> act) {
        return openNoticeLine(*session, args, nullptr, [&](QDialog& d) {
            auto& dialog = static_cast<NoticeLineDialog&>(d);
            caption = dialog.windowTitle();
            act(dialog);
            return dialog.result();
        });
    }

    std::int64_t n = 0;
    std::int64_t clarified = 0;
    QString caption;
};

// In new details the document itself is fixed: its kind, name and number are disabled, and the
// recipient is shown as a plain name. The note is hidden yet still copied into the new row, which
// the last check confirms.
TEST_F(NoticeWindows, NewDetailsHideTheDocumentAndMarkWhatIsUnchanged) {
    const int id =
        openLine({qlonglong(n), QVariant(), qlonglong(clarified), 3}, [](NoticeLineDialog& d) {
            EXPECT_TRUE(d.recipient->isHidden());
            EXPECT_FALSE(d.recipientName->isHidden());
            for (QWidget* w :
                 {static_cast<QWidget*>(d.kind), static_cast<QWidget*>(d.name),
                  static_cast<QWidget*>(d.number), static_cast<QWidget*>(d.cmdDocument)}) {
                EXPECT_FALSE(w->isEnabled());
            }
            EXPECT_TRUE(d.note->isHidden());
            EXPECT_TRUE(d.requestNumber->isHidden());
            EXPECT_FALSE(d.fund->isHidden());
            EXPECT_EQ(d.restoreButtons.size(), 10u);
            EXPECT_FALSE(d.restoreButtons[3]->isHidden());
            EXPECT_EQ(d.inn->text(), "7701000001");
            EXPECT_EQ(base(d.inn), kGrey);
            EXPECT_EQ(base(d.fund), kGrey);
            // Inserting replaces the selected text. Without selectAll the new number would be
            // added to the ten digits already in the box.
            d.inn->selectAll();
            d.inn->insert("7701000002");
            EXPECT_EQ(base(d.inn), QColor(Qt::white));
            // KPP is changed and left so, in order that the restored INN and the changed KPP go
            // through the same save: one is stored empty, the other as "1".
            d.kpp->selectAll();
            d.kpp->insert("1");
            // INN is the fourth field restored.
            d.restoreButtons[3]->click();
            EXPECT_EQ(d.inn->text(), "7701000001");
            EXPECT_EQ(base(d.inn), kGrey);
            d.cmdSave->click();
        });
    EXPECT_EQ(caption, "Создание: Новых реквизитов платёжного документа...");
    ASSERT_GT(id, 0);
    EXPECT_EQ(session->pub.G_Return, id);
    const NoticeLine l = *readNoticeLine(*db, id);
    EXPECT_EQ(l.INN_PP, "");
    EXPECT_EQ(l.KPP_PP, "1");
    EXPECT_EQ(l.KBK, "");
    EXPECT_EQ(l.SUM_PP, Money());
    EXPECT_EQ(l.NOTE, "прим");
}

// A clarified document shows the other half of the window: a recipient to choose, no kind of funds
// and no restore buttons. The document button is disabled here because no FindListMemory is
// passed; the tests that pass one find it enabled.
TEST_F(NoticeWindows, AClarifiedDocumentTakesItsKindAndRefusesASumItCannotKeep) {
    const int id = openLine({qlonglong(n)}, [this](NoticeLineDialog& d) {
        EXPECT_TRUE(d.recipientName->isHidden());
        EXPECT_FALSE(d.recipient->isHidden());
        EXPECT_TRUE(d.fund->isHidden());
        EXPECT_TRUE(d.restoreButtons[0]->isHidden());
        EXPECT_FALSE(d.cmdDocument->isEnabled());
        EXPECT_EQ(base(d.number), kLightYellow);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the signal is emitted by hand. Indexes count from zero with the empty item
        // first, hence 2 is the request stored as "ZR".
        d.kind->setCurrentIndex(2);
        emit d.kind->activated(2);
        EXPECT_EQ(d.name->text(), "Заявка на кассовый расход");
        d.number->insert("44");
        EXPECT_EQ(base(d.number), QColor(Qt::white));
        // Three decimals cannot be kept in hundredths, so the save is refused with a message and
        // the window stays open. The corrected -99,15 is then stored as -9915 units.
        d.sum->setText("12,345");
        answers.expect("Сумма указывается", ui::kAnswerOk);
        d.cmdSave->click();
        EXPECT_TRUE(d.isVisible() || d.result() == -1) << "still open";
        d.sum->setText("-99,15");
        d.purpose->insert("-");
        d.cmdSave->click();
    });
    EXPECT_EQ(caption, "Создание: Реквизитов уточняемого платёжного документа...");
    ASSERT_GT(id, 0);
    const NoticeLine l = *readNoticeLine(*db, id);
    EXPECT_EQ(l.KOD_DOC, "ZR");
    EXPECT_EQ(l.NOM_PP, "44");
    EXPECT_EQ(l.SUM_PP, Money::fromUnits(-9915));
    EXPECT_EQ(l.PURPOSE, "-");
    EXPECT_EQ(l.TYPE_KBK, "10");
}

// A sum typed with more places than the line keeps stays as typed when another box redraws
// the window: it is refused at the save, never replaced by the last amount that could be read.
TEST_F(NoticeWindows, ASumTheLineCannotKeepStaysAsTypedWhenTheKindChanges) {
    const int id = openLine({qlonglong(n)}, [this](NoticeLineDialog& d) {
        EXPECT_EQ(d.sum->text(), "0,00");
        d.sum->clear();
        const QString typed = QStringLiteral("12345678901234");
        // Entered one character at a time, the text passes through shorter sums that can be read,
        // such as 123. A redraw that fell back on the last readable amount would show one of those
        // instead of the fourteen digits.
        for (const QChar c : typed) {
            d.sum->insert(QString(c));
        }
        d.kind->setCurrentIndex(2);
        emit d.kind->activated(2);
        EXPECT_EQ(d.sum->text(), typed);
        answers.expect("Сумма указывается", ui::kAnswerOk);
        d.number->insert("4");
        d.cmdSave->click();
        EXPECT_EQ(d.result(), -1);
        // An amount read whole keeps the form it was typed in through the redraw.
        d.sum->clear();
        d.sum->insert("1 234,56");
        // Switching the kind redraws the window. The sum must keep its space between the thousands
        // instead of being rewritten in a standard form, and is still saved as 123456 units.
        d.kind->setCurrentIndex(1);
        emit d.kind->activated(1);
        EXPECT_EQ(d.sum->text(), "1 234,56");
        d.kind->setCurrentIndex(2);
        emit d.kind->activated(2);
        d.cmdSave->click();
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(readNoticeLine(*db, id)->SUM_PP, Money::fromUnits(123456));
}

// A paste longer than what a box keeps is refused whole, in the line and in the notice alike:
// the box kept its start, and the purpose or the note was saved cut without a word.
TEST_F(NoticeWindows, ATextPastedLongerThanItsBoxIsRefusedWhole) {
    // Pastes through the clipboard and the keyboard shortcut, as a user would, because setting the
    // text from code would not go through the box's handling of a paste. The box is cleared first,
    // so an empty result means that nothing at all was taken.
    const auto pasted = [](QLineEdit* box, const QString& text) {
        box->clear();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return box->text();
    };
    openLine({qlonglong(n), qlonglong(clarified)}, [&](NoticeLineDialog& d) {
        // Each box is tried on both sides of its limit: 211 letters are refused and 210 accepted
        // for the purpose, 255 and 254 for the note. The letter takes two bytes in UTF-8, so the
        // limit is shown to count characters, not bytes.
        for (auto [box, room] : {std::pair{d.purpose, 210}, std::pair{d.note, 254}}) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_EQ(pasted(box, QString(room + 1, u'ж')), "");
            EXPECT_EQ(pasted(box, QString(room, u'ж')), QString(room, u'ж'));
        }
        d.cmdCancel->click();
    });
    openNotice(*session, {qlonglong(n), false}, nullptr, [&](QDialog& d) {
        auto& dialog = static_cast<NoticeDialog&>(d);
        EXPECT_EQ(pasted(dialog.passport[0], QString(255, u'ж')), "");
        EXPECT_EQ(pasted(dialog.executorName, QString(50, u'ж')), QString(50, u'ж'));
        return int(QDialog::Rejected);
    });
}

TEST_F(NoticeWindows, CancelLeavesMinusOneAndNothingWritten) {
    EXPECT_EQ(openLine({qlonglong(n), qlonglong(clarified)},
                       [](NoticeLineDialog& d) {
                           d.number->insert("x");
                           d.cmdCancel->click();
                       }),
              -1);
    EXPECT_EQ(session->pub.G_Return, -1);
    EXPECT_EQ(readNoticeLine(*db, clarified)->NOM_PP, "15");
    // Text in place of the notice id gives no valid arguments: -1 comes back and the callback must
    // not run, as no window is opened.
    EXPECT_EQ(openLine({QStringLiteral("1")}, [](NoticeLineDialog&) { ADD_FAILURE(); }), -1);
}

// An existing notice opens directly, without the template list, so the callback runs once. Its
// lines are split between two lists, the clarified documents in the upper and their new details in
// the lower, and the line added here gives the lower one its single row.
TEST_F(NoticeWindows, TheNoticeShowsItsListsAndMarksTheAccounts) {
    const auto payer = requisites("ООО Плательщик", "40702810", "7701", "770101");
    line(n, clarified, {{"СNAME_PP", "Новый получатель"}});
    int windows = 0;
    const int result = openNotice(*session, {qlonglong(n), false}, nullptr, [&](QDialog& d) {
        ++windows;
        auto& dialog = static_cast<NoticeDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(),
                  "Редактирование: Уведомления об уточнении вида и принадлежности платежа...");
        EXPECT_EQ(base(dialog.participantAccount), kYellow);
        EXPECT_EQ(base(dialog.financialAccount), kYellow);
        EXPECT_EQ(base(dialog.budgetName), kLightYellow);
        // The two accounts are marked together while both are empty. Filling in the financial one
        // is enough to turn the participant's white, though that box is still empty.
        dialog.financialAccount->lineEdit()->insert("02101");
        EXPECT_EQ(base(dialog.participantAccount), QColor(Qt::white));
        EXPECT_EQ(dialog.upper->state().model().rowCount(), 1);
        EXPECT_EQ(dialog.lower->state().model().rowCount(), 1);
        EXPECT_EQ(dialog.pages->tabText(2), "Дополнительны поля");
        // The INN is typed first to show that choosing a payer overwrites it. The query below then
        // looks for the payer's INN and id and the typed account in one row.
        dialog.payerInn->insert("typed");
        dialog.payer->m_set_org(qlonglong(payer));
        EXPECT_EQ(dialog.payerInn->text(), "7701");
        EXPECT_EQ(dialog.payerAccount->get_value(), "40702810");
        dialog.cmdSave->click();
        return 1;
    });
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(result, int(n));
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum WHERE ID = ? AND INN_PL = '7701' AND "
                    "LS_FO = '02101' AND ID_PL = ?",
                    {n, payer}),
              1);
}

// Ctrl+S leaves the focus in the date box: a date typed with a short year, which the box
// takes only when it is left, is what the notice and its line store, not the date before.
TEST_F(NoticeWindows, CtrlSStoresTheDatesTypedLast) {
    // The window has to be shown and active before the date box can take the focus. The shortcut
    // is sent to the dialog, not to the box, so nothing makes the box lose focus and the save
    // itself has to take over the pending text.
    const auto typeInto = [](QDialog& dialog, panels::m_date_panel* panel, const char* typed) {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        panel->m_Date->setFocus();
        panel->m_Date->selectAll();
        QTest::keyClicks(panel->m_Date, typed);
        QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
    };
    openNotice(*session, {qlonglong(n), false}, nullptr, [&](QDialog& d) {
        auto& dialog = static_cast<NoticeDialog&>(d);
        // The day comes first and the year has two digits: 01.02.24 has to reach the table as
        // 2024-02-01.
        typeInto(dialog, dialog.date, "01.02.24");
        return dialog.result();
    });
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum WHERE ID = ? AND DATE_UF = '2024-02-01'", {n}),
              1);
    const int id = openLine({qlonglong(n)}, [&](NoticeLineDialog& dialog) {
        dialog.number->insert("4");
        typeInto(dialog, dialog.date, "02.02.24");
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(readNoticeLine(*db, id)->DATE_PP, QDate(2024, 2, 2));
}

// The row of a new notice is written before its window appears, which is why two are counted while
// it is open. Cancel must delete that row again. The number offered is "2", as the fixture's
// notice has "1".
TEST_F(NoticeWindows, ANewNoticeOpensTheTemplateListFirstAndCancelLeavesNoRow) {
    QStringList order;
    const int result = openNotice(*session, {}, nullptr, [&](QDialog& d) {
        // The template list comes through the same callback and has to be recognised before the
        // cast to NoticeDialog. Returning 0 leaves it without a choice, and the notice opens all
        // the same.
        if (qobject_cast<grids::SelectAny2Dialog*>(&d)) {
            order << "templates";
            return 0;
        }
        order << "notice";
        auto& dialog = static_cast<NoticeDialog&>(d);
        EXPECT_EQ(dialog.number->text(), "2");
        EXPECT_EQ(count("SELECT count(*) FROM UF_Docum"), 2) << "the new row is there";
        dialog.cmdCancel->click();
        return 0;
    });
    EXPECT_EQ(order, QStringList({"templates", "notice"}));
    EXPECT_EQ(result, -1);
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum"), 1);
}

}  // namespace
}  // namespace vorn::treasury

namespace vorn::treasury {
namespace {

// The callback is entered twice, one call inside the other: clicking the document button opens the
// source choice, which runs the first branch to its end before the click returns. The boxes can
// therefore be checked on the very next line.
TEST_F(NoticeWindows, DocumentTakesTheRowChosenInTheSourceChoice) {
    const auto payee = requisites("МУП Водоканал", "40702", "7702", "770201", "45");
    std::int64_t doc = 0;
    const auto op = operation("21", "128", QDate(2024, 3, 4), {{"sumop", 25.5}}, &doc);
    ASSERT_TRUE(
        db->insert(u"tplat", {{"counter", doc}, {"c_tab_orgp", payee}, {"naznplat1", "За воду"}}));
    FindListMemory memory;
    QStringList captions;
    const int id = openNoticeLine(
        *session, {qlonglong(n)}, nullptr,
        [&](QDialog& d) {
            if (auto* choice = qobject_cast<FindListDialog*>(&d)) {
                captions << choice->list->m_Label->text();
                EXPECT_TRUE(choice->settings->isHidden());
                EXPECT_EQ(choice->settingsButton->text(), form_uv_findlist::kShowSettings);
                choice->settingsButton->click();
                EXPECT_EQ(choice->settingsButton->text(), form_uv_findlist::kHideSettings);
                EXPECT_FALSE(choice->options[4]->isEnabled());
                // Changing the option reloads the list and its caption and moves the frame to the
                // label of the chosen option. The stored operation is a payment order, so the list
                // of requests is empty and going back brings one row.
                choice->options[1]->click();
                captions << choice->list->m_Label->text();
                EXPECT_EQ(choice->optionLabels[1]->frameShape(), QFrame::Box);
                EXPECT_EQ(choice->optionLabels[0]->frameShape(), QFrame::NoFrame);
                EXPECT_EQ(choice->list->state().model().rowCount(), 0);
                choice->options[0]->click();
                EXPECT_EQ(choice->list->state().model().rowCount(), 1);
                // No row is selected by hand: the button takes the only row of the list.
                choice->cmdSelect->click();
                return 1;
            }
            auto& dialog = static_cast<NoticeLineDialog&>(d);
            EXPECT_TRUE(dialog.cmdDocument->isEnabled());
            dialog.cmdDocument->click();
            EXPECT_EQ(dialog.number->text(), "128");
            EXPECT_EQ(dialog.kind->currentIndex(), 1);
            EXPECT_EQ(dialog.purpose->text(), "За воду");
            EXPECT_EQ(dialog.inn->text(), "7702");
            dialog.cmdSave->click();
            return 1;
        },
        &memory);
    EXPECT_EQ(captions, QStringList({"Платёжные поручения:", "Заявки на кассовый расход:"}));
    ASSERT_GT(id, 0);
    const NoticeLine l = *readNoticeLine(*db, id);
    EXPECT_EQ(l.ID_Doc, op);
    EXPECT_EQ(l.KOD_DOC, "PP");
    EXPECT_EQ(l.ID_PP, payee);
    EXPECT_EQ(l.SUM_PP, Money::fromUnits(2550));
    // The choice is remembered for the next opening and counts from one, so the option at index 0
    // is kept as 1.
    EXPECT_EQ(memory.filter, 1);
}

// The purpose of a payment order chosen as the document is shown whole though it is longer than
// the line keeps, and the save asks for it shortened: it was cut to the box's 210 characters
// as it was shown and saved so without a word.
TEST_F(NoticeWindows, ADocumentsPurposeLongerThanTheLineKeepsIsShownWholeAndRefused) {
    const auto payee = requisites("МУП Водоканал", "40702", "7702", "770201", "45");
    std::int64_t doc = 0;
    operation("21", "128", QDate(2024, 3, 4), {{"sumop", 25.5}}, &doc);
    // The 200 letters and the 18 characters added to them make 218, eight more than the line
    // keeps.
    const QString longPurpose = QString(200, u'в') + QStringLiteral(" за март 2024 года");
    ASSERT_TRUE(db->insert(u"tplat",
                           {{"counter", doc}, {"c_tab_orgp", payee}, {"naznplat1", longPurpose}}));
    FindListMemory memory;
    const int id = openNoticeLine(
        *session, {qlonglong(n)}, nullptr,
        [&](QDialog& d) {
            if (auto* choice = qobject_cast<FindListDialog*>(&d)) {
                choice->options[0]->click();
                choice->cmdSelect->click();
                return 1;
            }
            // The limit holds for typing and pasting, but a text taken from a document is shown
            // beyond it, or the user would not see what is being lost. The check therefore falls
            // to the save, which refuses until the purpose is cut to 210.
            auto& dialog = static_cast<NoticeLineDialog&>(d);
            dialog.cmdDocument->click();
            EXPECT_EQ(dialog.purpose->text(), longPurpose);
            answers.expect("Назначение платежа длиннее 210 символов: сократите его.",
                           ui::kAnswerOk);
            dialog.cmdSave->click();
            EXPECT_TRUE(answers.finished());
            EXPECT_EQ(db->scalar(u"SELECT count(*) FROM UF_Docum_Table WHERE ID_Docum = ?", {n})
                          ->integer(),
                      1)
                << "only the clarified document of the fixture";
            dialog.purpose->setText(longPurpose.left(210));
            dialog.cmdSave->click();
            return 1;
        },
        &memory);
    ASSERT_GT(id, 0);
    EXPECT_EQ(readNoticeLine(*db, id)->PURPOSE, longPurpose.left(210));
}

// So is the number of a document chosen: cut to the line's fifteen characters it would name
// another document.
TEST_F(NoticeWindows, ADocumentsNumberLongerThanTheLineKeepsIsShownWholeAndRefused) {
    // The number has 17 characters against the 15 that the line keeps. Its ending is what tells it
    // from its neighbours, and that is the part a cut would remove.
    const char* longNumber = "ПП-2024/03-000128";
    operation("21", longNumber, QDate(2024, 3, 4), {{"sumop", 25.5}});
    FindListMemory memory;
    const int id = openNoticeLine(
        *session, {qlonglong(n)}, nullptr,
        [&](QDialog& d) {
            if (auto* choice = qobject_cast<FindListDialog*>(&d)) {
                choice->options[0]->click();
                choice->cmdSelect->click();
                return 1;
            }
            auto& dialog = static_cast<NoticeLineDialog&>(d);
            dialog.cmdDocument->click();
            EXPECT_EQ(dialog.number->text(), QString::fromUtf8(longNumber));
            answers.expect("Номер документа длиннее 15 символов: сократите его.", ui::kAnswerOk);
            dialog.cmdSave->click();
            EXPECT_TRUE(answers.finished());
            EXPECT_EQ(db->scalar(u"SELECT count(*) FROM UF_Docum_Table WHERE ID_Docum = ?", {n})
                          ->integer(),
                      1)
                << "only the clarified document of the fixture";
            // The user decides how to shorten the number: here the front is dropped and the
            // distinguishing end kept, and that text is stored as it is.
            dialog.number->setText(QStringLiteral("03-000128"));
            dialog.cmdSave->click();
            return 1;
        },
        &memory);
    ASSERT_GT(id, 0);
    EXPECT_EQ(readNoticeLine(*db, id)->NOM_PP, "03-000128");
}

TEST_F(NoticeWindows, ClosingTheSourceChoiceChangesNothing) {
    operation("21", "128", QDate(2024, 3, 4), {{"sumop", 25.5}});
    FindListMemory memory;
    // The close button and the window frame give different results. The button returns a value
    // whose G_Return is -1, while a callback that ends without a click gives no value at all,
    // which is how a dialog closed by its frame looks.
    EXPECT_EQ(openFindList(*session, memory, {3, qlonglong(-1), true}, nullptr,
                           [](QDialog& d) {
                               static_cast<FindListDialog&>(d).cmdClose->click();
                               return 0;
                           })
                  ->G_Return,
              -1);
    EXPECT_EQ(session->pub.G_Return, -1);
    EXPECT_FALSE(openFindList(*session, memory, {3, qlonglong(-1), true}, nullptr, [](QDialog&) {
        return 0;
    })) << "closed by its frame";
    // A first argument that is text is refused before any window is made, so the callback would be
    // a failure here.
    EXPECT_FALSE(openFindList(*session, memory, {QStringLiteral("3")}, nullptr, [](QDialog&) {
        ADD_FAILURE();
        return 0;
    }));
    openFindList(*session, memory, {3}, nullptr, [](QDialog& d) {
        auto& choice = static_cast<FindListDialog&>(d);
        EXPECT_TRUE(choice.cmdSelect->isHidden()) << "without the select flag";
        return 0;
    });
}

}  // namespace
}  // namespace vorn::treasury

namespace vorn::treasury {
namespace {

TEST_F(NoticeWindows, PrintAsksTheFormAndTheSettingsItemShowsThePanel) {
    // Printing reads its templates from the program folder, so that is pointed at the test's own
    // folder and the UF_ templates are copied there first.
    paths::setProgramFolder(prog.path());
    QDir(prog.path()).mkpath("templates");
    for (const QFileInfo& t :
         QDir(QStringLiteral(TEMPLATES_DIR)).entryInfoList({QStringLiteral("UF_*")})) {
        ASSERT_TRUE(QFile::copy(t.filePath(), prog.file("templates/" + t.fileName())));
    }
    // Documents are not opened on the screen but can still be counted in desktop::shown(). The
    // list is emptied first so that the counts below start from zero.
    desktop::setShowingEnabled(false);
    desktop::clearShown();
    // This local list hides the fixture's member of the same name. The chooser takes one answer
    // from its front each time the form is asked for, so it must hold as many answers as there are
    // prints; taking from an empty list is not allowed.
    QStringList answers{"3", "1"};
    session->oorg.setListChooser([&](const QList<QStringList>&, const QString&) {
        return std::optional<QString>(answers.takeFirst());
    });
    int result = openNotice(*session, {qlonglong(n), false}, nullptr, [&](QDialog& d) {
        auto& dialog = static_cast<NoticeDialog&>(d);
        EXPECT_TRUE(dialog.printSettings->isHidden());
        EXPECT_TRUE(dialog.UF_UFPP_Full->isChecked()) << "on until stored off";
        // The first answer, "3", is the settings item: the panel appears and nothing is printed.
        // The second print click gets "1" and prints.
        dialog.cmdPrint->click();
        EXPECT_FALSE(dialog.printSettings->isHidden());
        EXPECT_TRUE(desktop::shown().isEmpty());
        dialog.UF_UFPP_Full->setChecked(false);
        dialog.printSettingsClose->click();
        EXPECT_TRUE(dialog.printSettings->isHidden());
        dialog.cmdPrint->click();
        EXPECT_EQ(desktop::shown().size(), 1) << "printed, the window closes";
        return 1;
    });
    EXPECT_EQ(result, int(n));
    // The unchecked option is stored as "F", while UF_Purpose_2, which the test never touched,
    // reads "T".
    EXPECT_EQ(session->oorg.GetParamAdmins("UF_UFPP_Full", {}, 0), "F");
    EXPECT_EQ(session->oorg.GetParamAdmins("UF_Purpose_2", {}, 0), "T");
    // The registry's print: no window, the form asked, the notice printed.
    answers = QStringList{"2"};
    int windows = 0;
    result = openNotice(*session, {qlonglong(n), true}, nullptr, [&](QDialog&) {
        ++windows;
        return 0;
    });
    EXPECT_EQ(windows, 0);
    // The count runs on from the first print, as the list was not cleared in between: one document
    // from the window and one from the registry.
    EXPECT_EQ(desktop::shown().size(), 2);
}

}  // namespace
}  // namespace vorn::treasury
