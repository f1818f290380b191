#include "maintenance/InstructionView.h"

#include <QGridLayout>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>

#include "pictures/ThemePictures.h"
#include "widgets/ZRTextBrowser.h"

InstructionView::InstructionView(QString heading, QString text, QString picture) : ContentPage(nullptr) {
    setObjectName(QStringLiteral("InstructionView"));
    _layout = new QGridLayout();
    setType(CONTENT_INSTRUCTION);
    setTitleText(tr("intro.title.instructions"));
    setNameOfLeftButton(tr("intro.button.about.instructions.back"));
    setNameOfRigthButton(tr("intro.button.about.instructions.continue"));

    const QString document =
        QStringList{
            QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=iso-8859-15'>"),
            QStringLiteral("<HTML><HEAD><link rel='stylesheet' type='text/css' href='theme.css'></HEAD><BODY>"),
            QStringLiteral("<P CLASS='heading_2'>%1</P>").arg(heading),
            QStringLiteral("<BR/>"),
            QStringLiteral("<P CLASS='body_text'>%1</P>").arg(text),
            QStringLiteral("<BR/>"),
            QStringLiteral("<IMG SRC=\"%1\">").arg(picture),
            QStringLiteral("<BR/>"),
            QStringLiteral("</BODY></HTML>"),
        }
            .join(QLatin1Char('\n'));

    _textBrowser = new ZRTextBrowser();
    _textBrowser->setObjectName(QStringLiteral("InstructionView-TextBrowser"));
    _textBrowser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _textBrowser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _textBrowser->setReadOnly(true);
    _textBrowser->setTextInteractionFlags(Qt::NoTextInteraction);
    _textBrowser->setFocusPolicy(Qt::NoFocus);
    // "theme.css" is found beside the documents of the introduction.
    _textBrowser->setSearchPaths({introFolder()});
    _textBrowser->setText(document);
    QTextDocument *textDocument = _textBrowser->document();
    textDocument->setTextWidth(_contentWidth);
    textDocument->setDocumentMargin(0);
    const int textHeight = int(textDocument->size().height());
    _textBrowser->setMinimumHeight(textHeight);
    if (!picture.isEmpty())
        pictures::askPixmap(
            this, introFolder() + QStringLiteral("images/") + picture,
            [this, textDocument, picture, textHeight](const QPixmap &loaded) {
                // A picture that gives nothing stays the document's empty one.
                if (loaded.isNull())
                    return;
                const QPixmap shown = loaded.scaledToWidth(_contentWidth - 20, Qt::FastTransformation);
                textDocument->addResource(QTextDocument::ImageResource, QUrl(picture), shown);
                // The picture was looked up while the text was laid out: lay it out again with it.
                textDocument->markContentsDirty(0, textDocument->characterCount());
                _textBrowser->setMinimumHeight(textHeight + shown.height());
            });
    _textBrowser->setFixedWidth(_contentWidth);
    _textBrowser->setContentsMargins(0, 0, 0, 0);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->addWidget(_textBrowser, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    setLayout(_layout);
}

void InstructionView::resizeEvent(QResizeEvent *event) {
    ContentPage::resizeEvent(event);
    _textBrowser->setContentsMargins(0, 0, 0, 0);
    _layout->setContentsMargins(0, 0, 0, 0);
}
