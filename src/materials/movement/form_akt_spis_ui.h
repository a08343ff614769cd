#pragma once

// The window of form_akt_spis: by account or by document, the month, the account with its
// budget kinds, the month's documents, the place and person, the commission, "Вывести" and
// "  Закрыть". It only lays the plain form out.

#include "materials/movement/form_akt_spis.h"
#include "ui/controls/filter_controls_ui.h"

#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorn::materials {

class AktSpisWindow : public QDialog {
    Q_OBJECT
public:
    AktSpisWindow(std::unique_ptr<form_akt_spis> form, shell::Session& session,
                  QWidget* parent = nullptr);

    form_akt_spis& form() { return *form_; }

    QRadioButton* optByAccount;
    QRadioButton* optByDocument;
    QComboBox* cboMonth;
    QComboBox* cboSch;
    controls::cls_vidb* Cls_vidb1;
    QComboBox* cboNumDok;
    QLabel* lblKodVid;
    QLabel* lblKodNaim;
    QComboBox* cboXr;
    QLabel* lblXr;
    QComboBox* cboMol;
    QLabel* lblMol;
    std::array<QLineEdit*, 10> commission;  // the panel's fields in the form's order
    QPushButton* cmdGo;
    QPushButton* Command1;

    // "Вывести": the commission stored, the variant asked for, the variant printed.
    void go();
    // After the toolbar chose another organisation or working date.
    void orgrefresh();

private:
    void showAccounts();
    void showPlaces();
    void showCommission();
    void showDocuments();
    void showPersons();
    void enableKind();
    void takeControls();

    std::unique_ptr<form_akt_spis> form_;
    controls::FilterContext filterContext_;
};

}  // namespace vorn::materials
