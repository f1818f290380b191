// Makes the standard widgets of the interface with the theme's look; the style sheet reaches
// them by object name.
#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <Qt>

class Properties;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QTextEdit;
class QToolButton;
class QWidget;

class ExtrWidgetFactory {
public:
    // An empty icon id gives a text-only button of the default minimum size.
    static QToolButton *createToolButton(const QString &iconId, const QString &iconFile, const QSize &iconSize,
                                         QSize minimumSize);
    // Text under the icon; "no_icon" or an empty file shows no icon. An empty minimum size
    // gives 110 × 58, an invalid icon size 32 × 32.
    static void setLookAndFeel(QToolButton *button, const QString &iconId, const QString &iconFile,
                               const QSize &iconSize, QSize minimumSize);
    // An empty minimum size gives 100 × 42.
    static void setTextOnlyLookAndFeel(QToolButton *button, QSize minimumSize);

    // Null properties leave the font alone.
    static QPushButton *createPushButton(const QString &text, Properties *properties);
    static void setLookAndFeel(QPushButton *button, Properties *properties);
    // The object name comes from the theme ("style-checkbox", "style-combobox"), so a theme can
    // give these boxes selectors of its own.
    static QCheckBox *createCheckBox(Properties *properties);
    static void setLookAndFeel(QCheckBox *box, Properties *properties);
    static QComboBox *createComboBox(Properties *properties);
    static void setLookAndFeel(QComboBox *box, Properties *properties);
    static QSlider *createSlider(QString objectName, Qt::Orientation orientation);
    static void setLookAndFeel(QSlider *slider, QString objectName);
    // Lines two pixels thick, drawn by the style sheet.
    static QLabel *createHSeparator(QWidget *parent);
    static QLabel *createVSeparator(QWidget *parent);
    // One line of white text in the font; the colour only shapes the palette's derived roles.
    static QLabel *createTextLabel(const QString &text, const QFont &font, const QColor &colour);
    static void setLookAndFeel(QLabel *label, const QFont &font, const QColor &colour);
    // Mouse events pass through the edit to what lies behind it. The text takes the colour.
    static QTextEdit *createTextEdit(const QFont &font, const QColor &colour);
    static void setLookAndFeel(QTextEdit *edit, const QFont &font, const QColor &colour);
    // Scrolled by a kinetic scroller that lives as long as the list.
    static QListWidget *createListWidget(Properties *properties);
    static void setLookAndFeel(QListWidget *list, Properties *properties);
    // The alert icon beside a title and two lines of text; null properties keep the labels'
    // default look.
    static QWidget *createFeatureNotSupportedWidget(const QString &title, const QString &line1, const QString &line2,
                                                    Properties *properties);
};
