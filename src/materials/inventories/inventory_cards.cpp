#include "materials/inventories/inventory_cards.h"

#include "shell/services/code_helpers.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace vorn::materials::inventories {

namespace {

using RowKey = std::tuple<std::int64_t, int, int, QString, QDate, QString, QString, QString,
                          QString, QString, QString, QString, QString>;

RowKey keyOf(const CardRow& r) {
    return {r.docKey,  r.kindOrder, int(r.rowClass), r.kodmat, r.date,   r.kindName, r.number,
            r.content, r.vidb,      r.kodxr,         r.imxr,   r.kodmol, r.immol};
}

}  // namespace

Price CardMovement::price() const {
    if (rowClass != CardRowClass::Period) {
        return {};
    }
    if (!kolD.isZero()) {
        return *divide<6>(sumD, kolD);
    }
    if (!kolK.isZero()) {
        return *divide<6>(sumK, kolK);
    }
    return {};
}

std::vector<CardMovement> aggregateCardRows(const std::vector<CardRow>& rows) {
    std::map<RowKey, CardMovement> summed;
    for (const CardRow& r : rows) {
        auto [at, fresh] = summed.try_emplace(keyOf(r));
        CardMovement& m = at->second;
        if (fresh) {
            m.docKey = r.docKey;
            m.kindOrder = r.kindOrder;
            m.rowClass = r.rowClass;
            m.kodmat = r.kodmat;
            m.date = r.date;
            m.kindName = r.kindName;
            m.number = r.number;
            m.content = r.content;
            m.vidb = r.vidb;
            m.kodxr = r.kodxr;
            m.imxr = r.imxr;
            m.kodmol = r.kodmol;
            m.immol = r.immol;
        }
        m.kolOpen += r.kolBalance + r.kolBeforeD - r.kolBeforeK;
        m.sumOpen += r.sumBalance + r.sumBeforeD - r.sumBeforeK;
        m.kolD += r.kolD;
        m.kolK += r.kolK;
        m.sumD += r.sumD;
        m.sumK += r.sumK;
    }
    std::vector<CardMovement> out;
    out.reserve(summed.size());
    for (auto& [key, m] : summed) {
        out.push_back(std::move(m));
    }
    return out;
}

QString cardGroupLabel(const CardMovement& row, bool severalPlaces, bool severalPersons) {
    QString label = kbkLabel(row.kbk);
    if (severalPlaces) {
        label += u'\n' + row.imxr;
    }
    if (severalPersons) {
        label += (severalPlaces ? QStringLiteral(" (") : QStringLiteral("\n(")) + row.immol + u')';
    }
    return label;
}

