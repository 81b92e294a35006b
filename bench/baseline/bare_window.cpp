// The yardstick of the start-up budget: a bare Qt window with the same kinds of widgets as the
// calculator (menu bar, tape, labels, twenty buttons), no program logic.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral(" Bare"));
    for (const char *title : {"Calculator", "Settings", "Help"}) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < 15; ++i)
            menu->addAction(QStringLiteral("Item %1").arg(i));
    }
    auto *client = new QWidget;
    auto *layout = new QVBoxLayout(client);
    layout->addWidget(new QPlainTextEdit);
    for (int i = 0; i < 3; ++i)
        layout->addWidget(new QLabel(QStringLiteral("0.00")));
    for (int i = 0; i < 20; ++i)
        layout->addWidget(new QPushButton(QString::number(i)));
    window.setCentralWidget(client);
    window.show();
    return QApplication::exec();
}
