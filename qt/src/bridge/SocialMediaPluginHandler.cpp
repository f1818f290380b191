// Passes requests from the user interface to the social-media plug-ins and turns the plug-ins'
// reports into the notifier's signals. A plug-in is first registered by init(), then initialised
// by start() with the index init() gave; active_ holds the outcome of that start and gates the
// reports. Requests name a plug-in by bare pointer, which find() matches against the held list
// before anything is called through it. Reports are converted to Qt types on the thread that makes
// them. An authorisation request instead blocks the plug-in's thread until the GUI thread's prompt
// answers or release() clears active_.
#define VEMO_LOG_SOURCE "src/SocialMediaPluginHandler"
#include "bridge/SocialMediaPluginHandler.h"

#include <QDesktopServices>
#include <QInputDialog>
#include <QThread>

#include "ThemeReader/VariableHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/LoopHandOver.h"
#include "bridge/NtfSocialMediaStatusImpl.h"

namespace {

// Only what a browser should be handed: http or https with a host.
bool openable(const QUrl &address) {
    return address.isValid() && !address.host().isEmpty() &&
           (address.scheme() == QLatin1String("https") || address.scheme() == QLatin1String("http"));
}

// Passes the length along, so a text with a zero byte inside is not cut there; malformed UTF-8
// becomes replacement characters.
QString utf8(const std::string &text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

void SocialMediaPluginHandler::askInBrowserAndDialog(const QUrl &address, QObject *owner,
                                                     std::function<void(const QString &)> answer) {
    QDesktopServices::openUrl(address);
    auto *dialog = new QInputDialog;
    // The dialog has no parent, so it must delete itself when closed; the owner's destroyed signal
    // below covers a dialog that is still open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("recommend.info.needsaccess%1").arg(QString()));
    dialog->setLabelText(tr("recommend.info.pinentry"));
    dialog->setTextEchoMode(QLineEdit::Normal);
    // Not called once the owner is gone, nor by the dialog's removal.
    QObject::connect(dialog, &QDialog::finished, owner, [dialog, answer = std::move(answer)](int result) {
        // Rejected is 0 and gives an empty text. Confirming an empty field gives the same, so the
        // receiver can't tell the two apart.
        answer(result ? dialog->textValue() : QString());
    });
    QObject::connect(owner, &QObject::destroyed, dialog, &QObject::deleteLater);
    // Shows the dialog and returns at once, where exec() would run a nested event loop.
    dialog->open();
}

SocialMediaPluginHandler::SocialMediaPluginHandler(QByteArray dataFolder, QByteArray libraryFolder,
                                                   AuthorizationPrompt prompt)
    : AbstractPluginHandler(nullptr), SocialMediaPluginListener(AvContent::AV_TYPE_NONE),
      dataFolder_(std::move(dataFolder)), libraryFolder_(std::move(libraryFolder)),
      notifier_(new NtfSocialMediaStatusImpl(this)), prompt_(std::move(prompt)), prompts_(new LoopHandOver(this)) {
    notifiers_.append(notifier_);
}

SocialMediaPluginHandler::~SocialMediaPluginHandler() {
    // Has to run in this destructor: after it, a virtual call from the base class no longer
    // reaches this class's release(), and the lock that release() takes is gone. It also comes
    // before the notifier is deleted, since reports use it.
    quit();
    delete notifier_;
}

std::vector<SocialMediaPlugin *> SocialMediaPluginHandler::getPlugins() const {
    // A copy, empty after quitting. Both find() overloads go through here, so after that every
    // lookup fails and requests by plug-in are refused.
    return hasQuit() ? std::vector<SocialMediaPlugin *>() : plugins_;
}

int SocialMediaPluginHandler::init(Plugin *plugin) {
    themeFolder_ =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
    auto *social = dynamic_cast<SocialMediaPlugin *>(plugin);
    // Also catches a null plug-in, because dynamic_cast of null gives null.
    if (!social)
        return -1;
    plugins_.push_back(social);
    social->addSocialMediaPluginListener(this);
    return int(plugins_.size()) - 1;
}

bool SocialMediaPluginHandler::start(unsigned int index) {
    const std::vector<SocialMediaPlugin *> plugins = getPlugins();
    // A -1 from init() arrives here as the largest unsigned value and is refused too.
    if (index >= plugins.size())
        return false;
    // The plug-in receives pointers into the handler's own byte arrays, which stay unchanged after
    // construction.
    active_ = plugins[index]->init(dataFolder_.constData(), libraryFolder_.constData());
    return active_;
}

// Compares addresses without dereferencing the argument, so an unknown pointer just gives null.
// The caller's pointer must have been made from a SocialMediaPlugin pointer: a base-class pointer
// to the same object may hold a different address.
SocialMediaPlugin *SocialMediaPluginHandler::find(const void *plugin) const {
    for (SocialMediaPlugin *each : getPlugins()) {
        if (static_cast<const void *>(each) == plugin)
            return each;
    }
    return nullptr;
}

// For reports, which carry the base type: each held plug-in is converted to Plugin first, so the
// addresses compare correctly.
SocialMediaPlugin *SocialMediaPluginHandler::find(const Plugin *plugin) const {
    for (SocialMediaPlugin *each : getPlugins()) {
        if (static_cast<const Plugin *>(each) == plugin)
            return each;
    }
    return nullptr;
}

QString SocialMediaPluginHandler::nameOf(Plugin *plugin) {
    return plugin ? QString::fromStdString(plugin->getName()) : QString();
}

bool SocialMediaPluginHandler::startLogin(void *plugin, std::string user) {
    SocialMediaPlugin *held = find(static_cast<const void *>(plugin));
    // The trip through QString replaces malformed bytes, so the plug-in gets well-formed UTF-8.
    return held && held->startLogin(QString::fromStdString(user).toUtf8().toStdString());
}

bool SocialMediaPluginHandler::finalizeLogin(void *plugin, std::string verifier) {
    SocialMediaPlugin *held = find(static_cast<const void *>(plugin));
    return held && held->finalizeLogin(QString::fromStdString(verifier).toUtf8().toStdString());
}

bool SocialMediaPluginHandler::receiveRecommendations(void *plugin) {
    SocialMediaPlugin *held = find(static_cast<const void *>(plugin));
    return held && held->receiveRecommendations(std::string());
}

QString SocialMediaPluginHandler::getUserName(void *plugin) {
    SocialMediaPlugin *held = find(static_cast<const void *>(plugin));
    return held ? utf8(held->getUserName()) : QString();
}

QString SocialMediaPluginHandler::getUserImage(void *plugin) {
    SocialMediaPlugin *held = find(static_cast<const void *>(plugin));
    return held ? utf8(held->getUserImage()) : QString();
}

bool SocialMediaPluginHandler::sendRecommendation(void *plugin, AvContent *content) {
    // Lives on the stack, which works because notifyStatusUpdated() reads it during the call and
    // doesn't keep it.
    MessagePostStatus status;
    status.setAvContent(content);
    if (!plugin) {
        status.setMessage("Error");
        status.setResponse(tr("recommend.pluginnotinitialized").toStdString());
        notifyStatusUpdated(nullptr, &status);
        return false;
    }
    // Looked up before the content check so that the report can carry the plug-in's name; for a
    // plug-in not held, the headline is empty.
    SocialMediaPlugin *held = find(static_cast<const void *>(plugin));
    if (!content) {
        status.setMessage("Error");
        status.setResponse(tr("recommend.contentempty").toStdString());
        notifyStatusUpdated(held, &status);
        return false;
    }
    if (!held)
        return false;
    // Accepted: the plug-in reports the outcome itself.
    if (held->sendRecommendation(content, "Check this out:"))
        return true;
    // Anything but "Success" takes the failure branch of notifyStatusUpdated(), which shows the
    // response, here the content's name, after the fixed failure text.
    status.setMessage("Error");
    status.setResponse(content->getName());
    notifyStatusUpdated(held, &status);
    return false;
}

// Copies every text out of the recommender, so the callers can delete it right afterwards.
SocialMediaRecommendation SocialMediaPluginHandler::recommendation(SocialMediaPlugin *plugin,
                                                                   const Recommender &recommender) const {
    SocialMediaRecommendation record;
    const QString pluginName = nameOf(plugin);
    record.userName = utf8(recommender.userName);
    record.userImageUrl = utf8(recommender.userImageUrl);
    record.recommendationUrl = utf8(recommender.caption);
    record.pluginName = pluginName;
    record.channelName = utf8(recommender.serviceName);
    record.programTitle = utf8(recommender.programTitle);
    record.clipUrl = utf8(recommender.clipUrl);
    record.pluginIconPath = SocialMediaRecommendation::serviceIconPath(themeFolder_, pluginName);
    return record;
}

QList<SocialMediaRecommendation> SocialMediaPluginHandler::getRecommendationsForProgram(AvContent *content) {
    // A null content goes to the plug-ins as it is: what it means is theirs to say.
    QList<SocialMediaRecommendation> found;
    for (SocialMediaPlugin *plugin : getPlugins()) {
        if (!plugin->isLoggedIn())
            continue;
        // The returned recommenders belong to the handler and are deleted in this loop; null
        // entries are skipped, and deleting them does nothing.
        for (Recommender *recommender : plugin->getRecommendationsForProgram(content, 0, std::string())) {
            if (recommender)
                found.append(recommendation(plugin, *recommender));
            delete recommender;
        }
    }
    return found;
}

int SocialMediaPluginHandler::getRecommendationsCountForProgram(AvContent *content) {
    // A null content counts as 0 without asking the plug-ins, unlike in
    // getRecommendationsForProgram().
    if (!active_ || !content)
        return 0;
    int count = 0;
    for (SocialMediaPlugin *plugin : getPlugins())
        count += plugin->getRecommendationCount(content, 0, std::string());
    return count;
}

void SocialMediaPluginHandler::notifyMessagesReceived(Plugin *plugin, std::vector<Message *> messages) {
    const QString headline = nameOf(plugin);
    for (Message *message : messages) {
        // active_ is read again for each message: a release midway silences the rest, but all of
        // them are still deleted.
        if (active_ && message)
            notifier_->output_recommendationMessageReceived(headline, utf8(message->getMessage()),
                                                            utf8(message->getResponse()));
        delete message;
    }
}

// The status stays the caller's and is not deleted, unlike the messages and recommenders of the
// other reports.
void SocialMediaPluginHandler::notifyStatusUpdated(Plugin *plugin, MessagePostStatus *status) {
    if (!active_ || !status)
        return;
    const QString headline = nameOf(plugin);
    if (status->getMessage() == "Success")
        notifier_->output_recommendationMessageReceived(headline, utf8(status->getResponse()),
                                                        tr("recommend.hasbeenrecommended"));
    else
        notifier_->output_recommendationMessageReceived(headline, tr("recommend.failed"), utf8(status->getResponse()));
}

void SocialMediaPluginHandler::notifyRecommendationsFetched(Plugin *plugin, std::vector<Recommender *> recommenders) {
    // The recommenders are ours whatever happens to them.
    SocialMediaPlugin *held = active_ ? find(static_cast<const Plugin *>(plugin)) : nullptr;
    QList<SocialMediaRecommendation> found;
    // Asked once, before the loop, to leave out the user's own recommendations. Of three entries,
    // one null and one by the user, one is passed on.
    const std::string self = held ? held->getUserName() : std::string();
    for (Recommender *recommender : recommenders) {
        if (held && recommender && recommender->userName != self)
            found.append(recommendation(held, *recommender));
        delete recommender;
    }
    // An empty list is signalled as well, so a fetch that found nothing is still reported.
    if (held)
        notifier_->output_notifySocialMediaRecommendations(held, found);
}

void SocialMediaPluginHandler::notifyLoginFirstStepCompleted(Plugin *plugin, std::string authorizationUri,
                                                             bool manualVerifierEntry) {
    // Hands on the pointer from the handler's own list, the form that requests are later matched
    // against; a report from a plug-in not held is dropped.
    if (SocialMediaPlugin *held = active_ ? find(static_cast<const Plugin *>(plugin)) : nullptr)
        notifier_->output_loginFirstStepCompleted(held, nameOf(plugin), utf8(authorizationUri), manualVerifierEntry);
}

void SocialMediaPluginHandler::notifyUserLoggedIn(Plugin *plugin, std::string userName, std::string userImageUrl) {
    if (SocialMediaPlugin *held = active_ ? find(static_cast<const Plugin *>(plugin)) : nullptr)
        notifier_->output_userLoggedIn(held, nameOf(plugin), utf8(userName), utf8(userImageUrl));
}

void SocialMediaPluginHandler::notifyUserLoggedOut(Plugin *plugin, std::string userName) {
    if (SocialMediaPlugin *held = active_ ? find(static_cast<const Plugin *>(plugin)) : nullptr)
        notifier_->output_userLoggedOut(held, nameOf(plugin), utf8(userName));
}

std::string SocialMediaPluginHandler::obtainUserAuthorization(std::string uri) {
    // Strict parsing makes a malformed address invalid instead of repairing it, so openable()
    // refuses it.
    const QUrl address(QString::fromStdString(uri), QUrl::StrictMode);
    if (!openable(address)) {
        VEMO_ERR("obtainUserAuthorization() - address refused");
        return {};
    }
    // The GUI thread would have to run an event loop inside this call to wait for the user.
    if (QThread::currentThread() == thread()) {
        VEMO_ERR("obtainUserAuthorization() - on the GUI thread no code can be waited for; none given");
        return {};
    }
    // The answer is shared with the GUI thread's prompt, which may answer after this wait ended.
    struct Answer {
        // Kept apart from the code because a cancelled prompt answers with an empty one, which
        // must end the wait too.
        bool given = false;
        QString code;
    };
    auto answer = std::make_shared<Answer>();
    prompts_->post([this, answer, address] {
        auto give = [this, answer](const QString &code) {
            std::lock_guard guard(promptLock_);
            answer->code = code;
            answer->given = true;
            promptAnswered_.notify_all();
        };
        // The handler may have been released between the posting and this moment; then no browser
        // opens. promptLock_ is not held here, so a prompt that answers within the call can take
        // it in give().
        if (active_)
            prompt_(address, this, std::move(give));
        else
            give(QString());
    });
    std::unique_lock guard(promptLock_);
    // The condition is checked before sleeping, so an answer given before the wait began isn't
    // missed. There is no time limit: only an answer or a cleared active_ ends it. Several threads
    // may wait on this one condition, each for its own answer, hence notify_all().
    promptAnswered_.wait(guard, [&] { return answer->given || !active_; });
    return answer->given ? answer->code.toStdString() : std::string();
}

// Walks plugins_ itself, since getPlugins() is empty once the handler has quit.
void SocialMediaPluginHandler::release() {
    {
        // active_ is atomic but still changed under the lock: otherwise a waiter that had just
        // checked it and was about to sleep would miss the notification and stay blocked.
        std::lock_guard guard(promptLock_);
        active_ = false;
        promptAnswered_.notify_all();
    }
    // A plug-in thread waiting for a code has been let go above, so that the removal, which
    // may wait for the plug-in's running report, does not wait for the user.
    for (SocialMediaPlugin *plugin : plugins_)
        plugin->removeSocialMediaPluginListener(this);
}
