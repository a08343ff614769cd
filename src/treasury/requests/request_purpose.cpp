/*
 * Composes a request's purpose of payment from the first budget line, the sums and the stored
 * templates. composePurpose picks a mask by the line's code type, lays the code out by it and
 * fills the code template; then, if VAT is wanted, it fills one of the two VAT templates, and
 * joinPurpose puts the parts in order. Each template goes through sections first and replaced
 * second. That order matters: with the tags already filled, sections would find none in its
 * brackets and drop every section. The PurposeSettings functions keep the masks usable as the
 * years change.
 */
#include "treasury/requests/request_purpose.h"

#include "ui/panels/ad_main_functions.h"

#include <utility>
#include <vector>

namespace vorn::treasury {

namespace {

using Tags = std::vector<std::pair<QString, QString>>;

// The [sections] of a template: a section counts when one of its tags has a value, and is
// then put in with its values and without its brackets; otherwise it goes. A "[" without a
// "]" after it ends the handling and stays.
QString sections(QString text, const Tags& tags) {
    // Each pass takes out at least the first "[" of the template text; values that bring
    // brackets of their own cannot keep it going past the text's length.
    for (qsizetype guard = text.size() + 1; guard > 0; --guard) {
        const qsizetype open = text.indexOf(QLatin1Char('['));
        if (open < 0) {
            break;
        }
        const qsizetype close = text.indexOf(QLatin1Char(']'), open);
        if (close < 0) {
            break;
        }
        // The piece keeps its brackets so that the replace below removes them too; a section
        // written twice in the same words is handled in one pass.
        const QString piece = text.mid(open, close - open + 1);
        QString inside = piece.mid(1, piece.size() - 2);
        bool counts = false;
        // A section without tags never counts and is dropped. With an empty target code, the
        // section holding "-" and that tag goes together with its dash.
        for (const auto& [tag, value] : tags) {
            if (inside.contains(tag)) {
                counts = counts || !value.isEmpty();
                inside.replace(tag, value);
            }
        }
        text.replace(piece, counts ? inside : QString());
    }
    return text;
}

// Fills the tags left outside the sections; here an empty value simply removes the tag and leaves
// the text around it.
QString replaced(QString text, const Tags& tags) {
    for (const auto& [tag, value] : tags) {
        text.replace(tag, value);
    }
    return text;
}

}  // namespace

// Only a mask equal to the old default is exchanged; one the user has changed is kept for every
// year.
QString PurposeSettings::openingMask10(const QString& stored, int year) {
    return year >= 2016 && stored == kMask10 ? kMask10From2016 : stored;
}

// Counts only the zeros, not the separators: "000-0000" has 7, so 13 more are appended. A mask
// with 20 or more is only trimmed.
QString PurposeSettings::completeMask(const QString& mask) {
    QString m = mask.trimmed();
    const qsizetype zeros = m.count(QLatin1Char('0'));
    if (zeros < 20) {
        m += QString(20 - zeros, QLatin1Char('0'));
    }
    return m;
}

QString PurposeSettings::resetMask10(int year) {
    return year >= 2016 ? QString(20, QLatin1Char('0')) : kMask10;
}

// "1234567" under "000-0000" gives "123-4567". A short code leaves the remaining zeros out but
// keeps the separators, so "12" gives "12-"; characters of a code longer than the mask's zeros are
// dropped.
QString layOutByMask(const QString& code, const QString& mask) {
    QString out;
    qsizetype next = 0;
    for (const QChar c : mask) {
        if (c == QLatin1Char('0')) {
            if (next < code.size()) {
                out += code[next++];
            }
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<PurposeParts> composePurpose(const PurposeInputs& in, const PurposeSettings& s,
                                           panels::ad_main_functions& numbers) {
    PurposeParts parts;
    // The VAT part is composed inside this branch as well, so with the code part switched off the
    // purpose is just the register prefix and the user's own words.
    if (in.ZR_Purpose_KBK) {
        if (!in.firstLine) {
            return std::nullopt;
        }
        const QString code = in.firstLine->code.trimmed();
        const QString type = in.firstLine->type.trimmed();
        QString mask;
        QString kosgu;
        if (type == u"10") {
            mask = s.AP_Mask_10;
            // Only type 10 gives this tag a value, the last three characters of the code; for the
            // other types a section built on it alone disappears.
            kosgu = code.right(3);
        } else if (type == u"20") {
            mask = s.AP_Mask_20;
        } else if (type == u"31" || type == u"32") {
            mask = s.AP_Mask_30;
        } else {
            return std::nullopt;
        }
        const auto text = [&numbers](Money m, int decimals) {
            return numbers.convert_num_to_str(m.toStored(), decimals, QStringLiteral(","),
                                              QString());
        };
        const Tags codeTags{
            {QStringLiteral("<КБК>"), layOutByMask(code, mask)},
            {QStringLiteral("<Код цели>"), in.firstLine->addKlass.trimmed()},
            {QStringLiteral("<Сумма>"), text(in.sum, 2)},
            {QStringLiteral("<Лицевой счёт>"), in.account.trimmed()},
            {QStringLiteral("<КОСГУ>"), kosgu},
        };
        parts.m_KBK = replaced(sections(s.AP_KBK_Templates.trimmed(), codeTags), codeTags);

        if (s.m_NDS_Enable && in.m_Upd_NDS) {
            // The whole part cut off, the two digits of the fraction rounded.
            const auto whole = [&](Money m) { return text(m, 0); };
            const auto hundredths = [&](Money m) {
                const QString t = text(m, 2);
                return t.mid(t.indexOf(QLatin1Char(',')) + 1);
            };
            const Money vat = in.vat;
            // Units are hundredths here: a rate of 18.50 is 1850 units, remainder 50, so it has a
            // fraction; 20.00 is 2000 units and has none.
            const bool rateFraction = in.rate.units() % 100 != 0;
            const bool vatFraction = vat.units() % 100 != 0;
            // Each VAT tag: its value, empty inside sections when it has none, and what it
            // reads outside them then.
            const std::vector<std::pair<QString, std::pair<QString, QString>>> vatTags{
                {QStringLiteral("<Сумма>"), {text(in.sum, 2), text(in.sum, 2)}},
                {QStringLiteral("<НДС_Процент>"),
                 {in.rate.isZero() ? QString() : text(in.rate, 2), QStringLiteral("0")}},
                {QStringLiteral("<НДС_Процент_Ц>"),
                 {in.rate.isZero() ? QString() : whole(in.rate), QStringLiteral("0")}},
                {QStringLiteral("<НДС_Процент_К>"),
                 {rateFraction ? hundredths(in.rate) : QString(), QStringLiteral("00")}},
                {QStringLiteral("<НДС_Сумма_Ц>"),
                 {vat.isZero() ? QString() : whole(vat), QStringLiteral("0")}},
                {QStringLiteral("<НДС_Сумма_К>"),
                 {vatFraction ? hundredths(vat) : QString(), QStringLiteral("00")}},
            };
            Tags inside;
            Tags outside;
            for (const auto& [tag, v] : vatTags) {
                inside.emplace_back(tag, v.first);
                outside.emplace_back(tag, v.first.isEmpty() ? v.second : v.first);
            }
            // The VAT sum alone chooses the template, whatever the rate is.
            const QString& chosen = vat.isZero() ? s.m_NDS_Not_Templates : s.m_NDS_Templates;
            parts.m_NDS = replaced(sections(chosen.trimmed(), inside), outside);
        }
    }
    parts.purpose = joinPurpose(in.m_numreestr, parts.m_KBK, in.m_purpose, parts.m_NDS);
    return parts;
}

// The prefix brings its own blank, so none is added after it; the trim takes off the blanks that
// empty outer parts leave behind.
QString joinPurpose(const QString& numreestr, const QString& kbk, const QString& own,
                    const QString& nds) {
    return (numreestr + kbk + QLatin1Char(' ') + own + QLatin1Char(' ') + nds).trimmed();
}

}  // namespace vorn::treasury
