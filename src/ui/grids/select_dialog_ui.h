#pragma once

// What the selection dialogs share on screen: the list lstSelectAny (single choice, its
// values with one leading blank), the buttons cmdOk "Выбрать" and cmdCancel "Отменить";
// a double click and Ctrl+W choose like cmdOk, Esc cancels. The windows are modal, of fixed
// size and without a close box.

#include <QDialog>

#include <vector>

class QAbstractItemModel;
class QHBoxLayout;
class QPushButton;
class QTreeView;

namespace vorn::grids {

class SelectDialogBase : public QDialog {
    Q_OBJECT
public:
    QTreeView* lstSelectAny;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    explicit SelectDialogBase(const char* name, QWidget* parent = nullptr);

    // The list over the rows; a width of 0 hides its column.
    void showRows(QAbstractItemModel* rows, const std::vector<int>& widths);
    // Stands on a row (0 first) and gives the list the focus; -1 stands on none.
    void standOn(int row);
    int currentRow() const;
    QHBoxLayout* buttons() const { return buttons_; }

    // The choice of the current row (cmdOk, a double click, Ctrl+W): true closes the dialog
    // as accepted.
    virtual bool choose() = 0;
    // The list got the focus or the user moved in it.
    virtual void rowChanged(int row) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseNow();
    QHBoxLayout* buttons_;
};

}  // namespace vorn::grids
