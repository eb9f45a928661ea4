/*
 * Finds the table's screen size, letting a TARVO_SCREEN value of WIDTHxHEIGHT stand in for the
 * primary screen's size.
 */
#include "widgets/screen_size.h"

#include <QGuiApplication>
#include <QScreen>

namespace tarvo {
namespace {

// Three to five ASCII digits. A plain scan: start-up needs no pattern engine.
std::optional<int> ParseSide(QByteArrayView digits) {
  if (digits.size() < 3 || digits.size() > 5) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<QSize> ParseScreenSize(QByteArrayView text) {
  // The first x splits the text: "1280x800" gives 1280 and 800, while "800x6000x" fails because
  // its height part holds a non-digit.
  const qsizetype x = text.indexOf('x');
  if (x < 0) return std::nullopt;
  const auto width = ParseSide(text.first(x));
  const auto height = ParseSide(text.sliced(x + 1));
  if (!width || !height) return std::nullopt;
  return QSize(*width, *height);
}

QSize TableScreenSize() {
  if (const auto size = ParseScreenSize(qgetenv("TARVO_SCREEN"))) return *size;
  QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen, 1024 by 768 is used.
  return screen ? screen->size() : QSize(1024, 768);
}

}  // namespace tarvo
