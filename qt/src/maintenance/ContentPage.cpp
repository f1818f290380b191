#define VEMO_LOG_SOURCE "src/ContentPage"
#include "maintenance/ContentPage.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringDecoder>

#include "ThemeReader/VariableHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/ThemeFiles.h"
#include "widgets/Action.h"

namespace {
const QString kNotAvailable = QStringLiteral("Not Available");

// The units beside the frame's navigation unit: up to three for the text column, the rest.
int columnUnits() { return qBound(0, ScreenGeometryUtils::getDefaultUnitCount() - 1, 3); }
int furtherUnits() { return qMax(ScreenGeometryUtils::getDefaultUnitCount() - 4, 0); }
} // namespace

ContentPage::ContentPage(QWidget *parent)
    : QWidget(parent),
      _titleText(kNotAvailable),
      _nameOfLeftButton(kNotAvailable),
      _nameOfRigthButton(kNotAvailable) {
    setObjectName(QStringLiteral("ContentPage"));
    _contentWidth = gridContentWidth();
    _contentTotalWidth = gridTotalWidth();
    if (_contentTotalWidth <= 0) {
        VEMO_ERR("SCREEN WIDTH COULD NOT BE READ, USING HARD CODED VALUE 800 FOR CONTENT TOTAL WIDTH");
        _contentTotalWidth = 800;
    }
    if (_contentWidth <= 0) {
        VEMO_ERR("SCREEN WIDTH COULD NOT BE READ, USING HARD CODED VALUE 600 FOR CONTENT WIDTH");
        _contentWidth = 600;
    }
}

int ContentPage::gridContentWidth() {
    const int units = columnUnits();
    return units > 0 ? units * ScreenGeometryUtils::getDefaultUnitWidth() +
                           (units - 1) * ScreenGeometryUtils::getSpacerWidth()
                     : 0;
}

int ContentPage::gridTotalWidth() {
    return gridContentWidth() +
           furtherUnits() * (ScreenGeometryUtils::getDefaultUnitWidth() + ScreenGeometryUtils::getSpacerWidth());
}

QString ContentPage::introFolder() {
    QString folder =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("intro/");
}

bool ContentPage::handlefocus(int step) {
    if (_focusWidgets.isEmpty())
        return false;
    _focusIndex += step;
    if (_focusWidgets.size() == 1) {
        // The widget and the frame's two buttons make a ring of three.
        if (_focusIndex % 3 != 0)
            return false;
        _focusIndex = 0;
        _focusWidgets.first()->setFocus();
        return true;
    }
    if (_focusIndex < 0) {
        _focusIndex = -1;
        return false;
    }
    if (_focusIndex >= _focusWidgets.size()) {
        _focusIndex = int(_focusWidgets.size());
        return false;
    }
    _focusWidgets[_focusIndex]->setFocus();
    return true;
}

void ContentPage::handleAction(Action *action) {
    if (!action)
        return;
    QWidget *focused = _focusIndex >= 0 && _focusIndex < _focusWidgets.size() ? _focusWidgets[_focusIndex] : nullptr;
    switch (action->getAction()) {
    case Action::BACK:
        // Back edits the line; the frame must not take it as its left button.
        if (qobject_cast<QLineEdit *>(focused))
            action->setAction(Action::NONE);
        break;
    case Action::LEFT:
        if (handlefocus(-1))
            action->setAction(Action::NONE);
        break;
    case Action::RIGHT:
        if (handlefocus(+1))
            action->setAction(Action::NONE);
        break;
    case Action::ENTER:
        if (auto *button = qobject_cast<QAbstractButton *>(focused)) {
            button->click();
            action->setAction(Action::NONE);
        }
        break;
    default:
        break;
    }
}

std::optional<QString> ContentPage::readDocument(const QString &path, QString *error) {
    const QString name = QFileInfo(path).fileName();
    const std::optional<QByteArray> bytes = theme_files::readRegularFile(path, theme_files::maxTextBytes);
    if (!bytes) {
        // Only a regular file is opened for its error text: opening a pipe would wait for a writer.
        const QFileInfo info(path);
        QFile file(path);
        *error = !info.exists()                            ? QStringLiteral("No such file or directory")
                 : !info.isFile()                          ? QStringLiteral("Not a regular file")
                 : info.size() > theme_files::maxTextBytes ? QStringLiteral("File too large")
                 : !file.open(QIODevice::ReadOnly)         ? file.errorString()
                                                           : QStringLiteral("Read error");
        return std::nullopt;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(*bytes);
    if (utf8.hasError())
        VEMO_ERR("%s is not UTF-8; its undecodable bytes show as replacement characters", qUtf8Printable(name));
    return text;
}

QString ContentPage::loadHtmlFile(QString path) {
    QString error;
    if (std::optional<QString> text = readDocument(path, &error))
        return *text;
    const QString message =
        QStringLiteral("Couldn't open ") + QFileInfo(path).fileName() + QStringLiteral(": ") + error;
    VEMO_ERR("%s", qUtf8Printable(message));
    return message;
}
