// An import ended mid-write, as a crash or a kill would end it: nothing of the file is in the
// database, and the same file imports whole afterwards.

#include "shell/shelltest.h"
#include "support/peer.h"
#include "support/testsupport.h"
#include "treasury/imports/outside_imports.h"

#include <QFile>
#include <QTemporaryDir>

namespace vorn::treasury {
namespace {

class KilledImport : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        // The peer works for organisation 5 in 2024.
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
        session->oorg.SetConsolidate(1);
        ASSERT_TRUE(db->exec(u"INSERT INTO konfigb (c_tab, organfull) VALUES (5, 'Школа')"));
        ASSERT_TRUE(test::ensurePair(*db, 2024, QStringLiteral("302 26 830"),
                                     QStringLiteral("304 05 226")));
        db->setBusyTimeout(30000);
    }
    std::int64_t count(const char* table) {
        return db->scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromUtf8(table))
            ->integer();
    }
    QTemporaryDir folder;
};

TEST_F(KilledImport, AKillBeforeTheCommitLeavesNothing) {
    QString heads, lines;
    for (int i = 1; i <= 30; ++i) {
        heads += QStringLiteral("<R><V Name=\"ID\">%1</V><V Name=\"DocumentNumber\">%1</V>"
                                "<V Name=\"DocumentDate\">05.03.2024</V><V Name=\"Summa\">10</V>"
                                "</R>")
                     .arg(i);
        lines += QStringLiteral("<R><V Name=\"RecordIndex\">%1</V><V Name=\"Summa\">10</V>"
                                "<V Name=\"SourceKESR\">226</V></R>")
                     .arg(i);
    }
    const QString path = folder.path() + QStringLiteral("/plp.xml");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><KristaExchange>"
                           "<DocumentsList><Caption>%1</Caption><Detail00>%2</Detail00>"
                           "</DocumentsList></KristaExchange>")
                .arg(heads, lines)
                .toUtf8());
    f.close();
    {
        test::Peer peer(QStringLiteral(IMPORT_PEER_PATH));
        ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
        // Every document and operation written inside its transaction, the commit not yet.
        ASSERT_EQ(peer.ask("import " + path + " 302_26_830 304_05_226"), "held");
        peer.kill();
    }
    EXPECT_EQ(count("documents"), 0);
    EXPECT_EQ(count("operab"), 0);
    EXPECT_EQ(count("log_documents"), 0);
    // The file imports whole afterwards, on this workstation.
    test::ScriptedAnswers answers;
    OutsideImport imp(*session, ImportKind::WorkplacePayments);
    imp.posting = {QStringLiteral("302 26 830"), QStringLiteral("304 05 226"), QString()};
    ASSERT_TRUE(imp.read(path));
    EXPECT_EQ(imp.newRecords(), 30);
    EXPECT_EQ(imp.write(), 30);
    EXPECT_EQ(count("operab"), 30);
}

}  // namespace
}  // namespace vorn::treasury
