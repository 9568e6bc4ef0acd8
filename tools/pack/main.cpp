// qev-pack: compiles content/ into the package. One line on any error, and a non-zero exit.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>

#include "json_source.h"
#include "packer.h"

int main(int argc, char** argv) {
    using namespace Korvane::Qev::Pack;
    CLI::App app{"Compiles the game's content sources into the package the client reads."};
    PackOptions options;
    std::string content, out;
    bool quiet = false;
    app.add_option("--content", content, "content source folder")->required();
    app.add_option("--out", out, "package folder to write")->required();
    app.add_flag("--allow-unregistered", options.m_bAllowUnregistered,
                 "skip component elements the engine does not know, with a warning");
    app.add_flag("-q,--quiet", quiet, "print nothing when all goes well");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "qev-pack: %s\n", e.what());
        return 2;
    }
    options.m_contentDir = content;
    options.m_outDir = out;
    options.m_warn = [](const std::string& w) { std::fprintf(stderr, "warning: %s\n", w.c_str()); };
    try {
        const PackResult result = PackContent(options);
        if (!quiet)
            std::printf("qev-pack: %zu bundles; %zu files written, %zu unchanged, %zu removed\n",
                        result.m_bundles.size(), result.m_nWritten, result.m_nUnchanged, result.m_nRemoved);
    } catch (const PackError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qev-pack: %s\n", e.what());
        return 1;
    }
    return 0;
}
