#include "shell/local_settings.h"

#include "platform/db/database.h"
#include "platform/paths.h"
#include "shell/globals.h"

#include <QFileInfo>

namespace vorn::shell::local_settings {

QString path() {
    return paths::local(kFileName);
}

const std::vector<dbf::Field>& layout() {
    static const std::vector<dbf::Field> fields = {dbf::Field::C(QStringLiteral("varname"), 60),
                                                   dbf::Field::C(QStringLiteral("varvalue"), 254),
                                                   dbf::Field::L(QStringLiteral("vardefault")),
                                                   dbf::Field::C(QStringLiteral("varother"), 100)};
    return fields;
}

std::unique_ptr<dbf::Table> open(bool writable, dbf::Error* error) {
    QString file = path();
    if (!QFileInfo::exists(file)) {
        if (!dbf::Table::create(
                file, layout(),
                {{QStringLiteral("path_to_db"), QStringLiteral("dat\\"), true, QString()}},
                error)) {
            return nullptr;
        }
    }
    return dbf::Table::open(file, error, writable);
}

void report(PublicVars& vars, const dbf::Error& error) {
    if (!vars.database || !vars.database->errorHandler()) {
        return;
    }
    db::DbError e{error.number, error.text(), 0, error.file};
    vars.database->errorHandler()(e, std::source_location::current());
}

}  // namespace vorn::shell::local_settings
