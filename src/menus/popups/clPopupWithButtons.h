#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/render/TextLabel.h"
#include "engine/scene/Ref.h"
#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clMenuTouchComponent.h"
#include "src/menus/popups/clPopup.h"

// One button of a popup: the touch button and the label that shows its text.
struct stPopupButton {
    engine::Ref<clMenuTouchComponent> button;
    engine::Ref<engine::TextLabel> text;
};

// A caption, a message and N buttons, A first. The OK, yes/no and yes/no/cancel kinds differ
// only in N; their templates fill `buttons` from one table of button rows.
template <size_t N>
class clPopupWithButtons : public clPopup {
public:
    static constexpr size_t cBUTTON_COUNT = N;

    engine::Ref<engine::TextLabel> caption;
    engine::Ref<engine::TextLabel> message;
    std::array<stPopupButton, N> buttons;

    void beforeFirstStep() override {
        bool complete = caption && message && pivot;
        for (const stPopupButton& b : buttons) complete = complete && b.button && b.text;
        ReportIfIncomplete(complete);
    }
    void SetCaption(const std::string& text) override { SetLabel(caption, text); }
    void SetMessage(const std::string& text) override { SetLabel(message, text); }
    void SetButtonAText(const std::string& text) override { SetText(0, text); }
    void SetButtonBText(const std::string& text) override { SetText(1, text); }
    void SetButtonCText(const std::string& text) override { SetText(2, text); }
    void SetButtonANotification(const std::string& name) override { Point(0, name); }
    void SetButtonBNotification(const std::string& name) override { Point(1, name); }
    void SetButtonCNotification(const std::string& name) override { Point(2, name); }

private:
    // A kind leaves the setters of the buttons it does not have as they are in the base.
    void SetText(size_t index, const std::string& text) {
        if (index < N) SetLabel(buttons[index].text, text);
    }
    void Point(size_t index, const std::string& name) {
        if (index < N) PointButton(buttons[index].button, name);
    }
};
