/*
 * Holds the installed service as a plain pointer, so its owner must install null before destroying
 * it. The local service is created at first need.
 */
#include "src/platform/clSocialService.h"

#include "src/platform/clLocalSocialService.h"

namespace {
clSocialService* gInstalled = nullptr;
}  // namespace

clSocialService& clSocialService::mActive() {
    if (gInstalled) return *gInstalled;
    static clLocalSocialService local;
    return local;
}

void clSocialService::mInstall(clSocialService* aService) { gInstalled = aService; }
