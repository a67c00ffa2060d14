/*
 * Accepts a notification's texts and returns without sending or storing anything.
 */
#include "src/platform/clToolsWrapper.h"

void clToolsWrapper::mAddNotification(const std::string&, const std::string&, const std::string&, const std::string&,
                                      const std::string&) {}
