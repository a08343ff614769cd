#pragma once

#include "platform/db/database.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace vorn::shell {

struct PublicVars;

// The error half of the service object oerror: it records the last error for the code
// that asks afterwards, and, when asked to show it, tells the user in their words and
// appends a record to errlog.log in the program folder.
class cls_Error {
public:
    explicit cls_Error(PublicVars& vars);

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

    // Tests fix the clock of the log records.
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

private:
    void appendLog(int merror, const QString& mess, const QString& mess1, const QString& mprog,
                   int mlineno);

    PublicVars& vars_;
    bool m_cls_error = false;
    int m_cls_errno = 0;
    QString m_cls_errmess;
    std::function<QDateTime()> clock_;
};

// The handler installed for the life of a form: the previous installation is kept and put
// back, after ClearFlag, when the scope ends.
class ErrorHandlerScope {
public:
    ErrorHandlerScope(
        db::Database& db, cls_Error& error, std::function<bool()> showFlag = [] { return true; });
    ~ErrorHandlerScope();
    ErrorHandlerScope(const ErrorHandlerScope&) = delete;
    ErrorHandlerScope& operator=(const ErrorHandlerScope&) = delete;

private:
    db::Database& db_;
    cls_Error& error_;
    db::ErrorHandler saved_;
};

}  // namespace vorn::shell
