#pragma once

// A kindergarten in July 2024 (Monday the 1st, 31 days) for the month's sheets and accruals:
// organisation 5 with "Солнышко" (1, Monday to Friday 10 hours, holidays counted), "Без
// графика" (2, no schedule), the hidden "Пчёлка" (3) and "Ромашка" (4, the same schedule);
// two children of one full name and a child registered on the 20th in group 1, one whose
// stay ended in June and one who comes in September; coefficients 1 and 0.5.

#include "parentalfees/master/form_rod_plata_edit_grup.h"
#include "shell/services/cls_org.h"
#include "shell/shell_fixture.h"

#include <gtest/gtest.h>

namespace vorn::test {

class GroupMonthFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO RP_GrafRab (ID, Name, Prazd, D_PN, D_VT, D_SR, D_CHT, D_PT) VALUES
                (1, 'Пятидневка', 1, 10, 10, 10, 10, 10);
            INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная', 1), (2, 'Половина', 0.5);
            INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab, EnableFlag) VALUES
                (1, 'Солнышко', 5, 1, 0), (2, 'Без графика', 5, 0, 0), (3, 'Пчёлка', 5, 1, 1),
                (4, 'Ромашка', 5, 1, 0), (5, 'Чужая', 6, 1, 0);
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES
                (1, 'Иванов', 'Пётр', 'Ильич', 5), (2, 'Петрова', 'Анна', 'Олеговна', 5),
                (3, 'Иванов', 'Пётр', 'Ильич', 5), (4, 'Сидоров', 'Олег', 'Ильич', 5),
                (5, 'Яковлев', 'Ян', 'Янович', 5);
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
                (1, '2024-01-10', '', 1, 1, 1), (2, '2024-07-20', '', 2, 1, 2),
                (3, '2024-02-01', '', 3, 1, 2), (4, '2024-01-10', '2024-06-30', 4, 1, 1),
                (5, '2024-09-01', '', 5, 1, 1);
        )"));
    }

    // The rows of a query as "a|b|c" lines.
    QStringList rows(QStringView sql, const db::Args& args = {}) {
        QStringList out;
        auto r = db->query(sql, args);
        EXPECT_TRUE(r);
        for (const auto& data : r ? r->data : decltype(r->data){}) {
            QStringList cells;
            for (const auto& v : data) {
                cells << v.text();
            }
            out << cells.join('|');
        }
        return out;
    }
    long long count(QStringView table) {
        return db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table))->integer();
    }
    // The opener of forms by name: the group editor adds group "Новая" when `addsGroup`.
    int openForm(const QString& form, const QVariantList&) {
        opened << form;
        if (form == "form_rod_plata_grup" && addsGroup) {
            EXPECT_TRUE(
                db->exec(u"INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab, EnableFlag) "
                         u"VALUES (9, 'Новая', 5, 1, 1)"));
            return 9;
        }
        return -1;
    }
    // Texts of a chooser's list.
    static QStringList texts(const parentalfees::form_rod_plata_edit_grup::Entries& list) {
        QStringList out;
        for (const auto& e : list) {
            out << e.text + "#" + QString::number(e.key().value_or(0));
        }
        return out;
    }

    const QDate july{2024, 7, 1};
    const QDate workDate{2024, 7, 15};
    ScriptedAnswers answers;
    shell::cls_Org org{*db, vars, admParameters, date, answers};
    QStringList opened;
    bool addsGroup = false;
    // What a test does in the chooser window before it closes.
    std::function<void(parentalfees::form_rod_plata_edit_grup&)> inChooser;
};

}  // namespace vorn::test
