#pragma once

// form_doverennost_pasport: the post, passport and dative name of an employee that every
// power of attorney of that employee prints; written at once, whatever its editor does.

#include "treasury/attorney/form_doverennost2.h"

#include <cstdint>

namespace vorn::treasury {

class form_doverennost_pasport {
public:
    static inline const QString kCaption = QStringLiteral(" Паспортные данные");
    static inline const QString kDativeTip =
        QStringLiteral(" Автоматически не склоняется - измените ФИО - программа запомнит ");

    // What the issuing authority's field holds.
    static constexpr int kIssuedByWidth = 254;

    explicit form_doverennost_pasport(db::Database& db) : db_(db) {}

    void open(std::int64_t id_sotr);
    std::int64_t id_sotr() const { return id_sotr_; }
    Passport shown;

    // The name offered for the dative box. Names are not declined automatically: the user
    // corrects the offer once and it is kept.
    static QString decline(const QString& fullName) { return fullName; }

    // "Сохранить": the employee's row updated, or inserted; nothing without an employee.
    bool save();

private:
    db::Database& db_;
    std::int64_t id_sotr_ = 0;
};

}  // namespace vorn::treasury
