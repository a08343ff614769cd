#include "ui/panels/m_grid_panel_ui.h"

#include "ui/controls/control_look.h"
#include "ui/panels/panel_utility_ui.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

namespace vorn::panels {

namespace {

struct ButtonLook {
    const char* caption;
    const char* picture;
};

constexpr ButtonLook kButtons[GridPanelState::ButtonCount] = {
    {"Добавить...", "grafic\\wizbmps\\wznew.bmp"},
    {"Редактировать...", "grafic\\wizbmps\\wzedit.bmp"},
    {"Копировать...", "grafic\\copy.bmp"},
    {"Отчёт...", "grafic\\exel16.bmp"},
    {"Сохранить...", "grafic\\wizbmps\\wzsave.bmp"},
    {"Удалить", "grafic\\wizbmps\\wzdelete.bmp"},
};

}  // namespace

QString m_grid_panel::buttonCaption(GridPanelState::Button b) {
    return QString::fromUtf8(kButtons[b].caption);
}

QString m_grid_panel::buttonPicture(GridPanelState::Button b) {
    return QString::fromLatin1(kButtons[b].picture);
}

m_grid_panel::m_grid_panel(db::Database& db, shell::PublicVars& pub,
                           ad_main_functions& ad_main_functions1, ui::Ui& ui,
                           GridPanelState::Flavour flavour, QWidget* parent)
    : QFrame(parent), state_(db, pub, ad_main_functions1, ui, flavour) {
    build(flavour);
}

m_grid_panel::m_grid_panel(shell::Session& session, GridPanelState::Flavour flavour,
                           QWidget* parent)
    : m_grid_panel(std::make_unique<PanelUtility>(session, parent), session, flavour, parent) {}

m_grid_panel::m_grid_panel(std::unique_ptr<PanelUtility> own, shell::Session& session,
                           GridPanelState::Flavour flavour, QWidget* parent)
    : QFrame(parent),
      own_(std::move(own)),
      state_(session.database(), session.pub, own_->ad_main_functions1, session.ui(), flavour) {
    build(flavour);
}

m_grid_panel::~m_grid_panel() = default;

void m_grid_panel::build(GridPanelState::Flavour flavour) {
    m_Label = new QLabel(GridPanelState::kTitle, this);
    m_Line1 = new QFrame(this);
    m_Line1->setFrameShape(QFrame::HLine);
    m_Line1->setFrameShadow(QFrame::Sunken);
    m_Find = new QLineEdit(this);
    m_Find->setObjectName(QStringLiteral("m_Find"));
    m_Find->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    m_LabelFind = new QPushButton(GridPanelState::kFilterCaption, this);
    m_LabelFind->setFocusPolicy(Qt::NoFocus);
    for (int b = 0; b < GridPanelState::ButtonCount; ++b) {
        if (flavour == GridPanelState::Flavour::Older && b == GridPanelState::Copy) {
            buttons_[b] = nullptr;
            continue;
        }
        auto* button = new QPushButton(buttonCaption(GridPanelState::Button(b)), this);
        const QString file = controls::pictureFile(buttonPicture(GridPanelState::Button(b)));
        if (!file.isEmpty()) {
            button->setIcon(QIcon(file));
        }
        button->setEnabled(false);
        button->hide();
        connect(button, &QPushButton::clicked, this,
                [this, b] { state_.clicked(GridPanelState::Button(b)); });
        buttons_[b] = button;
    }
    m_BAdd = buttons_[GridPanelState::Add];
    m_BEdit = buttons_[GridPanelState::Edit];
    m_Copy = buttons_[GridPanelState::Copy];
    m_BCopy = buttons_[GridPanelState::Report];
    m_BSave = buttons_[GridPanelState::Save];
    m_BDel = buttons_[GridPanelState::Delete];

    m_Grild = new QTableView(this);
    m_Grild->setModel(&state_.model());
    m_Grild->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Grild->setSelectionMode(QAbstractItemView::SingleSelection);
    m_Grild->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Grild->verticalHeader()->hide();
    m_Grild->verticalHeader()->setDefaultSectionSize(19);
    m_Grild->installEventFilter(this);
    m_Grild->viewport()->installEventFilter(this);
    connect(m_Grild->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                if (!syncing_) {
                    state_.rowChanged(now.isValid() ? now.row() : -1);
                }
            });

    m_Label_Error = new QLabel(GridPanelState::kErrorText, this);
    m_Label_Error->setAlignment(Qt::AlignCenter);
    m_Label_Error->hide();
    m_Filter_Button = new QPushButton(this);
    m_Filter_Button->hide();
    m_Filter_Buttons = new QWidget(this);
    m_Filter_Buttons->resize(150, m_Filter_Buttons->height());
    m_Filter_Buttons->hide();
    if (flavour == GridPanelState::Flavour::Older) {
        m_Filter_Button->setEnabled(false);
    }

