#pragma once

#include <QString>

namespace vorn::shell {

// What shellexe returns, in the shell's numbering: above 32 is success.
inline constexpr int kShellDone = 42;
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellNoAssociation = 31;

// Opens a file or folder with the desktop's program for it, or starts a program with the
// parameters split into arguments as a command line quotes them (never run by a command
// interpreter). Returns -1 for an empty file name; does not wait for what it started.
int shellexe(const QString& file, const QString& workingFolder = {}, const QString& verb = {},
             const QString& parameters = {});

}  // namespace vorn::shell
