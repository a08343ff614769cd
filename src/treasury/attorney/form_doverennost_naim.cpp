/*
 * Loads one goods line for editing or copying and writes the fields back as an update or an
 * insert. open() sets the line, mode, owner key and copy flag that save() branches on, so it must
 * run first. For an edit, the stamp taken in open() goes into the update to be compared with the
 * stored row.
 */
#include "treasury/attorney/form_doverennost_naim.h"

#include "platform/db/database.h"
#include "treasury/records/stored_row.h"

namespace vorn::treasury {

void form_doverennost_naim::open(std::int64_t lineId, int mode, std::int64_t dovKey, bool copy) {
    lineId_ = lineId;
    // Any mode but 1 counts as adding: 2 becomes 0.
    mode_ = mode == 1 ? 1 : 0;
    dovKey_ = dovKey;
    copy_ = copy;
    saved_ = false;
    if (mode_ != 1) {
        return;
    }
    // The stamp is taken before the values are read, so a change landing between the two reads
    // still differs from it. A copy becomes a new row and needs none.
    if (!copy_) {
        read_ = shell::RecordStamp::row(db_, u"doveren_naim3", u"id", lineId);
    }
    auto rows =
        db_.query(u"SELECT naimenovanie, ed_izm, kol_vo FROM doveren_naim3 WHERE id = ?", {lineId});
    if (rows && !rows->empty()) {
        naimenovanie = (*rows)[0][0].text().trimmed();
        ed_izm = (*rows)[0][1].text().trimmed();
        kol_vo = (*rows)[0][2].quantity();
    }
}

QString form_doverennost_naim::unitsQuery() {
    return QStringLiteral("rtrim(im) AS Kod, c_tab AS ID, im FROM edizm ORDER BY im, c_tab");
}

std::int64_t form_doverennost_naim::unitKey() const {
    if (ed_izm.trimmed().isEmpty()) {
        return -1;
    }
    // When units share a name, the lowest c_tab wins, so the answer is stable.
    auto key = db_.scalar(u"SELECT c_tab FROM edizm WHERE rtrim(im) = ? ORDER BY c_tab LIMIT 1",
                          {ed_izm.trimmed()});
    return key ? key->integer() : -1;
}

std::optional<int> form_doverennost_naim::save() {
    const std::vector<std::pair<QString, db::Value>> values = {
        {"id_dov", dovKey_},
        {"naimenovanie", naimenovanie},
        {"ed_izm", ed_izm},
        {"kol_vo", kol_vo},
    };
    if (mode_ == 1 && !copy_) {
        saved_ = updateStoredRow(
            db_, ui_, u"doveren_naim3", values, u"id", lineId_,
            QStringLiteral("Строка не найдена: она удалена на другом рабочем месте."), &read_);
        return saved_ ? std::optional<int>(int(lineId_)) : std::nullopt;
    }
    if (dovKey_ > 0) {
        // The lines of a stored power of attorney: it may have been deleted there since.
        saved_ = insertStoredLine(db_, ui_, u"doveren_naim3", values, u"doveren3", dovKey_,
                                  QStringLiteral("Доверенность не найдена: она удалена на "
                                                 "другом рабочем месте."))
                     .has_value();
        // Nothing is returned even on success; only saved() tells the outcome.
        return std::nullopt;
    }
    // The editor's own key of an unsaved one: no other workstation has its row.
    saved_ = db_.insert(u"doveren_naim3", values);
    return std::nullopt;
}

}  // namespace vorn::treasury
