// A named, frameless graphics widget: the base of every screen, bar, card, dialog and toast.
#pragma once

#include <QGraphicsObject>
#include <QGraphicsWidget>
#include <QString>

class BaseView : public QGraphicsWidget {
    Q_OBJECT
public:
    explicit BaseView(const QString &name, QGraphicsObject *parent = nullptr)
        : QGraphicsWidget(parent, Qt::FramelessWindowHint),
          name_(name) {}

protected:
    QString name_;
};
