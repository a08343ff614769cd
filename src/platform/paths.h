#pragma once

#include <QString>

namespace vorn::paths {

// The program folder: the folder of the executable, unless a test set its own.
QString programFolder();
void setProgramFolder(const QString& folder);

// A path as the system stores it ("dat\", "templates\form.xlsx"), relative to the program
// folder unless absolute, in the platform's form. This is the one place that turns stored
// Windows-style paths into ours.
QString local(const QString& stored);
QString local(const QString& stored, const QString& base);

// A file name made from typed text: path characters replaced, never leading out of a folder.
QString safeFileName(const QString& name);

}  // namespace vorn::paths
