// The keyboard focus shown on a list that has no line of its own to show it on: an empty list,
// or one whose current line is scrolled out of sight, gets the style's focus frame inside its
// edge while it holds the focus.
#pragma once

class QAbstractItemView;

namespace velloran {

void ShowFocusWhenNoLineDoes(QAbstractItemView* view);

}  // namespace velloran
