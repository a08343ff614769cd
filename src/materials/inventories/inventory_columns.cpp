#include "materials/inventories/inventory_columns.h"

namespace vorn::materials::inventories {

namespace {

using grids::CellAlignment;
using grids::GridColumn;
using grids::GridCondition;

const char* const kQuantityMask = "999 999 999.999";
const char* const kSumMask = "999 999 999.99";

GridColumn column(const QString& field, const QString& caption, int width, const QString& order,
                  bool searchable) {
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    c.order = order;
    c.searchable = searchable;
    return c;
}

GridColumn hiddenColumn(const QString& field) {
    GridColumn c;
    c.field = field;
    c.hidden = true;
    return c;
}

GridColumn amount(GridColumn c, const char* mask) {
    c.format = QStringLiteral("Z");
    c.displayMask = QString::fromLatin1(mask);
    c.negativeInRed = true;
    c.searchable = false;
    return c;
}

GridCondition grandTotal() {
    return GridCondition::equal(QStringLiteral("gr"), 3);
}
GridCondition anyTotal() {
    return grandTotal() || GridCondition::equal(QStringLiteral("gr3"), 3);
}

QString shortDate(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yy"));
}

// The field a hidden row of the amount block names: one the cursor of every view has.
QString hiddenAmount(int row) {
    switch ((row - 16) % 3) {
        case 0:
            return QStringLiteral("kolm_d");
        case 1:
            return row == 26 ? QStringLiteral("cena_k") : QStringLiteral("cena_d");
        default:
            return QStringLiteral("summ_d");
    }
}

// Rows 16 to 30 of views 1, 3 and 4: opening, start, receipts, issues, end.
void amountBlock(GridColumn* rows, const ColumnInputs& in, const QString& prefix,
                 const GridCondition& bold) {
    const ColumnSettings& s = in.settings;
    struct Block {
        const char* stem;
        QString kolm;
        QString summ;
        bool shown;
    };
    const Block blocks[] = {
        {"o1", QStringLiteral("Кол-во на ") + shortDate(in.january),
         QStringLiteral("Сумма на ") + shortDate(in.january), s.ost},
        {"on", QStringLiteral("Кол-во на ") + shortDate(in.from),
         QStringLiteral("Сумма на ") + shortDate(in.from), true},
        {"d", QStringLiteral("Кол-во Дебет"), QStringLiteral("Сумма     Дебет"), true},
        {"k", QStringLiteral("Кол-во Кредит"), QStringLiteral("Сумма     Кредит"), true},
        {"ok", QStringLiteral("Кол-во на ") + shortDate(in.to),
         QStringLiteral("Сумма на ") + shortDate(in.to), true},
    };
    int row = 16;
    for (const Block& b : blocks) {
        const QString stem = QString::fromLatin1(b.stem);
        const QString names[] = {QStringLiteral("kolm_") + stem, QStringLiteral("cena_") + stem,
                                 QStringLiteral("summ_") + stem};
        const QString captions[] = {b.kolm, QStringLiteral("за еденицу"), b.summ};
        const int widths[] = {60, 70, 80};
        const bool shown[] = {b.shown, b.shown && s.cena, b.shown};
        for (int i = 0; i < 3; ++i, ++row) {
            GridColumn& c = rows[row - 1];
            if (!shown[i]) {
                c = hiddenColumn(hiddenAmount(row));
                continue;
            }
            c = amount(column(names[i], captions[i], widths[i],
                              prefix + names[i] + QStringLiteral(",immat"), false),
                       i == 0 ? kQuantityMask : kSumMask);
            if (i == 2) {
                c.boldWhen = bold;
            }
        }
    }
}

void view1(GridColumn* rows, const ColumnInputs& in) {
    rows[0] = column(QStringLiteral("kodmat"), QStringLiteral("Код"), 76,
                     QStringLiteral("gr,kodmat"), true);
    rows[1] = column(QStringLiteral("immat"), QStringLiteral("Наименование"), 120,
                     QStringLiteral("gr,immat"), true);
    rows[1].noValueFilter = true;
    rows[2] = column(QStringLiteral("edizm"), QStringLiteral("Ед.изм"), 36,
                     QStringLiteral("gr,edizm,immat"), false);
    amountBlock(rows, in, QStringLiteral("gr,"), grandTotal());
}

void view2(GridColumn* rows, const ColumnInputs& in) {
    struct Text {
        const char* field;
        const char* caption;
        int width;
        const char* order;
        bool searchable;
    };
    const Text texts[] = {
        {"kodmat", "Код", 76, "gr,kodmat,datdok,imxr,immol", true},
        {"edizm", "Ед.изм", 36, "gr,edizm,immat", false},
        {"immat", "Наименование", 120, "gr,immat,datdok,imxr,immol,vidb,schd,schk", true},
        {"groupmat", "Группа", 50, "gr,groupmat,immat,datdok", true},
        {"datdok", "Дата", 46, "gr,datdok,immat,imxr,immol,vidb,schd,schk", false},
        {"koddok", "Тип", 20, "gr,koddok,immat,imxr,immol", true},
        {"numdok", "№ док.", 36, "gr,numdok,immat,imxr,immol", true},
        {"soder", "Содержание", 100, "gr,soder,immat,imxr,immol", true},
        {"vidb", "ВБ", 16, "gr,vidb,schd,schk,immat", false},
        {"schd", "Дебет", 66, "gr,schd,schk,vidb,immat", true},
        {"schk", "Кредит", 66, "gr,schk,schd,vidb,immat", true},
        {"imxr", "Склад", 84, "gr,imxr,immol,immat,datdok", true},
        {"immol", "М О Л", 84, "gr,immol,imxr,immat,datdok", true},
    };
    for (int i = 0; i < 13; ++i) {
        const Text& t = texts[i];
        rows[i] = column(QString::fromLatin1(t.field), QString::fromUtf8(t.caption), t.width,
                         QString::fromLatin1(t.order), t.searchable);
    }
    rows[2].noValueFilter = true;
    rows[7].noValueFilter = true;
    rows[8].format = QStringLiteral("Z");
    for (int row = 16; row <= 24; ++row) {
        rows[row - 1] = hiddenColumn(hiddenAmount(row));
    }
    const QString captions[] = {
        QStringLiteral("Кол-во Дебет"),    QStringLiteral("за еденицу"),
        QStringLiteral("Сумма     Дебет"), QStringLiteral("Кол-во Кредит"),
        QStringLiteral("за еденицу"),      QStringLiteral("Сумма     Кредит")};
    const QString names[] = {QStringLiteral("kolm_d"), QStringLiteral("cena_d"),
                             QStringLiteral("summ_d"), QStringLiteral("kolm_k"),
                             QStringLiteral("cena_k"), QStringLiteral("summ_k")};
    for (int i = 0; i < 6; ++i) {
        GridColumn& c = rows[24 + i];
        const int part = i % 3;
        if (part == 1 && !in.settings.cena) {
            c = hiddenColumn(names[i]);
            continue;
        }
        c = amount(
            column(names[i], captions[i],
                   part == 0   ? 60
                   : part == 1 ? 70
                               : 80,
                   QStringLiteral("gr,") + names[i] + QStringLiteral(",datdok,immat"), false),
            part == 0 ? kQuantityMask : kSumMask);
        if (part == 2) {
            c.boldWhen = grandTotal();
        }
    }
}

void views34(GridColumn* rows, const ColumnInputs& in) {
    const bool v3 = in.view == 3;
    const ColumnSettings& s = in.settings;
    const QString p =
        v3 ? QStringLiteral("gr,imxr,gr2,immol,gr3,") : QStringLiteral("gr,gr2,immol,gr3,");
    const GridCondition subtotal = GridCondition::equal(QStringLiteral("gr3"), 3);
    auto name = [&](const char* all, const char* firstOnly, const char* caption) {
        GridColumn c = column(QString::fromLatin1(s.allstr ? all : firstOnly),
                              QString::fromUtf8(caption), 100, QString(), true);
        c.boldWhen = subtotal;
        c.valueFilterField = QString::fromLatin1(all);
        c.hostMenu = QStringLiteral("2");
        return c;
    };
    rows[0] = v3 ? name("imxr", "imxr_str", "Склад") : hiddenColumn(QStringLiteral("kodmat"));
    rows[1] = name("immol", "immol_str", "М О Л");
    rows[2] = column(QStringLiteral("kodmat"), QStringLiteral("Код"), 76,
                     p + QStringLiteral("kodmat"), true);
    rows[2].hostMenu = QStringLiteral("1");
    rows[3] = column(QStringLiteral("immat"), QStringLiteral("Наименование"), 120,
                     p + QStringLiteral("immat"), true);
    rows[3].noValueFilter = true;
    rows[3].hostMenu = QStringLiteral("1");
    if (s.vidb) {
        rows[4] = column(QStringLiteral("vidb"), QStringLiteral("ВБ"), 15,
                         p + QStringLiteral("vidb"), false);
        rows[4].alignment = CellAlignment::Centre;
        rows[4].format = QStringLiteral("Z");
    } else {
        rows[4] = hiddenColumn(QStringLiteral("kodmat"));
    }
    if (v3) {
        rows[5] = column(QStringLiteral("sch"), QStringLiteral("Счет"), 37,
                         QStringLiteral("gr,imxr,gr2,immol,gr3,sch,immat"), false);
        rows[5].alignment = CellAlignment::Centre;
        rows[5].format = QStringLiteral("Z");
    } else {
        rows[5] = hiddenColumn(QStringLiteral("kodmat"));
    }
    for (int i = 6; i < 9; ++i) {
        rows[i] = hiddenColumn(QStringLiteral("kodmat"));
    }
    if (v3 && in.filterOnKoran) {
        const char* fields[] = {"koran", "koran2", "koran3"};
        for (int i = 0; i < 3; ++i) {
            const QString f = QString::fromLatin1(fields[i]);
            rows[6 + i] = in.noKoran[std::size_t(i)]
                              ? hiddenColumn(f)
                              : column(f, QStringLiteral("Кор.Ан.%1").arg(i + 1), 76, p + f, true);
        }
    } else if (v3 && s.grmat) {
        rows[6] = column(QStringLiteral("groupmat"), QStringLiteral("Группа"), 76,
                         QStringLiteral("gr,imxr,gr2,immol,gr3,groupmat,immat"), true);
    }
    amountBlock(rows, in, p, anyTotal());
}

void view5(GridColumn* rows, const ColumnInputs& in) {
    rows[0] = hiddenColumn(QStringLiteral("kodmat"));
    rows[1] = hiddenColumn(QStringLiteral("kodmat"));
    rows[2] = column(QStringLiteral("kodmat"), QStringLiteral("Код"), 76,
                     QStringLiteral("gr,kodmat"), true);
    rows[3] = column(QStringLiteral("immat"), QStringLiteral("Наименование"), 120,
                     QStringLiteral("gr,immat"), true);
    rows[3].boldWhen = grandTotal();
    rows[3].noValueFilter = true;
    for (int row = 5; row <= 15; ++row) {
        rows[row - 1] = hiddenColumn(QStringLiteral("kodmat"));
    }
    for (int row = 17; row <= 29; row += 3) {
        rows[row - 1] = hiddenColumn(QStringLiteral("kolm_d"));
    }
    const std::pair<int, int> groupSlots[] = {{16, 18}, {19, 21}, {22, 24}, {25, 27}, {28, 30},
                                              {31, 32}, {33, 34}, {35, 36}, {37, 38}, {39, 40}};
    std::size_t at = 0;
    bool positioned = !in.chess.empty() && !in.chess.front().stem.isEmpty();
    for (const auto& [k, s] : groupSlots) {
        if (!positioned) {
            rows[k - 1] = hiddenColumn(QStringLiteral("kolm_d"));
            rows[s - 1] = hiddenColumn(QStringLiteral("summ_d"));
            continue;
        }
        const ChessColumn& c = in.chess[at];
        const QString head =
            c.imxr.trimmed() + QStringLiteral("\n(") + c.immol.trimmed() + QStringLiteral(")\n");
        rows[k - 1] = amount(column(c.stem + QStringLiteral("_k"), head + QStringLiteral("Кол-во"),
                                    120, QString(), false),
                             kQuantityMask);
        rows[s - 1] = amount(column(c.stem + QStringLiteral("_s"), head + QStringLiteral("Сумма"),
                                    120, QString(), false),
                             kSumMask);
        rows[s - 1].boldWhen = grandTotal();
        positioned = ++at < in.chess.size();
    }
}

}  // namespace

std::optional<InventoryColumns> set_grid_columns(const ColumnInputs& in) {
    if (in.view < 1 || in.view > 5) {
        return std::nullopt;
    }
    InventoryColumns out;
    out.rows.assign(kDescriptionRows, GridColumn());
    GridColumn* rows = out.rows.data();
    // Every row a view leaves alone is hidden: the leading ones name the item's code, the
    // last ones the receipts alternately.
    for (int row = 1; row <= 15; ++row) {
        rows[row - 1] = hiddenColumn(QStringLiteral("kodmat"));
    }
    for (int row = 31; row <= kDescriptionRows; ++row) {
        rows[row - 1] = hiddenColumn(row % 2 ? QStringLiteral("kolm_d") : QStringLiteral("summ_d"));
    }
    switch (in.view) {
        case 1:
            out.firstLockColumn = 4;
            view1(rows, in);
            break;
        case 2:
            out.firstLockColumn = 4;
            view2(rows, in);
            break;
        case 5:
            out.firstLockColumn = 5;
            out.headerHeight = 60;
            view5(rows, in);
            break;
        default:
            out.firstLockColumn = 5;
            views34(rows, in);
            break;
    }
    return out;
}

QString get_field_name(const std::vector<ChessColumn>& chess, const QString& kodxr,
                       const QString& kodmol) {
    for (const ChessColumn& c : chess) {
        if (c.kodxr == kodxr && c.kodmol == kodmol) {
            return c.stem;
        }
    }
    return QStringLiteral("nonee");
}

QString get_fields_string(const std::vector<ChessColumn>& chess, int lVar) {
    QString out;
    for (const ChessColumn& c : chess) {
        const bool total = c.stem == QLatin1String("Total");
        const QString k = c.stem + QStringLiteral("_k");
        const QString s = c.stem + QStringLiteral("_s");
        switch (lVar) {
            case 2:
                out += total ? QStringLiteral(", r1.Total AS Total_k, r2.Total AS Total_s")
                             : QStringLiteral(", r1.%1, r2.%2").arg(k, s);
                break;
            case 3:
                // The total row: sums alone, its quantities a zero of three decimals.
                out += QStringLiteral(", 0.000 AS %1, vsum(r2.%2) AS %3")
                           .arg(k, total ? QStringLiteral("Total") : s, s);
                break;
            default:
                out += QStringLiteral(", %1, %2").arg(k, s);
                break;
        }
    }
    return out;
}

}  // namespace vorn::materials::inventories
