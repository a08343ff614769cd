// A second workstation with the analytic item editor open, for the tests: reads commands line
// by line from its standard input and answers each with "ok", the proposed code, or
// "refused <the message it was shown>".
//   open <folder> [lock-wait-ms] <organisation> | new <kind> | type <code> <name> | save | quit

#include "reference/form_analitika_edit.h"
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
    std::unique_ptr<reference::form_analitika_edit> form;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString cmd = QString::fromStdString(line).trimmed();
        const QString verb = cmd.section(' ', 0, 0);
        const QString arg = cmd.section(' ', 1, 1);
        if (verb == "open") {
            db::OpenOptions o;
            o.busyTimeoutMs = cmd.section(' ', 2, 2).toInt();
            auto opened = test::referencepeer::openSession(arg, answers, o);
            if (!opened) {
                std::cout << "refused open" << std::endl;
                continue;
            }
            session = std::move(opened);
            session->pub.m_kodorg = cmd.section(' ', 3, 3).toInt();
            std::cout << "ok" << std::endl;
        } else if (verb == "quit") {
            break;
        } else if (!session) {
            std::cout << "refused not open" << std::endl;
        } else if (verb == "new") {
            reference::AnalitikaEditCall call;
            call.lNoValidOkato = true;
            call.lAn = arg;
            form = std::make_unique<reference::form_analitika_edit>(*session, call);
            form->Init();
            std::cout << form->txtKod.toStdString() << std::endl;
        } else if (!form) {
            std::cout << "refused no editor" << std::endl;
        } else if (verb == "type") {
            form->txtKod = arg;
            form->leaveKod();
            form->txtIm = cmd.section(' ', 2);
            std::cout << "ok" << std::endl;
        } else if (verb == "save") {
            std::cout << (form->cmdOk() ? std::string("ok")
                                        : "refused " + answers.last().toStdString())
                      << std::endl;
        } else {
            std::cout << "refused unknown" << std::endl;
        }
    }
    return 0;
}
