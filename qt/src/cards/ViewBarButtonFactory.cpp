#define VEMO_LOG_SOURCE "src/ViewBarButtonFactory"
#include "cards/ViewBarButtonFactory.h"

#include <QCoreApplication>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "widgets/TextIconButton.h"

namespace {
const QString kIconSheet = QStringLiteral("icons/icons.svg");

enum class Build {
    Standard,
    IconOnly,
    TextOnly,
    FixedSize,
};

struct Kind {
    const char *label;
    const char *icon;
    Build build;
};

// Indexed by kind, 1 to 39.
// clang-format off
constexpr Kind kKinds[] = {
    {nullptr, nullptr, Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.videocatalog"), "icon_mmg", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.programguide"), "icon_esg", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.channels"), "icon_channels", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.volume"), "icon_volume", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.search"), "icon_search", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.settings"), "icon_settings", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.exit"), "icon_exit", Build::Standard},
    {nullptr, "icon_tv_to_video", Build::IconOnly},
    {nullptr, "icon_video_to_tv", Build::IconOnly},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.extras"), "icon_extra", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.favorite.add"), "icon_favorite", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.recommend"), "icon_recommend", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.back"), "icon_back", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.channelsearch"), "icon_search", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.apply"), "icon_settings", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.windowmode"), "icon_popout", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.listview"), "icon_listview", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.descriptionview"), "icon_descview", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.selecttime"), "icon_select_time", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.record.start"), "icon_record", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.record.stop"), "icon_record", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.recordings"), "icon_recordings", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.find"), "icon_search", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.close"), "icon_exit", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.previous"), "no_icon", Build::TextOnly},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.next"), "no_icon", Build::TextOnly},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.matches"), "no_icon", Build::TextOnly},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.record.remove"), "icon_delete", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.record.play"), "icon_youtube_play", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.next"), "", Build::FixedSize},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.schedulings"), "icon_schedulings", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "playercontrol.button.pause"), "icon_player_pause", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "playercontrol.button.forward"), "icon_player_forward", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "playercontrol.button.backward"), "icon_player_backward", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.back"), "icon_delete", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.scheduling.remove"), "icon_delete", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.ok"), "icon_ok", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.cancel"), "icon_delete", Build::Standard},
    {QT_TRANSLATE_NOOP("ViewBarButtonFactory", "button.find"), "icon_esg_search", Build::Standard},
};
// clang-format on
constexpr int kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);
// The second line of the find bar's match count, which the bar replaces with its own.
constexpr const char *kMatchesLine = "\n0/0";
const QSize kDialogSize(100, 42);

Properties *buttonTheme() {
    return ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("buttonbase.properties"));
}

QFont themedFont(Properties *theme) {
    return ScreenGeometryUtils::getFont(
        QString::fromStdString(theme->getString("button-text-font", "Arial, 10, 0, 0;")), true);
}

void finish(TextIconButton *button, ButtonBase::ButtonType type, const QString &text, const QFont &font) {
    button->setFont(font);
    button->setStyleName(QStringLiteral("ButtonBase"));
    button->setText(text);
    button->setContentsMargins(0, 0, 0, 0);
    button->setType(type);
}
} // namespace

TextIconButton *ViewBarButtonFactory::getTextIconButton(ButtonBase::ButtonType type, QString iconId, QString text,
                                                        QGraphicsWidget *parent) {
    Properties *theme = buttonTheme();
    const QFont font = themedFont(theme);
    const QSizeF size(ScreenGeometryUtils::getWidthFor(theme->getInt("button-width", 110, theme_range::length)),
                      ScreenGeometryUtils::getHeightFor(theme->getInt("button-height", 58, theme_range::length)));
    auto *button = new TextIconButton(iconId, kIconSheet, parent);
    finish(button, type, text, font);
    button->resize(size);
    if (!parent)
        button->hide();
    return button;
}

TextIconButton *ViewBarButtonFactory::getTextIconButton(ButtonBase::ButtonType type, QString iconId, QString text,
                                                        QSize iconSize, QSize widgetSize, QGraphicsWidget *parent) {
    const QFont font = themedFont(buttonTheme());
    auto *button = new TextIconButton(iconId, kIconSheet, iconSize, widgetSize, parent);
    finish(button, type, text, font);
    button->resize(widgetSize);
    button->update();
    if (!parent)
        button->hide();
    return button;
}

TextIconButton *ViewBarButtonFactory::getButton(ButtonBase::ButtonType type, QGraphicsWidget *parent) {
    if (type < 1 || type >= kKindCount) {
        VEMO_ERR("Invalid buttonID");
        return getTextIconButton(type, QStringLiteral("icon_mmg"), QStringLiteral("BUTTON"), parent);
    }
    const Kind &kind = kKinds[type];
    const QString label = kind.label ? tr(kind.label) : QString();
    const QString icon = QString::fromLatin1(kind.icon);
    switch (kind.build) {
    case Build::Standard:
        break;
    case Build::IconOnly: {
        TextIconButton *button = getTextIconButton(type, icon, label, parent);
        // The icon fills the whole button. Sizing the icon restores the text-under-icon look,
        // so the style comes after.
        button->setIconSize(QSize(static_cast<int>(button->size().width()), static_cast<int>(button->size().height())));
        button->setButtonStyle(Qt::ToolButtonIconOnly);
        return button;
    }
    case Build::TextOnly: {
        TextIconButton *button = getTextIconButton(
            type, icon, type == ButtonBase::BUTTON_MATCHES ? label + QLatin1String(kMatchesLine) : label, parent);
        button->setButtonStyle(Qt::ToolButtonTextOnly);
        return button;
    }
    case Build::FixedSize: {
        const QSize size(static_cast<int>(ScreenGeometryUtils::getWidthFor(kDialogSize.width())),
                         static_cast<int>(ScreenGeometryUtils::getHeightFor(kDialogSize.height())));
        return getTextIconButton(type, icon, label, size, size, parent);
    }
    }
    return getTextIconButton(type, icon, label, parent);
}
