// Values that everyone asking under one key shares while any of them holds one: the cache keeps
// no value alive, so the last holder's release frees it. User interface thread only.
#pragma once

#include <memory>

#include <QHash>
#include <QString>

template <typename T>
class SharedByKey {
public:
    using Held = std::shared_ptr<const T>;

    // The value held under `key`; null when no one holds one.
    Held find(const QString &key) const { return entries_.value(key).lock(); }

    // The value held under `key`, or the one `make()` gives, which is shared from now on.
    template <typename Make>
    Held get(const QString &key, Make &&make) {
        if (Held held = find(key))
            return held;
        Held made = std::make_shared<const T>(make());
        keep(key, made);
        return made;
    }

    // Shares `value` under `key` as well.
    void keep(const QString &key, const Held &value) {
        entries_.removeIf([](const auto &entry) { return entry.value().expired(); });
        entries_.insert(key, value);
    }

private:
    QHash<QString, std::weak_ptr<const T>> entries_;
};
