// The controller of the related-videos card. So far it shows blank sides: the list cards fill
// them with the clips that the streaming service relates to the one playing.
#pragma once

#include "cards/CtxBaseCardControl.h"

class CtxInvisibleCard;
class NtfStreaming;

class CtxRelatedContentCardCtrl : public CtxBaseCardControl {
    Q_OBJECT
public:
    CtxRelatedContentCardCtrl() = default;

    // Creates the two sides once; a second call does nothing.
    void initialize() override;
    // The service whose related clips the card shows; null for none.
    void setNotifier(NtfStreaming *notifier) { notifier_ = notifier; }
    NtfStreaming *getNotifier() const { return notifier_; }

public slots:
    void slot_relatedContentUpdated() {}

private:
    CtxInvisibleCard *front_ = nullptr;
    NtfStreaming *notifier_ = nullptr;
};
