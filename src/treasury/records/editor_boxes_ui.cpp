#include "treasury/records/editor_boxes_ui.h"

#include "reference/counterparty_forms_ui.h"
#include "shell/services/date_entry.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/requisites_lookups_ui.h"
#include "ui/panels/m_date_panel_ui.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace vorn::treasury {

QLineEdit* lineBox(QWidget* parent, const char* name, int most) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(most);
    controls::refuseLongPastes(*b);
    return b;
}

QLineEdit* codeBox(QWidget* parent, const char* name, int most) {
    QLineEdit* b = lineBox(parent, name, most);
    b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QString(most + 2, u'0')) + 12);
    return b;
}

QPushButton* formButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

void pressOn(QWidget* window, const QKeySequence& keys, QPushButton* target) {
    auto* s = new QShortcut(keys, window);
    QObject::connect(s, &QShortcut::activated, target, &QPushButton::click);
}

QString backStyle(const char* colour) {
    return QStringLiteral("background-color: %1;").arg(QLatin1String(colour));
}

void yellowWhileEmpty(QLineEdit* box) {
    const auto paint = [box] {
        box->setStyleSheet(box->text().isEmpty() ? backStyle(kYellowBack) : QString());
    };
    QObject::connect(box, &QLineEdit::textChanged, box, paint);
    paint();
}

void yellowWhileZero(controls::base_sum* box) {
    const auto paint = [box] {
        box->setStyleSheet(box->money() == Money() ? backStyle(kYellowBack) : QString());
    };
    QObject::connect(box, &QLineEdit::textChanged, box, paint);
    paint();
}

controls::m_bank_rec_select* requisitesPicker(controls::PickerContext& context,
                                              shell::Session& session, QWidget* host,
                                              const std::function<int(QDialog&)>& execDialog,
                                              QWidget* page, const char* name, int tip) {
    auto* p = new controls::m_bank_rec_select(
        context,
        [&session, host, execDialog](int mode, std::int64_t key, int type) {
            reference::openBankrek(session, {mode, qlonglong(key), type}, host, execDialog);
        },
        page);
    p->setObjectName(QString::fromLatin1(name));
    p->state.m_n_bank_rek_tip = tip;
    p->setMinimumSize(420, 24);
    p->Init();
    return p;
}

void refuseImpossibleDates(panels::m_date_panel& panel, ui::Ui& ui) {
    panel.state().m_refused = [&ui](const QString& typed) {
        shell::WholeDateEntry(ui).take(typed);
    };
    panel.state().m_corrected = [&ui](const QString& typed, const QDate& put) {
        shell::WholeDateEntry(ui).tellCorrected(typed, put);
    };
}

std::int64_t chosenRequisites(const controls::m_bank_rec_select* picker) {
    return picker->m_get_org() > 0 ? picker->m_get_org() : -1;
}

}  // namespace vorn::treasury
