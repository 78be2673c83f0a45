#pragma once
// Helpers for driving modal boxes: act on a box once it shows, and record the sounds it plays.

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/qb_boxbase.h"
#include "dialogs/qb_qtext.h"

namespace qb::test {

// Runs `act` on the modal box as soon as it is on the screen. The watcher can be deleted while
// it waits; it deletes itself once it has acted.
inline QPointer<QTimer> WhenShown(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(2);
  QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !box->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(box);
  });
  timer->start();
  return timer;
}

// A named control of a box.
template <typename T>
T* Child(QWidget* box, const char* name) {
  return box->findChild<T*>(name);
}

// Types Windows-1252 text into the field key by key; letters beyond ASCII, which the key
// simulation cannot type, are inserted as typed text.
inline void Type(QLineEdit* edit, const char* text) {
  for (const char* p = text; *p; ++p) {
    if (static_cast<unsigned char>(*p) < 0x80) {
      QTest::keyClick(edit, *p);
    } else {
      edit->insert(ToQt(std::string(1, *p)));
    }
  }
}

// The sounds played, as (id, without waiting).
struct TSoundLog {
  std::vector<std::pair<int, bool>> Calls;
  void Attach(TBoxEnv& env) {
    env.Play = [this](int id, bool asynchronous) { Calls.emplace_back(id, asynchronous); };
  }
};

}  // namespace qb::test
