/*
 * Builds the fixed-width text for one side of a posting and reduces it by level. The two builders
 * pad and cut each piece to its width, and the collapse functions then work by character position,
 * so a width changed in a builder must be carried into its collapse. The remaining functions are
 * independent helpers for trimming, ranking, netting and list lookup.
 */
#include "ledger/journal_code.h"

#include <algorithm>

namespace vorn::ledger {

namespace {

QString fit(const QString& text, int width) {
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

}  // namespace

QString rtrim(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace()) {
        --n;
    }
    return text.left(n);
}

bool mayEndInBlank(std::string_view utf8) {
    if (utf8.empty()) {
        return false;
    }
    const auto last = unsigned(static_cast<unsigned char>(utf8.back()));
    return last <= 0x20 || last >= 0x80;
}

std::vector<std::uint32_t> keyRanks(const std::vector<std::string>& keys) {
    std::vector<std::uint32_t> byKey(keys.size());
    for (std::uint32_t i = 0; i < byKey.size(); ++i) {
        byKey[i] = i;
    }
    std::sort(byKey.begin(), byKey.end(),
              [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    std::vector<std::uint32_t> rank(keys.size(), 0);
    for (std::size_t i = 1; i < byKey.size(); ++i) {
        // A repeated key copies the rank before it and a new key takes its own index, so ranks
        // skip after ties: "a", "b", "b", "c" give 0, 1, 1, 3.
        rank[byKey[i]] =
            keys[byKey[i]] == keys[byKey[i - 1]] ? rank[byKey[i - 1]] : std::uint32_t(i);
    }
    return rank;
}

QString codeText(const CodeFields& f, int cstatSize) {
    QString budget;
    if (f.kodandop.trimmed().isEmpty()) {
        budget = fit(f.statadm, 3) + QLatin1Char('.') + fit(f.razdel, 4) + fit(f.cstat, cstatSize) +
                 fit(f.vrash, 3);
    } else {
        QString packed = f.kodandop;
        packed.remove(QLatin1Char(' '));
        // The first three characters already stand before the dot. The next 17 fill the same width
        // as 4 + 10 + 3 in the other branch, so the budget kind starts at position 23 either way.
        budget = fit(f.kodandop, 3) + QLatin1Char('.') + fit(packed.mid(3, 17), 17);
    }
    const QString sch = fit(f.sch, 10);
    return budget + QStringLiteral("  ") + fit(f.vidb, 1) + QLatin1Char('.') + sch.mid(0, 3) +
           sch.mid(4, 2) + QLatin1Char('.') + sch.mid(7, 3) + QStringLiteral("  ") + fit(f.stat, 3);
}

QString codeTextUpTo2015(const CodeFields& f, int cstatSize) {
    QString budget;
    if (f.kodandop.trimmed().isEmpty()) {
        budget = fit(f.statadm, 3) + QLatin1Char('.') + fit(f.razdel, 4) + fit(f.cstat, cstatSize) +
                 fit(f.vrash, 3);
    } else {
        QString packed = f.kodandop.mid(4, 19);
        packed.remove(QLatin1Char(' '));
        budget = fit(f.kodandop, 3) + QLatin1Char('.') + fit(packed, 7 + cstatSize);
    }
    const QString sch = fit(f.sch, 10);
    return budget + QStringLiteral("   ") + fit(f.vidb, 1) + QLatin1Char('.') + sch.mid(0, 3) +
           sch.mid(4, 2) + QLatin1Char('.') + sch.mid(7, 3) + QStringLiteral("   ") +
           fit(f.stat, 3);
}

QString collapseAccount(const QString& sch, Collapse level) {
    if (level == Collapse::Full) {
        return sch;
    }
    return fit(sch, 7) + QStringLiteral("000");
}

QString collapseCodeText(const QString& text, Collapse level) {
    const QString t = fit(text, 39);
    switch (level) {
        case Collapse::Full:
            return text;
        case Collapse::Grbs:
            return t.mid(4, 26) + QStringLiteral(".000");
        case Collapse::FkFo:
            // Keeps positions 0 to 17, drops the expense kind at 18 to 20 and resumes at the
            // budget kind in 23.
            return t.mid(0, 18) + QStringLiteral("  ") + t.mid(23, 7) + QStringLiteral(".000");
    }
    return text;
}

QString collapseCodeTextUpTo2015(const QString& text, Collapse level) {
    if (level == Collapse::Full) {
        return text;
    }
    // With every piece filled, these 34 characters trim to 32, ending in the operation code; 29
    // are kept and 000 takes its place.
    const QString head = rtrim(text.left(34));
    const QString collapsed =
        head.left(std::max<qsizetype>(0, head.size() - 3)) + QStringLiteral("000");
    return level == Collapse::Grbs ? collapsed + text.mid(head.size()) : collapsed;
}

Netted net(Money signedSum) {
    Netted n;
    if (signedSum > Money()) {
        n.debit = signedSum;
    } else if (signedSum < Money()) {
        n.credit = -signedSum;
    }
    return n;
}

bool inListzur(const QString& listzur, const QString& zur) {
    // Separators on both sides make only whole entries match: ", 2/1, 6," holds ", 6," but not ",
    // 1,".
    const QString list = QStringLiteral(", ") + listzur.trimmed() + QLatin1Char(',');
    return list.contains(QStringLiteral(", ") + zur.trimmed() + QLatin1Char(','));
}

}  // namespace vorn::ledger
