/*
 * Gives panels a counter, row search in cursors, text formatting and a progress window. Most
 * operations first hand their stamp to _updatever, which keeps the last and the highest one, so an
 * operation that calls another leaves the inner one's stamp as the last. The cursor operations
 * look the cursor up in temp through db_ and change only the caller's recno. The progress
 * operations share form_progress_, which may still hold a window that has been closed, so they ask
 * windowOpen before using it.
 */
#include "ui/panels/ad_main_functions.h"

#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "shell/services/calendar_names.h"
#include "shell/services/public_vars.h"
#include "ui/panels/panel_windows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace vorn::panels {

namespace {

// Both error texts come back as ordinary results, so a caller can tell them from a real answer
// only by comparing.
const QString kWrongCall = QStringLiteral("!!! НЕПРАВИЛЬНЫЙ ВЫЗОВ ФУНКЦИИ !!!");
const QString kError = QStringLiteral("ОШИБКА");

// The version stamps: the date of each operation's last change, as six digits.
const QString kVer080516 = QStringLiteral("080516");
const QString kVer080520 = QStringLiteral("080520");
const QString kVer080521 = QStringLiteral("080521");
const QString kVer080529 = QStringLiteral("080529");
const QString kVer080603 = QStringLiteral("080603");
const QString kVer080704 = QStringLiteral("080704");
const QString kVer090921 = QStringLiteral("090921");
const QString kVer090922 = QStringLiteral("090922");

// The n-th (from 1) of the names in the form of the letter: the first character of `form`,
// upper-cased, "И" when there is none; "С" short, "И" nominative, "Р" genitive. Cyrillic and
// Latin letters that look alike both serve, since users type either.
QString nameIn(const QStringList& shortForms, const QStringList& nominative,
               const QStringList& genitive, int n, const XValue& form) {
    const QChar letter =
        form.isText() && !form.text().isEmpty() ? form.text().front().toUpper() : QChar(u'И');
    if (letter == u'С' || letter == u'C') {
        // The callers check n first (1 to 12 for months, 1 to 7 for weekdays), because at() needs
        // an index inside the list.
        return shortForms.at(n - 1);
    }
    if (letter == u'И') {
        return nominative.at(n - 1);
    }
    if (letter == u'Р' || letter == u'P') {
        return genitive.at(n - 1);
    }
    return kError;
}

// What a cursor's column holds, as find_cursor compares a value with it.
enum class Holds { Text, Number, Nothing };

// By the column's declared affinity, as the engine derives it; a column without one (a
// cursor made from literals) by what its first stored value is.
Holds columnHolds(db::Database& db, const QString& cursor, const QString& column) {
    // The name is compared here with its case, so find_cursor passes the column as the cursor
    // spells it, not as its caller typed it.
    const auto declared = db.scalar(
        u"SELECT upper(type) FROM pragma_table_info(?, 'temp') WHERE name = ?", {cursor, column});
    const QString type = declared ? declared->text() : QString();
    // INT is tested first, as SQLite does, so a type that contains both INT and CHAR counts as a
    // number.
    if (type.contains(u"INT")) {
        return Holds::Number;
    }
    if (type.contains(u"CHAR") || type.contains(u"CLOB") || type.contains(u"TEXT")) {
        return Holds::Text;
    }
    if (!type.isEmpty() && !type.contains(u"BLOB")) {
        return Holds::Number;  // REAL, NUMERIC and the rest
    }
    // Reached for an undeclared type or BLOB: one value, the first non-null in storage order,
    // decides for the whole column. A column of nulls gives Nothing, and boundAs then turns every
    // value away.
    const auto stored = db.scalar(
        QStringLiteral("SELECT typeof(%1) FROM temp.%2 WHERE %1 IS NOT NULL ORDER BY rowid LIMIT 1")
            .arg(db::Database::quoteName(column), db::Database::quoteName(cursor)));
    const QString kind = stored ? stored->text() : QString();
    if (kind == u"integer" || kind == u"real") {
        return Holds::Number;
    }
    return kind == u"text" ? Holds::Text : Holds::Nothing;
}

// The value as bound against a column of that kind; nothing when it is of another kind.
// Dates are stored as text, so they compare with text columns.
std::optional<db::Value> boundAs(const XValue& v, Holds holds) {
    switch (v.kind()) {
        case XValue::Kind::Number:
        case XValue::Kind::Money:
            return holds == Holds::Number ? std::optional<db::Value>(v.number()) : std::nullopt;
        case XValue::Kind::Text:
            return holds == Holds::Text ? std::optional<db::Value>(v.text()) : std::nullopt;
        case XValue::Kind::Date:
            return holds == Holds::Text ? std::optional<db::Value>(v.date()) : std::nullopt;
        case XValue::Kind::DateTime:
            return holds == Holds::Text ? std::optional<db::Value>(v.dateTime()) : std::nullopt;
        // Logicals, nulls and missing arguments end here, and find_cursor passes over them.
        default:
            return std::nullopt;
    }
}

// Pads on the left only: 7 gives "07", 12 stays "12".
QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

}  // namespace

