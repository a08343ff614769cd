#include "ledger/form_vedoper_ui.h"

#include "shell/app/forms.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/panel_windows_ui.h"
#include "ui/panels/tmp_date_dialog_ui.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace vorn::ledger {

// --- the lookup ------------------------------------------------------------------------------

class StatementLookup::Model : public QAbstractTableModel {
public:
    Model(const std::vector<LookupEntry>& entries, QString codeHeading)
        : entries_(entries), codeHeading_(std::move(codeHeading)) {}
    int rowCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : int(entries_.size());
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& i, int role) const override {
        if (role != Qt::DisplayRole || !i.isValid()) {
            return {};
        }
        const LookupEntry& e = entries_[std::size_t(i.row())];
        return i.column() == 0 ? e.code : e.name;
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole || o != Qt::Horizontal) {
            return {};
        }
        return s == 0 ? codeHeading_ : QStringLiteral("Наименование");
    }

private:
    const std::vector<LookupEntry>& entries_;
    QString codeHeading_;
};

StatementLookup::StatementLookup(const QString& caption, const QString& codeHeading,
                                 std::vector<LookupEntry> entries, int start, QWidget* parent)
    : QDialog(parent), entries_(std::move(entries)) {
    setWindowTitle(caption);
    model_ = std::make_unique<Model>(entries_, codeHeading);
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableView(this);
    grid_->setModel(model_.get());
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->setColumnWidth(0, 100);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    layout->addWidget(grid_);
    resize(560, 420);
    if (!entries_.empty()) {
        grid_->setCurrentIndex(model_->index(start, 0));
        grid_->scrollTo(model_->index(start, 0), QAbstractItemView::PositionAtTop);
    }
}

StatementLookup::~StatementLookup() = default;

void StatementLookup::take() {
    const QModelIndex i = grid_->currentIndex();
    if (i.isValid()) {
        chosen_ = entries_[std::size_t(i.row())];
        accept();
    }
}

