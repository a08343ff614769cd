#pragma once

// form_rod_plata_nachisl: the accrual of the parental fee of a group for the month of the
// working date, new or edited (a posted accrual is never opened): the type and rate of the
// group's tariff, and for every child the coefficient, days, hours and amount, from the
// registrations and the schedule or from the group's attendance sheet. The plain half: the
// state, the lists, the formulas, the questions, the checks and the write of the accrual with
// its lines and the mark of its sheet.

#include "parentalfees/attendance/month_cells.h"
#include "parentalfees/records/group_month.h"
#include "platform/db/fixed.h"
#include "shell/services/record_stamp.h"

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

class form_rod_plata_nachisl {
public:
    static inline const QString kFormName = QStringLiteral("form_rod_plata_nachisl");
    static inline const QString kCaption = QStringLiteral("Создание начисления...");
    static inline const QString kUnknownType = QStringLiteral("Неизвестный тип оплаты.");
    enum class State { New, Initialising, Editing };
    enum class Field { Group, Days, Hours, Tip, Rate, Total, List };
    // The types in the order of the type box; the first letter of each is stored.
    enum Tip { None = -1, Monthly = 0, Daily = 1, Hourly = 2, FromTotal = 3 };
    using Coefficient = Fixed<4>;

    struct Line {
        QString name;
        Coefficient kof;
        int days = 0;
        Money hours;
        Money amount;
        std::int64_t child = 0;
    };
    using OpenForm = std::function<int(const QString& form, const QVariantList& args)>;
    using RunChooser = std::function<void(form_rod_plata_edit_grup& chooser)>;

    form_rod_plata_nachisl(db::Database& db, ui::Ui& ui, shell::ParentalFees& fees, int kodOrg,
                           QDate workDate, OpenForm openForm, RunChooser runChooser);

    // No argument: a new accrual; the key of an accrual: that one (a second argument means
    // nothing). False when the window is not to open: the accrual is gone or posted.
    bool Init(const QVariantList& args);

    // --- what the window shows --------------------------------------------------------------
    State state() const { return state_; }
    QString title() const;
    QString saveCaption() const;
    QString rateLabel() const;
    bool rateEnabled() const { return rateEnabled_; }
    bool totalEnabled() const { return totalEnabled_; }
    const std::vector<GroupChoice>& groups() const { return groups_; }
    std::optional<std::int64_t> group() const { return group_; }
    const std::vector<Line>& lines() const { return lines_; }
    Month month() const { return month_; }
    int monthDays() const { return month_.last.day(); }
    Money hoursLimit() const { return Money::fromWhole(24 * monthDays()); }
    std::optional<int> days() const { return m_Days; }
    std::optional<Money> hours() const { return m_Hours; }
    int tip() const { return m_Tip; }
    Money rate() const { return m_Rate; }
    // "Итого начислено:": the total to distribute for "Из итоговой суммы", else the sum of the
    // amounts as they are saved (each to the fee rounding).
    Money total() const;
    int count() const { return int(lines_.size()); }
    bool useSheet() const { return useSheet_; }
    std::optional<std::int64_t> sheet() const { return sheet_; }
    bool highlighted(Field field) const;
    Field focus() const { return focus_; }

    // --- what the user does -----------------------------------------------------------------
    // A group picked in the box (none: the box emptied).
    void chooseGroup(std::optional<std::int64_t> key);
    void chooseTip(int tip);
    void typeDays(std::optional<int> days);
    void typeHours(std::optional<Money> hours);
    void typeRate(Money rate);
    // Every keystroke in the total field of "Из итоговой суммы".
    void typeTotal(Money total);
    void leaveDays();
    void leaveHours();
    void leaveRate();
    // A line's cell losing the focus after an edit; false for a row that is not there or a
    // value below 0, and, said, for days past the month's days or hours past 24 a day
    // (refused). The header's days and hours typed past them keep the limit, said.
    bool setLineKof(int row, Coefficient kof);
    bool setLineDays(int row, int days);
    bool setLineHours(int row, Money hours);
    bool setLineAmount(int row, Money amount);
    // What was typed into a line's cell, read whole at its column's places: false, said, for
    // a text that is no such figure; else as the setter of the column.
    bool typeLineCell(int row, CellFigure figure, const QString& typed);
    // "Использовать данные табеля посещения" ticked or unticked.
    void setUseSheet(bool on);
    void editChildren();
    void addGroup();
    // "Сохранить" ("Редактировать"): true when saved and the window closes.
    bool save();

    // The amount of a line by the type's formula: nothing for no type. For "Из итоговой
    // суммы" the price is `price` (the rate field).
    static std::optional<Money> amountOf(int tip, Money rate, std::optional<int> monthDays,
                                         const Line& line);
    // The price of one day of "Из итоговой суммы", as the rate field shows it: the total over
    // the sum of days times coefficients, rounded once to kopecks; 0 when that sum is 0.
    static Money priceOf(Money total, const std::vector<Line>& lines);
    // The sum of the lines' days times their coefficients.
    static Coefficient weightOf(const std::vector<Line>& lines);

    // --- the result -------------------------------------------------------------------------
    int G_iIDActivTable = -1;
    int G_Return = -1;

private:
    bool loadGroups();
    void groupChanged(std::int64_t key);
    void loadTariff(std::int64_t group);
    void rebuildLines(std::int64_t group);
    void applyTip();
    void distribute();
    // Every line's amount anew, to the fee rounding; false (said) without a type.
    bool recompute();
    Money rounded(Money amount);
    // The amount of a line by the type's formula, or a share of "Из итоговой суммы" (a part
    // of the total over the weight of the lines), rounded once to the fee rounding.
    std::optional<Money> feeAmountOf(const Line& line);
    Money shareOf(Fixed<6> part, Coefficient weight);
    bool saveFor(std::optional<std::int64_t> group);
    bool write(std::int64_t group);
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
    // What was read of the stored accrual, its header and its lines, for the save to tell a
    // change made elsewhere.
    shell::RecordStamp read_;
    std::optional<std::int64_t> previous_;
    std::optional<std::int64_t> group_;
    // The sheet taken with the check box, and the one the stored accrual named.
    std::optional<std::int64_t> sheet_;
    std::optional<std::int64_t> storedSheet_;
    bool useSheet_ = false;
    Month month_;
    std::optional<int> m_Days;
    std::optional<Money> m_Hours;
    int m_Tip = None;
    Money m_Rate;
    Money m_Total;
    bool changed_ = false;
    bool rateEnabled_ = true;
    bool totalEnabled_ = false;
    std::vector<GroupChoice> groups_;
    std::vector<Line> lines_;
    Field focus_ = Field::Group;
};

}  // namespace vorn::parentalfees
