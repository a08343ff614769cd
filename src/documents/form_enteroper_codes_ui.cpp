// The code fields of the editor's panel: a field's leaving runs its validation in the form's
// code fields, and the panel shows back what it filled or cleared and the names it found.

#include "documents/form_enteroper_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/cls_text_ui.h"
#include "ui/controls/record_pickers_ui.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <tuple>

namespace vorn::documents {
namespace {

// The caption at a place of the panel; its double click is told.
controls::ClickLabel* caption(QGridLayout* grid, int row, int column) {
    QLayoutItem* item = grid->itemAtPosition(row, column);
    return item ? qobject_cast<controls::ClickLabel*>(item->widget()) : nullptr;
}

// Where a lookup opens, in the window's coordinates: the given offsets or the pointer's
// offset over the box, plus the box's place in the window.
QPoint anchor(QWidget& box, std::optional<std::pair<int, int>> offsets) {
    QPoint point =
        offsets ? QPoint(offsets->second, offsets->first) : box.mapFromGlobal(QCursor::pos());
    return point + box.mapTo(box.window(), QPoint(0, 0));
}

}  // namespace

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
                    afterAccount(side);
                });
    }
    wireAccountLookups();
    connect(txtStDop, &QLineEdit::editingFinished, this, [this] {
        if (!showing_ && form_.panelOpen()) {
            lblStDop->setText(form_.codeFields.validPurpose(txtStDop->text()));
        }
    });
    wirePlainLookups(panel);
}

void EnterOperDialog::afterAccount(OperationCodeFields::Side side) {
    const bool debit = side == OperationCodeFields::Side::Debit;
    controls::cls_text_sch* account = debit ? Cls_text_schD : Cls_text_schK;
    const QString value = account->get_value();
    // Items of a territorial account must carry their territory code.
    (debit ? Cls_text_anD : Cls_text_anK)->local_where = form_.codeFields.itemCondition(value);
    // An expense account moved to another group of three digits takes the article's
    // administrator back to the budget kind's default.
    if ((debit ? Cls_text_dohD : Cls_text_dohK)->get_variant() == u"Р" &&
        OperationCodeFields::resetsArticleAdm(account->Cls_text1->Base_text1->gotfocus_value(),
                                              value)) {
        Cls_text_ekr1->set_adm_default(txtVidb->text().trimmed());
    }
}

void EnterOperDialog::wireAccountLookups() {
    const std::tuple<controls::cls_text_sch*, controls::cls_text_sch*, OperationCodeFields::Side,
                     const char*>
        accounts[] = {
            {Cls_text_schD, Cls_text_schK, OperationCodeFields::Side::Debit, " (Дебет)"},
            {Cls_text_schK, Cls_text_schD, OperationCodeFields::Side::Credit, " (Кредит)"}};
    for (const auto& [account, other, side, caption] : accounts) {
        account->Cls_text1->save_caption =
            QStringLiteral(" Бухгалтерские счета") + QString::fromUtf8(caption);
        account->Cls_text1->save_field3 = QStringLiteral("fl_itog");
        account->Cls_text1->Base_text1->lookup =
            [this, account, other, side](std::optional<std::pair<int, int>> offsets) {
                QLineEdit* box = account->Cls_text1->Base_text1;
                const QPoint where = anchor(*box, offsets);
                if (other->get_value().trimmed().isEmpty()) {
                    // The chart: the account is validated when the field is left.
                    form_.fl_Valid = false;
                    const auto chosen = chooseCode(controls::LookupRequest{
                        *account->Cls_text1, box->text().trimmed(), where.y(), where.x()});
                    form_.fl_Valid = true;
                    if (chosen && !chosen->isEmpty()) {
                        box->setText(*chosen);
                        box->setFocus(Qt::OtherFocusReason);
                    }
                    account->check();
                    return;
                }
                const auto key = chooseRecord(form_.codeFields.correspondenceLookup(
                    side, account->get_value(), other->get_value(), where.y(), where.x()));
                if (!key) {
                    return;
                }
                const QString chosen = form_.codeFields.correspondenceAccount(side, *key);
                if (chosen.isEmpty()) {
                    return;
                }
                account->set_value(chosen);
                // The validation runs at once, as if the field had been left.
                emit box->editingFinished();
            };
    }
}

void EnterOperDialog::wirePlainLookups(QGridLayout* panel) {
    // A choice goes into the box and is validated as if typed.
    auto take = [this](QLineEdit* box, const std::optional<QString>& chosen) {
        if (!chosen || chosen->trimmed().isEmpty() || !form_.panelOpen()) {
            return;
        }
        box->setText(chosen->trimmed());
        box->setFocus(Qt::OtherFocusReason);
        emit box->editingFinished();
    };
    for (controls::base_text* box : {txtStAn, txtStAn2}) {
        connect(box, &controls::base_text::lookupRequested, this, [this, box, take] {
            take(box, chooseStatAn(Cls_text_ekr1->get_value().trimmed(), box->text().trimmed()));
        });
    }
    connect(txtStDop, &controls::base_text::lookupRequested, this, [this, take] {
        take(txtStDop, chooseCode(controls::LookupRequest{OperationCodeFields::purposeBook(),
                                                          txtStDop->text().trimmed()}));
    });
    const std::pair<controls::base_text*, int> correspondents[] = {
        {txtKorAn, 1}, {txtKorAn2, 2}, {txtKorAn3, 3}};
    for (const auto& [box, which] : correspondents) {
        connect(box, &controls::base_text::lookupRequested, this, [this, box, which, take] {
            const QPoint where = box->mapTo(this, QPoint(0, 0));
            take(box,
                 chooseCode(controls::LookupRequest{OperationCodeFields::correspondentBook(which),
                                                    box->text().trimmed(), where.y(), where.x()}));
        });
    }

    // The income section offers the sections of the organisation's subdivisions only.
    connect(txtStAn3, &controls::base_text::lookupRequested, this, [this, take] {
        const QPoint where = txtStAn3->mapTo(this, QPoint(0, 0));
        take(txtStAn3,
             chooseCode(controls::LookupRequest{form_.codeFields.incomeSectionBook(),
                                                txtStAn3->text().trimmed(), where.y(), where.x()}));
    });

    // Either caption of the subsidy code empties both boxes and the code's name.
    for (int column : {0, 2}) {
        if (controls::ClickLabel* c = caption(panel, 7, column)) {
            connect(c, &controls::ClickLabel::doubleClicked, this, [this] {
                if (!form_.panelOpen() || !txtDkd->isEnabled()) {
                    return;
                }
                txtDkd->clear();
                txtRasdd->clear();
                emit txtDkd->editingFinished();
            });
        }
    }

    // From 2022 the expense kind of a gratuitous transfer may stand in analytic article 2's
    // place; while it is shown and open, the caption's double click empties it.
    if (controls::ClickLabel* c = caption(panel, 5, 4)) {
        connect(c, &controls::ClickLabel::doubleClicked, this, [this] {
            controls::cls_txt_spr_enum* transfer = Cls_txt_spr_enum_kvr_peredacha;
            if (!transfer->isHidden() && transfer->isEnabled()) {
                transfer->set_value(db::Value());
            }
        });
    }
}

void EnterOperDialog::showCodeNames() {
    const Operation& o = form_.panel;
    lblStAn->setText(form_.codeFields.analyticArticleName(o.stat, o.statan));
    lblStAn2->setText(form_.codeFields.analyticArticleName(o.stat, o.statan2));
    lblDkd->setText(form_.fl_Valid ? form_.codeFields.subsidyName(o.dkd) : lblDkd->text());
}

}  // namespace vorn::documents
