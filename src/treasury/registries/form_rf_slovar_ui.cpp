#include "treasury/registries/form_rf_slovar_ui.h"

#include "shell/app/orgrefresh_ui.h"
#include "shell/services/session.h"
#include "ui/grids/form_select_any2_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/panels/paneldate_ui.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::treasury {

RegistryListModel::RegistryListModel(const form_rf_slovar& form, bool detail, QObject* parent)
    : QAbstractTableModel(parent), form_(form), detail_(detail) {}

int RegistryListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return int(detail_ ? form_.detail().size() : form_.master().size());
}

int RegistryListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : (detail_ ? form_.detailShown() : form_.masterShown());
}

QVariant RegistryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) {
        return {};
    }
    return detail_ ? form_.detailText(index.row(), index.column())
                   : form_.masterText(index.row(), index.column());
}

QVariant RegistryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return (detail_ ? form_.detailHeaders() : form_.masterHeaders()).value(section);
}

void RegistryListModel::reload() {
    beginResetModel();
    endResetModel();
}

namespace {

QTableView* listView(QWidget* parent) {
    auto* v = new QTableView(parent);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(20);
    v->horizontalHeader()->setStretchLastSection(true);
    return v;
}

void selectRow(QTableView* view, int row) {
    if (row < 0) {
        view->clearSelection();
        view->setCurrentIndex({});
        return;
    }
    const QModelIndex index = view->model()->index(row, 0);
    view->setCurrentIndex(index);
    view->selectRow(row);
    view->scrollTo(index);
}

}  // namespace

