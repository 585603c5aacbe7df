// Where tests find the generated asset tree and their own fixture files.
#pragma once

#include <string>

namespace TestPaths {
inline std::string assetRoot() { return QVT_ASSET_ROOT; }
inline std::string fixture(const std::string& name) { return std::string(QVT_TEST_DATA) + name; }
std::string freshTempDir(const std::string& tag);  // a new empty folder under the system temp dir
}  // namespace TestPaths
