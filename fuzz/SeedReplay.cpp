// A fuzz target's checks run once on each of its seeds, without a fuzzing engine: the
// ordinary build's test of the seeds (ctest). A finding aborts, as it does under the fuzzer.
//   SeedReplay FOLDER

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " SEED-FOLDER\n";
        return 2;
    }
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
        if (entry.is_regular_file()) seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
    if (seeds.empty()) {
        std::cerr << "no seeds in " << argv[1] << "\n";
        return 1;
    }
    for (const std::filesystem::path& seed : seeds) {
        std::cout << seed.filename().string() << std::endl;  // named before it runs, should it abort
        std::ifstream in(seed, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << seeds.size() << " seeds, no finding\n";
    return 0;
}