CardSheet cardSheet(const std::vector<CardMovement>& rows) {
    CardSheet sheet;
    std::set<QString> places;
    std::set<QString> persons;
    for (const CardMovement& r : rows) {
        places.insert(r.imxr);
        persons.insert(r.immol);
    }
    if (places.size() == 1) {
        sheet.place = *places.begin();
    }
    if (persons.size() == 1) {
        sheet.person = *persons.begin();
    }
    const bool severalPlaces = places.size() > 1;
    const bool severalPersons = persons.size() > 1;

    // Sort key: kind, (its header first) label, line kind (opening, movements, total), then
    // the movements by date, order, document and number.
    using Key = std::tuple<QString, int, QString, int, QDate, int, std::int64_t, QString>;
    struct Keyed {
        Key key;
        CardLine line;
    };
    struct Group {
        Quantity kolOpen, kolD, kolK;
        Money sumOpen, sumD, sumK;
        void add(const CardMovement& r) {
            kolOpen += r.kolOpen;
            sumOpen += r.sumOpen;
            kolD += r.kolD;
            kolK += r.kolK;
            sumD += r.sumD;
            sumK += r.sumK;
        }
        // A total line: the movements summed, the balance at the end.
        CardLine total(int formatline) const {
            CardLine l;
            l.kolD = kolD;
            l.sumD = sumD;
            l.kolK = kolK;
            l.sumK = sumK;
            l.kolOst = kolOpen + kolD - kolK;
            l.sumOst = sumOpen + sumD - sumK;
            l.formatline = formatline;
            return l;
        }
    };
    std::vector<Keyed> out;
    std::set<QString> kinds;
    std::map<std::pair<QString, QString>, Group> groups;
    Group all;
    for (const CardMovement& r : rows) {
        const QString label = cardGroupLabel(r, severalPlaces, severalPersons);
        kinds.insert(r.vidb);
        groups[{r.vidb, label}].add(r);
        all.add(r);
        if (r.rowClass != CardRowClass::Period) {
            continue;
        }
        CardLine l;
        l.date = r.date.toString(QStringLiteral("dd.MM.yyyy"));
        l.number = r.number.trimmed();
        l.content = (r.kindName.trimmed() + QStringLiteral(": ") + r.content.trimmed()).left(250);
        l.price = r.price();
        l.kolD = r.kolD;
        l.sumD = r.sumD;
        l.kolK = r.kolK;
        l.sumK = r.sumK;
        out.push_back({{r.vidb, 1, label, 1, r.date, r.kindOrder, r.docKey, l.number}, l});
    }
    for (const QString& k : kinds) {
        CardLine l;
        l.formatline = 1;
        out.push_back({{k, 0, {}, 0, {}, 0, 0, {}}, l});
    }
    for (const auto& [key, g] : groups) {
        const auto& [vidb, label] = key;
        CardLine open;
        open.date = label;
        open.kolOst = g.kolOpen;
        open.sumOst = g.sumOpen;
        open.formatline = 2;
        out.push_back({{vidb, 1, label, 0, {}, 0, 0, {}}, open});
        CardLine total = g.total(4);
        total.date = QStringLiteral("Итого по КБК:  ") + label;
        out.push_back({{vidb, 1, label, 2, {}, 0, 0, {}}, total});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    sheet.lines.reserve(out.size() + 1);
    for (Keyed& k : out) {
        sheet.lines.push_back(std::move(k.line));
    }
    CardLine grand = all.total(3);
    grand.content = QStringLiteral("ВСЕГО:");
    sheet.lines.push_back(grand);
    return sheet;
}

OffBalanceText offBalanceText(bool receipt, bool hasReceiving, bool hasGiving,
                              const QString& account) {
    const QString digits = account.trimmed().mid(1);
    OffBalanceText t;
    if (receipt) {
        t.kindName = hasGiving ? QStringLiteral("перемещение") : QStringLiteral("поступление");
        t.content = (hasGiving ? QStringLiteral("по забалансовому сч. ")
                               : QStringLiteral("на забалансовый сч. ")) +
                    digits;
    } else {
        t.kindName = hasReceiving ? QStringLiteral("перемещение") : QStringLiteral("выбытие");
        t.content = (hasReceiving ? QStringLiteral("по забалансовому сч. ")
                                  : QStringLiteral("с забалансового сч. ")) +
                    digits;
    }
    return t;
}

QStringList cardSheetNames(const QStringList& itemNames) {
    QStringList out;
    QString previous;
    int run = 0;
    for (const QString& name : itemNames) {
        const QString base = shell::CodeHelpers::ReplaceSymbols(
            name.trimmed().left(25), QString::fromUtf8(kSheetNameRemoved), QString());
        if (!out.isEmpty() && base.compare(previous, Qt::CaseInsensitive) == 0) {
            ++run;
            out << base + QStringLiteral(" (%1)").arg(run);
        } else {
            run = 0;
            out << base;
        }
        previous = base;
    }
    return out;
}

QString cardProgressNote(int sheet, int count, const QString& itemName) {
    return QStringLiteral("wait (%1/%2): ").arg(sheet).arg(count) + itemName.trimmed();
}

}  // namespace vorn::materials::inventories
