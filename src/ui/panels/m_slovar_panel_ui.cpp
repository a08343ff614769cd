/*
 * Draws the dictionary panel around its logic object: the combo and four picture buttons report
 * the user's actions to state_, whose signals bring the screen back in line. rowsChanged leads to
 * rows(), which builds a new list model over the cursor, and changed leads to sync(), which copies
 * values and enabled flags and then lays the controls out. syncing_ keeps the changes made there
 * from returning as user input. The host sets its options on the state before Init(), which shapes
 * the combo by them.
 */
#include "ui/panels/m_slovar_panel_ui.h"

#include "platform/db/database.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/control_look.h"
#include "ui/grids/cursor_model.h"
#include "ui/panels/panel_utility_ui.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QStringListModel>
#include <QTableView>
#include <QToolButton>

namespace vorn::panels {

namespace {

// Set on the typing box once its pastes are held to its length, so a second Init does not
// hold them twice.
const char* const kPastesRefused = "vornPastesRefused";

// The button starts hidden because layOut() decides which ones show. Without a picture file it is
// still made, only without an icon.
QToolButton* pictureButton(const char* picture, QWidget* parent) {
    auto* b = new QToolButton(parent);
    const QString file = controls::pictureFile(QString::fromLatin1(picture));
    if (!file.isEmpty()) {
        b->setIcon(QIcon(file));
    }
    b->setFocusPolicy(Qt::NoFocus);  // out of the tab order
    b->hide();
    return b;
}

}  // namespace

m_slovar_panel::m_slovar_panel(db::Database& db, shell::PublicVars& pub,
                               ad_main_functions& ad_main_functions1, ui::Ui& ui,
                               DictionaryPanelState::Flavour flavour, QWidget* parent)
    : QFrame(parent), db_(db), state_(db, pub, ad_main_functions1, ui, flavour) {
    build();
}

m_slovar_panel::m_slovar_panel(shell::Session& session, DictionaryPanelState::Flavour flavour,
                               QWidget* parent)
    : m_slovar_panel(std::make_unique<PanelUtility>(session, parent), session, flavour, parent) {}

// Takes the PanelUtility ready-made, because state_ is given a reference to the ad_main_functions1
// inside it. own_ must therefore be declared before state_: members are initialised in the order
// of their declaration and destroyed in reverse, so the logic also goes before what it refers to.
m_slovar_panel::m_slovar_panel(std::unique_ptr<PanelUtility> own, shell::Session& session,
                               DictionaryPanelState::Flavour flavour, QWidget* parent)
    : QFrame(parent),
      db_(session.database()),
      own_(std::move(own)),
      state_(session.database(), session.pub, own_->ad_main_functions1, session.ui(), flavour) {
    build();
}

m_slovar_panel::~m_slovar_panel() = default;

void m_slovar_panel::build() {
    empty_ = new QStringListModel(this);
    m_ComboBox = new QComboBox(this);
    m_ComboBox->setModel(empty_);
    m_ComboBox->setMaxVisibleItems(kRowsShown);
    // QComboBox has no signal for losing the focus, so eventFilter() watches for it.
    m_ComboBox->installEventFilter(this);
    m_TextFilter = new QLineEdit(DictionaryPanelState::kConstText, this);
    m_TextFilter->setReadOnly(true);
    m_TextFilter->hide();
    m_Button1 = pictureButton("grafic\\paint.bmp", this);
    m_Button2 = pictureButton("grafic\\wizbmps\\filter.bmp", this);
    m_Button3 = pictureButton("grafic\\wizbmps\\wznew.bmp", this);
    m_Button4 = pictureButton("grafic\\wizbmps\\wzedit.bmp", this);
    const std::pair<QToolButton*, DictionaryPanelState::Button> buttons[] = {
        {m_Button1, DictionaryPanelState::Clear},
        {m_Button2, DictionaryPanelState::Filter},
        {m_Button3, DictionaryPanelState::New},
        {m_Button4, DictionaryPanelState::Edit}};
    for (const auto& [b, which] : buttons) {
        // The copy w is there because C++17 does not let a lambda capture a structured binding by
        // its name.
        connect(b, &QToolButton::clicked, this, [this, w = which] { state_.buttonClicked(w); });
    }
    connect(m_ComboBox, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (!syncing_) {
            state_.chosen(index + 1);
        }
    });
    connect(&state_, &DictionaryPanelState::rowsChanged, this, &m_slovar_panel::rows);
    connect(&state_, &DictionaryPanelState::changed, this, &m_slovar_panel::sync);
    resize(220, 22);
}

bool m_slovar_panel::Init(const XValue& _nID) {
    // This comes first because an editable combo is what has a line edit; without typing
    // lineEdit() is null.
    m_ComboBox->setEditable(state_.m_lTyping);
    if (state_.m_lTyping) {
        if (state_.m_nMaxLength > 0) {
            QLineEdit* box = m_ComboBox->lineEdit();
            box->setMaxLength(state_.m_nMaxLength);
            // A longer paste goes in whole or not at all: the toolkit would keep its start.
            if (!box->property(kPastesRefused).toBool()) {
                controls::refuseLongPastes(*box);
                box->setProperty(kPastesRefused, true);
            }
        }
        // textEdited reports the user's typing but not text set by code, so the setEditText()
        // calls in sync() do not come back through it.
        connect(m_ComboBox->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
            if (!syncing_) {
                state_.typed(t);
            }
        });
    }
    // The logic starts last, since its signals run rows() and sync() at once and these need the
    // combo in its final form.
    return state_.Init(_nID);
}

