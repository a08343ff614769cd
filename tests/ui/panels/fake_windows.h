#pragma once

// The panels' windows without a screen: a progress window that records how it was driven
// and a list chooser that records its rows and answers as told.

#include "ui/panels/panel_windows.h"

namespace vorn::test {

class FakeWindows : public panels::PanelWindows {
public:
    class Progress : public panels::ProgressWindow {
    public:
        Progress(FakeWindows& windows, const shell::XValue& caption, const shell::XValue& text1,
                 const shell::XValue& percentMask)
            : windows_(windows), state_(caption, text1, percentMask) {
            windows_.live = this;
        }
        ~Progress() override {
            ++windows_.destroyed;
            windows_.live = nullptr;
        }
        panels::ProgressWindowState& state() override { return state_; }
        void showModeless() override {
            ++shows;
            ++windows_.shows;
        }
        void closeWindow() override { closed = true; }
        bool isClosed() const override { return closed; }
        // The user's close button.
        void closeByUser() { closed = true; }

        int shows = 0;
        bool closed = false;

    private:
        FakeWindows& windows_;
        panels::ProgressWindowState state_;
    };

    std::unique_ptr<panels::ProgressWindow> openProgress(
        const shell::XValue& captionMask, const shell::XValue& text1,
        const shell::XValue& percentMask) override {
        ++opened;
        return std::make_unique<Progress>(*this, captionMask, text1, percentMask);
    }
    int chooseFromList(const panels::ListArray& rows, const shell::XValue& columnList,
                       const shell::XValue& heading, const shell::XValue& caption) override {
        ++chooserOpened;
        shownRows = rows;
        shownColumns = columnList;
        shownHeading = heading;
        shownCaption = caption;
        return answer;
    }

    // The progress window alive now, if any.
    Progress* live = nullptr;
    int opened = 0;
    int destroyed = 0;
    int shows = 0;  // over all windows

    int answer = -1;
    int chooserOpened = 0;
    panels::ListArray shownRows;
    shell::XValue shownColumns;
    shell::XValue shownHeading;
    shell::XValue shownCaption;
};

}  // namespace vorn::test
