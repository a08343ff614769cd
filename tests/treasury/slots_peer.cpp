// Another workstation saving the field filter's marks on the same database, driven line by
// line over its standard input; each command is answered with one line.
//   save <prefix> <count>    marks saved for the accounts <prefix>1 .. <prefix><count> -> ok | fail
//   begin | commit           a transaction held across the commands between them -> ok | fail
//   quit

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"
#include "treasury/engine/fk_import.h"

#include <QCoreApplication>

#include <iostream>
#include <string>

using namespace vorn;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        return 2;
    }
    paths::setProgramFolder(a[2]);
    db::OpenOptions o;
    o.busyTimeoutMs = 30000;
    auto db = db::Database::open(a[1], o);
    if (!db) {
        return 1;
    }
    db->setCatalog(&shell::schema::catalog());
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = 5;
    shell::Session session(std::move(db), vars, answers);
    treasury::m_class_fk_import exchange(&session.oorg, session.pub, answers);
    exchange.file_tip = QStringLiteral("ZR_2022.04_33.0");
    exchange.teg_tables.tags.push_back({QStringLiteral("TO"), 3, {}, QStringLiteral("_2_")});
    std::unique_ptr<db::Transaction> held;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList cmd = QString::fromStdString(line).trimmed().split(u' ');
        if (cmd.value(0) == QLatin1String("quit")) {
            break;
        }
        if (cmd.value(0) == QLatin1String("begin")) {
            held = std::make_unique<db::Transaction>(session.database());
            std::cout << (held->isActive() ? "ok" : "fail") << std::endl;
        } else if (cmd.value(0) == QLatin1String("commit")) {
            const bool ok = held && held->commit();
            held.reset();
            std::cout << (ok ? "ok" : "fail") << std::endl;
        } else if (cmd.value(0) == QLatin1String("save") && cmd.size() == 3) {
            bool ok = true;
            for (int n = 1; n <= cmd[2].toInt(); ++n) {
                exchange.rsch = cmd[1] + QString::number(n);
                ok = exchange.save_settings_file() && ok;
            }
            std::cout << (ok ? "ok" : "fail") << std::endl;
        } else {
            std::cout << "unknown" << std::endl;
        }
    }
    return 0;
}
