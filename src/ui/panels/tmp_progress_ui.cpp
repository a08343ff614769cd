#include "ui/panels/tmp_progress_ui.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace vorn::panels {

m_progress_bar::m_progress_bar(QWidget* parent)
    : QWidget(parent), own_(std::make_unique<ProgressBarState>()), state_(*own_) {
    build();
}

m_progress_bar::m_progress_bar(ProgressBarState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    build();
}

m_progress_bar::~m_progress_bar() {
    state_.changed = nullptr;
}

void m_progress_bar::build() {
    setObjectName(QStringLiteral("m_progress_bar"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    m_Progres = new QFrame(this);
    m_Progres->setObjectName(QStringLiteral("m_Progres"));
    m_Progres->setAutoFillBackground(true);
    m_Progres->setBackgroundRole(QPalette::Highlight);
    m_Progres->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_Progres_Text = new QLabel(this);
    m_Progres_Text->setObjectName(QStringLiteral("m_Progres_Text"));
    m_Progres_Text->setAlignment(Qt::AlignCenter);
    m_Progres_Text->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    state_.changed = [this] { refresh(); };
    refresh();
}

QSize m_progress_bar::sizeHint() const {
    return {200, m_Progres_Text->sizeHint().height() + 6};
}

void m_progress_bar::refresh() {
    m_Progres_Text->setText(state_.text());
    m_Progres->setGeometry(0, 0, state_.stripWidth(width()), height());
    m_Progres_Text->setGeometry(rect());
    if (isVisible()) {
        repaint();
    }
}

void m_progress_bar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

tmp_progress::tmp_progress(const XValue& captionMask, const XValue& text1,
                           const XValue& percentMask, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      state_(captionMask, text1, percentMask) {
    setObjectName(QStringLiteral("tmp_progress"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);
    m_Label1 = new QLabel(this);
    m_Label1->setObjectName(QStringLiteral("m_Label1"));
    m_Label1->setWordWrap(true);
    m_Progress = new m_progress_bar(state_.m_Progress, this);
    m_Progress->setObjectName(QStringLiteral("m_Progress"));
    m_Label2 = new QLabel(this);
    m_Label2->setObjectName(QStringLiteral("m_Label2"));
    m_Label2->setWordWrap(true);
    m_Progress_2 = new m_progress_bar(state_.m_Progress_2, this);
    m_Progress_2->setObjectName(QStringLiteral("m_Progress_2"));
    for (QWidget* w : {static_cast<QWidget*>(m_Label1), static_cast<QWidget*>(m_Progress),
                       static_cast<QWidget*>(m_Label2), static_cast<QWidget*>(m_Progress_2)}) {
        column->addWidget(w);
    }
    setMinimumWidth(240);
    resize(380, height());
    state_.changed = [this] { refresh(); };
    refresh();
}

tmp_progress::~tmp_progress() {
    state_.changed = nullptr;
    // The bars look at states of state_, which goes before QWidget deletes its children.
    delete m_Progress;
    delete m_Progress_2;
}

void tmp_progress::refresh() {
    setWindowTitle(state_.caption());
    m_Label1->setText(state_.text1());
    m_Label2->setText(state_.text2());
    m_Label1->setVisible(!state_.text1().isEmpty());
    m_Progress_2->setVisible(state_.secondBarVisible());
    m_Label2->setVisible(state_.secondBarVisible() && !state_.text2().isEmpty());
    fitHeight();
    if (isVisible()) {
        repaint();
        // The caller's loop holds the thread; let the window system have the paint now.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void tmp_progress::fitHeight() {
    QLayout* column = layout();
    column->invalidate();
    column->activate();
    const int h = column->hasHeightForWidth() ? column->totalHeightForWidth(width())
                                              : column->totalSizeHint().height();
    if (h != height() || minimumHeight() != maximumHeight()) {
        setFixedHeight(h);
    }
}

void tmp_progress::showModeless() {
    if (closed_) {
        return;
    }
    show();
    raise();
    refresh();
}

void tmp_progress::closeWindow() {
    closed_ = true;
    close();
}

void tmp_progress::closeEvent(QCloseEvent* event) {
    closed_ = true;
    QWidget::closeEvent(event);
}

void tmp_progress::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!placed_) {
        placed_ = true;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
}

void tmp_progress::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width wraps the texts anew.
    fitHeight();
}

}  // namespace vorn::panels
