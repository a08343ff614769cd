#include "ledger/transfer_journal.h"

#include "ledger/journal_code.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::ledger {

namespace {

// The kind of an income code among the additional codes of a side.
const QString kIncome = QStringLiteral("Д");
// The group and subgroup of the transfers' income codes, at their place in the stored code.
const QStringList kTransferGroups = {QStringLiteral("2 02"), QStringLiteral("2 18"),
                                     QStringLiteral("2 19")};

// A side whose additional code is a transfer's, over operab "o".
QString sideCondition(const char* kind, const char* code) {
    return QStringLiteral("(o.%1 = ? AND substr(o.%2, 5, 4) IN (?, ?, ?))")
        .arg(QLatin1String(kind), QLatin1String(code));
}

db::Args sideArgs() {
    return {kIncome, kTransferGroups[0], kTransferGroups[1], kTransferGroups[2]};
}

db::SqlCondition transfersOf(const StatementChoice& choice) {
    db::Args args = sideArgs();
    for (const db::Value& v : sideArgs()) {
        args.push_back(v);
    }
    db::SqlCondition w{QStringLiteral("d.counter = o.counter AND (") +
                           sideCondition("andopk", "kodandopk") + QStringLiteral(" OR ") +
                           sideCondition("andopd", "kodandopd") + QStringLiteral(")"),
                       args};
    w.append(postingChoice(choice));
    w.append(postingPeriod(choice));
    return w;
}

QString keyOf(const TransferLine& l, TransferGrouping g) {
    switch (g) {
        case TransferGrouping::ByAdministrator:
            return l.code.left(3);
        case TransferGrouping::ByOrganisation:
            return QString::number(l.organisation);
        case TransferGrouping::ByCode:
            break;
    }
    return l.code;
}

// The code after its administrator, as the classifier keeps it at the same place.
QString bodyOf(const QString& code) {
    return code.mid(4);
}

}  // namespace

bool transferCode(const QString& kind, const QString& code) {
    return kind.trimmed() == kIncome && kTransferGroups.contains(code.mid(4, 4));
}

std::optional<std::vector<TransferLine>> transferJournal(db::Database& db,
                                                         const StatementChoice& choice,
                                                         TransferGrouping grouping, int year) {
    const db::SqlCondition w = transfersOf(choice);
    const auto rows = db.query(
        QStringLiteral("SELECT o.id, d.c_org, d.datdok, d.koddok, d.numdok, d.soder, o.schd, "
                       "o.schk, o.vidb, o.sumop, o.andopd, o.kodandopd, o.andopk, o.kodandopk "
                       "FROM operab o CROSS JOIN documents d WHERE ") +
            w.sql,
        w.args);
    if (!rows) {
        return std::nullopt;
    }
    std::vector<TransferLine> postings;
    for (const db::Row& r : *rows) {
        TransferLine l;
        l.id = r["id"].integer();
        l.organisation = int(r["c_org"].integer());
        l.date = r["datdok"].date();
        l.koddok = rtrim(r["koddok"].text());
        l.numdok = rtrim(r["numdok"].text());
        l.soder = rtrim(r["soder"].text());
        l.schd = rtrim(r["schd"].text());
        l.schk = rtrim(r["schk"].text());
        l.vidb = rtrim(r["vidb"].text());
        l.code = transferCode(r["andopk"].text(), r["kodandopk"].text())
                     ? rtrim(r["kodandopk"].text())
                     : rtrim(r["kodandopd"].text());
        l.sum = r["sumop"].money();
        l.key = keyOf(l, grouping);
        postings.push_back(l);
    }
    std::stable_sort(postings.begin(), postings.end(),
                     [&](const TransferLine& a, const TransferLine& b) {
                         // The organisations in the order of their keys.
                         const int ao = grouping == TransferGrouping::ByOrganisation
                                            ? a.organisation
                                            : 0;
                         const int bo = grouping == TransferGrouping::ByOrganisation
                                            ? b.organisation
                                            : 0;
                         return std::tie(ao, a.key, a.date, a.numdok, a.id) <
                                std::tie(bo, b.key, b.date, b.numdok, b.id);
                     });

    // The names of the groups: an organisation's, or the classifier's name of the code.
    std::map<QString, QString> names;
    if (grouping == TransferGrouping::ByOrganisation) {
        const auto orgs = db.query(QStringLiteral("SELECT c_tab, organ FROM konfigb"));
        if (!orgs) {
            return std::nullopt;
        }
        for (const db::Row& r : *orgs) {
            names[QString::number(r["c_tab"].integer())] = r["organ"].text().trimmed();
        }
    } else if (grouping == TransferGrouping::ByCode) {
        const auto codes = db.query(
            QStringLiteral("SELECT razdel, im FROM tsp2n WHERE fl_year = ? ORDER BY razdel"),
            {year});
        if (!codes) {
            return std::nullopt;
        }
        for (const db::Row& r : *codes) {
            names.emplace(bodyOf(rtrim(r["razdel"].text())), r["im"].text().trimmed());
        }
    }

    std::vector<TransferLine> out;
    TransferLine total;
    total.kind = TransferLine::Kind::Total;
    total.caption = QStringLiteral("Всего");
    std::size_t group = 0;
    for (const TransferLine& l : postings) {
        if (out.empty() || out[group].key != l.key) {
            TransferLine g;
            g.kind = TransferLine::Kind::Group;
            g.key = l.key;
            QString name;
            if (grouping == TransferGrouping::ByOrganisation) {
                const auto it = names.find(l.key);
                name = it == names.end() ? QString() : it->second;
            } else if (grouping == TransferGrouping::ByCode) {
                const auto it = names.find(bodyOf(l.code));
                name = it == names.end() ? QString() : it->second;
            }
            g.caption = grouping == TransferGrouping::ByOrganisation
                            ? name
                            : (name.isEmpty() ? l.key : l.key + QStringLiteral("  ") + name);
            group = out.size();
            out.push_back(g);
        }
        out[group].sum += l.sum;
        total.sum += l.sum;
        out.push_back(l);
    }
    out.push_back(total);
    return out;
}

db::SqlCondition transferPostings(const StatementChoice& choice, TransferGrouping grouping,
                                  const TransferLine& line) {
    db::SqlCondition w = transfersOf(choice);
    switch (line.kind) {
        case TransferLine::Kind::Posting:
            w.append({QStringLiteral("o.id = ?"), {line.id}});
            break;
        case TransferLine::Kind::Group: {
            // The credit side's code when it is a transfer's, else the debit side's.
            const QString code = QStringLiteral("rtrim(CASE WHEN ") +
                                 sideCondition("andopk", "kodandopk") +
                                 QStringLiteral(" THEN o.kodandopk ELSE o.kodandopd END)");
            db::Args args = sideArgs();
            switch (grouping) {
                case TransferGrouping::ByCode:
                    args.push_back(line.key);
                    w.append({code + QStringLiteral(" = ?"), args});
                    break;
                case TransferGrouping::ByAdministrator:
                    args.push_back(line.key);
                    w.append({QStringLiteral("substr(") + code + QStringLiteral(", 1, 3) = ?"),
                              args});
                    break;
                case TransferGrouping::ByOrganisation:
                    w.append({QStringLiteral("d.c_org = ?"), {line.key.toInt()}});
                    break;
            }
            break;
        }
        case TransferLine::Kind::Total:
            break;
    }
    return w;
}

}  // namespace vorn::ledger
