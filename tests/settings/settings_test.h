#pragma once

// What the settings' tests share: a session of the program on a fresh database in 2024,
// with the scripted answerer for its messages.

#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::test {

class SettingsTest : public ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_year = 2024;
    }

    qint64 count(const QString& sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        return v ? v->integer() : -1;
    }

    ScriptedAnswers answers;
};

}  // namespace vorn::test
