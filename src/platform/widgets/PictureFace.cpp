/*
 * Returns the picture unchanged for an enabled button or a null picture; otherwise returns the
 * style's disabled version of it.
 */
#include "platform/widgets/PictureFace.h"

#include <QIcon>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace platform {

QPixmap PictureFace(const QWidget& button, const QPixmap& picture) {
    if (button.isEnabled() || picture.isNull()) return picture;
    QStyleOption option;
    option.initFrom(&button);
    return button.style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
}

}  // namespace platform
