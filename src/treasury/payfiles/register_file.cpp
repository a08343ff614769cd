#include "treasury/payfiles/register_file.h"

#include "platform/codepage/codepage.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/shell/desktop.h"
#include "platform/ui/ui.h"
#include "platform/write_refusal.h"
#include "shell/services/cls_org.h"
#include "shell/services/parameter_stores.h"
#include "treasury/engine/file_name.h"
#include "treasury/payfiles/day_orders.h"
#include "treasury/payfiles/register_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorn::treasury {

namespace {

constexpr const char* kPPGroupA[] = {
    "NUM_PP",     "DATE_PP",     "VID_PL",    "SUM_PP",     "INN_PAY",      "KPP_PAY",
    "KOD_BP_PAY", "NAME_BP_PAY", "NAME_PAY",  "NUM_LS_PAY", "KOD_TOFK_PAY", "INN_OK_PAY",
    "NM_OK_PAY",  "RS_PAY",      "BIK_PAY",   "BANK_PAY",   "FILIAL_PAY",   "KS_PAY",
    "INN_RCP",    "KPP_RCP",     "NAME_RCP",  "INN_OK_RCP", "NM_OK_RCP",    "RS_RCP",
    "LS_RCP",     "BIK_RCP",     "BANK_RCP",  "FILIAL_RCP", "KS_RCP",       "TIME_PAY",
    "ORDER_PAY",  "PURPOSE",     "PRINT_KPP", "PAYSTATUS",  "KBKD",         "PAYOKATO",
    "OSNPLAT",    "NAL_PER",     "N_DOK",     "D_DOK",      "TYPE_PL",      "NAME_BUDG",
};
constexpr std::size_t kPPGroupB = 41;  // the same without NAME_BUDG

constexpr const char* kPPSTGroupA[] = {
    "GLAVA", "RAZDEL",    "STATIA",  "VID",    "E_KLASS", "KKIVNF",  "KKIVF",
    "KDOH",  "ADD_KLASS", "KOD_FIN", "NUM_BO", "MON_FIN", "SUM_STR", "REZERV",
};
constexpr const char* kPPSTGroupB[] = {
    "GLAVA", "RAZDEL", "STATIA", "VID",     "ADD_KLASS", "E_KLASS", "KKIVNF",
    "KKIVF", "KDOH",   "NUM_BO", "MON_FIN", "SUM_STR",   "REZERV",
};
constexpr const char* kFK[] = {"NUM_VER", "FORMER", "FORM_VER", "NORM_DOC"};

// A text of the code as a view, its length that of the literal: a view made of a literal where
// it is used counts its characters there, every time, and the register's remarks are used for
// every order.
template <std::size_t N>
constexpr QStringView literal(const char16_t (&text)[N]) {
    return QStringView(text, qsizetype(N - 1));
}

// An amount in kopecks as registerKopecks writes it, set down in place: each order's is written
// in both of its lines.
class Kopecks {
public:
    explicit Kopecks(const Money& amount) {
        char digits[24];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), amount.units()).ptr;
        size_ = end - digits;
        std::copy(digits, end, text_);
    }
    QStringView view() const { return QStringView(text_, size_); }

private:
    char16_t text_[24];
    qsizetype size_;
};

// The first posting of a document, as the register reads it.
struct Posting {
    bool exists = false;
    QString razdel, cstat, vrash, stat, statdop, vidb, statadm, credit, debit, schd, schk;
};

// Whether two texts are the very same: one text shared, or both empty alike (an empty text
// holds nothing to share).
bool sameText(const QString& a, const QString& b) {
    return a.isSharedWith(b) || (a.isEmpty() && b.isEmpty() && a.isNull() == b.isNull());
}

// A text worked out from a value by a rule, kept while the value is the very same text: the
// day's reader gives a value that repeats from order to order as one text. The texts of the
// last two values are kept, for a day whose orders take two values in turn (one payer with its
// requisites row and one with its own copy).
class Derived {
public:
    template <class Rule>
    const QString& operator()(const QString& value, Rule&& rule) {
        if (kept(last_, value)) {
            return slots_[last_].text;
        }
        last_ ^= 1;
        Slot& slot = slots_[last_];
        if (!kept(last_, value)) {
            slot.value = value;  // held, so that its text is not freed and its place reused
            slot.text = rule(value);
            slot.made = true;
        }
        return slot.text;
    }

private:
    bool kept(int at, const QString& value) const {
        return slots_[at].made && sameText(value, slots_[at].value);
    }
    struct Slot {
        bool made = false;
        QString value;
        QString text;
    };
    Slot slots_[2];
    int last_ = 0;
};

// What a PPST line takes from a posting, with the remarks it makes: the orders of a day mostly
// share their classification.
struct PostingCodes {
    bool made = false;
    Posting post;  // the posting it was worked out from
    QString glava, razdel, statia, vid, addKlass, eKlass, internal, external;
    QString kodFin;
    QStringList remarks;
    bool counts = false;  // a remark among them counts against the file
    // The line before the order's amount and after it, set down once: the lines made of the
    // codes differ in their amounts alone.
    std::u16string beforeAmount, afterAmount;
    // The characters of its line that the code page lacks, found in the first line made of it:
    // the line holds nothing else but Latin letters and digits.
    bool searched = false;
    QString foreign;
};

bool sameTexts(const Posting& a, const Posting& b) {
    if (a.exists != b.exists) {
        return false;
    }
    for (auto field : {&Posting::razdel, &Posting::cstat, &Posting::vrash, &Posting::stat,
                       &Posting::statdop, &Posting::vidb, &Posting::statadm, &Posting::credit,
                       &Posting::debit, &Posting::schd, &Posting::schk}) {
        if (!sameText(a.*field, b.*field)) {
            return false;
        }
    }
    return true;
}

