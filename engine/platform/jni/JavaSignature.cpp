/*
 * Takes JNI type signatures apart from left to right. takeType() consumes one type from the front
 * of a shrinking view; parse() applies it to each parameter and then to the result, and
 * parseType() to a single type that must use up the whole text.
 */
#include "engine/platform/jni/JavaSignature.h"

namespace engine::java {
namespace {

constexpr std::string_view kStringClass = "Ljava/lang/String;";

// Reads one type at the front of `text` and drops it from there; false when there is none.
bool takeType(std::string_view& text, JavaType& type) {
    if (text.empty()) return false;
    switch (text.front()) {
        case 'V': type = JavaType::Void; break;
        case 'Z': type = JavaType::Boolean; break;
        case 'I': type = JavaType::Int; break;
        case 'J': type = JavaType::Long; break;
        case 'F': type = JavaType::Float; break;
        case 'D': type = JavaType::Double; break;
        // Still a well-formed type, so parsing goes on; the users of the result turn it down.
        case 'B':
        case 'C':
        case 'S': type = JavaType::Unsupported; break;
        case 'L': {
            const size_t end = text.find(';');
            // Refuses a class name without its closing semicolon, and the empty name "L;".
            if (end == std::string_view::npos || end == 1) return false;
            type = text.substr(0, end + 1) == kStringClass ? JavaType::String : JavaType::Object;
            text.remove_prefix(end + 1);
            return true;
        }
        // Arrays travel as plain objects whatever they hold, so "[B" is an Object although a lone
        // "B" is unsupported. The recursion takes "[[I" one bracket at a time.
        case '[': {
            text.remove_prefix(1);
            JavaType element;
            if (!takeType(text, element) || element == JavaType::Void) return false;
            type = JavaType::Object;
            return true;
        }
        default: return false;
    }
    text.remove_prefix(1);
    return true;
}

}  // namespace

// valid is set last, so each early return leaves it false, perhaps with some parameters already
// filled in.
JavaSignature JavaSignature::parse(std::string_view text) {
    JavaSignature signature;
    if (text.empty() || text.front() != '(') return signature;
    text.remove_prefix(1);
    while (!text.empty() && text.front() != ')') {
        JavaType type;
        if (!takeType(text, type) || type == JavaType::Void) return signature;
        signature.parameters.push_back(type);
    }
    if (text.empty()) return signature;
    text.remove_prefix(1);
    // Leftover text, as in "()VV", makes the signature invalid.
    if (!takeType(text, signature.result) || !text.empty()) return signature;
    signature.valid = true;
    return signature;
}

JavaType JavaSignature::parseType(std::string_view text) {
    JavaType type;
    if (!takeType(text, type) || !text.empty() || type == JavaType::Void) return JavaType::Unsupported;
    return type;
}

}  // namespace engine::java
