/*
 * Computes one invoice line's figures and reads or writes an entry of table_spr_uslugi, in a class
 * with two modes. The constructor picks the mode from the second argument and fills `values`,
 * which the window then reads and writes directly. Leaving a number box recalculates either the
 * sum or the price; both paths test the limit before they touch `values`. cmdGo ends the work:
 * line mode just reports success, directory mode pads the code, tests it for a duplicate and
 * stores the entry in one transaction. m_return_value stays empty until cmdGo succeeds, which is
 * how callers tell a cancelled window.
 */
#include "cashdocs/invoice/form_viddok_sfak_mat.h"

#include "platform/db/fixed_within.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

#include <algorithm>

namespace vorn::cashdocs {
namespace {

// The largest sum and price the editor's boxes show: 999 999 999 999.99 and 999 999 999.999.
constexpr std::int64_t kMostSumUnits = kMostShownAmountUnits;
constexpr std::int64_t kMostPriceUnits = 999'999'999'999;

// num / den rounded half away from zero, kept wide.
__int128 roundedWide(__int128 num, __int128 den) {
    // Integer division drops the fraction, so the half is added to the absolute value and the sign
    // put back afterwards: -15 over 10 gives 15 + 5 = 20, then 2, then -2.
    const __int128 a = num < 0 ? -num : num;
    const __int128 q = (a + den / 2) / den;
    return num < 0 ? -q : q;
}

// A missing argument reads as an empty value, so a caller may pass a shorter list: the invoice
// window gives four, and the group and article flag count as absent.
shell::XValue at(const std::vector<shell::XValue>& args, std::size_t i) {
    return i < args.size() ? args[i] : shell::XValue();
}

QString textOf(const shell::XValue& v) {
    return v.isText() ? v.text() : QString();
}

}  // namespace

form_viddok_sfak_mat::form_viddok_sfak_mat(shell::Session& session,
                                           const std::vector<shell::XValue>& args,
                                           std::optional<InvoiceLine> line)
    : session_(session) {
    const QString variant = textOf(at(args, 1)).trimmed();
    lineMode_ = variant.isEmpty();
    const shell::XValue left = at(args, 2);
    const shell::XValue top = at(args, 3);
    left_ = left.isNumber() ? int(left.number()) : 0;
    if (top.isNumber()) {
        top_ = int(top.number());
    }
    // Any non-empty sixth argument makes the rate box an article. The stored price option is then
    // not read and withoutVat_ stays false, which keeps the article number out of the limit test
    // in sumFromPriceRow.
    article_ = !at(args, 5).isEmpty();
    withoutVat_ = !article_ && session_.oadm
                                       .SelectParameter(QStringLiteral("sfak_chk_no_nds"), {}, {},
                                                        QStringLiteral("0"))
                                       .trimmed() == u"1";
    if (lineMode_) {
        values = line.value_or(InvoiceLine{});
        return;
    }
    const QString group = textOf(at(args, 4)).trimmed();
    group_ = group.isEmpty() ? QStringLiteral("00") : group;
    const shell::XValue id = at(args, 0);
    c_tab_ = id.isNumber() ? std::int64_t(id.number()) : 0;
    db::Database& db = session_.database();
    if (c_tab_ != 0) {
        const auto rows = db.query(
            u"SELECT kod, im, edizm, nal, kolm, cena, summ FROM "
            "table_spr_uslugi WHERE c_tab = ?",
            {qlonglong(c_tab_)});
        if (rows && !rows->empty()) {
            const db::Row r = (*rows)[0];
            values.kod = r[0].text();
            values.im = r[1].text();
            values.edizm = r[2].text();
            values.nal = int(r[3].integer());
            values.kolm = r[4].quantity();
            values.cena = r[5].fixed<3>();
            values.summ = r[6].money();
            return;
        }
        // An id with no row behind it is dropped to 0, so the window goes on as a new entry and
        // cmdGo inserts instead of updating.
        c_tab_ = 0;
    }
    values = {};
    values.kod = proposeCode(db, group_);
    // Cut to its places the code could be another entry's: none is proposed then.
    if (values.kod.size() > kCodeWidth) {
        session_.ui().messageBox(QStringLiteral("Следующий код %1 не помещается в поле кода: в "
                                                "нём не больше %2 знаков. Введите код сами.")
                                     .arg(values.kod)
                                     .arg(kCodeWidth),
                                 ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
        values.kod.clear();
    }
}

// Blanks around the code go first, then zeros fill it on the left: " 42 " becomes "000042" and an
// empty code "000000". A longer code keeps its first six characters.
QString form_viddok_sfak_mat::padCode(const QString& code) {
    const QString c = code.trimmed();
    if (c.size() >= kCodeWidth) {
        return c.left(kCodeWidth);
    }
    return c.rightJustified(kCodeWidth, QLatin1Char('0'));
}

// Codes that are not whole numbers are skipped, and a group without a positive numeric code starts
// at "000001". After "000041" comes "000042"; after "999999" comes "1000000", returned with its
// seven digits for the constructor to report and clear.
QString form_viddok_sfak_mat::proposeCode(db::Database& db, const QString& group) {
    std::int64_t largest = 0;
    // The codes are texts: the largest by its number, whatever else a code holds.
    if (const auto codes = db.query(u"SELECT kod FROM table_spr_uslugi WHERE gr = ?", {group})) {
        for (std::size_t i = 0; i < codes->size(); ++i) {
            bool ok = false;
            const qlonglong n = (*codes)[i][0].text().trimmed().toLongLong(&ok);
            if (ok) {
                largest = std::max<std::int64_t>(largest, n);
            }
        }
    }
    // Padded, never cut: a code past the places is the caller's to refuse.
    const QString next = QString::number(largest + 1);
    return next.size() > kCodeWidth ? next : padCode(next);
}

void form_viddok_sfak_mat::codeLeft() {
    values.kod = padCode(values.kod);
}

bool form_viddok_sfak_mat::refuse(const char* message) {
    session_.ui().messageBox(QString::fromUtf8(message), ui::kOk + ui::kIconExclamation,
                             QStringLiteral(" Ошибка"));
    return false;
}

bool form_viddok_sfak_mat::sumFromPriceRow() {
    // The product is bounded wide first: a price and a quantity the boxes take can make a sum
    // that no amount holds.
    const __int128 net = roundedWide(
        static_cast<__int128>(values.cena.units()) * effectiveQuantity(values.kolm).units(),
        10'000);
    const __int128 gross = withoutVat_ ? net + roundedWide(net * values.nal, 100) : net;
    if (gross > kMostSumUnits || gross < -kMostSumUnits) {
        return refuse(kSumTooLong);
    }
    values.summ = sumFromPrice(values.cena, values.kolm, values.nal, withoutVat_);
    return true;
}

bool form_viddok_sfak_mat::priceFromSumRow() {
    const Price cena = priceFromSum(values.summ, values.kolm, values.nal, withoutVat_);
    if (cena.units() > kMostPriceUnits || cena.units() < -kMostPriceUnits) {
        return refuse(kPriceTooLong);
    }
    values.cena = cena;
    return true;
}

bool form_viddok_sfak_mat::cmdGo() {
    focusCode = false;
    values.edizm = values.edizm.trimmed();
    if (lineMode_) {
        m_return_value = shell::XValue(true);
        return true;
    }
    // The window copies the code box as typed just before this call, so the code is padded again
    // here; the duplicate test and the stored row then use the same six characters.
    codeLeft();
    db::Database& db = session_.database();
    // The test of the code and the write are one step, so that two workstations saving the
    // proposed code at the same moment cannot both store it.
    db::Transaction t(db);
    if (!t.isActive()) {
        return false;
    }
    // The entry's own key is left out of the count, so saving an existing entry under its
    // unchanged code is no duplicate.
    const auto same =
        db.scalar(u"SELECT count(*) FROM table_spr_uslugi WHERE gr = ? AND kod = ? AND c_tab <> ?",
                  {group_, values.kod, qlonglong(c_tab_)});
    if (!same) {
        return false;
    }
    if (same->integer() > 0) {
        // The transaction ends before the message is shown, so it is not held open while the user
        // reads.
        t.rollback();
        session_.ui().messageBox(QString::fromUtf8(kDuplicate), ui::kOk + ui::kIconExclamation,
                                 QStringLiteral(" Ошибка"));
        focusCode = true;
        return false;
    }
    const std::vector<std::pair<QString, db::Value>> fields{
        {"kod", values.kod},   {"im", values.im},     {"edizm", values.edizm}, {"nal", values.nal},
        {"kolm", values.kolm}, {"cena", values.cena}, {"summ", values.summ},
    };
    // The key stays in a local until the commit succeeds. After a failed commit c_tab_ is still 0
    // for a new entry, and the next ОК inserts it again instead of updating a row that was not
    // kept.
    auto key = c_tab_;
    if (c_tab_ == 0) {
        // The group is written on insert alone; an update leaves the entry in the group it has.
        std::vector<std::pair<QString, db::Value>> row{{"gr", group_}};
        row.insert(row.end(), fields.begin(), fields.end());
        if (!db.insert(u"table_spr_uslugi", row)) {
            return false;
        }
        key = session_.oorg.iGetIdNew(QStringLiteral("table_spr_uslugi"), QStringLiteral("c_tab"));
    } else if (!db.update(u"table_spr_uslugi", fields, u"c_tab = ?", {qlonglong(c_tab_)})) {
        return false;
    }
    if (!t.commit()) {
        return false;
    }
    c_tab_ = key;
    m_return_value = shell::XValue(qlonglong(c_tab_));
    return true;
}

std::optional<std::pair<int, int>> form_viddok_sfak_mat::place(int width, int height, int mainWidth,
                                                               int mainHeight) const {
    if (!top_) {
        return std::nullopt;
    }
    int x = std::max(0, left_ - 20);
    int y = std::max(0, *top_ - 10);
    // A window that would pass the right edge is moved back with a margin of 7: left 700 gives x =
    // 680, and a width of 400 in a main window of 1024 reaches 1080, so x becomes 1024 - 400 - 7 =
    // 617. The lower edge works alike with 26.
    if (x + width > mainWidth) {
        x = mainWidth - width - 7;
    }
    if (y + height > mainHeight) {
        y = mainHeight - height - 26;
    }
    return std::pair{x, y};
}

}  // namespace vorn::cashdocs
