#include "documents/journal_layout.h"

#include <algorithm>

namespace vorn::documents {

QRect JournalLayout::placeOnScreen(const QRect& screen, const QRect& designed) {
    QRect r = designed;
    if (screen.width() > 850) {
        r.setLeft(screen.left() + 8);
        r.setWidth(screen.width() - 26);
    }
    if (screen.height() > 600) {
        r.setTop(screen.top() + 6);
        r.setHeight(screen.height() - 40);
    }
    return r;
}

int JournalLayout::within(int position, int extent, int lowPercent, int highPercent) {
    const int low = extent * lowPercent / 100;
    const int high = extent * highPercent / 100;
    return std::clamp(position, low, std::max(low, high));
}

int JournalLayout::openingOperations(int stored, int width) {
    const int position = stored > 0 ? stored : kStoredOperations;
    return std::min(position, width * kOperationsHigh / 100);
}

}  // namespace vorn::documents
