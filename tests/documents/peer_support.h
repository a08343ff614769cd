#pragma once

// What the second workstations of the documents' tests share: the answers they give to the
// message boxes, their replies over the pipe, the opening of their session on the tests'
// organisation 5 in 2024, and the loop that reads their commands.

#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>

#include <functional>
#include <iostream>
#include <memory>
#include <string>

namespace vorn::test::peer {

// Answers Yes where a box offers it (or OK, when `agree` is false, always OK) and remembers
// the last text it was shown.
class Answers : public ui::Ui {
public:
    explicit Answers(bool agree) : agree_(agree) {}
    QString last;
    int messageBox(const QString& text, int flags, const QString&) override {
        last = text;
        const auto answers = ui::answersOf(ui::buttonsOf(flags));
        return agree_ && answers.contains(ui::kAnswerYes) ? ui::kAnswerYes : ui::kAnswerOk;
    }
    void waitWindow(const QString&) override {}
    QString getFile(const QString&, const QString&, const QString&) override { return {}; }
    QString putFile(const QString&, const QString&, const QString&) override { return {}; }
    QString getDir(const QString&, const QString&) override { return {}; }
    void printOnMainWindow(const QStringList&) override {}
    std::optional<ui::Rgb> getColor(const ui::Rgb&, const QString&) override { return {}; }

private:
    bool agree_;
};

inline void reply(const QString& text) {
    std::cout << text.toStdString() << std::endl;
}

// The next command line; "quit" once the pipe is closed.
inline std::string nextLine() {
    std::string line;
    if (!std::getline(std::cin, line)) {
        return "quit";
    }
    return line;
}

// A write held before its commit: "held" goes out, and the next line says whether it commits
// ("go") or fails (anything else).
inline bool heldUntilGo() {
    reply("held");
    return nextLine() == "go";
}

// The session on the database of `folder`, working for organisation 5 on 15 March 2024;
// none when the database does not open.
inline std::unique_ptr<shell::Session> openSession(const QString& folder, ui::Ui& answers) {
    auto db = db::Database::open(folder);
    if (!db) {
        return nullptr;
    }
    db->setCatalog(&shell::schema::catalog());
    shell::PublicVars vars;
    vars.m_kodorg = 5;
    vars.m_year = 2024;
    return std::make_unique<shell::Session>(std::move(db), vars, answers, QDate(2024, 3, 15));
}

// A workstation's own commands: false for one it does not know.
using Commands =
    std::function<bool(shell::Session& session, Answers& answers, const QStringList& words)>;

// The workstation's life: "quit" (or the end of the pipe) ends it, "open <folder>" opens its
// session (ok | fail), and every other line goes to `commands` once a session is open; a line
// that finds no command is answered "unknown".
inline int run(int argc, char** argv, bool agree, const Commands& commands) {
    QCoreApplication app(argc, argv);
    Answers answers(agree);
    ui::install(&answers);
    std::unique_ptr<shell::Session> session;
    for (;;) {
        const QStringList words = QString::fromStdString(nextLine()).split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) {
            continue;
        }
        if (words[0] == "quit") {
            return 0;
        }
        if (words[0] == "open" && words.size() == 2) {
            session = openSession(words[1], answers);
            reply(session ? "ok" : "fail");
            continue;
        }
        if (!session || !commands(*session, answers, words)) {
            reply("unknown");
        }
    }
}

}  // namespace vorn::test::peer