RegistryDialog::RegistryDialog(form_rf_slovar& form, shell::Session& session, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName(QStringLiteral("form_rf_slovar"));
    setWindowTitle(form.caption());
    setModal(true);
    setMinimumSize(760, 480);
    resize(1000, 640);
    auto* layout = new QVBoxLayout(this);
    m_Spliter1 = new QSplitter(Qt::Vertical, this);
    m_Spliter1->setChildrenCollapsible(false);
    layout->addWidget(m_Spliter1);

    // The master panel.
    auto* panel1 = new QWidget(m_Spliter1);
    auto* p1 = new QVBoxLayout(panel1);
    p1->setContentsMargins(0, 0, 0, 0);
    m_Label1 = new QLabel(form.masterLabel(), panel1);
    p1->addWidget(m_Label1);
    m_FiltrPanel = new QFrame(panel1);
    m_FiltrPanel->setFrameShape(QFrame::StyledPanel);
    auto* fl = new QHBoxLayout(m_FiltrPanel);
    fl->addWidget(new QLabel(form_rf_slovar::kFilterLabel, m_FiltrPanel));
    m_Start = new QCheckBox(form_rf_slovar::kStartCaption, m_FiltrPanel);
    m_DateSt = new panels::paneldate(session.odate, m_FiltrPanel);
    m_Finish = new QCheckBox(form_rf_slovar::kFinishCaption, m_FiltrPanel);
    m_DateFn = new panels::paneldate(session.odate, m_FiltrPanel);
    m_FilterClose = new QToolButton(m_FiltrPanel);
    m_FilterClose->setText(QStringLiteral("X"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_Start, m_DateSt, m_Finish, m_DateFn}) {
        fl->addWidget(w);
    }
    fl->addStretch();
    fl->addWidget(m_FilterClose);
    m_FiltrPanel->hide();
    p1->addWidget(m_FiltrPanel);
    m_Grild1 = listView(panel1);
    masterModel_ = new RegistryListModel(form, false, this);
    m_Grild1->setModel(masterModel_);
    p1->addWidget(m_Grild1, 1);
    auto* row1 = new QHBoxLayout;
    for (int b = 0; b < form_rf_slovar::ButtonCount; ++b) {
        buttons[b] = new QPushButton(form_rf_slovar::buttonCaptions()[b], panel1);
        buttons[b]->setFixedWidth(120);
        row1->addWidget(buttons[b]);
    }
    row1->addStretch();
    auto* findLabel = new QLabel(form_rf_slovar::kFindLabel, panel1);
    row1->addWidget(findLabel);
    m_Find = new QLineEdit(panel1);
    m_Find->setFixedWidth(180);
    // Not in the tab order: typing in the list feeds it.
    m_Find->setFocusPolicy(Qt::ClickFocus);
    row1->addWidget(m_Find);
    m_Filter = new QToolButton(panel1);
    m_Filter->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_Filter->setToolTip(form_rf_slovar::kFilterLabel);
    row1->addWidget(m_Filter);
    p1->addLayout(row1);

    // The detail panel.
    m_Panel2 = new QWidget(m_Spliter1);
    auto* p2 = new QVBoxLayout(m_Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    m_Label2 = new QLabel(form.detailLabel(), m_Panel2);
    p2->addWidget(m_Label2);
    m_Grild2 = listView(m_Panel2);
    detailModel_ = new RegistryListModel(form, true, this);
    m_Grild2->setModel(detailModel_);
    p2->addWidget(m_Grild2, 1);
    auto* row2 = new QHBoxLayout;
    const char* detailCaptions[] = {"Добавить...", "Редактировать...", "Копировать...", "Удалить"};
    for (int i = 0; i < 4; ++i) {
        detailButtons[i] = new QPushButton(QString::fromUtf8(detailCaptions[i]), m_Panel2);
        detailButtons[i]->setFixedWidth(120);
        // The lines' own commands belong to the detail panel's editors.
        detailButtons[i]->setEnabled(false);
        row2->addWidget(detailButtons[i]);
    }
    row2->addStretch();
    p2->addLayout(row2);
    m_Panel2->setVisible(form.hasDetail());
    m_Spliter1->setStretchFactor(0, 6);
    m_Spliter1->setStretchFactor(1, 4);

    // The choices of the add command.
    form.chooseTemplate = [this](grids::form_select_any2& list) {
        return grids::SelectAny2Dialog::run(list, this);
    };
    form.chooseVariant = [this](grids::form_select_any_arr& list) {
        return grids::SelectAnyArrDialog::run(list, this);
    };

    using F = form_rf_slovar;
    const std::function<void()> commands[F::ButtonCount] = {[this] { form_.cmdAdd(); },
                                                            [this] { form_.cmdEdit(); },
                                                            [this] { form_.cmdCopy(); },
                                                            [this] {
                                                                if (form_.printCurrent) {
                                                                    form_.printCurrent();
                                                                }
                                                            },
                                                            [this] { form_.cmdSave(); },
                                                            [this] { form_.cmdDelete(); }};
    for (int b = 0; b < F::ButtonCount; ++b) {
        connect(buttons[b], &QPushButton::clicked, this, [this, c = commands[b]] { run(c); });
    }
    connect(m_Grild1, &QTableView::doubleClicked, this,
            [this] { run([this] { form_.cmdEdit(); }); });
    connect(m_Grild1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (syncing_) {
                    return;
                }
                form_.setMasterRow(current.isValid() ? current.row() : -1);
                syncing_ = true;
                detailModel_->reload();
                selectRow(m_Grild2, form_.detailRow());
                m_Grild2->resizeColumnsToContents();
                syncing_ = false;
            });
    connect(m_Grild2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!syncing_) {
                    form_.setDetailRow(current.isValid() ? current.row() : -1);
                }
            });
    connect(m_Find, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.findTextEdited(text);
        sync();
        m_Find->setFocus();
    });
    connect(m_Filter, &QToolButton::clicked, this, [this] {
        form_.toggleFilter();
        sync();
    });
    connect(m_FilterClose, &QToolButton::clicked, this,
            [this] { run([this] { form_.closeFilter(); }); });
    connect(m_Start, &QCheckBox::clicked, this,
            [this](bool on) { run([this, on] { form_.setStart(on); }); });
    connect(m_Finish, &QCheckBox::clicked, this,
            [this](bool on) { run([this, on] { form_.setFinish(on); }); });
    connect(m_Spliter1, &QSplitter::splitterMoved, this, [this] { holdSplitter(); });
    m_Grild1->installEventFilter(this);
    m_DateSt->m_Edit->m_Date->installEventFilter(this);
    m_DateFn->m_Edit->m_Date->installEventFilter(this);
    m_DateSt->Init(form.m_DateSt);
    m_DateFn->Init(form.m_DateFn);
    sync();
}

