#pragma once

// form_rod_plata_grup: a group of the working organisation created, edited or copied, with its
// latest tariff, its schedule and bank requisites chosen from their lists, the prefix of its
// children's personal accounts, and after "Сохранить" the numbering of the accounts of the
// children present in it. The plain half: the state, the lists, the checks and the writes.

#include "parentalfees/master/copy_row_guard.h"
#include "platform/db/fixed.h"
#include "shell/services/record_stamp.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorn::ui {
class Ui;
}

namespace vorn::parentalfees {

class form_rod_plata_grup {
public:
    enum class Mode { New, Edit, Copy };
    enum class Field { Name, Tip, Summa, GrafRab, GroupNum };

    static inline const QString kFormName = QStringLiteral("form_rod_plata_grup");
    static inline const QString kPrefixMessage = QStringLiteral(
        "В номере можно использоввать только:\r\t1. Цифры [0;9]\r\t2. Заглавные английские "
        "буквы [A;Z]\r\t3. Знак минус [-]\r\rИ он должен быть от 1 до 17 символов");

    struct Call {
        std::optional<std::int64_t> iIDEdit;
        bool bCopy = false;
        static Call fromArgs(const QVariantList& args);
    };
    // A row of a chooser: its key and the columns it shows.
    struct Choice {
        std::int64_t key = 0;
        QStringList columns;
    };
    // Opens a form by name; the key it answers in G_Return.
    using OpenForm = std::function<int(const QString& form, const QVariantList& args)>;

    form_rod_plata_grup(db::Database& db, ui::Ui& ui, int kodOrg, QDate workDate,
                        OpenForm openForm = {});
    ~form_rod_plata_grup();

    // False when the window is not to open: the group's row is gone (nothing written).
    bool Init(const Call& call);

    // --- what the window shows --------------------------------------------------------------
    Mode mode() const { return mode_; }
    QString caption() const;
    bool saveVisible() const { return mode_ != Mode::New; }
    QString saveCaption() const;
    bool continueVisible() const { return mode_ == Mode::New; }
    bool highlighted(Field field) const;
    Field focus() const { return focus_; }
    const std::vector<Choice>& schedules() const { return schedules_; }
    const std::vector<Choice>& banks() const { return banks_; }
    // The choosers' lists after SELECT: Kod (the text shown), the further columns, ID.
    static QString scheduleList();
    static QString bankList();

    // --- the fields -------------------------------------------------------------------------
    QString m_Name;
    QString m_Prim;
    int m_Tip = -1;  // index into the tariff editor's kTipTexts
    QDate m_DateSt;
    std::optional<std::int64_t> m_GrafRab;
    std::optional<std::int64_t> m_BankRek;
    bool m_VisibleGroop = false;
    QString m_Group_Num;
    QString m_Group_Vospit;
    Money summa() const { return m_Summa; }
    void setSumma(Money value) { m_Summa = value.units() > 0 ? value : Money(); }
    // The choosers set a key only when it is in their lists.
    void chooseSchedule(std::optional<std::int64_t> key);
    void chooseBank(std::optional<std::int64_t> key);

    // --- what the user does -----------------------------------------------------------------
    // The schedule chooser's new button (the schedule editor) and edit button (register 3 of
    // the hub as a picker); the requisites chooser's edit button (form_bankrek with the key or
    // -1). A key answered above 0 reloads the list and is chosen; each gives back the key
    // answered (-1 without a form).
    int newSchedule();
    int pickSchedule();
    int pickBank();
    // Leaving the prefix: false when characters were removed (said; the focus stays).
    bool leaveGroupNum();
    // "Сохранить": the save, then the question of the accounts; true when the window closes.
    bool save();
    // "Сохранить и продолжить" (a new group): the save; true when the window closes.
    bool saveAndContinue();
    void cancel();

    // The numbering of the accounts of the children present in group `group` under `prefix`:
    // each child without an account, in alphabetical order, takes the lowest number above the
    // previous one that no child of the database holds. The children left without a number
    // when 999 is passed are answered by name. In one transaction; nothing on failure.
    static std::optional<QStringList> numberAccounts(db::Database& db, std::int64_t group,
                                                     const QString& prefix, bool clearFirst);

    // --- the result -------------------------------------------------------------------------
    std::int64_t m_iidactiv = -1;
    std::int64_t m_iIDEditTarif = -1;
    bool m_bCopy = false;
    int G_iIDActivTable = -1;
    int G_Return = -1;

private:
    bool write();
    bool refuse(const QString& text, const QString& caption, Field field);
    void loadSchedules();
    void loadBanks();
    void renumber();
    void stamp();

    db::Database& db_;
    ui::Ui& ui_;
    int kodOrg_;
    QDate workDate_;
    OpenForm openForm_;
    Mode mode_ = Mode::New;
    Field focus_ = Field::Name;
    Money m_Summa;
    std::vector<Choice> schedules_;
    std::vector<Choice> banks_;
    std::unique_ptr<CopyRowGuard> copyGroup_;
    std::unique_ptr<CopyRowGuard> copyTariff_;
    // The group and its latest tariff as the window read them (or inserted them, for a copy);
    // a new group has none.
    shell::RecordStamp read_;
};

}  // namespace vorn::parentalfees
