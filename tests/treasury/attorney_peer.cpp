// Another workstation entering a new power of attorney on the same database, driven line by
// line over its standard input; each command is answered with one line.
//   new            a new power of attorney in its editor -> the key of its lines
//   line <name>    a goods line of one piece for it -> ok | fail
//   count          its lines -> the number
//   save | cancel  -> the new key | the editor's id
//   quit

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"
#include "treasury/attorney/form_doverennost2.h"
#include "treasury/attorney/form_doverennost_naim.h"

#include <QCoreApplication>

#include <iostream>
#include <memory>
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
    session.odate.SetCurDate(QDate(2024, 3, 10));
    std::unique_ptr<treasury::form_doverennost2> editor;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList cmd = QString::fromStdString(line).trimmed().split(u' ');
        const QString what = cmd.value(0);
        if (what == QLatin1String("quit")) {
            break;
        }
        if (what == QLatin1String("new")) {
            editor = std::make_unique<treasury::form_doverennost2>(session);
            editor->open(-1, 0);
            std::cout << editor->linesKey() << std::endl;
        } else if (!editor) {
            std::cout << "fail" << std::endl;
        } else if (what == QLatin1String("line")) {
            treasury::form_doverennost_naim n(session.database(), session.ui());
            n.open(0, 0, editor->linesKey());
            n.naimenovanie = cmd.value(1);
            n.kol_vo = Quantity::fromWhole(1);
            n.save();
            std::cout << (n.saved() ? "ok" : "fail") << std::endl;
        } else if (what == QLatin1String("count")) {
            std::cout << editor->lines().size() << std::endl;
        } else if (what == QLatin1String("save")) {
            const auto id = editor->save();
            std::cout << (id ? *id : 0) << std::endl;
        } else if (what == QLatin1String("cancel")) {
            std::cout << editor->cancel() << std::endl;
        } else {
            std::cout << "fail" << std::endl;
        }
    }
    return 0;
}
