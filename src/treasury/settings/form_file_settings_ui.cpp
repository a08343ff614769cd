/*
 * Shows a form_file_settings in four tabs and keeps the boxes and the form in step. Typing goes
 * from a box to the form through the change signals; showForm() goes the other way and raises
 * showing_ so that the boxes it fills do not report back as typing. A change of account or a
 * picked row alters the form first and then calls showForm(). fieldEdit() must have made a box for
 * every field before the first showForm(), because that walks all of boxes_.
 */
#include "treasury/settings/form_file_settings_ui.h"

#include "shell/forms/dialog_ui.h"
#include "ui/controls/base_text_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>

#include <memory>

namespace vorn::treasury {

namespace {

using F = form_file_settings::Field;
using Pick = form_file_settings::Pick;

const QColor kEmpty(255, 255, 128);

// A box that is no QLineEdit is cast to QPlainTextEdit without a check, so only the two kinds that
// fieldEdit() makes may be passed.
QString textOf(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        return line->text();
    }
    return static_cast<QPlainTextEdit*>(box)->toPlainText();
}

// Both setters emit textChanged when the text differs, so the caller raises showing_ first.
void setTextOf(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(text);
    } else {
        static_cast<QPlainTextEdit*>(box)->setPlainText(text);
    }
}

}  // namespace

