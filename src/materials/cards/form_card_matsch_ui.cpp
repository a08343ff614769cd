#include "materials/cards/form_card_matsch_ui.h"

#include "shell/app/forms.h"
#include "shell/services/session.h"
#include "ui/controls/cls_text_koran_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/cls_txt_spr_sprmat_ui.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/controls/window_keys_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::materials {

CardMatSchWindow::CardMatSchWindow(shell::Session& session, controls::MarkingDialogs* marking,
                                   QWidget* parent)
    : QWidget(parent),
      session_(session),
      form_(session),
      lookup_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, marking} {
    setObjectName(QStringLiteral("form_card_matsch"));
    setWindowTitle(QString::fromUtf8(form_card_matsch::kCaption));
    records_ = std::make_unique<grids::RecordLookupWindow>(session, this);

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    lblHeading = new QLabel(QString::fromUtf8(form_card_matsch::kHeading), this);
    QFont heading = lblHeading->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 4);
    lblHeading->setFont(heading);
    top->addWidget(lblHeading);
    top->addStretch();
    cboVarView = new QComboBox(this);
    cboVarView->setObjectName(QStringLiteral("cboVarView"));
    cboVarView->addItems(form_card_matsch::variantList());
    cboVarView->setCurrentIndex(form_.storedVariant() - 1);
    top->addWidget(cboVarView);
    outer->addLayout(top);

    auto* boxes = new QGridLayout;
    Cls_text_sch1 = new controls::cls_text_sch(context_, false, this);
    Cls_text_sch1->Cls_text1->Label1->setText(QStringLiteral("Счет:"));
    Cls_text_sch1->Cls_text1->save_caption = QString::fromUtf8(form_card_matsch::kAccountCaption);
    Cls_text_sch1->Cls_text1->save_where.append(form_card_matsch::accountCondition());
    boxes->addWidget(Cls_text_sch1, 0, 0);
    Cls_txt_spr_sprmat1 = new controls::cls_txt_spr_sprmat(
        session.database(), session.pub, session.oadm, session.oorg, *records_, this);
    Cls_txt_spr_sprmat1->setMinimumSize(Cls_txt_spr_sprmat1->size());
    boxes->addWidget(Cls_txt_spr_sprmat1, 1, 0);
    Cls_text_xr1 = new controls::cls_text_xr(context_, this);
    Cls_text_xr1->Cls_text1->Label1->setText(QStringLiteral("Склад:"));
    Cls_text_mol1 = new controls::cls_text_mol(context_, this);
    Cls_text_mol1->Cls_text1->Label1->setText(QStringLiteral("М О Л:"));
    // A new place clears the person and hands the place on; the person only with a place.
    controls::pairPlaceAndPerson(*Cls_text_xr1, *Cls_text_mol1);
    Cls_text_xr1->setMinimumWidth(420);
    Cls_text_mol1->setMinimumWidth(420);
    boxes->addWidget(Cls_text_xr1, 2, 0);
    boxes->addWidget(Cls_text_mol1, 3, 0);
    Cls_text_koran1 = new controls::cls_text_koran(context_, marking, this);
    Cls_text_koran1->fill_data(4, true);
    // Out of the tab order; the mouse still reaches it.
    for (QWidget* w : Cls_text_koran1->findChildren<QWidget*>()) {
        if (w->focusPolicy() & Qt::TabFocus) {
            w->setFocusPolicy(Qt::ClickFocus);
        }
    }
    boxes->addWidget(Cls_text_koran1, 4, 0);
    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    Cls_vidb1->setMinimumSize(Cls_vidb1->size());
    boxes->addWidget(Cls_vidb1, 5, 0);
    const controls::CalendarOpener noCalendar;
    Cls_daterange1 =
        new controls::cls_daterange(filterContext_, session.odate, session.ui(), noCalendar, this);
    Cls_daterange1->lbl1->setText(QStringLiteral("за период с:"));
    Cls_daterange1->lbl2->setText(QStringLiteral("по:"));
    Cls_daterange1->setMinimumSize(Cls_daterange1->size());
    boxes->addWidget(Cls_daterange1, 6, 0);
    outer->addLayout(boxes);

    auto* bar = new QHBoxLayout;
    cmdGo = new QPushButton(QStringLiteral("  Вывести"), this);
    cmdGo->setObjectName(QStringLiteral("cmdGo"));
    cmdExit = new QPushButton(QStringLiteral("  Закрыть"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    bar->addStretch();
    bar->addWidget(cmdGo);
    bar->addWidget(cmdExit);
    outer->addLayout(bar);

    connect(cboVarView, &QComboBox::currentIndexChanged, this,
            [this](int index) { form_.setVariant(index + 1); });
    connect(Cls_text_sch1->Cls_text1->Base_text1, &QLineEdit::textChanged, this,
            [this] { narrowItems(); });
    connect(cmdGo, &QPushButton::clicked, this, [this] { go(); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    narrowItems();
    controls::takeProgramKeys(*this);
    adjustSize();
    setFixedSize(sizeHint().expandedTo(QSize(560, 0)));
    Cls_text_sch1->Cls_text1->Base_text1->setFocus();
}

CardMatSchWindow::~CardMatSchWindow() {
    if (!closed_) {
        form_.close();
    }
}

void CardMatSchWindow::narrowItems() {
    Cls_txt_spr_sprmat1->Cls_txt_spr1->save_where =
        form_.itemPickerCondition(Cls_text_sch1->get_value());
}

CardRequest CardMatSchWindow::request() {
    CardRequest r;
    r.variant = cboVarView->currentIndex() + 1;
    r.from = Cls_daterange1->get_date1();
    r.to = Cls_daterange1->get_date2();
    r.vidbCode = Cls_vidb1->get_kod();
    r.vidbs = Cls_vidb1->getvidbcodes();
    r.vidbMark = Cls_vidb1->get_value().trimmed();
    r.vidbSign = Cls_vidb1->lblVidbSign->text().trimmed();
    r.vidbName = Cls_vidb1->lblVidbIm->text().trimmed();
    switch (Cls_text_koran1->currentRow()) {
        case 0:
            r.group = CardFilter::Group::All;
            break;
        case 1:
            r.group = CardFilter::Group::Selected;
            break;
        case 2:
            r.group = CardFilter::Group::Excluded;
            break;
        default:
            r.group = CardFilter::Group::One;
            r.groupCode = Cls_text_koran1->get_value().trimmed();
            if (r.groupCode.isEmpty()) {
                r.group = CardFilter::Group::All;
            }
            break;
    }
    const QString sch = Cls_text_sch1->get_value();
    r.sch = sch.trimmed().isEmpty() ? QString() : sch;
    r.kodmat = Cls_txt_spr_sprmat1->get_value().trimmed();
    r.kodxr = Cls_text_xr1->get_kod();
    r.kodmol = Cls_text_mol1->isEnabled() ? Cls_text_mol1->get_kod() : QString();
    r.placeName = r.kodxr.isEmpty() ? QString() : Cls_text_xr1->get_im();
    r.personName = r.kodmol.isEmpty() ? QString() : Cls_text_mol1->get_im();
    return r;
}

form_card_matsch::Result CardMatSchWindow::go() {
    const auto result = form_.cmdGo(request());
    if (result == form_card_matsch::Result::NoAccount) {
        Cls_text_sch1->Cls_text1->Base_text1->setFocus(Qt::OtherFocusReason);
    }
    return result;
}

void CardMatSchWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CardMatSchWindow::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        form_.close();
    }
    QWidget::closeEvent(event);
}

void registerCardForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                       controls::MarkingDialogs* marking) {
    forms.add(QStringLiteral("form_card_matsch"), [&session, &parent,
                                                   marking](const QVariantList&) {
        if (auto* open = parent.findChild<CardMatSchWindow*>(QStringLiteral("form_card_matsch"))) {
            open->raise();
            open->activateWindow();
            return;
        }
        auto* window = new CardMatSchWindow(session, marking, &parent);
        window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
}

}  // namespace vorn::materials
