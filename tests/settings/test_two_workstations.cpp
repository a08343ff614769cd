#include "settings/form_consolidate.h"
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

}  // namespace
}  // namespace vorn::settings
