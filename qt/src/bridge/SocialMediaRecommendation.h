// A social-media recommendation as the engine bridge passes it to cards, extras and toasts:
// a value record of eight texts (the list cards fill in which). It, a vector of it and a QList
// of it travel through queued signals, so the start-up registers them as Qt value types.
#pragma once

#include <QMetaType>
#include <QString>

class SocialMediaRecommendation {
public:
    SocialMediaRecommendation() = default;
    SocialMediaRecommendation(const SocialMediaRecommendation &) = default;
    SocialMediaRecommendation &operator=(const SocialMediaRecommendation &) = default;
    virtual ~SocialMediaRecommendation() = default;

    bool operator==(const SocialMediaRecommendation &) const = default;

    // The 32-pixel icon of a service in a theme folder ("<folder>/images/icons/<name>_icon_32x32.png",
    // the name lower-cased as the theme's files are). Empty for a name that is empty or would
    // leave the icon folder ("/", "\\" or "..").
    static QString serviceIconPath(const QString &themeFolder, const QString &pluginName) {
        if (pluginName.isEmpty() || pluginName.contains(QLatin1Char('/')) || pluginName.contains(QLatin1Char('\\')) ||
            pluginName.contains(QLatin1String("..")))
            return {};
        return themeFolder + QLatin1String("/images/icons/") + pluginName.toLower() + QLatin1String("_icon_32x32.png");
    }

    QString userName;
    QString userImageUrl;
    QString recommendationUrl;
    QString pluginName;
    QString channelName; // empty for a clip
    QString programTitle;
    QString clipUrl;
    QString pluginIconPath;
};

Q_DECLARE_METATYPE(SocialMediaRecommendation)
