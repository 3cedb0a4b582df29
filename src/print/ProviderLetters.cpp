/*
 * Keeps each letter form on the stack for its modal run, so the form dies as the function returns.
 */
#include "print/ProviderLetters.h"

#include "platform/ModalRunner.h"
#include "print/LetterForms.h"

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
