// One named set of theme values for a view: layout metrics, five fonts and five text colours,
// loaded from the layout and fonts files that a configuration names.
#pragma once

#include <cstdint>

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

#include "vemo/vemo_export.h"

class Properties;
class QComboBox;
class QPushButton;

class VEMO_EXPORT ThemeConf : public QObject {
    Q_OBJECT
public:
    explicit ThemeConf(const QString &name);

    // Reads the eight layout integers (defaults where the file lacks them). A null file is
    // refused with an error line.
    bool loadLayout(Properties *layout);
    // Reads the fonts, the colours and the fonts file's "configuration-name".
    bool loadFonts(Properties *fonts);
    // Loaders of values that no theme file holds: they read nothing, change nothing and return
    // false.
    bool loadColors(Properties *colors);
    bool loadStyleSheets(Properties *styleSheets);
    bool loadTimeformats(Properties *timeformats);
    bool loadMisc(Properties *misc);
    // A configuration makes no widgets of its own: both return null.
    QPushButton *createPushButton();
    QComboBox *createCombobox();

    QString configurationName;
    QString fontsConfigurationName;

    int32_t topBarHeight = 0;
    int32_t bottomBarHeight = 0;
    int32_t marginSmall = 0;
    int32_t marginMedium = 0;
    int32_t marginLarge = 0;
    // Four further margins and, below, four further spacers that no layout key loads: they stay 0.
    int32_t moreMargins[4] = {};
    int32_t spacerSmall = 0;
    int32_t spacerMedium = 0;
    int32_t spacerLarge = 0;
    int32_t moreSpacers[4] = {};

    QFont fontHeading1;
    QFont fontHeading2;
    QFont fontHeading3;
    QFont fontBody;
    QFont fontBodySmall;

    QColor fontColorDefault{Qt::red};
    QColor fontColor2ndPriority1{Qt::red};
    QColor fontColor2ndPriority2{Qt::red};
    QColor fontColorDisabled{Qt::red};
    QColor fontColorActive{Qt::red};
};
