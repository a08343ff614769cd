#pragma once

// The boxes and buttons that every Treasury document window lays out: a text box as long as
// its column, the colours of a box that a document needs, a button that keeps Enter for the
// window, the window's own keys for its buttons, and the counterparty picker over the
// requisites dictionary.

#include <QKeySequence>

#include <cstdint>
#include <functional>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vorn::shell {
class Session;
}
namespace vorn::ui {
class Ui;
}
namespace vorn::panels {
class m_date_panel;
}
namespace vorn::controls {
class base_sum;
class m_bank_rec_select;
struct PickerContext;
}  // namespace vorn::controls

namespace vorn::treasury {

// A text box that takes at most what its column holds; a longer paste is refused whole.
QLineEdit* lineBox(QWidget* parent, const char* name, int most);
// A short code's box, as wide as its characters rather than the page.
QLineEdit* codeBox(QWidget* parent, const char* name, int most);
QPushButton* formButton(QWidget* parent, const char* name, const char* caption);
// `keys` press `target` while `window` is active.
void pressOn(QWidget* window, const QKeySequence& keys, QPushButton* target);

// A box of a value the document needs: light yellow while empty (an amount: while zero),
// white once filled; the colour follows every change, typed or set. It never stops a save.
void yellowWhileEmpty(QLineEdit* box);
void yellowWhileZero(controls::base_sum* box);
inline constexpr const char* kYellowBack = "#ffff80";
inline constexpr const char* kRedBack = "#ff0000";
// The style of a box in one of those colours.
QString backStyle(const char* colour);

// A date panel that says so when a typed date does not exist (31.02, 00.00) before it puts
// its last date back, and tells which date it took for a year typed in full that it does
// not use as typed (1500, 202).
void refuseImpossibleDates(panels::m_date_panel& panel, ui::Ui& ui);

// A counterparty picker of requisites of type `tip`, its dictionary opened over `host`.
controls::m_bank_rec_select* requisitesPicker(controls::PickerContext& context,
                                              shell::Session& session, QWidget* host,
                                              const std::function<int(QDialog&)>& execDialog,
                                              QWidget* page, const char* name, int tip);

// The chosen requisites row of a picker; -1 when none is chosen, as the documents store it.
std::int64_t chosenRequisites(const controls::m_bank_rec_select* picker);

}  // namespace vorn::treasury
