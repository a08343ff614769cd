/*
 * Turns the type and the text of a budget code into the forms the entries need, and back again. A
 * code set from outside passes through joinKbkArguments and normaliseKbk before cutExpenditure,
 * cutIncome and cutSource split it by position, so these count on the fixed length normaliseKbk
 * gives. Those functions keep no state; BudgetCodeParts queries the classification and subdivision
 * tables, reading the year and organisation from the shared variables at each call, so a change of
 * year applies to the next check.
 */
#include "ui/controls/budget_code.h"

#include <cmath>

namespace vorn::controls {

using shell::XValue;

KbkTypeChoice kbkTypeChoice(const XValue& type) {
    if (type.isText()) {
        const QString code = type.text().trimmed().left(2);
        // Position 1 is the empty entry, so the search starts at 2: " 20 " is trimmed to "20" and
        // gives position 3. The size test keeps "" or "3" from matching as a prefix.
        for (int position = 2; position <= kKbkTypeEntries.size(); ++position) {
            if (kKbkTypeEntries[position - 1].startsWith(code) && code.size() == 2) {
                return {position, true};
            }
        }
        // Unknown text moves the list to the empty entry, while an unusable number or another kind
        // of value, further down, leaves it where it is.
        return {kNoKbkType, false};
    }
    if (type.isNumber()) {
        const double n = type.number();
        // Numbers count the types without the empty entry: 3 gives position 4, the "31" entry.
        // Fractions such as 2.5 are refused.
        if (n == std::floor(n) && n >= 1 && n <= 4) {
            return {int(n) + 1, true};
        }
    }
    return {std::nullopt, false};
}

XValue kbkTypeOf(int position, const XValue& kind) {
    // A kind that is blank or not text counts as "C", and case does not matter: "n" at position 3
    // gives 3.
    const QString k = kind.isText() && !kind.text().trimmed().isEmpty()
                          ? kind.text().trimmed().toUpper()
                          : QStringLiteral("C");
    if (k == QLatin1String("C")) {
        return position > kNoKbkType ? kKbkTypeEntries[position - 1].left(2) : QStringLiteral("  ");
    }
    if (k == QLatin1String("N")) {
        return position;
    }
    return false;
}

std::optional<QString> joinKbkArguments(const std::vector<XValue>& args, int s) {
    auto textOr = [](const XValue& v, const QString& otherwise) {
        return v.isText() ? v.text() : otherwise;
    };
    QString joined;
    switch (args.size()) {
        case 1:
            if (!args[0].isText()) {
                return std::nullopt;
            }
            joined = args[0].text();
            break;
        case 2:
            joined = textOr(args[0], QStringLiteral("000")) +
                     textOr(args[1], QStringLiteral("0000 000 00 00 000 000"));
            break;
        case 5:
            joined =
                textOr(args[0], QStringLiteral("000")) + textOr(args[1], QStringLiteral("0000")) +
                textOr(args[2], QString(s, QLatin1Char('0'))) +
                textOr(args[3], QStringLiteral("000")) + textOr(args[4], QStringLiteral("000"));
            break;
        default:
            return std::nullopt;
    }
    if (joined.isEmpty()) {
        return std::nullopt;
    }
    return joined;
}

QString normaliseKbk(const QString& joined, int s) {
    QString code = joined;
    code.remove(QLatin1Char(' '));
    // 13 is the sum of the fixed widths 3, 4, 3 and 3. With s = 10 the result has 23 characters: a
    // code of 20 gets three zeros at its end, a longer one loses its tail.
    return code.leftJustified(13 + s, QLatin1Char('0'), true);
}

KbkParts cutExpenditure(const QString& code, int s) {
    // With s = 10 the parts start at offsets 0, 3, 7, 17 and 20.
    return {code.mid(0, 3), code.mid(3, 4), code.mid(7, s), code.mid(7 + s, 3),
            code.mid(10 + s, 3)};
}

namespace {

// Pieces of the code by their first position (counted from 1) and length, with a blank
// between them.
QString pieces(const QString& code, std::initializer_list<std::pair<int, int>> parts) {
    QStringList out;
    for (auto [from, length] : parts) {
        out << code.mid(from - 1, length);
    }
    return out.join(QLatin1Char(' '));
}

}  // namespace

KbkIncome cutIncome(const QString& code) {
    // The groups cover positions 4 to 20, whatever s is: "18210102010011000110" gives "182" and "1
    // 01 02010 01 1000 110".
    return {code.left(3), pieces(code, {{4, 1}, {5, 2}, {7, 5}, {12, 2}, {14, 4}, {18, 3}})};
}

KbkIncome cutSource(const QString& code) {
    return {code.left(3),
            pieces(code, {{4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}, {14, 4}, {18, 3}})};
}

QString joinExpenditure(const KbkParts& parts, const QString& glava, int s) {
    // A part of blanks counts as empty. The nested call for the administrator falls back first to
    // glava, then to zeros.
    auto orElse = [](const QString& part, const QString& otherwise) {
        return part.trimmed().isEmpty() ? otherwise : part;
    };
    QString code = orElse(parts.ppp, orElse(glava, QStringLiteral("000"))) +
                   orElse(parts.razdel, QStringLiteral("0000")) +
                   orElse(parts.cstat, QString(s, QLatin1Char('0'))) +
                   orElse(parts.vidr, QStringLiteral("000")) +
                   orElse(parts.stat, QStringLiteral("000"));
    return code.remove(QLatin1Char(' '));
}

std::vector<int> kbkPartWidths(int s) {
    return {3, 4, s, 3, 3};
}

GuardedPart guardPart(const QString& text, int width) {
    QString kept = text;
    // Outer blanks are dropped only when the text is too long, so blanks typed in a shorter text
    // stay: at width 4 "01023" becomes "0102", and "01 " is kept but counted as two characters.
    if (kept.trimmed().size() > width) {
        kept = kept.trimmed().left(width);
    }
    const int length = int(kept.trimmed().size());
    return {kept, length == 0 || length != width ? kPartIncomplete : kPartComplete};
}

KbkPartBook kbkPartBook(KbkPart part) {
    const QString choose = QStringLiteral("; Выбор: ПрКнМыш, Enter");
    switch (part) {
        case KbkPart::Section:
            return {"tsp1n", "razdel", "Раздел", " Выберите раздел." + choose,
                    "Раздел введен неверно."};
        case KbkPart::TargetArticle:
            return {"tsp12", "cstat", "Ц.Статья", " Выберите статью." + choose,
                    "Цел.Статья введена неверно."};
        case KbkPart::ExpenseKind:
            return {"tsp13", "vrash", "Вид Расхода", " Выберите Вид Расхода." + choose,
                    "Вид Расхода введен неверно."};
        case KbkPart::EconomicArticle:
            return {"tsp14", "stat", "Статья", " Выберите статью." + choose,
                    "Статья введена неверно."};
    }
    return {};
}

BudgetCodeParts::Found BudgetCodeParts::check(KbkPart part, const QString& text) {
    const KbkPartBook book = kbkPartBook(part);
    const QString field = db::Database::quoteName(book.field);
    // Only the section is compared by a prefix, so "0102" also finds a longer stored code that
    // starts with it.
    const QString compared =
        part == KbkPart::Section ? QStringLiteral("substr(%1, 1, 4)").arg(field) : field;
    // Names cannot be bound as parameters, so they are quoted into the text, while the code and
    // year are bound. One matching row decides, and its fl_itog tells a summary position from a
    // usable one.
    auto summary =
        db_.scalar(QStringLiteral("SELECT fl_itog FROM %1 WHERE %2 = ? AND fl_year = ? LIMIT 1")
                       .arg(db::Database::quoteName(book.table), compared),
                   {text.trimmed(), vars_.m_year});
    if (!summary) {
        return Found::Missing;
    }
    return summary->logical() ? Found::Summary : Found::Valid;
}

QString BudgetCodeParts::message(KbkPart part, Found found) {
    switch (found) {
        case Found::Valid:
            return {};
        case Found::Summary:
            return kKbkSummary + QLatin1Char('\r') + kKbkChoose;
        case Found::Missing:
            return kbkPartBook(part).missing + QLatin1Char('\r') + kKbkChoose;
    }
    return {};
}

CodeBook BudgetCodeParts::listBook(KbkPart part, bool allRows) {
    const KbkPartBook p = kbkPartBook(part);
    CodeBook b;
    b.save_table = p.table;
    b.save_field1 = p.field;
    b.save_field2 = QStringLiteral("im");
    b.save_caption = p.title;
    b.save_nomodify = true;
    b.save_year = true;
    // The filter is added only where the table has the column, as a query naming a missing one
    // would fail.
    if (!allRows &&
        db_.columnsOf(p.table).contains(QStringLiteral("fl_user"), Qt::CaseInsensitive)) {
        b.save_where = {QStringLiteral("fl_user <> 0"), {}};
    }
    return b;
}

std::optional<BudgetCodeParts::SubdivisionFill> BudgetCodeParts::subdivisionFill(
    const QString& code) {
    if (code.trimmed().isEmpty()) {
        return std::nullopt;
    }
    auto rows = db_.query(
        u"SELECT cPPP, cstat, vrash FROM sprpodrb WHERE c_org = ? AND fl_year = ? AND kod = ? "
        u"LIMIT 1",
        {vars_.m_kodorg, vars_.m_year, code.trimmed()});
    // A failed query and an unknown code give the same answer: nothing to fill.
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const auto row = (*rows)[0];
    return SubdivisionFill{row[0].text().trimmed(), row[1].text().trimmed(),
                           row[2].text().trimmed()};
}

}  // namespace vorn::controls
