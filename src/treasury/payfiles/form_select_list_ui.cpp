/*
 * Builds the export dialog in code and keeps its widgets in step with one form_select_list, which
 * holds the values and does the saving. Data runs both ways: showForm copies the form into the
 * boxes, and the handlers connected in the constructor write each edit back. The flag showing_
 * separates the two directions, so that filling a box is not taken for a user's choice. showForm
 * ends in showFormat, which picks the panels for the current mode and ends in showColours, which
 * marks the boxes still lacking a value. Save and DBF pass their outcome to act, which either
 * leads the user to the refused value or closes the dialog through done.
 */
#include "treasury/payfiles/form_select_list_ui.h"

#include "shell/forms/dialog_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/window_keys_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorn::treasury {

namespace {

using F = form_file_settings::Field;
using C = form_select_list::Colored;

// Background of a box whose value is still lacking; colour paints white once the value is there.
const QColor kLacking(255, 255, 128);

// Sets the box's own palette, so the mark must be taken off as well as put on: callers pass every
// box each time, not only the lacking ones.
void colour(QWidget* box, bool lacking) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, lacking ? kLacking : QColor(Qt::white));
    // A combo box that cannot be typed in may be drawn with the Button role instead of Base, so
    // both are set for it.
    if (qobject_cast<QComboBox*>(box)) {
        p.setColor(QPalette::Button, lacking ? kLacking : QColor(Qt::white));
    }
    box->setPalette(p);
    box->setAutoFillBackground(true);
}

// Unchecked cast: it holds because each filled slot of boxes_ gets its widget from line(). A box
// of another class put into boxes_ would make this undefined behaviour.
QLineEdit* asLine(QWidget* w) {
    return static_cast<QLineEdit*>(w);
}

}  // namespace

// Makes a box limited to `length` characters, and to `mask` when one is given. It has no parent
// yet; the layout it is added to gives it one, which then owns it. The masks start at zero digits,
// as in \d{0,5}, so that a box can be emptied and typed from the start.
QLineEdit* SelectListDialog::line(int length, const QString& mask) {
    auto* e = new QLineEdit;
    if (!mask.isEmpty()) {
        // Digits only: a mask of the box's length.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(mask), e));
    }
    e->setMaxLength(length);
    // A paste longer than the room left is refused whole, not kept cut to the box.
    controls::refuseLongPastes(*e);
    return e;
}

