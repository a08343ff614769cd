#pragma once

// What the reference books' tests share: a session of the program on a fresh database,
// working for organisation 5 in 2024, with the scripted answerer for its messages.

#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <QString>

#include <cstdint>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::test {

class ReferenceTest : public ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
    }

    // The key of the row this connection inserted last into `table`.
    std::int64_t lastKey(const QString& table, const QString& key) {
        auto v = db->scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(key, table));
        return v ? v->integer() : 0;
    }

    ScriptedAnswers answers;
};

}  // namespace vorn::test
