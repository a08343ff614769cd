#pragma once

// A session of organisation 5 in March 2024 with journals 2/1 and 4 to compute: postings of two
// documents, balances, two items of suppliers.

#include "ledger_test.h"

#include "ledger/form_zurnals_new.h"
#include "shell/forms/form_changedate.h"
#include "ui/grids/cls_grid_form.h"

namespace vorn::test {

class Zurnals : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // The colours and looks a first start stores.
        for (const auto& [key, value] : shell::form_changedate::defaultParameters()) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
        session->oorg.SetConsolidate(1);
        session->pub.m_size_cstat = 10;
        for (auto [sch, zur] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"201 11 510", "2/1"}, {"206 26 560", "4"}, {"206 31 560", "4"}}) {
            account(sch, zur);
        }
        pair("201 11 510", "401 10 172", "2/1", "2/1");
        pair("302 11 830", "201 11 610", "2/1", "2/1");
        pair("206 26 560", "201 11 610", "4", "2/1, 4");
        pair("206 31 560", "201 11 610", "4", "2/1, 4");
        item("03", "A1", "ООО Ромашка");
        item("03", "B2", "АО Василек");
        bal({"201 11 510", 5000, 0});
        bal({"206 26 560", 400, 0, "1", 1, "03", "A1"});
        docA = doc(QDate(2024, 3, 4), "7", "Поступление");
        op(docA, "201 11 510", "401 10 172", 1000);
        op(docA, "201 11 510", "401 10 172", 200);
        docB = doc(QDate(2024, 3, 12), "8", "Оплата");
        op(docB, "302 11 830", "201 11 610", 300);
        op(docB, "206 26 560", "201 11 610", 60, "03", "A1");
        op(docB, "206 31 560", "201 11 610", 15, "03", "A1");
        op(docB, "206 26 560", "201 11 610", 25, "03", "B2");
    }

    void account(const char* sch, const char* zur) {
        ASSERT_TRUE(db->exec(u"DELETE FROM schetab WHERE fl_year = 2024 AND sch = ?", {sch}));
        ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2024}, {"sch", sch}, {"zur", zur}}));
    }
    void pair(const char* schd, const char* schk, const char* zur, const char* listzur) {
        ASSERT_TRUE(db->exec(u"DELETE FROM korschb WHERE fl_year = 2024 AND schd = ? AND schk = ?",
                             {schd, schk}));
        ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2024},
                                            {"schd", schd},
                                            {"schk", schk},
                                            {"zur", zur},
                                            {"listzur", listzur}}));
    }
    void item(const char* kind, const char* kodan, const char* im) {
        auto key = db->scalar(u"SELECT c_tab FROM spanalb WHERE c_org = 5 AND kod = ?", {kind});
        if (!key || key->isNull()) {
            ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", 5}, {"kod", kind}}));
            key = db::Value(db->lastInsertId());
        }
        ASSERT_TRUE(db->insert(u"analb", {{"c_an", key->integer()}, {"kodan", kodan}, {"im", im}}));
    }
    std::int64_t doc(const QDate& date, const char* numdok, const char* soder) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                              {"datdok", date},
                                              {"datecreate", QDate(2024, 3, 1)},
                                              {"koddok", "38"},
                                              {"numdok", numdok},
                                              {"soder", soder}}));
        return db->lastInsertId();
    }
    void op(std::int64_t counter, const char* schd, const char* schk, double sum,
            const char* kspad = "", const char* kodad = "") {
        ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", schd},
                                           {"schk", schk},
                                           {"sumop", sum},
                                           {"kspad", kspad},
                                           {"kodad", kodad},
                                           {"vidb", "1"}}));
    }

    std::unique_ptr<ledger::form_zurnals_new> open() {
        auto f = std::make_unique<ledger::form_zurnals_new>(*session, menu);
        f->Init();
        return f;
    }
    static int journalRow(const ledger::form_zurnals_new& f, const char* zur) {
        for (std::size_t i = 0; i < f.journals.size(); ++i) {
            if (f.journals[i].zur.trimmed() == QString::fromUtf8(zur)) {
                return int(i);
            }
        }
        return -1;
    }
    ledger::form_zurnals_new::Inputs kinds() {
        ledger::form_zurnals_new::Inputs in;
        in.kinds = {"1"};
        return in;
    }
    // The grid over the journal's result, as the window loads it; nothing when it cannot load.
    std::unique_ptr<grids::GridFormState> gridOver(const ledger::form_zurnals_new& f) {
        auto grid = std::make_unique<grids::GridFormState>(
            *db, session->oadm, session->oadm.GetNameCursor("tmpCls_grid_"));
        grid->SaveTable = f.cNameCursor();
        grid->OrderTable = "c_tab";
        grid->save_array(ledger::form_zurnals_new::gridDescription());
        return grid->load_table() ? std::move(grid) : nullptr;
    }
    qint64 rowsOf(const QString& cursor, const QString& where = QStringLiteral("1")) {
        return count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                         .arg(db::Database::quoteName(cursor), where));
    }

    std::int64_t docA = 0;
    std::int64_t docB = 0;
};

}  // namespace vorn::test
