#include "treasury/payfiles/order_files.h"

#include "platform/db/database.h"
#include "shell/services/parameter_stores.h"
#include "shell/services/public_vars.h"
#include "treasury/engine/fk_import.h"
#include "treasury/engine/layout_values.h"
#include "treasury/engine/record_layouts.h"
#include "treasury/engine/record_line.h"
#include "treasury/payfiles/day_orders.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_map>

namespace vorn::treasury {

using shell::XValue;

namespace {

using R = BudgetCodeRule;

constexpr OrderFileWriter kWriters[] = {
    {"import_pp_1_0", "1.0", false, false, false, false, R::ZeroCodeIsSource},
    {"import_pp_100701", "6.0", false, false, false, false, R::ZeroCodeIsSource},
    {"import_pp_110101", "7.0", false, false, false, false, R::ZeroCodeIsSource},
    {"import_pp_120101", "", true, false, false, false, R::ZeroCodeIsSource},
    {"import_pp_140331", "", true, true, true, true, R::ZeroCodeIsSource},
    {"import_pp_170701", "", true, true, true, true, R::ZeroCodeIsSource},
    {"import_pp_190513", "", true, true, true, true, R::ZeroCodeIsSource},
    {"import_pp_200601", "", true, true, true, true, R::ByKind},
    {"import_pp_230101", "", true, true, true, true, R::ByKind},
};

// Every field a payment order's line of any version may have; a layout picks its own.
enum OrderField {
    NOM_PP,
    DATE_PP,
    SUM_PP,
    VID_PL,
    VID_OPER,
    INN_PAY,
    KPP_PAY,
    CNAME_PAY,
    BS_PAY,
    BIC_PAY,
    NAME_BIC_PAY,
    BS_KS_PAY,
    INN_RCP,
    KPP_RCP,
    CNAME_UBP_RCP,
    BS_RCP,
    BIC_RCP,
    NAME_BIC_RCP,
    BS_KS_RCP,
    DATE_PAY,
    KOD_INCOME,
    ORDER_PAY,
    UIN,
    PURPOSE,
    PAYSTATUS,
    KBK,
    OKATO,
    OSNPLAT,
    NAL_PER,
    NUM_DOK,
    DATE_DOK,
    TYPE_PL,
    ID_CONTR,
    NUM_AKK,
    ID_PP,
    GUID_FO,
    PERIOD_PAY,
    JNT_LS,
    ID_ZHKU,
    SUM_NDS_ITOG,
    GUID_FK,
    KOD_TOFK_PAY,
    NAME_TOFK_PAY,
    KOD_UBP_PAY,
    NAME_UBP_PAY,
    LS_PAY,
    LS_PAY_RCP,
    PRINT_KPP,
    PRIZ,
    kOrderFields
};
// The names in the order of the fields above; the recipient's name begins with the Cyrillic С.
const char* const kOrderNames[kOrderFields] = {
    "NOM_PP",        "DATE_PP",     "SUM_PP",        "VID_PL",       "VID_OPER",     "INN_PAY",
    "KPP_PAY",       "CNAME_PAY",   "BS_PAY",        "BIC_PAY",      "NAME_BIC_PAY", "BS_KS_PAY",
    "INN_RCP",       "KPP_RCP",     "СNAME_UBP_RCP", "BS_RCP",       "BIC_RCP",      "NAME_BIC_RCP",
    "BS_KS_RCP",     "DATE_PAY",    "KOD_INCOME",    "ORDER_PAY",    "UIN",          "PURPOSE",
    "PAYSTATUS",     "KBK",         "OKATO",         "OSNPLAT",      "NAL_PER",      "NUM_DOK",
    "DATE_DOK",      "TYPE_PL",     "ID_CONTR",      "NUM_AKK",      "ID_PP",        "GUID_FO",
    "PERIOD_PAY",    "JNT_LS",      "ID_ZHKU",       "SUM_NDS_ITOG", "GUID_FK",      "KOD_TOFK_PAY",
    "NAME_TOFK_PAY", "KOD_UBP_PAY", "NAME_UBP_PAY",  "LS_PAY",       "LS_PAY_RCP",   "PRINT_KPP",
    "PRIZ",
};

enum LineField {
    L_KBK,
    L_TYPE_KBK,
    L_ADD_KLASS,
    L_ADD_KLASS_RCP,
    L_NUM_BO,
    L_SUM,
    L_SUM_NDS,
    L_DIR_SUM,
    L_MES_FIN,
    L_REZERV,
    L_KOD_FIN,
    kLineFields
};
const char* const kLineNames[kLineFields] = {
    "KBK",     "TYPE_KBK", "ADD_KLASS", "ADD_KLASS_RCP", "NUM_BO",  "SUM",
    "SUM_NDS", "DIR_SUM",  "MES_FIN",   "REZERV",        "KOD_FIN",
};

QString withoutBlanks(QString text) {
    text.remove(u' ');
    return text;
}

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

XValue at(const std::vector<XValue>& p, std::size_t i) {
    return i < p.size() ? p[i] : XValue();
}

// What a posting line's budget code is made of, as stored.
struct CodeParts {
    QString statadm, razdel, cstat, vrash, stat, kodandopd, andopd;
};

struct BudgetCode {
    QString code;
    QString type;
};

BudgetCode budgetCode(const OrderFileWriter& w, const CodeParts& line, bool zeroSection,
                      int targetWidth) {
    auto part = [](const QString& value, const QString& byDefault) {
        return isBlank(value) ? byDefault : value;
    };
    const QString section = zeroSection && w.sectionZeroing
                                ? QStringLiteral("0000")
                                : part(line.razdel, QStringLiteral("0000"));
    const QString composite = withoutBlanks(part(line.statadm, QStringLiteral("000")) + section +
                                            part(line.cstat, QString(targetWidth, u'0')) +
                                            part(line.vrash, QStringLiteral("000")) +
                                            part(line.stat, QStringLiteral("000")));
    const QString kind = line.andopd.trimmed();
    const QString extra = withoutBlanks(line.kodandopd);
    if (kind == u"Д") {
        return {extra, QStringLiteral("20")};
    }
    if (w.codeRule == R::ByKind) {
        if (kind == u"И") {
            return {extra, QStringLiteral("31")};
        }
    } else if (!composite.isEmpty() &&
               std::all_of(composite.begin(), composite.end(), [](QChar c) { return c == u'0'; })) {
        return {extra, QStringLiteral("31")};
    }
    return {w.cutTo20 ? composite.left(20) : composite, QStringLiteral("10")};
}

// The engine's texts of a line as they come, UTF-8.
QString qtext(std::string_view t) {
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

bool isAscii(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return uchar(c) < 0x80; });
}

// The blanks QString::trimmed takes off, among the ASCII characters.
bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A stored text without the blanks at its end, as the engine's rtrim takes them off.
std::string_view withoutTrailingBlanks(std::string_view t) {
    while (!t.empty() && t.back() == ' ') {
        t.remove_suffix(1);
    }
    return t;
}

// Whether a text is blanks only, as isBlank reads it.
bool isBlankText(std::string_view t) {
    return isAscii(t) ? std::all_of(t.begin(), t.end(), isAsciiSpace) : isBlank(qtext(t));
}

// Whether a text trimmed is `word`, as QString::trimmed reads it.
bool trimmedIs(std::string_view t, QStringView word) {
    if (!isAscii(t)) {
        return qtext(t).trimmed() == word;
    }
    while (!t.empty() && isAsciiSpace(t.front())) {
        t.remove_prefix(1);
    }
    while (!t.empty() && isAsciiSpace(t.back())) {
        t.remove_suffix(1);
    }
    return QLatin1String(t.data(), qsizetype(t.size())) == word;
}

// The texts of the codes put together for a file's lines, each made once: the lines of a day
// mostly share a few codes, which are then one text in all of them. A file of codes that never
// repeat stops keeping them at the limit.
class CodeTexts {
public:
    QString operator()(std::string_view bytes) {
        if (const auto found = texts_.find(bytes); found != texts_.end()) {
            return found->second;
        }
        QString text = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
        if (texts_.size() < kLimit) {
            texts_.emplace(std::string(bytes), text);
        }
        return text;
    }

private:
    static constexpr std::size_t kLimit = 4096;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view t) const {
            return std::hash<std::string_view>{}(t);
        }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> texts_;
};

