// The document every rich-text view of the program shows its text in: the pictures and style
// sheets a page names come only from files, read as the theme's are. A picture named by a local
// path (a file: URL or no scheme; absolute, or found in the search paths) is decoded by the
// picture decoder off the interface's thread (theme_files::askPixmap) and shown when it comes; a
// style sheet or page is read by theme_files::readRegularFile. Anything else (another scheme such
// as data: or http:, a name found nowhere, a picture the decoder refuses) is an empty picture or
// an empty text: Qt loads and decodes nothing itself.
#pragma once

#include <map>
#include <optional>

#include <QPixmap>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>

#include "Utils/ThemeFiles.h"

class RichTextDocument : public QTextDocument {
    Q_OBJECT
public:
    explicit RichTextDocument(QObject *parent = nullptr);

    // Folders a relative name is looked for in, in order.
    void setSearchPaths(const QStringList &paths) { searchPaths_ = paths; }
    QStringList searchPaths() const { return searchPaths_; }

    // What the page names as `name`, of the kind `type` (QTextDocument::ResourceType). A picture
    // that is still coming is an empty one for now: contentsChanged is emitted when it comes.
    QVariant loadResource(int type, const QUrl &name) override;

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
    void pictureCame(const QUrl &name, const theme_files::SharedPixmap &picture);
    // With the pictures as they are now; views that fit their text hear of it (contentsChanged).
    void layOutAgain();

    // The most pictures kept by name, far more than a page shows; the one shown longest ago goes
    // first past it (Qt asks for a picture at every paint).
    static constexpr size_t maxPictures = 256;
    struct Picture {
        QPixmap shown; // an empty picture while one is coming
        theme_files::SharedPixmap held; // so that other views share it
        quint64 used = 0;
    };

    QStringList searchPaths_;
    std::map<QUrl, Picture> pictures_; // by name as the page gives it
    quint64 uses_ = 0;
    std::optional<QUrl> loading_; // the picture being asked for while the text is laid out
};
