#include "materials/form_materspr_edit.h"
#include "shell/shelltest.h"

namespace vorn::materials {
namespace {

using F = form_materspr_edit;

class Card : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 1;
        session->pub.m_year = 2024;
    }
    QString one(const QString& sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        return v ? v->text() : QStringLiteral("<none>");
    }
    test::ScriptedAnswers answers;
};

TEST_F(Card, ANewAssetIsNumberedAndAnsweredByKey) {
    F card(*session, shell::XValue(0), {}, "101 34");
    EXPECT_TRUE(card.isNew());
    EXPECT_EQ(card.fields[F::sch], "101 34");
    EXPECT_EQ(card.returnValue().logical(), false);
    card.fields[F::immat] = "Станок токарный";
    card.fields[F::cena] = "125000.50";
    card.fields[F::datvvod] = "06.05.20";  // a short year is completed, as in every date box
    card.fields[F::nizn] = "12.5";
    card.fields[F::mes_isp] = "84";
    card.fields[F::id_gr_amort] = "5";
    ASSERT_TRUE(card.save());
    const shell::XValue back = card.returnValue();
    ASSERT_TRUE(back.isNumber());
    EXPECT_EQ(one("SELECT m.kod || '/' || m.numinv || '/' || m.c_org || '/' || m.cena || '/' || "
                  "d.datvvod || '/' || d2.nizn || '/' || d2.mes_isp || '/' || d2.num_sch || '/' "
                  "|| d2.num_all || '/' || d2.num_card FROM materspr m JOIN materspr_dop d ON "
                  "d.c_mat = m.c_tab JOIN materspr_dop2 d2 ON d2.c_mat = m.c_tab WHERE m.c_tab = ?",
                  {qint64(back.number())}),
              "101340000001/0000000001/1/125000.5/2020-05-06/12.5/84/0001/0001/1");

    // Changed through its code in "E": a value comes back after the save.
    F change(*session, shell::XValue("101340000001"), "E", {});
    EXPECT_FALSE(change.isNew());
    EXPECT_EQ(change.fields[F::cena], "125000.50");
    EXPECT_EQ(change.fields[F::datvvod], "06.05.2020");
    change.fields[F::imma] = "Станок";
    ASSERT_TRUE(change.save());
    EXPECT_EQ(change.returnValue().number(), back.number());
    EXPECT_EQ(one("SELECT imma || '/' || (SELECT count(*) FROM materspr_dop2) FROM materspr"),
              "Станок/1");
}

TEST_F(Card, AChangeOfAnItemDeletedOnAnotherWorkstationIsRefused) {
    F card(*session, shell::XValue(0), {}, "101 34");
    card.fields[F::immat] = "Станок";
    card.fields[F::datvvod] = "06.05.2020";
    ASSERT_TRUE(card.save());
    const qint64 key = qint64(card.returnValue().number());

    F change(*session, shell::XValue(key), "E", {});
    ASSERT_FALSE(change.isNew());
    // The other workstation's delete of the directory: the item and its satellites.
    for (const char* sql : {"DELETE FROM materspr_dop2 WHERE c_mat = ?",
                            "DELETE FROM materspr_dop WHERE c_mat = ?",
                            "DELETE FROM materspr WHERE c_tab = ?"}) {
        ASSERT_TRUE(db->exec(QString::fromUtf8(sql), {key}));
    }
    change.fields[F::imma] = "Станок";
    // Told with the database free: the message may stay on the screen a long while.
    answers.onMessage = [this](const QString&) { EXPECT_FALSE(db->inTransaction()); };
    answers.expect("удален из справочника на другом рабочем месте");
    EXPECT_FALSE(change.save());
    EXPECT_EQ(one("SELECT (SELECT count(*) FROM materspr) || '/' || (SELECT count(*) FROM "
                  "materspr_dop) || '/' || (SELECT count(*) FROM materspr_dop2)"),
              "0/0/0");
}

TEST_F(Card, APriceTypedWithDigitGroupsIsTakenWhole) {
    for (const QString typed : {QStringLiteral("1 234 567,89"), QStringLiteral("1.234.567,89"),
                                QStringLiteral("1234567.89")}) {
        F card(*session, shell::XValue(0), {}, "101 34");
        card.fields[F::immat] = "Станок";
        card.fields[F::cena] = typed;
        ASSERT_TRUE(card.save()) << typed.toStdString();
        EXPECT_EQ(one("SELECT printf('%.2f', cena) FROM materspr WHERE c_tab = ?",
                      {qint64(card.returnValue().number())}),
                  "1234567.89")
            << typed.toStdString();
    }
}

