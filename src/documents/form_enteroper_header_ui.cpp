// The header fields of the editor's window: each field's leaving goes to the form's header
// fields, and what they decide (labels, the number, a refusal) comes back into the window.

#include "documents/form_enteroper_ui.h"
#include "ui/controls/base_combo_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace vorn::documents {
namespace {

// A refused field takes the focus back once the leaving is over.
void keepFocus(QLineEdit* field) {
    QTimer::singleShot(0, field, [field] {
        field->setFocus();
        field->selectAll();
    });
}

}  // namespace

void EnterOperDialog::wireHeader(QGridLayout* head, QGridLayout* panel) {
    lblKodVid = new QLabel(this);
    lblKodNaim = new QLabel(this);
    lblVidb = new QLabel(this);
    head->addWidget(lblKodVid, 2, 0);
    head->addWidget(lblKodNaim, 2, 1, 1, 9);
    panel->addWidget(lblVidb, 2, 6, 1, 3);
    txtDateCreate->setToolTip(QStringLiteral(" Дата создания документа "));
    txtDatDok->setToolTip(QStringLiteral(" Дата проведения документа "));
    txtVidb->setToolTip(QStringLiteral(" Вид Бюджета "));

    connect(txtKodDok, &QLineEdit::editingFinished, this, [this] {
        if (showing_) {
            return;
        }
        takeHeader();
        const bool accepted = form_.headerFields.validKind();
        showHeader();
        if (!accepted) {
            keepFocus(txtKodDok);
        }
    });
    connect(cboRsch, &QComboBox::currentIndexChanged, this, [this] {
        if (showing_) {
            return;
        }
        form_.header.numdok = txtNumDok->text();
        form_.headerFields.rschChanged(cboRsch->currentData().toString());
        showHeader();
    });
    for (controls::cls_date* box : {txtDateCreate, txtDatDok}) {
        box->onValid = [this, box] { return form_.headerFields.validDate(box->get_value()); };
    }
    connect(txtVidb, &QLineEdit::editingFinished, this, [this] {
        if (showing_ || !form_.panelOpen()) {
            return;
        }
        form_.header.numdok = txtNumDok->text();
        const auto out = form_.headerFields.validVidb(txtVidb->text());
        if (out.found && Cls_text_ekr1->isEnabled()) {
            Cls_text_ekr1->set_adm_default(txtVidb->text().trimmed());
        }
        showHeader();
        if (!out.accepted) {
            keepFocus(txtVidb);
        }
    });
}

void EnterOperDialog::showHeader() {
    const bool was = showing_;
    showing_ = true;
    lblKodVid->setText(form_.headerFields.lblKodVid);
    lblKodNaim->setText(form_.headerFields.lblKodNaim);
    lblVidb->setText(form_.headerFields.lblVidb);
    txtNumDok->setText(form_.header.numdok);
    cboRsch->setEnabled(form_.rschEnabled);
    showing_ = was;
}

}  // namespace vorn::documents
