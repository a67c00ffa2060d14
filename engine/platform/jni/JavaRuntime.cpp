/*
 * Keeps the two functions through which the bridge reaches the Java runtime, one for the thread's
 * environment and one for the activity, and asks them afresh on each call; while unset, they
 * answer null.
 */
#include "engine/platform/jni/JavaRuntime.h"

#include <utility>

namespace engine::java {
namespace {

struct Sources {
    JavaRuntime::EnvironmentSource environment;
    JavaRuntime::ActivitySource activity;
};

// Built on first use, so connect() works even during static initialisation.
Sources& sources() {
    static Sources s;
    return s;
}

}  // namespace

void JavaRuntime::connect(EnvironmentSource environment) { sources().environment = std::move(environment); }

void JavaRuntime::setActivitySource(ActivitySource activity) { sources().activity = std::move(activity); }

void JavaRuntime::disconnect() { sources() = {}; }

bool JavaRuntime::isConnected() { return static_cast<bool>(sources().environment); }

void* JavaRuntime::environment() { return sources().environment ? sources().environment() : nullptr; }

JavaObject JavaRuntime::currentActivity() { return sources().activity ? sources().activity() : JavaObject{}; }

}  // namespace engine::java
