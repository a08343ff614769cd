#pragma once

// The register hub on screen: panel 1 above panel 2 with a splitter between them held within
// 30 % and 70 % of the height, each panel with its label or chooser, its grid and its four
// buttons, and the picker's "Выбрать" and "Закрыть" below. Every action goes to the plain
// half (form_rod_plata_slovar.h).

#include "parentalfees/hub/form_rod_plata_slovar.h"

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableView;

namespace vorn::parentalfees {

class SlovarDialog : public QDialog {
    Q_OBJECT
public:
    // `mainWindow` is the size of the program's main window, from which the window takes its
    // place at its start.
    SlovarDialog(form_rod_plata_slovar& form, const QSize& mainWindow, QWidget* parent = nullptr);

    struct PanelWidgets {
        QWidget* frame = nullptr;
        QLabel* m_Label = nullptr;
        QComboBox* m_ComboTable = nullptr;
        QTableView* m_Grild = nullptr;
        QPushButton* buttons[form_rod_plata_slovar::ButtonCount] = {};
        QLabel* findLabel = nullptr;
        QLineEdit* m_Find = nullptr;
    };
    const PanelWidgets& panelWidgets(form_rod_plata_slovar::Panel p) const { return panels_[p]; }
    QPushButton* m_Ok = nullptr;
    QPushButton* m_Exit = nullptr;
    QSplitter* m_Spliter1 = nullptr;

    form_rod_plata_slovar& form() { return form_; }
    // Shows again what the plain half holds.
    void sync();
    // The pop-up of a context menu at a point of the screen: the bar chosen, or none. The
    // menu's own exec while none is given; window tests choose through it.
    std::function<QAction*(QMenu& menu, const QPoint& global)> popup;
    // The right button released over a panel's grid at a point of its viewport.
    void popMenu(form_rod_plata_slovar::Panel p, const QPoint& at);

protected:
    void showEvent(QShowEvent* event) override;
    // Typing into panel 1's grid feeds the search; the space marks rows in register 8.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanel(form_rod_plata_slovar::Panel p);
    void closeIfAsked();

    form_rod_plata_slovar& form_;
    PanelWidgets panels_[2];
    bool syncing_ = false;
};

}  // namespace vorn::parentalfees
