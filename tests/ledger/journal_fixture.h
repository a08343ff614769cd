#pragma once

// A small year of postings for the journals of operations: organisation 5 (working) and 6 in
// 2023, a chart and correspondence of their own (the delivered data start later), balances
// stored for January, postings in January and February (before the period) and in March
// (the period), analytic items, storage places and persons, payment orders.

#include "ledger/journal.h"
#include "shell/schema/schema.h"
#include "shell/services/parameter_stores.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace vorn::test {

// The parameters of admin kept in memory.
class Parameters : public shell::ParameterReader {
public:
    std::map<QString, QString> values;
    QString parameter(const QString& name, const QString& byDefault, std::optional<int>,
                      std::optional<int>) override {
        const auto it = values.find(name);
        return it == values.end() ? byDefault : it->second;
    }
    std::optional<QString> storedParameter(const QString& name, std::optional<int>,
                                           std::optional<int>) override {
        const auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    QString fieldMask(int, int) override { return {}; }
};

inline QString listedMoney(const Money& m) {
    return m.toString();
}

// The rows of a journal as its golden listing: one line a row, the fields in the cursor's order.
inline QByteArray journalListing(const std::vector<ledger::JournalRow>& rows) {
    QStringList lines{QStringLiteral(
        "c_tab|gr|formatline|dat_str|numdok|imdok|iman|soder|ostnd|ostnk|schd1|schk1|sumop|"
        "ostkd|ostkk|schd|schk|counter|id|datdok|koddok|gr1|gr2")};
    for (const ledger::JournalRow& r : rows) {
        lines << QStringList{QString::number(r.c_tab),
                             QString::number(r.gr),
                             QString::number(r.formatline),
                             r.dat_str,
                             r.numdok,
                             r.imdok,
                             r.iman,
                             r.soder,
                             listedMoney(r.ostnd),
                             listedMoney(r.ostnk),
                             r.schd1,
                             r.schk1,
                             r.sumop ? listedMoney(*r.sumop) : QStringLiteral("-"),
                             listedMoney(r.ostkd),
                             listedMoney(r.ostkk),
                             r.schd,
                             r.schk,
                             QString::number(r.counter),
                             QString::number(r.id),
                             r.datdok.isValid() ? r.datdok.toString(Qt::ISODate) : QString(),
                             r.koddok,
                             r.gr1,
                             QString::number(r.gr2)}
                     .join(QLatin1Char('|'));
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

struct Op {
    const char* schd;
    const char* schk;
    double sum;
    const char* kspad = "";
    const char* kodad = "";
    const char* kspak = "";
    const char* kodak = "";
    const char* stat = "";
    const char* vidb = "1";
};

class JournalFixture : public ::testing::Test {
protected:
    int kYear = 2023;
    int cstatSize = 10;  // m_size_cstat of the year

    void SetUp() override {
        db = freshDatabase(dir.path());
        ASSERT_TRUE(db);
        db->setCatalog(&shell::schema::catalog());
        ASSERT_TRUE(shell::schema::catalog().createMissing(*db));
        ASSERT_TRUE(db->insert(
            u"viddokb", {{"kod", "01"}, {"viddok", "ПКО"}, {"imdok", "Приходный кассовый ордер"}}));
        ASSERT_TRUE(db->insert(
            u"viddokb", {{"kod", "38"}, {"viddok", "БС"}, {"imdok", "Бухгалтерская справка"}}));
        fill();
    }
    virtual void fill() {
        chart();
        pairs();
        items();
        postings();
    }

    void account(const char* sch, const char* zur) {
        ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", kYear}, {"sch", sch}, {"zur", zur}}));
    }
    void pair(const char* schd, const char* schk, const char* zur, const char* listzur) {
        ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", kYear},
                                            {"schd", schd},
                                            {"schk", schk},
                                            {"zur", zur},
                                            {"listzur", listzur}}));
    }
    std::int64_t doc(const QDate& date, const char* koddok, const char* numdok, const char* soder,
                     int org = 5, const char* rsch = "") {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", org},
                                              {"datdok", date},
                                              {"koddok", koddok},
                                              {"numdok", numdok},
                                              {"soder", soder},
                                              {"rsch", rsch}}));
        return db->lastInsertId();
    }
    std::int64_t op(std::int64_t counter, const Op& o) {
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", o.schd},
                                           {"schk", o.schk},
                                           {"sumop", o.sum},
                                           {"kspad", o.kspad},
                                           {"kodad", o.kodad},
                                           {"kspak", o.kspak},
                                           {"kodak", o.kodak},
                                           {"stat", o.stat},
                                           {"vidb", o.vidb},
                                           {"statadm", "075"},
                                           {"razdel", "0702"},
                                           {"cstat", "0210070590"},
                                           {"vrash", "244"}}));
        return db->lastInsertId();
    }
    void balance(const char* sch, double sumd, double sumk, const char* an = "",
                 const char* kodan = "", int month = 1, int org = 5, const char* vidb = "1") {
        ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", org},
                                           {"data", QDate(kYear, month, 1)},
                                           {"vidb", vidb},
                                           {"sch", sch},
                                           {"sumd", sumd},
                                           {"sumk", sumk},
                                           {"an", an},
                                           {"kodan", kodan},
                                           {"statadm", "075"},
                                           {"razdel", "0702"},
                                           {"cstat", "0210070590"},
                                           {"vrash", "244"}}));
    }
    void item(int org, const char* kind, const char* kodan, const char* im) {
        auto kindKey =
            db->scalar(u"SELECT c_tab FROM spanalb WHERE c_org = ? AND kod = ?", {org, kind});
        if (!kindKey || kindKey->isNull()) {
            ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", org}, {"kod", kind}}));
            kindKey = db::Value(db->lastInsertId());
        }
        ASSERT_TRUE(
            db->insert(u"analb", {{"c_an", kindKey->integer()}, {"kodan", kodan}, {"im", im}}));
    }
    void line(std::int64_t id, const char* oper, double summ, const char* kodmol) {
        ASSERT_TRUE(db->insert(
            u"dvimat",
            {{"id", id}, {"oper", oper}, {"summ", summ}, {"kodxr", "01"}, {"kodmol", kodmol}}));
    }

    void chart() {
        account("201 11 510", "2/1");
        account("210 02 510", "2/1");
        account("302 11 730", "6");
        account("303 14 730", "6");
        account("302 21 730", "4");
        account("302 64 730", "4");
        account("302 26 730", "4");
        account("206 26 560", "4");
        account("208 12 560", "3");
        account("205 21 560", "5");
        account("209 34 560", "5");
        account("101 34 310", "7");
        account("106 31 310", "7");
        account("105 36 340", "7");
        account("502 11 226", "8/2");
        account("401 20 211", "");
    }
    void pairs() {
        pair("201 11 510", "401 10 172", "2/1", "2/1");
        pair("302 11 830", "201 11 610", "2/1", "2/1, 6");
        pair("210 02 510", "201 11 610", "2/1", "2/1");
        pair("401 20 211", "302 11 730", "6", "6");
        pair("401 20 211", "302 21 730", "8", "6, 8");
        pair("401 20 226", "302 21 730", "", "8");
        pair("401 20 211", "302 64 730", "6", "6");
        pair("401 20 226", "302 64 730", "8", "6, 8");
        pair("302 11 830", "303 14 730", "6", "6");
        pair("101 34 310", "106 31 310", "7", "7");
        pair("105 36 340", "106 31 310", "7", "7");
        pair("106 31 310", "302 34 730", "7", "7");
        pair("401 20 226", "302 26 730", "4", "4");
        pair("302 26 830", "201 11 610", "2/1", "2/1, 4");
        pair("208 12 660", "201 11 610", "2/1", "2/1, 3");
        pair("209 34 560", "401 10 172", "5", "5");
        pair("205 21 560", "401 10 130", "5", "5");
        pair("206 26 560", "201 11 610", "2/1", "2/1, 4");
        pair("201 11 610", "208 12 660", "2/1", "2/1, 3");
        pair("210 06 560", "401 10 130", "5", "5");
    }
    void items() {
        item(5, "03", "A1", "ООО Ромашка");
        item(5, "03", "B2", "АО Василек");
        item(5, "04", "И1", "Иванов И.И.");
        item(5, "03", "зп01", "Петров П.П.");
        item(5, "03", "C3", "ООО Ромашка");
        item(5, "04", "И2", "Петрова А.А.");
        item(6, "03", "A1", "ООО Другой");
        places();
    }
    // The working organisation's storage place with its two persons.
    void places() {
        ASSERT_TRUE(db->insert(u"mestxr", {{"c_org", 5}, {"kod", "01"}, {"im", "Склад"}}));
        const auto place = db->lastInsertId();
        ASSERT_TRUE(db->insert(u"mol", {{"c_xr", place}, {"kodmol", "001"}, {"im", "Сидоров"}}));
        ASSERT_TRUE(db->insert(u"mol", {{"c_xr", place}, {"kodmol", "002"}, {"im", "Козлов"}}));
    }
    void postings() {
        balance("201 11 510", 5000, 0);
        balance("302 11 730", 0, 1200, "03", "зп01");
        balance("302 21 730", 0, 300, "03", "зп02");
        balance("302 21 730", 0, 50, "03", "A1");
        balance("101 34 310", 800, 0);
        balance("206 26 560", 400, 0, "03", "A1");
        balance("302 26 730", 0, 90, "03", "B2");
        balance("208 12 560", 70, 0, "04", "И1");
        balance("502 11 226", 10, 0);
        balance("210 02 510", 33, 0);
        balance("201 11 510", 1, 0, "", "", 1, 6);
        // Before the period.
        auto d = doc(QDate(kYear, 1, 20), "01", "1", "Поступление");
        op(d, {"201 11 510", "401 10 172", 250});
        d = doc(QDate(kYear, 2, 5), "38", "4", "Начислена зарплата");
        op(d, {"401 20 211", "302 11 730", 600, "", "", "03", "зп01", "211"});
        op(d, {"401 20 211", "302 21 730", 40, "", "", "03", "зп02", "211"});
        op(d, {"302 11 830", "303 14 730", 15, "03", "x", "", "", "290"});
        op(d, {"206 26 560", "201 11 610", 30, "03", "A1"});
        op(d, {"302 26 830", "201 11 610", 6, "03", "зп01"});
        // The period.
        d = doc(QDate(kYear, 3, 3), "01", "7", "Поступление в кассу");
        op(d, {"201 11 510", "401 10 172", 1000});
        d = doc(QDate(kYear, 3, 4), "38", "8", "Зарплата за март");
        op(d, {"401 20 211", "302 11 730", 700, "", "", "03", "зп01", "211"});
        op(d, {"401 20 211", "302 21 730", 120, "", "", "03", "A1", "211"});
        op(d, {"401 20 211", "302 21 730", 5, "", "", "03", "зп", "211"});
        op(d, {"401 20 211", "302 64 730", 64, "", "", "03", "B2", "211"});
        op(d, {"401 20 226", "302 64 730", 65, "", "", "03", "B2", "226"});
        op(d, {"302 11 830", "303 14 730", 20, "03", "x", "", "", "290"});
        op(d, {"302 11 830", "303 14 730", 21, "03", "зп01", "", "", "290"});
        d = doc(QDate(kYear, 3, 10), "38", "9", "Перемещение");
        const auto move = op(d, {"101 34 310", "106 31 310", 300});
        line(move, "20", 100, "001");
        line(move, "20", 50, "001");
        line(move, "20", 30, "002");
        line(move, "30", 180, "001");
        const auto onlyOther = op(d, {"105 36 340", "106 31 310", 44});
        line(onlyOther, "30", 44, "001");
        op(d, {"106 31 310", "302 34 730", 12, "", "", "03", "A1"});
        d = doc(QDate(kYear, 3, 12), "38", "10", "Расчеты");
        op(d, {"502 11 226", "501 13 226", 77});
        op(d, {"302 11 830", "201 11 610", 500, "03", "зп01"});
        op(d, {"210 02 510", "201 11 610", 9});
        op(d, {"401 20 226", "302 26 730", 130, "", "", "03", "B2", "226"});
        op(d, {"208 12 660", "201 11 610", 25, "04", "И1"});
        op(d, {"206 26 560", "201 11 610", 60, "03", "A1"});
        op(d, {"209 34 560", "401 10 172", 11, "03", "B2"});
        op(d, {"205 21 560", "401 10 130", 13, "03", "A1"});
        op(d, {"401 20 226", "302 26 730", 7, "03", "A1", "03", "B2", "226"});
        op(d, {"302 26 830", "201 11 610", 8, "03", "зп01"});
        op(d, {"210 06 560", "401 10 130", 3, "", "", "03", "A1"});
        op(d, {"206 26 560", "201 11 610", 15, "03", "C3"});
        op(d, {"208 12 660", "201 11 610", 5, "04", "И2"});
        op(d, {"201 11 610", "208 12 660", 5, "", "", "04", "И2"});
        // Another organisation's posting, and a kind the book does not hold.
        d = doc(QDate(kYear, 3, 15), "01", "1", "Чужая", 6);
        op(d, {"201 11 510", "401 10 172", 2, "03", "A1"});
        d = doc(QDate(kYear, 3, 16), "99", "1", "Без вида");
        op(d, {"201 11 510", "401 10 172", 3});
        // After the period.
        d = doc(QDate(kYear, 4, 2), "01", "11", "Апрель");
        op(d, {"201 11 510", "401 10 172", 4000});
    }

    ledger::JournalChoice choice(const char* zur, const char* kod = "") {
        ledger::JournalChoice c;
        c.zur = QString::fromUtf8(zur);
        c.kod = QString::fromUtf8(kod);
        c.from = QDate(kYear, 3, 1);
        c.to = QDate(kYear, 3, 31);
        c.organisations = {5};
        c.kinds = {"1"};
        return c;
    }
    std::optional<std::vector<ledger::JournalRow>> run(const ledger::JournalChoice& c,
                                                       const ledger::AccountPicker& pick = {}) {
        ledger::JournalComputation journal(*db, answers, parameters, 5, kYear, cstatSize);
        return journal.run(c, pick);
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    Parameters parameters;
    ScriptedAnswers answers;
};

}  // namespace vorn::test
