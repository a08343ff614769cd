/*
 * Checks that work on a database leaves it unchanged and tells the user when a write is refused.
 * WriteFaults puts temporary triggers on the tables, which count the rows written and abort the
 * chosen one; stopAtEachWrite repeats the work with the stop one write further each time and
 * compares databaseState before and after. BeginRefused covers the other case, a transaction that
 * cannot begin because a peer program holds the lock.
 */
#include "support/write_faults.h"

namespace vorn::test {

// Gives the tables as text, so that two states can be compared as strings. Names and rows are
// sorted to keep the text stable, and a null is written apart from an empty text.
std::string databaseState(db::Database& db, const QStringList& spared) {
    std::string out;
    auto tables = db.query(
        u"SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
        u"ORDER BY name");
    if (!tables) {
        return "<unreadable>";
    }
    for (const auto& t : *tables) {
        const QString name = t[0].text();
        if (spared.contains(name, Qt::CaseInsensitive)) {
            continue;
        }
        out += "== " + name.toStdString() + "\n";
        auto rows = db.query(QStringLiteral("SELECT * FROM main.%1 ORDER BY rowid")
                                 .arg(db::Database::quoteName(name)));
        if (!rows) {
            // A table without a rowid.
            rows = db.query(
                QStringLiteral("SELECT * FROM main.%1").arg(db::Database::quoteName(name)));
        }
        if (!rows) {
            out += "<unreadable>\n";
            continue;
        }
        for (const auto& r : rows->data) {
            for (std::size_t i = 0; i < r.size(); ++i) {
                out += (i ? "|" : "") +
                       (r[i].isNull() ? std::string("<null>") : r[i].text().toStdString());
            }
            out += "\n";
        }
    }
    return out;
}

WriteFaults::WriteFaults(db::Database& db, const QStringList& spared) : db_(db) {
    // Registered before the triggers that call it. The triggers fire per row, so a statement that
    // changes five rows counts as five writes.
    db_.registerFunction(QStringLiteral("write_stopped_here"), 1, false, [this](const db::Args& a) {
        // While disarmed, writes pass uncounted, which lets a setup fill tables freely.
        if (at_ <= 0) {
            return db::Value(false);
        }
        // True for one write only: armed with 3, the first two pass, the third is stopped and the
        // fourth passes again, so writes made while handling the failure go through.
        const bool now = ++seen_ == at_;
        if (now) {
            where_ = a[0].text();
        }
        return db::Value(now);
    });
    auto tables = db_.query(
        u"SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    if (!tables) {
        return;
    }
    int n = 0;
    for (const auto& t : *tables) {
        if (spared.contains(t[0].text(), Qt::CaseInsensitive)) {
            continue;
        }
        const QString table = db::Database::quoteName(t[0].text());
        for (const char* op : {"INSERT", "UPDATE", "DELETE"}) {
            const QString name = QStringLiteral("write_stop_%1").arg(++n);
            // Temporary triggers belong to this connection and leave the schema in the file alone.
            // ABORT undoes the current statement but keeps the transaction open, so rolling back
            // is left to the work under test.
            if (db_.exec(
                    QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE %2 ON main.%3 WHEN "
                                   "write_stopped_here('%2 %3') BEGIN SELECT RAISE(ABORT, 'write "
                                   "stopped'); END")
                        .arg(name, QLatin1String(op), table))) {
                triggers_ << name;
            }
        }
    }
}

// The function is replaced before the triggers are dropped, so a trigger that could not be dropped
// still finds one that answers false.
WriteFaults::~WriteFaults() {
    at_ = 0;
    // The function stays registered on the connection: it no longer reaches this object.
    db_.registerFunction(QStringLiteral("write_stopped_here"), 1, false,
                         [](const db::Args&) { return db::Value(false); });
    for (const QString& t : triggers_) {
        db_.exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(t));
    }
}

// Starts the count anew; 0 disarms. where_ is kept, so it can still be read afterwards.
void WriteFaults::arm(int n) {
    at_ = n;
    seen_ = 0;
}

