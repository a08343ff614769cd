/*
 * Chooses the picker for an operation's subsidy code and converts between the code pair and the
 * single text shown in the list. usedPairs builds its rows with pairText, findValue builds the
 * same shape to locate the current pair, and fromChoice splits a chosen row again. The three
 * depend on one layout: the code in kSubsidyCodeWidth characters, the separator, then the income
 * code.
 */
#include "documents/subsidy_codes.h"

#include "shell/services/public_vars.h"

#include <QDate>

#include <algorithm>

namespace vorn::documents {

namespace {

// Seven characters, so after a 50-character code the income code starts at index 57. fromChoice
// looks for the hyphen in it.
const QString kSeparator = QStringLiteral("   -   ");

bool incomeOperation(const QString& account) {
    // Characters eight to ten of the account. A shorter account gives a shorter or empty text,
    // which matches neither code.
    const QString code = account.mid(7, 3);
    return code == u"150" || code == u"151";
}

}  // namespace

SubsidyCodes::Picker SubsidyCodes::pickerFor(const QString& schd, const QString& schk,
                                             bool articleEnabled) {
    if (incomeOperation(schd) || incomeOperation(schk)) {
        return Picker::Classifier;
    }
    return articleEnabled ? Picker::UsedPairs : Picker::None;
}

QString SubsidyCodes::codeMask(int year) {
    // The years are tested in ascending order, so the second mask serves 2016 to 2023 and the last
    // one 2024 onwards.
    if (year <= 2015) {
        return QStringLiteral("999 9999 9999999 999 999 ##########");
    }
    if (year <= 2023) {
        return QStringLiteral("999 9999 XXXXXXXXXX 999  XXXXXXXXXXXX XXXXXX");
    }
    return QStringLiteral("999 9999 XXXXXXXXXX 999  XXXXXXXXXXXXXXXXXXXX");
}

QString SubsidyCodes::pairText(const QString& dkd, const QString& rasdd) {
    // The last argument cuts a longer code to the width, which keeps the separator in a fixed
    // place.
    return dkd.leftJustified(kSubsidyCodeWidth, QLatin1Char(' '), true) + kSeparator + rasdd;
}

QString SubsidyCodes::findValue(const QString& dkd, const QString& rasdd) {
    if (dkd.trimmed().isEmpty()) {
        return {};
    }
    // Trailing blanks of dkd merge into the padding, so it needs no trimming to equal the list's
    // text.
    QString value = dkd.leftJustified(kSubsidyCodeWidth, QLatin1Char(' '), true) + kSeparator;
    if (!rasdd.trimmed().isEmpty()) {
        // Trimmed on the right only, as the list's texts end.
        QString r = rasdd;
        while (r.endsWith(QLatin1Char(' '))) {
            r.chop(1);
        }
        value += r;
    }
    return value;
}

SubsidyCodes::Picked SubsidyCodes::fromChoice(const QString& text, int year) {
    Picked p;
    p.dkd = text.left(kSubsidyCodeWidth).trimmed();
    const QString whole = text.trimmed();
    if (year >= 2021) {
        // A code's own hyphens are ignored: the income code follows the last one.
        if (whole.size() > kSubsidyCodeWidth) {
            p.rasdd = whole.mid(whole.lastIndexOf(QLatin1Char('-')) + 1).trimmed();
        }
    } else {
        const qsizetype at = whole.indexOf(QLatin1Char('-'));
        // Without this test a missing hyphen, index -1, would turn the whole text into the income
        // code.
        if (at >= 0) {
            p.rasdd = whole.mid(at + 1).trimmed();
        }
    }
    return p;
}

std::optional<std::vector<SubsidyChoice>> SubsidyCodes::usedPairs() {
    const int year = vars_.m_year;
    const QString tsp17 = db::Database::quoteName(vars_.m_gl_tsp17);
    // The pair text is built in the program so that padding follows one rule.
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT u.dkd, u.rasdd FROM ("
            " SELECT rtrim(o.dkd) AS dkd, rtrim(o.rasdd) AS rasdd FROM ostatb_dop o"
            "  WHERE o.fl_year = ? AND o.dkd <> '' AND EXISTS (SELECT 1 FROM %1 t"
            "   WHERE t.fl_year = ? AND rtrim(t.dkd) = rtrim(o.dkd))"
            " UNION"
            " SELECT rtrim(x.dkd), rtrim(p.kodandopk) FROM operab p"
            "  JOIN documents d ON d.counter = p.counter"
            "  JOIN operab_dop x ON x.id = p.id"
            "  WHERE d.datdok >= ? AND d.datdok <= ? AND p.andopk = 'Д' AND x.dkd <> ''"
            "   AND EXISTS (SELECT 1 FROM %1 t WHERE t.fl_year = ? AND rtrim(t.dkd) = rtrim(x.dkd))"
            ") u")
            .arg(tsp17);
    // Values in the order of the question marks: the balances' year, the classifier's year, the
    // first and last day of the year, the classifier's year again.
    auto pairs = db_.query(sql, {year, year, QDate(year, 1, 1), QDate(year, 12, 31), year});
    if (!pairs) {
        return std::nullopt;
    }
    auto nameOf = [&](const QString& dkd) -> std::optional<QString> {
        auto im = db_.scalar(QStringLiteral("SELECT im FROM %1 WHERE fl_year = ? AND "
                                            "rtrim(dkd) = ? ORDER BY dkd LIMIT 1")
                                 .arg(tsp17),
                             {year, dkd});
        // A value comes back on both paths, which the dereference in the loop below relies on.
        return im ? im->text() : QString();
    };
    std::vector<SubsidyChoice> out;
    for (const auto& row : *pairs) {
        out.push_back({pairText(row[0].text(), row[1].text()), *nameOf(row[0].text())});
    }
    if (!out.empty()) {
        // Sorted here because the pair text doesn't exist in the statement.
        std::sort(out.begin(), out.end(),
                  [](const SubsidyChoice& a, const SubsidyChoice& b) { return a.kod < b.kod; });
        return out;
    }
    auto codes = db_.query(
        QStringLiteral("SELECT dkd, im FROM %1 WHERE fl_year = ? ORDER BY dkd").arg(tsp17), {year});
    if (!codes) {
        return std::nullopt;
    }
    for (const auto& row : *codes) {
        out.push_back({row[0].text().trimmed(), row[1].text()});
    }
    return out;
}

}  // namespace vorn::documents
