#pragma once

// The accounting reference card (form 0504833) of the document in the editor: its operations
// from the working list with their codes and the organisation's requisites, filled into one
// of two templates. It reads the working list and the reference books and writes nothing to
// the database.

#include "documents/working_lists.h"
#include "platform/db/value.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "ui/grids/form_select_any_arr.h"

#include <QDate>
#include <QString>

#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::documents {

// The name of the organisation's analytic item of a kind, empty when there is none.
QString analyticItemName(shell::Session& session, const QString& kind, const QString& item);

class ReferenceCard {
public:
    static constexpr const char* kTemplate1 = "Бухгалтерская справка (Ф-0504833).xlt";
    static constexpr const char* kTemplate2 = "Бухгалтерская справка (Ф-0504833) v2.xlt";

    ReferenceCard(shell::Session& session, const WorkingLists& lists)
        : session_(session), lists_(lists) {}

    // The layouts offered, the code hidden: "1" the card, "2" its new layout.
    static grids::SelectArray layouts();

    // What the card prints of one side of an operation: the budget code, the account with
    // its budget kind, and the operation code of the account.
    struct SideCodes {
        QString code1, code2, code3;
    };
    static SideCodes codes(const Operation& op, bool debit, int sizeCstat);

    // The subdivision's name when the operations name exactly one of the organisation's
    // subdivisions of the working year, empty otherwise.
    QString subdivision() const;
    // The journals of the operations' correspondences, trimmed, ascending, joined by ",".
    QString journals() const;

    // The rows of the card's table in the layout: 15 columns and formatline for layout 1,
    // 99 columns for layout 2.
    std::vector<db::Args> rows(int layout) const;

    struct Document {
        QDate datecreate;
        QString numdok;
        QString soder;
    };
    // Fills the template of the layout and saves it in the output folder (shown to the
    // user): what the engine gave back.
    shell::ExcelResult print(int layout, const Document& doc);

private:
    struct Pair {
        bool allowed = false;
        QString im, zur;
    };
    Pair pair(const Operation& op) const;

    shell::Session& session_;
    const WorkingLists& lists_;
};

}  // namespace vorn::documents
