#pragma once

#include <QByteArrayView>
#include <QSize>
#include <optional>

namespace tarvo {

// "WIDTHxHEIGHT", three to five digits each; nothing for any other text.
std::optional<QSize> ParseScreenSize(QByteArrayView text);

// The primary screen's size in pixels, or TARVO_SCREEN=WIDTHxHEIGHT.
QSize TableScreenSize();

}  // namespace tarvo
