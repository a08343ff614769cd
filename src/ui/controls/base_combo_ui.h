#pragma once

// base_combo: the drop-down list of the program's forms (the user can only choose), twenty
// rows shown when open, with the focus colours, the focus value and the F1 lookup request of
// base_text.

#include "shell/services/parameter_stores.h"
#include "ui/controls/control_look.h"

#include <QComboBox>

namespace vorn::controls {

class base_combo : public QComboBox {
    Q_OBJECT
public:
    base_combo(shell::ParameterReader& parameters, QWidget* parent = nullptr);

    virtual bool Valid(bool rightClick);
    virtual void RightClick(int top, int left);

    const FocusColours& colours() const { return colours_; }
    const QString& gotfocus_value() const { return gotfocus_value_; }

signals:
    void lookupRequested(int top, int left);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    FocusColours colours_;
    QString gotfocus_value_;
};

}  // namespace vorn::controls
