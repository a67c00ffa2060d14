/*
 * Runs a Java operation as a chain of checked steps, where one failure stops all that follow. The
 * constructor takes the calling thread's environment and opens a frame for local references, which
 * the destructor closes, so a session must stay on the thread that made it. In between,
 * callStatic(), call() and create() check ok(), pack their request into a Call and share invoke(),
 * which parses the signature, checks the arguments, looks the method up, converts, calls and
 * checks for an exception. Found classes and returned objects go through jni::keep() and so
 * outlive the frame.
 */
#include "engine/platform/jni/JavaSession.h"

#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/jni/JavaRuntime.h"
#include "engine/platform/jni/JavaSignature.h"
#include "engine/platform/jni/JniSupport.h"

namespace engine::java {
namespace {

// Room for the references one operation makes; the runtime grows the frame when it needs more.
constexpr jint kLocalFrameCapacity = 16;

JNIEnv* jniOf(void* env) { return static_cast<JNIEnv*>(env); }

// Matches the exact alternative, with no widening: an int32_t is refused for a long parameter,
// because toJava() fills the jvalue member by the C++ type while the runtime reads it by the
// signature. std::monostate is Java's null and so fits only String and Object.
bool fits(const JavaValue& value, JavaType type) {
    switch (type) {
        case JavaType::Boolean: return std::holds_alternative<bool>(value);
        case JavaType::Int: return std::holds_alternative<int32_t>(value);
        case JavaType::Long: return std::holds_alternative<int64_t>(value);
        case JavaType::Float: return std::holds_alternative<float>(value);
        case JavaType::Double: return std::holds_alternative<double>(value);
        case JavaType::String:
            return std::holds_alternative<std::string>(value) || std::holds_alternative<std::monostate>(value);
        case JavaType::Object:
            return std::holds_alternative<JavaObject>(value) || std::holds_alternative<std::monostate>(value);
        // An unsupported parameter gets through parsing, as the byte in "(B)V" does, and is
        // refused here.
        case JavaType::Void:
        case JavaType::Unsupported: return false;
    }
    return false;
}

bool argumentsFit(const JavaSignature& signature, std::initializer_list<JavaValue> arguments) {
    // Comparing the counts first keeps the index below within the parameters. For
    // "(Ljava/lang/String;I)Z", a std::string and an int32_t fit; a std::string and an int64_t
    // fail at the second.
    if (arguments.size() != signature.parameters.size()) return false;
    size_t i = 0;
    for (const JavaValue& value : arguments)
        if (!fits(value, signature.parameters[i++])) return false;
    return true;
}

// Relies on argumentsFit() having passed. A std::string becomes a new Java string, which is a
// local reference for the session's frame to release and a step that can leave an exception
// pending. An object is only lent: the argument's JavaObject keeps the reference alive during the
// call.
jvalue toJava(JNIEnv* env, const JavaValue& value) {
    jvalue v{};
    if (const auto* b = std::get_if<bool>(&value)) v.z = *b ? JNI_TRUE : JNI_FALSE;
    else if (const auto* i = std::get_if<int32_t>(&value)) v.i = *i;
    else if (const auto* j = std::get_if<int64_t>(&value)) v.j = *j;
    else if (const auto* f = std::get_if<float>(&value)) v.f = *f;
    else if (const auto* d = std::get_if<double>(&value)) v.d = *d;
    else if (const auto* s = std::get_if<std::string>(&value)) v.l = jni::newString(env, *s);
    else if (const auto* o = std::get_if<JavaObject>(&value)) v.l = static_cast<jobject>(o->reference());
    return v;
}

// The declared type decides, not the object itself: a string returned by a method declared to
// return java.lang.Object comes back as a JavaObject. Null is handled first because toUtf8() needs
// a real string.
JavaValue fromJavaObject(JNIEnv* env, jobject object, JavaType type) {
    if (!object) return std::monostate{};
    if (type == JavaType::String) return jni::toUtf8(env, static_cast<jstring>(object));
    return jni::keep(env, object);
}

// Describes the pending exception by its toString() and clears it.
std::string describeAndClear(JNIEnv* env) {
    // JNI allows only a few calls while an exception is pending, so it is fetched and cleared
    // before toString() is looked up.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    jmethodID toString = env->GetMethodID(env->GetObjectClass(thrown), "toString", "()Ljava/lang/String;");
    jobject text = toString ? env->CallObjectMethod(thrown, toString) : nullptr;
    // toString() is Java code and may itself throw or return null; a second exception is cleared
    // too, so that the bridge's next JNI call does not run into it.
    if (env->ExceptionCheck() || !text) {
        env->ExceptionClear();
        return "an exception that could not be described";
    }
    return jni::toUtf8(env, static_cast<jstring>(text));
}

// Joins "android/os/Build$VERSION" and "SDK_INT" into "android/os/Build$VERSION.SDK_INT". An empty
// owner drops the dot as well, so an instance method reads "finish()V".
std::string label(std::string_view owner, std::string_view name, std::string_view signature) {
    std::string text(owner);
    if (!text.empty()) text += '.';
    text += name;
    text += signature;
    return text;
}

}  // namespace

// The name and signature are views of the caller's strings, so a Call must not outlive the method
// that builds it. For an instance call the owner is set too, to the target's class, since invoke()
// looks methods up there.
struct JavaSession::Call {
    enum class Kind { Static, Instance, Constructor } kind;
    jclass owner = nullptr;    // static calls and constructors
    jobject target = nullptr;  // instance calls
    std::string_view name;
    std::string_view signature;
    std::string label;  // for the log
};

JavaSession::JavaSession(std::string operation) : operation_(std::move(operation)) {
    env_ = JavaRuntime::environment();
    if (!env_) {
        engine::log("ERROR: Java: " + operation_ + ": no Java runtime");
        return;
    }
    // Without a frame, local references made on a native thread would pile up until it detaches.
    // When the push fails, the runtime has an exception pending, which thrown() makes the
    // session's first failure, and framed_ stays false so that the destructor pops nothing.
    framed_ = jniOf(env_)->PushLocalFrame(kLocalFrameCapacity) == JNI_OK;
    if (!framed_) thrown("no room for the operation's references");
}

JavaSession::~JavaSession() {
    // Null because no local reference has to survive the frame. Frames form a stack per thread, so
    // nested sessions must end in the reverse order of their start.
    if (framed_) jniOf(env_)->PopLocalFrame(nullptr);
}

void JavaSession::fail(const std::string& what) {
    failed_ = true;
    engine::log("ERROR: Java: " + operation_ + ": " + what);
}

// Follows the JNI steps that can throw, so that the next one starts with nothing pending. It needs
// a non-null env_: the constructor calls it after its own null check, the other methods after
// ok().
bool JavaSession::thrown(const std::string& what) {
    JNIEnv* env = jniOf(env_);
    if (!env->ExceptionCheck()) return false;
    fail(what + ": " + describeAndClear(env));
    return true;
}

std::optional<JavaClass> JavaSession::findClass(std::string_view name) {
    if (!ok()) return std::nullopt;
    JNIEnv* env = jniOf(env_);
    const std::string text(name);
    jclass found = env->FindClass(text.c_str());
    if (thrown("class " + text + " not found")) return std::nullopt;
    if (!found) {
        fail("class " + text + " not found");
        return std::nullopt;
    }
    // The local reference dies with the session's frame; the global one made here lets the caller
    // keep the JavaClass for later sessions.
    return JavaClass{jni::keep(env, found), text};
}

std::optional<JavaObject> JavaSession::currentActivity() {
    if (!ok()) return std::nullopt;
    JavaObject activity = JavaRuntime::currentActivity();
    if (!activity) {
        fail("no current activity");
        return std::nullopt;
    }
    return activity;
}

std::optional<JavaValue> JavaSession::staticField(const JavaClass& owner, std::string_view name, std::string_view type) {
    if (!ok()) return std::nullopt;
    JNIEnv* env = jniOf(env_);
    const std::string what = "static field " + label(owner.name, name, "") + " " + std::string(type);
    const JavaType kind = JavaSignature::parseType(type);
    // Malformed types, void, byte, char and short all end up here, so the switch below meets only
    // kinds it has a getter for.
    if (kind == JavaType::Unsupported) {
        fail(what + ": the type is not one the bridge carries");
        return std::nullopt;
    }
    auto cls = static_cast<jclass>(owner.object.reference());
    jfieldID field = env->GetStaticFieldID(cls, std::string(name).c_str(), std::string(type).c_str());
    if (thrown(what + " not found")) return std::nullopt;
    JavaValue value;
    // JNI has a getter for each primitive type and one for references, which the default branch
    // uses for String and Object. A null field gives an optional holding std::monostate, whereas
    // an empty optional means failure.
    switch (kind) {
        case JavaType::Boolean: value = env->GetStaticBooleanField(cls, field) == JNI_TRUE; break;
        case JavaType::Int: value = static_cast<int32_t>(env->GetStaticIntField(cls, field)); break;
        case JavaType::Long: value = static_cast<int64_t>(env->GetStaticLongField(cls, field)); break;
        case JavaType::Float: value = static_cast<float>(env->GetStaticFloatField(cls, field)); break;
        case JavaType::Double: value = static_cast<double>(env->GetStaticDoubleField(cls, field)); break;
        default: value = fromJavaObject(env, env->GetStaticObjectField(cls, field), kind); break;
    }
    if (thrown("reading " + what)) return std::nullopt;
    return value;
}

std::optional<JavaValue> JavaSession::callStatic(const JavaClass& owner, std::string_view name,
                                                 std::string_view signature, std::initializer_list<JavaValue> arguments) {
    if (!ok()) return std::nullopt;
    const Call call{Call::Kind::Static, static_cast<jclass>(owner.object.reference()), nullptr, name, signature,
                    "static method " + label(owner.name, name, signature)};
    return invoke(call, arguments);
}

std::optional<JavaValue> JavaSession::call(const JavaObject& target, std::string_view name, std::string_view signature,
                                           std::initializer_list<JavaValue> arguments) {
    if (!ok()) return std::nullopt;
    const std::string what = "method " + label("", name, signature);
    // Checked before GetObjectClass(), which must not be given null.
    if (!target) {
        fail(what + " called on null");
        return std::nullopt;
    }
    auto object = static_cast<jobject>(target.reference());
    // The lookup starts from the object's actual class, so methods that only a subclass declares
    // are found too. The class reference is local and goes with the frame.
    const Call call{Call::Kind::Instance, jniOf(env_)->GetObjectClass(object), object, name, signature, what};
    return invoke(call, arguments);
}

std::optional<JavaObject> JavaSession::create(const JavaClass& type, std::string_view signature,
                                              std::initializer_list<JavaValue> arguments) {
    if (!ok()) return std::nullopt;
    const Call call{Call::Kind::Constructor, static_cast<jclass>(type.object.reference()), nullptr, "<init>", signature,
                    "constructor " + label(type.name, "<init>", signature)};
    std::optional<JavaValue> made = invoke(call, arguments);
    if (!made) return std::nullopt;
    // Cannot throw: for a constructor, invoke() stores the JavaObject from keep() in every result
    // it returns.
    return std::get<JavaObject>(*made);
}

std::optional<JavaValue> JavaSession::invoke(const Call& call, std::initializer_list<JavaValue> arguments) {
    JNIEnv* env = jniOf(env_);
    const JavaSignature signature = JavaSignature::parse(call.signature);
    const bool constructor = call.kind == Call::Kind::Constructor;
    // A constructor's signature ends in V, as in "(I)V", although create() hands back an object;
    // any other return type is refused before the runtime is asked.
    if (!signature.valid || signature.result == JavaType::Unsupported || (constructor && signature.result != JavaType::Void)) {
        fail(call.label + ": not a signature the bridge can call");
        return std::nullopt;
    }
    if (!argumentsFit(signature, arguments)) {
        fail(call.label + ": the arguments do not fit the signature");
        return std::nullopt;
    }
    const std::string name(call.name);
    const std::string sig(call.signature);
    // Constructors take the GetMethodID() path under the name "<init>". A failed lookup leaves an
    // exception pending, and the check below returns before the null id could be used.
    jmethodID method = call.kind == Call::Kind::Static ? env->GetStaticMethodID(call.owner, name.c_str(), sig.c_str())
                                                       : env->GetMethodID(call.owner, name.c_str(), sig.c_str());
    if (thrown(call.label + " not found")) return std::nullopt;

    std::vector<jvalue> args;
    args.reserve(arguments.size());
    for (const JavaValue& value : arguments) args.push_back(toJava(env, value));
    // Making a Java string can run out of memory; the method must not be called with that
    // exception pending.
    if (thrown(call.label + ": its arguments could not be made")) return std::nullopt;

    const jvalue* a = args.data();
    const bool isStatic = call.kind == Call::Kind::Static;
    // A void method leaves this untouched, which gives the std::monostate the header promises.
    JavaValue result;
    if (constructor) {
        // Kept apart from the switch because the signature says void while there is an object to
        // return. If the constructor threw, NewObjectA() gives null, keep() a null handle, and the
        // check at the end discards it.
        result = jni::keep(env, env->NewObjectA(call.owner, method, a));
    } else {
        // The call has to match the return type, as JNI has a separate function for each. The A
        // variants take the arguments as the jvalue array built above.
        switch (signature.result) {
            case JavaType::Void:
                isStatic ? env->CallStaticVoidMethodA(call.owner, method, a) : env->CallVoidMethodA(call.target, method, a);
                break;
            case JavaType::Boolean:
                result = (isStatic ? env->CallStaticBooleanMethodA(call.owner, method, a)
                                   : env->CallBooleanMethodA(call.target, method, a)) == JNI_TRUE;
                break;
            case JavaType::Int:
                result = static_cast<int32_t>(isStatic ? env->CallStaticIntMethodA(call.owner, method, a)
                                                       : env->CallIntMethodA(call.target, method, a));
                break;
            case JavaType::Long:
                result = static_cast<int64_t>(isStatic ? env->CallStaticLongMethodA(call.owner, method, a)
                                                       : env->CallLongMethodA(call.target, method, a));
                break;
            case JavaType::Float:
                result = static_cast<float>(isStatic ? env->CallStaticFloatMethodA(call.owner, method, a)
                                                     : env->CallFloatMethodA(call.target, method, a));
                break;
            case JavaType::Double:
                result = static_cast<double>(isStatic ? env->CallStaticDoubleMethodA(call.owner, method, a)
                                                      : env->CallDoubleMethodA(call.target, method, a));
                break;
            default: {
                jobject object = isStatic ? env->CallStaticObjectMethodA(call.owner, method, a)
                                          : env->CallObjectMethodA(call.target, method, a);
                // Converting uses further JNI calls, which are not allowed while an exception is
                // pending; in that case the result is left alone and the check below reports the
                // exception.
                if (!env->ExceptionCheck()) result = fromJavaObject(env, object, signature.result);
                break;
            }
        }
    }
    // After a throw the returned value means nothing, so no result leaves before this check.
    if (thrown(call.label + " threw")) return std::nullopt;
    return result;
}

}  // namespace engine::java
