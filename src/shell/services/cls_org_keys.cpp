// oorg's keys of new rows, cursor names, counters, long texts, the exchange-file field writer
// and the numbered choice.

#include "platform/codepage/codepage.h"
#include "platform/ui/ui.h"
#include "shell/services/checked_names.h"
#include "shell/services/cls_org_services.h"
#include "shell/services/globals.h"
#include "shell/services/own_insert_key.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vorn::shell {
namespace {

constexpr int kPiece = 250;  // characters of one row of a long text
const QString kTextTable = QStringLiteral("SL_Text");
const QString kCr = QStringLiteral("\r");

}  // namespace

std::int64_t cls_OrgServices::iGetIdNew(const QString& table, const QString& keyColumn) {
    QString name = table.trimmed().toLower();
    if (name.endsWith(QLatin1String(".dbf"))) {
        name.chop(4);
    }
    db::Database* db = database();
    // Free tables given by their path are not in the database; no key can be read for them.
    if (name.isEmpty() || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')) ||
        !db) {
        return -1;
    }
    return ownInsertKey(*db, name, keyColumn).value_or(-1);
}

QString cls_OrgServices::GetCurName(const QString& prefix) {
    return prefix + QLatin1Char('_') + QString::number(m_ncountcursor++);
}

bool cls_OrgServices::lUseInMask(const QString& nameOrPattern) {
    db::Database* db = database();
    QString name = nameOrPattern.trimmed();
    if (!db || name.isEmpty()) {
        return false;
    }
    if (!name.contains(QLatin1Char('*'))) {
        if (!db->cursorExists(name)) {
            return false;
        }
        return db->dropCursor(name);
    }
    QString start = name.remove(QLatin1Char('*')).toLower();
    bool dropped = false;
    for (const QString& cursor : db->cursorNames()) {
        if (cursor.toLower().startsWith(start) && db->dropCursor(cursor)) {
            dropped = true;
        }
    }
    return dropped;
}

std::optional<std::int64_t> cls_OrgServices::FindCursor(const QString& cursor,
                                                        const QString& column,
                                                        const db::Value& value,
                                                        const db::Value& second) {
    db::Database* db = database();
    if (!db || cursor.trimmed().isEmpty() || column.trimmed().isEmpty() ||
        !db->cursorExists(cursor)) {
        return std::nullopt;
    }
    const QStringList columns = db->columnsOf(cursor);
    auto known = std::find_if(columns.begin(), columns.end(), [&](const QString& c) {
        return c.compare(column.trimmed(), Qt::CaseInsensitive) == 0;
    });
    if (known == columns.end()) {
        return std::nullopt;
    }
    const QString sql =
        QStringLiteral(
            "SELECT n FROM (SELECT %1 AS v, row_number() OVER (ORDER BY rowid) AS n "
            "FROM temp.%2) WHERE v = ? ORDER BY n LIMIT 1")
            .arg(db::Database::quoteName(*known), db::Database::quoteName(cursor));
    for (const db::Value* v : {&value, &second}) {
        if (v->isNull() || v->text().trimmed().isEmpty()) {
            continue;
        }
        if (auto n = db->scalar(sql, {*v})) {
            return n->integer();
        }
    }
    return std::nullopt;
}

double cls_OrgServices::iGetCount(std::optional<double> newValue, std::optional<double> step) {
    double before = m_icount;
    if (step) {
        m_icount += *step;
    } else if (newValue) {
        m_icount = *newValue;
    } else {
        m_icount += 1;
    }
    return before;
}

Money cls_OrgServices::nGetSumma(std::optional<Money> amount, std::optional<int> skip) {
    if (!amount) {
        m_nsumm = Money();
        m_ncount = 0;
        return m_nsumm;
    }
    if (skip.value_or(0) <= m_ncount) {
        m_nsumm += *amount;
    }
    ++m_ncount;
    return m_nsumm;
}