// The budget code of a line from its stored texts: most lines' classification is all ASCII,
// and its code is put together from the bytes into one text; any other is made by budgetCode.
BudgetCode budgetCodeOf(const OrderFileWriter& w, std::string_view statadm, std::string_view razdel,
                        std::string_view cstat, std::string_view vrash, std::string_view stat,
                        std::string_view kodandopd, std::string_view andopd, bool zeroSection,
                        int targetWidth, CodeTexts& texts) {
    const std::string_view parts[] = {statadm, razdel, cstat, vrash, stat};
    if (!std::all_of(std::begin(parts), std::end(parts), isAscii)) {
        return budgetCode(w,
                          {qtext(statadm), qtext(razdel), qtext(cstat), qtext(vrash), qtext(stat),
                           qtext(kodandopd), qtext(andopd)},
                          zeroSection, targetWidth);
    }
    auto extra = [&] { return withoutBlanks(qtext(kodandopd)); };
    if (trimmedIs(andopd, u"Д")) {
        return {extra(), QStringLiteral("20")};
    }
    if (w.codeRule == R::ByKind && trimmedIs(andopd, u"И")) {
        return {extra(), QStringLiteral("31")};
    }
    char code[128];
    std::size_t size = 0;
    bool overflow = false;
    auto part = [&](std::string_view value, std::string_view byDefault, int width = 0) {
        const bool blank = std::all_of(value.begin(), value.end(), isAsciiSpace);
        if (blank && width > 0) {
            for (int i = 0; i < width; ++i) {
                overflow = overflow || size == sizeof code;
                if (!overflow) {
                    code[size++] = '0';
                }
            }
            return;
        }
        for (const char c : blank ? byDefault : value) {
            overflow = overflow || size == sizeof code;
            if (c != ' ' && !overflow) {
                code[size++] = c;
            }
        }
    };
    part(statadm, "000");
    part(zeroSection && w.sectionZeroing ? std::string_view() : razdel, "0000");
    part(cstat, {}, std::max(targetWidth, 0));
    part(vrash, "000");
    part(stat, "000");
    if (overflow) {
        return budgetCode(w,
                          {qtext(statadm), qtext(razdel), qtext(cstat), qtext(vrash), qtext(stat),
                           qtext(kodandopd), qtext(andopd)},
                          zeroSection, targetWidth);
    }
    const std::string_view composite(code, size);
    if (w.codeRule != R::ByKind && !composite.empty() &&
        std::all_of(composite.begin(), composite.end(), [](char c) { return c == '0'; })) {
        return {extra(), QStringLiteral("31")};
    }
    const std::size_t kept = w.cutTo20 ? std::min<std::size_t>(size, 20) : size;
    return {texts(std::string_view(code, kept)), QStringLiteral("10")};
}

