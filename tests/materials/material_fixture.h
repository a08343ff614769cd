#pragma once

// A database of fixed assets for the tests of the statements and balances of materials: items
// with their directory rows, places with their persons, stored balances and material lines
// with their operations and documents.

#include "shell/shelltest.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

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

    // The day the tests of the statements' operations run on: login 1 on 15 March 2024, with
    // budget codes of ten places.
    void operationsDay() {
        session->pub.m_kodlogin = 1;
        session->odate.SetCurDate(QDate(2024, 3, 15));
        session->pub.m_year = 2024;
        session->pub.m_size_cstat = 10;
    }
    // A subdivision of organisation 1 for 2024 with its budget codes.
    void subdivision(const QString& kod, const char* cstat = "0110000000",
                     const char* vrash = "244") {
        ASSERT_TRUE(
            db->exec(u"INSERT INTO sprpodrb (c_org, fl_year, kod, cstat, vrash) VALUES "
                     u"(1, 2024, ?, ?, ?)",
                     {kod, QString::fromLatin1(cstat), QString::fromLatin1(vrash)}));
    }
    // The places "Склад <code>" of organisation 1, on one subdivision.
    void stores(std::initializer_list<const char*> codes, const QString& subdivision) {
        for (const char* kod : codes) {
            ASSERT_TRUE(
                db->exec(u"INSERT INTO mestxr (c_org, kod, im, podrazd) VALUES (1, ?, ?, ?)",
                         {kod, QStringLiteral("Склад ") + kod, subdivision}));
        }
    }
    // A setting of the database, of the whole or of the working organisation and year.
    void set(const char* key, const QString& value, bool perOrganisation = false,
             bool perYear = false) {
        const shell::KeyPart org = perOrganisation ? shell::KeyPart(true) : shell::KeyPart();
        const shell::KeyPart year = perYear ? shell::KeyPart(true) : shell::KeyPart();
        session->oadm.SelectParameter(QString::fromLatin1(key), org, year, value);
        session->oadm.UpdateParameter(QString::fromLatin1(key), value, org, year);
    }

    // The operations that `select` reads (id and counter first, then the columns shown), a
    // line each by `format`: %1 the operation numbered from the first written (into `ops`),
    // %2 its document's number in `docs`, %3 the columns shown, trimmed, joined by " | ".
    QString operationLines(QStringView select, std::int64_t baseline,
                           const QMap<std::int64_t, int>& docs, QMap<std::int64_t, int>& ops,
                           const QString& format) {
        QString out;
        const auto rows = db->query(select, {baseline});
        EXPECT_TRUE(rows);
        if (!rows) {
            return out;
        }
        const int columns = int(rows->columns.size());
        for (const auto& r : *rows) {
            ops[r[0].integer()] = ops.size() + 1;
            QStringList f;
            for (int i = 2; i < columns; ++i) {
                f << r[i].text().trimmed();
            }
            out +=
                format.arg(ops[r[0].integer()]).arg(docs.value(r[1].integer())).arg(f.join(" | "));
        }
        return out;
    }
    // The material lines written since `baseline`, a line each by `format`: %1 the number of
    // their operation in `ops`, then the kind, the item, the place and person, the quantity
    // and the sum.
    QString materialLines(std::int64_t baseline, const QMap<std::int64_t, int>& ops,
                          const QString& format) {
        QString out;
        const auto rows = db->query(
            u"SELECT id, oper, kodmat, kodxr, kodmol, kolm, summ FROM dvimat WHERE counter > ? "
            u"ORDER BY id, c_tab",
            {baseline});
        EXPECT_TRUE(rows);
        if (!rows) {
            return out;
        }
        for (const auto& r : *rows) {
            out += format.arg(ops.value(r[0].integer()))
                       .arg(r[1].text(), r[2].text().trimmed(), r[3].text().trimmed(),
                            r[4].text().trimmed(), r[5].quantity().toString(),
                            r[6].money().toString());
        }
        return out;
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
