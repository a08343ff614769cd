#pragma once

// form_logs_view: the operation log, read only. The head rows of the logged actions, the
// newest first, and for the head chosen the copy that the log keeps of its document: the
// header, the creation and change stamp, the operations and the material lines.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace vorn::db {
class Database;
}

namespace vorn::admin {

class form_logs_view {
public:
    explicit form_logs_view(db::Database& db);
    ~form_logs_view();
    form_logs_view(const form_logs_view&) = delete;
    form_logs_view& operator=(const form_logs_view&) = delete;

    enum Copy { Header, Stamp, Operations, Materials, CopyCount };

    // The cursor of the heads. False when the log cannot be read.
    bool Init();
    void Destroy();

    const QString& heads() const { return heads_; }
    // The cursor of one part of the chosen head's copy.
    const QString& copy(Copy part) const { return copies_[part]; }
    std::int64_t chosen() const { return chosen_; }
    // The fields that a part of the copy shows, in the order of its table.
    QStringList copyFields(Copy part) const;
    // The caption of a part's page.
    static QString copyCaption(Copy part);
    // The heading a field of the copies is shown under: the words of the document editor's
    // grids, never the column's name.
    static QString fieldCaption(const QString& field);
    // The copy of the head `logId` into the copy cursors (empty for 0).
    bool choose(std::int64_t logId);

private:
    db::Database& db_;
    QString heads_;
    QString copies_[CopyCount];
    std::int64_t chosen_ = 0;
};

}  // namespace vorn::admin
