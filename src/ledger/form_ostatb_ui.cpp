#include "ledger/form_ostatb_ui.h"

#include "reference/form_stat_analitika_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_koran_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/cls_twosum_ui.h"
#include "ui/controls/control_look.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/controls/record_pickers_ui.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::ledger {

namespace {

constexpr int kPictureSide = 26;
constexpr QSize kDesigned(1000, 620);
const QColor kMarkedBack(10, 36, 106);
const QColor kCurrentBack(250, 230, 250);
const QColor kRowBack(193, 230, 232);

QToolButton* pictureButton(QWidget* parent, const char* name, const char* stored,
                           QStyle::StandardPixmap other, const char* tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    const QString file = controls::pictureFile(QString::fromUtf8(stored));
    b->setIcon(file.isEmpty() ? parent->style()->standardIcon(other) : QIcon(file));
    b->setToolTip(QString::fromUtf8(tip));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(kPictureSide, kPictureSide);
    return b;
}

QLabel* caption(const char* text, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A cell takes what its column's mask and length allow.
class MaskDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const BalanceColumn& c = balanceColumns()[std::size_t(index.column())];
        auto* box = new QLineEdit(parent);
        const QString mask = QString::fromUtf8(c.mask);
        if (!mask.isEmpty()) {
            controls::setFoxMask(*box, mask);
        } else if (c.length > 0) {
            box->setMaxLength(c.length);
            // A code pasted longer than the cell takes would keep its start: another code.
            controls::refuseLongPastes(*box);
        }
        return box;
    }
};

}  // namespace

// The rows the form shows, as the grid reads them; the cells typed in edit mode go back to
// the form, which takes them whole or refuses them.
class BalanceModel : public QAbstractTableModel {
public:
    explicit BalanceModel(form_ostatb& form, QObject* parent)
        : QAbstractTableModel(parent), form_(form) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(form_.rows().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(balanceColumns().size());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) {
            return QString::fromUtf8(balanceColumns()[std::size_t(section)].caption);
        }
        return {};
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) {
            return {};
        }
        const BalanceRow& r = form_.rows()[std::size_t(index.row())];
        const BalanceColumn& c = balanceColumns()[std::size_t(index.column())];
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                return shownField(r, QString::fromLatin1(c.field));
            case Qt::TextAlignmentRole:
                return QString::fromLatin1(c.field).startsWith(QLatin1String("sum"))
                           ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                           : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
            case Qt::BackgroundRole:
                return r.fl_sel                       ? kMarkedBack
                       : index.row() == form_.current ? kCurrentBack
                                                      : kRowBack;
            case Qt::ForegroundRole:
                return r.fl_sel ? QColor(Qt::white) : QColor(Qt::black);
            default:
                return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (form_.editMode() && balanceColumns()[std::size_t(index.column())].editable) {
            f |= Qt::ItemIsEditable;
        }
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole ||
            !form_.setCell(index.row(),
                           QLatin1String(balanceColumns()[std::size_t(index.column())].field),
                           value.toString())) {
            return false;
        }
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
        return true;
    }
    void reload() {
        beginResetModel();
        endResetModel();
    }
    void rowChanged(int row) {
        if (row >= 0 && row < rowCount()) {
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        }
    }

private:
    form_ostatb& form_;
};

