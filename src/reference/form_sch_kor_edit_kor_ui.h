#pragma once

// The window of form_sch_kor_edit_kor: fixed size, no caption text; the pair, its name,
// section, group and journal, the lists of second entries and of journals with their add and
// remove images, the institution types and kbk_r.

#include "reference/form_sch_kor_edit_kor.h"
#include "ui/controls/picker_books.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vorn::controls {
class cls_text_sch;
}

namespace vorn::reference {

class CorrespondenceDialog : public QDialog {
    Q_OBJECT
public:
    CorrespondenceDialog(form_sch_kor_edit_kor& form, shell::Session& session,
                         controls::CodeLookup& lookup, std::optional<QPoint> at,
                         QWidget* parent = nullptr);
    ~CorrespondenceDialog() override;

    // The second-entry picker: the key chosen among the cursor's pairs, or nothing. The
    // default is a list of the pairs; the record reference window may take its place.
    std::function<std::optional<std::int64_t>(const QString& cursor, QPoint at)> pickSecondEntry;

    controls::cls_text_sch* txtDebit;
    controls::cls_text_sch* txtCredit;
    QLineEdit* txtIm;
    QComboBox* cboRazdel;
    QLabel* lblRazdel;
    QLineEdit* txtGroup;
    QLabel* lblGroup;
    QComboBox* cboZur;
    QLabel* lblZur;
    QTableWidget* lstDop;
    QToolButton* cmdDopAdd;
    QToolButton* cmdDopDel;
    QTableWidget* lstZur;
    QToolButton* cmdZurAdd;
    QToolButton* cmdZurDel;
    QCheckBox* chkK;
    QCheckBox* chkB;
    QCheckBox* chkA;
    QCheckBox* chkKbk;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void take();
    void showLists();
    void showGroup();
    void addSecond();
    void addJournal();
    void save();
    void focusOn(form_sch_kor_edit_kor::Focus focus);

    form_sch_kor_edit_kor& form_;
    shell::Session& session_;
    controls::CodeLookup& lookup_;
    std::optional<QPoint> at_;
    std::unique_ptr<controls::PickerContext> context_;
};

}  // namespace vorn::reference
