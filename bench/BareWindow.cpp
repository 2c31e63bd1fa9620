// The yardstick of the start-up benchmark: an empty Qt window of the editor's
// size and title, built with the same compiler flags, doing nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Paramètrage ORVEX firm. 3.296 (V2.0.)"));
    window.setFixedSize(457, 497);
    window.show();
    return application.exec();
}
