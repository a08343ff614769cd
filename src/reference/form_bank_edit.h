#pragma once

// form_bank_edit: one bank of the directory table_bank, new or changed, optionally filled
// from the full bank classifier delivered with the program. The plain half: the fields, the
// pick, the checks and the write; the widget lays out the boxes and hands every action here.

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/record_stamp.h"
#include "ui/controls/record_lookup.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace vorn::shell {
class cls_Org;
}

namespace vorn::reference {

class form_bank_edit {
public:
    enum class Field { Kod, Im };

    // lCounter: the row's key, 0 for a new bank.
    form_bank_edit(db::Database& db, shell::cls_Org& oorg, ui::Ui& ui, std::int64_t lCounter);

    // The list window over the classifier's rows, standing on `bik`: the chosen BIK, nothing
    // when the pick ends without a choice. The widget gives it; the classifier is never edited.
    std::function<std::optional<QString>(const QString& classifier, const QString& bik)> pickBank;

    // The classifier file under the program folder.
    static QString classifierPath();
    // pickBank through a record window opened at `at()`: the classifier's rows in a cursor of
    // this connection while the window is open, no edit form, so they cannot be changed.
    static std::function<std::optional<QString>(const QString& classifier, const QString& bik)>
    pickIn(db::Database& db, ui::Ui& ui, controls::RecordLookup& window,
           std::function<QPoint()> at);

    std::int64_t save_counter() const { return save_counter_; }
    Field focus() const { return focus_; }
    QString txtKod, txtIm, txtBik, txtKorsch, txtBregion, txtOkpo, txtAdress, txtBankName;

    // The pick from the classifier: fills every field but the code.
    void cmdSelect();
    // True when the row was written; m_return_value holds its key. A bank that another
    // workstation changed or deleted since it was read here is not written over: the save is
    // refused with a message and the fields stay as typed.
    bool cmdSave();

    // Runs between the insert of a new bank and the read-back of its key; tests put another
    // workstation's insert there.
    std::function<void()> afterInsert;

    // The saved row's key; nothing after a cancel.
    std::optional<std::int64_t> m_return_value;

private:
    bool fillFrom(const QString& classifier, const QString& bik);

    db::Database& db_;
    shell::cls_Org& oorg_;
    ui::Ui& ui_;
    std::int64_t save_counter_ = 0;
    shell::RecordStamp read_;
    Field focus_ = Field::Kod;
};

}  // namespace vorn::reference
