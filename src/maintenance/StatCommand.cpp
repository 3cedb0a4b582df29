// Placeholder until the statistics window lands: the information pages link against it.
#include "maintenance/StatCommand.h"

namespace maintenance {
void ShowStatForm(mainwin::TNetForm &) {}
}  // namespace maintenance
