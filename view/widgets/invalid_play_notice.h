#pragma once
// ChuPai: the small panel that says the raised cards break the rules. It
// stays over the table window, centred; a click anywhere on it closes it.

#include <QWidget>

namespace tarvo {

class InvalidPlayNotice : public QWidget {
 public:
  explicit InvalidPlayNotice(QWidget* table);
  // Shown centred over the table window, in front.
  void ShowOverTable();

  static constexpr const char* kCaption = "出牌非法";
  static constexpr const char* kText = "不符合规则！";

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override { hide(); }

 private:
  QWidget* table_;
};

}  // namespace tarvo
