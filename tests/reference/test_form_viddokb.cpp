/*
 * Exercises form_viddokb without its window: menu lock, field checks, linked kinds, deletion, and
 * the hold that a change puts on a kind. A hold begins with a successful cmdChange and shuts out
 * other forms until Cancel, Destroy or the end of the process that has it. The last tests check
 * this across processes, steering a peer program on the same database folder by text commands such
 * as "change 21". The meaning of cmdNew and cmdDelete depends on state(): during an edit they save
 * and cancel.
 */
#include "reference/form_viddokb.h"

#include "reference_fixture.h"
#include "shell/services/menu_lock.h"
#include "support/peer.h"

using namespace vorn;
using reference::form_viddokb;
using State = form_viddokb::State;

namespace {

// Shared because the peer answers with the same text after the word "refused". A refused delete is
// worded differently, so those tests spell out their own message.
const QString kHeld = QStringLiteral("Данная строка изменяется другим пользователем");

class DocumentKinds : public test::ReferenceBooks {
protected:
    void SetUp() override {
        ReferenceBooks::SetUp();
        // The codes are inserted out of order on purpose: the list keeps 21, 01, 24 while the
        // picker sorts them, so a mix-up of the two orders shows.
        addKind("21", "ПП", "Платежное поручение");
        addKind("01", "ПКО", "Приходный кассовый ордер");
        addKind("24", "ЗКР", "Заявка на кассовый расход");
    }
    void addKind(const QString& kod, const QString& viddok, const QString& imdok) {
        ASSERT_TRUE(db->insert(u"viddokb", {{"kod", kod}, {"viddok", viddok}, {"imdok", imdok}}));
    }
    // The window on the row of the code.
    void goTo(form_viddokb& form, const QString& kod) {
        for (std::size_t i = 0; i < form.rows().size(); ++i) {
            if (form.rows()[i].kod == kod) {
                form.current = int(i);
                return;
            }
        }
        // The test goes on after this failure with current where it was, so the failures that
        // follow may be mere consequences.
        ADD_FAILURE() << "no kind " << kod.toStdString();
    }
    QStringList codes(form_viddokb& form) {
        QStringList out;
        for (const auto& r : form.rows()) {
            out << r.kod;
        }
        return out;
    }

    // Belongs to the fixture so that it outlives the forms in a test body, which refer to the lock
    // until they are destroyed.
    shell::Blokirovka menu;
};

TEST_F(DocumentKinds, TheWindowLocksTheMenuAndListsTheKindsInTheOrderTheyCame) {
    {
        // The inner block ends the form's life, so that the check after it sees what destruction
        // does to the menu.
        form_viddokb form(*session, menu);
        form.Init();
        EXPECT_TRUE(menu.locked());
        EXPECT_EQ(codes(form), QStringList({"21", "01", "24"}));
        EXPECT_EQ(form.current, 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(form.cursorName())), 3);
        // The picker of a linked kind lists them by code.
        ASSERT_EQ(form.pickerRows().size(), 3u);
        EXPECT_EQ(form.pickerRows()[0].kod, "01");
        // Sorted by code the rows are 01, 21, 24, so "24" starts at index 2. An unknown code falls
        // back to the first row.
        EXPECT_EQ(form.pickerStart("24"), 2);
        EXPECT_EQ(form.pickerStart("99"), 0);
    }
    EXPECT_FALSE(menu.locked());
}

TEST_F(DocumentKinds, AnEmptyListHasNothingToChangeOrDelete) {
    ASSERT_TRUE(db->exec(u"DELETE FROM viddokb"));
    form_viddokb form(*session, menu);
    form.Init();
    EXPECT_EQ(form.current, -1);
    answers.expect("Не выбрана запись для изменения");
    form.cmdChange();
    answers.expect("Не выбрана запись для удаления");
    form.cmdDelete();
    EXPECT_EQ(form.state(), State::Browsing);
}

