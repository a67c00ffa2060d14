/*
 * Shares one reference among handle copies; null gives an empty handle, never released.
 */
#include "engine/platform/jni/JavaObject.h"

namespace engine::java {

JavaObject JavaObject::adopt(void* reference, void (*release)(void*)) {
    if (!reference) return {};
    return JavaObject(std::shared_ptr<void>(reference, release));
}

}  // namespace engine::java
