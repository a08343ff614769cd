/*
 * Runs one add-on script in a JavaScript engine made for that run, with bridge objects between the
 * script and the session. Control goes from runFile, which checks and reads the file, to run,
 * which fills the engine's globals, compiles the text and calls it; the script then calls back
 * into the bridges. Script values are converted to statement arguments on the way in and rows to
 * objects on the way out. A bridge reports a failure by throwing into the engine, and an uncaught
 * Error comes back from run as a ScriptError.
 */
#include "admin/addons/addon_script.h"

#include "platform/db/database.h"
#include "shell/services/cls_error.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>

#include <cmath>

namespace vorn::admin::addons {
namespace {

// The failures of the statements of one call, for the script to catch, in place of the
// program's own message about them.
class CaptureErrors {
public:
    explicit CaptureErrors(db::Database& db)
        : scope_(db, [this](const db::DbError& e, const std::source_location&) {
              message_ = e.message;
          }) {}
    const QString& message() const { return message_; }

private:
    // Declared before scope_, so it exists before the handler that writes to it and is destroyed
    // after it. The handler keeps this object's address, so the object has to stay where it was
    // constructed.
    QString message_;
    shell::ErrorHandlerScope scope_;
};

// The values of a script's list for the statement's ?; false (the engine told) for a value
// that has no place in a statement.
bool toArgs(QJSEngine& engine, const QJSValue& values, db::Args* args) {
    // No list at all is accepted and leaves args empty, for a statement without any ?.
    if (values.isUndefined() || values.isNull()) {
        return true;
    }
    if (!values.isArray()) {
        engine.throwError(QJSValue::TypeError,
                          QStringLiteral("значения запроса передаются списком"));
        return false;
    }
    const int n = values.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < n; ++i) {
        const QJSValue v = values.property(quint32(i));
        if (v.isUndefined() || v.isNull()) {
            args->emplace_back();
        } else if (v.isBool()) {
            args->emplace_back(v.toBool());
        } else if (v.isNumber()) {
            const double d = v.toNumber();
            // JavaScript has one number type, so whole values are bound as integers and the rest
            // as reals: 3 goes as the integer 3, 2.5 as a real. The bound is 2^53, past which a
            // double no longer holds each whole number; 9007199254740992 itself, the infinities
            // and NaN take the other branch.
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0) {
                args->emplace_back(static_cast<long long>(d));
            } else {
                args->emplace_back(d);
            }
        } else if (v.isString()) {
            args->emplace_back(v.toString());
        } else if (v.isDate()) {
            // Only the day is bound; the time of the script's Date is dropped.
            args->emplace_back(v.toDateTime().date());
        } else {
            engine.throwError(
                QJSValue::TypeError,
                QStringLiteral("значение %1 запроса не число, не текст и не дата").arg(i + 1));
            return false;
        }
    }
    return true;
}

// The case numbers are the positions of the alternatives in the value's storage, so a change of
// their order has to be followed here. Whatever is none of the four reaches the script as null.
QJSValue toScript(QJSEngine& engine, const db::Value& v) {
    switch (v.storage().index()) {
        case 1:
            return QJSValue(double(v.integer()));
        case 2:
            return QJSValue(v.real());
        case 3:
            return QJSValue(v.text());
        case 4:
            return engine.toScriptValue(v.blob());
        default:
            return QJSValue(QJSValue::NullValue);
    }
}

// There are two kinds of empty answer: an empty KeyPart for a value left out, which is legitimate,
// and nullopt for a wrong one, after the TypeError has been thrown. 2023 passes; 2023.5 and the
// text "2023" do not, and neither does NaN, which is unequal to itself.
std::optional<shell::KeyPart> keyPart(QJSEngine& engine, const QJSValue& v) {
    if (v.isUndefined() || v.isNull()) {
        return shell::KeyPart{};
    }
    if (v.isBool()) {
        return shell::KeyPart(v.toBool());
    }
    if (v.isNumber() && v.toNumber() == std::trunc(v.toNumber())) {
        return shell::KeyPart(v.toInt());
    }
    engine.throwError(QJSValue::TypeError,
                      QStringLiteral("организация и год: true, целое число или ничего"));
    return std::nullopt;
}

