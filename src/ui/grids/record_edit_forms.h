#pragma once

// The edit forms that a record reference window opens by name (its caller names one): each
// is given the arguments of the edit-form protocol, the key of the row (false for a new
// one), the open variant "N" or "E", the left and top of its window and the extra values
// that are given, and gives back what it leaves in m_return_value, the key of the row it
// saved (empty or false when it saved nothing). The subsystems that own the forms add them.

#include "shell/services/xvalue.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace vorn::grids {

class RecordEditForms {
public:
    using Opener = std::function<shell::XValue(const std::vector<shell::XValue>& args)>;

    void add(const QString& name, Opener opener) { forms_.insert(name, std::move(opener)); }
    bool has(const QString& name) const { return forms_.contains(name); }
    // False when no such form is built.
    shell::XValue open(const QString& name, const std::vector<shell::XValue>& args) const {
        auto it = forms_.find(name);
        return it == forms_.end() ? shell::XValue(false) : it.value()(args);
    }

private:
    QHash<QString, Opener> forms_;
};

}  // namespace vorn::grids
