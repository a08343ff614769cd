// The editing operations of the code reference window: adding, changing, deleting and
// marking rows of its book, with the proposals of new codes, the usage checks before a
// delete and the carrying of a changed code into the tables that use it.

#include "ui/grids/form_spr_grid.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "ui/controls/text_mask.h"

#include <QDate>

#include <algorithm>
#include <limits>

namespace vorn::grids {

namespace {

// With this dialog the form itself checks the code and writes the tables. With any other editor
// name cmdNew and cmdEdit take the saving as done by that editor and, for the prepared analytics,
// bring just the list's own row up to date. The name is compared without regard to case.
const QString kStandardDialog = QStringLiteral("form_enter_string3");
const QString kAnalyticsEditor = QStringLiteral("form_analitika_edit");
const QString kInformation = QStringLiteral(" Информация");
// When m_gl_analb begins with this, cmdNew and cmdEdit call ReloadTmpTables after an analytics
// code has been added or changed.
const QString kCachePrefix = QStringLiteral("tmp_m_");

// Zeros fill the number up to the width, but a longer number is not cut: 7 at width 3 gives "007"
// and 1000 gives "1000". The proposals rely on this to see that a code has outgrown its column.
QString padded(std::int64_t n, int width) {
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// The additional analytics of postings: the book and the column that holds its codes.
QString koranColumn(const QString& book) {
    if (book == QLatin1String("table_spr_koran")) {
        return QStringLiteral("koran");
    }
    if (book == QLatin1String("table_spr_koran2")) {
        return QStringLiteral("koran2");
    }
    if (book == QLatin1String("table_spr_koran3")) {
        return QStringLiteral("koran3");
    }
    // Empty means that the book is none of the three. carriesFor, usageChecksFor and deleteRows
    // test for this before they go on to the other books.
    return {};
}

}  // namespace

// A table that a changed code is carried into: the rows holding the old code (in every
// organisation and year) get the new one, and the name when a name column is given.
struct form_spr_grid::Carry {
    QString table;
    // Serves twice: its trimmed value is compared with the old code, and it then receives the new
    // one.
    QString codeColumn;
    // Empty when the table stores the code alone; the carry then leaves everything but the code as
    // it is.
    QString nameColumn;
    QString groupColumn;  // only the rows of the prepared book's group
};

// A use of a code that forbids its delete, named in the refusal.
struct form_spr_grid::UsageCheck {
    QString sql;     // selects a row when the code is used; the code's ? first
    db::Args after;  // the values after the code's
    // How many times the code is bound before the values of after. The income code checks need 2
    // or 4, because their condition repeats the ? for each part of the code it compares.
    int codeCount = 1;
    // Ends the sentence of the refusal, so it is written in the case that follows "задействован в"
    // and brings its own full stop.
    QString place;
};

// The answer decides which permanent table is written along with the list: tmp_cursor_mol gives
// Persons, and writeNew then inserts into mol as well as into SaveTable_. A further prepared book
// needs its name here and a case in writeNew, writeName and carriesFor; otherwise it counts as
// None and just its working table is written.
form_spr_grid::Prepared form_spr_grid::prepared() const {
    const QString b = book();
    if (b == QLatin1String("tmp_cursor_an")) {
        return Prepared::Analytics;
    }
    if (b == QLatin1String("tmp_cursor_mol")) {
        return Prepared::Persons;
    }
    if (b == QLatin1String("tmp_cursor_operations")) {
        return Prepared::Operations;
    }
    if (b == QLatin1String("tmp_cursor_programma")) {
        return Prepared::Programma;
    }
    if (b == QLatin1String("tmp_cursor_plp_kods")) {
        return Prepared::PlpKods;
    }
    return Prepared::None;
}

// Replaces the parts of a classifier code that the book keeps as zeros and leaves other books'
// codes alone. It works by fixed positions, so the code must already have its full layout. cmdNew
// and cmdEdit call it before they look for a duplicate, so that the search sees the code in the
// form that will be stored.
QString form_spr_grid::normalizedCode(const QString& book, const QString& code) {
    const QString b = book.toLower();
    // Positions 0 to 3 become "000 ", 4 to 17 stay, 18 and 19 become "00", and the rest stays:
    // "182 10102010011000110" turns into "000 10102010011000000". The length does not change. The
    // usage check for this book leaves out the same positions.
    if (b == QLatin1String("tsp2n")) {
        return QStringLiteral("000 ") + code.mid(4, 14) + QStringLiteral("00") + code.mid(20);
    }
    // The kept middle part is one character longer here, so the zeros fall on positions 19 and 20
    // and the tail begins at 21.
    if (b == QLatin1String("tsp15")) {
        return QStringLiteral("000 ") + code.mid(4, 15) + QStringLiteral("00") + code.mid(21);
    }
    return code;
}

// Reads the number at the start of a code and ignores what follows it: "  007a" gives 7 and "-12"
// gives -12. A code that does not begin with a digit after its spaces and sign gives 0, so it
// never pushes a proposal upwards.
std::int64_t form_spr_grid::wholeNumber(const QString& code) {
    int i = 0;
    while (i < code.size() && code[i] == QLatin1Char(' ')) {
        ++i;
    }
    bool negative = false;
    if (i < code.size() && (code[i] == QLatin1Char('-') || code[i] == QLatin1Char('+'))) {
        negative = code[i] == QLatin1Char('-');
        ++i;
    }
    std::int64_t n = 0;
    for (; i < code.size() && code[i].isDigit() && code[i].unicode() < 128; ++i) {
        // The bound is tested before the multiplication, so that neither n * 10 nor the added
        // digit, at most 9, can overflow. The digits read so far are what is returned.
        if (n > (std::numeric_limits<std::int64_t>::max() - 9) / 10) {
            break;  // a code this long is no number a proposal can follow
        }
        n = n * 10 + (code[i].unicode() - '0');
    }
    return negative ? -n : n;
}

// Turns the code of the chosen kind into the key that rows of analb carry in c_an. The lookup is
// limited to the current organisation. A missing row and a NULL key both come back as nullopt.
std::optional<std::int64_t> form_spr_grid::kindKey() {
    auto v = session_.database().scalar(u"SELECT c_tab FROM spanalb WHERE kod = ? AND c_org = ?",
                                        {params_.m_tmp_an.trimmed(), session_.pub.m_kodorg});
    if (!v || v->isNull()) {
        return std::nullopt;
    }
    return v->integer();
}

// Does for persons what kindKey does for analytics: the code in m_tmp_xr becomes the c_xr key of
// the rows in mol.
std::optional<std::int64_t> form_spr_grid::placeKey() {
    auto v = session_.database().scalar(u"SELECT c_tab FROM mestxr WHERE kod = ? AND c_org = ?",
                                        {params_.m_tmp_xr.trimmed(), session_.pub.m_kodorg});
    if (!v || v->isNull()) {
        return std::nullopt;
    }
    return v->integer();
}

// A proposal just fills the code box and reserves nothing. Another workstation may take the code
// while the dialog is open, which is why writeNew tests it again under its own transaction. A book
// without a rule here gives nullopt, and the user starts with an empty box.
std::optional<QString> form_spr_grid::proposal() {
    db::Database& db = session_.database();
    // The codes are read and compared as numbers rather than by max() in SQL, since as text "9"
    // would stand above "10". A failed query and an empty result both give nullopt, and each
    // caller decides where its numbering then begins.
    auto largest = [&](const QString& sql, const db::Args& args) -> std::optional<std::int64_t> {
        auto rows = db.query(sql, args);
        if (!rows) {
            return std::nullopt;
        }
        std::optional<std::int64_t> most;
        for (auto r : *rows) {
            const std::int64_t n = wholeNumber(r[0].text());
            most = most ? std::max(*most, n) : n;
        }
        return most;
    };
    // A code past the places of its column would be cut in the code box, and the cut code may
    // be given already: nothing is proposed then, and the user is told so.
    auto fitting = [this](std::int64_t n, int places) -> std::optional<QString> {
        // With 3 places, 999 is followed by 1000, which padded leaves at four characters, so the
        // message appears. 1000 in a column of 4 places passes.
        const QString code = padded(n, places);
        if (code.size() <= places) {
            return code;
        }
        session_.ui().messageBox(QStringLiteral("Следующий код %1 не помещается в поле кода: в "
                                                "нём не больше %2 знаков. Введите код сами.")
                                     .arg(code)
                                     .arg(places),
                                 ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
        return std::nullopt;
    };
    // The schema is named so that the query can mean nothing but the temporary table.
    const QString cursor = QStringLiteral("temp.") + quoted(SaveTable_);
    switch (prepared()) {
        case Prepared::Analytics: {
            if (EditFormName_.compare(kAnalyticsEditor, Qt::CaseInsensitive) == 0) {
                return std::nullopt;  // the editor proposes its own
            }
            // Read under the write lock, so that the number is the one free at this moment.
            db::Transaction reading(db);
            auto n = session_.oadm.NewKodAnalb(reading, params_.m_tmp_an.trimmed());
            return n ? std::optional<QString>(padded(*n, 4)) : std::nullopt;
        }
        case Prepared::Persons:
            // The whole working table is searched, without a condition. If it holds no rows the
            // count starts from 0, and the proposal is "001".
            return fitting(
                largest(QStringLiteral("SELECT %1 FROM %2").arg(quoted(SaveField1_), cursor), {})
                        .value_or(0) +
                    1,
                3);
        case Prepared::Operations: {
            const QString section = params_.m_tmp_op.trimmed();
            // Counts within one section, that is, among the codes that begin with m_tmp_op. With
            // section "3" and codes 3001 and 3015 the next one is 3016, whatever the other
            // sections hold. An empty section compares an empty prefix and so takes in all rows.
            auto most = largest(QStringLiteral("SELECT %1 FROM %2 WHERE substr(%1, 1, ?) = ?")
                                    .arg(quoted(SaveField1_), cursor),
                                {int(section.size()), section});
            // The section has no code yet, so its first character is followed by 001: section "3"
            // gives "3001", and no section gives "0001".
            if (!most) {
                return (section.isEmpty() ? QStringLiteral("0") : section.left(1)) +
                       QStringLiteral("001");
            }
            return fitting(*most + 1, 4);
        }
        default:
            break;
    }
    // Storage places are numbered for each organisation separately, five digits wide, and the
    // first is "00001".
    if (book() == QLatin1String("mestxr")) {
        return fitting(largest(QStringLiteral("SELECT kod FROM mestxr WHERE c_org = ?"),
                               {session_.pub.m_kodorg})
                               .value_or(0) +
                           1,
                       5);
    }
    return std::nullopt;
}

// Hands the dialog over to the window through the editDialog callback, so that this class needs no
// widgets. nullopt means that nothing was saved, and also that no window has set the callback; the
// callers stop in both cases.
std::optional<SprEditResult> form_spr_grid::openEdit(bool adding, CodeAndName shown) {
    if (!editDialog) {
        return std::nullopt;
    }
    SprEditRequest request;
    request.adding = adding;
    // An empty editForm is the sign for the standard dialog. The window opens its own dialog then
    // and passes any other name on to namedEditDialog.
    if (EditFormName_.compare(kStandardDialog, Qt::CaseInsensitive) != 0) {
        request.editForm = EditFormName_;
    }
    request.settings = editSettings();
    request.shown = std::move(shown);
    request.m_tmp_an = params_.m_tmp_an;
    return editDialog(request);
}

// The stored code is trimmed but the given one is compared as it is, so it must come without outer
// spaces. A row outside scope() holding the same code does not count as a duplicate.
bool form_spr_grid::existsInScope(const QString& code) {
    const SqlCondition where = SqlCondition::join(
        {QStringLiteral("trim(%1) = ?").arg(quoted(SaveField1_)), {code}}, scope());
    auto v = session_.database().scalar(
        QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(quoted(SaveTable_), where.sql),
        where.args);
    return v && v->integer() > 0;
}

void form_spr_grid::refuseDuplicate(const QString& code) {
    session_.ui().messageBox(QStringLiteral("Код \"%1\" уже существует.").arg(code),
                             ui::kIconInformation, kInformation);
}

// True means refused: the user has been told and the caller must stop. The check runs on the code
// as typed, before normalizedCode works on its fixed positions.
bool form_spr_grid::refuseIncomplete(const QString& code) {
    if (controls::fillsMaskHead(params_.lMaskKod, code, params_.lStrtranKod)) {
        return false;
    }
    session_.ui().messageBox(QStringLiteral("Код \"%1\" введен не полностью.").arg(code),
                             ui::kIconInformation, kInformation);
    return true;
}

// Shown when carriesFor or usageChecksFor returns nullopt. The message names SaveTable_, so that
// it is clear which book lacks its list of dependent tables.
void form_spr_grid::notImplemented(const QString& what) {
    session_.ui().messageBox(
        what + QStringLiteral(" не реализовано. Не настроены проверки.\r\rна таблицу  -  ") +
            SaveTable_,
        ui::kIconInformation, kInformation);
}

// If no row with this code can be found, because a filter hides it for instance, currentMoved is
// raised here so that the window still refreshes its selection after the reload.
void form_spr_grid::reloadOn(const QString& code) {
    load_table();
    if (!standOn(code) && currentMoved) {
        currentMoved();
    }
}

// --- adding -----------------------------------------------------------------------------

bool form_spr_grid::writeNew(const QString& code, const QString& name) {
    // Stores the code in the permanent table of a prepared book first and in the listed table
    // second, both in one transaction. True is returned only after the commit, so cmdNew can take
    // false as nothing stored.
    db::Database& db = session_.database();
    // The test of the code and the write are one step, so that two workstations adding one
    // code at the same moment cannot both store it.
    db::Transaction t(db);
    if (!t.isActive()) {
        return false;
    }
    if (existsInScope(code)) {
        // The transaction ends before the message box opens. The box waits for the user, and the
        // database would stay locked for the other workstations all that time.
        t.rollback();
        refuseDuplicate(code);
        return false;
    }
    bool ok = true;
    switch (prepared()) {
        case Prepared::Analytics:
            if (auto kind = kindKey()) {
                ok = db.insert(u"analb", {{"kodan", code}, {"im", name}, {"c_an", qint64(*kind)}});
            }
            break;
        case Prepared::Persons:
            if (auto place = placeKey()) {
                ok = db.insert(u"mol", {{"kodmol", code}, {"im", name}, {"c_xr", qint64(*place)}});
            }
            break;
        case Prepared::Operations:
            ok = db.insert(u"table_imoperations", {{"kod", code}, {"im", name}});
            break;
        case Prepared::Programma:
            // The group chosen for the window goes into the row, since the later updates of this
            // table find it by code and group together.
            ok = db.insert(u"table_programma",
                           {{"kod", code}, {"im", name}, {"fl_group", params_.m_tmp_gr}});
            break;
        case Prepared::PlpKods:
            ok = db.insert(u"table_plp_kods",
                           {{"kod", code}, {"im", name}, {"gr_var", params_.m_tmp_gr}});
            break;
        case Prepared::None:
            break;
    }
    // The row of the listed table is put together from what the book has: the name column may be
    // missing, and the organisation and year are stored only for books kept by them. Rows written
    // without these could not be matched by a scope that asks for them.
    std::vector<std::pair<QString, db::Value>> row{{SaveField1_, code}};
    if (!SaveField2_.isEmpty()) {
        row.push_back({SaveField2_, name});
    }
    if (params_.lC_Org) {
        row.push_back({QStringLiteral("c_org"), session_.pub.m_kodorg});
    }
    if (params_.lYear) {
        row.push_back({QStringLiteral("fl_year"), session_.pub.m_year});
    }
    // Not attempted if the permanent insert failed. Without the commit neither of the two rows
    // remains.
    ok = ok && db.insert(SaveTable_, row);
    return ok && t.commit();
}

// Runs in a fixed order: propose a code, let the user edit it, check and normalise it, store it,
// then reload and stand on the new row. Each refusal returns before the reload, so the list stays
// as the user left it.
void form_spr_grid::cmdNew() {
    if (EnableNoModify_) {
        return;
    }
    // A row of an organisation's own book made for none would be listed by no organisation.
    if (params_.lC_Org && !session_.oadm.CheckOrganisationChosen()) {
        return;
    }
    const auto proposed = proposal();
    const auto saved = openEdit(true, {proposed.value_or(QString()), {}});
    if (!saved || saved->saved.m_String_Kod.isEmpty()) {
        return;
    }
    QString code = saved->saved.m_String_Kod;
    const QString& name = saved->saved.m_String_Im;
    if (EditFormName_.compare(kStandardDialog, Qt::CaseInsensitive) == 0) {
        if (refuseIncomplete(code)) {
            return;
        }
        // Must come before writeNew, or a code differing just in the zeroed positions would pass
        // the duplicate test and be stored in a second form.
        code = normalizedCode(SaveTable_, code);
        if (!writeNew(code, name)) {
            return;
        }
    } else if (prepared() == Prepared::Analytics) {
        // The editor has written analb; the list takes what it saved.
        session_.database().insert(SaveTable_,
                                   {{SaveField1_, code},
                                    {SaveField2_, name},
                                    {QStringLiteral("okato"), saved->m_String_Okato},
                                    {QStringLiteral("ved"), saved->m_String_Ved},
                                    {QStringLiteral("dolgnost"), saved->m_String_Dolgnost}});
    }
    if (prepared() == Prepared::Analytics && session_.pub.m_gl_analb.startsWith(kCachePrefix)) {
        session_.oadm.ReloadTmpTables(QStringLiteral("tmp_cursor_an"), false);
    }
    reloadOn(code);
}

// --- changing ---------------------------------------------------------------------------

std::optional<std::vector<form_spr_grid::Carry>> form_spr_grid::carriesFor() const {
    const QString b = book();
    // Each of the three books has a column of its own, so a change in table_spr_koran2 touches
    // koran2 in these four tables and leaves koran and koran3 alone.
    if (const QString column = koranColumn(b); !column.isEmpty()) {
        // The postings and balances, and the plans and operation templates as well, since a
        // delete counts them as users of the code too.
        return std::vector<Carry>{{QStringLiteral("operab"), column, {}, {}},
                                  {QStringLiteral("ostatb"), column, {}, {}},
                                  {QStringLiteral("budb"), column, {}, {}},
                                  {QStringLiteral("table_template_opera"), column, {}, {}}};
    }
    switch (prepared()) {
        case Prepared::Operations:
            // The list is a working copy, so the permanent table is itself one of the carries and
            // takes the name too. korschb stores just the code, in kor_gruppa.
            return std::vector<Carry>{
                {QStringLiteral("table_imoperations"),
                 QStringLiteral("kod"),
                 QStringLiteral("im"),
                 {}},
                {QStringLiteral("korschb"), QStringLiteral("kor_gruppa"), {}, {}}};
        case Prepared::Programma:
            // The group column keeps the change inside the chosen group: the same code may stand
            // in another group and must keep its value there.
            return std::vector<Carry>{{QStringLiteral("table_programma"), QStringLiteral("kod"),
                                       QStringLiteral("im"), QStringLiteral("fl_group")}};
        case Prepared::PlpKods:
            return std::vector<Carry>{{QStringLiteral("table_plp_kods"), QStringLiteral("kod"),
                                       QStringLiteral("im"), QStringLiteral("gr_var")}};
        default:
            break;
    }
    // An empty list is not the same as nullopt. It says that the book is known and has nothing to
    // carry, so writeRecode goes straight to the book's own row.
    if (b == QLatin1String("tsp12") || b == QLatin1String("tsp17") || b == QLatin1String("tsp2n") ||
        b == QLatin1String("edizm")) {
        return std::vector<Carry>{};
    }
    // Unknown dependants: cmdEdit refuses the change of code. Prepared analytics and persons end
    // here too, so in the standard dialog their names can be changed but not their codes.
    return std::nullopt;
}

// The dependent tables are updated first and the book's row last. The old code must be trimmed, as
// cmdEdit passes it, because it is compared with trimmed columns. The caller must already have
// made sure that the new code is free, since no test is made here.
bool form_spr_grid::writeRecode(const std::vector<Carry>& carries, const QString& oldCode,
                                const QString& newCode, const QString& name) {
    db::Database& db = session_.database();
    // All of it or none: a code half carried would leave postings on a code that the book
    // no longer has, or the book on one that no posting uses.
    db::Transaction t(db);
    if (!t.isActive()) {
        return false;
    }
    for (const Carry& c : carries) {
        // A table that has a name column takes the new name in the same UPDATE, so its code and
        // name cannot part.
        std::vector<std::pair<QString, db::Value>> values{{c.codeColumn, newCode}};
        if (!c.nameColumn.isEmpty()) {
            values.push_back({c.nameColumn, name});
        }
        SqlCondition where{QStringLiteral("trim(%1) = ?").arg(quoted(c.codeColumn)), {oldCode}};
        if (!c.groupColumn.isEmpty()) {
            where = SqlCondition::join(
                where, {QStringLiteral("%1 = ?").arg(quoted(c.groupColumn)), {params_.m_tmp_gr}});
        }
        // Returning leaves t without a commit, so the carries already made are not kept.
        if (!db.update(c.table, values, where.sql, where.args)) {
            return false;
        }
    }
    std::vector<std::pair<QString, db::Value>> values{{SaveField1_, newCode}};
    if (!SaveField2_.isEmpty()) {
        values.push_back({SaveField2_, name});
    }
    // Unlike the carries, the book's own update is held to scope(), so rows of the same code
    // outside the window's scope stay as they are.
    const SqlCondition where = SqlCondition::join(
        {QStringLiteral("trim(%1) = ?").arg(quoted(SaveField1_)), {oldCode}}, scope());
    return db.update(SaveTable_, values, where.sql, where.args) && t.commit();
}

// Used when the code stays the same, so no dependent table has to follow. The permanent table is
// updated first and the listed one after it, in one transaction. Where the same code may recur,
// the condition adds the kind, the place or the group, so that just the chosen row is renamed.
bool form_spr_grid::writeName(const QString& oldCode, const QString& name) {
    db::Database& db = session_.database();
    db::Transaction t(db);
    if (!t.isActive()) {
        return false;
    }
    bool ok = true;
    const db::Value old = oldCode;
    switch (prepared()) {
        case Prepared::Analytics:
            if (auto kind = kindKey()) {
                ok = db.update(u"analb", {{"im", name}}, u"trim(kodan) = ? AND c_an = ?",
                               {old, qint64(*kind)});
            }
            break;
        case Prepared::Persons:
            if (auto place = placeKey()) {
                ok = db.update(u"mol", {{"im", name}}, u"trim(kodmol) = ? AND c_xr = ?",
                               {old, qint64(*place)});
            }
            break;
        case Prepared::Operations:
            ok = db.update(u"table_imoperations", {{"im", name}}, u"trim(kod) = ?", {old});
            break;
        case Prepared::Programma:
            ok = db.update(u"table_programma", {{"im", name}}, u"trim(kod) = ? AND fl_group = ?",
                           {old, params_.m_tmp_gr});
            break;
        case Prepared::PlpKods:
            ok = db.update(u"table_plp_kods", {{"im", name}}, u"trim(kod) = ? AND gr_var = ?",
                           {old, params_.m_tmp_gr});
            break;
        case Prepared::None:
            break;
    }
    // A book without a name column has nothing to update here, and the commit then covers just the
    // permanent table.
    if (ok && !SaveField2_.isEmpty()) {
        const SqlCondition where = SqlCondition::join(
            {QStringLiteral("trim(%1) = ?").arg(quoted(SaveField1_)), {old}}, scope());
        ok = db.update(SaveTable_, {{SaveField2_, name}}, where.sql, where.args);
    }
    return ok && t.commit();
}

// Three outcomes follow from the standard dialog: a free new code is carried by writeRecode, an
// unchanged one goes to writeName, and a taken one is refused. An empty current code means there
// is no row to edit.
void form_spr_grid::cmdEdit() {
    if (EnableNoModify_) {
        return;
    }
    const auto row = currentRow();
    const QString oldCode = row ? row->kod.trimmed() : QString();
    if (oldCode.isEmpty()) {
        return;
    }
    const QString oldName = row->im.trimmed();
    const auto saved = openEdit(false, {oldCode, oldName});
    if (!saved || saved->saved.m_String_Kod.isEmpty()) {
        return;
    }
    QString code = saved->saved.m_String_Kod;
    const QString& name = saved->saved.m_String_Im;
    if (EditFormName_.compare(kStandardDialog, Qt::CaseInsensitive) == 0) {
        if (refuseIncomplete(code)) {
            return;
        }
        code = normalizedCode(SaveTable_, code);
        // Compared after normalising. For a tsp2n row, typing "182 " in place of its "000 " yields
        // the stored code again, and the edit counts as a change of name.
        if (code != oldCode) {
            if (existsInScope(code)) {
                refuseDuplicate(code);
                reloadOn(code);  // on the row that holds the code already
                return;
            }
            // Asked before anything is written, so a book whose dependants are not known is
            // refused with no table touched.
            const auto carries = carriesFor();
            if (!carries) {
                notImplemented(QStringLiteral("Изменение"));
                return;
            }
            if (!writeRecode(*carries, oldCode, code, name)) {
                // Sends reloadOn to the row under its old code, which still exists because the
                // transaction was not committed.
                code = oldCode;  // nothing changed
            }
        } else {
            writeName(oldCode, name);
        }
    } else if (prepared() == Prepared::Analytics) {
        // The editor is taken to have saved the code's own table; this brings the shown row in
        // line until the list is next built. The row is found by old code and old name together.
        session_.database().update(SaveTable_,
                                   {{SaveField2_, name},
                                    {QStringLiteral("okato"), saved->m_String_Okato},
                                    {QStringLiteral("ved"), saved->m_String_Ved},
                                    {QStringLiteral("dolgnost"), saved->m_String_Dolgnost}},
                                   QStringLiteral("trim(%1) = ? AND trim(%2) = ?")
                                       .arg(quoted(SaveField1_), quoted(SaveField2_)),
                                   {oldCode, oldName});
    }
    if (prepared() == Prepared::Analytics && session_.pub.m_gl_analb.startsWith(kCachePrefix)) {
        session_.oadm.ReloadTmpTables(QStringLiteral("tmp_cursor_an"), false);
    }
    reloadOn(code);
}

// --- deleting ---------------------------------------------------------------------------

std::optional<std::vector<form_spr_grid::UsageCheck>> form_spr_grid::usageChecksFor() const {
    const QString b = book();
    const int year = session_.pub.m_year;
    // Both ends belong to the range, since BETWEEN includes them: for 2024 it runs from 1 January
    // to 31 December.
    const db::Value yearBegin = QDate(year, 1, 1);
    const db::Value yearEnd = QDate(year, 12, 31);
    if (const QString column = koranColumn(b); !column.isEmpty()) {
        // No condition on year or organisation: deleteRows removes such a code from the book
        // altogether, so a use anywhere must stop it. The order matters for the message, which
        // names the first place found.
        std::vector<UsageCheck> checks;
        const std::pair<const char*, const char*> places[] = {
            {"ostatb", "остатках."},
            {"budb", "плановых назначениях."},
            {"operab", "операциях."},
            {"table_template_opera", "шаблонах операций."}};
        for (const auto& [table, place] : places) {
            checks.push_back({QStringLiteral("SELECT 1 FROM %1 WHERE trim(%2) = ? LIMIT 1")
                                  .arg(QLatin1String(table), column),
                              {},
                              1,
                              QString::fromUtf8(place)});
        }
        return checks;
    }
    if (b == QLatin1String("table_mater_group")) {
        return std::vector<UsageCheck>{
            {QStringLiteral("SELECT 1 FROM materspr_dop WHERE trim(groupmat) = ? LIMIT 1"),
             {},
             1,
             QStringLiteral("Справочнике материалов.")}};
    }
    if (prepared() == Prepared::Operations) {
        return std::vector<UsageCheck>{
            {QStringLiteral("SELECT 1 FROM korschb WHERE trim(kor_gruppa) = ? LIMIT 1"),
             {},
             1,
             QStringLiteral("корреспонденциях.")}};
    }
    // The search is held to the current year because deleteRows removes just that year's row.
    // Balances carry the year themselves, while postings get theirs from the date of the document
    // they belong to.
    if (b == QLatin1String("tsp17")) {
        return std::vector<UsageCheck>{
            {QStringLiteral("SELECT 1 FROM ostatb_dop WHERE trim(dkd) = ? AND fl_year = ? LIMIT 1"),
             {year},
             1,
             QStringLiteral("остатках.")},
            {QStringLiteral("SELECT 1 FROM operab_dop p JOIN documents d ON d.counter = p.counter "
                            "WHERE trim(p.dkd) = ? AND d.datdok BETWEEN ? AND ? LIMIT 1"),
             {yearBegin, yearEnd},
             1,
             QStringLiteral("операциях.")}};
    }
    if (b == QLatin1String("tsp2n")) {
        // Income codes are compared without their administrator and programme group: the
        // postings carry the organisation's, the classifier zeros.
        auto same = [](const QString& column) {
            // SQL counts characters from 1, so 5 to 18 and 21 onwards are the positions 4 to 17
            // and 20 onwards that normalizedCode keeps. Each use brings two ? for the code, and
            // codeCount has to agree.
            return QStringLiteral(
                       "(substr(trim(%1), 5, 14) = substr(?, 5, 14) AND "
                       "substr(trim(%1), 21) = substr(?, 21))")
                .arg(column);
        };
        return std::vector<UsageCheck>{
            {QStringLiteral("SELECT 1 FROM ostatb WHERE %1 AND data BETWEEN ? AND ? LIMIT 1")
                 .arg(same(QStringLiteral("kodandop"))),
             {yearBegin, yearEnd},
             2,
             QStringLiteral("остатках.")},
            {QStringLiteral("SELECT 1 FROM operab o JOIN documents d ON d.counter = o.counter "
                            "WHERE (%1 OR %2) AND d.datdok BETWEEN ? AND ? LIMIT 1")
                 .arg(same(QStringLiteral("o.kodandopd")), same(QStringLiteral("o.kodandopk"))),
             {yearBegin, yearEnd},
             4,
             QStringLiteral("операциях.")}};
    }
    // No checks are known for the book, so cmdDelete removes nothing. A book that gains checks
    // here also needs deleteRows to cover the same years and tables that the checks search.
    return std::nullopt;
}

// Returns the place of the first check that finds a row, or nullopt when the code is free. To be
// of use for a delete it must run inside the transaction that also does the deleting.
std::optional<QString> form_spr_grid::placeOfUse(const std::vector<UsageCheck>& checks,
                                                 const QString& code) {
    for (const UsageCheck& check : checks) {
        // The code is repeated first and the other values follow, in the order of the ? marks. The
        // tsp2n check of postings binds the code four times and then the two dates, six values in
        // all.
        db::Args args(check.codeCount, code);
        args.insert(args.end(), check.after.begin(), check.after.end());
        auto rows = session_.database().query(check.sql, args);
        if (!rows || !rows->empty()) {
            // A check that cannot run counts as a use: nothing is deleted on a guess.
            return check.place;
        }
    }
    return std::nullopt;
}

// Opens no transaction of its own. The caller must hold one, because the operations need two
// statements that have to succeed together.
bool form_spr_grid::deleteRows(const QString& code) {
    db::Database& db = session_.database();
    const QString byCode = QStringLiteral("DELETE FROM %1 WHERE trim(%2) = ?");
    const QString b = book();
    // These books are cleared of the code in all years, which is why their usage checks are not
    // limited to a year.
    if (!koranColumn(b).isEmpty() || b == QLatin1String("table_mater_group")) {
        return db.exec(byCode.arg(quoted(SaveTable_), quoted(SaveField1_)), {code});
    }
    // The code has to go from both the permanent table and the working copy; left in the copy, it
    // would still be listed.
    if (prepared() == Prepared::Operations) {
        return db.exec(u"DELETE FROM table_imoperations WHERE trim(kod) = ?", {code}) &&
               db.exec(
                   byCode.arg(QStringLiteral("temp.") + quoted(SaveTable_), quoted(SaveField1_)),
                   {code});
    }
    // For the remaining books just the current year's row goes, and the rows of other years stay
    // for the postings of those years.
    return db.exec(
        byCode.arg(quoted(SaveTable_), quoted(SaveField1_)) + QStringLiteral(" AND fl_year = ?"),
        {code, session_.pub.m_year});
}

// Works in two ways. Without a code it takes the current row, asks, explains a refusal and
// reloads. With a code, as deleteallan calls it, it asks and shows nothing and leaves the reload
// to the caller. A blank argument counts as no code.
void form_spr_grid::cmdDelete(const QString& given) {
    if (EnableNoModify_) {
        return;
    }
    const bool silent = !given.trimmed().isEmpty();
    QString code = given.trimmed();
    if (!silent) {
        const auto row = currentRow();
        code = row ? row->kod.trimmed() : QString();
        if (code.isEmpty()) {
            return;
        }
        if (session_.ui().messageBox(QStringLiteral("Удалить текущую позицию \"%1\" ?").arg(code),
                                     ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                                     QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
            return;
        }
    }
    const auto checks = usageChecksFor();
    if (!checks) {
        if (!silent) {
            notImplemented(QStringLiteral("Удаление"));
        }
        return;
    }
    // The row to stand on afterwards: the next one shown, or the one before the last.
    std::optional<QString> neighbour;
    // Found before the delete, while the current row still has a place in the order. It is
    // remembered by its code, which is what standOn looks for after the reload.
    if (!silent && current_) {
        auto next = firstRid({}, current_, false);
        if (!next) {
            next = previousRid(*current_);
        }
        if (auto row = next ? rowAt(*next) : std::nullopt) {
            neighbour = row->kod.trimmed();
        }
    }
    {
        // The checks and the delete under one write lock: no other workstation can start
        // using the code in between.
        db::Transaction t(session_.database());
        if (!t.isActive()) {
            return;
        }
        // The first use found ends the attempt. The transaction is closed before the message, so
        // that no lock is held while the user reads it.
        if (const auto place = placeOfUse(*checks, code)) {
            t.rollback();
            if (!silent) {
                session_.ui().messageBox(
                    QStringLiteral("Параметр  \"%1\"  задействован в %2").arg(code, *place),
                    ui::kIconStop, QStringLiteral(" Ошибка"));
            }
            return;
        }
        if (!deleteRows(code)) {
            return;
        }
        t.commit();
    }
    // A reload for each row of deleteallan would be wasted work, so that method does a single one
    // at its end.
    if (silent) {
        return;
    }
    load_table();
    if (neighbour) {
        standOn(*neighbour);
    }
    if (currentMoved) {
        currentMoved();
    }
}

// Both questions must be answered with Yes; the second is not put if the first is declined.
void form_spr_grid::deleteallan() {
    if (EnableNoModify_) {
        return;
    }
    const int question = ui::kYesNo + ui::kIconQuestion + ui::kDefault2;
    const QString caption = QStringLiteral(" Подтверждение");
    if (session_.ui().messageBox(QStringLiteral("Удалить не используемые позиции  ?"), question,
                                 caption) != ui::kAnswerYes ||
        session_.ui().messageBox(QStringLiteral("Действительно выполнить это действие  ?\r\r"
                                                "Справочник восстановить будет НЕВОЗМОЖНО !!!"),
                                 question, caption) != ui::kAnswerYes) {
        return;
    }
    // Each row goes through cmdDelete in its silent form and in a transaction of its own. A code
    // in use is passed over without a message, and the rows deleted before it stay deleted. Rows
    // with an empty code are skipped, since cmdDelete would take that as a call for the current
    // row.
    for (const SprRow& row : shownRows()) {
        if (!row.kod.trimmed().isEmpty()) {
            cmdDelete(row.kod.trimmed());
        }
    }
    load_table();
    if (currentMoved) {
        currentMoved();
    }
}

// --- marking ----------------------------------------------------------------------------

void form_spr_grid::cmdMark() {
    if (EnableNoModify_ || !EnableDefault_) {
        return;
    }
    const auto row = currentRow();
    const QString code = row ? row->kod.trimmed() : QString();
    if (code.isEmpty()) {
        return;
    }
    // The mark is a toggle: marking the row that already has it takes it off, and the scope may
    // then have no default at all.
    const bool value = !row->fl_def;
    db::Database& db = session_.database();
    {
        db::Transaction t(db);
        if (!t.isActive()) {
            return;
        }
        bool ok = true;
        const Prepared kind = prepared();
        if (kind == Prepared::Programma || kind == Prepared::PlpKods) {
            const QString table = kind == Prepared::Programma ? QStringLiteral("table_programma")
                                                              : QStringLiteral("table_plp_kods");
            const QString group = kind == Prepared::Programma ? QStringLiteral("fl_group = ?")
                                                              : QStringLiteral("gr_var = ?");
            // The permanent table is cleared for the whole group before the one row is set. In the
            // opposite order the clearing would wipe the new mark. If A is marked and B is chosen,
            // A loses the mark and B gets it.
            ok = db.update(table, {{QStringLiteral("fl_def"), false}}, group, {params_.m_tmp_gr}) &&
                 db.update(table, {{QStringLiteral("fl_def"), value}},
                           QStringLiteral("trim(kod) = ? AND ") + group, {code, params_.m_tmp_gr});
        }
        const SqlCondition inScope = scope();
        // One default in a scope; summary codes may be many.
        if (ok && !summaryFlag()) {
            ok = db.update(SaveTable_, {{SaveField3_, false}}, inScope.sql, inScope.args);
        }
        // The row is matched within the same scope that was just cleared, so a like code outside
        // it keeps its own mark.
        const SqlCondition marked = SqlCondition::join(
            {QStringLiteral("trim(%1) = ?").arg(quoted(SaveField1_)), {code}}, inScope);
        ok = ok && db.update(SaveTable_, {{SaveField3_, value}}, marked.sql, marked.args);
        if (ok) {
            t.commit();
        }
    }
    // Reloads after a failure as well, so that the list shows the mark that is really stored.
    reloadOn(code);
}

}  // namespace vorn::grids
