#include "materials/movement/mat_ostat.h"

#include "platform/db/unit_price.h"

#include <map>
#include <optional>
#include <tuple>

namespace vorn::materials {
namespace {

QString source(const QString& given, const char* table) {
    return db::Database::quoteName(given.trimmed().isEmpty() ? QString::fromLatin1(table)
                                                             : given.trimmed());
}

bool beginsWithAny(const QString& s, std::initializer_list<const char*> prefixes) {
    for (const char* p : prefixes) {
        if (s.startsWith(QString::fromUtf8(p))) {
            return true;
        }
    }
    return false;
}

struct Item {
    QString immat, numinv, sch;
    Money cena;
};

struct Sums {
    Quantity kolm;
    Money summ;
    Money depreciation;
};

using Key = std::tuple<QString, QString, QString>;  // item, place, person

// The filters of the list on a source's item, place and person columns.
void restrict(const MatOstatQuery& q, const QString& alias, QString& where, db::Args& args) {
    const std::pair<const char*, QString> filters[] = {
        {"kodmat", q.kodmat.trimmed()}, {"kodxr", q.kodxr.trimmed()}, {"kodmol", q.kodmol.trimmed()}};
    for (const auto& [column, value] : filters) {
        if (!value.isEmpty()) {
            where += QStringLiteral(" AND trim(%1.%2) = ?").arg(alias, QString::fromLatin1(column));
            args.emplace_back(value);
        }
    }
}

}  // namespace

bool matOstatAccount(const QString& creditAccount) {
    return beginsWithAny(creditAccount.trimmed(), {"101", "102", "103", "105", "108"});
}

bool matOstatMaterials(const QString& creditAccount) {
    return creditAccount.trimmed().startsWith(u"105");
}

QString matOstatBalanceAccount(const QString& creditAccount) {
    const QString k = creditAccount.trimmed();
    QString account = k.left(7) + QStringLiteral("000");
    if (k.startsWith(u"105 39")) {
        account = QStringLiteral("105 38") + account.mid(6);
    }
    return account;
}

std::vector<MatOstatRow> matOstatRows(db::Database& db, const MatOstatQuery& q) {
    const bool materials = matOstatMaterials(q.account);
    const QString account = matOstatBalanceAccount(q.account);
    const QString six = account.left(6);
    const QString vidb = q.vidb.trimmed();

    // The item source: the organisation's items before the common ones of the same code.
    std::map<QString, Item> items;
    if (auto rows = db.query(QStringLiteral("SELECT kod, immat, numinv, sch, cena FROM %1 "
                                            "WHERE c_org = 0 OR c_org = ? ORDER BY c_org DESC")
                                 .arg(source(q.tables.materspr, "materspr")),
                             {q.org})) {
        for (auto r : *rows) {
            items.try_emplace(r["kod"].text().trimmed(),
                              Item{r["immat"].text().trimmed(), r["numinv"].text().trimmed(),
                                   r["sch"].text().trimmed(), r["cena"].money()});
        }
    }
    const QString prefix = q.prefix.trimmed();
    // Fixed assets count only the items of the account's prefix.
    auto counted = [&](const QString& kod) -> const Item* {
        auto it = items.find(kod);
        if (materials) {
            return it == items.end() ? nullptr : &it->second;
        }
        if (it == items.end() || !it->second.sch.startsWith(prefix)) {
            return nullptr;
        }
        return &it->second;
    };

    std::map<Key, Sums> sums;
    auto key = [](const db::Row& r) {
        return Key{r["kodmat"].text().trimmed(), r["kodxr"].text().trimmed(),
                   r["kodmol"].text().trimmed()};
    };

    // Movements of the period.
    {
        QString where = QStringLiteral(
            "d.c_org = ? AND d.datdok >= ? AND d.datdok <= ? AND o.vidb = ?");
        db::Args args{q.org, q.balanceDate, q.documentDate, vidb};
        if (materials) {
            where += QStringLiteral(" AND (substr(o.schd, 1, 6) = ? OR substr(o.schk, 1, 6) = ?)");
            args.emplace_back(six);
            args.emplace_back(six);
        }
        restrict(q, QStringLiteral("m"), where, args);
        auto rows = db.query(
            QStringLiteral("SELECT m.oper AS oper, m.kodmat AS kodmat, m.kodxr AS kodxr, "
                           "m.kodmol AS kodmol, m.kolm AS kolm, m.summ AS summ, o.schd AS schd, "
                           "o.schk AS schk FROM %1 m JOIN %2 o ON o.id = m.id "
                           "JOIN %3 d ON d.counter = m.counter WHERE %4")
                .arg(source(q.tables.dvimat, "dvimat"), source(q.tables.operab, "operab"),
                     source(q.tables.documents, "documents"), where),
            args);
        for (auto r : rows.value_or(db::Rows{})) {
            const Key k = key(r);
            if (!materials && !counted(std::get<0>(k))) {
                continue;
            }
            const QString oper = r["oper"].text().trimmed();
            const QString d = r["schd"].text().trimmed(), c = r["schk"].text().trimmed();
            const Quantity kolm = r["kolm"].quantity();
            const Money summ = r["summ"].money();
            Sums& s = sums[k];
            if (materials) {
                if (oper == u"20" && d.startsWith(u"105")) {
                    s.kolm += kolm;
                    s.summ += summ;
                } else if (oper == u"30" && c.startsWith(u"105")) {
                    s.kolm -= kolm;
                    s.summ -= summ;
                }
                continue;
            }
            const auto assets = {"101", "102", "108", "111 6"};
            if (oper == u"20" && beginsWithAny(d, assets)) {
                s.kolm += kolm;
                s.summ += summ;
            } else if (oper == u"30" && beginsWithAny(c, assets)) {
                s.kolm -= kolm;
                s.summ -= summ;
            }
            if (oper == u"20" && d.startsWith(u"104")) {
                s.depreciation -= summ;
            } else if (oper == u"30" && c.startsWith(u"104")) {
                s.depreciation += summ;
            }
        }
    }

    // The openings at the balance date.
    {
        QString where = QStringLiteral("b.c_org = ? AND b.datoper = ? AND b.vidb = ?");
        db::Args args{q.org, q.balanceDate, vidb};
        if (materials) {
            where += QStringLiteral(" AND b.sch = ?");
            args.emplace_back(account);
        }
        restrict(q, QStringLiteral("b"), where, args);
        auto rows = db.query(QStringLiteral("SELECT b.kodmat AS kodmat, b.kodxr AS kodxr, "
                                            "b.kodmol AS kodmol, b.kolm AS kolm, b.summ AS summ "
                                            "FROM %1 b WHERE %2")
                                 .arg(source(q.tables.ostatmat, "ostatmat"), where),
                             args);
        for (auto r : rows.value_or(db::Rows{})) {
            const Key k = key(r);
            if (!materials && !counted(std::get<0>(k))) {
                continue;
            }
            Sums& s = sums[k];
            s.kolm += r["kolm"].quantity();
            s.summ += r["summ"].money();
        }
    }

    // The names of the organisation's places and of their persons.
    std::map<QString, QString> places;
    std::map<std::pair<QString, QString>, QString> persons;
    if (auto rows = db.query(u"SELECT kod, im FROM mestxr WHERE c_org = ?", {q.org})) {
        for (auto r : *rows) {
            places.try_emplace(r["kod"].text().trimmed(), r["im"].text().trimmed());
        }
    }
    if (auto rows = db.query(u"SELECT x.kod AS kodxr, p.kodmol AS kodmol, p.im AS im FROM mol p "
                             u"JOIN mestxr x ON p.c_xr = x.c_tab WHERE x.c_org = ?",
                             {q.org})) {
        for (auto r : *rows) {
            persons.try_emplace({r["kodxr"].text().trimmed(), r["kodmol"].text().trimmed()},
                                r["im"].text().trimmed());
        }
    }
    auto lookup = [](const auto& map, const auto& k) {
        auto it = map.find(k);
        return it == map.end() ? QString() : it->second;
    };

    std::vector<MatOstatRow> out;
    for (const auto& [k, s] : sums) {
        const auto& [kodmat, kodxr, kodmol] = k;
        MatOstatRow row;
        row.kodmat = kodmat;
        row.kodxr = kodxr;
        row.kodmol = kodmol;
        row.imxr = lookup(places, kodxr);
        row.immol = lookup(persons, std::pair{kodxr, kodmol});
        row.kolm = s.kolm;
        const Item* item = counted(kodmat);
        if (item) {
            row.immat = item->immat;
            row.numinv = item->numinv;
        }
        if (materials) {
            if (s.kolm.isZero() && s.summ.isZero()) {
                continue;
            }
            row.summ = s.summ;
        } else {
            if (s.kolm.isZero()) {
                continue;
            }
            row.summ = s.summ - s.depreciation;
            row.cena = UnitPrice::of(item ? item->cena : Money()).times(s.kolm);
            row.am_nach = row.cena - row.summ;
        }
        row.c_tab = std::int64_t(out.size()) + 1;
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<QStringList> matOstatColumns(bool materials) {
    std::vector<QStringList> c;
    c.push_back({"kodmat", "Код", "90", "kodmat", "1", "999999999999"});
    if (!materials) {
        c.push_back({"numinv", "Инв. №", "90", "numinv, kodmat", "1", ""});
    }
    c.push_back({"kolm", "Кол-во", "80", "kolm, immat", "", ""});
    if (materials) {
        c.push_back({"summ", "Сумма", "100", "summ, immat", "", ""});
    } else {
        c.push_back({"cena", "Балансовая", "100", "cena, immat", "", ""});
        c.push_back({"am_nach", "Нач. ам-я", "100", "am_nach, immat", "", ""});
        c.push_back({"summ", "Остаточная", "100", "summ, immat", "", ""});
    }
    c.push_back({"imxr", "Склад", "120", "imxr, immat, kodmat", "1", ""});
    c.push_back({"immol", "М О Л", "120", "immol, immat, kodmat", "1", ""});
    c.push_back({"immat", "Наименование", "240", "immat, kodmat", "1", ""});
    return c;
}

}  // namespace vorn::materials
