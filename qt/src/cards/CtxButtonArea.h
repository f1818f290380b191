// The buttons of a menu card, two to a row with thin lines between them. A press is reported
// with the card's list and object; the area toggles the favourite itself, keeps the labels and
// visibility of the favourite, record and remove-recording buttons in line with the object, and
// moves the keyboard focus among its buttons for the navigation actions.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include "cards/CtxCardMediaWidget.h"
#include "model/MediaList.h"
#include "model/MediaObject.h"

class ButtonBase;
class QGraphicsGridLayout;
class QSignalMapper;
class Separator;

class CtxButtonArea : public CtxCardMediaWidget {
    Q_OBJECT
public:
    explicit CtxButtonArea(QGraphicsWidget *parent = nullptr);
    ~CtxButtonArea() override;

    // The grid is built by setButtons.
    void initializeLayout() override {}
    void setMediaContent(MediaList *list, MediaObject *object) override;
    // Forgets list, object and the favourite button.
    void reset() override;
    void handleAction(Action *action) override;

    // Takes the buttons, in display order, and lays out the grid: at least four cells. Null
    // entries are left out.
    virtual void setButtons(QList<ButtonBase *> buttons);
    // Button columns; takes effect at the next setButtons.
    virtual void setColumns(int columns);
    virtual void clearButtonFocus();

    ButtonBase *getFocusedButton() const;
    void storeButtonPtr(ButtonBase *button);
    // A visible favourite button toggles the favourite; other buttons do nothing here.
    void buttonClicked(ButtonBase *button, MediaList *list, MediaObject *object);
    void favoriteButtonPressed(ButtonBase *button, MediaList *list, MediaObject *object);

    const QList<ButtonBase *> &getButtons() const { return buttons_; }
    const QList<Separator *> &getSeparators() const { return separators_; }
    QGraphicsGridLayout *getLayout() const { return grid_; }
    int getColumnCount() const { return columns_; }

signals:
    void signal_buttonClicked(ButtonBase *button, MediaList *list, MediaObject *obj);
    void signal_notify(QString header, QString subheader, QString text);

public slots:
    void slot_buttonClicked(int buttonIndex);

protected:
    void focusInEvent(QFocusEvent *) override {}
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent *) override;

private:
    int focusedIndex() const;
    void focusButton(int index);
    bool shown(const ButtonBase *button) const;
    // The first shown button from `index` on in steps of `step`; -1 when there is none.
    int shownFrom(int index, int step) const;

    QGraphicsGridLayout *grid_;
    QGraphicsWidget *topSpacer_;
    QGraphicsWidget *bottomSpacer_;
    QPointer<MediaList> list_;
    QPointer<MediaObject> object_;
    QList<ButtonBase *> buttons_;
    QSignalMapper *mapper_;
    QList<Separator *> separators_;
    int centreHeight_;
    int separatorWidth_;
    int separatorLineWidth_;
    int columns_ = 3;
    ButtonBase *favoriteButton_ = nullptr;
    ButtonBase *recordButton_ = nullptr;
    ButtonBase *removeRecordingButton_ = nullptr;
};
