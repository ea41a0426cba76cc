// bench_make_data FOLDER [--photograph]: a data folder with a full contact store, for the
// start-up runs; with --photograph, contact 0 has a 4000 x 3000 camera photograph.
#include "contactdata.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool photograph = argc == 3 && std::strcmp(argv[2], "--photograph") == 0;
    if (argc != 2 && !photograph) {
        std::fprintf(stderr, "usage: %s FOLDER [--photograph]\n", argv[0]);
        return 2;
    }
    try {
        const QString folder = QString::fromLocal8Bit(argv[1]);
        bench::makeDataFolder(folder);
        if (photograph) {
            const QString path = folder + QStringLiteral("/LOGO/aparat.jpg");
            bench::writeCameraPhotograph(path, 0);
            bench::setPhotograph(folder, 0, path);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
