/*
 * Checks before the first step that caption, message and pivot are set.
 */
#include "src/menus/popups/clPopupNoButtons.h"

void clPopupNoButtons::beforeFirstStep() { ReportIfIncomplete(caption && message && pivot); }
