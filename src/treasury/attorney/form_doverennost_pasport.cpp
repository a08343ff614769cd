/*
 * Loads an employee's passport data into shown and writes them back in one transaction, for the
 * employee last given to open().
 */
#include "treasury/attorney/form_doverennost_pasport.h"

#include "platform/db/database.h"
#include "shell/services/cls_error.h"

namespace vorn::treasury {

void form_doverennost_pasport::open(std::int64_t id_sotr) {
    id_sotr_ = id_sotr;
    shown = {};
    if (id_sotr == 0) {
        return;
    }
    if (auto p = readPassport(db_, id_sotr)) {
        shown = *p;
        return;
    }
    // Without a stored row only the dative name is filled, from analb; an unknown employee gives
    // an empty one.
    auto name = db_.scalar(u"SELECT im FROM analb WHERE c_tab = ?", {id_sotr});
    shown.padej_datel =
        decline(shell::cls_Error::del_double_space(name ? name->text().trimmed() : QString()));
}

bool form_doverennost_pasport::save() {
    if (id_sotr_ == 0) {
        return false;
    }
    db::Transaction tx(db_);
    // The chain stops at the first failure, so commit runs only after a successful upsert.
    return tx.isActive() &&
           db_.upsert(u"doveren_passport3", {{"id_sotr", id_sotr_}},
                      {{"dolgnost", shown.dolgnost},
                       {"seria", shown.seria},
                       {"nomer", shown.nomer},
                       {"date_vidachi", shown.date_vidachi},
                       {"kem_vidan", shown.kem_vidan},
                       {"padej_datel", shown.padej_datel}}) &&
           tx.commit();
}

}  // namespace vorn::treasury
