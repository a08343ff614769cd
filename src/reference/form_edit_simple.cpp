/*
 * Creates or changes one row of three small reference tables, through a chain of checks that ends
 * in one transaction. The constructor picks the book from the table name, and the book then
 * decides the code column, the scope of uniqueness and the third field. Init has to run before the
 * boxes are used: it fills them with a proposed code or the stored row, and takes the stamp that
 * cmdOk consults on a change. The boxes are public strings shared with the window. A refusal shows
 * its message and leaves in focus_ the box to return to.
 */
#include "reference/form_edit_simple.h"

#include "platform/ui/ui.h"
#include "shell/services/own_insert_key.h"
#include "shell/services/session.h"

#include <set>

namespace vorn::reference {

namespace {

const QString kError = QStringLiteral(" Ошибка");

// A double passes when it survives the trip to a 64-bit integer and back: 5.0 does, 5.5 does not.
// Strings and booleans fall to the default, which is how an id of false or "12" ends up as a new
// row.
bool isWholeNumber(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
            return true;
        case QMetaType::Double:
        case QMetaType::Float:
            return v.toDouble() == double(v.toLongLong());
        default:
            return false;
    }
}

// Ten to the power of width, less one: width 3 gives 999. Widths up to 18 fit in 64 bits.
std::int64_t largestOfWidth(int width) {
    std::int64_t n = 1;
    for (int i = 0; i < width; ++i) {
        n *= 10;
    }
    return n - 1;
}

}  // namespace

EditSimpleCall EditSimpleCall::fromArgs(const QVariantList& args) {
    EditSimpleCall call;
    // An argument that is absent or not whole yields nullopt, so the window can tell a missing
    // position from a position of 0.
    auto number = [&args](int i) -> std::optional<int> {
        if (i < args.size() && isWholeNumber(args[i])) {
            return args[i].toInt();
        }
        return std::nullopt;
    };
    call.left = number(0);
    call.top = number(1);
    if (args.size() > 2 && isWholeNumber(args[2]) && args[2].toLongLong() > 0) {
        call.id = args[2].toLongLong();
    }
    if (args.size() > 3 && args[3].typeId() == QMetaType::QString) {
        call.table = args[3].toString().trimmed();
    }
    for (int i = 4; i < args.size() && i < 10; ++i) {
        call.extra << args[i];
    }
    return call;
}

// The table name is matched without regard to case. Any other name leaves the book at None, where
// cmdOk hands back the typed code and touches no table.
form_edit_simple::form_edit_simple(shell::Session& session, EditSimpleCall call)
    : session_(session), call_(std::move(call)) {
    const QString t = call_.table.toLower();
    if (t == QLatin1String("mestxr")) {
        book_ = Book::Places;
    } else if (t == QLatin1String("mol")) {
        book_ = Book::Persons;
    } else if (t == QLatin1String("spanalb")) {
        book_ = Book::Kinds;
    }
}

QString form_edit_simple::thirdLabel() const {
    return book_ == Book::Places ? QStringLiteral("Подр-ние:") : QStringLiteral("Должность");
}

QString form_edit_simple::tableName() const {
    switch (book_) {
        case Book::Places:
            return QStringLiteral("mestxr");
        case Book::Persons:
            return QStringLiteral("mol");
        case Book::Kinds:
            return QStringLiteral("spanalb");
        case Book::None:
            break;
    }
    return {};
}

QString form_edit_simple::codeColumn() const {
    return book_ == Book::Persons ? QStringLiteral("kodmol") : QStringLiteral("kod");
}

QString form_edit_simple::scopeSql() const {
    return book_ == Book::Persons ? QStringLiteral("c_xr = ?") : QStringLiteral("c_org = ?");
}

// Supplies the one value for the placeholder in scopeSql, so the two must change together. A
// person without a place gets scope 0, which cmdOk looks up in mestxr before it inserts.
db::Args form_edit_simple::scopeArgs() const {
    if (book_ == Book::Persons) {
        return {call_.extra.isEmpty() ? std::int64_t(0) : call_.extra[0].toLongLong()};
    }
    return {session_.pub.m_kodorg};
}

// With width 3, codes 001 and 007 give 008. Codes 001 and 999 would give 1000, which is over 999,
// so the search for a gap returns 002.
QString form_edit_simple::proposal(const std::vector<QString>& codes, int width) {
    const std::int64_t most = largestOfWidth(width);
    std::set<std::int64_t> used;
    std::int64_t largest = 0;
    for (const QString& c : codes) {
        const std::int64_t n = grids::form_spr_grid::wholeNumber(c);
        used.insert(n);
        largest = std::max(largest, n);
    }
    std::int64_t next = largest + 1;
    if (next > most) {
        // Past the width the codes would stop being codes; a gap left by deleted rows is
        // the next best thing.
        next = 0;
        for (std::int64_t n = 1; n <= most; ++n) {
            if (!used.count(n)) {
                next = n;
                break;
            }
        }
        // The search starts at 1, so 0 can stand for no gap found. The empty result leaves the
        // code box empty, and cmdOk then asks for a code.
        if (next == 0) {
            return {};
        }
    }
    return QStringLiteral("%1").arg(next, width, 10, QLatin1Char('0'));
}

