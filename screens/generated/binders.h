#pragma once
// The binders are the screen framework's (every screen family binds widgets
// with them); the generated screens reach them under this name.

#include "plix/screen/rhmi_helpers.h"
