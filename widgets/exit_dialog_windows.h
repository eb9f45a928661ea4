#pragma once
// frmExit and frmOtherExit: a parchment with a message and two picture
// buttons. OK and cancel call the model's hooks; cancel only closes. Each is
// centred over the table window every time it is shown.

#include "view/windows/exit_dialogs.h"
#include "widgets/side_window.h"

namespace tarvo {

struct ExitButtons {
  QRect ok, cancel;
  int okPicture = 0, cancelPicture = 0;  // normal pictures; the hover picture follows each
};

class ExitChoiceWindow : public SideWindow {
 public:
  void Sync() override;
  const ExitButtons& Buttons() const { return buttons_; }

 protected:
  ExitChoiceWindow(QWidget* table, PictureCache& pictures, ExitChoice& model, QSize client,
                   bool topMost, const ExitButtons& buttons);
  void PaintContent(QPainter& p) override;
  virtual void PaintLabels(QPainter& p) = 0;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent*) override;

 private:
  int ButtonAt(const QPoint& at) const;  // 0 OK, 1 cancel, -1 none
  void Hover(int button);

  ExitChoice& m_;
  ExitButtons buttons_;
  int hovered_ = -1;
  uint64_t synced_ = ~0ull;
};

class ExitDialogWindow : public ExitChoiceWindow {
 public:
  ExitDialogWindow(QWidget* table, PictureCache& pictures, ExitDialog& model, int okPicture,
                   int cancelPicture);

 protected:
  void PaintLabels(QPainter& p) override;

 private:
  ExitDialog& d_;
};

class OtherExitWindow : public ExitChoiceWindow {
 public:
  OtherExitWindow(QWidget* table, PictureCache& pictures, OtherExitDialog& model, int okPicture,
                  int cancelPicture);

 protected:
  void PaintLabels(QPainter& p) override;

 private:
  OtherExitDialog& d_;
};

}  // namespace tarvo
