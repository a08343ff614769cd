#pragma once

// Long texts of documents and forms in SL_Text, cut into pieces of 250 characters.

#include "platform/db/database.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vorn::shell {

struct PublicVars;

class LongTexts {
public:
    explicit LongTexts(db::Database& db) : db_(db) {}
    LongTexts(const LongTexts&) = delete;
    LongTexts& operator=(const LongTexts&) = delete;

    QString Get_Text(std::optional<std::int64_t> key, const QString& byDefault = {});
    std::int64_t Set_Text(const QString& text = {}, std::optional<std::int64_t> key = -1);
    std::int64_t Copy_Text(std::optional<std::int64_t> key);

private:
    db::Database& db_;
};

}  // namespace vorn::shell
