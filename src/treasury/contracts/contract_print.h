#pragma once

// The three official forms about a contract, filled from the contract editor as it stands
// (saved or not): the information on a state or municipal contract for the register, the
// information on its execution or termination, and the information on an accepted budget
// obligation (form 0531702). Each form is a set of texts and tables computed here and handed
// to the template engine; only the second form reads documents of the database.

#include "shell/services/xvalue.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace vorn::db {
class Value;
}
namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

class form_dogovor_edit;

struct ContractPrintChoice {
    QString code;
    QString text;
    QString templateName;
};

// One table of a form as the engine takes it: the cells of each row, and for tables with
// format lines the `formatline` of each row (0 none).
struct ContractPrintTable {
    std::vector<std::vector<db::Value>> rows;
    std::vector<int> formatline;
    bool withFormatLine = false;
    int size() const { return int(rows.size()); }
};

struct ContractPrintForm {
    QString templateName;
    std::array<QString, 39> texts;  // 1 to 38
    std::vector<ContractPrintTable> tables;
    // The spare rows of the first sheet to delete after the tables were put in, in order:
    // the first row and the number of rows.
    std::vector<std::pair<int, int>> deletions;
};

class ContractPrint {
public:
    static inline const QString kZero = QStringLiteral("0");
    static const std::vector<ContractPrintChoice>& choices();

    ContractPrint(shell::Session& session, form_dogovor_edit& editor);

    // The form of a choice's code; false when the code is none of the three or a working
    // list could not be read.
    bool compute(const QString& code, ContractPrintForm* out);
    // Computes the form, fills its template, deletes the spare rows and shows the workbook.
    // False when the template or the workbook failed (the engine has told the user).
    bool print(const QString& code);
    // The file the last print saved.
    QString savedFile() const { return saved_; }

private:
    bool form1(ContractPrintForm* f);
    bool form2(ContractPrintForm* f);
    bool form3(ContractPrintForm* f);
    void customerTexts(std::array<QString, 39>& t);
    bool budgetTable(const QStringList& kinds, int emptyAfterCode, int formatline,
                     ContractPrintTable* table, QStringList* years);
    bool subjectsTable(ContractPrintTable* table);
    ContractPrintTable counterpartyTable();

    QString amount(double v, QChar point) const;
    QString dateLong(const QDate& d) const;
    QString dateShort(const QDate& d) const;

    shell::Session& session_;
    form_dogovor_edit& editor_;
    QString saved_;
};

}  // namespace vorn::treasury
