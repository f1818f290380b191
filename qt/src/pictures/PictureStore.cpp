#include "pictures/PictureStore.h"

#define VEMO_LOG_SOURCE "src/pictures/PictureStore"

#include <algorithm>
#include <climits>
#include <list>
#include <map>
#include <utility>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include "Utils/LoopHandOver.h"
#include "Utils/UiClock.h"

#include <unistd.h>

namespace pictures {

namespace {

// Left-out pictures kept so as not to be asked again in the run, at most; the oldest is
// forgotten first. No theme comes near it.
constexpr std::size_t maxLeftOut = 4096;
// Pictures kept at most whatever their bytes (an element's bounds takes none), the oldest used
// dropped first.
constexpr std::size_t maxHeld = 16384;

// Who hears that pictures came: a child of its context, one for each role, gone with it.
class Follower : public QObject {
public:
    Follower(QObject *context, const QString &name) : QObject(context) { setObjectName(name); }
    std::function<void()> again;
};

Follower *followerOf(QObject *context, const QString &role) {
    const QString name = QStringLiteral("vemo_pictures:") + role;
    for (QObject *child : context->children())
        if (auto *follower = dynamic_cast<Follower *>(child); follower && follower->objectName() == name)
            return follower;
    return new Follower(context, name);
}

// The asker of the pictures asked now (keepShown, Asking); none outside them.
QPointer<Follower> &current() {
    static QPointer<Follower> asker;
    return asker;
}

// Runs `call` as `follower`'s, so that what it asks and has not come tells it.
template <class Call> void as(Follower *follower, Call &&call) {
    const QPointer<Follower> previous = std::exchange(current(), follower);
    call();
    current() = previous;
}

struct Waiter {
    QPointer<QObject> context;
    std::function<void(const Picture &)> done;
};

struct Entry {
    enum State { Coming, Held, LeftOut } state = Coming;
    Picture picture;
    qint64 bytes = 0;
    std::list<Key>::iterator used; // Held and LeftOut: its place in their order of use
    // Coming: how it is asked, and when it is asked again after no answer (0: it is asked now).
    Send send;
    Taken taken;
    int attempts = 0;
    int64_t askAgainAt = 0;
    uint64_t sentInPass = 0;
    std::vector<Waiter> waiters;
    std::vector<QPointer<Follower>> followers;
};

// What is told of a picture that came, to those who asked.
struct Notice {
    Picture picture;
    std::vector<Waiter> waiters;
    std::vector<QPointer<Follower>> followers;
};

// What the interface waits in one pass of its event loop. The wait is whole again when the
// outermost event loop is about to sleep, having nothing more to do: a nested loop's sleep is
// still in the pass of the loop that entered it. Waits while no loop runs (at the start) count in
// the first pass.
class Pass {
public:
    int64_t left() const { return leftMs_; }
    void spend(int64_t ms) {
        leftMs_ = std::max<int64_t>(0, leftMs_ - ms);
        spentAt_ = std::min(spentAt_, std::max(1, int(QThread::currentThread()->loopLevel())));
    }
    void loopSleeps() {
        if (QThread::currentThread()->loopLevel() <= spentAt_)
            renew();
    }
    void renew() {
        leftMs_ = pictureWaitMs;
        spentAt_ = INT_MAX;
        ++number_;
    }
    uint64_t number() const { return number_; }

private:
    uint64_t number_ = 0;
    int64_t leftMs_ = pictureWaitMs;
    int spentAt_ = INT_MAX; // the outermost loop level a wait was spent in
};

class Store : public QObject {
public:
    static Store *get() {
        static QPointer<Store> instance;
        if (!instance && QCoreApplication::instance()) {
            instance = new Store(QCoreApplication::instance());
            // One rule at the application's end: the store goes with what it keeps, and answers
            // still coming are dropped with its hand-over.
            qAddPostRoutine([] { delete instance.data(); });
        }
        return instance;
    }

    std::optional<Picture> find(const Key &key) {
        const auto found = entries_.find(key);
        if (found == entries_.end() || found->second.state == Entry::Coming)
            return std::nullopt;
        touch(found->second);
        return found->second.picture;
    }

