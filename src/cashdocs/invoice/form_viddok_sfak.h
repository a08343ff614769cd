#pragma once

// The invoice, act and bill window of a document, without its widget: how it opens on a
// document's counter, the parties and their pickers, the options, the lines with their check
// against the postings, the templates of purpose and tax requisites, and the save that writes
// the contract, the header and the lines together. The print forms read what it holds.

#include "cashdocs/invoice/invoice_header.h"
#include "cashdocs/invoice/invoice_lines.h"
#include "documents/editor_print.h"
#include "shell/services/record_stamp.h"
#include "ui/controls/record_lookup.h"

#include <functional>
#include <memory>

namespace vorn::shell {
class Session;
class ErrorHandlerScope;
}  // namespace vorn::shell

namespace vorn::cashdocs {

// The window's options, keys of admin for the whole database, each stored as it changes.
enum class SfakOption {
    Ruk,             // sfak_chk_ruk: the head is the executor in acts
    Glav,            // sfak_chk_glav: the chief accountant is
    Gruz,            // sfak_chk_gruz: the consignor's and consignee's text replaces them
    AktImOrg,        // sfak_chk_aktimorg
    AktFullBankRek,  // sfak_chk_aktfullbankrek
    SchetStrKods,    // sfak_chk_schetstrkods
    NoNds,           // sfak_chk_no_nds: prices without VAT
};
inline constexpr int kOptions = 7;

struct SfakOptions {
    std::array<bool, kOptions> on{};
    QString txtGruzoText;
    bool& operator[](SfakOption o) { return on[std::size_t(o)]; }
    bool operator[](SfakOption o) const { return on[std::size_t(o)]; }
};

class form_viddok_sfak {
public:
    static inline const QString kCaption =
        QStringLiteral(" Счет / Счет-фактура / Акт выполненных работ (об оказании услуг)");
    static const char* optionKey(SfakOption o);
    static const char* optionDefault(SfakOption o);
    static inline const QString kGruzKey = QStringLiteral("sfak_txt_gruz");
    static inline const QString kGruzDefault = QStringLiteral("---");

    explicit form_viddok_sfak(shell::Session& session);
    ~form_viddok_sfak();
    form_viddok_sfak(const form_viddok_sfak&) = delete;
    form_viddok_sfak& operator=(const form_viddok_sfak&) = delete;

    // Opening on a counter (0 when none is given).
    void Init(std::int64_t counter);

    std::int64_t save_counter = 0;
    std::int64_t save_c_dogovor = 0;
    // The document's own number and date, as the heading shows them.
    QString txtNumDok;
    QDate txtDatDok;
    // The header as the boxes show it; its c_tab_dog is the contract picker's key.
    InvoiceHeader shown;
    std::int64_t contract = 0;
    SfakOptions options;

    // --- parties ---------------------------------------------------------------------------
    // A party's picker closed holding `chosen` (0: nothing chosen); the seller's and the
    // buyer's carry a changed choice to the parties that follow them.
    void pickerChosen(Party party, std::int64_t chosen);
    // A double click on a party's label (not the seller's or the buyer's) or on the
    // contract's.
    void labelCleared(Party party);
    void contractCleared() { contract = 0; }

    // --- options ---------------------------------------------------------------------------
    void setOption(SfakOption o, bool on);
    void gruzTextLeft(const QString& text);
    bool txtGruzoTextEnabled() const { return options[SfakOption::Gruz]; }

    // --- lines -----------------------------------------------------------------------------
    LinesCursor& lines() { return *lines_; }
    const QString& cNameCursor() const { return lines_->name(); }
    // The line the grid stands on (its rowid in the cursor).
    std::optional<std::int64_t> current;
    Money postings() const { return postings_; }
    Money linesTotal() const { return linesTotal_; }
    bool totalsAgree() const;
    // The check: VAT of every line, the lines' total, whether it agrees with the postings.
    void check_equals();
    // The directory list of the new-line button, standing on the current line's entry.
    controls::RecordLookupRequest directoryRequest(int top, int left) const;
    // A directory entry chosen by the new-line button: a copy of it appended.
    bool cmdNew(std::int64_t c_tab);
    // The current line handed to the line editor; nothing without a code.
    std::optional<InvoiceLine> lineToChange() const;
    // The editor's values given to every line of the current line's code.
    bool cmdChange(const InvoiceLine& values);
    bool cmdDelete();
    // округлить.
    bool Command1();
    // The price box ticked or cleared by the user: stored, prices recomputed.
    void chkNoNDSClicked(bool on);

    // --- templates -------------------------------------------------------------------------
    controls::RecordLookupRequest templateRequest(int top, int left) const;
    bool applyTemplate(std::int64_t c_tab);
    // The name asked through `ask` (nothing: no template); true when one was stored.
    bool cmdSaveTemplate(const std::function<std::optional<QString>()>& ask);

    // --- save ------------------------------------------------------------------------------
    // Записать: the contract, header and lines in one transaction. False, with everything
    // stored left as it was, when a write failed; the handler has told why.
    bool cmdSave();
    // What the editor reads back: set by a save only.
    std::optional<documents::InvoiceTotals> m_store;

private:
    void readOptions();
    void afterLines();
    // The document's contract may be written: its date is open and its kind the user's.
    // False after the message.
    bool contractMayChange();

    shell::Session& session_;
    std::unique_ptr<shell::ErrorHandlerScope> errors_;
    std::unique_ptr<LinesCursor> lines_;
    Money postings_;
    Money linesTotal_;
    bool documentExists_ = false;
    // The header and the lines of the counter as the window read them: a save over what
    // another workstation saved, changed or deleted since is refused, the window keeping
    // what was typed.
    shell::RecordStamp read_;
};

}  // namespace vorn::cashdocs
