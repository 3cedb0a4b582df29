#pragma once
// Drivers for the information pages.
#include "support/MainWindowFixture.h"

#include <gtest/gtest.h>
#include <QPlainTextEdit>
#include <QStringList>

namespace info_test {

// A driver that only closes the page with its OK button, noting that it was opened.
template <typename Page>
void closeWhenShown(int *opened) {
  testing_support::drive<Page>([opened](Page &page) {
    ++*opened;
    page.OKButton->click();
  });
}

inline QStringList memoLines(const QPlainTextEdit &memo) { return memo.toPlainText().split(QLatin1Char('\n')); }

}  // namespace info_test