    std::optional<Picture> ask(const Key &key, const Send &send, const Taken &taken, bool wait) {
        auto [found, fresh] = entries_.try_emplace(key);
        if (fresh) {
            found->second.send = send;
            found->second.taken = taken;
            sendNow(key, found->second);
        }
        if (found->second.state != Entry::Coming) {
            touch(found->second);
            return found->second.picture;
        }
        // Asked again once its time has come, at the next ask or the timer, whichever is first.
        if (found->second.askAgainAt != 0 && found->second.askAgainAt <= UiClock::nowMs())
            sendNow(key, found->second);
        if (wait)
            waitFor(key);
        const auto came = entries_.find(key);
        if (came == entries_.end())
            return std::nullopt;
        if (came->second.state != Entry::Coming)
            return came->second.picture;
        if (Follower *asker = current(); asker && !listed(came->second.followers, asker))
            came->second.followers.emplace_back(asker);
        return std::nullopt;
    }

    // Asks as above; `waiter` hears of the picture once: now when it has come (in the next pass
    // when the asker does not wait), otherwise when it comes.
    void ask(const Key &key, const Send &send, bool wait, Waiter waiter) {
        if (const std::optional<Picture> picture = ask(key, send, nullptr, wait)) {
            if (wait)
                waiter.done(*picture);
            else if (waiter.context)
                QMetaObject::invokeMethod(
                    waiter.context, [done = std::move(waiter.done), picture = *picture] { done(picture); },
                    Qt::QueuedConnection);
            return;
        }
        if (const auto found = entries_.find(key); found != entries_.end() && found->second.state == Entry::Coming)
            found->second.waiters.push_back(std::move(waiter));
    }

    Picture keep(const Key &key, QPixmap pixels) {
        Entry &entry = entries_[key];
        Picture picture;
        picture.shown = true;
        picture.pixels = std::move(pixels);
        settle(key, entry, std::move(picture));
        return entries_.at(key).picture;
    }

    void forget(const Key &key) {
        const auto found = entries_.find(key);
        if (found == entries_.end())
            return;
        unlist(found->second);
        entries_.erase(found);
    }

    void clear() {
        entries_.clear();
        held_.clear();
        leftOut_.clear();
        bytes_ = 0;
        pending_.clear();
    }

    int coming() const {
        int count = int(pending_.size());
        for (const auto &[key, entry] : entries_)
            count += entry.state == Entry::Coming ? 1 : 0;
        return count;
    }