bool StatementLookup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            take();
            return true;
        }
    }
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton) {
            const QModelIndex i = grid_->indexAt(m->position().toPoint());
            if (i.isValid()) {
                grid_->setCurrentIndex(i);
            }
            take();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- the shared window -----------------------------------------------------------------------

StatementWindow::StatementWindow(form_vedoper& form, shell::Session& session, QMainWindow* main,
                                 controls::MarkingDialogs* marking, const char* caption,
                                 const char* heading, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      session_(session),
      form_(form),
      main_(main),
      windows_(std::make_unique<panels::QtPanelWindows>(session.ui(), this)),
      ad_main_functions1_(
          std::make_unique<panels::ad_main_functions>(session.database(), session.pub, *windows_)),
      filterContext_{session.database(), session.pub, session.oadm, marking} {
    setWindowTitle(QString::fromUtf8(caption));
    auto* top = new QVBoxLayout(this);
    lblHeading = new QLabel(QString::fromUtf8(heading), this);
    QFont f = lblHeading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblHeading->setFont(f);
    lblHeading->setAlignment(Qt::AlignCenter);
    top->addWidget(lblHeading);
    own_ = new QVBoxLayout;
    top->addLayout(own_);
    const controls::CalendarOpener calendar =
        panels::tmp_date_dialog::opener(*ad_main_functions1_, this);
    cls_daterange1 =
        new controls::cls_daterange(filterContext_, session.odate, session.ui(), calendar, this);
    // The choosers place their members themselves: each keeps the room it laid out.
    cls_daterange1->setMinimumSize(cls_daterange1->size());
    top->addWidget(cls_daterange1);
    cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    cls_vidb1->setMinimumSize(cls_vidb1->size());
    top->addWidget(cls_vidb1);
    cls_koran1 = new controls::cls_koran(filterContext_, this);
    cls_koran1->setMinimumSize(cls_koran1->size());
    top->addWidget(cls_koran1);
    auto* buttons = new QHBoxLayout;
    cmdGo = new QPushButton(QStringLiteral("Вывести"), this);
    cmdExit = new QPushButton(QStringLiteral("Закрыть"), this);
    buttons->addStretch();
    buttons->addWidget(cmdGo);
    buttons->addWidget(cmdExit);
    buttons->addStretch();
    top->addLayout(buttons);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    form_.display = [this](const StatementDisplay& d) { display(d); };
    form_.Init();
}

StatementWindow::~StatementWindow() {
    form_.display = nullptr;
    form_.Destroy();
}

void StatementWindow::finishLayout(QWidget* first) {
    adjustSize();
    setFixedSize(sizeHint());
    if (const QScreen* screen = main_ ? main_->screen() : this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    (first ? first : cmdGo)->setFocus();
}

void StatementWindow::closeEvent(QCloseEvent* event) {
    // The window's close box still works while it waits disabled for the browse window: closed
    // then, the window and its form would go while the build that opened the browse goes on
    // in them. It closes once the browse window has.
    if (browsing_) {
        event->ignore();
        return;
    }
    form_.Destroy();
    event->accept();
}

StatementFilters StatementWindow::filters() const {
    StatementFilters f;
    f.from = cls_daterange1->get_date1();
    f.to = cls_daterange1->get_date2();
    f.kinds = cls_vidb1->getvidbcodes();
    f.kindsText = cls_vidb1->getvidbstring();
    f.singleKind = cls_vidb1->get_kod();
    f.koran = cls_koran1->codes();
    f.consolidate = session_.oorg.GetConsolidateString();
    return f;
}

void StatementWindow::display(const StatementDisplay& d) {
    if (!main_) {
        return;
    }
    // The build is held until the browse window is closed; the window waits with it.
    setEnabled(false);
    browsing_ = true;
    report::browse(*main_, d.report, d.paneColumns, browseShown);
    browsing_ = false;
    setEnabled(true);
    activateWindow();
}

std::optional<LookupEntry> StatementWindow::lookup(const QString& caption,
                                                   const QString& codeHeading,
                                                   std::vector<LookupEntry> entries, int start) {
    StatementLookup dialog(caption, codeHeading, std::move(entries), start, this);
    if (lookupShown) {
        lookupShown(dialog);
    } else {
        dialog.exec();
    }
    return dialog.chosen();
}

bool StatementWindow::takeAccount(AccountBox& box, AccountField& field, bool analyticOnly) {
    box.sync();
    auto entries = field.accounts(analyticOnly);
    const int start = lookupStart(entries, field.txtSch);
    const auto e = lookup(QString::fromUtf8(AccountField::kLookupCaption), QStringLiteral("Счет"),
                          std::move(entries), start);
    if (e) {
        field.txtSch = e->code;
    }
    return bool(e);
}

// --- the statement of a period ---------------------------------------------------------------

VedoperDatWindow::VedoperDatWindow(std::unique_ptr<form_vedoper_dat> form, shell::Session& session,
                                   QMainWindow* main, controls::MarkingDialogs* marking,
                                   QWidget* parent)
    : StatementWindow(*form, session, main, marking, form_vedoper_dat::kCaption,
                      form_vedoper_dat::kHeading, parent),
      form_(std::move(form)) {
    connect(cmdGo, &QPushButton::clicked, this, &VedoperDatWindow::go);
    finishLayout(cmdGo);
}

void VedoperDatWindow::go() {
    form_->cmdGo(filters());
}

// --- the account field -----------------------------------------------------------------------

AccountBox::AccountBox(AccountField& field, QWidget* parent) : QObject(parent), field_(field) {
    txtSch = new QLineEdit(parent);
    controls::setMaskedEntry(*txtSch, QStringLiteral("999 xx xxx"));
    txtSch->setMaxLength(10);
    txtSch->setFixedWidth(txtSch->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) +
                          16);
    txtSch->setContextMenuPolicy(Qt::NoContextMenu);
    txtSch->installEventFilter(this);
    lblSch = new QLabel(parent);
    // The longest names of the chart fit without widening the window.
    lblSch->setMinimumWidth(460);
}

void AccountBox::sync() {
    // The mask's unfilled places read as blanks: the code keeps its ten positions.
    QString text = txtSch->text();
    field_.txtSch = text.trimmed().isEmpty() ? QString() : text.leftJustified(10, QLatin1Char(' '));
}

void AccountBox::shown() {
    txtSch->setText(field_.txtSch);
    // A long name of the chart is cut to the label with its whole text in the tooltip.
    lblSch->setText(
        lblSch->fontMetrics().elidedText(field_.lblSch, Qt::ElideRight, lblSch->minimumWidth()));
    lblSch->setToolTip(field_.lblSch);
}

bool AccountBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSch) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            if (openLookup) {
                openLookup();
            }
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            if (openLookup) {
                openLookup();
            }
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            sync();
            field_.valid();
            if (left) {
                left();
            }
            shown();
        }
    }
    return QObject::eventFilter(watched, event);
}

