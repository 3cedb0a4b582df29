/*
 * Each call builds a fresh form on the stack, so nothing typed carries over to the next.
 */
#include "print/gui/ProviderLetters.h"

#include "platform/gui/ModalRunner.h"
#include "print/gui/LetterForms.h"

namespace print {

void ShowAnbRegForm(QWidget *parent) {
  TAnbRegForm form(parent);
  platform::ModalRunner::run(form);
}

void ShowWerbeForm(QWidget *parent) {
  TWerbeForm form(parent);
  platform::ModalRunner::run(form);
}

}  // namespace print
