// A second workstation adding banks for the tests: reads commands line by line from its
// standard input and answers each with "ok <the key it was given>" or "refused".
//   open <folder> | add <name> | quit

#include "reference/form_bank_edit.h"
#include "reference_peer.h"

#include <QCoreApplication>

#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    using namespace vorn;
    QCoreApplication app(argc, argv);
    test::referencepeer::Answers answers;
    std::unique_ptr<shell::Session> session;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString cmd = QString::fromStdString(line).trimmed();
        const QString verb = cmd.section(' ', 0, 0);
        const QString arg = cmd.section(' ', 1);
        if (verb == "open") {
            auto opened = test::referencepeer::openSession(arg, answers);
            if (!opened) {
                std::cout << "refused" << std::endl;
                continue;
            }
            session = std::move(opened);
            std::cout << "ok" << std::endl;
        } else if (verb == "quit") {
            break;
        } else if (verb == "add" && session) {
            reference::form_bank_edit form(session->database(), session->oorg, answers, 0);
            form.txtIm = arg;
            if (form.cmdSave() && form.m_return_value) {
                std::cout << "ok " << *form.m_return_value << std::endl;
            } else {
                std::cout << "refused" << std::endl;
            }
        } else {
            std::cout << "refused" << std::endl;
        }
    }
    return 0;
}
