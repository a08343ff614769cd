#pragma once

#include "platform/db/database.h"
#include "platform/ui/ui.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace vorn::shell {

struct PublicVars;

// The error half of the service object oerror: it records the last error for the code
// that asks afterwards, and, when asked to show it, tells the user in their words and
// appends a record to errlog.log in the program folder.
class cls_Error {
public:
    cls_Error(db::Database& db, PublicVars& vars, ui::Ui& ui);

    void Init();
    bool GetFlag() const { return m_cls_error; }
    int GetNo() const { return m_cls_errno; }
    QString GetMess() const { return m_cls_errmess; }
    void ClearFlag() { Init(); }

    // The handler: records the error and, with l_flag, shows and logs it. Always true, so the
    // interrupted code goes on with its next statement.
    bool ErrorGenerate(int merror, const QString& mess, const QString& mess1, const QString& mprog,
                       int mlineno, bool l_flag);

    // A database handler that calls ErrorGenerate; the show flag is asked anew at each error.
    db::ErrorHandler handler(std::function<bool()> showFlag);

    // The text shown for an error number; empty for 1148.
    static QString textFor(int merror);
    // The record appended to the log, in code page 1251 with CR LF line ends.
    static QByteArray logRecord(const QDateTime& when, int merror, const QString& mess,
                                const QString& mess1, int mlineno, const QString& mprog);

    // The rules of the chart of accounts that derive one account from another. Codes are
    // "SSS GG KKK": the synthetic account, the group and the KOSGU part; trailing blanks do
    // not count. Rules that change from a year on read the working year m_year.

    // A code of the chart used before 2011 in the 2011 chart; "000" for an empty code.
    QString change_sch_2011(const QString& sch) const;
    // The depreciation account of an asset account, or the asset account of a depreciation
    // account (104), with the KOSGU part of `side` ("000" without a side); "000" or an empty
    // text where the chart has none. `kod` is the item code, which tells 108 91 from 108 92.
    QString get_sch_os_amort(const QString& sch, const QString& side = {},
                             const QString& kod = {}) const;
    // The account prefix under which the items of a posting account are filed.
    QString get_sch_materspr(const QString& sch) const;
    // The account with its KOSGU part completed (from `kosgu` or the working year's chart)
    // and its first digit turned to the side "D" or "K".
    QString convert_sch_dk(const QString& sch, const QString& side,
                           const QString& kosgu = {}) const;
    // The account with the first digit of its KOSGU part set by the side.
    QString Modify_SCH_KOSGU(const QString& sch, const QString& side = {}) const;
    // The KOSGU part of an inventory account on a side (empty: "D").
    QString Get_105_KOSGU(const QString& sch, const QString& side = {}) const;
    // Removes the blanks from the stored target-article codes, once per database.
    void Modify_Cstat();
    // Every run of blanks becomes one blank.
    static QString del_double_space(const QString& text);

    // The checks that question a posting's accounts and codes.

    // The pairs of settlement-account groups and their economic articles.
    void fill_ArrProv1();
    // Rows with 1 (or anything but 2), columns with 2.
    int get_len_ArrProv1(int dimension = 1);
    // A cell, counted from 1; empty outside the table.
    QString get_val_ArrProv1(int row = 1, int column = 1);
    // The other column of the first row whose `column` (1 group, 2 article) holds `value`.
    QString get_par_ArrProv1(const QString& value, int column = 1);
    // True when the group has an article in the table and it is not `article`.
    bool compare_ArrProv1(const QString& group, const QString& article);
    // The account prefixes whose analytic items must carry a territory code.
    void fill_ArrProv2();
    bool valid_ArrProv2(const QString& sch);
    // True when the KOSGU part of the account fits the side; otherwise false, after telling
    // the user the expected form when `show` is set.
    bool Check_SCH_KOSGU(const QString& sch, const QString& side, bool show) const;
    // True when a posting from `schd` to `schk` is a gratuitous transfer.
    bool IS_Peredacha(const QString& schd, const QString& schk) const;
    // True when `kvr` is a transfer kind allowed for that transfer.
    bool Check_KVR_Peredacha(const QString& schd, const QString& schk, const QString& kvr) const;
    // The allowed transfer kinds as the user reads them ("806, 807"); empty when none.
    QString Get_KVR_Peredacha(const QString& schd, const QString& schk) const;

    // The messages of the service; the upgrade reports through it what it changed.
    ui::Ui& ui() const { return ui_; }

    // Tests fix the clock of the log records.
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

private:
    void appendLog(int merror, const QString& mess, const QString& mess1, const QString& mprog,
                   int mlineno);

    db::Database& db_;
    PublicVars& vars_;
    ui::Ui& ui_;
    bool m_cls_error = false;
    int m_cls_errno = 0;
    QString m_cls_errmess;
    std::function<QDateTime()> clock_;
    std::vector<std::pair<QString, QString>> m_cls_arrprov1;  // group, article
    std::vector<QString> m_cls_arrprov2;                      // account prefixes
};

// The handler installed for the life of a form: the previous installation is kept and put
// back, after ClearFlag, when the scope ends. Modeless windows close in any order: a scope
// that ends under a later one hands what it kept to that one, so the handler of a window still
// open stays in force.
class ErrorHandlerScope {
public:
    ErrorHandlerScope(
        db::Database& db, cls_Error& error, std::function<bool()> showFlag = [] { return true; });
    // Any other handler for a while (an empty one tells nobody); no flag is cleared at the end.
    ErrorHandlerScope(db::Database& db, db::ErrorHandler handler);
    ~ErrorHandlerScope();
    ErrorHandlerScope(const ErrorHandlerScope&) = delete;
    ErrorHandlerScope& operator=(const ErrorHandlerScope&) = delete;

private:
    void enter(db::ErrorHandler handler);

    db::Database& db_;
    cls_Error* error_ = nullptr;
    db::ErrorHandler saved_;
    // The scopes of one database, earlier and later than this one, while they last.
    ErrorHandlerScope* below_ = nullptr;
    ErrorHandlerScope* above_ = nullptr;
};

}  // namespace vorn::shell
