/*
 * Fills the models of the score, ranking, player card, exit, other-exit and notice windows with
 * fixed results, builds one window per model over the table, then shows them one at a time and
 * saves a screenshot of each. Shooter holds the models, owns the windows and keeps the shared
 * progress: next indexes the window in turn, and ok collects every save result. Fill must run
 * before Build, and Build before ShowNext. Each ShowNext waits 500 ms on a timer before calling
 * Shoot, and Shoot calls ShowNext again until the list runs out, then reports through done.
 */
#include "side_windows.h"

#include <QDir>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

#include "view/layout.h"
#include "view/picture_tables.h"
#include "widgets/exit_dialog_windows.h"
#include "widgets/invalid_play_notice.h"
#include "widgets/player_card_window.h"
#include "widgets/ranking_window.h"
#include "widgets/score_window.h"

namespace tarvo {
namespace {

// Indexed by view and written into both the score and the ranking models.
const char* kNames[4] = {"我自己", "东风破", "南山客", "西湖月"};
constexpr int kAvatars[4] = {243, 248, 253, 258};

// One seat's sheet as the settlement writes it: detail lines and totals.
void Sheet(ScoreSheet& s, int v, bool first, int left, bool bothJokers, int multiple, int score,
           int total, int final) {
  // A score of 0 counts as a loss, as do all negative scores.
  const bool won = score > 0;
  auto& lines = s.State[v];
  // Empty strings hold their rows, so a detail line appears only when its condition holds: a left
  // of 0 leaves its row blank, and 14 also adds the unplayed doubling line.
  lines = {"房间条数：100金币",
           "",
           first ? "第 一 名" : "",
           "",
           left ? "剩余张数: " + std::to_string(left) : "",
           "",
           left == 14 ? "未出牌 ×2" : "",
           bothJokers ? "双王 ×2" : "",
           "",
           "",
           multiple >= 2 ? "本局倍数:" + std::to_string(multiple) : "",
           ""};
  lines.push_back(won ? "本局得分:" + std::to_string(score)
                      : "本局得分:  -" + std::to_string(-score));
  lines.push_back("");
  lines.push_back(won ? "总分：" + std::to_string(total) + "金币"
                      : "总分：- " + std::to_string(total) + "金币");
  lines.push_back("===================");
  const std::string finalLine = won ? "最终分：" + std::to_string(final) + "金币"
                                    : "最终分：- " + std::to_string(final) + "金币";
  // Only a winner's sheet shows the 3% line, and the final values passed in match it: 800 gives
  // 776 and 1200 gives 1164.
  if (won) {
    lines.insert(lines.end(), {"", "扣税3%", "", finalLine});
  } else {
    lines.insert(lines.end(), {"", "", "", finalLine});
  }
  // Entry v + 4 holds the final line alone, so State needs at least eight entries.
  s.State[v + 4] = {finalLine};
  s.SetColumnColor(v, won ? 255 : 0);
}

// windows owns the built windows, and shots pairs each window with its file name in shooting
// order.
struct Shooter {
  QWidget& table;
  QWidget& surface;
  PictureCache& pictures;
  QString folder;
  std::function<void(bool)> done;
  SideWindowModels m;
  std::vector<std::pair<QString, SideWindow*>> shots;
  std::vector<std::unique_ptr<SideWindow>> windows;
  size_t next = 0;
  bool ok = true;

