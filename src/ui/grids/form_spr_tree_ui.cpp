/*
 * Mirrors the nodes of form_spr_tree in a tree widget and passes clicks, expansions and button
 * presses to that form. Handlers that may change the nodes call the form first and then sync(),
 * which copies nodes, pictures, selection and name text back to the widgets. The constructor runs
 * the form's Init before reading anything from it, and done() runs its Destroy. The form is held
 * by reference, so it has to outlive the dialog.
 */
#include "ui/grids/form_spr_tree_ui.h"

#include "shell/services/session.h"
#include "ui/controls/control_look.h"
#include "ui/grids/form_find_value_ui.h"
#include "ui/grids/grid_menus_ui.h"
#include "ui/grids/window_place_ui.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace vorn::grids {

namespace {

constexpr int kDesignWidth = 420;
constexpr int kDesignHeight = 460;
constexpr int kBottom = 38;
constexpr int kPanel = 50;

QIcon stored(const char* file) {
    const QString path = controls::pictureFile(QString::fromLatin1(file));
    return path.isEmpty() ? QIcon() : QIcon(path);
}

}  // namespace

// Draws an icon on the first request and keeps it in a static cache, so sync() can ask for each
// node's picture at the cost of a hash lookup.
QIcon SprTreeDialog::picture(int number) {
    // 1 a leaf that may not be returned, 2 one that may, 3 a closed branch, 4 an open one;
    // further numbers, which a book's picture column may give, are shades of their own.
    static QHash<int, QIcon> made;
    if (auto it = made.constFind(number); it != made.constEnd()) {
        return *it;
    }
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (number) {
        case 1:
            p.setBrush(QColor(170, 170, 170));
            p.setPen(QColor(110, 110, 110));
            p.drawRect(3, 3, 10, 10);
            break;
        case 2:
            p.setBrush(QColor(70, 130, 200));
            p.setPen(QColor(30, 70, 140));
            p.drawRect(3, 3, 10, 10);
            break;
        case 3:
        case 4:
            p.setBrush(number == 3 ? QColor(230, 190, 80) : QColor(250, 220, 120));
            p.setPen(QColor(150, 110, 20));
            p.drawRect(1, 4, 14, 10);
            p.drawRect(1, 2, 6, 2);
            break;
        default: {
            // The multiplier spreads neighbouring numbers round the colour wheel: 5 gives hue 235,
            // 6 gives 282, and 8 wraps from 376 to 16. Numbers 360 apart share a shade.
            const QColor c = QColor::fromHsv((number * 47) % 360, 150, 200);
            p.setBrush(c);
            p.setPen(c.darker());
            p.drawEllipse(3, 3, 10, 10);
        }
    }
    // Painting has to end before the pixmap is copied into the icon.
    p.end();
    return *made.insert(number, QIcon(pm));
}