void form_edit_simple::Init() {
    txtKod.clear();
    txtIm.clear();
    txtText1.clear();
    if (book_ == Book::None) {
        focus_ = Field::Kod;
        return;
    }
    db::Database& db = session_.database();
    const QString table = db::Database::quoteName(tableName());
    const QString code = db::Database::quoteName(codeColumn());
    if (call_.id <= 0) {
        // The width is set for a new row alone. On a change it stays 0, so leaveKod does not pad
        // the stored code and the window puts no digit limit on it.
        save_lenpadl_ = book_ == Book::Places ? 5 : book_ == Book::Persons ? 3 : 2;
        std::vector<QString> codes;
        auto rows = db.query(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(code, table, scopeSql()), scopeArgs());
        if (rows) {
            for (auto r : *rows) {
                codes.push_back(r[0].text());
            }
        }
        // With no codes read the proposal starts at one: 00001 for a place, 001 for a person, 01
        // for a kind.
        txtKod = proposal(codes, save_lenpadl_);
        leaveKod();
        focus_ = Field::Im;
        return;
    }
    const QString third = book_ == Book::Places    ? QStringLiteral(", podrazd")
                          : book_ == Book::Persons ? QStringLiteral(", dolgnost")
                                                   : QString();
    // The stamp comes before the select: in the other order, a change landing between the two
    // reads would be in the stamp but not in the boxes, and saving could overwrite it unnoticed.
    read_ = shell::RecordStamp::row(db, tableName(), u"c_tab", call_.id);
    auto rows =
        db.query(QStringLiteral("SELECT %1, im%2 FROM %3 WHERE c_tab = ?").arg(code, third, table),
                 {call_.id});
    if (rows && !rows->empty()) {
        auto r = (*rows)[0];
        txtKod = r[0].text().trimmed();
        txtIm = r[1].text().trimmed();
        // The kinds have no third column, so their select returns two values and r[2] must not be
        // touched.
        if (!third.isEmpty()) {
            txtText1 = r[2].text().trimmed();
        }
    }
    // The box is locked on a change because cmdOk leaves the code out of an update.
    kodEnabled_ = false;
    focus_ = Field::Im;
}

void form_edit_simple::leaveKod() {
    // An emptied box stays empty: OK then says the code is missing, where a code of zeros
    // would be saved that nobody typed.
    if (save_lenpadl_ > 0) {
        txtKod = txtKod.trimmed();
        if (!txtKod.isEmpty()) {
            // At width 3 a typed 7 becomes 007; a longer text is not cut.
            txtKod = txtKod.rightJustified(save_lenpadl_, QLatin1Char('0'));
        }
    }
}

void form_edit_simple::pickSubdivision() {
    if (book_ != Book::Places || !sprGrid) {
        return;
    }
    grids::SprGridParams p;
    p.lValue = txtText1.trimmed();
    p.lField1 = QStringLiteral("kod");
    p.lField2 = QStringLiteral("org");
    p.lField3 = QStringLiteral("fl_def");
    p.lTable = QStringLiteral("sprpodrb");
    p.lOrder = QStringLiteral("kod");
    p.lCaption = QStringLiteral(" Подразделения бюджетного учреждения");
    p.lMaskKod = QStringLiteral("9999999999");
    p.lLenghtKod = 10;
    p.lC_Org = true;
    p.lYear = true;
    // Cancel and an empty code both leave the box and the focus as they were.
    if (auto code = sprGrid(p); code && !code->isEmpty()) {
        txtText1 = *code;
        focus_ = Field::Text1;
    }
}

// The result is false in all cases, so cmdOk can show the message, mark the box to return to and
// fail in one statement.
bool form_edit_simple::refuse(const QString& text, int icon, Field field) {
    session_.ui().messageBox(text, ui::kOk | icon, kError);
    focus_ = field;
    return false;
}

bool form_edit_simple::exists(const QString& column, const QString& value, bool excludeSelf) {
    // Letter case counts, trailing blanks do not.
    db::Args args = scopeArgs();
    // Values are bound in the order of the placeholders: scope, value, then the row's own key. For
    // the name of person 40 in place 12 that is 12, the name, 40.
    args.emplace_back(value);
    QString sql =
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND rtrim(%3) = ? COLLATE BINARY")
            .arg(db::Database::quoteName(tableName()), scopeSql(), db::Database::quoteName(column));
    // Without this condition a row saved under its unchanged name would collide with itself.
    if (excludeSelf) {
        sql += QStringLiteral(" AND c_tab <> ?");
        args.emplace_back(call_.id);
    }
    return session_.database().scalar(sql + QStringLiteral(" LIMIT 1"), args).has_value();
}

