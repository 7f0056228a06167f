/*
 * Ties callbacks to the lifetime of the connections that represent them. connect stores a shared
 * entry and returns a Connection whose closure marks that entry dead and removes it from the list;
 * emit copies the list and calls the entries still alive. Nothing here locks, so a signal and its
 * connections need to be used from one thread at a time.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rt {

// A subscription that ends when this object dies (or on disconnect()). Move-only.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : m_disconnect(std::move(disconnect)) {}
    Connection(Connection&& o) noexcept : m_disconnect(std::exchange(o.m_disconnect, nullptr)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            disconnect();
            m_disconnect = std::exchange(o.m_disconnect, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    void disconnect() {
        // The callback is taken out before it runs, so a repeated or nested disconnect finds
        // nothing to do.
        if (auto d = std::exchange(m_disconnect, nullptr)) d();
    }
    bool connected() const { return static_cast<bool>(m_disconnect); }

private:
    std::function<void()> m_disconnect;
};

// A list of callbacks. Emitting walks a snapshot, so a slot may connect or disconnect
// slots (itself included) while it runs; a slot disconnected during emission is not called.
template <typename... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Signal() : m_state(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection connect(Slot slot) {
        auto entry = std::make_shared<Entry>(Entry{std::move(slot), true});
        m_state->entries.push_back(entry);
        // Weak references let a Connection outlive its Signal: disconnecting then does nothing.
        // They also keep the closure from holding the slot in memory.
        std::weak_ptr<State> weakState = m_state;
        std::weak_ptr<Entry> weakEntry = entry;
        return Connection([weakState, weakEntry] {
            auto s = weakState.lock();
            auto e = weakEntry.lock();
            if (!s || !e) return;
            e->alive = false;
            auto& v = s->entries;
            v.erase(std::remove(v.begin(), v.end(), e), v.end());
        });
    }

    void emit(Args... args) const {
        // The copied pointers keep each entry in memory while its slot runs, even if that slot
        // disconnects itself. Slots connected meanwhile wait for the next emit.
        auto snapshot = m_state->entries;
        for (auto& e : snapshot)
            if (e->alive) e->slot(args...);
    }

    std::size_t size() const { return m_state->entries.size(); }

private:
    struct Entry {
        Slot slot;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<State> m_state;
};

}  // namespace rt
