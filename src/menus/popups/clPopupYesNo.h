#pragma once

#include "src/menus/popups/clPopup.h"

// A caption, a message and two buttons.
class clPopupYesNo : public clPopup {
public:
    engine::Ref<engine::TextLabel> caption;
    engine::Ref<engine::TextLabel> message;
    engine::Ref<clMenuTouchComponent> buttonA;
    engine::Ref<engine::TextLabel> buttonAText;
    engine::Ref<clMenuTouchComponent> buttonB;
    engine::Ref<engine::TextLabel> buttonBText;

    void beforeFirstStep() override;
    void SetCaption(const std::string& text) override { SetLabel(caption, text); }
    void SetMessage(const std::string& text) override { SetLabel(message, text); }
    void SetButtonAText(const std::string& text) override { SetLabel(buttonAText, text); }
    void SetButtonBText(const std::string& text) override { SetLabel(buttonBText, text); }
    void SetButtonANotification(const std::string& name) override { PointButton(buttonA, name); }
    void SetButtonBNotification(const std::string& name) override { PointButton(buttonB, name); }
};
