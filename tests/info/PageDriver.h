#pragma once
// Drivers for the information pages: the next dialog shown must be of the given class.
#include "platform/ModalRunner.h"

#include <gtest/gtest.h>
#include <QDialog>
#include <QPlainTextEdit>
#include <QStringList>
#include <functional>

namespace info_test {

template <typename Page>
void drive(std::function<void(Page &)> work) {
  platform::ModalRunner::pushDriver([work](QDialog &dialog) {
    auto *page = dynamic_cast<Page *>(&dialog);
    ASSERT_NE(page, nullptr) << dialog.objectName().toStdString();
    work(*page);
  });
}

// A driver that only closes the page with its OK button, noting that it was opened.
template <typename Page>
void closeWhenShown(int *opened) {
  drive<Page>([opened](Page &page) {
    ++*opened;
    page.OKButton->click();
  });
}

inline QStringList memoLines(const QPlainTextEdit &memo) { return memo.toPlainText().split(QLatin1Char('\n')); }

}  // namespace info_test
