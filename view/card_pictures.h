#pragma once
// Putting a card face on one of the card pictures of a seat.

#include <functional>

#include "view/picture_tables.h"
#include "view/surface.h"

namespace tarvo {

// Shows card `code` (its CardFaceId) on cardImage<view>(slot). An impossible
// code draws nothing and calls `onImpossible`, which hides the table and
// brings the lobby back. Codes 64..127 pass the test but have no face: they
// show the card back. Returns false when nothing was drawn.
bool ShowCardPicture(Surface& s, const PictureTables& t, int view, int slot, int code,
                     const std::function<void()>& onImpossible);

}  // namespace tarvo
