/*
 * Builds the organisation card from a table of boxes and passes what is typed on to
 * form_konfigb_edit, which holds the data and does the saving. Entries go from the widgets to the
 * form in takeEntries, before an account command or a save; the accounts list goes the other way,
 * rebuilt by showAccounts after each change. The list's current row is mirrored in
 * form_.currentAccount, which the account commands work on. The dialog closes as accepted only
 * when cmdSave returns a code.
 */
#include "settings/form_konfigb_edit_ui.h"

#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn::settings {

namespace {

// One requisite on the card: column must be a name from KonfigbFields::columns(), and name is both
// the object name and the key in boxes_.
struct Box {
    const char16_t* column;
    const char* name;
    const char* caption;
};

// The requisites as the card lays them out: two columns of boxes.
const Box kBoxes[] = {
    {u"organ", "txtOrgan", "Кр. наим.:"},
    {u"organfull", "txtOrganfull", "Полное наим-е:"},
    {u"rukfio", "txtRukfio", "Руководитель:"},
    {u"dolg", "txtDolg", "Рук.Должность:"},
    {u"glavfio", "txtGlavfio", "Гл. бухгалтер:"},
    {u"glavdolg", "txtGlavdolg", "Г.б.Должность:"},
    {u"twobuhfio", "txtTwobuhfio", "Второй бух.:"},
    {u"kassirfio", "txtKassirfio", "Кассир:"},
    {u"adrpr", "txtAdrpr", "Адрес:"},
    {u"rk", "txtRk", "РК (расп. кред.):"},
    {u"imrk", "txtImrk", "Наим-е РК:"},
    {u"okonh", "txtOkonh", "ОКОНХ:"},
    {u"okpo", "txtOkpo", "ОКПО:"},
    {u"krn", "txtKrn", "КРН:"},
    {u"inn", "txtInn", "ИНН:"},
    {u"kpp", "txtKpp", "КПП:"},
    {u"glava", "txtGlava", "К. ППП.:"},
    {u"kodadm", "txtKodAdm", "Адм.Дох.:"},
    {u"statadm", "txtStatAdm", "Адм.Расх.:"},
    {u"istadm", "txtIstAdm", "Адм.Ист.:"},
};

// Compares the text of the names, not their addresses. The callers dereference the result at once,
// so every column in kBoxes must also be in KonfigbFields::columns().
QString* fieldOf(KonfigbFields& fields, const char16_t* column) {
    for (const auto& c : KonfigbFields::columns()) {
        if (QStringView(c.name) == QStringView(column)) {
            return &(fields.*c.field);
        }
    }
    return nullptr;
}

bool isAdmCode(const char* name) {
    return QByteArray(name) == "txtKodAdm" || QByteArray(name) == "txtStatAdm" ||
           QByteArray(name) == "txtIstAdm";
}

}  // namespace

