/*
 * Builds the tables behind the fixed-asset registers, print codes 4, 5, 6, 7, 10, 19 and 29, from
 * the item rows of the statement joined with card, posting and off-balance data. printRegisterForm
 * is the way in: it checks the layout, reads a RegisterScope, fills the header text slots, calls
 * the builder for the code and passes the result to exportTable or exportTables. The builders give
 * nullopt when a query fails, and the print then ends with an empty result. Queries are put
 * together from text pieces with positional placeholders, so arguments must be added in the order
 * their question marks stand in the final SQL.
 */
#include "materials/fixedassets/printforms/register_forms.h"

#include "materials/fixedassets/printforms/form_rows.h"

#include "materials/balances/material_opening.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace vorn::materials::fixedassets {

namespace {

using namespace db::col;

const QString kInformation = QStringLiteral(" Информация");

using form_rows::among;
using form_rows::itemRows;
using form_rows::kItemWithCards;
using form_rows::value5;

// The budget kind a row prints: its own with the kind column, else the kind chosen.
QString kindColumn(db::Database& db, const PrintFormsPreparation& p) {
    // The "?" stands in the SELECT list, ahead of the statement's filter. A caller that gets it
    // must therefore add p.vidb to the arguments before it calls itemRows.
    return form_rows::hasColumn(db, p, QStringLiteral("vidb")) ? QStringLiteral("g.vidb")
                                                               : QStringLiteral("?");
}

Money money(const db::Value& v) {
    return v.money();
}

bool startsWithAny(const QString& a, std::initializer_list<const char*> prefixes) {
    // The prefixes are matched as written, inner blank included: "108 51" matches "108 51 000" but
    // not "10851".
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const char* x) { return a.startsWith(QString::fromUtf8(x)); });
}
bool sixthIn(const QString& a, QStringView set) {
    // The sixth character is the last digit of the account's second group: in "101 34 000" it is
    // '4'. The length test keeps short accounts such as "001" from being indexed past their end.
    return a.size() >= 6 && set.contains(a[5]);
}

}  // namespace

namespace form_rows {

// The filter's values go to the end of args, so values for earlier placeholders must already be
// there and later ones follow. The rowid is named rn because SELECT * leaves it out, and the
// builders sort by g.rn to keep the statement's order.
QString itemRows(const PrintFormsPreparation& p, db::Args& args) {
    return QStringLiteral("(SELECT rowid AS rn, * FROM %1 WHERE %2) g")
        .arg(db::Database::quoteName(p.statement), p.itemRows().sql(args));
}
// Both overloads bind the values instead of writing them into the SQL. Whoever uses the
// condition's text must also add its args, at the point that matches the text.
db::SqlCondition among(const QString& column, const std::vector<int>& values) {
    db::Args a;
    for (int v : values) {
        a.emplace_back(v);
    }
    return db::SqlCondition::in(column, a);
}
db::SqlCondition among(const QString& column, const QStringList& values) {
    db::Args a;
    for (const QString& v : values) {
        a.emplace_back(v);
    }
    return db::SqlCondition::in(column, a);
}
bool hasColumn(db::Database& db, const PrintFormsPreparation& p, const QString& column) {
    // The column is looked for without regard to case, since SQL names don't depend on it either.
    return db.columnsOf(p.statement).contains(column, Qt::CaseInsensitive);
}
shell::ExcelResult exportTable(shell::Session& session, shell::CExportTableToExcel& excel,
                               const std::optional<FormTable>& table, bool cellByCell) {
    // No table means its query failed, and nothing is written. A table with columns but no rows
    // still goes on to writePlan.
    if (!table) {
        return {};
    }
    FormPlan plan;
    // One sheet with a single table; the caller's cellByCell choice is kept here, unlike in
    // exportTables.
    plan.sheets = {FormSheet{{}, {*table}}};
    plan.write = FormPlan::Write::Table;
    plan.cellByCell = cellByCell;
    return writePlan(session, excel, plan);
}

shell::ExcelResult exportTables(shell::Session& session, shell::CExportTableToExcel& excel,
                                const std::vector<FormTable>& tables) {
    FormPlan plan;
    // All the tables go on the one sheet, in the order given.
    plan.sheets = {FormSheet{{}, tables}};
    plan.write = FormPlan::Write::Tables;
    // Cell by cell whatever excel_fast says: every amount exact, the headings' formats row
    // by row.
    plan.cellByCell = true;
    return writePlan(session, excel, plan);
}

bool inInventoryLayout(shell::Session& s, const PrintFormsPreparation& p) {
    // The forms read amounts that need the inventory columns of the statement. Without them the
    // user gets a message and the caller must stop on false.
    if (!p.inventoryColumns) {
        s.ui().messageBox(QString::fromUtf8(kBalancesMessage), ui::kOk + ui::kIconInformation,
                          kInformation);
    }
    return p.inventoryColumns;
}

}  // namespace form_rows

