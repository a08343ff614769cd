/*
 * Drives the small editor of code and name books without a window: a test opens it from an
 * argument list, sets the boxes as plain text and calls leaveKod(), cmdOk() or cmdClose(). The
 * third argument is the key of a row, or false for a new one; the fourth names the table, and for
 * mol a fifth gives the place the person belongs to. A refused cmdOk() shows a message and returns
 * false, while a good one leaves its result in m_return_value. Codes and names are checked within
 * a scope: the organisation for mestxr and spanalb, the place for mol.
 */
#include "reference/form_edit_simple.h"

#include "reference_test.h"

#include "support/peer.h"

using namespace vorn;
using namespace vorn::reference;

namespace {

// Its helpers write rows past the editor, so a test can set up neighbours that the editor would
// not accept itself.
class EditSimpleTest : public test::ReferenceTest {
protected:
    std::unique_ptr<form_edit_simple> open(QVariantList args) {
        auto f = std::make_unique<form_edit_simple>(*session, EditSimpleCall::fromArgs(args));
        f->Init();
        return f;
    }

    // org defaults to 5, the working organisation; another value makes a row that the editor has
    // to leave out of account.
    std::int64_t place(const QString& kod, const QString& im, int org = 5) {
        // EXPECT and not ASSERT: a gtest ASSERT returns without a value, which a function that has
        // to give back a key cannot do.
        EXPECT_TRUE(db->insert(
            u"mestxr", {{"kod", kod}, {"im", im}, {"c_org", org}, {"podrazd", "0000000000"}}));
        return lastKey("mestxr", "c_tab");
    }

    void person(std::int64_t place, const QString& kod, const QString& im) {
        ASSERT_TRUE(db->insert(u"mol", {{"kodmol", kod}, {"im", im}, {"c_xr", place}}));
    }

