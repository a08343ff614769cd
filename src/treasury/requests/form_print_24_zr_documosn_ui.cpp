/*
 * Puts the boxes of one basis document on screen and hands the key of the saved row back to the
 * caller. openBasisDocument decodes the arguments, opens the form and runs the dialog over it. The
 * dialog's constructor copies the form's boxes into the widgets once, so the form must be opened
 * first; BasisDocumentDialog::cmdSave copies them back just before the form writes. The dialog and
 * the function share that one form, through which the saved key returns.
 */
#include "treasury/requests/form_print_24_zr_documosn_ui.h"

#include "shell/services/session.h"
#include "treasury/records/editor_boxes_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/m_date_panel_ui.h"
#include "ui/panels/panel_windows_ui.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorn::treasury {

using Form = form_print_24_zr_documosn;

BasisDocumentDialog::BasisDocumentDialog(Form& form, panels::ad_main_functions& functions,
                                         ui::Ui& ui, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName(QStringLiteral("form_print_24_zr_documosn"));
    setWindowTitle(form.caption());
    auto* fields = new QFormLayout;
    vid_ = new QLineEdit(form.vid, this);
    vid_->setObjectName(QStringLiteral("txtVID_OSN"));
    vid_->setMaxLength(Form::kKindLength);
    // A length limit on a QLineEdit cuts a longer paste silently, which is why each limited box
    // here gets this call as well.
    controls::refuseLongPastes(*vid_);
    nom_ = new QLineEdit(form.nom, this);
    nom_->setObjectName(QStringLiteral("txtNOM_OSN"));
    nom_->setMaxLength(Form::kNumberLength);
    controls::refuseLongPastes(*nom_);
    date_ = new panels::m_date_panel(functions, this);
    date_->setObjectName(QStringLiteral("DATE_OSN"));
    date_->Init(shell::XValue(form.date));
    refuseImpossibleDates(*date_, ui);
    osn_ = new QLineEdit(form.osn, this);
    osn_->setObjectName(QStringLiteral("txtOSN"));
    // The column keeps one character less than the box of old offered: a longer subject would
    // be cut without a word.
    osn_->setMaxLength(Form::kSubjectLength - 1);
    controls::refuseLongPastes(*osn_);
    osn_->setMinimumWidth(420);

    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(nom_, 1);
    numberRow->addWidget(new QLabel(QStringLiteral("от:"), this));
    numberRow->addWidget(date_);
    fields->addRow(QStringLiteral("Вид документа:"), vid_);
    fields->addRow(QStringLiteral("Номер:"), numberRow);
    fields->addRow(QStringLiteral("Предмет документа:"), osn_);

    auto* group = new QGroupBox(this);
    auto* groupLayout = new QHBoxLayout(group);
    auto* buttons = new QButtonGroup(this);
    const char* names[] = {"Нет", "основание платежа", "документ-основание"};
    // The captions must stay in the order of Basis, because a button's index plus one is its enum
    // value: index 1, "основание платежа", is 2, PaymentBasis. cmdSave relies on the same sum.
    for (int i = 0; i < 3; ++i) {
        options_[std::size_t(i)] = new QRadioButton(QString::fromUtf8(names[i]), group);
        buttons->addButton(options_[std::size_t(i)], i + 1);
        groupLayout->addWidget(options_[std::size_t(i)]);
    }
    // One option is checked from the start, and an exclusive group does not let a click clear it,
    // so cmdSave finds a choice even if the user touches none.
    option(form.basis)->setChecked(true);

    save_ = new QPushButton(QStringLiteral("Записать"), this);
    save_->setObjectName(QStringLiteral("cmdSave"));
    save_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Отмена"), this);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    connect(save_, &QPushButton::clicked, this, &BasisDocumentDialog::cmdSave);
    // Cancelling skips the copy back, so what was typed never reaches the form and no row is
    // written.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(save_);
    buttonRow->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(group);
    layout->addLayout(buttonRow);
}

// Reads the widgets anew at each press, so a second try after a refused write sends the corrected
// values.
void BasisDocumentDialog::cmdSave() {
    form_.vid = vid_->text();
    form_.nom = nom_->text();
    // The panel's update comes before its date is read; the other way round, the form would get
    // the value from before the update.
    date_->state().m_updatedate();
    form_.date = date_->m_getdata();
    form_.osn = osn_->text();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        if (options_[i]->isChecked()) {
            form_.basis = Form::Basis(int(i) + 1);
        }
    }
    // A refused write has been reported by the error handler; the window stays so that
    // nothing typed is lost.
    if (form_.cmdSave()) {
        accept();
    }
}

// The arguments are, by position, the request key, the row key and the copy flag. The result is
// empty when the request key is missing or not positive, when the dialog is left without saving,
// or when no key came back.
std::optional<std::int64_t> openBasisDocument(shell::Session& session, const QVariantList& args,
                                              QWidget* parent,
                                              const std::function<int(QDialog&)>& execDialog) {
    // Only numeric variants count: a text "12" gives nothing rather than 12, just like a position
    // past the end. For the request key that ends the call; for the row key it means a new row.
    const auto whole = [&args](int i) -> std::optional<std::int64_t> {
        if (i >= args.size()) {
            return std::nullopt;
        }
        const QVariant& v = args[i];
        switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
            case QMetaType::Double:
                return v.toLongLong();
            default:
                return std::nullopt;
        }
    };
    const auto requestId = whole(0);
    if (!requestId) {
        return std::nullopt;
    }
    // The flag must be a real bool: a number 1 in third place leaves copy false, and the row given
    // is edited instead of duplicated.
    const bool copy = args.size() > 2 && args[2].typeId() == QMetaType::Bool && args[2].toBool();
    // The form is declared ahead of the dialog because the dialog keeps a reference to it; locals
    // are destroyed in reverse order, so the form outlives the window.
    Form form(session.database(), session.oorg, session.ui());
    if (!form.open(*requestId, whole(1), copy)) {
        return std::nullopt;
    }
    panels::QtPanelWindows windows(session.ui(), parent);
    panels::ad_main_functions functions(session.database(), session.pub, windows);
    BasisDocumentDialog dialog(form, functions, session.ui(), parent);
    if (execDialog(dialog) != QDialog::Accepted || form.G_Return() <= 0) {
        return std::nullopt;
    }
    return form.G_Return();
}

}  // namespace vorn::treasury
