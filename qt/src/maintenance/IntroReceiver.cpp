#include "maintenance/IntroReceiver.h"

#include <QGridLayout>
#include <QLabel>
#include <QSettings>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "pictures/ThemePictures.h"
#include "widgets/ThemeValues.h"

namespace {
const QString kName = QStringLiteral("receiver/name");
const QString kAddress = QStringLiteral("receiver/address");
const QString kPort = QStringLiteral("receiver/port");
constexpr int kStepCount = 3;

ThemeValues theme() {
    return ThemeValues(ThemeHandler::getInstance()->getPropertiesFile(INTRO_VIEW_PROPERTIES_FILENAME));
}
} // namespace

QString IntroReceiver::_receiverName;
QString IntroReceiver::_receiverAddress;
int IntroReceiver::_receiverPort = 0;
QSettings *IntroReceiver::_settings = nullptr;

IntroReceiver::IntroReceiver(bool connected)
    : ContentPage(nullptr),
      _pictureFolder(introFolder() + QStringLiteral("images/")),
      _textFont(theme().font("receiver-text-font", "Arial, 80, 1, 0;")),
      _textWidth(int(theme().width("receiver-text-width", 300))) {
    setObjectName(QStringLiteral("IntroReceiver"));
    setType(CONTENT_RECEIVER);
    setTitleText(tr("intro.title.receiver"));
    setNameOfLeftButton(tr("intro.button.about.instructions.back"));
    setNameOfRigthButton(tr("intro.button.about.instructions.continue"));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    show(connected);
}

void IntroReceiver::show(bool connected) {
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    delete layout();
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    const ThemeValues values = theme();
    grid->setHorizontalSpacing(int(values.width("receiver-column-spacing", 50)));
    grid->setVerticalSpacing(int(values.height("receiver-row-spacing", 100)));
    if (connected) {
        grid->addLayout(createLayout(QStringLiteral("Receiver.png"), QStringLiteral("checkbox_checked.png"),
                                     tr("intro.receiver.info.connected")),
                        0, 0);
        return;
    }
    const struct {
        const char *picture;
        QString text;
    } steps[kStepCount] = {
        {"TurnReceiverOn.png", tr("intro.receiver.info.turnon")},
        {"SelectNetwork.png", tr("intro.receiver.info.network")},
        {"ReturnToZorbi.png", tr("intro.receiver.info.return")},
    };
    for (int row = 0; row < kStepCount; ++row) {
        grid->addWidget(createPictureWidget(QStringLiteral("step%1.png").arg(row + 1)), row, 1, Qt::AlignLeft);
        grid->addWidget(createPictureWidget(QString::fromLatin1(steps[row].picture)), row, 2, Qt::AlignLeft);
        grid->addWidget(createColumnText(steps[row].text), row, 3, Qt::AlignLeft);
    }
}

void IntroReceiver::showReceiverOk(bool connected) { show(connected); }

QLabel *IntroReceiver::createTextWidget(QString text, QFont font) {
    auto *label = new QLabel(this);
    label->setFont(font);
    label->setText(text);
    label->setObjectName(QStringLiteral("IntroReceiver-text-widget"));
    label->setFocusPolicy(Qt::NoFocus);
    label->setContentsMargins(0, 0, 0, 0);
    label->setVisible(true);
    return label;
}

QGridLayout *IntroReceiver::createLayout(QString firstPicture, QString secondPicture, QString text) {
    auto *row = new QGridLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(createPictureWidget(firstPicture), 0, 0);
    row->addWidget(createPictureWidget(secondPicture), 0, 1);
    row->addWidget(createColumnText(text), 0, 2);
    return row;
}

QLabel *IntroReceiver::createPictureWidget(const QString &name) {
    auto *label = new QLabel(this);
    pictures::askPixmap(label, _pictureFolder + name,
                           [label](const QPixmap &picture) { label->setPixmap(picture); });
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QLabel *IntroReceiver::createColumnText(const QString &text) {
    QLabel *label = createTextWidget(text, _textFont);
    label->setWordWrap(true);
    label->setFixedWidth(_textWidth);
    return label;
}

void IntroReceiver::setSettings(QSettings *settings) {
    _settings = settings;
    if (!settings)
        return;
    _receiverName = settings->value(kName).toString();
    _receiverAddress = settings->value(kAddress).toString();
    // A text store keeps the number as text.
    _receiverPort = settings->value(kPort).toString().toInt();
}

void IntroReceiver::getReceiverData(QString &name, QString &address, int &port) {
    name = _receiverName;
    address = _receiverAddress;
    port = _receiverPort;
}

void IntroReceiver::setReceiverData(QString name, QString address, int port) {
    _receiverName = std::move(name);
    _receiverAddress = std::move(address);
    _receiverPort = port;
    if (!_settings)
        return;
    _settings->setValue(kName, _receiverName);
    _settings->setValue(kAddress, _receiverAddress);
    _settings->setValue(kPort, _receiverPort);
}