    // A subdivision is valid for one organisation and one year, so both are given by the test.
    void subdivision(const QString& kod, int org, int year) {
        ASSERT_TRUE(db->insert(
            u"sprpodrb", {{"kod", kod}, {"org", "Подр."}, {"c_org", org}, {"fl_year", year}}));
    }
};

// The proposal is the highest number plus one, padded to the width: 00099 gives 00100. Text that
// is no number is passed over and blanks are ignored, so "001", "abc" and " 7" give 008. Gaps do
// not matter while the next number fits: 00, 03 to 09 gives 10, not 01.
TEST(EditSimpleProposal, NextCodeOfAScope) {
    struct Case {
        std::vector<QString> codes;
        int width;
        const char* expected;
    } cases[] = {
        {{}, 5, "00001"},
        {{}, 3, "001"},
        {{}, 2, "01"},
        {{"00", "03", "04", "05", "06", "07", "08", "09"}, 2, "10"},
        {{"00001", "00099"}, 5, "00100"},
        {{"001", "abc", " 7"}, 3, "008"},
        // Past the width the first gap is taken, and nothing when there is none.
        {{"01", "02", "99"}, 2, "03"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(form_edit_simple::proposal(c.codes, c.width), c.expected) << c.expected;
    }
    // With 1 to 9 taken at width 1, the next number 10 does not fit and there is no gap, so the
    // box starts empty.
    std::vector<QString> full;
    for (int i = 1; i <= 9; ++i) {
        full.push_back(QString::number(i));
    }
    EXPECT_EQ(form_edit_simple::proposal(full, 1), "");
}

TEST_F(EditSimpleTest, NewRowsProposeTheirScopesNextCode) {
    EXPECT_EQ(open({10, 20, false, "mestxr"})->txtKod, "00001");
    place("00001", "Склад");
    const std::int64_t stock = place("00099", "Забаланс");
    // Counted by mistake, this row would make the next proposal 00501 instead of 00100.
    place("00500", "Другой организации", 6);
    EXPECT_EQ(open({10, 20, false, "mestxr"})->txtKod, "00100");
    // Codes of persons are three digits wide and counted within one place. The key is 0 here
    // instead of false and also means a new row.
    EXPECT_EQ(open({10, 20, 0, "mol", qint64(stock)})->txtKod, "001");
    person(stock, "001", "Пустая запись");
    EXPECT_EQ(open({10, 20, 0, "mol", qint64(stock)})->txtKod, "002");
    EXPECT_EQ(open({10, 20, false, "spanalb"})->txtKod, "01");
    for (const char* k : {"00", "03", "04", "05", "06", "07", "08", "09"}) {
        ASSERT_TRUE(
            db->insert(u"spanalb", {{"kod", k}, {"im", QString("Вид ") + k}, {"c_org", 5}}));
    }
    auto kinds = open({10, 20, false, "spanalb"});
    EXPECT_EQ(kinds->txtKod, "10");
    // The code is already proposed, so typing starts at the name, but the code can still be
    // changed.
    EXPECT_EQ(kinds->focus(), form_edit_simple::Field::Im);
    EXPECT_TRUE(kinds->kodEnabled());
}

TEST_F(EditSimpleTest, ATypedCodeIsPaddedOnLeavingTheBox) {
    auto f = open({10, 20, false, "mestxr"});
    f->txtKod = "7";
    // Called by hand, since setting the text does not count as leaving the box. Places have five
    // digits, so 7 becomes 00007.
    f->leaveKod();
    EXPECT_EQ(f->txtKod, "00007");
    // An emptied box stays empty, so that OK says the code is missing rather than saving
    // a code of zeros that nobody typed.
    f->txtKod = "  ";
    f->leaveKod();
    EXPECT_EQ(f->txtKod, "");
    f->txtIm = "Склад 2";
    answers.expect("КОД должен быть заполнен !!!");
    EXPECT_FALSE(f->cmdOk());
}

TEST_F(EditSimpleTest, APlaceNeedsASubdivisionOfTheOrganisationAndYear) {
    // Just this subdivision fits both organisation 5 and year 2024. The next has the wrong year
    // and the last the wrong organisation, so each check is tried by itself.
    subdivision("0000000000", 5, 2024);
    subdivision("0701000001", 5, 2023);
    subdivision("0701000002", 6, 2024);
    struct Case {
        const char* podrazd;
        const char* message;
    } cases[] = {
        {"", "Подразделение должно быть заполнено !!!"},
        {"0701000001", "Подразделение не верное !!!"},
        {"0701000002", "Подразделение не верное !!!"},
    };
    for (const Case& c : cases) {
        // A fresh editor for each case, so the focus and the empty result come from this refusal
        // and not from an earlier one.
        auto f = open({10, 20, false, "mestxr"});
        f->txtIm = "Склад";
        f->txtText1 = c.podrazd;
        answers.expect(c.message);
        EXPECT_FALSE(f->cmdOk()) << c.podrazd;
        EXPECT_EQ(f->focus(), form_edit_simple::Field::Text1);
        EXPECT_FALSE(f->m_return_value);
    }
    auto f = open({10, 20, false, "mestxr"});
    // The blanks around the name are there on purpose: the stored name is expected without them.
    f->txtIm = " Склад ";
    f->txtText1 = "0000000000";
    ASSERT_TRUE(f->cmdOk());
    // For a place the result is the key of the new row, not its code.
    const std::int64_t key = f->m_return_value->toLongLong();
    auto row = db->query(u"SELECT kod, im, c_org, podrazd FROM mestxr WHERE c_tab = ?", {key});
    ASSERT_TRUE(row && !row->empty());
    EXPECT_EQ((*row)[0][0].text(), "00001");
    EXPECT_EQ((*row)[0][1].text(), "Склад");
    EXPECT_EQ((*row)[0][2].integer(), 5);
    EXPECT_EQ((*row)[0][3].text(), "0000000000");
}

// Another workstation adds a place with the same proposed code and commits while ours waits
// for its turn to write: ours is refused, and the code stays with one place.
TEST_F(EditSimpleTest, ACodeStoredOnAnotherWorkstationMeanwhileIsRefused) {
    subdivision("0000000000", 5, 2024);
    auto f = open({10, 20, false, "mestxr"});
    // The code is proposed before the peer writes, so the clash can come to light at the save and
    // no earlier.
    ASSERT_EQ(f->txtKod, "00001");
    f->txtIm = "Склад";
    f->txtText1 = "0000000000";
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + prog.file("dat")), "ok");
    // The peer keeps its transaction open with 00001 inserted but not committed, so our write has
    // to wait for it.
    ASSERT_EQ(peer.ask("begin"), "ok");
    ASSERT_EQ(peer.ask("sql INSERT INTO mestxr (kod, im, c_org, podrazd) VALUES ('00001', "
                       "'Кладовая', 5, '0000000000')"),
              "ok");
    int waits = 0;
    // Called while our write waits for the lock. The first call lets the peer commit, without
    // which the wait could not end in a write; send() does not wait for the answer, which is read
    // after cmdOk().
    db->setBusyObserver([&] {
        if (waits++ == 0) {
            peer.send("commit");
        }
    });
    answers.expect("Такой код уже существует !!!");
    EXPECT_FALSE(f->cmdOk());
    // The observer refers to the local peer and waits, so it is taken off before they go out of
    // scope.
    db->setBusyObserver({});
    EXPECT_EQ(peer.reply(), "ok");
    // Proves that the save really met the lock. Without a wait the test would not have tried the
    // race at all.
    EXPECT_GE(waits, 1);
    EXPECT_EQ(f->focus(), form_edit_simple::Field::Kod);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM mestxr WHERE kod = '00001'")->integer(), 1);
}

