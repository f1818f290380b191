#include "cards/CtxButtonArea.h"

#include <algorithm>
#include <utility>

#include <QGraphicsGridLayout>
#include <QSignalMapper>

#include "cards/CtxAreaTheme.h"
#include "model/PlaylistObject.h"
#include "widgets/Action.h"
#include "widgets/ButtonBase.h"
#include "widgets/Separator.h"

CtxButtonArea::CtxButtonArea(QGraphicsWidget *parent) : CtxCardMediaWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    grid_ = new QGraphicsGridLayout;
    mapper_ = new QSignalMapper(this);
    topSpacer_ = new QGraphicsWidget(this);
    topSpacer_->setPreferredSize(1, 1);
    topSpacer_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bottomSpacer_ = new QGraphicsWidget(this);
    bottomSpacer_->setPreferredSize(1, 1);
    bottomSpacer_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);

    const Properties *theme = ctx_area_theme::file();
    centreHeight_ = ctx_area_theme::height(theme, "center-area-height", 120);
    separatorWidth_ = ctx_area_theme::height(theme, "separator-width", 5);
    separatorLineWidth_ = ctx_area_theme::height(theme, "separator-linewidth", 2);

    connect(mapper_, &QSignalMapper::mappedInt, this, &CtxButtonArea::slot_buttonClicked);
    setColumns(2);
    setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    setPreferredHeight(centreHeight_);
}

CtxButtonArea::~CtxButtonArea() {
    disconnect(mapper_, nullptr, this, nullptr);
    if (layout() != grid_)
        delete grid_;
}

void CtxButtonArea::setColumns(int columns) { columns_ = 2 * columns - 1; }

void CtxButtonArea::setButtons(QList<ButtonBase *> buttons) {
    buttons_ = std::move(buttons);
    buttons_.removeAll(nullptr);
    const qsizetype cells = std::max<qsizetype>(buttons_.size(), 4);
    while (grid_->count() > 0)
        grid_->removeAt(0);
    qDeleteAll(std::exchange(separators_, {}));

    grid_->addItem(topSpacer_, 0, 0, 1, columns_, Qt::AlignCenter);
    int row = 1;
    int column = 0;
    for (qsizetype i = 0; i < cells; ++i) {
        if (i < buttons_.size()) {
            ButtonBase *button = buttons_[i];
            button->setFocusPolicy(Qt::TabFocus);
            button->setParent(this);
            storeButtonPtr(button);
            mapper_->setMapping(button, static_cast<int>(i));
            connect(button, &ButtonBase::clicked, mapper_, qOverload<>(&QSignalMapper::map), Qt::UniqueConnection);
            grid_->addItem(button, row, column, Qt::AlignCenter);
            button->setVisible(true);
        }
        ++column;
        if (column < columns_) {
            auto *line = new Separator(false, Qt::darkGray, Qt::SolidLine, separatorLineWidth_, this);
            line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
            line->setPreferredSize(separatorWidth_, separatorWidth_);
            separators_.append(line);
            grid_->addItem(line, row, column, Qt::AlignCenter);
            ++column;
        } else {
            column = 0;
            ++row;
            if (i != cells - 1) {
                auto *line = new Separator(true, Qt::darkGray, Qt::SolidLine, separatorLineWidth_, this);
                line->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
                line->setPreferredSize(separatorWidth_, separatorWidth_);
                separators_.append(line);
                grid_->addItem(line, row, 0, 1, columns_, Qt::AlignCenter);
                ++row;
            }
        }
    }
    ++row;
    grid_->addItem(bottomSpacer_, row, 0, 1, columns_, Qt::AlignCenter);
    grid_->setPreferredSize(size());
    grid_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(2);
    if (layout() != grid_)
        setLayout(grid_);
    grid_->invalidate();
    grid_->activate();
}

void CtxButtonArea::storeButtonPtr(ButtonBase *button) {
    switch (button->getType()) {
    case ButtonBase::BUTTON_FAVORITE_ADD:
        favoriteButton_ = button;
        break;
    case ButtonBase::BUTTON_RECORD_START:
        recordButton_ = button;
        break;
    case ButtonBase::BUTTON_RECORD_REMOVE:
        removeRecordingButton_ = button;
        break;
    default:
        break;
    }
}

void CtxButtonArea::setMediaContent(MediaList *list, MediaObject *object) {
    list_ = list;
    object_ = object;
    if (recordButton_)
        recordButton_->setText(tr("button.record.start"));
    if (favoriteButton_)
        favoriteButton_->setText(tr("button.favorite.add"));
    if (!object)
        return;
    if (favoriteButton_) {
        favoriteButton_->setText(object->isFavorite() ? tr("button.favorite.remove") : tr("button.favorite.add"));
        auto *playlist = qobject_cast<PlaylistObject *>(list);
        const bool playingFavourite = playlist && playlist->getPlaylistRole() == PlaylistObject::ROLE_FAVORITES &&
                                      object->isRecording() && object->isPlaying();
        favoriteButton_->setVisible(!playingFavourite);
    }
    if (recordButton_) {
        if (object->isActiveRecording())
            recordButton_->setText(tr("button.record.stop"));
        else if (object->isRecorded())
            recordButton_->setText(tr("button.scheduling.remove"));
        else
            recordButton_->setText(tr("button.record.start"));
    }
    if (removeRecordingButton_) {
        removeRecordingButton_->setVisible(object->getType() == MediaObject::TYPE_CLIP && list &&
                                           object->isRecording() && !object->isPlaying());
    }
}

