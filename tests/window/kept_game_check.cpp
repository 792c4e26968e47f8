// kuvek-kept-check FILE...: exit 0 when every file is a kept game the game reads back (board or Lines), 1 when
// one is not; a missing file is reported as such. For scripts that test the kept files from outside the game.
#include <kept_game_format.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    int bad = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::printf("%s: missing\n", argv[i]);
            continue;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (ParseKeptBoardGame(bytes))
            std::printf("%s: board game\n", argv[i]);
        else if (ParseKeptLines(bytes))
            std::printf("%s: Lines game\n", argv[i]);
        else {
            std::printf("%s: UNREADABLE (%zu bytes)\n", argv[i], bytes.size());
            ++bad;
        }
    }
    return bad == 0 ? 0 : 1;
}
