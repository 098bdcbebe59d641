// The floor: the least a Qt Widgets window with Japanese text costs, the
// same size as the drill's window, one label where "出題" stands and nothing else.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "design_table.h"

int main(int argc, char* argv[]) {
  namespace design = mirvalde::design;
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Floor");
  const design::Rect form = design::pixels(design::formTwips);
  window.setFixedSize(form.width, form.height);
  const design::Rect pose = design::pixels(design::of(mirvalde::Control::Command1).twips);
  QLabel label("出題", &window);
  label.move(pose.left, pose.top);
  window.show();
  return QApplication::exec();
}
