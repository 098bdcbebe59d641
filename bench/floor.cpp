// The floor: the least a Qt Widgets window with Japanese text costs, the
// same size as the drill's window, one label and nothing else.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Floor");
  window.setFixedSize(416, 207);
  QLabel label("出題", &window);
  label.move(248, 80);
  window.show();
  return QApplication::exec();
}
