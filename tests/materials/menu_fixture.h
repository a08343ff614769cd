#pragma once

// A kitchen's database for the tests of the menu requisitions: food products of the
// directory, requisitions with their lines, and the posting documents of some.

#include "shell/shelltest.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

// A case names only the fields it sets; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace vorn::test {

class MenuDatabase : public ShellDatabase {
protected:
    static constexpr int kOrg = 1;
    static constexpr int kYear = 2024;

    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        session->pub.m_year = kYear;
        session->odate.SetCurDate(QDate(kYear, 3, 15));
        product("105020000001", "Молоко", "л");
        product("105020000002", "Масло сливочное", "кг");
        product("105020000003", "Мука", "кг");
        ASSERT_TRUE(db->insert(
            u"materspr",
            {{"kod", "101040000001"}, {"sch", "101 04"}, {"immat", "Мебель"}, {"edizm", "шт"}}));
    }

    void product(const QString& kod, const QString& immat, const QString& edizm) {
        EXPECT_TRUE(db->insert(
            u"materspr", {{"kod", kod}, {"sch", "105 02"}, {"immat", immat}, {"edizm", edizm}}));
    }

    struct Line {
        QString kod;
        double kol = 0;
        double cena = 0;
        QString opis;
    };
    struct Requisition {
        QString numer;
        QDate date;
        int kolDet = 0;
        std::vector<Line> lines;
        int org = kOrg;
        std::int64_t provod = -1;
        std::int64_t otkogo = 0;
        std::int64_t komu = 0;
        QString opis;
    };
    std::int64_t requisition(const Requisition& r) {
        EXPECT_TRUE(db->insert(u"MenuDokum", {{"C_org", r.org},
                                              {"Numer", r.numer},
                                              {"Date", r.date},
                                              {"Opis", r.opis},
                                              {"KolDet", r.kolDet},
                                              {"id_otkogo", r.otkogo},
                                              {"id_komu", r.komu},
                                              {"ID_Provod", r.provod}}));
        const std::int64_t id = db->scalar(u"SELECT max(ID) FROM MenuDokum")->integer();
        for (const Line& l : r.lines) {
            EXPECT_TRUE(db->insert(u"MenuDokumAtrib", {{"ID_Menu", id},
                                                       {"ID_Kod", l.kod},
                                                       {"Kol", l.kol},
                                                       {"Cena", l.cena},
                                                       {"Opis", l.opis}}));
        }
        return id;
    }
    // A posting document of kind "43" with one operation, an issue line and a creation stamp.
    std::int64_t posting(const QDate& on) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", kOrg},
                                              {"datdok", on},
                                              {"koddok", "43"},
                                              {"numdok", "1"},
                                              {"soder", "меню"}}));
        const std::int64_t counter = db->scalar(u"SELECT max(counter) FROM documents")->integer();
        EXPECT_TRUE(db->insert(
            u"operab",
            {{"counter", counter}, {"schd", "401 20 272"}, {"schk", "105 32 340"}, {"sumop", 10}}));
        const std::int64_t id = db->scalar(u"SELECT max(id) FROM operab")->integer();
        EXPECT_TRUE(db->insert(u"dvimat", {{"counter", counter},
                                           {"id", id},
                                           {"oper", "30"},
                                           {"kodmat", "105020000001"},
                                           {"kolm", 1},
                                           {"summ", 10}}));
        EXPECT_TRUE(db->insert(u"documents_dop", {{"counter", counter}}));
        return counter;
    }
    std::int64_t count(const QString& table, const QString& where = "1 = 1",
                       const db::Args& args = {}) {
        return db
            ->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where), args)
            ->integer();
    }
};

}  // namespace vorn::test
