#pragma once

#include <QSize>

namespace tarvo {

// The primary screen's size in pixels, or TARVO_SCREEN=WIDTHxHEIGHT.
QSize TableScreenSize();

}  // namespace tarvo
