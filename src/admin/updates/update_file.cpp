#include "admin/updates/update_file.h"

#include "platform/dbf/dbf.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

#include <set>

namespace vorn::admin::updates {
namespace {

bool typeFits(FileColumn::Kind kind, char type) {
    switch (kind) {
        case FileColumn::Year:
        case FileColumn::Number:
            return type == 'N' || type == 'F' || type == 'I' || type == 'B' || type == 'O';
        case FileColumn::Text:
            return type == 'C' || type == 'M';
        case FileColumn::Logical:
            return type == 'L';
    }
    return false;
}

QString kindName(FileColumn::Kind kind) {
    switch (kind) {
        case FileColumn::Year:
        case FileColumn::Number:
            return QStringLiteral("числовое");
        case FileColumn::Text:
            return QStringLiteral("символьное");
        case FileColumn::Logical:
            return QStringLiteral("логическое");
    }
    return {};
}

// Why a value does not fit its column; empty when it does.
QString misfit(const FileColumn& c, const db::Value& v) {
    const QString name = QLatin1String(c.name);
    switch (c.kind) {
        case FileColumn::Year: {
            if (v.isNull() || (!v.isInteger() && v.real() != double(v.integer()))) {
                return QStringLiteral("%1 - год не указан или не целое число").arg(name);
            }
            const auto y = v.integer();
            if (y < 1000 || y > 9999) {
                return QStringLiteral("%1 - год %2 не из четырёх цифр").arg(name).arg(y);
            }
            return {};
        }
        case FileColumn::Text: {
            const QString t = v.text();
            if (c.exact && (t.size() != c.width || t.contains(u' '))) {
                return QStringLiteral("%1 - код \"%2\" из %3 знаков, нужно %4 знаков без пробелов")
                    .arg(name, t, QString::number(t.size()), QString::number(c.width));
            }
            if (c.width > 0 && t.size() > c.width) {
                return QStringLiteral("%1 - код \"%2\" длиннее %3 знаков")
                    .arg(name, t, QString::number(c.width));
            }
            return {};
        }
        case FileColumn::Logical:
        case FileColumn::Number:
            return {};
    }
    return {};
}

}  // namespace

std::optional<QString> findUpdateFile(const QString& folder, const QString& name) {
    const QString found = paths::findIgnoringCase(folder, name + QStringLiteral(".dbf"));
    if (found.isEmpty()) {
        return std::nullopt;
    }
    const QString path = QDir(folder).filePath(found);
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    return path;
}

FileRead readUpdateFile(const QString& path, const std::vector<FileColumn>& columns,
                        qint64 maxBytes) {
    FileRead out;
    const QString file = QFileInfo(path).fileName();
    dbf::Error e;
    dbf::Limits limits;
    limits.maxHeldBytes = maxBytes;
    limits.maxMemoBytes = std::min<qint64>(limits.maxMemoBytes, maxBytes);
    auto table = dbf::Table::open(path, &e, false, limits);
    if (!table) {
        out.refusal = QStringLiteral("%1: %2").arg(file, e.message);
        return out;
    }
    std::vector<int> index;
    for (const FileColumn& c : columns) {
        const int i = table->fieldIndex(QString::fromLatin1(c.name));
        if (i < 0) {
            out.refusal = QStringLiteral("%1: нет поля %2").arg(file, QLatin1String(c.name));
            return out;
        }
        if (!typeFits(c.kind, table->fields()[std::size_t(i)].type)) {
            out.refusal = QStringLiteral("%1: поле %2 не %3")
                              .arg(file, QLatin1String(c.name), kindName(c.kind));
            return out;
        }
        index.push_back(i);
    }
    qint64 held = 0;
    const bool read = table->forEach(
        [&](quint32 at, dbf::Record& record) {
            FileRow row;
            row.line = int(at) + 1;
            row.values.reserve(columns.size());
            for (std::size_t c = 0; c < columns.size(); ++c) {
                db::Value& v = record[std::size_t(index[c])];
                if (const QString why = misfit(columns[c], v); !why.isEmpty()) {
                    out.refusal = QStringLiteral("%1, строка %2: %3")
                                      .arg(file, QString::number(row.line), why);
                    return false;
                }
                row.values.push_back(std::move(v));
            }
            held += dbf::heldBytes(row.values);
            if (held > maxBytes) {
                out.refusal = QStringLiteral("%1, строка %2: файл слишком велик")
                                  .arg(file, QString::number(row.line));
                return false;
            }
            out.rows.push_back(std::move(row));
            return true;
        },
        &e, &index);
    if (!read && out.refusal.isEmpty()) {
        out.refusal = QStringLiteral("%1: %2").arg(file, e.message);
    }
    if (!out.refusal.isEmpty()) {
        out.rows.clear();
    }
    return out;
}

std::vector<int> yearsOf(const std::vector<FileRow>& rows) {
    std::vector<int> out;
    std::set<int> seen;
    for (const FileRow& r : rows) {
        if (seen.insert(r.year()).second) {
            out.push_back(r.year());
        }
    }
    return out;
}

}  // namespace vorn::admin::updates
