#include "src/core/clDebug.h"

#include "engine/render/Gui.h"
#include "engine/scene/Runtime.h"

clDebug& clDebug::Instance() {
    if (!pInstance) {
        engine::SceneObject& holder = engine::Runtime::current().scene().create(cOBJECT_NAME);
        pInstance = &holder.addComponent<clDebug>();
    }
    return *pInstance;
}

void clDebug::mLog(const std::string& aName, const std::string& aValue) {
    Instance().mEntry(aName).mLog(aValue);
}

clDebugEntry& clDebug::mEntry(const std::string& aName) {
    for (clDebugEntry& entry : pEntries)
        if (entry.pName == aName) return entry;
    return pEntries.emplace_back(aName);
}

void clDebug::onCreate() {
    if (pInstance && pInstance != this) {
        sceneObject().scene().destroy(sceneObject());
        return;
    }
    // The program has a single scene, so surviving a change of scene asks for nothing more.
    pInstance = this;
}

void clDebug::frameStep() {
    // The two line breaks keep the list below the box's title.
    pResults = "\n\n";
    for (const clDebugEntry& entry : pEntries) pResults += entry.pName + " Value: " + entry.pValue + "\n";
}

void clDebug::guiPass() {
    // The default depth, under the fades; the depth is shared with the other behaviours' passes.
    engine::Gui::setDepth(cGUI_DEPTH);
    engine::Gui::box(pDisplayRect, "Debug");
    engine::Gui::label(pDisplayRect, pResults);
}

void clDebug::onApplicationQuit() { pInstance = nullptr; }
