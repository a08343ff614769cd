/*
 * Builds the window around a form object that keeps the period and describes the list. The
 * constructor copies the form's dates into the date boxes, has the form describe the grid panel,
 * then sets the buttons and starts the panel. Later a date box that loses the focus calls
 * rangeLeft, which passes a changed period on to the form.
 */
#include "treasury/attorney/form_doverennosti_all_ui.h"

#include "shell/services/session.h"
#include "ui/controls/window_keys_ui.h"
#include "ui/panels/m_grid_panel_ui.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace vorn::treasury {

DoverennostiWindow::DoverennostiWindow(shell::Session& session,
                                       form_doverennosti_all::OpenEditor openEditor,
                                       QWidget* parent)
    : QWidget(parent, Qt::Window),
      form_(std::make_unique<form_doverennosti_all>(session, std::move(openEditor))),
      filterContext_{session.database(), session.pub, session.oadm, nullptr} {
    setObjectName(QStringLiteral("form_doverennosti_all"));
    setWindowTitle(form_doverennosti_all::kCaption);
    resize(760, 480);
    auto* layout = new QVBoxLayout(this);
    cls_daterange1 = new controls::cls_daterange(filterContext_, session.odate, session.ui(),
                                                 controls::CalendarOpener(), this);
    cls_daterange1->setMinimumSize(cls_daterange1->size());
    cls_daterange1->set_date1(form_->date1());
    cls_daterange1->set_date2(form_->date2());
    layout->addWidget(cls_daterange1);
    m_grid_panel1 = new panels::m_grid_panel(session, panels::GridPanelState::Flavour::Panel, this);
    m_grid_panel1->m_Label->setText(form_doverennosti_all::kCaption);
    layout->addWidget(m_grid_panel1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    bottom->addWidget(cmdCancel);
    layout->addLayout(bottom);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    // Escape clicks the button instead of closing directly, so both ways out take the same path.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, cmdCancel, &QPushButton::click);
    controls::takeProgramKeys(*this);

    // Leaving either date box takes the period anew.
    auto begin = cls_daterange1->txtDateBegin->onLostFocus;
    // The handler already on the box is copied before it is replaced, and runs after the period
    // has been passed on.
    cls_daterange1->txtDateBegin->onLostFocus = [this, begin] {
        rangeLeft();
        if (begin) {
            begin();
        }
    };
    cls_daterange1->txtDateEnd->onLostFocus = [this] { rangeLeft(); };

    // The description precedes Init, so the panel starts with its query and hooks in place.
    form_->describe(m_grid_panel1->state());
    m_grid_panel1->m_button_visible(
        QStringLiteral("init добавить редактировать копировать отчёт удалить"));
    using B = panels::GridPanelState::Button;
    for (auto [b, caption] : {std::pair{B::Add, " Добавить"}, std::pair{B::Edit, " Редактировать"},
                              std::pair{B::Copy, " Копировать"}, std::pair{B::Report, " Печать"},
                              std::pair{B::Delete, " Удалить"}}) {
        m_grid_panel1->button(b)->setText(QString::fromUtf8(caption));
    }
    m_grid_panel1->Init();
}

// Members are destroyed before QWidget deletes its children, so a panel left to its parent would
// outlive form_. Deleting a child also takes it off the parent's list.
DoverennostiWindow::~DoverennostiWindow() {
    // The panel calls the form's descriptions: it goes before the form does.
    delete m_grid_panel1;
}

// Leaving a box unchanged must not reload the list, hence the comparison before setRange.
void DoverennostiWindow::rangeLeft() {
    const QDate from = cls_daterange1->get_date1();
    const QDate to = cls_daterange1->get_date2();
    if (from != form_->date1() || to != form_->date2()) {
        form_->setRange(from, to);
    }
}

}  // namespace vorn::treasury
