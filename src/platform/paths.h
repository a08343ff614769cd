#pragma once

#include <QString>

namespace vorn::paths {

// The program folder: the folder of the executable, unless a test set its own.
QString programFolder();
void setProgramFolder(const QString& folder);

// A path as the system stores it ("dat\", "templates\form.xlsx"), relative to the program
// folder unless absolute, in the platform's form. This is the one place that turns stored
// Windows-style paths into ours. Stored names were written for a file system that ignores
// case, so a folder or file that exists under another spelling of its name ("Выходные
// Формы" for "Выходные формы") is the one meant, and the result names it as it is on disk.
QString local(const QString& stored);
QString local(const QString& stored, const QString& base);

// The entry `name` of `folder` as it is spelled on disk: the exact name when it exists,
// else the first entry that differs from it only in case; empty when there is none.
QString findIgnoringCase(const QString& folder, const QString& name);

// A file name made from typed text: path characters replaced, never leading out of a folder.
QString safeFileName(const QString& name);

}  // namespace vorn::paths
