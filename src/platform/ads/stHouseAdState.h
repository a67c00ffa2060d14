#pragma once

#include <string>

// What the local service keeps of each full-screen house advert it has handed out.
struct stHouseAdState {
    std::string pUnitId;
    bool pUsed = false;       // shown, or failed to show: a full-screen advert is good for once
    bool pDestroyed = false;  // raises no more events
};