TEST_F(DocumentKinds, AKindDeletedElsewhereSinceTheListWasReadIsNotChangedInAnothersPlace) {
    form_viddokb form(*session, menu);
    form.Init();
    goTo(form, "01");
    // Deleted behind the form's back: its list still shows "01" when the change is asked for.
    ASSERT_TRUE(db->exec(u"DELETE FROM viddokb WHERE kod = '01'"));
    answers.expect("Редактируемая строка не найдена");
    form.cmdChange();
    EXPECT_EQ(form.state(), State::Browsing);
    // The refusal also reads the list again. The index stays 1, which now means "24"; opening that
    // kind at once would have let the user edit a kind they never chose.
    EXPECT_EQ(codes(form), QStringList({"21", "24"}));
    // The kind that came into its row is free for a change from here.
    ASSERT_EQ(form.current, 1);
    form.cmdChange();
    EXPECT_EQ(form.state(), State::Changing);
    EXPECT_EQ(form.edit.kod, "24");
    // Ends the change of "24", so that the next cmdChange starts from browsing.
    form.Cancel();

    // The last kind gone leaves no row at all to fall back on.
    ASSERT_TRUE(db->exec(u"DELETE FROM viddokb"));
    answers.expect("Редактируемая строка не найдена");
    form.cmdChange();
    EXPECT_EQ(form.state(), State::Browsing);
    EXPECT_EQ(form.current, -1);
}

TEST_F(DocumentKinds, SavingChecksTheFieldsAndKeepsCodesUnique) {
    form_viddokb form(*session, menu);
    form.Init();
    form.cmdNew();
    ASSERT_EQ(form.state(), State::Adding);
    EXPECT_TRUE(form.m_AddNew());
    struct Step {
        const char* kod;
        const char* viddok;
        const char* imdok;
        const char* message;
        form_viddokb::Focus focus;
    } steps[] = {
        {"", "АО", "Авансовый отчет", "Введите код.", form_viddokb::Focus::Code},
        {"05", " ", "Авансовый отчет", "Введите обозначение.", form_viddokb::Focus::Designation},
        {"05", "АО", "", "Введите наименование.", form_viddokb::Focus::Name},
        {"21", "АО", "Авансовый отчет", "Такой код вида документа уже существует !!!",
         form_viddokb::Focus::Code},
    };
    // Each step breaks one rule and expects the focus on the field at fault. The addition stays
    // open between steps, so every cmdNew here is another attempt to save the same kind.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.message);
        form.edit.kod = s.kod;
        form.edit.viddok = s.viddok;
        form.edit.imdok = s.imdok;
        answers.expect(QString::fromUtf8(s.message));
        form.cmdNew();
        EXPECT_EQ(form.state(), State::Adding);
        EXPECT_EQ(form.focus(), s.focus);
    }
    form.edit.kod = "05";
    form.edit.repeatnum = true;
    form.edit.prefix = "АО-";
    form.edit.dopkod = "21";
    form.cmdNew();
    EXPECT_EQ(form.state(), State::Browsing);
    // The new kind joins at the end, not in code order, and becomes the current row.
    EXPECT_EQ(codes(form), QStringList({"21", "01", "24", "05"}));
    EXPECT_EQ(form.current, 3);
    EXPECT_EQ(form.rows()[3].prefix, "АО-");
    EXPECT_TRUE(form.rows()[3].repeatnum);
    EXPECT_EQ(form.rows()[3].dopkod, "21");

    // A change that keeps its code passes; a change to another kind's code does not, and a new
    // code rewrites the kind only.
    addPosting(QDate(2024, 1, 9), "201 11 510", "401 10 172", 5, "1", "01");
    goTo(form, "01");
    form.cmdChange();
    ASSERT_EQ(form.state(), State::Changing);
    EXPECT_FALSE(form.m_AddNew());
    EXPECT_EQ(form.edit.viddok, "ПКО");
    form.edit.imdok = "ПКО (новый)";
    // The code is unchanged, so the uniqueness check has to leave out the kind being edited;
    // otherwise no kind could be saved under its own code.
    form.cmdNew();
    EXPECT_EQ(form.state(), State::Browsing);
    goTo(form, "01");
    form.cmdChange();
    form.edit.kod = "24";
    answers.expect("Такой код вида документа уже существует !!!");
    form.cmdNew();
    EXPECT_EQ(form.state(), State::Changing);
    // The refusal left the change open, so the next save applies to the same kind without another
    // cmdChange.
    form.edit.kod = "02";
    form.cmdNew();
    // The renamed kind keeps its place: "02" stands where "01" stood.
    EXPECT_EQ(codes(form), QStringList({"21", "02", "24", "05"}));
    EXPECT_EQ(form.rows()[form.current].kod, "02");
    EXPECT_EQ(form.rows()[1].imdok, "ПКО (новый)");
    // Renaming does not reach into documents; the document keeps the old code.
    EXPECT_EQ(count(u"SELECT count(*) FROM documents WHERE koddok = '01'"), 1);
}

