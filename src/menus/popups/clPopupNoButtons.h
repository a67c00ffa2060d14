#pragma once

#include "src/menus/popups/clPopup.h"

// A caption and a message, closed by its timeout or by its requester.
class clPopupNoButtons : public clPopup {
public:
    engine::Ref<engine::TextLabel> caption;
    engine::Ref<engine::TextLabel> message;

    void beforeFirstStep() override;
    void SetCaption(const std::string& text) override { SetLabel(caption, text); }
    void SetMessage(const std::string& text) override { SetLabel(message, text); }
};
