#include "admin/corrections/asset_split.h"

#include "admin/bulk_change.h"
#include "admin/corrections/corrections_run.h"
#include "platform/db/catalog.h"
#include "platform/db/database.h"
#include "platform/dbf/dbf.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFile>


namespace vorn::admin::corrections {

const QString kSplitDone = QStringLiteral("Разделение прошло успешно !!!");

namespace {

using dbf::Field;

std::vector<Field> fieldsOf(int table) {
    const std::vector<Field> tail = {Field::C("kodmat", 12), Field::C("imma", 70),
                                     Field::B("kolm", 3),    Field::B("summ", 2),
                                     Field::C("org", 50),    Field::C("kodxr", 5),
                                     Field::C("kodmol", 3)};
    std::vector<Field> fields = {Field::C("n_table", 10)};
    if (table == 1) {
        fields.insert(fields.end(), {Field::C("numdok", 10), Field::D("datdok"),
                                     Field::C("vidb", 1), Field::C("schd", 12),
                                     Field::C("schk", 12)});
    } else {
        fields.push_back(Field::C("vidb", 1));
    }
    fields.insert(fields.end(), tail.begin(), tail.end());
    return fields;
}

db::TableDef layoutOf(const QString& name, int table) {
    db::TableDef def;
    def.name = name;
    for (const Field& f : fieldsOf(table)) {
        switch (f.type) {
        case 'D':
            def.columns.push_back(db::col::D(f.name));
            break;
        case 'B':
            def.columns.push_back(db::col::B(f.name, f.decimals));
            break;
        default:
            def.columns.push_back(db::col::C(f.name, f.length));
        }
    }
    return def;
}

}  // namespace

const std::vector<CheckTable>& splitCheckTables() {
    static const std::vector<CheckTable> tables = [] {
        std::vector<CheckTable> t;
        for (int i = 0; i < 3; ++i) {
            CheckTable c;
            c.file = QStringLiteral("tmp_kodmat_check%1.dbf").arg(i + 1);
            for (const Field& f : fieldsOf(i)) {
                c.fields << f.name;
            }
            t.push_back(c);
        }
        return t;
    }();
    return tables;
}

AssetSplit::AssetSplit(shell::Session& session, QString tmpFolder, ShowResult show)
    : session_(session), folder_(std::move(tmpFolder)), show_(std::move(show)) {}

bool AssetSplit::run() {
    listed_.assign(3, {});
    db::Database& db = session_.database();
    // What an earlier run may have left.
    for (const CheckTable& t : splitCheckTables()) {
        QFile::remove(QDir(folder_).filePath(t.file));
    }
    std::vector<QString> cursors;
    for (int i = 0; i < 3; ++i) {
        cursors.push_back(db.nextCursorName(QStringLiteral("kodmat_check%1_").arg(i + 1)));
        if (!db.createCursor(cursors.back(), layoutOf(cursors.back(), i))) {
            return false;
        }
    }
    const bool kept = runGuarded(
        session_, [&](BulkChange&) { return split(cursors) ? Work::Done : Work::Failed; }, {});
    if (kept) {
        writeAndShow(cursors);
    }
    for (const QString& c : cursors) {
        db.dropCursor(c);
    }
    for (const CheckTable& t : splitCheckTables()) {
        QFile::remove(QDir(folder_).filePath(t.file));
    }
    if (kept) {
        session_.ui().messageBox(kSplitDone, ui::kIconInformation, QStringLiteral(" Информация"));
    }
    return kept;
}

bool AssetSplit::split(const std::vector<QString>& cursors) {
    db::Database& db = session_.database();
    auto items = db.query(u"SELECT c_tab, kod FROM materspr WHERE coalesce(c_org, 0) = 0 AND "
                          u"substr(sch, 1, 3) IN ('101', '103') ORDER BY sch, c_tab");
    if (!items) {
        return false;
    }
    // The users of an item in a table: the distinct organisations other than the candidate.
    const auto users = [&db](const QString& sql, const db::Args& args,
                             std::vector<std::int64_t>& out) {
        auto rows = db.query(sql, args);
        if (!rows) {
            return false;
        }
        out.clear();
        for (const auto& r : rows->data) {
            out.push_back(r[0].integer());
        }
        return true;
    };
    const QString tailColumns = QStringLiteral("kodmat, imma, kolm, summ, org, kodxr, kodmol");
    for (const auto& item : items->data) {
        const std::int64_t key = item[0].integer();
        const QString kod = item[1].text();
        std::int64_t candidate = 0;
        bool conflict = false;
        std::vector<std::int64_t> found;
        if (!users(QStringLiteral("SELECT DISTINCT coalesce(c_org, 0) FROM ostatmat WHERE kodmat "
                                  "= ?"),
                   {kod}, found)) {
            return false;
        }
        if (found.size() == 1) {
            candidate = found.front();
        } else if (found.size() > 1) {
            conflict = true;
            if (!db.exec(QStringLiteral("INSERT INTO %1 (n_table, vidb, %2) SELECT 'остатки', "
                                        "b.vidb, b.kodmat, m.imma, b.kolm, b.summ, k.organ, "
                                        "b.kodxr, b.kodmol FROM ostatmat b JOIN konfigb k ON "
                                        "k.c_tab = b.c_org JOIN materspr m ON m.c_tab = ? WHERE "
                                        "b.kodmat = ? ORDER BY b.c_tab")
                             .arg(cursors[0], tailColumns),
                         {key, kod})) {
                return false;
            }
        }
        // The operations, then the off-balance rows: another user than the candidate is a
        // conflict, one while there is none the candidate.
        struct Source {
            QString users;
            QString rows;
        };
        const Source sources[] = {
            {QStringLiteral("SELECT DISTINCT coalesce(d.c_org, 0) FROM dvimat v JOIN documents d "
                            "ON d.counter = v.counter WHERE v.kodmat = ? AND coalesce(d.c_org, 0) "
                            "<> ?"),
             QStringLiteral("INSERT INTO %1 (n_table, numdok, datdok, vidb, schd, schk, %2) "
                            "SELECT 'операции', d.numdok, d.datdok, coalesce(o.vidb, ''), "
                            "coalesce(o.schd, ''), coalesce(o.schk, ''), "
                            "v.kodmat, m.imma, v.kolm, v.summ, k.organ, v.kodxr, v.kodmol FROM "
                            "dvimat v JOIN documents d ON d.counter = v.counter JOIN konfigb k ON "
                            "k.c_tab = d.c_org JOIN materspr m ON m.c_tab = ? LEFT JOIN operab o "
                            "ON o.id = v.id WHERE v.kodmat = ? ORDER BY v.c_tab")
                 .arg(cursors[1], tailColumns)},
            {QStringLiteral("SELECT DISTINCT coalesce(c_org, 0) FROM table_mater_zabal WHERE "
                            "kodmat = ? AND coalesce(c_org, 0) <> ?"),
             QStringLiteral("INSERT INTO %1 (n_table, vidb, %2) SELECT 'забаланс', z.vidb, "
                            "z.kodmat, m.imma, z.kolm, z.summ, k.organ, z.kodxr, z.kodmol FROM "
                            "table_mater_zabal z JOIN konfigb k ON k.c_tab = z.c_org JOIN "
                            "materspr m ON m.c_tab = ? WHERE z.kodmat = ? ORDER BY z.c_tab")
                 .arg(cursors[2], tailColumns)}};
        for (const Source& s : sources) {
            if (!users(s.users, {kod, candidate}, found)) {
                return false;
            }
            if (found.empty()) {
                continue;
            }
            if (found.size() == 1 && candidate == 0) {
                candidate = found.front();
                continue;
            }
            conflict = true;
            if (!db.exec(s.rows, {key, kod})) {
                return false;
            }
        }
        if (candidate != 0 && !conflict &&
            !db.exec(u"UPDATE materspr SET c_org = ? WHERE c_tab = ?", {candidate, key})) {
            return false;
        }
    }
    return true;
}

bool AssetSplit::writeAndShow(const std::vector<QString>& cursors) {
    db::Database& db = session_.database();
    QDir().mkpath(folder_);
    for (int i = 0; i < 3; ++i) {
        const std::vector<Field> fields = fieldsOf(i);
        auto rows = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(cursors[i]));
        if (!rows) {
            return false;
        }
        std::vector<dbf::Record> records;
        for (const auto& r : rows->data) {
            dbf::Record record;
            QStringList line;
            for (std::size_t c = 0; c < fields.size(); ++c) {
                db::Value v = r[c];
                // A text longer than its field is cut to the field's width.
                if (fields[c].type == 'C') {
                    v = db::Value(v.text().left(fields[c].length));
                }
                line << v.text();
                record.push_back(v);
            }
            records.push_back(std::move(record));
            listed_[i] << line.join(u'|');
        }
        dbf::Error e;
        if (!dbf::Table::create(QDir(folder_).filePath(splitCheckTables()[i].file), fields,
                                records, &e)) {
            session_.ui().messageBox(e.text(), ui::kIconStop, QStringLiteral(" Ошибка"));
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (!listed_[i].isEmpty() && show_) {
            show_({cursors[i], splitCheckTables()[i].fields});
        }
    }
    return true;
}

}  // namespace vorn::admin::corrections