// Gives the rows as plain text: cells trimmed and parted by '|', one row to a line. The column
// names are left out, and a table without rows gives an empty string.
QString listing(const FormTable& table) {
    QStringList out;
    for (const db::Args& r : table.rows) {
        QStringList f;
        for (const db::Value& v : r) {
            f << v.text().trimmed();
        }
        out << f.join(u'|');
    }
    return out.join(u'\n');
}

std::vector<int> RegisterScope::organisations(const PrintFormsPreparation& p) const {
    // With no consolidation the own organisation stands in, so the conditions built from this list
    // always have at least one value.
    return p.organisations.empty() ? std::vector<int>{kodOrg} : p.organisations;
}

// The two settings are read differently. The register number is switched on by anything other than
// "0", the treasury accounts by exactly "1"; a value of "2" would turn on the first and leave the
// second off. Both default to "0", which is off.
RegisterScope RegisterScope::read(shell::Session& s) {
    RegisterScope r;
    r.kodOrg = s.pub.m_kodorg;
    r.year = s.pub.m_year;
    r.ownRegisterNumber =
        s.oadm.SelectParameter(QStringLiteral("obor_reestr_num"), {}, {}, QStringLiteral("0"))
            .trimmed() != u"0";
    r.treasury =
        s.oadm.SelectParameter(QStringLiteral("kazna_in_reestr_munim"), {}, {}, QStringLiteral("0"))
            .trimmed() == u"1";
    return r;
}

// --- codes 4 and 5 ---------------------------------------------------------------------------

std::optional<FormTable> depreciationStatement(db::Database& db, const PrintFormsPreparation& p,
                                               const RegisterScope& scope, bool nonZeroOnly) {
    // The month's depreciation postings of the consolidation, per item, place and person.
    const QDate first(scope.year, p.to.month(), 1);
    // The range is the whole calendar month of p.to within scope.year. Going one month on and one
    // day back finds the last day whatever the month's length: for February 2024 it runs from the
    // 1st to the 29th.
    db::SqlCondition posted{
        QStringLiteral("d.koddok = ? AND (o.schd LIKE '401 20%' OR o.schd LIKE '109%') AND "
                       "o.schk LIKE '104%' AND d.datdok >= ? AND d.datdok <= ?"),
        {QStringLiteral("43"), first, first.addMonths(1).addDays(-1)}};
    posted.append(among(QStringLiteral("d.c_org"), scope.organisations(p)));
    // The arguments follow the SQL text: the kind in the SELECT list, the statement's filter, the
    // posting condition inside the joined subquery, and last the kind in the ON clause. Moving one
    // of these steps binds values to the wrong placeholders.
    db::Args args;
    const QString vidb = kindColumn(db, p);
    if (vidb == u"?") {
        args.emplace_back(p.vidb);
    }
    const QString rows = itemRows(p, args);
    args.insert(args.end(), posted.args.begin(), posted.args.end());
    // A posting is the depreciation of its own budget kind's line: the row's kind with the
    // kind column, else the one kind chosen; with several kinds in one line, of any of them.
    QString sameKind;
    // The kind is compared in the ON clause and not in a WHERE, so an item without a matching
    // posting stays in the statement with a month's depreciation of 0.
    if (vidb != u"?") {
        sameKind = QStringLiteral(" AND a.vidb = g.vidb");
    } else if (!p.vidb.trimmed().isEmpty()) {
        sameKind = QStringLiteral(" AND a.vidb = ?");
        args.emplace_back(p.vidb.trimmed());
    }
    // The subquery must give at most one row for a statement line, or the LEFT JOIN would repeat
    // the line. With postings of 100 and 50 under two kinds and no kind to match, one sum of 150
    // is joined; grouping by kind there would print the item twice. That is why the extra grouping
    // column %6 depends on sameKind.
    const auto got = db.query(
        QStringLiteral(
            "SELECT g.kodmat, %1, g.numinv, g.immat, g.datvvod, g.cena_ok, g.kolm_ok, "
            "IFNULL(a.summ, 0), g.summ_ok, g.immol, g.imxr FROM %2 LEFT JOIN (SELECT dv.kodmat, "
            "dv.kodxr, dv.kodmol%6, vsum(dv.summ) AS summ FROM %3 WHERE %4 GROUP BY 1, 2, 3%6) a "
            "ON a.kodmat = g.kodmat AND a.kodxr = g.kodxr AND a.kodmol = g.kodmol%5 ORDER BY "
            "g.kodmat, g.rn")
            .arg(vidb, rows, QString::fromLatin1(kMaterialLines), posted.sql, sameKind,
                 // The kinds are summed apart only where a line is matched with its own kind.
                 sameKind.isEmpty() ? QString() : QStringLiteral(", o.vidb")),
        args);
    if (!got) {
        return std::nullopt;
    }
    FormTable t;
    // The order here must match the values pushed for a row below, which are placed by position
    // and not by name.
    t.columns = {C("kodmat", 12), C("vidb", 1),    C("numinv", 20), C("immat", 150),
                 D("datvvod"),    B("cena_ok", 2), B("kolm_ok", 3), B("am_mes", 2),
                 B("summ_oo", 2), B("pr_izn", 2),  C("immol", 254), C("imxr", 254)};
    for (auto r : *got) {
        const Money cena = value5(r[5]);
        const Money amMes = money(r[7]);
        const Money residual = money(r[8]);
        // Code 5 leaves out a line only when both amounts are zero. An item with a residual value
        // but no depreciation this month still prints.
        if (nonZeroOnly && amMes.isZero() && residual.isZero()) {
            continue;
        }
        // The wear in percent of the initial value. For a value of 2000.00 and a residual of
        // 500.00 the difference 1500.00 times 100 is divided by 2000.00, giving 75.00. Where
        // divide returns nothing the column gets zero.
        const Money wear =
            divide<2>(Fixed<2>::fromUnits((cena - residual).units() * 100), cena).value_or(Money());
        t.rows.push_back({r[0].text(), r[1].text(), r[2].text(), r[3].text(), r[4], cena,
                          r[6].quantity(), amMes, residual, wear, r[9].text(), r[10].text()});
    }
    return t;
}

