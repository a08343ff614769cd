/*
 * Describes twelve small code books in one table of settings and turns a picker's choice into a
 * condition on a host's column. koranKind hands out an entry, KoranKind::book converts it for the
 * code box, and KoranBook reads the book's table through it. The picker shows what list returns,
 * and the chosen row number and code come back to condition. Marks live in the fl_sel column of
 * the book's table, so the set rows depend on what is stored there. Table and column names are
 * quoted into the SQL, while codes and keys are bound as values.
 */
#include "ui/controls/koran_kinds.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace vorn::controls {

namespace {

// The values fill KoranKind by position, so this order must follow the order of its fields.
// Swapping neighbours of the same type, such as the two flags, would still compile.
KoranKind kind(int n, const char* label, const char* table, const char* code, const char* name,
               const char* def, const char* key, const char* order, bool takesCondition,
               bool readOnly, int length, const char* caption) {
    return {n,
            QString::fromUtf8(label),
            QString::fromUtf8(table),
            QString::fromUtf8(code),
            QString::fromUtf8(name),
            QString::fromUtf8(def),
            QString::fromUtf8(key),
            QString::fromUtf8(order),
            takesCondition,
            readOnly,
            length,
            QString::fromUtf8(caption)};
}

// Kind n must stand at index n - 1, because koranKind finds it by position. The array is static,
// so the pointers given out and the reference a KoranBook keeps stay valid. Kinds 5 and 11 share a
// table, as do 6 and 7; only the host's condition can separate their records.
const std::array<KoranKind, 12>& kinds() {
    static const std::array<KoranKind, 12> all = {
        kind(1, "Кор.Ан.1:", "table_spr_koran", "kod", "im", "fl_def", "", "kod", false, false, 30,
             " Дополнительная аналитика для кореспонденции счетов v1"),
        kind(2, "Кор.Ан.2:", "table_spr_koran2", "kod", "im", "fl_def", "", "kod", false, false, 30,
             " Дополнительная аналитика для кореспонденции счетов v2"),
        kind(3, "Кор.Ан.3:", "table_spr_koran3", "kod", "im", "fl_def", "", "kod", false, false, 30,
             " Дополнительная аналитика для кореспонденции счетов v3"),
        kind(4, "Группа 1:", "table_mater_group", "kod", "im", "fl_def", "", "kod", false, false,
             30, " Группы материалов и ОС (1)"),
        kind(5, "Гр.Об.:", "table_enumerate", "kod", "im", "fl_def", "c_tab", "kod", true, true,
             100, " Группы Обязательств по Договорам"),
        kind(6, "Вид.Об.:", "table_enumerate2", "kod", "im", "fl_def", "id", "id", true, true, 100,
             " Виды Обязательств по Договорам"),
        kind(7, "Счет:", "table_enumerate2", "kod", "im", "fl_def", "id", "id", true, true, 100,
             " Счет, как группа для ОС/Материалов"),
        kind(8, "Группа 2:", "table_mater_group2", "kod", "im", "fl_def", "", "kod", false, false,
             30, " Группы материалов и ОС (2)"),
        kind(9, "Группа 3:", "table_mater_group3", "kod", "im", "fl_def", "", "kod", false, false,
             30, " Группы материалов и ОС (3)"),
        kind(10, "Код:", "table_spr_uslugi", "kod", "im", "", "c_tab", "kod", true, true, 6,
             " Услуги по Фактурам"),
        kind(11, "Тип Ср.:", "table_enumerate", "kod", "im", "fl_def", "c_tab", "kod", true, true,
             100, " Типы Средств"),
        kind(12, "Группы:", "RP_Grup", "Name", "Opis", "", "ID", "Name", true, true, 100,
             " Группы"),
    };
    return all;
}

QString q(const QString& name) {
    return db::Database::quoteName(name);
}

}  // namespace

QString hostColumn(const QString& column) {
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!name.match(column).hasMatch()) {
        return column;
    }
    // Each name is quoted separately, since "o.koran" quoted as a whole would mean one column with
    // a dot in its name.
    QStringList parts = column.split(QLatin1Char('.'));
    for (QString& part : parts) {
        part = q(part);
    }
    return parts.join(QLatin1Char('.'));
}

const KoranKind* koranKind(int n) {
    return n >= 1 && n <= 12 ? &kinds()[std::size_t(n - 1)] : nullptr;
}

CodeBook KoranKind::book(const BookCondition& where) const {
    CodeBook b;
    b.save_field1 = codeField;
    b.save_field2 = nameField;
    b.save_field3 = defaultField;
    b.save_field_c_tab = keyField;
    b.save_table = table;
    // The same rule as in the KoranBook constructor, so the code box and the list see the same
    // records.
    if (takesCondition) {
        b.save_where = where;
    }
    b.save_order = order;
    b.save_nomodify = readOnly;
    b.save_lenghtkod = QString::number(codeLength);
    b.save_caption = caption;
    b.save_ret_urn = false;
    b.save_year = false;
    return b;
}

