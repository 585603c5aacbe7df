// assetgen placeholder: creates the manifest folder only.
#include <filesystem>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    std::filesystem::create_directories(std::filesystem::path(argv[2]) / "manifest");
    return 0;
}
