/*
 * Provides the game's help: a fixed set of HTML topics, a list of their titles on the left and a
 * browser for the text. Choosing a row and following a link inside a text both end in Select,
 * which stores the topic name and shows its text. Links carry topic names as their targets, so a
 * link and a list row reach a topic the same way. Show_Topic also brings the window to the front.
 */
#include "ui/qb_help.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QTextBrowser>
#include <array>

namespace qb {

namespace {

// Name is the key used by Show_Topic and by the link targets; Title is the list caption; Text is
// HTML.
struct TTopic {
  const char* Name;
  const char* Title;
  const char* Text;
};

// The order here is the list's row order. Row 0, "Welcome", is the fallback for unknown names.
constexpr std::array<TTopic, 4> kTopics = {{
    {"Welcome", "Welcome",
     "<h2>Welcome to Quimbo</h2>"
     "<p>Quimbo is hungry. Walk him over the board with the arrow keys and let him eat every "
     "piece of food. Stones, boxes and bombs fall as soon as nothing holds them up; whatever "
     "lands on Quimbo before the last bite is the end of him.</p>"
     "<p>Click the strip under the board, or press Enter, to choose a game. A game has up to "
     "nine levels; a solved level opens the next one.</p>"
     "<p>Topics: <a href=\"The_game_window\">The game window</a>, "
     "<a href=\"Game_editor\">The level editor</a>, <a href=\"Keys\">Keys</a>.</p>"},
    {"The_game_window", "The game window",
     "<h2>The game window</h2>"
     "<p>The board fills the top of the window. Under it, on the left, the level's name, or "
     "while you play the clock and the number of steps; on the right the level buttons. A "
     "grey button is not the current level; a button you cannot press is a level you have not "
     "reached yet.</p>"
     "<p>Click a cell in Quimbo's row or column and he walks there. <b>Game</b> offers step "
     "back, a snapshot to return to, the replay of your own moves and the best known "
     "solution. Your results count for the Hall of Champions.</p>"
     "<p>Under <b>Options</b> choose the sound theme, the pictures (small or big board) and the "
     "language. When you leave during a level, Quimbo offers to keep it for later.</p>"},
    {"Game_editor", "The level editor",
     "<h2>The level editor</h2>"
     "<p>Games opened with <i>Allow Edit</i>, and new games (<b>File, Create new game</b>), can "
     "be edited: <b>File, Edit mode</b>.</p>"
     "<p>Pick a tool in the palette under the board, then click a cell or drag a rectangle "
     "over the board to fill it. The <b>Edit</b> menu adds, removes, clears, copies and moves "
     "levels, shifts the whole map and renames the game and its levels.</p>"
     "<p>A level can be saved only when it has Quimbo, some food, and nothing that would fall "
     "at once. <b>File, Play mode</b> leaves the editor.</p>"},
    {"Keys", "Keys",
     "<h2>Keys</h2>"
     "<table>"
     "<tr><td>Arrows</td><td>one step</td></tr>"
     "<tr><td>Home, End, Page Up, Page Down</td><td>walk as far as possible</td></tr>"
     "<tr><td>Backspace</td><td>step back</td></tr>"
     "<tr><td>Esc</td><td>give up the level</td></tr>"
     "<tr><td>Space</td><td>start the ended level again</td></tr>"
     "<tr><td>Enter</td><td>load a game</td></tr>"
     "<tr><td>1 to 9</td><td>go to a level</td></tr>"
     "<tr><td>Pause, Delete</td><td>hide the game quickly</td></tr>"
     "<tr><td>F1</td><td>this help</td></tr>"
     "</table><p>Any key stops a replay.</p>"},
}};

// Linear search by exact, case-sensitive name; returns -1 when nothing matches.
int IndexOf(const std::string& topic) {
  for (std::size_t i = 0; i < kTopics.size(); ++i) {
    if (topic == kTopics[i].Name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

THelpWindow::THelpWindow(QWidget* parent)
    : QDialog(parent), xTopics(new QListWidget(this)), xText(new QTextBrowser(this)) {
  setObjectName("HelpWindow");
  setWindowTitle("Quimbo Help");
  xTopics->setObjectName("xTopics");
  xText->setObjectName("xText");
  // The browser does not follow links itself; anchorClicked passes their target to Show_Topic
  // instead.
  xText->setOpenLinks(false);
  for (const TTopic& t : kTopics) xTopics->addItem(t.Title);
  xTopics->setFixedWidth(150);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(xTopics);
  layout->addWidget(xText, 1);
  // Changing the row, by click or by keyboard, shows that topic.
  connect(xTopics, &QListWidget::currentRowChanged, this, [this](int row) { Select(row); });
  connect(xText, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& url) { Show_Topic(url.toString().toStdString()); });
  resize(560, 360);
}

std::vector<std::string> THelpWindow::Topics() {
  std::vector<std::string> names;
  for (const TTopic& t : kTopics) names.emplace_back(t.Name);
  return names;
}

QString THelpWindow::TopicText(const std::string& topic) {
  const int i = IndexOf(topic);
  // An unknown topic gives an empty string.
  return i < 0 ? QString() : QString::fromUtf8(kTopics[static_cast<std::size_t>(i)].Text);
}

void THelpWindow::Select(int row) {
  // The list reports -1 when it has no current row; such rows are ignored.
  if (row < 0 || row >= static_cast<int>(kTopics.size())) return;
  FTopic = kTopics[static_cast<std::size_t>(row)].Name;
  xText->setHtml(TopicText(FTopic));
}

void THelpWindow::Show_Topic(const std::string& topic) {
  const int i = IndexOf(topic);
  xTopics->setCurrentRow(i < 0 ? 0 : i);
  // setCurrentRow fires currentRowChanged only when the row changes, so Select is called directly
  // as well, for a topic already shown.
  Select(i < 0 ? 0 : i);
  // The window is shown without blocking, then raised and activated so it comes to the front.
  show();
  raise();
  activateWindow();
}

}  // namespace qb
