/*
 * Records database errors, reports them to the user and the log, and manages which handler a
 * database uses. An ErrorHandlerScope installs the handler made by cls_Error::handler; when the
 * database calls it, ErrorGenerate stores the error and, if the show flag is set, displays and
 * logs it. The scopes of one database form a doubly linked list, whose newest member is kept in a
 * static table. That list lets scopes end in any order while the handler of the newest open one
 * stays installed.
 */
#include "shell/services/cls_error.h"

#include "platform/codepage/codepage.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/services/public_vars.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace vorn::shell {
namespace {

const QString kCaption = QStringLiteral(" Ошибка");
const QString kLogName = QStringLiteral("errlog.log");

// The log is for people: a character outside code page 1251 becomes '?' rather than
// losing the whole record.
QByteArray toLogBytes(const QString& text) {
    return codepage::toCp1251Replacing(text);
}

}  // namespace

cls_Error::cls_Error(db::Database& db, PublicVars& vars, ui::Ui& ui)
    : db_(db), vars_(vars), ui_(ui) {
    Init();
}

void cls_Error::Init() {
    m_cls_error = false;
    m_cls_errno = 0;
    m_cls_errmess.clear();
}

namespace {

// The user's text for each error number the handler knows; 1148 is known and shows nothing.
const QHash<int, QString>& knownTexts() {
    static const QHash<int, QString> texts = {
        {108, QStringLiteral("Файл используется другим пользователем ! (from oError)")},
        {202, QStringLiteral("Неопределен путь или имя файла !")},
        {1884, QStringLiteral("Повторяющееся значение уникального индекса !!!")},
        {130, QStringLiteral("Запись блокирована другим пользователем !")},
        {109, QStringLiteral("Запись используется другим пользователем !")},
        {1705, QStringLiteral("Нет доступа к файлу !!!")},
        {1, QStringLiteral("Файл Базы данных не найден !!!")},
        {1148, QString()},
        {2091, QStringLiteral("таблица порушена\r\rпробуем восстановить в проверках.\r"
                              "   (Сервис / Администрирование / Проверки).")},
        {1806, QStringLiteral("структура базы данных не соответствует версии программы !\r\r\r"
                              "попробуйте:\r"
                              "выйти из программы на всех рабочих станциях, и зайти с головной, "
                              "затем - (Сервис / Администрирование / Проверки).")},
        {1104,
         QStringLiteral("возможно были разрывы в сети,\r"
                        "если данное сообщение будет выходить часто - нужно смотреть сеть !!!")},
    };
    return texts;
}

bool isKnown(int n) {
    return knownTexts().contains(n);
}

}  // namespace

QString cls_Error::textFor(int merror) {
    // The fallback serves only numbers missing from the table. 1148 is present with an empty text,
    // so it comes back empty and ErrorGenerate shows no box for it.
    return knownTexts().value(merror, QStringLiteral("Произошла ошибка"));
}

bool cls_Error::ErrorGenerate(int merror, const QString& mess, const QString& mess1,
                              const QString& mprog, int mlineno, bool l_flag) {
    // Recorded before anything else, so the getters answer even when the error is not to be shown.
    // Each new error overwrites the one before.
    m_cls_error = true;
    m_cls_errno = merror;
    m_cls_errmess = mess;
    // Without the flag nothing below happens: no message, no log record and no reopening of the
    // database.
    if (!l_flag) {
        return true;
    }
    // The connection is reopened before the message box, so it does not wait for the user to
    // answer.
    if (merror == 1104) {
        db_.reopen();
    }
    // An unknown number gets its technical details on the main window in addition to the general
    // text in the box below.
    if (!isKnown(merror)) {
        ui_.printOnMainWindow({
            QStringLiteral("Error number: ") + QString::number(merror),
            QStringLiteral("Error message: ") + mess,
            QStringLiteral("Line of code with error: ") + mess1,
            QStringLiteral("Line number of error: ") + QString::number(mlineno),
            QStringLiteral("Program with error: ") + mprog,
        });
    }
    QString text = textFor(merror);
    if (!text.isEmpty()) {
        ui_.messageBox(text, ui::kOk | ui::kIconInformation, kCaption);
    }
    // Logging does not depend on whether a box was shown, so 1148 is still recorded when the log
    // is enabled.
    if (vars_.m_errlogenabled) {
        appendLog(merror, mess, mess1, mprog, mlineno);
    }
    return true;
}

