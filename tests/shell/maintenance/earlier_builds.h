#pragma once

// Databases as the earlier builds of the program made them: the catalog of today without what
// each build lacked (golden/shell/maintenance/earlier_builds.txt).

#include "platform/db/database.h"
#include "shell/schema/schema.h"
#include "support/testsupport.h"

#include <QFile>
#include <QStringList>

#include <set>
#include <vector>

namespace vorn::test {

struct EarlierBuild {
    QString when;
    std::set<QString> tables;   // lower case
    std::set<QString> columns;  // "table.column", lower case
    std::set<QString> indexes;  // "table.index", lower case
};

inline std::vector<EarlierBuild> earlierBuilds() {
    std::vector<EarlierBuild> out;
    QFile file(QStringLiteral(GOLDEN_DIR "/shell/maintenance/earlier_builds.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return out;
    }
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QString what = line.section(QLatin1Char(' '), 0, 0);
        const QString name = line.section(QLatin1Char(' '), 1).toLower();
        if (what == u"build") {
            out.push_back({name, {}, {}, {}});
        } else if (!out.empty() && what == u"table") {
            out.back().tables.insert(name);
        } else if (!out.empty() && what == u"column") {
            out.back().columns.insert(name);
        } else if (!out.empty() && what == u"index") {
            out.back().indexes.insert(name);
        }
    }
    return out;
}

// Makes every table that the build had, with its columns and indexes; false when one fails.
inline bool makeEarlierBuild(db::Database& db, const EarlierBuild& build) {
    for (const auto* t : shell::schema::catalog().tables()) {
        const QString table = t->name.toLower();
        if (build.tables.count(table)) {
            continue;
        }
        db::TableDef old{t->name, {}, {}};
        for (const auto& c : t->columns) {
            if (!build.columns.count(table + u'.' + c.name.toLower())) {
                old.columns.push_back(c);
            }
        }
        for (const auto& ix : t->indexes) {
            bool had = !build.indexes.count(table + u'.' + ix.name.toLower());
            for (const auto& c : ix.columns) {
                had = had && old.column(c);
            }
            if (had) {
                old.indexes.push_back(ix);
            }
        }
        if (!db.exec(old.createSql())) {
            return false;
        }
        for (const auto& sql : old.indexSql()) {
            if (!db.exec(sql)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace vorn::test
