#pragma once

// The printer of reports: the document of report.h on paper, in a preview, or in a PDF file.

#include "platform/report/report.h"

class QWidget;

namespace vorn::report {

// Writes the report as a PDF file; false, with the reason, when the file cannot be written.
bool writePdf(const Report& report, const QString& path, QString* error = nullptr);

// The preview of the report, from which it goes to the printer the user chooses (a PDF file
// among them); modal over `parent`.
void preview(const Report& report, QWidget* parent);

}  // namespace vorn::report
