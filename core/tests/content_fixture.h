// An engine over fresh folders with a stopped core clock and fake plug-ins of each kind; the
// plug-ins live until the end of the case, after the engine was closed.
#pragma once

#include <memory>

#include "engine_fixture.h"
#include "engine_test/fakes.h"
#include "vemo_test/clock.h"

class ContentTest : public EngineTest {
protected:
    static constexpr int64_t epoch = 1767225600; // the test clock's start

    ContentEngine *startWith(std::initializer_list<Plugin *> plugins) {
        ContentEngine *engine = start();
        for (Plugin *plugin : plugins)
            engine->addPlugin(plugin);
        return engine;
    }

    vemo_test::ManualClock clock{epoch};
    engine_test::FakeBroadcastPlugin broadcast;
    engine_test::FakeStreamingPlugin streaming;
};
