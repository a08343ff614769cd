// Checks the delivered reference data and writes it as the update tables of the
// classification update:
//   delivered_data <data folder> <update folder>
// Every wrong row is printed as "<file>:<line>: <what>", as a compiler prints its errors, and
// the exit code is 1, so that the build stops there.

#include "shell/maintenance/delivered_data.h"

#include <QCoreApplication>

#include <iostream>

using namespace vorn::shell;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::cerr << "usage: delivered_data <data folder> <update folder>" << std::endl;
        return 2;
    }
    QStringList failures;
    auto set = delivered::read(delivered::filesIn(args[1]), &failures);
    for (const QString& f : failures) {
        std::cerr << f.toStdString() << std::endl;
    }
    if (!set) {
        return 1;
    }
    QString failure;
    if (!delivered::writeUpdateTables(*set, args[2], &failure)) {
        std::cerr << failure.toStdString() << std::endl;
        return 1;
    }
    return 0;
}