// Fields of a line set down for each of the last two sets of the values they are made of, with
// their remarks: the orders after whose values are the very same texts take them as they are.
template <std::size_t N>
struct KeptFields {
    struct Set {
        bool made = false;
        std::array<QString, N> values;
        std::u16string text;  // the fields, each followed by the separator
        QStringList remarks;
        bool counts = false;  // a remark among them counts against the file
    };
    Set sets[2];
    int last = 0;
};

class Composer {
public:
    Composer(shell::cls_Org& org, const RegisterSettings& s, const RegisterSwitches& sw,
             int targetWidth);

    // The PP line of an order with its remarks; its amount in kopecks, which its PPST line
    // repeats.
    Kopecks order(const DayOrder& doc, const OrderTerms& o, const OrderParties& p,
                  RegisterText& out);
    // The PPST line of the order from the order's first posting, set down as `line`; the
    // codes it was made of, with the remarks they make (matches is cleared by one that
    // counts) and the characters of the line the code page lacks.
    const PostingCodes& posting(const Posting& post, QStringView kopecks, QString& line,
                                bool& matches);

private:
    // Where each remark keeps the last line it made.
    enum Said {
        kNumber,
        kKind,
        kSum,
        kInn,
        kKpp,
        kBudgetCode,
        kAccount,
        kPayerRs,
        kPayerBik,
        kPayerBank,
        kPayerKs,
        kRcpInn,
        kRcpKpp,
        kRcpName,
        kRcpRs,
        kRcpLs,
        kRcpBik,
        kRcpBank,
        kRcpKs,
        kPriority,
        kPurpose,
        kStatus,
        kKbk,
        kOkato,
        kBasis,
        kPeriod,
        kDocNumber,
        kType,
        kGlava,
        kRazdel,
        kStatia,
        kVid,
        kAddKlass,
        kEKlass,
        kInternal,
        kExternal,
        kSaidCount
    };

    // The line being set down starts anew.
    void startLine() { at_ = line_.get(); }
    // Room for `size` more characters of the line.
    void room(qsizetype size) {
        if (lineEnd_ - at_ < size) {
            grow(size);
        }
    }
    void grow(qsizetype size);
    // A field of the line being set down, followed by the separator.
    void put(QStringView field) {
        const qsizetype size = field.size();
        room(size + 1);
        at_ = std::copy_n(field.utf16(), size, at_);
        *at_++ = u'|';
    }
    // The line set down, as one text made at its length.
    QString lineText() const {
        return QString(reinterpret_cast<const QChar*>(line_.get()), at_ - line_.get());
    }
    // A remark line: its prefix, its text and the value tested. A remark made again of the
    // same value is the line made the last time.
    void remark(Said slot, QStringView prefix, QStringView text, QStringView value,
                bool counts = true) {
        Remark& said = said_[slot];
        // The same prefix and text kept where they were the last time: only the value is
        // compared.
        const qsizetype head = prefix.size() + text.size() + 2;
        const qsizetype size = head + value.size() + 2;
        if (said.prefix != prefix.utf16() || said.text != text.utf16() ||
            said.line.size() != size ||
            QStringView(said.line).sliced(head, value.size()) != value) {
            QString line(size, Qt::Uninitialized);
            QChar* at = line.data();
            for (QStringView part : {prefix, text, literal(u"( "), value, literal(u" )")}) {
                at = std::copy(part.begin(), part.end(), at);
            }
            said.line = std::move(line);
            said.prefix = prefix.utf16();
            said.text = text.utf16();
        }
        report_->append(said.line);
        if (counts) {
            *matches_ = false;
        }
    }
    template <std::size_t N>
    void remark(Said slot, QStringView prefix, const char16_t (&text)[N], QStringView value,
                bool counts = true) {
        remark(slot, prefix, literal(text), value, counts);
    }
    static constexpr QStringView flagged() { return literal(u"!    "); }
    // A value of the order without its blanks, as registerWithoutBlanks gives it: the value
    // itself where it has none, as most have, else made in `scratch`.
    static QStringView withoutBlanks(const QString& text, QString& scratch) {
        if (text.isEmpty() ||
            (!text.front().isSpace() && !text.back().isSpace() && !text.contains(u' '))) {
            return text;
        }
        scratch = registerWithoutBlanks(text);
        return scratch;
    }
    static constexpr QStringView plain() { return literal(u"     "); }
    // The bank name of a side as written, with its remarks; `cleaned` and `shortened` keep
    // the side's.
    const QString& bankName(const QString& raw, Said slot, QStringView longRemark,
                            QStringView noteRemark, Derived& cleaned, Derived& shortened);
    // Fields of the line with their remarks, set down by `setDown` or copied as they were set
    // down of the same values.
    template <std::size_t N, class SetDown>
    void fieldsOnce(KeptFields<N>& kept, const std::array<const QString*, N>& values,
                    SetDown&& setDown);
    // The payer's fields of the PP line, 5 to 18, and those of the budget payment, 34 to 42,
    // with their remarks.
    void setPayerFields(const OrderParty& payer);
    void setBudgetFields(const OrderTerms& o);
    // The recipient's fields of the PP line from its account, 24 to 30, with their remarks;
    // `personal` is its personal account, of its requisites row or else of the order.
    void setRecipientBankFields(const OrderParty& rcp, const QString& personal);
    // The budget codes of a posting with their remarks, worked out into `codes`.
    void postingCodes(const Posting& post, PostingCodes& codes);
    // The fields of the PPST line made of the codes, before the amount and after it.
    void setDownAroundAmount(PostingCodes& codes);
    // A bank's name cut at its town (while the setting says so) and to the length.
    QString shorten(const QString& name, int length) const {
        return (sw_.cutTown ? org_.cGetWord(name, length, QStringLiteral(" г"), true)
                            : name.left(length))
            .trimmed();
    }
    // The kind of payment of an order; the orders of a day mostly share one, read once.
    const RegisterKind& kindOf(const QString& text) {
        if (!kindRead_ || text != kindText_) {
            kindText_ = text;
            kind_ = registerPaymentKind(text);
            kindRead_ = true;
        }
        return kind_;
    }

