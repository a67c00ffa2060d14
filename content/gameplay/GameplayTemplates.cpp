/*
 * Builds the object trees of play and registers each builder under its template name. A builder
 * creates a root, adds its components and children, and stores references to them in the game
 * behaviours' fields, so those behaviours need not search for their parts. The maze is the one
 * tree driven by data: its rings, doors and barriers are placed from a layout and the slot
 * geometry. Drawing is split between two cameras by layer, the menu camera drawing over the main
 * one.
 */
#include "content/gameplay/GameplayTemplates.h"

#include <cmath>
#include <string>

#include "content/Layers.h"
#include "content/gameplay/GameArt.h"
#include "content/gameplay/MazeLayout.h"
#include "content/gameplay/TopBandLayout.h"
#include "content/gameplay/RingLook.h"
#include "content/gameplay/SparkContrast.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "src/gameplay/clAutoDestructParticleSystem.h"
#include "src/gameplay/clButton.h"
#include "src/gameplay/clCircle.h"
#include "src/gameplay/clEngine.h"
#include "src/core/clGameDefs.h"
#include "src/gameplay/clHUD.h"
#include "src/gameplay/clMainCamera.h"
#include "src/gameplay/clMaze.h"
#include "src/gameplay/clMenuCamera.h"
#include "src/gameplay/clPlayer.h"
#include "src/gameplay/clPlayfield.h"