// --- codes 6 and 19 --------------------------------------------------------------------------

QString disposalText(const QString& numdok, const QDate& datdok) {
    // Number 15 of 7 March 2024 gives "по док. №15 от 07.03.24"; propertyRegister puts "Выбыл " in
    // front of it.
    return QStringLiteral("по док. №") + numdok.trimmed() + QStringLiteral(" от ") +
           datdok.toString(QStringLiteral("dd.MM.yy"));
}

std::optional<FormTable> propertyRegister(db::Database& db, const PrintFormsPreparation& p,
                                          const RegisterScope& scope, bool quantities) {
    // The disposals of the consolidation, the latest (by date, then number) of each budget
    // kind, item, place and person; and of each item, place and person whatever the kind.
    db::SqlCondition out{QStringLiteral("(o.schk LIKE '101%' OR o.schk LIKE '102%' OR o.schk LIKE "
                                        "'103%') AND dv.oper = ? AND dv.kolm <> 0"),
                         {QStringLiteral("30")}};
    out.append(among(QStringLiteral("d.c_org"), scope.organisations(p)));
    // The sort order matters: the loop below overwrites the text of a repeated key, so the last
    // row read wins. Disposals of 10 February and 5 March under one key leave the text of 5 March.
    const auto disposals =
        db.query(QStringLiteral("SELECT o.vidb, dv.kodmat, dv.kodxr, dv.kodmol, d.numdok, d.datdok "
                                "FROM %1 WHERE %2 ORDER BY d.datdok, d.numdok")
                     .arg(QString::fromLatin1(kMaterialLines), out.sql),
                 out.args);
    if (!disposals) {
        return std::nullopt;
    }
    using Key = std::tuple<QString, QString, QString, QString>;
    // Two maps are kept because a statement line may or may not have one kind. The second has an
    // empty kind in its keys and holds the latest disposal over all kinds.
    std::map<Key, QString> byKind;
    std::map<Key, QString> anyKind;
    for (auto r : *disposals) {
        const QString text = disposalText(r[4].text(), r[5].date());
        // Codes are trimmed here and again when the lookup key is built, so padding in one of the
        // tables can't spoil the match.
        const QString kodmat = r[1].text().trimmed(), kodxr = r[2].text().trimmed(),
                      kodmol = r[3].text().trimmed();
        byKind[{r[0].text().trimmed(), kodmat, kodxr, kodmol}] = text;
        anyKind[{QString(), kodmat, kodxr, kodmol}] = text;
    }
    db::Args args;
    const QString vidb = kindColumn(db, p);
    const bool ownKind = vidb != u"?";
    // The kind is the last selected column but still comes before the FROM clause, so its value is
    // added ahead of the filter's.
    if (!ownKind) {
        args.emplace_back(p.vidb);
    }
    const QString rows = itemRows(p, args);
    // Columns are read by number below: 17 and 18 are the card's place and disposal date, 19 to 22
    // the parts of the disposal key. A column put in the middle shifts all that follow it.
    const auto got = db.query(
        QStringLiteral(
            "SELECT g.sch, d2.num_all, d2.ch_name, d2.num_sch, g.numinv, g.immat, g.datvvod, "
            "d2.okof3, d2.okof, d2.mes_isp, g.kolm_ok, g.cena_ok, g.am_nach, g.summ_ok, g.imxr, "
            "g.immol, d.groupmat, d2.mesto, d2.date_out, g.kodmat, g.kodxr, g.kodmol, %1 FROM "
            "%2%3 ORDER BY m.sch, d2.num_sch, g.immat, g.rn")
            .arg(vidb, rows, QString::fromLatin1(kItemWithCards)),
        args);
    if (!got) {
        return std::nullopt;
    }
    FormTable t;
    t.columns = {C("sch", 6),     C("regnum", 200), C("num_sch", 4), C("numinv", 20),
                 C("immat", 150), D("datvvod"),     C("okof", 254),  I("mes_isp")};
    // The quantity, asked for by code 19, stands between the months of use and the value. The row
    // below adds it at the same point, and the two conditions must stay alike.
    if (quantities) {
        t.columns.push_back(B("kolm_ok", 3));
    }
    for (db::Column c : {B("cena_ok", 2), B("am_nach", 2), B("summ_ok", 2), C("imxr", 254),
                         C("immol", 254), C("groupmat", 254), C("mesto", 254)}) {
        t.columns.push_back(c);
    }
    for (auto r : *got) {
        QString place = r[17].text();
        // Only a card with a disposal date has its place replaced. If no disposal document is
        // found under the key, the card's own place is printed.
        if (r[18].date().isValid()) {
            const Key key{
                ownKind || !p.vidb.trimmed().isEmpty() ? r[22].text().trimmed() : QString(),
                r[19].text().trimmed(), r[20].text().trimmed(), r[21].text().trimmed()};
            // An empty kind, from the row or from the choice, leads to the map over all kinds,
            // whose keys have the same empty first part.
            const auto& from = std::get<0>(key).isEmpty() ? anyKind : byKind;
            if (const auto it = from.find(key); it != from.end()) {
                place = QStringLiteral("Выбыл ") + it->second;
            }
        }
        // The code in okof3 takes precedence, and okof is used only when okof3 is blank.
        const QString okof3 = r[7].text().trimmed();
        db::Args row{r[0].text(),
                     (scope.ownRegisterNumber ? r[2] : r[1]).text(),
                     r[3].text(),
                     r[4].text(),
                     r[5].text(),
                     r[6],
                     okof3.isEmpty() ? r[8].text() : okof3,
                     r[9].integer()};
        if (quantities) {
            row.emplace_back(r[10].quantity());
        }
        for (db::Value v : {db::Value(value5(r[11])), db::Value(money(r[12])),
                            db::Value(money(r[13])), db::Value(r[14].text()),
                            db::Value(r[15].text()), db::Value(r[16].text()), db::Value(place)}) {
            row.push_back(v);
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

// --- codes 7, 10 and 29 ----------------------------------------------------------------------

std::optional<std::vector<RegisterLine>> registerLines(db::Database& db,
                                                       const PrintFormsPreparation& p,
                                                       const RegisterScope& scope) {
    // Balance lines come first, in the statement's order, then the off-balance ones. Each line
    // carries its own account and offBalance mark, which the register builders use to sort and
    // place it.
    std::vector<RegisterLine> out;
    // Reads the thirteen columns of `cards`, which both queries put at the end of their SELECT
    // list; `at` is the number of the first, 5 for the balance query and 6 for the off-balance
    // one. A change to `cards` needs the same change here.
    auto attributes = [&](RegisterLine& l, const db::Row& r, int at) {
        l.mesto = r[at].text();
        l.zavNum = r[at + 1].text();
        l.prim1 = r[at + 2].text();
        l.kadastr = money(r[at + 3]);
        l.datpost = r[at + 4].date();
        l.svedpost = r[at + 5].text();
        l.dateOut = r[at + 6].date();
        l.svedOut = r[at + 7].text();
        l.pravoobl = r[at + 8].text();
        l.ogranich = r[at + 9].text();
        l.naznach = r[at + 10].text();
        l.regnum = (scope.ownRegisterNumber ? r[at + 12] : r[at + 11]).text();
    };
    const QString cards = QStringLiteral(
        "d2.mesto, d.zav_num, d.prim1, d2.kadastrcena, d.datpost, d2.svedpost, d2.date_out, "
        "d2.sved_out, d2.pravoobl, d2.ogranich, d2.naznach, d2.num_all, d2.ch_name");
    db::Args args;
    const QString rows = itemRows(p, args);
    // The account is cut to six characters and completed with " 000", so "101 34" becomes "101 34
    // 000". This is the form in which headings are looked up in the chart of accounts.
    const auto balance =
        db.query(QStringLiteral("SELECT substr(g.sch, 1, 6) || ' 000', g.immat, g.kolm_ok, "
                                "g.cena_ok, g.am_nach, %1 FROM %2%3 ORDER BY g.rn")
                     .arg(cards, rows, QString::fromLatin1(kItemWithCards)),
                 args);
    if (!balance) {
        return std::nullopt;
    }
    for (auto r : *balance) {
        RegisterLine l;
        l.account = r[0].text();
        l.name = r[1].text();
        l.kol = r[2].quantity();
        l.value = value5(r[3]);
        l.depreciation = money(r[4]);
        attributes(l, r, 5);
        out.push_back(std::move(l));
    }
    // Property received for use: the arrivals less the departures before the period's end.
    db::SqlCondition zabal{QStringLiteral("z.c_org = ? AND z.sch = ? AND z.data < ?"),
                           {scope.kodOrg, QStringLiteral("001"), p.to}};
    zabal.append(among(QStringLiteral("z.vidb"), p.kinds));
    // A movement with kodxr filled adds, one with kodxr2 filled subtracts, and one with both
    // cancels out. An arrival of 5, a move of 2 and a departure of 1 give (5 + 2) - (2 + 1) = 4.
    // Taking the lowest c_tab for a code keeps an item from repeating when several materspr rows
    // share it.
    const auto off = db.query(
        QStringLiteral(
            "SELECT q.kodmat, q.kolm, q.summ, m.immat, m.cena, IFNULL(d.sum_uchet, 0), %1 FROM "
            "(SELECT z.kodmat, vsumq(CASE WHEN trim(z.kodxr) <> '' THEN z.kolm ELSE 0 END) - "
            "vsumq(CASE WHEN trim(z.kodxr2) <> '' THEN z.kolm ELSE 0 END) AS kolm, vsum(CASE WHEN "
            "trim(z.kodxr) <> '' THEN z.summ ELSE 0 END) - vsum(CASE WHEN trim(z.kodxr2) <> '' "
            "THEN z.summ ELSE 0 END) AS summ FROM table_mater_zabal z WHERE %2 GROUP BY "
            "z.kodmat) q JOIN materspr m ON m.c_tab = (SELECT min(x.c_tab) FROM materspr x WHERE "
            "x.kod = q.kodmat) LEFT JOIN materspr_dop d ON d.c_mat = m.c_tab LEFT JOIN "
            "materspr_dop2 d2 ON d2.c_mat = m.c_tab ORDER BY q.kodmat")
            .arg(cards, zabal.sql),
        zabal.args);
    if (!off) {
        return std::nullopt;
    }
    for (auto r : *off) {
        const Quantity kol = Quantity::fromDouble(r[1].real());
        // Items that have been wholly given back, or whose balance is negative, are not listed.
        if (kol <= Quantity()) {
            continue;
        }
        RegisterLine l;
        l.account = QStringLiteral("001");
        l.offBalance = true;
        l.name = r[3].text();
        l.kol = kol;
        const Money price = money(r[4]);
        // With sum_uchet set the price stands for the whole holding, otherwise for one unit. Three
        // units at 100.00 are worth 100.00 in the first case and 300.00 in the second.
        l.value = r[5].logical() ? price : multiply<2>(price, kol);
        // What the balance sum lacks of the full value counts as depreciation: a value of 300.00
        // with 250.00 left gives 50.00.
        l.depreciation = l.value - Money::fromDouble(r[2].real());
        attributes(l, r, 6);
        out.push_back(std::move(l));
    }
    return out;
}

// Places an account in section 1 or 2, or gives 0 for one the register leaves out. "101 12 000"
// goes to 1 by its sixth character '2', "101 34 000" to 2 by its '4', and "104 34 000" nowhere.
// The 108 accounts count only with the treasury setting.
int section424(const QString& a, bool treasury) {
    if ((startsWithAny(a, {"101", "103"}) && sixthIn(a, u"123")) || a.trimmed() == u"001" ||
        (treasury && startsWithAny(a, {"108 51", "108 55"}))) {
        return 1;
    }
    if ((a.startsWith(u"101") && sixthIn(a, u"45678")) || a.startsWith(u"102 00") ||
        (treasury && startsWithAny(a, {"108 52", "108 54"}))) {
        return 2;
    }
    return 0;
}

// Takes in more than section424: every 102 account and further 108 accounts. "102 30 000" is in
// section 2 here but gives 0 there.
int section163(const QString& a, bool treasury) {
    if ((startsWithAny(a, {"101", "103"}) && sixthIn(a, u"123")) || a.trimmed() == u"001" ||
        (treasury && startsWithAny(a, {"108 51", "108 55", "108 91", "108 95"}))) {
        return 1;
    }
    if ((a.startsWith(u"101") && sixthIn(a, u"45678")) || a.startsWith(u"102") ||
        (treasury && startsWithAny(a, {"108 52", "108 54", "108 92", "108 9I"}))) {
        return 2;
    }
    return 0;
}

// The off-balance test comes first, because account "001" matches none of the prefixes and would
// end in 2.3. The last return also catches accounts that belong to no section; register163 drops
// those afterwards through section163.
QString subsection163(const QString& a, bool offBalance) {
    if (offBalance) {
        return QStringLiteral("1.2");
    }
    if (startsWithAny(a, {"103", "108 55", "108 95"})) {
        return QStringLiteral("1.1");
    }
    if ((a.startsWith(u"101") && sixthIn(a, u"123")) || a.startsWith(u"108 91")) {
        return QStringLiteral("1.2");
    }
    return QStringLiteral("2.3");
}

namespace {

// The account headings' names: the working year's chart.
std::optional<std::map<QString, QString>> accountNames(db::Database& db, int year) {
    const auto got =
        db.query(u"SELECT sch, imsch FROM schetab WHERE fl_year = ? ORDER BY c_tab", {year});
    if (!got) {
        return std::nullopt;
    }
    std::map<QString, QString> names;
    for (auto r : *got) {
        // try_emplace keeps the first name met, so of several chart rows with one account the one
        // with the lowest c_tab counts.
        names.try_emplace(r[0].text().trimmed(), r[1].text().trimmed());
    }
    return names;
}
QString heading(const std::map<QString, QString>& names, const QString& account) {
    const auto it = names.find(account.trimmed());
    // An account that is absent from the chart, or has no name there, is headed by its number
    // alone.
    return it == names.end() || it->second.isEmpty() ? account.trimmed()
                                                     : account.trimmed() + u' ' + it->second;
}

// A row of a section: a line, an account heading or a subsection heading.
struct Entry {
    const RegisterLine* line = nullptr;  // none on a heading
    QString account;                     // the heading's account, or the line's
    QString caption;                     // a heading's text
    int level = 2;                       // 0 subsection heading, 1 account heading, 2 line
};

// A column of the sections: its name and what a line gives there (a heading gives zero or
// an empty text).
struct SectionColumn {
    db::Column column;
    std::function<db::Value(const RegisterLine&)> value;
};
const std::map<QString, SectionColumn>& sectionColumns() {
    using L = const RegisterLine&;
    // The sections choose their columns from this map by tag, and at() throws for an unknown one,
    // so a new tag must be entered here first. Dates are given as text, which lets a heading leave
    // them empty like other text columns.
    static const std::map<QString, SectionColumn> columns{
        {QStringLiteral("mesto"), {C("mesto", 254), [](L l) { return db::Value(l.mesto); }}},
        {QStringLiteral("regnum"), {C("regnum", 254), [](L l) { return db::Value(l.regnum); }}},
        {QStringLiteral("zav_num"), {C("zav_num", 254), [](L l) { return db::Value(l.zavNum); }}},
        {QStringLiteral("prim1"), {C("prim1", 254), [](L l) { return db::Value(l.prim1); }}},
        {QStringLiteral("kol"), {B("kol", 3), [](L l) { return db::Value(l.kol); }}},
        {QStringLiteral("value"), {B("value", 2), [](L l) { return db::Value(l.value); }}},
        {QStringLiteral("depreciation"),
         {B("depreciation", 2), [](L l) { return db::Value(l.depreciation); }}},
        {QStringLiteral("kadastr"), {B("kadastr", 2), [](L l) { return db::Value(l.kadastr); }}},
        {QStringLiteral("datpost"),
         {C("datpost", 254), [](L l) { return db::Value(dayText(l.datpost)); }}},
        {QStringLiteral("svedpost"),
         {C("svedpost", 254), [](L l) { return db::Value(l.svedpost); }}},
        {QStringLiteral("date_out"),
         {C("date_out", 254), [](L l) { return db::Value(dayText(l.dateOut)); }}},
        {QStringLiteral("sved_out"),
         {C("sved_out", 254), [](L l) { return db::Value(l.svedOut); }}},
        {QStringLiteral("pravoobl"),
         {C("pravoobl", 254), [](L l) { return db::Value(l.pravoobl); }}},
        {QStringLiteral("ogranich"),
         {C("ogranich", 254), [](L l) { return db::Value(l.ogranich); }}},
        {QStringLiteral("naznach"), {C("naznach", 254), [](L l) { return db::Value(l.naznach); }}},
    };
    return columns;
}

// A section's table: the row number (0 on headings), the name (a heading's text), the
// columns of `tags` and the format line.
FormTable sectionTable(const std::vector<Entry>& entries, const QStringList& tags,
                       const std::function<int(const Entry&)>& format) {
    const auto& all = sectionColumns();
    FormTable t;
    t.columns = {I("npp"), C("name", 254)};
    for (const QString& tag : tags) {
        t.columns.push_back(all.at(tag).column);
    }
    t.columns.push_back(I("formatline"));
    int number = 0;
    for (const Entry& e : entries) {
        const RegisterLine* l = e.line;
        // The number advances on lines only. A heading, two lines, a heading and a line get 0, 1,
        // 2, 0, 3.
        db::Args row{l ? ++number : 0, l ? l->name : e.caption};
        for (const QString& tag : tags) {
            const SectionColumn& c = all.at(tag);
            // A heading has no line to read from, so the column's type decides its filler: empty
            // text for Char, zero for the rest.
            if (l) {
                row.push_back(c.value(*l));
            } else if (c.column.type == db::ColumnType::Char) {
                row.emplace_back(QString());
            } else {
                row.emplace_back(0);
            }
        }
        row.emplace_back(format(e));
        t.rows.push_back(std::move(row));
    }
    return t;
}

// Section 3 of the registers after order 424: the institutions and enterprises of the
// consolidation under their legal forms.
std::optional<FormTable> institutions(db::Database& db, const std::vector<int>& organisations) {
    const db::SqlCondition orgs = among(QStringLiteral("r.c_org"), organisations);
    const auto got = db.query(
        QStringLiteral(
            "SELECT IFNULL((SELECT e.im FROM table_enumerate e WHERE e.c_tab = r.c_forma AND "
            "e.gr = '011'), ?) AS forma, r.im, r.adress, r.regnum, r.regdate, r.svedsozd, "
            "r.ustfond, r.dolia, r.balcena, r.ostcena, r.chisl FROM table_razdel3mui r WHERE %1 "
            "ORDER BY forma, r.im, r.c_tab")
            .arg(orgs.sql),
        [&] {
            // The missing legal form is replaced by a hundred blanks, which sort ahead of the
            // named forms. Its placeholder is in the SELECT list, so it is bound before the
            // organisations.
            db::Args a{QString(100, u' ')};
            a.insert(a.end(), orgs.args.begin(), orgs.args.end());
            return a;
        }());
    if (!got) {
        return std::nullopt;
    }
    FormTable t;
    t.columns = {I("npp"),        C("im", 254),     C("forma", 254),    C("adress", 254),
                 C("regnum", 50), C("regdate", 10), C("svedsozd", 254), B("ustfond", 2),
                 B("dolia", 2),   B("balcena", 2),  B("ostcena", 2),    I("chisl"),
                 I("formatline")};
    int number = 0;
    QString form;
    bool first = true;
    for (auto r : *got) {
        // The rows arrive sorted by form, so a change of form starts a new group. The `first` flag
        // gives the opening group its heading even when its form is an empty text, which would
        // equal the initial value.
        if (first || r[0].text() != form) {
            form = r[0].text();
            first = false;
            // A group heading: number 0, the form in the name column, and format 3, which sets it
            // apart from the institutions with 0.
            t.rows.push_back(
                {0, form, QString(), QString(), QString(), QString(), QString(), 0, 0, 0, 0, 0, 3});
        }
        t.rows.push_back({++number, r[1].text(), form, r[2].text(), r[3].text(),
                          dayText(r[4].date()), r[5].text(), money(r[6]), money(r[7]), money(r[8]),
                          money(r[9]), r[10].integer(), 0});
    }
    return t;
}

}  // namespace

std::optional<std::vector<FormTable>> register424(db::Database& db, const PrintFormsPreparation& p,
                                                  const RegisterScope& scope, bool withPurpose) {
    const auto lines = registerLines(db, p, scope);
    const auto names = accountNames(db, scope.year);
    if (!lines || !names) {
        return std::nullopt;
    }
    // Balance lines, then off-balance lines; per account its heading and its lines by name.
    std::vector<const RegisterLine*> sorted;
    // The pointers refer to elements of `lines`, which must stay alive and unchanged until the
    // section tables are built.
    for (const RegisterLine& l : *lines) {
        sorted.push_back(&l);
    }
    // Sorting by account also makes the heading test below work, since it compares a line only
    // with the one before. Lines alike in all three parts keep the order in which registerLines
    // gave them.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
        return std::tie(a->offBalance, a->account, a->name) <
               std::tie(b->offBalance, b->account, b->name);
    });
    std::vector<Entry> sections[2];
    const RegisterLine* previous = nullptr;
    for (const RegisterLine* l : sorted) {
        const int s = section424(l->account, scope.treasury);
        // An account outside both sections is passed over before its heading is made, so it leaves
        // no heading without lines.
        if (s == 0) {
            continue;
        }
        auto& to = sections[s - 1];
        // One `previous` serves both sections: the section depends on the account alone, so the
        // lines of one account never split between them.
        if (!previous || previous->account != l->account || previous->offBalance != l->offBalance) {
            to.push_back({nullptr, l->account, heading(*names, l->account), 1});
        }
        to.push_back({l, l->account, {}, 2});
        previous = l;
    }
    // The order of the tags is the order of the printed columns. Code 10 adds the purpose at the
    // end of section 1 and the quantity at the front of section 2.
    QStringList first{"mesto",   "zav_num",  "prim1",    "value",    "depreciation", "kadastr",
                      "datpost", "svedpost", "date_out", "sved_out", "pravoobl",     "ogranich"};
    QStringList second;
    if (withPurpose) {
        first << QStringLiteral("naznach");
        second << QStringLiteral("kol");
    }
    second << QStringList{"value",    "depreciation", "datpost",  "svedpost",
                          "date_out", "sved_out",     "pravoobl", "ogranich"};
    const auto third = institutions(db, scope.organisations(p));
    if (!third) {
        return std::nullopt;
    }
    // Headings are marked 1 in the first table, 2 in the second and 3 in the institutions' table,
    // while ordinary lines have 0.
    return std::vector<FormTable>{
        sectionTable(sections[0], first, [](const Entry& e) { return e.line ? 0 : 1; }),
        sectionTable(sections[1], second, [](const Entry& e) { return e.line ? 0 : 2; }), *third};
}

std::optional<std::vector<FormTable>> register163(db::Database& db, const PrintFormsPreparation& p,
                                                  const RegisterScope& scope) {
    const auto lines = registerLines(db, p, scope);
    const auto names = accountNames(db, scope.year);
    if (!lines || !names) {
        return std::nullopt;
    }
    struct Placed {
        QString subsection;
        int lead;  // 0 the subsection's heading, 1 what it leads
        QString account;
        int level;  // 1 account heading, 2 lines
        bool offBalance;
        QString name;
        Entry entry;
        // This order builds the section: the subsection's caption (lead 0) before its contents,
        // then account by account, the heading (level 1) before its lines (level 2), and the lines
        // by name.
        auto key() const { return std::tie(subsection, lead, account, level, offBalance, name); }
    };
    std::vector<Placed> placed;
    // Notes which subsections have a line, so that a caption is added only for those.
    bool heads[3] = {false, false, false};
    const QString captions[3] = {QStringLiteral("1.1 Подраздел"), QStringLiteral("1.2 Подраздел"),
                                 QStringLiteral("2.3 Подраздел")};
    // A caption needs an account too, because section163 decides where every entry goes. "103 01"
    // and "101 01" lead to section 1 and "101 04" to section 2; with an empty account the caption
    // would be dropped.
    const QString carried[3] = {QStringLiteral("103 01"), QStringLiteral("101 01"),
                                QStringLiteral("101 04")};
    std::map<std::tuple<QString, QString, bool>, bool> headed;
    for (const RegisterLine& l : *lines) {
        const QString sub = subsection163(l.account, l.offBalance);
        const QString& a = l.account;
        if (!l.offBalance) {
            heads[0] = heads[0] || startsWithAny(a, {"103", "108 55", "108 95"});
            heads[1] =
                heads[1] || (a.startsWith(u"101") && sixthIn(a, u"123")) || a.startsWith(u"108 91");
            heads[2] = heads[2] || (a.startsWith(u"101") && sixthIn(a, u"45678")) ||
                       startsWithAny(a, {"102", "108 52", "108 54", "108 92", "108 9I"});
        } else {
            // The off-balance lines stand in 1.2, under its heading like the others.
            heads[1] = true;
        }
        // A pair seen for the first time is created as false, so each account gets one heading
        // within its subsection, whatever order the lines come in. The sort later moves the
        // heading in front of them.
        if (!headed[{sub, a, l.offBalance}]) {
            headed[{sub, a, l.offBalance}] = true;
            placed.push_back({sub, 1, a, 1, l.offBalance, {}, {nullptr, a, heading(*names, a), 1}});
        }
        // The entry keeps the address of `l`, which is why the loop goes over references into
        // `lines` and not over copies.
        placed.push_back({sub, 1, a, 2, l.offBalance, l.name, {&l, a, {}, 2}});
    }
    const QString subs[3] = {QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("2.3")};
    for (int i = 0; i < 3; ++i) {
        if (heads[i]) {
            placed.push_back(
                {subs[i], 0, carried[i], 0, false, {}, {nullptr, carried[i], captions[i], 0}});
        }
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.key() < b.key(); });
    std::vector<Entry> sections[2];
    // Entries are shared out after the sort, so each section keeps the sorted order, and accounts
    // with section 0 fall out here.
    for (const Placed& x : placed) {
        const int s = section163(x.entry.account, scope.treasury);
        if (s != 0) {
            sections[s - 1].push_back(x.entry);
        }
    }
    const QStringList first{"mesto",        "regnum",   "zav_num",  "prim1",    "value",
                            "depreciation", "kadastr",  "datpost",  "svedpost", "date_out",
                            "sved_out",     "pravoobl", "ogranich", "naznach"};
    const QStringList second{"regnum",   "kol",      "value",    "depreciation", "datpost",
                             "svedpost", "date_out", "sved_out", "pravoobl",     "ogranich"};
    // Makes the format function from two numbers: the first for subsection captions, the second
    // for account headings, 0 for lines. Section 1 uses 1 and 2, section 2 uses 3 and 4, so the
    // four kinds of heading stay distinct.
    auto format = [](int heading, int account) {
        return [=](const Entry& e) { return e.level == 0 ? heading : e.level == 1 ? account : 0; };
    };
    return std::vector<FormTable>{sectionTable(sections[0], first, format(1, 2)),
                                  sectionTable(sections[1], second, format(3, 4))};
}

