// A table whose mouse input belongs to its owner, like ZRListWidget.
#pragma once

#include <QTableWidget>

class ZRTableWidget : public QTableWidget {
    Q_OBJECT
public:
    explicit ZRTableWidget(QWidget *parent = nullptr) : QTableWidget(parent) {}

signals:
    void signal_mousePressed(QMouseEvent *event);
    void signal_mouseMoved(QMouseEvent *event);
    void signal_mouseReleased(QMouseEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override { emit signal_mousePressed(event); }
    void mouseMoveEvent(QMouseEvent *event) override { emit signal_mouseMoved(event); }
    void mouseReleaseEvent(QMouseEvent *event) override { emit signal_mouseReleased(event); }
};
