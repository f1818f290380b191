// The document every rich-text view of the program shows its text in: the pictures and style
// sheets a page names come only from files, read as the theme's are. A picture named by a local
// path (a file: URL or no scheme; absolute, found in the search paths, or below the working
// folder) is decoded by the picture decoder off the interface's thread, at the size the page shows
// it, through the picture store (PictureStore.h), and shown when it comes: the page is laid out
// again once for all the pictures that came in a pass. A style sheet or page is read by
// theme_files::readRegularFile. Anything else (another scheme such as data: or http:, a name found
// nowhere, a picture the decoder refuses) is an empty picture or an empty text: Qt loads and
// decodes nothing itself.
#pragma once

#include <map>
#include <optional>

#include <QSize>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>

#include "pictures/PictureKey.h"

class RichTextDocument : public QTextDocument {
    Q_OBJECT
public:
    explicit RichTextDocument(QObject *parent = nullptr);

    // Folders a relative name is looked for in, in order, before the working folder.
    void setSearchPaths(const QStringList &paths) { searchPaths_ = paths; }
    QStringList searchPaths() const { return searchPaths_; }

    // What the page names as `name`, of the kind `type` (QTextDocument::ResourceType). A picture
    // that is still coming is an empty one for now: contentsChanged is emitted when it comes.
    QVariant loadResource(int type, const QUrl &name) override;
    void clear() override;

    // Makes `view`'s document one of these, keeping its font and margin; the view owns it.
    template <typename View> static RichTextDocument *install(View *view) {
        auto *document = new RichTextDocument(view);
        document->setDefaultFont(view->document()->defaultFont());
        document->setDocumentMargin(view->document()->documentMargin());
        view->setDocument(document);
        return document;
    }

private:
    // The local file `name` stands for; empty when it stands for none.
    QString fileOf(const QUrl &name) const;
    QVariant picture(const QUrl &name);
    // The device pixels the page shows the picture `name` in, as its width and height give them;
    // INT_MAX for a side it leaves to the picture's proportions, empty when it gives neither.
    QSize shownIn(const QUrl &name);
    // With the pictures as they are now; views that fit their text hear of it (contentsChanged).
    void layOutAgain();

    QStringList searchPaths_;
    // What each name the page gives stands for: its file, and the box it is shown in.
    struct Named {
        QString file;
        QSize box;
    };
    std::map<QUrl, Named> names_;
    // The boxes of the page's pictures by name, read at this revision of the page.
    std::map<QUrl, QSize> boxes_;
    std::optional<int> boxesRevision_;
};
