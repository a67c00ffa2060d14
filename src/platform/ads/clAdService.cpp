/*
 * Keeps the current service in a function-local static, built on first use and null until one is
 * set.
 */
#include "src/platform/ads/clAdService.h"

namespace {
std::shared_ptr<clAdService>& current() {
    static std::shared_ptr<clAdService> service;
    return service;
}
}  // namespace

clAdService* clAdService::mCurrent() { return current().get(); }

void clAdService::mSetCurrent(std::shared_ptr<clAdService> aService) { current() = std::move(aService); }
