#include "materials/waybills/form_roadsheets_ui.h"

#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "ui/controls/number_mask.h"

#include <QComboBox>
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

namespace vorn::materials {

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

template <int Scale>
QString shown(Fixed<Scale> v) {
    return v.toString(QLatin1Char(','));
}

}  // namespace

WaybillDialog::WaybillDialog(form_roadsheets& form, Waybill waybill, QWidget* parent)
    : QDialog(parent), form_(form), waybill_(std::move(waybill)) {
    setWindowTitle(waybill_.id > 0 ? QStringLiteral("Путевой лист № %1").arg(waybill_.numer)
                                   : QStringLiteral("Новый путевой лист"));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    txtNumber = new QLineEdit(QString::number(waybill_.numer), this);
    txtNumber->setValidator(new QIntValidator(1, 999999999, txtNumber));
    txtNumber->setFixedWidth(100);
    head->addRow(QStringLiteral("Номер:"), txtNumber);
    txtDate = dateBox(this, waybill_.data);
    txtDate->setFixedWidth(130);
    head->addRow(QStringLiteral("Дата:"), txtDate);
    auto item = [this, head](const QString& caption, const QString& kod, QLineEdit*& box,
                             QLabel*& name) {
        auto* row = new QHBoxLayout;
        box = new QLineEdit(kod, this);
        box->setMaxLength(12);
        box->setFixedWidth(110);
        name = new QLabel(form_.itemName(kod), this);
        row->addWidget(box);
        row->addWidget(name, 1);
        head->addRow(caption, row);
        connect(box, &QLineEdit::textChanged, this,
                [this, name](const QString& text) { name->setText(form_.itemName(text)); });
    };
    item(QStringLiteral("Автомобиль (код):"), waybill_.kod_auto, txtAuto, lblAuto);
    item(QStringLiteral("Топливо (код):"), waybill_.kod_fuel, txtFuel, lblFuel);
    txtDriver = new QLineEdit(waybill_.driver, this);
    head->addRow(QStringLiteral("Водитель:"), txtDriver);
    cboNorm = new QComboBox(this);
    cboNorm->addItem(QStringLiteral("(без нормы)"), 0);
    for (const FuelNorm& n : form_.norms()) {
        cboNorm->addItem(QStringLiteral("%1, %2 л/100 км").arg(n.im, shown(n.norm)),
                         QVariant::fromValue<qlonglong>(n.id));
        if (n.id == waybill_.id_norm) {
            cboNorm->setCurrentIndex(cboNorm->count() - 1);
        }
    }
    head->addRow(QStringLiteral("Норма расхода:"), cboNorm);
    const QString captions[] = {
        QStringLiteral("Спидометр при выезде, км:"), QStringLiteral("Спидометр при возвращении, км:"),
        QStringLiteral("Топливо при выезде, л:"), QStringLiteral("Выдано топлива, л:"),
        QStringLiteral("Топливо при возвращении, л:")};
    const QString values[] = {shown(waybill_.sp_begin), shown(waybill_.sp_end),
                              shown(waybill_.fuel_begin), shown(waybill_.fuel_in),
                              shown(waybill_.fuel_end)};
    for (int i = 0; i < 5; ++i) {
        txtValues[i] = new QLineEdit(values[i], this);
        txtValues[i]->setFixedWidth(130);
        txtValues[i]->setAlignment(Qt::AlignRight);
        head->addRow(captions[i], txtValues[i]);
        connect(txtValues[i], &QLineEdit::textChanged, this, &WaybillDialog::showUsed);
    }
    connect(cboNorm, &QComboBox::currentIndexChanged, this, &WaybillDialog::showUsed);
    layout->addLayout(head);
    lblUsed = new QLabel(this);
    layout->addWidget(lblUsed);
    auto* buttons = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("Записать"), this);
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, &WaybillDialog::save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 0);
    showUsed();
}

bool WaybillDialog::take(Waybill& w, bool quiet) {
    w.numer = txtNumber->text().toInt();
    w.data = txtDate->date();
    w.kod_auto = txtAuto->text();
    w.kod_fuel = txtFuel->text();
    w.driver = txtDriver->text();
    w.id_norm = cboNorm->currentData().toLongLong();
    QStringList typed;
    for (QLineEdit* box : txtValues) {
        typed << box->text();
    }
    if (quiet) {
        // While the user types: only what reads as numbers is shown.
        const controls::NumberMask km(QStringLiteral("9 999 999.9"));
        const controls::NumberMask litres(QStringLiteral("999 999.999"));
        for (int i = 0; i < 5; ++i) {
            if (!(i < 2 ? km : litres).parse(typed[i])) {
                return false;
            }
        }
    }
    return form_.typedValues(w, typed);
}

