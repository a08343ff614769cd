#pragma once

// The bank's payment registry read into the payment lines: each payment that names one child
// by the personal account becomes a line of kind "б" under the working month's batch of the
// child's group; what is refused, and the verdict of each control line on the totals, go into
// the report. m_rp_file_import is the hub's command: the file chosen, its folder kept for the
// workstation, the file read and imported, the report shown.

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>

namespace vorn::db {
class Database;
}
namespace vorn::ui {
class Ui;
}

namespace vorn::parentalfees {

struct RegistryImportResult {
    bool hadData = false;  // false: the file held no line of a registry; nothing was written
    QString report;        // the report's text, lines ending in CR
    int taken = 0;         // payment lines written
    bool failed = false;   // a write failed: nothing of the run was kept
    int cutLine = 0;       // the line the file was cut short in, nothing taken; 0 when whole
};

// The import of a registry's bytes (code page 1251) read from `path` (shown in the report),
// into the batches of the month of `workDate`; in one transaction, so that a run is taken
// whole or not at all.
RegistryImportResult importRegistry(db::Database& db, const QByteArray& bytes, const QString& path,
                                    const QDate& workDate);

// The largest registry file read.
inline constexpr qint64 kRegistryFileLimit = 64 * 1024 * 1024;

struct RegistryImportServices {
    std::function<QString()> folder;  // RP_File_Import, where the dialog starts
    std::function<void(const QString& folder)> keepFolder;
    std::function<void()> reload;  // the hub's upper panel, first row current
};

// The hub's m_rp_file_import: false when nothing was imported (cancelled, or no data).
bool m_rp_file_import(db::Database& db, ui::Ui& ui, const QDate& workDate,
                      const RegistryImportServices& services);

}  // namespace vorn::parentalfees
