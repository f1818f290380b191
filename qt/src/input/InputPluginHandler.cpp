#define VEMO_LOG_SOURCE "src/InputPluginHandler.cpp"
#include "input/InputPluginHandler.h"

#include <algorithm>

#include <QRegularExpression>

#include "Utils/ErrorLog.h"
#include "input/NtfInputEventImpl.h"

InputPluginHandler::InputPluginHandler(QByteArray dataFolder, QByteArray libraryFolder)
    : AbstractPluginHandler(nullptr),
      dataFolder_(std::move(dataFolder)),
      libraryFolder_(std::move(libraryFolder)),
      notifier_(std::make_unique<NtfInputEventImpl>(this)) {
    notifiers_.append(notifier_.get());
}

InputPluginHandler::~InputPluginHandler() { quit(); }

std::vector<InputPlugin *> InputPluginHandler::getPlugins() const {
    return hasQuit() ? std::vector<InputPlugin *>() : plugins_;
}

int InputPluginHandler::init(Plugin *plugin) {
    auto *input = dynamic_cast<InputPlugin *>(plugin);
    if (!input)
        return -1;
    plugins_.push_back(input);
    listen(input, true);
    return int(plugins_.size() - 1);
}

bool InputPluginHandler::start(unsigned int index) {
    const std::vector<InputPlugin *> plugins = getPlugins();
    if (index >= plugins.size())
        return false;
    InputPlugin *plugin = plugins[index];
    if (!plugin->init(dataFolder_.constData(), libraryFolder_.constData())) {
        listen(plugin, false);
        return false;
    }
    mappingsLoaded_ = notifier_->output_loadEventMappings(plugin);
    started_ = true;
    return true;
}

void InputPluginHandler::release() {
    started_ = false;
    mappingsLoaded_ = false;
    detachAll();
}

void InputPluginHandler::listen(InputPlugin *plugin, bool on) {
    const auto it = std::find(listenedTo_.begin(), listenedTo_.end(), plugin);
    if (on == (it != listenedTo_.end()))
        return;
    if (on) {
        plugin->addInputPluginListener(this);
        listenedTo_.push_back(plugin);
    } else {
        // Returns only once no call of the plug-in to this listener is running.
        plugin->removeInputPluginListener(this);
        listenedTo_.erase(it);
    }
}

void InputPluginHandler::detachAll() {
    while (!listenedTo_.empty())
        listen(listenedTo_.back(), false);
}

InputPlugin *InputPluginHandler::findPlugin(void *plugin) const {
    const std::vector<InputPlugin *> plugins = getPlugins();
    const auto it = std::find(plugins.begin(), plugins.end(), plugin);
    return it == plugins.end() ? nullptr : *it;
}

QString InputPluginHandler::getPropertyFileName(void *plugin) const {
    InputPlugin *input = findPlugin(plugin);
    if (!input)
        return QString();
    const QString name = QString::fromStdString(input->getName());
    static const QRegularExpression fileNameSafe(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9_.-]*$"));
    if (!fileNameSafe.match(name).hasMatch()) {
        QString shown = name;
        for (QChar &c : shown)
            if (!c.isPrint())
                c = QLatin1Char('?');
        VEMO_ERR("input plug-in name unfit for a file name, no event file: \"%s\"", qUtf8Printable(shown));
        return QString();
    }
    return name + QStringLiteral("_events.properties");
}

void InputPluginHandler::enablePlugin(void *plugin) {
    InputPlugin *input = findPlugin(plugin);
    if (input && !mappingsLoaded_)
        listen(input, true);
}

void InputPluginHandler::disablePlugin(void *plugin) {
    InputPlugin *input = findPlugin(plugin);
    if (input && mappingsLoaded_)
        listen(input, false);
}

void InputPluginHandler::notifyInputEventReceived(Plugin *plugin, std::vector<InputPluginEvent> events) {
    if (!started_ || events.empty())
        return;
    // A report queued before quit() is dropped when it arrives; one queued before the host
    // goes is dropped with the host.
    QMetaObject::invokeMethod(
        this,
        [this, plugin, events = std::move(events)] {
            if (started_)
                notifier_->output_inputEventReceived(plugin, events);
        },
        Qt::QueuedConnection);
}
