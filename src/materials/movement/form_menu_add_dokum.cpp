/*
 * Holds the state behind the editor of one menu requisition, whose header is a MenuDokum row and
 * whose product lines are MenuDokumAtrib rows. Choosing a line fills the boxes, edits keep
 * quantity, sum and price in step, and the line commands write the boxes at once, each in its own
 * transaction. A new header is stored with its first line or by cmdCreate(), so id_ stays -1 until
 * then. Line commands and create() ask inside their transaction whether a stored requisition was
 * posted or deleted elsewhere. Since rows are stored before the editor is confirmed, cancelling or
 * destroying it removes a new requisition or a copy.
 */
#include "materials/movement/form_menu_add_dokum.h"

#include "platform/db/fixed_within.h"
#include "platform/text.h"
#include "shell/services/session.h"

namespace vorn::materials {

namespace {

const QString kWarning = QStringLiteral("Предупреждение");

// The words of a failed delete of a line or of the requisition, after its four attempts.
void deleteFailed(ui::Ui& ui) {
    ui.messageBox(QStringLiteral("Во время удаления произошла ошибка,\nпопробуйте попробуйте "
                                 "удалить эту менюшку в окне МЕНЮ - ТРЕБОВАНИЯ"),
                  ui::kOk + ui::kIconStop, QStringLiteral("Ошибка"));
}

// Both signs have the same bound, so a large negative amount is refused as a large positive one
// is.
bool shown(Money a) {
    return a.units() <= kMostShownAmountUnits && a.units() >= -kMostShownAmountUnits;
}
// a / b rounded to kopecks; 0 for no quantity.
Money per(Money a, MenuQuantity b) {
    return divide<2>(a, b).value_or(Money());
}

// A balance as the label writes it: a thousands blank, a decimal comma and at most two
// decimals without trailing zeros.
QString balanceText(Quantity q) {
    // 1234567.5 goes through as "1234567,50", then "1234567,5", and comes out as "1 234 567,5".
    QString text = q.to<2>().toString(QLatin1Char(','));
    // The test for a comma keeps the zeros of the whole part: "100,00" is cut to "100," and stops
    // there, and the bare comma goes next.
    while (text.endsWith(QLatin1Char('0')) && text.contains(QLatin1Char(','))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char(','))) {
        text.chop(1);
    }
    // The sign is set aside while the blanks go in; left in place, it would count as a digit and
    // "-123" would become "- 123".
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative) {
        text.remove(0, 1);
    }
    qsizetype whole = text.indexOf(QLatin1Char(','));
    if (whole < 0) {
        whole = text.size();
    }
    // Runs from the right, so an inserted blank never shifts the positions still to be visited.
    // Stopping at 0 keeps a blank from the front of "123".
    for (qsizetype at = whole - 3; at > 0; at -= 3) {
        text.insert(at, QLatin1Char(' '));
    }
    return negative ? QLatin1Char('-') + text : text;
}

}  // namespace

// Loads the header of a stored requisition, or takes the next free number for a new one, then
// fills the lists and the boxes. For a copy, id_ moves from the original's key to the copy's
// before any line is read, so later writes go to the copy.
form_menu_add_dokum::form_menu_add_dokum(shell::Session& session, std::optional<std::int64_t> id,
                                         bool copy)
    : s_(session), oMaterialDvi(session.database(), session.pub, session.oadm) {
    db::Database& db = s_.database();
    date = s_.odate.GetDate();
    if (id) {
        mode_ = copy ? Mode::Copy : Mode::Edit;
        id_ = *id;
        if (auto rows = db.query(
                u"SELECT Numer, Date, Opis, Budjet, KolDet FROM MenuDokum WHERE ID = ?", {*id})) {
            if (!rows->empty()) {
                const auto r = (*rows)[0];
                number = r[0].text();
                date = r[1].date();
                opis = r[2].text();
                budjet = r[3].text();
                kolDet = int(r[4].integer());
            }
        }
        if (copy) {
            // The copy is made at once, with its lines, and the editor works on it.
            db::Transaction t(db);
            // The header goes in first because its new key is what the copied lines are stored
            // under. ID_Provod is -1, so the copy of a posted requisition starts as not posted.
            bool ok = t.isActive() && db.insert(u"MenuDokum", {{"Numer", number},
                                                               {"Date", date},
                                                               {"Opis", opis},
                                                               {"Budjet", budjet},
                                                               {"KolDet", kolDet},
                                                               {"ID_Provod", -1},
                                                               {"C_org", s_.pub.m_kodorg}});
            const std::int64_t copyId = ok ? s_.oorg.iGetIdNew(QStringLiteral("MenuDokum")) : -1;
            ok = ok && copyId > 0 &&
                 db.exec(
                     u"INSERT INTO MenuDokumAtrib (ID_Menu, ID_Kod, Opis, Kol, Cena) "
                     u"SELECT ?, ID_Kod, Opis, Kol, Cena FROM MenuDokumAtrib "
                     u"WHERE ID_Menu = ? ORDER BY ID",
                     {copyId, *id}) &&
                 t.commit();
            // If the copy could not be stored, id_ falls back to -1: the header boxes stay filled,
            // but the requisition counts as not stored and has no lines.
            id_ = ok ? copyId : -1;
        }
    } else {
        number = nextMenuNumber(db, s_.pub.m_year);
    }
    // The items must be read before a line is chosen, since lineChosen() looks the line's code up
    // among them.
    readItems();
    readLines(std::nullopt);
    if (!lines_.empty()) {
        lineChosen(0);
    } else {
        itemChosen(items_.empty() ? -1 : 0);
    }
}

