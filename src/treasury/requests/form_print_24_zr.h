#pragma once

// form_print_24_zr: the cash expense request of a payment document of kind "24": one header
// row of ZR_Docum with its payer, recipient, payment attributes, VAT, purpose, basis document,
// tax requisites and signatures, and a line of ZR_DocumTable for each operation of the
// document. The document editor opens it on its working operations (tmpEdit) before the
// document is written, the journal on a written document. The plain half; the window with
// its two pages is form_print_24_zr_ui.h.
//
// A request made for a document that has never been written carries the key of that
// document's unsaved rows (documents::unsavedDocumentKey()), so that two workstations
// entering new documents at once never load or delete each other's pending requests; the
// document write gives it the document's counter.

#include "platform/db/fixed.h"
#include "platform/db/value.h"
#include "shell/services/record_stamp.h"
#include "treasury/requests/request_print.h"
#include "treasury/requests/request_purpose.h"
#include "ui/controls/code_check.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vorn::shell {
class Session;
class XValue;
}  // namespace vorn::shell
namespace vorn::panels {
class GridPanelState;
class ad_main_functions;
}  // namespace vorn::panels

namespace vorn::treasury {

// The header's boxes as the editor loads and saves them; the lists hold their stored codes.
struct CashRequestHeader {
    std::int64_t UBP_PAY = -1;  // "Плательщик:", -1 none
    std::int64_t ID_RCP = -1;   // "Получатель:"
    QDate DATE_ISP;
    QString NOM_BO;
    bool TYPE_AP = false;  // "Авансовый платёж"
    bool TYPE = false;     // "Сокращённая заявка"
    Money Stavka_NDS;
    bool m_Upd_NDS = true;  // the VAT computed from the rate
    Money SUM_V_NDS;        // "Сумма НДС:"
    QString ORDER_PL = QStringLiteral("0");
    QString VID_PL = QStringLiteral("0");       // "0" to "4"
    QString KOD_IST_KBK = QStringLiteral("1");  // "1" to "6"
    QString KOD_INCOME;                         // empty or "1" to "5"
    QString m_PURPOSE;                          // the purpose box as shown
    bool ZR_Purpose_KBK = true;                 // "Выводить КБК в Наз. пл."
    QString VID_OSN;
    QString NOM_OSN;
    QDate DATE_OSN;
    QString OSN;
    QString OSN_PLAT;  // "", "1", "2"
    int Mode_Doc = 1;  // the page of the basis panel
    QString PAYSTATUS;
    QString KDOH;  // as the box shows it, in groups
    QString OKATO;
    QString OSN_PL;
    QString NAL_PER;
    QString NOM_DOK;
    QString DATE_DOK;
    QString TYPE_PL;
    QString DOL_RUK;
    QString NAME_RUK;
    QString DOL_BUH;
    QString NAME_BUH;
    bool Vne_bud = false;  // "Внебюджетная деятельность"
    QString NOM_REESTR;
    QString VID_REESTR;
    QString ID_DOC;
};

class form_print_24_zr {
public:
    static inline const QString kCaption = QStringLiteral("Заявка на кассовый расход...");
    static inline const QString kLinesTitle = QStringLiteral("Расшифровка:");
    static inline const QString kRefreshCaption = QStringLiteral("Обновить КБК");
    // The list of the tax page's income code: the working year's codes of tsp2n, those marked
    // for the short list unless all rows are asked for.
    static controls::CodeBook kdohBook(db::Database& db, bool allRows);
    // The stored income code of a tax payment laid out in its groups, and back.
    static QString kdohShown(const QString& stored);
    static QString kdohStored(const QString& shown);

    explicit form_print_24_zr(shell::Session& session);
    ~form_print_24_zr();

    // Init: the document's counter (a value that is not a number is -1), the temporary
    // mode, and the number, date and account used unless the document is read.
    void Init(std::int64_t documentKey, bool tmpMode = false, const QString& number = {},
              const QDate& date = {}, const QString& account = {});

    std::int64_t m_n_ID() const { return m_n_ID_; }
    std::int64_t m_n_id_docum() const { return m_n_id_docum_; }
    bool m_lModeTmp() const { return m_lModeTmp_; }
    const QString& m_cNom_ZR() const { return m_cNom_ZR_; }
    const QDate& m_dDate_ZR() const { return m_dDate_ZR_; }
    const QString& m_cLS_UBP_PAY() const { return m_cLS_UBP_PAY_; }
    std::int64_t m_c_dogovor() const { return m_c_dogovor_; }
    // A new request offered the header templates at its opening.
    bool offersTemplates() const { return offersTemplates_; }

    CashRequestHeader header;
    // The user's own part of the purpose (PURPOSE_2).
    QString m_purpose;
    // "Сумма (руб.):": the amounts of the operations that have a line.
    Money m_SUM_DOC;

    // The page of lines: its query, captions, the editor of a line (posting key, line key or
    // -1, temporary mode, the purpose shown; what it left in G_Return), the delete of a line
    // and "Обновить КБК".
    using OpenLine = std::function<std::optional<std::int64_t>(
        std::int64_t postingKey, std::int64_t lineKey, bool tmpMode, const QString& purpose)>;
    void describeLines(panels::GridPanelState& panel, OpenLine openLine);
    // Rebuilds the lines from the operations with the off-budget switch as it stands now;
    // refused, after the message, for a stored document of the closed period.
    void updateLines();
    // "Внебюджетная деятельность" ticked or cleared: the lines are rebuilt.
    void setVneBud(bool on);
    // The sum of the lined operations, then the VAT when it is computed from the rate; run
    // after every refresh of the lines. `changed` hears of it.
    void refreshTotals();
    std::function<void()> changed;
    // The laid-out payer code of the first line, empty without one.
    QString firstPayerCode() const;

