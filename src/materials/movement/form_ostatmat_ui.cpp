#include "materials/movement/form_ostatmat_ui.h"

#include "materials/movement/form_dvimat_ui.h"
#include "shell/services/session.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::materials {

// --- the rows --------------------------------------------------------------------------------

OpeningRowsModel::OpeningRowsModel(const std::vector<OpeningRow>& rows,
                                   std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), columns_(std::move(columns)) {}

int OpeningRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int OpeningRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant OpeningRowsModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section < int(columns_.size())) {
        return columns_[std::size_t(section)].caption;
    }
    return {};
}

QVariant OpeningRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const OpeningRow& r = rows_[std::size_t(index.row())];
    const QString& f = columns_[std::size_t(index.column())].field;
    const bool figure = f == u"kolm" || f == u"summ";
    if (role == Qt::TextAlignmentRole) {
        return figure ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    if (role == Qt::BackgroundRole) {
        return QColor(0xEE, 0xEE, 0xEE);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (f == u"kodmat") return r.kodmat;
    if (f == u"immat") return r.immat;
    if (f == u"kolm") return r.kolm.toString();
    if (f == u"summ") return r.summ.toString();
    if (f == u"kodmol") return r.kodmol;
    if (f == u"immol") return r.immol;
    if (f == u"kodxr") return r.kodxr;
    if (f == u"imxr") return r.imxr;
    if (f == u"datoper") return r.datoper.toString(QStringLiteral("dd.MM.yyyy"));
    if (f == u"vidb") return r.vidb;
    if (f == u"sch") return r.sch;
    if (f == u"koran") return r.koran;
    if (f == u"koran2") return r.koran2;
    if (f == u"koran3") return r.koran3;
    return {};
}

void OpeningRowsModel::reload() {
    beginResetModel();
    endResetModel();
}

namespace {

QTableView* rowsGrid(QWidget* parent, const char* name, QAbstractItemModel* model) {
    auto* g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setModel(model);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->verticalHeader()->hide();
    return g;
}

// A label used as a button: its background changes under the mouse.
QToolButton* labelButton(QWidget* parent, const char* name, const char* text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    b->setAutoRaise(true);
    b->setStyleSheet(QStringLiteral("QToolButton { color: #00007f; padding: 2px 8px; }"
                                    "QToolButton:hover { background: #c8dcff; }"));
    return b;
}

void fillAccounts(QComboBox& box, const std::vector<AccountGroup>& accounts) {
    box.clear();
    for (const AccountGroup& a : accounts) {
        box.addItem(QStringLiteral(" ") + a.sch.leftJustified(12) + QStringLiteral(" ") + a.imsch);
    }
    box.setMinimumWidth(130);
    box.view()->setMinimumWidth(330);
}

std::vector<OpeningRowsModel::Column> transferColumns() {
    std::vector<OpeningRowsModel::Column> out;
    for (const auto& c : form_ostatmat_perenos::columns()) {
        out.push_back({QString::fromUtf8(c.caption), QString::fromLatin1(c.field)});
    }
    return out;
}

// Over most of a screen larger than the design.
void fitToScreen(QWidget& w, QSize least) {
    w.setMinimumSize(least);
    QRect at(w.pos(), least.expandedTo(w.size()));
    if (const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        if (s.width() > 850) {
            at.setLeft(s.left() + 8);
            at.setWidth(s.width() - 26);
        }
        if (s.height() > 600) {
            at.setTop(s.top() + 6);
            at.setHeight(s.height() - 40);
        }
    }
    w.setGeometry(at);
}

}  // namespace

// --- the transfer ----------------------------------------------------------------------------

OstatMatPerenosDialog::OstatMatPerenosDialog(form_ostatmat_perenos& form, shell::Session& session,
                                             QWidget* parent)
    : QDialog(parent),
      form_(form),
      filterContext_{session.database(), session.pub, session.oadm, nullptr} {
    setObjectName(QStringLiteral("form_ostatmat_perenos"));
    setWindowTitle(QString::fromUtf8(form_ostatmat_perenos::kCaption));
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowMinimizeButtonHint);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    Cls_vidb1->lblCaption->setText(QStringLiteral("Б-т:"));
    Cls_vidb1->setMinimumSize(Cls_vidb1->size());
    Cls_onmonth1 = new controls::cls_onmonth(session.odate, this);
    Cls_onmonth1->setMinimumSize(Cls_onmonth1->size());
    cboSch = new QComboBox(this);
    cboSch->setObjectName(QStringLiteral("cboSch"));
    lblSelect = labelButton(this, "lblSelect", "применить");
    cmdExit = new QToolButton(this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdExit->setAutoRaise(true);
    top->addWidget(Cls_vidb1);
    top->addWidget(Cls_onmonth1);
    top->addWidget(new QLabel(QStringLiteral("по счету:"), this));
    top->addWidget(cboSch);
    top->addWidget(lblSelect);
    top->addStretch();
    top->addWidget(cmdExit);
    outer->addLayout(top);
    upper_ = new OpeningRowsModel(form_.cursor_ostatmat1(), transferColumns(), this);
    lower_ = new OpeningRowsModel(form_.cursor_ostatmat2(), transferColumns(), this);
    grdOstatMat1 = rowsGrid(this, "grdOstatMat1", upper_);
    grdOstatMat2 = rowsGrid(this, "grdOstatMat2", lower_);
    outer->addWidget(grdOstatMat1, 1);
    auto* middle = new QHBoxLayout;
    Button1 = new QToolButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    Button2 = new QToolButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    Cls_vidb2 = new controls::cls_vidb(filterContext_, this);
    Cls_vidb2->lblCaption->setText(QStringLiteral("Б-т:"));
    Cls_vidb2->setMinimumSize(Cls_vidb2->size());
    cboSch2 = new QComboBox(this);
    cboSch2->setObjectName(QStringLiteral("cboSch2"));
    Label3 = labelButton(this, "Label3", "перенести");
    middle->addWidget(Button1);
    middle->addWidget(Button2);
    middle->addSpacing(24);
    middle->addWidget(Cls_vidb2);
    middle->addWidget(new QLabel(QStringLiteral("на счет:"), this));
    middle->addWidget(cboSch2);
    middle->addWidget(Label3);
    middle->addStretch();
    outer->addLayout(middle);
    outer->addWidget(grdOstatMat2, 1);

    fillAccounts(*cboSch, form_.accounts());
    fillAccounts(*cboSch2, form_.accounts());
    cboSch->setCurrentIndex(form_.cboSch);
    cboSch2->setCurrentIndex(form_.cboSch2);
    Cls_vidb1->set_vidb(form_.source.get_value());
    Cls_vidb2->set_vidb(form_.target.get_value());
    Cls_onmonth1->cboMonth->setCurrentIndex(form_.month - 1);

    connect(Button1, &QToolButton::clicked, this, [this] {
        take();
        form_.m_recno_om_p1 = grdOstatMat1->currentIndex().row();
        if (form_.mark()) {
            showLoaded();
        }
        grdOstatMat1->setFocus();
    });
    connect(Button2, &QToolButton::clicked, this, [this] {
        take();
        form_.m_recno_om_p2 = grdOstatMat2->currentIndex().row();
        if (form_.unmark()) {
            showLoaded();
        }
    });
    connect(lblSelect, &QToolButton::clicked, this, [this] {
        take();
        form_.apply();
        showLoaded();
    });
    connect(Label3, &QToolButton::clicked, this, [this] {
        take();
        if (form_.transfer()) {
            showLoaded();
        }
    });
    for (QTableView* g : {grdOstatMat1, grdOstatMat2}) {
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
            take();
            if (form_.sortBy(column)) {
                showLoaded();
            }
        });
    }
    connect(cmdExit, &QToolButton::clicked, this, &QDialog::reject);
    resize(1000, 640);
    fitToScreen(*this, QSize(793, 456));
    showLoaded();
}

