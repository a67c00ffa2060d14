/*
 * Converts strings and references between C++ and JNI. Strings pass through single code points:
 * takeUtf8() feeds appendUtf16() on the way to Java, and toUtf8() joins surrogate pairs for
 * appendUtf8() on the way back. JNI's own UTF functions are not used, since their modified UTF-8
 * writes characters above U+FFFF as two surrogates.
 */
#include "engine/platform/jni/JniSupport.h"

#include <vector>

#include "engine/platform/jni/JavaRuntime.h"

namespace engine::java::jni {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void releaseGlobal(void* reference) {
    // Without a runtime the object is left to it: there is nothing to release it through.
    if (JNIEnv* env = environment()) env->DeleteGlobalRef(static_cast<jobject>(reference));
}

// U+20AC falls in the three-byte range and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::vector<jchar>& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<jchar>(c));
        return;
    }
    // U+1F600 leaves 0xF600, whose upper ten bits give 0xD83D and lower ten 0xDE00.
    c -= 0x10000;
    out.push_back(static_cast<jchar>(0xD800 + (c >> 10)));
    out.push_back(static_cast<jchar>(0xDC00 + (c & 0x3FF)));
}

// One code point from the front of `s`, which it drops; kReplacement for a malformed sequence.
char32_t takeUtf8(std::string_view& s) {
    // The caller must make sure the view is not empty.
    const auto lead = static_cast<unsigned char>(s.front());
    s.remove_prefix(1);
    int extra = 0;
    char32_t c = 0;
    // The smallest code point that needs this length; anything below it is an overlong form, such
    // as C0 80 for zero, and is replaced.
    char32_t least = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0) extra = 1, c = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0) extra = 2, c = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0) extra = 3, c = lead & 0x07, least = 0x10000;
    else return kReplacement;
    for (int i = 0; i < extra; ++i) {
        // The offending byte stays in the view, so E2 41 gives one U+FFFD and then "A".
        if (s.empty() || (static_cast<unsigned char>(s.front()) & 0xC0) != 0x80) return kReplacement;
        c = (c << 6) | (static_cast<unsigned char>(s.front()) & 0x3F);
        s.remove_prefix(1);
    }
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return c < least || c > 0x10FFFF || surrogate ? kReplacement : c;
}

}  // namespace

JNIEnv* environment() { return static_cast<JNIEnv*>(JavaRuntime::environment()); }

JavaObject keep(JNIEnv* env, jobject local) {
    if (!local) return {};
    return JavaObject::adopt(env->NewGlobalRef(local), releaseGlobal);
}

std::string toUtf8(JNIEnv* env, jstring text) {
    const jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        const bool high = u >= 0xD800 && u <= 0xDBFF;
        const bool low = u >= 0xDC00 && u <= 0xDFFF;
        // Only a high unit directly followed by a low one is a pair: 0xD83D and 0xDE00 give
        // 0x10000 + 0xF400 + 0x200 = 0x1F600. A lone half is replaced below.
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            appendUtf8(out, high || low ? kReplacement : u);
        }
    }
    return out;
}

jstring newString(JNIEnv* env, std::string_view utf8) {
    std::vector<jchar> units;
    // Enough for any input, as no sequence yields more units than it has bytes: four bytes make
    // two units, a stray byte one.
    units.reserve(utf8.size());
    while (!utf8.empty()) appendUtf16(units, takeUtf8(utf8));
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

}  // namespace engine::java::jni
