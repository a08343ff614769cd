#pragma once

// The prints of the journal's kinds that have one form each: the correction certificate
// 0504833, the memorial order, the requisitions and consignment notes of the stock kinds, and
// the values that the cash and payment windows start from. Each form is its lines and slots as
// values; the export goes through the frame's engine part.

#include "documents/editor_print.h"
#include "output/print_frame.h"
#include "platform/db/fixed.h"
#include "ui/grids/form_select_any_arr.h"

#include <QString>

#include <vector>

namespace vorn::output {

// --- the correction certificate (kind 61) ---------------------------------------------
struct CorrectionLine {
    QString razdel, podrazd, heading, schd, schk;
    Money sumop;
};
// The operations on a subdivision of the organisation in `year`, in the certificate's order.
std::vector<CorrectionLine> correctionLines(db::Database& db, int org, int year,
                                            std::int64_t counter);
FormContent correctionCertificate(shell::Session& session, const JournalDocument& doc);

// --- the memorial order (kind 38) ------------------------------------------------------
struct MemorialLine {
    QString im, vidb, schd, schk, razdel, stat, cstat, vrash;
    Money sumop;
};
// The operations whose pair of accounts the correspondence table of `year` holds.
std::vector<MemorialLine> memorialLines(db::Database& db, int year, std::int64_t counter);
FormContent memorialOrder(shell::Session& session, const JournalDocument& doc);

// --- the requisitions of kinds 33 to 35 ------------------------------------------------
struct StockLine {
    QString immat, numinv, edizm, kodmat;
    QString schd, schk;  // the codes as the requisitions print them
    Quantity kolm;
    Money sumed, summ;
    QString imxr, immol;
    QString schd_part, schk_part;
};
std::vector<StockLine> stockLines(shell::Session& session, std::int64_t counter);
// The menu: codes 1, 2, 4 and 3 (the invoice window), widths "0,800", "1" stood on.
grids::form_select_any_arr stockMenuDialog();
// The form of code 1, 2 or 4; nothing for another code.
std::optional<FormContent> stockForm(shell::Session& session, const JournalDocument& doc,
                                     const QString& code);

// --- the cash and payment windows ------------------------------------------------------
documents::PlatPor platPor(shell::Session& session, const JournalDocument& doc);

}  // namespace vorn::output
