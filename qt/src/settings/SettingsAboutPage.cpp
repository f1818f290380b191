#define VEMO_LOG_SOURCE "src/SettingsAboutPage"
#include "settings/SettingsAboutPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "widgets/ZRTextBrowser.h"

SettingsAboutPage::SettingsAboutPage(QString text) : ContentPage(nullptr) {
    setObjectName(QStringLiteral("SettingsAboutPage"));
    const Properties *properties = ThemeHandler::getInstance()->getPropertiesFile(INTRO_VIEW_PROPERTIES_FILENAME);
    const QFont font = ScreenGeometryUtils::getFont(
        QString::fromStdString(properties->getString("text-font", "Arial, 15, 0, 0;")), true);
    _layout = new QGridLayout();
    _versionLabel = new QLabel(this);
    _aboutBox = new ZRTextBrowser(this);
    setType(CONTENT_ABOUT);
    setTitleText(tr("intro.title.about"));
    setNameOfLeftButton(tr("intro.button.about.instructions.back"));
    setNameOfRigthButton(tr("intro.button.about.instructions.continue"));

    _versionLabel->setObjectName(QStringLiteral("SettingsAboutPage-VersionLabel"));
    _versionLabel->setFont(font);
    _versionLabel->setText(QStringLiteral("<b>1. Release Notes</b><br><br>") + text);

    const QString folder = introFolder();
    // The documents link their style sheet by a name relative to the introduction folder.
    _aboutBox->setSearchPaths({folder});
    for (const QString name : {QStringLiteral("about.html"), QStringLiteral("legalNotice.html")}) {
        QString error;
        const std::optional<QString> document = readDocument(folder + name, &error);
        if (!document)
            VEMO_ERR("couldn't open %s:%s path:%s", qUtf8Printable(name), qUtf8Printable(error),
                     qUtf8Printable(folder + name));
        _aboutBox->append(document.value_or(QString()));
    }
    _aboutBox->setObjectName(QStringLiteral("SettingsAboutPage-AboutBox"));
    _aboutBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _aboutBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _aboutBox->setAcceptRichText(true);
    _aboutBox->setFont(font);
    _aboutBox->setLineWrapMode(QTextEdit::WidgetWidth);
    _aboutBox->setReadOnly(true);
    _aboutBox->setOpenLinks(false);
    _aboutBox->setOpenExternalLinks(false);
    _aboutBox->setEnabled(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    initializeLayout();
}

void SettingsAboutPage::fitBrowser() {
    _aboutBox->document()->setTextWidth(_contentWidth);
    _aboutBox->setMinimumHeight(int(_aboutBox->document()->size().height()) + 42);
    _aboutBox->setFixedWidth(_contentWidth);
    _aboutBox->setContentsMargins(0, 0, 0, 0);
}

void SettingsAboutPage::initializeLayout() {
    fitBrowser();
    _versionLabel->setFixedWidth(_contentWidth);
    _versionLabel->setMaximumHeight(_versionLabel->sizeHint().height());
    _versionLabel->setContentsMargins(0, 0, 0, 0);
    _layout->setContentsMargins(0, 0, 0, 0);
    if (_layout->indexOf(_versionLabel) < 0) {
        _layout->addWidget(_versionLabel, 0, 0, Qt::AlignLeft | Qt::AlignTop);
        _layout->addWidget(_aboutBox, 1, 0, Qt::AlignLeft | Qt::AlignTop);
        // Height to spare goes below the documents, not between heading and documents.
        _layout->setRowStretch(1, 1);
    }
    if (layout() != _layout)
        setLayout(_layout);
    _layout->invalidate();
    _layout->activate();
}

void SettingsAboutPage::resizeEvent(QResizeEvent *event) {
    ContentPage::resizeEvent(event);
    fitBrowser();
    _versionLabel->setFixedWidth(_contentWidth);
    _versionLabel->setContentsMargins(0, 0, 0, 0);
    _layout->setContentsMargins(0, 0, 0, 0);
    updateGeometry();
}
