/*
 * Maps picture numbers to their drawn sizes and file names, and tells card pictures apart.
 * SizeOfPicture tests number ranges in order and returns {0, 0} for a number it does not know.
 * AllPictureNumbers scans 1 to kLastFixed through it, so a number counts as a picture only if it
 * has a size here.
 */
#include "view/picture_sizes.h"

#include "view/picture_ids.h"

namespace tarvo {
namespace {

// Jokers 16 and 17 count, as does any number from 3 to 63 whose remainder by 16 is 3 to 15: 19
// passes, while 32 and 18 do not.
bool IsFullFace(int n) {
  if (n == 16 || n == 17) return true;
  int face = n % 16;
  return n >= 3 && n <= 63 && face >= 3 && face <= 15;
}

}  // namespace

PictureSize SizeOfPicture(int n) {
  if (IsFullFace(n)) return {92, 122};
  if (n == pic::kCardBack) return {78, 103};
  // Stacks of one to six backs take the first six fan-table sizes; fans 260 to 272 index the same
  // table.
  if (n >= 130 && n <= 135) return kFanSizes[n - 130];
  if (n == 150 || n == 151) return {48, 30};
  if (n >= 152 && n <= 169) return {55, 31};
  if (n >= 170 && n <= 173) return {70, 29};
  if (n >= 174 && n <= 177) return {64, 26};
  if (n >= 178 && n <= 186) return {66, 38};
  if (n >= 187 && n <= 192) return {62, 25};
  if (n == 219 || n == 223 || n == 227) return {90, 117};
  if (n == 232 || n == 235 || n == 238) return {130, 101};
  // 241 is tested before its range so that its own size wins.
  if (n == 241) return {87, 92};
  if (n >= 240 && n <= 259) return {85, 90};
  if (n >= 260 && n <= 272) return kFanSizes[n - 260];
  if (n == 273) return {224, 153};
  if (n >= 280 && n <= 282) return {70, 29};
  if (n >= 283 && n <= 300) return {43, 24};
  if (n >= 301 && n <= 354) return {72, 95};
  if (n >= 360 && n <= 362) return {70, 29};
  if (n >= 434 && n <= 437) return {66, 38};
  if (n >= 516 && n <= 519) return {57, 13};
  if (n >= 520 && n <= 528) return {131, 102};
  switch (n) {
    case pic::kTableGreen:
    case pic::kTableBlue:
      return {1024, 768};
    case pic::kTableSmall:
      return {800, 600};
    case pic::kTopStrip:
      return {1024, 90};
    case pic::kBottomStrip:
      return {1024, 117};
    case pic::kLocationStrip:
      return {394, 39};
    case pic::kSkin:
      return {46, 220};
    case pic::kTimerBox:
      return {81, 38};
    case pic::kLogoFrame:
      return {82, 80};
    case pic::kReadyMark:
    case pic::kFirstMark:
      return {70, 29};
    case pic::kIcon:
      return {32, 32};
    case pic::kDialogParchment:
      return {320, 180};
    case pic::kScoreBoard:
      return {640, 480};
    case pic::kRankingBoard:
      return {655, 454};
    case pic::kPlayerCard:
      return {220, 330};
    case pic::kNoticePanel:
      return {180, 64};
    case pic::kKeyMark:
      return {18, 12};
  }
  // Close and minimise, three pictures each, cover 1012 to 1017.
  if (n >= pic::kCloseNormal && n < pic::kCloseNormal + 6) return {16, 16};
  return {};
}

std::string PictureFileName(int number, int ratio) {
  const bool backdrop = number >= pic::kTableGreen && number <= pic::kBottomStrip;
  return std::to_string(number) + (ratio == 2 ? "@2x" : "") + (backdrop ? ".jpg" : ".png");
}

// The small faces run from 301 to 354; the base number itself is excluded.
bool IsCardPicture(int n) {
  return IsFullFace(n) || n == pic::kCardBack || (n >= pic::kBackStackFirst && n <= 135) ||
         (n >= pic::kFanFirst && n <= 273) || (n > pic::kSmallFaceBase && n <= 354) ||
         n == pic::kKeyMark;
}

std::vector<int> AllPictureNumbers() {
  std::vector<int> out;
  for (int n = 1; n <= pic::kLastFixed; ++n)
    if (SizeOfPicture(n).Valid()) out.push_back(n);
  return out;
}

}  // namespace tarvo
