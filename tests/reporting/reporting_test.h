#pragma once

// Organisation 5 in 2024 (working date 15.06.2024) with its tax number, the only organisation
// of the run; a database folder of the reporting program that holds its container; and
// helpers that write documents with one posting and opening balances straight into the tables.

#include "ledger/ledger_test.h"
#include "reporting/form_call_vesko.h"

#include <QDir>
#include <QFile>

namespace vorn::test {

struct Post {
    const char* schd;
    const char* schk;
    double sum = 10;
    const char* vidb = "1";
    int month = 6;
    const char* koddok = "01";
    const char* numdok = "1";
    const char* soder = "Оплата";
    const char* kodandopd = "";
    const char* kodandopk = "";
    const char* kspad = "00";
    const char* kodad = "";
    const char* kspak = "00";
    const char* kodak = "";
    const char* statan2 = "";
    int flags = 0;  // 1 back_old_y, 2 not_kassop, 4 back_old_d, 8 bo_next
    const char* rsch = "";
    int year = 2024;
    const char* statdop = "12";
};

class ReportingTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        session->odate.SetCurDate(QDate(2024, 6, 15));
        ASSERT_TRUE(db->exec(u"DELETE FROM konfigb WHERE c_tab = 5"));
        ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", 5},
                                            {"organ", "Школа № 1"},
                                            {"inn", " 7701234567 "},
                                            {"imrk", "Управление образования"}}));
        ASSERT_TRUE(session->oorg.FillValues());
        session->oorg.SetConsolidate(1);
        dbFolder = QDir(prog.path()).filePath(QStringLiteral("REP/Rk2024/"));
        ASSERT_TRUE(QDir().mkpath(dbFolder));
        QFile container(dbFolder + QLatin1String(reporting::kContainerName));
        ASSERT_TRUE(container.open(QIODevice::WriteOnly));
    }

    // A document of one posting; returns the posting's id.
    std::int64_t post(const Post& p, int org = 5) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", org},
                                              {"datdok", QDate(p.year, p.month, 10)},
                                              {"koddok", p.koddok},
                                              {"numdok", p.numdok},
                                              {"soder", p.soder},
                                              {"rsch", p.rsch}}));
        const auto counter = db->lastInsertId();
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", p.schd},
                                           {"schk", p.schk},
                                           {"sumop", p.sum},
                                           {"vidb", p.vidb},
                                           {"razdel", "0702"},
                                           {"stat", "211"},
                                           {"cstat", "0110000590"},
                                           {"vrash", "111"},
                                           {"statdop", p.statdop},
                                           {"statadm", "074"},
                                           {"kodandopd", p.kodandopd},
                                           {"kodandopk", p.kodandopk},
                                           {"andopd", *p.kodandopd ? "Д" : ""},
                                           {"andopk", *p.kodandopk ? "Д" : ""},
                                           {"kspad", p.kspad},
                                           {"kodad", p.kodad},
                                           {"kspak", p.kspak},
                                           {"kodak", p.kodak},
                                           {"statan2", p.statan2},
                                           {"statan3", "769"},
                                           {"back_old_y", (p.flags & 1) != 0},
                                           {"not_kassop", (p.flags & 2) != 0},
                                           {"back_old_d", (p.flags & 4) != 0},
                                           {"bo_next", (p.flags & 8) != 0}}));
        return db->lastInsertId();
    }

    // The pair with a journal (or without one) in the working year.
    void pair(const char* schd, const char* schk, const char* zur = "1", int year = 2024) {
        ASSERT_TRUE(db->exec(u"DELETE FROM korschb WHERE fl_year = ? AND schd = ? AND schk = ?",
                             {year, schd, schk}));
        ASSERT_TRUE(db->insert(u"korschb",
                               {{"fl_year", year}, {"schd", schd}, {"schk", schk}, {"zur", zur}}));
    }

    // The rows of a cursor, each as its values joined by "|", in the order of tmp_count.
    QByteArray listing(const QString& cursor, const QStringList& columns) {
        QByteArray out = columns.join(QLatin1Char('|')).toUtf8() + '\n';
        const auto rows = db->query(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY tmp_count").arg(columns.join(u','), cursor));
        EXPECT_TRUE(rows);
        if (rows) {
            for (const db::Row r : *rows) {
                QStringList cells;
                for (int i = 0; i < columns.size(); ++i) {
                    cells << r[i].text();
                }
                out += cells.join(QLatin1Char('|')).toUtf8() + '\n';
            }
        }
        return out;
    }

    std::unique_ptr<reporting::form_call_vesko> form() {
        auto f = std::make_unique<reporting::form_call_vesko>(*session, menu);
        f->Init();
        return f;
    }

    QString dbFolder;  // ends with "/"
};

}  // namespace vorn::test