    shell::cls_Org& org_;
    const RegisterSettings& s_;
    const RegisterSwitches& sw_;
    int targetWidth_;
    bool groupA_;
    // The format's rules, and what the settings give every order alike.
    bool late_;        // 2007.03 and later
    bool latest_;      // 2007.07 and later
    bool format2008_;  // 2008.03
    bool bank160_;     // bank names up to 160 characters
    QString code_;     // the organisation code as written
    QString account_;  // the payer's personal account as written
    QString treasuryCode_, treasuryInn_, treasuryName_;
    QString budgetName_;
    QStringList* report_ = nullptr;
    bool* matches_ = nullptr;
    // The line being set down, kept from order to order, and where it ends.
    std::unique_ptr<char16_t[]> line_;
    char16_t* at_ = nullptr;
    char16_t* lineEnd_ = nullptr;
    bool kindRead_ = false;
    QString kindText_;
    RegisterKind kind_;
    // The last line each remark made, with where its prefix and text were kept.
    struct Remark {
        const char16_t* prefix = nullptr;
        const char16_t* text = nullptr;
        QString line;
    };
    Remark said_[kSaidCount];
    QString targetRemark_;  // the target article's width, in its remark
    // The texts worked out from what repeats from order to order.
    QDate date_;
    QString dateText_;
    // The priority read from the order's text, kept while the text is the very same.
    bool priorityRead_ = false;
    QString priorityText_;
    qint64 priority_ = 0;
    Derived payerName_, payerNameForBank_, payerAccount_, payerBik_, payerBank_, payerBankShort_,
        payerCorrespondent_;
    QString rcpName_;  // a recipient's name cleaned
    Derived rcpInn_, rcpKpp_, rcpAccount_, rcpPersonal_, rcpBik_, rcpBank_, rcpBankShort_,
        rcpCorrespondent_;
    PostingCodes codes_;
    KeptFields<8> payerFields_;          // 5 to 18, of the payer and its bank
    KeptFields<5> recipientBankFields_;  // 24 to 30, of the recipient's accounts and bank
    KeptFields<8> budgetFields_;         // 34 to 42, of the budget payment
    QString scratch_[6];                 // the order's values that had blanks, without them
};

Composer::Composer(shell::cls_Org& org, const RegisterSettings& s, const RegisterSwitches& sw,
                   int targetWidth)
    : org_(org), s_(s), sw_(sw), targetWidth_(targetWidth), groupA_(registerGroupA(s.format)) {
    const auto in = [&s](std::initializer_list<const char*> formats) {
        for (const char* f : formats) {
            if (s.format == QLatin1String(f)) {
                return true;
            }
        }
        return false;
    };
    late_ = in({"2007.03", "2007.07", "2008.03"});
    latest_ = in({"2007.07", "2008.03"});
    format2008_ = s.format == u"2008.03";
    bank160_ = sw.bank160 || s.format == u"2007.03";
    code_ = registerWithoutBlanks(registerOrganisationCode(s.organisationCode));
    account_ = registerWithoutBlanks(s.account);
    treasuryCode_ = s.treasuryCode.trimmed();
    treasuryInn_ = s.treasuryInn.trimmed();
    const QString name = s.treasuryName.trimmed();
    treasuryName_ = s.format == u"2007.07" ? name : name.left(kRegisterTreasuryName);
    if (groupA_) {
        budgetName_ = registerSqueezed(s.budgetName).left(kRegisterBudgetName);
    }
    targetRemark_ = QStringLiteral("Код по КЦСР не равен %1 символам").arg(targetWidth_);
    grow(1024);
}

void Composer::grow(qsizetype size) {
    const qsizetype used = at_ - line_.get();
    const qsizetype capacity = std::max<qsizetype>(2 * (lineEnd_ - line_.get()), used + size);
    auto line = std::make_unique_for_overwrite<char16_t[]>(capacity);
    std::copy_n(line_.get(), used, line.get());
    line_ = std::move(line);
    at_ = line_.get() + used;
    lineEnd_ = line_.get() + capacity;
}

const QString& Composer::bankName(const QString& raw, Said slot, QStringView longRemark,
                                  QStringView noteRemark, Derived& cleaned, Derived& shortened) {
    const QString& name = cleaned(raw, [](const QString& t) { return registerCleaned(t); });
    const int length = bank160_ ? 160 : 50;
    if (name.size() > length) {
        if (bank160_) {
            remark(slot, literal(u"!     "), longRemark, name);
        } else {
            remark(slot, plain(), noteRemark, name, false);
        }
    }
    return shortened(name, [&](const QString& n) { return shorten(n, length); });
}

template <std::size_t N, class SetDown>
void Composer::fieldsOnce(KeptFields<N>& kept, const std::array<const QString*, N>& values,
                          SetDown&& setDown) {
    const auto made = [&values](const typename KeptFields<N>::Set& set) {
        if (!set.made) {
            return false;
        }
        for (std::size_t i = 0; i < N; ++i) {
            if (!sameText(set.values[i], *values[i])) {
                return false;
            }
        }
        return true;
    };
    if (!made(kept.sets[kept.last])) {
        kept.last ^= 1;
        if (!made(kept.sets[kept.last])) {
            auto& set = kept.sets[kept.last];
            set = {};
            set.made = true;
            for (std::size_t i = 0; i < N; ++i) {
                set.values[i] = *values[i];
            }
            QStringList* const report = report_;
            bool* const matches = matches_;
            bool clean = true;
            report_ = &set.remarks;
            matches_ = &clean;
            const qsizetype from = at_ - line_.get();
            setDown();
            set.text.assign(line_.get() + from, at_);
            set.counts = !clean;
            report_ = report;
            matches_ = matches;
            report_->append(set.remarks);
            if (set.counts) {
                *matches_ = false;
            }
            return;
        }
    }
    const auto& set = kept.sets[kept.last];
    room(qsizetype(set.text.size()));
    at_ = std::copy(set.text.begin(), set.text.end(), at_);
    report_->append(set.remarks);
    if (set.counts) {
        *matches_ = false;
    }
}

