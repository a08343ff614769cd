/*
 * Shows the nodes of form_stat_analitika as a tree and turns buttons, double clicks and the
 * shortcut menu into calls of the form. The selection goes both ways: a click in the tree writes
 * form_.selected, and sync rebuilds the tree from the form's nodes and selects the item with that
 * key. Changing commands go through run, so the tree is rebuilt after each. syncing_ keeps the
 * rebuild from writing its own selection changes back into the form. The result of a pick stays in
 * the form, from where pickStatAn returns it after the dialog ends.
 */
#include "reference/form_stat_analitika_ui.h"

#include "reference/editor_keys_ui.h"
#include "shell/app/forms.h"
#include "shell/forms/dialog_ui.h"
#include "shell/services/cls_error.h"
#include "shell/services/session.h"
#include "ui/controls/control_look.h"
#include "ui/grids/form_enter_string3_ui.h"
#include "ui/grids/grid_menus_ui.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn::reference {

namespace {

// A picture that is not found gives a null icon, which the constructor takes as the sign to put a
// letter on the button.
QIcon stored(const char* file) {
    const QString path = controls::pictureFile(QString::fromLatin1(file));
    return path.isEmpty() ? QIcon() : QIcon(path);
}

}  // namespace

QIcon StatAnalitikaDialog::marker() {
    // Drawn at the first call and shared afterwards. A pixmap needs a running GUI application, so
    // the drawing cannot happen during static initialization.
    static const QIcon icon = [] {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 140, 60), 2.5));
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        return QIcon(pm);
    }();
    return icon;
}