// kind is kept by reference and must outlive this object. Dropping an unwanted condition here
// spares the other methods from asking takesCondition again.
KoranBook::KoranBook(db::Database& db, const KoranKind& kind, BookCondition where)
    : db_(db), kind_(kind), where_(kind.takesCondition ? std::move(where) : BookCondition{}) {}

std::vector<KoranBook::Row> KoranBook::list(int* starting) const {
    std::vector<Row> rows = {
        {QStringLiteral("*"), QStringLiteral("Все варианты")},
        {QStringLiteral("*Выбранные"), QStringLiteral("Выбранные коды")},
        {QStringLiteral("*Исключая"), QStringLiteral("Исключая выбранные коды")}};
    int start = 0;
    // A kind without a default column selects the constant 0 instead, so r[2] exists for every
    // kind and never marks a default.
    QString sql =
        QStringLiteral("SELECT %1, %2, %3 FROM %4")
            .arg(q(kind_.codeField), q(kind_.nameField),
                 kind_.defaultField.isEmpty() ? QStringLiteral("0") : q(kind_.defaultField),
                 q(kind_.table));
    if (!where_.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + where_.sql;
    }
    sql += QStringLiteral(" ORDER BY ") + q(kind_.order);
    // If the query fails, the list still has its set rows and starts at row 0.
    if (auto records = db_.query(sql, where_.args)) {
        for (auto r : *records) {
            rows.push_back({r[0].text().trimmed(), r[1].text().trimmed()});
            if (r[2].logical()) {
                // The first record is row 3, after the set rows. With defaults on the first and
                // third records, start becomes 3 and then 5.
                start = int(rows.size()) - 1;  // the last default in the order wins
            }
        }
    }
    if (starting) {
        *starting = start;
    }
    return rows;
}

std::int64_t KoranBook::get_c_tab(const QString& code) const {
    if (kind_.keyField.isEmpty()) {
        return 0;
    }
    BookCondition c{QStringLiteral("%1 = ?").arg(q(kind_.codeField)), {code}};
    c.append(where_);
    auto v = db_.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid LIMIT 1")
                            .arg(q(kind_.keyField), q(kind_.table), c.sql),
                        c.args);
    // A key stored as null gives 0, the same as a missing code or a failed query.
    return v && !v->isNull() ? v->integer() : 0;
}

// Only builds the statement: condition embeds it as a subquery, markedValues runs it at once.
// byKey requires a kind that has a keyField.
BookCondition KoranBook::marked(bool byKey) const {
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE fl_sel = 1")
                      .arg(q(byKey ? kind_.keyField : kind_.codeField), q(kind_.table));
    // Without the brackets an OR in the host's condition would let unmarked records in.
    if (!where_.isEmpty()) {
        sql += QStringLiteral(" AND (") + where_.sql + QLatin1Char(')');
    }
    return {sql, where_.args};
}

std::optional<db::Args> KoranBook::markedValues(bool byKey) const {
    const BookCondition set = marked(byKey);
    const auto rows = db_.query(set.sql, set.args);
    if (!rows) {
        return std::nullopt;
    }
    db::Args out;
    for (const db::Row& r : *rows) {
        out.push_back(r[0]);
    }
    return out;
}

// For kind 1, row 2 and column "o.koran" this gives, leaving out the quotes, o.koran NOT IN
// (SELECT kod FROM table_spr_koran WHERE fl_sel = 1). The marks are read when the host runs its
// statement, not now. With nothing marked, row 1 matches no record and row 2 matches all.
BookCondition KoranBook::condition(const QString& column, int row, const QString& code,
                                   bool byKey) const {
    const QString field = hostColumn(column);
    if (row == int(KoranRow::All)) {
        return {};
    }
    if (row == int(KoranRow::Selected) || row == int(KoranRow::AllButSelected)) {
        const BookCondition set = marked(byKey);
        const char* op = row == int(KoranRow::Selected) ? "IN" : "NOT IN";
        return {QStringLiteral("%1 %2 (%3)").arg(field, QLatin1String(op), set.sql), set.args};
    }
    // A code row with a blank code restricts nothing, like the row for all codes.
    if (code.trimmed().isEmpty()) {
        return {};
    }
    if (byKey) {
        // The key is looked up now and bound as a number, so a later change in the book does not
        // reach a condition already built.
        return {QStringLiteral("%1 = ?").arg(field), {qint64(get_c_tab(code.trimmed()))}};
    }
    return {QStringLiteral("%1 = ?").arg(field), {code.trimmed()}};
}

}  // namespace vorn::controls