// --- the statement of an account -------------------------------------------------------------

VedoperSchWindow::VedoperSchWindow(std::unique_ptr<form_vedoper_sch> form, shell::Session& session,
                                   QMainWindow* main, controls::MarkingDialogs* marking,
                                   QWidget* parent)
    : StatementWindow(*form, session, main, marking, form_vedoper_sch::kCaption,
                      form_vedoper_sch::kHeading, parent),
      form_(std::move(form)) {
    sch = new AccountBox(form_->sch, this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Счет:"), this));
    row->addWidget(sch->txtSch);
    row->addWidget(sch->lblSch, 1);
    own()->addLayout(row);
    sch->openLookup = [this] { accountLookup(); };
    connect(cmdGo, &QPushButton::clicked, this, &VedoperSchWindow::go);
    finishLayout(sch->txtSch);
}

void VedoperSchWindow::accountLookup() {
    if (takeAccount(*sch, form_->sch, false)) {
        form_->sch.valid();
        sch->shown();
    }
}

void VedoperSchWindow::go() {
    sch->sync();
    form_->cmdGo(filters());
    if (form_->focusAccount) {
        sch->txtSch->setFocus();
    }
}

// --- the analytic statement ------------------------------------------------------------------

VedoperAnWindow::VedoperAnWindow(std::unique_ptr<form_vedoper_an> form, shell::Session& session,
                                 QMainWindow* main, controls::MarkingDialogs* marking,
                                 QWidget* parent)
    : StatementWindow(*form, session, main, marking, form_vedoper_an::kCaption,
                      form_vedoper_an::kHeading, parent),
      form_(std::move(form)) {
    auto* grid = new QGridLayout;
    sch = new AccountBox(form_->sch, this);
    grid->addWidget(new QLabel(QStringLiteral("Счет:"), this), 0, 0);
    grid->addWidget(sch->txtSch, 0, 1);
    grid->addWidget(sch->lblSch, 0, 2);
    txtAn = new QLineEdit(this);
    txtAn->setReadOnly(true);
    txtAn->setFocusPolicy(Qt::NoFocus);
    txtAn->setFixedWidth(sch->txtSch->width());
    lblAn = new QLabel(this);
    grid->addWidget(new QLabel(QStringLiteral("Группа аналитики:"), this), 1, 0);
    grid->addWidget(txtAn, 1, 1);
    grid->addWidget(lblAn, 1, 2);
    txtKodan = new QLineEdit(this);
    txtKodan->setMaxLength(10);
    txtKodan->setFixedWidth(sch->txtSch->width());
    txtKodan->setContextMenuPolicy(Qt::NoContextMenu);
    txtKodan->installEventFilter(this);
    lblKodan = new QLabel(this);
    grid->addWidget(new QLabel(QStringLiteral("Код аналитики:"), this), 2, 0);
    grid->addWidget(txtKodan, 2, 1);
    grid->addWidget(lblKodan, 2, 2);
    grid->setColumnStretch(2, 1);
    own()->addLayout(grid);
    auto* options = new QHBoxLayout;
    optCalc1 = new QRadioButton(QStringLiteral("  Развернутая форма"), this);
    optCalc2 = new QRadioButton(QStringLiteral("  Свернутая форма"), this);
    auto* group = new QButtonGroup(this);
    group->addButton(optCalc1);
    group->addButton(optCalc2);
    optCalc1->setChecked(true);
    chkVidr = new QCheckBox(QStringLiteral("по В. Р."), this);
    options->addWidget(optCalc1);
    options->addWidget(optCalc2);
    options->addWidget(chkVidr);
    options->addStretch();
    own()->addLayout(options);
    auto* checks = new QHBoxLayout;
    chk2Pane = new QCheckBox(QStringLiteral("2-й столбец наименований"), this);
    chk2Pane->setChecked(true);
    chkAllPeople = new QCheckBox(QStringLiteral("с пустыми записями в расшифровке"), this);
    checks->addWidget(chk2Pane);
    checks->addWidget(chkAllPeople);
    checks->addStretch();
    own()->addLayout(checks);
    // The item is emptied at every leaving of the account field, the same code or not.
    sch->left = [this] {
        form_->txtSchValid();
        showFields();
    };
    sch->openLookup = [this] { accountLookup(); };
    connect(cmdGo, &QPushButton::clicked, this, &VedoperAnWindow::go);
    finishLayout(sch->txtSch);
}

void VedoperAnWindow::showFields() {
    sch->shown();
    txtAn->setText(form_->txtAn);
    lblAn->setText(form_->lblAn);
    txtKodan->setText(form_->txtKodan);
    lblKodan->setText(form_->lblKodan);
}

bool VedoperAnWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtKodan) {
        if ((event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) ||
            (event->type() == QEvent::MouseButtonPress &&
             static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)) {
            itemLookup();
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            itemLeft();
        }
    }
    return StatementWindow::eventFilter(watched, event);
}