void WaybillDialog::showUsed() {
    Waybill w = waybill_;
    if (!take(w, true)) {
        lblUsed->setText(QString());
        return;
    }
    const auto allowed = form_.byNorm(w);
    lblUsed->setText(QStringLiteral("Пробег: %1 км; расход фактический: %2 л%3")
                         .arg(shown(w.run()), shown(w.used()),
                              allowed ? QStringLiteral(", по норме: %1 л").arg(shown(*allowed))
                                      : QString()));
}

void WaybillDialog::save() {
    Waybill w = waybill_;
    if (!take(w, false)) {
        return;
    }
    if (const auto key = form_.save(w)) {
        saved_ = *key;
        accept();
    }
}

WaybillsWindow::WaybillsWindow(form_roadsheets& form, ui::Ui& ui,
                               std::function<std::int64_t(Waybill)> edit, QWidget* parent)
    : QDialog(parent), form_(form), ui_(ui), edit_(std::move(edit)) {
    setWindowTitle(form_roadsheets::kCaption);
    auto* layout = new QVBoxLayout(this);
    auto* period = new QHBoxLayout;
    const QDate today = form_.fresh().data;
    txtFrom = dateBox(this, QDate(today.year(), 1, 1));
    txtTo = dateBox(this, QDate(today.year(), 12, 31));
    period->addWidget(new QLabel(QStringLiteral("Период с"), this));
    period->addWidget(txtFrom);
    period->addWidget(new QLabel(QStringLiteral("по"), this));
    period->addWidget(txtTo);
    period->addStretch(1);
    layout->addLayout(period);
    grid = new QTableWidget(0, 7, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Номер"), QStringLiteral("Дата"),
                                     QStringLiteral("Автомобиль"), QStringLiteral("Водитель"),
                                     QStringLiteral("Пробег, км"), QStringLiteral("Расход, л"),
                                     QStringLiteral("По норме, л")});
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
    connect(cmdAdd, &QPushButton::clicked, this, &WaybillsWindow::add);
    connect(cmdEdit, &QPushButton::clicked, this, &WaybillsWindow::edit);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &WaybillsWindow::edit);
    connect(cmdDelete, &QPushButton::clicked, this, &WaybillsWindow::remove);
    connect(cmdPrint, &QPushButton::clicked, this, &WaybillsWindow::print);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtFrom, &QDateEdit::dateChanged, this, [this] { refresh(currentKey()); });
    connect(txtTo, &QDateEdit::dateChanged, this, [this] { refresh(currentKey()); });
    resize(880, 480);
    refresh();
}

std::int64_t WaybillsWindow::currentKey() const {
    const int r = grid->currentRow();
    return r >= 0 && r < int(rows_.size()) ? rows_[std::size_t(r)].id : 0;
}

void WaybillsWindow::refresh(std::int64_t current) {
    rows_ = form_.list(txtFrom->date(), txtTo->date());
    grid->setRowCount(int(rows_.size()));
    int at = rows_.empty() ? -1 : 0;
    for (int r = 0; r < int(rows_.size()); ++r) {
        const WaybillRow& row = rows_[std::size_t(r)];
        grid->setItem(r, 0, cell(QString::number(row.numer), true));
        grid->setItem(r, 1, cell(row.data.toString(QStringLiteral("dd.MM.yyyy"))));
        grid->setItem(r, 2, cell(row.vehicle));
        grid->setItem(r, 3, cell(row.driver));
        grid->setItem(r, 4, cell(shown(row.run), true));
        grid->setItem(r, 5, cell(shown(row.used), true));
        grid->setItem(r, 6, cell(row.byNorm ? shown(*row.byNorm) : QString(), true));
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

void WaybillsWindow::add() { refresh(edit_(form_.fresh())); }

void WaybillsWindow::edit() {
    const std::int64_t id = currentKey();
    const auto w = id > 0 ? form_.load(id) : std::nullopt;
    if (!w) {
        return;
    }
    const std::int64_t key = edit_(*w);
    refresh(key > 0 ? key : id);
}

void WaybillsWindow::remove() {
    const int at = grid->currentRow();
    const std::int64_t id = currentKey();
    if (id <= 0 ||
        ui_.messageBox(
            QStringLiteral("Удалить путевой лист № %1 ?").arg(rows_[std::size_t(at)].numer),
            ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
            QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return;
    }
    form_.remove(id);
    refresh();
}

void WaybillsWindow::print() {
    if (const std::int64_t id = currentKey(); id > 0) {
        form_.print(id);
    }
}

void openRoadsheets(shell::Session& session, QWidget* parent,
                    const std::function<int(QDialog&)>& execDialog) {
    form_roadsheets form(session);
    WaybillsWindow* shown = nullptr;
    WaybillsWindow window(
        form, session.ui(),
        [&](Waybill w) -> std::int64_t {
            WaybillDialog dialog(form, std::move(w), shown);
            execDialog(dialog);
            return dialog.savedKey();
        },
        parent);
    shown = &window;
    execDialog(window);
}

}  // namespace vorn::materials
