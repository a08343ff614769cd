/*
 * Moves one contract line between the working list and plain fields that a window can show and
 * edit. Both editors run the same way: open() loads the line of a key or prepares a new one,
 * helper calls fill the fields that follow from a code, and ok() checks the fields, puts them into
 * the list and records the key in m_return_value. The goods editor also keeps sum, quantity and
 * price in step, with the unrounded price held beside the shown one. A refused ok() returns before
 * the list is touched.
 */
#include "treasury/contracts/contract_line_editors.h"

#include "platform/db/database.h"
#include "platform/db/fixed_within.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "ui/controls/okp_book.h"

namespace vorn::treasury {

namespace {

const QString kError = QStringLiteral(" Ошибка");
const QString kZeroCode = QStringLiteral("000");

// The result is trimmed in the first case as well, so callers need no trimming of their own: " 120
// " gives "120", and a text of blanks gives the fallback.
QString orDefault(const QString& text, const QString& fallback) {
    const QString t = text.trimmed();
    return t.isEmpty() ? fallback : t;
}

}  // namespace

form_dogovor_cena::form_dogovor_cena(shell::Session& session, WorkingLines& lines)
    : session_(session), lines_(lines) {}

// A negative key counts as 0, a new line. The fields that a branch does not set keep what they
// hold, so a form object is meant for one opening.
void form_dogovor_cena::open(std::int64_t lineKey) {
    key = lineKey > 0 ? lineKey : 0;
    const QString istadm = orDefault(session_.oorg.Get_istadm(session_.pub.m_kodorg), kZeroCode);
    if (key == 0) {
        i_year = session_.pub.m_year;
        type_kbk = QStringLiteral("10");
        return;
    }
    // The sums' columns are appended from financingSums(), the same list that ok() writes by, so
    // reading and writing stay in one order.
    QStringList columns = {"vidb",   "statadm", "stat",     "razdel",    "cstat", "vrash",
                           "i_year", "cena",    "type_kbk", "add_klass", "note",  "kolm",
                           "edizm",  "kod_okp", "kbk_ist",  "c_tab"};
    columns << financingSums();
    auto rows = lines_.rows(columns, key);
    if (!rows || rows->empty()) {
        // A key the list does not give is dropped, so that a later ok() does not write under it.
        key = 0;
        return;
    }
    {
        const auto r = (*rows)[0];
        vidb = r["vidb"].text().trimmed();
        statadm = r["statadm"].text().trimmed();
        stat = r["stat"].text().trimmed();
        razdel = r["razdel"].text().trimmed();
        cstat = r["cstat"].text().trimmed();
        vrash = r["vrash"].text().trimmed();
        i_year = int(r["i_year"].integer());
        cena = r["cena"].money();
        const QString type = r["type_kbk"].text().trimmed();
        // The type's list has three rows: any other stored type shows as the third.
        type_kbk = type == QLatin1String("10") || type == QLatin1String("31")
                       ? type
                       : QStringLiteral("32");
        add_klass = r["add_klass"].text().trimmed();
        note = r["note"].text().trimmed();
        kolm = r["kolm"].quantity();
        edizm = r["edizm"].text().trimmed();
        kod_okp = r["kod_okp"].text().trimmed();
        const QString ist = r["kbk_ist"].text();
        // ok() joins administrator and code with a blank, so a line saved with both empty holds a
        // single blank. The test is therefore made on the trimmed text, and such a line gets the
        // default administrator.
        if (ist.trimmed().isEmpty()) {
            istAdm = istadm;
            istCode.clear();
        } else {
            // Splits what ok() joined: three characters of administrator, one blank skipped, then
            // the code. "092 0105" gives "092" and "0105". The text must stay untrimmed here,
            // since a lost leading blank would shift both parts.
            istAdm = ist.left(3);
            istCode = ist.mid(4);
        }
        for (int i = 0; i < int(sums.size()); ++i) {
            sums[i] = r[financingSums()[i]].money();
        }
    }
}

// Overwrites the three codes together. An empty code changes nothing, so clearing the subdivision
// does not wipe codes already entered.
void form_dogovor_cena::subdivisionChosen(const QString& code) {
    const QString c = code.trimmed();
    if (c.isEmpty()) {
        return;
    }
    razdel = c.left(4);
    // The zero filler has to match the configured width of the target article: with a width of 7 a
    // subdivision without one gives "0000000".
    const int width = session_.pub.m_size_cstat;
    cstat = orDefault(session_.oorg.Get_podrazd_param(c, QStringLiteral("cstat")).text(),
                      QString(width, QLatin1Char('0')));
    vrash =
        orDefault(session_.oorg.Get_podrazd_param(c, QStringLiteral("vrash")).text(), kZeroCode);
}

// An empty code gives an empty name, while a code the book does not know gives the text of
// kWrongCode, so the two cases stay apart.
QString form_dogovor_cena::okpName() const {
    const QString code = kod_okp.trimmed();
    if (code.isEmpty()) {
        return {};
    }
    controls::OkpBook book(session_.database(), session_.pub, session_.oadm);
    return book.nameOf(code).value_or(kWrongCode);
}

// The checks stop at the first refusal, and `focus` tells the window which box to return to. It is
// reset first, so that an earlier refusal does not linger.
bool form_dogovor_cena::ok() {
    focus = Focus::None;
    ui::Ui& ui = session_.ui();
    if (i_year == 0) {
        ui.messageBox(QStringLiteral("Год должен быть заполнен !!!"), ui::kOk | ui::kIconStop,
                      kError);
        focus = Focus::Year;
        return false;
    }
    if (cena.isZero()) {
        ui.messageBox(QStringLiteral("Сумма не может быть пустой !!!"), ui::kOk | ui::kIconStop,
                      kError);
        focus = Focus::Sum;
        return false;
    }
    if (vidb.trimmed().isEmpty()) {
        ui.messageBox(QStringLiteral("Вид Бюджета должен быть определен !!!"),
                      ui::kOk | ui::kIconStop, kError);
        focus = Focus::BudgetKind;
        return false;
    }
    // The defaulted administrator and article go both into their own columns and into the joined
    // `kbk`, so that the parts and the whole agree.
    const QString adm = orDefault(statadm, kZeroCode);
    const QString article = orDefault(stat, kZeroCode);
    const QString kbk_ist = istAdm + QLatin1Char(' ') + istCode;
    std::vector<std::pair<QString, db::Value>> values = {
        {"vidb", vidb.trimmed()},
        {"statadm", adm},
        {"stat", article},
        {"razdel", razdel.trimmed()},
        {"cstat", cstat.trimmed()},
        {"vrash", vrash.trimmed()},
        {"i_year", i_year},
        {"cena", cena},
        {"type_kbk", type_kbk},
        {"add_klass", add_klass.trimmed()},
        {"note", note.trimmed()},
        {"kolm", kolm},
        {"edizm", edizm.trimmed()},
        {"kod_okp", kod_okp.trimmed()},
        {"kbk_ist", kbk_ist},
        {"kbk", contractKbk(type_kbk, adm, razdel.trimmed(), cstat.trimmed(), vrash.trimmed(),
                            article, kbk_ist, session_.pub.m_size_cstat)},
        {"immat", okpName()},
    };
    // sums[i] belongs to the i-th name of financingSums(): twelve months, then five plan years.
    // The list and the array must change together.
    for (int i = 0; i < int(sums.size()); ++i) {
        values.push_back({financingSums()[i], sums[i]});
    }
    const std::optional<std::int64_t> written = lines_.put(key, values);
    // Nothing was written: the key and m_return_value stay as they were and `focus` is None, so no
    // box is to blame.
    if (!written) {
        return false;
    }
    // Keeping the new key makes a second ok() on this form address the same line instead of adding
    // another.
    key = *written;
    m_return_value = key;
    return true;
}

// Any variant other than kServices becomes kGoods, so later code can test for one of the two and
// treat the rest as the other.
form_dogovor_mat::form_dogovor_mat(shell::Session& session, WorkingLines& lines, int variant)
    : variant(variant == kServices ? kServices : kGoods), session_(session), lines_(lines) {}

void form_dogovor_mat::open(std::int64_t lineKey) {
    key = lineKey > 0 ? lineKey : 0;
    if (key == 0) {
        return;
    }
    auto rows = lines_.rows({"kod", "edizm", "kolm", "summ"}, key);
    if (!rows || rows->empty()) {
        key = 0;
        return;
    }
    const auto r = (*rows)[0];
    kod = r["kod"].text().trimmed();
    edizm = r["edizm"].text().trimmed();
    // Must follow the reading of `kod` and `edizm`: for goods it replaces the stored unit with the
    // directory's, for services it leaves the stored one.
    itemValidated();
    kolm = r["kolm"].quantity();
    summ = r["summ"].money();
    // Shown only: a stored line is opened whatever its price comes to.
    exact_ = UnitPrice::ratio(summ, divisor());
    price = exact_.shown();
}

void form_dogovor_mat::itemValidated() {
    const QString code = kod.trimmed();
    im.clear();
    db::Database& db = session_.database();
    if (variant == kGoods) {
        // The unit of goods is the directory's, never typed.
        edizm.clear();
        if (code.isEmpty()) {
            return;
        }
        // When a code occurs more than once, the row with the lowest c_tab is taken, so the answer
        // does not vary between calls.
        auto rows = db.query(
            u"SELECT immat, edizm FROM materspr WHERE kod = ? ORDER BY c_tab LIMIT 1", {code});
        if (rows && !rows->empty()) {
            im = (*rows)[0][0].text().trimmed();
            edizm = (*rows)[0][1].text().trimmed();
        } else {
            im = kWrongCode;
        }
        return;
    }
    if (code.isEmpty()) {
        return;
    }
    // Services are the rows of group '00', the same group the window's picker is filtered to. The
    // rtrim lets values padded with blanks match the trimmed code.
    auto name = db.scalar(
        u"SELECT im FROM table_spr_uslugi WHERE rtrim(gr) = '00' AND rtrim(kod) = ? "
        u"ORDER BY c_tab LIMIT 1",
        {code});
    im = name ? name->text().trimmed() : kWrongCode;
}

// Spares the price a division by zero: with no quantity entered, price and sum are equal.
Quantity form_dogovor_mat::divisor() const {
    return kolm.isZero() ? Quantity::fromWhole(1) : kolm;
}

bool form_dogovor_mat::refuse(const char* message) {
    session_.ui().messageBox(QString::fromUtf8(message), ui::kOk | ui::kIconExclamation, kError);
    return false;
}

bool form_dogovor_mat::sumLeft() {
    // A sum divided by a quantity of a few thousandths: the price grows a thousandfold.
    const UnitPrice exact = UnitPrice::ratio(summ, divisor());
    // Multiplying by one tests the price itself against the limit. A sum of 5 000 000 000.00 over
    // 0.001 would give a price of thirteen digits and is refused before any field changes.
    if (!exact.timesWithin(Quantity::fromWhole(1), kMostShownAmountUnits)) {
        return refuse(kPriceTooLong);
    }
    exact_ = exact;
    price = exact_.shown();
    return true;
}

bool form_dogovor_mat::priceLeft() {
    // A box left as shown stands for the unrounded price. With 100.00 over 3 it shows 33.33;
    // leaving it untouched gives 100.00 again, where 33.33 * 3 would give 99.99. A price typed
    // anew is taken as typed.
    const UnitPrice exact = price == exact_.shown() ? exact_ : UnitPrice::of(price);
    if (!exact.timesWithin(divisor(), kMostShownAmountUnits)) {
        return refuse(kSumTooLong);
    }
    exact_ = exact;
    summ = exact_.times(divisor());
    return true;
}

bool form_dogovor_mat::ok() {
    focus = Focus::None;
    // Repeated here so that the name, and for goods the unit, belong to the code being written
    // even if `kod` was set without a validation.
    itemValidated();
    if (kod.trimmed().isEmpty()) {
        session_.ui().messageBox(QStringLiteral("Код должен быть выбран !!!"),
                                 ui::kOk | ui::kIconStop, kError);
        focus = Focus::Item;
        return false;
    }
    // The price is not written; open() derives it again from sum and quantity.
    const std::vector<std::pair<QString, db::Value>> values = {
        {"kod", kod.trimmed()},
        {"edizm", edizm.trimmed()},
        {"kolm", kolm},
        {"summ", summ},
        {"im", im},
    };
    const std::optional<std::int64_t> written = lines_.put(key, values);
    if (!written) {
        return false;
    }
    key = *written;
    m_return_value = key;
    return true;
}

}  // namespace vorn::treasury