// The number is 10 plus Qt's error kind: a TypeError, kind 6, gives 16. A value that is not an
// Error object counts as the generic kind, 11, and its message names the file without a line.
ScriptError errorOf(const QJSValue& e, const QString& fileName) {
    ScriptError out;
    out.number = kErrorScript + (e.isError() ? int(e.errorType()) : int(QJSValue::GenericError));
    const int line = e.isError() ? e.property(QStringLiteral("lineNumber")).toInt() : 0;
    const QString where = QFileInfo(fileName).fileName();
    out.message =
        line > 0
            ? QStringLiteral("%1, строка %2: %3").arg(where, QString::number(line), e.toString())
            : QStringLiteral("%1: %2").arg(where, e.toString());
    return out;
}

}  // namespace

QJSValue DbBridge::query(const QString& sql, const QJSValue& values) {
    db::Args args;
    if (!toArgs(engine_, values, &args)) {
        // The exception is already set in the engine, so the value returned along with it carries
        // nothing.
        return {};
    }
    // Made before the statement runs and still alive when its message goes into the exception
    // below.
    CaptureErrors errors(session_.database());
    const auto rows = session_.database().query(sql, args);
    if (!rows) {
        engine_.throwError(QStringLiteral("ошибка запроса: ") + errors.message());
        return {};
    }
    QJSValue out = engine_.newArray(quint32(rows->size()));
    quint32 i = 0;
    for (const auto& r : rows->data) {
        QJSValue row = engine_.newObject();
        for (qsizetype c = 0; c < rows->columns.size(); ++c) {
            // Columns become properties by name, so of two columns with the same name only the
            // later one stays; a join needs aliases to keep both.
            row.setProperty(rows->columns[c], toScript(engine_, r[std::size_t(c)]));
        }
        out.setProperty(i++, row);
    }
    return out;
}

QJSValue DbBridge::exec(const QString& sql, const QJSValue& values) {
    db::Args args;
    if (!toArgs(engine_, values, &args)) {
        return {};
    }
    CaptureErrors errors(session_.database());
    if (!session_.database().exec(sql, args)) {
        engine_.throwError(QStringLiteral("ошибка запроса: ") + errors.message());
        return {};
    }
    return QJSValue(session_.database().changes());
}

QJSValue DbBridge::transaction(const QJSValue& work) {
    if (!work.isCallable()) {
        engine_.throwError(QJSValue::TypeError, QStringLiteral("транзакции передаётся функция"));
        return {};
    }
    std::optional<CaptureErrors> errors(std::in_place, session_.database());
    db::Transaction t(session_.database());
    if (!t.isActive()) {
        engine_.throwError(QStringLiteral("транзакция не начата: ") + errors->message());
        return {};
    }
    // The capture covers only the start and the commit. While the function runs, query and exec
    // each make their own, and other session calls report their errors as they do outside a
    // transaction.
    errors.reset();
    QJSValue result = work.call();
    // An Error object that the function returns counts as a failure, just like one it throws.
    if (engine_.hasError() || result.isError()) {
        // Taken out of the engine before the rollback and thrown again after it, so the calling
        // script can catch the very value the function failed with.
        const QJSValue thrown = engine_.hasError() ? engine_.catchError() : result;
        t.rollback();
        engine_.throwError(thrown);
        return {};
    }
    errors.emplace(session_.database());
    if (!t.commit()) {
        engine_.throwError(QStringLiteral("транзакция не записана: ") + errors->message());
        return {};
    }
    return result;
}

QString AdmBridge::SelectParameter(const QString& name, const QJSValue& organisation,
                                   const QJSValue& year, const QString& byDefault) {
    const auto org = keyPart(engine_, organisation);
    // The year is converted only when the organisation was good, so at most one exception is set,
    // and an empty y stands for either failure.
    const auto y = org ? keyPart(engine_, year) : std::nullopt;
    if (!y) {
        return {};
    }
    return session_.oadm.SelectParameter(name, *org, *y, byDefault);
}

bool AdmBridge::UpdateParameter(const QString& name, const QJSValue& value,
                                const QJSValue& organisation, const QJSValue& year) {
    const auto org = keyPart(engine_, organisation);
    const auto y = org ? keyPart(engine_, year) : std::nullopt;
    if (!y) {
        return false;
    }
    // A number is passed on as a double; everything else goes as its JavaScript text, so true is
    // passed as the text "true".
    if (value.isNumber()) {
        return session_.oadm.UpdateParameter(name, value.toNumber(), *org, *y);
    }
    return session_.oadm.UpdateParameter(name, value.toString(), *org, *y);
}

QString DateBridge::GetDate() const {
    return session_.odate.GetDate().toString(Qt::ISODate);
}

