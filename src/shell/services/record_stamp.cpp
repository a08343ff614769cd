#include "shell/services/record_stamp.h"

#include "platform/ui/ui.h"

#include <QCryptographicHash>

namespace vorn::shell {

RecordStamp::RecordStamp(db::Database& db, std::vector<Part> parts)
    : db_(&db), parts_(std::move(parts)), digest_(of(db, parts_)) {}

QByteArray RecordStamp::of(db::Database& db, const std::vector<Part>& parts) {
    QCryptographicHash digest(QCryptographicHash::Sha256);
    bool first = true;
    bool present = false;
    for (const Part& part : parts) {
        digest.addData(QByteArrayView("\x1e"));
        int rows = 0;
        // Every column typed and measured: a change of any value, a row added or removed,
        // a text moved from one column to the next, each changes the digest.
        const bool read =
            db.forEachRow(part.sql, part.args, [&digest, &rows](const db::StreamedRow& row) {
                ++rows;
                digest.addData(QByteArrayView("\x1d"));
                for (int i = 0; i < row.columnCount(); ++i) {
                    const db::Value v = row.value(i);
                    const QByteArray text = v.isNull() ? QByteArray("\x00", 1) : v.text().toUtf8();
                    digest.addData(QByteArray::number(int(row.type(i))) + ':' +
                                   QByteArray::number(text.size()) + ':' + text);
                }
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

}  // namespace vorn::shell
