// A read-only rich-text view without text interaction (links are not followed) that can size
// itself to its document whenever the text changes: to the document's natural width, or to
// its height at the current width. Any mouse release or move is reported as a click. The pictures
// a page names are files in its search paths (or named by a local path), read and decoded as the
// theme's other pictures are (theme_files::readPixmap); anything else shows no picture.
#pragma once

#include <QTextBrowser>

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

public slots:
    void slot_scaleWidgetToText();

signals:
    void signal_clicked();

protected:
    QVariant loadResource(int type, const QUrl &name) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    ScaleMode mode_ = NoFit;
};
