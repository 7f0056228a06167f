#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

// The game's object pool: lends objects of one type, makes them on demand, takes them back
// through an optional reset and frees the idle ones at a flush. It keeps no record of what
// is out on loan, only how many: a user returns each object once.
template <typename T>
class LoanShark {
public:
    using Ptr = std::shared_ptr<T>;
    using Factory = std::function<Ptr()>;
    using Reset = std::function<void(T&)>;

    // Without a factory the pool default-constructs T (display objects need a factory).
    explicit LoanShark(Factory factory = {}, Reset reset = {})
        : m_factory(std::move(factory)), m_reset(std::move(reset)) {}
    LoanShark(const LoanShark&) = delete;
    LoanShark& operator=(const LoanShark&) = delete;

    // The object returned last, or a new one when none is idle.
    Ptr borrowObject() {
        assert(!m_disposed && "borrow from a disposed pool");
        if (!m_free.empty()) {
            Ptr object = std::move(m_free.back());
            m_free.pop_back();
            return object;
        }
        Ptr object = make();
        ++m_size;
        return object;
    }

    // Accepted only when the object is a T and something is out on loan; then it is reset
    // and becomes the next one lent. Anything else is ignored without a word.
    template <typename U>
    bool returnObject(const std::shared_ptr<U>& object) {
        if (m_disposed || !object || onLoan() <= 0) return false;
        Ptr typed;
        if constexpr (std::is_convertible_v<U*, T*>) {
            typed = object;
        } else if constexpr (std::is_polymorphic_v<U>) {
            typed = std::dynamic_pointer_cast<T>(object);
        }
        if (!typed) return false;
        if (m_reset) m_reset(*typed);
        m_free.push_back(std::move(typed));
        return true;
    }

    // Forgets every object; refused (unless forced) while objects are out. With dispose the
    // idle objects are disposed first; objects out on loan stay with their users.
    void flush(bool force = false, bool dispose = false) {
        if (onLoan() > 0 && !force) return;
        if (dispose) {
            for (auto& object : m_free) disposeOne(*object);
        }
        m_free.clear();
        m_size = 0;
    }

    // A forced flush with disposal; the pool cannot be used afterwards.
    void dispose() {
        if (m_disposed) return;
        flush(true, true);
        m_factory = nullptr;
        m_reset = nullptr;
        m_free.shrink_to_fit();
        m_disposed = true;
    }

    // Objects made and not yet forgotten.
    int size() const { return m_size; }
    int idle() const { return static_cast<int>(m_free.size()); }
    int onLoan() const { return m_size - idle(); }
    bool disposed() const { return m_disposed; }

private:
    Ptr make() {
        if (m_factory) return m_factory();
        if constexpr (std::is_default_constructible_v<T>) {
            return std::make_shared<T>();
        } else {
            assert(false && "this pool needs a factory");
            return nullptr;
        }
    }
    static void disposeOne(T& object) {
        if constexpr (requires { object.dispose(); }) object.dispose();
    }

    Factory m_factory;
    Reset m_reset;
    std::vector<Ptr> m_free;
    int m_size = 0;
    bool m_disposed = false;
};

}  // namespace game
