// A second program on a shared database for the tests: reads commands line by line from
// its standard input and answers each with "ok" or "fail <number>".
//   open <folder> [timeout-ms] | begin | insert <value> | upsert <key> <value> | commit |
//   rollback | exclusive | watch | writes <count> <name> | close | quit
//   balance <org> <yyyy-mm-dd> <vidb> <account...> (a material opening balance of an item M0)
//   operation <counter> <debit> <credit> (an operation of 1.00 of a document)
//   (the last two for the tests of the program's own writers)
//   sql <statement> (one statement without parameters, the rest of the line)
// After watch, a statement that starts to wait for another program says "waiting" first.
// writes runs `count` transactions one after another, each inserting "<name> <turn>" (the
// number of its place among the writers) and answering "ok" once it has committed.

#include "platform/db/database.h"

#include <QCoreApplication>
#include <QTextStream>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::unique_ptr<vorn::db::Database> db;
    std::unique_ptr<vorn::db::Transaction> tx;
    std::unique_ptr<vorn::db::ExclusiveUse> alone;
    std::string line;
    auto answer = [](bool ok, int number) {
        std::cout << (ok ? std::string("ok") : "fail " + std::to_string(number)) << std::endl;
    };
    while (std::getline(std::cin, line)) {
        QString cmd = QString::fromStdString(line).trimmed();
        QString verb = cmd.section(' ', 0, 0);
        QString arg = cmd.section(' ', 1, 1);
        if (verb == "open") {
            vorn::db::OpenOptions o;
            o.busyTimeoutMs =
                cmd.section(' ', 2, 2).isEmpty() ? 5000 : cmd.section(' ', 2, 2).toInt();
            vorn::db::DbError e;
            tx.reset();
            alone.reset();
            db = vorn::db::Database::open(arg, o, &e);
            answer(bool(db), e.number);
        } else if (!db && verb != "quit") {
            answer(false, 1);
        } else if (verb == "begin") {
            tx = std::make_unique<vorn::db::Transaction>(*db);
            answer(tx->isActive(), db->lastError().number);
        } else if (verb == "insert") {
            bool ok = db->exec(u"INSERT INTO shared_rows (v) VALUES (?)", {arg});
            answer(ok, db->lastError().number);
        } else if (verb == "upsert") {
            bool ok = db->upsert(u"shared_keys", {{QStringLiteral("k"), arg}},
                                 {{QStringLiteral("v"), cmd.section(' ', 2, 2)}});
            answer(ok, db->lastError().number);
        } else if (verb == "balance") {
            bool ok = db->exec(
                u"INSERT INTO ostatmat (c_org, datoper, vidb, sch, kodmat, kolm, summ) "
                u"VALUES (?, ?, ?, ?, 'M0', 1, 1)",
                {arg.toInt(), cmd.section(' ', 2, 2), cmd.section(' ', 3, 3),
                 cmd.section(' ', 4)});
            answer(ok, db->lastError().number);
        } else if (verb == "operation") {
            bool ok = db->exec(
                u"INSERT INTO operab (counter, schd, schk, sumop) VALUES (?, ?, ?, 1)",
                {arg.toLongLong(), cmd.section(' ', 2, 2), cmd.section(' ', 3, 3)});
            answer(ok, db->lastError().number);
        } else if (verb == "sql") {
            bool ok = db->exec(cmd.section(' ', 1), {});
            answer(ok, db->lastError().number);
        } else if (verb == "commit") {
            bool ok = tx && tx->commit();
            tx.reset();
            answer(ok, db->lastError().number);
        } else if (verb == "rollback") {
            tx.reset();
            answer(true, 0);
        } else if (verb == "writes") {
            const int count = arg.toInt();
            const QString name = cmd.section(' ', 2, 2);
            for (int i = 0; i < count; ++i) {
                vorn::db::Transaction t(*db);
                const auto turn = db->writeTurn();
                const bool ok = t.isActive() && turn &&
                                db->exec(u"INSERT INTO shared_rows (v) VALUES (?)",
                                         {QStringLiteral("%1 %2").arg(name).arg(*turn)}) &&
                                t.commit();
                answer(ok, db->lastError().number);
            }
        } else if (verb == "exclusive") {
            alone = std::make_unique<vorn::db::ExclusiveUse>(*db);
            const bool held = alone->isHeld();
            if (!held) {
                alone.reset();
            }
            answer(held, 108);
        } else if (verb == "watch") {
            db->setBusyObserver([] { std::cout << "waiting" << std::endl; });
            answer(true, 0);
        } else if (verb == "close") {
            tx.reset();
            alone.reset();
            db.reset();
            answer(true, 0);
        } else if (verb == "quit") {
            answer(true, 0);
            return 0;
        } else {
            answer(false, 0);
        }
    }
    return 0;
}
