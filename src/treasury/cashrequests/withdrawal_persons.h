#pragma once

// The persons named on cash-withdrawal requests (RF_Mil): one row per exact name and
// organisation, with a counter of how often it was recorded, so that the editors offer the
// most used first. The list shows the persons of every organisation.

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::treasury {

struct WithdrawalPerson {
    std::int64_t id = 0;
    QString name;  // ФИО
    QString post;  // Должность
    QString nameDoc, numDoc, orgDoc;
    QDate dateDoc;
    int count = 0;
};

class WithdrawalPersons {
public:
    WithdrawalPersons(db::Database& db, int org) : db_(db), org_(org) {}

    // Records a person of the organisation: a known one counts once more and takes each
    // given value that is not empty; a new one starts at 0. False for an empty name, or when
    // the database refused (its handler has said why).
    bool record(const QString& name, const QString& post, const QString& nameDoc = {},
                const QString& numDoc = {}, const QString& orgDoc = {}, const QDate& dateDoc = {});
    // Every person, the most recorded first, then by name.
    std::vector<WithdrawalPerson> list() const;
    bool remove(std::int64_t id);

private:
    db::Database& db_;
    int org_;
};

}  // namespace vorn::treasury
