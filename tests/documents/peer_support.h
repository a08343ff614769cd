#pragma once

// What the second workstations of the documents' tests share: the answers they give to the
// message boxes, their replies over the pipe, and the opening of their session on the
// tests' organisation 5 in 2024.

#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QDate>
#include <QStringList>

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

}  // namespace vorn::test::peer
