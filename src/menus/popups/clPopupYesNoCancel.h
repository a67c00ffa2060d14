#pragma once

#include "src/menus/popups/clPopupWithButtons.h"

// A caption, a message and three buttons.
class clPopupYesNoCancel : public clPopupWithButtons<3> {};
