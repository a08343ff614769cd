#pragma once

// form_file_settings: the header values of the exchange files, edited for the organisation as
// a whole or for one of its personal accounts, and the two text options of every exchange
// file. The values live in the organisation's parameter store under the names the exchange
// object reads them by; this class holds what the window shows and writes it back.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

#include <array>
#include <span>
#include <cstdint>

namespace vorn::shell {
class cls_Org;
}

namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

class form_file_settings {
public:
    // The text fields, in the order of their pages.
    enum Field {
        NameBug,
        NameUbpGrs,
        NameFo,
        DolRuk,
        NameRuk,
        DolBuh,
        NameBuh,
        DolIsp,
        NameIsp,
        TelIsp,
        KodUbp,
        NameUbp,
        KodTofk,
        NameTofk,
        kFieldCount
    };
    struct FieldInfo {
        const char* control;      // the control's name
        const char* accountName;  // the prefix that the account follows
        const char* orgName;      // the organisation's name
        int length;
        bool fullLength;  // yellow until it holds `length` characters
    };
    static const FieldInfo& info(Field f);

    static constexpr int kLevelCount = 6;
    static constexpr int kDefaultLevel = 3;
    // The entries of the budget-level list; position n (from 1) is stored as the digit n.
    static const QStringList& levelNames();

    // The pick buttons: which fields a chosen requisites row fills.
    enum class Pick { NameUbpGrs, NameFo, Sender, Receiver };

    // `accounts` are those of the account box's list.
    form_file_settings(shell::cls_Org& org, db::Database& db, ui::Ui& ui, int kodorg,
                       QStringList accounts);

    // The account given, else the main account; one that the list does not hold leaves the
    // box empty. Loads the window for it.
    void open(const QString& account = {});
    // The box's value changed: the window is loaded for it, typed values discarded.
    void setAccount(const QString& account);
    const QString& account() const { return account_; }
    const QStringList& accounts() const { return accounts_; }

    const QString& value(Field f) const { return values_[std::size_t(f)]; }
    // False, changing nothing, when the text is longer than the field takes.
    bool setValue(Field f, const QString& text);
    // Light yellow while empty (the codes: until they hold their full length), else white.
    bool isYellow(Field f) const;

    int budgetLevel() const { return level_; }
    // False, changing nothing, outside 1 to 6.
    bool setBudgetLevel(int position);

    bool mainParameters = true;  // "Основные параметры"

    // The two options of every exchange file, stored at each change.
    bool deleteDoubleBlanks() const { return delSpaces_; }
    bool replaceNumberSign() const { return replaceN_; }
    bool setDeleteDoubleBlanks(bool on);
    bool setReplaceNumberSign(bool on);

    // The requisites row chosen in the picker fills the button's fields; false when the row
    // cannot be read or a code is longer than its field (the user is told; nothing changes).
    bool pick(Pick which, std::int64_t bankrekRow);

    // "Сохранить": false when a value could not be stored.
    bool save();
    // The same for the budget level and the given fields alone, as one transaction.
    bool save(std::span<const Field> fields);

private:
    void load();

    shell::cls_Org& org_;
    db::Database& db_;
    ui::Ui& ui_;
    int kodorg_;
    QStringList accounts_;
    QString account_;
    std::array<QString, kFieldCount> values_;
    int level_ = kDefaultLevel;
    bool delSpaces_ = true;
    bool replaceN_ = true;
};

}  // namespace vorn::treasury
