/*
 * Builds the window for one FeeEditor row and keeps its boxes and the editor in step. The
 * constructor creates just the boxes that the editor's kind needs and fills them from the editor;
 * a pointer left null means that this kind has no such box. From then on take() copies the boxes
 * into the editor, and colour() and focusField() show what the editor makes of those values. So
 * take() has to run before the other two whenever a box has changed, as save() and the change
 * handlers do.
 */
#include "parentalfees/master/fee_editor_ui.h"

#include "parentalfees/master/master_widgets_ui.h"

#include "shell/services/xvalue.h"
#include "ui/controls/base_text_ui.h"
#include "ui/panels/paneldate_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::parentalfees {

namespace {

using Kind = FeeEditor::Kind;
using Field = FeeEditor::Field;
using shell::XValue;

}  // namespace

FeeEditorDialog::FeeEditorDialog(FeeEditor& editor, const shell::cls_Date& odate, ui::Ui& ui,
                                 QWidget* parent)
    : QDialog(parent), editor_(editor) {
    setWindowTitle(editor.caption());
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    const Kind kind = editor.kind();
    if (kind != Kind::Tariff) {
        m_Name = new QLineEdit(editor.m_Name, this);
        m_Name->setObjectName(QStringLiteral("m_Name"));
        // Typing stops at what the column holds: the box shows what is stored.
        controls::fitToColumn(*m_Name, editor.table(), u"Name");
        form->addRow(kind == Kind::Holiday ? QStringLiteral("Название праздника:")
                                           : QStringLiteral("Название:"),
                     m_Name);
        // textEdited fires for the user's typing and not for setText(), so a name set by code does
        // not reach the editor through this handler.
        connect(m_Name, &QLineEdit::textEdited, this, [this] {
            take();
            colour();
        });
    }
    if (kind == Kind::Schedule) {
        m_Prazd = new QCheckBox(QStringLiteral("учитывать праздничные дни"), this);
        m_Prazd->setObjectName(QStringLiteral("m_Prazd"));
        m_Prazd->setChecked(editor.m_Prazd);
        form->addRow(m_Prazd);
        auto* m_Day = new QGroupBox(QStringLiteral("Структура рабочей недели:"), this);
        m_Day->setObjectName(QStringLiteral("m_Day"));
        auto* days = new QFormLayout(m_Day);
        // Both lists run from Monday to Sunday and share the index d with m_Days and the editor's
        // m_Days: d = 5 is m_SB, Saturday. Reordering one list alone would put hours under the
        // wrong day.
        static const char* const names[] = {"m_PN", "m_VT", "m_SR", "m_CHT", "m_PT", "m_SB", "m_VS"};
        static const QString captions[] = {
            QStringLiteral("Понедельник:"), QStringLiteral("Вторник:"), QStringLiteral("Среда:"),
            QStringLiteral("Четверг:"),     QStringLiteral("Пятница:"), QStringLiteral("Суббота:"),
            QStringLiteral("Воскресенье:")};
        for (int d = 0; d < 7; ++d) {
            // The day boxes have no change handler. Their hours reach the editor at the next
            // take(), at the latest when the row is saved.
            m_Days[d] = numberBox(m_Day, 2, -999999999.0);
            m_Days[d]->setObjectName(QString::fromLatin1(names[d]));
            m_Days[d]->setValue(editor.m_Days[d].toStored());
            auto* row = new QHBoxLayout;
            row->addWidget(m_Days[d]);
            row->addWidget(new QLabel(QStringLiteral("рабочих часов"), m_Day));
            days->addRow(captions[d], row);
        }
        top->addWidget(m_Day);
    }
    if (kind == Kind::Coefficient) {
        // Four places here match the Fixed<4> that take() reads the box into; with two, 1.2345
        // would be cut to 1.23 on its way through the window.
        m_Kof = numberBox(this, 4, -999999999.0);
        m_Kof->setObjectName(QStringLiteral("m_Kof"));
        m_Kof->setValue(editor.m_Kof.toStored());
        form->addRow(QStringLiteral("Коэффициент:"), m_Kof);
        // Connected after setValue(), so filling the box from the editor does not write the value
        // straight back through take().
        connect(m_Kof, &QDoubleSpinBox::valueChanged, this, [this] {
            take();
            colour();
        });
    }
    if (kind == Kind::Tariff) {
        m_Tip = new QComboBox(this);
        m_Tip->setObjectName(QStringLiteral("m_Tip"));
        m_Tip->addItems(FeeEditor::kTipTexts);
        // The index in kTipTexts is itself the value that take() puts into the editor's m_Tip, so
        // the order of the texts matters. An index of -1 leaves the combo box with nothing
        // selected.
        m_Tip->setCurrentIndex(editor.m_Tip);
        form->addRow(QStringLiteral("Тип оплаты:"), m_Tip);
        connect(m_Tip, &QComboBox::currentIndexChanged, this, [this] {
            take();
            colour();
        });
    }
    if (kind == Kind::Holiday || kind == Kind::Tariff) {
        m_DateSt = new panels::paneldate(odate, this);
        panels::tellCorrections(*m_DateSt, ui);
        m_DateSt->setObjectName(QStringLiteral("m_DateSt"));
        m_DateSt->Init(XValue(editor.m_DateSt));
        m_DateSt->m_setdata(XValue(editor.m_DateSt));
        // One box serves two values: the working hours m_Work of a holiday, or the sum of a
        // tariff. take() has to make the same split by kind.
        if (kind == Kind::Holiday) {
            m_Summa = numberBox(this, 2, -999999999.0);
            m_Summa->setValue(editor.m_Work.toStored());
            form->addRow(QStringLiteral("Дата праздника:"), m_DateSt);
            form->addRow(QStringLiteral("Время рабочего дня:"), m_Summa);
        } else {
            // A value of 0 or less is set back to 0.00.
            m_Summa = numberBox(this, 2, 0.0);
            m_Summa->setValue(editor.summa().toStored());
            form->addRow(QStringLiteral("Тариф:"), m_Summa);
            form->addRow(QStringLiteral("Действует с:"), m_DateSt);
            connect(m_Summa, &QDoubleSpinBox::valueChanged, this, [this] {
                take();
                colour();
            });
        }
        m_Summa->setObjectName(QStringLiteral("m_Summa"));
    }
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    m_BAdd = new QPushButton(editor.saveCaption(), this);
    m_BAdd->setObjectName(QStringLiteral("m_BAdd"));
    m_BAdd->setDefault(true);
    buttons->addWidget(m_BAdd);
    // Command1 stays null when the editor does not offer to continue.
    if (editor.continueVisible()) {
        Command1 = new QPushButton(FeeEditor::kContinue, this);
        Command1->setObjectName(QStringLiteral("Command1"));
        buttons->addWidget(Command1);
        connect(Command1, &QPushButton::clicked, this, [this] { save(true); });
    }
    Command7 = new QPushButton(FeeEditor::kCancel, this);
    Command7->setObjectName(QStringLiteral("Command7"));
    buttons->addWidget(Command7);
    connect(m_BAdd, &QPushButton::clicked, this, [this] { save(false); });
    connect(Command7, &QPushButton::clicked, this, [this] { reject(); });
    // Run once all the boxes exist, so the window opens with the lacking ones marked and the
    // cursor where the editor wants it.
    colour();
    focusField();
}

