#define VEMO_LOG_SOURCE "src/LocationView"
#include "maintenance/LocationView.h"

#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QTableWidget>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ErrorLog.h"
#include "pictures/ThemePictures.h"
#include "bridge/NtfScan.h"
#include "bridge/UIOption.h"
#include "maintenance/LocationItemDelegate.h"
#include "widgets/Action.h"
#include "widgets/KineticScroller.h"
#include "widgets/ThemeValues.h"

const QString LocationView::FULL_SCAN = QStringLiteral("Full Scan");

namespace {
constexpr int kLabelSpacing = 50;

bool isFullScan(const QString &name) { return name.compare(LocationView::FULL_SCAN, Qt::CaseInsensitive) == 0; }

// A flag is a plain file name inside the theme's flag folder.
QString flagPath(const QString &folder, const QString &name) {
    if (name.isEmpty())
        return {};
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral(".."))) {
        VEMO_ERR("refused the flag file name \"%s\"", qPrintable(name));
        return {};
    }
    return QDir(folder).filePath(name);
}

// Shows the flag in `path` in the cell of the country `name`, once it is read.
void showFlag(QTableWidget *table, const QString &path, const QString &name) {
    pictures::askPixmap(table, path, [table, name](const QPixmap &flag) {
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (QTableWidgetItem *cell = table->item(row, column);
                    cell && cell->data(LocationItemDelegate::CountryNameRole).toString() == name)
                    cell->setData(LocationItemDelegate::FlagRole, flag);
    });
}
} // namespace

LocationView::LocationView(NtfScan *scanNotifier, bool receiverPresent, UIOption *scanOption)
    : ContentPage(nullptr),
      _properties(ThemeHandler::getInstance()->getPropertiesFile(INTRO_VIEW_PROPERTIES_FILENAME)),
      _scanNotifier(scanNotifier),
      _layout(new QGridLayout()),
      _delegate(new LocationItemDelegate()),
      _receiverPresent(receiverPresent),
      _scanOption(scanOption) {
    _infoLabel = new QLabel(this);
    _locationTable = new QTableWidget(this);
    _locationTable->setObjectName(QStringLiteral("LocationView-LocationTable"));

    setObjectName(QStringLiteral("LocationView"));
    _infoLabel->setObjectName(QStringLiteral("LocationView-VersionLabel"));
    setType(CONTENT_LOCATION);
    setTitleText(tr("intro.title.location"));
    setNameOfLeftButton(QString());
    setNameOfRigthButton(tr("intro.button.about.instructions.continue"));
    QWidget::setFocusPolicy(Qt::NoFocus);

    _infoLabel->setFont(ThemeValues(_properties).font("location-text-font", "Arial, 96, 0, 0;"));
    _infoLabel->setFixedWidth(_contentTotalWidth);
    _infoLabel->setText(labelText());
    _infoLabel->setFocusPolicy(Qt::NoFocus);

    initLocationTable();

    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->addWidget(_infoLabel, 0, 0);
    _layout->setVerticalSpacing(kLabelSpacing);
    _layout->addWidget(_locationTable, 1, 0);
    // The frame stretches the page to its full height: the room left goes below the flags, so
    // that they stand under the text they belong to.
    _layout->setRowStretch(2, 1);
    setLayout(_layout);
    _layout->invalidate();
    _layout->activate();
}

LocationView::~LocationView() { delete _delegate; }

QString LocationView::labelText() const {
    if (!_receiverPresent)
        return tr("receiver.searching.info");
    return tr("intro.location.line1") + QLatin1Char('\n') + tr("intro.location.line2");
}

