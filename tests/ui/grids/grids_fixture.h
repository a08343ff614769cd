#pragma once

// A session of the program on a fixture database, working for organisation 5 in 2024, with
// the parameters of the reference windows as the first start seeds them.

#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(", ").toStdString() << '}';
}
QT_END_NAMESPACE

namespace vorn::test {

// Types a text into a widget key by key, Cyrillic letters too (QTest::keyClicks knows only
// Latin-1).
inline void typeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class GridsTest : public ShellDatabase {
protected:
    using Values = std::vector<std::pair<QString, db::Value>>;

    void SetUp() override {
        ShellDatabase::SetUp();
        ASSERT_TRUE(session);
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
        session->pub.m_size_cstat = 10;
        for (const auto& [key, value] :
             {std::pair{"spr_grid_view", "1"}, std::pair{"chk_find_value", "0"},
              std::pair{"spr_entervarious", "1"}}) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
    }

    void add(const QString& table, const Values& values) {
        ASSERT_TRUE(db->insert(table, values)) << table.toStdString();
    }

    QString one(const QString& sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        return v ? v->text() : QStringLiteral("<none>");
    }

    ScriptedAnswers answers;
};

}  // namespace vorn::test
