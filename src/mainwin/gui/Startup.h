#pragma once
// The start-up of linkorb, shared by main() and the window tests so that both run the
// same steps in the same order.
#include "mainwin/gui/TNetForm.h"

#include <memory>

namespace mainwin {

// Sets the program's title and help file, shows the banner while the main window is
// built and loaded, creates the add-to-profile dialog, then shows the main window. A
// failed load is shown in the error box; the window opens all the same with what was
// loaded, and the dialog is created also then.
std::unique_ptr<TNetForm> startProgram();

}  // namespace mainwin
