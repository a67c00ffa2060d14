/*
 * Checks before the first step that the texts, button and pivot are set.
 */
#include "src/menus/popups/clPopupOk.h"

#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clMenuTouchComponent.h"

void clPopupOk::beforeFirstStep() { ReportIfIncomplete(caption && message && buttonA && buttonAText && pivot); }
