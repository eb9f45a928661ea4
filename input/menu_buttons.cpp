/*
 * Routes a pressed menu button to its handler: Start goes to readiness, and every other entry goes
 * to the menu windows.
 */
#include "input/menu_buttons.h"

namespace tarvo {

void MenuButtons::Press(Menu m) {
  // Each case returns the void result of its handler, so no case falls through into the next.
  switch (m) {
    case Menu::Send:
      return windows_.SendChat();
    case Menu::Chat:
      return windows_.ToggleChatHistory();
    case Menu::Start:
      return ready_.PressStart();
    case Menu::Settings:
      return windows_.ToggleSettings();
    case Menu::Hide:
      return windows_.HideTable();
    case Menu::Records:
      return windows_.ToggleRecords();
    case Menu::History:
      return windows_.ToggleHistory();
    case Menu::Rules:
      return windows_.OpenRules();
    case Menu::Exit:
      return windows_.ToggleExitDialog();
  }
}

}  // namespace tarvo
