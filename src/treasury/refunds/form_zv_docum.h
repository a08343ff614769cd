#pragma once

// form_zv_docum: one refund request of the working organisation, new, edited, copied or only
// printed. The plain half: the request's values, the reactions of its counterparty pickers,
// the proposed number and the save; the window (form_zv_docum_ui.h) lays out its five pages.

#include "platform/db/fixed.h"
#include "shell/services/record_stamp.h"
#include "shell/services/xvalue.h"
#include "treasury/records/editor_modes.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

// One row of ZV_Docum. The coded lists hold the position of their entry (1 the first, 0 none
// chosen); the pickers the c_tab of a bankrekb row, -1 for none.
struct RefundRequest {
    QString NOM_ZV;
    QDate DATE_ZV;
    std::int64_t ID_UBP = -1;
    QString LS_UBP;
    QString INN_UBP;
    QString KPP_UBP;
    std::int64_t ID_GRS = -1;
    QString GLAVA_GRS;
    std::int64_t ID_FO = -1;
    std::int64_t ID_TOFK = -1;
    QDate DATE_POD;
    QString TYPE_KBK = QStringLiteral("  ");
    QString KBK;
    int VID_S = 1;
    QString OKATO;
    Money SUM_V;
    QString KOD_V;
    Money SUM_R;
    int SEQ = 1;
    int VID_PL = 4;  // "3 - электронно"
    QString NAZN_PL;
    QString ADD_KLASS;
    bool DO_Enable = false;
    QString VID_DO;
    QString NOM_DO;
    QDate DATE_DO;
    bool NOM_Enable = false;
    QString NOM_DOC;
    QDate DATE_DOC;
    Money SUM_M;
    QString INN;
    QString KPP;
    std::int64_t ID_POL = -1;
    QString INN_POL;
    QString KPP_POL;
    QString OKATO_POL;
    QString LS_POL;
    QString BS_POL;
    QString NAME_BIC;
    QString BIC_BANK;
    QString BS_KS_BANK;
    QString KBK_RCP;
};

// The request of the key; nothing when there is none.
std::optional<RefundRequest> readRefundRequest(db::Database& db, std::int64_t id);

class form_zv_docum {
public:
    static inline const QString kCaption = QStringLiteral("Заявки на возврат ...");
    // The rouble's code by the currency classifier, as every Treasury file carries it.
    static inline const QString kRouble = QStringLiteral("643");
    static const QStringList kVidS;  // "Вид средств для осуществления возврата:"
    static const QStringList kSeq;    // "Очерёдность платежа:"
    static const QStringList kVidPl;  // "Вид платежа:"
    // Requisites types the pickers offer: the participants and bodies, the recipient.
    static constexpr int kBodiesType = 4;
    static constexpr int kRecipientType = 6;
    // Widths the boxes take, as their columns hold them.
    static constexpr int kNumberWidth = 15;
    static constexpr int kTargetCodeWidth = 20;

    explicit form_zv_docum(shell::Session& session);

    using Mode = EditorMode;
    // The key of a request (not a number: none) and the copy flag. A key that finds no
    // request opens a new one.
    void open(const shell::XValue& key = {}, bool copy = false);
    Mode mode() const { return mode_; }
    QString caption() const;
    // The request being edited; -1 for a new one or a copy until its first save.
    std::int64_t key() const { return key_; }

    RefundRequest shown;

    // The participant chosen in its picker: its personal account, INN and KPP. A cleared
    // picker (a key of 0 or less) leaves them.
    void participantChosen(std::int64_t key);
    // The recipient chosen: its INN, KPP, OKATO and both accounts, and its bank's name, BIC
    // and correspondent account when it has a bank row.
    void recipientChosen(std::int64_t key);

    // "Записать": every field as shown, the organisation the working one. The key saved, or
    // nothing when the write failed (the error handler has told). With `keepOpen` the
    // window stays and a later save updates the same row.
    std::optional<std::int64_t> cmdSave(bool keepOpen = false);
    // What the caller reads in G_Return: the saved key, -1 after a cancel.
    int G_Return = -1;
    // True once the window is to close after a save.
    bool closing() const { return closing_; }
    void cmdCancel();

    // One above the largest leading number of the organisation's requests, every year.
    QString nextNumber() const;

    // The stored text of a list's position and back: VID_S and SEQ hold the position
    // ("0" for none), VID_PL the position minus one ("" for none).
    static QString storedPosition(int position) { return QString::number(position); }
    static int positionOfStored(const QString& stored, int count);
    static QString storedVidPl(int position);
    static int positionOfVidPl(const QString& stored);

private:
    shell::Session& session_;
    Mode mode_ = Mode::New;
    std::int64_t key_ = -1;
    // What was read of the stored request, for the save to tell a change made elsewhere.
    shell::RecordStamp read_;
    bool closing_ = false;
};

}  // namespace vorn::treasury
