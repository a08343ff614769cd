#pragma once

// form_rf_add_platp: the editor of one cash-withdrawal request of the current organisation,
// its header with the four persons it names, its budget lines (kept in the working list
// tmpRFZayavTable until the save) and the save, which may post the request as a document of
// kind "22" and writes the posting, the header and the lines in one transaction. The window
// is form_rf_add_platp_ui.h.

#include "platform/db/fixed.h"
#include "shell/services/record_stamp.h"
#include "treasury/cashrequests/withdrawal_persons.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

// The header of a request as RF_Zayvka stores it.
struct WithdrawalHeader {
    QString Num_ZVK;
    QDate Date_ZVK;
    QString Vid_PL = QStringLiteral("3");
    std::int64_t ID_Org_RCP = -1;
    std::int64_t ID_Org_PAY = -1;
    QString LS_PAY;
    QString GLAVA_GRBS;
    QDate Time_PAY;
    QString Check_Ser, Check_Nom;
    QDate Check_Date;
    QString Name_Dov, Dol_Dov, Name_Doc, Nom_Doc, ORG_Doc;
    QDate Date_Doc;
    QString Name_Ruk, Dol_Ruk, Name_Buh, Dol_Buh, Name_Isp, Dol_Isp;
    QString Comm;
    bool Table_Null = false;
    QString NAME_BUD;
    QDate DATE_LIM;
    QString NOM_BO;
    QDate DATE_CHECK_LIM;
};

// One line of the working list, as tmpRFZayavTable holds it.
struct WithdrawalLine {
    std::int64_t ID = 0;
    std::int64_t ID_Zayvka = 0;
    QString Glava, Razdel, Statia, Vid, EClass;
    Money Sum;
    QString KodFin, cKodOrg, AddClass, SchK, SchD;
    int KOD_IST = 1;
    QString PURPOSE, NOTE, CHECK_KAS;
};

// One row of the lines grid (tmpDocumTable).
struct WithdrawalGridRow {
    int number = 0;  // the line's place in the order of entry
    QString code;    // the cash-plan symbol
    QString kbk;     // chapter-section-article-kind-economic article
    Money sum;
    QString purpose;
    QString note;
    std::int64_t id = 0;
};

class form_rf_add_platp {
public:
    static inline const QString kKind = QStringLiteral("22");
    static inline const QString kNewCaption =
        QStringLiteral("Создание заявки на получение наличных средств...");
    static inline const QString kEditCaption =
        QStringLiteral("Редактирование заявки на получение наличных средств...");
    static inline const QStringList kPaymentKinds = {
        QStringLiteral("0 - пусто"), QStringLiteral("1 - почтой"), QStringLiteral("2 - телеграфом"),
        QStringLiteral("3 - электронно"), QStringLiteral("4 - срочно")};
    static constexpr int kNoPostingDate = -1000;

    struct Account {
        QString rsch;
        QString name;
    };
    // The modal choice of the posting's personal account among `accounts`, standing on
    // `preselected` when it is among them: the chosen account, nothing when closed without one.
    using ChooseAccount =
        std::function<std::optional<QString>(const std::vector<Account>&, const QString&)>;
    // Applies a template to the header (the templates' own routine); false when none applies.
    using ApplyTemplate = std::function<bool(form_rf_add_platp&, std::int64_t)>;

    form_rf_add_platp(shell::Session& session, ChooseAccount chooseAccount,
                      ApplyTemplate applyTemplate = {});
    ~form_rf_add_platp();
    form_rf_add_platp(const form_rf_add_platp&) = delete;
    form_rf_add_platp& operator=(const form_rf_add_platp&) = delete;

    // The arguments of the call: request id, posting counter, template id (-1: a copy).
    // False when the request to edit is no longer there (the message has been shown): the
    // editor does not open.
    bool open(const QVariantList& args);

    const QString& caption() const { return caption_; }
    bool postingDateShown() const { return postingDateShown_; }
    std::int64_t m_iidedit() const { return m_iidedit_; }
    std::int64_t m_iiddocum() const { return m_iiddocum_; }
    const std::vector<Account>& accounts() const { return accounts_; }
    // The working list of the lines, for the line editor.
    const QString& linesCursor() const { return cursor_; }

    // --- the header --------------------------------------------------------------------
    WithdrawalHeader header;
    QDate m_Date_Doc;  // the posting date; empty for none
    int DeltaDoc = 0;
    int m_del1 = 0, m_del2 = 0, m_del3 = 0;
    std::int64_t _id_template = 0;

    // The request date is set (typed or by the opening): the posting date follows it.
    void requestDateSet(const QDate& date);
    // A client is chosen in the picker: its personal account fills an empty account box.
    // True when the box was filled (the focus moves to it).
    bool clientChosen(std::int64_t id);
    // The clear button of the recipient.
    void clearRecipient();
    // The closing, by save or cancel: the posting date's offset is stored.
    void closing();

