#include "materials/fixedassets/statement/statement_views.h"

#include "platform/db/database.h"
#include "platform/db/functions.h"
#include "shell/services/cls_counter.h"
#include "shell/services/org_requisites.h"

#include <algorithm>
#include <map>
#include <string>

namespace vorn::materials::fixedassets {

namespace {

Value5 wide(Money m) {
    return m.to<5>();
}
Value5 times(Quantity q, Money unit) {
    return multiply<5>(q, unit);
}

// The six figures whose zero drops a row when only the rows with figures are shown.
bool nothingToShow(const StatementRow& r) {
    return r.kolm_on.isZero() && r.summ_on.isZero() && r.kolm_d.isZero() && r.summ_d.isZero() &&
           r.kolm_k.isZero() && r.summ_k.isZero();
}

// The date as odate.DateToStr layout 1 gives it: year.month.day, or 50 blanks.
QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString(50, QLatin1Char(' '));
}

void addSums(StatementRow& total, const StatementRow& r) {
    total.summ_o1 += r.summ_o1;
    total.summ_on += r.summ_on;
    total.summ_d += r.summ_d;
    total.summ_k += r.summ_k;
    total.summ_ok += r.summ_ok;
    total.cena_o1 += r.cena_o1;
    total.cena_on += r.cena_on;
    total.cena_d += r.cena_d;
    total.cena_k += r.cena_k;
    total.cena_ok += r.cena_ok;
}

void appendNumber(std::string& key, int n) {
    key.push_back(char('0' + n));
}
void appendText(std::string& key, const QString& text) {
    db::appendSortKey(text.toStdString(), key);
}

struct Attributes {
    QString numinv;
    QString immat;
    QString edizm;
    QString sch;
    QString zav_num;
    QDate datvvod;
    QDate date_out;
    bool bib_fond = false;
    int metod_amort = 0;
    Fixed<6> nizn;
    bool chain = false;  // with its materspr_dop and materspr_dop2 rows
};

}  // namespace

StatementViews::StatementViews(db::Database& db, shell::OrgRequisites& org,
                               const StatementSelection& s, const ViewSettings& settings,
                               bool allMat, int year)
    : db_(db),
      org_(org),
      s_(s),
      settings_(settings),
      allMat_(allMat),
      year_(year),
      view_(s.save_kodvar) {}

QString StatementViews::keyOf(const MovementRow& r) const {
    const QChar sep(0x1f);
    const bool vidb = settings_.vidbColumn;
    switch (view_) {
        case 1:
            return r.kodmat;
        case 6:
            return r.immol.value_or(QString()) + sep + r.kodmat + sep + (vidb ? r.vidb : QString());
        default: {
            QString k = r.kodxr + sep + r.imxr.value_or(QString()) + sep + r.kodmol + sep +
                        r.immol.value_or(QString()) + sep + r.kodmat + sep +
                        (vidb ? r.vidb : QString()) + sep + r.sch + sep +
                        (r.sum_uchet ? QLatin1Char('1') : QLatin1Char('0'));
            if (s_.filterOnKoran) {
                k += sep + r.koran + sep + r.koran2 + sep + r.koran3;
            }
            return k;
        }
    }
}

