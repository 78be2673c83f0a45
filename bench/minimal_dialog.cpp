// The yardstick of the game's first window: the least a Qt program does to show a dialog.
#include <QApplication>
#include <QDialog>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QDialog dialog;
  dialog.setWindowTitle("Minimal");
  dialog.show();
  return QApplication::exec();
}
