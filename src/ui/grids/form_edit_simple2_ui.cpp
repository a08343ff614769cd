/*
 * Puts a fixed-size modal dialog over a form_edit_simple2 that the caller owns. The constructor
 * copies the form's starting values into the widgets, and the OK button hands the typed texts to
 * the form's cmdOk, whose outcome either closes the window or moves the focus. The answer travels
 * through the form's m_return_value, which run reads once the dialog has ended, so the form has to
 * outlive the dialog.
 */
#include "ui/grids/form_edit_simple2_ui.h"

#include "ui/controls/base_text_ui.h"
#include "ui/controls/placement_ui.h"
#include "ui/grids/dialog_place_ui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vorn::grids {

EditSimple2Dialog::EditSimple2Dialog(form_edit_simple2& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      form_(form) {
    setObjectName(QStringLiteral("form_edit_simple2"));
    setModal(true);
    setWindowTitle(form_edit_simple2::kCaption);
    auto* grid = new QGridLayout(this);
    lblKod = new QLabel(form_.kodLabel(), this);
    txtKod = new QLineEdit(form_.txtKod, this);
    txtKod->setObjectName(QStringLiteral("txtKod"));
    txtIm = new QLineEdit(form_.txtIm, this);
    txtIm->setObjectName(QStringLiteral("txtIm"));
    txtIm->setMinimumWidth(360);
    // The boxes take what the columns store, and a paste that does not fit is refused whole.
    if (form_.isEnumerate()) {
        controls::fitToColumn(*txtKod, form_edit_simple2::kEnumerate, u"kod");
        controls::fitToColumn(*txtIm, form_edit_simple2::kEnumerate, u"im");
    } else if (form_.isFuelNorm()) {
        // Here only the name takes its limit from the column; a table that is neither of the two
        // kinds gets only the paste rule below.
        controls::fitToColumn(*txtIm, form_edit_simple2::kFuelNorms, u"im");
    }
    controls::refuseLongPastes(*txtKod);
    controls::refuseLongPastes(*txtIm);
    grid->addWidget(lblKod, 0, 0);
    grid->addWidget(txtKod, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Наименование:"), this), 1, 0);
    grid->addWidget(txtIm, 1, 1);
    chkFlag = new QCheckBox(QStringLiteral("параметр по-умолчанию"), this);
    chkFlag->setObjectName(QStringLiteral("chkFlag"));
    chkFlag->setChecked(form_.chkFlag);
    // The box is built for the other tables too, but hidden and kept out of the grid. The OK
    // handler tests showsDefault first and so passes false for them, whatever the box holds.
    chkFlag->setVisible(form_.showsDefault());
    if (form_.showsDefault()) {
        grid->addWidget(chkFlag, 2, 1);  // one row taller for enumerations
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOk = new QPushButton(QStringLiteral("  ОК"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // Push buttons in a QDialog are auto-default, so Enter in a text box would press one of them;
    // both have this turned off.
    cmdOk->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral(" Отмена"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // A refusal leaves the dialog open with the typed texts untouched, so the user can correct the
    // field that gets the focus.
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        const auto outcome = form_.cmdOk(txtKod->text(), txtIm->text(),
                                         form_.showsDefault() && chkFlag->isChecked());
        if (outcome.saved) {
            accept();
        } else {
            (outcome.focus == form_edit_simple2::Field::Kod ? txtKod : txtIm)->setFocus();
        }
    });
    connect(cmdClose, &QPushButton::clicked, this, &EditSimple2Dialog::reject);
    txtKod->setFocus();
    // Comes after the last widget is laid out, because the size hint counts only what the layout
    // already holds.
    setFixedSize(sizeHint());
}

// QDialog sends Esc and the close box through this virtual method, so the form's value is set to
// false on those ways out as well. accept() does not pass here, which keeps the value that cmdOk
// left.
void EditSimple2Dialog::reject() {
    form_.cmdClose();
    QDialog::reject();
}

void EditSimple2Dialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QRect area = controls::mainArea(this);
    // The form computes the point from sizes alone, relative to the main window's area; onScreen
    // turns it into the position that move needs.
    if (const auto at = form_.place(frameGeometry().size(), area.size())) {
        move(controls::onScreen(*at, this));
    } else {
        placeInMainWindow(this, std::nullopt, std::nullopt);
    }
}

XValue EditSimple2Dialog::run(form_edit_simple2& form, QWidget* parent) {
    EditSimple2Dialog dialog(form, parent);
    dialog.exec();
    return form.m_return_value;
}

}  // namespace vorn::grids
