// The scenes' button: a proxy around a Qt button, with a kind its creator sets.
#pragma once

#include <QGraphicsProxyWidget>

#include "widgets/WidgetStyle.h"

class ButtonBase : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    // The kinds the view-bar button factory makes; 0 is no kind. Callers tell buttons apart by
    // value, also where two kinds share a label or an icon. 40 is built by its caller.
    enum ButtonType : int {
        NoType = 0,
        BUTTON_VIDEOCATALOG = 1,
        BUTTON_PROGRAMGUIDE = 2,
        BUTTON_CHANNELS = 3,
        BUTTON_VOLUME = 4,
        BUTTON_SEARCH = 5,
        BUTTON_SETTINGS = 6,
        BUTTON_EXIT = 7,
        BUTTON_TV_TO_VIDEO = 8,
        BUTTON_VIDEO_TO_TV = 9,
        BUTTON_EXTRAS = 10,
        BUTTON_FAVORITE_ADD = 11,
        BUTTON_RECOMMEND = 12,
        BUTTON_BACK = 13,
        BUTTON_CHANNELSEARCH = 14,
        BUTTON_APPLY = 15,
        BUTTON_WINDOWMODE = 16,
        BUTTON_LISTVIEW = 17,
        BUTTON_DESCRIPTIONVIEW = 18,
        BUTTON_SELECTTIME = 19,
        BUTTON_RECORD_START = 20,
        BUTTON_RECORD_STOP = 21,
        BUTTON_RECORDINGS = 22,
        BUTTON_FIND = 23,
        BUTTON_CLOSE = 24,
        BUTTON_PREVIOUS = 25,
        BUTTON_NEXT = 26,
        BUTTON_MATCHES = 27,
        BUTTON_RECORD_REMOVE = 28,
        BUTTON_RECORD_PLAY = 29,
        BUTTON_DIALOG = 30,
        BUTTON_SCHEDULINGS = 31,
        BUTTON_PLAYER_PAUSE = 32,
        BUTTON_PLAYER_FORWARD = 33,
        BUTTON_PLAYER_BACKWARD = 34,
        BUTTON_PLAYER_LIVE = 35,
        BUTTON_SCHEDULING_REMOVE = 36,
        BUTTON_OK = 37,
        BUTTON_CANCEL = 38,
        BUTTON_ESG_FIND = 39,
        BUTTON_EXTERNAL_APP = 40,
    };

    explicit ButtonBase(QGraphicsItem *parent = nullptr) : QGraphicsProxyWidget(parent) {}

    virtual void setText(const QString &text) = 0;
    virtual void setFont(const QFont &font) = 0;
    virtual void setIcon(const QIcon &icon) = 0;
    virtual void setButtonStyle(Qt::ToolButtonStyle style) = 0;
    virtual void setIconSize(const QSize &size) = 0;
    virtual void setFocus(Qt::FocusReason reason) = 0;
    virtual void setStyleSheet(QString styleSheet) = 0;
    virtual void click() = 0;

    ButtonType getType() const { return type_; }
    void setType(ButtonType type) { type_ = type; }

    // Names the button and the widget it embeds, which is what the style sheet's rule for the
    // name reaches.
    void setStyleName(const QString &name) {
        setObjectName(name);
        if (widget())
            ::setStyleName(widget(), name);
    }

signals:
    void clicked(bool checked);

private:
    ButtonType type_ = NoType;
};