StatAnalitikaDialog::StatAnalitikaDialog(form_stat_analitika& form, shell::Session& session,
                                         QWidget* parent)
    : QDialog(parent, shell::kNoWindowButtons), form_(form), session_(session) {
    setObjectName(QStringLiteral("form_stat_analitika"));
    setWindowTitle(QStringLiteral(" Расшифровка экономических статей"));
    setModal(true);
    // A statement that fails while the window is open is shown, and the step goes on; the
    // error flag is cleared when the window closes.
    errors_ = std::make_unique<shell::ErrorHandlerScope>(session.database(), session.oerror);

    oleTree_ = new QTreeWidget(this);
    oleTree_->setObjectName(QStringLiteral("oleTree"));
    oleTree_->setHeaderHidden(true);
    oleTree_->setColumnCount(1);
    // Mouse events of a scrolling view arrive at its viewport, so a filter on the tree itself
    // would miss the right click.
    oleTree_->viewport()->installEventFilter(this);

    auto tool = [this](const char* name, const char* file, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(stored(file));
        b->setToolTip(tip);
        if (b->icon().isNull()) {
            // The letter follows the three-letter prefix of the name: "cmdNew" gives "N" and
            // "optFiltr" gives "F".
            b->setText(QString::fromLatin1(name).mid(3, 1));  // a program folder without pictures
        }
        b->setAutoRaise(true);
        // A click on a button leaves the keyboard focus in the tree.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(28, 28);
        return b;
    };
    cmdNew_ = tool("cmdNew", "grafic\\wizbmps\\wznew.bmp",
                   QStringLiteral(" Добавить новый аналитический код "));
    cmdEdit_ = tool("cmdEdit", "grafic\\wizbmps\\wzedit.bmp",
                    QStringLiteral(" Редактировать аналитический код "));
    cmdDelete_ = tool("cmdDelete", "grafic\\wizbmps\\wzdelete.bmp",
                      QStringLiteral(" Удалить аналитический код "));
    cmdMark_ = tool("cmdMark", "grafic\\login_s.bmp",
                    QStringLiteral(" Пометить аналитический код используемым по умолчанию "));
    cmdFind_ = tool("cmdFind", "grafic\\wizbmps\\wzlocate.bmp", QStringLiteral(" Поиск "));
    optFiltr_ = tool("optFiltr", "grafic\\wizbmps\\filter.bmp",
                     QStringLiteral(" показывать только ненулевые "));
    optFiltr_->setCheckable(true);
    optFiltr_->setEnabled(false);  // no filter in this window
    cmdFind_->setEnabled(false);   // nor a search
    cmdOk_ = shell::button(this, "cmdOk", QStringLiteral("  ОК "));
    cmdCancel_ = shell::button(this, "cmdCancel", QStringLiteral("Отмена"));

    auto* top = new QVBoxLayout(this);
    top->addWidget(oleTree_, 1);
    auto* row = new QHBoxLayout;
    for (QToolButton* b : {cmdNew_, cmdEdit_, cmdDelete_, cmdMark_, cmdFind_, optFiltr_}) {
        row->addWidget(b);
    }
    row->addStretch();
    row->addWidget(cmdOk_);
    row->addWidget(cmdCancel_);
    top->addLayout(row);

    connect(cmdOk_, &QPushButton::clicked, this, [this] { choose(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdNew_, &QToolButton::clicked, this, [this] { addCode(); });
    connect(cmdEdit_, &QToolButton::clicked, this, [this] { editCode(); });
    // The boolean result is dropped: the form reports a code in use itself, and run rebuilds the
    // tree in either case.
    connect(cmdDelete_, &QToolButton::clicked, this,
            [this] { run([this] { form_.cmdDelete(); }); });
    connect(cmdMark_, &QToolButton::clicked, this, [this] { run([this] { form_.cmdMark(); }); });
    connect(oleTree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now) {
        // Clearing and refilling the tree also changes the current item. Without the guard those
        // signals would replace the key that sync is about to select.
        if (!syncing_ && now) {
            form_.selected = now->data(0, Qt::UserRole).toString();
        }
    });
    connect(oleTree_, &QTreeWidget::itemDoubleClicked, this, [this] { choose(); });
    // The keys of the windows behind rest while this one is open; Esc is "Отмена".
    installEditorKeys(this, [] {});

    // The nodes must exist before sync draws them, and the error scope above is already in place
    // if one of these queries fails.
    form_.Init();
    resize(520, 560);
    sync();
    // An article selected at the opening is unfolded to show its codes; for a code its article is
    // unfolded, so that the code is visible.
    if (QTreeWidgetItem* selected = items_.value(form_.selected); selected && selected->parent()) {
        selected->parent()->setExpanded(true);
    } else if (selected) {
        selected->setExpanded(true);
    }
    oleTree_->setFocus();
}

StatAnalitikaDialog::~StatAnalitikaDialog() = default;

// Items are made anew each time, so the unfolded state is carried over by key. On the first call
// items_ is empty and nothing counts as unfolded.
void StatAnalitikaDialog::sync() {
    syncing_ = true;
    QSet<QString> expanded;
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        if (it.value()->isExpanded()) {
            expanded.insert(it.key());
        }
    }
    oleTree_->clear();
    // clear() has deleted the items, so the pointers kept here must go before anything looks one
    // up.
    items_.clear();
    for (const StatAnNode& n : form_.nodes()) {
        // The lookup finds the parent because the form lists an article before its codes.
        QTreeWidgetItem* parent = n.parent.isEmpty() ? nullptr : items_.value(n.parent);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(oleTree_);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        if (n.bold) {
            QFont f = item->font(0);
            f.setBold(true);
            item->setFont(0, f);
        }
        if (n.marker) {
            item->setIcon(0, marker());
        }
        item->setExpanded(expanded.contains(n.key));
        items_.insert(n.key, item);
    }
    // A key without an item leaves the tree with no selection set here, and form_.selected is not
    // altered.
    if (QTreeWidgetItem* selected = items_.value(form_.selected)) {
        if (selected->parent()) {
            selected->parent()->setExpanded(true);
        }
        oleTree_->setCurrentItem(selected);
        oleTree_->scrollToItem(selected);
    }
    syncing_ = false;
}

// The tree is rebuilt whether or not the command succeeded, since even a failed one may have
// reloaded the nodes and so moved the selection. The focus returns to the tree after message boxes
// or an entry dialog.
void StatAnalitikaDialog::run(const std::function<void()>& command) {
    command();
    sync();
    oleTree_->setFocus();
}

// The window closes when the form accepts the pick. On an article node cmdOk refuses without a
// message, and the effect of OK or a double click is to unfold that article.
void StatAnalitikaDialog::choose() {
    if (form_.cmdOk()) {
        accept();
        return;
    }
    // A code of another article sends the selection back to the caller's article.
    sync();
    if (QTreeWidgetItem* selected = items_.value(form_.selected); selected && !selected->parent()) {
        selected->setExpanded(true);
    }
}

