#include "materials/cards/card_matsch.h"

#include "ledger/period_balance.h"
#include "materials/balances/material_opening.h"
#include "platform/db/sql_condition.h"
#include "platform/report/report.h"
#include "shell/services/calendar_names.h"

#include <set>

namespace vorn::materials {

namespace {

// The budget kinds of the chooser, on the table named by `alias` ("o." or "").
db::SqlCondition kindsOf(const char* alias, const QStringList& vidbs) {
    db::Args values;
    for (const QString& k : vidbs) {
        values.push_back(k.trimmed());
    }
    return db::SqlCondition::in(
        QStringLiteral("trim(") + QString::fromLatin1(alias) + QStringLiteral("vidb)"), values);
}

// The item, place, person and group of a line or a stored balance (both named "dv").
db::SqlCondition itemConditions(const CardFilter& f) {
    db::SqlCondition c{QStringLiteral("1 = 1"), {}};
    if (!f.kodmat.trimmed().isEmpty()) {
        c.append({QStringLiteral("trim(dv.kodmat) = ?"), {f.kodmat.trimmed()}});
    }
    if (!f.kodxr.trimmed().isEmpty()) {
        c.append({QStringLiteral("trim(dv.kodxr) = ?"), {f.kodxr.trimmed()}});
    }
    if (!f.kodmol.trimmed().isEmpty()) {
        c.append({QStringLiteral("trim(dv.kodmol) = ?"), {f.kodmol.trimmed()}});
    }
    const QString group = QStringLiteral(
        "(SELECT p.groupmat FROM materspr s JOIN materspr_dop p ON p.c_mat = s.c_tab "
        "WHERE s.kod = dv.kodmat LIMIT 1)");
    const QString marked = QStringLiteral("SELECT g.kod FROM table_mater_group g WHERE g.fl_sel");
    switch (f.group) {
        case CardFilter::Group::All:
            break;
        case CardFilter::Group::One:
            // The code as the book holds it: "01" and codes with letters are codes too.
            c.append({group + QStringLiteral(" = ?"), {f.groupCode.trimmed()}});
            break;
        case CardFilter::Group::Selected:
            c.append({group + QStringLiteral(" IN (") + marked + u')', {}});
            break;
        case CardFilter::Group::Excluded:
            c.append({QStringLiteral("coalesce(") + group + QStringLiteral(", '') NOT IN (") +
                          marked + u')',
                      {}});
            break;
    }
    return c;
}

bool begins(const QString& account, const QString& part) {
    return account.startsWith(part);
}

}  // namespace

QString cardAccountPart(const QString& sch) {
    const QString group = sch.mid(4, 2);
    const int n = group == u"00" ? 3 : group.mid(1, 1) == u"0" ? 5 : 6;
    return sch.left(n);
}

std::optional<CardMatSch> computeCardMatSch(db::Database& db, int organisation, int year,
                                            const QDate& balanceDate,
                                            const QDate& ledgerBalanceDate, const CardFilter& f) {
    CardMatSch card;
    card.part = cardAccountPart(f.sch);
    card.balanceDate = balanceDate;
    const QString& part = card.part;
    const int n = int(part.size());
    if (n == 6) {
        // A group account of its own may keep its balances from an earlier date.
        auto earliest = db.scalar(
            u"SELECT min(datoper) FROM ostatmat WHERE c_org = ? AND "
            u"sch = ? AND substr(datoper, 1, 4) = ?",
            {organisation, f.sch, QString::number(year)});
        if (earliest && !earliest->isNull() && earliest->date().isValid()) {
            card.balanceDate = earliest->date();
        }
    }
    // The account balances are kept on the first day of the opening month, not on the
    // materials' own date: read on that date the account's opening would be its postings
    // alone, where the general ledger shows the balance.
    const ledger::OpeningSpan span = ledger::openingSpan(ledgerBalanceDate, f.from);

    // --- money: the account part alone --------------------------------------------------
    db::SqlCondition stored{QStringLiteral("c_org = ? AND data = ? AND substr(sch, 1, ?) = ?"),
                            {organisation, ledgerBalanceDate, n, part}};
    stored.append(kindsOf("", f.vidbs));
    auto s0 = db.scalar(
        QStringLiteral("SELECT coalesce(vsum(sumd), 0) - coalesce(vsum(sumk), 0) FROM ostatb "
                       "WHERE %1")
            .arg(stored.sql),
        stored.args);
    if (!s0) {
        return std::nullopt;
    }
    card.S0 = s0->money();
    auto turnovers = [&](const QDate& from,
                         const QDate& before) -> std::optional<std::pair<Money, Money>> {
        db::SqlCondition c{QStringLiteral("d.c_org = ? AND d.datdok >= ? AND d.datdok < ?"),
                           {organisation, from, before}};
        c.append(kindsOf("o.", f.vidbs));
        const QString sql =
            QStringLiteral(
                "SELECT coalesce(vsum(CASE WHEN substr(o.schd, 1, ?) = ? THEN o.sumop END), 0), "
                "coalesce(vsum(CASE WHEN substr(o.schk, 1, ?) = ? THEN o.sumop END), 0) "
                "FROM documents d JOIN operab o ON o.counter = d.counter WHERE %1")
                .arg(c.sql);
        db::Args args{n, part, n, part};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto rows = db.query(sql, args);
        if (!rows || rows->empty()) {
            return std::nullopt;
        }
        return std::make_pair((*rows)[0][0].money(), (*rows)[0][1].money());
    };
    card.B = card.S0;
    if (!span.empty()) {
        auto moved = turnovers(span.from, span.before);
        if (!moved) {
            return std::nullopt;
        }
        card.B += span.sign > 0 ? moved->first - moved->second : moved->second - moved->first;
    }
    auto period = turnovers(f.from, f.to.addDays(1));
    if (!period) {
        return std::nullopt;
    }
    card.TD = period->first;
    card.TK = period->second;
    card.E = card.B + card.TD - card.TK;

    // --- material lines -----------------------------------------------------------------
    db::SqlCondition lines{QStringLiteral("d.c_org = ? AND (substr(o.schd, 1, ?) = ? OR "
                                          "substr(o.schk, 1, ?) = ?)"),
                           {organisation, n, part, n, part}};
    lines.append(kindsOf("o.", f.vidbs));
    if (f.kodxr.trimmed().isEmpty()) {
        lines.append({QStringLiteral("trim(d.koddok) <> '90'"), {}});
    }
    lines.append(itemConditions(f));
    struct Pair {
        Quantity q;
        Money m;
    };
    // A line's receipt and issue on the account part.
    auto sides = [&part](const QString& oper, const QString& schd, const QString& schk, Quantity q,
                         Money m) {
        std::pair<Pair, Pair> out;
        if (oper.trimmed() == u"20" && begins(schd, part)) {
            out.first = {q, m};
        }
        if (oper.trimmed() == u"30" && begins(schk, part)) {
            out.second = {q, m};
        }
        return out;
    };
    MaterialOpeningQuery q;
    q.lines = QStringLiteral("SELECT dv.oper, o.schd, o.schk, dv.kolm, dv.summ FROM ") +
              QString::fromLatin1(kMaterialLines);
    q.linesWhere = lines;
    q.balances =
        QStringLiteral("SELECT dv.kolm, dv.summ FROM ") + QString::fromLatin1(kStoredBalances);
    q.balancesWhere = {QStringLiteral("dv.c_org = ? AND substr(dv.sch, 1, ?) = ?"),
                       {organisation, n, part}};
    q.balancesWhere.append(kindsOf("dv.", f.vidbs));
    q.balancesWhere.append(itemConditions(f));
    const auto opening = materialOpening(db, card.balanceDate, f.from, q);
    if (!opening) {
        return std::nullopt;
    }
    for (const auto& r : opening->stored) {
        card.Q0 += r[0].fixed<3>();
        card.M0 += r[1].money();
    }
    for (const auto& r : opening->lines) {
        const auto [in, out] =
            sides(r[0].text(), r[1].text(), r[2].text(), r[3].fixed<3>(), r[4].money());
        const Quantity dq = in.q - out.q;
        const Money dm = in.m - out.m;
        if (opening->lineSign > 0) {
            card.Q0 += dq;
            card.M0 += dm;
        } else {
            card.Q0 -= dq;
            card.M0 -= dm;
        }
    }

    // --- the period: its figures and the table --------------------------------------------
    db::SqlCondition inPeriod = lines;
    inPeriod.append({QStringLiteral("d.datdok >= ? AND d.datdok <= ?"), {f.from, f.to}});
    const QString sql =
        QStringLiteral(
            "SELECT d.counter, o.id, d.datdok, "
            "(SELECT v.viddok FROM viddokb v WHERE trim(v.kod) = trim(d.koddok) LIMIT 1), "
            "d.numdok, d.soder, o.vidb, o.schd, o.schk, o.sumop, dv.oper, dv.kodmat, "
            "(SELECT s.immat FROM materspr s WHERE s.kod = dv.kodmat "
            " ORDER BY s.c_org = ? DESC LIMIT 1) AS immat, dv.kolm, dv.summ FROM %1 WHERE %2 "
            "ORDER BY d.datdok, d.counter, o.id, immat, dv.c_tab")
            .arg(QString::fromLatin1(kMaterialLines), inPeriod.sql);
    db::Args args{organisation};
    args.insert(args.end(), inPeriod.args.begin(), inPeriod.args.end());
    auto found = db.query(sql, args);
    if (!found) {
        return std::nullopt;
    }
    std::int64_t lastCounter = -1, lastId = -1;
    for (const auto& r : *found) {
        const std::int64_t counter = r[0].integer(), id = r[1].integer();
        const QString vidb = r[6].text().trimmed(), schd = r[7].text(), schk = r[8].text();
        const Money sumop = r[9].money();
        if (counter != lastCounter) {
            CardRow doc;
            doc.formatline = 1;
            doc.counter = counter;
            doc.date = r[2].date();
            doc.viddok = r[3].text();
            doc.numdok = r[4].text();
            doc.soder = r[5].text();
            card.rows.push_back(doc);
            lastCounter = counter;
            lastId = -1;
        }
        if (id != lastId) {
            CardRow op;
            op.formatline = 2;
            op.counter = counter;
            op.id = id;
            op.debit = vidb + u' ' + schd;
            op.credit = vidb + u' ' + schk;
            if (begins(schd, part)) {
                op.debitSum = sumop;
            }
            if (begins(schk, part)) {
                op.creditSum = sumop;
            }
            card.rows.push_back(op);
            lastId = id;
        }
        const auto [in, out] = sides(r[10].text(), schd, schk, r[13].fixed<3>(), r[14].money());
        card.QD += in.q;
        card.MD += in.m;
        card.QK += out.q;
        card.MK += out.m;
        if (in.q.isZero() && in.m.isZero() && out.q.isZero() && out.m.isZero()) {
            continue;
        }
        CardRow line;
        line.counter = counter;
        line.id = id;
        line.kodmat = r[11].text();
        line.immat = r[12].text();
        if (begins(schd, part) && !(in.q.isZero() && in.m.isZero())) {
            line.debit = in.q.toString();
            line.debitSum = in.m;
        }
        if (begins(schk, part) && !(out.q.isZero() && out.m.isZero())) {
            line.credit = out.q.toString();
            line.creditSum = out.m;
        }
        card.rows.push_back(line);
    }
    card.Q1 = card.Q0 + card.QD - card.QK;
    card.M1 = card.M0 + card.MD - card.MK;
    return card;
}

std::vector<QString> cardTexts(const CardMatSch& c, const CardFilter& f, const CardTextInputs& in) {
    static const QStringList months = shell::lowerCase(shell::monthNames());
    const auto date = [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); };
    const auto money = [](Money v) { return report::money(v.units()); };
    const auto quantity = [](Quantity v) { return v.toString().replace(u'.', u','); };
    const QDate monthStart(in.year, f.to.month(), 1);
    const bool wholeMonth =
        f.to.isValid() && f.from == monthStart && f.to == monthStart.addMonths(1).addDays(-1);
    std::vector<QString> t;
    t.push_back((in.vidbCode.trimmed().isEmpty() ? QStringLiteral("0") : in.vidbCode.trimmed()) +
                u' ' + f.sch);
    t.push_back(wholeMonth ? QStringLiteral("за  ") + months[f.to.month() - 1] + u' ' +
                                 QString::number(in.year) + QStringLiteral(" года")
                           : QStringLiteral("за период с ") + date(f.from) +
                                 QStringLiteral(" по ") + date(f.to));
    t.push_back(in.vidbMark + QStringLiteral("  (") + in.vidbSign + QStringLiteral(")  ") +
                in.vidbName);
    t.push_back(in.placeName.trimmed().isEmpty() ? QStringLiteral("Все склады.") : in.placeName);
    t.push_back(in.personName.trimmed().isEmpty() ? QStringLiteral("Все коды МОЛ.")
                                                  : in.personName);
    t.push_back(date(f.from));
    t.push_back(date(f.to));
    const auto split = [&](Money v) {
        t.push_back(money(v > Money() ? v : Money()));
        t.push_back(money(v < Money() ? v : Money()));
    };
    split(c.B);
    t.push_back(money(c.TD));
    t.push_back(money(c.TK));
    split(c.E);
    const auto materials = [&](Quantity qv, Money mv) {
        t.push_back(qv > Quantity() ? quantity(qv) : QString());
        t.push_back(money(mv > Money() ? mv : Money()));
        t.push_back(qv < Quantity() ? quantity(qv) : QString());
        t.push_back(money(mv < Money() ? mv : Money()));
    };
    materials(c.Q0, c.M0);
    t.push_back(quantity(c.QD));
    t.push_back(money(c.MD));
    t.push_back(quantity(c.QK));
    t.push_back(money(c.MK));
    materials(c.Q1, c.M1);
    return t;
}

}  // namespace vorn::materials
