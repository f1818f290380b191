#include "tv/ViewControlSupport.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "pictures/SvgTool.h"
#include "bridge/NtfUpdate.h"
#include "cards/CtxContextCard.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxMediaCard.h"
#include "cards/ViewBarButtonFactory.h"
#include "tv/ViewBarView.h"
#include "widgets/TextIconButton.h"

namespace view_control {

ThemeValues generalValues() {
    return ThemeValues(ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("general.properties")));
}

void renewMenuCards(CtxMainCardControl *hub, QPointer<CtxMediaCard> &menu, CardMaker makeMenu,
                    QPointer<CtxMediaCard> &info, CardMaker makeInfo) {
    CtxContextCard *view = hub->getCardView(int(CtxHubCardKind::InfoAndMenu));
    CtxMediaCard *oldMenu = menu;
    CtxMediaCard *oldInfo = info;
    menu = makeMenu(hub, view);
    info = makeInfo(hub, view);
    hub->setFrontCard(menu, false);
    hub->setBackCard(info, true);
    delete oldMenu;
    delete oldInfo;
}

void disconnectPlaybackWidget(PlaybackWidget *surface, QObject *control, QObject *swipeRecognizer) {
    if (!surface)
        return;
    QObject::disconnect(surface, nullptr, control, nullptr);
    surface->removeEventFilter(swipeRecognizer);
}

void releasePlaybackWidget(PlaybackWidget *surface, QObject *control, QObject *swipeRecognizer, MouseHider *hider) {
    if (!surface)
        return;
    hider->unsetListenedObject(surface);
    disconnectPlaybackWidget(surface, control, swipeRecognizer);
}

TextIconButton *externalApplicationButton(ViewBarView *bar, QString *url) {
    url->clear();
    const QString sheet =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString() +
        QStringLiteral("icons/icons.svg");
    const ThemeValues general = generalValues();
    const QString icon = general.text("external_app_icon_name", "");
    if (icon.isEmpty() || !SvgTool::getInstance()->isIconValid(sheet, icon))
        return nullptr;
    TextIconButton *button = ViewBarButtonFactory::getTextIconButton(ButtonBase::BUTTON_EXTERNAL_APP, icon,
                                                                     general.text("external_app_name", ""), bar);
    *url = general.text("external_app_url_name", "");
    return button;
}

QUrl launchableApplication(const QString &path) {
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    if (!file.exists() || !file.isFile())
        return {};
    return QUrl::fromLocalFile(file.absoluteFilePath());
}

void showUpdateCard(CtxMainCardControl *hub, NtfUpdate *update, const char *context) {
    if (!hub || !update)
        return;
    auto tr = [context](const char *key) { return QCoreApplication::translate(context, key); };
    switch (update->currentState()) {
    case NtfUpdate::UPDATE_AVAILABLE:
        hub->notify(tr("update.title"), tr("update.available"), tr("update.info.available"), -1, true, true, false,
                    QString(), tr("update.action.download"));
        break;
    case NtfUpdate::READY_TO_INSTALL:
        hub->notify(tr("update.title"), tr("update.ready"), tr("update.info.updateok"), -1, true, true, false,
                    QString(), tr("update.action.install"));
        break;
    case NtfUpdate::DOWNLOAD_FAILED:
        hub->notify(tr("update.title"), tr("update.error"), tr("update.info.downloadfailure"), 0, false, false, true,
                    QString(), QString());
        break;
    default:
        break;
    }
}

void answerUpdateCard(NtfUpdate *update, bool ok) {
    if (!update || !ok)
        return;
    switch (update->currentState()) {
    case NtfUpdate::UPDATE_AVAILABLE:
        update->downloadAvailableUpdate();
        break;
    case NtfUpdate::READY_TO_INSTALL:
        update->launchInstaller();
        break;
    default:
        break;
    }
}

void showScanResultCard(CtxMainCardControl *hub, quint32 channelCount, const char *context) {
    if (!hub)
        return;
    auto tr = [context](const char *key) { return QCoreApplication::translate(context, key); };
    const QString message =
        channelCount > 0 ? QCoreApplication::translate(context, "channelsearch.foundchannels%n", "", int(channelCount))
                         : tr("channelsearch.failed.info");
    hub->notify(tr("channelsearch.complete.card.title"), tr("channelsearch.complete"), message, 0, false, false, false,
                QString(), QString());
}

} // namespace view_control
