// Long texts in SL_Text, cut into pieces of 250 characters.

#include "shell/services/long_texts.h"

#include "shell/services/own_insert_key.h"

namespace vorn::shell {
namespace {

constexpr int kPiece = 250;  // characters of one row of a long text
const QString kTextTable = QStringLiteral("SL_Text");

}  // namespace

QString LongTexts::Get_Text(std::optional<std::int64_t> key, const QString& byDefault) {
    if (!key || *key <= 0) {
        return byDefault;
    }
    auto rows = db_.query(u"SELECT textfull FROM SL_Text WHERE id = ? OR id_root = ? ORDER BY num",
                          {*key, *key});
    if (!rows || rows->empty()) {
        return byDefault;
    }
    // Every piece but the last was a full one: the blanks it ended with were dropped when it
    // was stored, and belong back in the text.
    QString text;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        QString piece = (*rows)[i][0].text();
        text += i + 1 < rows->size() ? piece.leftJustified(kPiece, QLatin1Char(' ')) : piece;
    }
    return text.trimmed();
}

std::int64_t LongTexts::Set_Text(const QString& text, std::optional<std::int64_t> key) {
    QStringList pieces;
    for (qsizetype at = 0; at < text.size(); at += kPiece) {
        pieces << text.mid(at, kPiece);
    }
    if (pieces.isEmpty()) {
        pieces << QString();
    }
    std::int64_t k = key.value_or(-1);
    // The pieces of one text are written together or not at all.
    db::Transaction t(db_);
    if (!t.isActive()) {
        return -1;
    }
    if (k > 0) {
        if (!db_.update(kTextTable,
                        {{QStringLiteral("textfull"), pieces[0]}, {QStringLiteral("num"), 0}},
                        u"id = ? AND id_root = 0", {k})) {
            return -1;
        }
        if (db_.changes() == 0) {
            if (!db_.exec(u"DELETE FROM SL_Text WHERE id_root = ?", {k})) {
                return -1;
            }
            k = -1;
        }
    }
    if (k <= 0) {
        if (!db_.insert(kTextTable, {{QStringLiteral("id_root"), 0},
                                     {QStringLiteral("num"), 0},
                                     {QStringLiteral("textfull"), pieces[0]}})) {
            return -1;
        }
        k = ownInsertKey(db_, kTextTable, u"id").value_or(-1);
        if (k <= 0) {
            return -1;
        }
    }
    for (qsizetype n = 1; n < pieces.size(); ++n) {
        if (!db_.upsert(kTextTable, {{QStringLiteral("id_root"), k}, {QStringLiteral("num"), n}},
                        {{QStringLiteral("textfull"), pieces[n]}})) {
            return -1;
        }
    }
    if (!db_.exec(u"DELETE FROM SL_Text WHERE id_root = ? AND num >= ?", {k, pieces.size()})) {
        return -1;
    }
    return t.commit() ? k : -1;
}

std::int64_t LongTexts::Copy_Text(std::optional<std::int64_t> key) {
    if (!key || *key <= 0) {
        return -1;
    }
    auto rows = db_.query(
        u"SELECT id_root, num, textfull FROM SL_Text WHERE id = ? OR id_root = ? ORDER BY num",
        {*key, *key});
    if (!rows || rows->empty()) {
        return -1;
    }
    db::Transaction t(db_);
    if (!t.isActive()) {
        return -1;
    }
    std::int64_t copy = -1;
    for (auto r : *rows) {
        bool head = r["id_root"].integer() == 0;
        if (head == (copy > 0)) {
            continue;  // a second head row, or a piece before the head: not part of the text
        }
        if (!db_.insert(kTextTable, {{QStringLiteral("id_root"), head ? 0 : copy},
                                     {QStringLiteral("num"), head ? 0 : r["num"].integer()},
                                     {QStringLiteral("textfull"), r["textfull"]}})) {
            return -1;
        }
        if (head) {
            copy = ownInsertKey(db_, kTextTable, u"id").value_or(-1);
            if (copy <= 0) {
                return -1;
            }
        }
    }
    return copy > 0 && t.commit() ? copy : -1;
}

}  // namespace vorn::shell