TEST_F(DocumentKinds, ALinkedKindIsEmptyOrAnExistingCode) {
    form_viddokb form(*session, menu);
    form.Init();
    form.cmdNew();
    struct Case {
        const char* code;
        // "2" begins both "21" and "24" and is still refused, so a whole code has to match.
        bool accepted;
    } cases[] = {{"", true}, {"24", true}, {"00", false}, {"2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        form.edit.dopkod2 = c.code;
        if (!c.accepted) {
            answers.expect("Тип документа введен неверно.\rнажмите F1 для выбора из справочника");
        }
        // The argument counts from zero: 1 stands for dopkod2, the field set above.
        EXPECT_EQ(form.leaveLinked(1), c.accepted);
    }
}

// The save asks the linked kinds again, as a save by key or by the click that left the box
// comes without the box's check; a linked code kept as it was read passes unasked.
TEST_F(DocumentKinds, ASaveRefusesALinkedKindTheBookLacks) {
    form_viddokb form(*session, menu);
    form.Init();
    form.cmdNew();
    form.edit.kod = "05";
    form.edit.viddok = "АО";
    form.edit.imdok = "Авансовый отчет";
    form.edit.dopkod3 = "00";
    answers.expect("Тип документа введен неверно.");
    form.cmdNew();
    // Checked before the next save, to be sure that the message was really shown and is not left
    // waiting in the queue.
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(form.state(), State::Adding);
    EXPECT_EQ(form.focus(), form_viddokb::Focus::Linked);
    // Index 2 is dopkod3, so the user is led to the very field that was wrong.
    EXPECT_EQ(form.linkedField(), 2);
    EXPECT_EQ(count(u"SELECT count(*) FROM viddokb WHERE kod = '05'"), 0);
    form.edit.dopkod3 = "24";
    form.cmdNew();
    EXPECT_EQ(form.state(), State::Browsing);
    EXPECT_EQ(count(u"SELECT count(*) FROM viddokb WHERE kod = '05' AND dopkod3 = '24'"), 1);

    // Plants a linked code that no kind has, bypassing the form's check. Init then reads the list
    // again, so that the form meets "77" as a stored value and not as a typed one.
    ASSERT_TRUE(db->exec(u"UPDATE viddokb SET dopkod = '77' WHERE kod = '05'", {}));
    form.Init();
    goTo(form, "05");
    form.cmdChange();
    form.edit.imdok = "Авансовый отчет (ф. 0504505)";
    form.cmdNew();
    EXPECT_EQ(form.state(), State::Browsing);
    EXPECT_EQ(count(u"SELECT count(*) FROM viddokb WHERE dopkod = '77' AND imdok LIKE '%0504505%'"),
              1);
}

TEST_F(DocumentKinds, DeletingAKindThatDocumentsCarryAsksTwice) {
    addPosting(QDate(2019, 5, 5), "201 11 510", "401 10 172", 9, "1", "24");
    struct Case {
        const char* kod;
        std::vector<int> answers;  // to the questions in turn
        // The order of the cases matters: the two refusals must leave "24" in place for the third
        // case to delete. No document carries "01", so one question settles it.
        bool deleted;
    } cases[] = {
        {"24", {ui::kAnswerNo}, false},
        {"24", {ui::kAnswerYes, ui::kAnswerNo}, false},
        {"24", {ui::kAnswerYes, ui::kAnswerYes}, true},
        {"01", {ui::kAnswerYes}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kod);
        form_viddokb form(*session, menu);
        form.Init();
        goTo(form, c.kod);
        const QString q = QStringLiteral("\"") + c.kod + "\"";
        answers.expect("Удалить Вид документа  " + q + "  ?", c.answers[0]);
        // The second question is queued only where it is due.
        if (c.answers.size() > 1) {
            answers.expect(
                "Вид документа  " + q + "  стоит в документах !!!\r\rдействительно удалить его ???",
                c.answers[1]);
        }
        form.cmdDelete();
        EXPECT_EQ(codes(form).contains(c.kod), !c.deleted);
    }
    // Deleting the kind leaves the document that carries its code.
    EXPECT_EQ(count(u"SELECT count(*) FROM documents WHERE koddok = '24'"), 1);
    EXPECT_EQ(answers.shown()[0].flags, ui::kYesNo | ui::kIconQuestion | ui::kDefault2);
}

TEST_F(DocumentKinds, ClosingDuringAnEditIsRefusedByTheButtonOnly) {
    form_viddokb form(*session, menu);
    form.Init();
    form.cmdChange();
    answers.expect("Завершите процесс редактирования");
    EXPECT_FALSE(form.cmdExit());
    // The refusal points the user to the button that would finish the edit.
    EXPECT_EQ(form.focus(), form_viddokb::Focus::SaveButton);
    form.cmdDelete();  // cancels
    EXPECT_EQ(form.state(), State::Browsing);
    EXPECT_TRUE(form.cmdExit());
}

// Within one program two windows exclude each other like two workstations.
TEST_F(DocumentKinds, AKindBeingChangedCannotBeChangedOrDeletedElsewhereUntilTheChangeEnds) {
    // A short wait, so that an attempt on a held row gives up soon instead of slowing the test.
    db->setBusyTimeout(20);
    form_viddokb first(*session, menu);
    // Both forms share one session and one connection, so the hold has to tell windows apart, not
    // just programs.
    form_viddokb second(*session, menu);
    first.Init();
    second.Init();
    first.cmdChange();
    ASSERT_EQ(first.state(), State::Changing);
    answers.expect(kHeld);
    second.cmdChange();
    EXPECT_EQ(second.state(), State::Browsing);
    answers.expect("Данная запись изменяется другим пользователем");
    second.cmdDelete();
    // Another kind is free.
    goTo(second, "24");
    second.cmdChange();
    EXPECT_EQ(second.state(), State::Changing);
    second.Cancel();
    goTo(second, "21");
    // After this the second form gets the row without reading its list again.
    first.Cancel();
    second.cmdChange();
    EXPECT_EQ(second.state(), State::Changing);
    // Cancels the change, so the next cmdChange takes the row anew and Destroy is tested with a
    // hold in place.
    second.cmdDelete();
    // Closing the window gives the row back too.
    second.cmdChange();
    second.Destroy();
    // The first form's current row is still "21", where it was when its own change was cancelled.
    first.cmdChange();
    EXPECT_EQ(first.state(), State::Changing);
}

class TwoWorkstations : public DocumentKinds {
protected:
    // The base goes first: it provides the database and kinds that the peer then opens. The peer
    // gets the same wait of 50 as this side. If it cannot open the folder, the fatal failure here
    // keeps the test body from running.
    void SetUp() override {
        DocumentKinds::SetUp();
        db->setBusyTimeout(50);
        ASSERT_EQ(peer.ask("open " + db->folder() + " 50"), "ok");
    }
    test::Peer peer{QStringLiteral(VIDDOKB_PEER_PATH)};
};

TEST_F(TwoWorkstations, TheSecondToChangeAKindIsToldUntilTheFirstEndsItsChange) {
    ASSERT_EQ(peer.ask("change 21"), "ok");
    form_viddokb form(*session, menu);
    form.Init();
    answers.expect(kHeld);
    form.cmdChange();
    EXPECT_EQ(form.state(), State::Browsing);
    answers.expect("Данная запись изменяется другим пользователем");
    form.cmdDelete();
    EXPECT_EQ(count(u"SELECT count(*) FROM viddokb WHERE kod = '21'"), 1);
    goTo(form, "24");
    form.cmdChange();
    EXPECT_EQ(form.state(), State::Changing);  // another kind
    // The refusal works in the other direction too: now the form holds the kind and the peer is
    // turned away.
    ASSERT_EQ(peer.ask("change 24"), "refused " + kHeld);
    form.Cancel();
    ASSERT_EQ(peer.ask("cancel"), "ok");
    goTo(form, "21");
    form.cmdChange();
    EXPECT_EQ(form.state(), State::Changing);
}

TEST_F(TwoWorkstations, TheKindOfAWorkstationThatClosedOrDiedIsFree) {
    // "close" lets the peer finish in order, while "kill" gives it no chance to release anything.
    // Both must leave the kind free.
    for (const char* end : {"close", "kill"}) {
        SCOPED_TRACE(end);
        // A peer of its own for each round, as it is gone by the end of it. The fixture's peer
        // stays open but holds nothing.
        test::Peer other{QStringLiteral(VIDDOKB_PEER_PATH)};
        ASSERT_EQ(other.ask("open " + db->folder() + " 50"), "ok");
        ASSERT_EQ(other.ask("change 21"), "ok");
        form_viddokb form(*session, menu);
        form.Init();
        answers.expect(kHeld);
        form.cmdChange();
        ASSERT_EQ(form.state(), State::Browsing);
        if (QString(end) == "kill") {
            other.kill();
        } else {
            ASSERT_EQ(other.ask("close"), "ok");
        }
        // The same form tries again without a new Init: the earlier refusal must not stick to it.
        form.cmdChange();
        EXPECT_EQ(form.state(), State::Changing);
    }
}

}  // namespace