// The form is kept by reference and must outlive the dialog. It is shown as it stands: nothing
// here calls open(), so the account has to be loaded beforehand. `choose` may be empty, and the
// "..." buttons then do nothing.
FileSettingsDialog::FileSettingsDialog(form_file_settings& form, AccountBox* accountBox,
                                       std::function<std::optional<std::int64_t>()> choose,
                                       QWidget* parent)
    : QDialog(parent), form_(form), choose_(std::move(choose)), account_(accountBox) {
    setWindowTitle(QStringLiteral("Параметры файла ..."));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Лицевой счёт:")));
    // From here on the account box is a child of the dialog and is destroyed with it.
    account_->setParent(this);
    account_->setMinimumWidth(220);
    top->addWidget(account_);
    main_ = new QCheckBox(QStringLiteral("Основные параметры"));
    top->addWidget(main_);
    top->addStretch();
    layout->addLayout(top);

    pages_ = new QTabWidget;
    layout->addWidget(pages_);
    const auto pickButton = [this](Pick which) {
        auto* b = new QPushButton(QStringLiteral("..."));
        b->setFixedWidth(28);
        // `which` is captured by value, since the click comes long after this helper has returned.
        connect(b, &QPushButton::clicked, this, [this, which] { pick(which); });
        return b;
    };
    const auto withButton = [](QWidget* field, QPushButton* button) {
        auto* row = new QHBoxLayout;
        row->addWidget(field);
        if (button) {
            row->addWidget(button, 0, Qt::AlignTop);
        }
        return row;
    };

    // "Почтовая информация"
    auto* post = new QWidget;
    auto* postForm = new QFormLayout(post);
    postForm->addRow(QStringLiteral("Наименование бюджета:"), fieldEdit(F::NameBug, false));
    postForm->addRow(QStringLiteral("Наименование ГРБС (ГАИФДБ):"),
                     withButton(fieldEdit(F::NameUbpGrs, false), pickButton(Pick::NameUbpGrs)));
    postForm->addRow(QStringLiteral("Наименование финансового органа:"),
                     withButton(fieldEdit(F::NameFo, false), pickButton(Pick::NameFo)));
    pages_->addTab(post, QStringLiteral("Почтовая информация"));

    // "Подписи"
    auto* signs = new QWidget;
    auto* grid = new QGridLayout(signs);
    grid->addWidget(new QLabel(QStringLiteral("(должность)")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("(фамилия имя отчество)")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("(телефон)")), 0, 3);
    const struct {
        const char* label;
        F position;
        F name;
    } signRows[] = {{"Руководитель:", F::DolRuk, F::NameRuk},
                    {"Главный бухгалтер:", F::DolBuh, F::NameBuh},
                    {"Исполнитель:", F::DolIsp, F::NameIsp}};
    // Row 0 holds the column headings, so the three signatories take rows 1 to 3.
    int r = 1;
    for (const auto& s : signRows) {
        grid->addWidget(new QLabel(QString::fromUtf8(s.label)), r, 0);
        grid->addWidget(fieldEdit(s.position, false), r, 1);
        grid->addWidget(fieldEdit(s.name, false), r, 2);
        ++r;
    }
    // The telephone belongs to the executor, the last entry of signRows, hence the fixed row 3. It
    // has to follow if that list is reordered or grows.
    grid->addWidget(fieldEdit(F::TelIsp, false), 3, 3);
    // The empty row 4 takes up the spare height and keeps the signatories together at the top.
    grid->setRowStretch(4, 1);
    pages_->addTab(signs, QStringLiteral("Подписи"));

    // "Настройки ФК"
    auto* fk = new QWidget;
    auto* fkLayout = new QVBoxLayout(fk);
    auto* levelRow = new QFormLayout;
    level_ = new QComboBox;
    // The names come in the order of the levels, which is why list index and level differ by
    // exactly one below.
    level_->addItems(form_file_settings::levelNames());
    levelRow->addRow(QStringLiteral("Уровень бюджета:"), level_);
    fkLayout->addLayout(levelRow);
    // The code gets a box of one line with the pick button, the name a box of several lines. One
    // pick fills both.
    const auto group = [&](const char* heading, const char* codeLabel, F code,
                           const char* nameLabel, F name, Pick which) {
        auto* g = new QGroupBox(QString::fromUtf8(heading));
        auto* gl = new QFormLayout(g);
        gl->addRow(QString::fromUtf8(codeLabel),
                   withButton(fieldEdit(code, false), pickButton(which)));
        gl->addRow(QString::fromUtf8(nameLabel), fieldEdit(name, true));
        fkLayout->addWidget(g);
    };
    group("Почтовая информация об отправителе файла:", "Код УБП:", F::KodUbp,
          "Наименование УБП:", F::NameUbp, Pick::Sender);
    group("Почтовая информация о получателе файла:", "Код ОрФК:", F::KodTofk,
          "Наименование ОрФК:", F::NameTofk, Pick::Receiver);
    pages_->addTab(fk, QStringLiteral("Настройки ФК"));

    // "Настройки файла"
    auto* file = new QWidget;
    auto* fileLayout = new QVBoxLayout(file);
    auto* spaces = new QCheckBox(QStringLiteral("Удалять двойные пробелы, при импорте в файл"));
    auto* numberSign = new QCheckBox(QStringLiteral("Заменять \"№\" -> \"N\""));
    // The stored state is set before the signals are connected, otherwise showing it would write
    // it straight back to the store.
    spaces->setChecked(form_.deleteDoubleBlanks());
    numberSign->setChecked(form_.replaceNumberSign());
    connect(spaces, &QCheckBox::toggled, this,
            [this](bool on) { form_.setDeleteDoubleBlanks(on); });
    connect(numberSign, &QCheckBox::toggled, this,
            [this](bool on) { form_.setReplaceNumberSign(on); });
    fileLayout->addWidget(spaces);
    fileLayout->addWidget(numberSign);
    auto* note = new QLabel(QStringLiteral(
        "Символ \"_\"  (нижнее подчёркивание) - заменяется на \" \" (пробел), его следует "
        "ставить, если вам нужно сделать между словами 2 или более пробела или пробел в конце и "
        "в начале фразы. Для этого галочку \"Удалять двойные пробелы...\" снимать не "
        "обязательно."));
    note->setWordWrap(true);
    fileLayout->addWidget(note);
    fileLayout->addStretch();
    pages_->addTab(file, QStringLiteral("Настройки файла"));

    // The boxes that get the focus on pages 0 and 1. Page 2 starts at the level list, and page 3
    // leaves the focus where it is.
    const F firstFields[] = {F::NameUbpGrs, F::DolRuk};
    // Connected after the last addTab, because adding the first page to an empty tab widget
    // already emits currentChanged.
    connect(pages_, &QTabWidget::currentChanged, this, [this, firstFields](int page) {
        if (page < 2) {
            fieldBox(firstFields[page])->setFocus();
        } else if (page == 2) {
            level_->setFocus();
        }
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* saveButton = new QPushButton(QStringLiteral("Сохранить"));
    auto* cancel = new QPushButton(QStringLiteral("Отмена"));
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &FileSettingsDialog::save);
    // Cancel writes nothing to the store, but the two file options were stored when they were
    // toggled. Typed values stay in the form object until it is loaded again.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter ends the typing of a value: it presses no button (the first is a "..." list).
    shell::enterPressesNoButton(this);

    // Needs no check of showing_: showForm() sets the box from this same member, so the signal
    // only writes back the value it came from.
    connect(main_, &QCheckBox::toggled, this, [this](bool on) { form_.mainParameters = on; });
    // Index 0 is level 1. The index -1 of an empty choice would become 0, which setBudgetLevel
    // refuses.
    connect(level_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!showing_) {
            form_.setBudgetLevel(index + 1);
        }
    });
    account_->changed = [this] {
        // The comparison keeps a repeated report of the same account from reloading the form and
        // losing what was typed.
        if (!showing_ && account_->get_value() != form_.account()) {
            form_.setAccount(account_->get_value());
            showForm();
        }
    };
    // Raised so that a change reported by set_value is not taken for the user's choice.
    showing_ = true;
    account_->set_value(form_.account());
    showing_ = false;
    showForm();
    // Taken last, when all pages are built and filled. expandedTo keeps the larger of each side: a
    // hint of 600 by 500 gives a window of 640 by 500.
    setFixedSize(sizeHint().expandedTo(QSize(640, 420)));
}

