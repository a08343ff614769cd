#pragma once

// form_rod_plata_posech2: the attendance sheet of a group for the month of the working date,
// new or edited, or only shown when an accrual has used it: for every child the days and
// hours attended. The plain half: the state, the lists, the questions, the checks and the
// write of the sheet with its lines.

#include "parentalfees/attendance/month_cells.h"
#include "parentalfees/records/group_month.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}
namespace vorn::ui {
class Ui;
}
namespace vorn::shell {
class ParentalFees;
}

namespace vorn::parentalfees {

class form_rod_plata_posech2 {
public:
    static inline const QString kFormName = QStringLiteral("form_rod_plata_posech2");
    static inline const QString kCaption = QStringLiteral("Создание табеля посещения...");
    enum class State { New, Initialising, Editing };
    enum class Field { Group, Days, Hours, List };

    struct Line {
        QString name;
        int days = 0;
        Money hours;
        std::int64_t child = 0;
    };
    // Opens a form by name; the key it answers in G_Return.
    using OpenForm = std::function<int(const QString& form, const QVariantList& args)>;
    // Shows the two-list chooser modally.
    using RunChooser = std::function<void(form_rod_plata_edit_grup& chooser)>;

    form_rod_plata_posech2(db::Database& db, ui::Ui& ui, shell::ParentalFees& fees, int kodOrg,
                           QDate workDate, OpenForm openForm, RunChooser runChooser);

    // No argument: a new sheet; the key of a sheet: that sheet (a second argument is taken
    // and means nothing). False when the window is not to open: the sheet is gone, or its
    // group has no schedule (said).
    bool Init(const QVariantList& args);

    // --- what the window shows --------------------------------------------------------------
    State state() const { return state_; }
    bool used() const { return m_DateOtr.isValid(); }
    QString title() const;
    QString cancelCaption() const;
    const std::vector<GroupChoice>& groups() const { return groups_; }
    std::optional<std::int64_t> group() const { return group_; }
    const std::vector<Line>& lines() const { return lines_; }
    Month month() const { return month_; }
    int monthDays() const { return month_.last.day(); }
    Money hoursLimit() const { return Money::fromWhole(24 * monthDays()); }
    std::optional<int> days() const { return m_Days; }
    std::optional<Money> hours() const { return m_Hours; }
    bool highlighted(Field field) const;
    Field focus() const { return focus_; }
    // Set when the form is to close (a group without a schedule).
    bool closing() const { return closing_; }

    // --- what the user does -----------------------------------------------------------------
    // A group picked in the box (none: the box emptied). False when the form is to close.
    bool chooseGroup(std::optional<std::int64_t> key);
    // Typing into the header fields: an empty value is lacking, a value above the limit is
    // taken as the limit, and the user is told. Leaving a field with a value asks whether
    // every child gets it.
    void typeDays(std::optional<int> days);
    void typeHours(std::optional<Money> hours);
    void leaveDays();
    void leaveHours();
    // A line's cells; false for a row that is not there or a value below 0, and, said, for
    // days past the month's days or hours past 24 a day (refused).
    bool setLineDays(int row, int days);
    bool setLineHours(int row, Money hours);
    // What was typed into a line's days or hours cell, read whole at its column's places:
    // false, said, for a text that is no such figure; else as the setter of the column.
    bool typeLineCell(int row, CellFigure figure, const QString& typed);
    // "Редактировать детей".
    void editChildren();
    // The add-group button; false when the form is to close.
    bool addGroup();
    // "Сохранить": true when the sheet was saved and the window closes.
    bool save();

    // --- the result -------------------------------------------------------------------------
    int G_iIDActivTable = -1;
    int G_Return = -1;

private:
    bool groupChanged(std::optional<std::int64_t> key);
    bool saveFor(std::optional<std::int64_t> group);
    bool write(std::int64_t group);
    bool loadGroups();
    bool loadSchedule(std::int64_t group);
    void rebuildLines(std::int64_t group);
    bool refuse(const QString& text, const QString& caption, Field field);
    bool ask(const QString& question);

    db::Database& db_;
    ui::Ui& ui_;
    shell::ParentalFees& fees_;
    int kodOrg_;
    QDate workDate_;
    OpenForm openForm_;
    RunChooser runChooser_;
    State state_ = State::New;
    std::optional<std::int64_t> key_;
    std::optional<std::int64_t> previous_;
    std::optional<std::int64_t> group_;
    Month month_;
    QDate m_DateOtr;
    std::optional<int> m_Days;
    std::optional<Money> m_Hours;
    bool daysTyped_ = false;
    bool hoursTyped_ = false;
    std::vector<GroupChoice> groups_;
    std::vector<Line> lines_;
    Field focus_ = Field::Group;
    bool closing_ = false;
};

}  // namespace vorn::parentalfees
