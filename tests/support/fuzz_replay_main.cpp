// Replays a fuzz target's saved inputs (crafted cases, crash reproducers, generated files) as a
// GoogleTest: every input must go through the target without a crash or sanitizer report.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> Inputs;
std::vector<std::filesystem::path> Missing;

std::vector<char> Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzReplay, EverySavedInputRunsCleanly)
{
    for (const auto& path : Missing)
        ADD_FAILURE() << "missing input " << path;
    ASSERT_FALSE(Inputs.empty()) << "no inputs to replay";
    for (const auto& file : Inputs) {
        SCOPED_TRACE(file.string());
        const std::vector<char> bytes = Bytes(file);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    namespace fs = std::filesystem;
    for (int i = 1; i < argc; ++i) {
        const fs::path path = argv[i];
        if (fs::is_directory(path)) {
            for (const auto& entry : fs::directory_iterator(path))
                if (entry.is_regular_file())
                    Inputs.push_back(entry.path());
        } else if (fs::is_regular_file(path)) {
            Inputs.push_back(path);
        } else if (path.parent_path().filename() != "corpus") {
            // A saved-corpus folder may not exist yet; any other input must.
            Missing.push_back(path);
        }
    }
    return RUN_ALL_TESTS();
}
