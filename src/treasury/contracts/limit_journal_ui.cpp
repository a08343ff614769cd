#include "treasury/contracts/limit_journal_ui.h"

#include "shell/services/session.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/controls/window_keys_ui.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace vorn::treasury {

namespace {

struct Column {
    const char* caption;
    int width;
};
const Column kColumns[] = {
    {"Дата", 80},
    {"№ док", 70},
    {"Тип", 40},
    {"Содержание", 220},
    {"Сумма", 110},
    {"ВБ", 30},
    {"Дебет", 80},
    {"Кредит", 80},
    {"Эк.Ст.", 50},
    {"Раздел", 50},
    {"Ц. Стат.", 90},
    {"Вид Р", 50},
    {"Содержание Дог.", 200},
    {"Дата Д.", 80},
    {"№ Дог.", 70},
    {"Контрагент по Дог.", 200},
};
constexpr int kDocumentColumns = 12;

QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// "999 999 999.99": the whole part in groups of three.
QString amountText(const Money& m) {
    QString text = m.toString();
    const int point = text.indexOf(QLatin1Char('.'));
    const int digitsFrom = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (int i = (point < 0 ? int(text.size()) : point) - 3; i > digitsFrom; i -= 3) {
        text.insert(i, QLatin1Char(' '));
    }
    return text;
}

}  // namespace

class LimitJournalModel : public QAbstractTableModel {
public:
    explicit LimitJournalModel(const form_limiti& form, QObject* parent)
        : QAbstractTableModel(parent), form_(form) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(form_.rows().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(std::size(kColumns));
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < int(std::size(kColumns))) {
            return QString::fromUtf8(kColumns[section].caption);
        }
        return QAbstractTableModel::headerData(section, o, role);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= int(form_.rows().size())) {
            return {};
        }
        const LimitJournalRow& r = form_.rows()[std::size_t(index.row())];
        if (role == Qt::BackgroundRole && index.column() == 12) {
            // The rows still waiting for a contract stand out.
            return QBrush(r.c_dogovor == 0 ? QColor(255, 225, 225) : QColor(240, 246, 240));
        }
        if (role == Qt::TextAlignmentRole && index.column() == 4) {
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (role != Qt::DisplayRole) {
            return {};
        }
        switch (index.column()) {
            case 0:
                return dateText(r.datdok);
            case 1:
                return r.numdok;
            case 2:
                return r.koddok;
            case 3:
                return r.soder;
            case 4:
                return amountText(r.sumop);
            case 5:
                return r.vidb;
            case 6:
                return r.schd;
            case 7:
                return r.schk;
            case 8:
                return r.stat;
            case 9:
                return r.razdel;
            case 10:
                return r.cstat;
            case 11:
                return r.vrash;
            case 12:
                return r.ob_soder;
            case 13:
                return dateText(r.ob_date);
            case 14:
                return r.ob_num;
            case 15:
                return r.im_kontr;
            default:
                return {};
        }
    }
    void reset() {
        beginResetModel();
        endResetModel();
    }
    void rowChanged(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }

private:
    const form_limiti& form_;
};

