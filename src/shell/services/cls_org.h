#pragma once

// The organisation service object oorg. This file holds its parameter stores: the
// organisation layout of the table admin (a name, "_" and an organisation code, the value
// cut into 250-character rows numbered by num) and the workstation table read by plain
// names with typed values. Its other services join the same class from files of their own.

#include "shell/services/cls_org_services.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace vorn::shell {

struct PublicVars;

class cls_Org : public cls_OrgServices {
public:
    explicit cls_Org(PublicVars& vars);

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
    void SetParamAdmins(const QString& name, const QString& value,
                        std::optional<int> organisation = std::nullopt);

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

    // --- Treasury budget-code lines (cls_org_treasury.cpp) --------------------------------
    // Builds or refreshes the payer's budget-code line of a cash expense request for each
    // operation of its document: the editor's work cursor tmpEdit with `editCursor`, else the
    // stored operations of the request's document (or of `counter` when the request is not
    // found). Opens no transaction of its own. Always true.
    bool ZR_Docum_Update_Table(long long requestKey = -1, long long counter = -1,
                               bool editCursor = false, bool extraBudgetary = false);

    // --- parental fees (cls_org_parental.cpp) ----------------------------------------------
    // The group argument of GetBalans: one group's key, true for totals per group, or
    // nothing for every row.
    using BalansGroup = std::variant<std::monostate, long long, bool>;
    // Builds the cursor of children's fee balances per group (and its intermediate cursors,
    // whose names begin with the same name) and returns its number of rows.
    long long GetBalans(const QString& name = {}, const QDate& start = {}, const QDate& end = {},
                        const BalansGroup& group = {});
    // The child's second benefit coefficient on the date in the group; 1.00 when none.
    double nGetRPLgot2Kof(const QDate& date, long long child, long long group);
    // The working hours ("ч") or days of the group from the start to the end date.
    double Get_Month_HD(const QString& kind, const QDate& start, long long group,
                        const QDate& end = {});
    // Whether an accrual line (kinds "3", "5") or a payment line ("4") may be deleted; kinds
    // "0" and "1" ask the user.
    bool RP_Is_Delete(const db::Value& kind, const db::Value& key);
    // Fee amounts rounded to kopecks (2) or to whole roubles (0), half away from zero.
    Money RP_Round(double amount);
    bool RP_Set_Round(const db::Value& precision);
    int RP_Get_Round();

protected:
    // What the shared services read: the parameter stores of oadm and of this object.
    QString parameter(const QString& name, const QString& byDefault,
                      std::optional<int> organisation, std::optional<int> year) override;
    QString orgParameter(const QString& name, const QString& byDefault, int organisation) override;
    bool setOrgParameter(const QString& name, const QString& value, int organisation) override;

    // The fee rounding, not loaded before its first use (-1).
    int m_rp_round = -1;
    // The one-entry memory of nGetRPLgot2Kof: the arguments of the last computed call.
    QDate p_rp_ddate;
    long long p_rp_niddety = 0;
    long long p_rp_nidgroup = 0;
    double p_rp_nreturn = 1.0;

private:
    std::optional<QString> readLocal(const QString& name, const QString& column);
};

}  // namespace vorn::shell
