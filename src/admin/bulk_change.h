#pragma once

// The guard of the corrections that change many rows of the whole database at once: the
// database for this workstation alone (refused with the busy message while another
// workstation has it open, nothing touched), every statement of the correction in one
// transaction, the postings and documents rewritten through the bulk rewrite of the kept
// tables, whose transaction it is, and the closing message shown only once the commit has
// kept it all. Ended any other way (a failure, a kill), nothing of the correction stays.

#include "admin/exclusive_test.h"
#include "shell/schema/bulk_rewrite.h"

#include <QString>

#include <optional>

namespace vorn::admin {

class BulkChange {
public:
    BulkChange(db::Database& db, shell::cls_Error& error, ui::Ui& ui);
    BulkChange(const BulkChange&) = delete;
    BulkChange& operator=(const BulkChange&) = delete;
    ~BulkChange();

    // The database is this workstation's alone and the transaction is open.
    bool passed() const { return rewrite_ && rewrite_->isActive(); }
    explicit operator bool() const { return passed(); }

    // The rewrites of postings and documents of the correction.
    shell::schema::BulkRewrite& rewrite() { return *rewrite_; }

    // Keeps the correction and then, when `text` is not empty, tells it under " Информация".
    // False, with nothing kept and nothing told, when the commit failed.
    bool commit(const QString& text = {});
    // Gives up everything of the correction.
    void rollback();

private:
    ui::Ui& ui_;
    ExclusiveUseTest alone_;
    std::optional<shell::schema::BulkRewrite> rewrite_;
};

}  // namespace vorn::admin
