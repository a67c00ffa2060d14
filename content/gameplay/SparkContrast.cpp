/*
 * Picks, when the object is created, the spark colour with the higher contrast ratio against the
 * main camera's background, and leaves the particle system as it is when no camera is registered.
 */
#include "content/gameplay/SparkContrast.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "src/gameplay/clMainCamera.h"

namespace content {
namespace {

// Undoes the sRGB curve, because the luminance weights hold for linear light only: 0.5 becomes
// about 0.21.
float linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float luminance(engine::Color c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); }

}  // namespace

float SparkContrast::contrast(engine::Color a, engine::Color b) {
    const float la = luminance(a), lb = luminance(b);
    // The lighter one goes on top, so the order of the arguments does not matter: white and black
    // give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color SparkContrast::lookOn(engine::Color background) const {
    return contrast(dark, background) >= contrast(light, background) ? dark : light;
}

void SparkContrast::onCreate() {
    const engine::Camera* camera = clMainCamera::mRegisteredCamera();
    engine::ParticleSystem* sparks = getComponent<engine::ParticleSystem>();
    if (!camera || !sparks) return;
    const engine::Color look = lookOn(camera->backgroundColor);
    sparks->startColor = look;
    // The same colour at alpha 0, so the sparks fade without changing hue.
    sparks->endColor = {look.r, look.g, look.b, 0.0f};
}

}  // namespace content