void Composer::setPayerFields(const OrderParty& payer) {
    const auto add = [this](QStringView field) { put(field); };
    const QStringView inn = QStringView(payer.inn).trimmed();
    if (inn.size() > 12 || inn.isEmpty()) {
        remark(kInn, late_ ? flagged() : plain(), u"ИНН ПБС или ФО больше 12 символов", inn);
    }
    const QStringView kpp = QStringView(payer.kpp).trimmed();
    if (kpp.size() != 9) {
        remark(kKpp, late_ ? flagged() : plain(), u"КПП ПБС или ФО не равен 9 символам", kpp);
    }
    if (code_.size() != 5) {
        remark(kBudgetCode, plain(), u"Код бюджета получалеля не равен 5 символам.", code_);
    }
    add(inn);
    add(kpp);
    add(code_);
    add(QStringView(payerName_(payer.name, [](const QString& t) {
            return registerCleaned(t);
        })).left(512));
    add(QStringView(payerNameForBank_(payer.nameForBank, [](const QString& t) {
            return registerCleaned(t);
        })).left(160));
    if (account_.size() != 11) {
        remark(kAccount, latest_ ? literal(u"    ") : flagged(),
               u"Лицевой счёт плательщика не равен 11 символам.", account_);
    }
    add(account_);
    add(treasuryCode_);
    add(treasuryInn_);
    add(treasuryName_);
    const QString& rs =
        payerAccount_(payer.account, [](const QString& t) { return registerWithoutBlanks(t); });
    if (rs.size() != 20) {
        remark(kPayerRs, flagged(), u"Расчётный счёт органа ФК плательщика не равен 20 символам.",
               rs);
    }
    const QString& bik =
        payerBik_(payer.bik, [](const QString& t) { return registerWithoutBlanks(t); });
    if (bik.size() != 9) {
        remark(kPayerBik, flagged(), u"БИК банка плательщика не равен 9 символам.", bik);
    }
    add(rs);
    add(bik);
    add(bankName(payer.bankName, kPayerBank,
                 literal(u"Наименование банка плательщика больше 160 символов"),
                 literal(u"Наименование банка плательщика больше 50 символов"), payerBank_,
                 payerBankShort_));
    const QString& ks = payerCorrespondent_(payer.correspondentAccount,
                                            [](const QString& t) { return registerSqueezed(t); });
    if (ks.size() != 20) {
        remark(kPayerKs, plain(), u"Коррсчёт банка Плательщика в РКЦ не равен 20 символам", ks);
    }
    add({});
    add(ks);
}

Kopecks Composer::order(const DayOrder& doc, const OrderTerms& o, const OrderParties& p,
                        RegisterText& out) {
    report_ = &out.report;
    matches_ = &out.matches;
    const QStringView number = QStringView(doc.number).trimmed();
    // The order's line of the report, made at its length.
    QString head(number.size() + 8, Qt::Uninitialized);
    QChar* at = head.data();
    for (QStringView part : {literal(u"Номер ="), number, literal(u":")}) {
        at = std::copy(part.begin(), part.end(), at);
    }
    out.report.append(std::move(head));
    // The line is set down field by field, each followed by the separator.
    startLine();
    const auto add = [this](QStringView field) { put(field); };
    add(literal(u"PP"));

    // 1 to 4: the order itself.
    if (number.size() > 10 || number.isEmpty()) {
        remark(kNumber, flagged(), u"Номер платёжного поручения больше 10 символов", number);
    }
    add(number.left(10));
    if (doc.date != date_ || dateText_.isNull()) {
        date_ = doc.date;
        dateText_ = registerDate(doc.date);
    }
    add(dateText_);
    static const QString noKind;
    const RegisterKind& kind = kindOf(o.kind ? *o.kind : noKind);
    if (!kind.known) {
        remark(kKind, flagged(), u"Неизвестный вид платежа.", kind.read);
    }
    const Kopecks amount(o.sum);
    const QStringView kopecks = amount.view();
    if (kopecks.size() - (kopecks.startsWith(u'-') ? 1 : 0) > 10) {
        // Past the format's ten digits: written whole, never cut, and told.
        remark(kSum, flagged(), u"Сумма платёжного поручения больше 10 цифр в копейках", kopecks);
    } else if (o.sum < Money()) {
        // The format's kopecks have no sign: a reversal's amount is written as it stands and
        // told, so that the order is mended before the file goes out.
        remark(kSum, flagged(), u"Сумма платёжного поручения отрицательная", kopecks);
    }
    add(kind.code);
    add(kopecks);

    // 5 to 18: the payer, its Treasury body and its bank, with their remarks.
    const OrderParty& payer = p.payer;
    fieldsOnce(payerFields_,
               {&payer.inn, &payer.kpp, &payer.name, &payer.nameForBank, &payer.account, &payer.bik,
                &payer.bankName, &payer.correspondentAccount},
               [&] { setPayerFields(payer); });

    // 19 to 30: the recipient and its bank.
    const OrderParty& rcp = p.recipient;
    const QString& innRcp =
        rcpInn_(rcp.inn, [](const QString& t) { return registerWithoutBlanks(t); });
    if (innRcp.size() > 12) {
        remark(kRcpInn, plain(), u"ИНН получателя больше 12 символов", innRcp);
    }
    const QString& kppRcp =
        rcpKpp_(rcp.kpp, [](const QString& t) { return registerWithoutBlanks(t); });
    if (kppRcp.size() != 9) {
        remark(kRcpKpp, plain(), u"КПП получателя не равен 9 символам", kppRcp);
    }
    // The recipients' names mostly differ from order to order: taken in place where the rules
    // leave them as they are.
    const QStringView nameRcp = registerCleaned(rcp.name, rcpName_);
    if (nameRcp.size() > 160) {
        // The field holds 160 characters: what it loses is told with the whole name.
        remark(kRcpName, plain(), u"Наименование получателя больше 160 символов", nameRcp);
    }
    add(innRcp);
    add(kppRcp);
    add(nameRcp.left(160));
    add({});
    add({});
    // 24 to 30: the recipient's accounts and bank.
    const QString& personal = rcp.linked ? rcp.personalAccount : p.recipientPersonalAccount;
    fieldsOnce(recipientBankFields_,
               {&rcp.account, &personal, &rcp.bik, &rcp.bankName, &rcp.correspondentAccount},
               [&] { setRecipientBankFields(rcp, personal); });

    // 31 to 42: priority, purpose and the budget-payment fields.
    if (!priorityRead_ || !sameText(o.priority, priorityText_)) {
        priorityText_ = o.priority;
        priority_ = registerNumber(o.priority);
        priorityRead_ = true;
    }
    const qint64 priority = priority_;
    if (priority >= 10 || priority < 0) {
        remark(kPriority, flagged(), u"Очерёдность платежа больше 1 символа.",
               QString::number(priority));
        add(literal(u"1"));
    } else {
        const char16_t digit = char16_t(u'0' + priority);
        add(QStringView(&digit, 1));
    }
    // The purpose is made in its place in the line, at most as long as its texts.
    room(o.purpose1.size() + o.purpose2.size() + 1);
    const QStringView purpose(
        at_, registerPurposeInto(o.purpose1, o.purpose2, sw_.keepLf, sw_.keepCr, at_));
    if (purpose.size() > 210 || purpose.isEmpty()) {
        remark(kPurpose, flagged(), u"Назначение платежа больше 210 символов", purpose);
    }
    at_ += std::min<qsizetype>(purpose.size(), 210);
    *at_++ = u'|';
    add(kppRcp.isEmpty() ? literal(u"0") : literal(u"1"));
    fieldsOnce(budgetFields_,
               {&o.n101, &o.n104, &o.n105, &o.n106, &o.n107, &o.n108, &o.n109, &o.n110},
               [&] { setBudgetFields(o); });
    out.lines.append(lineText());
    ++out.orders;
    return amount;
}