// A work of three writes is stopped in runs 1 to 3 and goes through in run 4, which ends the loop.
// The limit must therefore exceed the number of writes, or finished stays false. Success is
// finished being true with an empty result, as only runs with something wrong are returned.
std::vector<StoppedRun> stopAtEachWrite(db::Database& db, ui::ScriptedUi& ui,
                                        const std::function<void()>& setup,
                                        const std::function<bool()>& work, bool* finished,
                                        const QStringList& spared, int limit) {
    std::vector<StoppedRun> faults;
    QStringList messages;
    auto previous = ui.onUnexpected;
    // Every box is taken as it comes; the script's own expectations are not used here.
    ui.onUnexpected = [&messages](const QString& text) { messages << text; };
    // The program's handler of failed statements tells the user of each; a fixture's stands in
    // for it. What reaches the handler installed for the work counts as told.
    const db::ErrorHandler handler = db.errorHandler();
    db.setErrorHandler([&messages, handler](const db::DbError& e, const std::source_location& w) {
        messages << QStringLiteral("error handler: ") + e.message;
        if (handler) {
            handler(e, w);
        }
    });
    WriteFaults stops(db, spared);
    *finished = false;
    for (int n = 1; n <= limit; ++n) {
        if (setup) {
            // Runs before the state is taken, so its own changes are not held against the work.
            setup();
        }
        const std::string before = databaseState(db, spared);
        messages.clear();
        stops.arm(n);
        const bool ok = work();
        // Read before disarming, which sets the count back.
        const bool fired = stops.fired();
        stops.arm(0);
        if (!fired) {
            // A work that writes nothing proves nothing.
            *finished = ok && n > 1;
            break;
        }
        StoppedRun r;
        r.write = n;
        r.reported = !ok;
        // Taken before the tables are read again, so nothing reported by that reading can count as
        // told.
        r.told = !messages.isEmpty();
        r.unchanged = databaseState(db, spared) == before;
        r.messages = messages;
        r.where = stops.where();
        if (!r.reported || !r.told || !r.unchanged) {
            faults.push_back(r);
        }
    }
    ui.onUnexpected = previous;
    db.setErrorHandler(handler);
    return faults;
}

// The peer opens the same folder and begins a transaction; ready_ is true only if both were
// answered with "ok".
BeginRefused::BeginRefused(db::Database& db, const QString& peerProgram)
    : db_(db), peer_(peerProgram), timeout_(db.busyTimeout()) {
    ready_ = peer_.ask(QStringLiteral("open ") + db.folder()) == QLatin1String("ok") &&
             peer_.ask(QStringLiteral("begin")) == QLatin1String("ok");
    // The first wait drops the timeout to 0 so that the beginning fails. The second restores it
    // and has the peer commit, without waiting for the reply, so that this connection can go on
    // waiting for the lock.
    db_.setBusyObserver([this] {
        if (++waits_ == 1) {
            db_.setBusyTimeout(0);  // the beginning gives up at once
        } else if (waits_ == 2) {
            db_.setBusyTimeout(timeout_);
            peer_.send(QStringLiteral("commit"));
        }
    });
}

BeginRefused::~BeginRefused() {
    db_.setBusyObserver({});
    db_.setBusyTimeout(timeout_);
    // After two waits the commit has been sent and only its reply is outstanding; otherwise the
    // peer still has to be asked to commit.
    if (waits_ >= 2) {
        peer_.reply();
    } else {
        peer_.ask(QStringLiteral("commit"));
    }
}

// One line per run, naming only what went wrong, followed by the messages noted.
std::string describeRuns(const std::vector<StoppedRun>& runs) {
    std::string s;
    for (const StoppedRun& r : runs) {
        s += "write " + std::to_string(r.write) + " (" + r.where.toStdString() +
             "):" + (r.reported ? "" : " reported as done;") + (r.told ? "" : " nothing told;") +
             (r.unchanged ? "" : " data changed;") + " " +
             r.messages.join(QStringLiteral(" / ")).toStdString() + "\n";
    }
    return s;
}

}  // namespace vorn::test
