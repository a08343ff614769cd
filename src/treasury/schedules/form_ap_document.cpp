/*
 * Runs the editor of an expense schedule: a header row in AP_Docum and its lines in
 * AP_Docum_Table, kept apart by kind. Lines need the header's key, so open writes a new or copied
 * schedule at once, outside any register, and guard_ holds its deletion until cmdSave succeeds.
 * Changes gather in header and reach the database through write, which stores the header and lets
 * its lines follow in one transaction. Line totals are read back from the table after each change
 * of lines. The link to the posted document is held in m_ID_Doc_PP and checked against the
 * documents table, while read_ holds the header as last read.
 */
#include "treasury/schedules/form_ap_document.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "treasury/records/record_numbers.h"
#include "treasury/records/stored_row.h"
#include "ui/panels/m_grid_panel.h"

namespace vorn::treasury {

namespace {

const QString kWarning = QStringLiteral("Предупреждение...");

// The position of a kind in the header's arrays of flags, dates and totals. The number stored in
// the Tip column is int(kind), taken separately.
std::size_t at(LineKind kind) {
    return std::size_t(lineKindIndex(kind));
}

// What the editor read of a stored header and writes back. The posting link is not part of
// it: a posting made on another workstation is taken into the next save, and the sums are
// those of the lines as they are when saved.
shell::RecordStamp headerStamp(db::Database& db, std::int64_t id) {
    // ID_PP and the sum columns are absent on purpose, though write() stores them; any other
    // header column that write() gains belongs in this list too.
    QStringList columns = {"ID_Reestr", "NOM_RR", "DATE_FORM_RR", "DATE_UTV",  "VID_RR",
                           "ID_UBP",    "LS_UBP", "RASP_SCH",     "NOTE_CODE", "NOTE_RR",
                           "TYPE_KBK",  "NOM_PP", "DATE_PP"};
    for (LineKind kind : kLineKinds) {
        columns << QStringLiteral("Enable_") + lineKindStem(kind)
                << QStringLiteral("DATE_UTV_") + lineKindStem(kind);
    }
    return shell::RecordStamp(
        db,
        {{QStringLiteral("SELECT %1 FROM AP_Docum WHERE ID = ?").arg(columns.join(u", ")), {id}}});
}

// The questions of "Скопировать в ..." of a page, as the window has always worded them: for
// each target, whether to clear it and whether to copy into it.
struct CopyStep {
    LineKind to;
    const char* clear;
    const char* copy;
};
// Each page offers the two other kinds as targets, in the order the questions are asked.
std::vector<CopyStep> copySteps(LineKind from) {
    switch (from) {
        case LineKind::BA:
            return {{LineKind::LBO,
                     "Очистить таблицу \"Лимиты бюджетных обязательств\" перед копированием ?",
                     "Скопировать таблицу \"Бюджетные ассигнования\" в \n\"Лимиты бюджетных "
                     "обязательств\" ?"},
                    {LineKind::POF,
                     "Очистить таблицу Предельные объёмы финансирования\" перед копированием ?",
                     "Скопировать таблицу \"Бюджетные ассигнования\" в \n\"Предельные объёмы "
                     "финансирования\" ?"}};
        case LineKind::LBO:
            return {
                {LineKind::BA, "Очистить таблицу \"Бюджетные ассигнования\" перед копированием ?",
                 "Скопировать таблицу \"Лимиты бюджетных обязательств\" в \n\"Бюджетные "
                 "ассигнования\" ?"},
                {LineKind::POF,
                 "Очистить таблицу \"Предельные объёмы финаннсирования\" перед копированием ?",
                 "Скопировать таблицу \"Лимиты бюджетных обязательств\" в \n\"Предельные "
                 "объёмы финаннсирования\" ?"}};
        case LineKind::POF:
            return {
                {LineKind::BA, "Очистить таблицу \"Бюджетные ассигнования\" перед копированием ?",
                 "Скопировать таблицу \"Предельные объёмы финансирования\" в \n\"Бюджетные "
                 "ассигнования\" ?"},
                {LineKind::LBO,
                 "Очистить таблицу \"Лимиты бюджетных обязательств\" перед копированием ?",
                 "Скопировать таблицу \"Предельные объёмы финансирования\" в \n\"Лимиты "
                 "бюджетных обязательств\" ?"}};
    }
    return {};
}

}  // namespace

// Reads the positional arguments: an optional leading string, then register, schedule, print flag
// and a fourth whose type decides its meaning. The leading string is removed first so that the
// later positions are the same with and without it. For example "A", 5, 12, true, "3" gives
// register 5, schedule 12, printing, variant "2".
form_ap_document::Arguments form_ap_document::arguments(const QVariantList& given,
                                                        const QString& glava) {
    Arguments a;
    QVariantList args = given;
    if (!args.isEmpty() && args[0].typeId() == QMetaType::QString) {
        a.kodppp = args[0].toString();
        args.removeFirst();
    } else {
        a.kodppp = glava;
    }
    // A missing or non-numeric argument becomes -1, which open refuses as a register and takes as
    // "new" for a schedule.
    const auto number = [&args](int i) {
        return args.size() > i && isNumberArgument(args[i]) ? args[i].toLongLong() : -1;
    };
    a.reestr = number(0);
    a.id = number(1);
    a.print = args.size() > 2 && args[2].typeId() == QMetaType::Bool && args[2].toBool();
    if (args.size() > 3) {
        // A string here is a print variant, a boolean asks for a copy. Text that is no number
        // converts to 0 and ends as variant "1".
        if (args[3].typeId() == QMetaType::QString) {
            // The registry's choice "2" is the first variant of the print, "3" the second.
            const int n = args[3].toString().trimmed().toInt() - 1;
            a.variant = QString::number(n < 1 ? 1 : n);
        } else if (args[3].typeId() == QMetaType::Bool) {
            a.copy = args[3].toBool();
        }
    }
    return a;
}

form_ap_document::form_ap_document(shell::Session& session, PrintSchedule print)
    : session_(session), print_(std::move(print)) {
    // The switch is on until something else is stored; any value but "T" reads as off.
    cutPrint =
        session.oorg.GetParamAdmins(kCutPrintKey, QStringLiteral("T"), kAllOrganisations) == u"T";
    shell::cls_Org& org = session.oorg;
    // The query built in describeLines calls this function, so it has to be registered before a
    // panel loads its lines. It holds a reference to the session's organisation object and must
    // not be called once the session is gone.
    session.database().registerFunction(kViewFunction, 2, false, [&org](const db::Args& a) {
        return db::Value(org.ViewKBK(a[0].text(), a[1].text()));
    });
}

form_ap_document::~form_ap_document() {
    close();
}

// Starts a new header from the working date, with the approval date one day later: a working date
// of 31 December gives 1 January of the next year.
void form_ap_document::defaults() {
    const QDate working = session_.odate.GetDate();
    header = ScheduleHeader{};
    header.DATE_FORM_RR = working;
    header.DATE_UTV = working.addDays(1);
    header.enteredOn = {working, working, working};
    header.NOM_RR = fittingNumber(nextScheduleNumber(session_.database(), session_.pub.m_year),
                                  u"AP_Docum", u"NOM_RR", session_.ui());
}

// Returns true only when the editor is to be shown. A print request also returns false, after its
// print has been run, and so does a missing register or a failed first write.
bool form_ap_document::open(const Arguments& args, const TemplateDialogs& dialogs) {
    db::Database& db = session_.database();
    session_.pub.G_Return = -1;
    m_ID_Doc_PP = -1;
    m_kodppp = args.kodppp;
    if (args.reestr <= 0) {
        return false;
    }
    if (args.print) {
        mode_ = Mode::Print;
        if (print_) {
            print_(args.id, args.variant);
        }
        return false;
    }
    std::int64_t reestr = args.reestr;
    // The stamp is taken before the row. A change landing between the two reads then differs from
    // the stamp; in the reverse order the stamp would already contain a change the editor never
    // showed. A copy gets an empty stamp because it is going to be inserted as a row of its own.
    read_ = args.id > 0 && !args.copy ? headerStamp(db, args.id) : shell::RecordStamp();
    auto rows = args.id > 0 ? db.query(u"SELECT * FROM AP_Docum WHERE ID = ?", {args.id})
                            : std::optional<db::Rows>();
    if (rows && !rows->empty()) {
        const auto& r = (*rows)[0];
        mode_ = args.copy ? Mode::Copy : Mode::Edit;
        // The register stored with the schedule takes precedence over the one passed in, for a
        // copy as well.
        reestr = r[u"ID_Reestr"].integer();
        header = ScheduleHeader{};
        const auto text = [&r](const char* f) {
            return r[QString::fromLatin1(f)].text().trimmed();
        };
        header.NOM_RR = text("NOM_RR");
        header.DATE_FORM_RR = r[u"DATE_FORM_RR"].date();
        header.DATE_UTV = r[u"DATE_UTV"].date();
        header.VID_RR = text("VID_RR");
        // The length test is needed beside the search: an empty string and "12" are both contained
        // in "0123", yet neither is a single valid kind.
        if (header.VID_RR.size() != 1 || !QStringLiteral("0123").contains(header.VID_RR)) {
            header.VID_RR = QStringLiteral("0");
        }
        const std::int64_t ubp = r[u"ID_UBP"].integer();
        header.ID_UBP = ubp > 0 ? ubp : kNoRequisites;
        // Loading the account decides the organisation-account box, whatever was stored.
        accountChanged(text("LS_UBP"));
        header.NOTE_CODE = text("NOTE_CODE");
        header.NOTE_RR = text("NOTE_RR");
        const QString type = text("TYPE_KBK");
        header.TYPE_KBK = type == u"31" || type == u"32" ? type : QStringLiteral("10");
        for (LineKind kind : kLineKinds) {
            const QString stem = lineKindStem(kind);
            header.enabled[at(kind)] = r[QStringLiteral("Enable_") + stem].logical();
            header.enteredOn[at(kind)] = r[QStringLiteral("DATE_UTV_") + stem].date();
        }
        // Only an edit takes over the key and the posting. A copy keeps m_ID_Doc_PP at -1, so it
        // never points at the document posted from its source, and without the key write() inserts
        // a row for it.
        if (mode_ == Mode::Edit) {
            m_ID_Doc_PP = r[u"ID_PP"].integer() > 0 ? r[u"ID_PP"].integer() : -1;
            header.NOM_PP = text("NOM_PP");
            header.DATE_PP = r[u"DATE_PP"].date();
            numberTicked = !header.NOM_PP.isEmpty();
            dateTicked = header.DATE_PP.isValid();
            m_id_edit = args.id;
        }
    } else {
        // Also reached when a schedule key was given but no row came back for it.
        mode_ = Mode::New;
        defaults();
    }
    if (mode_ != Mode::Edit) {
        // The first write keeps the schedule outside any register until it is saved.
        m_id_reestr = -1;
        if (!write()) {
            return false;
        }
        // Only new and copied schedules get this guard, so leaving an edit never deletes a
        // schedule that was stored before.
        guard_ = PendingRecord(m_id_edit, [&db](std::int64_t key) { deleteSchedule(db, key); });
    }
    // From here the real register is only in memory; it reaches the row with the next write, that
    // is, when the user saves.
    m_id_reestr = reestr;
    if (mode_ == Mode::New) {
        cmdTemplate(dialogs);
    }
    m_update_pp();
    for (LineKind kind : kLineKinds) {
        reloadTotals(kind);
    }
    return true;
}

QString form_ap_document::caption() const {
    switch (mode_) {
        case Mode::Edit:
            return QStringLiteral("Редактирование:") + kCaption;
        case Mode::Copy:
            return QStringLiteral("Копирование:") + kCaption;
        case Mode::New:
        case Mode::Print:
            break;
    }
    return QStringLiteral("Создание:") + kCaption;
}

// Sums the stored lines of one kind for the three years. If the query fails the totals become zero
// rather than keeping the old figures. Financing limits have a current year only, so their plan
// years are cleared.
void form_ap_document::reloadTotals(LineKind kind) {
    KindTotals totals{};
    if (auto rows = session_.database().query(
            u"SELECT vsum(SUM_1Y), vsum(SUM_2Y), vsum(SUM_3Y) FROM AP_Docum_Table "
            u"WHERE ID_Docum = ? AND Tip = ?",
            {m_id_edit, int(kind)});
        rows && !rows->empty()) {
        for (int y = 0; y < 3; ++y) {
            totals[std::size_t(y)] = (*rows)[0][y].money();
        }
    }
    if (kind == LineKind::POF) {
        totals[1] = Money();
        totals[2] = Money();
    }
    header.totals[at(kind)] = totals;
}

// Builds the rows and the grand total from the enabled kinds only. With BA at 100, 110, 120, LBO
// switched off and POF at 40 the total is 140, 110, 120. write() stores these rows, so a disabled
// kind contributes no sums to the header either.
form_ap_document::Summary form_ap_document::m_update_sum() const {
    Summary s;
    for (LineKind kind : kLineKinds) {
        if (!header.enabled[at(kind)]) {
            continue;
        }
        KindTotals row = header.totals[at(kind)];
        if (kind == LineKind::POF) {
            row[1] = Money();
            row[2] = Money();
        }
        s.rows[at(kind)] = row;
        s.total[0] += row[0];
        if (kind != LineKind::POF) {
            s.total[1] += row[1];
            s.total[2] += row[2];
        }
    }
    return s;
}

// The flag follows from the account alone: it is set when the trimmed text begins with "03". Every
// change of the account should come through here, or the two drift apart.
void form_ap_document::accountChanged(const QString& account) {
    header.LS_UBP = account;
    header.RASP_SCH = account.trimmed().startsWith(u"03");
}

// Returns true when the account was taken from the participant, even if none was found and it
// stays empty. An account already entered is never replaced, and a key of 0 or below only clears
// the participant.
bool form_ap_document::participantChosen(std::int64_t key) {
    header.ID_UBP = key > 0 ? key : kNoRequisites;
    if (key <= 0 || !header.LS_UBP.trimmed().isEmpty()) {
        return false;
    }
    const auto account =
        session_.database().scalar(u"SELECT lnrs FROM bankrekb WHERE c_tab = ?", {key});
    accountChanged(account ? account->text().trimmed() : QString());
    return true;
}

// The note text always follows the code, so a text typed before is overwritten and an unknown code
// empties it. Among entries with the same code the one with the lowest ID is used.
void form_ap_document::noteCodeChanged(const QString& code) {
    header.NOTE_CODE = code;
    const auto text = session_.database().scalar(
        u"SELECT opis FROM sl_slovar WHERE tip = 1 AND rtrim(kod) = ? ORDER BY ID LIMIT 1",
        {code.trimmed()});
    header.NOTE_RR = text ? text->text().trimmed() : QString();
}

std::vector<std::pair<QString, QString>> form_ap_document::noteCodes() const {
    std::vector<std::pair<QString, QString>> out;
    if (auto rows = session_.database().query(
            u"SELECT kod, opis FROM sl_slovar WHERE tip = 1 ORDER BY vlower(kod), opis")) {
        for (const auto& r : *rows) {
            out.emplace_back(r[0].text().trimmed(), r[1].text().trimmed());
        }
    }
    return out;
}

// Moves the entry date of the kinds that have one; a kind without a date stays without.
void form_ap_document::entryDateChanged(const QDate& date) {
    header.DATE_UTV = date;
    for (QDate& d : header.enteredOn) {
        if (d.isValid()) {
            d = date;
        }
    }
}

HeaderTemplates::Outcome form_ap_document::cmdTemplate(const TemplateDialogs& dialogs) {
    HeaderTemplates templates(session_.database(), session_.ui(), session_.pub.m_kodorg,
                              session_.odate.GetCurDate());
    return templates.scheduleButton(header, dialogs);
}

// The join accepts a link only while its document still exists. Nothing is looked up when the
// editor already holds a link or has no stored row yet.
void form_ap_document::adoptStoredPosting() {
    if (m_id_edit <= 0 || m_ID_Doc_PP > 0) {
        return;
    }
    // Posted on another workstation while this editor was open: its link stays, so that a
    // posting from here rebuilds that document instead of making a second one.
    const auto stored = session_.database().scalar(
        u"SELECT d.counter FROM AP_Docum a JOIN documents d ON d.counter = a.ID_PP "
        u"WHERE a.ID = ? AND a.ID_PP > 0",
        {m_id_edit});
    if (stored && !stored->isNull()) {
        m_ID_Doc_PP = stored->integer();
        m_update_pp();
    }
}

// Stores the header and returns true only after the commit. The posting has to be adopted before
// the values are gathered, because ID_PP is among them and a -1 held here would wipe a link made
// elsewhere.
bool form_ap_document::write() {
    db::Database& db = session_.database();
    adoptStoredPosting();
    const ScheduleHeader& h = header;
    const Summary sum = m_update_sum();
    std::vector<std::pair<QString, db::Value>> values = {
        {QStringLiteral("ID_Reestr"), m_id_reestr},
        {QStringLiteral("NOM_RR"), h.NOM_RR.trimmed()},
        {QStringLiteral("DATE_FORM_RR"), h.DATE_FORM_RR},
        {QStringLiteral("DATE_UTV"), h.DATE_UTV},
        {QStringLiteral("VID_RR"), h.VID_RR},
        {QStringLiteral("ID_UBP"), h.ID_UBP},
        {QStringLiteral("LS_UBP"), h.LS_UBP.trimmed()},
        {QStringLiteral("RASP_SCH"), h.RASP_SCH},
        {QStringLiteral("NOTE_CODE"), h.NOTE_CODE.trimmed()},
        {QStringLiteral("NOTE_RR"), h.NOTE_RR.trimmed()},
        {QStringLiteral("TYPE_KBK"), h.TYPE_KBK.left(2)},
        {QStringLiteral("ID_PP"), m_ID_Doc_PP},
        {QStringLiteral("NOM_PP"), numberTicked ? h.NOM_PP.trimmed() : QString()},
        {QStringLiteral("DATE_PP"), dateTicked ? h.DATE_PP : QDate()},
    };
    for (LineKind kind : kLineKinds) {
        const QString stem = lineKindStem(kind);
        const bool on = h.enabled[at(kind)];
        values.push_back({QStringLiteral("Enable_") + stem, on});
        // A disabled kind loses its date in the stored row, while the header in memory keeps it
        // until the schedule is opened again.
        values.push_back(
            {QStringLiteral("DATE_UTV_") + stem, on ? h.enteredOn[at(kind)] : QDate()});
        for (int y = 0; y < 3; ++y) {
            values.push_back({QStringLiteral("SUM_%1_%2Y").arg(stem).arg(y + 1),
                              sum.rows[at(kind)][std::size_t(y)]});
        }
    }
    // The header and its lines' year and flags land together.
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return false;
    }
    std::int64_t id = m_id_edit;
    // The stamp as read stays the measure while nothing of this save is stored.
    const shell::RecordStamp read = read_;
    if (id > 0) {
        if (!updateStoredRow(db, session_.ui(), u"AP_Docum", values, u"ID", id,
                             QStringLiteral("Расходное расписание не найдено: оно удалено на "
                                            "другом рабочем месте."),
                             &read_)) {
            return false;
        }
    } else {
        if (!db.insert(u"AP_Docum", values)) {
            return false;
        }
        id = db.lastInsertId();
    }
    // updateStoredRow was given read_ to work on, so a failure after it puts the earlier stamp
    // back; otherwise the next attempt would be measured against values that were never committed.
    if (!followSchedule(db, id, h.DATE_FORM_RR, h.enabled) || !tx.commit()) {
        read_ = read;
        return false;
    }
    // Only now are the stamp and the key taken over. Setting the key before the commit would leave
    // the editor, after a failed insert, holding the number of a row that does not exist.
    read_ = headerStamp(db, id);
    m_id_edit = id;
    session_.pub.G_Return = int(id);
    return true;
}

