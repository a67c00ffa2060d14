#pragma once

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace content {

// Registers the house adverts layer of the local advertising service ("Ads/HouseAds") in the
// game's look.
void registerAdsTemplates(engine::Runtime& runtime);

// The cover behind the banner, as a child of the ad manager's root "adManagerRoot", with the
// clAdsCover behaviour that lowers it on tall screens. Call it from the ad manager's template.
void addAdsCover(engine::SceneObject& adManagerRoot);

}  // namespace content
