#include "treasury/receipts/form_tickets_ui.h"

#include "platform/ui/ui.h"
#include "reference/counterparty_forms_ui.h"
#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/panel_windows_ui.h"
#include "ui/panels/tmp_date_dialog_ui.h"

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

QTableWidgetItem* cell(const QString& text, bool right = false) {
    auto* item = new QTableWidgetItem(text);
    if (right) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return item;
}

enum LineColumn { Name, Unit, Quantity, Price, Code, Sum };

}  // namespace

ReceiptDialog::ReceiptDialog(form_tickets& form, shell::Session& session, Receipt receipt,
                             PayerChooser choose, QWidget* parent)
    : QDialog(parent),
      form_(form),
      windows_(std::make_unique<panels::QtPanelWindows>(session.ui(), this)),
      adMain_(
          std::make_unique<panels::ad_main_functions>(session.database(), session.pub, *windows_)),
      receipt_(std::move(receipt)),
      choose_(std::move(choose)) {
    setWindowTitle(receipt_.id > 0 ? QStringLiteral("Квитанция № %1").arg(receipt_.number)
                                   : QStringLiteral("Новая квитанция"));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    txtNumber = new QLineEdit(QString::number(receipt_.number), this);
    txtNumber->setValidator(new QIntValidator(1, 999999999, txtNumber));
    txtNumber->setFixedWidth(100);
    head->addRow(QStringLiteral("Номер:"), txtNumber);
    // The form's date box: a date that does not exist is refused with a message, never put
    // right into another day.
    txtDate = new controls::cls_date(session.oadm, session.odate, session.ui(),
                                     panels::tmp_date_dialog::opener(*adMain_, this), this);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    txtDate->set_value(receipt_.date);
    txtDate->setFixedWidth(
        txtDate->BASE_TEXT1->fontMetrics().horizontalAdvance(QStringLiteral(" 00.00.0000 ")) + 40);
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
    // Enter ends the typing of a box: it presses no button (the first opens the payer's list).
    shell::enterPressesNoButton(this);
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

ReceiptDialog::~ReceiptDialog() = default;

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
        const auto q = form_tickets::typedQuantity(
            grid->item(r, Quantity) ? grid->item(r, Quantity)->text() : QString());
        const auto p = form_tickets::typedPrice(grid->item(r, Price) ? grid->item(r, Price)->text()
                                                                     : QString());
        // A product past any amount is shown as nothing, as the save refuses it.
        const bool shown = q && p && ReceiptLine{{}, *q, {}, *p, {}}.sumShown();
        const Money sum = shown ? multiply<2>(*q, *p) : Money();
        if (grid->item(r, Sum)) {
            grid->item(r, Sum)->setText(shown ? sum.toString(QLatin1Char(',')) : QString());
        }
        total += sum;
    }
    lblTotal->setText(QStringLiteral("Итого: %1").arg(total.toString(QLatin1Char(','))));
}

void ReceiptDialog::save() {
    if (!controls::cls_date::takeFocused(*this)) {
        return;
    }
    Receipt r = receipt_;
    r.number = txtNumber->text().toInt();
    r.date = txtDate->get_value();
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

std::unique_ptr<grids::PeriodRegisterWindow> receiptsWindow(
    form_tickets& form, ui::Ui& ui, std::function<std::int64_t(Receipt)> edit, QWidget* parent,
    controls::CalendarOpener calendar) {
    grids::RegisterActions actions;
    actions.calendar = std::move(calendar);
    actions.rows = [&form](const QDate& from, const QDate& to) {
        std::vector<grids::RegisterRow> out;
        for (const ReceiptRow& r : form.list(from, to)) {
            out.push_back({r.id,
                           {QString::number(r.number), r.date.toString(QStringLiteral("dd.MM.yyyy")),
                            r.payer, r.tip, r.summ.toString(QLatin1Char(','))}});
        }
        return out;
    };
    actions.add = [&form, edit] { return edit(form.fresh()); };
    actions.edit = [&form, edit](std::int64_t key) -> std::int64_t {
        const auto r = form.load(key);
        return r ? edit(*r) : 0;
    };
    actions.deleteQuestion = [](const grids::RegisterRow& row) {
        return QStringLiteral("Удалить квитанцию № %1 ?").arg(row.cells.value(0));
    };
    actions.remove = [&form](std::int64_t key) { form.remove(key); };
    actions.print = [&form](std::int64_t key) { form.print(key); };
    return std::make_unique<grids::PeriodRegisterWindow>(
        form_tickets::kCaption,
        grids::RegisterColumns{{QStringLiteral("Номер"), QStringLiteral("Дата"),
                                QStringLiteral("Принято от"), QStringLiteral("За что"),
                                QStringLiteral("Сумма")},
                               {0, 4},
                               {2, 3}},
        form.fresh().date.year(), ui, std::move(actions), parent);
}

void openTickets(shell::Session& session, QWidget* parent,
                 const std::function<int(QDialog&)>& execDialog) {
    form_tickets form(session);
    PayerChooser choose = [&session, execDialog](QWidget* over) {
        // The counterparties' requisites, for a choice.
        return reference::openBankrek(session, {4, -1, -1}, over, execDialog);
    };
    QWidget* shown = nullptr;
    panels::QtPanelWindows windows(session.ui(), parent);
    panels::ad_main_functions adMain(session.database(), session.pub, windows);
    const auto window = receiptsWindow(
        form, session.ui(),
        [&](Receipt r) -> std::int64_t {
            ReceiptDialog dialog(form, session, std::move(r), choose, shown);
            execDialog(dialog);
            return dialog.savedKey();
        },
        parent, panels::tmp_date_dialog::opener(adMain, parent));
    shown = window.get();
    execDialog(*window);
}

}  // namespace vorn::treasury