// Keeps references to all three arguments, so they must outlive this object. The stamp set here
// means get_metod_ver has an answer before any other call.
ad_main_functions::ad_main_functions(db::Database& db, shell::PublicVars& pub,
                                     PanelWindows& windows)
    : db_(db), pub_(pub), windows_(windows) {
    _updatever(kVer080516);
}

ad_main_functions::~ad_main_functions() {
    if (form_progress_) {
        form_progress_->closeWindow();
    }
}

XValue ad_main_functions::get_count(const XValue& delta, const XValue& type) {
    _updatever(kVer080516);
    // A numeric delta replaces the step for this call only. With the value at 10 and a step of 5,
    // get_count() gives 15, get_count(2) gives 17 and the next get_count() gives 22.
    m_count_n_value += isNumeric(delta) ? delta.number() : m_count_n_step;
    const QString resultType = type.isText() ? type.text() : m_count_c_type;
    if (resultType == u"C") {
        // Only the text is rounded, halves away from zero; the counter keeps its fraction. From 0
        // with a step of 0.5 the first two calls both give "1", for 0.5 and for 1.0.
        return XValue(QString::number(std::llround(m_count_n_value)));
    }
    return XValue(m_count_n_value);
}

bool ad_main_functions::set_count(const XValue& start, const XValue& step, const XValue& type) {
    _updatever(kVer080516);
    // All three settings are replaced, including those left out. get_count adds before it returns,
    // so a series that should begin at 1 with step 1 is started from 0.
    m_count_n_value = isNumeric(start) ? start.number() : 0;
    m_count_n_step = isNumeric(step) ? step.number() : 1;
    m_count_c_type = type.isText() ? type.text() : QStringLiteral("N");
    return true;
}

