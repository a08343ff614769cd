#pragma once

// The opening balances of materials (ostatmat) as the opening-balance forms list them: one
// row with the names of its item, storage place and responsible person, blank when not found.

#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vorn::materials {

struct OpeningRow {
    std::int64_t c_tab = 0;
    QString kodmat, immat;
    Quantity kolm;
    Money summ;
    QString kodmol, immol, kodxr, imxr;
    QDate datoper;
    QString sch, vidb;
    QString koran, koran2, koran3;
    std::int64_t id_means = 0;
};

// The rows of the organisation under `where` (on alias b, its values bound), ordered by the
// columns named (any of OpeningRow's fields; others are left out).
std::vector<OpeningRow> readOpeningRows(db::Database& db, int org, const QString& where,
                                        const db::Args& args, const QStringList& order);

}  // namespace vorn::materials
