#pragma once

// The write of one document with its operations: the checks of its header, then one
// transaction for the document row, its history, the print rows and the cash request made
// for it, and its operations in list order with their material lines and subsidy codes.
// Every writer of documents goes through here: the document editor with its working lists,
// and every other writer with the document handed in as a value.

#include "documents/working_lists.h"
#include "platform/db/database.h"
#include "platform/db/sql_condition.h"
#include "platform/ui/ui.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace vorn::shell {
struct PublicVars;
class cls_Error;
class cls_Adm;
class cls_Org;
}  // namespace vorn::shell

namespace vorn::documents {

// The user may edit documents of the kind: the administrator always, another login for the
// kinds of its list. False after the message.
bool kindAllowed(const shell::PublicVars& vars, shell::cls_Adm& oadm, ui::Ui& ui,
                 const QString& koddok);
// The same for every kind of the documents under the condition (over `documents`): the first
// kind refused stops. False also when the documents cannot be read.
bool kindsAllowed(const shell::PublicVars& vars, shell::cls_Adm& oadm, ui::Ui& ui, db::Database& db,
                  const db::SqlCondition& documentsWhere);

// A key for the rows prepared for a document that is not yet written (the print forms):
// negative, never -1, and different in every run of the program, so that two workstations
// preparing new documents at once never take or delete each other's rows.
std::int64_t unsavedDocumentKey();

struct DocumentHeader {
    QString koddok;
    QString numdok;
    QString soder;
    QDate datdok;      // the posting date
    QDate datecreate;  // the creation date: the month in which the number is unique
    QString rsch;      // the settlement account, empty where the kind has none
    std::int64_t c_dogovor = 0;
};

struct WriteRequest {
    std::int64_t doc_counter = 0;  // 0 for a document not yet written
    DocumentHeader header;
    QString save_printform;     // tplat, table_viddok_pko or table_viddok_rko; empty for none
    std::int64_t printKey = 0;  // the key that its unsaved rows carry
    std::int64_t m_doc_print_24_zr = -1;
    bool fl_ForPrint = false;
    // The stamp of the stored document when the editor read it (DocumentWrite::stamp): a
    // save over a document that another workstation changed since is refused. Empty for a
    // writer that read nothing to keep (an import, a generated document).
    QByteArray openedStamp;
    // False for a kind whose numbers may repeat whatever its row of viddokb says.
    bool numberTest = true;
    // False for a writer whose operations follow fixed rules of its own rather than what a
    // user entered (their pairs need not be in the correspondences); for values only.
    bool checkOperations = true;
    // The message of a failed transaction; empty for the common one. Its caption and icon,
    // the common information box when empty.
    QString failureMessage;
    QString failureCaption;
    int failureIcon = 0;
};

// One operation of a document handed in as a value. row.tmpEdit_id is the stored key of an
// operation of the document that is kept (links of other operations to it stay); 0 for a new
// one. The lines are written in their order; their own id is ignored.
struct OperationValue {
    ListRow row;
    std::vector<MaterialLine> lines;
    // The boxes whose emptiness the operation check asks about (none of the panel is open).
    OpenFields open{.budgetKind = false};
};

struct DocumentValue {
    std::vector<OperationValue> operations;
    // Rows the document owns beside its operations (an off-balance placement, a link from
    // the record that made it), written in the transaction once the keys are known: the
    // document's, and its operations' in the order given. False fails the write.
    std::function<bool(db::Database& db, std::int64_t counter,
                       const std::vector<std::int64_t>& operationKeys)>
        rows;
    // When the rows refused the write for a reason of their own (what they were to link was
    // changed by another workstation meanwhile), the message that says so in place of the
    // failure's; empty for a failure.
    std::function<QString()> refusal;
};

enum class WriteFocus { None, Kind, Number };

struct WriteOutcome {
    enum class Result { Refused, Proceed, NothingToWrite, Written };
    Result result = Result::Refused;
    WriteFocus focus = WriteFocus::None;
    std::int64_t counter = 0;  // the document's key after a write
    QByteArray stamp;          // after a write: the document's stamp as written
    bool ok() const { return result != Result::Refused; }
};

class DocumentWrite {
public:
    DocumentWrite(db::Database& db, shell::PublicVars& vars, shell::cls_Error& oerror,
                  shell::cls_Adm& oadm, shell::cls_Org& oorg, ui::Ui& ui, WorkingLists& lists)
        : db_(db), vars_(vars), oerror_(oerror), oadm_(oadm), oorg_(oorg), ui_(ui), lists_(&lists) {}
    // For writers of documents handed in as values, and for the delete.
    DocumentWrite(db::Database& db, shell::PublicVars& vars, shell::cls_Error& oerror,
                  shell::cls_Adm& oadm, shell::cls_Org& oorg, ui::Ui& ui)
        : db_(db), vars_(vars), oerror_(oerror), oadm_(oadm), oorg_(oorg), ui_(ui) {}

