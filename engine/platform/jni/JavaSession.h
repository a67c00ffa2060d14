#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/jni/JavaObject.h"

namespace engine::java {

// One operation across the Java bridge, on the calling thread: find classes, read static
// fields, call static and instance methods, create objects. The first failure (no Java runtime,
// a class, method or field that is not there, arguments that do not fit the signature, a Java
// exception) is cleared in the runtime and logged with the operation's name, and from then on
// every call of the session answers nothing: the operation ends there and the game goes on.
// The Java runtime's own references made during the session are released when it ends.
class JavaSession {
public:
    // `operation` names what the session is for, in its log lines.
    explicit JavaSession(std::string operation);
    ~JavaSession();
    JavaSession(const JavaSession&) = delete;
    JavaSession& operator=(const JavaSession&) = delete;

    // False once something failed, or when there was no Java runtime to begin with.
    bool ok() const { return env_ != nullptr && !failed_; }

    // `name` with slashes: "android/os/Build$VERSION".
    std::optional<JavaClass> findClass(std::string_view name);
    // The activity the game runs in, read afresh.
    std::optional<JavaObject> currentActivity();
    // `type` is the field's signature: "I", "Ljava/lang/String;".
    std::optional<JavaValue> staticField(const JavaClass& owner, std::string_view name, std::string_view type);
    // The result follows the signature's return type: std::monostate for void (and for null),
    // std::string for java.lang.String, JavaObject for any other object.
    std::optional<JavaValue> callStatic(const JavaClass& owner, std::string_view name, std::string_view signature,
                                        std::initializer_list<JavaValue> arguments = {});
    std::optional<JavaValue> call(const JavaObject& target, std::string_view name, std::string_view signature,
                                  std::initializer_list<JavaValue> arguments = {});
    // A new object through the constructor of that signature ("()V").
    std::optional<JavaObject> create(const JavaClass& type, std::string_view signature,
                                     std::initializer_list<JavaValue> arguments = {});

private:
    struct Call;
    std::optional<JavaValue> invoke(const Call& call, std::initializer_list<JavaValue> arguments);
    // True when the runtime holds a pending exception: it is described, cleared and logged.
    bool thrown(const std::string& what);
    void fail(const std::string& what);

    std::string operation_;
    void* env_ = nullptr;  // JNIEnv*
    bool framed_ = false;
    bool failed_ = false;
};

}  // namespace engine::java
