#include "materials/fixedassets/statement/statement_columns.h"

#include "shell/services/workstation_settings.h"

namespace vorn::materials::fixedassets {

namespace {

using grids::GridColumn;
using grids::GridCondition;

GridCondition is(const char* field, int value) {
    return GridCondition::equal(QString::fromLatin1(field), value);
}

// A row the view does not show: its field, hidden, nothing else.
GridColumn hiddenOn(const QString& field) {
    GridColumn c;
    c.field = field;
    c.hidden = true;
    return c;
}
GridColumn hiddenOn(const char* field) {
    return hiddenOn(QString::fromLatin1(field));
}

// kolm_o1 on even rows, summ_o1 on odd rows.
GridColumn filler(int row) {
    return hiddenOn(row % 2 == 0 ? "kolm_o1" : "summ_o1");
}

GridColumn text(const QString& field, const char* caption, int width, const QString& order) {
    GridColumn c;
    c.field = field;
    c.caption = QString::fromUtf8(caption);
    c.width = width;
    c.order = order;
    return c;
}

// The numeric style: a quantity 60 wide and never bold, a value 80 wide and bold by `bold`.
GridColumn numeric(const QString& field, const QString& caption, bool value, const QString& prefix,
                   const GridCondition& bold) {
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = value ? 80 : 60;
    c.order = prefix + field + QStringLiteral(",immat");
    c.format = QStringLiteral("Z");
    c.displayMask = QStringLiteral("9 999 999 999.99");
    c.negativeInRed = true;
    if (value) {
        c.boldWhen = bold;
    }
    return c;
}

QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

bool differs(shell::WorkstationSettings& w, const char* key, const char* byDefault,
             const char* tested) {
    return w.SelectParameterLocSet(QString::fromLatin1(key), 0, 0, QString::fromLatin1(byDefault))
               .trimmed() != QLatin1String(tested);
}

// The first two columns of views 1 and 4: the item code or its inventory number, the name.
void codeAndName(grids::GridDescription& out, bool byInventoryNumber) {
    const QString code = byInventoryNumber ? QStringLiteral("numinv") : QStringLiteral("kodmat");
    GridColumn c =
        text(code, byInventoryNumber ? "Инв. номер" : "Код", 76, QStringLiteral("gr,") + code);
    c.searchable = true;
    out.push_back(c);
    c = text(QStringLiteral("immat"), "Наименование", 120, QStringLiteral("gr,immat"));
    c.searchable = true;
    c.noValueFilter = true;
    out.push_back(c);
}

grids::GridDescription view1(const ColumnPeriod& p, const ColumnSettings& cs) {
    grids::GridDescription out;
    const QString prefix = QStringLiteral("gr,");
    codeAndName(out, cs.view1ByInventoryNumber);
    out.push_back(text(QStringLiteral("edizm"), "Ед.изм", 36, QStringLiteral("gr,edizm,immat")));
    for (int row = 4; row <= 13; ++row) {
        out.push_back(hiddenOn("kodmat"));
    }
    out.push_back(hiddenOn("kolm_o1"));
    out.push_back(hiddenOn("summ_o1"));
    const GridCondition bold = is("gr", 3);
    const QString first = captionDate(p.first);
    const QString last = captionDate(p.last);
    const std::pair<const char*, QString> figures[] = {
        {"kolm_on", s("Кол-во на ") + first}, {"summ_on", s("Сумма на ") + first},
        {"kolm_d", s("Кол-во Дебет")},        {"summ_d", s("Сумма     Дебет")},
        {"kolm_k", s("Кол-во Кредит")},       {"summ_k", s("Сумма     Кредит")},
        {"kolm_ok", s("Кол-во на ") + last},  {"summ_ok", s("Сумма на ") + last}};
    for (const auto& [field, caption] : figures) {
        const QString f = QString::fromLatin1(field);
        out.push_back(numeric(f, caption, f.startsWith(QLatin1String("summ")), prefix, bold));
    }
    for (int row = 24; row <= 39; ++row) {
        out.push_back(filler(row));
    }
    return out;
}

grids::GridDescription view3or6(int view, const ColumnPeriod& p, const ColumnSettings& cs) {
    grids::GridDescription out;
    const bool three = view == 3;
    const QString prefix =
        three ? QStringLiteral("gr,imxr,gr2,immol,gr3,") : QStringLiteral("gr,immol,gr3,");
    const GridCondition totalName = is("gr3", 3);
    auto name = [&](const char* all, const char* shown, const char* caption) {
        GridColumn c;
        c.field = QString::fromLatin1(cs.namesOnEveryRow ? all : shown);
        c.caption = QString::fromUtf8(caption);
        c.width = 100;
        c.searchable = true;
        c.boldWhen = totalName;
        c.valueFilterField = QString::fromLatin1(all);
        c.hostMenu = QStringLiteral("2");
        return c;
    };
    out.push_back(three ? name("imxr", "imxr_str", "Склад") : hiddenOn("kodmat"));
    out.push_back(name("immol", "immol_str", "М О Л"));
    auto item = [&](const char* field, const char* caption) {
        GridColumn c =
            text(QString::fromLatin1(field), caption, 76, prefix + QString::fromLatin1(field));
        c.searchable = true;
        c.hostMenu = QStringLiteral("1");
        return c;
    };
    auto centred = [&](const char* field, const char* caption, int width, const QString& order) {
        GridColumn c = text(QString::fromLatin1(field), caption, width, order);
        c.alignment = grids::CellAlignment::Centre;
        c.format = QStringLiteral("Z");
        return c;
    };
    const GridColumn vidb = cs.vidbColumn
                                ? centred("vidb", "ВБ", 15, prefix + QStringLiteral("vidb"))
                                : hiddenOn("kodmat");
    const GridColumn sch =
        three ? centred("sch", "Счет", 37, QStringLiteral("gr,imxr,gr2,immol,gr3,sch,immat"))
              : hiddenOn("kodmat");
    GridColumn immat =
        text(QStringLiteral("immat"), "Наименование", 120, prefix + QStringLiteral("immat"));
    immat.searchable = true;
    immat.noValueFilter = true;
    immat.hostMenu = QStringLiteral("1");
    if (cs.turnoverLayout) {
        out.push_back(cs.view3ByInventoryNumber ? item("numinv", "Инвентарный №")
                                                : item("kodmat", "Код"));
        out.push_back(vidb);
        out.push_back(sch);
        out.push_back(immat);
        for (int row = 7; row <= 9; ++row) {
            out.push_back(hiddenOn("kodmat"));
        }
    } else {
        out.push_back(item("kodmat", "Код"));
        out.push_back(item("numinv", "Инвентарный №"));
        out.push_back(vidb);
        out.push_back(sch);
        out.push_back(immat);
        auto date = [&](const char* field, const char* caption, const char* asText) {
            GridColumn c =
                text(QString::fromLatin1(field), caption, 50, prefix + QString::fromLatin1(field));
            c.valueFilterField = QString::fromLatin1(asText);
            c.hostMenu = QStringLiteral("1");
            return c;
        };
        out.push_back(date("datvvod", "Дата ввода", "datvvod_str"));
        out.push_back(date("date_out", "Дата выбытия", "date_out_str"));
    }
    const char* koranFields[] = {"koran", "koran2", "koran3"};
    const char* koranCaptions[] = {"Кор.Ан.1", "Кор.Ан.2", "Кор.Ан.3"};
    for (int i = 0; i < 3; ++i) {
        if (!three || !cs.filterOnKoran) {
            out.push_back(hiddenOn("kodmat"));
        } else if (cs.noKoran[std::size_t(i)]) {
            out.push_back(hiddenOn(koranFields[i]));
        } else {
            GridColumn c = text(
                QString::fromLatin1(koranFields[i]), koranCaptions[i], 76,
                QStringLiteral("gr,imxr,gr2,immol,gr3,") + QString::fromLatin1(koranFields[i]));
            c.searchable = true;
            out.push_back(c);
        }
    }
    out.push_back(hiddenOn("kodmat"));

    const GridCondition bold = is("gr", 3) || is("gr3", 3);
    const QString january = captionDate(p.january);
    const QString first = captionDate(p.first);
    const QString last = captionDate(p.last);
    auto figure = [&](const char* field, const QString& caption) {
        const QString f = QString::fromLatin1(field);
        return numeric(f, caption, !f.startsWith(QLatin1String("kolm")), prefix, bold);
    };
    if (cs.turnoverLayout) {
        const QString family =
            cs.view3ResidualValues ? QStringLiteral("summ_") : QStringLiteral("cena_");
        auto value = [&](const char* suffix, const QString& caption) {
            return numeric(family + QString::fromLatin1(suffix), caption, true, prefix, bold);
        };
        out.push_back(cs.januaryColumns && cs.quantities
                          ? figure("kolm_o1", s("Кол-во на ") + january)
                          : hiddenOn("kolm_o1"));
        out.push_back(cs.januaryColumns ? value("o1", s("Сумма на ") + january)
                                        : hiddenOn("summ_o1"));
        auto quantity = [&](const char* field, const QString& caption) {
            return cs.quantities ? figure(field, caption) : hiddenOn(field);
        };
        out.push_back(quantity("kolm_on", s("Кол-во на ") + first));
        out.push_back(value("on", s("Сумма на ") + first));
        out.push_back(quantity("kolm_d", s("Кол-во Дебет")));
        out.push_back(value("d", s("Сумма     Дебет")));
        out.push_back(quantity("kolm_k", s("Кол-во Кредит")));
        out.push_back(value("k", s("Сумма     Кредит")));
        out.push_back(quantity("kolm_ok", s("Кол-во на ") + last));
        out.push_back(value("ok", s("Сумма на ") + last));
        for (int row = 24; row <= 29; ++row) {
            out.push_back(filler(row));
        }
    } else {
        out.push_back(cs.januaryColumns && cs.quantities
                          ? figure("kolm_o1", s("Кол-во на ") + january)
                          : hiddenOn("kolm_o1"));
        out.push_back(cs.januaryColumns ? figure("cena_o1", s("Бал. ст-ть на ") + january)
                                        : hiddenOn("summ_o1"));
        out.push_back(hiddenOn("kolm_o1"));
        out.push_back(cs.januaryColumns ? figure("summ_o1", s("Ост. ст-ть на ") + january)
                                        : hiddenOn("summ_o1"));
        out.push_back(cs.quantities ? figure("kolm_ok", s("Кол-во на ") + last)
                                    : hiddenOn("kolm_ok"));
        out.push_back(figure("cena_ok", s("Бал. ст-ть на ") + last));
        out.push_back(hiddenOn("kolm_ok"));
        out.push_back(figure("am_nach", s("Нач. аморт. на ") + last));
        out.push_back(hiddenOn("kolm_ok"));
        out.push_back(figure("summ_ok", s("Ост. ст-ть на ") + last));
        out.push_back(hiddenOn("kolm_ok"));
        out.push_back(figure("pr_izn", s("% износа на ") + last));
        out.push_back(hiddenOn("kolm_o1"));
        if (three) {
            GridColumn m = figure("am_mes", s("Аморт. за ") + p.lastMonth);
            m.backColour = grids::ColourRule::rgb(250, 236, 234);
            m.backWhen = is("gr3", 1);
            m.hidden = true;
            out.push_back(m);
        } else {
            out.push_back(hiddenOn("summ_o1"));
        }
        out.push_back(hiddenOn("kolm_o1"));
        if (three) {
            GridColumn rest = figure("summ_oo", s("Ост.Ст. с ам. на ") + last);
            rest.hidden = true;
            out.push_back(rest);
        } else {
            out.push_back(hiddenOn("summ_o1"));
        }
    }
    for (int row = 30; row <= 39; ++row) {
        out.push_back(filler(row));
    }
    return out;
}

grids::GridDescription view4(const ColumnSettings& cs) {
    grids::GridDescription out;
    codeAndName(out, cs.view4ByInventoryNumber);
    for (int row = 3; row <= 13; ++row) {
        out.push_back(hiddenOn("kodmat"));
    }
    struct Block {
        const char* suffix;
        const char* quantity;
        const char* value;
        bool dark;
    };
    static const Block blocks[] = {
        {"o1", "Кол-во на 1 Января", "Остаток на 1 Января", false},
        {"1kv_d", "Кол-во за 1 кв. Дебет", "Оборот за 1 кв. Дебет", true},
        {"1kv_k", "Кол-во за 1 кв. Кредит", "Оборот за 1 кв. Кредит", true},
        {"1kv_o", "Кол-во на 1 Апреля", "Остаток на 1 Апреля", true},
        {"2kv_d", "Кол-во за 2 кв. Дебет", "Оборот за 2 кв. Дебет", false},
        {"2kv_k", "Кол-во за 2 кв. Кредит", "Оборот за 2 кв. Кредит", false},
        {"2kv_o", "Кол-во на 1 Июля", "Остаток на 1 Июля", false},
        {"3kv_d", "Кол-во за 3 кв. Дебет", "Оборот за 3 кв. Дебет", true},
        {"3kv_k", "Кол-во за 3 кв. Кредит", "Оборот за 3 кв. Кредит", true},
        {"3kv_o", "Кол-во на 1 Октября", "Остаток на 1 Октября", true},
        {"4kv_d", "Кол-во за 4 кв. Дебет", "Оборот за 4 кв. Дебет", false},
        {"4kv_k", "Кол-во за 4 кв. Кредит", "Оборот за 4 кв. Кредит", false},
        {"4kv_o", "Кол-во на 1 Января", "Остаток на 1 Января", false},
    };
    const GridCondition items =
        GridCondition::compare(QStringLiteral("gr"), GridCondition::Op::NotEqual, 3);
    const QString prefix = QStringLiteral("gr,");
    for (const Block& b : blocks) {
        const QString suffix = QString::fromLatin1(b.suffix);
        const grids::ColourRule colour =
            b.dark ? grids::ColourRule::rgb(224, 230, 224) : grids::ColourRule::rgb(240, 246, 240);
        const QString quantity = QStringLiteral("kolm_") + suffix;
        if (cs.view4Quantities) {
            GridColumn q = numeric(quantity, QString::fromUtf8(b.quantity), false, prefix, {});
            q.backColour = colour;
            q.backWhen = items;
            out.push_back(q);
        } else {
            out.push_back(hiddenOn(quantity));
        }
        GridColumn v = numeric(
            (cs.view4ResidualValues ? QStringLiteral("summ_") : QStringLiteral("bal_")) + suffix,
            QString::fromUtf8(b.value), true, prefix, is("gr", 3));
        v.backColour = colour;
        v.backWhen = items;
        out.push_back(v);
    }
    return out;
}

}  // namespace

ColumnSettings ColumnSettings::read(shell::WorkstationSettings& w) {
    ColumnSettings cs;
    cs.view1ByInventoryNumber = differs(w, "ob_var1_kod", "0", "0");
    cs.view4ByInventoryNumber = differs(w, "ob_var4_kod", "0", "0");
    cs.view4Quantities = differs(w, "ob_var4_kol", "0", "0");
    cs.view4ResidualValues = differs(w, "ob_var4_sum", "0", "0");
    cs.turnoverLayout = !differs(w, "ob_var3_ved", "1", "0");
    cs.view3ByInventoryNumber = differs(w, "ob_var3_kod", "0", "0");
    cs.view3ResidualValues = differs(w, "ob_var3_sum", "0", "0");
    cs.quantities = differs(w, "ob_var3_kol", "0", "0");
    cs.januaryColumns = differs(w, "ob_var3_ost", "0", "0");
    cs.namesOnEveryRow = !differs(w, "ob_var3_allstr", "0", "1");
    cs.vidbColumn = !differs(w, "ob_var3_vidb", "1", "1");
    return cs;
}

QString captionDate(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yy"));
}

ColumnSet set_grid_columns(int view, const ColumnPeriod& period, const ColumnSettings& settings) {
    ColumnSet out;
    switch (view) {
        case 1:
            out.columns = view1(period, settings);
            out.first_lock_column = 4;
            break;
        case 3:
        case 6:
            out.columns = view3or6(view, period, settings);
            out.first_lock_column = 5;
            break;
        case 4:
            out.columns = view4(settings);
            out.first_lock_column = 4;
            break;
        default:
            break;
    }
    return out;
}

void showMonthlyDepreciation(grids::GridDescription& columns) {
    for (int column :
         {statement_column::kMonthlyDepreciation, statement_column::kResidualAfterMonth}) {
        const std::size_t i = std::size_t(column - 2);
        if (i < columns.size() && (columns[i].field == QLatin1String("am_mes") ||
                                   columns[i].field == QLatin1String("summ_oo"))) {
            columns[i].hidden = false;
        }
    }
}

}  // namespace vorn::materials::fixedassets
