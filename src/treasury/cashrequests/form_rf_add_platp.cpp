/*
 * Reads a request into a header and a temporary cursor of lines, lets both be edited and writes
 * them back in one transaction. open must come first: it creates the cursor that the line methods
 * work on and takes the stamp that writeAll compares before it overwrites a request. save checks
 * the header, records the persons, lets planPosting settle whether there is a posting, then calls
 * writeAll. With a posting the lines go to operab through m_createdoc, otherwise to
 * RF_ZayvkaTable. m_iidedit_ and m_iiddocum_ tell which request and which posting are being
 * edited.
 */
#include "treasury/cashrequests/form_rf_add_platp.h"

#include "documents/form_enteroper.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"
#include "treasury/docfiles/request_lines.h"
#include "treasury/records/form_arguments.h"
#include "treasury/records/record_numbers.h"

#include <algorithm>

namespace vorn::treasury {

namespace {

const QString kWarning = QStringLiteral("Предупреждение:");
const QString kPostingCaption = QStringLiteral("Создание проводки:");
// The setting that keeps the distance in days from the request date to the posting date; open
// reads it and closing writes it.
const QString kPostingDelta = QStringLiteral("ZR_Дата_Док");
// Used by m_createdoc for a line without accounts of its own. The credit is six characters long,
// so the line's EClass is joined to it there; the debit is used as it stands.
const QString kDefaultDebit = QStringLiteral("210 03 560");
const QString kDefaultCredit = QStringLiteral("304 05");

// A key argument: a positive number, else -1 (empty, zero, false or text count as none).
std::int64_t keyArgument(const QVariantList& args, int i) {
    if (args.size() <= i || !isNumberArgument(args[i])) {
        return -1;
    }
    const std::int64_t v = args[i].toLongLong();
    return v > 0 ? v : -1;
}

// An offset parameter read as a whole number; what does not read as one counts as 0.
int offsetOf(const QString& text) {
    // The whole trimmed text must be a number: " 12 " gives 12, while "12 a" gives 0 and not 12.
    bool read = false;
    const int v = text.trimmed().toInt(&read);
    return read ? v : 0;
}

// A stored posting counter; none (-1) when empty, zero or negative.
std::int64_t postingOf(const db::Value& v) {
    // One value stands for every form of "none", so writeAll can compare the stored posting with
    // the remembered one by plain inequality.
    return v.isNull() || v.integer() <= 0 ? -1 : v.integer();
}

// Only the first character changes: "abc dEF" becomes "Abc dEF".
QString firstUpper(const QString& text) {
    if (text.isEmpty()) {
        return text;
    }
    return text.left(1).toUpper() + text.mid(1);
}

// The header's texts and dates by their columns, read and written alike.
struct TextColumn {
    const char* name;
    QString WithdrawalHeader::*field;
};
// loadRequest builds its column list from this table and reads the result back by position, and
// writeAll writes from it too. A new entry therefore needs a column of that name in RF_Zayvka.
const TextColumn kTexts[] = {
    {"Num_ZVK", &WithdrawalHeader::Num_ZVK},
    {"LS_PAY", &WithdrawalHeader::LS_PAY},
    {"GLAVA_GRBS", &WithdrawalHeader::GLAVA_GRBS},
    {"Check_Ser", &WithdrawalHeader::Check_Ser},
    {"Check_Nom", &WithdrawalHeader::Check_Nom},
    {"Name_Dov", &WithdrawalHeader::Name_Dov},
    {"Dol_Dov", &WithdrawalHeader::Dol_Dov},
    {"Name_Doc", &WithdrawalHeader::Name_Doc},
    {"Nom_Doc", &WithdrawalHeader::Nom_Doc},
    {"ORG_Doc", &WithdrawalHeader::ORG_Doc},
    {"Name_Ruk", &WithdrawalHeader::Name_Ruk},
    {"Dol_Ruk", &WithdrawalHeader::Dol_Ruk},
    {"Name_Buh", &WithdrawalHeader::Name_Buh},
    {"Dol_Buh", &WithdrawalHeader::Dol_Buh},
    {"Name_Isp", &WithdrawalHeader::Name_Isp},
    {"Dol_Isp", &WithdrawalHeader::Dol_Isp},
    {"Comm", &WithdrawalHeader::Comm},
    {"NAME_BUD", &WithdrawalHeader::NAME_BUD},
    {"NOM_BO", &WithdrawalHeader::NOM_BO},
};
struct DateColumn {
    const char* name;
    QDate WithdrawalHeader::*field;
};
// In loadRequest these columns follow the texts. An invalid date is written as null.
const DateColumn kDates[] = {
    {"Date_ZVK", &WithdrawalHeader::Date_ZVK},
    {"Time_PAY", &WithdrawalHeader::Time_PAY},
    {"Check_Date", &WithdrawalHeader::Check_Date},
    {"Date_Doc", &WithdrawalHeader::Date_Doc},
    {"DATE_LIM", &WithdrawalHeader::DATE_LIM},
    {"DATE_CHECK_LIM", &WithdrawalHeader::DATE_CHECK_LIM},
};

// The request with the lines it keeps while it is not posted.
shell::RecordStamp requestStamp(db::Database& db, std::int64_t id) {
    // Both tables are covered, since lines can change while the header row stays the same. The
    // order by ID makes two readings of the same rows comparable.
    return shell::RecordStamp(
        db,
        {{QStringLiteral("SELECT * FROM RF_Zayvka WHERE ID = ?"), {id}},
         {QStringLiteral("SELECT * FROM RF_ZayvkaTable WHERE ID_Zayvka = ? ORDER BY ID"), {id}}});
}

}  // namespace

form_rf_add_platp::form_rf_add_platp(shell::Session& session, ChooseAccount chooseAccount,
                                     ApplyTemplate applyTemplate)
    : session_(session),
      chooseAccount_(std::move(chooseAccount)),
      applyTemplate_(std::move(applyTemplate)),
      persons_(session.database(), session.pub.m_kodorg) {}

// The lines not yet saved live only in this cursor and go with it. The name is empty when open has
// not got as far as making one.
form_rf_add_platp::~form_rf_add_platp() {
    if (!cursor_.isEmpty()) {
        session_.database().dropCursor(cursor_);
    }
}

// Takes the request's id, its posting's id and a template id, in that order. False means the
// cursor could not be created, or the request or its lines could not be read; the editor then has
// nothing complete to show.
bool form_rf_add_platp::open(const QVariantList& args) {
    db::Database& db = session_.database();
    shell::cls_Org& oorg = session_.oorg;
    const QDate working = session_.odate.GetDate();
    const std::int64_t requestId = keyArgument(args, 0);
    m_iidedit_ = requestId;
    m_iiddocum_ = keyArgument(args, 1);
    std::int64_t templateId = 0;
    bool copy = false;
    // The third argument has two uses: (57, 0, -1) opens a copy of request 57, (0, 0, 4) a new
    // request from template 4. Without a request to copy, -1 means nothing.
    if (args.size() > 2 && isNumberArgument(args[2])) {
        templateId = args[2].toLongLong();
        copy = templateId == -1 && requestId > 0;
    }

    m_del3 = offsetOf(oorg.cGetParamAdmins(QStringLiteral("РФ_Дельта3"), QStringLiteral("0")));
    m_del2 = offsetOf(oorg.cGetParamAdmins(QStringLiteral("РФ_Дельта2"), QStringLiteral("0")));
    m_del1 = offsetOf(oorg.cGetParamAdmins(QStringLiteral("РФ_Дельта1"), QStringLiteral("0")));
    DeltaDoc = offsetOf(oorg.cGetParamAdmins(kPostingDelta, QStringLiteral("0")));
    // kNoPostingDate is a marker and not a distance, so it must not reach addDays; it leaves the
    // posting date empty. Otherwise this is a first value, which requestDateSet works out again
    // from the request date.
    m_Date_Doc = DeltaDoc == kNoPostingDate ? QDate() : working.addDays(DeltaDoc);

    // These are the accounts that planPosting offers for a new posting. A failed read does not
    // stop the opening.
    if (auto rows = db.query(u"SELECT DISTINCT rsch, im FROM table_rsch WHERE c_org = ? "
                             u"ORDER BY rsch",
                             {session_.pub.m_kodorg})) {
        for (const auto& r : *rows) {
            accounts_.push_back({r[0].text().trimmed(), r[1].text().trimmed()});
        }
    }

    // Set before the request is read: a stored request overwrites GLAVA_GRBS with its own value, a
    // new one keeps the current one.
    header = {};
    header.GLAVA_GRBS = oorg.GetCur_glava().trimmed();
    if (!cursor_.isEmpty()) {
        db.dropCursor(cursor_);
    }
    // The cursor gets a name made from the prefix, while its layout is looked up under the plain
    // name.
    cursor_ = session_.oadm.GetNameCursor(QStringLiteral("tmpRFZayavTable_"));
    const db::TableDef* layout =
        shell::schema::cursorLayouts().find(QStringLiteral("tmpRFZayavTable"));
    if (!layout || !db.createCursor(cursor_, *layout)) {
        return false;
    }
    header.Num_ZVK = QStringLiteral("1");

    // The stamp is taken before the request is read. A change made between the two then shows as a
    // change at the save; taken afterwards, the stamp would already contain it and the older data
    // on screen would overwrite it.
    read_ = requestId > 0 && !copy ? requestStamp(db, requestId) : shell::RecordStamp();
    if (requestId > 0) {
        if (!loadRequest(requestId, copy)) {
            return false;
        }
    } else {
        header.Num_ZVK = proposedNumber();
    }
    if (!loadLines(requestId)) {
        return false;
    }
    // loadRequest has set the posting of the source. If the copy kept it, saving the copy would
    // replace the operations of the source's document.
    if (copy) {
        m_iiddocum_ = -1;
    }

    // Only missing dates are filled in. With a working date of 3 March and m_del1 of 2, a new
    // request is dated 5 March. Going through requestDateSet also moves the posting date.
    requestDateSet(header.Date_ZVK.isValid() ? header.Date_ZVK : working.addDays(m_del1));
    if (!header.Time_PAY.isValid()) {
        header.Time_PAY = working.addDays(m_del3);
    }
    if (!header.Check_Date.isValid()) {
        header.Check_Date = working.addDays(m_del2);
    }
    if (!header.Date_Doc.isValid()) {
        header.Date_Doc = working;
    }
    // Applied after the number and the default dates, so what the template sets in the header
    // stays, and before m_updatetable, so that lines it puts in the cursor appear in the grid.
    if (templateId > 0 && applyTemplate_) {
        _id_template = templateId;
        applyTemplate_(*this, templateId);
    }
    m_updatetable();
    focus_ = Focus::Number;
    return true;
}

bool form_rf_add_platp::loadRequest(std::int64_t id, bool copy) {
    // These five columns are read below as positions 0 to 4, so their order is fixed. The 19 texts
    // follow from position 5 and the dates from position 24.
    QStringList columns = {QStringLiteral("Vid_PL"), QStringLiteral("ID_Org_RCP"),
                           QStringLiteral("ID_Org_PAY"), QStringLiteral("Table_Null"),
                           QStringLiteral("ID_Doc")};
    for (const auto& t : kTexts) {
        columns << QString::fromLatin1(t.name);
    }
    for (const auto& d : kDates) {
        columns << QString::fromLatin1(d.name);
    }
    auto rows = session_.database().query(QStringLiteral("SELECT %1 FROM RF_Zayvka WHERE ID = ?")
                                              .arg(columns.join(QLatin1String(", "))),
                                          {id});
    if (!rows || rows->empty()) {
        // Deleted from the registry on another workstation since the list was read: opening
        // it would show a new request that saves nowhere.
        session_.ui().messageBox(
            QStringLiteral("Заявка не найдена: она удалена на другом рабочем месте."),
            ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение"));
        return false;
    }
    const auto& r = (*rows)[0];
    WithdrawalHeader& h = header;
    // Only the first character counts, and only 0 to 4 are accepted: "12" is read as "1", while
    // "7" and an empty value become "3".
    const QString kind = r[0].text().trimmed().left(1);
    h.Vid_PL = kind.size() == 1 && kind[0] >= QLatin1Char('0') && kind[0] <= QLatin1Char('4')
                   ? kind
                   : QStringLiteral("3");
    // Null, zero and negative ids all become -1, the value that clientChosen also uses for no
    // organisation.
    h.ID_Org_RCP = r[1].isNull() || r[1].integer() <= 0 ? -1 : r[1].integer();
    h.ID_Org_PAY = r[2].isNull() || r[2].integer() <= 0 ? -1 : r[2].integer();
    h.Table_Null = !r[3].isNull() && r[3].integer() != 0;
    // The posting the request has now: the registry's list may have been read before another
    // workstation posted it, and its lines are read from the stored posting in any case.
    m_iiddocum_ = postingOf(r[4]);
    // Runs on through both loops, in the same order in which the columns were listed.
    int i = 5;
    for (const auto& t : kTexts) {
        h.*t.field = r[i++].text().trimmed();
    }
    for (const auto& d : kDates) {
        h.*d.field = r[i++].date();
    }
    if (copy) {
        // Without an id writeAll inserts a new row, so the source request is left alone. The
        // number starts again at 1; when that is taken, save says so and proposes another.
        m_iidedit_ = -1;
        h.Num_ZVK = QStringLiteral("1");
    } else {
        caption_ = kEditCaption;
        // A request already posted keeps the date of its stored document, which postingAllowed
        // reads, so the date is offered only while there is no posting.
        postingDateShown_ = m_iiddocum_ <= 0;
    }
    return true;
}

bool form_rf_add_platp::loadLines(std::int64_t requestId) {
    // A new request has no stored lines, and that is not a failure.
    if (requestId <= 0) {
        return true;
    }
    const RequestLines read = requestLines(session_.database(), requestId);
    if (!read.complete) {
        // Opened with part of its lines, the request would be saved without the rest.
        session_.ui().messageBox(QStringLiteral("Строки заявки не прочитаны."),
                                 ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение"));
        return false;
    }
    // The cursor has keys of its own, counted from 1 in the order read and independent of the rows
    // the lines came from. putLine finds none of them in the fresh cursor and inserts each line
    // under the key given.
    std::int64_t key = 0;
    for (const RequestLine& l : read.lines) {
        WithdrawalLine line;
        line.ID = ++key;
        line.ID_Zayvka = requestId;
        line.Glava = l.glava;
        line.Razdel = l.razdel;
        line.Statia = l.statia;
        line.Vid = l.vid;
        line.EClass = l.eclass;
        line.Sum = l.amount;
        line.KodFin = l.kodFin;
        line.cKodOrg = l.kodOrg;
        line.AddClass = l.addClass;
        line.SchK = l.schk;
        line.SchD = l.schd;
        line.KOD_IST = l.kodIst;
        line.PURPOSE = l.purpose;
        line.NOTE = l.note;
        line.CHECK_KAS = l.checkKas;
        putLine(line);
    }
    return true;
}

// Numbers run per organisation and per program year: only requests dated from 1 January to 31
// December of m_year are looked at. The proposal then goes through fittingNumber with the column
// that has to hold it.
QString form_rf_add_platp::proposedNumber() const {
    const int year = session_.pub.m_year;
    db::Database& db = session_.database();
    return fittingNumber(
        proposeNumber(db,
                      u"SELECT Num_ZVK FROM RF_Zayvka WHERE ID_Org = ? AND "
                      u"Date_ZVK >= ? AND Date_ZVK <= ?",
                      {session_.pub.m_kodorg, QDate(year, 1, 1), QDate(year, 12, 31)}),
        u"RF_Zayvka", u"Num_ZVK", session_.ui());
}

// Keeps the posting date at a fixed distance: with DeltaDoc of 2, a request date of 10 May gives
// 12 May. An invalid date or the no-date marker leaves the posting date as it is.
void form_rf_add_platp::requestDateSet(const QDate& date) {
    header.Date_ZVK = date;
    if (DeltaDoc != kNoPostingDate && date.isValid()) {
        m_Date_Doc = date.addDays(DeltaDoc);
    }
}

// True only when the client's account was put into LS_PAY. An account already there is kept, and
// an id of zero or less just clears the client.
bool form_rf_add_platp::clientChosen(std::int64_t id) {
    header.ID_Org_RCP = id > 0 ? id : -1;
    if (id <= 0 || !header.LS_PAY.trimmed().isEmpty()) {
        return false;
    }
    if (auto v = session_.database().scalar(u"SELECT lnrs FROM bankrekb WHERE c_tab = ?", {id})) {
        header.LS_PAY = v->text().trimmed();
    }
    return !header.LS_PAY.isEmpty();
}

// Empties the header's fields only; the recorded persons are not touched.
void form_rf_add_platp::clearRecipient() {
    header.Dol_Dov.clear();
    header.Name_Doc.clear();
    header.Nom_Doc.clear();
    header.ORG_Doc.clear();
    header.Date_Doc = QDate();
    header.Name_Dov.clear();
}

// Stores the distance between the two dates for the next opening: a request of 10 May with a
// posting date of 13 May stores 3. An empty posting date stores the marker. With a posting date
// but no request date there is nothing to measure, and the setting stays.
void form_rf_add_platp::closing() {
    if (!m_Date_Doc.isValid()) {
        session_.oorg.SetParamAdmins(kPostingDelta, QString::number(kNoPostingDate));
    } else if (header.Date_ZVK.isValid()) {
        session_.oorg.SetParamAdmins(kPostingDelta,
                                     QString::number(header.Date_ZVK.daysTo(m_Date_Doc)));
    }
}

// --- persons ----------------------------------------------------------------------------

bool form_rf_add_platp::panelShown(int mode) const {
    return panel_ == mode;
}

// Without a mode the panel closes. A person's mode reads the persons anew and opens their list,
// kExtras opens the panel of further fields, and kNone ends the list mode but leaves the panel
// value alone.
void form_rf_add_platp::m_viewlist(std::optional<int> mode) {
    if (m_viewlistmode_ > 0) {
        m_viewlistmode_ = kNone;
    }
    if (!mode) {
        panel_ = 0;
        return;
    }
    if (*mode != kNone) {
        panel_ = 0;
    }
    // The test by range needs the four person modes to stay consecutive, with kRecipient first and
    // kExecutor last.
    if (*mode >= kRecipient && *mode <= kExecutor) {
        m_viewlistmode_ = *mode;
        panel_ = *mode;
        people_ = persons_.list();
        // The first person is current unless typedName finds a better match. For the recipient no
        // search is made here, so the first row stays.
        personRow_ = people_.empty() ? -1 : 0;
        if (*mode == kHead) {
            header.Name_Ruk = typedName(*mode, header.Name_Ruk);
        } else if (*mode == kAccountant) {
            header.Name_Buh = typedName(*mode, header.Name_Buh);
        } else if (*mode == kExecutor) {
            header.Name_Isp = typedName(*mode, header.Name_Isp);
        }
    } else if (*mode == kExtras) {
        m_viewlistmode_ = kExtras;
        panel_ = kExtras;
    } else {
        m_viewlistmode_ = kNone;
    }
}

// Puts the text, its first letter raised, into the name field of the mode and moves the list to
// the first person whose name begins with it, ignoring case. A match moves only the row; the post
// is copied when the person is picked.
QString form_rf_add_platp::typedName(int mode, const QString& text) {
    const QString shown = firstUpper(text);
    int found = -1;
    for (int i = 0; i < int(people_.size()); ++i) {
        if (people_[size_t(i)].name.startsWith(shown, Qt::CaseInsensitive)) {
            found = i;
            break;
        }
    }
    // The usual post is filled in only for a name that is not in the list, and only into a blank
    // field. An empty text is the beginning of any name, so it matches the first person and gets
    // no post while the list has persons.
    if (found >= 0) {
        personRow_ = found;
    } else if (mode == kHead && header.Dol_Ruk.trimmed().isEmpty()) {
        header.Dol_Ruk = QStringLiteral("руководитель");
    } else if (mode == kAccountant && header.Dol_Buh.trimmed().isEmpty()) {
        header.Dol_Buh = QStringLiteral("главный бухгалтер");
    }
    switch (mode) {
        case kRecipient:
            header.Name_Dov = shown;
            break;
        case kHead:
            header.Name_Ruk = shown;
            break;
        case kAccountant:
            header.Name_Buh = shown;
            break;
        case kExecutor:
            header.Name_Isp = shown;
            break;
        default:
            break;
    }
    return shown;
}

// The list mode decides which fields the person fills; without one only the current row changes. A
// recipient also brings the identity document, the other three only name and post.
void form_rf_add_platp::pickPerson(int row) {
    if (row < 0 || row >= int(people_.size())) {
        return;
    }
    const WithdrawalPerson& p = people_[size_t(row)];
    personRow_ = row;
    switch (m_viewlistmode_) {
        case kRecipient:
            header.Name_Dov = p.name;
            header.Dol_Dov = p.post;
            header.Name_Doc = p.nameDoc;
            header.Nom_Doc = p.numDoc;
            header.ORG_Doc = p.orgDoc;
            header.Date_Doc = p.dateDoc;
            break;
        case kHead:
            header.Name_Ruk = p.name;
            header.Dol_Ruk = p.post;
            break;
        case kAccountant:
            header.Name_Buh = p.name;
            header.Dol_Buh = p.post;
            break;
        case kExecutor:
            header.Name_Isp = p.name;
            header.Dol_Isp = p.post;
            break;
        default:
            break;
    }
}

bool form_rf_add_platp::deletePerson(int row) {
    if (row < 0 || row >= int(people_.size()) || !listShown()) {
        return false;
    }
    // Kept because m_viewlist resets the mode before it sets the new one. Calling it again also
    // reads the list afresh, so no row of the removed person remains.
    const int mode = m_viewlistmode_;
    const bool removed = persons_.remove(people_[size_t(row)].id);
    m_viewlist(mode);
    return removed;
}

bool form_rf_add_platp::m_addmil(const QString& name, const QString& post, const QString& nameDoc,
                                 const QString& numDoc, const QString& orgDoc,
                                 const QDate& dateDoc) {
    return persons_.record(name, post, nameDoc, numDoc, orgDoc, dateDoc);
}

// Records what was typed for the person of the mode. For the head, the accountant and the executor
// the identity document is left to the defaults.
void form_rf_add_platp::leftPerson(int mode) {
    const WithdrawalHeader& h = header;
    switch (mode) {
        case kRecipient:
            m_addmil(h.Name_Dov, h.Dol_Dov, h.Name_Doc, h.Nom_Doc, h.ORG_Doc, h.Date_Doc);
            break;
        case kHead:
            m_addmil(h.Name_Ruk, h.Dol_Ruk);
            break;
        case kAccountant:
            m_addmil(h.Name_Buh, h.Dol_Buh);
            break;
        case kExecutor:
            m_addmil(h.Name_Isp, h.Dol_Isp);
            break;
        default:
            break;
    }
}

// --- lines ------------------------------------------------------------------------------

std::vector<WithdrawalLine> form_rf_add_platp::lines() const {
    std::vector<WithdrawalLine> out;
    // The order by rowid is the order of entry, which the grid numbers and the writing of the
    // lines rely on.
    auto rows = session_.database().query(
        QStringLiteral("SELECT ID, ID_Zayvka, Glava, Razdel, Statia, Vid, EClass, Sum, KodFin, "
                       "cKodOrg, AddClass, SchK, SchD, KOD_IST, PURPOSE, NOTE, CHECK_KAS FROM %1 "
                       "ORDER BY rowid")
            .arg(cursor_));
    if (!rows) {
        return out;
    }
    for (const auto& r : *rows) {
        WithdrawalLine l;
        const auto t = [&r](int i) { return r[i].text().trimmed(); };
        l.ID = r[0].integer();
        l.ID_Zayvka = r[1].integer();
        l.Glava = t(2);
        l.Razdel = t(3);
        l.Statia = t(4);
        l.Vid = t(5);
        l.EClass = t(6);
        l.Sum = r[7].money();
        l.KodFin = t(8);
        l.cKodOrg = t(9);
        l.AddClass = t(10);
        l.SchK = t(11);
        l.SchD = t(12);
        // A null counts as 1, the value for which m_createdoc needs no row in RF_ZayvkaComm.
        l.KOD_IST = r[13].isNull() ? 1 : int(r[13].integer());
        l.PURPOSE = t(14);
        l.NOTE = t(15);
        l.CHECK_KAS = t(16);
        out.push_back(l);
    }
    return out;
}

// Inserts or updates one line and returns its key, or nothing when the statement failed. An ID of
// zero or less asks for a new key: with keys 1, 2 and 5 present the line gets 6. A positive ID
// updates its row if there is one, and otherwise is inserted under that same key, as loadLines
// needs.
std::optional<std::int64_t> form_rf_add_platp::putLine(const WithdrawalLine& line) {
    db::Database& db = session_.database();
    std::int64_t key = line.ID;
    if (key <= 0) {
        auto top = db.scalar(QStringLiteral("SELECT coalesce(max(ID), 0) FROM %1").arg(cursor_));
        key = (top ? top->integer() : 0) + 1;
    }
    const std::vector<std::pair<QString, db::Value>> values = {{"ID_Zayvka", line.ID_Zayvka},
                                                               {"Glava", line.Glava},
                                                               {"Razdel", line.Razdel},
                                                               {"Statia", line.Statia},
                                                               {"Vid", line.Vid},
                                                               {"EClass", line.EClass},
                                                               {"Sum", line.Sum},
                                                               {"KodFin", line.KodFin},
                                                               {"cKodOrg", line.cKodOrg},
                                                               {"AddClass", line.AddClass},
                                                               {"SchK", line.SchK},
                                                               {"SchD", line.SchD},
                                                               {"KOD_IST", line.KOD_IST},
                                                               {"PURPOSE", line.PURPOSE},
                                                               {"NOTE", line.NOTE},
                                                               {"CHECK_KAS", line.CHECK_KAS}};
    if (line.ID > 0) {
        auto n =
            db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE ID = ?").arg(cursor_), {key});
        if (n && n->integer() > 0) {
            return db.update(cursor_, values, u"ID = ?", {key}) ? std::optional(key) : std::nullopt;
        }
    }
    auto row = values;
    row.insert(row.begin(), {QStringLiteral("ID"), key});
    return db.insert(cursor_, row) ? std::optional(key) : std::nullopt;
}

// Gives the line's key and not its row, because rows move when the grid is sorted again.
std::optional<std::int64_t> form_rf_add_platp::currentLine() const {
    if (current_ < 0 || current_ >= int(grid_.size())) {
        return std::nullopt;
    }
    return grid_[size_t(current_)].id;
}

// Rebuilds the grid and the total from the cursor, so it has to follow every change of the lines.
// The current row goes to the line asked for, else to the line current before, else to the first
// row.
void form_rf_add_platp::m_updatetable(std::optional<std::int64_t> id) {
    // Read before the grid is emptied; afterwards the row number would no longer lead to a line.
    const std::optional<std::int64_t> before = currentLine();
    total_ = Money();
    // Numbered in the order of entry, then ordered by chapter, section, target article, kind
    // and economic article, each compared whole.
    std::vector<std::pair<QStringList, WithdrawalGridRow>> keyed;
    int number = 0;
    for (const WithdrawalLine& l : lines()) {
        const QStringList parts{l.Glava, l.Razdel, l.Statia, l.Vid, l.EClass};
        keyed.emplace_back(
            parts, WithdrawalGridRow{++number, l.CHECK_KAS, parts.join(QLatin1Char('-')), l.Sum,
                                     l.PURPOSE, l.NOTE, l.ID});
        total_ += l.Sum;
    }
    // The sort is stable, so lines with equal codes stay in the order of entry. The numbers were
    // given before it: if the line entered second sorts first, the grid shows 2 and then 1.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    grid_.clear();
    for (auto& k : keyed) {
        grid_.push_back(std::move(k.second));
    }
    // This is the fallback; the loop below replaces it with the first of the two wanted lines that
    // is still in the grid.
    current_ = grid_.empty() ? -1 : 0;
    for (const auto& wanted : {id, before}) {
        if (!wanted) {
            continue;
        }
        const auto found =
            std::find_if(grid_.begin(), grid_.end(),
                         [&](const WithdrawalGridRow& r) { return r.id == *wanted; });
        if (found != grid_.end()) {
            current_ = int(found - grid_.begin());
            break;
        }
    }
    // Closes whatever panel was open over the lines.
    m_viewlist();
}

// Asks first, with "No" as the default answer. False covers no current line, a refusal and a
// failed delete; in these cases the grid is not rebuilt.
bool form_rf_add_platp::deleteLine() {
    const std::optional<std::int64_t> line = currentLine();
    if (!line) {
        return false;
    }
    ui::Ui& ui = session_.ui();
    if (ui.messageBox(QStringLiteral("Вы уверены, что хотите удалить выделенную запись ?"),
                      ui::kYesNo | ui::kIconExclamation | ui::kDefault2,
                      QStringLiteral("Предупреждение...")) != ui::kAnswerYes) {
        return false;
    }
    // The line after the deleted one is current next; after the last, the first.
    const size_t next = size_t(current_) + 1 < grid_.size() ? size_t(current_) + 1 : 0;
    // Taken while the old grid still stands. When the only line is deleted this is its own key,
    // which is then not found, and the empty grid has no current row.
    const std::int64_t following = grid_[next].id;
    db::Database& db = session_.database();
    bool deleted = false;
    // Up to four attempts, each in a transaction of its own, before the error is shown.
    for (int attempt = 0; attempt < 4 && !deleted; ++attempt) {
        db::Transaction tx(db);
        deleted = tx.isActive() &&
                  db.exec(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(cursor_), {*line}) &&
                  tx.commit();
    }
    if (!deleted) {
        ui.messageBox(QStringLiteral("Во время удаления произошла ошибка."),
                      ui::kOk | ui::kIconStop, QStringLiteral("Ошибка"));
        return false;
    }
    m_updatetable(following);
    return true;
}

// --- the save ---------------------------------------------------------------------------

bool form_rf_add_platp::warn(const QString& text, Focus focus) {
    focus_ = focus;
    session_.ui().messageBox(text, ui::kOk | ui::kIconExclamation, kWarning);
    return false;
}

// Looks for the number among the other requests of the organisation in the program year. The
// request being edited is left out by its id; a new one has -1 and leaves none out. A failed query
// counts as taken, so an unchecked number is not written. An empty number is never taken.
bool form_rf_add_platp::numberTaken() const {
    const QString number = header.Num_ZVK.trimmed();
    if (number.isEmpty()) {
        return false;
    }
    const int year = session_.pub.m_year;
    auto n = session_.database().scalar(
        u"SELECT count(*) FROM RF_Zayvka WHERE ID_Org = ? AND rtrim(Num_ZVK) = ? AND "
        u"Date_ZVK >= ? AND Date_ZVK <= ? AND ID <> ?",
        {session_.pub.m_kodorg, number, QDate(year, 1, 1), QDate(year, 12, 31), m_iidedit_});
    return !n || n->integer() > 0;
}

void form_rf_add_platp::showNumberClash() {
    focus_ = Focus::Number;
    session_.ui().messageBox(QStringLiteral("Платёжное поручение с таким номером уже есть\n "
                                            "Смените номер."),
                             ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение"));
    // The clash ends this save, so the user sees the new number before trying again.
    header.Num_ZVK = proposedNumber();
}

// Returns the id of the stored request, or nothing when a check, a question or the write stopped
// it. focus_ then names the field to go to, where one is at fault. Blank texts count as empty.
std::optional<std::int64_t> form_rf_add_platp::save() {
    focus_ = Focus::None;
    WithdrawalHeader& h = header;
    const auto empty = [](const QString& s) { return s.trimmed().isEmpty(); };
    if (empty(h.Check_Ser)) {
        warn(QStringLiteral("Введите серию чека"), Focus::Series);
        return std::nullopt;
    }
    if (empty(h.Check_Nom)) {
        warn(QStringLiteral("Введите номер чека"), Focus::ChequeNumber);
        return std::nullopt;
    }
    // The identity document is demanded only when a recipient is named; a request without one
    // passes.
    if (!empty(h.Name_Dov)) {
        const struct {
            const QString& value;
            const char* text;
            Focus focus;
        } document[] = {
            {h.Name_Doc, "Введите название документа, удостоверяющего личность получателя",
             Focus::RecipientDocument},
            {h.Nom_Doc, "Введите номер документа, удостоверяющего личность получателя",
             Focus::RecipientNumber},
            {h.ORG_Doc, "Введите назнание организации, выдавшей документ",
             Focus::RecipientOrganisation},
        };
        for (const auto& d : document) {
            if (empty(d.value)) {
                // The recipient's panel is opened before the message, since the missing field
                // belongs to it.
                m_viewlist(kRecipient);
                warn(QString::fromUtf8(d.text), d.focus);
                return std::nullopt;
            }
        }
    }
    if (empty(h.Name_Isp)) {
        warn(QStringLiteral("Введите исполнителя"), Focus::Executor);
        return std::nullopt;
    }
    // A request without its date would fall out of the registry's dated list and out of the
    // number's year, and its posting would stand in the journal without a date.
    if (!h.Date_ZVK.isValid()) {
        warn(QStringLiteral("Введите дату заявки"), Focus::Date);
        return std::nullopt;
    }
    // The persons stay recorded whatever becomes of the rest of the save.
    m_addmil(h.Name_Dov, h.Dol_Dov, h.Name_Doc, h.Nom_Doc, h.ORG_Doc, h.Date_Doc);
    m_addmil(h.Name_Ruk, h.Dol_Ruk);
    m_addmil(h.Name_Buh, h.Dol_Buh);
    m_addmil(h.Name_Isp, h.Dol_Isp);
    // Tested before the posting is discussed, so that nobody answers those questions for a number
    // that will be refused.
    if (numberTaken()) {
        showNumberClash();
        return std::nullopt;
    }
    const std::optional<PostingPlan> plan = planPosting();
    if (!plan) {
        return std::nullopt;
    }
    // Runs after the last question and before the transaction begins.
    if (beforeWrite) {
        beforeWrite();
    }
    std::int64_t saved = -1;
    if (!writeAll(*plan, saved)) {
        return std::nullopt;
    }
    return saved;
}

// There are three outcomes. Nothing means the save must stop, because the posting is not allowed
// or could not be looked up. A plan with `post` unset means saving without a posting. A plan with
// `post` set carries either the counter of the existing document or the account for a new one.
std::optional<form_rf_add_platp::PostingPlan> form_rf_add_platp::planPosting() {
    db::Database& db = session_.database();
    ui::Ui& ui = session_.ui();
    PostingPlan plan;
    const auto ask = [&ui] {
        return ui.messageBox(QStringLiteral("Создать проводку ?"),
                             ui::kYesNo | ui::kIconQuestion | ui::kDefault1,
                             kPostingCaption) == ui::kAnswerYes;
    };
    // A posting that still exists is posted again without asking. If its document has been
    // deleted, the question is put as for a new one; after a "No" the lines go back to
    // RF_ZayvkaTable and the request loses its posting id.
    if (m_iiddocum_ > 0) {
        auto n = db.scalar(u"SELECT count(*) FROM documents WHERE counter = ?", {m_iiddocum_});
        if (!n) {
            return std::nullopt;
        }
        if (n->integer() > 0) {
            plan.post = true;
            plan.counter = m_iiddocum_;
            return postingAllowed(plan) ? std::optional(plan) : std::nullopt;
        }
        if (!ask()) {
            return plan;
        }
    } else if (lines().empty() || !ask()) {
        // With no lines there is nothing to post, and the question is not put at all.
        return plan;
    }
    // The recipient's own account is offered as the first choice; it stays empty when there is no
    // recipient or the lookup fails.
    QString preselected;
    if (header.ID_Org_RCP > 0) {
        if (auto v = db.scalar(u"SELECT lnrs FROM bankrekb WHERE c_tab = ?", {header.ID_Org_RCP})) {
            preselected = v->text().trimmed();
        }
    }
    // Leaving the choice without an account leads to a question: "Yes" saves the request without a
    // posting, "No" opens the choice again. When no chooser was given, only "Yes" ends the loop.
    for (;;) {
        const std::optional<QString> chosen =
            chooseAccount_ ? chooseAccount_(accounts_, preselected) : std::nullopt;
        if (chosen) {
            plan.post = true;
            plan.account = chosen->trimmed();
            return postingAllowed(plan) ? std::optional(plan) : std::nullopt;
        }
        if (ui.messageBox(QStringLiteral("Выберите личевой счёт на который будет создана "
                                         "проводка.\nПрекратить создание проводки ?"),
                          ui::kYesNo | ui::kIconQuestion | ui::kDefault1,
                          kPostingCaption) == ui::kAnswerYes) {
            return plan;
        }
    }
}

// As every writer of documents: none in a closed period, none of a kind the user may not
// edit. Tested before the save's transaction, so that no message waits while it holds the
// database; a posting into a stored document is tested on that document's own date.
bool form_rf_add_platp::postingAllowed(PostingPlan& plan) {
    // m_createdoc writes the date set here, so a plan that posts has to pass through this method
    // first. The request date stands in when no posting date is kept; save has already made sure
    // it is valid.
    plan.date = m_Date_Doc.isValid() ? m_Date_Doc : header.Date_ZVK;
    if (plan.counter > 0) {
        if (auto v = session_.database().scalar(u"SELECT datdok FROM documents WHERE counter = ?",
                                                {plan.counter})) {
            plan.date = v->date();
        }
    }
    return session_.oadm.CheckDateClosePeriod(plan.date) && documents::kindAllowed(session_, kKind);
}

QString form_rf_add_platp::proposeDocumentNumber(const QString& prefix,
                                                 const QString& suffix) const {
    // Strips the suffix and then the prefix from the stored numbers and hands the rest to
    // proposeNumber. With prefix "з" and suffix "/1", the document "з12/1" counts as 12. The
    // result is put between the two again.
    const int year = session_.pub.m_year;
    QString sql = QStringLiteral(
        "SELECT replace(replace(numdok, ?, ''), ?, '') FROM documents WHERE c_org = ? AND "
        "trim(koddok) = ? AND datdok >= ? AND datdok <= ?");
    db::Args args = {
        suffix, prefix, session_.pub.m_kodorg, kKind, QDate(year, 1, 1), QDate(year, 12, 31)};
    // An empty prefix or suffix sets no condition. The arguments are appended in step with the
    // placeholders and must keep their order.
    for (const QString& piece : {prefix, suffix}) {
        if (!piece.isEmpty()) {
            sql += QStringLiteral(" AND instr(numdok, ?) > 0");
            args.push_back(piece);
        }
    }
    return prefix + proposeNumber(session_.database(), sql, args) + suffix;
}

// Runs inside writeAll's transaction and undoes nothing itself: when it returns nothing, rows may
// already have been deleted or inserted, and the caller has to roll back. Otherwise it returns the
// document's counter.
std::optional<std::int64_t> form_rf_add_platp::m_createdoc(const PostingPlan& plan) {
    db::Database& db = session_.database();
    const int org = session_.pub.m_kodorg;
    const int year = session_.pub.m_year;
    std::int64_t counter = plan.counter;
    const QDate date = plan.date;
    if (counter > 0 && !db.scalar(u"SELECT counter FROM documents WHERE counter = ?", {counter})) {
        // Deleted in the journal between the question and the write: the next save asks.
        return std::nullopt;
    }
    // Only a new document gets its date, number, content and account here. An existing one keeps
    // them, and just its operations are replaced.
    if (counter <= 0) {
        const QString prefix =
            session_.oorg.cGetParamAdmins(QStringLiteral("ЗФ_Ном_Ст"), QStringLiteral("з"), 0);
        const QString suffix = session_.oorg.cGetParamAdmins(QStringLiteral("ЗФ_Ном_Фн"), {}, 0);
        const QDate cheque = header.Check_Date;
        // Day and month are written without leading zeros: cheque 0012345 of 5 March 2024 gives
        // "Заявка на чек 0012345 от 5.3.2024". Without a cheque date the text ends after "от ".
        const QString content = QStringLiteral("Заявка на чек ") + header.Check_Nom.trimmed() +
                                QStringLiteral(" от ") +
                                (cheque.isValid() ? QStringLiteral("%1.%2.%3")
                                                        .arg(cheque.day())
                                                        .arg(cheque.month())
                                                        .arg(cheque.year(), 4, 10, QLatin1Char('0'))
                                                  : QString());
        // The prefix and the suffix are settings of any length: a number they make longer
        // than the document keeps is refused, not stored cut.
        const QString number = proposeDocumentNumber(prefix, suffix);
        // A width of zero or less sets no limit. numberTooLong_ tells writeAll the reason, which
        // the empty result alone could not tell apart from a failed statement.
        if (const int held = shell::schema::textWidth(u"documents", u"numdok");
            held > 0 && number.size() > held) {
            numberTooLong_ = number;
            return std::nullopt;
        }
        if (!db.insert(u"documents", {{"datdok", date},
                                      {"datecreate", date},
                                      {"koddok", kKind},
                                      {"numdok", number},
                                      {"soder", content},
                                      {"dopdocs", QString()},
                                      {"c_org", org},
                                      {"rsch", plan.account}})) {
            return std::nullopt;
        }
        // Read before the history is written, as a further insert could change the last id.
        counter = db.lastInsertId();
        session_.oadm.InsertDocumentsHistory(counter);
    }
    // The operations go with the rows each of them keeps: its material lines, off-balance
    // rows and further fields, and the comments of the earlier posting.
    for (const char16_t* sql :
         {u"DELETE FROM RF_ZayvkaComm WHERE ID_Operab IN (SELECT id FROM operab WHERE counter = ?)",
          u"DELETE FROM dvimat WHERE counter = ?",
          u"DELETE FROM table_mater_zabal WHERE counter = ?",
          u"DELETE FROM operab_dop WHERE counter = ?", u"DELETE FROM operab WHERE counter = ?"}) {
        // RF_ZayvkaComm comes first in the list because its rows are found through operab, which
        // goes last. In the opposite order the comments would stay behind without their
        // operations.
        if (!db.exec(QStringView(sql), {counter})) {
            return std::nullopt;
        }
    }
    const QString istd =
        session_.oadm.SelectParameter(QStringLiteral("default_istd_"), org, year).trimmed();
    const QString istk =
        session_.oadm.SelectParameter(QStringLiteral("default_istk_"), org, year).trimmed();
    // Whether an account takes a source code, looked up again only when the account changes
    // from the line before.
    struct Lookup {
        QString account;
        bool takes = false;
        bool done = false;
    } debit, credit;
    // Debit and credit each remember their last account, so a run of lines on the same account
    // costs one query per side. `done` marks the first use, when even an empty account must be
    // looked up. A failed lookup counts as taking no source code.
    const auto takesSource = [&db, year](Lookup& l, const QString& account) {
        if (!l.done || l.account != account) {
            auto v = db.scalar(
                u"SELECT count(*) FROM schetab WHERE sch = ? AND fl_year = ? AND andop_i <> 0",
                {account, year});
            l = {account, v && v->integer() > 0, true};
        }
        return l.takes;
    };
    for (const WithdrawalLine& l : lines()) {
        const QString schd = l.SchD.isEmpty() ? kDefaultDebit : l.SchD;
        QString schk = l.SchK.isEmpty() ? kDefaultCredit : l.SchK;
        // A credit account of exactly six characters is completed by the line's EClass: "304 05"
        // with "226" becomes "304 05 226". Accounts of other lengths are used as they stand.
        if (schk.size() == 6) {
            schk += QLatin1Char(' ') + l.EClass;
        }
        // The mark "И" and the default code are written only on the side whose account takes a
        // source; the other side gets empty texts.
        const bool d = takesSource(debit, schd);
        const bool k = takesSource(credit, schk);
        if (!db.insert(u"operab", {{"counter", counter},
                                   {"sumop", l.Sum},
                                   {"schd", schd},
                                   {"kspad", QStringLiteral("00")},
                                   {"podrazd", l.cKodOrg},
                                   {"schk", schk},
                                   {"kspak", QStringLiteral("00")},
                                   {"stat", l.EClass},
                                   {"razdel", l.Razdel},
                                   {"cstat", l.Statia},
                                   {"vrash", l.Vid},
                                   {"vidb", l.KodFin},
                                   {"statadm", l.Glava},
                                   {"statdop", l.AddClass},
                                   {"andopd", d ? QStringLiteral("И") : QString()},
                                   {"kodandopd", d ? istd : QString()},
                                   {"andopk", k ? QStringLiteral("И") : QString()},
                                   {"kodandopk", k ? istk : QString()},
                                   {"bvisible", true}})) {
            return std::nullopt;
        }
        // Taken at once, before the insert into RF_ZayvkaComm gives a new last id.
        const std::int64_t id = db.lastInsertId();
        // A line with source 1 or less and no texts has nothing further to keep and gets no row.
        if (l.KOD_IST > 1 || !l.PURPOSE.isEmpty() || !l.NOTE.isEmpty() || !l.CHECK_KAS.isEmpty()) {
            if (!db.insert(u"RF_ZayvkaComm", {{"ID_Operab", id},
                                              {"KOD_IST", l.KOD_IST},
                                              {"PURPOSE", l.PURPOSE},
                                              {"NOTE", l.NOTE},
                                              {"CHECK_KAS", l.CHECK_KAS}})) {
                return std::nullopt;
            }
        }
    }
    // Every operation still without its own join key gets it, the new ones among them.
    if (!db.exec(u"UPDATE operab SET id_2 = id WHERE id_2 <= 0")) {
        return std::nullopt;
    }
    auto older = db.scalar(
        u"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'RF_DocumComm'");
    // The table is not in every database, and a delete from a missing one would fail the whole
    // save. Nulls are kept out of the inner list because NOT IN against a list with a null is
    // never true, so nothing would be deleted. The join keys must have been filled in just before,
    // or comments could lose their match.
    if (older && older->integer() > 0 &&
        !db.exec(u"DELETE FROM RF_DocumComm WHERE ID_Operab NOT IN "
                 u"(SELECT id_2 FROM operab WHERE id_2 IS NOT NULL)")) {
        return std::nullopt;
    }
    return counter;
}

// Does the whole write in one transaction, with `ok` carrying the first failure past the remaining
// steps. Refusals with a message of their own roll back and return at once. `saved` is meaningful
// only when the result is true.
bool form_rf_add_platp::writeAll(const PostingPlan& plan, std::int64_t& saved) {
    db::Database& db = session_.database();
    ui::Ui& ui = session_.ui();
    // The flag is looked at before the commit; an error left from earlier work would otherwise
    // make this save fail.
    session_.oerror.ClearFlag();
    db::Transaction tx(db);
    bool ok = tx.isActive();
    // Tested again under the write lock: another workstation may have saved the number
    // since the test before the questions.
    if (ok && numberTaken()) {
        tx.rollback();
        showNumberClash();
        return false;
    }
    // Another workstation may have posted the request, or posted it anew, since it was opened:
    // posting it here as well would put its lines into the ledger twice.
    if (ok && m_iidedit_ > 0) {
        auto stored = db.query(u"SELECT ID_Doc FROM RF_Zayvka WHERE ID = ?", {m_iidedit_});
        // A request opened without a posting has -1 here; if 812 is stored by now, the save is
        // refused. When the row is gone the comparison is skipped, and the update below finds that
        // out.
        if (stored && !stored->empty() && postingOf((*stored)[0][0]) != m_iiddocum_) {
            tx.rollback();
            ui.messageBox(QStringLiteral("Заявка проведена на другом рабочем месте: изменения не "
                                         "записаны. Откройте её заново."),
                          ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение"));
            return false;
        }
        // Saved there since: its header and lines would be written over. A request deleted
        // there is told below, when its update reaches no row.
        if (read_.since() == shell::RecordStamp::Since::Changed) {
            tx.rollback();
            shell::RecordStamp::refuse(ui, shell::RecordStamp::Since::Changed);
            return false;
        }
    }
    std::int64_t idDoc = -1;
    if (ok && plan.post) {
        // A failed statement has been reported by the database's handler.
        numberTooLong_.clear();
        const std::optional<std::int64_t> posted = m_createdoc(plan);
        // This refusal is told with the number and the permitted length, so it must be handled
        // before the general failure message at the end.
        if (!numberTooLong_.isEmpty()) {
            tx.rollback();
            ui.messageBox(QStringLiteral("Номер документа \"%1\" длиннее %2 символов: документ его "
                                         "не вместит.")
                              .arg(numberTooLong_)
                              .arg(shell::schema::textWidth(u"documents", u"numdok")),
                          ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение"));
            return false;
        }
        ok = posted.has_value();
        idDoc = posted.value_or(-1);
    }
    const WithdrawalHeader& h = header;
    // An invalid date is stored as null, and open reads that as a missing date.
    const auto date = [](const QDate& d) { return d.isValid() ? db::Value(d) : db::Value(); };
    // ID_Doc gets the posting just made, or -1, which also takes away a posting that the request
    // no longer has.
    std::vector<std::pair<QString, db::Value>> values = {
        {"ID_Org", session_.pub.m_kodorg}, {"Vid_PL", h.Vid_PL.left(1)},
        {"ID_Org_RCP", h.ID_Org_RCP},      {"ID_Org_PAY", h.ID_Org_PAY},
        {"Table_Null", h.Table_Null},      {"ID_Doc", idDoc}};
    for (const auto& t : kTexts) {
        values.emplace_back(QString::fromLatin1(t.name), (h.*t.field).trimmed());
    }
    for (const auto& d : kDates) {
        values.emplace_back(QString::fromLatin1(d.name), date(h.*d.field));
    }
    if (ok && m_iidedit_ > 0) {
        ok = db.update(u"RF_Zayvka", values, u"ID = ?", {m_iidedit_});
        // The update succeeds even when it reaches no row, so the count of changed rows has to be
        // read straight after it.
        if (ok && db.changes() == 0) {
            tx.rollback();
            ui.messageBox(QStringLiteral("Заявка не найдена: она удалена на другом рабочем месте."),
                          ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение"));
            return false;
        }
        saved = m_iidedit_;
    } else if (ok) {
        ok = db.insert(u"RF_Zayvka", values);
        saved = ok ? db.lastInsertId() : -1;
    }
    // The stored lines are removed in either case: a posted request keeps its lines as operations,
    // and an unposted one gets the current set below.
    if (ok && m_iidedit_ > 0) {
        ok = db.exec(u"DELETE FROM RF_ZayvkaTable WHERE ID_Zayvka = ?", {m_iidedit_});
    }
    // Lines are stored here only without a posting, so they are never kept both in this table and
    // in the ledger.
    if (ok && idDoc <= 0) {
        for (const WithdrawalLine& l : lines()) {
            ok = db.insert(u"RF_ZayvkaTable", {{"ID_Zayvka", saved},
                                               {"Glava", l.Glava},
                                               {"Razdel", l.Razdel},
                                               {"Statia", l.Statia},
                                               {"Vid", l.Vid},
                                               {"EClass", l.EClass},
                                               {"Sum", l.Sum},
                                               {"KodFin", l.KodFin},
                                               {"cKodOrg", l.cKodOrg},
                                               {"AddClass", l.AddClass},
                                               {"KOD_IST", l.KOD_IST},
                                               {"PURPOSE", l.PURPOSE},
                                               {"NOTE", l.NOTE},
                                               {"CHECK_KAS", l.CHECK_KAS},
                                               {"SchK", l.SchK},
                                               {"SchD", l.SchD}});
            if (!ok) {
                break;
            }
        }
    }
    // The commit comes last in the chain and is not tried after a failure. The flag cleared at the
    // start counts as well, even when the statements themselves returned true.
    ok = ok && !session_.oerror.GetFlag() && tx.commit();
    if (!ok) {
        tx.rollback();
        saved = -1;
        ui.messageBox(QStringLiteral("Запись не произведена, повторите попытку еще раз."),
                      ui::kOk | ui::kIconInformation, QStringLiteral(" Информация"));
        return false;
    }
    // Done only after the commit, so after a failed save the editor still remembers the former
    // posting. The new stamp keeps a later save from taking this write for a change by another
    // workstation.
    m_iiddocum_ = idDoc;
    read_ = requestStamp(db, saved);
    return true;
}

}  // namespace vorn::treasury
