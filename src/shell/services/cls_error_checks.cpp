// The checks that question a posting's accounts against its side and its codes.

#include "shell/services/cls_error.h"

#include "platform/ui/ui.h"
#include "shell/services/account_code.h"

#include <array>
#include <initializer_list>

namespace vorn::shell {

using namespace account_code;

namespace {

// Most articles are a 2 before the group, but 31 goes with 310, so the pairs are listed and not
// computed. The order of rows is visible to callers of get_val_ArrProv1, which reads them by
// number.
constexpr std::pair<QStringView, QStringView> kGroupArticles[] = {
    {u"11", u"211"}, {u"12", u"212"}, {u"13", u"213"}, {u"14", u"214"}, {u"21", u"221"},
    {u"22", u"222"}, {u"23", u"223"}, {u"24", u"224"}, {u"25", u"225"}, {u"26", u"226"},
    {u"27", u"227"}, {u"28", u"228"}, {u"29", u"229"}, {u"41", u"241"}, {u"42", u"242"},
    {u"51", u"251"}, {u"52", u"252"}, {u"53", u"253"}, {u"61", u"261"}, {u"62", u"262"},
    {u"63", u"263"}, {u"91", u"291"}, {u"92", u"292"}, {u"93", u"293"}, {u"94", u"294"},
    {u"95", u"295"}, {u"96", u"296"}, {u"31", u"310"},
};

// Compared as prefixes of different depth: 301 covers the whole account, while 401 10 151 needs
// the KOSGU part too.
constexpr QStringView kTerritoryPrefixes[] = {
    u"205 51", u"206 51",     u"207 11",     u"301",        u"304 04",
    u"302 51", u"401 10 151", u"401 10 180", u"401 20 241", u"401 20 251",
};

bool isAnyOf(QStringView code, std::initializer_list<QStringView> codes) {
    for (QStringView c : codes) {
        if (code == c) {
            return true;
        }
    }
    return false;
}

// The KOSGU form that an account must carry on the debit and on the credit side; X stands
// for any digit. Empty when the account may carry any part.
struct KosguForm {
    QStringView debit;
    QStringView credit;
};

// An empty form also results for groups without a rule inside a listed account, such as 304 04 or
// a 204 group that begins with neither 2 nor 3.
KosguForm expectedKosgu(QStringView code) {
    const QStringView synthetic = code.left(3);
    const QStringView g = group(code);
    if (synthetic == u"101") {
        return {u"310", u"410"};
    }
    if (synthetic == u"102") {
        return {u"320", u"420"};
    }
    if (synthetic == u"103") {
        return {u"330", u"430"};
    }
    if (synthetic == u"105") {
        return {u"34X", u"44X"};
    }
    if (isAnyOf(synthetic, {u"107", u"108", u"111"})) {
        return {u"3XX", u"4XX"};
    }
    if (isAnyOf(synthetic, {u"201", u"202"})) {
        return {u"510", u"610"};
    }
    if (code.startsWith(u"204 2")) {
        return {u"520", u"620"};
    }
    if (code.startsWith(u"204 3")) {
        return {u"530", u"630"};
    }
    if (isAnyOf(synthetic, {u"205", u"206", u"208", u"209"})) {
        return {u"56X", u"66X"};
    }
    if (synthetic == u"207") {
        return {u"54X", u"64X"};
    }
    if (synthetic == u"301") {
        if (isAnyOf(g, {u"11", u"12", u"13", u"14", u"21", u"31"})) {
            return {u"810", u"710"};
        }
        if (isAnyOf(g, {u"23", u"24", u"33", u"42", u"43", u"44"})) {
            return {u"820", u"720"};
        }
        return {};
    }
    if (isAnyOf(synthetic, {u"302", u"303"}) || code.startsWith(u"304 01")) {
        return {u"83X", u"73X"};
    }
    if (code.startsWith(u"304 02") || code.startsWith(u"304 03")) {
        return {u"837", u"737"};
    }
    // Looks at the second character of the group alone, so 304 06 and 304 86 are treated alike.
    if (synthetic == u"304" && charAt(code, 6) == u'6') {
        return {u"83X", u"73X"};
    }
    return {};
}

// Only the positions before the first X are compared.
bool fitsForm(QStringView kosgu, QStringView form) {
    // With 56X, n is 2, so 561 fits and 661 does not. Without an X the whole form is compared. A
    // part shorter than n never fits.
    qsizetype n = form.indexOf(u'X');
    if (n < 0) {
        n = form.size();
    }
    return kosgu.size() >= n && kosgu.left(n) == form.left(n);
}

// The account of a transfer posting that names the transfer: the credit when the debit is
// a depreciation account, else the debit.
QString transferAccount(const QString& schd, const QString& schk) {
    const QString d = trimmedCode(schd);
    return d.startsWith(u"104") ? trimmedCode(schk) : d;
}

bool isTransferIn304(QStringView e) {
    // The first KOSGU digit must be 3, 5 or 7; 304 04 510 is the one full code taken out again.
    return startsWithAny(e, {u"304 04 3", u"304 04 5", u"304 04 7"}) && e != u"304 04 510";
}

// Unused places of the fixed-size lists are empty and match no code.
struct TransferKinds {
    std::array<QStringView, 3> accounts;
    std::array<QStringView, 4> kinds;
    QStringView text;
};

// No account stands in two rows, so their order is free. The last text of a row repeats its kinds
// for display and must be kept in step with them. IS_Peredacha lists the same accounts, so a new
// one belongs in both places.
constexpr TransferKinds kTransferKinds[] = {
    {{u"401 20 246", u"401 20 286"}, {u"809"}, u"809"},
    {{u"401 20 242", u"401 20 244", u"401 20 284"}, {u"808"}, u"808"},
    {{u"401 20 241", u"401 20 281"}, {u"802", u"803", u"804", u"805"}, u"802, 803, 804, 805"},
    {{u"401 20 251", u"401 20 254"}, {u"806", u"807"}, u"806, 807"},
};
// Has no accounts of its own because transferKindsFor chooses it by isTransferIn304.
constexpr TransferKinds k304Kinds = {{}, {u"801", u"802"}, u"801, 802"};

template <std::size_t N>
bool isListed(QStringView code, const std::array<QStringView, N>& list) {
    for (QStringView c : list) {
        // Without the emptiness test, an empty code would match an unused place.
        if (!c.isEmpty() && code == c) {
            return true;
        }
    }
    return false;
}

// The pointer leads into the constant tables above, so it stays valid and must not be freed. Null
// means that the account names no transfer.
const TransferKinds* transferKindsFor(QStringView e) {
    for (const auto& row : kTransferKinds) {
        if (isListed(e, row.accounts)) {
            return &row;
        }
    }
    return isTransferIn304(e) ? &k304Kinds : nullptr;
}

}  // namespace

void cls_Error::fill_ArrProv1() {
    m_cls_arrprov1.clear();
    for (const auto& [g, article] : kGroupArticles) {
        m_cls_arrprov1.emplace_back(g.toString(), article.toString());
    }
}

// Dimension 2 gives the number of columns, and any other value gives the number of rows. Like the
// other readers, it fills the table on first use.
int cls_Error::get_len_ArrProv1(int dimension) {
    if (m_cls_arrprov1.empty()) {
        fill_ArrProv1();
    }
    return dimension == 2 ? 2 : int(m_cls_arrprov1.size());
}

// Rows and columns count from 1, and anything outside the table gives an empty text.
QString cls_Error::get_val_ArrProv1(int row, int column) {
    if (m_cls_arrprov1.empty()) {
        fill_ArrProv1();
    }
    if (row < 1 || row > int(m_cls_arrprov1.size()) || column < 1 || column > 2) {
        return {};
    }
    const auto& r = m_cls_arrprov1[row - 1];
    return column == 1 ? r.first : r.second;
}

// The column says what value is: 1 looks up a group and returns its article (22 gives 222), 2 goes
// the other way (310 gives 31). An unknown value or another column gives an empty text.
QString cls_Error::get_par_ArrProv1(const QString& value, int column) {
    if (m_cls_arrprov1.empty()) {
        fill_ArrProv1();
    }
    const QString v = trimmedCode(value);
    for (const auto& [g, article] : m_cls_arrprov1) {
        if (column == 1 && g == v) {
            return article;
        }
        if (column == 2 && article == v) {
            return g;
        }
    }
    return {};
}

// True reports a mismatch: group 22 with article 221 is true, with 222 false. A group missing from
// the table is never reported.
bool cls_Error::compare_ArrProv1(const QString& group, const QString& article) {
    const QString expected = get_par_ArrProv1(group, 1);
    return !expected.isEmpty() && expected != trimmedCode(article);
}

void cls_Error::fill_ArrProv2() {
    m_cls_arrprov2.clear();
    for (QStringView p : kTerritoryPrefixes) {
        m_cls_arrprov2.push_back(p.toString());
    }
}

// The account is compared as given, without trimming, so a leading blank prevents a match.
bool cls_Error::valid_ArrProv2(const QString& sch) {
    if (m_cls_arrprov2.empty()) {
        fill_ArrProv2();
    }
    for (const auto& p : m_cls_arrprov2) {
        if (sch.startsWith(p)) {
            return true;
        }
    }
    return false;
}

// True means correct or not subject to the check, which covers a side other than D or K and
// accounts without a form. The show flag controls only the message, not the result.
bool cls_Error::Check_SCH_KOSGU(const QString& sch, const QString& side, bool show) const {
    const QString code = trimmedCode(sch);
    const QString s = trimmedCode(side);
    if (s != u"D" && s != u"K") {
        return true;
    }
    // These are the accounts that expectedKosgu has rules for; a new rule there has no effect
    // until its account is added here.
    static constexpr std::array<QStringView, 19> kChecked = {
        u"101", u"102", u"103", u"105", u"107", u"108", u"111", u"201", u"202", u"204",
        u"205", u"206", u"207", u"208", u"209", u"301", u"302", u"303", u"304"};
    if (!isListed(QStringView(code).left(3), kChecked)) {
        return true;
    }
    const KosguForm form = expectedKosgu(code);
    const QStringView expected = s == u"D" ? form.debit : form.credit;
    // 205 31 660 on the debit side fails, because 56X is expected. A checked account without a
    // KOSGU part fails as well when a form exists.
    if (expected.isEmpty() || fitsForm(QStringView(code).mid(7, 3), expected)) {
        return true;
    }
    if (show) {
        ui_.messageBox(QStringLiteral("КОСГУ счета \"%1\" - не верный !!!\r"
                                      "Правильный КОСГУ должен иметь вид \"%2\".")
                           .arg(sch, expected.toString()),
                       ui::kOk | ui::kIconExclamation, QStringLiteral(" Ошибка"));
    }
    return false;
}

// Both accounts must be given. The pair is first narrowed by its accounts, then the one that names
// the transfer decides: debit 401 20 241 with credit 101 34 410 qualifies, and so does debit 104
// 34 411 with credit 304 04 310, where the credit is the one examined.
bool cls_Error::IS_Peredacha(const QString& schd, const QString& schk) const {
    const QString d = trimmedCode(schd);
    const QString k = trimmedCode(schk);
    if (d.isEmpty() || k.isEmpty()) {
        return false;
    }
    const bool candidate = (k.startsWith(u'1') && !k.startsWith(u"104")) || d.startsWith(u"104") ||
                           k.startsWith(u"204") || k.startsWith(u"206 26") ||
                           k.startsWith(u"206 28");
    if (!candidate) {
        return false;
    }
    const QString e = transferAccount(d, k);
    return isAnyOf(e, {u"401 20 241", u"401 20 242", u"401 20 244", u"401 20 246", u"401 20 251",
                       u"401 20 254", u"401 20 281", u"401 20 284", u"401 20 286"}) ||
           isTransferIn304(e);
}

// False covers a blank kvr, a kind that does not fit and a pair that names no transfer. The first
// narrowing of IS_Peredacha is not repeated here, so a caller that needs it must ask separately.
bool cls_Error::Check_KVR_Peredacha(const QString& schd, const QString& schk,
                                    const QString& kvr) const {
    const QString v = trimmedCode(kvr);
    if (v.isEmpty()) {
        return false;
    }
    const TransferKinds* row = transferKindsFor(transferAccount(schd, schk));
    return row && isListed(v, row->kinds);
}

QString cls_Error::Get_KVR_Peredacha(const QString& schd, const QString& schk) const {
    const TransferKinds* row = transferKindsFor(transferAccount(schd, schk));
    return row ? row->text.toString() : QString();
}

}  // namespace vorn::shell
