#pragma once

// One kindergarten of organisation 5 in 2024 for the postings: the group "Солнышко" with the
// accrual of March (three lines making 1 950.00), the accrual of February, and the payment
// batch of March with its lines; the credit account of the accruals carries the analytic kind
// "05" with the items 0003 and 0010; documents of kind "38" numbered 7 and 12а in the working
// year, and one of the cash desk numbered 250 in the year before.

#include "parentalfees/hub/form_rod_plata_slovar.h"
#include "parentalfees/posting/fee_ledger.h"
#include "parentalfees/posting/form_rod_plata_nachisl_doc.h"
#include "parentalfees/posting/form_rod_plata_viplata_doc.h"
#include "shell/shelltest.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"

namespace vorn::test {

class PostingFixture : public ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
        session->pub.m_kodlogin = 1;
        session->odate.SetCurDate(QDate(2024, 3, 15));
        ASSERT_TRUE(
            db->execScript(uR"(
            UPDATE schetab SET an = '05' WHERE fl_year = 2024 AND sch = '401 10 180';
            DELETE FROM schetab WHERE sch IN ('401 10 183', '401 10 189', '205 00 000');
            INSERT INTO schetab (fl_year, sch, imsch, an, andop_def) VALUES
                (2024, '401 10 183', 'Доходы с аналитикой без статей', '06', 'Д'),
                (2024, '401 10 189', 'Доходы без аналитики', '00', 'Д'),
                (2024, '205 00 000', 'Расчеты по доходам', '00', ''),
                (2023, '401 10 180', 'Прошлый год', '05', 'Д');
            UPDATE schetab SET fl_itog = 1 WHERE fl_year = 2024 AND sch = '205 00 000';
            INSERT INTO korschb (fl_year, schd, schk, im) VALUES
                (2024, '205 81 560', '401 10 183', 'Начисление'),
                (2024, '205 81 560', '401 10 189', 'Начисление');
            INSERT INTO spanalb (c_tab, c_org, kod, im) VALUES (7, 5, '05', 'Доходы'),
                (8, 5, '06', 'Пустой вид'), (9, 6, '05', 'Чужой');
            INSERT INTO analb (c_an, kodan, im) VALUES (7, '0003', 'Прочее'),
                (7, '0010', 'Аренда'), (9, '0001', 'Родительская плата');
            INSERT INTO tsp2n (fl_year, razdel, im, fl_user, fl_itog) VALUES
                (2024, '000 3 03 02030 03 0000 180', 'Доходы от оказания услуг', 1, 0),
                (2024, '000 3 03 02030 03 1000 180', 'Родительская плата', 1, 0),
                (2024, '000 3 00 00000 00 0000 000', 'Итог', 0, 1);
            INSERT INTO tsp15 (fl_year, razdel, im) VALUES
                (2024, '000 08 02 01 00 03 0000 510', 'Поступления');
            INSERT INTO RP_Grup (ID, Name, ID_Org) VALUES (1, 'Солнышко   ', 5), (2, 'Пчёлка', 5);
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, NameRod, ID_Org) VALUES
                (1, 'Иванов ', 'Пётр', 'Ильич', ' Иванова Мария ', 5),
                (2, 'Петрова', 'Анна', '', 'Петров Иван', 5);
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date, ID_Provodka) VALUES
                (1, 1, '2024-03-01', -1), (2, 1, '2024-02-01', 0), (3, 2, '2024-03-01', -1);
            INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Summa, DateKor) VALUES
                (1, 1, 1500, ''), (1, 2, 500, ''), (1, 1, -50, '2024-03-05'),
                (2, 1, 1400, ''), (3, 2, 800, '');
            INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (1, 1, '2024-03-01'),
                (2, 2, '2024-03-01');
            INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip) VALUES
                (1, 1, 1, -1, 500, '2024-03-05', ''),
                (2, 1, 1, 0, -300, '2024-03-11', 'в'),
                (3, 1, 2, -1, 300, '2024-03-20', 'с'),
                (4, 1, 2, -1, 450.50, '2024-03-21', 'с'),
                (5, 1, 2, 44, 100, '2024-03-22', 'с'),
                (6, 2, 2, -1, 250, '2024-03-07', 'б'),
                (7, 0, 2, 1, -150, '', '');
            INSERT INTO documents (counter, c_org, koddok, numdok, datdok) VALUES
                (40, 5, '38', '7', '2024-01-10'), (41, 5, '38', '12а', '2024-02-10'),
                (42, 6, '38', '50', '2024-02-10'), (43, 5, '40', '60', '2024-02-10'),
                (44, 5, '38', '99', '2023-12-10'), (45, 5, '01', '250', '2023-12-28'),
                (46, 5, '01', 'б/н', '2024-01-15');
            INSERT INTO admin (kod, parameter) VALUES ('history_log', '1');
        )"));
        ledger = std::make_unique<parentalfees::FeeLedger>(
            *session, [this](std::int64_t counter) { editorOpened.push_back(counter); });
    }

    // The budget kind of a form's list with that code.
    static int budgetOf(const parentalfees::PostingForm& form, const QString& vidb) {
        for (std::size_t i = 0; i < form.budgets().size(); ++i) {
            if (form.budgets()[i].vidb == vidb) {
                return int(i);
            }
        }
        return -1;
    }

    // The rows the postings wrote or changed, one table after another.
    QString listing() {
        QString out;
        const auto dump = [&](const QString& title, const QString& sql) {
            out += title + u'\n';
            const auto rows = db->query(sql);
            for (const auto& r : *rows) {
                QStringList cells;
                for (int c = 0; c < int(rows->columns.size()); ++c) {
                    cells << r[c].text();
                }
                out += QStringLiteral("  ") + cells.join(u'|') + u'\n';
            }
        };
        dump("documents",
             "SELECT counter, c_org, koddok, numdok, datdok, datecreate, soder, rsch "
             "FROM documents WHERE counter > 46 ORDER BY counter");
        dump("documents_dop", "SELECT counter FROM documents_dop ORDER BY counter");
        dump("operab",
             "SELECT counter, sumop, schd, kspad, kodad, andopd, kodandopd, schk, kspak, kodak, "
             "andopk, kodandopk, vidb, statadm, id_means, bvisible, stat, razdel, podrazd "
             "FROM operab ORDER BY id");
        dump("table_viddok_pko",
             "SELECT counter, ndp, ddp, debet, kredit, sumpl, give, c_org "
             "FROM table_viddok_pko ORDER BY counter");
        dump("analb", "SELECT c_an, kodan, im FROM analb ORDER BY c_tab");
        dump("RP_Nachisl", "SELECT ID, ID_Provodka FROM RP_Nachisl ORDER BY ID");
        dump("RP_ViplateList", "SELECT ID, ID_Nachisl FROM RP_ViplateList ORDER BY ID");
        return out;
    }

    int count(const char* sql) { return int(db->scalar(QString::fromUtf8(sql))->integer()); }

    ScriptedAnswers answers;
    std::unique_ptr<parentalfees::FeeLedger> ledger;
    std::vector<std::int64_t> editorOpened;
};

}  // namespace vorn::test