// Lifts the deletion only after a successful write; if the write fails, a new schedule is still
// dropped on closing.
bool form_ap_document::cmdSave() {
    if (!write()) {
        return false;
    }
    guard_.keep();
    return true;
}

// The print is given a key and not the header, so what the editor shows must be stored first. It
// returns false when no print was supplied.
bool form_ap_document::cmdPrint() {
    if (!cmdSave()) {
        return false;
    }
    // The print reads the switch as the box shows it now.
    storeCut();
    return print_ && print_(m_id_edit, QString());
}

void form_ap_document::storeCut() {
    session_.oorg.SetParamAdmins(kCutPrintKey, cutPrint ? QStringLiteral("T") : QStringLiteral("F"),
                                 kAllOrganisations);
}

// Only resets the result for the caller. The row of a schedule never saved is left to close(), and
// anything saved earlier stays.
void form_ap_document::cmdCancel() {
    session_.pub.G_Return = -1;
}

// May be called more than once, as the destructor calls it again after an explicit close. It still
// uses the session, which therefore has to outlive the editor. The print mode leaves the stored
// switch as it was.
void form_ap_document::close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    if (mode_ != Mode::Print) {
        storeCut();
    }
    guard_.discard();
}

// Takes the number and date from the linked document and unticks both boxes. If no such document
// is found the link falls back to -1, and the number and date already in the header stay as they
// are.
void form_ap_document::m_update_pp() {
    if (m_ID_Doc_PP > 0) {
        auto rows = session_.database().query(
            u"SELECT numdok, datdok FROM documents WHERE counter = ?", {m_ID_Doc_PP});
        if (rows && !rows->empty()) {
            header.NOM_PP = (*rows)[0][0].text().trimmed();
            header.DATE_PP = (*rows)[0][1].date();
            numberTicked = false;
            dateTicked = false;
            return;
        }
    }
    m_ID_Doc_PP = -1;
}

