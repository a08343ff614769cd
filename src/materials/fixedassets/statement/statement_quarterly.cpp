#include "materials/fixedassets/statement/statement_quarterly.h"

#include "platform/db/database.h"
#include "platform/db/functions.h"

#include <algorithm>
#include <string>

namespace vorn::materials::fixedassets {

namespace {

Value5 times(Quantity q, Money unit) {
    return multiply<5>(q, unit);
}

// A receipt or disposal valued at the quarter's unit value; one without a count at its amount.
Value5 valued(Quantity q, Money summ, Money unit) {
    return q.isZero() ? summ.to<5>() : times(q, unit);
}

void addSums(QuarterFigure& to, const QuarterFigure& f) {
    to.summ += f.summ;
    to.bal += f.bal;
}
void addAll(QuarterFigure& to, const QuarterFigure& f) {
    to.kolm += f.kolm;
    addSums(to, f);
}

bool moves(const QuarterFigure& f) {
    return !f.kolm.isZero() || !f.summ.isZero();
}

bool nothingToShow(const QuarterlyRow& r) {
    if (moves(r.o1)) {
        return false;
    }
    for (std::size_t q = 0; q < 4; ++q) {
        if (moves(r.d[q]) || moves(r.k[q])) {
            return false;
        }
    }
    return true;
}

}  // namespace

void QuarterlyView::add(const QuarterRow& m) {
    auto found = index_.find(m.kodmat);
    if (found == index_.end()) {
        QuarterlyRow r;
        r.kodmat = m.kodmat;
        found = index_.insert(m.kodmat, int(items_.size()));
        items_.push_back(r);
    }
    QuarterlyRow& r = items_[std::size_t(*found)];
    // The row's own share, added to its item and to the grand total.
    QuarterlyRow share;
    share.o1 = {m.kolm_o1, m.summ_o1, times(m.kolm_o1, m.cena_o1)};
    Quantity kolm = m.kolm_o1;
    Money summ = m.summ_o1;
    for (std::size_t q = 0; q < 4; ++q) {
        const Money in = m.summ_kv_d[q] + m.am_kv_d[q];
        const Money out = m.summ_kv_k[q] + m.am_kv_k[q];
        share.d[q] = {m.kolm_kv_d[q], in, valued(m.kolm_kv_d[q], m.summ_kv_d[q], m.cena_kv[q])};
        share.k[q] = {m.kolm_kv_k[q], out, valued(m.kolm_kv_k[q], m.summ_kv_k[q], m.cena_kv[q])};
        kolm += m.kolm_kv_d[q] - m.kolm_kv_k[q];
        summ += in - out;
        // Every balance at the unit value of the quarter's last day.
        share.o[q] = {kolm, summ, times(kolm, m.cena_kv[q])};
    }
    addAll(r.o1, share.o1);
    addSums(grand_.o1, share.o1);
    for (std::size_t q = 0; q < 4; ++q) {
        addAll(r.d[q], share.d[q]);
        addAll(r.k[q], share.k[q]);
        addAll(r.o[q], share.o[q]);
        addSums(grand_.d[q], share.d[q]);
        addSums(grand_.k[q], share.k[q]);
        addSums(grand_.o[q], share.o[q]);
    }
}

std::optional<std::vector<QuarterlyRow>> QuarterlyView::finish() {
    struct Names {
        QString numinv;
        QString immat;
    };
    QHash<QString, Names> names;
    if (!items_.empty() &&
        !db_.forEachRow(u"SELECT kod, numinv, immat FROM materspr ORDER BY c_tab", {},
                        [&](const db::StreamedRow& r) {
                            auto text = [&](int i) {
                                const std::string_view b = r.text(i);
                                return QString::fromUtf8(b.data(), qsizetype(b.size()));
                            };
                            const QString kod = text(0);
                            if (index_.contains(kod) && !names.contains(kod)) {
                                names.insert(kod, {text(1), text(2)});
                            }
                        })) {
        return std::nullopt;
    }
    std::vector<QuarterlyRow> rows;
    rows.reserve(items_.size() + 1);
    for (QuarterlyRow& r : items_) {
        if (const auto n = names.constFind(r.kodmat); n != names.cend()) {
            r.numinv = n->numinv;
            r.immat = n->immat;
        }
        if (allMat_ || !nothingToShow(r)) {
            rows.push_back(r);
        }
    }
    QuarterlyRow grand = grand_;
    grand.gr = 3;
    rows.push_back(grand);

    std::vector<std::pair<std::string, std::size_t>> order;
    order.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string key(1, char('0' + rows[i].gr));
        db::appendSortKey((byInventoryNumber_ ? rows[i].numinv : rows[i].kodmat).toStdString(),
                          key);
        order.emplace_back(std::move(key), i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QuarterlyRow> out;
    out.reserve(rows.size());
    for (const auto& [key, i] : order) {
        out.push_back(rows[i]);
        out.back().c_tab = int(out.size());
    }
    return out;
}

db::TableDef quarterlyLayout(const QString& name) {
    using namespace db::col;
    db::TableDef t;
    t.name = name;
    t.columns = {I("c_tab"),      I("gr"),         I("gr2"),       I("gr3"),
                 C("kodmat", 12), C("numinv", 20), C("immat", 150)};
    auto figure = [&](const QString& suffix) {
        t.columns.push_back(B(QStringLiteral("kolm_") + suffix, 3));
        t.columns.push_back(B(QStringLiteral("summ_") + suffix, 2));
        t.columns.push_back(B(QStringLiteral("bal_") + suffix, 5));
    };
    figure(QStringLiteral("o1"));
    for (int q = 1; q <= 4; ++q) {
        for (const char* part : {"d", "k", "o"}) {
            figure(QStringLiteral("%1kv_%2").arg(q).arg(QLatin1String(part)));
        }
    }
    t.columns.push_back(L("fl_sel"));
    return t;
}

bool writeQuarterly(db::Database& db, const QString& name, const std::vector<QuarterlyRow>& rows) {
    db.dropCursor(name);
    const db::TableDef layout = quarterlyLayout(name);
    if (!db.createCursor(name, layout)) {
        return false;
    }
    return insertCursorRows(
        db, name, int(layout.columns.size()), rows.size(), [&](std::size_t i, db::Args& a) {
            const QuarterlyRow& r = rows[i];
            a.insert(a.end(), {r.c_tab, r.gr, r.gr2, r.gr3, r.kodmat, r.numinv, r.immat});
            auto figure = [&](const QuarterFigure& f) {
                a.push_back(f.kolm.toStored());
                a.push_back(f.summ.toStored());
                a.push_back(f.bal.toStored());
            };
            figure(r.o1);
            for (std::size_t q = 0; q < 4; ++q) {
                figure(r.d[q]);
                figure(r.k[q]);
                figure(r.o[q]);
            }
            a.push_back(r.fl_sel);
        });
}

}  // namespace vorn::materials::fixedassets
