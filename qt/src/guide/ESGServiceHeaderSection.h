// The row above the guide's grid: per column the channel's logo and name, fills for the
// selected, the focused and the recorded channel, channels that cannot be played dimmed, a "$"
// badge on protected ones and a line under each cell. Keys move a focus along the channels and
// pick one; a pick, by key or mouse, is Qt's sectionClicked(column), -1 outside every section.
#pragma once

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QPointer>

class Action;
class Properties;
class ZRService;
class ZRServices;

class ESGServiceHeaderSection : public QHeaderView {
    Q_OBJECT
public:
    // Neither is owned.
    ESGServiceHeaderSection(ZRServices *services, Properties *properties);

    void initLayout();
    // Sections that report clicks (Qt's sectionClicked).
    void setClickable(bool clickable) { setSectionsClickable(clickable); }
    // Null keeps the look; a group re-reads it. The focused column stays.
    void setServices(ZRServices *services);
    // Up and down are swallowed; left and right move the focus within the channels; enter picks
    // the focused channel. Consumed actions get the code NONE; others stay as they are.
    void handleAction(Action *action);
    int getFocusedColumn() const { return focusedColumn_; }
    void moveFocusToColumn(int column) { focusedColumn_ = column; }
    void setFocusToCurrent(bool on);

    static constexpr double kDimOpacity = 0.17;

    // The box in which a logo of the pixmap's size is drawn at its own size: where the logo is
    // smaller, its left and top edges move in by half the difference (right and bottom stay);
    // a larger logo starts at the box's top-left corner, unscaled and unclipped.
    static QRectF alignIcon(QRectF box, const QRect &pixmapRect);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Paints the channels of `services` (none when null), and again when a logo of theirs came.
    void watch(ZRServices *services);
    void paintChannelIcon(QPainter *painter, QRectF box, ZRService *channel) const;
    void setFocusFlag(bool on);

    QPointer<ZRServices> services_;
    Properties *properties_;
    QFont nameFont_, badgeFont_;
    QColor nameColor_, lineColor_, selectedColor_, focusColor_, recordedColor_;
    double leftMargin_ = 5, topMargin_ = 2, rightMargin_ = 5, bottomMargin_ = 2;
    double iconWidth_ = 42, iconHeight_ = 42, iconAreaWidth_ = 55, iconAreaHeight_ = 56;
    double spacerWidth_ = 5, lineWidth_ = 1;
    int focusedColumn_ = 0;
};
