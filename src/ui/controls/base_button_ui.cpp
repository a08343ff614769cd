#include "ui/controls/base_button_ui.h"

#include "ui/controls/control_look.h"

#include <QIcon>
#include <QStyle>

namespace vorn::controls {

base_button::base_button(shell::ParameterReader& parameters, QWidget* parent)
    : QToolButton(parent), picture_(lookupPicture(parameters)) {
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFocusPolicy(Qt::TabFocus);
    const QString file = pictureFile(picture_);
    // A program folder without its pictures still shows a button that can be seen.
    setIcon(file.isEmpty() ? style()->standardIcon(picture_ == kPictureBack
                                                       ? QStyle::SP_ArrowBack
                                                       : QStyle::SP_FileDialogContentsView)
                           : QIcon(file));
}

}  // namespace vorn::controls