// One posting line of an order as its PPST record writes it.
struct PostingLine {
    qint64 counter = 0;
    qint64 id = 0;
    BudgetCode code;
    QString statdop;
    QString reserve;      // the economic article, for the reserve field
    bool budget = false;  // vidb "1"
    Money sum;
};

// The kept posting lines of the day's orders: one run of lines for each order, in the order of
// the lines' keys.
class KeptLines {
public:
    KeptLines() = default;
    // The lines as read, of the documents `counters` (the day's orders in their order, each
    // document once). The engine mostly gives each document's lines together and the documents
    // in the order they were asked for: then only each run is put in the order of its keys.
    // Lines given otherwise are sorted whole and each document's run found among them.
    KeptLines(std::vector<PostingLine> lines, const std::vector<qint64>& counters)
        : lines_(std::move(lines)), runs_(counters.size()) {
        auto byKey = [](const PostingLine& a, const PostingLine& b) {
            return a.counter != b.counter ? a.counter < b.counter : a.id < b.id;
        };
        std::size_t next = 0;
        for (std::size_t i = 0; i < counters.size() && next < lines_.size(); ++i) {
            const std::size_t first = next;
            while (next < lines_.size() && lines_[next].counter == counters[i]) {
                ++next;
            }
            runs_[i] = {first, next - first};
        }
        if (next == lines_.size()) {
            for (const auto& [first, count] : runs_) {
                const auto from = lines_.begin() + std::ptrdiff_t(first);
                std::sort(from, from + std::ptrdiff_t(count), byKey);
            }
            return;
        }
        std::sort(lines_.begin(), lines_.end(), byKey);
        for (std::size_t i = 0; i < counters.size(); ++i) {
            const auto [from, to] = std::equal_range(
                lines_.begin(), lines_.end(), counters[i],
                [](const auto& a, const auto& b) { return counterOf(a) < counterOf(b); });
            runs_[i] = {std::size_t(from - lines_.begin()), std::size_t(to - from)};
        }
    }
    // The lines of the day's order at `order`.
    std::span<const PostingLine> of(std::size_t order) const {
        if (order >= runs_.size()) {
            return {};
        }
        return std::span<const PostingLine>(lines_).subspan(runs_[order].first,
                                                            runs_[order].second);
    }

private:
    static qint64 counterOf(const PostingLine& line) { return line.counter; }
    static qint64 counterOf(qint64 counter) { return counter; }

