/*
 * Keeps the list of organisations from konfigb with a current row, and carries out the commands on
 * that row. Each command takes its code from currentCode(), and the ones that change the table
 * reload the list afterwards so that it shows what is stored. Marking and deleting run as one
 * transaction each, with a message when it fails. Editing and the switch of the working
 * organisation are left to the callbacks openCard and refreshOrg, which are tested before use
 * because they may be unset.
 */
#include "settings/form_konfigb.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

namespace vorn::settings {

namespace {

// The second button is the default, so a bare Enter on a question about deletion answers No.
constexpr int kQuestion = ui::kYesNo + ui::kIconQuestion + ui::kDefault2;
const QString kConfirm = QStringLiteral(" Подтверждение");

}  // namespace

// cmdDelete puts these names straight into its SQL text, so they must stay fixed names of tables
// that have a c_org column.
const std::vector<QString>& form_konfigb::workTables() {
    // The opening balances of accounts and of materials, the documents and the plans.
    static const std::vector<QString> tables = {
        QStringLiteral("documents"), QStringLiteral("ostatb"), QStringLiteral("ostatmat"),
        QStringLiteral("budb"), QStringLiteral("limb")};
    return tables;
}

form_konfigb::form_konfigb(shell::Session& session, std::optional<int> code) : s_(session) {
    refresh_list(code);
}

// 0 stands for no current row, and the commands that change data stop on it.
int form_konfigb::currentCode() const {
    return current >= 0 && current < int(rows_.size()) ? rows_[std::size_t(current)].c_tab : 0;
}

// Reloads the rows and settles the current one: the row of the given code, or without a code the
// same position as before.
void form_konfigb::refresh_list(std::optional<int> code) {
    int target = current;
    rows_.clear();
    // A failed query leaves the list empty, and current becomes -1 below.
    if (auto rows = s_.database().query(
            u"SELECT c_tab, fl_def, organfull, organ FROM konfigb ORDER BY c_tab")) {
        for (const auto& r : *rows) {
            rows_.push_back({int(r[0].integer()), r[1].logical(), r[2].text().trimmed(),
                             r[3].text().trimmed()});
        }
    }
    if (code) {
        // A code that is not among the rows falls back to the first row.
        target = 0;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].c_tab == *code) {
                target = int(i);
            }
        }
    }
    if (rows_.empty()) {
        current = -1;
        return;
    }
    // Holds the position inside a list that has become shorter: with the last of 4 rows deleted,
    // target 3 meets 3 rows and current becomes 2. A target of -1 passes through, and
    // listFocused() turns it into 0.
    current = std::min(target, int(rows_.size()) - 1);
    listFocused();
}

void form_konfigb::listFocused() {
    if (!rows_.empty() && current < 0) {
        current = 0;
    }
}

// Clears the mark on all rows and sets it on one. Both updates share a transaction, so a failure
// between them cannot leave the table without a default.
void form_konfigb::cmdMarkDefault() {
    const int code = currentCode();
    if (code == 0) {
        return;
    }
    auto& db = s_.database();
    bool marked = false;
    {
        // The inner block ends the transaction object before the message box waits for an answer
        // and before the list is read again.
        db::Transaction transaction(db);
        // The chain stops at the first step that fails, so commit() is reached after both updates
        // have succeeded.
        marked = transaction.isActive() && db.exec(u"UPDATE konfigb SET fl_def = ?", {false}) &&
                 db.exec(u"UPDATE konfigb SET fl_def = ? WHERE c_tab = ?", {true, code}) &&
                 transaction.commit();
    }
    if (!marked) {
        notWritten(QStringLiteral("Организация не помечена"));
    }
    refresh_list();
}

void form_konfigb::notWritten(const QString& what) {
    // The list's handler records a failed statement without a word.
    s_.ui().messageBox(what + QStringLiteral(": ни одно изменение не записано."),
                       ui::kOk + ui::kIconExclamation, QStringLiteral(" Информация"));
}

// Code 0 asks the card for a new organisation. A saved code selects the new row after the reload;
// an empty or zero answer leaves the list untouched.
void form_konfigb::cmdNew() {
    if (!openCard) {
        return;
    }
    if (auto saved = openCard(0); saved && *saved != 0) {
        refresh_list(*saved);
    }
}

