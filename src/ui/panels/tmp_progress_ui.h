#pragma once

// The progress window's widgets. The caller's loop keeps the only thread busy while the
// window is up, so every change is painted before the call that made it returns.

#include "ui/panels/panel_windows.h"
#include "ui/panels/tmp_progress.h"

#include <QWidget>

#include <memory>

class QFrame;
class QLabel;

namespace vorn::panels {

// The bar: a filled strip under a label with the rendered mask. The label lets the mouse
// through, so a host handles the bar as one control.
class m_progress_bar : public QWidget {
    Q_OBJECT
public:
    // A bar with a state of its own.
    explicit m_progress_bar(QWidget* parent = nullptr);
    // The view of a state that another object holds (a window's bar).
    explicit m_progress_bar(ProgressBarState& state, QWidget* parent = nullptr);
    ~m_progress_bar() override;

    ProgressBarState& state() { return state_; }
    // Shows the state's text and strip at once.
    void refresh();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();

    std::unique_ptr<ProgressBarState> own_;
    ProgressBarState& state_;
    QFrame* m_Progres = nullptr;
    QLabel* m_Progres_Text = nullptr;
};

// The window: modeless, centred on the screen, with only a close button; its height fits
// what it shows and only its width can be changed.
class tmp_progress : public QWidget, public ProgressWindow {
    Q_OBJECT
public:
    explicit tmp_progress(const XValue& captionMask = {}, const XValue& text1 = {},
                          const XValue& percentMask = {}, QWidget* parent = nullptr);
    ~tmp_progress() override;

    ProgressWindowState& state() override { return state_; }
    void showModeless() override;
    void closeWindow() override;
    bool isClosed() const override { return closed_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void fitHeight();

    ProgressWindowState state_;
    QLabel* m_Label1 = nullptr;
    m_progress_bar* m_Progress = nullptr;
    QLabel* m_Label2 = nullptr;
    m_progress_bar* m_Progress_2 = nullptr;
    bool closed_ = false;
    bool placed_ = false;
};

}  // namespace vorn::panels
