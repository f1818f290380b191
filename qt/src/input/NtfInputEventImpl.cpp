#include "input/NtfInputEventImpl.h"

#include <QThread>

#include "input/ActionMapper.h"
#include "input/InputPluginHandler.h"
#include "widgets/Action.h"

NtfInputEventImpl::NtfInputEventImpl(InputPluginHandler *host) : host_(host) {}

bool NtfInputEventImpl::output_loadEventMappings(void *plugin) {
    if (!plugin)
        return false;
    const QString fileName = host_ ? host_->getPropertyFileName(plugin) : QString();
    mappers_.push_back(new ActionMapper(fileName, plugin, this));
    return true;
}

void NtfInputEventImpl::output_inputEventReceived(void *plugin, const std::vector<InputPluginEvent> &events) {
    Q_ASSERT(QThread::currentThread() == thread());
    ActionMapper *mapper = nullptr;
    for (ActionMapper *each : mappers_) {
        if (each->getAssociatedPlugin() == plugin) {
            mapper = each;
            break;
        }
    }
    if (!mapper)
        return;
    for (InputPluginEvent event : events) {
        if (const Action *stored = mapper->getAction(event))
            emit signal_handleAction(new Action(this, stored->getAction(), stored->getParam()));
    }
}

bool NtfInputEventImpl::enableEvents(void *plugin) {
    if (!host_)
        return false;
    host_->enablePlugin(plugin);
    return true;
}

bool NtfInputEventImpl::disableEvents(void *plugin) {
    if (!host_)
        return false;
    host_->disablePlugin(plugin);
    return true;
}
