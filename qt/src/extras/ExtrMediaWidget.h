// The common face of the extras pages and of the information blocks inside them: each shows one
// media object of one media list, may show a picture of it, and can be emptied. The extras
// control and the pages drive all of them through these three operations.
#pragma once

#include <initializer_list>

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

class MediaList;
class MediaObject;

class ExtrMediaWidget : public QWidget {
    Q_OBJECT
public:
    explicit ExtrMediaWidget(QWidget *parent = nullptr) : QWidget(parent) {}
    ~ExtrMediaWidget() override = default;

    // The list is the object's own, whose logo and removal signals a page follows.
    virtual void setMediaContent(MediaList *list, MediaObject *object) = 0;
    // Shown where the widget has a place for a picture, else ignored.
    virtual void setPreviewImage(const QPixmap &pixmap) = 0;
    virtual void reset() = 0;

protected:
    // Broadcast and portal texts are shown as they came, never read as markup.
    static QLabel *plainLabel() {
        auto *label = new QLabel;
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    // The head line of an information block: the list's logo, then its name, packed to the left.
    static QHBoxLayout *logoRow(QLabel *logo, QLabel *name) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(logo, 0, Qt::AlignCenter);
        row->addSpacing(10);
        row->addWidget(name, 0, Qt::AlignCenter);
        row->addStretch();
        return row;
    }
    // The text column of an information block: the head line, then `lines` one under another.
    static QWidget *infoColumn(QHBoxLayout *head, std::initializer_list<QWidget *> lines) {
        auto *container = new QWidget;
        auto *column = new QVBoxLayout(container);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addLayout(head);
        column->addSpacing(10);
        for (QWidget *line : lines) {
            column->addWidget(line);
            column->addSpacing(2);
        }
        return container;
    }
};