BalanceWindow::BalanceWindow(std::unique_ptr<form_ostatb> form, shell::Session& session,
                             QWidget* parent)
    : QWidget(parent),
      form_(std::move(form)),
      session_(session),
      lookup_(session, this),
      records_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, nullptr} {
    setObjectName(QStringLiteral("form_ostatb"));
    setWindowTitle(QString::fromUtf8(form_ostatb::kCaption));
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(buildPanel());

    grdOstatb = new QTableView(this);
    grdOstatb->setObjectName(QStringLiteral("grdOstatb"));
    model_ = new BalanceModel(*form_, this);
    grdOstatb->setModel(model_);
    grdOstatb->setItemDelegate(new MaskDelegate(grdOstatb));
    grdOstatb->setSelectionMode(QAbstractItemView::SingleSelection);
    grdOstatb->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdOstatb->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    grdOstatb->setContextMenuPolicy(Qt::CustomContextMenu);
    grdOstatb->verticalHeader()->setDefaultSectionSize(20);
    // The item and the extra code are the long texts of a row.
    grdOstatb->setColumnWidth(1, 220);
    grdOstatb->setColumnWidth(9, 200);
    grdOstatb->installEventFilter(this);
    outer->addWidget(grdOstatb, 1);
    connect(grdOstatb, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = grdOstatb->indexAt(at);
        if (index.isValid()) {
            grdOstatb->setCurrentIndex(index);
        }
        if (!form_->editMode() || !index.isValid() || index.column() == 0) {
            run([this] { form_->showAccountCalculation(); });
            return;
        }
        cellLookup(index.column() + 1);
    });

    outer->addLayout(buildButtons());
    wirePanel();

    connect(grdOstatb->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                if (showing_) {
                    return;
                }
                form_->current = now.row();
                model_->rowChanged(before.row());
                model_->rowChanged(now.row());
            });
    // The size the window is designed for is the least it may be made.
    setMinimumSize(kDesigned);
    resize(1200, 760);
    // The panel opens as clear_values leaves it: the extra code waits for an account.
    clearPanel();
    showLoaded();
}

BalanceWindow::~BalanceWindow() = default;

QGridLayout* BalanceWindow::buildPanel() {
    auto* g = new QGridLayout;
    cls_text_sch1 = new controls::cls_text_sch(context_, false, this);
    cls_text_sch1->Cls_text1->save_caption = QStringLiteral(" Бухгалтерские счета");
    cls_text_an1 = new controls::cls_text_an(context_, this);
    cls_text_doh1 = new controls::cls_text_doh(context_, this);
    cls_text_ekr1 = new controls::cls_text_ekr(context_, false, this);
    cls_text_podr1 = new controls::cls_text_podr(context_, false, this);
    cls_text_fkr1 = new controls::cls_text_fkr(context_, false, this);
    cls_text_kcsr1 = new controls::cls_text_kcsr(context_, false, this);
    cls_text_kvr1 = new controls::cls_text_kvr(context_, false, this);
    cls_text_fkrRD = new controls::cls_text_fkr(context_, false, this);
    cls_text_koran1 = new controls::cls_text_koran(context_, nullptr, this);
    cls_text_koran2 = new controls::cls_text_koran(context_, nullptr, this);
    cls_text_koran3 = new controls::cls_text_koran(context_, nullptr, this);
    cls_text_koran1->fill_data(1, false);
    cls_text_koran2->fill_data(2, false);
    cls_text_koran3->fill_data(3, false);
    cls_txt_spr_enum1 = new controls::cls_txt_spr_enum(context_, records_, this);
    cls_txt_spr_enum1->book.save_field_gr_value = QStringLiteral("010");
    cls_txt_spr_enum1->book.save_field_view = cls_txt_spr_enum1->book.save_field_kod;
    cls_txt_spr_enum1->setToolTip(QStringLiteral(" Тип Средств "));
    cls_txt_spr_dogovor1 = new controls::cls_txt_spr_dogovor(context_, records_, this);
    cls_txt_spr_dogovor1->hide();
    cboRsch = new QComboBox(this);
    cboRsch->setObjectName(QStringLiteral("cboRsch"));
    txtStAn = new controls::base_text(session_.oadm, this);
    txtStAn2 = new controls::base_text(session_.oadm, this);
    txtStDop = new controls::base_text(session_.oadm, this);
    for (auto* box : {txtStAn, txtStAn2, txtStDop}) {
        box->setMaxLength(10);
    }
    txtSumD = new controls::base_sum(session_.oadm, session_.ui(), this);
    txtSumK = new controls::base_sum(session_.oadm, session_.ui(), this);
    cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    cls_onmonth1 = new controls::cls_onmonth(session_.odate, this);
    // Both are laid out by their own geometry.
    cls_vidb1->setMinimumSize(cls_vidb1->size());
    cls_onmonth1->setMinimumSize(cls_onmonth1->size());
    lblSelect = new QToolButton(this);
    lblSelect->setObjectName(QStringLiteral("lblSelect"));
    lblSelect->setText(QStringLiteral("применить"));
    lblSelect->setAutoRaise(true);
    cmdInsert = new QPushButton(QStringLiteral("Ввод"), this);
    cmdInsert->setObjectName(QStringLiteral("cmdInsert"));

    // The pickers carry their captions themselves.
    cls_text_an1->Cls_text1->Label1->setText(QStringLiteral("Ан-ка:"));
    cls_text_fkrRD->Cls_text1->Label1->setText(QStringLiteral("Раз.Д:"));
    int r = 0;
    g->addWidget(cls_text_sch1, r, 0, 1, 4);
    g->addWidget(cls_text_an1, r, 4, 1, 4);
    ++r;
    g->addWidget(cls_text_doh1, r, 1, 1, 7);
    ++r;
    g->addWidget(cls_text_ekr1, r, 0, 1, 4);
    g->addWidget(cls_text_podr1, r, 4, 1, 4);
    ++r;
    g->addWidget(cls_text_fkr1, r, 0, 1, 2);
    g->addWidget(cls_text_kcsr1, r, 2, 1, 2);
    g->addWidget(cls_text_kvr1, r, 4, 1, 2);
    g->addWidget(cls_text_fkrRD, r, 6, 1, 2);
    ++r;
    g->addWidget(cls_text_koran1, r, 0, 1, 2);
    g->addWidget(cls_text_koran2, r, 2, 1, 2);
    g->addWidget(cls_text_koran3, r, 4, 1, 2);
    auto* meansCaption = new controls::ClickLabel(QStringLiteral("Тип средств:"), this);
    meansCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    meansCaption->setToolTip(QStringLiteral("Двойной щелчок - без типа средств"));
    connect(meansCaption, &controls::ClickLabel::doubleClicked, this,
            [this] { cls_txt_spr_enum1->set_value(db::Value(0)); });
    g->addWidget(meansCaption, r, 6);
    g->addWidget(cls_txt_spr_enum1, r, 7);
    ++r;
    g->addWidget(caption("Ст.Ан1:", this), r, 0);
    g->addWidget(txtStAn, r, 1);
    g->addWidget(caption("Ст.Ан2:", this), r, 2);
    g->addWidget(txtStAn2, r, 3);
    g->addWidget(caption("КодЦели:", this), r, 4);
    g->addWidget(txtStDop, r, 5);
    g->addWidget(caption("р/счет:", this), r, 6);
    g->addWidget(cboRsch, r, 7);
    ++r;
    g->addWidget(caption("дебет:", this), r, 0);
    g->addWidget(txtSumD, r, 1);
    g->addWidget(caption("кредит:", this), r, 2);
    g->addWidget(txtSumK, r, 3);
    auto* choice = new QHBoxLayout;
    choice->addWidget(cls_vidb1);
    choice->addWidget(cls_onmonth1);
    choice->addWidget(lblSelect);
    choice->addStretch();
    choice->addWidget(cmdInsert);
    g->addLayout(choice, r, 4, 1, 4);
    for (int c : {1, 3, 5, 7}) {
        g->setColumnStretch(c, 1);
    }
    return g;
}

