/*
 * Builds the tables of the grid's objects, of leased objects and of receipts and disposals by
 * document, and exports what the form code asks for. The first two read the item rows under the
 * grid's filter; the third takes its items from the stored statement and its amounts from the
 * material lines of the period. Column lists and row values are matched by position, so they must
 * change together. A failed query gives an empty optional, which is passed to the export or ends
 * the print with an empty result.
 */
#include "materials/fixedassets/printforms/movement_registers.h"

#include "materials/balances/material_opening.h"
#include "materials/fixedassets/printforms/form_rows.h"
#include "platform/db/database.h"
#include "shell/services/session.h"

#include <map>
#include <tuple>

namespace vorn::materials::fixedassets {

namespace {

using namespace db::col;
using form_rows::itemRows;
using form_rows::kItemWithCards;
using form_rows::value5;

// A column of the statement the forms read only in the inventory layout; zero without it.
QString optionalColumn(db::Database& db, const PrintFormsPreparation& p, const char* column) {
    const QString c = QString::fromLatin1(column);
    // Gives SQL text for a select list: g.am_mes when the statement has that column, else the
    // literal 0. The number of selected columns stays the same, so the reader's indexes hold
    // either way.
    return form_rows::hasColumn(db, p, c) ? QStringLiteral("g.") + c : QStringLiteral("0");
}

}  // namespace

std::optional<FormTable> gridObjectsRegister(db::Database& db, const PrintFormsPreparation& p,
                                             const QDate& workingDate) {
    db::Args args;
    const QString rows = itemRows(p, args);
    const auto got = db.query(
        QStringLiteral(
            "SELECT g.numinv, g.immat, g.cena_ok, g.datvvod, d2.okof3, d2.okof, IFNULL((SELECT "
            "ga.im FROM table_gr_amort ga WHERE ga.id = d2.id_gr_amort LIMIT 1), ''), d2.mes_isp, "
            "%1, g.summ_ok, g.am_nach FROM %2%3 ORDER BY g.immat, g.rn")
            .arg(optionalColumn(db, p, "am_mes"), rows, QString::fromLatin1(kItemWithCards)),
        args);
    if (!got) {
        return std::nullopt;
    }
    FormTable t;
    t.columns = {I("npp"),     C("numinv", 20), C("immat", 150),    B("cena_ok", 2),
                 D("datvvod"), C("okof", 254),  C("gr_amort", 254), C("net", 3),
                 I("mes_isp"), B("am_mes", 2)};
    // Fourteen columns, m00 to m13. The loop that fills the rows must run over the same range; it
    // puts summ_ok under the working date's month alone, so in June m06 has the amount and the
    // other thirteen get a zero.
    for (int m = 0; m <= 13; ++m) {
        t.columns.push_back(B(QStringLiteral("m%1").arg(m, 2, 10, QLatin1Char('0')), 2));
    }
    t.columns.push_back(B("am_nach", 2));
    int number = 0;
    for (auto r : *got) {
        const QString okof3 = r[4].text().trimmed();
        db::Args row{++number,       r[0].text(),
                     r[1].text(),    value5(r[2]),
                     r[3],           okof3.isEmpty() ? r[5].text() : okof3,
                     r[6].text(),    QStringLiteral("нет"),
                     r[7].integer(), r[8].money()};
        // The first and the last columns stand for no month and stay empty.
        for (int m = 0; m <= 13; ++m) {
            row.emplace_back(m == workingDate.month() ? r[9].money() : Money());
        }
        row.emplace_back(r[10].money());
        t.rows.push_back(std::move(row));
    }
    return t;
}

std::optional<FormTable> leaseRegister(db::Database& db, const PrintFormsPreparation& p) {
    db::Args args;
    const QString rows = itemRows(p, args);
    // Should several directory cards share an item code, the join takes the lowest c_tab among
    // those with a row in materspr_dop; a plain join on the code would print the item once per
    // card. The lease flag is then tested on that card alone.
    const auto got = db.query(
        QStringLiteral(
            "SELECT g.sch, g.numinv, d.zav_num, g.immat, g.datvvod, g.kolm_ok, g.cena_ok, "
            "g.am_nach, g.summ_ok, d.km_arenda FROM %1 JOIN materspr m ON m.c_tab = (SELECT "
            "min(x.c_tab) FROM materspr x JOIN materspr_dop xd ON xd.c_mat = x.c_tab WHERE x.kod "
            "= g.kodmat) JOIN materspr_dop d ON d.c_mat = m.c_tab WHERE d.fl_arenda AND "
            "(g.kolm_ok <> 0 OR g.summ_ok <> 0) ORDER BY m.sch, g.immat, g.rn")
            .arg(rows),
        args);
    if (!got) {
        return std::nullopt;
    }
    FormTable t;
    t.columns = {C("sch", 6),     C("numinv", 254), C("immat", 150),
                 D("datvvod"),    B("kolm_ok", 3),  B("cena_ok", 2),
                 B("am_nach", 2), B("summ_ok", 2),  C("km_arenda", 254)};
    for (auto r : *got) {
        QString number = r[1].text().trimmed();
        // A second number goes below the first in the same cell: 15 and A7 give '15 /' with 'A7'
        // on the next line. A blank one adds nothing.
        if (const QString factory = r[2].text().trimmed(); !factory.isEmpty()) {
            number += QStringLiteral(" /\n") + factory;
        }
        t.rows.push_back({r[0].text(), number, r[3].text(), r[4], r[5].quantity(), value5(r[6]),
                          r[7].money(), r[8].money(), r[9].text()});
    }
    return t;
}

std::optional<MovementTables> movementByDocuments(db::Database& db, const PrintFormsPreparation& p,
                                                  const QString& code) {
    const QString c = code.trimmed();
    // Accounts match by their first three characters. A chosen account under 106 restricts the
    // form to 106; another choice, or none, means the four listed here.
    const QStringList accounts = p.account.trimmed().startsWith(u"106")
                                     ? QStringList{QStringLiteral("106")}
                                     : QStringList{QStringLiteral("101"), QStringLiteral("102"),
                                                   QStringLiteral("103"), QStringLiteral("108")};
    auto inSet = [&](const QString& a) { return accounts.contains(a.left(3)); };
    // The items that moved in the statement, whatever the grid shows.
    const QString moved = QStringLiteral(
                              "SELECT kodmat FROM %1 WHERE gr3 = 1 GROUP BY kodmat HAVING "
                              "vsumq(kolm_d) <> 0 OR vsumq(kolm_k) <> 0")
                              .arg(db::Database::quoteName(p.statement));
    // IFNULL keeps lines whose document has no kind: in SQL NULL <> '90' is not true and would
    // drop them.
    db::SqlCondition where = p.period;
    where.append({QStringLiteral("IFNULL(d.koddok, '') <> ?"), {QStringLiteral("90")}});
    // The LEFT JOIN takes the card and its extension as a unit. A line whose item lacks either
    // still comes, with blank name and number and a zero price, and is then valued by its posted
    // sum.
    const auto got = db.query(
        QStringLiteral(
            "SELECT dv.kodmat, IFNULL(m.immat, ''), IFNULL(m.numinv, ''), IFNULL(m.cena, 0), "
            "mdop.datvvod, IFNULL(mdop.sum_uchet, 0), d.datdok, d.numdok, d.counter, "
            "IFNULL((SELECT v.imdok FROM viddokb v WHERE v.kod = d.koddok ORDER BY v.rowid LIMIT "
            "1), ''), o.schd, o.schk, dv.oper, dv.kolm, dv.summ FROM %1 LEFT JOIN (materspr m "
            "JOIN materspr_dop mdop ON mdop.c_mat = m.c_tab) ON m.kod = dv.kodmat WHERE %2 AND "
            "dv.kodmat IN (%3)")
            .arg(QString::fromLatin1(kMaterialLines), where.sql, moved),
        where.args);
    if (!got) {
        return std::nullopt;
    }
    // The six amounts summed per item and document, in the order of their keys.
    using Key = std::tuple<QString, QString, QString, QDate, QString, QString, std::int64_t, QDate,
                           std::int64_t, bool>;
    struct Sums {
        Quantity inKol, outKol;
        Money inSum, outSum, depDebit, depCredit;
    };
    std::map<Key, Sums> sums;
    for (auto r : *got) {
        const QString schd = r[10].text(), schk = r[11].text(), oper = r[12].text().trimmed();
        const Quantity kol = r[13].quantity();
        const Money sum = r[14].money();
        // Lines of one document for the same item and price add into one entry. The counter in the
        // key keeps apart two documents with equal date, kind and number. The map's order is also
        // the print order: item code, name, inventory number, then date.
        Sums& s = sums[{r[0].text().trimmed(), r[1].text(), r[2].text(), r[6].date(),
                        r[9].text().trimmed(), r[7].text().trimmed(), r[3].money().units(),
                        r[4].date(), r[8].integer(), r[5].logical()}];
        // At most one of these four tests holds for a line. When the other account starts with
        // 104, the quantity counts but the sum does not: operation 20 with debit 101, credit 104,
        // quantity 1 and sum 300 adds 1 to inKol and nothing to inSum.
        if (inSet(schd) && oper == u"20") {
            s.inKol += kol;
            if (!schk.startsWith(u"104")) {
                s.inSum += sum;
            }
        }
        if (inSet(schk) && oper == u"30") {
            s.outKol += kol;
            if (!schd.startsWith(u"104")) {
                s.outSum += sum;
            }
        }
        if (schd.startsWith(u"104") && oper == u"20") {
            s.depDebit += sum;
        }
        if (schk.startsWith(u"104") && oper == u"30") {
            s.depCredit += sum;
        }
    }
    // Form 23's wear and residual value: the item's rows held at the period's end.
    std::map<QString, std::pair<Money, Money>> held;  // the item's residual value and wear
    if (c == u"23") {
        const auto rows = db.query(
            QStringLiteral(
                "SELECT kodmat, vsum(summ_ok), vsum(am_nach), vsum6(cena_ok) FROM %1 WHERE "
                "gr3 = 1 AND kolm_ok > 0 GROUP BY kodmat")
                .arg(db::Database::quoteName(p.statement)));
        if (!rows) {
            return std::nullopt;
        }
        for (auto r : *rows) {
            const Money summ = Money::fromDouble(r[1].real());
            // Wear is the depreciation as a percent of the value, scaled by 100 before the
            // division: 250.00 of 1000.00 gives 25.00. Where divide gives no result the wear is
            // zero.
            const Money wear =
                divide<2>(Fixed<2>::fromUnits(Money::fromDouble(r[2].real()).units() * 100),
                          Money::fromDouble(r[3].real()))
                    .value_or(Money());
            held[r[0].text().trimmed()] = {summ, wear};
        }
    }
    const bool inventory = c != u"8";
    MovementTables out;
    for (FormTable* t : {&out.receipts, &out.disposals}) {
        t->columns = {I("npp"), C("immat", 150)};
        if (inventory) {
            t->columns.push_back(C("numinv", 20));
        }
        // These six stand in the same order as the values that row appends below.
        for (db::Column col : {C("datvvod", 10), B("kolm", 3), B("cena", 5), B("amort", 2),
                               B("ostat", 5), C("document", 250)}) {
            t->columns.push_back(col);
        }
    }
    int received = 0;
    int disposed = 0;
    for (const auto& [k, s] : sums) {
        const auto& [kodmat, immat, numinv, datdok, imdok, numdok, cenaUnits, datvvod, counter,
                     sumOnly] = k;
        const Money price = Money::fromUnits(cenaUnits);
        auto balance = [&](Quantity kol, Money sum) {
            // Price times quantity, 150.00 by 3 giving 450, unless the price is zero or sum_uchet
            // is set; then the posted sum stands.
            return price.isZero() || sumOnly ? sum.to<5>() : multiply<5>(price, kol);
        };
        const QString document = (imdok + QStringLiteral(" № ") + numdok + QStringLiteral(" от ") +
                                  dayText(datdok) + QStringLiteral(" г."))
                                     .left(250);
        auto row = [&](int number, Quantity kol, Fixed<5> value, db::Value third,
                       db::Value fourth) {
            db::Args r{number, immat};
            if (inventory) {
                r.emplace_back(numinv);
            }
            for (db::Value v : {db::Value(dayText(datvvod)), db::Value(kol), db::Value(value),
                                third, fourth, db::Value(document)}) {
                r.push_back(v);
            }
            return r;
        };
        // A row needs a quantity, so a document that moved depreciation alone prints none. Outside
        // form 23, a value of 1000 with depCredit 200 and depDebit 0 gives depreciation 200 and
        // residual 800.
        if (!s.inKol.isZero()) {
            const Fixed<5> value = balance(s.inKol, s.inSum);
            if (c == u"23") {
                const auto it = held.find(kodmat);
                const auto [summ, wear] = it == held.end() ? std::pair<Money, Money>{} : it->second;
                out.receipts.rows.push_back(row(++received, s.inKol, value, wear, summ));
            } else {
                out.receipts.rows.push_back(row(++received, s.inKol, value,
                                                s.depCredit - s.depDebit,
                                                value + (s.depDebit - s.depCredit).to<5>()));
            }
        }
        // The signs are turned against the receipts: a value of 1000 with depDebit 600 and
        // depCredit 0 gives depreciation 600 and residual 400.
        if (!s.outKol.isZero()) {
            const Fixed<5> value = balance(s.outKol, s.outSum);
            out.disposals.rows.push_back(row(++disposed, s.outKol, value, s.depDebit - s.depCredit,
                                             value + (s.depCredit - s.depDebit).to<5>()));
        }
    }
    // Places 6 and 7 hold amort and ostat because this form has the numinv column; a column added
    // before them would shift both.
    if (c == u"23") {
        // Form 23 prints the wear percent and the residual value in the receipts' last columns.
        out.receipts.columns[6] = B("pr_izn", 2);
        out.receipts.columns[7] = B("summ_ok", 2);
    }
    return out;
}

shell::ExcelResult printMovementForm(shell::Session& s, const QString& code,
                                     shell::CExportTableToExcel& excel,
                                     const PrintFormsPreparation& p) {
    const QString c = code.trimmed();
    db::Database& db = s.database();
    if (c == u"26" || c == u"24") {
        // These two forms need the inventory layout, which is tested before their queries run;
        // without it the print ends with an empty result.
        if (!form_rows::inInventoryLayout(s, p)) {
            return {};
        }
        if (c == u"26") {
            return form_rows::exportTable(s, excel, gridObjectsRegister(db, p, s.odate.GetDate()),
                                          p.cellByCell);
        }
        excel.SetText(2, excel.GetDateStr(QStringLiteral("d0.mm.YY г."), p.to));
        return form_rows::exportTable(s, excel, leaseRegister(db, p), p.cellByCell);
    }
    excel.SetText(
        2, QStringLiteral("с ") + excel.GetDateStr(QStringLiteral("d0.mm.YY г."), p.from) +
               QStringLiteral(" по ") + excel.GetDateStr(QStringLiteral("d0.mm.YY г."), p.to));
    // Codes other than 24 and 26 come here. movementByDocuments singles out 8, without inventory
    // numbers, and 23, with wear and residual value, and treats the rest alike.
    const auto t = movementByDocuments(db, p, c);
    return t ? form_rows::exportTables(s, excel, {t->receipts, t->disposals})
             : shell::ExcelResult{};
}

}  // namespace vorn::materials::fixedassets
