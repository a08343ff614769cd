#pragma once

// The notice of a newer edition of the reporting program: the descriptor update_ver.xml that
// its maker publishes is read (no document type declaration accepted), its entry for this
// year's executable compared with the file in the program's folder, and the text shown when
// the descriptor's file is over a minute newer. The check at the form's opening is switched
// by the program's own settings table rkmem.dbf.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace vorn::reporting {

inline constexpr const char* kDescriptorName = "update_ver.xml";
inline constexpr const char* kSettingsTable = "rkmem.dbf";
inline constexpr const char* kCheckMarker = "mdkst.prg";

// Whether the switch of rkmem.dbf runs the check: written right-aligned in two characters,
// it ends with the digit 1 (1, 11 ... 91; a number too wide for two characters does not).
bool otuvRunsCheck(qint64 otuv);

// The executable the descriptor is compared for, by the computer's clock: in January the
// previous year's, otherwise the current one's, with "1" before ".exe" (rkch241.exe).
QString comparedProgramName(const QDate& today);

// A whole number with its digits in groups of three parted by blanks: 12 345 678.
QString digitGroups(const QString& number);

struct DescriptorEntry {
    QString version;
    QString size;
    QString date;  // dd.mm.yyyy as the descriptor writes it
    QString time;  // hh:mm:ss
};

struct Descriptor {
    DescriptorEntry program;  // the compared executable
    DescriptorEntry archive;  // VornNew.zip
    std::optional<QString> description;
};

// Reads the section "VornPlusOtchet" of a descriptor. Nothing, with *error, when the file
// cannot be read, is not well-formed, or declares a document type.
std::optional<Descriptor> readDescriptor(const QString& path, const QString& programName,
                                         QString* error);

// The text of the notice when the descriptor's executable is newer by more than a minute than
// the local one (its last change; `local` invalid when there is no such file). Nothing when
// no update is due; *error when the descriptor lacks its description.
std::optional<QString> updateNotice(const Descriptor& d, const QDateTime& local, QString* error);

// The message of an error of the descriptor, shown under " Error !".
QString descriptorErrorText(int number, const QString& message);

}  // namespace vorn::reporting
