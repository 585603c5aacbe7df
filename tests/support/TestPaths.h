// Where tests find the generated asset tree and their own fixture files.
#pragma once

#include <string>

namespace TestPaths {
inline std::string assetRoot() { return QVT_ASSET_ROOT; }
inline std::string fixture(const std::string& name) { return std::string(QVT_TEST_DATA) + name; }
// A clip written by the asset generator for the tests (assetgen/TestMedia.h names them).
inline std::string media(const std::string& name) { return std::string(QVT_TEST_MEDIA) + name; }
std::string freshTempDir(const std::string& tag);  // a new empty folder under the system temp dir
// Where a test writes a picture for looking at: a folder of the tag's kept after the run (the
// working folder is thrown away); the path is printed to the test output.
std::string picture(const std::string& tag, const std::string& name);
}  // namespace TestPaths
