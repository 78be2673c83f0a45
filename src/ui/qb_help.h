#pragma once
// The game's help: a small window of short topics, opened at a topic by name.

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class QTextBrowser;

namespace qb {

// One window for all topics; showing a topic brings it to the front.
class THelpWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit THelpWindow(QWidget* parent = nullptr);

  // Shows the topic ("Welcome", "The_game_window", "Game_editor"); an unknown name shows
  // "Welcome".
  void Show_Topic(const std::string& topic);
  const std::string& Topic() const { return FTopic; }

  static std::vector<std::string> Topics();
  // The topic's text as HTML; empty for an unknown topic.
  static QString TopicText(const std::string& topic);

 private:
  void Select(int row);

  QListWidget* xTopics;
  QTextBrowser* xText;
  std::string FTopic;
};

}  // namespace qb
