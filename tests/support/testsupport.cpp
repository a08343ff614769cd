#include "support/testsupport.h"

#include "platform/paths.h"

#include <QFile>

namespace vorn::test {

ProgramFolder::ProgramFolder() { paths::setProgramFolder(dir_.path()); }

ProgramFolder::~ProgramFolder() { paths::setProgramFolder({}); }

std::unique_ptr<db::Database> freshDatabase(const QString& folder, int busyTimeoutMs) {
    db::OpenOptions o;
    o.busyTimeoutMs = busyTimeoutMs;
    db::DbError e;
    auto db = db::Database::open(folder, o, &e);
    EXPECT_TRUE(db) << e.message.toStdString();
    return db;
}

ScriptedAnswers::ScriptedAnswers() {
    onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    previous_ = ui::install(this);
}

ScriptedAnswers::~ScriptedAnswers() {
    ui::install(previous_);
    EXPECT_TRUE(finished()) << "unused answers: " << pending().join("; ").toStdString();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace vorn::test
