// Velloran's entry point.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Velloran");
  QMainWindow window;
  window.setWindowTitle("Velloran");
  window.show();
  return QApplication::exec();
}