    // The templates and masks of the purpose, read at the opening and kept at the closing.
    PurposeSettings purposeSettings;
    // The options of the print, read at the opening and kept at the closing.
    RequestPrintOptions printOptions;
    // The generated parts of the purpose and the register prefix.
    QString m_KBK;
    QString m_NDS;
    QString m_numreestr;
    // Composes the purpose box from the first line, the sums and the own words; false when it
    // stopped without a change (the codes are asked for and the lines give none).
    bool m_update_purpose();
    // The length the purpose would have with these own words and the parts as they stand.
    qsizetype composedLength(const QString& own) const;
    // "Реестр.№ Контракта в Наз. пл.": the register number and a blank lead the purpose while
    // it is ticked; off at every opening.
    void setRegisterNumberInPurpose(bool on);
    // The obligation picked over the contracts (0: none): the box takes the picker's text,
    // the register number and kind follow the picker's contract or are cleared, and the
    // register-number switch is applied again.
    void takeObligation(std::int64_t contract, const QString& shown, bool registerInPurpose);

    // "Записать": the request key (G_Return), or nothing when the database refused the write.
    // With `noClose` the editor stays open and goes on with the stored row.
    std::optional<std::int64_t> cmdSave(bool noClose = false);
    // "Отмена", Esc and the close box: G_Return -1; what was written stays.
    void cmdCancel();
    // The closing, in every case: the option boxes keep their state for the next opening.
    void Destroy();

    std::int64_t G_Return() const { return G_Return_; }

    // --- the basis documents ---------------------------------------------------------------
    // One basis document lives in the header; two or more are rows of ZR_DocumTableDokumOsn.
    // The editor of one row (request key, row key or nothing, copy flag): the saved row's key.
    using OpenBasis = std::function<std::optional<std::int64_t>(
        std::int64_t request, std::optional<std::int64_t> row, bool copy)>;
    // The list panel: its query, captions, the editor for add, edit and copy, the delete, and
    // "вверх" and "вниз" on the report and save buttons; every reload applies the rule of the
    // single document.
    void describeBasis(panels::GridPanelState& panel, OpenBasis openBasis);
    // The rule of the single document: a list of one row goes into the header (and into the
    // stored request at once) and the row goes, in one transaction. True while the request
    // has list rows.
    bool basisRefresh();
    bool basisListShown() const { return basisShown_; }
    // "Добавить документ ещё документ": a further document; with the first one the header's
    // own document joins the list ahead of it. Nothing for a request not saved yet.
    void addBasisDocument(const OpenBasis& openBasis);
    // "вверх" and "вниз": the row's place swapped with its neighbour's.
    void moveBasis(std::int64_t row, bool up);

    // --- the header templates ("шаблон") ---------------------------------------------------
    // The picker of the organisation's templates, standing on a key, over the first line's
    // code, with the proposed name; its answer: a key to apply, minus a key to overwrite, a
    // name to create, 0 for nothing.
    using TemplatePicker = std::function<shell::XValue(std::int64_t standOn, const QString& kbk,
                                                       const QString& proposed)>;
    // The button: the picker's answer carried out. G_Return is left as it was.
    void m_Templates(const TemplatePicker& picker);
    // The picker a new request opens before its lines get their codes; set before Init.
    TemplatePicker openingPicker;
    // A template applied to the header; false when it is gone (the purpose is composed anyway).
    bool applyTemplate(std::int64_t key);
    // The header into a template: the one given (its name kept, its use counted), or a new one
    // of that name. Its key, nothing when the database refused.
    std::optional<std::int64_t> storeTemplate(std::optional<std::int64_t> overwrite,
                                              const QString& name = {});
    // The closing save's template: the one in use overwritten, else a new one for a payer,
    // recipient and first-line code that have none.
    void automaticTemplate();
    // The own words without a leading "(...)" group.
    QString proposedName() const;
    // The first line's payer code as the lines list shows it; empty without a line.
    QString firstLineCode() const;
    std::int64_t _ID_Template = 0;

private:
    void load(const db::Row& row);
    void takeContract();
    // The contract's register number and kind; `clearWithout` empties both for a contract
    // without them.
    void takeRegister(std::int64_t contract, bool clearWithout);
    void rebuildLines();
    // False, after the message, for a stored document of the closed period.
    bool linesMayChange();
    void readOptions();

    shell::Session& session_;
    std::int64_t m_n_ID_ = -1;
    // What was read of the stored header, for the save to tell a change made elsewhere.
    shell::RecordStamp read_;
    std::int64_t m_n_id_docum_ = -1;
    bool m_lModeTmp_ = false;
    QString m_cNom_ZR_;
    QDate m_dDate_ZR_;
    QString m_cLS_UBP_PAY_;
    std::int64_t m_c_dogovor_ = 0;
    bool offersTemplates_ = false;
    bool postingsClosed_ = false;  // the stored document lies in the closed period
    std::int64_t G_Return_ = -1;
    bool destroyed_ = false;
    panels::GridPanelState* panel_ = nullptr;
    std::unique_ptr<panels::ad_main_functions> numbers_;
    panels::GridPanelState* basisPanel_ = nullptr;
    bool basisShown_ = false;
};

}  // namespace vorn::treasury