bool ad_main_functions::find_cursor(CursorPointer& pointer, const QString& column,
                                    const XValue& value1, const XValue& value2,
                                    const XValue& value3, const XValue& value4,
                                    const XValue& value5, const XValue& value6) {
    _updatever(kVer080529);
    const std::array<const XValue*, 6> values{&value1, &value2, &value3, &value4, &value5, &value6};
    const bool anyGiven =
        std::any_of(values.begin(), values.end(), [](const XValue* v) { return !v->isMissing(); });
    const QString cursor = pointer.cursor.trimmed();
    // These early returns leave recno alone, unlike a search that ran and found nothing, which
    // sets it to 1.
    if (!anyGiven || cursor.isEmpty() || column.trimmed().isEmpty() || !db_.cursorExists(cursor)) {
        return false;
    }
    const QStringList columns = db_.columnsOf(cursor);
    // The column is matched without regard to case, and the cursor's own spelling is used from
    // here on. The iterator points into columns, which must stay alive until the statement is
    // built.
    const auto known = std::find_if(columns.begin(), columns.end(), [&](const QString& c) {
        return c.compare(column.trimmed(), Qt::CaseInsensitive) == 0;
    });
    if (known == columns.end()) {
        return false;
    }
    const Holds holds = columnHolds(db_, cursor, *known);
    // Stored text has no trailing blanks, but a cursor filled by hand may keep them.
    const QString compared =
        holds == Holds::Text ? QStringLiteral("rtrim(%1, ' ')") : QStringLiteral("%1");
    // Both sides are trimmed alike, so "abc  " finds "abc". Numbers are left as they are: rtrim
    // returns text, which SQLite never holds equal to a number.
    const QString probe =
        holds == Holds::Text ? QStringLiteral("rtrim(?, ' ')") : QStringLiteral("?");
    // row_number counts rows without gaps even where rowids have them: rowids 1, 2 and 5 become n
    // 1, 2 and 3, which is what recno means. The three-argument arg fills all places in one pass,
    // so a "%2" inside a column name is not replaced.
    const QString sql =
        QStringLiteral(
            "SELECT n FROM (SELECT %1 AS v, row_number() OVER (ORDER BY rowid) AS n "
            "FROM temp.%2) WHERE v = %3 ORDER BY n LIMIT 1")
            .arg(compared.arg(db::Database::quoteName(*known)), db::Database::quoteName(cursor),
                 probe);
    // The order of the values counts before the order of the rows: value1 found in row 9 wins over
    // value2 in row 2.
    for (const XValue* v : values) {
        const std::optional<db::Value> bound = boundAs(*v, holds);
        if (!bound) {
            continue;
        }
        if (const auto n = db_.scalar(sql, {*bound})) {
            pointer.recno = n->integer();
            return true;
        }
    }
    // Also reached when every value was skipped for its kind. recno becomes 1 even if the cursor
    // has no rows.
    pointer.recno = 1;
    return false;
}

QString ad_main_functions::get_cursor_name(const XValue& base) {
    _updatever(kVer080516);
    // With the running number at 7, base "Tmp" gives "Cur_Tmp_7"; without a base the name is
    // "Cur__7", with both underscores. Raising the number afterwards keeps the next name
    // different, whichever panel asks.
    const QString name = QStringLiteral("Cur_") + (base.isText() ? base.text() : QString()) +
                         QLatin1Char('_') + QString::number(pub_.Global_Count_Cursor_Name);
    ++pub_.Global_Count_Cursor_Name;
    return name;
}

QDate ad_main_functions::get_date() {
    _updatever(kVer080516);
    return today();
}

QString ad_main_functions::push_str_in_str(const XValue& text, const XValue& insert,
                                           const XValue& position) {
    _updatever(kVer080520);
    if (!text.isText() || !insert.isText()) {
        return kWrongCall;
    }
    const QString& s = text.text();
    // The fraction of a position is cut off, so 2.9 counts as 2: "X" put into "abcd" gives
    // "abXcd". From position 4 on, it goes to the end.
    const qsizetype at =
        isNumeric(position) && position.number() > 0 ? qsizetype(position.number()) : 0;
    if (s.size() <= at) {
        return s + insert.text();
    }
    return s.left(at) + insert.text() + s.mid(at);
}

QString ad_main_functions::filter_str(const XValue& text, const XValue& allowed) {
    _updatever(kVer080520);
    if (!text.isText()) {
        return kWrongCall;
    }
    // An empty list of allowed characters means no filtering, not that nothing may stay.
    if (!allowed.isText() || allowed.text().isEmpty() || text.text().isEmpty()) {
        return text.text();
    }
    QString kept;
    // Order and repeats are kept and case matters: "a1b21" with "12" allowed gives "121".
    for (QChar ch : text.text()) {
        if (allowed.text().contains(ch)) {
            kept += ch;
        }
    }
    return kept;
}

QString ad_main_functions::get_str_month(const XValue& month, const XValue& form) {
    _updatever(kVer080520);
    int n = 0;
    if (month.isDate()) {
        // An invalid date counts as 0 and so gives an empty text, as the number 0 does; 13 or -1
        // gives kError. A fraction is cut off, so 12.9 is still December.
        n = month.date().isValid() ? month.date().month() : 0;
    } else if (isNumeric(month)) {
        n = int(month.number());
    } else {
        return kError;
    }
    if (n == 0) {
        return QString();
    }
    if (n < 1 || n > 12) {
        return kError;
    }
    return nameIn(shell::monthNamesShort(), shell::monthNames(), shell::monthNamesGenitive(), n,
                  form);
}

