// The rules of the budget chart of accounts that derive one account code from another.

#include "shell/services/adm_parameters.h"
#include "shell/services/cls_error.h"

#include "shell/services/account_code.h"
#include "shell/services/public_vars.h"

#include "platform/db/database.h"
#include "shell/schema/bulk_rewrite.h"

#include <initializer_list>
#include <optional>

namespace vorn::shell {

using namespace account_code;

namespace {

// Both texts of each row below have the same length, so a rewrite never shifts the parts of the
// code that follow.
struct Replacement {
    QStringView from;
    QStringView to;
};

// Six-character prefixes of the chart before 2011 and their 2011 form.
constexpr Replacement kPrefixes2011[] = {
    {u"101 01", u"101 11"}, {u"101 02", u"101 12"}, {u"101 03", u"101 13"}, {u"101 04", u"101 34"},
    {u"101 05", u"101 35"}, {u"101 06", u"101 36"}, {u"101 07", u"101 37"}, {u"101 09", u"101 38"},
    {u"102 01", u"102 30"}, {u"103 01", u"103 11"}, {u"103 02", u"103 12"}, {u"103 03", u"103 13"},
    {u"104 01", u"104 11"}, {u"104 02", u"104 12"}, {u"104 03", u"104 13"}, {u"104 04", u"104 34"},
    {u"104 05", u"104 35"}, {u"104 06", u"104 36"}, {u"104 07", u"104 37"}, {u"104 08", u"104 38"},
    {u"104 09", u"104 39"}, {u"104 10", u"104 51"}, {u"104 11", u"104 58"}, {u"104 12", u"104 59"},
    {u"106 01", u"106 31"}, {u"106 02", u"106 32"}, {u"106 03", u"106 13"}, {u"106 04", u"106 34"},
    {u"107 01", u"107 31"}, {u"107 03", u"107 33"}, {u"108 01", u"108 51"}, {u"108 02", u"108 52"},
    {u"108 03", u"108 54"}, {u"108 04", u"108 55"}, {u"108 05", u"108 56"}, {u"201 01", u"201 11"},
    {u"201 03", u"201 13"}, {u"201 04", u"201 34"}, {u"201 05", u"201 35"}, {u"202 01", u"202 11"},
    {u"202 02", u"202 12"}, {u"205 01", u"205 11"}, {u"205 02", u"205 21"}, {u"205 03", u"205 31"},
    {u"205 04", u"205 41"}, {u"205 05", u"205 51"}, {u"205 06", u"205 52"}, {u"205 07", u"205 53"},
    {u"205 08", u"205 61"}, {u"205 09", u"205 70"}, {u"205 10", u"205 81"},
};

// Groups of the settlement accounts 206, 208 and 302 before 2011 and in 2011.
constexpr Replacement kGroups2011[] = {
    {u"01", u"11"}, {u"02", u"12"}, {u"03", u"13"}, {u"04", u"21"}, {u"05", u"22"}, {u"06", u"23"},
    {u"07", u"24"}, {u"08", u"25"}, {u"09", u"26"}, {u"10", u"41"}, {u"11", u"42"}, {u"12", u"51"},
    {u"13", u"52"}, {u"14", u"53"}, {u"15", u"61"}, {u"16", u"62"}, {u"17", u"63"}, {u"18", u"91"},
    {u"19", u"31"}, {u"20", u"32"}, {u"21", u"33"}, {u"22", u"34"}, {u"23", u"72"}, {u"24", u"73"},
};

// The 401 01 rows reach into the KOSGU part because its first digit picks the new group: 401 01
// 130 becomes 401 10 130, but 401 01 211 becomes 401 20 211. Any other digit leaves the account as
// it was.
constexpr Replacement kLaterPrefixes2011[] = {
    {u"207 02", u"207 11"},     {u"301 01", u"301 11"}, {u"401 01 1", u"401 10 1"},
    {u"401 01 2", u"401 20 2"}, {u"401 03", u"401 30"}, {u"402 03", u"402 30"},
};

// The caller must have matched r.from already; only its length is used here.
QString replacePrefix(const QString& code, const Replacement& r) {
    return join({r.to, QStringView(code).mid(r.from.size())});
}

// Groups whose second character is one of these letters go with the 102 accounts.
bool isLeaseLetter(QChar c) {
    return c == u'D' || c == u'I' || c == u'N' || c == u'R';
}

// The columns that hold target-article codes.
constexpr std::pair<QStringView, QStringView> kCstatColumns[] = {
    {u"tsp12", u"cstat"},
    {u"operab", u"cstat"},
    {u"ostatb", u"cstat"},
    {u"budb", u"cstat"},
    {u"sprpodrb", u"cstat"},
    {u"table_dogovors_cena", u"cstat"},
    {u"log_operab", u"cstat"},
    {u"RF_DocumTable", u"statia"},
    {u"RF_ZayvkaTable", u"statia"},
    {u"UV_DocumTable", u"urstbk_statia"},
    {u"UV_DocumTable", u"urstbk_change_statia"},
};

}  // namespace

// The first rule that matches returns, so a code is rewritten at most once per call. Do not pass a
// result through again, because old and new numbers overlap: 104 01 becomes 104 11, which a second
// call would turn into 104 58. An empty account comes back as 000.
QString cls_Error::change_sch_2011(const QString& sch) const {
    QString code = trimmedCode(sch);
    if (code.isEmpty()) {
        code = QStringLiteral("000");
    }
    for (const auto& r : kPrefixes2011) {
        if (code.startsWith(r.from)) {
            return replacePrefix(code, r);
        }
    }
    // Only the first digit of the group changes, so 105 06 340 becomes 105 36 340. The length test
    // makes sure that index 4 exists.
    if (code.startsWith(u"105") && code.size() >= 5) {
        code[4] = u'3';
        return code;
    }
    // The group stands at indexes 4 and 5: 302 05 730 becomes 302 22 730. A group that is not in
    // the table falls through, and no later rule concerns these accounts.
    if (startsWithAny(code, {u"206", u"208", u"302"})) {
        QStringView g = group(code);
        for (const auto& r : kGroups2011) {
            if (g == r.from) {
                return join({QStringView(code).left(4), r.to, QStringView(code).mid(6)});
            }
        }
    }
    for (const auto& r : kLaterPrefixes2011) {
        if (code.startsWith(r.from)) {
            return replacePrefix(code, r);
        }
    }
    if (code.startsWith(u"402 01")) {
        // charAt counts from 1, so 8 is the first KOSGU digit: 402 01 211 becomes 402 20 211. With
        // no digit there, or with 0 or 9, the old group stays.
        QChar k = charAt(code, 8);
        if (k == u'1' || k == u'4' || k == u'6' || k == u'7') {
            return replacePrefix(code, {u"402 01", u"402 10"});
        }
        if (k == u'2' || k == u'3' || k == u'5' || k == u'8') {
            return replacePrefix(code, {u"402 01", u"402 20"});
        }
        return code;
    }
    // Off-balance accounts 061 to 069 became 021 and 002 to 009.
    if (code.startsWith(u"06") && code.size() >= 3 && code[2] >= u'1' && code[2] <= u'9') {
        // The whole code is replaced, so anything after the third character is dropped.
        return code[2] == u'1' ? QStringLiteral("021") : QStringLiteral("00") + code[2];
    }
    return code;
}

// Works in both directions: a code starting with 104 gives its asset account, and any other code
// is taken for an asset and gives its 104 account. The working year matters because the pairs
// differ before 2018, from 2018 and from 2021. Without a pair the result is 000, or empty for 108
// 95, so callers must expect less than ten characters.
QString cls_Error::get_sch_os_amort(const QString& sch, const QString& side,
                                    const QString& kod) const {
    const QString code = trimmedCode(sch);
    const QString s = trimmedCode(side);
    const int year = vars_.m_year;
    const QStringView g = group(code);
    const QChar g1 = charAt(code, 5);
    const QChar g2 = charAt(code, 6);
    // The result's first seven characters with the KOSGU part of the side.
    auto with = [&](QStringView head, QStringView debit, QStringView credit) {
        // Any side other than D, not only K, takes the credit part.
        return join({head, s.isEmpty() ? u"000" : s == u"D" ? debit : credit});
    };

    if (code.startsWith(u"104")) {
        // A depreciation account: its asset account.
        if (g1 == u'4') {
            return with(join({u"111 ", g, u" "}), u"351", u"451");
        }
        if (g == u"51") {
            return with(QStringLiteral("108 51 "), u"310", u"410");
        }
        if (g == u"52") {
            return with(year >= 2018 ? QStringLiteral("108 52 ") : QStringLiteral("108 50 "),
                        u"310", u"410");
        }
        if (g == u"54") {
            return with(year >= 2018 ? QStringLiteral("108 54 ") : QStringLiteral("108 50 "),
                        u"320", u"420");
        }
        if (g == u"58") {
            return with(year >= 2018 ? QStringLiteral("108 58 ") : QStringLiteral("108 52 "),
                        u"310", u"410");
        }
        if (g == u"59") {
            if (year < 2018) {
                return with(QStringLiteral("108 54 "), u"320", u"420");
            }
            // From 2018 two asset groups share 104 59, so kod has to choose between them. A blank
            // kod goes to 108 91 with the three listed beginnings, everything else to 108 92.
            const QString item = trimmedCode(kod);
            bool land = item.isEmpty() || startsWithAny(item, {u"10101", u"10102", u"10103"});
            return with(land ? QStringLiteral("108 91 ") : QStringLiteral("108 92 "), u"310",
                        u"410");
        }
        // Must stay below the tests for 51, 52, 54, 58 and 59, which it would otherwise swallow.
        if (g1 == u'5') {
            return QStringLiteral("000");
        }
        if (g1 == u'6') {
            return with(join({u"111 ", g, u" "}), u"352", u"452");
        }
        if (g1 == u'9') {
            return with(join({u"101 ", g, u" "}), u"310", u"410");
        }
        // The 9 gives way to a 0: 104 39 on side D gives 102 30 320 up to 2020 and 103 30 330 from
        // 2021. Groups 4x, 5x, 6x and 9x have already returned.
        if (g2 == u'9') {
            if (year >= 2021) {
                return with(join({u"103 ", QStringView(code).mid(4, 1), u"0 "}), u"330", u"430");
            }
            return with(join({u"102 ", QStringView(code).mid(4, 1), u"0 "}), u"320", u"420");
        }
        if (isLeaseLetter(g2)) {
            return with(join({u"102 ", g, u" "}), u"320", u"420");
        }
        return with(join({u"101 ", g, u" "}), u"310", u"410");
    }

    // An asset account: its depreciation account, whatever the side.
    auto part = [&](QStringView head, QStringView kosgu) { return with(head, kosgu, kosgu); };
    const QStringView p410 = year >= 2018 ? u"411" : u"410";
    const QStringView p420 = year >= 2018 ? u"421" : u"420";
    if (code.startsWith(u"108 51")) {
        return part(QStringLiteral("104 51 "), p410);
    }
    if (code.startsWith(u"108 52")) {
        return part(year >= 2018 ? QStringLiteral("104 52 ") : QStringLiteral("104 58 "), p410);
    }
    if (code.startsWith(u"108 54")) {
        return part(year >= 2018 ? QStringLiteral("104 54 ") : QStringLiteral("104 59 "), p420);
    }
    if (code.startsWith(u"108 91") || code.startsWith(u"108 92")) {
        return part(QStringLiteral("104 59 "), u"411");
    }
    // This test and the plain 108 test after it must follow the paired groups, since the plain one
    // would catch those too.
    if (code.startsWith(u"108 95")) {
        return {};
    }
    if (code.startsWith(u"108")) {
        return QStringLiteral("000");
    }
    if (code.startsWith(u"102")) {
        // Up to 2020 the second character of the group is replaced by 9, so 102 3I gives 104 39,
        // and the way back ends in 102 30. From 2021 the group is kept and gives 104 3I.
        return part(year >= 2021 ? join({u"104 ", g, u" "})
                                 : join({u"104 ", QStringView(code).mid(4, 1), u"9 "}),
                    p420);
    }
    // Must precede the general 111 test, which would give the part 451 in place of 452.
    if (code.startsWith(u"111 6")) {
        return part(join({u"104 ", g, u" "}), u"452");
    }
    if (code.startsWith(u"111")) {
        return part(join({u"104 ", g, u" "}), u"451");
    }
    // Any code without a rule of its own arrives here and keeps its group, so 103 13 gives 104 13.
    return part(join({u"104 ", g, u" "}), p410);
}

// Reduces an account to a short form. The general rule at the end puts 0 in place of the first
// character of the group, so 105 36 340 gives 105 06; the rules before it lead 104, 106, 107 and
// 108 to the account of the asset concerned.
QString cls_Error::get_sch_materspr(const QString& sch) const {
    const QString code = trimmedCode(sch);
    const int year = vars_.m_year;
    const QChar g2 = charAt(code, 6);
    const QString k10200 = QStringLiteral("102 00");
    // Tested before the general 104 rule, which would turn 104 51 into 101 01.
    if (startsWithAny(code, {u"104 51", u"104 52", u"104 58"})) {
        return QStringLiteral("101");
    }
    if (code.startsWith(u"104 54")) {
        return k10200;
    }
    if (code.startsWith(u"104 59")) {
        // Agrees with get_sch_os_amort, where 104 59 leads to 108 54 before 2018 and to 108 91 or
        // 108 92 afterwards.
        return year >= 2018 ? QStringLiteral("101") : k10200;
    }
    if (code.startsWith(u"104")) {
        if (g2 == u'9' || isLeaseLetter(g2)) {
            return k10200;
        }
        return join({u"101 0", QStringView(code).mid(5, 1)});
    }
    // By the kind of asset in the last digit of the group.
    auto byKind = [&](std::initializer_list<std::pair<char16_t, const char16_t*>> kinds) {
        // Only the last character of the group counts, so 106 11 and 106 31 both give 101. An
        // empty text means no match and lets the general rule apply: 107 32 becomes 107 02.
        for (const auto& [digit, result] : kinds) {
            if (g2 == QChar(digit)) {
                return QString::fromUtf16(result);
            }
        }
        return QString();
    };
    QString r;
    if (code.startsWith(u"106")) {
        if (isLeaseLetter(g2)) {
            return k10200;
        }
        r = byKind({{u'1', u"101"}, {u'2', u"102 00"}, {u'3', u"103"}, {u'4', u"105"}});
    } else if (code.startsWith(u"107")) {
        r = byKind({{u'1', u"101"}, {u'3', u"105"}});
    } else if (code.startsWith(u"108")) {
        r = byKind(
            {{u'1', u"101"}, {u'2', u"101"}, {u'4', u"102 00"}, {u'5', u"103"}, {u'6', u"105"}});
    } else if (year >= 2021 && (code.startsWith(u"102") || code.startsWith(u"111 6"))) {
        // Without this, 102 3I would leave the general rule as 102 0I and 111 61 as 111 01.
        r = k10200;
    }
    if (!r.isEmpty()) {
        return r;
    }
    return join({QStringView(code).left(3), u" 0", QStringView(code).mid(5, 1)});
}

// A KOSGU part of 000 is first filled from kosgu or from the chart, then its first digit is set to
// suit the side. With 205 31 560 first in the chart, 205 31 000 on side K takes 560 and returns
// 205 31 660. Codes under ten characters come back as given.
QString cls_Error::convert_sch_dk(const QString& sch, const QString& side,
                                  const QString& kosgu) const {
    if (sch.trimmed().size() < 10) {
        return sch;
    }
    const QString code = trimmedCode(sch);
    QString t = code.right(3);
    if (t == u"000") {
        bool takesGiven =
            code.startsWith(u'5') || startsWithAny(code, {u"109", u"307", u"401", u"402", u"210 02",
                                                          u"210 04", u"304 04", u"304 05"});
        // These accounts never look in the chart. A blank kosgu, or any kosgu for 401 30, leaves
        // 000.
        if (takesGiven) {
            const QString k = trimmedCode(kosgu);
            if (!k.isEmpty() && !code.startsWith(u"401 30")) {
                t = k;
            }
        } else {
            // The first account of the working year's chart under the same six characters
            // that has a KOSGU part of its own.
            auto found = db_.scalar(
                u"SELECT substr(sch, 8, 3) FROM schetab WHERE fl_year = ? AND "
                u"substr(sch, 1, 6) = ? AND length(sch) >= 10 AND substr(sch, 8, 3) <> '000' "
                u"ORDER BY sch LIMIT 1",
                {vars_.m_year, code.left(6)});
            if (found) {
                t = found->text();
            }
        }
    }
    const QString s = trimmedCode(side);
    // First digits pair up as debit and credit: 5 with 6, 8 with 7, 3 with 4. Others, such as the
    // 2 of 211 or the 0 of an unfilled part, stay whatever the side.
    if (!t.isEmpty() && (s == u"D" || s == u"K")) {
        const bool debit = s == u"D";
        const QChar d = t[0];
        if (d == u'5' || d == u'6') {
            t[0] = debit ? u'5' : u'6';
        } else if (d == u'7' || d == u'8') {
            t[0] = debit ? u'8' : u'7';
        } else if (d == u'3' || d == u'4') {
            // An account 104 takes 4 on the debit side as well.
            t[0] = debit && !code.startsWith(u"104") ? u'3' : u'4';
        }
    }
    return code.left(7) + t;
}

// Unlike convert_sch_dk, this ignores the present digit and sets one by the kind of account: 205
// 31 130 on side D becomes 205 31 530. A side other than D or K writes 0. Accounts outside the
// three lists, 104 and 201 among them, come back as given.
QString cls_Error::Modify_SCH_KOSGU(const QString& sch, const QString& side) const {
    if (trimmedCode(sch).isEmpty()) {
        return QString(10, u' ');
    }
    if (trimmedCode(sch).size() < 10) {
        return sch;
    }
    QString code = trimmedCode(sch);
    const QString s = trimmedCode(side);
    QChar digit;
    if (startsWithAny(code, {u"205", u"206", u"207", u"208", u"209"})) {
        digit = s == u"D" ? u'5' : s == u"K" ? u'6' : u'0';
    } else if (startsWithAny(code, {u"301", u"302", u"303", u"304 01", u"304 02", u"304 03"})) {
        digit = s == u"D" ? u'8' : s == u"K" ? u'7' : u'0';
    } else if (startsWithAny(code, {u"101", u"102", u"103", u"105", u"107", u"108", u"111"})) {
        digit = s == u"D" ? u'3' : s == u"K" ? u'4' : u'0';
    } else {
        return sch;
    }
    code[7] = digit;
    return code;
}

// Only 105 and 108 56 have their part worked out. Other accounts return the part they carry if
// they are exactly ten characters long, else 000. Any side but K counts as debit.
QString cls_Error::Get_105_KOSGU(const QString& sch, const QString& side) const {
    const QString code = trimmedCode(sch);
    if (code.isEmpty()) {
        return QStringLiteral("000");
    }
    const bool credit = trimmedCode(side) == u"K";
    if (!code.startsWith(u"105") && !code.startsWith(u"108 56")) {
        return sch.trimmed().size() == 10 ? code.right(3) : QStringLiteral("000");
    }
    if (sch.trimmed().size() < 6) {
        return credit ? QStringLiteral("440") : QStringLiteral("340");
    }
    if (vars_.m_year >= 2019) {
        // The last digit repeats the second digit of the group: 105 36 gives 346 on debit and 446
        // on credit.
        return join({credit ? u"44" : u"34", QStringView(code).mid(5, 1)});
    }
    return credit ? QStringLiteral("440") : QStringLiteral("340");
}

// Removes the spaces from stored article codes once per database. The marker is set to 1 as the
// last step, and any value but 0 makes later calls stop at the first test.
void cls_Error::Modify_Cstat() {
    const QString marker = QStringLiteral("modify_cstat_2016");
    AdmParameters adm(db_, vars_);
    if (adm.SelectParameter(marker, {}, {}, QStringLiteral("0")) != u"0") {
        return;
    }
    // All the columns and the marker together: a failure leaves every code as it was and
    // the marker at "0", so that the next call tries the whole conversion again.
    db::Transaction tx(db_);
    if (!tx.isActive()) {
        return;
    }
    for (const auto& [table, column] : kCstatColumns) {
        const QString c = db::Database::quoteName(column);
        // Rows without a space are not rewritten. The percent signs of the pattern have no digit
        // after them, so arg fills only %1.
        const QString rule = QStringLiteral("%1 LIKE '% %'").arg(c);
        const QString value = QStringLiteral("replace(%1, ' ', '')").arg(c);
        if (table == u"operab") {
            // The postings' articles are among what the monthly turnovers are kept by.
            if (!schema::rewritePostings(db_, {{column.toString(), value}}, rule)) {
                return;
            }
            continue;
        }
        const QString sql = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4")
                                .arg(db::Database::quoteName(table), c, value, rule);
        if (!db_.exec(sql)) {
            return;
        }
    }
    // The store reports no failure of its own: read the marker back before committing.
    adm.UpdateParameter(marker, QStringLiteral("1"));
    if (adm.SelectParameter(marker, {}, {}, QStringLiteral("0")) == u"1") {
        tx.commit();
    }
}

// Each space is compared with the last character kept, so a run of any length shrinks to one. A
// single space at either end stays, and tabs are not touched.
QString cls_Error::del_double_space(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u' ' && out.endsWith(u' ')) {
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace vorn::shell
