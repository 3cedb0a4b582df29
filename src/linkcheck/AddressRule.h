#pragma once
// Which addresses a check leaves alone unless the user allows it: loopback, private,
// link-local and other addresses that do not lead into the public Internet. A catalogue
// entry that was merged or imported must not make the check knock at the user's router.
#include <QHostAddress>

namespace linkcheck {

bool isLocalAddress(const QHostAddress &address);

}  // namespace linkcheck
