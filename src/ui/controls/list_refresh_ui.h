#pragma once

// What a list window does so that it shows what other workstations write while it stays open:
// F5 reads the list again at once, and while the window is active, with no dialog over it,
// it asks the database every few seconds whether another workstation has committed a change
// since the list was read, and reads it again when one has. The question is the engine's own
// count of other connections' commits, so a list nobody else writes to is never read again.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QTimer;
class QWidget;

namespace vorn::db {
class Database;
}

namespace vorn::controls {

class ListRefresh : public QObject {
public:
    static constexpr int kEveryMs = 3000;
    // The hint a window shows where the user looks for it (a list's tooltip).
    static QString hint();

    // `reread` reads the list again and shows it; the window owns this object.
    ListRefresh(QWidget& window, db::Database& db, std::function<void()> reread,
                int everyMs = kEveryMs);

    // The look the timer takes: true when the list was read again.
    bool look();
    // The list was read by its window for its own reasons: later looks count from here.
    void noteRead();

private:
    std::optional<qint64> othersCommits() const;
    void reread();

    QWidget& window_;
    db::Database& db_;
    std::function<void()> reread_;
    QTimer* timer_;
    std::optional<qint64> seen_;
};

}  // namespace vorn::controls
