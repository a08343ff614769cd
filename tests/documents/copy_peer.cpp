// A second workstation that copies documents on a shared database, driven over a pipe:
//   open <folder>                 -> ok | fail
//   copy <source> <number>        -> copied <counter> | refused <the last message>
//   hold <source> <number>        -> held, once the copy has written everything but its
//                                    commit; then "go" lets it commit (its reply follows as
//                                    for copy) and "fail" breaks it
//   quit

#include "documents/form_enterdoc_signature.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_document.h"
#include "shell/services/session.h"

#include <QCoreApplication>

#include <iostream>
#include <memory>
#include <string>

using namespace vorn;

namespace {

// Answers every box with OK and remembers what it said.
class Remembering : public ui::Ui {
public:
    QString last;
    int messageBox(const QString& text, int, const QString&) override {
        last = text;
        return ui::kAnswerOk;
    }
    void waitWindow(const QString&) override {}
    QString getFile(const QString&, const QString&, const QString&) override { return {}; }
    QString putFile(const QString&, const QString&, const QString&) override { return {}; }
    QString getDir(const QString&, const QString&) override { return {}; }
    void printOnMainWindow(const QStringList&) override {}
    std::optional<ui::Rgb> getColor(const ui::Rgb&, const QString&) override { return {}; }
};

void reply(const QString& text) {
    std::cout << text.toStdString() << std::endl;
}

std::string nextLine() {
    std::string line;
    if (!std::getline(std::cin, line)) {
        return "quit";
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Remembering answers;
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
            auto db = db::Database::open(words[1]);
            if (!db) {
                reply("fail");
                continue;
            }
            db->setCatalog(&shell::schema::catalog());
            shell::PublicVars vars;
            vars.m_kodorg = 5;
            vars.m_year = 2024;
            session =
                std::make_unique<shell::Session>(std::move(db), vars, answers, QDate(2024, 3, 15));
            reply("ok");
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
