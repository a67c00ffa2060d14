/*
 * Checks before the first step that the texts, all three buttons with their labels and the pivot
 * are set.
 */
#include "src/menus/popups/clPopupYesNoCancel.h"

#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clMenuTouchComponent.h"

void clPopupYesNoCancel::beforeFirstStep() {
    ReportIfIncomplete(caption && message && buttonA && buttonAText && buttonB && buttonBText && buttonC &&
                       buttonCText && pivot);
}
