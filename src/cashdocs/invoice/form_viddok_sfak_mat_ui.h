#pragma once

// The window of the line editor form_viddok_sfak_mat: code, name, unit, quantity, rate (or
// article), price and sum, and ОК. Leaving a number box runs the form's computation.

#include "cashdocs/invoice/form_viddok_sfak_mat.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace vorn::controls {
class base_sum;
class base_text;
}  // namespace vorn::controls

namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::cashdocs {

class SfakMatDialog : public QDialog {
    Q_OBJECT
public:
    SfakMatDialog(form_viddok_sfak_mat& form, shell::Session& session, QWidget* parent = nullptr);

    void showValues();
    void takeValues();
    void ok();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A number box left with a number it takes: the form computes.
    void numberLeft(controls::base_sum* box);

    form_viddok_sfak_mat& form_;
    controls::base_text* txtKod_;
    controls::base_text* txtIm_;
    controls::base_text* txtEdizm_;
    controls::base_sum* txtKolm_;
    controls::base_sum* txtNal_;
    controls::base_sum* txtCena_;
    controls::base_sum* txtSumm_;
    QLabel* lblNal_;
    QPushButton* cmdGo_;
};

// The directory edit form of the goods and services, for the record reference windows.
void registerRecordEditForms(grids::RecordEditForms& forms, shell::Session& session,
                             QWidget& parent);

}  // namespace vorn::cashdocs
