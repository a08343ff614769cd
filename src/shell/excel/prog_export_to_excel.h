#pragma once

// The second road to a workbook: templates filled through their named ranges by a program
// written for each template, not through tags.

#include <QString>

#include <functional>
#include <vector>

namespace vorn::xlsx {
class Workbook;
}

namespace vorn::shell {

// What the caller hands the filler beside the template: the cursor it selected (its name)
// and the layout form of m_xls_ver; the program adds the template's file, for the filler to
// name it when the template lacks a cell it fills.
struct ExcelFillerInput {
    QString cursor;
    QString m_xls_ver;
    QString templateFile;
};

// A filler writes into the opened template; `variant` tells it which layout it has. False
// when it could not fill it (it has told the user why): nothing is saved.
using ExcelFiller =
    std::function<bool(xlsx::Workbook& workbook, int variant, const ExcelFillerInput& input)>;

struct ExcelFillerEntry {
    QString templateName;  // exactly as the callers name the template
    QString program;       // the filler's name
    int variant = 0;
};

// The templates that have a filler, and which.
const std::vector<ExcelFillerEntry>& excelFillers();

// Each subsystem registers its filler under its name when it is linked in; a template whose
// filler is not registered is refused with a message.
void registerExcelFiller(const QString& program, ExcelFiller filler);
void unregisterExcelFiller(const QString& program);

// The caller's variables m_NameTemplateFile and m_NameOutputFile. Opens the template from
// "templates", runs its filler, saves it as the output name in "Выходные Формы" (an older
// file of that name is replaced) and shows it. Gives the saved file, or nothing when the
// program stopped.
QString prog_export_to_excel(const QString& m_NameTemplateFile, const QString& m_NameOutputFile,
                             const ExcelFillerInput& input = {});

}  // namespace vorn::shell
