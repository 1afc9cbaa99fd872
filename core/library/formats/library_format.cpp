/*
 * Picks the library layout that the definition asks for and builds it from the definition's
 * sections. The naming keys common to both formats are read first, then the same job goes to the
 * chosen constructor, which reads the sections of its own layout. The result is assigned only once
 * a constructor has finished, so a failure part way leaves no half-built format.
 */
#include "core/library/formats/library_format.h"

#include "core/definition/prm_ctrl.h"
#include "core/definition/reader/ini_file_job.h"
#include "core/library/formats/lib_file_zolt.h"
#include "core/library/formats/plain_format.h"

std::unique_ptr<const LibraryFormat> LibraryFormat::load(const CPrmCtrl& controller)
{
    std::unique_ptr<const LibraryFormat> format;
    tryLoad([&] {
        CIniFileJob job(controller.definitionFile());
        job.requireSection("libraryfile_Com");
        LibraryNaming naming;
        naming.extension = definitionText(job.requireString("file_extension"));
        naming.saveFilter = definitionText(job.requireString("file_filter_w"));
        naming.openFilter = definitionText(job.requireString("file_filter_r"));
        // Read ahead of the choice, so a chunked definition needs this key too, although only the
        // plain format receives the value.
        const int fileSize = job.requireTokens("fileSize").nextTokenInt();
        naming.extraExtensions = readOptionalTexts(job, "ex_extensions_size");

        if (job.getString("fileFormat") == "ZOLT")
            format = std::make_unique<CLibFileZOLT>(std::move(naming), job, controller.definitionFolder());
        else
            format = std::make_unique<PlainFormat>(std::move(naming), job, fileSize);
    });
    return format;
}

QStringList readOptionalTexts(const CIniFileJob& job, std::string_view countKey)
{
    // A missing count key means an empty list, not an incomplete definition.
    if (!job.getString(countKey))
        return {};
    const auto texts =
        job.requireEntries([](TokenWalk& tokens) { return tokens.nextTokenString(); }, countKey);
    return {texts.begin(), texts.end()};
}
