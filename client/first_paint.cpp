/*
 * A watcher object filters the widget's events until its first paint, then queues the task once.
 */
#include "client/first_paint.h"

#include <QEvent>
#include <QTimer>

namespace tarvo {
namespace {

class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget* widget, std::function<void()> task)
      : QObject(widget), task_(std::move(task)) {
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // With the widget as context, the task is dropped if the widget is destroyed before it runs.
      QTimer::singleShot(0, watched, std::move(task_));
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> task_;
};

}  // namespace

void AfterFirstPaint(QWidget* widget, std::function<void()> task) {
  new FirstPaintWatch(widget, std::move(task));
}

}  // namespace tarvo
