#pragma once

// form_find_value: the small popup through which a grid finds a row by the text of one
// column (find mode: the host is called back at every change of the text and for the next
// match) or sets a filter on one column (filter mode: the condition is handed back). The
// any-part switch is the database's parameter chk_find_value, shared by every workstation.

#include "ui/grids/value_filter.h"

#include <QString>

#include <functional>
#include <optional>

namespace vorn::shell {
class AdmParameters;
}

namespace vorn::grids {

// The host's search step: the text (lower-cased, trimmed), "1" or "0" for the any-part
// switch, and "1" when the next match is asked for, else "0".
using FindCallback =
    std::function<void(const QString& text, const QString& anyPart, const QString& next)>;

struct FindValueArgs {
    int lLeft = 0;  // 0: the popup's own place
    int lTop = 0;
    QString lInputMask;
    // Find mode: the host's callback in place of its window and method names; without one,
    // typing and " далее" call nothing, as for a window that is not open.
    FindCallback callback;
    QString lColFiltr;  // not empty: filter mode, on this column of the host's cursor
};

class form_find_value {
public:
    form_find_value(shell::AdmParameters& parameters, FindValueArgs args);

    bool filterMode() const { return !args_.lColFiltr.isEmpty(); }
    const FindValueArgs& args() const { return args_; }
    QString caption() const;
    QString buttonCaption() const;

    bool anyPart() const { return anyPart_; }
    // The switch changed by the user: stored at once; the text is not searched again.
    void setAnyPart(bool on);

    // Find mode: every change of the text by the user.
    void textChanged(const QString& typed);
    // " далее" in find mode; " Применить" in filter mode. True when the popup closes.
    bool cmdNext(const QString& typed);
    // Enter in the text box. True when the popup closes (always).
    bool enter(const QString& typed);

    // What filter mode hands back in m_str_filtr_for_spr: nothing for an empty text, after
    // Esc, and in find mode.
    const std::optional<ValueFilter>& m_str_filtr_for_spr() const { return result_; }

    // The typed text as the host receives it.
    static QString normalized(const QString& typed) { return typed.trimmed().toLower(); }

private:
    void call(const QString& typed, bool next) const;
    void takeCondition(const QString& typed);

    shell::AdmParameters& parameters_;
    FindValueArgs args_;
    bool anyPart_ = false;
    std::optional<ValueFilter> result_;
};

}  // namespace vorn::grids