QHBoxLayout* BalanceWindow::buildButtons() {
    auto* b = new QHBoxLayout;
    cmdEnableGrid =
        pictureButton(this, "cmdEnableGrid", "grafic\\login_s.bmp",
                      QStyle::SP_FileDialogDetailedView, " Открыть таблицу для редактирования ");
    cmdEdit = pictureButton(this, "cmdEdit", "grafic\\rxm\\arrow-step-over.bmp",
                            QStyle::SP_ArrowForward, " Перенести остатки на другой бюджет ");
    cmdMarkBeginMonth = pictureButton(
        this, "cmdMarkBeginMonth", "grafic\\add\\ok.bmp", QStyle::SP_DialogApplyButton,
        " Пометить данный месяц, как отчетный (всегда отчетный - 1-й) ");
    cmdPrint = pictureButton(this, "cmdPrint", "grafic\\wizbmps\\wzprint.bmp", QStyle::SP_FileIcon,
                             " Печать остатков ");
    cmdDeleteAll = pictureButton(this, "cmdDeleteAll", "grafic\\rxm\\no.bmp", QStyle::SP_TrashIcon,
                                 " Удаление ВСЕХ ОСТАТКОВ ");
    cmdDelete = pictureButton(this, "cmdDelete", "grafic\\wizbmps\\wzdelete.bmp",
                              QStyle::SP_DialogDiscardButton, " Удаление текущей строки ");
    cmdCopy = pictureButton(this, "cmdCopy", "grafic\\wizbmps\\wzcopy.bmp",
                            QStyle::SP_FileDialogNewFolder, " Копировать ");
    cmdGroupBy = pictureButton(this, "cmdGroupBy", "grafic\\wizbmps\\wzrun.bmp",
                               QStyle::SP_BrowserReload, " Группировка ");
    cmdClearStat = pictureButton(this, "cmdClearStat", "grafic\\paint.bmp",
                                 QStyle::SP_DialogResetButton, " Обнуление всех статей ");
    cmdDelMeans = new QPushButton(QStringLiteral("X ТС"), this);
    cmdDelMeans->setObjectName(QStringLiteral("cmdDelMeans"));
    cmdDelMeans->setToolTip(QStringLiteral(" Удаление всех Типов Средств !!! "));
    cmd40140ToDoc = new QPushButton(QStringLiteral("Остатки на \"303 14\""), this);
    cmd40140ToDoc->setObjectName(QStringLiteral("cmd40140ToDoc"));
    cmdExit = pictureButton(this, "cmdExit", "grafic\\wizbmps\\wzclose.bmp",
                            QStyle::SP_DialogCloseButton, " Выход ");
    cls_twosum1 = new controls::cls_twosum(session_.oadm, session_.ui(), this);
    auto* total = new QLabel(QStringLiteral("Итого:"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{
             cmdEnableGrid, cmdEdit, cmdMarkBeginMonth, cmdPrint, cmdDeleteAll, cmdDelete, cmdCopy,
             cmdGroupBy, cmdClearStat, cmdDelMeans, cmd40140ToDoc}) {
        b->addWidget(w);
    }
    b->addStretch();
    b->addWidget(total);
    b->addWidget(cls_twosum1);
    b->addWidget(cmdExit);

    connect(cmdEnableGrid, &QToolButton::clicked, this, [this] {
        run([this] { form_->cmdEnableGrid(); });
        // The extra code waits for an account that has one.
        cls_text_doh1->set_enabled(false);
    });
    connect(cmdEdit, &QToolButton::clicked, this, [this] { run([this] { form_->cmdEdit(); }); });
    connect(cmdMarkBeginMonth, &QToolButton::clicked, this,
            [this] { run([this] { form_->cmdMarkBeginMonth(); }); });
    connect(cmdPrint, &QToolButton::clicked, this, [this] { run([this] { form_->cmdPrint(); }); });
    connect(cmdDeleteAll, &QToolButton::clicked, this,
            [this] { run([this] { form_->cmdDeleteAll(); }); });
    connect(cmdDelete, &QToolButton::clicked, this,
            [this] { run([this] { form_->cmdDelete(); }); });
    connect(cmdCopy, &QToolButton::clicked, this, [this] { run([this] { form_->cmdCopy(); }); });
    connect(cmdGroupBy, &QToolButton::clicked, this,
            [this] { run([this] { form_->cmdGroupBy(); }); });
    connect(cmdClearStat, &QToolButton::clicked, this,
            [this] { run([this] { form_->cmdClearStat(); }); });
    connect(cmdDelMeans, &QPushButton::clicked, this,
            [this] { run([this] { form_->cmdDelMeans(); }); });
    connect(cmd40140ToDoc, &QPushButton::clicked, this,
            [this] { run([this] { form_->cmd40140ToDoc(); }); });
    connect(cmdExit, &QToolButton::clicked, this, &QWidget::close);
    return b;
}

void BalanceWindow::wirePanel() {
    connect(cls_text_sch1->Cls_text1->Base_text1, &QLineEdit::editingFinished, this,
            [this] { accountChecked(); });
    connect(cls_text_podr1, &controls::cls_text_podr::checked, this,
            [this](const QString&) { subdivisionChecked(); });
    connect(cls_text_ekr1->Cls_text1->Base_text1, &QLineEdit::editingFinished, this, [this] {
        if (!showing_ && cls_text_podr1->get_value().trimmed().isEmpty()) {
            cls_text_podr1->set_default();
        }
    });
    for (controls::base_text* box : {txtStAn, txtStAn2}) {
        connect(box, &controls::base_text::lookupRequested, this, [this, box] {
            if (auto chosen =
                    reference::pickStatAn(session_, this, cls_text_ekr1->get_value().trimmed(),
                                          box->text().trimmed(), true, execDialog)) {
                box->setText(chosen->trimmed());
            }
        });
    }
    connect(txtStDop, &controls::base_text::lookupRequested, this, [this] {
        controls::CodeBook book;
        book.save_field1 = QStringLiteral("kod");
        book.save_field2 = QStringLiteral("im");
        book.save_table = QStringLiteral("table_stat_dop");
        book.save_order = QStringLiteral("kod");
        book.save_caption = QStringLiteral(" дополнительные коды (подвиды)");
        if (auto chosen = lookup_.choose({book, txtStDop->text().trimmed()})) {
            if (!chosen->trimmed().isEmpty()) {
                txtStDop->setText(chosen->trimmed());
                run([this] { form_->checkStatDop(txtStDop->text()); });
            }
        }
    });
    connect(txtStDop, &QLineEdit::editingFinished, this, [this] {
        if (!showing_ && txtStDop->isModified()) {
            txtStDop->setModified(false);
            run([this] { form_->checkStatDop(txtStDop->text()); });
        }
    });
    connect(cls_vidb1->cboVidb, &QComboBox::activated, this,
            [this] { form_->vidb.choose(cls_vidb1->filter().chosen()); });
    cls_vidb1->interactiveChange = [this] { form_->vidb.choose(cls_vidb1->filter().chosen()); };
    form_->vidb.choose(cls_vidb1->filter().chosen());
    connect(cls_onmonth1->cboMonth, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (!showing_) {
            form_->month = row + 1;
        }
    });
    connect(lblSelect, &QToolButton::clicked, this, [this] {
        run([this] { form_->lblSelect(); });
        clearPanel();
    });
    connect(cmdInsert, &QPushButton::clicked, this, [this] {
        takeEntry();
        const bool stored = form_->cmdInsert();
        if (stored) {
            clearPanel();
        }
        showLoaded();
        placeFocus();
    });
}

