#include "parentalfees/records/fee_records.h"

#include "platform/db/database.h"

namespace vorn::parentalfees {

namespace {

const QString kLines = QStringLiteral("RP_ViplateList");

// The opening-balance rows of a child in a group.
const QString kOpeningRows =
    QStringLiteral("ID_Viplate = 0 AND ID_Nachisl = ? AND ID_Deti = ? AND Data = ''");

}  // namespace

Month monthOf(const QDate& date) {
    if (!date.isValid()) {
        return {};
    }
    const QDate first(date.year(), date.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

bool registeredOn(const StayDates& stay, const QDate& day) {
    return stay.start.isValid() && day.isValid() && stay.start <= day &&
           (!stay.end.isValid() || stay.end >= day);
}

bool registeredDuring(const StayDates& stay, const QDate& dayOfMonth) {
    const Month m = monthOf(dayOfMonth);
    return stay.start.isValid() && m.first.isValid() && stay.start <= m.last &&
           (!stay.end.isValid() || stay.end >= m.first);
}

QString registeredOnSql(const QString& alias) {
    return QStringLiteral(
               "(%1.DateSt <> '' AND %1.DateSt <= ? AND (%1.DateFn = '' OR %1.DateFn >= ?))")
        .arg(alias);
}

db::Args registeredOnArgs(const QDate& day) {
    return {day, day};
}

QString registeredDuringSql(const QString& alias) {
    return registeredOnSql(alias);
}

db::Args registeredDuringArgs(const Month& month) {
    return {month.last, month.first};
}

QString fullNameSql(const QString& alias) {
    return QStringLiteral("rtrim(trim(%1.NameF) || ' ' || trim(%1.NameN) || ' ' || trim(%1.NameO))")
        .arg(alias);
}

bool isPosted(std::int64_t link) {
    return link > 0;
}

bool isPosted(const db::Value& link) {
    return !link.isNull() && link.integer() > 0;
}

std::optional<OpeningBalance> findOpeningBalance(db::Database& db, std::int64_t child,
                                                 std::int64_t group) {
    const auto rows = db.query(QStringLiteral("SELECT ID, Summa FROM RP_ViplateList WHERE ") +
                                   kOpeningRows + QStringLiteral(" ORDER BY ID LIMIT 1"),
                               {group, child});
    if (!rows || rows->data.empty()) {
        return std::nullopt;
    }
    return OpeningBalance{(*rows)[0][0].integer(), -(*rows)[0][1].money()};
}

bool writeOpeningBalance(db::Database& db, std::int64_t child, std::int64_t group, Money balance) {
    db::Transaction t(db);
    if (!t.isActive()) {
        return false;
    }
    const auto found = findOpeningBalance(db, child, group);
    bool ok = true;
    if (balance.isZero()) {
        ok = deleteOpeningBalance(db, child, group);
    } else if (found) {
        ok = db.update(kLines, {{QStringLiteral("Summa"), -balance}}, u"ID = ?", {found->id});
    } else {
        ok = db.insert(kLines, {{QStringLiteral("ID_Viplate"), 0},
                                {QStringLiteral("ID_Deti"), child},
                                {QStringLiteral("ID_Nachisl"), group},
                                {QStringLiteral("Summa"), -balance},
                                {QStringLiteral("Data"), QString()}});
    }
    return ok && t.commit();
}

bool deleteOpeningBalance(db::Database& db, std::int64_t child, std::int64_t group) {
    return db.exec(QStringLiteral("DELETE FROM RP_ViplateList WHERE ") + kOpeningRows,
                   {group, child});
}

shell::RecordStamp::Part openingBalanceRows(std::int64_t child, std::int64_t group) {
    return {QStringLiteral("SELECT * FROM RP_ViplateList WHERE ") + kOpeningRows +
                QStringLiteral(" ORDER BY ID"),
            {group, child}};
}

QString paymentKind(bool writeOffOrRefund, Money amount) {
    if (!writeOffOrRefund) {
        return {};
    }
    return amount > Money() ? QStringLiteral("с") : QStringLiteral("в");
}

QString headerTable(Header header) {
    switch (header) {
        case Header::Sheet:
            return QStringLiteral("RP_Posech");
        case Header::Accrual:
            return QStringLiteral("RP_Nachisl");
        case Header::Batch:
            break;
    }
    return QStringLiteral("RP_Viplate");
}

QString headerDateColumn(Header header) {
    return header == Header::Batch ? QStringLiteral("Data") : QStringLiteral("Date");
}

std::optional<std::int64_t> findHeader(db::Database& db, Header header, std::int64_t group,
                                       const QDate& dayOfMonth) {
    const Month m = monthOf(dayOfMonth);
    if (!m.first.isValid()) {
        return std::nullopt;
    }
    const auto key = db.scalar(QStringLiteral("SELECT min(ID) FROM %1 WHERE ID_Grup = ? AND %2 = ?")
                                   .arg(headerTable(header), headerDateColumn(header)),
                               {group, m.first});
    if (!key || key->isNull()) {
        return std::nullopt;
    }
    return key->integer();
}

std::optional<std::int64_t> headerOf(db::Database& db, Header header, std::int64_t group,
                                     const QDate& dayOfMonth) {
    const Month m = monthOf(dayOfMonth);
    if (!m.first.isValid()) {
        return std::nullopt;
    }
    // BEGIN IMMEDIATE holds the write lock from here, so another workstation's find waits
    // until this header is committed and then finds it.
    db::Transaction t(db);
    if (!t.isActive()) {
        return std::nullopt;
    }
    if (const auto found = findHeader(db, header, group, dayOfMonth)) {
        return t.commit() ? found : std::nullopt;
    }
    std::vector<std::pair<QString, db::Value>> values{{QStringLiteral("ID_Grup"), group},
                                                      {headerDateColumn(header), m.first}};
    if (header == Header::Accrual) {
        values.push_back({QStringLiteral("ID_Provodka"), -1});
        values.push_back({QStringLiteral("ID_Posech"), -1});
    }
    const QString table = headerTable(header);
    if (!db.insert(table, values)) {
        return std::nullopt;
    }
    const auto key = db.lastInsertRowid(table);
    if (!key || !t.commit()) {
        return std::nullopt;
    }
    return key;
}

QString feeRoundingText(Money typed, int places) {
    const QString amount = typed.toString(QLatin1Char(','));
    return places == 0 ? QStringLiteral(
                             "Суммы родительской платы ведутся в целых рублях: введите "
                             "сумму %1 без копеек.")
                             .arg(amount)
                       : QStringLiteral(
                             "Суммы родительской платы ведутся с точностью до %1 знака "
                             "после запятой: сумма %2 с ней не сходится.")
                             .arg(places)
                             .arg(amount);
}

}  // namespace vorn::parentalfees
