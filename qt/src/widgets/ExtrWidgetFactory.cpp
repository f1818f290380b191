#define VEMO_LOG_SOURCE "src/ExtrWidgetFactory.cpp"
#include "widgets/ExtrWidgetFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "ThemeReader/Properties.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"
#include "widgets/KineticScroller.h"
#include "widgets/WidgetStyle.h"

namespace {
const QSize kToolButtonMinimum(110, 58);
const QSize kToolButtonIcon(32, 32);
const QSize kTextOnlyMinimum(100, 42);
constexpr int kSeparatorThickness = 2;

QString themePath() {
    return VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
}

QString themeString(Properties *properties, const char *key, const char *fallback) {
    return QString::fromStdString(properties->getString(key, fallback));
}

QFont themeFont(Properties *properties, const char *key, const char *fallback) {
    return ScreenGeometryUtils::getFont(themeString(properties, key, fallback), true);
}

QColor themeColour(Properties *properties, const char *key, const char *fallback) {
    return ScreenGeometryUtils::createColorFromRGBHex(themeString(properties, key, fallback), QColor(0, 0, 0, 255));
}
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
    // An icon that comes later is shown when it came.
    pictures::keepShown(button, QStringLiteral("icon"), [button, file = themePath() + iconFile, iconId, size] {
        button->setIcon(SvgTool::getInstance()->getIcon(file, iconId, size));
    });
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

QPushButton *ExtrWidgetFactory::createPushButton(const QString &text, Properties *properties) {
    auto *button = new QPushButton(text);
    setLookAndFeel(button, properties);
    return button;
}

void ExtrWidgetFactory::setLookAndFeel(QPushButton *button, Properties *properties) {
    if (!button)
        return;
    button->setObjectName(QStringLiteral("ExtrWidgetFactory-Button"));
    if (properties)
        button->setFont(themeFont(properties, "text-font", "Arial, 15, 0, 0;"));
}

QCheckBox *ExtrWidgetFactory::createCheckBox(Properties *properties) {
    auto *box = new QCheckBox;
    setLookAndFeel(box, properties);
    return box;
}

void ExtrWidgetFactory::setLookAndFeel(QCheckBox *box, Properties *properties) {
    if (!box || !properties)
        return;
    box->setObjectName(themeString(properties, "style-checkbox", "ExtrWidgetFactory-CheckBox"));
}

QComboBox *ExtrWidgetFactory::createComboBox(Properties *properties) {
    auto *box = new QComboBox;
    setLookAndFeel(box, properties);
    return box;
}

void ExtrWidgetFactory::setLookAndFeel(QComboBox *box, Properties *properties) {
    if (!box || !properties)
        return;
    box->setObjectName(themeString(properties, "style-combobox", "ExtrWidgetFactory-ComboBox"));
}

QSlider *ExtrWidgetFactory::createSlider(QString objectName, Qt::Orientation orientation) {
    auto *slider = new QSlider(orientation);
    setLookAndFeel(slider, objectName);
    return slider;
}

void ExtrWidgetFactory::setLookAndFeel(QSlider *slider, QString objectName) {
    if (slider)
        slider->setObjectName(objectName);
}

QLabel *ExtrWidgetFactory::createHSeparator(QWidget *parent) {
    auto *line = new QLabel(parent);
    line->setObjectName(QStringLiteral("ExtrWidgetFactory-Separator"));
    line->setMaximumHeight(int(ScreenGeometryUtils::getHeightFor(kSeparatorThickness)));
    line->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    return line;
}

QLabel *ExtrWidgetFactory::createVSeparator(QWidget *parent) {
    auto *line = new QLabel(parent);
    line->setObjectName(QStringLiteral("ExtrWidgetFactory-Separator"));
    line->setMaximumWidth(int(ScreenGeometryUtils::getWidthFor(kSeparatorThickness)));
    line->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    return line;
}

QLabel *ExtrWidgetFactory::createTextLabel(const QString &text, const QFont &font, const QColor &colour) {
    auto *label = new QLabel(text);
    setLookAndFeel(label, font, colour);
    return label;
}

void ExtrWidgetFactory::setLookAndFeel(QLabel *label, const QFont &font, const QColor &colour) {
    if (!label) {
        VEMO_ERR("setLookAndFeel() - invalid label");
        return;
    }
    QPalette palette(colour);
    const QBrush white(QColor(255, 255, 255, 255), Qt::SolidPattern);
    palette.setBrush(QPalette::Active, QPalette::WindowText, white);
    palette.setBrush(QPalette::Inactive, QPalette::WindowText, white);
    label->setFont(font);
    label->setPalette(palette);
    label->setMaximumHeight(QFontMetrics(font).height());
    label->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
}

QTextEdit *ExtrWidgetFactory::createTextEdit(const QFont &font, const QColor &colour) {
    auto *edit = new QTextEdit;
    setLookAndFeel(edit, font, colour);
    return edit;
}

void ExtrWidgetFactory::setLookAndFeel(QTextEdit *edit, const QFont &font, const QColor &colour) {
    if (!edit) {
        VEMO_ERR("setLookAndFeel() - invalid widget");
        return;
    }
    edit->setObjectName(QStringLiteral("ExtrWidgetFactory-TextEdit"));
    edit->setFont(font);
    if (colour.isValid())
        edit->setTextColor(colour);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

QListWidget *ExtrWidgetFactory::createListWidget(Properties *properties) {
    auto *list = new QListWidget;
    setLookAndFeel(list, properties);
    return list;
}

void ExtrWidgetFactory::setLookAndFeel(QListWidget *list, Properties *properties) {
    if (!list) {
        VEMO_ERR("setLookAndFeel() - invalid widget");
        return;
    }
    if (!properties) {
        VEMO_ERR("setLookAndFeel() - invalid properties");
        return;
    }
    list->setObjectName(QStringLiteral("ExtrWidgetFactory-List"));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setAutoScroll(false);
    list->setMaximumWidth(properties->getInt("list-width", 210, theme_range::length));
    list->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::MinimumExpanding);
    auto *scroller = new KineticScroller(list);
    scroller->setScrollable(list);
}

QWidget *ExtrWidgetFactory::createFeatureNotSupportedWidget(const QString &title, const QString &line1,
                                                            const QString &line2, Properties *properties) {
    auto *panel = new QWidget;
    auto *icon = new QLabel;
    pictures::keepShown(icon, QStringLiteral("alert icon"), [icon] {
        icon->setPixmap(SvgTool::getInstance()->loadIconFromSvg(themePath() + QStringLiteral("icons/icons.svg"),
                                                                QStringLiteral("icon_alert")));
    });
    auto *titleLabel = new QLabel(title);
    auto *firstLine = new QLabel(line1);
    auto *secondLine = new QLabel(line2);
    if (properties) {
        const QFont titleFont = themeFont(properties, "program-text-font", "Arial, 20, 1, 0;");
        const QColor titleColour = themeColour(properties, "program-text-font-color", "FFFFFF");
        const QFont messageFont = themeFont(properties, "service-text-font", "Arial, 15, 1, 0;");
        const QColor messageColour = themeColour(properties, "service-text-font-color", "FFFFFF");
        setLookAndFeel(titleLabel, titleFont, titleColour);
        setLookAndFeel(firstLine, messageFont, messageColour);
        setLookAndFeel(secondLine, messageFont, messageColour);
    }
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(titleLabel);
    texts->addWidget(firstLine);
    texts->addWidget(secondLine);
    texts->addStretch();
    auto *iconColumn = new QVBoxLayout;
    iconColumn->setContentsMargins(0, 0, 0, 0);
    iconColumn->setSpacing(0);
    iconColumn->addWidget(icon);
    iconColumn->addStretch();
    auto *row = new QHBoxLayout(panel);
    row->setSpacing(10);
    row->addLayout(iconColumn);
    row->addLayout(texts);
    return panel;
}