QString form_menu_add_dokum::caption() const {
    switch (mode_) {
        case Mode::Edit:
            return QStringLiteral("Редактирование документа меню - раскладки");
        case Mode::Copy:
            return QStringLiteral("Копирование документа меню - раскладки");
        case Mode::New:
            break;
    }
    return QStringLiteral("Создание документа меню - раскладки");
}

// Tells a group row of the budget chooser from a single kind. balance() needs the difference
// because a group's mark is no kind that stock could be filtered by.
bool form_menu_add_dokum::group() const {
    const QString v = budjet.trimmed();
    return v == u"*" || v == u"v" || v == u"x";
}

// Rereads the food products sorted by name. Codes are trimmed here because they are compared with
// == later. currentItem_ is a position, not a key: it is only brought back into range, so after a
// reread it may point at another product.
void form_menu_add_dokum::readItems() {
    items_.clear();
    if (auto rows = s_.database().query(
            u"SELECT kod, immat, edizm FROM materspr WHERE sch = '105 02' ORDER BY immat, c_tab")) {
        for (const auto& r : *rows) {
            items_.push_back({r[0].text().trimmed(), r[1].text(), r[2].text()});
        }
    }
    if (currentItem_ >= int(items_.size())) {
        currentItem_ = items_.empty() ? -1 : 0;
    }
}

// Rereads the lines from the database and picks the current one: the line with the given key, or
// the first if no key is given or it is not found. It sets the position alone; filling the boxes
// from the line is the work of lineChosen().
void form_menu_add_dokum::readLines(std::optional<std::int64_t> current) {
    lines_ = id_ > 0 ? menuLines(s_.database(), id_) : std::vector<MenuLine>{};
    currentLine_ = lines_.empty() ? -1 : 0;
    if (current) {
        for (int i = 0; i < int(lines_.size()); ++i) {
            if (lines_[size_t(i)].id == *current) {
                currentLine_ = i;
            }
        }
    }
}

// Shows total, children and cost per child, computed from the stored lines and not from the boxes.
// A total of 1250 for 50 children gives a cost of 25; with no children the count reads XXX and the
// cost is zero.
QString form_menu_add_dokum::childDayText() const {
    const Money s = id_ > 0 ? menuTotal(s_.database(), id_) : Money();
    const QString total = s > Money() ? s.toString(QLatin1Char(',')) : QStringLiteral("XXX");
    const QString children = kolDet > 0 ? QString::number(kolDet) : QStringLiteral("XXX");
    // The kolDet test must stay in front of the division, whose optional result is taken out
    // without a check.
    const Fixed<4> cost = kolDet > 0 ? *divide<4>(s, Fixed<0>::fromWhole(kolDet)) : Fixed<4>();
    return total + QStringLiteral(" / ") + children + QStringLiteral(" = ") +
           cost.toString(QLatin1Char(','));
}

// Searches by the beginning of the name first and by code only if no name fits; the first match in
// list order wins. Without a match the current item stays, while the box keeps the typed text
// until productLeft() replaces it with the item's name.
void form_menu_add_dokum::productTyped(const QString& text) {
    product = text;
    const QString typed = text.trimmed().toUpper();
    int found = -1;
    for (int i = 0; i < int(items_.size()) && found < 0; ++i) {
        if (text::beginsFolded(items_[size_t(i)].immat, typed)) {
            found = i;
        }
    }
    for (int i = 0; i < int(items_.size()) && found < 0; ++i) {
        if (text::beginsFolded(items_[size_t(i)].kod, typed)) {
            found = i;
        }
    }
    if (found >= 0) {
        currentItem_ = found;
    }
    // Marks the current line as changed, here and in the other edits; with no current line there
    // is nothing cmdChangeLine() could update.
    if (currentLine_ >= 0) {
        changeEnabled_ = true;
    }
}

