// A step for an exit() that leaves the program's stack where it is. Qt ends the process so,
// from inside its event loop, when the display server goes away (and a library may do the
// same): the static objects are destroyed then while the engine's threads still run and use
// them. The hook's step runs first, as exit() begins: before the destructor of any static
// object, whenever it was made. It runs only when the exit comes on the thread that made the
// hook, the one whose stack stays, so the step may use what lives there; it never runs once
// the hook is gone, so a return from main() passes it by. The step must not run an event loop:
// the exit may have come from one.
//
// Made and destroyed on one thread; one hook a thread at a time, a newer one taking the place
// of an older one.
#pragma once

#include <functional>

class ExitHook {
public:
    explicit ExitHook(std::function<void()> step);
    ~ExitHook();
    ExitHook(const ExitHook &) = delete;
    ExitHook &operator=(const ExitHook &) = delete;

private:
    std::function<void()> step_;
};
