/*
 * Builds the amendment window in code and moves values between its boxes and the form behind it. A
 * click on the add button takes the boxes' text, copies column, date and sum into the form's entry
 * fields and calls add; the form does the checks, the messages and the writing. showState then
 * redraws the list and the line of sums from the form, which keeps the data, so it has to follow
 * each change there.
 */
#include "budget/plan/form_budb_new_his_ui.h"

#include "shell/services/session.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/panel_windows_ui.h"
#include "ui/panels/tmp_date_dialog_ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vorn::budget {

namespace {
// What each amended column is called beside its name.
const char* const kFieldNames[] = {"1 кв.",   "2 кв.",   "3 кв.",  "4 кв.",
                                   "2-й год", "3-й год", "4-й год"};

// The column's name for the user: the stored field stays behind it.
QString fieldName(const QString& field) {
    // kFieldNames runs parallel to kAmendedFields, so one index serves both: "y_2" stands at index
    // 4 and is shown as "2-й год". A field outside the list is shown as stored.
    const auto i = kAmendedFields.indexOf(field);
    return i >= 0 ? QString::fromUtf8(kFieldNames[i]) : field;
}
}  // namespace

// adMain_ is built over *windows_, so windows_ must stay declared before it in the class: members
// are built in the order of declaration and destroyed in reverse. The form is held by reference
// and has to outlive the dialog.
AmendmentDialog::AmendmentDialog(form_budb_new_his& form, shell::Session& session, QWidget* parent)
    : QDialog(parent),
      form_(form),
      windows_(std::make_unique<panels::QtPanelWindows>(session.ui(), this)),
      adMain_(
          std::make_unique<panels::ad_main_functions>(session.database(), session.pub, *windows_)) {
    setObjectName(QStringLiteral("form_budb_new_his"));
    setWindowTitle(form.caption());
    auto* outer = new QVBoxLayout(this);
    grdHistory = new QTableWidget(0, 3, this);
    grdHistory->setObjectName(QStringLiteral("grdHistory"));
    grdHistory->setHorizontalHeaderLabels(
        {QStringLiteral("Дата"), QStringLiteral("Поле"), QStringLiteral("Сумма уточнения")});
    grdHistory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHistory->horizontalHeader()->setStretchLastSection(true);
    outer->addWidget(grdHistory, 1);
    lblSums = new QLabel(this);
    outer->addWidget(lblSums);
    auto* entry = new QGridLayout;
    cboField = new QComboBox(this);
    // The items go in by the index of kAmendedFields, and the add handler turns the chosen index
    // straight back into the field. Sorting or filtering this box would send the amendment to
    // another column.
    for (int i = 0; i < kAmendedFields.size(); ++i) {
        cboField->addItem(QString::fromUtf8(kFieldNames[i]));
    }
    // The form's date box: a date that does not exist is refused with a message, never put
    // right into another day.
    txtDate = new controls::cls_date(session.oadm, session.odate, session.ui(),
                                     panels::tmp_date_dialog::opener(*adMain_, this), this);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    // The whole date stays in sight beside the other boxes of the line.
    txtDate->BASE_TEXT1->setMinimumWidth(
        txtDate->BASE_TEXT1->fontMetrics().horizontalAdvance(QStringLiteral(" 00.00.0000 ")) + 8);
    txtSum = new controls::base_sum(session.oadm, session.ui(), this);
    cmdAdd = new QPushButton(QStringLiteral("Добавить уточнение"), this);
    cmdExit = new QPushButton(QStringLiteral(" Выход "), this);
    entry->addWidget(new QLabel(QStringLiteral("Поле:"), this), 0, 0);
    entry->addWidget(cboField, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Дата:"), this), 0, 2);
    entry->addWidget(txtDate, 0, 3);
    entry->addWidget(new QLabel(QStringLiteral("Сумма (со знаком):"), this), 0, 4);
    entry->addWidget(txtSum, 0, 5);
    entry->addWidget(cmdAdd, 0, 6);
    entry->addWidget(cmdExit, 0, 7);
    outer->addLayout(entry);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        // The typed text is taken before anything is copied to the form. If a box refuses its
        // text, the handler leaves and the form's entry keeps its earlier values.
        if (!controls::cls_date::takeFocused(*this) || !txtSum->take()) {
            return;
        }
        form_.field_izm = kAmendedFields[cboField->currentIndex()];
        form_.date_oper = txtDate->get_value();
        form_.sum_izm = txtSum->money();
        // The sum is emptied only after a successful write; after a refusal it stays for the user
        // to correct. The scale of 2 stands for hundredths.
        if (form_.add()) {
            txtSum->setValue({0, 2});
        }
        showState();
    });
    txtDate->set_value(form.date_oper);
    resize(640, 420);
    showState();
}

AmendmentDialog::~AmendmentDialog() = default;

void AmendmentDialog::showState() {
    const auto& rows = form_.rows();
    grdHistory->setRowCount(int(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Amendment& a = rows[i];
        grdHistory->setItem(
            int(i), 0, new QTableWidgetItem(a.date_oper.toString(QStringLiteral("dd.MM.yyyy"))));
        grdHistory->setItem(int(i), 1, new QTableWidgetItem(fieldName(a.field_izm)));
        auto* sum = new QTableWidgetItem(a.sum_izm.toString());
        sum->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdHistory->setItem(int(i), 2, sum);
    }
    // The names are matched to the sums by position. When the row could not be read there are no
    // sums, and the label is left blank.
    QStringList sums;
    const auto now = form_.columnSums();
    for (std::size_t i = 0; i < now.size(); ++i) {
        sums << QString::fromUtf8(kFieldNames[i]) + QStringLiteral(": ") + now[i].toString();
    }
    lblSums->setText(sums.join(QStringLiteral("   ")));
}

}  // namespace vorn::budget