void form_menu_add_dokum::productEntered() {
    if (currentLine_ >= 0) {
        changeEnabled_ = true;
    }
}

void form_menu_add_dokum::itemChosen(int row) {
    if (row >= 0 && row < int(items_.size())) {
        // Only a different row counts as a change. productLeft() passes the current row again, so
        // merely leaving the box does not enable the change command. A row outside the list, such
        // as -1, is ignored.
        if (row != currentItem_ && currentLine_ >= 0) {
            changeEnabled_ = true;
        }
        currentItem_ = row;
        product = items_[size_t(row)].immat;
    }
}

QString form_menu_add_dokum::unit() const {
    return currentItem_ >= 0 ? items_[size_t(currentItem_)].edizm : QString();
}

// Makes the sum from price and quantity and hands it to takeSum(), which derives the price again
// and stores the three. A price of 12.34 for 3 gives a sum of 37.02 and the price 12.34 back.
bool form_menu_add_dokum::takeAmounts(Money p, MenuQuantity q, Focus refused) {
    // Bounded first: the boxes' largest price and quantity make a product past any amount,
    // which the multiplication would wrap round to another sum.
    const std::optional<Money> s = multiplyWithin<2>(p, q, kMostShownAmountUnits);
    if (!s) {
        s_.ui().messageBox(QStringLiteral("Сумма не помещается в поле \" итого:\": до запятой "
                                          "не больше 12 цифр."),
                           ui::kOk + ui::kIconExclamation, kWarning);
        focus = refused;
        return false;
    }
    return takeSum(*s, q, refused);
}

// The sum leads here and the price follows from it. With a zero quantity the price becomes 0 and
// the sum is kept.
bool form_menu_add_dokum::takeSum(Money s, MenuQuantity q, Focus refused) {
    // A sum over a quantity of a few ten-thousandths: the price grows ten-thousandfold.
    const Money p = per(s, q);
    if (!shown(p)) {
        s_.ui().messageBox(QStringLiteral("Цена не помещается в поле \"Цена:\": до запятой не "
                                          "больше 12 цифр."),
                           ui::kOk + ui::kIconExclamation, kWarning);
        focus = refused;
        return false;
    }
    // Assigned together after the last test, so a refusal leaves the three amounts as they were.
    kol = q;
    sum = s;
    price = p;
    if (currentLine_ >= 0) {
        changeEnabled_ = true;
    }
    return true;
}

// A box left with the figure it had changes nothing: the price it shows is rounded, and the
// sum made again from it would be another one than the line's.
bool form_menu_add_dokum::quantityChanged(MenuQuantity value) {
    // For example, a line of 10.00 for 3 shows the price 3.33; going on from here would turn its
    // sum into 9.99.
    if (value == kol) {
        return true;
    }
    // A new quantity keeps the price and moves the sum.
    return takeAmounts(price, value, Focus::Quantity);
}

bool form_menu_add_dokum::sumChanged(Money value) {
    if (value == sum) {
        return true;
    }
    // A new sum keeps the quantity and moves the price, so no multiplication is needed and
    // takeSum() is called directly.
    return takeSum(value, kol, Focus::Sum);
}

bool form_menu_add_dokum::priceChanged(Money value) {
    if (value == price) {
        return true;
    }
    if (!takeAmounts(value, kol, Focus::Price)) {
        return false;
    }
    // The price stays as typed; the sum follows it.
    price = value;
    return true;
}

void form_menu_add_dokum::noteChanged(const QString& value) {
    note = value;
    if (currentLine_ >= 0) {
        changeEnabled_ = true;
    }
}

