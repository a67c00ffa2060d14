#pragma once

#include "src/menus/popups/clPopupWithButtons.h"

// A caption, a message and one button.
class clPopupOk : public clPopupWithButtons<1> {};