int UiBridge::messageBox(const QString& text, int flags, const QString& caption) {
    return session_.ui().messageBox(text, flags, caption);
}

void UiBridge::waitWindow(const QString& text) {
    session_.ui().waitWindow(text);
}

AddOnScript::AddOnScript(shell::Session& session) : session_(session) {}

std::optional<ScriptError> AddOnScript::run(const QString& text, const QString& fileName) {
    // A fresh engine for every run: nothing of one add-on's globals reaches the next. The
    // objects it is given are its own and go with it; one that a script deletes (every
    // object has deleteLater) is gone for the script alone.
    QJSEngine e;
    QJSValue global = e.globalObject();
    const auto give = [&](const char* name, QObject* o) {
        // The bridges are created without a parent, so this ownership is what gets them deleted
        // with the engine.
        QJSEngine::setObjectOwnership(o, QJSEngine::JavaScriptOwnership);
        global.setProperty(QString::fromLatin1(name), e.newQObject(o));
    };
    give("db", new DbBridge(session_, e));
    give("oadm", new AdmBridge(session_, e));
    give("odate", new DateBridge(session_));
    give("ui", new UiBridge(session_));

    const shell::PublicVars& p = session_.pub;
    QJSValue pub = e.newObject();
    const auto put = [&pub](const char* name, const QJSValue& v) {
        pub.setProperty(QString::fromLatin1(name), v);
    };
    // These are copies taken at the start of the run: a later change in the session does not show
    // in pub.
    put("m_database", p.m_database);
    put("m_pathdat", p.m_pathdat);
    put("m_kodorg", p.m_kodorg);
    put("m_year", p.m_year);
    put("m_size_cstat", p.m_size_cstat);
    put("m_kodlogin", p.m_kodlogin);
    put("m_computername", p.m_computername);
    put("m_username", p.m_username);
    put("m_caption_date", p.m_caption_date.toString(Qt::ISODate));
    put("m_rub", p.m_rub);
    // The properties are plain values, so the shallow Object.freeze is enough to make them
    // read-only. It has to follow the last put, since a frozen object takes no new properties.
    const QJSValue freeze =
        global.property(QStringLiteral("Object")).property(QStringLiteral("freeze"));
    global.setProperty(QStringLiteral("pub"), freeze.call({pub}));

    // The text is compiled whole as the body of a function, on its own first line so that
    // the lines of errors are the file's; nothing of it runs before it has compiled.
    const QJSValue compiled =
        e.evaluate(QStringLiteral("(function () {") + text + QStringLiteral("\n})"), fileName, 1);
    if (compiled.isError()) {
        return errorOf(compiled, fileName);
    }
    if (!compiled.isCallable()) {
        return ScriptError{kErrorScript + int(QJSValue::SyntaxError),
                           QFileInfo(fileName).fileName() + QStringLiteral(": не программа")};
    }
    QJSValue result = compiled.call();
    if (e.hasError()) {
        result = e.catchError();
        return errorOf(result, fileName);
    }
    // call() hands back an Error object the script threw as its result, so this covers that case
    // as well as an Error the script returns itself.
    if (result.isError()) {
        return errorOf(result, fileName);
    }
    return std::nullopt;
}

std::optional<ScriptError> AddOnScript::runFile(const QString& path) {
    const QFileInfo info(path);
    // A folder under that name counts as no file, too.
    if (!info.isFile()) {
        return ScriptError{
            kErrorNoFile,
            QStringLiteral("Файл \"%1\" не найден").arg(QDir::toNativeSeparators(path))};
    }
    // The size is checked before anything is read; a file of exactly 4 MB still passes.
    if (info.size() > kMaxBytes) {
        return ScriptError{kErrorRefused,
                           QStringLiteral("Файл \"%1\" больше %2 МБ")
                               .arg(path, QString::number(kMaxBytes / (1024 * 1024)))};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return ScriptError{kErrorRefused,
                           QStringLiteral("Файл \"%1\": %2").arg(path, file.errorString())};
    }
    return run(QString::fromUtf8(file.readAll()), path);
}

void showError(shell::Session& session, const ScriptError& error) {
    session.ui().messageBox(QStringLiteral("error №: ") + QString::number(error.number) +
                                QStringLiteral(" message: ") + error.message +
                                QStringLiteral(" !!!"),
                            ui::kOk | ui::kIconStop, QStringLiteral(" Error !"));
}

}  // namespace vorn::admin::addons
