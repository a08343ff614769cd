#include "treasury/registries/registry_lists.h"

#include "platform/db/database.h"
#include "shell/services/cls_org.h"
#include "treasury/docfiles/request_lines.h"
#include "treasury/registries/registry_kinds.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <tuple>

namespace vorn::treasury {

namespace {

// The name of a requisites row as oorg.GetNameOrg gives it, blank without the row.
QString nameOf(const QString& alias) {
    return QStringLiteral("COALESCE(TRIM(%1.org), '')").arg(alias);
}

QString joinName(const QString& alias, const QString& field) {
    return QStringLiteral(" LEFT JOIN bankrekb %1 ON %1.c_tab = %2 AND %2 > 0").arg(alias, field);
}

// The number without its trailing blanks, padded with zeros to fifteen characters, of a
// longer one its last fifteen.
QString numberKey(const QString& field) {
    return QStringLiteral("substr('000000000000000' || rtrim(%1), -15) AS NUM_KEY").arg(field);
}

// The date, or the second one when the first is empty.
QString dateOr(const QString& first, const QString& second) {
    return QStringLiteral("CASE WHEN %1 <> '' THEN %1 ELSE %2 END").arg(first, second);
}

// The requests with their posting, in the order of their date; the names of the client and of
// the Treasury body are looked up once per requisites row (requestNames), not once per request.
const QString kRequestSelect = QStringLiteral(
    "SELECT z.Num_ZVK, z.Date_ZVK, z.LS_PAY, z.ID_Org_RCP, z.ID_Org_PAY, "
    "CASE WHEN z.ID_Doc <= 0 THEN 'не проведён' WHEN d.counter IS NULL "
    "THEN '!!! ДОКУМЕНТ УДАЛЁН !!!' ELSE TRIM(d.numdok) || ' от ' || "
    "substr(d.datdok, 9, 2) || '.' || substr(d.datdok, 6, 2) || '.' || "
    "substr(d.datdok, 1, 4) END AS PROVED, z.ID, z.ID_Doc "
    "FROM RF_Zayvka z LEFT JOIN documents d ON d.counter = z.ID_Doc AND z.ID_Doc > 0 "
    "WHERE z.ID_Org = ?");

struct Requisites {
    QString org;
    QString mnOk;
};

// The names and Treasury offices of the requisites rows the requests name, by their key.
std::optional<QHash<std::int64_t, Requisites>> requestNames(db::Database& db,
                                                            const QSet<std::int64_t>& keys) {
    QHash<std::int64_t, Requisites> names;
    const QList<std::int64_t> all(keys.begin(), keys.end());
    constexpr qsizetype kChunk = 500;
    for (qsizetype from = 0; from < all.size(); from += kChunk) {
        const qsizetype n = std::min(kChunk, all.size() - from);
        QStringList marks;
        db::Args args;
        for (qsizetype i = 0; i < n; ++i) {
            marks << QStringLiteral("?");
            args.push_back(db::Value(qlonglong(all[from + i])));
        }
        const bool ok = db.forEachRow(
            QStringLiteral("SELECT c_tab, TRIM(org), TRIM(mn_ok) FROM bankrekb WHERE c_tab IN (%1)")
                .arg(marks.join(QLatin1Char(','))),
            args, [&](const db::StreamedRow& r) {
                names.insert(r.integer(0), {r.value(1).text(), r.value(2).text()});
            });
        if (!ok) {
            return std::nullopt;
        }
    }
    return names;
}

// The cash-withdrawal requests: the client's name, "не выбран" without one; the Treasury
// body's name, else the client's Treasury office, else "не выбран"; by date, then the Treasury
// body's own name (requests without one first), then the client's name.
std::optional<db::Rows> requestMaster(db::Database& db, int org, const RegistryBounds& bounds) {
    QString sql = kRequestSelect;
    db::Args args{org};
    if (bounds.from.isValid()) {
        sql += QStringLiteral(" AND z.Date_ZVK >= ?");
        args.push_back(db::Value(bounds.from));
    }
    if (bounds.to.isValid()) {
        sql += QStringLiteral(" AND z.Date_ZVK <= ?");
        args.push_back(db::Value(bounds.to));
    }
    sql += QStringLiteral(" ORDER BY z.Date_ZVK");
    auto found = db.query(sql, args);
    if (!found) {
        return std::nullopt;
    }
    QSet<std::int64_t> keys;
    for (const auto& r : found->data) {
        for (std::size_t c : {3u, 4u}) {
            if (r[c].integer() > 0) {
                keys.insert(r[c].integer());
            }
        }
    }
    const auto names = requestNames(db, keys);
    if (!names) {
        return std::nullopt;
    }
    const QString none = QStringLiteral("не выбран");
    struct Item {
        std::vector<db::Value> values;
        QString date, payName, clientName;
    };
    std::vector<Item> items;
    items.reserve(found->size());
    for (auto& r : found->data) {
        const auto client = names->constFind(r[3].integer());
        const auto pay = names->constFind(r[4].integer());
        const bool hasClient = r[3].integer() > 0 && client != names->cend();
        const bool hasPay = r[4].integer() > 0 && pay != names->cend();
        Item it;
        it.date = r[1].text();
        it.payName = hasPay ? pay->org : QString();
        it.clientName = hasClient ? client->org : none;
        const QString payShown = hasPay ? pay->org : hasClient ? client->mnOk : none;
        it.values = {std::move(r[0]),          std::move(r[1]),     std::move(r[2]),
                     db::Value(it.clientName), db::Value(payShown), std::move(r[5]),
                     std::move(r[6]),          std::move(r[7])};
        items.push_back(std::move(it));
    }
    // The rows come by date: only the requests of one date are put in order among themselves.
    for (auto first = items.begin(); first != items.end();) {
        auto last = std::find_if(first, items.end(),
                                 [&](const Item& it) { return it.date != first->date; });
        if (last - first > 1) {
            std::stable_sort(first, last, [](const Item& a, const Item& b) {
                return std::tie(a.payName, a.clientName) < std::tie(b.payName, b.clientName);
            });
        }
        first = last;
    }
    db::Rows rows;
    rows.columns = QStringList{"Num_ZVK",  "Date_ZVK", "LS_PAY", "NAME_RCP",
                               "NAME_PAY", "PROVED",   "ID",     "ID_Doc"};
    rows.data.reserve(items.size());
    for (auto& it : items) {
        rows.data.push_back(std::move(it.values));
    }
    return rows;
}

struct MasterQuery {
    QString select;  // columns and sources
    QString scope;   // the organisation's field
    QString date;    // the list date's expression
    QString order;
};

std::optional<MasterQuery> masterQuery(int kind) {
    switch (kind) {
        case 5:
            return MasterQuery{
                QStringLiteral("a.NOM_R_RR, %1 AS DATE_LIST, a.LS_UBP, %2 AS NAME_UBP, a.ID, %3 "
                               "FROM AP_Reestr a")
                        .arg(dateOr(QStringLiteral("a.DATE_R_RR"), QStringLiteral("a.DATE_POD_RR")),
                             nameOf(QStringLiteral("b")), numberKey(QStringLiteral("a.NOM_R_RR"))) +
                    joinName(QStringLiteral("b"), QStringLiteral("a.ID_UBP")),
                QStringLiteral("a.ID_Org"),
                dateOr(QStringLiteral("a.DATE_R_RR"), QStringLiteral("a.DATE_POD_RR")),
                QStringLiteral("DATE_LIST, NUM_KEY, a.LS_UBP")};
        case 6:
            return MasterQuery{
                QStringLiteral("u.NOM_UF, u.DATE_UF, u.LS_FO, %1 AS NAME_PL, u.ID FROM UF_Docum u")
                        .arg(nameOf(QStringLiteral("b"))) +
                    joinName(QStringLiteral("b"), QStringLiteral("u.ID_PL")),
                QStringLiteral("u.ID_Org"), QStringLiteral("u.DATE_UF"),
                QStringLiteral("u.DATE_UF, CAST(u.NOM_UF AS TEXT)")};
        case 7:
            return MasterQuery{
                QStringLiteral("v.NOM_ZV, %1 AS DATE_LIST, v.LS_UBP, v.ID, %2 FROM ZV_Docum v")
                    .arg(dateOr(QStringLiteral("v.DATE_ZV"), QStringLiteral("v.DATE_POD")),
                         numberKey(QStringLiteral("v.NOM_ZV"))),
                QStringLiteral("v.ID_Org"),
                dateOr(QStringLiteral("v.DATE_ZV"), QStringLiteral("v.DATE_POD")),
                QStringLiteral("DATE_LIST, NUM_KEY, v.ID")};
        case 8:
            return MasterQuery{
                QStringLiteral("m.NOM_SM, %1 AS DATE_LIST, m.LS_PBS, m.ID, %2 FROM MS_Docum m")
                    .arg(dateOr(QStringLiteral("m.DATE_SM"), QStringLiteral("m.DATE_POD")),
                         numberKey(QStringLiteral("m.NOM_SM"))),
                QStringLiteral("m.ID_Org"),
                dateOr(QStringLiteral("m.DATE_SM"), QStringLiteral("m.DATE_POD")),
                QStringLiteral("DATE_LIST, NUM_KEY, m.ID")};
        case 9:
            return MasterQuery{
                QStringLiteral("n.NOM_ZN, n.DATE_ZN, n.LS, %1 AS NAME_UBP, n.NAME_V_SR, %2, n.ID "
                               "FROM ZN_Docum n")
                        .arg(nameOf(QStringLiteral("b")), numberKey(QStringLiteral("n.NOM_ZN"))) +
                    joinName(QStringLiteral("b"), QStringLiteral("n.ID_UBP")),
                QStringLiteral("n.C_Org"), QStringLiteral("n.DATE_ZN"),
                QStringLiteral("n.DATE_ZN, NUM_KEY")};
        default:
            return std::nullopt;
    }
}

db::Rows emptyRows(const RegistryListShape& shape) {
    db::Rows rows;
    for (const RegistryColumn& c : shape.columns) {
        rows.columns << c.field;
    }
    return rows;
}

QString joined(const QStringList& parts) {
    QStringList kept;
    for (const QString& p : parts) {
        kept << p.trimmed();
    }
    return kept.join(QLatin1Char('-'));
}

// The lines of a cash-withdrawal request: of its posting, or its own while it is not posted.
void requestDetail(db::Database& db, shell::cls_Org& oorg, std::int64_t id, std::int64_t idDoc,
                   const RegistryDetailScope& scope, db::Rows& rows) {
    if (idDoc > 0) {
        // The lines of a deleted posting are gone with it, whatever rows it left behind.
        const auto doc = db.scalar(u"SELECT count(*) FROM documents WHERE counter = ?", {idDoc});
        if (!doc || doc->integer() == 0) {
            return;
        }
    }
    RequestLineScope lineScope;
    lineScope.subdivisionsOf = RequestLineScope::Subdivisions{scope.org, scope.year};
    RequestLines lines = requestLines(db, id, lineScope);
    if (!lines.found) {
        return;
    }
    if (!lines.posted) {
        std::stable_sort(lines.lines.begin(), lines.lines.end(),
                         [](const RequestLine& a, const RequestLine& b) {
                             return std::tie(a.razdel, a.statia, a.vid, a.eclass) <
                                    std::tie(b.razdel, b.statia, b.vid, b.eclass);
                         });
    }
    const QString chapter = oorg.GetCur_glava().trimmed();
    int number = 0;  // from 1 at every reading
    for (const RequestLine& l : lines.lines) {
        QString glava = l.glava;
        if (lines.posted && glava.isEmpty()) {
            const auto ppp = db.scalar(
                u"SELECT TRIM(cPPP) FROM sprpodrb WHERE c_org = ? AND fl_year = ? AND kod = ? "
                u"LIMIT 1",
                {scope.org, scope.year, l.podrazd});
            glava = ppp ? ppp->text().trimmed() : QString();
            if (glava.isEmpty()) {
                glava = chapter;
            }
        }
        QStringList parts{glava, l.razdel, l.statia, l.vid, l.eclass};
        if (!l.addClass.isEmpty()) {
            parts << l.addClass;
        }
        rows.data.push_back({db::Value(++number), db::Value(joined(parts)), db::Value(l.amount),
                             db::Value(lines.posted ? 0LL : qlonglong(l.id)),
                             db::Value(lines.posted ? qlonglong(l.id) : 0LL)});
    }
}

QString shownCode(shell::cls_Org& oorg, const db::Value& kbk, const db::Value& add,
                  const db::Value& type) {
    QString t = type.text();
    if (t.trimmed().isEmpty()) {
        t = QStringLiteral("10");
    }
    return oorg.ViewKBK(kbk.text(), add.text(), t).trimmed();
}

}  // namespace

std::optional<db::Rows> registryMaster(db::Database& db, int kind, int org,
                                       const RegistryBounds& bounds) {
    if (kind == 2) {
        return requestMaster(db, org, bounds);
    }
    const auto q = masterQuery(kind);
    if (!q) {
        return std::nullopt;
    }
    QString sql = QStringLiteral("SELECT ") + q->select + QStringLiteral(" WHERE ") + q->scope +
                  QStringLiteral(" = ?");
    db::Args args{org};
    if (bounds.from.isValid()) {
        sql += QStringLiteral(" AND ") + q->date + QStringLiteral(" >= ?");
        args.push_back(db::Value(bounds.from));
    }
    if (bounds.to.isValid()) {
        sql += QStringLiteral(" AND ") + q->date + QStringLiteral(" <= ?");
        args.push_back(db::Value(bounds.to));
    }
    sql += QStringLiteral(" ORDER BY ") + q->order;
    return db.query(sql, args);
}

db::Rows registryDetail(db::Database& db, shell::cls_Org& oorg, int kind, std::int64_t id,
                        std::int64_t idDoc, const RegistryDetailScope& scope) {
    const RegistryKind* k = registryKind(kind);
    if (!k) {
        return {};
    }
    db::Rows rows = emptyRows(k->detail);
    if (id == 0 || k->detail.columns.empty()) {
        return rows;
    }
    switch (kind) {
        case 2:
            requestDetail(db, oorg, id, idDoc, scope, rows);
            break;
        case 5:
            if (auto found = db.query(
                    QStringLiteral(
                        "SELECT CASE WHEN d.ID_PP > 0 THEN 'Проведена' ELSE '' END AS PROV, "
                        "d.NOM_RR, "
                        "d.DATE_FORM_RR, d.LS_UBP, %1 AS NAME_UBP, d.SUM_BA_1Y, d.SUM_LBO_1Y, "
                        "d.SUM_POF_1Y, d.ID FROM AP_Docum d")
                            .arg(nameOf(QStringLiteral("b"))) +
                        joinName(QStringLiteral("b"), QStringLiteral("d.ID_UBP")) +
                        QStringLiteral(" WHERE d.ID_Reestr = ? ORDER BY d.DATE_FORM_RR, d.NOM_RR"),
                    {id})) {
                rows.data = std::move(found->data);
            }
            break;
        case 6:
            // The clarified payment documents, not the rows of their new details.
            db.forEachRow(
                u"SELECT KOD_DOC, NAME_PP, NOM_PP, DATE_PP, \"СNAME_PP\", KBK, ADD_KLASS, "
                u"TYPE_KBK, "
                u"SUM_PP, PURPOSE, ID FROM UF_Docum_Table WHERE ID_Docum = ? AND ID_Docum_Table <= "
                u"0 "
                u"ORDER BY KOD_DOC, NOM_PP, KBK, SUM_PP",
                {id}, [&](const db::StreamedRow& r) {
                    rows.data.push_back(
                        {r.value(0), r.value(1), r.value(2), r.value(3), r.value(4),
                         db::Value(shownCode(oorg, r.value(5), r.value(6), r.value(7))), r.value(8),
                         r.value(9), r.value(10)});
                });
            break;
        case 9: {
            std::vector<std::vector<db::Value>> lines;
            db.forEachRow(
                u"SELECT KBK, ADD_CLASS, TYPE_KBK, SUMMA, PURPOSE, NOTE_ID, ID FROM ZN_D_Table "
                u"WHERE ID_Docum = ? AND NOTE_ID <> -999",
                {id}, [&](const db::StreamedRow& r) {
                    lines.push_back({db::Value(shownCode(oorg, r.value(0), r.value(1), r.value(2))),
                                     r.value(3), r.value(4), r.value(5), r.value(6)});
                });
            for (auto& l : lines) {
                l[3] = db::Value(oorg.Get_Text(l[3].integer()).left(254));
            }
            std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
                const QString ca = a[0].text(), cb = b[0].text();
                return ca != cb ? ca < cb : a[1].money() < b[1].money();
            });
            rows.data = std::move(lines);
            break;
        }
        default:
            break;
    }
    return rows;
}

}  // namespace vorn::treasury
