// A stand-in for an outside program: writes its working folder and its arguments, one a
// line, into the file (or pipe) named by its first argument, and exits with 3.
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        return 1;
    }
    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        return 2;
    }
    char cwd[4096];
    std::fprintf(out, "%s\n", getcwd(cwd, sizeof cwd) ? cwd : "?");
    for (int i = 2; i < argc; ++i) {
        std::fprintf(out, "%s\n", argv[i]);
    }
    std::fclose(out);
    return 3;
}
