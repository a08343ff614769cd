#pragma once

// form_rod_plata_uchet: one stay of a child in a group (RP_Uchet) created or changed, with the
// child's opening balance in the group; form_rod_plata_uchet_1 the closing of an open stay. The
// plain halves: the state, the group check with its proposed end date, the checks and the
// writes.

#include "platform/db/fixed.h"
#include "platform/db/value.h"
#include "shell/services/record_stamp.h"

#include <QDate>

#include <array>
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

namespace vorn::parentalfees {

// The latest dates of the child's accrual, attendance and payment lines in the group, in that
// order; an invalid date for a kind without lines. Opening-balance rows are no payments.
std::array<QDate, 3> latestRecordDates(db::Database& db, std::int64_t child, std::int64_t group);
// The end date proposed from `start`: for each of those dates in order, one on or after the
// proposal moves it to the day after. It never moves back; an empty start is earlier than any.
QDate proposedEndDate(QDate start, const std::array<QDate, 3>& latest);

// A window's argument `i` as a number: -1 when missing, logical, text or not a number.
std::int64_t numberArg(const QVariantList& args, int i);

class form_rod_plata_uchet {
public:
    enum class Field { Grup, Lgot };
    static inline const QString kCaption = QStringLiteral("Добавление новой льготы...");
    static inline const QString kNewRecord = QStringLiteral("Новая запись");

    struct Choice {
        std::int64_t key = 0;
        QString text;
    };
    // Opens a form by name; the key it answers in G_Return.
    using OpenForm = std::function<int(const QString& form, const QVariantList& args)>;

    form_rod_plata_uchet(db::Database& db, ui::Ui& ui, QDate today, int kodOrg,
                         OpenForm openForm = {});

    // The child card's working list of stays, which the card writes to the database itself.
    static inline const QString kWorkingList = QStringLiteral("TmpUchetDety");

    // Child key, registration key (in working-list mode a row of the working list), and a
    // number for working-list mode. False when the window is not to open (outside that mode,
    // no child and no registration).
    bool Init(const QVariantList& args);
    bool m_ltemptable = false;

    QString m_NameFNO;
    QDate m_DateSt1;
    bool m_LabFn = false;
    QDate m_DateFn1;
    std::optional<std::int64_t> m_Grup;
    std::optional<std::int64_t> m_Lgot;
    std::optional<std::int64_t> m_Lgot2;
    Money m_Sum;  // as shown: a debt positive
    QString m_Prim;
    // The groups of the organisation that are not hidden, with the one chosen; the coefficients
    // as "name ( per cent %)". Both by the lower-cased name.
    const std::vector<Choice>& groups() const { return groups_; }
    const std::vector<Choice>& coefficients() const { return coefficients_; }
    // The same lists after SELECT, for the choosers: Kod (the text shown), then ID; the groups'
    // with the organisation and the two groups listed even when hidden (the one asked for and
    // the one chosen before) as its parameters.
    static QString groupList();
    db::Args groupArgs(std::int64_t asked, std::int64_t last = -1) const;
    static QString coefficientList();
    // The choosers' new and edit buttons: the group editor, the hub as a picker of register 2;
    // the coefficient editor, the hub as a picker of register 4. A key above 0 is chosen; each
    // gives back the key answered (-1 without a form).
    int newGroup();
    int pickGroup();
    int newCoefficient();
    int pickCoefficient();
    // The group can no longer change: the child has records in it.
    bool grupLocked() const { return grupLocked_; }
    Field focus() const { return focus_; }

    // "Сохранить": true when written and the window closes. The stay and its opening balance
    // are written in one transaction; a registration that is gone meanwhile is said and
    // nothing is written.
    bool save();

    std::int64_t m_iidactiv = -1;
    std::int64_t m_iddety = -1;
    std::int64_t m_lastgroup = -1;
    int G_iIDActivTable = -1;
    int G_Return = -1;

private:
    bool refuse(const QString& text, Field field);
    bool saveWorkingList();
    void loadGroups();
    void loadCoefficients();

    db::Database& db_;
    ui::Ui& ui_;
    QDate today_;
    int kodOrg_;
    OpenForm openForm_;
    std::vector<Choice> groups_;
    std::vector<Choice> coefficients_;
    bool grupLocked_ = false;
    Field focus_ = Field::Grup;
    // Outside the working list: the stay with the child's opening balance in its group as the
    // window read them, or for a new stay the child it is for.
    shell::RecordStamp read_;
};

// form_rod_plata_uchet_menu: the three actions on one stay of a child.
class form_rod_plata_uchet_menu {
public:
    static inline const QString kCaption = QStringLiteral("Операции с ребёнком...");
    using OpenForm = form_rod_plata_uchet::OpenForm;

    form_rod_plata_uchet_menu(db::Database& db, ui::Ui& ui, OpenForm openForm);
    // Child key, group key, registration key. False when the window is not to open: no child,
    // or no stay of the child (the one given, else the latest in the group).
    bool Init(const QVariantList& args);
    QString command1Caption() const;
    // The buttons; each closes the menu when done.
    void command1();
    void command2();
    void command3();
    std::int64_t m_iidactiv = -1;
    std::int64_t m_iddety = -1;
    std::int64_t m_ngroup = -1;
    int G_iIDActivTable = -1;
    int G_Return = -1;

private:
    db::Database& db_;
    ui::Ui& ui_;
    OpenForm openForm_;
    // The stay as the menu showed it, for its cancel to tell a change made elsewhere.
    shell::RecordStamp read_;
};

class form_rod_plata_uchet_1 {
public:
    static inline const QString kCaption = QStringLiteral("Снятие ребёнка с учёта...");
    static inline const QString kGroupGone = QStringLiteral("Группа удалена :(");
    struct Stay {
        std::int64_t id = 0;
        std::int64_t group = 0;
        QString groupName;
        QDate start;
    };

    form_rod_plata_uchet_1(db::Database& db, ui::Ui& ui, QDate workDate);
    // Child key, group key. False when the window is not to open.
    bool Init(const QVariantList& args);
    const std::vector<Stay>& stays() const { return stays_; }
    // The open stays of the child after SELECT, for the chooser: Kod (the group's name, or
    // kGroupGone), the start date as shown, ID (the stay), then the group and the start stored.
    static QString stayList();
    db::Args stayArgs() const;
    // A stay chosen (an index into stays(), -1 none): the date proposed again.
    void choose(int index);
    int chosen() const { return chosen_; }
    QDate m_DateFn1;
    // "ОК": true when the stay was closed.
    bool ok();
    void cancel();
    int G_iIDActivTable = -1;
    int G_Return = -1;

private:
    db::Database& db_;
    ui::Ui& ui_;
    QDate workDate_;
    std::int64_t child_ = -1;
    std::vector<Stay> stays_;
    // Each stay of the list as it was read, by the same index.
    std::vector<shell::RecordStamp> read_;
    int chosen_ = -1;
};

}  // namespace vorn::parentalfees
