#include "view/picture_tables.h"

#include "view/picture_ids.h"

namespace tarvo {

PictureTables BuildPictureTables(float scaleX) {
  PictureTables t;
  const bool full = scaleX == 1.0f;
  if (full) {
    // Suit 0 runs on to 18: the two jokers and the back.
    for (int s = 0; s < 4; ++s)
      for (int r = 3; r <= (s == 0 ? 18 : 15); ++r) t.CardPictureIds[s * 16 + r] = s * 16 + r;
  } else {
    // Ace and two wrap to the start of the suit's block.
    for (int s = 0; s < 4; ++s)
      for (int r = 3; r <= 15; ++r)
        t.CardPictureIds[s * 16 + r] = pic::kSmallFaceBase + 13 * s + (r <= 13 ? r : r - 13);
    t.CardPictureIds[16] = pic::kSmallJokerFirst;
    t.CardPictureIds[17] = pic::kSmallJokerFirst + 1;
    t.CardPictureIds[18] = pic::kCardBack;
  }
  for (auto& fan : t.FanBackIds)
    for (int k = 0; k < 14; ++k) fan[k] = pic::kFanFirst + k;
  for (int i = 0; i < 20; ++i)
    t.MenuButtonIds[i] = full || i < 2 ? pic::kMenuFirst + i : pic::kMenuSmallFirst + i - 2;
  for (int i = 0; i < 8; ++i) t.DialogButtonIds[i] = pic::kDialogFirst + i;
  for (int i = 0; i <= 8; ++i) t.ActionButtonIds[i] = pic::kActionFirst + i;
  // Fork and hook: normal, hover (the fork's greyed picture is its hover).
  t.ActionButtonIds[9] = pic::kForkButton;
  t.ActionButtonIds[10] = t.ActionButtonIds[11] = pic::kForkButton + 1;
  t.ActionButtonIds[21] = pic::kHookButton;
  t.ActionButtonIds[22] = pic::kHookButton + 1;
  // Declining shows the pass button's pictures.
  t.ActionButtonIds[24] = t.ActionButtonIds[6];
  t.ActionButtonIds[25] = t.ActionButtonIds[7];
  for (int i = 0; i <= 5; ++i) t.ActionButtonIds[12 + i] = pic::kActionSmallFirst + i;
  for (int i = 0; i < 20; ++i) t.AvatarIds[i] = pic::kAvatarFirst + i;
  t.ReadyMarkIds = {pic::kReadyFirst, pic::kReadyFirst + 1, pic::kReadyFirst + 2, pic::kReadyFirst};
  t.PlaceBadgeIds = {pic::kPlaceFirst, pic::kPlaceFirst + 1, pic::kPlaceFirst + 2};
  return t;
}

bool IsImpossibleCardCode(int code) {
  if (code < 0 || code > 127) return true;
  int suit = code / 16;
  bool noSuchSuit = suit == 0 || suit == 2 || suit == 3 || suit == 4 || suit == 6 || suit == 7;
  return code % 16 < 3 && noSuchSuit;
}

}  // namespace tarvo
