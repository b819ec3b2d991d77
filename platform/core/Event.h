#pragma once
// A multicast event.
//   Event<Args...>  - listeners are called in the order they were added
//   ListenerToken   - the identity of a registration made from a callable
//
// Rules:
//   - a listener added twice is called twice; Remove removes one registration (the last added);
//   - listeners have an identity: an object with its member function, or a token;
//   - adding or removing during a raise is safe and takes effect from the next raise: the raise
//     in progress calls exactly the listeners that were registered when it began;
//   - a copy of an event (an instantiated component's) starts with no listeners.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <vector>

namespace platform {

struct ListenerToken {
    uint64_t value = 0;
    friend bool operator==(const ListenerToken&, const ListenerToken&) = default;
};

template <typename... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    ~Event() = default;

    ListenerToken Add(std::function<void(Args...)> handler)
    {
        Listener listener;
        listener.token = ListenerToken{++_nextToken};
        listener.handler = std::move(handler);
        const ListenerToken token = listener.token;
        Insert(std::move(listener));
        return token;
    }

    template <typename C>
    void Add(C* object, void (C::*method)(Args...))
    {
        Listener listener;
        listener.token = ListenerToken{++_nextToken};
        listener.object = object;
        listener.method = MethodKey(method);
        listener.handler = [object, method](Args... args) { (object->*method)(args...); };
        Insert(std::move(listener));
    }

    bool Remove(ListenerToken token)
    {
        return RemoveLast([&](const Listener& l) { return l.token == token; });
    }

    template <typename C>
    bool Remove(C* object, void (C::*method)(Args...))
    {
        const auto key = MethodKey(method);
        return RemoveLast([&](const Listener& l) { return l.object == object && l.method == key; });
    }

    template <typename C>
    bool Contains(C* object, void (C::*method)(Args...)) const
    {
        const auto key = MethodKey(method);
        return std::any_of(_listeners.begin(), _listeners.end(), [&](const Listener& l) {
            return !l.removed && l.object == object && l.method == key;
        });
    }

    bool HasListeners() const { return ListenerCount() > 0; }
    size_t ListenerCount() const
    {
        return static_cast<size_t>(std::count_if(_listeners.begin(), _listeners.end(), [](const Listener& l) {
            return !l.removed;
        }));
    }
    void Clear()
    {
        for (Listener& l : _listeners) MarkRemoved(l);
        if (_raising == 0) Compact();
    }

    void Raise(Args... args)
    {
        const uint64_t serial = ++_raiseSerial;
        ++_raising;
        // A deque keeps listeners in place while handlers add more behind them.
        for (size_t i = 0; i < _listeners.size(); ++i) {
            const Listener& l = _listeners[i];
            if (l.addedSerial < serial && serial <= l.removedSerial) l.handler(args...);
        }
        --_raising;
        if (_raising == 0) Compact();
    }
    void operator()(Args... args) { Raise(args...); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    static constexpr uint64_t kNotRemoved = UINT64_MAX;
    // A listener takes part in the raises that began after it was added and before it was
    // removed: addedSerial < raise serial <= removedSerial.
    struct Listener {
        ListenerToken token;
        const void* object = nullptr;
        Key method{};
        std::function<void(Args...)> handler;
        uint64_t addedSerial = 0;
        uint64_t removedSerial = kNotRemoved;
        bool removed = false;
    };

    template <typename M>
    static Key MethodKey(M method)
    {
        static_assert(sizeof(M) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    void Insert(Listener listener)
    {
        listener.addedSerial = _raiseSerial;
        _listeners.push_back(std::move(listener));
    }

    void MarkRemoved(Listener& l)
    {
        if (l.removed) return;
        l.removed = true;
        l.removedSerial = _raiseSerial;
    }

    template <typename Pred>
    bool RemoveLast(Pred matches)
    {
        for (size_t i = _listeners.size(); i-- > 0;) {
            Listener& l = _listeners[i];
            if (l.removed || !matches(l)) continue;
            MarkRemoved(l);
            if (_raising == 0) Compact();
            return true;
        }
        return false;
    }

    void Compact()
    {
        std::erase_if(_listeners, [](const Listener& l) { return l.removed; });
    }

    std::deque<Listener> _listeners;
    uint64_t _nextToken = 0;
    uint64_t _raiseSerial = 0;
    int _raising = 0;
};

} // namespace platform