    connect(m_Find, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!syncing_) {
            state_.findTextEdited(t);
        }
    });
    connect(m_LabelFind, &QPushButton::clicked, this, [this] { state_.modeClicked(); });
    connect(m_Filter_Button, &QPushButton::clicked, this, [this] { state_.filterToggleClicked(); });
    connect(&state_, &GridPanelState::changed, this, &m_grid_panel::sync);
    connect(&state_, &GridPanelState::rebuiltGrid, this, &m_grid_panel::rebuilt);
    connect(&state_, &GridPanelState::focusRequested, this, &m_grid_panel::focus);
    resize(500, 300);
    sync();
}

void m_grid_panel::rebuilt() {
    syncing_ = true;
    m_Grild->resizeColumnsToContents();
    syncing_ = false;
    sync();
}

void m_grid_panel::sync() {
    syncing_ = true;
    setEnabled(state_.panelEnabled());
    if (m_Find->text() != state_.findText()) {
        m_Find->setText(state_.findText());
    }
    m_Find->setCursorPosition(state_.findCursor());
    m_LabelFind->setText(state_.modeCaption());
    for (int b = 0; b < GridPanelState::ButtonCount; ++b) {
        if (buttons_[b]) {
            buttons_[b]->setEnabled(state_.isEnabled(GridPanelState::Button(b)));
        }
    }
    // The strip is narrow: its caption stands one letter a line.
    m_Filter_Button->setText(
        state_.filterToggleCaption().replace(QLatin1Char(' '), QLatin1Char('\n')));
    const int row = state_.currentRow();
    const QModelIndex now = m_Grild->currentIndex();
    if (row < 0) {
        m_Grild->clearSelection();
    } else if (!now.isValid() || now.row() != row) {
        const QModelIndex at = state_.model().index(row, 0);
        m_Grild->setCurrentIndex(at);
        m_Grild->scrollTo(at);
    }
    syncing_ = false;
    layOut();
}

void m_grid_panel::layOut() {
    const int w = width();
    const int h = height();
    m_Label->setGeometry(0, 0, std::max(0, w - kFindWidth - kModeWidth - 4), kTitleHeight);
    m_Line1->setGeometry(0, kTitleHeight, w, 2);
    m_Find->setGeometry(w - kFindWidth, 0, kFindWidth, kTitleHeight);
    m_LabelFind->setGeometry(w - kFindWidth - kModeWidth, 0, kModeWidth, kTitleHeight);
    const int top = kTitleHeight + 2;

    int left = 0;
    m_Filter_Button->setVisible(state_.filterToggleShown());
    if (state_.filterToggleShown()) {
        m_Filter_Button->setGeometry(0, top, kToggleWidth, std::max(0, h - top));
        left = kToggleWidth;
    }
    m_Filter_Buttons->setVisible(state_.filterPanelShown());
    if (state_.filterPanelShown()) {
        m_Filter_Buttons->setGeometry(left, top, m_Filter_Buttons->width(), std::max(0, h - top));
        left += m_Filter_Buttons->width();
    }

    std::vector<QPushButton*> shown;
    for (QPushButton* b : buttons_) {
        if (b) {
            b->setVisible(b->isEnabled());
            if (b->isEnabled()) {
                shown.push_back(b);
            }
        }
    }
    const int area = std::max(0, w - left);
    int gridTop = top;
    if (!shown.empty()) {
        const int each = area / int(shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const int x = left + int(i) * each;
            const int bw = i + 1 == shown.size() ? w - x : each;
            shown[i]->setGeometry(x, top, bw, kButtonHeight);
        }
        gridTop += kButtonHeight;
    }
    // Too small a panel leaves the grid as it was rather than crushing it.
    if (area > 20 && h - gridTop > 20) {
        m_Grild->setGeometry(left, gridTop, area, h - gridTop);
    }
    m_Label_Error->setGeometry(m_Grild->geometry());
    m_Label_Error->setVisible(state_.errorShown());
    m_Grild->setVisible(!state_.errorShown());
}

void m_grid_panel::focus(GridPanelState::Focus focus) {
    switch (focus) {
        case GridPanelState::Focus::Grid:
            m_Grild->setFocus();
            break;
        case GridPanelState::Focus::Find:
            m_Find->setFocus();
            m_Find->setCursorPosition(state_.findCursor());
            break;
        case GridPanelState::Focus::Add:
            m_BAdd->setFocus();
            break;
        case GridPanelState::Focus::Edit:
            m_BEdit->setFocus();
            break;
        case GridPanelState::Focus::Delete:
            m_BDel->setFocus();
            break;
    }
}

void m_grid_panel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    state_.Resize();
}

bool m_grid_panel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_Grild && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (state_.gridKey(key->key(), key->text(), key->modifiers())) {
            return true;
        }
    }
    if (watched == m_Grild->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // A double click opens the row under the mouse; below the rows there is none, and
            // the current row is not the one clicked.
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (m_Grild->indexAt(at).isValid()) {
                state_.gridDoubleClicked();
            }
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            state_.gridRightReleased();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace vorn::panels
