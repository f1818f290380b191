// A social-media recommendation as the engine bridge passes it to cards, extras and toasts:
// a value record of eight texts. It, a vector of it and a QList of it travel through queued
// signals, so the start-up registers them as Qt value types.
#pragma once

#include <QMetaType>
#include <QString>

class SocialMediaRecommendation {
public:
    SocialMediaRecommendation() = default;
    SocialMediaRecommendation(const SocialMediaRecommendation &) = default;
    SocialMediaRecommendation &operator=(const SocialMediaRecommendation &) = default;
    virtual ~SocialMediaRecommendation() = default;

    QString userName;      // the recommending person
    QString userImageUrl;  // the person's picture
    QString userLink;      // opened when the person is clicked
    QString pluginName;    // the social-media plug-in
    QString serviceName;   // the channel of the recommended programme
    QString programTitle;  // the recommended programme
    QString clipUrl;       // the recommended clip
    QString pluginIconPath; // the plug-in's icon in the theme
};

Q_DECLARE_METATYPE(SocialMediaRecommendation)
