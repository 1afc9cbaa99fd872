// The least that a Qt program with a workspace costs: the reference for the editor's start and memory.

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
