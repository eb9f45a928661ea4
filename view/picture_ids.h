#pragma once
// Picture numbers. Below 1000 the game's own numbering of changeable pictures;
// from 1000 the window's fixed pictures, which the game does not number.

namespace tarvo::pic {

inline constexpr int kCardBack = 18;
inline constexpr int kBackStackFirst = 130;  // 130..135: one to six backs
inline constexpr int kMenuFirst = 150;
inline constexpr int kDialogFirst = 170;
inline constexpr int kSwitchOff = 174;
inline constexpr int kSwitchOn = 175;
inline constexpr int kClothBlue = 176;
inline constexpr int kClothGreen = 177;
inline constexpr int kActionFirst = 178;       // play, hint, pass: normal, hover, greyed
inline constexpr int kActionSmallFirst = 187;  // sort, previous, restore: normal, greyed
inline constexpr int kBombBubble[3] = {219, 223, 227};
inline constexpr int kPassBubble[3] = {232, 235, 238};
inline constexpr int kAvatarFirst = 240;      // 240..259
inline constexpr int kFanFirst = 260;         // 260..273: fans of 1..14 backs
inline constexpr int kReadyFirst = 280;       // 280..282
inline constexpr int kMenuSmallFirst = 283;   // 283..300, reduced scale
inline constexpr int kSmallFaceBase = 300;    // 301..354, reduced scale faces
inline constexpr int kSmallJokerFirst = 353;  // 353, 354: reduced scale jokers
inline constexpr int kPlaceFirst = 360;       // 360..362
inline constexpr int kForkButton = 434;       // 434, 435
inline constexpr int kHookButton = 436;       // 436, 437
inline constexpr int kPhraseFirst = 516;      // 516, 517 normal; 518, 519 hover
inline constexpr int kForkBubbleFirst = 520;
inline constexpr int kHookBubbleFirst = 523;
inline constexpr int kTarvoBubbleFirst = 526;

// Fixed pictures of the window.
inline constexpr int kTableGreen = 1001;   // pic3
inline constexpr int kTableBlue = 1002;    // pic4
inline constexpr int kTableSmall = 1003;   // Pic2, 800 x 600
inline constexpr int kTopStrip = 1004;     // imgDinglan
inline constexpr int kBottomStrip = 1005;  // imgDilan
inline constexpr int kLocationStrip = 1006;
inline constexpr int kSkin = 1007;
inline constexpr int kTimerBox = 1008;
inline constexpr int kLogoFrame = 1009;
inline constexpr int kReadyMark = 1010;
inline constexpr int kFirstMark = 1011;
inline constexpr int kCloseNormal = 1012;  // normal, hover, pressed
inline constexpr int kMinNormal = 1015;    // normal, hover, pressed
inline constexpr int kIcon = 1018;
// Backgrounds of the side windows.
inline constexpr int kDialogParchment = 1019;  // frmExit, frmOtherExit: 320 x 180
inline constexpr int kScoreBoard = 1020;       // Score: 640 x 480, four columns
inline constexpr int kRankingBoard = 1021;     // Hero: 655 x 454, five columns
inline constexpr int kPlayerCard = 1022;       // Information: 220 x 330
inline constexpr int kNoticePanel = 1023;      // ChuPai: 180 x 64
inline constexpr int kKeyMark = 1024;          // the keyboard's focus over a hand card
inline constexpr int kLastFixed = 1024;

}  // namespace tarvo::pic
