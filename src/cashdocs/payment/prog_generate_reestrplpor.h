#pragma once

// The filler of the registry templates "t_Реестр Платежек v4" to "v10": the day's payment
// orders of the caller's cursor, one sheet per account, in the layout of the template's
// variant and the form m_xls_ver names inside it.

#include "platform/db/fixed.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <set>
#include <vector>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class Session;
}
namespace vorn::xlsx {
class Workbook;
}

namespace vorn::cashdocs {

// A row of the registry cursor: a payment order (id 1) or the total of its account (id 2).
struct RegistryRow {
    int id = 1;
    QString rsch;
    QDate datdok;
    QString datdokfull;
    QString numdok;
    Money sumpl;
    QString sumplfull;
    QString typesch;
    QString numdoksort;
};
// The rows of the cursor of that name; none when it has none or cannot be read.
std::vector<RegistryRow> readRegistryCursor(db::Database& db, const QString& cursor);

// What the registry prints beside the rows: the per-account texts with their fallbacks and
// the organisation's own values.
struct RegistryTexts {
    std::function<QString(const QString& account)> organisation;
    std::function<QString(const QString& account)> headPost;
    std::function<QString(const QString& account)> head;
    std::function<QString(const QString& account)> accountantPost;
    std::function<QString(const QString& account)> accountant;
    QString organ;            // the short name
    QString rukfio, glavfio;  // the organisation's head and chief accountant
    QString inn, kpp;
    QString order = QStringLiteral("1");
    std::function<QString(int month)> monthName;  // "Марта"
};
// The texts of the current organisation, read as the registry prints them.
RegistryTexts registryTexts(shell::Session& session);

// A sheet's name from its account: the characters a sheet name refuses replaced, no more
// than 31 characters, and none of `taken`.
QString registrySheetName(const QString& account, const std::set<QString>& taken);

class prog_generate_reestrplpor {
public:
    explicit prog_generate_reestrplpor(RegistryTexts texts) : texts_(std::move(texts)) {}
    // The variant's layout filled into the workbook whose first sheet is the template; false
    // without rows (nothing to keep a sheet for) or when the template lacks a named cell that
    // the layout fills (missing() names them). Any other variant leaves it as it is.
    bool fill(xlsx::Workbook& workbook, int variant, const std::vector<RegistryRow>& rows,
              const QString& m_xls_ver);
    // The named cells of the last fill that its template lacked, as they are told.
    QStringList missing() const;

private:
    RegistryTexts texts_;
    std::set<QString> missing_;
};

// The filler registered with the template program under its name, reading the session's
// texts at each registry.
void registerRegistryFiller(shell::Session& session);

}  // namespace vorn::cashdocs
