#pragma once

// The filter and period controls that forms place in their headers: the budget kinds
// (cls_vidb), the additional analytics 1 (cls_koran) and the material groups (cls_groupmat),
// a storage place with its responsible person (cls_xrmol), the amount unit (cls_rub), a month
// (cls_onmonth) and a period (cls_daterange). What they hold is in filter_controls.h; the
// widgets lay out their members under the names the hosts address.

#include "ui/controls/base_combo_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/filter_controls.h"
#include "ui/controls/marking_dialogs.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

namespace vorn::controls {

// What the controls are given: the database, the public variables, the parameters and, for
// the set filters, the marking dialogs (none: their buttons do nothing).
struct FilterContext {
    db::Database& db;
    shell::PublicVars& vars;
    shell::ParameterReader& parameters;
    MarkingDialogs* marking = nullptr;
};

class cls_vidb : public QWidget {
    Q_OBJECT
public:
    cls_vidb(FilterContext& context, QWidget* parent = nullptr);

    QLabel* lblCaption;
    QComboBox* cboVidb;
    QLabel* lblVidbSign;
    QLabel* lblVidbIm;
    QToolButton* cmdVidb;
    QLineEdit* txtVidb;
    QFrame* Shape1;

    QString getvidbstring(bool captions = false) const { return filter_.getvidbstring(captions); }
    QStringList getvidbcodes() const { return filter_.getvidbcodes(); }
    BookCondition condition(const QString& column) const { return filter_.condition(column); }
    void set_vidb(const QString& code);
    QString get_kod() const { return filter_.get_kod(); }
    QString get_value() const { return filter_.get_value(); }
    void set_textview(const QString& code);
    void set_textbox_value(const QString& value);
    bool fl_textbox() const { return filter_.fl_textbox; }
    VidbFilter& filter() { return filter_; }

    // The hosts' addition to the list's InteractiveChange, after the class's own.
    std::function<void()> interactiveChange;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed();
    void select();

    FilterContext& context_;
    VidbFilter filter_;
    FocusColours colours_;
};

// cls_koran and cls_groupmat: one class over its table.
class cls_markedset : public QWidget {
    Q_OBJECT
public:
    cls_markedset(FilterContext& context, const QString& table, const QString& caption,
                  QWidget* parent = nullptr);

    QLabel* lblCaption;
    QComboBox* cboSel;
    QLabel* lblIm;
    QToolButton* cmdSel;

    QStringList codes() const { return filter_.codes(); }
    QString liststring() const { return filter_.liststring(); }
    BookCondition condition(const QString& column) const { return filter_.condition(column); }
    void set(const QString& code);
    MarkedSetFilter& filter() { return filter_; }

    std::function<void()> interactiveChange;

private:
    void changed();

    FilterContext& context_;
    MarkedSetFilter filter_;
};

// The additional analytics 1: getkoranstring and set_koran.
class cls_koran : public cls_markedset {
    Q_OBJECT
public:
    cls_koran(FilterContext& context, QWidget* parent = nullptr);
    QString getkoranstring() const { return liststring(); }
    void set_koran(const QString& code) { set(code); }
};

// The material groups: getgroupmatstring and set_groupmat.
class cls_groupmat : public cls_markedset {
    Q_OBJECT
public:
    cls_groupmat(FilterContext& context, QWidget* parent = nullptr);
    QString getgroupmatstring() const { return liststring(); }
    void set_groupmat(const QString& code) { set(code); }
};

class cls_xrmol : public QWidget {
    Q_OBJECT
public:
    cls_xrmol(FilterContext& context, QWidget* parent = nullptr);

    QComboBox* cboXr;
    QComboBox* cboMol;
    QLabel* lblXr;
    QLabel* lblMol;

    // The trimmed first column of the chosen place and person ("*": all).
    QString place() const;
    QString person() const;
    QString personName() const;
    // The places of the organisation at work again, all of them chosen, when that is another
    // organisation than the one the lists were read for; true then.
    bool followOrganisation();

private:
    void fillPlaces();
    void placeChanged();

    FilterContext& context_;
    int readFor_ = 0;
    std::vector<FilterRow> places_;
    std::vector<FilterRow> persons_;
};

// The amount unit of printed plans: the public m_rub.
class cls_rub : public QWidget {
    Q_OBJECT
public:
    cls_rub(FilterContext& context, QWidget* parent = nullptr);
    QLabel* lblCaption;
    QComboBox* cboRub;
};

// A month, read as cboMonth's row number 1 to 12.
class cls_onmonth : public QWidget {
    Q_OBJECT
public:
    cls_onmonth(const shell::cls_Date& date, QWidget* parent = nullptr);
    QComboBox* cboMonth;
    int month() const { return cboMonth->currentIndex() + 1; }
};

// A period: the first and the last day of the working date's month to start with.
class cls_daterange : public QWidget {
    Q_OBJECT
public:
    cls_daterange(FilterContext& context, const shell::cls_Date& date, ui::Ui& ui,
                  CalendarOpener calendar, QWidget* parent = nullptr);
    cls_date* txtDateBegin;
    cls_date* txtDateEnd;
    // The captions before the boxes, which a host may set.
    QLabel* lbl1;
    QLabel* lbl2;

    QDate get_date1() const { return txtDateBegin->get_value(); }
    QDate get_date2() const { return txtDateEnd->get_value(); }
    // A date goes into its box; anything else leaves the box as it is and gives false.
    bool set_date1(const QVariant& value);
    bool set_date2(const QVariant& value);
};

}  // namespace vorn::controls
