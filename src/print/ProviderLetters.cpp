// Placeholder until the letters land: the information pages link against it.
#include "print/ProviderLetters.h"

namespace print {
void ShowAnbRegForm(QWidget *) {}
void ShowWerbeForm(QWidget *) {}
}  // namespace print