// Saves first, so that the posting form is given the key of a schedule stored as shown. The form
// gets the known link as well, or -1 when there is none, and returns the document's key.
void form_ap_document::cmdPosting(const OpenForm& posting) {
    if (!cmdSave()) {
        return;
    }
    if (posting) {
        if (auto r = posting({QStringLiteral("AP"), qlonglong(m_ID_Doc_PP), qlonglong(m_id_edit)});
            r && *r > 0) {
            m_ID_Doc_PP = *r;
            // The link is stored at once: a "Отмена" after the posting must not leave its
            // document unknown to the schedule, to be made a second time by the next posting.
            // Should this write fail, the link still reaches the schedule with its next write.
            session_.database().exec(u"UPDATE AP_Docum SET ID_PP = ? WHERE ID = ?",
                                     {m_ID_Doc_PP, m_id_edit});
        }
    }
    // Runs with or without a new link: the number shown is that of the document as it stands now,
    // and a link to a deleted document is dropped.
    m_update_pp();
}

// Clearing and copying share one transaction, so a failed insert also brings back the lines just
// deleted. Copying without clearing adds to the lines already there.
bool form_ap_document::runCopy(LineKind from, LineKind to, bool clear, bool copy) {
    db::Database& db = session_.database();
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return false;
    }
    if (clear && !db.exec(u"DELETE FROM AP_Docum_Table WHERE ID_Docum = ? AND Tip = ?",
                          {m_id_edit, int(to)})) {
        return false;
    }
    if (copy) {
        // The plan years of financing come from the current year by the two percentages of
        // every organisation, each amount to the kopeck.
        const auto percent = [this](const char* key) {
            const QString v = session_.oorg.cGetParamAdmins(
                QString::fromLatin1(key), QStringLiteral("100.00"), kAllOrganisations);
            // Turns a percentage into a factor by reading its hundredths as ten-thousandths:
            // "104.50" is 10450 units, which is 1.0450 at four decimals. Text that cannot be
            // parsed, including one with a decimal comma, gives 0 and so zero amounts.
            return Fixed<4>::fromUnits(Money::fromDouble(v.trimmed().toDouble()).units());
        };
        const Fixed<4> r1 = percent("AP_R1");
        const Fixed<4> r2 = percent("AP_R2");
        auto lines = db.query(
            u"SELECT Year, Enable, KBK, ADD_KLASS, SUM_1Y, SUM_2Y, SUM_3Y, NOTE, Pod_Kod "
            u"FROM AP_Docum_Table WHERE ID_Docum = ? AND Tip = ? ORDER BY ID",
            {m_id_edit, int(from)});
        if (!lines) {
            return false;
        }
        for (const auto& l : *lines) {
            const Money first = l[4].money();
            Money second = l[5].money();
            Money third = l[6].money();
            // Financing has no plan years, so they are dropped on the way in and computed on the
            // way out: 1000.00 with a factor of 1.0450 gives 1045.00. Between the other two kinds
            // all three sums pass unchanged.
            if (to == LineKind::POF) {
                second = Money();
                third = Money();
            } else if (from == LineKind::POF) {
                second = multiply<2>(first, r1);
                third = multiply<2>(first, r2);
            }
            if (!db.insert(u"AP_Docum_Table", {{"ID_Docum", m_id_edit},
                                               {"Tip", int(to)},
                                               {"Year", l[0]},
                                               {"Enable", l[1]},
                                               {"KBK", l[2]},
                                               {"ADD_KLASS", l[3]},
                                               {"SUM_1Y", first},
                                               {"SUM_2Y", second},
                                               {"SUM_3Y", third},
                                               {"NOTE", l[7]},
                                               {"Pod_Kod", l[8]}})) {
                return false;
            }
        }
    }
    return tx.commit();
}

