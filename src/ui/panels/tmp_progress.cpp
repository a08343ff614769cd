#include "ui/panels/tmp_progress.h"

#include "platform/db/fixed.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace vorn::panels {

namespace {

// The percent as a tag writes it: `digits` of the whole part at least, `decimals` after the
// comma, rounded half away from zero.
QString percentAs(double percent, int digits, int decimals) {
    const double rounded = roundHalfAway(std::fabs(percent), decimals);
    QString text = QString::number(rounded, 'f', decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    whole = whole.rightJustified(digits, QLatin1Char('0'));
    QString out = percent < 0 && rounded != 0 ? QStringLiteral("-") + whole : whole;
    if (decimals > 0) {
        out += QLatin1Char(',') + fraction;
    }
    return out;
}

// The first of the candidates that occurs in the piece, in the order given.
const char* firstIn(const QString& piece, std::initializer_list<const char*> candidates) {
    for (const char* c : candidates) {
        if (piece.contains(QLatin1String(c))) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace

QString percentText(const QString& mask, double percent) {
    QString out = mask;
    qsizetype start = 0;
    // The tags are found in the mask as typed; a tag's beginning and end are taken apart from
    // each other, so a piece decides its tag even where the two belong to different tags.
    for (qsizetype close = mask.indexOf(QLatin1Char('>')); close >= 0;
         close = mask.indexOf(QLatin1Char('>'), start)) {
        const QString piece = mask.mid(start, close - start + 1);
        start = close + 1;
        const char* begin = firstIn(piece, {"<P", "<0P", "<00P"});
        const char* end = firstIn(piece, {"P>", "P.0>", "P.00>", "P.000>"});
        if (!begin || !end) {
            continue;
        }
        const QString head = QLatin1String(begin);
        const QString tail = QLatin1String(end);
        const QString tag = head + tail.mid(1);                  // both hold the P
        const int digits = int(head.size()) - 1;                 // "<P" 1, "<0P" 2, "<00P" 3
        const int decimals = std::max(0, int(tail.size()) - 3);  // "P>" 0, "P.0>" 1 ...
        out.replace(tag, percentAs(percent, digits, decimals));
    }
    return out;
}

void ProgressBarState::m_set_procent(const XValue& percent) {
    double p = isNumeric(percent) ? percent.number() : _procent;
    p = std::clamp(p, 0.0, 100.0);
    if (m_procent_update && m_procent_update(p)) {
        return;
    }
    _procent = p;
    if (changed) {
        changed();
    }
}

bool ProgressBarState::m_set_text_maska(const XValue& mask) {
    if (!mask.isText()) {
        return false;
    }
    _text_mask = mask.text();
    m_set_procent();
    return true;
}

int ProgressBarState::stripWidth(int barWidth) const {
    return int(std::floor(double(std::max(barWidth, 0)) * _procent / 100.0));
}

ProgressWindowState::ProgressWindowState(const XValue& captionMask, const XValue& text1,
                                         const XValue& percentMask) {
    followBar(m_Progress);
    followBar(m_Progress_2);
    // The first bar's own start renders the default caption with 0 before the window's
    // mask replaces it.
    m_Progress.m_set_procent();
    m_set_form_captions(captionMask);
    text1_ = text1.isText() ? text1.text() : QString();
    m_set_procenttext(percentMask);
}

void ProgressWindowState::followBar(ProgressBarState& bar) {
    bar.m_procent_update = [this](double percent) {
        caption_ = percentText(_form_captions, percent);
        notify();
        return false;
    };
}

void ProgressWindowState::m_set_form_captions(const XValue& mask) {
    _form_captions = mask.isText() ? mask.text() : kDefaultCaption;
    caption_ = percentText(_form_captions, m_Progress.m_get_procent());
    notify();
}

bool ProgressWindowState::m_set_text_1(const XValue& text) {
    if (!text.isText()) {
        return false;
    }
    text1_ = text.text();
    notify();
    return true;
}

bool ProgressWindowState::m_set_text_2(const XValue& text) {
    if (!text.isText()) {
        return false;
    }
    text2_ = text.text();
    notify();
    return true;
}

bool ProgressWindowState::m_set_procent(const XValue& percent1, const XValue& percent2) {
    secondVisible_ = isNumeric(percent2);
    if (secondVisible_) {
        m_Progress_2.m_set_procent(percent2);
    }
    if (isNumeric(percent1)) {
        m_Progress.m_set_procent(percent1);
    }
    notify();
    return true;
}

void ProgressWindowState::notify() {
    if (changed) {
        changed();
    }
}

}  // namespace vorn::panels
