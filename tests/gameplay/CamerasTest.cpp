/*
 * Starts the two cameras at several screen shapes and checks the orthographic size each ends with,
 * then checks the playfield's folders. The camera cases build a runtime of their own, set the
 * screen size before the templates are instantiated and take one frame step; the results are then
 * read from clGameRefs, the menu object and a static flag. The playfield test runs on the shared
 * play fixture instead.
 */
#include "PlayFixture.h"

#include "src/gameplay/clMainCamera.h"
#include "src/gameplay/clMenuCamera.h"
#include "src/gameplay/clPlayfield.h"

namespace {

struct FitCase {
    int width, height;
    float size;
    bool tall;
};

class CameraFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CameraFit, MainCameraFitsTheAspectAndTheMenuCameraSpotsTallScreens) {
    const FitCase c = GetParam();
    // clGameRefs and isIphoneX are static and outlive the runtime, so they are cleared here and
    // again at the end; a flag left true by the 600 x 1300 case would otherwise still be set when
    // the next case starts.
    clGameRefs::mClear();
    clMenuCamera::isIphoneX = false;
    engine::Runtime rt;
    content::registerAll(rt);
    engine::Screen::of(rt).setSize(c.width, c.height);
    engine::LogCapture log;
    engine::Log::setQuiet(true);
    rt.scene().instantiate(content::kMainCameraTemplate);
    engine::SceneObject* menu = rt.scene().instantiate(content::kMenuCameraTemplate);
    rt.step(1.0f / 60.0f);
    engine::Log::setQuiet(false);
    const engine::Camera* main = clGameRefs::pMainCamera.pObject->getComponent<engine::Camera>();
    EXPECT_FLOAT_EQ(main->orthographicSize, c.size);
    EXPECT_TRUE(clGameRefs::pMainCamera.pScript->pEnabled);
    EXPECT_TRUE(log.contains("pCamera.aspect: "));
    EXPECT_EQ(clMenuCamera::isIphoneX, c.tall);
    EXPECT_EQ(log.contains("iPhone X detected"), c.tall);
    EXPECT_FLOAT_EQ(menu->getComponent<engine::Camera>()->orthographicSize, c.tall ? 5.6f : content::kMenuCameraSize);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    clGameRefs::mClear();
    clMenuCamera::isIphoneX = false;
}

// Only 600 x 1300 counts as tall: 0.52 above it and 0.4 below it do not, so the flag marks a band
// of aspects and not everything narrow.
INSTANTIATE_TEST_SUITE_P(Aspects, CameraFit,
                         ::testing::Values(FitCase{540, 960, 5.68f, false},    // 0.5625
                                           FitCase{768, 1024, 4.8f, false},    // 0.75
                                           FitCase{600, 960, 5.12f, false},    // 0.625
                                           FitCase{640, 1000, 5.33f, false},   // 0.64
                                           FitCase{600, 1300, 6.8f, true},     // 0.4615
                                           FitCase{520, 1000, 6.8f, false},    // 0.52
                                           FitCase{400, 1000, 7.4f, false}));  // below 0.45: the template's size

TEST(CameraFitRule, EachTestThatHoldsOverridesTheOnesBefore) {
    // The second argument is the size to fall back on: 0.40 lies under the bands and returns the
    // 1.0 passed in.
    EXPECT_FLOAT_EQ(clMainCamera::mFitSize(0.65f, 1.0f), 5.33f);  // between the bands
    EXPECT_FLOAT_EQ(clMainCamera::mFitSize(0.59f, 1.0f), 5.4f);
    EXPECT_FLOAT_EQ(clMainCamera::mFitSize(0.40f, 1.0f), 1.0f);
}

class Playfield : public PlayFixture {};

TEST_F(Playfield, FoldersByKindAndResetClearsTheParticles) {
    clPlayfield& p = *clGameRefs::pPlayfield.pScript.get();
    EXPECT_EQ(p.mGetParentFolder(0)->sceneObject().name(), "Players");
    EXPECT_EQ(p.mGetParentFolder(1)->sceneObject().name(), "Pieces");
    EXPECT_EQ(p.mGetParentFolder(3)->sceneObject().name(), "Items");
    EXPECT_EQ(p.mGetParentFolder(6)->sceneObject().name(), "Enemies");
    EXPECT_EQ(p.mGetParentFolder(100)->sceneObject().name(), "Particles");
    EXPECT_EQ(p.mGetParentFolder(2), nullptr);
    p.mReset();  // nothing to clear
    frame();
    engine::Transform* folder = p.mGetParentFolder(100);
    EXPECT_EQ(folder->childCount(), 0);
    for (const char* name : {"Particles/PAR_Ghost", "Particles/PAR_Goal"}) {
        engine::SceneObject* fx = rt.scene().instantiate(name);
        fx->setParent(&folder->sceneObject());
    }
    EXPECT_EQ(folder->childCount(), 2);
    p.mReset();
    // The count is read after another frame step, so the test promises nothing about the folder
    // right after mReset.
    frame();
    EXPECT_EQ(folder->childCount(), 0);
}

}  // namespace
