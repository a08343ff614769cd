// The panel's part that the account pair decides: the correspondence's name, the expense
// classification opened or closed as one, the income section, the five flag boxes and the
// material lines, as kor_sch_refresh leaves them; and from 2022 the expense kind of a
// gratuitous transfer, which takes analytic article 2's place for such a pair. The analytic
// pickers' item list is given its item editor here too.

#include "documents/form_enteroper_ui.h"
#include "reference/form_analitika_edit_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/controls/record_pickers_ui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace vorn::documents {

namespace {

const QString kTransferTip = QStringLiteral("Вид расходов (КВР) при безвозмездной передаче");

void showBox(QCheckBox* box, const FlagBox& state) {
    box->setEnabled(state.enabled);
    box->setChecked(state.checked);
}

}  // namespace

void EnterOperDialog::buildPairs(QGridLayout* panel) {
    // The item list of the analytic pickers adds and changes items through their editor.
    lookup_.namedEditDialog = [this](const grids::SprEditRequest& request) {
        return reference::openAnalitikaEditForList(session_, request, this);
    };

    // The row between the budget classification and the analytic articles is the caption's.
    lblImKorSch = new QLabel(this);
    lblImKorSch->setObjectName(QStringLiteral("lblImKorSch"));
    panel->addWidget(lblImKorSch, 4, 0, 1, 6);

    records_ = std::make_unique<grids::RecordLookupWindow>(session_, this);
    auto* transfer = new controls::cls_txt_spr_enum(context_, *records_, this);
    transfer->setObjectName(QStringLiteral("Cls_txt_spr_enum_kvr_peredacha"));
    transfer->book.save_field_gr_value = QStringLiteral("014");
    transfer->book.save_field_view = transfer->book.save_field_kod;
    transfer->setToolTip(QStringLiteral(" Вид расходов (КВР) при безвозмездной передаче "));
    transfer->hide();
    Cls_txt_spr_enum_kvr_peredacha = transfer;
    // It stands where analytic article 2 stands, and only one of them shows.
    if (QLayoutItem* item = panel->itemAtPosition(5, 4)) {
        Label21 = qobject_cast<QLabel*>(item->widget());
    }
    panel->addWidget(transfer, 5, 5);
    panelBoxes_.push_back(transfer);
    wireSubsidyCodes();
}

void EnterOperDialog::visible_kvr_peredacha(const QString& d, const QString& k) {
    const auto transfer = form_.rules().visible_kvr_peredacha(d, k);
    if (!transfer) {
        return;  // before 2022 the panel never switches
    }
    txtStAn2->setVisible(!*transfer);
    if (lblStAn2) {
        lblStAn2->setVisible(!*transfer);
    }
    if (Label21) {
        QFont font = Label21->font();
        font.setBold(*transfer);
        Label21->setFont(font);
        Label21->setText(*transfer ? QStringLiteral("ПЕРЕДАЧА:") : QStringLiteral("Ст. А2:"));
        Label21->setStyleSheet(*transfer ? QStringLiteral("color: red;") : QString());
        Label21->setToolTip(*transfer ? kTransferTip : QString());
    }
    Cls_txt_spr_enum_kvr_peredacha->setVisible(*transfer);
    Cls_txt_spr_enum_kvr_peredacha->setStyleSheet(
        *transfer ? QStringLiteral("QLineEdit { background: rgb(255, 255, 192); }")
                  : QStringLiteral("QLineEdit { background: white; }"));
}

void EnterOperDialog::applyPairs() {
    if (!form_.panelOpen()) {
        return;
    }
    // The rules read the panel as typed; what they emptied or proposed is shown back.
    takePanel();
    form_.kor_sch_refresh();
    const PairPanel& p = form_.pairState;
    // The window may be showing itself already (refresh runs this too).
    const bool wasShowing = showing_;
    showing_ = true;
    showPanel();
    showing_ = wasShowing;
    showCodeNames();
    if (!p.d.isEmpty() && !p.k.isEmpty()) {
        visible_kvr_peredacha(p.d, p.k);
    }
    lblImKorSch->setText(p.caption);
    if (p.admDefaultWanted && Cls_text_ekr1->get_adm().trimmed().isEmpty()) {
        Cls_text_ekr1->set_adm_default(form_.panel.vidb);
        form_.panel.statadm = Cls_text_ekr1->get_adm();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Cls_text_ekr1, Cls_text_fkr1, Cls_text_podr1,
                                                      Cls_text_kcsr1, Cls_text_kvr1, txtStAn,
                                                      txtStAn2, Cls_txt_spr_enum_kvr_peredacha}) {
        w->setEnabled(p.expenseOpen);
    }
    txtStAn3->setEnabled(p.incomeSectionOpen);
    showBox(chkBackKass, p.backKass);
    showBox(chkBack_Old_Y, p.backOldY);
    showBox(chkBack_Old_D, p.backOldD);
    showBox(chkBO_Next, p.boNext);
    showBox(chkNot_KassOp, p.notKassOp);
    cmdMat->setEnabled(p.matUchet);
}

void EnterOperDialog::showPairs() {
    const Operation& o = form_.panel;
    // A row of the list shows which of the two boxes its statan2 belongs to.
    if (!o.schd.trimmed().isEmpty() && !o.schk.trimmed().isEmpty()) {
        visible_kvr_peredacha(o.schd.trimmed(), o.schk.trimmed());
    }
    if (!Cls_txt_spr_enum_kvr_peredacha->isHidden()) {
        Cls_txt_spr_enum_kvr_peredacha->set_kod(o.statan2);
    }
}

void EnterOperDialog::takePairs(Operation& o) {
    // The store takes statan2 from whichever of the two boxes shows.
    if (!Cls_txt_spr_enum_kvr_peredacha->isHidden()) {
        o.statan2 = Cls_txt_spr_enum_kvr_peredacha->get_kod();
    }
}

}  // namespace vorn::documents
