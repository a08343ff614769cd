#pragma once

// What an editor read of its record, kept so that its save can tell whether another
// workstation wrote or deleted the record since: the digest of every column of every row the
// record is made of, taken when the editor reads the record and compared again inside the
// transaction of its save, when no other workstation can write until it ends. Every card
// that edits a stored record in a window shares it, and so do the documents' editors.

#include "platform/db/database.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::ui {
class Ui;
}

namespace vorn::shell {

class RecordStamp {
public:
    // One statement of the record's rows, in a fixed order; the first one's rows are the
    // record itself: without them the record is not there.
    struct Part {
        QString sql;
        db::Args args;
    };
    enum class Since { Same, Changed, Deleted };

    // Nothing read: every save goes through (a new record, a card of no stored row).
    RecordStamp() = default;
    // Taken now.
    RecordStamp(db::Database& db, std::vector<Part> parts);
    // Taken now of the one row of `table` whose column `keyColumn` is `key`, the record of a
    // card that edits a single row. The names are the program's own.
    static RecordStamp row(db::Database& db, QStringView table, QStringView keyColumn,
                           std::int64_t key);

    // The digest of the rows as they are now; empty when the first part has no row.
    static QByteArray of(db::Database& db, const std::vector<Part>& parts);

    bool taken() const { return db_ != nullptr; }
    // Whether the record was there when the stamp was taken.
    bool present() const { return !digest_.isEmpty(); }
    // Asked inside the save's transaction. A record that was not there when read and is
    // there now was written by another workstation too.
    Since since() const;
    // Taken again after this workstation's own save, which the next save is measured by.
    void retake();

    // Asked inside the save's transaction: true when the save must stop. The transaction is
    // then rolled back before the refusal is told, so that no other workstation waits while
    // the message is on the screen.
    bool refuses(db::Transaction& transaction, ui::Ui& ui) const;

    // The refusal of a save over a record another workstation changed or deleted; the
    // editor keeps what was typed. False for Same, when nothing is said.
    static bool refuse(ui::Ui& ui, Since since);

private:
    db::Database* db_ = nullptr;
    std::vector<Part> parts_;
    QByteArray digest_;
};

// Whether the document `counter` is still stored, asked inside a save's transaction: the
// journal of another workstation may have deleted it while its window was open, and a row
// written for it then would belong to no document. Nothing when the database cannot say.
std::optional<bool> documentStored(db::Database& db, std::int64_t counter);

}  // namespace vorn::shell
