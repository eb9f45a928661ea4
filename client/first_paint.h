#pragma once
// Work the first frame does not need waits until the frame is painted.

#include <QWidget>
#include <functional>

namespace tarvo {

// Runs the task once, from the event loop, just after the widget's first
// paint.
void AfterFirstPaint(QWidget* widget, std::function<void()> task);

}  // namespace tarvo
