#include "materials/inventories/inventory_cursor.h"

#include "platform/db/database.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace vorn::materials::inventories {

namespace {

using Getter = std::function<db::Value(const InventoryRow&)>;
struct Field {
    db::Column column;
    Getter get;
};

std::vector<Field> fieldsOf(const InventoryStatement& st, bool koran,
                            const InventorySettings& settings) {
    using namespace db::col;
    std::vector<Field> f;
    auto text = [&](const char* name, int width, QString InventoryRow::*m) {
        f.push_back({C(QString::fromLatin1(name), width),
                     [m](const InventoryRow& r) { return db::Value(r.*m); }});
    };
    auto integer = [&](const char* name, std::function<std::int64_t(const InventoryRow&)> g) {
        f.push_back(
            {I(QString::fromLatin1(name)), [g](const InventoryRow& r) { return db::Value(g(r)); }});
    };
    integer("c_tab", [](const InventoryRow& r) { return r.c_tab; });
    integer("gr", [](const InventoryRow& r) { return r.gr; });
    integer("gr2", [](const InventoryRow& r) { return r.gr2; });
    integer("gr3", [](const InventoryRow& r) { return r.gr3; });
    // A total's label is the prefix and the longest name a place or a person can have.
    const int label = 15 + 254;
    switch (st.view) {
        case 1:
            text("kodmat", 12, &InventoryRow::kodmat);
            text("immat", 150, &InventoryRow::immat);
            text("edizm", 20, &InventoryRow::edizm);
            break;
        case 2:
            integer("id", [](const InventoryRow& r) { return r.id; });
            text("kodmat", 12, &InventoryRow::kodmat);
            text("edizm", 20, &InventoryRow::edizm);
            text("immat", 150, &InventoryRow::immat);
            text("groupmat", 30, &InventoryRow::groupmat);
            f.push_back({D(QStringLiteral("datdok")),
                         [](const InventoryRow& r) { return db::Value(r.datdok); }});
            text("koddok", 2, &InventoryRow::koddok);
            text("numdok", 10, &InventoryRow::numdok);
            text("soder", 254, &InventoryRow::soder);
            text("vidb", 1, &InventoryRow::vidb);
            text("schd", 10, &InventoryRow::schd);
            text("schk", 10, &InventoryRow::schk);
            text("kodxr", 5, &InventoryRow::kodxr);
            text("imxr", 254, &InventoryRow::imxr);
            text("kodmol", 3, &InventoryRow::kodmol);
            text("immol", 254, &InventoryRow::immol);
            break;
        case 3:
            text("kodxr", 5, &InventoryRow::kodxr);
            text("imxr", 254, &InventoryRow::imxr);
            text("kodmol", 3, &InventoryRow::kodmol);
            text("immol", 254, &InventoryRow::immol);
            text("kodmat", 12, &InventoryRow::kodmat);
            text("immat", 150, &InventoryRow::immat);
            text("imxr_str", label, &InventoryRow::imxr_str);
            text("immol_str", label, &InventoryRow::immol_str);
            text("sch", 6, &InventoryRow::sch);
            if (settings.vidb) {
                text("vidb", 1, &InventoryRow::vidb);
            }
            if (koran) {
                text("koran", 30, &InventoryRow::koran);
                text("koran2", 30, &InventoryRow::koran2);
                text("koran3", 30, &InventoryRow::koran3);
            } else if (settings.grmat) {
                text("groupmat", 30, &InventoryRow::groupmat);
            }
            break;
        case 4:
            text("immol", 254, &InventoryRow::immol);
            text("kodmat", 12, &InventoryRow::kodmat);
            text("immat", 150, &InventoryRow::immat);
            text("immol_str", label, &InventoryRow::immol_str);
            if (settings.vidb) {
                text("vidb", 1, &InventoryRow::vidb);
            }
            break;
        default: {
            text("kodmat", 12, &InventoryRow::kodmat);
            text("immat", 150, &InventoryRow::immat);
            f.push_back({B(QStringLiteral("kolm_d"), 3),
                         [](const InventoryRow&) { return db::Value(0.0); }});
            f.push_back({B(QStringLiteral("summ_d"), 2),
                         [](const InventoryRow&) { return db::Value(0.0); }});
            for (std::size_t p = 0; p + 1 < st.arr_for_shahmatka.size(); ++p) {
                const QString stem = st.arr_for_shahmatka[p].stem;
                f.push_back({B(stem + QStringLiteral("_k"), 3), [p](const InventoryRow& r) {
                                 return db::Value(r.chess_k[p].toStored());
                             }});
                f.push_back({B(stem + QStringLiteral("_s"), 2), [p](const InventoryRow& r) {
                                 return db::Value(r.chess_s[p].toStored());
                             }});
            }
            f.push_back({B(QStringLiteral("Total_k"), 3),
                         [](const InventoryRow& r) { return db::Value(r.total_k.toStored()); }});
            f.push_back({B(QStringLiteral("Total_s"), 2),
                         [](const InventoryRow& r) { return db::Value(r.total_s.toStored()); }});
            f.push_back({L(QStringLiteral("fl_sel")),
                         [](const InventoryRow& r) { return db::Value(r.fl_sel); }});
            integer("formatline", [](const InventoryRow& r) { return r.formatline; });
            return f;
        }
    }
    struct Figure {
        const char* stem;
        Quantity InventoryRow::*kolm;
        Money InventoryRow::*summ;
        Price InventoryRow::*cena;
    };
    const Figure figures[] = {
        {"o1", &InventoryRow::kolm_o1, &InventoryRow::summ_o1, &InventoryRow::cena_o1},
        {"on", &InventoryRow::kolm_on, &InventoryRow::summ_on, &InventoryRow::cena_on},
        {"d", &InventoryRow::kolm_d, &InventoryRow::summ_d, &InventoryRow::cena_d},
        {"k", &InventoryRow::kolm_k, &InventoryRow::summ_k, &InventoryRow::cena_k},
        {"ok", &InventoryRow::kolm_ok, &InventoryRow::summ_ok, &InventoryRow::cena_ok}};
    for (const Figure& g : figures) {
        const QString stem = QString::fromLatin1(g.stem);
        f.push_back({B(QStringLiteral("kolm_") + stem, 3),
                     [m = g.kolm](const InventoryRow& r) { return db::Value((r.*m).toStored()); }});
        f.push_back({B(QStringLiteral("summ_") + stem, 2),
                     [m = g.summ](const InventoryRow& r) { return db::Value((r.*m).toStored()); }});
        f.push_back({B(QStringLiteral("cena_") + stem, 6),
                     [m = g.cena](const InventoryRow& r) { return db::Value((r.*m).toStored()); }});
    }
    f.push_back(
        {L(QStringLiteral("fl_sel")), [](const InventoryRow& r) { return db::Value(r.fl_sel); }});
    return f;
}

}  // namespace

