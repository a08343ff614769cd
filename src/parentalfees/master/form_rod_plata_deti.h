#pragma once

// form_rod_plata_deti: the card of one child (RP_Deti) with the child's stays in groups and the
// opening balance of each stay's group. The stays are edited in a working list of the window
// and reach the database only when the card is saved.

#include "platform/db/cursors_aside.h"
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
namespace vorn::panels {
class GridPanelState;
}

namespace vorn::parentalfees {

class form_rod_plata_deti {
public:
    static inline const QString kCaption = QStringLiteral("Добавление нового ребёнка...");
    enum class Field { NameF, NameN, Rod, DateSt, Grup, Lgot };
    // Opens a form by name; the key it answers in G_Return.
    using OpenForm = std::function<int(const QString& form, const QVariantList& args)>;

    // One row of the working list as the second page shows it, newest start first.
    struct Stay {
        std::int64_t id = 0;
        QDate start;
        QDate end;
        QString group;
        QString coefficient;
        QString percent;
        Money balance;
        QString note;
    };

    form_rod_plata_deti(db::Database& db, ui::Ui& ui, QDate today, int kodOrg,
                        OpenForm openForm = {});
    ~form_rod_plata_deti();
    form_rod_plata_deti(const form_rod_plata_deti&) = delete;
    form_rod_plata_deti& operator=(const form_rod_plata_deti&) = delete;

    // The child's key (above 0 to edit), the group (unused), then the surname, first name,
    // patronymic and account that prefill a new card when given as text. False when the child
    // to edit is gone: the window does not open.
    bool Init(const QVariantList& args);

    // The first character of a name box raised as it is typed; the caret stays.
    static QString raiseFirst(const QString& text);
    // A required box left empty is marked light yellow.
    static bool marked(const QString& text) { return text.trimmed().isEmpty(); }
    // The payer's account of 1 to 3 characters is marked light yellow.
    static bool accountMarked(const QString& account);

    QString m_NameF, m_NameN, m_NameO, m_Rod, m_Prim;
    // The first page: the stay m_IDUchet of the working list.
    QDate m_DateSt1;
    bool m_LabFn = false;
    QDate m_DateFn1;
    std::optional<std::int64_t> m_Grup;
    std::optional<std::int64_t> m_Lgot;
    std::optional<std::int64_t> m_Lgot2;
    Money m_Sum;  // as shown: a debt positive
    QString m_Num_Svid;
    // The third page.
    QString m_Adress, m_INN, m_Sch;
    bool m_Ignore_KB = false;

    std::int64_t m_nIDEdit = -1;
    std::int64_t m_IDUchet = -1;
    int m_nListNum = 1;
    int G_iIDActivTable = -1;
    int G_Return = -1;

    // The group of the stay shown on opening has records: it can no longer change there.
    bool grupLocked() const { return grupLocked_; }
    bool continueShown() const { return continueShown_; }
    Field focus() const { return focus_; }
    // 1, 2 or 3: the first page is stored into the working list on the way to the second, and
    // read back from it on the way from the second.
    int page() const { return page_; }
    void setPage(int page);
    std::vector<Stay> stays() const;

    // The second page's grid, a panelgrid over the working list: its add and edit open the
    // registration editor on the list, and the first page is read back after every rebuild.
    void describeStays(panels::GridPanelState& panel);
    // The second page's buttons: the registration editor on the working list, then the first
    // page read back.
    void addStay();
    void editStay(std::int64_t row);
    // The working row the registration editor answered last; -1 when none.
    std::int64_t lastStay() const { return lastStay_; }
    int organisation() const { return kodOrg_; }
    // The choosers' buttons, as the registration editor has them.
    int newGroup();
    int pickGroup();
    int newCoefficient();
    int pickCoefficient();

    // "Сохранить": true when saved (the window closes). The whole save is one transaction.
    bool save();
    // "Сохранить и продолжить": saved, and the card stays for the next child.
    bool saveAndContinue();

private:
    bool refuse(const QString& text, Field field, const QString& caption);
    bool storeFirstPage();
    void rereadFirstPage();
    void clearFirstPage(QDate start);
    bool write();

    db::Database& db_;
    ui::Ui& ui_;
    QDate today_;
    int kodOrg_;
    OpenForm openForm_;
    bool grupLocked_ = false;
    bool continueShown_ = true;
    Field focus_ = Field::NameF;
    int page_ = 1;
    std::int64_t saved_ = -1;
    std::int64_t lastStay_ = -1;
    // The child's card, stays and opening balances as the card read them; the save makes
    // them those of the card, so none may have changed at another workstation meanwhile. A
    // new child has none.
    shell::RecordStamp read_;
    // The working list of a card this one was opened over (from a group's children in the
    // group picker of that card), which the registration editor finds by the same name: kept
    // aside while this card is open.
    db::CursorsAside below_;
};

}  // namespace vorn::parentalfees