    // --- the persons -------------------------------------------------------------------
    enum Mode {
        kNone = -1,
        kRecipient = 3,
        kHead = 4,
        kAccountant = 5,
        kExecutor = 6,
        kExtras = 7
    };
    // m_viewlist: the panels and the person list of a mode (nothing: everything hides).
    void m_viewlist(std::optional<int> mode = std::nullopt);
    int m_viewlistmode() const { return m_viewlistmode_; }
    // Which panel of a mode (3 to 7) is shown.
    bool panelShown(int mode) const;
    bool listShown() const { return m_viewlistmode_ >= kRecipient && m_viewlistmode_ <= kExecutor; }
    const std::vector<WithdrawalPerson>& people() const { return people_; }
    int personRow() const { return personRow_; }
    bool m_addmil(const QString& name, const QString& post, const QString& nameDoc = {},
                  const QString& numDoc = {}, const QString& orgDoc = {},
                  const QDate& dateDoc = {});
    // Typing in a name box of the mode: the text with its first letter in upper case, and
    // the list stands on the first person it begins; an unmatched head or chief accountant
    // gets the usual post when it has none.
    QString typedName(int mode, const QString& text);
    // A click on a row of the person list fills the mode's person.
    void pickPerson(int row);
    // The list's delete button: the person goes at once and the list is built again.
    bool deletePerson(int row);
    // The person fields of a mode are left: its person is recorded.
    void leftPerson(int mode);

    // --- the lines ---------------------------------------------------------------------
    const std::vector<WithdrawalGridRow>& grid() const { return grid_; }
    int currentRow() const { return current_; }
    void setCurrentRow(int row) { current_ = row; }
    std::optional<std::int64_t> currentLine() const;
    Money total() const { return total_; }
    // m_updatetable: the grid again from the working list, standing on the line of `id`,
    // else on the line current before, else on the first.
    void m_updatetable(std::optional<std::int64_t> id = std::nullopt);
    // "Удалить": the current line goes after the question; false when it stayed.
    bool deleteLine();
    // The lines in the order of entry.
    std::vector<WithdrawalLine> lines() const;
    // A line put into the working list (the line editor's write); its key.
    std::optional<std::int64_t> putLine(const WithdrawalLine& line);

    // --- the save ----------------------------------------------------------------------
    enum class Focus {
        None,
        Number,
        Series,
        ChequeNumber,
        RecipientDocument,
        RecipientNumber,
        RecipientOrganisation,
        Executor,
        Date
    };
    // "Сохранить": the saved request's key, or nothing when the editor stays open (after
    // its message).
    std::optional<std::int64_t> save();
    Focus focus() const { return focus_; }
    // Runs after the checks and the questions, just before the writes; tests let another
    // workstation save in between.
    std::function<void()> beforeWrite;

    // The next number of the working year's requests.
    QString proposedNumber() const;

private:
    struct PostingPlan {
        bool post = false;
        std::int64_t counter = -1;  // the document to post into; -1 for a new one
        QString account;
        QDate date;  // the date of the new document, or the stored one's
    };
    bool loadRequest(std::int64_t id, bool copy);
    bool loadLines(std::int64_t requestId);
    bool numberTaken() const;
    void showNumberClash();
    std::optional<PostingPlan> planPosting();
    bool postingAllowed(PostingPlan& plan);
    bool writeAll(const PostingPlan& plan, std::int64_t& saved);
    std::optional<std::int64_t> m_createdoc(const PostingPlan& plan);
    QString proposeDocumentNumber(const QString& prefix, const QString& suffix) const;
    bool warn(const QString& text, Focus focus);

    shell::Session& session_;
    ChooseAccount chooseAccount_;
    ApplyTemplate applyTemplate_;
    WithdrawalPersons persons_;
    QString caption_ = kNewCaption;
    // The posting's number that did not fit the document, for the save to tell.
    QString numberTooLong_;
    bool postingDateShown_ = true;
    std::int64_t m_iidedit_ = -1;
    // What was read of the stored request and its lines, for the save to tell a change made
    // elsewhere.
    shell::RecordStamp read_;
    std::int64_t m_iiddocum_ = -1;
    std::vector<Account> accounts_;
    QString cursor_;
    int m_viewlistmode_ = kNone;
    int panel_ = 0;  // the mode whose panel is shown, 0 for none
    std::vector<WithdrawalPerson> people_;
    int personRow_ = -1;
    std::vector<WithdrawalGridRow> grid_;
    int current_ = -1;
    Money total_;
    Focus focus_ = Focus::None;
};

}  // namespace vorn::treasury
