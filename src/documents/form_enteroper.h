#pragma once

// form_enteroper: one accounting document and its operations. Everything is edited in the
// working lists; the database is written only by the document write ("запись") and by the
// clean-up of "отмена". The widget lays out the controls and hands every action here.

#include "documents/code_fields.h"
#include "documents/document_write.h"
#include "documents/header_fields.h"
#include "documents/operation_check.h"
#include "documents/pair_rules.h"
#include "documents/working_lists.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::documents {

// Whether the user may edit documents of a kind: the first login may edit every kind, the
// others the kinds listed for them. False after the refusal's message. Every writer that
// makes or opens a document of a kind for the user asks here.
bool kindAllowed(shell::Session& session, const QString& koddok);

class form_enteroper {
public:
    explicit form_enteroper(shell::Session& session);
    ~form_enteroper();
    form_enteroper(const form_enteroper&) = delete;
    form_enteroper& operator=(const form_enteroper&) = delete;

    // What the caller reads when the window has closed: after a write both hold the
    // document's counter; after "отмена" only m_return_value, with doc_counter.
    struct Result {
        std::optional<std::int64_t> m_call_form_enteroper;
        std::int64_t m_return_value = 0;
    };

    // Where the focus goes after a command.
    struct Focus {
        enum class Where { None, Kind, Number, Grid, NewButton, Panel };
        Where where = Where::None;
        PanelField field = PanelField::Debit;
    };

    // The opening: false when the window does not open (variant "N", or the user may not
    // edit the document's kind: after the message). A counter of 0 opens a new document.
    bool Init(std::int64_t lCounter = 0, const QString& l_OpenVariant = {});
    // True when loading the document failed: the window closes as soon as it is shown.
    bool m_error_flag() const { return loadFailed_; }

    // The pair rules of the accounts: which panel boxes are open for the operation on the
    // panel; they may empty or propose the panel's codes. Until they are given, the budget
    // kind alone is.
    std::function<OpenFields(Operation&)> pairRules;

    // The panel's parts that only the pair rules set: the caption, the flag boxes, the income
    // section, "мат. учет". kor_sch_refresh runs the rules on the operation on the panel after
    // an account or the kind of an extra code changed; nothing while a list row is loading.
    PairPanel pairState;
    bool fl_TrueOrFalse = false;
    void kor_sch_refresh();
    PairRules& rules() { return rules_; }

    // --- the window's properties ------------------------------------------------------
    std::int64_t doc_counter = 0;
    bool fl_NewProv = false;
    bool fl_Valid = true;
    std::int64_t save_id_link_op = 0;
    QString save_vidb_enteroper;
    bool par_plpnum = false;
    QString save_printform;
    std::int64_t m_doc_print_24_zr = -1;
    // The key that the rows prepared for this document carry until it is written.
    const std::int64_t printKey;

    // --- the header ---------------------------------------------------------------------
    DocumentHeader header;
    bool rschEnabled = false;  // the kind allows a settlement account
    // A kind typed into the header: whether it takes a settlement account follows it.
    void setKind(const QString& koddok);
    struct AccountRow {
        QString rsch, im;
        bool fl_def = false;
    };
    std::vector<AccountRow> rschRows;  // the organisation's accounts for the combo
    // The header's fields: their validations, labels and the proposed number.
    HeaderFields headerFields;

    // --- the operation list and the panel -----------------------------------------------
    WorkingLists& lists() { return lists_; }
    // The current operation of the list, nothing past its end.
    std::optional<std::int64_t> current;
    bool panelOpen() const { return panelOpen_; }
    Operation panel;
    OpenFields open;
    // The panel's code fields: what each fills, clears and names.
    OperationCodeFields codeFields;
    // The row change of the list: the panel shows the row, closed.
    void showRow(std::optional<std::int64_t> key);

    // --- commands -----------------------------------------------------------------------
    bool cmdDokNew();
    bool cmdDokChange();
    bool cmdDokDelete();
    bool cmdProvSave();
    void cmdProvCancel();
    bool cmdDokSave(bool fl_ForPrint = false);
    // The stored document's contract as a window opened from this editor (the invoice) has
    // just written it: the header takes it, and the document as it stands now becomes the
    // one this editor opened, unless something else of it changed meanwhile.
    void contractWritten(std::int64_t contract);
    void cmdDokCancel();

    // The document total and the totals per account.
    void refresh_list();
    Money txtSumDok;
    std::vector<AccountTotal> lstSumDok;

    Focus focus;
    bool closed() const { return closed_; }
    const Result& result() const { return result_; }

    // The write, for tests that hold or break it.
    DocumentWrite& writer() { return write_; }

private:
    bool rightsAllow(std::int64_t counter);
    bool load(std::int64_t counter);
    void backToBrowsing();
    // The print rows kept under the unsaved key, and the cash request of a document never
    // written, removed together.
    void dropUnsaved();
    Operation panelValues() const;

    shell::Session& session_;
    WorkingLists lists_;
    OperationCheck check_;
    PairRules rules_;
    DocumentWrite write_;
    std::optional<std::int64_t> editing_;  // the row that "изменение" opened
    // The stored document as this editor last read or wrote it: a save over another
    // workstation's change since then is refused.
    QByteArray openedStamp_;
    bool panelOpen_ = false;
    // Between "изменение" and the first run of the pair rules on the row it opened.
    bool openingStored_ = false;
    bool loadFailed_ = false;
    bool closed_ = false;
    bool locked_ = false;
    Result result_;
};

}  // namespace vorn::documents
