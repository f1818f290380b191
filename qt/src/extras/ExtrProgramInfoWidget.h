// The head of the extras information for a broadcast programme: the channel's logo and name,
// the programme's title, its times and duration, a live progress bar, and the programme's
// picture to the right.
#pragma once

#include <QPointer>

#include "extras/ExtrMediaWidget.h"
#include "model/ZRProgram.h"

class ProgramProgressWidget;
class Properties;
class QLabel;
class ZRService;

class ExtrProgramInfoWidget : public ExtrMediaWidget {
    Q_OBJECT
public:
    explicit ExtrProgramInfoWidget(Properties *properties, QWidget *parent = nullptr);

    // The list as the channel and the object as the programme; the labels change only when both
    // are what they should be.
    void setMediaContent(MediaList *list, MediaObject *object) override;
    // Another programme picture, scaled to the widget's height.
    void setPreviewImage(const QPixmap &image) override;
    void reset() override;
    void updateView(ZRService *service, ZRProgram *program);

    ZRProgram *program() const { return program_; }
    QLabel *logoLabel() const { return logoLabel_; }
    QLabel *serviceLabel() const { return serviceLabel_; }
    QLabel *previewLabel() const { return previewLabel_; }
    QLabel *titleLabel() const { return titleLabel_; }
    QLabel *durationLabel() const { return durationLabel_; }
    ProgramProgressWidget *progressWidget() const { return progressWidget_; }
    int logoHeight() const { return logoHeight_; }

private:
    void createLayout();
    void setLookAndFeel();
    void elideTitle(const QString &title, int freeWidth);

    Properties *properties_;
    QPointer<ZRProgram> program_;
    QLabel *logoLabel_;
    QLabel *serviceLabel_;
    QLabel *previewLabel_;
    QLabel *titleLabel_;
    QLabel *durationLabel_;
    int logoHeight_;
    ProgramProgressWidget *progressWidget_;
};
