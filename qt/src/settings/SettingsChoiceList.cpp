#include "settings/SettingsChoiceList.h"

#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QScrollBar>

#include "ThemeReader/DictionaryHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "bridge/UIOption.h"
#include "settings/SettingsWidget.h"
#include "widgets/Action.h"
#include "widgets/ExtrWidgetFactory.h"
#include "widgets/KineticScroller.h"

namespace {

const QString kGuideLanguageId = QStringLiteral("settings.option.id.esg.language");
const QString kVisuallyImpairedCode = QStringLiteral("dut");

} // namespace

SettingsChoiceList::SettingsChoiceList(QWidget *owner, const QString &caption)
    : _list(new QListWidget(owner)), _scroller(new KineticScroller(_list)) {
    styleList(_list);
    _scroller->setScrollable(_list);

    _infoLabel = ExtrWidgetFactory::createTextLabel(
        caption, ScreenGeometryUtils::getFont(settingsString("info-font", "Arial,15,1,0"), true),
        settingsColour("info-font-color", "FFFFFF"));
    _infoLabel->setParent(owner);
    _selectedLabel = ExtrWidgetFactory::createTextLabel(
        QString(), ScreenGeometryUtils::getFont(settingsString("selected-font", "Arial,18,1,0"), true),
        settingsColour("selected-font-color", "FFFFFF"));
    _selectedLabel->setParent(owner);
    _itemFont = ScreenGeometryUtils::getFont(settingsString("list-item-font", "Arial,15,0,0"), true);
}

void SettingsChoiceList::styleList(QListWidget *list) {
    list->setObjectName(QStringLiteral("SettingsListWidget-ListWidget"));
    list->verticalScrollBar()->setObjectName(QStringLiteral("SettingsListWidget-ListWidget-VScroll"));
    list->horizontalScrollBar()->setObjectName(QStringLiteral("SettingsListWidget-ListWidget-HScroll"));
    list->verticalScrollBar()->setContextMenuPolicy(Qt::PreventContextMenu);
    list->horizontalScrollBar()->setContextMenuPolicy(Qt::PreventContextMenu);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setAutoScroll(false);
    list->setViewMode(QListView::ListMode);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setMinimumHeight(176);
}

QString SettingsChoiceList::languageName(const QString &code) {
    // Newer locale data parse some three-letter codes themselves: only a two-letter code (or a
    // longer locale name such as "en_US") builds a locale.
    QString localeName = code;
    if (code.size() == 3) {
        localeName = DictionaryHandler::iso6392toiso6391(code);
        if (localeName.size() != 2)
            return code;
    }
    if (localeName.size() < 2 || QLocale(localeName).language() == QLocale::C)
        return code;
    return DictionaryHandler::getLongLanguageName(localeName);
}

void SettingsChoiceList::fillLanguages(UIOption *option, const QString &visuallyImpaired) {
    for (const QString &code : option->getPossibleStringValues()) {
        QString name = languageName(code);
        if (code == kVisuallyImpairedCode && option->getId() != kGuideLanguageId && !visuallyImpaired.isEmpty())
            name = visuallyImpaired + QStringLiteral(" (") +
                   QLocale::territoryToString(QLocale(QStringLiteral("fi")).territory()) + QLatin1Char(')');
        // A code that names no language keeps its own three letters and gets no row.
        if (name.size() > 3)
            addRow(name, code);
    }
    _list->setSortingEnabled(true);
    _list->sortItems(Qt::AscendingOrder);
    restore(option);
}

void SettingsChoiceList::fillPlain(UIOption *option) {
    for (const QString &value : option->getPossibleStringValues())
        if (!value.isEmpty())
            addRow(value, value);
    restore(option);
}

void SettingsChoiceList::addRow(const QString &name, const QString &value) {
    if (!_list->findItems(name, Qt::MatchExactly).isEmpty())
        return;
    auto *item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, value);
    item->setSizeHint(QSize(_list->width() - 25, 44));
    item->setFont(_itemFont);
    _list->addItem(item);
}

void SettingsChoiceList::restore(UIOption *option) {
    const QString value = option ? option->getValue() : QString();
    QListWidgetItem *match = nullptr;
    for (int row = 0; option && row < _list->count() && !match; ++row)
        if (_list->item(row)->data(Qt::UserRole).toString() == value)
            match = _list->item(row);
    const QSignalBlocker blocker(_list);
    _list->setCurrentItem(match);
    if (!match)
        _list->clearSelection();
    showCurrent(true);
}

void SettingsChoiceList::apply(UIOption *option) {
    QListWidgetItem *item = _list->currentItem();
    if (option && item)
        option->setValue(item->data(Qt::UserRole).toString());
}

void SettingsChoiceList::handleAction(Action *action) {
    if (!_list->hasFocus())
        return;
    const Action::Actions code = action->getAction();
    if (code != Action::UP && code != Action::DOWN)
        return;
    const int row = _list->currentRow() + (code == Action::UP ? -1 : 1);
    if (row >= 0 && row < _list->count())
        _list->setCurrentRow(row);
    action->setAction(Action::NONE);
}

void SettingsChoiceList::currentRowChanged() { showCurrent(false); }

void SettingsChoiceList::showCurrent(bool centre) {
    QListWidgetItem *item = _list->currentItem();
    _selectedLabel->setText(item ? item->text() : QString());
    if (item)
        _list->scrollToItem(item, centre ? QAbstractItemView::PositionAtCenter : QAbstractItemView::EnsureVisible);
    _selectedLabel->updateGeometry();
}
