// Another workstation on the data folder of a program folder, for the tests of the one-off
// corrections:
//   corrections_peer <program folder> <button> <year> <organisation> <table>
//     runs the correction of form_admin.<button>, answering every question Yes, and stops
//     inside the first statement that inserts into <table> ("materspr"), updates its column
//     ("dvimat.kodmat") or deletes from it ("-ostatmat"), before the statement ends, as if it
//     were killed there: it says "at <table>" and waits for a line that never comes; the test
//     kills it. Without reaching it: "done". The buttons of the global code replacement are
//     "changekods.Command2" (the income code of the year replaced) and "changekods.Command1"
//     (its administrator "000" replaced by "182"), over the year and budget kind "1".

#include "admin/corrections/corrections_buttons.h"
#include "admin/corrections/form_changekods.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/app/forms.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>

#include <iostream>
#include <string>

namespace {

class Yes : public vorn::ui::Ui {
public:
    int messageBox(const QString&, int, const QString&) override {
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
    if (argc < 7) {
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const QString button = QString::fromLocal8Bit(argv[2]);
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
    vorn::shell::PublicVars vars;
    vars.m_pathdat = QStringLiteral("dat\\");
    vars.m_kodlogin = 1;
    vorn::shell::Session session(std::move(db), vars, ui);
    session.pub.m_year = std::atoi(argv[3]);
    session.pub.m_kodorg = std::atoi(argv[4]);
    vorn::db::Database& base = session.database();

    const QString table = QString::fromLocal8Bit(argv[5]);
    const std::string said = "at " + table.toStdString();
    base.registerFunction(QStringLiteral("stop_here"), 0, false, [said](const vorn::db::Args&) {
        std::cout << said << std::endl;
        std::string never;
        std::getline(std::cin, never);
        std::getline(std::cin, never);
        return vorn::db::Value();
    });
    QString on;
    if (table.startsWith(QLatin1Char('-'))) {
        on = QStringLiteral("DELETE ON main.%1").arg(table.mid(1));
    } else if (table.contains(QLatin1Char('.'))) {
        on = QStringLiteral("UPDATE OF %1 ON main.%2")
                 .arg(table.section(QLatin1Char('.'), 1), table.section(QLatin1Char('.'), 0, 0));
    } else {
        on = QStringLiteral("INSERT ON main.%1").arg(table);
    }
    if (!base.exec(
            QStringLiteral("CREATE TEMP TRIGGER stop_there AFTER %1 BEGIN SELECT stop_here(); END")
                .arg(on))) {
        std::cout << "fail trigger" << std::endl;
        return 1;
    }
    if (button.startsWith(QLatin1String("changekods."))) {
        using vorn::admin::corrections::form_changekods;
        form_changekods form(session);
        form.Init();
        form.date1 = QDate(session.pub.m_year, 1, 1);
        form.date2 = QDate(session.pub.m_year, 12, 31);
        form.budgetKinds = {QStringLiteral("1")};
        form.clickCodeKind(form_changekods::Income);
        form.txtKod1 = QStringLiteral("000 1 01 02010 01 0000 110");
        form.txtKod2 = QStringLiteral("000 1 01 02010 01 0000 120");
        form.clickAdminKind(form_changekods::AdmIncome);
        form.txtKodAdmOld = QStringLiteral("000");
        form.txtKodAdmNew = QStringLiteral("182");
        if (button.endsWith(QLatin1String("Command2"))) {
            form.Command2();
        } else {
            form.Command1();
        }
        std::cout << "done" << std::endl;
        return 0;
    }
    vorn::shell::FormRegistry forms;
    vorn::admin::corrections::registerButtons(forms, session);
    if (!forms.open(QStringLiteral("form_admin.") + button,
                    {QString::fromLocal8Bit(argv[6]) == QLatin1String("limited")})) {
        std::cout << "no button" << std::endl;
        return 1;
    }
    std::cout << "done" << std::endl;
    return 0;
}