// --- the print ---------------------------------------------------------------------------------

shell::ExcelResult printRegisterForm(shell::Session& s, const QString& code,
                                     shell::CExportTableToExcel& excel,
                                     const PrintFormsPreparation& p) {
    const QString c = code.trimmed();
    // Checked before the settings are read and the queries run, so a statement in the other layout
    // costs only the message.
    if (!form_rows::inInventoryLayout(s, p)) {
        return {};
    }
    db::Database& db = s.database();
    const RegisterScope scope = RegisterScope::read(s);
    excel.SetText(2, excel.GetDateStr(QStringLiteral("d0.mm.YY г."), p.to));
    if (c == u"4" || c == u"5") {
        excel.SetText(3, excel.GetDateStr(QStringLiteral("MM1"), p.to));
        return form_rows::exportTable(s, excel, depreciationStatement(db, p, scope, c == u"5"),
                                      p.cellByCell);
    }
    if (c == u"6" || c == u"19") {
        return form_rows::exportTable(s, excel, propertyRegister(db, p, scope, c == u"19"),
                                      p.cellByCell);
    }
    // Slot 2 was filled above with the short date; the sectioned registers replace it with their
    // own wording.
    excel.SetText(2, excel.GetDateStr(QStringLiteral("на d0 MM2 YY г."), p.to));
    // Code 29 takes register163 and gives two tables. Other codes that reach this point take
    // register424 with three tables, the purpose and quantity columns being added for code 10
    // alone.
    const auto tables =
        c == u"29" ? register163(db, p, scope) : register424(db, p, scope, c == u"10");
    return tables ? form_rows::exportTables(s, excel, *tables) : shell::ExcelResult{};
}

}  // namespace vorn::materials::fixedassets
