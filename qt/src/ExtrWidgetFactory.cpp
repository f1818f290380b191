#include "ExtrWidgetFactory.h"

#include <QToolButton>

#include "Utils/ScreenGeometryUtils.h"
#include "Utils/SvgTool.h"
#include "VariableHandler.h"
#include "WidgetStyle.h"

namespace {
const QSize kToolButtonMinimum(110, 58);
const QSize kToolButtonIcon(32, 32);
const QSize kTextOnlyMinimum(100, 42);
} // namespace

QToolButton *ExtrWidgetFactory::createToolButton(const QString &iconId, const QString &iconFile,
                                                 const QSize &iconSize, QSize minimumSize) {
    auto *button = new QToolButton;
    button->setFocusPolicy(Qt::StrongFocus);
    button->setFont(ScreenGeometryUtils::getFont(QStringLiteral("Arial, 15, 0, 0"), true));
    button->setObjectName(QStringLiteral("ExtrWidgetFactory-ToolButton"));
    if (!iconId.isEmpty())
        setLookAndFeel(button, iconId, iconFile, iconSize, minimumSize);
    else
        setTextOnlyLookAndFeel(button, QSize());
    return button;
}

void ExtrWidgetFactory::setLookAndFeel(QToolButton *button, const QString &iconId, const QString &iconFile,
                                       const QSize &iconSize, QSize minimumSize) {
    if (minimumSize.isEmpty())
        minimumSize = kToolButtonMinimum;
    button->setMinimumSize(minimumSize);
    button->setContentsMargins(0, 0, 0, 0);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    if (iconFile.isEmpty() || iconId == QLatin1String("no_icon"))
        return;
    const QSize size = iconSize.isValid() ? iconSize : kToolButtonIcon;
    const QString theme =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
    button->setIcon(SvgTool::getInstance()->getIcon(theme + iconFile, iconId, size));
    button->setIconSize(size);
}

void ExtrWidgetFactory::setTextOnlyLookAndFeel(QToolButton *button, QSize minimumSize) {
    setStyleName(button, QStringLiteral("ExtrWidgetFactory-TextOnlyToolButton"));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (minimumSize.isEmpty())
        minimumSize = kTextOnlyMinimum;
    button->setMinimumSize(minimumSize);
    button->setContentsMargins(0, 0, 0, 0);
}
