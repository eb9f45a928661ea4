#pragma once
// The coach's review as a side window's data: its lines, most costly first,
// and the choice of one, which asks for the table at that turn (a replay
// position). A thin widget shows it; the client or the replay answers the
// choice.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarvo {

struct ReviewItem {
  std::string text;  // UTF-8, one line
  double cost = 0;
  size_t position = 0;  // replay position of the turn
};

class ReviewList {
 public:
  static constexpr const char* kCaption = "复盘";  // the review
  // Whether the review opens by itself after each hand: the settings file's
  // [coach] section.
  static constexpr const char* kSettingsSection = "coach";
  static constexpr const char* kAfterHandKey = "after_hand";

  // Replaces the lines; they are kept most costly first, equal costs in the
  // order given.
  void Fill(std::vector<ReviewItem> items);
  const std::vector<ReviewItem>& Items() const { return items_; }

  void Show(bool shown);
  bool Visible() const { return visible_; }

  // A line chosen: `onChoose` gets its position. A row that is not there
  // chooses nothing.
  void Choose(size_t row);
  std::function<void(size_t position)> onChoose;

  // The review opens after each hand while this is on.
  bool AfterHand() const { return after_hand_; }
  void SetAfterHand(bool on);
  std::function<void(bool on)> onAfterHandChanged;

  uint64_t revision = 0;  // bumped on every change a widget must see

 private:
  std::vector<ReviewItem> items_;
  bool visible_ = false;
  bool after_hand_ = true;
};

// The setting as the settings file keeps it: on unless "0".
bool AfterHandSettingOn(const std::string& value);

}  // namespace tarvo
