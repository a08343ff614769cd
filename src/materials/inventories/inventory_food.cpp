#include "materials/inventories/inventory_food.h"

#include "platform/db/cross_table.h"
#include "platform/xlsx/workbook.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::materials::inventories {

namespace {

QString rtrim(QString s) {
    while (!s.isEmpty() && s.back().isSpace()) {
        s.chop(1);
    }
    return s;
}

QString two(Money m) {
    return m.toString();
}
QString two(Quantity q) {
    return q.to<2>().toString();
}
// A day's cell: the figure, or 15 blanks for none.
QString dayCell(const QString& text, bool zero) {
    return zero ? QString(15, u' ') : text;
}

}  // namespace

QString foodReceiptsPeriod(const QDate& from, const QDate& to, int year, const QString& monthName,
                           const QString& dmyFrom, const QString& dmyTo) {
    const QDate first(to.year(), to.month(), 1);
    if (to.year() == year && from == first && to == first.addMonths(1).addDays(-1)) {
        return QStringLiteral("  за  ") + monthName;
    }
    return QStringLiteral("с ") + dmyFrom + QStringLiteral(" по ") + dmyTo;
}

bool fillFoodReceipts(xlsx::Workbook& wb, const std::vector<FoodReceipt>& lines) {
    xlsx::Sheet s = wb.sheet(1);
    auto at = [&](const char* name) { return wb.namedRange(QString::fromLatin1(name), 1); };
    if (!at("col_imorg") || !at("col_kodmat") || !at("col_date")) {
        return false;
    }
    // The suppliers by name with their totals; a name's first row takes its documents' sums.
    using Supplier = std::tuple<QString, QString, QString>;  // name, kind, item
    std::map<Supplier, Money> suppliers;
    using Item = std::tuple<QString, QString, QString>;  // name, code, unit
    std::map<Item, std::pair<Quantity, Money>> items;
    using Document = std::pair<QDate, QString>;
    std::map<Document, std::map<QString, Money>> bySupplier;                   // per name
    std::map<Document, std::map<QString, std::pair<Quantity, Money>>> byItem;  // per code
    for (const FoodReceipt& l : lines) {
        const QString name = l.supplier.trimmed();
        suppliers[{name, l.kspak.trimmed(), l.kodak.trimmed()}] += l.sum;
        auto& it = items[{l.immat.trimmed(), rtrim(l.kodmat), rtrim(l.edizm)}];
        it.first += l.kol;
        it.second += l.sum;
        const Document doc{l.date, l.number.trimmed()};
        bySupplier[doc][name] += l.sum;
        auto& di = byItem[doc][rtrim(l.kodmat)];
        di.first += l.kol;
        di.second += l.sum;
    }

    const auto imorg = at("col_imorg")->second.first;
    int r = imorg.row;
    std::map<QString, int> supplierRow;
    int i = 0;
    bool cleanUp = false;
    for (const auto& [key, total] : suppliers) {
        ++i;
        s.setText(r, imorg.col, std::get<0>(key));
        s.setNumber(r, imorg.col + 2, total.toStored());
        supplierRow.try_emplace(std::get<0>(key), r);
        ++r;
        if (i >= 5) {
            s.insertCopies(r, r, 1);  // a formatted empty row stays below
        }
        cleanUp = cleanUp || i >= 3;
    }
    if (cleanUp) {
        s.deleteRows(r + 1, 1);
    }

    const auto kodmat = at("col_kodmat")->second.first;
    r = kodmat.row;
    std::map<QString, int> itemRow;
    i = 0;
    for (const auto& [key, total] : items) {
        ++i;
        const auto& [name, code, unit] = key;
        s.setText(r, kodmat.col, code);
        s.setText(r, kodmat.col + 1, name);
        s.setText(r, kodmat.col + 2, unit);
        s.setNumber(r, kodmat.col + 3, total.first.toStored());
        s.setNumber(r, kodmat.col + 4, total.second.toStored());
        itemRow.try_emplace(code, r);
        ++r;
        if (i >= 2) {
            s.insertCopies(r, r, 1);
        }
    }
    s.deleteRows(r + 1, 1);

    const auto date = at("col_date")->second.first;
    int c = date.col;
    i = 0;
    bool first = false;
    bool second = false;
    for (const auto& [doc, names] : bySupplier) {
        ++i;
        s.setText(date.row, c, doc.first.toString(QStringLiteral("dd.MM.yyyy")));
        s.setText(date.row + 1, c, QStringLiteral("№ ") + doc.second);
        for (const auto& [name, sum] : names) {
            if (const auto row = supplierRow.find(name); row != supplierRow.end()) {
                s.setNumber(row->second, c, sum.toStored());
            }
        }
        for (const auto& [code, amounts] : byItem[doc]) {
            if (const auto row = itemRow.find(code); row != itemRow.end()) {
                s.setNumber(row->second, c, amounts.first.toStored());
                s.setNumber(row->second, c + 1, amounts.second.toStored());
            }
        }
        c += 2;
        if (i >= 2) {
            s.insertColumnCopies(c, c, 2);
            first = true;
        }
        second = second || i >= 3;
    }
    for (const bool due : {first, second}) {
        if (due) {
            s.deleteColumn(c);
            s.deleteColumn(c);
        }
    }
    // A long supplier's or product's name wraps in its cell: its row grows to the lines,
    // not over the row below.
    if (!suppliers.empty()) {
        s.growRowHeights(imorg.row, imorg.row + int(suppliers.size()) - 1);
    }
    if (!items.empty()) {
        s.growRowHeights(kodmat.row, kodmat.row + int(items.size()) - 1);
    }
    return true;
}

