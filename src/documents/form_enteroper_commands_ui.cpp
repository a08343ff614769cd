// The shortcuts of the editor's panel: second entries, the copy of an operation, the
// templates, the link to a basis document and the document's contract with its labels. Each
// command fills the form's panel through its setters; the window shows the panel again and
// puts the focus where the command left it. Storing stays with "сохранить".

#include "documents/form_enteroper_ui.h"
#include "documents/operation_copy.h"
#include "documents/operation_link.h"
#include "documents/operation_templates.h"
#include "documents/second_entries.h"
#include "shell/services/cls_document.h"
#include "shell/services/session.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/cls_text_ui.h"
#include "ui/controls/control_look.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/grids/form_enter_string4_ui.h"
#include "ui/grids/record_edit_forms.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace vorn::documents {
namespace {

QToolButton* pictureButton(QWidget* parent, const QString& picture, QStyle::StandardPixmap other,
                           const QString& tip) {
    auto* b = new QToolButton(parent);
    const QString file = controls::pictureFile(picture);
    b->setIcon(file.isEmpty() ? parent->style()->standardIcon(other) : QIcon(file));
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QPixmap linkPicture(QWidget* w, bool linked) {
    const QString file = controls::pictureFile(linked ? QStringLiteral("grafic\\rxm\\a_pic1.bmp")
                                                      : QStringLiteral("grafic\\rxm\\a_pic2.bmp"));
    if (!file.isEmpty()) {
        return QPixmap(file);
    }
    return w->style()
        ->standardIcon(linked ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton)
        .pixmap(16, 16);
}

}  // namespace

struct EnterOperDialog::Shortcuts {
    Shortcuts(EnterOperDialog& w, form_enteroper& form, shell::Session& session)
        : window(w),
          lists(session, &w, w.editForms_.get()),
          second(session, form, lists),
          copy(session, form),
          templates(session, form, lists,
                    [&w, &session](const QString& initial) -> std::optional<QString> {
                        const QPoint at = w.cmdSaveTemplate->mapTo(&w, QPoint(0, 0));
                        grids::form_enter_string4 name(session.database(), 0, QString(), at.x(),
                                                       at.y(), {}, {}, {}, initial);
                        const auto typed = grids::EnterString4Dialog::run(name, &w);
                        if (!typed || !typed->isText()) {
                            return std::nullopt;
                        }
                        return typed->text();
                    }),
          link(session, form, lists) {}

