#include "materials/form_materspr_edit_ui.h"

#include "ui/controls/window_keys_ui.h"
#include "ui/grids/record_edit_forms.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::materials {

using F = form_materspr_edit;

MaterialCardDialog::MaterialCardDialog(form_materspr_edit& form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName(QStringLiteral("form_materspr_edit"));
    setWindowTitle(form_.isNew() ? QStringLiteral(" Новый ОС/Материал")
                                 : QStringLiteral(" ОС/Материал ") + form_.code());
    auto* fieldsLayout = new QFormLayout;
    fieldsLayout->addRow(QStringLiteral("КОД"),
                         new QLabel(form_.isNew() ? QStringLiteral("(будет присвоен)")
                                                  : form_.code(),
                                    this));
    for (int f = 0; f < F::kFieldCount; ++f) {
        auto* b = new QLineEdit(form_.fields[f], this);
        b->setObjectName(QStringLiteral("field%1").arg(f));
        boxes_[f] = b;
        fieldsLayout->addRow(F::caption(F::Field(f)), b);
    }
    boxes_[F::sch]->setReadOnly(!form_.isNew());
    connect(boxes_[F::sch], &QLineEdit::textChanged, this, [this] { assetFieldsShown(); });
    auto* saveButton = new QPushButton(QStringLiteral(" Сохранить"), this);
    saveButton->setObjectName(QStringLiteral("cmdSave"));
    saveButton->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("  Отменить "), this);
    cancel->setAutoDefault(false);
    connect(saveButton, &QPushButton::clicked, this, &MaterialCardDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fieldsLayout);
    layout->addLayout(buttons);
    controls::takeProgramKeys(*this);
    assetFieldsShown();
    resize(520, sizeHint().height());
}

void MaterialCardDialog::assetFieldsShown() {
    form_.fields[F::sch] = boxes_[F::sch]->text();
    for (F::Field f : {F::nizn, F::mes_isp, F::okof, F::id_gr_amort, F::metod_amort}) {
        boxes_[f]->setEnabled(form_.assetFields());
    }
}

void MaterialCardDialog::save() {
    for (int f = 0; f < F::kFieldCount; ++f) {
        form_.fields[f] = boxes_[f]->text();
    }
    if (form_.save()) {
        accept();
    }
}

shell::XValue openMaterialCard(shell::Session& session, const std::vector<shell::XValue>& args,
                               QWidget* parent, const std::function<int(QDialog&)>& execDialog) {
    const shell::XValue item = args.empty() ? shell::XValue(0) : args[0];
    const QString mode = args.size() > 1 && args[1].isText() ? args[1].text() : QString();
    const QString group = args.size() > 4 && args[4].isText() ? args[4].text() : QString();
    form_materspr_edit form(session, item, mode, group);
    MaterialCardDialog dialog(form, parent);
    execDialog(dialog);
    return form.returnValue();
}

void registerRecordEditForms(grids::RecordEditForms& forms, shell::Session& session,
                             QWidget& parent, const std::function<int(QDialog&)>& execDialog) {
    forms.add(QStringLiteral("form_materspr_edit"),
              [&session, &parent, execDialog](const std::vector<shell::XValue>& args) {
                  return openMaterialCard(session, args, &parent, execDialog);
              });
}

}  // namespace vorn::materials
