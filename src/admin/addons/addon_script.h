#pragma once

// The scripts of the add-ons: a module is a JavaScript file, a function the script text of its
// description. Each run gets an engine of its own, which is given only what an add-on may use
// of the running program:
//   db.query(sql, [values])  the rows as objects keyed by column name
//   db.exec(sql, [values])   the number of rows changed
//   db.transaction(f)        f run in one transaction, rolled back when f throws (and the
//                            exception passed on), committed otherwise
//   pub                      the public variables, read-only
//   oadm.SelectParameter(name, org, year, default), oadm.UpdateParameter(name, value, org, year)
//                            org and year: true for the current one, a number, or left out
//   odate.GetDate()          the working date, as text YYYY-MM-DD
//   ui.messageBox(text, flags, caption), ui.waitWindow(text)
// Values are always bound to the statement's ?; the engine has no file or process access.
// A script is compiled whole before any of it runs, so a syntax error runs nothing.

#include <QJSValue>
#include <QObject>
#include <QString>

#include <optional>

class QJSEngine;

namespace vorn::shell {
class Session;
}

namespace vorn::admin::addons {

// The error numbers of the add-ons' messages.
enum AddOnError {
    kErrorNoFile = 1,       // a module's file, or a description, that is not there
    kErrorNoNode = 2,       // a description without an element or attribute it must have
    kErrorRefused = 3,      // a file over the size limit, or one that cannot be read
    kErrorProgramFile = 4,  // the program file of a function could not be written
    kErrorScript = 10,      // 10 + the kind of a script error (1 Error ... 7 URIError)
};

struct ScriptError {
    int number = 0;
    QString message;  // with the file and the line where the script has one
};

class DbBridge : public QObject {
    Q_OBJECT
public:
    DbBridge(shell::Session& session, QJSEngine& engine) : session_(session), engine_(engine) {}
    Q_INVOKABLE QJSValue query(const QString& sql, const QJSValue& values = {});
    Q_INVOKABLE QJSValue exec(const QString& sql, const QJSValue& values = {});
    Q_INVOKABLE QJSValue transaction(const QJSValue& work);

private:
    shell::Session& session_;
    QJSEngine& engine_;
};

class AdmBridge : public QObject {
    Q_OBJECT
public:
    AdmBridge(shell::Session& session, QJSEngine& engine) : session_(session), engine_(engine) {}
    Q_INVOKABLE QString SelectParameter(const QString& name, const QJSValue& organisation = {},
                                        const QJSValue& year = {}, const QString& byDefault = {});
    Q_INVOKABLE bool UpdateParameter(const QString& name, const QJSValue& value,
                                     const QJSValue& organisation = {}, const QJSValue& year = {});

private:
    shell::Session& session_;
    QJSEngine& engine_;
};

class DateBridge : public QObject {
    Q_OBJECT
public:
    explicit DateBridge(shell::Session& session) : session_(session) {}
    Q_INVOKABLE QString GetDate() const;

private:
    shell::Session& session_;
};

class UiBridge : public QObject {
    Q_OBJECT
public:
    explicit UiBridge(shell::Session& session) : session_(session) {}
    Q_INVOKABLE int messageBox(const QString& text, int flags = 0, const QString& caption = {});
    Q_INVOKABLE void waitWindow(const QString& text);

private:
    shell::Session& session_;
};

class AddOnScript {
public:
    explicit AddOnScript(shell::Session& session);

    // Compiles the text read from `fileName` (named in errors) and runs it; the error, if
    // compiling or running failed.
    std::optional<ScriptError> run(const QString& text, const QString& fileName);
    // Reads the file (at most the size limit) and runs it.
    std::optional<ScriptError> runFile(const QString& path);

    static constexpr qint64 kMaxBytes = 4LL * 1024 * 1024;

private:
    shell::Session& session_;
};

// "error №: N message: text !!!" under " Error !" with the stop icon.
void showError(shell::Session& session, const ScriptError& error);

}  // namespace vorn::admin::addons
