// The tabbed container of the scene: a header row of tab titles (and optionally one corner
// widget at its right end), a separator line, and a page area that shows one registered page
// at a time in a kinetically scrolled area. Pages are the callers' (only the page on show goes
// with the widget), and pages and the corner widget are held by guarded pointers, so a caller
// may delete a page or corner widget it has removed, or one it has not.
#pragma once

#include <QGraphicsWidget>
#include <QHash>
#include <QList>
#include <QPointer>

#include "widgets/ZRListWidget.h"

class KineticScroller;
class Properties;
class QGraphicsGridLayout;
class QGraphicsProxyWidget;
class QHBoxLayout;
class QLabel;
class QMouseEvent;
class QScrollArea;

class TabGraphicsWidget : public QGraphicsWidget {
    Q_OBJECT
public:
    // The role under which each title item keeps its title.
    static constexpr int TitleRole = Qt::UserRole + 1;

    // The properties give the titles' size and font; they stay the theme's.
    explicit TabGraphicsWidget(Properties *properties, QGraphicsWidget *parent = nullptr);
    ~TabGraphicsWidget() override;

    // The first page registered is shown at once. A title added again names the newer page.
    void addTab(const QString &title, QWidget *page);
    // Unregisters the page and removes the items of its title; a page on show stays on show.
    void removeTab(QWidget *page);
    // Forgets every tab and the current page; the corner widget stays.
    void reset();
    void setCornerWidget(QWidget *widget);
    // Takes the corner widget out of the header and hands it back without a parent; when it had
    // the focus, the current page takes it.
    void removeCornerWidget();
    void setPage(QWidget *page);
    void setFocusToWidget(QWidget *widget);
    void focusCurrent();
    void focusNext();
    void focusPrevious();
    void focusCornerWidget();
    // True when the title list has the keyboard focus.
    virtual bool hasFocus() const;
    QWidget *getCurrentPage() const { return currentPage_; }
    QWidget *getCornerWidget() const { return cornerWidget_; }
    int getPageWidth() const;
    int getPageHeight() const;
    void setLookAndFeel();
    QListWidget *titleList() const { return titleList_; }

signals:
    void signal_pageChanged(QWidget *page);

public slots:
    void slot_setPage(const QString &title);
    // Runs on a press of a title: a left press shows its page.
    void slot_mouseReleased(QMouseEvent *event);

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;
    // Tab and Backtab never move the focus inside the widget.
    bool focusNextPrevChild(bool) override { return false; }
    // Fits the titles to the title list whenever the list is resized.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool cornerHasFocus() const;
    int currentIndex() const;
    QWidget *pageAt(int index) const;
    // Forgets the pages their owners deleted.
    void dropDeletedPages();
    // Gives every title the theme's width, or an equal share of the list where that is too wide.
    void fitTitles();

    Properties *properties_ = nullptr;
    QPointer<QWidget> currentPage_;
    QPointer<QWidget> cornerWidget_;
    KineticScroller *pageScroller_ = nullptr;
    KineticScroller *titleScroller_ = nullptr;
    QGraphicsGridLayout *gridLayout_ = nullptr;
    QGraphicsProxyWidget *headerProxy_ = nullptr;
    QGraphicsProxyWidget *pageProxy_ = nullptr;
    int tabTitleWidth_ = 210;
    int tabTitleHeight_ = 58;
    QHBoxLayout *headerRow_ = nullptr;
    ZRListWidget *titleList_ = nullptr;
    QScrollArea *pageScrollArea_ = nullptr;
    QWidget *headerWidget_ = nullptr;
    QHash<QString, QPointer<QWidget>> titles_;
    QList<QPointer<QWidget>> pages_;
    QLabel *headerSeparator_ = nullptr;
};
