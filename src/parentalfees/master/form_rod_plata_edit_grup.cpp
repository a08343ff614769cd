#include "parentalfees/master/form_rod_plata_edit_grup.h"

#include "platform/db/database.h"

#include <algorithm>

namespace vorn::parentalfees {

std::optional<std::int64_t> form_rod_plata_edit_grup::Entry::key() const {
    if (row.size() < 2 || row[1].isNull()) {
        return std::nullopt;
    }
    return row[1].integer();
}

form_rod_plata_edit_grup::Read form_rod_plata_edit_grup::query(db::Database& db,
                                                               const QString& select,
                                                               const db::Args& args) {
    return [&db, select, args]() -> std::optional<Entries> {
        auto rows = db.query(select, args);
        if (!rows) {
            return std::nullopt;
        }
        Entries out;
        for (const auto& data : rows->data) {
            out.push_back({data.empty() ? QString() : data[0].text().trimmed(), data});
        }
        return out;
    };
}

bool form_rod_plata_edit_grup::same(const Entry& a, const Entry& b) {
    const auto ka = a.key();
    const auto kb = b.key();
    if (ka && kb) {
        return *ka == *kb;
    }
    return !ka && !kb && a.text == b.text;
}

void form_rod_plata_edit_grup::sort(Entries& list) {
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        const int c = QString::compare(a.text, b.text, Qt::CaseInsensitive);
        if (c != 0) {
            return c < 0;
        }
        return a.key().value_or(0) < b.key().value_or(0);
    });
}

bool form_rod_plata_edit_grup::Init(const Call& call) {
    if (call.iID == 0 || !call.source || !call.chosen || !call.add || !call.remove ||
        !call.removeAll) {
        return false;
    }
    call_ = call;
    auto chosen = call_.chosen();
    auto source = chosen ? call_.source() : std::nullopt;
    if (!chosen || !source) {
        return false;
    }
    right_ = std::move(*chosen);
    left_ = std::move(*source);
    sort(left_);
    sort(right_);
    return true;
}

void form_rod_plata_edit_grup::add(int leftIndex) {
    if (leftIndex < 0 || leftIndex >= int(left_.size())) {
        return;
    }
    right_.push_back(left_[std::size_t(leftIndex)]);
    left_.erase(left_.begin() + leftIndex);
    sort(right_);
}

void form_rod_plata_edit_grup::addAll() {
    right_.insert(right_.end(), left_.begin(), left_.end());
    left_.clear();
    sort(right_);
}

void form_rod_plata_edit_grup::remove(int rightIndex) {
    if (rightIndex < 0 || rightIndex >= int(right_.size())) {
        return;
    }
    left_.push_back(right_[std::size_t(rightIndex)]);
    right_.erase(right_.begin() + rightIndex);
    sort(left_);
}

void form_rod_plata_edit_grup::removeAll() {
    left_.insert(left_.end(), right_.begin(), right_.end());
    right_.clear();
    sort(left_);
}

bool form_rod_plata_edit_grup::commit() {
    // What is stored now, not what was shown at the opening.
    const auto stored = call_.chosen();
    if (!stored) {
        return false;
    }
    const auto source = call_.source();
    if (!source) {
        return false;
    }
    bool ok = true;
    Entries pending = right_;
    if (!stored->empty()) {
        if (pending.empty()) {
            ok = call_.removeAll();
        } else {
            for (const auto& row : *stored) {
                auto it = std::find_if(pending.begin(), pending.end(),
                                       [&](const Entry& e) { return same(e, row); });
                if (it != pending.end()) {
                    pending.erase(it);  // already stored
                } else if (!call_.remove(row)) {
                    ok = false;
                }
            }
        }
    }
    // An entry that is in no source row any more (its stay ended meanwhile) is passed over.
    // Entries of the same key (two stays of one child) each take a row of their own: the row
    // they were read from when it is still there, else the first one not taken yet.
    std::vector<bool> taken(source->size(), false);
    for (const auto& entry : pending) {
        std::optional<std::size_t> at;
        for (std::size_t i = 0; i < source->size(); ++i) {
            const Entry& e = (*source)[i];
            if (taken[i] || !same(e, entry)) {
                continue;
            }
            if (e.row == entry.row) {
                at = i;
                break;
            }
            if (!at) {
                at = i;
            }
        }
        if (!at) {
            continue;
        }
        taken[*at] = true;
        if (!call_.add((*source)[*at])) {
            ok = false;
        }
    }
    return ok;
}

}  // namespace vorn::parentalfees
