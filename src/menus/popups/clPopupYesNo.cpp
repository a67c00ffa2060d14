/*
 * Checks before the first step that the texts, both buttons with their labels and the pivot are
 * set.
 */
#include "src/menus/popups/clPopupYesNo.h"

#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clMenuTouchComponent.h"

void clPopupYesNo::beforeFirstStep() {
    ReportIfIncomplete(caption && message && buttonA && buttonAText && buttonB && buttonBText && pivot);
}