QString ad_main_functions::get_str_week_day(const XValue& day, const XValue& form) {
    _updatever(kVer080521);
    int n = 0;
    if (day.isDate()) {
        // Qt's dayOfWeek runs from 1 for Monday to 7 for Sunday, so the three name lists must be
        // in that order.
        n = day.date().isValid() ? day.date().dayOfWeek() : 0;
    } else if (isNumeric(day)) {
        n = int(day.number());
    } else {
        return kError;
    }
    if (n == 0) {
        return QString();
    }
    if (n < 1 || n > 7) {
        return kError;
    }
    return nameIn(shell::weekdayNamesShort(), shell::weekdayNames(), shell::weekdayNamesGenitive(),
                  n, form);
}

QString ad_main_functions::convert_date_to_str(const XValue& date, const XValue& mask) {
    _updatever(kVer080521);
    QString out = mask.isText() ? mask.text() : QStringLiteral("<dd>/<mm>/<yy>");
    // Without a date the mask comes back with its tags still in it. An invalid date instead
    // empties each tag, so the default mask gives "//".
    if (!date.isDate()) {
        return out;
    }
    const QDate d = date.date();
    // Each tag holds both its brackets, so "<d>" is never found inside "<dd>" and the order
    // of the replacements does not matter. The names are asked only when their tag is there,
    // so the stamp left last is that of the name asked last.
    auto put = [&](const char* tag, auto text) {
        // Some tags hold a Cyrillic letter, so they must be decoded as UTF-8 to match the mask.
        const QString t = QString::fromUtf8(tag);
        if (out.contains(t)) {
            out.replace(t, d.isValid() ? text() : QString());
        }
    };
    put("<d>", [&] { return QString::number(d.day()); });
    put("<dd>", [&] { return twoDigits(d.day()); });
    put("<ddd>", [&] { return get_str_week_day(d, QStringLiteral("С")); });
    put("<dddd>", [&] { return get_str_week_day(d, QStringLiteral("И")); });
    put("<ddddР>", [&] { return get_str_week_day(d, QStringLiteral("Р")); });
    put("<ddddP>", [&] { return get_str_week_day(d, QStringLiteral("Р")); });
    put("<m>", [&] { return QString::number(d.month()); });
    put("<mm>", [&] { return twoDigits(d.month()); });
    put("<mmm>", [&] { return get_str_month(d, QStringLiteral("С")); });
    put("<mmmm>", [&] { return get_str_month(d, QStringLiteral("И")); });
    put("<mmmmР>", [&] { return get_str_month(d, QStringLiteral("Р")); });
    put("<mmmmP>", [&] { return get_str_month(d, QStringLiteral("Р")); });
    // For 5 March 2008, "<d>.<mm>.<yy>" gives "5.03.08"; the remainder 8 needs the padding.
    put("<yy>", [&] { return twoDigits(d.year() % 100); });
    put("<yyyy>", [&] { return QString::number(d.year()).rightJustified(4, QLatin1Char('0')); });
    return out;
}

