#include "support/testsupport.h"

#include "platform/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QFileInfo>

namespace vorn::test {

ProgramFolder::ProgramFolder() {
    paths::setProgramFolder(dir_.path());
}

ProgramFolder::~ProgramFolder() {
    paths::setProgramFolder({});
}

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

QString otherReaderFaults(const QString& path) {
    QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) {
        return {};
    }
    QProcess p;
    p.start(python, {QStringLiteral(GOLDEN_DIR "/../support/check_xlsx.py"), path});
    p.waitForFinished(60000);
    QString text = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitCode() == 0 ? QString() : text;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

std::map<QString, QByteArray> folderTree(const QString& folder) {
    std::map<QString, QByteArray> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        out[QDir(folder).relativeFilePath(p)] =
            QFileInfo(p).isDir() ? QByteArray("<dir>") : readFile(p);
    }
    return out;
}

}  // namespace vorn::test