bool form_edit_simple::cmdOk() {
    const QString kod = txtKod.trimmed();
    const QString im = txtIm.trimmed();
    const QString text1 = txtText1.trimmed();
    if (kod.isEmpty()) {
        return refuse(QStringLiteral("КОД должен быть заполнен !!!"), ui::kIconStop, Field::Kod);
    }
    if (im.isEmpty()) {
        return refuse(QStringLiteral("Наименование должно быть заполнено !!!"), ui::kIconStop,
                      Field::Im);
    }
    if (book_ == Book::None) {
        m_return_value = kod;
        return true;
    }
    // A place or an analytic kind is the working organisation's; a person is its place's.
    if (call_.id <= 0 && book_ != Book::Persons && !session_.oadm.CheckOrganisationChosen()) {
        return false;
    }
    db::Database& db = session_.database();
    if (book_ == Book::Places) {
        if (text1.isEmpty()) {
            return refuse(QStringLiteral("Подразделение должно быть заполнено !!!"), ui::kIconStop,
                          Field::Text1);
        }
        // The box also takes typed text that did not come from the picker, so the code is looked
        // up again for the current organisation and year.
        auto known = db.scalar(
            u"SELECT 1 FROM sprpodrb WHERE c_org = ? AND fl_year = ? AND rtrim(kod) = ? LIMIT 1",
            {session_.pub.m_kodorg, session_.pub.m_year, text1});
        if (!known) {
            return refuse(QStringLiteral("Подразделение не верное !!!"), ui::kIconStop,
                          Field::Text1);
        }
    }
    const bool adding = call_.id <= 0;
    // The tests of the code and the name and the write are one step, so that two workstations
    // adding the proposed code at the same moment cannot both store it.
    db::Transaction t(db);
    if (!t.isActive()) {
        return false;
    }
    // A change does not write the code, so the test is for a new row. Rollback comes before the
    // message, so the transaction is not held open while the user reads it.
    if (adding && exists(codeColumn(), kod, false)) {
        t.rollback();
        return refuse(QStringLiteral("Такой код уже существует !!!"), ui::kIconExclamation,
                      Field::Kod);
    }
    if (exists(QStringLiteral("im"), im, !adding)) {
        t.rollback();
        return refuse(QStringLiteral("Такое наименование уже существует !!!"), ui::kIconExclamation,
                      Field::Im);
    }
    const QString table = tableName();
    // These columns serve both insert and update. The code and the owner are added below for an
    // insert alone, so a change cannot move a row to another scope.
    std::vector<std::pair<QString, db::Value>> values{{QStringLiteral("im"), im}};
    if (book_ == Book::Places) {
        values.emplace_back(QStringLiteral("podrazd"), text1);
    } else if (book_ == Book::Persons) {
        values.emplace_back(QStringLiteral("dolgnost"), text1);
    }
    std::int64_t key = call_.id;
    if (!adding && read_.refuses(t, session_.ui())) {
        return false;
    }
    if (adding && book_ == Book::Persons &&
        !db.scalar(u"SELECT 1 FROM mestxr WHERE c_tab = ?", scopeArgs())) {
        // A person of no place would be found by no one and would keep nothing from being
        // deleted.
        t.rollback();
        return refuse(QStringLiteral("Склад удален с другого рабочего места. Запись не "
                                     "произведена."),
                      ui::kIconExclamation, Field::Im);
    }
    if (adding) {
        values.emplace_back(codeColumn(), kod);
        if (book_ == Book::Persons) {
            values.emplace_back(QStringLiteral("c_xr"), scopeArgs()[0]);
        } else {
            values.emplace_back(QStringLiteral("c_org"), session_.pub.m_kodorg);
        }
        if (!db.insert(table, values)) {
            return false;
        }
        // The key is read before the commit, within the transaction that inserted the row.
        auto made = shell::ownInsertKey(db, table, u"c_tab");
        if (!made) {
            return false;
        }
        key = *made;
    } else if (!db.update(table, values, u"c_tab = ?", {key})) {
        return false;
    }
    if (!t.commit()) {
        return false;
    }
    // The result is set after the commit has succeeded, so a failed save reports no new key. The
    // cast to qint64 gives the variant the same type on platforms where std::int64_t is long.
    m_return_value = qint64(key);
    return true;
}

// Clears the result so that nothing from an earlier save reaches the caller.
void form_edit_simple::cmdClose() {
    m_return_value.reset();
}

}  // namespace vorn::reference