// Fills the boxes by plain assignment instead of through itemChosen() and takeSum(), which would
// mark the line as changed although the user has edited nothing.
void form_menu_add_dokum::lineChosen(int row) {
    if (row < 0 || row >= int(lines_.size())) {
        return;
    }
    currentLine_ = row;
    const MenuLine& l = lines_[size_t(row)];
    currentItem_ = items_.empty() ? -1 : 0;
    for (int i = 0; i < int(items_.size()); ++i) {
        if (items_[size_t(i)].kod == l.kod) {
            currentItem_ = i;
            break;
        }
    }
    product = l.immat;
    // The sum as stored; the price is only shown rounded. The rounded price times the quantity
    // would be another sum, which a change of the line's note alone then stored.
    kol = l.kol;
    // The Cena column holds the sum of the whole line, not a unit price; the unit price is not
    // stored and is worked out below.
    sum = l.cena;
    price = per(l.cena, l.kol);
    note = l.opis;
    changeEnabled_ = false;
}

// Asks the stock service with the day after the requisition's, so that the movements of the day
// itself are counted: for the 14th it passes the 15th. With no current item the balance is zero.
Quantity form_menu_add_dokum::balance() {
    if (currentItem_ < 0) {
        return {};
    }
    // For a group row an empty value is passed in place of a budget kind.
    const db::Value vidb = group() ? db::Value() : db::Value(budjet.trimmed());
    return oMaterialDvi
        .GetPrihRashOnDate(date.isValid() ? date.addDays(1) : date,
                           items_[size_t(currentItem_)].kod, {}, {}, QStringLiteral("105 32"), vidb)
        .kolm;
}

// The balance is asked for anew on each call, so it follows the current item, date and budget
// kind.
QString form_menu_add_dokum::unitText() {
    return unit() + QStringLiteral("     (Остаток: ") + balanceText(balance()) +
           QStringLiteral(" )");
}

// Sets the sum from the average price on the requisition's date and works the price back from it;
// with no current item both become 0. No store or person is given here, whereas
// form_menu_provodki::cmdRecalc() passes both, so its sums for the same lines can differ.
void form_menu_add_dokum::cmdAverage() {
    Money total;
    if (currentItem_ >= 0) {
        const UnitPrice average =
            oMaterialDvi.CalcCenaSr(QStringLiteral("30"), false, date,
                                    items_[size_t(currentItem_)].kod, budjet.trimmed(), {}, {});
        total = averageSum(average, kol);
    }
    sum = total;
    price = per(sum, kol);
    if (currentLine_ >= 0) {
        changeEnabled_ = true;
    }
}

void form_menu_add_dokum::itemAdded(const QString& kod) {
    if (kod.trimmed().isEmpty()) {
        return;
    }
    readItems();
    // Found by code, because the new item takes its place in the name order and shifts the rows
    // after it.
    for (int i = 0; i < int(items_.size()); ++i) {
        if (items_[size_t(i)].kod == kod.trimmed()) {
            currentItem_ = i;
            product = items_[size_t(i)].immat;
        }
    }
    focus = Focus::Product;
}

// Call it inside the transaction of the write it guards: asked earlier, the answer could be out of
// date by the time of the write. It also sets gone_, which tellTakenElsewhere() uses to choose its
// words.
bool form_menu_add_dokum::takenElsewhere() {
    if (id_ <= 0) {
        return false;
    }
    const auto rows = s_.database().query(u"SELECT ID_Provod FROM MenuDokum WHERE ID = ?", {id_});
    if (!rows) {
        return false;  // the write that follows fails as well, and says so
    }
    // A line written under a requisition deleted meanwhile would belong to none.
    gone_ = rows->empty();
    if (gone_) {
        return true;
    }
    const db::Value provod = (*rows)[0][0];
    // A null or -1 in ID_Provod means not posted; any other value is the mark of a posting.
    return !provod.isNull() && provod.integer() != -1;
}

// Valid only after takenElsewhere() has returned true. The callers roll back first, so the
// database is not held while the message waits for the user.
void form_menu_add_dokum::tellTakenElsewhere() {
    s_.ui().messageBox(gone_ ? QStringLiteral("Меню-требование удалено на другом рабочем месте: "
                                              "изменения не записаны.")
                             : QStringLiteral("Меню-требование проведено на другом рабочем "
                                              "месте: изменения не записаны. Что бы его "
                                              "отредактировать, откатите проведение."),
                       ui::kOk + ui::kIconExclamation, kWarning);
}

// Has no transaction of its own and sets id_ before the caller commits. If a later step fails, the
// caller must put id_ back, or the editor would go on with the key of a header that was rolled
// back.
bool form_menu_add_dokum::insertHeader() {
    if (!s_.database().insert(u"MenuDokum", {{"Numer", number},
                                             {"Date", date},
                                             {"Opis", opis},
                                             {"Budjet", budjet.trimmed()},
                                             {"ID_Provod", -1},
                                             {"C_org", s_.pub.m_kodorg},
                                             {"KolDet", kolDet}})) {
        return false;
    }
    id_ = s_.oorg.iGetIdNew(QStringLiteral("MenuDokum"));
    return id_ > 0;
}