void Composer::setRecipientBankFields(const OrderParty& rcp, const QString& personal) {
    const auto add = [this](QStringView field) { put(field); };
    const QString& rsRcp =
        rcpAccount_(rcp.account, [](const QString& t) { return registerWithoutBlanks(t); });
    if (rsRcp.size() != 20) {
        remark(kRcpRs, plain(), u"Расчётный счёт получателя не равен 20 символам", rsRcp);
    }
    const QString& lsRcp =
        rcpPersonal_(personal, [](const QString& t) { return registerWithoutBlanks(t); });
    if (lsRcp.size() != 11) {
        remark(kRcpLs, plain(), u"Лицевой счёт получателя не равен 11 символам", lsRcp);
    }
    const QString& bikRcp =
        rcpBik_(rcp.bik, [](const QString& t) { return registerWithoutBlanks(t); });
    if (bikRcp.size() != 9) {
        remark(kRcpBik, flagged(), u"БИК банка получателя не равен 9 символам.", bikRcp);
    }
    add(rsRcp);
    add(lsRcp);
    add(bikRcp);
    add(bankName(
        rcp.bankName, kRcpBank, literal(u"Наименование банка получателя больше 160 символов"),
        literal(u"Наименование банка получателя больше 50 символов"), rcpBank_, rcpBankShort_));
    const QString& ksRcp = rcpCorrespondent_(
        rcp.correspondentAccount, [](const QString& t) { return registerWithoutBlanks(t); });
    if (ksRcp.size() != 20) {
        remark(kRcpKs, plain(), u"Коррсчёт банка получателя в РКЦ не равен 20 символам", ksRcp);
    }
    add({});
    add(ksRcp);
    add({});
}

void Composer::setBudgetFields(const OrderTerms& o) {
    const auto add = [this](QStringView field) { put(field); };
    const QStringView status = QStringView(o.n101).trimmed();
    if (status.size() != 2) {
        remark(kStatus, plain(), u"Статус юридического лица не равен 2 символам", status);
    }
    const QStringView kbk = withoutBlanks(o.n104, scratch_[0]);
    if (kbk.size() != 20) {
        remark(kKbk, plain(), u"Код бюджетной классификации доходов не равен 20 символам", kbk);
    }
    const QStringView okato = withoutBlanks(o.n105, scratch_[1]);
    if (okato.size() != 11) {
        remark(kOkato, plain(), u"Код ОКАТО не равен 11 символам", okato);
    }
    add(status);
    add(kbk);
    add(okato);
    const QStringView basis = QStringView(o.n106).trimmed();
    if (latest_) {
        if (basis.size() > 3) {
            remark(kBasis, plain(), u"Показатель основания платежа больше 3 символов", basis);
        }
    } else if (basis.size() != 2 && basis.size() != 3) {
        remark(kBasis, plain(), u"Показатель основания платежа не равен 2 или 3 символам", basis);
    }
    const QStringView period = withoutBlanks(o.n107, scratch_[2]);
    if (late_) {
        if (period.size() > 10) {
            remark(kPeriod, plain(), u"Показатель налогового периода больше 10 символов", period);
        }
    } else if (period.size() != 10) {
        remark(kPeriod, plain(), u"Показатель налогового периода не равен 10 символам", period);
    }
    const QStringView docNumber = withoutBlanks(o.n108, scratch_[3]);
    if (format2008_) {
        if (docNumber.size() > 15) {
            remark(kDocNumber, plain(), u"Показатель номера документа больше 15 символов",
                   docNumber);
        }
    } else if (docNumber.size() > 10) {
        remark(kDocNumber, plain(), u"Показатель номера документа больше 10 символов", docNumber);
    }
    const QStringView type = withoutBlanks(o.n110, scratch_[4]);
    if (latest_) {
        if (type.size() > 2) {
            remark(kType, plain(), u"Тип платежа больше 2 символов", type);
        }
    } else if (type.size() != 2) {
        remark(kType, plain(), u"Тип платежа не равен 2 символам", type);
    }
    add(basis);
    add(period);
    add(docNumber);
    add(withoutBlanks(o.n109, scratch_[5]));
    add(type);
    if (groupA_) {
        add(budgetName_);
    }
}

