#pragma once

// A database with an organisation's employees, counterparties and powers of attorney, and the
// templates of their prints in the program folder.

#include "platform/db/database.h"
#include "platform/paths.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace vorn::test {

class AttorneyDatabase : public ShellDatabase {
protected:
    static constexpr int kOrg = 5;

    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        session->odate.SetCurDate(QDate(2024, 3, 10));
        ASSERT_TRUE(db->insert(u"spanalb", {{"kod", "04"}, {"im", "Сотрудники"}, {"c_org", kOrg}}));
        staff = db->lastInsertId();
        paths::setProgramFolder(prog.path());
        QDir(prog.path()).mkpath("templates");
        for (const char* t : {"spr_template_doverennost.xlsx", "Доверенность.xlsx"}) {
            const QString name = QString::fromUtf8(t);
            QFile::copy(QStringLiteral(TEMPLATES_DIR) + "/" + name, prog.file("templates/" + name));
        }
    }

    std::int64_t employee(const char* kod, const char* im) {
        EXPECT_TRUE(db->insert(u"analb", {{"c_an", staff}, {"kodan", kod}, {"im", im}}));
        return db->lastInsertId();
    }
    std::int64_t counterparty(const char* org) {
        EXPECT_TRUE(db->insert(u"bankrekb", {{"org", org}}));
        return db->lastInsertId();
    }
    std::int64_t attorney(const char* nomer, const QDate& date, std::int64_t sotr = 0,
                          std::int64_t supplier = 0, int org = kOrg) {
        EXPECT_TRUE(db->insert(u"doveren3", {{"c_org", org},
                                             {"Nomer_dover", nomer},
                                             {"date_ot", date},
                                             {"date_do", date.addDays(10)},
                                             {"id_sotr", sotr},
                                             {"c_tab_orgp", supplier}}));
        return db->lastInsertId();
    }
    std::int64_t line(std::int64_t dov, const char* name, double qty, const char* unit = "шт") {
        EXPECT_TRUE(db->insert(
            u"doveren_naim3",
            {{"id_dov", dov}, {"naimenovanie", name}, {"ed_izm", unit}, {"kol_vo", qty}}));
        return db->lastInsertId();
    }
    std::int64_t staff = 0;  // the organisation's kind "04"

    std::int64_t count(const char* sql, const db::Args& args = {}) {
        auto v = db->scalar(QString::fromUtf8(sql), args);
        return v ? v->integer() : -1;
    }
};

}  // namespace vorn::test