void m_slovar_panel::rows() {
    syncing_ = true;
    // The old model reads a cursor that is gone; the combo lets go of it first.
    m_ComboBox->setModel(empty_);
    delete model_;
    model_ = nullptr;
    if (state_.isOpen()) {
        // At least one column is shown, even for an m_ColumnCount of 0; the columns are taken from
        // the left, in the query's order.
        const QStringList columns =
            db_.columnsOf(state_.cursorName()).mid(0, std::max(1, state_.m_ColumnCount));
        model_ = new grids::CursorModel(db_, state_.cursorName(), columns, this);
        m_ComboBox->setModel(model_);
        // A combo asks its model for no rows beyond those it holds: the first page goes in
        // now, or a list with nothing chosen in it would drop down empty.
        model_->fetchMore({});
        if (columns.size() > 1) {
            auto* view = new QTableView(m_ComboBox);
            view->horizontalHeader()->hide();
            view->verticalHeader()->hide();
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            // The view gets its model from setView(), so the widths must follow it: before that
            // the table has no columns to size. Widths of "100,200" add up to 300 and give a
            // minimum of 320, and a column without a listed width gets 100.
            m_ComboBox->setView(view);
            const QList<int> widths = state_.columnWidths();
            int total = 0;
            for (int c = 0; c < columns.size(); ++c) {
                const int w = widths.value(c, 100);
                view->setColumnWidth(c, w);
                total += w;
            }
            view->setMinimumWidth(total + 20);
        }
    }
    // A combo may make the first row current by itself when it is given a model. The index goes
    // back to -1 here, and sync() sets the real one.
    m_ComboBox->setCurrentIndex(-1);
    syncing_ = false;
}

void m_slovar_panel::sync() {
    syncing_ = true;
    const std::int64_t recno = state_.currentRecno();
    // Without a value or a list no row is marked, but an editable combo still gets the value as
    // its text, so what the user typed survives when no cursor is open.
    if (state_.comboValue().isEmpty() || !model_) {
        m_ComboBox->setCurrentIndex(-1);
        if (m_ComboBox->isEditable()) {
            m_ComboBox->setEditText(state_.comboValue());
        }
    } else {
        model_->text(int(recno - 1), 0);  // reads the rows up to it
        if (m_ComboBox->currentIndex() != recno - 1) {
            m_ComboBox->setCurrentIndex(int(recno - 1));
        }
        // Typed text can differ from the code of the current row, so it is written after the
        // index, which would overwrite it. Equal text is skipped because setting it would move the
        // caret to the end while the user types.
        if (m_ComboBox->isEditable() && m_ComboBox->currentText() != state_.comboValue()) {
            m_ComboBox->setEditText(state_.comboValue());
        }
    }
    m_ComboBox->setEnabled(state_.comboEnabled());
    m_TextFilter->setText(state_.textBoxText());
    const bool buttons = state_.buttonsEnabled();
    for (QToolButton* b : {m_Button1, m_Button2, m_Button3, m_Button4}) {
        b->setEnabled(buttons);
    }
    if (state_.flavour() == DictionaryPanelState::Flavour::SelectBox) {
        setEnabled(buttons);
    }
    syncing_ = false;
    // Layout comes last, because the same change may have switched the mode or a button's
    // visibility.
    layOut();
}

void m_slovar_panel::layOut() {
    int w = width();
    const int h = height();
    const std::pair<QToolButton*, DictionaryPanelState::Button> order[] = {
        {m_Button4, DictionaryPanelState::Edit},
        {m_Button3, DictionaryPanelState::New},
        {m_Button2, DictionaryPanelState::Filter},
        {m_Button1, DictionaryPanelState::Clear}};
    // Buttons are placed from the right edge inwards, Edit outermost. Each visible one takes
    // kButtonWidth off w and a hidden one leaves no gap, so what is left of w belongs to the combo
    // and the text box.
    for (const auto& [b, which] : order) {
        const bool visible = state_.buttonVisible(which);
        b->setVisible(visible);
        if (visible && w > 0) {
            w -= kButtonWidth;
            b->setGeometry(std::max(0, w), 0, kButtonWidth, h);
        }
    }
    w = std::max(0, w);
    const bool text = state_.textBoxShown();
    m_TextFilter->setVisible(text);
    m_ComboBox->setVisible(state_.comboShown());
    if (!state_.comboShown()) {
        m_TextFilter->setGeometry(0, 0, w, h);
    } else if (!text) {
        m_ComboBox->setGeometry(0, 0, w, h);
    } else {
        // Filter mode: the constant text, with the combo's drop-down button beside it.
        const int drop = w > kDropDownWidth ? kDropDownWidth : w;
        m_TextFilter->setGeometry(0, 0, w - drop, h);
        m_ComboBox->setGeometry(w - drop, 0, drop, h);
    }
}

void m_slovar_panel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layOut();
}

bool m_slovar_panel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ComboBox && event->type() == QEvent::FocusOut) {
        // A drop-down list of the combo's own takes the focus without leaving the panel.
        if (!m_ComboBox->view()->isVisible()) {
            state_.lostFocus();
        }
    }
    // The event is passed on rather than consumed, so the combo still handles its own loss of
    // focus.
    return QFrame::eventFilter(watched, event);
}

}  // namespace vorn::panels
