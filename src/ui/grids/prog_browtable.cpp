#include "ui/grids/prog_browtable.h"

namespace vorn::grids {

namespace {

struct Table {
    const char* name;
    const char* code;
    const char* nameField;
    const char* flag;
    const char* order;
    const char* caption;
    bool changes;
    const char* mask;
    int codeLength;  // 0: the window's own (30); -1: the target article's length of the year
    bool origin;
    int width1;
    int width2;
};

constexpr int kTargetArticleLength = -1;

// One row per table, as the menu's popup lists them; the year scope is on for every one.
const Table kTables[] = {
    {"tsp2n", "razdel", "im", "fl_itog", "razdel", " Коды Доходов", true,
     "999 9 99 99999 99 9999 999", 0, true, 150, 349},
    {"tsp1n", "razdel", "im", "fl_itog", "razdel",
     " Разделы (Функциональная классификация расходов)", true, "9999", 4, true, 0, 0},
    {"tsp14", "stat", "im", "fl_itog", "stat", " Статьи (Экономическая классификация расходов)",
     true, "", 3, true, 0, 0},
    {"tsp12", "cstat", "im", "fl_itog", "cstat", " Целевые статьи расходов", true, "",
     kTargetArticleLength, true, 0, 0},
    {"tsp13", "vrash", "im", "fl_itog", "vrash", " Виды расходов", true, "999", 3, true, 0, 0},
    {"tsp15", "razdel", "im", "fl_itog", "razdel", " Коды Источников Финансирования", true,
     "999 99 99 99 99 99 9999 999", 0, true, 150, 349},
    {"tsp11", "ved", "im", "", "ved", " Бюджетные ведомства", true, "", 3, true, 0, 0},
    {"tsp17", "dkd", "im", "fl_itog", "dkd", " Классификатор дополнительных кодов", true, "", 50,
     true, 205, 294},
    // The tables of allowed pairs show the paired expense kind as their name.
    {"pril5", "stat", "vrash", "", "stat,vrash", " Соответствие видов расходов и КОСГУ расходов",
     false, "", 3, false, 0, 0},
    {"pril6", "razdel", "vrash", "", "razdel,vrash", " Соответствие разделов и видов расходов",
     false, "", 4, false, 0, 0},
    {"tspgs", "vop", "im", "fl_itog", "vop", " Классификатор КОСГУ", false, "", 3, true, 0, 0},
};

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString yesNo(bool b) {
    return b ? QStringLiteral("yes") : QStringLiteral("no");
}

}  // namespace

const QStringList& browtableTables() {
    static const QStringList names = [] {
        QStringList out;
        for (const Table& t : kTables) {
            out << u(t.name);
        }
        return out;
    }();
    return names;
}

QString tsp17Mask(int year) {
    if (year >= 2024) {
        return QStringLiteral("999 9999 XXXXXXXXXX 999  XXXXXXXXXXXXXXXXXXXX");
    }
    if (year >= 2016) {
        return QStringLiteral("999 9999 XXXXXXXXXX 999  XXXXXXXXXXXX XXXXXX");
    }
    return QStringLiteral("999 9999 9999999 999 999 ##########");
}

std::optional<SprGridParams> prog_browtable_params(const QString& table, int year, int sizeCstat,
                                                   int top, int left) {
    const QString name = table.trimmed().isEmpty() ? QStringLiteral("tsp1n") : table.trimmed();
    for (const Table& t : kTables) {
        if (name.compare(u(t.name), Qt::CaseInsensitive) != 0) {
            continue;
        }
        SprGridParams p;
        p.lField1 = u(t.code);
        p.lField2 = u(t.nameField);
        p.lField3 = u(t.flag);
        p.lTable = u(t.name);
        p.lOrder = u(t.order);
        p.lCaption = u(t.caption);
        p.lNoModify = !t.changes;
        p.lMaskKod = p.lTable == QLatin1String("tsp17") ? tsp17Mask(year) : u(t.mask);
        p.lLenghtKod = t.codeLength == kTargetArticleLength ? sizeCstat : t.codeLength;
        p.lRet_urn = t.origin;
        p.lColumnWidth1 = t.width1;
        p.lColumnWidth2 = t.width2;
        p.lYear = true;
        p.lTop = top;
        p.lLeft = left;
        return p;
    }
    return std::nullopt;
}

QString browtableListing(int year, int sizeCstat) {
    QString out = QStringLiteral("working year %1\n").arg(year);
    for (const QString& table : browtableTables()) {
        const SprGridParams p = *prog_browtable_params(table, year, sizeCstat);
        out += QStringLiteral(
                   "%1: code %2, name %3, flag %4, order %5, caption \"%6\", changes %7, "
                   "mask \"%8\", length %9, origin mark %10, widths %11 %12, year scope %13\n")
                   .arg(table, p.lField1, p.lField2,
                        p.lField3.isEmpty() ? QStringLiteral("none") : p.lField3, p.lOrder,
                        p.lCaption, yesNo(!p.lNoModify), p.lMaskKod,
                        p.lLenghtKod ? QString::number(p.lLenghtKod) : QStringLiteral("default"))
                   .arg(yesNo(p.lRet_urn))
                   .arg(p.lColumnWidth1)
                   .arg(p.lColumnWidth2)
                   .arg(yesNo(p.lYear));
    }
    return out;
}

}  // namespace vorn::grids
