// Opens Form1, the program's only window, and runs the event loop until it closes.
#include <QApplication>

#include "main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Mirvalde");
  QApplication::setApplicationVersion(MIRVALDE_VERSION);
  // Wayland compositors take the window's icon and grouping from this id.
  QApplication::setDesktopFileName(MIRVALDE_APP_ID);
  mirvalde::prepareApplication();

  mirvalde::MainWindow window;
  window.show();
  return QApplication::exec();
}
