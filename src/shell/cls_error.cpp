/*
 * Turns an error number with its details into stored state, messages to the user and a log record.
 * Database errors arrive through the callback built by handler, which feeds ErrorGenerate; that
 * method keeps the last error in the object and, unless told to be quiet, goes on to the window,
 * the message box and the log. ErrorHandlerScope installs such a callback on a database for its
 * own lifetime and puts the previous one back at the end.
 */
#include "shell/cls_error.h"

#include "platform/codepage/codepage.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/globals.h"

#include <QDir>
#include <QFile>

namespace vorn::shell {
namespace {

const QString kCaption = QStringLiteral(" Ошибка");
const QString kLogName = QStringLiteral("errlog.log");

// The log is for people: a character outside code page 1251 becomes '?' rather than
// losing the whole record.
QByteArray toLogBytes(const QString& text) {
    // Converts one UTF-16 unit at a time, so a failed conversion costs only that unit.
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        auto r = codepage::toCp1251(text.mid(i, 1));
        out.append(r.ok ? r.bytes : QByteArray("?"));
    }
    return out;
}

}  // namespace

cls_Error::cls_Error(PublicVars& vars) : vars_(vars) {
    Init();
}

void cls_Error::Init() {
    m_cls_error = false;
    m_cls_errno = 0;
    m_cls_errmess.clear();
}

QString cls_Error::textFor(int merror) {
    switch (merror) {
        case 108:
            return QStringLiteral("Файл используется другим пользователем ! (from oError)");
        case 202:
            return QStringLiteral("Неопределен путь или имя файла !");
        case 1884:
            return QStringLiteral("Повторяющееся значение уникального индекса !!!");
        case 130:
            return QStringLiteral("Запись блокирована другим пользователем !");
        case 109:
            return QStringLiteral("Запись используется другим пользователем !");
        case 1705:
            return QStringLiteral("Нет доступа к файлу !!!");
        case 1:
            return QStringLiteral("Файл Базы данных не найден !!!");
        // The empty text makes ErrorGenerate skip the message box; the error is still stored and,
        // with logging enabled, logged.
        case 1148:
            return {};
        case 2091:
            return QStringLiteral(
                "таблица порушена\r\rпробуем восстановить в проверках.\r"
                "   (Сервис / Администрирование / Проверки).");
        case 1806:
            return QStringLiteral(
                "структура базы данных не соответствует версии программы !\r\r\r"
                "попробуйте:\r"
                "выйти из программы на всех рабочих станциях, и зайти с головной, затем - "
                "(Сервис / Администрирование / Проверки).");
        case 1104:
            return QStringLiteral(
                "возможно были разрывы в сети,\r"
                "если данное сообщение будет выходить часто - нужно смотреть сеть !!!");
        default:
            return QStringLiteral("Произошла ошибка");
    }
}

namespace {
// Must list the same numbers as the cases of textFor. A number added only there would get its own
// text and also have the technical details printed on the main window.
bool isKnown(int n) {
    switch (n) {
        case 108:
        case 202:
        case 1884:
        case 130:
        case 109:
        case 1705:
        case 1:
        case 1148:
        case 2091:
        case 1806:
        case 1104:
            return true;
        default:
            return false;
    }
}
}  // namespace

bool cls_Error::ErrorGenerate(int merror, const QString& mess, const QString& mess1,
                              const QString& mprog, int mlineno, bool l_flag) {
    m_cls_error = true;
    m_cls_errno = merror;
    m_cls_errmess = mess;
    // A quiet call ends here with only the three fields set: no reopening, no message, no log
    // record.
    if (!l_flag) {
        return true;
    }
    // The database is reopened before the user is told, and only if there is one.
    if (merror == 1104 && vars_.database) {
        vars_.database->reopen();
    }
    // Number 5, for example, is not in the list: its five detail lines go to the main window, then
    // the box shows the general text from the default case.
    if (!isKnown(merror)) {
        ui::current().printOnMainWindow({
            QStringLiteral("Error number: ") + QString::number(merror),
            QStringLiteral("Error message: ") + mess,
            QStringLiteral("Line of code with error: ") + mess1,
            QStringLiteral("Line number of error: ") + QString::number(mlineno),
            QStringLiteral("Program with error: ") + mprog,
        });
    }
    QString text = textFor(merror);
    if (!text.isEmpty()) {
        ui::messageBox(text, ui::kOk | ui::kIconInformation, kCaption);
    }
    if (vars_.m_errlogenabled) {
        appendLog(merror, mess, mess1, mprog, mlineno);
    }
    return true;
}

QByteArray cls_Error::logRecord(const QDateTime& when, int merror, const QString& mess,
                                const QString& mess1, int mlineno, const QString& mprog) {
    const QByteArray crlf("\r\n");
    QByteArray r;
    // The leading line break leaves a blank line between records. 5 March 2024, 14:07:09 is
    // written as 05/03/24, two blanks, 14:07:09.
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
    // A clock set in clock_ replaces the system time.
    QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
    // One write for the whole record, so that two workstations appending to one log cannot
    // interleave their lines. A log that cannot be written is passed over in silence.
    QFile f(QDir(paths::programFolder()).filePath(kLogName));
    // Append mode creates the log if it does not exist and keeps earlier records.
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        f.write(logRecord(now, merror, mess, mess1, mlineno, mprog));
    }
}

db::ErrorHandler cls_Error::handler(std::function<bool()> showFlag) {
    // The callback holds a plain pointer to this object, which must therefore outlive it. showFlag
    // is asked anew at each error; an empty one means the error is shown.
    return [this, showFlag = std::move(showFlag)](const db::DbError& e,
                                                  const std::source_location& where) {
        // The SQL statement takes the place of the line of code, and the function name that of the
        // program.
        ErrorGenerate(e.number, e.message, e.statement, QString::fromUtf8(where.function_name()),
                      int(where.line()), showFlag ? showFlag() : true);
    };
}

// saved_ receives the handler that setErrorHandler replaces. Both references must stay valid until
// the destructor has run.
ErrorHandlerScope::ErrorHandlerScope(db::Database& db, cls_Error& error,
                                     std::function<bool()> showFlag)
    : db_(db), error_(error), saved_(db.setErrorHandler(error.handler(std::move(showFlag)))) {}

// Clears the error flag, so read it before the scope ends. Nested scopes on one database must end
// in reverse order, or an outer handler is restored wrongly.
ErrorHandlerScope::~ErrorHandlerScope() {
    error_.ClearFlag();
    db_.setErrorHandler(std::move(saved_));
}

}  // namespace vorn::shell
