#include "treasury/receipts/form_tickets_ui.h"

#include "platform/ui/ui.h"
#include "reference/counterparty_forms_ui.h"
#include "shell/services/session.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vorn::treasury {

namespace {

QDateEdit* dateBox(QWidget* parent, const QDate& date) {
    auto* box = new QDateEdit(date, parent);
    box->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    box->setCalendarPopup(true);
    return box;
}

QTableWidgetItem* cell(const QString& text, bool right = false) {
    auto* item = new QTableWidgetItem(text);
    if (right) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return item;
}

enum LineColumn { Name, Unit, Quantity, Price, Code, Sum };

}  // namespace

ReceiptDialog::ReceiptDialog(form_tickets& form, Receipt receipt, PayerChooser choose,
                             QWidget* parent)
    : QDialog(parent), form_(form), receipt_(std::move(receipt)), choose_(std::move(choose)) {
    setWindowTitle(receipt_.id > 0 ? QStringLiteral("Квитанция № %1").arg(receipt_.number)
                                   : QStringLiteral("Новая квитанция"));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    txtNumber = new QLineEdit(QString::number(receipt_.number), this);
    txtNumber->setValidator(new QIntValidator(1, 999999999, txtNumber));
    txtNumber->setFixedWidth(100);
    head->addRow(QStringLiteral("Номер:"), txtNumber);
    txtDate = dateBox(this, receipt_.date);
    txtDate->setFixedWidth(130);
    head->addRow(QStringLiteral("Дата:"), txtDate);
    auto* payer = new QHBoxLayout;
    lblPayer = new QLabel(form_.payerName(receipt_.komu), this);
    lblPayer->setMinimumWidth(360);
    lblPayer->setFrameShape(QFrame::StyledPanel);
    cmdPayer = new QPushButton(QStringLiteral("..."), this);
    cmdPayer->setFixedWidth(32);
    payer->addWidget(lblPayer, 1);
    payer->addWidget(cmdPayer);
    head->addRow(QStringLiteral("Принято от:"), payer);
    txtTip = new QLineEdit(receipt_.tip, this);
    head->addRow(QStringLiteral("За что:"), txtTip);
    layout->addLayout(head);
    grid = new QTableWidget(0, 6, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Наименование"), QStringLiteral("Ед. изм."),
                                     QStringLiteral("Количество"), QStringLiteral("Цена"),
                                     QStringLiteral("Код"), QStringLiteral("Сумма")});
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    for (const ReceiptLine& l : receipt_.lines) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        grid->setItem(r, Name, cell(l.name));
        grid->setItem(r, Unit, cell(l.edizm));
        grid->setItem(r, Quantity, cell(l.kolm.toString(QLatin1Char(',')), true));
        grid->setItem(r, Price, cell(l.cena.toString(QLatin1Char(',')), true));
        grid->setItem(r, Code, cell(l.kod));
        auto* sum = cell(l.sum().toString(QLatin1Char(',')), true);
        sum->setFlags(sum->flags() & ~Qt::ItemIsEditable);
        grid->setItem(r, Sum, sum);
    }
    layout->addWidget(grid, 1);
    auto* buttons = new QHBoxLayout;
    cmdAddLine = new QPushButton(QStringLiteral("Добавить строку"), this);
    cmdRemoveLine = new QPushButton(QStringLiteral("Удалить строку"), this);
    lblTotal = new QLabel(this);
    cmdSave = new QPushButton(QStringLiteral("Записать"), this);
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    buttons->addWidget(cmdAddLine);
    buttons->addWidget(cmdRemoveLine);
    buttons->addWidget(lblTotal, 1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdPayer, &QPushButton::clicked, this, [this] {
        if (const auto key = choose_(this)) {
            receipt_.komu = *key;
            lblPayer->setText(form_.payerName(*key));
        }
    });
    connect(cmdAddLine, &QPushButton::clicked, this, &ReceiptDialog::addLine);
    connect(cmdRemoveLine, &QPushButton::clicked, this, &ReceiptDialog::removeLine);
    connect(cmdSave, &QPushButton::clicked, this, &ReceiptDialog::save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == Quantity || item->column() == Price) {
            showTotal();
        }
    });
    resize(760, 420);
    showTotal();
}

void ReceiptDialog::addLine() {
    const int r = grid->rowCount();
    grid->insertRow(r);
    for (int c = Name; c <= Code; ++c) {
        grid->setItem(r, c, cell(QString(), c == Quantity || c == Price));
    }
    auto* sum = cell(QString(), true);
    sum->setFlags(sum->flags() & ~Qt::ItemIsEditable);
    grid->setItem(r, Sum, sum);
    grid->setCurrentCell(r, Name);
}

void ReceiptDialog::removeLine() {
    if (grid->currentRow() >= 0) {
        grid->removeRow(grid->currentRow());
        showTotal();
    }
}

// The sums of the lines that read as numbers; the save tells of the others.
void ReceiptDialog::showTotal() {
    Money total;
    const QSignalBlocker block(grid);
    for (int r = 0; r < grid->rowCount(); ++r) {
        const auto q = Quantity::parse(grid->item(r, Quantity) ? grid->item(r, Quantity)->text()
                                                                : QString());
        const auto p = Money::parse(grid->item(r, Price) ? grid->item(r, Price)->text() : QString());
        const Money sum = q && p ? multiply<2>(*q, *p) : Money();
        if (grid->item(r, Sum)) {
            grid->item(r, Sum)->setText(q && p ? sum.toString(QLatin1Char(',')) : QString());
        }
        total += sum;
    }
    lblTotal->setText(QStringLiteral("Итого: %1").arg(total.toString(QLatin1Char(','))));
}

