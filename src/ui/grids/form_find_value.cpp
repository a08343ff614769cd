/*
 * Turns what the user types into search calls to the host or into a filter condition, depending on
 * whether a filter column was given. In find mode each edit and each press of the button goes to
 * the callback; in filter mode nothing happens until the button or Enter stores the condition. The
 * boolean results tell the window whether to close.
 */
#include "ui/grids/form_find_value.h"

#include "shell/services/adm_parameters.h"

namespace vorn::grids {

namespace {
const QString kParameter = QStringLiteral("chk_find_value");
}

form_find_value::form_find_value(shell::AdmParameters& parameters, FindValueArgs args)
    : parameters_(parameters), args_(std::move(args)) {
    // Only the exact text "1" turns the switch on; any other stored value reads as off.
    anyPart_ =
        parameters_.SelectParameter(kParameter, {}, {}, QStringLiteral("0")) == QLatin1String("1");
}

QString form_find_value::caption() const {
    return filterMode() ? QStringLiteral(" Фильтр по значению")
                        : QStringLiteral("  Поиск значения");
}

QString form_find_value::buttonCaption() const {
    return filterMode() ? QStringLiteral(" Применить") : QStringLiteral(" далее");
}

void form_find_value::setAnyPart(bool on) {
    anyPart_ = on;
    parameters_.UpdateParameter(kParameter, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void form_find_value::call(const QString& typed, bool next) const {
    if (args_.callback) {
        // The host gets the normalized text: "  Abc " arrives as "abc".
        args_.callback(normalized(typed), anyPart_ ? QStringLiteral("1") : QStringLiteral("0"),
                       next ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

void form_find_value::textChanged(const QString& typed) {
    if (!filterMode()) {
        call(typed, false);
    }
}

void form_find_value::takeCondition(const QString& typed) {
    const QString text = normalized(typed);
    if (text.isEmpty()) {
        // An empty or blank text also drops a condition taken earlier, so no filter is handed
        // back.
        result_.reset();
    } else {
        result_ = ValueFilter{args_.lColFiltr, anyPart_, text};
    }
}

bool form_find_value::cmdNext(const QString& typed) {
    if (filterMode()) {
        takeCondition(typed);
        return true;
    }
    // The popup stays open in find mode, so that the button can be pressed for match after match.
    call(typed, true);
    return false;
}

bool form_find_value::enter(const QString& typed) {
    if (filterMode()) {
        takeCondition(typed);
    }
    // In find mode Enter calls nothing, because textChanged has already passed on the text as it
    // was typed.
    return true;
}

}  // namespace vorn::grids