SprTreeDialog::SprTreeDialog(form_spr_tree& form, shell::Session& session, QWidget* parent)
    : QDialog(parent), form_(form), session_(session) {
    setObjectName(QStringLiteral("form_spr_tree"));
    setModal(true);
    setSizeGripEnabled(true);
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowMinimizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);

    oleTree_ = new QTreeWidget(this);
    oleTree_->setObjectName(QStringLiteral("oleTree"));
    oleTree_->setHeaderHidden(true);
    oleTree_->setColumnCount(1);
    // Mouse events of a scroll area arrive at its viewport, so a filter on the tree itself would
    // miss the releases.
    oleTree_->viewport()->installEventFilter(this);
    edtIm_ = new QPlainTextEdit(this);
    edtIm_->setObjectName(QStringLiteral("edtIm"));
    edtIm_->setReadOnly(true);
    edtIm_->setFocusPolicy(Qt::NoFocus);
    edtIm_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edtIm_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto tool = [this](const char* name, const char* file, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(stored(file));
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    optView_ = tool("optView", "grafic\\wizbmps\\wzlocate.bmp", {});
    optView_->setCheckable(true);
    cmdFind_ = tool("cmdFind", "grafic\\wizbmps\\wzlocate.bmp", QStringLiteral(" Поиск "));
    cmdFill_ = tool("cmdFill", "grafic\\wizbmps\\wzopen.bmp",
                    QStringLiteral(" Заполнить дерево данными "));
    cmdOk_ = new QPushButton(QStringLiteral("  ОК "), this);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdOk_->setAutoDefault(false);
    cmdCancel_ = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setAutoDefault(false);

    // Init comes before the title, the toggle and the first sync(), as they all read the form's
    // state.
    form_.Init();
    setWindowTitle(form_.caption().trimmed());
    {
        const QSignalBlocker block(optView_);
        optView_->setChecked(form_.optView());
    }

    connect(optView_, &QToolButton::toggled, this, [this](bool on) {
        form_.setOptView(on);
        layOut();
    });
    connect(cmdFind_, &QToolButton::clicked, this, [this] { find(); });
    connect(cmdFill_, &QToolButton::clicked, this, [this] {
        form_.cmdFill();
        sync();
        takeFocus();
    });
    connect(cmdOk_, &QPushButton::clicked, this, &SprTreeDialog::choose);
    connect(cmdCancel_, &QPushButton::clicked, this, &SprTreeDialog::reject);
    connect(oleTree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) {
        // sync() expands items itself and so raises this signal; without the test its changes
        // would be written back to the form and sync() would start again inside its own loop.
        if (!syncing_) {
            form_.setExpanded(i->data(0, Qt::UserRole).toString(), true);
            sync();
        }
    });
    connect(oleTree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* i) {
        if (!syncing_) {
            form_.setExpanded(i->data(0, Qt::UserRole).toString(), false);
            sync();
        }
    });

    resize(kDesignWidth, kDesignHeight);
    sync();
    // A resize before showing delivers its event only when the window is shown, so the controls
    // are placed here directly.
    layOut();
    takeFocus();
}

SprTreeDialog::~SprTreeDialog() = default;

// Adds only what is new: shown_ counts the entries of added() already handled, so with 12 handled
// and 15 present, entries 12 to 14 get items. generation_ starts at -1 and the form's at 0, so the
// first call begins from an empty tree.
void SprTreeDialog::sync() {
    syncing_ = true;
    if (generation_ != form_.generation()) {
        generation_ = form_.generation();
        oleTree_->clear();
        // Clearing the tree deleted the items, so the pointers kept here must go too.
        items_.clear();
        shown_ = 0;
    }
    const auto& added = form_.added();
    for (; shown_ < added.size(); ++shown_) {
        const TreeNode* n = form_.node(added[shown_]);
        if (!n) {
            continue;
        }
        // A parent has to come before its children in added(); a node whose parent has no item yet
        // lands at the top level.
        QTreeWidgetItem* parent = n->parent.isEmpty() ? nullptr : items_.value(n->parent);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(oleTree_);
        item->setText(0, n->text);
        item->setData(0, Qt::UserRole, n->key);
        items_.insert(n->key, item);
    }
    // Older items are refreshed too, since expansion and pictures can change without a node being
    // added.
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        const TreeNode* n = form_.node(it.key());
        if (!n) {
            continue;
        }
        it.value()->setExpanded(n->expanded);
        it.value()->setIcon(0, picture(n->expanded ? n->expandedPicture : n->picture));
    }
    if (auto* selected = items_.value(form_.selected())) {
        oleTree_->setCurrentItem(selected);
        oleTree_->scrollToItem(selected);
    }
    edtIm_->setPlainText(form_.edtIm());
    syncing_ = false;
}

void SprTreeDialog::takeFocus() {
    if (form_.focusOnTree()) {
        oleTree_->setFocus();
    } else {
        cmdCancel_->setFocus();
    }
}

