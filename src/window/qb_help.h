#pragma once
// The game's help: one window of topics, each an HTML page of the help folder in the player's
// language (English where the language has no page of its own), opened at a topic by name.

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
  // `helpFolder` holds a folder of pages a language ("English/", "German/"); ends in "/".
  explicit THelpWindow(std::string helpFolder, QWidget* parent = nullptr);

  // The language of the pages from now on; the topic shown is shown again in it.
  void Set_Language(const std::string& language);
  // Shows the topic (Help_Topics); an unknown name shows "Welcome".
  void Show_Topic(const std::string& topic);
  const std::string& Topic() const { return FTopic; }
  // The page file shown; empty when the help folder has none.
  const std::string& Page() const { return FPage; }
  // The title of a page: its <title>; the file name when it has none.
  static std::string Page_Title(const std::string& page);

 private:
  void Fill_List();
  void Select(int row);

  std::string FFolder;
  std::string FLanguage = "English";
  QListWidget* xTopics;
  QTextBrowser* xText;
  std::string FTopic;
  std::string FPage;
};

}  // namespace qb
