#pragma once

// What the administration's tests share: a session of the program on dat\ of a temporary
// program folder, for the administrator in 2024, with the scripted answerer.

#include "shell/services/menu_lock.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <QDir>
#include <QProcess>
#include <QStringList>

#include <QString>
#include <map>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::test {

class AdminTest : public ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_year = 2024;
        session->pub.m_kodlogin = 1;
        session->pub.m_pathdat = QStringLiteral("dat\\");
    }

    QString dat() const { return QDir::cleanPath(prog.file("dat")); }

    qint64 count(const QString& sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        return v ? v->integer() : -1;
    }

    // The admin rows of a key as "kod=parameter", in stored order.
    QStringList rowsOf(const QString& key) {
        QStringList out;
        auto rows = db->query(u"SELECT kod, parameter FROM admin WHERE kod LIKE ? ORDER BY id",
                              {key + QLatin1Char('%')});
        for (const auto& r : *rows) {
            out << r[0].text() + "=" + r[1].text();
        }
        return out;
    }

    // A document of organisation 5 with one operation; its counter.
    std::int64_t addDocument(const QString& date, const QString& number = QStringLiteral("1")) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", 5}, {"datdok", date}, {"numdok", number}}));
        const std::int64_t counter = db->lastInsertId();
        EXPECT_TRUE(
            db->insert(u"operab", {{"counter", counter}, {"sumop", 12.5}, {"schd", "201 11"}}));
        return counter;
    }

    // The data of the database, table by table, row by row.
    QStringList data() {
        QStringList out;
        for (const char* table : {"documents", "operab", "konfigb"}) {
            auto rows = db->query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
            EXPECT_TRUE(rows);
            if (!rows) {
                continue;
            }
            for (const auto& r : rows->data) {
                QStringList cells;
                for (const db::Value& v : r) {
                    cells << v.text();
                }
                out << QString::fromLatin1(table) + ": " + cells.join('|');
            }
        }
        return out;
    }

    // The files of the data folder without the locks of the programs that have it open.
    std::map<QString, QByteArray> files(const QString& folder) {
        auto tree = folderTree(folder);
        for (const char* lock : {"kestro-2011.lock", "kestro-2011.queue", "kestro-2011.db"}) {
            tree.erase(QString::fromLatin1(lock));
        }
        return tree;
    }

    // What lies beside dat\ besides it: the folders and the mark of a swap.
    QStringList leftovers() const {
        return QDir(prog.path()).entryList({"dat.*"}, QDir::Dirs | QDir::Files | QDir::Hidden);
    }

    // Another run of the program (restore_peer, at `program`) with `arguments`, killed at the
    // step it names once it says it got there.
    static void killAtStep(const QString& program, const QStringList& arguments, const char* step) {
        QProcess peer;
        peer.start(program, arguments);
        ASSERT_TRUE(peer.waitForStarted());
        QByteArray said;
        while (!said.contains('\n') && peer.waitForReadyRead(60000)) {
            said += peer.readAllStandardOutput();
        }
        ASSERT_EQ(said.trimmed(), QByteArray("at ") + step);
        peer.kill();
        peer.waitForFinished();
    }

    ScriptedAnswers answers;
    shell::Blokirovka menuLock;
};

}  // namespace vorn::test
