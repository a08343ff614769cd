/*
 * Shows the waybill register of a period and the editor of one waybill, leaving every check and
 * write to form_roadsheets. openRoadsheets builds the form and the register window and hands the
 * register a callback that runs WaybillDialog and returns the key it saved. The register's actions
 * reach the form by key and load the waybill again before editing, posting or undoing. The dialog
 * works on its own copy of the waybill: take() moves the boxes into such a copy, both for the live
 * line of run and fuel and for the save.
 */
#include "materials/waybills/form_roadsheets_ui.h"

#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/number_mask.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/panel_windows_ui.h"
#include "ui/panels/tmp_date_dialog_ui.h"

#include <QComboBox>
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

// The comma is the separator both in the grid and in the editor's boxes, so the text put into a
// number box here is the text take() later reads back.
template <int Scale>
QString shown(Fixed<Scale> v) {
    return v.toString(QLatin1Char(','));
}

}  // namespace

// adMain_ is built on *windows_, so windows_ must stay declared before it in the class. The
// signals of the number boxes and the norm are connected while later boxes are still null;
// showUsed() reads them all through take(), so nothing may change a connected box before the
// constructor's last line.
WaybillDialog::WaybillDialog(form_roadsheets& form, shell::Session& session, Waybill waybill,
                             QWidget* parent)
    : QDialog(parent),
      form_(form),
      windows_(std::make_unique<panels::QtPanelWindows>(session.ui(), this)),
      adMain_(
          std::make_unique<panels::ad_main_functions>(session.database(), session.pub, *windows_)),
      waybill_(std::move(waybill)) {
    setWindowTitle(waybill_.id > 0 ? QStringLiteral("Путевой лист № %1").arg(waybill_.numer)
                                   : QStringLiteral("Новый путевой лист"));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    txtNumber = new QLineEdit(QString::number(waybill_.numer), this);
    // The upper bound keeps the number inside an int. The validator still lets the box stand
    // empty, and take() then reads 0.
    txtNumber->setValidator(new QIntValidator(1, 999999999, txtNumber));
    txtNumber->setFixedWidth(100);
    head->addRow(QStringLiteral("Номер:"), txtNumber);
    // The form's date box: a date that does not exist is refused with a message, never put
    // right into another day.
    txtDate = new controls::cls_date(session.oadm, session.odate, session.ui(),
                                     panels::tmp_date_dialog::opener(*adMain_, this), this);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    txtDate->set_value(waybill_.data);
    txtDate->setFixedWidth(
        txtDate->BASE_TEXT1->fontMetrics().horizontalAdvance(QStringLiteral(" 00.00.0000 ")) + 40);
    head->addRow(QStringLiteral("Дата:"), txtDate);
    // box and name are references to the dialog's members and are filled here. The inner lambda
    // copies the label pointer, so it stays usable after this helper has returned. The name is
    // looked up at every change of the text, and a code the directory lacks, such as one half
    // typed, empties the label.
    auto item = [this, head](const QString& caption, const QString& kod, QLineEdit*& box,
                             QLabel*& name) {
        auto* row = new QHBoxLayout;
        box = new QLineEdit(kod, this);
        box->setMaxLength(12);
        // The maximum length alone would cut a longer paste to its first 12 characters, which
        // could read as another item's code.
        controls::refuseLongPastes(*box);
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
    controls::fitToColumn(*txtDriver, u"roadsheets", u"driver");
    head->addRow(QStringLiteral("Водитель:"), txtDriver);
    cboNorm = new QComboBox(this);
    // The key 0 is what Waybill::id_norm holds for no norm. This entry stays selected unless the
    // loop meets the waybill's own norm.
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
    // The order of these five is a contract: captions, txtValues, the masks in take() and the list
    // given to typedValues() all go by the same index, the two odometer readings first, then the
    // three fuel quantities.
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
    // Connected only after the list is filled and the waybill's norm selected, since either would
    // otherwise call showUsed() before the dialog is complete.
    connect(cboNorm, &QComboBox::currentIndexChanged, this, &WaybillDialog::showUsed);
    auto code = [this, head](const QString& caption, const QString& value, int length) {
        auto* box = new QLineEdit(value, this);
        box->setMaxLength(length);
        controls::refuseLongPastes(*box);
        box->setFixedWidth(80);
        head->addRow(caption, box);
        return box;
    };
    txtPlace = code(QStringLiteral("Склад (код):"), waybill_.kodxr, 5);
    txtPerson = code(QStringLiteral("М О Л (код):"), waybill_.kodmol, 3);
    txtBudget = code(QStringLiteral("Вид бюджета:"), waybill_.vidb, 1);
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
    // The height of 0 is raised by the layout to the least that holds all the rows.
    resize(560, 0);
    // The first showing of the figures; from here on the signals keep them current.
    showUsed();
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the complete types.
WaybillDialog::~WaybillDialog() = default;

// Overwrites only what has a box, so the caller passes a copy of waybill_ and id and doc_counter
// come through unchanged. With quiet set, the numbers are tried against the masks first and a bad
// one returns false before typedValues() could show its message; by then the other fields of w are
// already changed, so a refused w must be dropped.
bool WaybillDialog::take(Waybill& w, bool quiet) {
    w.numer = txtNumber->text().toInt();
    w.data = txtDate->get_value();
    w.kod_auto = txtAuto->text();
    w.kod_fuel = txtFuel->text();
    w.driver = txtDriver->text();
    w.id_norm = cboNorm->currentData().toLongLong();
    w.kodxr = txtPlace->text();
    w.kodmol = txtPerson->text();
    w.vidb = txtBudget->text();
    QStringList typed;
    for (QLineEdit* box : txtValues) {
        typed << box->text();
    }
    if (quiet) {
        // While the user types: only what reads as numbers is shown.
        const controls::NumberMask km(QStringLiteral("9 999 999.9"));
        const controls::NumberMask litres(QStringLiteral("999 999.999"));
        for (int i = 0; i < 5; ++i) {
            // Indexes 0 and 1 are kilometres with one decimal, 2 to 4 are litres with three,
            // matching Kilometres and Quantity.
            if (!(i < 2 ? km : litres).parse(typed[i])) {
                return false;
            }
        }
    }
    return form_.typedValues(w, typed);
}

// Recomputes the line from a copy, so half-typed values never reach waybill_. With the odometer at
// 1000 and 1350, 10 l in the tank, 40 issued and 15 left, it shows a run of 350 km and 10 + 40 -
// 15 = 35 l used. A number that does not read clears the line rather than leaving old figures
// beside new input.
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
    // The date box that still has the focus is taken before the boxes are read; a refusal of
    // either step leaves the dialog open with the typed text.
    if (!controls::cls_date::takeFocused(*this) || !take(w, false)) {
        return;
    }
    // No key means the form has refused and said why, so the dialog stays open for correction. The
    // key is stored before accept(), as the caller reads savedKey() once the dialog has ended;
    // after a cancel it is still 0.
    if (const auto key = form_.save(w)) {
        saved_ = *key;
        accept();
    }
}

// The actions hold form and ui by reference, so both must outlive the returned window. edit is
// copied into the two actions that open the editor.
std::unique_ptr<grids::PeriodRegisterWindow> waybillsWindow(
    form_roadsheets& form, ui::Ui& ui, std::function<std::int64_t(Waybill)> edit,
    QWidget* parent, controls::CalendarOpener calendar) {
    grids::RegisterActions actions;
    actions.calendar = std::move(calendar);
    actions.rows = [&form](const QDate& from, const QDate& to) {
        std::vector<grids::RegisterRow> out;
        for (const WaybillRow& r : form.list(from, to)) {
            // The eight cells follow the order of the column headings below, and the delete
            // question takes the waybill number from cell 0. Without a norm its cell is empty, not
            // zero.
            out.push_back({r.id,
                           {QString::number(r.numer), r.data.toString(QStringLiteral("dd.MM.yyyy")),
                            r.vehicle, r.driver, shown(r.run), shown(r.used),
                            r.byNorm ? shown(*r.byNorm) : QString(),
                            r.posted ? QStringLiteral("да") : QStringLiteral("нет")}});
        }
        return out;
    };
    actions.add = [&form, edit] { return edit(form.fresh()); };
    // The waybill is loaded afresh, since the row may be older than the data. If it is gone, no
    // editor opens and 0 tells that nothing was saved.
    actions.edit = [&form, edit](std::int64_t key) -> std::int64_t {
        const auto w = form.load(key);
        return w ? edit(*w) : 0;
    };
    actions.deleteQuestion = [](const grids::RegisterRow& row) {
        return QStringLiteral("Удалить путевой лист № %1 ?").arg(row.cells.value(0));
    };
    actions.remove = [&form](std::int64_t key) { form.remove(key); };
    actions.print = [&form](std::int64_t key) { form.print(key); };
    actions.posted = [&form](std::int64_t key) {
        const auto w = form.load(key);
        return w && form.posted(*w);
    };
    // One action serves both ways: it posts an unposted waybill at once and undoes a posted one
    // only after a yes. The state is asked of the form at that moment, not taken from the grid's
    // column.
    actions.post = [&form, &ui](std::int64_t key) {
        const auto w = form.load(key);
        if (!w) {
            return;
        }
        if (!form.posted(*w)) {
            form.post(key);
        } else if (ui.messageBox(QStringLiteral("Отменить проведение путевого листа № %1 ?")
                                     .arg(w->numer),
                                 ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                                 QStringLiteral(" Подтверждение")) == ui::kAnswerYes) {
            form.unpost(key);
        }
    };
    // The year comes from a fresh waybill, which carries the working date.
    return std::make_unique<grids::PeriodRegisterWindow>(
        form_roadsheets::kCaption,
        grids::RegisterColumns{{QStringLiteral("Номер"), QStringLiteral("Дата"),
                                QStringLiteral("Автомобиль"), QStringLiteral("Водитель"),
                                QStringLiteral("Пробег, км"), QStringLiteral("Расход, л"),
                                QStringLiteral("По норме, л"), QStringLiteral("Проведен")},
                               {0, 4, 5, 6},
                               {2, 3}},
        form.fresh().data.year(), ui, std::move(actions), parent);
}

void openRoadsheets(shell::Session& session, QWidget* parent,
                    const std::function<int(QDialog&)>& execDialog) {
    form_roadsheets form(session);
    // The editor's parent is the register window, which does not exist yet when the callback is
    // made. The callback holds this variable by reference and runs only while the window is shown,
    // after it has been set.
    QWidget* over = nullptr;
    panels::QtPanelWindows windows(session.ui(), parent);
    panels::ad_main_functions adMain(session.database(), session.pub, windows);
    // Declared after form, windows and adMain, which its actions and calendar use, so it is
    // destroyed before them.
    const auto window = waybillsWindow(
        form, session.ui(),
        [&](Waybill w) -> std::int64_t {
            WaybillDialog dialog(form, session, std::move(w), over);
            execDialog(dialog);
            return dialog.savedKey();
        },
        parent, panels::tmp_date_dialog::opener(adMain, parent));
    over = window.get();
    execDialog(*window);
}

}  // namespace vorn::materials
