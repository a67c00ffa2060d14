#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Behaviour;

// The one argument of a named-method call, type-erased. It borrows the caller's value for the
// length of the call.
class MessageArg {
public:
    MessageArg() = default;
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, MessageArg>>>
    MessageArg(T& value) : ptr_(const_cast<std::remove_const_t<T>*>(&value)),
                           type_(&typeid(std::remove_const_t<T>)) {}

    template <class T>
    T* get() const {
        return type_ && *type_ == typeid(T) ? static_cast<T*>(ptr_) : nullptr;
    }
    bool empty() const { return ptr_ == nullptr; }

private:
    void* ptr_ = nullptr;
    const std::type_info* type_ = nullptr;
};

// One entry of a behaviour class's list of answered names: a name and the member function that
// answers it, taking the argument or nothing.
struct MessageHandler {
    std::string name;
    std::function<void(Behaviour&, const MessageArg&)> call;
};

template <class B>
MessageHandler handler(std::string name, void (B::*method)()) {
    return {std::move(name), [method](Behaviour& b, const MessageArg&) {
                (static_cast<B&>(b).*method)();
            }};
}

// A handler with a parameter is called only when the argument is of its type; sent with another
// argument, or with none, it is skipped in silence, as a name nobody answers would be.
template <class B, class A>
MessageHandler handler(std::string name, void (B::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    return {std::move(name), [method](Behaviour& b, const MessageArg& arg) {
                if (Arg* value = arg.get<Arg>()) (static_cast<B&>(b).*method)(*value);
            }};
}

// The names a behaviour class answers. Built once per class, as a function-local static.
class MessageTable {
public:
    MessageTable(std::initializer_list<MessageHandler> handlers) : handlers_(handlers) {}
    // A derived class's table: its own handlers first, then those of its base.
    MessageTable(const MessageTable& base, std::initializer_list<MessageHandler> handlers)
        : handlers_(handlers) {
        handlers_.insert(handlers_.end(), base.handlers_.begin(), base.handlers_.end());
    }

    const MessageHandler* find(std::string_view name) const {
        for (const MessageHandler& h : handlers_)
            if (h.name == name) return &h;
        return nullptr;
    }
    // Calls `f` with each answered name, in the table's order.
    template <class F>
    void forEachName(F&& f) const {
        for (const MessageHandler& h : handlers_) f(h.name);
    }

private:
    std::vector<MessageHandler> handlers_;
};

}  // namespace engine