void form_konfigb::cmdChange() {
    const int code = currentCode();
    if (code == 0 || !openCard) {
        return;
    }
    const std::optional<int> saved = openCard(code);
    // The working organisation's card saved: its names, heads and codes on every print and
    // the toolbar's box follow at once, not from the next choice of an organisation.
    if (saved && *saved == s_.pub.m_kodorg && refreshOrg) {
        refreshOrg(*saved);
    }
    // Without a code the position is kept, so the changed organisation stays current.
    refresh_list();
}

// The refusals come before the work: no row, the main organisation with code 1, two questions,
// then a search for rows that use the organisation. The deletion starts after all of these.
void form_konfigb::cmdDelete() {
    const int code = currentCode();
    if (code == 0) {
        return;
    }
    auto& ui = s_.ui();
    if (code == 1) {
        ui.messageBox(
            QStringLiteral("Основную организацию удалить - невозможно. Ее можно только изменить."),
            ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
        return;
    }
    // The second question appears after a Yes to the first; any other answer to either one ends
    // the command.
    if (ui.messageBox(QStringLiteral("Действительно удалить организацию ?"), kQuestion, kConfirm) !=
            ui::kAnswerYes ||
        ui.messageBox(QStringLiteral("Если на нее разнесено что-либо - восстановить будет "
                                     "НЕВОЗМОЖНО !!!\n\n   продолжить ... ?"),
                      kQuestion, kConfirm) != ui::kAnswerYes) {
        return;
    }
    for (const QString& table : workTables()) {
        // A table name cannot be a bound parameter, so it is put into the text, while the code is
        // bound.
        auto used = s_.database().scalar(
            QStringLiteral("SELECT count(*) FROM %1 WHERE c_org = ?").arg(table), {code});
        if (used && used->integer() > 0) {
            ui.messageBox(QStringLiteral("Организацию удалить - невозможно: на нее разнесены "
                                         "документы, остатки или плановые назначения."),
                          ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
            return;
        }
    }
    if (!deleteOrganisation(code)) {
        notWritten(QStringLiteral("Организация не удалена"));
    }
    refresh_list();
}

// Removes the organisation with its dependent rows, or returns false. The order matters:
// doveren_passport3 is found through analb and spanalb, analb through spanalb, and mol through
// mestxr, so the rows that lead to others go last. With spanalb emptied first, the subqueries
// would find nothing and the analb rows would stay behind. Rows of bankrekb are kept and just lose
// their reference, org_def going back to 0.
bool form_konfigb::deleteOrganisation(int code) {
    auto& db = s_.database();
    db::Transaction transaction(db);
    if (!transaction.isActive()) {
        return false;
    }
    const bool done =
        db.exec(u"DELETE FROM konfigb WHERE c_tab = ?", {code}) &&
        db.exec(u"DELETE FROM table_rsch WHERE c_org = ?", {code}) &&
        db.exec(u"UPDATE bankrekb SET org_def = 0 WHERE org_def = ?", {code}) &&
        db.exec(
            u"DELETE FROM doveren_passport3 WHERE id_sotr IN (SELECT a.c_tab FROM analb a "
            u"JOIN spanalb s ON s.c_tab = a.c_an WHERE s.c_org = ?)",
            {code}) &&
        db.exec(u"DELETE FROM analb WHERE c_an IN (SELECT c_tab FROM spanalb WHERE c_org = ?)",
                {code}) &&
        db.exec(u"DELETE FROM spanalb WHERE c_org = ?", {code}) &&
        db.exec(u"DELETE FROM sprpodrb WHERE c_org = ?", {code}) &&
        db.exec(u"DELETE FROM mol WHERE c_xr IN (SELECT c_tab FROM mestxr WHERE c_org = ?)",
                {code}) &&
        db.exec(u"DELETE FROM mestxr WHERE c_org = ?", {code});
    // One failed statement makes done false, and then commit() is not called.
    return done && transaction.commit();
}

// The callback runs before the code is returned, so a caller continues after the switch has been
// made. The result is 0 when the list has no current row.
int form_konfigb::cmdSelect() {
    const int code = currentCode();
    if (refreshOrg) {
        refreshOrg(code);
    }
    return code;
}

}  // namespace vorn::settings
