// A second workstation that copies documents on a shared database, driven over a pipe:
//   open <folder>                 -> ok | fail
//   copy <source> <number>        -> copied <counter> | refused <the last message>
//   hold <source> <number>        -> held, once the copy has written everything but its
//                                    commit; then "go" lets it commit (its reply follows as
//                                    for copy) and "fail" breaks it
//   quit

#include "documents/form_enterdoc_signature.h"
#include "peer_support.h"
#include "shell/services/cls_document.h"
#include "shell/services/session.h"

#include <QCoreApplication>

#include <iostream>
#include <memory>
#include <string>

using namespace vorn;

using test::peer::nextLine;
using test::peer::reply;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    test::peer::Answers answers(false);
    ui::install(&answers);
    std::unique_ptr<shell::Session> session;
    for (;;) {
        const QStringList words = QString::fromStdString(nextLine()).split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) {
            continue;
        }
        const QString command = words[0];
        if (command == "quit") {
            return 0;
        }
        if (command == "open" && words.size() == 2) {
            session = test::peer::openSession(words[1], answers);
            reply(session ? "ok" : "fail");
            continue;
        }
        if ((command == "copy" || command == "hold") && words.size() == 3 && session) {
            shell::cls_Document source(session->database());
            source.FillValues(true, words[1].toLongLong());
            source.Set_d_datdok(QDate(2024, 3, 15));
            source.Set_d_numdok(words[2]);
            documents::form_enterdoc_signature dialog(*session);
            dialog.Init(source);
            if (command == "hold") {
                dialog.beforeCommit = [] {
                    reply("held");
                    return nextLine() == "go";
                };
            }
            answers.last.clear();
            if (dialog.cmdNext()) {
                reply("copied " + QString::number(*dialog.m_tmp_copy_doc_newcounter));
            } else {
                reply("refused " + answers.last);
            }
            continue;
        }
        reply("unknown");
    }
}