    EnterOperDialog& window;
    grids::RecordLookupWindow lists;
    SecondEntries second;
    OperationCopy copy;
    OperationTemplates templates;
    OperationLink link;
    // A prepared second entry keeps the accounts, budget kind and subsidy codes it was given.
    bool secondEntry = false;
};

void EnterOperDialog::wireShortcuts(QGridLayout* head, QHBoxLayout* commands, QHBoxLayout* flags) {
    shortcuts_ = std::make_shared<Shortcuts>(*this, form_, session_);

    cmdProvCopy =
        pictureButton(this, QStringLiteral("grafic\\wizbmps\\wzcopy.bmp"),
                      QStyle::SP_FileDialogNewFolder, QStringLiteral(" Копирование операции "));
    commands->insertWidget(commands->indexOf(cmdTwoRecords) + 1, cmdProvCopy);

    cmdSaveTemplate = pictureButton(this, QStringLiteral("grafic\\wizbmps\\wzsave.bmp"),
                                    QStyle::SP_DialogSaveButton,
                                    QStringLiteral(" сохранить данные операции в шаблон "));
    cmdOpenTemplate = pictureButton(this, QStringLiteral("grafic\\wizbmps\\wzopen.bmp"),
                                    QStyle::SP_DialogOpenButton,
                                    QStringLiteral(" загрузить данные операции из шаблона "));
    cmdLinkToDok =
        pictureButton(this, QStringLiteral("grafic\\wizbmps\\wzlink.bmp"), QStyle::SP_FileLinkIcon,
                      QStringLiteral(" заполнение реквизитов на основании документа ... "));
    imgLinkToDok = new QLabel(this);
    int at = flags->indexOf(cmdMat);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSaveTemplate, cmdOpenTemplate,
                                                      cmdLinkToDok, imgLinkToDok}) {
        flags->insertWidget(at++, w);
    }

    auto* by = new controls::ClickLabel(QStringLiteral("по"), this);
    auto* contractCaption = new controls::ClickLabel(QStringLiteral("Договору:"), this);
    contractCaption->setToolTip(QStringLiteral("Двойной щелчок - документ без договора"));
    // A double click on either label leaves the document without contract.
    for (controls::ClickLabel* l : {by, contractCaption}) {
        connect(l, &controls::ClickLabel::doubleClicked, this,
                [this] { run([this] { OperationLink::clearContract(form_.header); }); });
    }
    lblDogovor1 = by;
    lblDogovor2 = contractCaption;
    auto* contract = new QHBoxLayout;
    // The contract is chosen from its list, never typed: the tab passes it by.
    Cls_txt_spr_dogovor1 = new controls::cls_txt_spr_dogovor(context_, *chosenRecords_, this);
    Cls_txt_spr_dogovor1->Cls_txt_spr1->Base_text1->setFocusPolicy(Qt::ClickFocus);
    Cls_txt_spr_dogovor1->Cls_txt_spr1->Base_button1->setFocusPolicy(Qt::NoFocus);
    Cls_txt_spr_dogovor1->setMinimumWidth(320);
    contract->addWidget(lblDogovor1);
    contract->addWidget(lblDogovor2);
    contract->addWidget(Cls_txt_spr_dogovor1);
    contract->addStretch();
    head->addLayout(contract, 3, 0, 1, 10);

    // A command's anchor: below its button, in the window's coordinates.
    auto below = [this](QWidget* b) { return b->mapTo(this, QPoint(0, b->height())); };
    auto focusOn = [this](ShortcutFocus f) {
        switch (f) {
            case ShortcutFocus::Sum:
                txtSum->setFocus();
                break;
            case ShortcutFocus::DebitAnalytic:
                Cls_text_anD->setFocus();
                break;
            case ShortcutFocus::CreditAnalytic:
                Cls_text_anK->setFocus();
                break;
            case ShortcutFocus::Kind:
                txtKodDok->setFocus();
                break;
            case ShortcutFocus::Debit:
                Cls_text_schD->setFocus();
                break;
            case ShortcutFocus::None:
                break;
        }
    };

    // The hot key Ctrl+R of the window clicks the button.
    connect(cmdTwoRecords, &QPushButton::clicked, this, [this, below, focusOn] {
        const QPoint p = below(cmdTwoRecords);
        bool prepared = false;
        run([&] { prepared = shortcuts_->second.cmdTwoRecords(p.y(), p.x()); });
        if (prepared) {
            shortcuts_->secondEntry = true;
            showShortcuts();
            focusOn(shortcuts_->second.focusAfter);
        }
    });
    connect(cmdProvCopy, &QToolButton::clicked, this,
            [this] { run([this] { shortcuts_->copy.cmdProvCopy(); }); });
    // The material lines of the operation, in the materials' window given from above.
    connect(cmdMat, &QPushButton::clicked, this, [this] {
        run([this] {
            shell::cls_Document oDocument(session_.database());
            shortcuts_->copy.cmdProvMat(oDocument, print_.form_dvimat);
        });
    });
    connect(cmdSaveTemplate, &QToolButton::clicked, this,
            [this] { run([this] { shortcuts_->templates.cmdSaveTemplate(); }); });
    connect(cmdOpenTemplate, &QToolButton::clicked, this, [this, below, focusOn] {
        const QPoint p = below(cmdOpenTemplate);
        run([&] { shortcuts_->templates.cmdOpenTemplate(p.y(), p.x()); });
        focusOn(shortcuts_->templates.focusAfter);
    });
    connect(cmdLinkToDok, &QToolButton::clicked, this, [this, below, focusOn] {
        const QPoint p = below(cmdLinkToDok);
        run([&] { shortcuts_->link.cmdLinkToDok(p.y(), p.x()); });
        focusOn(shortcuts_->link.focusAfter);
    });
    // The picker steps its variant first; the pair rules follow the new one.
    const std::pair<controls::cls_text_doh*, bool> pickers[] = {{Cls_text_dohD, true},
                                                                {Cls_text_dohK, false}};
    for (const auto& [picker, debit] : pickers) {
        connect(picker->cmdVariant, &QPushButton::clicked, this, [this, picker, debit] {
            if (!form_.panelOpen() || showing_) {
                return;
            }
            run([this, picker, debit] {
                shortcuts_->templates.variantChanged(debit, picker->get_variant());
            });
        });
    }
}

void EnterOperDialog::showContract() {
    const std::int64_t key = form_.header.c_dogovor;
    Cls_txt_spr_dogovor1->set_value(db::Value(key));
    // The picker keeps its text for an empty key; a document without contract shows none.
    if (key == 0) {
        Cls_txt_spr_dogovor1->set_im({});
    }
}

void EnterOperDialog::takeContract() {
    form_.header.c_dogovor = Cls_txt_spr_dogovor1->key();
}

void EnterOperDialog::showShortcuts() {
    const bool panel = form_.panelOpen();
    if (!panel) {
        shortcuts_->secondEntry = false;
    }
    cmdTwoRecords->setEnabled(!panel);
    cmdProvCopy->setEnabled(!panel);
    cmdLinkToDok->setEnabled(panel);
    imgLinkToDok->setPixmap(linkPicture(this, form_.save_id_link_op != 0));
    if (panel && shortcuts_->secondEntry) {
        for (QWidget* w : std::initializer_list<QWidget*>{Cls_text_schD, Cls_text_schK, txtVidb,
                                                          txtDkd, txtRasdd}) {
            w->setEnabled(false);
        }
    }
}

}  // namespace vorn::documents
