/*
 * Checks that a camera converts between screen pixels and world points in both directions on three
 * tall screen shapes, and that cameras are listed for drawing by depth. Each test builds its own
 * Runtime, and the camera takes its aspect from the size set on that runtime's Screen.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/CameraList.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Screen.h"

using namespace engine;

namespace {

struct Aspect {
    int width, height;
};

class CameraConversions : public ::testing::TestWithParam<Aspect> {};

TEST_P(CameraConversions, ScreenAndWorldPointsMapBothWays) {
    const Aspect a = GetParam();
    Runtime rt;
    Screen::of(rt).setSize(a.width, a.height);
    SceneObject& o = rt.scene().create("cam");
    o.transform().setLocalPosition({0, 0.5f, -10});
    Camera& cam = o.addComponent<Camera>();
    cam.orthographicSize = 5.0f;
    EXPECT_NEAR(cam.aspect(), float(a.width) / float(a.height), 1e-6);

    // The screen's centre is the camera's position; its top edge is orthographicSize above.
    const Vec3 centre = cam.screenToWorldPoint({a.width / 2.0f, a.height / 2.0f, 0});
    EXPECT_NEAR(centre.x, 0, 1e-5);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5);
    EXPECT_NEAR(centre.z, -10, 1e-5);
    // With the camera at y 0.5 and a half-height of 5, the top edge is at 5.5. On 768 x 1024 the
    // aspect is 0.75, so the right edge is at x 3.75. The z passed in is a distance from the
    // camera: -10 + 10 gives 0.
    const Vec3 topRight = cam.screenToWorldPoint({float(a.width), float(a.height), 10});
    EXPECT_NEAR(topRight.y, 5.5f, 1e-4);
    EXPECT_NEAR(topRight.x, 5.0f * cam.aspect(), 1e-4);
    EXPECT_NEAR(topRight.z, 0, 1e-5);
    const Vec3 bottomLeft = cam.screenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(bottomLeft.y, -4.5f, 1e-4);

    const Vec3 world{1.25f, -2.0f, 0};
    const Vec3 screen = cam.worldToScreenPoint(world);
    // The point lies on the plane z = 0, which is 10 in front of the camera.
    const Vec3 back = cam.screenToWorldPoint({screen.x, screen.y, 10});
    EXPECT_NEAR(back.x, world.x, 1e-4);
    EXPECT_NEAR(back.y, world.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(PhoneAspects, CameraConversions,
                         ::testing::Values(Aspect{768, 1024}, Aspect{540, 960}, Aspect{540, 1170}));

TEST(Cameras, DrawInDepthOrder) {
    Runtime rt;
    Camera& menu = rt.scene().create("menu").addComponent<Camera>();
    menu.depth = 1;
    // Made second and left at its default depth, so creation order alone would fail the checks
    // below.
    Camera& game = rt.scene().create("game").addComponent<Camera>();
    ASSERT_EQ(CameraList::of(rt).inDrawOrder().size(), 2u);
    EXPECT_EQ(CameraList::of(rt).inDrawOrder()[0], &game);
    EXPECT_EQ(CameraList::of(rt).inDrawOrder()[1], &menu);
}

}  // namespace
