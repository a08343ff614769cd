/*
 * Builds the windows of a statement and of one of its lines, and carries values between their
 * boxes and the plain forms behind them. The constructors fill the boxes from the form;
 * takeBoxes() and save() copy them back before the form writes. A line page reaches
 * openStatementLine() through the callback given to describeLines(), and a panel update first
 * recomputes the form's totals and then shows them. openStatement() and openStatementLine() open
 * the form first, build the window only if that succeeded, and pass G_Return on to the session.
 */
#include "treasury/statements/form_sm_docum_ui.h"

#include "shell/services/session.h"
#include "treasury/records/editor_boxes_ui.h"
#include "treasury/records/editor_modes.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/budget_code_ui.h"
#include "ui/controls/number_mask.h"
#include "ui/controls/requisites_lookups_ui.h"
#include "ui/controls/window_keys_ui.h"
#include "ui/grids/form_select_any2_ui.h"
#include "ui/grids/m_srch_select_ui.h"
#include "ui/panels/m_date_panel_ui.h"
#include "ui/panels/m_grid_panel_ui.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vorn::treasury {

namespace {

const QString kTotalMask = QStringLiteral("999 999 999 999.99");

// Read-only and outside the Tab order: the text comes from showTotals() alone and the user cannot
// land in the box.
QLineEdit* totalBox(QWidget* parent, const char* name) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(true);
    b->setAlignment(Qt::AlignRight);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(150);
    return b;
}

// The money's units are taken with a scale of 2, so 123456 units stand for 1234.56 before the mask
// groups the digits. trimmed() drops the blanks at the ends.
QString totalText(Money m) {
    return controls::NumberMask(kTotalMask).display(controls::ScaledNumber{m.units(), 2}).trimmed();
}

}  // namespace

// --- the line -----------------------------------------------------------------------------

