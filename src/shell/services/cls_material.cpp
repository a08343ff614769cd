/*
 * Works out an item's average unit price, its balance before a date and its opening figures by
 * summing opening balances and document lines in SQL. Each query is assembled in a Filter, over
 * tables whose names the caller may replace with working copies. For the price and the dated
 * balance, Scope first applies two settings that decide how place, person and budget kind narrow
 * the sums; opening and movements then share that scope, and issues, oper 30, are subtracted.
 * GetOst and GetBeginIznos read no movements and apply their arguments directly, without those
 * settings.
 */
#include "shell/services/cls_material.h"

#include "shell/services/adm_parameters.h"
#include "shell/services/cls_date.h"
#include "shell/services/public_vars.h"

namespace vorn::shell {
namespace {

// Conditions joined by AND with their values in the order of their marks.
struct Filter {
    QStringList sql;
    db::Args args;

    // The values are made in place: a moved temporary makes the compiler see a text that
    // was never set.
    template <typename... V>
    Filter& add(const QString& condition, V&&... values) {
        // Values are bound by position, so a condition needs exactly as many values as it has
        // question marks. A condition containing OR must bring its own parentheses, since where()
        // joins the pieces with a bare AND.
        sql << condition;
        (args.emplace_back(std::forward<V>(values)), ...);
        return *this;
    }
    QString where() const { return sql.join(QLatin1String(" AND ")); }
};

// NULL and blank both become an empty text, which the filters treat as not given.
QString text(const db::Value& v) {
    return v.isNull() ? QString() : v.text().trimmed();
}

// Account and group without the KOSGU part: 105 36 340 gives 105 36.
QString account6(const QString& account) {
    return account.trimmed().left(6);
}

// The opening-balance rows (aliased b) of a place, person, budget kind and account, each
// restricting only when given.
void restrictBalances(Filter& f, const QString& place, const QString& person, const db::Value& vidb,
                      const QString& account) {
    if (!place.trimmed().isEmpty()) {
        f.add(QStringLiteral("b.kodxr = ?"), place.trimmed());
    }
    if (!person.trimmed().isEmpty()) {
        f.add(QStringLiteral("b.kodmol = ?"), person.trimmed());
    }
    if (!text(vidb).isEmpty()) {
        f.add(QStringLiteral("b.vidb = ?"), text(vidb));
    }
    if (!account6(account).isEmpty()) {
        f.add(QStringLiteral("substr(b.sch, 1, 6) = ?"), account6(account));
    }
}

}  // namespace

// Which places, persons and budget kind restrict the lines, after the two settings.
struct cls_Material::Scope {
    QString place;
    QString person;
    QString vidb;
    // Set when the person is to be matched by name across places; place and person are then empty,
    // so this is the only restriction on them.
    bool byName = false;
    std::optional<QString> personName;  // nothing: the person given is not known