// Stores the boxes as a new line, and the header too if it has none yet. The checks come before
// the transaction, so a refusal writes nothing and moves the focus to the box at fault.
bool form_menu_add_dokum::cmdAddLine() {
    changeEnabled_ = false;
    ui::Ui& ui = s_.ui();
    const QString caption = QStringLiteral("Предупреждение:");
    // A name typed while the list has no product at all names no product either.
    if (product.trimmed().isEmpty() || currentItem_ < 0) {
        ui.messageBox(QStringLiteral("Выберите продукт питания"), ui::kOk + ui::kIconExclamation,
                      caption);
        focus = Focus::Product;
        return false;
    }
    // Zero and negative quantities are both refused.
    if (kol <= MenuQuantity()) {
        ui.messageBox(QStringLiteral("Введите количество продуктов питания"),
                      ui::kOk + ui::kIconExclamation, caption);
        focus = Focus::Quantity;
        return false;
    }
    if (!date.isValid()) {
        ui.messageBox(QStringLiteral("Введите дату"), ui::kOk + ui::kIconExclamation, caption);
        focus = Focus::Date;
        return false;
    }
    db::Database& db = s_.database();
    // The header of a new requisition comes with its first line, or neither does.
    const std::int64_t before = id_;
    db::Transaction t(db);
    // A requisition posted meanwhile keeps the lines its posting wrote off.
    bool posted = false;
    // The order of the tests matters: the line needs the id_ that insertHeader() sets, and a
    // stored requisition is asked about before anything is added to it. posted records that
    // refusal, so that it can be told apart from a failed write.
    bool ok = t.isActive() && (id_ > 0 ? !(posted = takenElsewhere()) : insertHeader()) &&
              db.insert(u"MenuDokumAtrib", {{"ID_Kod", items_[size_t(currentItem_)].kod},
                                            {"Opis", note.trimmed()},
                                            {"Kol", kol},
                                            {"Cena", sum},
                                            {"ID_Menu", id_}});
    // The key is taken before the commit and serves to make the new line current after the reread.
    const std::int64_t line = ok ? s_.oorg.iGetIdNew(QStringLiteral("MenuDokumAtrib")) : -1;
    ok = ok && t.commit();
    if (!ok) {
        t.rollback();
        // For a new requisition this returns id_ to -1, so the next attempt stores the header
        // again.
        id_ = before;
        if (posted) {
            tellTakenElsewhere();
        }
        return false;
    }
    readLines(line);
    focus = Focus::Product;
    return true;
}

// Writes the boxes over the current line. Only the quantity and the sum are stored, since the
// price can be worked out from them.
bool form_menu_add_dokum::cmdChangeLine() {
    if (!changeEnabled_ || currentLine_ < 0 || currentItem_ < 0) {
        return false;
    }
    db::Database& db = s_.database();
    db::Transaction t(db);
    bool posted = false;
    const bool ok =
        t.isActive() && !(posted = takenElsewhere()) &&
        db.exec(u"UPDATE MenuDokumAtrib SET ID_Kod = ?, Opis = ?, Kol = ?, Cena = ? WHERE ID = ?",
                {items_[size_t(currentItem_)].kod, note.trimmed(), kol, sum,
                 lines_[size_t(currentLine_)].id}) &&
        t.commit();
    if (!ok) {
        t.rollback();
    }
    if (posted) {
        tellTakenElsewhere();
    }
    // Reread after success and failure alike, so the grid shows what is really stored; the first
    // line becomes current.
    readLines(std::nullopt);
    changeEnabled_ = false;
    return ok;
}

// Deletes the current line, retrying the statement. The header stays stored even when its last
// line goes.
bool form_menu_add_dokum::cmdDeleteLine() {
    changeEnabled_ = false;
    if (currentLine_ < 0) {
        return false;
    }
    db::Database& db = s_.database();
    const std::int64_t line = lines_[size_t(currentLine_)].id;
    db::Transaction t(db);
    bool posted = false;
    const bool ok =
        t.isActive() && !(posted = takenElsewhere()) &&
        retried(
            db, [&] { return db.exec(u"DELETE FROM MenuDokumAtrib WHERE ID = ?", {line}); },
            attempt) &&
        t.commit();
    if (!ok) {
        t.rollback();
        if (posted) {
            tellTakenElsewhere();
        } else {
            deleteFailed(s_.ui());
        }
    }
    readLines(std::nullopt);
    return ok;
}

