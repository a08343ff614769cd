#include "treasury/attorney/form_doverennost_naim.h"

#include "platform/db/database.h"

namespace vorn::treasury {

void form_doverennost_naim::open(std::int64_t lineId, int mode, std::int64_t dovKey, bool copy) {
    lineId_ = lineId;
    mode_ = mode == 1 ? 1 : 0;
    dovKey_ = dovKey;
    copy_ = copy;
    if (mode_ != 1) {
        return;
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
        saved_ = db_.update(u"doveren_naim3", values, u"id = ?", {lineId_});
        return saved_ ? std::optional<int>(int(lineId_)) : std::nullopt;
    }
    saved_ = db_.insert(u"doveren_naim3", values);
    return std::nullopt;
}

}  // namespace vorn::treasury
