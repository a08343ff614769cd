#pragma once

// The forms that the journal's menu prints of an asset or inventory document, each as the
// texts and table blocks it adds to the frame: the acceptance-transfer act 0504101 (codes 1,
// 30, 32), the notice 0504805 (codes 3, 7), the free-form act (code 4), the requisitions,
// consignment notes and the card 0504204, 0504234, 0504205, 0504206 (codes 6, 19, 20, 21).

#include "output/document_lines.h"
#include "output/print_frame.h"

namespace vorn::shell {
class cls_Error;
}

namespace vorn::output {

// --- the act 0504101 -------------------------------------------------------------------
// The depreciation method that the act states for an asset of that price commissioned then;
// `threshold` is the price up to which assets commissioned after 2007 are written off whole.
QString depreciationMethod(Money price, const QDate& commissioned, Money threshold);
// The account entry of one side of an operation as the act prints it.
QString actEntryText(const OperationRow& op, bool debit, bool receiving, int year, int sizeCstat,
                     const shell::cls_Error& rules);
FormContent acceptanceAct(shell::Session& session, const JournalDocument& doc,
                          const FrameHeader& header, const QString& code);

// --- the notice 0504805 ----------------------------------------------------------------
// The code text of a side of an operation, the account's last three characters replaced by
// `lastThree` when it is given.
QString noticeCodeText(const OperationRow& op, bool debit, int sizeCstat,
                       const QString& lastThree = {});
FormContent notice(shell::Session& session, const JournalDocument& doc, const FrameHeader& header,
                   const QString& code);

// --- the free-form act -----------------------------------------------------------------
FormContent freeAct(shell::Session& session, const JournalDocument& doc, const FrameHeader& header);

// --- requisitions, consignment notes and the card --------------------------------------
// A printed line of material movement.
struct MovementLine {
    QString vidb, schd, schk;  // schd and schk as "4 101 34 310"
    QString immat, numinv, edizm;
    Quantity kolm;
    Money summ, cena;
    QString kodmat;
    QString kodxrd, imxrd, kodmold, immold;  // the receiving side
    QString kodxrk, imxrk, kodmolk, immolk;  // the giving side
    bool issue = false;
    int mes_isp = 0;
};
std::vector<MovementLine> movementLines(shell::Session& session, const JournalDocument& doc);
FormContent requisition(shell::Session& session, const JournalDocument& doc,
                        const FrameHeader& header, const QString& code);

// The form of any of these codes; nothing for another code.
std::optional<FormContent> assetForm(shell::Session& session, const JournalDocument& doc,
                                     const FrameHeader& header, const QString& code);

}  // namespace vorn::output
