#pragma once
// The size of every picture, by number: the artwork is drawn at these sizes
// and an element that does not stretch takes the size of its picture.

#include <string>
#include <vector>

namespace tarvo {

struct PictureSize {
  int width = 0;
  int height = 0;
  bool Valid() const { return width > 0 && height > 0; }
};

// Sizes of the fanned backs of a seat holding c cards, entry c - 1, used to
// size fans in the reduced scale.
inline constexpr PictureSize kFanSizes[20] = {
    {78, 103},  {92, 107},  {108, 113}, {119, 116}, {132, 122}, {142, 123}, {154, 128},
    {166, 129}, {175, 132}, {185, 135}, {193, 136}, {197, 137}, {204, 141}, {209, 140},
    {211, 143}, {213, 144}, {214, 145}, {215, 147}, {215, 148}, {215, 148}};

// {0, 0} for a number that names no picture.
PictureSize SizeOfPicture(int number);

// File name of a picture under :/pictures/ ("1001.jpg", "152.png"); the
// large opaque backdrops are JPEG, which decodes several times faster.
std::string PictureFileName(int number, int ratio = 1);

// A picture only a dealt hand shows: a card face, back, stack or fan. The
// single-density cards are packed apart, so an empty table pages in none.
bool IsCardPicture(int number);

// Every picture number, ascending.
std::vector<int> AllPictureNumbers();

}  // namespace tarvo
