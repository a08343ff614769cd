#pragma once

// form_rod_plata_viplata: the payments of a month for the children of a group, collected in a
// working list and saved as the group's batch of the month; beside the list, the balance of
// the child current in the group (with transfers), and a box that turns a line into a
// write-off of the debt or a refund of an overpayment. The plain half: the state, the lists,
// the figures, the checks and the write of the batch.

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

namespace vorn::parentalfees {

class form_rod_plata_viplata {
public:
    static inline const QString kFormName = QStringLiteral("form_rod_plata_viplata");
    static inline const QString kCaption = QStringLiteral("Создание оплаты...");
    enum class Field { Group, Name, Date, Amount };

    struct Line {
        QDate date;
        Money summa;
        std::int64_t child = 0;
        std::int64_t prov = -1;  // the posting link as read
        QString tip;
        QString bankNum;
        QString platNum;
        std::optional<std::int64_t> stored;  // the row it was read from
    };
    using Child = StayChild;
    using Figures = ChildFigures;
    using OpenForm = std::function<int(const QString& form, const QVariantList& args)>;

    form_rod_plata_viplata(db::Database& db, ui::Ui& ui, int kodOrg, QDate workDate,
                           OpenForm openForm = {});

    // No argument: a new batch; the key of a batch: that batch. False when it is gone.
    bool Init(const QVariantList& args);

    QString title() const;
    const std::vector<GroupChoice>& groups() const { return groups_; }
    std::optional<std::int64_t> group() const { return group_; }
    // The lines in the grid's order (surname, first name, patronymic, date); a line whose
    // child has no card is kept but not shown.
    std::vector<int> shown() const;
    const std::vector<Line>& lines() const { return lines_; }
    std::optional<int> selected() const { return selected_; }
    const std::vector<Child>& children() const { return children_; }
    bool showRemoved() const { return showRemoved_; }
    std::optional<std::int64_t> current() const { return current_; }
    const Figures& figures() const { return figures_; }
    QString boxCaption() const;
    bool editEnabled() const { return editEnabled_; }
    bool deleteEnabled() const { return selected_.has_value(); }
    bool highlighted(Field field) const;
    Field focus() const { return focus_; }
    // Surname, first name and patronymic of a child as the card holds them.
    QStringList cardName(std::int64_t child) const;
    // The note of a kind, padded to 30 characters.
    static QString rp_viplata_tip(const QString& kind);

    // --- what the user does -----------------------------------------------------------------
    void chooseGroup(std::optional<std::int64_t> key);
    // The name box typed: the first child whose surname begins with the text becomes current.
    void typeName(const QString& text);
    // A child of the drop-down list made current.
    void moveChild(std::optional<std::int64_t> child);
    void setShowRemoved(bool on);
    QDate m_Date;
    Money amount() const { return m_Summa; }
    void typeAmount(Money amount);
    void typeDate(const QDate& date);
    bool box() const { return m_Box; }
    void setBox(bool on);
    // A line of the grid moved to (clicked: the box follows its kind).
    void selectLine(int index, bool clicked);
    bool add();
    bool edit();
    void remove();
    void addGroup();
    // "Сохранить": true when saved and the window closes.
    bool save();

    int G_iIDActivTable = -1;
    int G_Return = -1;

private:
    bool loadGroups(bool all, std::optional<std::int64_t> extra);
    void loadChildren(int rule);
    void m_upstat();
    void makeCurrent(std::optional<std::int64_t> child);
    void boxFollowsChild();
    bool m_save(std::int64_t group);
    bool refuse(const QString& text, const QString& caption, Field field);
    const Child* currentChild() const;
    QString nameOf(std::int64_t child) const;

    db::Database& db_;
    ui::Ui& ui_;
    int kodOrg_;
    QDate workDate_;
    OpenForm openForm_;
    QDate month_;
    std::optional<std::int64_t> editKey_;
    std::optional<std::int64_t> lastGroup_;
    std::optional<std::int64_t> group_;
    std::vector<GroupChoice> groups_;
    std::vector<Line> lines_;
    std::vector<std::int64_t> loaded_;  // the rows of the batch read at opening
    std::optional<int> selected_;
    std::vector<Child> children_;
    bool showRemoved_ = false;
    std::optional<std::int64_t> current_;
    Figures figures_;
    Money m_Summa;
    bool m_Box = false;
    bool editEnabled_ = false;
    Field focus_ = Field::Group;
};

}  // namespace vorn::parentalfees