TEST_F(Card, ARecordLookupsNewItemIsAnsweredByKey) {
    F card(*session, shell::XValue(false), "N", {});
    card.fields[F::sch] = "105 36";
    card.fields[F::immat] = "Бумага";
    ASSERT_TRUE(card.save());
    EXPECT_TRUE(card.returnValue().isNumber());
}

TEST_F(Card, ANewInventoryInModeNIsCommonAndAnsweredByCode) {
    F card(*session, shell::XValue(QString()), "N", "105 02");
    card.fields[F::immat] = "Молоко";
    card.fields[F::nizn] = "not looked at in 105";
    ASSERT_TRUE(card.save());
    EXPECT_EQ(card.returnValue().text(), "105020000001");
    EXPECT_EQ(one("SELECT c_org || '/' || (SELECT count(*) FROM materspr_dop2) FROM materspr"),
              "0/0");
}

// Before any organisation is chosen a fixed asset has no owner: it is refused with the way to
// choose one, where it was written as common to all; an inventory is common and is still made.
TEST_F(Card, ANewAssetNeedsTheWorkingOrganisationAndAnInventoryDoesNot) {
    session->pub.m_kodorg = 0;
    answers.expect("Не выбрана рабочая организация");
    F asset(*session, shell::XValue(0), {}, "101 34");
    asset.fields[F::immat] = "Стол письменный";
    EXPECT_FALSE(asset.save());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(one("SELECT count(*) FROM materspr"), "0");

    F inventory(*session, shell::XValue(0), {}, "105 02");
    inventory.fields[F::immat] = "Бумага";
    ASSERT_TRUE(inventory.save());
    EXPECT_EQ(one("SELECT sch || '/' || c_org FROM materspr"), "105 02/0");
}

// The card's refusals inside its save are told with the database free: a message on the
// screen does not keep the other workstations from writing.
TEST_F(Card, TheSavesRefusalsAreToldWithTheDatabaseFree) {
    // The code the group's next number gives is held by an item of another group.
    ASSERT_TRUE(db->insert(u"materspr", {{"kod", "101340000001"}, {"sch", "101 35"}}));
    {
        test::TransactionWatchingAnswers watching(*db);
        F card(*session, shell::XValue(0), {}, "101 34");
        card.fields[F::immat] = "Станок";
        watching.expect("Сгенерированный код уже существует");
        EXPECT_FALSE(card.save());
        EXPECT_EQ(watching.heldAtMessage, std::vector<bool>{false});
    }
    // An item deleted on another workstation while its card was open.
    ASSERT_TRUE(db->exec(u"DELETE FROM materspr"));
    F card(*session, shell::XValue(0), {}, "101 34");
    card.fields[F::immat] = "Станок";
    ASSERT_TRUE(card.save());
    F change(*session, card.returnValue(), "E", {});
    ASSERT_FALSE(change.isNew());
    ASSERT_TRUE(db->exec(u"DELETE FROM materspr"));
    test::TransactionWatchingAnswers watching(*db);
    watching.expect("удален из справочника на другом рабочем месте");
    EXPECT_FALSE(change.save());
    EXPECT_EQ(watching.heldAtMessage, std::vector<bool>{false});
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(Card, WrongInputIsRefusedWholeAndNothingIsWritten) {
    struct Case {
        F::Field field;
        QString typed;
        const char* message;
    } cases[] = {
        {F::sch, "10134", "Укажите счет"},
        {F::immat, "   ", "Введите полное наименование"},
        {F::cena, "12,3,4", "не является суммой"},
        {F::cena, "1.005", "не является суммой"},
        // More whole places than the column holds: refused, not rounded to what a double keeps.
        {F::cena, "12345678901234567,89", "не помещается в поле"},
        {F::cena, "-5", "не является суммой"},
        {F::nizn, "-150", "не является числом"},
        {F::nizn, "1234567890", "не помещается в поле"},
        {F::mes_isp, "-12", "не может быть меньше нуля"},
        {F::datpost, "31.02.2024", "не существует"},
        // Four digits of a year before any the program keeps: not the year 26.
        {F::datvvod, "15.03.0026", "не существует"},
        {F::pruch, "3", "Признак учета"},
        {F::mes_isp, "12.5", "не является целым числом"},
        {F::imma, QString(71, QChar(u'ы')), "длиннее 70 символов"},
    };
    for (const Case& c : cases) {
        F card(*session, shell::XValue(0), {}, "101 34");
        card.fields[F::immat] = "Станок";
        card.fields[c.field] = c.typed;
        answers.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(card.save()) << c.message;
        EXPECT_EQ(card.returnValue().logical(), false);
    }
    EXPECT_EQ(one("SELECT count(*) FROM materspr"), "0");
}

}  // namespace
}  // namespace vorn::materials