void StatementViews::add(const MovementRow& m) {
    const QString key = keyOf(m);
    auto found = index_.find(key);
    if (found == index_.end()) {
        StatementRow r;
        r.kodmat = m.kodmat;
        if (view_ != 1) {
            r.immol = m.immol.value_or(QString());
            if (settings_.vidbColumn) {
                r.vidb = m.vidb;
            }
        }
        if (view_ == 3) {
            r.kodxr = m.kodxr;
            r.imxr = m.imxr.value_or(QString());
            r.kodmol = m.kodmol;
            r.sch = m.sch;
            r.sum_uchet = m.sum_uchet;
            if (s_.filterOnKoran) {
                r.koran = m.koran;
                r.koran2 = m.koran2;
                r.koran3 = m.koran3;
            }
        }
        found = index_.insert(key, int(items_.size()));
        items_.push_back(r);
    }
    StatementRow& r = items_[std::size_t(*found)];
    r.kolm_o1 += m.kolm_o1;
    r.summ_o1 += m.summ_o1;
    const Quantity on = m.kolm_o1 + m.kolm_on_d - m.kolm_on_k;
    const Quantity ok = m.kolm_o1 + m.kolm_ok_d - m.kolm_ok_k;
    r.kolm_on += on;
    r.summ_on += m.summ_o1 + m.summ_on_d - m.summ_on_k - m.am_on;
    r.kolm_d += m.kolm_d;
    r.summ_d += m.summ_d + m.am_d;
    r.kolm_k += m.kolm_k;
    r.summ_k += m.summ_k + m.am_k;
    r.kolm_ok += ok;
    r.summ_ok += m.summ_o1 + m.summ_ok_d - m.summ_ok_k - m.am_ok;
    if (view_ == 1) {
        return;
    }
    if (view_ == 3 && m.sum_uchet) {
        // Kept by value: the opening's value is the item's own, not times its count, and
        // depreciation never enters it.
        const Money opening = m.gr == 4 ? (m.cena_o1.isZero() ? m.summ_o1 : m.cena_o1) : Money();
        r.cena_o1 += wide(opening);
        r.cena_on += wide(opening + m.summ_on_d - m.summ_on_k);
        r.cena_d += wide(m.summ_d);
        r.cena_k += wide(m.summ_k);
        r.cena_ok += wide(opening + m.summ_ok_d - m.summ_ok_k);
        return;
    }
    r.cena_o1 += times(m.kolm_o1, m.cena_o1);
    r.cena_on += times(on, m.cena_on);
    // A value without a count (a modernisation) counts as its amount.
    r.cena_d += m.kolm_d.isZero() ? wide(m.summ_d) : times(m.kolm_d, m.cena_on);
    r.cena_k += m.kolm_k.isZero() ? wide(m.summ_k) : times(m.kolm_k, m.cena_on);
    r.cena_ok += times(ok, m.cena_ok);
}