  void Fill() {
    for (int v = 0; v < 4; ++v) {
      m.score.ID[v] = m.ranking.ID[v] = kNames[v];
      m.score.avatars[v] = m.ranking.avatars[v] = kAvatars[v];
    }
    Sheet(m.score, 0, false, 3, false, 2, -2, 400, 400);
    Sheet(m.score, 1, true, 0, false, 2, 4, 800, 776);
    Sheet(m.score, 2, false, 14, true, 8, -8, 1600, 1600);
    Sheet(m.score, 3, false, 0, false, 2, 6, 1200, 1164);
    m.ranking.Num = {"1           ", "2           ", "3           "};
    m.ranking.Grade = {{{"-200", "97", "-400"},
                        {"-300", "0", "776"},
                        {"388", "-100", "-1600"},
                        {"97", "0", "1164"}}};
    m.ranking.sunScore = {"-503", "476", "-1312", "1261"};
    m.ranking.ClickRow(Ranking::kNumList, 2, 0);
    PlayerRecord p;
    p.nickname = kNames[1];
    p.sex = 1;
    p.shortText = "杭州";
    p.stat1 = 12860;
    p.stat2 = 100;
    p.logins = 312;
    p.disconnects = 4;
    p.handsWon = 171;
    p.handsLost = 137;
    Players players;
    players.info[1] = p;
    const QRect t = table.geometry();
    // The player card takes the table and surface geometry in twips, so every pixel value is
    // multiplied by kTwipsPerPixel.
    const int k = kTwipsPerPixel;
    m.card.Open(1, players,
                {t.left() * k, t.top() * k, t.width() * k, t.height() * k, surface.x() * k,
                 surface.y() * k, false});
    // Each model is set open here, so Sync in ShowNext shows its window as the model says.
    m.exit.Toggle(true, false);
    m.otherExit.Show("玩家东风破退出了游戏！游戏结束！");
    m.notice.Show(true);
    m.score.Show(true);
    m.ranking.Show(true);
  }

  // Each window is hidden as soon as it is built, and ownership passes to windows.
  template <typename W>
  void Add(const char* name, W* w) {
    w->hide();
    windows.emplace_back(w);
    shots.emplace_back(QString::fromUtf8(name), w);
  }

  void Build() {
    // The dialog pictures come from tables built at scale 1.0, whatever scale the table layout
    // uses.
    const PictureTables t = BuildPictureTables(1.0f);
    const int okPic = t.DialogButtonIds[0], cancelPic = t.DialogButtonIds[2];
    Add("score", new ScoreWindow(&table, pictures, m.score));
    Add("ranking", new RankingWindow(&table, pictures, m.ranking, m.score));
    Add("card", new PlayerCardWindow(&table, pictures, m.card));
    Add("exit", new ExitDialogWindow(&table, pictures, m.exit, okPic, cancelPic));
    Add("other_exit", new OtherExitWindow(&table, pictures, m.otherExit, okPic, cancelPic));
    Add("notice", new InvalidPlayWindow(&table, pictures, m.notice));
  }

  void ShowNext() {
    if (next >= shots.size()) return done(ok);
    // All windows are hidden first, so each shot holds only its own window over the table.
    for (auto& w : windows) w->hide();
    SideWindow* w = shots[next].second;
    w->Sync();  // shown as its model says, in its own place
    w->raise();
    QTimer::singleShot(500, [this] { Shoot(); });
  }

  void Shoot() {
    SideWindow* w = shots[next].second;
    // The window and a margin of the table around it.
    const QRect area = w->frameGeometry().adjusted(-40, -40, 40, 40) & table.frameGeometry();
    const QPixmap shot =
        table.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString path = QDir(folder).filePath(shots[next].first + ".png");
    const bool saved = shot.save(path);
    ok = ok && saved;
    std::printf("%s %s (%dx%d)\n", saved ? "saved" : "could not save", qPrintable(path),
                shot.width(), shot.height());
    ++next;
    // Moving to the next window from here chains the shots one after another.
    ShowNext();
  }
};

}  // namespace

void ShootSideWindows(QWidget& table, QWidget& surface, PictureCache& pictures,
                      const QString& folder, std::function<void(bool)> done) {
  QDir().mkpath(folder);
  // The Shooter is allocated on the heap so it outlives this call while its timers run.
  auto* s = new Shooter{table, surface, pictures, folder, std::move(done)};
  s->Fill();
  s->Build();
  s->ShowNext();
}

}  // namespace tarvo
