/*
 * Loads one organisation into a snapshot, lets the card edit separate copies of it, and writes
 * them back in one transaction. readStored builds the snapshot opened_; write compares it with a
 * fresh read to notice a change made elsewhere, and writeAccounts uses it to tell deleted, changed
 * and added accounts apart. The account commands touch only the list in memory, and cmdSave is
 * what starts the write. After a successful save the snapshot is read again, so that the next save
 * starts from what is now stored.
 */
#include "settings/form_konfigb_edit.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "settings/analytic_kinds.h"
#include "shell/services/session.h"

#include <algorithm>
#include <tuple>

namespace vorn::settings {

namespace {

// Parameter keys of the default debit and credit sources. They are read and written per
// organisation and working year, so another m_year asks for another pair.
constexpr const char16_t* kIstD = u"default_istd_";
constexpr const char16_t* kIstK = u"default_istk_";

QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

}  // namespace

// Pairs each konfigb column with the member that holds it, so the SELECT, the reading and the
// saved values run over one list and keep one order. A new requisite needs a line here as well as
// its member, or it is neither read nor saved.
const std::vector<KonfigbFields::Column>& KonfigbFields::columns() {
    static const std::vector<Column> list = {
        {u"organ", &KonfigbFields::organ},
        {u"organfull", &KonfigbFields::organfull},
        {u"rukfio", &KonfigbFields::rukfio},
        {u"dolg", &KonfigbFields::dolg},
        {u"glavfio", &KonfigbFields::glavfio},
        {u"glavdolg", &KonfigbFields::glavdolg},
        {u"twobuhfio", &KonfigbFields::twobuhfio},
        {u"kassirfio", &KonfigbFields::kassirfio},
        {u"adrpr", &KonfigbFields::adrpr},
        {u"rk", &KonfigbFields::rk},
        {u"imrk", &KonfigbFields::imrk},
        {u"okonh", &KonfigbFields::okonh},
        {u"okpo", &KonfigbFields::okpo},
        {u"krn", &KonfigbFields::krn},
        {u"inn", &KonfigbFields::inn},
        {u"kpp", &KonfigbFields::kpp},
        {u"glava", &KonfigbFields::glava},
        {u"kodadm", &KonfigbFields::kodadm},
        {u"statadm", &KonfigbFields::statadm},
        {u"istadm", &KonfigbFields::istadm},
    };
    return list;
}

// Starts from the stored organisation when it can be read. Otherwise opened_ stays empty, and only
// code 0, a new organisation, gets "000" in the three administrator codes.
form_konfigb_edit::form_konfigb_edit(shell::Session& session, int code)
    : s_(session), table_counter_(code) {
    if (code != 0) {
        opened_ = readStored(code);
    }
    if (!opened_) {
        if (code == 0) {
            fields.kodadm = fields.statadm = fields.istadm = QString::fromLatin1(kDefaultAdm);
        }
        return;
    }
    // The card edits these copies. opened_ keeps what was read, because write needs it to
    // recognise what has changed; only cmdChooseRequisites adjusts it between saves.
    fields = opened_->fields;
    txtIstD = opened_->istD;
    txtIstK = opened_->istK;
    accounts_ = opened_->accounts;
    requisites_ = opened_->requisites;
}

// Two results of this method are compared for equality in write, so both must be built alike:
// texts are trimmed, and the accounts come in rowid order because the vectors are compared
// position by position.
std::optional<form_konfigb_edit::Stored> form_konfigb_edit::readStored(int code) {
    auto& db = s_.database();
    QStringList names;
    for (const auto& c : KonfigbFields::columns()) {
        names << s(c.name);
    }
    auto row = db.query(QStringLiteral("SELECT %1 FROM konfigb WHERE c_tab = ?")
                            .arg(names.join(QStringLiteral(", "))),
                        {code});
    if (!row || row->empty()) {
        return std::nullopt;
    }
    Stored out;
    int i = 0;
    // The result columns stand in the order in which the names were joined above: i = 0 is organ,
    // i = 1 organfull, i = 19 istadm.
    for (const auto& c : KonfigbFields::columns()) {
        out.fields.*c.field = (*row)[0][i++].text().trimmed();
    }
    out.istD = s_.oadm.SelectParameter(s(kIstD), code, s_.pub.m_year);
    out.istK = s_.oadm.SelectParameter(s(kIstK), code, s_.pub.m_year);
    auto rows = db.query(
        u"SELECT rsch, typesch, fl_def, fl_sch, im, im_org, rowid FROM table_rsch "
        u"WHERE c_org = ? ORDER BY rowid",
        {code});
    if (!rows) {
        return std::nullopt;
    }
    // The braces follow the member order of RschRow. The rowid goes last, into key, by which
    // writeAccounts finds the row again.
    for (const auto& r : *rows) {
        out.accounts.push_back({r[0].text().trimmed(), r[1].text().trimmed(), r[2].logical(),
                                r[3].text().trimmed(), r[4].text().trimmed(), r[5].text().trimmed(),
                                r[6].integer()});
    }
    out.requisites = s_.oorg.Get_org_def(code);
    return out;
}

// Asks the database on each call instead of keeping the name, so it follows requisites_ and
// whatever the lookup window changed.
QString form_konfigb_edit::requisitesName() const {
    if (requisites_ == 0) {
        return {};
    }
    auto v = s_.database().scalar(u"SELECT org FROM bankrekb WHERE c_tab = ?", {requisites_});
    return v ? v->text().trimmed() : QString();
}

void form_konfigb_edit::cmdChooseRequisites() {
    if (!chooseRequisites) {
        return;
    }
    const auto chosen = chooseRequisites(requisites_);
    // The requisites window marks and deletes rows itself, the organisation's own row among
    // them. What the user did there is no other workstation's change: the save is measured
    // against the mark as it now stands, and a choice the card had left alone follows it.
    if (opened_) {
        // Example: the mark was 5 when read and the card still shows 5; if the window removed it,
        // both become 0. Had the user already picked 9, the 9 stays and only the snapshot becomes
        // 0. The comparison must come before the snapshot is overwritten.
        const std::int64_t now = s_.oorg.Get_org_def(table_counter_);
        if (requisites_ == opened_->requisites) {
            requisites_ = now;
        }
        opened_->requisites = now;
    }
    // Applied last, so an explicit choice wins over the refreshed mark; Cancel keeps what the step
    // above left.
    if (chosen) {
        requisites_ = *chosen;
    }
}

// Blanks count as empty: "  " becomes "000", while "12" comes back as typed, without padding.
QString form_konfigb_edit::leaveAdmCode(const QString& text) {
    return text.trimmed().isEmpty() ? QString::fromLatin1(kDefaultAdm) : text;
}

// The box is rewritten only when a code was chosen; on Cancel it keeps its text, blanks included.
void form_konfigb_edit::lookupSource(QString& box) {
    if (!sprGrid) {
        return;
    }
    grids::SprGridParams p;
    p.lValue = box.trimmed();
    p.lField1 = QStringLiteral("razdel");
    p.lField2 = QStringLiteral("im");
    p.lTable = QStringLiteral("tsp15");
    p.lCaption = QStringLiteral(" Выберите раздел.; Выбор: ПрКнМыш, Enter");
    p.lHeading1 = QStringLiteral("Раздел");
    // The boxes' mask: the column takes the whole code, and the code is sought as typed there.
    p.lMaskKod = QString::fromLatin1(kSourceMask);
    p.lNoModify = true;
    p.lYear = true;
    if (auto chosen = sprGrid(p)) {
        box = chosen->trimmed();
    }
}

// Reads fields.organfull as the proposed owner name, so the caller must first bring the typed text
// into fields. RschValues runs number, im, im_org, typesch, fl_sch, unlike RschRow, so the two
// brace lists are not interchangeable. An answer without an account number adds nothing.
void form_konfigb_edit::cmdNewAccount() {
    if (!enterRsch) {
        return;
    }
    RschValues given{{}, {}, fields.organfull, QStringLiteral("R"), QStringLiteral("Б")};
    auto back = enterRsch(given);
    if (back && !back->m_call_form_enter_rsch_rsch.isEmpty()) {
        // Six values for seven members: key keeps its default 0, which makes writeAccounts insert
        // the row.
        accounts_.push_back({back->m_call_form_enter_rsch_rsch,
                             back->m_call_form_enter_rsch_typesch, false,
                             back->m_call_form_enter_rsch_flsch, back->m_call_form_enter_rsch_im,
                             back->m_call_form_enter_rsch_imorg});
        currentAccount = int(accounts_.size()) - 1;
    }
}

void form_konfigb_edit::cmdChangeAccount() {
    if (!enterRsch || currentAccount < 0 || currentAccount >= int(accounts_.size())) {
        return;
    }
    // The reference is held while the dialog runs, so accounts_ must not grow or shrink until the
    // answer is copied. fl_def and key are left alone: the account keeps its default mark and is
    // updated in place on save.
    RschRow& row = accounts_[std::size_t(currentAccount)];
    auto back = enterRsch({row.rsch, row.im, row.im_org, row.typesch, row.fl_sch});
    if (back && !back->m_call_form_enter_rsch_rsch.isEmpty()) {
        row.rsch = back->m_call_form_enter_rsch_rsch;
        row.typesch = back->m_call_form_enter_rsch_typesch;
        row.fl_sch = back->m_call_form_enter_rsch_flsch;
        row.im = back->m_call_form_enter_rsch_im;
        row.im_org = back->m_call_form_enter_rsch_imorg;
    }
}

void form_konfigb_edit::cmdDeleteAccount() {
    if (currentAccount < 0 || currentAccount >= int(accounts_.size())) {
        return;
    }
    const QString question = QStringLiteral("Удалить расчетный счет  \" %1 \"  ???")
                                 .arg(accounts_[std::size_t(currentAccount)].rsch);
    if (s_.ui().messageBox(question, ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                           QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return;
    }
    accounts_.erase(accounts_.begin() + currentAccount);
    // The index now points at the row that moved up. Deleting the last of three rows (index 2)
    // steps back to 1, and deleting the only row gives -1, none.
    if (currentAccount >= int(accounts_.size())) {
        currentAccount = int(accounts_.size()) - 1;
    }
}

// Clears the marks before setting one, so that one account at most is the default. The range check
// comes first: with -1 the existing mark survives.
void form_konfigb_edit::markDefaultAccount(int row) {
    if (row < 0 || row >= int(accounts_.size())) {
        return;
    }
    for (auto& a : accounts_) {
        a.fl_def = false;
    }
    accounts_[std::size_t(row)].fl_def = true;
}

// Runs inside the transaction that write has opened and neither opens nor commits one itself. On
// false, write returns before its commit, so a partly seeded organisation is not kept.
bool form_konfigb_edit::seed(int code) {
    auto& db = s_.database();
    for (const auto& kind : seedKinds()) {
        if (!db.insert(u"spanalb", {{QStringLiteral("c_org"), code},
                                    {QStringLiteral("kod"), s(kind.kod)},
                                    {QStringLiteral("im"), s(kind.im)}})) {
            return false;
        }
        // The key of the spanalb row just inserted links its analb rows through c_an, so it is
        // fetched before the next kind is inserted.
        const std::int64_t c_an =
            s_.oorg.iGetIdNew(QStringLiteral("spanalb"), QStringLiteral("c_tab"));
        for (const auto& [kodan, im] : kind.items) {
            if (!db.insert(u"analb", {{QStringLiteral("kodan"), s(kodan)},
                                      {QStringLiteral("im"), s(im)},
                                      {QStringLiteral("c_an"), c_an}})) {
                return false;
            }
        }
    }
    if (!db.insert(u"sprpodrb", {{QStringLiteral("c_org"), code},
                                 {QStringLiteral("kod"), QStringLiteral("0000000000")},
                                 {QStringLiteral("org"), QStringLiteral("Итого по организации")},
                                 {QStringLiteral("fl_year"), s_.pub.m_year}})) {
        return false;
    }
    const std::pair<const char16_t*, const char16_t*> places[] = {{u"00001", u"Склад"},
                                                                  {u"00099", u"Забаланс"}};
    for (const auto& [kod, im] : places) {
        // Place 00001 refers to the sprpodrb row inserted above by its code of ten zeros; 00099
        // gets an empty podrazd.
        const QString podrazd = s(kod) == u"00001" ? QStringLiteral("0000000000") : QString();
        if (!db.insert(u"mestxr", {{QStringLiteral("c_org"), code},
                                   {QStringLiteral("kod"), s(kod)},
                                   {QStringLiteral("im"), s(im)},
                                   {QStringLiteral("podrazd"), podrazd}})) {
            return false;
        }
        const std::int64_t c_xr =
            s_.oorg.iGetIdNew(QStringLiteral("mestxr"), QStringLiteral("c_tab"));
        // Each place gets its own mol row 001, tied to it by c_xr, so two such rows are written.
        if (!db.insert(u"mol", {{QStringLiteral("kodmol"), QStringLiteral("001")},
                                {QStringLiteral("im"), QStringLiteral("Пустая запись")},
                                {QStringLiteral("c_xr"), c_xr}})) {
            return false;
        }
    }
    return true;
}

// Passes write a copy of the code, because write sets it to the new key before its commit. A
// result other than Saved returns before table_counter_ is assigned, so after a failed first save
// the card still counts as new and a retry inserts again.
std::optional<int> form_konfigb_edit::cmdSave() {
    int code = table_counter_;
    switch (write(code)) {
        case Written::Saved:
            break;
        case Written::Failed:
            // The list's handler records the failed statement without a word; the card stays
            // open, so the user must hear that nothing was kept.
            s_.ui().messageBox(
                QStringLiteral("Организация не сохранена: ни одно изменение не записано."),
                ui::kOk + ui::kIconExclamation, QStringLiteral(" Информация"));
            return std::nullopt;
        case Written::Changed:
            s_.ui().messageBox(
                QStringLiteral("Организация изменена с другого рабочего места после того, как "
                               "карточка была открыта. Запись не произведена: закройте "
                               "карточку и откройте её снова."),
                ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
            return std::nullopt;
        case Written::Deleted:
            s_.ui().messageBox(QStringLiteral("Организация удалена с другого рабочего места. "
                                              "Запись не произведена."),
                               ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
            return std::nullopt;
    }
    table_counter_ = code;
    // What this card wrote is now what it read: a second save is measured against it.
    opened_ = readStored(code);
    if (opened_) {
        // The rows read back carry their rowids. Rows the card had added would otherwise stay at
        // key 0 and be inserted again by the next save.
        accounts_ = opened_->accounts;
    }
    return code;
}

// Matches the list against the snapshot by key. With stored keys 11, 12 and 13, where 12 was
// deleted, 13 edited and one account added, 11 is not touched, 12 is deleted, 13 is updated and
// the row with key 0 is inserted.
bool form_konfigb_edit::writeAccounts(int code) {
    auto& db = s_.database();
    auto values = [code](const RschRow& a) {
        return std::vector<std::pair<QString, db::Value>>{
            {QStringLiteral("c_org"), code},
            {QStringLiteral("rsch"), a.rsch.trimmed()},
            {QStringLiteral("im"), a.im.trimmed()},
            {QStringLiteral("typesch"), a.typesch.trimmed()},
            {QStringLiteral("fl_def"), a.fl_def},
            {QStringLiteral("im_org"), a.im_org.trimmed()},
            {QStringLiteral("fl_sch"), a.fl_sch.trimmed()}};
    };
    const std::vector<RschRow> before = opened_ ? opened_->accounts : std::vector<RschRow>{};
    for (const RschRow& old : before) {
        const auto kept = std::find_if(accounts_.begin(), accounts_.end(),
                                       [&old](const RschRow& a) { return a.key == old.key; });
        if (kept == accounts_.end()) {
            if (!db.exec(u"DELETE FROM table_rsch WHERE rowid = ?", {old.key})) {
                return false;
            }
        } else if (!(*kept == old) &&
                   !db.update(u"table_rsch", values(*kept), u"rowid = ?", {old.key})) {
            return false;
        }
    }
    for (const RschRow& a : accounts_) {
        if (a.key == 0 && !db.insert(u"table_rsch", values(a))) {
            return false;
        }
    }
    return true;
}

// The transaction comes first, then the organisation's row, because the accounts, parameters and
// requisites mark need a valid code. A return before the commit gives up everything written so
// far.
form_konfigb_edit::Written form_konfigb_edit::write(int& code) {
    auto& db = s_.database();
    std::vector<std::pair<QString, db::Value>> values;
    for (const auto& c : KonfigbFields::columns()) {
        values.emplace_back(s(c.name), (fields.*c.field).trimmed());
    }
    db::Transaction transaction(db);
    if (!transaction.isActive()) {
        return Written::Failed;
    }
    if (code == 0) {
        if (!db.insert(u"konfigb", values)) {
            return Written::Failed;
        }
        // This connection's own row, whatever other workstations insert meanwhile.
        const std::int64_t key =
            s_.oorg.iGetIdNew(QStringLiteral("konfigb"), QStringLiteral("c_tab"));
        if (key <= 0 || !seed(int(key))) {
            return Written::Failed;
        }
        code = int(key);
    } else {
        // Read again now that no other workstation can write until this one ends: what
        // another saved since the card opened is not written over.
        const auto now = readStored(code);
        if (!now) {
            return Written::Deleted;
        }
        // The whole snapshot counts, not only what the user edited: an account or a default source
        // changed elsewhere refuses the save too.
        if (opened_ && !(*now == *opened_)) {
            return Written::Changed;
        }
        if (!db.update(u"konfigb", values, u"c_tab = ?", {code})) {
            return Written::Failed;
        }
    }
    if (!writeAccounts(code)) {
        return Written::Failed;
    }
    const QString istD = opened_ ? opened_->istD : QString();
    const QString istK = opened_ ? opened_->istK : QString();
    for (const auto& [key, value, was] :
         {std::tuple{s(kIstD), txtIstD, istD}, std::tuple{s(kIstK), txtIstK, istK}}) {
        // A new organisation gets both parameters, even when they are empty; a stored one only
        // those whose trimmed text changed.
        if (!opened_ || value.trimmed() != was.trimmed()) {
            // Reading a missing key stores the value read with; an existing one is then set.
            // The update finds no row when that store failed, so its answer covers both.
            s_.oadm.SelectParameter(key, code, s_.pub.m_year, value.trimmed());
            if (!s_.oadm.UpdateParameter(key, value.trimmed(), code, s_.pub.m_year)) {
                return Written::Failed;
            }
        }
    }
    // The mark moves in two steps. From 5 to 9, row 5 is cleared and row 9 then receives the code;
    // a choice of 0 only clears. Without the first step both rows would carry the organisation.
    if (requisites_ != (opened_ ? opened_->requisites : 0)) {
        if (!db.exec(u"UPDATE bankrekb SET org_def = 0 WHERE org_def = ?", {code}) ||
            (requisites_ != 0 &&
             !db.exec(u"UPDATE bankrekb SET org_def = ? WHERE c_tab = ?", {code, requisites_}))) {
            return Written::Failed;
        }
    }
    if (!transaction.commit()) {
        return Written::Failed;
    }
    return Written::Saved;
}

}  // namespace vorn::settings
