#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace engine::java {

// A Java object seen from C++: it stays alive in the Java runtime while any copy of this
// handle lives. A default-made one is Java's null.
class JavaObject {
public:
    JavaObject() = default;

    explicit operator bool() const { return static_cast<bool>(reference_); }
    // The runtime's reference to the object, for the bridge's own code.
    void* reference() const { return reference_.get(); }

    // Takes charge of a reference that must be released by `release` once the last copy goes.
    static JavaObject adopt(void* reference, void (*release)(void*));

private:
    explicit JavaObject(std::shared_ptr<void> reference) : reference_(std::move(reference)) {}
    std::shared_ptr<void> reference_;
};

// A Java class found by its name, with that name kept for the log.
struct JavaClass {
    JavaObject object;
    std::string name;  // with slashes: "android/content/Intent"
};

// What crosses the bridge: an argument of a call, or a result or field value. Strings travel
// as C++ strings in UTF-8 both ways. std::monostate is no value: a void result, or Java's null
// as an argument or a result.
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JavaObject>;

}  // namespace engine::java
