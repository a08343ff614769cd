#pragma once

// Where the journal's window and its two splitters stand: the window fitted to the screen
// when it opens, and the splitters kept inside the ranges the user may drag them in, at the
// opening and after every change of the window's size.

#include <QRect>

namespace vorn::documents {

struct JournalLayout {
    // The documents above the horizontal splitter: 10 % to 90 % of the window's height, 80 %
    // at the opening. The operations left of the vertical one: 20 % to 80 % of its width.
    static constexpr int kDocumentsLow = 10;
    static constexpr int kDocumentsHigh = 90;
    static constexpr int kDocumentsOpening = 80;
    static constexpr int kOperationsLow = 20;
    static constexpr int kOperationsHigh = 80;
    static constexpr int kStoredOperations = 534;  // doc_mat_spl_lef when nothing is stored

    // The window on a screen wider than 850 pixels takes its width less 26, 8 pixels from its
    // left edge; on one higher than 600, its height less 40, 6 pixels from its top. On a
    // smaller screen that side keeps the designed size and place.
    static QRect placeOnScreen(const QRect& screen, const QRect& designed);
    // A splitter's position held between the two percentages of the extent it divides.
    static int within(int position, int extent, int lowPercent, int highPercent);
    // The vertical splitter at the opening: the stored position, or the default when none is
    // stored, but never past 80 % of the width.
    static int openingOperations(int stored, int width);
};

}  // namespace vorn::documents
