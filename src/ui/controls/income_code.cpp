/*
 * Lays out, takes apart and checks account codes whose shape depends on a variant. incomeVariant
 * supplies the masks and the book, and the split and join functions cut by fixed character
 * positions that must agree with those masks. IncomeCodeCheck reads which variants an account
 * allows, looks a typed code up in the book it is given, and finds the programme to start with.
 * Its account and code queries are tied to the year in vars_.m_year.
 */
#include "ui/controls/income_code.h"

namespace vorn::controls {

// The mask widths are what the functions below count on: "9 99 99999 99" is 13 characters, the
// source body 14, and a whole code has three digits and a blank before the body. For any other
// variant the masks and the table stay empty.
IncomeVariant incomeVariant(const QString& variant, const shell::PublicVars& vars) {
    IncomeVariant v;
    CodeBook& b = v.book;
    b.save_field1 = QStringLiteral("razdel");
    b.save_field2 = QStringLiteral("im");
    b.save_field3 = QStringLiteral("fl_itog");
    b.save_order = QStringLiteral("razdel");
    b.save_nomodify = false;
    b.save_lenghtkod = QStringLiteral("0");
    b.save_ret_urn = true;
    b.save_col_width1 = 150;
    b.save_col_width2 = 349;
    b.save_year = true;
    if (variant == kIncome) {
        v.bodyMask = QStringLiteral("9 99 99999 99");
        v.wholeMask = QStringLiteral("999 9 99 99999 99 9999 999");
        b.save_table = vars.m_gl_tsp2n;
        b.save_caption = QStringLiteral(" Коды Доходов");
    } else if (variant == kSource) {
        v.bodyMask = QStringLiteral("99 99 99 99 99");
        v.wholeMask = QStringLiteral("999 99 99 99 99 99 9999 999");
        b.save_table = vars.m_gl_tsp15;
        b.save_caption = QStringLiteral(" Коды Источников Финансирования");
    }
    b.save_maskkod = v.wholeMask;
    return v;
}

IncomeCodeParts splitIncomeValue(const QString& variant, const QString& value) {
    if (variant == kIncome) {
        return {value.mid(0, 13), value.mid(14, 4), value.mid(19, 3)};
    }
    return {value.mid(0, 14), value.mid(15, 4), value.mid(20, 3)};
}

QString joinIncomeValue(const IncomeCodeParts& parts) {
    return parts.body + QLatin1Char(' ') + parts.programma + QLatin1Char(' ') + parts.xvostik;
}

QString joinIncomeValue(const QString& variant, const IncomeCodeParts& parts) {
    // An income body "1 13" gets nine blanks, so the programme starts at index 14, where
    // splitIncomeValue reads it. Parts that are too long are not cut and would push the rest to
    // the right.
    const int body = variant == kIncome ? 13 : variant == kSource ? 14 : 0;
    if (body == 0 || (parts.body + parts.programma + parts.xvostik).trimmed().isEmpty()) {
        return joinIncomeValue(parts);
    }
    return joinIncomeValue(
        {parts.body.leftJustified(body), parts.programma.leftJustified(4), parts.xvostik});
}

// In an income code the programme fills indexes 18 to 21 and is read from 19, so "0000" yields
// "000". Source positions lie one further on because the body is one character longer.
IncomeCodeParts splitWholeIncomeCode(const QString& variant, const QString& whole) {
    if (variant == kIncome) {
        return {whole.mid(4, 13), whole.mid(19, 3), whole.mid(23, 3)};
    }
    return {whole.mid(4, 14), whole.mid(20, 3), whole.mid(24, 3)};
}

QString nextVariant(const QStringList& allowed, const QString& current) {
    if (allowed.size() <= 1) {
        return current;
    }
    const qsizetype at = allowed.indexOf(current);
    if (at < 0) {
        return {};
    }
    return allowed[(at + 1) % allowed.size()];
}

IncomeCodeCheck::Result IncomeCodeCheck::check(const CodeBook& book, const QString& body,
                                               const QString& xvostik) {
    if (body.trimmed().isEmpty()) {
        return {{QString(), std::nullopt, 1}, std::nullopt};
    }
    // With an empty tail the trim drops the last blank, so the prefix matches codes with any tail
    // and the lowest razdel is taken. A full income body with a three-character tail gives all 26
    // places of the code.
    const QString search =
        (QStringLiteral("000 ") + body + QStringLiteral(" 0000 ") + xvostik).trimmed();
    QString sql =
        QStringLiteral("SELECT razdel, im, fl_itog FROM %1 WHERE substr(razdel, 1, ?) = ?")
            .arg(db::Database::quoteName(book.save_table));
    db::Args args{int(search.size()), search};
    if (!book.save_where.isEmpty()) {
        // The brackets keep an OR inside the condition from bypassing the prefix and year tests.
        // Its values go in between the two because placeholders are filled in order.
        sql += QStringLiteral(" AND (") + book.save_where.sql + QStringLiteral(")");
        args.insert(args.end(), book.save_where.args.begin(), book.save_where.args.end());
    }
    sql += QStringLiteral(" AND fl_year = ? ORDER BY razdel LIMIT 1");
    args.push_back(vars_.m_year);
    auto rows = db_.query(sql, args);
    // A failed query is refused in the same way as an unknown code.
    if (!rows || rows->empty()) {
        return {check_.refused(kWrongCode), std::nullopt};
    }
    const auto row = (*rows)[0];
    const QString razdel = row[0].text();
    const QString tail = razdel.right(3);
    // A summary code is refused too, but its tail is still handed back, unlike that of a code not
    // found.
    if (row[2].logical()) {
        return {check_.refused(kSummaryCode), tail};
    }
    return {check_.found(row[1].text()), tail};
}

std::optional<AccountVariants> IncomeCodeCheck::variantsOf(const QString& account) {
    QString sch = account;
    // For example, "50415" is looked up as "50410".
    if (sch.startsWith(QLatin1String("50")) && sch.size() >= 5) {
        sch[4] = QLatin1Char('0');
    }
    auto rows = db_.query(
        u"SELECT andop_def, andop_r, andop_d, andop_i FROM schetab "
        u"WHERE sch = ? AND fl_year = ? LIMIT 1",
        {sch, vars_.m_year});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const auto row = (*rows)[0];
    AccountVariants v{row[0].text().trimmed(), {}};
    if (row[1].logical()) {
        v.allowed << kExpenditure;
    }
    if (row[2].logical()) {
        v.allowed << kIncome;
    }
    if (row[3].logical()) {
        v.allowed << kSource;
    }
    // The single empty entry makes nextVariant leave the current variant alone.
    if (v.allowed.isEmpty()) {
        v.allowed << QString();
    }
    return v;
}

QString IncomeCodeCheck::defaultProgramme(const QString& variant) {
    if (variant != kIncome && variant != kSource) {
        return {};
    }
    // The programme codes come with the classifier updates; a database without them has
    // only the programme "0000".
    if (!db_.tableExists(QStringLiteral("table_programma"))) {
        return QStringLiteral("0000");
    }
    auto kod = db_.scalar(
        u"SELECT kod FROM table_programma WHERE fl_def <> 0 AND fl_group = ? "
        u"ORDER BY rowid LIMIT 1",
        {variant == kIncome ? 1 : 0});
    // A blank kod counts as no default, just like a missing row or a failed read.
    return kod && !kod->text().trimmed().isEmpty() ? kod->text() : QStringLiteral("0000");
}

}  // namespace vorn::controls
