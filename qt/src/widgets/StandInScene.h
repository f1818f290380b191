// The scene a screen shows until its own view is built: the theme's background picture over
// the whole screen, or the channel-scan picture with the theme's logo and a busy wheel.
#pragma once

#include <QGraphicsScene>
#include <QSize>

class BackGroundGraphicsWidget;
class QGraphicsView;

class StandInScene : public QGraphicsScene {
    Q_OBJECT
public:
    enum Kind {
        Default,
        Scanning
    };

    // Laid out for the screen size of ScreenGeometryUtils.
    explicit StandInScene(Kind kind, QObject *parent = nullptr);
    ~StandInScene() override;

    // Puts the scene on the view; a scanning scene's wheel turns until leave().
    void showOn(QGraphicsView *view);
    void leave();
    void resizeTo(QSize size);

    BackGroundGraphicsWidget *background() const { return background_; }

private:
    Kind kind_;
    bool shown_ = false;
    BackGroundGraphicsWidget *background_;
};
