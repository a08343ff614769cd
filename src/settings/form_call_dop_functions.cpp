#include "settings/form_call_dop_functions.h"

#include "shell/services/session.h"
#include "ui/controls/placement.h"

namespace vorn::settings {

namespace {

const QString kView = QStringLiteral("spr_grid_view");

}  // namespace

form_call_dop_functions::form_call_dop_functions(shell::Session& session,
                                                 const controls::DopFunctionsRequest& request)
    : session_(session),
      caption_(request.caption),
      widths_(request.columnWidths),
      top_(request.top),
      left_(request.left) {
    if (request.rows) {
        rows_ = *request.rows;
    }
    if (!rows_.empty()) {
        current_ = 0;
        const QString wanted = request.value.isText()     ? request.value.text().trimmed()
                               : request.value.isNumber() ? QString::number(request.value.number())
                                                          : QString();
        if (!wanted.isEmpty()) {
            for (std::size_t i = 0; i < rows_.size(); ++i) {
                if (rows_[i].value.trimmed() == wanted) {
                    current_ = int(i);
                    break;
                }
            }
        }
    }
    noteShown_ = session_.oadm.SelectParameter(kView, {}, {}, QStringLiteral("1")).trimmed() !=
                 QLatin1String("1");
}

QList<int> form_call_dop_functions::columnWidths() const {
    QList<int> out;
    for (const QString& w : widths_.split(QLatin1Char(','))) {
        out << w.trimmed().toInt();
    }
    return out;
}

void form_call_dop_functions::setCurrent(int row) {
    if (row >= 0 && row < int(rows_.size())) {
        current_ = row;
    }
}

void form_call_dop_functions::listFocused() {
    if (current_ < 0 && !rows_.empty()) {
        current_ = 0;
    }
}

QString form_call_dop_functions::note() const {
    return current_ >= 0 ? rows_[std::size_t(current_)].note.trimmed() : QString();
}

std::optional<QPoint> form_call_dop_functions::place(QSize window, QSize mainWindow) const {
    if (top_ == 0 && left_ == 0) {
        return std::nullopt;
    }
    return controls::placeNear(QPoint(left_, top_), 90, 70, window, mainWindow);
}

bool form_call_dop_functions::confirm(int top, int left) {
    result_ = false;
    if (current_ < 0) {
        return false;
    }
    const controls::DopChoice choice =
        controls::confirmDopRow(rows_[std::size_t(current_)], top, left);
    result_ = choice.m_return_value;
    return choice.closes;
}

void form_call_dop_functions::Destroy() {
    session_.oadm.UpdateParameter(kView, noteShown_ ? QStringLiteral("2") : QStringLiteral("1"));
}

}  // namespace vorn::settings
