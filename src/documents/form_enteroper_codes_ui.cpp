// The code fields of the editor's panel: a field's leaving runs its validation in the form's
// code fields, and the panel shows back what it filled or cleared and the names it found.

#include "documents/form_enteroper_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/cls_text_ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <tuple>

namespace vorn::documents {

void EnterOperDialog::wireCodeFields(QGridLayout* panel) {
    auto* names = new QHBoxLayout;
    for (QLabel** l : {&lblStAn, &lblStAn2, &lblStDop, &lblDkd}) {
        *l = new QLabel(this);
        names->addWidget(*l, 1);
    }
    panel->addLayout(names, 9, 0, 1, 9);

    // Each validation works on the panel as typed, and the panel is shown again after it.
    auto onLeave = [this](QLineEdit* field, std::function<void(Operation&)> validate) {
        connect(field, &QLineEdit::editingFinished, this, [this, validate] {
            if (showing_ || !form_.panelOpen()) {
                return;
            }
            takePanel();
            validate(form_.panel);
            showing_ = true;
            showPanel();
            showing_ = false;
            showCodeNames();
        });
    };
    onLeave(txtPodr, [this](Operation& o) { form_.codeFields.validSubdivision(o); });
    onLeave(Cls_text_ekr1->Cls_text1->Base_text1,
            [this](Operation& o) { form_.codeFields.validArticle(o); });
    for (QLineEdit* f : {static_cast<QLineEdit*>(txtStAn), static_cast<QLineEdit*>(txtStAn2),
                         static_cast<QLineEdit*>(txtDkd)}) {
        onLeave(f, [](Operation&) {});
    }
    const std::pair<QLineEdit*, int> correspondents[] = {
        {txtKorAn, 1}, {txtKorAn2, 2}, {txtKorAn3, 3}};
    for (const auto& [field, which] : correspondents) {
        connect(field, &QLineEdit::editingFinished, this, [this, field, which] {
            if (!showing_ && form_.panelOpen()) {
                form_.codeFields.validCorrespondent(which, field->text(), form_.fl_Valid);
            }
        });
    }
    // An account's variant brings its additional code's defaults, after the account's own
    // validation has told the picker the account.
    const std::tuple<controls::cls_text_sch*, controls::cls_text_doh*, OperationCodeFields::Side>
        accounts[] = {{Cls_text_schD, Cls_text_dohD, OperationCodeFields::Side::Debit},
                      {Cls_text_schK, Cls_text_dohK, OperationCodeFields::Side::Credit}};
    for (const auto& [account, extra, side] : accounts) {
        connect(account->Cls_text1->Base_text1, &QLineEdit::editingFinished, this,
                [this, account, extra, side] {
                    if (showing_ || !form_.panelOpen() || !form_.fl_Valid) {
                        return;
                    }
                    const OperationCodeFields::ExtraCode held{extra->get_adm(), extra->get_value()};
                    const auto out = form_.codeFields.extraDefaults(side, account->get_value(),
                                                                    extra->get_variant(), held);
                    if (out.admToDefault) {
                        extra->set_adm_default();
                    } else if (out.adm != held.adm) {
                        extra->set_adm(out.adm);
                    }
                    if (out.code != held.code) {
                        extra->set_value(out.code);
                    }
                });
    }
    connect(txtStDop, &QLineEdit::editingFinished, this, [this] {
        if (!showing_ && form_.panelOpen()) {
            lblStDop->setText(form_.codeFields.validPurpose(txtStDop->text()));
        }
    });
}

void EnterOperDialog::showCodeNames() {
    const Operation& o = form_.panel;
    lblStAn->setText(form_.codeFields.analyticArticleName(o.stat, o.statan));
    lblStAn2->setText(form_.codeFields.analyticArticleName(o.stat, o.statan2));
    lblDkd->setText(form_.fl_Valid ? form_.codeFields.subsidyName(o.dkd) : lblDkd->text());
}

}  // namespace vorn::documents