void SprTreeDialog::choose() {
    // When the form refuses the code, the window stays open for another choice.
    if (form_.cmdOk()) {
        accept();
    }
}

void SprTreeDialog::find() {
    if (form_.cmdFind() != form_spr_tree::FindStep::OpenPopup) {
        return;
    }
    const QPoint at = mapToGlobal(cmdFind_->geometry().topRight());
    FindValueArgs args;
    args.lLeft = at.x();
    args.lTop = at.y();
    // The callback changes the form alone, so sync() follows to show the outcome in the tree.
    args.callback = [this](const QString& text, const QString& anyPart, const QString& next) {
        form_.func_find_callback(text, anyPart, next);
        sync();
    };
    form_find_value popup(session_.oadm, args);
    FindValueDialog dialog(popup, session_.oadm, this);
    execDialog(dialog);
    takeFocus();
}

// The result says whether the call is known here: true also for entries that do nothing, false for
// any other name.
bool SprTreeDialog::menuCall(const QString& call, const QVariantList&) {
    if (call == calls::cmdOk) {
        choose();
        return true;
    }
    if (call == calls::cmdFind) {
        find();
        return true;
    }
    // The shared menu's other entries have no action in a window that writes no table.
    return call == calls::cmdNew || call == calls::cmdEdit || call == calls::cmdDelete ||
           call == calls::cmdMark || call == calls::deleteallan || call == calls::optFiltr;
}

// Handles a release over the tree in a fixed order: select the node under the pointer, tell the
// form, refresh the view, set the focus, then show the menu if the form asks for it. A release
// over empty space skips the selection but still reaches mouseUp(). The event is consumed, so the
// view does not see it.
bool SprTreeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == oleTree_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The release selects the node under the pointer, as the press did in the view.
        if (auto* item = oleTree_->itemAt(mouse->position().toPoint())) {
            form_.select(item->data(0, Qt::UserRole).toString());
        }
        const auto button = mouse->button() == Qt::LeftButton    ? form_spr_tree::Button::Left
                            : mouse->button() == Qt::RightButton ? form_spr_tree::Button::Right
                                                                 : form_spr_tree::Button::Middle;
        const bool menu = form_.mouseUp(button);
        sync();
        takeFocus();
        if (menu) {
            showGridMenu(gridMenu(QStringLiteral("menu_for_statan")), *this,
                         mouse->globalPosition().toPoint(), this);
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// At a height of 460 the button strip starts at 422. With the panel shown the tree ends at 370 and
// the panel fills 372 to 422; with it hidden the tree reaches 422.
void SprTreeDialog::layOut() {
    const int w = width();
    const int h = height();
    const bool shown = form_.optView();
    oleTree_->setGeometry(0, 0, w, h - kBottom - (shown ? kPanel + 2 : 0));
    edtIm_->setGeometry(0, h - kBottom - kPanel, w, kPanel);
    edtIm_->setVisible(shown);
    const int y = h - kBottom + 5;
    optView_->setGeometry(4, y, 28, 28);
    cmdFind_->setGeometry(34, y, 28, 28);
    cmdFill_->setGeometry(64, y, 28, 28);
    cmdOk_->setGeometry(w - 190, y, 90, 28);
    cmdCancel_->setGeometry(w - 96, y, 90, 28);
}

void SprTreeDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layOut();
}

void SprTreeDialog::showEvent(QShowEvent* event) {
    // Only the first showing places the window, so hiding and showing it again keeps the position
    // the user gave it.
    if (!placed_) {
        placed_ = true;
        placeReferenceWindow(this, {form_.params().lLeft, form_.params().lTop});
    }
    QDialog::showEvent(event);
}

// Accepting and rejecting both end here, so the form is closed down before the dialog hides and
// reports its result.
void SprTreeDialog::done(int r) {
    form_.Destroy();
    QDialog::done(r);
}

}  // namespace vorn::grids
