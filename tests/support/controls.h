// Finding a window's controls by the object names its layout gives them, and clicking buttons.
#pragma once

#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

namespace velloran::testing {

template <class T>
T* Find(QWidget* parent, const char* name) {
  return parent->findChild<T*>(QString::fromLatin1(name));
}

inline void Click(QWidget* window, const char* name) {
  QTest::mouseClick(Find<QPushButton>(window, name), Qt::LeftButton);
}

}  // namespace velloran::testing
