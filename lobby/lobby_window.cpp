/*
 * Builds the window from the given table lines and accounts. Its three buttons call onSit, onLeave
 * and onReconnect, which do nothing until the owner assigns them. AddLine and Restore let the
 * owner reach back into the window.
 */
#include "lobby/lobby_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvo::lobby {

LobbyWindow::LobbyWindow(const QString& title, const QStringList& tables,
                         const QList<QPair<QString, QString>>& accounts)
    : tables_(new QListWidget), accounts_(new QComboBox), log_(new QListWidget) {
  setWindowTitle(title);
  tables_->addItems(tables);
  // Selects the first table. With an empty list there is no row, so currentRow gives -1, and qMax
  // in the sit handler turns that into table 0.
  tables_->setCurrentRow(0);
  // Each item shows the first part of the pair and stores the account as its data, which the sit
  // handler reads back through currentData.
  for (const auto& [shown, account] : accounts) accounts_->addItem(shown, account);
  auto* sit = new QPushButton(QStringLiteral("入座"));
  auto* leave = new QPushButton(QStringLiteral("请求离开"));
  auto* again = new QPushButton(QStringLiteral("请求重连"));
  connect(sit, &QPushButton::clicked, this, [this] {
    if (onSit) onSit(accounts_->currentData().toString(), qMax(0, tables_->currentRow()));
  });
  connect(leave, &QPushButton::clicked, this, [this] {
    if (onLeave) onLeave();
  });
  connect(again, &QPushButton::clicked, this, [this] {
    if (onReconnect) onReconnect();
  });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(accounts_, 1);
  buttons->addWidget(sit);
  buttons->addWidget(leave);
  buttons->addWidget(again);
  auto* column = new QVBoxLayout(this);
  column->addWidget(new QLabel(QStringLiteral("牌桌")));
  column->addWidget(tables_);
  column->addLayout(buttons);
  column->addWidget(new QLabel(QStringLiteral("牌桌消息")));
  column->addWidget(log_);
  resize(560, 420);
}

void LobbyWindow::AddLine(const QString& line) {
  log_->addItem(line);
  // Keeps the newest table message in view.
  log_->scrollToBottom();
}

void LobbyWindow::Restore() {
  showNormal();
  raise();
  activateWindow();
}

}  // namespace tarvo::lobby