    qint64 bytes() const { return bytes_; }
    Pass &pass() { return pass_; }

private:
    explicit Store(QObject *application) : QObject(application), handOver_(new LoopHandOver(this)) {
        retry_.setSingleShot(true);
        connect(&retry_, &UiTimer::timeout, this, &Store::askAgain);
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread()))
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { pass_.loopSleeps(); });
    }

    static bool listed(const std::vector<QPointer<Follower>> &followers, Follower *follower) {
        return std::find(followers.begin(), followers.end(), follower) != followers.end();
    }

    void sendNow(const Key &key, Entry &entry) {
        entry.askAgainAt = 0;
        entry.sentInPass = pass_.number();
        const LoopHandOver::Poster poster = handOver_->poster();
        entry.send([poster, key](picture_decoder::Answer answer) {
            poster.post([key, answer = std::move(answer)]() mutable {
                if (Store *store = get())
                    store->came(key, std::move(answer));
            });
        });
    }

    // Waits for the answer about `key` at most what is left of the pass's wait, taking what the
    // decoders hand over meanwhile. A question sent in an earlier pass was waited for then: a
    // paint that shows it pending costs no wait.
    void waitFor(const Key &key) {
        for (;;) {
            const auto found = entries_.find(key);
            if (found == entries_.end() || found->second.state != Entry::Coming || found->second.askAgainAt != 0 ||
                found->second.sentInPass != pass_.number())
                return;
            const int64_t left = pass_.left();
            if (left <= 0)
                return;
            const int64_t start = UiClock::nowMs();
            handOver_->runWhenPosted(uint64_t(start + left));
            pass_.spend(UiClock::nowMs() - start);
        }
    }

    // An answer the decoders handed over.
    void came(const Key &key, picture_decoder::Answer answer) {
        const auto found = entries_.find(key);
        if (found == entries_.end() || found->second.state != Entry::Coming)
            return;
        Entry &entry = found->second;
        if (entry.taken)
            entry.taken(answer);
        Picture picture;
        switch (answer.verdict) {
        case picture_decoder::Verdict::Unknown:
            // Asked again when the decoder may answer, later after each answer missed; never
            // without a decoder program, whose absence is said once.
            if (answer.askAgainAt != 0) {
                const int64_t pause = std::min<int64_t>(int64_t(picture_decoder::firstRetryMs) << std::min(entry.attempts, 16),
                                                        picture_decoder::longestRetryMs);
                ++entry.attempts;
                entry.askAgainAt = std::max(answer.askAgainAt, UiClock::nowMs() + pause);
                scheduleAskingAgain();
                return;
            }
            break;
        case picture_decoder::Verdict::Within:
            picture.shown = true;
            picture.pixels = QPixmap::fromImage(std::move(answer.pixels));
            picture.bounds = answer.bounds;
            break;
        case picture_decoder::Verdict::Refused:
        case picture_decoder::Verdict::OverLimit:
            picture.readerError = answer.readerError;
            picture.readerText = answer.readerText;
            break;
        }
        settle(key, entry, std::move(picture));
    }

    // Keeps what came for `key` and tells those who asked, in the next pass.
    void settle(const Key &key, Entry &entry, Picture picture) {
        unlist(entry);
        // A follower shows what came; what was left out shows nothing new, and tells it nothing.
        Notice notice{picture, std::move(entry.waiters), {}};
        if (picture.shown)
            notice.followers = std::move(entry.followers);
        entry.waiters.clear();
        entry.followers.clear();
        entry.send = nullptr;
        entry.taken = nullptr;
        entry.askAgainAt = 0;
        entry.state = picture.shown ? Entry::Held : Entry::LeftOut;
        entry.bytes = picture.pixels.isNull() ? 0 : qint64(picture.pixels.width()) * picture.pixels.height() * 4;
        entry.picture = std::move(picture);
        std::list<Key> &order = entry.state == Entry::Held ? held_ : leftOut_;
        entry.used = order.insert(order.end(), key);
        bytes_ += entry.bytes;
        if (!notice.waiters.empty() || !notice.followers.empty())
            pending_.push_back(std::move(notice));
        dropOldest(key);
        tellLater();
    }

    void touch(Entry &entry) {
        std::list<Key> &order = entry.state == Entry::Held ? held_ : leftOut_;
        order.splice(order.end(), order, entry.used);
    }

    void unlist(Entry &entry) {
        if (entry.state == Entry::Coming)
            return;
        (entry.state == Entry::Held ? held_ : leftOut_).erase(entry.used);
        bytes_ -= entry.bytes;
        entry.bytes = 0;
    }

    // Past the bounds, the oldest used go first; what just came stays.
    void dropOldest(const Key &kept) {
        const qint64 bound = maxBytes();
        while (!held_.empty() && (bytes_ > bound || held_.size() > maxHeld) && !(held_.front() == kept))
            forget(Key(held_.front()));
        while (leftOut_.size() > maxLeftOut)
            forget(Key(leftOut_.front()));
    }

    void tellLater() {
        if (std::exchange(tellPosted_, true))
            return;
        QMetaObject::invokeMethod(this, &Store::tell, Qt::QueuedConnection);
    }

    // Tells what came since the last time: each waiter its picture, then each follower once.
    void tell() {
        tellPosted_ = false;
        // What was handed over by now is told in this pass too, whatever order Qt runs its calls in.
        handOver_->runWaiting();
        const std::vector<Notice> batch = std::exchange(pending_, {});
        std::vector<QPointer<Follower>> followers;
        for (const Notice &notice : batch) {
            for (const Waiter &waiter : notice.waiters)
                if (waiter.context)
                    waiter.done(notice.picture);
            for (const QPointer<Follower> &follower : notice.followers)
                if (follower && !listed(followers, follower))
                    followers.push_back(follower);
        }
        for (const QPointer<Follower> &follower : followers)
            if (follower) {
                // A copy: what it runs may give it another.
                const std::function<void()> again = follower->again;
                as(follower, again);
            }
        if (coming() == 0 && !tellPosted_)
            emit notices()->settled();
    }

    void scheduleAskingAgain() {
        int64_t next = 0;
        for (const auto &[key, entry] : entries_)
            if (entry.state == Entry::Coming && entry.askAgainAt != 0 && (next == 0 || entry.askAgainAt < next))
                next = entry.askAgainAt;
        if (next != 0)
            retry_.start(int(std::clamp<int64_t>(next - UiClock::nowMs(), 0, INT_MAX)));
    }

    // Asks again what got no answer, once its time has come, for those still waiting for it.
    void askAgain() {
        const int64_t now = UiClock::nowMs();
        std::vector<Key> due;
        for (const auto &[key, entry] : entries_)
            if (entry.state == Entry::Coming && entry.askAgainAt != 0 && entry.askAgainAt <= now)
                due.push_back(key);
        for (const Key &key : due) {
            Entry &entry = entries_.at(key);
            const bool wanted =
                std::any_of(entry.waiters.begin(), entry.waiters.end(), [](const Waiter &w) { return bool(w.context); }) ||
                std::any_of(entry.followers.begin(), entry.followers.end(), [](const auto &f) { return bool(f); });
            if (wanted)
                sendNow(key, entry);
            else
                entries_.erase(key);
        }
        scheduleAskingAgain();
        if (coming() == 0 && !tellPosted_)
            emit notices()->settled();
    }

    LoopHandOver *handOver_;
    UiTimer retry_;
    std::map<Key, Entry> entries_;
    std::list<Key> held_, leftOut_; // oldest used first
    qint64 bytes_ = 0;
    std::vector<Notice> pending_;
    bool tellPosted_ = false;
    Pass pass_;
};

} // namespace