void RegistryDialog::sync() {
    syncing_ = true;
    setWindowTitle(form_.caption());
    masterModel_->reload();
    detailModel_->reload();
    selectRow(m_Grild1, form_.masterRow());
    selectRow(m_Grild2, form_.detailRow());
    m_Grild1->resizeColumnsToContents();
    m_Grild2->resizeColumnsToContents();
    for (int b = 0; b < form_rf_slovar::ButtonCount; ++b) {
        const auto button = form_rf_slovar::Button(b);
        buttons[b]->setVisible(form_.isShown(button));
        buttons[b]->setEnabled(form_.isEnabled(button));
        buttons[b]->setToolTip(form_.toolTip(button));
    }
    if (m_Find->text() != form_.findText()) {
        m_Find->setText(form_.findText());
    }
    m_Find->setCursorPosition(form_.findCursor());
    m_FiltrPanel->setVisible(form_.filterShown());
    m_Start->setChecked(form_.m_Start);
    m_Finish->setChecked(form_.m_Finish);
    syncing_ = false;
}

void RegistryDialog::orgrefresh() {
    form_.m_updategrild1();
    sync();
}

void RegistryDialog::run(const std::function<void()>& command) {
    command();
    sync();
    using Focus = form_rf_slovar::Focus;
    switch (form_.focus()) {
        case Focus::Add:
            buttons[form_rf_slovar::Add]->setFocus();
            break;
        case Focus::Edit:
            buttons[form_rf_slovar::Edit]->setFocus();
            break;
        case Focus::CopyItem:
            buttons[form_rf_slovar::CopyItem]->setFocus();
            break;
        case Focus::Delete:
            buttons[form_rf_slovar::Delete]->setFocus();
            break;
        case Focus::Find:
            m_Find->setFocus();
            break;
        case Focus::Grid:
        case Focus::MasterPanel:
        default:
            m_Grild1->setFocus();
            break;
    }
}

void RegistryDialog::holdSplitter() {
    // The user drags the splitter between 30% and 70% of the form's height.
    const QList<int> sizes = m_Spliter1->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (total <= 0 || !m_Panel2->isVisible()) {
        return;
    }
    const int top = std::clamp(sizes.value(0), total * 3 / 10, total * 7 / 10);
    if (top != sizes.value(0)) {
        m_Spliter1->setSizes({top, total - top});
    }
}

bool RegistryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_Grild1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (form_.gridKey(key->key(), key->text(), key->modifiers())) {
            sync();
            m_Grild1->setFocus();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_DateSt->m_Edit->m_Date) {
            form_.m_DateSt = m_DateSt->m_getdata();
            form_.dateStLeft();
            sync();
        } else if (watched == m_DateFn->m_Edit->m_Date) {
            form_.m_DateFn = m_DateFn->m_getdata();
            form_.dateFnLeft();
            sync();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RegistryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        QTimer::singleShot(0, this, [this] {
            if (form_.Activate()) {
                reject();
            }
        });
        const int total = m_Spliter1->height();
        if (m_Panel2->isVisible() && total > 0) {
            m_Spliter1->setSizes({total * 6 / 10, total - total * 6 / 10});
        }
        m_Grild1->setFocus();
    }
}

void openRegistry(shell::Session& session, shell::FormRegistry& forms, const QVariantList& args,
                  QWidget* parent, const std::function<int(QDialog&)>& execDialog) {
    if (!shell::hasOrgRefresh(QStringLiteral("form_rf_slovar"))) {
        shell::addOrgRefresh(QStringLiteral("form_rf_slovar"), [](QWidget* w) {
            if (auto* dialog = qobject_cast<RegistryDialog*>(w)) {
                dialog->orgrefresh();
            }
        });
    }
    form_rf_slovar form(session, forms);
    if (!form.Init(args.value(0))) {
        return;
    }
    RegistryDialog dialog(form, session, parent);
    execDialog(dialog);
}

}  // namespace vorn::treasury