db::TableDef inventoryLayout(const QString& name, const InventoryStatement& st, bool filterOnKoran,
                             const InventorySettings& settings) {
    db::TableDef t;
    t.name = name;
    for (const Field& f : fieldsOf(st, filterOnKoran, settings)) {
        t.columns.push_back(f.column);
    }
    return t;
}

bool writeInventoryStatement(db::Database& db, const QString& name, const InventoryStatement& st,
                             bool filterOnKoran, const InventorySettings& settings) {
    db.dropCursor(name);
    const std::vector<Field> fields = fieldsOf(st, filterOnKoran, settings);
    db::TableDef layout;
    layout.name = name;
    for (const Field& f : fields) {
        layout.columns.push_back(f.column);
    }
    if (!db.createCursor(name, layout)) {
        return false;
    }
    // The cursor is the program's own temporary table, written without a transaction (which
    // would take the shared database's write lock): many rows a statement, within the limit
    // of bound values.
    const int width = int(fields.size());
    const int perStatement = std::max(1, 30000 / width);
    const QString one = QLatin1Char('(') + db::placeholders(width) + QLatin1Char(')');
    db::Args batch;
    int pending = 0;
    auto flush = [&] {
        if (pending == 0) {
            return true;
        }
        QStringList values;
        for (int i = 0; i < pending; ++i) {
            values << one;
        }
        const bool ok =
            db.exec(QStringLiteral("INSERT INTO %1 VALUES %2")
                        .arg(db::Database::quoteName(name), values.join(QLatin1Char(','))),
                    batch);
        batch.clear();
        pending = 0;
        return ok;
    };
    for (const InventoryRow& r : st.rows) {
        for (const Field& f : fields) {
            batch.push_back(f.get(r));
        }
        if (++pending == perStatement && !flush()) {
            db.dropCursor(name);
            return false;
        }
    }
    if (!flush()) {
        db.dropCursor(name);
        return false;
    }
    return true;
}

}  // namespace vorn::materials::inventories
