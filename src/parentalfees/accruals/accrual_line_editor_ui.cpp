#include "parentalfees/accruals/accrual_line_editor_ui.h"

#include "parentalfees/attendance/month_list_ui.h"
#include "parentalfees/master/master_widgets_ui.h"
#include "platform/ui/ui.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/number_mask.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::parentalfees {

using Editor = AccrualLineEditor;

AccrualLineDialog::AccrualLineDialog(AccrualLineEditor& editor, ui::Ui& ui, QWidget* parent)
    : QDialog(parent), editor_(editor), ui_(ui) {
    setWindowTitle(editor.caption());
    auto* top = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    top->addLayout(f);
    m_Line = new QComboBox(this);
    m_Line->setMinimumWidth(360);
    for (const auto& c : editor.correctable()) {
        m_Line->addItem(c.text);
    }
    m_Line->setCurrentIndex(-1);
    m_Subject = new QLabel(editor.subject(), this);
    if (editor.kind() == Editor::Kind::NewCorrection) {
        f->addRow(QStringLiteral("Строка начисления:"), m_Line);
        m_Subject->hide();
    } else {
        m_Line->hide();
        f->addRow(m_Subject);
    }
    m_Kof = new QLineEdit(editor.m_Kof.toString(), this);
    numberField(m_Kof, 4);
    m_Day = new QLineEdit(QString::number(editor.m_Day), this);
    numberField(m_Day, 0);
    m_Clock = new QLineEdit(editor.m_Clock.toString(), this);
    numberField(m_Clock, 2);
    if (editor.lineFields()) {
        f->addRow(QStringLiteral("Коэф. оплаты:"), m_Kof);
        f->addRow(QStringLiteral("Количество дней:"), m_Day);
        f->addRow(QStringLiteral("Количество часов:"), m_Clock);
    } else {
        m_Kof->hide();
        m_Day->hide();
        m_Clock->hide();
    }
    m_Summa = new QLineEdit(editor.m_Summa.toString(), this);
    numberField(m_Summa, 2, editor.kind() != Editor::Kind::Line);
    f->addRow(QStringLiteral("Сумма:"), m_Summa);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    m_Save = new QPushButton(QStringLiteral("Сохранить"), this);
    m_Cancel = new QPushButton(QStringLiteral("Отменить"), this);
    buttons->addWidget(m_Save);
    buttons->addWidget(m_Cancel);
    for (auto [w, name] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{m_Line, "m_Line"},
                                                                 {m_Kof, "m_Kof"},
                                                                 {m_Day, "m_Day"},
                                                                 {m_Clock, "m_Clock"},
                                                                 {m_Summa, "m_Summa"},
                                                                 {m_Save, "m_Save"},
                                                                 {m_Cancel, "m_Cancel"}}) {
        w->setObjectName(QString::fromLatin1(name));
    }
    paintLacking(m_Line, editor.kind() == Editor::Kind::NewCorrection);
    connect(m_Line, &QComboBox::activated, this, [this](int index) {
        const auto& list = editor_.correctable();
        editor_.chooseCorrected(index >= 0 && index < int(list.size())
                                    ? std::optional<std::int64_t>(list[std::size_t(index)].line)
                                    : std::nullopt);
        paintLacking(m_Line, !editor_.corrected());
    });
    // A field marked for holding no number is white again once it holds one.
    for (QLineEdit* field : {m_Kof, m_Day, m_Clock, m_Summa}) {
        connect(field, &QLineEdit::textEdited, this, [field](const QString& text) {
            paintLacking(field, text.trimmed().isEmpty() || text.trimmed() == QLatin1String("-"));
        });
    }
    connect(m_Save, &QPushButton::clicked, this, [this] {
        if (take() && editor_.save()) {
            accept();
        }
    });
    connect(m_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool AccrualLineDialog::take() {
    // The coefficient and the days have the nine whole places their validators let through,
    // the hours and the amount are read as every amount box reads them. An empty field is no
    // number here: the line's figures are typed, not assumed.
    struct Field {
        QLineEdit* box;
        controls::NumberMask mask;
        QString empty;
        std::optional<controls::ScaledNumber> number;
    };
    Field fields[] = {
        {m_Kof,
         controls::NumberMask(QStringLiteral("999 999 999.9999")),
         QStringLiteral("Введите коэффициент оплаты."),
         {}},
        {m_Day,
         controls::NumberMask(QStringLiteral("999999999")),
         QStringLiteral("Введите количество дней."),
         {}},
        {m_Clock,
         controls::NumberMask(controls::kAmountMask),
         QStringLiteral("Введите количество часов."),
         {}},
        {m_Summa,
         controls::NumberMask(controls::kAmountMask),
         QStringLiteral("Введите сумму."),
         {}},
    };
    QString refusal;
    QLineEdit* refused = nullptr;
    for (Field& f : fields) {
        if (f.box->isHidden()) {
            continue;  // a correction's own figures stay as the editor holds them
        }
        const QString typed = f.box->text();
        QString why;
        if (typed.trimmed().isEmpty()) {
            why = f.empty;
        } else {
            const auto read = f.mask.read(typed);
            f.number = read.number;
            if (!read.number) {
                why = f.mask.refusalText(read.refusal, typed);
            }
        }
        paintLacking(f.box, !why.isEmpty());
        if (!why.isEmpty() && !refused) {
            refused = f.box;
            refusal = why;
        }
    }
    if (refused) {
        ui_.messageBox(refusal, ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение:"));
        if (refused->isVisible()) {
            refused->setFocus();
        }
        return false;
    }
    if (fields[0].number) {
        editor_.m_Kof = Editor::Coefficient::fromUnits(
            fields[0].number->rescaled(Editor::Coefficient::kScale).units);
    }
    if (fields[1].number) {
        editor_.m_Day = int(fields[1].number->units);
    }
    if (fields[2].number) {
        editor_.m_Clock = Money::fromUnits(fields[2].number->rescaled(Money::kScale).units);
    }
    if (fields[3].number) {
        editor_.m_Summa = Money::fromUnits(fields[3].number->rescaled(Money::kScale).units);
    }
    return true;
}

}  // namespace vorn::parentalfees
