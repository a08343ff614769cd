#pragma once

// form_rod_plata_uchet_group: a list of children moved from one group to another at the turn
// of a month. Each child's stay in the old group ends on the month's last day, a stay in the
// new group begins (or an open or later one is reopened) on the next day, and RP_Transfer
// carries the child's balance in the old group. The transfer list is a temporary table of the
// window.

#include "platform/db/fixed.h"

#include <QDate>
#include <QString>
#include <QStringList>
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

class form_rod_plata_edit_grup;

class form_rod_plata_uchet_group {
public:
    static inline const QString kCaption = QStringLiteral("Массовый перевод в другую группу...");
    static inline const QString kList = QStringLiteral("tmp_RP_Perevod");
    enum class Field { GrupOld, GrupNew };
    using OpenForm = std::function<int(const QString& form, const QVariantList& args)>;
    // Shows the two-list chooser, modal.
    using RunChooser = std::function<void(form_rod_plata_edit_grup&)>;

    struct Choice {
        std::int64_t key = 0;
        QString text;
    };
    // A row of the displayed list.
    struct Row {
        int number = 0;
        QString nameF, nameN, nameO;
        QDate start;
        Money balance;  // a debt positive
        QString category;
        std::int64_t child = 0;
        std::int64_t stay = 0;
        std::int64_t lgota = 0;
    };
    // A child the transfer could not move: the old stay, the child, the category, the balance.
    struct NotMoved {
        std::int64_t stay = 0;
        std::int64_t child = 0;
        std::int64_t lgota = 0;
        Money balance;
    };

    form_rod_plata_uchet_group(db::Database& db, ui::Ui& ui, shell::ParentalFees& fees,
                               QDate workDate, int kodOrg, OpenForm openForm = {},
                               RunChooser runChooser = {});
    ~form_rod_plata_uchet_group();
    form_rod_plata_uchet_group(const form_rod_plata_uchet_group&) = delete;
    form_rod_plata_uchet_group& operator=(const form_rod_plata_uchet_group&) = delete;

    // The old group, then a child to which the list is limited while the window opens.
    void Init(const QVariantList& args);

    // Twelve items: "n Месяц Y - Месяц Y'" from this month to the next.
    static QStringList monthItems(int year);
    const std::vector<Choice>& oldGroups() const { return oldGroups_; }
    const std::vector<Choice>& newGroups() const { return newGroups_; }
    // An old group chosen: the new groups without it, and the transfer list its open stays.
    void chooseOldGroup(std::optional<std::int64_t> group, std::int64_t onlyChild = -1);
    std::optional<std::int64_t> m_GrupOld;
    std::optional<std::int64_t> m_GrupNew;
    int m_Date = 1;        // 1 to 12
    bool m_Check = false;  // debtors only
    bool m_Check2 = true;  // the money follows the child
    // The last day of the chosen month and the first of the next.
    QDate lastDay() const;
    QDate firstDay() const { return lastDay().addDays(1); }

    // The displayed list, built from the transfer list.
    std::vector<Row> rows() const;
    // "Редактировать список детей": the two-list chooser over the transfer list; false with
    // a message when no old group is chosen.
    bool editList();
    // The new-group button: the group editor; a group made there is chosen as the new one.
    int newGroup();

    // "Перевести": true when the window closes. The whole transfer is one transaction.
    bool m_creatdata();
    const std::vector<NotMoved>& notMoved() const { return notMoved_; }
    Field focus() const { return focus_; }

private:
    void loadGroups();
    Money balance(std::int64_t child) const;

    db::Database& db_;
    ui::Ui& ui_;
    shell::ParentalFees& fees_;
    QDate workDate_;
    int kodOrg_;
    OpenForm openForm_;
    RunChooser runChooser_;
    std::vector<Choice> oldGroups_;
    std::vector<Choice> newGroups_;
    std::vector<NotMoved> notMoved_;
    Field focus_ = Field::GrupOld;
};

}  // namespace vorn::parentalfees
