#include "support/MainWindowFixture.h"
