#include "client/table_windows.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "client/desktop_ports.h"

namespace tarvo {
namespace {

constexpr const char* kRulesPath = "/gameinfo/tarvo/index.php";
constexpr const char* kExitTitle = "退出";
constexpr const char* kExitQuestion = "确定要退出游戏吗？";
constexpr const char* kRunningAwayWarning = "游戏正在进行，逃跑会扣分！";

}  // namespace

void TableWindows::BringTableForward() {
  table_.setWindowState(table_.windowState() & ~Qt::WindowMinimized);
  table_.show();
  table_.activateWindow();
}

void TableWindows::ShowInvalidPlay(bool shown) {
  if (!shown) {
    if (notice_) notice_->hide();
    return;
  }
  if (!notice_) notice_ = std::make_unique<InvalidPlayNotice>(&table_);
  notice_->ShowOverTable();
}

void TableWindows::OpenRules() {
  QDesktopServices::openUrl(QUrl(QStringLiteral("http://") + QString::fromStdString(webHost) +
                                 QString::fromUtf8(kRulesPath)));
}

// The exit confirmation until its own window exists: the question, then the
// same way out as the lobby's leave request.
void TableWindows::ToggleExitDialog() {
  if (!DesktopNotifier::Quiet()) {
    QString text = QString::fromUtf8(kExitQuestion);
    if (handInProgress && handInProgress())
      text = QString::fromUtf8(kRunningAwayWarning) + "\n" + text;
    const auto answer = QMessageBox::question(&table_, QString::fromUtf8(kExitTitle), text);
    if (answer != QMessageBox::Yes) return;
  }
  if (leave) leave();
}

void TableWindows::MinimizeTableAndLobby() {
  table_.showMinimized();
  lobby_.Minimize();
}

}  // namespace tarvo
