#pragma once

#include <string_view>
#include <vector>

namespace engine::java {

// The kinds of value the bridge carries, as a JNI type signature names them. Byte, char and
// short have no C++ side here and count as unsupported.
enum class JavaType { Void, Boolean, Int, Long, Float, Double, String, Object, Unsupported };

// A JNI method signature, "(Ljava/lang/String;I)Z", taken apart so that the bridge can check
// the arguments of a call before it is made: a call whose arguments do not fit would not fail
// cleanly in the Java runtime, it would corrupt it.
struct JavaSignature {
    std::vector<JavaType> parameters;
    JavaType result = JavaType::Unsupported;
    bool valid = false;

    static JavaSignature parse(std::string_view text);
    // One field's type, "I" or "Ljava/lang/String;"; Unsupported when it is not one whole type.
    static JavaType parseType(std::string_view text);
};

}  // namespace engine::java
