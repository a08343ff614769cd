#include "treasury/cashrequests/form_rf_add_zayvka_table_ui.h"

#include "shell/app/forms.h"
#include "shell/services/session.h"
#include "treasury/records/editor_boxes_ui.h"
#include "treasury/records/typed_amount.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/budget_code_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/panels/m_slovar_panel_ui.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace vorn::treasury {

namespace {

using Form = form_rf_add_zayvka_table;
using Part = Form::Part;
const Part kChecked[] = {Part::Section, Part::Article, Part::Kind, Part::EClass};

controls::ColourNumber colourNumber(Form::Colour c) {
    switch (c) {
        case Form::Colour::Complete:
            return controls::kPartComplete;
        case Form::Colour::Wrong:
            return controls::kPartWrong;
        default:
            return controls::kPartIncomplete;
    }
}

void paint(QWidget* box, bool yellow) {
    box->setStyleSheet(yellow ? backStyle(kYellowBack) : QString());
}

}  // namespace

WithdrawalLineDialog::WithdrawalLineDialog(form_rf_add_zayvka_table& form, shell::Session& session,
                                           ExecDialog execDialog, OpenSubdivisions subdivisions,
                                           QWidget* parent)
    : QDialog(parent),
      form_(form),
      session_(session),
      execDialog_(std::move(execDialog)),
      subdivisions_(std::move(subdivisions)),
      lookup_(session, this, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()} {
    setObjectName(QStringLiteral("form_rf_add_zayvka_table"));
    setWindowTitle(form.caption());
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    m_Num = lineBox(this, "m_Num", Form::kRecipientWidth);
    m_Kod = new QGroupBox(QStringLiteral("Код бюджетной классификации:"), this);
    m_Kod->setObjectName(QStringLiteral("m_Kod"));
    auto* kg = new QGridLayout(m_Kod);
    const char* labels[] = {"Код по ППП:", "Раздел:", "Целевая ст.:", "Вид р.:", "Статья:"};
    const char* names[] = {"m_Glava", "m_razdel", "m_Statia", "m_vid", "m_EClass"};
    for (int i = 0; i < Form::kParts; ++i) {
        auto* b = new controls::KbkPartBox(session.oadm, m_Kod);
        b->setObjectName(QString::fromLatin1(names[i]));
        // The codes are digits; the target article may hold letters. The chapter has no
        // lookup that would refuse a letter typed for a digit.
        if (i == Part::Article) {
            b->setMaxLength(10);
        } else {
            controls::takeDigits(*b, form.width(Part(i)));
        }
        parts[size_t(i)] = b;
        kg->addWidget(new QLabel(QString::fromUtf8(labels[i]), m_Kod), 0, i);
        kg->addWidget(b, 1, i);
    }
    m_AddKlass = codeBox(m_Kod, "m_AddKlass", Form::kAddClassWidth);
    kg->addWidget(new QLabel(QStringLiteral("Код цели:"), m_Kod), 0, 5);
    kg->addWidget(m_AddKlass, 1, 5);
    m_KodFin = new QComboBox(m_Kod);
    m_KodFin->setObjectName(QStringLiteral("m_KodFin"));
    m_KodFin->setEditable(false);
    for (const auto& k : form.kinds()) {
        m_KodFin->addItem(k.shown());
    }
    kg->addWidget(new QLabel(QStringLiteral("Вид бюджета:"), m_Kod), 2, 0);
    kg->addWidget(m_KodFin, 2, 1, 1, 2);
    Cls_text_schD = new controls::cls_text_sch(context_, false, m_Kod);
    Cls_text_schK = new controls::cls_text_sch(context_, false, m_Kod);
    Cls_text_schD->setObjectName(QStringLiteral("Cls_text_schD"));
    Cls_text_schK->setObjectName(QStringLiteral("Cls_text_schK"));
    for (auto [box, label, caption] :
         {std::tuple{Cls_text_schD, "Д:", " Бухгалтерские счета (Дебет)"},
          std::tuple{Cls_text_schK, "К:", " Бухгалтерские счета (Кредит)"}}) {
        box->Cls_text1->Label1->setText(QString::fromUtf8(label));
        box->Cls_text1->save_padr = false;
        box->Cls_text1->save_caption = QString::fromUtf8(caption);
        box->Cls_text1->save_field3 = QStringLiteral("fl_itog");
    }
    kg->addWidget(Cls_text_schD, 3, 0, 1, 3);
    kg->addWidget(Cls_text_schK, 3, 3, 1, 3);

    m_Summa = codeBox(this, "m_Summa", 18);
    m_Summa->setMinimumWidth(150);
    m_Summa->setAlignment(Qt::AlignRight);
    m_KOD_IST_KBK = new QComboBox(this);
    m_KOD_IST_KBK->setObjectName(QStringLiteral("m_KOD_IST_KBK"));
    m_KOD_IST_KBK->addItems(form.sources());
    m_PURPOSE = lineBox(this, "m_PURPOSE", Form::kPurposeWidth);
    m_NOTE = lineBox(this, "m_NOTE", Form::kNoteWidth);
    // The symbols in two columns, code and description; the box shows and keeps the code,
    // chosen or typed.
    m_NOTE_COD = new panels::m_slovar_panel(session, panels::DictionaryPanelState::Flavour::Panel,
                                            this);
    m_NOTE_COD->setObjectName(QStringLiteral("m_NOTE_COD"));
    m_NOTE_COD->setFixedSize(200, 22);
    {
        panels::DictionaryPanelState& symbols = m_NOTE_COD->state();
        symbols.m_cSelectText = [](const panels::DictionaryNames&) {
            return panels::BoundSql{Form::symbolQuery(), {}};
        };
        symbols.m_cNameCursor = QStringLiteral("sl_slovar_kas");
        symbols.m_ColumnWidths = QStringLiteral("20,500");
        symbols.m_ColumnCount = 2;
        symbols.m_lTyping = true;
        symbols.m_nMaxLength = Form::kSymbolWidth;
        symbols.m_setbuttonvisible(panels::DictionaryPanelState::Clear);
        m_NOTE_COD->Init();
    }

    // The recipient list.
    m_List = new QGroupBox(this);
    m_List->setObjectName(QStringLiteral("m_List"));
    m_Grild = new QTableWidget(0, 3, m_List);
    m_Grild->setObjectName(QStringLiteral("m_Grild"));
    m_Grild->setHorizontalHeaderLabels(
        {QStringLiteral("Код"), QStringLiteral("Счёт"), QStringLiteral("Наименование")});
    m_Grild->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Grild->setSelectionMode(QAbstractItemView::SingleSelection);
    m_Grild->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Grild->verticalHeader()->hide();
    m_Grild->setFocusPolicy(Qt::NoFocus);
    m_ListClose = formButton(m_List, "m_ListClose", "X");
    m_ListEdit = formButton(m_List, "m_ListEdit", "Редактировать...");
    for (QPushButton* b : {m_ListClose, m_ListEdit}) {
        b->setFocusPolicy(Qt::NoFocus);
    }
    {
        auto* v = new QVBoxLayout(m_List);
        auto* top = new QHBoxLayout;
        top->addWidget(new QLabel(QStringLiteral("Список организаций:"), m_List), 1);
        top->addWidget(m_ListEdit);
        top->addWidget(m_ListClose);
        v->addLayout(top);
        v->addWidget(m_Grild, 1);
    }
    m_List->setMinimumHeight(170);
    m_ListClose->setFixedWidth(30);
    m_List->hide();

    m_ButtonAdd = formButton(this, "m_ButtonAdd", "Сохранить");
    Command3 = formButton(this, "Command3", "Отменить");

    auto* g = new QGridLayout(this);
    int row = 0;
    g->addWidget(new QLabel(QStringLiteral("Получатель средств:"), this), row, 0);
    g->addWidget(m_Num, row++, 1, 1, 3);
    g->addWidget(m_List, row++, 0, 1, 4);
    g->addWidget(m_Kod, row++, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Сумма:"), this), row, 0);
    g->addWidget(m_Summa, row, 1);
    g->addWidget(new QLabel(QStringLiteral("Источник средств:"), this), row, 2);
    g->addWidget(m_KOD_IST_KBK, row++, 3);
    g->addWidget(new QLabel(QStringLiteral("Назначение платежа:"), this), row, 0);
    g->addWidget(m_PURPOSE, row++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Примечание:"), this), row, 0);
    g->addWidget(m_NOTE, row++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Символ кассового плана:"), this), row, 0);
    {
        auto* h = new QHBoxLayout;
        h->addWidget(m_NOTE_COD);
        h->addStretch(1);
        g->addLayout(h, row++, 1, 1, 3);
    }
    g->setRowStretch(row++, 1);
    {
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        h->addWidget(m_ButtonAdd);
        h->addWidget(Command3);
        g->addLayout(h, row++, 0, 1, 4);
    }

    // The fields as the opening left them.
    filling_ = true;
    m_Num->setText(form.recipientText());
    showParts();
    m_AddKlass->setText(form.addClass);
    m_KodFin->setCurrentIndex(form.kindIndex());
    showAccounts();
    m_Summa->setText(form.sum.toString(QLatin1Char(',')));
    m_KOD_IST_KBK->setCurrentIndex(form.source);
    m_PURPOSE->setText(form.purpose);
    m_NOTE->setText(form.note);
    if (!form.symbol.isEmpty()) {
        m_NOTE_COD->state().typed(form.symbol);
    }
    showRecipients();
    filling_ = false;
    paintRecipient();
    paintKind();
    paintAmount();
    paintPurpose();

    // The parts.
    for (int i = 0; i < Form::kParts; ++i) {
        controls::KbkPartBox* b = parts[size_t(i)];
        const Part p = Part(i);
        connect(b, &QLineEdit::textEdited, this, [this, b, p] {
            const int at = b->cursorPosition();
            // The accounts as the boxes hold them first: a complete class completes the credit.
            takeAccounts();
            form_.setPart(p, b->text());
            showParts();
            b->setCursorPosition(std::min<int>(at, int(b->text().size())));
            if (p == Part::EClass) {
                showAccounts();
            }
        });
        if (p == Part::Chapter) {
            continue;
        }
        b->check = [this, p] {
            takeAccounts();
            form_.leavePart(p);
            showParts();
            showAccounts();
        };
        b->lookup = [this, p](std::optional<std::pair<int, int>>) { openList(p, false); };
        b->allRows = [this, p] { openList(p, true); };
    }
    connect(m_AddKlass, &QLineEdit::textEdited, this,
            [this] { form_.setAddClass(m_AddKlass->text()); });
    connect(m_KodFin, &QComboBox::activated, this, [this](int index) {
        takeAccounts();
        form_.chooseKind(index);
        showParts();
        showAccounts();
        paintKind();
    });
    Cls_text_schK->Cls_text1->Base_text1->installEventFilter(this);

    // The recipient.
    connect(m_Num, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.recipientTyped(text);
        showRecipientRow();
        paintRecipient();
    });
    connect(m_Grild, &QTableWidget::cellClicked, this, [this](int r, int) {
        takeAccounts();
        form_.pickRecipient(r);
        m_Num->setText(form_.recipientText());
        showParts();
        paintRecipient();
        parts[Part::Section]->setFocus();
        m_List->hide();
    });
    connect(m_ListClose, &QPushButton::clicked, m_List, &QWidget::hide);
    connect(m_ListEdit, &QPushButton::clicked, this, [this] {
        const int r = form_.recipientRow();
        if (subdivisions_) {
            subdivisions_(r >= 0 ? form_.recipients()[size_t(r)].kod : QString());
        }
        form_.recipientsChanged();
        m_Num->setText(form_.recipientText());
        showParts();
        showRecipients();
        paintRecipient();
    });
    m_Num->installEventFilter(this);
    QList<QWidget*> hiding = {m_Kod,     m_Summa,      m_KOD_IST_KBK, m_PURPOSE,
                              m_NOTE,    m_ButtonAdd,  Command3};
    for (QWidget* w : m_Kod->findChildren<QWidget*>()) {
        hiding << w;
    }
    for (QWidget* w : hiding) {
        w->installEventFilter(this);
        w->setProperty("hidesList", true);
    }

    connect(m_Summa, &QLineEdit::textChanged, this, [this] { paintAmount(); });
    connect(m_PURPOSE, &QLineEdit::textChanged, this, [this] { paintPurpose(); });
    connect(m_ButtonAdd, &QPushButton::clicked, this, &WithdrawalLineDialog::save);
    connect(Command3, &QPushButton::clicked, this, &WithdrawalLineDialog::cancel);

    if (form.m_iidedit() == Form::kNotFound) {
        QTimer::singleShot(0, this, &QDialog::reject);
    } else if (form.caption() == Form::kEditCaption || form.kindIndex() >= 0) {
        parts[Part::Section]->setFocus();
    } else {
        m_Num->setFocus();
    }
}

bool WithdrawalLineDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The dialog's own boxes offer their whole text to be typed over.
        for (QLineEdit* box : {m_Num, m_AddKlass, m_Summa, m_PURPOSE, m_NOTE}) {
            if (watched == box) {
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
            }
        }
        if (watched == m_Num) {
            m_List->show();
        } else if (watched->property("hidesList").toBool()) {
            m_List->setMinimumHeight(170);
    m_ListClose->setFixedWidth(30);
    m_List->hide();
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == m_Num) {
            form_.recipientLeft();
            m_Num->setText(form_.recipientText());
            paintRecipient();
        } else if (watched == Cls_text_schK->Cls_text1->Base_text1) {
            takeAccounts();
            form_.completeCredit();
            showAccounts();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void WithdrawalLineDialog::showParts() {
    for (int i = 0; i < Form::kParts; ++i) {
        controls::KbkPartBox* b = parts[size_t(i)];
        const QString& text = form_.part(Part(i));
        if (b->text() != text) {
            b->setText(text);
        }
        b->setBack(colourNumber(form_.colour(Part(i))));
    }
}

void WithdrawalLineDialog::showAccounts() {
    if (Cls_text_schD->get_value() != form_.debit) {
        Cls_text_schD->set_value(form_.debit);
    }
    if (Cls_text_schK->get_value() != form_.credit) {
        Cls_text_schK->set_value(form_.credit);
    }
}

void WithdrawalLineDialog::takeAccounts() {
    form_.debit = Cls_text_schD->get_value();
    form_.credit = Cls_text_schK->get_value();
}

void WithdrawalLineDialog::showRecipients() {
    const auto& list = form_.recipients();
    m_Grild->setRowCount(int(list.size()));
    for (int r = 0; r < int(list.size()); ++r) {
        const auto& x = list[size_t(r)];
        const QString cells[] = {x.kod, x.pnsch2, x.pnorg2};
        for (int c = 0; c < 3; ++c) {
            m_Grild->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
    }
    m_Grild->resizeColumnsToContents();
    showRecipientRow();
}

void WithdrawalLineDialog::showRecipientRow() {
    const int r = form_.recipientRow();
    if (r < 0) {
        m_Grild->clearSelection();
        m_Grild->setCurrentCell(-1, -1);
        return;
    }
    m_Grild->selectRow(r);
    m_Grild->scrollToItem(m_Grild->item(r, 0));
}

void WithdrawalLineDialog::paintRecipient() {
    paint(m_Num, form_.recipientEmpty() && m_Num->text().trimmed().isEmpty());
}

void WithdrawalLineDialog::paintKind() {
    paint(m_KodFin, m_KodFin->currentIndex() < 0);
}

void WithdrawalLineDialog::paintAmount() {
    const auto sum = typedAmount(m_Summa->text());
    paint(m_Summa, !sum || sum->isZero());
}

void WithdrawalLineDialog::paintPurpose() {
    paint(m_PURPOSE, m_PURPOSE->text().trimmed().isEmpty());
}

void WithdrawalLineDialog::openList(Part part, bool allRows) {
    form_.m_StopVal = false;
    controls::KbkPartBox* b = parts[size_t(part)];
    controls::LookupRequest request{form_.listBook(part, allRows), b->text().trimmed()};
    const QPoint at = QPoint(10, 10) + b->mapTo(b->window(), QPoint(0, 0));
    request.top = at.y();
    request.left = at.x();
    const auto chosen = context_.lookup.choose(request);
    form_.m_StopVal = true;
    if (chosen && !chosen->trimmed().isEmpty()) {
        takeAccounts();
        form_.picked(part, *chosen);
        showParts();
        if (part == Part::EClass) {
            showAccounts();
        }
    }
}

void WithdrawalLineDialog::focusOn(Form::Focus focus) {
    using F = Form::Focus;
    switch (focus) {
        case F::Recipient:
            m_Num->setFocus();
            break;
        case F::Section:
            parts[Part::Section]->setFocus();
            break;
        case F::Article:
            parts[Part::Article]->setFocus();
            break;
        case F::Kind:
            parts[Part::Kind]->setFocus();
            break;
        case F::EClass:
            parts[Part::EClass]->setFocus();
            break;
        case F::BudgetKind:
            m_KodFin->setFocus();
            break;
        case F::Sum:
            m_Summa->setFocus();
            break;
        case F::Debit:
            Cls_text_schD->Cls_text1->Base_text1->setFocus();
            break;
        case F::Credit:
            Cls_text_schK->Cls_text1->Base_text1->setFocus();
            break;
        case F::None:
            break;
    }
}

void WithdrawalLineDialog::save() {
    const auto sum = typedAmount(m_Summa->text());
    if (!sum) {
        session_.ui().messageBox(
            QStringLiteral("Сумма указывается числом с двумя знаками после запятой"),
            ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение:"));
        m_Summa->setFocus();
        return;
    }
    form_.sum = *sum;
    takeAccounts();
    form_.setAddClass(m_AddKlass->text());
    form_.source = std::max(0, m_KOD_IST_KBK->currentIndex());
    form_.purpose = m_PURPOSE->text();
    form_.note = m_NOTE->text();
    form_.symbol = m_NOTE_COD->state().comboValue();
    const auto key = form_.save();
    showParts();
    if (!key) {
        focusOn(form_.focus());
        return;
    }
    accept();
}

void WithdrawalLineDialog::cancel() {
    form_.cancel();
    reject();
}

void registerWithdrawalLineEditor(shell::FormRegistry& forms, shell::Session& session,
                                  QWidget& parent,
                                  const WithdrawalLineDialog::ExecDialog& execDialog) {
    forms.add(QStringLiteral("form_rf_add_zayvka_table"), [&forms, &session, &parent,
                                                           execDialog](const QVariantList& args) {
        if (args.isEmpty()) {
            return;
        }
        form_rf_add_zayvka_table form(session, args[0].toString());
        const bool opened = form.open(args.mid(1));
        if (!opened) {
            return;
        }
        QWidget* over = QApplication::activeModalWidget();
        WithdrawalLineDialog dialog(
            form, session, execDialog,
            [&forms](const QString& kod) { forms.open(QStringLiteral("form_sprpodrb"), {kod}); },
            over ? over : &parent);
        execDialog(dialog);
    });
}

}  // namespace vorn::treasury