// Codes and names have to be unique among the persons of one place, while two places may repeat
// each other's.
TEST_F(EditSimpleTest, NamesAreUniqueWithinTheirPlace) {
    const std::int64_t a = place("00001", "Склад");
    const std::int64_t b = place("00002", "Кладовая");
    person(a, "001", "Иванов");
    person(a, "002", "Петров");
    person(b, "001", "Сидоров");
    const std::int64_t petrov = db->scalar(u"SELECT c_tab FROM mol WHERE im = 'Петров'")->integer();
    auto f = open({10, 20, qint64(petrov), "mol", qint64(a)});
    EXPECT_EQ(f->txtKod, "002");
    // The code of a stored row is locked; it can be typed for a new one alone.
    EXPECT_FALSE(f->kodEnabled());
    f->txtIm = "Иванов";
    answers.expect("Такое наименование уже существует !!!");
    EXPECT_FALSE(f->cmdOk());
    // Letter case counts.
    f->txtIm = "иванов";
    f->txtText1 = "Кладовщик";
    EXPECT_TRUE(f->cmdOk());

    // Place a already had an Иванов, but b has just Сидоров, so the same name is accepted there.
    auto other = open({10, 20, false, "mol", qint64(b)});
    other->txtIm = "Иванов";
    ASSERT_TRUE(other->cmdOk());
    auto g = open({10, 20, false, "mol", qint64(b)});
    // Typed over the proposed code, 001 is Сидоров's in this very place and is refused.
    g->txtKod = "001";
    g->txtIm = "Новый";
    answers.expect("Такой код уже существует !!!");
    EXPECT_FALSE(g->cmdOk());
    EXPECT_EQ(g->focus(), form_edit_simple::Field::Kod);
}

