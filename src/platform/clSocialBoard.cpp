/*
 * Fills the board's labels and slots and takes it from opening to destruction. A further mShow on
 * an open board overwrites its content. While the board is open, frameStep waits for a press to
 * begin and end, then calls mClose, which starts the exit animation and schedules the destruction.
 * The closing flag is not cleared once set, so a closing board has to be replaced, not shown
 * again.
 */
#include "src/platform/clSocialBoard.h"

#include "engine/input/Input.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Scene.h"
#include "src/menus/clMenuColorFader.h"
#include "src/menus/clMenuPositionComponent.h"

void clSocialBoard::mShow(const stContent& aContent) {
    engine::Trace::write("popup", sceneObject().name());
    mSetText(title, aContent.pTitle);
    mFillEntries(aContent.pEntries);
    mSetText(message, aContent.pMessage);
    mSetText(footerName, aContent.pFooter.pName);
    mSetText(footerValue, aContent.pFooter.pValue);
    if (pivot) pivot->SpringToShowingPosition(0.0f);
}

void clSocialBoard::mFillEntries(const std::vector<stEntry>& aEntries) {
    // Goes through the slots, not the entries, so that slots filled by an earlier mShow are
    // switched off: with 12 slots and 5 entries, indices 5 to 11 go inactive.
    for (size_t i = 0; i < entrySlots.size(); ++i) {
        const bool used = i < aEntries.size();
        if (engine::SceneObject* slot = entrySlots[i].get()) slot->setActive(used);
        if (!used) continue;
        const stEntry& entry = aEntries[i];
        // The parallel lists may be shorter than entrySlots or hold null references; such parts
        // are skipped.
        if (i < entryNames.size()) mSetText(entryNames[i], entry.pName);
        if (i < entryMarks.size() && entryMarks[i]) entryMarks[i]->color = entry.pMuted ? mutedMarkColor : markColor;
        if (i < entryValues.size() && entryValues[i]) {
            entryValues[i]->setText(entry.pValue);
            entryValues[i]->color = entry.pMuted ? mutedColor : valueColor;
        }
    }
}

void clSocialBoard::mSetText(const engine::Ref<engine::TextLabel>& aLabel, const std::string& aText) {
    if (aLabel) aLabel->setText(aText);
}

void clSocialBoard::frameStep() {
    if (closing) return;
    bool began = false;
    bool ended = false;
    if (engine::Input::touchCount() > 0) {
        const engine::TouchPhase phase = engine::Input::touch(0).phase;
        began = phase == engine::TouchPhase::Began;
        ended = phase == engine::TouchPhase::Ended;
    }
    if (engine::Input::deviceType() == engine::DeviceType::Desktop) {
        began = began || engine::Input::mouseButtonDown(engine::MouseButton::Left);
        ended = ended || engine::Input::mouseButtonUp(engine::MouseButton::Left);
    }
    // Only a press that began on the open board counts: the tap that opened it does not close it.
    if (began) pressed = true;
    // Checked after pressed is set, so a click that goes down and up within one frame still closes
    // the board.
    if (ended && pressed) mClose();
}

void clSocialBoard::mClose() {
    if (closing) return;
    // Keeps frameStep and repeated mClose calls from restarting the exit while the object lives on
    // for closeTime seconds.
    closing = true;
    if (pivot) pivot->SpringToHiddenPosition(0.0f);
    if (dimmer) dimmer->FadeOut(false);
    sceneObject().scene().destroy(sceneObject(), closeTime);
}
