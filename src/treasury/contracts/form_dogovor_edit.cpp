/*
 * Holds one contract while it is edited: the fields are filled by open, changed through the
 * reactions to kind, number, date and counterparty, and written back by save. Lines of financing,
 * goods and services are not edited in the database tables but in three working lists, which open
 * fills and writeLines copies back. A stamp of the stored rows taken at open lets save notice that
 * another workstation has changed the contract meanwhile. Since the working lists are created only
 * by open, it has to run before any save. A save_id of 0 means a contract not yet stored.
 */
#include "treasury/contracts/form_dogovor_edit.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "treasury/records/record_numbers.h"
#include "ui/controls/okp_book.h"
#include "ui/controls/place_pickers.h"

namespace vorn::treasury {

namespace {

const QString kInformation = QStringLiteral(" Информация");
// Goods and services share table_dogovors_mat and are told apart only by this value in its gr
// column. loadGoods filters by it and writeLines stores it, so both must use the same constants.
const QString kLineGroupGoods = QStringLiteral("2");
const QString kLineGroupServices = QStringLiteral("3");

// The enumeration groups of the register data that start on their default item.
struct DefaultedGroup {
    const char* group;
    // A pointer to member lets setDefaults fill each of these fields in one loop; a further
    // defaulted group needs only another row in the table below.
    std::int64_t form_dogovor_edit::*field;
};
const DefaultedGroup kDefaultedGroups[] = {
    {"003", &form_dogovor_edit::c_tipsved},   {"004", &form_dogovor_edit::c_istfin},
    {"005", &form_dogovor_edit::c_naimb},     {"006", &form_dogovor_edit::c_vidvneb},
    {"007", &form_dogovor_edit::c_sposrazm},  {"008", &form_dogovor_edit::c_tipizm},
    {"013", &form_dogovor_edit::c_vidreestr},
};

// An invalid date is bound as a value made from an empty string, so clearing a date in the editor
// also clears what was stored for it.
db::Value dateValue(const QDate& d) {
    return d.isValid() ? db::Value(d) : db::Value(QString());
}

}  // namespace

form_dogovor_edit::form_dogovor_edit(shell::Session& session) : session_(session) {}

form_dogovor_edit::~form_dogovor_edit() = default;

// Only the current organisation's numbers are looked at, so each organisation has its own
// numbering. The result is a proposal: save stores whatever stands in ob_num by then.
QString form_dogovor_edit::nextNumber() const {
    return proposeNumber(session_.database(), u"SELECT ob_num FROM table_dogovors WHERE c_org = ?",
                         {session_.pub.m_kodorg}, kNumberWidth, LongNumbers::StartAgain);
}

// Positions count from 1, as ob_vid does: with three kinds, 1 to 3 give a text, while 0 and 4 give
// an empty string instead of reading outside the list.
QString form_dogovor_edit::kindText(int position) const {
    return position >= 1 && position <= kinds.size() ? kinds[position - 1] : QString();
}

// The position in this list is what ob_vid stores and what is compared with kStateContract, so the
// order by id carries meaning: a kind inserted in the middle would shift the meaning of contracts
// already stored.
void form_dogovor_edit::loadKinds() {
    kinds.clear();
    if (auto rows = session_.database().query(
            u"SELECT kod FROM table_enumerate2 WHERE rtrim(gr) = '001' ORDER BY id")) {
        for (const auto& r : *rows) {
            // The leading blank belongs to the list's text only; create_nameob trims it away
            // before composing the name.
            kinds << QLatin1Char(' ') + r[0].text();
        }
    }
    // Without any kinds, whether the table is empty or the query failed, the position is 0 and
    // kindText answers with an empty text.
    ob_vid = kinds.isEmpty() ? 0 : 1;
}

// Runs for stored contracts too, before loadStored, so a contract without a row in
// table_dogovors_dop keeps these values instead of those left from an earlier one.
void form_dogovor_edit::setDefaults() {
    db::Database& db = session_.database();
    controls::EnumerationItems items(db);
    for (const DefaultedGroup& g : kDefaultedGroups) {
        controls::EnumerationBook book;
        book.table = session_.pub.m_gl_enumerate;
        book.save_field_gr_value = QString::fromLatin1(g.group);
        // A group without a default item gives 0, meaning nothing chosen.
        this->*(g.field) = items.defaultKey(book).value_or(0);
    }
    c_our_org = session_.oorg.Get_org_def(session_.pub.m_kodorg);
    nameruk = session_.oorg.GetParamAdmins(QStringLiteral("NAME_RUK_UBP")).left(150);
    dolruk = session_.oorg.GetParamAdmins(QStringLiteral("DOL_RUK_UBP")).left(150);
}

// Covers the contract's row and the rows of its three dependent tables, so a change to a single
// line counts as a change of the contract. Each query that can return several rows is ordered,
// because SQL promises no order otherwise and the same data could then look different.
shell::RecordStamp form_dogovor_edit::contractStamp(db::Database& db, std::int64_t key) {
    return shell::RecordStamp(
        db,
        {{QStringLiteral("SELECT * FROM table_dogovors WHERE c_tab = ?"), {key}},
         {QStringLiteral("SELECT * FROM table_dogovors_dop WHERE c_dogovor = ? ORDER BY rowid"),
          {key}},
         {QStringLiteral("SELECT * FROM table_dogovors_cena WHERE c_dogovor = ? ORDER BY c_tab"),
          {key}},
         {QStringLiteral("SELECT * FROM table_dogovors_mat WHERE c_dogovor = ? ORDER BY c_tab"),
          {key}}});
}

// Accepts the key as a number or as text, so 42 and " 42 " open the same contract. Text that is no
// number, or a value of another type, leaves 0 and therefore starts a new contract.
void form_dogovor_edit::open(const shell::XValue& key) {
    std::int64_t k = 0;
    if (key.isNumber()) {
        k = std::int64_t(key.number());
    } else if (key.isText()) {
        k = key.text().trimmed().toLongLong();
    }
    open(k);
}

// The order matters: kinds and defaults come first, because loadStored composes a name from the
// kinds and replaces the defaults; the working lists need save_id and their cursor names before
// they are loaded.
void form_dogovor_edit::open(std::int64_t key) {
    save_id = key > 0 ? key : 0;
    // The stamp is taken before the rows are read. If another workstation saves between the two,
    // the later comparison in save reports a change; stamping after the reading would hide it and
    // let old values overwrite new ones.
    read_ = save_id > 0 ? contractStamp(session_.database(), save_id) : shell::RecordStamp();
    cNameCursorCena = session_.oadm.GetNameCursor(QStringLiteral("tmpCur_dog_cena_"));
    cNameCursorMat2 = session_.oadm.GetNameCursor(QStringLiteral("tmpCur_dog_mat2_"));
    cNameCursorUsl2 = session_.oadm.GetNameCursor(QStringLiteral("tmpCur_dog_usl2_"));
    loadKinds();
    setDefaults();
    load_table_cena();
    load_table_mat2();
    load_table_usl2();
    setIspolDoc(false);
    if (save_id == 0) {
        // Date and number are both set before numberConfirmed, since the name it composes contains
        // them.
        ob_date = session_.odate.GetDate();
        ob_num = nextNumber();
        numberConfirmed();
        sved_bo_flag = false;
        id_oper_bo = 0;
        fl_smp = false;
        return;
    }
    loadStored();
    // A posting deleted in the journal leaves no link behind.
    check_prov_bo();
}

// Replaces the defaults with what the database holds. The setters with side effects are called
// first and the plain fields assigned after them, so that stored values win over what the setters
// derive.
void form_dogovor_edit::loadStored() {
    db::Database& db = session_.database();
    auto rows = db.query(
        u"SELECT c_analb, c_brek, ob_vid, ob_date, ob_num, ob_sum, ob_soder, ob_naznplat, "
        u"ob_c_naprd, ob_date_begin, ob_date_end, ob_regnum, ob_c_gr, ob_name, komment, "
        u"ob_avans, sved_bo_flag, sved_bo_num, sved_bo_date, id_oper_bo "
        u"FROM table_dogovors WHERE c_tab = ?",
        {save_id});
    if (rows && !rows->empty()) {
        const auto& r = (*rows)[0];
        // The counterparty brings its linked requisites, which the stored ones then replace.
        counterpartyCode.clear();
        // The usual kind stands in when the stored counterparty key leads to no record; otherwise
        // the kind comes from that record. It must be set before setCounterparty, which searches
        // by kind and code together.
        counterpartyKind = kCounterpartyKind;
        if (auto item =
                db.query(u"SELECT s.kod, a.kodan FROM analb a JOIN spanalb s ON s.c_tab = a.c_an "
                         u"WHERE a.c_tab = ?",
                         {r["c_analb"].integer()});
            item && !item->empty()) {
            counterpartyKind = (*item)[0][0].text().trimmed();
            setCounterparty((*item)[0][1].text().trimmed());
        } else {
            setCounterparty(QString());
        }
        // Must follow setCounterparty, which sets c_brek to the counterparty's own requisites; the
        // contract may have been stored with different ones.
        c_brek = r["c_brek"].integer();
        // The kind's reaction composes the name and settles the executive document; the
        // stored name then stands.
        chooseKind(int(r["ob_vid"].integer()));
        ob_date = r["ob_date"].date();
        ob_num = r["ob_num"].text().trimmed();
        ob_sum = r["ob_sum"].money();
        ob_soder = r["ob_soder"].text().trimmed();
        ob_naznplat = r["ob_naznplat"].text().trimmed();
        ob_c_naprd = r["ob_c_naprd"].integer();
        ob_date_begin = r["ob_date_begin"].date();
        ob_date_end = r["ob_date_end"].date();
        ob_regnum = r["ob_regnum"].text().trimmed();
        ob_c_gr = r["ob_c_gr"].integer();
        ob_name = r["ob_name"].text().trimmed();
        komment = r["komment"].text().trimmed();
        ob_avans = r["ob_avans"].money();
        sved_bo_flag = r["sved_bo_flag"].logical();
        sved_bo_num = r["sved_bo_num"].text().trimmed();
        sved_bo_date = r["sved_bo_date"].date();
        id_oper_bo = r["id_oper_bo"].integer();
    }
    auto dop = db.query(
        u"SELECT c_our_org, c_tipsved, nameruk, c_istfin, c_naimb, c_vidvneb, c_sposrazm, "
        u"c_tipizm, date_auk, docosnk, numtorg, numreestr, dolruk, docosnnum, docosndate, "
        u"ispoldoc, numr_br, date_br, sum_br, osn_br, fl_smp, c_vidreestr "
        u"FROM table_dogovors_dop WHERE c_dogovor = ? LIMIT 1",
        {save_id});
    // When there is no such row, nothing is assigned here and the values from setDefaults remain.
    if (dop && !dop->empty()) {
        const auto& r = (*dop)[0];
        c_our_org = r["c_our_org"].integer();
        c_tipsved = r["c_tipsved"].integer();
        nameruk = r["nameruk"].text().trimmed();
        c_istfin = r["c_istfin"].integer();
        c_naimb = r["c_naimb"].integer();
        c_vidvneb = r["c_vidvneb"].integer();
        c_sposrazm = r["c_sposrazm"].integer();
        c_tipizm = r["c_tipizm"].integer();
        date_auk = r["date_auk"].date();
        docosnk = r["docosnk"].text().trimmed();
        numtorg = r["numtorg"].text().trimmed();
        numreestr = r["numreestr"].text().trimmed();
        dolruk = r["dolruk"].text().trimmed();
        docosnnum = r["docosnnum"].text().trimmed();
        docosndate = r["docosndate"].date();
        // Comes after chooseKind, which may have cleared the mark for a state contract, so the
        // stored mark is what the editor ends up with.
        setIspolDoc(r["ispoldoc"].logical());
        numr_br = r["numr_br"].text().trimmed();
        date_br = r["date_br"].date();
        sum_br = r["sum_br"].money();
        osn_br = r["osn_br"].text().trimmed();
        fl_smp = r["fl_smp"].logical();
        c_vidreestr = r["c_vidreestr"].integer();
    }
}

// Builds a fresh working list and copies the stored financing lines into it. The list is created
// before the query, so a new contract, or one without such lines, still has an empty list to add
// to.
void form_dogovor_edit::load_table_cena() {
    db::Database& db = session_.database();
    cena_ = std::make_unique<WorkingLines>(db, cNameCursorCena, WorkingLines::Kind::Financing);
    cena_->create();
    auto rows = db.query(
        u"SELECT c_tab, i_year, vidb, type_kbk, add_klass, cena, kod_okp, kolm, edizm, "
        u"sum_jan, sum_feb, sum_mar, sum_apr, sum_may, sum_jun, sum_jul, sum_aug, sum_sep, "
        u"sum_oct, sum_nov, sum_dec, sum_1_year, sum_2_year, sum_3_year, sum_4_year, "
        u"sum_5_year, note, statadm, stat, razdel, cstat, vrash, kbk_ist "
        u"FROM table_dogovors_cena WHERE c_dogovor = ? ORDER BY i_year, vidb, c_tab",
        {save_id});
    if (!rows || rows->empty()) {
        return;
    }
    controls::OkpBook okp(db, session_.pub, session_.oadm);
    for (const auto& r : *rows) {
        std::vector<std::pair<QString, db::Value>> line;
        for (const QString& c : financingColumns()) {
            // These two are not columns of the stored table and would not be found in the row;
            // they are worked out below and appended.
            if (c == QLatin1String("kbk") || c == QLatin1String("immat")) {
                continue;
            }
            // The columns that later editions added are empty in older rows.
            const bool number = c == QLatin1String("cena") || c == QLatin1String("kolm") ||
                                c == QLatin1String("i_year") || financingSums().contains(c);
            // A null becomes a value of the column's own sort: a null cena turns into 0 and a null
            // note into an empty text, so the working list holds no nulls from here.
            line.push_back({c, !r[c].isNull() ? r[c] : number ? db::Value(0) : db::Value("")});
        }
        // The full code is composed anew from its stored parts at each load. Only the parts are
        // written back by writeLines, so they are the source and this text is for the working
        // list.
        line.push_back({QStringLiteral("kbk"),
                        contractKbk(r["type_kbk"].text(), r["statadm"].text(), r["razdel"].text(),
                                    r["cstat"].text(), r["vrash"].text(), r["stat"].text(),
                                    r["kbk_ist"].text(), session_.pub.m_size_cstat)});
        const QString code = r["kod_okp"].text().trimmed();
        // The name is looked up only for a line that has a code; a code the book does not know
        // gives an empty name and the line is kept.
        line.push_back({QStringLiteral("immat"),
                        code.isEmpty() ? QString() : okp.nameOf(code).value_or(QString())});
        cena_->insert(line);
    }
}

// One loader for both lists: the group decides which directory is asked for unit and name,
// materspr for goods and the rows of table_spr_uslugi with gr '00' for services. Both queries
// return the same column names, so the copying below need not know which one ran. If a code occurs
// twice in the directory, the row with the lowest c_tab is taken, which keeps a line from being
// doubled as a join would.
void form_dogovor_edit::loadGoods(WorkingLines& lines, const QString& gr) {
    lines.create();
    // The unit and name are the directory's at this moment; a line whose item or service has
    // left the directory shows neither.
    const QString sql =
        gr == kLineGroupGoods
            ? QStringLiteral(
                  "SELECT m.c_tab, m.kod, m.kolm, m.summ, "
                  "coalesce((SELECT s.edizm FROM materspr s WHERE s.kod = m.kod "
                  "ORDER BY s.c_tab LIMIT 1), '') AS edizm, "
                  "coalesce((SELECT s.immat FROM materspr s WHERE s.kod = m.kod "
                  "ORDER BY s.c_tab LIMIT 1), '') AS im "
                  "FROM table_dogovors_mat m WHERE m.c_dogovor = ? AND rtrim(m.gr) = ? "
                  "ORDER BY m.kod, m.c_tab")
            : QStringLiteral(
                  "SELECT m.c_tab, m.kod, m.kolm, m.summ, "
                  "coalesce((SELECT s.edizm FROM table_spr_uslugi s WHERE rtrim(s.gr) = '00' "
                  "AND s.kod = m.kod ORDER BY s.c_tab LIMIT 1), '') AS edizm, "
                  "coalesce((SELECT s.im FROM table_spr_uslugi s WHERE rtrim(s.gr) = '00' "
                  "AND s.kod = m.kod ORDER BY s.c_tab LIMIT 1), '') AS im "
                  "FROM table_dogovors_mat m WHERE m.c_dogovor = ? AND rtrim(m.gr) = ? "
                  "ORDER BY m.kod, m.c_tab");
    auto rows = session_.database().query(sql, {save_id, gr});
    if (!rows) {
        return;
    }
    for (const auto& r : *rows) {
        std::vector<std::pair<QString, db::Value>> line;
        for (const QString& c : goodsColumns()) {
            line.push_back({c, r[c]});
        }
        lines.insert(line);
    }
}

void form_dogovor_edit::load_table_mat2() {
    mat2_ = std::make_unique<WorkingLines>(session_.database(), cNameCursorMat2,
                                           WorkingLines::Kind::Goods);
    loadGoods(*mat2_, kLineGroupGoods);
}

void form_dogovor_edit::load_table_usl2() {
    usl2_ = std::make_unique<WorkingLines>(session_.database(), cNameCursorUsl2,
                                           WorkingLines::Kind::Goods);
    loadGoods(*usl2_, kLineGroupServices);
}

// Composes the name from kind, date and number: kind " Договор" and number "15 " give "Договор от
// ", the date, then " № 15". It overwrites whatever name was there, including one typed by hand,
// and cuts the result to 254 characters.
void form_dogovor_edit::create_nameob() {
    ob_name = (kindText(ob_vid).trimmed() + QStringLiteral(" от ") +
               shell::cls_Date::DateToStr(ob_date) + QStringLiteral(" № ") + ob_num.trimmed())
                  .left(254);
}

// A state contract cannot rest on an executive document, so choosing that kind clears the mark;
// executiveDocument disables the box for the same kind. Choosing another kind leaves the mark as
// it was.
void form_dogovor_edit::chooseKind(int position) {
    ob_vid = position;
    create_nameob();
    if (ob_vid == kStateContract) {
        setIspolDoc(false);
    }
}

void form_dogovor_edit::numberConfirmed() {
    create_nameob();
}

void form_dogovor_edit::dateConfirmed() {
    create_nameob();
}

// Takes the code as typed, looking it up within the current organisation and counterpartyKind.
// Name and requisites are cleared first, so an empty or unknown code leaves nothing of the
// previous counterparty, while the code itself stays as entered.
void form_dogovor_edit::setCounterparty(const QString& code) {
    counterpartyCode = code.trimmed();
    counterpartyName.clear();
    c_brek = 0;
    if (counterpartyCode.isEmpty()) {
        return;
    }
    auto rows = session_.database().query(
        u"SELECT a.im, a.c_brek FROM analb a JOIN spanalb s ON s.c_tab = a.c_an "
        u"WHERE s.c_org = ? AND rtrim(s.kod) = ? AND rtrim(a.kodan) = ? ORDER BY a.c_tab LIMIT 1",
        {session_.pub.m_kodorg, counterpartyKind.trimmed(), counterpartyCode});
    if (rows && !rows->empty()) {
        counterpartyName = (*rows)[0][0].text().trimmed();
        // A negative key is turned into 0, the value that also stands for no linked requisites.
        c_brek = std::max<std::int64_t>(0, (*rows)[0][1].integer());
    }
}

// Finds the key to store by the same conditions and the same order as setCounterparty, so with
// duplicate codes both settle on the record with the lowest c_tab. The answer 0 means no such
// counterparty, and save refuses on it.
std::int64_t form_dogovor_edit::counterpartyKey() {
    if (counterpartyCode.trimmed().isEmpty() || counterpartyKind.trimmed().isEmpty()) {
        return 0;
    }
    auto key = session_.database().scalar(
        u"SELECT a.c_tab FROM analb a JOIN spanalb s ON s.c_tab = a.c_an "
        u"WHERE s.c_org = ? AND rtrim(s.kod) = ? AND rtrim(a.kodan) = ? ORDER BY a.c_tab LIMIT 1",
        {session_.pub.m_kodorg, counterpartyKind.trimmed(), counterpartyCode.trimmed()});
    return key ? key->integer() : 0;
}

// Works out the state of the controls from ob_vid and ispoldoc each time and stores nothing, so it
// has to be asked again after either of them changes. The register part and the notice exclude
// each other: one is on exactly when the other is off.
form_dogovor_edit::ExecutiveDocument form_dogovor_edit::executiveDocument() const {
    ExecutiveDocument e;
    e.boxEnabled = ob_vid != kStateContract;
    e.registerEnabled = !ispoldoc;
    e.noticeShown = ispoldoc;
    if (ispoldoc) {
        e.basisCaption1 = QStringLiteral("Наименование судебного органа,");
        e.basisCaption2 = QStringLiteral("выдавшего исполнительный документ:");
        e.numberCaption = QStringLiteral("№ уведомления:");
    } else {
        e.basisCaption1 = QStringLiteral("Вид (наименование) документа, подтверждающего");
        e.basisCaption2 = QStringLiteral("основание заключения контракта:");
        e.numberCaption = QStringLiteral("№:");
    }
    return e;
}

void form_dogovor_edit::setIspolDoc(bool set) {
    ispoldoc = set;
}

// Key 0 tells the line editor to add a line; editLine passes the key of an existing one. Without
// an editor the answer is the same as for no line.
std::optional<std::int64_t> form_dogovor_edit::newLine(const LineEditor& edit) {
    return edit ? edit(0) : std::nullopt;
}

std::optional<std::int64_t> form_dogovor_edit::editLine(std::optional<std::int64_t> current,
                                                        const LineEditor& edit) {
    if (!current) {
        session_.ui().messageBox(QStringLiteral("Выберите запись для редактировния."),
                                 ui::kOk | ui::kIconInformation, kInformation);
        return std::nullopt;
    }
    return edit ? edit(*current) : std::nullopt;
}

bool form_dogovor_edit::deleteLine(WorkingLines& lines, std::optional<std::int64_t> current) {
    if (!current) {
        session_.ui().messageBox(QStringLiteral("Выберите запись для удаления."),
                                 ui::kOk | ui::kIconInformation, kInformation);
        return false;
    }
    // The second button is the default, so pressing Enter at once does not delete. Any answer but
    // Yes keeps the line. The removal touches the working list only; the stored line goes when the
    // contract is saved.
    if (session_.ui().messageBox(QStringLiteral("Удалить параметр  ???"),
                                 ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                                 QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    return lines.remove(*current);
}

// Looks for the obligation number among the organisation's other contracts. Leaving out save_id
// lets a stored contract keep its own number; for a new one save_id is 0, so the condition
// excludes no stored contract. Trailing blanks do not make two numbers differ.
bool form_dogovor_edit::obligationTaken() {
    auto v = session_.database().scalar(
        u"SELECT count(*) FROM table_dogovors WHERE c_org = ? AND c_tab <> ? "
        u"AND rtrim(coalesce(sved_bo_num, '')) = rtrim(?)",
        {session_.pub.m_kodorg, save_id, sved_bo_num.trimmed()});
    return v && v->integer() > 0;
}

// Inserts the content of the three working lists under the given key. It deletes nothing itself:
// save has removed the old lines before, and calling it alone would double them. It also relies on
// the caller's transaction, since a failure midway returns false with some lines already inserted.
bool form_dogovor_edit::writeLines(std::int64_t key) {
    db::Database& db = session_.database();
    // Both lists go into one table, and the group paired with each list is what lets loadGoods
    // separate them again.
    for (auto [lines, gr] :
         {std::pair{mat2_.get(), kLineGroupGoods}, std::pair{usl2_.get(), kLineGroupServices}}) {
        auto rows = lines->rows({"kod", "edizm", "kolm", "summ"});
        if (!rows) {
            return false;
        }
        for (const auto& r : *rows) {
            if (!db.insert(u"table_dogovors_mat", {{"c_dogovor", key},
                                                   {"gr", gr},
                                                   {"kod", r[0].text().trimmed()},
                                                   {"edizm", r[1].text().trimmed()},
                                                   {"kolm", r[2].quantity()},
                                                   {"summ", r[3].money()}})) {
                return false;
            }
        }
    }
    // Names the columns both to read from the working list and to write to the table. The values
    // come back in this order, which is why stored[i] and r[i] belong together below. The composed
    // kbk and immat are left out because load_table_cena makes them anew.
    QStringList stored = {"vidb",      "statadm", "stat", "razdel",   "cstat",
                          "vrash",     "i_year",  "cena", "type_kbk", "kbk_ist",
                          "add_klass", "note",    "kolm", "edizm",    "kod_okp"};
    stored << financingSums();
    auto rows = cena_->rows(stored);
    if (!rows) {
        return false;
    }
    for (const auto& r : *rows) {
        std::vector<std::pair<QString, db::Value>> line = {{"c_dogovor", key}};
        for (int i = 0; i < stored.size(); ++i) {
            line.push_back({stored[i], r[i]});
        }
        if (!db.insert(u"table_dogovors_cena", line)) {
            return false;
        }
    }
    return true;
}

// Checks first, then writes everything in one transaction. On a refused field, focus tells the
// caller which control to return to; on other failures it stays None. Until the commit succeeds
// save_id is untouched, so a failed new contract is inserted again at the next attempt, not
// updated.
bool form_dogovor_edit::save() {
    focus = Focus::None;
    if (!session_.oadm.CheckOrganisationChosen()) {
        return false;
    }
    db::Database& db = session_.database();
    ui::Ui& ui = session_.ui();
    const std::int64_t counterparty = counterpartyKey();
    if (counterparty == 0) {
        ui.messageBox(QStringLiteral("Нужно обязательно выбрать Контрагента !\nесли Контрагент "
                                     "еще не известен - заведите \"Пустого\" Контрагента."),
                      ui::kOk | ui::kIconInformation, kInformation);
        focus = Focus::Counterparty;
        return false;
    }
    // Shared by the check before the transaction and the one inside it, so both give the same
    // message and focus. It returns false so that the callers can return its result directly.
    const auto obligationRefused = [&] {
        ui.messageBox(QStringLiteral("Номер Бюджетного Обязательства \"") + sved_bo_num.trimmed() +
                          QStringLiteral("\" уже зарегистрирован !\nВведите другой номер."),
                      ui::kOk | ui::kIconInformation, kInformation);
        focus = Focus::ObligationNumber;
        return false;
    };
    // This early check spares the user the write when the number is visibly taken; it cannot
    // replace the second check under the transaction.
    if (sved_bo_flag && obligationTaken()) {
        return obligationRefused();
    }
    // Two boxes take more than their fields hold: what does not fit is refused, not cut.
    if (dolruk.trimmed().size() > kManagerPostHeld) {
        ui.messageBox(QStringLiteral("Должность длиннее %1 символов: договор её не вместит.")
                          .arg(kManagerPostHeld),
                      ui::kOk | ui::kIconInformation, kInformation);
        focus = Focus::ManagerPost;
        return false;
    }
    if (numr_br.trimmed().size() > kBreakNumberHeld) {
        ui.messageBox(QStringLiteral("Номер реестровой записи прекращения длиннее %1 символов: "
                                     "договор его не вместит.")
                          .arg(kBreakNumberHeld),
                      ui::kOk | ui::kIconInformation, kInformation);
        focus = Focus::BreakNumber;
        return false;
    }
    // The same column list serves the insert and the update. The organisation is not in it: it is
    // added for a new contract only, so saving an existing one never moves it to another
    // organisation.
    const std::vector<std::pair<QString, db::Value>> header = {
        {"c_analb", counterparty},
        {"c_brek", c_brek},
        {"ob_vid", ob_vid},
        {"ob_date", dateValue(ob_date)},
        {"ob_num", ob_num.trimmed()},
        {"ob_sum", ob_sum},
        {"ob_soder", ob_soder.trimmed()},
        {"ob_naznplat", ob_naznplat.trimmed()},
        {"ob_c_naprd", ob_c_naprd},
        {"ob_date_begin", dateValue(ob_date_begin)},
        {"ob_date_end", dateValue(ob_date_end)},
        {"ob_regnum", ob_regnum.trimmed()},
        {"ob_c_gr", ob_c_gr},
        {"ob_name", ob_name.trimmed()},
        {"komment", komment.trimmed()},
        {"ob_avans", ob_avans},
        {"sved_bo_flag", sved_bo_flag},
        {"sved_bo_num", sved_bo_num.trimmed()},
        {"sved_bo_date", dateValue(sved_bo_date)},
        {"id_oper_bo", id_oper_bo},
    };
    // The contract with all its rows, or nothing of it: a failure part way leaves the
    // contract as it was.
    if (beforeWrite) {
        beforeWrite();
    }
    // Cleared right before the writing, because the flag is asked before the commit and an error
    // from earlier work would otherwise refuse this save.
    session_.oerror.ClearFlag();
    db::Transaction tx(db);
    bool ok = tx.isActive();
    // Another workstation may have saved the number since it was looked at; under the
    // transaction's lock none can until this save ends. Told with the database free.
    if (ok && sved_bo_flag && obligationTaken()) {
        tx.rollback();
        return obligationRefused();
    }
    std::int64_t key = save_id;
    if (ok && save_id == 0) {
        auto row = header;
        row.insert(row.begin(), {QStringLiteral("c_org"), session_.pub.m_kodorg});
        ok = db.insert(u"table_dogovors", row);
        // The new key has to be taken before the next insert, because the rows of the dependent
        // tables would change what the last inserted key is.
        key = ok ? db.lastInsertId() : 0;
    } else if (ok) {
        // Saved there since: its rows would be written over. A contract deleted there is told
        // below, when its update reaches no row.
        if (read_.since() == shell::RecordStamp::Since::Changed) {
            tx.rollback();
            shell::RecordStamp::refuse(ui, shell::RecordStamp::Since::Changed);
            return false;
        }
        ok = db.update(u"table_dogovors", header, u"c_tab = ?", {save_id});
        // Deleted on another workstation while it was open: its lines would belong to no
        // contract.
        if (ok && db.changes() == 0) {
            tx.rollback();
            ui.messageBox(QStringLiteral("Договор не найден: он удален на другом рабочем месте."),
                          ui::kOk | ui::kIconExclamation, kInformation);
            return false;
        }
        // The dependent rows are replaced, not compared: all old ones are deleted and the current
        // ones inserted below. Lines therefore do not keep their c_tab over a save. The first
        // failed delete stops the others through the ok condition.
        for (const char* t : {"table_dogovors_cena", "table_dogovors_mat", "table_dogovors_dop"}) {
            ok = ok && db.exec(QStringLiteral("DELETE FROM %1 WHERE c_dogovor = ?")
                                   .arg(QString::fromLatin1(t)),
                               {save_id});
        }
    }
    // From here a new and an existing contract take the same path, since neither has dependent
    // rows at this point and key holds the right contract in both cases.
    ok = ok && db.insert(u"table_dogovors_dop", {{"c_dogovor", key},
                                                 {"c_our_org", c_our_org},
                                                 {"c_tipsved", c_tipsved},
                                                 {"nameruk", nameruk.trimmed()},
                                                 {"c_istfin", c_istfin},
                                                 {"c_naimb", c_naimb},
                                                 {"c_vidvneb", c_vidvneb},
                                                 {"c_sposrazm", c_sposrazm},
                                                 {"c_tipizm", c_tipizm},
                                                 {"date_auk", dateValue(date_auk)},
                                                 {"docosnk", docosnk.trimmed()},
                                                 {"numtorg", numtorg.trimmed()},
                                                 {"numreestr", numreestr.trimmed()},
                                                 {"dolruk", dolruk.trimmed()},
                                                 {"docosnnum", docosnnum.trimmed()},
                                                 {"docosndate", dateValue(docosndate)},
                                                 {"ispoldoc", ispoldoc},
                                                 {"numr_br", numr_br.trimmed()},
                                                 {"date_br", dateValue(date_br)},
                                                 {"sum_br", sum_br},
                                                 {"osn_br", osn_br.trimmed()},
                                                 {"fl_smp", fl_smp},
                                                 {"c_vidreestr", c_vidreestr}});
    ok = ok && writeLines(key);
    // The commit is the last operand, so it is tried only when each write succeeded and the error
    // flag stayed clear.
    ok = ok && !session_.oerror.GetFlag() && tx.commit();
    // The rollback comes before the message, so the database is not held locked while the user
    // reads it.
    if (!ok) {
        tx.rollback();
        ui.messageBox(QStringLiteral("Запись не произведена, повторите попытку еще раз."),
                      ui::kOk | ui::kIconInformation, kInformation);
        return false;
    }
    // From now on the contract counts as stored, and a second save of a new one updates it instead
    // of inserting a duplicate.
    save_id = key;
    m_return_value = key;
    // The stamp is renewed because this save changed the rows itself; with the old stamp the next
    // save would take its own changes for those of another workstation.
    read_ = contractStamp(db, key);
    return true;
}

}  // namespace vorn::treasury