// form_konfigb_edit cannot be copied, so form_ is the caller's own object and must outlive the
// dialog. The boxes are filled from it once, here.
KonfigbEditDialog::KonfigbEditDialog(form_konfigb_edit& form, shell::Session& session,
                                     QWidget* parent)
    : QDialog(parent, shell::kNoWindowButtons), form_(form) {
    setObjectName(QStringLiteral("form_konfigb_edit"));
    setWindowTitle(QStringLiteral(" "));  // the card has no title text
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    int i = 0;
    for (const auto& b : kBoxes) {
        auto* box = new controls::base_text(session.oadm, this);
        box->setObjectName(QString::fromLatin1(b.name));
        controls::fitToColumn(*box, u"konfigb", b.column);
        box->setText(*fieldOf(form_.fields, b.column));
        // txtGlava takes up to three digits like the administrator codes, but it may stay empty:
        // the "000" below is for those three only.
        const bool code = isAdmCode(b.name) || QByteArray(b.name) == "txtGlava";
        if (code) {
            // The pattern accepts an empty box on purpose. QLineEdit emits editingFinished only
            // for acceptable text, so with at least one digit required the handler that restores
            // "000" would not run on an emptied box.
            box->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("\\d{0,3}")), box));
            controls::refuseNonDigitPastes(*box);
        }
        if (isAdmCode(b.name)) {
            box->setToolTip(QStringLiteral(" Код администратора "));
            connect(box, &QLineEdit::editingFinished, this,
                    [box] { box->setText(form_konfigb_edit::leaveAdmCode(box->text())); });
        }
        boxes_[QString::fromLatin1(b.name)] = box;
        // Ten boxes to a column, each taking a label cell and an entry cell. Box 13 (krn) gives
        // row 3 and col 2: its label stands in grid column 2, its entry in column 3.
        const int row = i % 10;
        const int col = (i / 10) * 2;
        if (col > 0) {
            box->setMinimumWidth(230);  // room for a source code of the row below
        }
        grid->addWidget(new QLabel(QString::fromUtf8(b.caption), this), row, col);
        grid->addWidget(box, row, col + 1);
        ++i;
    }
    boxes_[QStringLiteral("txtOrganfull")]->setMinimumWidth(360);
    // Captures by reference, which holds only because it is called within this constructor. The
    // lookup handler inside runs later and therefore captures the box pointer by value.
    auto sourceBox = [&](const char* name, const QString& text, const char* tip) {
        auto* box = new controls::base_text(session.oadm, this);
        box->setObjectName(QString::fromLatin1(name));
        // The mask is set before the text, so that the stored code is laid into its groups.
        controls::setMaskedEntry(*box, QString::fromLatin1(form_konfigb_edit::kSourceMask));
        box->setText(text);
        box->setToolTip(QString::fromUtf8(tip));
        connect(box, &controls::base_text::lookupRequested, this, [this, box](int, int) {
            // lookupSource changes a string in place, so the text goes through a local copy; after
            // Cancel the same text is put back.
            QString text = box->text();
            form_.lookupSource(text);
            box->setText(text);
        });
        return box;
    };
    txtIstD_ = sourceBox("txtIstD", form_.txtIstD, " Источник дебета (по умолчанию) ");
    txtIstK_ = sourceBox("txtIstK", form_.txtIstK, " Источник кредита (по умолчанию) ");
    grid->addWidget(new QLabel(QStringLiteral("Ист. дебет:"), this), 10, 0);
    grid->addWidget(txtIstD_, 10, 1);
    grid->addWidget(new QLabel(QStringLiteral("Ист. кредит:"), this), 10, 2);
    grid->addWidget(txtIstK_, 10, 3);
    auto* bank = new QHBoxLayout;
    bank->addWidget(new QLabel(QStringLiteral("Банк. рек-ты:"), this));
    lblBankrek_ = new QLabel(form_.requisitesName(), this);
    lblBankrek_->setObjectName(QStringLiteral("Cls_txt_spr_bankrek1"));
    lblBankrek_->setFrameShape(QFrame::StyledPanel);
    lblBankrek_->setMinimumWidth(480);
    bank->addWidget(lblBankrek_, 1);
    auto* cmdBank = shell::button(this, "cmdBankrek", QStringLiteral("..."));
    cmdBank->setFocusPolicy(Qt::NoFocus);
    bank->addWidget(cmdBank);
    top->addLayout(bank);
    connect(cmdBank, &QPushButton::clicked, this, [this] {
        form_.cmdChooseRequisites();
        // Refreshed after Cancel too, since the lookup window may itself have moved or removed the
        // mark.
        lblBankrek_->setText(form_.requisitesName());
    });

    top->addWidget(new QLabel(QStringLiteral("Расчетные и лицевые счета:"), this));
    auto* accounts = new QHBoxLayout;
    lstRsch_ = new QTreeWidget(this);
    lstRsch_->setObjectName(QStringLiteral("lstRsch"));
    lstRsch_->setColumnCount(6);
    lstRsch_->setHeaderHidden(true);
    lstRsch_->setRootIsDecorated(false);
    // The six widths stand in the order of the texts in showAccounts; a new column has to be added
    // in both places and in the column count.
    const int widths[] = {149, 17, 17, 17, 1000, 1};
    for (int c = 0; c < 6; ++c) {
        lstRsch_->setColumnWidth(c, widths[c]);
    }
    lstRsch_->setMinimumHeight(110);
    accounts->addWidget(lstRsch_, 1);
    auto* side = new QVBoxLayout;
    auto* cmdNew = shell::iconButton(this, "cmdNew", QStyle::SP_FileIcon,
                                     QStringLiteral(" Добавить новый расчетный счет "));
    auto* cmdChange = shell::iconButton(this, "cmdChange", QStyle::SP_FileDialogDetailedView,
                                        QStringLiteral(" Редактировать расчетный счет "));
    auto* cmdDelete = shell::iconButton(this, "cmdDelete", QStyle::SP_TrashIcon,
                                        QStringLiteral(" Удалить расчетный счет "));
    // Without focus of their own, the buttons do not pull it from the box being typed in when they
    // are clicked.
    for (auto* b : {cmdNew, cmdChange, cmdDelete}) {
        b->setFocusPolicy(Qt::NoFocus);
        side->addWidget(b);
    }
    side->addStretch();
    accounts->addLayout(side);
    top->addLayout(accounts);
    // Shared by the buttons and the list's keys. The entries are taken first because a new account
    // is proposed with the full name as typed now; the list is then rebuilt from the form and gets
    // the focus back for the next key.
    auto act = [this](void (form_konfigb_edit::*action)()) {
        takeEntries();
        (form_.*action)();
        showAccounts();
        lstRsch_->setFocus();
    };
    connect(cmdNew, &QToolButton::clicked, this, [act] { act(&form_konfigb_edit::cmdNewAccount); });
    connect(cmdChange, &QToolButton::clicked, this,
            [act] { act(&form_konfigb_edit::cmdChangeAccount); });
    connect(cmdDelete, &QToolButton::clicked, this,
            [act] { act(&form_konfigb_edit::cmdDeleteAccount); });
    // The list's own keys, alive only while it has the focus.
    const std::pair<QKeySequence, void (form_konfigb_edit::*)()> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), &form_konfigb_edit::cmdNewAccount},
        {QKeySequence(Qt::CTRL | Qt::Key_M), &form_konfigb_edit::cmdChangeAccount},
        {QKeySequence(Qt::CTRL | Qt::Key_Delete), &form_konfigb_edit::cmdDeleteAccount},
    };
    for (const auto& [key, action] : keys) {
        auto* shortcut = new QShortcut(key, lstRsch_);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [act, action] { act(action); });
    }
    // With no current item the index is -1, the form's own value for none, so it needs no case of
    // its own.
    connect(lstRsch_, &QTreeWidget::currentItemChanged, this, [this] {
        form_.currentAccount = lstRsch_->indexOfTopLevelItem(lstRsch_->currentItem());
    });
    // The index is taken before showAccounts, which destroys the clicked item together with the
    // rest of the list.
    connect(lstRsch_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        form_.markDefaultAccount(lstRsch_->indexOfTopLevelItem(item));
        showAccounts();
    });
    // Ctrl+W, the key of the list's action, marks the current row as the double click does.
    auto* markKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), lstRsch_);
    markKey->setContext(Qt::WidgetShortcut);
    connect(markKey, &QShortcut::activated, this, [this] {
        form_.markDefaultAccount(form_.currentAccount);
        showAccounts();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cmdSave = shell::button(this, "cmdSave", QStringLiteral(" Сохранить"));
    auto* cmdCancel = shell::button(this, "cmdCancel", QStringLiteral("  Отменить "));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    top->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            [this] { save(); });
    showAccounts();
    // Comes last, because the size hint depends on the finished layout.
    setFixedSize(sizeHint());
}