void Composer::postingCodes(const Posting& post, PostingCodes& c) {
    c = PostingCodes();
    c.made = true;
    c.post = post;
    c.kodFin = QStringLiteral("2");
    bool matches = true;
    report_ = &c.remarks;
    matches_ = &matches;
    if (post.exists) {
        const QString chapter =
            post.statadm.trimmed().toLongLong() != 0 ? post.statadm.trimmed() : s_.chapter;
        c.glava = registerWithoutBlanks(chapter);
        if (c.glava.size() != 3) {
            remark(kGlava, plain(), u"Код по ППП не равен 3 символам", c.glava);
        }
        if (post.razdel.trimmed().isEmpty()) {
            c.glava.clear();
        }
        c.razdel = registerWithoutBlanks(s_.offBudget ? QStringLiteral("0000") : post.razdel);
        if (c.razdel.size() != 4) {
            remark(kRazdel, plain(), u"Код по ФКР не равен 4 символам", c.razdel);
        }
        c.statia = registerWithoutBlanks(s_.offBudget ? QString(targetWidth_, u'0') : post.cstat);
        if (c.statia.size() != targetWidth_) {
            remark(kStatia, plain(), targetRemark_, c.statia);
        }
        c.vid = registerWithoutBlanks(s_.offBudget ? QStringLiteral("000") : post.vrash);
        if (c.vid.size() != 3) {
            remark(kVid, plain(), u"Код по КВР не равен 3 символам", c.vid);
        }
        const QString addFull = registerWithoutBlanks(post.statdop);
        auto addRemark = [&] {
            if (addFull.size() > 20) {
                remark(kAddKlass, plain(),
                       u"Дополнительная бюджетная классификация больше 20 символов", addFull);
            }
        };
        c.addKlass = addFull.left(20);
        c.eKlass = registerWithoutBlanks(post.stat);
        auto eRemark = [&] {
            if (c.eKlass.size() != 3) {
                remark(kEKlass, plain(), u"Код по ЭКР не равен 3 символам", c.eKlass);
            }
        };
        // The remarks follow the order the line writes its fields in.
        if (groupA_) {
            eRemark();
        } else {
            addRemark();
            eRemark();
        }
        const RegisterSources sources = registerSources(post.credit, post.debit);
        if (!sources.internal.isEmpty() && sources.internal.size() != 20) {
            remark(kInternal, flagged(), u"Код КИВнФ не равен 20 символам", sources.internal);
        }
        if (!sources.external.isEmpty() && sources.external.size() != 20) {
            remark(kExternal, flagged(), u"Код КИВФ не равен 20 символам", sources.external);
        }
        if (groupA_) {
            addRemark();
        }
        if (registerSourceAccounts(post.schd, post.schk)) {
            c.internal = sources.internal.left(20);
            c.external = sources.external.left(20);
        }
        const QString kind = post.vidb.trimmed();
        if (kind == u"0" || kind == u"1" || kind == u"3") {
            c.kodFin = kind;
        }
    }
    c.counts = !matches;
}

void Composer::setDownAroundAmount(PostingCodes& c) {
    const auto fields = [this](std::initializer_list<QStringView> values) {
        for (QStringView f : values) {
            put(f);
        }
    };
    const QStringView none;
    startLine();
    put(literal(u"PPST"));
    if (groupA_) {
        fields({c.glava, c.razdel, c.statia, c.vid, c.eKlass, c.internal, c.external, none,
                c.addKlass, c.kodFin, none, none});
    } else {
        fields({c.glava, c.razdel, c.statia, c.vid, c.addKlass, c.eKlass, c.internal, c.external,
                none, none, none});
    }
    c.beforeAmount.assign(line_.get(), at_);
    // After the amount: its separator, then the empty reserve field.
    startLine();
    put(none);
    put(none);
    c.afterAmount.assign(line_.get(), at_);
}

const PostingCodes& Composer::posting(const Posting& post, QStringView kopecks, QString& line,
                                      bool& matches) {
    // PPST: the budget codes of the first posting, worked out again only for a posting whose
    // texts are not the last one's.
    if (!codes_.made || !sameTexts(post, codes_.post)) {
        postingCodes(post, codes_);
        setDownAroundAmount(codes_);
    }
    PostingCodes& c = codes_;
    if (c.counts) {
        matches = false;
    }
    // The line made at its length, in one piece.
    line =
        QString(qsizetype(c.beforeAmount.size()) + kopecks.size() + qsizetype(c.afterAmount.size()),
                Qt::Uninitialized);
    char16_t* at = reinterpret_cast<char16_t*>(line.data());
    at = std::copy(c.beforeAmount.begin(), c.beforeAmount.end(), at);
    at = std::copy_n(kopecks.utf16(), kopecks.size(), at);
    std::copy(c.afterAmount.begin(), c.afterAmount.end(), at);
    if (!c.searched) {
        c.foreign = registerForeignCharacters(line);
        c.searched = true;
    }
    return c;
}