// Widgets are built and filled first, then connected, then loaded by showForm, and only then
// measured. The form is kept by reference and must outlive the dialog.
SelectListDialog::SelectListDialog(form_select_list& form, int top, int left, QSize main,
                                   QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName(QStringLiteral("form_select_list"));
    setWindowTitle(QStringLiteral("Выгрузка реестра платёжных поручений в текстовый файл..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);

    // The top.
    auto* topForm = new QFormLayout;
    account_ = new QComboBox;
    account_->setObjectName(QStringLiteral("m_ComboList"));
    // Rows follow the order of form_.accounts(), because the row index is what selectAccount
    // receives and accountIndex gives back. An account "123" named "Main" shows as "123  Main";
    // without a name only the number shows.
    for (const auto& a : form_.accounts()) {
        account_->addItem(a.name.isEmpty() ? a.number : a.number + QStringLiteral("  ") + a.name);
    }
    topForm->addRow(QStringLiteral("Расчётный счёт:"), account_);
    kind_ = new QPushButton;
    kind_->setObjectName(QStringLiteral("m_Tip_File"));
    // Pressed means the payment order kind, released the other one. The caption is not set here
    // but in showForm, which keeps it in line with the state.
    kind_->setCheckable(true);
    format_ = new QComboBox;
    format_->setObjectName(QStringLiteral("m_Check2"));
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(kind_, 1);
    kindRow->addWidget(format_);
    topForm->addRow(kindRow);
    folder_ = new QLineEdit;
    folder_->setObjectName(QStringLiteral("m_File"));
    folder_->setReadOnly(true);
    auto* choose = new QPushButton(QStringLiteral("..."));
    choose->setFixedWidth(28);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_);
    folderRow->addWidget(choose);
    topForm->addRow(QStringLiteral("Путь, куда сохранить файл:"), folderRow);
    // The label, the code box and the extension button share one widget, so showFormat can hide
    // the row with a single call.
    codBPRow_ = new QWidget;
    auto* codeRow = new QHBoxLayout(codBPRow_);
    codeRow->setContentsMargins(0, 0, 0, 0);
    codeRow->addWidget(new QLabel(QStringLiteral("Код организации по реестру\nбюджетополучателей:")));
    codBP_ = line(5, QStringLiteral("\\d{0,5}"));
    codBP_->setObjectName(QStringLiteral("m_CodBP"));
    codeRow->addWidget(codBP_);
    extension_ = new QPushButton;
    extension_->setObjectName(QStringLiteral("m_Check"));
    extension_->setCheckable(true);
    codeRow->addWidget(extension_);
    topForm->addRow(codBPRow_);
    kodPPP_ = line(3, QStringLiteral("\\d{0,3}"));
    kodPPP_->setObjectName(QStringLiteral("m_KodPPP"));
    topForm->addRow(QStringLiteral("Код по ППП:"), kodPPP_);
    report_ = new QCheckBox(QStringLiteral("Создавать файл отчёта (*.log)"));
    report_->setObjectName(QStringLiteral("m_Check1"));
    topForm->addRow(report_);
    layout->addLayout(topForm);

    filterPanel_ = new QGroupBox;
    auto* filterLayout = new QGridLayout(filterPanel_);
    filter_ = new QCheckBox(QStringLiteral("Источник средств"));
    filter_->setObjectName(QStringLiteral("m_Filter"));
    filter_->setToolTip(QStringLiteral("При установке галочки выгружаются заявки на кассовый "
                                       "расход, только с выбранным источником средств"));
    source_ = new QComboBox;
    source_->setObjectName(QStringLiteral("m_KOD_IST_KBK"));
    // Row 0 stands for source 1: the handler below adds one to the index and showForm takes one
    // off. Reordering or prefixing the list would shift every stored source.
    source_->addItems(form_.sources());
    zeroKbk_ = new QCheckBox(QStringLiteral("Занулить код бюджетной классификации"));
    zeroKbk_->setObjectName(QStringLiteral("m_VneBuch"));
    zeroKbk_->setToolTip(QStringLiteral("При установке галочки зануляется Раздел"));
    filterLayout->addWidget(filter_, 0, 0);
    filterLayout->addWidget(source_, 0, 1);
    filterLayout->addWidget(zeroKbk_, 1, 0, 1, 2);
    layout->addWidget(filterPanel_);

    // The pages.
    pages_ = new QTabWidget;
    layout->addWidget(pages_);
    auto* page1 = new QWidget;
    auto* page1Layout = new QVBoxLayout(page1);
    // Two panels share the first page; showFormat shows this one in register mode and panel2_
    // otherwise.
    panel_ = new QWidget;
    panel_->setObjectName(QStringLiteral("m_Panel"));
    auto* p1 = new QFormLayout(panel_);
    codTOFK_ = line(4, QStringLiteral("\\d{0,4}"));
    codTOFK_->setObjectName(QStringLiteral("m_CodTOFK"));
    p1->addRow(QStringLiteral("Код ТОФК:"), codTOFK_);
    inn_ = line(12, QStringLiteral("\\d{0,12}"));
    inn_->setObjectName(QStringLiteral("m_INN"));
    p1->addRow(QStringLiteral("ИНН органа ФК - плательщика:"), inn_);
    nameFK_ = line(250);
    nameFK_->setObjectName(QStringLiteral("m_NameFK"));
    p1->addRow(QStringLiteral("Наименование органа ФК - плательщика:"), nameFK_);
    nameBug_ = line(255);
    nameBug_->setObjectName(QStringLiteral("m_NameBug"));
    p1->addRow(QStringLiteral("Наименование бюджета:"), nameBug_);
    offBudget_ = new QCheckBox(QStringLiteral("Внебюджетная деятельность"));
    offBudget_->setToolTip(QStringLiteral(
        "При установке галочки зануляются: Целевая статья, Раздел и Вид расходов"));
    p1->addRow(offBudget_);
    page1Layout->addWidget(panel_);
    panel2_ = new QWidget;
    panel2_->setObjectName(QStringLiteral("m_Panel2"));
    auto* p2 = new QFormLayout(panel2_);
    // Second view of the text in nameBug_, needed because the two boxes sit on panels that are not
    // shown together.
    nameBug2_ = line(255);
    p2->addRow(QStringLiteral("Наименование бюджета:"), nameBug2_);
    // boxes_ is indexed by the header field itself, which lets loading, storing and most colouring
    // run as loops. A field without a slot here, such as NameBug, leaves a null pointer, so code
    // that walks the whole array must test for it.
    boxes_[F::NameUbpGrs] = line(255);
    p2->addRow(QStringLiteral("Наименование       ГРБС (ГАИФДБ):"), boxes_[F::NameUbpGrs]);
    boxes_[F::NameFo] = line(255);
    p2->addRow(QStringLiteral("Наименование финансового органа:"), boxes_[F::NameFo]);
    okpoFo_ = line(255);
    okpoFo_->setToolTip(QStringLiteral("ОКПО финансового органа"));
    p2->addRow(QStringLiteral("Код по ОКПО фин.орг.:"), okpoFo_);
    page1Layout->addWidget(panel2_);
    page1Layout->addStretch();
    pages_->addTab(page1, QStringLiteral("Настройки ФК"));

    auto* page2 = new QWidget;
    auto* signs = new QGridLayout(page2);
    signs->addWidget(new QLabel(QStringLiteral("(должность)")), 0, 1);
    signs->addWidget(new QLabel(QStringLiteral("(фамилия имя отчество)")), 0, 2);
    signs->addWidget(new QLabel(QStringLiteral("Руководитель:")), 1, 0);
    signs->addWidget(new QLabel(QStringLiteral("Главный бухгалтер:")), 2, 0);
    boxes_[F::DolRuk] = line(100);
    boxes_[F::NameRuk] = line(50);
    boxes_[F::DolBuh] = line(100);
    boxes_[F::NameBuh] = line(50);
    signs->addWidget(boxes_[F::DolRuk], 1, 1);
    signs->addWidget(boxes_[F::NameRuk], 1, 2);
    signs->addWidget(boxes_[F::DolBuh], 2, 1);
    signs->addWidget(boxes_[F::NameBuh], 2, 2);
    signs->setRowStretch(3, 1);
    pages_->addTab(page2, QStringLiteral("Подписи"));

    auto* page3 = new QWidget;
    page3->setObjectName(QStringLiteral("m_File_Par"));
    auto* p3 = new QVBoxLayout(page3);
    auto* sender = new QGroupBox(QStringLiteral("Почтовая информация об отправителе файла:"));
    auto* senderForm = new QFormLayout(sender);
    level_ = new QComboBox;
    level_->addItems(form_select_list::levelNames());
    senderForm->addRow(QStringLiteral("Уровень бюджета:"), level_);
    boxes_[F::KodUbp] = line(8);
    senderForm->addRow(QStringLiteral("Код УБП:"), boxes_[F::KodUbp]);
    boxes_[F::NameUbp] = line(500);
    senderForm->addRow(QStringLiteral("Наименование УБП:"), boxes_[F::NameUbp]);
    p3->addWidget(sender);
    auto* receiver = new QGroupBox(QStringLiteral("Почтовая информация о получателе файла:"));
    auto* receiverForm = new QFormLayout(receiver);
    boxes_[F::KodTofk] = line(4, QStringLiteral("\\d{0,4}"));
    receiverForm->addRow(QStringLiteral("Код ОрФК:"), boxes_[F::KodTofk]);
    boxes_[F::NameTofk] = line(500);
    receiverForm->addRow(QStringLiteral("Наименование ОрФК:"), boxes_[F::NameTofk]);
    p3->addWidget(receiver);
    main_ = new QCheckBox(QStringLiteral("Основные параметры"));
    main_->setObjectName(QStringLiteral("m_Osn"));
    p3->addWidget(main_);
    p3->addStretch();
    pages_->addTab(page3, QStringLiteral("Почтовая информация"));

    auto* page4 = new QWidget;
    auto* p4 = new QVBoxLayout(page4);
    // Check boxes appear in the order of the Option enumeration, and the bank client heading goes
    // in just before ZR_G_R. Moving an enumerator therefore moves its box on the page as well.
    for (int o = 0; o < form_select_list::kOptionCount; ++o) {
        const auto option = form_select_list::Option(o);
        if (option == form_select_list::ZR_G_R) {
            p4->addWidget(new QLabel(QStringLiteral("Клиент банк:")));
        }
        auto* box = new QCheckBox(QString::fromUtf8(form_select_list::optionInfo(option).caption));
        box->setObjectName(QString::fromUtf8(form_select_list::optionInfo(option).name));
        if (option == form_select_list::ZR_Pl_Sch) {
            box->setToolTip(QStringLiteral(
                " если галочка - расчетный счет; если пусто - то лицевой "));
        }
        options_[std::size_t(o)] = box;
        p4->addWidget(box);
        // The option is captured by value, since the loop variable is gone by the time the box is
        // toggled.
        connect(box, &QCheckBox::toggled, this, [this, option](bool on) {
            if (!showing_) {
                form_.setOption(option, on);
            }
        });
    }
    p4->addStretch();
    pages_->addTab(page4, QStringLiteral("Настройки файла"));

    auto* buttons = new QHBoxLayout;
    save_ = new QPushButton(QStringLiteral("Сохранить"));
    dbf_ = new QPushButton(QStringLiteral("DBF"));
    dbf_->setObjectName(QStringLiteral("Command1"));
    cancel_ = new QPushButton(QStringLiteral("Отмена"));
    buttons->addWidget(save_);
    buttons->addWidget(dbf_);
    buttons->addStretch();
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    // What the user changes goes back to the form.
    connect(account_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Without this test the setCurrentIndex in showForm would come back here and start
        // showForm again. A real choice reloads all boxes, so whatever the form changed along with
        // the account is shown too.
        if (!showing_) {
            form_.selectAccount(index);
            showForm();
        }
    });
    connect(kind_, &QPushButton::toggled, this, [this](bool pp) {
        if (!showing_) {
            form_.setKindPP(pp);
            showForm();
        }
    });
    connect(format_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Refilling the list in showForm makes the index jump to -1 and then to 0. Unguarded,
        // those jumps would overwrite the format the form holds before showForm could read it
        // back.
        if (!showing_) {
            form_.selectFormat(index);
            showFormat();
        }
    });
    connect(choose, &QPushButton::clicked, this, &SelectListDialog::chooseFolder);
    // Joins a box to its setter. textEdited fires for the user's edits but not for setText, so
    // these handlers need no showing_ test. The value is stored before the colours are worked out,
    // because showColours reads the form and not the boxes.
    const auto text = [this](QLineEdit* box, auto apply) {
        connect(box, &QLineEdit::textEdited, this, [this, apply](const QString& t) {
            apply(t);
            showColours();
        });
    };
    text(codBP_, [this](const QString& t) { form_.organisationCode = t; });
    text(kodPPP_, [this](const QString& t) { form_.chapter = t; });
    text(codTOFK_, [this](const QString& t) {
        // Goes through a setter and reloads everything, as other shown values may depend on the
        // code. The reload sets this very box from inside its own edit signal, which does not
        // recurse because setText emits no textEdited.
        form_.setTreasuryCode(t);
        showForm();
    });
    text(inn_, [this](const QString& t) { form_.treasuryInn = t; });
    text(nameFK_, [this](const QString& t) { form_.treasuryName = t; });
    text(okpoFo_, [this](const QString& t) { form_.okpoFo = t; });
    // The two budget names are one text.
    for (QLineEdit* budget : {nameBug_, nameBug2_}) {
        // Each box copies its text to the other one. setText does not emit textEdited, so the copy
        // does not bounce back.
        text(budget, [this, budget](const QString& t) {
            form_.header().setValue(F::NameBug, t);
            (budget == nameBug_ ? nameBug2_ : nameBug_)->setText(t);
        });
    }
    for (const F f : {F::NameUbpGrs, F::NameFo, F::DolRuk, F::NameRuk, F::DolBuh, F::NameBuh,
                      F::KodUbp, F::NameUbp, F::KodTofk, F::NameTofk}) {
        text(asLine(boxes_[f]), [this, f](const QString& t) { form_.header().setValue(f, t); });
    }
    // This handler and the others without a showing_ test also run while showForm loads. That does
    // no harm, as they only store the value that was just read from the form.
    connect(extension_, &QPushButton::toggled, this, [this](bool down) {
        form_.extensionPP = down;
        extension_->setText(form_.extension());
    });
    connect(report_, &QCheckBox::toggled, this, [this](bool on) { form_.writeReport = on; });
    connect(filter_, &QCheckBox::toggled, this, [this](bool on) {
        form_.sourceFilter = on;
        source_->setEnabled(on);
    });
    connect(source_, &QComboBox::currentIndexChanged, this,
            [this](int index) { form_.source = index + 1; });
    connect(zeroKbk_, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_) {
            form_.setZeroKbk(on);
        }
    });
    connect(offBudget_, &QCheckBox::toggled, this, [this](bool on) { form_.offBudget = on; });
    connect(level_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!showing_) {
            // Levels count from 1 and rows from 0: the third row is stored as level 3, and
            // showForm turns 3 back into row 2.
            form_.header().setBudgetLevel(index + 1);
        }
    });
    connect(main_, &QCheckBox::toggled, this,
            [this](bool on) { form_.header().mainParameters = on; });
    // Puts the cursor in the first box of the page just opened; on the first page that depends on
    // which panel is visible. The options page gets no focus of its own. act relies on this
    // handler running before it sets its own focus.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0) {
            (form_.registerMode() ? static_cast<QWidget*>(codTOFK_) : nameBug2_)->setFocus();
        } else if (page == 1) {
            boxes_[F::DolRuk]->setFocus();
        } else if (page == 2) {
            level_->setFocus();
        }
    });
    connect(save_, &QPushButton::clicked, this, [this] { act(form_.save()); });
    connect(dbf_, &QPushButton::clicked, this, [this] { act(form_.saveTable()); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    controls::takeProgramKeys(*this);
    filter_->setChecked(false);
    // Done by hand because setChecked(false) on a box that is already clear emits no toggled
    // signal, so the filter's handler would not disable the list.
    source_->setEnabled(false);
    // Must come after the connections and before the sizing: it decides which panels are visible,
    // and the height below is taken from those.
    showForm();
    setFixedWidth(432);
    // Enter ends the typing of a box: it presses no button (the first one switches the kind
    // of the file).
    shell::enterPressesNoButton(this);
    adjustSize();
    // The height is read once, from the panels visible at opening, and is not worked out again on
    // a change of format.
    setFixedSize(432, sizeHint().height());

    // Placement: kept within the main window, centred without a top.
    if (top != 0) {
        // A negative position is pulled to the edge. A top of 0 never gets here, so the dialog
        // then stays where Qt places it.
        left = std::max(left, 0);
        top = std::max(top, 0);
        // For a main width of 1000 and a left of 700, 700 + 432 = 1132 is too wide, so left
        // becomes 1000 - 432 - 7 = 561. A left of 0 is kept as it is.
        if (left != 0 && left + width() > main.width()) {
            left = main.width() - width() - 7;
        }
        // Same rule downwards: with a main height of 768, a dialog height of 600 and a top of 300,
        // the sum 900 is too much and top becomes 768 - 600 - 26 = 142.
        if (top + height() > main.height()) {
            top = main.height() - height() - 26;
        }
        move(left, top);
    }
}

// Loads every value the form holds, after opening and after any change that can touch several of
// them. A new widget needs its line here, or it keeps showing the old value after such a change.
void SelectListDialog::showForm() {
    // Raised for the whole load so that the guarded handlers stay quiet; an early return between
    // here and the reset would leave them deaf for good.
    showing_ = true;
    account_->setCurrentIndex(form_.accountIndex());
    kind_->setChecked(form_.kindPP());
    kind_->setText(form_.kindPP() ? QStringLiteral("Платёжное поручение")
                                  : QStringLiteral("Заявки на кассовый расход"));
    format_->clear();
    format_->addItems(form_.formats());
    // Must follow addItems, since an index is only accepted once its row exists.
    format_->setCurrentIndex(form_.formatIndex());
    folder_->setText(form_.folder);
    codBP_->setText(form_.organisationCode);
    kodPPP_->setText(form_.chapter);
    extension_->setChecked(form_.extensionPP);
    extension_->setText(form_.extension());
    report_->setChecked(form_.writeReport);
    source_->setCurrentIndex(form_.source - 1);
    zeroKbk_->setChecked(form_.zeroKbk());
    codTOFK_->setText(form_.treasuryCode());
    inn_->setText(form_.treasuryInn);
    nameFK_->setText(form_.treasuryName);
    nameBug_->setText(form_.header().value(F::NameBug));
    nameBug2_->setText(form_.header().value(F::NameBug));
    offBudget_->setChecked(form_.offBudget);
    okpoFo_->setText(form_.okpoFo);
    for (std::size_t f = 0; f < boxes_.size(); ++f) {
        // Slots are null for fields that are shown elsewhere or not at all.
        if (boxes_[f]) {
            asLine(boxes_[f])->setText(form_.header().value(F(f)));
        }
    }
    level_->setCurrentIndex(form_.header().budgetLevel() - 1);
    main_->setChecked(form_.header().mainParameters);
    for (int o = 0; o < form_select_list::kOptionCount; ++o) {
        options_[std::size_t(o)]->setChecked(form_.option(form_select_list::Option(o)));
    }
    // Lowered only when the last guarded box has been set.
    showing_ = false;
    showFormat();
}

// Chooses what is visible from the form's mode alone, so a change of format needs only this and
// not a full reload. The register parts and the exchange parts are exact opposites; the DBF button
// belongs to the register side.
void SelectListDialog::showFormat() {
    const bool reg = form_.registerMode();
    panel_->setVisible(reg);
    panel2_->setVisible(!reg);
    filterPanel_->setVisible(!reg);
    codBPRow_->setVisible(reg);
    report_->setVisible(reg);
    dbf_->setVisible(reg);
    showColours();
}

// Some boxes ask the form through isYellow, the rest count as lacking when their header text is
// blank after trimming. All of it is read from the form, so an edit has to be stored before this
// is called.
void SelectListDialog::showColours() {
    colour(account_, form_.isYellow(C::Account));
    colour(kodPPP_, form_.isYellow(C::Chapter));
    colour(codTOFK_, form_.isYellow(C::TreasuryCode));
    colour(okpoFo_, form_.isYellow(C::OkpoFo));
    colour(nameBug_, form_.header().value(F::NameBug).trimmed().isEmpty());
    colour(nameBug2_, form_.header().value(F::NameBug).trimmed().isEmpty());
    // KodUbp and KodTofk are left out of this list because each has its own rule below.
    for (const F f : {F::NameUbpGrs, F::NameFo, F::DolRuk, F::NameRuk, F::DolBuh, F::NameBuh,
                      F::NameUbp, F::NameTofk}) {
        colour(boxes_[f], form_.header().value(f).trimmed().isEmpty());
    }
    colour(boxes_[F::KodUbp], form_.isYellow(C::Participant));
    // A code shorter than four characters counts as lacking: "12" is marked, "0123" is not.
    colour(boxes_[F::KodTofk], form_.header().value(F::KodTofk).trimmed().size() < 4);
}

void SelectListDialog::chooseFolder() {
    // The form runs the choice and keeps the result; the box is then reread from it, which leaves
    // the text alone if the folder did not change.
    form_.chooseFolder();
    folder_->setText(form_.folder);
}

// Takes the outcome of either save button. A refusal returns early with the dialog still open and
// the focus on the value to correct; only the cases that break out of the switch can close it.
void SelectListDialog::act(const form_select_list::Outcome& out) {
    using R = form_select_list::Refusal;
    switch (out.refusal) {
        case R::Account:
            account_->setFocus();
            return;
        case R::Folder:
            // Offers the folder choice at once, but does not repeat the save: the user presses the
            // button again.
            chooseFolder();
            return;
        case R::TreasuryCode:
            // The page is switched first, because a box on a hidden page cannot take the focus.
            // The switch also runs the currentChanged handler, which moves the focus itself, so
            // the setFocus for the wanted box has to come last.
            pages_->setCurrentIndex(0);
            codTOFK_->setFocus();
            return;
        case R::BudgetName:
            pages_->setCurrentIndex(0);
            nameBug_->setFocus();
            return;
        case R::Chapter:
            kodPPP_->setFocus();
            return;
        case R::TreasuryName:
            pages_->setCurrentIndex(0);
            nameFK_->setFocus();
            return;
        case R::NotStored:  // the handler has said why; the user may try again
        case R::None:
            break;
    }
    // Closing is the form's decision: an accepted save may still leave the dialog open.
    if (out.close) {
        accept();
    }
}

void SelectListDialog::done(int result) {
    // Save, Cancel, Esc and the close box all close through here.
    if (!closed_) {
        // Set before the call, so that form_.close() runs once in the dialog's life even if done
        // is entered again.
        closed_ = true;
        form_.close();
    }
    // Comes after form_.close(), so the form has finished its closing work before the dialog
    // reports its result.
    QDialog::done(result);
}

}  // namespace vorn::treasury
