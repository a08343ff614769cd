#include "treasury/registries/form_rf_slovar_ui.h"

#include "shell/app/orgrefresh_ui.h"
#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"
#include "ui/grids/form_select_any2_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/panels/paneldate_ui.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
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
    panels::tellCorrections(*m_DateSt, session.ui());
    m_Finish = new QCheckBox(form_rf_slovar::kFinishCaption, m_FiltrPanel);
    m_DateFn = new panels::paneldate(session.odate, m_FiltrPanel);
    panels::tellCorrections(*m_DateFn, session.ui());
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
    // One row of equal widths; a hidden copy button leaves the row to the other three.
    for (int i = 0; i < form_rf_slovar::LineButtonCount; ++i) {
        const auto b = form_rf_slovar::LineButton(i);
        detailButtons[i] = new QPushButton(form_rf_slovar::lineButtonCaptions()[i], m_Panel2);
        detailButtons[i]->setVisible(form.isShown(b));
        row2->addWidget(detailButtons[i], 1);
    }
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
                                                            [this] { form_.cmdReport(); },
                                                            [this] { form_.cmdSave(); },
                                                            [this] { form_.cmdDelete(); }};
    for (int b = 0; b < F::ButtonCount; ++b) {
        connect(buttons[b], &QPushButton::clicked, this, [this, c = commands[b]] { run(c); });
    }
    const std::function<void()> lineCommands[F::LineButtonCount] = {
        [this] { form_.cmdLineAdd(); }, [this] { form_.cmdLineEdit(); },
        [this] { form_.cmdLineCopy(); }, [this] { form_.cmdLineDelete(); }};
    for (int b = 0; b < F::LineButtonCount; ++b) {
        connect(detailButtons[b], &QPushButton::clicked, this,
                [this, c = lineCommands[b]] { run(c); });
    }
    connect(m_Grild2, &QTableView::doubleClicked, this,
            [this] { run([this] { form_.cmdLineEdit(); }); });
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
    // A date picked from the calendar is put into the box without the box ever having the
    // focus, so no focus loss would hand it to the list: it is handed over here, after the
    // panel's own pick (connected first).
    connect(m_DateSt->m_Edit->m_Button, &QToolButton::clicked, this, [this] {
        if (m_DateSt->m_getdata() != form_.m_DateSt) {
            form_.m_DateSt = m_DateSt->m_getdata();
            form_.dateStLeft();
            sync();
        }
    });
    connect(m_DateFn->m_Edit->m_Button, &QToolButton::clicked, this, [this] {
        if (m_DateFn->m_getdata() != form_.m_DateFn) {
            form_.m_DateFn = m_DateFn->m_getdata();
            form_.dateFnLeft();
            sync();
        }
    });
    m_DateSt->Init(form.m_DateSt);
    m_DateFn->Init(form.m_DateFn);
    buildSettings();
    // Enter in the lists or the boxes presses no button: the first of them adds a document.
    shell::enterPressesNoButton(this);
    sync();
}