// The first posting of each of the day's orders, read by the day's statement beside its order:
// a document's first posting is its least key, found in the posting index alone, and only that
// posting's row is read.
constexpr DayColumns kFirstPosting = {
    u"o.id, o.razdel, o.cstat, o.vrash, o.stat, o.statdop, o.vidb, o.statadm, o.kodandopk, "
    u"o.kodandopd, o.schd, o.schk",
    u"LEFT JOIN operab o ON o.id = (SELECT min(f.id) FROM operab f WHERE f.counter = d.counter)"};

// The first posting of an order from its row, from the first of its columns. The codes of a
// day's postings repeat from order to order: each is made once while it does.
class FirstPosting {
public:
    const Posting& operator()(const db::StreamedRow& r, int first) {
        Posting& p = post_;
        p.exists = r.type(first) != db::StreamedRow::Type::Null;
        if (!p.exists) {
            p = Posting();
            return p;
        }
        QString Posting::*const fields[] = {&Posting::razdel,  &Posting::cstat,   &Posting::vrash,
                                            &Posting::stat,    &Posting::statdop, &Posting::vidb,
                                            &Posting::statadm, &Posting::credit,  &Posting::debit,
                                            &Posting::schd,    &Posting::schk};
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            // A text that repeats is left in place: it is the same text. The codes take an
            // empty column and a null one alike, so a column is read without its type.
            const std::string_view bytes = r.filledText(first + 1 + int(i));
            Column& c = columns_[i];
            if (!c.made || bytes != c.bytes) {
                c.bytes.assign(bytes);
                c.text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
                c.made = true;
            }
            if (!sameText(p.*fields[i], c.text)) {
                p.*fields[i] = c.text;
            }
        }
        return p;
    }

private:
    // A column's last text, with the bytes it was made of.
    struct Column {
        bool made = false;
        std::string bytes;
        QString text;
    };
    Posting post_;
    Column columns_[11];
};

// Every text of an order that goes into its lines, given to `f` one by one.
template <class Order, class F>
void forEachOrderText(Order& o, F&& f) {
    f(o.document.number);
    for (auto* side : {&o.details.parties.payer, &o.details.parties.recipient}) {
        for (auto* t : {&side->inn, &side->kpp, &side->name, &side->account, &side->bik,
                        &side->bankName, &side->correspondentAccount, &side->nameForBank,
                        &side->personalAccount, &side->treasuryCode, &side->treasuryName,
                        &side->budgetCode, &side->okpo, &side->bankRegion}) {
            f(*t);
        }
    }
    f(o.details.parties.recipientPersonalAccount);
    auto& t = o.details.terms;
    if (t.kind) {
        f(*t.kind);
    }
    for (auto* text : {&t.priority, &t.uin, &t.purpose1, &t.purpose2, &t.n101, &t.n104, &t.n105,
                       &t.n106, &t.n107, &t.n108, &t.n109, &t.n110}) {
        f(*text);
    }
}

}  // namespace

const QStringList& registerFormats() {
    static const QStringList formats = {"2005.12", "2006.01", "2007.03", "2007.07", "2008.03"};
    return formats;
}

bool isRegisterFormat(const QString& format) {
    return registerFormats().contains(format.trimmed());
}

bool registerGroupA(const QString& format) {
    return format == u"2005.12" || format == u"2007.07" || format == u"2008.03";
}

std::span<const char* const> registerFields(const QString& format, const QString& tag) {
    const bool a = registerGroupA(format);
    if (tag == u"FK") {
        return kFK;
    }
    if (tag == u"PP") {
        return std::span<const char* const>(kPPGroupA).first(a ? std::size(kPPGroupA) : kPPGroupB);
    }
    if (tag == u"PPST") {
        return a ? std::span<const char* const>(kPPSTGroupA)
                 : std::span<const char* const>(kPPSTGroupB);
    }
    return {};
}

QString registerOrganisationCode(const QString& stored) {
    return stored.trimmed().rightJustified(5, u'0');
}

RegisterSwitches registerSwitches(shell::cls_Org& org, shell::ParameterReader& parameters) {
    auto on = [&](const char* key) {
        return org.cGetParamAdmins(QString::fromUtf8(key), QStringLiteral("F"), 0) == u"T";
    };
    return {on("РПлП_Банк160"), on("РПлП_Перенос_10"), on("РПлП_Перенос_13"),
            parameters.parameter(QStringLiteral("flag_cutgorod"), QStringLiteral("0"), std::nullopt,
                                 std::nullopt) == u"1"};
}