// Returns the kinds whose lines really changed, so that the caller can refresh them; a target
// whose transaction failed is not among them. The second button, "No", is the default in each
// question.
std::vector<LineKind> form_ap_document::copyInto(LineKind from) {
    std::vector<LineKind> changed;
    const auto ask = [this](const char* question) {
        return session_.ui().messageBox(QString::fromUtf8(question),
                                        ui::kYesNo | ui::kIconExclamation | ui::kDefault2,
                                        kWarning) == ui::kAnswerYes;
    };
    for (const CopyStep& step : copySteps(from)) {
        // Both answers are taken before the test, since asking inside the condition would skip the
        // copy question after a "Yes" to clearing. Clearing alone is a valid choice and just
        // empties the target.
        const bool clear = ask(step.clear);
        const bool copy = ask(step.copy);
        if ((clear || copy) && runCopy(from, step.to, clear, copy)) {
            reloadTotals(step.to);
            changed.push_back(step.to);
        }
    }
    return changed;
}

// Sets a grid panel up for the lines of one kind. The functions given to the panel hold this
// editor by pointer, so the panel must not call them after the editor is destroyed.
void form_ap_document::describeLines(panels::GridPanelState& panel, LineKind kind,
                                     OpenForm lineEditor) {
    const bool years = kind != LineKind::POF;
    // This switch shapes the query, the captions and the column count, which have to change
    // together: six shown columns with the plan years, four without. ID comes last in the query
    // and is not counted.
    panel.m_cTableSelect = [this, kind, years]() -> panels::BoundSql {
        // The query is built on each call, so it uses the schedule key held at that moment and not
        // the one from when the panel was set up.
        return {QStringLiteral("%1(KBK, ADD_KLASS) AS kbk_view, Pod_Kod, SUM_1Y, %2NOTE, ID "
                               "FROM AP_Docum_Table WHERE ID_Docum = ? AND Tip = ? "
                               "ORDER BY kbk_view")
                    .arg(kViewFunction, years ? QStringLiteral("SUM_2Y, SUM_3Y, ") : QString()),
                {m_id_edit, int(kind)}};
    };
    panel.m_cColumnName =
        years ? QStringLiteral(
                    "Код по КБК,Подразделение,Сумма,Сумма на 1 год,Сумма на 2 год,Примечание")
              : QStringLiteral("Код по КБК,Подразделение,Сумма,Примечание");
    panel.m_iTableCount = years ? 6 : 4;
    panel.m_cNameCursor = QStringLiteral("ap_docum_table_%1").arg(int(kind));
    // The line editor always gets the same four leading arguments. Adding passes nothing more,
    // editing adds the line's key, and creating a line from an existing one adds the key and true.
    const auto open = [this, kind, lineEditor](QVariantList extra) -> std::optional<int> {
        if (!lineEditor) {
            return std::nullopt;
        }
        QVariantList args = {m_kodppp, int(kind), header.TYPE_KBK.left(2), qlonglong(m_id_edit)};
        args.append(extra);
        return lineEditor(args);
    };
    panel.m_cTableAdd = [open](const panels::PanelRow&) { return open({}); };
    panel.m_cTableEdit = [open](const panels::PanelRow& row, bool asNew) {
        return asNew ? open({qlonglong(row.key()), true}) : open({qlonglong(row.key())});
    };
    panel.m_cTableDelet = [](const panels::PanelRow& row) {
        return panels::PanelDelete::from(QStringLiteral("AP_Docum_Table"),
                                         {QStringLiteral("ID = ?"), {row.key()}});
    };
    panel.m_cTableDeletIF = [](const panels::PanelRow&) {
        return panels::DeletePermission::always();
    };
    // Keeps the header's totals in step with the grid; the sums in the stored header row follow
    // only with the next write.
    panel.afterUpdate = [this, kind] { reloadTotals(kind); };
}

}  // namespace vorn::treasury
