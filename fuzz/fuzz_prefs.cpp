// Fuzzes opening a damaged preferences store: any bytes as the store file. The store must
// open (fresh, or the damaged file moved aside) and read and write without a fault.
#include "runtime/prefs.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace quirk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/quirk-fuzz-prefs-XXXXXX";
        return std::string(mkdtemp(tmpl));
    }();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove(e.path(), ec);
    const std::string path = dir + "/prefs.db";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::string warning;
    auto store = PrefsStore::open(path, &warning);
    if (!store)
        std::abort(); // a store can always be made in a writable folder
    store->setInt("7", 1);
    store->setString("file", "o");
    if (store->getInt("7") != 1 || store->getString("file") != "o")
        std::abort();
    return 0;
}
