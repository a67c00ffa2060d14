/*
 * A set of static helpers for number and text formatting, angles, save paths, network checks and
 * scene objects. They keep no state between calls except one random engine, shared by
 * mGetUniqueIdentifier and mRandom01. The text helpers build on the small functions at the top:
 * digits are made without a sign, padded, grouped, and given the sign last.
 */
#include "src/core/clAuxFunctions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <random>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "src/settings.h"

namespace {

constexpr float cRAD_TO_DEG = 57.29578f;

// Seeded once, on first use. Only that set-up is guarded by the language: draws change the engine
// without a lock, so they must not run on several threads at once.
std::mt19937_64& randomEngine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

// The current locale's group separator; a comma where the locale does not group numbers.
char groupSeparator() {
    const auto& punct = std::use_facet<std::numpunct<char>>(std::locale());
    if (punct.grouping().empty() || punct.thousands_sep() == '\0') return ',';
    return punct.thousands_sep();
}

std::string grouped(const std::string& aDigits) {
    const char separator = groupSeparator();
    std::string out;
    out.reserve(aDigits.size() + aDigits.size() / 3);
    for (size_t i = 0; i < aDigits.size(); ++i) {
        // Counting from the right puts the short group first: in "1234567" the separator goes
        // before positions 1 and 4, giving 1,234,567. The test on i keeps "123456" from starting
        // with one. Groups are of three whatever the locale's own grouping is.
        if (i > 0 && (aDigits.size() - i) % 3 == 0) out += separator;
        out += aDigits[i];
    }
    return out;
}

// The magnitude of a value as decimal digits; safe for the most negative value.
std::string magnitudeDigits(int64_t aValue) {
    // The subtraction is done unsigned, where wrapping is defined; negating the smallest int64_t
    // as a signed value would overflow.
    const uint64_t magnitude = aValue < 0 ? 0 - static_cast<uint64_t>(aValue) : static_cast<uint64_t>(aValue);
    return std::to_string(magnitude);
}

// Returns at least one line, even for empty text, and a newline at the end adds an empty last
// line.
std::vector<std::string> splitLines(const std::string& aString) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = aString.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(aString.substr(start, nl - start));
    lines.push_back(aString.substr(start));
    return lines;
}

