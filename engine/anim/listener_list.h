#pragma once
// Listeners of one kind of notification (an animation completed, an event fired). Subscribing returns a
// scoped connection that unsubscribes when it is destroyed or reset; unsubscribing or subscribing while the
// list is being dispatched is safe: a removed listener is not called again, an added one is called from the
// next dispatch on.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

/// Keeps one listener subscribed while it lives (move-only). Outliving its list is harmless.
class ListenerConnection {
  public:
    ListenerConnection() = default;
    ListenerConnection(std::weak_ptr<void> list, void (*remove)(void*, uint64_t), uint64_t id)
        : list_(std::move(list)), remove_(remove), id_(id) {}
    ListenerConnection(ListenerConnection&& other) noexcept { *this = std::move(other); }
    ListenerConnection& operator=(ListenerConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            list_ = std::move(other.list_), remove_ = other.remove_, id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ListenerConnection(const ListenerConnection&) = delete;
    ListenerConnection& operator=(const ListenerConnection&) = delete;
    ~ListenerConnection() { Disconnect(); }

    bool connected() const { return id_ != 0 && !list_.expired(); }
    void Disconnect() {
        if (auto list = list_.lock(); list && id_ != 0) remove_(list.get(), id_);
        id_ = 0;
        list_.reset();
    }

  private:
    std::weak_ptr<void> list_;
    void (*remove_)(void*, uint64_t) = nullptr;
    uint64_t id_ = 0;
};

template <class... Args>
class ListenerList {
  public:
    using Listener = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    /// Subscribed until the connection is destroyed or disconnected.
    [[nodiscard]] ListenerConnection Connect(Listener listener) {
        uint64_t id = Add(std::move(listener));
        return ListenerConnection(core_, &RemoveFrom, id);
    }
    /// Subscribed until Remove(id); for owners that keep handles rather than connections.
    uint64_t Add(Listener listener) {
        uint64_t id = core_->nextId++;
        core_->entries.push_back({id, std::move(listener)});
        return id;
    }
    void Remove(uint64_t id) { RemoveFrom(core_.get(), id); }
    size_t size() const {
        size_t live = 0;
        for (const Entry& e : core_->entries)
            live += e.id != 0;
        return live;
    }

    /// Calls every listener subscribed when the dispatch began, in subscription order.
    void Dispatch(Args... args) {
        // Hold the core: a listener may destroy the object that owns this list.
        std::shared_ptr<Core> core = core_;
        ++core->depth;
        size_t count = core->entries.size();
        for (size_t i = 0; i < count; ++i) {
            // A deque keeps the running listener in place while others subscribe.
            if (core->entries[i].id != 0) core->entries[i].listener(args...);
        }
        if (--core->depth == 0 && core->removed) {
            std::erase_if(core->entries, [](const Entry& e) { return e.id == 0; });
            core->removed = false;
        }
    }

  private:
    struct Entry {
        uint64_t id;
        Listener listener;
    };
    struct Core {
        std::deque<Entry> entries;
        uint64_t nextId = 1;
        int depth = 0;
        bool removed = false;
    };
    static void RemoveFrom(void* raw, uint64_t id) {
        auto* core = static_cast<Core*>(raw);
        for (Entry& e : core->entries) {
            if (e.id != id) continue;
            // Never destroy a listener that may be running: mark it and sweep after the dispatch.
            e.id = 0;
            if (core->depth > 0)
                core->removed = true;
            else
                std::erase_if(core->entries, [](const Entry& x) { return x.id == 0; });
            return;
        }
    }

    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace engine
