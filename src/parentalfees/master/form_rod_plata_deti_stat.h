#pragma once

// form_rod_plata_deti_stat: one child's account with the kindergarten. The first page holds
// the child, the opening balance in the statement's group, the payer's account, the
// client-bank flag and the child's registrations; the second the ledger of the child's
// entries with its running balance, for all groups or for one, and its buttons. The ledger
// is a temporary table of the window that its grid panel reads.

#include "parentalfees/master/child_ledger.h"
#include "platform/db/fixed.h"
#include "shell/services/record_stamp.h"

#include <QDate>
#include <QString>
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
namespace vorn::panels {
class GridPanelState;
struct BoundSql;
}  // namespace vorn::panels

namespace vorn::parentalfees {

class form_rod_plata_deti_stat {
public:
    static inline const QString kFormName = QStringLiteral("form_rod_plata_deti_stat");
    static inline const QString kCaption = QStringLiteral("Информация по ребёнку...");
    static inline const QString kNobody = QStringLiteral("Человек не выбран");
    static inline const QString kTurnover =
        QStringLiteral("Изменение этой записи повлияет на оборотку");
    // Opens a form by name; the key it answers in G_Return.
    using OpenForm = std::function<int(const QString& form, const QVariantList& args)>;

    form_rod_plata_deti_stat(db::Database& db, ui::Ui& ui, shell::ParentalFees& fees,
                             QDate workDate, OpenForm openForm = {});
    ~form_rod_plata_deti_stat();
    form_rod_plata_deti_stat(const form_rod_plata_deti_stat&) = delete;
    form_rod_plata_deti_stat& operator=(const form_rod_plata_deti_stat&) = delete;

    // The child's key, then the group (a number only). False when there is no child: the
    // window does not open.
    bool Init(const QVariantList& args);

    std::int64_t m_iidactivuch = -1;
    std::int64_t m_IDGroup = 0;
    std::int64_t m_IDPlata = -1;
    int G_iIDActivTable = -1;
    int G_Return = -1;

    // The first page.
    QString m_NameFNO;
    Money m_Sum;  // as shown: a debt positive
    QString m_Sch;
    bool m_Ignore_KB = false;
    static bool accountMarked(const QString& account);
    // The child box's edit button: the child card, then the child's names, account and flag
    // read again when the card saved; the key the card answered.
    int editChild();
    // The child box's list: Kod (the full name) and ID of the statement's child.
    panels::BoundSql childList() const;

    // The registrations grid, a panelgrid over the child's RP_Uchet rows.
    void describeUchet(panels::GridPanelState& panel);

    // The second page. "Все группы", the group box over the ledger's groups, the current
    // group (the one the box shows).
    bool m_Filter = true;
    const std::vector<LedgerGroup>& groups() const { return groups_; }
    std::optional<std::int64_t> currentGroup() const { return currentGroup_; }
    // Told when the current row has given the ledger its current group.
    std::function<void()> currentGroupChanged;
    void chooseGroup(std::optional<std::int64_t> group);
    void setAllGroups(bool all);
    // The ledger panel: its rows are the ledger's temporary table, its buttons "Оплата",
    // "Начисление", "Редактировать..." and "Удалить". Init of the panel builds the ledger.
    void describeLedger(panels::GridPanelState& panel);
    // Rebuilds the ledger, placed on `key` when given.
    void m_updategrid(std::optional<std::int64_t> key = std::nullopt);
    // The ledger's rows as shown.
    const std::vector<LedgerRow>& ledger() const { return shown_; }
    QString ledgerTable() const { return table_; }

    // The ledger's buttons, on its current row.
    void payment();
    void accrual();
    void editEntry();
    void deleteEntry();

    // "пересчитать переводы", one transaction.
    bool recalculate();
    // "Перевести...": the mass transfer with the ledger's current group and the child.
    void transfer();
    // "Сохранить": true when saved (the window closes). One transaction.
    bool save();

private:
    const LedgerRow* currentEntry() const;
    std::int64_t newEntryGroup() const;
    bool mayChange(const LedgerRow& row);
    bool undoTransfer(std::int64_t transfer);
    void readChild();
    void refused();
    void rebuildUchet();

    db::Database& db_;
    ui::Ui& ui_;
    shell::ParentalFees& fees_;
    QDate workDate_;
    OpenForm openForm_;
    QString table_;
    std::vector<LedgerRow> all_;
    std::vector<LedgerRow> shown_;
    std::vector<LedgerGroup> groups_;
    std::optional<std::int64_t> currentGroup_;
    bool built_ = false;
    panels::GridPanelState* ledgerPanel_ = nullptr;
    panels::GridPanelState* uchetPanel_ = nullptr;
    // The child and its opening balance in the statement's group as the first page read them,
    // taken again after every window opened from here: what those wrote is this
    // workstation's own.
    shell::RecordStamp read_;
};

}  // namespace vorn::parentalfees
