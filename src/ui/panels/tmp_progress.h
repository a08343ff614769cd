#pragma once

// The progress window's logic: the percent masks, the bar m_progress_bar and the window
// tmp_progress without their widgets. The widgets (tmp_progress_ui.h) show these states and
// are told of every change through `changed`.

#include "ui/panels/panel_values.h"

#include <QString>

#include <functional>

namespace vorn::panels {

// The mask with each of its percent tags ("<P>", "<0P.00>", "<00P.000>" ...) replaced by
// the percent: rounded half away from zero to the tag's decimals, with the decimal comma,
// the whole part padded with zeros to the tag's digits. Text that is no tag stays.
QString percentText(const QString& mask, double percent);

// The bar: a percent from 0 to 100 and the mask of the text laid over the strip.
class ProgressBarState {
public:
    static inline const QString kDefaultMask = QStringLiteral("<P> %");

    ProgressBarState() = default;
    ProgressBarState(const ProgressBarState&) = delete;
    ProgressBarState& operator=(const ProgressBarState&) = delete;

    // Takes a percent (the stored one when it is not a number), held to 0..100, unless the
    // hook keeps the bar as it is.
    void m_set_procent(const XValue& percent = {});
    // False, changing nothing, when the mask is not a text.
    bool m_set_text_maska(const XValue& mask);
    double m_get_procent() const { return _procent; }
    const QString& m_get_text_maska() const { return _text_mask; }

    // What the label over the bar shows.
    QString text() const { return percentText(_text_mask, _procent); }
    // The strip's share of a bar this wide, in whole pixels.
    int stripWidth(int barWidth) const;

    // Asked before the bar takes a new percent (m_get_procent still gives the old one):
    // true keeps the bar from changing at all. None: the bar goes on.
    std::function<bool(double)> m_procent_update;
    // Told after the percent or the mask has been shown again.
    std::function<void()> changed;

private:
    double _procent = 0;
    QString _text_mask = kDefaultMask;
};

// The window: a caption that follows the bar set last, a first text and bar, and for a
// nested step a second text and bar that show only while the second bar is in use.
class ProgressWindowState {
public:
    static inline const QString kDefaultCaption = QStringLiteral("Выполнено <P>%...");

    // A caption mask, first text and first bar's mask that are not texts keep the defaults.
    explicit ProgressWindowState(const XValue& captionMask = {}, const XValue& text1 = {},
                                 const XValue& percentMask = {});
    ProgressWindowState(const ProgressWindowState&) = delete;
    ProgressWindowState& operator=(const ProgressWindowState&) = delete;

    // Stores the mask (the default when it is not a text) and renders the caption with the
    // first bar's percent at once.
    void m_set_form_captions(const XValue& mask = {});
    // False, changing nothing, when the argument is not a text.
    bool m_set_text_1(const XValue& text);
    bool m_set_text_2(const XValue& text);
    bool m_set_procenttext(const XValue& mask) { return m_Progress.m_set_text_maska(mask); }
    bool m_set_procenttext_2(const XValue& mask) { return m_Progress_2.m_set_text_maska(mask); }
    // A number as percent2 shows the second bar and sets it, anything else hides it; then
    // percent1, when a number, goes to the first bar. Always true.
    bool m_set_procent(const XValue& percent1 = {}, const XValue& percent2 = {});

    const QString& caption() const { return caption_; }
    const QString& captionMask() const { return _form_captions; }
    const QString& text1() const { return text1_; }
    const QString& text2() const { return text2_; }
    bool secondBarVisible() const { return secondVisible_; }

    // The two bars; their hooks put the window's caption in step with them.
    ProgressBarState m_Progress;
    ProgressBarState m_Progress_2;

    // Told after every change of the caption, a text or the second bar's visibility.
    std::function<void()> changed;

private:
    void followBar(ProgressBarState& bar);
    void notify();

    QString _form_captions = kDefaultCaption;
    QString caption_;
    QString text1_;
    QString text2_;
    bool secondVisible_ = false;
};

}  // namespace vorn::panels
