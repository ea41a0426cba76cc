// The baseline: a plain window of the main window's size with a list of as many items.
#include <QApplication>
#include <QListWidget>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(1001, 669);
    auto *list = new QListWidget(&window);
    list->setGeometry(8, 83, 300, 500); // where the main window has its list
    QStringList items;
    for (int i = 0; i < 501; ++i)
        items << QString::number(i).rightJustified(3, QLatin1Char('0')) + QStringLiteral(" Kowalczyk-Wiśniewski");
    list->addItems(items);
    list->setCurrentRow(0);
    window.show();
    return app.exec();
}
