// Changing an element's picture, as hover does: the model change, the cache
// lookup and the repaint request; and the same with the button's area painted
// at once.

#include <benchmark/benchmark.h>

#include <QEvent>
#include <QImage>

#include "view/layout.h"
#include "widgets/picture_cache.h"
#include "widgets/surface_widget.h"

namespace tarvo {
namespace {

struct Table {
  Surface s;
  TableLayout l;
  PictureTables t;
  PictureCache pictures;
  SurfaceWidget widget{s, pictures};
  Table() {
    LayOutTable(1024, 768, s, l, t);
    widget.Sync();
  }
};

void BM_ChangeButtonPicture(benchmark::State& st) {
  Table table;
  Element& button = table.s.At(Menu::Settings);
  int k = 0;
  for (auto _ : st) {
    SetElementPicture(button, (k++ & 1) ? table.t.MenuHover(3) : table.t.MenuNormal(3));
    benchmark::DoNotOptimize(table.pictures.Get(button.picture));
    table.s.Touch();
    table.widget.Sync();
  }
}
BENCHMARK(BM_ChangeButtonPicture)->Iterations(10000);

// Counts the paints the widget really did.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    paints += e->type() == QEvent::Paint;
    return false;
  }
};

void BM_ChangeButtonPictureAndRepaint(benchmark::State& st) {
  Table table;
  QImage target(table.widget.size(), QImage::Format_ARGB32_Premultiplied);
  PaintCounter counter;
  table.widget.installEventFilter(&counter);
  Element& button = table.s.At(Menu::Settings);
  const QRect r(button.left, button.top, button.width, button.height);
  int k = 0;
  for (auto _ : st) {
    SetElementPicture(button, (k++ & 1) ? table.t.MenuHover(3) : table.t.MenuNormal(3));
    table.s.Touch();
    table.widget.Sync();
    table.widget.render(&target, r.topLeft(), QRegion(r));
  }
  st.counters["paints"] = counter.paints;
}
BENCHMARK(BM_ChangeButtonPictureAndRepaint)->Iterations(10000);

}  // namespace
}  // namespace tarvo