void RegistryDialog::buildSettings() {
    CashPrintSettingsPanel* panel = form_.m_Setting_Print_ZS();
    m_Setting_Print_ZS = new QFrame(this);
    m_Setting_Print_ZS->setObjectName(QStringLiteral("m_Setting_Print_ZS"));
    m_Setting_Print_ZS->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_Setting_Print_ZS->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(m_Setting_Print_ZS);
    auto* title = new QLabel(CashPrintSettingsPanel::kTitle, m_Setting_Print_ZS);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    v->addWidget(title);
    const auto box = [this](const CashPrintSettings::Box& b, QWidget* parent) {
        auto* c = new QCheckBox(QString::fromUtf8(b.caption), parent);
        c->setObjectName(QString::fromLatin1(b.key));
        settingBoxes[QString::fromLatin1(b.key)] = c;
        connect(c, &QCheckBox::clicked, this, [this, key = QString::fromLatin1(b.key)](bool on) {
            form_.m_Setting_Print_ZS()->setBox(key, on);
            syncSettings();
        });
        return c;
    };
    const auto& boxes = CashPrintSettings::boxes();
    v->addWidget(box(boxes[0], m_Setting_Print_ZS));
    v->addWidget(box(boxes[1], m_Setting_Print_ZS));
    const auto options = [this, v](const QString& caption, const QStringList& texts,
                                   QList<QRadioButton*>& buttons, const char* name,
                                   const std::function<void(const QString&)>& chosen) {
        auto* group = new QGroupBox(caption, m_Setting_Print_ZS);
        group->setObjectName(QString::fromLatin1(name));
        auto* gl = new QVBoxLayout(group);
        for (int i = 0; i < texts.size(); ++i) {
            auto* r = new QRadioButton(texts[i], group);
            // The group shows no option for a stored number it does not have.
            r->setAutoExclusive(false);
            gl->addWidget(r);
            buttons << r;
            connect(r, &QRadioButton::clicked, this, [this, i, chosen] {
                chosen(QString::number(i + 1));
                syncSettings();
            });
        }
        v->addWidget(group);
    };
    options(CashPrintSettingsPanel::kSignGroup, CashPrintSettingsPanel::signOptions(), signOptions,
            "ZS_SumRazdel", [panel](const QString& o) { panel->setSign(o); });
    options(CashPrintSettingsPanel::kGroupGroup, CashPrintSettingsPanel::groupOptions(),
            groupOptions, "ZS_SumGroup1", [panel](const QString& o) { panel->setGroup(o); });
    v->addWidget(box(boxes[2], m_Setting_Print_ZS));
    auto* signatures = new QGroupBox(CashPrintSettingsPanel::kSignatures, m_Setting_Print_ZS);
    auto* grid = new QGridLayout(signatures);
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(box(boxes[std::size_t(3 + i)], signatures), i / 3, i % 3);
    }
    v->addWidget(signatures);
    settingsClose = new QPushButton(CashPrintSettingsPanel::kClose, m_Setting_Print_ZS);
    settingsClose->setToolTip(CashPrintSettingsPanel::kCloseTip);
    v->addWidget(settingsClose, 0, Qt::AlignRight);
    connect(settingsClose, &QPushButton::clicked, this, [this] {
        form_.m_Setting_Print_ZS()->close();
        syncSettings();
        m_Grild1->setFocus();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        CashPrintSettingsPanel* p = form_.m_Setting_Print_ZS();
        if (p && p->visible() && m_Setting_Print_ZS->isVisible() &&
            (!now || !m_Setting_Print_ZS->isAncestorOf(now))) {
            p->focusLeft();
            syncSettings();
        }
    });
    m_Setting_Print_ZS->adjustSize();
    m_Setting_Print_ZS->hide();
}

void RegistryDialog::syncSettings() {
    CashPrintSettingsPanel* p = form_.m_Setting_Print_ZS();
    if (!p) {
        m_Setting_Print_ZS->hide();
        return;
    }
    for (const auto& [key, c] : settingBoxes) {
        c->setChecked(p->box(key));
        c->setEnabled(p->enabled(key));
    }
    for (int i = 0; i < signOptions.size(); ++i) {
        signOptions[i]->setChecked(p->values().ZS_SumRazdel == QString::number(i + 1));
    }
    for (int i = 0; i < groupOptions.size(); ++i) {
        groupOptions[i]->setChecked(p->values().ZS_SumGroup1 == QString::number(i + 1));
    }
    const bool show = p->visible();
    if (show && !m_Setting_Print_ZS->isVisible()) {
        m_Setting_Print_ZS->adjustSize();
        m_Setting_Print_ZS->move((width() - m_Setting_Print_ZS->width()) / 2,
                                 (height() - m_Setting_Print_ZS->height()) / 3);
        m_Setting_Print_ZS->show();
        m_Setting_Print_ZS->raise();
        settingBoxes.begin()->second->setFocus();
    } else if (!show) {
        m_Setting_Print_ZS->hide();
    }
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
    for (int b = 0; b < form_rf_slovar::LineButtonCount; ++b) {
        const auto button = form_rf_slovar::LineButton(b);
        detailButtons[b]->setVisible(form_.isShown(button));
        detailButtons[b]->setEnabled(form_.isEnabled(button));
    }
    m_FiltrPanel->setVisible(form_.filterShown());
    m_Start->setChecked(form_.m_Start);
    m_Finish->setChecked(form_.m_Finish);
    syncing_ = false;
    syncSettings();
}

void RegistryDialog::orgrefresh() {
    form_.m_updategrild1();
    sync();
}

void RegistryDialog::run(const std::function<void()>& command) {
    command();
    sync();
    if (m_Setting_Print_ZS->isVisible()) {
        return;  // the settings just shown keep the focus
    }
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
        case Focus::LineAdd:
        case Focus::LineEdit:
        case Focus::LineCopy:
        case Focus::LineDelete:
            detailButtons[int(form_.focus()) - int(Focus::LineAdd)]->setFocus();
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
    shell::addWindowRefresh<RegistryDialog>(QStringLiteral("form_rf_slovar"));
    form_rf_slovar form(session, forms);
    if (!form.Init(args.value(0))) {
        return;
    }
    RegistryDialog dialog(form, session, parent);
    execDialog(dialog);
}

}  // namespace vorn::treasury
