#pragma once

// The boxes of a window whose check runs when they are left, for the commands that may run
// without that leaving: a key or a button that takes no focus leaves the focus in the box,
// and a box refused once is not told again that it was left when its text has not changed
// since. A command asks take() first: a box typed in, or refused, since its check last
// accepted it is checked again, with the check's own message, and a refusal stops the
// command with the focus in that box.

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QLineEdit;

namespace vorn::controls {

class LeftChecks : public QObject {
    Q_OBJECT
public:
    explicit LeftChecks(QObject* parent) : QObject(parent) {}

    // `check` runs whenever `box` is left and gives false when it refused the box's text
    // (after its message); the focus then comes back to the box. The callable returned runs
    // it as a leaving does, for whoever puts a text into the box itself (a lookup's choice).
    std::function<bool()> add(QLineEdit* box, std::function<bool()> check);
    // False at the first box whose text its check refuses again.
    bool take();

private:
    struct Entry {
        QPointer<QLineEdit> box;
        std::function<bool()> check;
        bool pending = false;  // typed in or refused since the check last accepted it
    };
    bool run(Entry& entry);

    std::vector<Entry> entries_;
};

}  // namespace vorn::controls