void keepShown(QObject *context, const QString &role, std::function<void()> show) {
    Follower *follower = followerOf(context, role);
    follower->again = show;
    as(follower, show);
}

Asking::Asking(QObject *context, const QString &role, std::function<void()> again) : previous_(current()) {
    Follower *follower = followerOf(context, role);
    follower->again = std::move(again);
    current() = follower;
}

Asking::~Asking() { current() = static_cast<Follower *>(previous_.data()); }

std::optional<Picture> find(const Key &key) {
    Store *store = Store::get();
    return store ? store->find(key) : std::nullopt;
}

std::optional<Picture> ask(const Key &key, const Send &send, const Taken &taken) {
    Store *store = Store::get();
    return store ? store->ask(key, send, taken, true) : std::nullopt;
}

void ask(const Key &key, const Send &send, QObject *context, std::function<void(const Picture &)> done) {
    if (Store *store = Store::get())
        store->ask(key, send, true, {QPointer<QObject>(context), std::move(done)});
}

void askLater(const Key &key, const Send &send, QObject *context, std::function<void(const Picture &)> done) {
    // Told in a later pass, also when it has come already, as what comes from outside always is.
    if (Store *store = Store::get())
        store->ask(key, send, false, {QPointer<QObject>(context), std::move(done)});
}

Picture keep(const Key &key, QPixmap pixels) {
    Store *store = Store::get();
    if (!store) {
        Picture picture;
        picture.shown = true;
        picture.pixels = std::move(pixels);
        return picture;
    }
    return store->keep(key, std::move(pixels));
}

QPixmap transparent(QSize size, qreal ratio) {
    // The picture of nothing, at that size and ratio.
    const Key key{Digest{}, QString::number(ratio), size, Shape::Centred};
    if (const std::optional<Picture> kept = find(key))
        return kept->pixels;
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(ratio);
    return keep(key, std::move(pixmap)).pixels;
}

void forget(const Key &key) {
    if (Store *store = Store::get())
        store->forget(key);
}

void clear() {
    if (Store *store = Store::get())
        store->clear();
}

qint64 maxBytes() {
    static const qint64 bound = [] {
        const qint64 memory = qint64(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGE_SIZE);
        return std::clamp<qint64>(memory / 16, qint64(32) << 20, qint64(256) << 20);
    }();
    return bound;
}

Notices *notices() {
    static Notices *const told = new Notices; // emitted until the process ends
    return told;
}

int coming() {
    Store *store = Store::get();
    return store ? store->coming() : 0;
}

void newPass() {
    if (Store *store = Store::get())
        store->pass().renew();
}

qint64 bytesKept() {
    Store *store = Store::get();
    return store ? store->bytes() : 0;
}

} // namespace pictures
