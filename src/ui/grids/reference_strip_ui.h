#pragma once

// What the two reference windows (form_spr_grid and form_spr_grid_any) build alike: the tool
// buttons and toggles of the strip above the grid, the four toggles' sync with the form and
// their clicks, the menu entries both hand to the form, and the grid's mouse (a double click
// chooses, a right click opens the menu).

#include "ui/grids/grid_menus.h"

#include <QSignalBlocker>
#include <QToolButton>

#include <functional>

class QAbstractItemView;
class QEvent;
class QObject;
class QPushButton;
class QWidget;

namespace vorn::grids {

// A flat tool button of the strip, 26 by 26, that takes no focus.
QToolButton* stripTool(QWidget* parent, const char* name, const char* picture, const QString& tip);
// A toggle of the strip: a raised tool button that stays down; with `text`, the text alone.
QToolButton* stripToggle(QWidget* parent, const char* name, const char* picture,
                         const QString& text);

// The window's "  ОК " and "Отмена" below the grid, neither a default button; the cancel
// button takes no focus.
void makeChoiceButtons(QWidget* parent, QPushButton*& ok, QPushButton*& cancel);

// The grid's mouse on its viewport: a left double click on a row, off the mark column, makes
// it current and runs `choose`; a right click on one makes it current and opens the host's
// menu `menu`. True when the event is taken (every right button release is).
bool stripGridMouse(QAbstractItemView& grid, QObject* watched, QEvent* event, GridMenuHost& host,
                    QWidget* window, const QString& menu, const std::function<void()>& choose);

// The shared menu's entries that both windows hand to their form alike: delete, mark, find
// and the filter on the active column. False for any other call.
template <class Form, class Column>
bool runStripCall(Form& form, const QString& call, Column activeColumn) {
    if (call == calls::cmdDelete) {
        form.cmdDelete();
    } else if (call == calls::cmdMark) {
        form.cmdMark();
    } else if (call == calls::cmdFind) {
        form.cmdFind(activeColumn);
    } else if (call == calls::optFiltr) {
        form.optFiltrClick(true, activeColumn);
    } else {
        return false;
    }
    return true;
}

// The four toggles of the strip, as the form has them; their signals held meanwhile.
template <class Form>
void syncStripToggles(const Form& form, QToolButton* optFiltr, QToolButton* optItog,
                      QToolButton* optRet_urn, QToolButton* optView) {
    const QSignalBlocker a(optFiltr), b(optItog), c(optRet_urn), d(optView);
    optFiltr->setChecked(form.optFiltr());
    optItog->setChecked(form.optItog());
    optRet_urn->setChecked(form.optRet_urn());
    optView->setChecked(form.optView());
}

// The four toggles' clicks go to the form: the filter on the column `activeColumn()` gives,
// then `afterOperation`; the full name lays the window out (`layOut`); the totals and the
// superseded rows then `afterOperation`.
template <class Form, class ActiveColumn, class AfterOperation, class LayOut>
void connectStripToggles(QWidget* window, Form& form, QToolButton* optFiltr, QToolButton* optView,
                         QToolButton* optItog, QToolButton* optRet_urn, ActiveColumn activeColumn,
                         AfterOperation afterOperation, LayOut layOut) {
    QObject::connect(optFiltr, &QToolButton::clicked, window,
                     [&form, activeColumn, afterOperation](bool down) {
                         form.setOptFiltr(down);
                         form.optFiltrClick(false, activeColumn());
                         afterOperation();
                     });
    QObject::connect(optView, &QToolButton::toggled, window, [&form, layOut](bool down) {
        form.setOptView(down);
        layOut();
    });
    QObject::connect(optItog, &QToolButton::clicked, window, [&form, afterOperation](bool down) {
        form.setOptItog(down);
        afterOperation();
    });
    QObject::connect(optRet_urn, &QToolButton::clicked, window, [&form, afterOperation](bool down) {
        form.setOptRet_urn(down);
        afterOperation();
    });
}

}  // namespace vorn::grids