    std::vector<PostingLine> lines_;
    std::vector<std::pair<std::size_t, std::size_t>> runs_;  // first, count
};

// The lines with what the file writes of them, made as they are read; ordered by their keys
// here rather than by the engine. None when they cannot be read.
std::optional<KeptLines> keptLines(db::Database& db, const std::vector<qint64>& counters,
                                   const OrderFileWriter& w, bool zeroSection, int targetWidth,
                                   bool reserve) {
    std::vector<PostingLine> lines;
    lines.reserve(counters.size());
    CodeTexts codes;
    // The keys as one JSON array of numbers.
    std::string keys(1, '[');
    keys.reserve(counters.size() * 8 + 2);
    for (const qint64 counter : counters) {
        if (keys.size() > 1) {
            keys.push_back(',');
        }
        char digits[24];
        const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), counter);
        keys.append(digits, end);
    }
    keys.push_back(']');
    // The keys are those of the day's documents, each once, and each finds its lines in the
    // index.
    const bool read = db.forEachRow(
        u"SELECT o.counter, o.id, o.statadm, o.razdel, o.cstat, o.vrash, o.stat, o.statdop, "
        u"o.vidb, o.kodandopd, o.andopd, o.sumop, o.schd, o.schk FROM json_each(?) k "
        u"JOIN operab o ON o.counter = k.value",
        {QString::fromLatin1(keys.data(), qsizetype(keys.size()))}, [&](const db::StreamedRow& r) {
            // The generated financing lines of the pseudo-accounts 031 and 000 are not the
            // order's: an account is compared with its trailing blanks taken off.
            if (withoutTrailingBlanks(r.text(12)) == "031" ||
                withoutTrailingBlanks(r.text(13)) == "000") {
                return;
            }
            PostingLine& line = lines.emplace_back();
            line.counter = r.integer(0);
            line.id = r.integer(1);
            const std::string_view stat = r.text(6);
            line.code = budgetCodeOf(w, r.text(2), r.text(3), r.text(4), r.text(5), stat, r.text(9),
                                     r.text(10), zeroSection, targetWidth, codes);
            line.statdop = qtext(r.text(7));
            if (reserve) {
                line.reserve = isBlankText(stat) ? QStringLiteral("000") : qtext(stat);
            }
            line.budget = trimmedIs(r.text(8), u"1");
            line.sum = r.fixed<2>(11);
        });
    if (!read) {
        return std::nullopt;
    }
    return KeptLines(std::move(lines), counters);
}

