// Checks the module's tables and writes the definition files into the folder that its argument names.

#include "definitions/generator/checks.h"
#include "definitions/generator/definition_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace {

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the LF line ends on every platform.
    std::ofstream file(path, std::ios::binary);
    file << text;
    // Closing flushes the buffer, so a full disk shows in the state tested next; the destructor
    // would hide it.
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

// Any fault stops the run before a file is touched. The whole map is built before the first write
// too, so an exception from `definitionFiles` also leaves the folder as it was.
bool generate(const std::filesystem::path& folder)
{
    const std::vector<std::string> faults = zeph::findFaults(zeph::theModule());
    for (const std::string& fault : faults)
        std::cerr << "error: " << fault << '\n';
    if (!faults.empty())
        return false;

    for (const auto& [name, text] : zeph::definitionFiles(zeph::theModule()))
        writeFile(folder / name, text);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: vanto_generate_definitions FOLDER\n";
        return EXIT_FAILURE;
    }
    try {
        return generate(argv[1]) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
