#include "ui/grids/period_register_ui.h"

#include "platform/ui/ui.h"
#include "shell/forms/dialog_ui.h"
#include "shell/forms/typed_date_ui.h"
#include "shell/services/date_entry.h"
#include "ui/controls/placement.h"
#include "ui/controls/placement_ui.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace vorn::grids {

PeriodRegisterWindow::PeriodRegisterWindow(const QString& caption, const RegisterColumns& columns,
                                           int year, ui::Ui& ui, RegisterActions actions,
                                           QWidget* parent)
    : QDialog(parent), ui_(ui), actions_(std::move(actions)), right_(columns.right) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* period = new QHBoxLayout;
    txtFrom = dateBox(QDate(year, 1, 1));
    txtFrom->setObjectName(QStringLiteral("txtFrom"));
    txtTo = dateBox(QDate(year, 12, 31));
    txtTo->setObjectName(QStringLiteral("txtTo"));
    period->addWidget(new QLabel(QStringLiteral("Период с"), this));
    cmdFromCalendar = calendarButton(txtFrom);
    cmdToCalendar = calendarButton(txtTo);
    period->addWidget(txtFrom);
    if (cmdFromCalendar) {
        period->addWidget(cmdFromCalendar);
    }
    period->addWidget(new QLabel(QStringLiteral("по"), this));
    period->addWidget(txtTo);
    if (cmdToCalendar) {
        period->addWidget(cmdToCalendar);
    }
    period->addStretch(1);
    layout->addLayout(period);
    grid = new QTableWidget(0, int(columns.headings.size()), this);
    grid->setHorizontalHeaderLabels(columns.headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    for (int c : columns.stretch) {
        grid->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    }
    layout->addWidget(grid, 1);
    auto* buttons = new QHBoxLayout;
    cmdAdd = new QPushButton(QStringLiteral("Добавить"), this);
    cmdEdit = new QPushButton(QStringLiteral("Изменить"), this);
    cmdDelete = new QPushButton(QStringLiteral("Удалить"), this);
    cmdPrint = new QPushButton(QStringLiteral("Печать"), this);
    cmdClose = new QPushButton(QStringLiteral("Закрыть"), this);
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDelete, cmdPrint}) {
        buttons->addWidget(b);
    }
    if (actions_.post) {
        cmdPost = new QPushButton(QStringLiteral("Провести"), this);
        buttons->addWidget(cmdPost);
        connect(cmdPost, &QPushButton::clicked, this, &PeriodRegisterWindow::post);
        connect(grid, &QTableWidget::currentCellChanged, this,
                &PeriodRegisterWindow::showPostCaption);
    }
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    // Enter in the period or the list presses no button: the first of them adds a record.
    shell::enterPressesNoButton(this);
    connect(cmdAdd, &QPushButton::clicked, this, &PeriodRegisterWindow::add);
    connect(cmdEdit, &QPushButton::clicked, this, &PeriodRegisterWindow::edit);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &PeriodRegisterWindow::edit);
    connect(cmdDelete, &QPushButton::clicked, this, &PeriodRegisterWindow::remove);
    connect(cmdPrint, &QPushButton::clicked, this, &PeriodRegisterWindow::print);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(880, 480);
    refresh();
}

shell::TypedDateBox* PeriodRegisterWindow::dateBox(const QDate& date) {
    auto* box = new shell::TypedDateBox(this);
    box->setDate(date);
    box->commitOnReturn = true;
    // The whole date stays in sight.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral(" 00.00.0000 ")) + 12);
    box->onCommit = [this, box](const QString& text) {
        const std::optional<QDate> date = shell::WholeDateEntry(ui_).take(text);
        if (!date) {
            return false;  // the period read last stays, the text as typed
        }
        box->setDate(*date);  // a short year shows completed
        refresh(currentKey());
        return true;
    };
    return box;
}

QToolButton* PeriodRegisterWindow::calendarButton(shell::TypedDateBox* box) {
    if (!actions_.calendar) {
        return nullptr;
    }
    auto* button = new QToolButton(this);
    button->setText(QStringLiteral("..."));
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, box, button] {
        const auto place = [button](QSize size) {
            const QPoint at =
                controls::pullInside(controls::inMainArea(button), size,
                                     controls::mainArea(button).size());
            return controls::onScreen(at + QPoint(1, 0), button);
        };
        if (const auto chosen = actions_.calendar(box->shownDate(), QDate::currentDate(), place)) {
            box->setDate(*chosen);
            refresh(currentKey());
        }
    });
    return button;
}

std::int64_t PeriodRegisterWindow::currentKey() const {
    const int r = grid->currentRow();
    return r >= 0 && r < int(rows_.size()) ? rows_[std::size_t(r)].key : 0;
}

void PeriodRegisterWindow::refresh(std::int64_t current) {
    rows_ = actions_.rows(txtFrom->shownDate(), txtTo->shownDate());
    grid->setRowCount(int(rows_.size()));
    int at = rows_.empty() ? -1 : 0;
    for (int r = 0; r < int(rows_.size()); ++r) {
        const RegisterRow& row = rows_[std::size_t(r)];
        for (int c = 0; c < grid->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(row.cells.value(c));
            if (std::find(right_.begin(), right_.end(), c) != right_.end()) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            grid->setItem(r, c, item);
        }
        if (row.key == current) {
            at = r;
        }
    }
    if (at >= 0) {
        grid->setCurrentCell(at, 0);
    }
    for (QPushButton* b : {cmdEdit, cmdDelete, cmdPrint, cmdPost}) {
        if (b) {
            b->setEnabled(!rows_.empty());
        }
    }
    showPostCaption();
}

void PeriodRegisterWindow::showPostCaption() {
    if (cmdPost) {
        const std::int64_t key = currentKey();
        cmdPost->setText(key > 0 && actions_.posted && actions_.posted(key)
                             ? QStringLiteral("Отменить проведение")
                             : QStringLiteral("Провести"));
    }
}

void PeriodRegisterWindow::add() {
    // An add given up leaves the list on the record it was on.
    const std::int64_t current = currentKey();
    const std::int64_t saved = actions_.add();
    refresh(saved > 0 ? saved : current);
}

void PeriodRegisterWindow::edit() {
    const std::int64_t key = currentKey();
    if (key <= 0) {
        return;
    }
    const std::int64_t saved = actions_.edit(key);
    refresh(saved > 0 ? saved : key);
}

void PeriodRegisterWindow::remove() {
    const int at = grid->currentRow();
    const std::int64_t key = currentKey();
    if (key <= 0 || ui_.messageBox(actions_.deleteQuestion(rows_[std::size_t(at)]),
                                   ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                                   QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return;
    }
    // The record that takes the deleted one's place is current, the one before it for the last.
    const std::size_t next = std::size_t(at) + 1 < rows_.size() ? std::size_t(at) + 1
                             : at > 0                           ? std::size_t(at) - 1
                                                                : std::size_t(at);
    const std::int64_t neighbour = rows_[next].key;
    actions_.remove(key);
    refresh(neighbour);
}

void PeriodRegisterWindow::post() {
    if (const std::int64_t key = currentKey(); key > 0) {
        actions_.post(key);
        refresh(key);
    }
}

void PeriodRegisterWindow::print() {
    if (const std::int64_t key = currentKey(); key > 0) {
        actions_.print(key);
    }
}

}  // namespace vorn::grids
