#pragma once
// Opens the two letters to the publisher, each modal and destroyed when it closes: the
// registration form and the request for advertising material. The provider information
// page calls them.
class QWidget;

namespace print {
void ShowAnbRegForm(QWidget *parent);
void ShowWerbeForm(QWidget *parent);
}  // namespace print
