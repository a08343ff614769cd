#include "shell/app/head_bar.h"

#include "platform/db/database.h"
#include "shell/services/date_entry.h"
#include "shell/services/public_vars.h"

namespace vorn::shell {

head_bar::head_bar(db::Database& db, PublicVars& vars, ui::Ui& ui)
    : db_(db), vars_(vars), ui_(ui) {}

int head_bar::readOrganisations() {
    organisations_.clear();
    int marked = 0;
    if (auto rows =
            db_.query(u"SELECT c_tab, organ, organfull, fl_def FROM konfigb ORDER BY c_tab")) {
        for (const auto& r : *rows) {
            // The card saves an organisation without its short name too: the box names it by
            // its full name then, so that it can be told from the others.
            const QString organ = r["organ"].text().trimmed();
            organisations_.push_back({int(r["c_tab"].integer()),
                                      organ.isEmpty() ? r["organfull"].text().trimmed() : organ});
            if (marked == 0 && r["fl_def"].logical()) {
                marked = int(r["c_tab"].integer());
            }
        }
    }
    return marked;
}

void head_bar::reread() {
    readOrganisations();
    for (const auto& o : organisations_) {
        if (o.c_tab != 0 && o.c_tab == vars_.m_kodorg) {
            return;
        }
    }
    const int before = vars_.m_kodorg;
    load();
    // Removed meanwhile: the open forms follow the one that took its place.
    if (vars_.m_kodorg != before && orgrefresh) {
        orgrefresh();
    }
}

void head_bar::load() {
    const int marked = readOrganisations();
    int keep = 0;
    for (const auto& o : organisations_) {
        if (o.c_tab == vars_.m_kodorg) {
            keep = o.c_tab;
        }
    }
    // Without a current one (a start), the organisation marked for use by default.
    if (keep == 0) {
        keep = marked;
    }
    if (keep == 0 && !organisations_.empty()) {
        keep = organisations_.front().c_tab;
    }
    makeCurrent(keep);
    if (consolidation_ == 0) {
        consolidation_ = kCurrent;
        if (setConsolidate) {
            setConsolidate(consolidation_);
        }
    }
}

int head_bar::current() const {
    return vars_.m_kodorg;
}

void head_bar::makeCurrent(int c_tab) {
    vars_.m_kodorg = c_tab;
    if (fillValues) {
        fillValues();
    }
}

bool head_bar::chooseOrganisation(int c_tab) {
    if (!enabled_) {
        return false;
    }
    bool listed = false;
    for (const auto& o : organisations_) {
        listed = listed || o.c_tab == c_tab;
    }
    if (!listed) {
        return false;
    }
    if (c_tab != vars_.m_kodorg) {
        makeCurrent(c_tab);
        if (orgrefresh) {
            orgrefresh();
        }
    }
    return true;
}

void head_bar::refresh_org(int c_tab) {
    const int before = vars_.m_kodorg;
    vars_.m_kodorg = c_tab;
    load();
    // The list hands back the organisation under its cursor, which need not be the one at
    // work when it opened: the open forms follow it as they follow a choice in the box.
    if (vars_.m_kodorg != before && orgrefresh) {
        orgrefresh();
    }
}

bool head_bar::markOrganisations() {
    if (!enabled_ || !openMarking) {
        return false;
    }
    openMarking();
    return true;
}

bool head_bar::chooseConsolidation(int mode) {
    if (!enabled_ || mode < kCurrent || mode > kMarked) {
        return false;
    }
    // The marked organisations are marked anew each time that mode is chosen.
    if (mode == kMarked) {
        markOrganisations();
    }
    consolidation_ = mode;
    if (setConsolidate) {
        setConsolidate(mode);
    }
    return true;
}

void head_bar::setEnabled(bool enabled) {
    enabled_ = enabled;
}

bool head_bar::cmddate() {
    if (!enabled_ || !changeDate || !changeDate()) {
        return false;
    }
    if (orgrefresh) {
        orgrefresh();
    }
    return true;
}

bool head_bar::enterDate(const QString& typed) {
    if (!enabled_) {
        return false;
    }
    const std::optional<QDate> date = WholeDateEntry(ui_).take(typed);
    if (!date) {
        return false;
    }
    if (*date == date_) {
        return true;
    }
    if (!applyDate || !applyDate(*date)) {
        return false;
    }
    if (orgrefresh) {
        orgrefresh();
    }
    return true;
}

}  // namespace vorn::shell