// Makes the box of one field, connects it to the form and enters it in boxes_. The caller puts it
// into a layout, which gives it its parent.
QWidget* FileSettingsDialog::fieldEdit(F f, bool lines) {
    const int length = form_file_settings::info(f).length;
    QWidget* box;
    if (lines) {
        auto* edit = new QPlainTextEdit;
        edit->setFixedHeight(54);
        // What the last change put in and took out, for the word on a refused one.
        auto change = std::make_shared<std::pair<int, int>>(0, 0);
        // The document emits contentsChange before the editor emits textChanged, so the pair
        // describes the very edit that the next handler judges. It is shared because both handlers
        // outlive this call.
        connect(edit->document(), &QTextDocument::contentsChange, this,
                [change](int, int removed, int added) {
                    *change = {removed, added};
                });
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, f, length, change] {
            // While showForm() fills the box, the text comes from the form itself, and showForm()
            // sets the colour too.
            if (showing_) {
                return;
            }
            // A box of several lines has no length of its own: a text longer than the field
            // takes goes back to what the form holds, and the box says why.
            if (!form_.setValue(f, edit->toPlainText())) {
                // Copied out before the text is put back: the blocker below silences the editor
                // but not its document, so setPlainText overwrites the shared pair.
                const auto [removed, added] = *change;
                // The form still holds the text from before the edit; less what the edit removed,
                // that is what remained in the box. With a length of 500, 490 characters held and
                // 20 of them replaced by 50, the room is 500 - (490 - 20) = 30, too little for the
                // 50.
                const qsizetype room = length - (form_.value(f).size() - removed);
                {
                    // Without the blocker, putting the old text back would emit textChanged and
                    // run this handler again from inside itself.
                    const QSignalBlocker block(edit);
                    edit->setPlainText(form_.value(f));
                    // setPlainText leaves the cursor at the start of the text.
                    edit->moveCursor(QTextCursor::End);
                }
                QApplication::beep();
                // The word appears at the lower left corner of the box, in screen coordinates as
                // QToolTip wants them.
                QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())),
                                   controls::pasteRefused(added, room), edit);
            }
            showColour(f);
        });
        box = edit;
    } else {
        auto* edit = new QLineEdit;
        // The same limit as in setValue, so text that comes from this box is never refused there
        // and the answer need not be checked.
        edit->setMaxLength(length);
        // A paste longer than the room left is refused whole, not kept cut to the box.
        controls::refuseLongPastes(*edit);
        connect(edit, &QLineEdit::textChanged, this, [this, f](const QString& text) {
            if (!showing_) {
                form_.setValue(f, text);
                showColour(f);
            }
        });
        box = edit;
    }
    // The control name from the field table lets the box be found with findChild.
    box->setObjectName(QString::fromUtf8(form_file_settings::info(f).control));
    box->setAutoFillBackground(true);
    boxes_[std::size_t(f)] = box;
    return box;
}

// The colour follows the value in the form, not the text in the box, so the form has to be updated
// first. Only the Base role changes; the rest of the palette is kept.
void FileSettingsDialog::showColour(F f) {
    QWidget* box = boxes_[std::size_t(f)];
    QPalette p = box->palette();
    p.setColor(QPalette::Base, form_.isYellow(f) ? kEmpty : QColor(Qt::white));
    box->setPalette(p);
}

void FileSettingsDialog::showForm() {
    showing_ = true;
    for (int f = 0; f < form_file_settings::kFieldCount; ++f) {
        // Setting a text moves the cursor and clears the undo history, so a box that already shows
        // the value is left alone. Its colour is still refreshed.
        if (textOf(boxes_[std::size_t(f)]) != form_.value(F(f))) {
            setTextOf(boxes_[std::size_t(f)], form_.value(F(f)));
        }
        showColour(F(f));
    }
    level_->setCurrentIndex(form_.budgetLevel() - 1);
    main_->setChecked(form_.mainParameters);
    // Cleared outright, not restored, so a caller that had raised the flag itself finds it down
    // afterwards.
    showing_ = false;
}

// A picker closed without a choice, or a key that is not positive, changes nothing. When
// form_.pick refuses the row it has already told the user, and the boxes still match the form.
void FileSettingsDialog::pick(Pick which) {
    const auto chosen = choose_ ? choose_() : std::nullopt;
    if (chosen && *chosen > 0 && form_.pick(which, *chosen)) {
        showForm();
    }
}

void FileSettingsDialog::save() {
    // The window closes only when everything was stored; otherwise it stays open with the typed
    // values.
    if (form_.save()) {
        accept();
    }
}

}  // namespace vorn::treasury