StatementLineDialog::StatementLineDialog(form_sm_table& form, shell::Session& session,
                                         QWidget* parent, ExecDialog execDialog)
    : QDialog(parent),
      form_(form),
      execDialog_(std::move(execDialog)),
      lookup_(session, this, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()} {
    // context_ is built from lookup_, and lookup_ from execDialog_, so the class has to declare
    // them in that order: C++ initialises members in the order of declaration, whatever the list
    // says. lookup_ is given the member execDialog_ because the parameter has been moved from by
    // then.
    setObjectName(QStringLiteral("form_sm_table"));
    setWindowTitle(form.caption());
    m_NOM_NR = codeBox(this, "m_NOM_NR", form_sm_table::kNumberWidth);
    m_KBK = new controls::m_kod_bk(context_, this);
    m_KBK->setObjectName(QStringLiteral("m_KBK"));
    m_KBK->setMinimumSize(620, 70);
    m_PERIOD_TYPE = new QComboBox(this);
    m_PERIOD_TYPE->setObjectName(QStringLiteral("m_PERIOD_TYPE"));
    m_PERIOD_TYPE->addItems(form_sm_table::kPeriodTypes);
    // Tab passes over this combo; it takes the focus by a mouse click.
    m_PERIOD_TYPE->setFocusPolicy(Qt::ClickFocus);
    m_PERIOD = codeBox(this, "m_PERIOD", 2);
    // The validator still lets the box be empty while typing. toInt() reads an empty box as 0,
    // both for the colour and when saving.
    m_PERIOD->setValidator(new QIntValidator(0, 99, m_PERIOD));
    m_SUM_DOH = new controls::base_sum(session.oadm, session.ui(), this);
    m_SUM_DOH->setObjectName(QStringLiteral("m_SUM_DOH"));
    m_KOD_IF = codeBox(this, "m_KOD_IF", form_sm_table::kCodeWidth);
    m_NAME_IF = lineBox(this, "m_NAME_IF", form_sm_table::kNameWidth);
    m_KOD_NI = codeBox(this, "m_KOD_NI", form_sm_table::kCodeWidth);
    m_NAME_NI = lineBox(this, "m_NAME_NI", form_sm_table::kNameWidth);
    cmdSave = formButton(this, "cmdSave", "Записать");
    cmdCancel = formButton(this, "cmdCancel", "Отмена");

    auto* g = new QGridLayout(this);
    // The running grid row. The last widget of a row raises it with r++, so a label for the same
    // row has to be added before that widget.
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Порядковые номера записей разрешения:"), this), r, 0);
    g->addWidget(m_NOM_NR, r++, 1, 1, 2);
    g->addWidget(m_KBK, r++, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Тип периода:"), this), r, 0);
    g->addWidget(m_PERIOD_TYPE, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Период:"), this), r, 0);
    g->addWidget(m_PERIOD, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Сумма по БК за период:"), this), r, 0);
    g->addWidget(m_SUM_DOH, r++, 1);
    // Each call uses two grid rows, the boxes and the small captions beneath them, and moves r on
    // by two. The five widgets are collected in `group` so that typeChanged() can switch them
    // together.
    const auto pair = [&](const char* caption, QLineEdit* code, QLineEdit* name, const char* small,
                          std::array<QWidget*, 5>& group) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        auto* codeLabel = new QLabel(QStringLiteral("(код)"), this);
        auto* nameLabel = new QLabel(QString::fromUtf8(small), this);
        g->addWidget(label, r, 0);
        g->addWidget(code, r, 1);
        g->addWidget(name, r++, 2);
        g->addWidget(codeLabel, r, 1);
        g->addWidget(nameLabel, r++, 2);
        group = {label, code, name, codeLabel, nameLabel};
    };
    pair("Источник формирования:", m_KOD_IF, m_NAME_IF, "(источник формирования)", source_);
    pair("Направление использования:", m_KOD_NI, m_NAME_NI, "(направление использования)",
         direction_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    g->addLayout(buttons, r, 0, 1, 3);

    // The boxes as the line holds them: the code type first, then the subdivision, then the
    // code, which the picker pads with zeros.
    m_NOM_NR->setText(form.m_NOM_NR);
    m_KOD_IF->setText(form.m_KOD_IF);
    m_NAME_IF->setText(form.m_NAME_IF);
    m_KOD_NI->setText(form.m_KOD_NI);
    m_NAME_NI->setText(form.m_NAME_NI);
    // Set before the code type below, so a type change raised while the picker is being filled is
    // heard as well. A value that is not text counts as an empty type.
    m_KBK->m_event = [this](const QString& name, const shell::XValue& value) {
        if (name == u"Обновился Тип КБК") {
            typeChanged(value.isText() ? value.text() : QString());
        }
        return true;
    };
    m_KBK->m_set_tip_kbk(form.typeKbk);
    // Called directly too, so that the two groups match the type whether or not setting it raised
    // the event.
    typeChanged(m_KBK->m_get_tip_kbk(QStringLiteral("C")).text());
    // An empty subdivision or code is not passed on; the picker then stays as the type has left
    // it.
    if (!form.podrazdel.isEmpty()) {
        m_KBK->m_set_podrazdel(form.podrazdel);
    }
    if (!form.kbk.isEmpty()) {
        m_KBK->m_set_kbk({shell::XValue(form.kbk)});
    }
    // The form holds the period type as a position in kPeriodTypes, and save() takes the position
    // back, so the order of that list carries meaning.
    m_PERIOD_TYPE->setCurrentIndex(form.periodType);
    m_PERIOD->setText(QString::number(form.period));
    m_SUM_DOH->setValue(controls::ScaledNumber{form.m_SUM_DOH.units(), 2});
    yellowWhileZero(m_SUM_DOH);
    // Colours the box for the values just set. The signals are connected only afterwards, so
    // filling the boxes neither repeats this nor moves the focus to the period.
    periodChanged();
    connect(m_PERIOD, &QLineEdit::textChanged, this, &StatementLineDialog::periodChanged);
    // After choosing a type the user goes straight on to the period, which may have a different
    // permitted range now.
    connect(m_PERIOD_TYPE, &QComboBox::currentIndexChanged, this, [this] {
        periodChanged();
        m_PERIOD->setFocus();
    });
    connect(cmdSave, &QPushButton::clicked, this, &StatementLineDialog::save);
    connect(cmdCancel, &QPushButton::clicked, this, &StatementLineDialog::reject);
    pressOn(this, QKeySequence(Qt::CTRL | Qt::Key_S), cmdSave);
    controls::takeProgramKeys(*this);
    m_NOM_NR->setFocus();
}

// Only decides what can be edited. Disabled boxes keep their text, so switching the type back
// shows it again, and save() passes it to the form in either state.
void StatementLineDialog::typeChanged(const QString& type) {
    const form_sm_table::Opened open = form_sm_table::openedBy(type);
    for (QWidget* w : source_) {
        w->setEnabled(open.source);
    }
    for (QWidget* w : direction_) {
        w->setEnabled(open.direction);
    }
}

// The colour is a hint and does not itself hold back save(). The empty style sheet in the last
// case is needed to take a former yellow or red away.
void StatementLineDialog::periodChanged() {
    const auto colour =
        form_sm_table::periodColour(m_PERIOD_TYPE->currentIndex(), m_PERIOD->text().toInt());
    m_PERIOD->setEnabled(true);
    m_PERIOD->setStyleSheet(colour == form_sm_table::PeriodColour::Yellow ? backStyle(kYellowBack)
                            : colour == form_sm_table::PeriodColour::Red  ? backStyle(kRedBack)
                                                                          : QString());
}

void StatementLineDialog::save() {
    // While the amount box has the focus, its typed text may not have become its value yet, so
    // take() is asked first. If it refuses, nothing has been copied to the form and the window
    // stays open.
    if (m_SUM_DOH->hasFocus() && !m_SUM_DOH->take()) {
        return;
    }
    // All boxes are copied before the form is asked to write. After a refusal the user corrects a
    // box and the next save copies everything again.
    form_.m_NOM_NR = m_NOM_NR->text();
    form_.typeKbk = m_KBK->m_get_tip_kbk(QStringLiteral("C")).text();
    form_.kbk = m_KBK->m_get_kbk();
    form_.podrazdel = m_KBK->m_get_podrazdel();
    form_.periodType = m_PERIOD_TYPE->currentIndex();
    form_.period = m_PERIOD->text().toInt();
    form_.m_SUM_DOH = m_SUM_DOH->money();
    form_.m_KOD_IF = m_KOD_IF->text();
    form_.m_NAME_IF = m_NAME_IF->text();
    form_.m_KOD_NI = m_KOD_NI->text();
    form_.m_NAME_NI = m_NAME_NI->text();
    // A refused write has been reported; the window stays so that nothing typed is lost.
    if (form_.cmdSave()) {
        accept();
    }
}

// The form is told before the dialog closes, because openStatementLine() reads form.G_Return as
// soon as execDialog returns.
void StatementLineDialog::reject() {
    form_.cmdCancel();
    QDialog::reject();
}

// The arguments go by position: the pages of a statement pass the kind, the statement's key and,
// for an existing line, the line's key. Nothing is returned when the form declines to open;
// otherwise the result is what the form left in G_Return.
std::optional<int> openStatementLine(shell::Session& session, const QVariantList& args,
                                     QWidget* parent, const ExecDialog& execDialog) {
    form_sm_table form(session.database(), session.ui());
    if (!form.open(formArgument(args, 0), formArgument(args, 1), formArgument(args, 2),
                   formArgument(args, 3))) {
        return std::nullopt;
    }
    // The dialog keeps a reference to the form. Declared after it, the dialog is destroyed first.
    StatementLineDialog dialog(form, session, parent, execDialog);
    execDialog(dialog);
    session.pub.G_Return = form.G_Return;
    return form.G_Return;
}

// --- the statement ------------------------------------------------------------------------

StatementDialog::StatementDialog(form_sm_docum& form, shell::Session& session, QWidget* parent,
                                 ExecDialog execDialog)
    : QDialog(parent),
      form_(form),
      session_(session),
      execDialog_(std::move(execDialog)),
      lookup_(session, this, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      utility_(session, this) {
    setObjectName(QStringLiteral("form_sm_docum"));
    setWindowTitle(form.caption());
    // Both requisites pickers of the header are made here, with the same context and the same
    // requisites type; only the page and the object name differ.
    const auto picker = [this](QWidget* page, const char* name) {
        return requisitesPicker(context_, session_, this, execDialog_, page, name,
                                form_sm_docum::kRecipientType);
    };
    pages = new QTabWidget(this);
    auto* head = new QWidget(pages);
    m_GOD_SM = codeBox(head, "m_GOD_SM", 4);
    m_GOD_SM->setValidator(new QIntValidator(0, 9999, m_GOD_SM));
    m_NOM_SM = codeBox(head, "m_NOM_SM", form_sm_docum::kNumberWidth);
    m_DATE_SM = new panels::m_date_panel(utility_.ad_main_functions1, head);
    m_DATE_SM->setObjectName(QStringLiteral("m_DATE_SM"));
    refuseImpossibleDates(*m_DATE_SM, session.ui());
    m_BP_PBS = picker(head, "m_BP_PBS");
    m_LS_PBS =
        new grids::m_srch_select(session.database(), QStringLiteral("m_LS_PBS"), false, head);
    m_LS_PBS->setObjectName(QStringLiteral("m_LS_PBS"));
    m_LS_PBS->Init(session.pub.m_kodorg);
    m_TOFK = picker(head, "m_TOFK");
    m_GLAVA_GRBS = codeBox(head, "m_GLAVA_GRBS", 3);
    m_SUM_OST = new controls::base_sum(session.oadm, session.ui(), head);
    m_SUM_OST->setObjectName(QStringLiteral("m_SUM_OST"));
    m_SUM_DOH = totalBox(head, "m_SUM_DOH");
    m_SUM_RASH = totalBox(head, "m_SUM_RASH");
    m_SUM_IST = totalBox(head, "m_SUM_IST");
    m_DOL_ISP = lineBox(head, "m_DOL_ISP", 100);
    m_FIO_ISP = lineBox(head, "m_FIO_ISP", 50);
    m_TEL_ISP = lineBox(head, "m_TEL_ISP", 50);
    m_DATE_POD = new panels::m_date_panel(utility_.ad_main_functions1, head);
    m_DATE_POD->setObjectName(QStringLiteral("m_DATE_POD"));
    refuseImpossibleDates(*m_DATE_POD, session.ui());
    {
        auto* f = new QFormLayout(head);
        auto* numbers = new QHBoxLayout;
        numbers->addWidget(m_GOD_SM);
        numbers->addWidget(new QLabel(QStringLiteral("Номер:"), head));
        numbers->addWidget(m_NOM_SM);
        numbers->addWidget(new QLabel(QStringLiteral("Дата:"), head));
        numbers->addWidget(m_DATE_SM);
        numbers->addStretch(1);
        f->addRow(QStringLiteral("Год сметы:"), numbers);
        f->addRow(QStringLiteral("Получатель БС:"), m_BP_PBS);
        f->addRow(QStringLiteral("Лицевой счёт:"), m_LS_PBS);
        f->addRow(QStringLiteral("Орган ФК (кому):"), m_TOFK);
        f->addRow(QStringLiteral("Глава по БК:"), m_GLAVA_GRBS);
        f->addRow(QStringLiteral("Остаток средств на начало года:"), m_SUM_OST);
        auto* totals = new QGridLayout;
        totals->addWidget(m_SUM_DOH, 0, 0);
        totals->addWidget(m_SUM_RASH, 0, 1);
        totals->addWidget(m_SUM_IST, 0, 2);
        totals->addWidget(new QLabel(QStringLiteral("(доходы)"), head), 1, 0, Qt::AlignHCenter);
        totals->addWidget(new QLabel(QStringLiteral("(расходы)"), head), 1, 1, Qt::AlignHCenter);
        totals->addWidget(new QLabel(QStringLiteral("(источники)"), head), 1, 2, Qt::AlignHCenter);
        f->addRow(QStringLiteral("Всего:"), totals);
        auto* executor = new QGridLayout;
        executor->addWidget(m_DOL_ISP, 0, 0);
        executor->addWidget(m_FIO_ISP, 0, 1);
        executor->addWidget(m_TEL_ISP, 0, 2);
        executor->addWidget(new QLabel(QStringLiteral("(должность)"), head), 1, 0,
                            Qt::AlignHCenter);
        executor->addWidget(new QLabel(QStringLiteral("(расшифровка подписи)"), head), 1, 1,
                            Qt::AlignHCenter);
        executor->addWidget(new QLabel(QStringLiteral("(телефон)"), head), 1, 2, Qt::AlignHCenter);
        f->addRow(QStringLiteral("Ответственный исполнитель:"), executor);
        f->addRow(QStringLiteral("Дата подписания:"), m_DATE_POD);
    }
    pages->addTab(head, QStringLiteral("Документ"));

    struct PageText {
        const QString* kind;
        const char* page;
        const char* heading;
        const char* total;
    };
    // The order is fixed: the index becomes the place in linePanels and pageTotals, and
    // showTotals() expects income at 0, expenses at 1 and sources at 2.
    const PageText texts[] = {
        {&kIncomeLine, "Доходы", "Доходы:", "Всего доходов:"},
        {&kExpenseLine, "Расходы", "Расходы:", "Всего расходов:"},
        {&kSourceLine, "Источники", "Источники:", "Всего источников:"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        auto* page = new QWidget(pages);
        auto* panel =
            new panels::m_grid_panel(session, panels::GridPanelState::Flavour::Panel, page);
        panel->setObjectName(QStringLiteral("m_grid_panel%1").arg(i + 1));
        panel->m_Label->setText(QString::fromUtf8(texts[i].heading));
        linePanels[i] = panel;
        pageTotals[i] = totalBox(page, "m_Total");
        // Copied out of the table, which exists only while the constructor runs, whereas the
        // page's callbacks need the kind for as long as the panel lives.
        const QString kind = *texts[i].kind;
        form.describeLines(panel->state(), kind,
                           [this, i](const QString& k, std::int64_t statement,
                                     std::int64_t line) -> std::optional<int> {
                               QVariantList args{k, qlonglong(statement)};
                               if (line > 0) {
                                   args << qlonglong(line);
                               }
                               const auto saved =
                                   openStatementLine(session_, args, this, execDialog_);
                               // A line whose code type changed lands on another page: those pages
                               // read their lines again too.
                               for (std::size_t j = 0; j < linePanels.size(); ++j) {
                                   // The page the call came from is left to its own panel, which
                                   // receives the result. The others are read again even when the
                                   // line editor was cancelled.
                                   if (j != i) {
                                       linePanels[j]->m_updategrid();
                                   }
                               }
                               // A cancelled editor leaves no positive key, and that is turned
                               // into nothing, so the panel receives either the key of a saved
                               // line or no value.
                               return saved && *saved > 0 ? saved : std::nullopt;
                           });
        // Takes the callback set by describeLines() before replacing it. The order inside the new
        // one matters: the form recomputes its sums first, then showTotals() displays them; the
        // other way round the boxes would lag one change behind.
        auto totals = panel->state().afterUpdate;
        panel->state().afterUpdate = [this, totals] {
            if (totals) {
                totals();
            }
            showTotals();
        };
        panel->m_button_visible(QStringLiteral("init добавить редактировать удалить"));
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(panel, 1);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(new QLabel(QString::fromUtf8(texts[i].total), page));
        row->addWidget(pageTotals[i]);
        layout->addLayout(row);
        pages->addTab(page, QString::fromUtf8(texts[i].page));
    }

    cmdSave = formButton(this, "cmdSave", "Записать");
    cmdCancel = formButton(this, "cmdCancel", "Отмена");
    m_Templates = formButton(this, "m_Templates", "шаблон");
    cmdPrint = formButton(this, "cmdPrint", "Печать");
    // It stays disabled and has no handler: form_sm_docum gives no print and refuses to open with
    // the print flag.
    cmdPrint->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_Templates);
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);

    // The header is filled before the recipient's reaction is installed below. Otherwise showing a
    // stored recipient could replace the account stored with the statement by the recipient's own.
    showHeader();
    for (QLineEdit* b : {m_GOD_SM, m_NOM_SM, m_GLAVA_GRBS, m_DOL_ISP, m_FIO_ISP, m_TEL_ISP}) {
        yellowWhileEmpty(b);
    }
    yellowWhileZero(m_SUM_OST);
    m_BP_PBS->state.m_name_org_interactive_change = [this](std::int64_t key, std::int64_t) {
        // Brings the form up to date with the boxes first. If the picker is cleared, or the
        // recipient has no account, set_value() then shows the account as it stands in the box and
        // not an older one held by the form.
        takeBoxes();
        form_.recipientChosen(key);
        m_LS_PBS->set_value(form_.shown.LS_PBS);
        return true;
    };
    // The panels start only now, when their SQL, their actions and the wrapped afterUpdate are in
    // place and the total boxes exist.
    for (panels::m_grid_panel* p : linePanels) {
        p->Init();
    }
    pages->setCurrentIndex(0);

    connect(cmdSave, &QPushButton::clicked, this, [this] {
        // The window closes only if both steps succeed. takeBoxes() must come first, since
        // cmdSave() writes what the form holds; the second test asks whether a key came back, not
        // what its value is.
        if (takeBoxes() && form_.cmdSave()) {
            accept();
        }
    });
    connect(cmdCancel, &QPushButton::clicked, this, &StatementDialog::reject);
    connect(m_Templates, &QPushButton::clicked, this, &StatementDialog::templates);
    pressOn(this, QKeySequence(Qt::CTRL | Qt::Key_S), cmdSave);
    controls::takeProgramKeys(*this);
    resize(820, 560);
    if (form.isNew()) {
        // The zero timer puts the list of templates off until the event loop runs, so it does not
        // open from inside the constructor. With `this` as the context the call is dropped if the
        // dialog is destroyed before then.
        QTimer::singleShot(0, this, &StatementDialog::templates);
    }
}

StatementDialog::~StatementDialog() {
    // The panels call the form's descriptions: they go before the form does.
    for (panels::m_grid_panel*& p : linePanels) {
        // The panels are Qt children and would otherwise be deleted by the base class, after this
        // class's own members have gone. Deleting a child here takes it off its parent, so it is
        // not deleted twice.
        delete p;
        p = nullptr;
    }
}

// Rewrites every header box from the form, so anything typed must have been taken by takeBoxes()
// before. The recipient's reaction must not be active meanwhile: it calls takeBoxes(), which would
// read half-filled boxes back into the very `shown` being displayed.
void StatementDialog::showHeader() {
    const EstimateStatement& s = form_.shown;
    // A year of 0 means none and is shown as an empty box; takeBoxes() reads an empty box back as
    // 0.
    m_GOD_SM->setText(s.GOD_SM ? QString::number(s.GOD_SM) : QString());
    m_NOM_SM->setText(s.NOM_SM);
    m_DATE_SM->Init(shell::XValue(s.DATE_SM));
    m_BP_PBS->m_set_org(qlonglong(s.ID_BP_PBS));
    m_LS_PBS->set_value(s.LS_PBS);
    m_TOFK->m_set_org(qlonglong(s.ID_TOFK));
    m_GLAVA_GRBS->setText(s.GLAVA_GRBS);
    m_SUM_OST->setValue(controls::ScaledNumber{s.SUM_OST.units(), 2});
    m_DOL_ISP->setText(s.DOL_ISP);
    m_FIO_ISP->setText(s.FIO_ISP);
    m_TEL_ISP->setText(s.TEL_ISP);
    m_DATE_POD->Init(shell::XValue(s.DATE_POD));
    showTotals();
}

// Displays the sums the form already holds and reads nothing from the database, so m_update_sum()
// has to run before it. Each page repeats the figure of the first tab.
void StatementDialog::showTotals() {
    m_SUM_DOH->setText(totalText(form_.m_SUM_DOH));
    m_SUM_RASH->setText(totalText(form_.m_SUM_RASH));
    m_SUM_IST->setText(totalText(form_.m_SUM_IST));
    pageTotals[0]->setText(m_SUM_DOH->text());
    pageTotals[1]->setText(m_SUM_RASH->text());
    pageTotals[2]->setText(m_SUM_IST->text());
}

// Gives false only when the amount being edited is refused, and that happens before any
// assignment, so the form then keeps all its former values.
bool StatementDialog::takeBoxes() {
    if (m_SUM_OST->hasFocus() && !m_SUM_OST->take()) {
        return false;
    }
    // The date panels are updated before m_getdata() reads them further down.
    m_DATE_SM->state().m_updatedate();
    m_DATE_POD->state().m_updatedate();
    EstimateStatement& s = form_.shown;
    s.GOD_SM = m_GOD_SM->text().trimmed().toInt();
    // The texts are copied as typed; templateValues() trims them when the header or a template is
    // written.
    s.NOM_SM = m_NOM_SM->text();
    s.DATE_SM = m_DATE_SM->m_getdata();
    s.ID_BP_PBS = chosenRequisites(m_BP_PBS);
    s.LS_PBS = m_LS_PBS->get_value();
    s.ID_TOFK = chosenRequisites(m_TOFK);
    s.GLAVA_GRBS = m_GLAVA_GRBS->text();
    s.SUM_OST = m_SUM_OST->money();
    s.DOL_ISP = m_DOL_ISP->text();
    s.FIO_ISP = m_FIO_ISP->text();
    s.TEL_ISP = m_TEL_ISP->text();
    s.DATE_POD = m_DATE_POD->m_getdata();
    return true;
}

void StatementDialog::templates() {
    // The form saves a template from `shown`, and showHeader() at the end overwrites every box.
    // Without this step, typed values would be missing from the template and lost from the window,
    // even if the list was closed without a choice.
    if (!takeBoxes()) {
        return;
    }
    auto list = form_.templateList(session_.ui(), grids::SelectAny2Dialog::nameEntry(this));
    const grids::SelectAny2Result answer = grids::SelectAny2Dialog::run(*list, this);
    form_.m_Templates(answer);
    // Applying a template sets the recipient, whose reaction would put its account back.
    auto reaction = std::move(m_BP_PBS->state.m_name_org_interactive_change);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly
    // before showHeader() sets the recipient.
    m_BP_PBS->state.m_name_org_interactive_change = nullptr;
    showHeader();
    // Put back so that the next recipient the user picks brings its account again.
    m_BP_PBS->state.m_name_org_interactive_change = std::move(reaction);
}

void StatementDialog::reject() {
    // "Отмена", Esc and the close box alike: a new statement goes with its lines.
    form_.cmdCancel();
    QDialog::reject();
}

// Takes the statement's key, the copy flag and the print flag by position. Nothing is returned
// when the window was not to open; otherwise a positive result is the key of the saved statement
// and -1 means it was cancelled.
std::optional<int> openStatement(shell::Session& session, const QVariantList& args, QWidget* parent,
                                 const ExecDialog& execDialog) {
    form_sm_docum form(session);
    if (!form.open(formArgument(args, 0), formArgument(args, 1), formArgument(args, 2))) {
        return std::nullopt;
    }
    // Declared after the form and so destroyed before it, which the panels need: their callbacks
    // point into the form.
    StatementDialog dialog(form, session, parent, execDialog);
    execDialog(dialog);
    // Written after the window has closed, because openStatementLine() sets the same session field
    // for each line edited meanwhile; the caller must find the statement's result there, not the
    // last line's.
    session.pub.G_Return = form.G_Return;
    return form.G_Return;
}

}  // namespace vorn::treasury
