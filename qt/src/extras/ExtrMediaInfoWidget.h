// The information block of the extras pages: the programme or clip head, chosen by the shown
// object's type, above the object's description. It fits its height to the description whenever
// the text changes and reports the new height, from which the pages compute theirs.
//
// The description comes from broadcasts and portals: it is shown as text, never as markup; its
// line feeds become paragraph breaks.
#pragma once

#include <QFont>
#include <QPointer>

#include "extras/ExtrMediaWidget.h"

class ExtrClipInfoWidget;
class ExtrProgramInfoWidget;
class Properties;
class QTextEdit;
class QVBoxLayout;

class ExtrMediaInfoWidget : public ExtrMediaWidget {
    Q_OBJECT
public:
    explicit ExtrMediaInfoWidget(Properties *properties, QWidget *parent = nullptr);

    void setMediaContent(MediaList *list, MediaObject *object) override;
    // To the clip head, which shows it only while its own picture is on.
    void setPreviewImage(const QPixmap &pixmap) override;
    // Empties the description and both heads; the head last chosen stays in place.
    void reset() override;
    void updateView(const QString &description);
    // The shown object left its list.
    void dataRemoved();
    void showPreviewImage(bool show);

    ExtrProgramInfoWidget *programInfoWidget() const { return programInfoWidget_; }
    ExtrClipInfoWidget *clipInfoWidget() const { return clipInfoWidget_; }
    ExtrMediaWidget *currentInfoWidget() const { return currentInfoWidget_; }
    QTextEdit *description() const { return description_; }

signals:
    void signal_heightChanged(int height);

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slot_fitHeightToDocument();

private:
    // Puts the head into the top slot of the layout and takes the other one out.
    void chooseHead(ExtrMediaWidget *head, ExtrMediaWidget *other);

    Properties *properties_;
    QVBoxLayout *layout_;
    ExtrProgramInfoWidget *programInfoWidget_;
    ExtrClipInfoWidget *clipInfoWidget_;
    ExtrMediaWidget *currentInfoWidget_ = nullptr;
    QTextEdit *description_;
    QFont descriptionFont_;
};