bool startsWithIgnoringCase(std::string_view aText, std::string_view aPrefix) {
    if (aPrefix.size() > aText.size()) return false;
    return std::equal(aPrefix.begin(), aPrefix.end(), aText.begin(), [](char a, char b) {
        // The casts are needed because std::tolower is undefined for negative values, which a
        // plain char can hold for non-ASCII bytes.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

float dot(engine::Vec3 a, engine::Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

engine::Vec3 cross(engine::Vec3 a, engine::Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

void setLayerOfTree(engine::SceneObject& aObject, int aLayer) {
    aObject.setLayer(aLayer);
    for (engine::SceneObject* child : aObject.children()) setLayerOfTree(*child, aLayer);
}

}  // namespace

clAuxFunctions::stQuaternion clAuxFunctions::stQuaternion::mAxisAngle(engine::Vec3 aAxis, float aDegrees) {
    const float length = aAxis.length();
    if (length == 0.0f) return {};
    const float half = aDegrees * engine::kDegToRad * 0.5f;
    // Dividing by the length normalises the axis in the same step. Axis (0, 0, 2) with 180 degrees
    // gives s = 1/2, so z = 1 and w is about 0.
    const float s = std::sin(half) / length;
    return {aAxis.x * s, aAxis.y * s, aAxis.z * s, std::cos(half)};
}

// Holds for unit quaternions only, such as mAxisAngle builds from a non-zero axis; another length
// would scale the vector too.
engine::Vec3 clAuxFunctions::stQuaternion::mRotate(engine::Vec3 aVector) const {
    // v' = v + 2w (q x v) + 2 q x (q x v), with q the vector part.
    const engine::Vec3 q{x, y, z};
    const engine::Vec3 t = cross(q, aVector) * 2.0f;
    return aVector + t * w + cross(q, t);
}

std::string clAuxFunctions::mGetApplicationSavePath() {
    return mGetApplicationSavePath(engine::Application::platform());
}

// Callers append a file name directly to the result, so the mobile branch has to add the slash
// itself.
std::string clAuxFunctions::mGetApplicationSavePath(engine::Platform aPlatform) {
    if (aPlatform == engine::Platform::Android || aPlatform == engine::Platform::IOS)
        return engine::Application::persistentDataPath() + "/";
    // The desktop writes to the per-user data directory, never next to the installed program.
    return engine::files::dataDirectory();
}

std::string clAuxFunctions::mFormatValue(int64_t aValue) {
    return (aValue < 0 ? "-" : "") + grouped(magnitudeDigits(aValue));
}

// For 2 to 11 digits, pads with zeros to that width; outside that range the plain number is
// returned. A longer number is not cut. The sign does not count as a digit: -42 with 5 digits
// becomes "00042", then "00,042", then "-00,042".
std::string clAuxFunctions::mFormatValue(int32_t aValue, int32_t aNumDigits) {
    if (aNumDigits < 2 || aNumDigits > 11) return std::to_string(aValue);
    std::string digits = magnitudeDigits(aValue);
    if (digits.size() < static_cast<size_t>(aNumDigits))
        digits.insert(0, static_cast<size_t>(aNumDigits) - digits.size(), '0');
    // The patterns of 2 and 3 digits ("00", "000") carry no separator.
    if (aNumDigits >= 4) digits = grouped(digits);
    return (aValue < 0 ? "-" : "") + digits;
}

void clAuxFunctions::mSetTextureOnSpriteRenderer(std::shared_ptr<engine::Texture> tex,
                                                 engine::SpriteRenderer& spRenderer) {
    spRenderer.setTextureOverride(std::move(tex));
}

bool clAuxFunctions::mIsMobile() {
    const engine::Platform platform = engine::Application::platform();
    return !engine::Application::isEditor() &&
           (platform == engine::Platform::IOS || platform == engine::Platform::Android);
}

bool clAuxFunctions::mIsApproximately(float aValueA, float aValueB, float aTolerance) {
    // The comparison is strict, so a tolerance of 0 gives false even for equal values.
    return std::fabs(aValueA - aValueB) < aTolerance;
}

// The lengths of aFrom and aTo cancel out in atan2, but aAxis must be of unit length or the angle
// is distorted. From x to y about z gives 90 degrees, and the other way round -90.
float clAuxFunctions::mAngleSigned(engine::Vec3 aFrom, engine::Vec3 aTo, engine::Vec3 aAxis) {
    return std::atan2(dot(aAxis, cross(aFrom, aTo)), dot(aFrom, aTo)) * cRAD_TO_DEG;
}

float clAuxFunctions::mGetSignedAngleOn2DPlane(const stQuaternion& aRotationA, const stQuaternion& aRotationB) {
    const engine::Vec3 forwardA = aRotationA.mRotate({0.0f, 0.0f, 1.0f});
    const engine::Vec3 forwardB = aRotationB.mRotate({0.0f, 0.0f, 1.0f});
    const float headingA = std::atan2(forwardA.x, forwardA.z) * cRAD_TO_DEG;
    const float headingB = std::atan2(forwardB.x, forwardB.z) * cRAD_TO_DEG;
    // Each heading lies within 180 degrees of zero, so the difference can be nearly a full turn
    // off. From 170 to -170 it is -340, which the loops bring to 20; the result lies above -180
    // and up to 180.
    float difference = headingB - headingA;
    while (difference <= -180.0f) difference += 360.0f;
    while (difference > 180.0f) difference -= 360.0f;
    return difference;
}

bool clAuxFunctions::mRaycast(engine::Vec2 aPosition, float aDistance, engine::Vec2 aDirection,
                              uint32_t aLayerMask, bool aDraw) {
    // aDraw asked for a debug line in the editor's scene view; this program has no editor, so
    // there is nowhere for that line to be seen and the flag changes nothing.
    (void)aDraw;
    return engine::Physics2D::raycast(aPosition, aDirection, aDistance, aLayerMask).has_value();
}

// Breaks only after a space, once the line has at least aCharCount - 1 characters with that space
// counted, so long words run over the limit. With 6, "aaaa bb cc" breaks after "aaaa ". The
// newlines of the input are not copied: each line gets one back only with aReturnAfterLines.
std::string clAuxFunctions::mWrap(int aCharCount, const std::string& aString, bool aReturnAfterLines) {
    std::string out;
    for (const std::string& line : splitLines(aString)) {
        int count = 0;
        for (size_t k = 0; k < line.size(); ++k) {
            out += line[k];
            ++count;
            // The check for a following character keeps a space at the end of a line from opening
            // an empty one.
            if (line[k] == ' ' && k + 1 < line.size() && count >= aCharCount - 1) {
                out += '\n';
                count = 0;
            }
        }
        if (aReturnAfterLines) out += '\n';
    }
    return out;
}

std::string clAuxFunctions::mBoxStringAtCharCount(int aCharCount, const std::string& aString) {
    return mWrap(aCharCount, aString, true);
}

std::string clAuxFunctions::mBoxStringAtCharCountNoReturnAtTheEnd(int aCharCount, const std::string& aString) {
    return mWrap(aCharCount, aString, false);
}

// Gives the seconds left until midnight, or 0 once the day is no longer that of aStartDate. The
// date must be the one at program start, because the running time is added to it. Start 23:00:00,
// 600 seconds of running and no offset make it 23:10:00, so 3000 seconds remain.
std::chrono::seconds clAuxFunctions::mAvaliateTime24h(const engine::LocalDateTime& aStartDate, int64_t aOffset) {
    using namespace std::chrono;
    const year_month_day startDay{year{aStartDate.year}, month{static_cast<unsigned>(aStartDate.month)},
                                  day{static_cast<unsigned>(aStartDate.day)}};
    // The local time is put on the system time line just for arithmetic; no time zone is applied,
    // so a daylight saving change during the run is not seen.
    const sys_seconds start = sys_days{startDay} + hours{aStartDate.hour} + minutes{aStartDate.minute} +
                              seconds{aStartDate.second};
    const auto sinceStartUp = static_cast<int64_t>(std::floor(engine::Time::realTimeSinceStart()));
    const sys_seconds now = start + seconds{sinceStartUp - aOffset};
    const year_month_day nowDay{floor<days>(now)};
    if (nowDay.month() != startDay.month() || nowDay.day() != startDay.day()) return seconds{0};
    return duration_cast<seconds>(floor<days>(now) + days{1} - now);
}

bool clAuxFunctions::mIsNetworkAvailable() { return mIsNetworkAvailable(settings::cNETWORK_CHECK_URL); }

bool clAuxFunctions::mIsNetworkAvailable(const std::string& aUrl) {
    const int status = engine::http::getStatus(aUrl, cNETWORK_TIMEOUT_MS);
    // An answer such as 404 counts as unavailable, even though a server replied.
    return status >= 200 && status <= 298;
}

void clAuxFunctions::mSetLayerRecursively(engine::SceneObject& aObject, std::string_view aLayerName) {
    // The name is resolved once, before any object is touched, so an unknown layer leaves the
    // whole tree unchanged.
    const int layer = engine::Layers::nameToLayer(aLayerName);
    if (layer < 0) {
        engine::log("WARNING: no layer named \"" + std::string(aLayerName) + "\"; the layer of " +
                    aObject.name() + " stays as it was");
        return;
    }
    setLayerOfTree(aObject, layer);
}

std::string clAuxFunctions::mGetUniqueIdentifier() {
    uint8_t bytes[16];
    // Two 64-bit draws fill the 16 bytes, eight each, lowest byte first.
    for (int i = 0; i < 16; i += 8) {
        const uint64_t r = randomEngine()();
        for (int k = 0; k < 8; ++k) bytes[i + k] = static_cast<uint8_t>(r >> (8 * k));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char cHEX[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give the groups 8-4-4-4-12, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += cHEX[bytes[i] >> 4];
        out += cHEX[bytes[i] & 0x0F];
    }
    return out;
}

std::string clAuxFunctions::mReverseString(const std::string& aString) {
    // Characters, not bytes: a UTF-8 sequence keeps its byte order.
    std::string out;
    out.reserve(aString.size());
    size_t end = aString.size();
    while (end > 0) {
        // Steps back over continuation bytes (10xxxxxx) to the lead byte, then copies the sequence
        // whole: bytes 61 C3 A9 come out as C3 A9 61. A combining mark is a character of its own
        // here and ends up before its letter.
        size_t start = end - 1;
        while (start > 0 && (static_cast<unsigned char>(aString[start]) & 0xC0) == 0x80) --start;
        out.append(aString, start, end - start);
        end = start;
    }
    return out;
}

// Counts decimal digits: 0 gives 1 and 1234 gives 4. Every negative number gives 1.
int clAuxFunctions::mGetNumberCount(int aNumber) {
    if (aNumber < 0) return 1;
    int count = 1;
    for (; aNumber >= 10; aNumber /= 10) ++count;
    return count;
}

// The search begins with aTransform itself, so it can be the result. The name only has to begin
// with aName, in any letter case, and at most 99 transforms are looked at.
engine::Transform* clAuxFunctions::mGetTransformParentByName(engine::Transform& aTransform, std::string_view aName) {
    engine::Transform* at = &aTransform;
    for (int visited = 0; at && visited < 99; ++visited, at = at->parent())
        if (startsWithIgnoringCase(at->sceneObject().name(), aName)) return at;
    return nullptr;
}

double clAuxFunctions::mRandom01() {
    // The range is half open: 0 can come up, while 1 is the excluded upper bound.
    return std::uniform_real_distribution<double>(0.0, 1.0)(randomEngine());
}
