#pragma once

// A database of fixed assets for the tests of the statements and balances of materials: items
// with their directory rows, places with their persons, stored balances and material lines
// with their operations and documents.

#include "shell/shelltest.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <initializer_list>

// A case names only the fields it sets; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace vorn::test {

class MaterialDatabase : public ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 1;
        session->pub.m_year = 2024;
        session->oorg.SetConsolidate(1);
        for (int org : {1, 2}) {
            ASSERT_TRUE(db->exec(u"INSERT INTO konfigb (c_tab, organfull) VALUES (?, ?)",
                                 {org, QStringLiteral("Организация %1").arg(org)}));
        }
    }

    struct Item {
        QString kod;
        QString sch = QStringLiteral("101 04");
        QString immat;
        double cena = 0;
        bool sumOnly = false;
        QString numinv;
        QString zavNum;
        QDate datvvod;
        QDate dateOut;
        QString groupmat;
    };
    std::int64_t item(const Item& i) {
        EXPECT_TRUE(db->insert(u"materspr", {{"kod", i.kod},
                                             {"sch", i.sch},
                                             {"immat", i.immat},
                                             {"cena", i.cena},
                                             {"numinv", i.numinv}}));
        const std::int64_t key = db->scalar(u"SELECT max(c_tab) FROM materspr")->integer();
        EXPECT_TRUE(db->insert(u"materspr_dop", {{"c_mat", key},
                                                 {"sum_uchet", i.sumOnly},
                                                 {"zav_num", i.zavNum},
                                                 {"datvvod", i.datvvod},
                                                 {"groupmat", i.groupmat}}));
        EXPECT_TRUE(db->insert(u"materspr_dop2", {{"c_mat", key}, {"date_out", i.dateOut}}));
        return key;
    }
    void modernise(std::int64_t item, const QDate& on, double increase) {
        EXPECT_TRUE(db->insert(u"materspr_moderniz",
                               {{"c_mat", item}, {"doc_date", on}, {"sum_up", increase}}));
    }
    std::int64_t place(int org, const QString& kod, const QString& im) {
        EXPECT_TRUE(db->insert(u"mestxr", {{"c_org", org}, {"kod", kod}, {"im", im}}));
        return db->scalar(u"SELECT max(c_tab) FROM mestxr")->integer();
    }
    void person(std::int64_t place, const QString& kod, const QString& im) {
        EXPECT_TRUE(db->insert(u"mol", {{"c_xr", place}, {"kodmol", kod}, {"im", im}}));
    }
    // The garage that waybills write their fuel off from: place "01" of organisation 1 with
    // its subdivision in each of `years`, its keeper "001", and the pairs of the fuel's
    // write-off in those years.
    void garage(std::initializer_list<int> years) {
        session->pub.m_kodlogin = 1;
        session->pub.m_size_cstat = 10;
        for (int y : years) {
            for (const char* credit : {"105 33 440", "105 33 443"}) {
                EXPECT_TRUE(test::ensurePair(*db, y, "401 20 272", credit));
            }
            EXPECT_TRUE(db->insert(u"sprpodrb", {{"c_org", 1},
                                                 {"fl_year", y},
                                                 {"kod", "0701000000"},
                                                 {"cstat", "0210000590"},
                                                 {"vrash", "244"}}));
        }
        EXPECT_TRUE(db->insert(u"mestxr", {{"c_tab", 1},
                                           {"c_org", 1},
                                           {"kod", "01"},
                                           {"im", "Гараж"},
                                           {"podrazd", "0701000000"}}));
        person(1, QStringLiteral("001"), QStringLiteral("Завгар"));
    }
    struct Balance {
        QString kodmat;
        QString sch;
        double kolm = 0;
        double summ = 0;
        QString kodxr = QStringLiteral("01");
        QString kodmol = QStringLiteral("001");
        QString vidb = QStringLiteral("1");
        QDate on = QDate(2024, 1, 1);
        int org = 1;
    };
    void balance(const Balance& b) {
        EXPECT_TRUE(db->insert(u"ostatmat", {{"c_org", b.org},
                                             {"datoper", b.on},
                                             {"kodmat", b.kodmat},
                                             {"kodxr", b.kodxr},
                                             {"kodmol", b.kodmol},
                                             {"vidb", b.vidb},
                                             {"sch", b.sch},
                                             {"kolm", b.kolm},
                                             {"summ", b.summ}}));
    }
    // A document with one operation; the operation's key.
    std::int64_t operation(const QDate& on, const QString& schd, const QString& schk, double sumop,
                           const QString& koddok = QStringLiteral("43"), int org = 1,
                           const QString& vidb = QStringLiteral("1")) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", org},
                                              {"datdok", on},
                                              {"koddok", koddok},
                                              {"numdok", QStringLiteral("1")},
                                              {"soder", QStringLiteral("операция")}}));
        const std::int64_t counter = db->scalar(u"SELECT max(counter) FROM documents")->integer();
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", schd},
                                           {"schk", schk},
                                           {"sumop", sumop},
                                           {"vidb", vidb}}));
        return db->scalar(u"SELECT max(id) FROM operab")->integer();
    }
    struct Line {
        QString oper;
        QString kodmat;
        double kolm = 0;
        double summ = 0;
        QString kodxr = QStringLiteral("01");
        QString kodmol = QStringLiteral("001");
    };
    void line(std::int64_t operation, const Line& l) {
        const std::int64_t counter =
            db->scalar(u"SELECT counter FROM operab WHERE id = ?", {operation})->integer();
        EXPECT_TRUE(db->insert(u"dvimat", {{"counter", counter},
                                           {"id", operation},
                                           {"oper", l.oper},
                                           {"kodmat", l.kodmat},
                                           {"kolm", l.kolm},
                                           {"summ", l.summ},
                                           {"kodxr", l.kodxr},
                                           {"kodmol", l.kodmol}}));
    }
};

}  // namespace vorn::test
