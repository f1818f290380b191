// The description of a media card's object as one wrapped paragraph, cut to the theme's height
// with an ellipsis on the last line. The arrow actions become swipes of their direction.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "cards/CtxCardMediaWidget.h"

class QTextLayout;

class CtxDescriptionArea : public CtxCardMediaWidget {
    Q_OBJECT
public:
    explicit CtxDescriptionArea(QGraphicsWidget *parent = nullptr);

    // The area has no children to lay out.
    void initializeLayout() override {}
    // The object's description, the placeholder without one; line feeds become spaces. The
    // list is not used.
    void setMediaContent(MediaList *list, MediaObject *object) override;
    void reset() override;
    // Up, down, left and right from anyone else: one swipe each, and the action is used.
    void handleAction(Action *action) override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QString getText() const { return text_; }
    // What the last full line leaves over, elided to one line; empty when the text fits.
    QString elidedRest() const;
    // The lines of the text that are drawn in full.
    int fullLineCount() const;

private:
    // Lays the text out line by line until the cut; returns the elided rest.
    QString layOut(QTextLayout &layout) const;
    int lineWidth() const;

    int centreHeight_;
    int margin_;
    QColor textColour_;
    QFont font_;
    QString text_;
};
