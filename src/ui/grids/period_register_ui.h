#pragma once

// A register of records of a period, as the registers of receipts and waybills show theirs:
// the period's two dates, the grid of the records dated within it, and the commands
// "Добавить", "Изменить" (also a double click), "Удалить" (after the question), "Печать" and
// "Закрыть". After a delete the record next to the deleted one is current. The window only shows
// and asks; what the records are, how they are edited, deleted and printed is its host's.

#include "ui/controls/cls_date_ui.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QPushButton;
class QToolButton;
class QTableWidget;

namespace vorn::ui {
class Ui;
}

namespace vorn::shell {
class TypedDateBox;
}

namespace vorn::grids {

struct RegisterRow {
    std::int64_t key = 0;
    QStringList cells;  // in the order of the headings
};

struct RegisterColumns {
    QStringList headings;
    std::vector<int> right;    // the columns of numbers, aligned right
    std::vector<int> stretch;  // the columns that take the width left
};

struct RegisterActions {
    std::function<std::vector<RegisterRow>(const QDate& from, const QDate& to)> rows;
    // The key of the record saved, 0 when none was.
    std::function<std::int64_t()> add;
    std::function<std::int64_t(std::int64_t key)> edit;
    // The question before a delete ("Удалить квитанцию № 1 ?").
    std::function<QString(const RegisterRow& row)> deleteQuestion;
    std::function<void(std::int64_t key)> remove;
    std::function<void(std::int64_t key)> print;
    // Records that post: "Провести" over the current record posts it, or undoes its posting
    // when it is posted; none without it.
    std::function<bool(std::int64_t key)> posted;
    std::function<void(std::int64_t key)> post;
    // The calendar that the button "..." beside each date of the period opens; no button
    // without it.
    controls::CalendarOpener calendar;
};

class PeriodRegisterWindow : public QDialog {
    Q_OBJECT
public:
    // The period is the year of `year` at first.
    PeriodRegisterWindow(const QString& caption, const RegisterColumns& columns, int year,
                         ui::Ui& ui, RegisterActions actions, QWidget* parent = nullptr);

    // The rows read again, the record of `current` current (the first row without it).
    void refresh(std::int64_t current = 0);
    void add();
    void edit();
    void remove();
    void print();
    // Posts the current record, or undoes its posting.
    void post();
    std::int64_t currentKey() const;

    // The period's dates, typed whole: a date that does not exist is refused with a message
    // when its box is left (or Enter is pressed), and the period stays as it was.
    shell::TypedDateBox* txtFrom = nullptr;
    shell::TypedDateBox* txtTo = nullptr;
    QToolButton* cmdFromCalendar = nullptr;  // with a calendar only
    QToolButton* cmdToCalendar = nullptr;
    QTableWidget* grid = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdPost = nullptr;  // only for records that post
    QPushButton* cmdClose = nullptr;

private:
    shell::TypedDateBox* dateBox(const QDate& date);
    QToolButton* calendarButton(shell::TypedDateBox* box);
    void showPostCaption();
    ui::Ui& ui_;
    RegisterActions actions_;
    std::vector<int> right_;
    std::vector<RegisterRow> rows_;
};

}  // namespace vorn::grids
