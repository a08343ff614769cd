// A second workstation on the document kinds for the tests: reads commands line by line from
// its standard input and answers each with "ok" or "refused <the message it was shown>".
//   open <folder> [lock-wait-ms] | change <code> | cancel | close | quit

#include "reference/form_viddokb.h"
#include "reference_peer.h"
#include "shell/services/menu_lock.h"

#include <QCoreApplication>

#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    using namespace vorn;
    QCoreApplication app(argc, argv);
    // Every box is answered with its default button; the last one shown is what it says.
    test::referencepeer::Answers answers;
    std::unique_ptr<shell::Session> session;
    shell::Blokirovka menu;
    std::unique_ptr<reference::form_viddokb> form;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString cmd = QString::fromStdString(line).trimmed();
        const QString verb = cmd.section(' ', 0, 0);
        const QString arg = cmd.section(' ', 1, 1);
        if (verb == "open") {
            db::OpenOptions o;
            o.busyTimeoutMs =
                cmd.section(' ', 2, 2).isEmpty() ? 5000 : cmd.section(' ', 2, 2).toInt();
            auto opened = test::referencepeer::openSession(arg, answers, o);
            if (!opened) {
                std::cout << "refused open" << std::endl;
                continue;
            }
            session = std::move(opened);
            form = std::make_unique<reference::form_viddokb>(*session, menu);
            form->Init();
            std::cout << "ok" << std::endl;
        } else if (verb == "quit") {
            break;
        } else if (!form) {
            std::cout << "refused not open" << std::endl;
        } else if (verb == "change") {
            form->Init();
            for (std::size_t i = 0; i < form->rows().size(); ++i) {
                if (form->rows()[i].kod == arg) {
                    form->current = int(i);
                }
            }
            form->cmdChange();
            const bool changing = form->state() == reference::form_viddokb::State::Changing;
            std::cout << (changing ? std::string("ok") : "refused " + answers.last().toStdString())
                      << std::endl;
        } else if (verb == "cancel") {
            form->Cancel();
            std::cout << "ok" << std::endl;
        } else if (verb == "close") {
            form.reset();
            session.reset();
            std::cout << "ok" << std::endl;
        } else {
            std::cout << "refused unknown" << std::endl;
        }
    }
    return 0;
}