void BalanceWindow::accountChecked() {
    if (showing_) {
        return;
    }
    const QString sch = cls_text_sch1->get_value();
    cls_text_an1->set_sch(sch);
    const QString before = cls_text_doh1->get_variant();
    cls_text_doh1->set_sch(sch);
    const QString variant = cls_text_doh1->get_variant();
    if (variant != before || sch.trimmed().isEmpty()) {
        cls_text_doh1->clear_values(variant);
    }
    if (variant == QStringLiteral("Д")) {
        cls_text_fkrRD->set_value(form_->defaultSubdivision().left(4));
    }
}

void BalanceWindow::subdivisionChecked() {
    if (showing_) {
        return;
    }
    const QString code = cls_text_podr1->get_value().trimmed();
    const auto codes = code.isEmpty() ? std::nullopt : form_->subdivisionCodes(code);
    cls_text_fkr1->set_value(codes ? codes->razdel : QString());
    cls_text_kcsr1->set_value(codes ? codes->cstat : QString());
    cls_text_kvr1->set_value(codes ? codes->vrash : QString());
}

void BalanceWindow::takeEntry() {
    form_ostatb::Entry& e = form_->entry;
    e.sch = cls_text_sch1->get_value();
    e.an = cls_text_an1->get_an();
    e.kodan = cls_text_an1->get_kodan();
    e.extraEnabled = cls_text_doh1->Cls_text1->Base_text1->isEnabled();
    e.variant = cls_text_doh1->get_variant();
    e.adm = cls_text_doh1->get_adm();
    e.code = cls_text_doh1->get_value();
    e.stat = cls_text_ekr1->get_value();
    e.statadm = cls_text_ekr1->get_adm();
    e.podrazd = cls_text_podr1->get_value();
    e.razdel = cls_text_fkr1->get_value();
    e.cstat = cls_text_kcsr1->get_value();
    e.vrash = cls_text_kvr1->get_value();
    e.statan3 = cls_text_fkrRD->get_value();
    e.koran = cls_text_koran1->get_value();
    e.koran2 = cls_text_koran2->get_value();
    e.koran3 = cls_text_koran3->get_value();
    e.id_means = cls_txt_spr_enum1->key();
    e.rsch = cboRsch->currentData(Qt::UserRole).toString().trimmed();
    e.statan = txtStAn->text();
    e.statan2 = txtStAn2->text();
    e.statdop = txtStDop->text();
    e.sumd = txtSumD->money();
    e.sumk = txtSumK->money();
}