void LocationView::initLocationTable() {
    const ThemeValues theme(_properties);
    const QFont font = theme.font("location-text-font", "Arial, 96, 0, 0;");
    const QColor textColour = theme.color("location-text-color", "FF0000");
    const QColor lineColour = theme.color("location-line-color", "FF0000");
    const int lineWidth = int(theme.height("location-line-width", 40));
    // The theme's cell size drives both the layout arithmetic and the cells.
    const int cellWidth = int(theme.width("coutry-width", 165));
    const int cellHeight = int(theme.height("coutry-height", 84));
    const QString flagFolder =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString() +
        QStringLiteral("/flags/48");

    const int columns = cellWidth > 0 ? _contentTotalWidth / cellWidth : 0;
    QMap<QString, QString> countries;
    if (_scanNotifier)
        countries = _scanNotifier->getCountriesAndFlags();
    else
        VEMO_ERR("Error _scanNotifier == NULL");
    const int entries = int(countries.size());
    const int rows = columns == 0 ? 1 : entries / columns + (entries % columns ? 1 : 0);

    QTableWidget *table = _locationTable;
    table->clear();
    table->setColumnCount(columns);
    table->setRowCount(rows);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setAutoScroll(false);
    table->setAutoScrollMargin(0);
    table->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    table->setGridStyle(Qt::NoPen);
    table->setLineWidth(0);
    table->setMidLineWidth(0);
    table->setShowGrid(false);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setContentsMargins(0, 0, 0, 0);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setCurrentCell(0, 0);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    table->setAutoFillBackground(false);
    table->setItemDelegate(_delegate);
    table->setFixedHeight(rows * cellHeight);
    if (!_kineticScroller)
        _kineticScroller = new KineticScroller(this);
    _kineticScroller->setScrollable(table);

    // The first entry named "Full Scan" (in any case) owns the first cell.
    QString fullScanName;
    for (auto it = countries.cbegin(); it != countries.cend() && fullScanName.isEmpty(); ++it)
        if (isFullScan(it.key()))
            fullScanName = it.key();

    QString choice = FULL_SCAN;
    if (_scanOption) {
        choice = _scanOption->getValue();
        if (choice.isEmpty()) {
            choice = FULL_SCAN;
            _scanOption->setValue(FULL_SCAN);
        }
    }

    bool firstRow = true;
    int row = 0;
    int column = fullScanName.isEmpty() ? 0 : 1;
    _emptyCells = 0;
    auto entry = countries.cbegin();
    for (int cell = 0; cell < rows * columns; ++cell) {
        auto *item = new QTableWidgetItem(0);
        item->setData(LocationItemDelegate::FirstRowRole, firstRow);
        item->setData(LocationItemDelegate::LastColumnRole, column == columns - 1);
        item->setData(LocationItemDelegate::LineColorRole, lineColour);
        item->setData(LocationItemDelegate::LineWidthRole, lineWidth);
        item->setData(Qt::FontRole, font);
        item->setData(Qt::ForegroundRole, QBrush(textColour, Qt::SolidPattern));
        if (entry != countries.cend()) {
            const QString &name = entry.key();
            item->setData(LocationItemDelegate::CountryNameRole, name);
            if (name.compare(choice, Qt::CaseInsensitive) == 0) {
                _selectedRow = row;
                _selectedColumn = column;
            }
            if (isFullScan(choice)) {
                _selectedRow = 0;
                _selectedColumn = 0;
            }
            if (name == fullScanName) {
                item->setData(LocationItemDelegate::FirstRowRole, true);
                item->setData(LocationItemDelegate::LastColumnRole, columns == 1);
                table->setItem(0, 0, item);
                table->setRowHeight(0, cellHeight);
                table->setColumnWidth(0, cellWidth);
            } else {
                table->setItem(row, column, item);
                table->setRowHeight(row, cellHeight);
                table->setColumnWidth(column, cellWidth);
                if (++column == columns) {
                    firstRow = false;
                    column = 0;
                    ++row;
                }
            }
            ++entry;
        } else {
            item->setFlags(Qt::NoItemFlags);
            table->setItem(row, column, item);
            table->setRowHeight(row, cellHeight);
            table->setColumnWidth(column, cellWidth);
            ++_emptyCells;
            ++column;
        }
    }
    table->setCurrentCell(_selectedRow, _selectedColumn);
    for (auto it = countries.cbegin(); it != countries.cend(); ++it)
        if (const QString path = flagPath(flagFolder, it.value()); !path.isEmpty())
            showFlag(table, path, it.key());
}

void LocationView::moveFocus() {
    const QList<QTableWidgetItem *> selected = _locationTable->selectedItems();
    if (selected.isEmpty())
        return;
    _locationTable->scrollToItem(selected.first(), QAbstractItemView::PositionAtCenter);
}

void LocationView::handleFocus(int rowStep, int columnStep) {
    setFocus(true);
    if (!_receiverPresent)
        return;
    const int rows = _locationTable->rowCount();
    const int columns = _locationTable->columnCount();
    if (rows == 0 || columns == 0)
        return;
    int row = _selectedRow;
    int column = _selectedColumn;
    const QList<QTableWidgetItem *> selected = _locationTable->selectedItems();
    if (!selected.isEmpty()) {
        row = selected.first()->row();
        column = selected.first()->column();
    }
    row = (row + rowStep + rows) % rows;
    column = (column + columnStep + columns) % columns;
    const auto isFiller = [this](int r, int c) {
        const QTableWidgetItem *item = _locationTable->item(r, c);
        return !item || item->flags() == Qt::NoItemFlags;
    };
    if (isFiller(row, column)) {
        if (rowStep > 0)
            row = 0;
        else if (rowStep < 0)
            row = qMax(rows - 2, 0);
        else if (columnStep > 0)
            column = 0;
        else if (columnStep < 0)
            column = qMax(columns - _emptyCells - 1, 0);
        if (isFiller(row, column))
            return;
    }
    _locationTable->setFocus();
    _locationTable->setCurrentCell(row, column);
    _selectedRow = row;
    _selectedColumn = column;
    moveFocus();
}

void LocationView::handleAction(Action *action) {
    if (!action)
        return;
    switch (action->getAction()) {
    case Action::UP:
        handleFocus(-1, 0);
        break;
    case Action::DOWN:
        handleFocus(1, 0);
        break;
    case Action::LEFT:
        handleFocus(0, -1);
        break;
    case Action::RIGHT:
        handleFocus(0, 1);
        break;
    case Action::ENTER:
        if (hasFocus())
            action->setAction(Action::NONE);
        return;
    case Action::FOCUS_NEXT:
    case Action::FOCUS_PREVIOUS:
        setFocus(!hasFocus());
        return;
    default:
        return;
    }
    action->setAction(Action::NONE);
}

QString LocationView::getSelectedCountry() {
    const QList<QTableWidgetItem *> selected = _locationTable->selectedItems();
    if (selected.isEmpty())
        return {};
    const QString name = selected.first()->data(LocationItemDelegate::CountryNameRole).toString();
    if (_scanOption)
        _scanOption->setValue(name);
    return name;
}

void LocationView::rigthButtonAction() {
    const QString country = getSelectedCountry();
    if (country.isEmpty())
        return;
    if (_scanOption)
        _scanOption->setValue(country);
    emit signal_start_scan(country);
}

void LocationView::notifyReceiverStatus(int) {
    _receiverPresent = true;
    const QString text = labelText();
    initLocationTable();
    _infoLabel->setText(text);
    _layout->invalidate();
    _layout->activate();
    update();
    setMinimumHeight(_locationTable->height() + _infoLabel->height() + kLabelSpacing);
}
