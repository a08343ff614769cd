#pragma once

// A fresh database with the system's tables and a temporary program folder, with the
// public variables of a workstation working for organisation 5 in 2024.

#include "platform/db/database.h"
#include "platform/dbf/dbf.h"
#include "platform/ui/ui.h"
#include "shell/services/adm_parameters.h"
#include "shell/services/cls_date.h"
#include "shell/services/public_vars.h"
#include "shell/services/local_settings.h"
#include "shell/schema/schema.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

namespace vorn::test {

class ShellFixture : public ::testing::Test {
protected:
    // The database is there before the members of a test's own fixture are made, which
    // are given it in their constructors.
    ShellFixture() : db(freshDatabase(data.path())) {}

    void SetUp() override {
        ASSERT_TRUE(db);
        db->setCatalog(&shell::schema::catalog());
        ASSERT_TRUE(shell::schema::catalog().createMissing(*db));
        db->setErrorHandler(
            [this](const db::DbError& e, const std::source_location&) { errors.push_back(e); });
        vars.m_kodorg = 5;
        vars.m_year = 2024;
    }

    // The rows of admin in stored order, as "kod=parameter" (with "#num" when it is set).
    QStringList adminRows() {
        QStringList out;
        auto rows = db->query(u"SELECT kod, parameter, num FROM admin ORDER BY id");
        for (auto r : *rows) {
            out << r[0].text() + "=" + r[1].text() +
                       (r[2].integer() ? "#" + QString::number(r[2].integer()) : QString());
        }
        return out;
    }

    // The workstation table's rows as "varname|varvalue|T or F|varother".
    QStringList localRows() {
        dbf::Error e;
        auto t = dbf::Table::open(shell::local_settings::path(), &e);
        EXPECT_TRUE(t) << e.text().toStdString();
        QStringList out;
        if (!t) {
            return out;
        }
        auto rows = t->readAll(&e);
        EXPECT_TRUE(rows) << e.text().toStdString();
        if (!rows) {
            return out;
        }
        for (const auto& r : *rows) {
            out << r[0].text() + "|" + r[1].text() + "|" + (r[2].logical() ? "T" : "F") + "|" +
                       r[3].text();
        }
        return out;
    }

    ProgramFolder program;
    QTemporaryDir data;
    std::unique_ptr<db::Database> db;
    std::vector<db::DbError> errors;
    shell::PublicVars vars;
    // The working date of the services that a test builds, and their message interface.
    shell::cls_Date date{vars, QDate(2024, 3, 15)};
    ui::Ui& ui = ui::installedOne();
    // The general parameter store of oadm, which oorg reads.
    shell::AdmParameters admParameters{*db, vars};
};

}  // namespace vorn::test
