/*
 * Keeps the working state of one cash request for the window that edits it: the header, the total
 * and VAT, the composed payment purpose, the basis documents and the chosen template. Opening a
 * document either loads its stored request or starts a new one, after which the lines are rebuilt
 * from the document's operations and the totals and purpose are worked out from them. The grid
 * panels get callbacks that read this state through the object, so a change in a grid comes back
 * as a refresh of the totals or of the basis. Saving writes the header as one row and then brings
 * a template up to date. The options are read on opening and written back once on closing.
 */
#include "treasury/requests/form_print_24_zr.h"

#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "shell/services/xvalue.h"
#include "treasury/records/day_offsets.h"
#include "treasury/records/stored_row.h"
#include "treasury/requests/request_vat.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/m_grid_panel.h"
#include "ui/panels/panel_windows.h"

namespace vorn::treasury {

namespace {

const QString kTable = QStringLiteral("ZR_Docum");
// The display form of a budget code in the lines' query; the width of a target article is
// the working year's at the moment the query runs.
const QString kViewFunction = QStringLiteral("zr_viewkbk");

// The text form of a switch in the options and in FL_Upd_NDS. Readers here compare with "T"
// exactly, so a lower-case or differently spelled value would read as off.
QString flag(bool on) {
    return on ? QStringLiteral("T") : QStringLiteral("F");
}

// An invalid date is written as empty text, so a date the user left blank can go through the same
// list of values as a filled one.
db::Value dateValue(const QDate& d) {
    return d.isValid() ? db::Value(d) : db::Value(QString());
}

// The number texts of the purpose need no window.
class NoPanelWindows : public panels::PanelWindows {
public:
    std::unique_ptr<panels::ProgressWindow> openProgress(const shell::XValue&, const shell::XValue&,
                                                         const shell::XValue&) override {
        return nullptr;
    }
    int chooseFromList(const panels::ListArray&, const shell::XValue&, const shell::XValue&,
                       const shell::XValue&) override {
        return -1;
    }
};

// One stateless object serves every form. Being a function-local static it is made on first use
// and lives to the end of the program, so the reference handed over in the constructor outlasts
// each form.
NoPanelWindows& noWindows() {
    static NoPanelWindows none;
    return none;
}

}  // namespace

// Cuts or pads the code to 20 characters and sets it in groups of 3, 1, 2, 5, 2, 4 and 3, so
// 18210102010011000110 is shown as "182 1 01 02010 01 1000 110". An empty code becomes 26 spaces,
// 20 of padding and 6 separators, so a shown code must pass through kdohStored before it is tested
// for emptiness or written.
QString form_print_24_zr::kdohShown(const QString& stored) {
    const QString s = stored.left(20).leftJustified(20, QLatin1Char(' '));
    return QStringList{s.mid(0, 3),  s.mid(3, 1),  s.mid(4, 2), s.mid(6, 5),
                       s.mid(11, 2), s.mid(13, 4), s.mid(17, 3)}
        .join(QLatin1Char(' '));
}

controls::CodeBook form_print_24_zr::kdohBook(db::Database& db, bool allRows) {
    controls::CodeBook b;
    b.save_table = QStringLiteral("tsp2n");
    b.save_field1 = QStringLiteral("razdel");
    b.save_field2 = QStringLiteral("im");
    b.save_caption = QStringLiteral(" Выберите код.; Выбор: ПрКнМыш, Enter");
    b.save_nomodify = true;
    b.save_year = true;
    // The column is looked up first because a condition naming a column the table lacks would fail
    // the whole query. Without the column, or when all rows are asked for, the book opens
    // unfiltered.
    if (!allRows &&
        db.columnsOf(b.save_table).contains(QStringLiteral("fl_user"), Qt::CaseInsensitive)) {
        b.save_where = {QStringLiteral("fl_user <> 0"), {}};
    }
    return b;
}

// Undoes kdohShown by removing the spaces, both the separators and the padding: the 26 spaces of
// an empty code turn back into an empty string.
QString form_print_24_zr::kdohStored(const QString& shown) {
    QString s = shown;
    s.remove(QLatin1Char(' '));
    return s;
}

form_print_24_zr::form_print_24_zr(shell::Session& session)
    : session_(session),
      numbers_(std::make_unique<panels::ad_main_functions>(session.database(), session.pub,
                                                           noWindows())) {
    // The function reads the session's own requisites service, which lives as long as the
    // database: registered once, it serves every later opening.
    if (session_.database().hasFunction(kViewFunction)) {
        // A second form on the same database finds the function in place and leaves it, so the
        // queries of both use the one registration.
        return;
    }
    shell::OrgRequisites& org = session_.oorg;
    // The lambda holds a reference to the session's requisites and not to this form, so it goes on
    // working after the form is gone. The queries that show the lines and find the first code
    // depend on it.
    session_.database().registerFunction(kViewFunction, 3, false, [&org](const db::Args& a) {
        return db::Value(org.ViewKBK(a[0].text(), a[1].text(), a[2].text().trimmed()));
    });
}

// Destroy has its own guard, so an owner may call it earlier and the options are still stored
// once. The session must outlive the form, since the options are written through it.
form_print_24_zr::~form_print_24_zr() {
    Destroy();
}

// Reads the options that Destroy later writes back under the same keys. It also sets two switches
// in the header, so it has to run after the header is reset and before a stored request is loaded
// over it.
void form_print_24_zr::readOptions() {
    shell::cls_Org& oorg = session_.oorg;
    PurposeSettings& p = purposeSettings;
    const auto read = [&oorg](const char* key, const QString& byDefault) {
        return oorg.GetParamAdmins(QString::fromLatin1(key), byDefault, 0).trimmed();
    };
    p.AP_KBK_Templates = read("AP_KBK_Templates", PurposeSettings::kCodeTemplate);
    p.AP_Mask_10 = PurposeSettings::openingMask10(read("AP_Mask_10", PurposeSettings::kMask10),
                                                  session_.pub.m_year);
    p.AP_Mask_20 = read("AP_Mask_20", PurposeSettings::kMask20);
    p.AP_Mask_30 = read("AP_Mask_30", PurposeSettings::kMask30);
    p.m_NDS_Templates = read("m_NDS_Templates", PurposeSettings::kVatTemplate);
    p.m_NDS_Not_Templates = read("m_NDS_Not_Templates", PurposeSettings::kNoVatTemplate);
    // Until its own key is stored it follows the header's automatic VAT.
    p.m_NDS_Enable = read("m_NDS_Enable", read("m_Upd_NDS", QStringLiteral("T"))) == u"T";
    printOptions = RequestPrintOptions::load(oorg);
    header.m_Upd_NDS =
        oorg.GetParamAdmins(QStringLiteral("m_Upd_NDS"), QStringLiteral("T"), 0).trimmed() == u"T";
    header.ZR_Purpose_KBK =
        oorg.GetParamAdmins(QStringLiteral("ZR_Purpose_KBK"), QStringLiteral("T"), 0).trimmed() ==
        u"T";
}

// The order of the steps matters. The state of an earlier opening is cleared, the options fill the
// header, and a stored document then replaces the passed number, date and account with its own.
// With tmpMode the caller's values stand, because the document row is not read. The lines are
// rebuilt before the totals are summed from them.
void form_print_24_zr::Init(std::int64_t documentKey, bool tmpMode, const QString& number,
                            const QDate& date, const QString& account) {
    db::Database& db = session_.database();
    m_lModeTmp_ = tmpMode;
    m_cNom_ZR_ = number;
    m_dDate_ZR_ = date;
    m_cLS_UBP_PAY_ = account.trimmed();
    m_c_dogovor_ = 0;
    m_numreestr.clear();
    _ID_Template = 0;
    m_KBK.clear();
    m_NDS.clear();
    // A fresh header drops what the previous request left. It must come before readOptions, which
    // puts the two switches into it.
    header = CashRequestHeader{};
    header.DATE_ISP = session_.odate.GetDate();
    readOptions();
    if (!tmpMode) {
        const auto doc =
            db.query(u"SELECT numdok, datdok, rsch, c_dogovor FROM documents WHERE counter = ?",
                     {documentKey});
        if (doc && !doc->empty()) {
            const auto d = (*doc)[0];
            m_cNom_ZR_ = d["numdok"].text();
            m_dDate_ZR_ = d["datdok"].date();
            m_cLS_UBP_PAY_ = d["rsch"].text().trimmed();
            m_c_dogovor_ = d["c_dogovor"].integer();
        }
    }
    // Set before the request is looked up and before the template picker runs: the search for the
    // first line's code takes the document from here.
    m_n_id_docum_ = documentKey;
    G_Return_ = -1;
    // 0 and -1 are no document's own key: every workstation's abandoned requests could carry
    // them, so such a request is always new. A document never written is asked for by its
    // unsaved key, which no other workstation or run has.
    std::optional<db::Rows> found;
    if (documentKey > 0 || documentKey < -1) {
        found = db.query(QStringLiteral("SELECT * FROM ZR_Docum WHERE ID_Docum = ? ORDER BY ID"),
                         {documentKey});
    }
    if (found && !found->empty()) {
        // Only a document with a positive key is cleared of surplus requests. The query is ordered
        // by ID, so the request with the lowest ID is the one that stays.
        if (documentKey > 0 && found->size() > 1) {
            // One request per document: the later ones go with their basis documents.
            db::Transaction t(db);
            bool ok = t.isActive();
            // Starts at 1 to spare the row that is loaded below. The first failed statement ends
            // the loop with ok false, and the commit is then skipped.
            for (std::size_t i = 1; ok && i < found->size(); ++i) {
                const db::Value id = (*found)[i]["ID"];
                ok = db.exec(u"DELETE FROM ZR_DocumTableDokumOsn WHERE ID_ZR_Docum = ?", {id}) &&
                     db.exec(u"DELETE FROM ZR_Docum WHERE ID = ?", {id});
            }
            if (ok) {
                t.commit();
            }
        }
        m_n_ID_ = (*found)[0]["ID"].integer();
        // The stamp stands for the row as this window knows it. cmdSave hands it to the update,
        // and basisRefresh asks it whether the row has changed since.
        read_ = shell::RecordStamp::row(db, kTable, u"ID", m_n_ID_);
        load((*found)[0]);
        offersTemplates_ = false;
    } else {
        // -1 marks a request that has no row yet. The rest of the class tests for a key above
        // zero, so cmdSave takes the insert path and the basis list stays empty.
        m_n_ID_ = -1;
        read_ = {};
        _ID_Template = 0;
        // The contract is read before a template is offered. A template that is then applied
        // replaces NOM_BO with its own value, while the register number and kind, which templates
        // do not carry, stay as the contract gave them.
        takeContract();
        offersTemplates_ = true;
        m_Templates(openingPicker);
    }
    const bool edited =
        session_.oorg.GetParamAdmins(QStringLiteral("Fl_KBK_Edit"), QStringLiteral("F"), 0)
            .trimmed() == u"T";
    // A stored document of the closed period keeps its operations' links and its lines as
    // they are: the request shows and prints what they hold.
    postingsClosed_ = false;
    // The closing day itself belongs to the closed period: with 31 March stored, a document of 31
    // March is closed and one of 1 April is open. If either date is invalid the document counts as
    // open.
    if (!tmpMode && documentKey > 0) {
        const QDate closed = session_.oadm.StoredClosedPeriodDate();
        postingsClosed_ = closed.isValid() && m_dDate_ZR_.isValid() && m_dDate_ZR_ <= closed;
    }
    // A new request has its lines built in any case. A stored one is rebuilt unless Fl_KBK_Edit is
    // "T", which keeps codes edited by hand from being overwritten on opening. A closed document
    // is left alone in both cases.
    if ((m_n_ID_ <= 0 || !edited) && !postingsClosed_) {
        rebuildLines();
    }
    refreshTotals();
    basisRefresh();
}

void form_print_24_zr::rebuildLines() {
    // The lines of a request are rebuilt together or not at all.
    db::Transaction t(session_.database());
    if (!t.isActive()) {
        return;
    }
    // A statement that failed has been reported and leaves the lines as they were.
    if (session_.oorg.ZR_Docum_Update_Table(m_n_ID_, m_n_id_docum_, m_lModeTmp_, header.Vne_bud)) {
        t.commit();
    }
}

// Fills a new request from the document's contract. A contract key of 0 means there is none. The
// register fields are not cleared when the contract has no register, as a new header has nothing
// in them to remove.
void form_print_24_zr::takeContract() {
    if (m_c_dogovor_ == 0) {
        return;
    }
    if (auto bo = session_.database().scalar(
            u"SELECT sved_bo_num FROM table_dogovors WHERE c_tab = ?", {m_c_dogovor_})) {
        header.NOM_BO = bo->text().trimmed();
    }
    takeRegister(m_c_dogovor_, false);
}

// Takes the contract's first register row by rowid. The left join keeps a row whose register kind
// is not in the reference table, so the number is still found. With clearWithout set, an empty or
// failed query blanks both fields, so that the register of a previously chosen contract does not
// remain beside the new one.
void form_print_24_zr::takeRegister(std::int64_t contract, bool clearWithout) {
    const auto dop = session_.database().query(
        u"SELECT d.numreestr, e.kod FROM table_dogovors_dop d LEFT JOIN table_enumerate e ON "
        u"e.c_tab = d.c_vidreestr WHERE d.c_dogovor = ? ORDER BY d.rowid LIMIT 1",
        {contract});
    if (dop && !dop->empty()) {
        header.NOM_REESTR = (*dop)[0]["numreestr"].text().trimmed();
        header.VID_REESTR = (*dop)[0]["kod"].text().trimmed();
    } else if (clearWithout) {
        header.NOM_REESTR.clear();
        header.VID_REESTR.clear();
    }
}

// The register is read before the purpose is touched, because the purpose takes its number from
// header.NOM_REESTR and would otherwise show the previous contract's.
void form_print_24_zr::takeObligation(std::int64_t contract, const QString& shown,
                                      bool registerInPurpose) {
    header.NOM_BO = shown;
    takeRegister(contract, true);
    setRegisterNumberInPurpose(registerInPurpose);
}

// Lays a stored row over a header that already holds the defaults and options. That is why some
// fields are assigned only when the row has something to say: the value already there is the
// fallback.
void form_print_24_zr::load(const db::Row& r) {
    CashRequestHeader& h = header;
    const auto text = [&r](const char* field) { return r[field].text().trimmed(); };
    h.UBP_PAY = r["UBP_PAY"].integer();
    h.ID_RCP = r["ID_RCP"].integer();
    // The lists keep their default entry for an empty code.
    if (!text("VID_PL").isEmpty()) {
        h.VID_PL = text("VID_PL");
    }
    if (!text("KOD_INCOME").isEmpty()) {
        h.KOD_INCOME = text("KOD_INCOME");
    }
    if (!text("KOD_IST_KBK").isEmpty()) {
        h.KOD_IST_KBK = text("KOD_IST_KBK");
    }
    h.VID_OSN = text("VID_OSN");
    h.NOM_OSN = text("NOM_OSN");
    h.DATE_OSN = r["DATE_OSN"].date();
    h.OSN = text("OSN");
    h.OSN_PLAT = text("OSN_PLAT");
    const int mode = int(r["Mode_Doc"].integer());
    // The mode has two values. A 0 from an empty column, or any other number, is read as 1.
    h.Mode_Doc = mode == 1 || mode == 2 ? mode : 1;
    h.PAYSTATUS = text("PAYSTATUS");
    h.OSN_PL = text("OSN_PL");
    h.TYPE_PL = text("TYPE_PL");
    h.KDOH = kdohShown(r["KDOH"].text());
    h.OKATO = text("OKATO");
    h.NAL_PER = text("NAL_PER");
    h.NOM_DOK = text("NOM_DOK");
    h.DATE_DOK = text("DATE_DOK");
    // PURPOSE_2 is the text the user typed and PURPOSE the whole text composed around it. Both are
    // kept so that the added parts can be worked out again without being taken for the user's
    // words.
    m_purpose = text("PURPOSE_2");
    h.m_PURPOSE = text("PURPOSE");
    // Whether parts were added is inferred from the texts and replaces the option read earlier. An
    // own text "Оплата услуг" stored with a code in front of it differs from the composed one and
    // gives true; two equal texts give false.
    h.ZR_Purpose_KBK = h.m_PURPOSE != m_purpose;
    h.TYPE_AP = text("TYPE_AP") == u"1";
    h.TYPE = text("TYPE") == u"2";
    h.Stavka_NDS = r["Stavka_NDS"].money();
    // Anything other than "T" or "F", such as an empty column, leaves the switch as the option set
    // it.
    const QString upd = text("FL_Upd_NDS");
    if (upd == u"T") {
        h.m_Upd_NDS = true;
    } else if (upd == u"F") {
        h.m_Upd_NDS = false;
    }
    const Money vat = r["Sum_NDS"].money();
    // cmdSave writes a zero sum while VAT is automatic, so a stored sum other than zero was
    // entered by hand. It turns automatic VAT off even if the flag says "T"; otherwise the next
    // refreshTotals would replace the sum.
    if (!vat.isZero()) {
        h.m_Upd_NDS = false;
        h.SUM_V_NDS = vat;
    }
    h.DATE_ISP = r["DATE_ISP"].date();
    h.NOM_BO = text("NOM_BO");
    h.NOM_REESTR = text("NOM_REESTR");
    h.VID_REESTR = text("VID_REESTR");
    h.ID_DOC = text("ID_DOC");
    h.ORDER_PL = text("ORDER_PL");
    h.Vne_bud = r["Vne_bud"].logical();
    h.DOL_RUK = text("DOL_RUK");
    h.NAME_RUK = text("NAME_RUK");
    h.DOL_BUH = text("DOL_BUH");
    h.NAME_BUH = text("NAME_BUH");
}

// The panel keeps callbacks that hold this form, and the form keeps the panel's address, so
// neither may be used after the other is gone. Destroy drops the address kept here.
void form_print_24_zr::describeLines(panels::GridPanelState& panel, OpenLine openLine) {
    panel_ = &panel;
    panel.m_cTableSelect = [this]() -> panels::BoundSql {
        // The left join keeps operations that have no line yet: their texts come out empty and
        // line_id is -1. ID is the key of the operation and line_id that of the request line, so
        // the two must not be mixed up when a row is opened or deleted. %1 takes the key column
        // and %2 the table.
        const QString lines = QStringLiteral(
            "zr_viewkbk(z.KBK_PAY, z.ADD_Klass_PAY, z.TYPE_KBK_PAY) AS kbk_pay_view, "
            "zr_viewkbk(z.KBK_RCP, z.ADD_Klass_RCP, z.TYPE_KBK_RCP) AS kbk_rcp_view, "
            "o.sumop AS sumop, coalesce(z.PURPOSE_KBK, '') AS purpose_kbk, "
            "coalesce(z.NOTE_KBK, '') AS note_kbk, %1 AS ID, coalesce(z.ID, -1) AS line_id, "
            "coalesce(z.KBK_PAY, '') AS kbk_pay, coalesce(z.ADD_Klass_PAY, '') AS add_klass_pay, "
            "coalesce(z.TYPE_KBK_PAY, '') AS type_kbk_pay FROM %2 o LEFT JOIN ZR_DocumTable z "
            "ON z.ID = o.ID_ZR_Doc AND o.ID_ZR_Doc > 0 ");
        if (m_lModeTmp_) {
            // tmpEdit is read without a document filter, unlike operab below: all its rows belong
            // to the request being edited.
            return {lines.arg(QStringLiteral("o.tmpEdit_id"), QStringLiteral("tmpEdit")) +
                        QStringLiteral("ORDER BY o.tmpEdit_id"),
                    {}};
        }
        return {lines.arg(QStringLiteral("o.id"), QStringLiteral("operab")) +
                    QStringLiteral("WHERE o.counter = ? ORDER BY o.id"),
                {m_n_id_docum_}};
    };
    // The five captions stand for the first five columns of the select, in that order. The columns
    // after them carry no caption and are read by name, so a new visible column has to go in
    // before ID and raise the count below.
    panel.m_cColumnName = QStringLiteral(
        "Код по БК плательщика,Код по БК получателя,Сумма,Назначение платежа,Примечание");
    panel.m_iTableCount = 5;
    panel.m_cNameCursor = QStringLiteral("zr_lines");
    // No value comes back when the line may not be opened at all: no window to open it, no current
    // row, or a closed document. -1 comes back when the window was opened but returned no positive
    // key.
    panel.m_cTableEdit = [this, openLine](const panels::PanelRow& row, bool) -> std::optional<int> {
        if (!openLine || !row.isValid() || !linesMayChange()) {
            return std::nullopt;
        }
        const auto back = openLine(row.key(), row[QStringLiteral("line_id")].integer(), m_lModeTmp_,
                                   header.m_PURPOSE);
        return back && *back > 0 ? std::optional<int>(int(*back)) : std::optional<int>(-1);
    };
    // Deletes the request line and not the operation, hence line_id and not the row's own key.
    panel.m_cTableDelet = [](const panels::PanelRow& row) {
        return panels::PanelDelete::from(
            QStringLiteral("ZR_DocumTable"),
            {QStringLiteral("ID = ?"), {row[QStringLiteral("line_id")].integer()}});
    };
    panel.m_cTableDeletIF = [](const panels::PanelRow&) {
        return panels::DeletePermission::always();
    };
    // The panel's print button is used here to rebuild the lines. It goes through updateLines and
    // so keeps to the closed period like the other changes.
    panel.m_buton_print = [this]() {
        updateLines();
        return true;
    };
    panel.afterUpdate = [this]() { refreshTotals(); };
}

// For an open document the answer is yes without a question. Only for a closed one is the period
// check called, and its answer decides.
bool form_print_24_zr::linesMayChange() {
    return !postingsClosed_ || session_.oadm.CheckDateClosePeriod(m_n_id_docum_);
}

// After a rebuild the panel's reload calls refreshTotals through afterUpdate. Calling it here as
// well would do the same work twice, so it is called directly only when there is no panel.
void form_print_24_zr::updateLines() {
    if (!linesMayChange()) {
        return;
    }
    rebuildLines();
    if (panel_) {
        panel_->m_updategrid();  // the totals follow the rebuild
    } else {
        refreshTotals();
    }
}

// The switch is set first because the rebuild passes it on from the header. If the lines may not
// change, the header still takes the new value and the lines stay.
void form_print_24_zr::setVneBud(bool on) {
    header.Vne_bud = on;
    updateLines();
}

// Works in a fixed order: the sum, the VAT from the sum, the purpose from both, and last the
// notice to the window, which can then read finished values. Calling it after any change to the
// lines, the rate or the VAT switch is enough to bring everything into step.
void form_print_24_zr::refreshTotals() {
    db::Database& db = session_.database();
    std::optional<db::Value> sum;
    // The inner join leaves out operations without a request line, so the total covers what the
    // request really contains. The condition on the document is added below for operab alone.
    const QString lined = QStringLiteral(
        "SELECT vsum(o.sumop) FROM %1 o JOIN ZR_DocumTable z ON z.ID = o.ID_ZR_Doc "
        "WHERE o.ID_ZR_Doc > 0");
    if (m_lModeTmp_) {
        sum = db.scalar(lined.arg(QStringLiteral("tmpEdit")));
    } else {
        sum = db.scalar(lined.arg(QStringLiteral("operab")) + QStringLiteral(" AND o.counter = ?"),
                        {m_n_id_docum_});
    }
    // A failed query gives a zero total and not the previous one.
    m_SUM_DOC = sum ? sum->money() : Money();
    // A VAT entered by hand is left untouched. In automatic mode a sum or rate for which
    // requestVat has no result gives zero VAT.
    if (header.m_Upd_NDS) {
        header.SUM_V_NDS = requestVat(m_SUM_DOC, header.Stavka_NDS).value_or(Money());
    }
    m_update_purpose();
    if (changed) {
        changed();
    }
}

QString form_print_24_zr::firstPayerCode() const {
    if (!panel_ || panel_->model().rowCount() == 0) {
        return {};
    }
    return panel_->model().value(0, QStringLiteral("kbk_pay_view")).text();
}

// Composes the whole purpose anew from the user's own text, the first line's code, the VAT and the
// register number. The composed text is never an input, so repeated calls do not add the code or
// the VAT twice. When composing fails, the former text and its parts stay and the result is false.
bool form_print_24_zr::m_update_purpose() {
    PurposeInputs in;
    // The first line comes from the rows loaded in the grid. With no panel or an empty one it
    // stays unset, so the purpose is composed without a line.
    if (panel_ && panel_->model().rowCount() > 0) {
        const grids::GridModel& rows = panel_->model();
        in.firstLine = PurposeLine{rows.value(0, QStringLiteral("kbk_pay")).text(),
                                   rows.value(0, QStringLiteral("add_klass_pay")).text(),
                                   rows.value(0, QStringLiteral("type_kbk_pay")).text()};
    }
    in.sum = m_SUM_DOC;
    in.vat = header.SUM_V_NDS;
    in.rate = header.Stavka_NDS;
    in.account = m_cLS_UBP_PAY_;
    in.ZR_Purpose_KBK = header.ZR_Purpose_KBK;
    in.m_Upd_NDS = header.m_Upd_NDS;
    in.m_purpose = m_purpose;
    in.m_numreestr = m_numreestr;
    const auto parts = composePurpose(in, purposeSettings, *numbers_);
    if (!parts) {
        return false;
    }
    m_KBK = parts->m_KBK;
    m_NDS = parts->m_NDS;
    header.m_PURPOSE = parts->purpose;
    return true;
}

// Gives the length the full purpose would have with another own text, using the parts of the last
// composition. Nothing is changed, so it can be asked before a text is accepted.
qsizetype form_print_24_zr::composedLength(const QString& own) const {
    return joinPurpose(m_numreestr, m_KBK, own.trimmed(), m_NDS).size();
}

void form_print_24_zr::setRegisterNumberInPurpose(bool on) {
    const QString number = header.NOM_REESTR.trimmed();
    // The number carries its own separating space: "123" becomes "123 ". Without a number there is
    // no prefix even when it is switched on, so no stray space gets in front of the purpose.
    m_numreestr = on && !number.isEmpty() ? number + QLatin1Char(' ') : QString();
    m_update_purpose();
}

// Returns the key of the stored request, or nothing if it was not written. On failure m_n_ID_
// keeps its value, so a new request stays new and the save can be tried again.
std::optional<std::int64_t> form_print_24_zr::cmdSave(bool noClose) {
    db::Database& db = session_.database();
    const CashRequestHeader& h = header;
    // One list serves both insert and update, and load must read back each form used here: "1" and
    // "2" for the two types, the code without spaces, and Sum_NDS as zero under automatic VAT.
    // With an automatic VAT of 20.00, for example, 0 is stored and the sum is worked out again on
    // opening. Two of the list fields keep just the first character of their entry.
    const std::vector<std::pair<QString, db::Value>> values{
        {QStringLiteral("UBP_PAY"), h.UBP_PAY},
        {QStringLiteral("ID_RCP"), h.ID_RCP},
        {QStringLiteral("VID_PL"), h.VID_PL.left(1)},
        {QStringLiteral("KOD_INCOME"), h.KOD_INCOME.trimmed()},
        {QStringLiteral("KOD_IST_KBK"), h.KOD_IST_KBK.left(1)},
        {QStringLiteral("VID_OSN"), h.VID_OSN},
        {QStringLiteral("NOM_OSN"), h.NOM_OSN},
        {QStringLiteral("DATE_OSN"), dateValue(h.DATE_OSN)},
        {QStringLiteral("OSN"), h.OSN},
        {QStringLiteral("OSN_PLAT"), h.OSN_PLAT},
        {QStringLiteral("Mode_Doc"), h.Mode_Doc},
        {QStringLiteral("PAYSTATUS"), h.PAYSTATUS},
        {QStringLiteral("OSN_PL"), h.OSN_PL},
        {QStringLiteral("TYPE_PL"), h.TYPE_PL},
        {QStringLiteral("KDOH"), kdohStored(h.KDOH)},
        {QStringLiteral("OKATO"), h.OKATO},
        {QStringLiteral("NAL_PER"), h.NAL_PER},
        {QStringLiteral("NOM_DOK"), h.NOM_DOK},
        {QStringLiteral("DATE_DOK"), h.DATE_DOK},
        {QStringLiteral("PURPOSE_2"), m_purpose},
        {QStringLiteral("PURPOSE"), h.m_PURPOSE},
        {QStringLiteral("TYPE_AP"), h.TYPE_AP ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("TYPE"), h.TYPE ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("Stavka_NDS"), h.Stavka_NDS},
        {QStringLiteral("FL_Upd_NDS"), flag(h.m_Upd_NDS)},
        {QStringLiteral("Sum_NDS"), h.m_Upd_NDS ? Money() : h.SUM_V_NDS},
        {QStringLiteral("DATE_ISP"), dateValue(h.DATE_ISP)},
        {QStringLiteral("NOM_BO"), h.NOM_BO},
        {QStringLiteral("NOM_REESTR"), h.NOM_REESTR},
        {QStringLiteral("VID_REESTR"), h.VID_REESTR},
        {QStringLiteral("ID_DOC"), h.ID_DOC},
        {QStringLiteral("ORDER_PL"), h.ORDER_PL},
        {QStringLiteral("Vne_bud"), h.Vne_bud},
        {QStringLiteral("DOL_RUK"), h.DOL_RUK.trimmed()},
        {QStringLiteral("NAME_RUK"), h.NAME_RUK.trimmed()},
        {QStringLiteral("DOL_BUH"), h.DOL_BUH.trimmed()},
        {QStringLiteral("NAME_BUH"), h.NAME_BUH.trimmed()},
        {QStringLiteral("ID_Docum"), m_n_id_docum_},
    };
    if (m_n_ID_ > 0) {
        if (!updateStoredRow(db, session_.ui(), kTable, values, u"ID", m_n_ID_,
                             QStringLiteral("Заявка на кассовый расход не найдена: она удалена "
                                            "на другом рабочем месте."),
                             &read_)) {
            return std::nullopt;
        }
        G_Return_ = m_n_ID_;
    } else {
        // The key read back belongs to this insert only inside one transaction.
        db::Transaction t(db);
        if (!t.isActive()) {
            return std::nullopt;
        }
        // A document not yet written has a key of zero or below, and there is no stored row to
        // look for.
        if (m_n_id_docum_ > 0) {
            // The journal of another workstation may have deleted the document since the
            // window read it: a request written now would belong to no document.
            const std::optional<bool> stored = shell::documentStored(db, m_n_id_docum_);
            // No value means the check itself failed, while false means it ran and found no
            // document. Only the second gets the message about deletion.
            if (!stored) {
                return std::nullopt;
            }
            if (!*stored) {
                // Ended before the message, so that the transaction is not held open while the
                // user reads it.
                t.rollback();
                session_.ui().messageBox(QStringLiteral("Документ удален с другого рабочего "
                                                        "места. Запись не произведена."),
                                         ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
                return std::nullopt;
            }
        }
        if (!db.insert(kTable, values)) {
            return std::nullopt;
        }
        const std::int64_t id = session_.oorg.iGetIdNew(kTable);
        if (id <= 0 || !t.commit()) {
            return std::nullopt;
        }
        // Stamped after the commit, so the next save of this window compares with the row it has
        // just written.
        read_ = shell::RecordStamp::row(db, kTable, u"ID", id);
        G_Return_ = id;
    }
    // From here on the request has a row: a second save in the same window updates it and does not
    // insert another.
    m_n_ID_ = G_Return_;
    // The template is brought up to date after the request is committed, and its result is
    // ignored, so a template that cannot be written does not undo the save.
    if (!noClose) {
        automaticTemplate();
    }
    return G_Return_;
}

namespace {
// Used both by the list and by moveBasis, which must agree on who the neighbour of a row is. ID at
// the end settles ties, so the order is the same on each reading.
const QString kBasisOrder = QStringLiteral("Num_Sort, VID_OSN, NOM_OSN, DATE_OSN, OSN, ID");
}

// Tells whether the basis documents need a list. A single basis lives in the header and two or
// more live in the table, so a lone row is moved into the header and the answer is false. A
// request without a row of its own has no list.
bool form_print_24_zr::basisRefresh() {
    db::Database& db = session_.database();
    basisShown_ = false;
    if (m_n_ID_ <= 0) {
        return false;
    }
    const auto rows = db.query(
        u"SELECT ID, VID_OSN, NOM_OSN, DATE_OSN, OSN FROM ZR_DocumTableDokumOsn WHERE "
        u"ID_ZR_Docum = ?",
        {m_n_ID_});
    if (!rows) {
        return false;
    }
    if (rows->size() == 1) {
        const auto r = (*rows)[0];
        // The row goes and the header takes it together, or neither happens.
        db::Transaction t(db);
        // The header's basis written here is this window's own; a change another workstation
        // made before it stays one for the next save.
        const bool unchanged = t.isActive() && read_.since() == shell::RecordStamp::Since::Same;
        if (!t.isActive() ||
            !db.update(kTable,
                       {{QStringLiteral("VID_OSN"), r["VID_OSN"].text().trimmed()},
                        {QStringLiteral("NOM_OSN"), r["NOM_OSN"].text().trimmed()},
                        {QStringLiteral("DATE_OSN"), dateValue(r["DATE_OSN"].date())},
                        {QStringLiteral("OSN"), r["OSN"].text().trimmed()}},
                       u"ID = ?", {m_n_ID_}) ||
            !db.exec(u"DELETE FROM ZR_DocumTableDokumOsn WHERE ID = ?", {r["ID"]}) || !t.commit()) {
            // Nothing was moved, so the lone row is still in the table and has to be shown there.
            basisShown_ = true;
            return true;
        }
        // The stamp is renewed only if the row was unchanged before this write. Renewing it
        // regardless would hide another workstation's edit from the next save.
        if (unchanged) {
            read_.retake();
        }
        // The header in memory follows after the commit, so it does not show a basis that the
        // database still keeps in the table.
        header.VID_OSN = r["VID_OSN"].text().trimmed();
        header.NOM_OSN = r["NOM_OSN"].text().trimmed();
        header.DATE_OSN = r["DATE_OSN"].date();
        header.OSN = r["OSN"].text().trimmed();
        if (changed) {
            changed();
        }
        return false;
    }
    basisShown_ = rows->size() > 1;
    return basisShown_;
}

// The form's key is read when a callback runs and not when it is set, so a request saved after the
// panel was described is found under its new key.
void form_print_24_zr::describeBasis(panels::GridPanelState& panel, OpenBasis openBasis) {
    basisPanel_ = &panel;
    panel.m_cTableSelect = [this]() -> panels::BoundSql {
        return {QStringLiteral("VID_OSN, NOM_OSN, DATE_OSN, OSN, ID, Num_Sort FROM "
                               "ZR_DocumTableDokumOsn WHERE ID_ZR_Docum = ? ORDER BY ") +
                    kBasisOrder,
                {m_n_ID_}};
    };
    panel.m_cColumnName = QStringLiteral("Вид,Номер,Дата,Основание");
    panel.m_iTableCount = 4;
    panel.m_cNameCursor = QStringLiteral("zr_basis");
    panel.m_cTableAdd = [this, openBasis](const panels::PanelRow&) -> std::optional<int> {
        const auto key = openBasis ? openBasis(m_n_ID_, std::nullopt, false) : std::nullopt;
        return key ? std::optional<int>(int(*key)) : std::optional<int>(-1);
    };
    panel.m_cTableEdit = [this, openBasis](const panels::PanelRow& row,
                                           bool copy) -> std::optional<int> {
        const auto key = openBasis ? openBasis(m_n_ID_, row.key(), copy) : std::nullopt;
        return key ? std::optional<int>(int(*key)) : std::optional<int>(-1);
    };
    panel.m_cTableDelet = [](const panels::PanelRow& row) {
        return panels::PanelDelete::from(QStringLiteral("ZR_DocumTableDokumOsn"),
                                         {QStringLiteral("ID = ?"), {row.key()}});
    };
    panel.m_cTableDeletIF = [](const panels::PanelRow&) {
        return panels::DeletePermission::always();
    };
    // The panel's print and save buttons serve here to move the current basis document up and
    // down.
    panel.m_buton_print = [this, &panel]() {
        moveBasis(panel.current().key(), true);
        return true;
    };
    panel.m_buton_save = [this, &panel]() {
        moveBasis(panel.current().key(), false);
        return true;
    };
    panel.afterUpdate = [this, &panel]() {
        // A list left with one row gives it to the header; the reload shows the empty list.
        if (panel.model().rowCount() == 1 && !basisRefresh()) {
            // The row now belongs to the header, so the list is read again. That runs this
            // callback once more with no rows, which ends at the line below.
            panel.m_updategrid();
            return;
        }
        basisShown_ = panel.model().rowCount() > 1;
    };
}

// Adds a basis document and, if the request had one in its header alone, copies that one into the
// table too. With one contract in the header, adding an act leaves two rows in the list. The
// request must already have a row, since basis documents refer to its key.
void form_print_24_zr::addBasisDocument(const OpenBasis& openBasis) {
    if (m_n_ID_ <= 0 || !openBasis) {
        return;
    }
    db::Database& db = session_.database();
    // Counted before the window opens, because the new document would otherwise be counted as well
    // and the header's basis would not be copied.
    const auto before =
        db.scalar(u"SELECT count(*) FROM ZR_DocumTableDokumOsn WHERE ID_ZR_Docum = ?", {m_n_ID_});
    const auto created = openBasis(m_n_ID_, std::nullopt, false);
    if (!created) {
        return;
    }
    // The copy is made after the new document is stored, so cancelling the window changes nothing.
    // A header with neither kind nor number has no basis to copy.
    if (before && before->integer() == 0 &&
        (!header.VID_OSN.trimmed().isEmpty() || !header.NOM_OSN.trimmed().isEmpty())) {
        db.insert(u"ZR_DocumTableDokumOsn", {{"ID_ZR_Docum", m_n_ID_},
                                             {"VID_OSN", header.VID_OSN.trimmed()},
                                             {"NOM_OSN", header.NOM_OSN.trimmed()},
                                             {"DATE_OSN", dateValue(header.DATE_OSN)},
                                             {"OSN", header.OSN.trimmed()},
                                             {"Num_Sort", 0}});
    }
    if (basisPanel_) {
        basisPanel_->m_updategrid(*created);
    } else {
        basisRefresh();
    }
}

// Moves a document one place by exchanging Num_Sort with its neighbour in the shown order. The key
// is looked up in a fresh reading, so a row deleted meanwhile moves nothing.
void form_print_24_zr::moveBasis(std::int64_t row, bool up) {
    db::Database& db = session_.database();
    const auto rows = db.query(QStringLiteral("SELECT ID, Num_Sort FROM ZR_DocumTableDokumOsn "
                                              "WHERE ID_ZR_Docum = ? ORDER BY ") +
                                   kBasisOrder,
                               {m_n_ID_});
    if (!rows) {
        return;
    }
    for (std::size_t i = 0; i < rows->size(); ++i) {
        if ((*rows)[i]["ID"].integer() != row) {
            continue;
        }
        // The first row cannot go up nor the last one down. The list is reloaded below all the
        // same and keeps the row current.
        if ((up && i == 0) || (!up && i + 1 >= rows->size())) {
            break;
        }
        const auto other = (*rows)[up ? i - 1 : i + 1];
        const auto self = (*rows)[i];
        // Both numbers change together; one update alone would leave two rows with the same
        // number.
        db::Transaction t(db);
        if (t.isActive() &&
            db.exec(u"UPDATE ZR_DocumTableDokumOsn SET Num_Sort = ? WHERE ID = ?",
                    {other["Num_Sort"], self["ID"]}) &&
            db.exec(u"UPDATE ZR_DocumTableDokumOsn SET Num_Sort = ? WHERE ID = ?",
                    {self["Num_Sort"], other["ID"]})) {
            t.commit();
        }
        break;
    }
    if (basisPanel_) {
        basisPanel_->m_updategrid(row);
    }
}

// Suggests a template name from the user's own text without a leading part in brackets: "(051)
// Оплата связи" gives "Оплата связи". Text that does not begin with a bracket, or whose bracket is
// not closed, is kept whole.
QString form_print_24_zr::proposedName() const {
    QString name = m_purpose.trimmed();
    const qsizetype close = name.indexOf(QLatin1Char(')'));
    if (name.startsWith(QLatin1Char('(')) && close >= 0) {
        name = name.mid(close + 1).trimmed();
    }
    return name;
}

QString form_print_24_zr::firstLineCode() const {
    if (panel_ && panel_->isOpen()) {
        return firstPayerCode();
    }
    // Before the lines page is open: the first operation's line as that page would show it.
    const QString sql = QStringLiteral(
        "SELECT zr_viewkbk(z.KBK_PAY, z.ADD_Klass_PAY, z.TYPE_KBK_PAY) FROM %1 o JOIN "
        "ZR_DocumTable z ON z.ID = o.ID_ZR_Doc AND o.ID_ZR_Doc > 0 %2 LIMIT 1");
    const auto v = m_lModeTmp_
                       ? session_.database().scalar(sql.arg(
                             QStringLiteral("tmpEdit"), QStringLiteral("ORDER BY o.tmpEdit_id")))
                       : session_.database().scalar(
                             sql.arg(QStringLiteral("operab"),
                                     QStringLiteral("WHERE o.counter = ? ORDER BY o.id")),
                             {m_n_id_docum_});
    return v ? v->text() : QString();
}

// Writes the current header as a template, either over an existing one or as a new one, and makes
// it the current template. The purpose stored is the user's own text, since the composed parts
// depend on the lines. The amounts are left out, as they belong to a single request.
std::optional<std::int64_t> form_print_24_zr::storeTemplate(std::optional<std::int64_t> overwrite,
                                                            const QString& name) {
    db::Database& db = session_.database();
    const CashRequestHeader& h = header;
    // The two dates are stored as day offsets from a base taken from the request's date and the
    // working date. applyTemplate counts from a base found the same way, so the dates move with
    // the request.
    const QDate base = offsetBase(m_dDate_ZR_, session_.odate.GetDate());
    std::vector<std::pair<QString, db::Value>> values{
        {QStringLiteral("ID_Org"), session_.pub.m_kodorg},
        {QStringLiteral("UBP_PAY"), h.UBP_PAY},
        {QStringLiteral("ID_RCP"), h.ID_RCP},
        {QStringLiteral("KOD_IST_KBK"), h.KOD_IST_KBK.left(1)},
        {QStringLiteral("VID_PL"), h.VID_PL.left(1)},
        {QStringLiteral("VID_OSN"), h.VID_OSN},
        {QStringLiteral("NOM_OSN"), h.NOM_OSN},
        {QStringLiteral("OSN"), h.OSN},
        {QStringLiteral("DATE_OSN"), dayOffset(h.DATE_OSN, base)},
        {QStringLiteral("DATE_ISP"), dayOffset(h.DATE_ISP, base)},
        {QStringLiteral("Mode_Doc"), h.Mode_Doc},
        {QStringLiteral("PAYSTATUS"), h.PAYSTATUS},
        {QStringLiteral("OSN_PL"), h.OSN_PL},
        {QStringLiteral("TYPE_PL"), h.TYPE_PL},
        {QStringLiteral("KDOH"), kdohStored(h.KDOH)},
        {QStringLiteral("OKATO"), h.OKATO},
        {QStringLiteral("NAL_PER"), h.NAL_PER},
        {QStringLiteral("NOM_DOK"), h.NOM_DOK},
        {QStringLiteral("DATE_DOK"), h.DATE_DOK},
        {QStringLiteral("PURPOSE"), m_purpose},
        {QStringLiteral("TYPE_AP"), h.TYPE_AP ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("TYPE"), h.TYPE ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("Stavka_NDS"), h.Stavka_NDS},
        {QStringLiteral("NOM_BO"), h.NOM_BO},
        {QStringLiteral("ORDER_PL"), h.ORDER_PL},
        {QStringLiteral("DOL_RUK"), h.DOL_RUK.trimmed()},
        {QStringLiteral("NAME_RUK"), h.NAME_RUK.trimmed()},
        {QStringLiteral("DOL_BUH"), h.DOL_BUH.trimmed()},
        {QStringLiteral("NAME_BUH"), h.NAME_BUH.trimmed()},
        {QStringLiteral("KBK"), firstLineCode()},
    };
    const QString table = QStringLiteral("ZR_Template_Docum");
    if (overwrite) {
        db::Transaction t(db);
        // Overwriting leaves NAME as it is, because the list holds no name at this point, and
        // raises the rank by one.
        if (!t.isActive() || !db.update(table, values, u"ID = ?", {*overwrite}) ||
            !db.exec(u"UPDATE ZR_Template_Docum SET Rang = Rang + 1 WHERE ID = ?", {*overwrite}) ||
            !t.commit()) {
            return std::nullopt;
        }
        _ID_Template = *overwrite;
        return *overwrite;
    }
    // Added after the overwriting branch has returned, so only a new template starts from rank 0
    // and takes the given name.
    values.emplace_back(QStringLiteral("Rang"), 0);
    values.emplace_back(QStringLiteral("NAME"), name);
    db::Transaction t(db);
    if (!t.isActive() || !db.insert(table, values)) {
        return std::nullopt;
    }
    // The key is read back before the commit, so that it belongs to this insert, as in cmdSave.
    const std::int64_t id = session_.oorg.iGetIdNew(table);
    if (id <= 0 || !t.commit()) {
        return std::nullopt;
    }
    _ID_Template = id;
    return id;
}

// Lays a template over the header and returns whether it was found. Fields a template does not
// hold, such as the register number, keep their values. The totals are refreshed even if the
// template is missing.
bool form_print_24_zr::applyTemplate(std::int64_t key) {
    db::Database& db = session_.database();
    _ID_Template = key;
    const auto rows = db.query(u"SELECT * FROM ZR_Template_Docum WHERE ID = ?", {key});
    const bool found = rows && !rows->empty();
    if (found) {
        db.exec(u"UPDATE ZR_Template_Docum SET Rang = Rang + 1 WHERE ID = ?", {key});
        const auto r = (*rows)[0];
        const auto text = [&r](const char* field) { return r[field].text().trimmed(); };
        const QDate base = offsetBase(m_dDate_ZR_, session_.odate.GetDate());
        CashRequestHeader& h = header;
        h.UBP_PAY = r["UBP_PAY"].integer();
        h.ID_RCP = r["ID_RCP"].integer();
        if (!text("VID_PL").isEmpty()) {
            h.VID_PL = text("VID_PL");
        }
        if (!text("KOD_IST_KBK").isEmpty()) {
            h.KOD_IST_KBK = text("KOD_IST_KBK");
        }
        h.VID_OSN = text("VID_OSN");
        h.NOM_OSN = text("NOM_OSN");
        h.OSN = text("OSN");
        h.DATE_OSN = dateFromOffset(int(r["DATE_OSN"].integer()), base);
        const int mode = int(r["Mode_Doc"].integer());
        h.Mode_Doc = mode == 1 || mode == 2 ? mode : 1;
        h.PAYSTATUS = text("PAYSTATUS");
        h.OSN_PL = text("OSN_PL");
        h.TYPE_PL = text("TYPE_PL");
        h.KDOH = kdohShown(r["KDOH"].text());
        h.OKATO = text("OKATO");
        h.NAL_PER = text("NAL_PER");
        h.NOM_DOK = text("NOM_DOK");
        h.DATE_DOK = text("DATE_DOK");
        m_purpose = text("PURPOSE");
        // A provisional value: refreshTotals below composes the full text from m_purpose.
        h.m_PURPOSE = m_purpose;
        h.TYPE_AP = text("TYPE_AP") == u"1";
        h.TYPE = text("TYPE") == u"2";
        h.Stavka_NDS = r["Stavka_NDS"].money();
        h.DATE_ISP = dateFromOffset(int(r["DATE_ISP"].integer()), base);
        h.NOM_BO = text("NOM_BO");
        h.ORDER_PL = text("ORDER_PL");
        h.DOL_RUK = text("DOL_RUK");
        h.NAME_RUK = text("NAME_RUK");
        h.DOL_BUH = text("DOL_BUH");
        h.NAME_BUH = text("NAME_BUH");
        const QString code = firstLineCode();
        // The template takes the code of the request it was just used for, and automaticTemplate
        // searches by that code. A request without lines has none, and the template's former code
        // is then kept.
        if (!code.trimmed().isEmpty()) {
            db.exec(u"UPDATE ZR_Template_Docum SET KBK = ? WHERE ID = ?", {code, key});
        }
    }
    // The rate may have changed the VAT; the purpose follows in any case.
    refreshTotals();
    return found;
}

// The picker's answer carries the choice in its type and sign. Text is the name of a new template;
// a positive number is the key to apply; a negative one is the key to overwrite, so -12 stores the
// header into template 12. Blank text, zero or any other answer means working without a template.
void form_print_24_zr::m_Templates(const TemplatePicker& picker) {
    if (!picker) {
        return;
    }
    const shell::XValue answer = picker(_ID_Template, firstLineCode(), proposedName());
    if (answer.isText()) {
        if (!answer.text().trimmed().isEmpty()) {
            storeTemplate(std::nullopt, answer.text().trimmed());
        } else {
            _ID_Template = 0;
        }
        return;
    }
    const auto key = answer.isNumber() ? std::int64_t(answer.number()) : 0;
    if (key > 0) {
        applyTemplate(key);
    } else if (key < 0) {
        storeTemplate(-key);
    } else {
        _ID_Template = 0;
    }
}

// Keeps templates current without asking. A request tied to a template writes itself back into it.
// Otherwise a new one is made, provided that payer and recipient are both chosen and no template
// of this organisation has the same code, payer and recipient. One that exists is left unchanged.
void form_print_24_zr::automaticTemplate() {
    if (_ID_Template > 0) {
        storeTemplate(_ID_Template);
        return;
    }
    if (header.UBP_PAY <= 0 || header.ID_RCP <= 0) {
        return;
    }
    const auto same = session_.database().scalar(
        u"SELECT ID FROM ZR_Template_Docum WHERE ID_Org = ? AND KBK = ? AND UBP_PAY = ? AND "
        u"ID_RCP = ? LIMIT 1",
        {session_.pub.m_kodorg, firstLineCode(), header.UBP_PAY, header.ID_RCP});
    if (!same) {
        // The name offered is cut to its first 20 characters.
        storeTemplate(std::nullopt, proposedName().left(20));
    }
}

void form_print_24_zr::cmdCancel() {
    G_Return_ = -1;
}

// Stores the options as the window leaves them. The two header switches may have come from the
// loaded request, and they become the starting values for the next new one. The guard makes a
// second call, such as the destructor's, do nothing.
void form_print_24_zr::Destroy() {
    if (destroyed_) {
        return;
    }
    destroyed_ = true;
    shell::cls_Org& oorg = session_.oorg;
    oorg.SetParamAdmins(QStringLiteral("m_Upd_NDS"), flag(header.m_Upd_NDS), 0);
    oorg.SetParamAdmins(QStringLiteral("ZR_Purpose_KBK"), flag(header.ZR_Purpose_KBK), 0);
    const PurposeSettings& p = purposeSettings;
    oorg.SetParamAdmins(QStringLiteral("AP_KBK_Templates"), p.AP_KBK_Templates, 0);
    oorg.SetParamAdmins(QStringLiteral("AP_Mask_10"), p.AP_Mask_10, 0);
    oorg.SetParamAdmins(QStringLiteral("AP_Mask_20"), p.AP_Mask_20, 0);
    oorg.SetParamAdmins(QStringLiteral("AP_Mask_30"), p.AP_Mask_30, 0);
    oorg.SetParamAdmins(QStringLiteral("m_NDS_Templates"), p.m_NDS_Templates, 0);
    oorg.SetParamAdmins(QStringLiteral("m_NDS_Not_Templates"), p.m_NDS_Not_Templates, 0);
    oorg.SetParamAdmins(QStringLiteral("m_NDS_Enable"), flag(p.m_NDS_Enable), 0);
    printOptions.store(oorg);
    // With the addresses gone, later calls take their values from the database or work without a
    // first line, and do not reach into a closed panel.
    panel_ = nullptr;
    basisPanel_ = nullptr;
}

}  // namespace vorn::treasury
