// Another run of the program that restores its dat\ from an archive through the
// administration window, or backs it up into one, and stops at a named step, as if it were
// killed there:
//   restore_peer <program folder> <archive> <step> [backup]
// It answers every question Yes, says "at <step>" when it gets there and then waits for a line
// that never comes; the test kills it. Without reaching the step it says "done".

#include "admin/data_backup.h"
#include "admin/data_restore.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QDir>

#include <iostream>
#include <string>

namespace {

class Yes : public vorn::ui::Ui {
public:
    int messageBox(const QString&, int, const QString&) override { return vorn::ui::kAnswerYes; }
    void waitWindow(const QString&) override {}
    QString getFile(const QString&, const QString&, const QString&) override { return {}; }
    QString putFile(const QString&, const QString&, const QString&) override { return {}; }
    QString getDir(const QString&, const QString&) override { return {}; }
    void printOnMainWindow(const QStringList&) override {}
    std::optional<vorn::ui::Rgb> getColor(const vorn::ui::Rgb&, const QString&) override {
        return std::nullopt;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        return 2;
    }
    vorn::paths::setProgramFolder(QString::fromLocal8Bit(argv[1]));
    const QString archive = QString::fromLocal8Bit(argv[2]);
    const std::string stop = argv[3];
    Yes ui;
    auto db = vorn::db::Database::open(QDir(QString::fromLocal8Bit(argv[1])).filePath("dat"));
    if (!db) {
        std::cout << "fail open" << std::endl;
        return 1;
    }
    db->setCatalog(&vorn::shell::schema::catalog());
    vorn::shell::PublicVars vars;
    vars.m_pathdat = QStringLiteral("dat\\");
    vorn::shell::Session session(std::move(db), vars, ui);
    auto onStep = [&stop](const char* step) {
        if (stop == step) {
            std::cout << "at " << step << std::endl;
            std::string never;
            std::getline(std::cin, never);
            std::getline(std::cin, never);
        }
    };
    if (argc > 4 && std::string(argv[4]) == "backup") {
        vorn::admin::DataBackup backup(session);
        backup.onStep = onStep;
        backup.cmdCopy(archive);
    } else {
        vorn::admin::DataRestore restore(session);
        restore.upgrade = [] {};
        restore.onStep = onStep;
        restore.cmdRestore(archive);
    }
    std::cout << "done" << std::endl;
    return 0;
}
