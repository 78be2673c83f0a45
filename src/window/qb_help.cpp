/*
 * Shows help pages in one dialog: a topic list on the left and an HTML browser on the right. The
 * list holds each topic's page title in the current language. Picking a row loads that topic's
 * page, and following a link inside the browser moves the list selection to the matching topic.
 * Signal blockers keep these two paths from triggering each other.
 */
#include "window/qb_help.h"

#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QUrl>
#include <algorithm>

#include "control/d_paths.h"
#include "control/qb_helppages.h"
#include "control/qb_moretexts.h"
#include "dialogs/qb_qtext.h"

namespace qb {

namespace {

// The position of the name in Help_Topics, -1 when it is not there.
int IndexOf(const std::string& topic) {
  const std::vector<std::string>& topics = Help_Topics();
  const auto at = std::find(topics.begin(), topics.end(), topic);
  return at == topics.end() ? -1 : static_cast<int>(at - topics.begin());
}

// The topic whose page file this is; -1 for none.
int IndexOfFile(const QString& file) {
  const std::vector<std::string>& topics = Help_Topics();
  for (std::size_t i = 0; i < topics.size(); ++i) {
    // Compares file names without case, so a link written in other letters still finds its topic.
    if (file.compare(ToQt(Help_File_Name(topics[i])), Qt::CaseInsensitive) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

THelpWindow::THelpWindow(std::string helpFolder, QWidget* parent)
    : QDialog(parent),
      FFolder(std::move(helpFolder)),
      xTopics(new QListWidget(this)),
      xText(new QTextBrowser(this)) {
  setObjectName("HelpWindow");
  setWindowTitle(ToQt(Extra_Text(xtHelpTitle)));
  xTopics->setObjectName("xTopics");
  xText->setObjectName("xText");
  // Links between pages are followed here; links out of the help go to the web browser.
  xText->setOpenLinks(true);
  xText->setOpenExternalLinks(true);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(xTopics);
  layout->addWidget(xText, 1);
  connect(xTopics, &QListWidget::currentRowChanged, this, [this](int row) { Select(row); });
  // Called when a link is followed inside the browser. It keeps the topic, the page and the list
  // selection in step. Links to files that belong to no topic change nothing.
  connect(xText, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
    const int i = IndexOfFile(url.fileName());
    if (i < 0) return;
    FTopic = Help_Topics()[static_cast<std::size_t>(i)];
    FPage = url.toLocalFile().toStdString();
    // Blocked so that moving the selection does not call Select and load the page a second time.
    const QSignalBlocker quiet(xTopics);
    xTopics->setCurrentRow(i);
  });
  Fill_List();
  resize(640, 420);
}

std::string THelpWindow::Page_Title(const std::string& page) {
  QFile file(PathToQt(page));
  // The pages are UTF-8.
  const QString html =
      file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  // Built once for all calls. The lazy match takes the first title, across line breaks.
  static const QRegularExpression title(
      "<title>(.*?)</title>",
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = title.match(html);
  if (m.hasMatch() && !m.captured(1).trimmed().isEmpty()) {
    return m.captured(1).trimmed().toStdString();
  }
  // Without a usable title, the part after the last '/' is returned; a path with no '/' is
  // returned whole, since npos + 1 is 0.
  return page.substr(page.find_last_of('/') + 1);
}

void THelpWindow::Fill_List() {
  const QSignalBlocker quiet(xTopics);
  xTopics->clear();
  for (const std::string& topic : Help_Topics()) {
    const std::string page = Help_Page(FFolder, FLanguage, topic);
    // A topic without a page in this folder is listed under its own name.
    xTopics->addItem(page.empty() ? ToQt(topic) : QString::fromStdString(Page_Title(page)));
  }
  // The list is as wide as its longest title in this language, so none is cut, and never narrower
  // than its usual 180 pixels.
  const int widest = xTopics->sizeHintForColumn(0) + 2 * xTopics->frameWidth() + 8;
  xTopics->setFixedWidth(std::max(180, widest));
}

void THelpWindow::Set_Language(const std::string& language) {
  FLanguage = language;
  setWindowTitle(ToQt(Extra_Text(xtHelpTitle)));
  Fill_List();
  // The list was refilled, so the current topic is selected again to load its page in the new
  // language.
  if (!FTopic.empty()) Select(IndexOf(FTopic));
}

void THelpWindow::Select(int row) {
  const std::vector<std::string>& topics = Help_Topics();
  // Rows out of range, such as -1 from an unknown name, change nothing.
  if (row < 0 || row >= static_cast<int>(topics.size())) return;
  FTopic = topics[static_cast<std::size_t>(row)];
  FPage = Help_Page(FFolder, FLanguage, FTopic);
  {
    // Blocked so that setting the row does not call Select again through currentRowChanged.
    const QSignalBlocker quiet(xTopics);
    xTopics->setCurrentRow(row);
  }
  if (FPage.empty()) {
    // Without a page, only the topic's name is shown, escaped as HTML.
    xText->setHtml("<h2>" + ToQt(FTopic).toHtmlEscaped() + "</h2>");
  } else {
    xText->setSource(QUrl::fromLocalFile(PathToQt(FPage)));
  }
}

void THelpWindow::Show_Topic(const std::string& topic) {
  const int i = IndexOf(topic);
  // An unknown name falls back to the first topic.
  Select(i < 0 ? 0 : i);
  show();
  raise();
  activateWindow();
}

}  // namespace qb
