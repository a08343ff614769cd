#include "treasury/cashrequests/withdrawal_persons.h"

#include "platform/db/database.h"

#include <utility>

namespace vorn::treasury {

bool WithdrawalPersons::record(const QString& name, const QString& post, const QString& nameDoc,
                               const QString& numDoc, const QString& orgDoc, const QDate& dateDoc) {
    // Trailing blanks do not make another person; a name is otherwise compared exactly.
    QString key = name;
    while (!key.isEmpty() && key.back().isSpace()) {
        key.chop(1);
    }
    if (key.trimmed().isEmpty()) {
        return false;
    }
    std::vector<std::pair<QString, db::Value>> given;
    const auto give = [&given](const char* column, const QString& value) {
        if (!value.trimmed().isEmpty()) {
            given.emplace_back(QString::fromLatin1(column), value.trimmed());
        }
    };
    give("Dol", post);
    give("Name_Doc", nameDoc);
    give("Num_Doc", numDoc);
    give("Ogr_Doc", orgDoc);
    if (dateDoc.isValid()) {
        given.emplace_back(QStringLiteral("Date_Doc"), dateDoc);
    }
    auto found = db_.query(
        u"SELECT ID, Count FROM RF_Mil WHERE rtrim(Name) = ? AND ID_Org = ? "
        u"ORDER BY ID LIMIT 1",
        {key, org_});
    if (!found) {
        return false;
    }
    if (!found->empty()) {
        given.emplace_back(QStringLiteral("Count"), (*found)[0][1].integer() + 1);
        return db_.update(u"RF_Mil", given, u"ID = ?", {(*found)[0][0].integer()});
    }
    given.emplace_back(QStringLiteral("Name"), key);
    given.emplace_back(QStringLiteral("ID_Org"), org_);
    given.emplace_back(QStringLiteral("Count"), 0);
    return db_.insert(u"RF_Mil", given);
}

std::vector<WithdrawalPerson> WithdrawalPersons::list() const {
    std::vector<WithdrawalPerson> out;
    if (auto rows = db_.query(u"SELECT ID, Name, Dol, Name_Doc, Num_Doc, Ogr_Doc, Date_Doc, Count "
                              u"FROM RF_Mil ORDER BY Count DESC, Name, ID")) {
        for (const auto& r : *rows) {
            out.push_back({r[0].integer(), r[1].text().trimmed(), r[2].text().trimmed(),
                           r[3].text().trimmed(), r[4].text().trimmed(), r[5].text().trimmed(),
                           r[6].date(), int(r[7].integer())});
        }
    }
    return out;
}

bool WithdrawalPersons::remove(std::int64_t id) {
    return db_.exec(u"DELETE FROM RF_Mil WHERE ID = ?", {id});
}

}  // namespace vorn::treasury
