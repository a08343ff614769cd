#pragma once

// The layout printer: a layout drawn on a page, previewed with the choice of printer (a PDF
// file among them) and written to PDF.

#include "platform/report/form_layout.h"

class QPainter;
class QWidget;

namespace vorn::report::form {

// The page drawn with `painter`, whose device is `dotsPerMm` dots to the millimetre.
void render(QPainter& painter, const Layout& layout, const Values& values, double dotsPerMm);
// The page written as a PDF file; false with the reason when it could not be.
bool writePdf(const Layout& layout, const Values& values, const QString& path, QString* error);
// The preview, modal, whose print button asks for the printer (a PDF file among them).
void preview(const Layout& layout, const Values& values, QWidget* parent = nullptr);

}  // namespace vorn::report::form