void CtxButtonArea::reset() {
    list_ = nullptr;
    object_ = nullptr;
    favoriteButton_ = nullptr;
}

bool CtxButtonArea::shown(const ButtonBase *button) const { return button && button->isVisibleTo(this); }

void CtxButtonArea::slot_buttonClicked(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= buttons_.size())
        return;
    ButtonBase *button = buttons_[buttonIndex];
    buttonClicked(button, list_, object_);
    emit signal_buttonClicked(button, list_, object_);
}

void CtxButtonArea::buttonClicked(ButtonBase *button, MediaList *list, MediaObject *object) {
    if (shown(button) && button->getType() == ButtonBase::BUTTON_FAVORITE_ADD)
        favoriteButtonPressed(button, list, object);
}

void CtxButtonArea::favoriteButtonPressed(ButtonBase *button, MediaList *list, MediaObject *object) {
    if (list && object) {
        const bool wasFavourite = object->isFavorite();
        list->setFavorite(object, !wasFavourite, false);
        // Only a change the list made is announced: it leaves an object it does not hold alone.
        if (object->isFavorite() != wasFavourite) {
            if (wasFavourite)
                emit signal_notify(tr("favoritecard.title.removed"), object->getTitle(),
                                   tr("favoritecard.text.removed"));
            else
                emit signal_notify(tr("favoritecard.title.added"), object->getTitle(), tr("favoritecard.text.added"));
            button->setText(wasFavourite ? tr("button.favorite.add") : tr("button.favorite.remove"));
            update();
            grid_->activate();
            return;
        }
    }
    emit signal_notify(tr("favoritecard.title.error"), tr("favoritecard.heading.error"), tr("favoritecard.text.error"));
}

void CtxButtonArea::clearButtonFocus() {
    for (ButtonBase *button : std::as_const(buttons_)) {
        button->setSelected(false);
        button->clearFocus();
    }
}

int CtxButtonArea::focusedIndex() const {
    for (qsizetype i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->hasFocus())
            return static_cast<int>(i);
    }
    return -1;
}

ButtonBase *CtxButtonArea::getFocusedButton() const {
    const int index = focusedIndex();
    return index < 0 ? nullptr : buttons_[index];
}

void CtxButtonArea::focusButton(int index) { buttons_[index]->setFocus(Qt::ShortcutFocusReason); }

int CtxButtonArea::shownFrom(int index, int step) const {
    for (; index >= 0 && index < buttons_.size(); index += step)
        if (shown(buttons_[index]))
            return index;
    return -1;
}

bool CtxButtonArea::focusNextPrevChild(bool next) {
    const int index = focusedIndex();
    if (index < 0)
        return false;
    return shownFrom(next ? index + 1 : index - 1, next ? 1 : -1) >= 0;
}

void CtxButtonArea::showEvent(QShowEvent *) { clearButtonFocus(); }

void CtxButtonArea::handleAction(Action *action) {
    if (!action || action->getSender() == this)
        return;
    const int focused = focusedIndex();
    const int last = static_cast<int>(buttons_.size()) - 1;
    switch (const Action::Actions code = action->getAction()) {
    case Action::ACTION1:
    case Action::ACTION2:
    case Action::ACTION3:
    case Action::ACTION4: {
        // A hidden button (remove-recording while the recording plays) takes no press.
        const int index = code - Action::ACTION1;
        if (index <= last && shown(buttons_[index])) {
            buttons_[index]->click();
            action->setAction(Action::NONE);
        }
        break;
    }
    case Action::BACK:
        clearButtonFocus();
        break;
    case Action::LEFT:
    case Action::RIGHT: {
        // Hidden buttons are passed over: a hidden one cannot hold the focus.
        const int step = code == Action::LEFT ? -1 : 1;
        const int target = focused >= 0 ? shownFrom(focused + step, step) : -1;
        if (isVisible() && target >= 0) {
            focusButton(target);
            action->setAction(Action::NONE);
        }
        break;
    }
    case Action::ENTER:
    case Action::PAUSE:
        if (focused >= 0) {
            buttons_[focused]->click();
            action->setAction(Action::NONE);
        }
        break;
    case Action::FOCUS_NEXT:
    case Action::FOCUS_PREVIOUS: {
        if (!isVisible())
            break;
        // From the last shown button the focus leaves the area; from none it enters at an end.
        const int step = code == Action::FOCUS_NEXT ? 1 : -1;
        const int target = focused >= 0 ? shownFrom(focused + step, step) : shownFrom(step > 0 ? 0 : last, step);
        clearButtonFocus();
        if (target >= 0) {
            focusButton(target);
            action->setAction(Action::NONE);
        }
        break;
    }
    default:
        break;
    }
}
