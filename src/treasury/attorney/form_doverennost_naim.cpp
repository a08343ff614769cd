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

QStringList form_doverennost_naim::units() const {
    QStringList out;
    if (auto rows = db_.query(u"SELECT im FROM edizm ORDER BY im")) {
        for (const auto& r : *rows) {
            out << r[0].text().trimmed();
        }
    }
    return out;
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
