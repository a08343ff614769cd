/*
 * Lists the subdivisions of the current organisation and year, and adds, changes, deletes and
 * prints them. orgrefresh fills list_ from the database; cmdNew or cmdChange loads `fields` and
 * startEdit opens the edit; the leave methods and pick adjust the fields; save checks and writes
 * them, and abandon returns to the list. Organisation and year are fixed when an edit starts, and
 * the checks and writes use those, not the session's current ones. The `changed` callback tells
 * the view to read the state again.
 */
#include "reference/form_sprpodrb.h"

#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/own_insert_key.h"
#include "shell/services/session.h"

#include <QDate>
#include <QDir>

namespace vorn::reference {

namespace {

const QString kError = QStringLiteral(" Ошибка");
const QString kWarning = QStringLiteral(" Предупреждение");
// The code of the total row, which deleteCurrent refuses to delete.
const QString kTotalRow = QStringLiteral("0000000000");
// The group in table_enumerate that id_means points into. The join, the lookups and the picker
// must all use the same one.
const QString kMeansGroup = QStringLiteral("010");

QString quoted(const QString& code) {
    return QStringLiteral("\"") + code + QStringLiteral("\"");
}

}  // namespace

// The list is keyed by c_tab, so its current key can be used directly on sprpodrb.
form_sprpodrb::form_sprpodrb(shell::Session& session, QString startCode)
    : session_(session),
      startCode_(std::move(startCode)),
      list_(session.database(), session.oadm.GetNameCursor(QStringLiteral("tmp_sprpodrb_")),
            QStringLiteral("c_tab")) {}

void form_sprpodrb::Init() {
    adding_ = false;
    changing_ = false;
    const QString start = startCode_.trimmed();
    // A blank start code is passed as no code at all, since orgrefresh would search for an empty
    // one and leave no row current.
    orgrefresh(start.isEmpty() ? std::nullopt : std::optional<QString>(start));
    // Also the fallback when the start code is not in the list.
    if (start.isEmpty() || list_.current() < 0) {
        list_.setCurrent(0);
    }
    focus_ = Field::List;
}

void form_sprpodrb::orgrefresh(std::optional<QString> code) {
    // An edit begun for another organisation or year is dropped: its entries belong there.
    if (editing() && (editOrg_ != session_.pub.m_kodorg || editYear_ != session_.pub.m_year)) {
        abandon();
    }
    // The left join keeps a subdivision whose id_means has no row in the group; its means is then
    // empty. Ordering by c_tab as well keeps rows with equal codes in a steady order.
    list_.fill(
        u"SELECT p.c_tab, p.kod, p.org, p.cstat, p.vrash, p.id_means, "
        u"coalesce(e.kod, '') AS means FROM sprpodrb p "
        u"LEFT JOIN table_enumerate e ON e.c_tab = p.id_means AND e.gr = ? "
        u"WHERE p.c_org = ? AND p.fl_year = ? ORDER BY p.kod, p.c_tab",
        {kMeansGroup, session_.pub.m_kodorg, session_.pub.m_year});
    if (code) {
        // Looks in the filled list, not in the table, so the key found belongs to a listed row.
        // The list's name cannot be a bound parameter and is quoted instead. A code that is not
        // there leaves no current row (-1).
        auto key = session_.database().scalar(
            QStringLiteral("SELECT c_tab FROM %1 WHERE trim(kod) = ? ORDER BY rowid LIMIT 1")
                .arg(db::Database::quoteName(list_.name())),
            {code->trimmed()});
        list_.setCurrent(key ? list_.rowOf(key->integer()) : -1);
    }
    if (changed) {
        changed();
    }
}

void form_sprpodrb::listRowChanged(int row) {
    list_.setCurrent(row);
}

QString form_sprpodrb::meansCode() const {
    auto v =
        session_.database().scalar(u"SELECT kod FROM table_enumerate WHERE c_tab = ? AND gr = ?",
                                   {fields.id_means, kMeansGroup});
    return v ? v->text().trimmed() : QString();
}

// The table of sections is named by the session, and its rows are kept by year, so the name is
// looked up for the session's year. An unknown section gives an empty string.
QString form_sprpodrb::razdelName() const {
    auto v = session_.database().scalar(
        QStringLiteral("SELECT im FROM %1 WHERE razdel = ? AND fl_year = ? LIMIT 1")
            .arg(db::Database::quoteName(session_.pub.m_gl_tsp1n)),
        {fields.razdel.trimmed(), session_.pub.m_year});
    return v ? v->text().trimmed() : QString();
}

// Callers set the fields, the mode flags and editKey_ first, because changed() lets the view read
// them at once. The organisation and year noted here are what orgrefresh later compares with the
// session.
void form_sprpodrb::startEdit() {
    editOrg_ = session_.pub.m_kodorg;
    editYear_ = session_.pub.m_year;
    focus_ = Field::Kod;
    if (changed) {
        changed();
    }
}

// The same command serves as save while an edit is open, so the entries are never replaced by a
// blank record.
void form_sprpodrb::cmdNew() {
    if (editing()) {
        save();
        return;
    }
    fields = SubdivisionFields{};
    fields.cPPP = session_.oorg.GetCur_glava();
    adding_ = true;
    changing_ = false;
    // A new record has no key yet; save finds it after the insert.
    editKey_.reset();
    startEdit();
}

void form_sprpodrb::cmdChange() {
    if (editing()) {
        return;
    }
    auto key = list_.currentKey();
    if (!key || list_.value(QStringLiteral("kod")).text().trimmed().isEmpty()) {
        session_.ui().messageBox(QStringLiteral("Не выбрана запись для изменения"),
                                 ui::kOk | ui::kIconExclamation, kError);
        return;
    }
    // The stamp is taken before the fields are read. A change by someone else between the two
    // reads is then noticed in save instead of being overwritten.
    read_ = shell::RecordStamp::row(session_.database(), u"sprpodrb", u"c_tab", *key);
    auto rows = session_.database().query(
        u"SELECT kod, org, cstat, vrash, pnorg, pnorg2, pnruk, pnglb, pninn, pnsch, pnsch2, "
        u"cKod1, cKod2, pnnmb, cPPP, fl_def, id_means FROM sprpodrb WHERE c_tab = ?",
        {*key});
    if (!rows || rows->empty()) {
        session_.ui().messageBox(QStringLiteral("Не найдена информация о текущем подразделении."),
                                 ui::kOk | ui::kIconInformation, QStringLiteral(" Информация"));
        return;
    }
    auto r = (*rows)[0];
    auto t = [&r](const char* c) { return r[QString::fromUtf8(c)].text().trimmed(); };
    // Not trimmed before the split, as the parts are cut by position: "0104000001" gives section
    // "0104" and code "000001". save joins them again.
    const QString kod = r["kod"].text();
    fields = SubdivisionFields{};
    fields.razdel = kod.left(4).trimmed();
    fields.kod = kod.mid(4).trimmed();
    fields.org = t("org");
    fields.cstat = t("cstat");
    fields.vrash = t("vrash");
    fields.pnorg = t("pnorg");
    fields.pnorg2 = t("pnorg2");
    fields.pnruk = t("pnruk");
    fields.pnglb = t("pnglb");
    fields.pninn = t("pninn");
    fields.pnsch = t("pnsch");
    fields.pnsch2 = t("pnsch2");
    fields.cKod1 = t("cKod1");
    fields.cKod2 = t("cKod2");
    fields.pnnmb = t("pnnmb");
    fields.cPPP = t("cPPP");
    fields.fl_def = r["fl_def"].logical();
    fields.id_means = r["id_means"].integer();
    editKey_ = *key;
    changing_ = true;
    adding_ = false;
    startEdit();
}

// While an edit is open this command cancels it and deletes nothing.
void form_sprpodrb::cmdDelete() {
    if (editing()) {
        abandon();
    } else {
        deleteCurrent();
    }
}

void form_sprpodrb::leaveKod() {
    // Zeros are added on the right and extra characters are cut: "12" becomes "120000", "1234567"
    // becomes "123456", and an empty box becomes "000000".
    fields.kod = fields.kod.trimmed().leftJustified(6, QLatin1Char('0'), true);
}

void form_sprpodrb::leavePnsch() {
    if (!fields.pnsch.trimmed().isEmpty()) {
        // Takes the sixth to the tenth character: "1234567890123" gives "67890". A shorter account
        // gives fewer characters or none, and a blank one leaves cKod1 as it was.
        fields.cKod1 = fields.pnsch.mid(5, 5);
    }
}

void form_sprpodrb::leavePnsch2() {
    if (!fields.pnsch2.trimmed().isEmpty()) {
        fields.cKod2 = fields.pnsch2.mid(5, 5);
    }
}

void form_sprpodrb::pick(Lookup lookup) {
    // Does nothing outside an edit, or when no grid picker has been set.
    if (!editing() || !sprGrid) {
        return;
    }
    grids::SprGridParams p;
    p.lField2 = QStringLiteral("im");
    p.lNoModify = true;
    // The means come from an enumeration read without a year; the three classifications are kept
    // by year.
    p.lYear = lookup != Lookup::Means;
    // Stays null for the means, because that choice is stored as a key in id_means and not as the
    // code picked.
    QString* box = nullptr;
    switch (lookup) {
        case Lookup::Razdel:
            p.lTable = session_.pub.m_gl_tsp1n;
            p.lField1 = QStringLiteral("razdel");
            p.lField3 = QStringLiteral("fl_itog");
            p.lCaption = QStringLiteral(" Разделы функциональной классификации");
            box = &fields.razdel;
            break;
        case Lookup::Cstat:
            p.lTable = session_.pub.m_gl_tsp12;
            p.lField1 = QStringLiteral("cstat");
            p.lField3 = QStringLiteral("fl_itog");
            p.lCaption = QStringLiteral(" Целевые статьи");
            box = &fields.cstat;
            break;
        case Lookup::Vrash:
            p.lTable = session_.pub.m_gl_tsp13;
            p.lField1 = QStringLiteral("vrash");
            p.lField3 = QStringLiteral("fl_itog");
            p.lCaption = QStringLiteral(" Виды расходов");
            box = &fields.vrash;
            break;
        case Lookup::Means:
            p.lTable = session_.pub.m_gl_enumerate;
            p.lField1 = QStringLiteral("kod");
            p.lWhere = {QStringLiteral("gr = ?"), {kMeansGroup}};
            p.lCaption = QStringLiteral(" Тип Средств");
            break;
    }
    // The picker is given the present value: the text of the box, or the code found for id_means.
    p.lValue = box ? box->trimmed() : meansCode();
    p.lOrder = p.lField1;
    auto code = sprGrid(p);
    // Leaving the picker without a choice keeps the field as it is.
    if (!code || code->trimmed().isEmpty()) {
        return;
    }
    // A means code is turned into its key; if the group has no such code, id_means keeps its
    // value.
    if (box) {
        *box = code->trimmed();
    } else if (auto key = session_.database().scalar(
                   u"SELECT c_tab FROM table_enumerate WHERE gr = ? AND trim(kod) = ? LIMIT 1",
                   {kMeansGroup, code->trimmed()})) {
        fields.id_means = key->integer();
    }
    if (changed) {
        changed();
    }
}

// Returns false in every case, so save can show the message, point at the field and leave in one
// statement. The edit stays open with its entries.
bool form_sprpodrb::refuse(const QString& text, Field field, const QString& caption) {
    session_.ui().messageBox(text, ui::kOk | ui::kIconExclamation, caption);
    focus_ = field;
    return false;
}

// Looks within the organisation and year of the edit. `other` is the record being changed, left
// out so that it does not clash with itself.
bool form_sprpodrb::codeTaken(const QString& code, std::optional<std::int64_t> other) {
    db::Args args{editOrg_, editYear_, code};
    QString sql =
        QStringLiteral("SELECT 1 FROM sprpodrb WHERE c_org = ? AND fl_year = ? AND rtrim(kod) = ?");
    if (other) {
        sql += QStringLiteral(" AND c_tab <> ?");
        args.emplace_back(*other);
    }
    return session_.database().scalar(sql + QStringLiteral(" LIMIT 1"), args).has_value();
}

// Returns the message for the first table that uses the code, or nothing. The callers must have
// set editOrg_ and editYear_, as both the organisation and the date range come from them.
std::optional<QString> form_sprpodrb::firstUse(const QString& code, bool deleting) {
    db::Database& db = session_.database();
    // Both ends belong to the range, from 1 January to 31 December, so documents of other years do
    // not block. The query on mestxr has no date and blocks whatever the year.
    const db::Value from(QDate(editYear_, 1, 1));
    const db::Value to(QDate(editYear_, 12, 31));
    const db::Value org(editOrg_);
    struct Use {
        QString sql;
        db::Args args;
        QString line;
        bool onDelete;
        bool onChange;
    };
    const QString c = quoted(code);
    // The order decides which message is shown when several tables use the code. The two flags say
    // whether a use blocks deleting and changing: limits in limb block only deleting.
    const std::vector<Use> uses = {
        {QStringLiteral("SELECT 1 FROM budb WHERE c_org = ? AND data BETWEEN ? AND ? AND "
                        "rtrim(podrazd) = ? LIMIT 1"),
         {org, from, to, code},
         QStringLiteral("на подразделение  ") + c + QStringLiteral("  разнесен план !!!"),
         true,
         true},
        {QStringLiteral("SELECT 1 FROM limb WHERE c_org = ? AND data BETWEEN ? AND ? AND "
                        "rtrim(podrazd) = ? LIMIT 1"),
         {org, from, to, code},
         QStringLiteral("на подразделение  ") + c + QStringLiteral("  разнесены лимиты !!!"),
         true,
         false},
        {QStringLiteral("SELECT 1 FROM operab o JOIN documents d ON d.counter = o.counter "
                        "WHERE d.c_org = ? AND d.datdok BETWEEN ? AND ? AND rtrim(o.podrazd) = ? "
                        "LIMIT 1"),
         {org, from, to, code},
         QStringLiteral("подразделение  ") + c + QStringLiteral("  стоит в проводках !!!"),
         true,
         true},
        {QStringLiteral("SELECT 1 FROM ostatb WHERE c_org = ? AND data BETWEEN ? AND ? AND "
                        "rtrim(podrazd) = ? LIMIT 1"),
         {org, from, to, code},
         QStringLiteral("подразделение  ") + c + QStringLiteral("  стоит в остатках !!!"),
         true,
         true},
        {QStringLiteral("SELECT 1 FROM mestxr WHERE c_org = ? AND rtrim(podrazd) = ? LIMIT 1"),
         {org, code},
         QStringLiteral("подразделение  ") + c +
             QStringLiteral("  прикреплено к складам в местах хранения !!!"),
         true,
         true},
    };
    for (const Use& u : uses) {
        // The flag is tested first, so a query that does not matter for this action is not run.
        if ((deleting ? u.onDelete : u.onChange) && db.scalar(u.sql, u.args)) {
            return u.line;
        }
    }
    return std::nullopt;
}

// Keeps one default subdivision per organisation and year by clearing the mark on the others. It
// runs in the transaction that saves the row, so the old default is not lost if the save fails.
bool form_sprpodrb::clearOthersDefault(std::int64_t key) {
    return session_.database().update(u"sprpodrb", {{QStringLiteral("fl_def"), false}},
                                      u"c_org = ? AND fl_year = ? AND c_tab <> ?",
                                      {editOrg_, editYear_, key});
}

// Checks the entries, then inserts or updates inside a transaction. False means nothing was
// committed and the edit stays open; true means the list is filled again and the edit is closed.
bool form_sprpodrb::save() {
    if (!editing()) {
        return false;
    }
    // Asked before the field checks, since a subdivision is stored under an organisation.
    if (!session_.oadm.CheckOrganisationChosen()) {
        return false;
    }
    if (fields.org.trimmed().isEmpty()) {
        return refuse(QStringLiteral("Введите наименование подразделения."), Field::Org, kError);
    }
    if (fields.razdel.trimmed().isEmpty()) {
        return refuse(QStringLiteral("Введите раздел функциональной классификации расходов."),
                      Field::Razdel, kError);
    }
    if (fields.kod.trimmed().isEmpty()) {
        return refuse(QStringLiteral("Введите код подразделения."), Field::Kod, kError);
    }
    // leaveKod pads the code, but a save can come before the box is left; "12" is refused here.
    if (fields.kod.trimmed().size() < 6) {
        return refuse(QStringLiteral("Введите правильный код подразделения (6 знаков)."),
                      Field::Kod, kError);
    }
    // A section typed short stays as typed: the code is what the two boxes hold.
    const QString code = fields.razdel.trimmed() + fields.kod.trimmed();
    db::Database& db = session_.database();
    // Shared by insert and update. Blanks inside cstat are removed as well ("01 02" becomes
    // "0102"); the other texts lose only those at the ends. The organisation and year are added
    // for an insert alone, so an update cannot move a record to another year.
    std::vector<std::pair<QString, db::Value>> values = {
        {QStringLiteral("kod"), code},
        {QStringLiteral("org"), fields.org.trimmed()},
        {QStringLiteral("cstat"), QString(fields.cstat).remove(QLatin1Char(' '))},
        {QStringLiteral("vrash"), fields.vrash.trimmed()},
        {QStringLiteral("pnorg"), fields.pnorg.trimmed()},
        {QStringLiteral("pnorg2"), fields.pnorg2.trimmed()},
        {QStringLiteral("pnruk"), fields.pnruk.trimmed()},
        {QStringLiteral("pnglb"), fields.pnglb.trimmed()},
        {QStringLiteral("pninn"), fields.pninn.trimmed()},
        {QStringLiteral("pnsch"), fields.pnsch.trimmed()},
        {QStringLiteral("pnsch2"), fields.pnsch2.trimmed()},
        {QStringLiteral("cKod1"), fields.cKod1.trimmed()},
        {QStringLiteral("cKod2"), fields.cKod2.trimmed()},
        {QStringLiteral("pnnmb"), fields.pnnmb.trimmed()},
        {QStringLiteral("cPPP"), fields.cPPP.trimmed()},
        {QStringLiteral("fl_def"), fields.fl_def},
        {QStringLiteral("id_means"), fields.id_means},
    };
    std::int64_t key = 0;
    if (adding_) {
        if (codeTaken(code, std::nullopt)) {
            return refuse(QStringLiteral("Такой код подразделения уже существует !!!"), Field::Kod,
                          kError);
        }
        values.emplace_back(QStringLiteral("c_org"), editOrg_);
        values.emplace_back(QStringLiteral("fl_year"), editYear_);
        db::Transaction t(db);
        if (!t.isActive() || !db.insert(u"sprpodrb", values)) {
            return false;
        }
        // Read inside the transaction, right after the insert: clearOthersDefault needs the key to
        // spare the new row.
        auto made = shell::ownInsertKey(db, u"sprpodrb", u"c_tab");
        if (!made) {
            return false;
        }
        key = *made;
        if (fields.fl_def && !clearOthersDefault(key)) {
            return false;
        }
        if (!t.commit()) {
            return false;
        }
    } else {
        // cmdChange sets editKey_ together with changing_, so a key is there whenever this branch
        // is taken.
        key = *editKey_;
        db::Transaction t(db);
        // Stops the save if the record no longer matches the stamp taken in cmdChange.
        if (!t.isActive() || read_.refuses(t, session_.ui())) {
            return false;
        }
        // The code is read again inside the transaction, because the list may be older than the
        // table.
        auto stored = db.scalar(u"SELECT kod FROM sprpodrb WHERE c_tab = ?", {key});
        const QString storedCode = stored ? stored->text().trimmed() : QString();
        if (storedCode != code) {
            // The old code is checked, not the new one: plans, entries and balances refer to the
            // subdivision by its code and would be left pointing at nothing. Saving with the code
            // unchanged skips this.
            if (auto use = firstUse(storedCode, false)) {
                // Rolled back before the message, so the transaction is not held open while the
                // user reads it.
                t.rollback();
                return refuse(*use + QStringLiteral("\r\rизменить его невозможно !!!"), Field::Kod,
                              kWarning);
            }
        }
        if (codeTaken(code, key)) {
            t.rollback();
            return refuse(QStringLiteral("Такой код подразделения уже существует !!!"), Field::Kod,
                          kError);
        }
        if (!db.update(u"sprpodrb", values, u"c_tab = ?", {key})) {
            return false;
        }
        // Only setting the mark touches other rows; saving without it may leave the year with no
        // default.
        if (fields.fl_def && !clearOthersDefault(key)) {
            return false;
        }
        if (!t.commit()) {
            return false;
        }
    }
    // The list is filled first, so it stands on the saved row when abandon closes the edit. `code`
    // is a local copy and outlives the clearing of the fields.
    orgrefresh(code);
    abandon();
    return true;
}

// Drops the entries without writing and gives the focus back to the list; save uses it too as its
// last step.
void form_sprpodrb::abandon() {
    fields = SubdivisionFields{};
    adding_ = false;
    changing_ = false;
    editKey_.reset();
    focus_ = Field::List;
    if (changed) {
        changed();
    }
}

void form_sprpodrb::deleteCurrent() {
    auto key = list_.currentKey();
    const QString code = list_.value(QStringLiteral("kod")).text().trimmed();
    if (!key || code.isEmpty()) {
        session_.ui().messageBox(QStringLiteral("Не выбрана запись для удаления"),
                                 ui::kOk | ui::kIconExclamation, kError);
        return;
    }
    if (code == kTotalRow) {
        session_.ui().messageBox(QStringLiteral("Удалять итоговую стороку нет необходимости."),
                                 ui::kOk | ui::kIconInformation, QStringLiteral(" Информация"));
        return;
    }
    // The second button is the default, so a hasty Enter does not delete. Any answer but yes
    // leaves the record.
    if (session_.ui().messageBox(
            QStringLiteral("Удалить подразделение  ") + quoted(code) + QStringLiteral("  ?"),
            ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
            QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return;
    }
    // No edit is open here, yet firstUse reads these two, so they are set to the session's values.
    editOrg_ = session_.pub.m_kodorg;
    editYear_ = session_.pub.m_year;
    if (auto use = firstUse(code, true)) {
        refuse(*use + QStringLiteral("\r\rудалить его невозможно !!!"), Field::List, kWarning);
        return;
    }
    // The position is noted before the delete. With five rows, deleting index 1 leaves the
    // following row current, while deleting index 4 leaves none, as only four rows remain.
    const int at = list_.current();
    if (!session_.database().exec(u"DELETE FROM sprpodrb WHERE c_tab = ?", {*key})) {
        return;
    }
    orgrefresh();
    list_.setCurrent(at < list_.count() ? at : -1);
    // orgrefresh has already called this, but before the current row was set.
    if (changed) {
        changed();
    }
}

// Prints the rows of the filled list, not a fresh reading of the table, so the sheet matches what
// the list holds. They are copied to a cursor of their own, which also gets the first four
// characters of the code as fkr.
bool form_sprpodrb::print() {
    db::Database& db = session_.database();
    const QString cursor = session_.oadm.GetNameCursor(QStringLiteral("tmp_sprpodrb_print_"));
    if (!db.createCursor(
            cursor, QStringLiteral("SELECT 0 AS nn, c_tab, kod, org, substr(kod, 1, 4) AS fkr, "
                                   "cstat, vrash, means FROM %1 ORDER BY kod, rowid")
                        .arg(db::Database::quoteName(list_.name())))) {
        return false;
    }
    shell::CExportTableToExcel excel(db, QStringLiteral("spr_template_00.xlt"),
                                     session_.odate.GetDate());
    excel.SetEnableNull(true);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные Формы")));
    excel.SetText(1, QString::fromUtf8(kCaption).trimmed());
    const char* headings[] = {"Код", "Наименование", "ФКР", "КЦСР", "КВР", "ТипСредств"};
    for (int i = 0; i < 6; ++i) {
        // The title is text 1 and the six headings are texts 4 to 9.
        excel.SetText(4 + i, QString::fromUtf8(headings[i]));
    }
    excel.SelectCursor(cursor);
    const bool ok = bool(excel.ExportToExel());
    // Dropped whether the export worked or not; the result was kept beforehand.
    db.dropCursor(cursor);
    return ok;
}

}  // namespace vorn::reference
