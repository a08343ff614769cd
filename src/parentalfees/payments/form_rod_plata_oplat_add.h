#pragma once

// form_rod_plata_oplat_add: one line of a payment batch added, edited (only shown when it is
// posted) or copied, with the child's figures of the batch month without transfers; the box
// turns the line into a write-off of a debt or a refund to a removed child. The plain half:
// the state, the child list, the figures, the checks and the write of the line.

#include "parentalfees/records/group_month.h"
#include "platform/db/fixed.h"
#include "shell/services/record_stamp.h"

#include <QDate>
#include <QVariantList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}
namespace vorn::ui {
class Ui;
}

namespace vorn::parentalfees {

class form_rod_plata_oplat_add {
public:
    static inline const QString kFormName = QStringLiteral("form_rod_plata_oplat_add");
    enum class Mode { Add, Edit, Copy };
    enum class Field { Child, Amount, Date };

    struct Call {
        std::optional<std::int64_t> batch;
        std::optional<std::int64_t> line;
        bool copy = false;
        static Call fromArgs(const QVariantList& args);
    };
    using Child = StayChild;
    using Figures = ChildFigures;

    form_rod_plata_oplat_add(db::Database& db, ui::Ui& ui);

    // False when the window is not to open: no batch, or the batch or the line is gone.
    bool Init(const Call& call);

    Mode mode() const { return mode_; }
    QString caption() const;
    bool viewOnly() const { return viewOnly_; }
    bool childEnabled() const { return !viewOnly_ && !refundLine_; }
    bool amountEnabled() const { return !viewOnly_ && !refundLine_ && !m_Box; }
    bool boxEnabled() const { return !viewOnly_ && !refundLine_; }
    QString boxCaption() const;
    bool highlighted(Field field) const;
    Field focus() const { return focus_; }

    const std::vector<Child>& children() const { return children_; }
    bool showRemoved() const { return showRemoved_; }
    void setShowRemoved(bool on);
    std::optional<std::int64_t> current() const { return current_; }
    // The name box typed: the first child of the list whose surname begins with the text,
    // whatever the case, becomes current; none: the child current stays.
    void typeName(const QString& text);
    // The child made current (the list moved, or the name box left); its figures.
    void choose(std::optional<std::int64_t> child);
    const Figures& figures() const { return figures_; }

    Money amount() const { return m_Summa; }
    // The amount typed: zero or below is lacking and becomes 0.00.
    void typeAmount(Money amount);
    bool box() const { return m_Box; }
    // The box switched: on takes the closing balance, or is refused (said) and goes off.
    void setBox(bool on);
    QDate m_Date;

    // "Сохранить": true when the line was written and the window closes.
    bool save();

    int G_iIDActivTable = -1;
    int G_Return = -1;

private:
    void loadChildren();
    void computeFigures();
    bool refuse(const QString& text, const QString& caption, Field field);

    db::Database& db_;
    ui::Ui& ui_;
    Mode mode_ = Mode::Add;
    std::int64_t batch_ = -1;
    QDate month_;
    std::int64_t group_ = -1;
    std::optional<std::int64_t> line_;  // the line a save updates
    QString storedKind_;
    bool refundLine_ = false;  // a write-off or refund opened: its child and amount fixed
    bool viewOnly_ = false;
    bool showRemoved_ = false;
    std::vector<Child> children_;
    std::optional<std::int64_t> current_;
    Figures figures_;
    Money editedCounted_;  // what the edited line, as stored, takes off the closing balance
    Money m_Summa;
    bool m_Box = false;
    Field focus_ = Field::Child;
    // The line edited as the window read it; a new line or a copy has none.
    shell::RecordStamp read_;
};

}  // namespace vorn::parentalfees
