#pragma once

// A database of organisation 5 working on 1 April 2024, with two personal accounts and a
// client, for the tests of the cash-withdrawal request editor.

#include "shell/shelltest.h"
#include "treasury/cashrequests/form_rf_add_platp.h"

#include <memory>
#include <optional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::test {

class CashWithdrawalDatabase : public ShellDatabase {
protected:
    static constexpr int kOrg = 5;

    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        session->pub.m_year = 2024;
        session->pub.m_kodlogin = 1;
        session->odate.SetCurDate(QDate(2024, 4, 1));
        ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", kOrg}, {"glava", "075"}}));
        ASSERT_TRUE(session->oorg.FillValues());
        for (const char* rsch : {"03123456789", "03999999999"}) {
            ASSERT_TRUE(db->insert(u"table_rsch",
                                   {{"c_org", kOrg}, {"rsch", rsch}, {"im", "Счёт учреждения"}}));
        }
        ASSERT_TRUE(db->insert(u"bankrekb", {{"org", "Школа № 1"}, {"lnrs", "03999999999"}}));
        client = db->lastInsertId();
    }

    // An editor opened with the arguments; the account chooser answers `account`.
    std::unique_ptr<treasury::form_rf_add_platp> editor(const QVariantList& args = {}) {
        auto f = std::make_unique<treasury::form_rf_add_platp>(
            *session,
            [this](const std::vector<treasury::form_rf_add_platp::Account>& accounts,
                   const QString& preselected) -> std::optional<QString> {
                offered = accounts.size();
                this->preselected = preselected;
                if (chooserAnswers.empty()) {
                    return account;
                }
                auto a = chooserAnswers.front();
                chooserAnswers.erase(chooserAnswers.begin());
                return a;
            });
        EXPECT_TRUE(f->open(args));
        return f;
    }
    // The header fields the save requires.
    static void fillRequired(treasury::form_rf_add_platp& f) {
        f.header.Check_Ser = "АБ";
        f.header.Check_Nom = "123";
        f.header.Name_Isp = "Петрова";
    }
    static treasury::WithdrawalLine line(const char* razdel, double sum, const char* eclass = "226",
                                         const char* schd = "", const char* schk = "") {
        treasury::WithdrawalLine l;
        l.Glava = "075";
        l.Razdel = razdel;
        l.Statia = "0210000590";
        l.Vid = "244";
        l.EClass = eclass;
        l.Sum = Money::fromStored(sum);
        l.KodFin = "1";
        l.SchD = schd;
        l.SchK = schk;
        return l;
    }
    std::int64_t request(const QString& number, const QDate& date, int org = kOrg,
                         std::int64_t idDoc = -1) {
        EXPECT_TRUE(db->insert(u"RF_Zayvka", {{"ID_Org", org},
                                              {"Num_ZVK", number},
                                              {"Date_ZVK", date},
                                              {"Check_Ser", "АБ"},
                                              {"Check_Nom", "77"},
                                              {"Name_Isp", "Петрова"},
                                              {"ID_Doc", idDoc}}));
        return db->lastInsertId();
    }
    std::int64_t count(const QString& sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        return v ? v->integer() : -1;
    }
    QString text(const QString& sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        return v ? v->text().trimmed() : QStringLiteral("<none>");
    }

    ScriptedAnswers answers;
    std::int64_t client = 0;
    std::optional<QString> account = QStringLiteral("03123456789");
    std::vector<std::optional<QString>> chooserAnswers;
    size_t offered = 0;
    QString preselected;
};

}  // namespace vorn::test
