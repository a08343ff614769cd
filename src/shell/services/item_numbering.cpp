/*
 * Works out the numbers of a new item by finding the largest ones in use and adding one. The code
 * comes first, then the inventory number and the register and card numbers where they are asked
 * for. The first obstacle ends the work with `ok` still false: a refusal text says that the
 * numbers stand in the way, an empty one that a read failed. The code here only reads; storing the
 * item is left to the caller.
 */
#include "shell/services/item_numbering.h"

#include "shell/services/leading_number.h"

#include <algorithm>

namespace vorn::shell {
namespace {

constexpr std::int64_t kLargestRunningNumber = 9'999'999;
constexpr std::int64_t kLargestRegisterNumber = 9'999;
constexpr int kInventoryNumberWidth = 20;  // the width of numinv
constexpr int kEmptyScopeWidth = 10;

// The width is a minimum: 12 at width 4 gives "0012", but 12345 keeps its five digits. Callers
// therefore test their limits themselves.
QString padded(std::int64_t n, int width) {
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// The largest value and the greatest trimmed length of the first column's texts; nothing
// when the query failed or a value has too many digits.
struct Largest {
    // Also false when `tooLong` is set, so callers look at `tooLong` to tell a bad number from a
    // failed query.
    bool ok = true;
    bool tooLong = false;  // a number of more digits than can be counted on
    std::int64_t value = 0;
    int width = 0;
};
// `from` skips the group part of a code: with 5, "101080000012" is read as "0000012", which is 12.
// With no rows the value and the width stay 0, so the numbering starts at 1.
Largest largestOf(db::Database& db, QStringView sql, const db::Args& args, int from = 0) {
    Largest l;
    l.ok = db.forEachRow(sql, args, [&](const db::StreamedRow& r) {
        const std::string_view bytes = r.text(0);
        const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        const auto value = leadingNumber(text.mid(from));
        if (!value) {
            l.tooLong = true;
            return;
        }
        l.value = std::max(l.value, *value);
        // The width is that of the whole trimmed text, whatever `from` skips, and may come from
        // another row than the largest value.
        l.width = std::max(l.width, int(text.trimmed().size()));
    }) && !l.tooLong;
    return l;
}

QString tooManyDigits(const QString& what) {
    return QStringLiteral("Не получается автоматически создать %1: среди имеющихся номеров есть "
                          "слишком длинный !!!")
        .arg(what);
}

}  // namespace

// The outer parentheses let callers add further tests with AND, which would otherwise bind to the
// last OR alone.
QString visibleItemCondition(const QString& alias) {
    return QStringLiteral("(%1.c_org IS NULL OR %1.c_org = 0 OR %1.c_org = ?)").arg(alias);
}

QString codeTakenMessage() {
    return QStringLiteral(
        "Не получается автоматически создать код материала; Сгенерированный код уже "
        "существует !!!");
}

NewItemNumbers numberNewItem(db::Database& db, const NewItemAsk& ask) {
    NewItemNumbers n;
    const QString sch = ask.sch.trimmed();
    const bool inventories = syntheticOf(sch) == u"105";

    // 1. The code: the group without its blank and the next running number of the group.
    const Largest running =
        largestOf(db, u"SELECT kod FROM materspr WHERE trim(sch) = ?", {sch}, 5);
    if (!running.ok) {
        if (running.tooLong) {
            n.refusal = tooManyDigits(QStringLiteral("код материала"));
        }
        return n;
    }
    if (running.value >= kLargestRunningNumber) {
        n.refusal = QStringLiteral("Коды материалов группы \"%1\" исчерпаны: следующий номер "
                                   "больше 9999999 !!!")
                        .arg(sch);
        return n;
    }
    // For "101 08" with 12 as the largest running number this gives "101080000013".
    n.kod = QString(sch).remove(QLatin1Char(' ')) + padded(running.value + 1, 7);
    // The count above saw only the items of this group, while an item under another `sch` may hold
    // the same code, so the test covers the whole table.
    const auto taken = db.scalar(u"SELECT count(*) FROM materspr WHERE kod = ?", {n.kod});
    if (!taken) {
        return n;
    }
    if (taken->integer() > 0) {
        n.refusal = codeTakenMessage();
        return n;
    }

    // 2. The inventory number within its scope.
    if (ask.inventoryNumber) {
        // Numbers are counted within the organisation only when the setting is "0" and the group
        // is outside 105; otherwise all organisations share one sequence.
        const bool ownOnly = ask.invnumNotOrg.trimmed() == u"0" && !inventories;
        const Largest inv =
            ownOnly ? largestOf(db, u"SELECT numinv FROM materspr WHERE trim(sch) = ? AND c_org = ?",
                                {sch, ask.kodOrg})
                    : largestOf(db, u"SELECT numinv FROM materspr WHERE trim(sch) = ?", {sch});
        if (!inv.ok) {
            if (inv.tooLong) {
                n.refusal = tooManyDigits(QStringLiteral("инвентарный номер"));
            }
            return n;
        }
        // "7" and "00012" give "00013". A scope without any number text starts at "0000000001".
        const int width = inv.width > 0 ? inv.width : kEmptyScopeWidth;
        n.numinv = padded(inv.value + 1, width);
        if (n.numinv.size() > kInventoryNumberWidth) {
            n.refusal = QStringLiteral("Инвентарный номер %1 длиннее %2 знаков !!!")
                            .arg(n.numinv)
                            .arg(kInventoryNumberWidth);
            return n;
        }
    }

    // 3 and 4. The register and card numbers among the fixed assets the organisation sees.
    if (ask.registerNumbers && !inventories) {
        const QString visible = visibleItemCondition(QStringLiteral("m"));
        // The visibility condition stands first in the statement, so its organisation must lead
        // the arguments, before the group.
        const Largest bySch = largestOf(
            db,
            QStringLiteral("SELECT d.num_sch FROM materspr_dop2 d JOIN materspr m ON m.c_tab = "
                           "d.c_mat WHERE %1 AND trim(m.sch) = ?")
                .arg(visible),
            {ask.kodOrg, sch});
        const Largest byAll = largestOf(
            db,
            QStringLiteral("SELECT d.num_all FROM materspr_dop2 d JOIN materspr m ON m.c_tab = "
                           "d.c_mat WHERE %1 AND substr(trim(m.sch), 1, 3) <> '105'")
                .arg(visible),
            {ask.kodOrg});
        if (!bySch.ok || !byAll.ok) {
            if (bySch.tooLong || byAll.tooLong) {
                n.refusal = tooManyDigits(QStringLiteral("номер по реестру"));
            }
            return n;
        }
        if (bySch.value >= kLargestRegisterNumber || byAll.value >= kLargestRegisterNumber) {
            n.refusal = QStringLiteral("Номера по реестру исчерпаны: следующий номер больше "
                                       "9999 !!!");
            return n;
        }
        // SQL can take this maximum itself, as no text has to be parsed; coalesce turns an empty
        // set into 0, so the first card is 1.
        const auto card = db.scalar(
            QStringLiteral("SELECT coalesce(max(d.num_card), 0) FROM materspr_dop2 d JOIN "
                           "materspr m ON m.c_tab = d.c_mat WHERE %1 AND "
                           "substr(trim(m.sch), 1, 3) <> '105'")
                .arg(visible),
            {ask.kodOrg});
        if (!card) {
            return n;
        }
        n.registers = true;
        n.num_sch = padded(bySch.value + 1, 4);
        n.num_all = padded(byAll.value + 1, 4);
        n.num_card = card->integer() + 1;
    }
    // Earlier returns may leave `kod`, `numinv` or the register numbers filled in, so a caller
    // must test `ok` before using them.
    n.ok = true;
    return n;
}

}  // namespace vorn::shell
