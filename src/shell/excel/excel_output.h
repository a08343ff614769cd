#pragma once

// Saving a filled workbook in the output folder, as both roads to a workbook do: an older
// file of the name is replaced, and one that another program holds open leads to the
// question whether to save under a temporary name.

#include <QString>
#include <QStringList>

namespace vorn::xlsx {
class Workbook;
}

namespace vorn::shell {

// A file that another program has open: a spreadsheet program's lock file lies beside it,
// or it cannot be opened for writing.
bool fileLocked(const QString& path);

// "Name.xls" becomes "Name.xlsx"; a name without an extension gets ".xlsx".
QString workbookFileName(const QString& name);

// The file of a template named `name` in `folder`, in any letter case: a template named with
// ".xlt", ".xlsx" or ".xltx" that is not there under that name is the file of the same name in
// another of them (.xlsx first, the older .xlt last); missing, an ".xlt" is told as its .xlsx.
QString templateFile(const QString& folder, const QString& name);

// Tells that the template `file` (its name is shown) lacks what its print fills, each of
// `missing` named ("имя \"name_1\"", "лист 2"): no form is made, for a form saved without
// them would pass for a filled one.
void tellTemplateLacks(const QString& file, const QStringList& missing);

struct SavedWorkbook {
    bool saved = false;
    bool declined = false;  // the user would not save under a temporary name
    QString path;
};

// Saves `wb` as `name` (its path characters replaced) in `folder`, replacing an older file. When
// that file is locked the user is asked; Yes saves under "tmp_NN__" + the name, the first NN from
// 01 to 50 that is free or not locked (the 50th after 50 failures). A save that fails is reported.
SavedWorkbook saveReplacing(xlsx::Workbook& wb, const QString& folder, const QString& name);

// Shows a saved workbook with the desktop's spreadsheet program. When no program takes it the
// user is told where the file lies, beginning with `written` ("Форма записана в файл" when
// empty): a print that neither shows nor says anything looks as if it was lost. False when it
// was not shown.
// Tells that a workbook could not be written to path, with the writer's reason.
void tellNotSaved(const QString& path, const QString& error);

bool showSavedWorkbook(const QString& path, const QString& written = {});

// Writes `wb` to a new file of the temporary folder, which stays for the program that is to
// show it. Its path, or empty when it could not be written: that is reported and leaves no
// file behind.
QString saveTemporaryCopy(xlsx::Workbook& wb);

// Shows a workbook that its print does not save: a temporary copy is written and shown, the
// output folder keeps nothing. The copy's path, or empty when it was not shown; a copy that
// could not be written is reported and leaves no file behind.
QString showTemporaryCopy(xlsx::Workbook& wb);

}  // namespace vorn::shell
