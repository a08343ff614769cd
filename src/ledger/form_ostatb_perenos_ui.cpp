#include "ledger/form_ostatb_perenos_ui.h"

#include "shell/services/session.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::ledger {

class MoveModel : public QAbstractTableModel {
public:
    MoveModel(const std::vector<BalanceRow>& rows, QObject* parent)
        : QAbstractTableModel(parent), rows_(rows) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(ledger::moveColumns().size());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) {
            return QString::fromUtf8(ledger::moveColumns()[std::size_t(section)].caption);
        }
        return {};
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) {
            return {};
        }
        const QString field =
            QString::fromLatin1(ledger::moveColumns()[std::size_t(index.column())].field);
        if (role == Qt::DisplayRole) {
            return shownField(rows_[std::size_t(index.row())], field);
        }
        if (role == Qt::TextAlignmentRole && field.startsWith(QLatin1String("sum"))) {
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        }
        return {};
    }
    void reload() {
        beginResetModel();
        endResetModel();
    }

private:
    const std::vector<BalanceRow>& rows_;
};

namespace {

QTableView* moveGrid(QWidget* parent, const char* name, QAbstractItemModel* model) {
    auto* g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setModel(model);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(20);
    return g;
}

QToolButton* textButton(QWidget* parent, const char* name, const char* text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    b->setAutoRaise(true);
    return b;
}

}  // namespace

PerenosDialog::PerenosDialog(form_ostatb_perenos& form, shell::Session& session,
                             controls::MarkingDialogs* marking, QWidget* parent)
    : QDialog(parent),
      form_(form),
      filterContext_{session.database(), session.pub, session.oadm, marking} {
    setObjectName(QStringLiteral("form_ostatb_perenos"));
    setWindowTitle(QString::fromUtf8(form_ostatb_perenos::kCaption));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    cls_onmonth1 = new controls::cls_onmonth(session.odate, this);
    lblApply = textButton(this, "lblApply", "применить");
    cls_vidb1->setMinimumSize(cls_vidb1->size());
    cls_onmonth1->setMinimumSize(cls_onmonth1->size());
    top->addWidget(cls_vidb1);
    top->addWidget(cls_onmonth1);
    top->addWidget(lblApply);
    top->addStretch();
    outer->addLayout(top);
    offered_ = new MoveModel(form_.cursor_ostatb2(), this);
    taken_ = new MoveModel(form_.cursor_ostatb1(), this);
    grdOstatb = moveGrid(this, "grdOstatb", offered_);
    grdOstatb1 = moveGrid(this, "grdOstatb1", taken_);
    outer->addWidget(grdOstatb, 1);
    auto* middle = new QHBoxLayout;
    Button1 = textButton(this, "Button1", "");
    Button1->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    Button2 = textButton(this, "Button2", "");
    Button2->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    cls_vidb2 = new controls::cls_vidb(filterContext_, this);
    lblMove = textButton(this, "lblMove", "перенести");
    cls_vidb2->setMinimumSize(cls_vidb2->size());
    middle->addWidget(Button1);
    middle->addWidget(Button2);
    middle->addSpacing(24);
    middle->addWidget(new QLabel(QStringLiteral("Перенести на бюджет:"), this));
    middle->addWidget(cls_vidb2);
    middle->addWidget(lblMove);
    middle->addStretch();
    outer->addLayout(middle);
    outer->addWidget(grdOstatb1, 1);

    auto sync = [this] {
        form_.source.choose(cls_vidb1->filter().chosen());
        form_.target.choose(cls_vidb2->filter().chosen());
        form_.month = cls_onmonth1->month();
    };
    auto choose = [this, sync] {
        sync();
        form_.currentOffered = grdOstatb->currentIndex().row();
        if (form_.choose()) {
            showLoaded();
            grdOstatb->setFocus();
        }
    };
    auto unchoose = [this, sync] {
        sync();
        form_.currentTaken = grdOstatb1->currentIndex().row();
        if (form_.unchoose()) {
            showLoaded();
            grdOstatb1->setFocus();
        }
    };
    connect(Button1, &QToolButton::clicked, this, choose);
    connect(grdOstatb, &QTableView::doubleClicked, this, choose);
    connect(Button2, &QToolButton::clicked, this, unchoose);
    connect(grdOstatb1, &QTableView::doubleClicked, this, unchoose);
    connect(lblApply, &QToolButton::clicked, this, [this, sync] {
        sync();
        form_.apply();
        showLoaded();
        grdOstatb->setFocus();
    });
    connect(lblMove, &QToolButton::clicked, this, [this, sync] {
        sync();
        if (form_.move()) {
            showLoaded();
        }
    });
    resize(1000, 640);
    // The dialog opens on the month the plain class chose.
    cls_onmonth1->cboMonth->setCurrentIndex(form_.month - 1);
    showLoaded();
}

void PerenosDialog::showLoaded() {
    showing_ = true;
    offered_->reload();
    taken_->reload();
    if (form_.currentOffered >= 0) {
        grdOstatb->setCurrentIndex(offered_->index(form_.currentOffered, 0));
    }
    if (form_.currentTaken >= 0) {
        grdOstatb1->setCurrentIndex(taken_->index(form_.currentTaken, 0));
    }
    showing_ = false;
}

}  // namespace vorn::ledger
