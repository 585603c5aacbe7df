// assetgen <description folder> <output root>: writes the whole asset tree and its manifests.
// assetgen --test-media <folder>: writes the video clips of the tests and the benchmark.
#include "AssetDescription.h"
#include "AssetGenerator.h"
#include "AssetTree.h"
#include "TestMedia.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--test-media") {
        try {
            assetgen::TestMedia::write(argv[2]);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "assetgen: %s\n", error.what());
            return 1;
        }
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen <description folder> <output root>\n");
        return 2;
    }
    try {
        const auto description = assetgen::AssetDescription::load(argv[1]);
        assetgen::AssetTree tree(argv[2]);
        assetgen::AssetGenerator generator(description, tree);
        generator.run(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
        std::printf("assetgen: wrote %zu files under %s\n", tree.writtenPaths().size(), argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "assetgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