RegisterText composeRegister(db::Database& db, shell::cls_Org& org, int organisation, QDate date,
                             const RegisterSettings& settings, const RegisterSwitches& switches,
                             int targetWidth, QDate versionDate) {
    RegisterText out;
    out.lines.append(QStringLiteral("FK|") + settings.format + QStringLiteral("|kestro НП|") +
                     registerDate(versionDate) + QStringLiteral("||"));
    // The dialog's texts go into the lines too, their "|" as an order's.
    RegisterSettings dialog = settings;
    QStringList settingsBarred;
    for (QString* t :
         {&dialog.account, &dialog.organisationCode, &dialog.treasuryCode, &dialog.treasuryInn,
          &dialog.treasuryName, &dialog.budgetName, &dialog.chapter}) {
        if (t->contains(u'|')) {
            settingsBarred << *t;
            t->replace(u'|', u'/');
        }
    }
    Composer composer(org, dialog, switches, targetWidth);
    // The day's orders with their parties and terms by the statement the order files read them
    // by, each with its first posting beside it: its PP line and its PPST line are set down as
    // it is read, the remarks of the second after those of the first.
    FirstPosting firstPosting;
    const bool read = forEachDayOrder(
        db, {organisation, date, settings.account}, kFirstPosting,
        [&](const DayOrderDetails& given, const db::StreamedRow& r, int first) {
            // A "|" in a text would end its field there and move every field after it: it is
            // written as "/", and told.
            bool bars = false;
            forEachOrderText(given, [&bars](const QString& t) { bars = bars || t.contains(u'|'); });
            std::optional<DayOrderDetails> mended;
            // The dialog's are told with the first order.
            QStringList barred = out.orders == 0 ? settingsBarred : QStringList();
            if (bars) {
                mended = given;
                forEachOrderText(*mended, [&barred](QString& t) {
                    if (t.contains(u'|')) {
                        if (!barred.contains(t)) {
                            barred << t;
                        }
                        t.replace(u'|', u'/');
                    }
                });
            }
            const DayOrderDetails& o = mended ? *mended : given;
            const Kopecks kopecks =
                composer.order(o.document, o.details.terms, o.details.parties, out);
            out.lines.append(QString());
            const PostingCodes& codes = composer.posting(firstPosting(r, first), kopecks.view(),
                                                         out.lines.back(), out.matches);
            out.report.append(codes.remarks);
            // What the code page lacks goes into the file as "?": told with the characters.
            const QString foreign =
                registerForeignCharacters(out.lines[out.lines.size() - 2]) + codes.foreign;
            if (!foreign.isEmpty()) {
                out.report.append(
                    QStringLiteral("!    Символы, которых нет в кодовой странице 1251, "
                                   "записаны как \"?\"( ") +
                    registerForeignCharacters(foreign) + QStringLiteral(" )"));
                out.matches = false;
            }
            if (!barred.isEmpty()) {
                out.report.append(
                    QStringLiteral("!    Символ \"|\" разделяет поля файла, записан как \"/\"( ") +
                    barred.join(QStringLiteral(", ")) + QStringLiteral(" )"));
                out.matches = false;
            }
        });
    if (!read) {
        // A day that cannot be read has no orders, whatever was set down before.
        const QString header = out.lines.front();
        out = RegisterText();
        out.lines.append(header);
    }
    if (out.matches) {
        out.report = QStringList{QStringLiteral("Файл записан без ошибок")};
    }
    return out;
}

RegisterOutcome writeRegister(db::Database& db, shell::cls_Org& org, ui::Ui& ui, int organisation,
                              QDate date, const RegisterSettings& settings,
                              const RegisterSwitches& switches, int targetWidth,
                              QDate versionDate) {
    RegisterOutcome outcome;
    outcome.text =
        composeRegister(db, org, organisation, date, settings, switches, targetWidth, versionDate);
    if (outcome.text.orders == 0) {
        ui.messageBox(QStringLiteral("на дату ") + date.toString(QStringLiteral("dd/MM/yy")) +
                          QStringLiteral(" нет платежек."),
                      ui::kIconInformation, QStringLiteral(" Информация"));
        return outcome;
    }
    CFileName names(ui, date);
    // A folder kept in the Windows form names the same folder here.
    const QString folder = paths::local(settings.folder.trimmed(), QDir::currentPath());
    names.Init(folder, settings.extension,
               fileNamePart(registerOrganisationCode(settings.organisationCode)), date);
    QString name = names.сGetFileName();
    QString path = QDir(folder).filePath(name);
    // The name is made ours before the file is written: another workstation writing the day's
    // register into the same folder may have taken it since the folder was looked at, and the
    // rename of the finished file would put this one in place of that one. A link of that
    // name is taken too. The next name is looked for then.
    bool reserved = false;
    int refusal = 0;  // why the disk would not make or fill the file
    while (!name.isEmpty()) {
        QFile claim(path);
        errno = 0;
        if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            reserved = true;
            break;
        }
        refusal = errno;
        const QFileInfo at(path);
        if (!at.exists() && !at.isSymLink()) {
            break;  // the folder refuses the file
        }
        const QString next = names.сGetFileName();
        if (next == name) {
            break;
        }
        name = next;
        path = QDir(folder).filePath(name);
    }
    QByteArray bytes;
    for (const QString& line : outcome.text.lines) {
        codepage::appendCp1251Replacing(bytes, line);
        bytes.append("\r\n");
    }
    // Flushed before the commit: a buffer that the disk did not take whole is a write that
    // failed, which the commit alone lets pass.
    QSaveFile file(path);
    errno = 0;
    if (!reserved || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.flush() || !file.commit()) {
        const QString why = reserved ? paths::writeRefusal(errno, file.errorString())
                                     : paths::writeRefusal(refusal);
        if (reserved) {
            QFile::remove(path);  // the empty file that held the name
        }
        outcome.kind = RegisterOutcome::CannotCreate;
        ui.messageBox(QStringLiteral("Немогу создать файл ") + QDir::toNativeSeparators(path) +
                          (why.isEmpty() ? QString() : u'\n' + why),
                      ui::kIconInformation, QStringLiteral("Ошибка:"));
        return outcome;
    }
    outcome.kind = RegisterOutcome::Written;
    outcome.path = path;
    const QString report = outcome.text.report.join(QStringLiteral("\r\n"));
    if (settings.writeLog) {
        QSaveFile log(path + QStringLiteral(".log"));
        const QByteArray logBytes = codepage::toCp1251Replacing(report + QStringLiteral("\r\n"));
        if (!log.open(QIODevice::WriteOnly) || log.write(logBytes) != logBytes.size() ||
            !log.flush() || !log.commit()) {
            ui.messageBox(QStringLiteral("Немогу создать файл ") +
                              QDir::toNativeSeparators(path + QStringLiteral(".log")),
                          ui::kIconInformation, QStringLiteral("Ошибка:"));
        }
    }
    if (outcome.text.matches) {
        ui.messageBox(QStringLiteral("Файл записан без ошибок"), ui::kIconInformation,
                      QStringLiteral("Сообщение:"));
    } else {
        ui.messageBox(outcome.text.report.join(u'\n'), ui::kIconStop,
                      QStringLiteral("Следующие данные не соответствуют формату файла:"));
    }
    desktop::openAsText(path);
    return outcome;
}

}  // namespace vorn::treasury
