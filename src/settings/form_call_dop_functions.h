#pragma once

// form_call_dop_functions: the chooser of a host's additional functions. It stands on the
// row asked for, shows the current row's note when the view asks for it, and confirms a row
// through the rule that every chooser of functions shares (controls::confirmDopRow). The
// window lays out the list and hands its clicks here.

#include "ui/controls/call_dop_functions.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorn::shell {
class Session;
}

namespace vorn::settings {

class form_call_dop_functions {
public:
    form_call_dop_functions(shell::Session& session, const controls::DopFunctionsRequest& request);

    // The rows as the list shows them: each cell after one blank.
    const controls::DopFunctionRows& rows() const { return rows_; }
    static QString cellText(const QString& cell) { return QLatin1Char(' ') + cell; }
    QString caption() const { return caption_; }
    // The list's column widths; a width that is not a number is 0.
    QList<int> columnWidths() const;

    // The current row: the first whose value equals the one asked for, else row 0; -1 when
    // there are no rows.
    int current() const { return current_; }
    void setCurrent(int row);
    // The list got the focus with rows and none current.
    void listFocused();
    QString note() const;

    // The note box shown ("2" stored) or hidden ("1"), shared with the reference windows.
    bool noteShown() const { return noteShown_; }
    void toggleView() { noteShown_ = !noteShown_; }
    // The list's height in a window of that height: 98 pixels less with the note, 48 less
    // without, the list then covering the note box.
    int listHeight(int windowHeight) const { return windowHeight - (noteShown_ ? 98 : 48); }

    // Where the window opens: 90 to the left of and 70 above the point asked for, pulled inside
    // the main window 7 pixels from its right edge and 26 from its bottom edge; nothing when no
    // point was asked for (the window is centred).
    std::optional<QPoint> place(QSize window, QSize mainWindow) const;
    bool hasPoint() const { return top_ != 0 || left_ != 0; }
    QPoint point() const { return {left_, top_}; }

    // Confirms the current row, its action given the window's top and left. True when the
    // window closes.
    bool confirm(int top, int left);
    // What the chooser gives back when it closes: false unless a row set it.
    const shell::XValue& m_return_value() const { return result_; }

    // Closing, whichever way: the view stored.
    void Destroy();

private:
    shell::Session& session_;
    controls::DopFunctionRows rows_;
    QString caption_;
    QString widths_;
    int top_ = 0;
    int left_ = 0;
    int current_ = -1;
    bool noteShown_ = false;
    shell::XValue result_ = false;
};

}  // namespace vorn::settings
