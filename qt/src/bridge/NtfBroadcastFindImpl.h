// The find notifier of the engine bridge, which runs each search.
#pragma once

#include "bridge/NtfBroadcastFind.h"

class CeHandler;

class NtfBroadcastFindImpl : public NtfBroadcastFind {
    Q_OBJECT
public:
    explicit NtfBroadcastFindImpl(CeHandler *bridge) : bridge_(bridge) {}

public slots:
    void slot_findPrograms(QString findWords) override;

private:
    CeHandler *bridge_;
};
