/*
 * Keeps the advance report's state in the form object and uses the widgets only to show and edit
 * it. showForm copies the document, the figures and the header from the form into the window, and
 * takeEntries copies the boxes back into the header. Saving and printing both call takeEntries
 * first, so the form works on what is typed at that moment. The form also says where the cursor
 * belongs, and applyFocus puts it there. openAvans ties the two together: it initialises the form
 * before it builds the dialog, because the constructor already displays the form's data.
 */
#include "cashdocs/advance/form_viddok_avans_ui.h"

#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/record_pickers_ui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace vorn::cashdocs {
namespace {

// Amounts are shown with a decimal comma instead of the separator toString takes by default.
QString figureText(Money m) {
    return m.toString(u',');
}

}  // namespace

// The form and the session are held by reference and must outlive the dialog. context_ takes
// lookup_, so the header has to go on declaring lookup_ before it: members are built in the order
// of their declaration, not of this list.
AdvanceReportDialog::AdvanceReportDialog(form_viddok_avans& form, shell::Session& session,
                                         const grids::RecordEditForms* editForms, QWidget* parent,
                                         std::function<int(QDialog&)> execDialog)
    : QDialog(parent, shell::kNoWindowButtons),
      form_(form),
      session_(session),
      lookup_(session, this, execDialog),
      records_(session, this, editForms, execDialog),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()} {
    setObjectName(QStringLiteral("form_viddok_avans"));
    setWindowTitle(QStringLiteral(" Авансовый отчет"));
    // Makes an edit box and fits it to a column of table_viddok_avans. The second argument must be
    // the column that takeEntries fills from this box, or the box is fitted to another field.
    auto text = [&](const char* name, const char* column) {
        auto* b = new controls::base_text(session.oadm, this);
        b->setObjectName(QString::fromLatin1(name));
        controls::fitToColumn(*b, u"table_viddok_avans", QString::fromLatin1(column));
        return b;
    };
    auto label = [&](const QString& caption) { return new QLabel(caption, this); };
    // Read-only text that can still be selected with the mouse, so a number or a sum can be
    // copied.
    auto shown = [&](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };

    lblDocument_ = shown("lblDocument");
    lblPerson_ = shown("lblPerson");
    lblReceived_ = shown("lblReceived");
    lblSpent_ = shown("lblSpent");
    lblRemainder_ = shown("lblRemainder");
    lblOverspend_ = shown("lblOverspend");
    txtPrim_ = text("txtPrim", "s_prim");
    org_ = new controls::cls_txt_spr_bankrek(context_, records_, this);
    org_->setObjectName(QStringLiteral("Cls_txt_spr_bankrek1"));
    org_->fl_Resize = true;
    // A row chosen in the list gives its name and address; the lookup shows its name as
    // before.
    auto showName = org_->Cls_txt_spr1->valid;
    // This replaces the lookup's own handler, so the old one is captured by value beforehand and
    // called first; it may be empty, hence the check.
    org_->Cls_txt_spr1->valid = [this, showName](bool chosen) {
        if (showName) {
            showName(chosen);
        }
        // The typed text goes into the header before the row is applied. Whatever takeRequisites
        // leaves as it was then returns to the boxes as typed, not as it was when last loaded.
        if (chosen) {
            takeEntries();
            form_.takeRequisites(org_->key());
            txtImOrg2_->setText(form_.shown.im_org2);
            txtAdrOrg2_->setText(form_.shown.adr_org2);
        }
    };
    txtImOrg2_ = text("txtImOrg2", "im_org2");
    txtAdrOrg2_ = text("txtAdrOrg2", "adr_org2");
    cmdPrint_ = new QPushButton(QStringLiteral("   Печать"), this);
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint_->setToolTip(QStringLiteral(" Авансовый отчет (Ф-0504505) "));
    cmdSave_ = new QPushButton(QStringLiteral(" Сохранить"), this);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel_ = new QPushButton(QStringLiteral("  Отменить "), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    // Enter ends the typing of a box; the commands have their own keys.
    for (QPushButton* b : {cmdPrint_, cmdSave_, cmdCancel_}) {
        // Push buttons in a QDialog are auto-default, so without this Enter in a box would press
        // one of them.
        b->setAutoDefault(false);
    }

    // row moves on with the last widget of a line: a caption uses row and its neighbour row++. The
    // person's caption and name thus share row 1, and the purpose takes row 2.
    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(lblDocument_, row++, 0, 1, 4);
    grid->addWidget(label(QStringLiteral("Подотчетное лицо")), row, 0);
    grid->addWidget(lblPerson_, row++, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Назначение аванса")), row, 0);
    grid->addWidget(txtPrim_, row++, 1, 1, 3);
    auto* place = new QGroupBox(QStringLiteral("Организация"), this);
    auto* placeGrid = new QGridLayout(place);
    placeGrid->addWidget(label(QStringLiteral("Реквизиты")), 0, 0);
    placeGrid->addWidget(org_, 0, 1);
    placeGrid->addWidget(label(QStringLiteral("Наименование")), 1, 0);
    placeGrid->addWidget(txtImOrg2_, 1, 1);
    placeGrid->addWidget(label(QStringLiteral("Адрес")), 2, 0);
    placeGrid->addWidget(txtAdrOrg2_, 2, 1);
    placeGrid->setColumnStretch(1, 1);
    grid->addWidget(place, row++, 0, 1, 4);
    auto* figures = new QGroupBox(QStringLiteral("По операциям документа, руб."), this);
    auto* figureGrid = new QGridLayout(figures);
    figureGrid->addWidget(label(QStringLiteral("Получен аванс")), 0, 0);
    figureGrid->addWidget(lblReceived_, 0, 1, Qt::AlignRight);
    figureGrid->addWidget(label(QStringLiteral("Израсходовано")), 1, 0);
    figureGrid->addWidget(lblSpent_, 1, 1, Qt::AlignRight);
    figureGrid->addWidget(label(QStringLiteral("Остаток")), 0, 2);
    figureGrid->addWidget(lblRemainder_, 0, 3, Qt::AlignRight);
    figureGrid->addWidget(label(QStringLiteral("Перерасход")), 1, 2);
    figureGrid->addWidget(lblOverspend_, 1, 3, Qt::AlignRight);
    grid->addWidget(figures, row++, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint_);
    buttons->addStretch();
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdCancel_);
    grid->addLayout(buttons, row, 0, 1, 4);
    grid->setColumnStretch(1, 1);

    // Tab goes from the purpose straight to the name and the address. The requisites lookup was
    // created between them and now comes after the address.
    setTabOrder(txtPrim_, txtImOrg2_);
    setTabOrder(txtImOrg2_, txtAdrOrg2_);
    connect(cmdSave_, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdPrint_, &QPushButton::clicked, this, [this] { print(); });
    // A shortcut leaves the cursor in the box being typed in. That loses nothing, since save and
    // print read the boxes themselves.
    auto* ctrlS = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(ctrlS, &QShortcut::activated, this, [this] { save(); });
    auto* ctrlP = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(ctrlP, &QShortcut::activated, this, [this] { print(); });
    setMinimumWidth(640);
    // Comes last because it writes to the labels and boxes created above and sets the focus.
    showForm();
}

AdvanceReportDialog::~AdvanceReportDialog() = default;

// Overwrites the boxes with the form's header, so typing not yet taken by takeEntries is lost.
void AdvanceReportDialog::showForm() {
    const output::JournalDocument& d = form_.document;
    // Both values go into a single arg call, so a percent sign inside the document number is not
    // taken for a place marker.
    lblDocument_->setText(QStringLiteral("Авансовый отчет № %1 от %2")
                              .arg(d.numdok, d.datdok.toString(QStringLiteral("dd.MM.yyyy"))));
    const AdvanceFigures& f = form_.figures;
    lblPerson_->setText(f.person.isEmpty() ? QStringLiteral("(не указано в операциях)") : f.person);
    lblReceived_->setText(figureText(f.received));
    lblSpent_->setText(figureText(f.spent));
    lblRemainder_->setText(figureText(f.remainder()));
    lblOverspend_->setText(figureText(f.overspend()));
    const AdvanceHeader& h = form_.shown;
    txtPrim_->setText(h.s_prim);
    org_->set_value(qlonglong(h.c_tab_org));
    // Key 0 means no requisites row is chosen; the name is emptied too, so that an earlier one
    // does not stay beside it.
    if (h.c_tab_org == 0) {
        org_->set_im({});
    }
    txtImOrg2_->setText(h.im_org2);
    txtAdrOrg2_->setText(h.adr_org2);
    applyFocus();
}

// Copies without checking. Fields are refused in the form's cmdSave, so the header may hold text
// that is too long until then.
void AdvanceReportDialog::takeEntries() {
    AdvanceHeader& h = form_.shown;
    h.s_prim = txtPrim_->text();
    h.c_tab_org = org_->key();
    h.im_org2 = txtImOrg2_->text();
    h.adr_org2 = txtAdrOrg2_->text();
}

void AdvanceReportDialog::applyFocus() {
    switch (form_.focus) {
        case form_viddok_avans::Focus::Prim:
            txtPrim_->setFocus();
            break;
        case form_viddok_avans::Focus::ImOrg:
            txtImOrg2_->setFocus();
            break;
        case form_viddok_avans::Focus::AdrOrg:
            txtAdrOrg2_->setFocus();
            break;
        case form_viddok_avans::Focus::Org:
            // The lookup is a composite control, so the cursor goes to the text box inside it.
            org_->Cls_txt_spr1->Base_text1->setFocus();
            break;
        case form_viddok_avans::Focus::None:
            break;
    }
}

// The window closes only after a successful save. On a refusal it stays open with the typed text,
// and the cursor goes to the box the form named.
void AdvanceReportDialog::save() {
    takeEntries();
    if (form_.cmdSave()) {
        accept();
        return;
    }
    applyFocus();
}

// Prints the boxes as they stand, including text not yet saved, and leaves the window open.
void AdvanceReportDialog::print() {
    takeEntries();
    form_.cmdPrint();
}

void openAvans(shell::Session& session, std::int64_t counter,
               const grids::RecordEditForms* editForms, QWidget* parent,
               const std::function<int(QDialog&)>& execDialog) {
    // Declared before the dialog, so it is destroyed after it; the dialog keeps a reference to it.
    form_viddok_avans form(session);
    // Init has already shown its message when it gives false, so the function returns silently.
    if (!form.Init(counter)) {
        return;
    }
    AdvanceReportDialog dialog(form, session, editForms, parent, execDialog);
    execDialog(dialog);
}

}  // namespace vorn::cashdocs
