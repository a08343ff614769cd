/*
 * Finds free item numbers and largest keys by query, lays codes into masks and turns codes or
 * numbers into other text. The methods do not call one another and store nothing between calls:
 * the non-static ones draw on the database, the current organisation and year in `vars_` and the
 * masks of `parameters_`, while the static ones work on their arguments alone. An unfit argument,
 * such as an unknown table or a group number outside the list, is answered with nothing or an
 * empty string.
 */
#include "shell/services/code_helpers.h"

#include "platform/ui/ui.h"
#include "shell/services/checked_names.h"
#include "shell/services/public_vars.h"

#include <array>

namespace vorn::shell {

std::optional<int> CodeHelpers::NewKodAnalb(const db::Transaction& transaction,
                                            const QString& kind) {
    if (!transaction.isActive()) {
        return std::nullopt;
    }
    const db::Args kindArgs{kind, vars_.m_kodorg};
    // Item codes are text, so the first four characters are cast to a number: a code 0012.5 counts
    // as 12 here.
    auto largest = db_.scalar(
        u"SELECT max(CAST(substr(a.kodan, 1, 4) AS INTEGER)) FROM analb a "
        u"JOIN spanalb s ON s.c_tab = a.c_an WHERE s.kod = ? AND s.c_org = ?",
        kindArgs);
    // The maximum over no rows is NULL, so the first item of a kind gets 1. With 0012 as the
    // largest, the search starts at 13, which is looked up below as 0013.
    int n = largest && !largest->isNull() ? int(largest->integer()) + 1 : 1;
    for (int i = 0; i < 151; ++i) {
        auto taken = db_.scalar(
            u"SELECT count(*) FROM analb a JOIN spanalb s ON s.c_tab = a.c_an "
            u"WHERE s.kod = ? AND s.c_org = ? AND a.kodan = ?",
            {kind, vars_.m_kodorg, QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'))});
        if (!taken || taken->integer() == 0) {
            break;
        }
        ++n;
    }
    return n;
}

QString CodeHelpers::ModifyKodOnMask(const QString& code, std::optional<int> kind,
                                     const QString& mask, std::optional<int> year) {
    int y = year.value_or(vars_.m_year);
    QString m = kind && *kind >= 1 && *kind <= 6 ? parameters_.fieldMask(*kind, y) : mask;
    if (m.isEmpty()) {
        return code;
    }
    QString rest = code;
    QString result;
    // Literal mask characters are copied without using up the code, and what is left of the code
    // after the mask ends is appended: 12345 in XX.XX gives 12.345. The loop ends with the code,
    // so 12 in the same mask stays 12, without a trailing point.
    for (int step = 0; step < 101 && !rest.trimmed().isEmpty(); ++step) {
        if (m.isEmpty()) {
            result += rest;
            break;
        }
        QChar c = m.front();
        m.remove(0, 1);
        if (c == QLatin1Char('X')) {
            result += rest.front();
            rest.remove(0, 1);
        } else {
            result += c;
        }
    }
    return result;
}

QString CodeHelpers::ReplaceSymbols(QString text, const QString& from, const QString& to) {
    // Each pass works on the result of the one before, so the order of `from` matters: from "ab"
    // to "bc" turns "a" into "c". A character without a partner in `to` is removed.
    for (qsizetype i = 0; i < from.size() && i < 101; ++i) {
        if (i < to.size()) {
            text.replace(from[i], to[i]);
        } else {
            text.remove(from[i]);
        }
    }
    return text;
}

QString CodeHelpers::GetDohKosgu(const QString& code, const QString& vidb) {
    QString kind = vidb.isEmpty() ? QStringLiteral("1") : vidb;
    if (code.isEmpty()) {
        return {};
    }
    // Blanks go first because the position counts characters 18 to 20 of the unspaced code; a
    // shorter code gives a shorter or empty result.
    QString kosgu = QString(code).remove(QLatin1Char(' ')).mid(17, 3);
    if (kind == QLatin1String("2") || kind == QLatin1String("4")) {
        if (kosgu == QLatin1String("120")) {
            return QStringLiteral("121");
        }
        if (kosgu == QLatin1String("130")) {
            return QStringLiteral("131");
        }
    } else if (kind == QLatin1String("5") && kosgu == QLatin1String("180")) {
        return QStringLiteral("152");
    } else if (kind == QLatin1String("6") && kosgu == QLatin1String("180")) {
        return QStringLiteral("162");
    }
    return kosgu;
}

std::optional<std::int64_t> CodeHelpers::GetMaxId(const QString& table, const QString& column) {
    auto t = checkedTable(db_, table);
    auto c = t ? checkedColumn(db_, table, column) : std::nullopt;
    if (!c) {
        return std::nullopt;
    }
    // Table and column names cannot be bound as query arguments, so the checked names are put into
    // the text. The same checks must come before the catalog pointer is used below.
    auto v = db_.scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(*c, *t));
    std::int64_t largest = v ? v->integer() : 0;
    // A key that the database assigns is never given twice: the largest ever given, deleted
    // rows included, is the table's sequence.
    const db::Column* def = catalogTable(db_, table)->column(column);
    if (def->type == db::ColumnType::AutoInt) {
        auto seq =
            db_.scalar(u"SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE", {table});
        // SQLite has no sequence row for a table before its first insert; the maximum found above
        // then stands.
        if (seq) {
            largest = std::max(largest, seq->integer());
        }
    }
    return largest;
}

QString CodeHelpers::GetStrGroupAmort(std::optional<int> group) {
    static const char* const kTexts[] = {
        "Первая группа", "Вторая группа",  "Третья группа",  "Четвертая группа", "Пятая группа",
        "Шестая группа", "Седьмая группа", "Восьмая группа", "Девятая группа",   "Десятая группа"};
    if (!group || *group < 1 || *group > 10) {
        return {};
    }
    return QString::fromUtf8(kTexts[*group - 1]);
}

QString CodeHelpers::GetStrMetodAmort(std::optional<int> method) {
    static const char* const kTexts[] = {"Линейный", "100% при вводе в экспл.", "не начислять"};
    if (!method || *method < 1 || *method > 3) {
        return {};
    }
    return QString::fromUtf8(kTexts[*method - 1]);
}

}  // namespace vorn::shell
