#pragma once

// The window of the powers of attorney: the period, the grid panel with its buttons and
// "Отмена". It opens beside other windows.

#include "treasury/attorney/form_doverennosti_all.h"
#include "ui/controls/filter_controls_ui.h"

#include <QWidget>

#include <memory>

class QPushButton;

namespace vorn::panels {
class m_grid_panel;
}

namespace vorn::treasury {

class DoverennostiWindow : public QWidget {
    Q_OBJECT
public:
    DoverennostiWindow(shell::Session& session, form_doverennosti_all::OpenEditor openEditor,
                       QWidget* parent = nullptr);
    ~DoverennostiWindow() override;

    form_doverennosti_all& form() { return *form_; }
    controls::cls_daterange* cls_daterange1;
    panels::m_grid_panel* m_grid_panel1;
    QPushButton* cmdCancel;

private:
    void rangeLeft();

    std::unique_ptr<form_doverennosti_all> form_;
    controls::FilterContext filterContext_;
};

}  // namespace vorn::treasury
