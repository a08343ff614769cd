/*
 * Shows the values of form_viddok_sfak_mat in boxes and carries what is typed back to it. A number
 * box that loses the focus goes through eventFilter to numberLeft, which copies all boxes into the
 * form, lets it compute, and shows the result. ok() takes the numbers, copies the boxes once more
 * and closes the window when the form's cmdGo succeeds. The dialog keeps a reference to the form,
 * so the form must outlive it; the caller reads the outcome from the form and not from the
 * dialog's result code.
 */
#include "cashdocs/invoice/form_viddok_sfak_mat_ui.h"

#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/number_mask.h"
#include "ui/grids/record_edit_forms.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>

namespace vorn::cashdocs {

SfakMatDialog::SfakMatDialog(form_viddok_sfak_mat& form, shell::Session& session, QWidget* parent)
    : QDialog(parent, shell::kNoWindowButtons), form_(form) {
    setObjectName(QStringLiteral("form_viddok_sfak_mat"));
    setWindowTitle(form_viddok_sfak_mat::kCaption);
    auto text = [&](const char* name, int most) {
        auto* t = new controls::base_text(session.oadm, this);
        t->setObjectName(QString::fromLatin1(name));
        t->setMaxLength(most);
        return t;
    };
    // The event filter is what ties a number box to the computation: without it, leaving the box
    // would not reach numberLeft. The null value is given as units and decimal places, so {0, 3}
    // is a zero with three places.
    auto number = [&](const char* name, controls::ScaledNumber null, const QString& mask) {
        auto* n = new controls::base_sum(session.oadm, session.ui(), this);
        n->setObjectName(QString::fromLatin1(name));
        n->set_null_value(null);
        n->set_inputmask(mask);
        n->installEventFilter(this);
        return n;
    };
    txtKod_ = text("txtKod", form_viddok_sfak_mat::kCodeWidth);
    // A code is digits; a letter or a seventh digit is refused as it is typed, so that the
    // six characters the directory keeps are the ones the user sees.
    txtKod_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(form_viddok_sfak_mat::kCodeWidth)),
        txtKod_));
    controls::refuseNonDigitPastes(*txtKod_);
    txtIm_ = text("txtIm", 254);
    txtEdizm_ = text("txtEdizm", 10);
    txtKolm_ = number("txtKolm", {0, 3}, controls::kQuantityMask);
    txtNal_ = number("txtNal", {0, 0}, QStringLiteral("9999"));
    txtCena_ = number("txtCena", {0, 3}, controls::kQuantityMask);
    txtSumm_ = number("txtSumm", {0, 2}, controls::kAmountMask);
    lblNal_ = new QLabel(form_.rateLabel(), this);
    cmdGo_ = new QPushButton(QStringLiteral("  ОК"), this);
    cmdGo_->setObjectName(QStringLiteral("cmdGo"));
    connect(cmdGo_, &QPushButton::clicked, this, [this] { ok(); });
    connect(txtKod_, &QLineEdit::editingFinished, this, [this] {
        form_.values.kod = txtKod_->text();
        form_.codeLeft();
        txtKod_->setText(form_.values.kod);
    });
    // In line mode code and name are for reading; unit, quantity, rate, price and sum stay open to
    // change.
    if (form_.lineMode()) {
        txtKod_->setReadOnly(true);
        txtIm_->setReadOnly(true);
    }

    auto* grid = new QGridLayout(this);
    // The row without a caption is the rate's: it takes lblNal_, whose text depends on whether the
    // box holds a rate or an article.
    const std::pair<const char*, QWidget*> rows[] = {
        {"Код:", txtKod_},  {"Наим-е:", txtIm_}, {"Ед.изм.:", txtEdizm_}, {"Кол-во:", txtKolm_},
        {nullptr, txtNal_}, {"Цена:", txtCena_}, {"Сумма:", txtSumm_},
    };
    int r = 0;
    for (const auto& [caption, box] : rows) {
        grid->addWidget(caption ? new QLabel(QString::fromUtf8(caption), this) : lblNal_, r, 0);
        grid->addWidget(box, r, 1);
        ++r;
    }
    grid->addWidget(cmdGo_, r, 1, Qt::AlignRight);
    txtIm_->setMinimumWidth(360);
    showValues();
    adjustSize();
}

// The window is placed when it is shown, after the constructor has settled its size, which place()
// needs. Without a top coordinate place() gives nothing and the position chosen by Qt stays. The
// limits are the main window's size, or the screen's when there is no parent. The focus then goes
// to the quantity of a line, to the name of a new entry, whose code is normally proposed already,
// or to the code of an existing entry.
void SfakMatDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    const QSize screen =
        main ? main->size()
             : (QApplication::primaryScreen() ? QApplication::primaryScreen()->availableSize()
                                              : QSize(1280, 1024));
    if (const auto at = form_.place(width(), height(), screen.width(), screen.height())) {
        move(at->first, at->second);
    }
    if (form_.lineMode()) {
        txtKolm_->setFocus();
    } else if (form_.newEntry()) {
        txtIm_->setFocus();
    } else {
        txtKod_->setFocus();
    }
}

