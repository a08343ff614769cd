// A second workstation with the plan window of expenditure, for the tests of two workstations
// changing one plan row: organisation 5, working date 15.03.2030. Reads commands line by line
// and answers each with "ok" or "refused <the message it was shown last>".
//   open <folder>
//   change <key> sum1|sum2|statdop <value>    "Изменить." on the row, one field, "Сохранить"
//   quit

#include "budget/plan/form_budb.h"
#include "platform/ui/scriptedui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QCoreApplication>

#include <iostream>
#include <memory>
#include <string>

namespace {

using namespace vorn;

// Every box answered with its default button.
class Answers : public ui::ScriptedUi {
public:
    Answers() {
        onUnexpected = [](const QString&) {};
    }
    QString last() const { return shown().empty() ? QString() : shown().back().text; }
};

bool change(shell::Session& session, const QStringList& words) {
    budget::form_budb window(session, QStringLiteral("R"), false);
    if (!window.Init()) {
        return false;
    }
    const auto& rows = window.tmp_cursor_budb();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].c_tab == words[1].toLongLong()) {
            window.current = int(i);
        }
    }
    if (!window.startChange()) {
        return false;
    }
    if (words[2] == "sum1") {
        window.panel.sum1 = Money::fromDouble(words[3].toDouble());
    } else if (words[2] == "sum2") {
        window.panel.sum2 = Money::fromDouble(words[3].toDouble());
    } else if (words[2] == "statdop") {
        window.panel.statdop = words[3];
    } else {
        return false;
    }
    return window.save();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Answers answers;
    std::unique_ptr<shell::Session> session;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList words =
            QString::fromStdString(line).trimmed().split(u' ', Qt::SkipEmptyParts);
        if (words.value(0) == "quit") {
            break;
        }
        if (words.value(0) == "open" && words.size() == 2) {
            auto db = db::Database::open(words[1]);
            if (db) {
                db->setCatalog(&shell::schema::catalog());
                shell::PublicVars vars;
                vars.m_pathdat = words[1];
                session = std::make_unique<shell::Session>(std::move(db), vars, answers);
                session->pub.m_kodorg = 5;
                session->pub.m_year = 2030;
                session->odate.SetCurDate(QDate(2030, 3, 15));
            }
            std::cout << (session ? "ok" : "refused open") << std::endl;
        } else if (session && words.value(0) == "change" && words.size() == 4) {
            const auto before = answers.shown().size();
            if (change(*session, words)) {
                std::cout << "ok" << std::endl;
            } else {
                const bool told = answers.shown().size() > before;
                std::cout << "refused " << (told ? answers.last().toStdString() : std::string("-"))
                          << std::endl;
            }
        } else {
            std::cout << "refused unknown" << std::endl;
        }
    }
    return 0;
}
