#include "maintenance/IntroEula.h"

#include <QGridLayout>
#include <QResizeEvent>

#include "widgets/ZRTextBrowser.h"

IntroEula::IntroEula(QString fileName) : ContentPage(nullptr) {
    setObjectName(QStringLiteral("IntroEula"));
    _layout = new QGridLayout(this);
    _layout->blockSignals(true);
    _textBrowser = new ZRTextBrowser(this);
    _textBrowser->setObjectName(QStringLiteral("IntroEula-TextBrowser"));
    setType(CONTENT_EULA);
    setTitleText(tr("intro.title.eula"));
    setNameOfLeftButton(tr("intro.button.eula.reject"));
    setNameOfRigthButton(tr("intro.button.eula.accept"));

    // The document links its style sheet by a name relative to the introduction folder.
    _textBrowser->setSearchPaths({introFolder()});
    _textBrowser->append(loadHtmlFile(introFolder() + fileName));
    _textBrowser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _textBrowser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _textBrowser->setAcceptRichText(true);
    _textBrowser->setLineWrapMode(QTextEdit::WidgetWidth);
    _textBrowser->setReadOnly(true);
    _textBrowser->setOpenExternalLinks(false);
    _textBrowser->setOpenLinks(false);
    _textBrowser->setEnabled(false);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    initializeLayout();
}

void IntroEula::fitBrowser(int extra) {
    _textBrowser->document()->setTextWidth(_contentWidth);
    _textBrowser->setMinimumHeight(int(_textBrowser->document()->size().height()) + extra);
    _textBrowser->setFixedWidth(_contentWidth);
}

void IntroEula::initializeLayout() {
    // Room to spare until the first resize fits the browser to the laid-out document.
    fitBrowser(1000);
    _textBrowser->setContentsMargins(0, 0, 0, 0);
    _textBrowser->document()->setDocumentMargin(0);
    _layout->addWidget(_textBrowser, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->invalidate();
    _layout->activate();
}

void IntroEula::resizeEvent(QResizeEvent *event) {
    ContentPage::resizeEvent(event);
    fitBrowser(42);
    _textBrowser->setContentsMargins(0, 0, 0, 0);
    _layout->setContentsMargins(0, 0, 0, 0);
    updateGeometry();
}