void OstatMatPerenosDialog::take() {
    form_.source.choose(Cls_vidb1->filter().chosen());
    form_.target.choose(Cls_vidb2->filter().chosen());
    form_.month = Cls_onmonth1->month();
    form_.cboSch = std::max(0, cboSch->currentIndex());
    form_.cboSch2 = std::max(0, cboSch2->currentIndex());
    form_.m_recno_om_p1 = grdOstatMat1->currentIndex().row();
    form_.m_recno_om_p2 = grdOstatMat2->currentIndex().row();
}

void OstatMatPerenosDialog::showLoaded() {
    upper_->reload();
    lower_->reload();
    if (form_.m_recno_om_p1 >= 0) {
        grdOstatMat1->setCurrentIndex(upper_->index(form_.m_recno_om_p1, 0));
    }
    if (form_.m_recno_om_p2 >= 0) {
        grdOstatMat2->setCurrentIndex(lower_->index(form_.m_recno_om_p2, 0));
    }
    grdOstatMat1->resizeColumnsToContents();
    grdOstatMat2->resizeColumnsToContents();
    switch (form_.focus) {
        case form_ostatmat_perenos::Focus::SourceKinds:
            Cls_vidb1->cboVidb->setFocus();
            break;
        case form_ostatmat_perenos::Focus::UpperGrid:
            grdOstatMat1->setFocus();
            break;
        case form_ostatmat_perenos::Focus::None:
            break;
    }
    form_.focus = form_ostatmat_perenos::Focus::None;
}

