#pragma once

// The forms and programs that the menu and other forms open, by the names they are
// called by. A subsystem registers each form once it is built; a name that nobody has
// registered stands for a form that does not exist yet.

#include <QHash>
#include <QString>
#include <QVariantList>

#include <functional>

namespace vorn::shell {

class FormRegistry {
public:
    using Opener = std::function<void(const QVariantList& args)>;

    void add(const QString& name, Opener opener) { forms_.insert(name, std::move(opener)); }
    void remove(const QString& name) { forms_.remove(name); }
    bool has(const QString& name) const { return forms_.contains(name); }
    // Opens the form with its arguments; false when no such form is built.
    bool open(const QString& name, const QVariantList& args = {}) const;

private:
    QHash<QString, Opener> forms_;
};

}  // namespace vorn::shell
