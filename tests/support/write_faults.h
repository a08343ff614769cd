#pragma once

// A unit of work made to fail at each of its row writes in turn, as another program's rule or
// a full disk would stop it there: what the database holds afterwards, and what the user was
// told, show whether the work's writes stand or fall together.

#include "platform/db/database.h"
#include "platform/ui/scriptedui.h"
#include "support/peer.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace vorn::test {

// Every row of every table of the database (not the cursors), table by table in key order:
// two states of the data are the same when their texts are.
std::string databaseState(db::Database& db, const QStringList& spared = {});

// Temporary rules on every table of the database that make its n-th row write (insert, update
// or delete, those of the database's own rules included) fail, counted from arm(). Given up in
// the destructor; the database file's schema is never changed.
class WriteFaults {
public:
    // The tables `spared` are written as ever (settings the work keeps whatever becomes of it).
    explicit WriteFaults(db::Database& db, const QStringList& spared = {});
    ~WriteFaults();
    WriteFaults(const WriteFaults&) = delete;
    WriteFaults& operator=(const WriteFaults&) = delete;

    // The n-th row write from now on fails (0: none does).
    void arm(int n);
    // Whether the armed write was reached and made to fail.
    bool fired() const { return at_ > 0 && seen_ >= at_; }
    // The row writes counted since arm().
    int seen() const { return seen_; }
    // The write that was made to fail: INSERT "operab".
    QString where() const { return where_; }

private:
    db::Database& db_;
    QStringList triggers_;
    int at_ = 0;
    int seen_ = 0;
    QString where_;
};

// The operation log's tables: an entry is written after the work it tells of, as a unit of its
// own, and a failure there is told without undoing the work.
inline const QStringList kLogTables = {"log_main_file", "log_documents", "log_documents_dop",
                                       "log_operab", "log_dvimat"};

// What happened when a unit of work was stopped at one of its writes.
struct StoppedRun {
    int write = 0;           // the row write made to fail
    bool reported = false;   // the work said it failed
    bool told = false;       // a message was shown
    bool unchanged = false;  // the data are as before the work
    QStringList messages;
    QString where;  // the write made to fail
};

// Runs `work` again and again on the same database, its n-th row write made to fail for n = 1,
// 2, ..., until a run reaches no more writes; `setup` runs before each run without a fault (the
// form opened afresh), and `work` returns whether it says it succeeded. `ui` is the installed
// scripted answerer: `work` scripts the questions it expects to be asked, and any other message
// counts as the user told. Each stopped run is checked (reported as a failure, told, nothing kept)
// and the runs that are not are returned; the last, unstopped run must succeed, which *finished
// says. `limit` bounds the number of runs. The tables `spared` are neither stopped nor compared.
std::vector<StoppedRun> stopAtEachWrite(db::Database& db, ui::ScriptedUi& ui,
                                        const std::function<void()>& setup,
                                        const std::function<bool()>& work, bool* finished,
                                        const QStringList& spared = {}, int limit = 400);

// Another program (the database peer of the tests) holds the database as the next transaction
// begins, and lets it go as soon as a write after that begins to wait: the transaction is
// refused at once, and the writes that follow find the database free. What a unit of work
// does then shows whether it checks that its transaction began. Given back in the destructor.
class BeginRefused {
public:
    BeginRefused(db::Database& db, const QString& peerProgram);
    ~BeginRefused();
    BeginRefused(const BeginRefused&) = delete;
    BeginRefused& operator=(const BeginRefused&) = delete;

    bool ready() const { return ready_; }

private:
    db::Database& db_;
    Peer peer_;
    int timeout_;
    int waits_ = 0;
    bool ready_ = false;
};

// The runs as lines for a failure's message.
std::string describeRuns(const std::vector<StoppedRun>& runs);

}  // namespace vorn::test