void SfakMatDialog::showValues() {
    const InvoiceLine& v = form_.values;
    txtKod_->setText(v.kod);
    txtIm_->setText(v.im);
    txtEdizm_->setText(v.edizm);
    txtKolm_->setValue({v.kolm.units(), 3});
    txtNal_->setValue({v.nal, 0});
    txtCena_->setValue({v.cena.units(), 3});
    txtSumm_->setValue({v.summ.units(), 2});
}

// All seven values are replaced together, so a computation sees the current contents of every box
// and not just of the one that was left. The code is copied unpadded; padding is left to the form.
// Scales must match showValues: no places for the rate, three for the price.
void SfakMatDialog::takeValues() {
    InvoiceLine& v = form_.values;
    v.kod = txtKod_->text();
    v.im = txtIm_->text();
    v.edizm = txtEdizm_->text();
    v.kolm = txtKolm_->quantity();
    v.nal = int(txtNal_->value().rescaled(0).units);
    v.cena = Price::fromUnits(txtCena_->value().rescaled(3).units);
    v.summ = txtSumm_->money();
}

void SfakMatDialog::numberLeft(controls::base_sum* box) {
    // Only a number the box will take: a refused one is the box's own to report.
    if (!controls::NumberMask(box->input_mask()).read(box->text()).number || !box->take()) {
        return;
    }
    // This copy serves twice: to see whether the box's figure changed, and to restore the values
    // when the result does not fit.
    const InvoiceLine before = form_.values;
    takeValues();
    // A box left with the figure it had changes nothing: the price is rounded to three places,
    // and the sum made again from it would be another one than the line's.
    const InvoiceLine& now = form_.values;
    // Just the box being left is compared. A sum of 10.00 for a quantity of 3000 gives a price of
    // 0.003; passing through the price box without this test would make the sum 3000 * 0.003 =
    // 9.00.
    const bool same = box == txtKolm_   ? now.kolm == before.kolm
                      : box == txtCena_ ? now.cena == before.cena
                      : box == txtNal_  ? now.nal == before.nal
                                        : now.summ == before.summ;
    if (same) {
        return;
    }
    const bool fits = box == txtKolm_   ? form_.quantityLeft()
                      : box == txtCena_ ? form_.priceLeft()
                      : box == txtNal_  ? form_.rateLeft()
                                        : form_.sumLeft();
    if (!fits) {
        // The number that would not give a line is put back, and the box is to be typed again.
        form_.values = before;
        // The focus is still moving to another widget while this runs, so setting it back waits
        // for the event loop. With `box` as the timer's context, the call is dropped if the box is
        // destroyed first.
        QTimer::singleShot(0, box, [box] {
            box->window()->activateWindow();
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
        });
    }
    showValues();
}

bool SfakMatDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup, such as a context menu, also takes the
        // focus away, but the user has not finished with the box, so nothing is computed then.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (controls::base_sum* box : {txtKolm_, txtNal_, txtCena_, txtSumm_}) {
                if (watched == box) {
                    numberLeft(box);
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SfakMatDialog::ok() {
    // The numbers are taken in turn, and the first refusal keeps the window open with the focus on
    // that box, before anything is copied to the form.
    for (controls::base_sum* box : {txtKolm_, txtNal_, txtCena_, txtSumm_}) {
        if (!box->take()) {
            box->setFocus();
            return;
        }
    }
    takeValues();
    if (form_.cmdGo()) {
        accept();
        return;
    }
    // After a duplicate code the window stays open at the code box; after other failures of cmdGo
    // the focus stays where it was.
    if (form_.focusCode) {
        txtKod_->setFocus();
    }
}

void registerRecordEditForms(grids::RecordEditForms& forms, shell::Session& session,
                             QWidget& parent) {
    // The handler keeps references to the session and the parent, so both must outlive the
    // registration. Form and dialog exist for one call. The result is the entry's key after ОК, or
    // false when the window was closed without it, since m_return_value is then empty.
    forms.add(QStringLiteral("form_viddok_sfak_mat"),
              [&session, &parent](const std::vector<shell::XValue>& args) -> shell::XValue {
                  form_viddok_sfak_mat form(session, args);
                  SfakMatDialog dialog(form, session, &parent);
                  dialog.exec();
                  return form.m_return_value.value_or(shell::XValue(false));
              });
}

}  // namespace vorn::cashdocs
