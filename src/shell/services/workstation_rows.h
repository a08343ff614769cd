#pragma once

// This workstation's row in table_network while the program runs, and the lock of the
// head bar's organisation and date controls.

#include "platform/db/database.h"

#include <QDateTime>

#include <functional>

namespace vorn::shell {

struct PublicVars;

class WorkstationRows {
public:
    WorkstationRows(db::Database& db, PublicVars& vars) : db_(db), vars_(vars) {}
    WorkstationRows(const WorkstationRows&) = delete;
    WorkstationRows& operator=(const WorkstationRows&) = delete;

    // The row of this workstation and user in table_network.
    bool SessionOn();
    bool SessionOff();

    // Enables or disables the organisation and date controls of the head bar, which listens
    // through setHeadBarListener. Each false is a window's hold, given back by its true: the
    // controls stay disabled while any window still holds them.
    void LockHeadBar(bool enabled);
    bool HeadBarEnabled() const { return headBarEnabled_; }
    void setHeadBarListener(std::function<void(bool)> listener) {
        headBarListener_ = std::move(listener);
    }

    // Tests fix the clock of the stamps.
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

private:
    QDateTime now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

    db::Database& db_;
    PublicVars& vars_;
    bool headBarEnabled_ = true;
    int headBarHolds_ = 0;
    std::function<void(bool)> headBarListener_;
    std::function<QDateTime()> clock_;
};

}  // namespace vorn::shell