std::optional<std::vector<StatementRow>> StatementViews::finish() {
    // The items' attributes, the first directory row of each code.
    QHash<QString, Attributes> attributes;
    QHash<QString, bool> wanted;
    for (const StatementRow& r : items_) {
        wanted.insert(r.kodmat, true);
    }
    if (!wanted.isEmpty() &&
        !db_.forEachRow(u"SELECT m.kod, m.numinv, m.immat, m.edizm, m.sch, mdop.zav_num, "
                        u"mdop.datvvod, dop2.date_out, mdop.c_mat IS NOT NULL AND dop2.c_mat IS "
                        u"NOT NULL, mdop.bib_fond, dop2.metod_amort, dop2.nizn FROM materspr m "
                        u"LEFT JOIN materspr_dop mdop ON mdop.c_mat = "
                        u"m.c_tab LEFT JOIN materspr_dop2 dop2 ON dop2.c_mat = m.c_tab ORDER BY "
                        u"m.c_tab",
                        {}, [&](const db::StreamedRow& r) {
                            auto text = [&](int i) {
                                const std::string_view b = r.text(i);
                                return QString::fromUtf8(b.data(), qsizetype(b.size()));
                            };
                            const QString kod = text(0);
                            if (!wanted.contains(kod) || attributes.contains(kod)) {
                                return;
                            }
                            Attributes a;
                            a.numinv = text(1);
                            a.immat = text(2);
                            a.edizm = text(3);
                            a.sch = text(4);
                            a.zav_num = text(5);
                            a.datvvod = QDate::fromString(text(6), Qt::ISODate);
                            a.date_out = QDate::fromString(text(7), Qt::ISODate);
                            a.chain = r.integer(8) != 0;
                            a.bib_fond = r.integer(9) != 0;
                            a.metod_amort = int(r.integer(10));
                            a.nizn = r.fixed<6>(11);
                            attributes.insert(kod, a);
                        })) {
        return std::nullopt;
    }

    if (view_ == 3) {
        // Sum-only items on the accounts whose revaluation sets the item's own value.
        for (StatementRow& r : items_) {
            if (!r.sum_uchet ||
                (r.sch != QLatin1String("101 28") && r.sch != QLatin1String("101 38"))) {
                continue;
            }
            auto value = [&](Quantity q, const QDate& on) {
                return q.isZero() ? Value5() : wide(org_.GetBalansCenaOnDate(r.kodmat, on));
            };
            r.cena_o1 = value(r.kolm_o1, s_.balanceDate);
            r.cena_on = value(r.kolm_on, s_.from);
            r.cena_d = value(r.kolm_d, s_.to);
            r.cena_k = value(r.kolm_k, s_.to);
            r.cena_ok = value(r.kolm_ok, s_.to);
        }
    }

    std::vector<StatementRow> rows;
    rows.reserve(items_.size() * 2 + 1);
    StatementRow grand;
    grand.gr = 3;
    grand.gr3 = view_ == 1 ? 1 : 2;
    std::map<std::pair<QString, QString>, StatementRow> places;
    std::map<QStringList, StatementRow> persons;
    for (const StatementRow& r : items_) {
        addSums(grand, r);
        if (view_ == 3) {
            StatementRow& place = places[{r.kodxr, r.imxr}];
            if (place.gr2 != 3) {
                place.gr2 = 3;
                place.gr3 = 3;
                place.kodxr = r.kodxr;
                place.imxr = r.imxr;
                place.imxr_str = QString::fromUtf8(kTotalPrefix) + r.imxr;
            }
            addSums(place, r);
        }
        if (view_ != 1) {
            const QStringList key =
                view_ == 3 ? QStringList{r.kodxr, r.imxr, r.kodmol, r.immol} : QStringList{r.immol};
            StatementRow& person = persons[key];
            if (person.gr3 != 3) {
                person.gr3 = 3;
                person.kodxr = r.kodxr;
                person.imxr = r.imxr;
                person.kodmol = r.kodmol;
                person.immol = r.immol;
                if (view_ == 6) {
                    person.kodxr.clear();
                    person.imxr.clear();
                    person.kodmol.clear();
                }
                person.imxr_str = view_ == 3 ? r.imxr : QString();
                person.immol_str = QString::fromUtf8(kTotalPrefix) + r.immol;
            }
            addSums(person, r);
        }
    }
    const DepreciationRules rules = DepreciationRules::forYear(year_, settings_.atOnceEveryYear);
    for (StatementRow& r : items_) {
        const auto a = attributes.constFind(r.kodmat);
        const bool known = a != attributes.cend() && (view_ == 1 || a->chain);
        if (known) {
            r.numinv = a->numinv;
            r.immat = a->immat;
            if (view_ == 1) {
                r.edizm = a->edizm;
            } else {
                r.datvvod = a->datvvod;
                r.date_out = a->date_out;
                if (view_ == 3 && settings_.cadastralNumber &&
                    a->sch.startsWith(QLatin1String("103"))) {
                    r.numinv = a->zav_num;
                }
            }
        }
        if (view_ == 3) {
            r.imxr_str = r.imxr;
            if (settings_.monthlyDepreciation) {
                DepreciationInput in;
                in.chain = known;
                in.sch = r.sch;
                in.kolm_ok = r.kolm_ok;
                in.summ_ok = r.summ_ok;
                in.cena_ok = r.cena_ok;
                if (known) {
                    in.ownSch = a->sch;
                    in.datvvod = a->datvvod;
                    in.bib_fond = a->bib_fond;
                    in.metod_amort = a->metod_amort;
                    in.nizn = a->nizn;
                }
                const MonthlyDepreciation m = finishMonthlyDepreciation(
                    rawMonthlyDepreciation(in, rules, s_.to), r.summ_ok, true);
                r.am_mes = m.am_mes;
                r.summ_oo = m.summ_oo;
            }
        }
        if (view_ != 1) {
            r.immol_str = r.immol;
            if (!r.cena_ok.isZero()) {
                const Value5 worn = r.cena_ok - wide(r.summ_ok);
                r.pr_izn = divide<2>(worn * 100, r.cena_ok).value_or(Money());
            }
        }
        if (!allMat_ && nothingToShow(r)) {
            continue;
        }
        rows.push_back(r);
    }
    for (auto& [key, r] : places) {
        rows.push_back(r);
    }
    for (auto& [key, r] : persons) {
        rows.push_back(r);
    }
    if (allMat_ || view_ != 1 || !nothingToShow(grand)) {
        rows.push_back(grand);
    }

    // The statement's order, by the names as the database's collation orders them.
    std::vector<std::pair<std::string, std::size_t>> order;
    order.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StatementRow& r = rows[i];
        std::string key;
        appendNumber(key, r.gr);
        if (view_ == 1) {
            appendText(key, settings_.byInventoryNumber ? r.numinv : r.kodmat);
        } else {
            if (view_ == 3) {
                appendText(key, r.imxr);
                appendNumber(key, r.gr2);
            }
            appendText(key, r.immol);
            appendNumber(key, r.gr3);
            appendText(key, r.immat);
            if (settings_.vidbColumn) {
                appendText(key, r.vidb);
            }
            if (view_ == 3) {
                appendText(key, r.sch);
                if (s_.filterOnKoran) {
                    appendText(key, r.koran);
                    appendText(key, r.koran2);
                    appendText(key, r.koran3);
                }
            }
        }
        order.emplace_back(std::move(key), i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<StatementRow> out;
    out.reserve(rows.size());
    shell::cls_Counter repeats;
    std::int64_t recno = 0;
    for (const auto& [key, i] : order) {
        StatementRow r = rows[i];
        r.c_tab = int(++recno);
        if (view_ != 1) {
            r.datvvod_str = dateText(r.datvvod);
            r.date_out_str = dateText(r.date_out);
            // A name shows on the first row of its run; every total's label shows.
            if (view_ == 3 && !repeats.CheckRepeat(recno, r.imxr_str.trimmed())) {
                r.imxr_str.clear();
            }
            if (!repeats.CheckRepeat1(recno, r.immol_str.trimmed())) {
                r.immol_str.clear();
            }
            const Value5 worn = r.cena_ok - wide(r.summ_ok);
            r.am_nach = worn.to<2>();
            r.cena_ok = r.cena_ok.to<2>().to<5>();
        }
        out.push_back(std::move(r));
    }
    return out;
}

db::TableDef statementLayout(const QString& name, const StatementShape& shape) {
    using namespace db::col;
    const int view = shape.view;
    const bool vidbColumn = shape.vidbColumn;
    const bool koran = shape.koran;
    db::TableDef t;
    t.name = name;
    t.columns = {I("c_tab"), I("gr"), I("gr2"), I("gr3")};
    auto figures = [&](bool values) {
        for (const char* c : {"o1", "on", "d", "k", "ok"}) {
            t.columns.push_back(B(QStringLiteral("kolm_") + QLatin1String(c), 3));
            t.columns.push_back(B(QStringLiteral("summ_") + QLatin1String(c), 2));
            if (values) {
                t.columns.push_back(B(QStringLiteral("cena_") + QLatin1String(c), 5));
            }
        }
    };
    if (view == 1) {
        t.columns.insert(t.columns.end(),
                         {C("kodmat", 12), C("numinv", 20), C("immat", 150), C("edizm", 20)});
        figures(false);
        t.columns.push_back(L("fl_sel"));
        return t;
    }
    // A total's label is the prefix and the longest name a place or a person can have.
    const int label = 15 + 254;
    if (view == 3) {
        t.columns.insert(t.columns.end(),
                         {C("kodxr", 5), C("imxr", 254), C("kodmol", 3), C("immol", 254)});
    } else {
        t.columns.push_back(C("immol", 254));
    }
    t.columns.push_back(C("kodmat", 12));
    if (vidbColumn) {
        t.columns.push_back(C("vidb", 1));
    }
    if (view == 3) {
        t.columns.push_back(C("sch", 6));
        if (koran) {
            t.columns.insert(t.columns.end(), {C("koran", 30), C("koran2", 30), C("koran3", 30)});
        }
    }
    t.columns.insert(t.columns.end(), {C("numinv", 254), C("immat", 150), D("datvvod"),
                                       C("datvvod_str", 50), D("date_out"), C("date_out_str", 50)});
    if (view == 3) {
        t.columns.push_back(C("imxr_str", label));
    }
    t.columns.push_back(C("immol_str", label));
    figures(true);
    t.columns.insert(t.columns.end(), {B("am_nach", 2), B("pr_izn", 2)});
    if (view == 3 && shape.monthlyDepreciation) {
        t.columns.insert(t.columns.end(), {B("am_mes", 2), B("summ_oo", 2)});
    }
    t.columns.push_back(L("fl_sel"));
    return t;
}

bool writeStatement(db::Database& db, const QString& name, const StatementShape& shape,
                    const std::vector<StatementRow>& rows) {
    const int view = shape.view;
    const bool vidbColumn = shape.vidbColumn;
    const bool koran = shape.koran;
    db.dropCursor(name);
    const db::TableDef layout = statementLayout(name, shape);
    if (!db.createCursor(name, layout)) {
        return false;
    }
    return insertCursorRows(
        db, name, int(layout.columns.size()), rows.size(), [&](std::size_t i, db::Args& a) {
            const StatementRow& r = rows[i];
            a.insert(a.end(), {r.c_tab, r.gr, r.gr2, r.gr3});
            auto figures = [&](bool values) {
                const std::tuple<Quantity, Money, Value5> f[] = {{r.kolm_o1, r.summ_o1, r.cena_o1},
                                                                 {r.kolm_on, r.summ_on, r.cena_on},
                                                                 {r.kolm_d, r.summ_d, r.cena_d},
                                                                 {r.kolm_k, r.summ_k, r.cena_k},
                                                                 {r.kolm_ok, r.summ_ok, r.cena_ok}};
                for (const auto& [q, s, v] : f) {
                    a.push_back(q.toStored());
                    a.push_back(s.toStored());
                    if (values) {
                        a.push_back(v.toStored());
                    }
                }
            };
            if (view == 1) {
                a.insert(a.end(), {r.kodmat, r.numinv, r.immat, r.edizm});
                figures(false);
            } else {
                if (view == 3) {
                    a.insert(a.end(), {r.kodxr, r.imxr, r.kodmol, r.immol});
                } else {
                    a.push_back(r.immol);
                }
                a.push_back(r.kodmat);
                if (vidbColumn) {
                    a.push_back(r.vidb);
                }
                if (view == 3) {
                    a.push_back(r.sch);
                    if (koran) {
                        a.insert(a.end(), {r.koran, r.koran2, r.koran3});
                    }
                }
                a.insert(a.end(),
                         {r.numinv, r.immat, r.datvvod, r.datvvod_str, r.date_out, r.date_out_str});
                if (view == 3) {
                    a.push_back(r.imxr_str);
                }
                a.push_back(r.immol_str);
                figures(true);
                a.insert(a.end(), {r.am_nach.toStored(), r.pr_izn.toStored()});
                if (view == 3 && shape.monthlyDepreciation) {
                    a.insert(a.end(), {r.am_mes.toStored(), r.summ_oo.toStored()});
                }
            }
            a.push_back(false);
        });
}

bool insertCursorRows(db::Database& db, const QString& name, int width, std::size_t count,
                      const std::function<void(std::size_t, db::Args&)>& row) {
    // Many rows a statement: the cursor is the program's own temporary table, written without a
    // transaction (which would take the shared database's write lock), so each statement is
    // a commit of its own.
    const int perStatement = 200;
    const QString one = QLatin1Char('(') + db::placeholders(width) + QLatin1Char(')');
    auto insert = [&](int n) {
        QStringList values;
        for (int i = 0; i < n; ++i) {
            values << one;
        }
        return QStringLiteral("INSERT INTO %1 VALUES %2")
            .arg(db::Database::quoteName(name), values.join(QLatin1Char(',')));
    };
    const QString full = insert(perStatement);
    db::Args batch;
    int pending = 0;
    auto flush = [&] {
        if (pending == 0) {
            return true;
        }
        const bool ok = db.exec(pending == perStatement ? full : insert(pending), batch);
        batch.clear();
        pending = 0;
        return ok;
    };
    for (std::size_t i = 0; i < count; ++i) {
        row(i, batch);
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

}  // namespace vorn::materials::fixedassets
