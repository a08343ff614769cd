#include "materials/form_materspr_edit_ui.h"

#include "ui/controls/window_keys_ui.h"
#include "ui/grids/record_edit_forms.h"

#include <QComboBox>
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
    QStringList units;
    for (const QString& u : form_.units()) {
        units << u;
    }
    QStringList groups;
    for (const auto& g : form_.depreciationGroups()) {
        groups << QString::number(g.id);
    }
    groupName_ = new QLabel(this);
    groupName_->setWordWrap(true);
    okofName_ = new QLabel(this);
    okofName_->setWordWrap(true);
    for (int f = 0; f < F::kFieldCount; ++f) {
        QWidget* row = nullptr;
        if (f == F::edizm) {
            row = chooser(units, F::edizm);
        } else if (f == F::id_gr_amort) {
            row = chooser(groups, F::id_gr_amort);
        } else {
            auto* b = new QLineEdit(form_.fields[f], this);
            b->setObjectName(QStringLiteral("field%1").arg(f));
            boxes_[f] = b;
            row = b;
        }
        fieldsLayout->addRow(F::caption(F::Field(f)), row);
        if (f == F::okof) {
            fieldsLayout->addRow(QString(), okofName_);
        } else if (f == F::id_gr_amort) {
            fieldsLayout->addRow(QString(), groupName_);
        }
    }
    connect(boxes_[F::id_gr_amort], &QLineEdit::textChanged, this, [this] { groupTyped(); });
    connect(boxes_[F::okof], &QLineEdit::textChanged, this, [this] { okofTyped(); });
    groupTyped();
    okofTyped();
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

// A list to choose from that takes any text typed as it stands: the choice only fills the box.
QComboBox* MaterialCardDialog::chooser(const QStringList& items, F::Field f) {
    auto* combo = new QComboBox(this);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    combo->setObjectName(QStringLiteral("choice%1").arg(int(f)));
    combo->lineEdit()->setObjectName(QStringLiteral("field%1").arg(int(f)));
    combo->setCurrentIndex(-1);
    combo->setEditText(form_.fields[f]);
    boxes_[f] = combo->lineEdit();
    return combo;
}

void MaterialCardDialog::groupTyped() {
    const QString text = boxes_[F::id_gr_amort]->text().trimmed();
    const QString name = form_.groupName(text);
    groupName_->setText(!name.isEmpty() || text.isEmpty() || text == u"0"
                            ? name
                            : QStringLiteral("Нет такой группы амортизации"));
}

// The classifier names the code; its depreciation group is proposed while none is given.
void MaterialCardDialog::okofTyped() {
    const QString code = boxes_[F::okof]->text().trimmed();
    const auto entry = form_.okofEntry(code);
    okofName_->setText(entry                          ? entry->im
                       : code.isEmpty() || !form_.hasOkof() ? QString()
                                                        : QStringLiteral("Кода нет в классификаторе ОКОФ"));
    const QString group = boxes_[F::id_gr_amort]->text().trimmed();
    if (entry && entry->group > 0 && (group.isEmpty() || group == u"0")) {
        boxes_[F::id_gr_amort]->setText(QString::number(entry->group));
    }
}

void MaterialCardDialog::assetFieldsShown() {
    form_.fields[F::sch] = boxes_[F::sch]->text();
    for (F::Field f : {F::nizn, F::mes_isp, F::okof, F::id_gr_amort, F::metod_amort}) {
        QWidget* w = boxes_[f]->parentWidget() == this ? static_cast<QWidget*>(boxes_[f])
                                                        : boxes_[f]->parentWidget();
        w->setEnabled(form_.assetFields());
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