void BalanceWindow::clearPanel() {
    showing_ = true;
    cls_text_doh1->clear_values(QString());
    cls_text_doh1->set_enabled(false);
    cls_text_sch1->set_value(QString());
    cls_text_an1->set_an(QString());
    cls_text_an1->set_kodan(QString());
    cls_text_ekr1->set_value(QString());
    for (controls::CodePicker* p : std::initializer_list<controls::CodePicker*>{
             cls_text_podr1, cls_text_fkr1, cls_text_kcsr1, cls_text_kvr1, cls_text_fkrRD}) {
        p->set_value(QString());
    }
    for (auto* p : {cls_text_koran1, cls_text_koran2, cls_text_koran3}) {
        p->set_value(QString());
    }
    txtSumD->setValue({});
    txtSumK->setValue({});
    for (auto* box : {txtStAn, txtStAn2, txtStDop}) {
        box->clear();
    }
    cls_txt_spr_enum1->set_value(db::Value(0));
    showing_ = false;
}

void BalanceWindow::showLoaded() {
    showing_ = true;
    // The income section is one of the sections of the organisation's subdivisions of the
    // year, which may have changed since the last load.
    cls_text_fkrRD->Cls_text1->save_where = {
        QStringLiteral("trim(razdel) IN (SELECT substr(trim(kod), 1, 4) FROM sprpodrb WHERE "
                       "c_org = ? AND fl_year = ? AND trim(kod) <> '')"),
        {session_.pub.m_kodorg, session_.pub.m_year}};
    const bool edit = form_->editMode();
    // The settlement accounts, standing on the account shown before when it is still there.
    const QString shown = cboRsch->currentText();
    cboRsch->clear();
    for (const auto& r : form_->rschRows) {
        cboRsch->addItem(r.rsch + QStringLiteral("  ") + r.im);
        cboRsch->setItemData(cboRsch->count() - 1, r.rsch, Qt::UserRole);
    }
    const int again = cboRsch->findText(shown);
    cboRsch->setCurrentIndex(again >= 0 ? again : 0);
    cls_onmonth1->cboMonth->setCurrentIndex(form_->month - 1);

    for (QWidget* w : std::initializer_list<QWidget*>{
             cls_text_sch1,   cls_text_an1,      cls_text_ekr1,  cls_text_podr1,  cls_text_fkr1,
             cls_text_kcsr1,  cls_text_kvr1,     cls_text_fkrRD, cls_text_koran1, cls_text_koran2,
             cls_text_koran3, cls_txt_spr_enum1, cboRsch,        txtStAn,         txtStAn2,
             txtStDop,        txtSumD,           txtSumK,        cmdInsert,       cls_vidb1,
             cls_onmonth1,    lblSelect,         cmdCopy,        cmdPrint,        cmdMarkBeginMonth,
             cmdEdit,         cmdDelete,         cmdDeleteAll,   cmd40140ToDoc}) {
        w->setEnabled(!edit);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cmdGroupBy, cmdClearStat, cmdDelMeans}) {
        w->setEnabled(edit);
    }
    const QString picture = controls::pictureFile(edit ? QStringLiteral("grafic\\undo.bmp")
                                                       : QStringLiteral("grafic\\login_s.bmp"));
    cmdEnableGrid->setIcon(!picture.isEmpty()
                               ? QIcon(picture)
                               : style()->standardIcon(edit ? QStyle::SP_ArrowBack
                                                            : QStyle::SP_FileDialogDetailedView));
    cmdEnableGrid->setToolTip(edit ? QStringLiteral(" Закрыть таблицу от изменений ")
                                   : QStringLiteral(" Открыть таблицу для редактирования "));
    cmd40140ToDoc->setVisible(form_->show303);

    cls_twosum1->set_sum1(Money());
    cls_twosum1->set_sum2(Money());
    cls_twosum1->set_sum1(form_->totalDebit);
    cls_twosum1->set_sum2(form_->totalCredit);
    cls_twosum1->check_equals();

    model_->reload();
    if (form_->current >= 0) {
        const int column = std::max(grdOstatb->currentIndex().column(), 0);
        grdOstatb->setCurrentIndex(model_->index(form_->current, column));
    }
    showing_ = false;
}

