/*
 * Leaves the out-of-line iOS operations empty: the Game Center identifier is an empty string
 * whatever is passed, and notifications, sharing and impact feedback have no effect.
 */
#include "src/platform/clIOSTools.h"

std::string clIOSTools::mGetGameCenterID(const std::string&) { return {}; }

void clIOSTools::mAddNotification(const std::string&, const std::string&, const std::string&, const std::string&,
                                  const std::string&) {}

void clIOSTools::mShareMedia(const std::string&, const std::string&) {}

void clIOSTools::mShareMedia(const std::string&, const std::string&, const std::shared_ptr<engine::Texture>&) {}

void clIOSTools::Impact(ImpactFeedback) {}
