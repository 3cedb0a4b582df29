#pragma once
// Opens the statistics window "Statistik zu Linkorb" over the main window's catalogue and
// category tables; the information pages call it.
namespace mainwin {
class TNetForm;
}

namespace maintenance {
void ShowStatForm(mainwin::TNetForm &net);
}
