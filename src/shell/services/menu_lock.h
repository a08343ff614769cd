#pragma once

#include <functional>

namespace vorn::shell {

// The menu lock: while it is 1 every pad is skipped. The start-up sets it, the working-date
// dialog and the large forms hold it while they are open.
class Blokirovka {
public:
    int get() const { return value_; }
    void set(int value);
    bool locked() const { return value_ == 1; }
    std::function<void()> onChange;

private:
    int value_ = 0;
};

}  // namespace vorn::shell
