#pragma once
// The side windows over the showcase table, filled as after three hands, each
// shown alone and saved as a screenshot of the screen around the table.

#include <QString>
#include <QWidget>

#include "widgets/picture_cache.h"

namespace tarvo {

// Saves score.png, ranking.png, card.png, exit.png, other_exit.png and
// notice.png under `folder`, then calls `done` with whether all were saved.
void ShootSideWindows(QWidget& table, QWidget& surface, PictureCache& pictures,
                      const QString& folder, std::function<void(bool)> done);

}  // namespace tarvo
