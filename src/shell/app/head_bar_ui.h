#pragma once

#include <QToolBar>

class QActionGroup;
class QComboBox;
class QToolButton;

namespace vorn::shell {

class head_bar;
class TypedDateBox;

// The toolbar of head_bar: the organisation chooser cboorg with cmdorg, whose menu chooses
// the consolidation mode, and the working-date box txtdate, typed over its digits, with
// cmddate, the working-date dialog.
class HeadBarWidget : public QToolBar {
    Q_OBJECT
public:
    HeadBarWidget(head_bar& bar, QWidget* parent = nullptr);
    // Shows the bar's state again (after a load, a date or a lock).
    void sync();

private:
    // The organisation box alone.
    void syncOrganisations();

    head_bar& bar_;
    QComboBox* cboorg_;
    QToolButton* cmdorg_;
    QActionGroup* consolidation_;
    TypedDateBox* txtdate_;
    QToolButton* cmddate_;
};

}  // namespace vorn::shell
