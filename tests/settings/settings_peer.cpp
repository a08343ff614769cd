// A second workstation on the organisations for the tests: reads commands line by line from
// its standard input and answers each with "ok" and what it read, or "refused".
//   open <folder> | new <short name> (a card is filled) | edit <code> (the card of a stored
//   organisation) | account <number> (added to the card's list) | inn <number> | save (ok
//   <code>, or refused and the last message) | marks <codes,...> | read | quit

#include "platform/ui/scriptedui.h"
#include "settings/form_consolidate.h"
#include "settings/form_konfigb_edit.h"
#include "shell/schema/schema.h"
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
    std::unique_ptr<settings::form_konfigb_edit> card;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString cmd = QString::fromStdString(line).trimmed();
        const QString verb = cmd.section(' ', 0, 0);
        const QString arg = cmd.section(' ', 1);
        if (verb == "quit") {
            break;
        }
        if (verb == "open") {
            db::OpenOptions o;
            o.busyTimeoutMs = 10000;
            auto database = db::Database::open(arg, o);
            if (!database) {
                std::cout << "refused" << std::endl;
                continue;
            }
            database->setCatalog(&shell::schema::catalog());
            shell::PublicVars vars;
            vars.m_pathdat = arg;
            vars.m_year = 2024;
            session = std::make_unique<shell::Session>(std::move(database), vars, answers);
            std::cout << "ok" << std::endl;
        } else if (!session) {
            std::cout << "refused" << std::endl;
        } else if (verb == "new") {
            card = std::make_unique<settings::form_konfigb_edit>(*session);
            card->fields.organ = arg;
            std::cout << "ok" << std::endl;
        } else if (verb == "edit") {
            card = std::make_unique<settings::form_konfigb_edit>(*session, arg.toInt());
            std::cout << "ok" << std::endl;
        } else if (verb == "account" && card) {
            card->accounts().push_back({arg, QStringLiteral("R"), false, QStringLiteral("Б"),
                                        QStringLiteral("Счет ") + arg, card->fields.organfull});
            std::cout << "ok" << std::endl;
        } else if (verb == "inn" && card) {
            card->fields.inn = arg;
            std::cout << "ok" << std::endl;
        } else if (verb == "save" && card) {
            const std::size_t shown = answers.shown().size();
            auto code = card->cmdSave();
            const QString said =
                answers.shown().size() > shown ? answers.shown().back().text : QString();
            std::cout << (code ? "ok " + std::to_string(*code) : "refused " + said.toStdString())
                      << std::endl;
        } else if (verb == "marks") {
            auto dialog = settings::form_consolidate::org(*session);
            dialog.cmdRemoveAll();
            const QStringList codes = arg.split(',', Qt::SkipEmptyParts);
            for (const QString& c : codes) {
                for (std::size_t i = 0; i < dialog.lstAvailable().size(); ++i) {
                    if (dialog.lstAvailable()[i].code == c) {
                        dialog.currentAvailable = int(i);
                        dialog.cmdAdd();
                        break;
                    }
                }
            }
            std::cout << (dialog.cmdOk() ? "ok" : "refused") << std::endl;
        } else if (verb == "read") {
            session->oorg.SetConsolidate(3);
            std::cout << "ok " << session->oorg.GetConsolidateString().toStdString() << std::endl;
        } else {
            std::cout << "refused" << std::endl;
        }
    }
    return 0;
}