void OstatMatPerenosDialog::keyPressEvent(QKeyEvent* event) {
    // The caller's keys F1, Ctrl+N, Ctrl+M, Ctrl+S, Ctrl+Del and Esc do nothing here; Esc
    // therefore does not close the window.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F1 ||
        (ctrl && (event->key() == Qt::Key_N || event->key() == Qt::Key_M ||
                  event->key() == Qt::Key_S || event->key() == Qt::Key_Delete))) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- the picker ------------------------------------------------------------------------------

SelectMolDialog::SelectMolDialog(form_select_mol& form, shell::Session& session, int nLeft,
                                 int nTop, QWidget* parent)
    : QDialog(parent),
      form_(form),
      filterContext_{session.database(), session.pub, session.oadm, nullptr} {
    setObjectName(QStringLiteral("form_select_mol"));
    setWindowTitle(QString::fromUtf8(form_select_mol::kCaption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* outer = new QVBoxLayout(this);
    Cls_xrmol1 = new controls::cls_xrmol(filterContext_, this);
    Cls_xrmol1->setMinimumSize(Cls_xrmol1->size());
    outer->addWidget(Cls_xrmol1);
    auto* buttons = new QHBoxLayout;
    cmdRun2 = new QPushButton(QStringLiteral("ОК"), this);
    cmdRun2->setObjectName(QStringLiteral("cmdRun2"));
    cmdOk = new QPushButton(QStringLiteral("Отмена"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    buttons->addStretch();
    buttons->addWidget(cmdRun2);
    buttons->addWidget(cmdOk);
    outer->addLayout(buttons);
    connect(cmdRun2, &QPushButton::clicked, this, [this] {
        if (auto chosen = form_.accept(Cls_xrmol1->place(), Cls_xrmol1->person(),
                                       Cls_xrmol1->personName())) {
            result_ = chosen;
            accept();
        }
    });
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
    const QPoint designed = parent ? parent->mapToGlobal(QPoint(40, 40)) : pos();
    move(form_select_mol::position(designed, nLeft, nTop));
}

// --- the form --------------------------------------------------------------------------------

OstatMatDialog::OstatMatDialog(form_ostatmat& form, shell::Session& session,
                               std::function<DviMatResult(DviMatCall)> openEditor,
                               std::function<void()> openTransfer,
                               std::function<std::optional<SelectedMol>(QPoint)> openPicker,
                               QWidget* parent)
    : QDialog(parent),
      form_(form),
      filterContext_{session.database(), session.pub, session.oadm, nullptr},
      openEditor_(std::move(openEditor)),
      openTransfer_(std::move(openTransfer)),
      openPicker_(std::move(openPicker)) {
    setObjectName(QStringLiteral("form_ostatmat"));
    setWindowTitle(QString::fromUtf8(form_ostatmat::kCaption) + QStringLiteral(" на ") +
                   form_.balanceDate().toString(QStringLiteral("dd.MM.yyyy")));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    Cls_vidb1->lblCaption->setText(QStringLiteral("Б-т:"));
    Cls_vidb1->setMinimumSize(Cls_vidb1->size());
    cboSch = new QComboBox(this);
    cboSch->setObjectName(QStringLiteral("cboSch"));
    lblMol = new QLabel(this);
    lblMol->setObjectName(QStringLiteral("lblMol"));
    top->addWidget(Cls_vidb1);
    top->addWidget(new QLabel(QStringLiteral("счет:"), this));
    top->addWidget(cboSch);
    top->addSpacing(16);
    top->addWidget(lblMol);
    top->addStretch();
    outer->addLayout(top);
    model_ = new OpeningRowsModel(
        form_.rows(),
        {{QStringLiteral("Материал"), QStringLiteral("kodmat")},
         {QStringLiteral("Наименование Материала"), QStringLiteral("immat")},
         {QStringLiteral("Кол-во"), QStringLiteral("kolm")},
         {QStringLiteral("Сумма"), QStringLiteral("summ")},
         {QStringLiteral("Склад"), QStringLiteral("kodxr")},
         {QStringLiteral("Наименование"), QStringLiteral("imxr")},
         {QStringLiteral("МОЛ"), QStringLiteral("kodmol")},
         {QStringLiteral("Наименование"), QStringLiteral("immol")},
         {QStringLiteral("Кор.Ан.1"), QStringLiteral("koran")},
         {QStringLiteral("Кор.Ан.2"), QStringLiteral("koran2")},
         {QStringLiteral("Кор.Ан.3"), QStringLiteral("koran3")}},
        this);
    grdOstatMat = rowsGrid(this, "grdOstatMat", model_);
    outer->addWidget(grdOstatMat, 1);
    auto* buttons = new QHBoxLayout;
    cmdEdit = new QPushButton(QStringLiteral("Ввод / изменение"), this);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdMol = new QPushButton(QStringLiteral("Выбрать МОЛ"), this);
    cmdMol->setObjectName(QStringLiteral("cmdMol"));
    cmdAllMol = new QPushButton(QStringLiteral("Все МОЛ"), this);
    cmdAllMol->setObjectName(QStringLiteral("cmdAllMol"));
    cmdPerenos = new QPushButton(QStringLiteral("Перенос на другой бюджет"), this);
    cmdPerenos->setObjectName(QStringLiteral("cmdPerenos"));
    cmdExit = new QPushButton(QStringLiteral("Выход"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {cmdEdit, cmdMol, cmdAllMol, cmdPerenos}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    outer->addLayout(buttons);

    fillAccounts(*cboSch, form_.accounts());
    cboSch->setCurrentIndex(form_.account);
    Cls_vidb1->set_vidb(form_.vidb.get_value());
    Cls_vidb1->interactiveChange = [this] {
        take();
        form_.load();
        showLoaded();
    };
    connect(cboSch, &QComboBox::activated, this, [this] {
        take();
        form_.load();
        showLoaded();
    });
    connect(cmdEdit, &QPushButton::clicked, this, [this] {
        take();
        if (auto call = form_.editCall()) {
            form_.store(openEditor_(std::move(*call)));
            showLoaded();
        }
    });
    connect(cmdMol, &QPushButton::clicked, this, [this] {
        take();
        form_.takePicked(openPicker_(cmdMol->mapToGlobal(QPoint(0, -120))));
        showLoaded();
    });
    connect(cmdAllMol, &QPushButton::clicked, this, [this] {
        form_.clearNarrowing();
        showLoaded();
    });
    connect(cmdPerenos, &QPushButton::clicked, this, [this] {
        openTransfer_();
        take();
        form_.load();
        showLoaded();
    });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 560);
    showLoaded();
}

void OstatMatDialog::take() {
    form_.vidb.choose(Cls_vidb1->filter().chosen());
    form_.account = cboSch->currentIndex();
}

void OstatMatDialog::showLoaded() {
    model_->reload();
    grdOstatMat->resizeColumnsToContents();
    const SelectedMol& n = form_.narrowed;
    lblMol->setText(n.kodxr.isEmpty() ? QStringLiteral("Все склады и МОЛ")
                                      : QStringLiteral("Склад %1, МОЛ %2 %3")
                                            .arg(n.kodxr, n.kodmol, n.immol));
    if (form_.current >= 0) {
        grdOstatMat->setCurrentIndex(model_->index(form_.current, 0));
    }
}

void openOstatMat(shell::Session& session, QWidget* parent,
                  const grids::RecordEditForms* editForms,
                  const std::function<int(QDialog&)>& execDialog) {
    form_ostatmat form(session);
    form.Init();
    OstatMatDialog* self = nullptr;
    auto editor = [&session, &self, editForms, execDialog](DviMatCall call) {
        return openDvimat(session, std::move(call), self, editForms, execDialog);
    };
    auto transfer = [&session, &self, execDialog] {
        form_ostatmat_perenos f(session);
        f.Init();
        OstatMatPerenosDialog dialog(f, session, self);
        execDialog(dialog);
    };
    auto picker = [&session, &self, execDialog](QPoint at) -> std::optional<SelectedMol> {
        form_select_mol f(session);
        SelectMolDialog dialog(f, session, at.x(), at.y(), self);
        execDialog(dialog);
        return dialog.result();
    };
    OstatMatDialog dialog(form, session, editor, transfer, picker, parent);
    self = &dialog;
    execDialog(dialog);
}

}  // namespace vorn::materials
