// Another workstation saving a code search, for the test of a save cut short:
//   findkod_peer <program folder> save <organisation> <year>
//     finds every posting of the organisation's year, replaces the section of all of them,
//     unlocks with the password "peer" (setting it when none is set) and saves, answering
//     every question Yes; it stops inside the save at its first new extra row, before the
//     statement ends, as if it were killed there: it says "at operab_dop" and waits for a
//     line that never comes; the test kills it. Without reaching it: "done".
//   findkod_peer <program folder> touch <statan2>
//     gives the posting tagged so in statan2 another debit item, as any window of another
//     workstation would write it, and says "done".

#include "admin/codesearch/form_findkod.h"
#include "platform/password/password.h"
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
    int messageBox(const QString& text, int, const QString&) override {
        std::cerr << text.toStdString() << std::endl;
        return vorn::ui::kAnswerYes;
    }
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
    const std::string mode = argc > 2 ? argv[2] : "";
    if (argc < 4 || (mode != "save" && mode != "touch") || (mode == "save" && argc < 5)) {
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    vorn::paths::setProgramFolder(program);
    Yes ui;
    vorn::db::OpenOptions options;
    options.busyTimeoutMs = 20000;
    auto db = vorn::db::Database::open(QDir(program).filePath("dat"), options);
    if (!db) {
        std::cout << "fail open" << std::endl;
        return 1;
    }
    db->setCatalog(&vorn::shell::schema::catalog());
    if (mode == "touch") {
        vorn::db::Transaction t(*db);
        const bool ok = t.isActive() &&
                        db->exec(u"UPDATE operab SET kodad = 'PEER' WHERE statan2 = ?",
                                 {QString::fromLocal8Bit(argv[3])}) &&
                        db->changes() == 1 && t.commit();
        std::cout << (ok ? "done" : "fail touch") << std::endl;
        return ok ? 0 : 1;
    }
    vorn::shell::PublicVars vars;
    vars.m_pathdat = QStringLiteral("dat\\");
    vars.m_kodlogin = 1;
    vars.m_kodorg = std::atoi(argv[3]);
    vars.m_year = std::atoi(argv[4]);
    vorn::shell::Session session(std::move(db), vars, ui);
    vorn::db::Database& base = session.database();
    base.registerFunction(QStringLiteral("stop_here"), 0, false, [](const vorn::db::Args&) {
        std::cout << "at operab_dop" << std::endl;
        std::string never;
        std::getline(std::cin, never);
        std::getline(std::cin, never);
        return vorn::db::Value();
    });
    if (!base.exec(u"CREATE TEMP TRIGGER stop_there AFTER INSERT ON main.operab_dop BEGIN "
                   u"SELECT stop_here(); END")) {
        std::cout << "fail trigger" << std::endl;
        return 1;
    }
    vorn::admin::form_findkod form(session);
    if (!form.Init()) {
        std::cout << "fail init" << std::endl;
        return 1;
    }
    vorn::admin::FindCriteria c;
    c.kinds = {QStringLiteral("1")};
    c.from = QDate(vars.m_year, 1, 1);
    c.to = QDate(vars.m_year, 12, 31);
    form.cmdFind(c);
    form.selectAll();
    form.enterCode = [](const QString&) -> std::optional<QString> {
        return QStringLiteral("0999");
    };
    form.replaceColumn(QStringLiteral("razdel"));
    const QString key = QString::fromLatin1(vorn::admin::form_findkod::kPasswordKey);
    if (session.oadm.SelectParameter(key).isEmpty()) {
        session.oadm.UpdateParameter(key, vorn::password::hash(QStringLiteral("peer")));
    }
    form.openPassword();
    if (!form.enterPassword(QStringLiteral("peer"))) {
        std::cout << "fail password" << std::endl;
        return 1;
    }
    form.cmdSaveChanges();
    std::cout << "done" << std::endl;
    return 0;
}