std::optional<grids::CodeAndName> StatAnalitikaDialog::enter(const QString& kod,
                                                             const QString& im) {
    grids::EnterString3Args args;
    // Screen coordinates; the entry opens ten pixels below the pointer.
    const QPoint at = QCursor::pos();
    args.nLeft = at.x();
    args.nTop = at.y() + 10;
    args.nRootFormName = objectName();
    args.nLenghtKod = 10;
    args.nStrtranKod = true;
    args.nLenghtIm = 150;
    // The entry object is declared before its dialog and so outlives it. The answer is read from
    // the entry, whatever execDialog returns.
    grids::form_enter_string3 entry(args, {kod, im});
    grids::EnterString3Dialog dialog(entry, session_.oadm, this);
    execDialog(dialog);
    return entry.result();
}

void StatAnalitikaDialog::addCode() {
    // Asked before the entry opens, so the user does not type a code that has no article to go
    // under. The form repeats the test when it adds.
    if (!form_.canAddCode()) {
        return;
    }
    const auto entered = enter({}, {});
    // A code of blanks alone ends the action silently, like a cancelled entry.
    if (entered && !entered->m_String_Kod.trimmed().isEmpty()) {
        run([&] { form_.addCode(entered->m_String_Kod, entered->m_String_Im); });
    }
}

void StatAnalitikaDialog::editCode() {
    const StatAnNode* n = form_.node(form_.selected);
    if (!n || !n->isCode()) {
        return;
    }
    const QString code = n->code();
    // The name is cut from the node text after the code and the three characters of " - ". For "05
    // - Name" the cut is at 2 + 3 = 5, which leaves "Name".
    const auto entered = enter(code, n->text.mid(code.size() + 3));
    if (entered && !entered->m_String_Kod.trimmed().isEmpty()) {
        run([&] { form_.changeCode(entered->m_String_Kod, entered->m_String_Im); });
    }
}

// The menu takes the same paths as the buttons, so both rebuild the tree alike. Deleting all codes
// of an article has no button and is reached from here. False tells the caller that the call is
// unknown to this window.
bool StatAnalitikaDialog::menuCall(const QString& call, const QVariantList&) {
    using namespace grids;
    if (call == calls::cmdOk) {
        choose();
    } else if (call == calls::cmdNew) {
        addCode();
    } else if (call == calls::cmdEdit) {
        editCode();
    } else if (call == calls::cmdDelete) {
        run([this] { form_.cmdDelete(); });
    } else if (call == calls::cmdMark) {
        run([this] { form_.cmdMark(); });
    } else if (call == calls::deleteallan) {
        run([this] { form_.deleteallan(); });
    } else if (call != calls::cmdFind && call != calls::optFiltr) {
        return false;  // the search and the filter do nothing here
    }
    return true;
}

bool StatAnalitikaDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == oleTree_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The item under the pointer becomes current first, which also updates form_.selected,
            // so the menu commands act on what was clicked. A click on empty space keeps the
            // earlier selection.
            if (auto* item = oleTree_->itemAt(mouse->position().toPoint())) {
                oleTree_->setCurrentItem(item);
            }
            grids::showGridMenu(grids::gridMenu(QStringLiteral("menu_for_statan")), *this,
                                mouse->globalPosition().toPoint(), this);
            // The release is consumed here and does not reach the tree.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> pickStatAn(shell::Session& session, QWidget* parent, const QString& lStat,
                                  const QString& lAn, bool lCheck,
                                  const std::function<int(QDialog&)>& execDialog) {
    // The arguments are trimmed because the form matches them against values read with rtrim. The
    // form is declared before the dialog, which refers to it until destroyed.
    form_stat_analitika form(session, lStat.trimmed(), lAn.trimmed(), lCheck);
    StatAnalitikaDialog dialog(form, session, parent);
    // The entry dialogs opened from this window go through the same function as the window itself.
    dialog.execDialog = execDialog;
    execDialog(dialog);
    return form.m_return_value;
}

void registerStatAnalitikaForms(shell::FormRegistry& forms, shell::Session& session,
                                QWidget& parent, const std::function<int(QDialog&)>& execDialog) {
    forms.add(QStringLiteral("form_stat_analitika"),
              [&session, &parent, execDialog](const QVariantList& args) {
                  pickStatAn(session, &parent, args.value(0).toString(), args.value(1).toString(),
                             args.value(2).toBool(), execDialog);
              });
}

}  // namespace vorn::reference
