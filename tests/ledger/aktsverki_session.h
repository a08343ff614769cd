/*
 * Fills the database that a form_aktsverki is then opened on. SetUp writes the organisation first,
 * then the accounts, the counterparties and finally the balance and postings that refer to them by
 * code. The keys returned by counterpartyRow link an analytic item to its requisites. A test adds
 * its own rows with the same helpers, calls templates when it needs the files, and gets an
 * initialised form from opened.
 */
#pragma once

// A session of organisation 5 in 2024 for the acts of reconciliation: the organisation's
// requisites, its counterparties of kind "03" (one with a requisites row, one without) and of
// kind "08", a chart of the settlement accounts with their analytic kinds, and a balance and
// postings of March with the first counterparty.

#include "ledger/form_aktsverki.h"
#include "ledger_test.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace vorn::test {

class AktsverkiSession : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // Removing the row first leaves one konfigb row with this key, whatever the base set-up
        // put there.
        ASSERT_TRUE(db->exec(u"DELETE FROM konfigb WHERE c_tab = 5"));
        ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", 5},
                                            {"organ", "Школа № 1"},
                                            {"organfull", "МБОУ Школа № 1"},
                                            {"glavfio", "Иванова И.И."},
                                            {"glavdolg", "Главный бухгалтер"},
                                            {"rukfio", "Петров П.П."},
                                            {"dolg", "Директор"}}));
        // Has to follow the insert, so that the session can take up the names just written.
        ASSERT_TRUE(session->oorg.FillValues());
        // The chart's settlement accounts are the tests' own.
        ASSERT_TRUE(
            db->exec(u"DELETE FROM schetab WHERE fl_year = 2024 AND (substr(sch, 1, 3) "
                     u"IN ('205', '209', '304'))"));
        // The balance and the postings below use these same two accounts, the first on the debit
        // side and the second on the credit side, both with analytic kind "03".
        for (auto [sch, an] : {std::pair{"206 21 560", "03"}, {"302 11 730", "03"}}) {
            ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2024}, {"sch", sch}, {"an", an}}));
        }
        requisites = counterpartyRow("ООО Ромашка", "Главный бухгалтер ООО", "Сидорова С.С.");
        // The organisation has a row of its own among the requisites. counterpartyRow does not
        // write org_def or inn, so the update that follows adds them.
        ownRequisites = counterpartyRow("МБОУ Школа № 1", "", "");
        ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET org_def = 5, inn = '7701' WHERE c_tab = ?",
                             {ownRequisites}));
        // Code "77" exists under both kinds, so a search by code without the kind would find two
        // items. The item's name also differs from the name in its requisites row, which shows
        // which of the two was used.
        item("03", "77", "Ромашка (аналитика)", requisites);
        item("03", "78", "ИП Клюев", 0);
        item("08", "77", "Плательщик доходов", 0);
        // With the postings below, the two accounts taken together give 3000 + 1000 - 400 = 3600
        // on the debit side.
        ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", 5},
                                           {"data", QDate(2024, 1, 1)},
                                           {"vidb", "1"},
                                           {"sch", "206 21 560"},
                                           {"sumd", 3000.0},
                                           {"an", "03"},
                                           {"kodan", "77"}}));
        post(QDate(2024, 3, 5), "12", "206 21 560", "201 11 510", 1000, true);
        post(QDate(2024, 3, 10), "13", "201 11 510", "302 11 730", 400, false);
    }

    // Uses EXPECT because the fatal ASSERT macros work only in functions that return void.
    std::int64_t counterpartyRow(const char* org, const char* dolg, const char* fio) {
        EXPECT_TRUE(db->insert(u"bankrekb", {{"org", org}, {"gb_dolg", dolg}, {"gb_fio", fio}}));
        return db->lastInsertId();
    }
    // Adds an item under its kind and creates the kind's spanalb row on first use. In SetUp the
    // first "03" item creates the row, the second reuses its key, and "08" gets a row of its own.
    // A brek of 0 stands for no requisites row.
    void item(const char* kind, const char* code, const char* im, std::int64_t brek) {
        auto key =
            db->scalar(u"SELECT c_tab FROM spanalb WHERE c_org = 5 AND kod = ?", {QString(kind)});
        if (!key || key->isNull()) {
            ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", 5}, {"kod", kind}}));
            key = db::Value(db->lastInsertId());
        }
        ASSERT_TRUE(db->insert(
            u"analb", {{"c_an", key->integer()}, {"kodan", code}, {"im", im}, {"c_brek", brek}}));
    }
    // A posting with counterparty "77" of kind "03" on its debit side or its credit side.
    void post(const QDate& date, const char* num, const char* schd, const char* schk, double sum,
              bool debit) {
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                              {"datdok", date},
                                              {"koddok", "38"},
                                              {"numdok", num},
                                              {"soder", "Расчеты"}}));
        // The argument list is built before the insert runs, so lastInsertId still gives the
        // document's key here. The side without the counterparty gets empty strings.
        ASSERT_TRUE(db->insert(u"operab", {{"counter", db->lastInsertId()},
                                           {"schd", schd},
                                           {"schk", schk},
                                           {"sumop", sum},
                                           {"vidb", "1"},
                                           {"kspad", debit ? "03" : ""},
                                           {"kodad", debit ? "77" : ""},
                                           {"kspak", debit ? "" : "03"},
                                           {"kodak", debit ? "" : "77"}}));
    }
    QString stored(const char* key) {
        auto v = db->scalar(u"SELECT parameter FROM admin WHERE kod = ?", {QString(key)});
        return v ? v->text().trimmed() : QStringLiteral("<none>");
    }
    // The templates of the act and the card in the program folder.
    void templates() {
        // QFile::copy neither creates folders nor overwrites files, so the folder is made first
        // and a second call within one test would fail.
        QDir(prog.path()).mkpath(QStringLiteral("templates"));
        for (const char* name :
             {"t_Акт сверки.xlsx", "Акт сверки взаиморасчетов.xlsx",
              "Акт сверки взаиморасчетов (неден).xlsx", "Карточка расчетов.xlsx"}) {
            const QString file = QString::fromUtf8(name);
            ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + file,
                                    prog.file(QStringLiteral("templates/") + file)));
        }
    }

    // Init runs inside, so rows that it should see have to be written before this call. The caller
    // owns the form.
    std::unique_ptr<ledger::form_aktsverki> opened() {
        auto f = std::make_unique<ledger::form_aktsverki>(*session, menu);
        f->Init();
        return f;
    }

    // Keys of the two bankrekb rows, filled by SetUp for the tests to refer to.
    std::int64_t requisites = 0;
    std::int64_t ownRequisites = 0;
};

}  // namespace vorn::test
