// A second workstation on the parental-fee records for the tests: reads commands line by line
// from its standard input and answers each with "ok" (and a key), or "refused".
//   open <folder> | begin | batch <group> <yyyy-mm-dd> (the batch of the group and month,
//   found or made: ok <key>) | commit | quit

#include "parentalfees/records/fee_records.h"
#include "platform/db/database.h"
#include "shell/schema/schema.h"

#include <QCoreApplication>
#include <QDate>

#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    using namespace vorn;
    QCoreApplication app(argc, argv);
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Transaction> transaction;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString cmd = QString::fromStdString(line).trimmed();
        const QString verb = cmd.section(' ', 0, 0);
        if (verb == "quit") {
            break;
        }
        if (verb == "open") {
            db::OpenOptions o;
            o.busyTimeoutMs = 10000;
            database = db::Database::open(cmd.section(' ', 1), o);
            if (database) {
                database->setCatalog(&shell::schema::catalog());
            }
            std::cout << (database ? "ok" : "refused") << std::endl;
        } else if (!database) {
            std::cout << "refused" << std::endl;
        } else if (verb == "begin") {
            transaction = std::make_unique<db::Transaction>(*database);
            std::cout << (transaction->isActive() ? "ok" : "refused") << std::endl;
        } else if (verb == "batch") {
            const auto key = parentalfees::headerOf(
                *database, parentalfees::Header::Batch, cmd.section(' ', 1, 1).toLongLong(),
                QDate::fromString(cmd.section(' ', 2, 2), Qt::ISODate));
            std::cout << (key ? "ok " + std::to_string(*key) : std::string("refused")) << std::endl;
        } else if (verb == "commit" && transaction) {
            const bool ok = transaction->commit();
            transaction.reset();
            std::cout << (ok ? "ok" : "refused") << std::endl;
        } else {
            std::cout << "refused" << std::endl;
        }
    }
    return 0;
}
