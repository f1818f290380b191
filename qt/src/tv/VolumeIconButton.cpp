#include "tv/VolumeIconButton.h"

#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"

namespace {
QSize iconSize() {
    return QSize(static_cast<int>(ScreenGeometryUtils::getWidthFor(32)),
                 static_cast<int>(ScreenGeometryUtils::getHeightFor(32)));
}
} // namespace

VolumeIconButtonLogic::VolumeIconButtonLogic(QList<QString> *ids, const QString &fileName, QWidget *parent)
    : QPushButton(parent) {
    setObjectName(QStringLiteral("VolumeIconButton-Logic"));
    const QSize size = iconSize();
    const QString path =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString() +
        fileName;
    if (ids) {
        for (const QString &id : *ids)
            icons_.append(SvgTool::getInstance()->getIcon(path, id, size));
        // The icons take their pixels when painted: those that came later are shown when they came.
        pictures::keepShown(this, QStringLiteral("icons"), [this, path, ids = *ids, size] {
            for (const QString &id : ids)
                SvgTool::getInstance()->getIconPixmap(path, id, size);
            update();
        });
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!icons_.isEmpty())
        setIcon(icons_.first());
    setIconSize(size);
    QPushButton::setMinimumSize(size);
    setMaximumSize(size);
}

void VolumeIconButtonLogic::setIconAt(int index) {
    if (index < 0 || index >= icons_.size())
        return;
    setIcon(icons_.at(index));
    update();
}

VolumeIconButton::VolumeIconButton(QList<QString> *ids, const QString &fileName, QGraphicsObject *parent)
    : QGraphicsProxyWidget(parent),
      logic_(new VolumeIconButtonLogic(ids, fileName)) {
    setCacheMode(ScreenGeometryUtils::getItemsCacheMode());
    setWidget(logic_);
    // Embedding restyles the button, which takes back the style's icon size.
    logic_->setIconSize(iconSize());
    connect(logic_, &QAbstractButton::clicked, this, &VolumeIconButton::onClick);
}

void VolumeIconButton::setMinimumSize(double width, double height) {
    logic_->setMinimumSize(static_cast<int>(width), static_cast<int>(height));
}

void VolumeIconButton::setIconAt(int index) {
    logic_->setIconAt(index);
    update();
}

void VolumeIconButton::onClick(bool checked) { emit clicked(checked); }
