// What the payload parsers share: a reference to a callable, and the key look-up of protected
// streams through which the parsers reach the key store.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "isma.h"

namespace paltic::payload {

// A callable passed down for the length of a call, without a copy or an allocation.
template <class Signature> class FunctionRef;

template <class R, class... Args> class FunctionRef<R(Args...)> {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef>>>
    FunctionRef(F &&f) // NOLINT: converts like a function pointer
        : object_(const_cast<void *>(static_cast<const void *>(&f))),
          call_([](void *o, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F> *>(o))(std::forward<Args>(args)...);
          }) {}
    R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

private:
    void *object_;
    R (*call_)(void *, Args...);
};

// The content key of a key indicator: true with the key in `key`, false when none is known.
using KeyLookup = FunctionRef<bool(const uint8_t *indicator, uint32_t length, uint8_t (&key)[isma::kKeySize])>;

} // namespace paltic::payload
