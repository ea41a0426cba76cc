// Started by the tests: writes its current directory and its arguments after the first, one
// a line, into the file named by the first argument. The file appears whole (rename).
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const std::string target = argv[1];
    const std::string partial = target + ".part";
    {
        std::ofstream out(partial, std::ios::binary);
        char cwd[4096] = {};
        out << (::getcwd(cwd, sizeof cwd) ? cwd : "?") << '\n';
        for (int i = 2; i < argc; ++i)
            out << argv[i] << '\n';
        if (!out)
            return 1;
    }
    return std::rename(partial.c_str(), target.c_str()) == 0 ? 0 : 1;
}