// Copies each box that exists into the editor. The null checks keep the values of other kinds
// untouched: for a tariff, the editor's m_Name, m_Days and m_Kof stay as they were.
void FeeEditorDialog::take() {
    if (m_Name) {
        editor_.m_Name = m_Name->text();
    }
    if (m_Prazd) {
        editor_.m_Prazd = m_Prazd->isChecked();
    }
    for (int d = 0; d < 7; ++d) {
        if (m_Days[d]) {
            editor_.m_Days[d] = Fixed<2>::fromDouble(m_Days[d]->value());
        }
    }
    if (m_Kof) {
        editor_.m_Kof = Fixed<4>::fromDouble(m_Kof->value());
    }
    if (m_Tip) {
        editor_.m_Tip = m_Tip->currentIndex();
    }
    if (m_DateSt) {
        editor_.m_DateSt = m_DateSt->m_getdata();
    }
    if (m_Summa) {
        // A tariff's sum goes through setSumma(), the counterpart of the summa() that filled the
        // box.
        if (editor_.kind() == Kind::Tariff) {
            editor_.setSumma(Money::fromDouble(m_Summa->value()));
        } else {
            editor_.m_Work = Money::fromDouble(m_Summa->value());
        }
    }
}

// Judges the editor's values and not the boxes, so a box not yet taken would be marked by its old
// content. Boxes that this kind lacks are passed as null, which paintLacking has to accept.
void FeeEditorDialog::colour() {
    paintLacking(m_Name, editor_.highlighted(Field::Name));
    paintLacking(m_Kof, editor_.highlighted(Field::Kof));
    paintLacking(m_Tip, editor_.highlighted(Field::Tip));
    // For a holiday m_Summa holds working hours, and the mark for Field::Summa does not concern
    // it.
    if (editor_.kind() == Kind::Tariff) {
        paintLacking(m_Summa, editor_.highlighted(Field::Summa));
    }
}

void FeeEditorDialog::focusField() {
    QWidget* w = nullptr;
    switch (editor_.focus()) {
    case Field::Name:
        w = m_Name;
        break;
    case Field::Kof:
        w = m_Kof;
        break;
    case Field::Date:
        // The focus goes to the edit inside the date panel, not to the panel around it.
        w = m_DateSt ? static_cast<QWidget*>(m_DateSt->m_Edit) : nullptr;
        break;
    case Field::Tip:
        w = m_Tip;
        break;
    case Field::Summa:
        w = m_Summa;
        break;
    }
    if (w) {
        w->setFocus();
    }
}

// The window closes only after a successful save without keepOpen. After a refusal or a continued
// save it stays open, with marks and focus set again from the editor's new state.
void FeeEditorDialog::save(bool keepOpen) {
    take();
    const bool saved = keepOpen ? editor_.saveAndContinue() : editor_.save();
    if (m_DateSt) {
        // A holiday's date is shown as moved into the year 2000.
        m_DateSt->m_setdata(XValue(editor_.m_DateSt));
    }
    colour();
    focusField();
    if (saved && !keepOpen) {
        accept();
    }
}

void FeeEditorDialog::reject() {
    // The editor cancels before the dialog closes. A successful save ends in accept() and does not
    // pass here, so a saved row is not cancelled.
    editor_.cancel();
    QDialog::reject();
}

}  // namespace vorn::parentalfees