QString foodDayKey(const QDate& date) {
    return QStringLiteral("n%1").arg(date.day() + 500);
}

Quantity foodPersons(const QString& freeparam1) {
    return Quantity::parse(freeparam1.trimmed()).value_or(Quantity());
}

FoodSheet foodConsumptionSheet(const std::vector<FoodConsumed>& consumed,
                               const std::vector<FoodFed>& fed, const std::vector<FoodItem>& items,
                               bool allItems) {
    FoodSheet sheet;
    // Per item and day the quantity and sum; under the twelve zeros the persons and amount.
    using Key = std::pair<QString, QString>;  // code, day key
    std::map<Key, std::pair<Quantity, Money>> sums;
    std::map<QString, std::pair<Quantity, Money>> totals;
    for (const FoodConsumed& c : consumed) {
        const QString day = QStringLiteral("n%1").arg(c.day + 500);
        auto& d = sums[{c.kodmat.trimmed(), day}];
        d.first += c.kol;
        d.second += c.sum;
        auto& t = totals[c.kodmat.trimmed()];
        t.first += c.kol;
        t.second += c.sum;
    }
    const QString personsCode = QString::fromLatin1(kPersonsCode);
    for (const FoodFed& f : fed) {
        auto& p = sums[{personsCode, QStringLiteral("n%1").arg(f.day + 500)}];
        p.first += foodPersons(f.freeparam1);
        p.second += f.sumop;
        sheet.persons += foodPersons(f.freeparam1);
        sheet.amount += f.sumop;
    }
    auto costOf = [](Money amount, Quantity fedCount) {
        return fedCount.isZero() ? amount : *divide<2>(amount, fedCount);
    };
    // Table A: the quantities (the persons fed under the twelve zeros) by code and day; table
    // B: the cost of one person-day by day. Without anything, one placeholder day.
    db::Rows a;
    db::Rows b;
    for (const auto& [key, v] : sums) {
        a.data.push_back({key.first, key.second, v.first});
        if (key.first == personsCode) {
            b.data.push_back({key.first, key.second, costOf(v.second, v.first)});
        }
    }
    if (a.data.empty()) {
        a.data.push_back({QStringLiteral("0"), QStringLiteral("n501"), Quantity()});
    }
    const db::CrossTable tableA = db::crossTab(a);
    const db::CrossTable tableB = db::crossTab(b);
    auto rowOf = [](const db::CrossTable& t, const QString& code) -> const std::vector<db::Value>* {
        for (std::size_t i = 0; i < t.rowKeys.size(); ++i) {
            if (t.rowKeys[i].text() == code) {
                return &t.cells[i];
            }
        }
        return nullptr;
    };
    // A day's cell of a row: what the table holds for that day's column, nothing otherwise.
    auto cellOf = [](const db::CrossTable& t, const std::vector<db::Value>* row,
                     const db::Value& day) -> db::Value {
        if (!row) {
            return {};
        }
        for (std::size_t j = 0; j < t.columnKeys.size(); ++j) {
            if (t.columnKeys[j].text() == day.text()) {
                return (*row)[j];
            }
        }
        return {};
    };
    for (const db::Value& day : tableA.columnKeys) {
        sheet.days.push_back(day.text().mid(1).toInt() - 500);
    }

    auto line = [&](QStringList head, int formatline) {
        FoodLine l;
        l.cells = std::move(head);
        l.formatline = formatline;
        return l;
    };
    const QStringList blankDays(int(sheet.days.size()), QString());
    QStringList numbers;
    QStringList fedCells;
    QStringList costCells;
    const auto* fedRow = rowOf(tableA, personsCode);
    const auto* costRow = rowOf(tableB, personsCode);
    for (const db::Value& day : tableA.columnKeys) {
        numbers << QString::number(day.text().mid(1).toInt() - 500);
        const Quantity n = cellOf(tableA, fedRow, day).quantity();
        fedCells << dayCell(n.to<0>().toString(), n.isZero());
        const Money cost = cellOf(tableB, costRow, day).money();
        costCells << dayCell(two(cost), cost.isZero());
    }
    sheet.lines.push_back(
        line(QStringList{QStringLiteral("Продукты питания"), QString(), QStringLiteral("Едини- ца"),
                         QStringLiteral("Числа месяца"), QString(), QString(), QString()} +
                 numbers,
             1));
    sheet.lines.push_back(
        line(QStringList{QStringLiteral("Наименование"), QStringLiteral("код"),
                         QStringLiteral("измере-"), QStringLiteral("Число довольствующихся"),
                         QString(), QString(), QString()} +
                 fedCells,
             2));
    sheet.lines.push_back(
        line(QStringList{QString(), QString(), QStringLiteral("ния"),
                         QStringLiteral("израс- ходо- вано"), QStringLiteral("цена за еди- ницу"),
                         QStringLiteral("сумма руб."),
                         QStringLiteral("Количество израсходованных продуктов питания")} +
                 blankDays,
             3));
    std::vector<FoodItem> shown;
    for (const FoodItem& it : items) {
        if (allItems || totals.count(it.kod.trimmed())) {
            shown.push_back(it);
        }
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const FoodItem& x, const FoodItem& y) { return x.immat < y.immat; });
    for (const FoodItem& it : shown) {
        const auto total = totals.find(it.kod.trimmed());
        const Quantity kol = total == totals.end() ? Quantity() : total->second.first;
        const Money sum = total == totals.end() ? Money() : total->second.second;
        const auto* row = rowOf(tableA, it.kod.trimmed());
        QStringList cells;
        for (const db::Value& day : tableA.columnKeys) {
            const Quantity q = cellOf(tableA, row, day).quantity();
            cells << dayCell(two(q), q.to<2>().isZero());
        }
        const Money price = kol.isZero() ? sum : *divide<2>(sum, kol);
        sheet.lines.push_back(line(QStringList{it.immat, QString(), it.edizm.trimmed(), two(kol),
                                               two(price), two(sum), QStringLiteral(" ")} +
                                       cells,
                                   4));
    }
    sheet.lines.push_back(
        line(QStringList{QString(), QString(), QString(), QStringLiteral("Детодень (руб.):"),
                         QString(), two(costOf(sheet.amount, sheet.persons)), QString()} +
                 costCells,
             5));
    sheet.lines.push_back(
        line(QStringList{QString(), QString(), QString(), QStringLiteral("Всего:"), QString(),
                         two(sheet.amount), QString()} +
                 blankDays,
             6));
    return sheet;
}

}  // namespace vorn::materials::inventories