// Looks for the number within the working year, both end days included, so numbers may repeat from
// year to year. The requisition's own row is left out of the count; while id_ is -1 there is no
// such row.
bool form_menu_add_dokum::numberTaken() {
    const int year = s_.pub.m_year;
    auto found = s_.database().scalar(
        u"SELECT count(*) FROM MenuDokum WHERE ID <> ? AND Numer = ? AND Date >= ? AND Date <= ?",
        {id_, number, QDate(year, 1, 1), QDate(year, 12, 31)});
    return found && found->integer() > 0;
}

form_menu_add_dokum::~form_menu_add_dokum() {
    // Skipped once cmdCreate() has closed the editor or cmdCancel() has run, so a kept requisition
    // is not deleted and a failed cancel is not repeated. An edited requisition existed before the
    // editor did and is left alone.
    if (!left_ && mode_ != Mode::Edit && id_ > 0) {
        deleteMenuRequisition(s_.database(), id_, attempt);
    }
}

bool form_menu_add_dokum::cmdCreate() {
    const bool closes = create();
    // Once set, left_ stays set, whatever a later call returns.
    left_ = left_ || closes;
    return closes;
}

bool form_menu_add_dokum::create() {
    ui::Ui& ui = s_.ui();
    if (number.trimmed().isEmpty()) {
        focus = Focus::Number;
        ui.messageBox(QStringLiteral("Введите номер документа"), ui::kOk + ui::kIconExclamation,
                      kWarning);
        return false;
    }
    // The registry lists the requisitions by their dates: one without a date would be lost.
    if (!date.isValid()) {
        ui.messageBox(QStringLiteral("Введите дату"), ui::kOk + ui::kIconExclamation, kWarning);
        focus = Focus::Date;
        return false;
    }
    // A copy starts with the number of its original, so it must be tested although its header is
    // already stored.
    const bool numberTested = mode_ == Mode::Copy || id_ <= 0;
    const auto numberRefused = [&] {
        ui.messageBox(
            QStringLiteral("Документ с таким номером уже существует, смените номер документа"),
            ui::kOk + ui::kIconExclamation, kWarning);
        focus = Focus::Number;
        return false;
    };
    if (numberTested && numberTaken()) {
        return numberRefused();
    }
    if (beforeWrite) {
        beforeWrite();
    }
    db::Database& db = s_.database();
    db::Transaction t(db);
    // Another workstation may have stored the number since it was looked at; under the
    // transaction's lock none can until this write ends. Told with the database free.
    if (t.isActive() && numberTested && numberTaken()) {
        t.rollback();
        return numberRefused();
    }
    // A requisition without lines still has no header, so the header alone is stored here.
    if (id_ <= 0) {
        if (t.isActive() && insertHeader() && t.commit()) {
            return true;
        }
        t.rollback();
        // insertHeader() may have set id_ before the commit failed; -1 makes the next attempt
        // insert again instead of updating a row that is not there.
        id_ = -1;
        return false;
    }
    bool posted = false;
    // The header exists already, stored with the first line, by the copy or before the edit, so it
    // is updated with what the boxes hold now.
    const bool ok = t.isActive() && !(posted = takenElsewhere()) &&
                    db.exec(
                        u"UPDATE MenuDokum SET Numer = ?, Date = ?, Opis = ?, Budjet = ?, "
                        u"KolDet = ? WHERE ID = ?",
                        {number, date, opis, budjet.trimmed(), kolDet, id_}) &&
                    t.commit();
    if (!ok) {
        t.rollback();
        if (posted) {
            tellTakenElsewhere();
            // Nothing of it can be stored any more, and an edit has no "Отменить" to leave by.
            return mode_ == Mode::Edit;
        }
    }
    return ok;
}

void form_menu_add_dokum::cmdCancel() {
    // The editor closes whatever the delete does; a requisition it could not delete stays.
    left_ = true;
    // Cancelling an edit undoes nothing: its line changes were committed as they were made.
    if (mode_ == Mode::Edit || id_ <= 0) {
        return;
    }
    if (deleteMenuRequisition(s_.database(), id_, attempt)) {
        // With the requisition gone, iFindID() must not send the registry to its old key.
        id_ = -1;
        return;
    }
    deleteFailed(s_.ui());
}

}  // namespace vorn::materials
