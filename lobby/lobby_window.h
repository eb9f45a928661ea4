#pragma once
// The lobby's window: the table list, the account to seat, the buttons that
// seat it, ask it to leave or to reconnect, and the tables' messages. Only a
// lobby with a display makes one; --headless writes the messages instead.

#include <QComboBox>
#include <QListWidget>
#include <QWidget>
#include <functional>

namespace tarvo::lobby {

class LobbyWindow : public QWidget {
 public:
  // `tables` lines for the list; `accounts` as (shown name, account).
  LobbyWindow(const QString& title, const QStringList& tables,
              const QList<QPair<QString, QString>>& accounts);

  void AddLine(const QString& line);
  void Restore();

  std::function<void(const QString& account, int table)> onSit;
  std::function<void()> onLeave;
  std::function<void()> onReconnect;

 private:
  QListWidget* tables_;
  QComboBox* accounts_;
  QListWidget* log_;
};

}  // namespace tarvo::lobby
