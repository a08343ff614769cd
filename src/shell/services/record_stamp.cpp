#include "shell/services/record_stamp.h"

#include "platform/ui/ui.h"

#include <QCryptographicHash>

namespace vorn::shell {

RecordStamp::RecordStamp(db::Database& db, std::vector<Part> parts)
    : db_(&db), parts_(std::move(parts)), digest_(of(db, parts_)) {}

RecordStamp RecordStamp::row(db::Database& db, QStringView table, QStringView keyColumn,
                             std::int64_t key) {
    return RecordStamp(
        db, {{QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key}}});
}

QByteArray RecordStamp::of(db::Database& db, const std::vector<Part>& parts) {
    QCryptographicHash digest(QCryptographicHash::Sha256);
    bool first = true;
    bool present = false;
    for (const Part& part : parts) {
        digest.addData(QByteArrayView("\x1e"));
        int rows = 0;
        // Every column typed and measured: a change of any value, a row added or removed,
        // a text moved from one column to the next, each changes the digest. Numbers go in
        // as their bytes, so a change in any digit counts and none is formatted.
        QByteArray buffer;
        const bool read =
            db.forEachRow(part.sql, part.args, [&digest, &rows, &buffer](const db::StreamedRow& row) {
                ++rows;
                buffer.clear();
                buffer.append('\x1d');
                for (int i = 0; i < row.columnCount(); ++i) {
                    const db::StreamedRow::Type type = row.type(i);
                    buffer.append(char('0' + int(type)));
                    switch (type) {
                        case db::StreamedRow::Type::Null:
                            break;
                        case db::StreamedRow::Type::Integer: {
                            const std::int64_t n = row.integer(i);
                            buffer.append(reinterpret_cast<const char*>(&n), sizeof n);
                            break;
                        }
                        case db::StreamedRow::Type::Real: {
                            const double d = row.real(i);
                            buffer.append(reinterpret_cast<const char*>(&d), sizeof d);
                            break;
                        }
                        default: {
                            const std::string_view b = row.bytes(i);
                            const std::int64_t n = std::int64_t(b.size());
                            buffer.append(reinterpret_cast<const char*>(&n), sizeof n);
                            buffer.append(b.data(), qsizetype(b.size()));
                            break;
                        }
                    }
                }
                digest.addData(buffer);
            });
        if (!read) {
            // A read that failed is no proof of anything: it never matches a stamp.
            digest.addData(QByteArrayView("\x15"));
        }
        if (first) {
            present = rows > 0 || !read;
            first = false;
        }
    }
    return present ? digest.result() : QByteArray();
}

RecordStamp::Since RecordStamp::since() const {
    if (!db_) {
        return Since::Same;
    }
    const QByteArray now = of(*db_, parts_);
    if (now == digest_) {
        return Since::Same;
    }
    return present() && now.isEmpty() ? Since::Deleted : Since::Changed;
}

void RecordStamp::retake() {
    if (db_) {
        digest_ = of(*db_, parts_);
    }
}

bool RecordStamp::refuses(db::Transaction& transaction, ui::Ui& ui) const {
    const Since now = since();
    if (now == Since::Same) {
        return false;
    }
    transaction.rollback();
    refuse(ui, now);
    return true;
}

bool RecordStamp::refuse(ui::Ui& ui, Since since) {
    switch (since) {
        case Since::Same:
            return false;
        case Since::Changed:
            ui.messageBox(QStringLiteral("Запись изменена с другого рабочего места после того, как "
                                         "карточка была открыта. Запись не произведена: закройте "
                                         "карточку и откройте её снова."),
                          ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
            return true;
        case Since::Deleted:
            ui.messageBox(QStringLiteral("Запись удалена с другого рабочего места. Запись не "
                                         "произведена."),
                          ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
            return true;
    }
    return false;
}

std::optional<bool> documentStored(db::Database& db, std::int64_t counter) {
    const auto found =
        db.scalar(u"SELECT count(*) FROM documents WHERE counter = ?", {qlonglong(counter)});
    if (!found) {
        return std::nullopt;
    }
    return found->integer() > 0;
}

}  // namespace vorn::shell
