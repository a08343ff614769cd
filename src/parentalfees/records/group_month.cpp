#include "parentalfees/records/group_month.h"

#include "platform/db/database.h"

#include <algorithm>

namespace vorn::parentalfees {

QString monthName(const QDate& date) {
    static const QStringList names{
        QStringLiteral("январь"),  QStringLiteral("февраль"), QStringLiteral("март"),
        QStringLiteral("апрель"),  QStringLiteral("май"),     QStringLiteral("июнь"),
        QStringLiteral("июль"),    QStringLiteral("август"),  QStringLiteral("сентябрь"),
        QStringLiteral("октябрь"), QStringLiteral("ноябрь"),  QStringLiteral("декабрь")};
    return date.isValid() ? names[date.month() - 1] : QString();
}

std::optional<std::vector<GroupChoice>> groupsOffered(db::Database& db, Header header, int kodOrg,
                                                      const Month& month,
                                                      std::optional<std::int64_t> own,
                                                      std::optional<std::int64_t> edited,
                                                      bool taken) {
    auto rows = db.query(
        QStringLiteral("SELECT g.ID, trim(g.Name) AS Name FROM RP_Grup g WHERE g.ID_Org = ? AND "
                       "(coalesce(g.EnableFlag, 0) = 0 OR g.ID = ?) AND (? OR NOT EXISTS (SELECT 1 "
                       "FROM %1 h WHERE h.ID_Grup = g.ID AND h.%2 = ? AND h.ID <> ?)) "
                       "ORDER BY vlower(trim(g.Name)) COLLATE CP1251, g.ID")
            .arg(headerTable(header), headerDateColumn(header)),
        {kodOrg, own.value_or(-1), taken, month.first, edited.value_or(-1)});
    if (!rows) {
        return std::nullopt;
    }
    std::vector<GroupChoice> out;
    for (auto r : *rows) {
        out.push_back({r["ID"].integer(), r["Name"].text()});
    }
    return out;
}

QString StayChild::fullName() const {
    QStringList parts;
    for (const QString& p : {surname, name, patronymic}) {
        if (!p.trimmed().isEmpty()) {
            parts << p.trimmed();
        }
    }
    return parts.join(QLatin1Char(' '));
}

std::vector<StayChild> stayChildren(db::Database& db, std::int64_t group, const QDate& startedBy,
                                    const QDate& endedFrom, bool withRemoved) {
    auto rows = db.query(
        u"SELECT d.ID, d.NameF, d.NameN, d.NameO, u.DateFn FROM RP_Uchet u JOIN RP_Deti d ON "
        u"d.ID = u.ID_Deti WHERE u.ID_Grup = ? AND u.DateSt <> '' AND u.DateSt <= ? AND "
        u"(? OR u.DateFn = '' OR u.DateFn >= ?) ORDER BY vlower(trim(d.NameF)) COLLATE CP1251, "
        u"vlower(trim(d.NameN)) COLLATE CP1251, d.ID, u.DateSt",
        {group, startedBy, withRemoved, endedFrom});
    std::vector<StayChild> out;
    for (auto r : rows ? *rows : db::Rows{}) {
        out.push_back({r["ID"].integer(), r["NameF"].text(), r["NameN"].text(), r["NameO"].text(),
                       r["DateFn"].date()});
    }
    return out;
}

ChildFigures childFigures(db::Database& db, std::int64_t child, std::int64_t group,
                          const QDate& start, const QDate& end, const QDate& accruedTo,
                          bool transfers) {
    auto sum = [&](QStringView sql, const db::Args& args) {
        const auto v = db.scalar(sql, args);
        return v ? v->money() : Money();
    };
    const db::Args before{child, group, start};
    const Money paidBefore =
        sum(u"SELECT coalesce(vsum(l.Summa), 0) FROM RP_ViplateList l JOIN RP_Viplate b ON b.ID "
            u"= l.ID_Viplate WHERE l.ID_Deti = ?1 AND b.ID_Grup = ?2 AND l.ID_Viplate <> 0 AND "
            u"l.Data < ?3",
            before) +
        sum(u"SELECT coalesce(vsum(Summa), 0) FROM RP_ViplateList WHERE ID_Viplate = 0 AND "
            u"ID_Deti = ?1 AND ID_Nachisl = ?2",
            {child, group});
    const Money accruedBefore =
        sum(u"SELECT coalesce(vsum(l.Summa), 0) FROM RP_NachislList l JOIN RP_Nachisl n ON n.ID "
            u"= l.ID_Nachisl WHERE l.ID_Dety = ?1 AND n.ID_Grup = ?2 AND n.Date < ?3",
            before);
    ChildFigures f;
    f.opening = accruedBefore - paidBefore;
    f.paid =
        sum(u"SELECT coalesce(vsum(l.Summa), 0) FROM RP_ViplateList l JOIN RP_Viplate b ON "
            u"b.ID = l.ID_Viplate WHERE l.ID_Deti = ?1 AND b.ID_Grup = ?2 AND l.ID_Viplate "
            u"<> 0 AND l.Data >= ?3 AND l.Data <= ?4",
            {child, group, start, end});
    f.accrued =
        sum(u"SELECT coalesce(vsum(l.Summa), 0) FROM RP_NachislList l JOIN RP_Nachisl n ON n.ID "
            u"= l.ID_Nachisl WHERE l.ID_Dety = ?1 AND n.ID_Grup = ?2 AND n.Date >= ?3 AND "
            u"n.Date <= ?4",
            {child, group, start, accruedTo});
    Money later;
    if (transfers) {
        const QString moved = QStringLiteral(
            "SELECT coalesce(vsum(CASE WHEN ID_GrupIn = ?2 THEN -Summa ELSE Summa END), 0) FROM "
            "RP_Transfer WHERE ID_Deti = ?1 AND ((ID_GrupIn = ?2 AND %1) OR (ID_GrupOut = ?2 AND "
            "%2))");
        f.opening += sum(moved.arg(QStringLiteral("DateIn <= ?3"), QStringLiteral("DateOut <= ?3")),
                         {child, group, start});
        later = sum(moved.arg(QStringLiteral("DateIn > ?3 AND DateIn <= ?4"),
                              QStringLiteral("DateOut > ?3 AND DateOut <= ?4")),
                    {child, group, start, accruedTo});
    }
    f.closing = f.opening - f.paid + f.accrued + later;
    return f;
}

QString childListName(const QString& fullName) {
    return fullName.trimmed().left(60);
}

form_rod_plata_edit_grup::Call childrenChooser(db::Database& db, std::int64_t group,
                                               const Month& month,
                                               std::function<std::vector<GroupChild>()> listed,
                                               std::function<void(const GroupChild&)> add,
                                               std::function<void(std::int64_t child)> remove,
                                               std::function<void()> clear) {
    using Chooser = form_rod_plata_edit_grup;
    db::Args args{group};
    const db::Args on = registeredOnArgs(month.first);
    args.insert(args.end(), on.begin(), on.end());
    const auto registered = Chooser::query(
        db,
        QStringLiteral("SELECT DISTINCT %1 AS Name, d.ID FROM RP_Uchet u JOIN RP_Deti d ON "
                       "d.ID = u.ID_Deti WHERE u.ID_Grup = ? AND %2 ORDER BY Name, d.ID")
            .arg(fullNameSql(QStringLiteral("d")), registeredOnSql(QStringLiteral("u"))),
        args);
    Chooser::Call call;
    call.iID = 1;
    // The children registered, less those of the list.
    call.source = [registered, listed]() -> std::optional<Chooser::Entries> {
        auto all = registered();
        if (!all) {
            return std::nullopt;
        }
        const auto inList = listed();
        Chooser::Entries out;
        for (auto& e : *all) {
            const bool there = std::any_of(inList.begin(), inList.end(), [&](const GroupChild& c) {
                return e.key() && c.child == *e.key();
            });
            if (!there) {
                e.text = childListName(e.text);
                out.push_back(std::move(e));
            }
        }
        return out;
    };
    call.chosen = [listed]() -> std::optional<Chooser::Entries> {
        Chooser::Entries out;
        for (const auto& c : listed()) {
            out.push_back({c.name.trimmed(), {c.name, c.child}});
        }
        return out;
    };
    call.add = [add](const Chooser::Entry& e) {
        if (!e.key()) {
            return false;
        }
        add({*e.key(), e.text});
        return true;
    };
    call.remove = [remove](const Chooser::Entry& e) {
        if (!e.key()) {
            return false;
        }
        remove(*e.key());
        return true;
    };
    call.removeAll = [clear] {
        clear();
        return true;
    };
    return call;
}

}  // namespace vorn::parentalfees