void BalanceWindow::placeFocus() {
    switch (form_->focus) {
        case form_ostatb::Focus::Account:
            cls_text_sch1->Cls_text1->Base_text1->setFocus();
            break;
        case form_ostatb::Focus::Debit:
            txtSumD->setFocus();
            break;
        case form_ostatb::Focus::Analytics:
            cls_text_an1->Cls_text1->Base_text1->setFocus();
            break;
        case form_ostatb::Focus::ExtraCode:
            cls_text_doh1->Cls_text1->Base_text1->setFocus();
            break;
        case form_ostatb::Focus::Grid:
            grdOstatb->setFocus();
            break;
        case form_ostatb::Focus::Stay:
            break;
    }
}

void BalanceWindow::run(const std::function<void()>& command) {
    command();
    showLoaded();
    placeFocus();
}

void BalanceWindow::orgrefresh() {
    run([this] { form_->orgrefresh(); });
    clearPanel();
}

void BalanceWindow::cellLookup(int column) {
    const int row = form_->current;
    const BalanceRow* r = form_->currentRow();
    if (!form_->editMode() || !r) {
        return;
    }
    const BalanceRow held = *r;
    switch (column) {
        case 2: {
            const QString kind = cls_text_an1->set_sch(held.sch);
            if (kind == held.an) {
                cls_text_an1->set_kodan(held.kodan);
            }
            cls_text_an1->Cls_text1->Base_text1->RightClick(10, 10);
            const QString item = cls_text_an1->get_kodan().trimmed();
            if (!item.isEmpty()) {
                form_->setItem(row, cls_text_an1->get_an(), item, cls_text_an1->get_im().trimmed());
            }
            cls_text_an1->set_kodan(QString());
            cls_text_an1->set_an(QString());
            break;
        }
        case 6: {
            cls_text_kcsr1->set_value(held.cstat);
            cls_text_kcsr1->Cls_text1->Base_text1->RightClick(10, 10);
            const QString chosen = cls_text_kcsr1->get_value().trimmed();
            if (!chosen.isEmpty() && chosen != held.cstat.trimmed()) {
                form_->setCell(row, QStringLiteral("cstat"), chosen);
            }
            cls_text_kcsr1->set_value(QString());
            break;
        }
        case 14: {
            cls_txt_spr_enum1->set_value(db::Value(held.id_means));
            cls_txt_spr_enum1->openList({{10, 10}});
            form_->setMeans(row, cls_txt_spr_enum1->key(), cls_txt_spr_enum1->get_kod().trimmed());
            cls_txt_spr_enum1->set_value(db::Value(0));
            break;
        }
        case 21: {
            cls_txt_spr_dogovor1->set_value(db::Value(held.c_dogovor));
            cls_txt_spr_dogovor1->openList({{10, 10}});
            form_->setContract(row, cls_txt_spr_dogovor1->key(),
                               cls_txt_spr_dogovor1->get_im().trimmed());
            cls_txt_spr_dogovor1->set_value(db::Value(0));
            break;
        }
        default:
            return;
    }
    model_->rowChanged(row);
}

bool BalanceWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdOstatb && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int column = grdOstatb->currentIndex().column() + 1;
        if (key->key() == Qt::Key_Space && !form_->editMode()) {
            form_->toggleMark();
            model_->rowChanged(form_->current);
            return true;
        }
        if (key->key() == Qt::Key_Delete && form_->editMode() && (column == 14 || column == 21)) {
            if (form_->clearCell(form_->current,
                                 QLatin1String(balanceColumns()[std::size_t(column - 1)].field))) {
                model_->rowChanged(form_->current);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BalanceWindow::closeEvent(QCloseEvent* event) {
    // Closing in edit mode asks nothing: the copy's edits are lost.
    form_->Destroy();
    event->accept();
}

}  // namespace vorn::ledger
