// A second workstation on the opening balances for the tests: reads commands line by line
// from its standard input and answers each with "ok" and what it read, or "refused".
//   open <folder> | edit (edit mode on organisation 5, January, kind 1) |
//   sum <key> <debit> (typed into the edit copy) | save (leaves edit mode, saving) |
//   messages (the texts shown since the last ask, joined by "|") | quit

#include "ledger/form_ostatb.h"
#include "platform/ui/scriptedui.h"
#include "shell/schema/schema.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"

#include <QCoreApplication>

#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    using namespace vorn;
    QCoreApplication app(argc, argv);
    ui::ScriptedUi answers;
    answers.onUnexpected = [](const QString&) {};
    std::unique_ptr<shell::Session> session;
    shell::Blokirovka menu;
    std::unique_ptr<ledger::form_ostatb> form;
    std::size_t seen = 0;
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
            auto database = db::Database::open(cmd.section(' ', 1), o);
            if (!database) {
                std::cout << "refused" << std::endl;
                continue;
            }
            database->setCatalog(&shell::schema::catalog());
            shell::PublicVars vars;
            vars.m_year = 2024;
            vars.m_kodorg = 5;
            session = std::make_unique<shell::Session>(std::move(database), vars, answers);
            // The session starts on today's date; the tests work in 2024.
            session->odate.SetCurDate(QDate(2024, 3, 15));
            session->pub.m_year = 2024;
            std::cout << "ok" << std::endl;
        } else if (!session) {
            std::cout << "refused" << std::endl;
        } else if (verb == "edit") {
            form = std::make_unique<ledger::form_ostatb>(*session, menu);
            std::cout << (form->Init() && form->cmdEnableGrid() ? "ok" : "refused") << std::endl;
        } else if (verb == "sum" && form) {
            const std::int64_t key = cmd.section(' ', 1, 1).toLongLong();
            bool typed = false;
            for (std::size_t i = 0; i < form->rows().size(); ++i) {
                if (form->rows()[i].c_tab == key) {
                    typed = form->setCell(int(i), QStringLiteral("sumd"), cmd.section(' ', 2, 2));
                }
            }
            std::cout << (typed ? std::string("ok")
                                : "refused among " + std::to_string(form->rows().size()))
                      << std::endl;
        } else if (verb == "save" && form) {
            answers.expect(QStringLiteral("Сохранить изменения"), ui::kAnswerYes);
            std::cout << (form->cmdEnableGrid() ? "ok" : "refused") << std::endl;
        } else if (verb == "count") {
            auto n = session->database().scalar(u"SELECT count(*) FROM ostatb");
            std::cout << "ok " << (n ? n->integer() : -1) << " " << session->pub.m_kodorg << " "
                      << session->pub.m_year << std::endl;
        } else if (verb == "messages") {
            QStringList texts;
            for (; seen < answers.shown().size(); ++seen) {
                texts << answers.shown()[seen].text;
            }
            std::cout << "ok " << texts.join(QLatin1Char('|')).replace('\n', ' ').toStdString()
                      << std::endl;
        } else {
            std::cout << "refused" << std::endl;
        }
    }
    return 0;
}
