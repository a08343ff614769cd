#include "materials/fixedassets/statement/statement_selection.h"

#include "ledger/period_balance.h"
#include "materials/balances/material_opening.h"
#include "platform/db/database.h"
#include "shell/services/cls_error.h"

namespace vorn::materials::fixedassets {

namespace {

db::Args textArgs(const QStringList& values) {
    db::Args out;
    for (const QString& v : values) {
        out.push_back(v);
    }
    return out;
}

// The first `n` characters of `column` among the values.
db::SqlCondition headIn(const QString& column, int n, const QStringList& values) {
    return db::SqlCondition::in(QStringLiteral("substr(%1, 1, %2)").arg(column).arg(n),
                                textArgs(values));
}

// Either account of the operation begins with one of the values, each `n` characters long.
db::SqlCondition eitherSide(int n, const QStringList& values) {
    const db::SqlCondition d = headIn(QStringLiteral("o.schd"), n, values);
    const db::SqlCondition k = headIn(QStringLiteral("o.schk"), n, values);
    db::SqlCondition out{QStringLiteral("(%1 OR %2)").arg(d.sql, k.sql), d.args};
    out.args.insert(out.args.end(), k.args.begin(), k.args.end());
    return out;
}

db::SqlCondition neitherSide(int n, const QStringList& values) {
    const db::SqlCondition either = eitherSide(n, values);
    return {QStringLiteral("NOT ") + either.sql, either.args};
}

enum class Kind { None, Synthetic, Group, Analytic };
enum Views { k136 = 1, k4 = 2, kAll = 3 };

enum class ItemRule {
    None,
    NotClass105,
    ClassS3,
    Immovable,
    Movable,
    Class103,
    PrefixP,
    PrefixPOr103
};
enum class PostRule {
    None,
    Begins1,
    Begins1No104,
    ClassS3,
    ClassS3Or104,
    ClassS3Or104No1045,
    GroupS5,
    GroupS5Or104,
    OwnS6,
    OwnS6OrE6,
    Nothing,  // no posting qualifies (another 108 9 account)
};

struct Case {
    Kind kind;
    const char* heads;  // the account begins with one of these (comma-separated); "" any
    int views;
    ItemRule item;
    PostRule postings;
};

// The account cases of the statement, tried in order.
constexpr Case kCases[] = {
    {Kind::None, "", k136, ItemRule::NotClass105, PostRule::Begins1},
    {Kind::None, "", k4, ItemRule::NotClass105, PostRule::Begins1No104},
    {Kind::Synthetic, "106", k136, ItemRule::None, PostRule::ClassS3},
    {Kind::Synthetic, "101,102,103", k136, ItemRule::ClassS3, PostRule::ClassS3Or104No1045},
    {Kind::Synthetic, "", k136, ItemRule::None, PostRule::ClassS3Or104},
    {Kind::Synthetic, "101,102,103", k4, ItemRule::ClassS3, PostRule::ClassS3},
    {Kind::Synthetic, "", k4, ItemRule::None, PostRule::ClassS3},
    {Kind::Group, "106", k136, ItemRule::None, PostRule::GroupS5},
    {Kind::Group, "101,102,103", k136, ItemRule::ClassS3, PostRule::GroupS5Or104},
    {Kind::Group, "", k136, ItemRule::None, PostRule::GroupS5Or104},
    {Kind::Group, "101,102,103", k4, ItemRule::ClassS3, PostRule::GroupS5},
    {Kind::Group, "", k4, ItemRule::None, PostRule::GroupS5},
    {Kind::Analytic, "108 91", kAll, ItemRule::Immovable, PostRule::OwnS6OrE6},
    {Kind::Analytic, "108 92", kAll, ItemRule::Movable, PostRule::OwnS6OrE6},
    {Kind::Analytic, "108 95", kAll, ItemRule::Class103, PostRule::OwnS6OrE6},
    {Kind::Analytic, "108 9", kAll, ItemRule::None, PostRule::Nothing},
    {Kind::Analytic, "108 51", k136, ItemRule::PrefixPOr103, PostRule::OwnS6OrE6},
    {Kind::Analytic, "108 51", k4, ItemRule::PrefixPOr103, PostRule::OwnS6},
    {Kind::Analytic, "106", k136, ItemRule::PrefixP, PostRule::OwnS6},
    {Kind::Analytic, "", k136, ItemRule::PrefixP, PostRule::OwnS6OrE6},
    {Kind::Analytic, "", k4, ItemRule::PrefixP, PostRule::OwnS6},
};

bool beginsWithOne(const QString& account, const char* heads) {
    const QString list = QString::fromLatin1(heads);
    if (list.isEmpty()) {
        return true;
    }
    for (const QString& h : list.split(QLatin1Char(','))) {
        if (account.startsWith(h)) {
            return true;
        }
    }
    return false;
}

Kind kindOf(const QString& a) {
    if (a.trimmed().isEmpty()) {
        return Kind::None;
    }
    if (a.mid(4, 2) == QLatin1String("00")) {
        return Kind::Synthetic;
    }
    if (a.mid(5, 1) == QLatin1String("0")) {
        return Kind::Group;
    }
    return Kind::Analytic;
}

db::SqlCondition itemCondition(ItemRule rule, const QString& a, const QString& p) {
    const QString m = QStringLiteral("m.sch");
    switch (rule) {
        case ItemRule::None:
            return {};
        case ItemRule::NotClass105:
            return {QStringLiteral("substr(m.sch, 1, 3) <> ?"), {QStringLiteral("105")}};
        case ItemRule::ClassS3:
            return headIn(m, 3, {a.left(3)});
        case ItemRule::Immovable:
            return db::SqlCondition::in(
                m, {QStringLiteral("101 01"), QStringLiteral("101 02"), QStringLiteral("101 03")});
        case ItemRule::Movable:
            return db::SqlCondition::in(
                m, {QStringLiteral("101 04"), QStringLiteral("101 05"), QStringLiteral("101 06"),
                    QStringLiteral("101 07"), QStringLiteral("101 08")});
        case ItemRule::Class103:
            return headIn(m, 3, {QStringLiteral("103")});
        case ItemRule::PrefixP:
            return headIn(m, int(p.size()), {p});
        case ItemRule::PrefixPOr103: {
            const db::SqlCondition own = headIn(m, int(p.size()), {p});
            const db::SqlCondition land = headIn(m, 3, {QStringLiteral("103")});
            db::SqlCondition out{QStringLiteral("(%1 OR %2)").arg(own.sql, land.sql), own.args};
            out.args.insert(out.args.end(), land.args.begin(), land.args.end());
            return out;
        }
    }
    return {};
}

db::SqlCondition postingCondition(PostRule rule, const QString& a, const QString& e6) {
    // The depreciation account counts only as a whole account part: the empty text of 108 95
    // and the "000" of the other 108 accounts match no posting.
    QStringList own{a.left(6)};
    if (e6.size() == 6) {
        own << e6;
    }
    switch (rule) {
        case PostRule::None:
            return {};
        case PostRule::Nothing:
            return {QStringLiteral("0 = 1"), {}};
        case PostRule::Begins1:
            return eitherSide(1, {QStringLiteral("1")});
        case PostRule::Begins1No104: {
            db::SqlCondition w = eitherSide(1, {QStringLiteral("1")});
            w.append(neitherSide(3, {QStringLiteral("104")}));
            return w;
        }
        case PostRule::ClassS3:
            return eitherSide(3, {a.left(3)});
        case PostRule::ClassS3Or104:
            return eitherSide(3, {a.left(3), QStringLiteral("104")});
        case PostRule::ClassS3Or104No1045: {
            db::SqlCondition w = eitherSide(3, {a.left(3), QStringLiteral("104")});
            w.append(neitherSide(5, {QStringLiteral("104 5")}));
            return w;
        }
        case PostRule::GroupS5:
            return eitherSide(5, {a.left(5)});
        case PostRule::GroupS5Or104:
            return eitherSide(5, {a.left(5), QStringLiteral("104 ") + a.mid(4, 1)});
        case PostRule::OwnS6:
            return eitherSide(6, {a.left(6)});
        case PostRule::OwnS6OrE6:
            return eitherSide(6, own);
    }
    return {};
}

db::SqlCondition balanceCondition(Kind kind, const QString& a) {
    const QString dv = QStringLiteral("dv.sch");
    switch (kind) {
        case Kind::None:
            return {QStringLiteral("substr(dv.sch, 1, 3) <> ? AND substr(dv.sch, 1, 6) <> ?"),
                    {QStringLiteral("105"), QStringLiteral("108 56")}};
        case Kind::Synthetic:
            return headIn(dv, 3, {a.left(3)});
        case Kind::Group:
            return headIn(dv, 5, {a.left(5)});
        case Kind::Analytic:
            return headIn(dv, 6, {a.left(6)});
    }
    return {};
}

db::SqlCondition equals(const QString& column, const QString& value) {
    return {column + QStringLiteral(" = ?"), {value}};
}

db::SqlCondition dates(const QString& column, const QDate& from, const QDate& to) {
    return {QStringLiteral("%1 >= ? AND %1 <= ?").arg(column), {from, to}};
}

db::SqlCondition membersOf(const QString& column, const std::vector<int>& organisations) {
    db::Args args;
    for (int o : organisations) {
        args.push_back(o);
    }
    return db::SqlCondition::in(column, args);
}

void add(db::SqlCondition& w, const ColumnCondition& c, const QString& column) {
    if (c) {
        w.append(c(column));
    }
}

}  // namespace

AccountTerms accountTerms(int view, const QString& account, const QString& itemAccount,
                          const QString& amortAccount) {
    const QString a = account.trimmed().isEmpty() ? QString() : account;
    const Kind kind = kindOf(a);
    const int views = view == 4 ? k4 : k136;
    AccountTerms t;
    t.analytic = kind == Kind::Analytic;
    t.balances = balanceCondition(kind, a);
    for (const Case& c : kCases) {
        if (c.kind == kind && (c.views & views) != 0 && beginsWithOne(a, c.heads)) {
            t.item = itemCondition(c.item, a, itemAccount.trimmed());
            t.postings = postingCondition(c.postings, a, amortAccount.left(6));
            break;
        }
    }
    return t;
}

bool leavesOutInternalMoves(int view, bool place, bool person, bool noInternalMoves) {
    if (!place) {
        return view == 1 || view == 4;
    }
    return view == 1 && !person && noInternalMoves;
}

std::optional<StatementSelection> buildSelection(db::Database& db, const shell::cls_Error& rules,
                                                 const StatementFilters& f,
                                                 const SelectionScope& scope) {
    StatementSelection s;
    s.save_kodvar = f.view;
    s.fl_no_koran = f.noKoran;
    s.filterOnKoran = f.filterOnKoran;
    s.from = f.from;
    s.to = f.to;
    s.balanceDate = scope.balanceDate;
    s.organisations = f.view == 4 ? std::vector<int>{scope.kodOrg} : scope.organisations;
    s.kinds = f.kinds;
    s.account = f.account.trimmed().isEmpty() ? QString() : f.account;
    if (!s.account.isEmpty()) {
        s.itemAccount = rules.get_sch_materspr(s.account);
        s.amortAccount = rules.get_sch_os_amort(s.account);
    }
    const AccountTerms account = accountTerms(f.view, s.account, s.itemAccount, s.amortAccount);
    const QDate january(scope.year, 1, 1);
    if (account.analytic && f.view != 4) {
        // The account's own opening balances may be of a later day than the parameter's.
        const auto earliest = db.scalar(
            u"SELECT min(datoper) FROM ostatmat WHERE sch = ? AND datoper >= ? AND datoper <= ?",
            {s.account, january, QDate(scope.year, 12, 31)});
        if (!earliest) {
            return std::nullopt;
        }
        if (!earliest->isNull()) {
            const QDate d = earliest->date();
            if (d.isValid()) {
                s.balanceDate = d;
            }
        }
    }

    db::SqlCondition ops;
    ops.append(db::SqlCondition::in(QStringLiteral("o.vidb"), textArgs(s.kinds)));
    ops.append(membersOf(QStringLiteral("d.c_org"), s.organisations));
    ops.append(account.item);
    ops.append(account.postings);
    db::SqlCondition bal;
    bal.append(db::SqlCondition::in(QStringLiteral("dv.vidb"), textArgs(s.kinds)));
    bal.append(membersOf(QStringLiteral("dv.c_org"), s.organisations));
    bal.append(account.balances);
    for (const auto& [column, value] : {std::pair{QStringLiteral("dv.kodmat"), f.item},
                                        std::pair{QStringLiteral("dv.kodxr"), f.place},
                                        std::pair{QStringLiteral("dv.kodmol"), f.person}}) {
        if (!value.trimmed().isEmpty()) {
            ops.append(equals(column, value.trimmed()));
            bal.append(equals(column, value.trimmed()));
        }
    }
    if (leavesOutInternalMoves(f.view, !f.place.trimmed().isEmpty(), !f.person.trimmed().isEmpty(),
                               f.noInternalMoves)) {
        ops.append({QStringLiteral("d.koddok <> ?"), {QStringLiteral("90")}});
    }
    add(ops, f.group, QStringLiteral("mdop.groupmat"));
    add(bal, f.group, QStringLiteral("mdop.groupmat"));
    if (f.filterOnKoran) {
        const QString names[] = {QStringLiteral("koran"), QStringLiteral("koran2"),
                                 QStringLiteral("koran3")};
        for (int i = 0; i < 3; ++i) {
            add(ops, f.koran[std::size_t(i)], QStringLiteral("o.") + names[i]);
            add(bal, f.koran[std::size_t(i)], QStringLiteral("dv.") + names[i]);
        }
        add(ops, f.means, QStringLiteral("o.id_means"));
        add(bal, f.means, QStringLiteral("dv.id_means"));
    }
    s.operations = ops;
    s.balances = bal;

    auto with = [](const db::SqlCondition& w, const db::SqlCondition& more) {
        return db::SqlCondition::join(w, more);
    };
    if (f.view == 4) {
        const int y = scope.year;
        s.save_where1 = with(ops, dates(QStringLiteral("d.datdok"), january, QDate(y, 3, 31)));
        s.save_where2 =
            with(ops, dates(QStringLiteral("d.datdok"), QDate(y, 4, 1), QDate(y, 6, 30)));
        s.save_where3 =
            with(ops, dates(QStringLiteral("d.datdok"), QDate(y, 7, 1), QDate(y, 9, 30)));
        s.save_where4 =
            with(ops, dates(QStringLiteral("d.datdok"), QDate(y, 10, 1), QDate(y, 12, 31)));
        s.save_where5 = with(bal, {QStringLiteral("dv.datoper = ?"), {january}});
        s.balanceDate = january;
        return s;
    }
    const ledger::OpeningSpan opening = ledger::openingSpan(s.balanceDate, s.from);
    const ledger::OpeningSpan closing = ledger::openingSpan(s.balanceDate, s.to.addDays(1));
    s.save_where1 = with(ops, spanDates(opening));
    s.where1Sign = opening.sign;
    s.save_where2 = with(ops, dates(QStringLiteral("d.datdok"), s.from, s.to));
    s.save_where3 = with(ops, spanDates(closing));
    s.where3Sign = closing.sign;
    s.save_where4 = with(bal, {QStringLiteral("dv.datoper = ?"), {s.balanceDate}});
    return s;
}

}  // namespace vorn::materials::fixedassets