namespace content {
namespace {

using engine::Color;
using engine::Scene;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The game's palette: off-white rings, near-black barriers, a bright piece.
constexpr Color kRingColor{0.97f, 0.95f, 0.91f, 1.0f};
constexpr Color kBarrierColor{0.10f, 0.09f, 0.11f, 1.0f};
constexpr Color kPieceColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kPieceEdge{0.10f, 0.09f, 0.11f, 1.0f};
// Leaves a white core of radius 0.115 inside the piece's 0.15.
constexpr float kPieceRim = 0.035f;
constexpr Color kHudText{1.0f, 1.0f, 1.0f, 0.95f};

// The sorting layer is named by the caller; `order` ranks shapes within it, which is how barriers
// (1) lie over their ring (0) and the piece's core over its rim.
engine::ShapeRenderer& shape(SceneObject& o, engine::Shape s, Color c, const char* layer, int order = 0) {
    auto& r = o.addComponent<engine::ShapeRenderer>();
    r.setShape(std::move(s));
    r.color = c;
    r.setSortingLayerName(layer);
    r.sortingOrder = order;
    return r;
}

Vec3 polar(float radius, float degrees) {
    const float a = degrees * engine::kDegToRad;
    return {radius * std::cos(a), radius * std::sin(a), 0.0f};
}

// A wedge in the door's own frame, around its +x axis: a straight inner edge, and an outer edge
// bent once so that it stays close to its arc.
std::vector<Vec2> wedge(float inner, float outer, float degrees) {
    // Half the opening in radians, since the wedge lies evenly on both sides of the +x axis.
    const float h = 0.5f * degrees * engine::kDegToRad;
    // The points run counter-clockwise and stay convex. For a 45 degree door in slot 0 the bend at
    // (outer, 0) keeps the outer edge at least 2.96 from the centre; one straight edge would cut
    // in to 2.79. The straight inner edge does cut in: 2.20 becomes 2.03 in slot 1, still outside
    // the track at 1.95.
    return {{inner * std::cos(-h), inner * std::sin(-h)}, {outer * std::cos(-h), outer * std::sin(-h)},
            {outer, 0.0f}, {outer * std::cos(h), outer * std::sin(h)}, {inner * std::cos(h), inner * std::sin(h)}};
}

// `index` chooses the ring's name and its place in clMaze, while layout.slot chooses its radius,
// so ring A need not be the outermost. Doors and barriers are children of the ring, with angles in
// its own frame, and so turn with it.
SceneObject& buildRing(Scene& s, SceneObject& maze, int index, const maze::RingLayout& layout) {
    static const char* names[] = {"CircleA", "CircleB", "CircleC", "CircleD"};
    const maze::SlotGeometry& g = maze::kSlotGeometry[static_cast<size_t>(layout.slot)];
    SceneObject& ring = s.create(names[index], &maze);
    auto& circle = ring.addComponent<clCircle>();
    // The shape starts as a closed band around the wall's centre line, 2.86 to 2.98 in slot 0; the
    // door's width and angles are handed to RingLook below.
    shape(ring, engine::Shape::annulus(g.wallRadius + 0.5f * maze::kWallThickness,
                                       g.wallRadius - 0.5f * maze::kWallThickness),
          kRingColor, "Maze");
    auto& look = ring.addComponent<RingLook>();
    look.radius = g.wallRadius;
    look.thickness = maze::kWallThickness;
    look.gapDegrees = layout.gapDegrees;
    look.doorDegrees = layout.doorDegrees;

    // The layout holds four door angles and eight barrier angles, and the indexing is unchecked,
    // so clMaze's two counts must not exceed these.
    for (int d = 0; d < clMaze::cNUM_DOORS; ++d) {
        SceneObject& door = s.create("Door" + std::to_string(d), &ring);
        door.setActive(false);  // the level table shows the doors and barriers it wants
        door.setLayer(kLayerDoor);
        // The door object stays at the ring's centre and only turns, because its wedge already
        // lies at the right radius along +x.
        door.transform().setLocalRotation(layout.doorDegrees[static_cast<size_t>(d)]);
        door.addComponent<engine::PolygonCollider2D>().points = wedge(g.doorInner, g.doorOuter, layout.gapDegrees);
        // Doors, like the barriers below, are stored in the order of the layout's arrays, so an
        // index means the same part in both.
        circle.pDoors.emplace_back(door);
    }
    for (int b = 0; b < clMaze::cNUM_BARRIERS; ++b) {
        // The layout must not ask for a reach whose tip is 0 (outward in slot 0, inward in slot
        // 3): barrierSpan would then return a bar running from the centre to the wall.
        const maze::Span span = maze::barrierSpan(layout.slot, layout.barrierReach[static_cast<size_t>(b)]);
        const float angle = layout.barrierDegrees[static_cast<size_t>(b)];
        // Length along the radius first, width second. An outward barrier in slot 1 runs from 2.27
        // to 2.82, so it is 0.55 long with its middle at 2.545.
        const Vec2 size{span.to - span.from, maze::kBarrierWidth};
        SceneObject& barrier = s.create("Barrier" + std::to_string(b), &ring);
        barrier.setActive(false);
        barrier.setTag(clGameDefs::cTAG_BARRIER);
        barrier.transform().setLocalPosition(polar(0.5f * (span.from + span.to), angle));
        // The same angle serves for place and rotation, which points the bar's long side along the
        // radius.
        barrier.transform().setLocalRotation(angle);
        shape(barrier, engine::Shape::roundedRect(size, 0.04f), kBarrierColor, "Maze", 1);
        auto& volume = barrier.addComponent<engine::BoxCollider2D>();
        // The collider takes the full rectangle, so it reaches slightly past the drawn corners,
        // which are rounded by 0.04.
        volume.size = size;
        volume.isTrigger = true;
        circle.pBarriers.emplace_back(barrier);
    }
    return ring;
}

SceneObject& buildMaze(Scene& s, const maze::Layout& layout) {
    SceneObject& root = s.create("Maze");
    auto& maze = root.addComponent<clMaze>();
    // The goal at the centre, and faint marks on the piece's tracks.
    SceneObject& goal = s.create("Goal", &root);
    // Larger than the piece's 0.15, so a rim of 0.07 still shows around a piece resting at the
    // centre.
    shape(goal, engine::Shape::circle(0.22f), {1.0f, 1.0f, 1.0f, 0.35f}, "Maze");
    // Stops before the last track, whose radius is 0: the goal already marks it. The marks hang
    // from the maze's root rather than a ring, so a turning ring does not carry them along.
    for (int t = 0; t + 1 < maze::kTracks; ++t) {
        SceneObject& mark = s.create("TrackMark", &root);
        mark.transform().setLocalPosition({0.0f, -maze::kTrackRadius[static_cast<size_t>(t)], 0.0f});
        shape(mark, engine::Shape::circle(0.045f), {1.0f, 1.0f, 1.0f, 0.35f}, "Maze");
    }
    // Circles keep the layout's order, A to D. Layout and the list of names both hold four
    // entries, which limits cNUM_CIRCLES.
    for (int i = 0; i < clMaze::cNUM_CIRCLES; ++i)
        maze.pCircles[static_cast<size_t>(i)] = buildRing(s, root, i, layout[static_cast<size_t>(i)]);
    return root;
}

SceneObject& buildPlayer(Scene& s) {
    SceneObject& root = s.create("Player");
    root.setTag(clGameDefs::cTAG_PLAYER);
    root.addComponent<clPlayer>();
    // A white disc in a dark rim, as large as its collider: it stands out on every background.
    shape(root, engine::Shape::circle(maze::kPieceRadius), kPieceEdge, "Player", 0);
    SceneObject& core = s.create("Core", &root);
    shape(core, engine::Shape::circle(maze::kPieceRadius - kPieceRim), kPieceColor, "Player", 1);
    // The collider sits on the tagged root beside clPlayer, not on the core, and takes the rim's
    // radius rather than the core's.
    root.addComponent<engine::CircleCollider2D>().radius = maze::kPieceRadius;
    return root;
}

SceneObject& buildEngine(Scene& s) {
    SceneObject& root = s.create("Engine");
    root.addComponent<clEngine>();
    return root;
}

SceneObject& buildPlayfield(Scene& s) {
    SceneObject& root = s.create("Playfield");
    auto& playfield = root.addComponent<clPlayfield>();
    // Each folder is an empty child at the root's own place; clPlayfield receives its transform
    // directly, so its name is not needed to find it.
    playfield.pFolder.pPlayers = s.create("Players", &root).transform();
    playfield.pFolder.pPieces = s.create("Pieces", &root).transform();
    playfield.pFolder.pItems = s.create("Items", &root).transform();
    playfield.pFolder.pEnemies = s.create("Enemies", &root).transform();
    playfield.pFolder.pParticles = s.create("Particles", &root).transform();
    return root;
}

// Makes a label without text or position and returns an entry pointing at its transform and text.
// With the anchor at the middle left, a longer value grows to the right.
clHUD::clEntry hudEntry(Scene& s, SceneObject& hud, const char* name) {
    SceneObject& o = s.create(name, &hud);
    auto& label = o.addComponent<engine::TextLabel>();
    label.setFont("Comfortaa-Bold");
    label.setCharacterSize(0.5f);
    label.anchor = engine::TextAnchor::MiddleLeft;
    label.color = kHudText;
    label.setSortingLayerName("HUD");
    clHUD::clEntry entry;
    entry.pTransform = o.transform();
    entry.pValue = label;
    return entry;
}

SceneObject& buildHud(Scene& s) {
    SceneObject& root = s.create("HUD");
    auto& hud = root.addComponent<clHUD>();
    hud.pTime = hudEntry(s, root, "Time");
    hud.pLevel = hudEntry(s, root, "Level");
    SceneObject& pause = s.create("Pause", &root);
    // With half of its 0.6 width added, the button's right edge starts at 3.05, just within
    // kVisibleHalfWidth (3.06).
    pause.transform().setLocalPosition({2.75f, 4.5f, -1.0f});
    auto& sprite = pause.addComponent<engine::SpriteRenderer>();
    sprite.texture = art::pauseIcon();
    sprite.size = {0.6f, 0.6f};
    sprite.setSortingLayerName("HUD");
    // The touch area equals the sprite's size; change both together.
    pause.addComponent<engine::BoxCollider2D>().size = {0.6f, 0.6f};
    auto& button = pause.addComponent<clButton>();
    button.pScale = 1.0f;
    pause.addComponent<TopBandLayout>();
    hud.pBtPause.pTransform = pause.transform();
    hud.pBtPause.pRenderer = sprite;
    hud.pBtPause.pScript = button;
    return root;
}

// The look of one of the game's particle effects: a short burst that runs out by itself.
struct EffectLook {
    // Used twice: after "PAR_" as the object's name, and after the particle path as the template's
    // name.
    const char* name;
    // Bursts have to start within this time, as emission does not loop: the goal's second burst,
    // at 0.12, falls inside its 0.2.
    float duration;
    float lifetime;
    std::vector<engine::ParticleSystem::Burst> bursts;
    float speedMin, speedMax;
    float sizeMin, sizeMax;
    Color startColor, endColor;
    float endSizeFactor;
    Vec2 gravity;
    // Must hold the particles alive together. The goal's first 70 live for 1 second and are still
    // there when 40 more come at 0.12, which makes 110 of the 160 allowed.
    int maxParticles;
    bool followsBackground = false;  // dark or light, whichever stands out on the level's colour
};

// A fading trace left where the piece hopped from; a burst of joy at the centre; a hard spark
// where the piece broke.
const EffectLook kGhost{clGameDefs::cPARTICLE_GHOST, 0.1f, 0.45f, {{0.0f, 10}}, 0.05f, 0.35f, 0.16f, 0.22f,
                        {1.0f, 1.0f, 1.0f, 0.7f}, {1.0f, 1.0f, 1.0f, 0.0f}, 0.3f, {0.0f, 0.0f}, 32};
const EffectLook kGoal{clGameDefs::cPARTICLE_GOAL, 0.2f, 1.0f, {{0.0f, 70}, {0.12f, 40}}, 1.2f, 4.2f, 0.08f, 0.2f,
                       {1.0f, 0.93f, 0.45f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}, 0.2f, {0.0f, -2.5f}, 160};
// The closing `true` sets followsBackground, so this effect alone gets a SparkContrast; the
// near-black here is its starting colour.
const EffectLook kCollision{clGameDefs::cPARTICLE_COLLISION, 0.05f, 0.45f, {{0.0f, 40}}, 2.5f, 5.5f, 0.09f, 0.17f,
                            {0.08f, 0.06f, 0.09f, 1.0f}, {0.08f, 0.06f, 0.09f, 0.0f}, 0.3f, {0.0f, 0.0f}, 64, true};

SceneObject& buildEffect(Scene& s, const EffectLook& look) {
    SceneObject& root = s.create(std::string("PAR_") + look.name);
    auto& ps = root.addComponent<engine::ParticleSystem>();
    ps.setSortingLayerName("Particles");
    // With no looping and no steady rate, the bursts are the sole source of particles. Either one
    // would keep the effect going, and it could not run out and be removed.
    ps.looping = false;
    ps.emissionRate = 0.0f;
    ps.duration = look.duration;
    ps.startLifetime = look.lifetime;
    ps.bursts = look.bursts;
    ps.startSpeedMin = look.speedMin;
    ps.startSpeedMax = look.speedMax;
    ps.startSizeMin = look.sizeMin;
    ps.startSizeMax = look.sizeMax;
    ps.startColor = look.startColor;
    ps.endColor = look.endColor;
    ps.endSizeFactor = look.endSizeFactor;
    ps.gravity = look.gravity;
    ps.maxParticles = look.maxParticles;
    if (look.followsBackground) root.addComponent<SparkContrast>();
    auto& destruct = root.addComponent<clAutoDestructParticleSystem>();
    // The removal behaviour works from a list, so the system has to be entered in it with
    // autoDestruct set.
    clParticleData entry;
    entry.particleSystem = ps;
    entry.autoDestruct = true;
    destruct.particles.push_back(entry);
    return root;
}

SceneObject& buildMainCamera(Scene& s) {
    SceneObject& root = s.create("MainCamera");
    root.setTag(clGameDefs::cTAG_CAMERA);
    root.transform().setLocalPosition({0.0f, 0.0f, -10.0f});
    auto& camera = root.addComponent<engine::Camera>();
    // This is half the view's height: 14.8 units from top to bottom.
    camera.orthographicSize = 7.4f;  // screens taller than 0.45 get their size from the fitting
    camera.backgroundColor = clGameDefs::cBACKGROUND_COLOR_DEFAULT;
    // The exact complement of the menu camera's mask, so a layer is drawn by one camera or the
    // other. A layer moved between them must change in both masks, or it is drawn twice or not at
    // all.
    camera.cullingMask = ~((1u << kLayerUI) | (1u << kLayerSwipeControl));
    camera.depth = 0;
    camera.clearWithBackground = true;
    root.addComponent<clMainCamera>();
    return root;
}

SceneObject& buildMenuCamera(Scene& s) {
    SceneObject& root = s.create("MenuCamera");
    root.transform().setLocalPosition({0.0f, 0.0f, -10.0f});
    auto& camera = root.addComponent<engine::Camera>();
    camera.orthographicSize = kMenuCameraSize;
    camera.cullingMask = (1u << kLayerUI) | (1u << kLayerSwipeControl);
    camera.depth = 1;
    // This camera draws second, by its depth of 1; clearing here would wipe out the play picture
    // beneath it.
    camera.clearWithBackground = false;
    root.addComponent<clMenuCamera>();
    return root;
}

}  // namespace

void registerMazeTemplate(engine::Runtime& runtime, const maze::Layout& layout) {
    // The layout is captured by value because the builder runs later, when the caller's own layout
    // may be gone.
    runtime.templates().add(clGameDefs::cPREFAB_MAZE_NAME,
                            [layout](Scene& s) -> SceneObject& { return buildMaze(s, layout); });
}

void registerGameplayTemplates(engine::Runtime& runtime) {
    engine::TemplateRegistry& t = runtime.templates();
    t.add(clGameDefs::cPREFAB_ENGINE_NAME, buildEngine);
    registerMazeTemplate(runtime, maze::kLayout);
    t.add(std::string(clGameDefs::cPREFAB_CHARACTERS_PATH) + clGameDefs::cPREFAB_PLAYER_NAME, buildPlayer);
    t.add(clGameDefs::cPREFAB_PLAYFIELD_PATH, buildPlayfield);
    t.add(clGameDefs::cPREFAB_HUD_NAME, buildHud);
    // Each builder keeps a copy of the pointer, not of the loop variable's address; the looks are
    // constants at namespace scope and so outlive the registry's use of them during play.
    for (const EffectLook* look : {&kGhost, &kGoal, &kCollision})
        t.add(std::string(clGameDefs::cPREFAB_PARTICLE_PATH) + look->name,
              [look](Scene& s) -> SceneObject& { return buildEffect(s, *look); });
    t.add(kMainCameraTemplate, buildMainCamera);
    t.add(kMenuCameraTemplate, buildMenuCamera);
}

}  // namespace content
