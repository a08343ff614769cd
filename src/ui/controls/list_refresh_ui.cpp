/*
 * Rereads a list on F5 or when a timed look finds that another connection has committed. Both ways
 * go through reread, which stores the current commit count in seen_ for later looks to compare
 * with.
 */
#include "ui/controls/list_refresh_ui.h"

#include "platform/db/database.h"

#include <QApplication>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

namespace vorn::controls {

QString ListRefresh::hint() {
    return QStringLiteral(
        "F5 - обновить список (изменения с других рабочих мест показываются "
        "и сами, через несколько секунд)");
}

ListRefresh::ListRefresh(QWidget& window, db::Database& db, std::function<void()> reread,
                         int everyMs)
    : QObject(&window),
      window_(window),
      db_(db),
      reread_(std::move(reread)),
      timer_(new QTimer(this)),
      seen_(othersCommits()) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F5), &window, [this] { this->reread(); });
    key->setContext(Qt::WidgetWithChildrenShortcut);
    connect(timer_, &QTimer::timeout, this, [this] { look(); });
    timer_->start(everyMs);
}

std::optional<qint64> ListRefresh::othersCommits() const {
    // SQLite changes this value for commits of other connections, not for this connection's own.
    const auto v = db_.scalar(u"PRAGMA data_version");
    return v ? std::optional<qint64>(v->integer()) : std::nullopt;
}

void ListRefresh::noteRead() {
    seen_ = othersCommits();
}

void ListRefresh::reread() {
    // The count is noted before reading, so a commit that arrives during the read is caught by the
    // next look instead of being missed.
    noteRead();
    reread_();
}

bool ListRefresh::look() {
    // Not under a dialog of the window, nor behind another window: what the user is doing
    // there is not disturbed, and coming back to the list reads it anyway.
    QWidget* modal = QApplication::activeModalWidget();
    // A modal window that is the list's own window does not block the look.
    if (!window_.isVisible() || !window_.isActiveWindow() || (modal && modal != window_.window()) ||
        db_.inTransaction()) {
        return false;
    }
    const auto now = othersCommits();
    // A failed query is not taken for a change; the next tick asks again.
    if (!now || now == seen_) {
        return false;
    }
    reread();
    return true;
}

}  // namespace vorn::controls
