// One screen of the extras, as large as the display: a tab widget between two margin spacers, a
// band below it kept free for the media strip, and a close button in the corner of the tab
// header. The view knows nothing of media objects: it lays itself out, passes tab navigation to
// its tab widget, turns the close button into a signal and reports page changes.
#pragma once

#include "widgets/View.h"

class Action;
class Properties;
class QGraphicsGridLayout;
class QGraphicsSceneResizeEvent;
class QGraphicsWidget;
class QToolButton;
class TabGraphicsWidget;

class ExtrasView : public View {
    Q_OBJECT
public:
    explicit ExtrasView(Properties *properties, QGraphicsObject *parent = nullptr);

    // The first tab added is the page shown.
    void addTab(const QString &title, QWidget *page);
    void removeTab(QWidget *page);
    // Shows the page when it is one of the tabs and reports it, also when it was shown already.
    void setPage(QWidget *page);
    QWidget *getCurrentPage() const;
    int getPageWidth() const;
    int getPageHeight() const;
    // The previous tab (the first stays); from the close button the last tab.
    void prevPage();
    // The next tab; from the last one the close button takes the focus.
    void nextPage();
    void focusCurrent();
    void closeView();
    // Enter on the focused close button closes; every action but the view's own is consumed.
    void handleAction(Action *action);
    void addBottomMarginWidget(int height);
    void setLookAndFeel();
    // Forgets the tabs and hands the page on show back without a parent, so that pages shared
    // with another view outlive this one.
    void releasePages();

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    TabGraphicsWidget *tabWidget() const { return tabWidget_; }
    QToolButton *closeButton() const { return closeButton_; }
    QGraphicsWidget *bottomSpacer() const { return bottomSpacer_; }
    QGraphicsWidget *leftSpacer() const { return leftSpacer_; }
    QGraphicsWidget *rightSpacer() const { return rightSpacer_; }

signals:
    void signal_closeButtonClicked();
    void signal_pageChanged(QWidget *page);

public slots:
    void slot_closeButtonClicked(bool checked);
    void slot_pageChanged(QWidget *page);

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    Properties *properties_;
    QGraphicsGridLayout *layout_;
    TabGraphicsWidget *tabWidget_;
    QGraphicsWidget *bottomSpacer_;
    QGraphicsWidget *leftSpacer_;
    QGraphicsWidget *rightSpacer_;
    QToolButton *closeButton_;
};
