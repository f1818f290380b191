// A read-only rich-text view without text interaction (links are not followed) that can size
// itself to its document whenever the text changes: to the document's natural width, or to
// its height at the current width. Any mouse release or move is reported as a click. What a page
// names (pictures, style sheets, pages) is read through its RichTextDocument, from its search
// paths or a local path, and from nowhere else.
#pragma once

#include <QTextBrowser>

class RichTextDocument;

class ZRTextBrowser : public QTextBrowser {
    Q_OBJECT
public:
    enum ScaleMode { NoFit = 0, FitWidth = 1, FitHeight = 2 };

    explicit ZRTextBrowser(QWidget *parent = nullptr);

    // Takes effect at the next text change.
    void setScaleMode(ScaleMode mode) { mode_ = mode; }
    ScaleMode scaleMode() const { return mode_; }
    void fitWidthToDocument();
    void fitHeightToDocument();
    // Hides QTextBrowser's own, which Qt reads files through by their path.
    void setSearchPaths(const QStringList &paths);

public slots:
    void slot_scaleWidgetToText();

signals:
    void signal_clicked();

protected:
    QVariant loadResource(int type, const QUrl &name) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    RichTextDocument *document_;
    ScaleMode mode_ = NoFit;
};