    // What the stored document is: its row, its operations, their material lines and
    // additional rows, as one digest. Two readings differ when anything of it was written
    // between them; empty when the document is not there. With a contract: the stamp the
    // document would have with that contract and all else as it is.
    QByteArray stamp(std::int64_t counter, std::optional<std::int64_t> contract = std::nullopt);

    // The tables whose rows a print command may prepare for an unwritten document.
    static bool isPrintFormTable(const QString& table);
    static const QStringList& printFormTables();
    // A document belongs to the working organisation: with none chosen there is nowhere to
    // put one, and the user is told what to choose. False after the message.
    static bool organisationChosen(const shell::PublicVars& vars, ui::Ui& ui);

    // The organisation, the kind and the user's right to it, the number, the closed period
    // and the number's uniqueness, each with its message: Proceed, Refused, or NothingToWrite
    // for a document of the closed period written for printing.
    WriteOutcome check(const WriteRequest& request);
    // The transaction. Written with the counter, or Refused after the message, with nothing
    // written and the working lists as they were. The operation log follows the commit.
    WriteOutcome write(const WriteRequest& request);
    // A document handed in as a value: check(), every operation
    // through OperationCheck with the user (a refusal or a No stops it), then the same
    // transaction with the value's rows. Written with the counter, or Refused after the
    // message with nothing written.
    WriteOutcome write(const WriteRequest& request, const DocumentValue& document);

    // The delete of a stored document with every row it owns, in one transaction that logs
    // the document before any of it goes (the log goes with the rest when it is rolled
    // back). The caller has asked the user. False after the message, with nothing deleted.
    bool remove(std::int64_t counter);

    // Runs inside the transaction after every statement and before the commit; false
    // fails the write. Tests hold or break a write there.
    std::function<bool()> beforeCommit;

    // Whether the document is still in the database (another workstation may have deleted it).
    bool documentExists(std::int64_t counter);

private:
    void deletedMessage();
    void changedMessage();
    bool numberTaken(const WriteRequest& request);
    void numberMessage(const WriteRequest& request);
    struct Planned {
        ListRow row;
        std::vector<MaterialLine> lines;
    };
    bool writeOperations(std::int64_t counter, bool existing, const std::vector<Planned>& ops,
                         const std::set<std::int64_t>& stored, std::vector<std::int64_t>& ids);
    // The operations are planned inside the transaction, after the cash request's lines
    // have given the working lists their keys.
    WriteOutcome transact(const WriteRequest& request,
                          const std::function<std::vector<Planned>()>& plan,
                          const std::set<std::int64_t>& stored, const DocumentValue* value,
                          std::vector<std::int64_t>& ids);

    db::Database& db_;
    shell::PublicVars& vars_;
    shell::cls_Error& oerror_;
    shell::cls_Adm& oadm_;
    shell::cls_Org& oorg_;
    ui::Ui& ui_;
    WorkingLists* lists_ = nullptr;
};

}  // namespace vorn::documents