LimitJournalWindow::LimitJournalWindow(shell::Session& session, OpenDocument openDocument,
                                       QWidget* parent)
    : QWidget(parent, Qt::Window),
      errors_(session.database(), session.oerror),
      form_(session),
      openDocument_(std::move(openDocument)),
      lookup_(session, this),
      records_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, nullptr} {
    setObjectName(QStringLiteral("form_limiti"));
    setWindowTitle(kCaption);
    resize(1000, 560);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    cls_daterange1 = new controls::cls_daterange(filterContext_, session.odate, session.ui(),
                                                 controls::CalendarOpener(), this);
    cls_daterange1->setMinimumSize(cls_daterange1->size());
    cls_daterange1->set_date1(form_.date1);
    cls_daterange1->set_date2(form_.date2);
    top->addWidget(cls_daterange1);
    cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    cls_vidb1->setMinimumSize(420, 26);
    top->addWidget(cls_vidb1);
    auto* sources = new QVBoxLayout;
    optAccepted = new QRadioButton(QStringLiteral(" из принятых обязательств"), this);
    optAccepted->setObjectName(QStringLiteral("optAccepted"));
    optLimits = new QRadioButton(QStringLiteral(" из, сформированных по ним, лимитов"), this);
    optLimits->setObjectName(QStringLiteral("optLimits"));
    optAccepted->setChecked(true);
    sources->addWidget(optAccepted);
    sources->addWidget(optLimits);
    top->addLayout(sources);
    top->addStretch(1);
    cmdApply = new QPushButton(QStringLiteral("применить"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdApply->setToolTip(QStringLiteral(" Расчитать "));
    cmdApply->setFlat(true);
    top->addWidget(cmdApply);
    cmdExit = new QPushButton(QStringLiteral("Выход"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral(" Выход "));
    top->addWidget(cmdExit);
    layout->addLayout(top);

    grdLimiti = new QTableView(this);
    grdLimiti->setObjectName(QStringLiteral("grdLimiti"));
    grdLimiti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLimiti->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLimiti->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLimiti->setContextMenuPolicy(Qt::CustomContextMenu);
    model_ = new LimitJournalModel(form_, this);
    grdLimiti->setModel(model_);
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        grdLimiti->setColumnWidth(c, kColumns[c].width);
    }
    layout->addWidget(grdLimiti, 1);

    cls_txt_spr_dogovor1 = new controls::cls_txt_spr_dogovor(context_, records_, this);
    cls_txt_spr_dogovor1->hide();
    pickContract = [this](std::int64_t current) -> std::optional<std::int64_t> {
        cls_txt_spr_dogovor1->set_value(db::Value(current));
        cls_txt_spr_dogovor1->openList({{10, 10}});
        // A cancelled picker stays on the row's contract: nothing to write.
        const std::int64_t chosen = cls_txt_spr_dogovor1->key();
        return chosen == current ? std::nullopt : std::optional<std::int64_t>(chosen);
    };

    connect(cmdApply, &QPushButton::clicked, this, &LimitJournalWindow::recompute);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, cmdExit, &QPushButton::click);
    controls::takeProgramKeys(*this);
    connect(grdLimiti, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = grdLimiti->indexAt(at);
        if (index.isValid()) {
            grdLimiti->setCurrentIndex(index);
            cellCommand(index.row(), index.column());
        }
    });
    recompute();
}

LimitJournalWindow::~LimitJournalWindow() = default;

void LimitJournalWindow::recompute() {
    form_.date1 = cls_daterange1->get_date1();
    form_.date2 = cls_daterange1->get_date2();
    form_.kinds = cls_vidb1->getvidbcodes();
    form_.source = optLimits->isChecked() ? ObligationSource::Limits : ObligationSource::Accepted;
    form_.recompute();
    model_->reset();
    if (!form_.rows().empty()) {
        grdLimiti->setCurrentIndex(model_->index(0, 0));
    }
    grdLimiti->setFocus();
}

void LimitJournalWindow::cellCommand(int row, int column) {
    if (row < 0 || row >= int(form_.rows().size())) {
        return;
    }
    const std::int64_t counter = form_.rows()[std::size_t(row)].counter;
    if (column < kDocumentColumns) {
        if (counter == 0 || !openDocument_ || !openDocument_(counter)) {
            grdLimiti->setFocus();
            return;
        }
        recompute();
        const int at = form_.rowOfDocument(counter);
        if (at >= 0) {
            grdLimiti->setCurrentIndex(model_->index(at, column));
        }
        return;
    }
    if (pickContract) {
        const auto chosen = pickContract(form_.rows()[std::size_t(row)].c_dogovor);
        if (form_.attach(row, chosen)) {
            model_->rowChanged(row);
        }
    }
    grdLimiti->setFocus();
}

}  // namespace vorn::treasury
