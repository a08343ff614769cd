#pragma once

// The named templates of a payment order: a purpose with the coded fields, applied in one
// step with the window's amount written into the purpose, and the naming of a saved template,
// which the disbursement order's templates share.

#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "platform/ui/ui.h"

#include <QString>

#include <functional>
#include <optional>

namespace vorn::cashdocs {

// The purpose with the amount written over the figures after its first "=": the whole
// roubles, then, where the figures had a separator, that separator and the kopecks. A purpose
// without "=" or without figures after it comes back as it was.
QString writeAmount(const QString& purpose, Money amount);

struct PaymentTemplate {
    QString im, vpl, vidpl, opl;
    QString n101, n104, n105, n106, n107, n108, n109, n110;
    bool withnul = false;
    QString purpose;
};

std::optional<PaymentTemplate> readTemplate(db::Database& db, std::int64_t c_tab);
// The key of the template of that name (names compared without blanks at their ends); 0.
std::int64_t templateNamed(db::Database& db, const QString& name);
// Inserts a template under its name, or overwrites every field but the key and the name of
// the one that bears it.
bool storeTemplate(db::Database& db, const PaymentTemplate& t, bool overwrite);

// The naming of a template to be saved. `ask` is the name dialog over what it shows: the
// confirmed text, nothing after Esc. `exists` is the duplicate rule of the table the
// template goes to. The chosen name (trimmed) and whether it overwrites one, or nothing when
// the saving ends; `m_NewString` keeps the text last typed.
struct TemplateName {
    QString name;
    bool overwrite = false;
};
// What a name already taken does: offer to overwrite that template, or only say so and ask
// for another name.
enum class DuplicateName { OfferOverwrite, AskAgain };
// The width of the name column of both template tables; a longer name is asked again.
inline constexpr int kTemplateNameWidth = 254;
std::optional<TemplateName> nameTemplate(
    ui::Ui& ui, QString& m_NewString,
    const std::function<std::optional<QString>(const QString&)>& ask,
    const std::function<bool(const QString&)>& exists,
    DuplicateName duplicate = DuplicateName::OfferOverwrite);

}  // namespace vorn::cashdocs
