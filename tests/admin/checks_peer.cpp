// Another workstation on the data folder of a program folder, for the tests of the Checks:
//   checks_peer <program folder> run <working year> <table>
//     runs the Checks, answering every question No, and stops inside the first statement
//     that inserts into <table> ("analb") or updates its column ("ostatb.podrazd"), before
//     the statement ends, as if it were killed there: it says "at <table>"
//     and waits for a line that never comes; the test kills it. Without reaching it: "done".
//   checks_peer <program folder> update <table>
//     runs the code update over update\ of the program folder (every year taken as set up) and
//     stops inside its first write of <table> in the same way; "done" without reaching it.
//   checks_peer <program folder> okof <table>
//     runs the move to the OKOF 2017 codes over the files of the program folder and stops
//     inside its first write of <table> ("materspr_dop2.okof3") in the same way.
//   checks_peer <program folder> post
//     then reads "post <count>" lines: writes <count> documents one after another, each with
//     one posting in a transaction of its own, and says "ok <count>" once all are stored;
//     "close" gives the database up and says "closed".

#include "admin/checks/checks_routine.h"
#include "admin/updates/code_update.h"
#include "admin/updates/okof_move.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QDir>

#include <iostream>
#include <string>

namespace {

class No : public vorn::ui::Ui {
public:
    int messageBox(const QString&, int, const QString&) override { return vorn::ui::kAnswerNo; }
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
    if (argc < 3) {
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const std::string mode = argv[2];
    vorn::paths::setProgramFolder(program);
    No ui;
    vorn::db::OpenOptions options;
    options.busyTimeoutMs = 20000;
    auto db = vorn::db::Database::open(QDir(program).filePath("dat"), options);
    if (!db) {
        std::cout << "fail open" << std::endl;
        return 1;
    }
    db->setCatalog(&vorn::shell::schema::catalog());
    vorn::shell::PublicVars vars;
    vars.m_pathdat = QStringLiteral("dat\\");
    vars.m_kodlogin = 1;
    vorn::shell::Session session(std::move(db), vars, ui);
    vorn::db::Database& base = session.database();

    const bool update = (mode == "update" || mode == "okof") && argc >= 4;
    if ((mode == "run" && argc >= 5) || update) {
        session.pub.m_year = update ? 2024 : std::atoi(argv[3]);
        const QString table = QString::fromLocal8Bit(argv[update ? 3 : 4]);
        const std::string said = "at " + table.toStdString();
        base.registerFunction(QStringLiteral("stop_here"), 0, false, [said](const vorn::db::Args&) {
            std::cout << said << std::endl;
            std::string never;
            std::getline(std::cin, never);
            std::getline(std::cin, never);
            return vorn::db::Value();
        });
        // "analb": the first insert of a row; "ostatb.podrazd": the first update of that column.
        const QString on = table.contains(QLatin1Char('.'))
                               ? QStringLiteral("UPDATE OF %1 ON main.%2")
                                     .arg(table.section(QLatin1Char('.'), 1),
                                          table.section(QLatin1Char('.'), 0, 0))
                               : QStringLiteral("INSERT ON main.%1").arg(table);
        if (!base.exec(QStringLiteral("CREATE TEMP TRIGGER stop_there AFTER %1 BEGIN SELECT "
                                      "stop_here(); END")
                           .arg(on))) {
            std::cout << "fail trigger" << std::endl;
            return 1;
        }
        if (mode == "okof") {
            vorn::admin::updates::OkofMove(session).execute(
                {QDir(program).filePath("add-ons/tmp/okof_replace_2017.dbf"),
                 QDir(program).filePath("update/u_spr_okof3.dbf")});
        } else if (update) {
            vorn::admin::updates::CodeUpdate(
                base, [](int) { return true; }, QDir(program).filePath("update"))
                .applyFiles();
        } else {
            vorn::admin::ChecksRoutine(session, ui, {}, false).run();
        }
        std::cout << "done" << std::endl;
        return 0;
    }
    if (mode == "post") {
        std::string line;
        int written = 0;
        while (std::getline(std::cin, line)) {
            const QString command = QString::fromStdString(line).trimmed();
            if (command.startsWith(QLatin1String("post "))) {
                const int count = command.section(' ', 1, 1).toInt();
                bool ok = true;
                for (int i = 0; i < count; ++i) {
                    vorn::db::Transaction tx(base);
                    ++written;
                    ok =
                        ok && tx.isActive() &&
                        base.insert(
                            u"documents",
                            {{QStringLiteral("c_org"), 9},
                             {QStringLiteral("datdok"), QStringLiteral("2024-04-01")},
                             {QStringLiteral("numdok"), QStringLiteral("peer %1").arg(written)}}) &&
                        base.exec(
                            u"INSERT INTO operab (counter, sumop, schd, id_means) VALUES (?, 1, "
                            u"'201 11', NULL)",
                            {base.lastInsertId()}) &&
                        tx.commit();
                }
                std::cout << (ok ? "ok " + std::to_string(count) : std::string("fail"))
                          << std::endl;
            } else if (command == QLatin1String("close")) {
                base.close();
                std::cout << "closed" << std::endl;
            } else {
                break;
            }
        }
        return 0;
    }
    return 2;
}
