#pragma once

#include "src/menus/popups/clPopup.h"

// A caption, a message and one button.
class clPopupOk : public clPopup {
public:
    engine::Ref<engine::TextLabel> caption;
    engine::Ref<engine::TextLabel> message;
    engine::Ref<clMenuTouchComponent> buttonA;
    engine::Ref<engine::TextLabel> buttonAText;

    void beforeFirstStep() override;
    void SetCaption(const std::string& text) override { SetLabel(caption, text); }
    void SetMessage(const std::string& text) override { SetLabel(message, text); }
    void SetButtonAText(const std::string& text) override { SetLabel(buttonAText, text); }
    void SetButtonANotification(const std::string& name) override { PointButton(buttonA, name); }
};
