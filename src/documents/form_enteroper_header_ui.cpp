// The header fields of the editor's window: each field's leaving goes to the form's header
// fields, and what they decide (labels, the number, a refusal) comes back into the window.

#include "documents/form_enteroper_ui.h"
#include "reference/account_forms_ui.h"
#include "reference/form_stat_analitika_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_combo_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/left_checks_ui.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/grids/grids_forms_ui.h"
#include "ui/grids/record_edit_forms.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace vorn::documents {
namespace {

// A refused field, given the focus back once the leaving is over, is selected whole.
void selectLater(QLineEdit* field) {
    QTimer::singleShot(0, field, [field] { field->selectAll(); });
}

// The pickers' record windows are whatever the window's chooser is at the moment of opening.
class ChosenRecords : public controls::RecordLookup {
public:
    explicit ChosenRecords(
        const std::function<std::optional<db::Value>(const controls::RecordLookupRequest&)>& choose)
        : choose_(choose) {}
    std::optional<db::Value> choose(const controls::RecordLookupRequest& request) override {
        return choose_ ? choose_(request) : std::nullopt;
    }

private:
    const std::function<std::optional<db::Value>(const controls::RecordLookupRequest&)>& choose_;
};

// An enumeration picker of one group that shows its items' codes.
controls::cls_txt_spr_enum* enumPicker(controls::PickerContext& context,
                                       controls::RecordLookup& records, const char* group,
                                       QWidget* parent) {
    auto* p = new controls::cls_txt_spr_enum(context, records, parent);
    p->book.save_field_gr_value = QString::fromLatin1(group);
    p->book.save_field_view = p->book.save_field_kod;
    return p;
}

}  // namespace

void EnterOperDialog::wireLookups() {
    editForms_ = std::make_unique<grids::RecordEditForms>();
    grids::registerRecordEditForms(*editForms_, session_, *this);
    // Correspondences are added and corrected from the window that lists them.
    editForms_->add(QStringLiteral("form_sch_kor_edit_kor"),
                    [this](const std::vector<shell::XValue>& args) -> shell::XValue {
                        const shell::XValue key = args.empty() ? shell::XValue() : args[0];
                        const auto saved = reference::openCorrespondenceEntry(
                            session_, key.isNumber() ? std::int64_t(key.number()) : 0, std::nullopt,
                            this, [](QDialog& d) { return d.exec(); });
                        return saved && *saved != 0 ? shell::XValue(static_cast<long long>(*saved))
                                                    : shell::XValue(false);
                    });
    chooseRecord = [this](const controls::RecordLookupRequest& request) {
        grids::RecordLookupWindow window(session_, this, editForms_.get());
        return window.choose(request);
    };
    chooseCode = [this](const controls::LookupRequest& request) { return lookup_.choose(request); };
    // The tree of the analytic articles in picker mode: only a code of the economic article
    // can be chosen.
    chooseStatAn = [this](const QString& stat, const QString& kod) {
        return reference::pickStatAn(session_, this, stat, kod);
    };
    chosenRecords_ = std::make_unique<ChosenRecords>(chooseRecord);
}

void EnterOperDialog::takeLookupFields(Operation& o) {
    o.id_means = Cls_txt_spr_enum1->key();
    o.meanstype = o.id_means ? Cls_txt_spr_enum1->get_kod().trimmed() : QString();
}

void EnterOperDialog::showLookupFields(const Operation& o) {
    Cls_txt_spr_enum1->set_value(o.id_means ? db::Value(o.id_means) : db::Value());
}

void EnterOperDialog::wireHeader(QGridLayout* head, QHBoxLayout* amounts) {
    lblKodVid = new QLabel(this);
    lblKodNaim = new QLabel(this);
    lblVidb = new QLabel(this);
    head->addWidget(lblKodVid, 2, 0);
    head->addWidget(lblKodNaim, 2, 1, 1, 9);
    txtDateCreate->setToolTip(QStringLiteral(" Дата создания документа "));
    txtDatDok->setToolTip(QStringLiteral(" Дата проведения документа "));
    txtVidb->setToolTip(QStringLiteral(" Вид Бюджета "));
    wireLookups();

    leftChecks_ = new controls::LeftChecks(this);
    const auto kindLeft = leftChecks_->add(txtKodDok, [this] {
        if (showing_) {
            return true;
        }
        takeHeader();
        const bool accepted = form_.headerFields.validKind();
        showHeader();
        if (!accepted) {
            selectLater(txtKodDok);
        }
        return accepted;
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
    const auto vidbLeft = leftChecks_->add(txtVidb, [this] {
        if (showing_ || !form_.panelOpen()) {
            return true;
        }
        form_.header.numdok = txtNumDok->text();
        const auto out = form_.headerFields.validVidb(txtVidb->text());
        if (out.found && Cls_text_ekr1->isEnabled()) {
            Cls_text_ekr1->set_adm_default(txtVidb->text().trimmed());
        }
        showHeader();
        if (!out.accepted) {
            selectLater(txtVidb);
        }
        return out.accepted;
    });

    // The lookups open at the field, and a choice is validated as if typed.
    auto atField = [this](QWidget* field) { return field->mapTo(this, QPoint(0, 0)); };
    connect(txtKodDok, &controls::base_text::lookupRequested, this, [this, atField, kindLeft] {
        const QPoint at = atField(txtKodDok);
        const auto chosen =
            chooseRecord(form_.headerFields.kindLookup(txtKodDok->text(), at.y(), at.x()));
        if (chosen && !chosen->text().trimmed().isEmpty()) {
            txtKodDok->setText(chosen->text().trimmed());
            kindLeft();
        }
    });
    connect(txtVidb, &controls::base_text::lookupRequested, this, [this, atField, vidbLeft] {
        if (!form_.panelOpen()) {
            return;
        }
        const QPoint at = atField(txtVidb);
        // The budget kind's checks rest while its window is open.
        form_.fl_Valid = false;
        const auto chosen =
            chooseRecord(form_.headerFields.vidbLookup(txtVidb->text(), at.y(), at.x()));
        form_.fl_Valid = true;
        if (chosen && !chosen->text().trimmed().isEmpty()) {
            txtVidb->setText(chosen->text().trimmed());
            vidbLeft();
        }
    });

    // The type of means beside the budget kind; its caption's double click empties it.
    auto* means = new controls::ClickLabel(QStringLiteral("ТипСр.:"), txtVidb->parentWidget());
    Cls_txt_spr_enum1 = enumPicker(context_, *chosenRecords_, "010", txtVidb->parentWidget());
    Cls_txt_spr_enum1->setToolTip(QStringLiteral(" Тип Средств "));
    Cls_txt_spr_enum1->Cls_txt_spr1->Base_text1->setFocusPolicy(Qt::ClickFocus);
    Cls_txt_spr_enum1->setMinimumWidth(120);
    // The budget kind is one character: its cell takes the type of means too, and the kind's
    // name the room left in the line, asking for none, so that a long name never narrows the
    // boxes.
    txtVidb->setMaximumWidth(40);
    amounts->addWidget(txtVidb);
    amounts->addWidget(means);
    Cls_txt_spr_enum1->setMaximumWidth(220);
    amounts->addWidget(Cls_txt_spr_enum1, 1);
    lblVidb->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    amounts->addSpacing(12);
    amounts->addWidget(lblVidb, 2);
    panelBoxes_.push_back(Cls_txt_spr_enum1);
    panelBoxes_.push_back(means);
    connect(means, &controls::ClickLabel::doubleClicked, this, [this] {
        if (form_.panelOpen()) {
            Cls_txt_spr_enum1->set_value(db::Value());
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
