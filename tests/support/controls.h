// Finding a window's controls by the object names its layout gives them, clicking buttons, and
// waiting for what the event loop brings about.
#pragma once

#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>
#include <functional>

namespace velloran::testing {

template <class T>
T* Find(QWidget* parent, const char* name) {
  return parent->findChild<T*>(QString::fromLatin1(name));
}

inline void Click(QWidget* window, const char* name) {
  QTest::mouseClick(Find<QPushButton>(window, name), Qt::LeftButton);
}

// Handles events until condition holds, for milliseconds at most; the test then checks what it
// waited for with its own EXPECT or ASSERT, which report a failure (Qt's QTRY macros only return
// from the test).
inline void Eventually(const std::function<bool()>& condition, int milliseconds = 5000) {
  static_cast<void>(QTest::qWaitFor(condition, milliseconds));
}

}  // namespace velloran::testing