QString ad_main_functions::convert_num_to_str(const XValue& number, const XValue& decimals,
                                              const XValue& sign, const XValue& group) {
    _updatever(kVer080704);
    int places = 2;
    bool drop = false;  // trailing zeros of the fraction go
    if (isNumeric(decimals)) {
        const int d = int(decimals.number());
        // The sign of decimals only chooses whether zeros are dropped; its size, at most 9, is the
        // number of places. 1.5 gives "1,50" with 2 and "1,5" with -2.
        drop = d < 0;
        places = std::min(std::abs(d), 9);
    }
    const QString point = sign.isText() ? sign.text() : QStringLiteral(",");
    const QString separator = group.isText() ? group.text() : QStringLiteral(" ");
    const QString zeros(places, QLatin1Char('0'));
    // Zero and anything that is not a number are answered here: "0,00" by default, plain "0" when
    // zeros are dropped or no places are asked for.
    if (!isNumeric(number) || number.number() == 0) {
        return drop || places == 0 ? QStringLiteral("0") : QStringLiteral("0") + point + zeros;
    }
    const double x = number.number();
    // Whole roubles and kopecks are written apart by asking for 0 decimals, so then the
    // fraction is cut off, not rounded into the whole part.
    const double magnitude =
        places == 0 ? std::trunc(std::fabs(x)) : roundHalfAway(std::fabs(x), places);
    // Format 'f' writes no exponent and uses "." in every locale, so the search for the dot below
    // is reliable. The magnitude has no sign, which keeps the minus out of the grouping until the
    // return.
    const QString digits = QString::number(magnitude, 'f', places);
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? digits : digits.left(dot);
    QString fraction = dot < 0 ? QString() : digits.mid(dot + 1);

    QString out;
    // Groups are taken from the right: "1234567" yields "567", then "234", then "1", joined as "1
    // 234 567". max keeps the start at 0 when fewer than three digits are left.
    for (qsizetype end = whole.size(); end > 0; end -= 3) {
        const QString groupDigits =
            whole.mid(std::max<qsizetype>(0, end - 3), end - std::max<qsizetype>(0, end - 3));
        out = out.isEmpty() ? groupDigits : groupDigits + separator + out;
    }
    // When all decimals were zeros the fraction ends up empty and the decimal sign is left out
    // too: 5 with -2 gives "5".
    if (drop) {
        while (fraction.endsWith(QLatin1Char('0'))) {
            fraction.chop(1);
        }
    }
    if (!fraction.isEmpty()) {
        out += point + fraction;
    }
    return x < 0 ? QStringLiteral("-") + out : out;
}

XValue ad_main_functions::_type(const XValue& value, const XValue& letter, const XValue& byDefault,
                                const XValue& forNull) {
    const XValue fallback = byDefault.isMissing() ? XValue(false) : byDefault;
    // Null is settled before the letter is looked at, so its answer does not depend on the type
    // asked for. The function is static and leaves the stamps untouched.
    if (value.kind() == XValue::Kind::Null) {
        return forNull.isMissing() ? fallback : forNull;
    }
    if (!letter.isText() || letter.text() != QString(value.typeCode())) {
        return fallback;
    }
    return value;
}

bool ad_main_functions::next_cursor_item(CursorPointer& pointer, bool noWrap) {
    _updatever(kVer080603);
    const QString cursor = pointer.cursor.trimmed();
    if (cursor.isEmpty() || !db_.cursorExists(cursor)) {
        return false;
    }
    const auto count = db_.scalar(
        QStringLiteral("SELECT count(*) FROM temp.%1").arg(db::Database::quoteName(cursor)));
    const std::int64_t rows = count ? count->integer() : 0;
    if (rows == 0) {
        return false;
    }
    // A recno past the end, as after rows were deleted, counts as the last row, and one below 0 as
    // before the first. With 5 rows, 9 becomes 5 and moves on to 1, or to 4 with noWrap; 0 moves
    // to 1.
    const std::int64_t at = std::clamp<std::int64_t>(pointer.recno, 0, rows);
    if (at < rows) {
        pointer.recno = at + 1;
    } else if (noWrap && rows > 1) {
        pointer.recno = rows - 1;
    } else {
        pointer.recno = 1;
    }
    return true;
}

QString ad_main_functions::get_metod_ver_max(bool clear) {
    const QString max = m_settings_c_ver_max;
    // Clearing lets the next stamp start the maximum afresh, so a caller can learn the highest
    // stamp among the calls it makes in between. The last stamp stays.
    if (clear) {
        m_settings_c_ver_max.clear();
    }
    return max;
}

bool ad_main_functions::_updatever(const XValue& stamp) {
    if (!stamp.isText()) {
        return false;
    }
    const QString s = stamp.text().left(6);
    // The last stamp is recorded before the length check, so a shorter text is kept here even when
    // the result is false.
    m_settings_c_ver_fun_last = s;
    if (m_settings_c_ver_max.isEmpty()) {
        m_settings_c_ver_max = s;
        return true;
    }
    if (s.size() != 6) {
        return false;
    }
    // Stamps compare as text, which works because they have equal length and the larger units come
    // first: "080704" is below "090921".
    if (s > m_settings_c_ver_max) {
        m_settings_c_ver_max = s;
    }
    return true;
}

