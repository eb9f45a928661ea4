#pragma once
// Role-to-number tables of the pictures, built once for the layout scale.

#include <array>

namespace tarvo {

struct PictureTables {
  std::array<int, 64> CardPictureIds{};  // by CardFaceId; 0 = empty
  std::array<std::array<int, 14>, 3> FanBackIds{};
  std::array<int, 20> MenuButtonIds{};
  std::array<int, 8> DialogButtonIds{};
  std::array<int, 27> ActionButtonIds{};
  std::array<int, 20> AvatarIds{};
  std::array<int, 4> ReadyMarkIds{};
  std::array<int, 3> PlaceBadgeIds{};

  // Normal and hover pictures of menu button i (AnNiu) and action button i
  // (Operation), as the table indexes them.
  int MenuNormal(int i) const { return MenuButtonIds[i < 3 ? 2 * i : 2 * i + 2]; }
  int MenuHover(int i) const { return MenuButtonIds[i < 3 ? 2 * i + 1 : 2 * i + 3]; }
  int ActionNormal(int i) const { return ActionButtonIds[i >= 4 && i <= 6 ? 2 * i + 4 : 3 * i]; }
  int ActionHover(int i) const { return ActionButtonIds[i >= 4 && i <= 6 ? 2 * i + 5 : 3 * i + 1]; }
};

// scaleX is exactly 1.0 at full scale.
PictureTables BuildPictureTables(float scaleX);

// A card code no card can have: the table is hidden and the lobby brought back.
bool IsImpossibleCardCode(int code);

}  // namespace tarvo