// What another workstation did while the editor was open: a row changed or deleted there is
// not written over, nor reported saved, and no person is added to a place deleted there.
TEST_F(EditSimpleTest, ARowChangedOrDeletedElsewhereMeanwhileIsNotSavedAsIfNothingHappened) {
    subdivision("0000000000", 5, 2024);
    const std::int64_t a = place("00001", "Склад");
    const std::int64_t b = place("00002", "Кладовая");
    person(a, "001", "Иванов");
    const std::int64_t ivanov = lastKey("mol", "c_tab");
    // Each case opens the editor with args, then runs meanwhile on key behind its back, and
    // expects message from the save.
    struct Case {
        QVariantList args;
        const char* meanwhile;
        std::int64_t key;
        const char* message;
        QString after;  // what the table holds then
    } cases[] = {
        {{10, 20, qint64(b), "mestxr"},
         "DELETE FROM mestxr WHERE c_tab = ?",
         b,
         "Запись удалена с другого рабочего места",
         "SELECT group_concat(im) FROM mestxr"},
        {{10, 20, qint64(ivanov), "mol", qint64(a)},
         "UPDATE mol SET im = 'Петров' WHERE c_tab = ?",
         ivanov,
         "Запись изменена с другого рабочего места",
         "SELECT group_concat(im) FROM mol"},
        {{10, 20, false, "mol", qint64(a)},
         "DELETE FROM mestxr WHERE c_tab = ?",
         a,
         "Склад удален с другого рабочего места",
         QStringLiteral("SELECT count(*) FROM mol WHERE c_xr = %1").arg(a)},
    };
    // One result per case, in the same order. The cases share their data: the third deletes the
    // place that the second still needs, so they cannot be rearranged. Its "1" is Петров, with no
    // new person beside him.
    const char* expected[] = {"Склад", "Петров", "1"};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        auto f = open(c.args);
        ASSERT_TRUE(db->exec(QString::fromUtf8(c.meanwhile), {c.key}));
        // Boxes filled with acceptable values, so that the outside change is the one reason left
        // for a refusal.
        f->txtIm = "Новое имя";
        f->txtText1 = "0000000000";
        answers.expect(c.message);
        EXPECT_FALSE(f->cmdOk());
        EXPECT_TRUE(answers.finished());
        EXPECT_FALSE(f->m_return_value);
        // Each refusal has to close its transaction, or the next case's statements would run
        // inside it.
        EXPECT_FALSE(db->inTransaction());
        EXPECT_EQ(db->scalar(c.after)->text(), expected[n++]);
    }
}

// Takes in what the other tests leave out: closing without saving, a table the editor has no rules
// for, and the order of the empty-box checks.
TEST_F(EditSimpleTest, CancelAndOtherBooks) {
    auto f = open({10, 20, false, "mestxr"});
    f->txtIm = "Склад";
    f->cmdClose();
    EXPECT_FALSE(f->m_return_value);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM mestxr")->integer(), 0);

    // For such a table no code is proposed, and the result handed back is the typed code A1
    // instead of a key.
    auto other = open({10, 20, false, "table_x"});
    EXPECT_EQ(other->txtKod, "");
    other->txtKod = "A1";
    other->txtIm = "Имя";
    ASSERT_TRUE(other->cmdOk());
    EXPECT_EQ(other->m_return_value->toString(), "A1");

    auto empty = open({10, 20, false, "spanalb"});
    // Code and name are both empty here, and the message is about the code: it is checked first,
    // the name after it.
    empty->txtKod.clear();
    answers.expect("КОД должен быть заполнен !!!");
    EXPECT_FALSE(empty->cmdOk());
    empty->txtKod = "01";
    answers.expect("Наименование должно быть заполнено !!!");
    EXPECT_FALSE(empty->cmdOk());
}

TEST_F(EditSimpleTest, AnOrganisationsRowIsNotAddedWhileNoOrganisationIsChosen) {
    // A new database before its first organisation: an analytic kind or a place kept for
    // none is listed by no organisation.
    session->pub.m_kodorg = 0;
    auto kind = open({10, 20, false, "spanalb"});
    // Code and name are both filled in, so the missing organisation is what stops the save.
    kind->txtKod = "01";
    kind->txtIm = "Контрагенты";
    answers.expect("Не выбрана рабочая организация");
    EXPECT_FALSE(kind->cmdOk());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM spanalb")->integer(), 0);
}

}  // namespace
