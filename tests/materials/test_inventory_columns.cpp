#include "materials/inventories/inventory_columns.h"

#include <gtest/gtest.h>

namespace vorn::materials::inventories {
namespace {

ColumnInputs inputs(int view) {
    ColumnInputs in;
    in.view = view;
    in.from = QDate(2024, 3, 1);
    in.to = QDate(2024, 3, 31);
    in.january = QDate(2024, 1, 1);
    return in;
}

// The shown rows, one a line: number, field, caption (line breaks as "/"), width, order and
// the marks: S searchable, Z zero blank, M mask, R red, B bold, C centred, N no filter by
// value, V its field, K menu key; then the hidden rows' fields in one line.
std::string listing(const InventoryColumns& c) {
    QString out = QStringLiteral("lock %1 header %2\n").arg(c.firstLockColumn).arg(c.headerHeight);
    QStringList hidden;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        const grids::GridColumn& r = c.rows[i];
        if (r.hidden) {
            hidden << QStringLiteral("%1:%2").arg(i + 1).arg(r.field);
            continue;
        }
        QString marks;
        marks += r.searchable ? QStringLiteral("S") : QString();
        marks += r.format == QLatin1String("Z") ? QStringLiteral("Z") : QString();
        marks += r.displayMask.isEmpty() ? QString() : QStringLiteral("M") + r.displayMask;
        marks += r.negativeInRed ? QStringLiteral("R") : QString();
        marks += r.boldWhen ? QStringLiteral("B") : QString();
        marks += r.alignment == grids::CellAlignment::Centre ? QStringLiteral("C") : QString();
        marks += r.noValueFilter ? QStringLiteral("N") : QString();
        marks +=
            r.valueFilterField.isEmpty() ? QString() : QStringLiteral("V") + r.valueFilterField;
        marks += r.hostMenu.isEmpty() ? QString() : QStringLiteral("K") + r.hostMenu;
        out += QStringLiteral("%1|%2|%3|%4|%5|%6\n")
                   .arg(i + 1)
                   .arg(r.field, QString(r.caption).replace(QLatin1Char('\n'), QLatin1Char('/')))
                   .arg(r.width.value_or(0))
                   .arg(r.order, marks);
    }
    out += hidden.join(QLatin1Char(' ')) + QLatin1Char('\n');
    return out.toStdString();
}

TEST(InventoryColumns, GoldenViews) {
    ColumnInputs v1 = inputs(1);
    EXPECT_EQ(listing(*set_grid_columns(v1)), R"(lock 4 header 32
1|kodmat|Код|76|gr,kodmat|S
2|immat|Наименование|120|gr,immat|SN
3|edizm|Ед.изм|36|gr,edizm,immat|
19|kolm_on|Кол-во на 01/03/24|60|gr,kolm_on,immat|ZM999 999 999.999R
21|summ_on|Сумма на 01/03/24|80|gr,summ_on,immat|ZM999 999 999.99RB
22|kolm_d|Кол-во Дебет|60|gr,kolm_d,immat|ZM999 999 999.999R
24|summ_d|Сумма     Дебет|80|gr,summ_d,immat|ZM999 999 999.99RB
25|kolm_k|Кол-во Кредит|60|gr,kolm_k,immat|ZM999 999 999.999R
27|summ_k|Сумма     Кредит|80|gr,summ_k,immat|ZM999 999 999.99RB
28|kolm_ok|Кол-во на 31/03/24|60|gr,kolm_ok,immat|ZM999 999 999.999R
30|summ_ok|Сумма на 31/03/24|80|gr,summ_ok,immat|ZM999 999 999.99RB
4:kodmat 5:kodmat 6:kodmat 7:kodmat 8:kodmat 9:kodmat 10:kodmat 11:kodmat 12:kodmat 13:kodmat 14:kodmat 15:kodmat 16:kolm_d 17:cena_d 18:summ_d 20:cena_d 23:cena_d 26:cena_k 29:cena_d 31:kolm_d 32:summ_d 33:kolm_d 34:summ_d 35:kolm_d 36:summ_d 37:kolm_d 38:summ_d 39:kolm_d 40:summ_d
)");
    v1.settings.ost = true;  // the opening's block without the price
    EXPECT_EQ(listing(*set_grid_columns(v1)), R"(lock 4 header 32
1|kodmat|Код|76|gr,kodmat|S
2|immat|Наименование|120|gr,immat|SN
3|edizm|Ед.изм|36|gr,edizm,immat|
16|kolm_o1|Кол-во на 01/01/24|60|gr,kolm_o1,immat|ZM999 999 999.999R
18|summ_o1|Сумма на 01/01/24|80|gr,summ_o1,immat|ZM999 999 999.99RB
19|kolm_on|Кол-во на 01/03/24|60|gr,kolm_on,immat|ZM999 999 999.999R
21|summ_on|Сумма на 01/03/24|80|gr,summ_on,immat|ZM999 999 999.99RB
22|kolm_d|Кол-во Дебет|60|gr,kolm_d,immat|ZM999 999 999.999R
24|summ_d|Сумма     Дебет|80|gr,summ_d,immat|ZM999 999 999.99RB
25|kolm_k|Кол-во Кредит|60|gr,kolm_k,immat|ZM999 999 999.999R
27|summ_k|Сумма     Кредит|80|gr,summ_k,immat|ZM999 999 999.99RB
28|kolm_ok|Кол-во на 31/03/24|60|gr,kolm_ok,immat|ZM999 999 999.999R
30|summ_ok|Сумма на 31/03/24|80|gr,summ_ok,immat|ZM999 999 999.99RB
4:kodmat 5:kodmat 6:kodmat 7:kodmat 8:kodmat 9:kodmat 10:kodmat 11:kodmat 12:kodmat 13:kodmat 14:kodmat 15:kodmat 17:cena_d 20:cena_d 23:cena_d 26:cena_k 29:cena_d 31:kolm_d 32:summ_d 33:kolm_d 34:summ_d 35:kolm_d 36:summ_d 37:kolm_d 38:summ_d 39:kolm_d 40:summ_d
)");
    ColumnInputs v2 = inputs(2);
    v2.settings.cena = true;
    v2.settings.ost = true;  // no balance columns whatever it says
    EXPECT_EQ(listing(*set_grid_columns(v2)), R"(lock 4 header 32
1|kodmat|Код|76|gr,kodmat,datdok,imxr,immol|S
2|edizm|Ед.изм|36|gr,edizm,immat|
3|immat|Наименование|120|gr,immat,datdok,imxr,immol,vidb,schd,schk|SN
4|groupmat|Группа|50|gr,groupmat,immat,datdok|S
5|datdok|Дата|46|gr,datdok,immat,imxr,immol,vidb,schd,schk|
6|koddok|Тип|20|gr,koddok,immat,imxr,immol|S
7|numdok|№ док.|36|gr,numdok,immat,imxr,immol|S
8|soder|Содержание|100|gr,soder,immat,imxr,immol|SN
9|vidb|ВБ|16|gr,vidb,schd,schk,immat|Z
10|schd|Дебет|66|gr,schd,schk,vidb,immat|S
11|schk|Кредит|66|gr,schk,schd,vidb,immat|S
12|imxr|Склад|84|gr,imxr,immol,immat,datdok|S
13|immol|М О Л|84|gr,immol,imxr,immat,datdok|S
25|kolm_d|Кол-во Дебет|60|gr,kolm_d,datdok,immat|ZM999 999 999.999R
26|cena_d|за еденицу|70|gr,cena_d,datdok,immat|ZM999 999 999.99R
27|summ_d|Сумма     Дебет|80|gr,summ_d,datdok,immat|ZM999 999 999.99RB
28|kolm_k|Кол-во Кредит|60|gr,kolm_k,datdok,immat|ZM999 999 999.999R
29|cena_k|за еденицу|70|gr,cena_k,datdok,immat|ZM999 999 999.99R
30|summ_k|Сумма     Кредит|80|gr,summ_k,datdok,immat|ZM999 999 999.99RB
14:kodmat 15:kodmat 16:kolm_d 17:cena_d 18:summ_d 19:kolm_d 20:cena_d 21:summ_d 22:kolm_d 23:cena_d 24:summ_d 31:kolm_d 32:summ_d 33:kolm_d 34:summ_d 35:kolm_d 36:summ_d 37:kolm_d 38:summ_d 39:kolm_d 40:summ_d
)");
    ColumnInputs v3 = inputs(3);
    v3.settings.grmat = true;
    EXPECT_EQ(listing(*set_grid_columns(v3)), R"(lock 5 header 32
1|imxr_str|Склад|100||SBVimxrK2
2|immol_str|М О Л|100||SBVimmolK2
3|kodmat|Код|76|gr,imxr,gr2,immol,gr3,kodmat|SK1
4|immat|Наименование|120|gr,imxr,gr2,immol,gr3,immat|SNK1
5|vidb|ВБ|15|gr,imxr,gr2,immol,gr3,vidb|ZC
6|sch|Счет|37|gr,imxr,gr2,immol,gr3,sch,immat|ZC
7|groupmat|Группа|76|gr,imxr,gr2,immol,gr3,groupmat,immat|S
19|kolm_on|Кол-во на 01/03/24|60|gr,imxr,gr2,immol,gr3,kolm_on,immat|ZM999 999 999.999R
21|summ_on|Сумма на 01/03/24|80|gr,imxr,gr2,immol,gr3,summ_on,immat|ZM999 999 999.99RB
22|kolm_d|Кол-во Дебет|60|gr,imxr,gr2,immol,gr3,kolm_d,immat|ZM999 999 999.999R
24|summ_d|Сумма     Дебет|80|gr,imxr,gr2,immol,gr3,summ_d,immat|ZM999 999 999.99RB
25|kolm_k|Кол-во Кредит|60|gr,imxr,gr2,immol,gr3,kolm_k,immat|ZM999 999 999.999R
27|summ_k|Сумма     Кредит|80|gr,imxr,gr2,immol,gr3,summ_k,immat|ZM999 999 999.99RB
28|kolm_ok|Кол-во на 31/03/24|60|gr,imxr,gr2,immol,gr3,kolm_ok,immat|ZM999 999 999.999R
30|summ_ok|Сумма на 31/03/24|80|gr,imxr,gr2,immol,gr3,summ_ok,immat|ZM999 999 999.99RB
8:kodmat 9:kodmat 10:kodmat 11:kodmat 12:kodmat 13:kodmat 14:kodmat 15:kodmat 16:kolm_d 17:cena_d 18:summ_d 20:cena_d 23:cena_d 26:cena_k 29:cena_d 31:kolm_d 32:summ_d 33:kolm_d 34:summ_d 35:kolm_d 36:summ_d 37:kolm_d 38:summ_d 39:kolm_d 40:summ_d
)");
    v3.filterOnKoran = true;  // the analytics take rows 7 to 9, the group is gone
    v3.noKoran = {false, true, false};
    v3.settings.allstr = true;
    v3.settings.vidb = false;
    EXPECT_EQ(listing(*set_grid_columns(v3)), R"(lock 5 header 32
1|imxr|Склад|100||SBVimxrK2
2|immol|М О Л|100||SBVimmolK2
3|kodmat|Код|76|gr,imxr,gr2,immol,gr3,kodmat|SK1
4|immat|Наименование|120|gr,imxr,gr2,immol,gr3,immat|SNK1
6|sch|Счет|37|gr,imxr,gr2,immol,gr3,sch,immat|ZC
7|koran|Кор.Ан.1|76|gr,imxr,gr2,immol,gr3,koran|S
9|koran3|Кор.Ан.3|76|gr,imxr,gr2,immol,gr3,koran3|S
19|kolm_on|Кол-во на 01/03/24|60|gr,imxr,gr2,immol,gr3,kolm_on,immat|ZM999 999 999.999R
21|summ_on|Сумма на 01/03/24|80|gr,imxr,gr2,immol,gr3,summ_on,immat|ZM999 999 999.99RB
22|kolm_d|Кол-во Дебет|60|gr,imxr,gr2,immol,gr3,kolm_d,immat|ZM999 999 999.999R
24|summ_d|Сумма     Дебет|80|gr,imxr,gr2,immol,gr3,summ_d,immat|ZM999 999 999.99RB
25|kolm_k|Кол-во Кредит|60|gr,imxr,gr2,immol,gr3,kolm_k,immat|ZM999 999 999.999R
27|summ_k|Сумма     Кредит|80|gr,imxr,gr2,immol,gr3,summ_k,immat|ZM999 999 999.99RB
28|kolm_ok|Кол-во на 31/03/24|60|gr,imxr,gr2,immol,gr3,kolm_ok,immat|ZM999 999 999.999R
30|summ_ok|Сумма на 31/03/24|80|gr,imxr,gr2,immol,gr3,summ_ok,immat|ZM999 999 999.99RB
5:kodmat 8:koran2 10:kodmat 11:kodmat 12:kodmat 13:kodmat 14:kodmat 15:kodmat 16:kolm_d 17:cena_d 18:summ_d 20:cena_d 23:cena_d 26:cena_k 29:cena_d 31:kolm_d 32:summ_d 33:kolm_d 34:summ_d 35:kolm_d 36:summ_d 37:kolm_d 38:summ_d 39:kolm_d 40:summ_d
)");
    ColumnInputs v4 = inputs(4);
    v4.settings.grmat = true;
    v4.filterOnKoran = true;
    v4.settings.cena = true;
    EXPECT_EQ(listing(*set_grid_columns(v4)), R"(lock 5 header 32
2|immol_str|М О Л|100||SBVimmolK2
3|kodmat|Код|76|gr,gr2,immol,gr3,kodmat|SK1
4|immat|Наименование|120|gr,gr2,immol,gr3,immat|SNK1
5|vidb|ВБ|15|gr,gr2,immol,gr3,vidb|ZC
19|kolm_on|Кол-во на 01/03/24|60|gr,gr2,immol,gr3,kolm_on,immat|ZM999 999 999.999R
20|cena_on|за еденицу|70|gr,gr2,immol,gr3,cena_on,immat|ZM999 999 999.99R
21|summ_on|Сумма на 01/03/24|80|gr,gr2,immol,gr3,summ_on,immat|ZM999 999 999.99RB
22|kolm_d|Кол-во Дебет|60|gr,gr2,immol,gr3,kolm_d,immat|ZM999 999 999.999R
23|cena_d|за еденицу|70|gr,gr2,immol,gr3,cena_d,immat|ZM999 999 999.99R
24|summ_d|Сумма     Дебет|80|gr,gr2,immol,gr3,summ_d,immat|ZM999 999 999.99RB
25|kolm_k|Кол-во Кредит|60|gr,gr2,immol,gr3,kolm_k,immat|ZM999 999 999.999R
26|cena_k|за еденицу|70|gr,gr2,immol,gr3,cena_k,immat|ZM999 999 999.99R
27|summ_k|Сумма     Кредит|80|gr,gr2,immol,gr3,summ_k,immat|ZM999 999 999.99RB
28|kolm_ok|Кол-во на 31/03/24|60|gr,gr2,immol,gr3,kolm_ok,immat|ZM999 999 999.999R
29|cena_ok|за еденицу|70|gr,gr2,immol,gr3,cena_ok,immat|ZM999 999 999.99R
30|summ_ok|Сумма на 31/03/24|80|gr,gr2,immol,gr3,summ_ok,immat|ZM999 999 999.99RB
1:kodmat 6:kodmat 7:kodmat 8:kodmat 9:kodmat 10:kodmat 11:kodmat 12:kodmat 13:kodmat 14:kodmat 15:kodmat 16:kolm_d 17:cena_d 18:summ_d 31:kolm_d 32:summ_d 33:kolm_d 34:summ_d 35:kolm_d 36:summ_d 37:kolm_d 38:summ_d 39:kolm_d 40:summ_d
)");
    EXPECT_FALSE(set_grid_columns(inputs(6)));
}

std::vector<ChessColumn> pairs(int n) {
    std::vector<ChessColumn> out;
    for (int i = 1; i <= n; ++i) {
        out.push_back({QStringLiteral("F_%1").arg(i, 3, 10, QLatin1Char('0')),
                       QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                       QStringLiteral(" Склад %1 ").arg(i), QStringLiteral("00%1").arg(i),
                       QStringLiteral("МОЛ %1").arg(i)});
    }
    out.push_back({QStringLiteral("Total"), {}, QStringLiteral("Итого"), {}, {}});
    return out;
}

TEST(InventoryColumns, ChessboardSlots) {
    ColumnInputs in = inputs(5);
    in.chess = pairs(2);
    EXPECT_EQ(listing(*set_grid_columns(in)), R"(lock 5 header 60
3|kodmat|Код|76|gr,kodmat|S
4|immat|Наименование|120|gr,immat|SBN
16|F_001_k|Склад 1/(МОЛ 1)/Кол-во|120||ZM999 999 999.999R
18|F_001_s|Склад 1/(МОЛ 1)/Сумма|120||ZM999 999 999.99RB
19|F_002_k|Склад 2/(МОЛ 2)/Кол-во|120||ZM999 999 999.999R
21|F_002_s|Склад 2/(МОЛ 2)/Сумма|120||ZM999 999 999.99RB
22|Total_k|Итого/()/Кол-во|120||ZM999 999 999.999R
24|Total_s|Итого/()/Сумма|120||ZM999 999 999.99RB
1:kodmat 2:kodmat 5:kodmat 6:kodmat 7:kodmat 8:kodmat 9:kodmat 10:kodmat 11:kodmat 12:kodmat 13:kodmat 14:kodmat 15:kodmat 17:kolm_d 20:kolm_d 23:kolm_d 25:kolm_d 26:kolm_d 27:summ_d 28:kolm_d 29:kolm_d 30:summ_d 31:kolm_d 32:summ_d 33:kolm_d 34:summ_d 35:kolm_d 36:summ_d 37:kolm_d 38:summ_d 39:kolm_d 40:summ_d
)");
    // Nine pairs fill the ten slots with the total last; ten leave the total out.
    for (const auto& [n, last] : {std::pair{9, "Total_s"}, std::pair{10, "F_010_s"}}) {
        in.chess = pairs(n);
        const auto c = set_grid_columns(in);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->rows[39].field, QString::fromLatin1(last));
        EXPECT_FALSE(c->rows[39].hidden);
    }
    in.chess.clear();
    const auto none = set_grid_columns(in);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->rows[15].hidden);
}

TEST(InventoryColumns, ChessboardFunctions) {
    const auto list = pairs(2);
    EXPECT_EQ(get_field_name(list, QStringLiteral("02"), QStringLiteral("002")),
              QStringLiteral("F_002"));
    EXPECT_EQ(get_field_name(list, QStringLiteral("02"), QStringLiteral("001")),
              QStringLiteral("nonee"));
    EXPECT_EQ(get_fields_string(list, 0).toStdString(),
              ", F_001_k, F_001_s, F_002_k, F_002_s, Total_k, Total_s");
    EXPECT_EQ(get_fields_string(list, 2).toStdString(),
              ", r1.F_001_k, r2.F_001_s, r1.F_002_k, r2.F_002_s, r1.Total AS Total_k, r2.Total AS "
              "Total_s");
    EXPECT_EQ(get_fields_string(list, 3).toStdString(),
              ", 0.000 AS F_001_k, vsum(r2.F_001_s) AS F_001_s, 0.000 AS F_002_k, vsum(r2.F_002_s) "
              "AS F_002_s, 0.000 AS Total_k, vsum(r2.Total) AS Total_s");
}

}  // namespace
}  // namespace vorn::materials::inventories