    // The place, person and name conditions on a table aliased `a` with kodxr and kodmol.
    void restrict(Filter& f, const QString& a, int org) const {
        if (!place.isEmpty()) {
            f.add(a + QStringLiteral(".kodxr = ?"), place);
        }
        if (!person.isEmpty()) {
            f.add(a + QStringLiteral(".kodmol = ?"), person);
        }
        if (byName) {
            if (!personName) {
                // An unknown person must match nothing. Leaving the condition out would instead
                // sum the lines of everybody.
                f.add(QStringLiteral("0 = 1"));
                return;
            }
            // EXISTS keeps a row from being counted twice when several entries of mol fit its
            // place and person. The name is compared for the row's own holder, so all places where
            // that name occurs are taken together.
            f.add(QStringLiteral("EXISTS (SELECT 1 FROM mol p JOIN mestxr x ON p.c_xr = x.c_tab "
                                 "WHERE x.c_org = ? AND x.kod = %1.kodxr AND p.kodmol = %1.kodmol "
                                 "AND p.im = ?)")
                      .arg(a),
                  org, *personName);
        }
    }
};

cls_Material::cls_Material(db::Database& db, int kodOrg, int year, ParameterReader selectParameter)
    : db_(db), kodOrg_(kodOrg), year_(year), parameter_(std::move(selectParameter)) {}

// The lambda holds a reference to adm, which must therefore outlive this object. Organisation and
// year are copied now, so later changes to vars do not reach it.
cls_Material::cls_Material(db::Database& db, PublicVars& vars, AdmParameters& adm)
    : cls_Material(db, vars.m_kodorg, vars.m_year,
                   [&adm](const QString& n, int org, int year, const QString& deflt) {
                       return adm.SelectParameter(n, org, year, deflt);
                   }) {}

// A blank name means the regular table. The name becomes part of the SQL text, where it cannot be
// bound as a value, hence the quoting.
QString cls_Material::name(const QString& given, const char* table) const {
    return db::Database::quoteName(given.trimmed().isEmpty() ? QString::fromLatin1(table)
                                                             : given.trimmed());
}

QDate cls_Material::balanceDate() const {
    const QDate first(year_, 1, 1);
    // Stored as the settings page writes its dates, the short text with a two-digit year;
    // older databases may hold a four-digit year or the ISO form.
    const QString stored =
        parameter_(QStringLiteral("date_ostat_mat"), kodOrg_, year_, shortDateText(first))
            .trimmed();
    QDate d = shortDateFromText(stored);
    if (!d.isValid()) {
        d = QDate::fromString(stored, QStringLiteral("yyyy-MM-dd"));
    }
    // An unreadable setting has the same effect as a missing one: 1 January of the working year.
    return d.isValid() ? d : first;
}

// Both settings default to 1, which keeps the restrictions as given; only 0 widens the sums. The
// first replaces place and person by the person's name, the second drops the budget kind.
cls_Material::Scope cls_Material::scope(const QString& place, const QString& person,
                                        const db::Value& vidb) const {
    Scope s;
    s.place = place.trimmed();
    s.person = person.trimmed();
    s.vidb = text(vidb);
    const QString one = QStringLiteral("1");
    if (parameter_(QStringLiteral("calc_cena_sred"), 0, 0, one).trimmed() == QLatin1String("0")) {
        // A person is looked up by place and code together. If only one of them is given, no name
        // is sought, and the clearing below leaves no restriction by place or person.
        if (!s.place.isEmpty() && !s.person.isEmpty()) {
            s.byName = true;
            auto found = db_.scalar(
                u"SELECT p.im FROM mol p JOIN mestxr x ON p.c_xr = x.c_tab "
                u"WHERE x.c_org = ? AND x.kod = ? AND p.kodmol = ?",
                {kodOrg_, s.place, s.person});
            if (found) {
                s.personName = found->text();
            }
        }
        // Cleared only after the lookup, which still needs both. If they stayed, the sums would
        // remain tied to the one place.
        s.place.clear();
        s.person.clear();
    }
    if (parameter_(QStringLiteral("calc_cena_vidb_sred"), 0, 0, one).trimmed() ==
        QLatin1String("0")) {
        s.vidb.clear();
    }
    return s;
}

// The directory price is returned at once where it applies; otherwise the price is the opening
// plus receipts less issues, value divided by quantity. An opening of 10 for 1000.00, a receipt of
// 5 for 800.00 and an issue of 3 for 300.00 leave 12 for 1500.00, so 125.00. A failed query gives
// an empty price, not one built from part of the figures.
UnitPrice cls_Material::CalcCenaSr(const QString& kind, bool force, const QDate& endDate,
                                   const QString& kod, const db::Value& vidb, const QString& place,
                                   const QString& person, const Tables& tables,
                                   long long operationId, bool lastDay) {
    Q_UNUSED(force);
    const Scope s = scope(place, person, vidb);
    const QString materials = name(tables.materspr, "materspr");
    // For these two kinds the directory price is used whatever the item's pruch says.
    const bool directoryPrice =
        kind.trimmed() == QLatin1String("10") || kind.trimmed() == QLatin1String("20");
    auto item = db_.query(
        QStringLiteral("SELECT pruch, cena FROM %1 WHERE kod = ? LIMIT 1").arg(materials), {kod});
    if (!item) {
        return {};
    }
    if (item->empty()) {
        // When the directory itself has just been searched, there is nowhere else to look.
        if (materials == db::Database::quoteName(u"materspr")) {
            return {};
        }
        // An item missing from the working copy: the directory itself, with the same test.
        auto own = db_.query(u"SELECT pruch, cena FROM materspr WHERE kod = ? LIMIT 1", {kod});
        if (own && !own->empty() &&
            ((*own)[0]["pruch"].text().trimmed() == QLatin1String("1") || directoryPrice)) {
            return UnitPrice::of((*own)[0]["cena"].money());
        }
        // No average is tried for an item that is missing from the working copy.
        return {};
    }
    if ((*item)[0]["pruch"].text().trimmed() == QLatin1String("1") || directoryPrice) {
        return UnitPrice::of((*item)[0]["cena"].money());
    }

    const QDate yearStart(year_, 1, 1);
    const QDate yearEnd(year_, 12, 31);
    Filter opening;
    opening.add(QStringLiteral("b.c_org = ?"), kodOrg_)
        .add(QStringLiteral("b.kodmat = ?"), kod)
        .add(QStringLiteral("b.datoper >= ? AND b.datoper <= ?"), yearStart, yearEnd);
    if (!s.vidb.isEmpty()) {
        opening.add(QStringLiteral("b.vidb = ?"), s.vidb);
    }
    s.restrict(opening, QStringLiteral("b"), kodOrg_);
    // Only the earliest opening date of the year is taken. The movements are summed from that date
    // on, so adding a later opening would count the same stock again.
    auto first = db_.query(QStringLiteral("SELECT b.datoper AS datoper, vsumq(b.kolm) AS kolm, "
                                          "vsum(b.summ) AS summ FROM %1 b WHERE %2 "
                                          "GROUP BY b.datoper ORDER BY b.datoper LIMIT 1")
                               .arg(name(tables.ostatmat, "ostatmat"), opening.where()),
                           opening.args);
    if (!first) {
        return {};
    }
    QDate openingDate;
    Quantity quantity;
    Money value;
    // Without an opening the sums start at zero and the movements of the whole year count.
    if (!first->empty()) {
        openingDate = (*first)[0]["datoper"].date();
        quantity = (*first)[0]["kolm"].quantity();
        value = (*first)[0]["summ"].money();
    }

    Filter lines;
    lines.add(QStringLiteral("d.c_org = ?"), kodOrg_)
        .add(QStringLiteral("m.kodmat = ?"), kod)
        .add(QStringLiteral("d.datdok >= ? AND d.datdok <= ?"), yearStart, yearEnd);
    // Documents before the opening date are already contained in the opening.
    if (openingDate.isValid()) {
        lines.add(QStringLiteral("d.datdok >= ?"), openingDate);
    }
    if (endDate.isValid()) {
        // The end date itself is included. With lastDay its issues are left out while its receipts
        // still count.
        lines.add(QStringLiteral("d.datdok <= ?"), endDate);
        if (lastDay) {
            lines.add(QStringLiteral("NOT (m.oper = '30' AND d.datdok = ?)"), endDate);
        }
    }
    if (!s.vidb.isEmpty()) {
        lines.add(QStringLiteral("o.vidb = ?"), s.vidb);
    }
    s.restrict(lines, QStringLiteral("m"), kodOrg_);
    // Keeps the given operation out of the average; 0 means that there is none to leave out.
    if (operationId != 0) {
        lines.add(QStringLiteral("m.id <> ?"), operationId);
    }
    // The item's method is tested once, not joined: an item code that stands twice in the
    // directory must not count its lines twice.
    lines.add(QStringLiteral("EXISTS (SELECT 1 FROM %1 s WHERE s.kod = ? AND s.pruch = '2')")
                  .arg(materials),
              kod);
    auto moved = db_.query(
        QStringLiteral("SELECT m.oper AS oper, vsumq(m.kolm) AS kolm, vsum(m.summ) AS summ "
                       "FROM %1 m JOIN %2 o ON o.counter = m.counter AND o.id = m.id "
                       "JOIN %3 d ON d.counter = m.counter WHERE %4 GROUP BY m.oper")
            .arg(name(tables.dvimat, "dvimat"), name(tables.operab, "operab"),
                 name(tables.documents, "documents"), lines.where()),
        lines.args);
    if (!moved) {
        return {};
    }
    // There is one row for each oper. Only 30 is subtracted, and whatever else occurs is added.
    for (auto r : *moved) {
        const bool issue = r["oper"].text().trimmed() == QLatin1String("30");
        quantity += issue ? -r["kolm"].quantity() : r["kolm"].quantity();
        value += issue ? -r["summ"].money() : r["summ"].money();
    }
    // An average over a negative quantity or value would be meaningless, so no price is given. A
    // quantity of zero passes this test and is left to UnitPrice::ratio.
    if (quantity < Quantity() || value < Money()) {
        return {};
    }
    return UnitPrice::ratio(value, quantity);
}

// Returns one opening figure for exactly the date from balanceDate, or nothing when no row
// matches. The column is matched against three names and never placed in the SQL itself, because
// it comes from the caller as free text.
std::optional<db::Value> cls_Material::GetOst(const QString& column, const QString& kod,
                                              const QString& place, const QString& person,
                                              const QString& account, const db::Value& vidb,
                                              bool revaluation, const QString& materspr,
                                              const QString& ostatmat) {
    Q_UNUSED(revaluation);
    Q_UNUSED(materspr);
    const QString c = column.trimmed().toLower();
    QString figure;
    if (c == QLatin1String("datoper")) {
        figure = QStringLiteral("max(b.datoper)");
    } else if (c == QLatin1String("kolm")) {
        figure = QStringLiteral("vsumq(b.kolm)");
    } else if (c == QLatin1String("summ")) {
        figure = QStringLiteral("vsum(b.summ)");
    } else {
        return std::nullopt;  // no other column is a balance figure
    }
    Filter f;
    f.add(QStringLiteral("b.c_org = ?"), kodOrg_)
        .add(QStringLiteral("b.kodmat = ?"), kod)
        .add(QStringLiteral("b.datoper = ?"), balanceDate());
    restrictBalances(f, place, person, vidb, account);
    // An aggregate without GROUP BY returns a row even when nothing matched, so count(*) is needed
    // to tell no balance from a balance of zero.
    auto rows = db_.query(QStringLiteral("SELECT count(*) AS n, %1 AS v FROM %2 b WHERE %3")
                              .arg(figure, name(ostatmat, "ostatmat"), f.where()),
                          f.args);
    if (!rows || rows->empty() || (*rows)[0]["n"].integer() == 0) {
        return std::nullopt;
    }
    const db::Value v = (*rows)[0]["v"];
    if (c == QLatin1String("datoper")) {
        return db::Value(v.date());
    }
    return v;
}

// Gives the balance at the start of the date, so documents of that day do not count. The opening
// comes from balanceDate, the same day from which the movements are summed; moving one without the
// other would lose or repeat documents.
cls_Material::Balance cls_Material::GetPrihRashOnDate(const QDate& date, const QString& kod,
                                                      const QString& place, const QString& person,
                                                      const QString& account, const db::Value& vidb,
                                                      const Tables& tables, long long operationId,
                                                      bool lastDay) {
    const Scope s = scope(place, person, vidb);
    const QDate from = balanceDate();

    // The opening follows the same places and persons as the movements, so that a balance
    // by the person's name does not add the openings of everyone else.
    Quantity quantity;
    Money value;
    {
        Filter f;
        f.add(QStringLiteral("b.c_org = ?"), kodOrg_)
            .add(QStringLiteral("b.kodmat = ?"), kod)
            .add(QStringLiteral("b.datoper = ?"), from);
        if (!s.vidb.isEmpty()) {
            f.add(QStringLiteral("b.vidb = ?"), s.vidb);
        }
        if (!account6(account).isEmpty()) {
            f.add(QStringLiteral("substr(b.sch, 1, 6) = ?"), account6(account));
        }
        s.restrict(f, QStringLiteral("b"), kodOrg_);
        auto rows = db_.query(QStringLiteral("SELECT vsumq(b.kolm) AS kolm, vsum(b.summ) AS summ "
                                             "FROM %1 b WHERE %2")
                                  .arg(name(tables.ostatmat, "ostatmat"), f.where()),
                              f.args);
        if (rows && !rows->empty()) {
            quantity = (*rows)[0]["kolm"].quantity();
            value = (*rows)[0]["summ"].money();
        }
    }

    Filter lines;
    lines.add(QStringLiteral("d.c_org = ?"), kodOrg_)
        .add(QStringLiteral("m.kodmat = ?"), kod)
        .add(QStringLiteral("d.datdok >= ? AND d.datdok <= ?"), QDate(year_, 1, 1),
             QDate(year_, 12, 31))
        .add(QStringLiteral("d.datdok >= ?"), from);
    if (date.isValid()) {
        // For 15 March the last day counted is 14 March, and lastDay then leaves out the issues of
        // the 14th. An invalid date sets no end other than that of the year.
        lines.add(QStringLiteral("d.datdok <= ?"), date.addDays(-1));
        if (lastDay) {
            lines.add(QStringLiteral("NOT (m.oper = '30' AND d.datdok = ?)"), date.addDays(-1));
        }
    }
    s.restrict(lines, QStringLiteral("m"), kodOrg_);
    if (operationId != 0) {
        lines.add(QStringLiteral("m.id <> ?"), operationId);
    }
    const QString acc = account6(account);
    // The item's account is the debit for a receipt, oper 20, and the credit for an issue, oper
    // 30. Without an account given, lines where that side is 106 are left out.
    if (acc.isEmpty()) {
        lines.add(
            QStringLiteral("NOT (m.oper = '20' AND substr(o.schd, 1, 3) = '106') AND "
                           "NOT (m.oper = '30' AND substr(o.schk, 1, 3) = '106')"));
    } else {
        // The outer parentheses keep the OR from escaping the AND of the other conditions. The
        // account is passed twice, once for each mark.
        lines.add(QStringLiteral("((m.oper = '20' AND substr(o.schd, 1, 6) = ?) OR "
                                 "(m.oper = '30' AND substr(o.schk, 1, 6) = ?))"),
                  acc, acc);
        if (!s.vidb.isEmpty()) {
            lines.add(QStringLiteral("o.vidb = ?"), s.vidb);
        }
    }
    auto moved = db_.query(
        QStringLiteral("SELECT m.oper AS oper, vsumq(m.kolm) AS kolm, vsum(m.summ) AS summ "
                       "FROM %1 m JOIN %2 o ON o.id = m.id JOIN %3 d ON d.counter = m.counter "
                       "WHERE %4 GROUP BY m.oper")
            .arg(name(tables.dvimat, "dvimat"), name(tables.operab, "operab"),
                 name(tables.documents, "documents"), lines.where()),
        lines.args);
    if (moved) {
        for (auto r : *moved) {
            const bool issue = r["oper"].text().trimmed() == QLatin1String("30");
            quantity += issue ? -r["kolm"].quantity() : r["kolm"].quantity();
            value += issue ? -r["summ"].money() : r["summ"].money();
        }
    }
    return {quantity, value};
}

// Sums, over the opening rows, the recorded value less the directory price times the quantity. For
// 10 pieces recorded at 1000.00 with a directory price of 120.00 the result is minus 200.00.
// Unlike GetOst it takes opening rows of any date in the working year, and it returns zero when
// there are none.
Money cls_Material::GetBeginIznos(const QString& kod, const QString& place, const QString& person,
                                  const db::Value& vidb, const QString& account,
                                  const QString& materspr, const QString& ostatmat) {
    Filter f;
    f.add(QStringLiteral("b.c_org = ?"), kodOrg_)
        .add(QStringLiteral("b.kodmat = ?"), kod)
        .add(QStringLiteral("b.datoper >= ? AND b.datoper <= ?"), QDate(year_, 1, 1),
             QDate(year_, 12, 31));
    restrictBalances(f, place, person, vidb, account);
    auto rows = db_.query(QStringLiteral("SELECT b.kolm AS kolm, b.summ AS summ FROM %1 b WHERE %2")
                              .arg(name(ostatmat, "ostatmat"), f.where()),
                          f.args);
    if (!rows || rows->empty()) {
        return Money();
    }
    auto price = db_.scalar(
        QStringLiteral("SELECT cena FROM %1 WHERE kod = ? LIMIT 1").arg(name(materspr, "materspr")),
        {kod});
    // An item without a price counts at zero, so the result is then the plain sum of the recorded
    // values.
    const Money cena = price ? price->money() : Money();
    // Summed exactly at five decimals (kopecks times thousandths), rounded once.
    __int128 units = 0;
    for (auto r : *rows) {
        // The value is multiplied by 1000 to match the scale of price times quantity. In the
        // example, 100000 * 1000 less 12000 * 10000 is minus 20000000, and dividing by 1000 gives
        // minus 20000 kopecks. The wide type leaves room for products that may not fit in 64 bits.
        units += static_cast<__int128>(r["summ"].money().units()) * 1000 -
                 static_cast<__int128>(cena.units()) * r["kolm"].quantity().units();
    }
    return Money::fromUnits(fixed_detail::roundDiv(units, 1000));
}

}  // namespace vorn::shell
