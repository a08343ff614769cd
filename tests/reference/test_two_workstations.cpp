// Two workstations on one record of the reference books: the other is a separate process
// that opens the record's card, changes one field and saves while this one's card is open on
// the same record. This one's save is then refused with its message, its window keeps what
// was typed, and opened again the card shows the other's change and keeps it under its own.

#include "reference/form_analitika_edit.h"
#include "reference/form_bank_edit.h"
#include "reference/form_bankrek.h"
#include "reference_test.h"
#include "support/peer.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using reference::form_bankrek;

constexpr const char* kChanged =
    "Запись изменена с другого рабочего места после того, как карточка была открыта. Запись "
    "не произведена";

class TwoWorkstations : public ReferenceTest {
protected:
    void SetUp() override {
        ReferenceTest::SetUp();
        ASSERT_EQ(peer.ask("open " + db->folder() + " 5"), "ok");
    }
    void TearDown() override {
        peer.send("quit");
        EXPECT_TRUE(answers.finished()) << answers.pending().join(u'\n').toStdString();
    }
    QString text(QStringView sql, std::int64_t key) {
        auto v = db->scalar(sql, {key});
        return v ? v->text().trimmed() : QStringLiteral("<none>");
    }
    // A card with its main row and a row of type 3; the key of the main row.
    std::int64_t card() {
        EXPECT_TRUE(
            db->insert(u"bankreklist", {{"name", "Поставщик"}, {"name_full", "ООО Поставщик"}}));
        const std::int64_t id = lastKey("bankreklist", "id");
        for (int tip : {1, 3}) {
            EXPECT_TRUE(db->insert(u"bankrekb", {{"id_list", id},
                                                 {"tip", tip},
                                                 {"smallorg", "Поставщик"},
                                                 {"org", "ООО Поставщик"},
                                                 {"inn", "7701000001"}}));
        }
        return lastKey("bankrekb", "c_tab") - 1;
    }

    Peer peer{QStringLiteral(CARD_PEER_PATH)};
};

TEST_F(TwoWorkstations, BankTheOthersRegionAndThisOnesAddressBothStay) {
    ASSERT_TRUE(db->insert(u"table_bank", {{"im", "Банк"}, {"bik", "044525225"}}));
    const std::int64_t key = lastKey("table_bank", "c_tab");
    reference::form_bank_edit ours(*db, session->oorg, answers, key);
    ASSERT_EQ(peer.ask(QStringLiteral("bank %1 region МОСКВА").arg(key)), "ok");

    ours.txtAdress = "ул. Вавилова";
    answers.expect(kChanged);
    EXPECT_FALSE(ours.cmdSave());
    EXPECT_EQ(ours.txtAdress, "ул. Вавилова");
    EXPECT_EQ(text(u"SELECT adress FROM table_bank WHERE c_tab = ?", key), "");
    EXPECT_EQ(text(u"SELECT bregion FROM table_bank WHERE c_tab = ?", key), "МОСКВА");

    reference::form_bank_edit again(*db, session->oorg, answers, key);
    EXPECT_EQ(again.txtBregion.trimmed(), "МОСКВА");
    again.txtAdress = ours.txtAdress;
    ASSERT_TRUE(again.cmdSave());
    EXPECT_EQ(text(u"SELECT bregion || '|' || adress FROM table_bank WHERE c_tab = ?", key),
              "МОСКВА|ул. Вавилова");
    // A second save of the same card measures itself by its own save, not by its opening.
    again.txtKod = "1";
    EXPECT_TRUE(again.cmdSave());
}

