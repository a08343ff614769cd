#pragma once

// form_doverennosti_all: the powers of attorney of the organisation issued in a period, on a
// grid panel, with the editor opened for adding, editing and copying, the delete of a power
// of attorney with its goods lines, and the print of the list. The plain half; the window
// lays out the period, the panel and "Отмена".

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace vorn::shell {
class Session;
}
namespace vorn::panels {
class GridPanelState;
}

namespace vorn::treasury {

class form_doverennosti_all {
public:
    static inline const QString kCaption = QStringLiteral(" Доверенности");
    static inline const QString kTemplate = QStringLiteral("spr_template_doverennost.xlt");
    static inline const QString kPrintTitle = QStringLiteral("Доверенности");

    // The editor by its arguments (id, mode, copy flag); what it left in G_Return, or nothing
    // when it did not touch it.
    using OpenEditor = std::function<std::optional<int>(std::int64_t id, int mode, bool copy)>;

    // Opening the list clears the goods lines that no open editor holds (unsaved_lines.h).
    form_doverennosti_all(shell::Session& session, OpenEditor openEditor);

    // The period: the working date's month to start with. Changing it reloads the list.
    QDate date1() const { return date1_; }
    QDate date2() const { return date2_; }
    void setRange(const QDate& from, const QDate& to);

    // The panel's query, captions, delete and hooks.
    void describe(panels::GridPanelState& panel);
    // After the toolbar chose another organisation or working date: the list is read again,
    // so that no power of attorney of the former organisation is edited or copied under the
    // new one's employees.
    void orgrefresh();

    // " Печать": the rows of the period that the find text allows, into the template. False
    // when no workbook was written.
    bool print();

    // The rows that the print writes, as a cursor of the given name: employee, date of issue,
    // number and supplier, by number, date and employee.
    bool printRows(const QString& cursor, const QString& findText);

private:
    shell::Session& session_;
    OpenEditor openEditor_;
    QDate date1_;
    QDate date2_;
    panels::GridPanelState* panel_ = nullptr;
};

}  // namespace vorn::treasury
