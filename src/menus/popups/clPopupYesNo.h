#pragma once

#include "src/menus/popups/clPopupWithButtons.h"

// A caption, a message and two buttons.
class clPopupYesNo : public clPopupWithButtons<2> {};