QByteArray cls_Error::logRecord(const QDateTime& when, int merror, const QString& mess,
                                const QString& mess1, int mlineno, const QString& mprog) {
    const QByteArray crlf("\r\n");
    QByteArray r;
    r += crlf + toLogBytes(when.toString(QStringLiteral("dd/MM/yy  HH:mm:ss"))) + crlf;
    r += "  Error number: " + QByteArray::number(merror) + crlf;
    r += "  Error message: " + toLogBytes(mess) + crlf;
    r += "  Line of code with error: " + toLogBytes(mess1) + crlf;
    r += "  Line number of error: " + QByteArray::number(mlineno) + crlf;
    r += "  Program with error: " + toLogBytes(mprog) + crlf;
    r += crlf + "  " + QByteArray(30, '-') + " " + crlf;
    return r;
}

void cls_Error::appendLog(int merror, const QString& mess, const QString& mess1,
                          const QString& mprog, int mlineno) {
    QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
    // One write for the whole record, so that two workstations appending to one log cannot
    // interleave their lines. A log that cannot be written is passed over in silence.
    QFile f(QDir(paths::programFolder()).filePath(kLogName));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        f.write(logRecord(now, merror, mess, mess1, mlineno, mprog));
    }
}

db::ErrorHandler cls_Error::handler(std::function<bool()> showFlag) {
    // The lambda holds a bare this, so the cls_Error must outlive every database that still has
    // the handler installed. The failed statement takes the place of the code line, and function
    // and line come from the source location. An empty showFlag counts as true.
    return [this, showFlag = std::move(showFlag)](const db::DbError& e,
                                                  const std::source_location& where) {
        ErrorGenerate(e.number, e.message, e.statement, QString::fromUtf8(where.function_name()),
                      int(where.line()), showFlag ? showFlag() : true);
    };
}

namespace {

// The latest scope of each database still open.
QHash<const db::Database*, ErrorHandlerScope*>& latestScopes() {
    // Keyed by address, with an entry only while a scope is open: the destructor of the last one
    // removes it, so a later database at the same address starts with no scope below it.
    static QHash<const db::Database*, ErrorHandlerScope*> latest;
    return latest;
}

}  // namespace

ErrorHandlerScope::ErrorHandlerScope(db::Database& db, cls_Error& error,
                                     std::function<bool()> showFlag)
    : db_(db), error_(&error) {
    enter(error.handler(std::move(showFlag)));
}

ErrorHandlerScope::ErrorHandlerScope(db::Database& db, db::ErrorHandler handler) : db_(db) {
    enter(std::move(handler));
}

void ErrorHandlerScope::enter(db::ErrorHandler handler) {
    // What setErrorHandler hands back is kept for the destructor to restore. The new scope then
    // links itself above the latest one and takes its place in the table.
    saved_ = db_.setErrorHandler(std::move(handler));
    auto& latest = latestScopes();
    below_ = latest.value(&db_, nullptr);
    if (below_) {
        below_->above_ = this;
    }
    latest.insert(&db_, this);
}

// Unlinks the scope and restores a handler only if it is the newest. Suppose A opens, then B, and
// A ends first: B takes over the handler A had saved, and the database keeps B's. When B ends, it
// puts back the one from before A, so A's handler is never reinstalled.
ErrorHandlerScope::~ErrorHandlerScope() {
    if (error_) {
        // Happens in either order of closing, so an error recorded while this scope was open must
        // be read from the cls_Error before the scope ends.
        error_->ClearFlag();
    }
    if (below_) {
        below_->above_ = above_;
    }
    if (above_) {
        // A later scope is still open: its handler stays, and what this one kept is what that
        // one puts back.
        above_->saved_ = std::move(saved_);
        // The return below skips the table and the database on purpose: both already refer to a
        // later scope.
        above_->below_ = below_;
        return;
    }
    auto& latest = latestScopes();
    // The scope below becomes the newest again, so the next one to open links to it and not to
    // this destroyed object.
    if (below_) {
        latest.insert(&db_, below_);
    } else {
        latest.remove(&db_);
    }
    db_.setErrorHandler(std::move(saved_));
}

}  // namespace vorn::shell