void ReceiptDialog::save() {
    Receipt r = receipt_;
    r.number = txtNumber->text().toInt();
    r.date = txtDate->date();
    r.tip = txtTip->text();
    r.lines.clear();
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int c = Name; c <= Code; ++c) {
            cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
        }
        const auto line = form_.typedLine(row + 1, cells);
        if (!line) {
            grid->setCurrentCell(row, Quantity);
            return;
        }
        r.lines.push_back(*line);
    }
    if (const auto key = form_.save(r)) {
        saved_ = *key;
        accept();
    }
}

ReceiptsWindow::ReceiptsWindow(form_tickets& form, ui::Ui& ui,
                               std::function<std::int64_t(Receipt)> edit, QWidget* parent)
    : QDialog(parent), form_(form), ui_(ui), edit_(std::move(edit)) {
    setWindowTitle(form_tickets::kCaption);
    auto* layout = new QVBoxLayout(this);
    auto* period = new QHBoxLayout;
    const Receipt fresh = form_.fresh();
    txtFrom = dateBox(this, QDate(fresh.date.year(), 1, 1));
    txtTo = dateBox(this, QDate(fresh.date.year(), 12, 31));
    period->addWidget(new QLabel(QStringLiteral("Период с"), this));
    period->addWidget(txtFrom);
    period->addWidget(new QLabel(QStringLiteral("по"), this));
    period->addWidget(txtTo);
    period->addStretch(1);
    layout->addLayout(period);
    grid = new QTableWidget(0, 5, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Номер"), QStringLiteral("Дата"),
                                     QStringLiteral("Принято от"), QStringLiteral("За что"),
                                     QStringLiteral("Сумма")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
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
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    connect(cmdAdd, &QPushButton::clicked, this, &ReceiptsWindow::add);
    connect(cmdEdit, &QPushButton::clicked, this, &ReceiptsWindow::edit);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &ReceiptsWindow::edit);
    connect(cmdDelete, &QPushButton::clicked, this, &ReceiptsWindow::remove);
    connect(cmdPrint, &QPushButton::clicked, this, &ReceiptsWindow::print);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtFrom, &QDateEdit::dateChanged, this, [this] { refresh(currentKey()); });
    connect(txtTo, &QDateEdit::dateChanged, this, [this] { refresh(currentKey()); });
    resize(820, 480);
    refresh();
}

std::int64_t ReceiptsWindow::currentKey() const {
    const int r = grid->currentRow();
    return r >= 0 && r < int(rows_.size()) ? rows_[std::size_t(r)].id : 0;
}

void ReceiptsWindow::refresh(std::int64_t current) {
    rows_ = form_.list(txtFrom->date(), txtTo->date());
    grid->setRowCount(int(rows_.size()));
    int at = rows_.empty() ? -1 : 0;
    for (int r = 0; r < int(rows_.size()); ++r) {
        const ReceiptRow& row = rows_[std::size_t(r)];
        grid->setItem(r, 0, cell(QString::number(row.number), true));
        grid->setItem(r, 1, cell(row.date.toString(QStringLiteral("dd.MM.yyyy"))));
        grid->setItem(r, 2, cell(row.payer));
        grid->setItem(r, 3, cell(row.tip));
        grid->setItem(r, 4, cell(row.summ.toString(QLatin1Char(',')), true));
        if (row.id == current) {
            at = r;
        }
    }
    if (at >= 0) {
        grid->setCurrentCell(at, 0);
    }
    for (QPushButton* b : {cmdEdit, cmdDelete, cmdPrint}) {
        b->setEnabled(!rows_.empty());
    }
}

void ReceiptsWindow::add() {
    const std::int64_t key = edit_(form_.fresh());
    refresh(key);
}

void ReceiptsWindow::edit() {
    const std::int64_t id = currentKey();
    const auto r = id > 0 ? form_.load(id) : std::nullopt;
    if (!r) {
        return;
    }
    const std::int64_t key = edit_(*r);
    refresh(key > 0 ? key : id);
}

void ReceiptsWindow::remove() {
    const int at = grid->currentRow();
    const std::int64_t id = currentKey();
    if (id <= 0 ||
        ui_.messageBox(QStringLiteral("Удалить квитанцию № %1 ?").arg(rows_[std::size_t(at)].number),
                       ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                       QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return;
    }
    form_.remove(id);
    refresh();
}

void ReceiptsWindow::print() {
    if (const std::int64_t id = currentKey(); id > 0) {
        form_.print(id);
    }
}

void openTickets(shell::Session& session, QWidget* parent,
                 const std::function<int(QDialog&)>& execDialog) {
    form_tickets form(session);
    PayerChooser choose = [&session, execDialog](QWidget* over) {
        // The counterparties' requisites, for a choice.
        return reference::openBankrek(session, {4, -1, -1}, over, execDialog);
    };
    ReceiptsWindow* shown = nullptr;
    ReceiptsWindow window(
        form, session.ui(),
        [&](Receipt r) -> std::int64_t {
            ReceiptDialog dialog(form, std::move(r), choose, shown);
            execDialog(dialog);
            return dialog.savedKey();
        },
        parent);
    shown = &window;
    execDialog(window);
}

}  // namespace vorn::treasury
