#pragma once

#include "platform/db/database.h"
#include "platform/db/unit_price.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace vorn::shell {

class AdmParameters;
struct PublicVars;

// Balances, receipts and issues of one item of the directory of materials and fixed assets
// on a date, its average issue price and the wear carried in its opening balances, for the
// working organisation and year. Every call reads the database afresh; nothing is kept.
class cls_Material {
public:
    // The parameter store's reader: name, organisation (0: all), year (0: none), default.
    using ParameterReader =
        std::function<QString(const QString& name, int org, int year, const QString& deflt)>;

    // The tables read, in this order; an empty name means the table itself. The line editor
    // names its working copies, which hold the lines not saved yet.
    struct Tables {
        QString materspr;
        QString ostatmat;
        QString dvimat;
        QString operab;
        QString documents;
    };

    cls_Material(db::Database& db, int kodOrg, int year, ParameterReader selectParameter);
    // For the working organisation and year of `vars`, with the settings of `adm`'s store.
    cls_Material(db::Database& db, PublicVars& vars, AdmParameters& adm);

    // What is on hand of an item: its quantity and its value.
    struct Balance {
        Quantity kolm;
        Money summ;
        friend bool operator==(const Balance&, const Balance&) = default;
    };

    // The price at which the item leaves the place: its directory price for a fixed-price item
    // or a stock-taking or receipt line ("10", "20"); otherwise the average of its opening
    // balance and its movements up to the end date, kept as the exact fraction of the value
    // over the quantity. `force` takes no part.
    UnitPrice CalcCenaSr(const QString& kind, bool force, const QDate& endDate, const QString& kod,
                         const db::Value& vidb, const QString& place, const QString& person,
                         const Tables& tables = {}, long long operationId = 0,
                         bool lastDay = false);

    // The quantity and the value on hand at the start of the date (from the balance date on,
    // without an end, for an empty date).
    Balance GetPrihRashOnDate(const QDate& date, const QString& kod, const QString& place,
                              const QString& person, const QString& account, const db::Value& vidb,
                              const Tables& tables = {}, long long operationId = 0,
                              bool lastDay = false);

    // The opening-balance figure of the item on the balance date: the date itself for the
    // column "datoper", else the sum of the column; nothing when no balance row qualifies.
    // `revaluation` and the materials table take no part.
    std::optional<db::Value> GetOst(const QString& column, const QString& kod, const QString& place,
                                    const QString& person, const QString& account,
                                    const db::Value& vidb, bool revaluation = false,
                                    const QString& materspr = {}, const QString& ostatmat = {});

    // The wear carried in the item's opening balances of the year (value less directory
    // price times quantity), rounded to kopecks: negative for a fixed asset.
    Money GetBeginIznos(const QString& kod, const QString& place, const QString& person,
                        const db::Value& vidb, const QString& account, const QString& materspr = {},
                        const QString& ostatmat = {});

    // The date of the opening balances: the parameter date_ostat_mat, 1 January by default.
    QDate balanceDate() const;

private:
    struct Scope;
    Scope scope(const QString& place, const QString& person, const db::Value& vidb) const;
    QString name(const QString& given, const char* table) const;

    db::Database& db_;
    int kodOrg_;
    int year_;
    ParameterReader parameter_;
};

}  // namespace vorn::shell
