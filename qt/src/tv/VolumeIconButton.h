// A small square push button for graphics scenes that shows one of a list of icons from a
// theme SVG file and reports clicks: the volume bar's mute button. The logic button does the
// work; the proxy embeds it in the scene and forwards its clicks.
#pragma once

#include <QGraphicsProxyWidget>
#include <QIcon>
#include <QList>
#include <QPushButton>
#include <QString>

class VolumeIconButtonLogic : public QPushButton {
    Q_OBJECT
public:
    // `ids` are element ids of the SVG file `fileName`, relative to the theme folder.
    VolumeIconButtonLogic(QList<QString> *ids, const QString &fileName, QWidget *parent = nullptr);

    // An index outside the list is refused and keeps the icon shown.
    void setIconAt(int index);
    int iconCount() const { return icons_.size(); }

private:
    QList<QIcon> icons_;
};

class VolumeIconButton : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    VolumeIconButton(QList<QString> *ids, const QString &fileName, QGraphicsObject *parent = nullptr);

    virtual void setMinimumSize(double width, double height);
    virtual void setIconAt(int index);
    VolumeIconButtonLogic *logic() const { return logic_; }

signals:
    void clicked(bool checked);

public slots:
    void onClick(bool checked);

private:
    VolumeIconButtonLogic *logic_ = nullptr;
};
