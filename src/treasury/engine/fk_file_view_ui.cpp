/*
 * Shows the state of m_class_fk_file_view in widgets and passes the user's actions back to it; no
 * marks or text rules are kept here. An action first changes the view object, then showText or
 * showBoxes copies the result into the widgets. That copying sets off the same signals as the user
 * does, so both raise filling_ meanwhile and the handlers return at once. The flag is a plain
 * bool, so neither may be called from inside the other: the inner one would lower it too early.
 */
#include "treasury/engine/fk_file_view_ui.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace vorn::treasury {

// The view is kept by reference and must outlive the dialog. The widgets have Qt parents and are
// deleted with it.
FileViewDialog::FileViewDialog(m_class_fk_file_view& view, QWidget* parent)
    : QDialog(parent), view_(view) {
    setWindowTitle(view.caption());
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabBar(this);
    pages_->setExpanding(false);
    for (const QString& p : view.pages()) {
        pages_->addTab(p);
    }
    layout->addWidget(pages_);
    area_ = new QWidget(this);
    auto* grid = new QGridLayout(area_);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int row = 1; row <= m_class_fk_file_view::kRows; ++row) {
        for (int col = 1; col <= m_class_fk_file_view::kColumns; ++col) {
            auto* b = new QCheckBox(area_);
            b->setObjectName(QStringLiteral("Check%1_%2").arg(col).arg(row));
            // Numbers run along the rows: row 2, column 3 gives (2 - 1) * 7 + 3 = 10. Boxes are
            // appended in the same order, so box 10 is boxes_[9], the index that box() and
            // showBoxes count on.
            const int number = (row - 1) * m_class_fk_file_view::kColumns + col;
            connect(b, &QCheckBox::toggled, this, [this, number](bool on) {
                if (filling_) {
                    return;
                }
                if (view_.m_checkclick(number, on)) {
                    showText();
                }
                // Run after a refusal too, so that the box the user has just toggled goes back to
                // the state the view holds.
                showBoxes();
            });
            grid->addWidget(b, row - 1, col - 1);
            boxes_.push_back(b);
        }
    }
    layout->addWidget(area_);
    text_ = new QPlainTextEdit(this);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Both filters are needed: keys go to the edit itself, while mouse events go to its viewport.
    text_->installEventFilter(this);
    text_->viewport()->installEventFilter(this);
    layout->addWidget(text_, 1);
    hint_ = new QPlainTextEdit(this);
    hint_->setEnabled(false);
    hint_->setMaximumHeight(fontMetrics().lineSpacing() * 3 + 12);
    layout->addWidget(hint_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = new QPushButton(QStringLiteral("Сохранить"), this);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Uses tabBarClicked rather than currentChanged because showBoxes sets the current tab from
    // code, which must not count as a click. Tab 0 is page 1. A click beside the tabs gives -1,
    // thus page 0, which hides the boxes.
    connect(pages_, &QTabBar::tabBarClicked, this, [this](int index) {
        view_.m_update_teg_list(index + 1);
        showBoxes();
    });
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        if (filling_) {
            return;
        }
        view_.setDisplayText(text_->toPlainText());
        // Typing moves the caret and may change the tag or the field it stands in, so the hint is
        // worked out again after each edit.
        updateHint();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        view_.setDisplayText(text_->toPlainText());
        // The dialog closes only when the save succeeded; otherwise it stays open with the text.
        if (view_.save()) {
            accept();
        }
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    showText();
    showBoxes();
}

void FileViewDialog::showText() {
    filling_ = true;
    // setPlainText also puts the caret at the start and clears the undo history, so typing done
    // before a box was clicked can't be undone afterwards.
    text_->setPlainText(view_.displayText());
    filling_ = false;
}

void FileViewDialog::showBoxes() {
    filling_ = true;
    area_->setVisible(view_.areaShown());
    pages_->setCurrentIndex(view_.activePage() - 1);
    // The columns in use share the width of a row equally.
    auto* grid = static_cast<QGridLayout*>(area_->layout());
    // With four columns in use the last three get stretch 0, so the four share the width; leaving
    // an old stretch in place would keep empty columns open.
    for (int c = 0; c < m_class_fk_file_view::kColumns; ++c) {
        grid->setColumnStretch(c, c < view_.columnsInUse() ? 1 : 0);
    }
    const auto& shown = view_.boxes();
    for (size_t i = 0; i < boxes_.size(); ++i) {
        QCheckBox* b = boxes_[i];
        // The grid has a fixed 63 boxes; those past the end of the current page are hidden and not
        // deleted, ready for a longer page.
        if (i >= shown.size()) {
            b->hide();
            continue;
        }
        const m_class_fk_file_view::Box& s = shown[i];
        b->setText(s.caption);
        b->setToolTip(s.tooltip);
        QFont f = b->font();
        f.setPointSize(10);
        f.setItalic(s.optional);
        f.setBold(s.active);
        b->setFont(f);
        // Active wins over optional for the colour, but the italics stay, so an optional field
        // under the caret is still recognisable.
        const char* colour = s.active ? "#0000ff" : (s.optional ? "#008000" : "#000000");
        b->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
        b->setChecked(s.checked);
        b->show();
    }
    filling_ = false;
}

void FileViewDialog::updateHint() {
    // The position is an index into the document with one character for each line break, which
    // fits the line-feed text passed beside it.
    view_.m_updatetext(text_->toPlainText(), text_->textCursor().position());
    hint_->setPlainText(view_.hint());
    showBoxes();
}

bool FileViewDialog::eventFilter(QObject* watched, QEvent* event) {
    // Acts on the release because a filter runs before the widget handles the event: at the press
    // the caret would still be in its old place. Keys that type are covered by textChanged.
    if (event->type() == QEvent::KeyRelease && watched == text_) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                updateHint();
                break;
            default:
                break;
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == text_->viewport()) {
        updateHint();
    }
    // The event is passed on in either case, so the edit still does its own handling.
    return QDialog::eventFilter(watched, event);
}

void showFileView(m_class_fk_import& exchange, ui::Ui& ui, QWidget* parent) {
    // The view is declared before the dialog, so the dialog, which refers to it, is destroyed
    // first. Nothing is shown when Init refuses.
    std::unique_ptr<m_class_fk_file_view> view = m_class_fk_file_view::Init(&exchange, ui);
    if (!view) {
        return;
    }
    FileViewDialog dialog(*view, parent);
    dialog.setWindowState(Qt::WindowMaximized);
    dialog.exec();
}

}  // namespace vorn::treasury
