// The head of the extras information for a streaming clip: the clip's default logo and the title
// of its list, the clip's title, uploader, view count and duration, and optionally the clip's
// picture to the right (the extras pages show the picture themselves and switch it off here).
#pragma once

#include <QPointer>

#include "extras/ExtrMediaWidget.h"
#include "model/ClipObject.h"

class Properties;
class QHBoxLayout;
class QLabel;

class ExtrClipInfoWidget : public ExtrMediaWidget {
    Q_OBJECT
public:
    explicit ExtrClipInfoWidget(Properties *properties, QWidget *parent = nullptr);

    // Only a clip (type 33) changes what is shown; a playlist leaves the widget as it was.
    void setMediaContent(MediaList *list, MediaObject *object) override;
    // Ignored while the widget's own picture is off.
    void setPreviewImage(const QPixmap &image) override;
    void reset() override;
    void updateView(MediaList *list, ClipObject *clip);
    void showPreviewImage(bool shown);

    ClipObject *clip() const { return clip_; }
    QLabel *logoLabel() const { return logoLabel_; }
    QLabel *listLabel() const { return listLabel_; }
    QLabel *previewLabel() const { return previewLabel_; }
    QLabel *titleLabel() const { return titleLabel_; }
    QLabel *durationLabel() const { return durationLabel_; }
    QLabel *uploaderLabel() const { return uploaderLabel_; }
    QLabel *viewCountLabel() const { return viewCountLabel_; }
    bool isPreviewShown() const { return previewShown_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createLayout();
    void setLookAndFeel();
    void elideTitle(int freeWidth);

    Properties *properties_;
    QPointer<ClipObject> clip_;
    QLabel *logoLabel_;
    QLabel *listLabel_;
    QLabel *previewLabel_;
    QLabel *titleLabel_;
    QLabel *durationLabel_;
    QLabel *uploaderLabel_;
    QLabel *viewCountLabel_;
    bool previewShown_ = true;
    QHBoxLayout *rowLayout_;
    int logoHeight_;
};
