#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vorn::ledger {

// The distinct texts of one column of a long result, each made into a value once and known
// after that by its id (0, 1, ... in the order first seen). Rows next to each other in the
// order they are read mostly repeat their codes, so a text is mostly the one before and is
// found without a look into the map.
template <class Value>
class DistinctTexts {
public:
    // The id of `utf8`; `make(utf8)` gives the value of a text not seen before.
    template <class Make>
    std::uint32_t take(std::string_view utf8, Make&& make) {
        if (any_ && utf8 == last_) {
            return lastId_;
        }
        any_ = true;
        last_.assign(utf8);
        const auto [it, fresh] = ids_.try_emplace(last_, std::uint32_t(values_.size()));
        if (fresh) {
            values_.push_back(std::forward<Make>(make)(std::string_view(last_)));
        }
        lastId_ = it->second;
        return lastId_;
    }
    const Value& operator[](std::uint32_t id) const { return values_[id]; }

private:
    std::unordered_map<std::string, std::uint32_t> ids_;
    std::vector<Value> values_;
    std::string last_;
    std::uint32_t lastId_ = 0;
    bool any_ = false;
};

}  // namespace vorn::ledger
