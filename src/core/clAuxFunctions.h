#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Math.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
class Texture;
class Transform;
}  // namespace engine

// Platform, formatting, text, time, random and scene helpers. Stateless; main thread.
class clAuxFunctions {
public:
    // A rotation in 3D as a unit quaternion, for the heading helper below.
    struct stQuaternion {
        float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
        static stQuaternion mAxisAngle(engine::Vec3 aAxis, float aDegrees);
        engine::Vec3 mRotate(engine::Vec3 aVector) const;
    };

    // How long the network check may hold the frame.
    static constexpr int cNETWORK_TIMEOUT_MS = 1000;

    // The folder the program's files are written to, ending in "/": callers append a file name.
    static std::string mGetApplicationSavePath();
    static std::string mGetApplicationSavePath(engine::Platform aPlatform);

    // The number with the current locale's thousands separator (a comma where it has none).
    static std::string mFormatValue(int64_t aValue);
    // Zero-padded to aNumDigits digits (2 to 11, never cut), grouped from 4 digits on; any other
    // aNumDigits gives plain decimal.
    static std::string mFormatValue(int32_t aValue, int32_t aNumDigits);

    // The renderer draws `tex` instead of its sprite's texture; nothing shared changes.
    static void mSetTextureOnSpriteRenderer(std::shared_ptr<engine::Texture> tex,
                                            engine::SpriteRenderer& spRenderer);

    static bool mIsMobile();
    static bool mIsApproximately(float aValueA, float aValueB, float aTolerance);
    // Degrees from aFrom to aTo about aAxis, signed by the axis.
    static float mAngleSigned(engine::Vec3 aFrom, engine::Vec3 aTo, engine::Vec3 aAxis);
    // Heading of B minus heading of A about the vertical axis, in (-180, 180].
    static float mGetSignedAngleOn2DPlane(const stQuaternion& aRotationA, const stQuaternion& aRotationB);
    static bool mRaycast(engine::Vec2 aPosition, float aDistance, engine::Vec2 aDirection,
                         uint32_t aLayerMask, bool aDraw);
    // Word wrap: a line break after a space once a line has reached aCharCount - 1 characters.
    static std::string mBoxStringAtCharCount(int aCharCount, const std::string& aString);
    static std::string mBoxStringAtCharCountNoReturnAtTheEnd(int aCharCount, const std::string& aString);
    // Time left until the midnight that ends aStartDate's day, counted from aStartDate plus the
    // whole seconds since start-up minus aOffset; zero once that day is over.
    static std::chrono::seconds mAvaliateTime24h(const engine::LocalDateTime& aStartDate, int64_t aOffset);
    static bool mIsNetworkAvailable();
    static bool mIsNetworkAvailable(const std::string& aUrl);
    static void mSetLayerRecursively(engine::SceneObject& aObject, std::string_view aLayerName);
    static std::string mGetUniqueIdentifier();
    static std::string mReverseString(const std::string& aString);
    static float mGetiOSVersion() { return 0.0f; }
    static int mGetNumberCount(int aNumber);
    // The first of aTransform and its parents (99 at most) whose name begins with aName, in any
    // case; null when none does.
    static engine::Transform* mGetTransformParentByName(engine::Transform& aTransform, std::string_view aName);

    template <std::ranges::random_access_range R>
    static void mShuffle(R&& aArray) {
        const std::ptrdiff_t n = std::ranges::ssize(aArray);
        for (std::ptrdiff_t i = 0; i < n; ++i) {
            std::ptrdiff_t j = i + static_cast<std::ptrdiff_t>(mRandom01() * static_cast<double>(n - i));
            if (j >= n) j = n - 1;
            using std::swap;
            swap(aArray[i], aArray[j]);
        }
    }

private:
    // Uniform in [0, 1).
    static double mRandom01();
    static std::string mWrap(int aCharCount, const std::string& aString, bool aReturnAfterLines);
};
