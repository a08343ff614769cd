/*
 * Readies a session for treasury tests: SetUp() stores organisation 5, makes it the session's own,
 * fixes the date at 10 March 2024 and points the program folder at one that holds the templates.
 * Tests then add rows through the helpers, which return the new ids, and read single values back.
 */
#pragma once

// A database with an organisation (its chapter code), its counterparties and banks, and the
// templates of the refund request's prints in the program folder.

#include "platform/db/database.h"
#include "platform/paths.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <ostream>

// GoogleTest finds this through the argument's type, so it stands in the global namespace beside
// QString and not in vorn::test.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::test {

class TreasuryDocuments : public ShellDatabase {
protected:
    static constexpr int kOrg = 5;

    void SetUp() override {
        ShellDatabase::SetUp();
        ASSERT_TRUE(
            db->insert(u"konfigb", {{"c_tab", kOrg}, {"organ", "Школа"}, {"glava", "075"}}));
        session->pub.m_kodorg = kOrg;
        ASSERT_TRUE(session->oorg.FillValues());
        session->odate.SetCurDate(QDate(2024, 3, 10));
        paths::setProgramFolder(prog.path());
        // QFile::copy creates no folders, so this one is made before the loop.
        QDir(prog.path()).mkpath("templates");
        for (const char* t : {"ZV_Заявка на возврат.xlsx", "ZV_Заявка на возврат 2.xlsx",
                              "ZV_Заявка на возврат 3.xlsx"}) {
            const QString name = QString::fromUtf8(t);
            QFile::copy(QStringLiteral(TEMPLATES_DIR) + "/" + name, prog.file("templates/" + name));
        }
    }

    std::int64_t counterparty(const char* org,
                              const std::vector<std::pair<QString, db::Value>>& more = {}) {
        auto values = more;
        values.push_back({"org", org});
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result cannot do.
        EXPECT_TRUE(db->insert(u"bankrekb", values));
        return db->lastInsertId();
    }
    std::int64_t bank(const char* im, const char* bik, const char* korsch) {
        EXPECT_TRUE(db->insert(u"table_bank", {{"im", im}, {"bik", bik}, {"korsch", korsch}}));
        return db->lastInsertId();
    }
    std::int64_t count(const char* sql, const db::Args& args = {}) {
        auto v = db->scalar(QString::fromUtf8(sql), args);
        // -1 keeps "no value" apart from a count of 0.
        return v ? v->integer() : -1;
    }
    QString text(const char* sql, const db::Args& args = {}) {
        auto v = db->scalar(QString::fromUtf8(sql), args);
        return v ? v->text() : QStringLiteral("<none>");
    }
};

}  // namespace vorn::test