bool writeOrderFile(m_class_fk_import& o, const OrderFileWriter& w, const std::vector<XValue>& p) {
    const XValue account = at(p, 0);
    const XValue date = at(p, 1);
    const XValue organisation = at(p, 2);
    const XValue zeroing = at(p, 6);
    const XValue versionArg = at(p, 7);
    if (!date.isDate() || !date.date().isValid()) {
        o._set_error(QStringLiteral("не задана дата _dDate"));
        return false;
    }
    if (!organisation.isNumber() || !(organisation.number() > 0)) {
        o._set_error(QStringLiteral("не задан ID номер организации (_nIDOrg)"));
        return false;
    }
    if (!account.isText() || isBlank(account.text())) {
        o._set_error(QStringLiteral("не задан счёт _cRsch"));
        return false;
    }
    const QString version = *w.ownVersion         ? QString::fromLatin1(w.ownVersion)
                            : versionArg.isText() ? versionArg.text().trimmed()
                                                  : QString();
    const RecordLayout* layout = recordLayout(QStringLiteral("PP"), version);
    if (!layout) {
        o._set_error(QStringLiteral("нет такого формата _cVerFile=") + version);
        return false;
    }
    const int org = int(organisation.number());
    o.param_file_load(XValue(org), account);
    const QString rsch = account.text().trimmed();

    o.file_log_error.clear();
    if (!o.file_create(XValue(QStringLiteral("PP")), XValue(version))) {
        o.get_error_log();
        return false;
    }
    o.writeHeaderLines();

    db::Database* db = o.database();
    const QDate day = date.date();
    // The day's orders kept whole, for the summary line that comes before them; read an order
    // at a time, the texts that repeat from order to order are one text in all of them.
    std::vector<DayOrderDetails> rows;
    if (db && !forEachDayOrder(*db, {org, day, rsch, true},
                               [&](const DayOrderDetails& o) { rows.push_back(o); })) {
        rows.clear();
    }
    std::vector<qint64> keys;
    keys.reserve(rows.size());
    for (const DayOrderDetails& row : rows) {
        keys.push_back(row.document.counter);
    }
    const bool zeroSection = zeroing.isLogical() && zeroing.logical();
    const int targetWidth = o.targetItemWidth() > 0   ? o.targetItemWidth()
                            : o.workingYear() >= 2016 ? 10
                                                      : 7;
    // The reserve switch, made "0" on its first reading; read once for the file, which is
    // written in one go.
    const bool reserve = w.reserve && !rows.empty() && o.parameterStore() &&
                         o.parameterStore()
                                 ->parameter(QStringLiteral("pp_rezerv_stat"), QStringLiteral("0"),
                                             o.publicVars().m_kodorg, std::nullopt)
                                 .trimmed() == u"1";
    // Orders whose lines cannot be read are not written without them: the day then counts as
    // one that could not be read.
    std::optional<KeptLines> kept = db && !rows.empty()
                                        ? keptLines(*db, keys, w, zeroSection, targetWidth, reserve)
                                        : std::optional<KeptLines>(KeptLines{});
    if (!kept) {
        rows.clear();
        kept.emplace();
    }
    const KeptLines& lines = *kept;
    Money total;
    for (const DayOrderDetails& row : rows) {
        total += row.details.terms.sum;
    }
    o.count_lines = int(rows.size());
    if (!rows.empty()) {
        o.rsch = rows.front().details.parties.payer.account;
    }
    const LayoutLine* summary = layoutLine(*layout, QStringLiteral("PP"));
    const LayoutLine* orderLine = layoutLine(*layout, QStringLiteral("PPT"));
    const LayoutLine* postingLine = layoutLine(*layout, QStringLiteral("PPST"));
    o.writeLayoutLine(*summary, 1, {XValue(day), XValue(int(rows.size())), XValue(total)});

    LayoutValues orderValues(*orderLine, kOrderNames);
    LayoutValues lineValues(*postingLine, kLineNames);
    const QString month = QString::number(day.month()).rightJustified(2, u'0');
    // The code of each payment kind the orders name, worked out once.
    QHash<QString, QString> kindCodes;
    std::optional<QString> noKindCode;
    auto paymentKind = [&](const std::optional<QString>& kind) -> const QString& {
        if (!kind) {
            if (!noKindCode) {
                noKindCode = o._get_vid_pl(XValue(nullptr), w.newFormats);
            }
            return *noKindCode;
        }
        auto found = kindCodes.constFind(*kind);
        if (found == kindCodes.constEnd()) {
            found = kindCodes.insert(*kind, o._get_vid_pl(XValue(*kind), w.newFormats));
        }
        return *found;
    };
    // Every order sets the same fields, so one row of values serves them all, as does one
    // row for the lines. The fields that are the same in every record are set once, and a text
    // that is the one the field holds already is left in place.
    std::vector<XValue> v(kOrderFields, XValue(QString()));
    std::vector<XValue> l(kLineFields, XValue(QString()));
    v[VID_OPER] = QStringLiteral("01");
    v[PERIOD_PAY] = QDate();
    v[LS_PAY] = rsch;
    v[PRINT_KPP] = QStringLiteral("1");
    v[PRIZ] = QStringLiteral("0");
    l[L_DIR_SUM] = QStringLiteral("1");
    l[L_MES_FIN] = month;
    const QString budgetFinance = QStringLiteral("1");
    const QString otherFinance = QStringLiteral("2");
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const DayOrderDetails& row = rows[at];
        const OrderParty& payer = row.details.parties.payer;
        const OrderParty& payee = row.details.parties.recipient;
        const OrderTerms& t = row.details.terms;
        setText(v[NOM_PP], row.document.number);
        v[DATE_PP] = row.document.date;
        v[SUM_PP] = t.sum;
        setText(v[VID_PL], paymentKind(t.kind));
        setText(v[INN_PAY], payer.inn);
        setText(v[KPP_PAY], payer.kpp);
        setText(v[CNAME_PAY], payer.name);
        setText(v[BS_PAY], payer.account);
        setText(v[BIC_PAY], payer.bik);
        setText(v[NAME_BIC_PAY], payer.bankName);
        setText(v[BS_KS_PAY], payer.correspondentAccount);
        setText(v[INN_RCP], payee.inn);
        setText(v[KPP_RCP], payee.kpp);
        setText(v[CNAME_UBP_RCP], payee.name);
        setText(v[BS_RCP], payee.account);
        setText(v[BIC_RCP], payee.bik);
        setText(v[NAME_BIC_RCP], payee.bankName);
        setText(v[BS_KS_RCP], payee.correspondentAccount);
        v[DATE_PAY] = t.due;
        setText(v[ORDER_PAY], t.priority);
        setText(v[UIN], t.uin);
        v[PURPOSE] = (t.purpose1.trimmed() + u' ' + t.purpose2.trimmed()).left(254);
        setText(v[PAYSTATUS], t.n101);
        setText(v[KBK], w.newFormats ? withoutBlanks(t.n104) : t.n104);
        setText(v[OKATO], t.n105);
        setText(v[OSNPLAT], t.n106);
        setText(v[NAL_PER], t.n107);
        setText(v[NUM_DOK], t.n108);
        setText(v[DATE_DOK], t.n109);
        setText(v[TYPE_PL], t.n110);
        setText(v[KOD_TOFK_PAY], payer.treasuryCode);
        setText(v[NAME_TOFK_PAY], payer.treasuryName);
        setText(v[KOD_UBP_PAY], payer.budgetCode);
        setText(v[NAME_UBP_PAY], payer.name);
        setText(v[LS_PAY_RCP], row.details.parties.recipientPersonalAccount);
        orderValues.write(o, v);

        for (const PostingLine& line : lines.of(at)) {
            setText(l[L_KBK], line.code.code);
            setText(l[L_TYPE_KBK], line.code.type);
            setText(l[L_ADD_KLASS], line.statdop);
            l[L_SUM] = line.sum;
            if (reserve) {
                setText(l[L_REZERV], line.reserve);
            }
            setText(l[L_KOD_FIN], line.budget ? budgetFinance : otherFinance);
            lineValues.write(o, l);
        }
    }
    o.file_close();
    o.get_error_log();
    return true;
}

}  // namespace

std::span<const OrderFileWriter> orderFileWriters() {
    return kWriters;
}

QStringList orderFileGaps() {
    QStringList gaps;
    for (const RecordLayout& layout : recordLayouts()) {
        if (!QString::fromLatin1(layout.name).startsWith(QLatin1String("PP "))) {
            continue;
        }
        const LayoutValues order(layout, "PPT", kOrderNames);
        const LayoutValues line(layout, "PPST", kLineNames);
        for (const QString& gap : LayoutValues::gaps({&order, &line})) {
            gaps << QString::fromLatin1(layout.name) + u' ' + gap;
        }
    }
    return gaps;
}

void registerOrderFileWriters(m_class_fk_import& object) {
    for (const OrderFileWriter& w : kWriters) {
        object.registerWriter(
            QString::fromLatin1(w.name),
            [&w](m_class_fk_import& o, const std::vector<XValue>& p) -> WriterResult {
                return writeOrderFile(o, w, p);
            });
    }
}

}  // namespace vorn::treasury
