// The theme files of the views, under the names every view's source knows them by.
#pragma once

#include <QString>

inline const QString VIEW_SVG_FILENAME = QStringLiteral("tvview/view.svg");
inline const QString VIEW_PROPERTIES_FILENAME = QStringLiteral("view.properties");
inline const QString GWB_PROPERTIES_FILENAME = QStringLiteral("basicbar.properties");
inline const QString ESG_SVG_FILENAME = QStringLiteral("icons/icons.svg");
inline const QString ESG_PROPERTIES_FILENAME = QStringLiteral("esg.properties");
inline const QString RECVIEW_PROPERTIES_FILENAME = QStringLiteral("recordings.properties");
inline const QString MMG_PROPERTIES_FILENAME = QStringLiteral("mmg.properties");
inline const QString EXTRAS_VIEW_PROPERTIES_FILENAME = QStringLiteral("extras.properties");
