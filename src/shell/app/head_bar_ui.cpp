#include "shell/app/head_bar_ui.h"

#include "shell/app/head_bar.h"
#include "shell/forms/typed_date_ui.h"
#include "shell/services/date_entry.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

#include <functional>
#include <utility>

namespace vorn::shell {

namespace {

// The organisation box reads the organisations again each time it is opened or entered,
// so that one another workstation added meanwhile is there to choose.
class OrganisationBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> beforeUse;

protected:
    void showPopup() override {
        if (beforeUse) {
            beforeUse();
        }
        QComboBox::showPopup();
    }
    void focusInEvent(QFocusEvent* event) override {
        if (beforeUse && event->reason() != Qt::PopupFocusReason) {
            beforeUse();
        }
        QComboBox::focusInEvent(event);
    }
};

}  // namespace

HeadBarWidget::HeadBarWidget(head_bar& bar, QWidget* parent) : QToolBar(parent), bar_(bar) {
    setObjectName(QStringLiteral("head_bar"));
    setMovable(false);
    setFloatable(false);
    addWidget(new QLabel(QStringLiteral(" Организация: "), this));
    auto* organisations = new OrganisationBox(this);
    // Only the list: a date being typed in the date box is left as it is.
    organisations->beforeUse = [this] {
        bar_.reread();
        syncOrganisations();
    };
    cboorg_ = organisations;
    cboorg_->setObjectName(QStringLiteral("cboorg"));
    cboorg_->setMinimumWidth(320);
    cboorg_->setPlaceholderText(QStringLiteral("организаций нет"));
    addWidget(cboorg_);
    cmdorg_ = new QToolButton(this);
    cmdorg_->setObjectName(QStringLiteral("cmdorg"));
    cmdorg_->setText(QStringLiteral("..."));
    cmdorg_->setToolTip(QStringLiteral("Отбор организаций"));
    cmdorg_->setPopupMode(QToolButton::InstantPopup);
    auto* modes = new QMenu(cmdorg_);
    consolidation_ = new QActionGroup(modes);
    for (const auto& [mode, text] :
         {std::pair{int(head_bar::kCurrent), "По текущей организации"},
          std::pair{int(head_bar::kAll), "По всем организациям"},
          std::pair{int(head_bar::kMarked), "По отмеченным организациям"}}) {
        QAction* a = modes->addAction(QString::fromUtf8(text));
        a->setCheckable(true);
        a->setData(mode);
        consolidation_->addAction(a);
    }
    connect(consolidation_, &QActionGroup::triggered, this, [this](QAction* a) {
        bar_.chooseConsolidation(a->data().toInt());
        sync();
    });
    cmdorg_->setMenu(modes);
    addWidget(cmdorg_);
    addSeparator();
    addWidget(new QLabel(QStringLiteral(" Расчетная дата: "), this));
    txtdate_ = new TypedDateBox(this);
    txtdate_->setObjectName(QStringLiteral("txtdate"));
    txtdate_->setMaximumWidth(100);
    txtdate_->setToolTip(QStringLiteral("Расчетная дата: день.месяц.год; Esc - вернуть"));
    // A typed date becomes the working date on Enter or on leaving the box; one that is
    // refused keeps the focus until it is put right or Esc brings the working date back.
    txtdate_->commitOnReturn = true;
    txtdate_->escapeReverts = true;
    txtdate_->onCommit = [this](const QString& typed) {
        if (!bar_.enterDate(typed)) {
            // A date that was read but not applied (another year declined, a year before the
            // program's first) gives way to the working date, which stayed; a text that is no
            // date stays to be mended.
            if (readWholeDate(typed).kind == TypedDate::Kind::Date) {
                txtdate_->setDate(bar_.date());
            }
            return false;
        }
        sync();
        return true;
    };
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

void HeadBarWidget::syncOrganisations() {
    QSignalBlocker quiet(cboorg_);
    cboorg_->clear();
    for (const auto& o : bar_.organisations()) {
        cboorg_->addItem(o.organ, o.c_tab);
    }
    cboorg_->setCurrentIndex(cboorg_->findData(bar_.current()));
}

void HeadBarWidget::sync() {
    syncOrganisations();
    txtdate_->setDate(bar_.date());
    for (QAction* a : consolidation_->actions()) {
        a->setChecked(a->data().toInt() == bar_.consolidation());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cboorg_, cmdorg_, txtdate_, cmddate_}) {
        w->setEnabled(bar_.enabled());
    }
}

}  // namespace vorn::shell
