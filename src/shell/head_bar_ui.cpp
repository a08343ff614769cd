#include "shell/head_bar_ui.h"

#include "shell/head_bar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

namespace vorn::shell {

HeadBarWidget::HeadBarWidget(head_bar& bar, QWidget* parent) : QToolBar(parent), bar_(bar) {
    setObjectName(QStringLiteral("head_bar"));
    setMovable(false);
    setFloatable(false);
    addWidget(new QLabel(QStringLiteral(" Организация: "), this));
    cboorg_ = new QComboBox(this);
    cboorg_->setObjectName(QStringLiteral("cboorg"));
    cboorg_->setMinimumWidth(320);
    cboorg_->setPlaceholderText(QStringLiteral("организаций нет"));
    addWidget(cboorg_);
    cmdorg_ = new QToolButton(this);
    cmdorg_->setObjectName(QStringLiteral("cmdorg"));
    cmdorg_->setText(QStringLiteral("..."));
    // The choice of organisations for consolidation comes with the organisations' forms.
    cmdorg_->setToolTip(QStringLiteral("Выбор организаций ещё не построен"));
    addWidget(cmdorg_);
    addSeparator();
    addWidget(new QLabel(QStringLiteral(" Расчетная дата: "), this));
    txtdate_ = new QLineEdit(this);
    txtdate_->setObjectName(QStringLiteral("txtdate"));
    txtdate_->setReadOnly(true);
    txtdate_->setMaximumWidth(100);
    addWidget(txtdate_);
    cmddate_ = new QToolButton(this);
    cmddate_->setObjectName(QStringLiteral("cmddate"));
    cmddate_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmddate_->setToolTip(QStringLiteral("Сменить дату"));
    addWidget(cmddate_);
    connect(cboorg_, &QComboBox::activated, this, [this](int i) {
        bar_.chooseOrganisation(cboorg_->itemData(i).toInt());
        sync();
    });
    connect(cmddate_, &QToolButton::clicked, this, [this] {
        bar_.cmddate();
        sync();
    });
    sync();
}

void HeadBarWidget::sync() {
    {
        QSignalBlocker quiet(cboorg_);
        cboorg_->clear();
        for (const auto& o : bar_.organisations()) {
            cboorg_->addItem(o.organ, o.c_tab);
        }
        cboorg_->setCurrentIndex(cboorg_->findData(bar_.current()));
    }
    txtdate_->setText(bar_.date().toString(QStringLiteral("dd.MM.yyyy")));
    for (QWidget* w : std::initializer_list<QWidget*>{cboorg_, txtdate_, cmddate_}) {
        w->setEnabled(bar_.enabled());
    }
    cmdorg_->setEnabled(false);
}

}  // namespace vorn::shell
