#include "settings/form_consolidate.h"
#include "settings/form_konfigb_edit.h"
#include "settings_test.h"
#include "support/peer.h"

namespace vorn::settings {
namespace {

using test::SettingsTest;

class TwoWorkstations : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        for (auto* p : {&first, &second}) {
            ASSERT_EQ(p->ask("open " + db->folder()), "ok");
        }
    }
    test::Peer first{QStringLiteral(SETTINGS_PEER_PATH)};
    test::Peer second{QStringLiteral(SETTINGS_PEER_PATH)};
};

TEST_F(TwoWorkstations, EachAddsAnOrganisationAtOnceAndGetsItsOwnCode) {
    ASSERT_EQ(first.ask("new Школа"), "ok");
    ASSERT_EQ(second.ask("new Сад"), "ok");
    // Both saves are under way before either answer is read.
    first.send("save");
    second.send("save");
    const QString a = first.reply();
    const QString b = second.reply();
    ASSERT_TRUE(a.startsWith("ok ")) << a.toStdString();
    ASSERT_TRUE(b.startsWith("ok ")) << b.toStdString();
    const int codeA = a.section(' ', 1).toInt();
    const int codeB = b.section(' ', 1).toInt();
    EXPECT_NE(codeA, codeB);
    EXPECT_EQ(count("SELECT count(*) FROM konfigb WHERE c_tab = ? AND organ = 'Школа'", {codeA}),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM konfigb WHERE c_tab = ? AND organ = 'Сад'", {codeB}), 1);
    // Each one's seeding went to its own organisation.
    for (int code : {codeA, codeB}) {
        EXPECT_EQ(count("SELECT count(*) FROM spanalb WHERE c_org = ?", {code}), 8) << code;
        EXPECT_EQ(count("SELECT count(*) FROM mestxr WHERE c_org = ?", {code}), 2) << code;
    }
}

TEST_F(TwoWorkstations, TheMarksOfOneAreSeenByTheOtherAtItsNextRead) {
    for (const char* name : {"Управление", "Школа", "Сад"}) {
        ASSERT_EQ(first.ask(QStringLiteral("new ") + QString::fromUtf8(name)), "ok");
        ASSERT_TRUE(first.ask("save").startsWith("ok "));
    }
    ASSERT_EQ(first.ask("marks 1,3"), "ok");
    EXPECT_EQ(second.ask("read"), "ok 1,3");
    session->oorg.SetConsolidate(3);
    EXPECT_EQ(session->oorg.GetConsolidateString(), QStringLiteral("1,3"));
    // Our own choice replaces the other's, and it reads ours.
    auto dialog = form_consolidate::org(*session);
    ASSERT_EQ(dialog.lstSelected().size(), 2u);
    dialog.currentSelected = 0;
    dialog.cmdRemove();
    ASSERT_TRUE(dialog.cmdOk());
    EXPECT_EQ(second.ask("read"), "ok 3");
}

// Both open one organisation's card: the other adds an account and saves; this one changes
// the ИНН and saves. The later save is refused with its message and writes nothing; opened
// again, the card shows the other's account, and its own change then keeps it.
TEST_F(TwoWorkstations, OfTwoSavesOfOneCardTheLaterIsRefusedAndNothingIsLost) {
    ASSERT_EQ(first.ask("new Школа"), "ok");
    const QString made = first.ask("save");
    ASSERT_TRUE(made.startsWith("ok ")) << made.toStdString();
    const int code = made.section(' ', 1).toInt();
    ASSERT_TRUE(db->insert(u"table_rsch", {{"c_org", code}, {"rsch", "40701810000000000001"}}));

    ASSERT_EQ(first.ask(QStringLiteral("edit %1").arg(code)), "ok");
    form_konfigb_edit card(*session, code);
    ASSERT_EQ(first.ask("account 03234643"), "ok");
    EXPECT_EQ(first.ask("save"), QStringLiteral("ok %1").arg(code));

    card.fields.inn = QStringLiteral("7100000001");
    answers.expect(
        "Организация изменена с другого рабочего места после того, как карточка была "
        "открыта. Запись не произведена");
    EXPECT_FALSE(card.cmdSave());
    EXPECT_EQ(count("SELECT count(*) FROM konfigb WHERE c_tab = ? AND inn = ''", {code}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM table_rsch WHERE c_org = ?", {code}), 2);

    form_konfigb_edit again(*session, code);
    ASSERT_EQ(again.accounts().size(), 2u);
    again.fields.inn = QStringLiteral("7100000001");
    ASSERT_EQ(again.cmdSave(), code);
    EXPECT_EQ(count("SELECT count(*) FROM konfigb WHERE c_tab = ? AND inn = '7100000001'", {code}),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM table_rsch WHERE c_org = ? AND rsch IN "
                    "('40701810000000000001', '03234643')",
                    {code}),
              2);

    // The other's card was read before that save: its next save is refused in turn.
    ASSERT_EQ(first.ask("inn 7100000002"), "ok");
    const QString refused = first.ask("save");
    EXPECT_TRUE(refused.startsWith("refused Организация изменена с другого рабочего места"))
        << refused.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM konfigb WHERE c_tab = ? AND inn = '7100000001'", {code}),
              1);
}

}  // namespace
}  // namespace vorn::settings
