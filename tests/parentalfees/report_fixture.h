#pragma once

// A kindergarten of organisation 5 for the reports, over March 2024: "Ромашка" (1) and
// "Берёзка" (2) on the schedule "Пятидневка", a group of organisation 6 and one without a
// schedule. In "Ромашка": a child with a debt brought forward of 500.00, 300.00 accrued and
// 100.00 paid in February and 1 000.00 accrued and 400.00 paid in March; a child gone in
// February with nothing left and one gone with 150.00 owed; a child owing 100.00 who moves
// to "Берёзка" on the last day of March. In "Берёзка": one child owing 200.00 and one
// 200.00 ahead.

#include "shell/services/cls_org.h"
#include "shell/shell_fixture.h"

namespace vorn::test {

class ReportFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(db->execScript(uR"(
            INSERT INTO RP_GrafRab (ID, Name, D_PN) VALUES (1, 'Пятидневка', 10);
            INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab, Group_Num) VALUES
                (1, 'Ромашка', 5, 1, '01'), (2, 'Берёзка', 5, 1, '02'),
                (3, 'Чужая', 6, 1, '01'), (4, 'Без графика', 5, 99, '04');
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES
                (1, 'Андреев ', 'Иван', 'Петрович', 5), (2, 'Борисова', 'Анна', '', 5),
                (3, 'Васильев', 'Олег', '', 5), (4, 'Григорьев', 'Лев', '', 5),
                (5, 'Дмитриева', 'Ольга', '', 5), (6, 'Егоров', 'Пётр', '', 5),
                (7, 'Чужой', 'Сын', '', 6), (8, 'Жуков', 'Марк', '', 5);
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
                (1, '2024-01-10', '', 1, 1, 1), (2, '2024-01-10', '', 2, 2, 1),
                (3, '2024-01-10', '', 3, 2, 1), (4, '2024-01-10', '2024-02-20', 4, 1, 1),
                (5, '2024-01-10', '2024-02-20', 5, 1, 1), (6, '2024-01-10', '2024-03-31', 6, 1, 1),
                (7, '2024-04-01', '', 6, 2, 1), (8, '2024-01-10', '', 7, 3, 1),
                (9, '2024-01-10', '', 8, 4, 1);
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
                (0, 1, 1, -500, '');
            INSERT INTO RP_Tarif (ID, ID_Grup, Date, Summa, Tip) VALUES
                (1, 1, '2024-01-01', 95.5, 'д'), (2, 1, '2024-04-01', 120, 'д'),
                (3, 2, '2024-01-01', 2139.5, 'м');
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date) VALUES
                (1, 1, '2024-02-01'), (2, 2, '2024-02-01'), (3, 1, '2024-03-01'),
                (4, 3, '2024-03-01'), (5, 4, '2024-03-01');
            INSERT INTO RP_NachislList (ID, ID_Nachisl, ID_Dety, Kof, Summa, Day) VALUES
                (1, 1, 1, 1, 300, 15), (2, 1, 5, 1, 150, 10), (3, 1, 6, 1, 100, 5),
                (4, 2, 2, 1, 200, 12), (5, 3, 1, 1, 1000, 20), (6, 4, 7, 1, 700, 20),
                (7, 5, 8, 1, 50, 1);
            INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (1, 1, '2024-02-10'),
                (2, 2, '2024-02-15'), (3, 1, '2024-03-10');
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
                (1, 1, -1, 100, '2024-02-10'), (2, 3, -1, 200, '2024-02-15'),
                (3, 1, -1, 400, '2024-03-10');
            INSERT INTO RP_Transfer (ID, ID_Deti, Summa, DateIn, ID_GrupIn, DateOut, ID_GrupOut,
                                     ID_Org) VALUES (1, 6, 100, '2024-03-31', 1, '2024-04-01', 2, 5);
        )"));
    }

    const QDate march{2024, 3, 1};
    const QDate marchEnd{2024, 3, 31};
    ScriptedAnswers answers;
    shell::cls_Org oorg{*db, vars, admParameters, date, ui};
};

}  // namespace vorn::test