// The two source boxes are not in boxes_, so they are looked up by name separately; an unknown
// name gives a null pointer.
controls::base_text* KonfigbEditDialog::box(const QString& name) const {
    auto it = boxes_.find(name);
    if (it != boxes_.end()) {
        return it->second;
    }
    return name == QLatin1String("txtIstD")   ? txtIstD_
           : name == QLatin1String("txtIstK") ? txtIstK_
                                              : nullptr;
}

// Until this runs, the form holds the values of the previous call. The requisites are passed on as
// typed, since write trims them.
void KonfigbEditDialog::takeEntries() {
    for (const auto& b : kBoxes) {
        *fieldOf(form_.fields, b.column) = boxes_[QString::fromLatin1(b.name)]->text();
    }
    // An empty masked box holds only its blanks.
    form_.txtIstD = txtIstD_->text().trimmed();
    form_.txtIstK = txtIstK_->text().trimmed();
}

void KonfigbEditDialog::showAccounts() {
    // Rebuilding must not reach the currentItemChanged handler: it would overwrite
    // form_.currentAccount, which is needed at the end to find the current row again.
    QSignalBlocker quiet(lstRsch_);
    lstRsch_->clear();
    for (const auto& a : form_.accounts()) {
        const QString mark = a.fl_def ? QStringLiteral("v") : QString();
        auto* item = new QTreeWidgetItem(lstRsch_);
        const QString texts[] = {a.rsch, a.typesch, mark, a.fl_sch, a.im, a.im_org};
        for (int c = 0; c < 6; ++c) {
            // A filled cell gets a leading space as a margin, while an empty one stays empty.
            item->setText(c, texts[c].isEmpty() ? QString() : QLatin1Char(' ') + texts[c]);
        }
    }
    // An account of twenty digits is read whole, whatever the font makes of them.
    lstRsch_->resizeColumnToContents(0);
    // Column 0 grows with a long account number but does not shrink below its initial 149.
    lstRsch_->setColumnWidth(0, std::max(149, lstRsch_->columnWidth(0)));
    // The index may be -1, or point at a row just added by the form; the list takes over whichever
    // row the form holds as current.
    if (form_.currentAccount >= 0 && form_.currentAccount < lstRsch_->topLevelItemCount()) {
        lstRsch_->setCurrentItem(lstRsch_->topLevelItem(form_.currentAccount));
    }
}

// When nothing was saved, cmdSave has already told the user why, and the dialog stays open with
// the entries kept. saved_ is set before accept(), so the code is there for the caller once the
// dialog closes.
void KonfigbEditDialog::save() {
    takeEntries();
    if (auto code = form_.cmdSave()) {
        saved_ = code;
        accept();
    }
}

}  // namespace vorn::settings
