#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

// Identity of a scene object or component. A handle outlives what it names: once the thing is
// gone its slot's generation moves on and every handle to it reads as dead.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

class Object;

// The table of live handles, shared by every runtime in the process (tests run several in turn).
class HandleTable {
public:
    static Handle acquire(Object* owner);
    static void release(Handle h);
    static bool alive(Handle h);
    // What a live handle names, or null: lets code reach an object whose type it does not know.
    static Object* resolve(Handle h);
};

// Base of everything a Ref can point at. Not copyable: identity is the point.
class Object {
public:
    Object() : handle_(HandleTable::acquire(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { HandleTable::release(handle_); }

    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

// A reference to a scene object or a component that reads as null once its target is destroyed.
// Copying allocates nothing; reading costs one table look-up.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), handle_(target ? target->handle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return ptr_ && HandleTable::alive(handle_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Two refs are equal when they name the same target, alive or not.
    bool operator==(const Ref& o) const { return ptr_ == o.ptr_ && handle_ == o.handle_; }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    Handle handle() const { return handle_; }

private:
    T* ptr_ = nullptr;
    Handle handle_{};
};

}  // namespace engine