bool VedoperAnWindow::itemLeft() {
    form_->txtKodan = txtKodan->text();
    const bool ok = form_->txtKodanValid();
    lblKodan->setText(form_->lblKodan);
    if (!ok) {
        // The code must be valid or empty before the field can be left.
        QTimer::singleShot(0, txtKodan, [this] { txtKodan->setFocus(); });
    }
    return ok;
}

void VedoperAnWindow::accountLookup() {
    if (takeAccount(*sch, form_->sch, true)) {
        form_->txtSchValid();
        showFields();
    }
}

void VedoperAnWindow::itemLookup() {
    auto entries = form_->items();
    int start = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].code == txtKodan->text().trimmed()) {
            start = int(i);
            break;
        }
    }
    if (const auto e = lookup(QString::fromUtf8(form_vedoper_an::kItemLookupCaption),
                              QStringLiteral("Ан-ка"), std::move(entries), start)) {
        form_->takeItem(*e);
        txtKodan->setText(form_->txtKodan);
        lblKodan->setText(form_->lblKodan);
    }
}

void VedoperAnWindow::go() {
    sch->sync();
    form_->txtKodan = txtKodan->text();
    form_->collapsed = optCalc2->isChecked();
    form_->chkVidr = chkVidr->isChecked();
    form_->chk2Pane = chk2Pane->isChecked();
    form_->chkAllPeople = chkAllPeople->isChecked();
    form_->cmdGo(filters());
    if (form_->focusAccount) {
        sch->txtSch->setFocus();
    }
}

// --- the menu --------------------------------------------------------------------------------

namespace {

template <class Window, class Form>
void openStatement(shell::Session& session, QWidget& parent, shell::Blokirovka& lock,
                   controls::MarkingDialogs* marking) {
    StatementContext context{session.database(), session.ui(), lock, session.oadm, session.pub};
    auto* main = qobject_cast<QMainWindow*>(&parent);
    auto* window = new Window(std::make_unique<Form>(context), session, main, marking, &parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

}  // namespace

void registerStatementForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                            shell::Blokirovka& menuLock, controls::MarkingDialogs* marking) {
    forms.add(QStringLiteral("form_vedoper_dat"), [&session, &parent, &menuLock,
                                                   marking](const QVariantList&) {
        openStatement<VedoperDatWindow, form_vedoper_dat>(session, parent, menuLock, marking);
    });
    forms.add(QStringLiteral("form_vedoper_sch"), [&session, &parent, &menuLock,
                                                   marking](const QVariantList&) {
        openStatement<VedoperSchWindow, form_vedoper_sch>(session, parent, menuLock, marking);
    });
    forms.add(QStringLiteral("form_vedoper_an"), [&session, &parent, &menuLock,
                                                  marking](const QVariantList&) {
        openStatement<VedoperAnWindow, form_vedoper_an>(session, parent, menuLock, marking);
    });
}

}  // namespace vorn::ledger
