/*
 * Turns a card code into a picture id and sets it on one card picture of a view, then marks the
 * surface changed.
 */
#include "view/card_pictures.h"

#include "view/layout.h"
#include "view/picture_ids.h"

namespace tarvo {

bool ShowCardPicture(Surface& s, const PictureTables& t, int view, int slot, int code,
                     const std::function<void()>& onImpossible) {
  if (IsImpossibleCardCode(code)) {
    if (onImpossible) onImpossible();
    return false;
  }
  if (view < 0 || view > 3) return false;
  // A code past the end of the table, or one mapped to 0, shows the card back instead.
  const int number = code < static_cast<int>(t.CardPictureIds.size()) && t.CardPictureIds[code] != 0
                         ? t.CardPictureIds[code]
                         : pic::kCardBack;
  SetElementPicture(s.At(CardsAtView(view), slot), number);
  s.Touch();
  return true;
}

}  // namespace tarvo
