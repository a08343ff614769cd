#include "platform/db/catalog.h"

#include "platform/db/database.h"

namespace vorn::db {

Value Column::emptyValue() const {
    if (!defaultValue.isNull()) {
        return defaultValue;
    }
    switch (type) {
        case ColumnType::Int:
        case ColumnType::AutoInt:
        case ColumnType::Logical:
            return Value(0);
        case ColumnType::Num:
            return Value(0.0);
        default:
            return Value(QString());
    }
}

Value Column::normalize(const Value& v) const {
    if (v.isNull()) {
        return nullable || type == ColumnType::AutoInt ? Value() : emptyValue();
    }
    switch (type) {
        case ColumnType::Char: {
            if (v.isText()) {
                const auto& t = std::get<QString>(v.storage());
                if ((width <= 0 || t.size() <= width) && !t.endsWith(QLatin1Char(' '))) {
                    return v;  // already as it will be stored; no copy
                }
            }
            QString s = v.text();
            if (width > 0 && s.size() > width) {
                s.truncate(width);
            }
            qsizetype end = s.size();
            while (end > 0 && s.at(end - 1) == QLatin1Char(' ')) {
                --end;
            }
            s.truncate(end);
            return Value(s);
        }
        case ColumnType::Int:
        case ColumnType::AutoInt:
            return Value(v.integer());
        case ColumnType::Logical:
            return Value(v.integer() != 0 ? 1 : 0);
        case ColumnType::Num:
            if (v.isInteger()) {
                return v;
            }
            return Value(roundHalfAway(v.real(), decimals));
        case ColumnType::Date: {
            QString s = v.text();
            return Value(s.left(10));
        }
        case ColumnType::DateTime:
        case ColumnType::Memo:
            return Value(v.text());
    }
    return v;
}

QString Column::sqlType() const {
    switch (type) {
        case ColumnType::AutoInt:
        case ColumnType::Int:
        case ColumnType::Logical:
            return QStringLiteral("INTEGER");
        case ColumnType::Num:
            // The decimals are part of the declared type so that the database itself tells
            // an upgrade what layout a column has; the affinity stays REAL.
            return QStringLiteral("DOUBLE(15,%1)").arg(decimals);
        case ColumnType::Char:
            // The width is declared for the same reason as the decimals.
            return width > 0 ? QStringLiteral("VARCHAR(%1)").arg(width) : QStringLiteral("TEXT");
        case ColumnType::Memo:
        case ColumnType::Date:
        case ColumnType::DateTime:
            break;
    }
    return QStringLiteral("TEXT");
}

QString Column::sqlDefinition() const {
    QString sql = QLatin1Char('"') + name + QLatin1String("\" ") + sqlType();
    auto literal = [](const Value& v) {
        if (v.isText()) {
            QString s = v.text();
            s.replace(QLatin1Char('\''), QLatin1String("''"));
            return QLatin1Char('\'') + s + QLatin1Char('\'');
        }
        return v.text();
    };
    if (type == ColumnType::AutoInt) {
        return sql + QLatin1String(" PRIMARY KEY AUTOINCREMENT");
    }
    if (type == ColumnType::Char || type == ColumnType::Memo) {
        // Text orders and compares as code page 1251 does, trailing blanks ignored.
        sql += QLatin1String(" COLLATE CP1251");
    }
    if (!nullable) {
        sql += QLatin1String(" NOT NULL DEFAULT ") + literal(emptyValue());
    } else if (!defaultValue.isNull()) {
        sql += QLatin1String(" DEFAULT ") + literal(defaultValue);
    }
    return sql;
}

namespace col {
namespace {
Column make(const QString& name, ColumnType type, int width = 0, int decimals = 0) {
    Column c;
    c.name = name;
    c.type = type;
    c.width = width;
    c.decimals = decimals;
    return c;
}
}  // namespace
Column C(const QString& name, int width) {
    return make(name, ColumnType::Char, width);
}
Column I(const QString& name) {
    return make(name, ColumnType::Int);
}
Column Auto(const QString& name) {
    return make(name, ColumnType::AutoInt);
}
Column B(const QString& name, int decimals) {
    return make(name, ColumnType::Num, 0, decimals);
}
Column D(const QString& name) {
    return make(name, ColumnType::Date);
}
Column T(const QString& name) {
    return make(name, ColumnType::DateTime);
}
Column L(const QString& name) {
    return make(name, ColumnType::Logical);
}
Column M(const QString& name) {
    return make(name, ColumnType::Memo);
}
}  // namespace col

const Column* TableDef::column(QStringView n) const {
    for (const auto& c : columns) {
        if (c.name.compare(n, Qt::CaseInsensitive) == 0) {
            return &c;
        }
    }
    return nullptr;
}

QString TableDef::createSql(bool temporary) const {
    QStringList defs;
    for (const auto& c : columns) {
        defs << c.sqlDefinition();
    }
    return QStringLiteral("CREATE %1TABLE IF NOT EXISTS \"%2\" (%3)")
        .arg(temporary ? QStringLiteral("TEMP ") : QString(), name, defs.join(QLatin1String(", ")));
}

QStringList TableDef::indexSql() const {
    QStringList out;
    for (const auto& ix : indexes) {
        QStringList cols;
        for (const auto& c : ix.columns) {
            cols << QLatin1Char('"') + c + QLatin1Char('"');
        }
        out << QStringLiteral("CREATE %1INDEX IF NOT EXISTS \"%2\" ON \"%3\" (%4)")
                   .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), ix.name, name,
                        cols.join(QLatin1String(", ")));
    }
    return out;
}

void Catalog::add(TableDef def) {
    QString key = def.name.toLower();
    tables_.insert_or_assign(key, std::move(def));
}

const TableDef* Catalog::find(QStringView table) const {
    auto it = tables_.find(table.toString().toLower());
    return it == tables_.end() ? nullptr : &it->second;
}

std::vector<const TableDef*> Catalog::tables() const {
    std::vector<const TableDef*> out;
    for (const auto& [k, t] : tables_) {
        out.push_back(&t);
    }
    return out;
}

bool Catalog::createMissing(Database& db) const {
    for (const auto& [k, t] : tables_) {
        if (!db.exec(t.createSql())) {
            return false;
        }
        for (const auto& sql : t.indexSql()) {
            if (!db.exec(sql)) {
                return false;
            }
        }
    }
    for (const auto& [k, t] : tables_) {
        bool made = false;
        for (const auto& trigger : t.triggers) {
            const auto held =
                db.scalar(u"SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name = ?",
                          {trigger.name});
            if (!held) {
                return false;
            }
            if (held->integer() == 0) {
                if (!db.exec(trigger.sql)) {
                    return false;
                }
                made = true;
            }
        }
        for (const QString& statement : made ? t.refresh : QStringList()) {
            if (!db.exec(statement)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace vorn::db