QString cls_OrgServices::Get_Text(std::optional<std::int64_t> key, const QString& byDefault) {
    db::Database* db = database();
    if (!db || !key || *key <= 0) {
        return byDefault;
    }
    auto rows = db->query(u"SELECT textfull FROM SL_Text WHERE id = ? OR id_root = ? ORDER BY num",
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

std::int64_t cls_OrgServices::Set_Text(const QString& text, std::optional<std::int64_t> key) {
    db::Database* db = database();
    if (!db) {
        return -1;
    }
    QStringList pieces;
    for (qsizetype at = 0; at < text.size(); at += kPiece) {
        pieces << text.mid(at, kPiece);
    }
    if (pieces.isEmpty()) {
        pieces << QString();
    }
    std::int64_t k = key.value_or(-1);
    // The pieces of one text are written together or not at all.
    db::Transaction t(*db);
    if (!t.isActive()) {
        return -1;
    }
    if (k > 0) {
        if (!db->update(kTextTable,
                        {{QStringLiteral("textfull"), pieces[0]}, {QStringLiteral("num"), 0}},
                        u"id = ? AND id_root = 0", {k})) {
            return -1;
        }
        if (db->changes() == 0) {
            if (!db->exec(u"DELETE FROM SL_Text WHERE id_root = ?", {k})) {
                return -1;
            }
            k = -1;
        }
    }
    if (k <= 0) {
        if (!db->insert(kTextTable, {{QStringLiteral("id_root"), 0},
                                     {QStringLiteral("num"), 0},
                                     {QStringLiteral("textfull"), pieces[0]}})) {
            return -1;
        }
        k = ownInsertKey(*db, kTextTable, u"id").value_or(-1);
        if (k <= 0) {
            return -1;
        }
    }
    for (qsizetype n = 1; n < pieces.size(); ++n) {
        if (!db->upsert(kTextTable, {{QStringLiteral("id_root"), k}, {QStringLiteral("num"), n}},
                        {{QStringLiteral("textfull"), pieces[n]}})) {
            return -1;
        }
    }
    if (!db->exec(u"DELETE FROM SL_Text WHERE id_root = ? AND num >= ?", {k, pieces.size()})) {
        return -1;
    }
    return t.commit() ? k : -1;
}

std::int64_t cls_OrgServices::Copy_Text(std::optional<std::int64_t> key) {
    db::Database* db = database();
    if (!db || !key || *key <= 0) {
        return -1;
    }
    auto rows = db->query(
        u"SELECT id_root, num, textfull FROM SL_Text WHERE id = ? OR id_root = ? ORDER BY num",
        {*key, *key});
    if (!rows || rows->empty()) {
        return -1;
    }
    db::Transaction t(*db);
    if (!t.isActive()) {
        return -1;
    }
    std::int64_t copy = -1;
    for (auto r : *rows) {
        bool head = r["id_root"].integer() == 0;
        if (head == (copy > 0)) {
            continue;  // a second head row, or a piece before the head: not part of the text
        }
        if (!db->insert(kTextTable, {{QStringLiteral("id_root"), head ? 0 : copy},
                                     {QStringLiteral("num"), head ? 0 : r["num"].integer()},
                                     {QStringLiteral("textfull"), r["textfull"]}})) {
            return -1;
        }
        if (head) {
            copy = ownInsertKey(*db, kTextTable, u"id").value_or(-1);
            if (copy <= 0) {
                return -1;
            }
        }
    }
    return copy > 0 && t.commit() ? copy : -1;
}

QString cls_OrgServices::Inner_File_Data(QIODevice& file, const db::Value& value,
                                         const QString& type, std::optional<QString> sign,
                                         std::optional<double> bound, const QString& prefix) {
    const QString kind = type.toUpper();
    const bool required = prefix.startsWith(QLatin1Char('!'));
    auto error = [&](const QString& what) {
        ui::messageBox(QStringLiteral("Inner_File_Data: ОШИБКА - ") + what + kCr +
                           QStringLiteral("_cPrim=") + prefix,
                       ui::kOk, kMainCaption);
        return QString();
    };
    QString text;
    if (kind == QLatin1String("STRING") || kind == QLatin1String("S")) {
        text = value.text();
        static const QRegularExpression breaks(QStringLiteral("[\\r\\n|]"));
        static const QRegularExpression blanks(QStringLiteral(" {2,}"));
        text.replace(breaks, QStringLiteral(" "));
        text.replace(blanks, QStringLiteral(" "));
        text = text.trimmed();
        text.replace(QChar(0x2116), QLatin1Char('N'));
    } else if (kind == QLatin1String("DATE") || kind == QLatin1String("D")) {
        QDate d = value.date();
        text = d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        sign = QStringLiteral("=");
        bound = 10;
    } else if (kind == QLatin1String("TIME") || kind == QLatin1String("T")) {
        QDateTime t = value.dateTime();
        text = t.isValid() ? t.time().toString(QStringLiteral("HH.mm.ss")) : QString();
        sign = QStringLiteral("=");
        bound = 8;
    } else if (kind == QLatin1String("NUMBER1") || kind == QLatin1String("N1")) {
        text = QString::number(value.money().units());
        sign = QStringLiteral("<=");
        bound = 15;
    } else if (kind == QLatin1String("NUMBER2") || kind == QLatin1String("N2")) {
        text = value.money().toString();
        sign = QStringLiteral("<=");
        bound = 16;
    } else if (kind == QLatin1String("NUMBER") || kind == QLatin1String("N")) {
        text = QString::number(std::int64_t(roundHalfAway(value.real(), 0)));
        sign = QStringLiteral("<=");
        bound = 7;
    } else {
        return error(QStringLiteral("неизвестный тип"));
    }

    bool mayCut = true;
    QString op;
    double limit = 0;
    if (!sign || !bound) {
        mayCut = false;
    } else {
        limit = *bound;
        for (QChar c : sign->toLower()) {
            if (QStringLiteral("<>=!").contains(c)) {
                op += c;
            } else {
                mayCut = false;
            }
        }
    }
    const qsizetype length = text.size();
    const QString b = QString::number(limit, 'g', 15);
    const bool one = limit == 1;
    const QString indent = QStringLiteral("          | ");
    const QString valueLine =
        indent + QStringLiteral("Значение = '") + text + QStringLiteral("'") + kCr;
    const QString head = prefix + (prefix.isEmpty() ? QString() : kCr);
    auto sizeNote = [&](const QString& words, const char* single, const char* plural) {
        return head + valueLine + indent + words + b + QLatin1Char(' ') +
               QString::fromUtf8(one ? single : plural) + kCr;
    };
    QString note;
    if (op.isEmpty()) {
    } else if (op == QLatin1String("=") || op == QLatin1String("==")) {
        if (length != limit) {
            note = sizeNote(QStringLiteral("Его размер не равен "), "символу", "символам");
        }
    } else if (op == QLatin1String("<") || op == QLatin1String("<=")) {
        if (required && text.isEmpty()) {
            note = head + indent + QStringLiteral("Не содержит значения") + kCr;
            mayCut = false;
        } else if (op == QLatin1String("<") && length >= limit) {
            note = sizeNote(QStringLiteral("Его размер больше или равен "), "символа", "символов");
        } else if (op == QLatin1String("<=") && length > limit) {
            // Here the prefix is always followed by its line break.
            note = prefix + kCr + valueLine + indent + QStringLiteral("Его размер больше ") + b +
                   QLatin1Char(' ') + QString::fromUtf8(one ? "символа" : "символов") + kCr;
        }
    } else if (op == QLatin1String(">")) {
        mayCut = false;
        if (length <= limit) {
            note = sizeNote(QStringLiteral("Его размер меньше или равен "), "символа", "символов");
        }
    } else if (op == QLatin1String(">=")) {
        mayCut = false;
        if (length < limit) {
            note = sizeNote(QStringLiteral("Его размер меньше "), "символа", "символов");
        }
    } else if (op == QLatin1String("<>") || op == QLatin1String("!=")) {
        mayCut = false;
        if (length == limit) {
            note = sizeNote(QStringLiteral("Его размер равен "), "символу", "символам");
        }
    } else {
        return error(QStringLiteral("знак сравнения"));
    }
    if (mayCut && limit > 0 && length > limit) {
        text = text.left(qsizetype(limit));
        note += QStringLiteral(">>        | Изменено = '") + text + QStringLiteral("'") + kCr;
    }
    file.write(codepage::toCp1251Replacing(text + QLatin1Char('|')));
    return note;
}

QString cls_OrgServices::GetListSelect(const QString& listName, const QStringList& items) {
    const QString name = listName.isEmpty() ? QStringLiteral("GetListSelect - нет типа") : listName;
    QList<QStringList> rows;
    for (qsizetype i = 0; i < items.size(); ++i) {
        rows.append({QString::number(i + 1), items[i]});
    }
    const QString current = orgParameter(name, QStringLiteral("1"), vars_.m_kodorg);
    std::optional<QString> chosen = chooser_ ? chooser_(rows, current) : std::nullopt;
    if (!chosen) {
        return QStringLiteral("-");
    }
    setOrgParameter(name, *chosen, vars_.m_kodorg);
    return *chosen;
}

}  // namespace vorn::shell
