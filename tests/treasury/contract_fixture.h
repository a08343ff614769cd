#pragma once

// A database with an organisation's counterparties (analytic kind "03"), their requisites,
// the kinds of obligation, the enumerations of the register data and a few contracts.

#include "platform/db/database.h"
#include "platform/paths.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <vector>

namespace vorn::test {

class ContractDatabase : public ShellDatabase {
protected:
    // The first sheet of a saved print as LibreOffice reads it, converted in a folder of its
    // own under the program folder; empty when LibreOffice gives no verdict (the caller
    // skips), a failure when it refuses the workbook.
    std::vector<QStringList> officeRows(const QString& saved, const QString& folder) {
        const QString office = prog.file(folder);
        QDir().mkpath(office);
        const auto lo = convertWithOffice(saved, "csv:Text - txt - csv (StarCalc):44,34,76", office,
                                          prog.file("profile"));
        if (lo.verdict != OtherProgram::Verdict::Accepted) {
            EXPECT_NE(lo.verdict, OtherProgram::Verdict::Refused) << lo.text.toStdString();
            return {};
        }
        return officeCsvRows(QString::fromUtf8(
            readFile(QDir(office).filePath(QFileInfo(saved).completeBaseName() + ".csv"))));
    }

    static constexpr int kOrg = 5;

    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        session->pub.m_year = 2024;
        session->odate.SetCurDate(QDate(2024, 3, 10));
        paths::setProgramFolder(prog.path());
        ASSERT_TRUE(
            db->insert(u"spanalb", {{"kod", "03"}, {"im", "Контрагенты"}, {"c_org", kOrg}}));
        counterparties = db->lastInsertId();
        ASSERT_TRUE(
            db->insert(u"spanalb", {{"kod", "03"}, {"im", "Контрагенты"}, {"c_org", kOrg + 1}}));
        otherCounterparties = db->lastInsertId();
        for (const char* kind : {"Договор", "Государственный контракт", "Соглашение"}) {
            ASSERT_TRUE(db->insert(u"table_enumerate2", {{"gr", "001"}, {"kod", kind}}));
        }
    }

    std::int64_t requisites(const char* org) {
        EXPECT_TRUE(db->insert(u"bankrekb", {{"org", org}, {"tip", 1}}));
        return db->lastInsertId();
    }
    std::int64_t item(const char* kod, const char* im, std::int64_t brek = 0,
                      std::int64_t kind = 0) {
        EXPECT_TRUE(db->insert(u"analb", {{"c_an", kind ? kind : counterparties},
                                          {"kodan", kod},
                                          {"im", im},
                                          {"c_brek", brek}}));
        return db->lastInsertId();
    }
    std::int64_t enumeration(const char* gr, const char* kod, const char* im, bool def = false) {
        EXPECT_TRUE(db->insert(u"table_enumerate",
                               {{"gr", gr}, {"kod", kod}, {"im", im}, {"fl_def", def}}));
        return db->lastInsertId();
    }
    std::int64_t contract(const char* num, std::int64_t analb = 0, int org = kOrg,
                          const char* bo = "", bool flag = false) {
        EXPECT_TRUE(db->insert(u"table_dogovors", {{"c_org", org},
                                                   {"c_analb", analb},
                                                   {"ob_num", num},
                                                   {"ob_date", QDate(2024, 1, 15)},
                                                   {"sved_bo_num", bo},
                                                   {"sved_bo_flag", flag}}));
        return db->lastInsertId();
    }
    std::int64_t count(const char* sql, const db::Args& args = {}) {
        auto v = db->scalar(QString::fromUtf8(sql), args);
        return v ? v->integer() : -1;
    }

    std::int64_t counterparties = 0;       // the organisation's kind "03"
    std::int64_t otherCounterparties = 0;  // another organisation's
};

}  // namespace vorn::test
