#pragma once
// The game's rules from the page that ships with the program, in a plain
// window of its own: for when the rules web page cannot be opened.

#include <QString>
#include <QTextBrowser>
#include <QWidget>

namespace tarvo {

class RulesWindow : public QWidget {
 public:
  // A page that cannot be read leaves a line saying so, never an empty window.
  explicit RulesWindow(const QString& pageFile);
  QTextBrowser* Page() { return page_; }

  static constexpr const char* kTitle = "Tarvo 游戏规则";

 private:
  QTextBrowser* page_;
};

}  // namespace tarvo
