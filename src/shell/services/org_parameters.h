#pragma once

// The parameter stores of oorg: the organisation layout of the table admin (a name, "_" and
// an organisation code, the value cut into 250-character rows numbered by num) and the
// workstation table read by plain names with typed values.

#include "platform/db/database.h"
#include "shell/services/parameter_stores.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vorn::shell {

struct PublicVars;

class OrgParameters : public OrgParameterStore {
public:
    OrgParameters(db::Database& db, PublicVars& vars) : db_(db), vars_(vars) {}
    OrgParameters(const OrgParameters&) = delete;
    OrgParameters& operator=(const OrgParameters&) = delete;

    // --- the table admin, organisation layout --------------------------------------------
    // The organisation 0 stands for every organisation; none given means m_kodorg.
    static QString composeKey(const QString& name, int organisation);
    // The value as its rows hold it: line breaks dropped, trimmed, each pair of blanks
    // folded into one character of code 0, cut into pieces of at most 250 characters. A
    // piece never ends in a blank, which the table would not keep.
    static QStringList storedPieces(const QString& value);

    // The value, or the default; nothing is ever added. The two behave alike.
    QString GetParamAdmins(const QString& name, const QString& byDefault = {},
                           std::optional<int> organisation = std::nullopt);
    QString cGetParamAdmins(const QString& name, const QString& byDefault = {},
                            std::optional<int> organisation = std::nullopt);
    // Stores the value in as many rows as it needs and removes the rows it no longer needs.
    // False when nothing was stored (the handler has been told why).
    bool SetParamAdmins(const QString& name, const QString& value,
                        std::optional<int> organisation = std::nullopt);

    // Runs `work` as one write transaction of the database, so that a read of the store and
    // the writes that depend on it are never split by another workstation's. Committed when
    // `work` answers true, rolled back otherwise; false when it was not committed.
    bool inTransaction(const std::function<bool()>& work);

    // --- the workstation table by plain names ---------------------------------------------
    // The first row of that name, converted to the default's type; the default when there is
    // none. An empty name gives the empty value of the type (false for a logical). The
    // column is varvalue unless another is named. The table is made when it is missing.
    QString GetLocalSettings(const QString& name, const QString& byDefault,
                             const QString& column = {});
    QString GetLocalSettings(const QString& name, const char* byDefault,
                             const QString& column = {});
    double GetLocalSettings(const QString& name, double byDefault, const QString& column = {});
    int GetLocalSettings(const QString& name, int byDefault, const QString& column = {});
    QDate GetLocalSettings(const QString& name, const QDate& byDefault, const QString& column = {});
    bool GetLocalSettings(const QString& name, bool byDefault, const QString& column = {});

    // Stores the value as text in every row of that name, or in a new row. False for an
    // empty name, or when the table could not be written.
    bool SetLocalSettings(const QString& name, const QString& value, const QString& column = {});
    bool SetLocalSettings(const QString& name, const char* value, const QString& column = {});
    bool SetLocalSettings(const QString& name, double value, const QString& column = {});
    bool SetLocalSettings(const QString& name, int value, const QString& column = {});
    bool SetLocalSettings(const QString& name, const QDate& value, const QString& column = {});
    bool SetLocalSettings(const QString& name, bool value, const QString& column = {});

    // The text forms of the workstation table: numbers right-aligned in ten characters with
    // two decimals and a decimal comma, dates as short date text, logicals ".T." and ".F.".
    static QString numberText(double value);
    static double numberFromText(const QString& text);

    // The store as the other services read it.
    QString orgParameter(const QString& name, const QString& byDefault, int organisation) override;
    bool setOrgParameter(const QString& name, const QString& value, int organisation) override;

private:
    std::optional<QString> readLocal(const QString& name, const QString& column);

    db::Database& db_;
    PublicVars& vars_;
};

}  // namespace vorn::shell
