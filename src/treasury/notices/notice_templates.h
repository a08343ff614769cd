#pragma once

// The saved headers of notices (UF_Docum_Template), per organisation: their list as the list
// form shows it, a new one or an overwrite from a header, and one taken for a header. Dates
// are kept as days from the working date, so that a template applied later gives dates at the
// same distance from that day; a template holds no kind of funds and no lines.

#include "treasury/notices/form_uf_docum.h"

#include <memory>

namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

class NoticeTemplates {
public:
    NoticeTemplates(db::Database& db, int org, const QDate& working)
        : db_(db), org_(org), working_(working) {}

    // The list form over the organisation's templates by use, then name, in template mode.
    std::unique_ptr<grids::form_select_any2> list(
        ui::Ui& ui, grids::form_select_any2::EnterName enterName = {}) const;
    bool add(const QString& name, const NoticeHeader& h);
    bool overwrite(std::int64_t id, const NoticeHeader& h);
    // The template's header with its dates from the working date, its use counted; nothing
    // when there is no such template.
    std::optional<NoticeHeader> take(std::int64_t id);

private:
    std::vector<std::pair<QString, db::Value>> values(const NoticeHeader& h) const;

    db::Database& db_;
    int org_;
    QDate working_;
};

}  // namespace vorn::treasury
