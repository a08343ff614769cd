// Another workstation inserting into the same tables, driven line by line over its standard
// input; each command is answered with one line.
//   open <folder>            -> ok | fail <number>
//   begin | commit           -> ok | fail <number>
//   insert <numdok>          a documents row           -> ok | fail <number>
//   key                      iGetIdNew of documents    -> the key
//   newkod <kind>            NewKodAnalb, and the item inserted with it -> the number
//   quit

#include "platform/db/database.h"
#include "shell/services/cls_adm.h"
#include "shell/services/cls_org.h"
#include "shell/services/public_vars.h"
#include "shell/schema/schema.h"

#include <QCoreApplication>

#include <iostream>
#include <string>

using namespace vorn;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::Transaction> tx;
    shell::PublicVars vars;
    vars.m_kodorg = 1;
    // The components that the commands use, made once the database is open.
    std::unique_ptr<shell::AdmParameters> parameters;
    std::unique_ptr<shell::CodeHelpers> adm;
    std::unique_ptr<shell::OrgKeys> org;
    auto answer = [&](bool ok) {
        std::cout << (ok ? std::string("ok")
                         : "fail " + std::to_string(db ? db->lastError().number : 1))
                  << std::endl;
    };
    std::string line;
    while (std::getline(std::cin, line)) {
        QString cmd = QString::fromStdString(line).trimmed();
        QString verb = cmd.section(' ', 0, 0);
        QString arg = cmd.section(' ', 1, 1);
        if (verb == "open") {
            db::OpenOptions o;
            o.busyTimeoutMs = 10000;
            db = db::Database::open(arg, o);
            if (db) {
                db->setCatalog(&shell::schema::catalog());
                parameters = std::make_unique<shell::AdmParameters>(*db, vars);
                adm = std::make_unique<shell::CodeHelpers>(*db, vars, *parameters);
                org = std::make_unique<shell::OrgKeys>(*db);
            }
            answer(bool(db));
        } else if (verb == "quit" || !db) {
            answer(verb == "quit");
            if (verb == "quit") {
                return 0;
            }
        } else if (verb == "begin") {
            tx = std::make_unique<db::Transaction>(*db);
            answer(tx->isActive());
        } else if (verb == "commit") {
            bool ok = tx && tx->commit();
            tx.reset();
            answer(ok);
        } else if (verb == "insert") {
            answer(db->insert(u"documents",
                              {{QStringLiteral("c_org"), 1}, {QStringLiteral("numdok"), arg}}));
        } else if (verb == "key") {
            std::cout << org->iGetIdNew("documents", "counter") << std::endl;
        } else if (verb == "newkod") {
            auto n = tx ? adm->NewKodAnalb(*tx, arg) : std::nullopt;
            bool ok = n && db->exec(
                               u"INSERT INTO analb (c_an, kodan) SELECT c_tab, ? FROM spanalb "
                               u"WHERE c_org = 1 AND kod = ?",
                               {QStringLiteral("%1").arg(*n, 4, 10, QLatin1Char('0')), arg});
            std::cout << (ok ? *n : -1) << std::endl;
        } else {
            answer(false);
        }
    }
    return 0;
}