std::optional<int> ad_main_functions::get_list_select_print(
    [[maybe_unused]] const QString& listName, const std::vector<XValue>& items) {
    // Nothing offered returns no value and sets no stamp, which differs from the 0 for nothing
    // chosen.
    if (items.empty()) {
        return std::nullopt;
    }
    _updatever(kVer090921);
    ListArray rows;
    for (std::size_t i = 0; i < std::min<std::size_t>(items.size(), 26); ++i) {
        // An item that is not a text keeps its row with an empty caption, so the chosen number
        // still matches the item's place in items.
        rows.push_back(
            {XValue(QString::number(i + 1)), items[i].isText() ? items[i] : XValue(QString())});
    }
    const int chosen = windows_.chooseFromList(rows, XValue("1-2,2"));
    return chosen > 0 ? chosen : 0;
}

bool ad_main_functions::windowOpen() const {
    return form_progress_ && !form_progress_->isClosed();
}

void ad_main_functions::progess_create_form(const XValue& captionMask, const XValue& text1,
                                            const XValue& percentMask) {
    _updatever(kVer090921);
    // The old window is closed first; assigning the new one would only destroy it without
    // closeWindow.
    progess_close();
    form_progress_ = windows_.openProgress(captionMask, text1, percentMask);
    form_progress_->showModeless();
}

void ad_main_functions::progess_set_procent(const XValue& percent) {
    _updatever(kVer090922);
    if (!windowOpen()) {
        return;
    }
    form_progress_->state().m_set_procent(percent);
    form_progress_->showModeless();
}

void ad_main_functions::progess_close() {
    if (form_progress_) {
        // The held window may already be closed, so closeWindow must accept being called again.
        // Resetting afterwards makes a second progess_close do nothing.
        form_progress_->closeWindow();
        form_progress_.reset();
    }
}

bool ad_main_functions::progess_set_form(const XValue& captionMask, const XValue& text1) {
    _updatever(kVer090922);
    if (!windowOpen()) {
        return false;
    }
    ProgressWindowState& window = form_progress_->state();
    bool set = false;
    if (captionMask.isText()) {
        window.m_set_form_captions(captionMask);
        set = true;
    }
    if (text1.isText()) {
        window.m_set_text_1(text1);
        set = true;
    }
    return set;
}

bool ad_main_functions::progress(const XValue& a1, const XValue& a2, const XValue& a3,
                                 const XValue& a4, const XValue& a5) {
    if (!windowOpen()) {
        // Lets go of a window that is closed but still held before a new one takes its place.
        progess_close();
        form_progress_ = windows_.openProgress();
    }
    ProgressWindowState& window = form_progress_->state();
    bool applied = false;
    if (a1.isText()) {
        window.m_set_form_captions(a1);
        applied = true;
    }
    if (a2.isText()) {
        window.m_set_text_1(a2);
        applied = true;
    }
    if (a3.isText()) {
        window.m_set_procenttext(a3);
        applied = true;
    }
    if (a4.isText()) {
        window.m_set_text_2(a4);
        applied = true;
    }
    if (a5.isText()) {
        window.m_set_procenttext_2(a5);
        applied = true;
    }
    // Texts take precedence over numbers: progress(50, "x") sets the first text and leaves the 50
    // unused.
    if (applied) {
        return true;
    }
    // A call with no argument at all is the closing call.
    const bool closing = a1.isMissing() || (a1.isLogical() && !a1.logical());
    // A number in a2 prevents closing, so the second bar can be set while a1 is missing or false.
    if (closing && !isNumeric(a2)) {
        progess_close();
        return true;
    }
    // An a1 that is not a number goes on as an empty value, while a2 is passed as it came.
    window.m_set_procent(isNumeric(a1) ? a1 : XValue(), a2);
    form_progress_->showModeless();
    return true;
}

}  // namespace vorn::panels