TEST_F(TwoWorkstations, AnalyticItemTheOthersDepartmentIsNotEmptiedAndADeletedItemNotMadeAgain) {
    ASSERT_TRUE(db->insert(u"spanalb", {{"kod", "03"}, {"im", "Участки"}, {"c_org", 5}}));
    const std::int64_t kind = lastKey("spanalb", "c_tab");
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", kind}, {"kodan", "0001"}, {"im", "Участок"}}));
    const std::int64_t key = lastKey("analb", "c_tab");
    auto open = [&] {
        auto f = std::make_unique<reference::form_analitika_edit>(
            *session, reference::AnalitikaEditCall::ofDictionary("03", key));
        f->Init();
        return f;
    };
    auto ours = open();
    ASSERT_EQ(peer.ask(QStringLiteral("item 03 %1 ved 075").arg(key)), "ok");
    ours->txtOkato = "45000000";
    answers.expect(kChanged);
    EXPECT_FALSE(ours->cmdOk());
    EXPECT_FALSE(ours->m_return_value);
    EXPECT_EQ(ours->txtOkato, "45000000");
    EXPECT_EQ(text(u"SELECT ved || '|' || okato FROM analb WHERE c_tab = ?", key), "075|");

    auto again = open();
    EXPECT_EQ(again->txtVed.trimmed(), "075");
    again->txtOkato = ours->txtOkato;
    ASSERT_TRUE(again->cmdOk());
    EXPECT_EQ(text(u"SELECT ved || '|' || okato FROM analb WHERE c_tab = ?", key), "075|45000000");

    // Deleted meanwhile: refused, and nothing is written in its place.
    auto stale = open();
    ASSERT_TRUE(db->exec(u"DELETE FROM analb WHERE c_tab = ?", {key}));
    stale->txtIm = "Другой участок";
    answers.expect("Запись удалена с другого рабочего места. Запись не произведена.");
    EXPECT_FALSE(stale->cmdOk());
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM analb")->integer(), 0);
}

TEST_F(TwoWorkstations, CounterpartyCardTheOthersKppAndThisOnesAddressBothStay) {
    const std::int64_t row = card();
    reference::BankrekCall call;
    call.key = row;
    form_bankrek ours(*session, call);
    ours.Init();
    ours.m_buton_edit();
    ASSERT_TRUE(ours.flag_edit);
    ASSERT_EQ(peer.ask(QStringLiteral("card %1 kpp 770101001").arg(row)), "ok");

    ours.shown.adress = "ул. Мира, 1";
    answers.expect(kChanged);
    EXPECT_FALSE(ours.save());
    EXPECT_TRUE(ours.flag_edit);  // still editing, with what was typed
    EXPECT_EQ(ours.shown.adress, "ул. Мира, 1");
    EXPECT_EQ(text(u"SELECT kpp || '|' || adress FROM bankrekb WHERE c_tab = ?", row),
              "770101001|");

    form_bankrek again(*session, call);
    again.Init();
    again.m_buton_edit();
    EXPECT_EQ(again.shown.kpp.trimmed(), "770101001");
    again.shown.adress = ours.shown.adress;
    ASSERT_TRUE(again.save());
    EXPECT_EQ(text(u"SELECT kpp || '|' || adress FROM bankrekb WHERE c_tab = ?", row),
              "770101001|ул. Мира, 1");
}

TEST_F(TwoWorkstations, RequisitesOfAnotherTypeTheOthersAddressAndThisOnesKppBothStay) {
    const std::int64_t row = card() + 1;  // the row of type 3
    reference::BankrekCall call;
    call.mode = 2;
    call.key = row;
    form_bankrek ours(*session, call);
    ours.Init();
    ASSERT_TRUE(ours.flag_edit);
    ASSERT_EQ(peer.ask(QStringLiteral("requisite %1 adress г. Тула").arg(row)), "ok");

    ours.shown.kpp = "710101001";
    answers.expect(kChanged);
    EXPECT_FALSE(ours.save());
    EXPECT_FALSE(ours.closed());
    EXPECT_FALSE(ours.m_return_value);
    EXPECT_EQ(ours.shown.kpp, "710101001");
    EXPECT_EQ(text(u"SELECT kpp || '|' || adress FROM bankrekb WHERE c_tab = ?", row), "|г. Тула");

    form_bankrek again(*session, call);
    again.Init();
    EXPECT_EQ(again.shown.adress.trimmed(), "г. Тула");
    again.shown.kpp = ours.shown.kpp;
    ASSERT_TRUE(again.save());
    EXPECT_EQ(again.m_return_value, row);
    EXPECT_EQ(text(u"SELECT kpp || '|' || adress FROM bankrekb WHERE c_tab = ?", row),
              "710101001|г. Тула");
}

}  // namespace
}  // namespace vorn::test
